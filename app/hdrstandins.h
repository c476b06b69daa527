// Stand-ins for the windows around the main window frame whose own classes
// are not written yet: the workflow docks, the tool and dialog
// windows and the usage counters. Each has the title, object name, parent and hidden state the
// frame gives the real one, and the few operations the frame calls, answering
// neutrally. The real class replaces its stand-in one by one; nothing outside
// the frame may rely on a stand-in.
#pragma once

#include <QDialog>
#include <QDockWidget>
#include <QMap>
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

// The usage counters: kept in memory for the process.
class CStandInStatistic {
public:
    explicit CStandInStatistic(const QString& folder) : m_sFolder(folder) {}
    void HandleValue(const QString& key, int value) { m_Counters[key] += value; }
    // A counter that keeps the largest value it was given.
    void HandleMaximum(const QString& key, int value) { m_Counters[key] = qMax(m_Counters.value(key), value); }
    int Value(const QString& key) const { return m_Counters.value(key); }

private:
    QString m_sFolder;
    QMap<QString, int> m_Counters;
};
