// Plain uncompressed 8-bit RGB TIFF files read straight into their prepared
// pictures: picture, preview, band sums and mean luminance bit for bit equal
// to preparing the bitmap the decoder makes of the same file, for strip
// layouts, byte orders and widths around the 16-byte steps of the
// conversion; every other kind of TIFF left to the decoder.
#include "ExposureTestUtil.h"

#include "blocks/MP_calc_stats.h"
#include "exposure.h"
#include "plaintiff.h"
#include "preparedpicture.h"

#include <FreeImage.h>
#include <tiffio.h>

#include <QFile>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// How a test file is written.
struct Layout {
    // The defaults describe a file that is read straight, so a case needs to name only what it
    // changes.
    int w = 1000, h = 520;
    int rowsPerStrip = 1;
    bool bigEndian = false;
    int orientation = 0;  // 0: no tag
    int samples = 3;
    int bits = 8;
    int compression = COMPRESSION_NONE;
    int planar = PLANARCONFIG_CONTIG;
    int photometric = PHOTOMETRIC_RGB;
    int fillOrder = 0;  // 0: no tag
    bool tiled = false;
};

// A textured value for sample c of pixel (x, y).
uint8_t texture(int x, int y, int c)
{
    // The unsigned products wrap, which is well defined, so writer and checks compute the same
    // byte for the same position. The sum below adds a ramp across the width, offsets per row and
    // sample, and 0 to 31 of noise, so shifted rows or swapped channels show up.
    uint32_t v = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ uint32_t(c) * 97u;
    v ^= v >> 13;
    return uint8_t((x * 255 / 997 + y * 3 + c * 50 + int(v & 31)) & 0xFF);
}

// Returns false when the file can't be opened or a row or tile fails; the first failure stops the
// loops, but the file is still closed.
bool writeTiff(const QString& path, const Layout& l)
{
    // In libtiff the second letter forces the byte order, b for big-endian and l for
    // little-endian; it doesn't mean binary mode.
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), l.bigEndian ? "wb" : "wl");
    if (!tif)
        return false;
    // TIFFSetField takes variable arguments and reads each value by the type its tag expects,
    // hence the explicit casts.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(l.w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(l.h));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(l.bits));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(l.samples));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(l.planar));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(l.photometric));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(l.compression));
    // RGB accounts for three samples, so the fourth has to be declared as an extra one, here as
    // unassociated alpha.
    if (l.samples == 4) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (l.orientation)
        TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(l.orientation));
    if (l.fillOrder)
        TIFFSetField(tif, TIFFTAG_FILLORDER, uint16_t(l.fillOrder));
    const int bytes = l.bits / 8;
    bool ok = true;
    if (l.tiled) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, 64u);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, 64u);
        // Tiles are stored at full size even at the borders. With 520 rows the ninth row of tiles
        // holds 8 picture rows, and the texture simply runs on through the other 56.
        std::vector<uint8_t> tile(size_t(64) * 64 * l.samples * bytes);
        for (int ty = 0; ty < l.h && ok; ty += 64)
            for (int tx = 0; tx < l.w && ok; tx += 64) {
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x)
                        for (int c = 0; c < l.samples * bytes; ++c)
                            tile[(size_t(y) * 64 + x) * l.samples * bytes + c] = texture(tx + x, ty + y, c);
                ok = TIFFWriteTile(tif, tile.data(), uint32_t(tx), uint32_t(ty), 0, 0) >= 0;
            }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(l.rowsPerStrip));
        // With separate planes the file is written as one single-sample picture after another:
        // three passes with one byte per pixel for 8-bit RGB, where s picks the sample.
        // Interleaved files take one pass with all samples in a row, and 16-bit ones use two
        // texture bytes per sample.
        const int planes = l.planar == PLANARCONFIG_SEPARATE ? l.samples : 1;
        const int perPixel = l.planar == PLANARCONFIG_SEPARATE ? bytes : l.samples * bytes;
        std::vector<uint8_t> row(size_t(l.w) * perPixel);
        for (int s = 0; s < planes && ok; ++s)
            for (int y = 0; y < l.h && ok; ++y) {
                for (int x = 0; x < l.w; ++x)
                    for (int c = 0; c < perPixel; ++c)
                        row[size_t(x) * perPixel + c] = texture(x, y, planes > 1 ? s : c);
                ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), uint16_t(s)) >= 0;
            }
    }
    // Closing writes out the last strip and the directory, so the file can be read only after this
    // call.
    TIFFClose(tif);
    return ok;
}

// Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count as
// equal.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

class PlainTiffTest : public ExposureTest {
protected:
    SPrepareSettings settings(int bands = 8) const
    {
        SPrepareSettings s;
        s.previewMegapixels = 0.1f;  // a box average for every size below
        s.sampleBands = bands;
        return s;
    }
    // Prepared on a thread of its own, as a load thread does.
    std::unique_ptr<SPreparedPicture> readStraight(const QString& file, const SPrepareSettings& s)
    {
        // The thread writes p through the reference and join waits for it, so reading p afterwards
        // needs no lock. The caller owns the result, which is null when the file isn't read
        // straight.
        SPreparedPicture* p = nullptr;
        std::thread([&] { p = CExposure::PrepareTiffOnLoadThread(file, s); }).join();
        return std::unique_ptr<SPreparedPicture>(p);
    }
};

// The label becomes part of the test name, so it may hold only letters, digits and underscores.
struct PlainCase {
    const char* label;
    Layout layout;
    int bands;
};

Layout plain(int w, int h, int rowsPerStrip, bool bigEndian = false, int orientation = 0)
{
    Layout l;
    l.w = w;
    l.h = h;
    l.rowsPerStrip = rowsPerStrip;
    l.bigEndian = bigEndian;
    l.orientation = orientation;
    return l;
}

// 523 rows in strips of seven leave a last strip of five. A row of 1001 pixels has 3003 values,
// 187 steps of 16 and 11 over; 1003 pixels leave just one over, and 1000 pixels leave eight.
const PlainCase kPlainCases[] = {
    {"RowPerStrip", plain(1000, 520, 1), 8},
    {"SevenRowsPerStrip_LastShort", plain(1000, 523, 7), 8},
    {"OneStrip", plain(1000, 520, 520), 3},
    {"BigEndian", plain(1000, 520, 16, true), 8},
    {"OrientationOne", plain(1000, 520, 5, false, ORIENTATION_TOPLEFT), 8},
    // Widths around the 16-value steps of the conversion.
    {"OddWidth1001", plain(1001, 523, 3), 8},
    {"OddWidth1003", plain(1003, 600, 64), 5},
    {"ManyBands", plain(1000, 521, 2), 64},
    {"OneBand", plain(1000, 520, 9), 1},
};

class PlainTiffRead : public PlainTiffTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainTiffRead, EqualsPreparingTheDecodedBitmap)
{
    const PlainCase c = GetParam();
    const QString file = path("plain.tif");
    ASSERT_TRUE(writeTiff(file, c.layout));
    // Both ways must get the same settings, since preview size and band count depend on them.
    const SPrepareSettings s = settings(c.bands);

    std::unique_ptr<SPreparedPicture> straight = readStraight(file, s);
    ASSERT_NE(straight, nullptr);
    FIBITMAP* bitmap = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_NE(bitmap, nullptr);
    std::unique_ptr<SPreparedPicture> decoded(CExposure::PrepareOnLoadThread(bitmap, s));
    // The bitmap still belongs to the test after preparation. It is released before the
    // comparison, so the prepared picture must not point into it.
    FreeImage_Unload(bitmap);
    ASSERT_NE(decoded, nullptr);

    // Equal sizes are asserted first because the memcmp lengths below are taken from one side and
    // would otherwise run past the other's buffers.
    ASSERT_EQ(straight->width, decoded->width);
    ASSERT_EQ(straight->height, decoded->height);
    ASSERT_EQ(straight->widthPrev, decoded->widthPrev);
    ASSERT_EQ(straight->heightPrev, decoded->heightPrev);
    EXPECT_EQ(std::memcmp(straight->picture, decoded->picture, size_t(c.layout.w) * c.layout.h * 6), 0);
    EXPECT_EQ(std::memcmp(straight->preview, decoded->preview, size_t(decoded->widthPrev) * decoded->heightPrev * 6),
              0);
    ASSERT_EQ(straight->bands, decoded->bands);
    EXPECT_EQ(std::memcmp(straight->sums, decoded->sums, sizeof(MP_LumBandSums) * size_t(c.bands)), 0);
    EXPECT_TRUE(sameBits(straight->lumR, decoded->lumR) && sameBits(straight->lumG, decoded->lumG) &&
                sameBits(straight->lumB, decoded->lumB));
    EXPECT_TRUE(sameBits(straight->avgLuminance, decoded->avgLuminance))
        << straight->avgLuminance << " " << decoded->avgLuminance;
    // The first pixel is the file's first, red first, times 256.
    EXPECT_EQ(straight->picture[0], texture(0, 0, 0) * 256);
    // texture(0, 0, 2) is 102: 2 * 97 = 194 has the low five bits 2, and 2 * 50 is added. The blue
    // value is therefore 26112 while the red one is 0, so exchanged channels would be noticed.
    EXPECT_EQ(straight->picture[2], texture(0, 0, 2) * 256);

    // A plain file whose decoded picture would be corrected is left to the
    // decoder; one that would be kept is read.
    for (bool keeps : {false, true}) {
        // Counts how often the callback is asked: exactly once for a plain file, whatever it
        // answers. On false the result is null and the caller has to use the decoder.
        int asked = 0;
        std::unique_ptr<SPreparedPicture> p(CExposure::PrepareTiffOnLoadThread(file, s, [&asked, keeps] {
            ++asked;
            return keeps;
        }));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(p != nullptr, keeps);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlainTiffRead, ::testing::ValuesIn(kPlainCases),
                         [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.label); });

// ---- files left to the decoder --------------------------------------------------------------------

struct OtherCase {
    const char* label;
    Layout layout;
};

// Takes a plain function pointer, to which a lambda without captures converts. Each case starts
// from the readable defaults, so its refusal is due to the properties it changes.
Layout with(void (*change)(Layout&))
{
    Layout l;
    change(l);
    return l;
}

const OtherCase kOtherCases[] = {
    {"Lzw", with([](Layout& l) { l.compression = COMPRESSION_LZW; })},
    {"Deflate", with([](Layout& l) { l.compression = COMPRESSION_ADOBE_DEFLATE; })},
    {"SixteenBits", with([](Layout& l) { l.bits = 16; })},
    {"WithAlpha", with([](Layout& l) { l.samples = 4; })},
    {"Grey", with([](Layout& l) {
         // One sample can't be RGB, so the photometric value has to change along with the count.
         l.samples = 1;
         l.photometric = PHOTOMETRIC_MINISBLACK;
     })},
    {"PlanesApart", with([](Layout& l) { l.planar = PLANARCONFIG_SEPARATE; })},
    {"Tiled", with([](Layout& l) { l.tiled = true; })},
    {"TurnedHalfway", with([](Layout& l) { l.orientation = ORIENTATION_BOTRIGHT; })},
    {"TurnedQuarter", with([](Layout& l) { l.orientation = ORIENTATION_RIGHTTOP; })},
    {"BitsReversed", with([](Layout& l) { l.fillOrder = FILLORDER_LSB2MSB; })},
};

class LeftToTheDecoder : public PlainTiffTest, public ::testing::WithParamInterface<OtherCase> {};

TEST_P(LeftToTheDecoder, IsNotReadStraight)
{
    const OtherCase c = GetParam();
    const QString file = path("other.tif");
    ASSERT_TRUE(writeTiff(file, c.layout));
    // Open is checked by itself as well as through the load path, so a refusal is known to come
    // from the file's layout and not from a later step.
    CPlainTiff tiff;
    EXPECT_FALSE(tiff.Open(file));
    EXPECT_EQ(readStraight(file, settings()), nullptr);
    // The question whether its correction keeps it is not even asked.
    int asked = 0;
    std::unique_ptr<SPreparedPicture> none(CExposure::PrepareTiffOnLoadThread(file, settings(), [&asked] {
        ++asked;
        return true;
    }));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(asked, 0);
    // The decoder still reads it.
    FIBITMAP* bitmap = CExposure::DecodeImageFile(file, nullptr);
    EXPECT_NE(bitmap, nullptr);
    if (bitmap)
        FreeImage_Unload(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeftToTheDecoder, ::testing::ValuesIn(kOtherCases),
                         [](const ::testing::TestParamInfo<OtherCase>& info) { return std::string(info.param.label); });

TEST_F(PlainTiffTest, DamagedOrForeignFilesAreNotReadStraight)
{
    const QString good = path("good.tif");
    ASSERT_TRUE(writeTiff(good, plain(1000, 520, 8)));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    in.close();

    // Cut short: its last strips lie beyond the end of the file.
    const QString cut = path("cut.tif");
    {
        // The block closes the file and so flushes it before Open looks at it.
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() / 2));
    }
    // The directory (written after the pixels) is gone as well.
    CPlainTiff tiff;
    // The header still points to the directory behind the cut, so nothing describes the picture
    // any more.
    EXPECT_FALSE(tiff.Open(cut));
    EXPECT_EQ(readStraight(cut, settings()), nullptr);

    // A directory that declares wider rows than its strips hold.
    const QString wide = path("wide.tif");
    ASSERT_TRUE(QFile::copy(good, wide));
    {
        TIFF* tif = TIFFOpen(QFile::encodeName(wide).constData(), "r+");
        ASSERT_NE(tif, nullptr);
        // Only the declared width changes. A strip of eight rows would now need 8 * 3015 = 24120
        // bytes but holds 24000, so reading by the new width would run past its data.
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 1005u);
        ASSERT_TRUE(TIFFRewriteDirectory(tif));
        TIFFClose(tif);
    }
    EXPECT_FALSE(tiff.Open(wide));
    EXPECT_EQ(readStraight(wide, settings()), nullptr);

    // Cut short after it was opened: the rows still there are read, the
    // rest is a failed read, not rows of zeros.
    const QString shrinking = path("shrinking.tif");
    ASSERT_TRUE(QFile::copy(good, shrinking));
    ASSERT_TRUE(tiff.Open(shrinking));
    // Keeps the 8-byte header and the first 100 rows of 3000 bytes. The object opened before still
    // has the old layout, so it can find the loss only while reading.
    ASSERT_TRUE(QFile::resize(shrinking, 8 + 100 * 1000 * 3));
    std::vector<uint8_t> rows(size_t(1000) * 3 * 520);
    EXPECT_TRUE(tiff.ReadRows(0, 50, rows.data()));
    // A range that is partly there fails as a whole, although its first 100 rows could be read.
    EXPECT_FALSE(tiff.ReadRows(0, 520, rows.data()));
    EXPECT_FALSE(tiff.ReadRows(400, 401, rows.data()));

    // Not a TIFF at all, a missing file, and a folder.
    const QString text = path("text.tif");
    {
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("keine Bilddaten");
    }
    // The same object is used again after a successful Open, so a failure must not depend on a
    // fresh one.
    EXPECT_FALSE(tiff.Open(text));
    EXPECT_FALSE(tiff.Open(path("fehlt.tif")));
    EXPECT_FALSE(tiff.Open(dir.path()));
    EXPECT_EQ(readStraight(text, settings()), nullptr);
}

TEST_F(PlainTiffTest, ReadsRowsInAnyOrderAndRefusesRangesOutside)
{
    const QString file = path("rows.tif");
    // 29 rows in strips of four make seven full strips and one with a single row. With 8-bit
    // samples the byte order affects the directory but not the pixels.
    const Layout l = plain(37, 29, 4, true);
    ASSERT_TRUE(writeTiff(file, l));
    CPlainTiff tiff;
    ASSERT_TRUE(tiff.Open(file));
    EXPECT_EQ(tiff.Width(), 37);
    EXPECT_EQ(tiff.Height(), 29);
    // Ranges across strip borders, read backwards.
    std::vector<uint8_t> rows(size_t(37) * 3 * 29);
    // Going backwards shows that a read doesn't depend on where the last one ended. Rows 3 to 8
    // touch three strips, and the range from 26 is clipped to 29.
    for (int first : {26, 13, 3, 0}) {
        const int end = std::min(29, first + 6);
        // The end row is exclusive, and the buffer starts with the first row asked for, hence the
        // y - first below.
        ASSERT_TRUE(tiff.ReadRows(first, end, rows.data()));
        for (int y = first; y < end; ++y)
            for (int x = 0; x < 37; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(rows[(size_t(y - first) * 37 + x) * 3 + c], texture(x, y, c)) << x << "," << y;
    }
    // An empty range succeeds. The calls after it are refused: 20 to 30 even though most of it
    // lies inside, a reversed range, a null buffer and an object never opened.
    EXPECT_TRUE(tiff.ReadRows(5, 5, rows.data()));
    EXPECT_FALSE(tiff.ReadRows(-1, 3, rows.data()));
    EXPECT_FALSE(tiff.ReadRows(20, 30, rows.data()));
    EXPECT_FALSE(tiff.ReadRows(4, 3, rows.data()));
    EXPECT_FALSE(tiff.ReadRows(0, 1, nullptr));
    CPlainTiff unopened;
    EXPECT_FALSE(unopened.ReadRows(0, 1, rows.data()));
}

}  // namespace
