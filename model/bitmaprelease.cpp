// The releasing thread of decoded bitmaps.
#include "bitmaprelease.h"

#include <FreeImage.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Unloads bitmaps on a worker thread fed through a mutex-guarded queue. Later queues a bitmap and
// wakes run, which takes it off and unloads it with the mutex released, so callers can keep
// queueing meanwhile. Wait and Pending combine the queue with m_busy, which stands for the bitmap
// in the worker's hands.
class Releaser {
public:
    ~Releaser()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        for (FIBITMAP* b : m_queue)
            FreeImage_Unload(b);
    }

    void Later(FIBITMAP* bitmap)
    {
        if (!bitmap)
            return;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // After a stop or a failed thread start, control falls through to the unload below, by
            // then outside the lock; a failed start is tried again on the next call.
            if (!m_stop && ensureThread()) {
                m_queue.push_back(bitmap);
                lock.unlock();
                m_wake.notify_all();
                return;
            }
        }
        FreeImage_Unload(bitmap);
    }

    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }

    int Pending()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_queue.size()) + (m_busy ? 1 : 0);
    }

private:
    // With the mutex held.
    bool ensureThread()
    {
        if (m_thread.joinable())
            return true;
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // Testing the queue rather than m_stop lets a stop drain what is still queued before
            // the thread ends.
            if (m_queue.empty())
                return;  // stopping with nothing left
            FIBITMAP* b = m_queue.front();
            m_queue.pop_front();
            // Set under the same lock as the pop, or Wait could return mid-unload: with one bitmap
            // taken, the queue holds 0 but Pending still gives 1.
            m_busy = true;
            lock.unlock();
            FreeImage_Unload(b);
            lock.lock();
            m_busy = false;
            if (m_queue.empty())
                m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<FIBITMAP*> m_queue;
    std::thread m_thread;
    bool m_busy = false;
    bool m_stop = false;
};

Releaser& releaser()
{
    // Built on the first call; its destructor joins the worker at process exit.
    static Releaser r;
    return r;
}

}  // namespace

namespace BitmapRelease {

void Later(FIBITMAP* bitmap) { releaser().Later(bitmap); }

void Wait() { releaser().Wait(); }

int Pending() { return releaser().Pending(); }

}  // namespace BitmapRelease
