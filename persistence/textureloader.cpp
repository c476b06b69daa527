#include "textureloader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/MP_calc.h"
#include "core/kernelthreads.h"
#include "texturecodec.h"

namespace TextureLoader {

namespace {

// The packed name of a texture file: ".dat" replaced by the packed extension.
QString PackedName(const QString& name)
{
    const QString stem = name.endsWith(QLatin1String(".dat")) ? name.left(name.size() - 4) : name;
    return stem + QLatin1String(TextureCodec::kExtension);
}

// The file to read: the per-user copy when there is one, else the
// installation's; in each folder the plain file before the packed one. Empty
// when none exists.
struct SFound {
    QString path;
    bool packed = false;
};
SFound FindFile(const SFolders& folders, const QString& name)
{
    for (const QString& folder : {folders.user, folders.install}) {
        if (folder.isEmpty()) continue;
        if (QFileInfo::exists(folder + name)) return {folder + name, false};
        if (QFileInfo::exists(folder + PackedName(name))) return {folder + PackedName(name), true};
    }
    return {};
}

// What one thread keeps from one packed file to the next: the file's bytes
// and the unpacker.
struct SUnpackScratch {
    TextureCodec::CScratch packed;
    TextureCodec::CUnpacker unpacker;
};

// Unpacks a packed file into `block`: `bytes` bytes of the texture file, or
// with `upper` the upper bytes of its first `bytes` values. Whatever the file
// does not provide is zero.
void UnpackInto(const QString& path, unsigned char* block, int64_t bytes, bool upper, SUnpackScratch& scratch)
{
    int64_t done = 0;
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            // Only as much as a packed file of this texture can hold is read,
            // and for the 8-bit form only the header and the first frame.
            size_t size = std::min(size_t(std::max<qint64>(0, file.size())),
                                   TextureCodec::MaxPackedSize(upper ? 2 * bytes : bytes));
            unsigned char* packed = scratch.packed.Get(size);
            int64_t have = 0;
            auto readUpTo = [&](size_t end) {
                while (have < int64_t(end)) {
                    const qint64 got = file.read(reinterpret_cast<char*>(packed) + have, qint64(end) - have);
                    if (got <= 0) return;
                    have += got;
                }
            };
            readUpTo(std::min(size, TextureCodec::kHeaderBytes));
            if (upper && have == int64_t(TextureCodec::kHeaderBytes))
                size = std::min(size, TextureCodec::UpperFormBytes(packed));
            readUpTo(size);
            done = std::max<int64_t>(0, scratch.unpacker.Unpack(packed, size_t(have), block, bytes, upper));
        }
    }
    if (done < bytes) std::memset(block + done, 0, size_t(bytes - done));
}

// Reads up to `bytes` bytes from the start of a regular file into `block`;
// whatever the file does not provide is zero.
void ReadInto(const QString& path, unsigned char* block, int64_t bytes)
{
    int64_t done = 0;
    // A FIFO, a device or a folder is never opened.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            while (done < bytes) {
                const qint64 got = file.read(reinterpret_cast<char*>(block) + done, bytes - done);
                if (got <= 0) break;
                done += got;
            }
        }
    }
    if (done < bytes) std::memset(block + done, 0, size_t(bytes - done));
}

// The upper byte of each of `n` little-endian 16-bit values, sixteen (or
// four) at a time.
void UpperBytes(const unsigned char* wide, unsigned char* out, int64_t n)
{
    int64_t k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= n; k += 16) {
        const __m128i a = _mm_srli_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(wide + 2 * k)), 8);
        const __m128i b = _mm_srli_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(wide + 2 * k + 16)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(a, b));
    }
#endif
    for (; k + 4 <= n; k += 4) {
        uint64_t w;
        std::memcpy(&w, wide + 2 * k, 8);
        const uint32_t packed = uint32_t((w >> 8) & 0xFF) | uint32_t((w >> 16) & 0xFF00) |
                                uint32_t((w >> 24) & 0xFF0000) | uint32_t((w >> 32) & 0xFF000000);
        std::memcpy(out + k, &packed, 4);
    }
    for (; k < n; ++k) out[k] = wide[2 * k + 1];
}

// Reads a 16-bit RGB file in small pieces and keeps the upper byte of every
// value (no rounding) in `small` (`values` bytes); what the file does not
// provide is zero. The pieces stay in the cache, and no 16-bit copy of the
// whole picture is ever held.
void ReadConverted(const QString& path, unsigned char* small, int64_t values)
{
    int64_t done = 0;  // values written
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            constexpr int64_t kPiece = 1 << 18;  // bytes, even
            std::vector<unsigned char> buffer(static_cast<size_t>(kPiece));
            unsigned char* piece = buffer.data();
            while (done < values) {
                const int64_t want = std::min(kPiece, (values - done) * 2);
                int64_t have = 0;
                while (have < want) {
                    const qint64 got = file.read(reinterpret_cast<char*>(piece) + have, want - have);
                    if (got <= 0) break;
                    have += got;
                }
                const int64_t pairs = have / 2;
                UpperBytes(piece, small + done, pairs);
                done += pairs;
                if (have < want) break;
            }
        }
    }
    if (done < values) std::memset(small + done, 0, size_t(values - done));
}

// Fills one needed slot.
void LoadOne(const SFolders& folders, const QString& name, int slot, int width, int height, int bytesPerPixel,
             int type, int convert, SUnpackScratch& scratch)
{
    // The conversion reads 6 bytes per pixel; other depths stay as they are.
    if (!convert || bytesPerPixel != 6) {
        MP_UI_AllocTextureData(slot, width, height, bytesPerPixel, type);
        auto* block = static_cast<unsigned char*>(MP_UI_GetTexturePointer(slot));
        if (!block) return;
        const SFound file = FindFile(folders, name);
        const int64_t bytes = int64_t(width) * height * bytesPerPixel;
        if (file.packed)
            UnpackInto(file.path, block, bytes, false, scratch);
        else
            ReadInto(file.path, block, bytes);
        return;
    }
    // Converted textures go straight into their 8-bit slot.
    MP_UI_AllocTextureData(slot, width, height, 3, type);
    auto* small = static_cast<unsigned char*>(MP_UI_GetTexturePointer(slot));
    if (!small) return;
    const SFound file = FindFile(folders, name);
    if (file.packed)
        UnpackInto(file.path, small, int64_t(width) * height * 3, true, scratch);
    else
        ReadConverted(file.path, small, int64_t(width) * height * 3);
}

struct SLoadVars {
    const SFolders* folders;
    const std::vector<const TextureSlots::SEntry*>* entries;
    std::atomic<size_t> next{0};
};

// One band of the start-up load: takes the next entry not yet taken until
// none is left. The entries come largest first, so the last ones taken are
// small and every band finishes at about the same time.
void TaskLoadEntries(TaskFuncParams tp)
{
    auto* v = static_cast<SLoadVars*>(tp.vars);
    SUnpackScratch scratch;
    for (size_t i = v->next++; i < v->entries->size(); i = v->next++) {
        const TextureSlots::SEntry& e = *(*v->entries)[i];
        LoadOne(*v->folders, QString::fromStdString(TextureSlots::FileName(e)), e.slot, e.width, e.height,
                TextureSlots::kFileBytesPerPixel, e.type, e.Convert(), scratch);
    }
}

// The bytes an entry's load unpacks or reads: the whole file for a 16-bit
// slot, half of it for an 8-bit one.
int64_t LoadWork(const TextureSlots::SEntry& e) { return e.Convert() ? e.FileBytes() / 2 : e.FileBytes(); }

}  // namespace

void LoadTexture(const SFolders& folders, const QString& name, int slot, int width, int height, int bytesPerPixel,
                 int type, int convert)
{
    if (!MP_UI_GetTextureNeeded(slot)) return;
    SUnpackScratch scratch;
    LoadOne(folders, name, slot, width, height, bytesPerPixel, type, convert, scratch);
}

namespace {

// The slots offered for reading on first use and the folders their files
// are looked for in; read under the engine's texture lock.
struct SOffered {
    SFolders folders;
    std::vector<const TextureSlots::SEntry*> bySlot;
};
SOffered s_offered;

void ReadOffered(int slot)
{
    if (slot < 0 || size_t(slot) >= s_offered.bySlot.size() || !s_offered.bySlot[size_t(slot)]) return;
    const TextureSlots::SEntry& e = *s_offered.bySlot[size_t(slot)];
    SUnpackScratch scratch;
    LoadOne(s_offered.folders, QString::fromStdString(TextureSlots::FileName(e)), e.slot, e.width, e.height,
            TextureSlots::kFileBytesPerPixel, e.type, e.Convert(), scratch);
}

// The entries of the switched-on groups whose slot is needed, one per slot.
// The groups take their turn in order, and a later group's file replaces an
// earlier one in a shared slot: only the last file of each needed slot is
// read. The groups mark their fixed slots first.
std::vector<const TextureSlots::SEntry*> NeededBySlot(const std::array<bool, TextureSlots::kGroupCount>& groups)
{
    using namespace TextureSlots;
    std::vector<const SEntry*> bySlot(MP_MAX_TEXTURES, nullptr);
    for (int g = 0; g < kGroupCount; ++g) {
        if (!groups[size_t(g)]) continue;
        for (const SFixedSlots& fixed : kFixedSlots)
            if (fixed.group == g)
                for (int i = 0; i < fixed.count; ++i) MP_UI_SetTextureNeeded(fixed.slotList[i], 1);
        // A slot no slider marked is skipped before any allocation or file access.
        for (const SEntry& e : kEntries)
            if (e.group == g && e.slot >= 0 && e.slot < MP_MAX_TEXTURES && MP_UI_GetTextureNeeded(e.slot))
                bySlot[size_t(e.slot)] = &e;
    }
    return bySlot;
}

}  // namespace

void OfferAllTextures(const SFolders& folders, const std::array<bool, TextureSlots::kGroupCount>& groups,
                      std::ostream& log)
{
    MP_UI_SetTextureSource(nullptr);
    s_offered.folders = folders;
    s_offered.bySlot = NeededBySlot(groups);
    double bytes = 0.0;
    int count = 0;
    for (const TextureSlots::SEntry* e : s_offered.bySlot)
        if (e) {
            ++count;
            bytes += double(e->width) * e->height * (e->Convert() ? 3 : TextureSlots::kFileBytesPerPixel);
        }
    MP_UI_SetTextureSource(ReadOffered);
    log << "LoadAllTextures - Texture Memory: " << TextureMemoryMB() << " MB" << std::endl;
    if (count > 0)
        log << "LoadAllTextures - " << count << " textures read on first use: " << bytes * 9.5367431640625e-07
            << " MB" << std::endl;
}

void LoadAllTextures(const SFolders& folders, const std::array<bool, TextureSlots::kGroupCount>& groups,
                     std::ostream& log)
{
    using namespace TextureSlots;
    const std::vector<const SEntry*> bySlot = NeededBySlot(groups);
    std::vector<const SEntry*> needed;
    for (const SEntry* e : bySlot)
        if (e) needed.push_back(e);
    if (!needed.empty()) {
        std::stable_sort(needed.begin(), needed.end(),
                         [](const SEntry* a, const SEntry* b) { return LoadWork(*a) > LoadWork(*b); });
        SLoadVars vars{&folders, &needed};
        TaskFuncParams tp{};
        tp.vars = &vars;
        MP_RunTablePass(TaskLoadEntries, tp, int(needed.size()));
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
