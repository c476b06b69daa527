// Metadata of a written TIFF, set in place with libtiff: exiv2 would rewrite
// the whole file (seconds for a large 16-bit TIFF), libtiff only appends the
// EXIF and GPS directories and rewrites the first directory.
#include "tiffmetadata.h"

#include <exiv2/exiv2.hpp>
#include <tiffio.h>

#include <QFile>
#include <cstring>
#include <vector>

namespace ResultWriter {

namespace {

// Sets one tag of the current directory from an exiv2 value, in the calling
// convention libtiff expects for that tag; false when it is left out.
bool SetTag(TIFF* tif, const Exiv2::Exifdatum& d)
{
    const uint32_t tag = d.tag();
    const TIFFField* field = TIFFFindField(tif, tag, TIFF_ANY);
    if (!field) return false;
    const TIFFDataType type = TIFFFieldDataType(field);
    const long count = d.count();
    if (count <= 0) return false;
    if (type == TIFF_ASCII) {
        const std::string text = d.toString();
        return TIFFSetField(tif, tag, text.c_str()) == 1;
    }
    const int size = TIFFFieldSetGetSize(field);
    const bool passCount = TIFFFieldPassCount(field) != 0;
    const int writeCount = TIFFFieldWriteCount(field);
    const bool isReal = type == TIFF_RATIONAL || type == TIFF_SRATIONAL || type == TIFF_FLOAT || type == TIFF_DOUBLE;

    // One value without a count: passed by value (promoted).
    if (!passCount && writeCount == 1) {
        if (isReal) return TIFFSetField(tif, tag, double(d.toFloat(0))) == 1;
        if (type == TIFF_SHORT || type == TIFF_SSHORT || type == TIFF_BYTE || type == TIFF_SBYTE ||
            type == TIFF_UNDEFINED)
            return TIFFSetField(tif, tag, int(d.toLong(0))) == 1;
        if (type == TIFF_LONG || type == TIFF_SLONG || type == TIFF_IFD)
            return TIFFSetField(tif, tag, uint32_t(d.toLong(0))) == 1;
        return false;
    }
    // Arrays: elements in the storage size libtiff uses for the tag.
    std::vector<unsigned char> data(size_t(count) * size_t(size > 0 ? size : 1));
    if (type == TIFF_UNDEFINED || type == TIFF_BYTE || type == TIFF_SBYTE) {
        if (size != 1) return false;
        d.copy(data.data(), Exiv2::littleEndian);
        // copy() writes raw bytes for byte-sized types.
    } else {
        for (long i = 0; i < count; ++i) {
            unsigned char* p = data.data() + size_t(i) * size_t(size);
            if (isReal && size == 4) {
                const float v = d.toFloat(i);
                std::memcpy(p, &v, 4);
            } else if (isReal && size == 8) {
                const double v = d.toFloat(i);
                std::memcpy(p, &v, 8);
            } else if (size == 2) {
                const uint16_t v = uint16_t(d.toLong(i));
                std::memcpy(p, &v, 2);
            } else if (size == 4) {
                const uint32_t v = uint32_t(d.toLong(i));
                std::memcpy(p, &v, 4);
            } else {
                return false;
            }
        }
    }
    if (!passCount) {
        if (writeCount != count) return false;
        return TIFFSetField(tif, tag, data.data()) == 1;
    }
    if (TIFFFieldSetGetCountSize(field) == 4) return TIFFSetField(tif, tag, uint32_t(count), data.data()) == 1;
    if (count > 65535) return false;
    return TIFFSetField(tif, tag, uint16_t(count), data.data()) == 1;
}

bool WriteCustomDirectory(TIFF* tif, const Exiv2::ExifData& exif, const char* group, bool gps, toff_t* offset)
{
    bool any = false;
    for (const Exiv2::Exifdatum& d : exif)
        if (d.groupName() == group) any = true;
    if (!any) return false;
    if ((gps ? TIFFCreateGPSDirectory(tif) : TIFFCreateEXIFDirectory(tif)) != 0) return false;
    for (const Exiv2::Exifdatum& d : exif)
        if (d.groupName() == group) SetTag(tif, d);
    return TIFFWriteCustomDirectory(tif, offset) == 1;
}

}  // namespace

bool WriteTiffMetadata(const QString& file, const Exiv2::ExifData& exif, const Exiv2::IptcData& iptc,
                       const Exiv2::XmpData& xmp)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r+");
    if (!tif) return false;
    toff_t exifOffset = 0, gpsOffset = 0;
    const bool haveExif = WriteCustomDirectory(tif, exif, "Photo", false, &exifOffset);
    const bool haveGps = WriteCustomDirectory(tif, exif, "GPSInfo", true, &gpsOffset);
    bool ok = TIFFSetDirectory(tif, 0) == 1;
    if (ok) {
        for (const Exiv2::Exifdatum& d : exif)
            if (d.groupName() == "Image" && d.tag() != TIFFTAG_EXIFIFD && d.tag() != TIFFTAG_GPSIFD) SetTag(tif, d);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.0);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, 300.0);
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        if (haveExif) TIFFSetField(tif, TIFFTAG_EXIFIFD, uint64_t(exifOffset));
        if (haveGps) TIFFSetField(tif, TIFFTAG_GPSIFD, uint64_t(gpsOffset));
        if (!iptc.empty()) {
            // The whole record: libtiff declares the tag as bytes counted in
            // bytes (older versions as LONG values counted in values).
            Exiv2::DataBuf buf = Exiv2::IptcParser::encode(iptc);
            std::vector<uint32_t> words((size_t(buf.size_) + 3) / 4, 0u);
            std::memcpy(words.data(), buf.pData_, size_t(buf.size_));
            const TIFFField* field = TIFFFindField(tif, TIFFTAG_RICHTIFFIPTC, TIFF_ANY);
            const bool bytes = field && TIFFFieldSetGetSize(field) == 1;
            TIFFSetField(tif, TIFFTAG_RICHTIFFIPTC, uint32_t(bytes ? words.size() * 4 : words.size()), words.data());
        }
        if (!xmp.empty()) {
            std::string packet;
            if (Exiv2::XmpParser::encode(packet, xmp) == 0)
                TIFFSetField(tif, TIFFTAG_XMLPACKET, uint32_t(packet.size()), packet.data());
        }
        ok = TIFFRewriteDirectory(tif) == 1;
    }
    TIFFClose(tif);
    return ok;
}

}  // namespace ResultWriter
