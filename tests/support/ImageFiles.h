// Small image files written by the tests themselves: FreeImage bitmaps of
// every image type the exposure loader converts (8-bit colour and palette,
// 16-bit grey, RGB and RGBA, float grey, RGB and RGBA), saved as JPEG, TIFF,
// PNG, JPEG 2000, Radiance HDR, OpenEXR or PFM; a tiny DNG written with
// libtiff; EXIF values added to a file with exiv2; and damaged copies.
//
// Pixel values come from one deterministic pattern, so a test can compute
// what a lossless file must decode to. Paths are QStrings and reach the
// libraries in the file system's encoding.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct FIBITMAP;

namespace imagefiles {

// The pattern's value of channel c (0 R, 1 G, 2 B, 3 A) at (x, y), top row
// first, on the 16-bit scale.
uint16_t patternValue(int x, int y, int c, uint32_t seed = 1);

// Bitmaps holding the pattern (FreeImage's bottom-up rows are filled so that
// the pattern's top row is the picture's top row). The caller unloads them.
FIBITMAP* makeBitmap8(int w, int h, int bpp, uint32_t seed = 1);  // 24 or 32 bits: high bytes of the pattern
FIBITMAP* makeGrey8(int w, int h, uint32_t seed = 1);             // 8-bit grey palette: high byte of R
FIBITMAP* makeBitmap16bpp(int w, int h, uint32_t seed = 1);       // 16-bit 5-6-5 colour
FIBITMAP* makeUInt16(int w, int h, uint32_t seed = 1);            // R of the pattern
FIBITMAP* makeRGB16(int w, int h, uint32_t seed = 1);
FIBITMAP* makeRGBA16(int w, int h, uint32_t seed = 1);
// Float types: the pattern / 65535 * scale + offset.
FIBITMAP* makeFloat(int w, int h, float scale, float offset = 0.0f, uint32_t seed = 1);
FIBITMAP* makeRGBF(int w, int h, float scale, float offset = 0.0f, uint32_t seed = 1);
FIBITMAP* makeRGBAF(int w, int h, float scale, float offset = 0.0f, uint32_t seed = 1);
// A bitmap of an image type the loader does not convert (FIT_DOUBLE,
// FIT_INT16, FIT_INT32, FIT_COMPLEX ...), filled with ones.
FIBITMAP* makeOfType(int type, int w, int h);

// Saves a bitmap with FreeImage (format by FREE_IMAGE_FORMAT number, flags as
// FreeImage takes them). True when the file was written.
bool save(FIBITMAP* bitmap, int format, const QString& path, int flags = 0);

// A DNG of w x h (even sizes) with a 2 x 2 RGGB colour filter array of 16-bit
// samples, maker "Quorbel" and model "TestCam", written with libtiff.
bool writeDNG(const QString& path, int w, int h);
// A DNG as cameras write it: the first directory holds the camera's make and
// model and a 160 x 120 JPEG preview, a sub-directory the w x h (even)
// RGGB colour filter array of 16-bit samples: a smooth colour scene (a
// gradient with a checker of 64-pixel squares) times the exposure scale,
// clipped. The preview shows the same scene and scale.
bool writeDNG(const QString& path, int w, int h, float exposureScale);

// EXIF values written into an existing file with exiv2. Empty texts and
// negative numbers are left out.
struct ExifValues {
    QString make;
    QString model;
    QString dateTime;          // "YYYY:MM:DD hh:mm:ss"
    QString dateTimeOriginal;
    int exposureNumerator = -1;
    int exposureDenominator = -1;
    int iso = -1;
    QString gpsLatitudeRef;
    double gpsLatitude[3] = {-1, -1, -1};  // degrees, minutes, seconds
    QString gpsLongitudeRef;
    double gpsLongitude[3] = {-1, -1, -1};
};
bool writeExif(const QString& path, const ExifValues& values);

// A copy of the file cut to its first `fraction` of bytes, or with every
// 7th byte of its second half changed.
bool writeTruncatedCopy(const QString& source, const QString& target, double fraction);
bool writeCorruptCopy(const QString& source, const QString& target);
// A small little-endian TIFF whose header claims width x height pixels (the
// pixel data is that of an 8 x 8 picture).
bool writeTiffClaimingSize(const QString& path, uint32_t width, uint32_t height);

}  // namespace imagefiles
