// The series exports: a whole movie (frames rendered, encoded and packed)
// against the container assembly alone, and the relief scene at three
// densities, written through the buffered formatter and, for comparison, one
// number at a time through a text stream.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

#include "core/MP_settings.h"
#include "movieexport.h"
#include "resultimagewriter.h"
#include "vrmlexport.h"

namespace {

void EnsureApplication()
{
    // QGuiApplication keeps references to argc and argv, so they must live as long as the
    // application, hence the statics.
    static int argc = 1;
    static char name[] = "hdrq_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // The platform is chosen when the application is constructed, so the variable has to be
        // set first. An application that already exists keeps its own platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
    // An empty sink drops the writer's reports, so they neither clutter the output nor add to the
    // measured time.
    ResultWriter::SetReportSink([](unsigned, const QString&, unsigned, float) {});
}

// Three exposures and a result of w x h with smooth gradients.
struct SSeries {
    // Owns the pixels; source only holds raw pointers into these vectors. A copy of the struct
    // would still point into the original's pictures.
    std::vector<std::vector<unsigned short>> pictures;
    MovieExport::SFrameSource source;
    SSeries(int w, int h)
    {
        // Picture k is the same gradient scaled by (k + 1) / 4: the first three, at a quarter, a
        // half and three quarters, are the exposures, and the last, at full scale, is the result.
        for (int k = 0; k < 4; ++k) {
            std::vector<unsigned short> p(size_t(w) * h * 3);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c)
                        p[(size_t(y) * w + x) * 3 + c] =
                            static_cast<unsigned short>(((x * 40000) / w + (y * 20000) / h + c * 3000) * (k + 1) / 4);
            pictures.push_back(std::move(p));
        }
        for (int k = 0; k < 3; ++k) source.exposures.append(pictures[k].data());
        source.result = pictures[3].data();
        source.width = w;
        source.height = h;
    }
};

const SSeries& Series()
{
    // Static, because the requests copy the raw pointers and the pixels must outlive each run; it
    // also builds the pictures only once.
    static SSeries s(2400, 1600);
    return s;
}

void BM_MovieExportTotal(benchmark::State& state)
{
    EnsureApplication();
    MP_UI_SetIdealThreadCount(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    MovieExport::SMovieRequest req;
    req.source = Series().source;
    req.quality = 80;
    req.caption = "Titel - Autor";
    req.frameFolder = dir.path() + "/user/";
    req.moviePath = dir.path() + "/movie.mov";
    for (auto _ : state) benchmark::DoNotOptimize(MovieExport::RenderMovie(req));
    const int frames = req.source.Count();
    state.counters["frames"] = frames;
    // Seconds per frame (shown with an "m" for milliseconds).
    state.counters["per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MovieExportTotal)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MovieContainerAssembly(benchmark::State& state)
{
    EnsureApplication();
    QTemporaryDir dir;
    // Eight frames as the movie export encodes them (800 x 600 JPEG).
    std::vector<unsigned short> canvas(800 * 600 * 3);
    for (size_t i = 0; i < canvas.size(); ++i) canvas[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
    QStringList frames;
    // The frames are encoded once, before the loop, so the timed part is only the packing of
    // finished files.
    for (int i = 0; i < 8; ++i) {
        const QString f = dir.path() + QString::asprintf("/%04d.jpg", i);
        ResultWriter::SaveJpgImageFileSimple(f, canvas.data(), 80, 800, 600);
        frames << f;
    }
    for (auto _ : state) benchmark::DoNotOptimize(MovieExport::WriteMovie(dir.path() + "/m.mov", frames));
}
BENCHMARK(BM_MovieContainerAssembly)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the relief scene ------------------------------------------------------------------------------------------

struct SScene {
    VrmlExport::SGrid grid;
    std::vector<unsigned short> heights;
    explicit SScene(float density) : grid(VrmlExport::GridSize(4000, 3000, density))
    {
        // Three values per grid point, like an RGB picture; WriteStreamed takes the height from
        // the middle one.
        heights.resize(size_t(grid.x * grid.y * 3));
        // The factor is odd, so the heights run through all 65536 values before they repeat, the
        // same way in every run.
        for (size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<unsigned short>((i * 40503u) & 0xFFFF);
    }
};

const VrmlExport::SScene kScene{10.0f, 1.5f, 1, true, 0.3f};

void BM_VrmlBuffered(benchmark::State& state)
{
    // The argument is ten times the density: 1, 5 and 10 stand for 0.1, 0.5 and 1.0.
    const SScene s(float(state.range(0)) / 10.0f);
    // The null device discards the data, which leaves the formatting and the write calls as the
    // cost, without a disk.
    QFile sink("/dev/null");
    sink.open(QIODevice::WriteOnly);
    for (auto _ : state) benchmark::DoNotOptimize(VrmlExport::WriteScene(sink, s.heights.data(), s.grid, kScene, "t"));
    state.counters["vertices"] = double(VrmlExport::VertexCount(s.grid));
}
BENCHMARK(BM_VrmlBuffered)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene's numbers, each formatted and streamed on its own.
void WriteStreamed(QTextStream& t, const SScene& s)
{
    const auto& g = s.grid;
    // Writes the top surface and then the bottom one, so the bottom vertices are numbered from g.x
    // * g.y.
    for (int surface = 0; surface < 2; ++surface)
        for (int64_t j = 0; j < g.y; ++j) {
            for (int64_t i = 0; i < g.x; ++i) {
                const auto v = VrmlExport::Vertex(g, kScene, i, j, s.heights[size_t((j * g.x + i) * 3 + 1)]);
                t << QString::number(v.x, 'f', 4) << ' ' << QString::number(v.y, 'f', 4) << ' '
                  << QString::number(surface ? v.bottomZ : v.topZ, 'f', 4) << ',';
            }
            t << '\n';
        }
    // The index list is written twice. One numbering fits both the vertices above and the texture
    // coordinates below, since both go surface by surface and row by row.
    for (int pass = 0; pass < 2; ++pass)
        for (int64_t shift : {int64_t(0), g.x * g.y})
            for (int64_t j = 0; j + 1 < g.y; ++j)
                for (int64_t i = 0; i + 1 < g.x; ++i) {
                    // Each cell becomes two triangles, each closed by -1. On a grid 3 points wide
                    // the first cell has a = 0 and b = 3 and gives 0 1 3 and 1 4 3. A grid with a
                    // single row or column gives none.
                    const int64_t a = j * g.x + i + shift, b = a + g.x;
                    t << a << ' ' << a + 1 << ' ' << b << " -1 " << a + 1 << ' ' << b + 1 << ' ' << b << " -1 ";
                }
    for (int surface = 0; surface < 2; ++surface)
        for (int64_t j = 0; j < g.y; ++j)
            for (int64_t i = 0; i < g.x; ++i) {
                float u = 0, v = 0;
                VrmlExport::TextureCoordinate(g, i, j, &u, &v);
                t << QString::number(u, 'f', 6) << ' ' << QString::number(v, 'f', 6) << ',';
            }
    // Without the flush, the text still buffered would be written during the next iteration or
    // after the timing.
    t.flush();
}

void BM_VrmlStreamed(benchmark::State& state)
{
    const SScene s(float(state.range(0)) / 10.0f);
    QFile sink("/dev/null");
    sink.open(QIODevice::WriteOnly);
    // Declared after the sink so that it is destroyed first, while the device it writes to still
    // exists.
    QTextStream t(&sink);
    for (auto _ : state) WriteStreamed(t, s);
    state.counters["vertices"] = double(VrmlExport::VertexCount(s.grid));
}
BENCHMARK(BM_VrmlStreamed)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
