// De-ghosting (in step with the RAW development settings), the hidden
// compression curve with its luminance search and dynamic-range text, and the
// hidden depth-map controls of the HDR operator dock.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "GUI_ComboBox.h"
#include "blocks/MP_calc_stats.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdroperatordock.h"
#include "hdrslider.h"
#include "operatordockenvironment.h"
#include "rawsettings.h"
#include "options.h"
#include "views/MP_calc_draw.h"

namespace {
// Wraps the translated text in HTML so that Qt treats the tooltip as rich text and breaks long
// lines on its own. The text goes in unescaped, so a "<" or "&" in a translation is read as
// markup.
QString Tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Shared by the curve label and the image painted for it, so the pixmap fills the label without
// scaling. The width is also passed as the paint function's stride, so the label, the image and
// the stride must change together.
constexpr int kCurveWidth = 255;
constexpr int kCurveHeight = 150;
}  // namespace

// Builds the group and appends it to the content layout. Start states are set before the matching
// signals are connected, or through setters that do not emit the connected signal, so that
// building the dock starts no de-ghosting run. The slots copy the controls into the RAW
// development settings first and then ask the environment for the work.
void HDROperatorDockWidget::CreateDeGhostGroup()
{
    m_pDeGhostGroupBox = new QGroupBox(tr("Geisterbildkorrektur"), m_pContentWidget);
    m_pDeGhostGroupBox->setToolTip(Tip(tr("RAW DeGhost Groupbox")));
    m_pDeGhostGroupBox->setCheckable(true);
    m_pDeGhostGroupBox->setChecked(true);
    // The clicked signal comes from user action only, not from setChecked(). The code can
    // therefore restore or load the check mark without opening the confirmation question again.
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDROperatorDockWidget::deGhostGroupBoxClicked);
    auto* layout = new QVBoxLayout(m_pDeGhostGroupBox);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* row = new QHBoxLayout();
    m_pDeGhostLocalCheckBox = new QCheckBox(tr("use local MTB"), m_pDeGhostGroupBox);
    m_pDeGhostLocalCheckBox->setToolTip(Tip(tr("tooltip use local MTB")));
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDROperatorDockWidget::deGhostLocalCheckBoxClicked);
    m_pDeGhostLocalComboBox = new GUI::CComboBox(m_pDeGhostGroupBox);
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setToolTip(Tip(tr("LocalMTB Method")));
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    // QT_TR_NOOP only marks the texts for the translation tools; tr() looks them up at run time.
    // The position in this list is the value that m_iDeGhostLocalMethod restores as the current
    // index, so reordering the entries changes what a stored setting selects.
    for (const char* text : {QT_TR_NOOP("Landschaft/Himmel"), QT_TR_NOOP("Straßen/Gebäude"),
                             QT_TR_NOOP("Menschen/Tiere"), QT_TR_NOOP("Sportwagen/Feuer")})
        m_pDeGhostLocalComboBox->addItem(tr(text));
    // Set before the connect below, otherwise the index change would already copy the settings and
    // start a full de-ghosting run. Index 2 is "Menschen/Tiere".
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    // Matches the local check box, which starts unchecked; SetDeGhostComboBoxTypeDisabledState
    // applies the same rule later.
    m_pDeGhostLocalComboBox->setEnabled(false);
    connect(m_pDeGhostLocalComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged);
    // The check box text ("lokale Bewegungserkennung") and the 130 px list
    // do not fit side by side in the 312 px dock: the list sits right-aligned
    // below its check box, so the group keeps the dock's width.
    layout->addWidget(m_pDeGhostLocalCheckBox);
    row->addStretch(1);
    row->addWidget(m_pDeGhostLocalComboBox);
    layout->addLayout(row);

    m_pDeGhostBlendSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"), "%", 0,
                                          200, 5, 1, false, "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
    m_pDeGhostBlendSlider->SetCenterValueF(0.5f);
    m_pDeGhostBlendSlider->setToolTip(Tip(tr("RAW DeGhost Slider Intensität")));
    // The blend slider has its own slot because it requests DeGhostHDROnly, while the other
    // controls of this group request the full de-ghosting.
    connect(m_pDeGhostBlendSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::deGhostBlendSliderValueChanged);
    layout->addWidget(m_pDeGhostBlendSlider);

    m_pDeGhostSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"), "%", 1, 100, 5, 1,
                                     false,
                                     "stop:0 #3f3f3f, stop:0.17 #ffffff, stop:0.32 #3f3f3f, stop:0.44 #ffffff, "
                                     "stop:0.55 #3f3f3f, stop:0.65 #ffffff, stop:0.74 #3f3f3f, stop:0.82 #ffffff, "
                                     "stop:0.89 #3f3f3f, stop:0.95 #ffffff, stop:1.00 #3f3f3f",
                                     false);
    m_pDeGhostSlider->SetCenterValueF(0.5f);
    m_pDeGhostSlider->setToolTip(Tip(tr("RAW DeGhost Slider Schärfe")));
    connect(m_pDeGhostSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::deGhostSliderValueChanged);
    layout->addWidget(m_pDeGhostSlider);

    m_pDeGhostPanoramaCheckBox = new QCheckBox(tr("panorama checkbox"), m_pDeGhostGroupBox);
    m_pDeGhostPanoramaCheckBox->setToolTip(Tip(tr("tooltip panorama checkbox")));
    connect(m_pDeGhostPanoramaCheckBox, &QCheckBox::clicked, this,
            &HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked);
    layout->addWidget(m_pDeGhostPanoramaCheckBox);

    m_pContentLayout->addWidget(m_pDeGhostGroupBox);
}

// Builds the depth-map controls and leaves the group hidden. The widgets exist from then on, so
// code that reads them finds valid start values even while nothing is shown.
void HDROperatorDockWidget::CreateDepthmapGroup()
{
    m_pDepthmapGroupBox = new QGroupBox(tr("Tiefenkarte"), m_pContentWidget);
    auto* layout = new QVBoxLayout(m_pDepthmapGroupBox);
    m_pDepthmapInvertButton = new QPushButton(tr("Tiefenkarte invertieren"), m_pDepthmapGroupBox);
    m_pDepthmapInvertButton->setToolTip(Tip(tr("tooltip Tiefenkarte invertieren checkbox")));
    m_pDepthmapInvertButton->setFixedHeight(24);
    // Checkable, so the button keeps the inversion as its own state. The click slot only announces
    // an update; whoever recalculates has to read the state from the button.
    m_pDepthmapInvertButton->setCheckable(true);
    connect(m_pDepthmapInvertButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapInvertButtonClicked);
    layout->addWidget(m_pDepthmapInvertButton);
    m_pDepthmapSmoothSlider = new HDRSlider(m_pDepthmapGroupBox, tr("Depthmap Glättung"), "-", "+", "%", 0, 100, 10, 1,
                                            false, " ", false);
    m_pDepthmapSmoothSlider->SetValueF(0.5f);
    m_pDepthmapSmoothSlider->SetCenterValueF(0.5f);
    m_pDepthmapSmoothSlider->setToolTip(Tip(tr("Tooltip Depthmap Smooth Slider")));
    connect(m_pDepthmapSmoothSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::depthmapSmoothSliderValueChanged);
    layout->addWidget(m_pDepthmapSmoothSlider);
    m_pDepthmapSaveButton =
        new QPushButton(QIcon::fromTheme("TiefenkarteSpeichern"), tr("Tiefenkarte speichern"), m_pDepthmapGroupBox);
    m_pDepthmapSaveButton->setToolTip(Tip(tr("tooltip Tiefenkarte speichern button")));
    m_pDepthmapSaveButton->setFixedHeight(30);
    connect(m_pDepthmapSaveButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapSaveButtonClicked);
    layout->addWidget(m_pDepthmapSaveButton);
    m_pContentLayout->addWidget(m_pDepthmapGroupBox);
    m_pDepthmapGroupBox->hide();
}

// Builds the compression slider, its three shortcut buttons, the curve preview and the
// dynamic-range line. The group ends up hidden, but its slider and labels stay usable by the other
// methods.
void HDROperatorDockWidget::CreateSigmoidGroup()
{
    m_pSigmoidGroupBox = new QGroupBox(tr("HDR-Dynamik"), m_pContentWidget);
    auto* layout = new QVBoxLayout(m_pSigmoidGroupBox);
    m_pSigmoidSlider = new HDRSlider(m_pSigmoidGroupBox, tr("Kompression"), "-", "+", "%", -100, 100, 10, 1, false,
                                     " ", false);
    m_pSigmoidSlider->SetValueF(0.5f);
    m_pSigmoidSlider->SetCenterValueF(0.5f);
    m_pSigmoidSlider->setToolTip(Tip(tr("HDR Dynamik Slider Tooltip")));
    connect(m_pSigmoidSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::sigmoidSliderValueChanged);
    layout->addWidget(m_pSigmoidSlider);

    auto* row = new QHBoxLayout();
    // The buttons get m_pSigmoidGroupBox as parent, so the group box must exist before the first
    // call. The three widths add up to 85 + 70 + 85 = 240 pixels, which stays within the 255
    // pixels of the curve below.
    auto makeButton = [this](const QString& text, int width, const QString& tip) {
        auto* b = new QPushButton(text, m_pSigmoidGroupBox);
        b->setFixedSize(width, 20);
        b->setToolTip(Tip(tip));
        return b;
    };
    m_pSigmoidDarkButton = makeButton(tr("Hochkontrast"), 85, tr("Tooltip Sigmoid Hochkontrast Button"));
    m_pSigmoidOptimalButton = makeButton(tr("Optimal"), 70, tr("Tooltip Sigmoid Optimal Button"));
    m_pSigmoidBrightButton = makeButton(tr("Komprimiert"), 85, tr("Tooltip Sigmoid Komprimiert Button"));
    connect(m_pSigmoidDarkButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidDarkButtonClicked);
    connect(m_pSigmoidOptimalButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidOptimalButtonClicked);
    connect(m_pSigmoidBrightButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidBrightButtonClicked);
    row->addWidget(m_pSigmoidDarkButton, 0, Qt::AlignLeft);
    row->addWidget(m_pSigmoidOptimalButton, 0, Qt::AlignHCenter);
    row->addWidget(m_pSigmoidBrightButton, 0, Qt::AlignRight);
    layout->addLayout(row);

    m_pSigmoidLabel = new QLabel(m_pSigmoidGroupBox);
    m_pSigmoidLabel->setFixedSize(kCurveWidth, kCurveHeight);
    m_pSigmoidLabel->setToolTip(Tip(tr("tooltip HDR Dynamik Label Tooltip")));
    layout->addWidget(m_pSigmoidLabel);
    m_pHDRContrastLabel = new QLabel(m_pSigmoidGroupBox);
    m_pHDRContrastLabel->setFixedSize(kCurveWidth, 20);
    m_pHDRContrastLabel->setToolTip(Tip(tr("tooltip HDR Dynamik anzeige")));
    layout->addWidget(m_pHDRContrastLabel);

    m_pContentLayout->addWidget(m_pSigmoidGroupBox);
    // Called after both the slider and the label exist, because the method returns without
    // painting if either is null. The label thus holds a curve from the start.
    UpdateHDRSigmoidLabel();
    m_pSigmoidGroupBox->hide();
}

// ---- de-ghosting -------------------------------------------------------------------------------------

void HDROperatorDockWidget::CopyDeGhostToRawDevelopment()
{
    OperatorDockEnvironment::Get().SetRawDevelopmentDeGhost(*this);
}

// The method list is usable only with both check marks set: local alignment on and the group
// itself on. Call this again after either check mark is changed by code, since a checkable group
// box also switches its children on and off.
void HDROperatorDockWidget::SetDeGhostComboBoxTypeDisabledState()
{
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostLocalCheckBox->isChecked() && m_pDeGhostGroupBox->isChecked());
}

// Changes the check mark silently: it neither copies the RAW settings nor starts de-ghosting. A
// caller that needs either has to do it separately.
void HDROperatorDockWidget::SetDeGhostPanoramaByState(bool on)
{
    const bool blocked = m_pDeGhostPanoramaCheckBox->blockSignals(true);
    m_pDeGhostPanoramaCheckBox->setChecked(on);
    m_pDeGhostPanoramaCheckBox->blockSignals(blocked);
}

void HDROperatorDockWidget::deGhostLocalCheckBoxClicked()
{
    CopyDeGhostToRawDevelopment();
    // The group's check mark is not tested here because an unchecked group disables its children,
    // so the user can click this box only while the group is on.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostLocalCheckBox->isChecked());
    OperatorDockEnvironment::Get().DeGhostFull();
}

void HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged(int)
{
    CopyDeGhostToRawDevelopment();
    OperatorDockEnvironment::Get().DeGhostFull();
}

void HDROperatorDockWidget::deGhostSliderValueChanged()
{
    CopyDeGhostToRawDevelopment();
    OperatorDockEnvironment::Get().DeGhostFull();
}

void HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked()
{
    CopyDeGhostToRawDevelopment();
    OperatorDockEnvironment::Get().DeGhostFull();
}

// A changed blend strength asks for the HDR step only. The settings are still copied first, so
// that this step and the RAW development work with the same value.
void HDROperatorDockWidget::deGhostBlendSliderValueChanged()
{
    CopyDeGhostToRawDevelopment();
    OperatorDockEnvironment::Get().DeGhostHDROnly();
}

// Returns true for "go on". If the environment wants no confirmation, that is the answer without
// any box; otherwise exec() blocks until the box is closed, and only the yes button gives true.
bool HDROperatorDockWidget::AskDeGhostQuestion(const QString& title, const QString& text)
{
    if (!OperatorDockEnvironment::Get().AskForConfirmation()) return true;
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    box.exec();
    return box.YesClicked();
}

// At this point Qt has already toggled the group. The new state is stored first, and the question
// can then take it back. Switching on leads to a full de-ghosting run, switching off to an erase,
// and a "no" to neither.
void HDROperatorDockWidget::deGhostGroupBoxClicked()
{
    CopyDeGhostToRawDevelopment();
    SetDeGhostComboBoxTypeDisabledState();
    // While the group is not on screen, the new state is stored but no question is asked and
    // neither de-ghosting nor erasing starts.
    if (!m_pDeGhostGroupBox->isVisible()) return;
    const bool checked = m_pDeGhostGroupBox->isChecked();
    const bool yes =
        checked ? AskDeGhostQuestion(tr("automatische Geisterbildkorrektur aktivieren?"),
                                     tr("Sollen die aktuellen Gewichte wirklich gelöscht und die automatische "
                                        "Geisterbildkorrektur aktiviert werden?"))
                : AskDeGhostQuestion(tr("automatische Geisterbildkorrektur deaktivieren?"),
                                     tr("Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur "
                                        "deaktiviert werden?"));
    if (!yes) {
        // Undoes the toggle. The settings already hold the refused state from the copy at the top,
        // so they must be written again after the check mark is back; the enabled state of the
        // method list follows it as well.
        m_pDeGhostGroupBox->setChecked(!checked);
        CopyDeGhostToRawDevelopment();
        SetDeGhostComboBoxTypeDisabledState();
        return;
    }
    if (checked)
        OperatorDockEnvironment::Get().DeGhostFull();
    else
        OperatorDockEnvironment::Get().DeGhostErase();
}

// The opposite direction of CopyDeGhostToRawDevelopment: loads the stored values into the
// controls. No de-ghosting is started here.
void HDROperatorDockWidget::SetDeGhostValuesFromRAWDevelopment()
{
    const SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    // Signals of these five are blocked while loading. Without that, the first index change would
    // run deGhostLocalComboBoxIndexChanged, which copies the half-loaded dock back into the
    // settings and starts a full run. The group box needs no entry, since its slot hangs on
    // clicked, which setChecked() does not emit. The size of blocked and both loop limits must
    // match this list.
    QObject* const controls[] = {m_pDeGhostLocalCheckBox, m_pDeGhostLocalComboBox, m_pDeGhostBlendSlider,
                                 m_pDeGhostSlider, m_pDeGhostPanoramaCheckBox};
    bool blocked[5];
    for (int i = 0; i < 5; ++i) blocked[i] = controls[i]->blockSignals(true);
    m_pDeGhostGroupBox->setChecked(raw.m_bDeGhostGroup);
    m_pDeGhostLocalCheckBox->setChecked(raw.m_bDeGhostLocal);
    m_pDeGhostLocalComboBox->setCurrentIndex(raw.m_iDeGhostLocalMethod);
    // Has to follow the group box and the local check box, because it reads both.
    SetDeGhostComboBoxTypeDisabledState();
    m_pDeGhostBlendSlider->SetValueF(raw.m_fDeGhostBlendSlider);
    m_pDeGhostSlider->SetValueF(raw.m_fDeGhostSlider);
    m_pDeGhostPanoramaCheckBox->setChecked(raw.m_bDeGhostPanorama);
    // Restores the earlier state instead of simply unblocking, so a control that a caller had
    // already blocked stays blocked.
    for (int i = 0; i < 5; ++i) controls[i]->blockSignals(blocked[i]);
}

// ---- compression curve -------------------------------------------------------------------------------

void HDROperatorDockWidget::UpdateHDRSigmoidLabel()
{
    if (!m_pSigmoidLabel || !m_pSigmoidSlider) return;
    QImage image(kCurveWidth, kCurveHeight, QImage::Format_ARGB32);
    if (image.isNull()) return;
    // The image's lines are 1,020 bytes, the curve's stride of 255 pixels.
    MP_UI_argb_paintHDRsigmoidCurve(reinterpret_cast<unsigned int*>(image.bits()), kCurveWidth, kCurveHeight,
                                    kCurveWidth, m_pSigmoidSlider->GetValueF());
    m_pSigmoidLabel->setPixmap(QPixmap::fromImage(image));
}

void HDROperatorDockWidget::sigmoidSliderValueChanged()
{
    UpdateHDRSigmoidLabel();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::optimizeSigmoidByValue(float exponent)
{
    // Outside the range of a real average, so for any c of 0 or more the first pass differs by at
    // least 1 and a second pass follows.
    float previous = -1.0f;
    for (int passes = 1; passes <= 10; ++passes) {
        int w = 0, h = 0;
        // Fetched anew in each pass, because the update requested at the end of the previous pass
        // may have changed the buffer or its size. Without a buffer c counts as 0, which puts the
        // slider at 1.0.
        const unsigned short* buffer = OperatorDockEnvironment::Get().GetActualHDRBuffer(&w, &h);
        const float c = buffer ? MP_UI_GetAverageLuminanceFull(buffer, float(w), float(h)) : 0.0f;
        m_pSigmoidSlider->SetValueF(std::pow(1.0f - c, exponent));
        sigmoidSliderValueChanged();
        // Ends the search once c moves by no more than 0.01 between passes: 0.42 after 0.425
        // stops, 0.42 after 0.45 goes on. The negated comparison also stops on NaN, and ten passes
        // are the limit if the values keep swinging.
        if (!(std::fabs(previous - c) > 0.01f) || passes > 9) break;
        previous = c;
    }
}

void HDROperatorDockWidget::CountStatistic(const QString& key) { OperatorDockEnvironment::Get().HandleStatisticValue(key, 1); }

void HDROperatorDockWidget::sigmoidDarkButtonClicked()
{
    CountStatistic("m_iHDRDynamicHighUsed");
    optimizeSigmoidByValue(6.0f);
}

void HDROperatorDockWidget::sigmoidOptimalButtonClicked()
{
    CountStatistic("m_iHDRDynamicOptimalUsed");
    optimizeSigmoidByValue(2.2f);
}

void HDROperatorDockWidget::sigmoidBrightButtonClicked()
{
    CountStatistic("m_iHDRDynamicCompressedUsed");
    optimizeSigmoidByValue(0.5f);
}

// Shows the range of the exposure series as a ratio and in exposure values. Without a series the
// old text stays. In preview mode with the preview button visible, a hint replaces the numbers.
void HDROperatorDockWidget::UpdateHDRContrastLabel()
{
    if (!g_pExposureSeries) return;
    const float r = g_pExposureSeries->m_fDynamicRange;
    if (COptions::getInstance()->m_bPreviewMode && OperatorDockEnvironment::Get().IsPreviewModeButtonVisible()) {
        m_pHDRContrastLabel->setText(tr("Dynamik: nur im Vollbild-Modus"));
        return;
    }
    // The EV figure is log2(range + 1): a range of 1023 gives "1023:1 (10.00 EV)". The added 1
    // keeps a range of 0 at 0 EV instead of minus infinity.
    m_pHDRContrastLabel->setText(QString::asprintf("Dynamik: %.0lf:1 (%5.2f EV)", double(r), std::log2(double(r) + 1.0)));
}

// ---- depth map ---------------------------------------------------------------------------------------

void HDROperatorDockWidget::SetDepthmapGroupboxVisible(bool visible) { (void)visible; }

void HDROperatorDockWidget::depthmapInvertButtonClicked() { emit operatorUpdatedForced(); }

void HDROperatorDockWidget::depthmapSmoothSliderValueChanged() { emit operatorUpdatedForced(); }

void HDROperatorDockWidget::depthmapSaveButtonClicked() { OperatorDockEnvironment::Get().SaveDepthMap(); }
