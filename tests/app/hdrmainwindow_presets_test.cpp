// The main window's side of the presets dock: the real dock in place with
// the installation's presets, a chosen tile made current and shown, tile
// thumbnails on request, and the dock's keys in a project.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "BracketFiles.h"
#include "GUI_LineEdit.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "exposureseries.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "rawsettings.h"

namespace {

// Fixture that gives each test its own copy of the factory presets, placed before the window is
// built, and remembers their file names. Tests compare the dock's tiles with m_factory by count,
// and in the project test by position.
class MainWindowPresetsTest : public BracketWindowFixture {
protected:
    // The suite keeps the full-size generated bracket: the preview follows the bracket's size.
    static void SetUpTestSuite() { WriteBracket(640, 512); }
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        // The installation's factory presets.
        const QDir factory(QStringLiteral(HDRQ_SOURCE_DIR) + "/installation/settings");
        QDir().mkpath(m_app.path() + "/settings");
        // The names are kept in the order of the directory listing, which the project test relies
        // on when it takes m_factory[5] as the file of tile 5.
        for (const QString& name : factory.entryList({"pp_v3_*.ini"}, QDir::Files)) {
            ASSERT_TRUE(QFile::copy(factory.filePath(name), m_app.path() + "/settings/" + name));
            m_factory << name;
        }
    }
    static QString Message() { return s_bracket.join(' '); }

    QStringList m_factory;
};

TEST_F(MainWindowPresetsTest, TheRealDockHoldsOneTilePerFactoryPresetOfEveryCategory)
{
    auto w = MakeWindow();
    HDRPresetsDockWidget* dock = w->m_pPresetsDockWidget;
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(w->HasFactoryPresets());
    EXPECT_EQ(g_pHDRPresetsDockWidget, dock);
    EXPECT_EQ(dock->objectName(), "m_pPresetsDockWidget");
    EXPECT_EQ(dock->windowTitle(), "Voreinstellungen");
    EXPECT_EQ(dock->parent(), w.get());
    EXPECT_TRUE(dock->isHidden());
    ASSERT_EQ(dock->PresetCount(), m_factory.size());
    // Every category button 2 to 9 has exactly one factory preset.
    for (int i = 2; i <= 9; ++i) {
        EXPECT_TRUE(dock->FilterButton(i)->isEnabled()) << i;
        // Comparing the end including the colon and blank keeps the count exact: a text ending in
        // ": 11" does not end in ": 1".
        EXPECT_TRUE(dock->FilterButton(i)->text().endsWith(": 1")) << dock->FilterButton(i)->text().toStdString();
    }
    EXPECT_EQ(dock->FilterButton(0)->text(), QString("Alle: %1").arg(m_factory.size()));
    // The tile count alone would not reveal a preset whose file could not be read, so each tile's
    // load flag is checked too.
    for (int i = 0; i < dock->PresetCount(); ++i) EXPECT_FALSE(dock->GetPresetGroupBox(i)->m_bLoadFailed) << i;
}

TEST_F(MainWindowPresetsTest, WithoutFactoryPresetsTheWindowSaysSo)
{
    // This undoes the copy made in SetUp and has to happen before MakeWindow, because the window
    // looks for the presets while it is built.
    for (const QString& name : m_factory) QFile::remove(m_app.path() + "/settings/" + name);
    auto w = MakeWindow();
    EXPECT_FALSE(w->HasFactoryPresets());
}

TEST_F(MainWindowPresetsTest, AChosenTileBecomesCurrentAndItsResultIsShown)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    HDRPresetsDockWidget* dock = w->m_pPresetsDockWidget;
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(2);
    HDRPresetGroupBox* other = dock->GetPresetGroupBox(4);
    // Marked by hand so that the click has an old mark to clear. Otherwise the check that this
    // tile is not current could pass without any work by the dock.
    other->m_bCurrent = true;
    dock->LabelClicked(tile);
    EXPECT_TRUE(tile->m_bCurrent);
    EXPECT_FALSE(other->m_bCurrent);
    // The dock, the main window and the post-processing dock each report the current preset, and
    // all three have to agree on the clicked tile.
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), tile);
    EXPECT_EQ(w->ShownPostProcessing(), tile->m_pPostProcessing);
    EXPECT_EQ(w->m_pPostProcessingDockWidget->CurrentPostProcessing(), tile->m_pPostProcessing);
    // The preview shows the preset's result of the working size.
    int width = 0;
    int height = 0;
    // The call fills in the working size. The preview picture and the post-processing buffer are
    // both measured against it, so neither may keep an earlier size.
    unsigned short* hdr = w->GetActualHDRBuffer(&width, &height);
    ASSERT_NE(hdr, nullptr);
    EXPECT_EQ(w->Preview()->Pixmap().size(), QSize(width, height));
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(width, height));
    // The guard of the slot let the thumbnail timer run again.
    EXPECT_TRUE(dock->PreviewTimer().isActive());
    // The stop helper counts its users, so zero means that every stop taken during the click was
    // released again.
    EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 0u);
}

TEST_F(MainWindowPresetsTest, AThumbnailRequestRendersTheTileOnlyUnlessForced)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    HDRPresetsDockWidget* dock = w->m_pPresetsDockWidget;
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(1);
    // Loading bound the selected preset; a thumbnail of another leaves it.
    CPostProcessing* const shown = w->ShownPostProcessing();
    // A precondition: if tile 1 were already the shown preset, the later check that the shown
    // preset stays the same would prove nothing.
    ASSERT_NE(shown, tile->m_pPostProcessing);
    // This renders a thumbnail without choosing the tile: the label gets a picture, while the
    // current mark and the shown preset stay as they were.
    w->updatePostProcessing(tile->m_pPostProcessing, tile, true);
    EXPECT_FALSE(tile->m_pLabel->pixmap().isNull());
    EXPECT_FALSE(tile->m_bCurrent);
    EXPECT_EQ(w->ShownPostProcessing(), shown);
    // A reset marks the preset to be made current at its next update.
    HDRPresetGroupBox* reset = dock->GetPresetGroupBox(3);
    // The counterpart to the plain request above: the reset makes the preset current as part of
    // its update.
    reset->reloadClicked(true, false);
    EXPECT_TRUE(reset->m_bCurrent);
    // The force flag works once. The update uses it up, so a later thumbnail request does not make
    // this preset current again.
    EXPECT_FALSE(reset->m_pPostProcessing->m_bForceCurrent);
    EXPECT_FALSE(reset->m_pLabel->pixmap().isNull());
    EXPECT_EQ(w->ShownPostProcessing(), reset->m_pPostProcessing);
    EXPECT_TRUE(reset->IsLabelHighlighted());
}

TEST_F(MainWindowPresetsTest, ANewProjectClearsThumbnailsPresetChangesAndTheSearch)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    HDRPresetsDockWidget* dock = w->m_pPresetsDockWidget;
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(1);
    w->updatePostProcessing(tile->m_pPostProcessing, tile, true);
    ASSERT_FALSE(tile->m_pLabel->pixmap().isNull());
    // Saved before the edit below, as it is the value the new project has to bring back.
    const QString name = tile->m_pPostProcessing->m_sDisplayName;
    tile->m_pPostProcessing->m_sDisplayName = "geändert";
    tile->SetReloadButtonEnabledState(true);
    dock->SearchLineEdit()->setText("xyz");
    // The search text, the reload button and the timer are all put into a non-default state first,
    // so that each check after newProject shows a real change.
    dock->PreviewTimer().start(20);
    MP_UI_SetAskForSaveProjectMode(0);
    ASSERT_TRUE(w->newProject());
    EXPECT_TRUE(tile->m_pLabel->pixmap().isNull());
    EXPECT_EQ(tile->m_pPostProcessing->m_sDisplayName, name);
    EXPECT_FALSE(tile->IsReloadButtonEnabled());
    EXPECT_EQ(dock->SearchLineEdit()->text(), "");
    EXPECT_FALSE(dock->PreviewTimer().isActive());
}

TEST_F(MainWindowPresetsTest, AStyleChangeChoosesTheChosenTileAgain)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    HDRPresetsDockWidget* dock = w->m_pPresetsDockWidget;
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(2);
    dock->LabelClicked(tile);
    // Only the mark is cleared and the dock's selection stays. The mark can then come back only if
    // the style change chooses the selected tile again.
    tile->m_bCurrent = false;
    w->styleSheet5Act->trigger();
    EXPECT_TRUE(tile->m_bCurrent);
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), tile);
    EXPECT_EQ(w->ShownPostProcessing(), tile->m_pPostProcessing);
}

TEST_F(MainWindowPresetsTest, AProjectCarriesTheDockKeys)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    HDRPresetsDockWidget* dock = w->m_pPresetsDockWidget;
    dock->LabelClicked(dock->GetPresetGroupBox(5));
    // The change is made in memory, so finding it in the project's copy below shows that saving
    // wrote the preset's present state and did not just copy the factory file.
    dock->GetPresetGroupBox(5)->m_pPostProcessing->m_sDisplayName = "geändert";
    dock->GetPresetGroupBox(5)->SetReloadButtonEnabledState(true);
    const QString project = m_home.path() + "/p.hdrQuorbel";
    ASSERT_TRUE(w->SaveProjectFromFilePath(project));
    QSettings written(project, QSettings::IniFormat);
    // The selection is stored as the zero-based tile index, the same number that was passed to
    // GetPresetGroupBox.
    EXPECT_EQ(written.value("PresetsDock/Selected").toInt(), 5);
    EXPECT_TRUE(written.value("Filter/Button0").toBool());
    // The project keeps its presets in a data folder derived from the project path, under the same
    // file names as the factory presets.
    const QString copy = HDRMainWindow::DataFolderOf(project) + "/" + m_factory[5];
    EXPECT_EQ(QSettings(copy, QSettings::IniFormat).value("DisplayName").toString(), "geändert");
}

// As a new user meets it: Ctrl+O on an installed example project, then F7.
// The gallery shows every tile at once with "Alle" checked and one tile
// chosen, as after loading a series, without a click on "Alle".
TEST_F(MainWindowPresetsTest, AfterAnExampleProjectIsOpenedTheToneMappingStepShowsEveryTile)
{
    const QString project = QString(HDRQ_BINARY_DIR) + "/app/examples/hdr/1.hdrQuorbel";
    // The example comes from the build tree, so its absence is reported here with its path and not
    // as a failed load further down.
    ASSERT_TRUE(QFileInfo(project).isFile()) << project.toStdString();
    auto w = MakeWindow();
    // isVisible() is true only when all parents are shown as well, so without this the dock and
    // tile checks below would fail.
    w->show();
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return project; });
    w->openProjectAct->trigger();
    // The answer is needed for the one open dialog and refers to a local variable, so it is
    // removed at once.
    GUI::SetFileDialogAnswer({});
    ASSERT_NE(w->Series(), nullptr);
    ASSERT_EQ(w->ProjectPath(), project);
    w->postProcessingAct->trigger();

    HDRPresetsDockWidget* dock = w->m_pPresetsDockWidget;
    ASSERT_TRUE(dock->isVisible());
    EXPECT_TRUE(dock->IsFilterButtonChecked(0));
    EXPECT_EQ(dock->FilterButton(0)->text(), QString("Alle: %1").arg(m_factory.size()));
    int shown = 0;
    // A tile scrolled out of view still counts as visible in Qt, so the sum counts the tiles let
    // through by the filter, whatever the size of the window.
    for (int i = 0; i < dock->PresetCount(); ++i) shown += dock->GetPresetGroupBox(unsigned(i))->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, m_factory.size());
    HDRPresetGroupBox* chosen = dock->GetSelectedPresetGroupBox();
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->isVisible());
    // The chosen tile must also be the preset on display, so the gallery and the preview agree
    // without any click in the dock.
    EXPECT_EQ(w->ShownPostProcessing(), chosen->m_pPostProcessing);
}

}  // namespace
