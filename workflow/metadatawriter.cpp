// The master's metadata is written into the finished file with exiv2:
// FreeImage keeps EXIF only in JPEG and cuts TIFF IPTC, so nothing is cloned
// into the bitmap itself.
#include <exiv2/exiv2.hpp>
#include <FreeImage.h>

#include <QDebug>
#include <QFile>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <tiffio.h>

#include "resultimagewriter.h"
#include "tiffmetadata.h"

namespace ResultWriter {

namespace {

// Tags that describe the master's own pixel layout or preview, never the
// written image.
constexpr const char* kDroppedExif[] = {
    "Exif.Image.ImageWidth",         "Exif.Image.ImageLength",      "Exif.Image.BitsPerSample",
    "Exif.Image.Compression",        "Exif.Image.PhotometricInterpretation",
    "Exif.Image.StripOffsets",       "Exif.Image.SamplesPerPixel",  "Exif.Image.RowsPerStrip",
    "Exif.Image.StripByteCounts",    "Exif.Image.PlanarConfiguration", "Exif.Image.TileWidth",
    "Exif.Image.TileLength",         "Exif.Image.TileOffsets",      "Exif.Image.TileByteCounts",
    "Exif.Image.NewSubfileType",     "Exif.Image.SubIFDs",          "Exif.Image.InterColorProfile",
    "Exif.Image.JPEGInterchangeFormat", "Exif.Image.JPEGInterchangeFormatLength",
    "Exif.Photo.PixelXDimension",    "Exif.Photo.PixelYDimension",  "Exif.Image.Orientation",
    "Exif.Image.XResolution",        "Exif.Image.YResolution",      "Exif.Image.ResolutionUnit",
};

// A key may occur more than once and erasing invalidates the iterator, so the search starts afresh
// after each removal until nothing is found.
void Erase(Exiv2::ExifData& exif, const char* key)
{
    for (auto it = exif.findKey(Exiv2::ExifKey(key)); it != exif.end(); it = exif.findKey(Exiv2::ExifKey(key)))
        exif.erase(it);
}

// Receives exiv2's messages in place of its default output and passes on only those of error level
// or above.
void QuietExiv2(int level, const char* message)
{
    if (level >= Exiv2::LogMsg::error) qDebug() << "exiv2:" << message;
}

}  // namespace

// Gathers the master's EXIF, IPTC and XMP in local copies, removes what describes the master's own
// pixels, sets the values of the written picture and stores the result in the file. The file must
// already exist and be complete. Exceptions derived from std::exception end in a log line and
// false.
bool CopyMasterMetadata(const QString& masterPath, const QString& file, int width, int height)
{
    static std::once_flag once;
    // The handler is global to exiv2, so it is set once per process, even with several threads
    // calling.
    std::call_once(once, [] { Exiv2::LogMsg::setHandler(QuietExiv2); });
    try {
        Exiv2::ExifData exif;
        Exiv2::IptcData iptc;
        Exiv2::XmpData xmp;
        try {
            auto master = Exiv2::ImageFactory::open(std::string(QFile::encodeName(masterPath).constData()));
            master->readMetadata();
            exif = master->exifData();
            iptc = master->iptcData();
            xmp = master->xmpData();
            if (master->iccProfile() && master->iccProfile()->size_ != 0)
                qDebug() << "ICC Profile in " << masterPath << " -> Size: " << master->iccProfile()->size_;
        } catch (const std::exception& e) {
            // A master exiv2 cannot read still gives the program tags and
            // the resolution.
            qDebug() << "Master metadata not readable:" << e.what();
        }
        Exiv2::ExifThumb(exif).erase();
        // Runs before the new values are set below, because several keys, such as orientation and
        // resolution, are in both groups and would otherwise be deleted again.
        for (const char* key : kDroppedExif) Erase(exif, key);
        // Everything of the thumbnail directory goes with it.
        for (auto it = exif.begin(); it != exif.end();) {
            // erase returns the next entry, so the iterator is advanced only when nothing was
            // removed.
            if (it->groupName() == "Thumbnail")
                it = exif.erase(it);
            else
                ++it;
        }
        // Orientation 1 means that viewers do not turn the picture. Unit 2 is the inch, so the
        // resolution reads 300 dpi. The pixel dimensions come from the arguments, not from the
        // master.
        exif["Exif.Image.Orientation"] = uint16_t(1);
        exif["Exif.Image.XResolution"] = Exiv2::URational(300, 1);
        exif["Exif.Image.YResolution"] = Exiv2::URational(300, 1);
        exif["Exif.Image.ResolutionUnit"] = uint16_t(2);
        exif["Exif.Photo.PixelXDimension"] = uint32_t(width);
        exif["Exif.Photo.PixelYDimension"] = uint32_t(height);

        for (const char* key : {"Iptc.Application2.Program", "Iptc.Application2.ProgramVersion"}) {
            for (auto it = iptc.findKey(Exiv2::IptcKey(key)); it != iptc.end();
                 it = iptc.findKey(Exiv2::IptcKey(key)))
                iptc.erase(it);
        }
        iptc["Iptc.Application2.Program"] = std::string(OriginatingProgram().toUtf8().constData());
        iptc["Iptc.Application2.ProgramVersion"] = std::string(ProgramVersion().toUtf8().constData());

        for (const char* key : {"Xmp.tiff.Orientation", "Xmp.tiff.ImageWidth", "Xmp.tiff.ImageLength",
                                "Xmp.exif.PixelXDimension", "Xmp.exif.PixelYDimension"}) {
            auto it = xmp.findKey(Exiv2::XmpKey(key));
            if (it != xmp.end()) xmp.erase(it);
        }
        // Checked after the removals, so a master without other XMP does not give the file a
        // packet holding nothing but the orientation.
        if (!xmp.empty()) xmp["Xmp.tiff.Orientation"] = "1";

        // A TIFF gets its metadata in place: exiv2 would rewrite the pixels too.
        if (FreeImage_GetFileType(QFile::encodeName(file).constData(), 0) == FIF_TIFF) {
            for (const char* key : {"Exif.Image.Orientation", "Exif.Image.XResolution", "Exif.Image.YResolution",
                                    "Exif.Image.ResolutionUnit"})
                Erase(exif, key);
            return WriteTiffMetadata(file, exif, iptc, xmp);
        }
        // The target is read first because writeMetadata stores the image object's whole state;
        // parts not replaced here, such as a JPEG comment, would otherwise be lost.
        auto target = Exiv2::ImageFactory::open(std::string(QFile::encodeName(file).constData()));
        target->readMetadata();
        target->setExifData(exif);
        target->setIptcData(iptc);
        target->setXmpData(xmp);
        // Drops the profile that was read from the target. The master's profile is not set either;
        // above it is only logged.
        target->clearIccProfile();
        target->writeMetadata();
        return true;
    } catch (const std::exception& e) {
        qDebug() << "Metadata not written:" << e.what();
        return false;
    }
}

namespace {

// Tests the unformatted message pattern, so words that arrive through arguments do not count.
// Leaving out the first letter of "unknown" matches both "Unknown field" and "unknown field", as
// strstr is case-sensitive.
bool Dropped(const char* fmt)
{
    return std::strstr(fmt, "nknown field") || std::strstr(fmt, "nknown tag") || std::strstr(fmt, "ignored") ||
           std::strstr(fmt, "JPEG") || std::strstr(fmt, "codec") || std::strstr(fmt, "compression");
}

void TiffWarning(const char* module, const char* fmt, va_list ap)
{
    if (Dropped(fmt)) return;
    char text[512];
    // vsnprintf cuts longer messages to 511 characters and always ends the text with a zero.
    std::vsnprintf(text, sizeof text, fmt, ap);
    qDebug() << "libtiff warning:" << (module ? module : "") << text;
}

void TiffError(const char* module, const char* fmt, va_list ap)
{
    // FreeImage asks libtiff for EXIF tags in the main directory.
    if (Dropped(fmt)) return;
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, ap);
    qDebug() << "libtiff error:" << (module ? module : "") << text;
}

}  // namespace

// libtiff keeps one handler of each kind for the whole process, so this also covers TIFF calls
// made by other code on the same libtiff. It affects only messages that come after the call.
void InstallTiffHandlers()
{
    TIFFSetWarningHandler(TiffWarning);
    TIFFSetErrorHandler(TiffError);
}

}  // namespace ResultWriter
