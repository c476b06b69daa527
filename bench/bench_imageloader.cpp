// The parallel image loader: 3 and 9 files of 24 megapixels (8-bit JPEG and
// 16-bit uncompressed TIFF) decoded by one CImageLoader, with one load at a
// time and with as many at once as the machine has threads. The files are
// written once into a temporary folder (one picture per format, copied to
// nine names). Each iteration creates a loader, runs it and unloads the
// bitmaps; "files/s" counts decoded files.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "ImageFiles.h"
#include "imageloader.h"

namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;
constexpr int kCopies = 9;

enum EFormat { JPEG = 0, TIFF16 = 1 };

struct LoaderFiles {
    QTemporaryDir dir;
    QStringList paths[2];
    bool ok = true;
    LoaderFiles()
    {
        const QString jpeg = dir.filePath("serie_0.jpg");
        const QString tiff = dir.filePath("serie_0.tif");
        FIBITMAP* b8 = imagefiles::makeBitmap8(kW, kH, 24);
        ok = ok && imagefiles::save(b8, FIF_JPEG, jpeg, JPEG_QUALITYSUPERB);
        FreeImage_Unload(b8);
        FIBITMAP* b16 = imagefiles::makeRGB16(kW, kH);
        ok = ok && imagefiles::save(b16, FIF_TIFF, tiff, TIFF_NONE);
        FreeImage_Unload(b16);
        paths[JPEG] << jpeg;
        paths[TIFF16] << tiff;
        for (int i = 1; i < kCopies; ++i) {
            const QString j = dir.filePath(QString("serie_%1.jpg").arg(i));
            const QString t = dir.filePath(QString("serie_%1.tif").arg(i));
            ok = ok && QFile::copy(jpeg, j) && QFile::copy(tiff, t);
            paths[JPEG] << j;
            paths[TIFF16] << t;
        }
    }
};

LoaderFiles& loaderFiles()
{
    static LoaderFiles f;
    return f;
}

void BM_ImageLoader(benchmark::State& state)
{
    const EFormat format = (EFormat)state.range(0);
    const int count = (int)state.range(1);
    const int threads = state.range(2) != 0 ? QThread::idealThreadCount() : 1;
    LoaderFiles& f = loaderFiles();
    if (!f.ok) {
        state.SkipWithError("writing the files failed");
        return;
    }
    for (auto _ : state) {
        CImageLoader loader;
        loader.m_iMaxRunning = threads;
        for (int i = 0; i < count; ++i)
            loader.Enqueue(f.paths[format][i], true);
        loader.Load();
        bool failed = false;
        for (FIBITMAP* b : loader.m_ResultBitmaps) {
            failed = failed || !b;
            if (b)
                FreeImage_Unload(b);
        }
        if (failed) {
            state.SkipWithError("a file did not load");
            break;
        }
    }
    state.counters["threads"] = threads;
    state.counters["files/s"] = benchmark::Counter((double)count, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Arguments: format (0 JPEG, 1 16-bit TIFF), files (3 or 9), all (0 one load
// at a time, 1 the ideal thread count at once).
BENCHMARK(BM_ImageLoader)
    ->ArgNames({"format", "files", "all"})
    ->ArgsProduct({{JPEG, TIFF16}, {3, 9}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
