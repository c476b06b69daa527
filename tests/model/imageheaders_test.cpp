// Text headers checked before FreeImage decodes: crafted Radiance, PFM and
// PNM headers are refused through the load path's message, well-formed
// files still load with the pixels FreeImage gives them.
#include <FreeImage.h>

#include <QBuffer>
#include <QFile>

#include <cstring>
#include <string>

#include "ExposureTestUtil.h"
#include "ExrFiles.h"
#include "ImageFiles.h"
#include "imageheaders.h"

using namespace imagefiles;

namespace {

// A file the load path refuses: the decode gives nothing, the exposure stays
// as it was, and the message names the file.
void ExpectRefusedByTheLoadPath(const QString& file)
{
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    EXPECT_EQ(b, nullptr);
    // EXPECT_EQ does not end the function, so a bitmap that comes back against expectation is
    // still released here.
    if (b)
        FreeImage_Unload(b);
    MessageRecorder messages;
    CExposure e;
    // A second exposure, never loaded, supplies the values that e must still hold after the
    // refused Load. A changed default therefore needs no change here.
    const CExposure untouched;
    EXPECT_FALSE(e.Load(file, nullptr));
    EXPECT_EQ(e.m_uiWidth, untouched.m_uiWidth);
    EXPECT_EQ(e.m_sFilePath, untouched.m_sFilePath);
    // fileName() drops the directory, so the message is expected with the bare file name. If it is
    // missing, the recorded texts are printed, joined by a bar.
    EXPECT_TRUE(messages.contains(QFileInfo(file).fileName() + ": Datei konnte nicht geladen werden.", 2))
        << messages.texts().join('|').toStdString();
}

// Builds count pixels of four bytes: three colour bytes and the shared exponent byte e. Pixel 5 is
// 15, 25, 35, 0x80. The remainders keep the colours within 10 to 209, 20 to 119 and 30 to 79, so
// no pixel starts with the bytes 2, 2 that open a run-length scanline and the data reads as flat
// pixels.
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
    // Two bytes are added per turn, so an odd start length ends at 281. The resize below cuts that
    // back to exactly 280.
    while (s.size() < 280) {
        s.push_back(char(0xff));
        s.push_back(char(0x41));
    }
    s.resize(280);
    return s;
}

// The text has a zero byte inside it. The length is therefore taken from the array with sizeof,
// less the closing terminator; a string built from the pointer alone would end after the first
// line.
std::string withNul()
{
    static const char text[] = "#?RADIANCE\n\0X\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 3\n";
    return std::string(text, sizeof text - 1);
}

// Signature line, one format line and the empty line that ends the header; a case appends its
// resolution line and pixels. The first 11 characters are the signature line with its newline,
// which RadianceLongLine cuts off with substr(11) to put its own long line in between.
const std::string kRgbe = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";

// One file and the verdict expected for it. The name becomes both the file name and part of the
// test name, so it must be unique in the table and made of letters, digits and underscores.
struct HeaderCase {
    const char* name;
    FREE_IMAGE_FORMAT format;
    // A string with its own length rather than a C string, because the PFM pixels are zero bytes
    // and their exact number decides between accepted and short.
    std::string bytes;
    bool accepted;
    int width, height;  // when accepted
};

// Most refused rows differ from an accepted one in a single point, so that this point alone can be
// the reason for the refusal. PpmMaxvalTooLarge, for example, carries 12 bytes, enough for 2 x 1
// pixels of three two-byte samples, so it cannot be refused for missing pixels.
std::vector<HeaderCase> headerCases()
{
    // Six pixels, 24 bytes, are just what a 3 x 2 Radiance picture needs; RadianceShortPixels
    // brings five instead.
    const std::string px6 = flatPixels(6);
    // The pixel lengths follow from the headers. PfmColour needs 2 x 1 x 3 floats and PfmGrey 2 x
    // 3 x 1 floats, both 24 bytes. PgmRawWithComment has two-byte samples because of its maximum
    // of 65535, so 2 x 2 gives 8 bytes. PbmRaw packs 9 one-bit pixels into 2 bytes a row, 4 bytes
    // for two rows. A changed size needs a changed length.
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

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class TextHeader : public ExposureTest, public ::testing::WithParamInterface<HeaderCase> {
protected:
    // Writes the bytes of a case and returns the path. The QFile closes when the function returns,
    // so whoever reads the path next finds the complete content.
    QString write(const HeaderCase& c)
    {
        const char* ending = c.format == FIF_HDR ? "hdr" : c.format == FIF_PFM ? "pfm" : "pnm";
        const QString file = path(QString("%1.%2").arg(c.name, ending));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is passed explicitly because the bytes may contain zeros, at which a write of
        // a plain C string would stop.
        f.write(c.bytes.data(), qint64(c.bytes.size()));
        return file;
    }
};

TEST_P(TextHeader, IsAcceptedOrRefusedWithItsSize)
{
    const HeaderCase& c = GetParam();
    const QString file = write(c);
    // The format comes from the table and is not detected from the file, so a row with a broken
    // signature, such as PpmNoSignature, is still checked as the format it names.
    const ImageHeaders::Verdict v = ImageHeaders::CheckFile(file, c.format);
    EXPECT_EQ(v.ok, c.accepted) << c.name << ": " << v.reason.toStdString();
    // The size is compared for accepted files; the zeros in the refused rows are placeholders. A
    // refusal must give some reason, but its wording is left open.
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
    // The instantiation below passes refused cases only. This stops the test with a clear failure
    // should an accepted one ever be passed in.
    ASSERT_FALSE(c.accepted);
    ExpectRefusedByTheLoadPath(write(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextHeader, ::testing::ValuesIn(headerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Filters the one table, so a refused row added to headerCases() is tested against the check and
// against the load path without being entered twice.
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
    // A file comes from one of two sources: if make is set, FreeImage writes the bitmap it returns
    // and bytes is ignored; otherwise bytes is written as it stands.
    const char* name;
    const char* file;
    FREE_IMAGE_FORMAT format;
    std::string bytes;  // empty: written by FreeImage from `make`
    // A plain function pointer, so the lambdas in the table must not capture anything. The bitmap
    // it returns belongs to the caller.
    FIBITMAP* (*make)();
};

// The first row uses 0x82 as exponent byte where the default is 0x80; two steps more make the
// pixel values four times as large. The run-length row is 40 columns wide, since Radiance uses
// that scanline form from 8 columns up.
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

// The same file is decoded twice, once by FreeImage directly and once through DecodeImageFile, and
// the two bitmaps must agree byte for byte. The header check has to accept the file first.
TEST_P(ValidTextHeader, DecodesToTheSamePixelsAsFreeImage)
{
    const ValidCase& c = GetParam();
    const QString file = path(c.file);
    if (c.make) {
        FIBITMAP* src = c.make();
        ASSERT_TRUE(save(src, c.format, file, c.format == FIF_PPMRAW || c.format == FIF_PGMRAW ? PNM_SAVE_RAW : 0));
        FreeImage_Unload(src);
    } else {
        // The QFile lives in this branch alone, so it is closed and its data written out before
        // the check below opens the same path.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes.data(), qint64(c.bytes.size()));
    }
    ASSERT_TRUE(ImageHeaders::CheckFile(file, c.format).ok) << ImageHeaders::CheckFile(file, c.format).reason.toStdString();
    FIBITMAP* reference = FreeImage_Load(c.format, QFile::encodeName(file).constData(), 0);
    ASSERT_NE(reference, nullptr);
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_NE(b, nullptr) << c.name;
    // These are assertions that end the test, because the loop below uses the size of b for both
    // bitmaps and would read past the end of a smaller reference.
    ASSERT_EQ(FreeImage_GetWidth(b), FreeImage_GetWidth(reference));
    ASSERT_EQ(FreeImage_GetHeight(b), FreeImage_GetHeight(reference));
    ASSERT_EQ(FreeImage_GetImageType(b), FreeImage_GetImageType(reference));
    // GetLine gives the bytes that hold pixels, without the padding at the end of a scanline.
    // Padding has no defined content and could differ between equal pictures.
    const unsigned lineBytes = FreeImage_GetLine(b);
    // FreeImage counts scanlines from the bottom. Both bitmaps are counted alike, so the
    // comparison holds, but the row named in a failure is counted from the bottom too.
    for (unsigned y = 0; y < FreeImage_GetHeight(b); ++y)
        ASSERT_EQ(std::memcmp(FreeImage_GetScanLine(b, int(y)), FreeImage_GetScanLine(reference, int(y)), lineBytes), 0)
            << c.name << " row " << y;
    // Load is given the bitmap already decoded. The test keeps ownership and releases it below,
    // together with the reference.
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

// The whole file must pass before it is cut. Otherwise a check that refused all OpenEXR files
// would satisfy the second half of the test.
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

    // Each copy is made from the whole file and replaces the previous one under the same name, so
    // the cuts do not add up.
    for (const double fraction : {0.1, 0.5, 0.9}) {
        // The expectations in the helper fail at the helper's own lines; the trace tells which
        // fraction was being tried.
        SCOPED_TRACE(fraction);
        const QString cut = path("kurz.exr");
        ASSERT_TRUE(writeTruncatedCopy(good, cut, fraction));
        EXPECT_FALSE(ImageHeaders::CheckFile(cut, FIF_EXR).ok);
        ExpectRefusedByTheLoadPath(cut);
    }
}

// The heights are chosen against the block sizes of the compressions. ZIP packs 16 lines a block,
// so 37 lines give 16, 16 and 5; PIZ packs 32, so 70 lines give 32, 32 and 6. Both end in a partly
// filled block.
INSTANTIATE_TEST_SUITE_P(Files, ExrFile,
                         ::testing::Values(ExrCase{"TwelveByFivePiz", 12, 5, EXR_DEFAULT},
                                           ExrCase{"TwelveByFiveUncompressed", 12, 5, EXR_NONE},
                                           ExrCase{"ZipFloatBlocks", 40, 37, EXR_ZIP | EXR_FLOAT},
                                           ExrCase{"PizSeveralBlocks", 33, 70, EXR_PIZ}),
                         [](const auto& info) { return std::string(info.param.name); });

// What is no OpenEXR file, a multi-part file without headers and a header
// cut in its first attribute are refused: the decoder would read on past
// the end of the file for ever.
TEST(ExrCheck, RefusesWhatIsNoOpenExrAndEveryHeaderThatDoesNotEnd)
{
    QByteArray noSignature("not an exr file at all");
    // QBuffer works on the array it is pointed at and makes no copy, so the array must outlive it.
    // CheckExr reads from a device that is already open.
    QBuffer text(&noSignature);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ImageHeaders::CheckExr(text).ok);

    // The explicit length keeps the zero bytes, at which the constructor would otherwise stop. The
    // data ends after these eight bytes, where the first header would have to begin.
    QByteArray parts("\x76\x2f\x31\x01\x02\x10\x00\x00", 8);
    QBuffer multi(&parts);
    ASSERT_TRUE(multi.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ImageHeaders::CheckExr(multi).ok);

    // The signature and a header cut in its first attribute.
    QByteArray header("\x76\x2f\x31\x01\x02\x00\x00\x00" "chan", 12);
    // The literal above is split before "chan" because a hex escape takes in all hex digits that
    // follow it, and c is one of them.
    QBuffer shortHeader(&header);
    ASSERT_TRUE(shortHeader.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ImageHeaders::CheckExr(shortHeader).ok);
}

// ---- OpenEXR files written byte by byte -----------------------------------------------------

// Each file is refused, through the load path's message, or decodes to the
// picture its first part's data window holds, whatever the display window.
struct ExrBytesCase {
    const char* name;
    QByteArray (*make)();
    bool loads;
    // The test reads the size and the window origin from this and nothing about storage. That is
    // why the row for an RLE or a tiled file can give a plain picture here.
    exrfiles::Picture shown;  // what a loaded file shows
};

void PrintTo(const ExrBytesCase& c, std::ostream* os) { *os << c.name; }

exrfiles::Picture picture(int w, int h, int compression = exrfiles::kNone)
{
    exrfiles::Picture p;
    p.width = w;
    p.height = h;
    p.compression = compression;
    return p;
}

// This helper and its neighbours take a picture by value and return the changed copy, so they can
// be nested: at(tiled(picture(10, 7), 4, 4), -3, -2) is a tiled picture with a moved window.
exrfiles::Picture tiled(exrfiles::Picture p, int tw, int th, bool mipmap = false)
{
    p.tileW = tw;
    p.tileH = th;
    p.mipmap = mipmap;
    return p;
}

exrfiles::Picture at(exrfiles::Picture p, int x, int y)
{
    p.minX = x;
    p.minY = y;
    return p;
}

// The display window (0, 0)-(w-1, h-1) over a data window one pixel larger
// on each side: the overscan a renderer writes.
exrfiles::Picture overscan()
{
    // 40 x 37 pixels from (-1, -1) end at (38, 35), and so does the display window of 39 x 36 from
    // (0, 0). The extra column and line lie to the left and above.
    exrfiles::Picture p = at(picture(40, 37, exrfiles::kZip), -1, -1);
    p.displayMinX = 0;
    p.displayMinY = 0;
    p.displayWidth = 39;
    p.displayHeight = 36;
    return p;
}

// A single pixel far outside its display window.
exrfiles::Picture farOutside()
{
    exrfiles::Picture p = at(picture(1, 1), -1000, -5000);
    p.displayWidth = 1;
    p.displayHeight = 1;
    return p;
}

exrfiles::Picture decreasing(exrfiles::Picture p)
{
    p.decreasing = true;
    return p;
}

exrfiles::Picture floats(exrfiles::Picture p)
{
    p.floats = true;
    return p;
}

// The first part is the one a loaded file must show. It is uncompressed, which means one line per
// chunk, so its 70 lines give chunks 0 to 69; the damaged two-part cases rely on that count. The
// second part is a single tile and has a name of its own, since parts of one file must differ in
// name.
std::vector<exrfiles::Picture> twoParts()
{
    exrfiles::Picture second = tiled(picture(1, 1, exrfiles::kRle), 16, 16);
    second.name = "zweites";
    return {picture(33, 70), second};
}

// The file of `p` with one change at a place its layout names.
template <typename Change>
QByteArray changed(const exrfiles::Picture& p, Change change)
{
    // Writing the file fills the layout with the positions of its fields, so the change can run
    // only afterwards. It edits the array in place; the positions stay valid as long as it inserts
    // or removes nothing before them.
    exrfiles::Layout layout;
    QByteArray file = exrfiles::write(p, &layout);
    change(&file, layout);
    return file;
}

template <typename Change>
QByteArray changedParts(const std::vector<exrfiles::Picture>& parts, Change change)
{
    exrfiles::Layout layout;
    QByteArray file = exrfiles::writeParts(parts, &layout);
    change(&file, layout);
    return file;
}

// The value of the first attribute of this name and type.
int64_t valueAt(const QByteArray& file, const char* name, const char* type)
{
    // An attribute is stored as name, zero byte, type, zero byte, a four-byte size and then the
    // value. For displayWindow of type box2i the key has 14 + 6 = 20 bytes, and the value starts
    // 24 bytes after the name. Callers go back 4 from the result to reach the size field. A
    // missing attribute gives -1.
    const QByteArray key = QByteArray(name) + '\0' + type + '\0';
    const int64_t i = file.indexOf(key);
    return i < 0 ? -1 : i + key.size() + 4;
}

// The extra attribute is put into a small picture that is otherwise well formed, so the verdict
// depends on the attribute alone.
exrfiles::Picture withAttribute(const QByteArray& attribute)
{
    exrfiles::Picture p = picture(6, 5, exrfiles::kZips);
    p.extra = attribute;
    return p;
}

// Width and height, lowest byte first, followed by pixelBytes bytes whatever the two numbers ask
// for. At four bytes a pixel, 2 x 3 needs exactly the 24 given, while 1000 x 1000 would need
// 4,000,000.
QByteArray preview(uint32_t w, uint32_t h, int pixelBytes)
{
    QByteArray v;
    for (uint32_t x : {w, h})
        for (int i = 0; i < 4; ++i)
            v.append(char((x >> (8 * i)) & 0xff));
    return v + QByteArray(pixelBytes, '\x7f');
}

// Puts a four-byte length before each string and adds lengthChange to that number alone, not to
// the bytes. With "a" and "xyz" and a change of 1 the lengths say 2 and 4 over 1 and 3 bytes. An
// empty string is just a zero length.
QByteArray stringVector(const std::vector<QByteArray>& strings, int lengthChange = 0)
{
    QByteArray v;
    for (const QByteArray& s : strings) {
        const uint32_t n = uint32_t(s.size() + lengthChange);
        for (int i = 0; i < 4; ++i)
            v.append(char((n >> (8 * i)) & 0xff));
        v += s;
    }
    return v;
}

// Each row builds its file when its test runs. The lambdas become plain function pointers and
// cannot capture, so each repeats its picture in full and must agree with the picture in its last
// column.
std::vector<ExrBytesCase> exrBytesCases()
{
    using namespace exrfiles;
    // Fills the last column of the refused rows; the test returns before it would read it.
    const Picture none;
    return {
        // Pictures that load.
        {"ScanLinesUncompressed", [] { return write(picture(9, 7)); }, true, picture(9, 7)},
        {"ScanLinesRle", [] { return write(picture(21, 5, kRle)); }, true, picture(21, 5)},
        {"ScanLinesZips", [] { return write(picture(21, 5, kZips)); }, true, picture(21, 5)},
        {"ScanLinesZipSeveralBlocks", [] { return write(picture(21, 37, kZip)); }, true, picture(21, 37)},
        {"ScanLinesFloat", [] { return write(floats(picture(6, 4, kZip))); }, true, picture(6, 4)},
        {"DecreasingLines", [] { return write(decreasing(picture(12, 35, kZip))); }, true, picture(12, 35)},
        {"Tiles", [] { return write(tiled(picture(10, 7), 4, 4)); }, true, picture(10, 7)},
        {"TilesZip", [] { return write(tiled(picture(19, 18, kZip), 8, 8)); }, true, picture(19, 18)},
        {"TilesMipmap", [] { return write(tiled(picture(13, 9, kRle), 4, 4, true)); }, true, picture(13, 9)},
        {"TileLargerThanPicture", [] { return write(tiled(picture(5, 3), 64, 64)); }, true, picture(5, 3)},
        {"Overscan", [] { return write(overscan()); }, true, overscan()},
        {"DataWindowFarOutsideDisplay", [] { return write(farOutside()); }, true, farOutside()},
        {"DataWindowAwayFromOrigin", [] { return write(at(picture(11, 6, kZips), 5, 3)); }, true,
         at(picture(11, 6), 5, 3)},
        {"TilesOverscan", [] { return write(at(tiled(picture(10, 7), 4, 4), -3, -2)); }, true,
         at(picture(10, 7), -3, -2)},
        {"TwoParts", [] { return writeParts(twoParts()); }, true, picture(33, 70)},
        {"TwoPartsTiledFirst",
         [] {
             exrfiles::Picture second = picture(4, 4);
             second.name = "zweites";
             return writeParts({tiled(picture(33, 20, kRle), 16, 16), second});
         },
         true, picture(33, 20)},
        {"TwoPartsOverscan",
         [] {
             // Only the first part is replaced, as it is the one whose window the loaded picture
             // must show. The second stays as twoParts() made it.
             std::vector<exrfiles::Picture> parts = twoParts();
             parts[0] = at(picture(12, 40, kZip), -2, -4);
             return writeParts(parts);
         },
         true, at(picture(12, 40), -2, -4)},
        // Attributes of every kind of size: the decoder reads each value to
        // the byte its size field names.
        {"PreviewOfItsSize", [] { return write(withAttribute(attribute("preview", "preview", preview(2, 3, 24)))); },
         true, picture(6, 5)},
        {"StringVectorOfItsSize",
         [] { return write(withAttribute(attribute("notes", "stringvector", stringVector({"a", "", "xyz"})))); }, true,
         picture(6, 5)},
        {"UnknownTypeOfAnySize",
         [] { return write(withAttribute(attribute("quorbel", "quorbelData", QByteArray(37, '\x01')))); }, true,
         picture(6, 5)},
        {"PreviewLargerThanItsSize",
         [] { return write(withAttribute(attribute("preview", "preview", preview(1000, 1000, 24)))); }, false, none},
        {"StringVectorLongerThanItsSize",
         [] { return write(withAttribute(attribute("notes", "stringvector", stringVector({"a", "xyz"}, 1)))); },
         false, none},
        {"FloatVectorOfOddSize",
         [] { return write(withAttribute(attribute("weights", "floatvector", QByteArray(6, '\0')))); }, false, none},
        {"ChannelListLongerThanItsSize",
         [] {
             // The lengths keep the zero bytes inside the literals. The list comes to 2 + 16 + 1 =
             // 19 bytes and is stored under a size of 10.
             const QByteArray list = QByteArray("Z\0", 2) + QByteArray("\x01\0\0\0\0\0\0\0\x01\0\0\0\x01\0\0\0", 16) + '\0';
             return write(withAttribute(attribute("depth", "chlist", 10, list)));
         },
         false, none},
        {"DataWindowOfAnotherType",
         [] { return write(withAttribute(attribute("dataWindow", "box2f", QByteArray(16, '\0')))); }, false, none},
        // Files that hang, crash or ask too much of the decoder.
        {"EndlessMultiPartHead", [] { return endlessMultiPartHead(); }, false, none},
        {"TiledFlagWithoutTiles",
         [] { return changed(picture(20, 9, kZip), [](QByteArray* f, const Layout& l) {
                 // Only the version field changes; the header and the chunks remain those of a
                 // scan-line file, so the two contradict each other. The next case does the
                 // reverse to a tiled file.
                 setInt32(f, l.versionAt, 0x202);
             }); },
         false, none},
        {"TiledFlagCleared",
         [] { return changed(tiled(picture(20, 9), 8, 8), [](QByteArray* f, const Layout& l) {
                 setInt32(f, l.versionAt, 2);
             }); },
         false, none},
        {"TileFarWiderThanPicture", [] { return write(tiled(picture(33, 70, kRle), 16252944, 16)); }, false, none},
        {"DeepFlag",
         [] { return changed(picture(4, 4), [](QByteArray* f, const Layout& l) { setInt32(f, l.versionAt, 0x802); }); },
         false, none},
        {"BoxOfWrongSize",
         [] { return changed(picture(4, 4), [](QByteArray* f, const Layout&) {
                 // Four bytes before the value lies its size field. A box2i is four 32-bit
                 // numbers, 16 bytes, and the field now says 48.
                 setInt32(f, valueAt(*f, "displayWindow", "box2i") - 4, 48);
             }); },
         false, none},
        {"HeaderCutShort", [] { return write(picture(9, 7)).left(120); }, false, none},
        // Damaged files that would load silently wrong.
        {"ChunkSizeZero",
         [] { return changed(picture(20, 9, kZip), [](QByteArray* f, const Layout& l) {
                 setInt32(f, l.sizeFieldAt[0], 0);
             }); },
         false, none},
        {"ChunkSizeNegative",
         [] { return changed(picture(20, 9), [](QByteArray* f, const Layout& l) {
                 setInt32(f, l.sizeFieldAt[3], -1);
             }); },
         false, none},
        {"DataWindowWider",
         [] { return changed(picture(40, 37, kZip), [](QByteArray* f, const Layout& l) {
                 // The window is stored as xMin, yMin, xMax, yMax, so 8 bytes in lies xMax. It was
                 // 39 for 40 columns; the chunks still hold only those 40.
                 setInt32(f, l.dataWindowAt + 8, 39 + 100000);
             }); },
         false, none},
        {"DataWindowOneWiderUncompressed",
         [] { return changed(picture(40, 37), [](QByteArray* f, const Layout& l) {
                 // An xMax of 40 means 41 columns, one more than each stored line has.
                 setInt32(f, l.dataWindowAt + 8, 40);
             }); },
         false, none},
        {"CompressionZipToNone",
         [] { return changed(picture(40, 37, kZip), [](QByteArray* f, const Layout& l) { (*f)[qsizetype(l.compressionAt)] = 0; }); },
         false, none},
        {"CompressionZipToPiz",
         [] { return changed(picture(40, 37, kZip), [](QByteArray* f, const Layout& l) { (*f)[qsizetype(l.compressionAt)] = 4; }); },
         false, none},
        {"CompressionZipToZips",
         [] { return changed(picture(40, 37, kZip), [](QByteArray* f, const Layout& l) { (*f)[qsizetype(l.compressionAt)] = 2; }); },
         false, none},
        {"CompressionUnknown",
         [] { return changed(picture(4, 4), [](QByteArray* f, const Layout& l) { (*f)[qsizetype(l.compressionAt)] = 10; }); },
         false, none},
        {"ChunksSwapped",
         [] { return changed(picture(16, 40, kZip), [](QByteArray* f, const Layout& l) {
                 // The offset table ends where the first chunk begins and has 8 bytes per chunk.
                 // 40 lines in ZIP blocks of 16 make 3 chunks, so it starts 24 bytes earlier. The
                 // first two entries are exchanged while the chunks stay where they are.
                 const int64_t table = l.chunkAt[0] - 8 * int64_t(l.chunkAt.size());
                 const QByteArray first = f->mid(table, 8);
                 f->replace(table, 8, f->mid(table + 8, 8));
                 f->replace(table + 8, 8, first);
             }); },
         false, none},
        {"ChunkOffsetZero",
         [] { return changed(picture(16, 40, kZip), [](QByteArray* f, const Layout& l) {
                 const int64_t table = l.chunkAt[0] - 8 * int64_t(l.chunkAt.size());
                 f->replace(table + 8, 8, QByteArray(8, '\0'));
             }); },
         false, none},
        {"TwoPartsCutInLastChunk", [] { QByteArray f = writeParts(twoParts()); return f.left(f.size() - 3); }, false,
         none},
        {"TwoPartsCutInFirstPart",
         [] { return changedParts(twoParts(), [](QByteArray* f, const Layout& l) { f->truncate(l.chunkAt[69] + 20); }); },
         false, none},
        {"TwoPartsChunkCountWrong",
         [] { return changedParts(twoParts(), [](QByteArray* f, const Layout&) {
                 // valueAt finds the first match, which is the count in the first part's header.
                 // That part has 70 chunks.
                 setInt32(f, valueAt(*f, "chunkCount", "int"), 71);
             }); },
         false, none},
        {"TwoPartsChunkOfOtherPart",
         [] { return changedParts(twoParts(), [](QByteArray* f, const Layout& l) { setInt32(f, l.chunkAt[5], 1); }); },
         false, none},
    };
}

class ExrBytes : public ExposureTest, public ::testing::WithParamInterface<ExrBytesCase> {};

TEST_P(ExrBytes, IsRefusedOrDecodesToItsDataWindow)
{
    const ExrBytesCase& c = GetParam();
    const QString file = path(QString("%1.exr").arg(c.name));
    {
        // The inner block closes the file before the check and the decoder read it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.make());
    }
    const ImageHeaders::Verdict v = ImageHeaders::CheckFile(file, FIF_EXR);
    EXPECT_EQ(v.ok, c.loads) << v.reason.toStdString();
    if (!c.loads) {
        ExpectRefusedByTheLoadPath(file);
        return;
    }
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_NE(b, nullptr);
    const exrfiles::Picture& p = c.shown;
    EXPECT_EQ(v.width, p.width);
    EXPECT_EQ(v.height, p.height);
    // The type must be settled before the scanlines are read as FIRGBF below; on another type that
    // cast would misread the memory.
    ASSERT_EQ(FreeImage_GetImageType(b), FIT_RGBF);
    ASSERT_EQ(FreeImage_GetWidth(b), unsigned(p.width));
    ASSERT_EQ(FreeImage_GetHeight(b), unsigned(p.height));
    int wrong = 0;
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(b, p.height - 1 - y));
        for (int x = 0; x < p.width; ++x) {
            // The expected colour belongs to the absolute position, not to the place in the
            // bitmap. With the window at (5, 3) the top-left pixel must hold the sample of (5, 3),
            // so a picture shifted or cropped to its display window is noticed.
            const float expected[3] = {exrfiles::sample(p.minX + x, p.minY + y, 0),
                                       exrfiles::sample(p.minX + x, p.minY + y, 1),
                                       exrfiles::sample(p.minX + x, p.minY + y, 2)};
            // The comparison is exact, so sample() must give values that the stored number type
            // can hold without rounding. Wrong pixels are counted, which gives one failure with a
            // total instead of one per pixel.
            if (row[x].red != expected[0] || row[x].green != expected[1] || row[x].blue != expected[2])
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << p.width * p.height << " pixels";
    CExposure e;
    EXPECT_TRUE(e.Load(file, b));
    EXPECT_EQ(e.m_uiWidth, unsigned(p.width));
    EXPECT_EQ(e.m_uiHeight, unsigned(p.height));
    FreeImage_Unload(b);
}

INSTANTIATE_TEST_SUITE_P(Files, ExrBytes, ::testing::ValuesIn(exrBytesCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
