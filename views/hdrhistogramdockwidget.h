// The histogram dock: the histogram picture the main window renders, and
// five check boxes choosing its curves (luminance, red, green, blue,
// cumulative). Toggling a box asks for a new histogram; a click on the
// picture asks to show it large in the central preview.
#pragma once

#include <QLabel>

#include "hdrdockwidget.h"

class QCheckBox;

// A label that reports presses with any button.
class _QLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class HDRHistogramDockWidget : public HDRDockWidget {
    Q_OBJECT
public:
    HDRHistogramDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void GetInfoText(QString& text) override { (void)text; }
    void SetPixmap(const QPixmap& pixmap);

    QCheckBox* m_pLuminanceCheckBox = nullptr;
    QCheckBox* m_pRedCheckBox = nullptr;
    QCheckBox* m_pGreenCheckBox = nullptr;
    QCheckBox* m_pBlueCheckBox = nullptr;
    QCheckBox* m_pCumulativeCheckBox = nullptr;
    _QLabel* m_pHistogramLabel = nullptr;

signals:
    void updateHistogram();
    void showHistogram();
    void closeClicked();

public slots:
    void checkBoxToggled();
    void labelClicked();

protected:
    void closeEvent(QCloseEvent* e) override;
};
