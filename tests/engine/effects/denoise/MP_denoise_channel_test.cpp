// Channel, hue-selective and sky smoothing against plain references built on
// the brute-force neighbourhood statement: every blend setting, panorama on
// and off, the radius at both ends, a loop step that leaves the top row
// without grid rows, shares and colours at their ends, 1/2/8 bands, apart
// and in place; the hue mask's values, one-colour pictures, PSNR, allocation
// failure and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DenoiseFixture.h"
#include "EffectFixture.h"
#include "NeighbourReference.h"
#include "core/MP_calccl.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_math.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using dntest::Image;
// Brings 16-bit sample values into the 0..1 range that the float formulas work in.
constexpr float k = fxtest::kUnit;

class ChannelSmoothing : public DenoiseTest {};

// Channel mixes each channel by its own share. Colour and Sky run the same hue formula and differ
// here in just the way the integer branch rounds the mask index.
enum class Kind { Channel, Colour, Sky };

// Raw sums that are not yet divided: the weights, the weights times contrast to the power e, and
// the weighted samples per channel. A pixel with no neighbour in its window keeps sw at 0, so sw
// has to be tested before any division by it.
struct Sums {
    float sw = 0, sp = 0, S[3] = {0, 0, 0};
};

// The bilateral sums of every pixel, stated from the rules.
std::vector<Sums> bilateralSums(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    // The slider is a share of 500 pixels: 0.015 with both scale factors at 1 gives 7.5, cut to 7.
    // A slider of 0 or NaN fails the test below and gives radius 0.
    const float rf = 500.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier;
    const int r = rf > 0 ? std::min(500, (int)rf) : 0;
    // MP_calcLoopstep wants a writable parameter block, so it gets a copy and the caller's p stays
    // as it was.
    MP_Params q = p;
    // The lower bound of 1 keeps the modulo on the next line from dividing by zero.
    const int ls = std::max(1, MP_calcLoopstep(p.loopstep, r, &q));
    // The radius drops to a multiple of the step. Radius 7 at step 2 becomes 6; radius 2 at step 3
    // becomes 0, and the window then falls back to radius 1.
    const int R0 = r - r % ls;
    const int R = R0 <= 0 ? 1 : R0;
    // Maps the squared distance of the window's corner to the last table index. For radius 7 the
    // corner is 49 + 49 = 98 and 98 * 65535 / 98 = 65535; the fallback radius 1 has its corner at
    // 2 * 32767.5, the same index.
    const float scale = R0 <= 0 ? 32767.5f : 65535.0f / ((float)R0 * ((float)R0 + (float)R0));
    // Turns the slider's 0..1 into an exponent of 0.002..2, which never reaches 0. In the channel
    // kind this cell holds the first share, but sp is not read there.
    const float e = (std::clamp(p.p[1][0], 0.0f, 1.0f) * 0.999f + 0.001f) * 2.0f;
    // Luminance weights in 14-bit fixed point, cut rather than rounded. 65535 * 16384 is about
    // 1.07e9, so the sum fits a signed 32-bit value while the weights add up to about 1.
    const int32_t lr = (int32_t)(p.lumr * 16384.0f), lg = (int32_t)(p.lumg * 16384.0f),
                  lb = (int32_t)(p.lumb * 16384.0f);
    std::vector<int> L(w * h);
    for (int i = 0; i < w * h; ++i)
        L[i] = (src[i * 3] * lr + src[i * 3 + 1] * lg + src[i * 3 + 2] * lb) >> 14;
    std::vector<Sums> out(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            Sums a;
            // Float sums depend on the order of their terms and the pictures are compared for
            // equality, so changing the neighbour order or the grouping of the products can change
            // the expected values.
            for (const auto& n : nbtest::neighbours(p, w, h, R, ls, pano, x, y)) {
                const int d = L[n.index] - L[i];
                // A darker neighbour counts one step less than a brighter one: d = 5 gives 5, d =
                // -5 gives 4, and both 0 and -1 give 0.
                const int m = d >= 0 ? d : -d - 1;
                const float sw = MP_exp_table[std::min(65535, (int)((float)(n.kx * n.kx + n.ky * n.ky) * scale))];
                // Equal luminance multiplies the spatial weight by 1 / 0.05 = 20, full contrast by
                // only about 0.95, so neighbours across an edge hardly count.
                const float wt = sw * (1.0f / ((float)m * k + 0.05f));
                a.sw += wt;
                a.sp += wt * std::pow((float)m * k, e);
                for (int c = 0; c < 3; ++c)
                    a.S[c] += (float)src[n.index * 3 + c] * wt;
            }
            out[i] = a;
        }
    return out;
}

// Compares the direction of the window's summed colour with the chosen one and returns 1 for the
// same hue, falling towards 0. White against pure red: the differences add up to about 1.58, 1 -
// 1.58 / 3 is 0.47, and its 24th power is about 2e-8.
float hueQ(const Sums& a, const MP_Params& p, bool skyReduced)
{
    // The offset gives black a length above zero, so it can be normalised; black then has the
    // direction of neutral grey.
    const MP_float3 h = MP_normalize(MP_float3{p.p[2][2] + 0.001f, p.p[2][3] + 0.001f, p.p[2][4] + 0.001f});
    const float aR = a.S[0] + 0.001f, aG = a.S[1] + 0.001f, aB = a.S[2] + 0.001f;
    const float m = 1.0f / std::sqrt(aR * aR + aG * aG + aB * aB);
    const float s = std::fabs(h.x - aR * m) + std::fabs(h.y - aG * m) + std::fabs(h.z - aB * m);
    // Both forms map a distance of 0..3 to 65535..0, but they round differently and may land on
    // neighbouring indices. Exact equality needs the matching form in each branch.
    const int idx = skyReduced ? (int)((3.0f - s) * 21845.0f) : (int)((1.0f + s * (-0.33333f)) * 65535.0f);
    return std::pow((float)std::clamp(idx, 0, 65535) * k, 24.0f);
}

Image reference(const Image& src, int w, int h, const MP_Params& p, bool pano, Kind kind)
{
    // The sums come from the 16-bit source once for all pixels, and both lambdas below look them
    // up by pixel index. The float lambda therefore uses its own colour c0 just for the mix, not
    // for the weights.
    const std::vector<Sums> sums = bilateralSums(src, w, h, p, pano);
    const bool channel = kind == Kind::Channel;
    // The three channel shares take up rows 1 to 3, which moves the blend settings of this kind to
    // row 4.
    const int blendRow = channel ? 4 : 3;
    float share[3];
    for (int c = 0; c < 3; ++c)
        share[c] = std::clamp(p.p[1 + c][0], 0.0f, 1.0f);
    // G is the window's mean contrast term: high at edges, where the pixel is kept. avg already
    // carries the factor 1 - G. With pixel 0.5, window mean 0.4, G 0.25 and Q 1 the result is
    // 0.125 + 0.3 = 0.425; with Q 0 it stays 0.5. Callers must rule out a.sw = 0 first.
    auto hueMix = [&](const Sums& a, const float c[3], bool skyReduced, float o[3]) {
        const float inv = 1.0f / a.sw, G = inv * a.sp, Q = hueQ(a, p, skyReduced);
        for (int q = 0; q < 3; ++q) {
            const float avg = a.S[q] * (inv * k) * (1.0f - G);
            o[q] = c[q] * (1.0f - Q) + (c[q] * G + avg) * Q;
        }
    };
    return fxtest::reference(
        src, w, h, p, blendRow, blendRow + 1,
        [&](MP_float3 c0, size_t i) {
            const Sums& a = sums[i];
            const float c[3] = {c0.x, c0.y, c0.z};
            float o[3];
            if (channel) {
                for (int q = 0; q < 3; ++q) {
                    // An empty window leaves the average at 0, so a share of 1 gives 0 and a share
                    // of 0 keeps the pixel. The hue kinds return the input pixel instead.
                    const float avg = a.sw > 0 ? a.S[q] * ((1.0f / a.sw) * k) : 0.0f;
                    o[q] = (1.0f - share[q]) * c[q] + avg * share[q];
                }
            } else {
                if (!(a.sw > 0))
                    return c0;
                // The float branch uses the first index form for sky as well; the second form
                // belongs to sky's integer branch.
                hueMix(a, c, false, o);
            }
            return MP_float3{o[0], o[1], o[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const Sums& a = sums[i];
            if (channel) {
                for (int q = 0; q < 3; ++q) {
                    const float avg = a.sw > 0 ? a.S[q] * (1.0f / a.sw) : 0.0f;
                    // The cast cuts the fraction: 100 and 101 mixed at share 0.5 give 100.5 and
                    // are stored as 100.
                    out[q] = (uint16_t)std::clamp((int)((float)in[q] * (1.0f - share[q]) + avg * share[q]), 0, 65535);
                }
                return;
            }
            if (!(a.sw > 0)) {
                std::copy(in, in + 3, out);
                return;
            }
            const float c[3] = {fxtest::unit(in[0]), fxtest::unit(in[1]), fxtest::unit(in[2])};
            float o[3];
            hueMix(a, c, kind == Kind::Sky, o);
            // Results outside the unit range are pinned here, before fxtest::store converts them.
            for (int q = 0; q < 3; ++q)
                out[q] = o[q] > 1.0f ? 65535 : (o[q] < 0.0f ? 0 : fxtest::store(o[q]));
        });
}

// One row of the table. Channel rows read shares, hue rows read sharp and colour; the other group
// is left at zero and ignored.
struct Case {
    const char* name;
    Kind kind;
    float radius;
    float sharp;   // "Schärfe" (hue kinds)
    float shares[3];
    float colour[3];
    int loopstep;
    bool pano;
};
// The names give the radius or step after the slider rule: 0.015 * 500 is cut to 7, and 0.0041 *
// 500 to 2, which is smaller than the step of 3. The mixed row has shares 0, 1 and 0.3, so both
// ends and a middle value meet in one picture.
const Case kCases[] = {
    {"channel_r1", Kind::Channel, 0.0f, 0, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 1, false},
    {"channel_r7_pano_mixed", Kind::Channel, 0.015f, 0, {0.0f, 1.0f, 0.3f}, {0, 0, 0}, 1, true},
    {"channel_step3_empty_top", Kind::Channel, 0.0041f, 0, {1.0f, 1.0f, 1.0f}, {0, 0, 0}, 3, false},
    {"channel_shares0", Kind::Channel, 0.02f, 0, {0.0f, 0.0f, 0.0f}, {0, 0, 0}, 2, false},
    {"colour_white", Kind::Colour, 0.01f, 0.5f, {0, 0, 0}, {1.0f, 1.0f, 1.0f}, 1, false},
    {"colour_red_pano_sharp0", Kind::Colour, 0.012f, 0.0f, {0, 0, 0}, {1.0f, 0.1f, 0.1f}, 1, true},
    {"colour_black_step3", Kind::Colour, 0.0041f, 1.0f, {0, 0, 0}, {0.0f, 0.0f, 0.0f}, 3, false},
    {"sky_default", Kind::Sky, 0.01f, 0.5f, {0, 0, 0}, {0.39f, 0.50f, 0.74f}, 1, false},
    {"sky_pano_step2", Kind::Sky, 0.03f, 1.0f, {0, 0, 0}, {0.39f, 0.50f, 0.74f}, 2, true},
};

// A noisy picture with a blue-ish sky band over grey and green ground.
Image scene(int w, int h)
{
    Image clean = dntest::cleanPicture(w, h);
    // The upper band is the default sky colour times 50000, with blue running 37000, 36700, 36400
    // over three columns. The hue mask is therefore near 1 in the band and falls off on the ground
    // below.
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t* px = &clean[(y * w + x) * 3];
            px[0] = 0.39f * 50000;
            px[1] = 0.50f * 50000;
            px[2] = 0.74f * 50000 - 300 * (x % 3);
        }
    return dntest::noisy(clean, 2000.0f, 5);
}

// Crosses every case with every blend setting, so a new row in kCases is tested under all of them.
class ChannelTable : public ChannelSmoothing,
                     public ::testing::WithParamInterface<std::tuple<Case, fxtest::BlendCase>> {};

TEST_P(ChannelTable, MatchesThePlainReference)
{
    const Case& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 21, h = 15;
    // The driver learns of panorama mode through this global switch, the reference through its
    // pano argument. Both have to come from the same case.
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.loopstep = c.loopstep;
    p.p[0][0] = c.radius;
    const int blendRow = c.kind == Kind::Channel ? 4 : 3;
    if (c.kind == Kind::Channel) {
        for (int q = 0; q < 3; ++q)
            p.p[1 + q][0] = c.shares[q];
    } else {
        p.p[1][0] = c.sharp;
        for (int q = 0; q < 3; ++q)
            p.p[2][2 + q] = c.colour[q];
    }
    p.p[blendRow][0] = b.mode;
    p.p[blendRow][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, blendRow + 1);
    // Sized by the same 500-pixel rule as the radius; the slider of 0 needs the lower bound of 1.
    MP_setKernelSuperquadricTable(std::max(1, (int)(500.0f * c.radius)), &p);
    const Image src = scene(w, h);
    MP_KernelDriver d = c.kind == Kind::Channel ? MP_calcPixelChannelSmooth
                        : c.kind == Kind::Colour ? MP_calcPixelColorSmooth
                                                 : MP_calcPixelSkySmooth;
    const fxtest::RunResult r = fxtest::runEverywhere(d, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    // Equality without a tolerance: one differing sample fails the case.
    EXPECT_TRUE(r.image == reference(src, w, h, p, c.pano, c.kind));
}

INSTANTIATE_TEST_SUITE_P(Smoothing, ChannelTable,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so the names in both tables have to keep to that.
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// The hue mask of a few window colours against the chosen colour.
TEST_F(ChannelSmoothing, HueMaskOfTypicalColours)
{
    // Checks the reference's own mask; no driver runs here. The window values are plain sums,
    // since only their direction matters.
    struct Q {
        float chosen[3];
        float window[3];
        float expect;
        float tolerance;
    };
    // Sky blue against grey, traced: the unit vectors are about (0.40, 0.51, 0.76) and 0.577 three
    // times, the differences add up to 0.42, and (1 - 0.42 / 3) to the 24th power is about 0.026.
    const Q cases[] = {
        {{1, 1, 1}, {30000, 30000, 30000}, 1.0f, 0.01f},
        {{1, 1, 1}, {60000, 0, 0}, 2e-8f, 1e-7f},
        {{0.39f, 0.5f, 0.74f}, {39000, 50000, 74000}, 0.99f, 0.011f},
        {{0.39f, 0.5f, 0.74f}, {30000, 30000, 30000}, 0.026f, 0.004f},
        {{0.39f, 0.5f, 0.74f}, {20000, 60000, 20000}, 0.0001f, 0.0001f},
        {{0, 0, 0}, {0, 0, 0}, 1.0f, 0.01f},  // black window, black colour: both neutral grey
    };
    for (const Q& q : cases) {
        MP_Params p = fixtures::neutralParams(1, 1);
        for (int c = 0; c < 3; ++c)
            p.p[2][2 + c] = q.chosen[c];
        Sums a;
        for (int c = 0; c < 3; ++c)
            a.S[c] = q.window[c];
        EXPECT_NEAR(hueQ(a, p, false), q.expect, q.tolerance) << q.window[0] << " " << q.window[1];
    }
}

TEST_F(ChannelSmoothing, OneColourPictureAndPsnr)
{
    const int w = 48, h = 36;
    // Blue sits at the top of the 16-bit range, so a result that ran over it would wrap and show
    // up as a large difference.
    const Image flat = fixtures::uniformRGB(w, h, 1234, 40000, 65535);
    const Image clean = dntest::cleanPicture(w, h);
    const Image noisy = dntest::noisy(clean, 1500.0f);
    for (MP_KernelDriver d : {MP_calcPixelChannelSmooth, MP_calcPixelColorSmooth, MP_calcPixelSkySmooth}) {
        MP_Params p = fixtures::neutralParams(w, h);
        // The rows mean different things per driver: rows 1 to 3 are shares for the channel kind,
        // while the hue kinds keep sharpness in row 1, the colour in row 2 and the blend in row 3.
        const bool channel = d == MP_calcPixelChannelSmooth;
        p.p[0][0] = 0.006f;
        if (channel) {
            p.p[1][0] = p.p[2][0] = p.p[3][0] = 1.0f;
            p.p[4][1] = 100.0f;
        } else {
            p.p[1][0] = 0.5f;
            p.p[2][2] = p.p[2][3] = p.p[2][4] = 1.0f;
            p.p[3][1] = 100.0f;
        }
        MP_setKernelSuperquadricTable(3, &p);
        Image in = flat, dst(flat.size());
        ASSERT_EQ(d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        // Equal neighbours average to the pixel itself, so one step is left for the cut fraction.
        for (size_t i = 0; i < flat.size(); ++i)
            ASSERT_LE(std::abs((int)dst[i] - (int)flat[i]), 1) << i;
        if (d == MP_calcPixelSkySmooth)
            continue;  // sky blue is chosen; the grey test picture is left alone by design
        in = noisy;
        ASSERT_EQ(d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        const double before = dntest::psnr(noisy, clean), after = dntest::psnr(dst, clean);
        std::printf("[ PSNR     ] %s %.2f -> %.2f dB\n", channel ? "channel" : "hue", before, after);
        EXPECT_GT(after, before);
    }
    // The sky denoise on a sky-coloured noisy picture.
    Image sky(w * h * 3);
    // Starts at the chosen sky colour and rises by 40 per column, up to 1880, so the hue stays
    // close to the chosen one across the picture.
    for (int i = 0; i < w * h; ++i) {
        sky[i * 3] = 19500 + 40 * (i % w);
        sky[i * 3 + 1] = 25000 + 40 * (i % w);
        sky[i * 3 + 2] = 37000 + 40 * (i % w);
    }
    const Image noisySky = dntest::noisy(sky, 1500.0f, 9);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.006f;
    p.p[1][0] = 0.5f;
    p.p[2][2] = 0.39f;
    p.p[2][3] = 0.50f;
    p.p[2][4] = 0.74f;
    p.p[3][1] = 100.0f;
    MP_setKernelSuperquadricTable(3, &p);
    Image in = noisySky, dst(sky.size());
    ASSERT_EQ(MP_calcPixelSkySmooth(w, h, in.data(), dst.data(), 6, 6, &p), 0);
    const double before = dntest::psnr(noisySky, sky), after = dntest::psnr(dst, sky);
    std::printf("[ PSNR     ] sky %.2f -> %.2f dB\n", before, after);
    EXPECT_GT(after, before);
}

TEST_F(ChannelSmoothing, AllocationFailureAndCancelKeepTheDestination)
{
    const int w = 40, h = 30;
    for (MP_KernelDriver d : {MP_calcPixelChannelSmooth, MP_calcPixelColorSmooth, MP_calcPixelSkySmooth}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.01f;
        p.p[1][0] = p.p[2][0] = p.p[3][0] = 0.5f;
        // Sets the opacity cell in both possible blend rows, so one setup serves all three
        // drivers.
        p.p[3][1] = p.p[4][1] = 100.0f;
        MP_setKernelSuperquadricTable(5, &p);
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        // Buffers are released before the limit drops, so the driver has to allocate under it.
        MP_ClearBuffer();
        MP_SetAllocationLimit(1000);
        EXPECT_EQ(d(w, h, src.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_TRUE(dst == Image(src.size(), 77));
        // The limit goes back up first, or the cancel run would fail on memory instead.
        MP_SetAllocationLimit(16ull << 30);
        // A cancelled run returns 0, not an error, so the untouched fill value of 77 is what shows
        // that nothing was written.
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_EQ(d(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        // The request is global and has to be cleared before the next driver in the loop.
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_TRUE(dst == Image(src.size(), 77));
    }
}

// Every table a driver reads is written by the driver itself.
TEST_F(ChannelSmoothing, ResultDoesNotDependOnWhatRanBefore)
{
    const int w = 26, h = 18;
    const Image src = scene(w, h);
    for (MP_KernelDriver d : {MP_calcPixelChannelSmooth, MP_calcPixelColorSmooth, MP_calcPixelSkySmooth}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.03f;
        p.p[1][0] = p.p[2][0] = p.p[3][0] = 0.5f;
        p.p[2][2] = 0.39f;
        p.p[2][3] = 0.5f;
        p.p[2][4] = 0.74f;
        p.p[3][1] = p.p[4][1] = 100.0f;
        MP_setKernelSuperquadricTable(15, &p);
        const fxtest::RunResult fresh = fxtest::run(d, w, h, src, p, false, 2);
        // Fills the shared global tables with values far from sensible weights. The test does not
        // set them up again, so an entry that the second run reads without writing it first would
        // show in its picture.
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
