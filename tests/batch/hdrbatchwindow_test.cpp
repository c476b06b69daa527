// The batch window with real widgets, offscreen, without the main window:
// the HDR mode's six controls, the series area's heights, the engine modes
// restored once by close and by Escape, the series context menu, a start
// during the scan, the run's order, progress and cancel, and closing while a
// run goes on.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <mutex>

#include <FreeImage.h>

#include "BracketFiles.h"
#include "BrokenInputs.h"
#include "ImageFiles.h"
#include "GUI_ComboBox.h"
#include "batchnames.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "hdrbatchenvironment.h"
#include "hdrbatchexposurewidget.h"
#include "hdrbatchthreads.h"
#include "hdrbatchwindow.h"
#include "hdrframe.h"
#include "hdroperatordock.h"
#include "hdroperatordockstate.h"
#include "hdrprogress.h"
#include "rawsettings.h"

namespace {

bool WaitUntil(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The main window as the shared widgets see it: only its height matters here.
class CTestFrame : public IMainWindowFrame {
public:
    QRect geometry;
    QRect MainWindowGeometry() const override { return geometry; }
};

// Counts what the window asks of the docks.
struct STestEnvironment : IBatchEnvironment {
    int structureType = 4;
    int restoredStructure = 0;
    int recovered = 0;
    int StructureType() const override { return structureType; }
    void SetStructureType(int type) override
    {
        structureType = type;
        ++restoredStructure;
    }
    void RecoverOptimizers() override { ++recovered; }
};

// A progress window that keeps the messages of the run.
class CRecordingProgressWindow : public QWidget, public IHDRProgressWindow {
    Q_OBJECT
public:
    CRecordingProgressWindow() : m_pContinue(new QPushButton(this)), m_pCancel(new QPushButton(this)) {}
    QObject* Receiver() override { return this; }
    QObject* ContinueButton() override { return m_pContinue; }
    void SetWindowTitle(const QString&) override {}
    void SetThemedStyleSheet(const QString&) override {}
    uint32_t HighestLevel() const override { return s_highestLevel; }
    // Counts the waits for continue and ends each one at once, as a user
    // would, so that a run that waits still comes to its end.
    void EnableContinueButton() override
    {
        ++s_continueWaits;
        QTimer::singleShot(0, m_pContinue, &QPushButton::click);
    }
    static inline uint32_t s_highestLevel = 0;
    static inline int s_continueWaits = 0;
    QObject* EnableCancelButton(bool) override
    {
        s_pCancel = m_pCancel;
        return m_pCancel;
    }
    static inline QStringList s_texts;
    static inline QVector<float> s_progress;
    static inline QPushButton* s_pCancel = nullptr;
    static IHDRProgressWindow* Create() { return new CRecordingProgressWindow; }

public slots:
    void receiveMessage(SMessage message, f32 overall)
    {
        if (!message.text.isEmpty()) s_texts << message.text;
        if (message.progress >= 0.0f && message.text.isEmpty()) s_progress << message.progress;
        (void)overall;
    }
    void updateWindowTitle(QString) {}

private:
    QPushButton* m_pContinue;
    QPushButton* m_pCancel;
};

class BatchWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame.geometry = QRect(0, 0, 1600, 1000);
        IMainWindowFrame::SetInstance(&m_frame);
        // A folder dialog is cancelled (a start before any series asks for
        // the source folder first).
        GUI::SetFileDialogAnswer([](const GUI::SFileDialogRequest&) { return QString(); });
        m_window = std::make_unique<HDRBatchWindow>(nullptr, &m_env);
    }
    void TearDown() override
    {
        m_window.reset();
        IMainWindowFrame::SetInstance(nullptr);
        GUI::SetFileDialogAnswer({});
        HDRProgressThread::SetWindowFactory(nullptr);
    }
    // Three generated brackets of 640 x 512 (the batch takes no smaller side
    // than 500).
    QStringList WriteBrackets()
    {
        QStringList all;
        for (int k = 0; k < 3; ++k) {
            fixtures::BracketOptions o;
            o.width = 640;
            o.height = 512;
            o.seed = uint32_t(k + 3);
            all << fixtures::writeBracketFiles(m_dir.path(), o, QString("s%1").arg(k));
        }
        return all;
    }

    // Scans the three brackets in HDR mode and starts a run whose every
    // series takes `stepMs`; `inStep` turns true when the first series is in
    // hand and `steps` counts the finished ones.
    // Shows the window in HDR mode with the target folder set and scans the
    // brackets of the source folder by their names, up to their previews.
    void ScanInHDRMode()
    {
        HDRBatchWindow& w = *m_window;
        w.setHDRMode(1);
        w.show();
        w.m_pTargetPathLineEdit->setText(m_target.path());
        w.m_pMatchModeComboBox->setCurrentIndex(3);
        w.m_pSourcePathLineEdit->setText(m_dir.path());
        ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading() && w.PreviewsDone(); }));
    }

    void StartSlowHDRRun(int stepMs, std::atomic<int>& steps, std::atomic<bool>& inStep)
    {
        HDRBatchWindow& w = *m_window;
        ASSERT_NO_FATAL_FAILURE(ScanInHDRMode());
        w.SetProcessThreadHook([&steps, &inStep, stepMs](HDRBatchProcessThread* t) {
            t->SetSeriesStep([&steps, &inStep, stepMs](const SBatchJob&) {
                inStep = true;
                QThread::msleep(stepMs);
                ++steps;
                return true;
            });
        });
        w.m_pStartButton->click();
        ASSERT_TRUE(w.IsRunning());
        ASSERT_TRUE(WaitUntil([&] { return inStep.load(); }));
    }

    CTestFrame m_frame;
    STestEnvironment m_env;
    QTemporaryDir m_dir, m_target;
    std::unique_ptr<HDRBatchWindow> m_window;
};

}  // namespace

TEST_F(BatchWindowTest, HdrModeHidesExactlySixControls)
{
    HDRBatchWindow& w = *m_window;
    w.setWindowMode(0);
    w.show();
    auto shown = [&] {
        QSet<QWidget*> s;
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->isVisibleTo(&w)) s.insert(c);
        return s;
    };
    const QSet<QWidget*> normal = shown();
    w.setHDRMode(1);
    const QSet<QWidget*> hdr = shown();
    const QSet<QWidget*> hidden = normal - hdr;
    const QSet<QWidget*> expected{w.m_pResortSpacerLabel, w.m_pResortCheckBox, w.m_pPPPresetLabel,
                                  w.m_pPPPresetComboBox, w.m_pPanoramaCheckBox, w.m_pOptimizerCheckBox};
    // The six and whatever lives inside them (the combo box's own parts).
    for (QWidget* c : expected) EXPECT_TRUE(hidden.contains(c));
    for (QWidget* c : hidden) {
        bool inside = false;
        for (QWidget* e : expected) inside |= c == e || e->isAncestorOf(c);
        EXPECT_TRUE(inside) << c->metaObject()->className();
    }
    EXPECT_TRUE((hdr - normal).isEmpty());
    w.setHDRMode(0);
    EXPECT_EQ(shown(), normal);
    w.close();
}

TEST_F(BatchWindowTest, SeriesAreaFollowsTheMainWindowHeightAndTheMode)
{
    struct SCase {
        int height, mode, area;
    };
    const SCase cases[] = {{1000, 0, 410}, {1000, 1, 500}, {800, 0, 315}, {800, 1, 415}};
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
    for (const SCase& c : cases) {
        m_frame.geometry = QRect(0, 0, 1600, c.height);
        m_window->setWindowMode(c.mode);
        // The wanted height, less where the window would not fit the screen
        // (this one is 600 high), but never below 150.
        const int area = m_window->m_pSeriesScrollArea->height();
        EXPECT_LE(area, c.area) << c.height << " " << c.mode;
        EXPECT_GE(area, 150) << c.height << " " << c.mode;
        EXPECT_LT(area, c.area) << "the list gave way on the " << screen << " pixel screen";
        EXPECT_EQ(m_window->m_pSourcePathLineEdit->width(), c.mode ? 627 : 200);
        EXPECT_EQ(m_window->m_pLoadSelectedButton->isVisibleTo(m_window.get()), c.mode == 1);
        EXPECT_EQ(m_window->m_pStartButton->isVisibleTo(m_window.get()), c.mode == 0);
    }
}

TEST_F(BatchWindowTest, CloseEscapeAndHideEachRestoreTheSavedModesOnce)
{
    enum class EWayOut { Close, Escape, Hide };
    for (EWayOut way : {EWayOut::Close, EWayOut::Escape, EWayOut::Hide}) {
        SCOPED_TRACE(way == EWayOut::Close ? "close" : way == EWayOut::Escape ? "Escape" : "hide");
        MP_UI_SetPanoramaMode(1);
        MP_UI_SetShowExexcuteKernelOutput(1);
        MP_UI_SetTonemappingMultipleMode(2);
        m_env.structureType = 4;
        m_env.restoredStructure = m_env.recovered = 0;
        m_window->setWindowMode(0);
        m_window->show();
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
        EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 0);
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
        EXPECT_EQ(MP_UI_GetIsBatchMode(), 1);
        EXPECT_EQ(m_env.structureType, 0);
        if (way == EWayOut::Escape) QTest::keyClick(m_window.get(), Qt::Key_Escape);
        else if (way == EWayOut::Close) m_window->close();
        else m_window->hide();
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
        EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 2);
        EXPECT_EQ(MP_UI_GetIsBatchMode(), 0);
        EXPECT_EQ(m_env.structureType, 4);
        EXPECT_EQ(m_env.recovered, 1);
        EXPECT_EQ(m_env.restoredStructure, 2);  // 0 on show, 4 once on the way out
    }
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetTonemappingMultipleMode(0);
}

TEST_F(BatchWindowTest, FormatListsOfTheTwoModes)
{
    m_window->setHDRMode(0);
    m_window->FillFormatComboBox();
    QStringList normal;
    for (int i = 0; i < m_window->m_pTargetFormatComboBox->count(); ++i)
        normal << m_window->m_pTargetFormatComboBox->itemData(i).toString();
    EXPECT_EQ(normal, QStringList({".tif", ".jpg", ".tiff", ".png", ".jp2", ".hdr", ".exr", ".tif32", ".pfm"}));
    EXPECT_EQ(m_window->m_pTargetFormatComboBox->currentIndex(), 0);
    m_window->setHDRMode(1);
    m_window->FillFormatComboBox();
    QStringList hdr;
    for (int i = 0; i < m_window->m_pTargetFormatComboBox->count(); ++i)
        hdr << m_window->m_pTargetFormatComboBox->itemData(i).toString();
    EXPECT_EQ(hdr, QStringList({".hdr", ".exr", ".tif32", ".pfm"}));
}

TEST_F(BatchWindowTest, ContextMenuEntriesByModeAndScanState)
{
    struct SCase {
        int mode;
        bool finished;
        QStringList entries;  // enabled entries marked with "+"
    };
    const SCase cases[] = {
        {0, false, {"+Belichtungsreihe deaktivieren"}},
        {1, false, {}},
        {0, true,
         {"+Als Projekt öffnen", "+Belichtungsreihe deaktivieren", "+Belichtungsreihe entfernen",
          "-Bild in neue Reihe verschieben", "-Bild ausschneiden", "-Bild einfügen", "-Bild entfernen"}},
        {1, true,
         {"+Als Projekt öffnen", "-Bild in neue Reihe verschieben", "-Bild ausschneiden", "-Bild einfügen",
          "-Bild entfernen"}},
    };
    for (const SCase& c : cases) {
        HDRBatchExposureWidget widget(c.mode);
        widget.m_bLoadingFinished = c.finished;
        QMenu menu;
        widget.FillContextMenu(&menu, QPoint(-1000, -1000));  // over no thumbnail
        QStringList entries;
        for (QAction* a : menu.actions())
            if (!a->isSeparator()) entries << (a->isEnabled() ? "+" : "-") + a->text();
        EXPECT_EQ(entries, c.entries) << c.mode << " " << c.finished;
        EXPECT_EQ(widget.isCheckable(), c.mode == 0);
    }
}

TEST_F(BatchWindowTest, RunsSlotsLastToFirstWithProgressAndOneCancelLine)
{
    HDRProgressThread::SetWindowFactory(&CRecordingProgressWindow::Create);
    CRecordingProgressWindow::s_texts.clear();
    CRecordingProgressWindow::s_progress.clear();
    ASSERT_EQ(WriteBrackets().size(), 9);
    HDRBatchWindow& w = *m_window;
    w.setWindowMode(0);
    w.setHDRMode(1);  // no preset needed
    w.show();
    w.m_pTargetPathLineEdit->setText(m_target.path());
    w.m_pMatchModeComboBox->setCurrentIndex(3);
    w.m_pTargetFormatComboBox->setCurrentIndex(1);  // ".exr"
    w.m_pSourcePathLineEdit->setText(m_dir.path());
    // Start while the scan runs: the run waits for the previews.
    ASSERT_TRUE(w.IsLoading());
    w.m_pStartButton->click();
    EXPECT_EQ(w.m_pStartButton->text(), "starte...");
    EXPECT_FALSE(w.m_pStartButton->isEnabled());

    QVector<quint32> removed, computed;
    std::mutex lock;
    w.SetProcessThreadHook([&](HDRBatchProcessThread* t) {
        QObject::connect(t, &HDRBatchProcessThread::removeBatchExposure, t,
                         [&](quint32 slot) { removed << slot; }, Qt::DirectConnection);
        t->SetSeriesStep([&](const SBatchJob& job) {
            std::lock_guard<std::mutex> g(lock);
            computed << job.slot;
            return true;
        });
    });
    ASSERT_TRUE(WaitUntil([&] { return w.SeriesSlotCount() == 3 && !w.IsLoading(); }));
    ASSERT_TRUE(WaitUntil([&] { return !w.IsProcessing(); }));
    EXPECT_EQ(removed, QVector<quint32>({2, 1, 0}));
    EXPECT_EQ(computed, QVector<quint32>({2, 1, 0}));
    WaitUntil([] { return false; }, 200);
    ASSERT_GE(CRecordingProgressWindow::s_progress.size(), 3);
    const QVector<float> last3 = CRecordingProgressWindow::s_progress.mid(0, 3);
    EXPECT_FLOAT_EQ(last3[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(last3[1], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(last3[2], 1.0f);
    EXPECT_EQ(w.m_pStartButton->text(), "Starten");
    EXPECT_EQ(w.SeriesSlotCount(), 0);  // every series was processed
    // The folders and the format stay for the next run, and the window says what was written.
    EXPECT_EQ(w.m_pSourcePathLineEdit->text(), m_dir.path());
    EXPECT_EQ(w.m_pTargetPathLineEdit->text(), m_target.path());
    EXPECT_EQ(w.m_pTargetFormatComboBox->currentData().toString(), ".exr");
    EXPECT_TRUE(w.m_pStatusLabel->text().startsWith("Stapelverarbeitung beendet. Gespeicherte Dateien: 0 in "))
        << w.m_pStatusLabel->text().toStdString();

    // A second run, one inactive series, cancelled twice during the first.
    CRecordingProgressWindow::s_texts.clear();
    w.m_pMatchModeComboBox->setCurrentIndex(3);
    w.m_pSourcePathLineEdit->clear();
    w.m_pSourcePathLineEdit->setText(m_dir.path());
    w.m_pTargetPathLineEdit->setText(m_target.path());
    // The listing runs on its own thread: wait for its series.
    ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading() && w.PreviewsDone() && w.SeriesSlotCount() == 3; }));
    w.SeriesWidget(1)->setChecked(false);
    removed.clear();
    computed.clear();
    w.SetProcessThreadHook([&](HDRBatchProcessThread* t) {
        QObject::connect(t, &HDRBatchProcessThread::removeBatchExposure, t,
                         [&](quint32 slot) { removed << slot; }, Qt::DirectConnection);
        t->SetSeriesStep([&](const SBatchJob& job) {
            {
                std::lock_guard<std::mutex> g(lock);
                computed << job.slot;
            }
            QMetaObject::invokeMethod(&w, [&] {
                w.progressCancelRequested();
                if (CRecordingProgressWindow::s_pCancel) CRecordingProgressWindow::s_pCancel->click();
            }, Qt::BlockingQueuedConnection);
            return true;
        });
    });
    w.m_pStartButton->click();
    ASSERT_TRUE(WaitUntil([&] { return !w.IsProcessing(); }));
    EXPECT_EQ(computed, QVector<quint32>({2}));  // the series in hand finishes, no further one
    EXPECT_EQ(removed, QVector<quint32>({2}));
    WaitUntil([] { return false; }, 200);
    EXPECT_EQ(CRecordingProgressWindow::s_texts.count("Wird abgebrochen"), 1);
    // The series the cancelled run did not reach stay listed.
    EXPECT_EQ(w.getNumVisibleBatchExposures(), 2);
    EXPECT_TRUE(w.m_pStatusLabel->text().startsWith("Stapelverarbeitung abgebrochen. Gespeicherte Dateien: 0 in "))
        << w.m_pStatusLabel->text().toStdString();
    w.close();
}

TEST_F(BatchWindowTest, ARunWithFailedSeriesCountsThemAndEndsWithoutWaiting)
{
    HDRProgressThread::SetWindowFactory(&CRecordingProgressWindow::Create);
    CRecordingProgressWindow::s_texts.clear();
    CRecordingProgressWindow::s_continueWaits = 0;
    // The failures were shown in red.
    CRecordingProgressWindow::s_highestLevel = 2;
    ASSERT_EQ(WriteBrackets().size(), 9);
    HDRBatchWindow& w = *m_window;
    w.setWindowMode(0);
    ASSERT_NO_FATAL_FAILURE(ScanInHDRMode());
    ASSERT_EQ(w.SeriesSlotCount(), 3);
    QStringList titles;
    for (int i = 0; i < 3; ++i) titles << BatchNames::SafeTitle(w.SeriesWidget(i)->title());
    // The saves of slots 2 and 0 fail, slot 1 writes its result.
    w.SetProcessThreadHook([](HDRBatchProcessThread* t) {
        t->SetSeriesStep([](const SBatchJob& job) { return job.slot == 1; });
    });
    w.m_pStartButton->click();
    ASSERT_TRUE(WaitUntil([&] { return !w.IsProcessing(); }));
    WaitUntil([] { return false; }, 200);
    CRecordingProgressWindow::s_highestLevel = 0;
    EXPECT_EQ(CRecordingProgressWindow::s_continueWaits, 0);
    // The count of series passed, then what was written and what failed.
    EXPECT_TRUE(CRecordingProgressWindow::s_texts.contains("3/3 abgeschlossen"));
    const QString summary = "Gespeichert: 1, nicht gespeichert: 2 (" + titles[2] + ", " + titles[0] + ")";
    ASSERT_FALSE(CRecordingProgressWindow::s_texts.isEmpty());
    EXPECT_EQ(CRecordingProgressWindow::s_texts.last(), summary) << CRecordingProgressWindow::s_texts.join(" | ").toStdString();
    EXPECT_TRUE(w.m_pStatusLabel->text().startsWith("Stapelverarbeitung beendet. Gespeicherte Dateien: 0 in "))
        << w.m_pStatusLabel->text().toStdString();
    EXPECT_TRUE(w.m_pStatusLabel->text().endsWith(" - Nicht gespeichert: 2")) << w.m_pStatusLabel->text().toStdString();
    EXPECT_TRUE(w.m_pStatusLabel->toolTip().contains(titles[2].toHtmlEscaped()));
    EXPECT_TRUE(w.m_pStatusLabel->toolTip().contains(titles[0].toHtmlEscaped()));
    EXPECT_FALSE(w.m_pStatusLabel->toolTip().contains(titles[1].toHtmlEscaped()));

    // A run without failures says nothing of them.
    CRecordingProgressWindow::s_texts.clear();
    w.m_pSourcePathLineEdit->clear();
    w.m_pSourcePathLineEdit->setText(m_dir.path());
    ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading() && w.PreviewsDone() && w.SeriesSlotCount() == 3; }));
    w.SetProcessThreadHook([](HDRBatchProcessThread* t) { t->SetSeriesStep([](const SBatchJob&) { return true; }); });
    w.m_pStartButton->click();
    ASSERT_TRUE(WaitUntil([&] { return !w.IsProcessing(); }));
    WaitUntil([] { return false; }, 200);
    ASSERT_FALSE(CRecordingProgressWindow::s_texts.isEmpty());
    EXPECT_EQ(CRecordingProgressWindow::s_texts.last(), "Gespeichert: 3, nicht gespeichert: 0");
    EXPECT_FALSE(w.m_pStatusLabel->text().contains("Nicht gespeichert"));
    w.close();
}

TEST_F(BatchWindowTest, ClosingDuringARunCancelsItAndClosesWhenItEnds)
{
    ASSERT_EQ(WriteBrackets().size(), 9);
    HDRBatchWindow& w = *m_window;
    w.setWindowMode(0);
    std::atomic<int> steps{0};
    std::atomic<bool> inStep{false};
    ASSERT_NO_FATAL_FAILURE(StartSlowHDRRun(300, steps, inStep));
    w.close();
    EXPECT_TRUE(w.isVisible());  // not while the series in hand is computed
    ASSERT_TRUE(WaitUntil([&] { return !w.isVisible(); }));
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(steps.load(), 1);
    EXPECT_EQ(MP_UI_GetIsBatchMode(), 0);
}

TEST_F(BatchWindowTest, DestroyingTheWindowDuringARunWaitsForIt)
{
    ASSERT_EQ(WriteBrackets().size(), 9);
    std::atomic<int> steps{0};
    std::atomic<bool> inStep{false};
    ASSERT_NO_FATAL_FAILURE(StartSlowHDRRun(200, steps, inStep));
    // The series in hand is finished, no further one is started.
    m_window.reset();
    EXPECT_EQ(steps.load(), 1);
}

TEST_F(BatchWindowTest, ContextMenuMovesCutsPastesAndRemovesImages)
{
    ASSERT_EQ(WriteBrackets().size(), 9);
    HDRBatchWindow& w = *m_window;
    w.setHDRMode(1);
    w.show();
    w.m_pMatchModeComboBox->setCurrentIndex(3);
    w.m_pSourcePathLineEdit->setText(m_dir.path());
    ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading() && w.PreviewsDone(); }));
    ASSERT_EQ(w.SeriesSlotCount(), 3);
    auto pick = [&](int series, QAction* HDRBatchExposureWidget::*action, int label) {
        HDRBatchExposureWidget* s = w.SeriesWidget(series);
        s->m_pContextLabel = label >= 0 ? s->m_arrExposureLabels[label] : nullptr;
        (s->*action)->trigger();
    };
    // Remove one image of series 0: 2 left.
    pick(0, &HDRBatchExposureWidget::m_pRemoveImageAction, 0);
    EXPECT_EQ(w.SeriesWidget(0)->NumExposures(), 2);
    // Cut an image of series 0 and paste it into series 1.
    pick(0, &HDRBatchExposureWidget::m_pCutAction, 1);
    EXPECT_EQ(HDRBatchWindow::s_pCurrentlyCutBatchExposure, w.SeriesWidget(0));
    EXPECT_FALSE(w.SeriesWidget(0)->m_arrExposureLabels[1]->isEnabled());
    pick(1, &HDRBatchExposureWidget::m_pPasteAction, -1);
    EXPECT_EQ(w.SeriesWidget(0)->NumExposures(), 1);
    EXPECT_EQ(w.SeriesWidget(1)->NumExposures(), 4);
    EXPECT_EQ(HDRBatchWindow::s_pCurrentlyCutBatchExposure, nullptr);
    // Move an image of series 1 into a new series at the end.
    pick(1, &HDRBatchExposureWidget::m_pNewSeriesAction, 0);
    ASSERT_EQ(w.SeriesSlotCount(), 4);
    EXPECT_EQ(w.SeriesWidget(1)->NumExposures(), 3);
    EXPECT_EQ(w.SeriesWidget(3)->NumExposures(), 1);
    EXPECT_TRUE(w.SeriesWidget(3)->m_bLoadingFinished);
    // Removing the last image of series 0 disables it; the buttons skip it.
    pick(0, &HDRBatchExposureWidget::m_pRemoveImageAction, 0);
    EXPECT_TRUE(w.SeriesWidget(0)->isHidden());
    EXPECT_FALSE(w.SeriesWidget(0)->isChecked());
    EXPECT_EQ(w.getNumVisibleBatchExposures(), 3);
    EXPECT_TRUE(w.m_pSeriesGroupBox->title().endsWith(": 3"));
    // One-image series go with their button.
    w.m_pRemoveSingleSeriesButton->click();
    EXPECT_EQ(w.getNumVisibleBatchExposures(), 2);
    ASSERT_TRUE(WaitUntil([&] { return w.PreviewsDone(); }));
    w.close();
}

TEST_F(BatchWindowTest, WithoutAPresetTheNormalModeRefusesToStartAndTheHdrModeRuns)
{
    ASSERT_EQ(WriteBrackets().size(), 9);
    HDRBatchWindow& w = *m_window;
    w.setHDRMode(0);
    w.show();
    EXPECT_EQ(w.m_pPPPresetComboBox->count(), 0);
    w.m_pTargetPathLineEdit->setText(m_target.path());
    w.m_pMatchModeComboBox->setCurrentIndex(3);
    w.m_pSourcePathLineEdit->setText(m_dir.path());
    ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading() && w.PreviewsDone(); }));
    int runs = 0;
    w.SetProcessThreadHook([&](HDRBatchProcessThread* t) {
        ++runs;
        t->SetSeriesStep([](const SBatchJob&) { return true; });
    });
    w.m_pStartButton->click();
    EXPECT_FALSE(w.IsProcessing());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(w.m_pStatusLabel->text(), "Keine Voreinstellung für die Nachbearbeitung vorhanden.");
    EXPECT_EQ(w.SeriesSlotCount(), 3);
    w.close();
    ASSERT_NO_FATAL_FAILURE(ScanInHDRMode());
    w.m_pStartButton->click();
    ASSERT_TRUE(WaitUntil([&] { return !w.IsProcessing(); }));
    EXPECT_EQ(runs, 1);
    w.close();
}

// The HDR preset list offers the operator dock's presets, starts at the one
// the dock shows, and a choice there becomes the dock's preset without the
// dock announcing it (the window merges its previews itself).
TEST_F(BatchWindowTest, HdrPresetsAreTheOperatorDocksAndAChoiceGoesBackToIt)
{
    HDROperatorDockWidget dock("HDR Algorithmen", nullptr);
    HDRBatchWindow w(nullptr, &m_env);
    QStringList listed;
    for (int i = 0; i < w.m_pHDRPresetComboBox->count(); ++i) listed << w.m_pHDRPresetComboBox->itemText(i);
    EXPECT_EQ(listed, OperatorDockState::PresetNames());
    ASSERT_GT(listed.size(), 10);

    w.defaultClicked();
    EXPECT_EQ(w.m_pHDRPresetComboBox->currentText(), OperatorDockState::CurrentPresetName());

    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    w.m_pHDRPresetComboBox->setCurrentIndex(10);
    EXPECT_EQ(OperatorDockState::CurrentPresetName(), listed[10]);
    EXPECT_EQ(updated.count(), 0);
}

// The dock on its own settings (its first entry, which a project without the
// dock's keys leaves): the list has no such entry, and the box names the
// dock's settings instead of standing empty; the dock keeps them.
TEST_F(BatchWindowTest, TheDocksOwnSettingsAreNamedInTheEmptyPresetBox)
{
    HDROperatorDockWidget dock("HDR Algorithmen", nullptr);
    dock.m_pHDRPresetComboBox->setCurrentIndex(0);
    const QString custom = OperatorDockState::CurrentPresetName();
    ASSERT_FALSE(custom.isEmpty());
    HDRBatchWindow w(nullptr, &m_env);
    w.defaultClicked();
    EXPECT_EQ(w.m_pHDRPresetComboBox->currentIndex(), -1);
    EXPECT_EQ(w.m_pHDRPresetComboBox->placeholderText(), custom);
    EXPECT_EQ(dock.m_pHDRPresetComboBox->currentIndex(), 0);
    // Back on a listed preset, the box shows it.
    dock.m_pHDRPresetComboBox->setCurrentIndex(4);
    w.defaultClicked();
    EXPECT_EQ(w.m_pHDRPresetComboBox->currentText(), OperatorDockState::CurrentPresetName());
}

#include "hdrbatchwindow_test.moc"

// ---- the source folder scan ---------------------------------------------------------------------------------

namespace {

// Counts the listings of the folder and the threads they ran on; a test may
// hold a listing until it releases it.
struct SListingWatch {
    std::atomic<int> listings{0};
    std::atomic<bool> onGuiThread{false};
    std::atomic<bool> hold{false};
    QThread* gui = QThread::currentThread();
    SListingWatch()
    {
        HDRBatchListThread::SetHook([this] {
            if (QThread::currentThread() == gui) onGuiThread = true;
            while (hold.load()) QThread::msleep(2);
            ++listings;
        });
    }
    ~SListingWatch() { HDRBatchListThread::SetHook({}); }
};

int ExposureCount(const HDRBatchWindow& w)
{
    int n = 0;
    for (int i = 0; i < w.SeriesSlotCount(); ++i)
        if (HDRBatchExposureWidget* s = w.SeriesWidget(i)) n += s->NumExposures();
    return n;
}

}  // namespace

TEST_F(BatchWindowTest, TypingAPathScansOnceAfterThePauseAwayFromTheWindow)
{
    // A folder of 5,000 files (none of them a picture), inside a parent that
    // a half-typed path names on the way.
    const QString folder = m_dir.path() + "/many";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < 5000; ++i) {
        QFile f(folder + QString("/note_%1.txt").arg(i, 4, 10, QChar('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SListingWatch watch;
    HDRBatchWindow& w = *m_window;
    w.show();
    w.m_pSourcePathLineEdit->setFocus();
    // Typed at ten keys a second, with the window's events handled between
    // the keys as a person's typing leaves room for.
    for (const QChar c : folder) {
        QTest::keyClicks(w.m_pSourcePathLineEdit, QString(c));
        WaitUntil([] { return false; }, 100);
    }
    EXPECT_EQ(w.m_pSourcePathLineEdit->text(), folder);
    // Every key went through without one scan: not of "/", not of the parent.
    EXPECT_EQ(watch.listings.load(), 0);
    EXPECT_FALSE(w.IsLoading());
    ASSERT_TRUE(WaitUntil([&] { return watch.listings.load() == 1 && !w.IsLoading(); }, 10000));
    EXPECT_FALSE(watch.onGuiThread.load());
    EXPECT_EQ(w.m_pStatusLabel->text(),
              QString("Der Quellordner \"%1\" enthält keine Bilddateien.").arg(QDir::toNativeSeparators(folder)));

    // While a listing is held, the window keeps taking keys; Return scans at
    // once, without waiting for the pause.
    watch.hold = true;
    QTest::keyClicks(w.m_pSourcePathLineEdit, "/");
    QTest::keyClick(w.m_pSourcePathLineEdit, Qt::Key_Return);
    EXPECT_TRUE(w.IsLoading());
    QTest::keyClicks(w.m_pTextFilterLineEdit, "abc");
    EXPECT_EQ(w.m_pTextFilterLineEdit->text(), "abc");
    EXPECT_EQ(watch.listings.load(), 1);
    watch.hold = false;
    ASSERT_TRUE(WaitUntil([&] { return watch.listings.load() == 2 && !w.IsLoading(); }, 10000));
    WaitUntil([] { return false; }, 700);
    EXPECT_EQ(watch.listings.load(), 2);  // no late scan after the pause
}

TEST_F(BatchWindowTest, TextSetByTheProgramScansAtOnceAndEveryNewScanReplacesTheListing)
{
    SListingWatch watch;
    HDRBatchWindow& w = *m_window;
    w.show();
    watch.hold = true;
    w.m_pSourcePathLineEdit->setText(m_dir.path());
    EXPECT_TRUE(w.IsLoading());
    // A second folder while the first listing is held: the first is stopped
    // and its result never shows.
    const QString other = m_target.path();
    watch.hold = false;
    w.m_pSourcePathLineEdit->setText(other);
    ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading(); }, 10000));
    EXPECT_EQ(watch.listings.load(), 2);
    EXPECT_TRUE(w.m_pStatusLabel->text().contains(QDir::toNativeSeparators(other))) << w.m_pStatusLabel->text().toStdString();
}

// Three JPEGs and a PNG (one with an alpha channel) of 640 x 512, scanned as
// single pictures under each file type.
struct SMixedFolderCase {
    int typeIndex;  // "alle Bilder", "Kamera RAW", "Jpeg", "Tif", "Png", "HDR-Formate"
    int exposures;
};

class BatchMixedFolderTest : public BatchWindowTest, public ::testing::WithParamInterface<SMixedFolderCase> {};

TEST_P(BatchMixedFolderTest, TakesTheJpegsAndThePngOfTheChosenType)
{
    for (int k = 0; k < 3; ++k) {
        FIBITMAP* jpeg = imagefiles::makeBitmap8(640, 512, 24, uint32_t(k + 1));
        ASSERT_TRUE(imagefiles::save(jpeg, FIF_JPEG, m_dir.path() + QString("/IMG_%1.JPG").arg(k), JPEG_QUALITYGOOD));
        FreeImage_Unload(jpeg);
    }
    FIBITMAP* png = imagefiles::makeBitmap8(640, 512, 32, 7);
    ASSERT_TRUE(imagefiles::save(png, FIF_PNG, m_dir.path() + "/scan.png"));
    FreeImage_Unload(png);

    HDRBatchWindow& w = *m_window;
    w.show();
    w.m_pMatchModeComboBox->setCurrentIndex(1);  // "Einzelbilder"
    w.m_pExtensionComboBox->setCurrentIndex(GetParam().typeIndex);
    w.m_pSourcePathLineEdit->setText(m_dir.path());
    // A scan that lists no file of the type ends without previews.
    ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading() && (w.PreviewsDone() || GetParam().exposures == 0); }));
    EXPECT_EQ(ExposureCount(w), GetParam().exposures);
    EXPECT_EQ(w.SeriesSlotCount(), GetParam().exposures);
    if (GetParam().exposures == 0) {
        EXPECT_EQ(w.m_pStatusLabel->text(), QString("Der Quellordner \"%1\" enthält keine Bilddateien.")
                                               .arg(QDir::toNativeSeparators(m_dir.path())));
    }
}

INSTANTIATE_TEST_SUITE_P(Types, BatchMixedFolderTest,
                         ::testing::Values(SMixedFolderCase{0, 4}, SMixedFolderCase{2, 3}, SMixedFolderCase{4, 1},
                                           SMixedFolderCase{1, 0}, SMixedFolderCase{3, 0}));

TEST_F(BatchWindowTest, PicturesTooSmallForASeriesAreNamedAsSuchNotAsAFolderWithoutPictures)
{
    for (int k = 0; k < 3; ++k) {
        FIBITMAP* jpeg = imagefiles::makeBitmap8(480, 320, 24, uint32_t(k + 1));
        ASSERT_TRUE(imagefiles::save(jpeg, FIF_JPEG, m_dir.path() + QString("/small_%1.jpg").arg(k), JPEG_QUALITYGOOD));
        FreeImage_Unload(jpeg);
    }
    HDRBatchWindow& w = *m_window;
    w.show();
    w.m_pSourcePathLineEdit->setText(m_dir.path());
    ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading() && w.PreviewsDone(); }));
    EXPECT_EQ(ExposureCount(w), 0);
    const QString text = w.m_pStatusLabel->text();
    EXPECT_TRUE(text.startsWith("Keine der 3 Bilddateien in \"" + QDir::toNativeSeparators(m_dir.path()) + "\""))
        << text.toStdString();
}

// ---- inputs that cannot be read ---------------------------------------------------------------------------

namespace {

// Makes one load thread of a scan end only after another one has, so that
// two scans see the threads of a wave end in different orders.
struct SLoadOrder {
    QString held, after;
    std::atomic<bool> afterDone{false};
    SLoadOrder(const QString& heldName, const QString& afterName) : held(heldName), after(afterName)
    {
        HDRBatchLoadThread::SetHook([this](const QString& path) {
            const QString name = QFileInfo(path).fileName();
            if (name == after) afterDone = true;
            if (name != held) return;
            QElapsedTimer timer;
            timer.start();
            while (!afterDone.load() && timer.elapsed() < 10000) QThread::msleep(2);
            // The other thread's end reaches the window first.
            QThread::msleep(100);
        });
    }
    ~SLoadOrder() { HDRBatchLoadThread::SetHook({}); }
};

// The window's series, each as its file names in name order.
QStringList Grouping(const HDRBatchWindow& w)
{
    QStringList series;
    for (int i = 0; i < w.SeriesSlotCount(); ++i) {
        HDRBatchExposureWidget* s = w.SeriesWidget(i);
        if (!s || !s->m_pExposureSeries) continue;
        QStringList names;
        for (const CExposure* e : s->m_pExposureSeries->m_vExposures) names << e->m_sFileName;
        names.sort();
        series << names.join(" ");
    }
    return series;
}

}  // namespace

// A folder of three brackets with a TIFF cut in its strips, a garbled JPEG
// and a cut EXR among them: every scan gives the same three series, whatever
// order the load threads end in, and names the three files it could not
// read; the run then names them in its log and its last line, and a series
// whose frame was cut after the scan is named as failed, not saved from the
// frames that were left.
TEST_F(BatchWindowTest, BrokenInputsAreNamedAndCountedAndEveryScanGroupsAlike)
{
    HDRProgressThread::SetWindowFactory(&CRecordingProgressWindow::Create);
    CRecordingProgressWindow::s_texts.clear();
    const SRawDevelopmentSettings savedRaw = RawDevelopmentSettings();
    RawDevelopmentSettings().m_bDenoiseGroup = false;
    const QDir dir(m_dir.path());
    ASSERT_EQ(WriteBrackets().size(), 9);  // s0_0.tif .. s2_2.tif
    ASSERT_TRUE(brokeninputs::writeTiffCutInItsStrips(dir.filePath("s0_1.tif"), dir.filePath("s0_3.tif"), 0.6));
    ASSERT_TRUE(brokeninputs::writeBrokenJpeg(dir.filePath("s1_3.jpg"), 640, 512));
    ASSERT_TRUE(brokeninputs::writeCutExr(dir.filePath("s2_3.exr"), 640, 512));
    const QStringList unread = {dir.filePath("s0_3.tif"), dir.filePath("s1_3.jpg"), dir.filePath("s2_3.exr")};
    const QStringList expected = {"s0_0.tif s0_1.tif s0_2.tif", "s1_0.tif s1_1.tif s1_2.tif",
                                  "s2_0.tif s2_1.tif s2_2.tif"};
    HDROperatorDockWidget dock("HDR Algorithmen", nullptr);
    HDRBatchWindow& w = *m_window;
    w.setWindowMode(0);

    // Three images a wave: the third wave holds s1_2.tif, s1_3.jpg and
    // s2_0.tif, and the two scans see s1_2 and s2_0 end in either order.
    for (int scan = 0; scan < 2; ++scan) {
        SCOPED_TRACE(scan);
        const SLoadOrder order(scan == 0 ? "s2_0.tif" : "s1_2.tif", scan == 0 ? "s1_2.tif" : "s2_0.tif");
        if (scan == 0) {
            ASSERT_NO_FATAL_FAILURE(ScanInHDRMode());
        } else {
            w.reloadClicked();
            ASSERT_TRUE(WaitUntil([&] { return !w.IsLoading() && w.PreviewsDone(); }));
        }
        EXPECT_EQ(Grouping(w), expected) << Grouping(w).join(" | ").toStdString();
        EXPECT_EQ(w.UnreadFiles(), unread) << w.UnreadFiles().join(" | ").toStdString();
        EXPECT_TRUE(w.m_pStatusLabel->text().endsWith(" - Nicht gelesen: 3")) << w.m_pStatusLabel->text().toStdString();
        for (const QString& path : unread)
            EXPECT_TRUE(w.m_pStatusLabel->toolTip().contains(QDir::toNativeSeparators(path).toHtmlEscaped()));
    }
    ASSERT_EQ(w.SeriesSlotCount(), 3);
    QStringList titles;
    for (int i = 0; i < 3; ++i) titles << BatchNames::SafeTitle(w.SeriesWidget(i)->title());

    // A frame of the last series is cut after the scan.
    const QString cut = dir.filePath("s2_1.tif");
    ASSERT_TRUE(QFile::rename(cut, cut + ".whole"));
    ASSERT_TRUE(brokeninputs::writeTiffCutInItsStrips(cut + ".whole", cut, 0.6));
    ASSERT_TRUE(QFile::remove(cut + ".whole"));
    w.m_pStartButton->click();
    ASSERT_TRUE(WaitUntil([&] { return !w.IsProcessing(); }, 600000));
    WaitUntil([] { return false; }, 200);
    const QStringList texts = CRecordingProgressWindow::s_texts;
    for (const char* name : {"s0_3.tif", "s1_3.jpg", "s2_3.exr"})
        EXPECT_TRUE(texts.contains(QString(name) + ": Datei konnte nicht gelesen werden.")) << name;
    EXPECT_TRUE(texts.contains(titles[2] + ": s2_1.tif: Datei konnte nicht gelesen werden."));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), "Gespeichert: 2, nicht gespeichert: 1 (" + titles[2] +
                                "), nicht gelesen: 4 (s0_3.tif, s1_3.jpg, s2_3.exr, s2_1.tif)")
        << texts.join(" | ").toStdString();
    QStringList written = QDir(m_target.path()).entryList(QDir::Files);
    written.sort();
    ASSERT_EQ(written.size(), 2) << written.join(" ").toStdString();
    EXPECT_TRUE(written[0].startsWith(titles[0]) || written[1].startsWith(titles[0]));
    EXPECT_TRUE(written[0].startsWith(titles[1]) || written[1].startsWith(titles[1]));
    EXPECT_TRUE(w.m_pStatusLabel->text().endsWith(" - Nicht gespeichert: 1 - Nicht gelesen: 4"))
        << w.m_pStatusLabel->text().toStdString();
    EXPECT_TRUE(w.m_pStatusLabel->toolTip().contains(QDir::toNativeSeparators(cut).toHtmlEscaped()));
    RawDevelopmentSettings() = savedRaw;
    w.close();
}
