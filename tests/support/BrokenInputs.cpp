/*
 * Produces damaged pictures by first making or loading a good one and then spoiling its bytes. The
 * TIFF is laid out by hand, with put16 and put32 filling a zeroed buffer, so that the directory
 * and strip tables come before the pixels and survive the cut. The JPEG and EXR writers save a
 * good file into a temporary folder and let the imagefiles helpers write the damaged copy to the
 * target.
 */
#include "BrokenInputs.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <FreeImage.h>

#include <algorithm>
#include <vector>

#include "ImageFiles.h"

namespace brokeninputs {

namespace {

// Overwrites two bytes in place, low byte first: 258 becomes 2, 1. The array must already reach at
// + 1.
void put16(QByteArray& b, int at, uint16_t v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}

}  // namespace

bool writeTiffCutInItsStrips(const QString& source, const QString& target, double fraction)
{
    FIBITMAP* bitmap = FreeImage_Load(FIF_TIFF, QFile::encodeName(source).constData(), 0);
    if (!bitmap) return false;
    // The rows are read as FIRGB16 below, so any other pixel type is refused.
    if (FreeImage_GetImageType(bitmap) != FIT_RGB16) {
        FreeImage_Unload(bitmap);
        return false;
    }
    const uint32_t w = FreeImage_GetWidth(bitmap);
    const uint32_t h = FreeImage_GetHeight(bitmap);
    const uint32_t rowBytes = w * 6;

    // Header, the directory of ten entries, the bits per sample, the strip
    // offsets and byte counts, then the rows top first (little-endian).
    const int entries = 10;
    const int ifd = 8;
    // Each offset follows from the block before it. The directory ends at 8 + 2 + 120 + 4 = 134;
    // with 512 rows the strip offsets start at 140, the byte counts at 2188 and the pixels at
    // 4236.
    const int bitsAt = ifd + 2 + entries * 12 + 4;
    const int offsetsAt = bitsAt + 6;
    const int countsAt = offsetsAt + int(4 * h);
    const int pixelsAt = countsAt + int(4 * h);
    QByteArray file(pixelsAt, '\0');
    file[0] = 'I';
    file[1] = 'I';
    put16(file, 2, 42);
    put32(file, 4, uint32_t(ifd));
    put16(file, ifd, uint16_t(entries));
    struct SEntry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    // TIFF wants directory entries in ascending tag order, so a new entry must go in its sorted
    // place and raise the entry count.
    const SEntry table[entries] = {
        {256, 4, 1, w},                      // width
        {257, 4, 1, h},                      // height
        {258, 3, 3, uint32_t(bitsAt)},       // 16 bits per sample
        {259, 3, 1, 1},                      // no compression
        {262, 3, 1, 2},                      // RGB
        {273, 4, h, uint32_t(offsetsAt)},    // strip offsets
        {277, 3, 1, 3},                      // samples per pixel
        {278, 4, 1, 1},                      // one row per strip
        {279, 4, h, uint32_t(countsAt)},     // strip byte counts
        {284, 3, 1, 1},                      // interleaved
    };
    for (int i = 0; i < entries; ++i) {
        const int at = ifd + 2 + i * 12;
        put16(file, at, table[i].tag);
        put16(file, at + 2, table[i].type);
        put32(file, at + 4, table[i].count);
        // A single 16-bit value sits in the first two bytes of the value field. The three bit
        // depths need six bytes and do not fit, so that entry holds the offset bitsAt.
        if (table[i].type == 3 && table[i].count == 1) put16(file, at + 8, uint16_t(table[i].value));
        else put32(file, at + 8, table[i].value);
    }
    // A zero offset to the next directory ends the chain: the file holds one picture.
    put32(file, ifd + 2 + entries * 12, 0);
    for (int i = 0; i < 3; ++i) put16(file, bitsAt + 2 * i, 16);
    for (uint32_t y = 0; y < h; ++y) {
        // At width 640 a row takes 3840 bytes, so row 1 starts at 4236 + 3840 = 8076.
        put32(file, offsetsAt + int(4 * y), uint32_t(pixelsAt) + y * rowBytes);
        put32(file, countsAt + int(4 * y), rowBytes);
    }
    QByteArray pixels(int(rowBytes * h), '\0');
    for (uint32_t y = 0; y < h; ++y) {
        // FreeImage keeps its rows bottom-up.
        const auto* row = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(bitmap, int(h - 1 - y)));
        for (uint32_t x = 0; x < w; ++x) {
            const int at = int(y * rowBytes + x * 6);
            put16(pixels, at, row[x].red);
            put16(pixels, at + 2, row[x].green);
            put16(pixels, at + 4, row[x].blue);
        }
    }
    FreeImage_Unload(bitmap);
    file += pixels;

    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Never cut into the layout: the decoder must find the picture.
    const qint64 n = std::max<qint64>(pixelsAt + 1, qint64(double(file.size()) * fraction));
    return out.write(file.constData(), n) == n;
}

bool writeBrokenJpeg(const QString& path, int w, int h, uint32_t seed)
{
    QTemporaryDir dir;
    if (!dir.isValid()) return false;
    const QString good = dir.filePath("good.jpg");
    FIBITMAP* bitmap = imagefiles::makeBitmap8(w, h, 24, seed);
    const bool saved = bitmap && imagefiles::save(bitmap, FIF_JPEG, good, JPEG_QUALITYGOOD);
    if (bitmap) FreeImage_Unload(bitmap);
    // The damaged copy is made only from a good file that was saved; the temporary folder removes
    // that file on return.
    return saved && imagefiles::writeCorruptCopy(good, path);
}

bool writeCutExr(const QString& path, int w, int h, uint32_t seed)
{
    QTemporaryDir dir;
    if (!dir.isValid()) return false;
    const QString good = dir.filePath("good.exr");
    FIBITMAP* bitmap = imagefiles::makeRGBF(w, h, 4.0f, 0.0f, seed);
    const bool saved = bitmap && imagefiles::save(bitmap, FIF_EXR, good);
    if (bitmap) FreeImage_Unload(bitmap);
    return saved && imagefiles::writeTruncatedCopy(good, path, 0.5);
}

}  // namespace brokeninputs
