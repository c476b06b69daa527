// The exposure export: numbered names, the RGBA TIFF with the weight as
// unassociated alpha (read back with libtiff and the command-line readers),
// metadata from the master, failures, and the synthetic brackets' tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <FreeImage.h>
#include <tiffio.h>

#include <cmath>
#include <vector>

#include "ImageFiles.h"
#include "core/MP_settings.h"
#include "exportsupport.h"
#include "seriesexport.h"

namespace {

// One report as the sink hands it over. The fields stand in the order of the sink's arguments,
// because the listener fills them with a brace list.
struct SReport {
    unsigned category;
    QString text;
    unsigned level;
};

// Collects the reports made while it is in scope. The sink holds a lambda that captures this, so
// an instance must stay where it was built: a copy or move would leave the sink writing to the old
// object. Two listeners must not overlap, since the end of either one empties the shared sink.
class ReportListener {
public:
    ReportListener()
    {
        ExportSupport::SetReportSink([this](unsigned c, const QString& t, unsigned l) {
            // Reports with an empty text are dropped, so the size of the list counts messages that
            // have words in them.
            if (!t.isEmpty()) reports.push_back({c, t, l});
        });
    }
    // Sets an empty sink; a sink that was set before the listener is not restored.
    ~ReportListener() { ExportSupport::SetReportSink({}); }
    std::vector<SReport> reports;
};

// Runs a command-line reader and returns its standard output followed by its standard error. It
// waits at most 30 seconds and does not look at the exit code. A program that cannot be started
// gives an empty text, which the comparisons of the callers then reject.
QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// ---- names ----------------------------------------------------------------------------------------------------

struct SNameCase {
    const char* path;
    int k;
    const char* expected;
};

class NumberedPathTest : public ::testing::TestWithParam<SNameCase> {};

// The number goes in front of the last dot of the whole path, folders included: "/out.d/name" with
// 2 becomes "/out_02.d/name", because the file name has no dot of its own. It is padded to two
// digits, so 1 gives _01 while 100 stays _100.
TEST_P(NumberedPathTest, SplitsAtTheLastDotOfThePath)
{
    const SNameCase& c = GetParam();
    EXPECT_EQ(SeriesExport::NumberedPath(c.path, c.k).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberedPathTest,
                         ::testing::Values(SNameCase{"/out/B.tiff", 1, "/out/B_01.tiff"},
                                           SNameCase{"/out/B.tiff", 2, "/out/B_02.tiff"},
                                           SNameCase{"/out/B.tif", 12, "/out/B_12.tif"},
                                           SNameCase{"/out/a.b.tif", 3, "/out/a.b_03.tif"},
                                           SNameCase{"/out.d/name", 2, "/out_02.d/name"},
                                           SNameCase{"/out/B.tiff", 100, "/out/B_100.tiff"}));

struct SDepthCase {
    const char* path;
    SeriesExport::ETiffDepth depth;
};

class DepthOfPathTest : public ::testing::TestWithParam<SDepthCase> {};

// The last ending alone picks the sample depth: .tif stands for eight bits and .tiff for sixteen.
// "a.tiff.png" is therefore no TIFF, and neither is a name with a capital in its ending.
TEST_P(DepthOfPathTest, EndingsAreComparedWithCase)
{
    EXPECT_EQ(SeriesExport::DepthOfPath(GetParam().path), GetParam().depth);
}

INSTANTIATE_TEST_SUITE_P(Cases, DepthOfPathTest,
                         ::testing::Values(SDepthCase{"a.tif", SeriesExport::ETiffDepth::eEight},
                                           SDepthCase{"a.tiff", SeriesExport::ETiffDepth::eSixteen},
                                           SDepthCase{"a.TIF", SeriesExport::ETiffDepth::eNone},
                                           SDepthCase{"a.Tiff", SeriesExport::ETiffDepth::eNone},
                                           SDepthCase{"a.jpg", SeriesExport::ETiffDepth::eNone},
                                           SDepthCase{"a.tiff.png", SeriesExport::ETiffDepth::eNone},
                                           SDepthCase{"a", SeriesExport::ETiffDepth::eNone}));

// The sum is clamped and must not wrap: 1000 - 2000 gives 0 and not 64536, and 65000 + 1000 gives
// 65535 and not 464.
TEST(SeriesExportWeight, SumIsHeldWithinSixteenBits)
{
    const struct {
        unsigned short a;
        short m;
        unsigned short expected;
    } cases[] = {{100, 50, 150}, {1000, -2000, 0}, {65000, 1000, 65535}, {0, 0, 0}, {65535, -1, 65534}};
    // The pointers lead to single values and not to arrays, so 0 is the one index that may be read
    // here.
    for (const auto& c : cases) {
        EXPECT_EQ(SeriesExport::CombinedWeight(&c.a, &c.m, 0), c.expected) << c.a << " " << c.m;
    }
    // A missing manual weight leaves the automatic one as it is, and with neither of them the
    // weight is 0.
    const unsigned short a = 7;
    EXPECT_EQ(SeriesExport::CombinedWeight(&a, nullptr, 0), 7);
    EXPECT_EQ(SeriesExport::CombinedWeight(nullptr, nullptr, 0), 0);
}

// ---- one exposure file ---------------------------------------------------------------------------------------------

struct SPicture {
    int w = 5, h = 3;
    // Colour samples are interleaved, so pixel i starts at rgb[i * 3], while the automatic and
    // manual weights have one value per pixel and are read at i.
    std::vector<unsigned short> rgb, automatic;
    std::vector<short> manual;
    // The default values of w and h are in place before this body runs, so the loop makes 15
    // pixels. The colour values and the largest automatic weight of the loop, 4000 * 14 = 56000,
    // fit sixteen bits without wrapping. The channels follow different slopes, so swapped channels
    // would show up as wrong samples.
    SPicture()
    {
        for (int i = 0; i < w * h; ++i) {
            rgb.push_back(static_cast<unsigned short>(1000 * i + 7));
            rgb.push_back(static_cast<unsigned short>(65535 - 300 * i));
            rgb.push_back(static_cast<unsigned short>(257 * i));
            automatic.push_back(static_cast<unsigned short>(4000 * i));
            manual.push_back(static_cast<short>(i % 2 ? -9000 : 3000));
        }
        // Pixel 14 is even and has a manual weight of 3000, so its sum of 68000 is held at 65535.
        // Odd pixels get -9000, which takes pixel 1 from 4000 to -5000 and thus to a weight of 0.
        automatic[w * h - 1] = 65000;  // above the maximum with +3000 or -9000
        manual[0] = -5;                // below zero
    }
};

// The bit depth has to agree with the ending, as the ending is what the export goes by. Index 0
// stands apart from the others because the first exposure is written with full alpha, whatever its
// weights are.
struct SFileCase {
    const char* ending;
    int bits;
    int index;
};

// Each case gets a folder of its own, which is removed with the fixture. The count of files at the
// end of the test relies on starting with an empty folder.
class ExposureFileTest : public ::testing::TestWithParam<SFileCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(ExposureFileTest, WritesRgbaWithTheWeightAsUnassociatedAlpha)
{
    const SFileCase& c = GetParam();
    SPicture p;
    const QString path = dir.path() + "/e" + c.ending;
    ASSERT_EQ(SeriesExport::ExportExposureFile(path, p.rgb.data(), p.automatic.data(), p.manual.data(), p.w, p.h,
                                               c.index, QString()),
              SeriesExport::eWritten);
    // The encoded name is a temporary that lives until the end of this statement, which is long
    // enough for the open call.
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(tif, nullptr);
    uint32_t w = 0, h = 0;
    uint16_t bits = 0, spp = 0, compression = 0, extraCount = 0, orientation = 0;
    uint16_t* extra = nullptr;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    // The list returned in extra belongs to the TIFF handle: it must be read before TIFFClose and
    // must not be freed.
    TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    // The defaulted getter reports top-left for a file without the tag too, so this check accepts
    // a missing tag and rejects a turned one.
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    EXPECT_EQ(w, uint32_t(p.w));
    EXPECT_EQ(h, uint32_t(p.h));
    EXPECT_EQ(bits, c.bits);
    EXPECT_EQ(spp, 4);
    EXPECT_EQ(compression, COMPRESSION_NONE);
    // This has to be an ASSERT, because extra may still be null when the tag is absent and the
    // next line reads through it.
    ASSERT_EQ(extraCount, 1);
    EXPECT_EQ(extra[0], EXTRASAMPLE_UNASSALPHA);
    EXPECT_EQ(orientation, ORIENTATION_TOPLEFT);
    // Without a master no resolution is written.
    float xres = 0.0f;
    EXPECT_FALSE(TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres));
    // One row has 5 * 4 samples, which makes 40 bytes at sixteen bits and 20 bytes at eight.
    std::vector<unsigned char> row(TIFFScanlineSize(tif));
    for (int y = 0; y < p.h; ++y) {
        ASSERT_GE(TIFFReadScanline(tif, row.data(), y, 0), 0);
        for (int x = 0; x < p.w; ++x) {
            const size_t i = size_t(y) * p.w + x;
            // The alpha of the first exposure is the full 65535. For later ones the expected value
            // comes from CombinedWeight itself, so this loop checks that the weight lands in the
            // right sample, while the clamping has its own test above.
            unsigned expected[4] = {p.rgb[i * 3], p.rgb[i * 3 + 1], p.rgb[i * 3 + 2],
                                    c.index == 0 ? 65535u : SeriesExport::CombinedWeight(p.automatic.data(),
                                                                                          p.manual.data(), i)};
            for (int s = 0; s < 4; ++s) {
                // libtiff hands out sixteen-bit samples in the byte order of the machine, so the
                // row can be read as uint16_t without swapping.
                const unsigned got = c.bits == 16 ? reinterpret_cast<uint16_t*>(row.data())[x * 4 + s]
                                                  : row[size_t(x) * 4 + s];
                // Eight-bit files keep the high byte without rounding: 1007 becomes 3 and 65535
                // becomes 255.
                const unsigned want = c.bits == 16 ? expected[s] : expected[s] >> 8;
                ASSERT_EQ(got, want) << "x " << x << " y " << y << " sample " << s;
            }
        }
    }
    TIFFClose(tif);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Both depths run with index 0 and with a later index, so the opaque and the weighted alpha are
// each checked at eight and at sixteen bits.
INSTANTIATE_TEST_SUITE_P(Cases, ExposureFileTest,
                         ::testing::Values(SFileCase{".tiff", 16, 0}, SFileCase{".tiff", 16, 1},
                                           SFileCase{".tif", 8, 0}, SFileCase{".tif", 8, 2}));

// The three command-line readers are required: the test fails when one of them is not found, it is
// not skipped.
TEST(ExposureFile, IndependentReadersAndTheMastersMetadata)
{
    const QString tiffinfo = QStandardPaths::findExecutable("tiffinfo");
    const QString convert = QStandardPaths::findExecutable("convert");
    const QString exiftool = QStandardPaths::findExecutable("exiftool");
    ASSERT_FALSE(tiffinfo.isEmpty());
    ASSERT_FALSE(convert.isEmpty());
    ASSERT_FALSE(exiftool.isEmpty());
    QTemporaryDir dir;
    // A master with EXIF, turned (orientation 6): the export says "normal".
    const QString master = dir.path() + "/master.jpg";
    FIBITMAP* b = imagefiles::makeBitmap8(8, 8, 24);
    ASSERT_TRUE(imagefiles::save(b, FIF_JPEG, master));
    FreeImage_Unload(b);
    imagefiles::ExifValues exif;
    exif.make = "Quorbel";
    exif.model = "TestCam";
    ASSERT_TRUE(imagefiles::writeExif(master, exif));
    // The # makes exiftool take 6 as the raw tag value and not as a printed name. Without
    // -overwrite_original it would leave a backup copy beside the master.
    RunTool(exiftool, {"-overwrite_original", "-Orientation#=6", master});

    SPicture p;
    const QString first = dir.path() + "/s_01.tiff", second = dir.path() + "/s_02.tiff";
    ASSERT_EQ(SeriesExport::ExportExposureFile(first, p.rgb.data(), p.automatic.data(), p.manual.data(), p.w, p.h, 0,
                                               master),
              SeriesExport::eWritten);
    ASSERT_EQ(SeriesExport::ExportExposureFile(second, p.rgb.data(), p.automatic.data(), p.manual.data(), p.w, p.h, 1,
                                               master),
              SeriesExport::eWritten);
    const QString info = RunTool(tiffinfo, {first});
    EXPECT_TRUE(info.contains("Bits/Sample: 16")) << info.toStdString();
    EXPECT_TRUE(info.contains("Samples/Pixel: 4")) << info.toStdString();
    EXPECT_TRUE(info.contains("unassoc-alpha")) << info.toStdString();
    EXPECT_TRUE(info.contains("Compression Scheme: None")) << info.toStdString();
    // The first exposure is opaque everywhere, the second carries its weights.
    EXPECT_EQ(RunTool(convert, {first, "-alpha", "extract", "-format", "%[fx:minima]", "info:"}).trimmed(), "1");
    // The minimum is scaled to 0..1. Pixel 0 has the weight 0 - 5, which is clamped to 0, so the
    // second file reaches 0, while a file that is opaque throughout has the minimum 1.
    EXPECT_EQ(RunTool(convert, {second, "-alpha", "extract", "-format", "%[fx:minima]", "info:"}).trimmed(), "0");
    EXPECT_EQ(RunTool(exiftool, {"-s3", "-Orientation", first}).trimmed(), "Horizontal (normal)");
    EXPECT_EQ(RunTool(exiftool, {"-s3", "-Make", first}).trimmed(), "Quorbel");
    // With a master the file has a resolution, in contrast to the export without one above, where
    // the tag is absent.
    EXPECT_EQ(RunTool(exiftool, {"-s3", "-XResolution", first}).trimmed(), "300");
}

TEST(ExposureFile, FailuresAreReportedAndLeaveNothing)
{
    QTemporaryDir dir;
    SPicture p;
    {
        // The inner blocks give each failure a listener of its own, so the counts start at zero
        // and the sink is empty again before the next one is built.
        ReportListener listener;
        const QString path = dir.path() + "/missing/e.tiff";
        // The null weights are not what fails here: the parent folder does not exist, so the file
        // cannot be created.
        EXPECT_EQ(SeriesExport::ExportExposureFile(path, p.rgb.data(), nullptr, nullptr, p.w, p.h, 1, QString()),
                  SeriesExport::eWriteFailed);
        ASSERT_EQ(listener.reports.size(), 1u);
        EXPECT_EQ(listener.reports[0].category, 4u);
        EXPECT_EQ(listener.reports[0].level, 2u);
        EXPECT_EQ(listener.reports[0].text, "Dateifehler: " + path + " konnte nicht erstellt werden");
    }
    {
        ReportListener listener;
        // An ending that is no TIFF ending is not an error: the call says that nothing was written
        // and makes no report.
        EXPECT_EQ(SeriesExport::ExportExposureFile(dir.path() + "/e.jpg", p.rgb.data(), nullptr, nullptr, p.w, p.h, 0,
                                                   QString()),
                  SeriesExport::eNothingWritten);
        EXPECT_TRUE(listener.reports.empty());
    }
    {
        ReportListener listener;
        // Missing picture data takes the same way out as a lack of memory, with one report of
        // level 2.
        EXPECT_EQ(SeriesExport::ExportExposureFile(dir.path() + "/e.tif", nullptr, nullptr, nullptr, p.w, p.h, 0,
                                                   QString()),
                  SeriesExport::eNoMemory);
        ASSERT_EQ(listener.reports.size(), 1u);
        EXPECT_EQ(listener.reports[0].text, "Nicht genug Arbeitsspeicher zum Speichern verfügbar.");
        EXPECT_EQ(listener.reports[0].level, 2u);
    }
    // A good file stays when a later write to its name fails half-way is not
    // possible to provoke here; a failed name leaves no temporary behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// ---- synthetic brackets -----------------------------------------------------------------------------------------------

TEST(SyntheticSeries, ChoicesGiveTheirExponents)
{
    const std::vector<std::vector<float>> expected = {
        {4.0f, 1.0f, 0.25f},
        {4.0f, 2.0f, 1.0f, 0.5f, 0.25f},
        {16.0f, 8.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0625f}};
    const char* texts[] = {"Drei (-2, 0 EV, +2)", "Fünf (-2 .. 0 EV .. +2)", "Neun (-4 .. 0 EV .. +4)"};
    // The loop bound comes from the code under test and indexes both tables above, so a new choice
    // needs a new row in each of them.
    for (int c = 0; c < SeriesExport::kSyntheticChoiceCount; ++c) {
        const auto& choice = SeriesExport::kSyntheticChoices[c];
        EXPECT_STREQ(choice.text, texts[c]);
        ASSERT_EQ(choice.files, int(expected[c].size()));
        // The exponents form a geometric row from the first one: 4 with the factor 0.25 gives 4,
        // 1, 0.25.
        float e = choice.firstExponent;
        for (int k = 0; k < choice.files; ++k, e *= choice.factor) EXPECT_FLOAT_EQ(e, expected[c][k]);
    }
}

TEST(SyntheticSeries, PowerTableAndMapping)
{
    MP_UI_SetIdealThreadCount(4);
    // The third column is worked out by hand and holds within one step: 32768 is about half of
    // 65535, and a half to the fourth power is a sixteenth, which gives 4096.
    const struct {
        float e;
        int i;
        int expected;
    } cases[] = {{4.0f, 0, 0}, {4.0f, 65535, 65535}, {4.0f, 32768, 4096}, {0.25f, 0, 0}, {0.25f, 65535, 65535},
                 {0.0625f, 1, 32767}};
    std::vector<int32_t> table(65536);
    for (const auto& c : cases) {
        SeriesExport::FillPowerTable(table.data(), c.e);
        // The small addend goes in before the cut to int, so a product that comes out a hair below
        // a whole number does not lose a step.
        const int reference = int(65535.0 * std::pow(double(c.i) / 65535.0, double(c.e)) + 1e-6);
        // The table must match the formula exactly, while the check against the fixed number
        // guards the formula itself.
        EXPECT_EQ(table[c.i], reference) << c.e << " " << c.i;
        EXPECT_NEAR(table[c.i], c.expected, 1) << c.e << " " << c.i;
    }
    // Exponent 1 keeps the picture exactly.
    SeriesExport::FillPowerTable(table.data(), 1.0f);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(table[i], i);
    const int w = 37, h = 11;
    // The target starts at 1 and the first source value is 0, so a mapping that writes nothing
    // cannot pass by chance.
    std::vector<unsigned short> source(size_t(w) * h * 3), target(source.size(), 1);
    // Multiplying by an odd number modulo 65536 maps no two inputs to the same value, so the 37 *
    // 11 * 3 = 1221 samples all differ and are spread over the whole range.
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<unsigned short>((i * 7919u) & 0xFFFF);
    SeriesExport::MapThroughTable(table.data(), source.data(), target.data(), w, h);
    EXPECT_EQ(target, source);
    SeriesExport::FillPowerTable(table.data(), 4.0f);
    SeriesExport::MapThroughTable(table.data(), source.data(), target.data(), w, h);
    for (size_t i = 0; i < source.size(); ++i) ASSERT_EQ(target[i], table[source[i]]) << i;
}

}  // namespace
