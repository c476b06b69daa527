// Local mesh alignment on locally warped and unwarped exposures.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_zoom.h"
#include "SyntheticScene.h"

namespace {

using Image = std::vector<uint16_t>;
using Codes = std::vector<unsigned char>;

// Checks local mesh alignment by warping a rendered scene and measuring how far the engine brings
// it back to the unwarped one. For each test the fixture sets up the engine's tables, then renders
// one reference and derives its codes. exposure() makes the picture to align, and detail() aligns
// it in place against that reference and returns the result code with the congruence before and
// after. Further tests cover refusals, argument limits, caller-supplied scratch memory and
// parallel calls.
class MeshAlign : public EngineTest {
protected:
    static constexpr int W = 320, H = 240;

    void SetUp() override
    {
        EngineTest::SetUp();
        ::testing::internal::CaptureStdout();
        // The output of these two calls is captured and dropped. The capture has to be closed
        // again, since gtest allows only one at a time.
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(1);
        ::testing::internal::GetCapturedStdout();
        reference = synthetic::render(scene, W, H);
        // The codes belong to this very reference, so a test that renders another one, such as the
        // two-node grid, must derive its own.
        refCodes = synthetic::referenceCodes(reference, W, H);
    }

    Image exposure(float warp, float ev, float noise = 0.0f) const
    {
        synthetic::View view;
        view.warp = warp;
        return synthetic::render(scene, W, H, view, ev, noise);
    }

    // Compares with the unwarped scene at the same exposure, which gives a measure of the geometry
    // independent of the before and after values the aligner reports. The ev passed must be the
    // one img was rendered with.
    float truthCongruence(const Image& img, float ev) const
    {
        Image truth = exposure(0.0f, ev);
        return MP_UI_CalcImageCongruence(img.data(), truth.data(), W, H);
    }

    struct Outcome {
        int result;
        // The start value of -7 shows whether a call has written its outputs.
        float before = -7.0f, after = -7.0f;
    };

    // The series' quality and radius with a grid fine enough for a small picture.
    Outcome detail(Image& img, int interpolation, float quality = 0.5f, int spacing = 32,
                   unsigned char* scratch = nullptr) const
    {
        Outcome o;
        // After the interpolation come quality, radius, match share and grid spacing. The picture
        // is overwritten with the warped result, so callers keep a copy if they want to compare.
        o.result = MP_UI_buildAlignmentDetail(scratch, reference.data(), img.data(), W, H, interpolation, quality, 1.0f,
                                              0.9f, spacing, &o.before, &o.after, refCodes.data());
        return o;
    }

    synthetic::Scene scene;
    Image reference;
    Codes refCodes;
};

struct WarpCase {
    float warp, ev;
    int interpolation;
    // Selects the micro entry point, which takes no quality, radius, share or spacing.
    bool micro;
};
void PrintTo(const WarpCase& c, std::ostream* os) { *os << "warp " << c.warp << " ev " << c.ev << (c.micro ? " micro" : ""); }


class MeshWarp : public MeshAlign, public ::testing::WithParamInterface<WarpCase> {};

TEST_P(MeshWarp, ImprovesCongruenceOfAWarpedCopy)
{
    const WarpCase c = GetParam();
    Image img = exposure(c.warp, c.ev);
    // Has to be taken before the alignment, which replaces the picture in place.
    const float truthBefore = truthCongruence(img, c.ev);
    Outcome o;
    if (c.micro)
        o.result = MP_UI_buildAlignmentMicroDetail(nullptr, reference.data(), img.data(), W, H, c.interpolation,
                                                   &o.before, &o.after, refCodes.data());
    else
        o = detail(img, c.interpolation);
    ASSERT_EQ(o.result, 0);
    // The aligner's own figure must rise, and so must the congruence with the true picture below;
    // the first alone could improve on a wrong warp.
    EXPECT_GT(o.after, o.before + 0.001f);
    EXPECT_GT(truthCongruence(img, c.ev), truthBefore + 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Warps, MeshWarp,
                         ::testing::Values(WarpCase{3.0f, 1.0f, 0, false}, WarpCase{3.0f, -1.0f, 1, false},
                                           WarpCase{5.0f, 0.5f, 1, false}, WarpCase{2.0f, 1.0f, 0, true},
                                           WarpCase{2.0f, -0.5f, 1, true}));

struct UnwarpedCase {
    float ev;
    int interpolation;
};
void PrintTo(const UnwarpedCase& c, std::ostream* os) { *os << "ev " << c.ev << ", interpolation " << c.interpolation; }


class MeshUnwarped : public MeshAlign, public ::testing::WithParamInterface<UnwarpedCase> {};

TEST_P(MeshUnwarped, LeavesTheCopyUnchanged)
{
    // Another exposure of the unmoved scene: no node finds a better place.
    // Its codes agree almost everywhere, so the search only runs when the
    // "already equal" level is out of reach.
    MP_def_pic_percentil_for_equal = 2.0f;
    // Only the exposure differs from the reference, so a node that moved would be following
    // brightness and not geometry.
    Image img = exposure(0.0f, GetParam().ev);
    const Image original = img;
    const Outcome o = detail(img, GetParam().interpolation);
    EXPECT_EQ(o.result, MP_ALIGN_NOIMPROVEMENT);
    EXPECT_EQ(o.after, o.before);  // nothing was warped
    EXPECT_EQ(img, original);
}

INSTANTIATE_TEST_SUITE_P(Exposures, MeshUnwarped,
                         ::testing::Values(UnwarpedCase{1.5f, 0}, UnwarpedCase{1.5f, 1}, UnwarpedCase{-1.0f, 1},
                                           UnwarpedCase{0.7f, 0}));

TEST_F(MeshAlign, IdenticalCopyNeedsNoAlignment)
{
    Image same = reference;
    const Outcome o = detail(same, 1);
    EXPECT_EQ(o.result, MP_ALIGN_ALREADYEQUAL);
    // Exact equality holds because identical pictures yield identical codes, so the share of
    // agreement is a full 1.
    EXPECT_EQ(o.before, 1.0f);
    EXPECT_EQ(same, reference);
}

TEST_F(MeshAlign, TwoNodeGridCannotMove)
{
    // 64 x 64 with spacing 64: G = 2, four corner nodes, none of which may move.
    const int w = 64, h = 64;
    synthetic::View view;
    view.warp = 3.0f;
    Image ref = synthetic::render(scene, w, h);
    Codes codes = synthetic::referenceCodes(ref, w, h);
    // Warp, exposure and noise together push the start below the "already equal" level, so that
    // the search is really entered.
    Image img = synthetic::render(scene, w, h, view, 1.0f, 0.02f);
    const Image original = img;
    float before = -7.0f, after = -7.0f;
    const int r = MP_UI_buildAlignmentDetail(nullptr, ref.data(), img.data(), w, h, 1, 1.0f, 1.0f, 0.9f, 64, &before,
                                             &after, codes.data());
    // Guards the premise: at or above this level the call could stop as already equal, and the
    // grid would not be tested.
    ASSERT_LT(before, MP_def_pic_percentil_for_equal);
    EXPECT_EQ(r, MP_ALIGN_NOIMPROVEMENT);
    EXPECT_EQ(img, original);
    EXPECT_EQ(after, before);  // the warped copy is the picture itself
}

TEST_F(MeshAlign, ResultCodesOfTheStart)
{
    Image black = fixtures::uniformRGB(W, H, 0, 0, 0);
    Image img = exposure(3.0f, 1.0f);
    float before = -7.0f, after = -7.0f;
    // A black picture against a normal reference has no detail to code, which is reported
    // separately from a failed search.
    EXPECT_EQ(detail(black, 1).result, MP_ALIGN_NOINFORMATION);
    EXPECT_EQ(MP_UI_buildAlignmentDetail(nullptr, nullptr, img.data(), W, H, 1, 1, 1, 0.9f, 64, &before, &after,
                                         refCodes.data()),
              MP_ALIGN_NOIMAGE);
    // Both pictures are present here and only the reference's codes are missing; that is answered
    // with the memory code, not with the missing-image one.
    EXPECT_EQ(MP_UI_buildAlignmentMicroDetail(nullptr, reference.data(), img.data(), W, H, 1, &before, &after, nullptr),
              MP_ALIGN_NOMEMORY);
    const uint64_t saved = MP_GetAllocationLimit();
    // The working memory is 8 bytes per pixel, 8 x 320 x 240 = 614400 here, so one byte less must
    // already be refused.
    MP_SetAllocationLimit((uint64_t)8 * W * H - 1);
    const Image original = img;
    EXPECT_EQ(detail(img, 1).result, MP_ALIGN_NOMEMORY);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(img, original);
    // Neither direct call above got as far as measuring, so the start value still stands; detail()
    // writes to its own Outcome.
    EXPECT_EQ(before, -7.0f);
}

TEST_F(MeshAlign, OddMatchSharesAndSpacingsAreHeldInRange)
{
    // Not-a-number share, a spacing of 0 and a negative radius must neither
    // crash nor leave the picture's frame.
    Image img = exposure(3.0f, 1.0f);
    float before = 0, after = 0;
    // The odd values in order: radius -3, share not-a-number, spacing 0. A spacing used as it
    // stands would divide by zero when nodes are counted.
    const int r = MP_UI_buildAlignmentDetail(nullptr, reference.data(), img.data(), W, H, 0, 0.5f, -3.0f,
                                             std::numeric_limits<float>::quiet_NaN(), 0, &before, &after,
                                             refCodes.data());
    // Either outcome is accepted, because the test fixes only that the values are coped with, not
    // how well the picture then aligns.
    EXPECT_TRUE(r == 0 || r == MP_ALIGN_NOIMPROVEMENT) << r;
}

TEST_F(MeshAlign, ScratchBlockGivesTheSameResult)
{
    Image a = exposure(3.0f, 1.0f), b = a;
    // Same size as the block the aligner would otherwise allocate. The non-zero fill exposes any
    // reliance on cleared memory.
    std::vector<unsigned char> scratch((size_t)8 * W * H, 0x5A);
    const Outcome oa = detail(a, 1, 0.5f, 32, scratch.data());
    const Outcome ob = detail(b, 1);
    // Requires a real warp first; two equal refusals would satisfy the comparisons below without
    // testing the scratch block.
    EXPECT_EQ(oa.result, 0);
    EXPECT_EQ(oa.result, ob.result);
    EXPECT_EQ(oa.after, ob.after);
    EXPECT_EQ(a, b);
}

TEST_F(MeshAlign, ConcurrentCallsMatchSequentialOnes)
{
    const int n = 6;
    std::vector<Image> seqImg(n), parImg(n);
    std::vector<Outcome> seq(n), par(n);
    // Warps run from 2.0 to 4.5 and exposures from -1.0 to 1.0, while the odd and even indices
    // below alternate the interpolation.
    for (int i = 0; i < n; ++i)
        seqImg[i] = parImg[i] = exposure(2.0f + 0.5f * i, -1.0f + 0.4f * i);
    for (int i = 0; i < n; ++i)
        seq[i] = detail(seqImg[i], i & 1);
    std::vector<std::thread> threads;
    // The threads share the reference and its codes, which detail() only reads as a const method;
    // picture and outcome belong to one index each.
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] { par[i] = detail(parImg[i], i & 1); });
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < n; ++i) {
        // Success is demanded of the sequential run, so that the parallel one is compared with
        // pictures that were really warped.
        EXPECT_EQ(seq[i].result, 0) << i;
        EXPECT_EQ(seq[i].result, par[i].result) << i;
        EXPECT_EQ(seq[i].after, par[i].after) << i;
        EXPECT_EQ(seqImg[i], parImg[i]) << i;
    }
}

}  // namespace
