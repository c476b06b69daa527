// Gauss smoothing and gradient soften against plain references: the blur
// size rule, every blend setting, radius 0, 1/2/8 bands apart and in place;
// gradient soften with a recording local-contrast stand-in (what the step
// receives, the caller's block afterwards, mask and blend passes), with the
// real local contrast on noisy pictures (PSNR), allocation failure, a failing
// local-contrast step and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DenoiseFixture.h"
#include "EffectFixture.h"
#include "SharpenReference.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_blur_tiles.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/smooth/MP_smooth_drivers.h"
#include "core/MP_widerows.h"
#include "effects/smooth/MP_smooth.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using dntest::Image;
// Brings a 16-bit mask value to the range 0 to 1.
constexpr float k = fxtest::kUnit;

class Smoothing : public DenoiseTest {
protected:
    void TearDown() override
    {
        MP_OverrideKernelDriverForTest("MP_calcPixelLocalContrast", nullptr);
        DenoiseTest::TearDown();
    }
};

// Flat ground with a gentle slope per channel.
Image slope(int w, int h)
{
    // The brightest value is 32000 + 30 * (w - 1), so widths up to 1118 fit into 16 bits. The
    // 64-pixel picture used below ends at 33890, which leaves room for the added noise.
    Image clean((size_t)w * h * 3);
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            clean[i * 3 + c] = (uint16_t)(24000 + 4000 * c + 30 * (i % w));
    return clean;
}

// ---- Gauss smoothing ------------------------------------------------------------------------------

TEST_F(Smoothing, GaussBlurSize)
{
    EXPECT_EQ(MP_GaussSmoothSize(400, 300, 1.0f), 144);  // four passes of radius 36
    EXPECT_EQ(MP_GaussSmoothSize(300, 400, 1.0f), 144);
    EXPECT_EQ(MP_GaussSmoothSize(400, 300, 0.0f), 0);
    // 0.1 to the power 1.3 is 0.0501, times 300 times 0.48 gives 7.2, so 7 is expected. The
    // shorter side counts, which is why 400 x 300 and 300 x 400 agree above.
    EXPECT_EQ(MP_GaussSmoothSize(400, 300, 0.1f), (int)(std::pow(0.1f, 1.3f) * 300.0f * 0.48f));
    EXPECT_EQ(MP_GaussSmoothSize(400, 300, 5.0f), 144);  // a damaged preset value is held to the slider
}

// Blurs a copy of the source with the engine's own blur, so what this checks independently is the
// size rule, the blend and the geometry, not the blur itself. Blend settings are read from row 1
// and geometry from row 2.
Image gaussRef(const Image& src, int w, int h, const MP_Params& p)
{
    Image blurred = src;
    const int m = (int)(std::pow(std::clamp(p.p[0][0], 0.0f, 1.0f), 1.3f) * (float)std::min(w, h) * 0.48f);
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and so cannot be used
    // in a function that returns a picture.
    EXPECT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(m, 4, w, h, blurred.data(), blurred.data(), 0, 6), 0);
    return fxtest::reference(
        src, w, h, p, 1, 2, [&](MP_float3, size_t i) { return fxtest::load(&blurred[i * 3]); },
        [&](const uint16_t*, uint16_t* out, size_t i) {
            for (int c = 0; c < 3; ++c)
                out[c] = fxtest::store(fxtest::unit(blurred[i * 3 + c]));
        });
}

struct GaussCase {
    const char* name;
    float radius;
    int w, h;
};
// The default case ends at kernel size 0 as well: 0.0501 x 41 x 0.48 = 0.99, cut to 0. Only the
// full case blurs here, with 23 x 0.48 = 11.04, so size 11.
const GaussCase kGauss[] = {{"radius0", 0.0f, 31, 23}, {"default", 0.1f, 63, 41}, {"full", 1.0f, 31, 23}};

class GaussTable : public Smoothing, public ::testing::WithParamInterface<std::tuple<GaussCase, fxtest::BlendCase>> {};

TEST_P(GaussTable, MatchesThePlainReference)
{
    const GaussCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.p[0][0] = c.radius;
    p.p[1][0] = b.mode;
    p.p[1][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 2);
    const Image src = dntest::noisy(dntest::cleanPicture(c.w, c.h), 1500.0f, 2);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGaussSmooth, c.w, c.h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == gaussRef(src, c.w, c.h, p));
    // With no blur and a plain blend the picture must pass through. It is compared with the source
    // converted to float and back, the same round trip the reference makes. ASSERT stops at the
    // first wrong value instead of listing thousands.
    if (c.radius == 0.0f && !b.geometry && b.mode == 0 && b.opacity == 100.0f)
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(r.image[i], fxtest::store(fxtest::unit(src[i])));
}

INSTANTIATE_TEST_SUITE_P(Smooth, GaussTable,
                         ::testing::Combine(::testing::ValuesIn(kGauss), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so both case names must keep to these.
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// The reduced pass without AVX2, as a processor without it runs it.
TEST_F(Smoothing, GaussWithoutWideRowsMatchesThePlainReference)
{
    for (const GaussCase& c : kGauss) {
        MP_Params p = fixtures::neutralParams(c.w, c.h);
        p.p[0][0] = c.radius;
        p.p[1][1] = 100.0f;
        const Image src = dntest::noisy(dntest::cleanPicture(c.w, c.h), 1500.0f, 4);
        // The call returns the former setting. It is put back before the ASSERT, which would
        // otherwise leave the test with wide rows still off. gaussRef runs after that, so the
        // result without wide rows is compared with a blur under the former setting.
        const bool was = MP_AllowWideRows(false);
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGaussSmooth, c.w, c.h, src, p);
        MP_AllowWideRows(was);
        ASSERT_EQ(r.result, 0);
        EXPECT_TRUE(r.image == gaussRef(src, c.w, c.h, p)) << c.name;
    }
}

TEST_F(Smoothing, GaussRaisesPsnrAndKeepsTheDestinationWithoutMemory)
{
    const int w = 64, h = 48;
    const Image clean = slope(w, h);
    Image noisy = dntest::noisy(clean, 2500.0f, 3), dst(noisy.size(), 77);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.3f;  // m = 4: one pixel per pass
    p.p[1][1] = 100.0f;
    ASSERT_EQ(MP_calcPixelGaussSmooth(w, h, noisy.data(), dst.data(), 6, 6, &p), 0);
    const double before = dntest::psnr(noisy, clean), after = dntest::psnr(dst, clean);
    std::printf("[ PSNR     ] gauss %.2f -> %.2f dB\n", before, after);
    EXPECT_GT(after, before);
    // The first run has filled the destination, so the marker value is written again before the
    // two runs that must leave it alone.
    std::fill(dst.begin(), dst.end(), 77);
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_calcPixelGaussSmooth(w, h, noisy.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(noisy.size(), 77));
    // With the limit still at 1000 bytes, the next run could fail with -1 before the cancel
    // mattered.
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_calcPixelGaussSmooth(w, h, noisy.data(), dst.data(), 6, 6, &p), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_TRUE(dst == Image(noisy.size(), 77));
}

// Pictures large enough to be cut into cache-sized tiles: without blending
// the blur's tiles store straight into the destination (in place the
// scratch picture is taken instead); blended, they blur into the scratch
// picture. A cancel pending before the run leaves the destination as it was.
TEST_F(Smoothing, GaussInTilesMatchesThePlainReference)
{
    // One picture takes 600 x 500 x 6 bytes, about 1.8 MB, against a tile size of 32 KB, so the
    // cut into tiles is certain to matter. The call returns the former tile size for the end of
    // the test.
    const int w = 600, h = 500;
    const uint64_t saved = MP_BlurTileBytes(32u << 10);
    const Image src = dntest::noisy(dntest::cleanPicture(w, h), 1500.0f, 5);
    for (const fxtest::BlendCase& b : fxtest::blendCases()) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.125f;  // m = 16: four passes of K = 4
        p.p[1][0] = b.mode;
        p.p[1][1] = b.opacity;
        if (b.geometry)
            fxtest::addGeometry(p, 2);
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGaussSmooth, w, h, src, p);
        EXPECT_EQ(r.result, 0) << b.name;
        EXPECT_TRUE(r.image == gaussRef(src, w, h, p)) << b.name;
    }
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.125f;
    p.p[1][1] = 100.0f;
    Image dst(src.size(), 77);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_calcPixelGaussSmooth(w, h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    // The checks above are EXPECTs, which do not leave the test, so a mismatch still reaches this
    // line and later tests get the former tile size.
    MP_BlurTileBytes(saved);
}

// ---- gradient soften --------------------------------------------------------------------------------

struct Recorded {
    int calls = 0;
    MP_Params block{};
    int result = 0;
};
// Global because a kernel driver is a plain function and has no argument through which a test
// could hand it an object.
Recorded g_rec;

// Stands in for local contrast: records its block and writes a picture that
// depends on the source only (each channel halved plus 1000).
int recordingLocalContrast(unsigned int w, unsigned int h, unsigned short* src, unsigned short* dst, unsigned int,
                           unsigned int, MP_Params* p)
{
    ++g_rec.calls;
    // The block is copied before the failure exit, so a call that is told to fail is still counted
    // and recorded, but writes no pixel.
    g_rec.block = *p;
    if (g_rec.result != 0)
        return g_rec.result;
    // Halving keeps the sum in 16 bits: 65535 gives 33767. Each value is read just before its own
    // place is written, so source and destination may be the same picture.
    for (size_t i = 0; i < (size_t)w * h * 3; ++i)
        dst[i] = (uint16_t)(src[i] / 2 + 1000);
    return 0;
}

Image softenRef(const Image& src, int w, int h, const MP_Params& p)
{
    // With both scale factors at 1, slider 0.125 gives 6.25, cut to 6, and slider 0 gives 0, which
    // is raised to 1.
    int R = (int)(50.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    R = std::clamp(R, 1, 50);
    // The exponent grows with the square of the contours slider: 0 gives 0.001, 0.5 gives 0.375 *
    // 0.375 * 4 + 0.001 = 0.5635, and 1 gives 2.251. The small addend keeps it above zero.
    const float c = 0.75f * std::clamp(p.p[1][0], 0.0f, 1.0f);
    const float pw = c * c * 4.0f + 0.001f;
    const std::vector<uint16_t> mask = sharpref::gradientMap(src, w, h, p, R, pw, true);
    const float S = std::clamp(p.p[2][0], 0.0f, 1.0f);
    // This repeats the formula of recordingLocalContrast and must change together with it.
    Image lc(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        lc[i] = (uint16_t)(src[i] / 2 + 1000);
    return fxtest::reference(
        src, w, h, p, 5, 6,
        [&](MP_float3 v, size_t i) {
            // The float form: mask times strength is the share of the local-contrast picture, and
            // the rest comes from the input pixel.
            const float q = (float)mask[i] * k * S;
            const MP_float3 l = fxtest::load(&lc[i * 3]);
            return MP_float3{l.x * q + v.x * (1.0f - q), l.y * q + v.y * (1.0f - q), l.z * q + v.z * (1.0f - q)};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            // The integer form with 14-bit weights. Strength 0.75 is 12288; a full mask gives
            // 65535 >> 2 = 16383, so e is 12287. Even at strength 1, e stops at 16383, so a trace
            // of the input remains. The two products together stay below 2^30 and fit 32 bits. At
            // strength 0, e is 0 and the input returns exactly.
            const uint32_t e = ((uint32_t)(int)(16384.0f * S) * (uint32_t)(mask[i] >> 2)) >> 14;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = (uint16_t)(((uint32_t)in[ch] * (16384u - e) + (uint32_t)lc[i * 3 + ch] * e) >> 14);
        });
}

struct SoftenCase {
    const char* name;
    float radius, contours, strength;
    int w, h;
};
const SoftenCase kSoften[] = {{"defaults", 0.125f, 0.5f, 0.75f, 23, 17},
                              {"contours0_strength1", 0.06f, 0.0f, 1.0f, 23, 17},
                              {"contours1_strength0", 0.2f, 1.0f, 0.0f, 19, 13},
                              {"radius_raised_to_1", 0.0f, 0.7f, 0.5f, 9, 31}};

class SoftenTable : public Smoothing,
                    public ::testing::WithParamInterface<std::tuple<SoftenCase, fxtest::BlendCase>> {};

TEST_P(SoftenTable, StandInReceivesItsBlockAndPassesMatchTheReference)
{
    const SoftenCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    MP_OverrideKernelDriverForTest("MP_calcPixelLocalContrast", recordingLocalContrast);
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.p[0][0] = c.radius;
    p.p[1][0] = c.contours;
    p.p[2][0] = c.strength;
    p.p[3][0] = 0.223f;
    // The curve sits in row 4 here and must reach the local-contrast step in its row 2, which the
    // memcmp below checks over the whole row.
    dntest::setRisingCurve(p, 4);
    p.p[5][0] = b.mode;
    p.p[5][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 6);
    // The outline is built for this case's own radius, with the same lower bound of 1 as in
    // softenRef.
    MP_setKernelSuperquadricTable(std::max(1, (int)(50.0f * c.radius)), &p);
    const Image src = dntest::noisy(dntest::cleanPicture(c.w, c.h), 1500.0f, 4);
    g_rec = Recorded{};
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGradientSoften, c.w, c.h, src, p);
    EXPECT_EQ(r.result, 0);
    // Each of the six runs, three band counts apart and in place, calls the step once. The block
    // checked below is the one from the last call, since each call overwrites it.
    EXPECT_EQ(g_rec.calls, 6);  // once per run
    // What the local-contrast step receives: radius 0.1 with its outline,
    // strength -100 %, the operator's mask curve, normal blend at 100 %, no geometry.
    const MP_Params& q = g_rec.block;
    EXPECT_FLOAT_EQ(q.p[0][0], 0.1f);
    EXPECT_FLOAT_EQ(q.p[1][0], 0.0f);
    EXPECT_EQ(std::memcmp(q.p[2], p.p[4], sizeof q.p[2]), 0);
    EXPECT_FLOAT_EQ(q.p[3][0], 0.0f);
    EXPECT_FLOAT_EQ(q.p[3][1], 100.0f);
    for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
        EXPECT_EQ(q.p[4][i], 0.0f);
    // The step must get an outline built for 50, whatever this case's radius is. It is built here
    // on a copy, so p keeps its own outline for the check that the caller's is unchanged.
    MP_Params outline = p;
    MP_setKernelSuperquadricTable(50, &outline);
    EXPECT_EQ(std::memcmp(q.lx, outline.lx, sizeof q.lx), 0);
    // The caller's rows and outline are as they were.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(std::memcmp(r.params.p[row], p.p[row], sizeof p.p[row]), 0) << row;
    EXPECT_EQ(std::memcmp(r.params.lx, p.lx, sizeof p.lx), 0);
    EXPECT_TRUE(r.image == softenRef(src, c.w, c.h, p));
}

INSTANTIATE_TEST_SUITE_P(Smooth, SoftenTable,
                         ::testing::Combine(::testing::ValuesIn(kSoften), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(Smoothing, SoftenFailuresKeepTheDestination)
{
    const int w = 30, h = 20;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.125f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 0.75f;
    dntest::setFlatCurve(p, 4, 1.0f);
    p.p[5][1] = 100.0f;
    MP_setKernelSuperquadricTable(6, &p);
    Image src = fixtures::texturedRGB(w, h, 5), dst(src.size(), 77);
    // The driver hands the step other rows and another outline, so this copy shows whether the
    // caller's block is intact even when the step fails.
    const MP_Params before = p;
    MP_OverrideKernelDriverForTest("MP_calcPixelLocalContrast", recordingLocalContrast);
    g_rec = Recorded{};
    g_rec.result = -1;
    EXPECT_EQ(MP_calcPixelGradientSoften(w, h, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    EXPECT_EQ(std::memcmp(p.p, before.p, sizeof p.p), 0);
    EXPECT_EQ(std::memcmp(p.lx, before.lx, sizeof p.lx), 0);
    g_rec.result = 0;
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_calcPixelGradientSoften(w, h, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_calcPixelGradientSoften(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

TEST_F(Smoothing, SoftenWithLocalContrastRaisesPsnr)
{
    // On flat ground the mask stays high and the noise loses most of its
    // local contrast.
    const int w = 48, h = 36;
    const Image clean = slope(w, h);
    const Image noisy = dntest::noisy(clean, 1500.0f, 6);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.125f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 1.0f;
    dntest::setFlatCurve(p, 4, 1.0f);
    p.p[5][1] = 100.0f;
    MP_setKernelSuperquadricTable(6, &p);
    // The driver takes a source that is not const, so it works on a copy, and the noisy picture
    // stays as it was for the PSNR before the effect.
    Image in = noisy, dst(noisy.size());
    ASSERT_EQ(MP_calcPixelGradientSoften(w, h, in.data(), dst.data(), 6, 6, &p), 0);
    const double before = dntest::psnr(noisy, clean), after = dntest::psnr(dst, clean);
    std::printf("[ PSNR     ] soften %.2f -> %.2f dB\n", before, after);
    EXPECT_GT(after, before);
}

}  // namespace
