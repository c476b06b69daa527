// The non-local-means denoisers against a plain reference of the diamond
// patch and search window: every blend setting, quality and strength at both
// ends, previews, 1/2/8 bands, apart and in place; the quality and class
// rules, one-colour pictures, PSNR, allocation failure and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DenoiseFixture.h"
#include "EffectFixture.h"
#include "core/MP_calccl.h"
#include "core/MP_kernelinfo.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/denoise/MP_denoise.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "core/MP_widerows.h"

namespace {

using dntest::Image;
// Distances are taken on codes scaled by k, so a squared difference is at most 1 and a weighted
// patch mean times 65535 fits a 16-bit table index.
constexpr float k = fxtest::kUnit;

class NlmDenoise : public DenoiseTest {};

// The limits are tested before the cast, because converting a float beyond the range of int is
// undefined. Inside the range the fraction is dropped.
int level(float v) { return v <= 0.0f ? 0 : (v >= 65535.0f ? 65535 : (int)v); }
// Patch weight by squared distance: 1 at the centre, about 0.368 beside it, 0.135 on the diagonal
// and 0.018 two steps away.
float G(int dx, int dy) { return std::exp(-(float)(dx * dx + dy * dy)); }

// K is the radius of the diamond patch (1 gives 5 pixels, 2 gives 13) and L the radius of the
// diamond of candidates. With lum set, each pixel has a fourth float for luminance and one weight
// serves all three channels; otherwise each channel has its own. h sets how fast a weight falls
// with distance and must not be 0.
struct NlmSetup {
    int K, L, geometryRow, blendRow, splineRow;
    float h;
    bool lum, classified;
};

// Index of candidate (cx, cy) for pixel (x, y) on channel values f (stride st).
int distanceIndex(const std::vector<float>& f, int st, int ch, int w, int h, int K, int L, int x, int y, int cx,
                  int cy)
{
    // Interior means that the patch fits inside the picture at every candidate. For K = 2 and L =
    // 3 that takes 5 pixels on each side, which leaves 19 x 13 interior pixels in a 29 x 23
    // picture.
    const bool interior = x - L - K >= 0 && x + L + K < w && y - L - K >= 0 && y + L + K < h;
    // Near a border the patch is cut to what lies inside around (x, y), and the same cut shape is
    // laid on the candidate. The caller must therefore only pass candidates where that shape fits,
    // as no bounds are checked below.
    const int ky0 = std::max(0, y - K) - y, ky1 = std::min(h - 1, y + K) - y;
    const int kx0 = std::max(-K, -x), kx1 = std::min(K, w - 1 - x);
    float full = 0.0f;
    // The weight sum of a whole patch, about 2.47 for radius 1 and 3.09 for radius 2.
    if (K == 1)
        full = G(0, 0) + 4.0f * G(1, 0);
    else
        full = G(0, 0) + 4.0f * G(1, 0) + 4.0f * G(1, 1) + 4.0f * G(2, 0);
    float A = 0.0f, S = 0.0f;
    for (int dy = ky0; dy <= ky1; ++dy) {
        // The row's half width shrinks with its distance from the centre, which makes the patch a
        // diamond: for K = 2 the rows hold 1, 3, 5, 3 and 1 pixels.
        const int r = K - std::abs(dy);
        for (int dx = std::max(kx0, -r); dx <= std::min(kx1, r); ++dx) {
            const float d = f[((size_t)(cy + dy) * w + cx + dx) * st + ch] - f[((size_t)(y + dy) * w + x + dx) * st + ch];
            // Interior weights carry the scale to 65535 from the start, while cut patches are
            // divided by their actual weight sum at the end. The two agree in exact arithmetic but
            // round differently, and a rounding step can move the table index.
            const float g = interior ? G(dx, dy) * (65535.0f / full) : G(dx, dy);
            A += g * (d * d);
            S += G(dx, dy);
        }
    }
    return level(interior ? A : A * (65535.0f / S));
}

Image nlmRef(const Image& src, int w, int h, const MP_Params& p, const NlmSetup& s)
{
    const std::vector<float> M = dntest::maskTable(p, s.splineRow);
    // The stride: red, green and blue, plus luminance when one weight is shared.
    const int st = s.lum ? 4 : 3;
    std::vector<float> f((size_t)w * h * st);
    for (int i = 0; i < w * h; ++i) {
        const float r = src[i * 3] * k, g = src[i * 3 + 1] * k, b = src[i * 3 + 2] * k;
        f[i * st] = r;
        f[i * st + 1] = g;
        f[i * st + 2] = b;
        if (s.lum)
            f[i * st + 3] = (r * p.lumr + g * p.lumg) + b * p.lumb;
    }
    // Turns an index back into a weight. A patch that differs by 0.1 throughout has index 655;
    // with h = 0.0081 its weight is about exp(-1.52) = 0.22. Index 0 always gives 1.
    auto T = [&](int i) { return std::exp(-(((float)i * ((float)i * k)) * k) * (1.0f / (s.h * s.h))); };
    // Class map.
    std::vector<int> range(w * h), mean(w * h);
    // For each pixel, the spread and the mean of luminance over the 13-pixel diamond around it.
    // Border pixels are repeated, so the divisor 13 holds everywhere. Without classification both
    // maps stay zero and are not read.
    if (s.classified)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int mx = 0, mn = 65535, sum = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2 + std::abs(dy); dx <= 2 - std::abs(dy); ++dx) {
                        const int xx = std::clamp(x + dx, 0, w - 1), yy = std::clamp(y + dy, 0, h - 1);
                        const int u = level(f[((size_t)yy * w + xx) * 4 + 3] * 65535.0f);
                        mx = std::max(mx, u);
                        mn = std::min(mn, u);
                        sum += u;
                    }
                range[y * w + x] = mx - mn;
                mean[y * w + x] = sum / 13;
            }
    // The class threshold is in codes and grows with h: from 1310 at strength 0 to 7208 at h =
    // 0.09. It is never 0, so a pixel always passes the test against itself.
    const int Tc = (int)((s.h + 0.02f) * 65535.0f);
    auto filtered = [&](size_t i, float out[3]) {
        const int x = (int)(i % w), y = (int)(i / w), K = s.K, L = s.L;
        const bool interior = x - L - K >= 0 && x + L + K < w && y - L - K >= 0 && y + L + K < h;
        const int ky0 = std::max(0, y - K) - y, ky1 = std::min(h - 1, y + K) - y;
        const int kx0 = std::max(-K, -x), kx1 = std::min(K, w - 1 - x);
        float W[3] = {0, 0, 0}, N[3] = {0, 0, 0};
        // The candidate range is cut so that the already cut patch stays inside the picture at
        // each position. For y = 1 and K = 2 the patch reaches one row up, so candidates start at
        // row 1, not 0. Away from the border this is just y - L to y + L.
        for (int cy = std::max(0, y + ky0 - L) - ky0; cy <= std::min(h - 1, y + ky1 + L) - ky1; ++cy) {
            // Candidates form a diamond too: at L rows away only the column of the pixel itself is
            // left.
            const int V = L - std::abs(cy - y);
            for (int cx = std::max(0, x + kx0 - V) - kx0; cx <= std::min(w - 1, x + kx1 + V) - kx1; ++cx) {
                const size_t q = (size_t)cy * w + cx;
                // Pixels near a border skip the class test and use every candidate. Inside, a
                // candidate counts only if both its spread and its mean are closer than Tc.
                if (s.classified && interior &&
                    (std::abs(range[i] - range[q]) >= Tc || std::abs(mean[i] - mean[q]) >= Tc))
                    continue;
                if (s.lum) {
                    // One weight from the luminance patches goes to all three channels, so W[1]
                    // and W[2] stay unused in this mode.
                    const float om = T(distanceIndex(f, 4, 3, w, h, K, L, x, y, cx, cy));
                    W[0] += om;
                    for (int c = 0; c < 3; ++c)
                        N[c] += om * f[q * 4 + c];
                } else {
                    // Here each channel compares its own patches, so the three weights of one
                    // candidate can differ.
                    for (int c = 0; c < 3; ++c) {
                        const float wc = T(distanceIndex(f, 3, c, w, h, K, L, x, y, cx, cy));
                        N[c] += wc * f[q * 3 + c];
                        W[c] += wc;
                    }
                }
            }
        }
        // The pixel is always among its own candidates with weight 1, so the weight sums are at
        // least 1 and the divisions below need no check.
        const float* o = &f[i * st];
        if (s.lum) {
            const float m = M[level(o[3] * 65535.0f)];
            for (int c = 0; c < 3; ++c)
                out[c] = o[c] * (1.0f - m) + N[c] * (m / W[0]);
        } else {
            // Luminance was not stored in this mode and is computed here. The divisions are
            // grouped differently in the two branches, m / W[0] first above and N / W first here,
            // and the grouping counts in an exact comparison.
            const float m = M[level(65535.0f * (p.lumr * o[0] + p.lumg * o[1] + p.lumb * o[2]))];
            for (int c = 0; c < 3; ++c)
                out[c] = (N[c] / W[c]) * m + o[c] * (1.0f - m);
        }
    };
    // Both callbacks filter the pixel from f, which is never written after it is filled, so the
    // order of pixels does not matter. The second one limits to 0..1 before the cast to 16 bits.
    return fxtest::reference(
        src, w, h, p, s.blendRow, s.geometryRow,
        [&](MP_float3, size_t i) {
            float o[3];
            filtered(i, o);
            return MP_float3{o[0], o[1], o[2]};
        },
        [&](const uint16_t*, uint16_t* out, size_t i) {
            float o[3];
            filtered(i, o);
            for (int c = 0; c < 3; ++c)
                out[c] = o[c] > 1.0f ? 65535 : (o[c] < 0.0f ? 0 : (uint16_t)(int)(65535.0f * o[c]));
        });
}

struct NlmCase {
    const char* name;
    MP_NlmVariant variant;
    float strength, quality, psf;
};
// Both ends of strength and quality, a quality far above 1 as a damaged preset might hold, and
// preview factors below 1. With strength 0 only candidates at distance index 0 still have any
// weight.
const NlmCase kNlm[] = {
    {"hd_default", MP_NlmVariant::LumHD, 0.3f, 0.223f, 1.0f},
    {"hd_q0", MP_NlmVariant::LumHD, 1.0f, 0.0f, 1.0f},
    {"hd_q9_preview", MP_NlmVariant::LumHD, 0.8f, 1.0f, 0.5f},
    {"hd_strength0", MP_NlmVariant::LumHD, 0.0f, 0.445f, 1.0f},
    {"hd_quality_beyond", MP_NlmVariant::LumHD, 0.5f, 3.0f, 1.0f},
    {"uhd_default", MP_NlmVariant::LumUHD, 0.3f, 0.0f, 1.0f},
    {"iter_default", MP_NlmVariant::LumIterHD, 0.6f, 0.223f, 1.0f},
    {"class_q2", MP_NlmVariant::LumClassHD, 1.0f, 0.223f, 1.0f},
    {"class_q0", MP_NlmVariant::LumClassHD, 0.5f, 0.0f, 1.0f},
    {"chroma_default", MP_NlmVariant::ChromaHD, 0.3f, 0.223f, 1.0f},
    {"chroma_q0", MP_NlmVariant::ChromaHD, 1.0f, 0.0f, 1.0f},
    {"chroma_q9", MP_NlmVariant::ChromaHD, 0.7f, 1.0f, 0.8f},
};

// The default stands for ChromaHD, the one variant without a case of its own.
MP_KernelDriver driverOf(MP_NlmVariant v)
{
    switch (v) {
    case MP_NlmVariant::LumHD: return MP_calcPixelDeNoiseLumHD;
    case MP_NlmVariant::LumUHD: return MP_calcPixelDeNoiseLumUHD;
    case MP_NlmVariant::LumIterHD: return MP_calcPixelDeNoiseLumIterHD;
    case MP_NlmVariant::LumClassHD: return MP_calcPixelDeNoiseLumClassHD;
    default: return MP_calcPixelDeNoiseHD;
    }
}

class NlmDenoiseTable : public NlmDenoise,
                        public ::testing::WithParamInterface<std::tuple<NlmCase, fxtest::BlendCase>> {};

TEST_P(NlmDenoiseTable, MatchesThePlainReference)
{
    const NlmCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const bool uhd = c.variant == MP_NlmVariant::LumUHD;
    // At the top quality LumHD searches 10 pixels out, so 23 rows leave one interior row with
    // patch radius 1 and none with 2; that case tests border handling almost alone.
    const int w = uhd ? 52 : 29, h = uhd ? 48 : 23;
    const bool iter = c.variant == MP_NlmVariant::LumIterHD;
    MP_Params p = fixtures::neutralParams(w, h);
    p.previewscalingfactor = c.psf;
    p.p[0][0] = c.strength;
    p.p[1][0] = c.quality;
    NlmSetup s{};
    // The iterating variant has its curve, blend and shape rows one further down than the others.
    s.splineRow = iter ? 3 : 2;
    s.blendRow = iter ? 4 : 3;
    s.geometryRow = iter ? 5 : 4;
    s.lum = c.variant != MP_NlmVariant::ChromaHD;
    // The class test belongs to the reduced pass of the 13-pixel patch only.
    s.classified = c.variant == MP_NlmVariant::LumClassHD && MP_DenoisePatchRadius(c.variant, std::clamp((int)(c.quality * 9.0f + 0.1f), 0, 9)) == 2 &&
                   (int)b.mode <= 0 && b.opacity >= 100.0f && !b.geometry;
    // 0.223 gives 2.107, so index 2. The clamp comes after the cast and brings a quality of 3.0,
    // which gives 27, down to 9.
    const int q = std::clamp((int)(c.quality * 9.0f + 0.1f), 0, 9);
    s.K = MP_DenoisePatchRadius(c.variant, q);
    s.L = MP_DenoiseSearchRadius(c.variant, q);
    const float f = c.psf;
    // A preview smooths less than the full picture: factor 1 leaves the strength term whole, while
    // 0.5 multiplies it by 0.293 and 0.5, so strength 0.8 gives about 0.0084 instead of 0.0576.
    // The small constant keeps h above 0 at strength 0, where the weight formula would otherwise
    // divide by zero.
    s.h = (1.0f - std::pow(1.0f - f, 0.5f)) * (c.strength * c.strength * f * (s.lum ? 0.09f : 0.27f)) + 0.000001f;
    dntest::setRisingCurve(p, s.splineRow);
    p.p[s.blendRow][0] = b.mode;
    p.p[s.blendRow][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, s.geometryRow);
    const Image src = dntest::noisy(dntest::cleanPicture(w, h), 2500.0f, 9);
    const fxtest::RunResult r = fxtest::runEverywhere(driverOf(c.variant), w, h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == nlmRef(src, w, h, p, s));
}

INSTANTIATE_TEST_SUITE_P(Denoise, NlmDenoiseTable,
                         ::testing::Combine(::testing::ValuesIn(kNlm), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// Blocks of interior pixels filtered side by side: rows wider and pictures
// taller than one block, with remainders, at both patch sizes, in the plain
// and the AVX2 form: the same reference.
TEST_F(NlmDenoise, WideRowsMatchThePlainReference)
{
    const int w = 601, h = 45;
    for (const NlmCase& c : kNlm) {
        if (c.variant != MP_NlmVariant::LumHD && c.variant != MP_NlmVariant::ChromaHD)
            continue;
        // What remains is full size with quality index 0, 2 or 4, five cases in all. The reference
        // visits each candidate patch for each of 27045 pixels, so its cost climbs quickly with
        // the search radius.
        if (c.psf != 1.0f || c.quality > 0.5f)
            continue;
        SCOPED_TRACE(c.name);
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = c.strength;
        p.p[1][0] = c.quality;
        NlmSetup s{};
        s.splineRow = 2;
        s.blendRow = 3;
        s.geometryRow = 4;
        s.lum = c.variant != MP_NlmVariant::ChromaHD;
        const int q = std::clamp((int)(c.quality * 9.0f + 0.1f), 0, 9);
        s.K = MP_DenoisePatchRadius(c.variant, q);
        s.L = MP_DenoiseSearchRadius(c.variant, q);
        // At preview factor 1 the square root term is 0, so the formula of the table test shrinks
        // to this.
        s.h = (c.strength * c.strength * (s.lum ? 0.09f : 0.27f)) + 0.000001f;
        dntest::setRisingCurve(p, s.splineRow);
        p.p[s.blendRow][1] = 100.0f;
        const Image src = dntest::noisy(dntest::cleanPicture(w, h), 2500.0f, 5);
        // Computed once and shared by both forms, which are thereby also held equal to each other.
        const Image want = nlmRef(src, w, h, p, s);
        for (const bool wideRows : {false, true}) {
            // The switch outlives the test, so the former setting is put back right after the run,
            // before the result is judged.
            const bool saved = MP_AllowWideRows(wideRows);
            const fxtest::RunResult r = fxtest::runEverywhere(driverOf(c.variant), w, h, src, p);
            MP_AllowWideRows(saved);
            EXPECT_EQ(r.result, 0);
            EXPECT_TRUE(r.image == want) << (wideRows ? "AVX2" : "plain");
        }
    }
}

TEST_F(NlmDenoise, QualityStrengthAndClassRules)
{
    // Qualities in presets are fractions, and 9 * 0.223 + 0.1 = 2.107 lands on index 2. The 0.1
    // keeps a value stored slightly below a ninth from falling to the index beneath.
    EXPECT_EQ(MP_DenoiseQualityIndex(0.223f), 2);
    EXPECT_EQ(MP_DenoisePatchRadius(MP_NlmVariant::LumHD, 2), 2);
    EXPECT_EQ(MP_DenoiseSearchRadius(MP_NlmVariant::LumHD, 2), 3);
    EXPECT_EQ(MP_DenoiseQualityIndex(1.0f), 9);
    EXPECT_EQ(MP_DenoiseSearchRadius(MP_NlmVariant::LumHD, 9), 10);
    EXPECT_EQ(MP_DenoiseQualityIndex(0.0f), 0);
    EXPECT_EQ(MP_DenoisePatchRadius(MP_NlmVariant::ChromaHD, 0), 1);
    EXPECT_EQ(MP_DenoiseQualityIndex(0.5f), 4);
    EXPECT_EQ(MP_DenoiseSearchRadius(MP_NlmVariant::LumUHD, 4), 15);
    EXPECT_EQ(MP_DenoisePatchRadius(MP_NlmVariant::LumIterHD, 9), 1);
    // Values from damaged presets stay on the tables.
    EXPECT_EQ(MP_DenoiseQualityIndex(7.5f), 9);
    EXPECT_EQ(MP_DenoiseQualityIndex(-2.0f), 0);
    // NaN passes no ordered comparison and has no defined conversion to int, so it needs a rule of
    // its own to end at index 0.
    EXPECT_EQ(MP_DenoiseQualityIndex(NAN), 0);
    // (0.000001 + 0.02) * 65535 = 1310.8 is truncated to 1310; at full strength 0.110001 * 65535
    // gives 7208.
    EXPECT_EQ(MP_DenoiseClassThreshold(MP_DenoiseLumSmoothing(0.0f, 1.0f)), 1310);
    EXPECT_EQ(MP_DenoiseClassThreshold(MP_DenoiseLumSmoothing(1.0f, 1.0f)), 7208);
    EXPECT_LT(MP_DenoiseLumSmoothing(0.5f, 0.25f), MP_DenoiseLumSmoothing(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(MP_DenoiseChromaSmoothing(1.0f, 1.0f), 0.27f + 0.000001f);
    EXPECT_EQ(MP_DenoiseColumnBlocks(MP_NlmVariant::LumHD, 100, 8), 1);
    EXPECT_EQ(MP_DenoiseColumnBlocks(MP_NlmVariant::LumHD, 6000, 8), 11);
    EXPECT_EQ(MP_DenoiseColumnBlocks(MP_NlmVariant::LumUHD, 6000, 8), 55);
}

TEST_F(NlmDenoise, OneColourPsnrAndProgressPerBlock)
{
    const int w = 64, h = 40;
    // In one colour every patch distance is 0 and every weight 1, so the mean is the colour
    // itself; one code is allowed for the conversions.
    const Image flat = fixtures::uniformRGB(w, h, 257, 30001, 65535);
    const Image clean = dntest::cleanPicture(w, h);
    for (MP_NlmVariant v : {MP_NlmVariant::LumHD, MP_NlmVariant::LumUHD, MP_NlmVariant::LumIterHD,
                            MP_NlmVariant::LumClassHD, MP_NlmVariant::ChromaHD}) {
        const bool iter = v == MP_NlmVariant::LumIterHD;
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.5f;
        p.p[1][0] = 0.223f;
        dntest::setFlatCurve(p, iter ? 3 : 2, 1.0f);
        p.p[iter ? 4 : 3][1] = 100.0f;
        Image in = flat, dst(flat.size());
        ASSERT_EQ(driverOf(v)(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        for (size_t i = 0; i < flat.size(); ++i)
            ASSERT_LE(std::abs((int)dst[i] - (int)flat[i]), 1) << i;
        // The luminance variants weigh by luminance alone, so they get noise made by the luminance
        // helper; the chroma variant gets the general one.
        const Image src = v == MP_NlmVariant::ChromaHD ? dntest::noisy(clean, 1500.0f)
                                                       : dntest::noisyLuminance(clean, 1500.0f);
        in = src;
        // Recording starts after the one-colour run, so only the messages of this second run are
        // counted: one for each column block.
        dntest::MessageScope rec;
        ASSERT_EQ(driverOf(v)(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        if (v != MP_NlmVariant::ChromaHD) {
            // The expected count uses the same variant, width and thread count as the run, so it
            // holds on machines with any number of cores.
            const int B = MP_DenoiseColumnBlocks(v, w, MP_UI_GetIdealThreadCount());
            EXPECT_EQ(rec.messages().size(), (size_t)B);
        }
        const double before = dntest::psnr(src, clean), after = dntest::psnr(dst, clean);
        std::printf("[ PSNR     ] variant %d %.2f -> %.2f dB\n", (int)v, before, after);
        EXPECT_GT(after, before);
    }
}

TEST_F(NlmDenoise, AllocationFailureAndCancelKeepTheDestination)
{
    const int w = 40, h = 30;
    for (MP_NlmVariant v : {MP_NlmVariant::LumHD, MP_NlmVariant::LumClassHD, MP_NlmVariant::ChromaHD}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.5f;
        dntest::setFlatCurve(p, 2, 1.0f);
        p.p[3][1] = 100.0f;
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        // The buffers go first, so that the driver has to ask for memory while the limit is too
        // low; a block still held might be enough for it.
        MP_ClearBuffer();
        MP_SetAllocationLimit(1000);
        EXPECT_EQ(driverOf(v)(w, h, src.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_TRUE(dst == Image(src.size(), 77));
        // With memory available again, the untouched 77s after the next run are due to the cancel
        // request, which is reported as 0 and not as an error.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_EQ(driverOf(v)(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_TRUE(dst == Image(src.size(), 77));
    }
}

// The classifying variant has no catalogue entry of its own: its record hands
// the launcher the geometry and curve rows of the plain variant, whose names
// the shared driver reads.
TEST(NlmDenoiseRecord, ClassVariantKeepsThePlainVariantsRows)
{
    // Records are found by the driver's name as a string, so renaming a driver without its record
    // makes this lookup fail. No picture is processed, hence no fixture.
    const MP_KernelInfo* cls = MP_FindKernelInfo("MP_calcPixelDeNoiseLumClassHD");
    const MP_KernelInfo* plain = MP_FindKernelInfo("MP_calcPixelDeNoiseLumHD");
    // These stop the test at once, because the pointers are followed below.
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(plain, nullptr);
    // The rows are checked against the named constants and against the plain record, so moving the
    // rows of just one of the two variants is noticed.
    EXPECT_EQ(cls->geometryRow, DeNoiseLumHDRows::Shapes);
    EXPECT_EQ(cls->splineRow, DeNoiseLumHDRows::Mask);
    EXPECT_EQ(cls->geometryRow, plain->geometryRow);
    EXPECT_EQ(cls->splineRow, plain->splineRow);
}

}  // namespace
