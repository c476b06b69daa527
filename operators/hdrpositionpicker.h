// The control of the point-like parameters of a post-processing operator: a
// position, a line, three points, a six-knot curve, a colour or the 32 shapes
// of a geometry. It keeps one parameter row of 256 floats (128 points x, y)
// and 256 defaults, draws them over a small picture of the current series and
// announces every finished change with valueUpdated().
//
// Positions are relative to the picture: x 0 (left) .. 1 (right), y 0 (top)
// .. 1 (bottom); a curve's knots have y growing upwards.
#pragma once

#include <QLabel>
#include <QWidget>

#include "globalstate.h"

class CPostProcessing;
class QPushButton;
class QSpinBox;
class QStackedWidget;
namespace GUI {
class CComboBox;
}

class HDRPositionPickerLabel : public QLabel {
    Q_OBJECT
public:
    explicit HDRPositionPickerLabel(QWidget* parent);

signals:
    void mouseMove(float fx, float fy);
    void mouseDrag(float fx, float fy);
    void mousePress(float fx, float fy);
    void mouseRelease(float fx, float fy);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void relative(const QPointF& p, float& fx, float& fy) const;
};

class HDRPositionPicker : public QWidget, public IGlobalStateReceiver {
    Q_OBJECT
public:
    enum EMode { eMODE_POSITION = 0, eMODE_LINE = 1, eMODE_THREEPOINTS = 2, eMODE_SPLINE = 3, eMODE_COLOR = 4,
                 eMODE_GEOMETRY = 5 };
    enum ESplineMode { eSPLINE_GRADATION = 0, eSPLINE_EFFECT = 1 };
    static constexpr int kValues = 256;

    HDRPositionPicker(EMode mode, const QString& title, QWidget* parent);

    // ---- storing setters (no redraw, no signal) --------------------------------
    void SetPostProcessing(CPostProcessing* preset) { m_pPostProcessing = preset; }
    CPostProcessing* PostProcessing() const { return m_pPostProcessing; }
    void SetDisplayColorMode(unsigned int mode) { m_uiDisplayColorMode = mode; }
    void SetPositionType(unsigned int type) { m_uiPositionType = type; }
    void SetDefaultValue(float x, float y, unsigned int index);
    void SetDefaultValue(int r, int g, int b);
    void SetDefaultValue(float r, float g, float b);
    void SetPos(float x, float y, unsigned int index);
    void SetGeometry(float a, float b, float c, float d, float e, float f, float g, float h, unsigned int shape);
    void SetColor(int r, int g, int b);
    void SetColor(float r, float g, float b);
    static void SetSpinBoxValue(QSpinBox* box, int value);
    void SetSpinBoxesVisible(bool visible);
    void SetSplineMode(ESplineMode category, unsigned int preset);

    // ---- redrawing or announcing ---------------------------------------------
    void setPos(float x, float y, unsigned int index);
    void setColor(int r, int g, int b);
    void ResetToDefaultValues();
    void ForceValueUpdate() { emit valueUpdated(); }
    void RefreshComboBox();
    void UpdateDisplay();
    void UpdateExposureSeries();

    // ---- readers ----------------------------------------------------------------
    void GetPos(float* x, float* y, unsigned int index) const;
    void GetGeometry(float* a, float* b, float* c, float* d, float* e, float* f, float* g, float* h,
                     unsigned int shape) const;
    void GetValues(float* out) const;
    void GetDefaultValues(float* out) const;
    void PosToColor(float x, float y, int& r, int& g, int& b) const;
    void ColorToPos(int r, int g, int b, float& x, float& y) const;

    EMode Mode() const { return m_eMode; }
    unsigned int PositionType() const { return m_uiPositionType; }
    unsigned int DisplayColorMode() const { return m_uiDisplayColorMode; }
    ESplineMode SplineCategory() const { return m_eSplineMode; }
    unsigned int SplinePreset() const { return m_uiSplinePreset; }
    int HeldPoint() const { return m_iHeldPoint; }
    QSpinBox* SpinBox(int i) const { return m_apSpinBox[i]; }
    QLabel* CoordinateLabel(int i) const { return m_apCoordLabel[i]; }
    GUI::CComboBox* GradationCombo() const { return m_pGradationCombo; }
    GUI::CComboBox* EffectCombo() const { return m_pEffectCombo; }
    HDRPositionPickerLabel* PictureLabel() const { return m_pPictureLabel; }
    QPushButton* PipetteButton() const { return m_pPipetteButton; }
    QPushButton* PositionButton() const { return m_pPositionButton; }
    QStackedWidget* Stack() const { return m_pStack; }
    QLabel* TitleLabel() const { return m_pTitleLabel; }

    // The curve presets: category, preset, point, x/y.
    static const float (&s_ppppfSplineDefaults)[2][11][128][2];
    // The mode of the picker that picks on the preview (0 position, 4 colour),
    // or -1.
    static int s_ePickingMode;
    // The label a pick reads from (the main image preview); null: none.
    static QLabel* s_pPreviewLabel;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void eventActivate() override;
    void eventDeactivate() override;

signals:
    void valueUpdated();

public slots:
    void spinboxEditingFinished();
    void comboBoxIndexChanged(int index);
    void mouseMove(float fx, float fy);
    void mouseDrag(float fx, float fy);
    void mousePress(float fx, float fy);
    void mouseRelease(float fx, float fy);
    void pipetteButtonClicked();
    void OnPositionButtonClicked();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SetMode(EMode mode);
    void ClampMinDist(float& x, float& y, unsigned int index) const;
    int PointCount() const;
    void pickButtonClicked(QPushButton* button, bool& wasUnderMouse);

    EMode m_eMode = EMode(-1);
    float m_afValues[kValues] = {};
    float m_afDefaults[kValues] = {};
    ESplineMode m_eSplineMode = eSPLINE_GRADATION;
    unsigned int m_uiSplinePreset = 1;
    unsigned int m_uiDisplayColorMode = 0;
    unsigned int m_uiPositionType = 0;
    int m_iHeldPoint = -1;
    CPostProcessing* m_pPostProcessing = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QPushButton* m_pPipetteButton = nullptr;
    QPushButton* m_pPositionButton = nullptr;
    QLabel* m_apCoordLabel[3] = {};
    QSpinBox* m_apSpinBox[3] = {};
    GUI::CComboBox* m_pGradationCombo = nullptr;
    GUI::CComboBox* m_pEffectCombo = nullptr;
    HDRPositionPickerLabel* m_pPictureLabel = nullptr;
    QWidget* m_pCoordinatesRow = nullptr;
    bool m_bPressSeen = false;
    bool m_bPipetteWasUnderMouse = false;
    bool m_bPositionWasUnderMouse = false;
};
