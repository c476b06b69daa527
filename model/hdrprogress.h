// The progress and message service. A long operation opens a progress scope
// by constructing an HDRProgressThread and ends it by destroying it; while the
// scope exists, anything in the process (the engine through C_AddMessage
// included) reports progress and log lines through the static entry points.
//
// The scope's window is a widget of the application layer: the scope reaches
// it through the IHDRProgressWindow interface and creates it through the
// factory that the application installs (HDRProgressThread::SetWindowFactory).
// Without a factory a scope has no window and only keeps its categories.
#pragma once

#include <QMetaType>
#include <QString>
#include <QThread>
#include <QVector>

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A second name of the 32-bit float, carried by the queued message signal.
typedef float f32;

// One progress report or log line.
struct SMessage {
    uint32_t category = 0;
    QString text;
    uint32_t level = 0;      // 0 normal, 1 warning, 2 error
    float progress = -1.0f;  // 0 to 1; negative: the progress does not change
};
Q_DECLARE_METATYPE(SMessage)

// The progress window as the scope sees it. The implementing object
// (Receiver()) must offer the slots show(), update(),
// receiveMessage(SMessage,f32) and updateWindowTitle(QString); the scope
// connects its signals to them, queued. ContinueButton() must emit clicked().
class IHDRProgressWindow {
public:
    virtual ~IHDRProgressWindow();
    virtual QObject* Receiver() = 0;
    virtual QObject* ContinueButton() = 0;
    // Stores the base title and shows it.
    virtual void SetWindowTitle(const QString& title) = 0;
    // Gives the window a style sheet written with the theme's placeholders.
    virtual void SetThemedStyleSheet(const QString& styleSheet) = 0;
    // The highest message level the window has shown.
    virtual uint32_t HighestLevel() const = 0;
    // Turns the window into an error report that waits for the continue
    // button.
    virtual void EnableContinueButton() = 0;
    // Turns the window into a cancellable one and returns its cancel button
    // (emits clicked()); null for a window without one.
    virtual QObject* EnableCancelButton(bool showLog)
    {
        (void)showLog;
        return nullptr;
    }
};

typedef IHDRProgressWindow* (*HDRProgressWindowFactory)();

class HDRProgressThread : public QThread {
    Q_OBJECT
public:
    struct SCategory {
        uint32_t id = 0;
        float progress = 0.0f;
    };

    HDRProgressThread(unsigned int numCategories, unsigned int delayMs);
    HDRProgressThread(unsigned int numCategories, QString const& title, unsigned int delayMs);
    ~HDRProgressThread() override;

    void Init(unsigned int numCategories, QString const& title, unsigned int delayMs);

    // Act on the current scope; without one they do nothing.
    static void OpenCategory(unsigned int id, bool exclusive);
    static void AddMessage(SMessage const& message);
    static void AddMessage(unsigned int category, QString const& text, unsigned int level, float progress);
    static void AddMessage(unsigned int category, QString const& text, unsigned int level);
    static void AddMessage(unsigned int category, float progress);
    static void SetTitle(QString const& title);
    static void ForcedQuit();
    // The program is ending: a scope waiting for the continue button after an
    // error goes on as if it had been pressed, and no later scope waits.
    static void EndWaits();

    // Ends the scope's thread; after an error waits (processing events) until
    // the continue button was pressed.
    void Quit();
    // Whether the end of the scope waits for the continue button after an
    // error (it does unless told otherwise). An operation that keeps its own
    // account of what failed ends without the wait, so that a run nobody
    // watches still comes to its end.
    void SetWaitAfterError(bool wait);
    // The category with that identifier, or null. The record is the scope's
    // own: read it on the thread that reports.
    SCategory* GetCategory(unsigned int id);
    void AddCategory(unsigned int id);

    // The current scope (null when none).
    static HDRProgressThread* s_pInstance;

    // The factory of the scopes' windows (null: scopes without a window).
    static void SetWindowFactory(HDRProgressWindowFactory factory);
    // Routes the engine's progress reports (C_AddMessage) to the current
    // scope. Every scope installs it; calling it again does no harm.
    static void InstallEngineHandler();
    // The window of this scope (null without a factory).
    IHDRProgressWindow* Window() const { return m_pWindow; }
    // The overall progress last sent to the window (0 to 1).
    float OverallProgress() const;
    bool IsWaitingForContinue() const;

signals:
    void showWindow();
    void repaintWindow();
    void sendMessage(SMessage, f32);
    void updateWindowTitle(QString);

public slots:
    void continueClicked();

protected:
    void run() override;

private:
    void Report(SMessage const& message);

    QVector<SCategory> m_Categories;
    uint32_t m_uiNumCategories = 1;
    bool m_bExclusive = false;
    mutable std::mutex m_Mutex;
    bool m_bQuit = false;
    bool m_bWaitingForContinue = false;
    bool m_bWaitAfterError = true;
    uint32_t m_uiDelay = 0;
    std::condition_variable m_WaitCondition;
    IHDRProgressWindow* m_pWindow = nullptr;

    // Guards the categories, the exclusive flag and the overall value, which
    // reports from several threads update.
    mutable std::mutex m_CategoryMutex;
    float m_fOverall = 0.0f;
};
