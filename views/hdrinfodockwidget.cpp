/*
 * Shows HTML in a read-only browser inside the dock and adapts the dock's size limits to where it
 * sits. With the fixed size switched on, the limits are chosen when EnableFixedSize is called and
 * again at each show, depending on whether the dock floats, lies at the top or bottom, or stands
 * at a side. The content is sized by hand on every resize; as a title screen it gets more room and
 * is scrolled to its middle.
 */
#include "hdrinfodockwidget.h"

#include <QMainWindow>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

HDRInfoDockWidget* g_pInfoDockWidget = nullptr;

HDRInfoDockWidget::HDRInfoDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    // The base fixes the width; the info dock's sizing is its own.
    setMinimumWidth(1);
    setMaximumWidth(QWIDGETSIZE_MAX);
    m_pTextBrowser = new QTextBrowser(m_pContentWidget);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setOpenExternalLinks(true);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pContentLayout->addWidget(m_pTextBrowser);
}

void HDRInfoDockWidget::UpdateText(const QString& html)
{
    m_strText = html;
    m_pTextBrowser->setHtml(html);
}

void HDRInfoDockWidget::EnableFixedSize(bool on)
{
    m_bFixedSize = on;
    if (on) {
        ApplySizing();
        return;
    }
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void HDRInfoDockWidget::ApplySizing()
{
    // A hidden dock is skipped, since showEvent calls this again once it is visible.
    if (!m_bFixedSize || !isVisible()) return;
    if (isFloating()) {
        setMinimumWidth(312);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    // A parent that is no main window counts as the left area, which gives the fixed width.
    const Qt::DockWidgetArea area = window ? window->dockWidgetArea(this) : Qt::LeftDockWidgetArea;
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea) {
        setMinimumWidth(1);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(193);
    } else {
        setFixedWidth(312);
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void HDRInfoDockWidget::CentreTitleScreen()
{
    for (QScrollBar* bar : {m_pTextBrowser->horizontalScrollBar(), m_pTextBrowser->verticalScrollBar()}) {
        // With a maximum of 600 the bar goes to 300, so an oversized picture is cropped equally on
        // both sides.
        bar->setValue(bar->maximum() / 2);
        bar->hide();
    }
}

void HDRInfoDockWidget::paintEvent(QPaintEvent* e) { HDRDockWidget::paintEvent(e); }

void HDRInfoDockWidget::resizeEvent(QResizeEvent* e)
{
    const int W = width();
    const int H = height();
    if (m_bIsTitleScreen) {
        // Clamped because a very small dock would give a negative size: a width of 8 would become
        // -2.
        m_pContentWidget->setFixedSize(std::max(1, W - 10), std::max(1, H - 10));
        m_pTextBrowser->setFixedSize(m_pContentWidget->width(), m_pContentWidget->height() + 2);
        CentreTitleScreen();
    } else {
        m_pContentWidget->setFixedSize(std::max(1, W - 10), std::max(1, H - 30));
        m_pTextBrowser->setFixedSize(std::max(1, m_pContentWidget->width() - 10), m_pContentWidget->height());
    }
    HDRDockWidget::resizeEvent(e);
}

void HDRInfoDockWidget::closeEvent(QCloseEvent* e)
{
    emit closeClicked();
    HDRDockWidget::closeEvent(e);
}

void HDRInfoDockWidget::showEvent(QShowEvent* e)
{
    if (m_bIsTitleScreen) CentreTitleScreen();
    ApplySizing();
    HDRDockWidget::showEvent(e);
}
