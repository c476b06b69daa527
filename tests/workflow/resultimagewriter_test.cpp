/*
 * Saves small synthetic 16-bit RGB images into a temporary folder through ResultWriter and reads
 * the files back with FreeImage, libtiff and Exiv2, so that the checks rest on what is on disk.
 * The common fixture collects the writer's reports through a sink and puts the shared store
 * settings back after each test, which lets tests change them freely. Failing saves are checked
 * for three things together: the return value, the error report, and that no hidden temporary
 * stays beside the target. Other tests need no image at all and check the tables for flags,
 * formats and crop rectangles, or the removal of stale temporaries.
 */
#include <gtest/gtest.h>

#include <FreeImage.h>
#include <exiv2/exiv2.hpp>
#include <tiffio.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <unistd.h>

#include <clocale>
#include <vector>

#include "ImageFiles.h"
#include "core/MP_settings.h"
#include "resultimagewriter.h"
#include "savedialog.h"
#include "storesettings.h"

using namespace ResultWriter;

namespace {

// The request takes the addresses of the pixels and of the crop, so both must outlive the save.
// The defaults mean full quality, no master file and no crop.
SSaveRequest Req(const QString& path, const unsigned short* buffer, int w, int h, int quality = 100,
                 const QString& master = QString(), const SCropData* crop = nullptr)
{
    SSaveRequest r;
    r.path = path;
    r.buffer = buffer;
    r.width = w;
    r.height = h;
    r.quality = quality;
    r.masterPath = master;
    r.crop = crop;
    return r;
}

// One call of the report sink, kept in the order of arrival. A failed save is expected to end with
// a report of level 2.
struct SReport {
    unsigned int category;
    QString text;
    unsigned int level;
    float progress;
};

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The copy is taken before a test body can change the settings, and TearDown writes it
        // back.
        m_saved = StoreSettings();
        // The sink captures this fixture, so it must be removed before the fixture is destroyed;
        // TearDown does that first.
        SetReportSink([this](unsigned int c, const QString& t, unsigned int l, float p) {
            m_reports.push_back({c, t, l, p});
        });
    }
    void TearDown() override
    {
        SetReportSink(nullptr);
        StoreSettings() = m_saved;
        MP_UI_SetShowPreviewGenerationMode(0);
    }
    QString Path(const QString& name) const { return m_dir.path() + "/" + name; }

    // A w x h image, brighter towards the right, with a bright mark in the
    // top-left corner.
    static std::vector<unsigned short> Image(int w, int h)
    {
        // The cast to size_t comes first so that the product is not computed in int.
        std::vector<unsigned short> b(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    // The mark covers an eighth of each side in whole pixels: 8 x 6 for a 64 x 48
                    // image. Below 8 pixels a side the division gives 0 and there is no mark.
                    const bool mark = x < w / 8 && y < h / 8;
                    // With w = 16, x = 8 and c = 1 the value is 10000 + 1000 + 700 = 11700.
                    // Outside the mark values stay below 22700, far from the mark's 65535, and the
                    // three channels differ, so a swapped channel shows.
                    b[(size_t(y) * w + x) * 3 + c] = mark ? 65535 : (unsigned short)(x * 20000 / w + c * 1000 + 700);
                }
        return b;
    }
    // Searches the reports gathered since the last clear, so a test that saves several times has
    // to clear the list in between.
    bool HasText(const QString& part) const
    {
        for (const SReport& r : m_reports)
            if (r.text.contains(part)) return true;
        return false;
    }
    // Finds names with a leading dot and a further dot, such as ".a.tif.a1B2c3". Names with a
    // leading dot are hidden on Unix, so without the Hidden flag the list would be empty even when
    // a temporary was left.
    QStringList Leftovers() const { return QDir(m_dir.path()).entryList(QStringList{".*.*"}, QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
    SStoreSettings m_saved;
    std::vector<SReport> m_reports;
};

struct SEndingCase {
    const char* name;
    FREE_IMAGE_FORMAT format;  // FIF_UNKNOWN: nothing is written
    FREE_IMAGE_TYPE type;
    // Differs from the requested name where the ending is internal: "a.pn8" is written as "a.png"
    // and "a.tif32" as "a.tif".
    const char* writtenName;
};

// WriterTest is a plain fixture, so the parameter is added through WithParamInterface and not
// through TestWithParam, which would bring in a second Test base.
class WriterEndingTest : public WriterTest, public ::testing::WithParamInterface<SEndingCase> {};

TEST_P(WriterEndingTest, EndingPicksFormatAndDepth)
{
    const SEndingCase c = GetParam();
    // JPEG 2000 needs at least 32 pixels a side for its resolution levels.
    auto img = Image(64, 48);
    SSaveRequest req;
    req.path = Path(c.name);
    req.buffer = img.data();
    req.width = 64;
    req.height = 48;
    const bool wrote = SaveImageFile(req);
    // An ending the writer does not know is refused silently: no report, and not even a hidden
    // file.
    if (c.format == FIF_UNKNOWN) {
        EXPECT_FALSE(wrote);
        EXPECT_TRUE(m_reports.empty());
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        return;
    }
    ASSERT_TRUE(wrote);
    const QString written = Path(c.writtenName);
    ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
    // The type is determined from the signature inside the file, so a correct name on the wrong
    // contents fails here.
    EXPECT_EQ(FreeImage_GetFileType(QFile::encodeName(written).constData(), 0), c.format);
    FIBITMAP* b = FreeImage_Load(c.format, QFile::encodeName(written).constData(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), 64u);
    EXPECT_EQ(FreeImage_GetHeight(b), 48u);
    EXPECT_EQ(FreeImage_GetImageType(b), c.type);
    FreeImage_Unload(b);
    EXPECT_TRUE(HasText("Speichern erfolgreich"));
    // The report carries the name as it was requested, for example "a.pn8", although the file is
    // called "a.png".
    EXPECT_TRUE(HasText(QString(c.name) + " wird als"));
    EXPECT_TRUE(Leftovers().isEmpty());
}

// The ending alone sets the depth: .tif gives 8 bits per channel and .tiff gives 16, though both
// are TIFF files. The comparison respects case, so "a.TIF" is refused like the unknown "a.bmp".
INSTANTIATE_TEST_SUITE_P(
    Endings, WriterEndingTest,
    ::testing::Values(SEndingCase{"a.tif", FIF_TIFF, FIT_BITMAP, "a.tif"},
                      SEndingCase{"a.pn8", FIF_PNG, FIT_BITMAP, "a.png"},
                      SEndingCase{"a.jpg", FIF_JPEG, FIT_BITMAP, "a.jpg"},
                      SEndingCase{"a.tiff", FIF_TIFF, FIT_RGB16, "a.tiff"},
                      SEndingCase{"a.png", FIF_PNG, FIT_RGB16, "a.png"},
                      SEndingCase{"a.jp2", FIF_JP2, FIT_RGB16, "a.jp2"},
                      SEndingCase{"a.hdr", FIF_HDR, FIT_RGBF, "a.hdr"},
                      SEndingCase{"a.exr", FIF_EXR, FIT_RGBF, "a.exr"},
                      SEndingCase{"a.tif32", FIF_TIFF, FIT_RGBF, "a.tif"},
                      SEndingCase{"a.pfm", FIF_PFM, FIT_RGBF, "a.pfm"},
                      SEndingCase{"a.TIF", FIF_UNKNOWN, FIT_UNKNOWN, ""},
                      SEndingCase{"a.Jpg", FIF_UNKNOWN, FIT_UNKNOWN, ""},
                      SEndingCase{"a.bmp", FIF_UNKNOWN, FIT_UNKNOWN, ""},
                      SEndingCase{"a.PN8", FIF_UNKNOWN, FIT_UNKNOWN, ""}));

// The folder's name contains the internal ending too, in capitals. Replacing it anywhere but at
// the end of the path would send the file to "a.pngdir", which does not exist.
TEST_F(WriterTest, InternalEndingIsReplacedOnlyAtTheEnd)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("a.PN8dir"));
    auto img = Image(8, 6);
    SSaveRequest req = Req(Path("a.PN8dir/x.pn8"), img.data(), 8, 6);
    ASSERT_TRUE(SaveImageFile(req));
    EXPECT_TRUE(QFileInfo::exists(Path("a.PN8dir/x.png")));
    EXPECT_FALSE(QFileInfo::exists(Path("a.pngdir/x.png")));
    const SFormatRow* row = FindFormatRow("b.tif32/c.tif32");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(WrittenPath(*row, "b.tif32/c.tif32"), QString("b.tif32/c.tif"));
}

TEST_F(WriterTest, PixelsAreCopiedTopRowFirst)
{
    const int w = 16, h = 12;
    auto img = Image(w, h);
    SSaveRequest req = Req(Path("p.tiff"), img.data(), w, h);
    ASSERT_TRUE(SaveImageFile(req));
    // Same pixels, other ending: the 8-bit file can be compared with the same buffer as the 16-bit
    // one.
    req.path = Path("p.tif");
    ASSERT_TRUE(SaveImageFile(req));
    FIBITMAP* b16 = FreeImage_Load(FIF_TIFF, QFile::encodeName(Path("p.tiff")).constData(), 0);
    FIBITMAP* b8 = FreeImage_Load(FIF_TIFF, QFile::encodeName(Path("p.tif")).constData(), 0);
    ASSERT_TRUE(b16 && b8);
    for (int y = 0; y < h; ++y) {
        // FreeImage stores the bottom row first while the buffer starts with the top row, so
        // buffer row y is scan line h - 1 - y.
        auto* l16 = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b16, h - 1 - y));
        BYTE* l8 = FreeImage_GetScanLine(b8, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const unsigned short* s = &img[(size_t(y) * w + x) * 3];
            EXPECT_EQ(l16[x].red, s[0]);
            EXPECT_EQ(l16[x].green, s[1]);
            EXPECT_EQ(l16[x].blue, s[2]);
            // The byte order of 8-bit pixels depends on the platform, hence the index constants.
            // The depth is reduced by keeping the high byte: 11700 becomes 45 and 65535 becomes
            // 255.
            EXPECT_EQ(l8[x * 3 + FI_RGBA_RED], s[0] >> 8);
            EXPECT_EQ(l8[x * 3 + FI_RGBA_BLUE], s[2] >> 8);
        }
    }
    FreeImage_Unload(b16);
    FreeImage_Unload(b8);
}

// Pairs the index stored in the settings with the compression tag that libtiff must find in the
// file.
struct STiffCase {
    int index;
    uint16_t compression;
};
class WriterTiffTest : public WriterTest, public ::testing::WithParamInterface<STiffCase> {};

TEST_P(WriterTiffTest, CompressionIndexReachesTheFile)
{
    StoreSettings().m_iTifCompression = GetParam().index;
    auto img = Image(20, 10);
    SSaveRequest req = Req(Path("c.tiff"), img.data(), 20, 10);
    ASSERT_TRUE(SaveImageFile(req));
    TIFF* t = TIFFOpen(QFile::encodeName(Path("c.tiff")).constData(), "r");
    ASSERT_NE(t, nullptr);
    // TIFFGetField takes its targets as variable arguments without type checks, so these must be
    // exactly the 16-bit type that libtiff writes for both tags.
    uint16_t comp = 0, bits = 0;
    TIFFGetField(t, TIFFTAG_COMPRESSION, &comp);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFClose(t);
    EXPECT_EQ(comp, GetParam().compression);
    EXPECT_EQ(bits, 16);
}
INSTANTIATE_TEST_SUITE_P(Indices, WriterTiffTest,
                         ::testing::Values(STiffCase{0, COMPRESSION_NONE}, STiffCase{1, COMPRESSION_PACKBITS},
                                           STiffCase{2, COMPRESSION_ADOBE_DEFLATE}, STiffCase{3, COMPRESSION_LZW}));

TEST(WriterFlags, TablesOfTheSettings)
{
    struct {
        int quality;
        float slider;
        int expected;
    } const jpeg[] = {{100, 1.0f, 100}, {0, 0.0f, 10}, {99, 0.0f, 99}, {1, 1.0f, 1}, {-3, 0.5f, 55}, {100, 85.0f / 90.0f, 95}};
    // In this table a quality from 1 to 99 is taken as it is and the slider is ignored. The values
    // 100, 0 and -3 let the slider decide, as 10 + 90 * slider: 0.5 gives 55 and 85/90 gives 95.
    for (const auto& c : jpeg) EXPECT_EQ(JpegQuality(c.quality, c.slider), c.expected) << c.quality << " " << c.slider;

    // An index past the known ones yields 0, which leaves the choice to the library's defaults.
    // The PNG index 9 below behaves the same.
    EXPECT_EQ(TiffFlags(4), 0);
    EXPECT_EQ(PngFlags(0, false), PNG_Z_NO_COMPRESSION);
    EXPECT_EQ(PngFlags(1, true), PNG_Z_BEST_SPEED | PNG_INTERLACED);
    EXPECT_EQ(PngFlags(2, false), PNG_Z_DEFAULT_COMPRESSION);
    EXPECT_EQ(PngFlags(3, false), PNG_Z_BEST_COMPRESSION);
    EXPECT_EQ(PngFlags(9, false), 0);

    SStoreSettings s;
    s.m_bJpgOptimize = true;
    s.m_bJpgProgressive = true;
    s.m_iPngCompression = 3;
    s.m_bPngInterlace = true;
    // The quality shares one integer with the option bits, so both travel in the same flags
    // argument.
    EXPECT_EQ(JpegFlags(50, s), 50 | JPEG_OPTIMIZE | JPEG_PROGRESSIVE);
    const SFormatRow* pn8 = FindFormatRow("x.pn8");
    const SFormatRow* png = FindFormatRow("x.png");
    const SFormatRow* jp2 = FindFormatRow("x.jp2");
    const SFormatRow* exr = FindFormatRow("x.exr");
    ASSERT_TRUE(pn8 && png && jp2 && exr);
    // The last argument makes a difference for .pn8: it drops both the compression and the
    // interlacing chosen in the settings. The 16-bit .png keeps them.
    EXPECT_EQ(FlagsFor(*pn8, 100, s, true), PNG_Z_NO_COMPRESSION);
    EXPECT_EQ(FlagsFor(*pn8, 100, s, false), PNG_Z_BEST_COMPRESSION | PNG_INTERLACED);
    EXPECT_EQ(FlagsFor(*png, 100, s, true), PNG_Z_BEST_COMPRESSION | PNG_INTERLACED);
    EXPECT_EQ(FlagsFor(*jp2, 100, s, false), 1);  // lossless
    EXPECT_EQ(FlagsFor(*exr, 100, s, false), EXR_NONE);
}

// One table of output formats: the save dialog offers the writer's formats in
// its order, each entry's ending finds its row, and the batch window's entry
// names the format's own ending.
TEST(WriterFormats, OneTableServesDialogBatchAndWriter)
{
    // The dialog and batch texts differ for .tif32 alone, where the dialog also shows *.tif. The
    // lastSaved numbers do not follow the order of the table (.png has 7 and .hdr has 3), so they
    // must be looked up and not taken from the position.
    struct SCase {
        const char* ending;
        const char* dialog;
        const char* batch;
        int lastSaved;
        bool hdr;
    } const cases[] = {
        {".tif", "TIF 8-Bit (*.tif)", "TIF 8-Bit (*.tif)", 0, false},
        {".jpg", "Jpeg 8-Bit (*.jpg)", "Jpeg 8-Bit (*.jpg)", 1, false},
        {".tiff", "TIFF 16-Bit (*.tiff)", "TIFF 16-Bit (*.tiff)", 2, false},
        {".png", "PNG 16-Bit (*.png)", "PNG 16-Bit (*.png)", 7, false},
        {".jp2", "Jpeg 16-Bit (*.jp2)", "Jpeg 16-Bit (*.jp2)", 8, false},
        {".hdr", "Radiance RGBE (*.hdr)", "Radiance RGBE (*.hdr)", 3, true},
        {".exr", "Open EXR (*.exr)", "Open EXR (*.exr)", 4, true},
        {".tif32", "TIFF 32-Bit (*.tif32 *.tif)", "TIFF 32-Bit (*.tif32)", 5, true},
        {".pfm", "Portable Floatmap 32-Bit (*.pfm)", "Portable Floatmap 32-Bit (*.pfm)", 6, true},
    };
    const QStringList dialog = SaveDialog::Filters();
    // Must hold before the loop, which uses one position for both the dialog's list and the cases.
    ASSERT_EQ(dialog.size(), int(std::size(cases)));
    EXPECT_EQ(SaveDialog::FilterList(), dialog.join(";;"));
    int offered = 0;
    for (const ResultWriter::SFormatRow& row : ResultWriter::FormatRows()) {
        // Rows without a filter are not offered in the dialog; skipping them keeps the cases in
        // step with the offered rows.
        if (!row.filter) continue;
        const SCase& c = cases[offered++];
        SCOPED_TRACE(c.ending);
        EXPECT_STREQ(row.ending, c.ending);
        EXPECT_EQ(dialog[offered - 1], c.dialog);
        EXPECT_EQ(ResultWriter::OwnEndingEntry(row), c.batch);
        EXPECT_EQ(ResultWriter::IsFloatFormat(row), c.hdr);
        // Compares addresses, not contents: the lookup has to return this very row of the one
        // table.
        EXPECT_EQ(ResultWriter::FindFormatRow(QString("/a/x") + c.ending), &row);
        EXPECT_EQ(SaveDialog::LastSavedFormatOfPath(QString("/a/x") + c.ending), c.lastSaved);
        EXPECT_EQ(SaveDialog::FilterOfLastSavedFormat(unsigned(c.lastSaved)), c.dialog);
    }
    EXPECT_EQ(offered, int(std::size(cases)));
}

// The selection is shrunk to the wanted aspect ratio around its own centre, and a ratio of 0
// leaves it free. In the last case 100 x 100 pixels at 3:2 keep the width, the height becomes 100
// / 1.5, rounded to 67, and the top moves down by 33 / 2 = 16. An inverted selection gives a
// negative width, which callers must expect.
TEST(WriterCrop, RectangleTable)
{
    struct {
        int w, h;
        float l, r, t, b, aspect;
        QRect expected;
    } const cases[] = {
        {1000, 1000, 0.1f, 0.4f, 0.1f, 0.3f, 1.0f, QRect(150, 100, 200, 200)},     // 300 x 200 -> square
        {1000, 1000, 0.0f, 0.3f, 0.0f, 0.2f, 1.0f, QRect(50, 0, 200, 200)},        // centred on the selection
        {1000, 1000, 0.2f, 0.4f, 0.2f, 0.6f, 2.0f, QRect(200, 350, 200, 100)},     // too high for 2:1
        {1000, 500, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, QRect(0, 0, 1000, 500)},         // free
        {100, 100, 0.5f, 0.2f, 0.0f, 1.0f, 0.0f, QRect(50, 0, -30, 100)},          // inverted: nothing cropped
        {1000, 1000, 0.9f, 1.0f, 0.0f, 0.1f, 1.5f, QRect(900, 16, 100, 67)},       // square selection, 3:2 wanted
    };
    for (const auto& c : cases) {
        SCropData d;
        // Set takes left, top, right, bottom, while the table lists left, right, top, bottom.
        d.rectSelection.Set(c.l, c.t, c.r, c.b);
        d.fAspectRatio = c.aspect;
        const QRect r = CropRectangle(c.w, c.h, d);
        EXPECT_EQ(r.left(), c.expected.left());
        EXPECT_EQ(r.top(), c.expected.top());
        EXPECT_EQ(r.width(), c.expected.width());
        EXPECT_EQ(r.height(), c.expected.height());
    }
}

TEST_F(WriterTest, CropAndCaptionChangeTheSavedImage)
{
    const int w = 400, h = 300;
    auto img = Image(w, h);
    SCropData d;
    d.bValid = true;
    // Half of the 400 pixels of width remain, from column 100 on, with the full height. This also
    // cuts away the bright mark, which ends at column 50, so it cannot be counted as caption.
    d.rectSelection.Set(0.25f, 0.0f, 0.75f, 1.0f);
    d.strText = "Quorbel";
    d.iTextSize = 2;
    d.bTextBackground = true;
    SSaveRequest req = Req(Path("crop.tiff"), img.data(), w, h, 100, QString(), &d);
    ASSERT_TRUE(SaveImageFile(req));
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(Path("crop.tiff")).constData(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), 200u);
    EXPECT_EQ(FreeImage_GetHeight(b), 300u);
    // Caption pixels are brighter than the dark image behind them.
    int bright = 0;
    for (int y = 0; y < 60; ++y) {
        auto* l = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, y));
        // Green stays below 21700 in the image itself, so a value above 46000 can come only from
        // the caption. The comparison adds 1 for each such pixel.
        for (int x = 0; x < 200; ++x) bright += l[x].green > 46000;
    }
    EXPECT_GT(bright, 50);
    FreeImage_Unload(b);
    // The caller's buffer is untouched.
    EXPECT_EQ(img, Image(w, h));
}

TEST_F(WriterTest, UnwritableTargetKeepsTheOldFileAndLeavesNoTemporary)
{
    auto img = Image(10, 10);
    // A folder where the file should be: the rename fails after the write.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("old.tif"));
    SSaveRequest req = Req(Path("old.tif"), img.data(), 10, 10);
    EXPECT_FALSE(SaveImageFile(req));
    EXPECT_TRUE(QFileInfo(Path("old.tif")).isDir());
    EXPECT_TRUE(Leftovers().isEmpty());
    ASSERT_FALSE(m_reports.empty());
    // The error is the last report of the save, and it names the full path of the target.
    EXPECT_EQ(m_reports.back().text, "Dateifehler: " + Path("old.tif") + " konnte nicht erstellt werden");
    EXPECT_EQ(m_reports.back().level, 2u);
    EXPECT_FALSE(HasText("Speichern erfolgreich"));

    // A folder that cannot be created in: nothing at all is left.
    QFile blocker(Path("file"));
    // A regular file stands where the next path needs a folder, so not even a temporary can be
    // created there.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Without this the error of the first save would satisfy the check for the second.
    m_reports.clear();
    req.path = Path("file/x.jpg");
    EXPECT_FALSE(SaveImageFile(req));
    EXPECT_TRUE(HasText("konnte nicht erstellt werden"));
}

// A folder nobody may write into holds an older result: saving over it fails
// and the old file stays. Permissions bind an ordinary user; root (in CI) is
// bound by a read-only bind mount of the folder, made in a private mount
// namespace in which this test runs again.
class ReadOnlyFolderTest : public WriterTest {
protected:
    // Carries the folder to the second run of this test. When it is set, the test knows that it
    // already runs inside the namespace and does not start another process.
    static constexpr const char* kFolderVariable = "HDRQ_TEST_READONLY_FOLDER";
    static constexpr const char* kOld = "old contents";

    // Uses EXPECT because ASSERT needs a function that returns void. The file is closed and
    // flushed when it goes out of scope on return.
    QString PrepareFolder()
    {
        EXPECT_TRUE(QDir(m_dir.path()).mkdir("ro"));
        QFile old(Path("ro/r.jpg"));
        EXPECT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(kOld);
        return Path("ro");
    }
    // The save into the read-only folder and what it leaves.
    void SaveInto(const QString& folder)
    {
        auto img = Image(10, 10);
        SSaveRequest req = Req(folder + "/r.jpg", img.data(), 10, 10);
        EXPECT_FALSE(SaveImageFile(req));
        EXPECT_TRUE(HasText("konnte nicht erstellt werden"));
        ExpectOldFileOnly(folder);
    }
    // The contents must be unchanged and the listing must hold just this one name. Hidden files
    // are listed as well, so a temporary left by the writer would show.
    static void ExpectOldFileOnly(const QString& folder)
    {
        QFile old(folder + "/r.jpg");
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray(kOld));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"r.jpg"});
    }
};

TEST_F(ReadOnlyFolderTest, KeepsTheOldFile)
{
    // The test takes one of three ways: the inner run with a given folder, the direct check for an
    // ordinary user, or a new start of itself where permissions do not bind.
    const QByteArray given = qgetenv(kFolderVariable);
    if (!given.isEmpty()) {
        // The run inside the private mount namespace.
        SaveInto(QString::fromLocal8Bit(given));
        return;
    }
    const QString folder = PrepareFolder();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Both conditions are needed: the removed permission must really take effect, and root is sent
    // on to the mount even if the folder looks read-only.
    if (!QFileInfo(folder).isWritable() && ::geteuid() != 0) {
        SaveInto(folder);
        // Write permission has to return before the test ends, or the temporary folder could not
        // delete its contents.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return;
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root: this test once more, in its own mount namespace where the folder
    // is bound read-only onto itself (the mount ends with the namespace).
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFolderVariable, folder);
    run.setProcessEnvironment(env);
    // The messages of unshare go to stderr; merging the channels lets the check below find them in
    // the same text.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // In the shell script $0 is "sh" and $1 the folder. After the shift the remaining arguments
    // are this program and its filter, and exec hands over the process, so the exit code is that
    // of the inner test. Exit code 77 is reserved for a refused mount. The filter must match this
    // test's name exactly.
    run.start("unshare", {"--mount", "--propagation", "private", "sh", "-c",
                          "mount --bind -o ro \"$1\" \"$1\" || exit 77; shift; exec \"$@\"", "sh", folder,
                          QCoreApplication::applicationFilePath(),
                          "--gtest_filter=ReadOnlyFolderTest.KeepsTheOldFile"});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    // A machine that forbids the namespace or the mount gives a skip and not a failure, since the
    // writer was not exercised at all.
    if (run.exitStatus() == QProcess::NormalExit && (run.exitCode() == 77 || output.startsWith("unshare:")))
        GTEST_SKIP() << "this machine allows no private mount namespace: " << output.toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: a run whose filter matches no test can also end with 0.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    // Outside the namespace the folder is writable again and still holds
    // only the old file.
    EXPECT_TRUE(QFileInfo(folder).isWritable());
    ExpectOldFileOnly(folder);
}

TEST_F(WriterTest, PfmHeaderIgnoresTheLocale)
{
    // This locale writes a decimal comma, so a header formatted with it would read "-1,000000".
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    auto img = Image(4, 3);
    SSaveRequest req = Req(Path("l.pfm"), img.data(), 4, 3);
    const bool ok = SaveImageFile(req);
    // Set back before the assertion, which leaves the test at once on failure and would otherwise
    // hand the German locale to later tests.
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(ok);
    QFile f(Path("l.pfm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Skips the type line and the size line. The third line is the scale, whose negative sign
    // marks little-endian data in a PFM file.
    f.readLine();
    f.readLine();
    EXPECT_EQ(f.readLine().trimmed(), QByteArray("-1.000000"));
}

// The simple variants accept just a .jpg name, also when writing to memory, where the name serves
// for the ending alone. Wrong endings and a null memory handle return false, and neither success
// nor refusal sends a report.
TEST_F(WriterTest, SimpleJpegOnlyForJpg)
{
    auto img = Image(10, 8);
    EXPECT_TRUE(SaveJpgImageFileSimple(Path("s.jpg"), img.data(), 90, 10, 8));
    EXPECT_EQ(FreeImage_GetFileType(QFile::encodeName(Path("s.jpg")).constData(), 0), FIF_JPEG);
    EXPECT_FALSE(SaveJpgImageFileSimple(Path("s.png"), img.data(), 90, 10, 8));
    EXPECT_FALSE(QFileInfo::exists(Path("s.png")));
    FIMEMORY* mem = FreeImage_OpenMemory();
    EXPECT_TRUE(SaveJpgImageFileToMemorySimple(mem, "m.jpg", img.data(), 90, 10, 8));
    EXPECT_FALSE(SaveJpgImageFileToMemorySimple(nullptr, "m.jpg", img.data(), 90, 10, 8));
    FreeImage_CloseMemory(mem);
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(WriterTest, FloatBitmapWriter)
{
    FIBITMAP* f = imagefiles::makeRGBF(6, 4, 2.0f);
    EXPECT_TRUE(SaveImageFileFromFiBitmap(Path("f.tif32"), f));
    // The caller still owns the bitmap after the save and has to release it.
    FreeImage_Unload(f);
    TIFF* t = TIFFOpen(QFile::encodeName(Path("f.tif")).constData(), "r");
    ASSERT_NE(t, nullptr);
    uint16_t comp = 0;
    TIFFGetField(t, TIFFTAG_COMPRESSION, &comp);
    TIFFClose(t);
    EXPECT_EQ(comp, COMPRESSION_LZW);
    m_reports.clear();
    // With a float ending a null bitmap is reported as lack of memory. With .jpg, below, the
    // ending is refused before that and no report is sent.
    EXPECT_FALSE(SaveImageFileFromFiBitmap(Path("n.exr"), nullptr));
    EXPECT_TRUE(HasText("Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
    m_reports.clear();
    EXPECT_FALSE(SaveImageFileFromFiBitmap(Path("n.jpg"), nullptr));
    EXPECT_TRUE(m_reports.empty());
}

// ---- metadata ----

QString ReadExif(const QString& path, const char* key)
{
    // A key that is not in the file gives an empty string, so tests can compare with "" to check
    // that nothing was written.
    auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
    image->readMetadata();
    auto it = image->exifData().findKey(Exiv2::ExifKey(key));
    return it == image->exifData().end() ? QString() : QString::fromStdString(it->toString());
}
QString ReadIptc(const QString& path, const char* key)
{
    auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
    image->readMetadata();
    auto it = image->iptcData().findKey(Exiv2::IptcKey(key));
    return it == image->iptcData().end() ? QString() : QString::fromStdString(it->toString());
}

class WriterMetadataTest : public WriterTest, public ::testing::WithParamInterface<const char*> {
protected:
    QString Master()
    {
        const QString master = Path("master.jpg");
        // The master measures 32 x 24 and the saved image 64 x 48, so pixel dimensions copied from
        // the master would be noticed.
        FIBITMAP* b = imagefiles::makeBitmap8(32, 24, 24);
        EXPECT_TRUE(imagefiles::save(b, FIF_JPEG, master, 90));
        FreeImage_Unload(b);
        imagefiles::ExifValues v;
        v.make = "Quorbel";
        v.model = "TestCam";
        v.dateTimeOriginal = "2026:01:02 03:04:05";
        v.exposureNumerator = 1;
        v.exposureDenominator = 250;
        EXPECT_TRUE(imagefiles::writeExif(master, v));
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(master).constData()));
        image->readMetadata();
        // A value other than 1 shows whether the writer sets the orientation itself or just copies
        // it. The 16-bit type matters, since Exiv2 picks the stored type from the assigned value.
        image->exifData()["Exif.Image.Orientation"] = uint16_t(6);
        image->writeMetadata();
        return master;
    }
};

TEST_P(WriterMetadataTest, MasterValuesFollowWithOrientationOneAndProgramTags)
{
    const QString master = Master();
    auto img = Image(64, 48);
    const QString out = Path(QString("m") + GetParam());
    SSaveRequest req = Req(out, img.data(), 64, 48, 100, master);
    // The writer's own log lines are not the libraries' stderr output.
    const QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    InstallTiffHandlers();
    ::testing::internal::CaptureStderr();
    // Runs between the start and the end of the capture, so anything the libraries print to stderr
    // during the save ends up in err, which must stay empty.
    const bool ok = SaveImageFile(req);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The old handler returns before the first assertion, which could leave the test early and
    // keep the log silenced for later tests.
    qInstallMessageHandler(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(err, "");
    EXPECT_EQ(ReadExif(out, "Exif.Image.Make"), "Quorbel");
    EXPECT_EQ(ReadExif(out, "Exif.Image.Model"), "TestCam");
    EXPECT_EQ(ReadExif(out, "Exif.Photo.DateTimeOriginal"), "2026:01:02 03:04:05");
    // libtiff stores rationals from floating point: compare the value.
    EXPECT_NEAR(ReadExif(out, "Exif.Photo.ExposureTime").section('/', 0, 0).toDouble() /
                    ReadExif(out, "Exif.Photo.ExposureTime").section('/', 1, 1).toDouble(),
                1.0 / 250.0, 1e-6);
    EXPECT_EQ(ReadExif(out, "Exif.Image.Orientation"), "1");
    EXPECT_EQ(ReadExif(out, "Exif.Image.XResolution"), "300/1");
    EXPECT_EQ(ReadExif(out, "Exif.Photo.PixelXDimension"), "64");
    EXPECT_EQ(ReadExif(out, "Exif.Photo.PixelYDimension"), "48");
    EXPECT_EQ(ReadIptc(out, "Iptc.Application2.Program"), OriginatingProgram());
    EXPECT_EQ(ReadIptc(out, "Iptc.Application2.ProgramVersion"), ProgramVersion());
    EXPECT_TRUE(Leftovers().isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Endings, WriterMetadataTest, ::testing::Values(".tiff", ".tif", ".jpg", ".png", ".jp2"));

TEST_F(WriterTest, WithoutMasterNoMetadataAndDefaultResolution)
{
    auto img = Image(20, 10);
    SSaveRequest req = Req(Path("n.jpg"), img.data(), 20, 10, 100, QString());
    ASSERT_TRUE(SaveImageFile(req));
    EXPECT_EQ(ReadExif(Path("n.jpg"), "Exif.Image.Make"), "");
    EXPECT_EQ(ReadIptc(Path("n.jpg"), "Iptc.Application2.Program"), "");
    // A master that is named but does not exist is no error: the save succeeds and the file gets
    // no program tags, as if no master had been given.
    req.masterPath = Path("missing.jpg");
    req.path = Path("n2.tiff");
    ASSERT_TRUE(SaveImageFile(req));
    EXPECT_EQ(ReadIptc(Path("n2.tiff"), "Iptc.Application2.Program"), "");
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(Path("n2.tiff")).constData(), 0);
    ASSERT_NE(b, nullptr);
    // 11811 dots per metre are 300 dpi (300 / 0.0254), the resolution expected in files saved with
    // a master.
    EXPECT_NE(FreeImage_GetDotsPerMeterX(b), 11811u);
    FreeImage_Unload(b);
}

}  // namespace

namespace {

// The float endings with a fill (the exposures' fusion): the file holds what
// the fill wrote, never the 16-bit buffer converted; a crop cuts the filled
// picture; a fill that fails writes nothing and says why.
TEST_F(WriterTest, FloatFillIsWrittenAndNeverReplacedByTheBuffer)
{
    const int w = 12, h = 8;
    const std::vector<unsigned short> image = Image(w, h);
    // A fill that differs from every converted value: 7 + x + 100 y (+ 0.25 per channel).
    auto fill = [](FIBITMAP* b) {
        const int bw = int(FreeImage_GetWidth(b)), bh = int(FreeImage_GetHeight(b));
        for (int y = 0; y < bh; ++y) {
            // The fill receives the bitmap itself and must write the top row into the last scan
            // line. The value at x = 3, y = 4, channel 1 is 7 + 3 + 400 + 0.25 = 410.25, which
            // float holds exactly, so the test can compare without a tolerance.
            auto* line = reinterpret_cast<float*>(FreeImage_GetScanLine(b, bh - 1 - y));
            for (int x = 0; x < bw; ++x)
                for (int c = 0; c < 3; ++c) line[x * 3 + c] = 7.0f + float(x) + 100.0f * float(y) + 0.25f * float(c);
        }
        return true;
    };
    SCropData crop;
    // On 12 x 8 pixels this is the rectangle at column 3, row 4, with 6 x 4 pixels, as the second
    // case expects.
    crop.rectSelection.Set(0.25f, 0.5f, 0.75f, 1.0f);
    crop.bValid = true;
    // The comparison below covers all pixels of the cut picture, so a caption drawn into the float
    // file would fail it.
    crop.strText = "caption";
    struct {
        const char* name;
        const SCropData* crop;
        // The offset and size of the expected part within the filled picture. A fill made after
        // the crop would start again at 7 and miss the offset.
        int x0, y0, cw, ch;
    } const cases[] = {{"whole.pfm", nullptr, 0, 0, w, h}, {"cut.pfm", &crop, 3, 4, 6, 4}};
    for (const auto& c : cases) {
        SSaveRequest r = Req(Path(c.name), image.data(), w, h, 100, QString(), c.crop);
        r.floatFill = fill;
        ASSERT_TRUE(SaveImageFile(r)) << c.name;
        FIBITMAP* b = FreeImage_Load(FIF_PFM, QFile::encodeName(Path(c.name)).constData(), 0);
        ASSERT_NE(b, nullptr) << c.name;
        ASSERT_EQ(int(FreeImage_GetWidth(b)), c.cw) << c.name;
        ASSERT_EQ(int(FreeImage_GetHeight(b)), c.ch) << c.name;
        for (int y = 0; y < c.ch; ++y) {
            const auto* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(b, c.ch - 1 - y));
            for (int x = 0; x < c.cw; ++x)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(line[x * 3 + k], 7.0f + float(c.x0 + x) + 100.0f * float(c.y0 + y) + 0.25f * float(k))
                        << c.name << " " << x << "," << y;
        }
        FreeImage_Unload(b);
    }

    // A fill that fails: no file, no conversion in its place, the memory report.
    m_reports.clear();
    SSaveRequest r = Req(Path("failed.exr"), image.data(), w, h);
    r.floatFill = [](FIBITMAP*) { return false; };
    EXPECT_FALSE(SaveImageFile(r));
    EXPECT_FALSE(QFileInfo::exists(Path("failed.exr")));
    EXPECT_TRUE(HasText("Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
    EXPECT_TRUE(Leftovers().isEmpty());

    // Integer endings ignore the fill.
    r = Req(Path("plain.tiff"), image.data(), w, h);
    // The function returns false as well, so a writer that called it could not pass by chance.
    r.floatFill = [](FIBITMAP*) {
        ADD_FAILURE() << "a 16-bit file asked for the float fill";
        return false;
    };
    EXPECT_TRUE(SaveImageFile(r));
}

}  // namespace

namespace {

// JPEG 2000 below 32 pixels a side: the image library cannot write it; the
// save fails with the writer's error report and leaves nothing behind.
TEST_F(WriterTest, SmallJpeg2000IsRefusedWithTheWritersReport)
{
    // Each side is tested just below the limit while the other is large enough; 32 x 32 is the
    // smallest size that must succeed.
    struct {
        int w, h;
        bool written;
    } const cases[] = {{31, 40, false}, {40, 31, false}, {8, 8, false}, {32, 32, true}, {64, 40, true}};
    for (const auto& c : cases) {
        const std::vector<unsigned short> image = Image(c.w, c.h);
        const QString name = QString("small_%1x%2.jp2").arg(c.w).arg(c.h);
        // Reports pile up over the loop, so an earlier success or failure would falsify the text
        // checks of this pass.
        m_reports.clear();
        EXPECT_EQ(SaveImageFile(Req(Path(name), image.data(), c.w, c.h)), c.written) << c.w << "x" << c.h;
        EXPECT_EQ(QFileInfo::exists(Path(name)), c.written) << c.w << "x" << c.h;
        EXPECT_EQ(HasText("konnte nicht erstellt werden"), !c.written) << c.w << "x" << c.h;
        EXPECT_EQ(HasText("Speichern erfolgreich"), c.written) << c.w << "x" << c.h;
        if (c.written) {
            FIBITMAP* b = FreeImage_Load(FIF_JP2, QFile::encodeName(Path(name)).constData(), 0);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(int(FreeImage_GetWidth(b)), c.w);
            EXPECT_EQ(int(FreeImage_GetHeight(b)), c.h);
            FreeImage_Unload(b);
        }
    }
    EXPECT_TRUE(Leftovers().isEmpty());
}

}  // namespace

// A save killed between its write and its rename leaves its temporary beside
// the target. The next run removes exactly those: the writer's name pattern,
// regular files, directly in the folder, written before the run began.
TEST(WriterTemporaries, OnlyTheWritersOwnStaleTemporariesGo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime runStart = QDateTime::currentDateTime();
    const QDateTime earlier = runStart.addSecs(-3600);
    // A temporary has a leading dot, a base name, an ending that is really written, another dot
    // and six letters or digits. ".IMG_5.jpg.a1B2c" is one character short, ".jpg.a1B2c3" has no
    // base name, and .tif32 does not count because such files are saved as .tif.
    const struct {
        const char* name;
        bool earlierThanTheRun;
        bool removed;
    } cases[] = {
        {".IMG_1.jpg.a1B2c3", true, true},    {".IMG_2.tif.Zz9Yy8", true, true},
        {".pano 3.png.qwerty", true, true},   {".x.exr.000000", true, true},
        {".IMG_4.jpg.a1B2c3", false, false},  {".IMG_5.jpg.a1B2c", true, false},
        {".IMG_6.txt.a1B2c3", true, false},   {".jpg.a1B2c3", true, false},
        {"IMG_7.jpg.a1B2c3", true, false},    {"IMG_8.jpg", true, false},
        {".IMG_9.jpg.a1B2c3~", true, false},  {".IMG_10.tif32.a1B2c3", true, false},
    };
    for (const auto& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.name;
        f.write("partial");
        // The text must reach the disk before the time is set, or the later write on closing would
        // replace the time with the present one.
        ASSERT_TRUE(f.flush());
        // A time one minute after the start stands for a save of the present run, whose temporary
        // must stay even though its name fits.
        ASSERT_TRUE(f.setFileTime(c.earlierThanTheRun ? earlier : runStart.addSecs(60), QFileDevice::FileModificationTime));
    }
    // Neither a folder, nor a link, nor a file below the folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(".IMG_11.jpg.a1B2c3"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    {
        QFile inner(dir.filePath("sub/.IMG_12.jpg.a1B2c3"));
        ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
        ASSERT_TRUE(inner.setFileTime(earlier, QFileDevice::FileModificationTime));
    }
    // The link's name fits the pattern and its target is old enough, so the file type is what must
    // protect it.
    ASSERT_TRUE(QFile::link(dir.filePath("IMG_8.jpg"), dir.filePath(".IMG_13.jpg.a1B2c3")));

    // Exactly the four entries marked as removed are counted; the folder, the nested file and the
    // link add nothing.
    EXPECT_EQ(RemoveStaleTemporaries(dir.path(), runStart), 4);
    for (const auto& c : cases) EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(dir.filePath(".IMG_11.jpg.a1B2c3")).isDir());
    EXPECT_TRUE(QFile::exists(dir.filePath("sub/.IMG_12.jpg.a1B2c3")));
    // QFile::exists follows links and would test the target, so the link itself is asked for here.
    EXPECT_TRUE(QFileInfo(dir.filePath(".IMG_13.jpg.a1B2c3")).isSymLink());
}
