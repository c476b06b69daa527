// The two input widgets of the white-balance chooser: the colour bar, on
// which a press or a drag picks a colour temperature, and the temperature
// spin box, which reports when it gains the keyboard focus.
#pragma once

#include <QLabel>
#include <QSpinBox>

#include "hdrprogress.h"  // f32

class HDRWhiteBalanceLabel : public QLabel {
    Q_OBJECT
public:
    explicit HDRWhiteBalanceLabel(QWidget* parent);

    // The temperature at x of a bar w pixels wide: 1000 K at the left edge,
    // 16500 K at the right, linear in kelvin and not clamped.
    static f32 TemperatureAt(double x, int w);

signals:
    void valueSelected(f32 fValue);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

class HDRWhiteBalanceSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit HDRWhiteBalanceSpinBox(QWidget* parent);

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
};
