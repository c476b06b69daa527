/*
 * Converts a picture to a pixmap on the GUI thread, whichever thread asks for it. A creator hands
 * itself to the service that Instance finds. On the GUI thread that service converts directly;
 * elsewhere it stores the creator as pending, emits a signal that Qt queues to the GUI thread, and
 * sleeps until the slot has converted the picture and set the done flag. A static mutex guards the
 * choice of service, and two more in each service guard its requests.
 */
#include "hdrpixmapcreator.h"

#include "exposure.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kWaitStep(5);

std::mutex s_ServiceMutex;
HDRPixmapService* s_pService = nullptr;
HDRPixmapService* s_pFallback = nullptr;

bool OnGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

HDRPixmapCreator::HDRPixmapCreator() = default;

HDRPixmapCreator::HDRPixmapCreator(QImage* image) { Create(image); }

void HDRPixmapCreator::Create(QImage* image)
{
    m_pImage = image;
    if (HDRPixmapService* service = HDRPixmapService::Instance())
        service->CreatePixmapThreadSafe(this);
}

HDRPixmapService::HDRPixmapService(QObject* parent) : QObject(parent)
{
    // Qt picks the delivery at each emit: the service lives on the GUI thread, so an emit from a
    // worker is queued there.
    connect(this, &HDRPixmapService::CreatePixmapThreadSafeSignal, this,
            &HDRPixmapService::CreatePixmapThreadSafeSlot, Qt::AutoConnection);
    std::lock_guard<std::mutex> lock(s_ServiceMutex);
    s_pService = this;
}

HDRPixmapService::~HDRPixmapService()
{
    std::lock_guard<std::mutex> lock(s_ServiceMutex);
    // Destroying an older service must not unregister a newer one.
    if (s_pService == this)
        s_pService = nullptr;
}

HDRPixmapService* HDRPixmapService::Instance()
{
    std::lock_guard<std::mutex> lock(s_ServiceMutex);
    if (s_pService)
        return s_pService;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    if (!s_pFallback) {
        // Created on whatever thread asks first, then handed to the GUI
        // thread, where its slot must run. It lives as long as the process.
        auto* fallback = new HDRPixmapService(nullptr, 0);
        // moveToThread must be called from the thread the object belongs to, which is still the
        // creating one here.
        if (fallback->thread() != app->thread())
            fallback->moveToThread(app->thread());
        s_pFallback = fallback;
    }
    return s_pFallback;
}

// The fallback: connected like a registered service, but never current.
HDRPixmapService::HDRPixmapService(QObject* parent, int) : QObject(parent)
{
    connect(this, &HDRPixmapService::CreatePixmapThreadSafeSignal, this,
            &HDRPixmapService::CreatePixmapThreadSafeSlot, Qt::AutoConnection);
}

void HDRPixmapService::Convert(HDRPixmapCreator* creator)
{
    creator->m_Pixmap = creator->m_pImage ? QPixmap::fromImage(*creator->m_pImage) : QPixmap();
}

void HDRPixmapService::CreatePixmapThreadSafe(HDRPixmapCreator* creator)
{
    if (!creator)
        return;
    if (OnGuiThread()) {
        // A worker's request may be pending: the GUI thread's own request
        // converts without touching it.
        Convert(creator);
        return;
    }
    // Taken before m_Mutex and kept through the wait. wait_for releases m_Mutex, so without this
    // lock a second worker could overwrite the pending creator.
    std::lock_guard<std::mutex> request(m_RequestMutex);
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_pPendingCreator = creator;
    m_bDone = false;
    emit CreatePixmapThreadSafeSignal();
    // The flag decides, not the wake-up: a timeout or a spurious wake only tests it again. Waiting
    // also frees m_Mutex, which the slot needs.
    while (!m_bDone)
        m_WaitCondition.wait_for(lock, kWaitStep);
}

void HDRPixmapService::CreatePixmapThreadSafeSlot()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_pPendingCreator)
        return;
    Convert(m_pPendingCreator);
    m_pPendingCreator = nullptr;
    ++m_iQueuedConversions;
    m_bDone = true;
    m_WaitCondition.notify_all();
}

void HDRPixmapService::CreatePixmap(QPixmap& pixmap, unsigned short const* rgb16, int width, int height) const
{
    if (!rgb16 || width <= 0 || height <= 0)
        return;
    // The renderer only reads the picture.
    pixmap = IExposure::CreatePixmap(const_cast<unsigned short*>(rgb16), (unsigned)width, (unsigned)height,
                                     (unsigned)width, (unsigned)height);
}

int HDRPixmapService::QueuedConversions() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_iQueuedConversions;
}
