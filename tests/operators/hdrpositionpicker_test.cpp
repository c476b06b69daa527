// The position picker: spin boxes, knot limits, geometry shapes, preset
// matching, signals.
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include "DockTestUtil.h"
#include "GUI_ComboBox.h"
#include "hdrpositionpicker.h"

namespace {

TEST(PositionPicker, SpinBoxShowsPixelsOfTheFullSize)
{
    HDRPositionPicker picker(HDRPositionPicker::eMODE_POSITION, "P", nullptr);
    // With the maximum at 1000 the box counts pixels while the picker keeps fractions: 0.5 shows
    // as 500, and entering 1000 reads back as 1.0.
    picker.SpinBox(0)->setMaximum(1000);
    picker.SetPos(0.5f, 0.25f, 0);
    EXPECT_EQ(picker.SpinBox(0)->value(), 500);
    QSignalSpy spy(&picker, &HDRPositionPicker::valueUpdated);
    picker.SpinBox(0)->setValue(1000);
    float x = 0, y = 0;
    picker.GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    // One edit gives one signal; the SetPos() above ran before the spy was attached and is not
    // counted.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(picker.SpinBox(2)->isHidden());
    EXPECT_FALSE(picker.PositionButton()->isHidden());
}

struct KnotCase {
    unsigned knot;
    float x, y;       // requested (y upwards)
    float keptX;      // x after the request
};
const KnotCase kKnots[] = {
    {0, 0.4f, 0.3f, 0.0f}, {5, 0.3f, 0.9f, 1.0f}, {2, 0.21f, 0.5f, 0.4f}, {2, 0.45f, 0.7f, 0.45f},
    {3, 0.79f, 0.2f, 0.6f},
};

TEST(PositionPicker, SplineKnotsKeepTheirOrder)
{
    for (const KnotCase& c : kKnots) {
        HDRPositionPicker picker(HDRPositionPicker::eMODE_SPLINE, "S", nullptr);
        picker.SetSplineMode(HDRPositionPicker::eSPLINE_GRADATION, 1);
        picker.setPos(c.x, c.y, c.knot);
        float x = -1, y = -1;
        picker.GetPos(&x, &y, c.knot);
        EXPECT_FLOAT_EQ(x, c.keptX) << c.knot;
        EXPECT_FLOAT_EQ(y, c.y) << c.knot;
    }
}

TEST(PositionPicker, GeometryShapesStayInsideTheRow)
{
    HDRPositionPicker picker(HDRPositionPicker::eMODE_GEOMETRY, "G", nullptr);
    float before[256], after[256];
    picker.GetValues(before);
    // Row 32 lies outside the array: 256 floats hold 32 rows of eight, so 31 is the last valid row
    // and this call must change nothing.
    picker.SetGeometry(1, 2, 3, 4, 5, 6, 7, 8, 32);
    picker.GetValues(after);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
    picker.SetGeometry(1, 2, 3, 4, 5, 6, 7, 8, 31);
    float v[8];
    picker.GetGeometry(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, 31);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], float(i + 1));
    float y = -1;
    // Point 127 is the pair of floats 254 and 255, the end of row 31, hence the 8. A null pointer
    // skips the coordinate that is not wanted.
    picker.GetPos(nullptr, &y, 127);
    EXPECT_EQ(y, 8.0f);
}

TEST(PositionPicker, RefreshComboBoxMatchesWithinTolerance)
{
    HDRPositionPicker picker(HDRPositionPicker::eMODE_SPLINE, "S", nullptr);
    picker.SetSplineMode(HDRPositionPicker::eSPLINE_GRADATION, 2);  // "over exposed"
    QSignalSpy spy(&picker, &HDRPositionPicker::valueUpdated);
    const struct {
        float dy;
        int index;
    } cases[] = {{0.04f, 2}, {0.2f, 0}};
    for (const auto& c : cases) {
        // Loads preset 2 again, so that the second shift starts from the preset and not from the
        // first shifted knot.
        picker.SetSplineMode(HDRPositionPicker::eSPLINE_GRADATION, 2);
        float x, y;
        picker.GetPos(&x, &y, 2);
        picker.SetPos(x, y + c.dy, 2);
        picker.RefreshComboBox();
        EXPECT_EQ(picker.GradationCombo()->currentIndex(), c.index) << c.dy;
    }
    spy.clear();
    picker.RefreshComboBox();
    EXPECT_EQ(spy.count(), 0);
    // Custom (index 0) loads nothing and says nothing.
    picker.GradationCombo()->setCurrentIndex(0);
    EXPECT_EQ(spy.count(), 0);
}

TEST(PositionPicker, LineEndsKeepTheirDistanceAndReleaseAnnounces)
{
    HDRPositionPicker picker(HDRPositionPicker::eMODE_LINE, "L", nullptr);
    picker.SetDefaultValue(0.2f, 0.2f, 0u);
    picker.SetDefaultValue(0.8f, 0.8f, 1u);
    picker.ResetToDefaultValues();
    QSignalSpy spy(&picker, &HDRPositionPicker::valueUpdated);
    picker.mouseMove(0.2f, 0.2f);
    ASSERT_EQ(picker.HeldPoint(), 0);
    // The target is 0.01 from the other end on both axes, too close, so the held end stays at 0.2.
    picker.mouseDrag(0.79f, 0.79f);
    float x, y;
    picker.GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.2f);
    // Moving and dragging stay silent; the release sends the single signal, even though the point
    // kept its place.
    picker.mouseRelease(0.79f, 0.79f);
    EXPECT_EQ(spy.count(), 1);
}

TEST(PositionPicker, ColourResetRecomputesFromThePosition)
{
    HDRPositionPicker picker(HDRPositionPicker::eMODE_COLOR, "C", nullptr);
    picker.SetDefaultValue(1.0f, 0.0f, 0.0f);
    picker.ResetToDefaultValues();
    float v[256];
    picker.GetValues(v);
    // Values 2 to 4 hold the recomputed colour. Only their order is checked: for a red default the
    // first must be the largest.
    EXPECT_GT(v[2], v[3]);
    EXPECT_GT(v[2], v[4]);
    EXPECT_FALSE(picker.PipetteButton()->isHidden());
}

}  // namespace
