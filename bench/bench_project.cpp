// Saving and loading the series part of a project: nine 24-megapixel
// exposures (6000 x 4000) with their manual maps, with the buffer compression
// off and on (save mode 8, the rearrangement projects use). Figures are wall
// time per save or load; the files go to a temporary folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "blocks/MP_calc_compress.h"
#include "core/MP_settings.h"
#include "exposureseries.h"

namespace {

constexpr unsigned kW = 6000;
constexpr unsigned kH = 4000;
constexpr int kCount = 9;

// A camera-like picture: smooth gradients with a little noise, so the
// compression sees realistic data rather than constants.
std::unique_ptr<CExposureSeries> makeSeries()
{
    auto s = std::make_unique<CExposureSeries>();
    s->m_uiWidth = kW;
    s->m_uiHeight = kH;
    s->m_uiWidthPrev = kW / 6;
    s->m_uiHeightPrev = kH / 6;
    uint32_t x = 12345;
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
        e->m_sFileName = QString("img%1.tif").arg(i);
        e->m_bActive = true;
        s->m_vExposures.append(e);
    }
    s->SetMaster(s->m_vExposures[kCount / 2]);
    return s;
}

void BM_ProjectSave(benchmark::State& state)
{
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    CExposureSeries::SetProjectSaveMode(MP_COMPRESS_DCT_ZIGZAG);
    auto series = makeSeries();
    QTemporaryDir dir;
    for (auto _ : state) {
        QSettings settings(dir.filePath("p.ini"), QSettings::IniFormat);
        series->SaveProject(settings, dir.path());
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH * kCount * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
    MP_UI_SetBufferCompressionMode(0);
}

void BM_ProjectLoad(benchmark::State& state)
{
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    CExposureSeries::SetProjectSaveMode(MP_COMPRESS_DCT_ZIGZAG);
    QTemporaryDir dir;
    {
        auto series = makeSeries();
        QSettings settings(dir.filePath("p.ini"), QSettings::IniFormat);
        series->SaveProject(settings, dir.path());
    }
    for (auto _ : state) {
        CExposureSeries loaded;
        QSettings settings(dir.filePath("p.ini"), QSettings::IniFormat);
        loaded.LoadProject(settings, dir.path());
        if (loaded.m_vExposures.size() != kCount)
            state.SkipWithError("project did not load");
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH * kCount * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
    MP_UI_SetBufferCompressionMode(0);
}

} // namespace

BENCHMARK(BM_ProjectSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ProjectLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
