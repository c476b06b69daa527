/*
 * Fetches picture rows with positional file reads once the layout is known to be simple enough.
 * Open() uses libtiff only to check the tags and copy the strip offsets, then closes it and keeps
 * a descriptor of its own. ReadRows() turns row numbers into file offsets from that state and
 * changes no member and no shared file position, which lets several threads call it together.
 * Open() rewrites the same state, so it must not overlap with a running ReadRows().
 */
#include "plaintiff.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>

namespace {

// libtiff's complaints about a file we only look at stay quiet: whatever is
// wrong with it, the decoder reports when it reads the file.
int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The layout of the first image, or false where it is not plain.
bool readLayout(TIFF* tif, int* width, int* height, int64_t* rowsPerStrip, std::vector<uint64_t>* offsets,
                uint64_t fileSize)
{
    if (TIFFIsTiled(tif))
        return false;
    uint32_t w = 0, h = 0;
    // The width limit keeps three bytes per pixel within an int: 715827882 x 3 = 2147483646.
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) || w == 0 ||
        h == 0 || w > (uint32_t)INT_MAX / 3 || h > (uint32_t)INT_MAX)
        return false;
    uint16_t bits = 0, samples = 0, planar = 0, photometric = 0, compression = 0, format = 0, fill = 0;
    // Absent tags take their TIFF defaults here; a missing bit depth reads as 1 and is refused
    // below. Photometric has no default, so its absence is a refusal of its own.
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_FILLORDER, &fill);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
        return false;
    if (bits != 8 || samples != 3 || planar != PLANARCONFIG_CONTIG || photometric != PHOTOMETRIC_RGB ||
        compression != COMPRESSION_NONE || format != SAMPLEFORMAT_UINT || fill != FILLORDER_MSB2LSB)
        return false;
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount != 0)
        return false;
    uint16_t orientation = 0;
    if (TIFFGetField(tif, TIFFTAG_ORIENTATION, &orientation) && orientation != ORIENTATION_TOPLEFT)
        return false;

    uint32_t rps = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rps);
    // Zero or an oversized value means one strip for the whole picture. With 1000 rows and 64 per
    // strip, the next line gives 1063 / 64 = 16 strips, the last holding 40 rows.
    const int64_t perStrip = rps == 0 || rps > h ? (int64_t)h : (int64_t)rps;
    const uint64_t strips = ((uint64_t)h + (uint64_t)perStrip - 1) / (uint64_t)perStrip;
    // The arrays below are read for this many entries, so libtiff's count has to agree.
    if (TIFFNumberOfStrips(tif) != strips)
        return false;
    uint64_t* stripOffsets = nullptr;
    uint64_t* stripBytes = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_STRIPOFFSETS, &stripOffsets) ||
        !TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &stripBytes) || !stripOffsets || !stripBytes)
        return false;
    const uint64_t rowBytes = (uint64_t)w * 3;
    // The arrays belong to libtiff and end with TIFFClose(), hence the copy.
    offsets->assign(stripOffsets, stripOffsets + strips);
    for (uint64_t s = 0; s < strips; ++s) {
        const uint64_t rows = std::min<uint64_t>((uint64_t)perStrip, (uint64_t)h - s * (uint64_t)perStrip);
        const uint64_t need = rows * rowBytes;
        // The offset is compared with the file size first, so the unsigned subtraction cannot wrap
        // around.
        if (stripBytes[s] < need || stripOffsets[s] > fileSize || fileSize - stripOffsets[s] < need)
            return false;
    }
    *width = (int)w;
    *height = (int)h;
    *rowsPerStrip = perStrip;
    return true;
}

}  // namespace

CPlainTiff::~CPlainTiff()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CPlainTiff::Open(const QString& path)
{
    // The old file is dropped first, so a failed Open() leaves the object closed with size 0 x 0.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_width = m_height = 0;
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Only a regular file has a usable size and can be read at arbitrary offsets; a pipe is
    // refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) {
        ::close(fd);
        return false;
    }
    // The handlers apply to this one handle, leaving the process-wide ones unchanged.
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    // "m": the directory is read, not the file mapped.
    TIFF* tif = TIFFOpenExt(name.constData(), "rm", options);
    TIFFOpenOptionsFree(options);
    int w = 0, h = 0;
    int64_t perStrip = 0;
    std::vector<uint64_t> offsets;
    const bool plain = tif && readLayout(tif, &w, &h, &perStrip, &offsets, (uint64_t)st.st_size);
    if (tif)
        TIFFClose(tif);
    if (!plain) {
        ::close(fd);
        return false;
    }
    // The object takes over the descriptor only now; each earlier exit closes it itself.
    m_fd = fd;
    m_width = w;
    m_height = h;
    m_rowsPerStrip = perStrip;
    m_stripOffsets = std::move(offsets);
    return true;
}

bool CPlainTiff::ReadRows(int first, int end, uint8_t* out) const
{
    // An empty range with first equal to end is accepted and reads nothing.
    if (m_fd < 0 || !out || first < 0 || first > end || end > m_height)
        return false;
    const uint64_t rowBytes = (uint64_t)m_width * 3;
    int y = first;
    while (y < end) {
        // The rows of one strip lie one after another in the file.
        const int64_t strip = y / m_rowsPerStrip;
        // With 64 rows per strip, rows 100 to 199 are read as 100 to 127 (starting 36 rows into
        // strip 1), 128 to 191 and 192 to 199.
        const int64_t stripEnd = std::min<int64_t>((strip + 1) * m_rowsPerStrip, end);
        uint64_t offset = m_stripOffsets[(size_t)strip] + (uint64_t)(y - strip * m_rowsPerStrip) * rowBytes;
        uint64_t left = (uint64_t)(stripEnd - y) * rowBytes;
        while (left > 0) {
            // pread() may deliver less than requested, so the loop goes on from where it stopped;
            // one request is at most 1 GiB.
            const ssize_t got = ::pread(m_fd, out, (size_t)std::min<uint64_t>(left, (uint64_t)1 << 30), (off_t)offset);
            if (got < 0 && errno == EINTR)
                continue;
            // Zero is the end of the file. Rows already copied stay in out.
            if (got <= 0)
                return false;
            out += got;
            offset += (uint64_t)got;
            left -= (uint64_t)got;
        }
        y = (int)stripEnd;
    }
    return true;
}
