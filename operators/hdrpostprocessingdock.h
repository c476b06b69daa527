// The "Expertenmodus" dock: the post-processing filter stack editor and the
// assistant areas that share its layout. It reads the built-in and add-on
// operator catalogues into one parameter page per operator, offers the
// operators in two catalogue lists, edits the bound preset's chain as a
// checkable stack and writes every change into the preset, asking the main
// window for a recalculation through updateCurrentPostProcessing().
//
// The object is large (the page widget sets are kept inline): create it with
// new only. GUI thread only.
#pragma once

#include <QColor>
#include <QDomDocument>
#include <QMap>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <array>
#include <functional>

#include "hdrdockwidget.h"
#include "hdrpostprocessingdockstate.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "project.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class HDRCollapsible;
class HDRSlider;
class HDRPositionPicker;
class HDRTonemappingListWidget;
class HDRPostProcessListWidget;
class _QListWidget;
namespace GUI {
class CComboBox;
class QLineEditExt;
}  // namespace GUI

class HDRPostProcessingDockWidget : public HDRDockWidget, public IProject, public IPostProcessingDockService {
    Q_OBJECT
public:
    // The widgets of one parameter page, each kind in catalogue order.
    struct SParameterSet {
        QVarLengthArray<GUI::CComboBox*, 256> aBlendCombos;
        QVarLengthArray<QDoubleSpinBox*, 256> aOpacitySpinBoxes;
        QVarLengthArray<HDRSlider*, 256> aSliders;
        QVarLengthArray<QPushButton*, 256> aSliderButtons;
        QVarLengthArray<HDRPositionPicker*, 256> aPositions;
        QVarLengthArray<HDRPositionPicker*, 256> aLines;
        QVarLengthArray<HDRPositionPicker*, 256> aColors;
        QVarLengthArray<HDRPositionPicker*, 256> aSplines;
        QVarLengthArray<HDRPositionPicker*, 256> aGeometries;
        QVarLengthArray<QPushButton*, 256> aGeometryEdit;
        QVarLengthArray<QPushButton*, 256> aGeometryCopy;
        QVarLengthArray<QPushButton*, 256> aGeometryPaste;
        QVarLengthArray<QPushButton*, 256> aGeometryDelete;
    };

    // Category colours 0..6 and 7 (none), alpha 28.
    static const QColor s_PPOperatorColors[8];
    // The most controls an operator can carry (rows of the parameter block).
    static constexpr int kMaxControls = 10;
    static constexpr int kMaxAddons = 128;

    HDRPostProcessingDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // The parameter set and page of catalogue entry `index`, built on first
    // use: all pages of the catalogues hold some 5,000 widgets, and building
    // them before the window first shows took most of the start. Null page
    // (and an empty set) outside the catalogue.
    SParameterSet& ParameterSet(int index);
    QWidget* ParameterPage(int index);
    ~HDRPostProcessingDockWidget() override;

    // ---- frame -------------------------------------------------------------------------------
    void SetupDockWidgetByMode();
    void GetInfoText(QString& text) override;
    // Names the magnifier-lock key in the magnifier section's tooltip.
    void UpdateRadarTooltip(const QString& keys);
    void SetDynamicStyleSheets();
    void CollapsiblesFromSettings();
    void CollapsiblesToSettings();
    void SetInitialUserPath(const QString& path) { m_sUserPath = path; }

    // ---- catalogue -------------------------------------------------------------------------
    void AddToStackedWidgetFromDoc(QDomDocument doc);
    bool IsKernelInWidgetList(const QString& kernel) const override;
    bool Exists() const override { return true; }
    bool HasPositionPicker() const override { return true; }
    // Redraws the pickers of the selected operator's page over the new result.
    void UpdatePositionPicker() override;
    // Parses one catalogue file; a parse error prints "ERROR in <label>: ..."
    // and leaves the document empty.
    static QDomDocument ParseCatalogue(QIODevice* device, const QString& label, bool* ok);
    // The add-on catalogue path for a name, or empty when the name is not a
    // plain file name or resolves outside "Addons/xml/".
    static QString AddonCataloguePath(const QString& userPath, const QString& name);

    // ---- lists -----------------------------------------------------------------------------
    void AddEffectsToListWidgets();
    void ResetAllFilterButtons();
    void updateListHeader();
    int FindOperatorListItemIdx(unsigned int id) const;
    QListWidgetItem* FindOperatorListItem(unsigned int id) const;
    int FindOperatorListItemIdxByRow(unsigned int row) const;
    static bool caseInsensitiveLessThan(const QString& a, const QString& b);

    // ---- stack -------------------------------------------------------------------------------
    void SetCurrentPostProcessing(CPostProcessing* preset);
    CPostProcessing* CurrentPostProcessing() const { return m_pCurrentPostProcessing; }
    QListWidgetItem* addOperator(QListWidgetItem* item, bool select = true);
    void setOperatorLayerIcon(QListWidgetItem* item, int type);
    void updateAllLayerIcons();

    // ---- project -----------------------------------------------------------------------------
    void SaveProject(QSettings& settings, QString const& dataFolder) const override;
    void LoadProject(QSettings& settings, QString const& dataFolder) override;
    // Everything a project holds, from the controls, the engine modes and
    // the stencil painter.
    SPostProcessingDockState State() const;
    // What a project without the dock's keys gives.
    SPostProcessingDockState ProjectDefaults() const;
    // Sets the controls, engine modes, presets and stencils from `state`;
    // a list index outside its list keeps the current one.
    void ApplyState(const SPostProcessingDockState& state);

    // ---- members -----------------------------------------------------------------------------
    QString m_sInfoText;
    QString m_sUserPath;
    QPushButton* m_pExpertButton = nullptr;
    QPushButton* m_pFinishButton = nullptr;
    QGroupBox* m_pChosenFilterBox = nullptr;
    HDRCollapsible* m_pTonemappingSection = nullptr;
    HDRCollapsible* m_pPostProcessSection = nullptr;
    QHBoxLayout* m_pFilterButtonLayout = nullptr;
    HDRTonemappingListWidget* m_pTonemappingList = nullptr;
    HDRPostProcessListWidget* m_pPostProcessList = nullptr;
    _QListWidget* m_pChosenFilterList = nullptr;
    int m_iChosenFilterMaxRows = 10;
    QCheckBox* m_pPanoramaCheckBox = nullptr;
    QPushButton* m_pRadiusDisplayButton = nullptr;
    QPushButton* m_pFilterAllButton = nullptr;
    QPushButton* m_pFilterEnhanceButton = nullptr;
    QPushButton* m_pFilterGeometryButton = nullptr;
    QPushButton* m_pFilterExposureButton = nullptr;
    QPushButton* m_pFilterColorizeButton = nullptr;
    QPushButton* m_pFilterSmoothButton = nullptr;
    QPushButton* m_pFilterArtisticButton = nullptr;
    QPushButton* m_pFilterPanoramaButton = nullptr;
    QPushButton* m_pFilterNoneButton = nullptr;
    GUI::QLineEditExt* m_pFilterSearchEdit = nullptr;
    QPushButton* m_pStackAllActiveButton = nullptr;
    QPushButton* m_pStackUpToThisButton = nullptr;
    QPushButton* m_pStackOnlyThisButton = nullptr;
    QPushButton* m_pStackAllInactiveButton = nullptr;

    // ---- assistant areas (titled areas holding the members the stack uses) ----------------
    QWidget* m_pExportArea = nullptr;
    HDRCollapsible* m_pRadarSection = nullptr;
    float m_afRadarActual[2] = {0.5f, 0.5f};
    float m_afRadarLast[2] = {0.5f, 0.5f};
    bool m_bRadarLocked = false;
    QString m_sRadarTooltip;
    QGroupBox* m_pPOIArea = nullptr;
    QPushButton* m_pPOIActiveButton = nullptr;
    QPushButton* m_pPOIOnSaveButton = nullptr;
    HDRSlider* m_pPOISizeSlider = nullptr;
    HDRPositionPicker* m_pPOIPicker = nullptr;
    QGroupBox* m_pHDRAlgorithmArea = nullptr;
    GUI::CComboBox* m_pHDRAlgorithmCombo = nullptr;
    QGroupBox* m_pExpertInfoArea = nullptr;
    QLabel* m_pExpertInfoLabel = nullptr;
    QGroupBox* m_pSCAArea = nullptr;
    GUI::CComboBox* m_pSCAComboBox = nullptr;
    QGroupBox* m_pGreyConversionArea = nullptr;
    HDRSlider* m_pGreyHueSlider = nullptr;
    HDRSlider* m_pGreyIntensitySlider = nullptr;
    QPushButton* m_pGreyResetButton = nullptr;
    QGroupBox* m_pFilmtypeArea = nullptr;
    GUI::CComboBox* m_pFilmTypeComboBox = nullptr;
    QPushButton* m_pFilmTypeResetButton = nullptr;
    QPushButton* m_pFilmTypePreButton = nullptr;
    QPushButton* m_pFilmTypePostButton = nullptr;
    HDRSlider* m_pFilmTypeIntensitySlider = nullptr;
    HDRSlider* m_pFilmTypeGrainSlider = nullptr;
    QGroupBox* m_pMultipleTonemappingArea = nullptr;
    HDRSlider* m_pEdgeProtectSlider = nullptr;
    QGroupBox* m_pStructureArea = nullptr;
    HDRSlider* m_pStructureSmoothSlider = nullptr;
    HDRSlider* m_apStructureSliders[4] = {};
    int m_iStructureType = 0;
    float m_afStructureValues[11][4];
    QGroupBox* m_pOptimizerArea = nullptr;
    QPushButton* m_apOptimizerButtons[eOptimizerStepCount] = {};
    float m_afOptimizerOptimum[eOptimizerStepCount] = {};
    float m_afOptimizerOffset[eOptimizerStepCount] = {};
    GUI::CComboBox* m_pOptimizerTypeComboBox = nullptr;
    QGroupBox* m_pSelectivePainterArea = nullptr;
    QPushButton* m_pSelectivePainterActiveButton = nullptr;
    QPushButton* m_pSelectivePainterOptimizeButton = nullptr;
    QPushButton* m_pSelectivePainterOpenButton = nullptr;
    QGroupBox* m_pColorTonesArea = nullptr;
    QGroupBox* m_pStencilArea = nullptr;
    QPushButton* m_pStencilActiveButton = nullptr;
    QPushButton* m_pStencilOpenButton = nullptr;
    QGroupBox* m_pWebAnimArea = nullptr;
    QLineEdit* m_pWebAnimTitleEdit = nullptr;
    QLineEdit* m_pWebAnimAuthorEdit = nullptr;
    HDRSlider* m_pWebAnimQualitySlider = nullptr;
    QPushButton* m_pWebAnimSaveButton = nullptr;
    QPushButton* m_pWebAnimVideoSaveButton = nullptr;
    // The JPEG quality of the animation exports for the slider's fraction:
    // fraction x 90 + 10, held to 1..100, truncated.
    static int WebAnimQuality(float fraction);

    // ---- assistant state read by the processing chain --------------------------------------------
    int FilmTyp() const override;
    float FilmIntensity() const override;
    float FilmGrain() const override;
    int OptimizerType() const override;
    bool OptimizerButton(EOptimizerStep step) const override;
    float OptimizerOffset(EOptimizerStep step) const override;
    void SetOptimizeDenoiseSliderValueF(float value) override { SetOptimizerOptimum(eOptimizerDeNoise, value); }
    void SetOptimizeGammaSliderValueF(float value) override { SetOptimizerOptimum(eOptimizerTonwert, value); }
    void SetOptimizeContrastSliderValueF(float value) override { SetOptimizerOptimum(eOptimizerKlarheit, value); }
    void SetOptimizeColorSliderValueF(float value) override { SetOptimizerOptimum(eOptimizerColor, value); }
    void SetOptimizeSharpenSliderValueF(float value) override { SetOptimizerOptimum(eOptimizerScharf, value); }
    bool SelectivePainterOptimizerOn() const override;
    void GetColorTonesColors(float* r1, float* g1, float* b1, float* r2, float* g2, float* b2) const override;
    float GetColorTonesAngle() const;
    // The colour-tones area's inputs: the selected tone button 1..8 (0 for
    // none), its opacity ("Deckkraft") as the toning intensity and its
    // saturation, both slider fractions 0..1.
    int GetColorTonesMode() const;
    float GetColorTonesIntensity() const;
    float GetColorTonesSaturation() const;

    // The optimiser slider's groove: a light band from the optimum a up to
    // the shown value b, a darker one from b up to a, a thin mark when equal.
    static QString CalcOptimizeSliderStylesheet(float a, float b);
    // The learned trend of one optimiser group of the trend file; 0 without
    // entries. At most the newest 30 entries count, time-weighted.
    float GetSingleTrendFromSettings(const QString& name) const;
    void OptimizerAllTrendsFromSettings();
    // Appends the offsets of the switched-on optimisers to the trend file.
    void OptimizerDataToSettings();
    // The trend file in the per-user folder below the home directory.
    static QString OptimizerTrendFile();

    // Optimiser records in the order DeNoise, Gamma, Contrast, Color, Sharpen.
    HDRSlider* m_apOptimizerSliders[eOptimizerStepCount] = {};
    float m_afOptimizerTrend[eOptimizerStepCount] = {};
    bool m_abOptimizerSavedOn[eOptimizerStepCount] = {};
    float m_afOptimizerSavedOffset[eOptimizerStepCount] = {};
    float m_afOptimizerSavedTrend[eOptimizerStepCount] = {};
    QPushButton* m_pOptimizerBrowserButton = nullptr;
    QPushButton* m_pOptimizerResetButton = nullptr;
    QPushButton* m_pOptimizerAllOnButton = nullptr;
    QPushButton* m_pOptimizerAllOffButton = nullptr;
    // Light mood.
    QPushButton* m_apLightMoodButtons[3] = {};
    // Film type.
    QPushButton* m_pFilmTypeBrowserButton = nullptr;
    // Information lines: colour filter, film type, optimiser, HSL blend, colour toning.
    QWidget* m_apInfoLines[5][3] = {};
    QLabel* m_pInfoNothingLabel = nullptr;
    // HDR algorithm area.
    QPushButton* m_pHDRMode1Button = nullptr;
    QPushButton* m_pHDRMode2Button = nullptr;
    QLabel* m_pFusionMetricLabel = nullptr;
    GUI::CComboBox* m_pFusionMetricCombo = nullptr;
    QPushButton* m_pFusionMetricBrowserButton = nullptr;
    QPushButton* m_pHDRAlgorithmBrowserButton = nullptr;
    // Point of interest and magnifier.
    QPushButton* m_pPOIResetButton = nullptr;
    QLabel* m_pRadarLabel = nullptr;
    // Structure.
    QPushButton* m_apStructureTypeButtons[11] = {};
    QPushButton* m_pStructureShowButton = nullptr;
    QPushButton* m_pStructureZeroButton = nullptr;
    QPushButton* m_pStructureFullButton = nullptr;
    QWidget* m_apStructureLines[2] = {};
    int m_aiStructureColors[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    int m_iLastStructureType = 0;
    // Grey conversion and colour tones.
    QPushButton* m_apGreyFilterButtons[8] = {};
    QPushButton* m_pColorTonesResetButton = nullptr;
    QPushButton* m_apColorTonesButtons[8] = {};
    HDRSlider* m_pColorTonesAngleSlider = nullptr;
    HDRSlider* m_pColorTonesSaturationSlider = nullptr;
    HDRSlider* m_pColorTonesOpacitySlider = nullptr;

    // ---- catalogue containers ------------------------------------------------------------------
    QVarLengthArray<QListWidgetItem*, 256> m_aOperatorItems;
    QVector<SOperator> m_vOperators;
    QVarLengthArray<bool, 256> m_abChosenFilterChecked;
    QStackedWidget* m_pParameterPages = nullptr;
    // Filled as each page is built: read them through ParameterSet().
    QVarLengthArray<SParameterSet, 256> m_aParameterSets;
    // Where each catalogue entry's page comes from, and whether it stands
    // in the stack yet (until then an empty widget keeps its place).
    struct SPageSource {
        QDomElement op;
        QString name;
        bool built = false;
    };
    QVector<SPageSource> m_vPageSources;
    QList<QDomDocument> m_lCatalogueDocuments;  // keep the sources' elements alive
    float m_afGeometryClipboard[256] = {};
    bool m_bGeometryCopied = false;  // the clipboard holds a geometry to paste
    CPostProcessing* m_pCurrentPostProcessing = nullptr;
    QStringList m_slKernelNames;
    QStringList m_slCategoryNames;
    QMap<QString, QList<QListWidgetItem*>> m_mapCategoryItems;
    // Whether a page holds a radius slider, by catalogue index.
    QVector<bool> m_vbPageHasRadius;

signals:
    void updateCurrentPostProcessing();

public slots:
    void modeButtonClicked();
    void finishModeButtonClicked();
    // lists
    void updateFilterList();
    void filterButtonClicked();
    void removeFilterButtonMargins();
    void listItemEntered(QListWidgetItem* item);
    // stack
    QListWidgetItem* addNewOperator(QListWidgetItem* catalogueItem);
    QListWidgetItem* copyOperator(QListWidgetItem* row);
    void removeOperator(QListWidgetItem* row);
    void removeAllOperators();
    void clearOperatorList();
    void resetOperator(QListWidgetItem* row);
    void operatorItemChanged(QListWidgetItem* row);
    void selectOperator(int row);
    void operatorOrderChanged();
    void choosenFilterButtonClicked();
    // editing
    void parameterValueChanged();
    void opactiySpinBoxValueChanged();
    void textureButtonPressed();
    void sliderButtonPressed();
    void geometryButtonPressed();
    void layermodeTypBrowserButtonClicked();
    // assistant helpers the stack calls
    void panoramaModeClicked();
    void radiusDisplayClicked();
    void RecalcExpertInfoArea();
    void Resize();
    int getStructureType() const { return m_iStructureType; }
    void setStructureType(int type);
    void setStructureSliderValues(float smooth, float v1, float v2, float v3, float v4);
    void SetAllActiveInactiveButtonState();
    void SetupOptimizeSlidersByButtons();
    void SetGreyScaleResetEnabled();
    void SetSCAByComboBoxIndex();
    void SetSelectiveCalcModefromButton();
    void selectivePainterOpenButtonClicked();
    void SetStencilActiveModefromButton();
    void stencilOpenButtonClicked();
    void setTonemappingMultipleButtonStateByMode();
    void setTonemappingMultipleModeByButtonState();
    void UpdatePOIArea();
    // ---- optimiser area and its learned trends ----
    void optimizeDenoiseButtonClicked() { optimizerToggled(eOptimizerDeNoise); }
    void optimizeGammaButtonClicked() { optimizerToggled(eOptimizerTonwert); }
    void optimizeContrastButtonClicked() { optimizerToggled(eOptimizerKlarheit); }
    void optimizeColorButtonClicked() { optimizerToggled(eOptimizerColor); }
    void optimizeSharpenButtonClicked() { optimizerToggled(eOptimizerScharf); }
    void optimizeDenoiseSliderChanged() { optimizerSliderMoved(eOptimizerDeNoise); }
    void optimizeGammaSliderChanged() { optimizerSliderMoved(eOptimizerTonwert); }
    void optimizeContrastSliderChanged() { optimizerSliderMoved(eOptimizerKlarheit); }
    void optimizeColorSliderChanged() { optimizerSliderMoved(eOptimizerColor); }
    void optimizeSharpenSliderChanged() { optimizerSliderMoved(eOptimizerScharf); }
    void optimizeAllActiveButtonClicked();
    void optimizeAllInActiveButtonClicked();
    void optimizeTypComboBoxChanged(int index);
    void optimizeResetButtonClicked();
    void SetAllOptimizerButtonsActive();
    void SetAllOptimizerButtonsInActive();
    void EnableOptimizerResetButton();
    void RememberOptimizerForBatchProcessing();
    void RecoverOptimizerForBatchProcessing();
    // ---- light mood and colour-space adaption ----
    void tonemappingMultipleButtonClicked();
    void tonemappingEdgeProtectSliderClicked();
    void SCAComboBoxClicked();
    // ---- film type ----
    void filmTypIndexChanged();
    void handleFilmTypIndexChanged();
    void filmTypPreButtonClicked();
    void filmTypPostButtonClicked();
    void SetFilmTypPrePost();
    void filmTypIntensitySliderChanged() { GuardedLayerRefresh(); }
    void filmTypGrainingSliderChanged() { GuardedLayerRefresh(); }
    void filmTypResetButtonClicked();
    // ---- information lines ----
    void infoAreaClearButtonClicked();
    // ---- HDR algorithm area ----
    void hdrFusionButtonClicked();
    void hdrFusionMetricComboBoxIndexChanged(int index);
    void HDRAlgorithmComboBoxIndexChanged(int index);
    // ---- variant runs ----
    void HDRAlgorithmBrowserButtonClicked();
    void HDRFusionMetricBrowserButtonClicked();
    void filmTypeTypBrowserButtonClicked();
    void optimizeTypBrowserButtonClicked();
    // ---- point of interest and magnifier ----
    void POIButtonClicked();
    void POISliderChanged();
    void POIPositionChanged();
    void POIResetButtonClicked();
    void ResetPOIArea();
    void PreparePOIforSaveImage(bool refresh);
    void RecoverPOIforSaveImage(bool refresh);
    void UpdateRadarLabel(float x, float y);
    void OnRadarLock();
    void ClearRadarLabel();
    void ResetRadarLabel();
    void SetRadarPosition(float x, float y);
    // ---- painter entries ----
    void ResetSelectivePainterArea();
    void selectivePainterActiveButtonClicked();
    void selectivePainterOptimizerButtonClicked();
    void stencilActiveButtonClicked();
    // ---- structure, grey conversion, colour tones ----
    void structureTypButtonClicked();
    void structureTypToZeroButtonClicked() { structureAllValues(0.0f); }
    void structureTypToFullButtonClicked() { structureAllValues(1.0f); }
    void structureSliderChanged();
    void GreyScaleChanged();
    void farbfilterButtonClicked();
    void colortonesButtonClicked();
    void ColorTonesChanged();
    void UpdateColorTonesArea();
    void SetColorTonesSaturationSliderStylesheet();
    // the web animation area
    void webAnimSaveButtonClicked();
    void webAnimVideoSaveButtonClicked();
    void vrmlExportButtonClicked() {}
    void vrmlResetButtonClicked() {}

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The six category toggles in the order of their project keys.
    std::array<QPushButton*, SPostProcessingDockState::kCategories> CategoryToggles() const;
    // The parts of ApplyState: list filters and sections; grey conversion,
    // film type, light effect, structure and optimiser; point of interest,
    // mode, stencils, selective painting and colour space.
    void ApplyViewState(const SPostProcessingDockState& state);
    void ApplyLookState(const SPostProcessingDockState& state);
    void ApplyAreaState(const SPostProcessingDockState& state);
    void InitializeEditingMode();
    void InitializeExportArea();
    void InitializeRadarLabel();
    void InitializePointOfInterestArea();
    void InitializeHDRAlgorithmArea();
    // Copies the operator dock's fusion metrics and algorithms into the
    // area's lists when they differ from them (signals blocked).
    void FillHDRAlgorithmLists();
    void InitializeExpertInfoArea();
    void InitializeSCAArea();
    void InitializeTonemappingPostprocessList(QWidget* mainWindow);
    void InitializeGreyConversion();
    void InitializeFilmtypes();
    void InitializeMultipleTonemapping();
    void InitializeStructureDetection();
    void InitializeOptimizerArea();
    void InitializeSelectivePainter();
    void InitializeColorTones();
    void InitializeStencilPainter();
    void InitializeWebAnimArea();
    void InitializeFilterStack(QWidget* mainWindow);
    void LoadCatalogues();
    void BuildParameterPage(int index);
    void FillNewOperator(SOperator& entry, int catalogueIndex);
    void LoadEntryIntoPage(const SOperator& entry, int catalogueIndex, bool* hasRadius);
    void RebuildCheckedStates();
    bool Ask(const QString& title, const QString& text);
    void RequestRecalculation(bool dockSetting = false);
    bool IsExpert() const;
    QGroupBox* NewArea(const QString& title);
    void optimizerToggled(int step);
    void optimizerSliderMoved(int step);
    void SetOptimizerOptimum(int step, float optimum);
    // Stops the preset previews, marks the layer, recomputes it and renders
    // the selected preset tile again.
    void GuardedLayerRefresh();
    // The same around a new HDR image.
    void GuardedHDRRefresh();
    void structureAllValues(float value);
    void SendStructureRecord(bool previews);
    // One variant run: `apply(k)` sets candidate k and recomputes, `label(k)`
    // names it (empty: no variant); returns the chosen candidate, -1 none,
    // -2 closed by the program.
    int RunVariants(int count, const std::function<void(int)>& apply, const std::function<QString(int)>& label);
    // The end of a run: restores the preview mode (recomputing) or recomputes.
    void FinishVariantRun(bool previewAtStart, const std::function<void()>& recompute);

    // ---- the return to the host application (in the export area) ----
public:
    // Shows only the return button of the named host ("Lightroom",
    // "Photoshop", "Photoshop Elements"); any other name hides all three.
    void SetExportAreaByImportApplication(const QString& name);
    // The three return buttons: Lightroom, Photoshop, Photoshop Elements.
    QPushButton* m_pReturnButtons[3] = {};
signals:
    // A return button was clicked: the window sends the result to the host.
    void sendToImportApplication();
};

extern HDRPostProcessingDockWidget* g_pHDRPostProcessingDockWidget;
