// Gap fill, Doppler, erosion and dilation against plain references: every
// blend setting, panorama on and off, controls at both ends, 1/2/8 bands,
// apart and in place; the iteration and radius rules with out-of-range
// preset values, the thresholds, the single bright pixel under dilation,
// one-colour pictures, PSNR, allocation failure and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DenoiseFixture.h"
#include "EffectFixture.h"
#include "core/MP_calccl.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/denoise/MP_denoise.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using dntest::Image;
// Multiplying a 16-bit code by k gives the 0..1 value the filters work on, and the references go
// back with 65535.0f. The results are compared code for code, so the places where k enters a
// product are part of what is tested.
constexpr float k = fxtest::kUnit;

class MorphDenoise : public DenoiseTest {};

enum class Kind { Gapfill, Doppler, Erode, Dilate };

// Integer luminance with 14 fraction bits. Each weight is truncated on its own, so the three can
// add up to a little less than 16384: weights 0.3, 0.59 and 0.11 give 4915 + 9666 + 1802 = 16383,
// and a grey of 30000 comes out as 29998. With weights that sum to 1 the products stay within int,
// since 65535 * 16384 is about 1.07e9.
int lum14(const uint16_t* px, const MP_Params& p)
{
    return (px[0] * (int32_t)(p.lumr * 16384.0f) + px[1] * (int32_t)(p.lumg * 16384.0f) +
            px[2] * (int32_t)(p.lumb * 16384.0f)) >>
           14;
}
// The inner % keeps the sign of c, so w is added and the remainder taken again. That also holds
// when the reach exceeds the width: column -7 of 5 gives -2, then 3.
int wrapCol(int c, int w) { return ((c % w) + w) % w; }

// ---- gap fill -------------------------------------------------------------------------------------

Image gapRef(const Image& src, int w, int h, const MP_Params& p0, bool pano)
{
    // The geometry preparation takes its parameters by pointer, so it works on a copy. The mask
    // table and the final blend still read the caller's p0.
    MP_Params p = p0;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 5, &p), 0);
    const std::vector<float> M = dntest::maskTable(p0, 3);
    // A setting of 0.30 gives 2.8, truncated to 2, plus 1 = 3 iterations; 1.0 gives 9.1, hence 10.
    const int N = std::clamp((int)(9.0f * p.p[1][0] + 0.1f) + 1, 1, 10);
    const float G = p.p[0][0], F = std::clamp(p.p[2][0], 0.0f, 1.0f);
    // Each iteration reads only cur and writes only out, so a pixel never sees a neighbour already
    // smoothed in the same round.
    Image cur = src;
    for (int j = 0; j < N; ++j) {
        // Threshold and mean share both fall in equal steps, from the full value in the first
        // round to 1/N in the last. With G = 0.25 and N = 3 the thresholds are 0.25, 0.1667 and
        // 0.0833.
        const float T = G * (float)(N - j) / (float)N, Fj = (float)(N - j) * F / (float)N;
        Image out(src.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int i = y * w + x;
                float v[3];
                for (int c = 0; c < 3; ++c)
                    v[c] = (float)cur[i * 3 + c] * k;
                // The centre's level comes from float weights, its neighbours' from lum14. The two
                // can differ by a few codes even for the same pixel, and that difference takes
                // part in the threshold test below.
                const int Lc = (int)(65535.0f * (p.lumr * v[0] + p.lumg * v[1] + p.lumb * v[2]));
                // With shapes present, a pixel of zero opacity is not smoothed in any round. It
                // keeps its own value and still serves as a neighbour to pixels inside the shape.
                bool smooth = !(p.geometry_needed && !(MP_calcGeometryMethodOpacity(x, y, w, h, 5, &p) > 0));
                int idx[9];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Rows stop at the border even in a panorama, where only the columns wrap.
                        // Clamping repeats border pixels instead of dropping them, so there are
                        // nine samples everywhere and nine[4] is the median; without wrapping, the
                        // corner pixel counts itself four times.
                        const int yy = std::clamp(y + dy, 0, h - 1);
                        const int xx = pano ? wrapCol(x + dx, w) : std::clamp(x + dx, 0, w - 1);
                        idx[(dy + 1) * 3 + dx + 1] = yy * w + xx;
                    }
                if (smooth) {
                    int D = 0;
                    for (int n : idx)
                        D = std::max(D, std::abs(lum14(&cur[n * 3], p) - Lc));
                    // Smoothing needs a contrast below the threshold but not negligible. For T =
                    // 0.25 the lower bound is 0.02, so D must lie between 1311 and 16383 codes;
                    // for T = 0.05 the bound drops to 0.0125. With T = 0 the strict comparison
                    // fails for every pixel and nothing is smoothed.
                    const float Z = (float)D * k;
                    smooth = T > Z && Z >= std::min(0.02f, T * 0.25f);
                }
                if (smooth) {
                    const float m = M[std::clamp(Lc, 0, 65535)];
                    for (int c = 0; c < 3; ++c) {
                        std::vector<int> nine;
                        int sum = 0;
                        for (int n : idx) {
                            nine.push_back(cur[n * 3 + c]);
                            sum += cur[n * 3 + c];
                        }
                        std::sort(nine.begin(), nine.end());
                        // Fj blends from the median (0) to the mean of the nine (1). The sum is
                        // multiplied by one combined factor that holds both the 1/9 and the scale
                        // to 0..1; regrouping it could change the last bit and so a code.
                        const float s = (float)sum * (Fj * k * 0.11111111f) + (float)nine[4] * (1.0f - Fj) * k;
                        v[c] = v[c] * (1.0f - m) + s * m;
                    }
                }
                // Pixels that were not smoothed make the same trip through float and truncation in
                // each round, so they are not simply copied.
                for (int c = 0; c < 3; ++c)
                    out[i * 3 + c] = (uint16_t)std::clamp((int)(v[c] * 65535.0f), 0, 65535);
            }
        cur = out;
    }
    // The whole picture is filtered by now, so both callbacks ignore the pixel they are handed and
    // look up the result by index, one as floats and one as finished codes.
    return fxtest::reference(
        src, w, h, p0, 4, 5, [&](MP_float3, size_t i) { return fxtest::load(&cur[i * 3]); },
        [&](const uint16_t*, uint16_t* o, size_t i) { std::copy(&cur[i * 3], &cur[i * 3] + 3, o); });
}

// ---- Doppler --------------------------------------------------------------------------------------

Image dopplerRef(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    // The 1.01 holds the minimum radius of 1 and a small margin against rounding: 0.223 gives
    // 2.007 + 1.01 = 3.017, so a radius of 3.
    const int q = std::clamp((int)(9.0f * p.p[0][0] + 1.01f), 1, 10);
    const float b = std::clamp(p.p[1][0], 0.0f, 1.0f);
    // Here a is the share of the Gaussian in the weight. Sharpness 0 gives a = 0 and flat weights
    // across the window; sharpness 1 gives a pure Gaussian with sigma equal to the radius. For q =
    // 3 and b = 0.3 sigma is 1.95.
    const float sigma = (float)q * (b * 0.5f + 0.5f), a = std::pow(b, 0.75f);
    const std::vector<float> M = dntest::maskTable(p, 2);
    std::vector<int> L(w * h);
    for (int i = 0; i < w * h; ++i)
        L[i] = lum14(&src[i * 3], p);
    // A single pass that reads only src, so pixels can be computed in any order and both callbacks
    // below may call it.
    auto mean = [&](size_t i, MP_float3 v) {
        const int x = (int)(i % w), y = (int)(i / w);
        const int Lc = (int)(65535.0f * (p.lumr * v.x + p.lumg * v.y + p.lumb * v.z));
        float sw = 0, S[3] = {0, 0, 0};
        for (int yy = std::max(0, y - q); yy <= std::min(h - 1, y + q); ++yy)
            for (int dx = -q; dx <= q; ++dx) {
                int xx = x + dx;
                // In a panorama narrower than the window a column is visited several times, each
                // time with the weight of that distance: radius 10 on width 5 makes 21 steps over
                // 5 columns. Without wrapping, outside columns are left out, as outside rows are.
                if (pano)
                    xx = wrapCol(xx, w);
                else if (xx < 0 || xx >= w)
                    continue;
                const int n = yy * w + xx;
                // The weight is proportional to the luminance difference, so an equal pixel would
                // add nothing to either sum.
                if (L[n] == Lc)
                    continue;
                const int dy = yy - y;
                const float W = (a * std::exp(-(float)(dx * dx + dy * dy) * (1.0f / (sigma * sigma))) + (1.0f - a)) * k;
                const float wt = (float)std::abs(L[n] - Lc) * W;
                for (int c = 0; c < 3; ++c)
                    S[c] += wt * (float)src[n * 3 + c];
                sw += wt;
            }
        // If no pixel in the window differs in luminance, sw stays 0 and the pixel keeps its own
        // value instead of being divided by zero.
        MP_float3 e = v;
        if (sw > 0)
            e = MP_float3{S[0] * (k / sw), S[1] * (k / sw), S[2] * (k / sw)};
        // The curve is looked up at the centre's luminance; m = 0 keeps the pixel and m = 1 takes
        // the window mean.
        const float m = M[std::clamp(Lc, 0, 65535)];
        return MP_float3{v.x * (1.0f - m) + e.x * m, v.y * (1.0f - m) + e.y * m, v.z * (1.0f - m) + e.z * m};
    };
    // The float callback passes the mean on as it is, while the one that stores codes limits it to
    // 0..1 first.
    return fxtest::reference(
        src, w, h, p, 3, 4, [&](MP_float3 v, size_t i) { return mean(i, v); },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const MP_float3 t = mean(i, fxtest::load(in));
            fxtest::store3(out, MP_float3{std::clamp(t.x, 0.0f, 1.0f), std::clamp(t.y, 0.0f, 1.0f),
                                          std::clamp(t.z, 0.0f, 1.0f)});
        });
}

// ---- erosion and dilation ----------------------------------------------------------------------------

Image morphRef(const Image& src, int w, int h, const MP_Params& p, bool pano, bool erode)
{
    const int N = std::clamp((int)(9.0f * p.p[0][0] + 1.01f), 1, 10);
    // The exponent runs from 0.5 at sharpness 0 to 1.48 at 1. At 0.75 it is 1.235, so a side
    // neighbour weighs about 0.29 and a corner about 0.085: sharper settings lean on the direct
    // neighbours.
    const float e = (2.0f * (0.98f * std::clamp(p.p[1][0], 0.0f, 1.0f)) + 1.0f) * 0.5f;
    const std::vector<float> M = dntest::maskTable(p, 2);
    Image cur = src;
    for (int r = 0; r < N; ++r) {
        // Luminance is taken afresh in each round, because the comparison must see the picture the
        // previous round left behind.
        std::vector<int> L(w * h);
        for (int i = 0; i < w * h; ++i)
            L[i] = lum14(&cur[i * 3], p);
        Image out(src.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int i = y * w + x;
                const float c[3] = {(float)cur[i * 3], (float)cur[i * 3 + 1], (float)cur[i * 3 + 2]};
                const int P = (int)(p.lumr * c[0] + p.lumg * c[1] + p.lumb * c[2]);
                float A[3] = {0, 0, 0}, Z = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    // Rows outside are skipped here, not clamped as in the gap fill, so a border
                    // pixel simply has fewer candidates.
                    if (y + dy < 0 || y + dy >= h)
                        continue;
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx;
                        if (pano)
                            xx = wrapCol(xx, w);
                        else if (xx < 0 || xx >= w)
                            continue;
                        const int n = (y + dy) * w + xx;
                        // Erosion gathers only darker neighbours, dilation only brighter ones. L
                        // is the integer luminance and P the float one, so with truncated weights
                        // a pixel of the same colour, even the centre, can count as darker by a
                        // code or two.
                        if (erode ? !(L[n] < P) : !(L[n] > P))
                            continue;
                        const float W = std::exp(-(float)(dx * dx + dy * dy) * e) * k;
                        for (int q = 0; q < 3; ++q)
                            A[q] += W * (float)cur[n * 3 + q];
                        Z += W;
                    }
                }
                for (int q = 0; q < 3; ++q) {
                    float val = c[q];
                    // Z is 0 when no neighbour qualifies, as at a local minimum under erosion; the
                    // pixel then keeps its code and m / Z is never formed.
                    if (Z > 0) {
                        const float m = M[std::clamp(P, 0, 65535)];
                        val = c[q] * (1.0f - m) + A[q] * (m / Z);
                    }
                    // Values stay in code units throughout and are truncated, not rounded, so a
                    // mean just below a whole code loses one.
                    out[i * 3 + q] = (uint16_t)std::clamp((int)val, 0, 65535);
                }
            }
        cur = out;
    }
    return fxtest::reference(
        src, w, h, p, 3, 4, [&](MP_float3, size_t i) { return fxtest::load(&cur[i * 3]); },
        [&](const uint16_t*, uint16_t* o, size_t i) { std::copy(&cur[i * 3], &cur[i * 3] + 3, o); });
}

MP_KernelDriver driverOf(Kind kind)
{
    switch (kind) {
    case Kind::Gapfill: return MP_calcPixelDeNoiseGapfill;
    case Kind::Doppler: return MP_calcPixelDoppler;
    case Kind::Erode: return MP_calcPixelErode;
    case Kind::Dilate: return MP_calcPixelDilate;
    }
    return nullptr;
}

// One row of settings; a, b and c go to the first value of parameter rows 0, 1 and 2, and c is
// used by the gap fill alone.
struct Case {
    const char* name;
    Kind kind;
    float a, b, c;  // gap fill: threshold, iterations, mean share; others: quality, sharpness
    bool pano;
    int w, h;
};
// The narrow pictures make windows run over both side borders at once. A threshold of 0 checks
// that the gap fill then smooths nothing, and the Doppler rows span both ends of its weight
// formula.
const Case kCases[] = {
    {"gap_defaults", Kind::Gapfill, 0.25f, 0.30f, 0.0f, false, 21, 15},
    {"gap_pano_mean", Kind::Gapfill, 0.1f, 0.0f, 1.0f, true, 21, 15},
    {"gap_ten_iterations_narrow", Kind::Gapfill, 0.5f, 1.0f, 0.4f, false, 2, 17},
    {"gap_threshold0", Kind::Gapfill, 0.0f, 0.5f, 0.5f, false, 13, 9},
    {"doppler_defaults", Kind::Doppler, 0.223f, 0.3f, 0, false, 21, 15},
    {"doppler_flat_weights_pano", Kind::Doppler, 0.0f, 0.0f, 0, true, 21, 15},
    {"doppler_r10_gauss_narrow", Kind::Doppler, 1.0f, 1.0f, 0, true, 5, 23},
    {"erode_defaults", Kind::Erode, 0.112f, 0.75f, 0, false, 21, 15},
    {"erode_pano_soft", Kind::Erode, 0.3f, 0.0f, 0, true, 21, 15},
    {"dilate_defaults", Kind::Dilate, 0.112f, 0.75f, 0, false, 21, 15},
    {"dilate_ten_pano_narrow", Kind::Dilate, 1.0f, 1.0f, 0, true, 2, 9},
};

class MorphTable : public MorphDenoise, public ::testing::WithParamInterface<std::tuple<Case, fxtest::BlendCase>> {};

// Exact equality is required in every run, so a change in the order of float operations in a
// driver can fail here though the picture looks the same.
TEST_P(MorphTable, MatchesThePlainReference)
{
    const Case& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = c.w, h = c.h;
    // The mode is set outside p, so it is written for each case, off included, and none relies on
    // what the one before it left.
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.a;
    p.p[1][0] = c.b;
    const bool gap = c.kind == Kind::Gapfill;
    if (gap)
        p.p[2][0] = c.c;
    // The gap fill's third control takes row 2 and pushes curve, blend and shapes to rows 3, 4 and
    // 5. The other filters have them in 2, 3 and 4, matching the row numbers each reference passes
    // on.
    const int spline = gap ? 3 : 2, blend = spline + 1;
    dntest::setRisingCurve(p, spline);
    p.p[blend][0] = b.mode;
    p.p[blend][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, blend + 1);
    MP_setKernelSuperquadricTable(10, &p);
    const Image src = dntest::noisy(dntest::cleanPicture(w, h), 2500.0f, 7);
    const fxtest::RunResult r = fxtest::runEverywhere(driverOf(c.kind), w, h, src, p);
    EXPECT_EQ(r.result, 0);
    Image expect;
    switch (c.kind) {
    case Kind::Gapfill: expect = gapRef(src, w, h, p, c.pano); break;
    case Kind::Doppler: expect = dopplerRef(src, w, h, p, c.pano); break;
    case Kind::Erode: expect = morphRef(src, w, h, p, c.pano, true); break;
    case Kind::Dilate: expect = morphRef(src, w, h, p, c.pano, false); break;
    }
    EXPECT_TRUE(r.image == expect);
}

INSTANTIATE_TEST_SUITE_P(Denoise, MorphTable,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             // Each filter case is paired with every blend case, and the joined
                             // name keeps the pairs distinct, as GoogleTest requires.
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(MorphDenoise, IterationRulesAndThresholds)
{
    EXPECT_EQ(MP_DenoiseGapfillIterations(0.30f), 3);
    EXPECT_EQ(MP_DenoiseGapfillIterations(0.0f), 1);
    EXPECT_EQ(MP_DenoiseGapfillIterations(1.0f), 10);
    EXPECT_EQ(MP_DenoiseGapfillIterations(-0.5f), 1);  // a damaged preset never runs zero iterations
    EXPECT_EQ(MP_DenoiseGapfillIterations(7.0f), 10);
    // Converting NaN to int is undefined in C++, so one iteration here is a rule of its own and
    // not a result of the arithmetic.
    EXPECT_EQ(MP_DenoiseGapfillIterations(NAN), 1);
    EXPECT_FLOAT_EQ(MP_DenoiseGapfillThreshold(0.25f, 0, 3), 0.25f);
    EXPECT_NEAR(MP_DenoiseGapfillThreshold(0.25f, 1, 3), 0.1667f, 1e-4f);
    EXPECT_NEAR(MP_DenoiseGapfillThreshold(0.25f, 2, 3), 0.0833f, 1e-4f);
    // 9 * 0.112 + 1.01 = 2.018 gives 2. The same rule supplies Doppler's radius and the rounds of
    // erosion and dilation.
    EXPECT_EQ(MP_DenoiseWindowIterations(0.112f), 2);
    EXPECT_EQ(MP_DenoiseWindowIterations(0.223f), 3);
    EXPECT_EQ(MP_DenoiseWindowIterations(0.0f), 1);
    EXPECT_EQ(MP_DenoiseWindowIterations(1.0f), 10);
    EXPECT_EQ(MP_DenoiseWindowIterations(-2.0f), 1);
    EXPECT_EQ(MP_DenoiseWindowIterations(3.0f), 10);
}

// Index 4 is the centre of the 3 x 3 picture, and for the other eight pixels it is the only
// brighter neighbour. Its distance weight cancels in the mean, so one round at full mask and
// opacity must give 30000 everywhere, corners included.
TEST_F(MorphDenoise, DilationSpreadsASingleBrightPixel)
{
    const int w = 3, h = 3;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.0f;  // one iteration
    p.p[1][0] = 0.75f;
    dntest::setFlatCurve(p, 2, 1.0f);
    p.p[3][1] = 100.0f;
    Image src(w * h * 3, 0);
    for (int c = 0; c < 3; ++c)
        src[4 * 3 + c] = 30000;
    Image dst(src.size());
    ASSERT_EQ(MP_calcPixelDilate(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == Image(src.size(), 30000));
}

TEST_F(MorphDenoise, OneColourPicturesUnderEveryFilter)
{
    const int w = 17, h = 11;
    // One channel near each end of the range and one in the middle, so that losses in the
    // conversions show at small and large codes.
    const Image flat = fixtures::uniformRGB(w, h, 257, 30000, 65152);
    // Normal blend at any opacity, with and without shapes, and the filter
    // settings from flat to Gaussian weights.
    for (Kind kind : {Kind::Gapfill, Kind::Doppler, Kind::Erode, Kind::Dilate})
        for (const fxtest::BlendCase& b : fxtest::blendCases())
            for (float sharp : {0.0f, 0.5f, 1.0f}) {
                if (b.mode != 0.0f)
                    continue;
                MP_Params p = fixtures::neutralParams(w, h);
                // One number drives both control rows: 0, 0.5 and 1 mean 1, 5 and 10 rounds for
                // erosion and dilation, and their slack becomes 2, 6 and 11 codes.
                p.p[0][0] = sharp;
                p.p[1][0] = sharp;
                const bool gap = kind == Kind::Gapfill;
                const int spline = gap ? 3 : 2;
                dntest::setFlatCurve(p, spline, 1.0f);
                p.p[spline + 1][0] = b.mode;
                p.p[spline + 1][1] = b.opacity;
                if (b.geometry)
                    fxtest::addGeometry(p, spline + 2);
                Image in = flat, dst(flat.size());
                ASSERT_EQ(driverOf(kind)(w, h, in.data(), dst.data(), 6, 6, &p), 0);
                // Up to the conversions to 0..1 and back (and a shape's mix of two
                // equal values); erosion and dilation may lose a code per iteration
                // where the weighted mean of one colour lands a hair below it.
                const int slack = kind == Kind::Erode || kind == Kind::Dilate ? MP_DenoiseWindowIterations(sharp) + 1 : 1;
                for (size_t i = 0; i < flat.size(); ++i)
                    ASSERT_LE(std::abs((int)dst[i] - (int)flat[i]), slack)
                        << (int)kind << " " << b.name << " " << sharp << " " << i;
            }
}

TEST_F(MorphDenoise, PsnrOnNoisyPictures)
{
    const int w = 48, h = 36;
    const Image clean = dntest::cleanPicture(w, h);
    const Image noisy = dntest::noisy(clean, 1200.0f, 13);
    // Doppler pulls a pixel toward what differs from it: it denoises flat
    // ground (with a gentle slope) rather than edges.
    Image ground((size_t)w * h * 3);
    // The slope adds 30 codes per column, 1410 across the picture, around channel levels of 24000,
    // 28000 and 32000, far enough from both ends for the noise.
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            ground[i * 3 + c] = (uint16_t)(24000 + 4000 * c + 30 * (i % w));
    const Image noisyGround = dntest::noisy(ground, 1200.0f, 14);
    struct P {
        Kind kind;
        const Image* picture;
        const Image* truth;
        float a, b, c;
    };
    const P cases[] = {{Kind::Gapfill, &noisy, &clean, 0.25f, 0.3f, 0.5f},
                       {Kind::Doppler, &noisyGround, &ground, 0.223f, 1.0f, 0},
                       {Kind::Erode, &noisy, &clean, 0.0f, 0.75f, 0},
                       {Kind::Dilate, &noisy, &clean, 0.0f, 0.75f, 0}};
    for (const P& c : cases) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = c.a;
        p.p[1][0] = c.b;
        const bool gap = c.kind == Kind::Gapfill;
        if (gap)
            p.p[2][0] = c.c;
        const int spline = gap ? 3 : 2;
        // Erosion and dilation denoise as a pair at half strength each.
        dntest::setFlatCurve(p, spline, gap || c.kind == Kind::Doppler ? 1.0f : 0.5f);
        p.p[spline + 1][1] = 100.0f;
        Image in = *c.picture, dst(in.size());
        ASSERT_EQ(driverOf(c.kind)(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        Image out = dst;
        // The second filter must read the first one's result, so dst is copied to in and out takes
        // the final picture. From here on in no longer holds the noisy input, which is why the
        // PSNR before filtering is taken from c.picture.
        if (c.kind == Kind::Erode) {  // opening-like pair: erode, then dilate
            in = dst;
            ASSERT_EQ(MP_calcPixelDilate(w, h, in.data(), out.data(), 6, 6, &p), 0);
        } else if (c.kind == Kind::Dilate) {
            in = dst;
            ASSERT_EQ(MP_calcPixelErode(w, h, in.data(), out.data(), 6, 6, &p), 0);
        }
        const double before = dntest::psnr(*c.picture, *c.truth), after = dntest::psnr(out, *c.truth);
        std::printf("[ PSNR     ] kind %d %.2f -> %.2f dB\n", (int)c.kind, before, after);
        EXPECT_GT(after, before);
    }
}

TEST_F(MorphDenoise, AllocationFailureAndCancelKeepTheDestination)
{
    const int w = 40, h = 30;
    for (Kind kind : {Kind::Gapfill, Kind::Doppler, Kind::Erode, Kind::Dilate}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.3f;
        p.p[1][0] = 0.5f;
        // One setup serves all four filters: the gap fill has its curve in row 3 and opacity in
        // row 4, the others in 2 and 3. The opacities are written last because row 3 is a curve
        // for one filter and a blend row for the rest.
        dntest::setFlatCurve(p, 2, 1.0f);
        dntest::setFlatCurve(p, 3, 1.0f);
        p.p[3][1] = p.p[4][1] = 100.0f;
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        // Buffers kept from an earlier run could satisfy the driver without a new allocation, so
        // they are dropped before the limit is lowered. The 77s in dst reveal any write.
        MP_ClearBuffer();
        MP_SetAllocationLimit(1000);
        EXPECT_EQ(driverOf(kind)(w, h, src.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_TRUE(dst == Image(src.size(), 77));
        // The limit is raised again first, so that the second run is stopped by the cancel
        // request. A cancel returns 0, unlike the -1 of a failed allocation, and callers cannot
        // tell it from success by the result.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_EQ(driverOf(kind)(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        // The request is a global flag; left set, it would also stop the next filter in the loop.
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_TRUE(dst == Image(src.size(), 77));
    }
}

TEST_F(MorphDenoise, ResultDoesNotDependOnWhatRanBefore)
{
    const int w = 26, h = 18;
    const Image src = dntest::noisy(dntest::cleanPicture(w, h), 2000.0f, 21);
    for (Kind kind : {Kind::Gapfill, Kind::Doppler, Kind::Erode, Kind::Dilate}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.3f;
        p.p[1][0] = 0.5f;
        dntest::setRisingCurve(p, 2);
        dntest::setRisingCurve(p, 3);
        p.p[3][1] = p.p[4][1] = 100.0f;
        const fxtest::RunResult fresh = fxtest::run(driverOf(kind), w, h, src, p, false, 2);
        // The shared table and the working buffer are filled with values no run would leave, so a
        // driver that reads either before writing it gives a different picture.
        for (int i = 0; i < MP_TABLE_ROOM; ++i)
            MP_temp2_table[i] = 7.0f;
        // Both calls ask for the same size, and the fill relies on their returning the same block:
        // 26 * 18 * 6 = 2808 bytes, or 1404 codes.
        std::fill((uint16_t*)MP_UpdateBuffer((size_t)w * h * 6), (uint16_t*)MP_UpdateBuffer((size_t)w * h * 6) + w * h * 3,
                  12345);
        const fxtest::RunResult again = fxtest::run(driverOf(kind), w, h, src, p, false, 8);
        EXPECT_TRUE(again.image == fresh.image);
    }
}

}  // namespace
