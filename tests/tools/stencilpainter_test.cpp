// The stencil painter: its table of 200 slots, the editing view driven by
// real mouse events on a generated picture, the window's switches, the
// delete-all question and the shortcuts of the "StencilPainter" group.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "GUI_PushButton.h"
#include "GUI_Slider.h"
#include "QZ_Global.h"
#include "ShortcutHelper.h"
#include "hdrdialogs.h"
#include "stencilpainter.h"

namespace {

// A stencil with the defaults in all other fields, for tests in which the radius alone tells the
// slots apart.
SStencilData Radius(float r)
{
    SStencilData d;
    d.radius = r;
    return d;
}

// Runs body while the painter is shown on a generated picture; message boxes
// are answered by `box` (null: "Nein").
bool ShowWith(CStencilPainter& painter, std::vector<uint16_t>& picture, int w, int h,
              const std::function<void(CStencilPainter&)>& body, bool yes = false)
{
    // The handler is entered once for the painter and again, nested inside body, for a message box
    // that body brings up.
    GUI::SetModalAnswer([&](QDialog* d) {
        if (auto* box = qobject_cast<HDRMessageBox*>(d)) {
            (yes ? box->YesButton() : box->NoButton())->click();
            // Without this return the body would run a second time, inside the message box.
            return;
        }
        body(painter);
        // The body may have closed the window itself. Accepting only a visible one keeps that
        // outcome as Show's result.
        if (d->isVisible()) d->accept();
    });
    const bool result = painter.Show(picture.data(), unsigned(w), unsigned(h));
    // The handler refers to this function's parameters by reference, so it must not stay installed
    // after the return.
    GUI::SetModalAnswer({});
    return result;
}

// Delivers the event at once, without the event queue. button is the one that changed, buttons are
// those held down afterwards: a release passes left and none, a drag passes none and left.
void Send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A 606 x 406 view (600 x 400 inside its border) on a 600 x 400 picture.
void FitView(CStencilPainter& p, float zoom)
{
    // The size is fixed first so that zoom and positions refer to a known area: at zoom 1 one view
    // pixel is one picture pixel, at zoom 2 the picture measures 1200 x 800.
    p.View()->setFixedSize(606, 406);
    p.View()->SetZoomFactor(zoom);
    p.Update();
}

}  // namespace

// ---- the table ------------------------------------------------------------------------------------------------

TEST(StencilTable, EmptyTablePacksNothing)
{
    CStencilPainter p(nullptr);
    const SStencilRawData* raw = p.GetStencilRawData();
    EXPECT_EQ(raw->count, 0u);
    // Goes through all 200 slots although the count is 0, so the unused ones must hold zeros as
    // well.
    for (unsigned i = 0; i < 200; ++i) EXPECT_EQ(raw->radius[i] + raw->dstX[i] + raw->srcY[i], 0.0f);
}

TEST(StencilTable, FullTableAddsNothing)
{
    CStencilPainter p(nullptr);
    // The radii rise from 0.01 to 0.0299 and are all different, so a shifted, replaced or sorted
    // slot would show in the comparison.
    for (unsigned i = 0; i < 200; ++i) p.SetStencilData(i, Radius(0.01f + 0.0001f * i));
    // Copied by value, because the pointer may lead to the same struct after the next call, and
    // the table would then be compared with itself.
    SStencilRawData before = *p.GetStencilRawData();
    // 200 is the first number beyond the slots 0 to 199 and tells the caller that no stencil was
    // added.
    EXPECT_EQ(p.View()->AddStencil(QPointF(0.3, 0.3)), 200u);
    const SStencilRawData* after = p.GetStencilRawData();
    EXPECT_EQ(after->count, 200u);
    EXPECT_EQ(std::memcmp(before.radius, after->radius, sizeof(before.radius)), 0);
    EXPECT_EQ(std::memcmp(before.dstX, after->dstX, sizeof(before.dstX)), 0);
    // Slots beyond the table are ignored and read as the defaults.
    p.SetStencilData(200, Radius(0.03f));
    // The default radius 0.025 comes back, not the 0.03 that was offered for slot 200.
    EXPECT_EQ(p.GetStencilData(250).radius, 0.025f);
    EXPECT_FALSE(p.View()->IsStencilValid(200));
    EXPECT_FALSE(p.View()->Select(200));
}

TEST(StencilTable, SortsByDescendingRadius)
{
    struct Case {
        std::vector<float> in, out;
    };
    // The second row holds two equal radii: both have to remain after the sort.
    const Case cases[] = {{{0.01f, 0.04f, 0.02f}, {0.04f, 0.02f, 0.01f}},
                          {{0.02f, 0.02f, 0.03f}, {0.03f, 0.02f, 0.02f}},
                          {{0.05f}, {0.05f}}};
    for (const Case& c : cases) {
        CStencilPainter p(nullptr);
        for (unsigned i = 0; i < c.in.size(); ++i) p.SetStencilData(i, Radius(c.in[i]));
        // The sort is called on the view and checked on the painter, since both work on the same
        // table.
        p.View()->SortStencils();
        for (unsigned i = 0; i < c.out.size(); ++i) EXPECT_EQ(p.GetStencilData(i).radius, c.out[i]) << i;
    }
}

TEST(StencilTable, DeletingShiftsDownAndSelectsTheStencilBefore)
{
    struct Case {
        unsigned count, selected, expectSelected;
    };
    // slot 2 of 5 -> slot 1; slot 0 -> the highest slot in use; the only one -> none
    const Case cases[] = {{5, 2, 1}, {5, 0, 3}, {1, 0, CStencilLabel::kNone}};
    for (const Case& c : cases) {
        CStencilPainter p(nullptr);
        // Radii of 0.010, 0.011 and so on mark each stencil, so its old slot can be told after the
        // shift.
        for (unsigned i = 0; i < c.count; ++i) p.SetStencilData(i, Radius(0.01f + 0.001f * i));
        ASSERT_TRUE(p.View()->Select(c.selected));
        p.View()->DeleteSelected();
        EXPECT_EQ(p.GetNumStencils(), c.count - 1);
        EXPECT_EQ(p.View()->SelectedIdx(), c.expectSelected);
        // From the deleted slot on, each slot holds its former successor: with slot 2 of 5
        // deleted, slot 2 now has 0.013 and slot 3 has 0.014. The condition i + 1 < count leaves
        // out the slot that became free.
        for (unsigned i = c.selected; i + 1 < c.count; ++i)
            EXPECT_FLOAT_EQ(p.GetStencilData(i).radius, 0.01f + 0.001f * (i + 1));
    }
    CStencilPainter empty(nullptr);
    // With nothing in the table the search for another stencil has to end without a selection.
    empty.View()->SelectOther(CStencilLabel::kNone, true);
    EXPECT_FALSE(empty.View()->IsSelected());
}

TEST(StencilTable, RadiusFromAProjectIsPackedUntilTheFirstRefresh)
{
    CStencilPainter p(nullptr);
    p.SetStencilData(0, Radius(0.2f));
    // SetStencilData takes the radius as it is, and packing doesn't limit it either, so 0.2 passes
    // although the editor's range ends at 0.05.
    EXPECT_EQ(p.GetStencilRawData()->radius[0], 0.2f);
    // The slider's value is limited even while the stored radius is still out of range.
    EXPECT_EQ(SStencilData::RadiusRelToPercent(0.2f), 1.0f);
    // Update is the step that writes the limited radius back into the table; from then on the
    // packed value is 0.05.
    p.Update();
    EXPECT_EQ(p.GetStencilRawData()->radius[0], 0.05f);
    // Shares below 0 and above 1 are held to the ends of the range, 0.009 and 0.05.
    EXPECT_EQ(SStencilData::PercentToRadiusRel(-1.0f), 0.009f);
    EXPECT_EQ(SStencilData::PercentToRadiusRel(2.0f), 0.05f);
}

TEST(StencilTable, ClampingKeepsTheSourceDiscOnAPortraitPicture)
{
    CStencilPainter p(nullptr);
    // Higher than wide on purpose: the radius counts on the shorter side, here the width, so its
    // share of the height is a different number.
    std::vector<uint16_t> picture = fixtures::texturedRGB(100, 200, 2);
    SStencilData d = Radius(0.05f);
    d.dstx = 1.5;
    d.dsty = -1.0;
    d.srcx = 0.0;
    d.srcy = 1.0;
    // The search would pick a source of its own; switched off, only the limits move the given one.
    d.findbestmatch = false;
    ShowWith(p, picture, 100, 200, [&](CStencilPainter& w) {
        w.SetStencilData(0, d);
        // Called while the window is shown, since the limits depend on the size of the picture.
        w.Update();
        const SStencilData c = w.GetStencilData(0);
        EXPECT_FLOAT_EQ(float(c.srcx), 0.05f);
        // The radius is 5 pixels, which is 0.05 of the width but only 0.025 of the height, so the
        // source centre may go down to 0.975.
        EXPECT_FLOAT_EQ(float(c.srcy), 1.0f - 0.05f * 100.0f / 200.0f);
        // The destination is held by its centre alone: it may reach the last column, 99 of 100,
        // and its disc may hang over the edge.
        EXPECT_FLOAT_EQ(float(c.dstx), 99.0f / 100.0f);
        EXPECT_EQ(c.dsty, 0.0);
    });
}

// ---- the view and the window -------------------------------------------------------------------------------

TEST(StencilPainterWindow, ShowWithoutAPictureReturnsFalse)
{
    CStencilPainter p(nullptr);
    // No modal answer is installed here, so Show has to return before it opens a window.
    EXPECT_FALSE(p.Show(nullptr, 100, 100));
    std::vector<uint16_t> picture(30, 0);
    EXPECT_FALSE(p.Show(picture.data(), 0, 10));
}

TEST(StencilPainterWindow, EditingNeedsTheSmallestStencilAtSixPixels)
{
    CStencilPainter p(nullptr);
    std::vector<uint16_t> picture = fixtures::texturedRGB(600, 400, 3);
    EXPECT_TRUE(ShowWith(p, picture, 600, 400, [](CStencilPainter& w) {
        FitView(w, 1.0f);
        CStencilLabel* v = w.View();
        EXPECT_FALSE(v->IsStencilEditEnabled());
        // The smallest radius 0.009 needs 6 / 0.009 = 666.67 pixels on the shorter side to measure
        // 6 pixels. At 400 pixels that is zoom 1.667.
        EXPECT_NEAR(v->CalcEnableZoomFactor(), 666.6667f / 400.0f, 1e-4f);
        v->SetInitialZoom();
        // The initial zoom lies a tenth above the limit, at about 1.833, so editing is on right
        // away.
        EXPECT_NEAR(v->GetZoomFactor(), 666.6667f / 400.0f * 1.1f, 1e-4f);
        w.Update();
        EXPECT_TRUE(v->IsStencilEditEnabled());
        // A wheel step back at zoom 1 stays at 1.
        v->SetZoomFactor(1.0f);
        // Qt counts one notch of the wheel as 120; the negative sign turns it back.
        v->OnWheel(-120, QPoint(300, 200));
        EXPECT_EQ(v->GetZoomFactor(), 1.0f);
        // The disabled controls are faded and the new-stencil button is off.
        w.Update();
        // Back at zoom 1 the view is below 1.667 again, and Update carries this over to the
        // controls.
        EXPECT_EQ(w.m_pNewStencilButton->m_fOpacity, 0.25f);
        EXPECT_FALSE(w.m_pNewStencilButton->isEnabled());
    }));
}

TEST(StencilPainterWindow, PressOverBothMarkersGrabsTheDestinationAndDraggingASourceClearsItsBestMatch)
{
    CStencilPainter p(nullptr);
    std::vector<uint16_t> picture = fixtures::texturedRGB(600, 400, 4);
    ShowWith(p, picture, 600, 400, [](CStencilPainter& w) {
        FitView(w, 2.0f);
        CStencilLabel* v = w.View();
        // At zoom 2 the smallest stencil measures 7.2 view pixels, above the 6 that editing needs.
        ASSERT_TRUE(v->IsStencilEditEnabled());
        w.SetShowSources(true);
        // Destination in the middle, source 24 view pixels right of it, radius 40.
        SStencilData d = Radius(0.05f);
        d.dstx = d.dsty = 0.5;
        d.srcx = 0.52;
        d.srcy = 0.5;
        d.findbestmatch = false;
        w.SetStencilData(0, d);
        w.Update();
        const QPointF dst = v->Stencil(0)->DstPos(), src = v->Stencil(0)->SrcPos();
        // The midpoint is 12 view pixels from either centre and so well inside both discs of
        // radius 40.
        const QPointF both = (dst + src) / 2;
        // The move comes before the press because it sets the marks for what lies under the
        // pointer.
        Send(v, QEvent::MouseMove, both, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(v->Stencil(0)->MouseOverElement(), 2);
        Send(v, QEvent::MouseButtonPress, both, Qt::LeftButton, Qt::LeftButton);
        // Element 0 is the destination, element 1 the source. With both under the pointer only the
        // destination may be taken.
        EXPECT_TRUE(v->Stencil(0)->Element(0)->m_bSelected);
        EXPECT_FALSE(v->Stencil(0)->Element(1)->m_bSelected);
        Send(v, QEvent::MouseButtonRelease, both, Qt::LeftButton, Qt::NoButton);

        // The source alone, dragged 30 pixels to the right, while it asks for
        // the search.
        d.findbestmatch = true;
        w.SetStencilData(0, d);
        // 35 pixels from the source centre is still inside its disc, but 59 from the destination's
        // is outside, so the source alone is hit.
        const QPointF srcOnly = src + QPointF(35, 0);
        Send(v, QEvent::MouseMove, srcOnly, Qt::NoButton, Qt::NoButton);
        ASSERT_EQ(v->Stencil(0)->MouseOverElement(), 2);
        // Tells the two hits apart: MouseOverElement gave 2 over both markers as well, so the
        // destination's own mark has to be looked at.
        ASSERT_FALSE(v->Stencil(0)->Element(0)->m_bMouseOver);
        Send(v, QEvent::MouseButtonPress, srcOnly, Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(v->Stencil(0)->Element(1)->m_bSelected);
        Send(v, QEvent::MouseMove, srcOnly + QPointF(30, 0), Qt::NoButton, Qt::LeftButton);
        Send(v, QEvent::MouseButtonRelease, srcOnly + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);
        const SStencilData after = w.GetStencilData(0);
        // A source placed by hand would be lost to the next search, so the drag takes the request
        // back.
        EXPECT_FALSE(after.findbestmatch);
        // 30 view pixels of a width of 1200 are 0.025, which moves the source from 0.52 to 0.545.
        EXPECT_NEAR(after.srcx, 0.52 + 30.0 / v->ViewRect().width(), 1e-4);
        EXPECT_EQ(after.dstx, 0.5);
        // The best-match button offers the search again for the selected stencil.
        w.Update();
        EXPECT_TRUE(w.m_pBestMatchButton->isEnabled());

        // A double click on the source turns the search on (and runs it), a
        // second one turns it off and the source stays.
        const QPointF placed = v->Stencil(0)->SrcPos();
        Send(v, QEvent::MouseMove, placed, Qt::NoButton, Qt::NoButton);
        ASSERT_EQ(v->Stencil(0)->MouseOverElement(), 2);
        Send(v, QEvent::MouseButtonDblClick, placed, Qt::LeftButton, Qt::LeftButton);
        const SStencilData searched = w.GetStencilData(0);
        EXPECT_TRUE(searched.findbestmatch);
        // The search has really run: the source has left the place it was dragged to.
        EXPECT_NE(searched.srcx, after.srcx);
        w.Update();
        // Asked for once more, after Update, because the search put the source elsewhere and the
        // second double click has to hit it there.
        const QPointF found = v->Stencil(0)->SrcPos();
        Send(v, QEvent::MouseMove, found, Qt::NoButton, Qt::NoButton);
        Send(v, QEvent::MouseButtonDblClick, found, Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(w.GetStencilData(0).findbestmatch);
        EXPECT_EQ(w.GetStencilData(0).srcx, searched.srcx);
        // A double click on an empty spot returns to zoom 1.
        Send(v, QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton);
        Send(v, QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
        // Left to the end of the test, since zoom 1 is below the editing limit and the markers
        // could no longer be used.
        EXPECT_EQ(v->GetZoomFactor(), 1.0f);
    });
}

TEST(StencilPainterWindow, NewStencilModePlacesAStencilWithAFoundSource)
{
    CStencilPainter p(nullptr);
    std::vector<uint16_t> picture = fixtures::texturedRGB(600, 400, 5);
    ShowWith(p, picture, 600, 400, [](CStencilPainter& w) {
        FitView(w, 2.0f);
        CStencilLabel* v = w.View();
        w.m_pNewStencilButton->click();
        ASSERT_TRUE(w.NewStencilMode());
        // GetImagePos turns a place in the picture, given as fractions, into the view position
        // that a mouse event needs.
        const QPointF at = v->GetImagePos(QPointF(0.45, 0.55));
        Send(v, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(v, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // The mode serves for one stencil and ends with it; the next one needs another click on
        // the button.
        EXPECT_FALSE(w.NewStencilMode());
        ASSERT_EQ(w.GetNumStencils(), 1u);
        const SStencilData d = w.GetStencilData(0);
        // The pointer has whole view pixels at best, so a difference of up to 0.01, 6 picture
        // pixels, is let through.
        EXPECT_NEAR(d.dstx, 0.45, 0.01);
        EXPECT_TRUE(d.findbestmatch);
        // The found source keeps its disc clear of the destination's.
        const double dx = (d.srcx - d.dstx) * 600, dy = (d.srcy - d.dsty) * 400;
        // The default radius is 0.025 * 400 = 10 pixels, so two discs are clear of each other
        // beyond a distance of 20.
        EXPECT_GT(std::hypot(dx, dy), 2 * 0.025 * 400);
        w.Update();
        EXPECT_EQ(w.m_pStencilGroup->title(), QObject::tr("Korrektureinheiten") + "  ( 1/200 )");
    });
}

TEST(StencilPainterWindow, DeleteAllAnsweredNoChangesNothingAndYesClears)
{
    CStencilPainter p(nullptr);
    std::vector<uint16_t> picture = fixtures::texturedRGB(300, 200, 6);
    for (unsigned i = 0; i < 3; ++i) p.SetStencilData(i, Radius(0.02f));
    // The question opens while the painter is still shown; ShowWith answers it with no unless told
    // otherwise.
    ShowWith(p, picture, 300, 200, [](CStencilPainter& w) { w.m_pDeleteAllButton->click(); });
    EXPECT_EQ(p.GetNumStencils(), 3u);
    ShowWith(
        p, picture, 300, 200, [](CStencilPainter& w) { w.m_pDeleteAllButton->click(); }, true);
    EXPECT_EQ(p.GetNumStencils(), 0u);
}

TEST(StencilPainterWindow, ClosedByTheProgramShowReturnsFalseAndTheTableStays)
{
    CStencilPainter p(nullptr);
    std::vector<uint16_t> picture = fixtures::texturedRGB(300, 200, 7);
    p.SetStencilData(0, Radius(0.02f));
    // ShowWith finds the window closed and doesn't accept it, so false is the result of
    // CloseControlled itself.
    EXPECT_FALSE(ShowWith(p, picture, 300, 200, [](CStencilPainter& w) { w.CloseControlled(); }));
    // Leaving the window by reject still counts as a normal end and gives true, unlike the close
    // by the program.
    EXPECT_TRUE(ShowWith(p, picture, 300, 200, [](CStencilPainter& w) { w.reject(); }));
    EXPECT_EQ(p.GetNumStencils(), 1u);
    p.Clear();
    EXPECT_EQ(p.GetNumStencils(), 0u);
    // After Clear the switches stand at stencils on and variation off.
    EXPECT_TRUE(p.StencilsOn());
    EXPECT_FALSE(p.VariationOn());
}

TEST(StencilPainterWindow, VariationViewChangesOnlyTheEditingPicture)
{
    CStencilPainter p(nullptr);
    std::vector<uint16_t> picture = fixtures::texturedRGB(300, 200, 8);
    ShowWith(p, picture, 300, 200, [](CStencilPainter& w) {
        // Taken as images before the click, since the painter may replace or repaint its pixmaps.
        // Picture 0 is the one for editing; picture 1 must stay the same pixel by pixel.
        const QImage plain0 = w.GetPixmap(0)->toImage(), plain1 = w.GetPixmap(1)->toImage();
        w.m_pVariationButton->click();
        EXPECT_TRUE(w.VariationOn());
        EXPECT_NE(w.GetPixmap(0)->toImage(), plain0);
        EXPECT_EQ(w.GetPixmap(1)->toImage(), plain1);
        EXPECT_EQ(w.GetPixmap(2), nullptr);
    });
}

TEST(StencilPainterWindow, ShortcutsAreBoundAndBlockedWhileEditingIsOff)
{
    CStencilPainter p(nullptr);
    // The keys come from the settings file of the source tree, so a change to that file can make
    // the checks below fail.
    CShortcutHelper helper(QString(HDRQ_SOURCE_DIR) + "/installation/settings/shortcuts.ini");
    p.CreateShortcuts(&helper);
    for (int i = 0; i < 21; ++i) EXPECT_NE(p.m_apShortcuts[i], nullptr) << i;
    // The twelve move keys begin at index 9, in three groups of four: plain, with Shift and with
    // Control. An offset of 4 or 8 therefore gives the same direction with another modifier.
    EXPECT_EQ(p.m_apShortcuts[9]->key(), QKeySequence(Qt::Key_Left));
    EXPECT_EQ(p.m_apShortcuts[9 + 4]->key(), QKeySequence(Qt::ShiftModifier | Qt::Key_Left));
    EXPECT_EQ(p.m_apShortcuts[9 + 8]->key(), QKeySequence(Qt::ControlModifier | Qt::Key_Left));
    std::vector<uint16_t> picture = fixtures::texturedRGB(600, 400, 9);
    ShowWith(p, picture, 600, 400, [](CStencilPainter& w) {
        FitView(w, 1.0f);
        // The pointer's arrival is sent by hand, so the test doesn't depend on where the real
        // pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&w, &enter);
        ASSERT_TRUE(w.PointerInside());
        ASSERT_FALSE(w.View()->IsStencilEditEnabled());
        EXPECT_FALSE(w.m_apShortcuts[0]->signalsBlocked());  // zoomIn
        EXPECT_FALSE(w.m_apShortcuts[2]->signalsBlocked());  // enableStencils
        // From index 3 on the shortcuts act on stencils and are silent below the editing zoom; the
        // three before it work at any zoom.
        for (int i = 3; i < 21; ++i) EXPECT_TRUE(w.m_apShortcuts[i]->signalsBlocked()) << i;
        // FitView ends with Update, which lifts the block once the zoom is above 1.667.
        FitView(w, 2.0f);
        for (int i = 3; i < 21; ++i) EXPECT_FALSE(w.m_apShortcuts[i]->signalsBlocked()) << i;
        // A move key shifts the selected stencil by one pixel.
        SStencilData d = Radius(0.02f);
        d.findbestmatch = false;
        w.SetStencilData(0, d);
        w.View()->Select(0);
        // The signal is emitted directly, which tests the connection to the painter without
        // relying on keyboard focus.
        emit w.m_apShortcuts[9 + 1]->activated();  // moveRight
        // One pixel of the picture, 1/600 of its width, and not one of the view, which would be
        // half as much at zoom 2.
        EXPECT_NEAR(w.GetStencilData(0).dstx, 0.5 + 1.0 / 600.0, 1e-6);
    });
}
