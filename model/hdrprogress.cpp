/*
 * Runs a progress scope: a small thread shows the window after a delay and lives until the scope
 * quits, while static calls carry reports to the scope in s_pInstance. A report updates its
 * category, recomputes the overall value and goes to the window as a queued signal; on the GUI
 * thread it may also run a round of event processing. Quit ends the thread, holding it after an
 * error until the continue button is pressed. Three locks divide the state: one for the current
 * scope, one per scope for quitting and waiting, one per scope for the categories.
 */
#include "hdrprogress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <atomic>
#include <chrono>

#include "core/MP_calc.h"

HDRProgressThread* HDRProgressThread::s_pInstance = nullptr;

IHDRProgressWindow::~IHDRProgressWindow() = default;

namespace {

// Guards s_pInstance against a scope ending while another thread reports.
std::mutex s_InstanceMutex;
// Set once the program is ending: no scope waits for the continue button.
std::atomic<bool> s_bEnding{false};
HDRProgressWindowFactory s_WindowFactory = nullptr;

constexpr std::chrono::milliseconds kIdleStep(250);
constexpr std::chrono::milliseconds kContinueStep(50);
constexpr int kFirstRepaintMs = 500;

bool OnGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The shortest time between two rounds of event processing for bare progress
// values: a bar repainted at 50 frames a second looks live, and a computation
// whose passes report their progress many times (every group of bands) does
// not stop to paint for every value.
constexpr std::chrono::milliseconds kPaintInterval(20);

// Keeps the window painted while the GUI thread computes; no user input, so
// no user action can start while an operation runs. Worker threads never
// process events: their reports reach the window as queued signals, which
// the next round delivers in order.
void KeepGuiPainted(bool always = false)
{
    if (!OnGuiThread())
        return;
    // Touched by the GUI thread only.
    static std::chrono::steady_clock::time_point s_lastRound;
    // The interval runs from the end of the last round, so a slow round is not followed at once by
    // another. With values arriving 5, 15 and 25 ms after it, only the third starts a new round.
    const auto now = std::chrono::steady_clock::now();
    if (!always && now - s_lastRound < kPaintInterval)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    s_lastRound = std::chrono::steady_clock::now();
}

void EngineMessageHandler(int category, float progress)
{
    // A negative category is dropped, because the cast would turn -1 into a huge valid-looking
    // identifier.
    if (category >= 0)
        HDRProgressThread::AddMessage((unsigned int)category, progress);
}

}  // namespace

HDRProgressThread::HDRProgressThread(unsigned int numCategories, unsigned int delayMs)
{
    Init(numCategories, tr("Fortschritt"), delayMs);
}

HDRProgressThread::HDRProgressThread(unsigned int numCategories, QString const& title, unsigned int delayMs)
{
    Init(numCategories, title, delayMs);
}

void HDRProgressThread::SetWindowFactory(HDRProgressWindowFactory factory) { s_WindowFactory = factory; }

void HDRProgressThread::InstallEngineHandler() { C_SetMessageHandler(&EngineMessageHandler); }

void HDRProgressThread::Init(unsigned int numCategories, QString const& title, unsigned int delayMs)
{
    {
        std::lock_guard<std::mutex> instanceLock(s_InstanceMutex);
        s_pInstance = this;
    }
    m_uiNumCategories = numCategories;
    m_uiDelay = delayMs;
    m_bExclusive = false;
    m_bQuit = false;
    m_bWaitingForContinue = false;
    InstallEngineHandler();

    // Queued signals copy their arguments into an event and look the types up by name, so both
    // names must be registered before the first emit.
    qRegisterMetaType<SMessage>("SMessage");
    qRegisterMetaType<f32>("f32");

    m_pWindow = s_WindowFactory ? s_WindowFactory() : nullptr;
    if (m_pWindow) {
        m_pWindow->SetWindowTitle(title);
        m_pWindow->SetThemedStyleSheet("QWidget { background-color: #STYLE_BACKGROUND; }");
        QObject* w = m_pWindow->Receiver();
        // The window's class is known only through its interface, hence the connections by slot
        // name. Queued delivery lets the scope's thread and workers emit while the slots run on
        // the window's own thread.
        connect(this, SIGNAL(showWindow()), w, SLOT(show()), Qt::QueuedConnection);
        connect(this, SIGNAL(repaintWindow()), w, SLOT(update()), Qt::QueuedConnection);
        connect(this, SIGNAL(sendMessage(SMessage, f32)), w, SLOT(receiveMessage(SMessage, f32)),
                Qt::QueuedConnection);
        connect(this, SIGNAL(updateWindowTitle(QString)), w, SLOT(updateWindowTitle(QString)),
                Qt::QueuedConnection);
        connect(m_pWindow->ContinueButton(), SIGNAL(clicked()), this, SLOT(continueClicked()),
                Qt::QueuedConnection);
    }

    if (delayMs == 0) {
        emit showWindow();
        if (m_pWindow)
            QTimer::singleShot(kFirstRepaintMs, m_pWindow->Receiver(), SLOT(update()));
        // Forced, so that the window can appear before the caller begins to compute.
        KeepGuiPainted(true);
    }
    // Started last: run reads the delay and the flags set above.
    start();
}

HDRProgressThread::~HDRProgressThread()
{
    // Quit comes first, while the scope is still current, so that messages sent during the wait
    // for the continue button reach it. It also joins the thread before the members go away.
    Quit();
    {
        // Reports hold this mutex while they use the scope, so once it is cleared here none can
        // still be using the window deleted below.
        std::lock_guard<std::mutex> instanceLock(s_InstanceMutex);
        s_pInstance = nullptr;
    }
    delete m_pWindow;
    m_pWindow = nullptr;
}

void HDRProgressThread::run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_bQuit && !m_bWaitingForContinue)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_uiDelay);
    m_WaitCondition.wait_until(lock, deadline, [this] { return m_bQuit; });
    // An operation that ends before the delay never shows its window: with a delay of 1000 ms and
    // a quit after 300 ms, run returns here. If that quit has to wait for the continue button, run
    // goes on and shows the window after all.
    if (m_bQuit && !m_bWaitingForContinue)
        return;
    emit showWindow();
    while (!m_bQuit)
        m_WaitCondition.wait_for(lock, kIdleStep);
    while (m_bWaitingForContinue)
        m_WaitCondition.wait_for(lock, kIdleStep);
}

void HDRProgressThread::Quit()
{
    bool holdForContinue = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Only the first call decides about waiting, so the destructor does not ask again after a
        // ForcedQuit.
        const bool alreadyQuit = m_bQuit;
        m_bQuit = true;
        if (!alreadyQuit && m_pWindow && OnGuiThread()) {
            // Reports from worker threads may still be on their way to the
            // window; its highest level must include them.
            QCoreApplication::sendPostedEvents(m_pWindow->Receiver(), QEvent::MetaCall);
            // Level 2 and above holds the window open; a warning, level 1, does not. The flag is
            // set under the same lock as m_bQuit, so run cannot see the quit without the hold.
            if (m_bWaitAfterError && m_pWindow->HighestLevel() > 1 && !s_bEnding.load()) {
                m_bWaitingForContinue = true;
                holdForContinue = true;
            }
        }
        m_WaitCondition.notify_all();
    }
    if (holdForContinue) {
        // Outside the lock: it reports through AddMessage, which processes
        // events on the GUI thread.
        m_pWindow->EnableContinueButton();
        // User input is admitted here, otherwise the click could not arrive. It clears the flag
        // through continueClicked, run returns, and isRunning ends the loop; the timed wait only
        // paces it.
        while (isRunning()) {
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_WaitCondition.wait_for(lock, kContinueStep);
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    wait();
}

void HDRProgressThread::SetWaitAfterError(bool wait)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bWaitAfterError = wait;
}

void HDRProgressThread::continueClicked()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bWaitingForContinue = false;
    m_WaitCondition.notify_all();
}

bool HDRProgressThread::IsWaitingForContinue() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bWaitingForContinue;
}

float HDRProgressThread::OverallProgress() const
{
    std::lock_guard<std::mutex> lock(m_CategoryMutex);
    return m_fOverall;
}

// Takes no lock itself; the callers here already hold m_CategoryMutex, which is not recursive. The
// pointer goes stale when AddCategory makes the vector grow.
HDRProgressThread::SCategory* HDRProgressThread::GetCategory(unsigned int id)
{
    for (SCategory& c : m_Categories)
        if (c.id == id)
            return &c;
    return nullptr;
}

void HDRProgressThread::AddCategory(unsigned int id)
{
    // Opening a known category again keeps the progress it has reached.
    if (!GetCategory(id))
        m_Categories.append(SCategory{id, 0.0f});
}

void HDRProgressThread::OpenCategory(unsigned int id, bool exclusive)
{
    std::lock_guard<std::mutex> instanceLock(s_InstanceMutex);
    HDRProgressThread* scope = s_pInstance;
    if (!scope)
        return;
    std::lock_guard<std::mutex> lock(scope->m_CategoryMutex);
    // Once a category was opened as exclusive, later requests to open one are ignored.
    if (scope->m_bExclusive)
        return;
    scope->AddCategory(id);
    scope->m_bExclusive = exclusive;
}

void HDRProgressThread::Report(SMessage const& message)
{
    float overall;
    {
        std::lock_guard<std::mutex> lock(m_CategoryMutex);
        if (SCategory* c = GetCategory(message.category)) {
            // Progress never runs backwards: after 0.6, a report of 0.4 leaves 0.6. The negative
            // value of a plain text line changes nothing either.
            if (message.progress >= 0.0f && message.progress >= c->progress)
                c->progress = message.progress;
        } else if (m_bExclusive) {
            // An exclusive scope drops reports of unknown categories entirely. Otherwise their
            // message is still sent, but does not count towards the overall value.
            return;
        }
        // A scope declared with no categories counts as one.
        const float divisor = (float)(m_uiNumCategories == 0 ? 1u : m_uiNumCategories);
        overall = 0.0f;
        // Each category weighs the same share of the declared number: with two declared, one at
        // 1.0 and one at 0.5 give 0.75. Opening more than were declared can push the sum above 1,
        // hence the clamp.
        for (const SCategory& cat : m_Categories)
            overall += cat.progress / divisor;
        if (overall < 0.0f)
            overall = 0.0f;
        if (overall > 1.0f)
            overall = 1.0f;
        m_fOverall = overall;
    }
    // The caller still holds s_InstanceMutex. As the connections are queued, this only posts
    // events and no window code runs under the lock.
    emit sendMessage(message, overall);
    emit repaintWindow();
}

void HDRProgressThread::AddMessage(SMessage const& message)
{
    {
        // Released before events are processed below, since a handler that reports again would
        // otherwise block on this mutex.
        std::lock_guard<std::mutex> instanceLock(s_InstanceMutex);
        if (!s_pInstance)
            return;
        s_pInstance->Report(message);
    }
    // A line of text, a warning or an error is shown at once.
    KeepGuiPainted(message.level > 0 || !message.text.isEmpty());
}

void HDRProgressThread::AddMessage(unsigned int category, QString const& text, unsigned int level, float progress)
{
    SMessage m;
    m.category = category;
    m.text = text;
    m.level = level;
    m.progress = progress;
    AddMessage(m);
}

void HDRProgressThread::AddMessage(unsigned int category, QString const& text, unsigned int level)
{
    AddMessage(category, text, level, -1.0f);
}

void HDRProgressThread::AddMessage(unsigned int category, float progress)
{
    AddMessage(category, QString(), 0, progress);
}

void HDRProgressThread::SetTitle(QString const& title)
{
    std::lock_guard<std::mutex> instanceLock(s_InstanceMutex);
    if (!s_pInstance)
        return;
    emit s_pInstance->updateWindowTitle(title);
    emit s_pInstance->repaintWindow();
}

void HDRProgressThread::EndWaits()
{
    // Set before the current scope is released, so that a scope quitting afterwards does not begin
    // a new wait.
    s_bEnding.store(true);
    HDRProgressThread* scope;
    {
        std::lock_guard<std::mutex> instanceLock(s_InstanceMutex);
        scope = s_pInstance;
    }
    if (scope)
        scope->continueClicked();
}

void HDRProgressThread::ForcedQuit()
{
    HDRProgressThread* scope;
    {
        std::lock_guard<std::mutex> instanceLock(s_InstanceMutex);
        scope = s_pInstance;
    }
    // Called without s_InstanceMutex, because Quit may process events and report messages that
    // need it. The scope stays current until its destructor runs.
    if (scope)
        scope->Quit();
}
