// "RAW-Entwicklung": the options that every load, alignment and merge uses
// when it prepares pictures (colour space, EXIF rotation, white balance, RAW
// noise reduction, exposure optimisation, alignment, de-ghosting). The main
// window creates the one instance at start-up and keeps it; the window is
// the only writer of the RAW development options (rawsettings.h): every
// control writes its option the moment it changes, and "rawdev.ini" keeps
// them between runs. Readers take a copy at the start of their run
// (CRawDevelopmentRun), so the window may stay open while a batch runs.
#pragma once

#include <QString>

#include "hdrdialogs.h"
#include "hdrprogress.h"  // f32
#include "rawsettings.h"
#include "receivedfiles.h"

class HDRSlider;
class HDRWhiteBalanceLabel;
class HDRWhiteBalanceSpinBox;
class QAbstractButton;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QLabel;
namespace GUI {
class CComboBox;
}

// What the window asks of the main window; the neutral default does nothing.
struct IRawDevelopmentEnvironment {
    virtual ~IRawDevelopmentEnvironment() = default;
    // The main window's panorama paint action follows the engine's mode.
    virtual void SetPaintPanoramaActionByMode() {}
    // The paint toolbar's panorama button follows the de-ghost panorama box.
    virtual void SetPaintPanoramaButtonState(bool on) { (void)on; }
};

class HDRRAWDevelopmentWindow : public HDRInfoDialog, public ReceivedFiles::IRawGroupTarget {
    Q_OBJECT
public:
    explicit HDRRAWDevelopmentWindow(QWidget* parent);
    ~HDRRAWDevelopmentWindow() override;

    // Installs (null removes) the main window's side.
    static void SetEnvironment(IRawDevelopmentEnvironment* environment);

    int GetAlignQualityByCheckdState() const;
    int GetDenoiseQualityByCheckdState() const;
    int getImageTypeIndex() const;

    // The six checkable groups, as a received load switches them off.
    void rememberGroupboxStates();
    void disableAllGroupboxStates();
    void recoverGroupboxStates();
    bool GroupChecked(int group) const override;
    void SetGroupChecked(int group, bool checked) override;

    // The HDR operator dock's six de-ghosting values win.
    void SetDeGhostValuesFromHDROperator();

    // "rawdev.ini": read once at construction, written at every close.
    void FromSettings();
    void ToSettings();

    // The options as the controls hold them.
    SRawDevelopmentSettings ControlState() const;
    // Sets the controls from options (the white-balance chooser keeps its own).
    void ApplyControlState(const SRawDevelopmentSettings& options);

    // White balance: the colour bar with its marker; returns nothing, keeps
    // the temperature at the marker in m_fWhiteBalanceTemperature.
    void updateWhiteBalanceColorLabel(float kelvin);
    static QListWidgetItem* createListWidgetItem(const QString& text, int value);
    // The list's row for a preset temperature, and the hidden custom row.
    static constexpr int kCustomRow = 14;

    float m_fWhiteBalanceTemperature = -1.0f;
    bool m_bConfirmed = false;

    // ---- controls, read by the tests and by the windows that show this one ----
    QGroupBox* m_pImageTypeGroupBox = nullptr;
    QPushButton* m_pTypeButtons[9] = {};
    QGroupBox* m_pScaleGroupBox = nullptr;
    QDoubleSpinBox* m_pScaleSpinBox = nullptr;
    GUI::CComboBox* m_pScaleComboBox = nullptr;
    QGroupBox* m_pColorspaceGroupBox = nullptr;
    GUI::CComboBox* m_pColorspaceComboBox = nullptr;
    QGroupBox* m_pWhiteBalanceGroupBox = nullptr;
    QListWidget* m_pWhiteBalanceListWidget = nullptr;
    QLabel* m_pWhiteBalanceMinLabel = nullptr;
    QLabel* m_pWhiteBalanceTemperatureLabel = nullptr;
    HDRWhiteBalanceSpinBox* m_pWhiteBalanceSpinBox = nullptr;
    QLabel* m_pWhiteBalanceMaxLabel = nullptr;
    HDRWhiteBalanceLabel* m_pWhiteBalanceColorLabel = nullptr;
    QGroupBox* m_pOrientationGroupBox = nullptr;
    QCheckBox* m_pOrientationCheckBox = nullptr;
    QGroupBox* m_pDenoiseGroupBox = nullptr;
    QPushButton* m_pDenoiseQualityButton1 = nullptr;
    QPushButton* m_pDenoiseQualityButton2 = nullptr;
    QPushButton* m_pDenoiseQualityButton3 = nullptr;
    HDRSlider* m_pDenoiseSlider = nullptr;
    QCheckBox* m_pDenoiseDarkCheckBox = nullptr;
    QCheckBox* m_pDenoiseHotPixelCheckBox = nullptr;
    QGroupBox* m_pOptimizeGroupBox = nullptr;
    QCheckBox* m_pOptimizeExposureCheckBox = nullptr;
    QCheckBox* m_pOptimizeDarkGreyCheckBox = nullptr;
    QCheckBox* m_pOptimizeLightsCheckBox = nullptr;
    QCheckBox* m_pOptimizeUseSensorDataCheckBox = nullptr;
    QGroupBox* m_pAlignmentGroupBox = nullptr;
    QPushButton* m_pAlignmentQualityButton1 = nullptr;
    QPushButton* m_pAlignmentQualityButton2 = nullptr;
    QPushButton* m_pAlignmentQualityButton3 = nullptr;
    QPushButton* m_pAlignmentQualityButton4 = nullptr;
    QCheckBox* m_pAlignmentAutoCropCheckBox = nullptr;
    GUI::CComboBox* m_pAlignmentReduceArtifactsComboBox = nullptr;
    QCheckBox* m_pAlignmentDisplacementCheckBox = nullptr;
    QCheckBox* m_pAlignmentRotateCheckBox = nullptr;
    QCheckBox* m_pAlignmentZoomCheckBox = nullptr;
    QCheckBox* m_pAlignmentDetailCheckBox = nullptr;
    QCheckBox* m_pAlignmentMicroDetailsCheckBox = nullptr;
    HDRSlider* m_pAlignmentPrecisionSlider = nullptr;
    HDRSlider* m_pAlignmentSearchRadiusSlider = nullptr;
    QCheckBox* m_pAlignmentAlignGeneticCheckBox = nullptr;
    QGroupBox* m_pDeGhostGroupBox = nullptr;
    QCheckBox* m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox* m_pDeGhostLocalComboBox = nullptr;
    HDRSlider* m_pDeGhostBlendSlider = nullptr;
    HDRSlider* m_pDeGhostSlider = nullptr;
    QCheckBox* m_pDeGhostPanoramaCheckBox = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QCheckBox* m_pShowAgainCheckBox = nullptr;
    QPushButton* m_pConfirmButton = nullptr;

signals:
    void closed();

public slots:
    void whiteBalanceSelected(int row);
    void whiteBalanceSelected(f32 fValue);
    void whiteBalanceSpinboxUpdated();
    void whiteBalanceSpinboxChanged();
    void alignmentAlgorithmSelected();
    void confirmClicked();
    void defaultClicked();
    void imageTypeClicked();
    void deGhostLocalClicked();
    void denoiseQualityClicked();
    void alignQualityClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CreateImageTypeGroup(QLayout* layout);
    void CreateScaleGroup(QLayout* layout);
    void CreateColorspaceGroup(QLayout* layout);
    void CreateWhiteBalanceGroup(QLayout* layout);
    void CreateOrientationGroup(QLayout* layout);
    void CreateDenoiseGroup(QLayout* layout);
    void CreateOptimizeGroup(QLayout* layout);
    void CreateAlignmentGroup(QLayout* layout);
    void CreateDeGhostGroup(QLayout* layout);
    void CreateBottomBar(QLayout* layout);
    void ConnectWhiteBalance();
    // The control of each key of "rawdev.ini", in file order.
    QWidget* KeyControl(int key) const;
    // Every control writes its option the moment it changes.
    void ConnectOptionWriters();
    void WriteOption(int key);
    void WriteAllOptions();
    void WriteSliderOptions();
    void CheckOnly(QAbstractButton* const* buttons, int count, QObject* sender);
    QGroupBox* Group(int group) const;

    ReceivedFiles::SRawGroupStates m_RememberedGroups;
    QString m_sPreviousInfoText;
};

// The one window of the program (null before the main window made it).
extern HDRRAWDevelopmentWindow* g_pRAWDevelopment;
