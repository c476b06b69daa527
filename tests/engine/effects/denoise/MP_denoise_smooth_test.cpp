// Edge-preserving smoothing, variance and iterative denoise against plain
// references built on the brute-force neighbourhood statement: every blend
// setting, panorama on and off, radius at both ends, a loop step that leaves
// the top row without grid rows, 1/2/8 bands, apart and in place; the
// iteration plan, one-colour pictures, PSNR, allocation failure and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DenoiseFixture.h"
#include "EffectFixture.h"
#include "NeighbourReference.h"
#include "core/MP_calccl.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_math.h"
#include "effects/denoise/MP_denoise.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using dntest::Image;
constexpr float k = fxtest::kUnit;

class SmoothDenoise : public DenoiseTest {};

int level(float v) { return v <= 0.0f ? 0 : (v >= 65535.0f ? 65535 : (int)v); }

struct SmoothRef {
    int R, ls;
    float scale, e;
    bool variance;
};

SmoothRef smoothSetup(const MP_Params& p, bool variance)
{
    SmoothRef s{};
    s.variance = variance;
    const float rf = (variance ? 50.0f : 500.0f) * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier;
    const int r = rf > 0 ? std::min(500, (int)rf) : 0;
    if (variance) {
        s.ls = 1;
        s.R = std::max(1, r);
        s.scale = r < 1 ? 32767.5f : 65535.0f / ((float)r * ((float)r + (float)r));
        s.e = std::clamp(p.p[1][0], 0.0f, 1.0f) * 0.999f + 0.001f;
    } else {
        MP_Params q = p;
        s.ls = std::max(1, MP_calcLoopstep(p.loopstep, r, &q));
        const int R = r - r % s.ls;
        s.R = R <= 0 ? 1 : R;
        s.scale = R <= 0 ? 32767.5f : 65535.0f / ((float)R * ((float)R + (float)R));
        s.e = (std::clamp(p.p[1][0], 0.0f, 1.0f) * 0.999f + 0.001f) * 2.0f;
    }
    return s;
}

Image smoothRef(const Image& src, int w, int h, const MP_Params& p, bool pano, bool variance)
{
    const SmoothRef s = smoothSetup(p, variance);
    const std::vector<float> M = dntest::maskTable(p, 2);
    const int32_t lr = (int32_t)(p.lumr * 16384.0f), lg = (int32_t)(p.lumg * 16384.0f),
                  lb = (int32_t)(p.lumb * 16384.0f);
    std::vector<int> L(w * h);
    for (int i = 0; i < w * h; ++i)
        L[i] = (src[i * 3] * lr + src[i * 3 + 1] * lg + src[i * 3 + 2] * lb) >> 14;
    auto mirror = [](int d) { return d >= 0 ? d : -d - 1; };
    struct Sums {
        float sw = 0, sp = 0, S[3] = {0, 0, 0};
    };
    auto sums = [&](size_t i) {
        Sums a;
        for (const auto& n : nbtest::neighbours(p, w, h, s.R, s.ls, pano, (int)(i % w), (int)(i / w))) {
            const int d = L[n.index] - L[i];
            const int m = mirror(d);
            const float sw = MP_exp_table[std::min(65535, (int)((float)(n.kx * n.kx + n.ky * n.ky) * s.scale))];
            const float wt = sw * (1.0f / ((float)m * k + 0.05f));
            a.sw += wt;
            a.sp += wt * std::pow((float)m * k, s.e);
            for (int c = 0; c < 3; ++c)
                a.S[c] += (float)src[n.index * 3 + c] * wt;
        }
        return a;
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c0, size_t i) {
            const Sums a = sums(i);
            if (!(a.sw > 0))
                return c0;
            const float inv = 1.0f / a.sw, G = inv * a.sp, K = M[L[i]];
            const float c[3] = {c0.x, c0.y, c0.z};
            float o[3];
            for (int q = 0; q < 3; ++q) {
                if (variance) {
                    const float ac = a.S[q] * ((1.0f - G) * k * inv);
                    o[q] = c[q] * (1.0f - K) + (c[q] * G + ac) * K;
                } else {
                    const float ac = a.S[q] * (inv * k) * (1.0f - G);
                    o[q] = c[q] * (1.0f - K) + (ac + c[q] * G) * K;
                }
            }
            return MP_float3{o[0], o[1], o[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const Sums a = sums(i);
            if (!(a.sw > 0)) {
                std::copy(in, in + 3, out);
                return;
            }
            const float inv = 1.0f / a.sw, G = inv * a.sp, K = M[L[i]];
            for (int q = 0; q < 3; ++q) {
                const float sv = (float)in[q];
                const float o = variance ? sv * (1.0f - K) + (a.S[q] * (inv * (1.0f - G)) + sv * G) * K
                                         : sv * (1.0f - K + G * K) + a.S[q] * (inv * (1.0f - G)) * K;
                out[q] = (uint16_t)level(o);
            }
        });
}

// The iterative denoise by its steps.
Image iterativeRef(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    MP_Params vp = p;
    vp.p[1][0] = p.p[2][0];
    std::copy(p.p[3], p.p[3] + MP_MAX_PARAMETERSETS, vp.p[2]);
    vp.p[3][0] = 0.0f;
    vp.p[3][1] = 100.0f;
    std::fill(vp.p[4], vp.p[4] + MP_MAX_PARAMETERSETS, 0.0f);
    Image A = smoothRef(src, w, h, vp, pano, true);
    const std::vector<float> M = dntest::maskTable(p, 3);
    const int N = std::clamp((int)(9.0f * p.p[1][0] + 1.0f), 1, 10);
    const float k0 = 0.99f * std::clamp(p.p[2][0], 0.0f, 1.0f);
    const int32_t lr = (int32_t)(p.lumr * 16384.0f), lg = (int32_t)(p.lumg * 16384.0f),
                  lb = (int32_t)(p.lumb * 16384.0f);
    for (int it = 0; it < N; ++it) {
        const float B = k0 - ((float)it * k0) / (float)N;
        const float g = 1.0f + 10.0f * (1.0f - std::pow(B, 4.0f)), s = std::pow(B, 0.25f);
        std::vector<int> L(w * h);
        for (int i = 0; i < w * h; ++i)
            L[i] = (A[i * 3] * lr + A[i * 3 + 1] * lg + A[i * 3 + 2] * lb) >> 14;
        Image Bp(A.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int i = y * w + x;
                int mx = 0, mn = 65535, s9 = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int yy = std::clamp(y + dy, 0, h - 1);
                        int xx = x + dx;
                        xx = pano ? (xx + w) % w : std::clamp(xx, 0, w - 1);
                        const int l = L[yy * w + xx];
                        mx = std::max(mx, l);
                        mn = std::min(mn, l);
                        s9 += l;
                    }
                const int c = L[i];
                float m = 1.0f;
                if (c != 0 && mx - mn > 0) {
                    const float H = std::min(1.0f, (float)(mx - mn) * k * g);
                    m = (1.0f - s) + s * ((((float)s9 * 0.111111f) / ((float)c + 0.001f)) * (1.0f - H) + H);
                }
                const float o = (1.0f - M[c]) + M[c] * m;
                for (int q = 0; q < 3; ++q)
                    Bp[i * 3 + q] = (uint16_t)level((float)A[i * 3 + q] * o);
            }
        A = Bp;
    }
    MP_Params gp = p;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 5, &gp), 0);
    const int mode = (int)p.p[4][0];
    const float opacity = p.p[4][1] * 0.01f;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const MP_float3 s0 = fxtest::load(&src[i * 3]), d = fxtest::load(&A[i * 3]);
            float E = 1.0f;
            if (gp.geometry_needed)
                E = MP_calcGeometryMethodOpacity(x, y, w, h, 5, &gp);
            if (!(E > 0.0f)) {
                fxtest::store3(&out[i * 3], s0);
                continue;
            }
            fxtest::store3(&out[i * 3],
                           MP_calcGeometryMethodBlend(s0, MP_calcLayerMethodOpacity(mode, s0, d, opacity), E));
        }
    return out;
}

enum class Kind { Smooth, Variance, Iterative };
struct SmoothCase {
    const char* name;
    Kind kind;
    float radius;
    float sharp;
    int loopstep;
    bool pano;
    float iterations;
};
const SmoothCase kSmooth[] = {
    {"smooth_r1", Kind::Smooth, 0.0f, 0.25f, 1, false, 0},
    {"smooth_r7_pano", Kind::Smooth, 0.015f, 0.6f, 1, true, 0},
    {"smooth_step3_empty_top", Kind::Smooth, 0.0041f, 1.0f, 3, false, 0},
    {"smooth_r30_step", Kind::Smooth, 0.06f, 0.0f, 2, false, 0},
    {"variance_r1", Kind::Variance, 0.0f, 0.25f, 1, false, 0},
    {"variance_r10_pano", Kind::Variance, 0.2f, 1.0f, 1, true, 0},
    {"variance_r50", Kind::Variance, 1.0f, 0.0f, 1, false, 0},
    {"iterative_default", Kind::Iterative, 0.2f, 0.25f, 1, false, 0.334f},
    {"iterative_max_pano", Kind::Iterative, 0.1f, 1.0f, 1, true, 1.0f},
    {"iterative_min", Kind::Iterative, 0.0f, 0.0f, 1, false, 0.0f},
};

class SmoothDenoiseTable : public SmoothDenoise,
                           public ::testing::WithParamInterface<std::tuple<SmoothCase, fxtest::BlendCase>> {};

TEST_P(SmoothDenoiseTable, MatchesThePlainReference)
{
    const SmoothCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 21, h = 15;
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.loopstep = c.loopstep;
    p.p[0][0] = c.radius;
    const bool iter = c.kind == Kind::Iterative;
    const int sharpRow = iter ? 2 : 1, splineRow = iter ? 3 : 2, blendRow = iter ? 4 : 3;
    p.p[sharpRow][0] = c.sharp;
    if (iter)
        p.p[1][0] = c.iterations;
    dntest::setRisingCurve(p, splineRow);
    p.p[blendRow][0] = b.mode;
    p.p[blendRow][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, blendRow + 1);
    const float size = (c.kind == Kind::Smooth ? 500.0f : 50.0f) * c.radius;
    MP_setKernelSuperquadricTable(std::max(1, (int)size), &p);
    const Image src = dntest::noisy(dntest::cleanPicture(w, h), 2500.0f, 3);
    MP_KernelDriver d = c.kind == Kind::Smooth     ? MP_calcPixelImageSmooth
                        : c.kind == Kind::Variance ? MP_calcPixelDeNoiseVariance
                                                   : MP_calcPixelDeNoiseIterative;
    const fxtest::RunResult r = fxtest::runEverywhere(d, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    const Image expect = iter ? iterativeRef(src, w, h, p, c.pano)
                              : smoothRef(src, w, h, p, c.pano, c.kind == Kind::Variance);
    EXPECT_TRUE(r.image == expect);
}

INSTANTIATE_TEST_SUITE_P(Denoise, SmoothDenoiseTable,
                         ::testing::Combine(::testing::ValuesIn(kSmooth), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(SmoothDenoise, IterationPlan)
{
    EXPECT_EQ(MP_DenoiseIterationCount(0.0f), 1);
    EXPECT_EQ(MP_DenoiseIterationCount(1.0f), 10);
    EXPECT_EQ(MP_DenoiseIterationCount(0.334f), 4);
    EXPECT_EQ(MP_DenoiseIterationCount(55.0f), 10);  // out-of-range preset value
    EXPECT_EQ(MP_DenoiseIterationCount(-3.0f), 1);
    EXPECT_EQ(MP_DenoiseIterationCount(NAN), 1);
    const float k0 = 0.99f * 0.6f;
    const float expect[4] = {k0, 0.75f * k0, 0.5f * k0, 0.25f * k0};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(MP_DenoiseIterationStrength(k0, i, 4), expect[i]);
}

TEST_F(SmoothDenoise, OneColourPictureAndPsnr)
{
    const int w = 48, h = 36;
    const Image flat = fixtures::uniformRGB(w, h, 1234, 40000, 65535);
    const Image clean = dntest::cleanPicture(w, h);
    const Image noisy = dntest::noisy(clean, 1500.0f);
    for (MP_KernelDriver d : {MP_calcPixelImageSmooth, MP_calcPixelDeNoiseVariance, MP_calcPixelDeNoiseIterative}) {
        const bool iter = d == MP_calcPixelDeNoiseIterative;
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = d == MP_calcPixelImageSmooth ? 0.006f : 0.06f;
        p.p[1][0] = iter ? 0.334f : 0.25f;
        if (iter)
            p.p[2][0] = 0.25f;
        dntest::setFlatCurve(p, iter ? 3 : 2, 1.0f);
        p.p[iter ? 4 : 3][1] = 100.0f;
        MP_setKernelSuperquadricTable(3, &p);
        Image in = flat, dst(flat.size());
        ASSERT_EQ(d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        // The iterative result is truncated once per iteration (a factor a
        // hair below 1 loses a code each time: 4 iterations here) and once
        // more in the final blend's conversion.
        for (size_t i = 0; i < flat.size(); ++i)
            ASSERT_LE(std::abs((int)dst[i] - (int)flat[i]), iter ? 5 : 1) << i;
        in = noisy;
        ASSERT_EQ(d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        const double before = dntest::psnr(noisy, clean), after = dntest::psnr(dst, clean);
        std::printf("[ PSNR     ] %s %.2f -> %.2f dB\n",
                    iter ? "iterative" : (d == MP_calcPixelImageSmooth ? "smooth" : "variance"), before, after);
        EXPECT_GT(after, before);
    }
}

TEST_F(SmoothDenoise, AllocationFailureKeepsTheDestination)
{
    const int w = 40, h = 30;
    for (MP_KernelDriver d : {MP_calcPixelImageSmooth, MP_calcPixelDeNoiseVariance, MP_calcPixelDeNoiseIterative}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.1f;
        MP_setKernelSuperquadricTable(5, &p);
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        MP_ClearBuffer();
        MP_SetAllocationLimit(1000);
        EXPECT_EQ(d(w, h, src.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_TRUE(dst == Image(src.size(), 77));
        MP_SetAllocationLimit(16ull << 30);
    }
}

TEST_F(SmoothDenoise, CancelLeavesTheDestinationAlone)
{
    const int w = 30, h = 20;
    for (MP_KernelDriver d : {MP_calcPixelImageSmooth, MP_calcPixelDeNoiseVariance, MP_calcPixelDeNoiseIterative}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.1f;
        dntest::setFlatCurve(p, 2, 1.0f);
        dntest::setFlatCurve(p, 3, 1.0f);
        p.p[3][1] = p.p[4][1] = 100.0f;
        MP_setKernelSuperquadricTable(5, &p);
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_EQ(d(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_TRUE(dst == Image(src.size(), 77));
    }
}

// Every table a driver reads is written by the driver itself: poisoned
// shared tables (left by another effect) change nothing.
TEST_F(SmoothDenoise, ResultDoesNotDependOnWhatRanBefore)
{
    const int w = 26, h = 18;
    const Image src = dntest::noisy(dntest::cleanPicture(w, h), 2000.0f, 21);
    const MP_KernelDriver drivers[] = {MP_calcPixelImageSmooth,   MP_calcPixelDeNoiseVariance,
                                       MP_calcPixelDeNoiseIterative, MP_calcPixelDeNoiseMedian,
                                       MP_calcPixelDeNoiseAverage, MP_calcPixelSubDeNoiseAverage,
                                       MP_calcPixelDeNoiseMinMax,  MP_calcPixelDeNoiseLumHD,
                                       MP_calcPixelDeNoiseLumClassHD, MP_calcPixelDeNoiseHD};
    for (MP_KernelDriver d : drivers) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.3f;
        p.p[1][0] = 0.5f;
        p.p[2][0] = 0.5f;
        for (int row = 1; row <= 3; ++row)
            dntest::setRisingCurve(p, row);
        MP_setKernelSuperquadricTable(15, &p);
        p.p[0][0] = 0.3f;
        p.p[1][0] = 0.5f;
        const fxtest::RunResult fresh = fxtest::run(d, w, h, src, p, false, 2);
        for (int ky = 0; ky < 1001; ++ky)
            for (int kx = 0; kx < 1001; ++kx)
                localexp[ky][kx] = 1e30f;
        for (int i = 0; i < MP_TABLE2_ROOM; ++i)
            MP_temp_table[i] = MP_temp4_table[i] = -5.0f;
        for (int i = 0; i < MP_TABLE_ROOM; ++i)
            MP_temp2_table[i] = 7.0f;
        const fxtest::RunResult again = fxtest::run(d, w, h, src, p, false, 8);
        EXPECT_TRUE(again.image == fresh.image);
    }
}

}  // namespace
