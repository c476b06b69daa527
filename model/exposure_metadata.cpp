// Metadata of an exposure: the HTML tables of the EXIF window per FreeImage
// metadata model, a few parsed values (camera, ISO, exposure time, dates,
// GPS) and the capture time in seconds. Read lazily from the file.
#include "exposure.h"

#include <FreeImage.h>

#include <QFile>

#include <cstdio>

#include "core/MP_calc.h"

namespace {

// Nominal shutter speeds (denominators) by band: first, last, step, tolerance.
struct SShutterBand {
    int first, last, step, tolerance;
};
// Each tolerance is below half of its step, so the windows around neighbouring speeds of one band
// do not overlap. A value halfway between two wide steps keeps its number: 1250 lies outside both
// 751..1249 and 1251..1749.
constexpr SShutterBand kShutterBands[] = {
    {10, 100, 5, 2}, {100, 200, 10, 4}, {200, 500, 25, 12}, {500, 1000, 50, 24}, {1000, 10000, 500, 249}};

// Takes the whole reciprocal of an exposure time, as ShutterDisplay computes it. 13 falls into the
// window 13..17 around 15 and becomes 15; values under 8 or over 10249 meet no window and come
// back unchanged.
int snapShutter(int r)
{
    for (const SShutterBand& band : kShutterBands)
        for (int c = band.first; c <= band.last; c += band.step)
            if (c - band.tolerance <= r && r <= c + band.tolerance)
                r = c;
    return r;
}

// February has its common length here; DateTimeSeconds adds the leap day itself.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// EXIF texts are ASCII in practice; anything else is read as UTF-8.
QString fromTagText(const char* s) { return QString::fromUtf8(s ? s : ""); }

// The GPS text degrees:minutes:seconds.hundredths as a reference letter
// followed by decimal degrees.
QString gpsValue(const QString& position, const QString& reference)
{
    // Without a position the bare reference letter comes back, or an empty text if that is missing
    // too.
    if (position.isEmpty())
        return reference;
    const QStringList dms = position.split(':');
    // value() yields an empty text for an absent field and toInt() turns that into 0, so "48:8"
    // still gives degrees and minutes.
    const QString secondsText = dms.value(2);
    const int D = dms.value(0).toInt();
    const int M = dms.value(1).toInt();
    const int S = secondsText.section('.', 0, 0).toInt();
    const int Hd = secondsText.section('.', 1, 1).toInt();
    // Hundredths of a second are 1/360000 of a degree. "48:8:30.50" is 48 + 8/60 + 30/3600 +
    // 50/360000, about 48.1418.
    const float value = (float)D + (float)M / 60.0f + (float)S / 3600.0f + (float)Hd / 360000.0f;
    return reference + QString::asprintf("%.8f", value);
}

}  // namespace

// ---- the record ------------------------------------------------------------------------------

CExposure::SExifRecord CExposure::GetExif()
{
    // The first call pays for reading the file. The record holds the addresses of this exposure's
    // own maps, so it must not outlive the exposure.
    if (!m_bExifLoaded)
        LoadExif();
    return SExifRecord{&m_mapExifTitles, &m_mapExifTables};
}

void CExposure::LoadExif()
{
    const double t0 = MP_UI_GetActualTime();
    const QByteArray path = QFile::encodeName(m_sFilePath);
    // The file's content decides the format first; its name is consulted only when the content is
    // not recognised.
    FREE_IMAGE_FORMAT fif = path.isEmpty() ? FIF_UNKNOWN : FreeImage_GetFileType(path.constData(), 0);
    if (fif == FIF_UNKNOWN && !path.isEmpty())
        fif = FreeImage_GetFIFFromFilename(path.constData());
    if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif)) {
        // -1 means "do not load": a readable format outside the two branches below gets no
        // metadata, instead of a costly full decode.
        int flags = -1;
        if (fif == FIF_JPEG || fif == FIF_TIFF || fif == FIF_PNG || fif == FIF_GIF) {
            // Only the metadata is wanted: these formats read it without the pixels.
            flags = FreeImage_FIFSupportsNoPixels(fif) ? FIF_LOAD_NOPIXELS : 0;
        } else if (fif == FIF_RAW) {
            flags = RAW_PREVIEW;  // the metadata travels with the embedded preview
        }
        if (flags >= 0) {
            if (FIBITMAP* bitmap = FreeImage_Load(fif, path.constData(), flags)) {
                // The texts are copied into QStrings while the bitmap is alive, so it can be
                // unloaded right afterwards.
                ParseExif(bitmap);
                FreeImage_Unload(bitmap);
            }
        }
    }
    // Set after a failed read as well, so GetExif does not try an unreadable file again on every
    // call.
    m_bExifLoaded = true;
    std::printf("%11.4f ms LoadExif()\n", MP_UI_CalcTimeDifference(t0));
    std::fflush(stdout);
}

void CExposure::ParseExif(FIBITMAP* bitmap)
{
    if (!bitmap)
        return;
    // A null title marks the model whose title has to be built from the file.
    struct SModel {
        FREE_IMAGE_MDMODEL model;
        const char* title;
    };
    static const SModel kModels[] = {{FIMD_COMMENTS, "Comments"},
                                     {FIMD_EXIF_MAIN, "Exif - main info"},
                                     {FIMD_EXIF_EXIF, "Exif - advanced info"},
                                     {FIMD_EXIF_GPS, "Exif GPS"},
                                     {FIMD_EXIF_INTEROP, "Exif interoperability"},
                                     {FIMD_EXIF_MAKERNOTE, nullptr},
                                     {FIMD_IPTC, "IPTC/NAA"},
                                     {FIMD_GEOTIFF, "GEOTIFF"}};
    for (const SModel& m : kModels) {
        // A model without tags gets no entry in either map, so readers of the maps must expect
        // missing keys.
        if (FreeImage_GetMetadataCount(m.model, bitmap) == 0)
            continue;
        if (m.title) {
            ParseMetadata(bitmap, m.title, m.model);
            continue;
        }
        // The maker note is titled by the camera maker; without one it is skipped.
        FITAG* make = nullptr;
        if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Make", &make) || !make)
            continue;
        // The byte array is a named local because ParseMetadata receives a bare pointer into it.
        const QByteArray title = (fromTagText(FreeImage_TagToString(FIMD_EXIF_MAIN, make)) + " Makernote").toUtf8();
        ParseMetadata(bitmap, title.constData(), m.model);
    }
}

// Walks the tags of one model once, building its table and picking out the parsed fields on the
// way. Tags are matched by key alone, not by model, so if two models carry the same key the one
// later in kModels wins.
void CExposure::ParseMetadata(FIBITMAP* bitmap, const char* title, int model)
{
    const FREE_IMAGE_MDMODEL md = (FREE_IMAGE_MDMODEL)model;
    QString table = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">";
    FITAG* tag = nullptr;
    FIMETADATA* search = FreeImage_FindFirstMetadata(md, bitmap, &tag);
    if (search) {
        do {
            // FreeImage returns a pointer to an internal buffer that its next conversion reuses,
            // hence the immediate copy.
            const QString original = fromTagText(FreeImage_TagToString(md, tag));
            QString value = original;
            const QString key = fromTagText(FreeImage_GetTagKey(tag));
            if (key == "ExposureTime") {
                // The table shows the rounded speed, while m_fExposureTime receives the unrounded
                // quotient.
                value = ShutterDisplay(original, &m_fExposureTime);
            } else if (key == "ISOSpeedRatings" || key == "Tag 0x8832") {
                m_iISOSpeedRatings = value.toInt();
            } else if (key == "Make") {
                m_sCameraMaker = value;
            } else if (key == "Model") {
                m_sCameraModel = value;
            } else if (key == "DateTime") {
                m_sDateTime = value;
            } else if (key == "DateTimeOriginal") {
                m_sDateTimeOriginal = value;
            } else if (key == "GPSLatitudeRef") {
                m_sGPSLatitudeRef = value;
            } else if (key == "GPSLongitudeRef") {
                m_sGPSLongitudeRef = value;
            } else if (key == "GPSLatitude") {
                m_sGPSLatitude = value;
            } else if (key == "GPSLongitude") {
                m_sGPSLongitude = value;
            }
            // Texts from the file are escaped before they become HTML.
            const char* description = FreeImage_GetTagDescription(tag);
            if (description) {
                // The three texts go into one arg() call, which replaces all places in a single
                // pass; chained calls would also expand a "%2" that came from the file.
                table += QString("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD width=\"200\">%3</TD></TR>")
                             .arg(key.toHtmlEscaped(), value.toHtmlEscaped(),
                                  fromTagText(description).toHtmlEscaped());
            } else {
                table += QString("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD "
                                 "width=\"200\">&nbsp;</TD></TR>")
                             .arg(key.toHtmlEscaped(), original.toHtmlEscaped());
            }
        } while (FreeImage_FindNextMetadata(search, &tag));
        FreeImage_FindCloseMetadata(search);
    }
    table += "</table>";
    // Both maps use the model number as key, so a title and its table are found together; parsing
    // a model again replaces both.
    m_mapExifTitles[(unsigned)model] = fromTagText(title);
    m_mapExifTables[(unsigned)model] = table;
}

// Splits texts such as "1/60 sec" at the slash and the last space: n = 1, d = 60, unit "sec". The
// result is for display; the optional seconds output gets the value before any rounding.
QString CExposure::ShutterDisplay(const QString& value, float* seconds)
{
    const int i = value.indexOf('/');
    const int s = value.lastIndexOf(' ');
    const int n = (i < 0 ? value : value.left(i)).toInt();
    // The denominator runs up to the unit word (to the end without one).
    const int dEnd = s > i ? s : (int)value.length();
    // With no slash i is -1 and the whole number lands here: "2 sec" gives d = 2, while n is 0
    // because the full text is no integer.
    const int d = value.mid(i + 1, dEnd - (i + 1)).toInt();
    const QString unit = s >= 0 ? value.mid(s + 1) : QString();

    QString shown = value;
    if (n > 0 && d > 0) {
        if (n < d) {
            // In single precision 1 / (1 / 13) truncates to 12: the
            // reciprocal is taken in double so that whole speeds stay whole.
            const double q = (double)n / (double)d;
            const int r = snapShutter((int)(1.0 / q));
            shown = QString::asprintf("1/%i ", r) + unit;
        } else {
            // Whole seconds are shown truncated: "10/4 sec" reads "2 sec", though the seconds
            // output is 2.5.
            shown = QString::asprintf("%i ", (int)((float)n / (float)d)) + unit;
        }
    }
    if (seconds) {
        if (n != 0 && d != 0)
            *seconds = (float)n / (float)d;
        else if (d == 0)
            *seconds = 0.0f;
        else
            *seconds = (float)d;  // a plain number of seconds ("2 sec")
    }
    return shown;
}

// ---- capture time ------------------------------------------------------------------------------

int64_t CExposure::DateTimeSeconds(const QString& dateTime)
{
    QString text = dateTime;
    text.replace(' ', ':');
    int parts[5];  // seconds, minutes, hours, day, month
    // Fields are cut off from the right, so after five rounds only the year is left. Missing
    // fields become 0, and a text that is too short fails the range check below.
    for (int& part : parts) {
        const int k = text.lastIndexOf(':');
        part = text.mid(k + 1).toInt();
        text = k >= 0 ? text.left(k) : QString();
    }
    const int year = text.toInt();
    const int seconds = parts[0], minutes = parts[1], hours = parts[2], day = parts[3], month = parts[4];
    // The month indexes the table of month lengths: a month outside 1..12 or
    // a day outside 1..31 is no date.
    if (year < 1980 || year > 2054 || month < 1 || month > 12 || day < 1 || day > 31)
        return -1;
    int64_t days = 365 * (int64_t)(year - 1980);
    // Leap days of the completed years. Divisibility by 4 is enough between 1980 and 2054, as 2000
    // was a leap year and 2100 is out of range.
    for (int y = 1980; y < year; ++y)
        if (y % 4 == 0)
            ++days;
    if (year % 4 == 0 && month >= 3)
        ++days;
    for (int m = 0; m < month - 1; ++m)
        days += kMonthDays[m];
    days += day - 1;
    // "2024:03:01 12:00:05" gives 16131 days and 1393761605 seconds. Dates late in the range
    // exceed 31 bits, hence the 64-bit sum.
    return days * 86400 + (int64_t)hours * 3600 + (int64_t)minutes * 60 + seconds;
}

// Reads the tag straight from the given bitmap, independent of the lazy EXIF load. -1 stands for a
// missing tag as well as for an invalid date.
void CExposure::SetDateTime(FIBITMAP* bitmap)
{
    FITAG* tag = nullptr;
    if (!bitmap || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "DateTime", &tag) || !tag) {
        m_iDateTime = -1;
        return;
    }
    m_iDateTime = DateTimeSeconds(fromTagText(FreeImage_TagToString(FIMD_EXIF_MAIN, tag)));
}

// ---- GPS ----------------------------------------------------------------------------------------------

QString CExposure::GetGPSNSvalue() const { return gpsValue(m_sGPSLatitude, m_sGPSLatitudeRef); }

// Works on the stored fields and does not trigger LoadExif itself.
QString CExposure::GetGPSWEvalue() const { return gpsValue(m_sGPSLongitude, m_sGPSLongitudeRef); }

// An empty argument keeps the stored value, so a partial update is possible. ParseMetadata writes
// the same fields, so a later LoadExif replaces them where the file has GPS tags.
void CExposure::SetGPSData(const QString& latitudeRef, const QString& longitudeRef, const QString& latitude,
                           const QString& longitude)
{
    if (!latitudeRef.isEmpty())
        m_sGPSLatitudeRef = latitudeRef;
    if (!longitudeRef.isEmpty())
        m_sGPSLongitudeRef = longitudeRef;
    if (!latitude.isEmpty())
        m_sGPSLatitude = latitude;
    if (!longitude.isEmpty())
        m_sGPSLongitude = longitude;
}
