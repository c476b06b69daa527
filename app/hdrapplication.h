// The process's application object. On top of QApplication it hands files
// that arrive as file-open events to the main window (keeping one back until
// the window exists), guards every event delivery against exceptions and
// exhausted memory (saving a recovery project and ending the event loop with
// exit code 1), and locks user input while the engine animates or generates
// previews.
#pragma once

#include <QApplication>
#include <QSharedMemory>
#include <QString>

class HDRMainWindow;

class HDRApplication : public QApplication {
    Q_OBJECT
public:
    HDRApplication(int& argc, char** argv, const QString& identifier);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    bool notify(QObject* receiver, QEvent* event) override;

    // The file of a file-open event that came before the main window.
    QString PendingFile() const { return m_sPendingFile; }
    void SetPendingFile(const QString& file) { m_sPendingFile = file; }
    // Built when asked: the application object exists before the interface
    // language's translator is installed.
    QString OperatingSystemText() const;

    // The input lock's decision for one event while the engine animates or
    // generates previews: true swallows it. Escape also sets the engine's
    // key-pressed flag.
    static bool IsLockedOut(QEvent* event);
    // The text of the crash box: version line, operating system, the error
    // sentence, the saved-project sentence (when saved) and, for exhausted
    // memory, the detail line.
    static QString CrashText(bool outOfMemory, bool saved, const QString& operatingSystem, const QString& detail);
    // What the guard does once a delivery threw: saves the recovery project
    // when a main window exists, shows the box, ends the event loop with
    // exit code 1. Returns whether the project was saved.
    bool HandleFailure(bool outOfMemory, const QString& detail);
    // True from the guard's start until it ends the loop: the recovery save
    // and the box. A close in that time starts no save of its own.
    static bool IsHandlingFailure();
    // What SIGTERM and SIGINT do, on the GUI thread: a wait for "continue"
    // ends; during the guard's work only its save goes on and its box is
    // closed (the guard ends the program); otherwise the window closes like
    // "Beenden" and, when it did, the loop ends.
    static void OnTerminationSignal(HDRMainWindow* window);

    bool isRunning() { return false; }
    bool sendMessage(const QString&) { return false; }

public slots:
    void checkForMessage() {}

signals:
    void messageAvailable(QString message);

private:
    QString m_sPendingFile;
    QSharedMemory m_SharedMemory;
};
