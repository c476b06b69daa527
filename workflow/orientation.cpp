/*
 * Finds how far a decoded FreeImage bitmap must be turned to stand upright, turns it and marks it
 * Orientation 1 so that later readers do not turn it again. The angle comes from the bitmap's own
 * EXIF text or, where CorrectLoadedBitmap and LoadsAsStored find no text, from the number exiv2
 * reads in the file. The functions that turn take over the bitmap passed in: the caller must go on
 * with the returned pointer, as the old one may have been unloaded.
 */
#include "orientation.h"

#include <FreeImage.h>

#include <cmath>

#include <QFile>
#include <exiv2/exiv2.hpp>

namespace Orientation {

double UprightAngle(const QString& text)
{
    // Later matches replace earlier ones, as the texts do not overlap.
    double angle = 0.0;
    if (text.contains(QLatin1String("right side, top"))) angle = -90.0;
    if (text.contains(QLatin1String("left side, bottom"))) angle = 90.0;
    if (text.contains(QLatin1String("bottom, right side"))) angle = 180.0;
    return angle;
}

QString OrientationText(FIBITMAP* bitmap)
{
    if (!bitmap) return QString();
    FITAG* tag = nullptr;
    // FreeImage can report success and still leave the tag null, so both are tested.
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag) || !tag) return QString();
    const char* text = FreeImage_TagToString(FIMD_EXIF_MAIN, tag, nullptr);
    return text ? QString::fromLatin1(text) : QString();
}

void SetOrientation(FIBITMAP* bitmap, unsigned short value)
{
    if (!bitmap) return;
    FITAG* tag = FreeImage_CreateTag();
    if (!tag) return;
    FreeImage_SetTagKey(tag, "Orientation");
    FreeImage_SetTagID(tag, 0x0112);
    // The type, count and length must agree: one 16-bit value takes two bytes, which is how
    // FreeImage knows how much to read from the address of value.
    FreeImage_SetTagType(tag, FIDT_SHORT);
    FreeImage_SetTagCount(tag, 1);
    FreeImage_SetTagLength(tag, 2);
    FreeImage_SetTagValue(tag, &value);
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", tag);
    // FreeImage_SetMetadata stores its own copy of the tag, so this one still has to be deleted
    // here.
    FreeImage_DeleteTag(tag);
}

FIBITMAP* RotateFreeImageByExifOrientation(FIBITMAP* bitmap, bool enabled)
{
    if (!bitmap || !enabled) return bitmap;
    const QString text = OrientationText(bitmap);
    if (text.isEmpty()) return bitmap;
    const double angle = UprightAngle(text);
    if (std::fabs(angle) <= 0.01) return bitmap;
    FIBITMAP* turned = FreeImage_Rotate(bitmap, angle, nullptr);
    // When the rotation fails the unturned bitmap is kept together with its old orientation, so
    // its tag still describes its pixels.
    if (!turned) return bitmap;
    // The metadata is cloned while the old bitmap is still loaded. The clone brings the old
    // orientation along, so SetOrientation has to come after it.
    if (FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, turned) == 0) FreeImage_CloneMetadata(turned, bitmap);
    FreeImage_Unload(bitmap);
    SetOrientation(turned, 1);
    return turned;
}

double UprightAngleOfValue(int value)
{
    switch (value) {
    case 6: return -90.0;
    case 8: return 90.0;
    case 3: return 180.0;
    // The mirrored values 2, 4, 5 and 7 get 0 as well, which leaves such pictures as stored.
    default: return 0.0;
    }
}

int FileOrientation(const QString& path)
{
    try {
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (it == exif.end() || it->count() < 1) return 0;
        return int(it->toLong());
    } catch (const std::exception&) {
        return 0;
    }
}

FIBITMAP* CorrectLoadedBitmap(FIBITMAP* bitmap, const QString& path, bool enabled)
{
    if (!bitmap) return bitmap;
    const QByteArray name = QFile::encodeName(path);
    // The JPEG decoder (load flag JPEG_EXIFROTATE) and the RAW developer both
    // turn the picture themselves.
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(name.constData(), 0);
    if (fif == FIF_JPEG || fif == FIF_RAW) {
        // This happens even with enabled false. An existing tag is reset to 1, while a bitmap
        // without one gets no new tag.
        if (!OrientationText(bitmap).isEmpty()) SetOrientation(bitmap, 1);
        return bitmap;
    }
    if (!enabled) return bitmap;
    double angle = 0.0;
    const QString text = OrientationText(bitmap);
    if (!text.isEmpty())
        angle = UprightAngle(text);
    else
        angle = UprightAngleOfValue(FileOrientation(path));
    if (std::fabs(angle) <= 0.01) return bitmap;
    FIBITMAP* turned = FreeImage_Rotate(bitmap, angle, nullptr);
    if (!turned) return bitmap;
    if (FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, turned) == 0) FreeImage_CloneMetadata(turned, bitmap);
    FreeImage_Unload(bitmap);
    SetOrientation(turned, 1);
    return turned;
}

bool LoadsAsStored(const QString& path, bool enabled)
{
    if (!enabled) return true;
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(name.constData(), 0);
    if (fif == FIF_JPEG || fif == FIF_RAW) return true;
    // False is the cautious answer: without a header that can be read alone, the stored
    // orientation is not looked up here.
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsNoPixels(fif)) return false;
    // The header carries the same metadata as the decoded bitmap.
    FIBITMAP* header = FreeImage_Load(fif, name.constData(), FIF_LOAD_NOPIXELS);
    if (!header) return false;
    const QString text = OrientationText(header);
    FreeImage_Unload(header);
    const double angle = !text.isEmpty() ? UprightAngle(text) : UprightAngleOfValue(FileOrientation(path));
    return std::fabs(angle) <= 0.01;
}

}  // namespace Orientation
