// The free style's dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>

#include "blocks/MP_calc_pickers.h"
#include "hdrstyleselectwindow.h"

namespace {

// Sends the event directly, so its effect is complete on return. The changed button is the left
// one for a press and none for a move, while buttons says what is held down and so tells a drag
// from a plain move.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Gets the expected colour from the painting routine itself, which returns the colour under the
// marker; the painted pixels are thrown away. x and y are fractions of the field's width and
// height.
int FieldColour(bool bright, float x, float y)
{
    std::vector<unsigned> field(350 * 150);
    return MP_UI_paintStyleColorSelect(field.data(), 350, 150, 350, bright ? 1 : 0, x, y);
}

TEST(StyleSelectWindowTest, BuildsItsControls)
{
    HDRStyleSelectWindow window(nullptr);
    EXPECT_EQ(window.windowTitle(), "Interface Stil anpassen");
    EXPECT_EQ(window.m_pColorSelectLabel->size(), QSize(350, 150));
    EXPECT_EQ(window.m_pColorLabel->size(), QSize(150, 150));
    EXPECT_EQ(window.m_pBrightCheckBox->text(), "helles Design");
    EXPECT_EQ(window.m_pBorderCheckBox->text(), "rundes Design");
    EXPECT_EQ(window.m_pConfirmButton->text(), "Übernehmen");
    EXPECT_EQ(window.m_pDiscardButton->text(), "Verwerfen");
    EXPECT_EQ(window.m_pConfirmButton->size(), QSize(106, 34));
    EXPECT_EQ(window.m_pColorSelectLabel->toolTip(), "<H3><p>Tooltip ColorSelectLabel</p></H3><p></p>");
}

TEST(StyleSelectWindowTest, OpeningChoosesTheFieldByTheStoredColour)
{
    // The last two greys sit on either side of the limit: 0x7F per channel still opens the dark
    // field, 0x80 the bright one.
    const struct {
        int colour;
        bool bright;
    } cases[] = {{0x5F5F5F, false}, {0xBFBFBF, true}, {0x808080, true}, {0x7F7F7F, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        HDRStyleSelectWindow window(nullptr);
        window.SetData(c.colour, false);
        EXPECT_FALSE(window.m_pBorderCheckBox->isChecked());
        window.show();
        EXPECT_EQ(window.m_pBrightCheckBox->isChecked(), c.bright);
        float x = 0, y = 0;
        MP_UI_getStyleColorSelectPos(400, 100, c.colour, c.bright ? 1 : 0, &x, &y);
        EXPECT_FLOAT_EQ(window.m_fPosX, x);
        EXPECT_FLOAT_EQ(window.m_fPosY, y);
        EXPECT_EQ(window.m_iNewColor, FieldColour(c.bright, x, y));
        EXPECT_FALSE(window.m_pColorSelectLabel->pixmap().isNull());
        // The pixel is taken from the middle of the 150 by 150 label, and the mask removes its
        // alpha byte, which m_iNewColor does not carry.
        EXPECT_EQ(window.m_pColorLabel->pixmap().toImage().pixel(75, 75) & 0xFFFFFF, unsigned(window.m_iNewColor));
        // Confirming at once hands back the field colour under the marker.
        window.confirmClicked();
        EXPECT_EQ(window.m_iColor, FieldColour(c.bright, x, y));
        EXPECT_FALSE(window.isVisible());
    }
}

// A position is the mouse point divided by the field size and kept within 0.001 to 0.999. The
// point (175, 30) in the field of 350 by 150 gives 0.5 and 0.2, while (900, -40) lies outside on
// both axes and gives 0.999 and 0.001.
TEST(StyleSelectWindowTest, PressesAndDragsAreClampedToTheField)
{
    HDRStyleSelectWindow window(nullptr);
    window.SetData(0x5F5F5F, true);
    window.show();
    QWidget* field = window.m_pColorSelectLabel;
    const struct {
        const char* name;
        QEvent::Type type;
        QPointF at;
        float x;
        float y;
    } cases[] = {
        {"left edge", QEvent::MouseButtonPress, {0, 75}, 0.001f, 0.5f},
        {"right edge", QEvent::MouseButtonPress, {350, 150}, 0.999f, 0.999f},
        {"dragged beyond", QEvent::MouseMove, {900, -40}, 0.999f, 0.001f},
        {"inside", QEvent::MouseButtonPress, {175, 30}, 0.5f, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendMouse(field, c.type, c.at, Qt::LeftButton);
        EXPECT_FLOAT_EQ(window.m_fPosX, c.x);
        EXPECT_FLOAT_EQ(window.m_fPosY, c.y);
        EXPECT_EQ(window.m_iNewColor, FieldColour(window.m_pBrightCheckBox->isChecked(), c.x, c.y));
    }
    // A move without a button changes nothing.
    SendMouse(field, QEvent::MouseMove, {10, 10}, Qt::NoButton);
    // 0.5 is left over from the "inside" case. Had the move counted, x would be 10 / 350, about
    // 0.029.
    EXPECT_FLOAT_EQ(window.m_fPosX, 0.5f);
}

// m_iNewColor and m_bNewBorder hold what the dialog shows, m_iColor and m_bBorder what was handed
// in or confirmed. Only the confirm button copies the first pair to the second.
TEST(StyleSelectWindowTest, BrightAndBorderChangeOnlyThePendingValues)
{
    HDRStyleSelectWindow window(nullptr);
    window.SetData(0x5F5F5F, true);
    window.show();
    window.styleColorSelected(0.3f, 0.4f);
    const int dark = window.m_iNewColor;
    window.m_pBrightCheckBox->click();
    EXPECT_TRUE(window.m_pBrightCheckBox->isChecked());
    EXPECT_FLOAT_EQ(window.m_fPosX, 0.3f);
    EXPECT_FLOAT_EQ(window.m_fPosY, 0.4f);
    EXPECT_EQ(window.m_iNewColor, FieldColour(true, 0.3f, 0.4f));
    // The marker stays in place, but the same place has another colour in the bright field, so a
    // colour left from the dark field would be noticed.
    EXPECT_NE(window.m_iNewColor, dark);
    window.m_pBorderCheckBox->click();
    EXPECT_FALSE(window.m_bNewBorder);
    EXPECT_EQ(window.m_iColor, 0x5F5F5F) << "nothing is confirmed yet";
    EXPECT_TRUE(window.m_bBorder);
    // Discarding keeps the values handed in.
    window.m_pDiscardButton->click();
    EXPECT_EQ(window.m_iColor, 0x5F5F5F);
    EXPECT_TRUE(window.m_bBorder);
    EXPECT_FALSE(window.isVisible());
    // Confirming commits both pending values.
    window.SetData(0x5F5F5F, true);
    window.show();
    window.m_pBorderCheckBox->click();
    window.m_pConfirmButton->click();
    EXPECT_FALSE(window.m_bBorder);
    EXPECT_NE(window.m_iColor, 0);
}

}  // namespace
