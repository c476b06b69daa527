// Text headers read before FreeImage sees the file: Radiance RGBE, PFM and
// PNM. Each check accepts only the plain form the format describes, takes
// sizes as 64-bit values that must fit 1..2^31-1 and the allocation limit,
// and wants at least as many bytes after the header as the smallest
// encoding of the declared pixels takes.
#include "imageheaders.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"

namespace ImageHeaders {

namespace {

constexpr int64_t kMaxSide = 2147483647;  // 2^31 - 1
// A header line longer than this is no header line of ours (FreeImage reads
// lines into a small fixed buffer and gives up on longer ones).
constexpr int kMaxLineBytes = 255;

Verdict refuse(const char* why)
{
    Verdict v;
    v.reason = QString::fromLatin1(why);
    return v;
}

// A plain decimal: digits only, no sign, no leading zero, 1..2^31-1.
bool parseSide(const char* p, size_t n, int64_t* value)
{
    if (n == 0 || n > 10 || p[0] == '0')
        return false;
    int64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    if (v < 1 || v > kMaxSide)
        return false;
    *value = v;
    return true;
}

// The sizes the decoder and the exposure's conversion will allocate.
bool fitsAllocation(int64_t w, int64_t h, int64_t decodedBytesPerPixel)
{
    uint64_t bytes = 0;
    return MP_CheckedSize(w, h, decodedBytesPerPixel, &bytes) && MP_CheckedSize(w, h, 6, &bytes);
}

Verdict accept(int64_t w, int64_t h)
{
    Verdict v;
    v.ok = true;
    v.width = w;
    v.height = h;
    return v;
}

// ---- Radiance ------------------------------------------------------------------------

// One resolution line "±Y n ±X m" (without its newline).
bool parseResolution(const char* p, size_t n, int64_t* w, int64_t* h)
{
    if (n < 8 || (p[0] != '-' && p[0] != '+') || p[1] != 'Y' || p[2] != ' ')
        return false;
    size_t i = 3;
    size_t start = i;
    while (i < n && p[i] >= '0' && p[i] <= '9')
        ++i;
    if (!parseSide(p + start, i - start, h))
        return false;
    if (i + 4 > n || p[i] != ' ' || (p[i + 1] != '-' && p[i + 1] != '+') || p[i + 2] != 'X' || p[i + 3] != ' ')
        return false;
    i += 4;
    start = i;
    while (i < n && p[i] >= '0' && p[i] <= '9')
        ++i;
    if (i != n)
        return false;
    return parseSide(p + start, i - start, w);
}

// A line of any resolution shape ("±Y", "±X" first), well formed or not.
bool looksLikeResolution(const char* p, size_t n)
{
    return n >= 2 && (p[0] == '-' || p[0] == '+') && (p[1] == 'Y' || p[1] == 'X');
}

}  // namespace

bool IsChecked(FREE_IMAGE_FORMAT fif)
{
    switch (fif) {
    case FIF_HDR:
    case FIF_PFM:
    case FIF_PBM:
    case FIF_PBMRAW:
    case FIF_PGM:
    case FIF_PGMRAW:
    case FIF_PPM:
    case FIF_PPMRAW:
    case FIF_EXR:
        return true;
    default:
        return false;
    }
}

Verdict CheckRadiance(const QByteArray& head, int64_t fileSize)
{
    const char* d = head.constData();
    const size_t size = size_t(head.size());
    size_t pos = 0;
    // The next line without its newline; false when no newline follows
    // within the head or the line is too long or holds a NUL.
    auto nextLine = [&](const char** line, size_t* len) {
        const void* nl = pos < size ? std::memchr(d + pos, '\n', size - pos) : nullptr;
        if (!nl)
            return false;
        const size_t end = size_t(static_cast<const char*>(nl) - d);
        *line = d + pos;
        *len = end - pos;
        pos = end + 1;
        return *len <= size_t(kMaxLineBytes) && std::memchr(*line, '\0', *len) == nullptr;
    };

    const char* line = nullptr;
    size_t len = 0;
    if (size < 2 || d[0] != '#' || d[1] != '?')
        return refuse("no Radiance signature");
    if (!nextLine(&line, &len))
        return refuse("damaged signature line");

    int formats = 0;
    for (;;) {
        if (!nextLine(&line, &len))
            return refuse("header does not end");
        if (len == 0)
            break;
        if (looksLikeResolution(line, len))
            return refuse("resolution line inside the header");
        if (len >= 7 && std::memcmp(line, "FORMAT=", 7) == 0) {
            const QByteArray value(line + 7, qsizetype(len - 7));
            if (value != "32-bit_rle_rgbe" && value != "32-bit_rle_xyze")
                return refuse("unknown pixel format");
            ++formats;
        }
    }
    if (formats != 1)
        return refuse(formats == 0 ? "no format line" : "more than one format line");

    int64_t w = 0, h = 0;
    if (!nextLine(&line, &len) || !parseResolution(line, len, &w, &h))
        return refuse("no valid resolution line");
    // Exactly one resolution line: a second one right after it is refused
    // rather than read as pixels.
    {
        const size_t rest = size - pos;
        const void* nl = rest ? std::memchr(d + pos, '\n', std::min<size_t>(rest, kMaxLineBytes + 1)) : nullptr;
        if (nl && looksLikeResolution(d + pos, size_t(static_cast<const char*>(nl) - (d + pos))))
            return refuse("more than one resolution line");
    }
    if (!fitsAllocation(w, h, 12))
        return refuse("size beyond the allocation limit");

    // The shortest scanline: run-length coded (4 bytes, then per channel a
    // run of up to 128 values in 2 bytes) where the width allows it, else
    // flat (4 bytes per pixel).
    const int64_t flat = 4 * w;
    const int64_t coded = (w >= 8 && w <= 0x7fff) ? 4 + 4 * 2 * ((w + 127) / 128) : flat;
    const int64_t perLine = std::min(flat, coded);
    const int64_t data = fileSize - int64_t(pos);
    if (data < 0 || data / h < perLine)
        return refuse("file shorter than its pixels");
    return accept(w, h);
}

// ---- PFM and PNM ----------------------------------------------------------------------------

namespace {

inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Tokens of a PNM/PFM header: runs of non-space characters separated by
// white space, comments from '#' to the end of the line where allowed.
struct Tokens {
    const char* d;
    size_t size;
    size_t pos;
    bool comments;

    bool next(const char** tok, size_t* len)
    {
        for (;;) {
            while (pos < size && isSpace(d[pos]))
                ++pos;
            if (pos < size && d[pos] == '#' && comments) {
                while (pos < size && d[pos] != '\n')
                    ++pos;
                continue;
            }
            break;
        }
        if (pos >= size)
            return false;
        const size_t start = pos;
        while (pos < size && !isSpace(d[pos]) && !(comments && d[pos] == '#'))
            ++pos;
        *tok = d + start;
        *len = pos - start;
        // A token that runs to the end of the head is cut off.
        return pos < size && *len <= 64;
    }
};

}  // namespace

Verdict CheckPfm(const QByteArray& head, int64_t fileSize)
{
    const char* d = head.constData();
    const size_t size = size_t(head.size());
    if (size < 3 || d[0] != 'P' || (d[1] != 'F' && d[1] != 'f') || !isSpace(d[2]))
        return refuse("no PFM signature");
    const int64_t channels = d[1] == 'F' ? 3 : 1;
    Tokens t{d, size, 2, false};
    const char* tok = nullptr;
    size_t len = 0;
    int64_t w = 0, h = 0;
    if (!t.next(&tok, &len) || !parseSide(tok, len, &w) || !t.next(&tok, &len) || !parseSide(tok, len, &h))
        return refuse("no valid PFM size");
    if (!t.next(&tok, &len))
        return refuse("no PFM scale");
    // The scale's sign gives the byte order: a finite number not 0.
    char number[65] = {};
    std::memcpy(number, tok, len);
    char* end = nullptr;
    const double scale = std::strtod(number, &end);
    if (end != number + len || !std::isfinite(scale) || scale == 0.0)
        return refuse("invalid PFM scale");
    // The scale line ends the header; the pixels follow its newline.
    size_t pos = t.pos;
    if (pos < size && d[pos] == '\r')
        ++pos;
    if (pos >= size || d[pos] != '\n')
        return refuse("PFM scale line does not end");
    ++pos;
    if (!fitsAllocation(w, h, channels * 4))
        return refuse("size beyond the allocation limit");
    const int64_t data = fileSize - int64_t(pos);
    if (data < 0 || data / h / w < channels * 4)
        return refuse("file shorter than its pixels");
    return accept(w, h);
}

Verdict CheckPnm(const QByteArray& head, int64_t fileSize)
{
    const char* d = head.constData();
    const size_t size = size_t(head.size());
    if (size < 3 || d[0] != 'P' || d[1] < '1' || d[1] > '6' || !(isSpace(d[2]) || d[2] == '#'))
        return refuse("no PNM signature");
    const int kind = d[1] - '0';
    const bool bitmap = kind == 1 || kind == 4;
    Tokens t{d, size, 2, true};
    const char* tok = nullptr;
    size_t len = 0;
    int64_t w = 0, h = 0, maxval = 1;
    if (!t.next(&tok, &len) || !parseSide(tok, len, &w) || !t.next(&tok, &len) || !parseSide(tok, len, &h))
        return refuse("no valid PNM size");
    if (!bitmap) {
        if (!t.next(&tok, &len) || !parseSide(tok, len, &maxval) || maxval > 65535)
            return refuse("invalid PNM maximum value");
    }
    // One white-space character ends the header.
    if (t.pos >= size || !isSpace(d[t.pos]))
        return refuse("PNM header does not end");
    const int64_t pos = int64_t(t.pos) + 1;
    const int64_t channels = (kind == 3 || kind == 6) ? 3 : 1;
    const int64_t sampleBytes = maxval > 255 ? 2 : 1;
    if (!fitsAllocation(w, h, channels * sampleBytes))
        return refuse("size beyond the allocation limit");
    // Binary rows have a fixed length; text pixels take at least one
    // character per sample.
    int64_t perLine = 0;
    if (kind == 4)
        perLine = (w + 7) / 8;
    else if (kind >= 5)
        perLine = w * channels * sampleBytes;
    else
        perLine = w * channels;
    const int64_t data = fileSize - pos;
    if (data < 0 || data / h < perLine)
        return refuse("file shorter than its pixels");
    return accept(w, h);
}

// ---- OpenEXR -------------------------------------------------------------------------

namespace {

constexpr uint32_t kExrMagic = 20000630;
constexpr uint32_t kExrTiled = 0x200;
constexpr uint32_t kExrDeep = 0x800;
constexpr uint32_t kExrMultiPart = 0x1000;
// Attribute names and type names are at most 255 bytes long (31 in files
// without long names); a header longer than this is no header.
constexpr int kExrMaxName = 256;
constexpr int64_t kExrMaxHeader = 64 * 1024 * 1024;
// More chunks than this are no picture the program can hold.
constexpr int64_t kExrMaxChunks = int64_t(1) << 26;

uint32_t le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

uint64_t le64(const char* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

bool readExact(QIODevice& file, char* out, int64_t n) { return file.read(out, n) == n; }

// A null-terminated name of at most kExrMaxName bytes.
bool readName(QIODevice& file, QByteArray* name)
{
    name->clear();
    char c = 0;
    while (name->size() < kExrMaxName) {
        if (!file.getChar(&c))
            return false;
        if (c == 0)
            return true;
        name->append(c);
    }
    return false;
}

// The scan lines per chunk of a compression; 0 for one not known here.
int linesPerChunk(int compression)
{
    switch (compression) {
    case 0:  // none
    case 1:  // RLE
    case 2:  // ZIPS
        return 1;
    case 3:  // ZIP
    case 5:  // PXR24
        return 16;
    case 4:  // PIZ
    case 6:  // B44
    case 7:  // B44A
    case 8:  // DWAA
        return 32;
    case 9:  // DWAB
        return 256;
    default:
        return 0;
    }
}

int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

// The size of a side at a level: halved per level, rounded down or up, at
// least 1.
int64_t levelSide(int64_t side, int level, bool roundUp)
{
    const int64_t d = int64_t(1) << level;
    return std::max<int64_t>(1, roundUp ? ceilDiv(side, d) : side / d);
}

int levelCount(int64_t side, bool roundUp)
{
    int n = 1;
    while (levelSide(side, n - 1, roundUp) > 1)
        ++n;
    return n;
}

// The number of tiles of a tiled picture; -1 for a level mode not known.
int64_t tileCount(int64_t w, int64_t h, uint32_t tileW, uint32_t tileH, int mode, bool roundUp)
{
    if (tileW == 0 || tileH == 0)
        return -1;
    const auto tiles = [&](int lx, int ly) {
        return ceilDiv(levelSide(w, lx, roundUp), tileW) * ceilDiv(levelSide(h, ly, roundUp), tileH);
    };
    int64_t n = 0;
    switch (mode) {
    case 0:  // one level
        return tiles(0, 0);
    case 1: {  // mipmap: both sides halve together, down to 1 x 1
        const int levels = levelCount(std::max(w, h), roundUp);
        for (int l = 0; l < levels; ++l)
            n += tiles(l, l);
        return n;
    }
    case 2: {  // ripmap: every pair of levels
        const int lx = levelCount(w, roundUp), ly = levelCount(h, roundUp);
        for (int y = 0; y < ly; ++y)
            for (int x = 0; x < lx; ++x)
                n += tiles(x, y);
        return n;
    }
    default:
        return -1;
    }
}

}  // namespace

Verdict CheckExr(QIODevice& file)
{
    const int64_t size = file.size();
    if (!file.seek(0))
        return refuse("file cannot be read");
    char head[8];
    if (!readExact(file, head, 8) || le32(head) != kExrMagic)
        return refuse("no OpenEXR signature");
    const uint32_t flags = le32(head + 4);
    // Several parts and deep data are left to the decoder.
    if (flags & (kExrMultiPart | kExrDeep))
        return accept(0, 0);
    const bool tiled = (flags & kExrTiled) != 0;

    bool haveWindow = false, haveCompression = false, haveTiles = false;
    int32_t box[4] = {};
    int compression = -1;
    uint32_t tileW = 0, tileH = 0;
    int levelMode = 0;
    bool roundUp = false;
    QByteArray name, type;
    for (;;) {
        if (!readName(file, &name))
            return refuse("header cut short");
        if (name.isEmpty())
            break;
        char sizeBytes[4];
        if (!readName(file, &type) || type.isEmpty() || !readExact(file, sizeBytes, 4))
            return refuse("header cut short");
        const int64_t valueSize = int32_t(le32(sizeBytes));
        if (valueSize < 0 || file.pos() + valueSize > size || file.pos() + valueSize > kExrMaxHeader)
            return refuse("header cut short");
        if (name == "dataWindow" && type == "box2i" && valueSize == 16) {
            char v[16];
            if (!readExact(file, v, 16))
                return refuse("header cut short");
            for (int i = 0; i < 4; ++i)
                box[i] = int32_t(le32(v + 4 * i));
            haveWindow = true;
        } else if (name == "compression" && type == "compression" && valueSize == 1) {
            char v = 0;
            if (!file.getChar(&v))
                return refuse("header cut short");
            compression = static_cast<unsigned char>(v);
            haveCompression = true;
        } else if (name == "tiles" && type == "tiledesc" && valueSize == 9) {
            char v[9];
            if (!readExact(file, v, 9))
                return refuse("header cut short");
            tileW = le32(v);
            tileH = le32(v + 4);
            levelMode = static_cast<unsigned char>(v[8]) & 0x0f;
            roundUp = (static_cast<unsigned char>(v[8]) >> 4) == 1;
            haveTiles = true;
        } else if (!file.seek(file.pos() + valueSize)) {
            return refuse("header cut short");
        }
    }
    if (!haveWindow || !haveCompression)
        return refuse("header without data window or compression");
    const int64_t w = int64_t(box[2]) - box[0] + 1;
    const int64_t h = int64_t(box[3]) - box[1] + 1;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return refuse("data window out of range");

    int64_t chunks = 0;
    if (tiled) {
        chunks = haveTiles ? tileCount(w, h, tileW, tileH, levelMode, roundUp) : -1;
    } else {
        const int lines = linesPerChunk(compression);
        chunks = lines > 0 ? ceilDiv(h, lines) : -1;
    }
    // A layout not known here is the decoder's to judge.
    if (chunks < 0)
        return accept(w, h);
    if (chunks > kExrMaxChunks)
        return refuse("too many chunks");

    const int64_t tableStart = file.pos();
    const int64_t tableEnd = tableStart + chunks * 8;
    if (tableEnd > size)
        return refuse("offset table cut short");
    QByteArray table(int(chunks * 8), Qt::Uninitialized);
    if (!readExact(file, table.data(), chunks * 8))
        return refuse("offset table cut short");
    // A chunk starts with its coordinates (one for a scan line block, four
    // for a tile) and its data size.
    const int64_t chunkHead = tiled ? 20 : 8;
    for (int64_t i = 0; i < chunks; ++i) {
        const uint64_t offset = le64(table.constData() + 8 * i);
        if (offset < uint64_t(tableEnd) || offset > uint64_t(size) || uint64_t(size) - offset < uint64_t(chunkHead))
            return refuse("chunk outside the file");
        char c[20];
        if (!file.seek(int64_t(offset)) || !readExact(file, c, chunkHead))
            return refuse("chunk outside the file");
        const int64_t dataSize = int32_t(le32(c + chunkHead - 4));
        if (dataSize < 0 || int64_t(offset) + chunkHead + dataSize > size)
            return refuse("chunk cut short");
    }
    return accept(w, h);
}

Verdict CheckFile(const QString& path, FREE_IMAGE_FORMAT fif)
{
    if (!IsChecked(fif))
        return accept(0, 0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse("file cannot be opened");
    if (fif == FIF_EXR)
        return CheckExr(file);
    const int64_t size = file.size();
    const QByteArray head = file.read(kMaxHeaderBytes);
    if (fif == FIF_HDR)
        return CheckRadiance(head, size);
    if (fif == FIF_PFM)
        return CheckPfm(head, size);
    return CheckPnm(head, size);
}

}  // namespace ImageHeaders
