// Headers read before FreeImage sees the file: the text headers of Radiance
// RGBE, PFM and PNM, and OpenEXR files whole. Each check accepts only the
// plain form the format describes, takes sizes as 64-bit values that must
// fit 1..2^31-1 and the allocation limit, and wants at least as many bytes
// after the header as the smallest encoding of the declared pixels takes.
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
//
// The decoder reads a header attribute by attribute and takes the size field
// of an attribute of a type it knows as no more than a hint: a box is 16
// bytes whatever the field says, a channel list ends at its empty name. Its
// stream never reports the end of the file either (FreeImage's stream reads
// nothing there and goes on), so a header that runs past the end makes it
// read the same attribute again for ever. The check therefore reads every
// header (of every part) exactly as the decoder does and refuses where the
// two could part ways: a value of a known type whose size does not match its
// content, a header or table that does not end within the file.
//
// Then it checks what the layout lets a reader check: every chunk of every
// part lies within the file, at the place its table entry names, with the
// coordinates of that entry, and holds no more than its block of pixels
// takes uncompressed and no less than the compression can expand to it; the
// sizes the decoder allocates follow from the picture and fit the limit.

namespace {

constexpr uint32_t kExrMagic = 20000630;
constexpr uint32_t kExrTiled = 0x200;
constexpr uint32_t kExrLongNames = 0x400;
constexpr uint32_t kExrDeep = 0x800;
constexpr uint32_t kExrMultiPart = 0x1000;
constexpr uint32_t kExrKnownFlags = kExrTiled | kExrLongNames | kExrDeep | kExrMultiPart;
// Attribute, type and channel names are at most 255 bytes long.
constexpr int kExrMaxName = 255;
constexpr int64_t kExrMaxHeader = 64 * 1024 * 1024;
// The decoder's bound for window coordinates (half the int range, open).
constexpr int64_t kExrMaxCoordinate = 1073741823;
// A tile may be larger than its picture (a small picture in the writer's
// usual tiles) by this much at most.
constexpr int64_t kExrTileSlack = 1024;
// Channels are grouped by their sampling; more groups are no picture.
constexpr size_t kExrMaxSamplings = 64;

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
    while (name->size() <= kExrMaxName) {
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

// The most a compression's decoder makes of one byte: RLE 128 bytes of 2,
// deflate 258 of 2 bits, PIZ's Huffman run code 255 values of 9 bits,
// PXR24 a float of 3 deflated bytes, B44A a 4 x 4 block of 3 bytes, DWA
// run-length coding under deflate.
int64_t maxExpansion(int compression)
{
    switch (compression) {
    case 0:
        return 1;
    case 1:
        return 64;
    case 2:
    case 3:
        return 1032;
    case 4:
        return 460;
    case 5:
        return 1376;
    case 6:
    case 7:
        return 11;
    default:
        return 66100;
    }
}

int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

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

// The value sizes of the decoder's attribute types: a fixed size, -1 for
// its types of variable size, 0 for a type it does not know (whose value it
// reads as the size field says).
int attributeSize(const QByteArray& type)
{
    static const struct {
        const char* name;
        int size;
    } kTypes[] = {
        {"box2i", 16},       {"box2f", 16},    {"chromaticities", 32}, {"compression", 1}, {"deepImageState", 1},
        {"double", 8},       {"envmap", 1},    {"float", 4},           {"int", 4},         {"keycode", 28},
        {"lineOrder", 1},    {"m33d", 72},     {"m33f", 36},           {"m44d", 128},      {"m44f", 64},
        {"rational", 8},     {"tiledesc", 9},  {"timecode", 8},        {"v2d", 16},        {"v2f", 8},
        {"v2i", 8},          {"v3d", 24},      {"v3f", 12},            {"v3i", 12},        {"chlist", -1},
        {"string", -1},      {"stringvector", -1}, {"floatvector", -1}, {"preview", -1},   {"idmanifest", -1},
    };
    for (const auto& t : kTypes)
        if (type == t.name)
            return t.size;
    return 0;
}

// The attributes the decoder's header has from the start or the check
// reads, with their types: another type for one of them is refused.
const char* expectedType(const QByteArray& name)
{
    static const struct {
        const char* name;
        const char* type;
    } kNames[] = {
        {"channels", "chlist"},     {"compression", "compression"}, {"dataWindow", "box2i"},
        {"displayWindow", "box2i"}, {"lineOrder", "lineOrder"},     {"pixelAspectRatio", "float"},
        {"screenWindowCenter", "v2f"}, {"screenWindowWidth", "float"}, {"tiles", "tiledesc"},
        {"type", "string"},         {"name", "string"},             {"chunkCount", "int"},
    };
    for (const auto& n : kNames)
        if (name == n.name)
            return n.type;
    return nullptr;
}

struct ExrChannel {
    QByteArray name;
    int bytes = 0;  // per sample
    int64_t xSampling = 1, ySampling = 1;
};

struct ExrPart {
    bool haveDataWindow = false, haveDisplayWindow = false, haveCompression = false, haveChannels = false;
    bool haveTiles = false, haveName = false, haveChunkCount = false;
    int32_t dataWindow[4] = {};
    int32_t displayWindow[4] = {};
    int64_t dataWindowAt = -1;  // the file offset of the data window's value
    int compression = -1;
    int lineOrder = 0;
    std::vector<ExrChannel> channels;
    uint32_t tileW = 0, tileH = 0;
    int levelMode = 0;
    int roundingMode = 0;
    QByteArray type;
    int64_t chunkCount = 0;

    // What follows from them.
    bool tiled = false;
    int64_t width = 0, height = 0;
    int64_t bytesPerPixel = 0;
    int64_t chunks = 0;
    int64_t tableAt = 0;
    // Channels of one sampling: the bytes of one row of their samples.
    struct Sampling {
        int64_t xSampling, ySampling, rowBytes;
    };
    std::vector<Sampling> samplings;
};

// A channel list, as the decoder reads it: names up to an empty one, which
// must end the value.
bool parseChannels(const QByteArray& v, std::vector<ExrChannel>* channels)
{
    const char* d = v.constData();
    const int64_t n = v.size();
    int64_t pos = 0;
    channels->clear();
    for (;;) {
        const int64_t room = std::min<int64_t>(n - pos, kExrMaxName + 1);
        const void* nul = room > 0 ? std::memchr(d + pos, 0, size_t(room)) : nullptr;
        if (!nul)
            return false;
        const int64_t len = static_cast<const char*>(nul) - (d + pos);
        const QByteArray name(d + pos, qsizetype(len));
        pos += len + 1;
        if (len == 0)
            break;
        if (n - pos < 16)
            return false;
        const int32_t type = int32_t(le32(d + pos));
        ExrChannel c;
        c.name = name;
        c.bytes = type == 1 ? 2 : (type == 0 || type == 2) ? 4 : 0;
        c.xSampling = int32_t(le32(d + pos + 8));
        c.ySampling = int32_t(le32(d + pos + 12));
        pos += 16;
        if (c.bytes == 0 || c.xSampling < 1 || c.ySampling < 1)
            return false;
        for (const ExrChannel& other : *channels)
            if (other.name == c.name)
                return false;
        channels->push_back(c);
    }
    return pos == n;
}

// A value of a known type of variable size whose content the decoder reads
// to the byte the size field names.
bool variableValueFits(const QByteArray& type, const QByteArray& v)
{
    const int64_t n = v.size();
    if (type == "string")
        return true;
    if (type == "floatvector")
        return n % 4 == 0;
    if (type == "idmanifest")
        return n >= 4;
    if (type == "stringvector") {
        int64_t pos = 0;
        while (pos < n) {
            if (n - pos < 4)
                return false;
            const int64_t len = int32_t(le32(v.constData() + pos));
            pos += 4;
            if (len < 0 || len > n - pos)
                return false;
            pos += len;
        }
        return true;
    }
    if (type == "preview") {
        if (n < 8)
            return false;
        const uint64_t w = le32(v.constData()), h = le32(v.constData() + 4);
        return (w == 0 || h <= uint64_t(n) / w) && 8 + 4 * w * h == uint64_t(n);
    }
    return false;  // chlist is read on its own
}

// One attribute's value into the part; false when the decoder would read
// it otherwise than its size field says or the check cannot take it.
bool takeAttribute(const QByteArray& name, const QByteArray& type, const QByteArray& v, int64_t valueAt,
                   ExrPart* part)
{
    const char* expected = expectedType(name);
    if (expected && type != expected)
        return false;
    const int size = attributeSize(type);
    if (size > 0 && v.size() != size)
        return false;
    if (size < 0 && type != "chlist" && !variableValueFits(type, v))
        return false;
    const char* d = v.constData();
    if (type == "chlist") {
        // Another channel list than the picture's must still end where its
        // size says.
        std::vector<ExrChannel> channels;
        if (!parseChannels(v, &channels))
            return false;
        if (name == "channels") {
            part->channels = std::move(channels);
            part->haveChannels = !part->channels.empty();
        }
    } else if (name == "dataWindow") {
        for (int i = 0; i < 4; ++i)
            part->dataWindow[i] = int32_t(le32(d + 4 * i));
        part->dataWindowAt = valueAt;
        part->haveDataWindow = true;
    } else if (name == "displayWindow") {
        for (int i = 0; i < 4; ++i)
            part->displayWindow[i] = int32_t(le32(d + 4 * i));
        part->haveDisplayWindow = true;
    } else if (name == "compression") {
        part->compression = static_cast<unsigned char>(d[0]);
        part->haveCompression = true;
    } else if (name == "lineOrder") {
        part->lineOrder = static_cast<unsigned char>(d[0]);
    } else if (name == "tiles") {
        part->tileW = le32(d);
        part->tileH = le32(d + 4);
        part->levelMode = static_cast<unsigned char>(d[8]) & 0x0f;
        part->roundingMode = static_cast<unsigned char>(d[8]) >> 4;
        part->haveTiles = true;
    } else if (name == "type") {
        part->type = v;
    } else if (name == "name") {
        part->haveName = true;
    } else if (name == "chunkCount") {
        part->chunkCount = int32_t(le32(d));
        part->haveChunkCount = true;
    }
    return true;
}

// Reads one header up to its terminating empty name; *attributes counts
// what it held.
bool readHeader(QIODevice& file, int64_t size, ExrPart* part, int* attributes, const char** why)
{
    QByteArray name, type;
    *attributes = 0;
    for (;;) {
        if (!readName(file, &name)) {
            *why = "header cut short";
            return false;
        }
        if (name.isEmpty())
            return true;
        ++*attributes;
        char sizeBytes[4];
        if (!readName(file, &type) || type.isEmpty() || !readExact(file, sizeBytes, 4)) {
            *why = "header cut short";
            return false;
        }
        const int64_t valueSize = int32_t(le32(sizeBytes));
        const int64_t valueAt = file.pos();
        if (valueSize < 0 || valueAt + valueSize > size || valueAt + valueSize > kExrMaxHeader) {
            *why = "header cut short";
            return false;
        }
        QByteArray value(qsizetype(valueSize), Qt::Uninitialized);
        if (!readExact(file, value.data(), valueSize)) {
            *why = "header cut short";
            return false;
        }
        if (!takeAttribute(name, type, value, valueAt, part)) {
            *why = "header attribute the decoder reads otherwise";
            return false;
        }
    }
}

// The number of tiles of a tiled part; -1 for a level mode not known.
int64_t tileCount(const ExrPart& p)
{
    const bool roundUp = p.roundingMode == 1;
    const auto tiles = [&](int lx, int ly) {
        return ceilDiv(levelSide(p.width, lx, roundUp), p.tileW) * ceilDiv(levelSide(p.height, ly, roundUp), p.tileH);
    };
    int64_t n = 0;
    switch (p.levelMode) {
    case 0:  // one level
        return tiles(0, 0);
    case 1: {  // mipmap: both sides halve together, down to 1 x 1
        const int levels = levelCount(std::max(p.width, p.height), roundUp);
        for (int l = 0; l < levels; ++l)
            n += tiles(l, l);
        return n;
    }
    case 2: {  // ripmap: every pair of levels
        const int lx = levelCount(p.width, roundUp), ly = levelCount(p.height, roundUp);
        for (int y = 0; y < ly; ++y)
            for (int x = 0; x < lx; ++x)
                n += tiles(x, y);
        return n;
    }
    default:
        return -1;
    }
}

// What a part's header declares, checked against what the decoder accepts
// and the allocation limit; fills in the derived sizes.
const char* judgePart(ExrPart* p, bool multiPart, bool tiledFlag, bool shown)
{
    if (!p->haveDataWindow || !p->haveDisplayWindow || !p->haveCompression || !p->haveChannels)
        return "header without data window, display window, compression or channels";
    if (multiPart) {
        if (p->type == "deepscanline" || p->type == "deeptile")
            return "deep data";
        if (p->type != "scanlineimage" && p->type != "tiledimage")
            return "part of an unknown type";
        if (!p->haveName || !p->haveChunkCount)
            return "part without name or chunk count";
        p->tiled = p->type == "tiledimage";
    } else {
        p->tiled = tiledFlag;
    }
    for (const int32_t* box : {p->dataWindow, p->displayWindow})
        if (box[0] > box[2] || box[1] > box[3] || box[0] <= -kExrMaxCoordinate || box[1] <= -kExrMaxCoordinate ||
            box[2] >= kExrMaxCoordinate || box[3] >= kExrMaxCoordinate)
            return "data or display window out of range";
    p->width = int64_t(p->dataWindow[2]) - p->dataWindow[0] + 1;
    p->height = int64_t(p->dataWindow[3]) - p->dataWindow[1] + 1;
    if (p->compression > 9)
        return "unknown compression";
    if (p->lineOrder > (p->tiled ? 2 : 1))
        return "unknown line order";
    // The shown part becomes a float bitmap of up to four channels and the
    // exposure's 16-bit copy; the others are only checked.
    if (shown ? !fitsAllocation(p->width, p->height, 16) : !MP_CheckedSize(p->width, p->height, 1, nullptr))
        return "size beyond the allocation limit";

    p->bytesPerPixel = 0;
    for (const ExrChannel& c : p->channels) {
        p->bytesPerPixel += c.bytes;
        if (p->tiled ? (c.xSampling != 1 || c.ySampling != 1)
                     : (floorDiv(p->dataWindow[0], c.xSampling) * c.xSampling != p->dataWindow[0] ||
                        floorDiv(p->dataWindow[1], c.ySampling) * c.ySampling != p->dataWindow[1] ||
                        p->width % c.xSampling != 0 || p->height % c.ySampling != 0))
            return "channel sampling does not fit the data window";
        auto s = std::find_if(p->samplings.begin(), p->samplings.end(), [&](const ExrPart::Sampling& g) {
            return g.xSampling == c.xSampling && g.ySampling == c.ySampling;
        });
        if (s == p->samplings.end()) {
            if (p->samplings.size() == kExrMaxSamplings)
                return "too many channel samplings";
            p->samplings.push_back({c.xSampling, c.ySampling, 0});
            s = p->samplings.end() - 1;
        }
        s->rowBytes += p->width / c.xSampling * c.bytes;
    }

    if (p->tiled) {
        if (!p->haveTiles)
            return "tiled part without tile description";
        if (p->tileW < 1 || p->tileH < 1 || p->tileW > uint32_t(std::max(p->width, kExrTileSlack)) ||
            p->tileH > uint32_t(std::max(p->height, kExrTileSlack)))
            return "tile size beyond the picture";
        if (p->levelMode > 2 || p->roundingMode > 1)
            return "unknown tile level mode";
        // The decoder's tile buffers and its cached row of tiles.
        if (!MP_CheckedSize4(std::max<int64_t>(p->width, p->tileW), p->tileH, p->bytesPerPixel, 3, nullptr))
            return "tile size beyond the allocation limit";
        p->chunks = tileCount(*p);
    } else {
        const int lines = linesPerChunk(p->compression);
        // The decoder's line buffers and its compressor's.
        if (!MP_CheckedSize4(p->width, p->bytesPerPixel, lines, 3, nullptr))
            return "scan line block beyond the allocation limit";
        p->chunks = ceilDiv(p->height, lines);
    }
    if (multiPart && p->chunkCount != p->chunks)
        return "chunk count does not match the part";
    return nullptr;
}

// The bytes of a scan line block uncompressed.
int64_t blockBytes(const ExrPart& p, int64_t y0, int64_t y1)
{
    int64_t bytes = 0;
    for (const ExrPart::Sampling& s : p.samplings)
        bytes += s.rowBytes * (floorDiv(y1, s.ySampling) - floorDiv(y0 - 1, s.ySampling));
    return bytes;
}

// The tile coordinates of the table's entries in order: levels (for ripmaps
// x levels within y levels), then rows of tiles, tiles within a row.
struct TileWalk {
    const ExrPart& p;
    bool roundUp;
    int lx = 0, ly = 0, tx = 0, ty = 0;
    int xLevels, yLevels;
    explicit TileWalk(const ExrPart& part)
        : p(part), roundUp(part.roundingMode == 1),
          xLevels(part.levelMode == 2 ? levelCount(part.width, roundUp)
                                      : part.levelMode == 1 ? levelCount(std::max(part.width, part.height), roundUp) : 1),
          yLevels(part.levelMode == 2 ? levelCount(part.height, roundUp) : 1)
    {
    }
    int64_t levelW() const { return levelSide(p.width, lx, roundUp); }
    int64_t levelH() const { return levelSide(p.height, ly, roundUp); }
    // The tile's pixels.
    int64_t tileW() const { return std::min<int64_t>(p.tileW, levelW() - int64_t(tx) * p.tileW); }
    int64_t tileH() const { return std::min<int64_t>(p.tileH, levelH() - int64_t(ty) * p.tileH); }
    void next()
    {
        if (++tx < ceilDiv(levelW(), p.tileW))
            return;
        tx = 0;
        if (++ty < ceilDiv(levelH(), p.tileH))
            return;
        ty = 0;
        if (p.levelMode == 1) {
            ++lx;
            ++ly;
        } else if (++lx >= xLevels) {
            lx = 0;
            ++ly;
        }
    }
};

}  // namespace

Verdict CheckExr(QIODevice& file)
{
    const int64_t size = file.size();
    if (!file.seek(0))
        return refuse("file cannot be read");
    char head[8];
    if (!readExact(file, head, 8) || le32(head) != kExrMagic)
        return refuse("no OpenEXR signature");
    const uint32_t version = le32(head + 4);
    if ((version & 0xff) != 2 || (version & ~uint32_t(0xff) & ~kExrKnownFlags) != 0)
        return refuse("unknown OpenEXR version or flags");
    const bool multiPart = (version & kExrMultiPart) != 0;
    const bool tiledFlag = (version & kExrTiled) != 0;
    if (multiPart && tiledFlag)
        return refuse("several parts with the tiled flag");
    // Deep data is nothing FreeImage reads.
    if (!multiPart && (version & kExrDeep))
        return refuse("deep data");

    // The headers: one, or for several parts up to an empty one.
    std::vector<ExrPart> parts;
    for (;;) {
        ExrPart part;
        int attributes = 0;
        const char* why = nullptr;
        if (!readHeader(file, size, &part, &attributes, &why))
            return refuse(why);
        if (attributes == 0 && multiPart)
            break;
        parts.push_back(std::move(part));
        if (!multiPart)
            break;
    }
    if (parts.empty())
        return refuse("no header");
    int64_t tablesAt = file.pos();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (const char* why = judgePart(&parts[i], multiPart, tiledFlag, i == 0))
            return refuse(why);
        if (parts[i].chunks < 0)
            return refuse("unknown tile level mode");
        // Every table lies within the file: no part has more chunks than
        // the file has room for entries.
        if (parts[i].chunks > (size - tablesAt) / 8)
            return refuse("offset table cut short");
        parts[i].tableAt = tablesAt;
        tablesAt += parts[i].chunks * 8;
    }
    const int64_t tablesEnd = tablesAt;

    Verdict verdict = accept(parts[0].width, parts[0].height);
    verdict.exrOrigin.x = parts[0].dataWindow[0];
    verdict.exrOrigin.y = parts[0].dataWindow[1];
    verdict.exrOrigin.windowAt = parts[0].dataWindowAt;

    for (size_t index = 0; index < parts.size(); ++index) {
        const ExrPart& p = parts[index];
        QByteArray table(qsizetype(p.chunks * 8), Qt::Uninitialized);
        if (!file.seek(p.tableAt) || !readExact(file, table.data(), p.chunks * 8))
            return refuse("offset table cut short");
        // A chunk starts with its part (of several), its coordinates (one for
        // a scan line block, four for a tile) and its data size.
        const int64_t partField = multiPart ? 4 : 0;
        const int64_t chunkHead = partField + (p.tiled ? 20 : 8);
        const int lines = p.tiled ? 0 : linesPerChunk(p.compression);
        const bool keepLines = index == 0 && !p.tiled && (p.dataWindow[0] != 0 || p.dataWindow[1] != 0);
        TileWalk walk(p);
        for (int64_t i = 0; i < p.chunks; ++i) {
            if (p.tiled && i > 0)
                walk.next();
            const uint64_t offset = le64(table.constData() + 8 * i);
            if (offset < uint64_t(tablesEnd) || offset > uint64_t(size) || uint64_t(size) - offset < uint64_t(chunkHead))
                return refuse("chunk outside the file");
            char c[24];
            if (!file.seek(int64_t(offset)) || !readExact(file, c, chunkHead))
                return refuse("chunk outside the file");
            if (multiPart && int32_t(le32(c)) != int32_t(index))
                return refuse("chunk of another part");
            const char* coordinates = c + partField;
            int64_t bytes = 0;
            if (p.tiled) {
                if (int32_t(le32(coordinates)) != walk.tx || int32_t(le32(coordinates + 4)) != walk.ty ||
                    int32_t(le32(coordinates + 8)) != walk.lx || int32_t(le32(coordinates + 12)) != walk.ly)
                    return refuse("tile not where its table entry says");
                bytes = walk.tileW() * walk.tileH() * p.bytesPerPixel;
            } else {
                const int64_t y0 = p.dataWindow[1] + i * lines;
                if (int32_t(le32(coordinates)) != y0)
                    return refuse("scan line block not where its table entry says");
                bytes = blockBytes(p, y0, std::min<int64_t>(y0 + lines - 1, p.dataWindow[3]));
                if (keepLines)
                    verdict.exrOrigin.lineFields.push_back(int64_t(offset) + partField);
            }
            const int64_t dataSize = int32_t(le32(c + chunkHead - 4));
            if (dataSize < 0 || int64_t(offset) + chunkHead + dataSize > size)
                return refuse("chunk cut short");
            // Stored raw at its full size, or compressed into fewer bytes
            // than that, which its decoder can expand to the block.
            if (dataSize > bytes || (dataSize < bytes && (p.compression == 0 ||
                                                          bytes > maxExpansion(p.compression) * dataSize)))
                return refuse("chunk size does not fit its block");
        }
    }
    return verdict;
}

bool MoveExrToOrigin(QByteArray* bytes, const Verdict& verdict)
{
    const ExrOrigin& o = verdict.exrOrigin;
    if (!verdict.ok || o.windowAt < 0 || o.windowAt + 16 > bytes->size())
        return false;
    char* d = bytes->data();
    const auto put = [d](int64_t at, int64_t value) {
        const auto v = uint32_t(int32_t(value));
        for (int i = 0; i < 4; ++i)
            d[at + i] = char((v >> (8 * i)) & 0xff);
    };
    const int64_t minX = int32_t(le32(d + o.windowAt)), minY = int32_t(le32(d + o.windowAt + 4));
    const int64_t maxX = int32_t(le32(d + o.windowAt + 8)), maxY = int32_t(le32(d + o.windowAt + 12));
    if (minX != o.x || minY != o.y)
        return false;
    for (const int64_t at : o.lineFields)
        if (at < 0 || at + 4 > bytes->size())
            return false;
    put(o.windowAt, 0);
    put(o.windowAt + 4, 0);
    put(o.windowAt + 8, maxX - minX);
    put(o.windowAt + 12, maxY - minY);
    for (const int64_t at : o.lineFields)
        put(at, int64_t(int32_t(le32(d + at))) - minY);
    return true;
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
