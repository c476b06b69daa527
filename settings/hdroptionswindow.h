// The one settings dialog, which is also the live settings store: its
// controls are the current settings. Other windows read the controls directly
// through g_pOptionsWindow (or the model's SStoreSettings view, which the
// window fills on every change), ask GetPath / GetExternal for folders and
// external programs, and let SetLuminanceRGBBySliderValues hand the
// luminance weights to the engine. "options.ini" in the per-user folder only
// carries the values from one run to the next; the calculation settings reach
// the engine on apply and, for a few controls, at once.
#pragma once

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMutex>
#include <QPushButton>
#include <QString>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "hdrdialogs.h"
#include "hdrslider.h"
#include "postprocessing_services.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QSettings;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The keys of "options.ini", in the order in which an apply writes them.
namespace OptionsIni {
enum EKey {
    ePathsProjects,
    ePathsSeries,
    ePathsSingle,
    ePathsResults,
    ePathsPresets,
    eExternalUseOriginalPath,
    eExternalSaveFormat,
    eExternalEditor,
    eExternalEditorCS6,
    eExternalEditorLR4,
    eExternalEditorELE11,
    eExternalIndex,
    eExternalExportPrefix,
    eExternalExportSuffix,
    eGammaValue,
    eGammaView,
    eOpenCLActivated,
    eCompressionLevel,
    eCompressionUndoSave,
    eCompressionUndoAmountIndex,
    eCompressionUndoSafetyMem,
    ePreviewSizeValue,
    ePreviewSizeMode,
    eToolTipsEnabled,
    eQualityQuality,
    eQualityKernelExp,
    eQualitySampleRate,
    eHdrBlurMode,
    eHdrOptimize,
    eLuminanceAuto,
    eLuminancePerPixel,
    eLuminancePreset,
    eLuminanceR,
    eLuminanceG,
    eLuminanceB,
    eFFJpgQuality,
    eFFJpgProgressive,
    eFFJpgOptimize,
    eFFTifCompression,
    eFFPngCompression,
    eFFPngInterlace,
    eAutoFirstImage,
    eAutoResetHDRAlgorithm,
    eAutoSafeBox,
    eAutoUndoRAW,
    eAutoUndoHDRpaint,
    eAutoUndoStencil,
    eAutoUndoSelectivePaint,
    eAutoRawDevOnImport,
    eAutoPOIFullsize,
    eBatchRecursive,
    eBatchAutoLoad,
    eKeyCount
};
extern const char* const kKeys[eKeyCount];
}  // namespace OptionsIni

class HDROptionsWindow : public HDRInfoDialog, public IPostProcessingOptionsService {
    Q_OBJECT
public:
    enum EPaths { ePathProjects = 0, ePathSeries = 1, ePathSingle = 2, ePathResults = 3, ePathPresets = 4 };
    static constexpr int kPathCount = 5;
    enum EExternals { eExternalEditor = 0, eExternalCS6 = 1, eExternalLR4 = 2, eExternalELE11 = 3 };
    static constexpr int kExternalCount = 4;
    static constexpr int kSampleRateCount = 6;
    static constexpr int kLocaleCount = 6;
    static const char* const LOCALES[kLocaleCount];
    static const char* const LOCALE_NAMES[kLocaleCount];
    static const float kSampleRates[kSampleRateCount];

    // The volume query behind the free-space control (total and free GiB,
    // -1 when unknown). Tests replace it; null restores the engine's.
    using DiskSpaceQuery = void (*)(const char* path, double* total, double* free);
    static void SetDiskSpaceQuery(DiskSpaceQuery query);

    explicit HDROptionsWindow(QWidget* parent);
    ~HDROptionsWindow() override;

    // The per-user folder (with a trailing "/") and "options.ini" in it.
    static QString UserFolder();
    static QString OptionsIniPath();

    // A folder field's text when that folder exists (an empty field is the
    // current folder and comes back empty), else the working directory.
    QString GetPath(EPaths path) const;
    // A program field's text as entered.
    QString GetExternal(EExternals external) const;
    // Ticks that program's box alone and selects it; above 3 is ignored.
    void SetExternalCheckboxByIndex(unsigned int index);
    unsigned int ExternalIndex() const { return m_uiSelectedExternal; }
    QString ExternalCaption(int index) const;

    // Hands the "Rot", "Grün" and "Blau" fractions to the engine (which
    // divides them by their sum). Safe on any thread: it reads the values the
    // window recorded on the GUI thread, never the widgets.
    void SetLuminanceRGBBySliderValues() override;
    bool LuminanceFromPicture() const override;
    void SetLuminanceRGBSliderValues(float r, float g, float b);
    void SetLuminanceAutoMode(bool automatic, bool perPixel);
    void SetLuminanceElementsEnabled();

    void FromSettings();
    void defaultClickedSelective(bool program, bool exportPage, bool calculation, bool fileFormat, bool automatics);
    void FromLocale();
    void CloseControlled();

    // Set by every apply, cleared when the window is shown.
    bool IsApplied() const { return m_bApplied; }
    Qt::CheckState ToolTipsState() const;
    bool ResetHDRAlgorithmChecked() const;
    bool AskForConfirmation() const;

    // ---- the controls (read directly by other windows) ----
    GUI::QLineEditExt* m_pPathEdits[kPathCount] = {};
    QPushButton* m_pPathButtons[kPathCount] = {};
    QLabel* m_pPathLabels[kPathCount] = {};
    QDoubleSpinBox* m_pGammaSpinBox = nullptr;
    QCheckBox* m_pGammaViewCheckBox = nullptr;
    GUI::CComboBox* m_pLanguageComboBox = nullptr;
    QGroupBox* m_pOpenCLGroup = nullptr;
    QCheckBox* m_pOpenCLCheckBox = nullptr;
    QCheckBox* m_pToolTipsCheckBox = nullptr;
    HDRSlider* m_pCompressionSlider = nullptr;
    QCheckBox* m_pUndoSaveCheckBox = nullptr;
    GUI::CComboBox* m_pUndoMaxAmount = nullptr;
    QDoubleSpinBox* m_pUndoSafetyMemSpinBox = nullptr;
    QPushButton* m_pPreview11Button = nullptr;
    QPushButton* m_pPreviewFastButton = nullptr;
    QDoubleSpinBox* m_pPreviewSizeSpinBox = nullptr;

    GUI::CComboBox* m_pExportFormatComboBox = nullptr;
    QCheckBox* m_pUseOriginalPathCheckBox = nullptr;
    QLabel* m_pPrefixLabel = nullptr;
    GUI::QLineEditExt* m_pPrefixEdit = nullptr;
    QLabel* m_pSuffixLabel = nullptr;
    GUI::QLineEditExt* m_pSuffixEdit = nullptr;
    QLabel* m_pExampleNameLabel = nullptr;
    QCheckBox* m_pExternalCheckBoxes[kExternalCount] = {};
    GUI::QLineEditExt* m_pExternalEdits[kExternalCount] = {};
    QPushButton* m_pExternalButtons[kExternalCount] = {};

    HDRSlider* m_pQualitySlider = nullptr;
    HDRSlider* m_pSuperquadricSlider = nullptr;
    QLabel* m_pQualityLabel = nullptr;
    QPushButton* m_pSampleRateButtons[kSampleRateCount] = {};
    GUI::CComboBox* m_pBlurModeComboBox = nullptr;
    HDRSlider* m_pOptimizeSlider = nullptr;
    QLabel* m_pOptimizeLabel = nullptr;
    QGroupBox* m_pTM3dGroup = nullptr;
    HDRSlider* m_pTM3dRSlider = nullptr;
    QCheckBox* m_pLuminanceAutoCheckBox = nullptr;
    QCheckBox* m_pLuminancePerPixelCheckBox = nullptr;
    GUI::CComboBox* m_pLuminancePresetsComboBox = nullptr;
    HDRSlider* m_pLuminanceRSlider = nullptr;
    HDRSlider* m_pLuminanceGSlider = nullptr;
    HDRSlider* m_pLuminanceBSlider = nullptr;
    QLabel* m_pLuminanceColorLabel = nullptr;
    QLabel* m_pLuminanceArrowLabel = nullptr;
    QLabel* m_pLuminanceGrayLabel = nullptr;

    HDRSlider* m_pFFjpgQualitySlider = nullptr;
    QCheckBox* m_pFFjpgOptimizeCheckBox = nullptr;
    QCheckBox* m_pFFjpgProgressiveCheckBox = nullptr;
    GUI::CComboBox* m_pFFtifCompressionComboBox = nullptr;
    GUI::CComboBox* m_pFFpngCompressionComboBox = nullptr;
    QCheckBox* m_pFFpngInterlaceCheckBox = nullptr;

    GUI::CComboBox* m_pAutoFirstImageComboBox = nullptr;
    QCheckBox* m_pResetHDRAlgorithmCheckBox = nullptr;
    QCheckBox* m_pAutoSafeBoxCheckBox = nullptr;
    QCheckBox* m_pAutoUndoRAWCheckBox = nullptr;
    QCheckBox* m_pAutoUndoHDRpaintCheckBox = nullptr;
    QCheckBox* m_pAutoUndoStencilCheckBox = nullptr;
    QCheckBox* m_pAutoUndoSelectivePaintCheckBox = nullptr;
    QCheckBox* m_pAutoRawDevOnImportCheckBox = nullptr;
    QCheckBox* m_pAutoPOIFullsizeCheckBox = nullptr;
    QCheckBox* m_pBatchAutoLoadCheckBox = nullptr;
    QCheckBox* m_pBatchRecsursiveCheckBox = nullptr;

    QTabWidget* m_pTabWidget = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pOkButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pApplyButton = nullptr;

    // The help pane (tests look at what it shows).
    QString HelpPaneHtml() const;

public slots:
    void selectPathClicked();
    void selectExternalCheckboxClicked();
    void selectExternalClicked();
    void defaultClicked();
    void confirmClicked();
    void cancelClicked();
    void applyClicked();
    void CompressionLevelChanged();
    void UndoSaveChanged();
    void previewSizeClicked();
    void sampleRateClicked();
    void qualityChanged();
    void optimizeChanged();
    void TM3dChanged();
    void luminancePresetSelected();
    void luminanceSliderUpdated();
    void luminanceUpdated();
    void tabChanged(int index);
    void luminanceAutoCheckBoxClicked();
    void luminanceAutoPerPixelCheckBoxClicked();
    void anythingChanged();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BuildProgramPage();
    void BuildExportPage();
    void BuildCalculationPage();
    void BuildFileFormatPage();
    void BuildAutomaticsPage();
    void BuildTabsAndButtons();
    QWidget* NewPage(const QString& objectName, QVBoxLayout** layout);
    QGroupBox* NewGroup(QWidget* page, QVBoxLayout* pageLayout, const QString& title);
    QString Tooltip(const char* key) const;
    void StylePreviewLabel(QLabel* label) const;

    // Change tracking without the language warning (the part every slot ends
    // with), and the StoreSettings / luminance snapshot refresh.
    void TrackChange(bool fromLanguage);
    void UpdateStoreSettings();
    void ShowWarning(const QString& title, const QString& text);
    void ResetFreeSpace();
    void SetSampleRateChecked(int index);
    int SampleRateIndex() const;
    float SampleRate() const;
    int PreviewMode() const;
    void ApplyPreviewMode(int mode);
    void SelectExternal(unsigned int index);
    void UpdateExampleName();
    static QString FilterNamePart(const QString& text);
    void PaintKernelPreview();
    void PaintCurvePreview();
    void WriteSettings(QSettings& settings);

    QWidget* m_pProgramPage = nullptr;
    QWidget* m_pExportPage = nullptr;
    QWidget* m_pCalcPage = nullptr;
    QWidget* m_pFileFormatPage = nullptr;
    QWidget* m_pAutomaticsPage = nullptr;
    QGroupBox* m_pPathsGroup = nullptr;
    QGroupBox* m_pLanguageGroup = nullptr;
    QGroupBox* m_pQualityGroup = nullptr;
    QGroupBox* m_pHdrGroup = nullptr;
    QGroupBox* m_pLuminanceGroup = nullptr;
    QVBoxLayout* m_pMainColumn = nullptr;

    QString m_asExternalNames[kExternalCount];
    unsigned int m_uiSelectedExternal = 0;
    bool m_bApplied = false;
    bool m_bShown = false;
    // The user picked an entry of the language list since the last read.
    bool m_bLanguageChosen = false;
    QString m_sSavedInfoText;
    unsigned int* m_pColorCircle = nullptr;
    int m_iColorCircleWidth = 0;
    int m_iColorCircleHeight = 0;

    // The luminance fractions as the GUI thread last set them.
    mutable QMutex m_LuminanceMutex;
    float m_afLuminance[3] = {1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f};
};

// The one settings store (null before it is constructed and after it goes).
extern HDROptionsWindow* g_pOptionsWindow;
