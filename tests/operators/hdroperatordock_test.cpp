// The HDR operator dock: the operator list and slider pages of the compiled-in
// catalogue, the parameter block it hands to merges, selection and reset,
// fixture catalogues with odd parameter order and broken XML.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <algorithm>
#include <array>

#include "GUI_ComboBox.h"
#include "OperatorDockTestUtil.h"
#include "hdrslider.h"
#include "seriesservices.h"

namespace {
// Copies the parameter block a merge would get. The array has to hold kBlockFloats elements, since
// GetParameterValues receives a bare pointer and no size.
std::array<float, HDROperatorDockWidget::kBlockFloats> Block(const HDROperatorDockWidget& d)
{
    std::array<float, HDROperatorDockWidget::kBlockFloats> b;
    // A value the tests do not expect in a block, so an element that GetParameterValues leaves
    // unwritten shows up as -1 and not as a chance zero.
    b.fill(-1.0f);
    d.GetParameterValues(b.data());
    return b;
}

// The sliders of a page, top to bottom.
std::vector<QWidget*> PageSliders(const HDROperatorDockWidget& d, int row)
{
    std::vector<QWidget*> v;
    // widget() returns null for a row without a page; the loop condition then ends at once and the
    // result is empty.
    QWidget* page = d.m_pOperatorStackedWidget->widget(row);
    for (int i = 0; page && i < page->layout()->count(); ++i) v.push_back(page->layout()->itemAt(i)->widget());
    return v;
}

// Wraps operator elements in a complete document. The text is inserted without escaping, so
// callers pass well-formed XML.
QByteArray Catalogue(const QByteArray& operators) { return "<?xml version=\"1.0\"?>\n<operators>\n" + operators + "</operators>\n"; }

// Builds one slider parameter. The numbers are passed as text because they go straight into
// attributes; order is the place on the page, def the starting value.
QByteArray Parameter(const char* visible, const char* order, const char* name, const char* def)
{
    return QByteArray("<parameter visible=\"") + visible + "\" order=\"" + order +
           "\" type=\"slider\" style=\" \" tooltip=\"t\" name=\"" + name +
           "\" low=\"a\" high=\"b\" unit=\"%\" min=\"0\" max=\"100\" default=\"" + def + "\" grating=\"0.0\"/>\n";
}
}  // namespace

// Checks the freshly built dock against the compiled-in catalogue, then the global pointer and the
// series' access to the dock, during its life and after its end.
TEST_F(OperatorDockTest, ConstructionListsThirteenOperatorsWithEntropieCurrent)
{
    HDROperatorDockWidget* d = MakeDock();
    ASSERT_EQ(d->m_pOperatorListWidget->count(), 13);
    EXPECT_EQ(d->OperatorCount(), 13u);
    EXPECT_EQ(d->m_pOperatorStackedWidget->count(), 13);
    EXPECT_EQ(d->GetHDRAlgorithmAmount(), 13);
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 1);
    EXPECT_EQ(d->m_pOperatorStackedWidget->currentIndex(), 1);
    EXPECT_EQ(d->GetKernelName(), "MP_calcPixelFastHDRentropy");
    EXPECT_EQ(d->GetOperatorName(0), "Durchschnitt");
    EXPECT_EQ(d->GetHDRAlgorithmText(12), "Farb-Schärfe");
    EXPECT_TRUE(d->m_pOperatorListWidget->findItems("Dia-Scan", Qt::MatchStartsWith).isEmpty());
    EXPECT_EQ(d->m_pOperatorGroupBox->title(), "Entropie");
    EXPECT_EQ(d->m_pSmoothingGroupBox->title(), "Entropie Glättung");
    EXPECT_EQ(d->m_pSmoothingComboBox->currentText(), "weich");
    EXPECT_EQ(d->windowTitle(), "HDR Algorithmen");
    EXPECT_EQ(g_pHDROperatorDockWidget, d);

    // Page order Entrauschung (slot 2), Glättung (slot 4), Nacht-Tag (slot 3).
    const std::vector<QWidget*> page = PageSliders(*d, 1);
    // An assertion and not an expectation, because the next lines index the vector.
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0], d->ParameterSlider(1, 2));
    EXPECT_EQ(page[1], d->ParameterSlider(1, 4));
    EXPECT_EQ(page[2], d->ParameterSlider(1, 3));
    // A slot without a visible slider gives null, so code that walks the slots has to test the
    // pointer.
    EXPECT_EQ(d->ParameterSlider(1, 0), nullptr);
    EXPECT_EQ(d->ParameterSlider(1, 1), nullptr);

    const auto b = Block(*d);
    // Each slot starts 256 floats after the one before: slot 2 at 512, slot 3 at 768, slot 4 at
    // 1024. The current operator's slider value stands in the first element.
    EXPECT_EQ(b[512], 0.0f);
    EXPECT_EQ(b[768], 0.5f);
    EXPECT_EQ(b[1024], 0.5f);
    // Every other element is zero.
    int zeros = 0;
    for (int i = 0; i < HDROperatorDockWidget::kBlockFloats; ++i)
        if (i != 512 && i != 768 && i != 1024 && b[std::size_t(i)] == 0.0f) ++zeros;
    // The block has 2560 floats, less the three slider positions. Elements left at -1 by Block()
    // would lower the count.
    EXPECT_EQ(zeros, 2557);
    EXPECT_EQ(counts.updated + counts.forced, 0);

    // The series reads the dock's controls while it exists.
    EXPECT_EQ(SeriesServices::OperatorDock().FusionIndex(), 1);
    // Both controls are moved away from 1 and true, so the answers after the dock is gone can be
    // told from remembered values.
    d->m_pBWCheckBox->setChecked(false);
    EXPECT_FALSE(SeriesServices::OperatorDock().WeighedBlackWhitePoint());
    d->m_pFusionComboBox->setCurrentIndex(0);
    EXPECT_EQ(SeriesServices::OperatorDock().FusionIndex(), 0);
    dock.reset();
    EXPECT_EQ(g_pHDROperatorDockWidget, nullptr);
    // Without a dock the service answers with fusion 1 and black/white weighting on, not with the
    // last settings of the destroyed dock.
    EXPECT_EQ(SeriesServices::OperatorDock().FusionIndex(), 1);
    EXPECT_TRUE(SeriesServices::OperatorDock().WeighedBlackWhitePoint());
}

// Visible sliders per operator: slots and the number of parameter keys.
struct SPageCase {
    // Row in the operator list, which is also the page index and the first argument of
    // ParameterSlider.
    int row;
    const char* kernel;
    std::vector<int> slotOrder;  // top to bottom
};

class OperatorPages : public OperatorDockTest, public ::testing::WithParamInterface<SPageCase> {};

// Slot numbers say where a value goes in the block, not where its slider stands. The page is
// therefore compared pointer by pointer with the sliders in the expected order.
TEST_P(OperatorPages, PageShowsTheVisibleSlidersByOrder)
{
    HDROperatorDockWidget* d = MakeDock();
    const SPageCase& c = GetParam();
    d->SetOperatorByIndex(c.row);
    EXPECT_EQ(d->GetKernelName(), c.kernel);
    const std::vector<QWidget*> page = PageSliders(*d, c.row);
    ASSERT_EQ(page.size(), c.slotOrder.size());
    for (std::size_t i = 0; i < page.size(); ++i) EXPECT_EQ(page[i], d->ParameterSlider(c.row, c.slotOrder[i]));
    EXPECT_EQ(d->ParameterSlider(c.row, 0), nullptr);
}

// Row 2 shows the difference between slot and place: slot 4 stands second on the page and slot 1
// last.
INSTANTIATE_TEST_SUITE_P(Catalogue, OperatorPages,
                         ::testing::Values(SPageCase{0, "MP_calcPixelHDRaverage", {2}},
                                           SPageCase{2, "MP_calcPixelFastHDRdistance", {2, 4, 3, 1}},
                                           SPageCase{10, "MP_calcPixelFastHDRabsdist", {2, 4, 3}},
                                           SPageCase{12, "MP_calcPixelHDRrgbdetail", {2, 4, 3}}));

// There are two ways to select. SetOperatorByIndex changes list, page and title without a signal
// and leaves the preset alone; a row change in the list emits once and sets the preset to the
// custom entry at index 0.
TEST_F(OperatorDockTest, SelectionBySignalEmitsAndQuietSelectionDoesNot)
{
    HDROperatorDockWidget* d = MakeDock();
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    d->SetOperatorByIndex(10);
    EXPECT_EQ(d->GetKernelName(), "MP_calcPixelFastHDRabsdist");
    EXPECT_EQ(d->m_pOperatorStackedWidget->currentIndex(), 10);
    EXPECT_EQ(d->m_pOperatorGroupBox->title(), "absolute Distanz");
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 4);

    d->m_pOperatorListWidget->setCurrentRow(2);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(d->m_pOperatorStackedWidget->currentIndex(), 2);
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 0);
    // The spy has listened since before the first selection, so this covers both ways.
    EXPECT_EQ(forced.count(), 0);
}

TEST_F(OperatorDockTest, ResetAndDoubleClickRestoreCatalogueDefaults)
{
    HDROperatorDockWidget* d = MakeDock();
    HDRSlider* s = d->ParameterSlider(3, 3);
    ASSERT_NE(s, nullptr);
    s->SetValueF(0.9f);
    // The rows run from 0 to 12, so 13 is the first one past the end.
    d->ResetValues(13);  // beyond the list: nothing
    EXPECT_NE(s->GetValueF(), 0.5f);
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    // Resets the operator of the clicked item and reports it with a single signal, even though
    // several sliders may move.
    d->itemDoubleClicked(d->m_pOperatorListWidget->item(3));
    EXPECT_EQ(s->GetValueF(), 0.5f);
    EXPECT_EQ(updated.count(), 1);

    s->SetValueF(0.9f);
    // Leaves the default row, because ResetAllValues also has to bring the selection back to row
    // 1.
    d->m_pOperatorListWidget->setCurrentRow(7);
    d->ResetAllValues();
    EXPECT_EQ(s->GetValueF(), 0.5f);
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 1);
}

TEST_F(OperatorDockTest, ContextResetActionReportsTheItem)
{
    HDROperatorDockWidget* d = MakeDock();
    _QListWidgetWithContextMenu* list = d->m_pOperatorListWidget;
    EXPECT_EQ(list->m_pResetAction->text(), "zurücksetzen");
    HDRSlider* s = d->ParameterSlider(5, 4);
    s->SetValueF(1.0f);
    // Stands in for the right click that would set it. The action resets this item's operator,
    // here row 5, while row 1 is still current.
    list->m_pContextItem = list->item(5);
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    // Fires the action directly, so no menu has to open and wait for input.
    list->m_pResetAction->trigger();
    EXPECT_EQ(s->GetValueF(), 0.5f);
    EXPECT_EQ(updated.count(), 1);
}

TEST_F(OperatorDockTest, RightClickOnEmptyListSpaceShowsNoMenu)
{
    HDROperatorDockWidget* d = MakeDock();
    // The list needs its real size and item layout, since the test works with positions inside its
    // viewport.
    parent->show();
    d->show();
    _QListWidgetWithContextMenu* list = d->m_pOperatorListWidget;
    // An item left from an earlier click; the event below has to clear it, or a reset could hit
    // the wrong operator.
    list->m_pContextItem = list->item(3);
    const QPoint empty(5, list->viewport()->height() - 2);
    // Makes sure the point lies below the last item. On an item the event would ask for a menu
    // instead.
    ASSERT_EQ(list->itemAt(empty), nullptr);
    QContextMenuEvent e(QContextMenuEvent::Mouse, empty, list->viewport()->mapToGlobal(empty));
    // Sent to the viewport, where mouse events of a scroll area arrive. sendEvent returns after
    // handling, so the results can be checked at once.
    QCoreApplication::sendEvent(list->viewport(), &e);
    EXPECT_EQ(list->m_pContextItem, nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(OperatorDockTest, HoverShowsTheOperatorsTooltip)
{
    HDROperatorDockWidget* d = MakeDock();
    // Called directly in place of a mouse move. The tooltip follows the hovered item in row 0, not
    // the current one in row 1.
    d->listItemEntered(d->m_pOperatorListWidget->item(0));
    EXPECT_EQ(d->m_pOperatorListWidget->toolTip(), "<H3><p>tooltip MP_calcPixelHDRaverage</p></H3><p></p>");
}

TEST_F(OperatorDockTest, SnapshotHoldsKernelAndBlockOfThatMoment)
{
    HDROperatorDockWidget* d = MakeDock();
    // The snapshot is a copy: neither the new selection nor the slider moved to 1.0 may reach it,
    // so a merge can keep using it.
    const SOperatorSnapshot snap = d->SnapshotOperator();
    d->SetOperatorByIndex(10);
    d->ParameterSlider(1, 3)->SetValueF(1.0f);
    EXPECT_EQ(snap.sKernelName, "MP_calcPixelFastHDRentropy");
    EXPECT_EQ(snap.afBlock[768], 0.5f);
    EXPECT_EQ(d->SnapshotOperator().sKernelName, "MP_calcPixelFastHDRabsdist");
}

TEST_F(OperatorDockTest, ParameterOrderDecidesThePlaceNotTheBlockRow)
{
    // The path has to be set before MakeDock(), which reads the catalogue. "Zweiter" comes first
    // in the file and gets slot 0, "Erster" gets slot 1, and their order values swap them on the
    // page. The operator without a visible attribute and the one with version 301 are not listed.
    HDROperatorDockWidget::SetCataloguePath(WriteFile(
        "order.xml",
        Catalogue("<operator visible=\"1\" version=\"0\" name=\"Eins\" kernel=\"MP_calcPixelHDRlinear\">\n" +
                  Parameter("1", "1", "Zweiter", "0.3") + Parameter("1", "0", "Erster", "0.7") +
                  Parameter("1", "5", "Nie", "0.5") + "</operator>\n" +
                  "<operator version=\"0\" name=\"Ohne\" kernel=\"x\">" + Parameter("1", "0", "A", "0") +
                  "</operator>\n<operator visible=\"1\" version=\"301\" name=\"Neu\" kernel=\"y\">" +
                  Parameter("1", "0", "A", "0") + "</operator>\n")));
    HDROperatorDockWidget* d = MakeDock();
    ASSERT_EQ(d->m_pOperatorListWidget->count(), 1);
    // There is no row 1 to select as usual, so the single operator becomes current.
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 0);
    const std::vector<QWidget*> page = PageSliders(*d, 0);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0], d->ParameterSlider(0, 1));
    EXPECT_EQ(page[1], d->ParameterSlider(0, 0));
    EXPECT_EQ(d->ParameterSlider(0, 2), nullptr);  // order beyond the count
    const auto b = Block(*d);
    // The block follows the sequence in the file: 0.3 at slot 0 and 0.7 at slot 1 (element 256).
    // The parameter with order 5 leaves 0.0 at 512, not its default 0.5.
    EXPECT_FLOAT_EQ(b[0], 0.3f);
    EXPECT_FLOAT_EQ(b[256], 0.7f);
    EXPECT_EQ(b[512], 0.0f);
    // One operator: only the custom and the row-0 preset.
    EXPECT_EQ(d->m_pHDRPresetComboBox->count(), 2);
}

TEST_F(OperatorDockTest, MalformedCatalogueGivesOneLineAndAnEmptyUsableDock)
{
    HDROperatorDockWidget::SetCataloguePath(WriteFile("broken.xml", "<?xml version=\"1.0\"?>\n<operators>\n<operator>\n"));
    // The message is printed during construction, so the capture encloses MakeDock().
    testing::internal::CaptureStdout();
    HDROperatorDockWidget* d = MakeDock();
    const QString out = QString::fromLocal8Bit(testing::internal::GetCapturedStdout().c_str());
    const QStringList errors = out.split('\n').filter("ERROR in HDROperators.xml: ");
    // Stops here if the line is missing, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(" at line ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(" column ")) << errors[0].toStdString();

    EXPECT_EQ(d->m_pOperatorListWidget->count(), 0);
    EXPECT_EQ(d->GetHDRAlgorithmAmount(), 0);
    // The index is 0 even when the list is empty, so callers need GetHDRAlgorithmAmount() to tell
    // that from a first operator.
    EXPECT_EQ(d->GetCurrentHDRAlgorithmIndex(), 0);
    EXPECT_EQ(d->GetKernelName(), "");
    EXPECT_EQ(d->GetHDRAlgorithmText(0), "");
    const auto b = Block(*d);
    // The block is still written in full, so a merge gets zeros and not leftovers from its buffer.
    EXPECT_EQ(std::count(b.begin(), b.end(), 0.0f), HDROperatorDockWidget::kBlockFloats);
    EXPECT_EQ(d->m_pHDRPresetComboBox->count(), 1);
    EXPECT_FALSE(d->IsChangedToPreset());  // no current operator, custom preset
    // The other controls still work.
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    d->m_pHDRMode1Button->click();
    EXPECT_EQ(d->m_pFusionComboBox->currentIndex(), 0);
    EXPECT_EQ(forced.count(), 1);
    // The remaining calls have no expectations: with no operators listed, a selection, a reset and
    // a null item just have to return.
    d->m_pHDRPresetComboBox->setCurrentIndex(0);
    d->SetOperatorByIndex(3);
    d->ResetAllValues();
    d->itemDoubleClicked(nullptr);
}

TEST_F(OperatorDockTest, MissingCatalogueGivesAnEmptyDockWithoutMessage)
{
    // Path() only names a file that is not there. An absent catalogue stays silent, while a
    // malformed one prints an error.
    HDROperatorDockWidget::SetCataloguePath(Path("fehlt.xml"));
    testing::internal::CaptureStdout();
    HDROperatorDockWidget* d = MakeDock();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("ERROR"), std::string::npos);
    EXPECT_EQ(d->GetHDRAlgorithmAmount(), 0);
}
