// Saving the result from the main window: the save command with the file
// dialog answered, the remembered format and folder, the full-size question,
// unknown endings, and what independent readers find in the written files.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include <FreeImage.h>
#include <exiv2/exiv2.hpp>

#include "BracketFiles.h"
#include "ImageFiles.h"
#include "MainWindowTestUtil.h"
#include "blocks/MP_calc_freeimage.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrpostprocessingdock.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"
#include "resultimagewriter.h"
#include "savedialog.h"

namespace {

// The bracket and its EXIF data are made once for the suite, while m_out is a new folder for each
// test, so written files cannot meet those of another test.
class MainWindowSaveTest : public MainWindowFixture {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_bracket = fixtures::writeBracketFiles(s_dir->path());
        imagefiles::ExifValues v;
        v.make = "Quorbel";
        v.model = "TestCam";
        v.dateTimeOriginal = "2026:03:04 05:06:07";
        v.exposureNumerator = 1;
        v.exposureDenominator = 125;
        // The frames all get the same values, 1/125 s included, so the tags expected in a saved
        // file do not depend on which frame they are taken from.
        for (const QString& f : s_bracket) imagefiles::writeExif(f, v);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_EQ(s_bracket.size(), 3);
        ASSERT_TRUE(m_out.isValid());
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        COptions::getInstance()->m_bPreviewMode = true;
        // A preview smaller than the bracket, so that saving asks whether to
        // recompute at full size.
        m_fSavedPreviewSize = MP_UI_GetPreviewSize();
        // Both preview values are global to the process and ReducePreview changes them, so they
        // are kept here and put back in TearDown for the tests that follow.
        m_fSavedScaling = MP_UI_GetPreviewScalingFactor();
    }
    // A preview smaller than the bracket, so that saving asks whether to
    // recompute at full size.
    static void ReducePreview(HDRMainWindow* w)
    {
        // Needs a loaded series. The two settings are global, and the HDR call afterwards
        // recomputes the series under them, leaving its preview width below its full width.
        MP_UI_SetPreviewSize(0.1f);
        MP_UI_SetPreviewScalingFactor(0.5f);
        w->Series()->HDR(true);
    }
    void TearDown() override
    {
        MP_UI_SetPreviewSize(m_fSavedPreviewSize);
        MP_UI_SetPreviewScalingFactor(m_fSavedScaling);
        GUI::SetFileDialogAnswer({});
        RawDevelopmentSettings() = m_savedRaw;
        MainWindowFixture::TearDown();
    }
    // Answers the save dialog with the name (and the filter the user chose)
    // and every message box with the given button text.
    void Answer(const QString& path, const QString& chosenFilter = QString(), const QString& button = "Ja")
    {
        // path and chosenFilter are captured by value, since the handler is called long after
        // Answer has returned. An empty path stands for a cancelled dialog.
        GUI::SetFileDialogAnswer([this, path, chosenFilter](const GUI::SFileDialogRequest& r) {
            m_requests.push_back(r);
            // The selected filter is passed both ways: on entry it holds the dialog's
            // preselection, which is recorded before the user's choice overwrites it. With no
            // chosen filter the preselection stands.
            if (r.m_pSelectedFilter) {
                m_preselected.push_back(*r.m_pSelectedFilter);
                if (!chosenFilter.isEmpty()) *r.m_pSelectedFilter = chosenFilter;
            }
            return path;
        });
        GUI::SetModalAnswer([this, button](QDialog* d) {
            // The crop window of the save: taken as it stands.
            if (auto* crop = qobject_cast<CCropWindow*>(d)) {
                // The crop window is handled before the message box cast, because it is no
                // QMessageBox and would fail the ASSERT below.
                ++m_iCropWindows;
                crop->m_pAcceptButton->click();
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            m_boxes << box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) {
                    b->click();
                    return;
                }
            box->reject();
        });
    }
    // Saves through the dialog (the typed name under the chosen filter, "Nein"
    // to the full-size question) and loads the written file, which must be
    // of that format; null when it is not.
    FIBITMAP* SaveAndLoad(HDRMainWindow* w, const QString& typed, const QString& filter, const QString& written,
                          FREE_IMAGE_FORMAT format)
    {
        // typed and written differ where the writer changes the name: "f.tif32" ends up as
        // "f.tif".
        Answer(m_out.path() + "/" + typed, filter, "Nein");
        w->saveResultImage();
        const QByteArray file = QFile::encodeName(m_out.path() + "/" + written);
        // The format is read from the file's signature, not from its ending, so a file with the
        // right name and the wrong content is noticed. The caller has to unload the returned
        // bitmap.
        const FREE_IMAGE_FORMAT found = FreeImage_GetFileType(file.constData(), 0);
        EXPECT_EQ(found, format) << typed.toStdString();
        return found == format ? FreeImage_Load(format, file.constData(), 0) : nullptr;
    }
    int m_iCropWindows = 0;
    unsigned LastSaved() const
    {
        // 99 is no format number used here, so a missing entry can be told from 0, which is the
        // 8-bit TIF. The file is opened anew for each call to see the latest save.
        return QSettings(UserFolder() + "lastsaveformat.ini", QSettings::IniFormat).value("lastSavedFormat", 99u).toUInt();
    }
    static QString Run(const QString& program, const QStringList& args)
    {
        // The program is started directly, without a shell, and only its standard output is
        // returned. If it cannot start, the result is an empty string and the caller's contains
        // checks fail.
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QStringList s_bracket;
    QTemporaryDir m_out;
    float m_fSavedPreviewSize = 0.0f, m_fSavedScaling = 1.0f;
    SRawDevelopmentSettings m_savedRaw;
    std::vector<GUI::SFileDialogRequest> m_requests;
    QStringList m_preselected;
    QStringList m_boxes;
};

// One row per file ending: the number remembered for the next dialog, the format on disk, and the
// bits over all three channels, so 24 is 8 bits each, 48 is 16 and 96 is 32.
struct SSaveCase {
    const char* name;
    unsigned lastSaved;
    FREE_IMAGE_FORMAT format;
    int bitsPerPixel;
};

TEST_F(MainWindowSaveTest, EveryDialogEndingIsWrittenAndRemembered)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    ReducePreview(w.get());
    const int fullW = int(w->Series()->m_uiWidth), fullH = int(w->Series()->m_uiHeight);
    // The ending alone decides the depth: .tiff is 16-bit, .tif 8-bit and .tif32 float, all three
    // in FreeImage's one TIFF format. The numbers 0 to 8 each occur once.
    const SSaveCase cases[] = {{"r.tiff", 2, FIF_TIFF, 48}, {"r.jpg", 1, FIF_JPEG, 24}, {"r.png", 7, FIF_PNG, 48},
                               {"r.exr", 4, FIF_EXR, 96},   {"r.jp2", 8, FIF_JP2, 48},  {"r.tif", 0, FIF_TIFF, 24},
                               {"r.hdr", 3, FIF_HDR, 96},   {"r.pfm", 6, FIF_PFM, 96},  {"r.tif32", 5, FIF_TIFF, 96}};
    QString expectedPreselect = "Jpeg 8-Bit (*.jpg)";  // first save ever
    for (const SSaveCase& c : cases) {
        m_preselected.clear();
        Answer(m_out.path() + "/" + c.name);
        w->saveResultImageAct->trigger();
        ASSERT_EQ(m_preselected.size(), 1);
        EXPECT_EQ(m_preselected[0], expectedPreselect) << c.name;
        // The format just saved must be what the next dialog preselects. After r.tiff, number 2,
        // the dialog for r.jpg has to open on the filter of format 2.
        expectedPreselect = SaveDialog::FilterOfLastSavedFormat(c.lastSaved);
        EXPECT_EQ(LastSaved(), c.lastSaved) << c.name;
        QString written = m_out.path() + "/" + c.name;
        // r.tif32 is written as r.tif, so the last two characters are cut off. It replaces the
        // 8-bit r.tif, which was already checked in its own round.
        if (written.endsWith(".tif32")) written.chop(2);
        const QByteArray file = QFile::encodeName(written);
        ASSERT_EQ(FreeImage_GetFileType(file.constData(), 0), c.format) << c.name;
        FIBITMAP* b = FreeImage_Load(c.format, file.constData(), 0);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(int(FreeImage_GetBPP(b)), c.bitsPerPixel) << c.name;
        // "Ja" to the full-size question: the file has the series' full size.
        EXPECT_EQ(int(FreeImage_GetWidth(b)), fullW) << c.name;
        EXPECT_EQ(int(FreeImage_GetHeight(b)), fullH) << c.name;
        FreeImage_Unload(b);
    }
    // The boxes are not cleared between the rounds, so nine means exactly one question per save
    // and no error message in any of them.
    ASSERT_EQ(m_boxes.size(), 9);
    EXPECT_EQ(m_boxes[0], "Preview-Modus! Neu berechnen?");
    // The first dialog of a fresh home starts in a folder of the user's, not in the root.
    const QString first = m_requests.front().m_sDirectory.section('/', 0, -2);
    EXPECT_TRUE(first.startsWith(QDir::homePath() + "/") || first == QDir::homePath()) << first.toStdString();
    EXPECT_TRUE(QFileInfo(first).isDir()) << first.toStdString();
    // The dialog starts in the folder of the last save.
    EXPECT_EQ(m_requests.back().m_sDirectory.section('/', 0, -2), m_out.path());
    EXPECT_EQ(SaveDialog::PathFromFolderSettings(UserFolder(), "lastDialogPath"), m_out.path());
    // Recomputing at full size must not leave the program out of preview mode once the files are
    // written.
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);

    // Independent readers, where the machine has them.
    if (!QStandardPaths::findExecutable("exiftool").isEmpty()) {
        for (const char* name : {"r.tiff", "r.jpg", "r.png", "r.jp2"}) {
            const QString out = Run("exiftool", {"-s", "-Make", "-Model", "-DateTimeOriginal", "-ExposureTime",
                                                 "-Orientation", "-XResolution", "-OriginatingProgram",
                                                 "-ProgramVersion", m_out.path() + "/" + name});
            EXPECT_TRUE(out.contains("Make                            : Quorbel")) << name << out.toStdString();
            EXPECT_TRUE(out.contains("TestCam")) << name;
            EXPECT_TRUE(out.contains("2026:03:04 05:06:07")) << name;
            EXPECT_TRUE(out.contains("1/125")) << name;
            EXPECT_TRUE(out.contains("Horizontal (normal)")) << name << out.toStdString();
            EXPECT_TRUE(out.contains("XResolution                     : 300")) << name;
            EXPECT_TRUE(out.contains("OriginatingProgram")) << name;
            EXPECT_TRUE(out.contains("ProgramVersion")) << name;
        }
    }
    if (!QStandardPaths::findExecutable("tiffinfo").isEmpty()) {
        const QString out = Run("tiffinfo", {m_out.path() + "/r.tiff"});
        EXPECT_TRUE(out.contains("Bits/Sample: 16")) << out.toStdString();
        EXPECT_TRUE(out.contains("Compression Scheme: LZW")) << out.toStdString();
        EXPECT_TRUE(out.contains("300 pixels/inch")) << out.toStdString();
    }
    if (!QStandardPaths::findExecutable("exrheader").isEmpty()) {
        // FreeImage loads the file as 96 bits per pixel, which hides how it is stored. The header
        // shows that the channels are 16-bit floats on disk.
        const QString out = Run("exrheader", {m_out.path() + "/r.exr"});
        EXPECT_TRUE(out.contains("compression (type compression): none")) << out.toStdString();
        EXPECT_TRUE(out.contains("B, 16-bit floating-point")) << out.toStdString();
        EXPECT_TRUE(out.contains("R, 16-bit floating-point")) << out.toStdString();
    }
}

TEST_F(MainWindowSaveTest, DialogEndingsCancelAndUnknownEndings)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    ReducePreview(w.get());
    // No ending typed: the chosen filter's ending is appended.
    Answer(m_out.path() + "/plain", "PNG 16-Bit (*.png)", "Nein");
    w->saveResultImage();
    EXPECT_TRUE(QFileInfo::exists(m_out.path() + "/plain.png"));
    EXPECT_EQ(LastSaved(), 7u);
    // "Nein": the preview-size result is saved.
    ASSERT_EQ(m_boxes.size(), 1);
    {
        FIBITMAP* b = FreeImage_Load(FIF_PNG, QFile::encodeName(m_out.path() + "/plain.png").constData(), 0);
        ASSERT_NE(b, nullptr);
        // Equal to the preview width and smaller than the full width: the second check makes sure
        // that ReducePreview took effect, without which the first would prove nothing.
        EXPECT_EQ(FreeImage_GetWidth(b), w->Series()->m_uiWidthPrev);
        EXPECT_LT(FreeImage_GetWidth(b), w->Series()->m_uiWidth);
        FreeImage_Unload(b);
    }

    // A cancelled dialog saves and remembers nothing.
    m_boxes.clear();
    Answer(QString());
    w->saveResultImage();
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_EQ(LastSaved(), 7u);

    // An unknown ending: a clear message, nothing written or remembered.
    Answer(m_out.path() + "/x.bmp", "Open EXR (*.exr)");
    w->saveResultImage();
    EXPECT_FALSE(QFileInfo::exists(m_out.path() + "/x.bmp"));
    // The chosen filter's ending is added only to a name without one, so x.bmp must not turn into
    // x.bmp.exr either.
    EXPECT_FALSE(QFileInfo::exists(m_out.path() + "/x.bmp.exr"));
    ASSERT_FALSE(m_boxes.isEmpty());
    EXPECT_TRUE(m_boxes.last().contains("x.bmp"));
    EXPECT_EQ(LastSaved(), 7u);

    // The hand-off's path: no dialog, no remembered format.
    m_requests.clear();
    Answer(QString());
    m_boxes.clear();
    // With a path given, the file dialog is skipped, and the second argument selects the
    // question's wording for SendTo. The remembered format stays 7 although a JPEG was written.
    w->saveResultImage(m_out.path() + "/sent.jpg", true);
    EXPECT_TRUE(m_requests.empty());
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0], "Preview-Modus! Neu berechnen für SendTo?");
    EXPECT_TRUE(QFileInfo::exists(m_out.path() + "/sent.jpg"));
    EXPECT_EQ(LastSaved(), 7u);

    // A typed ending of another format chooses it; one the filter lists keeps the filter's.
    const struct {
        const char* typed;
        const char* filter;
        const char* written;
        FREE_IMAGE_FORMAT format;
        unsigned bitsPerPixel;
    } typedCases[] = {
        {"x.exr", "TIFF 32-Bit (*.tif32 *.tif)", "x.exr", FIF_EXR, 96},
        {"y.tif", "TIFF 32-Bit (*.tif32 *.tif)", "y.tif", FIF_TIFF, 96},
        {"z.tiff", "TIF 8-Bit (*.tif)", "z.tiff", FIF_TIFF, 48},
    };
    // x.exr leaves the TIFF filter for EXR. y.tif is listed in the 32-bit filter and keeps its 96
    // bits, while z.tiff is not listed under "*.tif" and so becomes the 16-bit kind with 48.
    for (const auto& c : typedCases) {
        FIBITMAP* b = SaveAndLoad(w.get(), c.typed, c.filter, c.written, c.format);
        ASSERT_NE(b, nullptr) << c.typed;
        EXPECT_EQ(FreeImage_GetBPP(b), c.bitsPerPixel) << c.typed;
        FreeImage_Unload(b);
    }
}

TEST_F(MainWindowSaveTest, FolderSettingsTable)
{
    auto w = MakeWindow();
    EXPECT_EQ(w->pathfromFolderSettings("lastDialogPath"), QString());
    struct {
        const char* path;
        bool strip;
        const char* stored;
    } const cases[] = {{"C:\\a\\b\\c.tif", true, "C:/a/b"}, {"name.tif", true, "name.tif"}, {"/x/y", false, "/x/y"},
                       {"/x/y/z.jpg", true, "/x/y"}};
    // Backslashes become slashes, and strip cuts the last part: "C:\a\b\c.tif" is stored as
    // "C:/a/b". A name without any slash has nothing to cut and is kept whole.
    for (const auto& c : cases) {
        w->pathToFolderSettings(c.path, "lastDialogPath", c.strip);
        EXPECT_EQ(w->pathfromFolderSettings("lastDialogPath"), QString(c.stored)) << c.path;
    }
    // Written only by the folder store: no "lastSavedFormat" reads as 0.
    EXPECT_EQ(SaveDialog::ReadLastSavedFormat(UserFolder()), 0u);
    EXPECT_EQ(SaveDialog::FilterOfLastSavedFormat(0), QString("TIF 8-Bit (*.tif)"));
    // 8 is the highest format number, so 9 has no filter and gives an empty string.
    EXPECT_EQ(SaveDialog::FilterOfLastSavedFormat(9), QString());
}

}  // namespace

namespace {

// A suite of its own that inherits the fixture. The static set-up and tear-down run again for it,
// which works because TearDownTestSuite leaves s_dir null and the set-up makes a new folder.
class MainWindowOrientationTest : public MainWindowSaveTest {};

TEST_F(MainWindowOrientationTest, SidewaysBracketIsLoadedUprightWithTheBoxOn)
{
    QTemporaryDir dir;
    const QStringList files = fixtures::writeBracketFiles(dir.path(), 320, 256, "side");
    ASSERT_EQ(files.size(), 3);
    for (const QString& f : files) {
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(f).constData()));
        image->readMetadata();
        // Orientation 6 means the picture has to be turned a quarter clockwise for viewing, so the
        // stored 320 by 256 becomes portrait. The tag is a 16-bit value, hence the cast.
        image->exifData()["Exif.Image.Orientation"] = uint16_t(6);
        image->writeMetadata();
    }
    // The series scales small pictures up; only the shape is compared.
    struct {
        bool box;
        bool portrait;
    } const cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        RawDevelopmentSettings().m_bAutoRotate = c.box;
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        // A new window for each case, made after the setting is changed, because the rotation is
        // applied while the files are loaded.
        auto w = MakeWindow(files.join(' '));
        ASSERT_NE(w->Series(), nullptr);
        EXPECT_EQ(w->Series()->m_uiWidth < w->Series()->m_uiHeight, c.portrait) << c.box;
    }
}

}  // namespace

namespace {

TEST_F(MainWindowSaveTest, WorkerLoaderAndJpegJob)
{
    struct {
        const char* name;
        bool damaged;
    } const cases[] = {{"good.tif", false}, {"bad.tif", true}};
    for (const auto& c : cases) {
        const QString path = m_out.path() + "/" + c.name;
        if (c.damaged)
            ASSERT_TRUE(imagefiles::writeTruncatedCopy(s_bracket[0], path, 0.3));
        else
            ASSERT_TRUE(QFile::copy(s_bracket[0], path));
        // The start value differs from -1, so the check shows that the loader sets the luminance
        // itself, for the damaged file as well.
        float luminance = 5.0f;
        FIBITMAP* b = HDRMainWindow::LoadImageToFiBitmap(path, &luminance);
        EXPECT_EQ(luminance, -1.0f) << c.name;
        EXPECT_EQ(b == nullptr, c.damaged) << c.name;
        if (b) FreeImage_Unload(b);
    }
    // 40 by 30 pixels with three 16-bit channels. The cast comes first so that the product is
    // computed in size_t.
    std::vector<unsigned short> rgb(size_t(40) * 30 * 3, 30000);
    EXPECT_TRUE(ResultWriter::SaveJpgImageFileSimple(m_out.path() + "/job.jpg", rgb.data(), 90, 40, 30));
    EXPECT_EQ(FreeImage_GetFileType(QFile::encodeName(m_out.path() + "/job.jpg").constData(), 0), FIF_JPEG);
}

}  // namespace

namespace {

TEST_F(MainWindowSaveTest, ActualResultBufferOnlyAtTheWorkingSize)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    const QSize working(int(w->Series()->ModeWidth()), int(w->Series()->ModeHeight()));
    struct {
        QSize size;
        bool expected;
    } const cases[] = {{working, true}, {working / 2, false}};
    for (const auto& c : cases) {
        ASSERT_EQ(CPostProcessing::InitBuffer(w->Series()->ModeBuffer(), working, c.size, false), 0);
        // -1 is neither of the expected results, so a call that left the sizes untouched would
        // fail. Without a buffer both must be set to 0.
        int bw = -1, bh = -1;
        unsigned short* b = w->GetActualResultBuffer(bw, bh);
        EXPECT_EQ(b != nullptr, c.expected);
        EXPECT_EQ(QSize(bw, bh), c.expected ? working : QSize(0, 0));
    }
    // The post-processing buffer is static and would otherwise outlive this window and be seen by
    // later tests.
    CPostProcessing::DeleteBuffer();
}

}  // namespace

namespace {

// JPEGs stored sideways (Orientation 6) with a red mark in the top-left
// corner of the upright scene: the saved result is upright, the mark top-left.
TEST_F(MainWindowSaveTest, SidewaysJpegBracketIsSavedUpright)
{
    QStringList jpegs;
    for (int i = 0; i < 3; ++i) {
        FIBITMAP* t = FreeImage_Load(FIF_TIFF, QFile::encodeName(s_bracket[i]).constData(), 0);
        ASSERT_NE(t, nullptr);
        FIBITMAP* u = FreeImage_ConvertTo24Bits(t);
        FreeImage_Unload(t);
        const int h = int(FreeImage_GetHeight(u));
        for (int y = 0; y < 60; ++y) {
            // FreeImage stores the bottom line first, so the line y from the top is h - 1 - y. The
            // mark is 80 pixels wide and 60 high.
            BYTE* line = FreeImage_GetScanLine(u, h - 1 - y);
            for (int x = 0; x < 80; ++x) {
                // The FI_RGBA constants give the channel's byte position, which depends on the
                // platform, so the colours are not written by fixed offsets.
                line[x * 3 + FI_RGBA_RED] = 230;
                line[x * 3 + FI_RGBA_GREEN] = line[x * 3 + FI_RGBA_BLUE] = 20;
            }
        }
        // A positive angle turns counter-clockwise, which is exactly what the clockwise quarter
        // turn of Orientation 6 undoes.
        FIBITMAP* s = FreeImage_Rotate(u, 90.0, nullptr);  // stored sideways
        FreeImage_Unload(u);
        const QString path = m_out.path() + QString("/side_%1.jpg").arg(i);
        ASSERT_TRUE(FreeImage_Save(FIF_JPEG, s, QFile::encodeName(path).constData(), 95));
        FreeImage_Unload(s);
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        image->readMetadata();
        image->exifData()["Exif.Image.Make"] = "Quorbel";
        image->exifData()["Exif.Image.Orientation"] = uint16_t(6);
        // The shift halves the time from frame to frame: 1/60, 1/120 and 1/240 s.
        image->exifData()["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 60 << i);
        image->writeMetadata();
        jpegs << path;
    }
    auto w = MakeWindow(jpegs.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    const QString out = m_out.path() + "/upright.tiff";
    Answer(out);
    w->saveResultImage();
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(out).constData(), 0);
    ASSERT_NE(b, nullptr);
    const int W = int(FreeImage_GetWidth(b)), H = int(FreeImage_GetHeight(b));
    EXPECT_GT(W, H);  // the bracket's landscape shape again
    // How much redder than green a corner is.
    auto red = [&](int x, int y) {
        const FIRGB16 p = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, H - 1 - y))[x];
        return int(p.red) - int(p.green);
    };
    // The probes scale with the result, since the series may change the size: at 640 by 512 both
    // are 5, at 1280 by 1024 both are 10. Either way they lie well inside the mark.
    const int mx = W * 5 / 640, my = H * 5 / 512;
    // The mark was painted with a red lead of 210 out of 255, so 10000 of 65535 leaves room for
    // tone changes and JPEG loss. Checking all four corners rules out a mirrored or wrongly turned
    // picture.
    EXPECT_GT(red(mx, my), 10000);
    EXPECT_LT(red(W - 1 - mx, my), 5000);
    EXPECT_LT(red(mx, H - 1 - my), 5000);
    EXPECT_LT(red(W - 1 - mx, H - 1 - my), 5000);
    FreeImage_Unload(b);
    auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(out).constData()));
    image->readMetadata();
    // The pixels are already upright, so the tag has to say 1; a leftover 6 would make viewers
    // turn the picture a second time.
    EXPECT_EQ(image->exifData()["Exif.Image.Orientation"].toLong(), 1);
    EXPECT_EQ(image->exifData()["Exif.Image.Make"].toString(), "Quorbel");
}

}  // namespace

namespace {

TEST_F(MainWindowSaveTest, DamagedFileInTheBracketIsLeftOut)
{
    const QString bad = m_out.path() + "/bracket_bad.tif";
    ASSERT_TRUE(imagefiles::writeTruncatedCopy(s_bracket[2], bad, 0.4));
    // The damaged file comes with two good ones, so a series of two shows that one bad file is
    // skipped without giving up the load.
    auto w = MakeWindow(QStringList{s_bracket[0], s_bracket[1], bad}.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->Series()->m_vExposures.size(), 2);
    for (const CExposure* e : w->Series()->m_vExposures) EXPECT_NE(e->m_sFilePath, bad);
}

}  // namespace

namespace {

TEST_F(MainWindowSaveTest, PrintFitsThePageAndCancelPrintsNothing)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    struct {
        QSize size;
        bool accept;
        const char* orientation;  // pdfinfo's page shape, empty: no file
    } const cases[] = {{QSize(400, 300), true, "landscape"}, {QSize(300, 300), true, "portrait"},
                       {QSize(400, 300), false, ""}};
    const QSize working(int(w->Series()->ModeWidth()), int(w->Series()->ModeHeight()));
    int n = 0;
    for (const auto& c : cases) {
        // A result of the case's shape: the merged picture scaled into it.
        ASSERT_EQ(CPostProcessing::InitBuffer(w->Series()->ModeBuffer(), working, working, false), 0);
        std::vector<unsigned short> picture(size_t(c.size.width()) * c.size.height() * 3, 40000);
        // The series is made to show the case's picture by swapping its preview size and buffer.
        // Nothing between here and the restoring lines may leave the test, as the series would
        // keep a pointer into the local vector.
        w->Series()->m_uiWidthPrev = unsigned(c.size.width());
        w->Series()->m_uiHeightPrev = unsigned(c.size.height());
        unsigned short* saved = w->Series()->m_pusBufferPrev;
        w->Series()->m_pusBufferPrev = picture.data();
        CPostProcessing::DeleteBuffer();
        const QString pdf = m_out.path() + QString("/print%1.pdf").arg(n++);
        // The handler uses pdf and c by reference and is therefore good only for this round; the
        // next one installs its own, and the last is removed after the loop. Returning false
        // stands for a cancelled print dialog.
        HDRMainWindow::SetPrintAnswer([&](QPrinter* p) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return c.accept;
        });
        m_boxes.clear();
        Answer(QString());
        w->printResultImage();
        w->Series()->m_pusBufferPrev = saved;
        w->Series()->m_uiWidthPrev = unsigned(working.width());
        w->Series()->m_uiHeightPrev = unsigned(working.height());
        EXPECT_TRUE(m_boxes.isEmpty());
        EXPECT_EQ(QFileInfo::exists(pdf), c.accept);
        if (c.accept && !QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
            const QString info = Run("pdfinfo", {pdf});
            const QString line = info.section("Page size:", 1).section('\n', 0, 0);
            // In a line like "595 x 842 pts" the width is field 0 and the height field 2, with the
            // padding blanks skipped. 595 is not above 842, so that page is portrait, and the
            // square picture is expected to give such a page.
            const double pw = line.section(' ', 0, 0, QString::SectionSkipEmpty).toDouble();
            const double ph = line.section(' ', 2, 2, QString::SectionSkipEmpty).toDouble();
            EXPECT_EQ(pw > ph, QString(c.orientation) == "landscape") << info.toStdString();
        }
    }
    HDRMainWindow::SetPrintAnswer({});
}

}  // namespace

namespace {

// The float endings hold the exposures' float fusion of the series (de-ghost
// marks included), within the format's precision, whichever dock is shown;
// never the 16-bit result raised to the export gamma.
TEST_F(MainWindowSaveTest, FloatEndingsAreTheExposuresFloatFusion)
{
    QTemporaryDir dir;
    fixtures::BracketOptions o;
    o.width = 640;
    o.height = 512;
    o.ev = {-4, -2, 0, 2, 4};
    o.seed = 11;
    const QStringList files = fixtures::writeBracketFiles(dir.path(), o, "five");
    ASSERT_EQ(files.size(), 5);
    auto w = MakeWindow(files.join(' '));
    CExposureSeries* series = w->Series();
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->m_vExposures.size(), 5);
    series->CalcDeGhostWeights(0.8f);
    // A static bracket is no longer marked as moving by its sensor noise; a
    // hand-painted mark on a non-master frame stands in for a moving object.
    for (CExposure* e : series->m_vExposures) {
        // The mark goes on the first frame that is not the master and has both weight buffers; the
        // break leaves the other frames as they are.
        if (e->m_bMaster || !e->m_psMWeightPrev || !e->m_psMWeight) continue;
        const size_t wp = series->m_uiWidthPrev, hp = series->m_uiHeightPrev;
        // The rectangle runs from a quarter to half of each side and is painted again into the
        // full-size weights below, so both sizes mark the same part of the scene.
        for (size_t y = hp / 4; y < hp / 2; ++y)
            for (size_t x = wp / 4; x < wp / 2; ++x) e->m_psMWeightPrev[y * wp + x] = -16000;
        const size_t wf = series->m_uiWidth, hf = series->m_uiHeight;
        for (size_t y = hf / 4; y < hf / 2; ++y)
            for (size_t x = wf / 4; x < wf / 2; ++x) e->m_psMWeight[y * wf + x] = -16000;
        break;
    }
    // Records whether any preview weight differs from zero. The final check on it keeps the test
    // from passing on a series without marks, where the weights would not matter.
    bool marked = false;
    for (const CExposure* e : series->m_vExposures)
        for (size_t i = 0; e->m_psMWeightPrev && i < size_t(series->m_uiWidthPrev) * series->m_uiHeightPrev; ++i)
            marked = marked || e->m_psMWeightPrev[i] != 0;
    series->HDR(true);

    FIBITMAP* expected = series->CreateFloatHDRBitmap();
    ASSERT_NE(expected, nullptr);
    const int W = int(FreeImage_GetWidth(expected)), H = int(FreeImage_GetHeight(expected));
    EXPECT_EQ(W, int(series->ModeWidth()));
    // What the float endings held before: the 16-bit picture raised to the gamma.
    FIBITMAP* converted = FreeImage_AllocateT(FIT_RGBF, W, H, 96);
    ASSERT_EQ(MP_own_FreeImage_torgbf(W, H, converted, series->ModeBuffer()), 0);

    struct {
        const char* typed;
        const char* filter;  // empty: the dialog's preselection
        const char* written;
        FREE_IMAGE_FORMAT format;
        // The EXR tolerance of 1/1024 matches the ten mantissa bits of a half float. HDR shares
        // one exponent between the channels, so its error goes by the largest one. PFM and 32-bit
        // TIFF keep the floats and must match exactly.
        float relative;  // tolerance against the pixel's largest channel
        float absolute;
    } const cases[] = {
        {"f.exr", "", "f.exr", FIF_EXR, 1.0f / 1024.0f, 1e-7f},
        {"f.hdr", "", "f.hdr", FIF_HDR, 1.0f / 128.0f, 1e-7f},
        {"f.pfm", "", "f.pfm", FIF_PFM, 0.0f, 0.0f},
        {"f.tif32", "", "f.tif", FIF_TIFF, 0.0f, 0.0f},
        // The user picks "TIFF 32-Bit" and types x.tif.
        {"x.tif", "TIFF 32-Bit (*.tif32 *.tif)", "x.tif", FIF_TIFF, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // "Nein" to the full-size question keeps the working size, so the file can be compared
        // pixel by pixel with the expected bitmap.
        FIBITMAP* b = SaveAndLoad(w.get(), c.typed, c.filter, c.written, c.format);
        ASSERT_NE(b, nullptr) << c.typed;
        ASSERT_EQ(FreeImage_GetImageType(b), FIT_RGBF) << c.typed;
        ASSERT_EQ(int(FreeImage_GetWidth(b)), W) << c.typed;
        ASSERT_EQ(int(FreeImage_GetHeight(b)), H) << c.typed;
        double worst = 0.0;
        size_t unlikeConverted = 0;
        for (int y = 0; y < H; ++y) {
            const auto* got = reinterpret_cast<const float*>(FreeImage_GetScanLine(b, y));
            const auto* want = reinterpret_cast<const float*>(FreeImage_GetScanLine(expected, y));
            const auto* old = reinterpret_cast<const float*>(FreeImage_GetScanLine(converted, y));
            for (int x = 0; x < W; ++x) {
                const float m = std::max({want[x * 3], want[x * 3 + 1], want[x * 3 + 2]});
                for (int k = 0; k < 3; ++k) {
                    const float d = std::fabs(got[x * 3 + k] - want[x * 3 + k]);
                    // worst holds the largest excess over the tolerance, so it stays 0 if all
                    // values fit. With HDR and a largest channel of 2.0, a difference of up to
                    // about 0.0156 is allowed.
                    worst = std::max(worst, double(d - c.relative * m - c.absolute));
                    // Counts the values that differ from the converted picture by more than twice
                    // the tolerance, so that rounding in the file cannot pass for a real
                    // difference.
                    unlikeConverted += std::fabs(got[x * 3 + k] - old[x * 3 + k]) >
                                       2.0f * (c.relative * std::max(m, old[x * 3 + k]) + c.absolute) + 1e-7f;
                }
            }
        }
        EXPECT_LE(worst, 0.0) << c.typed;
        // Most values differ from the converted picture beyond the format's
        // precision (RGBE's 8-bit mantissa is too coarse to tell them apart).
        if (c.format != FIF_HDR) EXPECT_GT(unlikeConverted, size_t(W) * H * 3 / 2) << c.typed;
        FreeImage_Unload(b);
    }
    EXPECT_EQ(LastSaved(), 5u);  // x.tif under "TIFF 32-Bit"
    EXPECT_TRUE(marked);
    FreeImage_Unload(expected);
    FreeImage_Unload(converted);
    if (!QStandardPaths::findExecutable("tiffinfo").isEmpty()) {
        const QString out = Run("tiffinfo", {m_out.path() + "/x.tif"});
        EXPECT_TRUE(out.contains("Bits/Sample: 32")) << out.toStdString();
        EXPECT_TRUE(out.contains("IEEE floating point")) << out.toStdString();
    }
}

}  // namespace

// Saving learns the optimisers' offsets (even when the dialog is then
// cancelled) and leaves the point of interest out of the written picture
// when the dock asks so, switching it on again afterwards.
TEST_F(MainWindowSaveTest, SavingLearnsTheOffsetsAndLeavesThePointOfInterestOut)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    HDRPostProcessingDockWidget* dock = w->m_pPostProcessingDockWidget;
    ASSERT_FALSE(dock->isHidden());
    const QString trends = HDRPostProcessingDockWidget::OptimizerTrendFile();
    // Without an earlier trend file, the 12 found below can only come from this save.
    QFile::remove(trends);
    dock->m_afOptimizerOffset[eOptimizerColor] = 0.12f;
    Answer(QString());
    w->saveResultImage();
    // The offset of 0.12 is stored as a whole number of hundredths. It is there although the empty
    // path cancelled the dialog, so the learning does not wait for a written file.
    EXPECT_EQ(QSettings(trends, QSettings::IniFormat).value("Color/0/trend").toInt(), 12);
    EXPECT_NEAR(dock->m_afOptimizerTrend[eOptimizerColor], 0.12f, 1e-6f);

    // The point of interest is off while the picture is written.
    dock->m_pPOIActiveButton->click();
    ASSERT_TRUE(dock->m_pPOIOnSaveButton->isChecked());
    // -1 means that the signal never came, which the check for 0 below would catch too.
    int activeWhileWriting = -1;
    QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, [&] {
        int a = 0;
        float x, y, s;
        MP_UI_GetPOIData(&a, &x, &y, &s);
        // Only the first signal counts, since switching the point back on after the writing may
        // send another one with the value 1.
        if (activeWhileWriting < 0) activeWhileWriting = a;
    });
    Answer(m_out.path() + "/poi.png", QString(), "Nein");
    w->saveResultImage();
    EXPECT_TRUE(QFileInfo::exists(m_out.path() + "/poi.png"));
    EXPECT_EQ(activeWhileWriting, 0);
    int active = 0;
    float x, y, s;
    // Read from the global state as well as from the button, as the two are separate and both have
    // to be on again.
    MP_UI_GetPOIData(&active, &x, &y, &s);
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(dock->m_pPOIActiveButton->isChecked());
}
