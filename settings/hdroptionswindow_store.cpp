// The store side of the settings window: reading "options.ini" into the
// controls, writing the controls back and pushing the calculation settings
// into the engine, the reset values of each tab, and the questions other
// windows ask.
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QSettings>

#include <cmath>
#include <cstdio>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "core/MP_settings.h"
#include "hdroptionswindow.h"
#include "hdrslider.h"
#include "options.h"
#include "storesettings.h"

namespace OptionsIni {
// Indexed by EKey, so the order must follow that enumeration. FromSettings and WriteSettings also
// reach the path rows and the program rows by adding a row number to the first key, so each of
// these runs has to stay together. The texts are the names in users' files: changing one, even its
// odd spelling, would leave stored values unread.
const char* const kKeys[eKeyCount] = {
    "paths/projects",
    "paths/series",
    "paths/single",
    "paths/results",
    "paths/presets",
    "external/useoriginalpath",
    "external/saveformat",
    "external/editor",
    "external/editor_cs6",
    "external/editor_lr4",
    "external/editor_ele11",
    "external/index",
    "external/exportprefix",
    "external/exportsuffix",
    "gamma/value",
    "gamma/view",
    "OpenCL/activated",
    "compression/level",
    "compression/undosave",
    "compression/undoamountindex",
    "compression/undosafetymem",
    "previewsize/value",
    "previewsize/mode",
    "ToolTips/enabled",
    "quality/quality",
    "quality/kernelexp",
    "quality/samplerate",
    "hdr/blurmode",
    "hdr/optimize",
    "luminance/auto",
    "luminance/perpixel",
    "luminance/preset",
    "luminance/r",
    "luminance/g",
    "luminance/b",
    "fileformat/m_pFFjpgQualitySlider",
    "fileformat/m_pFFjpgProgressiveCheckBox",
    "fileformat/m_pFFjpgOptimizeCheckBox",
    "fileformat/m_pFFtifCompressionComboBox",
    "fileformat/m_pFFpngCompressionComboBox",
    "fileformat/m_pFFpngInterlaceCheckBox",
    "automatics/m_pAutoFirstImageComboBox",
    "automatics/m_pResetHDRAlgorithmCheckBox",
    "automatics/m_pAutoSafeBoxCheckBox",
    "automatics/m_pAutoUndoRAWCheckBox",
    "automatics/m_pAutoUndoHDRpaintCheckBox",
    "automatics/m_pAutoUndoStencilCheckBox",
    "automatics/m_pAutoUndoSelectivePaintCheckBox",
    "automatics/m_pAutoRawDevOnImportCheckBox",
    "automatics/m_pAutoPOIFullsizeCheckBox",
    "automatics/m_pBatchRecsursiveCheckBox",
    "automatics/m_pBatchAutoLoadCheckBox",
};
}  // namespace OptionsIni

using namespace OptionsIni;

namespace {

// The reset identifiers of the four program fields. The first program is
// left to the user; the other three named editors of another platform and
// ship empty here, so the selection resets to the first program.
const char* const kExternalResetValues[HDROptionsWindow::kExternalCount] = {"", "", "", ""};

// Values from the file that a control cannot hold count as absent: the
// readers answer false and leave the output alone.
bool ReadFloat(const QSettings& s, EKey key, float* out)
{
    // A missing key gives an invalid variant. An INI file normally hands its values back as text,
    // so the text branch does the usual work; it trims blanks and expects a dot as the decimal
    // sign on every system.
    const QVariant v = s.value(kKeys[key]);
    if (!v.isValid()) return false;
    bool ok = false;
    float f = 0.0f;
    const int type = v.typeId();
    if (type == QMetaType::Float || type == QMetaType::Double || type == QMetaType::Int ||
        type == QMetaType::LongLong)
        f = v.toFloat(&ok);
    else
        f = v.toString().trimmed().toFloat(&ok);
    // The text forms of infinity and not-a-number convert without an error, so the finite test is
    // what keeps them out of the controls.
    if (!ok || !std::isfinite(f)) return false;
    *out = f;
    return true;
}

bool ReadInt(const QSettings& s, EKey key, int* out)
{
    const QVariant v = s.value(kKeys[key]);
    if (!v.isValid()) return false;
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    if (!ok) return false;
    *out = i;
    return true;
}

// Takes the words true and false in any case, or a whole number where everything but 0 is true.
// "2" therefore reads as true, which is what CheckState writes for a ticked box; "yes" counts as
// absent.
bool ReadBool(const QSettings& s, EKey key, bool* out)
{
    const QVariant v = s.value(kKeys[key]);
    if (!v.isValid()) return false;
    const QString text = v.toString().trimmed().toLower();
    if (text == "true") {
        *out = true;
        return true;
    }
    if (text == "false") {
        *out = false;
        return true;
    }
    bool ok = false;
    const int i = text.toInt(&ok);
    if (!ok) return false;
    *out = i != 0;
    return true;
}

void ReadCheckBox(const QSettings& s, EKey key, QCheckBox* box)
{
    bool b = false;
    if (ReadBool(s, key, &b)) box->setChecked(b);
}

void ReadCombo(const QSettings& s, EKey key, QComboBox* combo)
{
    int i = 0;
    if (ReadInt(s, key, &i) && i >= 0 && i < combo->count()) combo->setCurrentIndex(i);
}

void ReadFraction(const QSettings& s, EKey key, HDRSlider* slider)
{
    float f = 0.0f;
    if (ReadFloat(s, key, &f)) slider->SetValueF(f);
}

int CheckState(const QCheckBox* box) { return box->isChecked() ? Qt::Checked : Qt::Unchecked; }

}  // namespace

// ---- questions of other windows --------------------------------------------------------------------------

QString HDROptionsWindow::GetPath(EPaths path) const
{
    // Callers get the working folder when the number is out of range or the entered folder no
    // longer exists.
    if (path < 0 || path >= kPathCount) return QDir::currentPath();
    const QString text = m_pPathEdits[path]->text();
    if (QDir(text).exists()) return text;
    return QDir::currentPath();
}

QString HDROptionsWindow::GetExternal(EExternals external) const
{
    if (external < 0 || external >= kExternalCount) return QString();
    return m_pExternalEdits[external]->text();
}

QString HDROptionsWindow::ExternalCaption(int index) const
{
    return index >= 0 && index < kExternalCount ? m_asExternalNames[index] : QString();
}

// Numbers from outside are checked here, because SelectExternal does no check and would clear
// every box for a number that fits no row.
void HDROptionsWindow::SetExternalCheckboxByIndex(unsigned int index)
{
    if (index >= unsigned(kExternalCount)) return;
    SelectExternal(index);
}

// The stored number, not the boxes, is what WriteSettings saves, so changing a box without this
// method would let the two drift apart.
void HDROptionsWindow::SelectExternal(unsigned int index)
{
    m_uiSelectedExternal = index;
    for (int i = 0; i < kExternalCount; ++i) m_pExternalCheckBoxes[i]->setChecked(unsigned(i) == index);
}

Qt::CheckState HDROptionsWindow::ToolTipsState() const { return m_pToolTipsCheckBox->checkState(); }

bool HDROptionsWindow::ResetHDRAlgorithmChecked() const { return m_pResetHDRAlgorithmCheckBox->isChecked(); }

bool HDROptionsWindow::AskForConfirmation() const { return m_pAutoSafeBoxCheckBox->isChecked(); }

bool HDROptionsWindow::LuminanceFromPicture() const { return StoreSettings().m_bLuminanceAuto; }

// Copies the three weights under the mutex and releases it before the engine call, so the lock is
// held only briefly and no control is touched. The values are those of the last
// UpdateStoreSettings.
void HDROptionsWindow::SetLuminanceRGBBySliderValues()
{
    float r, g, b;
    {
        QMutexLocker lock(&m_LuminanceMutex);
        r = m_afLuminance[0];
        g = m_afLuminance[1];
        b = m_afLuminance[2];
    }
    MP_UI_SetLuminanzConvRGB(r, g, b);
}

// The order matters: UpdateStoreSettings copies the sliders into the guarded array, and
// SetLuminanceRGBBySliderValues sends that array, so without the first call the engine would get
// the old weights.
void HDROptionsWindow::SetLuminanceRGBSliderValues(float r, float g, float b)
{
    m_pLuminanceRSlider->SetValueF(r);
    m_pLuminanceGSlider->SetValueF(g);
    m_pLuminanceBSlider->SetValueF(b);
    UpdateStoreSettings();
    SetLuminanceRGBBySliderValues();
}

// Runs on tracked changes and after loading and applying, so the store follows the controls rather
// than the file.
void HDROptionsWindow::UpdateStoreSettings()
{
    SStoreSettings& s = StoreSettings();
    s.m_bGammaView = m_pGammaViewCheckBox->isChecked();
    s.m_bLuminanceAuto = m_pLuminanceAutoCheckBox->isChecked();
    s.m_fLuminanceR = m_pLuminanceRSlider->GetValueF();
    s.m_fLuminanceG = m_pLuminanceGSlider->GetValueF();
    s.m_fLuminanceB = m_pLuminanceBSlider->GetValueF();
    s.m_fJpgQuality = m_pFFjpgQualitySlider->GetValueF();
    s.m_bJpgProgressive = m_pFFjpgProgressiveCheckBox->isChecked();
    s.m_bJpgOptimize = m_pFFjpgOptimizeCheckBox->isChecked();
    s.m_iTifCompression = m_pFFtifCompressionComboBox->currentIndex();
    s.m_iPngCompression = m_pFFpngCompressionComboBox->currentIndex();
    s.m_bPngInterlace = m_pFFpngInterlaceCheckBox->isChecked();
    // The mutex guards only the array, and one lock around all three writes keeps a reader from
    // seeing a mix of old and new weights.
    QMutexLocker lock(&m_LuminanceMutex);
    m_afLuminance[0] = s.m_fLuminanceR;
    m_afLuminance[1] = s.m_fLuminanceG;
    m_afLuminance[2] = s.m_fLuminanceB;
}

// ---- reading --------------------------------------------------------------------------------------------

void HDROptionsWindow::FromSettings()
{
    // Where a key is absent, many controls keep their value, but the path rows and the first
    // program become empty, the selection returns to program 0, and the gamma view and per-pixel
    // boxes are cleared.
    const QSettings s(OptionsIniPath(), QSettings::IniFormat);

    for (int i = 0; i < kPathCount; ++i)
        m_pPathEdits[i]->setText(s.value(kKeys[ePathsProjects + i]).toString());

    ReadCheckBox(s, eExternalUseOriginalPath, m_pUseOriginalPathCheckBox);
    ReadCombo(s, eExternalSaveFormat, m_pExportFormatComboBox);

    m_pExternalEdits[0]->setText(s.value(kKeys[OptionsIni::eExternalEditor]).toString());
    for (int i = 1; i < kExternalCount; ++i) {
        const QVariant v = s.value(kKeys[OptionsIni::eExternalEditor + i]);
        if (v.isValid()) m_pExternalEdits[i]->setText(v.toString());
    }
    unsigned int selected = 0;
    if (s.contains(kKeys[eExternalIndex])) {
        int index = 0;
        if (ReadInt(s, eExternalIndex, &index) && index >= 0 && index < kExternalCount) selected = unsigned(index);
    }
    SelectExternal(selected);

    // Prefix and suffix pass the same filter as typed text, so nothing from
    // the file that could leave a folder reaches a hand-off name.
    if (s.contains(kKeys[eExternalExportPrefix]))
        m_pPrefixEdit->setText(FilterNamePart(s.value(kKeys[eExternalExportPrefix]).toString()));
    if (s.contains(kKeys[eExternalExportSuffix]))
        m_pSuffixEdit->setText(FilterNamePart(s.value(kKeys[eExternalExportSuffix]).toString()));

    float f = 0.0f;
    if (ReadFloat(s, eGammaValue, &f)) m_pGammaSpinBox->setValue(f);
    bool b = false;
    // ReadBool leaves b alone on failure, and b may still hold an earlier value in the calls
    // below, so its answer has to be tested together with b.
    m_pGammaViewCheckBox->setChecked(ReadBool(s, eGammaView, &b) && b);

    FromLocale();

    // A disabled box is not left ticked. Otherwise the file decides, except that an engine already
    // in mode 0, the mode WriteSettings sends for a ticked box, ticks it regardless.
    if (!m_pOpenCLCheckBox->isEnabled()) {
        m_pOpenCLCheckBox->setChecked(false);
    } else {
        m_pOpenCLCheckBox->setChecked(ReadBool(s, eOpenCLActivated, &b) && b);
        if (MP_UI_GetCalcForceMode() == 0) m_pOpenCLCheckBox->setChecked(true);
    }

    if (ReadFloat(s, eCompressionLevel, &f)) m_pCompressionSlider->SetValueF(f);
    // Sent whether or not the key was present, so that the engine agrees with the slider after a
    // load, and also after a cancelled change.
    MP_UI_SetCompressionLevel(int(m_pCompressionSlider->GetValueF() * 5.0f));
    ReadCheckBox(s, eCompressionUndoSave, m_pUndoSaveCheckBox);
    MP_UI_SetSaveTimeLineMode(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
    ReadCombo(s, eCompressionUndoAmountIndex, m_pUndoMaxAmount);
    if (ReadFloat(s, eCompressionUndoSafetyMem, &f)) m_pUndoSafetyMemSpinBox->setValue(f);

    if (ReadFloat(s, ePreviewSizeValue, &f)) m_pPreviewSizeSpinBox->setValue(f);
    int mode = 0;
    if (ReadInt(s, ePreviewSizeMode, &mode) && mode >= 0 && mode <= 2) {
        ApplyPreviewMode(mode);
        MP_UI_SetPreviewScaleMode(mode);
    }

    if (ReadBool(s, eToolTipsEnabled, &b)) m_pToolTipsCheckBox->setChecked(b);

    ReadFraction(s, eQualityQuality, m_pQualitySlider);
    ReadFraction(s, eQualityKernelExp, m_pSuperquadricSlider);
    // The file holds the rate itself, not the button number. It is compared with a tolerance of
    // 0.01, because the value went through text, and a rate that matches no entry selects button
    // 1.
    if (ReadFloat(s, eQualitySampleRate, &f)) {
        int index = 1;
        for (int i = 0; i < kSampleRateCount; ++i)
            if (std::fabs(f - kSampleRates[i]) < 0.01f) index = i;
        SetSampleRateChecked(index);
    }
    PaintKernelPreview();

    ReadCombo(s, eHdrBlurMode, m_pBlurModeComboBox);
    ReadFraction(s, eHdrOptimize, m_pOptimizeSlider);
    PaintCurvePreview();

    ReadCheckBox(s, eLuminanceAuto, m_pLuminanceAutoCheckBox);
    m_pLuminancePerPixelCheckBox->setChecked(ReadBool(s, eLuminancePerPixel, &b) && b);
    MP_UI_SetAdaptiveLumPerPixelMode(m_pLuminancePerPixelCheckBox->isChecked() ? 4641 : 0);
    // This has to precede the stored preset and weights: in automatic mode it selects preset 1 and
    // loads that preset's weights, which the lines below then replace with those from the file.
    SetLuminanceElementsEnabled();

    int preset = 0;
    if (ReadInt(s, eLuminancePreset, &preset) && preset >= 0 && preset < m_pLuminancePresetsComboBox->count()) {
        // The weights are read after the index is set, so they win over values a preset selection
        // may put into the sliders. For entry 0, the weights set by hand, the file is their only
        // source.
        m_pLuminancePresetsComboBox->setCurrentIndex(preset);
        ReadFraction(s, eLuminanceR, m_pLuminanceRSlider);
        ReadFraction(s, eLuminanceG, m_pLuminanceGSlider);
        ReadFraction(s, eLuminanceB, m_pLuminanceBSlider);
        luminanceUpdated();
    }

    ReadFraction(s, eFFJpgQuality, m_pFFjpgQualitySlider);
    ReadCheckBox(s, eFFJpgProgressive, m_pFFjpgProgressiveCheckBox);
    ReadCheckBox(s, eFFJpgOptimize, m_pFFjpgOptimizeCheckBox);
    ReadCombo(s, eFFTifCompression, m_pFFtifCompressionComboBox);
    ReadCombo(s, eFFPngCompression, m_pFFpngCompressionComboBox);
    ReadCheckBox(s, eFFPngInterlace, m_pFFpngInterlaceCheckBox);

    ReadCombo(s, eAutoFirstImage, m_pAutoFirstImageComboBox);
    const std::pair<EKey, QCheckBox*> automatics[] = {
        {eAutoResetHDRAlgorithm, m_pResetHDRAlgorithmCheckBox},
        {eAutoSafeBox, m_pAutoSafeBoxCheckBox},
        {eAutoUndoRAW, m_pAutoUndoRAWCheckBox},
        {eAutoUndoHDRpaint, m_pAutoUndoHDRpaintCheckBox},
        {eAutoUndoStencil, m_pAutoUndoStencilCheckBox},
        {eAutoUndoSelectivePaint, m_pAutoUndoSelectivePaintCheckBox},
        {eAutoRawDevOnImport, m_pAutoRawDevOnImportCheckBox},
        {eAutoPOIFullsize, m_pAutoPOIFullsizeCheckBox},
        {eBatchRecursive, m_pBatchRecsursiveCheckBox},
        {eBatchAutoLoad, m_pBatchAutoLoadCheckBox}};
    for (const auto& [key, box] : automatics) ReadCheckBox(s, key, box);

    UpdateExampleName();
    UpdateStoreSettings();
    // Cleared at the end so that a selection made by loading does not count as the user's choice
    // of language.
    m_bLanguageChosen = false;
}

// ---- writing and engine push -----------------------------------------------------------------------

void HDROptionsWindow::WriteSettings(QSettings& s)
{
    auto put = [&s](EKey key, const QVariant& value) {
        // An empty text is written as an empty value (a null text would not
        // be written at all).
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            s.setValue(kKeys[key], QString(""));
        else
            s.setValue(kKeys[key], value);
    };

    for (int i = 0; i < kPathCount; ++i) put(EKey(ePathsProjects + i), m_pPathEdits[i]->text());
    put(eExternalUseOriginalPath, m_pUseOriginalPathCheckBox->isChecked());
    put(eExternalSaveFormat, m_pExportFormatComboBox->currentIndex());
    for (int i = 0; i < kExternalCount; ++i) put(EKey(OptionsIni::eExternalEditor + i), m_pExternalEdits[i]->text());
    put(eExternalIndex, int(m_uiSelectedExternal));
    put(eExternalExportPrefix, m_pPrefixEdit->text());
    put(eExternalExportSuffix, m_pSuffixEdit->text());

    const double gamma = m_pGammaSpinBox->value();
    put(eGammaValue, gamma);
    MP_UI_SetHDRGammaValue(float(gamma));
    put(eGammaView, m_pGammaViewCheckBox->isChecked());

    // The list holds only the languages whose translation loads, so it may
    // lack the running one; an apply of other settings must not switch the
    // language then. The entry is stored when it is the running language or
    // the user picked it.
    COptions* options = COptions::getInstance();
    const QString locale = m_pLanguageComboBox->currentData().toString();
    if (m_bLanguageChosen || locale == options->m_sLocale) options->SetLocale(locale);

    // The mode is reversed against the box: ticked sends 0, unticked sends 1. FromSettings relies
    // on the same meaning when it asks the engine.
    MP_UI_SetCalcForceMode(m_pOpenCLCheckBox->isChecked() ? 0 : 1);
    put(eOpenCLActivated, CheckState(m_pOpenCLCheckBox));

    // The file keeps the raw slider value and the engine gets the level with its fraction cut off,
    // so 0.5 is stored while level 2 is sent, and the slider returns to the same place.
    const float level = m_pCompressionSlider->GetValueF();
    MP_UI_SetCompressionLevel(int(level * 5.0f));
    put(eCompressionLevel, level);

    put(eCompressionUndoSave, m_pUndoSaveCheckBox->isChecked());
    // This runs the change tracking, which enables the Apply button again; applyClicked therefore
    // disables the button after the writing is done.
    UndoSaveChanged();
    put(eCompressionUndoAmountIndex, m_pUndoMaxAmount->currentIndex());
    put(eCompressionUndoSafetyMem, m_pUndoSafetyMemSpinBox->value());

    const double preview = m_pPreviewSizeSpinBox->value();
    put(ePreviewSizeValue, preview);
    MP_UI_SetPreviewSize(float(preview));
    const int mode = PreviewMode();
    put(ePreviewSizeMode, mode);
    MP_UI_SetPreviewScaleMode(mode);

    put(eToolTipsEnabled, CheckState(m_pToolTipsCheckBox));

    const float q = m_pQualitySlider->GetValueF();
    // The curve maps the slider to the value the engine gets: 1 gives 1.0, 0 gives 0.25 to the
    // power 1.464, about 0.13. The file gets the plain slider value.
    MP_UI_SetCalculationQuality(std::pow(q * 0.75f + 0.25f, 1.464f));
    put(eQualityQuality, q);
    const float k = m_pSuperquadricSlider->GetValueF();
    MP_UI_SetKernelExponent((1.0f - k) * 7.0f);
    put(eQualityKernelExp, k);
    const float rate = SampleRate();
    MP_UI_SetKernelSampleRate(rate);
    put(eQualitySampleRate, rate);

    // The engine gets the value attached to the entry while the file gets its position, so
    // inserting or reordering entries would change what stored files mean.
    MP_UI_SetBlurMode(m_pBlurModeComboBox->currentData().toInt());
    put(eHdrBlurMode, m_pBlurModeComboBox->currentIndex());
    const float o = m_pOptimizeSlider->GetValueF();
    MP_UI_SetLatitudeOptimizeExponent((1.0f - o) * 3.75f + 0.25f);
    put(eHdrOptimize, o);

    put(eLuminanceAuto, m_pLuminanceAutoCheckBox->isChecked());
    put(eLuminancePerPixel, m_pLuminancePerPixelCheckBox->isChecked());
    put(eLuminancePreset, m_pLuminancePresetsComboBox->currentIndex());
    // The engine is given the weights and asked for them again, and its answer goes into the
    // sliders and the file. If it adjusts them, all three places hold the same numbers.
    MP_UI_SetLuminanzConvRGB(m_pLuminanceRSlider->GetValueF(), m_pLuminanceGSlider->GetValueF(),
                             m_pLuminanceBSlider->GetValueF());
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    m_pLuminanceRSlider->SetValueF(r);
    m_pLuminanceGSlider->SetValueF(g);
    m_pLuminanceBSlider->SetValueF(b);
    put(eLuminanceR, r);
    put(eLuminanceG, g);
    put(eLuminanceB, b);

    put(eFFJpgQuality, m_pFFjpgQualitySlider->GetValueF());
    put(eFFJpgProgressive, m_pFFjpgProgressiveCheckBox->isChecked());
    put(eFFJpgOptimize, m_pFFjpgOptimizeCheckBox->isChecked());
    put(eFFTifCompression, m_pFFtifCompressionComboBox->currentIndex());
    put(eFFPngCompression, m_pFFpngCompressionComboBox->currentIndex());
    put(eFFPngInterlace, m_pFFpngInterlaceCheckBox->isChecked());

    put(eAutoFirstImage, m_pAutoFirstImageComboBox->currentIndex());
    put(eAutoResetHDRAlgorithm, m_pResetHDRAlgorithmCheckBox->isChecked());
    put(eAutoSafeBox, m_pAutoSafeBoxCheckBox->isChecked());
    put(eAutoUndoRAW, m_pAutoUndoRAWCheckBox->isChecked());
    put(eAutoUndoHDRpaint, m_pAutoUndoHDRpaintCheckBox->isChecked());
    put(eAutoUndoStencil, m_pAutoUndoStencilCheckBox->isChecked());
    put(eAutoUndoSelectivePaint, m_pAutoUndoSelectivePaintCheckBox->isChecked());
    put(eAutoRawDevOnImport, m_pAutoRawDevOnImportCheckBox->isChecked());
    put(eAutoPOIFullsize, m_pAutoPOIFullsizeCheckBox->isChecked());
    put(eBatchRecursive, m_pBatchRecsursiveCheckBox->isChecked());
    put(eBatchAutoLoad, m_pBatchAutoLoadCheckBox->isChecked());
}

void HDROptionsWindow::applyClicked()
{
    m_bApplied = true;
    // The whole file is written under a temporary name and renamed over the
    // old one: keys that are not the store's do not survive, a damaged file
    // is replaced by a clean one, and a crash never leaves half a file.
    const QString path = OptionsIniPath();
    // The temporary file lies beside the real one, so the rename stays within one folder and can
    // replace the old file in a single step.
    const QString temp = path + ".tmp";
    QDir().mkpath(UserFolder());
    // QSettings loads an existing file first, so keys from a leftover temporary file would
    // otherwise be carried into the new one.
    QFile::remove(temp);
    bool written = false;
    {
        // The settings object must be gone before the rename, since its destructor writes pending
        // changes to the temporary name. sync() is called beforehand so that status() can report
        // errors from the actual writing.
        QSettings settings(temp, QSettings::IniFormat);
        WriteSettings(settings);
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses to.
    // If writing or renaming fails, the old file stays as it was and the temporary one is removed.
    // The engine has received the new values by then in either case.
    if (written && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
        written = false;
    if (!written) QFile::remove(temp);

    UpdateStoreSettings();
    m_pApplyButton->setEnabled(false);
}

// ---- reset values -------------------------------------------------------------------------------------

void HDROptionsWindow::defaultClickedSelective(bool program, bool exportPage, bool calculation, bool fileFormat,
                                               bool automatics)
{
    // A reset changes the controls, not the file: the values are written by the next apply, and a
    // cancel reads the stored ones back.
    if (program) {
        for (int i = 0; i < kPathCount; ++i) m_pPathEdits[i]->setText(QString());
        m_pGammaSpinBox->setValue(2.2);
        m_pGammaViewCheckBox->setChecked(false);
        m_pOpenCLCheckBox->setChecked(m_pOpenCLCheckBox->isEnabled());
        m_pCompressionSlider->SetValueF(0.2f);
        m_pUndoSaveCheckBox->setChecked(true);
        m_pUndoMaxAmount->setCurrentIndex(5);
        ResetFreeSpace();
        m_pPreviewSizeSpinBox->setValue(1.0);
        ApplyPreviewMode(0);
    }
    if (exportPage) {
        m_pUseOriginalPathCheckBox->setChecked(true);
        m_pExportFormatComboBox->setCurrentIndex(2);
        for (int i = 0; i < kExternalCount; ++i) m_pExternalEdits[i]->setText(QString());
        // The first non-empty reset value becomes the selected program. With all four empty, as
        // they are now, found stays false and program 0 is selected.
        unsigned int first = 0;
        bool found = false;
        for (int i = 0; i < kExternalCount; ++i) {
            m_pExternalEdits[i]->setText(QString::fromUtf8(kExternalResetValues[i]));
            if (!found && !m_pExternalEdits[i]->text().isEmpty()) {
                first = unsigned(i);
                found = true;
            }
        }
        SelectExternal(first);
        m_pPrefixEdit->setText(QString());
        // With the empty prefix and format 2, the example name becomes Dateiname_HDR quorbel.tiff;
        // the filter allows the space.
        m_pSuffixEdit->setText("HDR quorbel");
    }
    if (calculation) {
        m_pQualitySlider->SetValueInt(100);
        m_pSuperquadricSlider->SetValueInt(50);
        SetSampleRateChecked(1);
        // Slider setters do not repaint the pictures, so both previews are painted explicitly,
        // each after its own sliders are set.
        PaintKernelPreview();
        m_pBlurModeComboBox->setCurrentIndex(1);
        m_pOptimizeSlider->SetValueInt(0);
        PaintCurvePreview();
        m_pTM3dRSlider->SetValueInt(0);
        m_pLuminanceAutoCheckBox->setChecked(true);
        m_pLuminancePerPixelCheckBox->setChecked(false);
        // Setting the index that is already current sends no signal, so the weights have to be
        // loaded by a direct call in that case; otherwise sliders that hold other values would
        // keep them.
        if (m_pLuminancePresetsComboBox->currentIndex() != 1)
            m_pLuminancePresetsComboBox->setCurrentIndex(1);
        else
            luminancePresetSelected();
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        // Comes after the box is ticked, since it reads the box: it locks the preset list and
        // sliders and frees the per-pixel box.
        SetLuminanceElementsEnabled();
    }
    if (fileFormat) {
        m_pFFjpgQualitySlider->SetValueInt(95);
        m_pFFjpgProgressiveCheckBox->setChecked(false);
        m_pFFjpgOptimizeCheckBox->setChecked(false);
        // These are list positions, so they have to be revisited when entries are added or
        // reordered.
        m_pFFtifCompressionComboBox->setCurrentIndex(3);
        m_pFFpngCompressionComboBox->setCurrentIndex(2);
        m_pFFpngInterlaceCheckBox->setChecked(false);
    }
    if (automatics) {
        m_pAutoFirstImageComboBox->setCurrentIndex(1);
        m_pResetHDRAlgorithmCheckBox->setChecked(true);
        m_pAutoSafeBoxCheckBox->setChecked(true);
        for (QCheckBox* box : {m_pAutoUndoRAWCheckBox, m_pAutoUndoHDRpaintCheckBox, m_pAutoUndoStencilCheckBox,
                               m_pAutoUndoSelectivePaintCheckBox})
            box->setChecked(false);
        m_pAutoRawDevOnImportCheckBox->setChecked(true);
        m_pAutoPOIFullsizeCheckBox->setChecked(false);
        m_pBatchRecsursiveCheckBox->setChecked(false);
        m_pBatchAutoLoadCheckBox->setChecked(false);
    }
    // Slider setters report nothing; the reset still counts as a change.
    TrackChange(false);
}
