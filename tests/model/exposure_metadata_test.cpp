// Metadata of an exposure: EXIF tables and values read from files written
// with exiv2, the shown shutter speed, the capture time and the GPS texts.
#include <FreeImage.h>

#include <QDateTime>
#include <QDir>

#include <exiv2/exiv2.hpp>

#include "PrintFields.h"
#include "ExposureTestUtil.h"
#include "BracketFiles.h"
#include "ImageFiles.h"

using namespace imagefiles;

namespace {

// The picture is saved first and the tags are added second, since writeExif gets nothing but the
// path and the values and so needs the JPEG to be there. The checks are EXPECT because ASSERT
// returns without a value and would not compile in a function returning QString.
QString writeJpegWithExif(const QString& file, const ExifValues& v)
{
    FIBITMAP* b = makeBitmap8(32, 24, 24);
    EXPECT_TRUE(save(b, FIF_JPEG, file));
    FreeImage_Unload(b);
    EXPECT_TRUE(writeExif(file, v));
    return file;
}

ExifValues sampleExif()
{
    // The values are picked to be told apart: the two dates differ by day and time, so a test sees
    // which one was read, and the model has angle brackets to try the HTML escaping.
    ExifValues v;
    v.make = "Quorbel";
    v.model = "TestCam <Pro>";
    v.dateTime = "2014:07:21 13:05:09";
    v.dateTimeOriginal = "2014:07:20 08:00:00";
    v.exposureNumerator = 1;
    v.exposureDenominator = 250;
    v.iso = 400;
    v.gpsLatitudeRef = "N";
    v.gpsLatitude[0] = 48;
    v.gpsLatitude[1] = 8;
    v.gpsLatitude[2] = 15.5;
    v.gpsLongitudeRef = "E";
    v.gpsLongitude[0] = 11;
    v.gpsLongitude[1] = 34;
    v.gpsLongitude[2] = 2.25;
    return v;
}

}  // namespace

TEST_F(ExposureTest, ExifValuesOfAJpegAreReadOnFirstUse)
{
    CExposure e;
    e.SetFilePath(writeJpegWithExif(path("exif_ä.jpg"), sampleExif()));
    // Setting the path reads nothing yet; the GetExif call below is what fills the fields and
    // raises the flag.
    EXPECT_FALSE(e.m_bExifLoaded);
    const CExposure::SExifRecord record = e.GetExif();
    EXPECT_TRUE(e.m_bExifLoaded);
    EXPECT_EQ(e.m_sCameraMaker, "Quorbel");
    EXPECT_EQ(e.m_sCameraModel, "TestCam <Pro>");
    EXPECT_EQ(e.m_sDateTime, "2014:07:21 13:05:09");
    EXPECT_EQ(e.m_sDateTimeOriginal, "2014:07:20 08:00:00");
    EXPECT_EQ(e.m_iISOSpeedRatings, 400);
    EXPECT_FLOAT_EQ(e.m_fExposureTime, 1.0f / 250.0f);
    EXPECT_EQ(e.m_sGPSLatitudeRef, "N");
    // Degrees, minutes and seconds are joined by colons without padding, the seconds with two
    // decimals: 48, 8 and 15.5 become 48:8:15.50. GetGPSNSvalue takes a text of this form apart
    // again.
    EXPECT_EQ(e.m_sGPSLatitude, "48:8:15.50");
    EXPECT_EQ(e.m_sGPSLongitudeRef, "E");
    EXPECT_EQ(e.m_sGPSLongitude, "11:34:2.25");

    ASSERT_NE(record.pTitles, nullptr);
    ASSERT_NE(record.pTables, nullptr);
    EXPECT_EQ(record.pTitles->value(FIMD_EXIF_MAIN), "Exif - main info");
    EXPECT_EQ(record.pTitles->value(FIMD_EXIF_EXIF), "Exif - advanced info");
    EXPECT_EQ(record.pTitles->value(FIMD_EXIF_GPS), "Exif GPS");
    // sampleExif sets no maker note, and a group without tags gets no entry instead of an empty
    // table. The same keys in both maps let a title be used to look up its table.
    EXPECT_FALSE(record.pTitles->contains(FIMD_EXIF_MAKERNOTE));
    EXPECT_EQ(record.pTitles->keys(), record.pTables->keys());
    const QString main = record.pTables->value(FIMD_EXIF_MAIN);
    EXPECT_TRUE(main.startsWith("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\"><TR><TD width=\"125\">"));
    EXPECT_TRUE(main.endsWith("</TR></table>"));
    EXPECT_TRUE(main.contains("<TD width=\"125\">Make</TD><TD width=\"200\">Quorbel</TD>"));
    // Texts from the file are escaped in the HTML.
    EXPECT_TRUE(main.contains("TestCam &lt;Pro&gt;"));
    EXPECT_FALSE(main.contains("<Pro>"));
    EXPECT_TRUE(record.pTables->value(FIMD_EXIF_EXIF).contains("<TD width=\"200\">1/250 sec</TD>"));

    // Read once: the record stays as it was until the file is reloaded.
    e.m_sCameraMaker = "changed";
    // The changed maker is a probe: a second read of the file would put Quorbel back.
    e.GetExif();
    EXPECT_EQ(e.m_sCameraMaker, "changed");
}

TEST_F(ExposureTest, JpegWithoutExifGivesAnEmptyLoadedRecord)
{
    const QString file = path("ohne.jpg");
    FIBITMAP* b = makeBitmap8(16, 16, 24);
    ASSERT_TRUE(save(b, FIF_JPEG, file));
    FreeImage_Unload(b);
    CExposure e;
    e.SetFilePath(file);
    const auto record = e.GetExif();
    // Finding no tags still counts as loaded, so later calls need not open the file again. The
    // title map must exist even when it is empty, as the check below uses it without testing for
    // null.
    EXPECT_TRUE(e.m_bExifLoaded);
    EXPECT_FALSE(record.pTitles->contains(FIMD_EXIF_MAIN));
    // -1 marks an unknown ISO value, so it can't be mistaken for a number read from the file.
    EXPECT_EQ(e.m_iISOSpeedRatings, -1);
    EXPECT_TRUE(e.m_sCameraMaker.isEmpty());
}

TEST_F(ExposureTest, UnreadableFileCountsAsLoaded)
{
    CExposure e;
    e.SetFilePath(path("gibt_es_nicht.jpg"));
    // Calls the loader directly on a path where no file was written. The flag has to be raised
    // here too, or each GetExif would try the same path again.
    e.LoadExif();
    EXPECT_TRUE(e.m_bExifLoaded);
    EXPECT_TRUE(e.m_mapExifTitles.isEmpty());
}

TEST_F(ExposureTest, CaptureTimeFromTheBitmapsDateTag)
{
    const QString file = writeJpegWithExif(path("zeit.jpg"), sampleExif());
    FIBITMAP* b = FreeImage_Load(FIF_JPEG, QFile::encodeName(file).constData(), 0);
    ASSERT_NE(b, nullptr);
    CExposure e;
    e.SetDateTime(b);
    // The expected day is the 21st of DateTime, not the 20th of DateTimeOriginal. From 1980:01:01
    // it is 34 * 365 = 12410 days, 9 leap days, 181 days for January to June and 20 days of July,
    // together 12620.
    EXPECT_EQ(e.m_iDateTime, 12620ll * 86400 + 13 * 3600 + 5 * 60 + 9);
    FreeImage_Unload(b);

    FIBITMAP* none = makeBitmap8(8, 8, 24);
    // The same exposure is used again on purpose: a bitmap without a date tag must reset the time
    // to -1 and not leave that of the previous bitmap.
    e.SetDateTime(none);
    EXPECT_EQ(e.m_iDateTime, -1);
    FreeImage_Unload(none);
}

TEST_F(ExposureTest, AGeneratedBracketCarriesItsCaptureAndExposureTimes)
{
    fixtures::BracketOptions o;
    o.width = 64;
    o.height = 48;
    const QDateTime first(QDate(2026, 3, 14), QTime(10, 0, 0));
    ASSERT_TRUE(QDir().mkpath(path("bracket_dir")) && QDir().mkpath(path("plain_dir")));
    const QStringList files = fixtures::writeBracketFiles(path("bracket_dir"), o, "p", first);
    ASSERT_EQ(files.size(), 3);
    // Two EV steps are a factor of four in time, so around 1/60 the neighbours are 1/240 and 1/15.
    // The order must match that of the written files, as both are indexed by i.
    const float shutter[] = {1.0f / 240.0f, 1.0f / 60.0f, 1.0f / 15.0f};  // ev -2, 0, 2
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The capture time as the batch grouping reads it, from the bitmap.
        FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(files[i]).constData(), 0);
        ASSERT_NE(b, nullptr);
        CExposure e;
        e.SetDateTime(b);
        FreeImage_Unload(b);
        // The files are written one second apart, so file i lies i seconds after the first:
        // 10:00:00, 10:00:01 and 10:00:02.
        EXPECT_EQ(e.m_iDateTime, CExposure::DateTimeSeconds("2026:03:14 10:00:00") + i);
        // The capture time as the exposure reads it from its file.
        e.SetFilePath(files[i]);
        e.GetExif();
        EXPECT_EQ(e.m_sDateTimeOriginal, QString("2026:03:14 10:00:0%1").arg(i));
        // The exposure time as written (the image library reads the
        // fractions of a TIFF file's EXIF data only approximately).
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(files[i]).constData()));
        ASSERT_TRUE(image.get());
        image->readMetadata();
        const Exiv2::Rational t = image->exifData()["Exif.Photo.ExposureTime"].toRational();
        // Both parts are converted to float before the division; as integers, 1/240 would come out
        // as 0.
        EXPECT_FLOAT_EQ(float(t.first) / float(t.second), shutter[i]);
    }
    // Without a capture time the files carry no EXIF data.
    const QStringList plain = fixtures::writeBracketFiles(path("plain_dir"), o, "q", QDateTime());
    ASSERT_EQ(plain.size(), 3);
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(plain[0]).constData(), 0);
    ASSERT_NE(b, nullptr);
    CExposure e;
    e.SetDateTime(b);
    FreeImage_Unload(b);
    EXPECT_EQ(e.m_iDateTime, -1);
}

// One capture time text with the seconds it must give. 0 is a valid result, the very start of
// 1980, so a refused text is marked by -1.
struct DateCase {
    const char* text;
    long long seconds;
};
// GoogleTest finds this overload by the type of its argument, so it must stay in the namespace of
// DateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) { printFields(os, c.text, c.seconds); }

class CaptureTime : public ::testing::TestWithParam<DateCase> {};

TEST_P(CaptureTime, CountsSecondsSince1980)
{
    // The cases set the accepted range from 1980:01:01 00:00:00 to 2054:12:31 23:59:59; the second
    // before it and the one after it both give -1.
    EXPECT_EQ(CExposure::DateTimeSeconds(QString::fromUtf8(GetParam().text)), GetParam().seconds) << GetParam().text;
}

// The expected sums are days times 86400 plus the time of day. 1980:03:01 has 31 + 28 + 1 = 60
// days before it because 1980 is a leap year. For 2050:06:01 these are 70 years of 365 days, 18
// leap days from 1980 to 2048 and 151 days for January to May, which gives 2222164800 seconds,
// above the signed 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Dates, CaptureTime,
    ::testing::Values(DateCase{"2014:07:21 13:05:09", 12620ll * 86400 + 13 * 3600 + 5 * 60 + 9},
                      DateCase{"1980:01:01 00:00:00", 0}, DateCase{"1980:03:01 00:00:00", (31 + 28 + 1) * 86400ll},
                      DateCase{"1979:12:31 23:59:59", -1}, DateCase{"2055:01:01 00:00:00", -1},
                      // Beyond a signed 32-bit count of seconds.
                      DateCase{"2050:06:01 12:00:00",
                               (365ll * 70 + 18 + 151) * 86400 + 12 * 3600},
                      DateCase{"2054:12:31 23:59:59", (365ll * 74 + 19 + 365 - 1) * 86400 + 86399},
                      // Months outside the table and days outside a month are no dates.
                      DateCase{"2014:13:01 00:00:00", -1}, DateCase{"2014:00:10 00:00:00", -1},
                      DateCase{"2014:-3:10 00:00:00", -1}, DateCase{"2014:07:00 00:00:00", -1},
                      DateCase{"2014:07:32 00:00:00", -1}, DateCase{"kein Datum", -1}, DateCase{"", -1}));

// The text goes in as value and comes out as shown, snapped to a nominal speed, while seconds
// keeps the exact quotient.
struct ShutterCase {
    const char* value;
    const char* shown;
    float seconds;
};
void PrintTo(const ShutterCase& c, std::ostream* os) { printFields(os, c.value, c.shown, c.seconds); }

class Shutter : public ::testing::TestWithParam<ShutterCase> {};

TEST_P(Shutter, SnapsToNominalSpeeds)
{
    // Starts at a value that no case expects, so a call that leaves the output unwritten fails,
    // even for 1/0 sec where 0 is wanted.
    float seconds = -1.0f;
    EXPECT_EQ(CExposure::ShutterDisplay(GetParam().value, &seconds), QString(GetParam().shown));
    EXPECT_FLOAT_EQ(seconds, GetParam().seconds);
}

// Snapping touches the text alone: 5/2 sec is shown as 2 sec but still counts 2.5 seconds. 1/12
// and 1/13 lie on either side of the border between 1/10 and 1/15. A zero denominator keeps its
// text and gives 0 seconds instead of an infinite time.
INSTANTIATE_TEST_SUITE_P(Values, Shutter,
                         ::testing::Values(ShutterCase{"1/250 sec", "1/250 sec", 1.0f / 250.0f},
                                           ShutterCase{"10/2000 sec", "1/200 sec", 10.0f / 2000.0f},
                                           ShutterCase{"1/1240 sec", "1/1000 sec", 1.0f / 1240.0f},
                                           ShutterCase{"1/3300 sec", "1/3500 sec", 1.0f / 3300.0f},
                                           ShutterCase{"1/12 sec", "1/10 sec", 1.0f / 12.0f},
                                           ShutterCase{"1/13 sec", "1/15 sec", 1.0f / 13.0f},
                                           ShutterCase{"2 sec", "2 sec", 2.0f},
                                           ShutterCase{"5/2 sec", "2 sec", 2.5f},
                                           ShutterCase{"1/0 sec", "1/0 sec", 0.0f}));

TEST(ExposureGps, DecimalDegreesAfterTheReference)
{
    CExposure e;
    EXPECT_EQ(e.GetGPSNSvalue(), "");
    e.SetGPSData("N", "E", "48:8:15.50", "");
    // The digits after the point are hundredths of a second, hence 50 / 360000. The sum is kept in
    // float with this order of terms because the next check compares eight decimals, where a sum
    // in double would differ in the last digits.
    const float v = 48.0f + 8.0f / 60.0f + 15.0f / 3600.0f + 50.0f / 360000.0f;
    EXPECT_EQ(e.GetGPSNSvalue(), "N" + QString::asprintf("%.8f", v));
    // Checks the formula against an independent number. Near 48 neighbouring floats are about
    // 0.000004 apart, so the tolerance of 0.00001 leaves room for rounding.
    EXPECT_NEAR(e.GetGPSNSvalue().mid(1).toDouble(), 48.137639, 1e-5);
    // Without a position the reference alone.
    EXPECT_EQ(e.GetGPSWEvalue(), "E");
    // Empty arguments leave their fields.
    e.SetGPSData("", "W", "", "11:34:2.25");
    EXPECT_EQ(e.m_sGPSLatitudeRef, "N");
    EXPECT_EQ(e.m_sGPSLatitude, "48:8:15.50");
    // 11 + 34 / 60 + 2 / 3600 + 25 / 360000 is about 11.56729; the compared prefix stops before
    // the digits that float rounding could change.
    EXPECT_TRUE(e.GetGPSWEvalue().startsWith("W11.5672"));
}

TEST(ExposureSetters, StoreTheirValues)
{
    CExposure e;
    e.SetCameraMaker("M");
    e.SetCameraModel("X");
    // The setter takes the text as it is: no date format is demanded, and parsing is left to
    // DateTimeSeconds.
    e.SetDateTimeString("a");
    e.SetDateTimeOriginalString("b");
    e.SetISOSpeedRatings(800);
    e.SetExposureTime(0.5f);
    EXPECT_EQ(e.m_sCameraMaker, "M");
    EXPECT_EQ(e.m_sCameraModel, "X");
    EXPECT_EQ(e.m_sDateTime, "a");
    EXPECT_EQ(e.m_sDateTimeOriginal, "b");
    EXPECT_EQ(e.m_iISOSpeedRatings, 800);
    EXPECT_FLOAT_EQ(e.m_fExposureTime, 0.5f);
}
