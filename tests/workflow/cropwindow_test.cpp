// The crop dialog: its two modes, a selection drawn and moved with the mouse
// on the picture, accepting, cancelling, resetting and the caption drawing.
#include "cropwindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

QPixmap Picture(int w, int h)
{
    QPixmap p(w, h);
    p.fill(QColor(120, 140, 160));
    return p;
}

class CropWindowTest : public ::testing::Test {
protected:
    void TearDown() override { GUI::SetModalAnswer({}); }
    // The label position of a relative picture position.
    static QPoint At(CCropWindow& w, float rx, float ry)
    {
        const QRectF frame = w.m_pLabel->ImageFrame();
        return QPointF(frame.left() + rx * frame.width(), frame.top() + ry * frame.height()).toPoint();
    }
};

TEST_F(CropWindowTest, ModesHaveTheirNamesTitlesAndControls)
{
    struct {
        CCropWindow::EMode mode;
        const char* name;
        const char* title;
        const char* accept;
        bool caption;
    } const cases[] = {{CCropWindow::eResult, "crop_window", "Crop Window Title", "Speichern", true},
                       {CCropWindow::eExposureSeries, "crop_window_es", "Crop Window Exposure Series Title",
                        "Übernehmen", false}};
    for (const auto& c : cases) {
        CCropWindow w(nullptr, c.mode);
        EXPECT_EQ(w.objectName(), QString(c.name));
        EXPECT_EQ(w.windowTitle(), QString(c.title));
        EXPECT_EQ(w.m_pAcceptButton->text(), QString::fromUtf8(c.accept));
        EXPECT_EQ(w.m_pCancelButton->text(), QString("Abbrechen"));
        EXPECT_EQ(!w.m_pCaptionRow->isHidden(), c.caption);
        EXPECT_EQ(w.Mode(), c.mode);
        const SCropData* d = w.GetCropData();
        EXPECT_FALSE(d->bSelectionValid);
        EXPECT_EQ(QRectF(QPointF(d->fLeft, d->fTop), QPointF(d->fRight, d->fBottom)), QRectF(0, 0, 1, 1));
    }
}

TEST_F(CropWindowTest, AcceptCancelAndCloseDecideTheResult)
{
    CCropWindow w(nullptr, CCropWindow::eExposureSeries);
    w.SetPictureSource([] { return Picture(400, 300); });
    struct {
        int action;  // 0 accept button, 1 cancel button, 2 closed by the program
        bool accepted;
    } const cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        GUI::SetModalAnswer([&c](QDialog* d) {
            auto* crop = qobject_cast<CCropWindow*>(d);
            ASSERT_NE(crop, nullptr);
            if (c.action == 0) crop->m_pAcceptButton->click();
            if (c.action == 1) crop->m_pCancelButton->click();
            if (c.action == 2) crop->CloseControlled();
        });
        const SCropResult r = w.Show();
        EXPECT_EQ(r.bAccepted, c.accepted);
    }
}

TEST_F(CropWindowTest, DraggingDrawsAndMovesTheSelection)
{
    CCropWindow w(nullptr, CCropWindow::eExposureSeries);
    w.SetPictureSource([] { return Picture(800, 400); });
    GUI::SetModalAnswer([this](QDialog* d) {
        auto* crop = qobject_cast<CCropWindow*>(d);
        ASSERT_NE(crop, nullptr);
        ASSERT_FALSE(crop->m_pLabel->ImageFrame().isEmpty());
        // A new selection from (0.25, 0.25) to (0.75, 0.5).
        QTest::mousePress(crop->m_pLabel, Qt::LeftButton, Qt::NoModifier, At(*crop, 0.25f, 0.25f));
        QMouseEvent move(QEvent::MouseMove, QPointF(At(*crop, 0.75f, 0.5f)), QPointF(), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(crop->m_pLabel, &move);
        QTest::mouseRelease(crop->m_pLabel, Qt::LeftButton, Qt::NoModifier, At(*crop, 0.75f, 0.5f));
        const SCropData* s = crop->GetCropData();
        EXPECT_TRUE(s->bSelectionValid);
        EXPECT_NEAR(s->fLeft, 0.25f, 0.01f);
        EXPECT_NEAR(s->fRight, 0.75f, 0.01f);
        EXPECT_NEAR(s->fTop, 0.25f, 0.01f);
        EXPECT_NEAR(s->fBottom, 0.5f, 0.01f);
        // Dragging inside moves it; it stays inside the picture.
        QTest::mousePress(crop->m_pLabel, Qt::LeftButton, Qt::NoModifier, At(*crop, 0.5f, 0.4f));
        QMouseEvent move2(QEvent::MouseMove, QPointF(At(*crop, 0.5f, 0.95f)), QPointF(), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(crop->m_pLabel, &move2);
        QTest::mouseRelease(crop->m_pLabel, Qt::LeftButton, Qt::NoModifier, At(*crop, 0.5f, 0.95f));
        EXPECT_NEAR(s->fLeft, 0.25f, 0.01f);
        EXPECT_NEAR(s->fRight, 0.75f, 0.01f);
        EXPECT_NEAR(s->fBottom, 1.0f, 0.01f);
        EXPECT_NEAR(s->fBottom - s->fTop, 0.25f, 0.01f);
        crop->m_pAcceptButton->click();
    });
    const SCropResult r = w.Show();
    EXPECT_TRUE(r.bAccepted);
    EXPECT_TRUE(r.data.bSelectionValid);
    EXPECT_NEAR(r.data.fRight - r.data.fLeft, 0.5f, 0.01f);
    // The window keeps its selection until it is reset.
    EXPECT_TRUE(w.GetCropData()->bSelectionValid);
    w.Reset();
    EXPECT_FALSE(w.GetCropData()->bSelectionValid);
    EXPECT_EQ(w.GetCropData()->fRight, 1.0f);
}

TEST_F(CropWindowTest, SelectionsAreClampedOrderedAndNeverEmpty)
{
    CCropWindow w(nullptr, CCropWindow::eResult);
    struct {
        float l, r, t, b;
        bool taken;
        float el, er, et, eb;
    } const cases[] = {{0.2f, 0.6f, 0.1f, 0.9f, true, 0.2f, 0.6f, 0.1f, 0.9f},
                       {0.6f, 0.2f, 0.9f, 0.1f, true, 0.2f, 0.6f, 0.1f, 0.9f},
                       {-0.5f, 1.5f, -1.0f, 2.0f, true, 0.0f, 1.0f, 0.0f, 1.0f},
                       {0.3f, 0.3f, 0.1f, 0.9f, false, 0.0f, 1.0f, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        w.Reset();
        EXPECT_EQ(w.SetSelectionRel(c.l, c.r, c.t, c.b), c.taken);
        const SCropData* d = w.GetCropData();
        EXPECT_EQ(d->bSelectionValid, c.taken);
        EXPECT_FLOAT_EQ(d->fLeft, c.el);
        EXPECT_FLOAT_EQ(d->fRight, c.er);
        EXPECT_FLOAT_EQ(d->fTop, c.et);
        EXPECT_FLOAT_EQ(d->fBottom, c.eb);
    }
}

TEST_F(CropWindowTest, CaptionControlsFeedTheSettingsAndTheTextIsDrawn)
{
    CCropWindow w(nullptr, CCropWindow::eResult);
    w.m_pTextEdit->setText("Hallo <b>Welt</b>");
    w.m_pBackgroundButton->setChecked(true);
    EXPECT_EQ(w.GetCropData()->strText, QString("Hallo <b>Welt</b>"));
    EXPECT_TRUE(w.GetCropData()->bTextBackground);
    QImage picture(400, 200, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    {
        QPainter p(&picture);
        w.DrawText(p, *w.GetCropData());
    }
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) lit += qRed(picture.pixel(x, y)) > 128 ? 1 : 0;
    EXPECT_GT(lit, 0);
    // Reset clears the caption.
    w.m_pResetButton->click();
    EXPECT_TRUE(w.GetCropData()->strText.isEmpty());
    EXPECT_FALSE(w.m_pBackgroundButton->isChecked());
    EXPECT_TRUE(w.m_pTextEdit->text().isEmpty());
    // No text draws nothing.
    QImage empty(50, 50, QImage::Format_ARGB32);
    empty.fill(Qt::black);
    {
        QPainter p(&empty);
        w.DrawText(p, *w.GetCropData());
    }
    EXPECT_EQ(empty.pixel(25, 25), QColor(Qt::black).rgba());
}

}  // namespace
