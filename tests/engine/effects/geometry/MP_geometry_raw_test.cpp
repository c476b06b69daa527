// The geometry step of the RAW adjustment chain: its controls against a
// reference mapping written out plainly here, the automatic fit, thread
// independence and what a cancel leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "core/MP_dispatch.h"
#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/geometry/MP_geometry_raw.h"

namespace {

using Image = std::vector<uint16_t>;

// Geometry controls at their neutral positions, automatic fit off.
MP_Params rawParams(int w, int h)
{
    // Starting point of every test here; each then moves single controls, so a difference from the
    // neutral result belongs to the control it moved.
    MP_Params p = fixtures::neutralParams(w, h);
    for (int row = 0; row < 8; ++row)
        p.p[row][0] = 0.5f;
    p.p[4][0] = 0.0f;  // the zoom control's offset: 0 at its neutral position
    p.p[6][1] = 0.5f;
    p.p[7][1] = 0.5f;
    p.p[8][0] = 0.0f;
    return p;
}

// Works on copies, as the driver takes non-const pointers, and starts from a zeroed destination.
// Source and destination are separate here; the in-place form is exercised by the cancel and
// dispatcher tests.
Image run(const Image& src, int w, int h, const MP_Params& params, int threads = 4)
{
    ThreadCountScope scope(threads);
    Image dst(src.size(), 0);
    MP_Params p = params;
    Image in = src;
    EXPECT_EQ(MP_calcPixelRAWGeometry(w, h, in.data(), dst.data(), 6, 6, &p), 0);
    return dst;
}

// Samples the source at (tx, ty) as the kernel does: black outside.
void sample(const Image& src, int w, int h, float tx, float ty, uint16_t out[3])
{
    // The upper bounds are strict so that the bilinear sample still has a right and a lower
    // neighbour. A position exactly on the last column or row therefore counts as outside, and in
    // a picture one column wide no position is inside.
    if (tx >= 0.0f && ty >= 0.0f && tx < (float)w - 1.0f && ty < (float)h - 1.0f) {
        const MP_float3 c = MP_tex2D16intBilinear(w, h, src.data(), tx, ty);
        // The cast cuts off the fraction instead of rounding, one reason why the comparison allows
        // a small tolerance.
        out[0] = (uint16_t)(c.x * 65535.0f);
        out[1] = (uint16_t)(c.y * 65535.0f);
        out[2] = (uint16_t)(c.z * 65535.0f);
    } else {
        out[0] = out[1] = out[2] = 0;
    }
}

// A reference made from a plain mapping of output to source positions;
// pixels whose reference position lies within `margin` of the picture's
// edge are skipped (there the kernel's rounding may decide either way).
using Mapping = std::function<void(float x, float y, float& tx, float& ty)>;
// `map` takes an output pixel and returns where to read in the source. Inside and outside
// positions are both compared, the latter against black.
void expectMatchesReference(const Image& out, const Image& src, int w, int h, const Mapping& map,
                            int tolerance = 2, float margin = 0.01f)
{
    int compared = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float tx, ty;
            map((float)x, (float)y, tx, ty);
            const bool nearEdge = std::fabs(tx) < margin || std::fabs(ty) < margin ||
                                  std::fabs(tx - (float)(w - 1)) < margin || std::fabs(ty - (float)(h - 1)) < margin;
            if (nearEdge)
                continue;
            uint16_t ref[3];
            sample(src, w, h, tx, ty, ref);
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR((int)out[((size_t)y * w + x) * 3 + c], (int)ref[c], tolerance)
                    << "x " << x << " y " << y << " channel " << c;
            ++compared;
        }
    // Keeps the skipping from hiding a failure: of the 6144 pixels of a 96 x 64 picture more than
    // 5529 must really have been compared.
    EXPECT_GT(compared, w * h * 9 / 10);
}

constexpr int kW = 96, kH = 64;

TEST(RawGeometry, NeutralWithoutFitIsTheSlightMagnificationAboutTheCentre)
{
    const Image src = fixtures::texturedRGB(kW, kH, 7);
    const Image out = run(src, kW, kH, rawParams(kW, kH));
    const float cx = kW * 0.5f, cy = kH * 0.5f;
    expectMatchesReference(out, src, kW, kH, [&](float x, float y, float& tx, float& ty) {
        // The factor pulls the border just inside: column 95 reads from 48 + 47 * 0.9995 = 94.98,
        // below the limit of 95, and column 0 reads from 0.024. Both lie further from the edge
        // than the margin of 0.01, so they are compared.
        tx = cx + (x - cx) * 0.9995f;
        ty = cy + (y - cy) * 0.9995f;
    });
    // Every pixel lands inside, the last column and row included.
    for (int x = 0; x < kW; ++x) {
        const size_t last = ((size_t)(kH - 1) * kW + x) * 3;
        EXPECT_NE(out[last] + out[last + 1] + out[last + 2], 0) << x;
    }
}

// Rows of one control against the neutral result: whether it runs at all.
struct ControlCase {
    // `row` and `k` select `p.p[row][k]`, and `changes` says whether the picture must differ from
    // the neutral one in at least one value.
    const char* name;
    int row, k;
    float value;
    bool changes;
};

// A float step just above 0.5 is about 6e-8, so 0.5 + 1e-6 is some 17 steps away and a truly
// different value. A comparison with a wider tolerance would take it for neutral and fail these
// cases.
TEST(RawGeometry, LensComparesExactlyWithItsNeutralValue)
{
    const Image src = fixtures::texturedRGB(kW, kH, 3);
    const Image neutral = run(src, kW, kH, rawParams(kW, kH));
    const ControlCase cases[] = {
        {"LensExactlyNeutral", 0, 0, 0.5f, false},
        {"LensJustAbove", 0, 0, 0.5f + 1e-6f, true},
        {"LensJustBelow", 0, 0, 0.5f - 1e-6f, true},
        {"VerticalNeutral", 1, 0, 0.5f, false},
        {"VerticalFull", 1, 0, 1.0f, true},
        {"AspectWide", 5, 0, 0.8f, true},
        {"ScrollVDown", 6, 1, 0.7f, true},
    };
    for (const ControlCase& c : cases) {
        MP_Params p = rawParams(kW, kH);
        p.p[c.row][c.k] = c.value;
        EXPECT_EQ(run(src, kW, kH, p) != neutral, c.changes) << c.name;
    }
}

// The control maps to (0.5 - value) * 20 degrees: 0 gives 10, 1 gives -10 and 0.75 gives -5. The
// angle turns the vector from the centre to the sampling position, so the picture itself appears
// turned the other way.
TEST(RawGeometry, RotationZeroTurnsTheSamplingVectorByTenDegrees)
{
    const Image src = fixtures::texturedRGB(kW, kH, 5);
    struct Case {
        float value, degrees;
    };
    for (const Case& c : {Case{0.0f, 10.0f}, Case{1.0f, -10.0f}, Case{0.75f, -5.0f}}) {
        MP_Params p = rawParams(kW, kH);
        p.p[3][0] = c.value;
        const Image out = run(src, kW, kH, p);
        const float a = c.degrees * 3.14159265f / 180.0f;
        const float cx = kW * 0.5f, cy = kH * 0.5f;
        expectMatchesReference(out, src, kW, kH, [&](float x, float y, float& tx, float& ty) {
            const float X = (x - cx) * 0.9995f, Y = (y - cy) * 0.9995f;
            // The margin is wider than in the neutral test, because sine and cosine add rounding
            // to positions that now cross the edge at a slant.
            tx = cx + X * std::cos(a) - Y * std::sin(a);
            ty = cy + X * std::sin(a) + Y * std::cos(a);
        }, 2, 0.05f);
    }
}

// All channels of the source are non-zero, so a black pixel can only be one that was read from
// outside.
TEST(RawGeometry, ShiftRightBlackensTheLeftFifth)
{
    const Image src = fixtures::uniformRGB(kW * 2, kH, 40000, 30000, 20000);
    MP_Params p = rawParams(kW * 2, kH);
    p.p[6][0] = 1.0f;
    const Image out = run(src, kW * 2, kH, p);
    // For a width of 192 this is 38, so columns 0 to 36 must be black and 40 to 189 must not.
    // Columns 37 to 39 around the transition, the last two columns and the top and bottom rows are
    // left open.
    const int fifth = kW * 2 / 5;
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 0; x < kW * 2; ++x) {
            const size_t i = ((size_t)y * kW * 2 + x) * 3;
            const bool black = out[i] == 0 && out[i + 1] == 0 && out[i + 2] == 0;
            if (x < fifth - 1)
                ASSERT_TRUE(black) << x << "," << y;
            else if (x > fifth + 1 && x < kW * 2 - 2)
                ASSERT_FALSE(black) << x << "," << y;
        }
}

// Checks the search on its own first and then that the driver uses the zoom it returns, by setting
// that zoom by hand with the fit switched off.
TEST(RawGeometry, FitSettlesJustBelowOneAndMatchesItsOutput)
{
    const Image src = fixtures::texturedRGB(kW, kH, 9);
    MP_Params p = rawParams(kW, kH);
    p.p[8][0] = 1.0f;
    const float z = MP_RAWGeometryFitZoom(kW, kH, &p);
    EXPECT_LT(z, 1.0f);
    EXPECT_GT(z, 0.9995f - 0.001f);
    const Image out = run(src, kW, kH, p);
    MP_Params fixed = rawParams(kW, kH);
    // The control is an offset from 1, and for a zoom this close to 1 the subtraction is exact in
    // float. The images can therefore be compared for equality, without a tolerance.
    fixed.p[4][0] = z - 1.0f;  // the same zoom without the search
    EXPECT_EQ(out, run(src, kW, kH, fixed));
}

// Either the centre lies at three times the width, far outside the picture, or the picture has a
// single column, where tx >= 0 and tx < w - 1 = 0 cannot both hold. The search then returns its
// starting value of 5.01.
TEST(RawGeometry, FitWithoutAnyPassingCandidateStaysAtItsStart)
{
    struct Case {
        const char* name;
        int w, h;
        float centreX;
    };
    for (const Case& c : {Case{"CentreOutside", kW, kH, 3.0f}, Case{"OneColumn", 1, kH, 0.5f}}) {
        MP_Params p = rawParams(c.w, c.h);
        p.p[8][0] = 1.0f;
        p.p[7][0] = c.centreX;
        EXPECT_FLOAT_EQ(MP_RAWGeometryFitZoom(c.w, c.h, &p), 5.01f) << c.name;
    }
}

TEST(RawGeometry, SameResultOnOneTwoAndEightThreads)
{
    struct Case {
        int w, h;
    };
    // The tall picture is cut into several stripes on one and two threads.
    for (const Case& c : {Case{kW, kH}, Case{40, 300}}) {
        const Image src = fixtures::texturedRGB(c.w, c.h, 11);
        // Lens, vertical, rotation and fit are active together, so the zoom found by the search
        // has to be independent of the thread count as well as the pixels.
        MP_Params p = rawParams(c.w, c.h);
        p.p[0][0] = 0.7f;
        p.p[1][0] = 0.6f;
        p.p[3][0] = 0.45f;
        p.p[8][0] = 1.0f;
        const Image one = run(src, c.w, c.h, p, 1);
        EXPECT_EQ(run(src, c.w, c.h, p, 2), one) << c.h;
        EXPECT_EQ(run(src, c.w, c.h, p, 8), one) << c.h;
    }
}

TEST(RawGeometry, CancelLeavesTheDestinationUntouched)
{
    const Image src = fixtures::texturedRGB(kW, kH, 13);
    for (const bool inPlace : {false, true}) {
        // A previous driver leaves other content in the scratch buffer.
        Image other = fixtures::uniformRGB(kW, kH, 1, 2, 3);
        MP_Params pOther = rawParams(kW, kH);
        // The scratch buffer now holds a nearly black picture; if a cancelled run still copied the
        // buffer out, the destination would show it.
        ASSERT_EQ(MP_calcPixelRAWGeometry(kW, kH, other.data(), other.data(), 6, 6, &pOther), 0);
        // The separate destination differs from the source too, so a plain copy of the source
        // would also be noticed.
        Image dst = inPlace ? src : fixtures::uniformRGB(kW, kH, 500, 600, 700);
        const Image before = dst;
        Image in = src;
        MP_Params p = rawParams(kW, kH);
        p.p[3][0] = 0.3f;
        p.p[8][0] = 1.0f;
        MP_UI_SetIsCalculatingCancelRequest(1);
        const int result =
            MP_calcPixelRAWGeometry(kW, kH, inPlace ? dst.data() : in.data(), dst.data(), 6, 6, &p);
        // Cleared straight after the call, since the request would otherwise still stand for the
        // drivers run later.
        MP_UI_SetIsCalculatingCancelRequest(0);
        // A cancelled run is not reported as an error, so the caller cannot tell it from a
        // finished one by this value.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(dst, before) << (inPlace ? "in place" : "separate");
    }
}

TEST(RawGeometry, WithoutScratchBufferItFailsAndWritesNothing)
{
    const Image src = fixtures::texturedRGB(kW, kH, 19);
    Image dst = fixtures::uniformRGB(kW, kH, 9, 8, 7);
    const Image before = dst;
    const uint64_t savedLimit = MP_GetAllocationLimit();
    // Has to come before the call: a scratch buffer kept from an earlier run could be used again
    // without any allocation, and the limit would not be met.
    MP_ClearBuffer();
    // One byte less than the picture needs: 96 * 64 pixels of three 16-bit channels are 36864
    // bytes.
    MP_SetAllocationLimit((uint64_t)kW * kH * 6 - 1);
    MP_Params p = rawParams(kW, kH);
    p.p[3][0] = 0.3f;
    Image in = src;
    const int result = MP_calcPixelRAWGeometry(kW, kH, in.data(), dst.data(), 6, 6, &p);
    // Restored before the checks, so that a failure here does not leave later tests with the low
    // limit.
    MP_SetAllocationLimit(savedLimit);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dst, before);
}

TEST(RawGeometry, TheDispatcherRunsItByName)
{
    EXPECT_NE(MP_KernelTableDriver("MP_calcPixelRAWGeometry"), nullptr);
    Image img = fixtures::texturedRGB(kW, kH, 17);
    const Image before = img;
    MP_Params p = rawParams(kW, kH);
    p.p[3][0] = 0.2f;
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelRAWGeometry", kW, kH, img.data(), img.data(), 6, 6, &p, -1, 0.0f,
                                  1.0f),
              0);
    EXPECT_NE(img, before);
    // The dispatcher worked in place and `run` writes to a separate buffer on four threads, so
    // equality also needs the result to be independent of both.
    EXPECT_EQ(img, run(before, kW, kH, p));
}

}  // namespace
