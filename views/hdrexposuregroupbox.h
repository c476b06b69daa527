// One row of the exposure dock. A row shows one exposure of the current
// series (thumbnail, weight-map thumbnail, weight-colour field, active
// check, master button and marker, synthetic check, delete button, global
// weight and exposure value sliders), or is the clickable row that adds a
// synthetic exposure, or is empty and hidden. User actions become signals
// that the dock hands on to the main window.
#pragma once

#include <QGroupBox>

class CExposure;
class HDRExposureLabel;
class HDRExposureLabelWeightColor;
class HDRSlider;
class QCheckBox;
class QLabel;
class QPushButton;

// The weight-map paint colour a row holds.
enum EWeightColor { eWC_NONE = -1, eWC_RED = 0, eWC_GREEN = 1, eWC_BLUE = 2 };

class HDRExposureGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit HDRExposureGroupBox(QWidget* parent = nullptr);

    void SetExposure(CExposure* exposure, bool refreshOnly);
    void MakeSyntheticClickable();
    void SetWeightColor(int color);
    int GetWeightColor() const { return m_eWeightColor; }
    void SetLabelHighlights(bool image, bool weightmap);

    // The two row style sheets after the style codes were replaced.
    static QString MasterStyleSheet();
    static QString PlainStyleSheet();
    // Whether this row is the shown add-synthetic row.
    bool IsSyntheticClickable() const;

    CExposure* m_pExposure = nullptr;
    QPushButton* m_pMasterButton = nullptr;
    QLabel* m_pMasterLabel = nullptr;
    QCheckBox* m_pSyntheticCheckBox = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    HDRExposureLabel* m_pImageLabel = nullptr;
    HDRExposureLabel* m_pWeightmapLabel = nullptr;
    HDRExposureLabelWeightColor* m_pWeightColorLabel = nullptr;
    int m_eWeightColor = eWC_NONE;
    HDRSlider* m_pGlobalWeightSlider = nullptr;
    HDRSlider* m_pExposureValueSlider = nullptr;
    QWidget* m_pSyntheticSpacer = nullptr;
    bool m_bSelected = false;

public slots:
    void activateClicked(bool checked);
    void labelClicked();
    void setMasterClicked();
    void syntheticClicked();
    void deleteClicked();
    void sliderWeightValueChanged();
    void sliderSynExposureValueChanged();
    void upButtonClicked();
    void downButtonClicked();

signals:
    void activateExposure(CExposure* exposure, bool active);
    void syntheticExposure(CExposure* exposure);
    void deleteExposure(CExposure* exposure);
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void selectWeightColor();
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);

private:
    void exchangeWith(int offset);
    void showControls(bool shown);
};
