// Qt is not built for the thread sanitizer, so it cannot see that
// QThread::wait() returns only after the thread's run() has: a thread tells it
// where its run() ends, and the waiting thread where its wait returns, on the
// thread object. Nothing in other builds.
#pragma once

#include <QThread>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace ThreadSync {

// The thread's last work is done (at the end of its run()).
inline void RunEnded(const QThread* thread)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<QThread*>(thread));
#else
    (void)thread;
#endif
}

// Waits for the thread; what its run() wrote is visible afterwards.
inline void Wait(QThread* thread)
{
    thread->wait();
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(thread);
#endif
}

// Marks the end of run() on every way out of it.
class RunEnd {
public:
    explicit RunEnd(const QThread* thread) : m_pThread(thread) {}
    ~RunEnd() { RunEnded(m_pThread); }
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;

private:
    const QThread* m_pThread;
};

}  // namespace ThreadSync
