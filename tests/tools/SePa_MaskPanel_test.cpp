// The mask controls and the overlay opacity: the sub-type list, the
// enabling rules of an inactive mask, the edits, a mask file that cannot be
// read, the toggle keys and the composite and texture pages.
#include "SePaWindowFixture.h"

#include <QComboBox>
#include <QPushButton>

#include "GUI_ComboBox.h"
#include "GUI_PushButton.h"
#include "GUI_Slider.h"
#include "SePa_Owner.h"
#include "SePa_Thumbnail.h"

namespace {

// Clicks through the mask panel and reads back the selected mask's parameters, its 16-bit pixels
// and the SigUpdate reports. Each test stores its steps in scenario before it calls
// window->Show(), and the steps then work on the opened window. The panel and the checks share the
// selection held by Masks(), so a choice made in one step decides what the next one sees. The
// image file hooks and the sub-type lists are global, which is why a test that replaces them puts
// the defaults back before it ends.
TEST_F(SePaWindowTest, SevenSubTypesAndTheFirstIsSelectedOnEveryShow)
{
    const QStringList expected = {"mask_standard_expose_pos",   "mask_standard_expose_neg",
                                  "mask_standard_colorize_pos", "mask_standard_colorize_neg",
                                  "mask_standard_details_pos",  "mask_standard_details_neg",
                                  "mask_standard_sharpen"};
    for (int round = 0; round < 2; ++round) {
        // Two rounds are needed because the first one ends with entry 4 selected. Finding entry 0
        // again in the second round shows that opening the window resets the selection.
        scenario = [&] {
            CSePa_MaskControls* mc = window->MaskControls();
            QStringList names;
            for (int i = 0; i < mc->SubTypeSelector()->count(); ++i) names << mc->SubTypeSelector()->itemText(i);
            EXPECT_EQ(names, expected);
            EXPECT_EQ(mc->SubTypeSelector()->currentIndex(), 0);
            EXPECT_EQ(Masks()->SelectedMask(), CSePa_MaskDescription(CSePa_MaskDescription::Standard, 1));
            for (int t = 0; t < 3; ++t) EXPECT_FALSE(mc->TypeButton(t)->isVisible());
            // The list position is not the sub-type number: entry 0 stands for sub-type 1, while
            // entry 4 stands for sub-type 8.
            mc->SubTypeSelector()->setCurrentIndex(4);
            EXPECT_EQ(Masks()->SelectedMask(), CSePa_MaskDescription(CSePa_MaskDescription::Standard, 8));
        };
        EXPECT_TRUE(window->Show());
    }
}

TEST_F(SePaWindowTest, EditButtonsFollowTheSelectedMask)
{
    scenario = [this] {
        CSePa_MaskControls* mc = window->MaskControls();
        using E = CSePa_MaskControls;
        auto enabled = [&] {
            QString s;
            for (E::EEdit e : {E::eUndo, E::eInvert, E::eClear, E::eCopy, E::ePaste, E::eSave, E::eLoad})
                s += mc->EditButton(e)->isEnabled() ? '1' : '0';
            return s + (mc->IntensitySlider()->Slider()->isEnabled() ? "I" : "-");
        };
        // Inactive and empty: only load.
        EXPECT_EQ(enabled(), "0000001-");
        // Activated, still empty: invert and the intensity.
        QTest::mouseClick(mc->ActivateButton(), Qt::LeftButton);
        EXPECT_TRUE(Masks()->GetSelectedMaskParam()->bActive);
        EXPECT_EQ(enabled(), "0100001I");
        // Inverted: full, undo available.
        QTest::mouseClick(mc->EditButton(E::eInvert), Qt::LeftButton);
        // Inverting an empty 16-bit mask turns 0 into 65535; the first pixel is enough to tell the
        // two states apart.
        EXPECT_EQ(Mask(1).front(), 65535);
        // Paste, the fifth digit, stays 0 until something has been copied.
        EXPECT_EQ(enabled(), "1111011I");
        QTest::mouseClick(mc->EditButton(E::eCopy), Qt::LeftButton);
        EXPECT_EQ(enabled(), "1111111I");
        // A single undo takes back the invert even though a copy came in between, so copying does
        // not count as an undo step.
        QTest::mouseClick(mc->EditButton(E::eUndo), Qt::LeftButton);
        EXPECT_EQ(Mask(1).front(), 0);
        // The list marks the active mask with the green square.
        EXPECT_FALSE(mc->SubTypeSelector()->itemIcon(0).pixmap(5, 5).toImage().pixelColor(2, 2).alpha() == 0);
        // An inactive entry still has an icon, but a transparent one; pixel (2, 2) is the centre
        // of the 5 x 5 square.
        EXPECT_EQ(mc->SubTypeSelector()->itemIcon(1).pixmap(5, 5).toImage().pixelColor(2, 2).alpha(), 0);
        // Paste onto another mask.
        mc->SubTypeSelector()->setCurrentIndex(1);
        QTest::mouseClick(mc->EditButton(E::ePaste), Qt::LeftButton);
        // Mask 1 was already back at 0 when the paste happened, so the 65535 comes from the pixels
        // kept by the copy and not from the mask they were taken from.
        EXPECT_EQ(Mask(2).front(), 65535);
        // Nobody pressed the activate button for this mask; pasting switched it on.
        EXPECT_TRUE(Masks()->GetSelectedMaskParam()->bActive);
        // An unreadable mask file leaves the mask as it is.
        SePa::SImageFiles files;
        // Replaces only the file dialog, so the test runs without user input and the path goes to
        // the default loading code.
        files.ImageFileDialog = [] { return QStringLiteral("/nonexistent/mask.png"); };
        SePa::SetImageFiles(files);
        const std::vector<unsigned short> before = Mask(2);
        QSignalSpy updates(mc, &CSePa_MaskControls::SigUpdate);
        QTest::mouseClick(mc->EditButton(E::eLoad), Qt::LeftButton);
        // Restored before the checks, because a failing ASSERT leaves the lambda at once and would
        // otherwise leave the hook in place for later tests.
        SePa::SetImageFiles(SePa::SImageFiles{});
        EXPECT_EQ(Mask(2), before);
        ASSERT_EQ(updates.count(), 1);
        // A failed load still reports once, but with 0, whereas a new texture or a loaded
        // composite picture reports 1.
        EXPECT_EQ(updates.at(0).at(0).toUInt(), 0u);
    };
    EXPECT_TRUE(window->Show());
}

TEST_F(SePaWindowTest, OpacityTogglesOverwriteAndRestore)
{
    scenario = [this] {
        CSePa_MaskOpacityControls* o = window->MaskOpacityControls();
        EXPECT_FLOAT_EQ(o->GetMaskOpacity(), 0.5f);
        struct Step {
            void (CSePa_MaskOpacityControls::*toggle)();
            float opacity;
            bool sliderEnabled;
        };
        // The order matters, since each step starts from the state the previous one left. Min
        // gives 0 and a second min returns to 0.5. After the third min, max goes straight to 1,
        // and releasing max gives 0.5 again, not the 0 that was in force before it.
        const Step steps[] = {{&CSePa_MaskOpacityControls::OnOpacityOverwriteMin, 0.0f, false},
                              {&CSePa_MaskOpacityControls::OnOpacityOverwriteMin, 0.5f, true},
                              {&CSePa_MaskOpacityControls::OnOpacityOverwriteMin, 0.0f, false},
                              {&CSePa_MaskOpacityControls::OnOpacityOverwriteMax, 1.0f, false},
                              {&CSePa_MaskOpacityControls::OnOpacityOverwriteMax, 0.5f, true}};
        for (const Step& s : steps) {
            (o->*s.toggle)();
            EXPECT_FLOAT_EQ(o->GetMaskOpacity(), s.opacity);
            EXPECT_EQ(o->OpacitySlider()->Slider()->isEnabled(), s.sliderEnabled);
            // The slider keeps its position while it is overwritten; 50 corresponds to the 0.5
            // that comes back.
            EXPECT_EQ(o->OpacitySlider()->GetValue(), 50);
        }
    };
    EXPECT_TRUE(window->Show());
}

TEST_F(SePaWindowTest, CompositeAndTexturePagesThroughTheirHooks)
{
    // The controls exist as soon as the window is built, so sizes and reset values can be read
    // before it is shown.
    CSePa_MaskControls* mc = window->MaskControls();
    struct Reset {
        int slider;
        int position;
    };
    for (const Reset& r : {Reset{0, 0}, Reset{1, 0}, Reset{2, 50}, Reset{3, 50}, Reset{4, 50}, Reset{5, 75}, Reset{6, 50}})
        EXPECT_EQ(mc->TextureSlider(r.slider)->Slider()->GetResetValue(), r.position) << r.slider;
    for (int i = 0; i < CSePa_MaskControls::kCompositeSliders; ++i)
        EXPECT_EQ(mc->CompositeSlider(i)->Slider()->GetResetValue(), 50) << i;
    EXPECT_EQ(mc->CompositeThumbnail()->size(), QSize(165, 123));
    EXPECT_EQ(mc->TextureThumbnail()->iconSize(), QSize(113, 113));
    // Choosing a texture: once per change, never for the same one.
    scenario = [&] {
        mc->ShowCurrentIndex(true);
        // Created after the page is set up, so only reports caused by the texture calls are
        // counted.
        QSignalSpy updates(mc, &CSePa_MaskControls::SigUpdate);
        SSePa_MaskParam* p = Masks()->GetSelectedMaskParam();
        // The hook is called directly and writes to whichever mask is selected, here one of the
        // standard type.
        mc->OnTextureSelected(812);
        EXPECT_EQ(p->iTXT_TextureIdx, 812);
        mc->OnTextureSelected(812);
        ASSERT_EQ(updates.count(), 1);
        EXPECT_EQ(updates.at(0).at(0).toUInt(), 1u);
        QSignalSpy open(mc, &CSePa_MaskControls::SigSelectTexture);
        mc->TXT_OnTextureClicked();
        ASSERT_EQ(open.count(), 1);
        // The request carries the mask's present texture, not a cell number.
        EXPECT_EQ(open.at(0).at(0).toInt(), 812);
    };
    EXPECT_TRUE(window->Show());
}

}  // namespace

namespace {

// Enables the four composite sub-types while it lives.
struct CompositeSubTypes {
    // Changes static lists, so it affects all mask descriptions until the destructor runs. Create
    // it before the window that is meant to offer these sub-types.
    CompositeSubTypes()
    {
        CSePa_MaskDescription::sInitEnable();
        CSePa_MaskDescription::sm_vSubTypeComposite = {CSePa_MaskDescription::ExposePos,
                                                       CSePa_MaskDescription::ExposeNeg,
                                                       CSePa_MaskDescription::ColorizePos,
                                                       CSePa_MaskDescription::ColorizeNeg};
        // Lowering the flag lets sInitEnable() run its setup again, this time with the changed
        // list.
        CSePa_MaskDescription::sm_bEnableInitialised = false;
        CSePa_MaskDescription::sInitEnable();
    }
    ~CompositeSubTypes()
    {
        // Empties the list instead of bringing back a saved one, so it relies on the list being
        // empty beforehand, and two of these objects must not overlap.
        CSePa_MaskDescription::sm_vSubTypeComposite.clear();
        CSePa_MaskDescription::sm_bEnableInitialised = false;
        CSePa_MaskDescription::sInitEnable();
    }
};

TEST_F(SePaWindowTest, TheCompositePageOnceCompositeSubTypesAreEnabled)
{
    CompositeSubTypes enabled;
    // The fixture's window was built while the composite list was still empty, so a new one is
    // needed to pick up the four sub-types.
    window = std::make_unique<CSelectivePainter>(doc.get(), nullptr);
    SePa::SImageFiles files;
    int loads = 0;
    files.ImageFileDialog = [] { return QStringLiteral("/pictures/overlay.png"); };
    // Stands in for the real loader: it fills the w x h buffer the caller asked for, three values
    // per pixel, and reports an original size that has nothing to do with w and h. Returning 0
    // makes the picture count as loaded.
    files.LoadImageToRGB48Buffer = [&](const QString&, int w, int h, unsigned short* dst, int* ow, int* oh) {
        ++loads;
        std::fill(dst, dst + size_t(w) * h * 3, static_cast<unsigned short>(30000));
        *ow = 1234;
        *oh = 567;
        return 0;
    };
    SePa::SetImageFiles(files);
    scenario = [&] {
        CSePa_MaskControls* mc = window->MaskControls();
        // Two selectable types: their buttons show.
        EXPECT_TRUE(mc->TypeButton(0)->isVisible());
        EXPECT_TRUE(mc->TypeButton(1)->isVisible());
        // Nothing was enabled for the third type, so its button stays hidden.
        EXPECT_FALSE(mc->TypeButton(2)->isVisible());
        QTest::mouseClick(mc->TypeButton(1), Qt::LeftButton);
        QStringList names;
        for (int i = 0; i < mc->SubTypeSelector()->count(); ++i) names << mc->SubTypeSelector()->itemText(i);
        EXPECT_EQ(names, QStringList({"mask_composite_1", "mask_composite_2", "mask_composite_3", "mask_composite_4"}));
        ASSERT_EQ(Masks()->SelectedMask().Type(), CSePa_MaskDescription::Composite);
        QTest::mouseClick(mc->ActivateButton(), Qt::LeftButton);
        // Active without a picture: the thumbnail only.
        EXPECT_TRUE(mc->CompositeThumbnail()->isEnabled());
        for (int i = 0; i < CSePa_MaskControls::kCompositeSliders; ++i)
            EXPECT_FALSE(mc->CompositeSlider(i)->Slider()->isEnabled()) << i;
        EXPECT_FALSE(mc->TilingButton()->isEnabled());
        EXPECT_EQ(mc->CompositeThumbnail()->ShownKind(), CSePa_Thumbnail::eCheckerboard);
        QSignalSpy updates(mc, &CSePa_MaskControls::SigUpdate);
        QTest::mouseClick(mc->CompositeThumbnail(), Qt::LeftButton);
        EXPECT_EQ(loads, 1);
        ASSERT_EQ(updates.count(), 1);
        EXPECT_EQ(updates.at(0).at(0).toUInt(), 1u);
        const SSePa_MaskParam* p = Masks()->GetSelectedMaskParam();
        EXPECT_EQ(p->strCOM_ImagePath, QStringLiteral("/pictures/overlay.png"));
        // 1234 comes from the loader's size output, which shows that the original width is stored
        // and not the width of the requested buffer.
        EXPECT_EQ(p->iCOM_OriginalWidth, 1234);
        EXPECT_EQ(mc->CompositeThumbnail()->ShownKind(), CSePa_Thumbnail::eImage);
        for (int i = 0; i < CSePa_MaskControls::kCompositeSliders; ++i)
            EXPECT_TRUE(mc->CompositeSlider(i)->Slider()->isEnabled()) << i;
        // Automatic aspect: the aspect slider (the first) is off.
        QTest::mouseClick(mc->AutoAspectButton(), Qt::LeftButton);
        EXPECT_TRUE(Masks()->GetSelectedMaskParam()->bCOM_AutoAspect);
        EXPECT_FALSE(mc->CompositeSlider(0)->Slider()->isEnabled());
        EXPECT_TRUE(mc->CompositeSlider(1)->Slider()->isEnabled());
        // Back to the standard type: the composite page hides with the blank one.
        QTest::mouseClick(mc->TypeButton(0), Qt::LeftButton);
        EXPECT_EQ(Masks()->SelectedMask().Type(), CSePa_MaskDescription::Standard);
        EXPECT_EQ(mc->TypeStack()->currentIndex(), 0);
    };
    EXPECT_TRUE(window->Show());
    // The loader hook refers to the local variable loads, so it must be gone before this function
    // returns. A failed ASSERT inside the scenario leaves only the lambda, so this line is still
    // reached.
    SePa::SetImageFiles(SePa::SImageFiles{});
}

}  // namespace
