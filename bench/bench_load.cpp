// Loading an exposure file: decoding with FreeImage plus the conversion into
// 16-bit RGB, for a 24-megapixel 8-bit JPEG, 16-bit TIFF and float OpenEXR,
// converted on the calling thread (as the loader threads do) and in bands on
// every core (as the series does). The files are written once into a
// temporary folder. "decode+convert" times both; "convert" only the
// conversion of an already decoded bitmap (a fresh copy per iteration, since
// the float conversion clears negative samples in its source).
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <vector>

#include "ImageFiles.h"
#include "core/MP_calc.h"
#include "exposure.h"

namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;

enum EFormat { JPEG = 0, TIFF16 = 1, EXR = 2 };

struct Files {
    QTemporaryDir dir;
    QString path[3];
    Files()
    {
        path[JPEG] = dir.filePath("bench24.jpg");
        path[TIFF16] = dir.filePath("bench24.tif");
        path[EXR] = dir.filePath("bench24.exr");
        FIBITMAP* b8 = imagefiles::makeBitmap8(kW, kH, 24);
        imagefiles::save(b8, FIF_JPEG, path[JPEG], JPEG_QUALITYSUPERB);
        FreeImage_Unload(b8);
        FIBITMAP* b16 = imagefiles::makeRGB16(kW, kH);
        imagefiles::save(b16, FIF_TIFF, path[TIFF16], TIFF_NONE);
        FreeImage_Unload(b16);
        FIBITMAP* bf = imagefiles::makeRGBF(kW, kH, 24.0f);
        imagefiles::save(bf, FIF_EXR, path[EXR], EXR_FLOAT | EXR_PIZ);
        FreeImage_Unload(bf);
    }
};

Files& files()
{
    static Files f;
    return f;
}

void setThreads(benchmark::State& state, bool banded)
{
    const int threads = QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    state.counters["threads"] = banded ? threads : 1;
}

void BM_LoadAndConvert(benchmark::State& state)
{
    const EFormat format = (EFormat)state.range(0);
    const bool banded = state.range(1) != 0;
    const QString& path = files().path[format];
    setThreads(state, banded);
    std::vector<unsigned short> picture((size_t)kW * kH * 3);
    for (auto _ : state) {
        FIBITMAP* b = CExposure::DecodeImageFile(path, nullptr);
        if (!b) {
            state.SkipWithError("decoding failed");
            break;
        }
        CExposure::own_FreeImage_ConvertToRGB16(b, picture.data(), banded);
        FreeImage_Unload(b);
        benchmark::DoNotOptimize(picture.data());
    }
    state.counters["MP/s"] = benchmark::Counter((double)kW * kH * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Convert(benchmark::State& state)
{
    const EFormat format = (EFormat)state.range(0);
    const bool banded = state.range(1) != 0;
    setThreads(state, banded);
    FIBITMAP* decoded = CExposure::DecodeImageFile(files().path[format], nullptr);
    if (!decoded) {
        state.SkipWithError("decoding failed");
        return;
    }
    std::vector<unsigned short> picture((size_t)kW * kH * 3);
    for (auto _ : state) {
        state.PauseTiming();
        FIBITMAP* b = FreeImage_Clone(decoded);
        state.ResumeTiming();
        CExposure::own_FreeImage_ConvertToRGB16(b, picture.data(), banded);
        benchmark::DoNotOptimize(picture.data());
        state.PauseTiming();
        FreeImage_Unload(b);
        state.ResumeTiming();
    }
    FreeImage_Unload(decoded);
    state.counters["MP/s"] = benchmark::Counter((double)kW * kH * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Arguments: format (0 JPEG, 1 16-bit TIFF, 2 float EXR), banded (0 single, 1 all cores).
BENCHMARK(BM_LoadAndConvert)
    ->ArgNames({"format", "banded"})
    ->ArgsProduct({{JPEG, TIFF16, EXR}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert)
    ->ArgNames({"format", "banded"})
    ->ArgsProduct({{JPEG, TIFF16, EXR}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
