// The shared part of tone mapping: the tone-compression and edge-protection
// tables, the per-pixel tail functions, the adaptive colour map, the
// luminance picture and the spatial weights.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "tonemap/MP_calc_tm.h"
#include "core/MP_calccl.h"
#include "TonemapFixture.h"

namespace {

class ToneMapping : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
};

// Turns a table index into 0 to 1. It multiplies by the reciprocal and does not divide, and the
// exact comparisons below depend on that rounding.
float unit(int i) { return (float)i * (1.0f / 65535.0f); }

// ---- tables ---------------------------------------------------------------------------------------

TEST_F(ToneMapping, ToneCompressionTableIsThePowerCurveOnEveryThreadCount)
{
    for (float lc : {0.0f, 0.25f, 1.0f}) {
        // The exponent runs from 1.001 at lc = 0, almost a straight line, to 2 at lc = 1.
        const float q = lc * 0.999f + 1.0f + 0.001f;
        for (int threads : {1, 2, 8, 3}) {
            ThreadCountScope scope(threads);
            // A power of a non-negative number is never -1, so an entry that no thread has filled
            // stands out. The refill before each run keeps the previous thread count's results
            // from hiding a gap.
            std::fill(MP_litemp_table, MP_litemp_table + MP_TABLE_SIZE, -1.0f);
            MP_Pre_calcPixelLItable(lc);
            for (int i = 0; i < MP_TABLE_SIZE; i += 1) {
                ASSERT_EQ(MP_litemp_table[i], powf(unit(i), q)) << i;
            }
        }
    }
    MP_Pre_calcPixelLItable(1.0f);
    // At full compression the exponent is 2, so the entry is the plain square.
    EXPECT_FLOAT_EQ(MP_litemp_table[32768], unit(32768) * unit(32768));
}

TEST_F(ToneMapping, EdgeProtectionTableAndItsLowerMultiplierLimit)
{
    // The table falls from 1 at index 0 to 1 - 0.8 = 0.2 at the top.
    MP_Pre_calcPixelEPtable(0.6f, 0.8f);
    for (int i = 0; i < MP_TABLE_SIZE; i += 97)
        ASSERT_EQ(MP_eptemp_table[i], 1.0f - powf(unit(i), 0.6f) * 0.8f);
    // Steps of 97 end at 65475, so the last entry needs its own check.
    ASSERT_EQ(MP_eptemp_table[65535], 1.0f - powf(unit(65535), 0.6f) * 0.8f);
    // Below 0.001 the table keeps what it had.
    MP_Pre_calcPixelEPtable(0.3f, 0.0009f);
    EXPECT_EQ(MP_eptemp_table[40000], 1.0f - powf(unit(40000), 0.6f) * 0.8f);
    // The limit itself counts as large enough: 0.001 rebuilds the table, while 0.0009 left the
    // values of the first call in place.
    MP_Pre_calcPixelEPtable(0.3f, 0.001f);
    EXPECT_EQ(MP_eptemp_table[40000], 1.0f - powf(unit(40000), 0.3f) * 0.001f);
}

// ---- per-pixel functions -----------------------------------------------------------------------------

struct CompressionCase {
    float lc, lum0;
    bool compressed;
};
void PrintTo(const CompressionCase& c, std::ostream* os) { printFields(os, c.lc, c.lum0, c.compressed); }

class ToneCompression : public ToneMapping, public ::testing::WithParamInterface<CompressionCase> {};

TEST_P(ToneCompression, CompressesOnlyAboveTheThreshold)
{
    const CompressionCase& cc = GetParam();
    // The table holds one lc at a time, so it has to be built for the same value that is passed to
    // the lookup functions.
    MP_Pre_calcPixelLItable(cc.lc);
    const MP_float3 c{0.9f, 0.6f, 0.2f};
    const MP_float3 r = MP_calcTMtonecompressionfromtable(c, cc.lum0, cc.lc);
    float p[3];
    const float in[3] = {c.x, c.y, c.z};
    MP_calcTMtonecompressionfromtable_Pointer(in, p, cc.lum0, cc.lc);
    EXPECT_EQ(p[0], r.x);
    EXPECT_EQ(p[2], r.z);
    if (!cc.compressed) {
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.z, c.z);
        return;
    }
    // Compression starts at a luminance of 1 - v and is blended in linearly up to 1. With lc =
    // 0.25, v is 0.2575 and the start 0.7425, so a luminance of 0.8 gives t = 0.223.
    const float v = cc.lc * 0.99f + 0.01f;
    const float t = (cc.lum0 - (1.0f - v)) / v;
    const float q = cc.lc * 0.999f + 1.001f;
    EXPECT_EQ(r.y, (1.0f - t) * c.y + t * MP_litemp_table[(int)(c.y * 65535.0f)]);
    // The second check goes against the true power. It needs a tolerance because the table index
    // is cut to a whole number.
    EXPECT_NEAR(r.y, (1.0f - t) * c.y + t * std::pow(c.y, q), 1e-4f);
    EXPECT_LT(r.x, c.x);
}

// The uncompressed cases lie exactly on their thresholds, 0.99, 0.7425 and 0, which shows that the
// comparison is strict.
INSTANTIATE_TEST_SUITE_P(Cases, ToneCompression,
                         ::testing::Values(CompressionCase{0.0f, 0.99f, false}, CompressionCase{0.0f, 0.995f, true},
                                           CompressionCase{0.25f, 0.7425f, false}, CompressionCase{0.25f, 0.8f, true},
                                           CompressionCase{1.0f, 0.0f, false}, CompressionCase{1.0f, 0.01f, true},
                                           CompressionCase{1.0f, 0.5f, true}));

TEST_F(ToneMapping, DampingKeepsTheCompressedColourAtBothLuminanceEnds)
{
    const MP_float3 b{0.3f, 0.4f, 0.5f}, e{0.8f, 0.7f, 0.1f}, wts{0.25f, 0.6f, 0.15f};
    for (float lum0 : {0.0f, 1.0f}) {
        const MP_float3 r = MP_calcTMdampdark(b, e, wts, 0.7f, lum0);
        EXPECT_EQ(r.x, b.x);
        EXPECT_EQ(r.y, b.y);
        EXPECT_EQ(r.z, b.z);
    }
    // At mid luminance only the brightness damping acts.
    const float y = e.x * wts.x + e.y * wts.y + e.z * wts.z;
    // The brighter the effect colour, the less of it is kept. Here y is 0.2 + 0.42 + 0.015 =
    // 0.635, so d is 1 - 0.4445 = 0.5555.
    const float d = 1.0f - y * 0.7f;
    const MP_float3 r = MP_calcTMdampdark(b, e, wts, 0.7f, 0.5f);
    EXPECT_EQ(r.x, (1.0f - d) * b.x + d * e.x);
    float cb[3] = {b.x, b.y, b.z}, ce[3] = {e.x, e.y, e.z}, w3[3] = {wts.x, wts.y, wts.z};
    // The pointer form writes its result over the effect colour, its second argument, so ce is the
    // array to read afterwards.
    MP_calcTMdampdark_Pointer(cb, ce, w3, 0.7f, 0.5f);
    EXPECT_EQ(ce[0], r.x);
    EXPECT_EQ(ce[2], r.z);
    // A very bright effect colour (clamped luminance 1) falls back by 0.7.
    const MP_float3 white = MP_calcTMdampdark(b, MP_float3{2, 2, 2}, wts, 0.7f, 0.5f);
    EXPECT_FLOAT_EQ(white.x, 0.7f * b.x + 0.3f * 2.0f);
}

TEST_F(ToneMapping, EdgeProtectionFallsBackWithTheMeanDifference)
{
    // With exponent and multiplier both 1 the table is simply 1 - x, which makes the expected
    // blend easy to work out.
    MP_Pre_calcPixelEPtable(1.0f, 1.0f);
    const MP_float3 b{0.2f, 0.2f, 0.2f}, e{0.6f, 0.6f, 0.6f};
    EXPECT_EQ(MP_calcTMedgeprotect_table(b, e, 0.0f, 1.0f).x, e.x);
    const MP_float3 r = MP_calcTMedgeprotect_table(b, e, 0.5f, 0.5f);
    // The last two arguments are multiplied to find the entry: 0.25 gives a weight of about 0.75
    // for the effect, so the result is 0.45 + 0.05 = 0.5.
    const float ep = MP_eptemp_table[(int)(0.5f * 0.5f * 65535.0f)];
    EXPECT_EQ(r.y, (1.0f - ep) * b.y + ep * e.y);
    EXPECT_NEAR(r.y, 0.75f * 0.6f + 0.25f * 0.2f, 1e-4f);
}

TEST_F(ToneMapping, DirectFormsAgreeWithTheTableForms)
{
    MP_Pre_calcPixelLItable(0.4f);
    const MP_float3 c{0.7f, 0.5f, 0.3f};
    const MP_float3 a = MP_calcTMtonecompression(c, 0.9f, 0.4f);
    const MP_float3 b = MP_calcTMtonecompressionfromtable(c, 0.9f, 0.4f);
    // The direct forms compute the power for the exact colour while the table forms look up a
    // truncated index, so the two agree closely but not bit for bit.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
    MP_Pre_calcPixelEPtable(0.7f, 0.6f);
    const MP_float3 e1 = MP_calcTMedgeprotect(c, MP_float3{0.1f, 0.2f, 0.9f}, 0.3f, 0.8f, 0.7f, 0.6f);
    const MP_float3 e2 = MP_calcTMedgeprotect_table(c, MP_float3{0.1f, 0.2f, 0.9f}, 0.3f, 0.8f);
    EXPECT_NEAR(e1.z, e2.z, 1e-4f);
    const MP_float3 dk = MP_calcTMdarkcompression(c, MP_float3{0, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(dk.x, 0.0f);
    // With these neutral settings the detail step must hand the colour back unchanged.
    const MP_float3 det = MP_calcTMdetail(c, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(det.y, c.y);
}

// ---- adaptive colour map -----------------------------------------------------------------------------

TEST_F(ToneMapping, ColourMapWeighsTheDominantChannel)
{
    const int w = 16, h = 10;
    std::vector<uint16_t> src = fixtures::uniformRGB(w, h, 0, 0, 0);
    for (int i = 0; i < w * h / 2; ++i) {  // upper half red-dominant
        src[i * 3] = 60000;
        src[i * 3 + 1] = 20000;
        src[i * 3 + 2] = 5000;
    }
    std::vector<uint16_t> map((size_t)w * h * 3, 1);
    MP_UI_SetAdaptiveLumPerPixelMode(4641);
    MP_calcTMcalcColmap(src.data(), map.data(), w, h, 6, 6, 0.0f);
    // Black pixels weigh evenly; the box blur of radius 1 can round the
    // weights down a little but keeps them even.
    const size_t black = ((size_t)(h - 1) * w + 3) * 3;
    EXPECT_EQ(map[black], map[black + 1]);
    EXPECT_EQ(map[black], map[black + 2]);
    // The three weights share a total of 32767, so an even split is 10922 each.
    EXPECT_NEAR(map[black], 10922, 60);
    // Pixel 3 of the first row lies four rows above the colour border, out of reach of the blur,
    // so its weights come from red pixels alone.
    const size_t red = 3 * 3;
    EXPECT_GT(map[red], map[red + 1]);
    EXPECT_GT(map[red + 1], map[red + 2]);
    // The total may not pass 32767. The luminance sum shifts by 15 bits, so a larger total could
    // push a white pixel beyond 16 bits.
    EXPECT_LE(map[red] + map[red + 1] + map[red + 2], 32767);
    EXPECT_GT(map[red] + map[red + 1] + map[red + 2], 32000);
    // Squares: 60000^2 : 20000^2 is about 9 : 1.
    EXPECT_NEAR((float)map[red] / (float)map[red + 1], 9.0f, 0.5f);
}

TEST_F(ToneMapping, ColourMapDoesNotDependOnTheThreadCount)
{
    const int w = 33, h = 21;
    const std::vector<uint16_t> src = fixtures::hdrResultRGB(w, h);
    MP_UI_SetAdaptiveLumPerPixelMode(4641);
    std::vector<uint16_t> first;
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        std::vector<uint16_t> map((size_t)w * h * 3, 0);
        MP_calcTMcalcColmap(src.data(), map.data(), w, h, 6, 6, 0.5f);
        if (first.empty())
            first = map;
        else
            EXPECT_EQ(map, first) << threads;
    }
}

// ---- luminance picture and spatial weights ----------------------------------------------------------------

TEST_F(ToneMapping, LuminancePictureFromFixedWeightsOrTheColourMap)
{
    const int w = 7, h = 4000;  // 4000 rows on 2 threads: the last row too
    const std::vector<uint16_t> src = fixtures::hdrResultRGB(w, h);
    MP_Params p = fixtures::neutralParams(w, h);
    std::vector<uint16_t> lum((size_t)w * h, 0xABCD);
    ThreadCountScope scope(2);
    // Without a colour map the fixed weights of the parameters are used, and the filler in lum
    // shows any row that was not written.
    MP_calcPixelTMlumpic(src.data(), lum.data(), nullptr, w, h, &p);
    // The weights are cut to 14-bit whole numbers before the sum, and the shift by 14 takes the
    // factor out again. The expectation has to truncate in the same places to match exactly.
    const int wr = (int)(p.lumr * 16384.0f), wg = (int)(p.lumg * 16384.0f), wb = (int)(p.lumb * 16384.0f);
    for (size_t i = 0; i < lum.size(); ++i)
        ASSERT_EQ(lum[i], (uint16_t)((wr * src[i * 3] + wg * src[i * 3 + 1] + wb * src[i * 3 + 2]) >> 14)) << i;

    std::vector<uint16_t> map((size_t)w * h * 3);
    for (size_t i = 0; i < map.size(); i += 3) {
        map[i] = 32767;  // red only
        map[i + 1] = 0;
        map[i + 2] = 0;
    }
    MP_UI_SetAdaptiveLumPerPixelMode(4641);
    MP_calcPixelTMlumpic(src.data(), lum.data(), map.data(), w, h, &p);
    // The weight 32767 is one short of 2^15, so red comes out slightly low: 60000 becomes 59998.
    // The largest product, 32767 * 65535, still fits a signed 32-bit integer.
    for (size_t i = 0; i < lum.size(); ++i)
        ASSERT_EQ(lum[i], (uint16_t)((32767 * src[i * 3]) >> 15)) << i;
}

TEST_F(ToneMapping, SpatialWeightsCoverTheRadiusAndEveryReachedColumn)
{
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        // Weights from the exponential table are never negative, so -1 marks the cells that were
        // not written.
        for (auto& row : localexp)
            std::fill(std::begin(row), std::end(row), -1.0f);
        const int k = 6;
        const float gaussian = 65535.0f / (float)(2 * k * k);
        // The third argument widens the columns to 9 while the rows stay within k = 6.
        MP_calcPixelTMkernelexptable(k, gaussian, 9);
        // Looks one row and one column past the area on each side, so a write beyond the limits is
        // caught too. The centre of the table is [500][500].
        for (int ky = -k - 1; ky <= k + 1; ++ky)
            for (int kx = -10; kx <= 10; ++kx) {
                const float v = localexp[500 + ky][500 + kx];
                if (std::abs(ky) > k || std::abs(kx) > 9) {
                    ASSERT_EQ(v, -1.0f) << ky << "," << kx;
                } else {
                    // At a squared distance of 2 * k * k = 72 the index reaches the end of the
                    // table. The far columns go beyond that, 81 + 36 = 117, and have to be capped.
                    const int i = std::min(65535, (int)((float)(kx * kx + ky * ky) * gaussian));
                    ASSERT_EQ(v, MP_exp_table[i]) << ky << "," << kx;
                }
            }
        // The almost even weights of the 1/k^2 scale lie between exp(-2/65535) and 1.
        MP_calcPixelTMkernelexptable(4, 1.0f / 16.0f);
        // Without the third argument, k = 4 and a factor of 1/16 give index 0 at the centre, 16 /
        // 16 = 1 straight up and 32 / 16 = 2 in the corner.
        EXPECT_EQ(localexp[500][500], 1.0f);
        EXPECT_EQ(localexp[504][504], MP_exp_table[2]);
        EXPECT_EQ(localexp[496][500], MP_exp_table[1]);
    }
}

TEST_F(ToneMapping, RowHalfWidthsBeyondTheLaunchersRowsUseItsOutermostRow)
{
    MP_Params p = fixtures::neutralParams(10, 10);
    p.kernel_exponent = 1.0f;
    for (int i = 0; i <= 500; ++i)
        p.lx[500 + i] = p.lx[500 - i] = 77;  // what an earlier, wider kernel left
    MP_setKernelSuperquadricTable(3, &p);
    EXPECT_EQ(MP_tmRowHalfWidth(&p, 0, 3), 3);
    EXPECT_EQ(MP_tmRowHalfWidth(&p, 3, 3), 1);
    // Rows 4 and -9 lie outside the radius of 3 and still hold the stale 77. They must take the
    // value of row 3 instead, and the sign of the row makes no difference.
    EXPECT_EQ(MP_tmRowHalfWidth(&p, 4, 3), 1);
    EXPECT_EQ(MP_tmRowHalfWidth(&p, -9, 3), 1);
    p.lx[500] = 900;
    // A stored half-width above 500 is cut to 500.
    EXPECT_EQ(MP_tmRowHalfWidth(&p, 0, 3), 500);
}

}  // namespace
