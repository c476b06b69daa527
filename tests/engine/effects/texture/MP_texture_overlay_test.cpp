// What every overlay driver shares: bit-exact agreement with the plain
// evaluation under every blend setting, on 1, 2 and 8 bands, apart and in
// place; hostile controls; an empty or mismatched slot; a pending cancel;
// missing memory; no dependence on the effect run before; progress reports.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OverlayTestUtil.h"
#include "core/MP_dispatch.h"
#include "core/MP_settings.h"
#include "effects/texture/MP_texture_drivers.h"

namespace {

using namespace ovtest;

// The slots a driver reads at its default "Typ".
void fillDefault(const Driver& d)
{
    // Particle drivers get their whole slot range, such as 40 to 45 for the bubbles. The others
    // read just the first slot of their range while "Typ" keeps its default, so a test that moves
    // "Typ" has to fill the other slot itself.
    if (d.particles) {
        fillSlots(d);
        return;
    }
    fillSlot(d.firstSlot);
}

MP_Params smallDefaults(const Driver& d, int w, int h)
{
    MP_Params p = defaults(d.kernel, w, h);
    // The snow draws 40,000 flakes per layer at full scale; a preview scale
    // keeps the test quick and still fills the picture.
    if (std::string(d.kernel) == "MP_calcPixelSnow")
        p.previewscalingfactor = 0.05f;
    return p;
}

// Picture size in pixels and the panorama mode the engine is switched to for the run.
struct Scene {
    int w, h;
    bool panorama;
};
// The third scene repeats the size of the first, so panorama mode is the sole difference between
// them. Tests pick a scene by index through Range(0, 3) below; a new entry needs that range
// widened or it is never run.
const Scene kScenes[] = {{37, 23, false}, {19, 41, false}, {37, 23, true}};

// The blend settings these effects take: none of them reads an adaptive
// luminance, so those settings are not among their cases.
std::vector<int> plainBlendCases()
{
    // The result holds positions in fxtest::blendCases(), not copies of the cases, because both
    // the test body and the name generator look the case up again by index.
    std::vector<int> indices;
    for (size_t i = 0; i < fxtest::blendCases().size(); ++i)
        if (!fxtest::blendCases()[i].adaptive)
            indices.push_back((int)i);
    return indices;
}

// The parameters are the kernel name, an index into fxtest::blendCases() and an index into
// kScenes.
class OverlayReference
    : public OverlayTest,
      public ::testing::WithParamInterface<std::tuple<const char*, int, int>> {};

TEST_P(OverlayReference, MatchesThePlainEvaluation)
{
    const Driver& d = find(std::get<0>(GetParam()));
    const fxtest::BlendCase& b = fxtest::blendCases()[(size_t)std::get<1>(GetParam())];
    const Scene& s = kScenes[std::get<2>(GetParam())];
    fillDefault(d);
    // Written for both values, so a case does not depend on the mode an earlier one chose.
    MP_UI_SetPanoramaMode(s.panorama ? 1 : 0);
    const Image src = fixtures::texturedRGB(s.w, s.h, 11);
    MP_Params p = smallDefaults(d, s.w, s.h);
    // In the blend row, column 0 is the mode and column 1 the opacity in percent; the catalogue
    // defaults put 0 and 100 there.
    p.p[d.blendRow][0] = b.mode;
    p.p[d.blendRow][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, d.geometryRow);
    const fxtest::RunResult r = fxtest::runEverywhere(d.driver, s.w, s.h, src, p);
    const ovref::Result want = d.reference(src, s.w, s.h, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(want.result, 0);
    EXPECT_TRUE(r.image == want.image);
    // Without this check the test would also pass if driver and reference both returned the source
    // untouched. A blend case that hides the effect entirely would therefore fail here.
    EXPECT_FALSE(r.image == src) << "the effect changed nothing";
}

INSTANTIATE_TEST_SUITE_P(Overlay, OverlayReference,
                         ::testing::Combine(::testing::ValuesIn(kernels()), ::testing::ValuesIn(plainBlendCases()),
                                            ::testing::Range(0, 3)),
                         [](const auto& i) {
                             // testName drops the 12 characters of "MP_calcPixel", so a full name
                             // reads like Snow_<blend name>_2. The scene index at the end keeps
                             // the names of one kernel and blend apart.
                             return testName(std::get<0>(i.param)) + "_" +
                                    fxtest::blendCases()[(size_t)std::get<1>(i.param)].name + "_" +
                                    std::to_string(std::get<2>(i.param));
                         });

class OverlayDriver : public OverlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OverlayDriver, HostileControlsStayDefinedAndFollowThePlainEvaluation)
{
    const Driver& d = find(GetParam());
    fillDefault(d);
    const int w = 15, h = 11;
    const Image src = fixtures::texturedRGB(w, h, 6);
    for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -1e9f}) {
        MP_Params p = smallDefaults(d, w, h);
        // Just the rows before the blend row are spoiled, which for the snow means rows 0 to 2.
        // Blend and geometry keep their defaults, so a difference in the picture comes from the
        // effect's own controls. Five columns cover a slider, a position and a colour, which sits
        // in columns 2 to 4.
        for (int row = 0; row < d.blendRow; ++row)
            for (int k = 0; k < 5; ++k)
                p.p[row][k] = bad;
        // "Typ" stays on a filled slot unless it reads as 0.
        if (!d.particles && !(bad == 0.0f || bad < 0.0f || bad != bad))
            fillSlot(d.lastSlot);
        const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, p, false, 3);
        const ovref::Result want = d.reference(src, w, h, p);
        // The expected code is whatever the plain evaluation returns for this value, not a fixed
        // 0.
        EXPECT_EQ(r.result, want.result) << bad;
        EXPECT_TRUE(r.image == want.image) << bad;
    }
    for (float scale : {0.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f}) {
        MP_Params p = smallDefaults(d, w, h);
        p.previewscalingfactor = scale;
        // The snow gets its small scale back instead of 1e9, since its flake count grows with the
        // scale. Zero and NaN still reach it, because NaN > 1.0f is false.
        if (std::string(d.kernel) == "MP_calcPixelSnow" && scale > 1.0f)
            p.previewscalingfactor = 0.05f;
        const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, p, false, 3);
        EXPECT_EQ(r.result, 0) << scale;
        EXPECT_TRUE(r.image == d.reference(src, w, h, p).image) << "preview scale " << scale;
    }
}

TEST_P(OverlayDriver, EmptyOrMismatchedSlotChangesNothing)
{
    const Driver& d = find(GetParam());
    const int w = 12, h = 10;
    const Image src = fixtures::texturedRGB(w, h, 7);
    const MP_Params p = smallDefaults(d, w, h);
    // Particle drivers treat a missing texture as nothing to draw and succeed; the others report
    // -1.
    const int want = d.particles ? 0 : -1;
    // Empty; then the wrong depth; then too small where a minimum applies.
    const TextureSlots::SEntry* e = entryOf(d.firstSlot);
    ASSERT_NE(e, nullptr);
    for (int variant = 0; variant < 3; ++variant) {
        // Each variant starts from empty slots, so variant 0 is the empty case and nothing is left
        // over from the variant before.
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        // The remaining slots of a particle driver are filled properly, which leaves the first
        // slot as the only one at fault.
        if (d.particles && variant > 0)
            fillSlots(d);
        // Swaps the depth: a 6-byte slot is filled with 3-byte pixels and the other way round, at
        // the unchanged table size.
        if (variant == 1)
            putSlot(d.firstSlot, e->width, e->height, generated(d.firstSlot), e->itemSize == 6 ? 3 : 6);
        if (variant == 2) {
            const bool sized = std::string(d.kernel) == "MP_calcPixelStructureDust" ||
                               std::string(d.kernel) == "MP_calcPixelSnow";
            // Drivers that are neither size-checked nor particle drivers have no minimum size to
            // violate, so variant 2 does not apply to them.
            if (!sized && !d.particles)
                continue;
            // Dust tiles need 512 x 512, the flake atlas 576 x 640, the
            // bubbles one size for all six.
            const int tw = d.particles && !sized ? 64 : e->width - 1;
            putSlot(d.firstSlot, tw, e->height, Image((size_t)tw * e->height * 3, 30000), e->itemSize);
        }
        // The destination is prefilled with 77. Run apart, a particle driver must still deliver a
        // copy of the source, while the others must leave every 77 in place. In place, both kinds
        // must leave the source as it was.
        for (bool inPlace : {false, true}) {
            MP_Params q = p;
            const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, q, inPlace, 3, 77);
            EXPECT_EQ(r.result, want) << variant;
            if (d.particles)
                EXPECT_TRUE(r.image == src) << variant << (inPlace ? " in place" : "");
            else
                EXPECT_TRUE(r.image == (inPlace ? src : Image(src.size(), 77))) << variant;
        }
    }
}

TEST_P(OverlayDriver, PendingCancelLeavesTheDestination)
{
    const Driver& d = find(GetParam());
    fillDefault(d);
    const int w = 12, h = 10;
    const Image src = fixtures::texturedRGB(w, h, 7);
    MP_Params p = smallDefaults(d, w, h);
    Image dst(src.size(), 77);
    Image in = src;
    MP_UI_SetIsCalculatingCancelRequest(1);
    // A cancelled run still returns 0; it is told apart from a finished one only by the untouched
    // destination.
    EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), 0);
    Image inPlace = src;
    EXPECT_EQ(d.driver(w, h, inPlace.data(), inPlace.data(), 6, 6, &p), 0);
    // The checks before this line are EXPECT rather than ASSERT, so the request is withdrawn even
    // when one of them fails.
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    EXPECT_TRUE(in == src);
    EXPECT_TRUE(inPlace == src);
}

TEST_P(OverlayDriver, MissingMemory)
{
    const Driver& d = find(GetParam());
    fillDefault(d);
    const int w = 12, h = 10;
    const Image src = fixtures::texturedRGB(w, h, 7);
    MP_Params p = smallDefaults(d, w, h);
    Image dst(src.size(), 77);
    Image in = src;
    // Buffers are cleared before the limit drops, so that the driver has to allocate under the
    // limit instead of reusing memory from an earlier run.
    MP_ClearBuffer();
    MP_SetAllocationLimit(100);
    const int r = d.driver(w, h, in.data(), dst.data(), 6, 6, &p);
    // The limit goes back up before anything is checked, so the early return for particle drivers
    // cannot leave it low.
    MP_SetAllocationLimit(16ull << 30);
    if (d.particles) {
        // Drawn at full strength without the layer pass.
        EXPECT_EQ(r, 0);
        return;
    }
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

TEST_P(OverlayDriver, ResultDoesNotDependOnTheEffectRunBefore)
{
    const Driver& d = find(GetParam());
    // Every driver runs in this test, so the slots of all of them are needed, not just those of
    // the one under test.
    for (const Driver& o : drivers())
        fillDefault(o);
    const int w = 21, h = 13;
    const Image src = fixtures::texturedRGB(w, h, 5);
    const MP_Params p = smallDefaults(d, w, h);
    const fxtest::RunResult first = fxtest::run(d.driver, w, h, src, p, false, 3);
    for (const Driver& other : drivers()) {
        // Comparing addresses works because find() returns a reference into the same static vector
        // that drivers() hands out.
        if (&other == &d)
            continue;
        MP_Params q = smallDefaults(other, w, h);
        // The run in between uses a geometry shape, blend mode 3, another source and in-place
        // output, so that state it leaves behind would differ from what the tested driver needs.
        fxtest::addGeometry(q, other.geometryRow);
        q.p[other.blendRow][0] = 3.0f;
        fxtest::run(other.driver, w, h, fixtures::texturedRGB(w, h, 9), q, true, 3);
        const fxtest::RunResult again = fxtest::run(d.driver, w, h, src, p, false, 3);
        ASSERT_TRUE(again.image == first.image) << "after " << other.kernel;
    }
}

TEST_P(OverlayDriver, RunsByNameThroughTheLauncher)
{
    const Driver& d = find(GetParam());
    fillDefault(d);
    const int w = 16, h = 12;
    const Image src = fixtures::texturedRGB(w, h, 4);
    // Each call gets its own parameter block, as both take a non-const pointer and one could
    // otherwise alter the input of the other.
    MP_Params p = smallDefaults(d, w, h), q = p;
    Image a = src, b = src;
    EXPECT_EQ(MP_UI_executeKernel(d.kernel, w, h, a.data(), a.data(), 6, 6, &p, 0, 0.0f, 1.0f), 0);
    EXPECT_EQ(d.driver(w, h, b.data(), b.data(), 6, 6, &q), 0);
    EXPECT_TRUE(a == b);
}

INSTANTIATE_TEST_SUITE_P(Overlay, OverlayDriver, ::testing::ValuesIn(kernels()),
                         [](const auto& i) { return testName(i.param); });

// ---- progress -------------------------------------------------------------------------------------------

std::vector<float>* s_messages = nullptr;
// The handler is a plain function without a context argument, so it reaches the test's vector
// through s_messages. The vector is not locked, which is why the progress test runs on one thread.
void recordMessage(int, float progress)
{
    if (s_messages)
        s_messages->push_back(progress);
}

struct Progress {
    const char* kernel;
    std::vector<float> fractions;  // empty: every fourth stripe of 20
};
class OverlayProgress : public OverlayTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(OverlayProgress, ReportsItsFractions)
{
    const Progress& pr = GetParam();
    const Driver& d = find(pr.kernel);
    fillDefault(d);
    ThreadCountScope scope(1);
    // 64 * 20 = 1280 rows give the 20 stripes that the expected fractions of an empty list are
    // built on; changing the height changes the number of reports.
    const int w = 24, h = pr.fractions.empty() ? 64 * 20 : 40;
    const Image src = fixtures::texturedRGB(w, h, 3);
    Image dst(src.size());
    MP_Params p = smallDefaults(d, w, h);
    std::vector<float> messages;
    s_messages = &messages;
    C_SetMessageHandler(recordMessage);
    // The last two arguments place the progress in a larger job: a driver fraction f arrives as
    // 0.25 + f * 0.5, so 0.4 becomes 0.45.
    ASSERT_EQ(MP_UI_executeKernel(pr.kernel, w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p, 0, 0.25f, 0.5f), 0);
    C_SetMessageHandler(nullptr);
    s_messages = nullptr;
    std::vector<float> want;
    // Stripes 0, 4, 8, 12 and 16 report after they are done, as 1/20, 5/20, 9/20, 13/20 and 17/20,
    // which arrive as 0.275, 0.375, 0.475, 0.575 and 0.675. The last report is thus short of the
    // end.
    if (pr.fractions.empty())
        for (int i = 0; i < 20; i += 4)
            want.push_back(0.25f + (float)(i + 1) / 20.0f * 0.5f);
    for (float f : pr.fractions)
        want.push_back(0.25f + f * 0.5f);
    // This must stop the test on a mismatch, because the loop below indexes messages by the length
    // of want.
    ASSERT_EQ(messages.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(messages[i], want[i], 1e-6f) << i;
}

// The dust driver is absent because it sends no reports; it has its own test below.
const Progress kProgress[] = {
    {"MP_calcPixelStructureVignette", {}},
    {"MP_calcPixelStructureProjection", {}},
    {"MP_calcPixelHWMotiv", {}},
    {"MP_calcPixelMotiv", {}},
    {"MP_calcPixelFlags", {}},
    {"MP_calcPixelStructureFilmframe", {}},
    {"MP_calcPixelFaultExposure", {0.25f, 0.5f, 0.75f, 1.0f}},
    {"MP_calcPixelLightBorder", {0.25f, 0.5f, 0.75f, 1.0f}},
    {"MP_calcPixelStructureGlow", {0.25f, 0.5f, 0.75f, 1.0f}},
    {"MP_calcPixelStructureFirework", {0.25f, 0.5f, 0.75f, 1.0f}},
    {"MP_calcPixelStructureSpot", {0.4f, 0.9f, 1.0f}},
    // 257 bubbles at the default density: a report before every 256th (air) or 128th (soap).
    {"MP_calcPixelAirBubbles", {0.0f, 256.0f / 257.0f}},
    {"MP_calcPixelSoapBubbles", {0.0f, 128.0f / 257.0f, 256.0f / 257.0f}},
    {"MP_calcPixelSnow", {0.0f, 1.0f / 9, 2.0f / 9, 3.0f / 9, 4.0f / 9, 5.0f / 9, 6.0f / 9, 7.0f / 9, 8.0f / 9, 1.0f}},
};
INSTANTIATE_TEST_SUITE_P(Overlay, OverlayProgress, ::testing::ValuesIn(kProgress),
                         [](const auto& i) { return testName(i.param.kernel); });

TEST_F(OverlayTest, DustReportsNoProgress)
{
    // Slot 61 is the first of the dust range and the one read at the default "Typ". An empty slot
    // would make the driver return -1 and fail the ASSERT below.
    fillSlot(61);
    const int w = 24, h = 40;
    const Image src = fixtures::texturedRGB(w, h, 3);
    Image dst(src.size());
    MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
    std::vector<float> messages;
    s_messages = &messages;
    C_SetMessageHandler(recordMessage);
    ASSERT_EQ(MP_calcPixelStructureDust(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    C_SetMessageHandler(nullptr);
    s_messages = nullptr;
    EXPECT_TRUE(messages.empty());
}

}  // namespace
