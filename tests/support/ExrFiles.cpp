// OpenEXR files byte by byte: magic and version, the header attributes, for
// several parts an empty header, the offset tables, then the chunks (a
// part's number first when there are several parts), each with its
// coordinates, its data size and its block of samples: per scan line, per
// channel in name order (B, G, R), the line's samples little-endian.
#include "ExrFiles.h"

#include <algorithm>
#include <cstring>

namespace exrfiles {

namespace {

void put32(QByteArray* out, uint32_t v)
{
    // Shifting, unlike copying the integer's memory, gives the lowest byte first on hosts of
    // either byte order.
    for (int i = 0; i < 4; ++i)
        out->append(char((v >> (8 * i)) & 0xff));
}

void putFloat(QByteArray* out, float f)
{
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    put32(out, v);
}

// A normal float (or 0) as a HALF: the tests' samples are exact in it.
uint16_t toHalf(float f)
{
    if (f == 0.0f)
        return 0;
    uint32_t b = 0;
    std::memcpy(&b, &f, 4);
    const uint32_t sign = (b >> 16) & 0x8000;
    // Moves the exponent from a bias of 127 to one of 15. For 15.25 the stored exponent 130
    // becomes 18 and the mantissa's top ten bits are 0x3a0, which gives 0x4ba0. Lower mantissa
    // bits are cut, not rounded.
    const int exponent = int((b >> 23) & 0xff) - 127 + 15;
    const uint32_t mantissa = (b >> 13) & 0x3ff;
    // The clamp to 1..30 keeps the result a normal number: exponent 0 would mean a subnormal and
    // 31 an infinity or NaN.
    return uint16_t(sign | (uint32_t(std::clamp(exponent, 1, 30)) << 10) | mantissa);
}

void attribute(QByteArray* out, const char* name, const char* type, const QByteArray& value, int64_t* valueAt = nullptr)
{
    out->append(name);
    out->append('\0');
    out->append(type);
    out->append('\0');
    put32(out, uint32_t(value.size()));
    // The offset counts from the start of out, which is one header here, so writeParts has to add
    // the header's place in the file.
    if (valueAt)
        *valueAt = out->size();
    out->append(value);
}

// Both corners are inclusive, which is why callers pass min + size - 1: an 8 x 6 window at the
// origin is 0, 0, 7, 5.
QByteArray box(int x0, int y0, int x1, int y1)
{
    QByteArray v;
    for (int i : {x0, y0, x1, y1})
        put32(&v, uint32_t(i));
    return v;
}

// The byte reordering and difference predictor RLE and ZIP apply first.
QByteArray predicted(const QByteArray& raw)
{
    const int n = int(raw.size());
    QByteArray t(n, '\0');
    // Bytes at even positions fill the first half and those at odd positions the second, with the
    // extra byte of an odd count in the first. For n = 5, b starts at 3 and the order becomes 0,
    // 2, 4, 1, 3. The input must not be empty, since t[0] is read below; compressed returns early
    // for that case.
    int a = 0, b = (n + 1) / 2;
    for (int i = 0; i < n; ++i)
        t[(i % 2) ? b++ : a++] = raw[i];
    int p = static_cast<unsigned char>(t[0]);
    for (int i = 1; i < n; ++i) {
        // The difference is taken from the original previous byte, so p must be updated before
        // t[i] is overwritten. The 256 only keeps the sum positive and drops out in the mask: 10
        // followed by 12 gives 2 + 384 = 386, stored as 130.
        const int d = static_cast<unsigned char>(t[i]) - p + (128 + 256);
        p = static_cast<unsigned char>(t[i]);
        t[i] = char(d & 0xff);
    }
    return t;
}

// Runs of 3 to 128 equal bytes as (length - 1, byte), other bytes in
// literal runs of up to 127 as (-length, bytes).
QByteArray runLength(const QByteArray& in)
{
    QByteArray out;
    const int n = int(in.size());
    int i = 0;
    while (i < n) {
        int run = 1;
        // A run stops at 128 so that run - 1 is at most 127 and stays positive as a signed byte;
        // negative counts mark literals.
        while (i + run < n && run < 128 && in[i + run] == in[i])
            ++run;
        if (run >= 3) {
            out.append(char(run - 1));
            out.append(in[i]);
            i += run;
            continue;
        }
        // A literal ends where three equal bytes begin, so the next pass can code them as a run.
        // It takes at least one byte, because a triple at i would already have been coded above,
        // and so the outer loop moves on. The bytes A B B B become -1, A, 2, B.
        int literal = 0;
        while (i + literal < n && literal < 127) {
            const int k = i + literal;
            if (k + 2 < n && in[k] == in[k + 1] && in[k] == in[k + 2])
                break;
            ++literal;
        }
        out.append(char(-literal));
        out.append(in.mid(i, literal));
        i += literal;
    }
    return out;
}

QByteArray compressed(const QByteArray& raw, int compression)
{
    if (raw.isEmpty() || compression == kNone)
        return raw;
    QByteArray packed;
    // ZIPS and ZIP share the second branch; they differ in how many scan lines linesOf puts in a
    // block, not in the packing.
    if (compression == kRle) {
        packed = runLength(predicted(raw));
    } else {
        // qCompress puts the length in 4 bytes before a zlib stream.
        packed = qCompress(predicted(raw), 9).mid(4);
    }
    // A block that does not shrink is stored as it is.
    return packed.size() < raw.size() ? packed : raw;
}

// Applies to scan line files. Tiled pictures take their block height from tileH whatever the
// compression.
int linesOf(int compression) { return compression == kZip ? 16 : 1; }

// The samples of rows y0..y1, columns x0..x1 of a level (coordinates within
// the level, level 0 placed at the data window).
QByteArray block(const Picture& p, int level, int x0, int x1, int y0, int y1)
{
    QByteArray out;
    // Channels 2, 1, 0 are B, G, R, the same order as the channel list in header. A change in one
    // place needs the same change in the other, or a reader would swap colours.
    for (int y = y0; y <= y1; ++y)
        for (int c : {2, 1, 0}) {
            for (int x = x0; x <= x1; ++x) {
                // Smaller levels are not scaled copies: they use the pattern moved 37 columns per
                // level, which shifts it by 259 % 61 = 15 of its 61 steps. A reader that picks the
                // wrong level therefore gets visibly different samples.
                const float v = level == 0 ? sample(p.minX + x, p.minY + y, c) : sample(x + 37 * level, y, c);
                if (p.floats) {
                    putFloat(&out, v);
                } else {
                    const uint16_t h = toHalf(v);
                    out.append(char(h & 0xff));
                    out.append(char(h >> 8));
                }
            }
        }
    return out;
}

QByteArray header(const Picture& p, bool multiPart, int64_t chunkCount, Layout* layout, bool first)
{
    QByteArray h;
    QByteArray channels;
    for (const char* name : {"B", "G", "R"}) {
        channels.append(name);
        channels.append('\0');
        // Pixel type 1 is HALF and 2 is FLOAT. The four zero bytes that follow are the linear flag
        // and three reserved bytes, then come the x and y sampling, both 1.
        put32(&channels, p.floats ? 2 : 1);
        channels.append(QByteArray(4, '\0'));
        put32(&channels, 1);
        put32(&channels, 1);
    }
    // An empty channel name ends the list; it is part of the attribute's value and counts in its
    // size.
    channels.append('\0');
    attribute(&h, "channels", "chlist", channels);
    int64_t compressionAt = 0, windowAt = 0, tilesAt = -1;
    attribute(&h, "compression", "compression", QByteArray(1, char(p.compression)), &compressionAt);
    attribute(&h, "dataWindow", "box2i", box(p.minX, p.minY, p.minX + p.width - 1, p.minY + p.height - 1), &windowAt);
    const int dw = p.displayWidth > 0 ? p.displayWidth : p.width;
    const int dh = p.displayHeight > 0 ? p.displayHeight : p.height;
    const int dx = p.displayWidth > 0 ? p.displayMinX : p.minX;
    const int dy = p.displayWidth > 0 ? p.displayMinY : p.minY;
    attribute(&h, "displayWindow", "box2i", box(dx, dy, dx + dw - 1, dy + dh - 1));
    attribute(&h, "lineOrder", "lineOrder", QByteArray(1, char(p.decreasing ? 1 : 0)));
    QByteArray one;
    putFloat(&one, 1.0f);
    attribute(&h, "pixelAspectRatio", "float", one);
    attribute(&h, "screenWindowCenter", "v2f", QByteArray(8, '\0'));
    attribute(&h, "screenWindowWidth", "float", one);
    if (p.tileW > 0) {
        QByteArray t;
        put32(&t, uint32_t(p.tileW));
        put32(&t, uint32_t(p.tileH));
        // The low bits of this byte hold the level mode, 0 for a single level and 1 for mipmaps.
        // The rounding bits stay 0, meaning round down, which matches the shifts in chunksOf.
        t.append(char(p.mipmap ? 1 : 0));
        attribute(&h, "tiles", "tiledesc", t, &tilesAt);
    }
    // In a multi-part file the version flags cannot say which part is tiled, so each part names
    // its type and its chunk count here.
    if (multiPart) {
        attribute(&h, "name", "string", QByteArray(p.name));
        attribute(&h, "type", "string", QByteArray(p.tileW > 0 ? "tiledimage" : "scanlineimage"));
        QByteArray count;
        put32(&count, uint32_t(chunkCount));
        attribute(&h, "chunkCount", "int", count);
    }
    // The extra bytes go in unchecked before the empty name that ends the header, so a test can
    // add well-formed or damaged attributes.
    h.append(p.extra);
    h.append('\0');
    if (layout && first) {
        layout->compressionAt = compressionAt;
        layout->dataWindowAt = windowAt;
        layout->tilesAt = tilesAt;
    }
    return h;
}

// A part's chunks in table order: (coordinates, block).
struct Chunk {
    // A tile has four numbers, its column, its row and the level twice; a scan line block has one,
    // the y of its first row.
    std::vector<int32_t> coordinates;
    QByteArray data;
};

std::vector<Chunk> chunksOf(const Picture& p)
{
    std::vector<Chunk> chunks;
    if (p.tileW > 0) {
        // Counts the levels until the longer side would shift to 0. For 8 x 6 that is four: 8 x 6,
        // 4 x 3, 2 x 1 and 1 x 1, where a side that reaches 0 is raised to 1.
        int levels = 1;
        if (p.mipmap)
            while ((std::max(p.width, p.height) >> levels) >= 1)
                ++levels;
        for (int l = 0; l < levels; ++l) {
            const int lw = std::max(1, p.width >> l), lh = std::max(1, p.height >> l);
            for (int ty = 0; ty * p.tileH < lh; ++ty)
                for (int tx = 0; tx * p.tileW < lw; ++tx) {
                    const int x0 = tx * p.tileW, y0 = ty * p.tileH;
                    // Tiles on the right and bottom edges are cut to the level and not padded:
                    // with 5-wide tiles on 8 columns the second covers 5..7.
                    const int x1 = std::min(lw, x0 + p.tileW) - 1, y1 = std::min(lh, y0 + p.tileH) - 1;
                    chunks.push_back({{tx, ty, l, l}, compressed(block(p, l, x0, x1, y0, y1), p.compression)});
                }
        }
        return chunks;
    }
    const int lines = linesOf(p.compression);
    for (int y0 = 0; y0 < p.height; y0 += lines) {
        const int y1 = std::min(p.height, y0 + lines) - 1;
        // The stored coordinate is absolute and includes minY, while block takes rows counted from
        // the window's top. The last block may be short: 20 ZIP lines make blocks of 16 and 4.
        chunks.push_back({{p.minY + y0}, compressed(block(p, 0, 0, p.width - 1, y0, y1), p.compression)});
    }
    return chunks;
}

}  // namespace

// The size field is the caller's and may disagree with the value's length, which is how a header
// with a wrong size can be made.
QByteArray attribute(const char* name, const char* type, int32_t size, const QByteArray& value)
{
    QByteArray out(name);
    out.append('\0');
    out.append(type);
    out.append('\0');
    put32(&out, uint32_t(size));
    out.append(value);
    return out;
}

QByteArray attribute(const char* name, const char* type, const QByteArray& value)
{
    return attribute(name, type, int32_t(value.size()), value);
}

float sample(int x, int y, int c)
{
    // The second + 61 brings negative remainders back into 0..60, as data windows may start below
    // 0. For x = -1, y = 0, c = 0 this is -7 + 61 = 54, and the sample is 55 / 4 = 13.75.
    const int v = ((x * 7 + y * 13 + c * 29) % 61 + 61) % 61;
    return float(v + 1) / 4.0f;
}

// Works in the order the file needs: chunks are built first because headers state their count,
// then the headers, then zeroed offset tables, and last the chunks, whose places are patched into
// the tables. The list must hold at least one part.
QByteArray writeParts(const std::vector<Picture>& parts, Layout* layout)
{
    const bool multiPart = parts.size() > 1;
    Layout local;
    Layout* l = layout ? layout : &local;
    *l = Layout();
    std::vector<std::vector<Chunk>> chunks;
    for (const Picture& p : parts)
        chunks.push_back(chunksOf(p));

    QByteArray file("\x76\x2f\x31\x01", 4);
    const bool tiled = !multiPart && parts[0].tileW > 0;
    // The low byte is the format version 2. The flag 0x200 means one tiled part, so it stays clear
    // in multi-part files, which carry 0x1000 and a type attribute per part instead.
    put32(&file, 2u | (tiled ? 0x200u : 0u) | (multiPart ? 0x1000u : 0u));
    for (size_t i = 0; i < parts.size(); ++i) {
        Layout h;
        const int64_t at = file.size();
        // The parts share the first one's display window.
        Picture p = parts[i];
        const Picture& first = parts[0];
        p.displayWidth = first.displayWidth > 0 ? first.displayWidth : first.width;
        p.displayHeight = first.displayWidth > 0 ? first.displayHeight : first.height;
        p.displayMinX = first.displayWidth > 0 ? first.displayMinX : first.minX;
        p.displayMinY = first.displayWidth > 0 ? first.displayMinY : first.minY;
        file.append(header(p, multiPart, int64_t(chunks[i].size()), &h, true));
        if (i == 0) {
            // header reports offsets from its own start, so the part's place is added. tilesAt
            // keeps -1 for a scan line part, where adding would make it look like a real offset.
            l->compressionAt = at + h.compressionAt;
            l->dataWindowAt = at + h.dataWindowAt;
            l->tilesAt = h.tilesAt < 0 ? -1 : at + h.tilesAt;
        }
    }
    if (multiPart)
        file.append('\0');
    std::vector<int64_t> tableAt;
    for (const auto& c : chunks) {
        tableAt.push_back(file.size());
        // Reserves eight bytes per chunk. The tables of all parts stand before the first chunk, so
        // their size must be fixed before a chunk's offset is known.
        file.append(QByteArray(qsizetype(c.size() * 8), '\0'));
    }
    for (size_t part = 0; part < chunks.size(); ++part) {
        // Decreasing scan lines are stored bottom block first; the table
        // stays in block order.
        std::vector<size_t> order(chunks[part].size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = parts[part].decreasing ? order.size() - 1 - i : i;
        for (size_t i : order) {
            const Chunk& c = chunks[part][i];
            const int64_t at = file.size();
            // The entry is a 64-bit little-endian offset to the chunk's first byte, which is the
            // part number when there are several parts. Index i is the block's place in the table,
            // not its place in storage.
            for (int k = 0; k < 8; ++k)
                file[qsizetype(tableAt[part] + 8 * int64_t(i) + k)] = char((uint64_t(at) >> (8 * k)) & 0xff);
            if (multiPart)
                put32(&file, uint32_t(part));
            for (int32_t v : c.coordinates)
                put32(&file, uint32_t(v));
            // These lists grow in storage order, so for a part with decreasing lines the first
            // entry is its bottom block.
            l->chunkAt.push_back(at);
            l->sizeFieldAt.push_back(file.size());
            put32(&file, uint32_t(c.data.size()));
            file.append(c.data);
        }
    }
    return file;
}

QByteArray write(const Picture& picture, Layout* layout) { return writeParts({picture}, layout); }

int32_t int32At(const QByteArray& file, int64_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(static_cast<unsigned char>(file[qsizetype(at + i)])) << (8 * i);
    return int32_t(v);
}

void setInt32(QByteArray* file, int64_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*file)[qsizetype(at + i)] = char((uint32_t(value) >> (8 * i)) & 0xff);
}

QByteArray endlessMultiPartHead()
{
    static const unsigned char kBytes[] = {
        0x76, 0x2f, 0x31, 0x01, 0x02, 0x10, 0x00, 0x00, 0x65, 0x03, 0x02, 0x00, 0x00, 0x9d, 0x97, 0x61,
        0x6e, 0x6e, 0x65, 0x6c, 0x76, 0x2f, 0x31, 0x01, 0x02, 0x02, 0x00, 0x00, 0x63, 0x68, 0x61, 0x73,
        0x63, 0x61, 0x6e, 0x6c, 0x69, 0x6e, 0x65, 0x69, 0x6d, 0x61, 0x67, 0x65, 0x6e, 0x6e, 0x65};
    // The length is passed explicitly because the bytes contain zeros, which would end a C string
    // early.
    return QByteArray(reinterpret_cast<const char*>(kBytes), int(sizeof kBytes));
}

}  // namespace exrfiles
