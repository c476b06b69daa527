// The series list: size rules of Add, master choice, synthetic exposures,
// removal, the change snapshot, buffer access and the memory reserve.
#include "ExposureTestUtil.h"

#include "exposureseries.h"

#include <FreeImage.h>

#include <QFile>

#include <memory>
#include <thread>

namespace {

// A uniform 16-bit RGB bitmap; FreeImage stores rows bottom-up but a uniform
// picture does not care.
FIBITMAP* uniformBitmap(unsigned w, unsigned h, unsigned short level)
{
    // The caller owns the returned bitmap: it is either handed to a series through Add or released
    // with FreeImage_Unload.
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, int(w), int(h));
    for (unsigned y = 0; y < h; ++y) {
        // Rows are fetched one by one because FreeImage pads a scan line to a multiple of four
        // bytes. At width 499 a row holds 499 * 6 = 2994 bytes but takes 2996, so indexing the
        // picture as one block would drift.
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, int(y)));
        for (unsigned x = 0; x < w; ++x)
            row[x] = FIRGB16{level, level, level};
    }
    return b;
}

// Two kinds of test share this fixture. Tests of size, pixels and previews go through add() with
// real bitmaps, while tests of pure list logic append bare exposures straight to m_vExposures and
// so bypass the checks and the size setting of Add.
class ExposureSeriesTest : public ExposureTest {
protected:
    void TearDown() override
    {
        // The allocator is set through a static function and outlives the series of a single test.
        // Left in place, the failing one from the memory reserve test would stay in force for
        // later tests in the same process.
        CExposureSeries::SetDummyAllocatorForTest(nullptr);
        ExposureTest::TearDown();
    }

    // Adds one uniform image through the series' own Add. Preparing takes
    // the bitmap over; one refused before that (size, count) stays with the
    // caller, as the series builder expects.
    bool add(CExposureSeries& s, unsigned w, unsigned h, unsigned short level, const QString& name)
    {
        FIBITMAP* b = uniformBitmap(w, h, level);
        // Worked out before Add, since Add changes the very state it reads. With 32 exposures in
        // the list the new image is accepted and the count becomes 33; testing afterwards would
        // call it refused and free a bitmap the series has already taken over. The conditions have
        // to mirror those of Add: 499x800 into an empty list is refused, and so is 520x500 after
        // 500x500.
        const bool refusedBySize = s.m_vExposures.size() >= CExposureSeries::kMaxExposures ||
                                   (s.m_vExposures.isEmpty() ? (w < 500 || h < 500)
                                                             : (w != s.m_uiWidth || h != s.m_uiHeight));
        const bool r = s.Add(SExposure{path(name), b, -1.0f});
        if (refusedBySize)
            FreeImage_Unload(b);
        return r;
    }

    // A prepared exposure with the given average luminance (the picture is
    // small; only the list logic reads the luminance).
    static CExposure* exposureWithLuminance(float lum)
    {
        // It has no picture buffers, so it suits only calls that work on the list and the
        // luminance. The tests append it to a series and delete it themselves only when they have
        // taken it out again.
        auto* e = new CExposure();
        e->m_fAvgLuminance = lum;
        return e;
    }
};

TEST_F(ExposureSeriesTest, AddTakesFirstSizeAndRefusesOthers)
{
    MessageRecorder rec;
    CExposureSeries s;
    // One pixel below the limit in one direction is enough to be refused, even though the height
    // of 800 would pass.
    add(s, 499, 800, 20000, "narrow.tif");
    EXPECT_TRUE(s.m_vExposures.isEmpty());
    EXPECT_TRUE(rec.contains("narrow.tif: Die geladene Bilddatei hat eine zu geringe Auflösung.", 2));

    // 500x500 is the smallest accepted size. The result of Add is no success flag: it is false for
    // this accepted image and true in the next test for the one that fills the list, so acceptance
    // is read from the list.
    EXPECT_FALSE(add(s, 500, 500, 20000, "first.tif"));
    ASSERT_EQ(s.m_vExposures.size(), 1);
    EXPECT_EQ(s.m_uiWidth, 500u);
    EXPECT_EQ(s.m_uiHeight, 500u);
    // The first image sets the preview size of the series as well as the full size.
    EXPECT_EQ(s.m_uiWidthPrev, s.m_vExposures[0]->m_uiWidthPrev);
    // A uniform grey of 20000 has the average 20000 / 65535, about 0.305; the tolerance leaves
    // room for the rounding of the measurement.
    EXPECT_NEAR(s.m_vExposures[0]->m_fAvgLuminance, 20000.0f / 65535.0f, 0.01f);

    // Only the width differs from the first image, and the size taken from that image must survive
    // the refusal.
    add(s, 520, 500, 30000, "other.tif");
    EXPECT_EQ(s.m_vExposures.size(), 1);
    EXPECT_EQ(s.m_uiWidth, 500u);
    EXPECT_TRUE(rec.contains("other.tif: Die geladene Bilddatei hat nicht die passene Auflösung.", 2));

    // Appended without sorting: the darker second image stays behind.
    add(s, 500, 500, 5000, "dark.tif");
    // The new image has a luminance of about 0.08 against 0.31 for the first, so a sorting Add
    // would have put it at index 0. Callers that need ascending order call Sort themselves.
    ASSERT_EQ(s.m_vExposures.size(), 2);
    EXPECT_EQ(s.m_vExposures[1]->m_sFileName, "dark.tif");
}

TEST_F(ExposureSeriesTest, AddStopsAtThirtyThree)
{
    MessageRecorder rec;
    CExposureSeries s;
    // Bare exposures fill the list up to one below the limit without preparing 32 pictures.
    for (int i = 0; i < 32; ++i)
        s.m_vExposures.append(exposureWithLuminance(0.5f));
    // Appending directly leaves the size of the series unset. Both Add and the helper compare the
    // new image with these two fields once the list is not empty, so they have to be filled in by
    // hand.
    s.m_uiWidth = 500;
    s.m_uiHeight = 500;
    EXPECT_TRUE(add(s, 500, 500, 20000, "full.tif")); // 33 reached
    EXPECT_EQ(s.m_vExposures.size(), 33);
    // The 34th image finds the list full: the result is true again, but this time the count stays
    // and the message is sent. The helper frees the bitmap.
    EXPECT_TRUE(add(s, 500, 500, 20000, "more.tif"));
    EXPECT_EQ(s.m_vExposures.size(), 33);
    EXPECT_TRUE(rec.contains("Die maximale Anzahl ladbarer Bilddateien ist erreicht.", 1));
}

TEST_F(ExposureSeriesTest, UpdateMasterChoosesNearestToBaseLuminance)
{
    struct Case {
        // Written in ascending order; master is an index into this vector, not into the series,
        // which receives the values reversed.
        std::vector<float> lums;
        int master;
    };
    // In the first row the base 0.39 is 0.09 away from 0.3 and 0.21 away from 0.6, so index 1
    // wins. In the second, 0.25 is 0.23 away from 0.02, 0.24 from 0.01 and 0.70 from 0.95, which
    // again gives index 1.
    const Case cases[] = {
        {{0.05f, 0.3f, 0.6f, 0.95f}, 1},  // base 0.7*0.3 + 0.3*0.6 = 0.39
        {{0.01f, 0.02f, 0.95f}, 1},       // none in range: base 0.25, 0.02 nearest
        {{0.4f, 0.4f, 0.4f}, 0},          // equal distances: the first wins
        {{0.2f}, 0},
    };
    for (const Case& c : cases) {
        CExposureSeries s;
        // Given in reverse so the choice has to sort the candidates.
        for (auto it = c.lums.rbegin(); it != c.lums.rend(); ++it)
            s.m_vExposures.append(exposureWithLuminance(*it));
        s.UpdateMaster();
        ASSERT_NE(s.m_pMaster, nullptr);
        // Compared by luminance because positions in the series differ from those in the table.
        EXPECT_FLOAT_EQ(s.m_pMaster->m_fAvgLuminance, c.lums[size_t(c.master)]);
        // The choice is kept twice, as the pointer m_pMaster and as a flag on the exposure. Both
        // have to agree, so exactly one exposure may carry the flag.
        int flagged = 0;
        for (CExposure* e : s.m_vExposures)
            flagged += e->m_bMaster ? 1 : 0;
        EXPECT_EQ(flagged, 1);
    }

    // Synthetic exposures are made from the master and cannot become it. A list holding nothing
    // else therefore has a null master although it is not empty.
    CExposureSeries onlySynthetic;
    CExposure* e = exposureWithLuminance(0.5f);
    e->m_bSynthetic = true;
    onlySynthetic.m_vExposures.append(e);
    onlySynthetic.UpdateMaster();
    EXPECT_EQ(onlySynthetic.m_pMaster, nullptr);
}

TEST_F(ExposureSeriesTest, SortIsStableAndAscending)
{
    CExposureSeries s;
    const float lums[] = {0.5f, 0.2f, 0.5f, 0.1f, 0.2f};
    // Keeps the pointers in order of insertion, so that exposures of equal luminance can be told
    // apart after sorting.
    std::vector<CExposure*> made;
    for (float l : lums) {
        made.push_back(exposureWithLuminance(l));
        s.m_vExposures.append(made.back());
    }
    s.Sort();
    // The two of 0.2 keep their order 1 before 4, and the two of 0.5 keep 0 before 2. Comparing
    // luminances alone would not notice a swap within a pair.
    const std::vector<CExposure*> expected = {made[3], made[1], made[4], made[0], made[2]};
    ASSERT_EQ(size_t(s.m_vExposures.size()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(s.m_vExposures[int(i)], expected[i]) << i;

    s.ExchangeExposures(0, 4);
    EXPECT_EQ(s.m_vExposures[0], made[2]);
    s.ExchangeExposures(0, 99); // out of the list: nothing
    EXPECT_EQ(s.m_vExposures[0], made[2]);
}

TEST_F(ExposureSeriesTest, RemoveRespectsMasterAndChoosesAgain)
{
    CExposureSeries s;
    for (float l : {0.1f, 0.4f, 0.8f})
        s.m_vExposures.append(exposureWithLuminance(l));
    s.UpdateMaster();
    CExposure* master = s.m_pMaster;
    ASSERT_NE(master, nullptr);

    // The third argument says whether the master may go. With false the call leaves both the list
    // and the master as they were.
    s.Remove(master, true, false);
    EXPECT_EQ(s.m_vExposures.size(), 3);
    EXPECT_EQ(s.m_pMaster, master);

    // Now the master is allowed to go, and Remove picks a new one from the two that remain. The
    // old pointer is not used after this.
    s.Remove(master, true, true);
    EXPECT_EQ(s.m_vExposures.size(), 2);
    ASSERT_NE(s.m_pMaster, nullptr);
    EXPECT_TRUE(s.Exists(s.m_pMaster));
    EXPECT_TRUE(s.m_pMaster->m_bMaster);

    // Lives on the stack and was never in the list, hence false for the second argument, which
    // decides whether the exposure is deleted. An unknown exposure leaves the list unchanged.
    CExposure stranger;
    s.Remove(&stranger, false, true);
    EXPECT_EQ(s.m_vExposures.size(), 2);

    // Without re-choosing, the removed master leaves no master behind.
    CExposure* second = s.m_pMaster;
    s.RemoveNoCalcHDR(second, true, false); // master, not allowed
    EXPECT_EQ(s.m_pMaster, second);
    // Which of the two became master depends on the choice made above, so the other one is looked
    // up instead of assuming an index.
    CExposure* other = s.m_vExposures[0] == second ? s.m_vExposures[1] : s.m_vExposures[0];
    s.RemoveNoCalcHDR(other, false, false);
    EXPECT_EQ(s.m_vExposures.size(), 1);
    // Taken out with false as second argument, the exposure was only detached and now belongs to
    // the test.
    delete other;
}

TEST_F(ExposureSeriesTest, DarkAndFlatFramesAreFoundAndRemovedExceptTheMaster)
{
    CExposureSeries s;
    for (float l : {0.1f, 0.4f, 0.8f, 0.9f})
        s.m_vExposures.append(exposureWithLuminance(l));
    s.UpdateMaster();
    s.m_vExposures[0]->m_bDark = true;
    s.m_vExposures[3]->m_bDark = true;
    s.m_pMaster->m_bFlat = true;
    // Two exposures are marked dark, and the getter returns the later one, index 3, not the first
    // it could find.
    EXPECT_EQ(s.GetDarkFrame(), s.m_vExposures[3]);
    EXPECT_EQ(s.GetFlatFrame(), s.m_pMaster);
    // Neither marked exposure is the master, so both go and the count falls from 4 to 2.
    s.RemoveDarkFrames();
    EXPECT_EQ(s.m_vExposures.size(), 2);
    EXPECT_EQ(s.GetDarkFrame(), nullptr);
    s.RemoveFlatFrames(); // only the master is flat: it stays
    EXPECT_EQ(s.m_vExposures.size(), 2);
}

TEST_F(ExposureSeriesTest, SnapshotNoticesEveryChangeIncludingTheCount)
{
    CExposureSeries s;
    for (float l : {0.1f, 0.4f, 0.8f})
        s.m_vExposures.append(exposureWithLuminance(l));
    s.UpdateMaster();
    // Kernel name and parameters belong to the remembered state beside the exposures, so they are
    // given values before the snapshot is taken.
    s.m_sKernelName = "MP_calcPixelHDRhistogram";
    s.m_afParams[2][0] = 0.5f;

    s.RememberState();
    EXPECT_FALSE(s.HasStateChanged(false));

    using Change = std::function<void(CExposureSeries&)>;
    // Each change is applied alone to a fresh series, so that one cannot hide behind another. NaN
    // is the awkward case: it is unequal to 0.8, but a test such as |a - b| > eps is false for it
    // and would miss the change. The parameter at [9][255] lies far from the first entries, so a
    // comparison of only the beginning would fail.
    const std::pair<const char*, Change> changes[] = {
        {"global weight", [](CExposureSeries& x) { x.m_vExposures[1]->m_fGlobalWeight = 0.7f; }},
        {"active", [](CExposureSeries& x) { x.m_vExposures[0]->m_bActive = !x.m_vExposures[0]->m_bActive; }},
        {"exposure value", [](CExposureSeries& x) { x.m_vExposures[2]->m_fExposureValue = 0.25f; }},
        {"luminance NaN", [](CExposureSeries& x) { x.m_vExposures[2]->m_fAvgLuminance = std::nanf(""); }},
        {"kernel", [](CExposureSeries& x) { x.m_sKernelName = "MP_calcPixelHDRcontrast"; }},
        {"parameter", [](CExposureSeries& x) { x.m_afParams[9][255] = 1.0f; }},
        {"order", [](CExposureSeries& x) { x.ExchangeExposures(0, 1); }},
    };
    for (const auto& [what, change] : changes) {
        CExposureSeries t;
        for (float l : {0.1f, 0.4f, 0.8f})
            t.m_vExposures.append(exposureWithLuminance(l));
        t.RememberState();
        change(t);
        EXPECT_TRUE(t.HasStateChanged(false)) << what;
    }

    // Removing the last exposure changes the merged picture although every
    // remaining entry is equal.
    CExposure* last = s.m_vExposures.back();
    // The two exposures left match the first two remembered ones, so only the comparison of the
    // counts can reveal the removal.
    s.RemoveNoCalcHDR(last, true, false);
    EXPECT_TRUE(s.HasStateChanged(false));

    s.RememberState();
    // The argument true drops the snapshot after comparing. Without a snapshot the state counts as
    // changed, which the next call shows.
    EXPECT_FALSE(s.HasStateChanged(true));
    EXPECT_TRUE(s.HasStateChanged(false)); // cleared by the call before
}

TEST_F(ExposureSeriesTest, SyntheticExposuresComeFromTheMaster)
{
    CExposureSeries s;
    add(s, 500, 500, 8000, "dark.tif");
    add(s, 500, 500, 30000, "bright.tif");
    // Sort and UpdateMaster come before AddSynthetic, which derives its pictures from the master
    // and needs one chosen.
    s.Sort();
    s.UpdateMaster();
    ASSERT_NE(s.m_pMaster, nullptr);
    s.RememberState();

    EXPECT_FALSE(s.AddSynthetic(s.m_pMaster, 0.3f, true, false)); // master: nothing
    EXPECT_EQ(s.m_vExposures.size(), 2);

    // A null exposure asks for a new one with the given value, and true as third argument appends
    // it. The result is false here as well as for the refused master above, so the count has to
    // tell the two apart.
    EXPECT_FALSE(s.AddSynthetic(nullptr, 0.8f, true, false));
    ASSERT_EQ(s.m_vExposures.size(), 3);
    CExposure* appended = s.m_vExposures.back();
    EXPECT_TRUE(appended->m_bSynthetic);
    EXPECT_FLOAT_EQ(appended->m_fExposureValue, 0.8f);

    // With false as third argument the new exposure goes to the front of the list instead of the
    // end.
    EXPECT_FALSE(s.AddSynthetic(nullptr, 0.2f, false, false));
    ASSERT_EQ(s.m_vExposures.size(), 4);
    EXPECT_TRUE(s.m_vExposures.front()->m_bSynthetic);
    EXPECT_FALSE(s.m_pMaster->m_bSynthetic);

    // A synthetic exposure without a file cannot become real again: it goes.
    s.AddSynthetic(appended, -1.0f, true, false);
    EXPECT_EQ(s.m_vExposures.size(), 3);
    EXPECT_FALSE(s.Exists(appended));
}

TEST_F(ExposureSeriesTest, RealExposureTurnsSyntheticAndBackFromItsFile)
{
    // Files on disk so that the way back can read them again.
    const QString darkPath = path("dark.tif");
    const QString brightPath = path("bright.tif");
    for (auto [p, level] : {std::pair{darkPath, (unsigned short)8000}, std::pair{brightPath, (unsigned short)30000}}) {
        FIBITMAP* b = uniformBitmap(500, 500, level);
        ASSERT_TRUE(FreeImage_Save(FIF_TIFF, b, QFile::encodeName(p).constData(), 0));
        // This bitmap only served to write the file and is not handed to a series, so it is
        // released here.
        FreeImage_Unload(b);
    }
    CExposureSeries s;
    for (const QString& p : {darkPath, brightPath}) {
        FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(p).constData(), 0);
        // The full path goes in with the bitmap because the way back from synthetic reads the
        // picture again from there. The series takes the bitmap over, so it is not unloaded.
        s.Add(SExposure{p, b, -1.0f});
    }
    s.Sort();
    s.UpdateMaster();
    CExposure* other = s.m_vExposures[0] == s.m_pMaster ? s.m_vExposures[1] : s.m_vExposures[0];
    const float ownLum = other->m_fAvgLuminance;

    // A value of -1 for an exposure already in the list switches its kind. A real one becomes
    // synthetic and gets the middle value 0.5.
    s.AddSynthetic(other, -1.0f, true, false);
    EXPECT_TRUE(other->m_bSynthetic);
    EXPECT_FLOAT_EQ(other->m_fExposureValue, 0.5f);

    // The same call again switches back. The object stays in the list, unlike the synthetic
    // exposure without a file in the test before, and its luminance is that of the file again.
    s.AddSynthetic(other, -1.0f, true, false);
    ASSERT_TRUE(s.Exists(other));
    EXPECT_FALSE(other->m_bSynthetic);
    EXPECT_NEAR(other->m_fAvgLuminance, ownLum, 0.01f);
    // The luminance changed on the way, so the list has to be in ascending order again afterwards.
    EXPECT_LE(s.m_vExposures[0]->m_fAvgLuminance, s.m_vExposures[1]->m_fAvgLuminance);
}

TEST_F(ExposureSeriesTest, MemoryReserveIsCountedAndItsAbsenceRefusesSynthetics)
{
    CExposureSeries s;
    // Two calls count two users of one buffer. The first ClearDummyBuffer takes the count from 2
    // to 1 and keeps the memory, the second takes it to 0 and gives it back.
    EXPECT_TRUE(s.CreateDummyBuffer());
    void* reserve = s.m_pDummyBuffer;
    EXPECT_TRUE(s.CreateDummyBuffer());
    EXPECT_EQ(s.m_pDummyBuffer, reserve); // not allocated twice
    s.ClearDummyBuffer();
    EXPECT_NE(s.m_pDummyBuffer, nullptr);
    s.ClearDummyBuffer();
    EXPECT_EQ(s.m_pDummyBuffer, nullptr);
    // The count must stop at 0; at -1 the next CreateDummyBuffer would only bring it back to 0
    // while a buffer is held.
    s.ClearDummyBuffer(); // below zero: nothing
    EXPECT_EQ(s.m_iDummyRefs, 0);

    MessageRecorder rec;
    add(s, 500, 500, 20000, "one.tif");
    // A master is chosen first, so that the refusal below comes from the failing allocator and not
    // from the lack of a master.
    s.UpdateMaster();
    CExposureSeries::SetDummyAllocatorForTest([](size_t) -> void* { return nullptr; });
    EXPECT_FALSE(s.AddSynthetic(nullptr, 0.7f, true, false));
    EXPECT_EQ(s.m_vExposures.size(), 1);
    // A failed allocation must not be counted, or later calls would take the reserve for present.
    EXPECT_EQ(s.m_iDummyRefs, 0);
    EXPECT_TRUE(rec.contains("Es steht nicht genug Arbeitsspeicher zur Verfügung.", 2));
}

TEST_F(ExposureSeriesTest, BufferGettersClampAndFollowThePreviewMode)
{
    CExposureSeries s;
    // Set before the images are added, because their previews are made while they are prepared.
    MP_UI_SetPreviewSize(0.1f); // a real preview below the full size
    add(s, 600, 500, 8000, "a.tif");
    add(s, 600, 500, 30000, "b.tif");
    ASSERT_EQ(s.m_vExposures.size(), 2);
    CExposure* a = s.m_vExposures[0];
    CExposure* b = s.m_vExposures[1];
    ASSERT_LT(a->m_uiWidthPrev, a->m_uiWidth);

    COptions::getInstance()->m_bPreviewMode = true;
    // An index outside the list is clamped to the nearest end: -5 gives exposure 0, while 7 and 9
    // give exposure 1.
    EXPECT_EQ(s.GetExposureBuffer(-5), a->m_pusBufferPrev);
    EXPECT_EQ(s.GetExposureBuffer(7), b->m_pusBufferPrev);
    EXPECT_EQ(s.GetAWeightBuffer(1), b->m_pusAWeightPrev);
    EXPECT_EQ(s.GetMWeightBuffer(0), a->m_psMWeightPrev);
    EXPECT_EQ(s.GetFileName(9), "b.tif");
    COptions::getInstance()->m_bPreviewMode = false;
    EXPECT_EQ(s.GetExposureBuffer(0), a->m_pusBuffer);
    EXPECT_EQ(s.GetMWeightBuffer(1), b->m_psMWeight);

    for (CExposure* e : s.m_vExposures) {
        e->m_psMWeight[5] = 77;
        // The last entry of the preview map shows that clearing reaches its end. The sizes of a
        // serve for both exposures because a series holds one size only.
        e->m_psMWeightPrev[a->m_uiWidthPrev * a->m_uiHeightPrev - 1] = -3;
        e->m_bMWeightPainted = true;
    }
    s.ClearManualWeightmaps();
    for (CExposure* e : s.m_vExposures) {
        EXPECT_EQ(e->m_psMWeight[5], 0);
        EXPECT_EQ(e->m_psMWeightPrev[a->m_uiWidthPrev * a->m_uiHeightPrev - 1], 0);
        EXPECT_FALSE(e->m_bMWeightPainted);
    }
    EXPECT_EQ(s.GetNumActive(), 2);
    b->m_bActive = false;
    EXPECT_EQ(s.GetNumActive(), 1);
}

TEST_F(ExposureSeriesTest, RecalcPreviewFollowsThePreviewSize)
{
    CExposureSeries s;
    MP_UI_SetPreviewSize(0.1f);
    add(s, 600, 500, 8000, "a.tif");
    // Put in by hand so that RecalcPreview finds a merged preview to replace; 6 bytes per pixel
    // are three channels of 16 bits.
    s.m_pusBufferPrev = static_cast<unsigned short*>(std::malloc(size_t(s.m_uiWidthPrev) * s.m_uiHeightPrev * 6));
    const unsigned before = s.m_uiWidthPrev;
    MP_UI_SetPreviewSize(0.2f);
    s.RecalcPreview();
    EXPECT_GT(s.m_uiWidthPrev, before);
    // The sizes of the series and of its exposures have to move together, since buffers of the
    // exposures are read with the size of the series.
    EXPECT_EQ(s.m_uiWidthPrev, s.m_vExposures[0]->m_uiWidthPrev);
    EXPECT_EQ(s.m_uiHeightPrev, s.m_vExposures[0]->m_uiHeightPrev);
    EXPECT_NE(s.m_pusBufferPrev, nullptr);

    COptions::getInstance()->m_bPreviewMode = false;
    // 16 bytes are enough, as only the pointer is looked at.
    s.m_pusBuffer = static_cast<unsigned short*>(std::malloc(16));
    s.RemoveFullSizeBuffer(); // full-size mode: kept
    EXPECT_NE(s.m_pusBuffer, nullptr);
    COptions::getInstance()->m_bPreviewMode = true;
    s.RemoveFullSizeBuffer();
    EXPECT_EQ(s.m_pusBuffer, nullptr);
}

TEST_F(ExposureSeriesTest, CurrentSeriesPointerBelongsToTheNewestSeries)
{
    // Held by unique_ptr so that the older series can be destroyed first; local objects would go
    // in reverse order.
    auto older = std::make_unique<CExposureSeries>();
    EXPECT_EQ(g_pExposureSeries, older.get());
    auto newer = std::make_unique<CExposureSeries>();
    EXPECT_EQ(g_pExposureSeries, newer.get());
    // A series may clear the global pointer only while it points to itself, otherwise deleting an
    // old one would cut off its successor.
    older.reset();
    EXPECT_EQ(g_pExposureSeries, newer.get());
    newer.reset();
    EXPECT_EQ(g_pExposureSeries, nullptr);
}

TEST_F(ExposureSeriesTest, ABackgroundSeriesLeavesTheCurrentSeriesAlone)
{
    // With and without a current series; the background one is made and
    // deleted on its own thread, as the batch run does.
    for (bool withCurrent : {true, false}) {
        SCOPED_TRACE(withCurrent ? "current series" : "none");
        auto current = withCurrent ? std::make_unique<CExposureSeries>() : nullptr;
        CExposureSeries* seenInside = nullptr;
        std::thread worker([&] {
            // The tag argument selects the constructor that does not register the series as the
            // current one.
            CExposureSeries background(CExposureSeries::SBackground{});
            seenInside = g_pExposureSeries;
        });
        // Joining first makes the value written by the worker visible here and ensures that the
        // background series is already destroyed.
        worker.join();
        EXPECT_EQ(seenInside, current.get());
        EXPECT_EQ(g_pExposureSeries, current.get());
    }
    EXPECT_EQ(g_pExposureSeries, nullptr);
}

TEST(ExposureSeriesSizes, RAWAdjustMinimumSize)
{
    unsigned w = 0, h = 0;
    CExposureSeries::CalcRAWAdjustMinimumSize(4000, 3000, &w, &h);
    // The last size above the limits, truncated: one more step would reach one.
    EXPECT_GE(w, 160u);
    EXPECT_GE(h, 120u);
    // The steps end as soon as one side comes near its limit, so it is enough that one of the two
    // is tight.
    EXPECT_TRUE(w <= 161u || h <= 121u) << w << "x" << h;
    // Truncation shifts the ratio slightly: 161 / 120 is 1.342 against 1.333, well within the
    // tolerance.
    EXPECT_NEAR(float(w) / float(h), 4.0f / 3.0f, 0.02f);

    // A size already below the limits is returned as it is and never enlarged.
    CExposureSeries::CalcRAWAdjustMinimumSize(100, 100, &w, &h);
    EXPECT_EQ(w, 100u);
    EXPECT_EQ(h, 100u);
    // The height already stands at its limit, so the width stays at 500 although it could shrink
    // further. A null pointer for the height is accepted.
    CExposureSeries::CalcRAWAdjustMinimumSize(500, 120, &w, nullptr);
    EXPECT_EQ(w, 500u);
}

} // namespace
