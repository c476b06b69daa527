/*
 * Turns SIGTERM and SIGINT into an ordinary callback on the object's thread: the handler writes a
 * byte into a socket pair, the notifier sees the other end become readable, and Readable drains it
 * and calls back.
 */
#include "hdrsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Static because a signal handler receives no object; [0] is written, [1] is read, and -1 means no
// instance is installed.
int s_fds[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    // Nothing else is safe here; a full pipe already has a close pending.
    [[maybe_unused]] const ssize_t n = ::write(s_fds[0], &byte, 1);
}

}  // namespace

CTerminationSignals::CTerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), m_OnSignal(std::move(onSignal))
{
    // Only one instance can be active: a second one stops here and reports IsInstalled() as false.
    if (s_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, s_fds) != 0) return;
    // Non-blocking on both ends: the handler must not hang on a full buffer, and the read loop in
    // Readable must end when the data runs out.
    for (int fd : s_fds) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_pNotifier = new QSocketNotifier(s_fds[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CTerminationSignals::Readable);

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

CTerminationSignals::~CTerminationSignals()
{
    // An instance that never installed must not close the active one's descriptors.
    if (!m_pNotifier) return;
    // The handlers go first, so no signal can write to a closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete m_pNotifier;
    m_pNotifier = nullptr;
    ::close(s_fds[0]);
    ::close(s_fds[1]);
    s_fds[0] = s_fds[1] = -1;
}

void CTerminationSignals::Readable()
{
    char buffer[16];
    // Signals that piled up before this drain share one callback.
    while (::read(s_fds[1], buffer, sizeof buffer) > 0) {
    }
    if (m_OnSignal) m_OnSignal();
}
