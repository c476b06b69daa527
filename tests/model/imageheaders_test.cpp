// Text headers checked before FreeImage decodes: crafted Radiance, PFM and
// PNM headers are refused through the load path's message, well-formed
// files still load with the pixels FreeImage gives them.
#include <FreeImage.h>

#include <QBuffer>
#include <QFile>

#include <cstring>
#include <string>

#include "ExposureTestUtil.h"
#include "ImageFiles.h"
#include "imageheaders.h"

using namespace imagefiles;

namespace {

std::string flatPixels(int count, unsigned char e = 0x80)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        s.push_back(char(10 + i % 200));
        s.push_back(char(20 + i % 100));
        s.push_back(char(30 + i % 50));
        s.push_back(char(e));
    }
    return s;
}

// The Radiance file that corrupted FreeImage's heap: a width that overflows
// the decoder's int, then a run-length scanline header and runs, 280 bytes.
std::string craftedRadiance()
{
    std::string s = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 9 +X 15555555555555555555555555555552\n";
    s += std::string("\x02\x02\x0c\x0c", 4);
    while (s.size() < 280) {
        s.push_back(char(0xff));
        s.push_back(char(0x41));
    }
    s.resize(280);
    return s;
}

std::string withNul()
{
    static const char text[] = "#?RADIANCE\n\0X\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 3\n";
    return std::string(text, sizeof text - 1);
}

const std::string kRgbe = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";

struct HeaderCase {
    const char* name;
    FREE_IMAGE_FORMAT format;
    std::string bytes;
    bool accepted;
    int width, height;  // when accepted
};

std::vector<HeaderCase> headerCases()
{
    const std::string px6 = flatPixels(6);
    return {
        // Radiance
        {"RadianceFlat", FIF_HDR, kRgbe + "-Y 2 +X 3\n" + px6, true, 3, 2},
        {"RadianceXyze", FIF_HDR, "#?RGBE\nFORMAT=32-bit_rle_xyze\n\n-Y 2 +X 3\n" + px6, true, 3, 2},
        {"RadianceOtherOrientation", FIF_HDR, kRgbe + "+Y 2 -X 3\n" + px6, true, 3, 2},
        {"RadianceCommentsAndExposure", FIF_HDR,
         "#?RADIANCE\n# made by hand\nEXPOSURE=1.0\nFORMAT=32-bit_rle_rgbe\nGAMMA=1\n\n-Y 2 +X 3\n" + px6, true, 3, 2},
        {"RadianceCrafted", FIF_HDR, craftedRadiance(), false, 0, 0},
        {"RadianceWidthZero", FIF_HDR, kRgbe + "-Y 2 +X 0\n" + px6, false, 0, 0},
        {"RadianceHeightZero", FIF_HDR, kRgbe + "-Y 0 +X 3\n" + px6, false, 0, 0},
        {"RadianceWidthNegative", FIF_HDR, kRgbe + "-Y 2 +X -3\n" + px6, false, 0, 0},
        {"RadianceWidth2Pow31", FIF_HDR, kRgbe + "-Y 2 +X 2147483648\n" + px6, false, 0, 0},
        {"RadianceWidth2Pow63", FIF_HDR, kRgbe + "-Y 2 +X 9223372036854775808\n" + px6, false, 0, 0},
        {"RadianceWidthMaxInt", FIF_HDR, kRgbe + "-Y 1 +X 2147483647\n" + px6, false, 0, 0},
        {"RadianceLeadingZero", FIF_HDR, kRgbe + "-Y 02 +X 3\n" + px6, false, 0, 0},
        {"RadiancePlusSign", FIF_HDR, kRgbe + "-Y +2 +X 3\n" + px6, false, 0, 0},
        {"RadianceTwoSpaces", FIF_HDR, kRgbe + "-Y  2 +X 3\n" + px6, false, 0, 0},
        {"RadianceLeadingSpace", FIF_HDR, kRgbe + " -Y 2 +X 3\n" + px6, false, 0, 0},
        {"RadianceTrailingSpace", FIF_HDR, kRgbe + "-Y 2 +X 3 \n" + px6, false, 0, 0},
        {"RadianceTab", FIF_HDR, kRgbe + "-Y\t2 +X 3\n" + px6, false, 0, 0},
        {"RadianceColumnsFirst", FIF_HDR, kRgbe + "+X 3 +Y 2\n" + px6, false, 0, 0},
        {"RadianceTwoResolutionLines", FIF_HDR, kRgbe + "-Y 2 +X 3\n-Y 2 +X 3\n" + px6, false, 0, 0},
        {"RadianceResolutionInHeader", FIF_HDR, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n-Y 2 +X 3\n\n-Y 2 +X 3\n" + px6,
         false, 0, 0},
        {"RadianceNoFormatLine", FIF_HDR, "#?RADIANCE\n\n-Y 2 +X 3\n" + px6, false, 0, 0},
        {"RadianceTwoFormatLines", FIF_HDR,
         "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 3\n" + px6, false, 0, 0},
        {"RadianceUnknownFormat", FIF_HDR, "#?RADIANCE\nFORMAT=48-bit\n\n-Y 2 +X 3\n" + px6, false, 0, 0},
        {"RadianceNoSignature", FIF_HDR, "RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 3\n" + px6, false, 0, 0},
        {"RadianceNulInHeader", FIF_HDR, withNul() + px6,
         false, 0, 0},
        {"RadianceHeaderNeverEnds", FIF_HDR, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n", false, 0, 0},
        {"RadianceLongLine", FIF_HDR, "#?RADIANCE\n# " + std::string(300, 'x') + "\n" + kRgbe.substr(11) +
                                          "-Y 2 +X 3\n" + px6, false, 0, 0},
        {"RadianceShortPixels", FIF_HDR, kRgbe + "-Y 2 +X 3\n" + flatPixels(5), false, 0, 0},
        {"RadianceAsksGigabytes", FIF_HDR, kRgbe + "-Y 30000 +X 30000\n" + px6, false, 0, 0},
        // PFM
        {"PfmColour", FIF_PFM, "PF\n2 1\n-1.0\n" + std::string(24, '\0'), true, 2, 1},
        {"PfmGrey", FIF_PFM, "Pf\n2 3\n1\n" + std::string(24, '\0'), true, 2, 3},
        {"PfmWidthZero", FIF_PFM, "PF\n0 1\n-1.0\n" + std::string(24, '\0'), false, 0, 0},
        {"PfmWidthNegative", FIF_PFM, "PF\n-2 1\n-1.0\n" + std::string(24, '\0'), false, 0, 0},
        {"PfmWidth2Pow31", FIF_PFM, "PF\n2147483648 1\n-1.0\n" + std::string(24, '\0'), false, 0, 0},
        {"PfmScaleZero", FIF_PFM, "PF\n2 1\n0\n" + std::string(24, '\0'), false, 0, 0},
        {"PfmScaleNotANumber", FIF_PFM, "PF\n2 1\nnan\n" + std::string(24, '\0'), false, 0, 0},
        {"PfmShortPixels", FIF_PFM, "PF\n2 1\n-1.0\n" + std::string(23, '\0'), false, 0, 0},
        {"PfmAsksGigabytes", FIF_PFM, "PF\n40000 40000\n-1.0\n" + std::string(24, '\0'), false, 0, 0},
        // PNM
        {"PpmRaw", FIF_PPMRAW, "P6\n2 1\n255\n" + std::string(6, 'a'), true, 2, 1},
        {"PgmRawWithComment", FIF_PGMRAW, "P5\n# comment\n2 2 # more\n65535\n" + std::string(8, 'a'), true, 2, 2},
        {"PbmRaw", FIF_PBMRAW, "P4\n9 2\n" + std::string(4, 'a'), true, 9, 2},
        {"PpmText", FIF_PPM, "P3\n1 1\n255\n1 2 3\n", true, 1, 1},
        {"PbmText", FIF_PBM, "P1\n2 2\n0 1\n1 0\n", true, 2, 2},
        {"PpmWidth2Pow31", FIF_PPMRAW, "P6\n2147483648 1\n255\n" + std::string(6, 'a'), false, 0, 0},
        {"PpmWidth2Pow63", FIF_PPMRAW, "P6\n9223372036854775808 1\n255\n" + std::string(6, 'a'), false, 0, 0},
        {"PpmNegative", FIF_PPMRAW, "P6\n-2 1\n255\n" + std::string(6, 'a'), false, 0, 0},
        {"PpmMaxvalZero", FIF_PPMRAW, "P6\n2 1\n0\n" + std::string(6, 'a'), false, 0, 0},
        {"PpmMaxvalTooLarge", FIF_PPMRAW, "P6\n2 1\n65536\n" + std::string(12, 'a'), false, 0, 0},
        {"PpmShortPixels", FIF_PPMRAW, "P6\n2 1\n255\n" + std::string(5, 'a'), false, 0, 0},
        {"PpmAsksGigabytes", FIF_PPMRAW, "P6\n40000 40000\n255\n" + std::string(6, 'a'), false, 0, 0},
        {"PpmNoSignature", FIF_PPMRAW, "Q6\n2 1\n255\n" + std::string(6, 'a'), false, 0, 0},
    };
}

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class TextHeader : public ExposureTest, public ::testing::WithParamInterface<HeaderCase> {
protected:
    QString write(const HeaderCase& c)
    {
        const char* ending = c.format == FIF_HDR ? "hdr" : c.format == FIF_PFM ? "pfm" : "pnm";
        const QString file = path(QString("%1.%2").arg(c.name, ending));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes.data(), qint64(c.bytes.size()));
        return file;
    }
};

TEST_P(TextHeader, IsAcceptedOrRefusedWithItsSize)
{
    const HeaderCase& c = GetParam();
    const QString file = write(c);
    const ImageHeaders::Verdict v = ImageHeaders::CheckFile(file, c.format);
    EXPECT_EQ(v.ok, c.accepted) << c.name << ": " << v.reason.toStdString();
    if (c.accepted) {
        EXPECT_EQ(v.width, c.width);
        EXPECT_EQ(v.height, c.height);
    } else {
        EXPECT_FALSE(v.reason.isEmpty());
    }
}

// A refused file never reaches FreeImage and goes the load path's way: the
// exposure reports that it could not be loaded and stays as it was.
class RefusedTextHeader : public TextHeader {};

TEST_P(RefusedTextHeader, IsReportedByTheLoadPath)
{
    const HeaderCase& c = GetParam();
    ASSERT_FALSE(c.accepted);
    const QString file = write(c);
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    EXPECT_EQ(b, nullptr) << c.name;
    if (b)
        FreeImage_Unload(b);
    MessageRecorder messages;
    CExposure e;
    const CExposure untouched;
    EXPECT_FALSE(e.Load(file, nullptr));
    EXPECT_EQ(e.m_uiWidth, untouched.m_uiWidth);
    EXPECT_EQ(e.m_sFilePath, untouched.m_sFilePath);
    EXPECT_TRUE(messages.contains(QFileInfo(file).fileName() + ": Datei konnte nicht geladen werden.", 2))
        << messages.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, TextHeader, ::testing::ValuesIn(headerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<HeaderCase> refusedHeaderCases()
{
    std::vector<HeaderCase> refused;
    for (const HeaderCase& c : headerCases())
        if (!c.accepted)
            refused.push_back(c);
    return refused;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTextHeader, ::testing::ValuesIn(refusedHeaderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- well-formed files still decode as FreeImage decodes them -----------------------------

struct ValidCase {
    const char* name;
    const char* file;
    FREE_IMAGE_FORMAT format;
    std::string bytes;  // empty: written by FreeImage from `make`
    FIBITMAP* (*make)();
};

std::vector<ValidCase> validCases()
{
    return {
        {"RadianceFlatByHand", "hand.hdr", FIF_HDR, kRgbe + "-Y 2 +X 3\n" + flatPixels(6, 0x82), nullptr},
        {"RadianceRunLength", "rle.hdr", FIF_HDR, "", [] { return makeRGBF(40, 7, 20.0f); }},
        {"PfmByFreeImage", "bild.pfm", FIF_PFM, "", [] { return makeRGBF(9, 5, 3.0f); }},
        {"PpmByFreeImage", "bild.ppm", FIF_PPMRAW, "", [] { return makeBitmap8(11, 6, 24); }},
        {"PgmByFreeImage", "grau.pgm", FIF_PGMRAW, "", [] { return makeGrey8(11, 6); }},
        {"PpmTextByHand", "text.ppm", FIF_PPM, "P3\n# hand\n2 1\n255\n1 2 3\n250 251 252\n", nullptr},
    };
}

void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

class ValidTextHeader : public ExposureTest, public ::testing::WithParamInterface<ValidCase> {};

TEST_P(ValidTextHeader, DecodesToTheSamePixelsAsFreeImage)
{
    const ValidCase& c = GetParam();
    const QString file = path(c.file);
    if (c.make) {
        FIBITMAP* src = c.make();
        ASSERT_TRUE(save(src, c.format, file, c.format == FIF_PPMRAW || c.format == FIF_PGMRAW ? PNM_SAVE_RAW : 0));
        FreeImage_Unload(src);
    } else {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes.data(), qint64(c.bytes.size()));
    }
    ASSERT_TRUE(ImageHeaders::CheckFile(file, c.format).ok) << ImageHeaders::CheckFile(file, c.format).reason.toStdString();
    FIBITMAP* reference = FreeImage_Load(c.format, QFile::encodeName(file).constData(), 0);
    ASSERT_NE(reference, nullptr);
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_NE(b, nullptr) << c.name;
    ASSERT_EQ(FreeImage_GetWidth(b), FreeImage_GetWidth(reference));
    ASSERT_EQ(FreeImage_GetHeight(b), FreeImage_GetHeight(reference));
    ASSERT_EQ(FreeImage_GetImageType(b), FreeImage_GetImageType(reference));
    const unsigned lineBytes = FreeImage_GetLine(b);
    for (unsigned y = 0; y < FreeImage_GetHeight(b); ++y)
        ASSERT_EQ(std::memcmp(FreeImage_GetScanLine(b, int(y)), FreeImage_GetScanLine(reference, int(y)), lineBytes), 0)
            << c.name << " row " << y;
    CExposure e;
    EXPECT_TRUE(e.Load(file, b));
    EXPECT_EQ(e.m_uiWidth, FreeImage_GetWidth(reference));
    FreeImage_Unload(b);
    FreeImage_Unload(reference);
}

INSTANTIATE_TEST_SUITE_P(Files, ValidTextHeader, ::testing::ValuesIn(validCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- OpenEXR files cut short ----------------------------------------------------------------

// The decoder fills what an OpenEXR file lacks with black and says nothing:
// a file cut short must be refused as a truncated JPEG is, and a whole one
// of any compression still decodes as FreeImage decodes it.
struct ExrCase {
    const char* name;
    int width, height;
    int flags;  // FreeImage's EXR save flags
};

void PrintTo(const ExrCase& c, std::ostream* os) { *os << c.name; }

class ExrFile : public ExposureTest, public ::testing::WithParamInterface<ExrCase> {};

TEST_P(ExrFile, WholeDecodesAndEveryCutIsRefusedByTheLoadPath)
{
    const ExrCase& c = GetParam();
    const QString good = path("ganz.exr");
    FIBITMAP* src = makeRGBF(c.width, c.height, 4.0f);
    ASSERT_TRUE(save(src, FIF_EXR, good, c.flags));
    FreeImage_Unload(src);

    const ImageHeaders::Verdict whole = ImageHeaders::CheckFile(good, FIF_EXR);
    ASSERT_TRUE(whole.ok) << whole.reason.toStdString();
    EXPECT_EQ(whole.width, c.width);
    EXPECT_EQ(whole.height, c.height);
    FIBITMAP* reference = FreeImage_Load(FIF_EXR, QFile::encodeName(good).constData(), 0);
    ASSERT_NE(reference, nullptr);
    FIBITMAP* b = CExposure::DecodeImageFile(good, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(b), unsigned(c.width));
    for (unsigned y = 0; y < FreeImage_GetHeight(b); ++y)
        ASSERT_EQ(std::memcmp(FreeImage_GetScanLine(b, int(y)), FreeImage_GetScanLine(reference, int(y)),
                              FreeImage_GetLine(b)),
                  0);
    FreeImage_Unload(b);
    FreeImage_Unload(reference);

    for (const double fraction : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(fraction);
        const QString cut = path("kurz.exr");
        ASSERT_TRUE(writeTruncatedCopy(good, cut, fraction));
        EXPECT_FALSE(ImageHeaders::CheckFile(cut, FIF_EXR).ok);
        FIBITMAP* damaged = CExposure::DecodeImageFile(cut, nullptr);
        EXPECT_EQ(damaged, nullptr);
        if (damaged)
            FreeImage_Unload(damaged);
        MessageRecorder messages;
        CExposure e;
        EXPECT_FALSE(e.Load(cut, nullptr));
        EXPECT_TRUE(messages.contains("kurz.exr: Datei konnte nicht geladen werden.", 2))
            << messages.texts().join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ExrFile,
                         ::testing::Values(ExrCase{"TwelveByFivePiz", 12, 5, EXR_DEFAULT},
                                           ExrCase{"TwelveByFiveUncompressed", 12, 5, EXR_NONE},
                                           ExrCase{"ZipFloatBlocks", 40, 37, EXR_ZIP | EXR_FLOAT},
                                           ExrCase{"PizSeveralBlocks", 33, 70, EXR_PIZ}),
                         [](const auto& info) { return std::string(info.param.name); });

// Files of a layout the check does not know are left to the decoder: a
// file with several parts, and a header that names no picture at all.
TEST(ExrCheck, RefusesWhatIsNoOpenExrAndLeavesSeveralPartsToTheDecoder)
{
    QByteArray noSignature("not an exr file at all");
    QBuffer text(&noSignature);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ImageHeaders::CheckExr(text).ok);

    QByteArray parts("\x76\x2f\x31\x01\x02\x10\x00\x00", 8);
    QBuffer multi(&parts);
    ASSERT_TRUE(multi.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ImageHeaders::CheckExr(multi).ok);

    // The signature and a header cut in its first attribute.
    QByteArray header("\x76\x2f\x31\x01\x02\x00\x00\x00" "chan", 12);
    QBuffer shortHeader(&header);
    ASSERT_TRUE(shortHeader.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ImageHeaders::CheckExr(shortHeader).ok);
}

}  // namespace
