/*
 * Runs HDRProgressThread scopes against a fake window and checks what reaches it, when it is shown
 * and how overall progress adds up. The fixture installs a factory, so constructing a scope
 * creates a FakeWindow, which the scope deletes at its end. Static calls act on the current scope:
 * progress changes at once, while the window gets its messages when the GUI thread processes
 * events, so tests often pump before reading its records. An error holds the scope's end until the
 * continue button is clicked, so tests that send one to a window arrange that click before the
 * scope ends.
 */
#include "hdrprogress.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <vector>

#include "core/MP_calc.h"

namespace {

// A window as the scope sees it, recording what reaches it.
class FakeButton : public QObject {
    Q_OBJECT
public:
    void click() { emit clicked(); }
signals:
    void clicked();
};

// QObject has to stay the first base class, as moc requires with multiple inheritance.
class FakeWindow : public QObject, public IHDRProgressWindow {
    Q_OBJECT
public:
    // Counts live windows, which lets a test see after the scope's end that its window was
    // deleted.
    FakeWindow() { ++s_live; }
    ~FakeWindow() override { --s_live; }

    QObject* Receiver() override { return this; }
    // The button is a member and dies with the window. Tests use it as the context of their click
    // timers, so a click still pending then is dropped.
    QObject* ContinueButton() override { return &m_Button; }
    void SetWindowTitle(const QString& title) override { m_sTitle = title; }
    void SetThemedStyleSheet(const QString& styleSheet) override { m_sStyle = styleSheet; }
    // Covers delivered messages only; one still waiting in the event queue does not count yet.
    uint32_t HighestLevel() const override { return m_uiHighest; }
    void EnableContinueButton() override
    {
        ++m_iContinueEnabled;
        // Reports an error from inside the hold itself. ErrorHoldsUntilContinue checks that this
        // message still arrives and that it does not enable the button a second time.
        HDRProgressThread::AddMessage(0, "error report", 2);
        if (s_onContinueEnabled)
            s_onContinueEnabled(this);
    }

    FakeButton m_Button;
    QString m_sTitle, m_sStyle, m_sLastTitle;
    // m_Messages and m_Overall grow together in receiveMessage(), so the same index in both
    // belongs to one delivery.
    std::vector<SMessage> m_Messages;
    std::vector<float> m_Overall;
    uint32_t m_uiHighest = 0;
    int m_iShown = 0, m_iUpdates = 0, m_iContinueEnabled = 0;
    // Thread of the latest delivery, compared with the GUI thread in WorkerThreadReports.
    Qt::HANDLE m_DeliveredOn = nullptr;

    static int s_live;
    // Does not own the window and is stale once the scope has ended, so tests read through it only
    // inside the scope.
    static FakeWindow* s_last;
    // A plain function pointer: only lambdas without captures fit, so a test's own state has to be
    // static.
    static void (*s_onContinueEnabled)(FakeWindow*);
    static IHDRProgressWindow* Create()
    {
        // Ownership passes to the scope that called the factory.
        s_last = new FakeWindow();
        return s_last;
    }

public slots:
    // These slots are not overrides of IHDRProgressWindow; the scope reaches them through the
    // object Receiver() returns, so keep their names and parameter types.
    void show() { ++m_iShown; }
    void update() { ++m_iUpdates; }
    void receiveMessage(SMessage m, f32 overall)
    {
        m_DeliveredOn = QThread::currentThreadId();
        m_Messages.push_back(m);
        m_Overall.push_back(overall);
        if (m.level > m_uiHighest)
            m_uiHighest = m.level;
    }
    // Kept apart from m_sTitle, which holds the title set through the interface, so a later title
    // change can be told from the first one.
    void updateWindowTitle(QString t) { m_sLastTitle = t; }
};
int FakeWindow::s_live = 0;
FakeWindow* FakeWindow::s_last = nullptr;
void (*FakeWindow::s_onContinueEnabled)(FakeWindow*) = nullptr;

void Pump(int ms = 0)
{
    QElapsedTimer t;
    t.start();
    // The body runs at least once, so Pump() with 0 ms still delivers what is already queued. A
    // longer time also gives timers the chance to fire.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be in place before a test constructs its scope, which takes its window from the
        // factory.
        HDRProgressThread::SetWindowFactory(&FakeWindow::Create);
        FakeWindow::s_last = nullptr;
        // Statics outlive a test, so a handler left by the previous one is cleared here.
        FakeWindow::s_onContinueEnabled = nullptr;
        MP_UI_ResetGlobalCalculationProgress();
    }
    void TearDown() override { HDRProgressThread::SetWindowFactory(nullptr); }
};

}  // namespace

TEST_F(ProgressTest, ScopeIsCurrentWhileItExists)
{
    EXPECT_EQ(HDRProgressThread::s_pInstance, nullptr);
    {
        // The 10 s delay is far longer than the test, so the window stays hidden.
        HDRProgressThread scope(1, 10000);
        EXPECT_EQ(HDRProgressThread::s_pInstance, &scope);
        ASSERT_NE(FakeWindow::s_last, nullptr);
        EXPECT_EQ(FakeWindow::s_last->m_sTitle, "Fortschritt");
        EXPECT_EQ(FakeWindow::s_last->m_sStyle, "QWidget { background-color: #STYLE_BACKGROUND; }");
    }
    EXPECT_EQ(HDRProgressThread::s_pInstance, nullptr);
    EXPECT_EQ(FakeWindow::s_live, 0) << "the scope deletes its window";
    // Without a scope every static entry does nothing.
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::AddMessage(1, "text", 2, 0.5f);
    HDRProgressThread::SetTitle("x");
    HDRProgressThread::ForcedQuit();
}

TEST_F(ProgressTest, ShorterThanTheDelayShowsNothing)
{
    {
        HDRProgressThread scope(1, QString("Titel"), 60000);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, 0.5f);
    }
    // The window was deleted without being shown; nothing is pending.
    EXPECT_EQ(FakeWindow::s_live, 0);
}

TEST_F(ProgressTest, DelayZeroShowsAtOnce)
{
    HDRProgressThread scope(1, 0);
    FakeWindow* w = FakeWindow::s_last;
    EXPECT_GE(w->m_iShown, 1) << "shown before the constructor returns";
    // Taken after construction, so updates made while showing do not count. The 700 ms below leave
    // 200 ms of slack.
    const int updates = w->m_iUpdates;
    Pump(700);
    EXPECT_GT(w->m_iUpdates, updates) << "repainted once 500 ms later";
}

TEST_F(ProgressTest, ShownAfterTheDelay)
{
    HDRProgressThread scope(1, 50);
    FakeWindow* w = FakeWindow::s_last;
    EXPECT_EQ(w->m_iShown, 0);
    QElapsedTimer t;
    t.start();
    // Polls for up to 5 s instead of sleeping for the nominal 50 ms, so a slow machine does not
    // fail the test.
    while (w->m_iShown == 0 && t.elapsed() < 5000)
        Pump(10);
    EXPECT_EQ(w->m_iShown, 1);
}

TEST_F(ProgressTest, CategoriesAndOverallProgress)
{
    // Two declared categories, so each is worth half of the overall progress.
    HDRProgressThread scope(2, 10000);
    FakeWindow* w = FakeWindow::s_last;
    HDRProgressThread::OpenCategory(5, false);
    HDRProgressThread::OpenCategory(12, false);
    HDRProgressThread::OpenCategory(5, false);  // already there

    // Overall is the sum of the stored progress over the declared count: after the fourth step
    // (1.0 + 0.5) / 2 = 0.75. A category's stored progress only rises.
    struct Step {
        unsigned category;
        float progress;
        float expectedOverall;
    } steps[] = {
        {5, 1.0f, 0.5f},    // one of two categories complete: 50
        {5, 0.2f, 0.5f},    // lower than stored: unchanged
        {5, -1.0f, 0.5f},   // negative: unchanged
        {12, 0.5f, 0.75f},  //
        {99, 0.9f, 0.75f},  // unopened category: text shown, progress not counted
    };
    for (const Step& s : steps) {
        HDRProgressThread::AddMessage(s.category, s.progress);
        EXPECT_FLOAT_EQ(scope.OverallProgress(), s.expectedOverall) << s.category << " " << s.progress;
    }
    Pump();
    // All five messages arrive, including those that changed nothing, each with the overall
    // progress of its moment.
    ASSERT_EQ(w->m_Overall.size(), 5u);
    EXPECT_FLOAT_EQ(w->m_Overall[0], 0.5f);
    EXPECT_FLOAT_EQ(w->m_Overall[3], 0.75f);
    EXPECT_EQ(scope.GetCategory(5)->progress, 1.0f);
    EXPECT_EQ(scope.GetCategory(12)->progress, 0.5f);
    EXPECT_EQ(scope.GetCategory(99), nullptr);

    // More categories opened than declared: clamped at 1.
    HDRProgressThread::OpenCategory(13, false);
    // The three categories add up to 3.0 over two declared, which would be 1.5 without the limit.
    HDRProgressThread::AddMessage(12, 1.0f);
    HDRProgressThread::AddMessage(13, 1.0f);
    EXPECT_FLOAT_EQ(scope.OverallProgress(), 1.0f);
}

TEST_F(ProgressTest, MessageFormsAndTitle)
{
    // The error below holds the scope's end: the user continues.
    FakeWindow::s_onContinueEnabled = [](FakeWindow* w) {
        // The click is delayed because one made here would come before EnableContinueButton() has
        // returned.
        QTimer::singleShot(10, &w->m_Button, [w] { w->m_Button.click(); });
    };
    HDRProgressThread scope(1, 10000);
    FakeWindow* w = FakeWindow::s_last;
    HDRProgressThread::OpenCategory(1, false);
    // The short forms fill in the rest: no progress means -1, which leaves the category as it is,
    // and a bare progress value has empty text and level 0.
    HDRProgressThread::AddMessage(1, "eins", 1, 0.25f);
    HDRProgressThread::AddMessage(1, "zwei", 2);
    HDRProgressThread::AddMessage(1, 0.5f);
    SMessage m;
    m.category = 1;
    m.text = "drei";
    HDRProgressThread::AddMessage(m);
    HDRProgressThread::SetTitle("Laden");
    Pump();
    ASSERT_EQ(w->m_Messages.size(), 4u);
    EXPECT_EQ(w->m_Messages[0].text, "eins");
    EXPECT_EQ(w->m_Messages[0].level, 1u);
    EXPECT_EQ(w->m_Messages[0].progress, 0.25f);
    EXPECT_EQ(w->m_Messages[1].level, 2u);
    EXPECT_EQ(w->m_Messages[1].progress, -1.0f);
    EXPECT_TRUE(w->m_Messages[2].text.isEmpty());
    EXPECT_EQ(w->m_Messages[2].level, 0u);
    EXPECT_EQ(w->m_Messages[2].progress, 0.5f);
    EXPECT_EQ(w->m_sLastTitle, "Laden");
}

TEST_F(ProgressTest, ExclusiveCategoryDropsOthers)
{
    HDRProgressThread scope(1, 10000);
    FakeWindow* w = FakeWindow::s_last;
    HDRProgressThread::OpenCategory(11, true);
    HDRProgressThread::OpenCategory(3, false);  // ignored after an exclusive open
    EXPECT_EQ(scope.GetCategory(3), nullptr);
    // Dropped completely, even as an error: it does not reach the window and does not hold the
    // scope's end, for which no click is arranged here.
    HDRProgressThread::AddMessage(3, "fremd", 2, 0.5f);
    HDRProgressThread::AddMessage(11, "eigen", 0, 0.5f);
    Pump();
    ASSERT_EQ(w->m_Messages.size(), 1u);
    EXPECT_EQ(w->m_Messages[0].text, "eigen");
    EXPECT_FLOAT_EQ(scope.OverallProgress(), 0.5f);
}

TEST_F(ProgressTest, EngineReportsReachTheScope)
{
    HDRProgressThread scope(1, 10000);
    FakeWindow* w = FakeWindow::s_last;
    HDRProgressThread::OpenCategory(5, false);
    // One engine call moves two values, the scope's category and the engine's global progress.
    C_AddMessage(5, 0.4f);
    EXPECT_FLOAT_EQ(scope.OverallProgress(), 0.4f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.4f);
    // A negative category only moves the engine's global progress.
    C_AddMessage(-1, 0.8f);
    EXPECT_FLOAT_EQ(scope.OverallProgress(), 0.4f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.8f);
    Pump();
    // Only the first report became a message; the one with the negative category did not reach the
    // window.
    EXPECT_EQ(w->m_Messages.size(), 1u);
}

TEST_F(ProgressTest, WarningDoesNotHoldTheWindow)
{
    {
        HDRProgressThread scope(1, 10000);
        // No click is arranged, so the test would hang if level 1 held the window.
        HDRProgressThread::AddMessage(0, "Warnung", 1);
    }
    EXPECT_EQ(FakeWindow::s_live, 0);
}

TEST_F(ProgressTest, ErrorHoldsUntilContinue)
{
    static int continueClicks = 0;
    // Reset because the static keeps its value when the test is repeated in one process.
    continueClicks = 0;
    FakeWindow::s_onContinueEnabled = [](FakeWindow* w) {
        // The user presses continue a little later.
        QTimer::singleShot(100, &w->m_Button, [w] {
            ++continueClicks;
            w->m_Button.click();
        });
    };
    // Copied out of the window, which no longer exists after the inner block.
    bool shown = false;
    int continueEnabled = 0;
    {
        HDRProgressThread scope(1, 60000);
        FakeWindow* w = FakeWindow::s_last;
        HDRProgressThread::AddMessage(1, "Fehler", 2);
        // Returns only after the click. The scope's end must then not wait again, which the single
        // click counted below confirms.
        scope.Quit();
        EXPECT_FALSE(scope.IsWaitingForContinue());
        continueEnabled = w->m_iContinueEnabled;
        shown = w->m_iShown > 0;
        EXPECT_EQ(w->m_Messages.back().text, "error report");
    }
    EXPECT_EQ(continueClicks, 1) << "the scope waited for the continue button";
    EXPECT_EQ(continueEnabled, 1);
    EXPECT_TRUE(shown) << "an error shows the window even before the delay";
}

// Reports from worker threads reach the window as queued signals and never
// process events off the GUI thread.
TEST_F(ProgressTest, WorkerThreadReports)
{
    HDRProgressThread scope(4, 10000);
    FakeWindow* w = FakeWindow::s_last;
    // Opened before the workers start, since progress for an unopened category is not counted.
    for (unsigned c = 1; c <= 4; ++c)
        HDRProgressThread::OpenCategory(c, false);

    // Counts event processing on the worker threads: every pass of a
    // thread's event dispatcher emits awake().
    std::atomic<int> eventsOnWorker{0};
    std::vector<QThread*> threads;
    for (unsigned c = 1; c <= 4; ++c) {
        threads.push_back(QThread::create([c, &eventsOnWorker] {
            // Connected without a receiver object, so the lambda runs in the worker that emits
            // awake(); hence the atomic counter.
            if (QAbstractEventDispatcher* d = QThread::currentThread()->eventDispatcher())
                QObject::connect(d, &QAbstractEventDispatcher::awake, [&eventsOnWorker] { ++eventsOnWorker; });
            for (int i = 1; i <= 100; ++i)
                HDRProgressThread::AddMessage(c, QString("t%1").arg(i), 0, (float)i / 100.0f);
        }));
        threads.back()->start();
    }
    // Joining without pumping works because AddMessage() on a worker does not wait for the GUI
    // thread.
    for (QThread* t : threads) {
        t->wait();
        delete t;
    }
    // Progress is stored by the worker's own call, so it is complete although no message has been
    // delivered: each category ends at 100 / 100, and 4 / 4 = 1.
    EXPECT_FLOAT_EQ(scope.OverallProgress(), 1.0f);
    for (unsigned c = 1; c <= 4; ++c)
        EXPECT_EQ(scope.GetCategory(c)->progress, 1.0f);
    EXPECT_EQ(w->m_Messages.size(), 0u) << "nothing delivered before the GUI thread runs its events";
    Pump();
    // 4 workers with 100 reports each.
    EXPECT_EQ(w->m_Messages.size(), 400u);
    EXPECT_EQ(w->m_DeliveredOn, QThread::currentThreadId());
    EXPECT_EQ(eventsOnWorker.load(), 0);
}

// A burst of bare progress values on the GUI thread (the passes of a load
// report every group of bands) stops for event processing at most once per
// frame, yet every value reaches the window in order; a value after a pause,
// and any report with text, a warning or an error, is delivered at once.
TEST_F(ProgressTest, GuiThreadBurstsDeliverEveryReportInOrder)
{
    HDRProgressThread scope(1, 10000);
    FakeWindow* w = FakeWindow::s_last;
    HDRProgressThread::OpenCategory(1, false);
    Pump();
    // Baseline after the pump, so that only messages of the burst are counted.
    const size_t first = w->m_Messages.size();

    // Counts the rounds of event processing the reports start.
    int rounds = 0;
    const QMetaObject::Connection counting = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&rounds] { ++rounds; });
    const int burst = 2000;
    for (int i = 1; i <= burst; ++i)
        HDRProgressThread::AddMessage(1, (float)i / (float)burst);
    // Read and disconnected before the next Pump(), whose own rounds would otherwise be counted as
    // the reports' doing.
    const int roundsDuringBurst = rounds;
    QObject::disconnect(counting);
    Pump();
    ASSERT_EQ(w->m_Messages.size(), first + size_t(burst));
    // Exact comparison is fine because both sides compute the same float expression.
    for (int i = 0; i < burst; ++i)
        ASSERT_EQ(w->m_Messages[first + size_t(i)].progress, (float)(i + 1) / (float)burst);
    // The bound is 500 rounds for 2000 values, loose enough not to depend on the machine's speed.
    EXPECT_LT(roundsDuringBurst, burst / 4) << "not a round of event processing for every value";

    struct Case {
        const char* what;
        QString text;
        unsigned level;
        int pauseMs;
    } cases[] = {
        {"a value after a pause", QString(), 0, 60},
        {"a line right after a value", "Bild 1", 0, 0},
        {"a warning right after a value", "Warnung", 1, 0},
        {"an error right after a value", "Fehler", 2, 0},
    };
    // The burst left category 1 at 1.0, so these small values do not change its stored progress;
    // the messages still carry them as sent.
    float progress = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A bare value first, so that the report under test follows right after one, or after a 60
        // ms pause in the first case.
        HDRProgressThread::AddMessage(1, progress += 0.001f);
        if (c.pauseMs > 0)
            QThread::msleep((unsigned long)c.pauseMs);
        // Nothing pumps between here and the check, so a larger count means AddMessage() itself
        // processed the events.
        const size_t before = w->m_Messages.size();
        HDRProgressThread::AddMessage(1, c.text, c.level, progress += 0.001f);
        // More than one message may arrive, as the bare value before can still be queued. Order is
        // kept, so the report under test is the last.
        ASSERT_GT(w->m_Messages.size(), before);
        EXPECT_EQ(w->m_Messages.back().text, c.text);
        EXPECT_EQ(w->m_Messages.back().progress, progress);
    }
    // The error above holds the scope's end until the user continues.
    FakeWindow::s_onContinueEnabled = [](FakeWindow* win) {
        QTimer::singleShot(10, &win->m_Button, [win] { win->m_Button.click(); });
    };
}

// The control of the check above: event processing on a worker thread is seen.
TEST(ProgressEventProbe, WorkerEventProcessingIsDetected)
{
    std::atomic<int> passes{0};
    QThread* t = QThread::create([&passes] {
        if (QAbstractEventDispatcher* d = QThread::currentThread()->eventDispatcher())
            QObject::connect(d, &QAbstractEventDispatcher::awake, [&passes] { ++passes; });
        // Processes events on the worker on purpose. If the probe missed this, the zero count in
        // WorkerThreadReports would prove nothing.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    t->start();
    t->wait();
    delete t;
    EXPECT_GT(passes.load(), 0);
}

TEST_F(ProgressTest, ZeroDeclaredCategoriesCountAsOne)
{
    // Counting as one keeps the divisor from being zero: 0.5 / 1 = 0.5.
    HDRProgressThread scope(0, 10000);
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::AddMessage(1, 0.5f);
    EXPECT_FLOAT_EQ(scope.OverallProgress(), 0.5f);
}

TEST_F(ProgressTest, WithoutAWindowFactory)
{
    // Undoes what SetUp() installed. The delay of 0 below also checks that showing at once copes
    // with no window.
    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread scope(1, 0);
    EXPECT_EQ(scope.Window(), nullptr);
    HDRProgressThread::OpenCategory(1, false);
    // An error with no window to click in: neither Quit() nor the scope's end may wait, or the
    // test would never finish. Progress is still counted.
    HDRProgressThread::AddMessage(1, "Fehler", 2, 0.5f);
    EXPECT_FLOAT_EQ(scope.OverallProgress(), 0.5f);
    scope.Quit();  // no window to hold
    EXPECT_FALSE(scope.IsWaitingForContinue());
}

#include "hdrprogress_test.moc"
