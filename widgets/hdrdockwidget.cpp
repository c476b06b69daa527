#include "hdrdockwidget.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "hdrframe.h"

HDRDockWidget::HDRDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setFixedWidth(312);
    m_sTitle = title;
    m_pContentWidget = new QWidget;
    m_pContentWidget->setFixedWidth(302);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pContentLayout = new QVBoxLayout(m_pContentWidget);
    m_pScrollArea->setWidget(m_pContentWidget);
    setWidget(m_pScrollArea);
    SetHighlighted(false);
}

void HDRDockWidget::SetHighlighted(bool highlighted)
{
    if (!highlighted) {
        setWindowTitle(m_sTitle);
        return;
    }
    setWindowTitle(">> " + m_sTitle + " <<");
    ShowInfoText();
}

void HDRDockWidget::ShowInfoText()
{
    QString text;
    GetInfoText(text);
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) frame->UpdateInfoText(text);
}
