#include <gtest/gtest.h>

#include <FreeImage.h>
#include <exiv2/exiv2.hpp>

#include <QFile>
#include <QTemporaryDir>

#include "ImageFiles.h"
#include "exposure.h"
#include "orientation.h"

namespace {

// Which corner holds the bright mark: 0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right (picture coordinates, top row first).
int MarkCorner(FIBITMAP* b)
{
    const int w = int(FreeImage_GetWidth(b)), h = int(FreeImage_GetHeight(b));
    const int bpp = int(FreeImage_GetBPP(b)) / 8;
    auto at = [&](int x, int y) {
        BYTE* line = FreeImage_GetScanLine(b, h - 1 - y);
        return int(line[x * bpp + (bpp > 4 ? 1 : 0)]);  // a high byte either way
    };
    const int corners[4][2] = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
    int best = -1, value = -1;
    for (int i = 0; i < 4; ++i)
        if (at(corners[i][0], corners[i][1]) > value) {
            value = at(corners[i][0], corners[i][1]);
            best = i;
        }
    return best;
}

// A 64 x 32 picture, dark, with a bright mark at its stored top-left corner.
FIBITMAP* Stored()
{
    FIBITMAP* b = FreeImage_Allocate(64, 32, 24);
    for (int y = 0; y < 32; ++y) {
        BYTE* line = FreeImage_GetScanLine(b, 31 - y);
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c) line[x * 3 + c] = (x < 12 && y < 8) ? 250 : 20;
    }
    return b;
}

void WriteOrientation(const QString& path, int value)
{
    auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
    image->readMetadata();
    image->exifData()["Exif.Image.Orientation"] = uint16_t(value);
    image->writeMetadata();
}

struct SCase {
    const char* ending;
    FREE_IMAGE_FORMAT format;
    int orientation;
    bool box;
    bool upright;  // the result equals the JPEG decoder's upright picture
};

class OrientationTest : public ::testing::TestWithParam<SCase> {};

TEST_P(OrientationTest, LoadedBitmapIsTurnedOnceAndMarkedUpright)
{
    const SCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.path() + "/o" + c.ending;
    const QString reference = dir.path() + "/ref.jpg";
    FIBITMAP* s = Stored();
    ASSERT_TRUE(FreeImage_Save(c.format, s, QFile::encodeName(path).constData(), c.format == FIF_JPEG ? 95 : 0));
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, s, QFile::encodeName(reference).constData(), 95));
    FreeImage_Unload(s);
    WriteOrientation(path, c.orientation);
    WriteOrientation(reference, c.orientation);

    // The JPEG decoder's own turn is the upright picture.
    FIBITMAP* upright = FreeImage_Load(FIF_JPEG, QFile::encodeName(reference).constData(), JPEG_EXIFROTATE);
    ASSERT_NE(upright, nullptr);

    FIBITMAP* decoded = CExposure::DecodeImageFile(path, nullptr);
    FIBITMAP* b = Orientation::CorrectLoadedBitmap(decoded, path, c.box);
    ASSERT_NE(b, nullptr);
    // The check the load threads ask before reading a file without decoding
    // it agrees with what the correction did (a turned copy replaces its input).
    EXPECT_EQ(Orientation::LoadsAsStored(path, c.box), b == decoded);
    if (c.upright) {
        EXPECT_EQ(FreeImage_GetWidth(b), FreeImage_GetWidth(upright));
        EXPECT_EQ(MarkCorner(b), MarkCorner(upright));
        const QString text = Orientation::OrientationText(b);
        EXPECT_TRUE(text.isEmpty() || text == "top, left side") << text.toStdString();
    } else {
        EXPECT_EQ(FreeImage_GetWidth(b), 64u);
        EXPECT_EQ(MarkCorner(b), 0);
    }
    FreeImage_Unload(b);
    FreeImage_Unload(upright);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrientationTest,
    ::testing::Values(SCase{".jpg", FIF_JPEG, 6, true, true}, SCase{".jpg", FIF_JPEG, 6, false, true},
                      SCase{".jpg", FIF_JPEG, 8, true, true}, SCase{".jpg", FIF_JPEG, 3, true, true},
                      SCase{".tif", FIF_TIFF, 6, true, true}, SCase{".tif", FIF_TIFF, 6, false, false},
                      SCase{".tif", FIF_TIFF, 8, true, true}, SCase{".tif", FIF_TIFF, 3, true, true},
                      SCase{".tif", FIF_TIFF, 1, true, true}, SCase{".png", FIF_PNG, 6, true, true}));

TEST(OrientationTable, AnglesTowardUpright)
{
    struct {
        const char* text;
        double angle;
    } const cases[] = {{"top, left side", 0.0},      {"right side, top", -90.0}, {"left side, bottom", 90.0},
                       {"bottom, right side", 180.0}, {"top, right side", 0.0},  {"", 0.0}};
    for (const auto& c : cases) EXPECT_EQ(Orientation::UprightAngle(c.text), c.angle) << c.text;
    for (int v = 0; v <= 9; ++v)
        EXPECT_EQ(Orientation::UprightAngleOfValue(v), v == 6 ? -90.0 : v == 8 ? 90.0 : v == 3 ? 180.0 : 0.0);
    EXPECT_EQ(Orientation::CorrectLoadedBitmap(nullptr, "x.tif", true), nullptr);
    // A file that cannot be read is never taken as stored upright.
    EXPECT_FALSE(Orientation::LoadsAsStored("fehlt.tif", true));
    EXPECT_TRUE(Orientation::LoadsAsStored("fehlt.tif", false));
}

TEST(OrientationDng, DecoderAndCorrectionTogetherTurnOnce)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/o.dng";
    ASSERT_TRUE(imagefiles::writeDNG(path, 64, 32));
    WriteOrientation(path, 6);
    FIBITMAP* raw = CExposure::DecodeImageFile(path, nullptr);
    if (!raw) GTEST_SKIP() << "no RAW decoder";
    const unsigned decodedW = FreeImage_GetWidth(raw);
    FIBITMAP* b = Orientation::CorrectLoadedBitmap(raw, path, true);
    ASSERT_NE(b, nullptr);
    // The RAW developer turns it already; the correction does not turn again.
    EXPECT_EQ(FreeImage_GetWidth(b), decodedW);
    EXPECT_LT(FreeImage_GetWidth(b), FreeImage_GetHeight(b));
    FreeImage_Unload(b);
}

}  // namespace
