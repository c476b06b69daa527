/*
 * Checks that a QImage becomes a QPixmap on the GUI thread whichever thread asks for it, and that
 * a 16-bit RGB buffer becomes a display picture. In the worker tests the GUI thread has to keep
 * processing events, because the worker's constructor call returns only after its queued request
 * was handled there. Atomic flags tell the GUI thread when to stop pumping, and results are read
 * after wait(). A service on the stack is Instance() for its lifetime; the fallback tests cover
 * the time without one.
 */
#include "hdrpixmapcreator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include "EngineFixture.h"

#include <atomic>
#include <memory>
#include <vector>

namespace {

// One opaque colour fills the picture, so a single pixel is enough to tell whose picture a pixmap
// holds.
QImage Picture(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Processes the GUI thread's events until done() or a generous limit.
template <typename Done>
bool PumpUntil(Done done)
{
    // done() is tested before the clock, so a condition that already holds returns true without
    // processing events. After 30 s the result is false, which fails the calling assertion instead
    // of hanging the run.
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace

TEST(PixmapCreator, EmptyUntilCreated)
{
    HDRPixmapCreator creator;
    EXPECT_TRUE(creator.m_Pixmap.isNull());
    EXPECT_EQ(creator.m_pImage, nullptr);
    // A null image is accepted and leaves the pixmap null.
    creator.Create(nullptr);
    EXPECT_TRUE(creator.m_Pixmap.isNull());
}

TEST(PixmapCreator, GuiThreadConvertsAtOnceWithoutASignal)
{
    HDRPixmapService service;
    EXPECT_EQ(HDRPixmapService::Instance(), &service);
    int signals_ = 0;
    // The lambda has no receiver object, so it runs directly in the emitting thread; a plain int
    // is enough as the request is made on this one.
    QObject::connect(&service, &HDRPixmapService::CreatePixmapThreadSafeSignal, [&signals_] { ++signals_; });
    QImage image = Picture(7, 5, qRgb(10, 200, 30));
    HDRPixmapCreator creator(&image);
    ASSERT_FALSE(creator.m_Pixmap.isNull());
    EXPECT_EQ(creator.m_Pixmap.size(), QSize(7, 5));
    EXPECT_EQ(creator.m_Pixmap.toImage().pixel(3, 2), qRgb(10, 200, 30));
    // No signal and no queued conversion: the constructor did the work itself before it returned.
    EXPECT_EQ(signals_, 0);
    EXPECT_EQ(service.QueuedConversions(), 0);

    // One creator reused for another picture.
    QImage second = Picture(2, 3, qRgb(1, 2, 3));
    creator.Create(&second);
    EXPECT_EQ(creator.m_Pixmap.size(), QSize(2, 3));
}

TEST(PixmapCreator, WorkerRequestIsConvertedOnTheGuiThread)
{
    HDRPixmapService service;
    QImage image = Picture(9, 4, qRgb(50, 60, 70));
    std::unique_ptr<HDRPixmapCreator> result;
    std::atomic<bool> done{false};
    QThread* worker = QThread::create([&] {
        // The constructor blocks until the GUI thread has converted the image. done is set after
        // it, so a true flag means result is filled.
        result = std::make_unique<HDRPixmapCreator>(&image);
        done = true;
    });
    worker->start();
    // The worker waits until the GUI thread handles the queued signal.
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    // done turns true while the thread is still running its last lines, and a QThread must have
    // finished before it is deleted.
    worker->wait();
    delete worker;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->m_Pixmap.size(), QSize(9, 4));
    EXPECT_EQ(result->m_Pixmap.toImage().pixel(0, 0), qRgb(50, 60, 70));
    EXPECT_EQ(service.QueuedConversions(), 1);
}

// Many workers at once: each gets the pixmap of its own picture.
TEST(PixmapCreator, ConcurrentWorkerRequestsAreSerialised)
{
    HDRPixmapService service;
    constexpr int kThreads = 8, kRequests = 25;
    std::vector<QImage> images;
    // Sizes run from 3x2 for t = 0 to 10x9 for t = 7 and the colours differ too, so a pixmap
    // handed to the wrong worker shows. Pixel (1, 1) exists even in the smallest.
    for (int t = 0; t < kThreads; ++t)
        images.push_back(Picture(3 + t, 2 + t, qRgb(t * 20, 255 - t * 20, t)));
    std::atomic<int> finished{0}, wrong{0};
    std::vector<QThread*> workers;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it. The rest is shared by
        // reference and outlives the threads, which are joined below.
        workers.push_back(QThread::create([&, t] {
            for (int i = 0; i < kRequests; ++i) {
                HDRPixmapCreator creator(&images[t]);
                if (creator.m_Pixmap.size() != images[t].size() ||
                    creator.m_Pixmap.toImage().pixel(1, 1) != images[t].pixel(1, 1))
                    ++wrong;
            }
            ++finished;
        }));
        workers.back()->start();
    }
    // Pumping has to come before the joins: with the GUI thread blocked in wait(), no queued
    // request would be handled and the workers would never finish.
    ASSERT_TRUE(PumpUntil([&] { return finished.load() == kThreads; }));
    for (QThread* w : workers) {
        w->wait();
        delete w;
    }
    EXPECT_EQ(wrong.load(), 0);
    // 8 threads with 25 requests each give 200 conversions, none lost or counted twice.
    EXPECT_EQ(service.QueuedConversions(), kThreads * kRequests);
}

// A GUI-thread request while a worker's request is pending converts its own
// picture and leaves the worker's alone.
TEST(PixmapCreator, GuiRequestDoesNotDisturbAPendingWorkerRequest)
{
    HDRPixmapService service;
    QImage workerImage = Picture(4, 4, qRgb(200, 0, 0));
    QImage guiImage = Picture(6, 6, qRgb(0, 0, 200));
    std::atomic<bool> signalled{false}, done{false};
    // The direct connection sets the flag in the worker as it emits. A queued one would need the
    // GUI thread's event loop, which the wait below does not run.
    QObject::connect(&service, &HDRPixmapService::CreatePixmapThreadSafeSignal, &service,
                     [&] { signalled = true; }, Qt::DirectConnection);
    std::unique_ptr<HDRPixmapCreator> fromWorker;
    QThread* worker = QThread::create([&] {
        fromWorker = std::make_unique<HDRPixmapCreator>(&workerImage);
        done = true;
    });
    worker->start();
    // Sleeps rather than pumps, since processing events here would already handle the worker's
    // request.
    while (!signalled.load())
        QThread::msleep(1);  // the worker's request is pending, not yet handled
    // Converted at once, while the worker is still blocked on its own request.
    HDRPixmapCreator fromGui(&guiImage);
    EXPECT_EQ(fromGui.m_Pixmap.size(), QSize(6, 6));
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    worker->wait();
    delete worker;
    EXPECT_EQ(fromWorker->m_Pixmap.size(), QSize(4, 4));
    EXPECT_EQ(fromWorker->m_Pixmap.toImage().pixel(0, 0), qRgb(200, 0, 0));
}

TEST(PixmapCreator, FallbackServiceBeforeTheMainWindow)
{
    // With no service constructed, Instance() still supplies one.
    HDRPixmapService* fallback = HDRPixmapService::Instance();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->thread(), QCoreApplication::instance()->thread());
    {
        // A constructed service takes over from the fallback; once it is destroyed, the same
        // fallback object is returned again.
        HDRPixmapService owned;
        EXPECT_EQ(HDRPixmapService::Instance(), &owned);
    }
    EXPECT_EQ(HDRPixmapService::Instance(), fallback);

    QImage image = Picture(5, 5, qRgb(9, 9, 9));
    std::unique_ptr<HDRPixmapCreator> result;
    std::atomic<bool> done{false};
    QThread* worker = QThread::create([&] {
        result = std::make_unique<HDRPixmapCreator>(&image);
        done = true;
    });
    worker->start();
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    worker->wait();
    delete worker;
    EXPECT_EQ(result->m_Pixmap.size(), QSize(5, 5));
}

// The fallback made by a worker thread still converts on the GUI thread.
TEST(PixmapCreator, FallbackCreatedByAWorker)
{
    QImage image = Picture(3, 3, qRgb(1, 1, 1));
    std::unique_ptr<HDRPixmapCreator> result;
    HDRPixmapService* seen = nullptr;
    std::atomic<bool> done{false};
    QThread* worker = QThread::create([&] {
        // Written by the worker and read here only after wait().
        seen = HDRPixmapService::Instance();
        result = std::make_unique<HDRPixmapCreator>(&image);
        done = true;
    });
    worker->start();
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    worker->wait();
    delete worker;
    ASSERT_NE(seen, nullptr);
    // Queued calls run in the thread an object belongs to, so the fallback has to belong to the
    // GUI thread even though a worker asked for it.
    EXPECT_EQ(seen->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(result->m_Pixmap.size(), QSize(3, 3));
}

// The display picture of a 16-bit RGB buffer at its full size.
TEST(PixmapCreator, DisplayPictureOfA16BitBuffer)
{
    MP_ResetSettingsToLoadValues();
    HDRPixmapService service;
    const int w = 12, h = 8;
    std::vector<uint16_t> rgb = fixtures::uniformRGB(w, h, 65535, 0, 0);
    QPixmap pixmap;
    service.CreatePixmap(pixmap, rgb.data(), w, h);
    ASSERT_FALSE(pixmap.isNull());
    // The picture may come out smaller than the buffer, so the centre is computed from the
    // pixmap's own size.
    EXPECT_LE(pixmap.width(), w);
    EXPECT_LE(pixmap.height(), h);
    const QRgb centre = pixmap.toImage().pixel(pixmap.width() / 2, pixmap.height() / 2);
    // Only the order of the channels is checked; the exact red after conversion is left open.
    EXPECT_GT(qRed(centre), qGreen(centre));
    EXPECT_GT(qRed(centre), qBlue(centre));
}

TEST(PixmapCreator, DisplayPictureRefusesEmptyInput)
{
    HDRPixmapService service;
    std::vector<uint16_t> rgb = fixtures::uniformRGB(4, 4, 1, 2, 3);
    const QPixmap before = QPixmap::fromImage(Picture(3, 2, qRgb(7, 8, 9)));
    struct Case {
        const unsigned short* buffer;
        int w, h;
    } cases[] = {{nullptr, 4, 4}, {rgb.data(), 0, 4}, {rgb.data(), 4, 0}, {rgb.data(), -1, 4}};
    for (const Case& c : cases) {
        QPixmap pixmap = before;
        service.CreatePixmap(pixmap, c.buffer, c.w, c.h);
        // A copied pixmap keeps its cacheKey until it is changed or replaced, so equal keys show
        // that the refused call left the caller's pixmap untouched.
        EXPECT_EQ(pixmap.cacheKey(), before.cacheKey());
    }
}
