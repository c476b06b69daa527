// The history viewer on generated history folders: its view size, refresh
// interval and title shortening, the age filter, the start positions and
// navigation, hovering and picking an entry with the mouse, clearing, the
// thumbnail size limit and cache, and the refresh timer across openings.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "GUI_ComboBox.h"
#include "InstallPaths.h"
#include "QZ_Global.h"
#include "ShortcutHelper.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdrdialogs.h"
#include "hdrhistoryviewer.h"
#include "historystore.h"

namespace {

constexpr int kNoDay = 134217727;

struct SEntry {
    bool project = false;
    int daysAgo = 0;  // kNoDay: no "NumberOfDay"
    int images = 1;
    int width = 4000;
    int height = 3000;
    QString camera = "Testkamera 5";
    bool thumbnail = true;
};

class HistoryViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sOldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_Home.path()));
        MP_UI_SetIdealThreadCount(2);
        QDir().mkpath(Store().Path());
        QDir().mkpath(m_Home.path() + "/pictures");
    }
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        qputenv("HOME", m_sOldHome);
    }
    CHistoryStore Store() const { return CHistoryStore(InstallPaths::userDir() + "/"); }

    // Writes entry n the way the history store does, with a day of choice.
    QString Write(int n, const SEntry& e)
    {
        const QString path = Store().EntryPath(n);
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("IsProject", e.project);
        ini.setValue("ProductFamily", 0);
        if (e.daysAgo != kNoDay) ini.setValue("NumberOfDay", QDate::currentDate().toJulianDay() - e.daysAgo);
        ini.setValue("Date", "Montag, 14. Dezember 2026");
        ini.setValue("Time", "01:02:03");
        if (e.project) {
            const QString project = m_Home.path() + QString("/pictures/project%1.hdrQuorbel").arg(n);
            QFile f(project);
            f.open(QIODevice::WriteOnly);
            ini.setValue("ProjectPath", project);
        } else {
            ini.setValue("Images", e.images);
            for (int k = 0; k < e.images; ++k) {
                const QString image = m_Home.path() + QString("/pictures/series%1_%2.jpg").arg(n).arg(k);
                QFile f(image);
                f.open(QIODevice::WriteOnly);
                ini.setValue(QString::asprintf("ImagePath_%05d", k), image);
            }
        }
        if (e.width > 0) {
            ini.setValue("Width", e.width);
            ini.setValue("Height", e.height);
            ini.setValue("CameraData", e.camera);
        }
        ini.sync();
        if (e.thumbnail) {
            QImage thumb(258, 193, QImage::Format_RGB32);
            thumb.fill(QColor(40 + 10 * (n % 20), 120, 200));
            thumb.save(Store().ThumbnailPath(n));
        }
        return path;
    }
    void WriteSeries(int first, int count)
    {
        for (int n = first; n < first + count; ++n) Write(n, SEntry{});
    }
    void WriteProjects(int first, int count)
    {
        SEntry e;
        e.project = true;
        for (int n = first; n < first + count; ++n) Write(n, e);
    }
    int Timers() const { return int(view.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly).size()); }
    // Opens the dialog and stops its timer, so that frames are drawn only
    // when a test asks for them.
    void Open()
    {
        view.show();
        ASSERT_NE(view.m_pTimer, nullptr);
        view.m_pTimer->stop();
    }
    // Lets the shown strip settle on its target.
    void Settle()
    {
        view.DisplayedPosition() = view.TargetPosition();
        view.calcView();
    }
    // The point in the middle of the centred thumbnail.
    QPoint Middle() const { return QPoint(view.m_iViewWidth / 2, int(0.65 * view.m_iViewHeight) - 20); }

    QTemporaryDir m_Home;
    QByteArray m_sOldHome;
    HDRHistoryView view{nullptr};
};

// ---- pure figures -------------------------------------------------------------------------------------

struct SizeCase {
    QSize screen;
    QSize view;
};
class HistoryViewSize : public ::testing::TestWithParam<SizeCase> {};
TEST_P(HistoryViewSize, FromTheScreenWidthBelowItsHeight)
{
    EXPECT_EQ(HDRHistoryView::ViewSize(GetParam().screen), GetParam().view);
}
INSTANTIATE_TEST_SUITE_P(Screens, HistoryViewSize,
                         ::testing::Values(SizeCase{{1920, 1080}, {1632, 816}}, SizeCase{{5120, 1440}, {2815, 1407}},
                                           SizeCase{{800, 600}, {680, 340}}));

struct SyncCase {
    float average;
    float interval;
    int timer;
};
class HistorySync : public ::testing::TestWithParam<SyncCase> {};
TEST_P(HistorySync, SnapsToFrameSteps)
{
    const float s = HDRHistoryView::SyncInterval(GetParam().average);
    EXPECT_FLOAT_EQ(s, GetParam().interval);
    EXPECT_EQ(int(s), GetParam().timer);
}
INSTANTIATE_TEST_SUITE_P(FrameTimes, HistorySync,
                         ::testing::Values(SyncCase{9.0f, 16.66f, 16}, SyncCase{20.0f, 33.33f, 33},
                                           SyncCase{30.0f, 50.0f, 50}, SyncCase{40.0f, 66.66f, 66},
                                           SyncCase{45.0f, 100.0f, 100}));

TEST(HistoryTitle, LongTitlesKeepStartAndEnd)
{
    const QString start(56, 'a'), middle(5, 'm'), end(56, 'z');
    const QString longTitle = start + middle + end;  // 117 characters
    EXPECT_EQ(HDRHistoryView::ShortTitle(longTitle, 1632), start + " ... " + end);
    const QString fits = QString(116, 'x');
    EXPECT_EQ(HDRHistoryView::ShortTitle(fits, 1632), fits);
    // A narrow view keeps at least three characters at each end.
    EXPECT_EQ(HDRHistoryView::ShortTitle(QString(20, 'b'), 100), "bbb ... bbb");
}

TEST(HistoryThumbnailPath, OnlyTheFileNameChanges)
{
    EXPECT_EQ(HDRHistoryView::ThumbnailOf("/home/hist_user.ini/History/hist_000000007.ini"),
              "/home/hist_user.ini/History/image_000000007.png");
}

TEST(HistoryDayLimit, IndexToDays)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 7}, {2, 30}, {3, 90}, {4, 365}, {5, kNoDay}, {9, kNoDay}, {-1, kNoDay}};
    for (const auto& [index, days] : cases) EXPECT_EQ(HDRHistoryView::DayLimit(index), days) << index;
}

TEST_F(HistoryViewer, AnotherViewSizeSizesViewAndFrame)
{
    view.SetViewSize(QSize(1632, 816));
    view.SetViewSize(QSize());
    EXPECT_EQ(view.m_pLabel->size(), QSize(1632, 816));
    EXPECT_EQ(view.m_pView->size(), QSize(1632, 816));
    Open();
    EXPECT_EQ(view.m_pLabel->pixmap().size(), QSize(1632, 816));
    view.done(0);
}

// ---- lists and filter ---------------------------------------------------------------------------------

struct FilterCase {
    int index;
    int series;
};
class HistoryFilter : public HistoryViewer, public ::testing::WithParamInterface<FilterCase> {};
TEST_P(HistoryFilter, KeepsEntriesWithinTheDaysBack)
{
    const int ages[] = {0, 3, 7, 8, 40, 400, kNoDay};
    int n = 1;
    for (int age : ages) {
        SEntry e;
        e.daysAgo = age;
        Write(n++, e);
    }
    Open();
    view.m_pDaysBack->setCurrentIndex(GetParam().index);
    EXPECT_EQ(view.m_FilteredSeries.size(), GetParam().series);
    EXPECT_EQ(view.m_pImageButton->text(), QString("Bilder (%1)").arg(GetParam().series));
    EXPECT_EQ(view.m_pProjectButton->text(), "Projekte (0)");
    // The entry without a day is in every list.
    EXPECT_TRUE(view.m_FilteredSeries.contains(Store().EntryPath(7)));
    view.done(0);
}
INSTANTIATE_TEST_SUITE_P(Days, HistoryFilter,
                         ::testing::Values(FilterCase{0, 2}, FilterCase{1, 4}, FilterCase{2, 5}, FilterCase{3, 6},
                                           FilterCase{4, 6}, FilterCase{5, 7}));

TEST_F(HistoryViewer, EachListStartsAtItsNewestEntry)
{
    WriteSeries(1, 10);
    WriteProjects(11, 50);
    Open();
    EXPECT_EQ(view.m_AllSeries.size(), 10);
    EXPECT_EQ(view.m_AllProjects.size(), 50);
    EXPECT_FLOAT_EQ(view.m_fTarget[0], 9.0f);
    EXPECT_FLOAT_EQ(view.m_fTarget[1], 49.0f);
    EXPECT_GE(view.m_fDisplayed[0], 8.75f);
    view.m_pProjectButton->click();
    EXPECT_TRUE(view.ShowsProjects());
    EXPECT_FALSE(view.m_pImageButton->isChecked());
    EXPECT_FLOAT_EQ(view.TargetPosition(), 49.0f);
    // A later opening continues where this one stopped, unless reset.
    view.toStart();
    Settle();
    view.done(0);
    Open();
    EXPECT_FLOAT_EQ(view.TargetPosition(), 0.0f);
    view.done(0);
    view.ResetPosition(true);
    Open();
    EXPECT_FLOAT_EQ(view.TargetPosition(), 49.0f);
    view.done(0);
}

struct NavCase {
    const char* name;
    int entries;
    float target;
    void (HDRHistoryView::*slot)();
    float expected;
};
class HistoryNavigation : public HistoryViewer, public ::testing::WithParamInterface<NavCase> {};
TEST_P(HistoryNavigation, MovesTheTarget)
{
    const NavCase& c = GetParam();
    WriteSeries(1, c.entries);
    Open();
    view.TargetPosition() = c.target;
    (view.*c.slot)();
    EXPECT_FLOAT_EQ(view.TargetPosition(), c.expected) << c.name;
    view.done(0);
}
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, HistoryNavigation,
    ::testing::Values(NavCase{"toPrev", 5, 0.3f, &HDRHistoryView::toPrev, 0.0f},
                      NavCase{"toPrev", 5, 3.0f, &HDRHistoryView::toPrev, 2.0f},
                      NavCase{"previousPage", 5, 2.0f, &HDRHistoryView::previousPage, 0.0f},
                      NavCase{"previousPage", 9, 6.0f, &HDRHistoryView::previousPage, 3.0f},
                      NavCase{"toNext", 5, 1.2f, &HDRHistoryView::toNext, 2.0f},
                      NavCase{"toNext", 5, 4.0f, &HDRHistoryView::toNext, 4.0f},
                      NavCase{"nextPage", 9, 1.0f, &HDRHistoryView::nextPage, 4.0f},
                      NavCase{"nextPage", 3, 1.0f, &HDRHistoryView::nextPage, 2.0f},
                      NavCase{"toStart", 5, 3.0f, &HDRHistoryView::toStart, 0.0f},
                      NavCase{"toEnd", 5, 1.0f, &HDRHistoryView::toEnd, 4.0f},
                      NavCase{"toEnd", 0, 0.0f, &HDRHistoryView::toEnd, -1.0f}));

TEST_F(HistoryViewer, ConfiguredKeysMoveTheStrip)
{
    const QString file = m_Home.path() + "/shortcuts.ini";
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue("HistoryViewer/toNext", "Right");
        ini.setValue("HistoryViewer/toStart", "Home");
        ini.sync();
    }
    view.CreateShortcuts(nullptr);
    EXPECT_EQ(view.m_pShortcuts[5], nullptr);
    CShortcutHelper helper(file);
    view.CreateShortcuts(&helper);
    // previousPage, nextPage, toStart, toEnd, toPrev, toNext: only two configured.
    EXPECT_EQ(view.m_pShortcuts[0], nullptr);
    ASSERT_NE(view.m_pShortcuts[2], nullptr);
    ASSERT_NE(view.m_pShortcuts[5], nullptr);
    WriteSeries(1, 5);
    Open();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.TargetPosition() = 2.0f;
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_FLOAT_EQ(view.TargetPosition(), 3.0f);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_FLOAT_EQ(view.TargetPosition(), 0.0f);
    view.done(0);
}

TEST_F(HistoryViewer, DragAndScrubMoveTheTargetAndEndTheSwing)
{
    WriteSeries(1, 11);
    Open();
    view.m_pAutoButton->setChecked(true);
    view.TargetPosition() = 5.0f;
    view.cursorDrag(350, 4);
    EXPECT_FLOAT_EQ(view.TargetPosition(), 6.5f);
    EXPECT_FALSE(view.m_pAutoButton->isChecked());
    // A press in the scrub band jumps there; above it nothing happens.
    QTest::mousePress(view.m_pView->viewport(), Qt::LeftButton, {},
                      QPoint(view.m_iViewWidth / 4, view.m_iViewHeight - 3));
    QTest::mouseRelease(view.m_pView->viewport(), Qt::LeftButton, {},
                        QPoint(view.m_iViewWidth / 4, view.m_iViewHeight - 3));
    EXPECT_FLOAT_EQ(view.TargetPosition(), 2.5f);
    view.mousePressed(view.m_iViewWidth, 10);
    EXPECT_FLOAT_EQ(view.TargetPosition(), 2.5f);
    view.done(0);
}

TEST_F(HistoryViewer, TheSwingRunsBetweenNewestAndOldest)
{
    WriteSeries(1, 11);
    Open();
    view.m_pAutoButton->setChecked(true);
    view.m_fSyncInterval = 30.0f;
    view.m_fAutoPhase = 0.5f;
    view.calcView();
    EXPECT_NEAR(view.TargetPosition(), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(view.m_fAutoPhase, 0.5f + 0.007f / 10.0f);
    view.done(0);
}

// ---- hovering and picking -------------------------------------------------------------------------------

TEST_F(HistoryViewer, HoverDescribesAndDoubleClickPicksTheEntry)
{
    WriteSeries(1, 4);
    SEntry three;
    three.images = 3;
    three.camera = "Kamera X";
    const QString picked = Write(5, three);
    Open();
    Settle();
    QTest::mouseMove(view.m_pView->viewport(), Middle());
    EXPECT_EQ(view.m_pView->m_CurrentPoint, Middle());
    view.calcView();
    ASSERT_EQ(view.m_sHoveredEntry, picked);
    // The first image and the count of the others, shortened to the view.
    const QString title = m_Home.path() + "/pictures/series5_0.jpg (+2)";
    EXPECT_EQ(view.m_sLastTitle.toStdString(), HDRHistoryView::ShortTitle(title, view.m_iViewWidth).toStdString());
    EXPECT_TRUE(view.m_sLastTitle.endsWith("series5_0.jpg (+2)"));
    EXPECT_FLOAT_EQ(view.m_fTitleOpacity, 0.0f);
    view.calcView();
    EXPECT_GT(view.m_fTitleOpacity, 0.0f);
    QTest::mouseDClick(view.m_pView->viewport(), Qt::LeftButton, {}, Middle());
    EXPECT_EQ(view.ChosenEntry(), picked);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(Timers(), 0);
}

TEST_F(HistoryViewer, DoubleClickBesideTheThumbnailsChoosesNothing)
{
    WriteSeries(1, 2);
    Open();
    Settle();
    QTest::mouseMove(view.m_pView->viewport(), QPoint(5, 5));
    view.calcView();
    EXPECT_TRUE(view.m_sHoveredEntry.isEmpty());
    EXPECT_TRUE(view.m_sLastTitle.isEmpty());
    QTest::mouseDClick(view.m_pView->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(view.ChosenEntry().isEmpty());
    EXPECT_TRUE(view.isVisible());
    view.done(0);
}

TEST_F(HistoryViewer, AnEntryWithoutThumbnailCannotBeChosen)
{
    SEntry bare;
    bare.thumbnail = false;
    Write(1, bare);
    Open();
    Settle();
    QTest::mouseMove(view.m_pView->viewport(), Middle());
    view.calcView();
    EXPECT_TRUE(view.m_sHoveredEntry.isEmpty());
    const int slot = view.GetImageCacheIndex(Store().ThumbnailPath(1));
    ASSERT_GE(slot, 0);
    EXPECT_TRUE(view.CachedImage(slot).isNull());
    view.done(0);
}

TEST_F(HistoryViewer, EmptyHistoryDrawsTheBackgroundAndItsMessage)
{
    Open();
    EXPECT_EQ(view.ShownList().size(), 0);
    EXPECT_FLOAT_EQ(view.LargestPosition(), -1.0f);
    const QImage frame = view.m_pLabel->pixmap().toImage();
    ASSERT_EQ(frame.size(), QSize(view.m_iViewWidth, view.m_iViewHeight));
    // Dark grey above the middle, brighter towards the bottom edge.
    EXPECT_EQ(qGray(frame.pixel(3, 3)), 23);
    EXPECT_GT(qGray(frame.pixel(3, int(view.m_iViewHeight * 0.9))), 100);
    view.done(0);
}

// ---- clearing -------------------------------------------------------------------------------------------

struct ClearCase {
    bool ask;
    bool yes;
    bool cleared;
};
class HistoryClear : public HistoryViewer, public ::testing::WithParamInterface<ClearCase> {};
struct AskingSource : IHistoryViewerSource {
    explicit AskingSource(bool ask) : m_bAsk(ask) {}
    bool AskForConfirmation() const override { return m_bAsk; }
    bool m_bAsk;
};
TEST_P(HistoryClear, ClearsAfterTheSafetyQuestion)
{
    const ClearCase c = GetParam();
    WriteSeries(1, 3);
    view.SetSource(std::make_unique<AskingSource>(c.ask));
    QStringList asked;
    GUI::SetModalAnswer([&](QDialog* d) {
        asked << d->windowTitle();
        auto* box = qobject_cast<HDRMessageBox*>(d);
        if (box && c.yes) box->YesButton()->click();
        else if (box) box->NoButton()->click();
    });
    Open();
    view.m_pClearButton->click();
    EXPECT_EQ(asked, c.ask ? QStringList{"History löschen?"} : QStringList{});
    EXPECT_EQ(Store().ListedNumbers().empty(), c.cleared);
    EXPECT_EQ(view.isVisible(), !c.cleared);
    if (view.isVisible()) view.done(0);
    if (c.cleared) {
        Open();
        EXPECT_TRUE(view.m_AllSeries.isEmpty());
        view.done(0);
    }
}
// Without a test answer the question waits for the user: a "Ja" given while
// it is up clears the history.
TEST_F(HistoryViewer, ClearQuestionWaitsForTheUser)
{
    WriteSeries(1, 3);
    view.SetSource(std::make_unique<AskingSource>(true));
    Open();
    QString asked;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<HDRMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = box->windowTitle();
        box->YesButton()->click();
    });
    view.m_pClearButton->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, QString("History löschen?"));
    EXPECT_TRUE(Store().ListedNumbers().empty());
    if (view.isVisible()) view.done(0);
}

INSTANTIATE_TEST_SUITE_P(Answers, HistoryClear,
                         ::testing::Values(ClearCase{true, true, true}, ClearCase{true, false, false},
                                           ClearCase{false, false, true}));

// ---- thumbnails and cache -------------------------------------------------------------------------------

struct ThumbCase {
    QSize size;
    bool read;
};
class HistoryThumbnail : public HistoryViewer, public ::testing::WithParamInterface<ThumbCase> {};
TEST_P(HistoryThumbnail, LargePicturesAreRefused)
{
    const QString path = m_Home.path() + "/thumb.png";
    QImage image(GetParam().size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(!HDRHistoryView::ReadThumbnail(path).isNull(), GetParam().read);
}
INSTANTIATE_TEST_SUITE_P(Sizes, HistoryThumbnail,
                         ::testing::Values(ThumbCase{{316, 158}, true}, ThumbCase{{2000, 2000}, true},
                                           ThumbCase{{2001, 2000}, false}, ThumbCase{{8000, 600}, false}));

TEST_F(HistoryViewer, BrokenThumbnailFileGivesNoPicture)
{
    const QString path = m_Home.path() + "/broken.png";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG\r\n\x1a\nnot really");
    f.close();
    EXPECT_TRUE(HDRHistoryView::ReadThumbnail(path).isNull());
}

TEST_F(HistoryViewer, CacheReplacesTheOldestSlotWhenFull)
{
    for (int i = 0; i < HDRHistoryView::kCacheSlots; ++i)
        EXPECT_EQ(view.AddImageToCache(QString("/nowhere/%1.png").arg(i)), i);
    EXPECT_EQ(view.AddImageToCache("/nowhere/7.png"), 7);
    EXPECT_EQ(view.AddImageToCache("/nowhere/new1.png"), 0);
    EXPECT_EQ(view.AddImageToCache("/nowhere/new2.png"), 1);
    EXPECT_EQ(view.GetImageCacheIndex("/nowhere/0.png"), -1);
    view.ClearImageCache();
    EXPECT_EQ(view.GetImageCacheIndex("/nowhere/new1.png"), -1);
    EXPECT_EQ(view.AddImageToCache("/nowhere/again.png"), 0);
}

// ---- the refresh timer ----------------------------------------------------------------------------------

TEST_F(HistoryViewer, ShownTwiceThenClosedLeavesNoTimerAndDrawsNoMore)
{
    WriteSeries(1, 3);
    view.show();
    EXPECT_EQ(Timers(), 1);
    EXPECT_GE(view.m_iFrames, 6);
    EXPECT_EQ(view.m_pTimer->interval(), int(view.m_fSyncInterval));
    // The interval is one of the frame steps, measured on the frames drawn.
    const float steps[] = {16.66f, 33.33f, 50.0f, 66.66f, 100.0f};
    EXPECT_NE(std::find(std::begin(steps), std::end(steps), view.m_fSyncInterval), std::end(steps));
    EXPECT_LT(view.m_pLabel->m_fLastRenderTime, 1000.0f);
    view.showMinimized();
    view.showNormal();
    QShowEvent again;
    QCoreApplication::sendEvent(&view, &again);
    EXPECT_EQ(Timers(), 1);
    view.done(0);
    EXPECT_EQ(Timers(), 0);
    EXPECT_EQ(view.m_pTimer, nullptr);
    const int frames = view.m_iFrames;
    view.calcView();
    QTest::qWait(40);
    EXPECT_EQ(view.m_iFrames, frames);
}

}  // namespace
