/*
 * Checks the MP_SR super-resolution engine by running it on small synthetic 16-bit RGB pictures
 * and comparing sizes, trace text and pixels with values worked out here. Whole runs go through
 * runSR, which captures the printed trace and copies the picture the engine holds afterwards.
 * Narrower tests call a single stage, such as one doubling, the patch search, the normalisation or
 * the grain, and allocate the picture memory first where the stage needs it. The result picture,
 * the patch dictionary and settings such as SRpr, SRmse and SRbc are shared engine state, so a
 * test that depends on particular settings has to assign them before the call.
 */
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "KernelRecorder.h"
#include "blocks/MP_superresolution.h"
#include "core/MP_calc.h"

namespace {

using Pixels = std::vector<uint16_t>;

// Brackets each test with saving and restoring the allocation limit, because several tests lower
// it to force refusals. The SR settings that tests assign are not put back by this class, so a
// stage called directly may see values left by an earlier test.
class SuperResolution : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedLimit = MP_GetAllocationLimit();
    }
    void TearDown() override
    {
        // The limit goes back first, so a test that stopped early on an ASSERT cannot leave a tiny
        // limit for the next one. Freeing the engine memory drops the last picture and keeps the
        // tests independent of each other.
        MP_SetAllocationLimit(savedLimit);
        MP_SR_FreeMemory();
        EngineTest::TearDown();
    }
    uint64_t savedLimit = 0;
};

// What one run left behind. The image is a copy, so it stays valid when a later run replaces the
// engine's buffer; w and h stay 0 and the image empty if the engine holds no picture. runSR fills
// it by position, so the order of the fields matters.
struct SRRun {
    int result;
    Pixels image;
    int w, h;
    std::string out;
};

// Defaults describe a plain doubling: tone 0.5 is the neutral value and the other effect amounts
// are 0, so no pre-processing and no grain runs. Tests change just the fields they are about and
// use Args{} as the baseline.
struct Args {
    int patchtype = 0, aliasing = 0, mse = 0x4000, eq = 0x300, bc = 25, pr = 0xF800;
    float zoom = 2, tone = 0.5f, saturation = 0, artifacts = 0, sharpen = 0, grain = 0;
    int searchtype = 0;
};

SRRun runSR(const Pixels& src, int w, int h, const Args& a)
{
    // Capturing starts before the call and ends when the text is fetched below. The two must stay
    // paired, since GoogleTest allows one stdout capture at a time.
    testing::internal::CaptureStdout();
    const int r = MP_SR_SuperResolutionImage(a.patchtype, a.aliasing, a.mse, a.eq, a.bc, a.pr, a.zoom, a.tone,
                                             a.saturation, a.artifacts, a.sharpen, a.grain, a.searchtype, src.data(),
                                             w, h, -1);
    SRRun run{r, {}, 0, 0, testing::internal::GetCapturedStdout()};
    // Read whatever the result code was. After a failed run this yields the picture the engine
    // still holds, which the bad zoom and refused size tests rely on.
    const uint16_t* img = MP_SR_GetSRImageData(&run.w, &run.h);
    if (img)
        run.image.assign(img, img + (size_t)run.w * run.h * 3);
    return run;
}

bool contains(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

// A structured picture: smooth shapes, edges and a little texture.
Pixels structured(int w, int h, uint32_t seed = 1)
{
    Pixels p((size_t)w * h * 3);
    // A fixed seed makes the picture repeatable within one build. The distribution's sequence
    // differs between standard libraries, so tests compare runs with each other or with computed
    // values, not with stored pixels.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-600, 600);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Relative coordinates stretch the waves and the disc with the picture, while the
            // checker below keeps squares of 4 pixels at any size.
            const double u = (double)x / w, v = (double)y / h;
            const bool disc = (u - 0.4) * (u - 0.4) + (v - 0.5) * (v - 0.5) < 0.06;
            for (int c = 0; c < 3; ++c) {
                // The terms keep the sample between 20000 - 15000 - 600 = 4400 and 20000 + 15000 +
                // 18000 + 4000 + 600 = 57600, so the clamp below is not reached and no detail is
                // lost to clipping.
                double s = 20000 + 15000 * std::sin(9 * u + 2 * c) * std::cos(7 * v) + (disc ? 18000 : 0) +
                           ((x / 4 + y / 4) % 2 ? 4000 : 0) + noise(rng);
                p[((size_t)y * w + x) * 3 + c] = (uint16_t)std::clamp(s, 0.0, 65535.0);
            }
        }
    return p;
}

// The film grain hash, evaluated here from its definition.
int grainRef(uint32_t x, uint32_t y)
{
    // Keeps the low 32 bits. Sums and products are formed in 64-bit unsigned arithmetic and then
    // cut, so each step is exact modulo 2^32 and wraps without undefined behaviour, even for large
    // coordinates.
    auto u = [](uint64_t v) { return (uint32_t)v; };
    const uint32_t a1 = u(0xA3117ull * y + 0xC0DC02 + (uint64_t)x * u(0xC8B3ull * y + 0x89FB1));
    const uint32_t a2 = u(7ull * y + 0xEC + (uint64_t)x * (y + 0x11ull));
    const uint32_t b1 = u(0xD180F7ull * y + 0x2487059A + (uint64_t)x * u(0x51C1Full * y + 0xBD107B));
    const uint32_t b2 = u(0x35ull * y + 0x15D0 + (uint64_t)x * (y + 0x61ull));
    const uint32_t c1 = u(0xAD369ull * y + 0x1A4CB82 + (uint64_t)x * u(0x787Full * y + 0xDA663));
    const uint32_t c2 = u(19ull * y + 0x2E4 + (uint64_t)x * (y + 0x1Full));
    const uint32_t d1 = u(0x8A9479ull * y + 0x26C41D34 + (uint64_t)x * u(0x47867ull * y + 0xECED53));
    const uint32_t d2 = u(0x43ull * y + 0x7D8 + (uint64_t)x * (y + 0x17ull));
    const uint32_t e1 = u(0x6D1D005Bull * y + 0x1F5247E9);
    const uint32_t e2 = u(0xDAFDAEB9ull * y + 0xC4C2DF3);
    const uint32_t e3 = u((uint64_t)u(0x42A83ull * y + 0x5C2F7A1) * 0x93FC3BA1ull);
    const uint32_t e4 = u((uint64_t)u(0x42A83ull * y + 0x5C2F7A1) * 0xDC7351B7ull);
    const uint32_t h = u((uint64_t)u((uint64_t)u((uint64_t)c1 * c2 + e3) +
                                     (uint64_t)u((uint64_t)b1 * b2 + e2) * u((uint64_t)a1 * a2 + e1)) *
                         u((uint64_t)d1 * d2 + e4));
    // Bits 16 to 30 of the hash are kept and centred, giving -16384 to 16383. For example
    // 0x7FFF0000 gives 32767 - 16384 = 16383 and 0x80000000 gives 0 - 16384 = -16384; the mask
    // drops the sign bits that the shift brings in.
    const int32_t hs = (int32_t)h;
    return ((hs >> 16) & 0x7FFF) - 16384;
}

// Peak signal-to-noise ratio in dB against the 16-bit peak of 65535. It walks the length of a, so
// b must be at least as long and a must not be empty.
double psnr(const Pixels& a, const Pixels& b)
{
    double se = 0;
    for (size_t i = 0; i < a.size(); ++i)
        se += ((double)a[i] - b[i]) * ((double)a[i] - b[i]);
    // The floor of 1e-9 below stands in for a zero error, so identical pictures give about 186 dB
    // instead of a division by zero.
    const double mse = se / (double)a.size();
    return 10.0 * std::log10(65535.0 * 65535.0 / std::max(mse, 1e-9));
}

}  // namespace

// ---- sizes, doublings, progress shares -------------------------------------------------------

TEST_F(SuperResolution, ZoomGivesTheTargetSizeThroughItsDoublings)
{
    struct Case {
        float zoom;
        int w, h, iterations;
        bool rescaled;
    };
    // There is at least one doubling, and doublings go on until the target is covered. Zoom 3
    // doubles 100 x 80 twice to 400 x 320 and then scales to 300 x 240; zoom 1 doubles once and
    // scales back down. Powers of two from 2 upwards land exactly and skip the final scaling.
    const Case cases[] = {{2.0f, 200, 160, 1, false}, {3.0f, 300, 240, 2, true}, {0.5f, 50, 40, 1, true},
                          {1.0f, 100, 80, 1, true},   {4.0f, 400, 320, 2, false}};
    const Pixels src = structured(100, 80);
    for (const Case& c : cases) {
        Args a;
        a.zoom = c.zoom;
        const SRRun r = runSR(src, 100, 80, a);
        EXPECT_EQ(r.result, 0) << c.zoom;
        EXPECT_EQ(r.w, c.w) << c.zoom;
        EXPECT_EQ(r.h, c.h) << c.zoom;
        // Doublings are numbered from 0 in the trace, so finding the line for iterations - 1 and
        // not the one for iterations pins the exact count.
        EXPECT_EQ(contains(r.out, "It:" + std::to_string(c.iterations - 1) + " - "), true) << c.zoom;
        EXPECT_EQ(contains(r.out, "It:" + std::to_string(c.iterations) + " - "), false) << c.zoom;
        EXPECT_EQ(contains(r.out, " ms Scale to final size\r\n"), c.rescaled) << c.zoom;
    }
}

TEST_F(SuperResolution, ProgressSharesGrowWithTheSquareOfTheDoubling)
{
    const Pixels src = structured(12, 10);
    Args a;
    // The weights are 1, 4 and 9, with sum 14. Padd is the sum of the shares already spent, so the
    // third doubling starts at 1/14 + 4/14 = 0.357143 and its 9/14 brings the total to 1. The 96 x
    // 80 result is then scaled to 60 x 50.
    a.zoom = 5.0f;  // three doublings: 1/14, 4/14, 9/14
    const SRRun r = runSR(src, 12, 10, a);
    EXPECT_TRUE(contains(r.out, "It:0 - Padd:0.000000 - Pmul:0.071429\r\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "It:1 - Padd:0.071429 - Pmul:0.285714\r\n"));
    EXPECT_TRUE(contains(r.out, "It:2 - Padd:0.357143 - Pmul:0.642857\r\n"));
    EXPECT_EQ(r.w, 60);
    EXPECT_EQ(r.h, 50);
}

TEST_F(SuperResolution, TraceLinesAsPrinted)
{
    const Pixels src = structured(16, 12);
    Args a;
    a.saturation = 0.9f;  // applied as 0.6
    a.grain = 0.5f;
    const SRRun r = runSR(src, 16, 12, a);
    const std::string header =
        "------------------------------------------------\r\n"
        "zoom       = 2.000000\r\ntone       = 0.500000\r\nsaturation = 0.600000\r\nartifacts  = 0.000000\r\n"
        "sharpen    = 0.000000\r\ngrain      = 0.500000\r\npatchtype  = 0\r\nsearchtype = 0\r\naliasing   = 0\r\n"
        "SRmse      = 0x4000\r\nSReq       = 0x0300\r\nSRbc       = 25\r\nSRpr       = 0xF800\r\n";
    // The header must open the output, with nothing printed before it. The lines that follow carry
    // timings and counts that vary, so they are matched by their fixed parts and their order is
    // not checked.
    EXPECT_EQ(r.out.substr(0, header.size()), header);
    for (const char* line : {" ms Zoom Patch Image\r\n", " ms Create Patchlist\r\n", "  Patches found: ",
                             " ms Solid Patches/Divide Patchsums\r\n", "  Max in class: ", " of 512\r\n",
                             " ms Create Patchclasses\r\n", " ms Solid Patchclass List\r\n", " ms SuperResolution\r\n",
                             " ms Color normalization\r\n", "Cross Color Reduction: ", " ms Calc Superresolution\r\n",
                             " ms Add Grain\r\n"})
        EXPECT_TRUE(contains(r.out, line)) << line;
}

TEST_F(SuperResolution, BadZoomFailsAndKeepsThePreviousResult)
{
    const Pixels src = structured(10, 8);
    const SRRun first = runSR(src, 10, 8, Args{});
    ASSERT_EQ(first.w, 20);
    // Each of these zooms is refused with -1 and leaves the stored picture alone, so runSR hands
    // back the 20 x 16 result of the first run. NaN needs its own case because a plain test for
    // zoom <= 0 is false for it.
    for (float zoom : {0.0f, -2.0f, std::nanf(""), INFINITY}) {
        Args a;
        a.zoom = zoom;
        const SRRun r = runSR(src, 10, 8, a);
        EXPECT_EQ(r.result, -1) << zoom;
        EXPECT_EQ(r.w, 20);
        EXPECT_EQ(r.image, first.image);
    }
    // A null source has its own code, -2, which tells it apart from a bad zoom.
    EXPECT_EQ(MP_SR_SuperResolutionImage(0, 0, 0x4000, 0x300, 25, 0xF800, 2, 0.5f, 0, 0, 0, 0, 0, nullptr, 10, 8, -1), -2);
}

// ---- pre-processing ---------------------------------------------------------------------------

TEST_F(SuperResolution, PreprocessingRunsTheEffectsByNameWithTheirRows)
{
    // Listed in the order in which they have to run. The recorder's names are compared as a whole
    // vector, so a changed order fails just as a missing or repeated call does.
    const std::vector<std::string> names = {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDynamicLuminance",
                                            "MP_calcPixelKernelSharpen", "MP_calcPixelSharpen",
                                            "MP_calcPixelColorIntensity"};
    struct Case {
        float tone, saturation, artifacts, sharpen;
        std::vector<std::string> expected;
    };
    // Tone 0.5005 is close enough to 0.5 to count as neutral. A sharpen amount alone starts two
    // kernels, the kernel sharpen first.
    const Case cases[] = {
        {0.5f, 0, 0, 0, {}},
        {0.5005f, 0, 0, 0, {}},
        {0.7f, 0, 0, 0, {"MP_calcPixelDynamicLuminance"}},
        {0.3f, 0.4f, 0.5f, 0.6f, names},
        {0.5f, 0, 0, 0.2f, {"MP_calcPixelKernelSharpen", "MP_calcPixelSharpen"}},
    };
    const Pixels src = structured(12, 10);
    for (const Case& c : cases) {
        fixtures::KernelRecorder rec(names, false);
        Args a;
        // The recorded size must be 12 x 10 and each name may appear once, so a second round on
        // the 24 x 20 picture would fail the test.
        a.zoom = 4.0f;  // two doublings: pre-processing only in the first
        a.tone = c.tone;
        a.saturation = c.saturation;
        a.artifacts = c.artifacts;
        a.sharpen = c.sharpen;
        runSR(src, 12, 10, a);
        EXPECT_EQ(rec.names(), c.expected) << c.tone;
        for (const fixtures::SKernelCall& k : rec.calls()) {
            EXPECT_EQ(k.width, 12u);
            EXPECT_EQ(k.height, 10u);
            EXPECT_EQ(k.source, k.destination) << "in place";
            // Three channels of 16 bits make 6 bytes per pixel.
            EXPECT_EQ(k.bpsrc, 6u);
            EXPECT_EQ(k.bpdst, 6u);
            EXPECT_EQ(k.params.previewscalingfactor, 1.0f);
            const auto& p = k.params.p;
            if (k.name == "MP_calcPixelDeNoiseLumHD") {
                // The amount is passed on at a fifth: artifacts 0.5 arrives as 0.1.
                EXPECT_FLOAT_EQ(p[0][0], c.artifacts * 0.2f);
                EXPECT_FLOAT_EQ(p[1][0], 0.223f);
                const float pts[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
                for (int i = 0; i < 12; ++i)
                    EXPECT_FLOAT_EQ(p[2][i], pts[i]);
                EXPECT_EQ(p[3][1], 100.0f);
                EXPECT_EQ(p[4][0], 0.0f);
            } else if (k.name == "MP_calcPixelDynamicLuminance") {
                EXPECT_EQ(p[0][0], c.tone);
                EXPECT_EQ(p[2][1], 100.0f);
            } else if (k.name == "MP_calcPixelKernelSharpen") {
                // The kernel sharpen takes half the amount in row 2, so sharpen 0.6 arrives as
                // 0.3, while the plain sharpen below receives the full 0.6.
                const float rows[8] = {0.5f, 0, c.sharpen * 0.5f, 0.5f, 0.5f, 1, 1, 0.5f};
                for (int r = 0; r < 8; ++r)
                    EXPECT_FLOAT_EQ(p[r][0], rows[r]) << r;
                EXPECT_EQ(p[8][1], 100.0f);
            } else if (k.name == "MP_calcPixelSharpen") {
                EXPECT_EQ(p[0][0], c.sharpen);
                EXPECT_FLOAT_EQ(p[1][2], 0.2f);
                EXPECT_EQ(p[2][1], 100.0f);
            } else if (k.name == "MP_calcPixelColorIntensity") {
                // The 0.4 used here lies under the point where saturation gets compressed, so it
                // must arrive unchanged.
                EXPECT_EQ(p[0][0], c.saturation);
                EXPECT_FLOAT_EQ(p[1][1], 0.5f);
                EXPECT_FLOAT_EQ(p[1][11], 0.5f);
                EXPECT_FLOAT_EQ(p[1][3], 1.0f);
            }
        }
    }
}

TEST_F(SuperResolution, SaturationAboveHalfIsCompressed)
{
    fixtures::KernelRecorder rec({"MP_calcPixelColorIntensity"}, false);
    const Pixels src = structured(8, 6);
    Args a;
    a.saturation = 0.9f;
    runSR(src, 8, 6, a);
    // ASSERT rather than EXPECT, because the next line indexes the first call and would read past
    // the end of an empty list.
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_FLOAT_EQ(rec.calls()[0].params.p[0][0], 0.6f);
}

TEST_F(SuperResolution, MissingPreprocessingDriversLeaveThePicture)
{
    // The drivers have not all landed: the run is the same as without them.
    const Pixels src = structured(16, 12);
    const SRRun plain = runSR(src, 16, 12, Args{});
    // All four settings are away from neutral, so all five effects are asked for, and the picture
    // must still match the plain run pixel for pixel.
    Args a;
    a.tone = 0.8f;
    a.saturation = 0.3f;
    a.artifacts = 0.3f;
    a.sharpen = 0.3f;
    fixtures::KernelRecorder rec({"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDynamicLuminance",
                                  "MP_calcPixelKernelSharpen", "MP_calcPixelSharpen", "MP_calcPixelColorIntensity"},
                                 false);
    const SRRun r = runSR(src, 16, 12, a);
    EXPECT_EQ(r.image, plain.image);
}

// ---- one doubling ------------------------------------------------------------------------------

namespace {
// Block means of every 2 x 2 window written to the inner pixels of the doubled picture.
Pixels meanPrediction(const Pixels& img, int w, int h, int shift)
{
    // Starts as zeros, and the window at (x, y) fills columns 2x + 1 and 2x + 2 of rows 2y + 1 and
    // 2y + 2. For width w this covers columns 1 to 2w - 2, so a frame one pixel wide stays 0, just
    // as a single pass leaves it.
    Pixels out((size_t)4 * w * h * 3, 0);
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int xx, int yy) { return (int)img[((size_t)yy * w + xx) * 3 + c]; };
                // The mean is cut, not rounded: 1, 2, 2, 2 sum to 7 and give 1. Comparisons with
                // the engine are exact, so this rounding has to match.
                const int m = (at(x, y) + at(x + 1, y) + at(x, y + 1) + at(x + 1, y + 1)) >> 2;
                for (int j = 0; j < 4; ++j)
                    out[((size_t)(2 * y + 1 + j / 2) * 2 * w + 2 * x + 1 + j % 2) * 3 + c] = (uint16_t)(m >> shift);
            }
    return out;
}

// Runs a single doubling without the surrounding steps of a whole run, so the frame is not filled
// and no colour normalisation takes place. It works with the current SR settings, which the caller
// sets beforehand.
Pixels onePass(const Pixels& img, int w, int h, int searchtype, int patchtype, int shift = 0)
{
    // Takes the source size; the picture read back afterwards is twice as wide and high. A fresh
    // allocation also clears the result of an earlier pass, which the all-zero comparisons depend
    // on.
    MP_SR_AllocImageMemory(w, h);
    testing::internal::CaptureStdout();
    MP_SR_CalcSuperResolution(img.data(), w, h, searchtype, patchtype, shift, 0.0f, 1.0f, -1);
    testing::internal::GetCapturedStdout();
    int sw = 0, sh = 0;
    const uint16_t* p = MP_SR_GetSRImageData(&sw, &sh);
    return p ? Pixels(p, p + (size_t)sw * sh * 3) : Pixels();
}
}  // namespace

TEST_F(SuperResolution, UniformPictureIsReplicated)
{
    const Pixels src = fixtures::uniformRGB(9, 7, 12000, 30000, 50000);
    const Pixels out = onePass(src, 9, 7, 0, 5);
    EXPECT_EQ(MP_SR_GetPatchCount(), 0) << "every window is flat";
    EXPECT_EQ(out, meanPrediction(src, 9, 7, 0));
    // The whole run: every pixel keeps its value.
    const SRRun r = runSR(src, 9, 7, Args{});
    // The source has one colour throughout, so its first pixel, picked by i % 3, serves for every
    // position. The frame is included here because a whole run fills it.
    for (size_t i = 0; i < r.image.size(); ++i)
        ASSERT_NEAR(r.image[i], src[i % 3], 2) << i;
}

TEST_F(SuperResolution, WithoutAUsableDictionaryEveryBlockTakesItsMean)
{
    const int w = 20, h = 14;
    const Pixels src = structured(w, h, 3);
    const Pixels means = meanPrediction(src, w, h, 0);
    // A key mask that enters nothing.
    SRpr = 0xF000;
    SRmaxpatches = 0x400000;
    SReq = 0x300;
    EXPECT_EQ(onePass(src, w, h, 0, 5), means);
    // A dictionary refused by the allocation limit (the pictures still fit).
    SRpr = 0xF800;
    SRmaxpatches = 0x800000;
    // One mebibyte leaves ample room for the doubled 40 x 28 picture of 6720 bytes but not for the
    // dictionary, so the pass has to go on without one.
    MP_SetAllocationLimit(1 << 20);
    EXPECT_EQ(onePass(src, w, h, 1, 5), means);
    // Restored before the next part, so that the dictionary fits again and the search settings
    // alone decide the outcome.
    MP_SetAllocationLimit(savedLimit);
    // No search (SRbc 0, or SRmse 2^31 - 1).
    SRbc = 0;
    EXPECT_EQ(onePass(src, w, h, 2, 5), means);
    // Back to a working class budget, so that SRmse is the one setting that stops the search.
    SRbc = 25;
    SRmse = INT_MAX;
    EXPECT_EQ(onePass(src, w, h, 0, 5), means);
}

TEST_F(SuperResolution, UnknownPatchOrSearchTypesAddNothing)
{
    const Pixels src = structured(10, 8);
    SRpr = 0xF800;
    SRmaxpatches = 0x800000;
    // Zeros, not block means: an unknown patch type, and likewise an unknown search type below,
    // skips even the fallback that a missing match would get.
    EXPECT_EQ(onePass(src, 10, 8, 0, 12), Pixels(20 * 16 * 3, 0));
    EXPECT_EQ(onePass(src, 10, 8, 3, 0), Pixels(20 * 16 * 3, 0));
}

TEST_F(SuperResolution, StructuredWindowsAreLearnedAndPredicted)
{
    const int w = 40, h = 30;
    const Pixels src = structured(w, h, 5);
    SRpr = 0xF800;
    SRmaxpatches = 0x800000;
    SReq = 0x300;
    SRmse = 0x4000;
    SRbc = 25;
    for (int searchtype : {0, 1, 2}) {
        const Pixels out = onePass(src, w, h, searchtype, 3);
        EXPECT_GT(MP_SR_GetPatchCount(), 0);
        // 0x800000 is 8388608, and divided by 2^14 it gives 512 entries per class, the figure the
        // trace prints as " of 512".
        EXPECT_EQ(MP_SR_GetMaxPerClass(), 0x800000 >> 14);
        EXPECT_NE(out, meanPrediction(src, w, h, 0)) << "some blocks come from the dictionary";
    }
}

namespace {
// A 4 x 4 grey picture whose half-size copy is exactly the 2 x 2 window given
// (columns 2x - 1 and 2x carry the same value), so the dictionary holds one entry.
Pixels pictureForWindow(const int win[4])
{
    Pixels p(16 * 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Maps positions 0, 1, 2, 3 to 0, 1, 1, 1. The half-size copy takes position 0 alone
            // and then averages 1 and 2, so it gets the window values back without rounding.
            const int sx = std::min((x + 1) / 2, 1), sy = std::min((y + 1) / 2, 1);
            const int v = win[sy * 2 + sx];
            for (int c = 0; c < 3; ++c)
                p[(y * 4 + x) * 3 + c] = (uint16_t)v;
        }
    return p;
}
}  // namespace

TEST_F(SuperResolution, SearchVisitsTwoTimesSRbcMinusOneClasses)
{
    // The class is the mean divided by 4. The four values differ from each other, which makes the
    // orientation found at the end unambiguous.
    const int win[4] = {10000, 30000, 20000, 40000};  // mean 25000, class 6250
    const Pixels img = pictureForWindow(win);
    SRpr = 0xF800;
    SRmaxpatches = 0x800000;
    SReq = 0x300;
    SRmse = 0;  // never good enough: the class budget decides
    MP_SR_AllocImageMemory(4, 4);
    testing::internal::CaptureStdout();
    MP_SR_CreatePatches_PermutationRGBPatches(1, 3, 4, 4, 4, 0, 0.0f, 1.0f, img.data(), -1);
    testing::internal::GetCapturedStdout();
    // The search cases below mean nothing unless exactly this one window was entered, hence the
    // ASSERT.
    ASSERT_EQ(MP_SR_GetPatchCount(), 1);
    struct Case {
        int bc, classOffset;
        bool found;
    };
    // The search reaches SRbc - 1 classes to either side of the query's own. SRbc 25 covers
    // offsets -24 to 24, which is 49 classes, so 24 is found and 25 is not; SRbc 1 looks at its
    // own class alone, and zero or a negative value looks at none.
    const Case cases[] = {{25, 0, true},  {25, 24, true},  {25, -24, true}, {25, 25, false}, {25, -25, false},
                          {1, 0, true},   {1, 1, false},   {1, -1, false},  {2, 1, true},    {2, -1, true},
                          {2, 2, false},  {0, 0, false},   {-3, 0, false}};
    // Query pixels are passed at a sixteenth of their sample value: 625, 1875, 1250 and 2500. The
    // mean given to the search stays at full scale.
    const int q[4] = {10000 >> 4, 30000 >> 4, 20000 >> 4, 40000 >> 4};
    for (const Case& c : cases) {
        SRbc = c.bc;
        int K = -1;
        // One class spans 4 units of the mean, so offset 24 queries with 25096, class 6274,
        // against the entry in class 6250. The pixels stay the same, so distance in classes alone
        // decides.
        const int p = MP_SR_SearchPatch(q, 25000 + 4 * c.classOffset, 1, &K);
        EXPECT_EQ(p >= 0, c.found) << "SRbc " << c.bc << " offset " << c.classOffset;
    }
    // SRmse 2^31 - 1: no search at all.
    SRbc = 25;
    SRmse = INT_MAX;
    EXPECT_EQ(MP_SR_SearchPatch(q, 25000, 1, nullptr), -1);
    // A rotated query matches with the quarter turn when orientations are searched.
    SRmse = 0;
    // The window with its right column turned into the top row: 1875, 2500 over 625, 1250. The
    // mean is unchanged, so the class is too, and only the pixel order has to be resolved.
    const int turned[4] = {q[1], q[3], q[0], q[2]};
    int K = -1;
    EXPECT_GE(MP_SR_SearchPatch(turned, 25000, 6, &K), 0);
    // K selects a row of the orientation table that tells which entry pixel lies under each query
    // pixel. Here that row has to read 1, 3, 0, 2.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(turned[j], q[MP_SR_Orientation[K][j]]);
    MP_SR_FreeMemory();
}

TEST_F(SuperResolution, ChannelTransforms)
{
    // Window pixels (R, G, B).
    const uint16_t px[12] = {1000, 2000, 3000, 5000, 4000, 100, 60000, 30000, 7, 800, 900, 65535};
    const Pixels img(px, px + 12);
    auto tr = [&](int t) {
        // Starting from -1 shows whether a transform wrote its output, since none of the valid
        // results expected below is negative.
        int v[4] = {-1, -1, -1, -1};
        MP_SR_GetPatchPermutation(t, img.data(), v, 2);
        return std::vector<int>(v, v + 4);
    };
    EXPECT_EQ(tr(0), (std::vector<int>{1000, 5000, 60000, 800}));
    // Transform 3 is the channel mean, cut: (5000 + 4000 + 100) / 3 = 3033.
    EXPECT_EQ(tr(3), (std::vector<int>{2000, 3033, 30002, 22411}));
    // Transform 8 counts green twice: (5000 + 2 * 4000 + 100) / 4 = 3275.
    EXPECT_EQ(tr(8), (std::vector<int>{2000, 3275, 30001, 17033}));
    // Transform 13 multiplies red and green, each first divided by 16 and cut: 1000 gives 62 and
    // 2000 gives 125, so the first pixel is 7750 >> 8 = 30. Shifting before the product loses low
    // bits, so multiplying first would give other values.
    EXPECT_EQ(tr(13), (std::vector<int>{(62 * 125) >> 8, (312 * 250) >> 8, (3750 * 1875) >> 8, (50 * 56) >> 8}));
    // Transform 16 is the absolute difference of red and green, so 1000 and 2000 give 1000 just as
    // 5000 and 4000 do.
    EXPECT_EQ(tr(16), (std::vector<int>{1000, 1000, 30000, 100}));
    // Transform 21 subtracts the window's smallest blue, 7, from each blue, so the third pixel
    // becomes 0.
    EXPECT_EQ(tr(21), (std::vector<int>{2993, 93, 0, 65528}));
    // Transform 22 lifts red until the largest in the window reaches 65535. That largest is 60000,
    // so every pixel gains 5535 and 1000 becomes 6535.
    EXPECT_EQ(tr(22), (std::vector<int>{6535, 10535, 65535, 6335}));
    EXPECT_EQ(tr(25), (std::vector<int>{-1, -1, -1, -1})) << "outside 0..24 writes nothing";
    EXPECT_EQ(tr(-1), (std::vector<int>{-1, -1, -1, -1}));
}

// ---- the whole run on any band count -------------------------------------------------------------

TEST_F(SuperResolution, RunIsIdenticalOnAnyBandCount)
{
    struct Case {
        int w, h, patchtype, aliasing, searchtype;
        float zoom, grain;
    };
    const Case cases[] = {{24, 18, 3, 0, 0, 2.0f, 0.0f},
                          {24, 18, 5, 2, 1, 3.0f, 0.3f},
                          {24, 18, 2, 1, 2, 2.0f, 0.0f},
                          {6, 1537, 0, 0, 0, 2.0f, 0.2f}};  // 3074 rows doubled
    for (const Case& c : cases) {
        const Pixels src = structured(c.w, c.h, 9);
        Args a;
        a.patchtype = c.patchtype;
        a.aliasing = c.aliasing;
        a.searchtype = c.searchtype;
        a.zoom = c.zoom;
        a.grain = c.grain;
        Pixels reference;
        // One thread has to come first because it supplies the reference. The results are compared
        // exactly, so neither the split into bands nor their timing may change a single sample.
        for (int threads : {1, 2, 8}) {
            ThreadCountScope scope(threads);
            const SRRun r = runSR(src, c.w, c.h, a);
            EXPECT_EQ(r.result, 0);
            if (threads == 1)
                reference = r.image;
            else
                EXPECT_EQ(r.image, reference) << c.h << " rows, patchtype " << c.patchtype << " on " << threads;
        }
    }
}

TEST_F(SuperResolution, AliasingPassesEndInTheStartingOrientation)
{
    // A picture with no mirror symmetry: any leftover mirror or flip shows.
    const Pixels src = structured(14, 10, 2);
    for (int aliasing : {1, 2}) {
        Args a;
        a.aliasing = aliasing;
        a.patchtype = 1;
        const SRRun r = runSR(src, 14, 10, a);
        // The baseline has another patch type as well as no aliasing passes, so equality cannot be
        // expected. The bound is on the mean difference per sample, 1500 out of 65535.
        const SRRun r0 = runSR(src, 14, 10, Args{});
        double diff = 0;
        for (size_t i = 0; i < r.image.size(); ++i)
            diff += std::abs((double)r.image[i] - r0.image[i]);
        EXPECT_LT(diff / r.image.size(), 1500.0) << aliasing;
    }
}

TEST_F(SuperResolution, MirrorAndFlipAreInvolutions)
{
    const Pixels src = structured(7, 5);
    Pixels p = src;
    testing::internal::CaptureStdout();
    MP_SR_MirrorImageBuffer(p.data(), 7, 5);
    // The first pixel must now be the last one of its row, which shows that the call moved
    // something; a function doing nothing would also pass the round trip. The flip is checked in
    // the same way with the first pixel of the last row.
    EXPECT_EQ(p[0], src[6 * 3]);
    MP_SR_MirrorImageBuffer(p.data(), 7, 5);
    EXPECT_EQ(p, src);
    MP_SR_FlipImageBuffer(p.data(), 7, 5);
    EXPECT_EQ(p[0], src[4 * 7 * 3]);
    MP_SR_FlipImageBuffer(p.data(), 7, 5);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(p, src);
    EXPECT_TRUE(contains(out, " ms Mirror buffer\r\n"));
    EXPECT_TRUE(contains(out, " ms Flip buffer\r\n"));
}

TEST_F(SuperResolution, BordersRepeatTheirNeighbours)
{
    const Pixels src = structured(12, 9);
    const SRRun r = runSR(src, 12, 9, Args{});
    ASSERT_EQ(r.w, 24);
    // Borders are filled before the colour normalisation, which then keeps
    // each pixel's channel sum: equal sums along the border.
    auto sum = [&](int x, int y) {
        const uint16_t* p = &r.image[((size_t)y * r.w + x) * 3];
        return (int)p[0] + p[1] + p[2];
    };
    // The corner rows are left to the loop over x, which compares rows 0 and 1 at every column,
    // the outer ones included. The tolerance of 3 allows one unit of rounding per channel.
    for (int y = 1; y < r.h - 1; ++y) {
        EXPECT_NEAR(sum(0, y), sum(1, y), 3);
        EXPECT_NEAR(sum(r.w - 1, y), sum(r.w - 2, y), 3);
    }
    for (int x = 0; x < r.w; ++x) {
        EXPECT_NEAR(sum(x, 0), sum(x, 1), 3);
        EXPECT_NEAR(sum(x, r.h - 1), sum(x, r.h - 2), 3);
    }
}

// ---- colour normalisation and grain ------------------------------------------------------------

TEST_F(SuperResolution, ColourNormalisationKeepsChannelSums)
{
    const int w = 15, h = 11;
    const Pixels colour = structured(w, h, 4);
    for (int threads : {1, 8}) {
        ThreadCountScope scope(threads);
        MP_SR_AllocImageMemory(w, h);
        int sw, sh;
        uint16_t* img = MP_SR_GetSRImageData(&sw, &sh);
        const Pixels before = structured(sw, sh, 7);
        // The engine hands out its own buffer, so writing here replaces the picture that the
        // normalisation will work on. The copy in before keeps the sums to compare with.
        std::copy(before.begin(), before.end(), img);
        testing::internal::CaptureStdout();
        MP_SR_ColorNormalization(colour.data(), w, h, -1, 0.0f, 1.0f);
        testing::internal::GetCapturedStdout();
        int checked = 0;
        for (int i = 0; i < sw * sh; ++i) {
            const uint16_t* p = img + i * 3;
            // A channel at 65535 may have been clipped, and then the sum cannot be kept, so such
            // pixels are left out. The count below demands that more than half remain, so the
            // check cannot pass by skipping nearly everything.
            if (p[0] == 65535 || p[1] == 65535 || p[2] == 65535)
                continue;
            const int s0 = before[i * 3] + before[i * 3 + 1] + before[i * 3 + 2];
            ASSERT_NEAR(p[0] + p[1] + p[2], s0, 3) << i;
            ++checked;
        }
        EXPECT_GT(checked, sw * sh / 2);
    }
    // A black source keeps its black.
    const Pixels black(w * h * 3, 0);
    // All channel sums are 0 here, in the source as well as the enlargement. The result must be
    // exactly 0, without a tolerance.
    const SRRun r = runSR(black, w, h, Args{});
    EXPECT_EQ(r.image, Pixels(r.image.size(), 0));
}

TEST_F(SuperResolution, GrainIsThePositionHash)
{
    struct Case {
        int w, h, threads;
        float amount;
    };
    const Case cases[] = {{13, 9, 1, 0.075f}, {13, 9, 2, 0.075f}, {13, 9, 8, 0.3f}, {5, 1537, 8, 0.15f}};
    for (const Case& c : cases) {
        ThreadCountScope scope(c.threads);
        MP_SR_AllocImageMemory(c.w, c.h);
        int sw, sh;
        uint16_t* img = MP_SR_GetSRImageData(&sw, &sh);
        // Red lies near 0 and blue near 65535, so noise of either sign clips at one end, while
        // green in the middle shows it whole.
        for (int i = 0; i < sw * sh * 3; ++i)
            img[i] = (uint16_t)(i % 3 == 0 ? 100 : i % 3 == 1 ? 32768 : 65500);
        testing::internal::CaptureStdout();
        MP_SR_AddGrain(c.amount);
        testing::internal::GetCapturedStdout();
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                // A hash of 8192 at amount 0.075 gives 0.5 * 0.075 * 65535 = 2457.56, and green
                // 32768 becomes 35225 after cutting. One noise value serves all three channels.
                // The comparison is exact, so the order of these float operations matters.
                const float noise = (float)grainRef((uint32_t)x, (uint32_t)y) * (1.0f / 16384.0f) * c.amount * 65535.0f;
                const uint16_t base[3] = {100, 32768, 65500};
                for (int k = 0; k < 3; ++k) {
                    const float s = (float)base[k] + noise;
                    const uint16_t e = s <= 0 ? 0 : s >= 65535 ? 65535 : (uint16_t)(int)s;
                    ASSERT_EQ(img[((size_t)y * sw + x) * 3 + k], e) << x << "," << y << " on " << c.threads;
                }
            }
    }
}

TEST_F(SuperResolution, GrainBelowTheThresholdAddsNothingAndRepeats)
{
    const Pixels src = structured(10, 8);
    Args a;
    // Just under the amount at which grain starts: the step is skipped altogether, its trace line
    // included.
    a.grain = 0.0009f;
    const SRRun none = runSR(src, 10, 8, a);
    EXPECT_FALSE(contains(none.out, "Add Grain"));
    EXPECT_EQ(none.image, runSR(src, 10, 8, Args{}).image);
    a.grain = 0.4f;
    // The noise depends on position and amount alone, so two runs with equal settings must agree
    // exactly.
    const SRRun g1 = runSR(src, 10, 8, a), g2 = runSR(src, 10, 8, a);
    EXPECT_EQ(g1.image, g2.image);
    EXPECT_NE(g1.image, none.image);
}

// ---- limits -------------------------------------------------------------------------------------

TEST_F(SuperResolution, RefusedSizesAreAllocationFailures)
{
    const Pixels src = structured(20, 16);
    // The final target (1000x) is refused: the doubled result stays.
    MP_SetAllocationLimit(100 << 20);
    Args a;
    // The target would be 20000 x 16000 pixels at 6 bytes, 1.92 billion bytes against a limit of
    // about 105 million. The run fails but keeps the 40 x 32 picture of its first doubling.
    a.zoom = 1000.0f;
    SRRun r = runSR(src, 20, 16, a);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.w, 40);
    EXPECT_EQ(r.h, 32);
    // The dictionary is refused: every block by its mean, result -1.
    MP_SetAllocationLimit(1 << 20);
    r = runSR(src, 20, 16, Args{});
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.w, 40);
    // The second doubling is refused: the first one's result stays.
    MP_SetAllocationLimit(40 * 32 * 6 + 100);
    // The limit is 7780 bytes: the first doubling needs 40 * 32 * 6 = 7680 and fits, the second
    // needs 80 * 64 * 6 = 30720 and does not. The key mask set below enters no patches, as in the
    // dictionary test above.
    a.zoom = 4.0f;
    a.pr = 0xF000;
    r = runSR(src, 20, 16, a);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.w, 40);
    EXPECT_EQ(r.h, 32);
    EXPECT_FALSE(r.image.empty());
}

TEST_F(SuperResolution, QuickSortSortsAscending)
{
    std::mt19937 rng(3);
    for (int n : {1, 2, 3, 10, 257}) {
        std::vector<int> v(n);
        // Values run from -25 to 24, so the 257-element case must contain duplicates.
        for (int& x : v)
            x = (int)(rng() % 50) - 25;
        std::vector<int> e = v;
        std::sort(e.begin(), e.end());
        // The upper bound is the index of the last element, not the length; a single element is
        // sorted as the range 0 to 0.
        MP_SR_quickSort(v.data(), 0, n - 1);
        EXPECT_EQ(v, e) << n;
    }
}

TEST_F(SuperResolution, RegionResamplerForms)
{
    const int sw = 8, sh = 6;
    const Pixels src = structured(sw, sh);
    // Equal size: a copy.
    Pixels t(sw * sh * 3);
    MP_SR_MT_zoomPreviewPicture(src.data(), t.data(), sw, sh, sw, sw, sh, 0, 0, sw, sh);
    EXPECT_EQ(t, src);
    // Halving: columns 2j - 1 and 2j, rows likewise (column / row 0 alone).
    Pixels half(4 * 3 * 3);
    MP_SR_MT_zoomPreviewPicture(src.data(), half.data(), 4, 3, 4, sw, sh, 0, 0, sw, sh);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            for (int c = 0; c < 3; ++c) {
                int s = 0, n = 0;
                // The corner averages one sample, the rest of row 0 and column 0 two, and inner
                // pixels four. Output column 3 reads source columns 5 and 6, so the last source
                // column, 7, is not used, nor is row 5.
                for (int y = std::max(0, 2 * i - 1); y <= 2 * i; ++y)
                    for (int x = std::max(0, 2 * j - 1); x <= 2 * j; ++x, ++n)
                        s += src[(y * sw + x) * 3 + c];
                EXPECT_NEAR(half[(i * 4 + j) * 3 + c], s / n, 1) << j << "," << i;
            }
    // The unused nine-tap resampler keeps a uniform picture.
    const Pixels u = fixtures::uniformRGB(5, 4, 1000, 2000, 3000);
    Pixels ut(10 * 8 * 3);
    // The target size comes before the source size here, the same order as in the other resampler.
    MP_SR_zoomPreviewPictureTest(10, 8, 5, 4, u.data(), ut.data());
    for (size_t i = 0; i < ut.size(); ++i)
        EXPECT_NEAR(ut[i], u[i % 3], 1);
}

// ---- quality beside a plain bicubic enlargement (reported, not gated) ----------------------------------

TEST_F(SuperResolution, HalvedAndEnlargedAgainBesideBicubic)
{
    const int w = 128, h = 96;
    const Pixels orig = structured(w, h, 21);
    Pixels half((w / 2) * (h / 2) * 3);
    // Both enlargements start from this one half-size copy, so the comparison between them
    // concerns the enlarging alone.
    MP_SR_MT_zoomPreviewPicture(orig.data(), half.data(), w / 2, h / 2, w / 2, w, h, 0, 0, w, h);
    Args a;
    a.patchtype = 5;
    a.searchtype = 1;
    const SRRun r = runSR(half, w / 2, h / 2, a);
    ASSERT_EQ(r.w, w);

    FIBITMAP* bmp = FreeImage_AllocateT(FIT_RGB16, w / 2, h / 2);
    ASSERT_NE(bmp, nullptr);
    for (int y = 0; y < h / 2; ++y) {
        FIRGB16* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bmp, h / 2 - 1 - y));
        for (int x = 0; x < w / 2; ++x) {
            const uint16_t* p = &half[((size_t)y * (w / 2) + x) * 3];
            line[x] = FIRGB16{p[0], p[1], p[2]};
        }
    }
    FIBITMAP* big = FreeImage_Rescale(bmp, w, h, FILTER_BICUBIC);
    ASSERT_NE(big, nullptr);
    Pixels bicubic((size_t)w * h * 3);
    for (int y = 0; y < h; ++y) {
        const FIRGB16* line = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(big, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            bicubic[((size_t)y * w + x) * 3] = line[x].red;
            bicubic[((size_t)y * w + x) * 3 + 1] = line[x].green;
            bicubic[((size_t)y * w + x) * 3 + 2] = line[x].blue;
        }
    }
    FreeImage_Unload(big);
    FreeImage_Unload(bmp);
    const double pSR = psnr(r.image, orig), pBicubic = psnr(bicubic, orig);
    // Puts the figure into the test report, so quality can be followed without making the
    // comparison with bicubic a condition.
    RecordProperty("psnr_superresolution", std::to_string(pSR));
    RecordProperty("psnr_bicubic", std::to_string(pBicubic));
    std::printf("PSNR halved and enlarged again: super-resolution %.2f dB, bicubic %.2f dB\n", pSR, pBicubic);
    // The one quality limit. 20 dB corresponds to a root mean square error of a tenth of the
    // range, about 6554, so it catches a broken or displaced picture rather than a slight loss of
    // quality.
    EXPECT_GT(pSR, 20.0) << "the enlargement resembles the original";
}
