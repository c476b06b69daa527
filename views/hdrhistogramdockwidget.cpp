/*
 * Builds a dock from a table of check boxes and a clickable picture label, and turns user input
 * into signals. It computes no histogram itself: a toggle leads to updateHistogram, the box states
 * can be read through the public pointers, and a finished picture comes in through SetPixmap. A
 * press on the picture leads to showHistogram, and closing the dock leads to closeClicked.
 */
#include "hdrhistogramdockwidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "hdrimagepreview.h"  // PreviewTooltip

void _QLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    emit clicked();
}

HDRHistogramDockWidget::HDRHistogramDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);

    // member is the address of the class's own pointer, so the loop can store each new box where
    // other code reads it. A null sheet leaves the theme's text colour.
    struct SBox {
        QCheckBox** member;
        const char* text;
        bool checked;
        const char* sheet;
        const char* tooltip;
    };
    // The channel letters in light tints of their colours: pure red and blue
    // vanish on the dark themes.
    const SBox boxes[] = {
        {&m_pLuminanceCheckBox, QT_TR_NOOP("Luminanz"), true, nullptr, QT_TR_NOOP("tooltip Histogramm Luminanz")},
        {&m_pRedCheckBox, QT_TR_NOOP("R"), true, "QCheckBox { color: #ff6b6b; }", QT_TR_NOOP("tooltip Histogramm Rotanteil")},
        {&m_pGreenCheckBox, QT_TR_NOOP("G"), true, "QCheckBox { color: #5fd35f; }",
         QT_TR_NOOP("tooltip Histogramm Grünanteil")},
        {&m_pBlueCheckBox, QT_TR_NOOP("B"), true, "QCheckBox { color: #7fa7ff; }",
         QT_TR_NOOP("tooltip Histogramm Blauanteil")},
        {&m_pCumulativeCheckBox, QT_TR_NOOP("kumulativ"), false, nullptr, QT_TR_NOOP("tooltip Histogramm kumulativ")},
    };
    auto* row = new QHBoxLayout;
    for (const SBox& b : boxes) {
        auto* box = new QCheckBox(tr(b.text), m_pContentWidget);
        // Set before the connect below, so the starting state sends no updateHistogram.
        box->setChecked(b.checked);
        if (b.sheet) box->setStyleSheet(b.sheet);
        box->setToolTip(PreviewTooltip(tr(b.tooltip)));
        row->addWidget(box);
        *b.member = box;
        connect(box, &QCheckBox::toggled, this, &HDRHistogramDockWidget::checkBoxToggled);
    }
    m_pContentLayout->addLayout(row);
    m_pHistogramLabel = new _QLabel(m_pContentWidget);
    m_pHistogramLabel->setFixedSize(270, 160);
    m_pContentLayout->addWidget(m_pHistogramLabel);
    connect(m_pHistogramLabel, &_QLabel::clicked, this, &HDRHistogramDockWidget::labelClicked);

    // The fixed height is taken from the finished content, so the widgets must be in the layout
    // before this point.
    m_pContentWidget->adjustSize();
    setFixedHeight(m_pContentWidget->height() + 25);
}

void HDRHistogramDockWidget::SetPixmap(const QPixmap& pixmap) { m_pHistogramLabel->setPixmap(pixmap); }

void HDRHistogramDockWidget::checkBoxToggled() { emit updateHistogram(); }

void HDRHistogramDockWidget::labelClicked() { emit showHistogram(); }

void HDRHistogramDockWidget::closeEvent(QCloseEvent* e)
{
    // Directly connected receivers run before the base class handles the close.
    emit closeClicked();
    HDRDockWidget::closeEvent(e);
}
