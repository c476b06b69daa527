// Parameter pages: widget order, the blend combo, parameter order of a new
// filter, texture marking.
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include "DockTestUtil.h"
#include "LabelInk.h"
#include "GUI_ComboBox.h"
#include "core/MP_calc.h"
#include "hdrpositionpicker.h"
#include "hdrslider.h"

namespace {

// Builds one-operator catalogues in XML, adds them to a dock and compares what comes out: the rows
// of the parameter page, the parameters of a newly added filter and the marked texture slots. Load
// does the adding and returns the operator's index, which leads to its page and controls;
// pageKinds turns a page's layout into words that can be compared. The last two tests walk the
// installed catalogue instead and measure the laid-out controls. The elements below stand in
// another order than the page's rows, so a page that followed the XML would fail.
const char* const kAllKinds =
    "<color visible=\"1\" version=\"0\" name=\"Farbe\" r=\"1\" g=\"0\" b=\"0\"/>"
    "<spline visible=\"1\" version=\"0\" name=\"Kurve\" category=\"0\" default=\"1\" color=\"0\"/>"
    "<position visible=\"1\" version=\"0\" name=\"Punkt\" type=\"0\" x=\"0.25\" y=\"0.75\"/>"
    "<line visible=\"1\" version=\"0\" name=\"Linie\" x1=\"0.1\" y1=\"0.2\" x2=\"0.8\" y2=\"0.9\"/>"
    "<slider visible=\"1\" version=\"0\" name=\"Stärke\" min=\"0\" max=\"100\" default=\"0.3\" grating=\"0\"/>"
    "<geometry visible=\"1\" version=\"0\" name=\"\"/>"
    "<combo visible=\"1\" version=\"0\" tooltip=\"t\"/>"
    "<slider visible=\"0\" version=\"0\" name=\"Versteckt\" min=\"0\" max=\"10\" default=\"0.5\"/>";

// What a page row holds, read from the page's layout in order.
QStringList pageKinds(QWidget* page)
{
    // Layout items that are neither widget nor sub-layout, such as spacers, add no word. Hidden
    // widgets count like shown ones, so both sliders of kAllKinds appear.
    QStringList kinds;
    QLayout* layout = page->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            if (auto* p = qobject_cast<HDRPositionPicker*>(w)) {
                // Mode() is the index into this table, so the six words must follow the picker's
                // mode numbers: mode 1 is listed as line, mode 4 as color.
                static const char* const modes[6] = {"position", "line", "three", "spline", "color", "geometry"};
                kinds << modes[p->Mode()];
            } else if (qobject_cast<QLabel*>(w)) {
                kinds << "label";
            }
        } else if (QLayout* row = item->layout()) {
            QString kind = "row";
            for (int j = 0; j < row->count(); ++j) {
                QWidget* w = row->itemAt(j)->widget();
                if (qobject_cast<GUI::CComboBox*>(w)) kind = "combo";
                if (qobject_cast<HDRSlider*>(w)) kind = "slider";
            }
            // A row with neither combo nor slider is taken for the buttons that belong to a
            // geometry picker.
            if (kind == "row") kind = "geometrybuttons";
            kinds << kind;
        }
    }
    return kinds;
}

class PagesTest : public DockTest {
protected:
    // The kernel name also serves as the operator's name and is the key for IndexOf, so operators
    // loaded into the same dock need different names. The parse check is an EXPECT because an
    // ASSERT cannot stand in a function that returns a value.
    int Load(const QString& kernel, const QString& controls)
    {
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(
            FixtureCatalogue(FixtureOperator(kernel, kernel, "enhance", "visible=\"1\" version=\"0\"", controls))));
        m_dock->AddToStackedWidgetFromDoc(doc);
        return IndexOf(kernel);
    }
};

// The XML starts with color and has the combo near its end, yet the page runs from combo to color:
// the kind decides the place. The slider with visible="0" keeps its row and is merely hidden.
TEST_F(PagesTest, WidgetsStandInKindOrder)
{
    MakeDock();
    const int i = Load("MP_test_all", kAllKinds);
    ASSERT_GE(i, 0);
    const QStringList expected = {"combo", "geometry", "geometrybuttons", "slider", "slider",
                                  "line",  "position", "spline",          "color"};
    EXPECT_EQ(pageKinds(m_dock->ParameterPage(i)), expected);
    auto* page = qobject_cast<QGroupBox*>(m_dock->ParameterPage(i));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "MP_test_all");
    const auto& set = m_dock->ParameterSet(i);
    EXPECT_TRUE(set.aGeometries[0]->isHidden());
    EXPECT_FALSE(set.aSliders[0]->isHidden());
    EXPECT_TRUE(set.aSliders[1]->isHidden());
    EXPECT_FALSE(set.aGeometryPaste[0]->isEnabled());
    EXPECT_EQ(set.aOpacitySpinBoxes[0]->value(), 100.0);
    EXPECT_EQ(set.aOpacitySpinBoxes[0]->suffix(), "%");
}

// Rows and modes are numbered differently, so a mode has to be read from the item data and not
// from the row: row 5 holds mode 3 and row 3 holds mode 4. The 52 rows are 43 modes and nine
// separators without text.
TEST_F(PagesTest, BlendComboHoldsTheModesByItemData)
{
    MakeDock();
    const int i = Load("MP_test_blend", "<combo visible=\"1\" version=\"0\" tooltip=\"t\"/>");
    GUI::CComboBox* combo = m_dock->ParameterSet(i).aBlendCombos[0];
    EXPECT_EQ(combo->count(), 52);
    int items = 0;
    for (int r = 0; r < combo->count(); ++r)
        if (!combo->itemText(r).isEmpty()) ++items;
    EXPECT_EQ(items, 43);
    const struct {
        int row;
        int mode;
    } rows[] = {{0, 0}, {5, 3}, {3, 4}, {10, 30}, {33, 21}, {51, 42}};
    for (const auto& r : rows) EXPECT_EQ(combo->itemData(r.row, Qt::UserRole).toInt(), r.mode) << r.row;
    for (int sep : {4, 11, 16, 23, 28, 34, 38, 44, 48}) EXPECT_TRUE(combo->itemText(sep).isEmpty()) << sep;
    EXPECT_EQ(combo->currentIndex(), 0);
}

// One catalogue entry and the parameter types expected in a filter made from it. Their order is
// neither that of the XML nor that of the page, where the combo comes first and the line stands
// before the position.
struct OrderCase {
    const char* controls;
    std::vector<int> kinds;
};

const OrderCase kOrderCases[] = {
    {"<combo visible=\"1\" version=\"0\"/><spline visible=\"1\" version=\"0\" category=\"1\" default=\"2\"/>"
     "<slider visible=\"1\" version=\"0\" min=\"0\" max=\"10\" default=\"0.4\"/>",
     {ePARAM_SLIDER, ePARAM_SPLINE, ePARAM_LAYER}},
    {kAllKinds,
     {ePARAM_SLIDER, ePARAM_SLIDER, ePARAM_POSITION, ePARAM_LINE, ePARAM_SPLINE, ePARAM_COLOR, ePARAM_LAYER,
      ePARAM_GEO}},
    {"", {}},
};

TEST_F(PagesTest, NewFilterParametersFollowTheKindOrder)
{
    MakeDock();
    CPostProcessing preset;
    m_dock->SetCurrentPostProcessing(&preset);
    int n = 0;
    for (const OrderCase& c : kOrderCases) {
        const int i = Load(QString("MP_test_order%1").arg(n++), c.controls);
        ASSERT_GE(i, 0);
        ASSERT_NE(m_dock->addNewOperator(m_dock->m_aOperatorItems[i]), nullptr);
        // The new filter is appended to the bound preset, hence last(). The reference ends with
        // this round, before another filter is added and the elements may move.
        const SOperator& entry = preset.m_vOperators.last();
        ASSERT_EQ(entry.vParameters.size(), int(c.kinds.size()));
        for (size_t k = 0; k < c.kinds.size(); ++k) EXPECT_EQ(entry.vParameters[int(k)].eType, c.kinds[k]);
        for (const SParameter& p : entry.vParameters)
            if (p.eType == ePARAM_LAYER) {
                EXPECT_EQ(p.pfValues[0], 0.0f);
                EXPECT_EQ(p.pfValues[1], 100.0f);
            }
    }
    // The first case's slider starts at its catalogue default.
    EXPECT_NEAR(preset.m_vOperators[0].vParameters[0].pfValues[0], 0.4f, 0.051f);
}

// A page is built when it is first shown or asked for: the dock comes up
// with empty places in the stack, and the page shown for a chosen filter
// stands in its place.
TEST_F(PagesTest, PagesAreBuiltWhenFirstShown)
{
    MakeDock();
    QStackedWidget* pages = m_dock->m_pParameterPages;
    // A built page is a QGroupBox and an empty place is not. ParameterPage() would build the page
    // it is asked for and so spoil the count.
    auto built = [pages] {
        int n = 0;
        for (int i = 0; i < pages->count(); ++i) n += qobject_cast<QGroupBox*>(pages->widget(i)) != nullptr;
        return n;
    };
    EXPECT_EQ(pages->count(), m_dock->m_vOperators.size());
    EXPECT_EQ(built(), 0);
    CPostProcessing preset;
    m_dock->SetCurrentPostProcessing(&preset);
    const int i = Load("MP_test_late", kAllKinds);
    ASSERT_GE(i, 0);
    EXPECT_EQ(qobject_cast<QGroupBox*>(pages->widget(i)), nullptr);
    ASSERT_NE(m_dock->addNewOperator(m_dock->m_aOperatorItems[i]), nullptr);
    EXPECT_EQ(pages->currentIndex(), i);
    auto* page = qobject_cast<QGroupBox*>(pages->currentWidget());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), m_dock->m_vOperators[i].sName);
    // The page replaces its empty place. One widget more or less in the stack would shift the
    // later indexes away from their operators.
    EXPECT_EQ(pages->count(), m_dock->m_vOperators.size());
    EXPECT_EQ(built(), 1);
}

TEST_F(PagesTest, OperatorWithoutControlsShowsTheItalicLabel)
{
    MakeDock();
    const int i = Load("MP_test_none", "");
    EXPECT_EQ(pageKinds(m_dock->ParameterPage(i)), QStringList{"label"});
}

// A slider with hastexture names texture slots by its min and max, both ends included. Slots run
// from 0 to 1023, so -5 to 3 leaves the four slots 0 to 3, and 1020 to 5000 leaves the four from
// 1020 on.
struct TextureCase {
    const char* min;
    const char* max;
    int from, to;  // expected marked slots
};
const TextureCase kTextureCases[] = {{"140", "171", 140, 171}, {"-5", "3", 0, 3}, {"1020", "5000", 1020, 1023}};

TEST_F(PagesTest, TextureSlidersMarkTheirSlotsWithinTheTable)
{
    MakeDock();
    int n = 0;
    for (const TextureCase& c : kTextureCases) {
        // The marks are kept outside the dock and stay set from case to case. Without this reset
        // the second case would count 32 + 4 = 36 marks instead of 4.
        for (int t = 0; t < MP_MAX_TEXTURES; ++t) MP_UI_SetTextureNeeded(t, 0);
        const QString slider = QString("<slider visible=\"1\" version=\"0\" hastexture=\"1\" min=\"%1\" max=\"%2\" "
                                       "default=\"0\"/>")
                                   .arg(c.min, c.max);
        const int i = Load(QString("MP_test_texture%1").arg(n++), slider);
        int marked = 0;
        for (int t = 0; t < MP_MAX_TEXTURES; ++t)
            if (MP_UI_GetTextureNeeded(t)) {
                ++marked;
                EXPECT_GE(t, c.from);
                EXPECT_LE(t, c.to);
            }
        // The marked slots lie within from and to, so the right number of them means the range has
        // no gap: 171 - 140 + 1 = 32.
        EXPECT_EQ(marked, c.to - c.from + 1) << c.min << ".." << c.max;
        EXPECT_TRUE(m_dock->ParameterSet(i).aSliders[0]->isHidden());
    }
}

// Every page of the installed catalogue, laid out as the dock shows it: no
// shown control lies over another (the rows of a page stack, and the
// controls of a row stand side by side).
TEST_F(PagesTest, ShownControlsNeverOverlapOnAnyPage)
{
    MakeDock();
    m_dock->show();
    QStackedWidget* pages = m_dock->m_pParameterPages;
    // Ties the test to the installed catalogue: adding or removing an operator there needs a new
    // number here.
    ASSERT_EQ(pages->count(), 92);
    int checked = 0;
    for (int i = 0; i < pages->count(); ++i) {
        // Asking for the page puts the real one into the stack. activate() then lays it out at
        // once, where Qt would otherwise wait for a later event and geometry() could still give
        // old positions.
        QWidget* page = m_dock->ParameterPage(i);
        pages->setCurrentIndex(i);
        page->layout()->activate();
        const QString title = qobject_cast<QGroupBox*>(page)->title();
        // Direct children share the page's coordinates and can be compared. The parts inside a
        // slider or picker lie over their parent by nature and are left out.
        QList<QWidget*> shown;
        for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(page) && !w->geometry().isEmpty()) shown.append(w);
        for (int a = 0; a < shown.size(); ++a) {
            // Inside the page, below its title.
            EXPECT_TRUE(page->rect().contains(shown[a]->geometry())) << title.toStdString();
            for (int b = a + 1; b < shown.size(); ++b) {
                EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                    << title.toStdString() << ": " << shown[a]->metaObject()->className() << " "
                    << shown[a]->objectName().toStdString() << " and " << shown[b]->metaObject()->className() << " "
                    << shown[b]->objectName().toStdString();
                ++checked;
            }
        }
    }
    // Guards against an empty pass: with no controls shown, the loops above would compare nothing
    // and still succeed.
    EXPECT_GT(checked, 1000);
    // The first tone mapping's two shown sliders stand one under the other.
    pages->setCurrentIndex(0);
    const auto& set = m_dock->ParameterSet(0);
    QList<HDRSlider*> sliders;
    for (HDRSlider* s : set.aSliders)
        if (s->isVisibleTo(pages->widget(0))) sliders.append(s);
    ASSERT_EQ(sliders.size(), 2);
    EXPECT_EQ(sliders[0]->objectName(), "Intensität");
    EXPECT_EQ(sliders[1]->objectName(), "Lichtkompression");
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A slider at top 10
    // with height 20 ends at 29, so the next may start at 30.
    EXPECT_GE(sliders[1]->geometry().top(), sliders[0]->geometry().bottom() + 1);
}


// Every slider of the installed catalogue shows its end marks whole: as
// wide as their text, their letters not cut at the bottom ("niedrig" and
// "gering" lost the tails of their g), and clear of the button beside the
// slider.
TEST_F(PagesTest, SliderEndMarksAreShownWhole)
{
    MakeDock();
    m_dock->show();
    QStackedWidget* pages = m_dock->m_pParameterPages;
    int marks = 0, tails = 0;
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = m_dock->ParameterPage(i);
        pages->setCurrentIndex(i);
        page->layout()->activate();
        const std::string title = qobject_cast<QGroupBox*>(page)->title().toStdString();
        const auto& set = m_dock->ParameterSet(i);
        for (int k = 0; k < set.aSliders.size(); ++k) {
            HDRSlider* s = set.aSliders[k];
            if (!s->isVisibleTo(page)) continue;
            // The low mark is the slider's first text, the high mark its last.
            const QList<QLabel*> texts = s->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_GE(texts.size(), 2) << title;
            for (QLabel* l : {texts.first(), texts.last()}) {
                if (l->text().isEmpty()) continue;
                ++marks;
                // Letters that reach below the baseline are the ones a cut would show on, so they
                // are counted apart and must turn up often enough.
                if (l->text().contains(QRegularExpression("[gjpqy]"))) ++tails;
                const std::string what = title + ": " + s->objectName().toStdString() + " \"" + l->text().toStdString() + "\"";
                EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << what;
                EXPECT_FALSE(labelink::InkOnLastRow(l)) << what << " cut at the bottom";
                // The two lists run parallel, and the entry is tested for null before use. A
                // label's own geometry is relative to its slider, the button's to the page, so the
                // label is mapped to the page first.
                if (QPushButton* b = set.aSliderButtons[k]; b && b->isVisibleTo(page))
                    EXPECT_FALSE(QRect(l->mapTo(page, QPoint(0, 0)), l->size()).intersects(b->geometry())) << what;
            }
        }
    }
    EXPECT_GT(marks, 300);
    EXPECT_GT(tails, 50);
}

}  // namespace
