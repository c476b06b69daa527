// The geometry painter window: opening and closing, the buttons, the keys and
// the write-back to the position picker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include "GUI_PushButton.h"
#include "GeometryFixture.h"
#include "QZ_Global.h"
#include "ShortcutHelper.h"
#include "geometrypainter.h"
#include "hdrdialogs.h"
#include "hdrpositionpicker.h"
#include "hdrslider.h"
#include "menuseam.h"

namespace {

// Opens a real painter on a real position picker and works it from inside its modal loop. Run
// installs a handler through GUI::SetModalAnswer, calls Show, and the handler passes the open
// painter to the test's callback. The callback clicks buttons, sends keys or mouse events and then
// closes the window, so Show can return its result. Edits are judged in two places: the shapes in
// the painter's view, and the picker, whose valueUpdated signals are counted in m_reports. Enter
// and Leave fake the pointer crossing the window edge, which decides whether the keys act.
class GeometryPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads m_result at call time. m_result is declared before m_painter and is
        // therefore destroyed after it, so the source stays valid for the painter's whole life.
        m_painter.SetResultSource([this](int* w, int* h) { return m_result.Get(w, h); });
        // The count runs from construction of the fixture, so a test sets m_reports to 0 just
        // before the step whose writes it wants to count.
        QObject::connect(&m_picker, &HDRPositionPicker::valueUpdated, [this] { ++m_reports; });
    }
    // The handler is global and captures locals by reference. Left in place, it would reach into a
    // finished test as soon as the next one opened a dialog.
    void TearDown() override { GUI::SetModalAnswer({}); }
    // Runs the painter with the answer while it is open; returns Show's result.
    bool Run(const std::function<void(CGeometryPainter*)>& whileOpen)
    {
        // The handler is called for the painter and also for a message box the painter opens while
        // it runs. The cast tells the two apart; without the early return a question box would
        // start whileOpen a second time, inside itself.
        GUI::SetModalAnswer([&](QDialog* d) {
            if (auto* box = qobject_cast<HDRMessageBox*>(d)) {
                if (m_answerYes) box->YesButton()->click(); else box->NoButton()->click();
                return;
            }
            whileOpen(&m_painter);
        });
        // The tags in the title make a difference visible between a label that shows plain text
        // and one that interprets markup.
        return m_painter.Show(&m_picker, "Filter <b>name</b>");
    }
    void Enter()
    {
        // The event is sent straight to the window, so entering does not depend on a platform that
        // really moves a pointer.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), m_painter.mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(&m_painter, &enter);
    }
    void Leave()
    {
        // The cursor is moved 50 pixels beyond the lower right corner before the event goes out,
        // so a query of the cursor position agrees with the event.
        QCursor::setPos(m_painter.geometry().bottomRight() + QPoint(50, 50));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&m_painter, &leave);
    }
    void Activate()
    {
        // Qt delivers window shortcuts only to an active window, so key tests call this once the
        // painter is shown. A failed ASSERT_TRUE returns from this helper but not from the test
        // that called it.
        QApplication::setActiveWindow(&m_painter);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_painter));
    }
    SGeometryResult m_result;
    CGeometryPainter m_painter{nullptr};
    HDRPositionPicker m_picker{HDRPositionPicker::eMODE_GEOMETRY, "G", nullptr};
    int m_reports = 0;
    // Read when a question box opens, so it has to be set before the click that leads to the
    // question.
    bool m_answerYes = true;
};

}  // namespace

TEST_F(GeometryPainterTest, ANullPickerOpensNothing)
{
    bool opened = false;
    GUI::SetModalAnswer([&](QDialog*) { opened = true; });
    EXPECT_FALSE(m_painter.Show(nullptr, "x"));
    EXPECT_FALSE(opened);
}

TEST_F(GeometryPainterTest, OnlyAControlledCloseReturnsFalse)
{
    // Slot 0, the last argument, gets one shape. All three openings below load it again, which is
    // why the view is expected to hold one unselected shape in each pass.
    m_picker.SetGeometry(2, 0.2f, 0.3f, 0.5f, 0.5f, 1, 0.4f, 0.6f, 0);
    const struct {
        const char* how;
        bool result;
    } cases[] = {{"finish", true}, {"close", true}, {"controlled", false}};
    for (const auto& c : cases) {
        m_reports = 0;
        const bool result = Run([&](CGeometryPainter* p) {
            EXPECT_EQ(p->m_pView->GetNumGeometries(), 1u);
            EXPECT_FALSE(p->m_pView->IsGeometrySelected());
            if (QString(c.how) == "finish") p->m_pFinishButton->click();
            if (QString(c.how) == "close") p->close();
            if (QString(c.how) == "controlled") p->CloseControlled();
        });
        EXPECT_EQ(result, c.result) << c.how;
        // Loading the picker's shapes and closing without an edit must not count as a change,
        // whichever way the window closes.
        EXPECT_EQ(m_reports, 0) << c.how;
    }
    // The title is shown as plain text.
    EXPECT_EQ(m_painter.m_pTitleLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(m_painter.m_pTitleLabel->text(), "Filter <b>name</b>");
}

TEST_F(GeometryPainterTest, ButtonsWriteThePickerOncePerChange)
{
    Run([&](CGeometryPainter* p) {
        EXPECT_FALSE(p->m_pResetButton->isEnabled());
        EXPECT_FALSE(p->m_pDeleteSelectedButton->isEnabled());
        p->m_pAddPosButton->click();
        EXPECT_EQ(m_reports, 1);
        float v[8];
        // The eight values of a slot go to the eight pointers, and the last argument is the slot.
        // v[0] is the kind, 1 for positive and 2 for negative, and v[6] is the horizontal centre,
        // so 0.5 means the new shape sits in the middle.
        m_picker.GetGeometry(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, 0);
        EXPECT_EQ(v[0], 1.0f);
        EXPECT_EQ(v[6], 0.5f);
        // A new shape shows exponent and sharpness in the middle, intensity at the top.
        EXPECT_NEAR(p->m_pExponentSlider->GetValueF(), 0.5f, 0.011f);
        EXPECT_NEAR(p->m_pIntensitySlider->GetValueF(), 1.0f, 1e-6f);
        EXPECT_TRUE(p->m_pDeleteSelectedButton->isEnabled());
        // With a single shape there is no other one to step to, so the button stays off until more
        // are added.
        EXPECT_FALSE(p->m_pSelectNextButton->isEnabled());
        p->m_pAddNegButton->click();
        p->m_pDuplicateButton->click();
        p->m_pInvertSelectedButton->click();
        // One write for the first shape and one each for the add, the duplicate and the inversion:
        // 1 + 3 = 4.
        EXPECT_EQ(m_reports, 4);
        EXPECT_EQ(p->m_pView->GetNumGeometries(), 3u);
        EXPECT_TRUE(p->m_pSelectNextButton->isEnabled());
        // Slot 2 holds the duplicate of the negative shape. Its kind was 2 and the inversion of
        // the selected shape made it 1.
        m_picker.GetGeometry(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, 2);
        EXPECT_EQ(v[0], 1.0f);
        // Stepping back from shape 2 selects shape 1. A change of selection is not an edit, so the
        // count stays at 4.
        p->m_pSelectPreviousButton->click();
        EXPECT_EQ(p->m_pView->GetSelectedGeometry(), 1u);
        EXPECT_EQ(m_reports, 4);
        p->m_pDeleteSelectedButton->click();
        EXPECT_EQ(m_reports, 5);
        EXPECT_EQ(p->m_pView->GetNumGeometries(), 2u);
        // Inverting all shapes flips the sign of each one the picker holds.
        float before[2][8], after[2][8];
        // After the deletion the two remaining shapes must fill slots 0 and 1 without a gap, since
        // these are the slots read before and after the inversion.
        for (unsigned i = 0; i < 2; ++i)
            m_picker.GetGeometry(before[i], before[i] + 1, before[i] + 2, before[i] + 3, before[i] + 4, before[i] + 5,
                                 before[i] + 6, before[i] + 7, i);
        p->m_pInvertAllButton->click();
        EXPECT_EQ(m_reports, 6);
        for (unsigned i = 0; i < 2; ++i) {
            m_picker.GetGeometry(after[i], after[i] + 1, after[i] + 2, after[i] + 3, after[i] + 4, after[i] + 5,
                                 after[i] + 6, after[i] + 7, i);
            EXPECT_NE(after[i][0], before[i][0]) << i;
        }
        p->m_pFinishButton->click();
    });
}

TEST_F(GeometryPainterTest, ResetAnsweredYesBringsBackThePickerDefaults)
{
    // Default: one negative shape in slot 0.
    const float def[8] = {2, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    // The defaults are set in pairs: i = 0 stores 2 and 0.1, i = 3 stores 0.6 and 0.7. The 0.6
    // comes back below as the horizontal centre.
    for (unsigned i = 0; i < 4; ++i) m_picker.SetDefaultValue(def[2 * i], def[2 * i + 1], i);
    // The refused reset has to come first. It expects exactly three shapes after three additions,
    // which needs a picker that starts empty; after an accepted reset the default shape would be
    // there too.
    for (bool yes : {false, true}) {
        m_answerYes = yes;
        m_reports = 0;
        Run([&](CGeometryPainter* p) {
            for (int i = 0; i < 3; ++i) p->m_pAddPosButton->click();
            m_reports = 0;
            // The click opens the question box and Run's handler answers it before click returns,
            // so the outcome can be checked on the next line.
            p->m_pResetButton->click();
            if (!yes) {
                EXPECT_EQ(p->m_pView->GetNumGeometries(), 3u);
                EXPECT_EQ(m_reports, 0);
            } else {
                EXPECT_EQ(p->m_pView->GetNumGeometries(), 1u);
                EXPECT_EQ(p->m_pView->Geometry(0)->GetData().m_iKind, SGeometryData::eNegative);
                EXPECT_EQ(float(p->m_pView->Geometry(0)->GetData().m_CenterX), 0.6f);
                EXPECT_FALSE(p->m_pView->IsGeometrySelected());
                // Swapping all shapes for the default one counts as a single change, not one per
                // shape removed.
                EXPECT_EQ(m_reports, 1);
            }
            p->m_pFinishButton->click();
        });
    }
}

TEST_F(GeometryPainterTest, SlidersFollowTheSelectionAndWriteAtRelease)
{
    Run([&](CGeometryPainter* p) {
        p->m_pAddPosButton->click();
        SGeometryData data = p->m_pView->GetSelectedData();
        data.m_Sharpness = 0.2f;
        // The first shape gets a sharpness of its own, so the slider must move when the selection
        // returns from the second shape to this one.
        p->m_pView->SetSelectedData(data);
        p->m_pAddPosButton->click();
        // The second shape is the last, so the step to the next one wraps round to shape 0.
        p->m_pSelectNextButton->click();
        EXPECT_EQ(p->m_pView->GetSelectedGeometry(), 0u);
        EXPECT_NEAR(p->m_pSharpnessSlider->GetValueF(), 0.2f, 0.011f);
        m_reports = 0;
        // The two signals are emitted by hand to separate the stages of a drag: controlUpdated
        // changes the shape in the view, controlFinished writes the picker.
        p->m_pSharpnessSlider->SetValueF(0.8f);
        emit p->m_pSharpnessSlider->controlUpdated();
        EXPECT_NEAR(float(p->m_pView->Geometry(0)->GetData().m_Sharpness), 0.8f, 0.011f);
        EXPECT_EQ(m_reports, 0);
        emit p->m_pSharpnessSlider->controlFinished();
        EXPECT_EQ(m_reports, 1);
        p->m_pFinishButton->click();
    });
}

TEST_F(GeometryPainterTest, KeysActOnlyWhileThePointerIsInside)
{
    // The key bindings come from the shortcut file in the source tree, so the keys pressed below
    // have to match what that file assigns.
    CShortcutHelper helper(HDRQ_SOURCE_DIR "/installation/settings/shortcuts.ini");
    m_painter.CreateShortcuts(&helper);
    for (QShortcut* s : m_painter.m_apMoveShortcuts) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->autoRepeat());
    }
    ASSERT_NE(m_painter.m_pDeleteShortcut, nullptr);
    Run([&](CGeometryPainter* p) {
        Activate();
        p->m_pAddPosButton->click();
        CGeometry* shape = p->m_pView->Geometry(0);
        const QPoint centre = shape->GetCenter();
        m_reports = 0;
        // Outside: the keys are blocked.
        Leave();
        QTest::keyClick(p, Qt::Key_Right);
        EXPECT_EQ(shape->GetCenter(), centre);
        EXPECT_EQ(m_reports, 0);
        Enter();
        EXPECT_TRUE(p->ShowGeometries());
        // The step is 1 pixel without a modifier, 5 with Shift and 10 with Control. Together the
        // three moves shift the centre by (1 - 10, 5) = (-9, 5).
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QPoint step;
        } moves[] = {{Qt::Key_Right, Qt::NoModifier, QPoint(1, 0)},
                     {Qt::Key_Down, Qt::ShiftModifier, QPoint(0, 5)},
                     {Qt::Key_Left, Qt::ControlModifier, QPoint(-10, 0)}};
        QPoint expected = centre;
        for (const auto& m : moves) {
            expected += m.step;
            QTest::keyClick(p, m.key, m.modifiers);
            EXPECT_EQ(shape->GetCenter(), expected) << m.key;
        }
        EXPECT_EQ(m_reports, 3);
        // A held key moves once: its repeats are not shortcuts.
        QTest::simulateEvent(p, true, Qt::Key_Up, Qt::NoModifier, QString(), false);
        // The last argument marks the event as an auto-repeat. One press, three repeats and a
        // release must move the shape by 1 pixel, not 4, and raise the count from 3 to 4.
        for (int i = 0; i < 3; ++i) QTest::simulateEvent(p, true, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(p, false, Qt::Key_Up, Qt::NoModifier, QString(), false);
        EXPECT_EQ(shape->GetCenter(), expected + QPoint(0, -1));
        EXPECT_EQ(m_reports, 4);
        // Without a selection a move key still writes the picker.
        p->m_pView->DeselectGeometries();
        QTest::keyClick(p, Qt::Key_Left);
        EXPECT_EQ(m_reports, 5);
        // The select key selects the only shape although its button is off.
        EXPECT_FALSE(p->m_pSelectNextButton->isEnabled());
        QTest::keyClick(p, Qt::Key_PageDown);
        EXPECT_EQ(p->m_pView->GetSelectedGeometry(), 0u);
        QTest::keyClick(p, Qt::Key_F12);
        EXPECT_EQ(p->DisplayGeometriesMode(), 2);
        QTest::keyClick(p, Qt::Key_Delete);
        EXPECT_EQ(p->m_pView->GetNumGeometries(), 0u);
        // Outside again: the keys are blocked and the shapes hidden.
        p->m_pAddPosButton->click();
        Leave();
        EXPECT_FALSE(p->ShowGeometries());
        // The new shape is still there afterwards, so the count of 1 shows that the key was
        // blocked.
        QTest::keyClick(p, Qt::Key_Delete);
        EXPECT_EQ(p->m_pView->GetNumGeometries(), 1u);
        p->m_pFinishButton->click();
    });
}

TEST_F(GeometryPainterTest, DraggingAShapeWritesOnceAtTheEnd)
{
    Run([&](CGeometryPainter* p) {
        p->m_pAddPosButton->click();
        // A new shape starts out selected. Deselecting it lets the test see the whole path from
        // hover to moving.
        p->m_pView->DeselectGeometries();
        Enter();
        p->m_pView->Update();
        CGeometry* shape = p->m_pView->Geometry(0);
        const QPoint centre = shape->GetCenter();
        m_reports = 0;
        QTest::mouseMove(p->m_pView, centre);
        EXPECT_EQ(shape->State(), CGeometry::eHover);
        QTest::mousePress(p->m_pView, Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_EQ(shape->State(), CGeometry::eMoving);
        QTest::mouseMove(p->m_pView, centre + QPoint(20, 10));
        QTest::mouseMove(p->m_pView, centre + QPoint(40, 20));
        EXPECT_EQ(m_reports, 0);
        QTest::mouseRelease(p->m_pView, Qt::LeftButton, Qt::NoModifier, centre + QPoint(40, 20));
        EXPECT_EQ(m_reports, 1);
        // Both mouse positions are offsets from the press point, so the shape ends 40 and 20
        // pixels away, not at the sum of 60 and 30.
        EXPECT_EQ(shape->GetCenter(), centre + QPoint(40, 20));
        // A press on the empty picture deselects it.
        QTest::mouseClick(p->m_pView, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        EXPECT_FALSE(p->m_pView->IsGeometrySelected());
        p->m_pFinishButton->click();
    });
}

TEST_F(GeometryPainterTest, RefreshRendersOnlyWhileOpen)
{
    // Refresh is checked before, during and after the opening, because a closed window must report
    // that nothing was rendered.
    EXPECT_FALSE(m_painter.Refresh());
    Run([&](CGeometryPainter* p) {
        EXPECT_TRUE(p->Refresh());
        EXPECT_FALSE(p->m_pView->pixmap().isNull());
        p->m_pFinishButton->click();
    });
    EXPECT_FALSE(m_painter.Refresh());
}

TEST_F(GeometryPainterTest, TheContextMenuChoosesTheDisplayIntensity)
{
    QStringList checked;
    // The handler notes which entries are checked before it picks the first one, so checked shows
    // the state that was left by the previous choice. value(0) yields a null pointer for an empty
    // menu.
    GUI::SetMenuAnswer([&](QMenu* menu, const QPoint&) -> QAction* {
        checked.clear();
        for (QAction* a : menu->actions())
            if (a->isChecked()) checked << a->text();
        return menu->actions().value(0);
    });
    m_painter.OnContextmenu(-1, QPoint(100, 100));
    EXPECT_TRUE(checked.isEmpty()) << "no menu for the display-none button";
    EXPECT_FLOAT_EQ(m_painter.DisplayGeometriesIntensity(), 0.5f);
    // The first menu still marks the normal entry, and picking the first entry raises the
    // intensity from 0.5 to 0.7. The second menu then has to mark the strong entry.
    m_painter.OnContextmenu(0, QPoint(100, 100));
    EXPECT_EQ(checked, QStringList{"Darstellung normal"});
    EXPECT_FLOAT_EQ(m_painter.DisplayGeometriesIntensity(), 0.7f);
    m_painter.OnContextmenu(0, QPoint(100, 100));
    EXPECT_EQ(checked, QStringList{"Darstellung stark"});
    // The handler refers to the local list checked, so it must be removed before the test returns.
    GUI::SetMenuAnswer({});
}
