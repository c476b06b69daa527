// The presets dock's tile commands (delete, move), new user preset files and
// copies, and its project keys.
#include <QCoreApplication>
#include <QDateTime>
#include <QInputDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include "GUI_LineEdit.h"
#include "PresetsDockFixture.h"
#include "QZ_Global.h"

namespace {
// Opens the file anew for each call. A missing file and a missing key both give an empty string,
// so a comparison with "" does not prove that the file exists.
QString ReadKey(const QString& path, const char* key) { return QSettings(path, QSettings::IniFormat).value(key).toString(); }

// Runs the tile's next dialog through the modal seam with the given text.
struct AcceptInput {
    // The answer stays in place for each dialog until the object dies, so the tests put it in a
    // block of its own around the click.
    explicit AcceptInput(const QString& text)
    {
        // The text is captured by value, because the handler lives longer than the constructor's
        // argument.
        GUI::SetModalAnswer([text](QDialog* d) {
            // A dialog of another kind gets no text but is accepted all the same.
            if (auto* input = qobject_cast<QInputDialog*>(d)) input->setTextValue(text);
            d->accept();
        });
    }
    // Takes the handler out again, so that a dialog opened later is not answered with this text.
    ~AcceptInput() { GUI::SetModalAnswer({}); }
};
}  // namespace

class CommandTest : public PresetsDockTest {
protected:
    // The tile indexes used throughout: 0 "Sanft", 1 "Klar", 2 "Leer", 3 "Erster", 4 "Zweiter".
    // The user view counts three, since "Leer" has the user category although its file lies in the
    // factory folder. The next free user file is pp_vu_000002.ini.
    HDRPresetsDockWidget* Gallery()
    {
        Factory("pp_v3_000001_a.ini", "Sanft", "natural", "Wiese");
        Factory("pp_v3_000002_b.ini", "Klar", "landscape");
        Factory("pp_v3_000003_c.ini", "Leer", "user");  // a factory file with the user category
        User("pp_vu_000000.ini", "Erster", "Ferien", 11);
        User("pp_vu_000001.ini", "Zweiter", "", 12);
        HDRPresetsDockWidget* dock = MakeDock();
        // Receiver and dock are both shown, because a child widget counts as visible only while
        // its parents are.
        m_receiver->show();
        dock->show();
        return dock;
    }
};

TEST_F(CommandTest, DeletingTheLastUserPresetInItsViewSwitchesToAll)
{
    Factory("pp_v3_000001_a.ini", "Sanft", "natural");
    User("pp_vu_000000.ini", "Einziger", "Ferien");
    HDRPresetsDockWidget* dock = MakeDock();
    m_receiver->show();
    dock->show();
    // Button 1 is the user view. Its only tile becomes the selected one, which the next check
    // makes sure of before the deletion.
    dock->SelectFilterButton(1);
    HDRPresetGroupBox* user = dock->GetPresetGroupBox(1);
    ASSERT_EQ(dock->GetSelectedPresetGroupBox(), user);
    ASSERT_TRUE(dock->FilterTags().contains("Ferien"));
    user->m_pDeleteButton->click();
    EXPECT_FALSE(QFile::exists(UserFolder() + "pp_vu_000000.ini"));
    EXPECT_EQ(dock->PresetCount(), 1);
    // The user view would be empty now, so the dock returns to button 0 and disables button 1.
    EXPECT_TRUE(dock->IsFilterButtonChecked(0));
    EXPECT_FALSE(dock->FilterButton(1)->isEnabled());
    EXPECT_EQ(dock->FilterButton(0)->text(), "Alle: 1");
    // With the deleted tile gone, the remaining one must be selected, marked as current and known
    // to the receiver. These three are kept separately and can drift apart.
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), dock->GetPresetGroupBox(0));
    EXPECT_TRUE(dock->GetPresetGroupBox(0)->m_bCurrent);
    EXPECT_EQ(m_receiver->current, dock->GetPresetGroupBox(0)->m_pPostProcessing);
    // The tag had no other preset, so it leaves the filter tags with the last tile that carried
    // it.
    EXPECT_FALSE(dock->FilterTags().contains("Ferien"));
    // Carries out the pending deleteLater() calls, because no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CommandTest, DeletingTheCurrentPresetWhileOnlyItIsVisibleMakesAnotherCurrent)
{
    HDRPresetsDockWidget* dock = Gallery();
    HDRPresetGroupBox* doomed = dock->GetPresetGroupBox(4);
    dock->LabelClicked(doomed);
    ASSERT_EQ(m_receiver->current, doomed->m_pPostProcessing);
    // The search hides the other tiles, so the dock finds no visible neighbour that could take
    // over from the deleted one.
    dock->SearchLineEdit()->setText("Zweiter");
    ASSERT_EQ(VisibleIndexes(dock), (QVector<int>{4}));
    doomed->m_pDeleteButton->click();
    // Destroys the tile before the checks below, so that a pointer still kept to it or its preset
    // would be used after its end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the tile and its preset are gone
    ASSERT_EQ(dock->PresetCount(), 4);
    // Searches the tiles for the current mark instead of assuming an index, so a missing mark
    // fails the ASSERT below.
    HDRPresetGroupBox* now = nullptr;
    for (int i = 0; i < dock->PresetCount(); ++i)
        if (dock->GetPresetGroupBox(i)->m_bCurrent) now = dock->GetPresetGroupBox(i);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now, dock->GetPresetGroupBox(0));
    EXPECT_EQ(m_receiver->current, now->m_pPostProcessing);
    // The search text matched the deleted preset alone. Unless it was cleared, the new current
    // tile would stay hidden.
    EXPECT_EQ(dock->SearchLineEdit()->text(), "");
    EXPECT_TRUE(dock->IsFilterButtonChecked(0));
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), now);
    // Using the current preset now touches only living memory (AddressSanitizer).
    EXPECT_EQ(m_receiver->current->GetDisplayName(), "Sanft");
}

TEST_F(CommandTest, DeletingTheCurrentButUnselectedPresetMakesTheSelectedOneCurrent)
{
    HDRPresetsDockWidget* dock = Gallery();
    HDRPresetGroupBox* doomed = dock->GetPresetGroupBox(3);
    dock->LabelClicked(doomed);
    // Moves the highlight without a click, so tile 3 stays current while tile 1 is selected. After
    // the deletion the selected tile must take over, not simply the first.
    dock->resetLabelHighlights();
    dock->GetPresetGroupBox(1)->SetLabelHighlight(true);
    doomed->m_pDeleteButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dock->GetPresetGroupBox(1)->m_bCurrent);
    EXPECT_EQ(m_receiver->current, dock->GetPresetGroupBox(1)->m_pPostProcessing);
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), dock->GetPresetGroupBox(1));
    EXPECT_TRUE(dock->IsFilterButtonChecked(0));
}

TEST_F(CommandTest, DeletingAnUnselectedPresetKeepsTheSelectionAndLowersTheCounts)
{
    HDRPresetsDockWidget* dock = Gallery();
    dock->LabelClicked(dock->GetPresetGroupBox(1));
    // Counts the calls so far. Deleting a tile that is neither current nor selected must not reach
    // the receiver again.
    const int calls = m_receiver->calls.size();
    dock->GetPresetGroupBox(3)->m_pDeleteButton->click();
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), dock->GetPresetGroupBox(1));
    EXPECT_EQ(m_receiver->calls.size(), calls);
    EXPECT_EQ(dock->FilterButton(0)->text(), "Alle: 4");
    EXPECT_EQ(dock->FilterButton(1)->text(), "Benutzer: 2");  // the user-category factory file counts
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CommandTest, DeleteAsksWhenTheSafetyOptionIsOnAndNoKeepsEverything)
{
    HDRPresetsDockWidget* dock = Gallery();
    // Turns the question on. Rejecting it must leave both the tile and its file in place.
    m_env.ask = true;
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    dock->GetPresetGroupBox(3)->m_pDeleteButton->click();
    GUI::SetModalAnswer({});
    EXPECT_EQ(dock->PresetCount(), 5);
    EXPECT_TRUE(QFile::exists(UserFolder() + "pp_vu_000000.ini"));
}

TEST_F(CommandTest, MovingTheSecondUserPresetUpExchangesTheFiles)
{
    HDRPresetsDockWidget* dock = Gallery();
    HDRPresetGroupBox* first = dock->GetPresetGroupBox(3);
    HDRPresetGroupBox* second = dock->GetPresetGroupBox(4);
    // Moving a tile exchanges the contents of the two files while the names stay in order, because
    // the names decide the place in the gallery after the next start. The preset's path in memory
    // has to follow to its new file.
    dock->movePresetUpClicked(second);
    EXPECT_EQ(dock->GetPresetGroupBox(3), second);
    EXPECT_EQ(dock->GetPresetGroupBox(4), first);
    EXPECT_EQ(ReadKey(UserFolder() + "pp_vu_000000.ini", "DisplayName"), "Zweiter");
    EXPECT_EQ(ReadKey(UserFolder() + "pp_vu_000001.ini", "DisplayName"), "Erster");
    EXPECT_EQ(second->m_pPostProcessing->m_sSettingsPath, UserFolder() + "pp_vu_000000.ini");
    // The last user preset cannot move down; the first user preset's
    // neighbour above is a factory file of the same category, which is
    // never written.
    const QByteArray factory = [&] {
        QFile f(FactoryFolder() + "pp_v3_000003_c.ini");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // After the exchange "Erster" is the last tile and has no neighbour below.
    dock->movePresetDownClicked(first);
    // Above tile 3 lies "Leer", which matches by category but whose file is a factory file, so
    // nothing may be exchanged.
    dock->movePresetUpClicked(second);
    EXPECT_EQ(dock->GetPresetGroupBox(3), second);
    EXPECT_EQ(dock->GetPresetGroupBox(2)->m_pPostProcessing->m_sSettingsPath, FactoryFolder() + "pp_v3_000003_c.ini");
    QFile f(FactoryFolder() + "pp_v3_000003_c.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), factory);
    // Move buttons follow the same rule (hidden all the same).
    EXPECT_FALSE(second->m_pMoveUpButton->isVisible());
    EXPECT_TRUE(second->m_pMoveUpButton->isEnabled());
    EXPECT_FALSE(first->m_pMoveDownButton->isEnabled());
}

TEST_F(CommandTest, RenameAndTagWriteTheUserPreset)
{
    HDRPresetsDockWidget* dock = Gallery();
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(3);
    {
        AcceptInput answer("Neu");
        tile->m_pRenameButton->click();
    }
    EXPECT_EQ(tile->title(), "user Neu");
    EXPECT_EQ(ReadKey(UserFolder() + "pp_vu_000000.ini", "DisplayName"), "Neu");
    // Renaming writes the name but keeps the stamp the preset was created with.
    EXPECT_EQ(ReadKey(UserFolder() + "pp_vu_000000.ini", "TimeStamp"), "11");
    {
        AcceptInput answer("Berg, Tal");
        // One text with a comma becomes two tags. In the INI file the value must be quoted, since
        // QSettings would otherwise read it back as a list and toString() would be empty.
        tile->m_pTagButton->click();
    }
    EXPECT_EQ(ReadKey(UserFolder() + "pp_vu_000000.ini", "SearchTag"), "Berg, Tal");
    EXPECT_TRUE(dock->FilterTags().contains("Tal"));
    // "Erster" was the only preset with this tag, so replacing its tags removes it from the
    // filter.
    EXPECT_FALSE(dock->FilterTags().contains("Ferien"));
}

// ---- new files and copies --------------------------------------------------------------------------

struct SNameCase {
    const char* name;
    // File names in the user folder before the dock is made; each is also used as the display
    // name.
    QStringList existing;
    const char* expected;
};

class NewNameTest : public PresetsDockTest, public ::testing::WithParamInterface<SNameCase> {};

// The number is one above the highest found and is padded to six digits. If that name is taken,
// the search goes on upwards.
TEST_P(NewNameTest, NextNumberFollowsTheHighestAndSkipsTakenNames)
{
    const SNameCase& c = GetParam();
    Factory("pp_v3_000001_a.ini", "Sanft", "natural");
    for (const QString& name : c.existing) User(name, name);
    HDRPresetsDockWidget* dock = MakeDock();
    EXPECT_EQ(dock->createNewPresetFilePath(), UserFolder() + c.expected);
}

// In the gap case the free number 5 is not reused: the highest is 9, so 10 follows. Numbers are
// compared by value, so 1000000 beats 4 although it has seven digits. A part that is not a number
// is ignored, and 7 without padding still counts, giving 000008. For 11 and a padded 12 the result
// is 13.
INSTANTIATE_TEST_SUITE_P(
    Files, NewNameTest,
    ::testing::Values(
        SNameCase{"empty", {}, "pp_vu_000000.ini"},
        SNameCase{"gap",
                  {"pp_vu_000000.ini", "pp_vu_000001.ini", "pp_vu_000002.ini", "pp_vu_000003.ini", "pp_vu_000004.ini",
                   "pp_vu_000006.ini", "pp_vu_000007.ini", "pp_vu_000008.ini", "pp_vu_000009.ini"},
                  "pp_vu_000010.ini"},
        SNameCase{"sevenDigits", {"pp_vu_000004.ini", "pp_vu_1000000.ini"}, "pp_vu_1000001.ini"},
        SNameCase{"nonNumeric", {"pp_vu_000003.ini", "pp_vu_abc.ini"}, "pp_vu_000004.ini"},
        SNameCase{"shortNumber", {"pp_vu_7.ini"}, "pp_vu_000008.ini"},
        SNameCase{"takenPadded", {"pp_vu_11.ini", "pp_vu_000012.ini"}, "pp_vu_000013.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresetsDockTest, TakenNamesAreSkipped)
{
    Factory("pp_v3_000001_a.ini", "Sanft", "natural");
    User("pp_vu_000001.ini", "one");
    // Not a file, but the name is taken all the same.
    QDir().mkpath(UserFolder() + "pp_vu_000002.ini");
    HDRPresetsDockWidget* dock = MakeDock();
    EXPECT_EQ(dock->createNewPresetFilePath(), UserFolder() + "pp_vu_000003.ini");
}

TEST_F(CommandTest, ACopyIsANewUserPresetWithTheNewNameAndStamp)
{
    HDRPresetsDockWidget* dock = Gallery();
    HDRPresetGroupBox* source = dock->GetPresetGroupBox(0);
    // Changed in memory only. The copy must contain it, which shows that a copy is written from
    // the loaded preset and not from its file.
    source->m_pPostProcessing->m_sSearchTag = "unsaved change";
    const QByteArray before = [&] {
        QFile f(FactoryFolder() + "pp_v3_000001_a.ini");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Lower limit for the new stamp; the current time after the copy is the upper one.
    const qint64 t0 = QDateTime::currentSecsSinceEpoch();
    {
        AcceptInput answer("Meine Kopie");
        source->m_pCopyButton->click();
    }
    const QString target = UserFolder() + "pp_vu_000002.ini";
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_EQ(ReadKey(target, "Category"), "user");
    EXPECT_EQ(ReadKey(target, "DisplayName"), "Meine Kopie");
    EXPECT_EQ(ReadKey(target, "SearchTag"), "unsaved change");
    const qint64 stamp = ReadKey(target, "TimeStamp").toLongLong();
    EXPECT_GE(stamp, t0);
    EXPECT_LE(stamp, QDateTime::currentSecsSinceEpoch());
    // The source's preset in memory takes the new stamp as well, although its file stays as it
    // was.
    EXPECT_EQ(source->m_pPostProcessing->m_uiTimeStamp, uint32_t(stamp));
    // The whole list is compared, so an additional group left in the copy would also fail.
    EXPECT_EQ(QSettings(target, QSettings::IniFormat).childGroups(), QStringList{"Operator_000000"});
    // The copy must leave no temp.ini behind in the user folder.
    EXPECT_FALSE(QFile::exists(UserFolder() + "temp.ini"));
    QFile f(FactoryFolder() + "pp_v3_000001_a.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The new tile ends the gallery, selected and current.
    ASSERT_EQ(dock->PresetCount(), 6);
    // Five tiles existed, so the copy has index 5. The user view rises from 3 to 4.
    HDRPresetGroupBox* copy = dock->GetPresetGroupBox(5);
    EXPECT_EQ(copy->m_pPostProcessing->m_sSettingsPath, target);
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), copy);
    EXPECT_TRUE(copy->m_bCurrent);
    EXPECT_EQ(m_receiver->current, copy->m_pPostProcessing);
    EXPECT_EQ(dock->FilterButton(1)->text(), "Benutzer: 4");
}

TEST_F(CommandTest, ACopyUnderAnotherCategorySwitchesToTheUserView)
{
    HDRPresetsDockWidget* dock = Gallery();
    // Any view other than the user view would do here: the copy gets the user category and would
    // be hidden in a view for another one.
    dock->SelectFilterButton(2);
    {
        AcceptInput answer("");
        dock->GetPresetGroupBox(0)->m_pCopyButton->click();
    }
    EXPECT_TRUE(dock->IsFilterButtonChecked(1));
    // An empty name is accepted and stored as it is.
    EXPECT_EQ(ReadKey(UserFolder() + "pp_vu_000002.ini", "DisplayName"), "");
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), dock->GetPresetGroupBox(5));
}

TEST_F(CommandTest, ACopyNeverOverwritesAnExistingFile)
{
    HDRPresetsDockWidget* dock = Gallery();
    // A file appears under the chosen name between the choice and the rename.
    const QString target = dock->createNewPresetFilePath();
    // Takes number 2 after it was proposed; the next proposal is then 3, and the link below takes
    // that one too.
    QFile::copy(UserFolder() + "pp_vu_000000.ini", target);
    const QString busy = UserFolder() + "pp_vu_000003.ini";
    ASSERT_EQ(dock->createNewPresetFilePath(), busy);
    QFile::link(UserFolder() + "pp_vu_000001.ini", busy);  // a name taken by a link
    // Called directly with a name, so no dialog is involved. With 2 and 3 taken, the copy has to
    // end up as number 4.
    dock->copyPresetClicked(dock->GetPresetGroupBox(0), "X");
    EXPECT_EQ(ReadKey(target, "DisplayName"), "Erster");
    // Writing through the link would have replaced "Zweiter" in the linked file.
    EXPECT_EQ(ReadKey(UserFolder() + "pp_vu_000001.ini", "DisplayName"), "Zweiter");
    EXPECT_EQ(ReadKey(UserFolder() + "pp_vu_000004.ini", "DisplayName"), "X");
    EXPECT_FALSE(QFile::exists(UserFolder() + "temp.ini"));
}

// ---- project keys ------------------------------------------------------------------------------------

class ProjectTest : public CommandTest {
protected:
    QString ProjectFile() const { return m_home.path() + "/p.hdrQuorbel"; }
    QString DataFolder() const { return m_home.path() + "/p.data"; }
};

TEST_F(ProjectTest, KeysRoundTripAndChangedPresetsComeBackIntoTheirTiles)
{
    HDRPresetsDockWidget* dock = Gallery();
    QDir().mkpath(DataFolder());
    // The data folder starts with a preset copy of an earlier save and a file with an ordinary
    // name. Saving removes the first and leaves the second.
    WritePreset(DataFolder() + "/pp_v3_000099_stale.ini", "old copy", "natural");
    WritePreset(DataFolder() + "/keep.ini", "not a copy", "natural");
    dock->SelectFilterButton(1);
    dock->LabelClicked(dock->GetPresetGroupBox(3));
    // Changes the preset in memory and enables the reload button, which marks the tile as changed.
    // Tiles 0 and 4 get a copy in the data folder this way, one factory and one user preset.
    dock->GetPresetGroupBox(0)->m_pPostProcessing->m_sDisplayName = "Sanft geändert";
    dock->GetPresetGroupBox(0)->SetReloadButtonEnabledState(true);
    dock->GetPresetGroupBox(4)->m_pPostProcessing->m_sDisplayName = "Zweiter geändert";
    dock->GetPresetGroupBox(4)->SetReloadButtonEnabledState(true);
    {
        // The block ends the QSettings object, which writes the file, before the keys are read
        // back.
        QSettings project(ProjectFile(), QSettings::IniFormat);
        dock->SaveProject(project, DataFolder());
    }
    QSettings written(ProjectFile(), QSettings::IniFormat);
    EXPECT_EQ(written.value("PresetsDock/Selected").toInt(), 3);
    EXPECT_TRUE(written.value("Filter/Button1").toBool());
    EXPECT_FALSE(written.value("Filter/Button0").toBool());
    // The state of unchecked buttons is written too, so the key exists although its value is not
    // true.
    EXPECT_TRUE(written.contains("Filter/Button10"));
    EXPECT_FALSE(QFile::exists(DataFolder() + "/pp_v3_000099_stale.ini"));
    EXPECT_TRUE(QFile::exists(DataFolder() + "/keep.ini"));
    EXPECT_EQ(ReadKey(DataFolder() + "/pp_v3_000001_a.ini", "DisplayName"), "Sanft geändert");
    EXPECT_EQ(ReadKey(DataFolder() + "/pp_vu_000001.ini", "DisplayName"), "Zweiter geändert");
    // Saving changed no tile and no preset file.
    EXPECT_EQ(dock->GetPresetGroupBox(0)->m_pPostProcessing->m_sSettingsPath, FactoryFolder() + "pp_v3_000001_a.ini");
    EXPECT_EQ(ReadKey(FactoryFolder() + "pp_v3_000001_a.ini", "DisplayName"), "Sanft");

    // A fresh gallery reads the project.
    m_receiver.reset();
    HDRPresetsDockWidget* again = MakeDock();
    m_receiver->show();
    again->show();
    again->LoadProject(written, DataFolder());
    EXPECT_TRUE(again->GetPresetGroupBox(3)->m_bCurrent);
    // Loading restores the current tile but not yet the highlight. That waits until the previews
    // are made, as the last two lines show.
    EXPECT_EQ(again->GetSelectedPresetGroupBox(), nullptr);
    EXPECT_TRUE(again->IsFilterButtonChecked(1));
    EXPECT_EQ(again->GetPresetGroupBox(0)->m_pPostProcessing->m_sDisplayName, "Sanft geändert");
    // The tile takes the content of the copy but keeps its own path, so it does not point into the
    // data folder.
    EXPECT_EQ(again->GetPresetGroupBox(0)->m_pPostProcessing->m_sSettingsPath, FactoryFolder() + "pp_v3_000001_a.ini");
    // The restored state differs from the preset file, so the tile must again count as changed.
    // Tile 3 had no copy and stays unmarked.
    EXPECT_TRUE(again->GetPresetGroupBox(0)->IsReloadButtonEnabled());
    EXPECT_EQ(again->GetPresetGroupBox(4)->m_pPostProcessing->m_sDisplayName, "Zweiter geändert");
    EXPECT_EQ(again->GetPresetGroupBox(3)->m_pPostProcessing->m_sDisplayName, "Erster");
    EXPECT_FALSE(again->GetPresetGroupBox(3)->IsReloadButtonEnabled());
    again->CreateAllPreviews(true);
    EXPECT_EQ(again->GetSelectedPresetGroupBox(), again->GetPresetGroupBox(3));
}

TEST_F(ProjectTest, AChangedCopyWithTheSameStampAsItsSourceRestoresIntoItsOwnTile)
{
    HDRPresetsDockWidget* dock = Gallery();
    {
        AcceptInput answer("Kopie");
        // Copying stamps the source in memory as well, so tiles 3 and 5 now have the same stamp.
        dock->GetPresetGroupBox(3)->m_pCopyButton->click();  // source and copy share the new stamp
    }
    HDRPresetGroupBox* copy = dock->GetPresetGroupBox(5);
    ASSERT_EQ(copy->m_pPostProcessing->m_uiTimeStamp, dock->GetPresetGroupBox(3)->m_pPostProcessing->m_uiTimeStamp);
    // Saving brings the shared stamp into the source's file, so it is still shared after the
    // gallery is loaded again. The stamp alone would then fit two tiles, and the file name has to
    // decide.
    dock->GetPresetGroupBox(3)->saveClicked();  // the source's file now carries the same stamp
    copy->m_pPostProcessing->m_sDisplayName = "Kopie geändert";
    copy->SetReloadButtonEnabledState(true);
    {
        QSettings project(ProjectFile(), QSettings::IniFormat);
        dock->SaveProject(project, DataFolder());
    }
    m_receiver.reset();
    HDRPresetsDockWidget* again = MakeDock();
    QSettings project(ProjectFile(), QSettings::IniFormat);
    again->LoadProject(project, DataFolder());
    EXPECT_EQ(again->GetPresetGroupBox(5)->m_pPostProcessing->m_sDisplayName, "Kopie geändert");
    // The source must not receive the copy's changed name.
    EXPECT_EQ(again->GetPresetGroupBox(3)->m_pPostProcessing->m_sDisplayName, "Erster");
}

TEST_F(ProjectTest, AUserCopyUnderAnotherNameIsFoundByItsStamp)
{
    HDRPresetsDockWidget* dock = Gallery();
    QDir().mkpath(DataFolder());
    // No tile has a file of this name, but stamp 12 is that of "Zweiter", so the content goes into
    // tile 4. The name is tried first and the stamp is the second way.
    WritePreset(DataFolder() + "/pp_vu_000077.ini", "vom Stempel", "user", "", "MP_calcPixelTMmeanlog", 12);
    QSettings project(ProjectFile(), QSettings::IniFormat);
    // The project file was not written, so no keys exist; the copies in the data folder are
    // restored nevertheless.
    dock->LoadProject(project, DataFolder());
    EXPECT_EQ(dock->GetPresetGroupBox(4)->m_pPostProcessing->m_sDisplayName, "vom Stempel");
    EXPECT_TRUE(dock->GetPresetGroupBox(4)->IsReloadButtonEnabled());
}

struct SFallbackCase {
    const char* name;
    // Written to the project file as they are; a missing key is part of the test.
    QMap<QString, QVariant> keys;
    bool favouriteCurrent;  // the current tile (0) is a favourite
    // -1 means that no button is checked.
    int checked;            // the button checked after loading
};

class FallbackTest : public ProjectTest, public ::testing::WithParamInterface<SFallbackCase> {};

TEST_P(FallbackTest, LoadingFallsBackToAll)
{
    const SFallbackCase& c = GetParam();
    Factory("pp_v3_000001_a.ini", "Sanft", "natural");
    Factory("pp_v3_000002_b.ini", "Klar", "landscape");
    // Set before the dock is made. Exactly one of the two presets is a favourite, either the
    // current tile 0 or the other one.
    HDRPresetGroupBox::HandleFavouritesList(true, FactoryFolder() + (c.favouriteCurrent ? "pp_v3_000001_a.ini" : "pp_v3_000002_b.ini"));
    HDRPresetsDockWidget* dock = MakeDock();
    {
        QSettings project(ProjectFile(), QSettings::IniFormat);
        for (auto it = c.keys.begin(); it != c.keys.end(); ++it) project.setValue(it.key(), it.value());
    }
    QSettings project(ProjectFile(), QSettings::IniFormat);
    dock->LoadProject(project, DataFolder());
    // Goes through each button, so a second checked one fails as well. For -1 the comparison is
    // false for each index, and the number after << names the button that failed.
    for (int i = 0; i < dock->FilterButtonCount(); ++i) EXPECT_EQ(dock->IsFilterButtonChecked(i), i == c.checked) << i;
    EXPECT_TRUE(dock->GetPresetGroupBox(0)->m_bCurrent);
    // None of the cases has a scroll key, so nothing may be left waiting.
    EXPECT_EQ(dock->m_iPendingScrollVer, 0);
}

// Without keys no button ends up checked. A view falls back to button 0 if it would be empty, as
// the user view is here, or if it is the favourites view (10) and the current tile is not a
// favourite. The landscape view (4) stays although the current tile 0 is "natural".
INSTANTIATE_TEST_SUITE_P(
    Project, FallbackTest,
    ::testing::Values(SFallbackCase{"noKeys", {}, true, -1},
                      SFallbackCase{"userWithoutUserPresets", {{"Filter/Button1", true}}, true, 0},
                      SFallbackCase{"favouriteNotCurrent", {{"Filter/Button10", true}}, false, 0},
                      SFallbackCase{"favouriteCurrent", {{"Filter/Button10", true}}, true, 10},
                      SFallbackCase{"landscape", {{"Filter/Button4", true}}, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectTest, SaveDeletesNothingOutsideARealDataFolder)
{
    HDRPresetsDockWidget* dock = Gallery();
    // A relative or empty folder name deletes nothing (it would name the
    // working folder).
    const QString cwd = QDir::currentPath();
    // Makes the user folder the working folder, so that "" and "." would name it and a clean-up
    // there would hit real presets.
    QDir::setCurrent(UserFolder());
    QSettings project(ProjectFile(), QSettings::IniFormat);
    dock->SaveProject(project, "");
    dock->SaveProject(project, ".");
    // The working folder belongs to the whole process and must be restored for the tests that
    // follow.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(QFile::exists(UserFolder() + "pp_vu_000000.ini"));
    EXPECT_TRUE(QFile::exists(UserFolder() + "pp_vu_000001.ini"));
    // A link named like a copy is never followed; a folder is no copy.
    QDir().mkpath(DataFolder());
    // The name matches a preset copy, so the clean-up comes across the link. Whatever happens to
    // the link, the user preset behind it has to remain.
    QFile::link(UserFolder() + "pp_vu_000000.ini", DataFolder() + "/pp_vu_000000.ini");
    // Matches by name too, but it is a folder and must still be one after saving.
    QDir().mkpath(DataFolder() + "/pp_sub.ini");
    dock->SaveProject(project, DataFolder());
    EXPECT_TRUE(QFile::exists(UserFolder() + "pp_vu_000000.ini"));
    EXPECT_TRUE(QFileInfo(DataFolder() + "/pp_sub.ini").isDir());
}
