#include "hdrbatchthreads.h"

#include <QCoreApplication>
#include <QFile>

#include <FreeImage.h>

#include <cstdio>
#include <cstring>


#include "batchgrouping.h"
#include "batchnames.h"
#include "batchprogress.h"
#include "batchscan.h"
#include "core/MP_math.h"
#include "exposurebatch.h"
#include "imageloader.h"
#include "core/MP_settings.h"
#include "hdrprogress.h"
#include "orientation.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "resultimagewriter.h"
#include "seriesservices.h"
#include "threadsync.h"

namespace {

constexpr unsigned kBatchCategory = 11;

QString Tr(const char* text) { return QCoreApplication::translate("HDRBatchProcessThread", text); }

// The run's lines also go to standard output, as every progress line of the
// program's log does.
void Post(const QString& text, unsigned level)
{
    std::printf("Batch: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
    HDRProgressThread::AddMessage(kBatchCategory, text, level);
}

}  // namespace

// ---- load thread ---------------------------------------------------------------------------------------

namespace {

HDRBatchLoadThread::Hook& LoadHook()
{
    static HDRBatchLoadThread::Hook hook;
    return hook;
}

}  // namespace

void HDRBatchLoadThread::SetHook(Hook hook) { LoadHook() = std::move(hook); }

void HDRBatchLoadThread::run()
{
    const ThreadSync::RunEnd end(this);
    Decode();
    if (LoadHook()) LoadHook()(m_strFilePath);
}

void HDRBatchLoadThread::Decode()
{
    // The same checked decode as a load of the main window (headers read
    // first, sizes bounded, a bitmap the decoder complained about refused:
    // a cut TIFF or JPEG decodes as far as it goes), with the scan's flags.
    int format = FIF_UNKNOWN;
    FIBITMAP* bitmap = CExposure::DecodeCheckedFile(
        m_strFilePath, [](int fif) { return fif == FIF_RAW ? RAW_PREVIEW : (fif == FIF_JPEG ? JPEG_FAST : 0); },
        &format);
    // A camera's embedded preview too small for a series, or none that
    // decodes: the picture itself, developed as a load of the main window
    // develops it (which refuses a damaged file in its turn).
    if (format == FIF_RAW && (!bitmap || FreeImage_GetWidth(bitmap) < CExposureBatch::kMinimumSide ||
                              FreeImage_GetHeight(bitmap) < CExposureBatch::kMinimumSide)) {
        if (bitmap) FreeImage_Unload(bitmap);
        m_pBitmap = CLoadThread::DecodeFile(m_strFilePath);
        return;
    }
    m_pBitmap = bitmap ? Orientation::CorrectLoadedBitmap(bitmap, m_strFilePath, m_bAutoRotate) : nullptr;
}

// ---- list thread ---------------------------------------------------------------------------------------

namespace {

HDRBatchListThread::Hook& ListHook()
{
    static HDRBatchListThread::Hook hook;
    return hook;
}

}  // namespace

void HDRBatchListThread::SetHook(Hook hook) { ListHook() = std::move(hook); }

void HDRBatchListThread::run()
{
    const ThreadSync::RunEnd end(this);
    if (ListHook()) ListHook()();
    const QStringList listed = BatchScan::ListSourceFolder(m_strFolder, m_bRecursive, &m_bStop);
    m_iListed = int(listed.size());
    if (m_bStop.load()) return;
    m_Files = BatchScan::FilterFiles(listed, m_uiMask, m_strFilterText);
}

// ---- preview thread -----------------------------------------------------------------------------------

void HDRBatchPreviewsThread::run()
{
    const ThreadSync::RunEnd end(this);
    for (quint32 i = 0; i < m_uiNumPreviews; ++i) {
        if (m_bStop.load()) return;
        emit calculatePreview(i, m_uiGeneration);
    }
}

// ---- process thread -----------------------------------------------------------------------------------

void HDRBatchProcessThread::run()
{
    const ThreadSync::RunEnd end(this);
    int active = 0;
    for (const SBatchJob& job : m_Run.jobs) active += job.active;
    MP_UI_SetAnimCount(0.0f);
    m_UnreadFiles = m_Run.unreadFiles;
    const int n = int(m_Run.jobs.size());
    if (n == 0 || (m_Run.cancel && m_Run.cancel->load())) return;
    // The scan left these out of every series: the run's log names them.
    for (const QString& path : m_Run.unreadFiles)
        Post(CExposure::ExtractFileName(path) + ": " + Tr("Datei konnte nicht gelesen werden."), 1);
    for (const SBatchJob& job : m_Run.jobs)
        for (const SExposure& e : job.files) m_Protected.insert(BatchNames::PathKey(e.path));
    double total = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        const SBatchJob& job = m_Run.jobs[i];
        if (job.active) {
            MP_UI_SetNewRandomSeed();
            MP_UI_SetAnimCount(MP_UI_GetAnimCount() + 1.0f);
            const double t0 = MP_UI_GetActualTime();
            const bool written = m_Step ? m_Step(job) : ProcessSeries(job);
            if (written) ++m_iWritten;
            else m_FailedSeries << job.title;
            ++m_iDone;
            total += MP_UI_CalcTimeDifference(t0);
            Post(BatchProgress::CountLine(m_iDone, active, total), 1);
        }
        emit removeBatchExposure(job.slot);
        HDRProgressThread::AddMessage(kBatchCategory, BatchProgress::ProcessProgress(i, n));
        if (m_Run.cancel && m_Run.cancel->load()) break;
    }
    // The count line above counts the series passed, written or not: the
    // run's last line says how many were written, names the failed ones and
    // every input that could not be read.
    if (m_iDone > 0 || !m_UnreadFiles.isEmpty()) {
        QString summary = Tr("Gespeichert: %1, nicht gespeichert: %2").arg(m_iWritten).arg(m_FailedSeries.size());
        if (!m_FailedSeries.isEmpty()) summary += " (" + m_FailedSeries.join(", ") + ")";
        if (!m_UnreadFiles.isEmpty()) {
            QStringList names;
            for (const QString& path : m_UnreadFiles) names << CExposure::ExtractFileName(path);
            summary += ", " + Tr("nicht gelesen: %1").arg(m_UnreadFiles.size()) + " (" + names.join(", ") + ")";
        }
        Post(summary, m_FailedSeries.isEmpty() && m_UnreadFiles.isEmpty() ? 0 : 1);
    }
}

bool HDRBatchProcessThread::HoldsEveryFrame(const SBatchJob& job, const CExposureSeries& series)
{
    QSet<QString> held;
    for (const CExposure* e : series.m_vExposures)
        if (e) held.insert(e->m_sFilePath);
    bool whole = true;
    for (const SExposure& frame : job.files) {
        if (frame.path.isEmpty() || held.contains(frame.path)) continue;
        whole = false;
        // Left out by the series' loading: unreadable (a file cut or damaged
        // since the scan, or whose full decode fails where the scan's quick
        // one did not), or readable but not fitting the others.
        FIBITMAP* bitmap = CLoadThread::DecodeFile(frame.path);
        const bool readable = bitmap && CExposure::IsSupportedBitmap(bitmap);
        if (bitmap) FreeImage_Unload(bitmap);
        const QString name = CExposure::ExtractFileName(frame.path);
        if (readable) {
            Post(job.title + ": " + name + ": " + Tr("Das Bild passt nicht zur Belichtungsreihe."), 1);
        } else {
            m_UnreadFiles << frame.path;
            Post(job.title + ": " + name + ": " + Tr("Datei konnte nicht gelesen werden."), 1);
        }
    }
    return whole;
}

bool HDRBatchProcessThread::ProcessSeries(const SBatchJob& job)
{
    // Made and deleted here; the windows' current series stays as it is.
    auto series = std::make_unique<CExposureSeries>(CExposureSeries::SBackground{});
    // Nobody looks at the run's series: its merge is wanted at full size only.
    series->m_bFullSizeOnly = true;
    // Only an HDR file's float fusion reads the weight maps after the merge.
    series->m_bWeightMapsReadAfterMerge = m_Run.hdrMode;
    series->m_sKernelName = m_Run.kernelName;
    std::memcpy(series->m_afParams, m_Run.params, sizeof(m_Run.params));
    Post(Tr(m_Run.hdrMode ? "HDR Berechnung" : "Post Processing") + ": " + job.title, 0);
    QVector<SExposure> files = job.files;
    series->AddSeries(files);
    // A series that lost a frame is not saved as if it were whole.
    const bool whole = HoldsEveryFrame(job, *series);
    if (!whole || series->m_vExposures.isEmpty() || !series->m_pusBuffer) {
        Post(job.title + ": " + Tr("Belichtungsreihe konnte nicht geladen werden."), 1);
        return false;
    }
    return m_Run.hdrMode ? SaveHdr(job, *series) : SaveNormal(job, *series);
}

bool HDRBatchProcessThread::SaveNormal(const SBatchJob& job, CExposureSeries& series)
{
    // The preset and the writer read only the merged picture, the depth map
    // and the master's file: the other exposures go first, so that the
    // post-processing's buffers never stand beside the whole series.
    const QVector<CExposure*> exposures = series.m_vExposures;
    for (CExposure* e : exposures)
        if (e != series.m_pMaster) series.RemoveNoCalcHDR(e, true, false);
    CPostProcessing* preset = m_Run.preset.get();
    const int w = int(series.m_uiWidth), h = int(series.m_uiHeight);
    const unsigned short* result = series.m_pusBuffer;
    if (preset) {
        preset->SetAccordingExposureSeries(&series);
        if (CPostProcessing::InitBuffer(series.m_pusBuffer, QSize(w, h), QSize(w, h), false) != 0 ||
            preset->Process(unsigned(w), unsigned(h), false) != 0 || !CPostProcessing::GetBuffer()) {
            Post(job.title + ": " + Tr("Die Nachbearbeitung ist fehlgeschlagen."), 2);
            return false;
        }
        result = CPostProcessing::GetBuffer();
    }
    const BatchNames::SOutputName out = BatchNames::FreeOutputName(
        m_Run.targetFolder, job.title, m_Run.extension,
        [](const QString& p) { return QFile::exists(p); });
    Post(Tr("Speichere") + " " + out.name, 0);
    ResultWriter::SSaveRequest request;
    request.path = out.path;
    request.buffer = result;
    request.width = w;
    request.height = h;
    request.quality = 100;
    request.masterPath = series.m_pMaster ? series.m_pMaster->m_sFilePath : job.files.value(0).path;
    const bool saved = ResultWriter::SaveImageFile(request);
    CPostProcessing::DeleteBuffer();
    if (!saved) {
        Post(Tr("Die Datei konnte nicht gespeichert werden:") + " " + out.name, 2);
        return false;
    }
    m_WrittenFiles << BatchNames::WrittenPath(out.path);
    return true;
}

bool HDRBatchProcessThread::SaveHdr(const SBatchJob& job, CExposureSeries& series)
{
    FIBITMAP* bitmap = series.CreateFloatHDRBitmap(4);
    if (!bitmap) {
        Post(job.title + ": " + Tr("Zu wenig Arbeitsspeicher"), 2);
        return false;
    }
    const BatchNames::SOutputName out = BatchNames::HdrOutputName(
        m_Run.targetFolder, job.title, m_Run.extension,
        [this](const QString& p) { return m_Protected.contains(BatchNames::PathKey(p)); });
    Post(Tr("Speichere") + " " + out.name, 0);
    const bool saved = ResultWriter::SaveImageFileFromFiBitmap(out.path, bitmap);
    FreeImage_Unload(bitmap);
    if (!saved) {
        Post(Tr("Die Datei konnte nicht gespeichert werden:") + " " + out.name, 2);
        return false;
    }
    const QString written = BatchNames::WrittenPath(out.path);
    m_WrittenFiles << written;
    m_Protected.insert(BatchNames::PathKey(written));
    return true;
}

// ---- services of a run ------------------------------------------------------------------------------------

namespace {

struct SQuietSeriesMainWindow : ISeriesMainWindowService {};

struct SFixedOperatorDock : ISeriesOperatorDockService {
    int fusion = 1, metric = 0;
    float sigmoid = 0.5f;
    bool inverted = false, weighed = true;
    int FusionIndex() const override { return fusion; }
    int FusionMetricIndex() const override { return metric; }
    float SigmoidFraction() const override { return sigmoid; }
    bool DepthMapInverted() const override { return inverted; }
    bool WeighedBlackWhitePoint() const override { return weighed; }
};

struct SFixedPostProcessingDock : IPostProcessingDockService {
    bool exists = false;
    int filmType = 0, optimizerType = 0;
    float filmIntensity = 0.0f, filmGrain = 0.0f;
    bool buttons[eOptimizerStepCount] = {};
    float offsets[eOptimizerStepCount] = {};
    bool painterOptimizer = false, colorSpace = false;
    float tones[6] = {};
    bool Exists() const override { return exists; }
    int FilmTyp() const override { return filmType; }
    float FilmIntensity() const override { return filmIntensity; }
    float FilmGrain() const override { return filmGrain; }
    int OptimizerType() const override { return optimizerType; }
    bool OptimizerButton(EOptimizerStep step) const override { return buttons[step]; }
    float OptimizerOffset(EOptimizerStep step) const override { return offsets[step]; }
    bool SelectivePainterOptimizerOn() const override { return painterOptimizer; }
    bool ShowColorSpaceAdaption() const override { return colorSpace; }
    void GetColorTonesColors(float* r1, float* g1, float* b1, float* r2, float* g2, float* b2) const override
    {
        float* out[6] = {r1, g1, b1, r2, g2, b2};
        for (int i = 0; i < 6; ++i)
            if (out[i]) *out[i] = tones[i];
    }
};

// Notifies no window, but the usage counters (locked, callable from any
// thread) still count the run's post-processing.
struct SQuietPostProcessingMainWindow : IPostProcessingMainWindowService {
    IPostProcessingMainWindowService* counters = nullptr;
    bool HasStatistics() const override { return counters && counters->HasStatistics(); }
    void HandleStatisticValue(const QString& key, int value) override
    {
        if (HasStatistics()) counters->HandleStatisticValue(key, value);
    }
};

struct SFixedOptions : IPostProcessingOptionsService {
    bool fromPicture = false;
    bool LuminanceFromPicture() const override { return fromPicture; }
};

struct SQuietPaint : IPostProcessingPaintService {};

}  // namespace

struct CBatchRunServices::SImpl {
    SQuietSeriesMainWindow seriesMain;
    SFixedOperatorDock operatorDock;
    SFixedPostProcessingDock ppDock;
    SQuietPostProcessingMainWindow ppMain;
    SFixedOptions options;
    SQuietPaint paint;
    ISeriesMainWindowService* prevSeriesMain = nullptr;
    ISeriesOperatorDockService* prevOperatorDock = nullptr;
    IPostProcessingDockService* prevPPDock = nullptr;
    IPostProcessingMainWindowService* prevPPMain = nullptr;
    IPostProcessingOptionsService* prevOptions = nullptr;
    IPostProcessingPaintService* prevPaint = nullptr;
};

CBatchRunServices::CBatchRunServices() : m(std::make_unique<SImpl>())
{
    const ISeriesOperatorDockService& dock = SeriesServices::OperatorDock();
    m->operatorDock.fusion = dock.FusionIndex();
    m->operatorDock.metric = dock.FusionMetricIndex();
    m->operatorDock.sigmoid = dock.SigmoidFraction();
    m->operatorDock.inverted = dock.DepthMapInverted();
    m->operatorDock.weighed = dock.WeighedBlackWhitePoint();
    const IPostProcessingDockService& pp = PostProcessingServices::Dock();
    m->ppDock.exists = pp.Exists();
    m->ppDock.filmType = pp.FilmTyp();
    m->ppDock.filmIntensity = pp.FilmIntensity();
    m->ppDock.filmGrain = pp.FilmGrain();
    m->ppDock.optimizerType = pp.OptimizerType();
    for (int s = 0; s < eOptimizerStepCount; ++s) {
        m->ppDock.buttons[s] = pp.OptimizerButton(EOptimizerStep(s));
        m->ppDock.offsets[s] = pp.OptimizerOffset(EOptimizerStep(s));
    }
    m->ppDock.painterOptimizer = pp.SelectivePainterOptimizerOn();
    m->ppDock.colorSpace = pp.ShowColorSpaceAdaption();
    pp.GetColorTonesColors(&m->ppDock.tones[0], &m->ppDock.tones[1], &m->ppDock.tones[2], &m->ppDock.tones[3],
                           &m->ppDock.tones[4], &m->ppDock.tones[5]);
    m->options.fromPicture = PostProcessingServices::Options().LuminanceFromPicture();
    // The weights the sliders give go to the engine now, on this thread.
    PostProcessingServices::Options().SetLuminanceRGBBySliderValues();

    m->ppMain.counters = &PostProcessingServices::MainWindow();
    m->prevSeriesMain = SeriesServices::SetMainWindow(&m->seriesMain);
    m->prevOperatorDock = SeriesServices::SetOperatorDock(&m->operatorDock);
    m->prevPPDock = PostProcessingServices::SetDock(&m->ppDock);
    m->prevPPMain = PostProcessingServices::SetMainWindow(&m->ppMain);
    m->prevOptions = PostProcessingServices::SetOptions(&m->options);
    m->prevPaint = PostProcessingServices::SetPaint(&m->paint);
}

CBatchRunServices::~CBatchRunServices()
{
    SeriesServices::SetMainWindow(m->prevSeriesMain);
    SeriesServices::SetOperatorDock(m->prevOperatorDock);
    PostProcessingServices::SetDock(m->prevPPDock);
    PostProcessingServices::SetMainWindow(m->prevPPMain);
    PostProcessingServices::SetOptions(m->prevOptions);
    PostProcessingServices::SetPaint(m->prevPaint);
}
