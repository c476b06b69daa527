// The stack list's context menu, removal questions, layer icons and binding a
// preset.
#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

#include "DockTestUtil.h"
#include "QZ_Global.h"
#include "hdrdialogs.h"
#include "hdrpositionpicker.h"
#include "postprocessing_services.h"
#include "hdrpostprocessinglists.h"
#include "menuseam.h"

namespace {

// Starts each test with three filters in a bound preset, then works the stack list through events,
// signals, buttons or direct dock calls and checks that its rows and the preset's m_vOperators
// still agree. Menus and message boxes do not wait for a user: callbacks given to
// GUI::SetMenuAnswer and GUI::SetModalAnswer choose the entry or click the button. These callbacks
// outlast the call that sets them and often refer to local variables, so TearDown clears them
// before the dock's own teardown. Rows are matched to the chain by position, row r standing for
// m_vOperators[r].
class StackTest : public DockTest {
protected:
    void SetUp() override
    {
        DockTest::SetUp();
        MakeDock();
        // The preset has to be bound first, as addNewOperator appends to the bound chain.
        // Operators 0, 1 and 2 go in, in that order, so row number and catalogue index agree when
        // a test begins.
        m_dock->SetCurrentPostProcessing(&m_preset);
        for (int i = 0; i < 3; ++i) m_dock->addNewOperator(m_dock->m_aOperatorItems[i]);
    }
    void TearDown() override
    {
        GUI::SetMenuAnswer(nullptr);
        GUI::SetModalAnswer(nullptr);
        DockTest::TearDown();
    }
    // The texts of the menu the stack list shows at a row (-1: empty space),
    // separators as "-"; the menu is closed without a choice.
    QStringList MenuAt(int row)
    {
        QStringList texts;
        // Returning null closes the menu without a choice. The callback writes into the local
        // texts and stays installed after MenuAt returns, so a test that opens a menu by other
        // means has to set its own answer first.
        GUI::SetMenuAnswer([&](QMenu* menu, const QPoint&) -> QAction* {
            for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
            return nullptr;
        });
        _QListWidget* list = m_dock->m_pChosenFilterList;
        list->resize(256, 202);
        // Three pixels above the lower edge, y = 199 at a height of 202, lies below the three rows
        // and so hits no item.
        QPoint pos(5, list->height() - 3);
        if (row >= 0) pos = list->visualItemRect(list->item(row)).center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, pos, list->viewport()->mapToGlobal(pos));
        // The event goes to the viewport, whose coordinates visualItemRect() uses. It is handled
        // before the call returns, so texts is filled by then.
        QCoreApplication::sendEvent(list->viewport(), &e);
        return texts;
    }
    CPostProcessing m_preset;
};

TEST_F(StackTest, ContextMenuEntriesDependOnTheRow)
{
    const QStringList empty = MenuAt(-1);
    EXPECT_EQ(empty, (QStringList{"m_pFilterAllActivateAct", "m_pFilterAllDeactivateAct", "-", "alle entfernen"}));
    const QStringList first = MenuAt(0);
    EXPECT_EQ(first.first(), "deaktivieren");
    EXPECT_FALSE(first.contains("zum Listenanfang"));
    EXPECT_TRUE(first.contains("zum Listenende"));
    const QStringList last = MenuAt(2);
    EXPECT_TRUE(last.contains("zum Listenanfang"));
    EXPECT_FALSE(last.contains("zum Listenende"));
    // The first entry offers the opposite of the row's state, so a switched-off row gets
    // "aktivieren".
    m_dock->m_pChosenFilterList->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(MenuAt(1).first(), "aktivieren");
}

TEST_F(StackTest, ContextEntriesActOnTheirRow)
{
    _QListWidget* list = m_dock->m_pChosenFilterList;
    GUI::SetMenuAnswer([&](QMenu* menu, const QPoint&) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text() == "deaktivieren") return a;
        return nullptr;
    });
    QPoint pos = list->visualItemRect(list->item(1)).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, list->viewport()->mapToGlobal(pos));
    // Created after the set-up, so the recalculations from adding the three filters are not
    // counted.
    QSignalSpy spy(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    QCoreApplication::sendEvent(list->viewport(), &e);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(m_preset.m_vOperators[1].bActive);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(StackTest, DoubleClickRemovesAfterTheQuestion)
{
    m_env.ask = true;
    _QListWidget* list = m_dock->m_pChosenFilterList;
    // The refusal comes first, so the second round still starts from three rows and ends at two.
    const struct {
        bool yes;
        int rowsAfter;
    } cases[] = {{false, 3}, {true, 2}};
    for (const auto& c : cases) {
        QString title;
        GUI::SetModalAnswer([&](QDialog* d) {
            auto* box = qobject_cast<HDRMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            (c.yes ? box->YesButton() : box->NoButton())->click();
        });
        emit list->itemDoubleClicked(list->item(0));
        EXPECT_EQ(title, "Operator entfernen");
        EXPECT_EQ(list->count(), c.rowsAfter);
        EXPECT_EQ(m_preset.m_vOperators.size(), c.rowsAfter);
    }
}

TEST_F(StackTest, LayerIconsTellTheLayerState)
{
    // The theme the main window sets, so that the icons carry their names.
    const QString theme = QIcon::themeName();
    QIcon::setThemeName("silk");
    // Types 0 to 3 pair the two states with and without the selective suffix. The tooltip names
    // the state alone, so 1 and 3 both read "aktiv". 4 and 7 both give the icon for a layer that
    // is not available.
    const struct {
        int type;
        const char* icon;
        const char* state;
    } cases[] = {{0, "Layer_00_normal", "normal"},
                 {1, "Layer_01_lighten", "aktiv"},
                 {2, "Layer_00_normal+selective", "normal"},
                 {3, "Layer_01_lighten+selective", "aktiv"},
                 {4, "Layer_xx_impossible", "nicht verfügbar"},
                 {7, "Layer_xx_impossible", "nicht verfügbar"}};
    for (const auto& c : cases) {
        QListWidgetItem row("x");
        row.setData(Qt::UserRole, m_dock->m_vOperators[0].uiId);
        m_dock->setOperatorLayerIcon(&row, c.type);
        EXPECT_EQ(row.icon().name(), QString(c.icon)) << c.type;
        EXPECT_TRUE(row.toolTip().startsWith(QString("<H3><p>Layer Effekt: ") + QString::fromUtf8(c.state) + "<br/>"))
            << c.type << " " << row.toolTip().toStdString();
    }
    // The rows of the bound chain: the fixture's operators use the normal
    // blend mode and no shapes, so every row shows the normal icon.
    _QListWidget* list = m_dock->m_pChosenFilterList;
    ASSERT_EQ(list->count(), 3);
    for (int r = 0; r < list->count(); ++r) {
        m_dock->setOperatorLayerIcon(list->item(r), m_preset.GetLayerIconIndex(r));
        EXPECT_EQ(list->item(r)->icon().name(), "Layer_00_normal") << r;
    }
    // A null row has to be accepted; the test checks this merely by coming through the call.
    m_dock->setOperatorLayerIcon(nullptr, 0);
    // The icon theme belongs to the whole application, so the earlier one is put back for the
    // tests that follow.
    QIcon::setThemeName(theme);
}

TEST_F(StackTest, BindingRebuildsRowsFromTheChain)
{
    CPostProcessing other;
    other.m_vOperators.resize(2);
    other.m_vOperators[0] = m_preset.m_vOperators[2];
    other.m_vOperators[0].bActive = false;
    other.m_vOperators[1].uiId = 12345;  // not in the catalogue: shown as catalogue entry 0
    QSignalSpy spy(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    // Cleared just before binding, so a flag found set afterwards would come from the binding
    // itself. Showing a preset counts neither as a change to it nor as a reason to recalculate.
    other.m_bModified = false;
    m_dock->SetCurrentPostProcessing(&other);
    _QListWidget* list = m_dock->m_pChosenFilterList;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(0)->text(), m_dock->m_vOperators[2].sName);
    EXPECT_EQ(list->item(1)->text(), m_dock->m_vOperators[0].sName);
    // Binding also writes into the chain: the entry with the unknown id takes the name of
    // catalogue entry 0, as its row does.
    EXPECT_EQ(other.m_vOperators[1].sName, m_dock->m_vOperators[0].sName);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(other.m_bModified);
    // The preset bound before keeps its three filters: clearing the list's rows for the new chain
    // must not remove them from the old one.
    EXPECT_EQ(m_preset.m_vOperators.size(), 3);
}

// The stack's title counts the switched-on rows and all rows:
// "gewählte Filter (3/4)" is four filters of which three are on. Every path
// that adds, removes, switches or moves rows keeps both numbers equal to
// the list's rows and to the chain.
TEST_F(StackTest, TitleCountsSwitchedOnRowsAndAllRows)
{
    m_env.ask = true;
    _QListWidget* list = m_dock->m_pChosenFilterList;
    // Works the title out from the rows themselves, so each step is held against both a fixed text
    // and the list's real state.
    auto title = [&] {
        int on = 0;
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->checkState() == Qt::Checked) ++on;
        return QString("gewählte Filter (%1/%2)").arg(on).arg(list->count());
    };
    auto answer = [](bool yes) {
        // yes is captured by value because the callback runs after answer() has returned.
        GUI::SetModalAnswer([yes](QDialog* d) {
            auto* box = qobject_cast<HDRMessageBox*>(d);
            if (box) (yes ? box->YesButton() : box->NoButton())->click();
        });
    };
    // The steps build on one another, so their order matters. The row switched off moves to the
    // top; row 2 is on, so its copy makes 4/5, and removing row 4, also on, gives 3/4.
    const struct {
        const char* what;
        std::function<void()> act;
        const char* expected;
    } steps[] = {
        {"start", [] {}, "gewählte Filter (3/3)"},
        {"a fourth filter", [&] { m_dock->addNewOperator(m_dock->m_aOperatorItems[3]); }, "gewählte Filter (4/4)"},
        {"one switched off", [&] { list->item(1)->setCheckState(Qt::Unchecked); }, "gewählte Filter (3/4)"},
        {"moved to the top", [&] { list->MoveItem(list->item(1), true); }, "gewählte Filter (3/4)"},
        {"copied", [&] { m_dock->copyOperator(list->item(2)); }, "gewählte Filter (4/5)"},
        {"removal refused",
         [&] {
             answer(false);
             m_dock->removeOperator(list->item(0));
         },
         "gewählte Filter (4/5)"},
        {"removed",
         [&] {
             answer(true);
             m_dock->removeOperator(list->item(4));
         },
         "gewählte Filter (3/4)"},
        {"all off", [&] { m_dock->m_pStackAllInactiveButton->click(); }, "gewählte Filter (0/4)"},
        {"only the selected", [&] {
             list->setCurrentRow(2);
             list->item(2)->setSelected(true);
             m_dock->m_pStackOnlyThisButton->click();
         }, "gewählte Filter (1/4)"},
        {"all on", [&] { m_dock->m_pStackAllActiveButton->click(); }, "gewählte Filter (4/4)"},
        {"bound again", [&] {
             // Changed in the chain alone, without the list; the title follows once binding reads
             // the chain again.
             m_preset.m_vOperators[3].bActive = false;
             m_dock->SetCurrentPostProcessing(&m_preset);
         }, "gewählte Filter (3/4)"},
        {"all removed",
         [&] {
             answer(true);
             m_dock->removeAllOperators();
         },
         "gewählte Filter (0/0)"},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(m_dock->m_pChosenFilterBox->title(), step.expected) << step.what;
        EXPECT_EQ(m_dock->m_pChosenFilterBox->title(), title()) << step.what;
        // Fatal, since the loop below uses the list's row numbers as indexes into the chain.
        ASSERT_EQ(m_preset.m_vOperators.size(), list->count()) << step.what;
        for (int r = 0; r < list->count(); ++r)
            EXPECT_EQ(m_preset.m_vOperators[r].bActive, list->item(r)->checkState() == Qt::Checked)
                << step.what << " row " << r;
    }
}

}  // namespace

namespace {

// After a pass the post-processing pass asks the dock to redraw its position
// picker: the pickers of the selected operator's page are drawn again, the
// other pages' are left alone.
TEST_F(StackTest, PositionPickersOfTheSelectedPageAreRedrawn)
{
    int withPicker = -1, otherWithPicker = -1;
    // The assignment goes to the variable the condition picks: the first operator with a picker
    // fills withPicker, and each later one overwrites otherWithPicker. Were 2, 5 and 9 such
    // operators, the result would be 2 and 9.
    for (int i = 0; i < m_dock->m_aParameterSets.size(); ++i)
        if (!m_dock->ParameterSet(i).aPositions.isEmpty()) (withPicker < 0 ? withPicker : otherWithPicker) = i;
    ASSERT_GE(withPicker, 0);
    ASSERT_GE(otherWithPicker, 0);
    m_dock->addNewOperator(m_dock->m_aOperatorItems[withPicker]);
    _QListWidget* list = m_dock->m_pChosenFilterList;
    list->setCurrentRow(list->count() - 1);
    ASSERT_EQ(m_dock->FindOperatorListItemIdxByRow(unsigned(list->currentRow())), withPicker);

    // An empty pixmap is the mark for not redrawn. The label gets a size so that there is an area
    // to draw on.
    auto clear = [&](int index) {
        for (HDRPositionPicker* p : m_dock->ParameterSet(index).aPositions) {
            p->PictureLabel()->resize(64, 48);
            p->PictureLabel()->setPixmap(QPixmap());
        }
    };
    auto drawn = [&](int index) {
        for (HDRPositionPicker* p : m_dock->ParameterSet(index).aPositions)
            if (p->PictureLabel()->pixmap().isNull()) return false;
        return true;
    };
    clear(withPicker);
    clear(otherWithPicker);
    IPostProcessingDockService& service = PostProcessingServices::Dock();
    // Shows that the dock itself is the registered service, so the calls below reach this dock.
    ASSERT_EQ(&service, static_cast<IPostProcessingDockService*>(m_dock.get()));
    ASSERT_TRUE(service.HasPositionPicker());
    service.UpdatePositionPicker();
    EXPECT_TRUE(drawn(withPicker));
    EXPECT_FALSE(drawn(otherWithPicker));

    // No selected row: nothing to redraw, nothing breaks.
    clear(withPicker);
    list->setCurrentRow(-1);
    service.UpdatePositionPicker();
    EXPECT_FALSE(drawn(withPicker));
}

}  // namespace
