// An uncompressed 8-bit RGB TIFF read straight from its file: rows in any
// order and from several threads at once, with no decoded bitmap in between.
// Loading a bracket of such files then costs little more than reading them;
// every other TIFF (and every other format) goes through the decoder.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CPlainTiff {
public:
    CPlainTiff() = default;
    ~CPlainTiff();
    CPlainTiff(const CPlainTiff&) = delete;
    CPlainTiff& operator=(const CPlainTiff&) = delete;

    // Reads the layout of the file's first image. True only for a plain one:
    // 8 bits, three samples (red, green, blue) interleaved, uncompressed
    // strips, bits in their usual order, stored upright (no orientation or
    // orientation 1), every strip whole inside the file. False for anything
    // else, and for a file that cannot be read; nothing is reported then,
    // the decoder reads (or refuses) the file as for any other.
    bool Open(const QString& path);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Rows [first, end), top row first, into out: Width() x 3 bytes per row,
    // red first, rows packed. Safe from several threads at once. False for a
    // range outside the picture, an unopened file, or a short read.
    bool ReadRows(int first, int end, uint8_t* out) const;

private:
    int m_fd = -1;
    int m_width = 0;
    int m_height = 0;
    int64_t m_rowsPerStrip = 0;
    std::vector<uint64_t> m_stripOffsets;
};
