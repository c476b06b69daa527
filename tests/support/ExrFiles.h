// OpenEXR files written byte by byte as the format's layout describes them,
// so that tests (and the fuzz seeds) can have what FreeImage does not write:
// tiled pictures with and without mipmaps, several parts, data windows away
// from the origin or from the display window, decreasing line order, and
// the damaged files made from them (a chunk's size changed, a window
// widened, a flag toggled, a file cut). Channels B, G and R of HALF or FLOAT
// samples; uncompressed or RLE, ZIPS or ZIP compressed.
//
// Needs only Qt Core (its deflate), so the fuzz seed program compiles it too.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace exrfiles {

enum Compression { kNone = 0, kRle = 1, kZips = 2, kZip = 3 };

struct Picture {
    int minX = 0, minY = 0;  // the data window's top left corner
    int width = 8, height = 6;
    // The display window; the data window when its width is 0.
    int displayMinX = 0, displayMinY = 0, displayWidth = 0, displayHeight = 0;
    int compression = kNone;
    bool floats = false;  // FLOAT samples, else HALF
    int tileW = 0, tileH = 0;  // 0: scan lines
    bool mipmap = false;
    bool decreasing = false;  // line order
    const char* name = "bild";
    QByteArray extra;  // more attributes, written as they are before the header's end
};

// One header attribute: name, type, size field and value.
QByteArray attribute(const char* name, const char* type, const QByteArray& value);
QByteArray attribute(const char* name, const char* type, int32_t size, const QByteArray& value);

// Where the file holds what.
struct Layout {
    int64_t versionAt = 4;
    int64_t dataWindowAt = -1;   // the first part's data window value
    int64_t compressionAt = -1;  // the first part's compression value
    int64_t tilesAt = -1;        // the first part's tile description value
    std::vector<int64_t> chunkAt;      // every chunk, the parts' in order
    std::vector<int64_t> sizeFieldAt;  // every chunk's data size field
};

// The sample of channel c (0 R, 1 G, 2 B) at (x, y) in data window
// coordinates of the full-size level: a multiple of 1/4 from 0.25 to 15.25,
// exact in HALF.
float sample(int x, int y, int c);

// A single-part file, and a file of several parts (the first is what a
// reader shows).
QByteArray write(const Picture& picture, Layout* layout = nullptr);
QByteArray writeParts(const std::vector<Picture>& parts, Layout* layout = nullptr);

// Little-endian fields of a file.
int32_t int32At(const QByteArray& file, int64_t at);
void setInt32(QByteArray* file, int64_t at, int32_t value);

// The 47 bytes that once kept the decoder's header reader busy for ever:
// the multi-part flag and a header that runs past the end of the file.
QByteArray endlessMultiPartHead();

}  // namespace exrfiles
