// The assistant areas of the dock beside the optimiser: film type, light
// mood, colour-space adaption, information lines, HDR algorithms, point of
// interest, magnifier, structure, grey conversion and colour tones.
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GUI_ComboBox.h"
#include "core/MP_settings.h"
#include "hdrcollapsible.h"
#include "hdrframe.h"
#include "hdroperatordock.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessingdock.h"
#include "hdrslider.h"
#include "postprocessing.h"
#include "ppdockenvironment.h"
#include "views/MP_calc_draw.h"

namespace {
// The text goes into the rich-text markup as it stands, so characters such as "<" in it would be
// read as tags. Text that comes from outside the translations has to be escaped first, as
// UpdateRadarTooltip does with the shortcut keys.
QString tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Takes the bare tooltip text and wraps it with tip() itself, so callers must not wrap it
// beforehand. The parent owns the returned button.
QPushButton* iconButton(QWidget* parent, const char* icon, const QString& tooltip, int w, int h)
{
    auto* b = new QPushButton(QIcon::fromTheme(icon), QString(), parent);
    // A width of 0 or less fixes the height alone and leaves the width to the layout.
    if (w > 0)
        b->setFixedSize(w, h);
    else
        b->setFixedHeight(h);
    b->setToolTip(tip(tooltip));
    return b;
}

// The magnifier's picture.
constexpr int kRadarW = 262;
constexpr int kRadarH = 196;
// The film table's grainstrength column.
constexpr int kGrainStrength = 6;
// The engine's per-pixel luminance map of the "Supersampling" choice.
constexpr int kSupersamplingLumMode = 4641;

// Neighbouring rows, the last and the first included, differ in one channel. A blend between two
// of them therefore moves a single channel between 0.1 and 1.0, and the colour runs round the
// circle without a jump.
const float kToneSectors[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                                  {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};

// Turns a hue from 0 to 1 into RGB by blending the two sector colours next to it. For h = 0.25, x
// is 1.5, so i = 1 and t = 0.5: halfway between rows 1 and 2 gives (0.55, 1.0, 0.1).
void toneColour(float h, float* rgb)
{
    const float x = 6.0f * h;
    const int i = int(x);
    const float t = x - std::floor(x);
    // The modulo keeps both row numbers within 0 to 5. At h = 1.0, i is 6 and i + 1 is 7, which
    // wrap to rows 0 and 1 with t = 0, so the end of the circle has the same colour as its start.
    for (int c = 0; c < 3; ++c)
        rgb[c] = kToneSectors[((i % 6) + 6) % 6][c] * (1.0f - t) + kToneSectors[(((i + 1) % 6) + 6) % 6][c] * t;
}
}  // namespace

// Used after a change to the layers that leaves the HDR image itself as it is: film type, light
// mood, grey conversion and colour tones. The caller must have stored the new settings first,
// because the recalculation is requested straight away. Previews are stopped before that request
// and created again after it.
void HDRPostProcessingDockWidget::GuardedLayerRefresh()
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    env.StopAllPreviews();
    RequestRecalculation(true);
    env.CreateAllPreviews(true);
}

// The heavier variant of GuardedLayerRefresh for a changed fusion mode, metric or algorithm. The
// forced HDR update has to come before the recalculation request, as the processing builds on the
// HDR image, and after the previews have been stopped.
void HDRPostProcessingDockWidget::GuardedHDRRefresh()
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    env.StopAllPreviews();
    env.UpdateHDRForced();
    RequestRecalculation(true);
    env.CreateAllPreviews(true);
}

// ---- film type -------------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeFilmtypes()
{
    m_pFilmtypeArea = NewArea(tr("Filmtyp"));
    m_pFilmtypeArea->layout()->setContentsMargins(11, 5, 11, 11);
    auto* row = new QHBoxLayout;
    m_pFilmTypeBrowserButton = iconButton(m_pFilmtypeArea, "HDRBrowser", tr("Tooltip FilmType Browser Button"), 32, 26);
    m_pFilmTypeResetButton = iconButton(m_pFilmtypeArea, "FilmTypeToDefault", tr("Tooltip Filmtyp ResetButton"), 17, 20);
    m_pFilmTypeResetButton->setEnabled(false);
    m_pFilmTypeComboBox = new GUI::CComboBox(m_pFilmtypeArea);
    m_pFilmTypeComboBox->setMaxVisibleItems(30);
    m_pFilmTypeComboBox->setFixedHeight(26);
    m_pFilmTypeComboBox->setStyleSheet("font: 10px;");
    m_pFilmTypeComboBox->setToolTip(tip(tr("Tooltip Filmtyp")));
    m_pFilmTypePreButton = iconButton(m_pFilmtypeArea, "FilmTypPre", tr("Tooltip Filmtyp PreButton"), 17, 20);
    m_pFilmTypePostButton = iconButton(m_pFilmtypeArea, "FilmTypPost", tr("Tooltip Filmtyp PostButton"), 17, 20);
    m_pFilmTypePreButton->setCheckable(true);
    m_pFilmTypePostButton->setCheckable(true);
    // The two buttons mirror one engine setting: 0 checks the first, 1 the second.
    // SetFilmTypPrePost writes it back with the same meaning.
    m_pFilmTypePreButton->setChecked(MP_UI_GetFilmTypeAfterPPMode() == 0);
    m_pFilmTypePostButton->setChecked(MP_UI_GetFilmTypeAfterPPMode() == 1);
    m_pFilmTypePostButton->hide();
    row->addWidget(m_pFilmTypeBrowserButton);
    row->addWidget(m_pFilmTypeResetButton);
    row->addWidget(m_pFilmTypeComboBox);
    row->addWidget(m_pFilmTypePreButton);
    row->addWidget(m_pFilmTypePostButton);
    static_cast<QVBoxLayout*>(m_pFilmtypeArea->layout())->addLayout(row);

    // Both film sliders get their start values before their signals are connected further down, so
    // building the area sets off no recalculation.
    m_pFilmTypeIntensitySlider = new HDRSlider(m_pFilmtypeArea, tr("Intensität"), tr("schwach"), tr("stark"), "%", 0,
                                               100, 10, 1, false, "stop:0 #1f1f1f, stop:1 #dfdfdf", false);
    m_pFilmTypeIntensitySlider->SetCenterValueF(1.0f);
    m_pFilmTypeIntensitySlider->SetToCenterValue();
    m_pFilmTypeIntensitySlider->SetKeyPressInterval(400);
    m_pFilmTypeIntensitySlider->setToolTip(tip(tr("tooltip Filmtype Intensity Slider")));
    m_pFilmTypeIntensitySlider->hide();
    m_pFilmTypeGrainSlider = new HDRSlider(
        m_pFilmtypeArea, tr("Körnung"), tr("gering"), tr("hoch"), "%", 0, 100, 10, 1, false,
        "stop:0 #6f6f6f, stop:0.1 #8f8f8f, stop:0.2 #5f5f5f, stop:0.3 #9f9f9f, stop:0.4 #5f5f5f, stop:0.5 #afafaf, "
        "stop:0.6 #4f4f4f, stop:0.7 #bfbfbf, stop:0.8 #3f3f3f, stop:0.9 #cfcfcf, stop:1 #2f2f2f",
        false);
    m_pFilmTypeGrainSlider->SetCenterValueF(0.2f);
    m_pFilmTypeGrainSlider->SetToCenterValue();
    m_pFilmTypeGrainSlider->SetKeyPressInterval(400);
    m_pFilmTypeGrainSlider->setToolTip(tip(tr("tooltip Filmtype Graining Slider")));
    m_pFilmTypeGrainSlider->hide();
    m_pFilmtypeArea->layout()->addWidget(m_pFilmTypeIntensitySlider);
    m_pFilmtypeArea->layout()->addWidget(m_pFilmTypeGrainSlider);

    // The one reader of the installation's table; it refuses a damaged file
    // whole, so then the list stays empty and every pass reads "no film".
    QVector<CPostProcessing::SFilmTypeRow> rows;
    CPostProcessing::LoadFilmTypeTable(CPostProcessing::FilmTypeTablePath(), &rows);
    std::printf("filmtypes: ");
    int film = 0;
    // Films are numbered without the separators, and the number is kept as item data. With the
    // rows film, separator, film the combo box indexes are 0, 1, 2 but the film numbers are 0 and
    // 1. Code that needs the film must therefore ask FilmTyp() and not use the combo box index.
    for (const CPostProcessing::SFilmTypeRow& r : rows) {
        if (r.separator)
            m_pFilmTypeComboBox->insertSeparator(m_pFilmTypeComboBox->count());
        else
            m_pFilmTypeComboBox->addItem(QIcon(), r.name, film++);
        std::printf("%s, ", r.name.toUtf8().constData());
    }
    std::printf("\n");
    std::fflush(stdout);

    connect(m_pFilmTypeBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked);
    connect(m_pFilmTypeResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypResetButtonClicked);
    // Connected after the list is filled: adding the first item to an empty combo box already
    // changes its current index, which would otherwise run filmTypIndexChanged and a refresh in
    // the middle of building the dock.
    connect(m_pFilmTypeComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::filmTypIndexChanged);
    connect(m_pFilmTypePreButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filmTypPreButtonClicked);
    connect(m_pFilmTypePostButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypPostButtonClicked);
    connect(m_pFilmTypeIntensitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::filmTypIntensitySliderChanged);
    connect(m_pFilmTypeGrainSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::filmTypGrainingSliderChanged);
}

// Reads the film number from the item data, not the list position. Without a current item the data
// is an invalid QVariant, which converts to 0, the same as no film. The null check lets the getter
// be called before the area has been built; the next two getters work the same way.
int HDRPostProcessingDockWidget::FilmTyp() const
{
    return m_pFilmTypeComboBox ? m_pFilmTypeComboBox->currentData(Qt::UserRole).toInt() : 0;
}

float HDRPostProcessingDockWidget::FilmIntensity() const
{
    return m_pFilmTypeIntensitySlider ? m_pFilmTypeIntensitySlider->GetValueF() : 0.0f;
}

float HDRPostProcessingDockWidget::FilmGrain() const
{
    return m_pFilmTypeGrainSlider ? m_pFilmTypeGrainSlider->GetValueF() : 0.0f;
}

// Brings the sliders, the environment and the current processing in line with the chosen film,
// without a recalculation. filmTypIndexChanged adds the refresh, so a caller with more changes to
// make can use this part alone.
void HDRPostProcessingDockWidget::handleFilmTypIndexChanged()
{
    const int f = FilmTyp();
    m_pFilmTypeResetButton->setEnabled(f != 0);
    // While signals are blocked, the slider's own slot can't start a recalculation for a
    // half-applied film. The earlier blocking state is put back instead of a plain false, so a
    // block set by a caller survives.
    const bool b1 = m_pFilmTypeIntensitySlider->blockSignals(true);
    m_pFilmTypeIntensitySlider->SetValueF(1.0f);
    m_pFilmTypeIntensitySlider->blockSignals(b1);
    SFilmTypeValues values{};
    const bool b2 = m_pFilmTypeGrainSlider->blockSignals(true);
    // The film's own grain becomes the slider's centre, so returning to the centre gives back the
    // grain of this film. If the film has no values, grain is 0.
    m_pFilmTypeGrainSlider->SetCenterValueF(GetFilmTypeValues(f, values) ? values[kGrainStrength] : 0.0f);
    m_pFilmTypeGrainSlider->SetToCenterValue();
    m_pFilmTypeGrainSlider->blockSignals(b2);
    // The film is set for the environment as a whole and for the current processing as well. Both
    // must have the new number before a refresh is requested.
    PostProcessingDockEnvironment::Get().SetAllFilmTypes(f);
    if (m_pCurrentPostProcessing) m_pCurrentPostProcessing->SetFilmTyp(f);
}

void HDRPostProcessingDockWidget::filmTypIndexChanged()
{
    handleFilmTypIndexChanged();
    GuardedLayerRefresh();
}

// Works through the combo box: a real index change emits currentIndexChanged, which runs
// filmTypIndexChanged with its refresh. If entry 0 is already chosen, no signal comes and nothing
// is recalculated.
void HDRPostProcessingDockWidget::filmTypResetButtonClicked() { m_pFilmTypeComboBox->setCurrentIndex(0); }

// The click has already toggled this button, so the other one is set to the opposite and exactly
// one of the pair ends up checked. setChecked doesn't emit clicked, so the two slots can't call
// each other.
void HDRPostProcessingDockWidget::filmTypPreButtonClicked()
{
    m_pFilmTypePostButton->setChecked(!m_pFilmTypePreButton->isChecked());
    SetFilmTypPrePost();
}

void HDRPostProcessingDockWidget::filmTypPostButtonClicked()
{
    m_pFilmTypePreButton->setChecked(!m_pFilmTypePostButton->isChecked());
    SetFilmTypPrePost();
}

// The mode is stored at once, but the picture depends on it only when a film is chosen. With film
// 0 the refresh is therefore left out, and the stored mode takes effect with the next film.
void HDRPostProcessingDockWidget::SetFilmTypPrePost()
{
    MP_UI_SetFilmTypeAfterPPMode(m_pFilmTypePreButton->isChecked() ? 0 : 1);
    if (FilmTyp() >= 1) GuardedLayerRefresh();
}

// ---- light mood --------------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeMultipleTonemapping()
{
    m_pMultipleTonemappingArea = NewArea(tr("Lichtwirkung"));
    m_pMultipleTonemappingArea->setToolTip(tip(tr("tooltip Lichtwirkung im Tonemapping")));
    auto* row = new QHBoxLayout;
    const QString texts[3] = {tr("Tageslicht"), tr("Dämmerung"), tr("Nacht")};
    const QString tips[3] = {tr("tooltip Lichtwirkung Tageslicht"), tr("tooltip Lichtwirkung Dämmerung"),
                             tr("tooltip Lichtwirkung Nacht")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(texts[i], m_pMultipleTonemappingArea);
        b->setCheckable(true);
        // Daylight is the start choice. The button's position in the array is also the mode number
        // handed to the engine, so texts, tips and buttons must keep the same order.
        b->setChecked(i == 0);
        b->setFixedHeight(20);
        b->setToolTip(tip(tips[i]));
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked);
        row->addWidget(b);
        m_apLightMoodButtons[i] = b;
    }
    static_cast<QVBoxLayout*>(m_pMultipleTonemappingArea->layout())->addLayout(row);
    m_pEdgeProtectSlider = new HDRSlider(m_pMultipleTonemappingArea, tr("Detailschutz"), "-", "+", "%", 0, 100, 10, 1,
                                         false, "stop:0 #7f7f7f, stop:1 #2f2f2f", false);
    m_pEdgeProtectSlider->SetCenterValueF(0.0f);
    m_pEdgeProtectSlider->SetToCenterValue();
    m_pEdgeProtectSlider->SetKeyPressInterval(400);
    m_pEdgeProtectSlider->setToolTip(tip(tr("tooltip TM Detailschutz Slider")));
    connect(m_pEdgeProtectSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked);
    m_pMultipleTonemappingArea->layout()->addWidget(m_pEdgeProtectSlider);
    // Sends the start state of the buttons and the slider to the engine once, so that it agrees
    // with what the dock shows before the user has touched anything.
    setTonemappingMultipleModeByButtonState();
    MP_UI_SetTMEdgeProtectExponentBySliderValue(m_pEdgeProtectSlider->GetValueF());
}

// Buttons to engine. If no button is checked, the engine keeps its mode; if several were, the one
// with the highest number would win.
void HDRPostProcessingDockWidget::setTonemappingMultipleModeByButtonState()
{
    int mode = -1;
    for (int i = 0; i < 3; ++i)
        if (m_apLightMoodButtons[i]->isChecked()) mode = i;
    if (mode >= 0) MP_UI_SetTonemappingMultipleMode(mode);
}

// The opposite direction, engine to buttons. A mode other than 1 or 2 falls back to the first
// button, so one button is checked in any case. setChecked emits no clicked signal, so this starts
// no recalculation.
void HDRPostProcessingDockWidget::setTonemappingMultipleButtonStateByMode()
{
    const int mode = MP_UI_GetTonemappingMultipleMode();
    for (int i = 0; i < 3; ++i) m_apLightMoodButtons[i]->setChecked(false);
    m_apLightMoodButtons[mode == 1 ? 1 : mode == 2 ? 2 : 0]->setChecked(true);
}

// Makes the three buttons exclusive by hand. It depends on sender() and so has to run as a slot:
// called directly, it would match no button and leave all three unchecked.
void HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked()
{
    const int before = MP_UI_GetTonemappingMultipleMode();
    // A click on the active button has just switched it off; this loop checks it again. The mode
    // then equals the one read before, and the method returns without a refresh.
    for (QPushButton* b : m_apLightMoodButtons) b->setChecked(b == sender());
    setTonemappingMultipleModeByButtonState();
    if (MP_UI_GetTonemappingMultipleMode() == before) return;
    GuardedLayerRefresh();
}

// The slider value is passed on as it is and the engine turns it into the exponent. Unlike a
// change of light mood, this asks for a recalculation alone and leaves the previews as they are.
void HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked()
{
    MP_UI_SetTMEdgeProtectExponentBySliderValue(m_pEdgeProtectSlider->GetValueF());
    RequestRecalculation(true);
}

// ---- smart colour-space adaption -------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeSCAArea()
{
    m_pSCAArea = NewArea(tr("intelligenter Farbraum (SCA)"));
    m_pSCAArea->setToolTip(tip(tr("tooltip intelligenter Farbraum (SCA) Groupbox")));
    m_pSCAComboBox = new GUI::CComboBox(m_pSCAArea);
    m_pSCAComboBox->addItems({tr("inaktiv"), tr("Bildmittelwert"), tr("Supersampling")});
    m_pSCAComboBox->setMaxVisibleItems(5);
    // Chosen before the signal is connected, so it doesn't request a recalculation. The call at
    // the end of this method applies it.
    m_pSCAComboBox->setCurrentIndex(1);
    m_pSCAComboBox->setToolTip(tip(tr("Tooltip SCA ComboBox")));
    connect(m_pSCAComboBox, &QComboBox::currentIndexChanged, this, &HDRPostProcessingDockWidget::SCAComboBoxClicked);
    m_pSCAArea->layout()->addWidget(m_pSCAComboBox);
    SetSCAByComboBoxIndex();
}

// Translates the list position into two engine settings. Entry 0 gives mode 0 and (false, false),
// entry 1 gives mode 0 and (true, false), entry 2 gives kSupersamplingLumMode and (true, true).
// Reordering the list entries would change these meanings.
void HDRPostProcessingDockWidget::SetSCAByComboBoxIndex()
{
    const int i = m_pSCAComboBox->currentIndex();
    // An index of -1 means that nothing is chosen; the settings then stay as they were.
    if (i < 0 || i > 2) return;
    MP_UI_SetAdaptiveLumPerPixelMode(i == 2 ? kSupersamplingLumMode : 0);
    PostProcessingDockEnvironment::Get().SetLuminanceAutoMode(i >= 1, i == 2);
}

void HDRPostProcessingDockWidget::SCAComboBoxClicked()
{
    SetSCAByComboBoxIndex();
    RequestRecalculation(true);
}

// ---- information lines ---------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeExpertInfoArea()
{
    m_pExpertInfoArea = NewArea(tr("Informations-Assistent"));
    m_pExpertInfoArea->setMinimumWidth(280);
    m_pExpertInfoArea->setToolTip(tip(tr("tooltip Informations-Assistent")));
    auto* layout = static_cast<QVBoxLayout*>(m_pExpertInfoArea->layout());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    struct SLine {
        const char* icon;
        QString iconTip, label;
        const char* clear;
        QString clearTip;
    };
    // The row order is a fixed contract: RecalcExpertInfoArea and infoAreaClearButtonClicked
    // address the lines by number, with 1 for the film and 2 for the optimiser. A new line has to
    // be appended, or both methods changed with it.
    const SLine lines[5] = {
        {"InfoArea_Farbfilter", tr("tooltip InfoArea ColorFilter Button"), tr("Farbfilter aktiv"), "InfoArea_Default",
         tr("tooltip InfoArea ColorFilter Clear Button")},
        {"InfoArea_Fotofilm", tr("tooltip InfoArea FilmType Button"), tr("Fotofilm aktiv"), "InfoArea_Default",
         tr("tooltip InfoArea FilmType Clear Button")},
        {"InfoArea_Optimizer", tr("tooltip InfoArea Optimizer Button"), tr("Optimierungs-Assistent aktiv"),
         "InfoArea_Clear", tr("tooltip InfoArea Optimizer Clear Button")},
        {"InfoArea_HSLBlend", tr("tooltip InfoArea HSLBlend Button"), tr("X Color aktiv"), "InfoArea_Default",
         tr("tooltip InfoArea HSLBlend Clear Button")},
        {"InfoArea_Farbtonung", tr("tooltip InfoArea ColorTone Button"), tr("Farbtonung aktiv"), "InfoArea_Default",
         tr("tooltip InfoArea ColorTone Clear Button")}};
    for (int i = 0; i < 5; ++i) {
        auto* row = new QHBoxLayout;
        QPushButton* icon = iconButton(m_pExpertInfoArea, lines[i].icon, lines[i].iconTip, 20, 20);
        icon->setFlat(true);
        auto* label = new QLabel(lines[i].label, m_pExpertInfoArea);
        QPushButton* clear = iconButton(m_pExpertInfoArea, lines[i].clear, lines[i].clearTip, 20, 20);
        clear->setFlat(true);
        connect(icon, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::finishModeButtonClicked);
        connect(clear, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::infoAreaClearButtonClicked);
        row->addWidget(icon);
        row->addWidget(label);
        row->addWidget(clear);
        layout->addLayout(row);
        // The column order is icon, label, clear button. Column 2 is what the clear slot compares
        // the sender with, while the visibility loop treats the three widgets alike.
        m_apInfoLines[i][0] = icon;
        m_apInfoLines[i][1] = label;
        m_apInfoLines[i][2] = clear;
    }
    m_pInfoNothingLabel = new QLabel(tr("keine Sonderfunktionen aktiv"), m_pExpertInfoArea);
    m_pExpertInfoLabel = m_pInfoNothingLabel;
    auto* last = new QHBoxLayout;
    last->addWidget(m_pInfoNothingLabel);
    layout->addLayout(last);
}

// Derives the visible lines from the current state of the film list and the optimiser button and
// stores nothing itself. It has to be called again whenever one of the two has changed.
void HDRPostProcessingDockWidget::RecalcExpertInfoArea()
{
    const bool film = m_pFilmTypeComboBox && m_pFilmTypeComboBox->currentIndex() != 0;
    const bool optimizer = m_pOptimizerAllOnButton && m_pOptimizerAllOnButton->isChecked();
    const bool shown[5] = {false, film, optimizer, false, false};
    for (int i = 0; i < 5; ++i)
        for (QWidget* w : m_apInfoLines[i]) w->setVisible(shown[i]);
    // The placeholder text appears exactly when neither the film line nor the optimiser line is
    // shown, so the area doesn't look empty.
    m_pInfoNothingLabel->setVisible(!film && !optimizer);
}

// The film line's clear button chooses "no film type", as the film area's
// reset button does: a clear button that leaves its line standing would
// read as broken.
void HDRPostProcessingDockWidget::infoAreaClearButtonClicked()
{
    // click() goes through the button's normal path, so whatever is connected to it runs as if the
    // user had pressed it in the optimiser area.
    if (sender() == m_apInfoLines[2][2])
        m_pOptimizerAllOffButton->click();
    else if (sender() == m_apInfoLines[1][2])
        filmTypResetButtonClicked();
    // Comes last because it reads the button and list states that the branches above have just
    // changed.
    RecalcExpertInfoArea();
}

// ---- HDR algorithm area ----------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeHDRAlgorithmArea()
{
    m_pHDRAlgorithmArea = NewArea(tr("HDR Algorithmen"));
    m_pHDRAlgorithmArea->setToolTip(tip(tr("tooltip HDR Algorithmen")));
    auto* layout = static_cast<QVBoxLayout*>(m_pHDRAlgorithmArea->layout());
    layout->setSpacing(4);
    // The operator dock may not exist yet. Each use below is therefore guarded, and its texts and
    // lists are copied only if it is there.
    HDROperatorDockWidget* op = g_pHDROperatorDockWidget;

    auto* row1 = new QHBoxLayout;
    m_pHDRMode1Button = new QPushButton(QIcon::fromTheme("HDRMode1"), QString(), m_pHDRAlgorithmArea);
    m_pHDRMode2Button = new QPushButton(QIcon::fromTheme("HDRMode2"), QString(), m_pHDRAlgorithmArea);
    for (QPushButton* b : {m_pHDRMode1Button, m_pHDRMode2Button}) {
        b->setFixedHeight(32);
        b->setCheckable(true);
        b->setFlat(true);
        // Both mode buttons share one slot, which tells them apart by its sender.
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::hdrFusionButtonClicked);
        row1->addWidget(b);
    }
    // Start state of this pair; setChecked emits no clicked signal, so the fusion mode of the
    // operator dock isn't touched by it.
    m_pHDRMode2Button->setChecked(true);
    if (op && op->m_pHDRMode1Button) m_pHDRMode1Button->setToolTip(op->m_pHDRMode1Button->toolTip());
    if (op && op->m_pHDRMode2Button) m_pHDRMode2Button->setToolTip(op->m_pHDRMode2Button->toolTip());
    layout->addLayout(row1);

    m_pFusionMetricLabel = new QLabel(m_pHDRAlgorithmArea);
    m_pFusionMetricLabel->setFixedWidth(80);
    if (op && op->m_pHDRMode2Button && op->m_pFusionMetricLabel) m_pFusionMetricLabel->setText(op->m_pFusionMetricLabel->text());
    layout->addWidget(m_pFusionMetricLabel);

    auto* row2 = new QHBoxLayout;
    m_pFusionMetricBrowserButton =
        iconButton(m_pHDRAlgorithmArea, "HDRBrowser", tr("Tooltip HDR64 Fusion Metric Browser Button"), 32, 26);
    m_pFusionMetricBrowserButton->setFlat(true);
    m_pFusionMetricCombo = new GUI::CComboBox(m_pHDRAlgorithmArea);
    m_pFusionMetricCombo->setFixedHeight(26);
    m_pFusionMetricCombo->setMaxVisibleItems(10);
    row2->addWidget(m_pFusionMetricBrowserButton);
    row2->addWidget(m_pFusionMetricCombo);
    layout->addLayout(row2);

    layout->addWidget(new QLabel(tr("Algorithmus"), m_pHDRAlgorithmArea));
    auto* row3 = new QHBoxLayout;
    m_pHDRAlgorithmBrowserButton =
        iconButton(m_pHDRAlgorithmArea, "HDRBrowser", tr("Tooltip HDR-Algorithmen Browser Button"), 32, 26);
    m_pHDRAlgorithmBrowserButton->setFlat(true);
    m_pHDRAlgorithmCombo = new GUI::CComboBox(m_pHDRAlgorithmArea);
    m_pHDRAlgorithmCombo->setToolTip(tip(tr("Tooltip Algorithm ComboBox")));
    m_pHDRAlgorithmCombo->setFixedHeight(26);
    row3->addWidget(m_pHDRAlgorithmBrowserButton);
    row3->addWidget(m_pHDRAlgorithmCombo);
    layout->addLayout(row3);

    // Runs before the connections below, so choosing the first entries while the lists are filled
    // can't reach the slots, which would write back to the operator dock and force an HDR update.
    FillHDRAlgorithmLists();

    connect(m_pFusionMetricBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::HDRFusionMetricBrowserButtonClicked);
    connect(m_pFusionMetricCombo, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::hdrFusionMetricComboBoxIndexChanged);
    connect(m_pHDRAlgorithmBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::HDRAlgorithmBrowserButtonClicked);
    connect(m_pHDRAlgorithmCombo, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::HDRAlgorithmComboBoxIndexChanged);
}

// The operator dock holds the real fusion setting. This slot puts the choice into that dock's
// combo box and then starts the refresh from there, so both docks work on one state.
void HDRPostProcessingDockWidget::hdrFusionButtonClicked()
{
    auto* b = qobject_cast<QPushButton*>(sender());
    // A checkable button toggles before its slot runs. Being unchecked now means that it was the
    // active mode when it was clicked.
    if (b && !b->isChecked()) {
        // The active mode stays active.
        b->setChecked(true);
        return;
    }
    HDROperatorDockWidget* op = g_pHDROperatorDockWidget;
    if (!op || !op->m_pFusionComboBox) return;
    // Blocked, so that the combo box doesn't also start its own handlers for the same change. The
    // button state is brought up to date by the explicit call after it, and the refresh runs once.
    const bool blocked = op->m_pFusionComboBox->blockSignals(true);
    op->m_pFusionComboBox->setCurrentIndex(b == m_pHDRMode1Button ? 0 : 1);
    op->m_pFusionComboBox->blockSignals(blocked);
    op->SetHdrFusionButtonState();
    GuardedHDRRefresh();
}

// Passes the chosen position on to the operator dock's metric list. This works because
// FillHDRAlgorithmLists copies that list entry by entry, so equal indexes mean equal metrics;
// sorting or filtering one of the lists would break it.
void HDRPostProcessingDockWidget::hdrFusionMetricComboBoxIndexChanged(int index)
{
    (void)index;
    HDROperatorDockWidget* op = g_pHDROperatorDockWidget;
    if (!op) return;
    if (op->m_pFusionMetricComboBox) {
        const bool blocked = op->m_pFusionMetricComboBox->blockSignals(true);
        op->m_pFusionMetricComboBox->setCurrentIndex(m_pFusionMetricCombo->currentIndex());
        op->m_pFusionMetricComboBox->blockSignals(blocked);
    }
    op->SetHdrFusionButtonState();
    GuardedHDRRefresh();
}

// The order matters: first the operator is chosen, then the series is prepared from the operator
// dock's new state, and last the HDR image is rebuilt with it. An index of -1 means no entry is
// chosen and is ignored.
void HDRPostProcessingDockWidget::HDRAlgorithmComboBoxIndexChanged(int index)
{
    HDROperatorDockWidget* op = g_pHDROperatorDockWidget;
    if (index < 0 || !op) return;
    op->SetOperatorByIndex(index);
    PostProcessingDockEnvironment::Get().PrepareSeriesFromOperatorDock();
    GuardedHDRRefresh();
}

// The lists are filled while the area is built, after the operator dock
// exists. A dock made before the operator dock (or while its catalogue was
// not there) would keep empty lists; showing the dock fills them then.
void HDRPostProcessingDockWidget::FillHDRAlgorithmLists()
{
    HDROperatorDockWidget* op = g_pHDROperatorDockWidget;
    if (!op || !m_pHDRAlgorithmCombo || !m_pFusionMetricCombo) return;
    if (QComboBox* metrics = op->m_pFusionMetricComboBox) {
        m_pFusionMetricCombo->setToolTip(metrics->toolTip());
        // The lists are compared by length and then text by text, and are rebuilt only when they
        // differ. Showing the dock again with an unchanged list therefore keeps the user's
        // selection.
        bool same = m_pFusionMetricCombo->count() == metrics->count();
        for (int i = 0; same && i < metrics->count(); ++i)
            same = m_pFusionMetricCombo->itemText(i) == metrics->itemText(i);
        if (!same) {
            // Clearing and refilling moves the current index. Without the block,
            // hdrFusionMetricComboBoxIndexChanged would write such an intermediate index into the
            // operator dock, the very list that is being copied.
            const bool blocked = m_pFusionMetricCombo->blockSignals(true);
            m_pFusionMetricCombo->clear();
            for (int i = 0; i < metrics->count(); ++i) m_pFusionMetricCombo->addItem(metrics->itemText(i));
            m_pFusionMetricCombo->setCurrentIndex(metrics->currentIndex());
            m_pFusionMetricCombo->blockSignals(blocked);
        }
    }
    const int n = op->GetHDRAlgorithmAmount();
    bool same = m_pHDRAlgorithmCombo->count() == n;
    for (int i = 0; same && i < n; ++i) same = m_pHDRAlgorithmCombo->itemText(i) == op->GetHDRAlgorithmText(i);
    // The metric list above has already been handled by now, so this return skips just the
    // rebuilding of the algorithm list.
    if (same) return;
    const bool blocked = m_pHDRAlgorithmCombo->blockSignals(true);
    // After a refill the first entry is the current one, whatever the operator dock uses.
    // showEvent sets the right entry afterwards, so another caller that refills the list has to do
    // the same.
    m_pHDRAlgorithmCombo->clear();
    for (int i = 0; i < n; ++i) m_pHDRAlgorithmCombo->addItem(op->GetHDRAlgorithmText(i));
    m_pHDRAlgorithmCombo->setMaxVisibleItems(n + 1);
    m_pHDRAlgorithmCombo->blockSignals(blocked);
}

// Fills the lists if needed and then takes over the operator dock's algorithm, which may have
// changed while this dock was hidden. Filling must come first, or the index could point into an
// empty list.
void HDRPostProcessingDockWidget::showEvent(QShowEvent* e)
{
    FillHDRAlgorithmLists();
    if (g_pHDROperatorDockWidget && m_pHDRAlgorithmCombo) {
        // Taking over an existing choice is no new choice: without the block, merely showing the
        // dock could set the operator again and force a new HDR image.
        const bool blocked = m_pHDRAlgorithmCombo->blockSignals(true);
        m_pHDRAlgorithmCombo->setCurrentIndex(g_pHDROperatorDockWidget->GetCurrentHDRAlgorithmIndex());
        m_pHDRAlgorithmCombo->blockSignals(blocked);
    }
    HDRDockWidget::showEvent(e);
}

// ---- point of interest -------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializePointOfInterestArea()
{
    m_pPOIArea = NewArea(tr("Point of Interest"));
    m_pPOIArea->setToolTip(tip(tr("tooltip Point of Interest")));
    auto* row = new QHBoxLayout;
    m_pPOIResetButton = iconButton(m_pPOIArea, "POIReset", tr("Tooltip POIResetButton"), 18, 18);
    m_pPOIActiveButton = new QPushButton(QIcon::fromTheme("PointOfInterest"), "  " + tr("Point of Interest aktivieren"),
                                         m_pPOIArea);
    m_pPOIActiveButton->setCheckable(true);
    m_pPOIActiveButton->setFixedHeight(26);
    m_pPOIActiveButton->setToolTip(tip(tr("tooltip Point of Interest aktivieren")));
    m_pPOIOnSaveButton = iconButton(m_pPOIArea, "POIOnSaveRemove", tr("Tooltip POIOnSaveRemove Button"), 22, 22);
    m_pPOIOnSaveButton->setCheckable(true);
    row->addWidget(m_pPOIResetButton);
    row->addWidget(m_pPOIActiveButton);
    row->addWidget(m_pPOIOnSaveButton);
    static_cast<QVBoxLayout*>(m_pPOIArea->layout())->addLayout(row);
    m_pPOISizeSlider = new HDRSlider(m_pPOIArea, tr("Größe"), "-", "+", "%", 10, 200, true);
    m_pPOISizeSlider->SetStyleSheet("stop:0.0 #3f3f3f, stop:1.0 #bfbfbf");
    m_pPOISizeSlider->SetCenterValueF(0.475f);
    m_pPOISizeSlider->SetToCenterValue();
    m_pPOISizeSlider->SetKeyPressInterval(400);
    m_pPOISizeSlider->setToolTip(tip(tr("tooltip POISize Slider")));
    m_pPOIArea->layout()->addWidget(m_pPOISizeSlider);
    m_pPOIPicker = new HDRPositionPicker(HDRPositionPicker::eMODE_POSITION, tr("Position"), m_pPOIArea);
    m_pPOIPicker->setFixedWidth(253);
    m_pPOIPicker->SetPositionType(0);
    m_pPOIPicker->SetDefaultValue(0.5f, 0.5f, 0u);
    m_pPOIPicker->SetSpinBoxesVisible(false);
    m_pPOIPicker->ResetToDefaultValues();
    m_pPOIPicker->setToolTip(tip(tr("tooltip POI Position")));
    m_pPOIArea->layout()->addWidget(m_pPOIPicker);
    connect(m_pPOIResetButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::POIResetButtonClicked);
    connect(m_pPOIActiveButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::POIButtonClicked);
    connect(m_pPOISizeSlider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::POISliderChanged);
    connect(m_pPOIPicker, &HDRPositionPicker::valueUpdated, this, &HDRPostProcessingDockWidget::POIPositionChanged);
    // Has to stay last, since it uses the buttons, the slider and the picker. It switches the
    // effect off, tells the engine so and hides the slider and the picker.
    ResetPOIArea();
}

// The one place where the area's state goes to the engine. The slots call it before they request a
// recalculation, so that the recalculation finds the new values.
void HDRPostProcessingDockWidget::UpdatePOIArea()
{
    const bool on = m_pPOIActiveButton->isChecked();
    m_pPOIPicker->setVisible(on);
    m_pPOISizeSlider->setVisible(on);
    float x = 0.5f, y = 0.5f;
    m_pPOIPicker->GetPos(&x, &y, 0);
    const float s = m_pPOISizeSlider->GetValueF();
    // Position and size are sent even when the effect is off; the first argument alone switches
    // it. They are thus not lost while the effect is off.
    MP_UI_SetPOIData(on ? 1 : 0, x, y, s);
    // The reset button is active once the size or the position differs from its default by more
    // than 0.001, which absorbs rounding in the controls. With x = 0.52 the difference is 0.02, so
    // it is enabled. Whether the effect is on plays no part.
    m_pPOIResetButton->setEnabled(std::fabs(s - m_pPOISizeSlider->GetCenterValueF()) > 0.001f ||
                                  std::fabs(x - 0.5f) > 0.001f || std::fabs(y - 0.5f) > 0.001f);
}

// Restores the defaults and reports them to the engine, but doesn't request a recalculation
// itself. That is up to the caller, which knows whether the effect was visible.
void HDRPostProcessingDockWidget::ResetPOIArea()
{
    m_pPOIActiveButton->setChecked(false);
    m_pPOIPicker->SetPos(0.5f, 0.5f, 0);
    // Blocked, so the size change can't run POISliderChanged and ask for a recalculation in the
    // middle of the reset. The single UpdatePOIArea at the end sends the finished state.
    const bool blocked = m_pPOISizeSlider->blockSignals(true);
    m_pPOISizeSlider->SetToCenterValue();
    m_pPOISizeSlider->blockSignals(blocked);
    m_pPOIOnSaveButton->setChecked(true);
    UpdatePOIArea();
}

// On switching on, the preview also moves to the chosen point, so that the user sees the effect.
// Switching off leaves the preview where it is.
void HDRPostProcessingDockWidget::POIButtonClicked()
{
    UpdatePOIArea();
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    const bool on = m_pPOIActiveButton->isChecked();
    // If the environment wants the full picture for this effect and is still in preview mode,
    // leaving that mode takes the place of the plain recalculation request. In the other cases,
    // switching off included, the recalculation is requested directly.
    if (on && env.AutoPOIFullsize() && env.PreviewMode())
        env.TogglePreviewMode();
    else
        RequestRecalculation(true);
    if (on) {
        float x = 0.5f, y = 0.5f;
        m_pPOIPicker->GetPos(&x, &y, 0);
        env.MovePreviewTo(x, y);
    }
}

// A new size doesn't move the point, so unlike POIPositionChanged this leaves the preview's place
// alone.
void HDRPostProcessingDockWidget::POISliderChanged()
{
    UpdatePOIArea();
    RequestRecalculation(true);
}

void HDRPostProcessingDockWidget::POIPositionChanged()
{
    UpdatePOIArea();
    RequestRecalculation(true);
    float x = 0.5f, y = 0.5f;
    m_pPOIPicker->GetPos(&x, &y, 0);
    PostProcessingDockEnvironment::Get().MovePreviewTo(x, y);
}

void HDRPostProcessingDockWidget::POIResetButtonClicked()
{
    // Must be read before ResetPOIArea, which clears the button. If the effect was off, the reset
    // changes values that don't show in the picture, and the recalculation is spared.
    const bool wasOn = m_pPOIActiveButton->isChecked();
    ResetPOIArea();
    if (wasOn) RequestRecalculation(true);
}

// Takes the effect out of the picture but keeps size and position in the controls, so
// RecoverPOIforSaveImage can bring back the same effect. With refresh false, the caller is left to
// start the recalculation itself.
void HDRPostProcessingDockWidget::PreparePOIforSaveImage(bool refresh)
{
    m_pPOIActiveButton->setChecked(false);
    UpdatePOIArea();
    if (refresh) RequestRecalculation(true);
}

// Switches the effect on whatever its earlier state was. The caller therefore has to remember
// whether it was on before PreparePOIforSaveImage, and call this only if it was.
void HDRPostProcessingDockWidget::RecoverPOIforSaveImage(bool refresh)
{
    // setChecked doesn't emit clicked, so POIButtonClicked doesn't run: neither the preview mode
    // nor the preview's place changes because of a save.
    m_pPOIActiveButton->setChecked(true);
    UpdatePOIArea();
    if (refresh) RequestRecalculation(true);
}

// ---- magnifier ---------------------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeRadarLabel()
{
    m_pContentLayout->addSpacing(-14);
    m_pRadarSection = new HDRCollapsible(this);
    m_pRadarSection->SetHeader(tr("Lupe"));
    m_pRadarSection->setMaximumWidth(285);
    m_pRadarSection->setStyleSheet("padding-top: 0px;");
    m_pRadarLabel = new QLabel(m_pRadarSection);
    m_pRadarLabel->setFixedSize(kRadarW, kRadarH);
    m_pRadarSection->AddWidget(m_pRadarLabel, true, true);
    m_pContentLayout->addWidget(m_pRadarSection);
    ResetRadarLabel();
    UpdateRadarTooltip(QString());
}

// Can be called before the magnifier exists: the keys are stored, and the tooltip is set only if
// there is a section to carry it.
void HDRPostProcessingDockWidget::UpdateRadarTooltip(const QString& keys)
{
    m_sRadarTooltip = keys;
    // The lock key follows the text in brackets (it comes from the user's
    // shortcut file, so it is not part of the translation).
    QString text = tr("tooltip Radar groupBox");
    if (!keys.isEmpty())
        text += " (" + keys.toHtmlEscaped() + ")";
    if (m_pRadarSection) m_pRadarSection->setToolTip(tip(text));
}

// Sets the point that the magnifier shows, as fractions of the picture from 0 to 1. Nothing is
// clamped here and nothing is painted; UpdateRadarLabel does both.
void HDRPostProcessingDockWidget::SetRadarPosition(float x, float y)
{
    m_afRadarActual[0] = x;
    m_afRadarActual[1] = y;
}

// Two positions are kept: the actual one is what the magnifier shows, the last one is the raw
// position most recently passed to UpdateRadarLabel. Both go to the centre and the lock is
// released, while the picture on the label stays until it is next painted.
void HDRPostProcessingDockWidget::ResetRadarLabel()
{
    SetRadarPosition(0.5f, 0.5f);
    m_afRadarLast[0] = m_afRadarLast[1] = 0.5f;
    m_bRadarLocked = false;
}

void HDRPostProcessingDockWidget::ClearRadarLabel()
{
    QImage picture(kRadarW, kRadarH, QImage::Format_ARGB32);
    // The last argument is the row length in pixels. ARGB32 uses four bytes per pixel, so QImage
    // adds no padding to its rows and the row length equals the width.
    MP_UI_argb_clearRadarCompare(reinterpret_cast<unsigned int*>(picture.bits()), kRadarW, kRadarH, kRadarW);
    m_pRadarLabel->setPixmap(QPixmap::fromImage(picture));
}

// Follows the position passed in, then paints the same spot before and after processing into the
// label. It returns early without usable buffers, and the label then keeps its previous picture,
// although the positions have already been updated.
void HDRPostProcessingDockWidget::UpdateRadarLabel(float x, float y)
{
    if (!m_bRadarLocked && x >= 0.0f && y > 0.0f) {
        // The position is scaled by the image size mode and limited to the picture. With a factor
        // of 2, x = 0.3 becomes 0.6, while x = 0.7 becomes 1.4 and is cut to 1.0.
        const float f = float(MP_UI_GetImageSizeMode());
        SetRadarPosition(std::clamp(f * x, 0.0f, 1.0f), std::clamp(f * y, 0.0f, 1.0f));
    }
    // Remembered unscaled and even while the magnifier is locked. When the lock is released,
    // OnRadarLock passes these values in again and the magnifier jumps to the latest position at
    // once.
    m_afRadarLast[0] = x;
    m_afRadarLast[1] = y;
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    int hw = 0, hh = 0, w = 0, h = 0;
    const unsigned short* before = env.GetActualHDRBuffer(&hw, &hh);
    const unsigned short* after = env.GetActualPPBuffer(&w, &h);
    // Both pictures are read over the processed one's size.
    if (!before || !after || w < 1 || h < 1 || hw != w || hh != h) return;
    QImage picture(kRadarW, kRadarH, QImage::Format_ARGB32);
    // The centre comes from the actual position, not from x and y, so a locked magnifier keeps its
    // spot while its content is still repainted from the current buffers. The last argument tells
    // the painter about the lock.
    MP_UI_argb_paintRadarCompare(reinterpret_cast<unsigned int*>(picture.bits()), kRadarW, kRadarH, kRadarW, w, h,
                                 m_afRadarActual[0], m_afRadarActual[1], before, after, 0, m_bRadarLocked ? 1 : 0);
    m_pRadarLabel->setPixmap(QPixmap::fromImage(picture));
}

// The key does nothing while the dock is hidden or the mouse is outside the picture, so the lock
// can't change unnoticed.
void HDRPostProcessingDockWidget::OnRadarLock()
{
    if (!isVisible() || !PostProcessingDockEnvironment::Get().MouseOverPicture()) return;
    m_bRadarLocked = !m_bRadarLocked;
    // Repaints straight away with the remembered raw position. After locking, the spot stays and
    // just the lock state is painted; after unlocking, the magnifier moves to that position.
    UpdateRadarLabel(m_afRadarLast[0], m_afRadarLast[1]);
}

// ---- structure ---------------------------------------------------------------------------------------------

namespace {
// One row for each structure type: the button's icon and tooltip, and for the four sliders the
// title, the end colour of the groove and the colour sent along with the structure data. Tooltips
// and titles are translation keys and pass through tr() when used.
struct SStructureType {
    const char* icon;
    const char* tooltip;
    const char* names[4];
    const char* ends[4];
    int colours[4];
};
// The row number is the type number used by the buttons, the stored slider values and the record
// sent to the environment, so rows must not be reordered. Types 1 to 7 use four sliders; types 8
// to 10 use three, and their fourth title is just a filler. Row 0 has no icon, which is why its
// button is built with a text instead.
const SStructureType kStructureTypes[11] = {
    {nullptr, "tooltip Struktur Typ keiner", {"leer", "leer", "leer", "leer"}, {"", "", "", ""},
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    {"StrukturTyp_01_Wiese", "tooltip Struktur Typ Landschaft",
     {"organisch", "blauer Himmel", "Wolken/Nebel", "andere"}, {"#7fdf7f", "#7f7fdf", "#dfdfdf", "#df7fdf"},
     {0x1FDF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}},
    {"StrukturTyp_02_Altstadt", "tooltip Struktur Typ Altstadt",
     {"Himmel", "Holz/Steine", "Beton/Wolken", "andere"}, {"#7f7fdf", "#dfaf7f", "#dfdfdf", "#df7fdf"},
     {0x1F1FDF, 0xDFAF1F, 0xDFDFDF, 0xDF1FDF}},
    {"StrukturTyp_03_Strand", "tooltip Struktur Typ Strand", {"Sand", "Wasser/Himmel", "Wolken/Gischt", "andere"},
     {"#dfbf7f", "#7f7fdf", "#dfdfdf", "#df7fdf"}, {0xDFBF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}},
    {"StrukturTyp_04_Blume", "tooltip Struktur Typ Blumen", {"Himmel", "Blüten", "organisch", "andere"},
     {"#7f7fdf", "#df7f7f", "#7fdf7f", "#df7fdf"}, {0x1F1FDF, 0xDF1F1F, 0x1FDF1F, 0xDF1FDF}},
    {"StrukturTyp_05_Wald", "tooltip Struktur Typ Wald", {"grünes Laub", "Herbstlaub", "Himmel/Wolken", "andere"},
     {"#7fdf7f", "#df9f7f", "#7f7fdf", "#df7fdf"}, {0x1FDF1F, 0xDF5F1F, 0x1F1FDF, 0xDF1FDF}},
    {"StrukturTyp_06_Wuste", "tooltip Struktur Typ Wüste", {"Sand/Steine", "organisch", "Himmel/Wolken", "andere"},
     {"#dfaf7f", "#7fdf7f", "#7f7fdf", "#df7fdf"}, {0xDF8F1F, 0x1FDF1F, 0x1F1FDF, 0xDF1FDF}},
    {"StrukturTyp_07_Schneeberg", "tooltip Struktur Typ Schneeberge",
     {"Schnee/Wolken", "blauer Himmel", "organisch", "andere"}, {"#dfdfdf", "#7f7fdf", "#7fdf7f", "#df7fdf"},
     {0xDFDFDF, 0x1F1FDF, 0x1FDF1F, 0xDF1FDF}},
    {"StrukturTyp_08_Sharpness", "tooltip Struktur Typ Schärfe",
     {"hohe Schärfe", "mittlere Schärfe", "geringe Schärfe", "leer"}, {"#df7f7f", "#7fdf7f", "#7f7fdf", "#dfdfdf"},
     {0xDF1F1F, 0x1FDF1F, 0x1F1FDF, 0x0F0F0F}},
    {"StrukturTyp_09_Luminanz", "tooltip Struktur Typ Helligkeit", {"Lichter", "Mitteltöne", "Schatten", "leer"},
     {"#dfdf7f", "#bfbfbf", "#7f7fdf", "#dfdfdf"}, {0xDFDF7F, 0xBFBFBF, 0x1F1F7F, 0x0F0F0F}},
    {"StrukturTyp_10_Saturation", "tooltip Struktur Typ Farbe",
     {"kräftige Farbe", "normale Farbe", "gringe Farbe", "leer"}, {"#df7f7f", "#afaf5f", "#afafaf", "#dfdfdf"},
     {0xDF1F1F, 0xDFDF7F, 0xAFAFAF, 0x0F0F0F}}};
}  // namespace

void HDRPostProcessingDockWidget::InitializeStructureDetection()
{
    m_pStructureArea = NewArea(tr("Struktur-Assistent"));
    m_pStructureArea->setToolTip(tip(tr("tooltip Struktur-Assistent")));
    auto* layout = static_cast<QVBoxLayout*>(m_pStructureArea->layout());
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    row1->setSpacing(21);
    row2->setSpacing(21);
    row1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    for (int t = 0; t <= 10; ++t) {
        QPushButton* b = t == 0 ? new QPushButton("-", m_pStructureArea)
                                : new QPushButton(QIcon::fromTheme(kStructureTypes[t].icon), QString(), m_pStructureArea);
        b->setFixedSize(t == 0 ? 20 : 32, 22);
        b->setCheckable(true);
        b->setChecked(t == 0);
        b->setToolTip(tip(tr(kStructureTypes[t].tooltip)));
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::structureTypButtonClicked);
        m_apStructureTypeButtons[t] = b;
    }
    // Shares the slot of the type buttons. The slot recognises it by its sender and then leaves
    // the type and the sliders as they are.
    m_pStructureShowButton =
        iconButton(m_pStructureArea, "StructureShowDetection", tr("tooltip Struktur anzeigen"), 20, 22);
    m_pStructureShowButton->setCheckable(true);
    m_pStructureShowButton->setEnabled(false);
    connect(m_pStructureShowButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypButtonClicked);
    m_pStructureZeroButton = iconButton(m_pStructureArea, "StrukturSetValue", tr("tooltip Struktur Typ Zero"), 20, 18);
    m_pStructureFullButton = iconButton(m_pStructureArea, "StrukturSetValue", tr("tooltip Struktur Typ Full"), 20, 18);
    m_pStructureZeroButton->setEnabled(false);
    m_pStructureFullButton->setEnabled(false);
    connect(m_pStructureZeroButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypToZeroButtonClicked);
    connect(m_pStructureFullButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypToFullButtonClicked);
    // The buttons were created in one loop and are spread over two rows here: types 0 to 5 with
    // the show button behind them, types 6 to 10 between the zero and full buttons.
    for (int t = 0; t <= 5; ++t) row1->addWidget(m_apStructureTypeButtons[t]);
    row1->addWidget(m_pStructureShowButton);
    row2->addWidget(m_pStructureZeroButton);
    for (int t = 6; t <= 10; ++t) row2->addWidget(m_apStructureTypeButtons[t]);
    row2->addWidget(m_pStructureFullButton);
    layout->addLayout(row1);
    layout->addLayout(row2);

    QString lineSheet = "border: 1px solid #STYLE_BORDERCOLOR+1;";
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance())
        lineSheet = frame->ReplaceStyleSheetCodes(lineSheet, 0x7fffffff);
    // Makes a hidden separator line owned by the area. setStructureType shows the two lines
    // together with the sliders.
    auto newLine = [&] {
        auto* line = new QWidget(m_pStructureArea);
        line->setFixedHeight(2);
        line->setStyleSheet(lineSheet);
        line->hide();
        return line;
    };
    m_apStructureLines[0] = newLine();
    layout->addWidget(m_apStructureLines[0]);
    for (int i = 0; i < 4; ++i) {
        auto* s = new HDRSlider(m_pStructureArea, " ", "0%", "100%", "%", 0, 100, 10, 1, false,
                                "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
        s->setToolTip(tip(tr("tooltip Struktur Slider")));
        // Sliders start at full strength, set before their signal is connected, so that building
        // the area sends no structure record.
        s->SetValueF(1.0f);
        s->SetKeyPressInterval(400);
        s->hide();
        connect(s, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::structureSliderChanged);
        layout->addWidget(s);
        m_apStructureSliders[i] = s;
    }
    m_apStructureLines[1] = newLine();
    layout->addWidget(m_apStructureLines[1]);
    m_pStructureSmoothSlider = new HDRSlider(
        m_pStructureArea, tr("Glättung"), "0%", "100%", "%", 0, 100, 10, 1, false,
        "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, stop:0.35 "
        "#bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, stop:1 #3f3f3f",
        false);
    m_pStructureSmoothSlider->setToolTip(tip(tr("tooltip Struktur Glättung Slider")));
    m_pStructureSmoothSlider->SetCenterValueF(0.25f);
    m_pStructureSmoothSlider->SetToCenterValue();
    m_pStructureSmoothSlider->SetKeyPressInterval(400);
    m_pStructureSmoothSlider->hide();
    connect(m_pStructureSmoothSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::structureSliderChanged);
    layout->addWidget(m_pStructureSmoothSlider);
    m_pStructureArea->hide();
}

// Sets the whole area to one type: buttons, lines, slider titles and colours. It doesn't touch
// slider values and sends nothing; structureTypButtonClicked does both around this call.
void HDRPostProcessingDockWidget::setStructureType(int type)
{
    // Happens before the range check. A type outside 0 to 10 therefore leaves no type button
    // checked and the rest of the area as it was.
    for (QPushButton* b : m_apStructureTypeButtons) b->setChecked(false);
    if (type < 0 || type > 10) return;
    m_iStructureType = type;
    m_iLastStructureType = type;
    const SStructureType& t = kStructureTypes[type];
    const bool on = type != 0;
    // Without a type there is nothing to detect, so the show button is released as well as
    // disabled; otherwise its checked state would still go out with the next record.
    if (!on) m_pStructureShowButton->setChecked(false);
    m_pStructureShowButton->setEnabled(on);
    m_pStructureZeroButton->setEnabled(on);
    m_pStructureFullButton->setEnabled(on);
    m_apStructureTypeButtons[type]->setChecked(true);
    for (QWidget* line : m_apStructureLines) line->setVisible(on);
    for (int i = 0; i < 4; ++i) {
        // The fourth slider belongs to types 1 to 7 only. For type 9, i = 3 fails both conditions
        // and the slider stays hidden, while the first three are shown.
        m_apStructureSliders[i]->setVisible(on && (i < 3 || type <= 7));
        m_apStructureSliders[i]->SetName(tr(t.names[i]));
        // Type 0 has no groove of its own: the slider keeps its last one.
        if (on) m_apStructureSliders[i]->SetStyleSheet(QString("stop:0 #3f3f3f, stop:1 %1").arg(t.ends[i]));
        m_aiStructureColors[i] = t.colours[i];
    }
    m_pStructureSmoothSlider->setVisible(on);
}

// Takes the smoothing first and then the four structure values. The block is needed when the type
// changes: m_iStructureType still holds the old type then, and structureSliderChanged would store
// the new type's values in the old type's row.
void HDRPostProcessingDockWidget::setStructureSliderValues(float smooth, float v1, float v2, float v3, float v4)
{
    HDRSlider* sliders[5] = {m_pStructureSmoothSlider, m_apStructureSliders[0], m_apStructureSliders[1],
                             m_apStructureSliders[2], m_apStructureSliders[3]};
    const float values[5] = {smooth, v1, v2, v3, v4};
    for (int i = 0; i < 5; ++i) {
        const bool blocked = sliders[i]->blockSignals(true);
        sliders[i]->SetValueF(values[i]);
        sliders[i]->blockSignals(blocked);
    }
}

// Sends the complete record, whichever part of it has changed, and requests a recalculation. The
// type comes from m_iStructureType and the colours from the last setStructureType, so both must be
// up to date before the call.
void HDRPostProcessingDockWidget::SendStructureRecord(bool previews)
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    env.SetAllStructureData(m_iStructureType, m_pStructureSmoothSlider->GetValueF(),
                            m_apStructureSliders[0]->GetValueF(), m_apStructureSliders[1]->GetValueF(),
                            m_apStructureSliders[2]->GetValueF(), m_apStructureSliders[3]->GetValueF(),
                            m_pStructureShowButton->isChecked(), m_aiStructureColors[0], m_aiStructureColors[1],
                            m_aiStructureColors[2], m_aiStructureColors[3]);
    // With previews false the preview pictures are left alone and just the main picture is
    // recalculated.
    if (previews) env.StopAllPreviews();
    RequestRecalculation(true);
    if (previews) env.CreateAllPreviews(true);
}

// Files the four values under the current type before sending, so the user finds them again on
// returning to this type. The smoothing isn't stored by type; one value serves them all.
void HDRPostProcessingDockWidget::structureSliderChanged()
{
    for (int i = 0; i < 4; ++i) m_afStructureValues[m_iStructureType][i] = m_apStructureSliders[i]->GetValueF();
    SendStructureRecord(true);
}

// Handles the eleven type buttons and the show button. On a change of type the slider values are
// stored under the old type, those of the new type are loaded, and then the record is sent.
void HDRPostProcessingDockWidget::structureTypButtonClicked()
{
    QObject* s = sender();
    int checkedNow = 0, oldType = -1, senderType = -1;
    // The clicked button is already checked, while the previous one still is too. Going from type
    // 1 to type 4 finds both: t = 1 isn't the sender and becomes oldType, t = 4 is the sender and
    // becomes senderType.
    for (int t = 0; t <= 10; ++t) {
        if (m_apStructureTypeButtons[t]->isChecked()) {
            checkedNow = t;
            if (m_apStructureTypeButtons[t] != s) oldType = t;
        }
        if (m_apStructureTypeButtons[t] == s) senderType = t;
    }
    if (oldType < 0) oldType = checkedNow;
    int newType = checkedNow;
    if (s != m_pStructureShowButton && senderType >= 0) {
        for (int i = 0; i < 4; ++i) m_afStructureValues[oldType][i] = m_apStructureSliders[i]->GetValueF();
        newType = senderType;
        // The smoothing is handed back unchanged, since it is shared by the types. The values must
        // be loaded after the old ones have been saved in the line above, or the old settings
        // would be lost.
        setStructureSliderValues(m_pStructureSmoothSlider->GetValueF(), m_afStructureValues[newType][0],
                                 m_afStructureValues[newType][1], m_afStructureValues[newType][2],
                                 m_afStructureValues[newType][3]);
        setStructureType(newType);
    }
    m_iStructureType = newType;
    // While the detection is being shown, the previews are not rebuilt; the main picture alone
    // displays it.
    SendStructureRecord(!m_pStructureShowButton->isChecked());
}

// Puts the four sliders on one value and sends a single record instead of one for each slider.
// m_afStructureValues isn't written here; the values get there when the user changes to another
// type or moves a slider.
void HDRPostProcessingDockWidget::structureAllValues(float value)
{
    // If the sliders are already within 0.001 of the value, nothing is sent and the recalculation
    // is saved. The fourth slider counts too, even when the type hides it.
    bool all = true;
    for (HDRSlider* s : m_apStructureSliders) all = all && std::fabs(s->GetValueF() - value) < 0.001f;
    if (all) return;
    for (HDRSlider* s : m_apStructureSliders) {
        const bool blocked = s->blockSignals(true);
        s->SetValueF(value);
        s->blockSignals(blocked);
    }
    SendStructureRecord(true);
}

// ---- grey conversion ----------------------------------------------------------------------------------------

namespace {
// The hue is a fraction of the colour circle, so 1/3 is green at 120 degrees. Colour and strength
// go straight into the two sliders through SetValueF.
struct SGreyFilter {
    const char* icon;
    const char* tooltip;
    float colour, strength;
};
// White, red, orange, yellow, green, cyan, blue, violet; the reset last.
const SGreyFilter kGreyFilters[9] = {{"Farbfilter_weiss", "Tooltip Farbfilter weiss", 0.5f, 0.0f},
                                     {"Farbfilter_rot", "Tooltip Farbfilter rot", 0.0f, 0.333f},
                                     {"Farbfilter_orange", "Tooltip Farbfilter orange", 1.0f / 12.0f, 0.333f},
                                     {"Farbfilter_gelb", "Tooltip Farbfilter gelb", 1.0f / 6.0f, 0.333f},
                                     {"Farbfilter_grun", "Tooltip Farbfilter grun", 1.0f / 3.0f, 0.333f},
                                     {"Farbfilter_cyan", "Tooltip Farbfilter cyan", 0.5f, 0.333f},
                                     {"Farbfilter_blau", "Tooltip Farbfilter blau", 2.0f / 3.0f, 0.333f},
                                     {"Farbfilter_violett", "Tooltip Farbfilter violett", 5.0f / 6.0f, 0.333f},
                                     {"FarbfilterToDefault", "Tooltip Farbfilter Reset", 0.5f, 0.0f}};
const char* const kHueStops =
    "stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, stop:0.66 #0000ff, stop:0.83 #ff00ff, "
    "stop:1.0 #ff0000";
}  // namespace

void HDRPostProcessingDockWidget::InitializeGreyConversion()
{
    m_pGreyConversionArea = NewArea(tr("Grauwandlung"));
    auto* row = new QHBoxLayout;
    // Row 8 of the table is the reset. It gets a button of its own at the front of the row and is
    // not part of m_apGreyFilterButtons, which holds rows 0 to 7.
    m_pGreyResetButton = iconButton(m_pGreyConversionArea, kGreyFilters[8].icon, tr(kGreyFilters[8].tooltip), 18, 18);
    m_pGreyResetButton->setEnabled(false);
    connect(m_pGreyResetButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::farbfilterButtonClicked);
    row->addWidget(m_pGreyResetButton);
    for (int i = 0; i < 8; ++i) {
        m_apGreyFilterButtons[i] =
            iconButton(m_pGreyConversionArea, kGreyFilters[i].icon, tr(kGreyFilters[i].tooltip), 18, 18);
        connect(m_apGreyFilterButtons[i], &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::farbfilterButtonClicked);
        row->addWidget(m_apGreyFilterButtons[i]);
    }
    static_cast<QVBoxLayout*>(m_pGreyConversionArea->layout())->addLayout(row);
    m_pGreyHueSlider = new HDRSlider(m_pGreyConversionArea, tr("Farbton"), "-180°", "180°", "°", 0, 360, 10, 1, false,
                                     kHueStops, false);
    // The start values are the neutral setting that SetGreyScaleResetEnabled checks for. They are
    // set before the signals are connected, so no grey-scale change is reported while the area is
    // being built.
    m_pGreyHueSlider->SetValueF(0.5f);
    m_pGreyHueSlider->SetCenterValueInt(180);
    m_pGreyHueSlider->SetKeyPressInterval(400);
    m_pGreyHueSlider->setToolTip(tip(tr("tooltip Greyscale Farbton Slider")));
    m_pGreyIntensitySlider = new HDRSlider(m_pGreyConversionArea, tr("Intensität"), tr("schwach"), tr("stark"), "%", 0,
                                           300, 10, 1, false, "stop:0 #7f7f7f, stop:1 #ffffff", false);
    m_pGreyIntensitySlider->SetCenterValueInt(0);
    m_pGreyIntensitySlider->SetValueInt(0);
    m_pGreyIntensitySlider->SetKeyPressInterval(400);
    m_pGreyIntensitySlider->setToolTip(tip(tr("tooltip Greyscale Intensity Slider")));
    m_pGreyConversionArea->layout()->addWidget(m_pGreyHueSlider);
    m_pGreyConversionArea->layout()->addWidget(m_pGreyIntensitySlider);
    connect(m_pGreyHueSlider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::GreyScaleChanged);
    connect(m_pGreyIntensitySlider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::GreyScaleChanged);
    SetGreyScaleResetEnabled();
    m_pGreyConversionArea->hide();
}

// Neutral means hue 0.5 and strength 0, within 0.001. The white filter and the reset both set
// exactly this and so disable the button; the red one, with hue 0 and strength 0.333, enables it.
void HDRPostProcessingDockWidget::SetGreyScaleResetEnabled()
{
    const bool neutral = std::fabs(m_pGreyHueSlider->GetValueF() - 0.5f) <= 0.001f &&
                         std::fabs(m_pGreyIntensitySlider->GetValueF()) <= 0.001f;
    m_pGreyResetButton->setEnabled(!neutral);
}

// The common end of slider moves and filter buttons. The values go to the environment and to the
// current processing, if there is one, before the refresh requests a recalculation with them.
void HDRPostProcessingDockWidget::GreyScaleChanged()
{
    SetGreyScaleResetEnabled();
    const float c = m_pGreyHueSlider->GetValueF(), s = m_pGreyIntensitySlider->GetValueF();
    PostProcessingDockEnvironment::Get().SetAllGreyScale(c, s);
    if (m_pCurrentPostProcessing) {
        m_pCurrentPostProcessing->SetGreyScaleColor(c);
        m_pCurrentPostProcessing->SetGreyScaleSaturation(s);
    }
    GuardedLayerRefresh();
}

void HDRPostProcessingDockWidget::farbfilterButtonClicked()
{
    // Row 8 is the default: a sender that is none of the eight filter buttons, such as the reset
    // button, sets the neutral values.
    int i = 8;
    for (int k = 0; k < 8; ++k)
        if (sender() == m_apGreyFilterButtons[k]) i = k;
    // Both sliders change together. Blocking them prevents a refresh with the new hue and the old
    // strength; the one GreyScaleChanged call below handles the finished pair.
    for (HDRSlider* s : {m_pGreyHueSlider, m_pGreyIntensitySlider}) s->blockSignals(true);
    m_pGreyHueSlider->SetValueF(kGreyFilters[i].colour);
    m_pGreyIntensitySlider->SetValueF(kGreyFilters[i].strength);
    for (HDRSlider* s : {m_pGreyHueSlider, m_pGreyIntensitySlider}) s->blockSignals(false);
    GreyScaleChanged();
}

// ---- colour tones -------------------------------------------------------------------------------------------

namespace {
// Opacity, saturation, hue of the eight toning presets.
const float kTonePresets[8][3] = {{0.5f, 0.5f, 0.0556f}, {0.75f, 0.75f, 0.65f}, {0.5f, 0.4f, 0.3f},
                                  {0.5f, 0.6f, 0.5f},    {0.4f, 0.6f, 0.4f},    {0.6f, 0.4f, 0.75f},
                                  {0.5f, 0.4f, 0.16f},   {0.5f, 0.35f, 0.0f}};
}  // namespace

void HDRPostProcessingDockWidget::InitializeColorTones()
{
    m_pColorTonesArea = NewArea(tr("Farbtonungen"));
    m_pColorTonesArea->setToolTip(tip(tr("tooltip Farbtonungen Groupbox")));
    auto* row = new QHBoxLayout;
    m_pColorTonesResetButton =
        iconButton(m_pColorTonesArea, "FarbfilterToDefault", tr("Tooltip ColorTones Reset"), 18, 18);
    m_pColorTonesResetButton->setEnabled(false);
    connect(m_pColorTonesResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::colortonesButtonClicked);
    row->addWidget(m_pColorTonesResetButton);
    for (int i = 0; i < 8; ++i) {
        // The presets are numbered from 1 in the icon names and tooltip keys but from 0 in the
        // button array. The same shift appears in GetColorTonesMode.
        const QByteArray icon = "Farbtonung" + QByteArray::number(i + 1);
        m_apColorTonesButtons[i] =
            iconButton(m_pColorTonesArea, icon.constData(),
                       tr(("Tooltip Colortones " + QByteArray::number(i + 1)).constData()), 18, 18);
        m_apColorTonesButtons[i]->setCheckable(true);
        connect(m_apColorTonesButtons[i], &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::colortonesButtonClicked);
        row->addWidget(m_apColorTonesButtons[i]);
    }
    static_cast<QVBoxLayout*>(m_pColorTonesArea->layout())->addLayout(row);
    m_pColorTonesAngleSlider = new HDRSlider(
        m_pColorTonesArea, tr("Farbton"), "-180°", "180°", "°", 0, 360, 10, 1, false,
        "stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, stop:0.66 #0000ff, stop:0.83 "
        "#ff00ff, stop:1.0 #ff00ff",
        false);
    m_pColorTonesAngleSlider->setToolTip(tip(tr("tooltip ColorTones Angle Slider")));
    m_pColorTonesSaturationSlider = new HDRSlider(m_pColorTonesArea, tr("Sättigung"), tr("gering"), tr("hoch"), "%",
                                                  0, 100, 10, 1, false, "stop:0.0 #3f3f3f, stop:1.0 #bfbfbf", false);
    m_pColorTonesSaturationSlider->setToolTip(tip(tr("tooltip ColorTones Saturation Slider")));
    m_pColorTonesOpacitySlider = new HDRSlider(m_pColorTonesArea, tr("Deckkraft"), tr("gering"), tr("hoch"), "%", 0,
                                               100, 10, 1, false, "stop:0.0 #3f3f3f, stop:1.0 #bfbfbf", false);
    m_pColorTonesOpacitySlider->setToolTip(tip(tr("tooltip ColorTones Deckkraft Slider")));
    for (HDRSlider* s : {m_pColorTonesAngleSlider, m_pColorTonesSaturationSlider, m_pColorTonesOpacitySlider}) {
        // Set before the signal is connected, so the three sliders start at 0 without a refresh.
        // They stay hidden until a toning is chosen.
        s->SetValueInt(0);
        s->SetKeyPressInterval(400);
        s->hide();
        connect(s, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::ColorTonesChanged);
        m_pColorTonesArea->layout()->addWidget(s);
    }
    m_pColorTonesArea->hide();
}

float HDRPostProcessingDockWidget::GetColorTonesAngle() const
{
    return m_pColorTonesAngleSlider ? m_pColorTonesAngleSlider->GetValueF() : 0.0f;
}

// Returns 1 to 8 for the checked preset and 0 for none, so button index 0 can't be mistaken for
// "off".
int HDRPostProcessingDockWidget::GetColorTonesMode() const
{
    for (int i = 0; i < 8; ++i)
        if (m_apColorTonesButtons[i] && m_apColorTonesButtons[i]->isChecked()) return i + 1;
    return 0;
}

float HDRPostProcessingDockWidget::GetColorTonesIntensity() const
{
    return m_pColorTonesOpacitySlider ? m_pColorTonesOpacitySlider->GetValueF() : 0.0f;
}

float HDRPostProcessingDockWidget::GetColorTonesSaturation() const
{
    return m_pColorTonesSaturationSlider ? m_pColorTonesSaturationSlider->GetValueF() : 0.0f;
}

void HDRPostProcessingDockWidget::GetColorTonesColors(float* r1, float* g1, float* b1, float* r2, float* g2,
                                                      float* b2) const
{
    const float h = GetColorTonesAngle();
    float tone[3], complement[3];
    toneColour(h, tone);
    // Half a turn further, brought back into the range: 0.7 becomes 1.2 and then 0.2. A sum of
    // exactly 1.0 may stay, because toneColour wraps it to the first sector.
    float h2 = h + 0.5f;
    if (h2 > 1.0f) h2 -= 1.0f;
    toneColour(h2, complement);
    float* out[6] = {r1, g1, b1, r2, g2, b2};
    for (int i = 0; i < 6; ++i)
        if (out[i]) *out[i] = i < 3 ? tone[i] : complement[i - 3];
}

// The buttons are cleared first and then the sender is checked again, so a second click on a
// preset doesn't switch it off but loads its values afresh. The reset button matches none of the
// eight: the values stay 0 and no preset is checked.
void HDRPostProcessingDockWidget::colortonesButtonClicked()
{
    for (QPushButton* b : m_apColorTonesButtons) b->setChecked(false);
    float values[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i)
        if (sender() == m_apColorTonesButtons[i]) {
            std::copy(kTonePresets[i], kTonePresets[i] + 3, values);
            m_apColorTonesButtons[i]->setChecked(true);
        }
    // The slider order must match the columns of kTonePresets: opacity, saturation, hue.
    HDRSlider* sliders[3] = {m_pColorTonesOpacitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider};
    for (int i = 0; i < 3; ++i) {
        const bool blocked = sliders[i]->blockSignals(true);
        sliders[i]->SetValueF(values[i]);
        // The preset also becomes the slider's centre, so going back to the centre returns to this
        // preset. The value is read back from the slider, so the centre agrees with what the
        // slider really holds.
        sliders[i]->SetCenterValueF(sliders[i]->GetValueF());
        sliders[i]->blockSignals(blocked);
    }
    ColorTonesChanged();
}

// Runs for a preset click and for each slider move. The area is updated first, because a new hue
// also changes the colours of the saturation slider.
void HDRPostProcessingDockWidget::ColorTonesChanged()
{
    UpdateColorTonesArea();
    GuardedLayerRefresh();
}

// Sliders and reset button follow the presets: they are available only while a toning is checked,
// as without one there is nothing to adjust.
void HDRPostProcessingDockWidget::UpdateColorTonesArea()
{
    const bool any = std::any_of(std::begin(m_apColorTonesButtons), std::end(m_apColorTonesButtons),
                                 [](const QPushButton* b) { return b->isChecked(); });
    for (HDRSlider* s : {m_pColorTonesAngleSlider, m_pColorTonesSaturationSlider, m_pColorTonesOpacitySlider})
        s->setVisible(any);
    m_pColorTonesResetButton->setEnabled(any);
    SetColorTonesSaturationSliderStylesheet();
}

// Colours the saturation groove with the current tone, from saturation 0 at the left end to 1 at
// the right. It depends on the hue, so it has to be redone after each hue change.
void HDRPostProcessingDockWidget::SetColorTonesSaturationSliderStylesheet()
{
    float c[3];
    GetColorTonesColors(&c[0], &c[1], &c[2], nullptr, nullptr, nullptr);
    float a[3], b[3];
    SaturateColorTones(c[0], c[1], c[2], 0.0f, &a[0], &a[1], &a[2]);
    SaturateColorTones(c[0], c[1], c[2], 1.0f, &b[0], &b[1], &b[2]);
    // Writes a colour as six hex digits for the style sheet. (0.55, 1.0, 0.1) gives 140, 255, 25
    // and so "8cff19". The clamp and the padding to two digits keep the length at six: without the
    // padding, a channel of 5 would add one digit and spoil the colour.
    auto hex = [](const float* v) {
        QString s;
        for (int i = 0; i < 3; ++i)
            s += QString("%1").arg(std::clamp(int(v[i] * 255.0f), 0, 255), 2, 16, QLatin1Char('0'));
        return s;
    };
    m_pColorTonesSaturationSlider->SetStyleSheet("stop:0.0 #" + hex(a) + ", stop:1.0 #" + hex(b));
}
