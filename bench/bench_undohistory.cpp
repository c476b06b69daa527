// Undo levels and history entries.
//
// BM_UndoSaveLevel writes one undo level of three 24-megapixel exposures
// (6000 x 4000) the way an undo point does: the project file and its data
// folder with buffer compression on, then the fitted picture "undo.png", the
// raw thumbnail "undo.dat" and "datetime.ini". BM_UndoRestoreLevel checks the
// level and reads it back. BM_HistoryCreateEntry writes one series entry into
// a history of 350 entries (100 projects, 250 series, every file present)
// with "Index" at 10 and at 100,000: the time must not depend on "Index".
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/MP_settings.h"
#include "exposureseries.h"
#include "historystore.h"
#include "projectfile.h"
#include "undolevels.h"

namespace {

// Every level holds kCount pictures of kW x kH, so one save or restore handles 3 x 24 = 72
// megapixels; both rate counters and the checks for a complete series rest on these three values.
constexpr unsigned kW = 6000;
constexpr unsigned kH = 4000;
constexpr int kCount = 3;

// Builds the series in memory and stops at the first buffer that can't be allocated. The result
// may then hold fewer than kCount exposures, even none, so callers must compare the size before
// using it.
std::unique_ptr<CExposureSeries> makeSeries()
{
    auto s = std::make_unique<CExposureSeries>();
    s->m_uiWidth = kW;
    s->m_uiHeight = kH;
    s->m_uiWidthPrev = kW / 6;
    s->m_uiHeightPrev = kH / 6;
    uint32_t x = 4711;
    for (int i = 0; i < kCount; ++i) {
        auto* e = new CExposure();
        e->m_uiWidth = kW;
        e->m_uiHeight = kH;
        e->m_uiWidthPrev = kW / 6;
        e->m_uiHeightPrev = kH / 6;
        if (!e->CreateBuffer()) {
            delete e;
            break;
        }
        for (unsigned r = 0; r < kH; ++r) {
            unsigned short* row = e->m_pusBuffer + size_t(r) * kW * 3;
            for (unsigned c = 0; c < kW * 3; ++c) {
                // The generator state runs on across rows and exposures, so the noise isn't
                // restarted for each picture.
                x = x * 1664525u + 1013904223u;
                // A ramp plus six bits of noise. c / 3 gives the three channels of a pixel the
                // same base: column 2, row 10, exposure 1 yields 10 + 70 + 3000 = 3080, plus 0 to
                // 63. The largest sum is 49999 + 63 = 50062, so the cast to 16 bits never wraps.
                row[c] = (unsigned short)(((c / 3) * 5 + r * 7 + unsigned(i) * 3000) % 50000 + ((x >> 24) & 63));
            }
        }
        e->m_sFileName = QString("img%1.tif").arg(i);
        e->m_bActive = true;
        s->m_vExposures.append(e);
    }
    // With three exposures the middle one, index 1, becomes master; the guard keeps an empty
    // series from being indexed.
    if (!s->m_vExposures.isEmpty()) s->SetMaster(s->m_vExposures[s->m_vExposures.size() / 2]);
    return s;
}

// Needs at least one exposure of kW x kH, since the picture is composed from element 0 with those
// fixed sizes. The first step that fails ends the save with false, leaving behind what was already
// written.
bool saveLevel(const QString& user, int level, CExposureSeries* series)
{
    const QString folder = UndoLevels::LevelFolder(user, level);
    QDir().mkpath(folder);
    ProjectFile::SSaveRequest r;
    r.projectPath = UndoLevels::LevelProjectPath(user, level);
    r.isActualProjectUndo = true;
    r.currentSeries = series;
    r.userFolder = user;
    if (ProjectFile::Save(r) != ProjectFile::ESaveResult::Committed) return false;
    int tw = 0, th = 0;
    UndoLevels::TimelineImageSize(1080, &tw, &th);
    std::vector<uint16_t> canvas, thumb;
    const CExposure* master = series->m_vExposures[0];
    // The thumbnail is derived from the canvas, so the canvas has to be composed first.
    if (!UndoLevels::ComposeCanvas(master->m_pusBuffer, int(kW), int(kH), tw, th, 0x2E2E2E, canvas) ||
        !UndoLevels::RawThumbnail(canvas, tw, th, thumb))
        return false;
    return UndoLevels::WritePng(folder, canvas, tw, th) && UndoLevels::WriteRawThumbnail(folder, thumb) &&
           UndoLevels::WriteDateTime(folder, UndoLevels::DateTimeText(QDateTime::currentDateTime()));
}

void BM_UndoSaveLevel(benchmark::State& state)
{
    MP_UI_SetBufferCompressionMode(1);
    MP_UI_SetUseMultithreadingMode(1);
    CExposureSeries::SetProjectSaveMode(ProjectFile::kSaveMode);
    auto series = makeSeries();
    if (series->m_vExposures.size() != kCount) {
        state.SkipWithError("not enough memory for the series");
        return;
    }
    QTemporaryDir dir;
    const QString user = dir.path() + "/";
    for (auto _ : state) {
        if (!saveLevel(user, 0, series.get())) state.SkipWithError("level not written");
        // Clean-up stays off the clock. Pending removals are waited for before the levels are
        // cleared, so they don't run on into the next timed save.
        state.PauseTiming();
        ProjectFile::WaitForPendingRemovals();
        UndoLevels::ClearLevels(user);
        state.ResumeTiming();
    }
    // The library multiplies this per-iteration amount by the iterations and divides by the
    // elapsed time: 72 megapixels in 2 s per save reads as 36.
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH * kCount * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
    MP_UI_SetBufferCompressionMode(0);
}

void BM_UndoRestoreLevel(benchmark::State& state)
{
    MP_UI_SetBufferCompressionMode(1);
    CExposureSeries::SetProjectSaveMode(ProjectFile::kSaveMode);
    QTemporaryDir dir;
    const QString user = dir.path() + "/";
    {
        // The inner scope frees the source series before timing starts, so its buffers aren't held
        // alongside the loaded ones.
        auto series = makeSeries();
        if (series->m_vExposures.size() != kCount || !saveLevel(user, 0, series.get())) {
            state.SkipWithError("could not write the level");
            return;
        }
    }
    for (auto _ : state) {
        // Declared inside the loop, so each pass loads into a fresh series, and destroying it
        // counts towards the time.
        CExposureSeries loaded;
        if (!UndoLevels::IsLevelRestorable(user, 0) ||
            !ProjectFile::LoadParticipants(UndoLevels::LevelProjectPath(user, 0), &loaded) ||
            loaded.m_vExposures.size() != kCount)
            state.SkipWithError("level did not open");
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH * kCount * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
    MP_UI_SetBufferCompressionMode(0);
}

void BM_HistoryCreateEntry(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString user = dir.path() + "/";
    CHistoryStore store(user);
    QDir().mkpath(store.Path());
    QStringList images;
    for (int i = 0; i < 260; ++i) {
        images << dir.path() + QString("/img%1.tif").arg(i);
        QFile f(images.last());
        f.open(QIODevice::WriteOnly);
    }
    // Entries 1 to 100 are projects with their own project path and images[0] as picture; entries
    // 101 to 350 take images[1] to images[250]. Each QSettings writes its file when it is
    // destroyed at the end of the pass.
    for (int n = 1; n <= 350; ++n) {
        QSettings ini(store.EntryPath(n), QSettings::IniFormat);
        const bool project = n <= 100;
        ini.setValue("IsProject", project);
        if (project) ini.setValue("ProjectPath", images[n]);
        ini.setValue("ProductFamily", 0);
        ini.setValue("Images", 1);
        ini.setValue("ImagePath_00000", images[project ? 0 : n - 100]);
    }
    const int index = int(state.range(0));
    std::vector<uint16_t> result(size_t(1200) * 800 * 3, 30000);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Set again before each creation, so every timed call starts from the same index whatever
        // the previous one did to it.
        store.SetIndex(index);
        SHistoryEntryData d;
        d.seriesLoaded = true;
        // Braced initialisers are evaluated left to right, so the second index sees k already
        // incremented: k = 0 gives images[0] and images[251], k = 9 gives images[1] and
        // images[250]. The pairs repeat after ten iterations.
        d.imagePaths = QStringList{images[k++ % 2], images[250 + k % 10]};
        d.result = result.data();
        d.resultWidth = 1200;
        d.resultHeight = 800;
        state.ResumeTiming();
        if (store.CreateEntry(d) < 0) state.SkipWithError("no entry");
    }
    state.counters["entries"] = double(store.ListedNumbers().size());
}

} // namespace

BENCHMARK(BM_UndoSaveLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UndoRestoreLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// The fixed count spares the library's trial runs, each of which would build the 350 entries
// again.
BENCHMARK(BM_HistoryCreateEntry)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
