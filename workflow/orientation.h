// Turning a decoded bitmap upright by its EXIF orientation.
#pragma once

#include <QString>

struct FIBITMAP;

namespace Orientation {

// The angle (FreeImage's counter-clockwise degrees) that turns a picture
// stored with this orientation text upright; 0 for upright, mirrored and
// unknown orientations.
double UprightAngle(const QString& orientationText);
// FreeImage's text of the bitmap's EXIF "Orientation", empty without one.
QString OrientationText(FIBITMAP* bitmap);
// Sets (or adds) the bitmap's EXIF "Orientation" value.
void SetOrientation(FIBITMAP* bitmap, unsigned short value);

// With `enabled`, a bitmap still stored as the camera held it is turned
// upright and marked Orientation 1 (the input is then unloaded); otherwise,
// or when there is nothing to turn, the input comes back unchanged.
FIBITMAP* RotateFreeImageByExifOrientation(FIBITMAP* bitmap, bool enabled);

// The angle for an EXIF orientation value (1 to 8).
double UprightAngleOfValue(int value);
// The EXIF orientation value stored in the file (exiv2), 0 without one.
int FileOrientation(const QString& path);

// The load threads' correction: a JPEG or camera RAW file comes from its
// decoder already turned and only gets Orientation 1; other files (whose decoders keep the pixels as
// stored and often no EXIF) are turned upright by the orientation stored in
// the file when `enabled`, and then get Orientation 1.
FIBITMAP* CorrectLoadedBitmap(FIBITMAP* bitmap, const QString& path, bool enabled);
// Whether CorrectLoadedBitmap would give the decoded picture of this file
// back unturned: a JPEG or camera RAW file, turning off, or a file stored
// upright (read from its header without its pixels).
bool LoadsAsStored(const QString& path, bool enabled);

}  // namespace Orientation
