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

