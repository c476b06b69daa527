// The presets dock's gallery: tile order, layout, filter buttons and counts,
// search and tags, favourites, and the thumbnail timer.
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "PresetsDockFixture.h"
#include "QZ_Global.h"
#include "hdrdialogs.h"

// A gallery over most category keys, a failed preset, a category that is no
// key, two user presets and tags.
class GalleryTest : public PresetsDockTest {
protected:
    // The tests name tiles by index, and this order sets them: 0 to 8 are the factory files as
    // written and 9 and 10 the user presets. Tile 5 fails to load, which leaves ten of eleven to
    // show. A preset added in between shifts the later indexes and changes counts and tag lists in
    // many tests.
    void WriteGallery()
    {
        Factory("pp_v3_000001_a.ini", "Sanft", "natural", "Wiese");
        Factory("pp_v3_000002_b.ini", "Traum", "surreal");
        Factory("pp_v3_000003_c.ini", "Weite", "landscape", "blue sky");
        Factory("pp_v3_000004_d.ini", "Berge", "landscape", "Sonnenuntergang, Meer");
        Factory("pp_v3_000005_e.ini", "Grau", "monochrome", "Grün");
        Factory("pp_v3_000006_f.ini", "Kaputt", "landscape", "kaputt", kMissingKernel);
        Factory("pp_v3_000007_g.ini", "Leuchte", "glow", "meer");
        Factory("pp_v3_000008_h.ini", "Himmel", "natural", "Sky");
        // Uses the label of a button as its category instead of a key such as "landscape", so it
        // must not be counted under "Landschaft".
        Factory("pp_v3_000009_i.ini", "Andere", "Landschaft");
        User("pp_vu_000000.ini", "Mein Erstes", "Ferien");
        User("pp_vu_000001.ini", "Mein Zweites");
    }
};

TEST_F(GalleryTest, OrderIsFactoryThenAddonsThenUserEachByName)
{
    // Files are written out of order, here and for the add-ons and user presets, so that the
    // sorted result cannot come from the order of creation.
    Factory("pp_v3_000002_b.ini", "B", "natural");
    Factory("pp_v3_000001_a.ini", "A", "natural");
    Factory("pp_v2_000001_old.ini", "Old", "natural");  // another generation is not listed
    WritePreset(AddonFolder() + "zz_2.ini", "Z2", "glow");
    WritePreset(AddonFolder() + "zz_1.ini", "Z1", "glow");
    WritePreset(AddonFolder() + "aa_1.ini", "A1", "glow");
    WritePreset(AddonFolder() + "bad.ini", "Bad", "glow");
    // Add-on groups follow their number, not their text: 1 "zz_", then 4 "b", then 5 "aa_", with
    // names sorted inside a group. The empty prefix and "../" list nothing; had the empty one
    // matched, aa_1.ini would stand before bad.ini. That file fits both "b" and "bad" but is
    // listed once.
    m_env.prefixes = {{5, "aa_"}, {1, "zz_"}, {2, ""}, {3, "../"}, {4, "b"}, {200, "bad"}};
    User("pp_vu_000001.ini", "U1");
    User("pp_vu_000000.ini", "U0");
    User("other.ini", "not a user preset name");
    HDRPresetsDockWidget* dock = MakeDock();
    EXPECT_TRUE(dock->HasFactoryPresets());
    const QStringList expected = {FactoryFolder() + "pp_v3_000001_a.ini", FactoryFolder() + "pp_v3_000002_b.ini",
                                  AddonFolder() + "zz_1.ini",            AddonFolder() + "zz_2.ini",
                                  AddonFolder() + "bad.ini",             AddonFolder() + "aa_1.ini",
                                  UserFolder() + "pp_vu_000000.ini",     UserFolder() + "pp_vu_000001.ini"};
    EXPECT_EQ(Paths(dock), expected);
    EXPECT_EQ(g_pHDRPresetsDockWidget, dock);
    // Building the dock neither starts the thumbnail timer nor selects a tile.
    EXPECT_FALSE(dock->PreviewTimer().isActive());
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), nullptr);
}

// User presets alone do not count as factory presets, even though the gallery is not empty then.
TEST_F(GalleryTest, WithoutFactoryPresetsTheDockSaysSo)
{
    User("pp_vu_000000.ini", "U0");
    HDRPresetsDockWidget* dock = MakeDock();
    EXPECT_FALSE(dock->HasFactoryPresets());
}

// One dock state with the number of tile columns it must give. The width is applied just when the
// dock floats.
struct SColumnCase {
    const char* name;
    bool floating;
    int width;
    int columns;
};

class ColumnTest : public GalleryTest, public ::testing::WithParamInterface<SColumnCase> {};

TEST_P(ColumnTest, TilesFillColumnsByTheDockWidth)
{
    const SColumnCase& c = GetParam();
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    // Fixes the tile size so that the column count depends on the dock width alone and not on
    // fonts or style. With 280 pixels a tile, 700 holds two and 900 three; 200 holds none in full
    // but still gets one column.
    for (int i = 0; i < dock->PresetCount(); ++i) dock->GetPresetGroupBox(i)->setFixedSize(280, 180);
    m_receiver->show();
    dock->setFloating(c.floating);
    dock->show();
    if (c.floating) {
        // The width limits are opened before the resize, otherwise the dock could refuse the 200
        // or 900 pixels. 16777215 is Qt's largest widget size, which means no maximum.
        dock->setMinimumWidth(100);
        dock->setMaximumWidth(16777215);
        dock->resize(c.width, 800);
    }
    // Lays out at once instead of waiting for the resize event to be delivered.
    dock->ReLayout();
    QGridLayout* grid = dock->PresetGridLayout();
    const QVector<int> visible = VisibleIndexes(dock);
    ASSERT_GE(visible.size(), 3);
    for (int k = 0; k < visible.size(); ++k) {
        int row = -1, column = -1, rs = 0, cs = 0;
        const int index = grid->indexOf(dock->GetPresetGroupBox(visible[k]));
        ASSERT_GE(index, 0) << k;
        grid->getItemPosition(index, &row, &column, &rs, &cs);
        // k counts visible tiles, not tile indexes, so a hidden tile must leave no gap. Tile 6
        // comes right after the failed tile 5 and is k = 5: with two columns it belongs in row 2,
        // column 1.
        EXPECT_EQ(row, k / c.columns) << k;
        EXPECT_EQ(column, k % c.columns) << k;
    }
    // The failed preset is in no cell.
    EXPECT_LT(grid->indexOf(dock->GetPresetGroupBox(5)), 0);
}

// The names become part of the test names, so they may hold just letters, digits and underscores
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Layout, ColumnTest,
                         ::testing::Values(SColumnCase{"floating700", true, 700, 2},
                                           SColumnCase{"floating900", true, 900, 3},
                                           SColumnCase{"floatingNarrow", true, 200, 1},
                                           SColumnCase{"docked", false, 312, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryTest, ButtonsShowCountsAndAFailedPresetIsNeverShownOrCounted)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    ASSERT_EQ(dock->FilterButtonCount(), 11);
    struct SExpect {
        int index;
        const char* text;
        bool enabled;
    };
    // "Alle" counts ten because the failed preset is left out of eleven. "Landschaft" counts Weite
    // and Berge, but neither the failed Kaputt nor Andere with its unknown category. A button with
    // no tiles is disabled and shows no number.
    const SExpect expect[] = {{0, "Alle: 10", true},       {1, "Benutzer: 2", true},    {2, "Natürlich: 2", true},
                              {3, "Surreal: 1", true},     {4, "Landschaft: 2", true},  {5, "Architektur", false},
                              {6, "Monochrom: 1", true},   {7, "Künstlerisch", false},  {8, "Farbtreue", false},
                              {9, "Leuchten: 1", true},    {10, "Favouriten", false}};
    for (const SExpect& e : expect) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(dock->FilterButton(e.index)->text(), QString::fromUtf8(e.text));
        EXPECT_EQ(dock->FilterButton(e.index)->isEnabled(), e.enabled);
    }
    EXPECT_TRUE(dock->IsFilterButtonChecked(0));
    EXPECT_TRUE(dock->GetPresetGroupBox(5)->m_bLoadFailed);
    // Index 5, the failed preset, is missing even under "Alle".
    EXPECT_EQ(VisibleIndexes(dock), (QVector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
    EXPECT_EQ(dock->GetActiveCategoryName(), "Alle");

    // The category that is no key shows only under "Alle"; "Landschaft"
    // shows its two loaded presets and selects the first one.
    dock->SelectFilterButton(4);
    EXPECT_EQ(VisibleIndexes(dock), (QVector<int>{2, 3}));
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), dock->GetPresetGroupBox(2));
    EXPECT_TRUE(dock->GetPresetGroupBox(2)->m_bCurrent);
    dock->SelectFilterButton(4);  // clicking the checked button keeps it
    EXPECT_TRUE(dock->IsFilterButtonChecked(4));
    EXPECT_EQ(VisibleIndexes(dock), (QVector<int>{2, 3}));
    // Switching the category moves the selection to the first tile of the new view and unchecks
    // the old button.
    dock->SelectFilterButton(1);
    EXPECT_EQ(VisibleIndexes(dock), (QVector<int>{9, 10}));
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), dock->GetPresetGroupBox(9));
    EXPECT_FALSE(dock->IsFilterButtonChecked(4));
}

TEST_F(GalleryTest, TypingUnderACategorySwitchesToAllAndKeepsTheSelection)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    dock->SelectFilterButton(6);  // "Monochrom": selects tile 4
    ASSERT_EQ(dock->GetSelectedPresetGroupBox(), dock->GetPresetGroupBox(4));
    // Taken after the category click, because choosing a category selects a tile and may add calls
    // of its own.
    const int callsBefore = m_receiver->calls.size();
    // Typed key by key, so the switch to "Alle" already happens on the first letter. A click on a
    // category clears the search field, but this switch must not, or the "s" would be lost.
    QTest::keyClicks(dock->SearchLineEdit(), "sky");
    EXPECT_TRUE(dock->IsFilterButtonChecked(0));
    EXPECT_FALSE(dock->IsFilterButtonChecked(6));
    EXPECT_EQ(dock->SearchLineEdit()->text(), "sky");
    EXPECT_EQ(VisibleIndexes(dock), (QVector<int>{2, 7}));  // tag "blue sky", tag "Sky"
    // Tile 4 does not match the search and is hidden now, yet it stays selected.
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), dock->GetPresetGroupBox(4));
    EXPECT_EQ(m_receiver->calls.size(), callsBefore);  // typing never chooses a preset
    // "sky" is a word of the tag "blue sky": its entry is shown; a text that
    // is no entry shows entry 0.
    EXPECT_EQ(dock->FilterTags().value(dock->FilterTagComboBox()->currentIndex()), "sky");
    // The field now holds "skyx", which is neither a tag entry nor part of any tile's text, so the
    // view is empty.
    QTest::keyClicks(dock->SearchLineEdit(), "x");
    EXPECT_EQ(dock->FilterTagComboBox()->currentIndex(), 0);
    EXPECT_TRUE(VisibleIndexes(dock).isEmpty());

    // A word that is a tag entry selects it; an empty field shows all again.
    dock->SearchLineEdit()->setText("Sky");
    // Entries are matched with their case here: "Sky" from tile 7 is chosen and not "sky",
    // although the filter itself ignores case.
    EXPECT_EQ(dock->FilterTags().value(dock->FilterTagComboBox()->currentIndex()), "Sky");
    dock->SearchLineEdit()->clear();
    // Entries 0 and 1 both look empty but differ in use: 0 stands for a search text that is no
    // entry, 1 for an empty search field.
    EXPECT_EQ(dock->FilterTagComboBox()->currentIndex(), 1);
    EXPECT_EQ(VisibleIndexes(dock).size(), 10);
    // A category click clears the search text.
    dock->SearchLineEdit()->setText("Mein");
    dock->SelectFilterButton(2);
    EXPECT_EQ(dock->SearchLineEdit()->text(), "");
    // The search for "Mein" is gone: it would have matched the user tiles, while "Natürlich" shows
    // tiles 0 and 7.
    EXPECT_EQ(VisibleIndexes(dock), (QVector<int>{0, 7}));
}

// A tag of several words enters as a whole and then word by word, with the comma removed:
// "Sonnenuntergang, Meer" adds itself, "Sonnenuntergang" and "Meer". The "meer" of tile 6 and the
// "Sky" of tile 7 differ in case from earlier entries and are kept.
TEST_F(GalleryTest, TagListHoldsWholeTagsAndTheirWords)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    // Gallery order; failed presets' tags enter too; duplicates compare with case.
    const QStringList expected = {"", "", "Wiese", "blue sky", "blue", "sky", "Sonnenuntergang, Meer",
                                  "Sonnenuntergang", "Meer", "Grün", "kaputt", "meer", "Sky", "Ferien"};
    EXPECT_EQ(dock->FilterTags(), expected);
    // The box and FilterTags() must have the same length and order, since a box index is used to
    // look up the tag.
    ASSERT_EQ(dock->FilterTagComboBox()->count(), expected.size());
    EXPECT_EQ(dock->FilterTagComboBox()->currentIndex(), 1);
    // Choosing an entry writes it into the search field, which filters.
    dock->FilterTagComboBox()->setCurrentIndex(expected.indexOf("Meer"));
    EXPECT_EQ(dock->SearchLineEdit()->text(), "Meer");
    // Choosing the entry "Meer" also finds tile 6 with its tag "meer", because the search ignores
    // case even though the list does not.
    EXPECT_EQ(VisibleIndexes(dock), (QVector<int>{3, 6}));
    dock->FilterTagComboBox()->setCurrentIndex(0);
    EXPECT_EQ(dock->SearchLineEdit()->text(), "");
}

// Adding and looking up ignore case, while removing needs the exact path. The file holds one path
// on each line, with a newline after the last one too.
TEST_F(GalleryTest, FavouritesListIsLinesAddIgnoresCaseRemoveDoesNot)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    const QString path = dock->GetPresetGroupBox(0)->m_pPostProcessing->m_sSettingsPath;
    HDRPresetGroupBox::HandleFavouritesList(true, path);
    // The same path in capitals counts as present already, so the file read below has two lines
    // and not three.
    HDRPresetGroupBox::HandleFavouritesList(true, path.toUpper());
    HDRPresetGroupBox::HandleFavouritesList(true, "/x/second.ini");
    QFile file(HDRPresetGroupBox::FavouritesFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), (path + "\n/x/second.ini\n").toUtf8());
    file.close();
    EXPECT_TRUE(HDRPresetGroupBox::IsInFavouritesList(path.toUpper()));
    HDRPresetGroupBox::HandleFavouritesList(false, path.toUpper());  // not exactly equal: stays
    EXPECT_TRUE(HDRPresetGroupBox::IsInFavouritesList(path));
    HDRPresetGroupBox::HandleFavouritesList(false, path);
    EXPECT_FALSE(HDRPresetGroupBox::IsInFavouritesList(path));

    // The favourite button of a tile: the filter follows at once.
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(1);
    // The click must reach the list file and the filter button of the dock without a further call.
    // The "/x/second.ini" line is still in the file, but no tile has that path, so the button
    // counts 1.
    tile->m_pFavouriteButton->click();
    EXPECT_TRUE(HDRPresetGroupBox::IsInFavouritesList(tile->m_pPostProcessing->m_sSettingsPath));
    EXPECT_TRUE(dock->FilterButton(10)->isEnabled());
    EXPECT_EQ(dock->FilterButton(10)->text(), "Favouriten: 1");
    dock->SelectFilterButton(10);
    EXPECT_EQ(VisibleIndexes(dock), (QVector<int>{1}));
    // The view must not stay on a filter that has just become empty and disabled, so the dock goes
    // back to "Alle" by itself. Unmatched lines in the file do not keep the button enabled.
    tile->m_pFavouriteButton->click();  // the last favourite goes: back to "Alle"
    EXPECT_FALSE(dock->FilterButton(10)->isEnabled());
    EXPECT_TRUE(dock->IsFilterButtonChecked(0));
    EXPECT_EQ(VisibleIndexes(dock).size(), 10);
}

TEST_F(GalleryTest, TileButtonsFollowThePresetKind)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    // isVisible() is true just when the parents are shown too, so receiver and dock must be on
    // screen before the buttons can be checked. Otherwise the checks for hidden buttons would pass
    // without proving a thing.
    m_receiver->show();
    dock->show();
    HDRPresetGroupBox* factory = dock->GetPresetGroupBox(0);
    HDRPresetGroupBox* user = dock->GetPresetGroupBox(9);
    EXPECT_FALSE(factory->m_bUserPreset);
    EXPECT_TRUE(user->m_bUserPreset);
    for (QPushButton* b : {factory->m_pFavouriteButton, factory->m_pCopyButton, factory->m_pReloadButton})
        EXPECT_TRUE(b->isVisible());
    for (QPushButton* b : {factory->m_pSaveButton, factory->m_pRenameButton, factory->m_pDeleteButton,
                           factory->m_pTagButton, factory->m_pMoveUpButton, factory->m_pMoveDownButton})
        EXPECT_FALSE(b->isVisible());
    for (QPushButton* b : {user->m_pSaveButton, user->m_pRenameButton, user->m_pDeleteButton, user->m_pTagButton})
        EXPECT_TRUE(b->isVisible());
    // A user preset gets the editing buttons but not this one, which stays hidden on both kinds of
    // tile.
    EXPECT_FALSE(user->m_pMoveUpButton->isVisible());
    // A user tile is titled "user" and its name; the preset's category does not appear.
    EXPECT_EQ(user->title(), "user Mein Erstes");
    EXPECT_EQ(dock->GetPresetGroupBox(1)->size(), dock->GetPresetGroupBox(0)->size());
}

TEST_F(GalleryTest, AClickMakesATileCurrentAndTheOnlyHighlightedOne)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    m_receiver->show();
    dock->show();
    HDRPresetGroupBox* a = dock->GetPresetGroupBox(1);
    HDRPresetGroupBox* b = dock->GetPresetGroupBox(3);
    // A real mouse click on the label takes the same path as a user's click, including the event
    // handling of the label.
    QTest::mouseClick(a->m_pLabel, Qt::LeftButton);
    QTest::mouseClick(b->m_pLabel, Qt::LeftButton);
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), b);
    EXPECT_FALSE(a->IsLabelHighlighted());
    EXPECT_TRUE(b->m_bCurrent);
    EXPECT_FALSE(a->m_bCurrent);
    EXPECT_EQ(m_receiver->current, b->m_pPostProcessing);
    ASSERT_GE(m_receiver->calls.size(), 2);
    // Looks at the call before the last one, so the tests need at least two calls in the list, as
    // asserted above.
    EXPECT_EQ(m_receiver->calls[m_receiver->calls.size() - 2].mode, -1);
    // A second click on the current tile must not switch its highlight off.
    QTest::mouseClick(b->m_pLabel, Qt::LeftButton);  // stays highlighted
    EXPECT_TRUE(b->IsLabelHighlighted());
}

// ---- thumbnails ---------------------------------------------------------------------------------

class ThumbnailTest : public GalleryTest {
protected:
    // The dock is shown because a tick renders nothing while it is hidden.
    HDRPresetsDockWidget* ShownDock()
    {
        WriteGallery();
        HDRPresetsDockWidget* dock = MakeDock();
        m_receiver->show();
        dock->show();
        return dock;
    }
};

TEST_F(ThumbnailTest, TheCurrentTileAndTheMainPreviewComeFirstThenTheGalleryInOrder)
{
    MakeSeries(false);
    HDRPresetsDockWidget* dock = ShownDock();
    // Marks the tile directly instead of clicking it, so that it is current but nothing has been
    // rendered for it yet.
    dock->GetPresetGroupBox(7)->m_bCurrent = true;
    m_receiver->calls.clear();
    // The current tile is handled at once with two calls, mode 1 before mode 0. The rest is left
    // to the timer, so one call does not block the program for the whole gallery.
    dock->CreateAllPreviews(true);
    ASSERT_EQ(m_receiver->calls.size(), 2);
    EXPECT_EQ(m_receiver->calls[0].tile, dock->GetPresetGroupBox(7));
    EXPECT_EQ(m_receiver->calls[0].mode, 1);
    EXPECT_EQ(m_receiver->calls[1].tile, dock->GetPresetGroupBox(7));
    EXPECT_EQ(m_receiver->calls[1].mode, 0);
    EXPECT_TRUE(dock->GetPresetGroupBox(7)->IsLabelHighlighted());
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{7}));
    EXPECT_TRUE(dock->PreviewTimer().isActive());
    EXPECT_EQ(dock->PreviewTimer().interval(), 20);
    // Ticks are called by hand, so the steps do not depend on the timer or the speed of the
    // machine. Under "Alle" a tick takes the next two tiles that are not done: first 0 and 1, then
    // 2 and 3. Tile 7 will be passed over later.
    dock->createOnePreview();
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{0, 1, 7}));
    dock->createOnePreview();
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{0, 1, 2, 3, 7}));
}

TEST_F(ThumbnailTest, ACheckedCategoryRendersItsTilesFirst)
{
    MakeSeries(false);
    HDRPresetsDockWidget* dock = ShownDock();
    dock->SelectFilterButton(4);  // "Landschaft": tiles 2, 3 and the failed 5
    dock->CreateAllPreviews(true);
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{2}));
    // A tick takes one tile from the checked category and one from the whole gallery: 3 with 0,
    // then 5 with 1. Once the category is used up, just the gallery tile is left, so 4 and 6 come
    // one at a time. The failed tile 5 takes its turn and counts as done.
    const QVector<QVector<int>> steps = {{0, 2, 3},        {0, 1, 2, 3, 5},      {0, 1, 2, 3, 4, 5},
                                         {0, 1, 2, 3, 4, 5, 6}};
    for (const QVector<int>& expected : steps) {
        dock->createOnePreview();
        EXPECT_EQ(DoneIndexes(dock), expected);
    }
}

TEST_F(ThumbnailTest, TheFavouritesViewRendersOneTileATick)
{
    MakeSeries(false);
    HDRPresetsDockWidget* dock = ShownDock();
    HDRPresetGroupBox::HandleFavouritesList(true, dock->GetPresetGroupBox(6)->m_pPostProcessing->m_sSettingsPath);
    // The favourite was added through the static list function and not by a tile button, so the
    // dock has to refresh its filter buttons before button 10 can be selected.
    dock->EnableFilterButtons();
    dock->SelectFilterButton(10);
    dock->CreateAllPreviews(true);
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{6}));
    // The single favourite is already done, so the tick adds just the next gallery tile, which is
    // 0.
    dock->createOnePreview();
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{0, 6}));
}

TEST_F(ThumbnailTest, NothingRendersWhileHiddenOrWithoutASeries)
{
    HDRPresetsDockWidget* dock = ShownDock();
    // Without a selected tile the first one is used, and it is marked done even with no series.
    // The ticks that follow must add nothing until a series is there and the dock is shown.
    dock->CreateAllPreviews(true);
    dock->createOnePreview();  // no series
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{0}));
    MakeSeries(false);
    dock->hide();
    dock->createOnePreview();
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{0}));
    dock->show();
    // Work goes on where it stopped, with tiles 1 and 2: the ticks without effect have not marked
    // anything as done.
    dock->createOnePreview();
    EXPECT_EQ(DoneIndexes(dock), (QVector<int>{0, 1, 2}));
}

TEST_F(ThumbnailTest, ATickRendersTheThumbnailFromTheSeriesPreview)
{
    MakeSeries(true);
    HDRPresetsDockWidget* dock = ShownDock();
    dock->CreateAllPreviews(true);
    // CreateAllPreviews has dealt with tile 0, so this tick renders 1 and 2. Tile 3 must still be
    // without a picture below.
    dock->createOnePreview();
    const QPixmap picture = dock->GetPresetGroupBox(1)->m_pLabel->pixmap();
    ASSERT_FALSE(picture.isNull());
    // The label's size fitted to the 3:2 picture.
    EXPECT_EQ(picture.width(), 230);
    // A width of 230 at 3:2 gives a height of 153.3; the tolerance allows for rounding either way.
    EXPECT_NEAR(picture.height(), 153, 1);
    EXPECT_TRUE(dock->GetPresetGroupBox(3)->m_pLabel->pixmap().isNull());
    // Clearing must also stop the timer, or the next tick would start to fill the tiles again.
    dock->ClearAllPreviews();
    EXPECT_TRUE(dock->GetPresetGroupBox(1)->m_pLabel->pixmap().isNull());
    EXPECT_FALSE(dock->PreviewTimer().isActive());
}

// The guards share one static counter, so nested scopes can each open one without knowing about
// the others.
TEST_F(ThumbnailTest, StopGuardsNestAndTheLastOneRestartsTheTimer)
{
    HDRPresetsDockWidget* dock = ShownDock();
    dock->PreviewTimer().start(20);
    ASSERT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 0u);
    {
        HDRPresetTimerStopHelper outer;
        EXPECT_FALSE(dock->PreviewTimer().isActive());
        {
            HDRPresetTimerStopHelper inner;
            EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 2u);
        }
        // The inner guard has ended, but the count is still 1, so the timer must stay stopped.
        EXPECT_FALSE(dock->PreviewTimer().isActive());
    }
    EXPECT_TRUE(dock->PreviewTimer().isActive());
    EXPECT_EQ(dock->PreviewTimer().interval(), 20);
    dock->StopAllPreviews();
    EXPECT_FALSE(dock->PreviewTimer().isActive());
    dock->SetAllPresetsCalculated();
    // Marks failed and hidden tiles too, so the number done equals the full count of tiles and not
    // the ten visible ones.
    EXPECT_EQ(DoneIndexes(dock).size(), dock->PresetCount());
}

// Only the first of nested guards stops the timer and only the outermost one
// restarts it: a timer started by hand inside the nest stays running when a
// further guard opens, and one stopped by hand stays stopped when an inner
// guard ends.
TEST_F(ThumbnailTest, OnlyTheFirstGuardStopsAndOnlyTheLastRestarts)
{
    HDRPresetsDockWidget* dock = ShownDock();
    QTimer& timer = dock->PreviewTimer();
    const int depths[] = {1, 2, 5};
    for (int depth : depths) {
        SCOPED_TRACE(depth);
        timer.start(20);
        // The guards are kept on the heap so that the loop can open any depth and end them one by
        // one from the innermost outwards.
        std::vector<std::unique_ptr<HDRPresetTimerStopHelper>> guards;
        for (int i = 0; i < depth; ++i) {
            guards.push_back(std::make_unique<HDRPresetTimerStopHelper>());
            EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, unsigned(i + 1));
            if (i == 0) EXPECT_FALSE(timer.isActive());
            else EXPECT_TRUE(timer.isActive());
            // Starts the timer by hand inside the nest. At the next step it must still be running,
            // which shows that a further guard leaves it alone.
            timer.start(20);
        }
        while (guards.size() > 1) {
            // Stopped by hand before an inner guard ends, so a restart by that guard would show
            // up. With depth 5 this runs four times; the last guard is then ended separately and
            // must restart the timer at 20 ms.
            timer.stop();
            guards.pop_back();
            EXPECT_FALSE(timer.isActive());
        }
        guards.pop_back();
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), 20);
        EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 0u);
    }
    timer.stop();
}

// A plain TEST without the fixture, so there is no dock to act on. The guard must then leave the
// timer out and still keep its count balanced.
TEST(PresetTimerStopHelper, WithoutADockAGuardOnlyCounts)
{
    // Relies on earlier tests having removed their dock and reset the global pointer.
    ASSERT_EQ(g_pHDRPresetsDockWidget, nullptr);
    {
        HDRPresetTimerStopHelper guard;
        EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 1u);
    }
    EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 0u);
}

TEST_F(ThumbnailTest, APendingScrollPositionOfZeroIsApplied)
{
    HDRPresetsDockWidget* dock = ShownDock();
    // Small enough that the tiles do not fit. Without a scroll range the bar would stay at 0 and
    // the checks below would prove nothing.
    dock->resize(312, 500);
    dock->ReLayout();
    QScrollBar* bar = dock->PresetScrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // -1 means that no position is waiting, so the bar must stay where it is. 0 is a real
    // position, the top, and must not be mistaken for none.
    dock->m_iPendingScrollVer = -1;
    dock->CreateAllPreviews(true);
    EXPECT_EQ(bar->value(), bar->maximum());
    dock->m_iPendingScrollVer = 0;
    dock->CreateAllPreviews(true);
    EXPECT_EQ(bar->value(), 0);
    // The position is used once and then reset, so later runs do not move the view again.
    EXPECT_EQ(dock->m_iPendingScrollVer, -1);
}

TEST_F(ThumbnailTest, WithEveryTileFilteredOutTileZeroIsComputed)
{
    HDRPresetsDockWidget* dock = ShownDock();
    dock->SearchLineEdit()->setText("nothing matches this");
    ASSERT_TRUE(VisibleIndexes(dock).isEmpty());
    m_receiver->calls.clear();
    dock->CreateAllPreviews(true);
    // With nothing visible there is no selected tile, yet the main picture still needs a preset.
    // Tile 0 is used then, even though the filter hides it.
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), nullptr);
    ASSERT_EQ(m_receiver->calls.size(), 2);
    EXPECT_EQ(m_receiver->calls[0].tile, dock->GetPresetGroupBox(0));
    EXPECT_EQ(m_receiver->calls[1].tile, dock->GetPresetGroupBox(0));
}

// ---- the tile's reset and button visibility ------------------------------------------------------

TEST_F(GalleryTest, ResetRereadsTheFileAsksWhenToldAndMarksThePresetCurrent)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(0);
    // The name in memory now differs from "Sanft" in the file, so a reread of the file can be
    // recognised by it.
    tile->m_pPostProcessing->m_sDisplayName = "changed";
    tile->SetReloadButtonEnabledState(true);
    tile->SetSaveButtonEnabledState(true);
    struct SCase {
        bool ask;
        bool yes;
        bool reset;
    };
    // Covers a refused question, an accepted one and a reset without a question. The last case has
    // yes set to false, which must not matter because no box appears.
    for (const SCase& c : {SCase{true, false, false}, SCase{true, true, true}, SCase{false, false, true}}) {
        SCOPED_TRACE(c.ask * 2 + c.yes);
        // Set again for each case, because a successful reset restores the name and disables the
        // button.
        tile->m_pPostProcessing->m_sDisplayName = "changed";
        tile->SetReloadButtonEnabledState(true);
        m_env.ask = c.ask;
        m_receiver->calls.clear();
        int asked = 0;
        GUI::SetModalAnswer([&](QDialog* d) {
            ++asked;
            auto* box = qobject_cast<HDRMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Voreinstellung zurücksetzen");
            // The question quotes the name in memory and not the one in the file, which is read
            // after the answer.
            EXPECT_EQ(box->text(), "Soll die Voreinstellung \"changed\" wirklich zurückgesetzt werden?");
            (c.yes ? box->YesButton() : box->NoButton())->click();
        });
        tile->m_pReloadButton->click();
        // The handler refers to variables of this loop pass, so it must be removed before they go
        // out of scope.
        GUI::SetModalAnswer({});
        EXPECT_EQ(asked, c.ask ? 1 : 0);
        EXPECT_EQ(tile->m_pPostProcessing->m_sDisplayName, c.reset ? "Sanft" : "changed");
        // A completed reset leaves nothing to reload, so the button goes off. A refused one keeps
        // the button, the changed name and the preview untouched.
        EXPECT_EQ(tile->IsReloadButtonEnabled(), !c.reset);
        EXPECT_EQ(m_receiver->calls.isEmpty(), !c.reset);
        if (c.reset) {
            EXPECT_TRUE(tile->IsLabelHighlighted());
            EXPECT_TRUE(tile->m_bCurrent);
        }
    }
}

TEST_F(GalleryTest, ResetOfAPresetThatNowFailsMarksItAndStillSelectsIt)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(1);
    // The preset loaded well when the dock was built; now its file is replaced by one that names a
    // missing kernel, so the failure first appears on the reread.
    WritePreset(tile->m_pPostProcessing->m_sSettingsPath, "Traum", "surreal", "", kMissingKernel);
    tile->reloadClicked(true, false);
    EXPECT_TRUE(tile->m_bLoadFailed);
    EXPECT_TRUE(tile->IsLabelHighlighted());
    ASSERT_FALSE(m_receiver->calls.isEmpty());
    // Even a tile that has just failed is rendered and highlighted, so the user still sees which
    // one was reset.
    EXPECT_EQ(m_receiver->calls.first().tile, tile);
}

TEST_F(GalleryTest, HideAllButtonsKeepsTheHighlightButDrawsItPlain)
{
    WriteGallery();
    HDRPresetsDockWidget* dock = MakeDock();
    m_receiver->show();
    dock->show();
    // A user tile is taken because it shows more buttons than a factory tile, so there is more to
    // hide.
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(9);
    tile->SetLabelHighlight(true);
    const QString highlighted = tile->m_pLabel->styleSheet();
    tile->HideAllButtons();
    EXPECT_TRUE(tile->IsLabelHighlighted());
    // The highlight state and its drawing are separate: the flag stays set, and just the style of
    // the label changes.
    EXPECT_NE(tile->m_pLabel->styleSheet(), highlighted);
    // Searches the child widgets instead of naming the buttons, so a button added to the tile
    // later is checked as well.
    for (QPushButton* b : tile->findChildren<QPushButton*>()) EXPECT_FALSE(b->isVisible());
}
