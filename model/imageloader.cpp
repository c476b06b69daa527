// The parallel image loader and its load threads.
#include "alignmentthread.h"
#include "imageloader.h"

#include <FreeImage.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <mutex>

#include "core/MP_calc.h"
#include "exposure.h"
#include "hdrprogress.h"
#include "threadsync.h"

namespace {

std::atomic<bool> s_prepareOnLoadAllowed{true};

std::mutex s_correctionMutex;
CLoadThread::OrientationCorrection s_correction;

CLoadThread::PathOrientationCorrection s_pathCorrection;
CLoadThread::PathUprightCheck s_uprightCheck;

CLoadThread::OrientationCorrection currentCorrection()
{
    std::lock_guard<std::mutex> lock(s_correctionMutex);
    return s_correction;
}

CLoadThread::PathOrientationCorrection currentPathCorrection()
{
    std::lock_guard<std::mutex> lock(s_correctionMutex);
    return s_pathCorrection;
}

// A camera RAW file's embedded preview, or null when it has none.
FIBITMAP* decodeRawPreview(const QByteArray& name) { return FreeImage_Load(FIF_RAW, name.constData(), RAW_PREVIEW); }

// The average luminance (0 to 1) of a RAW file's decoded preview, or -1 when
// there is none or it cannot be measured. The preview and its 16-bit copy
// are released on every path.
float measureRawPreview(FIBITMAP* preview)
{
    if (!preview)
        return -1.0f;
    float luminance = -1.0f;
    const unsigned w = FreeImage_GetWidth(preview);
    const unsigned h = FreeImage_GetHeight(preview);
    uint64_t bytes = 0;
    if (w > 0 && h > 0 && MP_CheckedSize4(w, h, 3, (int64_t)sizeof(unsigned short), &bytes)) {
        unsigned short* buffer = (unsigned short*)std::malloc((size_t)bytes);
        if (buffer) {
            const bool converted = CExposure::own_FreeImage_ConvertToRGB16(preview, buffer, false);
            FreeImage_Unload(preview);
            preview = nullptr;
            if (converted)
                luminance = MP_UI_GetAverageLuminance(buffer, (float)w, (float)h);
            std::free(buffer);
        }
    }
    if (preview)
        FreeImage_Unload(preview);
    return luminance;
}

// The average luminance of a RAW file's embedded preview (see above).
float rawPreviewLuminance(const QByteArray& name) { return measureRawPreview(decodeRawPreview(name)); }

QString loadLine(const CLoadThread* load)
{
    const char* text = load->m_bLoad ? QT_TRANSLATE_NOOP("CImageLoader", "Lade Bild")
                                      : QT_TRANSLATE_NOOP("CImageLoader", "Prüfe Datei");
    return QCoreApplication::translate("CImageLoader", text) + ": " + CExposure::ExtractFileName(load->m_sPath);
}

// A file read without a decoded bitmap must come out as the decoder and the
// installed correction would give it.
bool readsUpright(const QString& path)
{
    CLoadThread::PathUprightCheck check;
    {
        std::lock_guard<std::mutex> lock(s_correctionMutex);
        if (!s_pathCorrection)
            return !s_correction;
        check = s_uprightCheck;
    }
    return check && check(path);
}

}  // namespace

// ---- one load ------------------------------------------------------------------------------------------

CLoadThread::CLoadThread(QString const& path, bool load)
    : m_sPath(path),
      m_bLoad(load),
      m_pBitmap(nullptr),
      m_fLuminance(-1.0f),
      m_bDeferPreviewMeasure(false),
      m_pPreview(nullptr)
{
}

CLoadThread::~CLoadThread()
{
    // Never destroy a thread that still runs (the toolkit aborts then).
    ThreadSync::Wait(this);
    if (m_pPreview)
        FreeImage_Unload(m_pPreview);
    delete m_pPrepared;
}

void CLoadThread::SetOrientationCorrection(OrientationCorrection correction)
{
    std::lock_guard<std::mutex> lock(s_correctionMutex);
    s_correction = std::move(correction);
}

void CLoadThread::SetPathOrientationCorrection(PathOrientationCorrection correction)
{
    std::lock_guard<std::mutex> lock(s_correctionMutex);
    s_pathCorrection = std::move(correction);
}

void CLoadThread::SetPathUprightCheck(PathUprightCheck check)
{
    std::lock_guard<std::mutex> lock(s_correctionMutex);
    s_uprightCheck = std::move(check);
}

void CLoadThread::run()
{
    const ThreadSync::RunEnd end(this);
    // FreeImage takes 8-bit paths: the file system's encoding (UTF-8), so
    // that names outside ASCII reach the right file.
    const QByteArray name = QFile::encodeName(m_sPath);
    FREE_IMAGE_FORMAT fif = name.isEmpty() ? FIF_UNKNOWN : FreeImage_GetFileType(name.constData(), 0);
    if (fif == FIF_UNKNOWN && !name.isEmpty())
        fif = FreeImage_GetFIFFromFilename(name.constData());
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) {
        HDRProgressThread::AddMessage(1, CExposure::ExtractFileName(m_sPath) + ": " + tr("Datei ist kein Bild"), 2);
        return;
    }
    if (!m_bLoad) {
        m_pBitmap = CImageLoader::ReadableMarker();
        return;
    }

    if (fif == FIF_RAW) {
        if (m_bDeferPreviewMeasure)
            m_pPreview = decodeRawPreview(name);
        else
            m_fLuminance = rawPreviewLuminance(name);
    }

    // A plain TIFF is read straight into its prepared picture.
    if (m_bPrepare && fif == FIF_TIFF) {
        const double t1 = MP_UI_GetActualTime();
        m_pPrepared = CExposure::PrepareTiffOnLoadThread(m_sPath, m_prepareSettings,
                                                         [this] { return readsUpright(m_sPath); });
        if (m_pPrepared) {
            std::printf("%6.2f ms Prepared: %s\n", MP_UI_CalcTimeDifference(t1), name.constData());
            std::fflush(stdout);
            return;
        }
    }

    FIBITMAP* bitmap = DecodeFile(m_sPath);

    // Prepared here beside the other loads; the bitmap goes at once.
    if (bitmap && m_bPrepare && fif != FIF_RAW && !m_pPreview) {
        const double t1 = MP_UI_GetActualTime();
        m_pPrepared = CExposure::PrepareOnLoadThread(bitmap, m_prepareSettings);
        if (m_pPrepared) {
            FreeImage_Unload(bitmap);
            bitmap = nullptr;
            std::printf("%6.2f ms Prepared: %s\n", MP_UI_CalcTimeDifference(t1), name.constData());
            std::fflush(stdout);
        }
    }
    m_pBitmap = bitmap;
}

FIBITMAP* CLoadThread::DecodeFile(const QString& path)
{
    // The exposure's decoder: JPEG accurately and turned by its EXIF rotation,
    // RAW developed with the default settings, every other type plainly; a
    // declared size beyond the allocation limit is refused before decoding,
    // and a decode that FreeImage complained about (a truncated or corrupt
    // file) gives nothing.
    const double t0 = MP_UI_GetActualTime();
    FIBITMAP* bitmap = CExposure::DecodeImageFile(path, nullptr);
    std::printf("%6.2f ms Load: %s\n", MP_UI_CalcTimeDifference(t0), QFile::encodeName(path).constData());
    std::fflush(stdout);

    // Formats that cannot be read without their pixels are measured after
    // decoding: a picture whose 16-bit copy would not fit is released here.
    if (bitmap) {
        uint64_t bytes = 0;
        const unsigned w = FreeImage_GetWidth(bitmap);
        const unsigned h = FreeImage_GetHeight(bitmap);
        if (w == 0 || h == 0 || !MP_CheckedSize4(w, h, 3, (int64_t)sizeof(unsigned short), &bytes)) {
            FreeImage_Unload(bitmap);
            bitmap = nullptr;
        }
    }

    if (bitmap) {
        if (const PathOrientationCorrection correction = currentPathCorrection())
            bitmap = correction(bitmap, path);
        else if (const OrientationCorrection correction = currentCorrection())
            bitmap = correction(bitmap);
    }
    return bitmap;
}

// ---- the loader -----------------------------------------------------------------------------------------------

CImageLoader::CImageLoader() : m_iMaxRunning(QThread::idealThreadCount()) {}

CImageLoader::~CImageLoader()
{
    DestroyThreads();
    m_ResultBitmaps.clear();
    m_ResultLuminances.clear();
}

void CImageLoader::Enqueue(QString const& path, bool load) { m_Loads.append(new CLoadThread(path, load)); }

bool CImageLoader::HasNext() const
{
    for (const CLoadThread* load : m_Loads)
        if (load && !load->isRunning() && !load->isFinished())
            return true;
    return false;
}

bool CImageLoader::AllFinished() const
{
    for (const CLoadThread* load : m_Loads)
        if (load && !load->isFinished())
            return false;
    return true;
}

void CImageLoader::UpdateProgressBar() const
{
    if (m_Loads.isEmpty())
        return;
    int finished = 0;
    for (const CLoadThread* load : m_Loads)
        if (!load || load->isFinished())
            ++finished;
    HDRProgressThread::AddMessage(1, (float)finished / (float)m_Loads.size());
}

void CImageLoader::DestroyThreads()
{
    for (CLoadThread* load : m_Loads)
        delete load;
    m_Loads.clear();
}

void CImageLoader::Load()
{
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::AddMessage(1, QCoreApplication::translate("CImageLoader", "Ladevorgang"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));

    // Rounds of at most m_iMaxRunning loads; a round starts when every thread
    // of the previous one has finished. The progress moves after each thread
    // of a round has been waited for, also one that finished before its wait.
    QVector<CLoadThread*> round;
    while (!AllFinished()) {
        round.clear();
        for (CLoadThread* load : m_Loads) {
            if (!load || load->isRunning() || load->isFinished())
                continue;
            HDRProgressThread::AddMessage(1, loadLine(load), 0);
            load->start(QThread::InheritPriority);
            round.append(load);
            if (m_iMaxRunning > 0 && round.size() >= m_iMaxRunning)
                break;
        }
        bool anyStarted = false;
        for (CLoadThread* load : round) {
            if (!load->isRunning() && !load->isFinished())
                continue;  // its thread could not be created
            anyStarted = true;
            ThreadSync::Wait(load);
            UpdateProgressBar();
        }
        // No thread could be created in this round: the loads that never ran
        // keep their empty results instead of being retried for ever.
        if (!anyStarted)
            break;
    }

    for (const CLoadThread* load : m_Loads) {
        if (!load)
            continue;  // its result was taken when it was loaded on its own
        m_ResultBitmaps.append(load->m_pBitmap);
        m_ResultLuminances.append(load->m_fLuminance);
    }
    DestroyThreads();
}

void CImageLoader::Start(int window)
{
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::AddMessage(1, QCoreApplication::translate("CImageLoader", "Ladevorgang"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));
    m_iWindow = window;
    m_iNextStart = 0;
    m_iOutstanding = 0;
    m_bStopped = false;
    StartMore();
}

void CImageLoader::StartMore()
{
    while (!m_bStopped && m_iNextStart < m_Loads.size() && (m_iWindow <= 0 || m_iOutstanding < m_iWindow)) {
        CLoadThread* load = m_Loads[m_iNextStart++];
        if (!load || load->isRunning() || load->isFinished())
            continue;
        Arm(load);
        HDRProgressThread::AddMessage(1, loadLine(load), 0);
        load->start(QThread::InheritPriority);
        if (load->isRunning() || load->isFinished())
            ++m_iOutstanding;
    }
}

void CImageLoader::SetPrepareOnLoadAllowed(bool allowed) { s_prepareOnLoadAllowed = allowed; }

bool CImageLoader::PrepareOnLoadAllowed() { return s_prepareOnLoadAllowed; }

void CImageLoader::Arm(CLoadThread* load) const
{
    load->m_bDeferPreviewMeasure = true;
    load->m_bPrepare = m_bPrepareOnLoad;
    load->m_prepareSettings = m_prepareSettings;
}

FIBITMAP* CImageLoader::Take(int k, float* previewLuminance, SPreparedPicture** prepared)
{
    if (previewLuminance)
        *previewLuminance = -1.0f;
    if (prepared)
        *prepared = nullptr;
    if (k < 0 || k >= m_Loads.size())
        return nullptr;
    CLoadThread* load = m_Loads[k];
    if (!load)
        return nullptr;  // taken before
    if (!load->isRunning() && !load->isFinished()) {
        // Its thread could not be created when it was due (or the window had
        // not reached it yet): one more try now, on its own.
        Arm(load);
        if (k >= m_iNextStart)
            HDRProgressThread::AddMessage(1, loadLine(load), 0);
        load->start(QThread::InheritPriority);
        if (!load->isRunning() && !load->isFinished())
            return nullptr;
        ++m_iOutstanding;
    }
    ThreadSync::Wait(load);
    FIBITMAP* bitmap = load->m_pBitmap;
    float luminance = load->m_fLuminance;
    if (load->m_pPreview) {
        FIBITMAP* preview = load->m_pPreview;
        load->m_pPreview = nullptr;
        luminance = measureRawPreview(preview);
    }
    load->m_pBitmap = nullptr;
    if (prepared) {
        *prepared = load->m_pPrepared;
        load->m_pPrepared = nullptr;
    }
    delete load;
    m_Loads[k] = nullptr;
    --m_iOutstanding;
    UpdateProgressBar();
    StartMore();
    if (previewLuminance)
        *previewLuminance = luminance;
    return bitmap;
}

void CImageLoader::Finish()
{
    m_bStopped = true;
    for (CLoadThread*& load : m_Loads) {
        if (!load || (!load->isRunning() && !load->isFinished()))
            continue;
        ThreadSync::Wait(load);
        if (load->m_pBitmap && load->m_pBitmap != ReadableMarker())
            FreeImage_Unload(load->m_pBitmap);
        load->m_pBitmap = nullptr;
        delete load;
        load = nullptr;
        --m_iOutstanding;
    }
}

void CImageLoader::LoadNext()
{
    int index = -1;
    for (int i = 0; i < m_Loads.size(); ++i) {
        const CLoadThread* load = m_Loads[i];
        if (load && !load->isRunning() && !load->isFinished()) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;

    MP_UI_SetTime();
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));
    CLoadThread* load = m_Loads[index];
    if (index == 0)
        HDRProgressThread::AddMessage(1, QCoreApplication::translate("CImageLoader", "Ladevorgang"), 0);
    HDRProgressThread::AddMessage(1,
                                  QCoreApplication::translate("CImageLoader", "Lade Bild") + ": " +
                                      CExposure::ExtractFileName(load->m_sPath),
                                  0);
    load->start(QThread::InheritPriority);
    ThreadSync::Wait(load);
    m_ResultBitmaps.append(load->m_pBitmap);
    m_ResultLuminances.append(load->m_fLuminance);
    UpdateProgressBar();
    delete load;
    m_Loads[index] = nullptr;
}

// ---- reloading an exposure ---------------------------------------------------------------------------------

FIBITMAP* LoadImageFileThroughLoader(const QString& path, float* previewLuminance)
{
    CImageLoader loader;
    loader.Enqueue(path, true);
    loader.Load();
    if (previewLuminance)
        *previewLuminance = loader.m_ResultLuminances.value(0, -1.0f);
    return loader.m_ResultBitmaps.value(0, nullptr);
}
