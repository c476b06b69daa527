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

// A dock without content. The signals are those the frame connects.
class CStandInDock : public QDockWidget {
    Q_OBJECT
public:
    CStandInDock(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Operations the frame calls on particular docks.
    void StopAllPreviews() {}
    void UpdateRadarTooltip(const QString& keys) { m_sRadarTooltip = keys; }
    void ResetAllValues() {}
    // Style, preview and sizing calls of the workflow and tool docks.
    void SetOperatorStackedWidgetStylesheet() {}
    void SetDynamicStyleSheets() {}
    void ClearAllWeightColors() {}
    void CreateAllPreviews(bool selectedFirst) { (void)selectedFirst; }
    void SetDefaultSizing(bool on) { (void)on; }
    // The undo timeline: unselects every entry (none yet).
    void SetAllUnselected() { ++m_iUnselectCount; }
    int m_iUnselectCount = 0;
    QString m_sRadarTooltip;

signals:
    void closeClicked();
    void weightColorSelected();
    void updateHistogram();
    void showHistogram();
    void updateCurrentPostProcessing();
    void combineClicked();
    void SigClosed();
};

// A tool or dialog window without content.
class CStandInWindow : public QDialog {
    Q_OBJECT
public:
    explicit CStandInWindow(QWidget* parent, const QString& objectName = QString());

signals:
    void SigClosed();
};
