#include "textureloader.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "core/kernelthreads.h"

namespace TextureLoader {

namespace {

struct SConvertVars {
    const unsigned char* source;  // 16-bit RGB, little-endian
    unsigned char* destination;   // 8-bit RGB
    int64_t width;
};

// The upper byte of every 16-bit channel value, no rounding.
void TaskConvertTo8Bit(TaskFuncParams tp)
{
    const auto* v = static_cast<const SConvertVars*>(tp.vars);
    const int64_t from = int64_t(tp.first) * v->width * 3;
    const int64_t to = int64_t(tp.end) * v->width * 3;
    const unsigned char* s = v->source + from * 2;
    unsigned char* d = v->destination + from;
    for (int64_t i = from; i < to; ++i, s += 2) *d++ = s[1];
}

// The file to read: the per-user copy when there is one, else the
// installation's; empty when neither exists.
QString FindFile(const SFolders& folders, const QString& name)
{
    if (!folders.user.isEmpty() && QFileInfo::exists(folders.user + name)) return folders.user + name;
    if (!folders.install.isEmpty() && QFileInfo::exists(folders.install + name)) return folders.install + name;
    return QString();
}

// Reads up to `bytes` bytes from the start of a regular file into `block`;
// whatever the file does not provide stays zero.
void ReadInto(const QString& path, unsigned char* block, int64_t bytes)
{
    std::memset(block, 0, size_t(bytes));
    if (path.isEmpty()) return;
    // A FIFO, a device or a folder is never opened.
    const QFileInfo info(path);
    if (!info.isFile()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
    int64_t done = 0;
    while (done < bytes) {
        const qint64 got = file.read(reinterpret_cast<char*>(block) + done, bytes - done);
        if (got <= 0) break;
        done += got;
    }
}

}  // namespace

void LoadTexture(const SFolders& folders, const QString& name, int slot, int width, int height, int bytesPerPixel,
                 int type, int convert)
{
    if (!MP_UI_GetTextureNeeded(slot)) return;
    MP_UI_AllocTextureData(slot, width, height, bytesPerPixel, type);
    auto* block = static_cast<unsigned char*>(MP_UI_GetTexturePointer(slot));
    if (!block) return;
    const int64_t bytes = int64_t(width) * height * bytesPerPixel;
    ReadInto(FindFile(folders, name), block, bytes);

    // The conversion reads 6 bytes per pixel; other depths stay as they are.
    if (!convert || bytesPerPixel != 6) return;
    auto* small = static_cast<unsigned char*>(std::malloc(size_t(int64_t(width) * height * 3)));
    if (!small) return;
    SConvertVars vars{block, small, width};
    TaskFuncParams tp{};
    tp.xFirst = 0;
    tp.xEnd = width;
    tp.vars = &vars;
    MP_RunPlainPass(TaskConvertTo8Bit, tp, height);
    std::free(block);
    MP_UI_SetTextureData(slot, width, height, small, 3);
}

void LoadAllTextures(const SFolders& folders, const std::array<bool, TextureSlots::kGroupCount>& groups,
                     std::ostream& log)
{
    using namespace TextureSlots;
    for (int g = 0; g < kGroupCount; ++g) {
        if (!groups[size_t(g)]) continue;
        for (const SFixedSlots& fixed : kFixedSlots)
            if (fixed.group == g)
                for (int i = 0; i < fixed.count; ++i) MP_UI_SetTextureNeeded(fixed.slotList[i], 1);
        for (const SEntry& e : kEntries)
            if (e.group == g)
                LoadTexture(folders, QString::fromStdString(FileName(e)), e.slot, e.width, e.height,
                            kFileBytesPerPixel, e.type, e.Convert());
    }
    log << "LoadAllTextures - Texture Memory: " << TextureMemoryMB() << " MB" << std::endl;
}

void FreeAllTextures(std::ostream& log)
{
    MP_UI_FreeTexturesData();
    log << "FreeAllTextures - Texture Memory: " << TextureMemoryMB() << " MB" << std::endl;
}

double TextureMemoryMB() { return MP_UI_GetTextureMemory() * 9.5367431640625e-07; }

}  // namespace TextureLoader
