// Saving and opening a whole project file: nine 24-megapixel exposures
// (6000 x 4000) with their manual maps, buffer compression off (0) and on (1).
// The save runs the complete commit (linked copy of the data folder, flush,
// renames) over the previous project; the counter "commit_pct" is what the
// commit adds to the series' own part of the same save, in percent, and
// "cleanup_s" the background removal of the previous data folder that the
// save leaves behind (waited for between saves, outside the timing). The
// files go to a temporary folder made at run time.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "blocks/MP_calc_compress.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "project.h"
#include "projectfile.h"

namespace {

constexpr unsigned kW = 6000;
constexpr unsigned kH = 4000;
constexpr int kCount = 9;

// Smooth gradients with a little noise, so the compression sees camera-like
// data rather than constants.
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
                x = x * 1664525u + 1013904223u;
                row[c] = (unsigned short)(((c / 3) * 5 + r * 7 + unsigned(i) * 3000) % 50000 + ((x >> 24) & 63));
            }
        }
        for (size_t k = 0; k < size_t(kW) * kH; k += 5) e->m_psMWeight[k] = short(int(k % 2000) - 1000);
        e->m_sFileName = QString("img%1.tif").arg(i);
        e->m_bActive = true;
        s->m_vExposures.append(e);
    }
    if (!s->m_vExposures.isEmpty()) s->SetMaster(s->m_vExposures[s->m_vExposures.size() / 2]);
    return s;
}

// The current series as the project writer sees it, timing its own part.
class TimedSeries : public IProject {
public:
    explicit TimedSeries(CExposureSeries* series) : m_pSeries(series) {}
    void SaveProject(QSettings& settings, QString const& dataFolder) const override
    {
        QElapsedTimer t;
        t.start();
        m_pSeries->SaveProject(settings, dataFolder);
        m_dSeconds += double(t.nsecsElapsed()) * 1e-9;
    }
    void LoadProject(QSettings& settings, QString const& dataFolder) override
    {
        m_pSeries->LoadProject(settings, dataFolder);
    }
    mutable double m_dSeconds = 0.0;

private:
    CExposureSeries* m_pSeries;
};

void BM_ProjectFileSave(benchmark::State& state)
{
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    CExposureSeries::SetProjectSaveMode(ProjectFile::kSaveMode);
    auto series = makeSeries();
    if (series->m_vExposures.size() != kCount) {
        state.SkipWithError("not enough memory for the series");
        return;
    }
    QTemporaryDir dir;
    TimedSeries timed(series.get());
    ProjectFile::SSaveRequest r;
    r.projectPath = dir.filePath("bench.hdrQuorbel");
    r.currentSeries = &timed;
    // A previous project to save over, as every save but the first does.
    if (ProjectFile::Save(r) != ProjectFile::ESaveResult::Committed) {
        state.SkipWithError("first save failed");
        return;
    }
    timed.m_dSeconds = 0.0;
    double total = 0.0;
    double cleanup = 0.0;
    for (auto _ : state) {
        // Saves follow each other seconds apart at the least: the previous
        // data folder's removal, which runs after the commit on a thread of
        // its own, is timed apart (cleanup_s).
        state.PauseTiming();
        QElapsedTimer c;
        c.start();
        ProjectFile::WaitForPendingRemovals();
        cleanup += double(c.nsecsElapsed()) * 1e-9;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (ProjectFile::Save(r) != ProjectFile::ESaveResult::Committed) state.SkipWithError("save failed");
        total += double(t.nsecsElapsed()) * 1e-9;
    }
    state.counters["series_s"] = timed.m_dSeconds / double(state.iterations());
    state.counters["commit_pct"] = 100.0 * (total - timed.m_dSeconds) / timed.m_dSeconds;
    state.counters["cleanup_s"] = cleanup / double(state.iterations());
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH * kCount * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
    MP_UI_SetBufferCompressionMode(0);
}

void BM_ProjectFileOpen(benchmark::State& state)
{
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    CExposureSeries::SetProjectSaveMode(ProjectFile::kSaveMode);
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.hdrQuorbel");
    {
        auto series = makeSeries();
        ProjectFile::SSaveRequest r;
        r.projectPath = path;
        r.currentSeries = series.get();
        if (series->m_vExposures.size() != kCount || ProjectFile::Save(r) != ProjectFile::ESaveResult::Committed) {
            state.SkipWithError("could not write the project");
            return;
        }
    }
    for (auto _ : state) {
        ProjectFile::SOpenInfo info;
        CExposureSeries loaded;
        if (ProjectFile::CheckProject(path, &info) != ProjectFile::EOpenCheck::Ok ||
            !ProjectFile::LoadParticipants(path, &loaded) || loaded.m_vExposures.size() != kCount)
            state.SkipWithError("project did not open");
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH * kCount * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
    MP_UI_SetBufferCompressionMode(0);
}

} // namespace

BENCHMARK(BM_ProjectFileSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ProjectFileOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
