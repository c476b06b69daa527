// The painting view and the navigator: fitting, zoom limits, panning,
// the source shown under the right button, presses beside the picture, the
// navigator's frame and pictures of extreme shape.
#include "SePaWindowFixture.h"

#include <QPushButton>

namespace {

TEST_F(SePaWindowTest, ViewFitsZoomsAndPans)
{
    // A wide picture: it fills the view's width and leaves bands above and below.
    pictures.Make(1200, 300);
    doc->SetImages(pictures.HDR(), pictures.Result());
    scenario = [this] {
        CSePa_Image* view = View();
        const QRect c = view->iContentsRect();
        const QRect r = view->iPaintingRect();
        ASSERT_FALSE(r.isEmpty());
        // Zoom 1: the whole picture fits and is centred.
        EXPECT_FLOAT_EQ(view->GetZoomFactor(), 1.0f);
        EXPECT_EQ(r.width(), c.width());
        EXPECT_LE(std::abs(r.center().y() - c.center().y()), 1);
        EXPECT_NEAR(view->GetZoomAera().width(), 1.0, 1e-9);
        struct Case {
            const char* name;
            QPointF centre;
            float zoom;
            double expectedX;
        };
        // Twice the view's width: the centre stays within a quarter of either edge.
        const Case cases[] = {{"left edge", QPointF(0.0, 0.5), 2.0f, 0.25},
                              {"right edge", QPointF(1.0, 0.5), 2.0f, 0.75},
                              {"middle", QPointF(0.5, 0.5), 2.0f, 0.5},
                              {"fitted", QPointF(0.1, 0.5), 1.0f, 0.5}};
        for (const Case& k : cases) {
            view->SetZoomParam(k.centre, k.zoom);
            EXPECT_NEAR(view->GetZoomCenter().x(), k.expectedX, 0.01) << k.name;
            EXPECT_NEAR(view->GetZoomAera().width(), 1.0 / k.zoom, 0.01) << k.name;
        }
        // A wheel step of 0 zooms in; never more than 10 view pixels per picture pixel.
        view->OnWheel(0);
        EXPECT_NEAR(view->GetZoomFactor(), 1.1f, 1e-5);
        view->SetZoomParam(QPointF(0.5, 0.5), 1e6f);
        EXPECT_FLOAT_EQ(view->GetZoomFactor(), view->GetZoomFactorMax());
        EXPECT_LE(view->GetDisplayScale(), 10.05f);  // the mean of both axes after rounding the fitted size
        EXPECT_GE(view->GetDisplayScale(), 9.0f);
        view->SetZoomParam(QPointF(0.5, 0.5), 0.2f);
        EXPECT_FLOAT_EQ(view->GetZoomFactor(), 1.0f);
        // The zoom slider follows without echo; the 1:1 button is off at 1:1.
        view->OnZoom1To1();
        EXPECT_TRUE(view->Is1To1Zoom());
        EXPECT_FALSE(window->MainControls()->Button1To1()->isEnabled());
        view->SetZoomParam(QPointF(0.5, 0.5), 1.0f);
        EXPECT_TRUE(window->MainControls()->Button1To1()->isEnabled());
        // A left drag without a tool pans the zoomed picture.
        view->SetZoomParam(QPointF(0.5, 0.5), 4.0f);
        const QPoint mid = view->iPaintingRect().center();
        QTest::mousePress(view, Qt::LeftButton, {}, mid);
        QTest::mouseMove(view, mid + QPoint(40, 0));
        QTest::mouseRelease(view, Qt::LeftButton, {}, mid + QPoint(40, 0));
        EXPECT_LT(view->GetZoomCenter().x(), 0.5);
        // The navigator recentres the view where it is clicked.
        CSePa_Radar* radar = window->MainControls()->Radar();
        radar->CalcParam();
        const QRect ir = radar->ImageRect();
        QTest::mouseClick(radar, Qt::LeftButton, {}, QPoint(ir.left() + ir.width() * 3 / 4, ir.center().y()));
        EXPECT_NEAR(view->GetZoomCenter().x(), 0.75, 0.02);
        EXPECT_NEAR(radar->ZoomAera().x() + radar->ZoomAera().width() / 2, 0.75, 0.02);
    };
    EXPECT_TRUE(window->Show());
}

TEST_F(SePaWindowTest, RightButtonShowsTheSourceAndAPressBesideThePictureOnlyRefreshes)
{
    pictures.Make(1200, 300);
    doc->SetImages(pictures.HDR(), pictures.Result());
    scenario = [this] {
        CSePa_Image* view = View();
        QTest::mouseClick(window->PaintControls()->Button(0), Qt::LeftButton);
        Stroke({QPoint(600, 150), QPoint(640, 150)});
        const QPoint p = ViewPos(620, 150);
        const QRgb painted = view->ViewImage().pixel(620, 150);
        QTest::mousePress(view, Qt::RightButton, {}, p);
        EXPECT_TRUE(view->IsShowingSource());
        const size_t i = (size_t(150) * 1200 + 620) * 3;
        EXPECT_EQ(qRed(view->ViewImage().pixel(620, 150)), pictures.result[i] >> 8);
        QTest::mouseRelease(view, Qt::RightButton, {}, p);
        EXPECT_FALSE(view->IsShowingSource());
        EXPECT_EQ(view->ViewImage().pixel(620, 150), painted);

        // Beside the picture (the band above it): no stroke, only a refresh.
        const QRect r = view->iPaintingRect();
        ASSERT_GT(r.top(), 2);
        const std::vector<unsigned short> before = Mask(1);
        QSignalSpy spy(view, &CSePa_Image::SigUpdate);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            spy.clear();
            QTest::mousePress(view, b, {}, QPoint(r.center().x(), 1));
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.at(0).at(0).toUInt(), 0u);
            EXPECT_EQ(Painter()->Block(), CSePa_Painter::NoBlock);
            EXPECT_FALSE(view->IsShowingSource());
            QTest::mouseRelease(view, b, {}, QPoint(r.center().x(), 1));
        }
        EXPECT_EQ(Mask(1), before);
    };
    EXPECT_TRUE(window->Show());
}

TEST_F(SePaWindowTest, NavigatorFrameBelowFivePixelsIsACross)
{
    scenario = [this] {
        CSePa_Radar* radar = window->MainControls()->Radar();
        radar->CalcParam();
        ASSERT_TRUE(radar->ImageRect().IsGreater(Helper::CSize(5, 5)));
        struct Case {
            Helper::CRectF area;
            bool cross;
        };
        for (const Case& c : {Case{Helper::CRectF(0, 0, 1, 1), false}, Case{Helper::CRectF(0.4, 0.4, 0.01, 0.01), true},
                              Case{Helper::CRectF(0.2, 0.2, 0.5, 0.005), true}}) {
            radar->OnSetZoomAera(c.area);
            EXPECT_EQ(radar->DrawsCross(), c.cross) << c.area.width() << " x " << c.area.height();
        }
    };
    EXPECT_TRUE(window->Show());
}

TEST_F(SePaWindowTest, PicturesOfExtremeShapeOpenWithoutLosingMasks)
{
    for (const QSize size : {QSize(1000, 2), QSize(2, 900)}) {
        pictures.Make(size.width(), size.height());
        doc->SetImages(pictures.HDR(), pictures.Result());
        scenario = [this] { EXPECT_FALSE(window->MainControls()->Radar()->pixmap().isNull()); };
        ASSERT_TRUE(window->Show()) << size.width();
        FillMask(3, 700);
        const std::vector<unsigned short> painted = Mask(3);
        EXPECT_TRUE(window->Show()) << size.width();
        EXPECT_EQ(Mask(3), painted) << size.width();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

}  // namespace
