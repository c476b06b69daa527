// The start-up texture load against plain reading of the same files: every
// group on, every slot needed, the generated texture files of the
// installation tree (drawn first when missing; the installation stores them
// packed). With HDRQ_BENCH_PLAIN_TEXTURES naming a folder, the "plain"
// variants load and read the unpacked ".dat" files there instead (unpacked
// from the installation's files first where missing).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <malloc.h>
#include <sstream>
#include <sys/resource.h>
#include <vector>

#include "core/MP_calc.h"
#include "texgen.h"
#include "texturecodec.h"
#include "textureloader.h"
#include "textureslots.h"

namespace {

QString TextureFolder()
{
    const QString dir = QString(HDRQ_BENCH_APP_DIR) + "/textures/";
    if (!QFileInfo::exists(dir + "textures.sha256")) TexGen::Generate(dir, {}, 3);
    return dir;
}

// Writes the unpacked ".dat" file of every entry missing from `dir`.
void UnpackMissing(const QString& dir)
{
    QDir().mkpath(dir);
    const QString packedDir = TextureFolder();
    for (const TextureSlots::SEntry& e : TextureSlots::kEntries) {
        const QString name = QString::fromStdString(TextureSlots::FileName(e));
        if (QFileInfo::exists(dir + name)) continue;
        QFile in(packedDir + name.left(name.size() - 4) + TextureCodec::kExtension);
        if (!in.open(QIODevice::ReadOnly)) continue;
        const QByteArray packed = in.readAll();
        QByteArray raw(qsizetype(e.FileBytes()), '\0');
        TextureCodec::Unpack(reinterpret_cast<const unsigned char*>(packed.constData()), size_t(packed.size()),
                             reinterpret_cast<unsigned char*>(raw.data()), e.FileBytes(), false);
        QFile out(dir + name);
        if (out.open(QIODevice::WriteOnly)) out.write(raw);
    }
}

// The folder of a variant: the installation's, or the unpacked files'.
QString FolderOf(bool plain)
{
    if (!plain) return TextureFolder();
    const QByteArray env = qgetenv("HDRQ_BENCH_PLAIN_TEXTURES");
    if (env.isEmpty()) return QString();
    static const QString dir = [&] {
        const QString d = QString::fromLocal8Bit(env) + "/";
        UnpackMissing(d);
        return d;
    }();
    return dir;
}

// The file an entry is stored in: the plain one, else the packed one.
QString StoredFile(const QString& dir, const TextureSlots::SEntry& e)
{
    const QString plain = dir + QString::fromStdString(TextureSlots::FileName(e));
    if (QFileInfo::exists(plain)) return plain;
    return plain.left(plain.size() - 4) + TextureCodec::kExtension;
}

// Peak resident size in decimal MB.
double PeakRssMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) * 1024.0 / 1e6;
}

void BM_TexturesLoadAll(benchmark::State& state, bool plain)
{
    const TextureLoader::SFolders folders{QString(), FolderOf(plain)};
    if (folders.install.isEmpty()) {
        state.SkipWithError("HDRQ_BENCH_PLAIN_TEXTURES is not set");
        return;
    }
    // What the process held before: the load's own share is the growth.
    const double before = PeakRssMB();
    std::array<bool, TextureSlots::kGroupCount> groups;
    groups.fill(true);
    for (auto _ : state) {
        state.PauseTiming();
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        // Freed memory goes back to the system, so every load writes into
        // fresh pages as the load at start-up does.
        malloc_trim(0);
        for (const TextureSlots::SEntry& e : TextureSlots::kEntries) MP_UI_SetTextureNeeded(e.slot, 1);
        state.ResumeTiming();
        std::ostringstream log;
        TextureLoader::LoadAllTextures(folders, groups, log);
        benchmark::DoNotOptimize(MP_UI_GetTexturePointer(600));
    }
    state.counters["texture_MB"] = TextureLoader::TextureMemoryMB();
    state.counters["peak_rss_MB"] = PeakRssMB();
    state.counters["peak_growth_MB"] = PeakRssMB() - before;
    MP_UI_FreeTexturesData();
    MP_UI_InitTexturesData();
}
BENCHMARK_CAPTURE(BM_TexturesLoadAll, installed, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TexturesLoadAll, plain, true)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TexturesPlainRead(benchmark::State& state, bool plain)
{
    const QString dir = FolderOf(plain);
    if (dir.isEmpty()) {
        state.SkipWithError("HDRQ_BENCH_PLAIN_TEXTURES is not set");
        return;
    }
    std::vector<char> buffer;
    int64_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const TextureSlots::SEntry& e : TextureSlots::kEntries) {
            QFile f(StoredFile(dir, e));
            if (!f.open(QIODevice::ReadOnly)) continue;
            buffer.resize(size_t(f.size()));
            total += f.read(buffer.data(), f.size());
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["file_MB"] = double(total) / 1048576.0;
}
BENCHMARK_CAPTURE(BM_TexturesPlainRead, installed, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TexturesPlainRead, plain, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// Plain reading as the loader's description has it: each file read whole
// into a fresh block, released after.
void BM_TexturesPlainReadAll(benchmark::State& state, bool plain)
{
    const QString dir = FolderOf(plain);
    if (dir.isEmpty()) {
        state.SkipWithError("HDRQ_BENCH_PLAIN_TEXTURES is not set");
        return;
    }
    int64_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const TextureSlots::SEntry& e : TextureSlots::kEntries) {
            QFile f(StoredFile(dir, e));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = f.readAll();
            total += bytes.size();
            benchmark::DoNotOptimize(bytes.constData());
        }
    }
    state.counters["file_MB"] = double(total) / 1048576.0;
}
BENCHMARK_CAPTURE(BM_TexturesPlainReadAll, installed, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TexturesPlainReadAll, plain, true)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference the load is held to: every file read whole, one after
// another, each into a block of its own that is kept until the last file is
// read, as the texture table keeps its slots. Each run starts from memory
// given back to the system, as the load does (the reads above reuse one
// buffer, or the block just freed, and so never pay for fresh pages).
void BM_TexturesPlainReadKept(benchmark::State& state, bool plain)
{
    const QString dir = FolderOf(plain);
    if (dir.isEmpty()) {
        state.SkipWithError("HDRQ_BENCH_PLAIN_TEXTURES is not set");
        return;
    }
    std::vector<std::pair<QString, qint64>> files;
    for (const TextureSlots::SEntry& e : TextureSlots::kEntries) {
        const QString path = StoredFile(dir, e);
        files.emplace_back(path, QFileInfo(path).size());
    }
    std::vector<void*> blocks;
    int64_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (void* b : blocks) std::free(b);
        blocks.clear();
        malloc_trim(0);
        state.ResumeTiming();
        total = 0;
        for (const auto& [path, size] : files) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) continue;
            void* block = std::malloc(size_t(size));
            if (!block) continue;
            blocks.push_back(block);
            total += f.read(static_cast<char*>(block), size);
        }
        benchmark::DoNotOptimize(blocks.data());
    }
    for (void* b : blocks) std::free(b);
    malloc_trim(0);
    state.counters["file_MB"] = double(total) / 1048576.0;
}
BENCHMARK_CAPTURE(BM_TexturesPlainReadKept, installed, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TexturesPlainReadKept, plain, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
