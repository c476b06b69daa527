// The dock "HDR Algorithmen": how the exposures of a series are merged. It
// lists the HDR weight operators of the compiled-in catalogue, shows one page
// of parameter sliders per operator and delivers the current operator's
// kernel name and its 10 x 256 parameter block to every merge; it holds the
// fusion method and scenario, the hidden HDR presets, the smoothing shortcut,
// the weighted black/white point, de-ghosting (kept in step with the RAW
// development settings), the hidden compression curve and depth-map controls.
// Its settings live in project files.
#pragma once

#include <QListWidget>
#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "hdrdockwidget.h"
#include "hdroperatordockstate.h"
#include "project.h"

class HDRSlider;
class QAction;
class QCheckBox;
class QDomDocument;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
namespace GUI {
class CComboBox;
}

// The operator list: its context menu offers "zurücksetzen" for the item
// under the pointer.
class _QListWidgetWithContextMenu : public QListWidget {
    Q_OBJECT
public:
    explicit _QListWidgetWithContextMenu(QWidget* parent = nullptr);

    QAction* m_pResetAction = nullptr;
    QListWidgetItem* m_pContextItem = nullptr;

signals:
    void itemContextResetClicked(QListWidgetItem* item);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private slots:
    void contextClick();
};

class HDROperatorDockWidget : public HDRDockWidget, public IProject {
    Q_OBJECT
public:
    static constexpr int kSlots = SOperatorDockState::kSlots;
    static constexpr int kBlockColumns = SOperatorDockState::kBlockColumns;
    static constexpr int kBlockFloats = SOperatorDockState::kBlockFloats;
    // Operators of a newer catalogue version are not listed.
    static constexpr int kMaxOperatorVersion = 300;

    HDROperatorDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDROperatorDockWidget() override;

    // The catalogue read by docks built from now on (tests); empty restores
    // the compiled-in one.
    static void SetCataloguePath(const QString& path);
    static QString CataloguePath();

    // ---- operators and parameters ------------------------------------------------------------
    QString GetKernelName() const;
    void GetParameterValues(float* block) const;
    SOperatorSnapshot SnapshotOperator() const;
    QString GetOperatorName(int row) const;
    QString GetHDRAlgorithmText(int row) const;
    int GetHDRAlgorithmAmount() const;
    int GetCurrentHDRAlgorithmIndex() const;
    void SetOperatorByIndex(int row);
    void ResetValues(unsigned int row);
    void ResetAllValues();
    void SetOperatorStackedWidgetStylesheet();

    // ---- fusion, presets, smoothing ---------------------------------------------------------------
    void SetHdrFusionButtonState();
    // Sets the post-processing dock's fusion-metric row to this dock's row.
    void MirrorFusionMetricIntoPostProcessingDock();
    bool IsChangedToPreset() const;
    void ResetPreset();
    void updateSmoothingComboBox();

    // ---- de-ghosting, compression curve, depth map -------------------------------------------------
    void SetDeGhostValuesFromRAWDevelopment();
    void SetDeGhostComboBoxTypeDisabledState();
    void SetDeGhostPanoramaByState(bool on);
    void UpdateHDRSigmoidLabel();
    void UpdateHDRContrastLabel();
    void optimizeSigmoidByValue(float exponent);
    void SetDepthmapGroupboxVisible(bool visible);

    // ---- state, project and info text ------------------------------------------------------------------
    // Everything a project holds, from the controls.
    SOperatorDockState State() const;
    // What a project without the dock's keys gives.
    SOperatorDockState ProjectDefaults() const;
    // Sets every control from `state` without reporting a change; an
    // operator row or a list index outside its list keeps the current one.
    void ApplyState(const SOperatorDockState& state);
    void GetInfoText(QString& text) override;
    void SaveProject(QSettings& settings, QString const& dataFolder) const override;
    void LoadProject(QSettings& settings, QString const& dataFolder) override;

    // The slider in slot `slot` of list row `row`, null where there is none.
    HDRSlider* ParameterSlider(int row, int slot) const;
    unsigned int OperatorCount() const { return m_uiOperatorCount; }

    QGroupBox* m_pHDRPresetGroupBox = nullptr;
    GUI::CComboBox* m_pHDRPresetComboBox = nullptr;
    _QListWidgetWithContextMenu* m_pOperatorListWidget = nullptr;
    QGroupBox* m_pSmoothingGroupBox = nullptr;
    GUI::CComboBox* m_pSmoothingComboBox = nullptr;
    QGroupBox* m_pOperatorGroupBox = nullptr;
    QStackedWidget* m_pOperatorStackedWidget = nullptr;
    std::vector<std::array<HDRSlider*, kSlots>> m_pppParameterSliders;
    QGroupBox* m_pBWGroupBox = nullptr;
    QCheckBox* m_pBWCheckBox = nullptr;
    QGroupBox* m_pFusionGroupBox = nullptr;
    GUI::CComboBox* m_pFusionComboBox = nullptr;
    QPushButton* m_pHDRMode1Button = nullptr;
    QPushButton* m_pHDRMode2Button = nullptr;
    QLabel* m_pFusionMetricLabel = nullptr;
    GUI::CComboBox* m_pFusionMetricComboBox = nullptr;
    QGroupBox* m_pSigmoidGroupBox = nullptr;
    HDRSlider* m_pSigmoidSlider = nullptr;
    QLabel* m_pSigmoidLabel = nullptr;
    QPushButton* m_pSigmoidDarkButton = nullptr;
    QPushButton* m_pSigmoidOptimalButton = nullptr;
    QPushButton* m_pSigmoidBrightButton = nullptr;
    QLabel* m_pHDRContrastLabel = nullptr;
    QGroupBox* m_pDeGhostGroupBox = nullptr;
    QCheckBox* m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox* m_pDeGhostLocalComboBox = nullptr;
    HDRSlider* m_pDeGhostBlendSlider = nullptr;
    HDRSlider* m_pDeGhostSlider = nullptr;
    QCheckBox* m_pDeGhostPanoramaCheckBox = nullptr;
    QGroupBox* m_pDepthmapGroupBox = nullptr;
    HDRSlider* m_pDepthmapSmoothSlider = nullptr;
    QPushButton* m_pDepthmapInvertButton = nullptr;
    QPushButton* m_pDepthmapSaveButton = nullptr;
    unsigned int m_uiOperatorCount = 0;

signals:
    void operatorUpdated();
    void operatorUpdatedForced();

public slots:
    void operatorSelected(int row);
    void parameterSliderValueChanged();
    void itemDoubleClicked(QListWidgetItem* item);
    void listItemEntered(QListWidgetItem* item);

    void hdrFusionButtonClicked();
    void fusionComboBoxIndexChanged(int index);
    void fusionMetricComboBoxIndexChanged(int index);
    void comboBoxIndexChanged(int index);
    void smoothingSelected(int index);
    void bwCheckBoxChanged();

    void deGhostGroupBoxClicked();
    void deGhostLocalCheckBoxClicked();
    void deGhostLocalComboBoxIndexChanged(int index);
    void deGhostBlendSliderValueChanged();
    void deGhostSliderValueChanged();
    void deGhostPanoramaCheckBoxClicked();
    void sigmoidSliderValueChanged();
    void sigmoidDarkButtonClicked();
    void sigmoidOptimalButtonClicked();
    void sigmoidBrightButtonClicked();
    void depthmapInvertButtonClicked();
    void depthmapSmoothSliderValueChanged();
    void depthmapSaveButtonClicked();

private:
    void ReadCatalogue(QDomDocument& document);
    void FillOperatorList(const QDomDocument& document);
    void BuildPages(const QDomDocument& document);
    void CreateFusionGroup();
    void CreatePresetGroup();
    void CreateSmoothingGroup();
    void CreateBWGroup();
    void CreateDeGhostGroup();
    void CreateDepthmapGroup();
    void CreateSigmoidGroup();
    // Copies the de-ghost group to the RAW development settings.
    void CopyDeGhostToRawDevelopment();
    bool AskDeGhostQuestion(const QString& title, const QString& text);
    void CountStatistic(const QString& key);

    class CSeriesService;
    std::unique_ptr<CSeriesService> m_pSeriesService;
};

extern HDROperatorDockWidget* g_pHDROperatorDockWidget;
