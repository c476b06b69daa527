// The batch run against the same series done one by one, and the batch
// window's folder scan against the GUI thread's longest stall.
//
// BM_BatchRun/N/0 runs N generated brackets through the batch's process
// thread (load, align, merge, preset, save per series); BM_BatchRun/N/1 does
// the same series one after the other on the calling thread through the same
// series, preset and writer calls. Counter images_per_min; the batch should
// reach at least 0.9 x the one-by-one figure. The picture size is
// HDRQ_BATCH_MP megapixels (default 12, 4:3).
//
// BM_BatchPeakMemory/33 runs one series of 33 generated frames of
// HDRQ_BATCH_MP megapixels (exposure values -8 .. 8 in half steps, 16-bit
// TIFF) through the batch's process thread with the preset, as the batch
// window does, and reports the process's peak resident memory during the run
// (VmHWM_MB, the peak reset before it), that peak per input pixel
// (peak_bytes_per_input_pixel; input pixels = frames x picture pixels) and
// the peak above the memory held before the run per input pixel
// (run_bytes_per_input_pixel). The
// frames are written to HDRQ_BATCH_DIR when set (a disk with room: 33 x 24 MP
// take 4.8 GB), else to a temporary folder; with HDRQ_BATCH_KEEP set as well
// they stay there, and a later run of the same picture size reads them
// instead of writing them again (writing 33 x 24 MP takes minutes). The
// series is merged with the operator and sliders a fresh HDR operator dock
// offers, as the batch window hands the dock's choice to its run. The frames
// are not de-noised on load unless HDRQ_BATCH_DENOISE is set (the program's
// default): the noise of the darkest frames then makes the alignment move
// and crop them by 4 to 6 % each way, which the de-noised frames are not, so
// that the merge works on the whole pictures.
//
// BM_BatchScanStall/100 scans a folder of 100 files in the real window and
// records the longest gap between two turns of the event loop while the scan
// runs: counter stall_ratio = longest gap / scan time (target < 0.1).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "BenchApplication.h"
#include "BenchMemory.h"
#include "BracketFiles.h"
#include "SyntheticBracket.h"
#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrbatchthreads.h"
#include "hdrbatchwindow.h"
#include "hdroperatordock.h"
#include "hdroperatordockstate.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"
#include "resultimagewriter.h"

namespace {

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new QApplication(args.argc, args.argv);
}

QSize PictureSize()
{
    const double mp = std::getenv("HDRQ_BATCH_MP") ? std::atof(std::getenv("HDRQ_BATCH_MP")) : 12.0;
    const int w = int(std::lround(std::sqrt(mp * 1e6 * 4.0 / 3.0)));
    return QSize(w, w * 3 / 4);
}

struct SBrackets {
    QTemporaryDir dir;
    QVector<QVector<SExposure>> series;
};

SBrackets* Brackets(int n)
{
    static QMap<int, SBrackets*> made;
    if (made.contains(n)) return made[n];
    auto* b = new SBrackets;
    const QSize size = PictureSize();
    for (int k = 0; k < n; ++k) {
        fixtures::BracketOptions o;
        o.width = size.width();
        o.height = size.height();
        o.seed = uint32_t(k + 1);
        QVector<SExposure> files;
        for (const QString& p : fixtures::writeBracketFiles(b->dir.path(), o, QString("b%1").arg(k)))
            files.append(SExposure{p, nullptr, -1.0f});
        b->series.append(files);
    }
    made[n] = b;
    return b;
}

std::shared_ptr<CPostProcessing> Preset()
{
    auto preset = std::make_shared<CPostProcessing>();
    preset->SetSettingsPath(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini");
    preset->FromSettings();
    return preset;
}

// The operator and sliders of the program's HDR operator dock (made here
// with its defaults when there is none), as the batch window hands them to
// its run.
void DockOperator(QString& kernelName, float* params)
{
    if (!OperatorDockState::Exists()) new HDROperatorDockWidget("HDR Algorithmen", nullptr);
    OperatorDockState::CurrentSnapshot().CopyTo(kernelName, params);
}

// The series through the batch's process thread, as the batch window runs
// them (JPEG results with the preset, titles "b0", "b1", ...); `started`
// runs just before the thread starts.
void RunBatch(const QVector<QVector<SExposure>>& series, const QString& target,
              const std::function<void()>& started = {})
{
    std::atomic<bool> cancel{false};
    SBatchRun run;
    for (int k = 0; k < int(series.size()); ++k) {
        SBatchJob job;
        job.slot = quint32(k);
        job.active = true;
        job.title = QString("b%1").arg(k);
        job.files = series[k];
        run.jobs.append(job);
    }
    run.targetFolder = target;
    run.extension = ".jpg";
    run.preset = Preset();
    run.cancel = &cancel;
    DockOperator(run.kernelName, &run.params[0][0]);
    const CRawDevelopmentRun options;
    CBatchRunServices services;
    COptions::getInstance()->m_bPreviewMode = false;
    if (started) started();
    HDRBatchProcessThread thread(run);
    thread.start();
    while (!thread.wait(5)) QCoreApplication::processEvents();
    COptions::getInstance()->m_bPreviewMode = true;
}

void OneByOne(SBrackets* b, int n, const QString& folder)
{
    COptions::getInstance()->m_bPreviewMode = false;
    auto preset = Preset();
    for (int k = 0; k < n; ++k) {
        CExposureSeries series;
        DockOperator(series.m_sKernelName, &series.m_afParams[0][0]);
        QVector<SExposure> files = b->series[k];
        series.AddSeries(files);
        const int w = int(series.m_uiWidth), h = int(series.m_uiHeight);
        preset->SetAccordingExposureSeries(&series);
        CPostProcessing::InitBuffer(series.m_pusBuffer, QSize(w, h), QSize(w, h), false);
        preset->Process(unsigned(w), unsigned(h), false);
        ResultWriter::SSaveRequest r;
        r.path = folder + QString("/b%1.jpg").arg(k);
        r.buffer = CPostProcessing::GetBuffer();
        r.width = w;
        r.height = h;
        r.masterPath = files.value(0).path;
        ResultWriter::SaveImageFile(r);
        CPostProcessing::DeleteBuffer();
    }
    COptions::getInstance()->m_bPreviewMode = true;
}

void BM_BatchRun(benchmark::State& state)
{
    EnsureApp();
    MP_InitLookupTables();
    const int n = int(state.range(0));
    const bool oneByOne = state.range(1) != 0;
    SBrackets* b = Brackets(n);
    RawDevelopmentSettings().m_bDenoiseGroup = false;
    ResultWriter::SetReportSink([](unsigned int, const QString&, unsigned int, float) {});
    // The first series of the process pays the one-time set-ups (tables,
    // catalogue, decoders); neither row is to carry them.
    static bool warmed = false;
    if (!warmed) {
        QTemporaryDir scratch;
        OneByOne(b, 1, scratch.path());
        warmed = true;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        QTemporaryDir target;
        QElapsedTimer timer;
        timer.start();
        if (oneByOne) {
            OneByOne(b, n, target.path());
        } else {
            RunBatch(b->series.mid(0, n), target.path());
        }
        seconds += timer.elapsed() / 1000.0;
    }
    ResultWriter::SetReportSink(nullptr);
    state.counters["images_per_min"] = double(n) * 3.0 * double(state.iterations()) / seconds * 60.0;
    state.counters["megapixels"] = PictureSize().width() * double(PictureSize().height()) / 1e6;
    state.SetLabel(oneByOne ? "one by one" : "batch thread");
}
BENCHMARK(BM_BatchRun)->Args({3, 0})->Args({3, 1})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One series of `frames` frames of the scene, written three at a time so
// the generator holds only three frames at once; with `reuse`, frames
// written before for the same size are taken as they are.
QVector<SExposure> LongSeries(const QString& folder, int frames, bool reuse)
{
    QVector<SExposure> files;
    const QSize size = PictureSize();
    const QString prefix = QString("long%1x%2_").arg(size.width()).arg(size.height());
    for (int first = 0; first < frames; first += 3) {
        const QString name = prefix + QString("%1").arg(first, 2, 10, QChar('0'));
        QStringList kept;
        for (int i = first; i < std::min(frames, first + 3) && reuse; ++i)
            if (QFile::exists(folder + QString("/%1_%2.tif").arg(name).arg(i - first)))
                kept << folder + QString("/%1_%2.tif").arg(name).arg(i - first);
        if (kept.size() == std::min(frames, first + 3) - first) {
            for (const QString& p : kept) files.append(SExposure{p, nullptr, -1.0f});
            continue;
        }
        fixtures::BracketOptions o;
        o.width = size.width();
        o.height = size.height();
        o.ev.clear();
        for (int i = first; i < std::min(frames, first + 3); ++i) o.ev.push_back(-8.0 + 0.5 * i);
        for (const QString& p : fixtures::writeBracketFiles(folder, o, name))
            files.append(SExposure{p, nullptr, -1.0f});
    }
    return files;
}

void BM_BatchPeakMemory(benchmark::State& state)
{
    EnsureApp();
    MP_InitLookupTables();
    const int frames = int(state.range(0));
    QTemporaryDir scratch;
    const QString folder = std::getenv("HDRQ_BATCH_DIR") ? QString::fromLocal8Bit(std::getenv("HDRQ_BATCH_DIR"))
                                                         : scratch.path();
    QDir().mkpath(folder);
    const bool keep = std::getenv("HDRQ_BATCH_DIR") && std::getenv("HDRQ_BATCH_KEEP");
    const QVector<SExposure> files = LongSeries(folder, frames, keep);
    if (files.size() != frames) {
        state.SkipWithError("the frames could not be written");
        return;
    }
    RawDevelopmentSettings().m_bDenoiseGroup = std::getenv("HDRQ_BATCH_DENOISE") != nullptr;
    ResultWriter::SetReportSink([](unsigned int, const QString&, unsigned int, float) {});
    double peak = 0.0, before = 0.0;
    for (auto _ : state) {
        QTemporaryDir target;
        RunBatch({files}, target.path(), [&before] {
            before = benchmemory::ResidentMB("VmRSS:");
            benchmemory::ResetPeakResident();
        });
        peak = std::max(peak, benchmemory::ResidentMB("VmHWM:"));
    }
    ResultWriter::SetReportSink(nullptr);
    if (!keep)
        for (const SExposure& e : files) QFile::remove(e.path);
    const double inputPixels = double(frames) * PictureSize().width() * double(PictureSize().height());
    state.counters["VmHWM_MB"] = peak;
    state.counters["peak_bytes_per_input_pixel"] = peak * 1024.0 * 1024.0 / inputPixels;
    // Without what the process held before the run (Qt, tables, the
    // program's images): the figure the run itself adds.
    state.counters["run_bytes_per_input_pixel"] = (peak - before) * 1024.0 * 1024.0 / inputPixels;
    state.counters["megapixels"] = PictureSize().width() * double(PictureSize().height()) / 1e6;
}
BENCHMARK(BM_BatchPeakMemory)->Arg(33)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchScanStall(benchmark::State& state)
{
    EnsureApp();
    MP_InitLookupTables();
    const int files = int(state.range(0));
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        for (int k = 0; k < (files + 2) / 3; ++k) {
            fixtures::BracketOptions o;
            o.width = 640;
            o.height = 512;
            o.seed = uint32_t(k + 1);
            fixtures::writeBracketFiles(dir.path(), o, QString("s%1").arg(k, 3, 10, QChar('0')));
        }
        written = true;
    }
    double worstRatio = 0.0, worstGap = 0.0, scan = 0.0;
    for (auto _ : state) {
        HDRBatchWindow window(nullptr);
        window.setHDRMode(1);
        window.show();
        window.m_pMatchModeComboBox->setCurrentIndex(3);
        qint64 last = 0, gap = 0;
        QElapsedTimer timer;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = timer.nsecsElapsed();
            gap = std::max(gap, now - last);
            last = now;
        });
        timer.start();
        tick.start();
        window.m_pSourcePathLineEdit->setText(dir.path());
        while (window.IsLoading() || !window.PreviewsDone()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double total = double(timer.nsecsElapsed());
        tick.stop();
        worstGap = std::max(worstGap, double(gap) / 1e6);
        scan = total / 1e6;
        worstRatio = std::max(worstRatio, double(gap) / total);
        window.close();
    }
    state.counters["scan_ms"] = scan;
    state.counters["longest_stall_ms"] = worstGap;
    state.counters["stall_ratio"] = worstRatio;
}
BENCHMARK(BM_BatchScanStall)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
