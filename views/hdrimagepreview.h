// The central image preview: the picture of the current workflow step inside
// a scroll area without scroll bars, zoomed 5..1000 %, fitted on request,
// panned by dragging; its controls in the main window's view and brush
// toolbars and a status row below the picture that describes the series and
// the pixel under the mouse.
//
// Public interface for the main window and later windows:
//   - pictures: SetPixmap (keeps the zoom; keeps the viewed area when the size
//     does not change), Clear, SetIsHistogram / m_bIsHistogram;
//   - view: FitToScreen, MoveToPosition(x, y) with relative picture positions,
//     zoomInClicked / zoomOutClicked / actualSizeClicked, m_pZoomSlider;
//   - painting: EnablePaintMode hands brush and cursor to the label and the
//     scroll area; the finished stroke arrives as the label's drawEnded;
//   - overlays: SetRadiusText, SetDisplayText (read at the next repaint);
//   - toolbar state: the refresh rule (SetRefreshButtonEnabled,
//     SetNextRefreshButtonEnabledIgnore), SetInitialButtonState, the heat-map
//     and limit-pixel offers, the brush and weight slider fractions.
// The main window reaches the preview's signals by member-pointer connects
// and answers its questions through IImagePreviewHost.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include "hdrprogress.h"  // f32

class QAction;
class QCursor;
class QLabel;
class QPushButton;
class QToolBar;
class HDRSlider;
class _QPreviewLabel;
class _QScrollArea;
namespace GUI {
class CComboBox;
}

class HDRImagePreview : public QWidget {
    Q_OBJECT
public:
    // The parent is the main window; the two toolbars are its image
    // ("toolBarImage") and paint ("toolBarPaint") toolbars, which the
    // preview fills. The brush-size actions, when given, frame the brush
    // slider.
    HDRImagePreview(QWidget* parent, QToolBar* viewToolBar, QToolBar* brushToolBar,
                    QAction* brushSizeMinus = nullptr, QAction* brushSizePlus = nullptr);
    ~HDRImagePreview() override;

    // ---- pictures ----
    void SetPixmap(const QPixmap& pixmap);
    void Clear();
    void FitToScreen();
    void SetIsHistogram(bool histogram);
    // Scrolls so that the relative picture point (x, y), 0..1 each, lies in
    // the centre of the view.
    void MoveToPosition(float x, float y);
    void EnablePaintMode(bool on, const QCursor& cursor, float size, float opacity, unsigned int red,
                         unsigned int green, unsigned int blue);
    void SetRadiusText(const QString& text) { m_strRadiusText = text; }
    void SetDisplayText(const QString& text) { m_strDisplayText = text; }

    // ---- toolbar operations ----
    // With true: marks a change of the project and (unless the one-shot
    // ignore is set) enables the refresh button; the ignore is cleared.
    void SetRefreshButtonEnabled(bool on);
    void SetNextRefreshButtonEnabledIgnore(bool ignore) { m_bIgnoreNextRefreshEnable = ignore; }
    bool GetRefreshButtonEnabled() const;
    void SetInitialButtonState();
    void SetButtonIconsByState();
    void SetPreviewButtonVisible(bool visible);
    void EnableShowHeatmap();
    void DisableShowHeatmap();
    void EnableShowLimits();
    void DisableShowLimits();
    // Slider fractions (value - minimum) / (maximum - minimum).
    float GetBrushSliderValue() const;
    float GetBrushOpacitySliderValue() const;
    float GetWeightSliderValue() const;

    // The picture last given to SetPixmap (null after Clear).
    QPixmap Pixmap() const;
    // The zoom factor in percent.
    int ZoomValue() const;
    // What the user chose to see: zoom, fitting and the scrolled position.
    struct SView {
        int zoom = 100;
        bool fit = false;
        int x = 0;
        int y = 0;
    };
    SView View() const;
    void SetView(const SView& view);
    _QPreviewLabel* PreviewLabel() const { return m_pPreviewLabel; }
    _QScrollArea* ScrollArea() const { return m_pScrollArea; }

    // Members other windows read or toggle directly.
    QPushButton* m_pPreviewModeButton = nullptr;
    QAction* m_pPreviewModeAction = nullptr;
    QPushButton* m_pRealTimeModeButton = nullptr;
    QPushButton* m_pRefreshButton = nullptr;
    bool m_bIgnoreNextRefreshEnable = false;
    unsigned char m_pbFrameColor[3] = {46, 46, 46};
    QPushButton* m_pDisplayQualityButton = nullptr;
    QAction* m_pDisplayQualityAction = nullptr;
    QPushButton* m_pShowLimitsButton = nullptr;
    QAction* m_pShowLimitsAction = nullptr;
    QPushButton* m_pShowHeatmapButton = nullptr;
    QAction* m_pShowHeatmapAction = nullptr;
    HDRSlider* m_pZoomSlider = nullptr;
    QPushButton* m_pActualSizeButton = nullptr;
    QPushButton* m_pFitToScreenButton = nullptr;
    QPushButton* m_pAdditionalButton = nullptr;
    QWidget* m_pAdditionalPlaceholder = nullptr;
    QAction* m_pAdditionalPlaceholderAction = nullptr;
    QPushButton* m_pMirrorButton = nullptr;
    QPushButton* m_pFlipButton = nullptr;
    QPushButton* m_pRotateLeftButton = nullptr;
    QPushButton* m_pRotateRightButton = nullptr;
    QPushButton* m_pAlignScrollButton = nullptr;
    QPushButton* m_pAlignRotateButton = nullptr;
    QPushButton* m_pAlignZoomButton = nullptr;
    QPushButton* m_pAlignMikroButton = nullptr;
    HDRSlider* m_pWeightSlider = nullptr;
    QPushButton* m_pWeightZeroButton = nullptr;
    QPushButton* m_pWeightFullButton = nullptr;
    HDRSlider* m_pBrushOpacitySlider = nullptr;
    GUI::CComboBox* m_pBrushTypeComboBox = nullptr;
    HDRSlider* m_pBrushSlider = nullptr;
    _QScrollArea* m_pScrollArea = nullptr;
    _QPreviewLabel* m_pPreviewLabel = nullptr;
    QSize m_PixmapSize = QSize(-1, -1);
    bool m_bIsHistogram = false;
    bool m_bFrameColor = false;
    QLabel* m_pStatusInfoLabel = nullptr;
    QLabel* m_pStatusExifLabel = nullptr;
    QLabel* m_pStatusPositionTitleLabel = nullptr;
    QLabel* m_pStatusPositionLabel = nullptr;
    QLabel* m_pStatusRedLabel = nullptr;
    QLabel* m_pStatusGreenLabel = nullptr;
    QLabel* m_pStatusBlueLabel = nullptr;
    QLabel* m_pStatusColorLabel = nullptr;
    QString m_strDisplayText;
    QString m_strRadiusText;
    // The actions of the extra-tools group (crop to the last alignment
    // button, without the two separators inside it).
    QList<QAction*> m_AdditionalActions;

signals:
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignMikroClicked();
    void alignDetailClicked();
    void weightSliderUpdated();
    void brushOpacitySliderUpdated();
    void brushSliderUpdated();

public slots:
    void zoomInClicked();
    void zoomOutClicked();
    void actualSizeClicked();
    void fitToScreenClicked();
    void fitToScreenResize();
    void sliderValueUpdated();
    void wheelZoom(qint32 delta, QPoint pos);
    void cursorDrag(qint32 dx, qint32 dy, quint32 startX, quint32 startY);
    void doubleClick();
    void resizeLabel(bool keep);
    void resizeLabel() { resizeLabel(true); }
    void updateFrameColor(bool on);
    void OnSwapImage(bool source);
    void updateStatusBar(QPoint pos, QRgb color);
    void clearStatusBar();

    // Toolbar slots.
    void previewModeToggled(bool on);
    void realTimeModeToggled(bool on);
    void updateDisplayQuality();
    void updateShowLimits();
    void updateShowHeatmap();
    void additionalButtonToggled(bool on);
    void brushTypeIndexChanged();
    void weightZeroClicked();
    void weightFullClicked();
    void weightSliderValueUpdated();
    void brushOpacitySliderValueUpdated();
    void brushSliderValueUpdated();
    void updateMirror();
    void updateFlip();
    void updateRotateLeft();
    void updateRotateRight();
    void updateAlignScroll();
    void updateAlignRotate();
    void updateAlignZoom();
    void updateAlignMikro();
    void updateAlignDetail() {}

private:
    void CreateViewToolBar(QToolBar* bar);
    void CreateBrushToolBar(QToolBar* bar, QAction* sizeMinus, QAction* sizePlus);
    void CreateStatusRow();
    QPushButton* MakeButton(QToolBar* bar, const char* icon, const char* tooltip, bool checkable);
    void SetZoom(int value);
};

// The one preview and its label (set by the constructor; the preview lives as
// long as the main window).
extern HDRImagePreview* g_pHDRImagePreview;
extern _QPreviewLabel* g_pPreviewImage;

// The rich-text form of every tooltip of these windows.
QString PreviewTooltip(const QString& text);
