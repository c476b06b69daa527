// The zoom and pan state both painters' views share, on a bare state with
// chosen picture and view sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "zoomview.h"

namespace {

class CTestZoom : public CZoomView {
public:
    QSizeF picture = QSizeF(2000, 1000);
    QSizeF view = QSizeF(400, 300);
    using CZoomView::BeginPan;
    using CZoomView::PannedCenter;
    using CZoomView::ResetZoom;
    using CZoomView::SetFitRatio;
    using CZoomView::SetZoomCenterPos;
    using CZoomView::SetZoomFactor;
    using CZoomView::ZoomFactorForStrength;
    using CZoomView::ZoomFactorForWheel;

protected:
    QSizeF ZoomPictureSize() const override { return picture; }
    QSizeF ZoomViewSize() const override { return view; }
};

TEST(ZoomViewTest, TheLargestFactorShowsTenViewPixelsPerPicturePixel)
{
    const struct {
        const char* name;
        QSizeF picture, view;
        float expected;
    } cases[] = {
        {"wide picture", QSizeF(2000, 1000), QSizeF(400, 300), 50.0f},
        {"tall picture", QSizeF(100, 900), QSizeF(400, 300), 30.0f},
        {"tiny picture", QSizeF(10, 10), QSizeF(400, 300), 1.0f},
        {"no picture", QSizeF(), QSizeF(400, 300), 1.0f},
        {"no view", QSizeF(2000, 1000), QSizeF(), 1.0f},
    };
    for (const auto& c : cases) {
        CTestZoom z;
        z.picture = c.picture;
        z.view = c.view;
        EXPECT_FLOAT_EQ(z.GetZoomFactorMax(), c.expected) << c.name;
        z.SetZoomFactor(1e6f);
        EXPECT_FLOAT_EQ(z.GetZoomFactor(), c.expected) << c.name;
        z.SetZoomFactor(0.1f);
        EXPECT_FLOAT_EQ(z.GetZoomFactor(), 1.0f) << c.name;
    }
}

TEST(ZoomViewTest, TheSliderScaleIsLogarithmicBetweenOneAndTheLargestFactor)
{
    CTestZoom z;  // largest factor 50
    for (float s : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const float f = z.ZoomFactorForStrength(s);
        EXPECT_NEAR(f, std::pow(50.0f, s), 1e-3f * f) << s;
        z.SetZoomFactor(f);
        EXPECT_NEAR(z.GetZoomStrengthRel(), s, 1e-4f) << s;
    }
    // Outside 0..1 the scale stops at its ends.
    EXPECT_FLOAT_EQ(z.ZoomFactorForStrength(-1.0f), 1.0f);
    EXPECT_NEAR(z.ZoomFactorForStrength(2.0f), 50.0f, 1e-3f);
    // A wheel step in and one out come back to the start.
    z.SetZoomFactor(4.0f);
    EXPECT_NEAR(z.ZoomFactorForWheel(120), 4.4f, 1e-5f);
    z.SetZoomFactor(z.ZoomFactorForWheel(120));
    EXPECT_NEAR(z.ZoomFactorForWheel(-120), 4.0f, 1e-5f);
}

TEST(ZoomViewTest, APanMovesTheCentreAgainstThePointerByTheFitRatioOverTheFactor)
{
    CTestZoom z;
    z.SetZoomFactor(4.0f);
    z.SetFitRatio(1.0, 1.5);
    z.BeginPan(QPointF(0.5, 0.5));
    QPointF c = z.PannedCenter(QPointF(0.7, 0.3));
    EXPECT_NEAR(c.x(), 0.5 - 0.2 * 1.0 / 4.0, 1e-9);
    EXPECT_NEAR(c.y(), 0.5 + 0.2 * 1.5 / 4.0, 1e-9);
    // The next step starts where the last one ended.
    z.SetZoomCenterPos(c);
    c = z.PannedCenter(QPointF(0.7, 0.3));
    EXPECT_NEAR(c.x(), 0.45, 1e-9);
    // A reset brings back a fitting, centred picture.
    z.ResetZoom();
    EXPECT_FLOAT_EQ(z.GetZoomFactor(), 1.0f);
    EXPECT_EQ(z.GetZoomCenter(), QPointF(0.5, 0.5));
}

}  // namespace
