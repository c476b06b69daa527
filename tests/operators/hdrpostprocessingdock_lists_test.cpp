// Catalogue lists and the filter stack: sort order, filters, headers, stack
// heights, stack actions and reordering.
#include <QPushButton>
#include <QSignalSpy>

#include "DockTestUtil.h"
#include "GUI_LineEdit.h"
#include "hdrcollapsible.h"
#include "hdrpostprocessinglists.h"

namespace {

struct SortCase {
    const char* a;
    const char* b;
    bool less;
};
// Texts are compared by lower-case code unit, not by the rules of a language: z is 0x7A and ä is
// 0xE4, so Zylinder comes before Ärger, and Öl does not come before Zz. A text that begins another
// one comes first. Texts that differ only in case are not less than each other, as a sort function
// requires for equal elements.
const SortCase kSortCases[] = {
    {"automatischer Schwarz/Weißpunkt", "Bleach Bypass", true},
    {"Zylinder", "Ärger", true},
    {"Ärger", "zebra", false},
    {"Entrauschen", "Entrauschen (Banding)", true},
    {"Öl", "Zz", false},
    {"abc", "ABC", false},
};

// The comparison is a static function, so the test needs no dock and no fixture.
TEST(ListSort, LowerCaseCodeUnitOrder)
{
    for (const SortCase& c : kSortCases)
        EXPECT_EQ(HDRPostProcessingDockWidget::caseInsensitiveLessThan(QString::fromUtf8(c.a), QString::fromUtf8(c.b)),
                  c.less)
            << c.a << " < " << c.b;
}

class ListsTest : public DockTest {
protected:
    // Two enhance operators (one panorama-capable), one smooth, two with the
    // same display text, added as an add-on catalogue.
    void SetUp() override
    {
        // The add-on has to be registered between the base set-up and MakeDock, because the
        // constructor reads the add-on catalogues.
        DockTest::SetUp();
        // The replace call applies to the text of the first operator alone, so MP_test_pano is the
        // one of these five that gets pano="1".
        const QString ops =
            FixtureOperator("MP_test_pano", "Zzz Panorama", "enhance", "visible=\"1\" version=\"0\"", "")
                .replace("pano=\"0\"", "pano=\"1\"") +
            FixtureOperator("MP_test_flat", "Zzz Flach", "enhance", "visible=\"1\" version=\"0\"", "") +
            FixtureOperator("MP_test_twin1", "Zwilling", "smooth", "visible=\"1\" version=\"0\"", "") +
            FixtureOperator("MP_test_twin2", "Zwilling", "smooth", "visible=\"1\" version=\"0\"", "") +
            FixtureOperator("MP_test_umlaut", "Ölfarbe", "smooth", "visible=\"1\" version=\"0\"", "");
        AddAddon(0, "lists.xml", FixtureCatalogue(ops).toUtf8());
        MakeDock();
    }
    int Shown() const
    {
        int n = 0;
        for (int r = 0; r < m_dock->m_pPostProcessList->count(); ++r)
            if (!m_dock->m_pPostProcessList->item(r)->isHidden()) ++n;
        return n;
    }
    // Needs a kernel that has a list item. MP_test_twin2 has none, its entry being null, so it
    // must not be asked for here.
    bool ShownKernel(const QString& kernel) const
    {
        return !m_dock->m_aOperatorItems[IndexOf(kernel)]->isHidden();
    }
};

TEST_F(ListsTest, SortedBlocksWithDuplicatesDeleted)
{
    HDRPostProcessListWidget* list = m_dock->m_pPostProcessList;
    QStringList smooth;
    // Colour 5 belongs to "smooth", counted from tonemapping at 0. The texts are gathered in list
    // order, so the sort order can be read from the result.
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->background().color() == HDRPostProcessingDockWidget::s_PPOperatorColors[5])
            smooth << list->item(r)->text();
    ASSERT_GE(smooth.size(), 2);
    // ö is 0xF6 and sorts behind the ASCII letters, so Ölfarbe ends the block, even after
    // Zwilling.
    EXPECT_EQ(smooth.last(), QString::fromUtf8("Ölfarbe"));
    EXPECT_EQ(smooth.count("Zwilling"), 1);
    // The second twin was never shown: its item is gone.
    EXPECT_EQ(m_dock->m_aOperatorItems[IndexOf("MP_test_twin2")], nullptr);
    EXPECT_NE(m_dock->m_aOperatorItems[IndexOf("MP_test_twin1")], nullptr);
    const int n = m_dock->m_pTonemappingList->count();
    // 18 pixels per row less 3, but at least 69: 11 rows give 195, while one to four rows give 69.
    EXPECT_EQ(m_dock->m_pTonemappingList->height(), std::max(69, 18 * n - 3));
}

TEST_F(ListsTest, NoneThenPanoramaHidesAllAndAllShowsThePanoramaCapable)
{
    HDRPostProcessListWidget* list = m_dock->m_pPostProcessList;
    const int all = list->count();
    EXPECT_EQ(Shown(), all);
    // The panorama toggle narrows what the category filters leave. None turns the categories off,
    // so nothing can be shown. All turns them on again but leaves the toggle set, so just the
    // panorama-capable rows appear.
    emit list->contextFilterNone();
    emit list->contextFilterPanorama();
    EXPECT_TRUE(m_dock->m_pFilterPanoramaButton->isChecked());
    EXPECT_EQ(Shown(), 0);
    emit list->contextFilterAll();
    EXPECT_TRUE(ShownKernel("MP_test_pano"));
    EXPECT_FALSE(ShownKernel("MP_test_flat"));
    for (int r = 0; r < list->count(); ++r) {
        const int i = m_dock->FindOperatorListItemIdx(list->item(r)->data(Qt::UserRole).toUInt());
        EXPECT_EQ(!list->item(r)->isHidden(), m_dock->m_vOperators[i].bPano) << list->item(r)->text().toStdString();
    }
}

TEST_F(ListsTest, SearchIgnoresCaseAndKeepsCategoryFilter)
{
    m_dock->m_pFilterSearchEdit->setText("ZZZ");
    EXPECT_TRUE(ShownKernel("MP_test_pano"));
    EXPECT_TRUE(ShownKernel("MP_test_flat"));
    EXPECT_FALSE(ShownKernel("MP_test_twin1"));
    // The search and the category buttons apply together: with "ZZZ" still in the field, switching
    // enhance off hides its matches.
    m_dock->m_pFilterEnhanceButton->click();  // enhance off
    EXPECT_FALSE(ShownKernel("MP_test_pano"));
    m_dock->m_pFilterSearchEdit->setText("nothing matches this");
    EXPECT_EQ(Shown(), 0);
    // Clearing the search does not reset the buttons, so the smooth operator returns while the
    // enhance one stays hidden.
    m_dock->m_pFilterSearchEdit->clear();
    EXPECT_TRUE(ShownKernel("MP_test_twin1"));
    EXPECT_FALSE(ShownKernel("MP_test_flat"));
}

TEST_F(ListsTest, StackHeightFollowsItsRows)
{
    CPostProcessing preset;
    m_dock->SetCurrentPostProcessing(&preset);
    // The height is 22 pixels plus 20 per row, counted up to nine rows: 22 + 20 = 42, 22 + 9 * 20
    // = 202, and twelve rows stay at 202.
    const struct {
        int rows;
        int height;
    } cases[] = {{0, 22}, {1, 42}, {9, 202}, {12, 202}};
    QListWidgetItem* item = m_dock->m_aOperatorItems[0];
    // Rows are added and not removed between the cases, so the row counts must ascend. The same
    // catalogue item can be added repeatedly and gives a new stack entry each time.
    for (const auto& c : cases) {
        while (m_dock->m_pChosenFilterList->count() < c.rows) m_dock->addNewOperator(item);
        // In the case with 0 rows nothing was added, so the height update has to be requested
        // here.
        m_dock->updateListHeader();
        EXPECT_EQ(m_dock->m_pChosenFilterList->height(), c.height) << c.rows;
    }
    EXPECT_EQ(preset.m_vOperators.size(), 12);
}

struct ActionCase {
    int selected;  // -1 none
    int button;    // 0 all on, 1 up to this, 2 only this, 3 all off
    std::vector<bool> checked;
};
// The cases run one after another on the same stack. With nothing selected, "up to this" counts as
// row 0: rows 1 to 3, still on from the first case, must go off. All on follows directly on all
// off, so it has to switch all six rows.
const ActionCase kActionCases[] = {
    {3, 1, {true, true, true, true, false, false}}, {-1, 1, {true, false, false, false, false, false}},
    {2, 2, {false, false, true, false, false, false}}, {-1, 3, {false, false, false, false, false, false}},
    {-1, 0, {true, true, true, true, true, true}},
};

TEST_F(ListsTest, StackActionsSwitchRowsAndAlwaysRecalculate)
{
    CPostProcessing preset;
    m_dock->SetCurrentPostProcessing(&preset);
    for (int i = 0; i < 6; ++i) m_dock->addNewOperator(m_dock->m_aOperatorItems[i]);
    QPushButton* buttons[4] = {m_dock->m_pStackAllActiveButton, m_dock->m_pStackUpToThisButton,
                               m_dock->m_pStackOnlyThisButton, m_dock->m_pStackAllInactiveButton};
    QSignalSpy spy(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    _QListWidget* list = m_dock->m_pChosenFilterList;
    for (const ActionCase& c : kActionCases) {
        list->clearSelection();
        if (c.selected >= 0) list->item(c.selected)->setSelected(true);
        preset.m_bModified = false;
        spy.clear();
        buttons[c.button]->click();
        EXPECT_TRUE(preset.m_bModified);
        // A click can change several rows but must ask for one calculation, not for one per row.
        EXPECT_EQ(spy.count(), 1);
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(list->item(r)->checkState() == Qt::Checked, c.checked[r]) << c.button << " row " << r;
            // The check mark in the list and bActive in the preset record the same state and must
            // agree after the action.
            EXPECT_EQ(preset.m_vOperators[r].bActive, c.checked[r]);
        }
    }
}

TEST_F(ListsTest, ReorderingAnInactiveRowOnlyReordersTheChain)
{
    CPostProcessing preset;
    m_dock->SetCurrentPostProcessing(&preset);
    for (int i = 0; i < 3; ++i) m_dock->addNewOperator(m_dock->m_aOperatorItems[i]);
    _QListWidget* list = m_dock->m_pChosenFilterList;
    const QString first = preset.m_vOperators[0].sKernel;
    const QString last = preset.m_vOperators[2].sKernel;
    // The row is switched off before the spies exist, so this change is not counted.
    list->item(2)->setCheckState(Qt::Unchecked);
    QSignalSpy order(list, &_QListWidget::orderChanged);
    QSignalSpy spy(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    list->MoveItem(list->item(2), true);
    EXPECT_EQ(order.count(), 1);
    EXPECT_EQ(spy.count(), 0);
    // Rows 0, 1, 2 are now in the order 2, 0, 1. The chain follows the list, and the inactive
    // state moves along with its row.
    EXPECT_EQ(preset.m_vOperators[0].sKernel, last);
    EXPECT_EQ(preset.m_vOperators[1].sKernel, first);
    EXPECT_FALSE(preset.m_vOperators[0].bActive);
    // Moving the first row to the top changes nothing and says nothing.
    list->MoveItem(list->item(0), true);
    EXPECT_EQ(order.count(), 1);
    // Moving an active row recalculates.
    list->MoveItem(list->item(1), false);
    EXPECT_EQ(spy.count(), 1);
    // The order 2, 0, 1 has become 2, 1, 0, so the kernel that began the chain now ends it.
    EXPECT_EQ(preset.m_vOperators[2].sKernel, first);
}

TEST_F(ListsTest, RemovingAndCopyingRows)
{
    CPostProcessing preset;
    m_dock->SetCurrentPostProcessing(&preset);
    for (int i = 0; i < 3; ++i) m_dock->addNewOperator(m_dock->m_aOperatorItems[i]);
    // The value is written into the preset directly, not through the page. The copy must carry
    // 0.77, so it has to come from the chain entry and not from the catalogue's default.
    preset.m_vOperators[0].vParameters[0].pfValues[0] = 0.77f;
    _QListWidget* list = m_dock->m_pChosenFilterList;
    QListWidgetItem* copy = m_dock->copyOperator(list->item(0));
    EXPECT_EQ(list->row(copy), 3);
    EXPECT_EQ(copy->checkState(), Qt::Checked);
    EXPECT_EQ(preset.m_vOperators[3].vParameters[0].pfValues[0], 0.77f);
    QSignalSpy spy(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    list->item(1)->setCheckState(Qt::Unchecked);
    // Drops what unchecking the row may have sent, as the next check is about the removal alone.
    spy.clear();
    m_dock->removeOperator(list->item(1));
    // An inactive row adds nothing to the result, so its removal asks for no calculation, although
    // the chain shrinks from four entries to three.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(preset.m_vOperators.size(), 3);
    m_dock->removeOperator(list->item(0));
    // From here on the spy is not cleared, so the counts add up: 1 for removing an active row, 2
    // after clearing the list, 3 after clearing it once more.
    EXPECT_EQ(spy.count(), 1);
    m_dock->clearOperatorList();
    EXPECT_EQ(spy.count(), 2);
    m_dock->clearOperatorList();  // an empty list still asks
    EXPECT_EQ(spy.count(), 3);
    EXPECT_TRUE(preset.m_vOperators.isEmpty());
}

}  // namespace
