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

CStandInWindow::CStandInWindow(QWidget* parent, const QString& objectName) : QDialog(parent)
{
    if (!objectName.isEmpty()) setObjectName(objectName);
    setVisible(false);
}

