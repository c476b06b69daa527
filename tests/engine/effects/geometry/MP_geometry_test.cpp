// What all geometry drivers share: the band and column plans cover every
// row and column once, the full pass is chosen by opacity alone, progress
// follows each driver's cadence, results do not depend on the effect run
// before, hostile controls stay defined, a cancel or a missing buffer leaves
// the destination as it was. Then the drivers' edge cases as one table.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "GeometryReference.h"
#include "TonemapFixture.h"
#include "core/MP_catalogue.h"
#include "core/MP_dispatch.h"
#include "effects/geometry/MP_geometry_drivers.h"
#include "core/kernelthreads.h"
#include "effects/geometry/MP_geometry.h"

namespace {

using georef::Image;
using georef::GeometryTest;

// ---- plans --------------------------------------------------------------------------------------

TEST(GeometryPlan, StripesCoverEveryRowOnce)
{
    // Heights up to 4100 pass 64 * n for the largest n (512), so each thread count meets pictures
    // too low for a second stripe as well as pictures tall enough for several.
    for (int n : {1, 2, 3, 8})
        for (int h = 1; h <= 4100; ++h) {
            const int S = MP_BandGroupCount(h, n);
            ASSERT_GE(S, 1);
            // Below 64 rows per band the plan must stay at a single stripe: with n = 3 that holds
            // up to h = 191, and from 192 on only S >= 1 is required.
            if (h < 64 * n) {
                ASSERT_EQ(S, 1) << h;
            }
            // start holds the furthest row reached so far. A band whose end does not pass it is
            // empty and leaves it alone, which is how a height smaller than the band count gets
            // through. At the end it must sit exactly on h.
            int start = 0;
            for (int i = 0; i < S; ++i)
                for (int j = 1; j <= n; ++j) {
                    const int end = MP_BandGroupedEnd(i, S, j, n, h);
                    ASSERT_LE(end, h);
                    if (end > start)
                        start = end;
                }
            ASSERT_EQ(start, h) << "n " << n << " h " << h;
        }
}

// A task function receives nothing but its TaskFuncParams, so the counters reach it through this
// pointer. It must be set before the pass starts. The counters are atomic because bands run on
// several threads, and a pixel visited twice must show as 2 rather than as a lost update.
std::vector<std::atomic<int>>* s_columnHits = nullptr;
void countColumns(TaskFuncParams tp)
{
    // Rows and columns are both half-open ranges, so neighbouring bands may share a boundary value
    // without counting a pixel twice. The row stride is fixed at 1000, whatever the picture's
    // width.
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = tp.xFirst; x < tp.xEnd; ++x)
            ++(*s_columnHits)[(size_t)y * 1000 + x];
}

TEST(GeometryPlan, ColumnBandsCoverEveryPixelOnce)
{
    struct Size {
        int w, h, n;
    };
    // Widths must not exceed the stride of 1000, or the end of one row would count into the next.
    // The list includes pictures with fewer columns than threads (1 and 7 columns on 8 threads)
    // and a single row.
    for (const Size& s : std::vector<Size>{{1, 1, 8}, {5, 3, 2}, {640, 1, 3}, {999, 200, 3}, {7, 700, 8}}) {
        ThreadCountScope scope(s.n);
        std::vector<std::atomic<int>> hits((size_t)s.h * 1000);
        s_columnHits = &hits;
        // The image pointers may be null here because countColumns touches only the counters.
        MP_geoColumnPass(countColumns, nullptr, nullptr, s.w, s.h, 0);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                ASSERT_EQ(hits[(size_t)y * 1000 + x].load(), 1) << s.w << "x" << s.h << " at " << x << "," << y;
        // The counters die with this iteration, so the pointer must not outlast them.
        s_columnHits = nullptr;
    }
}

// ---- the full pass by opacity alone -------------------------------------------------------------------

TEST_F(GeometryTest, OpacityOf99AloneSelectsTheFullPass)
{
    // The reflection darkens its mirrored rows only in the full pass.
    const int w = 16, h = 16;
    // On a uniform grey it makes no difference which row a mirrored sample comes from; only the
    // darkening can change a value.
    const Image src = fixtures::uniformRGB(w, h, 40000, 40000, 40000);
    MP_Params p = georef::defaults("MP_calcPixelReflection", w, h);
    p.p[0][0] = 1.0f;
    const fxtest::RunResult reduced = fxtest::run(MP_calcPixelReflection, w, h, src, p, false, 4);
    // Opacity sits in the second value of the blend row and is given in percent. Nothing else
    // differs between the two runs, so a different result can come only from the choice of pass.
    p.p[4][1] = 99.0f;
    const fxtest::RunResult full = fxtest::run(MP_calcPixelReflection, w, h, src, p, false, 4);
    // Red value of column 3 in the last row but one, well below the horizon: (14 * 16 + 3) * 3 =
    // 681.
    const size_t below = ((size_t)(h - 2) * w + 3) * 3;
    EXPECT_EQ(reduced.image[below], fxtest::store(fxtest::unit(40000)));
    // Worked through: half of 40000 is 20000, times 0.99 is 19800, plus 1 % of 40000 is 20200. The
    // two bounds leave about a thousand on either side for the falloff and rounding.
    EXPECT_LT(full.image[below], 21000);  // about half, times 0.99, plus 1 % of the source
    EXPECT_GT(full.image[below], 19000);
}

// ---- progress cadence ---------------------------------------------------------------------------------

std::vector<float>* s_messages = nullptr;
// The message handler is a plain function without a context argument, hence the list behind
// s_messages. The push_back takes no lock; the cadence test that installs this handler runs on one
// thread.
void recordMessage(int, float progress)
{
    if (s_messages)
        s_messages->push_back(progress);
}

// Pairs a driver with the number of stripes between two progress reports. The first report comes
// after stripe 0, not after a full group of stripes.
struct Cadence {
    const char* kernel;
    int every;
};
class GeometryCadence : public GeometryTest, public ::testing::WithParamInterface<Cadence> {};

TEST_P(GeometryCadence, ReportsAfterEveryCthStripe)
{
    const Cadence& c = GetParam();
    ThreadCountScope scope(1);
    const int w = 40, h = 64 * 20;  // one band per stripe, 20 stripes
    const Image src = fixtures::texturedRGB(w, h, 3);
    Image dst(src.size());
    MP_Params p = georef::defaults(c.kernel, w, h);
    std::vector<float> messages;
    s_messages = &messages;
    C_SetMessageHandler(recordMessage);
    // The last two arguments are the start and the span of the progress range: a driver's own 0 to
    // 1 must arrive as 0.25 to 0.75.
    ASSERT_EQ(MP_UI_executeKernel(c.kernel, w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p, 0, 0.25f, 0.5f),
              0);
    // The handler is taken out before the list goes out of scope, so no later run can write into
    // it.
    C_SetMessageHandler(nullptr);
    s_messages = nullptr;
    std::vector<float> want;
    // The reflection's bands cut the columns (the stripe count still from the height).
    const bool byColumns = std::string(c.kernel) == "MP_calcPixelReflection";
    // With a cadence of 8 the stripes 0, 8 and 16 report, so done is 1/20, 9/20 and 17/20 and the
    // messages are 0.275, 0.475 and 0.675. With a cadence of 1 there are 20 messages and the last
    // is 0.75.
    for (int i = 0; i < 20; i += c.every) {
        // For the reflection the finished share is the column where band i ends, divided by the
        // width; for the others it is the number of finished stripes out of 20.
        const float done = byColumns ? (float)MP_BandGroupedEnd(i, 20, 1, 1, w) / (float)w : (float)(i + 1) / 20.0f;
        want.push_back(0.25f + done * 0.5f);
    }
    // The counts must agree before the loop below may index messages by the expected length.
    ASSERT_EQ(messages.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(messages[i], want[i], 1e-6f) << i;
}

const Cadence kCadences[] = {
    {"MP_calcPixelMagnet", 8},     {"MP_calcPixelTwirl", 8},       {"MP_calcPixelRotate", 8},
    {"MP_calcPixelHorizon", 8},    {"MP_calcPixelAddFrame", 8},    {"MP_calcPixelAirbag", 8},
    {"MP_calcPixelHorMirror", 8},  {"MP_calcPixelVerMirror", 8},   {"MP_calcPixelReflection", 8},
    {"MP_calcPixelPerspective", 8}, {"MP_calcPixelLensCorrection", 8}, {"MP_calcPixelChromaticMove", 8},
    {"MP_calcPixelWaveDistort", 4}, {"MP_calcPixelGlasStruct", 4},  {"MP_calcPixelBorder", 8},
    {"MP_calcPixelFocus", 1},      {"MP_calcPixelTiltShift", 1},   {"MP_calcPixelRadialBlur", 1},
    {"MP_calcPixelDirBlur", 1},    {"MP_calcPixelWarp", 1},
};
// The test name is the kernel name without its first 12 characters, the common "MP_calcPixel"; the
// same cut names the other suites that run per kernel.
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryCadence, ::testing::ValuesIn(kCadences),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

// ---- per driver: independence, hostile controls, cancel, missing memory ----------------------------------

class GeometryDriver : public GeometryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GeometryDriver, ResultDoesNotDependOnTheEffectRunBefore)
{
    const std::string kernel = GetParam();
    const georef::Driver* d = georef::find(kernel);
    const int w = 33, h = 21;
    const Image src = fixtures::texturedRGB(w, h, 5);
    const MP_Params p = georef::defaults(kernel, w, h);
    const fxtest::RunResult first = fxtest::run(d->driver, w, h, src, p, false, 3);
    // The driver is run again after each of the others, so a failure names the one effect whose
    // leftovers changed the result.
    for (const georef::Driver& other : georef::drivers()) {
        if (other.kernel == kernel)
            continue;
        const MP_Params q = georef::defaults(other.kernel, w, h);
        // The other effect gets a picture with a different seed, so anything it leaves behind
        // differs from what the driver under test would have produced itself.
        fxtest::run(other.driver, w, h, fixtures::texturedRGB(w, h, 9), q, true, 3);
        const fxtest::RunResult again = fxtest::run(d->driver, w, h, src, p, false, 3);
        ASSERT_TRUE(again.image == first.image) << "after " << other.kernel;
    }
}

TEST_P(GeometryDriver, HostileControlsStayDefinedAndFollowTheReference)
{
    const std::string kernel = GetParam();
    const georef::Driver* d = georef::find(kernel);
    const int w = 13, h = 9;
    const Image src = fixtures::texturedRGB(w, h, 6);
    // Far too large, negative, NaN and infinite: a clamp written with plain comparisons can treat
    // NaN differently from the rest, so each kind gets its own run.
    for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        MP_Params p = georef::defaults(kernel, w, h);
        // Only the rows before the blend row are spoiled. Opacity and blend mode keep their
        // defaults, so the damaged controls act on the driver's own calculation and not on the
        // blending.
        for (int row = 0; row < d->blendRow; ++row)
            for (int k = 0; k < 5; ++k)
                p.p[row][k] = bad;
        p.anim_count = bad;
        const fxtest::RunResult r = fxtest::run(d->driver, w, h, src, p, false, 3);
        EXPECT_EQ(r.result, 0) << bad;
        // The match is exact, so a driver and its reference must agree on how each bad value is
        // limited, not merely both survive it. A change to a clamp has to be made on both sides.
        EXPECT_TRUE(r.image == georef::expected(kernel, src, w, h, p)) << bad;
    }
    // Here the controls keep their defaults and only the preview scale is bad, so a mismatch
    // points at the handling of the scale.
    for (float scale : {0.0f, std::numeric_limits<float>::quiet_NaN(), 1e-30f}) {
        MP_Params p = georef::defaults(kernel, w, h);
        p.previewscalingfactor = scale;
        const fxtest::RunResult r = fxtest::run(d->driver, w, h, src, p, false, 3);
        EXPECT_EQ(r.result, 0) << scale;
        EXPECT_TRUE(r.image == georef::expected(kernel, src, w, h, p)) << "preview scale " << scale;
    }
}

// The result copy in bands: the whole picture for every thread count and
// size (fewer rows than bands included), nothing under a pending cancel or
// onto its own block.
TEST(GeometryCopy, WholePictureOrNothing)
{
    struct Case {
        int threads, w, h;
    };
    // The cases range from one thread to more threads than rows (8 threads for 3 rows) and include
    // heights that do not divide evenly, such as 101 rows on 8 threads.
    const Case cases[] = {{1, 7, 5}, {2, 9, 4}, {8, 13, 16}, {8, 31, 101}, {8, 5, 3}, {3, 64, 65}};
    // The thread count is a global setting; it is saved here and put back at the end so that later
    // tests run with the count they expect.
    const int saved = MP_UI_GetIdealThreadCount();
    for (const Case& c : cases) {
        MP_UI_SetIdealThreadCount(c.threads);
        const Image scratch = fixtures::texturedRGB(c.w, c.h, c.threads + c.w);
        // The destination is filled with 5, so rows that a band skipped would keep that value and
        // break the comparison.
        Image dst(scratch.size(), 5);
        EXPECT_TRUE(MP_geoCopyResult(dst.data(), scratch.data(), c.w, c.h));
        EXPECT_TRUE(dst == scratch) << c.threads << " " << c.w << "x" << c.h;
        Image kept(scratch.size(), 5);
        // The cancel request is a global flag. It has to be cleared right after the refused copy,
        // or the next case's first copy would be refused too.
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_FALSE(MP_geoCopyResult(kept.data(), scratch.data(), c.w, c.h));
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_TRUE(kept == Image(scratch.size(), 5));
        Image same = scratch;
        // Source and destination are the same block: the copy reports false and the picture stays
        // as it is.
        EXPECT_FALSE(MP_geoCopyResult(same.data(), same.data(), c.w, c.h));
        EXPECT_TRUE(same == scratch);
    }
    MP_UI_SetIdealThreadCount(saved);
}

// Bands of a megabyte and more take the copy that bypasses the cache: the
// same picture at every alignment of the destination, with the values
// around it untouched.
TEST(GeometryCopy, LargeBandsAtEveryAlignment)
{
    struct Case {
        int threads, offset;
    };
    // Offsets count 16-bit values, so 1, 3, 5 and 7 shift the destination by 2, 6, 10 and 14 bytes
    // from the start of the block.
    const Case cases[] = {{2, 0}, {2, 1}, {2, 3}, {2, 7}, {3, 0}, {3, 5}};
    // 1031 * 700 * 3 values of 2 bytes are 4,330,200 bytes: about 2.2 MB per band on two threads
    // and 1.4 MB on three. A smaller picture or more threads would drop the bands below a megabyte
    // and test the ordinary copy instead.
    const int w = 1031, h = 700;
    const Image scratch = fixtures::texturedRGB(w, h, 21);
    const int saved = MP_UI_GetIdealThreadCount();
    for (const Case& c : cases) {
        MP_UI_SetIdealThreadCount(c.threads);
        // The 16 extra values are the guard zone; at the largest offset, 7, nine of them still lie
        // behind the picture.
        Image block(scratch.size() + 16, 5);
        EXPECT_TRUE(MP_geoCopyResult(block.data() + c.offset, scratch.data(), w, h));
        EXPECT_TRUE(std::equal(scratch.begin(), scratch.end(), block.begin() + c.offset))
            << c.threads << " threads, offset " << c.offset;
        // Guard in front of the picture. For offset 0 the range is empty and the check passes
        // trivially.
        EXPECT_TRUE(std::all_of(block.begin(), block.begin() + c.offset, [](uint16_t v) { return v == 5; }));
        EXPECT_TRUE(std::all_of(block.begin() + c.offset + (std::ptrdiff_t)scratch.size(), block.end(),
                                [](uint16_t v) { return v == 5; }));
    }
    MP_UI_SetIdealThreadCount(saved);
}

TEST_P(GeometryDriver, PendingCancelLeavesTheDestination)
{
    const std::string kernel = GetParam();
    const georef::Driver* d = georef::find(kernel);
    const int w = 12, h = 10;
    const Image src = fixtures::texturedRGB(w, h, 7);
    MP_Params p = georef::defaults(kernel, w, h);
    // 77 marks the destination as unwritten: one changed value is enough to fail the comparison at
    // the end.
    Image dst(src.size(), 77);
    MP_UI_SetIsCalculatingCancelRequest(1);
    // A cancelled driver returns 0, the same as a finished one, so a caller cannot tell a cancel
    // from the result alone. Missing memory is what gives -1.
    EXPECT_EQ(d->driver(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    // Cleared before the expectation below so that the request does not carry over into later
    // tests.
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

TEST_P(GeometryDriver, MissingMemoryReturnsMinusOneAndLeavesTheDestination)
{
    const std::string kernel = GetParam();
    const georef::Driver* d = georef::find(kernel);
    const int w = 12, h = 10;
    const Image src = fixtures::texturedRGB(w, h, 7);
    MP_Params p = georef::defaults(kernel, w, h);
    Image dst(src.size(), 77);
    // The picture has 12 * 10 * 3 = 360 values, so a working copy of it cannot fit under a limit
    // of 100.
    MP_SetAllocationLimit(100);
    const int r = d->driver(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p);
    // The limit is global as well and is raised again before any check or early return, so that it
    // cannot starve the tests that follow.
    MP_SetAllocationLimit(16ull << 30);
    // The border driver succeeds under the limit and may therefore write its result; the check for
    // an untouched destination does not apply to it.
    if (kernel == "MP_calcPixelBorder") {
        EXPECT_EQ(r, 0);  // needs no working memory
        return;
    }
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

std::vector<const char*> allKernels()
{
    std::vector<const char*> k;
    // The list comes from the reference's driver table, so a driver added there joins the
    // per-driver tests without further work. Only the name pointers are stored, so the table's
    // strings must outlive the test parameters.
    for (const georef::Driver& d : georef::drivers())
        k.push_back(d.kernel);
    return k;
}
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryDriver, ::testing::ValuesIn(allKernels()),
                         [](const auto& i) { return std::string(i.param).substr(12); });

// ---- the glass pane's texture ------------------------------------------------------------------------------

TEST_F(GeometryTest, GlassPaneRefusesAMissingOrWrongRelief)
{
    const int w = 8, h = 6;
    const Image src = fixtures::texturedRGB(w, h, 2);
    MP_Params p = georef::defaults("MP_calcPixelGlasStruct", w, h);
    // Each slot puts the global texture store into one unusable state just before the driver is
    // called.
    struct Slot {
        const char* name;
        std::function<void()> prepare;
    };
    const Slot slots[] = {
        {"empty", [] { MP_UI_FreeTexturesData(); }},
        {"eight_bit", [] { MP_UI_AllocTextureData(2, 16, 16, 3, 0); }},
    };
    for (const Slot& s : slots) {
        s.prepare();
        Image dst(src.size(), 5);
        // An unusable relief is reported like missing memory, with -1, and the destination must
        // keep its filling of 5.
        EXPECT_EQ(MP_calcPixelGlasStruct(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1) << s.name;
        EXPECT_TRUE(dst == Image(src.size(), 5)) << s.name;
    }
}

// ---- edge cases ----------------------------------------------------------------------------------------------

// A picture whose channels rise linearly: bilinear samples reproduce it.
Image linearRGB(int w, int h)
{
    // The largest value must fit 16 bits or the ramp would wrap. For the 30 x 24 picture of the
    // edge cases it is 2000 + 900 * 29 + 700 * 23 + 10000 = 54200.
    Image img((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[((size_t)y * w + x) * 3 + c] = (uint16_t)(2000 + 900 * x + 700 * y + 5000 * c);
    return img;
}
// The same ramp at fractional positions; its constants must stay in step with linearRGB.
float linearAt(float x, float y, int c) { return 2000.0f + 900.0f * x + 700.0f * y + 5000.0f * (float)c; }

// What a pixel becomes when it only passes through the drivers' float format and back. Cases that
// leave the geometry alone but still convert are compared with this instead of the raw source.
Image converted(const Image& src)
{
    Image out(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        out[i] = fxtest::store(fxtest::unit(src[i]));
    return out;
}

// Exact means the source bit for bit, Converted the source after the float round trip, Shrunk the
// source sampled at 0.9995 of the distance from the centre. Custom hands the decision to the
// case's own check.
enum class Expect { Exact, Converted, Shrunk, Custom };
// set changes the driver's defaults, and an empty one tests the defaults themselves. check is
// called for Custom only and may be null otherwise.
struct EdgeCase {
    const char* name;
    const char* kernel;
    std::function<void(MP_Params&)> set;
    Expect expect;
    std::function<void(const Image& src, const Image& out, int w, int h)> check;  // Custom
};

const std::vector<EdgeCase>& edgeCases()
{
    // A function-local static is built on first use, so the table is ready whenever the
    // instantiation below asks for its size and names.
    static const std::vector<EdgeCase> cases = {
        {"twirl_zoom_centred", "MP_calcPixelTwirl", [](MP_Params&) {}, Expect::Shrunk, nullptr},
        {"rotate_default", "MP_calcPixelRotate", [](MP_Params&) {}, Expect::Shrunk, nullptr},
        {"horizon_default", "MP_calcPixelHorizon", [](MP_Params&) {}, Expect::Shrunk, nullptr},
        {"addframe_one_to_one", "MP_calcPixelAddFrame", [](MP_Params& p) { p.p[0][0] = 1.0f; }, Expect::Shrunk,
         nullptr},
        {"magnet_strength_zero", "MP_calcPixelMagnet", [](MP_Params& p) { p.p[0][0] = 0.5f; }, Expect::Exact, nullptr},
        // A magnet of no size moves nothing, not even its centre pixel.
        {"magnet_size_zero", "MP_calcPixelMagnet",
         [](MP_Params& p) {
             // Full strength, so that only the zero size can be what keeps the picture unchanged.
             p.p[0][0] = 1.0f;
             p.p[1][0] = 0.0f;
         },
         Expect::Exact, nullptr},
        {"hormirror_direction_zero", "MP_calcPixelHorMirror", [](MP_Params& p) { p.p[0][0] = 0.5f; },
         Expect::Converted, nullptr},
        {"vermirror_direction_zero", "MP_calcPixelVerMirror", [](MP_Params& p) { p.p[0][0] = 0.5f; },
         Expect::Converted, nullptr},
        {"hormirror_line_at_left_edge", "MP_calcPixelHorMirror",
         [](MP_Params& p) {
             p.p[0][0] = 0.0f;
             p.p[1][0] = 0.0f;
         },
         Expect::Converted, nullptr},
        {"vermirror_default", "MP_calcPixelVerMirror", [](MP_Params&) {}, Expect::Custom,
         [](const Image& src, const Image& out, int w, int h) {
             const int M = h / 2;
             const Image c = converted(src);
             for (int y = 0; y < h; ++y)
                 for (int x = 0; x < w; ++x)
                     for (int k = 0; k < 3; ++k) {
                         // Rows below the middle take their mirror image. With h = 24 and M = 12,
                         // row 13 reads row 11 and row 23 reads row 1, while rows 0 to 12 keep
                         // their own content.
                         const int from = y > M && 2 * M - y >= 0 ? 2 * M - y : y;
                         ASSERT_EQ(out[((size_t)y * w + x) * 3 + k], c[((size_t)from * w + x) * 3 + k])
                             << x << "," << y;
                     }
         }},
        {"reflection_horizon_at_bottom", "MP_calcPixelReflection", [](MP_Params& p) { p.p[3][1] = 1.0f; },
         Expect::Converted, nullptr},
        {"reflection_intensity_zero", "MP_calcPixelReflection", [](MP_Params& p) { p.p[0][0] = 0.0f; },
         Expect::Converted, nullptr},
        {"perspective_neutral", "MP_calcPixelPerspective", [](MP_Params&) {}, Expect::Exact, nullptr},
        {"lens_neutral", "MP_calcPixelLensCorrection", [](MP_Params&) {}, Expect::Custom,
         [](const Image& src, const Image& out, int w, int h) {
             for (int y = 0; y < h; ++y)
                 for (int x = 0; x < w; ++x)
                     for (int k = 0; k < 3; ++k) {
                         const size_t i = ((size_t)y * w + x) * 3 + k;
                         // The neutral lens returns raw source values, not converted ones, except
                         // in the last column and the last row, which come out black.
                         ASSERT_EQ(out[i], (x == w - 1 || y == h - 1) ? 0 : src[i]) << x << "," << y;
                     }
         }},
        {"chromatic_equal_channels", "MP_calcPixelChromaticMove",
         [](MP_Params& p) { p.p[1][0] = p.p[2][0] = p.p[3][0] = 0.5f; }, Expect::Custom,
         [](const Image&, const Image& out, int w, int h) {
             // Every channel magnified alike: the linear picture keeps its channel offsets.
             for (int y = 0; y < h; ++y)
                 for (int x = 0; x < w; ++x) {
                     const uint16_t* px = &out[((size_t)y * w + x) * 3];
                     ASSERT_NEAR((int)px[1] - (int)px[0], 5000, 2) << x << "," << y;
                     ASSERT_NEAR((int)px[2] - (int)px[1], 5000, 2) << x << "," << y;
                 }
         }},
        {"wave_amplitudes_zero", "MP_calcPixelWaveDistort",
         [](MP_Params& p) {
             // The wave is driven by two amplitudes and by the curve in row 5; all of them are
             // zeroed here. The check allows 2 steps of rounding because the pixels are still
             // resampled.
             p.p[2][0] = p.p[3][0] = 0.0f;
             fixtures::setMaskCurve(&p, 5, 0.0f);
         },
         Expect::Custom,
         [](const Image& src, const Image& out, int, int) {
             for (size_t i = 0; i < src.size(); ++i)
                 ASSERT_NEAR((int)out[i], (int)src[i], 2) << i;
         }},
        {"glass_refraction_zero", "MP_calcPixelGlasStruct", [](MP_Params& p) { p.p[1][0] = 0.0f; },
         Expect::Converted, nullptr},
        {"frame_roundness_zero", "MP_calcPixelBorder", [](MP_Params& p) { p.p[0][0] = 0.0f; }, Expect::Custom,
         [](const Image& src, const Image& out, int w, int h) {
             // Sharp inner rectangle: each row and column is either frame or source.
             int top = h, bottom = -1, left = w, right = -1;
             for (int y = 0; y < h; ++y)
                 for (int x = 0; x < w; ++x) {
                     const size_t i = ((size_t)y * w + x) * 3;
                     // The source never exceeds 54200, so a white frame pixel of 65535 cannot be
                     // mistaken for picture content.
                     const bool isSource = out[i] == src[i] && out[i + 1] == src[i + 1] && out[i + 2] == src[i + 2];
                     if (isSource) {
                         top = std::min(top, y);
                         bottom = std::max(bottom, y);
                         left = std::min(left, x);
                         right = std::max(right, x);
                     } else {
                         ASSERT_EQ(out[i], 65535);
                         ASSERT_EQ(out[i + 1], 65535);
                         ASSERT_EQ(out[i + 2], 65535);
                     }
                 }
             ASSERT_LE(top, bottom);
             // The first pass found only the bounding box. This one demands that it is filled:
             // source inside without gaps, frame outside. Red alone decides, since the source's
             // red stays below 65535.
             for (int y = 0; y < h; ++y)
                 for (int x = 0; x < w; ++x) {
                     const size_t i = ((size_t)y * w + x) * 3;
                     const bool inner = y >= top && y <= bottom && x >= left && x <= right;
                     ASSERT_EQ(out[i] == src[i], inner) << x << "," << y;
                 }
         }},
        {"radial_length_zero", "MP_calcPixelRadialBlur", [](MP_Params& p) { p.p[0][0] = 0.0f; }, Expect::Converted,
         nullptr},
        {"warp_centre_pixel", "MP_calcPixelWarp",
         [](MP_Params& p) {
             p.p[1][0] = 0.0f;  // no glow
             // Places the centre exactly on pixel (10, 8) of the 30 x 24 picture, the one whose
             // value the check expects to survive.
             p.p[2][0] = 10.0f / 30.0f;
             p.p[2][1] = 8.0f / 24.0f;
         },
         Expect::Custom,
         [](const Image& src, const Image& out, int w, int) {
             const size_t i = ((size_t)8 * w + 10) * 3;
             for (int k = 0; k < 3; ++k)
                 ASSERT_EQ(out[i + k], fxtest::store(fxtest::unit(src[i + k])));
         }},
    };
    return cases;
}

class GeometryEdge : public GeometryTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(GeometryEdge, BehavesAsDescribed)
{
    const EdgeCase& e = edgeCases()[GetParam()];
    const georef::Driver* d = georef::find(e.kernel);
    const int w = 30, h = 24;
    const Image src = linearRGB(w, h);
    MP_Params p = georef::defaults(e.kernel, w, h);
    e.set(p);
    const fxtest::RunResult r = fxtest::runEverywhere(d->driver, w, h, src, p);
    ASSERT_EQ(r.result, 0);
    // The reference comes first, then the property the case describes. The second check catches a
    // mistake that driver and reference have in common.
    EXPECT_TRUE(r.image == georef::expected(e.kernel, src, w, h, p));
    switch (e.expect) {
    case Expect::Exact: EXPECT_TRUE(r.image == src); break;
    case Expect::Converted: EXPECT_TRUE(r.image == converted(src)); break;
    case Expect::Shrunk: {
        // Only the factor 0.9995 about the centre remains.
        const float cx = 0.5f * (float)w, cy = 0.5f * (float)h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const float want = linearAt(cx + ((float)x - cx) * 0.9995f, cy + ((float)y - cy) * 0.9995f, c);
                    ASSERT_NEAR((float)r.image[((size_t)y * w + x) * 3 + c], want, 3.0f) << x << "," << y;
                }
        EXPECT_FALSE(r.image == src);
        break;
    }
    case Expect::Custom: e.check(src, r.image, w, h); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Geometry, GeometryEdge, ::testing::Range<size_t>(0, edgeCases().size()),
                         [](const auto& i) { return std::string(edgeCases()[i.param].name); });

TEST_F(GeometryTest, FocusAtItsSmallestBlurReachesOnlyTheNeighbours)
{
    const int w = 21, h = 15;
    Image src = fixtures::uniformRGB(w, h, 0, 0, 0);
    const size_t bright = ((size_t)3 * w + 4) * 3;
    // One bright pixel at (4, 3) on black: wherever the result is not zero, the blur has carried
    // light from it.
    src[bright] = src[bright + 1] = src[bright + 2] = 60000;
    MP_Params p = georef::defaults("MP_calcPixelFocus", w, h);
    p.p[0][0] = 0.0f;
    p.p[1][0] = 0.0f;
    fixtures::launch("MP_calcPixelFocus", &p);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelFocus, w, h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == georef::expected("MP_calcPixelFocus", src, w, h, p));
    int touched = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (r.image[((size_t)y * w + x) * 3] != 0) {
                EXPECT_LE(std::abs(x - 4), 1);
                EXPECT_LE(std::abs(y - 3), 1);
                ++touched;
            }
    // Together with the distance limits, nine touched pixels mean the full 3 x 3 block around the
    // bright one, with no hole in it.
    EXPECT_EQ(touched, 9);
}

// A bright picture whose distortions show: colour gradients, a grid of dark
// lines every 16 pixels, a light disc off the centre and a fine hashed grain.
Image sheetScene(int w, int h)
{
    Image img = fixtures::texturedRGB(w, h, 21);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t* px = &img[((size_t)y * w + x) * 3];
            const float dx = (float)x - 0.62f * (float)w, dy = (float)y - 0.4f * (float)h;
            // The radius is the square root of 0.04, or 0.2 of the width: 32 pixels at w = 160.
            const bool disc = dx * dx + dy * dy < 0.04f * (float)(w * w);
            const bool grid = x % 16 == 0 || y % 16 == 0;
            // The grain (0 to 4095) must be read before the lines below overwrite px[1]. Even with
            // it the gradients peak below 56000, so the sums fit 16 bits.
            const uint16_t grain = px[1] & 0x0FFF;
            px[0] = grid ? 3000 : (uint16_t)(disc ? 62000 : 12000 + 40000 * x / w + grain);
            px[1] = grid ? 3000 : (uint16_t)(disc ? 60000 : 15000 + 35000 * y / h + grain);
            px[2] = grid ? 3000 : (uint16_t)(disc ? 30000 : 45000 - 30000 * x / w + grain);
        }
    return img;
}

// Every driver at its defaults changes the textured picture and stays inside
// the family's promise of result 0; the contact sheet of all of them is
// written next to the test when HDRQ_CONTACT_SHEET names a file.
TEST_F(GeometryTest, EveryDriverChangesThePictureAtItsDefaults)
{
    const int w = 160, h = 120;
    const Image src = sheetScene(w, h);
    // One slot more than there are drivers, for the source picture, rounded up to whole rows: 20
    // drivers need 21 slots and get (20 + 5) / 5 = 5 rows.
    const int cols = 5, rows = (int)(georef::drivers().size() + cols) / cols;
    Image sheet((size_t)cols * w * rows * h * 3, 0);
    int slot = 0;
    // Copies a w x h picture into the next free slot, left to right and then down, and advances
    // the slot. The order of calls is therefore the order on the sheet.
    auto paste = [&](const Image& img) {
        const int ox = (slot % cols) * w, oy = (slot / cols) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    sheet[(((size_t)(oy + y) * cols * w) + ox + x) * 3 + c] = img[((size_t)y * w + x) * 3 + c];
        ++slot;
    };
    paste(src);
    for (const georef::Driver& d : georef::drivers()) {
        const MP_Params p = georef::defaults(d.kernel, w, h);
        const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, p, false, 4);
        EXPECT_EQ(r.result, 0) << d.kernel;
        // Compared with the converted source, because a driver that merely converts could already
        // differ from the raw one by rounding and would pass as a change.
        EXPECT_FALSE(r.image == converted(src)) << d.kernel << " did nothing";
        paste(r.image);
    }
    if (const char* path = std::getenv("HDRQ_CONTACT_SHEET")) {
        FILE* f = std::fopen(path, "wb");
        ASSERT_NE(f, nullptr);
        // A binary PPM with 8 bits per channel, so the loop below writes only the high byte of
        // each value: 60000 becomes 234.
        std::fprintf(f, "P6\n%d %d\n255\n", cols * w, rows * h);
        for (uint16_t v : sheet)
            std::fputc(v >> 8, f);
        std::fclose(f);
    }
}



// ---- what the catalogue tells the launcher about the family ------------------------------------------------

struct KernelFacts {
    const char* kernel;
    int radiusAtHalf;  // the launcher's radius at slider 0.5 and preview scale 0.5
    int geometryRow;
    int splineRow;
};
class GeometryKernelFacts : public ::testing::TestWithParam<KernelFacts> {};

TEST_P(GeometryKernelFacts, MatchTheDrivers)
{
    const KernelFacts& k = GetParam();
    MP_Params p = fixtures::neutralParams(100, 100);
    p.p[0][0] = 0.5f;
    p.previewscalingfactor = 0.5f;
    EXPECT_EQ(MP_UI_getKernelSize(k.kernel, &p), k.radiusAtHalf);
    EXPECT_EQ(MP_UI_getKernelGeometryIndex(k.kernel), k.geometryRow);
    EXPECT_EQ(MP_UI_getKernelSplineIndex(k.kernel), k.splineRow);
    const georef::Driver* d = georef::find(k.kernel);
    ASSERT_NE(d, nullptr);
    // The reference table keeps its own copy of the geometry row; it must agree with the
    // catalogue, or the two sides would read the shape from different rows.
    EXPECT_EQ(d->geometryRow, k.geometryRow);
}

// A radius of 0 belongs to kernels for which the launcher reports no blur size, even with the
// first slider at 0.5.
const KernelFacts kFacts[] = {
    {"MP_calcPixelFocus", 125, 4, -1},     {"MP_calcPixelTiltShift", 125, 5, -1},
    {"MP_calcPixelWarp", 125, 5, 3},       {"MP_calcPixelRadialBlur", 50, 3, -1},
    {"MP_calcPixelDirBlur", 250, 4, 2},    {"MP_calcPixelWaveDistort", 0, 7, 5},
    {"MP_calcPixelMagnet", 0, 5, -1},      {"MP_calcPixelReflection", 0, 5, -1},
    {"MP_calcPixelChromaticMove", 0, 6, -1}, {"MP_calcPixelBorder", 0, 4, -1},
};
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryKernelFacts, ::testing::ValuesIn(kFacts),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

}  // namespace
