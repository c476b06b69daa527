// The history viewer: a modal dialog in which the user browses the processed
// series and saved projects as an animated filmstrip. Thumbnails slide past
// the middle, grow towards it, fade towards the edges and stand on a faint
// mirror image; the entry under the pointer is described in text lines and
// a double click picks it. The main window reads the chosen entry file after
// the dialog closed and loads it.
//
// Frames are composed in software into the engine's shared scratch buffer
// (the background gradient as a band pass on all cores) at an interval
// measured when the dialog opens. The entries come from a history source:
// by default the files of the per-user history folder, read-only; the main
// window installs its own (lists with a progress window, clearing).
#pragma once

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

#include "hdrdialogs.h"

class CShortcutHelper;
class QPushButton;
class QShortcut;
class QTimer;
namespace GUI {
class CComboBox;
}

// What the viewer reads of the history. The defaults read the history
// folder of the per-user folder directly.
struct IHistoryViewerSource {
    virtual ~IHistoryViewerSource() = default;
    // All project and series entry files, oldest first.
    virtual void CreateLists(QStringList* projects, QStringList* series);
    virtual int JulianDay(const QString& entry);
    virtual QString TimeDate(const QString& entry);
    virtual QString ProjectPath(const QString& entry);
    virtual QString CameraData(const QString& entry);
    virtual int Width(const QString& entry);
    virtual int Height(const QString& entry);
    virtual int Images(const QString& entry);
    virtual QStringList FilePaths(const QString& entry);
    // Deletes every history file.
    virtual void ClearAll();
    // Whether safety questions are asked before clearing.
    virtual bool AskForConfirmation() const { return true; }
};

class historyviewQScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit historyviewQScrollArea(QWidget* parent = nullptr) : QScrollArea(parent) {}
    QPoint m_CurrentPoint;
    QPoint m_LastPoint;
    bool m_bDrag = false;

signals:
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

class historyviewQLabel : public QLabel {
    Q_OBJECT
public:
    explicit historyviewQLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    float m_fLastRenderTime = 1000.0f;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class HDRHistoryView : public HDRInfoDialog {
    Q_OBJECT
public:
    static constexpr int kCacheSlots = 500;
    static constexpr int kNoDayLimit = 0x7ffffff;
    // Thumbnails larger than this are not decoded (entries hold about 50,000 pixels).
    static constexpr qint64 kMaxThumbnailPixels = 4 * 1000 * 1000;

    explicit HDRHistoryView(QWidget* parent);
    ~HDRHistoryView() override;

    // The viewer keeps the source; null puts the file reader back.
    void SetSource(std::unique_ptr<IHistoryViewerSource> source);
    IHistoryViewerSource& Source() { return *m_pSource; }

    void CreateShortcuts(CShortcutHelper* shortcuts);
    // The next opening starts that list at its newest entry.
    void ResetPosition(bool project);
    void CloseControlled() { reject(); }
    // Another picture size than the screen gives (benchmarks, tests).
    void SetViewSize(const QSize& size);
    QString ChosenEntry() const { return m_sChosenEntry; }

    // The picture's size for a screen: about 85 % of its width, half as
    // high, below the screen's height.
    static QSize ViewSize(const QSize& screen);
    // The refresh interval for an average frame time in milliseconds.
    static float SyncInterval(float averageFrameMs);
    // A title too long for a view of that width keeps its start and end.
    static QString ShortTitle(const QString& title, int viewWidth);
    // The day limit of a days-back index.
    static int DayLimit(int index);
    // The thumbnail file of an entry file (file name only is changed).
    static QString ThumbnailOf(const QString& entry);
    // A thumbnail, read with a size limit; null when unreadable or too large.
    static QImage ReadThumbnail(const QString& path);

    // The image cache: the slot holding the thumbnail of path, loaded on demand.
    int AddImageToCache(const QString& path);
    int GetImageCacheIndex(const QString& path) const;
    void ClearImageCache();
    const QImage& CachedImage(int slot) const { return m_vCacheImages[size_t(slot)]; }

    // The shown list and its positions.
    bool ShowsProjects() const;
    const QStringList& ShownList() const;
    float& DisplayedPosition();
    float& TargetPosition();
    float LargestPosition() const;

    historyviewQScrollArea* m_pView = nullptr;
    historyviewQLabel* m_pLabel = nullptr;
    QPushButton* m_pImageButton = nullptr;
    QPushButton* m_pProjectButton = nullptr;
    GUI::CComboBox* m_pDaysBack = nullptr;
    QPushButton* m_pClearButton = nullptr;
    QPushButton* m_pAutoButton = nullptr;
    QPushButton* m_pExitButton = nullptr;

    QStringList m_FilteredSeries;
    QStringList m_FilteredProjects;
    QStringList m_AllSeries;
    QStringList m_AllProjects;

    QString m_sHoveredEntry;
    QString m_sChosenEntry;
    QString m_sLastTitle;
    float m_fTitleOpacity = 0.0f;
    float m_fAutoPhase = 0.0f;
    QTimer* m_pTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    // Series, then project positions.
    float m_fDisplayed[2] = {-1.0f, -1.0f};
    float m_fLargest[2] = {-1.0f, -1.0f};
    float m_fTarget[2] = {0.0f, 0.0f};
    int m_iScrubLeft = 2147483647;
    int m_iScrubTop = 2147483647;
    int m_iScrubRight = 0;
    int m_iScrubBottom = 0;
    float m_fSyncInterval = 1.0f;
    // Frames composed (with a picture) since construction.
    int m_iFrames = 0;
    QShortcut* m_pShortcuts[6] = {};

public slots:
    void calcView();
    void imageButtonClicked();
    void projectButtonClicked();
    void daysBackIndexChanged();
    void clearClicked();
    void exitClicked();
    void previousPage();
    void nextPage();
    void toStart();
    void toEnd();
    void toPrev();
    void toNext();
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void resetData();
    void filterEntryLists(int days);
    void clampTargets();
    float clampTo(float v, int list) const;
    void stopTimer();
    // Draws the frame into the picture; returns the hovered entry path.
    QString composeFrame(QImage& picture, float Y);

    std::unique_ptr<IHistoryViewerSource> m_pSource;
    std::vector<QImage> m_vCacheImages;
    std::vector<QString> m_vCacheKeys;
    int m_iReplaceCounter = 0;
    // Between an opening and the following done: frames are drawn only then.
    bool m_bOpen = false;
};
