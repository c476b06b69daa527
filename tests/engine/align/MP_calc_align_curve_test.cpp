// Pictures seen through a re-exposure curve: the codes, the fractions and the
// searches' verdicts are exactly those of the pictures re-exposed by the same
// tables beforehand, and only the named pictures are seen through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SyntheticScene.h"
#include "align/MP_calc_align.h"
#include "core/MP_settings.h"
#include "effects/tone/MP_tone.h"

namespace {

using Image = std::vector<uint16_t>;
using Codes = std::vector<unsigned char>;

// Odd sides: the rows' last pixels are left to the plain code.
constexpr int W = 317, H = 239;

struct CurveCase {
    const char* label;
    float referenceEv;  // the reference's exposure
    float towards;      // the curve's target (0.5: none)
    float candidateEv;  // a candidate checked against it (+3: mostly clipped)
    float candidateTowards = 0.5f;  // the candidate's own curve (0.5: none)
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.label; }

// The tuning values of quality 1, without their log line.
void qualityOneQuietly()
{
    ::testing::internal::CaptureStdout();
    MP_UI_SetAlignQualityValues(1);
    ::testing::internal::GetCapturedStdout();
}

class ReferenceCurve : public EngineTest, public ::testing::WithParamInterface<CurveCase> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qualityOneQuietly();
    }

    static Image throughCurve(const Image& picture, const std::vector<uint16_t>& curve)
    {
        Image out(picture.size());
        for (size_t i = 0; i < picture.size(); ++i)
            out[i] = curve[picture[i]];
        return out;
    }

    struct Seen {
        Codes codes;
        float t17 = -1.0f, t50 = -1.0f, t83 = -1.0f;
        int inPlace = 99;
        float before = -7.0f;
    };

    // The reference's smoothed codes and the in-place check of the candidate against it.
    static Seen look(const Image& reference, const Image& candidate)
    {
        Seen s;
        s.codes.assign(size_t(W) * H, 0);
        Codes work(size_t(W) * H);
        MP_convertToMTB(reference.data(), s.codes.data(), W, H, &s.t17, &s.t50, &s.t83);
        MP_smoothMTB(2, W, H, s.codes.data(), work.data());
        ::testing::internal::CaptureStdout();
        s.inPlace = MP_UI_checkAlignmentInPlace(nullptr, reference.data(), candidate.data(), W, H, &s.before,
                                                s.codes.data());
        ::testing::internal::GetCapturedStdout();
        return s;
    }

    synthetic::Scene scene;
};

TEST_P(ReferenceCurve, SeesExactlyWhatTheReExposedPictureShows)
{
    const CurveCase& c = GetParam();
    const Image reference = synthetic::render(scene, W, H, synthetic::View(), c.referenceEv, 0.004f, 1);
    synthetic::View moved;
    moved.shiftX = 1.0f;
    const Image candidate = synthetic::render(scene, W, H, moved, c.candidateEv, 0.004f, 2);
    std::vector<uint16_t> curve(65536), candidateCurve(65536);
    MP_reExposeTable(0.5f, c.towards, curve.data());
    MP_reExposeTable(0.5f, c.candidateTowards, candidateCurve.data());
    const bool candidateCurved = c.candidateTowards != 0.5f;

    const Seen reExposed =
        look(throughCurve(reference, curve), candidateCurved ? throughCurve(candidate, candidateCurve) : candidate);
    Seen seen;
    {
        const MP_AlignCurveScope scope(reference.data(), curve.data());
        const MP_AlignCurveScope candidateScope(candidateCurved ? candidate.data() : nullptr, candidateCurve.data());
        seen = look(reference, candidate);
        EXPECT_EQ(MP_AlignCurveOf(reference.data()), curve.data());
        EXPECT_EQ(MP_AlignCurveOf(candidate.data()), candidateCurved ? candidateCurve.data() : nullptr);
    }
    EXPECT_EQ(MP_AlignCurveOf(reference.data()), nullptr);
    EXPECT_TRUE(seen.codes == reExposed.codes);
    EXPECT_EQ(seen.t17, reExposed.t17);
    EXPECT_EQ(seen.t50, reExposed.t50);
    EXPECT_EQ(seen.t83, reExposed.t83);
    EXPECT_EQ(seen.inPlace, reExposed.inPlace);
    EXPECT_EQ(seen.before, reExposed.before);
    // Without the scope the picture is coded as it is.
    const Seen plain = look(reference, candidate);
    if (c.towards != 0.5f) {
        EXPECT_FALSE(plain.codes == seen.codes && plain.t50 == seen.t50);
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, ReferenceCurve,
                         ::testing::Values(CurveCase{"DarkReferenceBrightened", -2.5f, 0.85f, 0.0f},
                                           CurveCase{"BrightReferenceDarkened", 2.0f, 0.2f, 0.0f},
                                           CurveCase{"ClippedCandidateAgainstBrightened", -2.0f, 0.8f, 3.0f},
                                           CurveCase{"NoChange", 0.0f, 0.5f, 0.5f},
                                           CurveCase{"NearlyBlackCandidateBrightenedToo", -1.0f, 0.6f, -7.0f, 0.95f}),
                         [](const ::testing::TestParamInfo<CurveCase>& info) {
                             return std::string(info.param.label);
                         });

// A mostly clipped frame is coded at the ranks both pictures hold detail in,
// from the reference's luminance histogram and bins read through its curve.
// A scope holding the reference keeps them for every frame weighed against
// it: the frame is judged as made afresh, asked again, under other luminance
// weights, and once the reference changed in place and the scopes were told.
TEST_F(ReferenceCurve, AKeptReferenceJudgesAMostlyClippedFrameAsMadeAfresh)
{
    Image reference = synthetic::render(scene, W, H, synthetic::View(), -2.0f, 0.004f, 1);
    synthetic::View moved;
    moved.shiftX = 1.0f;
    const Image candidate = synthetic::render(scene, W, H, moved, 3.0f, 0.004f, 2);
    std::vector<uint16_t> curve(65536);
    MP_reExposeTable(0.5f, 0.8f, curve.data());
    const MP_AlignCurveScope scope(reference.data(), curve.data());
    const auto expectSame = [](const Seen& a, const Seen& b, const char* how) {
        EXPECT_EQ(a.inPlace, b.inPlace) << how;
        EXPECT_EQ(a.before, b.before) << how;
    };
    const Seen fresh = look(reference, candidate);
    ASSERT_GT(fresh.before, 0.0f);
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    MP_UI_SetLuminanzConvRGB(0.6f, 0.3f, 0.1f);
    const Seen reweighed = look(reference, candidate);
    MP_UI_SetLuminanzConvRGB(r, g, b);
    EXPECT_NE(reweighed.before, fresh.before);
    const Image other = synthetic::render(scene, W, H, moved, -2.0f, 0.004f, 3);
    // The changed reference in the same place, seen through the same curve.
    const Image original = reference;
    std::copy(other.begin(), other.end(), reference.begin());
    const Seen changed = look(reference, candidate);
    std::copy(original.begin(), original.end(), reference.begin());
    EXPECT_NE(changed.before, fresh.before);
    {
        const MP_AlignSteadyReference steady(reference.data(), W, H);
        expectSame(look(reference, candidate), fresh, "kept");
        expectSame(look(reference, candidate), fresh, "kept, asked again");
        MP_UI_SetLuminanzConvRGB(0.6f, 0.3f, 0.1f);
        expectSame(look(reference, candidate), reweighed, "kept, other weights");
        MP_UI_SetLuminanzConvRGB(r, g, b);
        expectSame(look(reference, candidate), fresh, "kept, the weights back");
        std::copy(other.begin(), other.end(), reference.begin());
        MP_AlignSteadyReferenceChanged(reference.data());
        expectSame(look(reference, candidate), changed, "kept, changed and told");
    }
}

TEST(CurveScope, NestedScopesSeeEachPictureThroughItsOwnCurveAndBindMovesOne)
{
    const uint16_t a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3] = {7, 8, 9};
    std::vector<uint16_t> outer(65536, 7), inner(65536, 9);
    const MP_AlignCurveScope first(a, outer.data());
    {
        MP_AlignCurveScope second(b, inner.data());
        EXPECT_EQ(MP_AlignCurveOf(a), outer.data());
        EXPECT_EQ(MP_AlignCurveOf(b), inner.data());
        EXPECT_EQ(MP_AlignCurveOf(c), nullptr);
        second.Bind(c);
        EXPECT_EQ(MP_AlignCurveOf(c), inner.data());
        EXPECT_EQ(MP_AlignCurveOf(b), nullptr);
    }
    EXPECT_EQ(MP_AlignCurveOf(a), outer.data());
    EXPECT_EQ(MP_AlignCurveOf(c), nullptr);
    EXPECT_EQ(MP_AlignCurveOf(nullptr), nullptr);
}

}  // namespace
