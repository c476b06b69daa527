// Building a series from image files on disk: generated brackets written as
// 8-bit JPEG and 16-bit TIFF, the size rules, the limit of 33, order and
// master, automatic synthetic exposures and the memory reserve.
#include "ExposureTestUtil.h"
#include "SeriesTestUtil.h"
#include "ImageFiles.h"
#include "SyntheticScene.h"

#include "bitmaprelease.h"
#include "exposureseries.h"
#include "seriesalignservices.h"

#include "blocks/MP_calc_stats.h"

#include <FreeImage.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Image = std::vector<uint16_t>;

// A rendered exposure as a bitmap of the file's own depth.
FIBITMAP* toBitmap(const Image& img, int w, int h, bool eightBit)
{
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, w, h);
    for (int y = 0; y < h; ++y) {
        // FreeImage stores scanlines bottom up while the rendered image runs top down, so image
        // row 0 goes to scanline h - 1. Without the flip the file would be upside down.
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            // The samples lie as interleaved triples without padding: with w = 600, pixel x = 2 in
            // row y = 1 starts at (600 + 2) * 3 = 1806.
            const size_t i = (size_t(y) * w + x) * 3;
            row[x] = FIRGB16{img[i], img[i + 1], img[i + 2]};
        }
    }
    if (!eightBit)
        return b;
    // The conversion allocates a second bitmap, so the 16-bit one has to be unloaded here. The
    // caller owns whichever bitmap comes back and must unload it. JPEG cannot take the 16-bit
    // form.
    FIBITMAP* b8 = FreeImage_ConvertTo24Bits(b);
    FreeImage_Unload(b);
    return b8;
}

// Keeps only the last value reported, since each call overwrites the one before. A value of -1
// means that nothing was reported.
struct StatisticServices : ISeriesAlignServices {
    QString key;
    int value = -1;
    void StatisticHandleValue(const QString& k, int v) override
    {
        key = k;
        value = v;
    }
};

// Shared fixture: renders exposures of one scene to files, queues them as entries and runs
// AddSeries on them while recording the statistics call. The tests then inspect both the series
// and the entries, because AddSeries also writes results back into those.
class SeriesBuildTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        MP_UI_SetUseMultithreadingMode(1);
        SetSeriesAlignServices(&services);
    }
    void TearDown() override
    {
        // The services object is a member of this fixture and dies with it, so the global pointer
        // to it is cleared first. Otherwise the next test could report into a destroyed object.
        SetSeriesAlignServices(nullptr);
        // Done here rather than in the test that installs the failing allocator, so that it is
        // undone even when that test ends early on a failed assertion.
        CExposureSeries::SetDummyAllocatorForTest(nullptr);
        ExposureTest::TearDown();
    }

    // Writes one exposure of the scene and returns its path.
    QString write(const QString& name, int w, int h, float ev, const synthetic::View& view = {},
                  bool eightBit = false)
    {
        const Image img = synthetic::render(scene, w, h, view, ev, 0.003f, uint32_t(ev * 10 + 50));
        FIBITMAP* b = toBitmap(img, w, h, eightBit);
        const QString p = path(name);
        // EXPECT rather than ASSERT: an ASSERT cannot be used in a function that returns a value,
        // and this way the bitmap is unloaded even when saving fails.
        EXPECT_TRUE(imagefiles::save(b, eightBit ? FIF_JPEG : FIF_TIFF, p, eightBit ? JPEG_QUALITYSUPERB : 0));
        FreeImage_Unload(b);
        return p;
    }

    // The entries are passed by reference because the tests read the bitmap and value fields again
    // after the load. Standard output is captured around the call, and each call replaces the text
    // of the one before.
    void addSeries(CExposureSeries& series, QVector<SExposure>& entries)
    {
        ::testing::internal::CaptureStdout();
        series.AddSeries(entries);
        out = ::testing::internal::GetCapturedStdout();
    }

    // Each entry starts with a null bitmap and the value 0, in the order of the paths. Tests rely
    // on that 0 to tell an untouched entry from one that was handled.
    static QVector<SExposure> entriesOf(const QStringList& paths)
    {
        QVector<SExposure> entries;
        for (const QString& p : paths)
            entries.push_back(SExposure{p, nullptr, 0.0f});
        return entries;
    }

    // Equal neighbours count as sorted, and so does a list of no or one exposure, so callers must
    // check the number of exposures separately.
    bool sortedByLuminance(const CExposureSeries& series) const
    {
        for (int i = 1; i < series.m_vExposures.size(); ++i)
            if (series.m_vExposures[i - 1]->m_fAvgLuminance > series.m_vExposures[i]->m_fAvgLuminance)
                return false;
        return true;
    }

    synthetic::Scene scene;
    StatisticServices services;
    std::string out;
};


// ---- generated brackets ------------------------------------------------------------------------------

struct BracketCase {
    const char* label;
    // Must be at least 2, because the EV step divides by count - 1, and at least 3 for the test's
    // expectation that no synthetic exposures join.
    int count;
    bool eightBit;
};

class Bracket : public SeriesBuildTest, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(Bracket, IsLoadedSortedGivenItsMasterAndAligned)
{
    const BracketCase c = GetParam();
    const int w = 600, h = 520;
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bAlignmentGroup = true;
    // Displacement is the only correction left on, as the frames are shifted but neither turned
    // nor scaled. Auto crop has to stay off: the checks below compare whole frames of w by h
    // pixels.
    raw.m_bAlignmentDisplacement = true;
    raw.m_bAlignmentRotate = false;
    raw.m_bAlignmentZoom = false;
    raw.m_bAlignmentMultiPass = false;
    raw.m_bAlignmentAutoCrop = false;

    // Queued brightest first, every second one moved.
    QStringList paths;
    std::vector<float> evs;
    std::vector<synthetic::View> views;
    for (int i = 0; i < c.count; ++i) {
        // Spreads the exposures evenly from +2 down to -2 EV: five files give 2, 1, 0, -1, -2, and
        // nine files step by 0.5.
        const float ev = 2.0f - 4.0f * float(i) / float(c.count - 1);
        synthetic::View view;
        // Odd positions are shifted by differing amounts: i = 1 gives (4, -3), i = 3 gives (6,
        // -2), i = 5 gives (4, -4). With three files only the middle one moves.
        if (i % 2 == 1) {
            view.shiftX = float(3 + i % 4);
            view.shiftY = float(-2 - i % 3);
        }
        paths << write(QString("bracket_%1.%2").arg(i).arg(c.eightBit ? "jpg" : "tif"), w, h, ev, view, c.eightBit);
        evs.push_back(ev);
        views.push_back(view);
    }
    CExposureSeries series;
    QVector<SExposure> entries = entriesOf(paths);
    addSeries(series, entries);

    // An ASSERT, because the loops below index the list up to c.count.
    ASSERT_EQ(series.m_vExposures.size(), c.count);  // no synthetics for three or more
    EXPECT_TRUE(sortedByLuminance(series));
    ASSERT_NE(series.m_pMaster, nullptr);
    EXPECT_TRUE(series.m_pMaster->m_bMaster);
    EXPECT_EQ(series.m_uiWidth, unsigned(w));
    EXPECT_EQ(series.m_uiHeight, unsigned(h));
    for (const SExposure& e : entries)
        EXPECT_FLOAT_EQ(e.value, -1.0f);  // no RAW preview luminance

    // Brightest queued first, darkest listed first: the list is reversed.
    // Every exposure ends in the master's frame: moved by the master's own
    // shift against the unmoved scene.
    int masterQueued = -1;
    // Translates the master's list position back to its queue position: with five files, list
    // position 1 is queue position 3. If the master is not in the list, the index stays -1 and the
    // ASSERT stops the test before it is used.
    for (int i = 0; i < c.count; ++i)
        if (series.m_vExposures[i] == series.m_pMaster)
            masterQueued = c.count - 1 - i;
    ASSERT_GE(masterQueued, 0);
    const synthetic::View masterView = views[size_t(masterQueued)];
    for (int i = 0; i < c.count; ++i) {
        const CExposure* e = series.m_vExposures[i];
        const int queued = c.count - 1 - i;
        SCOPED_TRACE(e->m_sFileName.toStdString());
        EXPECT_EQ(e->m_sFileName, QFileInfo(paths[queued]).fileName());
        // The reference is rendered unmoved at this exposure's own EV, so that the brightness
        // matches and only a shift can remain.
        const Image truth = synthetic::render(scene, w, h, {}, evs[size_t(queued)], 0.0f);
        // The shift expected is the same for all frames, whatever their own shift was. If the
        // master is the frame queued at position 1, moved by (4, -3), each frame must show (-4,
        // 3); an unmoved master gives (0, 0).
        EXPECT_EQ(residualShift(e->m_pusBuffer, truth.data(), w, h, 8),
                  std::make_pair(-int(masterView.shiftX), -int(masterView.shiftY)));
    }
    EXPECT_EQ(services.key, "m_iLargestImageLoaded");
    // For these frames that is 600 * 520 = 312000 pixels.
    EXPECT_EQ(services.value, w * h);
    EXPECT_EQ(series.m_iDummyRefs, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, Bracket,
                         ::testing::Values(BracketCase{"ThreeJpeg", 3, true}, BracketCase{"FiveTiff16", 5, false},
                                           BracketCase{"NineJpeg", 9, true}, BracketCase{"ThreeTiff16", 3, false}),
                         [](const ::testing::TestParamInfo<BracketCase>& info) { return std::string(info.param.label); });

TEST_F(SeriesBuildTest, EqualImagesKeepTheirQueueOrder)
{
    // The other two files are byte copies, so all three have the same luminance and the sort finds
    // only ties.
    const QString a = write("a.tif", 560, 520, 0.0f);
    QFile::copy(a, path("b.tif"));
    QFile::copy(a, path("c.tif"));
    CExposureSeries series;
    // This queue order is neither alphabetical nor the order in which the files were made, so a
    // tie broken by name would show.
    QVector<SExposure> entries = entriesOf({path("c.tif"), a, path("b.tif")});
    addSeries(series, entries);
    ASSERT_GE(series.m_vExposures.size(), 3);
    QStringList real;
    for (const CExposure* e : series.m_vExposures)
        if (!e->m_bSynthetic)
            real << e->m_sFileName;
    EXPECT_EQ(real, QStringList({"c.tif", "a.tif", "b.tif"}));
}

// ---- size rules ---------------------------------------------------------------------------------------

struct SizeCase {
    const char* label;
    int w0, h0;          // first image (0: a file that is no image)
    int w1, h1;          // second image
    int count;           // real exposures afterwards
    int seriesW, seriesH;
    // Index into the queue: 0 is the first file, 1 the second.
    int refused;         // entry whose image was refused, or -1
    const char* message; // its refusal
};

class SizeRules : public SeriesBuildTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeRules, FitCloseSizesAndRefuseOthers)
{
    const SizeCase c = GetParam();
    QString first;
    if (c.w0 > 0) {
        first = write("first.tif", c.w0, c.h0, 0.0f);
    } else {
        first = path("first.tif");
        // The file object closes at the end of this block, so the text is on disk before the
        // series reads it.
        QFile f(first);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no image");
    }
    const QString second = write("second.tif", c.w1, c.h1, 1.0f);
    MessageRecorder messages;
    CExposureSeries series;
    QVector<SExposure> entries = entriesOf({first, second});
    addSeries(series, entries);

    // Synthetic exposures are left out of the count, since a series of one or two images may gain
    // some.
    int real = 0;
    for (const CExposure* e : series.m_vExposures)
        if (!e->m_bSynthetic)
            ++real;
    EXPECT_EQ(real, c.count);
    EXPECT_EQ(series.m_uiWidth, unsigned(c.seriesW));
    EXPECT_EQ(series.m_uiHeight, unsigned(c.seriesH));
    // Covers the synthetic exposures too: everything in the list must have the size of the series.
    for (const CExposure* e : series.m_vExposures) {
        EXPECT_EQ(e->m_uiWidth, unsigned(c.seriesW));
        EXPECT_EQ(e->m_uiHeight, unsigned(c.seriesH));
    }
    if (c.refused >= 0) {
        const QString name = QFileInfo(c.refused == 0 ? first : second).fileName();
        EXPECT_TRUE(messages.contains(name + ": " + QString::fromUtf8(c.message), 2))
            << messages.texts().join("\n").toStdString();
        // Released, not handed back.
        EXPECT_EQ(entries[c.refused].bitmap, nullptr);
    }
}

// The turned image has the same 312000 pixels as the first, so area alone cannot explain its
// refusal. The quarter-area image keeps the proportions (1040/1000 = 520/500), so there the shape
// cannot. The 499 x 600 image is scaled by 500/499, which makes its height 601.2, stored as 601.
// With an undecodable first file the second one sets the series size.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeRules,
    ::testing::Values(SizeCase{"CloseSizeIsFitted", 600, 520, 596, 517, 2, 600, 520, -1, ""},
                      SizeCase{"LargerCloseSizeIsFitted", 600, 520, 640, 560, 2, 600, 520, -1, ""},
                      SizeCase{"TurnedImageIsRefused", 600, 520, 520, 600, 1, 600, 520, 1,
                               "Die geladene Bilddatei hat nicht die passene Auflösung."},
                      SizeCase{"QuarterAreaIsRefused", 1040, 1000, 520, 500, 1, 1040, 1000, 1,
                               "Die geladene Bilddatei hat nicht die passene Auflösung."},
                      // Below 500 pixels the load-time rescale lifts the smaller side to 500.
                      SizeCase{"SmallFirstIsLiftedToTheMinimum", 499, 600, 600, 520, 1, 500, 601, 1,
                               "Die geladene Bilddatei hat nicht die passene Auflösung."},
                      SizeCase{"UndecodableFirstFitsNothing", 0, 0, 600, 520, 1, 600, 520, 0,
                               "Datei konnte nicht geladen werden."}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.label); });

// ---- limit of 33 ------------------------------------------------------------------------------------------

struct LimitCase {
    const char* label;
    int files;
    // Whether the message that not all images were loaded is expected, which needs more files than
    // the limit.
    bool error;
};

class Limit : public SeriesBuildTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limit, StopsAtThirtyThree)
{
    const LimitCase c = GetParam();
    // Rendered once and copied, as only the number of files matters here. At 500 x 500 it already
    // has the minimum side length.
    const QString one = write("one.jpg", 500, 500, 0.0f, {}, true);
    QStringList paths;
    for (int i = 0; i < c.files; ++i) {
        const QString p = path(QString("copy_%1.jpg").arg(i, 2, 10, QChar('0')));
        ASSERT_TRUE(QFile::copy(one, p));
        paths << p;
    }
    MessageRecorder messages;
    CExposureSeries series;
    QVector<SExposure> entries = entriesOf(paths);
    addSeries(series, entries);

    EXPECT_EQ(series.m_vExposures.size(), 33);
    EXPECT_TRUE(messages.contains("Die maximale Anzahl ladbarer Bilddateien ist erreicht.", 1));
    // Compared with the flag rather than just expected: exactly 33 files reach the maximum, yet
    // none is left out, so that case must not report the error.
    EXPECT_EQ(messages.contains("Es konnten nicht alle Bilder geladen werden.", 2), c.error);
    // Entries after the stop keep what the caller put there.
    for (int i = 33; i < c.files; ++i) {
        // With 40 files this covers entries 33 to 39; with 33 files the loop is empty. A handled
        // entry would show -1 as its value, as in the bracket test.
        EXPECT_EQ(entries[i].bitmap, nullptr);
        EXPECT_FLOAT_EQ(entries[i].value, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Limit,
                         ::testing::Values(LimitCase{"Forty", 40, true}, LimitCase{"ExactlyThirtyThree", 33, false}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.label); });

// ---- automatic synthetic exposures --------------------------------------------------------------------------

struct SyntheticCase {
    const char* label;
    std::vector<float> evs;
    bool suppress;
    // 75 stands for a synthetic value of 0.75. Since 0 is a valid synthetic value, real images are
    // coded as -1 and the test asks for >= 0.
    std::vector<int> expected;  // per list position: -1 real, else the synthetic value x 100
};

class AutoSynthetics : public SeriesBuildTest, public ::testing::WithParamInterface<SyntheticCase> {};

TEST_P(AutoSynthetics, AreAddedForOneOrTwoImagesOfAFreshSeries)
{
    const SyntheticCase c = GetParam();
    MP_UI_SetSuppressAutoSyntheticsMode(c.suppress ? 1 : 0);
    QStringList paths;
    for (size_t i = 0; i < c.evs.size(); ++i)
        paths << write(QString("s%1.jpg").arg(i), 560, 520, c.evs[i], {}, true);
    CExposureSeries series;
    QVector<SExposure> entries = entriesOf(paths);
    addSeries(series, entries);
    // Switched back before the first ASSERT, so a failure cannot leave the mode set for other
    // tests. The later load below therefore runs unsuppressed, and only the series' own state can
    // keep synthetics away.
    MP_UI_SetSuppressAutoSyntheticsMode(0);

    ASSERT_EQ(series.m_vExposures.size(), int(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const CExposure* e = series.m_vExposures[int(i)];
        SCOPED_TRACE("position " + std::to_string(i));
        EXPECT_EQ(e->m_bSynthetic, c.expected[i] >= 0);
        if (c.expected[i] >= 0) {
            EXPECT_FLOAT_EQ(e->m_fExposureValue, float(c.expected[i]) / 100.0f);
        }
    }
    // Holds for the suppressed case as well: the first load uses up the chance even when it adds
    // nothing.
    EXPECT_FALSE(series.m_bAutoSynthetics);

    // A later load into the same series adds none.
    const int before = series.m_vExposures.size();
    QVector<SExposure> more = entriesOf({write("later.jpg", 560, 520, 0.3f, {}, true)});
    addSeries(series, more);
    // With one image and its two synthetics, for example, the list grows from 3 to 4.
    EXPECT_EQ(series.m_vExposures.size(), before + 1);
}

// A single image gets a synthetic on either side. Two images get just one, at the dark end or the
// bright end of the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSynthetics,
    ::testing::Values(SyntheticCase{"OneImage", {0.0f}, false, {0, -1, 75}},
                      SyntheticCase{"OneImageSuppressed", {0.0f}, true, {-1}},
                      SyntheticCase{"TwoImagesMasterFirst", {0.0f, 4.0f}, false, {0, -1, -1}},
                      SyntheticCase{"TwoImagesMasterSecond", {-9.0f, 0.0f}, false, {-1, -1, 75}}),
    [](const ::testing::TestParamInfo<SyntheticCase>& info) { return std::string(info.param.label); });

TEST_F(SeriesBuildTest, HDRMaterialGetsNoSyntheticExposures)
{
    FIBITMAP* f = imagefiles::makeRGBF(560, 520, 0.8f, 0.05f);
    ASSERT_TRUE(imagefiles::save(f, FIF_TIFF, path("float.tif")));
    FreeImage_Unload(f);
    CExposureSeries series;
    QVector<SExposure> entries = entriesOf({path("float.tif")});
    addSeries(series, entries);
    // An ordinary single image would end with 3 exposures here, as in the OneImage case.
    EXPECT_EQ(series.m_vExposures.size(), 1);
}

// ---- memory reserve and empty entries ---------------------------------------------------------------------

TEST_F(SeriesBuildTest, WithoutTheMemoryReserveNothingIsLoaded)
{
    CExposureSeries::SetDummyAllocatorForTest([](size_t) -> void* { return nullptr; });
    MessageRecorder messages;
    CExposureSeries series;
    QVector<SExposure> entries = entriesOf({write("x.tif", 560, 520, 0.0f)});
    addSeries(series, entries);
    EXPECT_TRUE(series.m_vExposures.isEmpty());
    EXPECT_EQ(series.m_iDummyRefs, 0);
    EXPECT_TRUE(messages.contains("Es steht nicht genug Arbeitsspeicher zur Verfügung.", 2));
    // The failed load leaves the flag set, unlike a load that succeeded.
    EXPECT_TRUE(series.m_bAutoSynthetics);
}

TEST_F(SeriesBuildTest, EmptyPathsAreLeftAlone)
{
    CExposureSeries series;
    // An invented address that must only be compared, never followed. A load that unloaded or
    // replaced the bitmap of an entry without a path would crash or fail the comparison.
    FIBITMAP* const marker = reinterpret_cast<FIBITMAP*>(uintptr_t(0x10));
    QVector<SExposure> entries = {SExposure{QString(), marker, 0.25f},
                                  SExposure{write("y.tif", 560, 520, 0.0f), nullptr, 0.0f}};
    addSeries(series, entries);
    EXPECT_EQ(entries[0].bitmap, marker);
    EXPECT_FLOAT_EQ(entries[0].value, 0.25f);
    EXPECT_EQ(series.m_vExposures.size(), 3);  // the image and two synthetic exposures
}

} // namespace

// ---- damaged files among good ones ------------------------------------------------------------------------

namespace {

struct DamageCase {
    const char* label;
    // The position in this list is also the position in the queue, as each kind adds exactly one
    // path. The bitmap check at the end depends on that.
    std::vector<int> kinds;  // per file: 0 good, 1 corrupt JPEG, 2 truncated TIFF, 3 no image
};

class DamagedAmongGood : public SeriesBuildTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedAmongGood, LoadsTheGoodOnesInOrderAndNamesTheOthers)
{
    const DamageCase c = GetParam();
    QStringList paths;
    QStringList good;
    std::vector<QString> refusedNames;
    std::vector<const char*> refusedTexts;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        // Rises by half a stop per file, starting at -1 EV, so the good files differ in luminance.
        const float ev = float(i) * 0.5f - 1.0f;
        switch (c.kinds[i]) {
        case 0:
            paths << write(QString("gut_%1.jpg").arg(i), 560, 520, ev, {}, true);
            good << QFileInfo(paths.last()).fileName();
            break;
        case 1: {
            // The intact model is written under a name of its own and never queued; only its
            // damaged copy is. The TIFF case below does the same.
            const QString model = write(QString("vorlage_%1.jpg").arg(i), 560, 520, ev, {}, true);
            paths << path(QString("kaputt_%1.jpg").arg(i));
            ASSERT_TRUE(imagefiles::writeCorruptCopy(model, paths.last()));
            refusedNames.push_back(QFileInfo(paths.last()).fileName());
            refusedTexts.push_back("Datei konnte nicht geladen werden.");
            break;
        }
        case 2: {
            const QString model = write(QString("vorlage_%1.tif").arg(i), 560, 520, ev);
            paths << path(QString("kurz_%1.tif").arg(i));
            ASSERT_TRUE(imagefiles::writeTruncatedCopy(model, paths.last(), 0.5));
            refusedNames.push_back(QFileInfo(paths.last()).fileName());
            refusedTexts.push_back("Datei konnte nicht geladen werden.");
            break;
        }
        default: {
            // The unknown extension matters: plain text named .tif is refused with a different
            // message in the size tests.
            paths << path(QString("notiz_%1.xyz").arg(i));
            QFile f(paths.last());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("keine Bilddaten");
            refusedNames.push_back(QFileInfo(paths.last()).fileName());
            refusedTexts.push_back("Datei ist kein Bild");
            break;
        }
        }
    }
    MessageRecorder messages;
    CExposureSeries series;
    QVector<SExposure> entries = entriesOf(paths);
    addSeries(series, entries);

    QStringList loaded;
    for (const CExposure* e : series.m_vExposures)
        if (!e->m_bSynthetic)
            loaded << e->m_sFileName;
    // The series lists by luminance and the other list follows the queue, so both are sorted by
    // name to compare just which files were loaded. The order is checked separately below.
    std::sort(loaded.begin(), loaded.end());
    std::sort(good.begin(), good.end());
    EXPECT_EQ(loaded, good);
    EXPECT_TRUE(sortedByLuminance(series));
    for (size_t i = 0; i < refusedNames.size(); ++i)
        EXPECT_TRUE(messages.contains(refusedNames[i] + ": " + QString::fromUtf8(refusedTexts[i]), 2))
            << refusedNames[i].toStdString() << "\n"
            << messages.texts().join("\n").toStdString();
    for (size_t i = 0; i < c.kinds.size(); ++i)
        if (c.kinds[i] != 0)
            EXPECT_EQ(entries[int(i)].bitmap, nullptr);
    // Refused files are reported one by one; this summary belongs to the limit on the number of
    // images.
    EXPECT_FALSE(messages.contains("Es konnten nicht alle Bilder geladen werden.", 2));
    EXPECT_EQ(BitmapRelease::Pending(), 0);  // nothing is still being given back
    EXPECT_EQ(series.m_iDummyRefs, 0);
}

// Each case keeps three good files, so the refusals never bring the series down to the one or two
// images that call for synthetics.
INSTANTIATE_TEST_SUITE_P(Files, DamagedAmongGood,
                         ::testing::Values(DamageCase{"CorruptInTheMiddle", {0, 1, 0, 0}},
                                           DamageCase{"TruncatedAndNoImage", {0, 2, 0, 3, 0}},
                                           DamageCase{"DamagedFirst", {1, 0, 0, 0}},
                                           DamageCase{"DamagedLast", {0, 0, 0, 3}}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

}  // namespace
