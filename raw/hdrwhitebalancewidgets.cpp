/*
 * Turns mouse positions on the colour bar into temperatures and reports keyboard focus on the spin
 * box; both widgets let the Qt base handle the event first and then emit a signal.
 */
#include "hdrwhitebalancewidgets.h"

#include <QMouseEvent>

HDRWhiteBalanceLabel::HDRWhiteBalanceLabel(QWidget* parent) : QLabel(parent) {}

f32 HDRWhiteBalanceLabel::TemperatureAt(double x, int w)
{
    // Avoids a division by zero while the bar has no width.
    if (w <= 0) return 1000.0f;
    // Position 200 on a bar of 400 pixels gives 0.5 * 15500 + 1000 = 8750.
    return float(x) / float(w) * 15500.0f + 1000.0f;
}

void HDRWhiteBalanceLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    emit valueSelected(TemperatureAt(e->position().x(), width()));
}

// Moves arrive only while a button is held (no mouse tracking): a drag.
void HDRWhiteBalanceLabel::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    emit valueSelected(TemperatureAt(e->position().x(), width()));
}

HDRWhiteBalanceSpinBox::HDRWhiteBalanceSpinBox(QWidget* parent) : QSpinBox(parent) {}

void HDRWhiteBalanceSpinBox::focusInEvent(QFocusEvent* e)
{
    QAbstractSpinBox::focusInEvent(e);
    emit gotFocus();
}
