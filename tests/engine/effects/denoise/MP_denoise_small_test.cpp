// The 3 x 3 denoise drivers (median, average, sub-average, min-max) against
// plain references: every blend setting, panorama on and off, strengths at
// both ends, 1/2/8 bands, apart and in place; the stated exact cases,
// progress counts, allocation failure and PSNR on a noisy picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "DenoiseFixture.h"
#include "EffectFixture.h"
#include "core/MP_calccl.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_widerows.h"
#include "effects/denoise/MP_denoise_3x3.h"

namespace {

using dntest::Image;
// Takes a 16-bit value to the unit range; the references multiply by 65535 to go back.
constexpr float k = fxtest::kUnit;

// Tests in this suite build a picture and an MP_Params, run a driver through fxtest::runEverywhere
// or directly, and compare with a reference or a known answer. Panorama mode, wide rows and the
// allocation limit are set outside MP_Params, so a test that changes them affects whatever runs
// next.
class SmallDenoise : public DenoiseTest {};

// ---- references ----

struct Win {
    int rows[3], cols[3];
};
// Rows are clamped in both modes; only columns wrap. At x = 0 in a row of 5 the columns are 0, 0,
// 1 when clamped and 4, 0, 1 in panorama. A repeated edge pixel counts again, so the window has
// nine entries even for a 1 x 1 picture.
Win window(int x, int y, int w, int h, bool pano)
{
    Win n;
    n.rows[0] = std::max(0, y - 1);
    n.rows[1] = y;
    n.rows[2] = std::min(h - 1, y + 1);
    n.cols[1] = x;
    n.cols[0] = x > 0 ? x - 1 : (pano ? w - 1 : 0);
    n.cols[2] = x < w - 1 ? x + 1 : (pano ? 0 : w - 1);
    return n;
}
// Truncates and holds the result in 0..65535, so it can index the 65536-entry mask table directly.
int level(float v) { return v <= 0.0f ? 0 : (v >= 65535.0f ? 65535 : (int)v); }

// Sorts the nine window values of each channel on its own, mixes the middle one with the source by
// strength S, then mixes that with the source by the mask weight at the source pixel's luminance.
// Tests compare the result bit for bit, so the order of the float operations is part of the
// reference.
Image medianRef(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    const std::vector<float> M = dntest::maskTable(p, 1);
    const float S = std::clamp(p.p[0][0], 0.0f, 1.0f);
    auto med = [&](size_t i, int c) {
        const Win n = window((int)(i % w), (int)(i / w), w, h, pano);
        std::vector<uint16_t> v;
        for (int r : n.rows)
            for (int q : n.cols)
                v.push_back(src[((size_t)r * w + q) * 3 + c]);
        std::sort(v.begin(), v.end());
        // Index 4 is the fifth smallest of nine.
        return v[4];
    };
    // Two forms of the same rule are handed over: one on unit floats, one from 16-bit input
    // straight to 16-bit output. They round differently, so a change to the rule has to be made in
    // both. The 2 matches the p.p row that holds blend mode and opacity, the 3 the row given to
    // addGeometry.
    return fxtest::reference(
        src, w, h, p, 2, 3,
        [&](MP_float3 c0, size_t i) {
            float o[3] = {c0.x, c0.y, c0.z}, e[3];
            for (int c = 0; c < 3; ++c)
                e[c] = (float)med(i, c) * S * k + o[c] * (1.0f - S);
            const float m = M[level((p.lumr * o[0] + p.lumg * o[1] + p.lumb * o[2]) * 65535.0f)];
            // A weight of one or more keeps the mixed value as it is, so a curve above 1 cannot
            // push the result past the median mix.
            if (m < 1.0f)
                for (int c = 0; c < 3; ++c)
                    e[c] = o[c] * (1.0f - m) + e[c] * m;
            return MP_float3{e[0], e[1], e[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const float m = M[level(p.lumr * in[0] + p.lumg * in[1] + p.lumb * in[2])];
            for (int c = 0; c < 3; ++c) {
                const float e = (float)med(i, c) * S + (float)in[c] * (1.0f - S);
                // With S = 0.75, a median of 1000 and a source of 2000, e is 750 + 500 = 1250; a
                // mask weight of 0.5 then gives 625 + 1000 = 1625. The cast drops any fraction.
                out[c] = (uint16_t)(int)(m < 1.0f ? e * m + (float)in[c] * (1.0f - m) : e);
            }
        });
}

// Blends each pixel with the mean of its window. The more the neighbours' luminance differs from
// the centre's, the larger the share the pixel keeps, so flat areas are smoothed and edges are
// mostly left alone.
Image averageRef(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    const std::vector<float> M = dntest::maskTable(p, 1);
    // The small offset keeps the exponent above zero. With an exponent of 0, pow(0, 0) is 1 and
    // equal neighbours would count as fully different. At strength 0 a difference of one level
    // already weighs about 0.946, so little smoothing is left.
    const float ex = std::clamp(p.p[0][0], 0.0f, 1.0f) + 0.005f;
    // Scaled by 16383 here but by 16384 in minMaxRef; the two are not interchangeable when results
    // must match exactly. With weights that add up to one the later sum stays below 2^30, within a
    // signed 32-bit int.
    const int32_t lr = (int32_t)(p.lumr * 16383.0f), lg = (int32_t)(p.lumg * 16383.0f),
                  lb = (int32_t)(p.lumb * 16383.0f);
    auto rule = [&](size_t i, const float v[3], float o[3]) {
        const Win n = window((int)(i % w), (int)(i / w), w, h, pano);
        // The centre's luminance comes from floats, the neighbours' from truncated 14-bit weights.
        // On a single colour they can still differ by a few levels: white under 0.299, 0.587,
        // 0.114 gives 65523 for a neighbour.
        const int L0 = level((p.lumr * v[0] + p.lumg * v[1] + p.lumb * v[2]) * 65535.0f);
        float W = 0;
        int S[3] = {0, 0, 0};
        for (int r = 0; r < 3; ++r)
            for (int q = 0; q < 3; ++q) {
                const uint16_t* px = &src[((size_t)n.rows[r] * w + n.cols[q]) * 3];
                for (int c = 0; c < 3; ++c)
                    S[c] += px[c];
                // The centre belongs in the colour sum, which has nine terms, but not in the
                // difference sum, which has eight.
                if (r == 1 && q == 1)
                    continue;
                const int Ln = (px[0] * lr + px[1] * lg + px[2] * lb) >> 14;
                W += std::pow((float)(std::abs(L0 - Ln) & 0xFFFF) * k, ex);
            }
        // 1.6954469e-06 is 1 / (9 * 65535), so S * a is the unit-range window mean times (1 - qq).
        // With no differences qq is 0 and the result is the mean; with eight full differences qq
        // is 8/9 and the mean adds only one ninth.
        const float qq = W * 0.11111111f, a = (1.0f - qq) * 1.6954469e-06f, K = M[L0];
        for (int c = 0; c < 3; ++c)
            o[c] = v[c] * (1.0f - K) + (v[c] * qq + (float)S[c] * a) * K;
    };
    return fxtest::reference(
        src, w, h, p, 2, 3,
        [&](MP_float3 c0, size_t i) {
            const float v[3] = {c0.x, c0.y, c0.z};
            float o[3];
            rule(i, v, o);
            return MP_float3{o[0], o[1], o[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            // Unlike the median, the 16-bit form goes through unit floats, so the final truncation
            // can lose a level even where nothing was smoothed.
            const float v[3] = {in[0] * k, in[1] * k, in[2] * k};
            float o[3];
            rule(i, v, o);
            for (int c = 0; c < 3; ++c)
                out[c] = o[c] < 0 ? 0 : (o[c] > 1 ? 65535 : (uint16_t)(int)(o[c] * 65535.0f));
        });
}

// Scales all three channels of a pixel by one factor, found from the luminance of its window: the
// ratio of window mean to centre, pulled towards 1 where the window's range is large. Colour
// ratios therefore hold apart from rounding and clamping.
Image minMaxRef(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    const std::vector<float> M = dntest::maskTable(p, 1);
    // Strength 0 gives B = 0, so s = 0 and the factor is exactly 1: the picture is unchanged.
    // Strengths above 1 behave as 1.
    const float B = std::pow(std::clamp(p.p[0][0], 0.0f, 1.0f), 0.25f) * 0.99f;
    const float D = std::pow(B, 4.0f), g = 1.0f + 10.0f * (1.0f - D), s = std::pow(B, 0.25f);
    const int32_t lr = (int32_t)(p.lumr * 16384.0f), lg = (int32_t)(p.lumg * 16384.0f),
                  lb = (int32_t)(p.lumb * 16384.0f);
    std::vector<int> L(w * h);
    for (int i = 0; i < w * h; ++i)
        L[i] = (src[i * 3] * lr + src[i * 3 + 1] * lg + src[i * 3 + 2] * lb) >> 14;
    auto mk = [&](size_t i, float& m, float& K) {
        const Win n = window((int)(i % w), (int)(i / w), w, h, pano);
        const int c = L[i];
        int mx = 0, mn = 65535, s9 = 0;
        for (int r : n.rows)
            for (int q : n.cols) {
                const int l = L[(size_t)r * w + q];
                mx = std::max(mx, l);
                mn = std::min(mn, l);
                s9 += l;
            }
        m = 1.0f;
        // A black centre would put almost zero in the divisor and has nothing to scale; a flat
        // window has nothing to smooth. Both keep the factor 1.
        if (c != 0 && mx - mn > 0) {
            float H = std::min(1.0f, (float)(mx - mn) * k * g);
            // At full strength, a centre of 10000 among eight neighbours of 9000 has a mean ratio
            // of 0.911 and H = 1000 / 65535 * 1.394 = 0.021. The factor comes to about 0.913, and
            // under a mask of one the pixel drops to about 9130.
            m = (1.0f - s) + s * (((float)s9 * (0.111111f / ((float)c + 0.001f))) * (1.0f - H) + H);
        }
        K = M[c];
    };
    return fxtest::reference(
        src, w, h, p, 2, 3,
        [&](MP_float3 c0, size_t i) {
            float m, K;
            mk(i, m, K);
            return MP_float3{c0.x * (1 - K) + (c0.x * m) * K, c0.y * (1 - K) + (c0.y * m) * K,
                             c0.z * (1 - K) + (c0.z * m) * K};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            float m, K;
            mk(i, m, K);
            const float o = (1.0f - K) + K * m;
            for (int c = 0; c < 3; ++c) {
                const float x = (float)in[c] * o;
                // The factor exceeds 1 where the centre is darker than its surroundings, so a
                // bright channel can pass 65535 and has to be held there.
                out[c] = x < 0 ? 0 : (x > 65535.0f ? 65535 : (uint16_t)(int)x);
            }
        });
}

// ---- the table ----

enum class Kind { Median, Average, MinMax };
struct SmallCase {
    const char* name;
    Kind kind;
    float strength;
    bool pano;
    bool risingMask;
};
// Each driver gets its end strengths and a middle or low one, with flat and rising masks and both
// column modes spread over the rows. The strength of 7 checks the clamp: it must match the
// reference, which treats it as 1.
const SmallCase kSmall[] = {
    {"median_half", Kind::Median, 0.5f, false, false},     {"median_full_pano", Kind::Median, 1.0f, true, true},
    {"median_zero", Kind::Median, 0.0f, false, true},      {"average_default", Kind::Average, 0.1f, false, true},
    {"average_max_pano", Kind::Average, 1.0f, true, false}, {"average_zero", Kind::Average, 0.0f, false, false},
    {"minmax_default", Kind::MinMax, 0.5f, false, true},   {"minmax_max_pano", Kind::MinMax, 1.0f, true, false},
    {"minmax_zero", Kind::MinMax, 0.0f, false, false},     {"minmax_beyond", Kind::MinMax, 7.0f, false, false},
};

// A new Kind needs its own case here, or it would run as min-max.
MP_KernelDriver driverOf(Kind kind)
{
    switch (kind) {
    case Kind::Median: return MP_calcPixelDeNoiseMedian;
    case Kind::Average: return MP_calcPixelDeNoiseAverage;
    default: return MP_calcPixelDeNoiseMinMax;
    }
}

class SmallDenoiseTable : public SmallDenoise,
                          public ::testing::WithParamInterface<std::tuple<SmallCase, fxtest::BlendCase>> {};

TEST_P(SmallDenoiseTable, MatchesThePlainReference)
{
    const SmallCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 23, h = 17;
    // Set for the clamped cases too, since a panorama case that ran earlier could have left the
    // mode on.
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.strength;
    // Curve 1 is the one the references read through maskTable(p, 1); the flat curve gives full
    // effect at every luminance.
    if (c.risingMask)
        dntest::setRisingCurve(p, 1);
    else
        dntest::setFlatCurve(p, 1, 1.0f);
    p.p[2][0] = b.mode;
    p.p[2][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 3);
    const Image src = dntest::noisy(dntest::cleanPicture(w, h), 3000.0f, 5);
    const fxtest::RunResult r = fxtest::runEverywhere(driverOf(c.kind), w, h, src, p);
    EXPECT_EQ(r.result, 0);
    Image expect;
    switch (c.kind) {
    case Kind::Median: expect = medianRef(src, w, h, p, c.pano); break;
    case Kind::Average: expect = averageRef(src, w, h, p, c.pano); break;
    case Kind::MinMax: expect = minMaxRef(src, w, h, p, c.pano); break;
    }
    // Exact equality, with no tolerance for a different rounding or order of operations.
    EXPECT_TRUE(r.image == expect);
}

INSTANTIATE_TEST_SUITE_P(Denoise, SmallDenoiseTable,
                         ::testing::Combine(::testing::ValuesIn(kSmall), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             // GoogleTest requires unique names made of letters, digits and
                             // underscores, so entries in both tables must keep to that.
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// ---- exact cases ----

TEST_F(SmallDenoise, MedianNetworkIsTheFifthSmallest)
{
    uint32_t s = 99;
    for (int t = 0; t < 2000; ++t) {
        uint16_t v[9], sorted[9];
        for (int i = 0; i < 9; ++i) {
            // A fixed seed makes the same 2000 sets on each run. The upper half of the state is
            // used because the low bits of such a generator repeat after short periods.
            s = s * 1664525u + 1013904223u;
            // Each third set draws only from 0..3, so nine values must contain ties.
            v[i] = sorted[i] = (uint16_t)((s >> 16) % (t % 3 == 0 ? 4 : 65536));
        }
        std::sort(sorted, sorted + 9);
        ASSERT_EQ(MP_Median9(v), sorted[4]) << t;
    }
}

// Sets full opacity and a mask of one, so the output is the driver's own result. The tests of the
// other drivers use it as well.
MP_Params medianParams(int w, int h, float S)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = S;
    dntest::setFlatCurve(p, 1, 1.0f);
    p.p[2][1] = 100.0f;
    return p;
}

TEST_F(SmallDenoise, MedianRemovesAHotPixelAndThinLinesButKeepsWideOnes)
{
    {
        Image src = fixtures::uniformRGB(3, 3, 1000, 1000, 1000), dst(27);
        // Pixel 4 is the centre of the 3 x 3 picture. It occurs once in each window, clamped ones
        // included, and one value in nine cannot reach the middle.
        for (int c = 0; c < 3; ++c)
            src[4 * 3 + c] = 60000;
        MP_Params p = medianParams(3, 3, 1.0f);
        ASSERT_EQ(MP_calcPixelDeNoiseMedian(3, 3, src.data(), dst.data(), 6, 6, &p), 0);
        EXPECT_TRUE(dst == fixtures::uniformRGB(3, 3, 1000, 1000, 1000));
    }
    for (int width : {1, 2}) {
        Image src = fixtures::uniformRGB(5, 5, 1000, 1000, 1000), dst(75);
        for (int y = 0; y < 5; ++y)
            for (int x = 2; x < 2 + width; ++x)
                for (int c = 0; c < 3; ++c)
                    src[(y * 5 + x) * 3 + c] = 60000;
        MP_Params p = medianParams(5, 5, 1.0f);
        ASSERT_EQ(MP_calcPixelDeNoiseMedian(5, 5, src.data(), dst.data(), 6, 6, &p), 0);
        // A line one pixel wide fills three of nine places and vanishes. At width two, a pixel on
        // the line sees six bright values and stays, while one beside it sees three and stays
        // dark.
        if (width == 1)
            EXPECT_TRUE(dst == fixtures::uniformRGB(5, 5, 1000, 1000, 1000));
        else
            EXPECT_TRUE(dst == src);
    }
    const Image src = dntest::noisy(dntest::cleanPicture(9, 7), 4000.0f);
    Image dst(src.size());
    MP_Params p = medianParams(9, 7, 0.0f);
    ASSERT_EQ(MP_calcPixelDeNoiseMedian(9, 7, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p), 0);
    // At strength 0 the median has weight zero, so the source must come back exactly.
    EXPECT_TRUE(dst == src);
}

// The median works on whole rows with one padding column at each end; the
// pictures where those ends meet or the edge rows are the only rows: one
// pixel, one row, one column, two of each, and a width that leaves an odd
// remainder after any vector length. Reduced and full passes, clamped and
// wrapped columns, with values that tie often and values spread wide.
TEST_F(SmallDenoise, MedianOnTinyAndNarrowPicturesMatchesThePlainReference)
{
    struct Size {
        int w, h;
    };
    const Size kSizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {2, 7}, {7, 2}, {3, 3}, {37, 3}, {67, 4}};
    for (const Size s : kSizes)
        for (bool pano : {false, true})
            for (float opacity : {100.0f, 60.0f})
                for (float spread : {3.0f, 30000.0f}) {
                    MP_UI_SetPanoramaMode(pano ? 1 : 0);
                    MP_Params p = fixtures::neutralParams(s.w, s.h);
                    p.p[0][0] = 0.75f;
                    dntest::setRisingCurve(p, 1);
                    p.p[2][1] = opacity;
                    Image src = dntest::noisy(dntest::cleanPicture(s.w, s.h), spread, 11);
                    // Keeping only the top four bits leaves 16 possible values, which makes ties
                    // frequent in the windows.
                    if (spread < 10.0f)
                        for (uint16_t& v : src)
                            v = (uint16_t)(v & 0xF000);
                    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelDeNoiseMedian, s.w, s.h, src, p);
                    ASSERT_EQ(r.result, 0);
                    EXPECT_TRUE(r.image == medianRef(src, s.w, s.h, p, pano))
                        << s.w << "x" << s.h << (pano ? " panorama" : "") << " opacity " << opacity << " spread "
                        << spread;
                }
    // The mode outlasts this test, so it is switched back for those that follow.
    MP_UI_SetPanoramaMode(0);
}

// The rows without AVX2, as a processor without it runs them, and with it,
// on widths around and beyond the eight-pixel groups.
TEST_F(SmallDenoise, MedianRowsWithAndWithoutAvx2MatchThePlainReference)
{
    // 7 is short of one group of eight, 8 fills it, 9 leaves one pixel over, and 41 is five groups
    // and one pixel.
    const int kWidths[] = {1, 7, 8, 9, 41};
    for (int w : kWidths)
        for (bool wide : {false, true})
            for (float opacity : {100.0f, 60.0f}) {
                const int h = 5;
                MP_Params p = fixtures::neutralParams(w, h);
                p.p[0][0] = 0.6f;
                dntest::setRisingCurve(p, 1);
                p.p[2][1] = opacity;
                const Image src = dntest::noisy(dntest::cleanPicture(w, h), 20000.0f, 3);
                const bool was = MP_AllowWideRows(wide);
                const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelDeNoiseMedian, w, h, src, p);
                // Restored before the assertion, because a failing ASSERT leaves the function at
                // once and would keep the changed setting for later tests.
                MP_AllowWideRows(was);
                ASSERT_EQ(r.result, 0);
                EXPECT_TRUE(r.image == medianRef(src, w, h, p, false))
                    << w << " wide " << wide << " opacity " << opacity;
            }
}

// Rows wider than the stretch the median sorts at a time (1032 values): the
// columns either side of a stretch's ends, the row's ends clamped and
// wrapped, and a last stretch shorter than the others.
TEST_F(SmallDenoise, MedianRowsAcrossStretchesMatchThePlainReference)
{
    // 1032 values are 344 pixels of three channels. The widths fall one below, at and one above
    // that; 689 is two stretches and one pixel, 700 two stretches and twelve.
    const int kWidths[] = {343, 344, 345, 689, 700};
    for (int w : kWidths)
        for (bool wide : {false, true})
            for (bool pano : {false, true}) {
                const int h = 4;
                MP_UI_SetPanoramaMode(pano ? 1 : 0);
                MP_Params p = fixtures::neutralParams(w, h);
                p.p[0][0] = 0.6f;
                dntest::setRisingCurve(p, 1);
                p.p[2][1] = 100.0f;
                const Image src = dntest::noisy(dntest::cleanPicture(w, h), 20000.0f, 5);
                const bool was = MP_AllowWideRows(wide);
                const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelDeNoiseMedian, w, h, src, p);
                MP_AllowWideRows(was);
                ASSERT_EQ(r.result, 0);
                EXPECT_TRUE(r.image == medianRef(src, w, h, p, pano))
                    << w << " wide " << wide << (pano ? " panorama" : "");
            }
    MP_UI_SetPanoramaMode(0);
}

TEST_F(SmallDenoise, OneColourPictureIsUnchangedUpToTheConversion)
{
    const int w = 12, h = 9;
    const Image src = fixtures::uniformRGB(w, h, 257, 30000, 65535);
    for (MP_KernelDriver d : {MP_calcPixelDeNoiseMedian, MP_calcPixelDeNoiseAverage, MP_calcPixelDeNoiseMinMax}) {
        for (float mode : {0.0f, 2.0f}) {
            MP_Params p = medianParams(w, h, 1.0f);
            p.p[2][0] = mode;
            // The drivers take a writable source pointer, so they get a copy and src stays intact
            // for the comparison.
            Image in = src, dst(src.size());
            ASSERT_EQ(d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
            // The window mean, median and range factor all return the same colour here; one level
            // is allowed for truncation on the way through floats.
            for (size_t i = 0; i < src.size(); ++i)
                ASSERT_LE(std::abs((int)dst[i] - (int)src[i]), 1) << i;
        }
    }
}

TEST_F(SmallDenoise, MinMaxStrengthAtTheTopAndItsProgressEveryEighthStripe)
{
    const float B = std::pow(1.0f, 0.25f) * 0.99f;
    // These three lines check the strength formula that minMaxRef also uses; the driver itself
    // runs below.
    EXPECT_FLOAT_EQ(B, 0.99f);
    EXPECT_NEAR(1.0f + 10.0f * (1.0f - std::pow(B, 4.0f)), 1.394f, 1e-3f);
    EXPECT_NEAR(std::pow(B, 0.25f), 0.9975f, 1e-4f);

    ThreadCountScope threads(2);
    // 64 rows per band, 2 threads and 33 stripes make 8448 rows.
    const int w = 4, h = 64 * 2 * 33;
    MP_Params p = medianParams(w, h, 1.0f);
    Image src = fixtures::texturedRGB(w, h, 3), dst(src.size());
    // Must exist before the driver runs in order to collect its messages.
    dntest::MessageScope rec;
    ASSERT_EQ(MP_calcPixelDeNoiseMinMax(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    const auto msgs = rec.messages();
    ASSERT_EQ(msgs.size(), 5u);
    // The messages come after stripes 1, 9, 17, 25 and 33, so the last one reports 33 / 33 = 1.
    for (size_t i = 0; i < msgs.size(); ++i)
        EXPECT_NEAR(msgs[i], (float)(8 * i + 1) / 33.0f, 1e-4f) << i;
}

TEST_F(SmallDenoise, SubAverageWithoutIntensityAndOnWhiteKeepsThePicture)
{
    const int w = 11, h = 8;
    for (bool pano : {false, true}) {
        MP_UI_SetPanoramaMode(pano ? 1 : 0);
        MP_Params p = fixtures::neutralParams(w, h);
        // Sub-average is checked through cases with a known answer: with p.p[0][0] at zero the
        // source must return bit for bit, and at one a fully white picture must stay white.
        p.p[0][0] = 0.0f;
        p.p[1][0] = 0.7f;
        const Image src = dntest::noisy(dntest::cleanPicture(w, h), 2000.0f);
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelSubDeNoiseAverage, w, h, src, p);
        EXPECT_TRUE(r.image == src);
        p.p[0][0] = 1.0f;
        const Image white = fixtures::uniformRGB(w, h, 65535, 65535, 65535);
        EXPECT_TRUE(fxtest::runEverywhere(MP_calcPixelSubDeNoiseAverage, w, h, white, p).image == white);
    }
}

TEST_F(SmallDenoise, EveryDriverRaisesThePsnrOfANoisyPicture)
{
    const int w = 64, h = 48;
    const Image clean = dntest::cleanPicture(w, h);
    struct D {
        const char* name;
        MP_KernelDriver d;
        float s;
    };
    for (const D& d : {D{"median", MP_calcPixelDeNoiseMedian, 1.0f}, D{"average", MP_calcPixelDeNoiseAverage, 1.0f},
                       D{"minmax", MP_calcPixelDeNoiseMinMax, 1.0f}, D{"subaverage", MP_calcPixelSubDeNoiseAverage, 1.0f}}) {
        MP_Params p = medianParams(w, h, d.s);
        // This driver reads a setting at p.p[1][0], in the row that holds curve 1 for the others,
        // so it is set after medianParams has filled in the curve.
        if (d.d == MP_calcPixelSubDeNoiseAverage)
            p.p[1][0] = 1.0f;
        // Min-max moves luminance only: its picture carries luminance noise.
        const Image src = d.d == MP_calcPixelDeNoiseMinMax ? dntest::noisyLuminance(clean, 1500.0f)
                                                           : dntest::noisy(clean, 1500.0f);
        Image in = src, dst(src.size());
        ASSERT_EQ(d.d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        // Both figures are taken against the picture without noise, so a gain means the output
        // lies closer to it than the input did.
        const double before = dntest::psnr(src, clean), after = dntest::psnr(dst, clean);
        std::printf("[ PSNR     ] %s %.2f -> %.2f dB\n", d.name, before, after);
        EXPECT_GT(after, before) << d.name;
    }
}

TEST_F(SmallDenoise, AllocationFailureKeepsTheDestination)
{
    const int w = 40, h = 30;
    for (MP_KernelDriver d : {MP_calcPixelDeNoiseMedian, MP_calcPixelDeNoiseAverage, MP_calcPixelDeNoiseMinMax,
                              MP_calcPixelSubDeNoiseAverage}) {
        MP_Params p = medianParams(w, h, 0.5f);
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        // Buffers kept from earlier runs are released first, so that the driver has to ask for
        // memory and meets the limit.
        MP_ClearBuffer();
        MP_SetAllocationLimit(1000);
        EXPECT_EQ(d(w, h, src.data(), dst.data(), 6, 6, &p), -1);
        // The filler of 77 must survive whole: a driver that fails may not leave a partly written
        // picture.
        EXPECT_TRUE(dst == Image(src.size(), 77));
        // Raised again before the next driver. The checks above are EXPECT, not ASSERT, so this
        // line is reached even when they fail.
        MP_SetAllocationLimit(16ull << 30);
    }
}

}  // namespace

// Under a mask of ones (the default curve) the reduced pass writes each
// median mixed with its source value in the sweep that finds the medians.
// Tiny and narrow pictures, rows across the sort stretches, clamped and
// wrapped, with and without AVX2, at both ends of the strength; a curve that
// is one except for a dip takes the masked rows and must match too.
TEST_F(SmallDenoise, MedianUnderAMaskOfOnesMatchesThePlainReference)
{
    struct Size {
        int w, h;
    };
    const Size kSizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {7, 2}, {9, 3}, {37, 3}, {345, 4}};
    for (const Size s : kSizes)
        for (bool dip : {false, true})
            for (bool wide : {false, true})
                for (bool pano : {false, true})
                    for (float strength : {0.0f, 0.6f, 1.0f}) {
                        MP_UI_SetPanoramaMode(pano ? 1 : 0);
                        MP_Params p = fixtures::neutralParams(s.w, s.h);
                        p.p[0][0] = strength;
                        dntest::setFlatCurve(p, 1, 1.0f);
                        // Lowering one point of curve 1 brings part of the mask table below one,
                        // so pixels at those luminances are mixed back towards the source.
                        if (dip)
                            p.p[1][5] = 0.3f;
                        p.p[2][1] = 100.0f;
                        const Image src = dntest::noisy(dntest::cleanPicture(s.w, s.h), 20000.0f, 7);
                        const bool was = MP_AllowWideRows(wide);
                        const fxtest::RunResult r =
                            fxtest::runEverywhere(MP_calcPixelDeNoiseMedian, s.w, s.h, src, p);
                        MP_AllowWideRows(was);
                        ASSERT_EQ(r.result, 0);
                        EXPECT_TRUE(r.image == medianRef(src, s.w, s.h, p, pano))
                            << s.w << "x" << s.h << (dip ? " dip" : "") << " wide " << wide
                            << (pano ? " panorama" : "") << " strength " << strength;
                    }
    MP_UI_SetPanoramaMode(0);
}
