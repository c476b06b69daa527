/*
 * Tests the progress window in two ways: built directly and fed through receiveMessage, and
 * created by an HDRProgressThread scope whose static calls carry titles, categories and messages
 * to it. The stored window positions and the window factory are static, so the fixture sets them
 * up before a test and takes the factory away afterwards. Work queued for the GUI thread arrives
 * only when a test runs the event loop, mostly through Pump. An error makes Quit block, so the
 * click that releases it has to be armed beforehand by ContinueWhenAsked.
 */
#include "hdrprogresswindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

#include "hdrframe.h"

namespace {

// The time is checked after the pass, so Pump() still runs the event loop once and delivers what
// is already queued. Pump(100) repeats the passes until 100 ms are over, which lets timers fire.
void Pump(int ms = 0)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

// The colour of each line of the log.
std::vector<QColor> LineColours(QTextEdit* log)
{
    std::vector<QColor> colours;
    for (QTextBlock b = log->document()->begin(); b.isValid(); b = b.next()) {
        // Only the first fragment of a line is read, so a line counts as having one colour. A line
        // without text has no fragment and adds no entry, which can make this list shorter than
        // the one from Lines().
        auto it = b.begin();
        if (!it.atEnd())
            colours.push_back(it.fragment().charFormat().foreground().color());
    }
    return colours;
}

// An empty log gives a list with one empty string, not an empty list, because split() keeps empty
// parts.
QStringList Lines(QTextEdit* log) { return log->toPlainText().split('\n'); }

class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rectangles outlive each window, so a position dragged in one test would move the
        // windows of the next. A negative width means that no position is stored.
        HDRProgressWindow::ProgressInitialPosition = QRect(-1, -1, -1, -1);
        HDRProgressWindow::ProgressScreenPosition = QRect(-1, -1, -1, -1);
        HDRProgressWindow::Install();
    }
    void TearDown() override { HDRProgressThread::SetWindowFactory(nullptr); }
};

// Clicks the continue button of the current scope's window once it shows.
// The timer belongs to the test, so that it cannot click for a later one.
std::unique_ptr<QTimer> ContinueWhenAsked(int* clicks)
{
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    // The lambda holds the raw pointer because the unique_ptr moves to the caller. The counter
    // behind clicks has to outlive the timer.
    QObject::connect(t, &QTimer::timeout, [t, clicks] {
        HDRProgressThread* scope = HDRProgressThread::s_pInstance;
        // The scope is looked up at each tick, so the timer may start before a scope exists and
        // may outlive it, as in WarningDoesNotHold.
        auto* w = scope ? dynamic_cast<HDRProgressWindow*>(scope->Window()) : nullptr;
        if (w && w->isVisible() && w->ContinuePushButton()->isVisible()) {
            ++*clicks;
            w->ContinuePushButton()->click();
            // One timer clicks once at most, so a caller can compare its counter with exactly 1.
            t->stop();
        }
    });
    t->start(20);
    return timer;
}

}  // namespace

// The window is not shown here, so isVisible() would be false for each child. isHidden() still
// tells which children were hidden explicitly.
TEST_F(ProgressWindowTest, Layout)
{
    HDRProgressWindow w;
    EXPECT_TRUE(w.isWindow());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(w.Log()->isHidden());
    EXPECT_TRUE(w.Log()->isReadOnly());
    EXPECT_EQ(w.Log()->height(), 200);
    EXPECT_EQ(w.ProgressBar()->width(), 400);
    EXPECT_EQ(w.ProgressBar()->minimum(), 0);
    EXPECT_EQ(w.ProgressBar()->maximum(), 100);
    EXPECT_EQ(w.ProgressBar()->value(), 0);
    EXPECT_TRUE(w.ProgressBar()->isTextVisible());
    EXPECT_EQ(w.WaitLabel()->size(), QSize(34, 34));
    EXPECT_FALSE(w.WaitLabel()->isHidden());
    EXPECT_TRUE(w.ContinuePushButton()->isHidden());
    EXPECT_EQ(w.ContinuePushButton()->size(), QSize(34, 34));
    EXPECT_EQ(w.ContinuePushButton()->toolTip(), "<H3><p>Fortfahren</p></H3><p></p>");
    EXPECT_TRUE(w.CancelPushButton()->isHidden());
    EXPECT_FALSE(w.CancelPushButton()->isEnabled());
    EXPECT_EQ(w.CancelPushButton()->toolTip(), "<H3><p>Abbrechen</p></H3><p></p>");
    EXPECT_FALSE(w.ProgressBar()->styleSheet().contains("STYLE_")) << "theme codes are resolved";
    EXPECT_EQ(w.HighestLevel(), 0u);

    // The theme's pictures of the wait label and the two buttons.
    EXPECT_FALSE(w.WaitLabel()->pixmap().isNull());
    EXPECT_FALSE(w.ContinuePushButton()->icon().isNull());
    EXPECT_FALSE(w.CancelPushButton()->icon().isNull());

    QLabel* label = w.CreateLabel("help");
    EXPECT_FALSE(label->isEnabled());
    EXPECT_EQ(label->size(), QSize(48, 48));
}

// The steps run on one window, so each builds on the bar and log left by the one before. The bar
// takes the overall share times 100 with the fraction cut off: 0.999 gives 99, so 100 appears only
// when everything is done.
TEST_F(ProgressWindowTest, MessagesColoursBarAndLevel)
{
    HDRProgressWindow w;
    struct Step {
        const char* text;
        uint32_t level;
        float overall;
        int bar;
    } steps[] = {
        {"normal", 0, 0.0f, 0},         // overall 0 leaves the bar
        {"warnung", 1, 0.5f, 50},       //
        {"", 0, 0.0f, 50},              // pure progress, no line
        {"<b>fehler</b>", 2, 0.999f, 99},
        {"info", 7, 1.0f, 100},         // unknown level: normal colour
    };
    for (const Step& s : steps) {
        SMessage m;
        m.text = s.text;
        m.level = s.level;
        w.receiveMessage(m, s.overall);
        EXPECT_EQ(w.ProgressBar()->value(), s.bar) << s.text;
    }
    // Five steps leave four lines because the empty text adds none. The tags of "<b>fehler</b>"
    // stay readable, so messages go in as plain text and not as HTML.
    EXPECT_EQ(Lines(w.Log()), (QStringList{"normal", "warnung", "<b>fehler</b>", "info"}));
    // Green is the normal colour, yellow marks level 1 and red level 2.
    EXPECT_EQ(LineColours(w.Log()), (std::vector<QColor>{QColor(128, 255, 128), QColor(255, 255, 128),
                                                         QColor(255, 128, 128), QColor(128, 255, 128)}));
    // Level 7 has no colour of its own but still raises the highest level.
    EXPECT_EQ(w.HighestLevel(), 7u);
}

TEST_F(ProgressWindowTest, TitleAndCloseRequests)
{
    HDRProgressWindow w;
    w.SetWindowTitle("Fortschritt");
    EXPECT_EQ(w.windowTitle(), "Fortschritt");
    w.updateWindowTitle("HDR Erzeugung");
    // The update is appended to the base title after a space and leaves the base itself unchanged.
    EXPECT_EQ(w.windowTitle(), "Fortschritt HDR Erzeugung");
    EXPECT_EQ(w.BaseTitle(), "Fortschritt");
    w.show();
    // close() returns false when the window refuses the close event, so a user's close request
    // cannot end a running operation's window.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ProgressWindowTest, CancelButton)
{
    HDRProgressWindow w;
    // The window has to be shown first, since isVisible() on a child also needs a visible parent.
    w.show();
    QPushButton* cancel = w.EnableCancelButton(true);
    EXPECT_EQ(cancel, w.CancelPushButton());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_FALSE(w.WaitLabel()->isVisible());
    EXPECT_FALSE(w.ContinuePushButton()->isVisible());
    EXPECT_TRUE(w.Log()->isVisible());
    EXPECT_GE(w.height(), 200) << "the window grows with the log";
}

TEST_F(ProgressWindowTest, CentredUntilDraggedThenAtTheDraggedPosition)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint dragged;
    {
        HDRProgressWindow first;
        first.show();
        Pump();
        // Halving odd widths and heights rounds, hence the tolerance of 2 pixels.
        EXPECT_LE((first.frameGeometry().center() - screen.center()).manhattanLength(), 2);
        dragged = first.pos() + QPoint(40, 30);
        first.move(dragged);
        Pump();
        // The static rectangle takes the corner of the frame, title bar included. It is all that
        // passes from this window to the second, since the first is destroyed at the end of the
        // block.
        EXPECT_EQ(HDRProgressWindow::ProgressScreenPosition.topLeft(), first.frameGeometry().topLeft());
    }
    HDRProgressWindow second;
    second.show();
    Pump();
    EXPECT_EQ(second.frameGeometry().topLeft(), HDRProgressWindow::ProgressScreenPosition.topLeft());
}

TEST_F(ProgressWindowTest, SecondWindowWithoutDraggingIsCentredToo)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int i = 0; i < 2; ++i) {
        HDRProgressWindow w;
        w.show();
        Pump();
        EXPECT_LE((w.frameGeometry().center() - screen.center()).manhattanLength(), 2) << i;
    }
    // The width is still negative after two shown windows, so the centring itself is not recorded
    // as a drag.
    EXPECT_LT(HDRProgressWindow::ProgressScreenPosition.width(), 0);
}

TEST_F(ProgressWindowTest, ScopeWithDelayZeroShowsItsWindow)
{
    HDRProgressThread scope(2, 0);
    auto* w = dynamic_cast<HDRProgressWindow*>(scope.Window());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Fortschritt");
    HDRProgressThread::SetTitle("Laden");
    HDRProgressThread::OpenCategory(1, false);
    // The share of 1.0 belongs to the open category only. With two categories it counts half, so
    // the bar stands at 50.
    HDRProgressThread::AddMessage(1, "Bild 1", 0, 1.0f);
    EXPECT_EQ(w->windowTitle(), "Fortschritt Laden");
    EXPECT_EQ(w->ProgressBar()->value(), 50) << "one of two categories complete";
    EXPECT_EQ(Lines(w->Log()), QStringList{"Bild 1"});
}

TEST_F(ProgressWindowTest, ShortOperationNeverShowsTheWindow)
{
    bool everVisible = false;
    {
        HDRProgressThread scope(1, 60000);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, "kurz", 1, 1.0f);
        // The window exists from the start of the scope and merely stays hidden. Receiver() is
        // asked through the Qt property "visible", so no cast to the window class is needed.
        everVisible = scope.Window()->Receiver()->property("visible").toBool();
    }
    EXPECT_FALSE(everVisible);
}

TEST_F(ProgressWindowTest, ErrorHoldsTheWindowUntilContinue)
{
    int clicks = 0;
    QStringList log;
    std::vector<QColor> colours;
    // A QPointer turns null when its widget is destroyed, so the deletion can be checked after the
    // scope has ended.
    QPointer<QWidget> window;
    {
        HDRProgressThread scope(1, 60000);
        window = dynamic_cast<QWidget*>(scope.Window());
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, "Datei konnte nicht geladen werden.", 2, 0.5f);
        // This has to come before Quit(), which blocks until the click; the timer fires from the
        // event loop that runs during that wait.
        const auto clicker = ContinueWhenAsked(&clicks);
        scope.Quit();  // returns only after continue
        auto* w = static_cast<HDRProgressWindow*>(window.data());
        EXPECT_TRUE(w->isVisible()) << "the error shows the window although the delay has not passed";
        EXPECT_TRUE(w->Log()->isVisible());
        EXPECT_FALSE(w->WaitLabel()->isVisible());
        // Log and colours are copied out here because the window is gone after the block.
        log = Lines(w->Log());
        colours = LineColours(w->Log());
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(window.isNull()) << "the scope deleted its window";
    // Holding the window adds a second line in the error colour, so the last colour is red as
    // well.
    EXPECT_EQ(log, (QStringList{"Datei konnte nicht geladen werden.",
                                "Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"}));
    EXPECT_EQ(colours.back(), QColor(255, 128, 128));
}

TEST_F(ProgressWindowTest, WarningDoesNotHold)
{
    int clicks = 0;
    // The timer is created outside the scope, so it also watches while the scope ends, the moment
    // at which an error would hold the window.
    const auto clicker = ContinueWhenAsked(&clicks);
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::AddMessage(1, "Achtung", 1);
    }
    // 100 ms leave room for several ticks of the 20 ms timer, so a window still waiting would be
    // clicked and counted.
    Pump(100);
    EXPECT_EQ(clicks, 0);
}

// Reports from worker threads reach the real window through the GUI thread.
TEST_F(ProgressWindowTest, WorkerThreadReportsReachTheWindow)
{
    HDRProgressThread scope(1, 0);
    auto* w = static_cast<HDRProgressWindow*>(scope.Window());
    HDRProgressThread::OpenCategory(1, false);
    std::unique_ptr<QThread> worker(QThread::create([] {
        for (int i = 1; i <= 50; ++i)
            HDRProgressThread::AddMessage(1, QString("Zeile %1").arg(i), 0, (float)i / 50.0f);
    }));
    worker->start();
    // The GUI thread handles no events while it waits here, so a report that waited for the GUI
    // thread would deadlock. The reports are queued and Pump() delivers them afterwards.
    worker->wait();
    Pump();
    EXPECT_EQ(w->ProgressBar()->value(), 100);
    // The count shows that no report was lost, and the last line that they kept their order.
    EXPECT_EQ(Lines(w->Log()).size(), 50);
    EXPECT_EQ(Lines(w->Log()).back(), "Zeile 50");
}

namespace {
// Replaces one code with a fixed colour and records the groups argument, so the test sees both
// what the window passed on and what it did with the answer.
class MarkerFrame : public IMainWindowFrame {
public:
    QString ReplaceStyleSheetCodes(QString text, int groups) override
    {
        lastGroups = groups;
        return text.replace("#STYLE_BACKGROUND", "#123456");
    }
    int lastGroups = 0;
};
}  // namespace

TEST_F(ProgressWindowTest, StyleCodesThroughTheMainWindow)
{
    MarkerFrame frame;
    IMainWindowFrame::SetInstance(&frame);
    HDRProgressWindow w;
    w.SetThemedStyleSheet("QWidget { background-color: #STYLE_BACKGROUND; }");
    EXPECT_EQ(w.styleSheet(), "QWidget { background-color: #123456; }");
    EXPECT_EQ(frame.lastGroups, 0x7FFFFFFF);
    // The instance points to a local object, so it is cleared before frame goes out of scope.
    IMainWindowFrame::SetInstance(nullptr);
}
