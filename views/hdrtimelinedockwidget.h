// The undo timeline: a dock below the central preview with one entry per
// saved undo level, oldest on the left. Each entry shows the level's picture,
// its save date and time, a load and a delete button. The title tells how
// many entries exist, how much disk space the level folders take and how
// much is free. The dock also removes levels: one on request, and the oldest
// ones when the maximum count is reached or free space runs short.
//
// Level n is the folder "temp" + n of the per-user folder. The dock reads
// only "undo.png" (for tooltips), sums the level folders' file sizes,
// removes and renames level folders; everything else about a level belongs
// to the undo host (ProjectServices::TimelineHost()).
#pragma once

#include <QDockWidget>
#include <QSize>
#include <QString>
#include <QVector>

class HDRExposureLabel;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

class HDRTimelineDockWidget : public QDockWidget {
    Q_OBJECT
public:
    HDRTimelineDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void AddItem(const unsigned short* picture, int width, int height, int level, const QString& text,
                 bool setTitle);
    // Removes entry i and its level folder and renumbers the later folders;
    // false (entries rebuilt from the folders on disk, a message) when a
    // removal or rename failed.
    bool DeleteItem(int i);
    void Reset();
    void SetTitle();
    double GetUsedHDDMemoryInGB() const;
    int GetAutoDeleteAmount(int maximum, double minimumFree) const;
    void AutoDeleteCheck(int maximum, double minimumFree, int expected);
    void SetAllUnselected();
    void SetSelectedByIndex(int i);
    void SetDefaultSizing(bool on);

    // The level folder of level n ("temp" + n in the per-user folder).
    static QString LevelFolder(int level);
    // The large tooltip picture's size for a screen: width = height / 3,
    // height = width * 3 / 4.
    static QSize TimeLineImageSize(const QSize& screen);

    int EntryCount() const { return int(m_vLabels.size()); }
    QString LastError() const { return m_sLastError; }

    QString m_sTitle;
    int m_iLastIndex = -1;
    bool m_bRestoring = false;
    QHBoxLayout* m_pEntryLayout = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pContentWidget = nullptr;
    QVector<HDRExposureLabel*> m_vLabels;
    QVector<QPushButton*> m_vLoadButtons;
    QVector<QPushButton*> m_vDeleteButtons;
    QVector<QGroupBox*> m_vGroupBoxes;
    QVector<QString> m_vToolTips;

public slots:
    void loadButtonClicked();
    void deleteButtonClicked();
    void labelClicked();
    void labelDoubleClicked();
    void labelEntered();
    void labelLeft() {}

signals:
    void SigClosed();
    // A level folder could not be removed or renamed (the text is also
    // reported as an error of the progress service).
    void timelineError(const QString& text);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void removeEntry(int i);
    void load(int i, int saveThreshold);
    void fail(const QString& text);
    // Drops the entries from the first level whose folder is missing on.
    void rebuildFromDisk();

    QString m_sLastError;
};
