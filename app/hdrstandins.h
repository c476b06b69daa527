// Stand-ins for the windows around the main window frame whose own classes
// are not written yet: the workflow and info docks, the tool and dialog
// windows, the settings store, the central image preview and the usage
// counters. Each has the title, object name, parent and hidden state the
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
    void CollapsiblesToSettings() {}
    void CollapsiblesFromSettings() {}
    void SetInitialUserPath(const QString& path) { m_sUserPath = path; }
    void UpdateRadarTooltip(const QString& keys) { m_sRadarTooltip = keys; }
    void ResetAllValues() {}
    QString m_sUserPath;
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

// The settings store: the tooltip box checked, the four editor captions, the
// applied flag off.
class CStandInOptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit CStandInOptionsWindow(QWidget* parent);

    Qt::CheckState ToolTipsState() const { return m_eToolTips; }
    void SetToolTipsState(Qt::CheckState state) { m_eToolTips = state; }
    QString ExternalCaption(int index) const;
    void SetExternalCheckboxByIndex(unsigned index) { m_uiExternal = index < 4 ? index : m_uiExternal; }
    unsigned ExternalIndex() const { return m_uiExternal; }
    bool IsApplied() const { return false; }
    bool ResetHDRAlgorithmChecked() const { return false; }
    bool AskForConfirmation() const { return true; }

private:
    Qt::CheckState m_eToolTips = Qt::Checked;
    QString m_asCaptions[4];
    unsigned m_uiExternal = 0;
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

private:
    void ShowScaled();

    QScrollArea* m_pScroll = nullptr;
    QLabel* m_pLabel = nullptr;
    QSlider* m_pBrushSlider = nullptr;
    QPixmap m_Pixmap;
    double m_dZoom = 1.0;
    bool m_bFrameAmbient = true;
};

// The usage counters: kept in memory for the process.
class CStandInStatistic {
public:
    explicit CStandInStatistic(const QString& folder) : m_sFolder(folder) {}
    void HandleValue(const QString& key, int value) { m_Counters[key] += value; }
    int Value(const QString& key) const { return m_Counters.value(key); }

private:
    QString m_sFolder;
    QMap<QString, int> m_Counters;
};

// A download that is addressed but never fetched: no result arrives.
class CStandInDownloader : public QObject {
    Q_OBJECT
public:
    CStandInDownloader(const QString& address, QObject* parent) : QObject(parent), m_sAddress(address) {}
    QString Address() const { return m_sAddress; }

signals:
    void downloaded();

private:
    QString m_sAddress;
};
