// The system's clickable thumbnail: a label showing a picture in a frame
// that can be checked (thicker border in the theme's selection colour) and
// reports presses, double clicks, entering and leaving.
//
// Users adjust the public fields after construction:
//   m_bCheckable    false: SetChecked does nothing (presses still report);
//   m_bStaysChecked a press on a checked label keeps it checked;
//   m_bClickLocked  presses neither report nor change the state;
//   m_iBorderWidth  base border width (the checked border is 2 wider).
// A press first emits clicked() (the slots see the old state), then sets the
// new state, so a slot that unchecks a whole group leaves exactly the pressed
// label checked.
#pragma once

#include <QLabel>

class HDRExposureLabel : public QLabel {
    Q_OBJECT
public:
    explicit HDRExposureLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void SetFixedSize(int width, int height) { setFixedSize(width, height); }
    // Draws the checked or unchecked style without changing m_bChecked.
    void UpdateStyle(bool checked);
    void SetChecked(bool checked);

    // The two style sheets after the style codes were replaced.
    QString CheckedStyleSheet() const;
    QString UncheckedStyleSheet() const;

    bool m_bChecked = false;
    bool m_bCheckable = true;
    bool m_bStaysChecked = false;
    bool m_bClickLocked = false;
    int m_iBorderWidth = 2;

signals:
    void clicked();
    void doubleClicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// The weight-colour field of an exposure row: 24 pixels wide; every press
// reports, whatever the lock, and leaves the checked state alone.
class HDRExposureLabelWeightColor : public HDRExposureLabel {
    Q_OBJECT
public:
    explicit HDRExposureLabelWeightColor(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    void mousePressEvent(QMouseEvent* e) override;
};
