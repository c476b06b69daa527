// Stand-ins for the windows around the main window frame whose own classes
// are not written yet: the workflow docks, the tool and dialog
// windows. Each has the title, object name, parent and hidden state the
// frame gives the real one, and the few operations the frame calls, answering
// neutrally. The real class replaces its stand-in one by one; nothing outside
// the frame may rely on a stand-in.
#pragma once

#include <QDialog>
#include <QDockWidget>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QSlider;
class QTextBrowser;
class QToolBar;
class QAction;

// A tool or dialog window without content.
class CStandInWindow : public QDialog {
    Q_OBJECT
public:
    explicit CStandInWindow(QWidget* parent, const QString& objectName = QString());

signals:
    void SigClosed();
};
