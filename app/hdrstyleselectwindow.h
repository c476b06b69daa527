// The free style's dialog: the user picks a base colour on a colour field,
// a bright or dark field and rounded or square corners. It only hands back
// the confirmed colour and corner flag; the main window applies them.
#pragma once

#include <QLabel>

#include "hdrdialogs.h"

class QCheckBox;
class QPushButton;

// A label that reports presses and drags as fractions of its size, kept
// inside (0.001 .. 0.999) so the marked point never leaves the field.
class HDRStyleColorLabel : public QLabel {
    Q_OBJECT
public:
    explicit HDRStyleColorLabel(QWidget* parent = nullptr) : QLabel(parent) {}

signals:
    void valueSelected(float x, float y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Report(const QPointF& position);
};

class HDRStyleSelectWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    static constexpr int kFieldWidth = 350;
    static constexpr int kFieldHeight = 150;
    static constexpr int kSwatchSize = 150;

    explicit HDRStyleSelectWindow(QWidget* parent);

    // The stored style, handed in just before the dialog runs.
    void SetData(int colour, bool border);
    // Repaints the field with the marker at (x, y) and takes the colour there
    // as the pending colour.
    void updateColorSelectLabel(float x, float y);

    // Confirmed values (read after the dialog returns).
    int m_iColor = 0x5F5F5F;
    bool m_bBorder = true;
    // Pending values.
    int m_iNewColor = 0x5F5F5F;
    bool m_bNewBorder = true;
    float m_fPosX = 0.0f;
    float m_fPosY = 0.0f;

    HDRStyleColorLabel* m_pColorSelectLabel = nullptr;
    HDRStyleColorLabel* m_pColorLabel = nullptr;
    QCheckBox* m_pBorderCheckBox = nullptr;
    QCheckBox* m_pBrightCheckBox = nullptr;
    QPushButton* m_pDiscardButton = nullptr;
    QPushButton* m_pConfirmButton = nullptr;

public slots:
    void styleColorSelected(float x, float y);
    void brightCheckBoxClicked();
    void borderCheckBoxClicked();
    void discardClicked();
    void confirmClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
};
