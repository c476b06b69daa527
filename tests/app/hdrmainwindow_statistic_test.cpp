// The main window's usage counters: "statistic.ini" across program starts,
// the counts of a load and a save shown by "Statistik" in the "Information"
// menu, the counters that the series and the post-processing pass send
// through their services, and what counts as an opened project, a loaded
// series and the largest picture.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>

#include <functional>

#include "BracketFiles.h"
#include "IniFiles.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "cropwindow.h"
#include "exposureseries.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "rawsettings.h"
#include "savedialog.h"

namespace {

class MainWindowStatisticTest : public MainWindowFixture {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_bracket = fixtures::writeBracketFiles(s_dir->path());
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
        // Loads replace the series without the save question.
        MP_UI_SetAskForSaveProjectMode(0);
    }
    void TearDown() override
    {
        GUI::SetFileDialogAnswer({});
        RawDevelopmentSettings() = m_savedRaw;
        CPostProcessing::DeleteBuffer();
        MainWindowFixture::TearDown();
    }
    QString File() const { return UserFolder() + "statistic.ini"; }
    int FileValue(const QString& key) const { return fixtures::iniValue(File(), key).toInt(); }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QStringList s_bracket;
    QTemporaryDir m_out;
    SRawDevelopmentSettings m_savedRaw;
};

}  // namespace

TEST_F(MainWindowStatisticTest, EveryStartCountsOnceAndKeepsTheOtherValues)
{
    {
        auto w = MakeWindow();
        ASSERT_NE(w->Statistic(), nullptr);
        EXPECT_EQ(w->Statistic()->IniFilePath(), File());
        EXPECT_EQ(fixtures::iniKeys(File()).size(), 81);
        EXPECT_EQ(FileValue("m_iProgramStarted"), 1);
        // The start-up layout restore is not the user's.
        EXPECT_EQ(FileValue("m_iWindowsResetted"), 0);
    }
    ASSERT_TRUE(fixtures::iniSetValues(File(), {{"m_iUndoSaved", 6}, {"support_note", "kept"}}));
    auto w = MakeWindow();
    EXPECT_EQ(FileValue("m_iProgramStarted"), 2);
    EXPECT_EQ(FileValue("m_iWindowsResetted"), 0);
    EXPECT_EQ(FileValue("m_iUndoSaved"), 6);
    EXPECT_EQ(fixtures::iniValue(File(), "support_note").toString(), "kept");
    // A layout restore the user asks for counts.
    w->restoreDefaultWindowStateAct->trigger();
    EXPECT_EQ(FileValue("m_iWindowsResetted"), 1);
}

TEST_F(MainWindowStatisticTest, InformationMenuOpensTheReportWithTheCountsOfALoadAndASave)
{
    auto w = MakeWindow();
    ASSERT_NE(w->m_pStatisticWindow, nullptr);
    EXPECT_EQ(w->m_pStatisticWindow->objectName(), "statistic_window");
    EXPECT_EQ(w->m_pStatisticWindow->parentWidget(), w.get());
    EXPECT_FALSE(w->m_pStatisticWindow->isVisible());

    // "Statistik" stands in "Information" right after "about".
    QMenu* info = nullptr;
    for (QAction* menu : w->menuBar()->actions())
        if (menu->menu() && menu->text() == QCoreApplication::translate("HDRMainWindow", "Information"))
            info = menu->menu();
    ASSERT_NE(info, nullptr);
    const QList<QAction*> entries = info->actions();
    const qsizetype about = entries.indexOf(w->aboutAct);
    ASSERT_GE(about, 0);
    ASSERT_LT(about + 1, entries.size());
    EXPECT_EQ(entries[about + 1], w->statisticAct);
    EXPECT_TRUE(w->statisticAct->isEnabled());
    EXPECT_EQ(w->statisticAct->text(), QCoreApplication::translate("HDRMainWindow", "Statistik"));

    // A series chosen in the dialog, then the result saved.
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        if (r.m_eKind == GUI::SFileDialogRequest::eOpenFileNames) return s_bracket.join('\n');
        if (r.m_pSelectedFilter) *r.m_pSelectedFilter = "PNG 16-Bit (*.png)";
        return m_out.path() + "/result.png";
    });
    QString page;
    int reportsShown = 0;
    GUI::SetModalAnswer([&](QDialog* d) {
        if (d == w->m_pStatisticWindow) {
            ++reportsShown;
            EXPECT_TRUE(d->isVisible());
            page = w->m_pStatisticWindow->TextBrowser()->toPlainText();
            w->m_pStatisticWindow->ExitButton()->click();
            return;
        }
        if (auto* crop = qobject_cast<CCropWindow*>(d)) {
            crop->m_pAcceptButton->click();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Nein") {
                    b->click();
                    return;
                }
        }
        d->reject();
    });
    w->loadExposureLatitude();
    ASSERT_NE(w->Series(), nullptr);
    w->saveResultImage();
    ASSERT_TRUE(QFileInfo::exists(m_out.path() + "/result.png"));

    const QByteArray before = [&] {
        QFile f(File());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    w->statisticAct->trigger();
    EXPECT_EQ(reportsShown, 1);
    EXPECT_FALSE(w->m_pStatisticWindow->isVisible());
    EXPECT_TRUE(page.contains("Programmstarts: 1")) << page.toStdString();
    EXPECT_TRUE(page.contains("Belichtungsreihen eingeladen: 1"));
    EXPECT_TRUE(page.contains("Ergebnisbilder gespeichert: 1"));
    EXPECT_TRUE(page.contains("In Belichtungsreihen geladene Bilddateien: 3"));
    // The page shows blanks of the figures' fields as one.
    EXPECT_TRUE(page.contains("Durchschnittliche Anzahl Bilddateien pro Belichtungsreihe 3.00"));
    EXPECT_TRUE(page.contains(QString::fromUtf8("Höchste Anzahl von Bilddateien in einer Belichtungsreihe: 3")));
    // 640 x 512 pixels.
    EXPECT_TRUE(page.contains(QString::fromUtf8("Größte geladene Bilddatei (in Megapixel): 0.33")));
    // The window changed nothing in the file.
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // More work shows at the next opening.
    w->saveResultImage();
    w->statisticAct->trigger();
    EXPECT_EQ(reportsShown, 2);
    EXPECT_TRUE(page.contains("Ergebnisbilder gespeichert: 2")) << page.toStdString();
}

TEST_F(MainWindowStatisticTest, SeriesAndPostProcessingCountIntoTheOneInstance)
{
    auto w = MakeWindow();
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    w->loadExposureLatitude(s_bracket, true);
    ASSERT_NE(w->Series(), nullptr);
    // The merge counts the size of the series' pictures.
    EXPECT_EQ(w->Statistic()->Value("m_iLargestImageLoaded"), 640 * 512);
    EXPECT_EQ(FileValue("m_iLargestImageLoaded"), 640 * 512);

    // The post-processing pass keeps its longest run, not the sum.
    const int before = w->Statistic()->Value("m_iHighestPPCalcTime");
    IPostProcessingMainWindowService& pass = PostProcessingServices::MainWindow();
    ASSERT_TRUE(pass.HasStatistics());
    pass.HandleStatisticValue("m_iHighestPPCalcTime", before + 30);
    pass.HandleStatisticValue("m_iHighestPPCalcTime", 10);
    EXPECT_EQ(w->Statistic()->Value("m_iHighestPPCalcTime"), before + 30);
    EXPECT_EQ(FileValue("m_iHighestPPCalcTime"), before + 30);
}

// "Bestehende Projekte eingeladen" counts every project the user opens, by
// the dialog or handed over (command line, drop), never a cancelled dialog
// nor a refused file; every save the user makes that writes the project
// counts as saved.
TEST_F(MainWindowStatisticTest, ProjectsCountWhenOpenedAndSaved)
{
    const QString project = m_out.path() + "/p.hdrQuorbel";
    {
        auto w = MakeWindow(s_bracket.join(' '));
        ASSERT_NE(w->Series(), nullptr);
        GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return project; });
        w->saveProjectAs();
        ASSERT_TRUE(QFileInfo::exists(project));
        EXPECT_EQ(FileValue("m_iProjectsSaved"), 1);
        // Saved again under its name; a cancelled dialog saves nothing.
        w->MarkProjectChanged();
        w->saveProject();
        EXPECT_EQ(FileValue("m_iProjectsSaved"), 2);
        GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return QString(); });
        w->saveProjectAs();
        EXPECT_EQ(FileValue("m_iProjectsSaved"), 2);
        EXPECT_EQ(FileValue("m_iProjectsLoaded"), 0);
    }
    QString answer;
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return answer; });
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    auto w = MakeWindow();
    const struct {
        const char* name;
        std::function<void()> open;
        int expected;
    } steps[] = {
        {"dialog cancelled", [&] { answer.clear(), w->openProject(); }, 0},
        {"dialog", [&] { answer = project, w->openProject(); }, 1},
        {"handed over", [&] { w->openProject(project); }, 2},
        {"missing file refused", [&] { w->openProject(m_out.path() + "/none.hdrQuorbel"); }, 2},
    };
    for (const auto& s : steps) {
        s.open();
        EXPECT_EQ(FileValue("m_iProjectsLoaded"), s.expected) << s.name;
        EXPECT_EQ(w->Statistic()->Value("m_iProjectsLoaded"), s.expected) << s.name;
    }
    // On the command line.
    auto started = MakeWindow(project);
    ASSERT_NE(started->Series(), nullptr);
    EXPECT_EQ(FileValue("m_iProjectsLoaded"), 3);
}

// "Belichtungsreihen eingeladen" counts every series loaded, however its
// files came, with the number of its pictures; a single picture counts as
// one, a cancelled dialog as nothing.
TEST_F(MainWindowStatisticTest, EverySeriesLoadedCountsWithItsPictures)
{
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    QStringList answer;
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return answer.join('\n'); });
    auto started = MakeWindow(s_bracket.join(' '));  // the command line
    ASSERT_NE(started->Series(), nullptr);
    EXPECT_EQ(FileValue("m_iExposureSeriesLoaded"), 1);
    EXPECT_EQ(FileValue("m_iExposureSeriesImagesLoaded"), 3);
    started.reset();
    auto w = MakeWindow();
    const struct {
        const char* name;
        std::function<void()> load;
        int series, pictures, highest, singles;
    } steps[] = {
        {"dialog cancelled", [&] { answer.clear(), w->loadExposureLatitude(); }, 1, 3, 3, 0},
        {"dialog, two files", [&] { answer = s_bracket.mid(0, 2), w->loadExposureLatitude(); }, 2, 5, 3, 0},
        {"dropped", [&] { w->loadExposureLatitude(s_bracket, true); }, 3, 8, 3, 0},
        {"single picture", [&] { w->loadImage(s_bracket[1], true); }, 3, 8, 3, 1},
    };
    for (const auto& s : steps) {
        s.load();
        EXPECT_EQ(FileValue("m_iExposureSeriesLoaded"), s.series) << s.name;
        EXPECT_EQ(FileValue("m_iExposureSeriesImagesLoaded"), s.pictures) << s.name;
        EXPECT_EQ(FileValue("m_iSeriesHighestImageAmount"), s.highest) << s.name;
        EXPECT_EQ(FileValue("m_iSingleImagesLoaded"), s.singles) << s.name;
    }
}

// The largest loaded picture is the size of its files, not of the series
// the alignment cropped.
TEST_F(MainWindowStatisticTest, TheLargestPictureIsCountedAtItsLoadedSize)
{
    // A hand-held bracket: each frame cut from a larger scene a little further along.
    QTemporaryDir dir;
    const QStringList wide = fixtures::writeBracketFiles(dir.path(), 700, 560);
    ASSERT_EQ(wide.size(), 3);
    QStringList shifted;
    for (int k = 0; k < 3; ++k) {
        FIBITMAP* scene = FreeImage_Load(FIF_TIFF, QFile::encodeName(wide[k]).constData(), 0);
        ASSERT_NE(scene, nullptr);
        FIBITMAP* frame = FreeImage_Copy(scene, 12 * k, 10 * k, 12 * k + 640, 10 * k + 512);
        FreeImage_Unload(scene);
        ASSERT_NE(frame, nullptr);
        shifted << dir.path() + QString("/shifted_%1.tif").arg(k);
        ASSERT_TRUE(FreeImage_Save(FIF_TIFF, frame, QFile::encodeName(shifted.last()).constData(), 0));
        FreeImage_Unload(frame);
    }
    RawDevelopmentSettings().m_bAlignmentGroup = true;
    RawDevelopmentSettings().m_bAlignmentAutoCrop = true;
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    auto w = MakeWindow();
    w->loadExposureLatitude(shifted, true);
    ASSERT_NE(w->Series(), nullptr);
    // The alignment cut the series ...
    EXPECT_LT(int(w->Series()->m_uiWidth) * int(w->Series()->m_uiHeight), 640 * 512);
    // ... the counter keeps the pictures' own size (0.33 megapixels, not less).
    EXPECT_EQ(FileValue("m_iLargestImageLoaded"), 640 * 512);
}
