// The preview's toolbars: modes, refresh rule, display switches, brush and
// weight controls, extra tools; and the status row.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "GUI_ComboBox.h"
#include "PreviewFixture.h"

namespace {

// Checks that the controls around the preview drive the engine modes, the main window and the
// preview's own signals, and that the status row describes the series and the pixel under the
// cursor. Tests click real buttons or call the preview's methods, then compare engine settings,
// signal counts and what a RecordingHost has logged. Options and engine modes are global and
// outlive a fixture, so tests that depend on a starting value set it themselves. The status row
// tests first make a series, because without one an update changes nothing.
TEST(PreviewToolbars, PreviewModeOnSwitchesRealTimeOnAndDisablesRefresh)
{
    COptions::getInstance()->m_bRealTime = false;
    PreviewFixture f;  // sets both modes on; start from real-time off
    RecordingHost host;
    // Both toggles start unchecked, so the click turns preview mode on and real-time mode can only
    // follow through the preview's own slot.
    f.preview->m_pPreviewModeButton->setChecked(false);
    f.preview->m_pRealTimeModeButton->setChecked(false);
    // Refresh has to be enabled beforehand, or its being disabled after the click would show
    // nothing.
    f.preview->SetRefreshButtonEnabled(true);
    ASSERT_TRUE(f.preview->GetRefreshButtonEnabled());
    // Drops whatever the setup has logged, so that the list below holds just the calls caused by
    // the click.
    host.calls.clear();
    QTest::mouseClick(f.preview->m_pPreviewModeButton, Qt::LeftButton);
    EXPECT_TRUE(f.preview->m_pRealTimeModeButton->isChecked());
    EXPECT_FALSE(f.preview->GetRefreshButtonEnabled());
    // The main window's slot runs before the preview's own.
    EXPECT_EQ(host.calls, QStringList({"preview 1", "realtime 1"}));
}

// Each request to enable counts as a change, even if the button is enabled already, so three calls
// give a counter of 3. The timeline is unselected at the third, not before.
TEST(PreviewToolbars, RefreshRuleMarksChangesAndHonoursTheOneShotIgnore)
{
    PreviewFixture f;
    RecordingHost host;
    f.preview->SetRefreshButtonEnabled(true);
    f.preview->SetRefreshButtonEnabled(true);
    EXPECT_EQ(host.timelineUnselects, 0);
    f.preview->SetRefreshButtonEnabled(true);
    EXPECT_EQ(host.changeCounter, 3);
    EXPECT_EQ(host.timelineUnselects, 1) << "the third change of a new project unselects the timeline";
    EXPECT_TRUE(f.preview->GetRefreshButtonEnabled());

    // A cancelled calculation: enabled, then the ignore keeps the next disable away.
    f.preview->SetNextRefreshButtonEnabledIgnore(true);
    // The ignore swallows this one disable and clears itself; the same call below then takes
    // effect. If the flag stayed set, the button could not be disabled any more.
    f.preview->SetRefreshButtonEnabled(false);
    EXPECT_TRUE(f.preview->GetRefreshButtonEnabled());
    EXPECT_FALSE(f.preview->m_bIgnoreNextRefreshEnable);
    f.preview->SetRefreshButtonEnabled(false);
    EXPECT_FALSE(f.preview->GetRefreshButtonEnabled());
    EXPECT_EQ(host.changeCounter, 3) << "a disable marks no change";
}

TEST(PreviewToolbars, RefreshButtonAsksTheMainWindow)
{
    PreviewFixture f;
    RecordingHost host;
    // A disabled button does not react to mouse clicks, so it is enabled first. That step logs no
    // call, which leaves "refresh" as the only entry.
    f.preview->SetRefreshButtonEnabled(true);
    QTest::mouseClick(f.preview->m_pRefreshButton, Qt::LeftButton);
    EXPECT_EQ(host.calls, QStringList({"refresh"}));
}

// Enabling only makes the button available, and the click then sets the engine mode, emits the
// signal and counts the use. Disabling undoes check mark, visibility and engine mode without a
// signal, so listeners are not told.
TEST(PreviewToolbars, LimitsStartHiddenAndDisablingEmitsNothing)
{
    PreviewFixture f;
    RecordingHost host;
    host.statistics = true;
    // A widget in a QToolBar is shown and hidden through its action. The action also reports its
    // state while the window itself is not shown, which the button's isVisible would not.
    EXPECT_FALSE(f.preview->m_pShowLimitsAction->isVisible());
    EXPECT_FALSE(f.preview->m_pShowLimitsButton->isChecked());
    f.preview->EnableShowLimits();
    EXPECT_TRUE(f.preview->m_pShowLimitsAction->isVisible());
    QSignalSpy limits(f.preview, &HDRImagePreview::showLimitsClicked);
    QTest::mouseClick(f.preview->m_pShowLimitsButton, Qt::LeftButton);
    EXPECT_EQ(limits.count(), 1);
    EXPECT_EQ(MP_UI_GetLimitPixelMode(), 1);
    EXPECT_EQ(host.counters, QStringList({"m_iBorderPixelViewed 1"}));
    f.preview->DisableShowLimits();
    EXPECT_EQ(limits.count(), 1) << "no signal";
    EXPECT_FALSE(f.preview->m_pShowLimitsButton->isChecked());
    EXPECT_FALSE(f.preview->m_pShowLimitsAction->isVisible());
    EXPECT_EQ(MP_UI_GetLimitPixelMode(), 0);
}

TEST(PreviewToolbars, HeatmapToggleSetsTheModeCountsAndDisableHides)
{
    PreviewFixture f;
    RecordingHost host;
    host.statistics = true;
    QSignalSpy heat(f.preview, &HDRImagePreview::showHeatmapClicked);
    QTest::mouseClick(f.preview->m_pShowHeatmapButton, Qt::LeftButton);
    EXPECT_EQ(MP_UI_GetHeatmapMode(), 1);
    EXPECT_EQ(heat.count(), 1);
    EXPECT_EQ(host.counters, QStringList({"m_iLuminanceMapViewed 1"}));
    // Like the limits, the heatmap is switched off in the engine without a second signal; the
    // count checked below is still 1.
    f.preview->DisableShowHeatmap();
    EXPECT_EQ(MP_UI_GetHeatmapMode(), 0);
    EXPECT_FALSE(f.preview->m_pShowHeatmapAction->isVisible());
    EXPECT_EQ(heat.count(), 1);
    f.preview->EnableShowHeatmap();
    EXPECT_TRUE(f.preview->m_pShowHeatmapAction->isVisible());
}

TEST(PreviewToolbars, DisplayQualityStartsOnAndFollowsClicks)
{
    // The mode is global and may be left over from another test. Starting at 0 makes sure that the
    // 1 found below comes from building the preview.
    MP_UI_SetDisplayQualityMode(0);
    PreviewFixture f;
    EXPECT_EQ(MP_UI_GetDisplayQualityMode(), 1) << "the constructor switches smooth scaling on";
    QTest::mouseClick(f.preview->m_pDisplayQualityButton, Qt::LeftButton);
    EXPECT_EQ(MP_UI_GetDisplayQualityMode(), 0);
    // The button was just switched off, so this shows that the initial state is really restored,
    // in the engine as well as on the button.
    f.preview->SetInitialButtonState();
    EXPECT_EQ(MP_UI_GetDisplayQualityMode(), 1);
    EXPECT_TRUE(f.preview->m_pDisplayQualityButton->isChecked());
}

// Pairs a row of the brush combo box with the engine type it must select.
struct BrushCase {
    int index;
    int type;
};

// The types do not follow the row order: rows 5 and 6 give 8 and 9, while rows 9 and 10 give 6 and
// 7. A new row or a moved separator shifts the indexes behind it and needs a new mapping.
TEST(PreviewToolbars, BrushShapesGiveTheirEngineTypes)
{
    PreviewFixture f;
    MP_UI_SetBrushTypeMode(7);
    EXPECT_EQ(MP_UI_GetBrushTypeMode(), 7) << "construction leaves the engine's type alone";
    GUI::CComboBox* combo = f.preview->m_pBrushTypeComboBox;
    // Index 7 is the separator; the second "Quadrat" follows it.
    const BrushCase cases[] = {{1, 1}, {8, 2}, {0, 0}, {2, 3}, {3, 4}, {4, 5}, {5, 8}, {6, 9}, {9, 6}, {10, 7}};
    for (const BrushCase& c : cases) {
        combo->setCurrentIndex(c.index);
        EXPECT_EQ(MP_UI_GetBrushTypeMode(), c.type) << c.index;
    }
    // Two rows share one text but give types 1 and 2, so a shape can be told only by its index,
    // not by its text.
    EXPECT_EQ(combo->itemText(1), combo->itemText(8));
    EXPECT_TRUE(combo->itemText(1).startsWith(' '));
}

TEST(PreviewToolbars, ExtraToolsTradePlacesWithThePlaceholder)
{
    PreviewFixture f;
    EXPECT_FALSE(f.preview->m_pAdditionalButton->isChecked());
    EXPECT_EQ(f.preview->m_AdditionalActions.size(), 9);
    // 306 is 9 times 34, the nine extra actions times the button width that
    // ButtonsAre34PixelsWithThemeIconsAndRichTooltips expects. If either number changes, this one
    // has to follow.
    EXPECT_EQ(f.preview->m_pAdditionalPlaceholder->width(), 306);
    for (QAction* a : f.preview->m_AdditionalActions) EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(f.preview->m_pAdditionalPlaceholderAction->isVisible());
    f.preview->m_pAdditionalButton->click();
    for (QAction* a : f.preview->m_AdditionalActions) EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(f.preview->m_pAdditionalPlaceholderAction->isVisible());
    f.preview->m_pAdditionalButton->click();
    EXPECT_TRUE(f.preview->m_pAdditionalPlaceholderAction->isVisible());
}

TEST(PreviewToolbars, PictureToolsReachTheMainWindowAlignmentEmits)
{
    PreviewFixture f;
    RecordingHost host;
    // The tools are hidden until this toggle is on, so it is clicked before they are used.
    f.preview->m_pAdditionalButton->click();
    QSignalSpy scroll(f.preview, &HDRImagePreview::alignScrollClicked);
    QSignalSpy mikro(f.preview, &HDRImagePreview::alignMikroClicked);
    for (QPushButton* b : {f.preview->m_pMirrorButton, f.preview->m_pFlipButton, f.preview->m_pRotateLeftButton,
                           f.preview->m_pRotateRightButton, f.preview->m_pAlignScrollButton,
                           f.preview->m_pAlignMikroButton})
        QTest::mouseClick(b, Qt::LeftButton);
    // The list is compared as a whole: it fixes the order of the four calls and shows that the two
    // alignment buttons call nothing in the main window and only emit their signals.
    EXPECT_EQ(host.calls, QStringList({"mirror", "flip", "left", "right"}));
    EXPECT_EQ(scroll.count(), 1);
    EXPECT_EQ(mikro.count(), 1);
}

// A click moves the slider and reports the weight, and both together must give one signal, not one
// each. The slider runs in percent, so 100 is read back as 1.0.
TEST(PreviewToolbars, WeightButtonsSetTheSliderAndReportOnce)
{
    PreviewFixture f;
    QSignalSpy weight(f.preview, &HDRImagePreview::weightSliderUpdated);
    QTest::mouseClick(f.preview->m_pWeightFullButton, Qt::LeftButton);
    EXPECT_EQ(f.preview->m_pWeightSlider->GetValueInt(), 100);
    EXPECT_FLOAT_EQ(f.preview->GetWeightSliderValue(), 1.0f);
    EXPECT_EQ(weight.count(), 1);
    QTest::mouseClick(f.preview->m_pWeightZeroButton, Qt::LeftButton);
    EXPECT_EQ(f.preview->m_pWeightSlider->GetValueInt(), 0);
    EXPECT_EQ(weight.count(), 2);
    // The brush sliders have not been touched here; their starting values come out as 49/99,
    // slightly below one half.
    EXPECT_FLOAT_EQ(f.preview->GetBrushSliderValue(), 49.0f / 99.0f);
    EXPECT_FLOAT_EQ(f.preview->GetBrushOpacitySliderValue(), 49.0f / 99.0f);
}

TEST(PreviewToolbars, ButtonsAre34PixelsWithThemeIconsAndRichTooltips)
{
    PreviewFixture f;
    for (QPushButton* b : {f.preview->m_pPreviewModeButton, f.preview->m_pRefreshButton,
                           f.preview->m_pActualSizeButton, f.preview->m_pFitToScreenButton}) {
        EXPECT_EQ(b->size(), QSize(34, 34));
        EXPECT_FALSE(b->icon().isNull());
        // The title stands in a heading and is followed by a second paragraph, which is empty for
        // these four buttons.
        EXPECT_TRUE(b->toolTip().startsWith("<H3><p>"));
        EXPECT_TRUE(b->toolTip().endsWith("</p></H3><p></p>"));
    }
    EXPECT_EQ(f.preview->m_pZoomSlider->width(), 220);
    EXPECT_EQ(f.preview->m_pZoomSlider->GetCenterValueInt(), 100);
}

// ---- status row ---------------------------------------------------------------------------------------

struct StatusCase {
    const char* name;
    int count;
    int iso;
    const char* model;
    bool previewMode;
    int sizeMode;
    QPoint pos;
    const char* info;
    const char* exif;
    const char* position;
};

class PreviewStatusRow : public ::testing::TestWithParam<StatusCase> {};

// The series has originals of 6000x4000 and preview pictures of 1500x1000. The position is given
// in pixels of the picture shown and must come out in the coordinates chosen by preview mode and
// size mode.
TEST_P(PreviewStatusRow, DescribesSeriesAndPixel)
{
    const StatusCase& c = GetParam();
    PreviewFixture f;
    RecordingHost host;
    host.dock = true;
    COptions::getInstance()->m_bPreviewMode = c.previewMode;
    MP_UI_SetImageSizeMode(c.sizeMode);
    f.MakeSeries(6000, 4000, 1500, 1000, c.count, "/photos/a.tif", c.iso, c.model);
    f.preview->updateStatusBar(c.pos, qRgb(255, 128, 0));
    // The expected texts are UTF-8 literals, and QString decodes them as such in the comparison,
    // so this file has to stay UTF-8 for the umlaut to match.
    EXPECT_EQ(f.preview->m_pStatusInfoLabel->text(), c.info);
    EXPECT_EQ(f.preview->m_pStatusExifLabel->text(), c.exif);
    EXPECT_EQ(f.preview->m_pStatusPositionTitleLabel->text(), "Position");
    EXPECT_EQ(f.preview->m_pStatusPositionLabel->text(), c.position);
    EXPECT_EQ(f.preview->m_pStatusRedLabel->text(), "255");
    EXPECT_EQ(f.preview->m_pStatusGreenLabel->text(), "128");
    EXPECT_EQ(f.preview->m_pStatusBlueLabel->text(), "0");
    EXPECT_EQ(f.preview->m_pStatusColorLabel->styleSheet(),
              "QLabel { background: rgb(255, 128, 0); border: 1px solid; border-color: #6f6f7f; }");
    EXPECT_EQ(f.preview->m_pStatusRedLabel->styleSheet(), "QLabel { color: #ff3f3f; }");
    // An update of the row also moves the dock's magnifier, exactly once.
    EXPECT_EQ(host.radar.size(), 1);
    // Both settings are global, so they are set back to size mode 1 and preview mode on for later
    // tests.
    MP_UI_SetImageSizeMode(1);
    COptions::getInstance()->m_bPreviewMode = true;
}

// The centre of the pixel is scaled, then cut to whole numbers: with size mode 1, 749.5 * 4 = 2998
// and pixel 0 gives 0.5 * 4 = 2; with size mode 2 the factor is 8, so 749.5 * 8 = 5996. With
// preview mode off the position stays as it is. "(+2)" counts the other pictures of a series of 3
// and is left out for a single one. Without ISO and model the path is missing too, and 6000 * 4000
// pixels make 24.00 megapixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewStatusRow,
    ::testing::Values(
        StatusCase{"PreviewPixel", 3, 200, "Cam X", true, 1, QPoint(749, 499),
                   "/photos/a.tif (+2) - 6000x4000 Pixel (24.00 Abkürzung Megapixel)", " - ISO 200 - Cam X",
                   "(2998,1998) -"},
        StatusCase{"SizeMode2", 1, 200, "", true, 2, QPoint(749, 499),
                   "/photos/a.tif - 6000x4000 Pixel (24.00 Abkürzung Megapixel)", " - ISO 200", "(5996,3996) -"},
        StatusCase{"NoIsoNoModel", 1, -1, "", true, 1, QPoint(0, 0), "6000x4000 Pixel (24.00 Abkürzung Megapixel)",
                   "", "(2,2) -"},
        StatusCase{"ModelOnly", 2, -1, "Cam Y", false, 1, QPoint(2999, 1999),
                   "/photos/a.tif (+1) - 6000x4000 Pixel (24.00 Abkürzung Megapixel)", " - Cam Y", "(2999,1999) -"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewStatusRowEdges, NoSeriesChangesNothingAndLeavingEmptiesAll)
{
    PreviewFixture f;
    RecordingHost host;
    host.dock = true;
    // A marker text shows that the row is left untouched, which an empty label could not tell from
    // being cleared.
    f.preview->m_pStatusInfoLabel->setText("old");
    f.preview->updateStatusBar(QPoint(1, 1), qRgb(1, 2, 3));
    EXPECT_EQ(f.preview->m_pStatusInfoLabel->text(), "old");
    EXPECT_TRUE(host.radar.isEmpty());
    f.MakeSeries(4000, 3000, 1000, 750, 1, "/p.jpg", 100, "M");
    f.preview->updateStatusBar(QPoint(1, 1), qRgb(1, 2, 3));
    EXPECT_TRUE(f.preview->m_pStatusInfoLabel->text().contains("4000x3000 Pixel (12.00"));
    // Emitting the label's signal directly stands for the cursor leaving the picture, with no real
    // mouse movement.
    emit f.preview->m_pPreviewLabel->leaveSignal();
    for (QLabel* l : {f.preview->m_pStatusInfoLabel, f.preview->m_pStatusExifLabel,
                      f.preview->m_pStatusPositionTitleLabel, f.preview->m_pStatusPositionLabel,
                      f.preview->m_pStatusRedLabel, f.preview->m_pStatusGreenLabel, f.preview->m_pStatusBlueLabel})
        EXPECT_TRUE(l->text().isEmpty());
    EXPECT_TRUE(f.preview->m_pStatusColorLabel->styleSheet().isEmpty());
    // Leaving removes the colour sample's style, but the red label keeps its text colour, which
    // belongs to the row and not to the pixel.
    EXPECT_EQ(f.preview->m_pStatusRedLabel->styleSheet(), "QLabel { color: #ff3f3f; }");
}

}  // namespace

namespace {

// A long path in a narrow row: the series field gives way, the camera and
// position fields keep the width of their text.
TEST(PreviewStatusRowEdges, NarrowRowKeepsSizeAndCameraReadable)
{
    PreviewFixture f;
    RecordingHost host;
    const QString path = "/home/someone/Pictures/holidays/2026/a very long folder name/" + QString(40, 'x') + ".tif";
    f.MakeSeries(6000, 4000, 1500, 1000, 5, path, 400, "Quorbel Camera Model Seven");
    f.preview->resize(700, 500);
    // Only a shown widget gets its layout applied, and the field widths are compared below.
    f.preview->show();
    f.preview->updateStatusBar(QPoint(10, 10), qRgb(1, 2, 3));
    // New texts merely request a new layout; it is carried out here, before the widths are read.
    QCoreApplication::processEvents();
    QLabel* info = f.preview->m_pStatusInfoLabel;
    // The size stands at the end of the text and must survive even though the long path does not
    // fit.
    EXPECT_TRUE(info->text().endsWith("6000x4000 Pixel (24.00 Abkürzung Megapixel)"));
    for (QLabel* l : {f.preview->m_pStatusExifLabel, f.preview->m_pStatusPositionTitleLabel,
                      f.preview->m_pStatusPositionLabel})
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
    const QFontMetrics fm = info->fontMetrics();
    // Proves that the row is really too narrow. If the series text had fitted, the width checks
    // above would pass without any field having to give way.
    ASSERT_LT(info->contentsRect().width(), fm.horizontalAdvance(info->text()));
}

}  // namespace
