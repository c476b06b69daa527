#include "hdrstandins.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CStandInDock::CStandInDock(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    setWidget(new QWidget(this));
}

CStandInInfoDock::CStandInInfoDock(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_pBrowser(new QTextBrowser(this))
{
    m_pBrowser->setOpenLinks(false);
    setWidget(m_pBrowser);
}

void CStandInInfoDock::UpdateText(const QString& html)
{
    m_sHtml = html;
    m_pBrowser->setHtml(html);
}

void CStandInInfoDock::EnableFixedSize(bool fixed)
{
    if (fixed) {
        setFixedWidth(width());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

CStandInWindow::CStandInWindow(QWidget* parent, const QString& objectName) : QDialog(parent)
{
    if (!objectName.isEmpty()) setObjectName(objectName);
    setVisible(false);
}

CStandInPreview::CStandInPreview(QWidget* parent, QToolBar* imageToolBar, QToolBar* paintToolBar,
                                 QAction* sizeMinus, QAction* sizePlus)
    : QWidget(parent), m_pScroll(new QScrollArea(this)), m_pLabel(new QLabel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pScroll->setWidget(m_pLabel);
    m_pScroll->setAlignment(Qt::AlignCenter);
    m_pScroll->setWidgetResizable(false);
    layout->addWidget(m_pScroll);

    if (imageToolBar) {
        m_pActualSizeButton = imageToolBar->addAction(tr("Originalgröße"));
        connect(m_pActualSizeButton, &QAction::triggered, this, [this] {
            m_pFitButton->setChecked(false);
            actualSizeClicked();
        });
        m_pFitButton = imageToolBar->addAction(tr("passende Größe"));
        m_pFitButton->setCheckable(true);
        connect(m_pFitButton, &QAction::toggled, this, [this](bool on) {
            if (on) fitToScreen();
        });
        m_pAdditionalButton = imageToolBar->addAction(tr("Zusatzfunktionen ein-/ausblenden"));
        m_pAdditionalButton->setCheckable(true);
        m_pRefreshButton = imageToolBar->addAction(tr("neu berechnen"));
        m_pRefreshButton->setEnabled(false);
        connect(m_pRefreshButton, &QAction::triggered, this, &CStandInPreview::refreshClicked);
        m_pPreviewModeButton = imageToolBar->addAction(tr("Vorschaumodus an/aus"));
        m_pPreviewModeButton->setObjectName("PreviewMode");
        m_pPreviewModeButton->setCheckable(true);
        m_pPreviewModeButton->setChecked(true);
        m_pPreviewModeButton->setVisible(false);
        connect(m_pPreviewModeButton, &QAction::toggled, this, &CStandInPreview::previewModeToggled);
        m_pRealTimeButton = imageToolBar->addAction(tr("Echtzeitberechnung an/aus"));
        m_pRealTimeButton->setCheckable(true);
        m_pRealTimeButton->setChecked(true);
        connect(m_pRealTimeButton, &QAction::toggled, this, &CStandInPreview::realTimeModeToggled);
        imageToolBar->addAction(tr("+"), this, &CStandInPreview::zoomInClicked);
        imageToolBar->addAction(tr("-"), this, &CStandInPreview::zoomOutClicked);
    }
    if (paintToolBar) {
        // The size steps move to both sides of the brush-size control.
        m_pBrushSlider = new QSlider(Qt::Horizontal);
        m_pBrushSlider->setRange(0, 330);
        m_pBrushSlider->setValue(165);
        m_pBrushSlider->setFixedWidth(120);
        paintToolBar->addSeparator();
        if (sizeMinus) paintToolBar->addAction(sizeMinus);
        paintToolBar->addWidget(m_pBrushSlider);
        if (sizePlus) paintToolBar->addAction(sizePlus);
        connect(m_pBrushSlider, &QSlider::valueChanged, this, &CStandInPreview::brushSliderUpdated);
    }
}

float CStandInPreview::BrushSize() const
{
    if (!m_pBrushSlider) return 0.0f;
    return float(m_pBrushSlider->value() - m_pBrushSlider->minimum()) /
           float(std::max(1, m_pBrushSlider->maximum() - m_pBrushSlider->minimum()));
}

void CStandInPreview::SetBrushSize(float fraction)
{
    if (!m_pBrushSlider) return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    m_pBrushSlider->setValue(
        m_pBrushSlider->minimum() +
        int(fraction * float(m_pBrushSlider->maximum() - m_pBrushSlider->minimum()) + 0.5f));
}

void CStandInPreview::SetRefreshButtonEnabled(bool enabled)
{
    if (enabled && m_bIgnoreNextRefreshEnable) {
        m_bIgnoreNextRefreshEnable = false;
        return;
    }
    m_bRefreshEnabled = enabled;
    if (m_pRefreshButton) m_pRefreshButton->setEnabled(enabled);
}

bool CStandInPreview::GetRefreshButtonEnabled() const { return m_bRefreshEnabled; }

void CStandInPreview::SetPreviewButtonVisible(bool visible)
{
    if (m_pPreviewModeButton) m_pPreviewModeButton->setVisible(visible);
}

void CStandInPreview::SetPixmap(const QPixmap& pixmap)
{
    m_bHistogram = false;
    m_Pixmap = pixmap;
    ShowScaled();
}

void CStandInPreview::zoomInClicked()
{
    m_dZoom = std::min(m_dZoom * 1.25, 16.0);
    ShowScaled();
}

void CStandInPreview::zoomOutClicked()
{
    m_dZoom = std::max(m_dZoom / 1.25, 1.0 / 32.0);
    ShowScaled();
}

void CStandInPreview::actualSizeClicked()
{
    m_dZoom = 1.0;
    ShowScaled();
}

bool CStandInPreview::fitToScreen()
{
    if (m_Pixmap.isNull() || !isVisible()) return false;
    const QSize view = m_pScroll->viewport()->size();
    if (view.width() < 2 || view.height() < 2) return false;
    m_dZoom = std::min(double(view.width() - 2) / m_Pixmap.width(), double(view.height() - 2) / m_Pixmap.height());
    ShowScaled();
    return true;
}

void CStandInPreview::ShowScaled()
{
    if (m_Pixmap.isNull()) {
        m_pLabel->clear();
        m_pLabel->resize(0, 0);
        return;
    }
    const QSize size(std::max(1, int(m_Pixmap.width() * m_dZoom)), std::max(1, int(m_Pixmap.height() * m_dZoom)));
    m_pLabel->setPixmap(m_Pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pLabel->resize(size);
}
