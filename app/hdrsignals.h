// SIGTERM and SIGINT end the program the way "Beenden" does. A signal handler
// may do almost nothing, so it only writes one byte into a pipe; a socket
// notifier on the other end runs the close on the GUI thread.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class CTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for SIGTERM and SIGINT; onSignal runs on the
    // thread of this object for each signal received.
    CTerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    // Restores the default handlers.
    ~CTerminationSignals() override;

    bool IsInstalled() const { return m_pNotifier != nullptr; }

private:
    void Readable();

    std::function<void()> m_OnSignal;
    QSocketNotifier* m_pNotifier = nullptr;
};
