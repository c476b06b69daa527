// De-ghosting of a series: the marks in the manual maps are the engine's
// de-ghost comparison against the reference exposure, smoothed with the
// radius the strength gives; the reference and synthetic exposures keep their
// maps. The luminance weights come from the master or from the settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_deghost.h"
#include "blocks/MP_calc_stats.h"
#include "SeriesTestUtil.h"

using namespace seriestest;

namespace {

using Map = std::vector<int16_t>;

// Shared fixture for the mark tests: BuildGhostSeries makes a bracket with a moved block, Expected
// recomputes the marks with direct engine calls, and MasterIndex finds the exposure to compare
// against. The tests run CalcDeGhostWeights on the series and compare its maps with Expected value
// by value.
class SeriesDeGhost : public SeriesTest {
protected:
    // A bracket in which something moved: a block of exposure `moved` is
    // replaced by a differently lit patch.
    void BuildGhostSeries(CExposureSeries& s, int moved)
    {
        fixtures::BracketOptions o = LargeBracket(3);
        bracket = fixtures::makeSyntheticBracket(o);
        std::vector<uint16_t>& img = bracket.exposures[size_t(moved)];
        // The patch covers x 120 to 239 and y 100 to 179 as a checkerboard of 8-pixel cells, equal
        // in all three channels. At (120, 100) 15 + 12 is odd, giving 60000; at (128, 100) 16 + 12
        // is even, giving 2000. It is painted before the exposures are made from these pixels.
        for (int y = 100; y < 180; ++y)
            for (int x = 120; x < 240; ++x)
                for (int c = 0; c < 3; ++c)
                    img[(size_t(y) * size_t(o.width) + size_t(x)) * 3 + size_t(c)] =
                        uint16_t(((x / 8 + y / 8) % 2) ? 60000 : 2000);
        for (size_t i = 0; i < bracket.exposures.size(); ++i)
            s.AddExposure(MakeExposure(bracket.exposures[i], o.width, o.height, QString("/g/b%1.tif").arg(i)));
        s.UpdateMaster();
        // The preview has to be narrower than the full picture, so that the preview and full maps
        // differ in size and are really two separate results.
        ASSERT_LT(s.m_uiWidthPrev, s.m_uiWidth);
    }

    // n counts map values, not bytes.
    static Map Copy(const short* m, size_t n) { return Map(m, m + n); }

    // The marks of one exposure as the engine makes them, with the same
    // reference codes and the smoothing of the series.
    void Expected(const CExposureSeries& s, int reference, const CExposure* e, float strength, Map& prev, Map& full,
                  int* result)
    {
        const int pw = int(s.m_uiWidthPrev), ph = int(s.m_uiHeightPrev);
        const int fw = int(s.m_uiWidth), fh = int(s.m_uiHeight);
        std::vector<uint8_t> codes(size_t(pw) * size_t(ph));
        float lo = 0, hi = 0;
        const unsigned short* ref = s.m_vExposures[reference]->m_pusBufferPrev;
        // The choice follows the engine's global mode, not an argument, so Expected has to run
        // after CalcDeGhostWeights, when that mode is the one the series worked with.
        if (MP_UI_GetDeGhostLocalMode() == 1)
            MP_convertToDeGhostMTBlocal(ref, codes.data(), pw, ph, &lo, &hi);
        else
            MP_convertToDeGhostMTB(ref, codes.data(), pw, ph, &lo, &hi);
        // Both maps start at zero, the state the tests also demand of a reference exposure's maps.
        prev.assign(size_t(pw) * size_t(ph), 0);
        full.assign(size_t(fw) * size_t(fh), 0);
        *result = MP_CalcDeGhostAgainstMaster(pw, ph, fw, fh, e->m_pusBufferPrev, ref, codes.data(), strength,
                                              prev.data(), full.data());
        // With any other result the maps go back to the caller unsmoothed.
        if (*result != 1)
            return;
        // The smoothing keeps the marks near the tiles the dabs painted.
        for (int pass = 0; pass < 2; ++pass) {
            const int w = pass == 0 ? fw : pw, h = pass == 0 ? fh : ph;
            MP_Params p;
            std::memset(&p, 0, sizeof(p));
            // The radius shrinks as the strength grows and scales with the longer side of the map
            // at hand, so the full and preview maps get different radii. For a side of 1000,
            // strength 0.5 gives 1000 * 0.26 * 0.48 - 1 = 123.8, and strength 1.0 gives 1000 *
            // 0.02 * 0.48 - 1 = 8.6.
            p.p[0][0] = float(std::max(w, h)) * (0.5f - 0.48f * strength) * 0.48f - 1.0f;
            p.p[1][0] = 2.0f;
            Map& m = pass == 0 ? full : prev;
            // The marked tiles and the painted copy are taken first because the blur writes its
            // result over the same buffer; afterwards the unsmoothed marks would be gone.
            const std::vector<uint8_t> marked = MP_DeGhostMarkedTiles(nullptr, m.data(), w, h);
            const Map painted = m;
            MP_BlurSignedShortBuffer(w, h, m.data(), m.data(), 2, 2, &p);
            MP_DeGhostKeepMarksNear(nullptr, m.data(), w, h, marked, painted.data());
        }
    }

    // Gives 0 when no exposure is flagged, and the last one when several are.
    static int MasterIndex(const CExposureSeries& s)
    {
        int index = 0;
        for (int i = 0; i < s.m_vExposures.size(); ++i)
            if (s.m_vExposures[i]->m_bMaster)
                index = i;
        return index;
    }
};

struct DeGhostCase {
    float strength;
    bool local;
    int method;
};
// GoogleTest finds this overload by the argument's namespace, so it has to stay in the same one as
// the struct.
void PrintTo(const DeGhostCase& c, std::ostream* os) { *os << "strength " << c.strength << " local " << c.local; }

class SeriesDeGhostCases : public SeriesDeGhost, public ::testing::WithParamInterface<DeGhostCase> {};

TEST_P(SeriesDeGhostCases, MarksAreTheEngineComparisonSmoothed)
{
    // The case's settings go into raw before the series runs; the two mode checks after the run
    // confirm that they reached the engine.
    const DeGhostCase& c = GetParam();
    raw.local = c.local;
    raw.method = c.method;
    CExposureSeries s;
    int reference = -1;
    BuildGhostSeries(s, 0);
    reference = MasterIndex(s);
    // Exposure 0 holds the moved block. Were it the reference, its maps would stay zero and there
    // would be no marks to look for.
    ASSERT_NE(reference, 0);

    s.CalcDeGhostWeights(c.strength);
    EXPECT_EQ(MP_UI_GetDeGhostLocalMode(), c.local ? 1 : 0);
    EXPECT_EQ(MP_UI_GetDeGhostLocalMethod(), c.method);

    const size_t fullN = size_t(s.m_uiWidth) * s.m_uiHeight, prevN = size_t(s.m_uiWidthPrev) * s.m_uiHeightPrev;
    bool painted = false;
    for (int i = 0; i < s.m_vExposures.size(); ++i) {
        const CExposure* e = s.m_vExposures[i];
        const Map prev = Copy(e->m_psMWeightPrev, prevN), full = Copy(e->m_psMWeight, fullN);
        if (i == reference) {
            EXPECT_TRUE(std::all_of(prev.begin(), prev.end(), [](int16_t v) { return v == 0; }));
            EXPECT_TRUE(std::all_of(full.begin(), full.end(), [](int16_t v) { return v == 0; }));
            continue;
        }
        Map ePrev, eFull;
        int result = 0;
        Expected(s, reference, e, c.strength, ePrev, eFull, &result);
        EXPECT_TRUE(prev == ePrev) << "exposure " << i;
        EXPECT_TRUE(full == eFull) << "exposure " << i;
        // Equal maps alone would also pass if both were blank, so the moved exposure must have a
        // result of 1 and at least one negative value, which is how a mark shows in the map.
        if (i == 0)
            painted = result == 1 && std::any_of(full.begin(), full.end(), [](int16_t v) { return v < 0; });
    }
    EXPECT_TRUE(painted) << "the moved block must be marked";
}

// Only the last case takes the local branch in Expected.
INSTANTIATE_TEST_SUITE_P(Cases, SeriesDeGhostCases,
                         ::testing::Values(DeGhostCase{0.5f, false, 2}, DeGhostCase{1.0f, false, 0},
                                           DeGhostCase{0.2f, true, 1}));

TEST_F(SeriesDeGhost, WithoutMasterTheFirstExposureIsTheReference)
{
    CExposureSeries s;
    BuildGhostSeries(s, 2);
    // The flags are cleared after the series is built, since UpdateMaster runs in there.
    for (CExposure* e : s.m_vExposures)
        e->m_bMaster = false;
    s.CalcDeGhostWeights(0.5f);
    const size_t fullN = size_t(s.m_uiWidth) * s.m_uiHeight;
    const Map first = Copy(s.m_vExposures[0]->m_psMWeight, fullN);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](int16_t v) { return v == 0; }));
    Map ePrev, eFull;
    int result = 0;
    Expected(s, 0, s.m_vExposures[2], 0.5f, ePrev, eFull, &result);
    // Rules out a match between two maps that were never painted.
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Copy(s.m_vExposures[2]->m_psMWeight, fullN) == eFull);
}

TEST_F(SeriesDeGhost, SyntheticExposuresKeepTheirMaps)
{
    CExposureSeries s;
    BuildGhostSeries(s, 0);
    ASSERT_FALSE(s.AddSynthetic(nullptr, 0.8f, true, false));
    CExposure* synthetic = s.m_vExposures.last();
    ASSERT_TRUE(synthetic->m_bSynthetic);
    const size_t fullN = size_t(s.m_uiWidth) * s.m_uiHeight;
    // A non-zero filler shows both a repainted map and one that was merely cleared.
    std::fill(synthetic->m_psMWeight, synthetic->m_psMWeight + fullN, int16_t(123));
    s.CalcDeGhostWeights(0.5f);
    const Map after = Copy(synthetic->m_psMWeight, fullN);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int16_t v) { return v == 123; }));
}

TEST_F(SeriesDeGhost, EmptySeriesPaintsNothing)
{
    CExposureSeries s;
    // The recorder has to exist before the call to catch its message, which is expected even with
    // no exposures.
    MessageRecorder recorder;
    s.CalcDeGhostWeights(0.5f);
    EXPECT_TRUE(recorder.texts().contains("Ermittle Geisterbilder"));
}

// Luminance weights: from the master's full picture when "luminance/auto" is
// checked and there is a master, else from the store's sliders.
struct LuminanceCase {
    bool automatic;
    bool master;
    // The expected source: true only where automatic and master both are.
    bool fromPicture;
};
void PrintTo(const LuminanceCase& c, std::ostream* os) { *os << "auto " << c.automatic << " master " << c.master; }

class SeriesLuminance : public SeriesDeGhost, public ::testing::WithParamInterface<LuminanceCase> {};

TEST_P(SeriesLuminance, WeightsComeFromTheRightSource)
{
    const LuminanceCase& c = GetParam();
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    if (!c.master)
        for (CExposure* e : s.m_vExposures)
            e->m_bMaster = false;
    StoreSettings().m_bLuminanceAuto = c.automatic;
    StoreSettings().m_fLuminanceR = 0.5f;
    StoreSettings().m_fLuminanceG = 0.3f;
    StoreSettings().m_fLuminanceB = 0.2f;

    // The expected weights come from calling the engine directly for the source the case names,
    // and are read out before the globals are overwritten below.
    float er, eg, eb;
    if (c.fromPicture) {
        const CExposure* master = s.m_vExposures[MasterIndex(s)];
        MP_UI_SetLuminanceRGBFromBuffer(master->m_pusBuffer, int(s.m_uiWidth), int(s.m_uiHeight), 1);
    } else {
        StoreSettings().SetLuminanceRGBBySliderValues();
    }
    MP_UI_GetLuminanzConvRGB(&er, &eg, &eb);
    // Weights that neither source should give: if CreateLuminanceRGBFromMaster left the globals
    // untouched, these would remain and the comparison would fail.
    MP_UI_SetLuminanzConvRGB(0.1f, 0.1f, 0.8f);

    s.CreateLuminanceRGBFromMaster();
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, er);
    EXPECT_FLOAT_EQ(g, eg);
    EXPECT_FLOAT_EQ(b, eb);
    // Guards the comparison itself, in case the expected red weight happened to equal the 0.1
    // planted above.
    EXPECT_NE(r, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Sources, SeriesLuminance,
                         ::testing::Values(LuminanceCase{true, true, true}, LuminanceCase{true, false, false},
                                           LuminanceCase{false, true, false}));

} // namespace
