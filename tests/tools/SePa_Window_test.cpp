// The selective painter window: size, opening and closing on the main
// window's document, failures that keep the masks, the program's close on
// every page, transforms and the shortcut file's keys.
#include "SePaWindowFixture.h"

#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "GUI_Slider.h"
#include "ShortcutHelper.h"

namespace {

// The size comes from the full screen geometry, and the cast to int cuts off the fraction: on a
// 1366 x 768 screen, 1161.1 x 652.8 becomes 1161 x 652.
TEST_F(SePaWindowTest, FixedAtEightyFivePercentOfThePrimaryScreen)
{
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window->minimumSize(), QSize(int(0.85f * g.width()), int(0.85f * g.height())));
    // Equal minimum and maximum sizes are what keeps a Qt widget from being resized.
    EXPECT_EQ(window->maximumSize(), window->minimumSize());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Selective Painter Window"));
}

TEST_F(SePaWindowTest, AStrokeShowsTheEffectAlongItsPathOnly)
{
    // The scenario runs while Show() is in progress, so it has to be assigned first; it is the
    // place where a test acts on the open window.
    scenario = [this] {
        QTest::mouseClick(window->PaintControls()->Button(0), Qt::LeftButton);
        ASSERT_EQ(Painter()->Mode(), CSePa_Painter::Add);
        Stroke({QPoint(150, 200), QPoint(180, 200), QPoint(210, 200), QPoint(240, 200)});
        const Helper::SImageMetric dest = Painter()->GetDestImage();
        ASSERT_TRUE(dest.IsValid());
        int changed = 0, outside = 0;
        for (int y = 0; y < pictures.h; ++y)
            for (int x = 0; x < pictures.w; ++x) {
                // Three interleaved channels per pixel; the index points at the first one, and
                // only that channel is compared. The cast comes before the product so that it is
                // computed in size_t.
                const size_t i = (size_t(y) * pictures.w + x) * 3;
                if (dest.m_pBuffer[i] == pictures.result[i]) continue;
                ++changed;
                // The brush is at most 102 px wide at this picture size.
                const int dx = x < 150 ? 150 - x : (x > 240 ? x - 240 : 0), dy = y - 200;
                // Squared distance to the stroke's segment from x = 150 to 240 at y = 200. The
                // brush radius is at most 51 px, so 60 leaves some slack. Pixel (270, 200) gives
                // 900 and counts as inside, (210, 261) gives 3721 > 3600 and counts as outside.
                if (dx * dx + dy * dy > 60 * 60) ++outside;
            }
        // Without a minimum of changed pixels, a stroke that painted nothing would also pass the
        // check for zero outside.
        EXPECT_GT(changed, 100);
        EXPECT_EQ(outside, 0);
        const size_t centre = (size_t(200) * pictures.w + 200) * 3;
        EXPECT_LT(dest.m_pBuffer[centre], pictures.result[centre]);  // the first sub-type's slot darkens
        // The view shows the painted result.
        EXPECT_EQ(View()->ViewImage().pixelColor(200, 200).red(), dest.m_pBuffer[centre] >> 8);
        QTest::mouseClick(window->PageControls()->CloseButton(), Qt::LeftButton);
    };
    // Closing with the button ends Show() with true. The picture checks sit in the scenario
    // because the block's pDestImage is null once Show() has returned.
    EXPECT_TRUE(window->Show());
    EXPECT_FALSE(window->isVisible());
    // Closing prepares the block for the post-processing pass.
    EXPECT_EQ(window->GetData()->iStdActive[1], 1);
    EXPECT_EQ(window->GetData()->pDestImage, nullptr);
}

TEST_F(SePaWindowTest, MasksSurviveReopeningAtTheSameSizeAndStartEmptyAfterASizeChange)
{
    scenario = [this] { FillMask(4, 3000); };
    ASSERT_TRUE(window->Show());
    // An own copy of the mask, so that the comparison after the second opening is against the
    // values painted in the first one.
    const std::vector<unsigned short> painted = Mask(4);
    // Two empty masks would compare equal, so the mask must exist before it can serve as a
    // reference.
    ASSERT_FALSE(painted.empty());
    // The second opening must not paint, or the comparison could not tell a kept mask from one
    // filled again.
    scenario = {};
    ASSERT_TRUE(window->Show());
    EXPECT_EQ(Mask(4), painted);
    SePaPictures other;
    other.Make(300, 200);
    doc->SetImages(other.HDR(), other.Result());
    ASSERT_TRUE(window->Show());
    const std::vector<unsigned short> fresh = Mask(4);
    // One mask value per pixel, 60000 here. The size is asserted first because all_of is true for
    // an empty range.
    ASSERT_EQ(fresh.size(), size_t(300 * 200));
    EXPECT_TRUE(std::all_of(fresh.begin(), fresh.end(), [](unsigned short v) { return v == 0; }));
    // A new picture size is no error: the masks start again without a message to the user.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SePaWindowTest, AFailedOpeningShowsOneMessageAndKeepsTheMasks)
{
    // A successful opening comes first, so that the failures below meet a mask that already has
    // content.
    ASSERT_TRUE(window->Show());
    FillMask(2, 5000);
    const std::vector<unsigned short> painted = Mask(2);
    SePaPictures small;
    small.Make(300, 200);
    struct Case {
        const char* name;
        Helper::SImageMetric hdr, result;
    };
    // A default-constructed metric stands for an absent picture. The rows cover each picture
    // absent and each one at 300 x 200 against the fixture's own size.
    const Case cases[] = {
        {"no result", pictures.HDR(), Helper::SImageMetric()},
        {"no HDR picture", Helper::SImageMetric(), pictures.Result()},
        {"HDR picture of another size", small.HDR(), pictures.Result()},
        {"result of another size than the HDR picture", pictures.HDR(), small.Result()},
    };
    for (const Case& c : cases) {
        // Clearing per row makes the count below refer to this opening alone.
        messages.clear();
        bool shown = false;
        // Assigned anew in every pass because the lambda refers to that pass's own flag. The flag
        // stays false if the opening fails before the scenario is reached.
        scenario = [&] { shown = true; };
        doc->SetImages(c.hdr, c.result);
        EXPECT_FALSE(window->Show()) << c.name;
        EXPECT_FALSE(shown) << c.name;
        // This must stop the test, since first() may not be called on an empty list.
        ASSERT_EQ(messages.size(), 1) << c.name;
        EXPECT_EQ(messages.first().toStdString(),
                  "Critical Error: Something just went wrong: System error: Invalid parameter detected..")
            << c.name;
        // Compared after every row, so the mask has to outlive several failed openings in a row,
        // not just one.
        EXPECT_EQ(Mask(2), painted) << c.name;
    }
}

TEST_F(SePaWindowTest, EscapeClosesOnlyTheSelectorWhileItIsOpen)
{
    bool stillOpen = false;
    // stillOpen starts as false and is checked after Show(), so the test also fails if the
    // scenario never ran.
    scenario = [&] {
        window->CentralControls()->OnOpenSelector(805);
        // Precondition for the first key press: the selector has replaced the image. Otherwise
        // Escape would already be tested on the image page.
        ASSERT_FALSE(window->CentralControls()->IsImageActive());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        stillOpen = window->isVisible();
        EXPECT_TRUE(window->CentralControls()->IsImageActive());
        // With the image page active again, the same key now closes the window, which ends Show()
        // with true.
        QTest::keyClick(window.get(), Qt::Key_Escape);
    };
    EXPECT_TRUE(window->Show());
    EXPECT_TRUE(stillOpen);
}

// The result of Show() tells the two ways of closing apart: CloseControlled() gives false,
// OnClose() gives true. Each pass opens the window twice to show that the false result does not
// stick to the next opening.
TEST_F(SePaWindowTest, TheProgramsCloseClosesOnEveryPage)
{
    for (const bool selector : {false, true}) {
        scenario = [&] {
            if (selector) window->CentralControls()->OnOpenSelector(-1);
            window->CloseControlled();
            EXPECT_FALSE(window->isVisible());
        };
        EXPECT_FALSE(window->Show()) << selector;
        // The user's next close reports true again.
        scenario = [&] { window->OnClose(); };
        EXPECT_TRUE(window->Show()) << selector;
    }
}

TEST_F(SePaWindowTest, TurnsSwapTheMaskSize)
{
    // The sides must differ for the swap to be visible: 400 x 300 becomes a mask size of 300 x
    // 400.
    SePaPictures p;
    p.Make(400, 300);
    doc->SetImages(p.HDR(), p.Result());
    ASSERT_TRUE(window->Show());
    ASSERT_TRUE(doc->RotateRight());
    EXPECT_EQ(window->GetData()->iMaskWidth, 300);
    EXPECT_EQ(window->GetData()->iMaskHeight, 400);
    // A null helper is accepted and adds no keys from a shortcut file. findChildren() searches
    // recursively, so the count covers the whole window.
    window->CreateShortcuts(nullptr);
    EXPECT_TRUE(window->findChildren<QShortcut*>().size() == 1);  // only the selector's Escape
}

TEST_F(SePaWindowTest, KeysOfTheShortcutFileActInTheWindow)
{
    // The keys are read from the settings file in the source tree. A binding changed there has to
    // be changed in this test too.
    CShortcutHelper helper(QStringLiteral(HDRQ_SOURCE_DIR "/installation/settings/shortcuts.ini"));
    // The keys must be in place before Show(), as the scenario presses them while the window is
    // open. The helper outlives that call.
    window->CreateShortcuts(&helper);
    scenario = [this] {
        CSePa_PaintControls* paint = window->PaintControls();
        struct Case {
            int key;
            Qt::KeyboardModifiers modifiers;
            CSePa_Painter::EMode mode;
        };
        // A and S appear with and without Shift and must give different modes, so a binding that
        // ignored the modifier would fail.
        for (const Case& c : {Case{Qt::Key_A, {}, CSePa_Painter::Add}, Case{Qt::Key_A, Qt::ShiftModifier, CSePa_Painter::AddClip},
                              Case{Qt::Key_S, {}, CSePa_Painter::Sub}, Case{Qt::Key_S, Qt::ShiftModifier, CSePa_Painter::SubClip},
                              Case{Qt::Key_F, {}, CSePa_Painter::FillMode}}) {
            QTest::keyClick(window.get(), Qt::Key(c.key), c.modifiers);
            EXPECT_EQ(Painter()->Mode(), c.mode) << c.key;
        }
        // The loop above ends in FillMode; the stroke further down needs Add.
        QTest::keyClick(window.get(), Qt::Key_A);
        QTest::keyClick(window.get(), Qt::Key_R);
        EXPECT_TRUE(doc->PaintParam().bRayCast);
        QTest::keyClick(window.get(), Qt::Key_G);
        EXPECT_FALSE(doc->PaintParam().bRayCast);
        // Undo (the platform's key) restores the mask before the last stroke.
        ASSERT_EQ(Painter()->Mode(), CSePa_Painter::Add);
        Stroke({QPoint(100, 100), QPoint(130, 100)});
        // The zero vector has the mask's own length, so a difference can come only from the
        // values. An empty mask would fail here as well.
        ASSERT_NE(Mask(1), std::vector<unsigned short>(Mask(1).size(), 0));
        QTest::keySequence(window.get(), QKeySequence(QKeySequence::Undo));
        EXPECT_EQ(Mask(1), std::vector<unsigned short>(Mask(1).size(), 0));
        const int size = paint->SizeSlider()->GetValue();
        QTest::keyClick(window.get(), Qt::Key_BracketRight);
        EXPECT_GT(paint->SizeSlider()->GetValue(), size);
        QTest::keyClick(window.get(), Qt::Key_BracketLeft);
        // One step up and one down must return to the exact slider value, while the zoom below is
        // a float and gets a tolerance.
        EXPECT_EQ(paint->SizeSlider()->GetValue(), size);
        const float zoom = View()->GetZoomFactor();
        QTest::keyClick(window.get(), Qt::Key_Plus);
        EXPECT_GT(View()->GetZoomFactor(), zoom);
        QTest::keyClick(window.get(), Qt::Key_Minus);
        EXPECT_NEAR(View()->GetZoomFactor(), zoom, 1e-4);
        QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
        EXPECT_TRUE(View()->Is1To1Zoom());
        QTest::keyClick(window.get(), Qt::Key_M);
        EXPECT_FLOAT_EQ(window->MaskOpacityControls()->GetMaskOpacity(), 0.0f);
        QTest::keyClick(window.get(), Qt::Key_M, Qt::ShiftModifier);
        EXPECT_FLOAT_EQ(window->MaskOpacityControls()->GetMaskOpacity(), 1.0f);
    };
    EXPECT_TRUE(window->Show());
}

}  // namespace
