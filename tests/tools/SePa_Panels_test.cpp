// The tool row, the page stack and the right-hand panels: the tools as a
// radio group, which controls each mode enables, the reset values, when the
// sliders report and the selector page disabling everything else.
#include "SePaWindowFixture.h"

#include <QPushButton>
#include <QShortcut>

#include "GUI_PushButton.h"
#include "GUI_Slider.h"
#include "SePa_Thumbnail.h"

namespace {

// Checks how the tool row, the brush sliders, the overlay opacity and the selector page act on one
// another. A click on a tool sets the painter's mode, and that mode decides which sliders and
// buttons are enabled. Slider positions reach doc->PaintParam() as fractions, and the brush
// sliders announce changes through SigUpdate. The steps are stored in scenario before
// window->Show() is called; the test of Clear() shows the window twice, once to change the
// settings and once to see them reset.
TEST_F(SePaWindowTest, ToolsActAsARadioGroupAndEnableTheirControls)
{
    scenario = [this] {
        CSePa_PaintControls* paint = window->PaintControls();
        struct Case {
            int click;
            CSePa_Painter::EMode mode;
            bool brushControls;
            bool opacity;
        };
        // The rows build on each other: the second click on button 0 releases the tool chosen by
        // the first, while the later rows switch directly from tool to tool. Button 1 is AddClip
        // and button 2 is Sub.
        const Case cases[] = {
            {0, CSePa_Painter::Add, true, true},      {0, CSePa_Painter::NoTool, false, false},
            {2, CSePa_Painter::Sub, true, true},      {3, CSePa_Painter::SubClip, true, true},
            {4, CSePa_Painter::FillMode, false, true}, {1, CSePa_Painter::AddClip, true, true},
        };
        for (const Case& c : cases) {
            QTest::mouseClick(paint->Button(c.click), Qt::LeftButton);
            EXPECT_EQ(Painter()->Mode(), c.mode) << c.click;
            // Comparing the index alone would not do: in the second row button 0 was clicked, yet
            // with NoTool all five buttons must be unchecked.
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(paint->Button(i)->isChecked(), c.mode != CSePa_Painter::NoTool && i == c.click) << c.click;
            // Filling has no use for size, edge or softness, so in FillMode these are off while
            // the opacity slider stays on.
            for (GUI::CSlider* s : {paint->SizeSlider(), paint->EdgeSlider(), paint->SoftnessSlider()})
                EXPECT_EQ(s->Slider()->isEnabled(), c.brushControls) << c.click;
            EXPECT_EQ(paint->Button(5)->isEnabled(), c.brushControls);
            EXPECT_EQ(paint->OpacitySlider()->Slider()->isEnabled(), c.opacity) << c.click;
        }
        // No mask selected: no tool can be chosen.
        Masks()->OnSelectMask(CSePa_MaskDescription());
        // The selection was changed on Masks() directly and not through the panel, so the window
        // is refreshed by hand before the buttons are read.
        window->Update(0);
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(paint->Button(i)->isEnabled()) << i;
    };
    EXPECT_TRUE(window->Show());
}

TEST_F(SePaWindowTest, ClearResetsTheBrushAndTheOverlay)
{
    scenario = [this] {
        CSePa_PaintControls* paint = window->PaintControls();
        QTest::mouseClick(paint->Button(0), Qt::LeftButton);
        QTest::mouseClick(paint->Button(6), Qt::LeftButton);
        EXPECT_TRUE(doc->PaintParam().bRayCast);
        for (GUI::CSlider* s : {paint->OpacitySlider(), paint->SizeSlider(), paint->EdgeSlider(), paint->SoftnessSlider()})
            s->SetValue(80, false);
        // Positions are hundredths, so 80 on the slider is stored as 0.8.
        EXPECT_FLOAT_EQ(doc->PaintParam().fSoftnessRel, 0.8f);
        EXPECT_FLOAT_EQ(doc->PaintParam().fOpacityRel, 0.8f);
        EXPECT_FLOAT_EQ(doc->PaintParam().fBrushSizeRel, 0.8f);
        EXPECT_FLOAT_EQ(doc->PaintParam().fEdgeDetectRel, 0.8f);
        window->MaskOpacityControls()->OpacitySlider()->SetValue(90, false);
        EXPECT_FLOAT_EQ(window->MaskOpacityControls()->GetMaskOpacity(), 0.9f);
    };
    // An ASSERT, because resetting proves nothing unless the settings were changed in the first
    // showing.
    ASSERT_TRUE(window->Show());
    window->Clear();
    EXPECT_FLOAT_EQ(window->MaskOpacityControls()->GetMaskOpacity(), 0.5f);
    // Shows the window again to see that the controls follow the reset, not just the stored
    // values. Button 5 has to be on and button 6, the ray cast switched on earlier, has to be off.
    scenario = [this] {
        CSePa_PaintControls* paint = window->PaintControls();
        for (GUI::CSlider* s : {paint->OpacitySlider(), paint->SizeSlider(), paint->EdgeSlider(), paint->SoftnessSlider()})
            EXPECT_EQ(s->GetValue(), 50);
        EXPECT_TRUE(paint->Button(5)->isChecked());
        EXPECT_FALSE(paint->Button(6)->isChecked());
        EXPECT_EQ(window->MaskOpacityControls()->OpacitySlider()->GetValue(), 50);
    };
    EXPECT_TRUE(window->Show());
}

TEST_F(SePaWindowTest, BrushSlidersReportOnReleaseAndTheZoomSliderWhileDragged)
{
    scenario = [this] {
        CSePa_PaintControls* paint = window->PaintControls();
        QTest::mouseClick(paint->Button(0), Qt::LeftButton);
        // Connected after the tool click, so that click's own reports are not counted.
        QSignalSpy updates(paint, &CSePa_PaintControls::SigUpdate);
        struct Case {
            GUI::CSlider* slider;
            int whileDragged;
        };
        for (const Case& c : {Case{paint->SizeSlider(), 0}, Case{paint->SoftnessSlider(), 0}}) {
            updates.clear();
            // setSliderDown() imitates holding the handle. The value moves to 70 while it is held,
            // yet the single report comes only with the release.
            c.slider->Slider()->setSliderDown(true);
            c.slider->Slider()->setValue(70);
            EXPECT_EQ(updates.count(), c.whileDragged);
            c.slider->Slider()->setSliderDown(false);
            ASSERT_EQ(updates.count(), 1);
            EXPECT_EQ(updates.at(0).at(0).toUInt(), 12u);
        }
        // Refreshing the sliders from the settings reports nothing.
        updates.clear();
        // A report from here would make a mere refresh look like a change by the user.
        paint->Update();
        EXPECT_EQ(updates.count(), 0);
        GUI::CSlider* zoom = window->MainControls()->ZoomSlider();
        zoom->Slider()->setSliderDown(true);
        zoom->Slider()->setValue(60);
        // Read while the slider is still held down, which proves that the zoom does not wait for
        // the release.
        EXPECT_GT(View()->GetZoomFactor(), 1.0f);
        zoom->Slider()->setSliderDown(false);
    };
    EXPECT_TRUE(window->Show());
}

TEST_F(SePaWindowTest, TheSelectorPageDisablesTheOtherControls)
{
    scenario = [this] {
        // A tool is chosen first so that the NoTool expected below is a real change and not the
        // starting state.
        QTest::mouseClick(window->PaintControls()->Button(0), Qt::LeftButton);
        window->CentralControls()->OnOpenSelector(803);
        EXPECT_EQ(Painter()->Mode(), CSePa_Painter::NoTool);
        // The list type is spelled out because the panels have different classes, and a bare
        // braced list of their pointers could not be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{window->MainControls(), window->PageControls(),
                                                         window->MaskControls(), window->MaskOpacityControls()})
            EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        // Covers buttons 5 and 6 as well, which are not tools but must be off too.
        for (int i = 0; i < 7; ++i) EXPECT_FALSE(window->PaintControls()->Button(i)->isEnabled()) << i;
        EXPECT_TRUE(window->CentralControls()->EscapeShortcut()->isEnabled());
        // A click on a cell closes the page.
        QTest::mouseClick(window->CentralControls()->Selector()->Thumbnail(4), Qt::LeftButton);
        EXPECT_TRUE(window->CentralControls()->IsImageActive());
        // The shortcut is enabled only while the selector page is open; it goes off with the page
        // however that was closed, here by a click on a cell.
        EXPECT_FALSE(window->CentralControls()->EscapeShortcut()->isEnabled());
        EXPECT_TRUE(window->MainControls()->isEnabled());
        EXPECT_TRUE(window->PaintControls()->Button(0)->isEnabled());
    };
    EXPECT_TRUE(window->Show());
}

}  // namespace

namespace {

TEST_F(SePaWindowTest, IconButtonsShareTheirSizeTooltipFormAndCheckability)
{
    scenario = [this] {
        CSePa_PaintControls* paint = window->PaintControls();
        CSePa_MaskControls* masks = window->MaskControls();
        // One row for each kind of icon button, with a single button standing for its group. The
        // 1:1 and mask edit buttons trigger an action and hold no state, so they are not
        // checkable.
        const struct {
            const char* name;
            QAbstractButton* button;
            bool checkable;
        } cases[] = {
            {"paint tool", paint->Button(0), true},         {"fill tool", paint->Button(4), true},
            {"brush mode", paint->Button(5), true},         {"ray cast", paint->Button(6), true},
            {"mask type", masks->TypeButton(0), true},      {"1:1", window->MainControls()->Button1To1(), false},
            {"activate", masks->ActivateButton(), true},    {"tiling", masks->TilingButton(), true},
            {"mask edit", masks->EditButton(CSePa_MaskControls::EEdit(0)), false},
        };
        for (const auto& c : cases) {
            // Stops here on null, since the checks below dereference the button.
            ASSERT_NE(c.button, nullptr) << c.name;
            EXPECT_EQ(c.button->size(), QSize(30, 30)) << c.name;
            EXPECT_EQ(c.button->isCheckable(), c.checkable) << c.name;
            EXPECT_TRUE(c.button->toolTip().startsWith("<H3><p>")) << c.name;
            EXPECT_TRUE(c.button->toolTip().endsWith("</p></H3><p></p>")) << c.name;
            // The empty frame has 23 characters, exactly the prefix and suffix tested above, so a
            // longer tooltip must contain some title text.
            EXPECT_GT(c.button->toolTip().size(), int(QString("<H3><p></p></H3><p></p>").size())) << c.name;
        }
    };
    EXPECT_TRUE(window->Show());
}

}  // namespace
