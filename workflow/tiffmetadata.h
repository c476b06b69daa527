// Writes EXIF, GPS, IPTC and XMP into a TIFF in place (libtiff), with
// Orientation 1 and 300 dpi.
#pragma once

#include <QString>

namespace Exiv2 {
class ExifData;
class IptcData;
class XmpData;
}  // namespace Exiv2

namespace ResultWriter {
bool WriteTiffMetadata(const QString& file, const Exiv2::ExifData& exif, const Exiv2::IptcData& iptc,
                       const Exiv2::XmpData& xmp);
}
