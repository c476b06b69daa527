// Weight-map painting: entering and leaving the paint mode, the tools,
// colours and sizes, strokes through the preview's drawEnded turned into
// brush dabs on the manual maps, the whole-series operations and the exposure
// dock's colour and weight-map views.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QToolBar>

#include <vector>

#include "HDRStepFixture.h"
#include "exposure.h"
#include "hdr/MP_calc_brush.h"
#include "hdrexposuredockwidget.h"
#include "hdrpreviewlabel.h"
#include "hdrslider.h"

namespace {

using Map = std::vector<short>;

// Copies the full-size manual weights, so the snapshot keeps its values when a later stroke writes
// to the exposure's buffer. The element count is multiplied in size_t.
Map FullMap(const CExposure* e)
{
    return Map(e->m_psMWeight, e->m_psMWeight + size_t(e->m_uiWidth) * e->m_uiHeight);
}
// Same kind of snapshot for the preview-size map, which has its own width and height; indices into
// one map do not fit the other.
Map PreviewMap(const CExposure* e)
{
    return Map(e->m_psMWeightPrev, e->m_psMWeightPrev + size_t(e->m_uiWidthPrev) * e->m_uiHeightPrev);
}
// Sets both resolutions to one value so they start out consistent. It writes the buffers directly,
// past the paint code, so no painted flag is set and no merge runs. Both buffers must already be
// allocated.
void Fill(CExposure* e, short value)
{
    std::fill(e->m_psMWeight, e->m_psMWeight + size_t(e->m_uiWidth) * e->m_uiHeight, value);
    std::fill(e->m_psMWeightPrev, e->m_psMWeightPrev + size_t(e->m_uiWidthPrev) * e->m_uiHeightPrev, value);
}

// Painting() brings a window into a known paint state, Stroke() sends a stroke through the same
// signal the label uses, and DisplayScale() gives the factor needed to predict where that stroke
// lands on the maps.
class WeightPaintTest : public HDRStepFixture {
protected:
    // The HDR step with painting on and the tool chosen; display scale 1.
    std::unique_ptr<HDRMainWindow> Painting(QAction* HDRMainWindow::*tool, bool stamp = false)
    {
        auto w = Loaded(0);
        // EXPECT_ rather than ASSERT_, because a fatal assertion returns void and would not
        // compile in a helper that returns the window.
        EXPECT_TRUE(w->IsHDRStep());
        // The paint mode has to be on before the tool is triggered: entering it assigns the
        // colours that decide which exposure is painted.
        w->editWeightMapsAct->trigger();
        EXPECT_TRUE(w->editWeightMapsAct->isChecked());
        (w.get()->*tool)->trigger();
        // Must follow the tool. The stamp is disabled until a tool is chosen, and QAction ignores
        // trigger() while disabled.
        if (stamp) w->paintStampAct->trigger();
        MP_UI_SetImageSizeMode(1);
        // 100 % zoom: the label's pixels are the displayed buffer's.
        w->Preview()->m_pZoomSlider->SetValueInt(100);
        return w;
    }
    // One stroke through the preview label's own signal; returns stdout.
    static QString Stroke(HDRMainWindow* w, std::initializer_list<QPoint> points, float size, float opacity)
    {
        // The signal takes a QVarLengthArray, so the initializer list is copied over point by
        // point.
        QVarLengthArray<QPoint> list;
        for (const QPoint& p : points) list.append(p);
        ::testing::internal::CaptureStdout();
        // Output is captured only until the emit returns, so the slot has to run inside it, as a
        // direct connection in the same thread does. Google Test allows one stdout capture at a
        // time; callers must not have their own open around this call.
        emit w->Preview()->m_pPreviewLabel->drawEnded(list, size, opacity);
        return QString::fromStdString(::testing::internal::GetCapturedStdout());
    }
    // The display scale the stroke uses.
    static float DisplayScale(HDRMainWindow* w)
    {
        // The slider's 0..1 maps linearly to 5..1000 percent. At 100 percent the slider stands at
        // 95/995, about 0.0955, which gives 1.0; the image size mode then divides it, so mode 1
        // leaves 1.0 and mode 2 would give 0.5.
        return ((w->Preview()->m_pZoomSlider->GetValueF() * 995.0f + 5.0f) / 100.0f) / float(MP_UI_GetImageSizeMode());
    }
};

TEST_F(WeightPaintTest, EnteringShowsTheToolbarAssignsColoursAndLeavingClearsThem)
{
    auto w = Loaded(0);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_TRUE(w->toolBarPaint->isHidden());
    w->editWeightMapsAct->trigger();
    EXPECT_FALSE(w->toolBarPaint->isHidden());
    EXPECT_EQ(w->Statistic()->Value("m_iHDRPainterOpened"), 1);
    // The dock assigned colours; the first available one is chosen.
    ASSERT_NE(w->m_pExposureSeriesDock->GetExposureByWeightColor(0), nullptr);
    EXPECT_TRUE(w->paintColorRedAct->isChecked());
    EXPECT_TRUE(w->paintColorRedAct->isEnabled());
    EXPECT_TRUE(w->paintBrushAct->isEnabled());
    // Entering the mode enables the tools but checks none, and the stamp only modifies a chosen
    // tool.
    EXPECT_FALSE(w->paintStampAct->isEnabled());
    // The painted exposure follows from the checked colour: red is colour index 0, so both lookups
    // must give the same exposure.
    EXPECT_EQ(w->PaintedExposure(), w->m_pExposureSeriesDock->GetExposureByWeightColor(0));
    // Leaving through the post-processing step ends the paint mode.
    w->postProcessingAct->trigger();
    EXPECT_FALSE(w->editWeightMapsAct->isChecked());
    EXPECT_TRUE(w->toolBarPaint->isHidden());
    // Indices 0 to 2 are the three paint colours; nullptr means that no exposure holds the colour.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(w->m_pExposureSeriesDock->GetExposureByWeightColor(c), nullptr);
    EXPECT_FALSE(w->Preview()->m_pPreviewLabel->m_bPaintMode);
}

TEST_F(WeightPaintTest, ClosingThePaintToolbarLeavesThePaintMode)
{
    auto w = Painting(&HDRMainWindow::paintBrushAct);
    ASSERT_TRUE(w->Preview()->m_pPreviewLabel->m_bPaintMode);
    // The toolbar reports its visibility only in a shown window.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_TRUE(w->toolBarPaint->isVisible());
    EXPECT_TRUE(w->editWeightMapsAct->isChecked());
    // Hiding the toolbar directly, without touching the action, shows that the mode follows the
    // toolbar's visibility as well as the other way round.
    w->toolBarPaint->hide();
    EXPECT_FALSE(w->editWeightMapsAct->isChecked());
    EXPECT_FALSE(w->Preview()->m_pPreviewLabel->m_bPaintMode);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(w->m_pExposureSeriesDock->GetExposureByWeightColor(c), nullptr);
}

TEST_F(WeightPaintTest, ToolsAreExclusiveAndTheStampFollowsThem)
{
    auto w = Painting(&HDRMainWindow::paintBrushAct);
    // The order matters. Painting() leaves the brush checked, and triggering a checked tool
    // switches it off, so the brush cannot come first. It comes last so that the trigger after the
    // loop unchecks it.
    struct {
        QAction* HDRMainWindow::*tool;
        bool stampEnabled;
    } const cases[] = {{&HDRMainWindow::paintSoftenAct, true},
                       {&HDRMainWindow::paintFlatAct, true},
                       {&HDRMainWindow::paintEraseAct, false},
                       {&HDRMainWindow::paintBrushAct, true}};
    for (const auto& c : cases) {
        // Checked anew before each switch, because the eraser clears it. Without this the eraser
        // case could pass with a stamp that was never on.
        w->paintStampAct->setChecked(true);
        (w.get()->*c.tool)->trigger();
        int checked = 0;
        for (QAction* a : {w->paintBrushAct, w->paintSoftenAct, w->paintFlatAct, w->paintEraseAct})
            checked += a->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE((w.get()->*c.tool)->isChecked());
        EXPECT_EQ(w->paintStampAct->isEnabled(), c.stampEnabled);
        if (!c.stampEnabled) EXPECT_FALSE(w->paintStampAct->isChecked());
        EXPECT_TRUE(w->Preview()->m_pPreviewLabel->m_bPaintMode);
    }
    // Unchecking the tool switches painting off and disables the stamp.
    w->paintBrushAct->trigger();
    EXPECT_FALSE(w->Preview()->m_pPreviewLabel->m_bPaintMode);
    EXPECT_FALSE(w->paintStampAct->isEnabled());
    // The preview's quit unchecks every tool.
    w->paintFlatAct->trigger();
    // The signal comes from the scroll area, not from the label that holds the paint flag, yet it
    // has to reset both the actions and the label.
    emit w->Preview()->m_pScrollArea->drawQuit();
    for (QAction* a : {w->paintBrushAct, w->paintSoftenAct, w->paintFlatAct, w->paintEraseAct, w->paintStampAct})
        EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(w->Preview()->m_pPreviewLabel->m_bPaintMode);
}

TEST_F(WeightPaintTest, ColoursStayCheckedAndSizesFollowTheSliders)
{
    auto w = Painting(&HDRMainWindow::paintBrushAct);
    ASSERT_TRUE(w->paintColorRedAct->isChecked());
    // Unchecking the checked colour keeps it checked.
    w->paintColorRedAct->trigger();
    // trigger() flips a checkable action, so the handler has to put the check back; otherwise no
    // colour would be chosen and strokes would have no exposure to go to.
    EXPECT_TRUE(w->paintColorRedAct->isChecked());
    EXPECT_EQ(w->Preview()->m_pPreviewLabel->m_uiBrushRed, 255u);

    // Integer positions 1..100 correspond to 0..1 as (i - 1) / 99, so these are the two ends. The
    // lowest position still gives a brush size above zero.
    struct {
        int sliderInt;  // brush slider 1..100
        float size;
    } const sizes[] = {{1, 0.12649f}, {100, 4.0f}};
    for (const auto& c : sizes) {
        w->Preview()->m_pBrushSlider->SetValueInt(c.sliderInt);
        w->brushSliderUpdated();
        EXPECT_NEAR(w->Preview()->m_pPreviewLabel->m_fBrushSize, c.size, 1e-4f);
    }
    w->Preview()->m_pBrushOpacitySlider->SetValueF(0.0f);
    w->brushOpacitySliderUpdated();
    // The opacity has a floor: slider value 0 gives 0.1, so a stroke at the lowest setting still
    // has an effect.
    EXPECT_NEAR(w->Preview()->m_pPreviewLabel->m_fBrushOpacity, 0.1f, 1e-5f);

    // "PaintMinus" at 0.02 gives 0; "PaintPlus" steps a 33rd up.
    w->Preview()->m_pBrushSlider->SetValueInt(3);
    // Position 3 is (3 - 1) / 99, about 0.0202.
    EXPECT_NEAR(w->Preview()->m_pBrushSlider->GetValueF(), 0.02f, 0.001f);
    w->paintSizeMinusAct->trigger();
    // One step is 1/33, about 0.0303, more than the 0.0202 left, so the value stops at exactly 0
    // instead of going negative.
    EXPECT_EQ(w->Preview()->m_pBrushSlider->GetValueF(), 0.0f);
    w->paintSizePlusAct->trigger();
    // The tolerance is a little over half an integer slider step (1/99, about 0.0101), which
    // leaves room for rounding to a position.
    EXPECT_NEAR(w->Preview()->m_pBrushSlider->GetValueF(), 0.0303f, 0.006f);
    w->Preview()->m_pBrushSlider->SetValueInt(100);
    w->paintSizePlusAct->trigger();
    // Already at the upper end, so another step up must leave exactly 1.
    EXPECT_EQ(w->Preview()->m_pBrushSlider->GetValueF(), 1.0f);
}

TEST_F(WeightPaintTest, BrushStrokeAddsToThePaintedExposureAndStampTakesFromTheOthers)
{
    // Covers the plain brush and the stamp with two, one and no other exposures to take weight
    // from. The last case matters because the stamp's share is divided by the number of the
    // others.
    struct {
        bool stamp;
        int exposures;
    } const cases[] = {{false, 3}, {true, 3}, {true, 2}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stamp " << c.stamp << " exposures " << c.exposures);
        auto w = Painting(&HDRMainWindow::paintBrushAct, c.stamp);
        CExposureSeries* s = w->Series();
        ASSERT_EQ(s->m_vExposures.size(), 3);
        // Fewer exposures: the others are deleted through the dock's slot.
        while (s->m_vExposures.size() > c.exposures) {
            // Keeps the last exposure that is not the master, so the master survives down to one
            // exposure. The deletion waits until the loop is over because it changes the list
            // being iterated.
            CExposure* victim = nullptr;
            for (CExposure* e : s->m_vExposures)
                if (!e->m_bMaster) victim = e;
            w->deleteExposure(victim);
        }
        ASSERT_EQ(s->m_vExposures.size(), c.exposures);
        // trigger() toggles, so a second one follows if the first switched the mode off. Either
        // way the block ends by entering the mode, which assigns colours to the exposures that are
        // left.
        w->editWeightMapsAct->trigger();
        if (!w->editWeightMapsAct->isChecked()) w->editWeightMapsAct->trigger();
        // setChecked() does not emit triggered(), so the slot is called by hand. A trigger() here
        // would uncheck the brush if it were already on.
        w->paintBrushAct->setChecked(true);
        w->paintBrush();
        w->paintStampAct->setChecked(c.stamp);
        CExposure* painted = w->PaintedExposure();
        ASSERT_NE(painted, nullptr);
        std::vector<Map> before, beforePrev;
        // The maps are zeroed before the snapshots, so whatever differs later comes from the
        // stroke.
        for (CExposure* e : s->m_vExposures) {
            Fill(e, 0);
            before.push_back(FullMap(e));
            beforePrev.push_back(PreviewMap(e));
        }
        const float opacity = 1.5f, size = 40.0f;
        const QPoint point(100, 60);
        const QString out = Stroke(w.get(), {point}, size, opacity);
        EXPECT_TRUE(out.contains("Size: ")) << out.toStdString();
        EXPECT_TRUE(out.contains("ms Paint 1 Brushes to MWeight, 0 skipped")) << out.toStdString();
        EXPECT_TRUE(out.contains("ms Zoom MWeight")) << out.toStdString();
        // The merges read the maps the stroke changed, and only those.
        for (const CExposure* e : s->m_vExposures)
            EXPECT_EQ(e->m_bMWeightPainted, e == painted || c.stamp);

        const float sc = DisplayScale(w.get());
        const float p = MP_UI_GetPreviewScalingFactor();
        // From label pixels to full-size map pixels: dividing by the display scale gives the
        // preview pixel, dividing by the preview factor the full-size one. With scale 1 and factor
        // 0.5, (100, 60) becomes (200, 120).
        const float fx = float(point.x()) / sc / p, fy = float(point.y()) / sc / p;
        for (int i = 0; i < s->m_vExposures.size(); ++i) {
            CExposure* e = s->m_vExposures[i];
            Map expected = before[size_t(i)];
            // Zero means the map must stay untouched. With opacity 1.5 the painted exposure gets
            // 0.075; under the stamp each other one gets -0.0375 with three exposures and -0.075
            // with two. With one exposure the division by zero is never reached, since the only
            // exposure is the painted one.
            float strength = 0.0f;
            if (e == painted)
                strength = opacity * 0.05f;
            else if (c.stamp)
                strength = -(opacity * 0.05f) / float(c.exposures - 1);
            // The engine's own dab is applied to the copy, so the test checks position, radius,
            // strength and choice of exposure, not the brush profile. The size is a diameter: 40
            // gives radius 20.
            if (strength != 0.0f)
                MP_UI_BrushPaint(int(e->m_uiWidth), int(e->m_uiHeight), expected.data(), fx, fy, size * 0.5f,
                                 strength);
            EXPECT_EQ(FullMap(e), expected) << "exposure " << i;
            // Only the changed exposures' preview maps are rebuilt.
            EXPECT_EQ(PreviewMap(e) != beforePrev[size_t(i)], strength != 0.0f) << "exposure " << i;
        }
        // An independent check without the engine call: three exposures make each other one lose
        // half of what the painted one gains.
        if (c.stamp && c.exposures == 3) {
            // 0.05 x opacity added, 0.025 x opacity taken from each other one.
            const size_t centre = size_t(int(fy)) * painted->m_uiWidth + size_t(int(fx));
            const int added = FullMap(painted)[centre];
            EXPECT_GT(added, 0);
            // One unit of tolerance, because weights are whole numbers and the halving truncates:
            // 75 added gives -37 here.
            for (CExposure* e : s->m_vExposures)
                if (e != painted) EXPECT_NEAR(FullMap(e)[centre], -added / 2, 1);
        }
    }
}

TEST_F(WeightPaintTest, FlatPointLandsOnBothMapsAtTheirScales)
{
    auto w = Painting(&HDRMainWindow::paintFlatAct);
    CExposure* painted = w->PaintedExposure();
    ASSERT_NE(painted, nullptr);
    // Makes the two maps' coordinates differ by a factor of two, so a dab placed with the wrong
    // scale shows up.
    MP_UI_SetPreviewScalingFactor(0.5f);
    // Fatal, because the coordinates below are written out for display scale 1.
    ASSERT_NEAR(DisplayScale(w.get()), 1.0f, 1e-5f);
    // The flat tool brings the weight to 0 at the dab's centre, so the maps must start from
    // another value for that to be visible.
    for (CExposure* e : w->Series()->m_vExposures) Fill(e, 1000);
    Map full = FullMap(painted), prev = PreviewMap(painted);
    const float size = 30.0f, r = size * 0.5f;
    const QString out = Stroke(w.get(), {QPoint(200, 100)}, size, 1.0f);
    EXPECT_TRUE(out.contains("ms Flat 1 Brushes to MWeight, 0 skipped")) << out.toStdString();
    // The label point (200, 100) is used as it is on the preview map and doubled to (400, 200) on
    // the full map. The brush size counts in full-size pixels, so radius 15 shrinks to 7.5 on the
    // preview.
    MP_UI_BrushFlat(int(painted->m_uiWidthPrev), int(painted->m_uiHeightPrev), prev.data(), 200.0f, 100.0f, 0.5f * r);
    MP_UI_BrushFlat(int(painted->m_uiWidth), int(painted->m_uiHeight), full.data(), 400.0f, 200.0f, r);
    EXPECT_EQ(PreviewMap(painted), prev);
    EXPECT_EQ(FullMap(painted), full);
    EXPECT_EQ(FullMap(painted)[200 * painted->m_uiWidth + 400], 0);
    // Without the stamp the other exposures keep their maps.
    for (CExposure* e : w->Series()->m_vExposures)
        if (e != painted) EXPECT_EQ(FullMap(e)[200 * e->m_uiWidth + 400], 1000);
}

TEST_F(WeightPaintTest, PointsCloserThanThreePixelsAreSkippedExceptByTheBrush)
{
    // The stroke's two points lie sqrt(2*2 + 1*1), about 2.24 pixels, apart, below the limit of
    // three. The first number in the line counts the points handed in, so it stays 2 even when one
    // is skipped.
    struct {
        QAction* HDRMainWindow::*tool;
        const char* line;
    } const cases[] = {{&HDRMainWindow::paintBrushAct, "Paint 2 Brushes to MWeight, 0 skipped"},
                       {&HDRMainWindow::paintSoftenAct, "Smooth 2 Brushes to MWeight, 1 skipped"},
                       {&HDRMainWindow::paintFlatAct, "Flat 2 Brushes to MWeight, 1 skipped"},
                       {&HDRMainWindow::paintEraseAct, "Erase 2 Brushes to MWeight, 1 skipped"}};
    auto w = Painting(&HDRMainWindow::paintBrushAct);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QAction* tool = w.get()->*c.tool;
        // One window serves all cases and starts with the brush checked; triggering it again would
        // switch painting off.
        if (!tool->isChecked()) tool->trigger();
        const QString out = Stroke(w.get(), {QPoint(50, 50), QPoint(52, 51)}, 20.0f, 1.0f);
        EXPECT_TRUE(out.contains(c.line)) << out.toStdString();
    }
}

TEST_F(WeightPaintTest, EraseRemovesWeightFromThePaintedExposureOnly)
{
    auto w = Painting(&HDRMainWindow::paintEraseAct);
    CExposure* painted = w->PaintedExposure();
    ASSERT_NE(painted, nullptr);
    for (CExposure* e : w->Series()->m_vExposures) Fill(e, 0);
    const float opacity = 2.0f;
    Stroke(w.get(), {QPoint(80, 80)}, 24.0f, opacity);
    const float sc = DisplayScale(w.get()), p = MP_UI_GetPreviewScalingFactor();
    // Matches the zero fill above. Manual weights are signed, so erasing from 0 leaves negative
    // values that can be compared.
    Map expected(FullMap(painted).size(), 0);
    // The eraser has its own factor, 0.03 against the brush's 0.05: opacity 2 gives strength
    // -0.06, and size 24 gives radius 12.
    MP_UI_BrushPaint(int(painted->m_uiWidth), int(painted->m_uiHeight), expected.data(), 80.0f / sc / p,
                     80.0f / sc / p, 12.0f, -(opacity * 0.03f));
    EXPECT_EQ(FullMap(painted), expected);
    for (CExposure* e : w->Series()->m_vExposures)
        if (e != painted) EXPECT_EQ(FullMap(e), Map(FullMap(e).size(), 0));
}

TEST_F(WeightPaintTest, AStrokeRecomputesTheMergedImageAndWithoutColourDoesNothing)
{
    auto w = Painting(&HDRMainWindow::paintBrushAct);
    CExposureSeries* s = w->Series();
    // Three 16-bit channels for each preview pixel.
    const size_t n = size_t(s->m_uiWidthPrev) * s->m_uiHeightPrev * 3;
    const std::vector<unsigned short> before(s->m_pusBufferPrev, s->m_pusBufferPrev + n);
    Stroke(w.get(), {QPoint(60, 60), QPoint(90, 60), QPoint(120, 60)}, 120.0f, 2.0f);
    // Compared right after the stroke, without running the event loop, so the merge has to be
    // finished when the signal returns.
    EXPECT_NE(std::vector<unsigned short>(s->m_pusBufferPrev, s->m_pusBufferPrev + n), before);

    // No colour assigned: nothing is painted.
    w->m_pExposureSeriesDock->ClearAllWeightColors();
    // Clearing the dock's colours alone would leave an action checked; both sides are reset so
    // that no exposure can be found.
    for (QAction* a : {w->paintColorRedAct, w->paintColorGreenAct, w->paintColorBlueAct}) a->setChecked(false);
    ASSERT_EQ(w->PaintedExposure(), nullptr);
    std::vector<Map> maps;
    for (CExposure* e : s->m_vExposures) maps.push_back(FullMap(e));
    const QString out = Stroke(w.get(), {QPoint(60, 60)}, 40.0f, 1.0f);
    // Not even the summary line is printed, so the stroke ends before the paint step rather than
    // painting zero dabs.
    EXPECT_FALSE(out.contains("Brushes")) << out.toStdString();
    for (int i = 0; i < s->m_vExposures.size(); ++i) EXPECT_EQ(FullMap(s->m_vExposures[i]), maps[size_t(i)]);
}

TEST_F(WeightPaintTest, AMouseStrokeOnTheLabelReachesTheMaps)
{
    auto w = Painting(&HDRMainWindow::paintBrushAct);
    CExposure* painted = w->PaintedExposure();
    ASSERT_NE(painted, nullptr);
    // From a zero map, a positive weight at the end can only come from this stroke.
    Fill(painted, 0);
    _QPreviewLabel* label = w->Preview()->m_pPreviewLabel;
    ASSERT_TRUE(label->m_bPaintMode);
    ::testing::internal::CaptureStdout();
    // Press and release at the same spot, with no move between them, must count as exactly one
    // point.
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    EXPECT_TRUE(out.contains("Paint 1 Brushes to MWeight")) << out.toStdString();
    const Map after = FullMap(painted);
    // Looks only for some added weight; the exact dab is covered by the tests that emit the signal
    // themselves.
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](short v) { return v > 0; }));
}

TEST_F(WeightPaintTest, WholeSeriesEraseAsksFirstAndClearsEveryManualMap)
{
    // With the option on, the answer decides; with it off, the weights go at once and no box may
    // appear, so the answer is empty.
    struct {
        bool safeBox;
        const char* answer;
        bool cleared;
    } const cases[] = {{true, "Nein", false}, {true, "Ja", true}, {false, "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        auto w = Painting(&HDRMainWindow::paintBrushAct);
        w->m_pOptionsWindow->m_pAutoSafeBoxCheckBox->setChecked(c.safeBox);
        for (CExposure* e : w->Series()->m_vExposures) Fill(e, 777);
        // Drops boxes recorded while the window was set up, so the count below covers the erase
        // action alone.
        m_boxes.clear();
        AnswerBoxes(c.answer);
        w->paintFullEraseAct->trigger();
        // The action works as a push button: its check falls back after the run, also when the
        // question was answered with "Nein".
        EXPECT_FALSE(w->paintFullEraseAct->isChecked());
        EXPECT_EQ(m_boxes.size(), c.safeBox ? 1 : 0);
        if (c.safeBox) EXPECT_EQ(m_boxes[0], QString("Sollen die aktuellen Gewichte wirklich gelöscht werden?"));
        // Fill() made the maps uniform, so the first weight is enough to tell cleared from kept.
        for (CExposure* e : w->Series()->m_vExposures)
            EXPECT_EQ(FullMap(e)[0], c.cleared ? 0 : 777);
    }
}

TEST_F(WeightPaintTest, DeGhostAllReplacesTheManualWeights)
{
    auto w = Painting(&HDRMainWindow::paintBrushAct);
    w->m_pOptionsWindow->m_pAutoSafeBoxCheckBox->setChecked(true);
    for (CExposure* e : w->Series()->m_vExposures) Fill(e, 777);
    AnswerBoxes("Ja");
    w->paintFullDeGhostAct->trigger();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].contains("automatische Geisterbildkorrektur"));
    EXPECT_FALSE(w->paintFullDeGhostAct->isChecked());
    // 777 serves as a marker. The computed weights are not predicted; it is enough that no pixel
    // of any exposure keeps the old manual value.
    for (CExposure* e : w->Series()->m_vExposures) {
        const Map m = FullMap(e);
        EXPECT_EQ(std::count(m.begin(), m.end(), short(777)), 0);
    }
}

TEST_F(WeightPaintTest, PanoramaFollowsTheEngineAndTheOperatorDock)
{
    auto w = Loaded(0);
    w->paintPanoramaAct->trigger();
    EXPECT_EQ(MP_UI_GetPainterPanoramaMode(), 1);
    w->paintPanoramaAct->trigger();
    EXPECT_EQ(MP_UI_GetPainterPanoramaMode(), 0);
    // Changes the engine behind the action's back, so the check mark below can come only from the
    // synchronising call.
    MP_UI_SetPainterPanoramaMode(1);
    w->SetPaintPanoramaActionByMode();
    EXPECT_TRUE(w->paintPanoramaAct->isChecked());
    // Switching the button off returns the new state and also resets the engine's mode, which is
    // held outside the window.
    EXPECT_FALSE(w->SetPaintPanoramaButtonState(false));
    EXPECT_EQ(MP_UI_GetPainterPanoramaMode(), 0);
}

TEST_F(WeightPaintTest, ExposureViewsToggleBackToTheMergedImage)
{
    auto w = Loaded(0);
    CExposure* e = w->Series()->m_vExposures[0];
    // Each view is opened through the dock's signal and closed by calling the window's slot
    // directly, which shows that both routes share one toggle state.
    struct {
        void (HDRMainWindow::*view)(CExposure*);
        bool colour;
    } const cases[] = {{&HDRMainWindow::displayExposureColour, true},
                       {&HDRMainWindow::displayExposureWeightmap, false}};
    for (const auto& c : cases) {
        if (c.colour)
            emit w->m_pExposureSeriesDock->displayExposureColour(e);
        else
            emit w->m_pExposureSeriesDock->displayExposureWeightmap(e);
        EXPECT_EQ(w->DisplayedExposure(), e);
        EXPECT_EQ(w->DisplayedExposureColour(), c.colour);
        EXPECT_EQ(w->WorkflowStep(), 1);
        // The same view again returns to the merged image.
        (w.get()->*c.view)(e);
        // nullptr stands for the merged image. It is also the starting point the next case needs.
        EXPECT_EQ(w->DisplayedExposure(), nullptr);
    }
}

}  // namespace
