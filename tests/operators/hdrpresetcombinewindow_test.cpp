// The preset combiner: preselection, the combined chain and name, the
// temporary and result files over an opening, confirmation and the help
// text.
#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTextBrowser>

#include "GUI_ComboBox.h"
#include "PresetExchangeFixture.h"
#include "hdrinfodockwidget.h"
#include "hdrpresetcombinewindow.h"

namespace {
// Counts the top-level groups that start with Operator_. QSettings does not list the [General]
// keys as a group, and a file that does not exist gives 0.
int OperatorCount(const QString& path)
{
    QSettings s(path, QSettings::IniFormat);
    int n = 0;
    for (const QString& g : s.childGroups())
        if (g.startsWith("Operator_")) ++n;
    return n;
}
}  // namespace

// The gallery has four tiles but the combiner offers three of them, because tile 2 names a missing
// kernel. List rows and tile indexes therefore differ: rows 0, 1 and 2 are tiles 0, 1 and 3.
class CombineTest : public PresetExchangeTest {
protected:
    void SetUp() override
    {
        PresetExchangeTest::SetUp();
        Factory("pp_v3_000001_a.ini", "Sanft", "natural");
        Factory("pp_v3_000002_b.ini", "Weite", "landscape");
        Factory("pp_v3_000003_c.ini", "Kaputt", "landscape", QString(), kMissingKernel);
        User("pp_vu_000000.ini", "Mein", "Ferien");
        m_dock = MakeDock();
        m_window = new HDRPresetCombineWindow(m_receiver.get(), m_dock);
        // Taken before the first show(), so the snapshot holds the folder as it was before an
        // opening writes its files.
        m_userBefore = UserFiles();
    }
    // Maps file name to content, so one comparison of two maps finds added, removed and changed
    // files alike. Subfolders are left out.
    QMap<QString, QByteArray> UserFiles() const
    {
        QMap<QString, QByteArray> out;
        for (const QString& f : QDir(UserFolder()).entryList(QDir::Files)) out[f] = ReadBytes(UserFolder() + f);
        return out;
    }
    // Call this after the window has closed. The two temporary paths are checked on their own, so
    // a leftover is found even if it does not lie in the user folder.
    void ExpectOnlyTheOldFiles()
    {
        EXPECT_EQ(UserFiles(), m_userBefore);
        EXPECT_FALSE(QFile::exists(m_window->TempPathA()));
        EXPECT_FALSE(QFile::exists(m_window->TempPathB()));
    }

    HDRPresetsDockWidget* m_dock = nullptr;
    HDRPresetCombineWindow* m_window = nullptr;
    QMap<QString, QByteArray> m_userBefore;
};

TEST_F(CombineTest, BuildsItsFrame)
{
    EXPECT_EQ(m_window->objectName(), "preset_combine_window");
    EXPECT_EQ(m_window->windowTitle(), "Voreinstellungen kombinieren");
    auto* tabs = m_window->findChild<QTabWidget*>("combine_presets_tab");
    ASSERT_NE(tabs, nullptr);
    // Fatal, because widget(0) is dereferenced below and would be null without a tab.
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Addieren");
    EXPECT_EQ(tabs->widget(0)->objectName(), "combine_addition");
    EXPECT_EQ(m_window->ConfirmButton()->text(), "Kombinieren");
    EXPECT_EQ(m_window->CancelButton()->text(), "Abbrechen");
    EXPECT_EQ(m_window->ConfirmButton()->size(), QSize(106, 34));
    // The result's picture gives way on a screen under 900 pixels high.
    const int pictureHeight = QGuiApplication::primaryScreen()->availableGeometry().height() < 900 ? 236 : 320;
    EXPECT_EQ(m_window->ResultTile()->m_pLabel->size(), QSize(596, pictureHeight));
    // Lower bounds only: the tile may be larger than the picture it holds.
    EXPECT_GE(m_window->ResultTile()->width(), 596);
    EXPECT_GE(m_window->ResultTile()->height(), pictureHeight);
    EXPECT_EQ(m_window->ListA()->maxVisibleItems(), 15);
    EXPECT_EQ(m_window->ListA()->toolTip(), "<H3><p>PostProcessing Preset A</p></H3><p></p>");
}

// Both numbers are tile indexes, not list rows. The list items carry the tile index as their data,
// which is why 3 can be expected from a list with three rows.
struct SPreselectCase {
    const char* name;
    int highlighted;  // tile index, -1 none
    int expectedA;    // item data of list A
};
class CombinePreselectTest : public CombineTest, public ::testing::WithParamInterface<SPreselectCase> {};
TEST_P(CombinePreselectTest, AFromTheHighlightedTileBTheFirst)
{
    // The click has to come before show(), since the preselection is read right after the opening.
    // With -1 no tile is clicked and list A is expected on tile 0.
    if (GetParam().highlighted >= 0) m_dock->LabelClicked(m_dock->GetPresetGroupBox(GetParam().highlighted));
    m_window->show();
    // The failed preset is not offered.
    EXPECT_EQ(m_window->ListA()->count(), 3);
    EXPECT_EQ(m_window->ListB()->count(), 3);
    EXPECT_EQ(m_window->ListA()->currentData().toInt(), GetParam().expectedA);
    EXPECT_EQ(m_window->ListB()->currentData().toInt(), 0);
    // While the window is open, both temporary files and the result exist on disk; reject() has to
    // remove the three of them.
    EXPECT_TRUE(QFile::exists(m_window->TempPathA()));
    EXPECT_TRUE(QFile::exists(m_window->TempPathB()));
    EXPECT_TRUE(QFile::exists(m_window->ResultPath()));
    m_window->reject();
    ExpectOnlyTheOldFiles();
}
// In the User case the preset is tile 3 but sits in row 2, because the failed tile 2 is left out.
// A mix-up of row and index would show here, while Second (row 1, tile 1) would hide it.
INSTANTIATE_TEST_SUITE_P(Cases, CombinePreselectTest,
                         ::testing::Values(SPreselectCase{"None", -1, 0}, SPreselectCase{"Second", 1, 1},
                                           SPreselectCase{"User", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombineTest, ChainOfAThenB)
{
    m_window->show();
    // setCurrentIndex() takes rows: row 1 is tile 1, and row 2 below is tile 3.
    m_window->ListA()->setCurrentIndex(1);  // Weite
    m_window->ListB()->setCurrentIndex(2);  // Mein
    // Opened after both selections, so it reads the result that the last change wrote.
    QSettings result(m_window->ResultPath(), QSettings::IniFormat);
    EXPECT_EQ(result.value("DisplayName").toString(), "Weite + Mein");
    EXPECT_EQ(result.value("Category").toString(), "user");
    EXPECT_EQ(result.value("TimeStamp").toInt(), 0);
    EXPECT_EQ(result.value("SearchTag").toString(), "");
    EXPECT_EQ(OperatorCount(m_window->ResultPath()), 2);
    // A tile title is the category followed by the name. The result belongs to "user" whatever its
    // sources are, while tile A keeps the category of its own preset.
    EXPECT_EQ(m_window->ResultTile()->title(), "user Weite + Mein");
    EXPECT_EQ(m_window->TileA()->title(), "landscape Weite");
    m_window->reject();
    ExpectOnlyTheOldFiles();
}

TEST_F(CombineTest, TheSamePresetTwice)
{
    m_window->show();
    // No selection is made, so both lists still stand on their first entry. Two operator groups
    // must come out: the second copy may not overwrite the first under the same group name.
    QSettings result(m_window->ResultPath(), QSettings::IniFormat);
    EXPECT_EQ(result.value("DisplayName").toString(), "Sanft + Sanft");
    EXPECT_EQ(OperatorCount(m_window->ResultPath()), 2);
    m_window->reject();
}

struct SCloseCase {
    const char* name;
    int how;  // 0 cancel button, 1 close(), 2 CloseControlled
};
class CombineCloseTest : public CombineTest, public ::testing::WithParamInterface<SCloseCase> {};
TEST_P(CombineCloseTest, LeavesNoFileBehind)
{
    m_window->show();
    // Changing B makes the combiner write again, so the clean-up is tested after a change and not
    // just after an opening.
    m_window->ListB()->setCurrentIndex(1);
    switch (GetParam().how) {
    case 0: m_window->CancelButton()->click(); break;
    case 1: m_window->close(); break;
    default: m_window->CloseControlled(); break;
    }
    EXPECT_FALSE(m_window->isVisible());
    ExpectOnlyTheOldFiles();
    EXPECT_FALSE(m_window->IsConfirmed());
}
INSTANTIATE_TEST_SUITE_P(Cases, CombineCloseTest,
                         ::testing::Values(SCloseCase{"Cancel", 0}, SCloseCase{"Close", 1},
                                           SCloseCase{"Controlled", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombineTest, ConfirmingKeepsOnlyTheResult)
{
    m_window->show();
    m_window->ListB()->setCurrentIndex(1);
    const QString path = m_window->ResultPath();
    QString proposed;
    // Set before the click, because the name dialog runs inside click(). Capturing locals by
    // reference works for the same reason. A failing ASSERT_NE leaves just this lambda, not the
    // test.
    onDialog = [&](QDialog* d) {
        auto* input = qobject_cast<QInputDialog*>(d);
        ASSERT_NE(input, nullptr);
        // Read before setTextValue() replaces the proposal.
        proposed = input->textValue();
        input->setTextValue("Mein Mix");
        input->accept();
    };
    const int before = m_dock->PresetCount();
    m_window->ConfirmButton()->click();
    EXPECT_EQ(proposed, "Sanft + Weite");
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(m_window->IsConfirmed());
    // The folder must equal the old one plus the result. The result's bytes are read from the file
    // itself, so this comparison proves which files exist; the keys below prove the content.
    QMap<QString, QByteArray> expected = m_userBefore;
    expected[QFileInfo(path).fileName()] = ReadBytes(path);
    EXPECT_EQ(UserFiles(), expected);
    QSettings result(path, QSettings::IniFormat);
    EXPECT_EQ(result.value("DisplayName").toString(), "Mein Mix");
    // Confirming changes the name but leaves the stamp at 0 and the tag empty.
    EXPECT_EQ(result.value("TimeStamp").toInt(), 0);
    EXPECT_EQ(result.value("SearchTag").toString(), "");
    ASSERT_EQ(m_dock->PresetCount(), before + 1);
    EXPECT_EQ(Paths(m_dock).last(), path);

    // The next opening takes a fresh path and never touches the kept one.
    m_window->show();
    EXPECT_NE(m_window->ResultPath(), path);
    m_window->reject();
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(CombineTest, ACancelledNameDialogKeepsTheCombinerOpen)
{
    m_window->show();
    // Rejecting the name dialog must cancel the naming alone: the window stays open with its
    // result file, and the later reject() does the clean-up.
    onDialog = [](QDialog* d) { d->reject(); };
    m_window->ConfirmButton()->click();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(m_window->IsConfirmed());
    EXPECT_TRUE(QFile::exists(m_window->ResultPath()));
    m_window->reject();
    ExpectOnlyTheOldFiles();
}

TEST_F(CombineTest, AFileThatAppearedAtTheResultPathIsNeverDeleted)
{
    // Another preset takes the proposed name before the combination is
    // written: the combiner moves on to a fresh name.
    const QString taken = m_dock->createNewPresetFilePath();
    m_window->show();
    // Asking for a path does not reserve it, so the first opening gets the same name as the call
    // above. reject() then frees the name for the foreign file.
    const QString first = m_window->ResultPath();
    m_window->reject();
    EXPECT_EQ(first, taken);
    WritePreset(taken, "Fremd", "user");
    const QByteArray bytes = ReadBytes(taken);
    m_window->show();
    m_window->ListB()->setCurrentIndex(1);
    EXPECT_NE(m_window->ResultPath(), taken);
    m_window->reject();
    EXPECT_EQ(ReadBytes(taken), bytes);
}

TEST_F(CombineTest, HelpTextAndInfoDockRestored)
{
    HDRInfoDockWidget info("Informationen", m_receiver.get());
    HDRInfoDockWidget* previous = g_pInfoDockWidget;
    // The global points to a local object here, so the previous pointer must be put back before
    // the test ends, or later tests would use a dead widget.
    g_pInfoDockWidget = &info;
    info.UpdateText("vorher");
    m_window->show();
    EXPECT_EQ(info.m_strText, "HDRPresetCombineWindow Addition");
    // Opening keeps the text that was shown before, and closing brings it back.
    EXPECT_EQ(info.m_strSavedText, "vorher");
    m_window->reject();
    EXPECT_EQ(info.m_strText, "vorher");
    g_pInfoDockWidget = previous;
}

TEST_F(CombineTest, AResultOverwrittenByAnotherPresetStays)
{
    m_window->show();
    const QString path = m_window->ResultPath();
    // Replaces the combiner's own result while the window is open. The next change of B must
    // notice that the content is foreign, leave the file alone and continue under another path.
    WritePreset(path, "Fremd", "user");
    const QByteArray bytes = ReadBytes(path);
    m_window->ListB()->setCurrentIndex(1);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_NE(m_window->ResultPath(), path);
    m_window->reject();
    EXPECT_EQ(ReadBytes(path), bytes);
    // The second result is the combiner's own, so it goes with the window, while the overwritten
    // file stays.
    EXPECT_FALSE(QFile::exists(m_window->ResultPath()));
}
