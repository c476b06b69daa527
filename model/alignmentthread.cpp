#include "alignmentthread.h"
#include "databufferio.h"

#include <FreeImage.h>

#include <QFile>

#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/MP_calc.h"
#include "core/kernelthreads.h"
#include "core/pollwait.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_brush.h"
#include "hdr/MP_calc_deghost.h"
#include "hdr/MP_calc_fusion.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "blocks/MP_calc_zoom.h"
#include "hdr/MP_calc_hdr_drivers.h"
#include "exposure.h"
#include "exposureseries.h"

// ---- services of the application layer ------------------------------------------------------------

namespace {

std::mutex s_serviceMutex;
CAlignmentThread::ImageFileLoader s_imageFileLoader;
CAlignmentThread::JpegWriter s_jpegWriter;

CAlignmentThread::ImageFileLoader imageFileLoader()
{
    std::lock_guard<std::mutex> lock(s_serviceMutex);
    return s_imageFileLoader;
}

CAlignmentThread::JpegWriter jpegWriter()
{
    std::lock_guard<std::mutex> lock(s_serviceMutex);
    return s_jpegWriter;
}

// Byte count of an existing block that the data-file functions take as an
// unsigned length; false when a factor is not positive or the product does
// not fit.
bool blockLength(int64_t a, int64_t b, int64_t c, unsigned* length)
{
    if (a <= 0 || b <= 0 || c <= 0)
        return false;
    const unsigned __int128 bytes = (unsigned __int128)a * (unsigned __int128)b * (unsigned __int128)c;
    if (bytes > UINT_MAX)
        return false;
    *length = (unsigned)bytes;
    return true;
}

bool sized(const CExposure* e)
{
    return e && e->m_uiWidth != ~0u && e->m_uiHeight != ~0u && e->m_uiWidth > 0 && e->m_uiHeight > 0;
}

}  // namespace

void CAlignmentThread::SetImageFileLoader(ImageFileLoader loader)
{
    std::lock_guard<std::mutex> lock(s_serviceMutex);
    s_imageFileLoader = std::move(loader);
}

void CAlignmentThread::SetJpegWriter(JpegWriter writer)
{
    std::lock_guard<std::mutex> lock(s_serviceMutex);
    s_jpegWriter = std::move(writer);
}

int CAlignmentThread::DefaultJpegWriter(const QString& path, const unsigned short* rgb, int quality, int width,
                                        int height)
{
    if (!path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return 1;
    if (!rgb || width <= 0 || height <= 0)
        return -2;
    uint64_t bytes = 0;
    if (!MP_CheckedSize(width, height, 3, &bytes))
        return -1;
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    if (!bitmap)
        return -1;
    // FreeImage keeps its rows bottom-up.
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);
        const unsigned short* src = rgb + (size_t)y * width * 3;
        for (int x = 0; x < width; ++x, line += 3, src += 3) {
            line[FI_RGBA_RED] = (BYTE)(src[0] >> 8);
            line[FI_RGBA_GREEN] = (BYTE)(src[1] >> 8);
            line[FI_RGBA_BLUE] = (BYTE)(src[2] >> 8);
        }
    }
    const QByteArray name = QFile::encodeName(path);
    const bool written = FreeImage_Save(FIF_JPEG, bitmap, name.constData(), quality) != 0;
    FreeImage_Unload(bitmap);
    return written ? 0 : 1;
}

// ---- one job ----------------------------------------------------------------------------------------

CAlignmentThread::CAlignmentThread()
    : m_eType(eAlignNone),
      m_iResult(0),
      m_pExposure(nullptr),
      m_pSource(nullptr),
      m_pImage(nullptr),
      m_pSourcePrev(nullptr),
      m_pImagePrev(nullptr),
      m_iWidth(0),
      m_iHeight(0),
      m_iWidth2(0),
      m_iHeight2(0),
      m_fParam1(0.0f),
      m_fParam2(0.0f),
      m_iCellSize(0),
      m_fQuality(0.0f),
      m_fCongruenceBefore(0.0f),
      m_fCongruenceAfter(1.0f),
      m_iX1(0),
      m_iY1(0),
      m_iX2(0),
      m_iY2(0),
      m_pReference(nullptr),
      m_iIndex(-1),
      m_pParams(nullptr),
      m_pHDRData(nullptr),
      m_iFirstRow(0),
      m_iEndRow(0),
      m_pMap(nullptr),
      m_pMap2(nullptr),
      m_fStrength(0.5f),
      m_fTarget1(0.5f),
      m_fTarget2(0.5f),
      m_fBrushRadius(1.0f),
      m_fBrushX(0.0f),
      m_fBrushY(0.0f),
      m_fBrushStrength(0.0f),
      m_iFlag(0),
      m_pScratch(nullptr),
      m_iAlignMode(0),
      m_iPass(0),
      // Outputs of the loading job: defined even when a caller reads them
      // from a job of another type.
      m_fLuminance(-1.0f),
      m_pBitmap(nullptr),
      m_iBytesPerPixel(0),
      m_bDone(false)
{
}

CAlignmentThread::~CAlignmentThread()
{
    // Deleting a running QThread aborts the process.
    if (isRunning())
        wait();
}

void CAlignmentThread::run()
{
    RunJob();
    m_bDone.store(true, std::memory_order_release);
}

void CAlignmentThread::SetFullRect()
{
    m_iX1 = 0;
    m_iY1 = 0;
    m_iX2 = m_iWidth;
    m_iY2 = m_iHeight;
}

int CAlignmentThread::Scroll()
{
    const MP_AlignCodeScope codes(m_pCodeCache);
    return MP_UI_buildAlignmentScroll(m_pScratch, m_pSource, m_pImage, m_iWidth, m_iHeight, &m_fCongruenceBefore,
                                      m_fParam1, m_fParam2, &m_fCongruenceAfter, &m_iX1, &m_iY1, &m_iX2, &m_iY2,
                                      m_pReference);
}

int CAlignmentThread::Rotate()
{
    const MP_AlignCodeScope codes(m_pCodeCache);
    return MP_UI_buildAlignmentRotate(m_iPass, m_pScratch, m_pSource, m_pImage, m_iWidth, m_iHeight, m_fParam1,
                                      0.1f, m_fQuality, m_iAlignMode, &m_fCongruenceBefore, &m_fCongruenceAfter,
                                      &m_iX1, &m_iY1, &m_iX2, &m_iY2, m_pReference);
}

int CAlignmentThread::Zoom()
{
    const MP_AlignCodeScope codes(m_pCodeCache);
    // The scale search takes the rotation search's arguments; its third
    // setting is not among its parameters (none of them is read).
    return MP_UI_buildAlignmentZoom(m_iPass, m_pScratch, m_pSource, m_pImage, m_iWidth, m_iHeight, m_fParam1, 0.1f,
                                    m_iAlignMode, &m_fCongruenceBefore, &m_fCongruenceAfter, &m_iX1, &m_iY1,
                                    &m_iX2, &m_iY2, m_pReference);
}

void CAlignmentThread::RecalcPreviewPicture()
{
    CExposure* e = m_pExposure;
    if (!sized(e) || !e->m_pusBuffer || !e->m_pusBufferPrev)
        return;
    const float W = (float)e->m_uiWidth, H = (float)e->m_uiHeight;
    const float pw = (float)e->m_uiWidthPrev, ph = (float)e->m_uiHeightPrev;
    MP_UI_zoomPreviewPicture(e->m_pusBuffer, e->m_pusBufferPrev, 0, 0, 0, 0, pw, ph, pw, W, H, 0.0f, 0.0f, W, H);
}

void CAlignmentThread::RecalcPreviewWeightmap()
{
    CExposure* e = m_pExposure;
    if (sized(e))
        e->RecalcPreviewManualMap();
}

void CAlignmentThread::SaveRawBuffer()
{
    unsigned length = 0;
    if (!m_pScratch || !blockLength(m_iWidth, m_iHeight, m_iBytesPerPixel, &length)) {
        m_iResult |= -1;
        return;
    }
    m_iResult |= CExposureSeries::SaveDataBuffer(m_pScratch, length, m_sPath) ? 1 : 0;
}

void CAlignmentThread::LoadRawBuffer()
{
    unsigned length = 0;
    if (!m_pScratch || !blockLength(m_iWidth, m_iHeight, m_iBytesPerPixel, &length)) {
        m_iResult = -1;
        return;
    }
    // A missing, damaged or mis-sized file leaves the buffer as it was.
    // Read by what the file holds, so a change of the compression setting
    // since saving does not lose it.
    m_iResult = HDRQ_LoadDataFile(m_pScratch, length, m_sPath) ? 0 : 1;
}

void CAlignmentThread::RunJob()
{
    const int w = m_iWidth, h = m_iHeight;
    switch (m_eType) {
    case eAlignScroll:
        SetFullRect();
        m_iResult = Scroll();
        break;
    case eAlignDetail:
        m_iResult = MP_UI_buildAlignmentDetail(m_pScratch, m_pSource, m_pImage, w, h, m_iAlignMode, m_fParam1,
                                               m_fParam2, m_fQuality, m_iCellSize, &m_fCongruenceBefore,
                                               &m_fCongruenceAfter, m_pReference);
        break;
    case eAlignMicroDetail:
        m_iResult = MP_UI_buildAlignmentMicroDetail(m_pScratch, m_pSource, m_pImage, w, h, m_iAlignMode,
                                                    &m_fCongruenceBefore, &m_fCongruenceAfter, m_pReference);
        break;
    case eResize:
    case eResizeWithPreview:
        if (m_pExposure)
            m_pExposure->Resize(m_iX1, m_iY1, m_iX2, m_iY2, m_eType == eResizeWithPreview);
        break;
    case eRecalcPreview:
    case eRecalcPreviewLoaded:
        RecalcPreviewPicture();
        RecalcPreviewWeightmap();
        break;
    case eBlurWeightmap:
        m_iResult = MP_calcPixelHDRlinBlurHorVer((unsigned)w, (unsigned)h, m_pSource, m_pImage, 2, 2, m_pParams);
        break;
    case eFusionBand:
        MP_UI_calcHDRfusionIntegral(m_pHDRData, m_iFirstRow, m_iEndRow, 0);
        break;
    case eNormalizeBand:
        // With parameters (the smoothing's size and passes), the rows are
        // also blurred across as the smoothing's first step.
        m_iResult = MP_UI_normalizeWeightmaps(m_pHDRData, m_iFirstRow, m_iEndRow, m_iFlag,
                                              m_pParams ? int(m_pParams->p[BoxBlurRows::Radius][0]) : 0,
                                              m_pParams ? int(m_pParams->p[BoxBlurRows::Passes][0]) : 0);
        break;
    case eBlurSignedMap:
        if (MP_UI_GetPainterPanoramaMode() == 1)
            MP_BlurSignedShortBufferNoClip(w, h, m_pMap, m_pMap, 2, 2, m_pParams);
        else
            MP_BlurSignedShortBuffer(w, h, m_pMap, m_pMap, 2, 2, m_pParams);
        break;
    case eDeGhost:
        // m_iWidth x m_iHeight is the size of the preview picture, the codes
        // and the preview map; m_iWidth2 x m_iHeight2 that of the full map.
        // m_pSource is the master's preview picture the codes were made from.
        m_iResult = MP_CalcDeGhostAgainstMaster(w, h, m_iWidth2, m_iHeight2, m_pImage, m_pSource, m_pReference,
                                                m_fStrength, m_pMap2, m_pMap);
        break;
    case eOptimizeExpose:
        m_iResult = MP_UI_OptimizeSingleExpose(w, h, m_iWidth2, m_iHeight2, m_pSource, m_pImage, m_fTarget1,
                                               m_fTarget2, m_pSourcePrev);
        break;
    case eBrushSmooth:
        MP_UI_BrushSmooth(w, h, m_pMap, m_fBrushX, m_fBrushY, m_fBrushRadius);
        if (MP_UI_GetPainterPanoramaMode() == 1) {
            MP_UI_BrushSmooth(w, h, m_pMap, m_fBrushX - (float)w, m_fBrushY, m_fBrushRadius);
            MP_UI_BrushSmooth(w, h, m_pMap, m_fBrushX + (float)w, m_fBrushY, m_fBrushRadius);
        }
        break;
    case eBrushPaint:
        MP_UI_BrushPaint(w, h, m_pMap, m_fBrushX, m_fBrushY, m_fBrushRadius, m_fBrushStrength);
        if (MP_UI_GetPainterPanoramaMode() == 1) {
            MP_UI_BrushPaint(w, h, m_pMap, m_fBrushX - (float)w, m_fBrushY, m_fBrushRadius, m_fBrushStrength);
            MP_UI_BrushPaint(w, h, m_pMap, m_fBrushX + (float)w, m_fBrushY, m_fBrushRadius, m_fBrushStrength);
        }
        break;
    case eRecalcPreviewWeightmap:
        RecalcPreviewWeightmap();
        break;
    case eSaveExposureData:
        // The series writes the files from a transformed copy, so that the
        // exposure keeps its picture exactly.
        if (sized(m_pExposure))
            m_iResult |= CExposureSeries::SaveExposureData(m_pExposure, m_pExposure->m_uiWidth,
                                                           m_pExposure->m_uiHeight, m_sFile, m_sFile2,
                                                           CExposureSeries::GetProjectSaveMode());
        break;
    case eLoadExposureData:
        if (sized(m_pExposure))
            m_iResult = CExposureSeries::LoadExposureData(m_pExposure, m_pExposure->m_uiWidth,
                                                          m_pExposure->m_uiHeight, m_sFile, m_sFile2,
                                                          CExposureSeries::GetProjectSaveMode());
        break;
    case eRotateLeft:
        if (m_pExposure)
            m_pExposure->RotateLeft();
        break;
    case eRotateRight:
        if (m_pExposure)
            m_pExposure->RotateRight();
        break;
    case eMirror:
        if (m_pExposure)
            m_pExposure->Mirror();
        break;
    case eFlip:
        if (m_pExposure)
            m_pExposure->Flip();
        break;
    case eLuminanceMapBand:
        MP_UI_calcHDRLuminanceMap(m_pHDRData, m_iFirstRow, m_iEndRow);
        break;
    case eAlignRotate:
        SetFullRect();
        m_iResult = Rotate();
        break;
    case eAlignZoom:
        SetFullRect();
        m_iResult = Zoom();
        break;
    case eDepthMapBand:
        MP_UI_calcDepthMapFusion(m_pHDRData, m_iFirstRow, m_iEndRow, m_iFlag);
        break;
    case eLoadImageFile: {
        const ImageFileLoader loader = imageFileLoader();
        m_fLuminance = -1.0f;
        m_pBitmap = loader ? loader(m_sPath, &m_fLuminance) : CExposure::DecodeImageFile(m_sPath, &m_fLuminance);
        break;
    }
    case eStackingAlign:
        SetFullRect();
        m_iResult = Scroll();
        m_iResult = Scroll();
        m_iResult = Rotate();
        m_iResult = Zoom();
        break;
    case eSaveRawBuffer:
        SaveRawBuffer();
        break;
    case eLoadRawBuffer:
        LoadRawBuffer();
        break;
    case eSaveJpeg: {
        const JpegWriter writer = jpegWriter();
        m_iResult = writer ? writer(m_sFile, m_pSource, 90, w, h) : DefaultJpegWriter(m_sFile, m_pSource, 90, w, h);
        break;
    }
    default:
        break;
    }
}

// ---- the workers ----------------------------------------------------------------------------------

namespace {

// Threads that live as long as the process and run the jobs of every
// scheduler. A job queued here always finds a worker of its own: before jobs
// are queued, workers are started until the idle ones are at least as many as
// the queued jobs, so that the jobs of one batch run side by side (also jobs
// that wait for each other, and batches queued from inside a job).
class CJobWorkers {
public:
    static CJobWorkers& Instance()
    {
        static CJobWorkers workers;
        return workers;
    }

    // Queues the jobs and returns when every one of them has run. Jobs for
    // which no worker could be started run on the calling thread.
    void RunSideBySide(const QVector<CAlignmentThread*>& jobs)
    {
        Batch batch;
        int queued = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            for (CAlignmentThread* job : jobs) {
                if (m_iIdle <= int(m_Queue.size()) && !StartWorker())
                    break;
                m_Queue.push_back(Entry{job, &batch});
                ++queued;
            }
            batch.remaining = queued;
        }
        // One wake-up per job: waking every idle worker for a single job
        // (the one-at-a-time runs queue one job per batch) only has them
        // queue up for the lock and go back to sleep.
        for (int i = 0; i < queued; ++i)
            m_Wake.notify_one();
        for (int i = queued; i < jobs.size(); ++i)
            jobs[i]->run();
        std::unique_lock<std::mutex> lock(m_mutex);
        batch.done.wait(lock, [&batch] { return batch.remaining == 0; });
    }

private:
    struct Batch {
        int remaining = 0;
        std::condition_variable done;
    };
    struct Entry {
        CAlignmentThread* job;
        Batch* batch;
    };

    CJobWorkers() = default;
    ~CJobWorkers()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_Wake.notify_all();
        for (std::thread& t : m_Threads)
            if (t.joinable())
                t.join();
    }

    // Called with the mutex held.
    bool StartWorker()
    {
        try {
            m_Threads.emplace_back([this] { Work(); });
        } catch (...) {  // out of threads or memory
            return false;
        }
        ++m_iIdle;
        return true;
    }

    void Work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_Wake.wait(lock, [this] { return m_bStop || !m_Queue.empty(); });
            if (m_Queue.empty())
                return;  // stopping
            const Entry entry = m_Queue.front();
            m_Queue.pop_front();
            --m_iIdle;
            lock.unlock();
            {
                // Counted, so that idle band threads do not poll beside it.
                const mp_poll::Working working;
                entry.job->run();
            }
            lock.lock();
            ++m_iIdle;
            if (--entry.batch->remaining == 0)
                entry.batch->done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_Wake;
    std::deque<Entry> m_Queue;
    std::vector<std::thread> m_Threads;
    int m_iIdle = 0;
    bool m_bStop = false;
};

}  // namespace

// ---- the scheduler ---------------------------------------------------------------------------------

CAlignmentScheduler::CAlignmentScheduler(int /*threads*/)
    : m_iMaxRunning(MP_UI_GetUseMultithreadingMode() != 0 ? 32 : 1)
{
}

CAlignmentScheduler::~CAlignmentScheduler() { DestroyThreads(); }

CAlignmentThread* CAlignmentScheduler::Enqueue(EAlignmentType type)
{
    auto* job = new CAlignmentThread();
    job->m_eType = type;
    m_vThreads.append(job);
    return job;
}

void CAlignmentScheduler::NextBatch(int& next, QVector<CAlignmentThread*>& batch) const
{
    batch.clear();
    for (; next < m_vThreads.size() && batch.size() < m_iMaxRunning; ++next) {
        CAlignmentThread* job = m_vThreads[next];
        // A job runs once, whatever its result.
        if (job->IsDone() || job->isRunning() || job->isFinished())
            continue;
        batch.append(job);
    }
}

void CAlignmentScheduler::Process()
{
    // Batches of at most m_iMaxRunning jobs in queue order, each waited for
    // before the next starts, on the long-lived workers.
    QVector<CAlignmentThread*> batch;
    for (int next = 0; next < m_vThreads.size();) {
        NextBatch(next, batch);
        if (!batch.isEmpty())
            CJobWorkers::Instance().RunSideBySide(batch);
    }
}

void CAlignmentScheduler::ProcessIndependentAtOnce(const std::function<void(size_t, size_t)>& afterJob)
{
    QVector<CAlignmentThread*> open;
    for (CAlignmentThread* job : m_vThreads)
        if (!(job->IsDone() || job->isRunning() || job->isFinished()))
            open.append(job);
    auto queue = [](CAlignmentThread* job) {
        TaskFuncParams band{};
        band.ptr1 = job;
        // Queued also under a cancel request (the band queue's own entry
        // skips bands then): every job runs, as on the workers.
        CKernelThreads::AddTask([](TaskFuncParams p) { static_cast<CAlignmentThread*>(p.ptr1)->run(); }, band);
    };
    if (m_iMaxRunning <= 1) {
        // Multithreading off: one job at a time, as the batches of one.
        for (int i = 0; i < open.size(); ++i) {
            queue(open[i]);
            CKernelThreads::WaitTasks();
            if (afterJob)
                afterJob(size_t(i) + 1, size_t(open.size()));
        }
        return;
    }
    for (CAlignmentThread* job : open)
        queue(job);
    if (open.isEmpty())
        return;
    if (afterJob)
        CKernelThreads::WaitTasks(afterJob);
    else
        CKernelThreads::WaitTasks();
}

void CAlignmentScheduler::ProcessInBands()
{
    const MP_AlignBandScope bands;
    for (CAlignmentThread* job : m_vThreads)
        if (!(job->IsDone() || job->isRunning() || job->isFinished()))
            job->run();
}

bool CAlignmentScheduler::AllFinished() const
{
    for (const CAlignmentThread* job : m_vThreads)
        if (!(job->IsDone() || job->isFinished()) || job->isRunning())
            return false;
    return true;
}

void CAlignmentScheduler::DestroyThreads()
{
    for (CAlignmentThread* job : m_vThreads)
        delete job;
    m_vThreads.clear();
}
