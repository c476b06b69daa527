// End to end as a user: three sideways JPEGs with a bright mark in the
// scene's top-left corner are opened, merged, the factory preset is bound,
// and the result is saved in five endings; independent readers check the
// files.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <FreeImage.h>
#include <exiv2/exiv2.hpp>

#include "BracketFiles.h"
#include "GUI_ComboBox.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"

namespace {

// Settings, options and the post-processing buffer are reached through global or static accessors
// and outlive a window, so SetUp records the values the test changes and TearDown puts them back
// for the tests that run afterwards.
class MainWindowFlowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        // This is a copy, taken before the two flags below change, so TearDown can write the
        // earlier state back whole.
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        m_fSavedPreviewSize = MP_UI_GetPreviewSize();
        m_fSavedScaling = MP_UI_GetPreviewScalingFactor();
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTime = true;
        QDir().mkpath(m_app.path() + "/settings");
        // The preset has to be in the settings folder before the window loads a series, since the
        // test expects it to be bound right after the load. QFile::copy refuses to overwrite, so
        // this also relies on a fresh folder. A failure here skips the test body, while TearDown
        // still runs.
        ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini",
                                m_app.path() + "/settings/pp_v3_000001_natuerlich.ini"));
    }
    void TearDown() override
    {
        MP_UI_SetPreviewSize(m_fSavedPreviewSize);
        MP_UI_SetPreviewScalingFactor(m_fSavedScaling);
        COptions::getInstance()->m_bPreviewMode = true;
        // The answer set by the test refers to its local variables, which are gone by now, so it
        // is emptied before another dialog could call it.
        GUI::SetFileDialogAnswer({});
        RawDevelopmentSettings() = m_savedRaw;
        CPostProcessing::DeleteBuffer();
        MainWindowFixture::TearDown();
    }
    // Returns standard output only. A program that cannot start, or that prints nothing within 60
    // seconds, gives an empty string, which then fails the caller's checks for expected text.
    static QString Run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Three 1600 x 1200 JPEGs stored sideways (Orientation 6) of an upright
    // 1200 x 1600 scene with a red mark top-left, -2, 0 and +2 EV, with the
    // master values in EXIF.
    QStringList WriteSidewaysJpegs(const QString& folder)
    {
        const QStringList tiffs = fixtures::writeBracketFiles(folder, 1200, 1600, "upright");
        EXPECT_EQ(tiffs.size(), 3);
        QStringList jpegs;
        for (int i = 0; i < tiffs.size(); ++i) {
            FIBITMAP* t = FreeImage_Load(FIF_TIFF, QFile::encodeName(tiffs[i]).constData(), 0);
            // The conversion returns a new bitmap and leaves the source alone, so both have to be
            // unloaded.
            FIBITMAP* u = FreeImage_ConvertTo24Bits(t);
            FreeImage_Unload(t);
            const int h = int(FreeImage_GetHeight(u));
            for (int y = 0; y < 120; ++y) {
                BYTE* line = FreeImage_GetScanLine(u, h - 1 - y);
                for (int x = 0; x < 160; ++x) {
                    line[x * 3 + FI_RGBA_RED] = 230;
                    line[x * 3 + FI_RGBA_GREEN] = line[x * 3 + FI_RGBA_BLUE] = 20;
                }
            }
            // A positive angle turns counter-clockwise, so 1200 x 1600 becomes 1600 x 1200 and the
            // mark moves to the bottom left. Orientation 6 asks the reader for a clockwise quarter
            // turn, which undoes exactly this.
            FIBITMAP* s = FreeImage_Rotate(u, 90.0, nullptr);
            FreeImage_Unload(u);
            const QString path = folder + QString("/shot_%1.jpg").arg(i);
            EXPECT_TRUE(FreeImage_Save(FIF_JPEG, s, QFile::encodeName(path).constData(), 95));
            FreeImage_Unload(s);
            auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
            // The existing metadata is read first, so that writeMetadata adds to it and does not
            // replace it with the new keys alone.
            image->readMetadata();
            image->exifData()["Exif.Image.Make"] = "Quorbel";
            image->exifData()["Exif.Image.Model"] = "FlowCam";
            image->exifData()["Exif.Photo.DateTimeOriginal"] = "2026:05:06 07:08:09";
            // The uint16_t cast selects the unsigned short value type, which is the type Exif
            // defines for this tag.
            image->exifData()["Exif.Image.Orientation"] = uint16_t(6);
            // The shift gives 240, 60 and 15, so the times are 1/240, 1/60 and 1/15 s. Four times
            // the light per step is 2 EV, matching the brightness of the three files.
            image->exifData()["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 240 >> (2 * i));
            image->writeMetadata();
            jpegs << path;
        }
        return jpegs;
    }

    SRawDevelopmentSettings m_savedRaw;
    float m_fSavedPreviewSize = 0.0f, m_fSavedScaling = 1.0f;
};

// The order matters: the endings are saved while the preview is reduced, then the crop cases run,
// and only then is the full-size result computed to compare with the files already written.
TEST_F(MainWindowFlowTest, OpenComputeBindAndSaveFiveEndings)
{
    QTemporaryDir in, out;
    const QStringList jpegs = WriteSidewaysJpegs(in.path());
    ASSERT_EQ(jpegs.size(), 3);

    auto w = MakeWindow();
    QString fileAnswer;
    // Opening gets the three paths joined by line breaks; other requests get fileAnswer. It is
    // captured by reference, so setting it before a save is enough to name the next file.
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        return r.m_eKind == GUI::SFileDialogRequest::eOpenFileNames ? jpegs.join('\n') : fileAnswer;
    });
    QStringList boxes;
    // 0 the crop window of the save is taken as it stands, 1 cancelled,
    // 2 a 16:9 preset with a caption.
    int cropAction = 0;
    // The crop window is tested for first and returns before anything is recorded, so boxes holds
    // message box texts only. cropAction is read at the time of the call and can change between
    // saves.
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        if (auto* crop = qobject_cast<CCropWindow*>(d)) {
            if (cropAction == 1) return crop->m_pCancelButton->click();
            if (cropAction == 2) {
                // The row is found by the ratio stored as its item data, not by its position, so a
                // new order of presets does no harm. Rows without data are passed over.
                for (int row = 0; row < crop->m_pAspectBox->count(); ++row)
                    if (crop->m_pAspectBox->itemData(row).isValid() &&
                        int(crop->m_pAspectBox->itemData(row).value<CAspectRatio::ERatios>()) == 63)
                        crop->m_pAspectBox->setCurrentIndex(row);
                crop->m_pTextEdit->setText("Quorbel");
            }
            return crop->m_pAcceptButton->click();
        }
        if (!box) return d->reject();
        boxes << box->text();
        // The button is chosen by its German label; a box that has no such button is rejected.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Ja") return b->click();
        box->reject();
    });
    w->loadExposureLatitudeAct->trigger();
    ASSERT_NE(w->Series(), nullptr);
    // The files are stored 1600 x 1200, so these swapped sizes show that the orientation was
    // applied while loading.
    EXPECT_EQ(w->Series()->m_uiWidth, 1200u);
    EXPECT_EQ(w->Series()->m_uiHeight, 1600u);
    // The factory preset is bound and computed.
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    EXPECT_EQ(w->m_pCurrentPostProcessing->GetDisplayName(), QString::fromUtf8("Natürlich"));
    EXPECT_FALSE(w->IsHDRStep());

    // A reduced preview, so that saving asks for the full size.
    MP_UI_SetPreviewSize(0.1f);
    MP_UI_SetPreviewScalingFactor(0.5f);
    w->previewModeToggled(true);
    // If the buffer were already at full width, the question about recalculating checked below
    // would have no cause.
    ASSERT_LT(CPostProcessing::GetBufferSize().width(), 1200);

    // lastSaved is the number expected in "lastsaveformat.ini" after saving with that ending.
    const struct {
        const char* name;
        unsigned lastSaved;
    } endings[] = {{"r.tiff", 2}, {"r.jpg", 1}, {"r.png", 7}, {"r.exr", 4}, {"r.jp2", 8}};
    for (const auto& e : endings) {
        boxes.clear();
        fileAnswer = out.path() + "/" + e.name;
        w->saveResultImageAct->trigger();
        // The comparison is with the whole list, so a second box, or none, fails as well.
        EXPECT_EQ(boxes, QStringList{"Preview-Modus! Neu berechnen?"}) << e.name;
        EXPECT_EQ(QSettings(UserFolder() + "lastsaveformat.ini", QSettings::IniFormat).value("lastSavedFormat").toUInt(),
                  e.lastSaved)
            << e.name;
        EXPECT_TRUE(QFileInfo::exists(fileAnswer)) << e.name;
    }
    // The saves needed the full size, yet the user's preview mode has to be on again afterwards.
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    // A cancelled crop window: no file name asked, nothing written.
    cropAction = 1;
    boxes.clear();
    fileAnswer = out.path() + "/cancelled.tiff";
    w->saveResultImageAct->trigger();
    // Preview mode is still on, so the empty list shows that cancelling ends the save before the
    // question about recalculating.
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fileAnswer));
    // A 16:9 preset: the saved file is cut to that ratio across the portrait result.
    cropAction = 2;
    fileAnswer = out.path() + "/cut.tiff";
    w->saveResultImageAct->trigger();
    cropAction = 0;
    {
        FIBITMAP* cut = FreeImage_Load(FIF_TIFF, QFile::encodeName(fileAnswer).constData(), 0);
        ASSERT_NE(cut, nullptr);
        EXPECT_NEAR(int(FreeImage_GetWidth(cut)), 1200, 4);
        // At a width of 1200 the exact height is 675; the tolerance accepts heights from 672 to
        // 678, since 1200 / 672 = 1.786 and 1200 / 678 = 1.770.
        EXPECT_NEAR(double(FreeImage_GetWidth(cut)) / double(FreeImage_GetHeight(cut)), 16.0 / 9.0, 0.01);
        FreeImage_Unload(cut);
    }

    // The TIFF holds the post-processed result at full size, upright, with
    // the mark top-left.
    w->TogglePreviewMode();
    // The index arithmetic below uses a row length of 1200, so the buffer must have the full size
    // before it is read.
    ASSERT_EQ(CPostProcessing::GetBufferSize(), QSize(1200, 1600));
    const unsigned short* result = CPostProcessing::GetBuffer();
    FIBITMAP* tiff = FreeImage_Load(FIF_TIFF, QFile::encodeName(out.path() + "/r.tiff").constData(), 0);
    ASSERT_NE(tiff, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(tiff), 1200u);
    ASSERT_EQ(FreeImage_GetHeight(tiff), 1600u);
    // Takes y from the top and flips it for FreeImage. The cast expects three 16-bit channels per
    // pixel.
    auto pixel = [&](FIBITMAP* b, int x, int y) {
        return reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, 1600 - 1 - y))[x];
    };
    for (const QPoint p : {QPoint(600, 800), QPoint(20, 1500), QPoint(1100, 30)}) {
        // The result buffer runs top-down with three values per pixel: (600, 800) starts at (800 *
        // 1200 + 600) * 3 = 2881800.
        const size_t i = (size_t(p.y()) * 1200 + size_t(p.x())) * 3;
        EXPECT_EQ(pixel(tiff, p.x(), p.y()).red, result[i]) << p.x() << "," << p.y();
        EXPECT_EQ(pixel(tiff, p.x(), p.y()).green, result[i + 1]);
    }
    // How much redder than green a corner is.
    auto red = [&](int x, int y) { return int(pixel(tiff, x, y).red) - int(pixel(tiff, x, y).green); };
    // The point lies inside the 160 x 120 mark. On the 16-bit scale 10000 equals about 39 of 255,
    // close to the limit of 40 used for the other formats below.
    EXPECT_GT(red(40, 40), 10000);
    // With the three other corners required to be neutral, a turned or mirrored file cannot pass.
    for (const QPoint p : {QPoint(1160, 40), QPoint(40, 1560), QPoint(1160, 1560)})
        EXPECT_LT(red(p.x(), p.y()), 5000) << p.x() << "," << p.y();

    // JPEG 2000: 16 bits, lossless, the TIFF's pixels.
    FIBITMAP* jp2 = FreeImage_Load(FIF_JP2, QFile::encodeName(out.path() + "/r.jp2").constData(), 0);
    ASSERT_NE(jp2, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(jp2), 48u);
    // The size is settled first because the loop would otherwise read past a smaller bitmap; it
    // also stops at the first difference. Every seventh line is compared, 229 in total, at 6 bytes
    // per pixel.
    bool same = FreeImage_GetWidth(jp2) == 1200 && FreeImage_GetHeight(jp2) == 1600;
    for (int y = 0; same && y < 1600; y += 7)
        same = std::memcmp(FreeImage_GetScanLine(jp2, y), FreeImage_GetScanLine(tiff, y), 1200 * 6) == 0;
    EXPECT_TRUE(same);
    FreeImage_Unload(jp2);
    FreeImage_Unload(tiff);

    // Independent readers.
    const QString tiffinfo = Run("tiffinfo", {out.path() + "/r.tiff"});
    EXPECT_TRUE(tiffinfo.contains("Bits/Sample: 16")) << tiffinfo.toStdString();
    EXPECT_TRUE(tiffinfo.contains("Compression Scheme: LZW")) << tiffinfo.toStdString();
    EXPECT_TRUE(tiffinfo.contains("300 pixels/inch")) << tiffinfo.toStdString();
    // The EXR file is missing from this list and is checked through its header at the end.
    for (const char* name : {"r.tiff", "r.jpg", "r.png", "r.jp2"}) {
        const QString size = Run("identify", {"-format", "%w x %h", out.path() + "/" + name});
        EXPECT_EQ(size.trimmed(), "1200 x 1600") << name;
        // The mark: red top-left, not top-right.
        auto redness = [&](int x, int y) {
            return Run("convert", {out.path() + "/" + name, "-crop", QString("1x1+%1+%2").arg(x).arg(y), "+repage",
                                   "-format", "%[fx:int(255*(r-g))]", "info:"})
                .toInt();
        };
        EXPECT_GT(redness(40, 40), 40) << name;
        EXPECT_LT(redness(1160, 40), 20) << name;
        const QString exif = Run("exiftool", {"-s", "-Make", "-Model", "-DateTimeOriginal", "-ExposureTime",
                                              "-Orientation", "-XResolution", "-OriginatingProgram", "-ProgramVersion",
                                              out.path() + "/" + name});
        EXPECT_TRUE(exif.contains("Quorbel")) << name << exif.toStdString();
        EXPECT_TRUE(exif.contains("FlowCam")) << name;
        EXPECT_TRUE(exif.contains("2026:05:06 07:08:09")) << name;
        EXPECT_TRUE(exif.contains("ExposureTime")) << name;
        // This is exiftool's wording for orientation 1. The pixels are already upright, so a
        // leftover 6 would make viewers turn them again.
        EXPECT_TRUE(exif.contains("Horizontal (normal)")) << name << exif.toStdString();
        EXPECT_TRUE(exif.contains("XResolution                     : 300")) << name;
        EXPECT_TRUE(exif.contains("OriginatingProgram")) << name;
        EXPECT_TRUE(exif.contains("ProgramVersion")) << name;
    }
    // The bound result printed: a portrait page (a picture of it is kept
    // where HDRQ_KEEP_PRINT names a file).
    const QString pdf = out.path() + "/print.pdf";
    // Stands in for the print dialog: the job goes to a PDF file, and returning true accepts it.
    HDRMainWindow::SetPrintAnswer([&](QPrinter* p) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return true;
    });
    w->printResultImageAct->trigger();
    // The answer is static and refers to the local pdf path, so it is cleared as soon as the
    // printing is done.
    HDRMainWindow::SetPrintAnswer({});
    const QString info = Run("pdfinfo", {pdf});
    // For a line such as "Page size: 595 x 842 pts", the fields split at blanks are 595, x and
    // 842, so fields 0 and 2 are the width and the height.
    const QString line = info.section("Page size:", 1).section('\n', 0, 0);
    EXPECT_LT(line.section(' ', 0, 0, QString::SectionSkipEmpty).toDouble(),
              line.section(' ', 2, 2, QString::SectionSkipEmpty).toDouble())
        << info.toStdString();
    if (!qgetenv("HDRQ_KEEP_PRINT").isEmpty()) QFile::copy(pdf, QString::fromLocal8Bit(qgetenv("HDRQ_KEEP_PRINT")));

    const QString exr = Run("exrheader", {out.path() + "/r.exr"});
    EXPECT_TRUE(exr.contains("compression (type compression): none")) << exr.toStdString();
    for (const char* channel : {"B, 16-bit floating-point", "G, 16-bit floating-point", "R, 16-bit floating-point"})
        EXPECT_TRUE(exr.contains(channel)) << channel;
}

}  // namespace
