// Global exposure weights by the seven methods, the congruence of a
// candidate image with a series, and the exposure optimisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "align/MP_calc_align.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_dispatch.h"
#include "blocks/MP_calc_stats.h"
#include "SeriesTestUtil.h"

using namespace seriestest;

namespace {

// Measures luminance and congruence straight from the preview buffers, so that the tests can work
// out the expected weights apart from CalcGlobalHDRWeights.
class SeriesWeights : public SeriesTest {
protected:
    static float Luminance(const CExposureSeries& s, const CExposure* e)
    {
        return MP_UI_GetAverageLuminance(e->m_pusBufferPrev, float(s.m_uiWidthPrev), float(s.m_uiHeightPrev));
    }
    // Congruence of an exposure with the master, measured as the series does.
    static float Congruence(const CExposureSeries& s, const CExposure* e)
    {
        const int w = int(s.m_uiWidthPrev), h = int(s.m_uiHeightPrev);
        // One byte per pixel for each of the two bitmaps, plus a scratch buffer that both
        // smoothing calls share.
        std::vector<uint8_t> a(size_t(w) * size_t(h)), b(a.size()), work(a.size());
        // The master is found by its flag. The series must contain a flagged one, since its
        // preview is read right after the loop.
        const CExposure* master = nullptr;
        for (const CExposure* x : s.m_vExposures)
            if (x->m_bMaster)
                master = x;
        // Both pictures go through the same conversion and smoothing, as the result is meaningful
        // only for bitmaps made in the same way.
        MP_convertToMTB(master->m_pusBufferPrev, a.data(), w, h, nullptr, nullptr, nullptr);
        MP_smoothMTB(2, w, h, a.data(), work.data());
        MP_convertToMTB(e->m_pusBufferPrev, b.data(), w, h, nullptr, nullptr, nullptr);
        MP_smoothMTB(2, w, h, b.data(), work.data());
        return MP_calcMTBcongruence(a.data(), b.data(), w, h);
    }
};

// One method and the weight its table row gives (L average luminance, C
// congruence with the master, n exposures).
struct MethodCase {
    int method;
    const char* name;
    // Receives all inputs that any method uses; each row ignores those its formula does not need.
    std::function<float(float L, float C, bool master, int n)> weight;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MethodCase. Failures then show the name instead of raw bytes.
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

// Weights are not limited to 1: method 2 peaks at L = 0.4 with sqrt(1.2), about 1.095, and falls
// to 0 at L = 1. Method 4 halves C * C at L = 0.5 and leaves it whole at L = 0 or 1. With method 5
// and n = 4 the three others get 1/3 each, together as much as the master. Method 6 gives 0.5 at L
// = 0.25, method 7 at L = 0.75.
const MethodCase kMethods[] = {
    {1, "Equal", [](float, float, bool, int) { return 0.5f; }},
    {2, "Luminance", [](float L, float, bool, int) { return std::sqrt(2.0f * (0.6f - std::fabs(0.4f - L))); }},
    {3, "Congruence", [](float, float C, bool, int) { return C * C; }},
    {4, "LuminanceCongruence",
     [](float L, float C, bool master, int) {
         return master ? 1.0f : C * C * (0.5f + 0.5f * std::pow(2.0f * std::fabs(0.5f - L), 0.25f));
     }},
    {5, "MasterDominant", [](float, float, bool master, int n) { return master ? 1.0f : 1.0f / float(n - 1); }},
    {6, "LightDominant", [](float L, float, bool, int) { return std::sqrt(L); }},
    {7, "DarkDominant", [](float L, float, bool, int) { return std::sqrt(1.0f - L); }},
};

// The fixture already derives from a GoogleTest class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SeriesWeightMethods : public SeriesWeights, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(SeriesWeightMethods, EveryExposureGetsTheTablesWeight)
{
    const MethodCase& c = GetParam();
    CExposureSeries s;
    fixtures::BracketOptions o = SmallBracket(4);
    o.noise = 0.02;
    BuildBracket(s, o);
    const int n = s.m_vExposures.size();
    // No row of the table yields a negative weight, so an exposure the method skipped is noticed.
    for (CExposure* e : s.m_vExposures)
        e->m_fGlobalWeight = -1.0f;
    s.CalcGlobalHDRWeights(c.method);
    int masters = 0;
    for (const CExposure* e : s.m_vExposures) {
        // The master is compared with itself, which is 1 by definition and needs no measuring.
        const float C = e->m_bMaster ? 1.0f : Congruence(s, e);
        const float expected = c.weight(Luminance(s, e), C, e->m_bMaster, n);
        EXPECT_NEAR(e->m_fGlobalWeight, expected, 1e-6f) << e->m_sFileName.toStdString();
        masters += e->m_bMaster ? 1 : 0;
    }
    // Guards the loop above: without a master the branches for it would never have been tested.
    EXPECT_EQ(masters, 1);
}

INSTANTIATE_TEST_SUITE_P(Methods, SeriesWeightMethods, ::testing::ValuesIn(kMethods));

TEST_F(SeriesWeights, MasterDominantOnFourExposures)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(4));
    s.CalcGlobalHDRWeights(5);
    // Written out as 1/3 without the formula of the table, so a mistake shared by table and code
    // would still show up.
    for (const CExposure* e : s.m_vExposures)
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, e->m_bMaster ? 1.0f : 1.0f / 3.0f);
}

TEST_F(SeriesWeights, MasterAndSyntheticWeighOneWithLuminanceCongruence)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    // The result false is expected for a synthetic exposure that was added, as in the tests of the
    // series list.
    ASSERT_FALSE(s.AddSynthetic(nullptr, 0.9f, true, false));
    s.CalcGlobalHDRWeights(4);
    for (const CExposure* e : s.m_vExposures)
        if (e->m_bMaster || e->m_bSynthetic) {
            // Exact equality is intended. The formula reaches 1 only for C = 1 together with L = 0
            // or 1, so an exact 1 shows that these exposures are exempt from it.
            EXPECT_EQ(e->m_fGlobalWeight, 1.0f);
        }
}

TEST_F(SeriesWeights, OtherMethodsAndMissingMasterChangeNothing)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    // 0.25 is exactly representable, so the final comparison can demand that the weights were not
    // touched at all.
    for (CExposure* e : s.m_vExposures)
        e->m_fGlobalWeight = 0.25f;
    // 0 and 8 are the numbers just outside the valid methods 1 to 7.
    s.CalcGlobalHDRWeights(0);
    s.CalcGlobalHDRWeights(8);
    // Methods 3 and 4 measure against the master. With no exposure flagged they have nothing to
    // compare with and must leave the weights alone.
    for (CExposure* e : s.m_vExposures)
        e->m_bMaster = false;
    s.CalcGlobalHDRWeights(3);
    s.CalcGlobalHDRWeights(4);
    for (const CExposure* e : s.m_vExposures)
        EXPECT_EQ(e->m_fGlobalWeight, 0.25f);
}

TEST_F(SeriesWeights, LuminanceMethodAtItsEnds)
{
    // Uniform grey pictures of average luminance 0.4 and 1.0.
    CExposureSeries s;
    const int w = 40, h = 32;
    // 26214 / 65535 is exactly 0.4, the peak of method 2, and 65535 is white, where the formula
    // reaches 0.
    for (uint16_t v : {uint16_t(26214), uint16_t(65535)})
        s.AddExposure(MakeExposure(fixtures::uniformRGB(w, h, v, v, v), w, h, QString("/u/%1.tif").arg(v)));
    s.UpdateMaster();
    s.CalcGlobalHDRWeights(2);
    const float L0 = Luminance(s, s.m_vExposures[0]);
    EXPECT_NEAR(L0, 0.4f, 0.002f);
    EXPECT_NEAR(s.m_vExposures[0]->m_fGlobalWeight, std::sqrt(1.2f), 0.003f);
    // White measures a little below 1 (8-bit fixed-point weights): the
    // weight falls towards 0 there.
    const float L1 = Luminance(s, s.m_vExposures[1]);
    EXPECT_GT(L1, 0.99f);
    EXPECT_FLOAT_EQ(s.m_vExposures[1]->m_fGlobalWeight, std::sqrt(2.0f * (0.6f - std::fabs(0.4f - L1))));
    // Above L = 0.4 the weight is sqrt(2 * (1 - L)), so staying below 0.1 means a measured
    // luminance above 0.995.
    EXPECT_LT(s.m_vExposures[1]->m_fGlobalWeight, 0.1f);
}

// ---- congruence of a candidate ------------------------------------------------------

class SeriesCongruence : public SeriesWeights {
protected:
    // A series of `count` copies of one picture, captured one second apart
    // from `time` (negative: no capture times).
    void BuildCopies(CExposureSeries& s, int count, int64_t time, const QString& ext = "jpg")
    {
        // Kept in a member because Candidate copies it; BuildCopies therefore has to run before
        // Candidate.
        picture = fixtures::texturedRGB(w, h, 3);
        for (int i = 0; i < count; ++i) {
            CExposure* e = MakeExposure(picture, w, h, QString("/c/bild%1.%2").arg(i).arg(ext));
            // Five copies from time 1000 cover the span 1000 to 1004. The value -1 marks an
            // exposure without a capture time.
            e->m_iDateTime = time < 0 ? -1 : time + i;
            s.AddExposure(e);
        }
        s.UpdateMaster();
    }
    CExposure* Candidate(const QString& name, int64_t time)
    {
        // The candidate is not added to the series, so the caller owns it; the tests hold it in a
        // unique_ptr.
        CExposure* e = MakeExposure(picture, w, h, name);
        e->m_iDateTime = time;
        return e;
    }
    const int w = 40, h = 32;
    std::vector<uint16_t> picture;
};

struct TimeCase {
    const char* name;
    int count;
    int64_t seriesTime;  // first capture time of the series, -1 none
    int64_t candidateTime;
    // Expected result before the square root. The candidate shows the same picture as the series,
    // so nothing but time can lower its congruence.
    float t;             // the time factor
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class SeriesCongruenceTime : public SeriesCongruence, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(SeriesCongruenceTime, IdenticalImageScaledByTheTimeFactor)
{
    const TimeCase& c = GetParam();
    CExposureSeries s;
    BuildCopies(s, c.count, c.seriesTime);
    std::unique_ptr<CExposure> candidate(Candidate("/c/neu.jpg", c.candidateTime));
    // The factor enters under a square root: ten minutes give t = 0.5 and a congruence of about
    // 0.707.
    EXPECT_FLOAT_EQ(s.CalcCongruence(candidate.get()), std::sqrt(c.t));
}

// The factor falls with the distance to the nearer end of the span, as 1 - gap / 1200 and not
// below 0. For 1004 + 600 the gap is 600 and t = 0.5; for 1000 - 300 it is 300 and t = 0.75; a gap
// of 1800 gives 0. With two exposures the time does not count. For a series without times,
// candidate times 0 and 600 are expected to give 0 and 0.5.
INSTANTIATE_TEST_SUITE_P(
    Times, SeriesCongruenceTime,
    ::testing::Values(TimeCase{"InsideTheSpan", 5, 1000, 1002, 1.0f},
                      TimeCase{"NoCandidateTime", 5, 1000, -1, 1.0f},
                      TimeCase{"TenMinutesAfter", 5, 1000, 1004 + 600, 0.5f},
                      TimeCase{"FiveMinutesBefore", 5, 1000, 1000 - 300, 0.75f},
                      TimeCase{"HalfAnHourAfter", 5, 1000, 1004 + 1800, 0.0f},
                      TimeCase{"TwoExposuresIgnoreTime", 2, 1000, 1004 + 600, 1.0f},
                      TimeCase{"SeriesWithoutTimesAtZero", 3, -1, 0, 0.0f},
                      TimeCase{"SeriesWithoutTimes", 3, -1, 600, 0.5f}));

TEST_F(SeriesCongruence, OtherExtensionSizeOrPreviewGivesZero)
{
    CExposureSeries s;
    BuildCopies(s, 3, -1);
    // Extensions are compared with regard to case, so JPG does not match the jpg of the series
    // even though the picture is identical.
    std::unique_ptr<CExposure> upper(Candidate("/c/neu.JPG", -1));
    EXPECT_EQ(s.CalcCongruence(upper.get()), 0.0f);
    std::unique_ptr<CExposure> same(Candidate("/c/neu.jpg", -1));
    // The counterpart with the matching extension reaches exactly 1, which shows that the
    // extension alone caused the 0 above.
    EXPECT_EQ(s.CalcCongruence(same.get()), 1.0f);

    const std::vector<uint16_t> other = fixtures::texturedRGB(w + 2, h, 3);
    std::unique_ptr<CExposure> wider(MakeExposure(other, w + 2, h, "/c/breit.jpg"));
    EXPECT_EQ(s.CalcCongruence(wider.get()), 0.0f);

    // The candidate that has just reached 1 is changed in this one field, so the 0 that follows
    // can only come from the preview size.
    same->m_uiWidthPrev -= 1;  // a preview the series' size cannot read
    EXPECT_EQ(s.CalcCongruence(same.get()), 0.0f);
}

TEST_F(SeriesCongruence, DifferentImageIsLessCongruent)
{
    CExposureSeries s;
    BuildCopies(s, 3, -1);
    const std::vector<uint16_t> other = fixtures::texturedRGB(w, h, 99);
    std::unique_ptr<CExposure> candidate(MakeExposure(other, w, h, "/c/anders.jpg"));
    const float c = s.CalcCongruence(candidate.get());
    // A refusal by extension or size returns exactly 0, so a value above it shows that the
    // pictures were really compared.
    EXPECT_GT(c, 0.0f);
    EXPECT_LT(c, 0.9f);
}

// ---- exposure optimisation -----------------------------------------------------------

class SeriesOptimize : public SeriesWeights {
protected:
    // Textured grey pictures around the given mean values.
    void BuildGreys(CExposureSeries& s, const std::vector<int>& means)
    {
        const int w = 40, h = 32;
        for (size_t i = 0; i < means.size(); ++i) {
            std::vector<uint16_t> px(size_t(w) * h * 3);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The remainder runs from 0 to 20, so the texture adds -3000 to 3000 to the
                    // mean. Means must lie between 3000 and 62535, or the cast to 16 bits would
                    // wrap around.
                    const int v = means[i] + ((x * 7 + y * 13) % 21 - 10) * 300;
                    for (int c = 0; c < 3; ++c)
                        px[(size_t(y) * w + x) * 3 + c] = uint16_t(v);
                }
            s.AddExposure(MakeExposure(px, w, h, QString("/o/b%1.tif").arg(i)));
        }
        s.UpdateMaster();
    }
    static std::vector<uint16_t> Full(const CExposure* e)
    {
        // A copy, because the optimisations overwrite the buffers of the exposures in place.
        return std::vector<uint16_t>(e->m_pusBuffer, e->m_pusBuffer + size_t(e->m_uiWidth) * e->m_uiHeight * 3);
    }
};

TEST_F(SeriesOptimize, TwoRealExposuresStayAsTheyAre)
{
    CExposureSeries s;
    BuildGreys(s, {20000, 40000});
    const auto a = Full(s.m_vExposures[0]), b = Full(s.m_vExposures[1]);
    MessageRecorder recorder;
    s.OptimizeLatitudeExpose();
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of pixel values.
    EXPECT_TRUE(Full(s.m_vExposures[0]) == a);
    EXPECT_TRUE(Full(s.m_vExposures[1]) == b);
    // The closing message comes even when no picture was changed.
    EXPECT_TRUE(recorder.texts().contains("Belichtungsreihen Optimierung abgeschlossen"));
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
}

TEST_F(SeriesOptimize, NarrowRangeIsWidenedAndSpreadOnThePowerCurve)
{
    CExposureSeries s;
    BuildGreys(s, {26200, 29500, 31500});
    const int n = s.m_vExposures.size();
    const float pw = float(s.m_uiWidthPrev), ph = float(s.m_uiHeightPrev);
    std::vector<float> L;
    // Taken before the optimisation overwrites the previews. These values feed the targets, and
    // the results are compared pixel by pixel, so the same measuring function has to be used as
    // for the re-exposure.
    for (const CExposure* e : s.m_vExposures)
        L.push_back(MP_UI_GetAverageLuminanceFull(e->m_pusBufferPrev, pw, ph));
    // Makes sure that the case is the narrow one: the means correspond to roughly 0.40, 0.45 and
    // 0.48, a range of about 0.08.
    ASSERT_LT(L.back() - L.front(), 0.1f);
    // For luminances below 1, an exponent above 1 darkens and one below 1 brightens. About 0.40
    // becomes 0.22 and 0.48 becomes 0.64, which widens the range at both ends.
    const float lo = std::pow(L.front(), 1.6666666f), hi = std::pow(L.back(), 0.6f);
    const float e = MP_UI_GetLatitudeOptimizeExponent();

    // The same re-exposures, done directly on copies.
    std::vector<std::vector<uint16_t>> full, prev;
    for (int i = 0; i < n; ++i) {
        const CExposure* x = s.m_vExposures[i];
        full.push_back(Full(x));
        prev.emplace_back(x->m_pusBufferPrev, x->m_pusBufferPrev + size_t(pw) * size_t(ph) * 3);
        // The first exposure gets lo and the last one hi; the exponent only shifts those in
        // between. With three exposures the middle one lies at 0.5 to the power e of the way.
        const float target = lo + (hi - lo) * std::pow(float(i) / float(n - 1), e);
        // Source and target are the same buffer, so the copy is re-exposed in place together with
        // its preview.
        ASSERT_EQ(MP_UI_OptimizeSingleExpose(int(x->m_uiWidth), int(x->m_uiHeight), int(pw), int(ph),
                                             full.back().data(), full.back().data(), L[size_t(i)], target,
                                             prev.back().data()),
                  0);
    }
    s.OptimizeLatitudeExpose();
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(Full(s.m_vExposures[i]) == full[size_t(i)]) << i;
        const CExposure* x = s.m_vExposures[i];
        EXPECT_TRUE(std::equal(prev[size_t(i)].begin(), prev[size_t(i)].end(), x->m_pusBufferPrev)) << i;
    }
    // The ends moved apart.
    EXPECT_LT(MP_UI_GetAverageLuminanceFull(s.m_vExposures[0]->m_pusBufferPrev, pw, ph), L.front() - 0.05f);
    EXPECT_GT(MP_UI_GetAverageLuminanceFull(s.m_vExposures[n - 1]->m_pusBufferPrev, pw, ph), L.back() + 0.05f);
}

// The black/white-point optimisation equalises every exposure's histogram at
// half strength in place and rebuilds the preview from the full picture.
TEST_F(SeriesOptimize, BWPointEqualisesEveryExposureAndRebuildsItsPreview)
{
    CExposureSeries s;
    BuildGreys(s, {14000, 22000, 30000});
    const int n = s.m_vExposures.size();
    std::vector<std::vector<uint16_t>> expected;
    for (const CExposure* x : s.m_vExposures) {
        expected.push_back(Full(x));
        MP_Params p;
        // Clears the whole block first, so that parameters not set below reach the kernel as 0 and
        // not as leftover memory.
        std::memset(&p, 0, sizeof(p));
        // Loop step, exponent and luminance weights are read from the current settings instead of
        // being fixed here, because the result has to match that of the series to the last bit.
        p.loopstep = MP_UI_GetLoopstep();
        p.previewscalingfactor = 1.0f;
        p.kernel_exponent = MP_UI_GetKernelExponent();
        MP_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
        p.p[0][0] = 0.5f;    // strength
        p.p[1][1] = 100.0f;  // normal blend, full opacity
        ASSERT_EQ(MP_UI_executeKernel("MP_calcPixelHistogramEqualize", x->m_uiWidth, x->m_uiHeight,
                                      expected.back().data(), expected.back().data(), 6, 6, &p, -1, 0.0f, 0.0f),
                  0);
    }
    s.OptimizeBWPoint();
    for (int i = 0; i < n; ++i) {
        const CExposure* x = s.m_vExposures[i];
        EXPECT_TRUE(Full(x) == expected[size_t(i)]) << i;
        // The preview is the reduction of the new full picture.
        const float W = float(x->m_uiWidth), H = float(x->m_uiHeight);
        // The expected preview is computed from the expected full picture, not from the buffer of
        // the series, so an outdated preview would be noticed.
        const float pw = float(x->m_uiWidthPrev), ph = float(x->m_uiHeightPrev);
        std::vector<uint16_t> prev(size_t(pw) * size_t(ph) * 3);
        MP_MT_zoomPreviewPicture(expected[size_t(i)].data(), prev.data(), 0, 0, 0, 0, pw, ph, pw, W, H, 0.0f, 0.0f,
                                 W, H);
        EXPECT_TRUE(std::equal(prev.begin(), prev.end(), x->m_pusBufferPrev)) << i;
    }
    // The narrow texture of the darkest exposure is spread wider.
    const auto spread = [](const std::vector<uint16_t>& v) {
        // Darkest and brightest value over all three channels; the pictures start out grey, so the
        // channels are equal at first.
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return int(*hi) - int(*lo);
    };
    std::vector<uint16_t> before;
    {
        // The first exposure of s has already been changed, so its original is built again.
        // BuildGreys uses no random numbers and gives the same pixels for the same mean. Full
        // copies them out before t is destroyed at the end of the block.
        CExposureSeries t;
        BuildGreys(t, {14000});
        before = Full(t.m_vExposures[0]);
    }
    // The original runs from 11000 to 17000, a spread of 6000, which even the equalisation at half
    // strength has to exceed.
    EXPECT_GT(spread(Full(s.m_vExposures[0])), spread(before));
}

} // namespace
