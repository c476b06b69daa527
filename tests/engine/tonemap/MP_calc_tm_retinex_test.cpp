// Multiscale Retinex and colour constancy: the recursive filter and its
// coefficients, the scale widths, both cores against a plain reference, the
// blend pass, the timing lines, and the failure and cancel paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "blocks/MP_calc_spline.h"
#include "tonemap/MP_calc_tm.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "tonemap/MP_calc_tm_drivers.h"
#include "TonemapFixture.h"

namespace {

using Picture = std::vector<uint16_t>;

class Retinex : public EngineTest {
protected:
    // The base fixture is set up first, then the lookup tables are filled, so each test of this
    // suite and of the suites derived from it starts with both in place.
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
};

// Counts single channel values, not pixels, so a pixel that differs in all three channels adds 3.
// The loop runs over the length of a, so b must be at least as long.
size_t differingValues(const Picture& a, const Picture& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// ---- coefficients and filter ------------------------------------------------------------------------

struct CoefCase {
    // The flag states which branch the width must take. The test reads it from here and does not
    // work it out from sigma, so a moved threshold in the engine shows up as a mismatch.
    float sigma;
    bool fixedBranch;
};
void PrintTo(const CoefCase& c, std::ostream* os) { printFields(os, c.sigma, c.fixedBranch); }

class RetinexCoefficients : public Retinex, public ::testing::WithParamInterface<CoefCase> {};

TEST_P(RetinexCoefficients, FollowTheWidthBranches)
{
    const float sigma = GetParam().sigma;
    float c[5];
    MP_RX_compute_coefs3(c, sigma);
    float b0, b1, b2, b3;
    // Below a width of 0.5 the filter has constant coefficients. NaN lands here too, because every
    // >= comparison with NaN is false, and so the square root is never reached with it.
    if (GetParam().fixedBranch) {
        b0 = 1.8782136f;
        b1 = 0.3200514f;
        b2 = -0.020726161f;
        b3 = 0.0006382844f;
    } else {
        // The width maps to q by a line from 2.5 upwards and by a square root below that. A sigma
        // of 2.5 gives 0.98711 * 2.5 - 0.96330 = 1.5045, and a sigma of 0.5 gives about 0.115.
        const float q = sigma >= 2.5f ? 0.98711f * sigma - 0.96330f
                                      : 3.97156f - 4.14554f * (float)std::sqrt((double)(1.0f - 0.26891f * sigma));
        const float q2 = q * q, q3 = q2 * q;
        b0 = 1.57825f + 2.44413f * q + 1.4281f * q2 + 0.422205f * q3;
        b1 = 2.44413f * q + 2.85619f * q2 + 1.26661f * q3;
        b2 = -(1.4281f * q2 + 1.26661f * q3);
        b3 = 0.422205f * q3;
    }
    // Slot 0 holds the input gain B, slot 1 the divisor b0 and slots 2 to 4 the feedback terms.
    // The comparison is exact, so regrouping the float arithmetic on either side can break it.
    EXPECT_EQ(c[1], b0);
    EXPECT_EQ(c[2], b1);
    EXPECT_EQ(c[3], b2);
    EXPECT_EQ(c[4], b3);
    EXPECT_EQ(c[0], 1.0f - (b1 + b2 + b3) / b0);
    // A Gaussian keeps the mean: B + (b1 + b2 + b3) / b0 = 1.
    EXPECT_NEAR(c[0] + (c[2] + c[3] + c[4]) / c[1], 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Widths, RetinexCoefficients,
                         ::testing::Values(CoefCase{127.0f, false}, CoefCase{12.0f, false}, CoefCase{2.5f, false},
                                           CoefCase{2.039f, false}, CoefCase{0.5f, false}, CoefCase{0.49f, true},
                                           CoefCase{NAN, true}));

TEST_F(Retinex, LineFilterKeepsAConstantAndSmoothsAStep)
{
    const int n = 50;
    float c[5];
    MP_RX_compute_coefs3(c, 4.0f);
    // The work lines are allocated three values longer than the data. The constant input checks
    // that the gain is 1 right up to both ends, where a badly started recursion would sag.
    std::vector<float> in(n, 7.5f), out(n), w1(n + 3), w2(n + 3);
    MP_RX_gausssmooth_hor(in.data(), out.data(), w1.data(), w2.data(), n, c);
    for (float v : out)
        EXPECT_NEAR(v, 7.5f, 1e-4f);

    // Reuses the line as a step: indices 0 to 24 become 0 and 25 to 49 become 10.
    for (int i = 0; i < n; ++i)
        in[i] = i < n / 2 ? 0.0f : 10.0f;
    MP_RX_gausssmooth_hor(in.data(), out.data(), w1.data(), w2.data(), n, c);
    // A smoothed step may not ring, so the output must never fall from left to right by more than
    // rounding. The last low sample, index 24, has to be pulled up to somewhere between 3 and 6.
    for (int i = 1; i < n; ++i)
        EXPECT_GE(out[i], out[i - 1] - 1e-4f);
    EXPECT_LT(out[n / 2 - 1], 6.0f);
    EXPECT_GT(out[n / 2 - 1], 3.0f);

    // The strided form reads and writes every stride-th value, the same way.
    std::vector<float> sin(n * 3, -1.0f), sout(n * 3, -2.0f);
    // The samples go to every third slot, and the -1 between them would disturb the result if it
    // were read. The -2 filling the output shows whether a gap was written.
    for (int i = 0; i < n; ++i)
        sin[i * 3] = in[i];
    // The length passed is the number of samples, 50, not the 150 values of the buffer. The result
    // has to match the horizontal form bit for bit.
    MP_RX_gausssmooth(sin.data(), sout.data(), w1.data(), w2.data(), n, 3, c);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(sout[i * 3], out[i]);
        EXPECT_EQ(sout[i * 3 + 1], -2.0f);
    }
}

TEST_F(Retinex, ColumnBlocksAreFilteredAsSingleColumns)
{
    const int w = 37, n = 29;
    float c[5];
    MP_RX_compute_coefs3(c, 6.3f);
    // The multiplier scatters the values between 1 and 370.63 without a random generator, so
    // neighbouring columns differ and a mix-up between columns cannot go unnoticed.
    std::vector<float> in((size_t)w * n);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = (float)((i * 7919) % 1000) * 0.37f + 1.0f;
    std::vector<float> single(in.size(), 0.0f), block(in.size(), 0.0f);
    std::vector<float> w1(n + 3), w2(n + 3);
    // A column starts at its x in the first row and steps by the picture width, so the stride is w
    // and the count is the number of rows.
    for (int x = 0; x < w; ++x)
        MP_RX_gausssmooth(&in[x], &single[x], w1.data(), w2.data(), n, w, c);
    // The work buffers are sized for a full block, which also covers the narrower last one. The
    // exact comparison below means that blocking may change the speed but not a single bit of the
    // result.
    std::vector<float> b1((n + 3) * MP_RX_LINE_BLOCK), b2((n + 3) * MP_RX_LINE_BLOCK);
    for (int x = 0; x < w; x += MP_RX_LINE_BLOCK)  // 16, 16 and a block of 5
        MP_RX_gausssmooth_block(&in[x], &block[x], b1.data(), b2.data(), n, w, std::min(MP_RX_LINE_BLOCK, w - x), c);
    EXPECT_EQ(block, single);
}

TEST_F(Retinex, ScaleWidthsGrowQuadratically)
{
    float t[16];
    // Width i of n is ((i + 1) / n)^2 * scale / 2 + 2. Three scales at 20 give about 3.11, 6.44
    // and 12, and a single scale at 250 gives 125 + 2 = 127.
    MP_RX_retinex_scales_distribution(t, 3, 20);
    EXPECT_EQ(t[0], (1.0f / 3.0f) * (1.0f / 3.0f) * 10.0f + 2.0f);
    EXPECT_EQ(t[1], (2.0f / 3.0f) * (2.0f / 3.0f) * 10.0f + 2.0f);
    EXPECT_EQ(t[2], 12.0f);
    MP_RX_retinex_scales_distribution(t, 1, 250);
    EXPECT_EQ(t[0], 127.0f);
}

TEST_F(Retinex, MeanAndDeviationOfTriples)
{
    const float v[] = {1, 2, 3, 4, 5, 6};
    float m = 0, d = 0;
    // Two pixels of three channels are pooled into six values. Their squared distances from 3.5
    // add up to 17.5, and the division is by 6, not by 5, so this is the population deviation.
    MP_RX_compute_mean_var(v, &m, &d, 2, 3);
    EXPECT_FLOAT_EQ(m, 3.5f);
    EXPECT_FLOAT_EQ(d, std::sqrt(17.5f / 6.0f));
}

// ---- the cores against a plain reference ------------------------------------------------------------------

void smoothPlane(std::vector<float>& plane, int w, int h, float sigma)
{
    float c[5];
    MP_RX_compute_coefs3(c, sigma);
    // The work lines serve both passes, so they take the longer side. Rows are filtered into tmp
    // and columns back into plane, which leaves the caller's plane overwritten with the smoothed
    // picture.
    std::vector<float> tmp(plane.size()), w1(std::max(w, h) + 3), w2(std::max(w, h) + 3);
    for (int y = 0; y < h; ++y)
        MP_RX_gausssmooth_hor(&plane[(size_t)y * w], &tmp[(size_t)y * w], w1.data(), w2.data(), w, c);
    for (int x = 0; x < w; ++x)
        MP_RX_gausssmooth(&tmp[x], &plane[x], w1.data(), w2.data(), h, w, c);
}

uint16_t windowed(float value, float lower, float range)
{
    // Maps the window linearly onto 0 to 65535. With a lower end of 17 and a range of 6, a value
    // of 20 gives 3 * 10922.5 = 32767.5, which is cut to 32767.
    const float t = (value - lower) * (65535.0f / range);
    // Written as a negated comparison so that NaN also becomes 0 and never reaches the integer
    // cast, which would be undefined for it.
    if (!(t >= 0.0f))
        return 0;
    return t > 65535.0f ? 65535 : (uint16_t)(int)t;
}

// luminance: one plane of the weighted sum; otherwise the three channels.
Picture referenceCore(const Picture& src, int w, int h, int scales, float c, bool luminance, int scale,
                      const MP_Params* p)
{
    const size_t N = (size_t)w * h;
    // The scale count is held between 1 and 16, the size of sig, so a request for 40 scales runs
    // as 16.
    const int n = std::max(1, std::min(16, scales));
    float sig[16];
    MP_RX_retinex_scales_distribution(sig, n, scale);
    std::vector<float> acc(N * 3, 0.0f), plane(N);
    for (int j = 0; j < (luminance ? 1 : 3); ++j) {
        // Adding 1 after the division by 256 keeps the logarithm's argument at 1 or more, so black
        // gives 0 and not minus infinity.
        for (size_t i = 0; i < N; ++i)
            plane[i] = luminance ? ((float)src[i * 3] * p->lumr + (float)src[i * 3 + 1] * p->lumg +
                                    (float)src[i * 3 + 2] * p->lumb) / 256.0f + 1.0f
                                 : (float)src[i * 3 + j] / 256.0f + 1.0f;
        // The luminance sum is kept in the third slot of each triple and the other two stay 0. The
        // read further down picks the slot by the same rule, so the two must change together.
        const int slot = luminance ? 2 : j;
        // The plane is not reloaded between scales: each pass smooths the result of the one
        // before, so the blur builds up and the order of the widths matters. The first scale
        // assigns and the later ones add.
        for (int s = 0; s < n; ++s) {
            smoothPlane(plane, w, h, sig[s]);
            for (size_t i = 0; i < N; ++i)
                acc[i * 3 + slot] = s == 0 ? logf(plane[i]) : acc[i * 3 + slot] + logf(plane[i]);
        }
    }
    const float weight = 1.0f / (float)n;
    // The window is centred on 20 and reaches 3 * c to each side, so c = 1 gives 17 to 23 and a
    // range of 6.
    const float lower = 20.0f - 3.0f * c, range = (20.0f + 3.0f * c) - lower;
    Picture out(N * 3);
    for (size_t i = 0; i < N; ++i) {
        // The 3 matches the 1 added to each of the three channels, which keeps the logarithm
        // finite for a black pixel.
        const float L = logf((float)(src[i * 3] + src[i * 3 + 1] + src[i * 3 + 2] + 3));
        for (int ch = 0; ch < 3; ++ch) {
            float v = (float)src[i * 3 + ch] + 1.0f;
            // The floor of 8 applies to the luminance form alone and comes after L is taken, so L
            // still sees the unclamped channels.
            if (luminance)
                v = std::max(v, 8.0f);
            const float S = acc[i * 3 + (luminance ? 2 : ch)];
            // The first factor weighs the channel against the sum of the three, the second
            // compares it with the mean log of its blurred surroundings. Their product is what the
            // window cuts to 16 bits.
            out[i * 3 + ch] = windowed((logf(128.0f * v) - L) * (logf(v) - weight * S), lower, range);
        }
    }
    return out;
}

struct CoreCase {
    const char* label;
    int w, h;
    int scales;
    float window;
    float scaleFactor;  // colour constancy only
};

class RetinexCore : public Retinex, public ::testing::WithParamInterface<CoreCase> {};

TEST_P(RetinexCore, ColourCoreMatchesTheReference)
{
    const CoreCase& cc = GetParam();
    const Picture src = fixtures::hdrResultRGB(cc.w, cc.h, 4);
    Picture res(src.size(), 0);
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(MP_MultiscaleRetinex(src.data(), res.data(), cc.w, cc.h, 3, cc.scales, cc.window, 0.0f, 1.0f, -1), 0);
    ::testing::internal::GetCapturedStdout();
    // The longer side is divided by 20 in whole numbers and then held between 20 and 250. Of the
    // pictures below only the 700 rows of the tall one rise above the floor, to 35.
    const int scale = std::max(20, std::min(250, std::max(cc.w, cc.h) / 20));
    // The core leaves its widths in a global table. The last one used is always scale / 2 + 2,
    // whatever the number of scales, because its fraction is n / n = 1.
    EXPECT_EQ(RetinexScales[std::max(1, std::min(16, cc.scales)) - 1], (float)scale * 0.5f + 2.0f);
    EXPECT_EQ(differingValues(res, referenceCore(src, cc.w, cc.h, cc.scales, cc.window, false, scale, nullptr)), 0u);
}

TEST_P(RetinexCore, LuminanceCoreMatchesTheReference)
{
    const CoreCase& cc = GetParam();
    const Picture src = fixtures::hdrResultRGB(cc.w, cc.h, 4);
    MP_Params p = fixtures::neutralParams(cc.w, cc.h);
    Picture res(src.size(), 0);
    ASSERT_EQ(MP_MultiscaleLumRetinex(src.data(), res.data(), cc.w, cc.h, 3, cc.scales, cc.scaleFactor, cc.window, 0.0f,
                                      1.0f, -1, &p, nullptr),
              0);
    // Here the side is scaled in float and cut to an integer only at the end. The tall picture
    // gives 700 * 3 / 20 = 105.
    const float sf = (float)std::max(cc.w, cc.h) * cc.scaleFactor / 20.0f;
    const int scale = std::max(20, std::min(250, (int)sf));
    EXPECT_EQ(differingValues(res, referenceCore(src, cc.w, cc.h, cc.scales, cc.window, true, scale, &p)), 0u);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The case that asks for 40 scales exercises the cap at 16.
INSTANTIATE_TEST_SUITE_P(Pictures, RetinexCore,
                         ::testing::Values(CoreCase{"small_one_scale", 23, 17, 1, 1.0f, 0.25f},
                                           CoreCase{"three_scales", 31, 12, 3, 1.75f, 1.0f},
                                           CoreCase{"five_scales_wide_window", 9, 40, 5, 2.5f, 2.0f},
                                           CoreCase{"sixteen_scales", 20, 20, 40, 1.25f, 0.5f},
                                           CoreCase{"tall", 3, 700, 2, 1.0f, 3.0f}),
                         [](const ::testing::TestParamInfo<CoreCase>& i) { return std::string(i.param.label); });

TEST_F(Retinex, ScaleIsCappedForLongPictures)
{
    const int w = 5200, h = 2;
    const Picture src = fixtures::hdrResultRGB(w, h);
    Picture res(src.size());
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(MP_MultiscaleRetinex(src.data(), res.data(), w, h, 3, 1, 1.0f, 0.0f, 1.0f, -1), 0);
    ::testing::internal::GetCapturedStdout();
    // 5200 / 20 would be 260, but the cap of 250 applies, and 250 / 2 + 2 = 127.
    EXPECT_EQ(RetinexScales[0], 127.0f);
}

// ---- the drivers ---------------------------------------------------------------------------------------------

struct DriverCase {
    const char* kernel;
    MP_KernelDriver driver;
    float radius, strength, light;  // catalogue defaults
};

const DriverCase kDrivers[] = {
    {"MP_calcPixelRetinex", MP_calcPixelRetinex, 0.5f, 0.30f, 0.50f},
    {"MP_calcPixelLumRetinex", MP_calcPixelLumRetinex, 0.5f, 0.35f, 0.50f},
};

void PrintTo(const DriverCase& d, std::ostream* os) { *os << d.kernel; }

class RetinexDriver : public Retinex, public ::testing::WithParamInterface<DriverCase> {
protected:
    MP_Params params(int w, int h, float quality) const
    {
        MP_Params p = fixtures::tonemapParams(GetParam().kernel, w, h, quality, GetParam().strength, GetParam().light);
        return p;
    }
    // Output is captured on every call, wanted or not, so the timing lines stay out of the test
    // log. The cast is needed because the driver takes its source as a non-const pointer.
    int call(const Picture& src, Picture& dst, int w, int h, MP_Params& p, std::string* out = nullptr) const
    {
        ::testing::internal::CaptureStdout();
        const int rc = GetParam().driver(w, h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p);
        const std::string text = ::testing::internal::GetCapturedStdout();
        if (out)
            *out = text;
        return rc;
    }
    bool colourRetinex() const { return GetParam().driver == MP_calcPixelRetinex; }
};

TEST_P(RetinexDriver, BlendsTheSourceTowardTheRetinexPictureByTheMask)
{
    const int w = 26, h = 19;
    const Picture src = fixtures::hdrResultRGB(w, h, 8);
    for (float quality : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(quality);
        MP_Params p = params(w, h, quality);
        fixtures::setMaskCurve(&p, 5, -1.0f);  // identity curve
        Picture dst(src.size());
        ASSERT_EQ(call(src, dst, w, h, p), 0);

        // The Retinex picture the core makes for these values.
        const int scale = 20;
        Picture res;
        float mf;
        // Both paths rebuild the settings the driver derives from its sliders. The longer side is
        // only 26, so the scale stays at the floor of 20 for each quality. Colour Retinex runs 1,
        // 3 and 5 scales.
        if (colourRetinex()) {
            res = referenceCore(src, w, h, (int)(1.0f + 4.0f * quality), 1.0f + 1.5f * p.p[2][0], false, scale, &p);
            mf = p.p[1][0];
        } else {
            const float f = powf(quality, 1.5f) * 1.75f + 0.25f;
            const int sc = std::max(20, std::min(250, (int)((float)std::max(w, h) * f / 20.0f)));
            res = referenceCore(src, w, h, 2, 2.25f * p.p[2][0] + 1.25f, true, sc, &p);
            // Colour constancy bends the strength before using it: the default of 0.35 becomes
            // 0.35^0.8, about 0.43.
            mf = powf(p.p[1][0], 0.8f);
        }
        std::vector<float> mask(65536);
        // The curve row holds its numbers in alternating order, while the table builder wants the
        // six even entries first and then the six odd ones.
        const float* k = p.p[5];
        MP_cubicSplineTable(0, 65536, mask.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9],
                            k[11]);
        size_t changed = 0;
        for (size_t i = 0; i < src.size(); i += 3) {
            // The mask is looked up by the mean of the source channels, not of the result. Three
            // times 65535 times 0.33333 gives 65534, so the index stays inside the table.
            const float m = mask[(int)((float)(src[i] + src[i + 1] + src[i + 2]) * 0.33333f) & 0xFFFF] * mf;
            for (int c = 0; c < 3; ++c) {
                const uint16_t e = (uint16_t)(int)((float)src[i + c] * (1.0f - m) + (float)res[i + c] * m);
                ASSERT_EQ(dst[i + c], e) << i;
                changed += e != src[i + c];
            }
        }
        // Guards against an empty pass: if mask or strength were near 0, source and expectation
        // would agree without any blending being tested.
        EXPECT_GT(changed, src.size() / 4);
    }
}

TEST_P(RetinexDriver, QualityChoosesTheScales)
{
    // Retinex: 1 + 4 q scales up to the fixed width; colour constancy: two
    // scales up to a width that grows with the radius slider.
    const int w = 1200, h = 3;
    // A width of 1200 puts the colour scale at 60, clear of both limits. Colour constancy gets 15
    // raised to 20 at quality 0, then 52 at 0.5 and 120 at 1.
    const Picture src = fixtures::hdrResultRGB(w, h);
    for (float q : {0.0f, 0.5f, 1.0f}) {
        MP_Params p = params(w, h, q);
        Picture dst(src.size());
        ASSERT_EQ(call(src, dst, w, h, p), 0);
        int n, scale;
        if (colourRetinex()) {
            n = (int)(1.0f + 4.0f * q);
            scale = w / 20;
        } else {
            n = 2;
            scale = std::max(20, (int)((float)w * (powf(q, 1.5f) * 1.75f + 0.25f) / 20.0f));
        }
        float expected[16];
        MP_RX_retinex_scales_distribution(expected, n, scale);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(RetinexScales[i], expected[i]) << q << " scale " << i;
        EXPECT_EQ(RetinexScales[n - 1], (float)scale * 0.5f + 2.0f);
    }
}

TEST_P(RetinexDriver, LightCompressionWidensTheWindow)
{
    const int w = 12, h = 9;
    const Picture src = fixtures::hdrResultRGB(w, h);
    struct Window {
        float light, lower, upper;
    };
    // The window factor is 1 + 1.5 * light for colour Retinex and 1.25 + 2.25 * light for colour
    // constancy. At full light that is 2.5 and 3.5, so the window reaches 7.5 and 10.5 to each
    // side of 20.
    const Window windows[] = {colourRetinex() ? Window{0.0f, 17.0f, 23.0f} : Window{0.0f, 16.25f, 23.75f},
                              colourRetinex() ? Window{1.0f, 12.5f, 27.5f} : Window{1.0f, 9.5f, 30.5f}};
    for (const Window& win : windows) {
        MP_Params p = params(w, h, 0.5f);
        p.p[2][0] = win.light;
        Picture dst(src.size());
        ASSERT_EQ(call(src, dst, w, h, p), 0);
        EXPECT_FLOAT_EQ(TaskParamsV_TM.lower, win.lower);
        EXPECT_FLOAT_EQ(TaskParamsV_TM.lower + TaskParamsV_TM.range, win.upper);
    }
}

TEST_P(RetinexDriver, TimingLinesOnlyFromTheColourCoreInTheirOrder)
{
    const int w = 12, h = 9;
    const Picture src = fixtures::hdrResultRGB(w, h);
    MP_Params p = params(w, h, 0.5f);
    Picture dst(src.size());
    std::string text;
    ASSERT_EQ(call(src, dst, w, h, p, &text), 0);
    if (!colourRetinex()) {
        EXPECT_EQ(text, "");
        return;
    }
    const char* steps[] = {"memset", "Smooth&Sum", "Saturate", "Variance", "Finalize", "FreeMem"};
    size_t pos = 0;
    for (const char* step : steps) {
        // Comparing at the exact position proves the order and also that nothing is printed
        // between two lines. The end mark is six characters long, hence the step of 6.
        const std::string head = std::string(step) + ": ";
        ASSERT_EQ(text.compare(pos, head.size(), head), 0) << step << " in\n" << text;
        const size_t end = text.find(" ms \r\n", pos);
        ASSERT_NE(end, std::string::npos);
        pos = end + 6;
    }
    EXPECT_EQ(pos, text.size());
}

TEST_P(RetinexDriver, UniformPictureStaysUniform)
{
    const int w = 17, h = 11;
    const Picture src = fixtures::uniformRGB(w, h, 40000, 25000, 12000);
    for (float opacity : {100.0f, 40.0f}) {
        MP_Params p = params(w, h, 1.0f);
        p.p[6][1] = opacity;
        Picture dst(src.size());
        ASSERT_EQ(call(src, dst, w, h, p), 0);
        // Each value is compared with the same channel of the first pixel, so the test asks for
        // evenness, also along the borders, and not for a particular colour.
        for (size_t i = 3; i < dst.size(); ++i)
            ASSERT_EQ(dst[i], dst[i % 3]) << i;
    }
}

TEST_P(RetinexDriver, GeometryOpacityZeroLeavesTheSource)
{
    const int w = 30, h = 22;
    const Picture src = fixtures::hdrResultRGB(w, h);
    MP_Params p = params(w, h, 0.5f);
    // Full strength makes a change inside the shape easy to see.
    p.p[1][0] = 1.0f;
    fixtures::addGeometrySet(&p, 7, 0, 0.6f, 0.4f, 0.3f, 0.35f, 1.0f);
    Picture dst(src.size());
    ASSERT_EQ(call(src, dst, w, h, p), 0);
    size_t outside = 0, insideChanged = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            if (MP_calcGeometryMethodOpacity(x, y, w, h, 7, &p) <= 0.0f) {
                ++outside;
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(dst[i + c], src[i + c]);
            } else {
                insideChanged += dst[i] != src[i] || dst[i + 1] != src[i + 1] || dst[i + 2] != src[i + 2];
            }
        }
    // Both counts keep the loop from passing emptily: at least a third of the 660 pixels must lie
    // outside the shape, and some inside must really have changed.
    EXPECT_GT(outside, (size_t)w * h / 3);
    EXPECT_GT(insideChanged, 20u);
}

TEST_P(RetinexDriver, StrengthZeroKeepsTheSource)
{
    const int w = 15, h = 10;
    const Picture src = fixtures::hdrResultRGB(w, h);
    MP_Params p = params(w, h, 0.5f);
    p.p[1][0] = 0.0f;
    Picture dst(src.size());
    ASSERT_EQ(call(src, dst, w, h, p), 0);
    // With strength 0 the blend weight is 0, and 16-bit values pass through float unharmed, so the
    // result must be exact.
    EXPECT_EQ(differingValues(dst, src), 0u);
}

TEST_P(RetinexDriver, ResultDoesNotDependOnTheThreadCount)
{
    struct Shape {
        int w, h;
        float opacity;
    };
    // The shapes cover full and partial opacity and a picture of many very short rows. Forty
    // threads are more than the 29 rows of the smaller one.
    for (Shape sh : {Shape{37, 29, 100.0f}, Shape{37, 29, 55.0f}, Shape{2, 4000, 100.0f}}) {
        const Picture src = fixtures::hdrResultRGB(sh.w, sh.h, 2);
        Picture first;
        for (int threads : {1, 2, 8, 40}) {
            ThreadCountScope scope(threads);
            MP_Params p = params(sh.w, sh.h, 0.5f);
            p.p[6][1] = sh.opacity;
            // The filler shows rows that no thread has written, and the check on the last value
            // after the loop catches a final row that every thread count skips alike.
            Picture dst(src.size(), 0xBEEF);
            ASSERT_EQ(call(src, dst, sh.w, sh.h, p), 0);
            if (first.empty())
                first = dst;
            else
                EXPECT_EQ(differingValues(dst, first), 0u) << threads << " threads " << sh.w << "x" << sh.h;
        }
        EXPECT_NE(first[first.size() - 1], 0xBEEF);
    }
}

TEST_P(RetinexDriver, MissingCoreBufferFailsWithoutTouchingTheDestination)
{
    const int w = 40, h = 30;
    const Picture src = fixtures::hdrResultRGB(w, h);
    // The limit set next is 8 bytes a pixel, 9600 in all. A 16-bit RGB picture needs 7200 and
    // fits, while three floats a pixel would need 14400.
    MP_ClearBuffer();
    // The driver's own pictures fit, the core's accumulation buffer does not.
    MP_SetAllocationLimit((uint64_t)w * h * 8);
    MP_Params p = params(w, h, 0.5f);
    Picture dst(src.size(), 999);
    std::string text;
    // This must not become an ASSERT: a failure would leave the test before the limit is raised
    // again.
    EXPECT_EQ(call(src, dst, w, h, p, &text), -1);
    MP_SetAllocationLimit(16ull << 30);
    EXPECT_EQ(differingValues(dst, Picture(src.size(), 999)), 0u);
    if (colourRetinex()) {
        // The clean-up line comes first and the first work step is missing, so the core gave up
        // before it began to compute.
        EXPECT_EQ(text.rfind("FreeMem: ", 0), 0u) << text;
        EXPECT_EQ(text.find("memset"), std::string::npos);
    }
}

TEST_P(RetinexDriver, MissingResultBufferFailsWithProgressAtTheEnd)
{
    const int w = 40, h = 30;
    const Picture src = fixtures::hdrResultRGB(w, h);
    // Five bytes a pixel make 6000, less than the 7200 of a single 16-bit RGB picture, so this run
    // fails earlier than the one above.
    MP_SetAllocationLimit((uint64_t)w * h * 5);
    MP_Params p = params(w, h, 0.5f);
    Picture dst(src.size(), 999);
    _category = -1;
    _progressstart = 0.2f;
    _progressdelta = 0.3f;
    MP_UI_ResetGlobalCalculationProgress();
    EXPECT_EQ(call(src, dst, w, h, p), -1);
    MP_SetAllocationLimit(16ull << 30);
    // A failed run still has to finish its share of the progress: start 0.2 plus delta 0.3.
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.5f);
    EXPECT_EQ(differingValues(dst, Picture(src.size(), 999)), 0u);
}

TEST_P(RetinexDriver, CancelledRunLeavesTheDestination)
{
    const int w = 20, h = 14;
    const Picture src = fixtures::hdrResultRGB(w, h);
    MP_Params p = params(w, h, 0.5f);
    Picture dst(src.size(), 4242);
    MP_UI_SetIsCalculatingCancelRequest(1);
    // Cancelling is not an error, so the return code is 0 and only the untouched destination tells
    // it apart from a full run. The request is withdrawn right afterwards so that it cannot stop a
    // later call.
    EXPECT_EQ(call(src, dst, w, h, p), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(differingValues(dst, Picture(src.size(), 4242)), 0u);
}

TEST_P(RetinexDriver, RunsByNameThroughTheDispatcher)
{
    const int w = 24, h = 16;
    const Picture src = fixtures::hdrResultRGB(w, h);
    MP_Params p = params(w, h, 0.5f);
    Picture dst(src.size());
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(MP_UI_executeKernel(GetParam().kernel, w, h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p,
                                  -1, 0.0f, 1.0f),
              0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_GT(differingValues(dst, src), src.size() / 4);
}

TEST_F(Retinex, ColourConstancyUsesTheColourMapInAdaptiveMode)
{
    const int w = 24, h = 18;
    const Picture src = fixtures::hdrResultRGB(w, h, 6);
    MP_Params p = fixtures::tonemapParams("MP_calcPixelLumRetinex", w, h, 0.5f, 1.0f, 0.5f);
    Picture fixed(src.size()), adaptive(src.size());
    ASSERT_EQ(MP_calcPixelLumRetinex(w, h, const_cast<uint16_t*>(src.data()), fixed.data(), 6, 6, &p), 0);
    MP_UI_SetAdaptiveLumPerPixelMode(4641);
    // The parameters are built anew after the mode is switched, so both runs start from the same
    // settings and the mode alone can explain a difference.
    p = fixtures::tonemapParams("MP_calcPixelLumRetinex", w, h, 0.5f, 1.0f, 0.5f);
    ASSERT_EQ(MP_calcPixelLumRetinex(w, h, const_cast<uint16_t*>(src.data()), adaptive.data(), 6, 6, &p), 0);
    EXPECT_GT(differingValues(fixed, adaptive), 0u);
}

INSTANTIATE_TEST_SUITE_P(Both, RetinexDriver, ::testing::ValuesIn(kDrivers),
                         [](const ::testing::TestParamInfo<DriverCase>& i) {
                             // Cuts the shared prefix, which leaves Retinex and LumRetinex as test
                             // names.
                             return std::string(i.param.kernel).substr(std::strlen("MP_calcPixel"));
                         });

}  // namespace
