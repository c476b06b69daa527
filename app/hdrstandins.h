// Stand-ins for the windows around the main window frame whose own classes
// are not written yet: the workflow and info docks, the tool and dialog
// windows, the central image preview and the usage counters. Each has the title, object name, parent and hidden state the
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
    QString m_sRadarTooltip;
    // The histogram dock's picture.
    void SetPixmap(const QPixmap& pixmap) { m_Pixmap = pixmap; }
    const QPixmap& Pixmap() const { return m_Pixmap; }
    QPixmap m_Pixmap;

signals:
    void closeClicked();
    void weightColorSelected();
    void updateHistogram();
    void showHistogram();
    void updateCurrentPostProcessing();
    void combineClicked();
    void SigClosed();
};

// The info dock: shows and keeps an HTML text.
class CStandInInfoDock : public QDockWidget {
    Q_OBJECT
public:
    CStandInInfoDock(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void UpdateText(const QString& html);
    QString Text() const { return m_sHtml; }
    void SetIsTitleScreen(bool titleScreen) { m_bTitleScreen = titleScreen; }
    bool IsTitleScreen() const { return m_bTitleScreen; }
    // True fixes the width, false frees it.
    void EnableFixedSize(bool fixed);

signals:
    void closeClicked();

private:
    QTextBrowser* m_pBrowser = nullptr;
    QString m_sHtml;
    bool m_bTitleScreen = false;
};

// A tool or dialog window without content.
class CStandInWindow : public QDialog {
    Q_OBJECT
public:
    explicit CStandInWindow(QWidget* parent, const QString& objectName = QString());

signals:
    void SigClosed();
};

// The central image preview: places a few view buttons into the image
// toolbar, the brush-size control between the paint toolbar's size steps,
// and shows a pixmap at a zoom factor.
class CStandInPreview : public QWidget {
    Q_OBJECT
public:
    CStandInPreview(QWidget* parent, QToolBar* imageToolBar, QToolBar* paintToolBar, QAction* sizeMinus,
                    QAction* sizePlus);

    void SetPixmap(const QPixmap& pixmap);
    const QPixmap& Pixmap() const { return m_Pixmap; }
    double Zoom() const { return m_dZoom; }
    // The brush-size slider as a fraction 0..1.
    float BrushSize() const;
    void SetBrushSize(float fraction);
    QSlider* BrushSlider() const { return m_pBrushSlider; }
    // The view buttons of the image toolbar: fit to screen (checkable),
    // actual size, additional functions (checkable).
    QAction* FitButton() const { return m_pFitButton; }
    QAction* ActualSizeButton() const { return m_pActualSizeButton; }
    QAction* AdditionalButton() const { return m_pAdditionalButton; }
    bool FrameAmbient() const { return m_bFrameAmbient; }
    void Clear() { SetPixmap(QPixmap()); }
    // The histogram flag: true while a histogram picture is shown (the next
    // SetPixmap clears it).
    void SetIsHistogram(bool histogram) { m_bHistogram = histogram; }
    bool IsHistogram() const { return m_bHistogram; }
    // The refresh button "neu berechnen".
    void SetRefreshButtonEnabled(bool enabled);
    bool GetRefreshButtonEnabled() const;
    void SetNextRefreshButtonEnabledIgnore(bool ignore) { m_bIgnoreNextRefreshEnable = ignore; }
    // The preview-mode toggle "Vorschaumodus an/aus" and the real-time
    // toggle "Echtzeitberechnung an/aus".
    QAction* PreviewModeButton() const { return m_pPreviewModeButton; }
    QAction* RealTimeButton() const { return m_pRealTimeButton; }
    QAction* RefreshButton() const { return m_pRefreshButton; }
    void SetPreviewButtonVisible(bool visible);
    void EnableShowLimits() { m_bShowLimitsAvailable = true; }
    void DisableShowLimits() { m_bShowLimitsAvailable = false; }
    void EnableShowHeatmap() { m_bShowHeatmapAvailable = true; }
    void DisableShowHeatmap() { m_bShowHeatmapAvailable = false; }

public slots:
    void zoomInClicked();
    void zoomOutClicked();
    void actualSizeClicked();
    // True when the picture was fitted (a preview not laid out yet cannot).
    bool fitToScreen();
    void updateFrameColor(bool ambient) { m_bFrameAmbient = ambient; }

signals:
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignDetailClicked();
    void alignMikroClicked();
    void weightSliderUpdated();
    void brushOpacitySliderUpdated();
    void brushSliderUpdated();
    void refreshClicked();
    void previewModeToggled(bool enabled);
    void realTimeModeToggled(bool enabled);

private:
    void ShowScaled();

    QScrollArea* m_pScroll = nullptr;
    QLabel* m_pLabel = nullptr;
    QSlider* m_pBrushSlider = nullptr;
    QAction* m_pFitButton = nullptr;
    QAction* m_pActualSizeButton = nullptr;
    QAction* m_pAdditionalButton = nullptr;
    QAction* m_pRefreshButton = nullptr;
    QAction* m_pPreviewModeButton = nullptr;
    QAction* m_pRealTimeButton = nullptr;
    bool m_bRefreshEnabled = false;
    bool m_bIgnoreNextRefreshEnable = false;
    bool m_bHistogram = false;
    bool m_bShowLimitsAvailable = false;
    bool m_bShowHeatmapAvailable = false;
    QPixmap m_Pixmap;
    double m_dZoom = 1.0;
    bool m_bFrameAmbient = true;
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
