// How the settings window behaves while it is open: showing and closing,
// help texts per tab, the dialog buttons, change tracking, folder and program
// pickers, the luminance rules, the engine-painted previews and the controls
// that reach the engine at once.
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTextBrowser>

#include <algorithm>
#include <memory>
#include <new>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "blocks/MP_calc_pickers.h"
#include "core/MP_settings.h"
#include "hdrframe.h"
#include "hdroptionswindow.h"
#include "hdrpixmapcreator.h"
#include "hdrslider.h"
#include "options.h"
#include "views/MP_calc_draw.h"

namespace {

// Paints a fresh w x h ARGB picture with `paint` and shows it on the label.
template <typename Paint>
void ShowPainted(QLabel* label, int w, int h, Paint paint)
{
    if (w < 1 || h < 1) return;
    std::unique_ptr<unsigned int[]> buffer(new (std::nothrow) unsigned int[size_t(w) * size_t(h)]);
    if (!buffer) return;
    if (paint(buffer.get()) != 0) return;
    // QImage only borrows the buffer here, with w * 4 bytes to a row. The buffer is declared
    // before the image and the creator, so it is freed after both.
    QImage image(reinterpret_cast<uchar*>(buffer.get()), w, h, w * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    label->setPixmap(creator.m_Pixmap);
}

}  // namespace

QString HDROptionsWindow::HelpPaneHtml() const { return m_pInfoBrowser ? m_pInfoBrowser->toHtml() : QString(); }

// ---- showing and closing ---------------------------------------------------------------------------

void HDROptionsWindow::showEvent(QShowEvent* e)
{
    m_bApplied = false;
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    // The dock text has to be saved before the tab code below overwrites it; done() puts it back.
    // Without a main window an empty text is kept.
    m_sSavedInfoText = frame ? frame->InfoDockHtml() : QString();
    m_bShown = true;
    // A tab widget reports a change only when the index really changes, so with tab 0 already in
    // front the help text needs a direct call.
    if (m_pTabWidget->currentIndex() != 0)
        m_pTabWidget->setCurrentIndex(0);
    else
        tabChanged(0);
    m_pApplyButton->setEnabled(false);
    HDRInfoDialog::showEvent(e);
}

// m_bShown makes the dock text return once per showing: a second call, or one for a window that
// was not shown, does not overwrite what the dock holds by then.
void HDROptionsWindow::done(int r)
{
    if (m_bShown) {
        m_bShown = false;
        if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) frame->UpdateInfoText(m_sSavedInfoText);
    }
    HDRInfoDialog::done(r);
}

void HDROptionsWindow::CloseControlled() { close(); }

void HDROptionsWindow::tabChanged(int index)
{
    QString text;
    switch (index) {
    case 0:
        for (const char* key : {"HDROptionsWindow Programm", "HDROptionsWindow ToolTips",
                                "HDROptionsWindow GammaConversion", "HDROptionsWindow Compression",
                                "HDROptionsWindow Undo", "HDROptionsWindow Previewsize"})
            text += tr(key);
        break;
    case 1:
        text = tr("HDROptionsWindow Export");
        break;
    case 2:
        text = tr("HDROptionsWindow Berechnung");
        break;
    case 3:
        text = tr("HDROptionsWindow Fileformat");
        break;
    case 4:
        text = tr("HDROptionsWindow Automatics");
        break;
    default:
        break;
    }
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    if (frame) frame->UpdateInfoText(text);
    if (m_pInfoBrowser) m_pInfoBrowser->setHtml(frame ? frame->InfoDockHtml() : text);
}

// ---- dialog buttons --------------------------------------------------------------------------------------

void HDROptionsWindow::confirmClicked()
{
    applyClicked();
    close();
}

// Rereading the file puts the stored values back into the controls and sends the compression
// level, the time line mode and the per-pixel mode to the engine again, because these were already
// sent while the user tried them. It also refreshes what TrackChange had copied into the store.
void HDROptionsWindow::cancelClicked()
{
    FromSettings();
    close();
}

void HDROptionsWindow::defaultClicked()
{
    const int tab = m_pTabWidget->currentIndex();
    defaultClickedSelective(tab == 0, tab == 1, tab == 2, tab == 3, tab == 4);
}

// ---- change tracking -----------------------------------------------------------------------------------

QString HDROptionsWindow::FilterNamePart(const QString& text)
{
    // Every character outside the list becomes an underscore, including path separators and dots:
    // "a/b.c" turns into "a_b_c". The hyphen stands last in the class so that it is a literal and
    // not a range.
    static const QRegularExpression kNotAllowed("[^ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+()_ -]",
                                                QRegularExpression::UseUnicodePropertiesOption);
    QString cleaned = text;
    cleaned.replace(kNotAllowed, "_");
    return cleaned;
}

void HDROptionsWindow::UpdateExampleName()
{
    const bool visible = m_pUseOriginalPathCheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_pPrefixLabel, m_pPrefixEdit, m_pSuffixLabel, m_pSuffixEdit,
                                                      m_pExampleNameLabel})
        w->setVisible(visible);

    // Filtering comes before the example is built from the fields. A text is written back only
    // when it differs, because setText moves the cursor to the end, and signals are blocked so
    // that the correction is not reported as another edit.
    for (GUI::QLineEditExt* edit : {m_pPrefixEdit, m_pSuffixEdit}) {
        const QString cleaned = FilterNamePart(edit->text());
        if (cleaned != edit->text()) {
            const bool blocked = edit->blockSignals(true);
            edit->setText(cleaned);
            edit->blockSignals(blocked);
        }
    }
    static const char* const kExtensions[3] = {".tif", ".jpg", ".tiff"};
    const int format = m_pExportFormatComboBox->currentIndex();
    // The label shows rich text, and the filter has already replaced angle brackets and ampersands
    // in prefix and suffix. With prefix "A", suffix "B" and format 1 the name reads
    // A_Dateiname_B.jpg, where the middle part is translated.
    QString name = "-> <b>";
    if (!m_pPrefixEdit->text().isEmpty()) name += m_pPrefixEdit->text() + "_";
    name += tr("Dateiname");
    if (!m_pSuffixEdit->text().isEmpty()) name += "_" + m_pSuffixEdit->text();
    if (format >= 0 && format < 3) name += kExtensions[format];
    name += "</b>";
    m_pExampleNameLabel->setText(name);
}

void HDROptionsWindow::ShowWarning(const QString& title, const QString& text)
{
    HDRMessageBox box(this, QMessageBox::Warning, title, text, QString(), tr("Ok"));
    box.exec();
}

// The example name is refreshed first, as that step may correct the prefix and suffix fields. The
// store follows at once, so other windows see a change before Apply; the file waits for it.
void HDROptionsWindow::TrackChange(bool fromLanguage)
{
    if (fromLanguage) ShowWarning(QString(), tr("Erfordert einen Neustart des Programms."));
    UpdateExampleName();
    UpdateStoreSettings();
    if (m_pApplyButton) m_pApplyButton->setEnabled(true);
}

void HDROptionsWindow::anythingChanged()
{
    // sender() is null outside a signal, and the test of the combo box pointer keeps null from
    // matching null. Other handlers call this slot directly, and sender() then still names the
    // control that started them.
    const bool fromLanguage = m_pLanguageComboBox && sender() == m_pLanguageComboBox;
    // This mark lets WriteSettings store the chosen language even though it differs from the
    // running one; FromSettings clears it again.
    if (fromLanguage) m_bLanguageChosen = true;
    TrackChange(fromLanguage);
}

// ---- folders and programs ---------------------------------------------------------------------------------

void HDROptionsWindow::selectPathClicked()
{
    int row = 0;
    for (int i = 0; i < kPathCount; ++i)
        if (sender() == m_pPathButtons[i]) row = i;
    // An empty row starts in the home folder, not in the program's working folder.
    const QString current = m_pPathEdits[row]->text();
    const QString folder =
        GUI::GetExistingDirectory(this, tr("Pfad auswählen"), current.isEmpty() ? QDir::homePath() : current);
    if (!folder.isEmpty()) m_pPathEdits[row]->setText(folder);
}

// Keeps exactly one program selected: ticking row 2 clears the others, unticking it selects row 0,
// and unticking row 0 ticks it again.
void HDROptionsWindow::selectExternalCheckboxClicked()
{
    int row = 0;
    for (int i = 0; i < kExternalCount; ++i)
        if (sender() == m_pExternalCheckBoxes[i]) row = i;
    const bool ticked = m_pExternalCheckBoxes[row]->isChecked();
    SelectExternal(ticked ? unsigned(row) : 0u);
    anythingChanged();
}

// A row's own button picks the program for that row. Any other sender means the row whose box is
// ticked, the lowest one if there were several, and without a ticked box nothing happens.
void HDROptionsWindow::selectExternalClicked()
{
    int row = -1;
    for (int i = 0; i < kExternalCount; ++i)
        if (sender() == m_pExternalButtons[i]) row = i;
    if (row < 0) {
        for (int i = 0; i < kExternalCount && row < 0; ++i)
            if (m_pExternalCheckBoxes[i]->isChecked()) row = i;
        if (row < 0) return;
    }
    const QString start = m_pExternalEdits[row]->text();
    const QString chosen = GUI::GetOpenFileName(
        this, tr("Programm auswählen"),
        start.isEmpty() || !QFileInfo(start).isAbsolute() ? QString("/usr/share/applications") : start,
        tr("Programme (*.desktop);;Alle Dateien (*)"));
    if (chosen.isEmpty()) return;

    // A desktop entry names its program by its file name (the desktop-entry
    // id); any other executable by its absolute path. Only plain identifiers
    // are taken, since the hand-off starts what the field names.
    const QFileInfo info(chosen);
    QString identifier;
    if (info.suffix() == "desktop") {
        QSettings entry(info.absoluteFilePath(), QSettings::IniFormat);
        if (entry.contains("Desktop Entry/Exec")) identifier = info.fileName();
    } else if (info.isFile() && info.isExecutable()) {
        identifier = info.absoluteFilePath();
    }
    // Spaces, quotes and other shell characters fail here: "/opt/tool/run" passes, "/opt/my
    // tool/run" is refused. A refused choice leaves the field unchanged.
    static const QRegularExpression kIdentifier("^[A-Za-z0-9._/-]+$");
    if (identifier.isEmpty() || !kIdentifier.match(identifier).hasMatch()) {
        ShowWarning(tr("Warnung"), tr("BundleIndentifier nicht gefuneden"));
        return;
    }
    m_pExternalEdits[row]->setText(identifier);
}

// ---- engine pushes on the change itself -----------------------------------------------------------------

void HDROptionsWindow::CompressionLevelChanged()
{
    // The cast cuts off the fraction, so a slider at 0.5 gives 2.5 and is sent as level 2.
    // FromSettings and WriteSettings use the same formula, and the three have to stay alike.
    MP_UI_SetCompressionLevel(int(m_pCompressionSlider->GetValueF() * 5.0f));
    anythingChanged();
}

void HDROptionsWindow::UndoSaveChanged()
{
    MP_UI_SetSaveTimeLineMode(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
    anythingChanged();
}

void HDROptionsWindow::TM3dChanged()
{
    MP_UI_SetTM3dIterations(int(m_pTM3dRSlider->GetValueF() * 20.0f));
    anythingChanged();
}

// ---- preview size and sample rate ---------------------------------------------------------------------------

int HDROptionsWindow::PreviewMode() const
{
    if (m_pPreviewFastButton->isChecked()) return 2;
    if (m_pPreview11Button->isChecked()) return 1;
    return 0;
}

void HDROptionsWindow::ApplyPreviewMode(int mode)
{
    m_pPreview11Button->setChecked(mode == 1);
    m_pPreviewFastButton->setChecked(mode == 2);
    m_pPreviewSizeSpinBox->setEnabled(mode == 0);
}

void HDROptionsWindow::previewSizeClicked()
{
    if (sender() == m_pPreview11Button) m_pPreviewFastButton->setChecked(false);
    if (sender() == m_pPreviewFastButton) m_pPreview11Button->setChecked(false);
    m_pPreviewSizeSpinBox->setEnabled(!m_pPreview11Button->isChecked() && !m_pPreviewFastButton->isChecked());
    anythingChanged();
}

void HDROptionsWindow::SetSampleRateChecked(int index)
{
    for (int i = 0; i < kSampleRateCount; ++i) m_pSampleRateButtons[i]->setChecked(i == index);
}

int HDROptionsWindow::SampleRateIndex() const
{
    for (int i = 0; i < kSampleRateCount; ++i)
        if (m_pSampleRateButtons[i]->isChecked()) return i;
    return -1;
}

// With no button checked the rate is kSampleRates[1], the same entry that FromSettings and the
// reset fall back on; if several were checked, the highest index would win.
float HDROptionsWindow::SampleRate() const
{
    float rate = m_pSampleRateButtons[0]->isChecked() ? kSampleRates[0] : kSampleRates[1];
    for (int i = 1; i < kSampleRateCount; ++i)
        if (m_pSampleRateButtons[i]->isChecked()) rate = kSampleRates[i];
    return rate;
}

void HDROptionsWindow::sampleRateClicked()
{
    int index = -1;
    for (int i = 0; i < kSampleRateCount; ++i)
        if (sender() == m_pSampleRateButtons[i]) index = i;
    if (index >= 0) {
        SetSampleRateChecked(index);
        if (index == 4) ShowWarning(QString(), tr("Achtung: Abtastdichte Stufe 5"));
        if (index == 5) ShowWarning(QString(), tr("Achtung: Abtastdichte Stufe 6"));
    }
    anythingChanged();
}

// ---- previews ---------------------------------------------------------------------------------------------------

void HDROptionsWindow::PaintKernelPreview()
{
    const float s = m_pQualitySlider->GetValueF() * 0.55f + 0.4f;
    const int lw = m_pQualityLabel->width();
    const int lh = m_pQualityLabel->height();
    // The lower bound is 5 or the label size, whichever is smaller, because std::clamp requires
    // its lower bound not to exceed the upper one. A label of size 0 gives 0, which ShowPainted
    // then skips.
    const int w = std::clamp(int(float(lw) * s), std::min(5, lw), lw);
    const int h = std::clamp(int(float(lh) * s), std::min(5, lh), lh);
    // The same formula goes to the engine in WriteSettings, so the picture shows the exponent that
    // an apply would set; 0.5 gives 3.5.
    const float e = (1.0f - m_pSuperquadricSlider->GetValueF()) * 7.0f;
    ShowPainted(m_pQualityLabel, w, h,
                [&](unsigned int* buffer) { return MP_UI_argb_paintSuperquadricKernel(buffer, w, h, w, e); });
}

void HDROptionsWindow::PaintCurvePreview()
{
    const int w = m_pOptimizeLabel->width();
    const int h = m_pOptimizeLabel->height();
    const float e = (1.0f - m_pOptimizeSlider->GetValueF()) * 3.75f + 0.25f;
    ShowPainted(m_pOptimizeLabel, w, h,
                [&](unsigned int* buffer) { return MP_UI_argb_paintOptimizeLatitudeExponent(buffer, w, h, w, e); });
}

void HDROptionsWindow::qualityChanged()
{
    PaintKernelPreview();
    anythingChanged();
}

void HDROptionsWindow::optimizeChanged()
{
    PaintCurvePreview();
    anythingChanged();
}

// ---- luminance ---------------------------------------------------------------------------------------------------

void HDROptionsWindow::SetLuminanceElementsEnabled()
{
    const bool automatic = m_pLuminanceAutoCheckBox->isChecked();
    if (automatic) {
        // Automatic mode rests on preset 1. The signal is blocked and the handler called by hand,
        // so the weights are loaded once, whether or not the index changed.
        const bool blocked = m_pLuminancePresetsComboBox->blockSignals(true);
        m_pLuminancePresetsComboBox->setCurrentIndex(1);
        m_pLuminancePresetsComboBox->blockSignals(blocked);
        luminancePresetSelected();
    }
    m_pLuminancePerPixelCheckBox->setEnabled(automatic);
    m_pLuminancePresetsComboBox->setEnabled(!automatic);
    for (HDRSlider* s : {m_pLuminanceRSlider, m_pLuminanceGSlider, m_pLuminanceBSlider}) s->SetEnabled(!automatic);
    m_pLuminanceColorLabel->setEnabled(!automatic);
    m_pLuminanceGrayLabel->setEnabled(!automatic);
}

// The final store update is needed for the manual case: with automatic off,
// SetLuminanceElementsEnabled only switches controls and does not reach the change tracking.
void HDROptionsWindow::SetLuminanceAutoMode(bool automatic, bool perPixel)
{
    m_pLuminanceAutoCheckBox->setChecked(automatic);
    m_pLuminancePerPixelCheckBox->setChecked(perPixel);
    SetLuminanceElementsEnabled();
    UpdateStoreSettings();
}

void HDROptionsWindow::luminanceAutoCheckBoxClicked()
{
    // The per-pixel box is about to be disabled, so it is cleared and the engine told, or the mode
    // would stay on with no way to switch it off here.
    if (!m_pLuminanceAutoCheckBox->isChecked()) {
        m_pLuminancePerPixelCheckBox->setChecked(false);
        MP_UI_SetAdaptiveLumPerPixelMode(0);
    }
    SetLuminanceElementsEnabled();
    anythingChanged();
}

void HDROptionsWindow::luminanceAutoPerPixelCheckBoxClicked()
{
    MP_UI_SetAdaptiveLumPerPixelMode(m_pLuminancePerPixelCheckBox->isChecked() ? 4641 : 0);
    anythingChanged();
}

void HDROptionsWindow::luminancePresetSelected()
{
    // The engine type is the item's data, not its position. Entry 0 stands for weights set by
    // hand, so it loads nothing, and neither does an empty selection or a negative type.
    const int type = m_pLuminancePresetsComboBox->currentData().toInt();
    if (m_pLuminancePresetsComboBox->currentIndex() <= 0 || type < 0) return;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvFromType(type, &r, &g, &b);
    m_pLuminanceRSlider->SetValueF(r);
    m_pLuminanceGSlider->SetValueF(g);
    m_pLuminanceBSlider->SetValueF(b);
    luminanceUpdated();
}

void HDROptionsWindow::luminanceSliderUpdated()
{
    {
        const bool blocked = m_pLuminancePresetsComboBox->blockSignals(true);
        m_pLuminancePresetsComboBox->setCurrentIndex(0);
        m_pLuminancePresetsComboBox->blockSignals(blocked);
    }
    HDRSlider* moved = qobject_cast<HDRSlider*>(sender());
    if (moved != m_pLuminanceRSlider && moved != m_pLuminanceGSlider && moved != m_pLuminanceBSlider)
        moved = m_pLuminanceRSlider;
    HDRSlider* first = moved == m_pLuminanceRSlider ? m_pLuminanceGSlider : m_pLuminanceRSlider;
    HDRSlider* second = moved == m_pLuminanceBSlider ? m_pLuminanceGSlider : m_pLuminanceBSlider;

    // The three weights add up to 1, and the other two share the rest in their old proportion.
    // With R moved to 0.5, G at 0.6 and B at 0.2, the shares are 0.75 and 0.25, giving G 0.375 and
    // B 0.125.
    const float rest = 1.0f - moved->GetValueF();
    const float a = first->GetValueF();
    const float b = second->GetValueF();
    const float sum = a + b;
    float shareA = 0.5f, shareB = 0.5f;
    if (sum > 0.01f) {
        shareA = a / sum;
        shareB = b / sum;
    }
    first->SetValueF(rest * shareA);
    second->SetValueF(rest * shareB);
    // Reading the two back and giving the moved slider the remainder keeps the sum at 1 even if a
    // slider stores a rounded value.
    moved->SetValueF(1.0f - (first->GetValueF() + second->GetValueF()));
    luminanceUpdated();
}

void HDROptionsWindow::luminanceUpdated()
{
    const int w = m_pLuminanceColorLabel->width();
    const int h = m_pLuminanceColorLabel->height();
    // The colour circle does not depend on the weights, so it is painted once, when the label
    // first has a size. Its buffer is a member because it has to outlive the image that points
    // into it.
    if (!m_pColorCircle && w > 0 && h > 0) {
        m_pColorCircle = new (std::nothrow) unsigned int[size_t(w) * size_t(h)];
        if (m_pColorCircle) {
            m_iColorCircleWidth = w;
            m_iColorCircleHeight = h;
            MP_UI_argb_paintColorCircle(m_pColorCircle, w, h, w);
            QImage image(reinterpret_cast<uchar*>(m_pColorCircle), w, h, w * 4, QImage::Format_ARGB32);
            HDRPixmapCreator creator(&image);
            m_pLuminanceColorLabel->setPixmap(creator.m_Pixmap);
        }
    }
    const float r = m_pLuminanceRSlider->GetValueF();
    const float g = m_pLuminanceGSlider->GetValueF();
    const float b = m_pLuminanceBSlider->GetValueF();
    ShowPainted(m_pLuminanceGrayLabel, w, h, [&](unsigned int* buffer) {
        return MP_UI_argb_paintColorCircleGreyscale(buffer, w, h, w, r, g, b);
    });
    anythingChanged();
}

// ---- language ------------------------------------------------------------------------------------------------------

void HDROptionsWindow::FromLocale()
{
    const QString locale = COptions::getInstance()->m_sLocale;
    for (int i = 0; i < m_pLanguageComboBox->count(); ++i) {
        if (m_pLanguageComboBox->itemData(i).toString() == locale) {
            m_pLanguageComboBox->setCurrentIndex(i);
            return;
        }
    }
}
