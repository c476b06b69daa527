// Loading at the speed of the decoder and the disk: building a series from
// files (CExposureSeries::AddSeries, no development steps, no alignment,
// preview mode on) and a project's series part (save and load of the side
// files), each against its floor measured in the same run on the same data.
//
// - SeriesLoad_Files/format/count: 5 or 9 generated 24-megapixel exposures as
//   8-bit JPEG (format 0) or uncompressed 8-bit TIFF (format 1). The floor is
//   FreeImage alone decoding every file on a thread of its own, all at once.
//   The time reported is AddSeries; floor_ms, ratio (AddSeries / floor),
//   cores (CPU time / wall time of AddSeries) and floor_cores are counters.
// - SeriesLoad_PrepareOneFile/banded: one file's preparation after decoding,
//   on a load thread of its own or banded on the loading thread.
// - SeriesLoad_ProjectLoad / SeriesLoad_ProjectSave /compressed: 9 exposures
//   with their manual maps; the floor reads (writes) the same bytes of the
//   same files one after another with plain C file I/O.
// VmHWM_MB is the peak resident memory of the measured operation (the peak is
// reset before it).
//
// The files are generated once into a temporary folder of the benchmark and
// removed when it ends.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "blocks/MP_calc_compress.h"
#include "blocks/MP_calc_stats.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "options.h"
#include "preparedpicture.h"
#include "rawsettings.h"

namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;
constexpr int kMaxCount = 9;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

void ResetPeakResident()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double PeakResidentMB()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1.0;
    char line[256];
    double kb = -1.0;
    while (std::fgets(line, sizeof(line), f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

// A textured scene from shadow to sky, exposed at ev, as an 8-bit bitmap.
FIBITMAP* SceneBitmap8(double ev)
{
    FIBITMAP* b = FreeImage_Allocate(kW, kH, 24);
    const double gain = std::pow(2.0, ev);
    std::vector<double> ramp(kW);
    for (int x = 0; x < kW; ++x)
        ramp[size_t(x)] = std::pow(10.0, 4.0 * double(x) / kW - 2.0) * (1.0 + 0.3 * std::sin(x * 0.05));
    for (int y = 0; y < kH; ++y) {
        BYTE* line = FreeImage_GetScanLine(b, kH - 1 - y);
        const double rowFactor = (0.6 + 0.4 * double(y) / kH) * 0.18 * gain * (1.0 + 0.2 * std::cos(y * 0.07));
        for (int x = 0; x < kW; ++x, line += 3) {
            const double v = std::pow(std::min(1.0, ramp[size_t(x)] * rowFactor), 1.0 / 2.2) * 255.0;
            line[FI_RGBA_RED] = BYTE(v * 0.95);
            line[FI_RGBA_GREEN] = BYTE(v);
            line[FI_RGBA_BLUE] = BYTE(v * 0.9);
        }
    }
    return b;
}

struct Files {
    QTemporaryDir dir;
    QString path[2][kMaxCount];
    Files()
    {
        for (int i = 0; i < kMaxCount; ++i) {
            FIBITMAP* b = SceneBitmap8(-4.0 + 8.0 * i / (kMaxCount - 1));
            path[0][i] = dir.filePath(QString("serie%1.jpg").arg(i));
            path[1][i] = dir.filePath(QString("serie%1.tif").arg(i));
            FreeImage_Save(FIF_JPEG, b, QFile::encodeName(path[0][i]).constData(), JPEG_QUALITYSUPERB);
            FreeImage_Save(FIF_TIFF, b, QFile::encodeName(path[1][i]).constData(), TIFF_NONE);
            FreeImage_Unload(b);
        }
    }
};

Files& GeneratedFiles()
{
    static Files files;
    return files;
}

void Setup()
{
    MP_InitLookupTables();
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetIdealThreadCount(QThread::idealThreadCount());
    MP_UI_SetUseMultithreadingMode(1);
    RawDevelopmentSettings().m_bDenoiseGroup = false;
    RawDevelopmentSettings().m_bAlignmentGroup = false;
    COptions::getInstance()->m_bPreviewMode = true;
}

// Every file decoded by FreeImage on a thread of its own, all at once.
double DecodeFloor(int format, int count, double* cores)
{
    const Files& files = GeneratedFiles();
    std::vector<FIBITMAP*> bitmaps(size_t(count), nullptr);
    const double cpu0 = CpuSeconds();
    const Clock::time_point t0 = Clock::now();
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([&, i] {
                const QByteArray name = QFile::encodeName(files.path[format][i]);
                bitmaps[size_t(i)] = FreeImage_Load(format == 0 ? FIF_JPEG : FIF_TIFF, name.constData(),
                                                    format == 0 ? JPEG_ACCURATE : 0);
            });
        for (std::thread& t : threads)
            t.join();
    }
    const double wall = Seconds(t0, Clock::now());
    *cores = (CpuSeconds() - cpu0) / wall;
    for (FIBITMAP* b : bitmaps)
        if (b)
            FreeImage_Unload(b);
    return wall;
}

void BM_SeriesLoad_Files(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int count = int(state.range(1));
    Setup();
    const Files& files = GeneratedFiles();
    double floorSum = 0.0, floorCores = 0.0, loadSum = 0.0, loadCores = 0.0, peak = 0.0;
    int runs = 0;
    for (auto _ : state) {
        double cores = 0.0;
        floorSum += DecodeFloor(format, count, &cores);
        floorCores += cores;

        QVector<SExposure> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(SExposure{files.path[format][i], nullptr, 0.0f});
        auto series = std::make_unique<CExposureSeries>();
        ResetPeakResident();
        const double cpu0 = CpuSeconds();
        const Clock::time_point t0 = Clock::now();
        series->AddSeries(entries);
        const double wall = Seconds(t0, Clock::now());
        loadCores += (CpuSeconds() - cpu0) / wall;
        peak = std::max(peak, PeakResidentMB());
        loadSum += wall;
        state.SetIterationTime(wall);
        if (series->m_vExposures.size() != count)
            state.SkipWithError("the series did not load every file");
        series.reset();
        ++runs;
    }
    if (runs == 0)
        return;
    state.counters["floor_ms"] = 1e3 * floorSum / runs;
    state.counters["floor_cores"] = floorCores / runs;
    state.counters["ratio"] = loadSum / floorSum;
    state.counters["cores"] = loadCores / runs;
    state.counters["VmHWM_MB"] = peak;
}

// One file's preparation from its decoded 24-megapixel 8-bit bitmap: on a
// load thread of its own (format 0: plain loops on one thread, what runs
// beside the other loads) or by the loading thread's banded passes on all
// cores (format 1: CExposure::Load and Prepare). cpu_ms is the CPU time of
// the whole process per file.
void BM_SeriesLoad_PrepareOneFile(benchmark::State& state)
{
    const bool banded = state.range(0) != 0;
    Setup();
    FIBITMAP* source = SceneBitmap8(0.0);
    double cpu = 0.0;
    int runs = 0;
    for (auto _ : state) {
        FIBITMAP* bitmap = FreeImage_Clone(source);
        const double cpu0 = CpuSeconds();
        const Clock::time_point t0 = Clock::now();
        if (banded) {
            CExposure e;
            if (!e.Load(QStringLiteral("one.jpg"), bitmap) || !e.Prepare(bitmap, -1.0f))
                state.SkipWithError("the file was not prepared");
        } else {
            SPrepareSettings settings;
            settings.previewMegapixels = MP_UI_GetPreviewSize();
            settings.sampleBands = MP_LuminanceSampleBands();
            std::unique_ptr<SPreparedPicture> prepared(CExposure::PrepareOnLoadThread(bitmap, settings));
            if (!prepared)
                state.SkipWithError("the file was not prepared");
            FreeImage_Unload(bitmap);
        }
        state.SetIterationTime(Seconds(t0, Clock::now()));
        cpu += CpuSeconds() - cpu0;
        ++runs;
    }
    FreeImage_Unload(source);
    if (runs > 0)
        state.counters["cpu_ms"] = 1e3 * cpu / runs;
}

// ---- project side files --------------------------------------------------------------------------

// Nine exposures with camera-like pictures (gradients with a little noise)
// and manual maps.
std::unique_ptr<CExposureSeries> ProjectSeries()
{
    auto s = std::make_unique<CExposureSeries>();
    s->m_uiWidth = kW;
    s->m_uiHeight = kH;
    s->m_uiWidthPrev = kW / 6;
    s->m_uiHeightPrev = kH / 6;
    uint32_t x = 12345;
    for (int i = 0; i < kMaxCount; ++i) {
        auto* e = new CExposure();
        e->m_uiWidth = kW;
        e->m_uiHeight = kH;
        e->m_uiWidthPrev = kW / 6;
        e->m_uiHeightPrev = kH / 6;
        if (!e->CreateBuffer()) {
            delete e;
            break;
        }
        for (unsigned r = 0; r < unsigned(kH); ++r) {
            unsigned short* row = e->m_pusBuffer + size_t(r) * kW * 3;
            short* map = e->m_psMWeight + size_t(r) * kW;
            for (unsigned c = 0; c < unsigned(kW) * 3; ++c) {
                x = x * 1664525u + 1013904223u;
                row[c] = (unsigned short)(((c / 3) * 5 + r * 7 + unsigned(i) * 3000) % 50000 + ((x >> 24) & 63));
            }
            for (unsigned c = 0; c < unsigned(kW); ++c)
                map[c] = short((c + r) % 64 == 0 ? 100 : 0);
        }
        e->m_sFileName = QString("img%1.tif").arg(i);
        e->m_bActive = true;
        s->m_vExposures.append(e);
    }
    s->SetMaster(s->m_vExposures[kMaxCount / 2]);
    return s;
}

QStringList SideFiles(const QString& folder)
{
    QStringList files;
    for (int i = 0; i < kMaxCount; ++i) {
        files << QDir::toNativeSeparators(folder + QString::asprintf("/CMap%04i.dat", i));
        files << QDir::toNativeSeparators(folder + QString::asprintf("/MWMap%04i.dat", i));
    }
    return files;
}

// Reads every file whole into a buffer of its own, one after another.
double PlainRead(const QStringList& files)
{
    const Clock::time_point t0 = Clock::now();
    for (const QString& path : files) {
        FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
        if (!f)
            return -1.0;
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        void* buffer = std::malloc(size_t(size));
        const size_t read = buffer ? std::fread(buffer, 1, size_t(size), f) : 0;
        std::fclose(f);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
        if (read != size_t(size))
            return -1.0;
    }
    return Seconds(t0, Clock::now());
}

// Writes the bytes of every file anew to a file of its own, one after another.
double PlainWrite(const QStringList& files, const QString& folder)
{
    std::vector<QByteArray> contents;
    for (const QString& path : files) {
        QFile f(path);
        contents.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    const Clock::time_point t0 = Clock::now();
    for (size_t i = 0; i < contents.size(); ++i) {
        const QByteArray name = QFile::encodeName(folder + QString("/plain%1.dat").arg(i));
        FILE* f = std::fopen(name.constData(), "wb");
        if (!f)
            return -1.0;
        const size_t written = std::fwrite(contents[i].constData(), 1, size_t(contents[i].size()), f);
        std::fclose(f);
        if (written != size_t(contents[i].size()))
            return -1.0;
    }
    return Seconds(t0, Clock::now());
}

void BM_SeriesLoad_ProjectLoad(benchmark::State& state)
{
    Setup();
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    CExposureSeries::SetProjectSaveMode(MP_COMPRESS_DCT_ZIGZAG);
    QTemporaryDir dir;
    {
        auto series = ProjectSeries();
        QSettings settings(dir.filePath("p.ini"), QSettings::IniFormat);
        series->SaveProject(settings, dir.path());
    }
    const QStringList files = SideFiles(dir.path());
    double floorSum = 0.0, loadSum = 0.0, cores = 0.0, peak = 0.0;
    int runs = 0;
    for (auto _ : state) {
        floorSum += PlainRead(files);
        CExposureSeries loaded;
        QSettings settings(dir.filePath("p.ini"), QSettings::IniFormat);
        ResetPeakResident();
        const double cpu0 = CpuSeconds();
        const Clock::time_point t0 = Clock::now();
        loaded.LoadProject(settings, dir.path());
        const double wall = Seconds(t0, Clock::now());
        cores += (CpuSeconds() - cpu0) / wall;
        peak = std::max(peak, PeakResidentMB());
        loadSum += wall;
        state.SetIterationTime(wall);
        if (loaded.m_vExposures.size() != kMaxCount)
            state.SkipWithError("the project did not load");
        ++runs;
    }
    MP_UI_SetBufferCompressionMode(0);
    if (runs == 0)
        return;
    state.counters["floor_ms"] = 1e3 * floorSum / runs;
    state.counters["ratio"] = loadSum / floorSum;
    state.counters["cores"] = cores / runs;
    state.counters["VmHWM_MB"] = peak;
}

void BM_SeriesLoad_ProjectSave(benchmark::State& state)
{
    Setup();
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    CExposureSeries::SetProjectSaveMode(MP_COMPRESS_DCT_ZIGZAG);
    QTemporaryDir dir;
    auto series = ProjectSeries();
    double floorSum = 0.0, saveSum = 0.0, cores = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        const Clock::time_point t0 = Clock::now();
        {
            QSettings settings(dir.filePath("p.ini"), QSettings::IniFormat);
            series->SaveProject(settings, dir.path());
        }
        const double wall = Seconds(t0, Clock::now());
        cores += (CpuSeconds() - cpu0) / wall;
        saveSum += wall;
        state.SetIterationTime(wall);
        floorSum += PlainWrite(SideFiles(dir.path()), dir.path());
        ++runs;
    }
    MP_UI_SetBufferCompressionMode(0);
    if (runs == 0)
        return;
    state.counters["floor_ms"] = 1e3 * floorSum / runs;
    state.counters["ratio"] = saveSum / floorSum;
    state.counters["cores"] = cores / runs;
}

}  // namespace

// Arguments: format (0 JPEG, 1 8-bit TIFF), exposures.
BENCHMARK(BM_SeriesLoad_Files)
    ->ArgNames({"format", "count"})
    ->ArgsProduct({{0, 1}, {5, 9}})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Argument: on one load thread (0) or banded on the loading thread (1).
BENCHMARK(BM_SeriesLoad_PrepareOneFile)->ArgName("banded")->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// Argument: buffer compression off (0) or on (1).
BENCHMARK(BM_SeriesLoad_ProjectLoad)->ArgName("compressed")->Arg(0)->Arg(1)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesLoad_ProjectSave)->ArgName("compressed")->Arg(0)->Arg(1)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
