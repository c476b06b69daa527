// The result writer on a 24-megapixel 16-bit image: every ending with and
// without a master file, a crop with caption, and the metadata step alone
// (to compare with the whole save).
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "ImageFiles.h"
#include "resultimagewriter.h"

namespace {

constexpr int kW = 6000, kH = 4000;
// Benchmark arguments are indices into this table, so its order and length are tied to the
// registrations below: 0 to 9 for whole saves, 0 to 5 (.tif to .jp2) for the metadata step.
const char* const kEndings[] = {".tif", ".pn8", ".jpg", ".tiff", ".png", ".jp2", ".hdr", ".exr", ".tif32", ".pfm"};

// Built on the first call and kept until the process ends, so requests can hold its data pointer.
// At two bytes a sample, 6000 x 4000 x 3 samples take 144 MB.
const std::vector<unsigned short>& Image()
{
    static std::vector<unsigned short> image = [] {
        std::vector<unsigned short> b(size_t(kW) * kH * 3);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c)
                    b[(size_t(y) * kW + x) * 3 + c] = imagefiles::patternValue(x, y, c);
        return b;
    }();
    return image;
}

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the small master once and afterwards only hands out its path. The EXIF values go into the
// finished file, so writeExif has to follow the save.
QString Master()
{
    static QString master = [] {
        const QString path = Dir().path() + "/master.jpg";
        FIBITMAP* b = imagefiles::makeBitmap8(64, 48, 24);
        imagefiles::save(b, FIF_JPEG, path, 90);
        FreeImage_Unload(b);
        imagefiles::ExifValues v;
        v.make = "Quorbel";
        v.model = "TestCam";
        v.dateTimeOriginal = "2026:01:02 03:04:05";
        v.exposureNumerator = 1;
        v.exposureDenominator = 250;
        imagefiles::writeExif(path, v);
        return path;
    }();
    return master;
}

// Each benchmark here calls this first, because a filter can select any one of them alone. The
// sink drops the writer's reports.
void Quiet()
{
    ResultWriter::SetReportSink([](unsigned int, const QString&, unsigned int, float) {});
    ResultWriter::InstallTiffHandlers();
}

void BM_SaveEnding(benchmark::State& state)
{
    Quiet();
    const char* ending = kEndings[state.range(0)];
    const bool master = state.range(1) != 0;
    state.SetLabel(std::string(ending) + (master ? " master" : " plain"));
    ResultWriter::SSaveRequest r;
    r.path = Dir().path() + "/out" + ending;
    // Image() and Master() are evaluated before the loop, so building the picture and the master
    // stays out of the save's time.
    r.buffer = Image().data();
    r.width = kW;
    r.height = kH;
    r.masterPath = master ? Master() : QString();
    for (auto _ : state) benchmark::DoNotOptimize(ResultWriter::SaveImageFile(r));
}
BENCHMARK(BM_SaveEnding)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveCropCaption(benchmark::State& state)
{
    Quiet();
    // The caption is drawn with the GUI application's fonts.
    static int argc = 1;
    static char name[] = "hdrq_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // Qt picks the platform while the application is constructed, so the variable has to be
        // set before that. argc and argv are static because the application refers to them for as
        // long as it lives.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
    SCropData crop;
    crop.bValid = true;
    crop.rectSelection.Set(0.1f, 0.1f, 0.9f, 0.9f);
    crop.strText = "Quorbel";
    crop.bTextBackground = true;
    ResultWriter::SSaveRequest r;
    r.path = Dir().path() + "/crop.tiff";
    r.buffer = Image().data();
    r.width = kW;
    r.height = kH;
    // Only the address is stored, so crop has to stay alive until the last save.
    r.crop = &crop;
    for (auto _ : state) benchmark::DoNotOptimize(ResultWriter::SaveImageFile(r));
}
BENCHMARK(BM_SaveCropCaption)->Iterations(1)->Unit(benchmark::kMillisecond);

// The metadata step alone, on a file of the ending written beforehand.
void BM_SaveMetadataOnly(benchmark::State& state)
{
    Quiet();
    const char* ending = kEndings[state.range(0)];
    state.SetLabel(ending);
    ResultWriter::SSaveRequest r;
    r.path = Dir().path() + "/meta" + ending;
    r.buffer = Image().data();
    r.width = kW;
    r.height = kH;
    ResultWriter::SaveImageFile(r);
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so the old copy is removed first. Each iteration thus
        // starts from a file the metadata step has not touched, and the pause keeps the copying
        // out of the time.
        QFile::remove(Dir().path() + "/copy" + ending);
        QFile::copy(r.path, Dir().path() + "/copy" + ending);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ResultWriter::CopyMasterMetadata(Master(), Dir().path() + "/copy" + ending, kW, kH));
    }
}
BENCHMARK(BM_SaveMetadataOnly)->DenseRange(0, 5)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
