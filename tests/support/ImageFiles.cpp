/*
 * Generates test pictures from formulas and writes them with FreeImage, libtiff and exiv2,
 * reporting failure as null or false. Bitmaps are filled through pictureRow, which turns top-down
 * picture rows into FreeImage's bottom-up ones, and take their samples from patternValue. The DNG
 * writers register their extra tags on the open TIFF first, then share the same camera tags and
 * colour filter array code. The remaining functions work on files: one edits EXIF data in place,
 * two write damaged copies, and one writes a valid TIFF and then patches its header bytes.
 */
#include "ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <FreeImage.h>
#include <exiv2/exiv2.hpp>
#include <tiffio.h>

#include <QFile>

#include <cstring>
#include <functional>

namespace imagefiles {

namespace {

// The result is a temporary, so its constData() may be used just within the full expression that
// calls this.
QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Bitmap row that holds picture row y (FreeImage stores the bottom row first).
BYTE* pictureRow(FIBITMAP* dib, int y) { return FreeImage_GetScanLine(dib, (int)FreeImage_GetHeight(dib) - 1 - y); }

// T must be the sample type of the image type and channels its samples per pixel, because the row
// is written as a plain T array. The value callback gets y counted from the top of the picture. A
// failed allocation gives null, which save() accepts.
template <typename T, typename F>
FIBITMAP* fill(FREE_IMAGE_TYPE type, int w, int h, int bpp, int channels, F value)
{
    FIBITMAP* dib = FreeImage_AllocateT(type, w, h, bpp);
    if (!dib)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        T* row = (T*)pictureRow(dib, y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                row[x * channels + c] = value(x, y, c);
    }
    return dib;
}

}  // namespace

uint16_t patternValue(int x, int y, int c, uint32_t seed)
{
    // A diagonal ramp with a hashed texture on top, different per channel.
    const uint32_t ramp = (uint32_t)(x * 613 + y * 389 + c * 9001) & 0xFFFF;
    // The unsigned factors make the products wrap instead of overflowing a signed int. Using c + 1
    // lets channel 0 contribute to the hash as well.
    uint32_t hash = (uint32_t)(x * 73856093u) ^ (uint32_t)(y * 19349663u) ^ (uint32_t)((c + 1) * 83492791u) ^
                    (seed * 2654435761u);
    hash ^= hash >> 13;
    hash *= 0x5bd1e995u;
    hash ^= hash >> 15;
    // The texture adds at most 4095 to the ramp, and the sum wraps: 65000 + 1000 is stored as 464.
    // Tests must therefore expect sudden jumps from high to low values.
    return (uint16_t)((ramp + (hash & 0x0FFF)) & 0xFFFF);
}

FIBITMAP* makeBitmap8(int w, int h, int bpp, uint32_t seed)
{
    FIBITMAP* dib = FreeImage_Allocate(w, h, bpp);
    if (!dib)
        return nullptr;
    // Bytes per pixel, 3 or 4. The FI_RGBA offsets are needed because FreeImage's channel order in
    // memory depends on the platform.
    const int k = bpp / 8;
    for (int y = 0; y < h; ++y) {
        BYTE* row = pictureRow(dib, y);
        for (int x = 0; x < w; ++x) {
            row[x * k + FI_RGBA_RED] = (BYTE)(patternValue(x, y, 0, seed) >> 8);
            row[x * k + FI_RGBA_GREEN] = (BYTE)(patternValue(x, y, 1, seed) >> 8);
            row[x * k + FI_RGBA_BLUE] = (BYTE)(patternValue(x, y, 2, seed) >> 8);
            if (k == 4)
                row[x * k + FI_RGBA_ALPHA] = (BYTE)(patternValue(x, y, 3, seed) >> 8);
        }
    }
    return dib;
}

FIBITMAP* makeGrey8(int w, int h, uint32_t seed)
{
    FIBITMAP* dib = FreeImage_Allocate(w, h, 8);
    if (!dib)
        return nullptr;
    // An identity grey ramp: index i shows grey i, so the pixel bytes written below are grey
    // levels and palette indices at once.
    RGBQUAD* palette = FreeImage_GetPalette(dib);
    for (int i = 0; i < 256; ++i)
        palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = (BYTE)i;
    for (int y = 0; y < h; ++y) {
        BYTE* row = pictureRow(dib, y);
        for (int x = 0; x < w; ++x)
            row[x] = (BYTE)(patternValue(x, y, 0, seed) >> 8);
    }
    return dib;
}

FIBITMAP* makeBitmap16bpp(int w, int h, uint32_t seed)
{
    // The masks are given explicitly because 16 bits per pixel can also mean 5-5-5, which would
    // not match the shifts used below.
    FIBITMAP* dib =
        FreeImage_Allocate(w, h, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK);
    if (!dib)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        WORD* row = (WORD*)pictureRow(dib, y);
        for (int x = 0; x < w; ++x) {
            // Keeps the top 5, 6 and 5 bits of the 16-bit samples, so 65535 becomes 31, 63 and 31
            // and each value fits its field.
            const unsigned r = patternValue(x, y, 0, seed) >> 11;
            const unsigned g = patternValue(x, y, 1, seed) >> 10;
            const unsigned b = patternValue(x, y, 2, seed) >> 11;
            row[x] = (WORD)((r << FI16_565_RED_SHIFT) | (g << FI16_565_GREEN_SHIFT) | (b << FI16_565_BLUE_SHIFT));
        }
    }
    return dib;
}

FIBITMAP* makeUInt16(int w, int h, uint32_t seed)
{
    return fill<uint16_t>(FIT_UINT16, w, h, 16, 1, [seed](int x, int y, int) { return patternValue(x, y, 0, seed); });
}

FIBITMAP* makeRGB16(int w, int h, uint32_t seed)
{
    return fill<uint16_t>(FIT_RGB16, w, h, 48, 3, [seed](int x, int y, int c) { return patternValue(x, y, c, seed); });
}

FIBITMAP* makeRGBA16(int w, int h, uint32_t seed)
{
    return fill<uint16_t>(FIT_RGBA16, w, h, 64, 4, [seed](int x, int y, int c) { return patternValue(x, y, c, seed); });
}

namespace {
// Maps 0 to offset and 65535 to offset + scale; scale 2 with offset -1 covers -1 to 1, so negative
// and above-white samples can be made.
float floatValue(int x, int y, int c, float scale, float offset, uint32_t seed)
{
    return (float)patternValue(x, y, c, seed) / 65535.0f * scale + offset;
}
}  // namespace

FIBITMAP* makeFloat(int w, int h, float scale, float offset, uint32_t seed)
{
    return fill<float>(FIT_FLOAT, w, h, 32, 1,
                       [=](int x, int y, int) { return floatValue(x, y, 0, scale, offset, seed); });
}

FIBITMAP* makeRGBF(int w, int h, float scale, float offset, uint32_t seed)
{
    return fill<float>(FIT_RGBF, w, h, 96, 3,
                       [=](int x, int y, int c) { return floatValue(x, y, c, scale, offset, seed); });
}

FIBITMAP* makeRGBAF(int w, int h, float scale, float offset, uint32_t seed)
{
    return fill<float>(FIT_RGBAF, w, h, 128, 4,
                       [=](int x, int y, int c) { return floatValue(x, y, c, scale, offset, seed); });
}

FIBITMAP* makeOfType(int type, int w, int h)
{
    // The depth of 8 matters just for FIT_BITMAP; for the other types FreeImage derives it from
    // the type.
    FIBITMAP* dib = FreeImage_AllocateT((FREE_IMAGE_TYPE)type, w, h, 8);
    if (!dib)
        return nullptr;
    const unsigned line = FreeImage_GetLine(dib);
    for (int y = 0; y < h; ++y)
        std::memset(FreeImage_GetScanLine(dib, y), 1, line);
    return dib;
}

// A null bitmap gives false, so the result of a failed make function can be passed straight in.
// The bitmap is not unloaded here and stays the caller's.
bool save(FIBITMAP* bitmap, int format, const QString& path, int flags)
{
    return bitmap && FreeImage_Save((FREE_IMAGE_FORMAT)format, bitmap, encoded(path).constData(), flags);
}

// ---- DNG -----------------------------------------------------------------------------------

namespace {
constexpr ttag_t kDNGVersion = 50706;
constexpr ttag_t kUniqueCameraModel = 50708;
constexpr ttag_t kColorMatrix1 = 50721;
constexpr ttag_t kCFARepeatPatternDim = 33421;
constexpr ttag_t kCFAPattern = 33422;
constexpr uint16_t kPhotometricCFA = 32803;
}  // namespace

namespace {
// Has to run on each newly opened TIFF before these tags are set, since libtiff refuses to set a
// tag it does not know.
void mergeDNGFields(TIFF* tif)
{
    // The last number of an entry decides how TIFFSetField is called: with 1 the caller passes a
    // count before the pointer, as for the matrix and the CFA pattern; with 0 it passes just the
    // value, as for the version. Changing it here means changing the calls too.
    static const TIFFFieldInfo fields[] = {
        {kDNGVersion, 4, 4, TIFF_BYTE, FIELD_CUSTOM, 1, 0, (char*)"DNGVersion"},
        {kUniqueCameraModel, -1, -1, TIFF_ASCII, FIELD_CUSTOM, 1, 0, (char*)"UniqueCameraModel"},
        {kColorMatrix1, -1, -1, TIFF_SRATIONAL, FIELD_CUSTOM, 1, 1, (char*)"ColorMatrix1"},
        {kCFARepeatPatternDim, 2, 2, TIFF_SHORT, FIELD_CUSTOM, 1, 0, (char*)"CFARepeatPatternDim"},
        {kCFAPattern, -1, -1, TIFF_BYTE, FIELD_CUSTOM, 1, 1, (char*)"CFAPattern"},
    };
    TIFFMergeFieldInfo(tif, fields, sizeof(fields) / sizeof(fields[0]));
}

// Maker, model and the DNG identification of the directory being written.
void setCameraTags(TIFF* tif)
{
    TIFFSetField(tif, TIFFTAG_MAKE, "Quorbel");
    TIFFSetField(tif, TIFFTAG_MODEL, "TestCam");
    uint8_t version[4] = {1, 4, 0, 0};
    TIFFSetField(tif, kDNGVersion, version);
    TIFFSetField(tif, kUniqueCameraModel, "Quorbel TestCam");
    // An identity matrix, row by row.
    float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    TIFFSetField(tif, kColorMatrix1, 9, matrix);
}

// The fields and rows of a w x h RGGB colour filter array directory; sample
// gives channel c (0 red, 1 green, 2 blue) at (x, y).
bool writeCFA(TIFF* tif, int w, int h, const std::function<uint16_t(int, int, int)>& sample)
{
    // Subfile type 0 marks the full-resolution image, in contrast to the reduced preview of the
    // camera-like DNG.
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, kPhotometricCFA);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    // One strip holds the whole picture.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
    uint16_t dim[2] = {2, 2};
    TIFFSetField(tif, kCFARepeatPatternDim, dim);
    uint8_t pattern[4] = {0, 1, 1, 2};  // R G / G B
    TIFFSetField(tif, kCFAPattern, 4, pattern);
    std::vector<uint16_t> row((size_t)w);
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        for (int x = 0; x < w; ++x) {
            // Even rows alternate red and green, odd rows green and blue: (0,0) gives 0, (1,0) and
            // (0,1) give 1, (1,1) gives 2. This must agree with the pattern bytes stored above, or
            // readers would assign the samples to the wrong colours.
            const int c = (y & 1) == 0 ? ((x & 1) == 0 ? 0 : 1) : ((x & 1) == 0 ? 1 : 2);
            row[(size_t)x] = sample(x, y, c);
        }
        // A negative return means a failed write; it ends the loop and is passed on to the caller.
        ok = TIFFWriteScanline(tif, row.data(), (uint32_t)y, 0) >= 0;
    }
    return ok;
}
}  // namespace

bool writeDNG(const QString& path, int w, int h)
{
    TIFF* tif = TIFFOpen(encoded(path).constData(), "w");
    if (!tif)
        return false;
    mergeDNGFields(tif);
    setCameraTags(tif);
    // Halving the coordinates makes the four samples of a 2 x 2 cell read the same pattern point:
    // (4,4) to (5,5) all use point (2,2), each with its own channel. The shift limits samples to
    // 16383.
    const bool ok = writeCFA(tif, w, h, [](int x, int y, int c) { return (uint16_t)(patternValue(x / 2, y / 2, c) >> 2); });
    // Closing also writes the directory, since no TIFFWriteDirectory call comes before it.
    TIFFClose(tif);
    return ok;
}

// The scene of the camera-like DNG: channel c at (x, y) of a w x h frame, 0..1.
namespace {
// Red rises from left to right from 0.15 towards 0.75, green from top to bottom from 0.2 towards
// 0.7, and blue falls from 0.75 towards 0.2. Every second square of the checker is dimmed to 45
// percent.
float dngScene(int x, int y, int c, int w, int h)
{
    const float u = float(x) / float(w), v = float(y) / float(h);
    const float base[3] = {0.15f + 0.6f * u, 0.2f + 0.5f * v, 0.75f - 0.55f * u};
    const bool light = ((x / 64) + (y / 64)) % 2 == 0;
    return base[c] * (light ? 1.0f : 0.45f);
}

uint16_t dngSample(int x, int y, int c, int w, int h, float scale)
{
    // The quarter leaves headroom for larger scales: a scene value of 0.5 at scale 1 gives 0.125,
    // stored as 8192, while scale 16 gives 2.0 and clips to 65535.
    const float v = dngScene(x, y, c, w, h) * 0.25f * scale;
    return (uint16_t)std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
}
}  // namespace

bool writeDNG(const QString& path, int w, int h, float exposureScale)
{
    // Odd or tiny sizes would leave incomplete 2 x 2 filter cells. They are refused before
    // anything is allocated or written.
    if (w < 2 || h < 2 || (w & 1) || (h & 1))
        return false;
    // The preview, encoded as a JPEG in memory.
    constexpr int kPreviewW = 160, kPreviewH = 120;
    FIBITMAP* preview = FreeImage_Allocate(kPreviewW, kPreviewH, 24);
    if (!preview)
        return false;
    for (int y = 0; y < kPreviewH; ++y) {
        BYTE* row = FreeImage_GetScanLine(preview, kPreviewH - 1 - y);
        for (int x = 0; x < kPreviewW; ++x) {
            // Picks the nearest lower source pixel. With w = 640, preview column 159 reads column
            // 636; the result stays below w and h, so the sample lies inside the frame.
            const int sx = x * w / kPreviewW, sy = y * h / kPreviewH;
            row[x * 3 + FI_RGBA_RED] = (BYTE)(dngSample(sx, sy, 0, w, h, exposureScale) >> 8);
            row[x * 3 + FI_RGBA_GREEN] = (BYTE)(dngSample(sx, sy, 1, w, h, exposureScale) >> 8);
            row[x * 3 + FI_RGBA_BLUE] = (BYTE)(dngSample(sx, sy, 2, w, h, exposureScale) >> 8);
        }
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    const bool encodedPreview = FreeImage_SaveToMemory(FIF_JPEG, preview, memory, JPEG_QUALITYGOOD);
    // The encoded stream lives in the memory object, so the bitmap can go now, whether or not
    // encoding worked.
    FreeImage_Unload(preview);
    BYTE* jpeg = nullptr;
    DWORD jpegSize = 0;
    // On success jpeg points into the memory object and is not a copy. That object must stay open
    // until the strip has been written.
    if (!encodedPreview || !FreeImage_AcquireMemory(memory, &jpeg, &jpegSize)) {
        FreeImage_CloseMemory(memory);
        return false;
    }

    TIFF* tif = TIFFOpen(encoded(path).constData(), "w");
    if (!tif) {
        FreeImage_CloseMemory(memory);
        return false;
    }
    mergeDNGFields(tif);

    // First directory: the camera and its preview (a reduced-resolution image).
    toff_t subOffsets[1] = {0};
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kPreviewW);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kPreviewH);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    // Mode 0 says that the strip brings its own JPEG tables. The tag belongs to the JPEG codec, so
    // it can be set only after the compression.
    TIFFSetField(tif, TIFFTAG_JPEGTABLESMODE, 0);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kPreviewH);
    setCameraTags(tif);
    // Announces one sub-directory. libtiff then stores the next directory written as that
    // sub-directory and fills in its offset, so the zero is a placeholder and the preview
    // directory has to be written first.
    TIFFSetField(tif, TIFFTAG_SUBIFD, 1, subOffsets);
    // The JPEG goes in as it is: the strip holds the whole JPEG stream.
    bool ok = TIFFWriteRawStrip(tif, 0, jpeg, (tmsize_t)jpegSize) >= 0;
    // The strip is written, so the JPEG bytes are no longer needed, even if that write failed.
    FreeImage_CloseMemory(memory);
    ok = ok && TIFFWriteDirectory(tif);

    // The sub-directory: the colour filter array.
    ok = ok && writeCFA(tif, w, h, [=](int x, int y, int c) { return dngSample(x, y, c, w, h, exposureScale); });
    // Written explicitly so that a failure reaches the result; TIFFClose returns nothing.
    ok = ok && TIFFWriteDirectory(tif);
    TIFFClose(tif);
    return ok;
}

// ---- EXIF -------------------------------------------------------------------------------------

namespace {
// Degrees and minutes must be whole numbers, as their fractions are cut off. Seconds keep two
// decimals: 12.34 is stored as 1234/100.
Exiv2::URationalValue degrees(const double dms[3])
{
    Exiv2::URationalValue v;
    v.value_.push_back({(uint32_t)dms[0], 1});
    v.value_.push_back({(uint32_t)dms[1], 1});
    v.value_.push_back({(uint32_t)(dms[2] * 100.0 + 0.5), 100});
    return v;
}
}  // namespace

bool writeExif(const QString& path, const ExifValues& v)
{
    try {
        auto image = Exiv2::ImageFactory::open(std::string(encoded(path).constData()));
        if (!image.get())
            return false;
        // The existing metadata is read first because writeMetadata stores the whole set again;
        // entries not touched below survive that way.
        image->readMetadata();
        Exiv2::ExifData& d = image->exifData();
        if (!v.make.isEmpty())
            d["Exif.Image.Make"] = v.make.toStdString();
        if (!v.model.isEmpty())
            d["Exif.Image.Model"] = v.model.toStdString();
        if (!v.dateTime.isEmpty())
            d["Exif.Image.DateTime"] = v.dateTime.toStdString();
        if (!v.dateTimeOriginal.isEmpty())
            d["Exif.Photo.DateTimeOriginal"] = v.dateTimeOriginal.toStdString();
        // Both parts are needed; one alone is ignored. Zero counts as given, so unusual exposure
        // times such as 0/1 can be written.
        if (v.exposureNumerator >= 0 && v.exposureDenominator >= 0)
            d["Exif.Photo.ExposureTime"] =
                Exiv2::URational((uint32_t)v.exposureNumerator, (uint32_t)v.exposureDenominator);
        if (v.iso >= 0)
            d["Exif.Photo.ISOSpeedRatings"] = (uint16_t)v.iso;
        if (!v.gpsLatitudeRef.isEmpty())
            d["Exif.GPSInfo.GPSLatitudeRef"] = v.gpsLatitudeRef.toStdString();
        // Just the degrees decide whether the position is written, so a caller that sets them must
        // set minutes and seconds too.
        if (v.gpsLatitude[0] >= 0) {
            const Exiv2::URationalValue lat = degrees(v.gpsLatitude);
            d.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &lat);
        }
        if (!v.gpsLongitudeRef.isEmpty())
            d["Exif.GPSInfo.GPSLongitudeRef"] = v.gpsLongitudeRef.toStdString();
        if (v.gpsLongitude[0] >= 0) {
            const Exiv2::URationalValue lon = degrees(v.gpsLongitude);
            d.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &lon);
        }
        image->writeMetadata();
        return true;
    } catch (const Exiv2::Error&) {
        return false;
    }
}

// ---- damaged copies ------------------------------------------------------------------------------

bool writeTruncatedCopy(const QString& source, const QString& target, double fraction)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The fraction must lie between 0 and 1, since n bytes are taken from the data just read. The
    // count is rounded down: half of 1001 bytes is 500.
    const qint64 n = (qint64)((double)data.size() * fraction);
    return out.write(data.constData(), n) == n;
}

bool writeCorruptCopy(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = in.readAll();
    // XOR with a nonzero value alters each byte it touches. In a file of 100 bytes these are 50,
    // 57 and so on up to 99; the length and the first half stay as they were.
    for (qsizetype i = data.size() / 2; i < data.size(); i += 7)
        data[i] = (char)(data[i] ^ 0x5A);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return out.write(data) == data.size();
}

bool writeTiffClaimingSize(const QString& path, uint32_t width, uint32_t height)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 8u);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 8u);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_NONE));
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 8u);
    // One black row of 8 pixels with 3 bytes each, used for all 8 rows.
    unsigned char row[24] = {};
    bool ok = true;
    for (uint32_t y = 0; y < 8 && ok; ++y)
        ok = TIFFWriteScanline(tif, row, y, 0) >= 0;
    // The close must come before the patching below, because it writes the directory to disk.
    TIFFClose(tif);
    if (!ok)
        return false;
    // Rewrite the two size entries of the first directory as LONG values.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = f.readAll();
    // The step through uint8_t keeps bytes above 127 from being sign-extended. Bytes 2C 01 read as
    // 300.
    auto u16 = [&](qsizetype at) { return uint32_t(uint8_t(data[at])) | uint32_t(uint8_t(data[at + 1])) << 8; };
    auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    auto put = [&](qsizetype at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            data[at + i] = char((v >> (8 * i)) & 0xff);
    };
    // "II" marks little-endian order, the one order the helpers above handle; a file in the other
    // order is refused.
    if (data.size() < 8 || data[0] != 'I' || data[1] != 'I')
        return false;
    // Bytes 4 to 7 of the header hold the offset of the first directory, which starts with a
    // 16-bit entry count.
    const qsizetype ifd = qsizetype(u32(4));
    if (ifd + 2 > data.size())
        return false;
    const uint32_t n = u16(ifd);
    int patched = 0;
    // An entry takes 12 bytes: tag (2), type (2), count (4) and value (4). The condition makes
    // sure that the whole entry lies within the data before it is read or patched.
    for (uint32_t i = 0; i < n && ifd + 2 + 12 * qsizetype(i + 1) <= data.size(); ++i) {
        const qsizetype e = ifd + 2 + 12 * qsizetype(i);
        const uint32_t tag = u16(e);
        if (tag != TIFFTAG_IMAGEWIDTH && tag != TIFFTAG_IMAGELENGTH)
            continue;
        // The type has to change along with the value: a reader would take just two bytes of a
        // SHORT, and sizes above 65535 would be lost.
        put(e + 2, 4, 2);  // LONG
        put(e + 4, 1, 4);
        put(e + 8, tag == TIFFTAG_IMAGEWIDTH ? width : height, 4);
        ++patched;
    }
    if (patched != 2)
        return false;
    // Reading left the position at the end. The patched data has the same length, so it overwrites
    // the file exactly.
    f.seek(0);
    return f.write(data) == data.size();
}

}  // namespace imagefiles
