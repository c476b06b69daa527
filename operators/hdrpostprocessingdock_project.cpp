// The dock's state in a project file: taken from the controls in one place,
// applied to them in one place after all keys are read.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

#include "GUI_ComboBox.h"
#include "core/MP_settings.h"
#include "hdrcollapsible.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessingdock.h"
#include "hdrpostprocessingdockstate.h"
#include "hdrslider.h"
#include "ppdockenvironment.h"
#include "views/MP_calc_draw.h"

#include <algorithm>

namespace {
// A stored row outside the combo box would leave it blank and hand -1 on;
// such a value keeps the row the box has.
void setStoredRow(QComboBox* combo, int row)
{
    // With 8 rows, 0 to 7 are taken, while -1 and 8 leave the box alone.
    if (row >= 0 && row < combo->count()) combo->setCurrentIndex(row);
}

}  // namespace

// The order is that of abCategory, both when the state is taken and when it is applied. Changing
// it on its own would give stored flags to other categories.
std::array<QPushButton*, SPostProcessingDockState::kCategories> HDRPostProcessingDockWidget::CategoryToggles() const
{
    return {m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
            m_pFilterColorizeButton, m_pFilterSmoothButton,   m_pFilterArtisticButton};
}

// Collects the state without changing a control. The widgets are used without null checks, so all
// areas must have been built before.
SPostProcessingDockState HDRPostProcessingDockWidget::State() const
{
    SPostProcessingDockState s;
    s.bToneMapping = m_pTonemappingSection->IsOpened();
    s.bPostProcess = m_pPostProcessSection->IsOpened();
    s.bRadar = m_pRadarSection->IsOpened();
    const auto toggles = CategoryToggles();
    for (int i = 0; i < s.kCategories; ++i) s.abCategory[i] = toggles[i]->isChecked();
    s.bPanoramaButton = m_pFilterPanoramaButton->isChecked();
    s.bPanoramaMode = m_pPanoramaCheckBox->isChecked();
    s.bRadiusDisplay = m_pRadiusDisplayButton->isChecked();
    s.fGreyHue = m_pGreyHueSlider->GetValueF();
    s.fGreySaturation = m_pGreyIntensitySlider->GetValueF();
    s.iFilmType = m_pFilmTypeComboBox->currentIndex();
    // This mode and the tone mapping mode below come from the global settings, not from a widget;
    // ApplyLookState writes them back there and adjusts the buttons to match.
    s.iFilmPrePost = MP_UI_GetFilmTypeAfterPPMode();
    s.fFilmIntensity = m_pFilmTypeIntensitySlider->GetValueF();
    s.fFilmGrain = m_pFilmTypeGrainSlider->GetValueF();
    s.iTonemappingMultipleMode = MP_UI_GetTonemappingMultipleMode();
    s.fEdgeProtect = m_pEdgeProtectSlider->GetValueF();
    s.iStructureType = getStructureType();
    s.fStructureSmooth = m_pStructureSmoothSlider->GetValueF();
    for (int i = 0; i < 4; ++i) s.afStructure[i] = m_apStructureSliders[i]->GetValueF();
    for (int d = 0; d < s.kStructureTypes; ++d)
        std::copy_n(m_afStructureValues[d], 4, s.aafStructureRecover[d].begin());
    for (int i = 0; i < s.kOptimizers; ++i) s.abOptimizerChecked[i] = m_apOptimizerButtons[i]->isChecked();
    // Despite the field's name, these are the offsets in use, not the trends learned from
    // optimizer.ini. ApplyLookState copies them back into the offsets.
    std::copy_n(m_afOptimizerOffset, s.kOptimizers, s.afOptimizerTrend.begin());
    s.iOptimizeType = m_pOptimizerTypeComboBox->currentIndex();
    s.bPOIActive = m_pPOIActiveButton->isChecked();
    m_pPOIPicker->GetPos(&s.fPOIX, &s.fPOIY, 0);
    s.fPOISize = m_pPOISizeSlider->GetValueF();
    s.bPOIOnSave = m_pPOIOnSaveButton->isChecked();
    // Without a stencil painter the list stays unset, which differs from a list that is set but
    // empty because no stencil exists.
    if (IStencilStore* stencils = PostProcessingDockEnvironment::Get().StencilPainter()) {
        s.stencils.emplace();
        for (unsigned i = 0; i < stencils->GetNumStencils(); ++i) s.stencils->push_back(stencils->GetStencilData(i));
    }
    s.bStencilActive = m_pStencilActiveButton->isChecked();
    s.bSelectivePainterActive = m_pSelectivePainterActiveButton->isChecked();
    s.bSelectivePainterOptimize = m_pSelectivePainterOptimizeButton->isChecked();
    s.afRadarActual = {m_afRadarActual[0], m_afRadarActual[1]};
    s.afRadarLast = {m_afRadarLast[0], m_afRadarLast[1]};
    s.bRadarLocked = m_bRadarLocked;
    s.iScaSelectIndex = m_pSCAComboBox->currentIndex();
    s.bExpertMode = m_pExpertButton->isChecked();
    s.bFinishMode = m_pFinishButton->isChecked();
    return s;
}

SPostProcessingDockState HDRPostProcessingDockWidget::ProjectDefaults() const
{
    // What a missing key gives; the rest keeps the dock's state. The film
    // type and the structure assistant start afresh with every project. The
    // category toggles keep theirs: a project without them (the example
    // projects) must not hide the whole effect list.
    SPostProcessingDockState s = State();
    const SPostProcessingDockState fresh;
    s.bToneMapping = s.bPostProcess = false;
    s.bPanoramaButton = s.bPanoramaMode = s.bRadiusDisplay = false;
    s.fGreyHue = fresh.fGreyHue;
    s.fGreySaturation = fresh.fGreySaturation;
    s.iFilmType = 0;
    s.iFilmPrePost = fresh.iFilmPrePost;
    s.iTonemappingMultipleMode = 0;
    // The default is the centre the slider has now, not a constant of the state type.
    s.fEdgeProtect = m_pEdgeProtectSlider->GetCenterValueF();
    s.iStructureType = fresh.iStructureType;
    s.fStructureSmooth = fresh.fStructureSmooth;
    s.afStructure = fresh.afStructure;
    s.fPOIX = fresh.fPOIX;
    s.fPOIY = fresh.fPOIY;
    // The list is emptied but stays set, so a painter without stored stencils ends up with none
    // instead of keeping those of the previous project.
    if (s.stencils) s.stencils->clear();
    return s;
}

void HDRPostProcessingDockWidget::ApplyViewState(const SPostProcessingDockState& s)
{
    m_pTonemappingSection->Collapse(s.bToneMapping);
    m_pPostProcessSection->Collapse(s.bPostProcess);
    // A click turns a category on or off and filters the list again.
    const auto toggles = CategoryToggles();
    // A click flips the button, so it may only go to those that differ from the stored flag;
    // clicking the others would turn them the wrong way.
    for (int i = 0; i < s.kCategories; ++i)
        if (toggles[i]->isChecked() != s.abCategory[i]) toggles[i]->click();
    // Unchecked first so that the click below can only switch it on. When it stays off, setChecked
    // has not run the clicked slot, and the list has to be filtered by a direct call.
    m_pFilterPanoramaButton->setChecked(false);
    if (s.bPanoramaButton)
        m_pFilterPanoramaButton->click();
    else
        updateFilterList();
    m_pPanoramaCheckBox->setChecked(s.bPanoramaMode);
    MP_UI_SetPanoramaMode(s.bPanoramaMode ? 1 : 0);
    m_pRadiusDisplayButton->setChecked(s.bRadiusDisplay);
    MP_UI_SetRadiusDisplayMode(s.bRadiusDisplay ? 1 : 0);
}

void HDRPostProcessingDockWidget::ApplyLookState(const SPostProcessingDockState& s)
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    {
        // With both sliders blocked, their slots do not run between the two assignments with one
        // new and one old value. The pair is handed on once, read back from the sliders so that it
        // matches what they show.
        const QSignalBlocker hue(m_pGreyHueSlider), intensity(m_pGreyIntensitySlider);
        m_pGreyHueSlider->SetValueF(s.fGreyHue);
        m_pGreyIntensitySlider->SetValueF(s.fGreySaturation);
        SetGreyScaleResetEnabled();
        env.SetAllGreyScale(m_pGreyHueSlider->GetValueF(), m_pGreyIntensitySlider->GetValueF());
    }
    {
        const QSignalBlocker blocker(m_pFilmTypeComboBox);
        setStoredRow(m_pFilmTypeComboBox, s.iFilmType);
        // What is handed on is the number stored with the row, not the row itself. It is read back
        // after setStoredRow, so a rejected row gives the type the box kept. Number 0 leaves
        // nothing to reset.
        const int d = m_pFilmTypeComboBox->currentData(Qt::UserRole).toInt();
        env.SetAllFilmTypes(d);
        m_pFilmTypeResetButton->setEnabled(d != 0);
    }
    {
        SFilmTypeValues values{};
        const int d = m_pFilmTypeComboBox->currentData(Qt::UserRole).toInt();
        // The centre depends on the film type, so this has to follow the choice of the row above.
        // A type without values gets 0.
        m_pFilmTypeGrainSlider->SetCenterValueF(GetFilmTypeValues(d, values) ? values[6] : 0.0f);
        m_pFilmTypeGrainSlider->SetToCenterValue();
    }
    MP_UI_SetTonemappingMultipleMode(s.iTonemappingMultipleMode);
    m_pEdgeProtectSlider->SetValueF(s.fEdgeProtect);
    setTonemappingMultipleButtonStateByMode();
    // Derived from the slider after it took the stored value, so the exponent and the display
    // agree.
    MP_UI_SetTMEdgeProtectExponentBySliderValue(m_pEdgeProtectSlider->GetValueF());
    MP_UI_SetFilmTypeAfterPPMode(s.iFilmPrePost);
    {
        const QSignalBlocker pre(m_pFilmTypePreButton), post(m_pFilmTypePostButton);
        // Exactly one of the two is checked: 0 means before, any other value after.
        m_pFilmTypePreButton->setChecked(s.iFilmPrePost == 0);
        m_pFilmTypePostButton->setChecked(s.iFilmPrePost != 0);
    }
    setStructureType(s.iStructureType);
    setStructureSliderValues(s.fStructureSmooth, s.afStructure[0], s.afStructure[1], s.afStructure[2],
                             s.afStructure[3]);
    // These offsets survive the setChecked calls that follow, because setChecked does not emit
    // clicked; the slots that load a learned trend stay out of it.
    std::copy(s.afOptimizerTrend.begin(), s.afOptimizerTrend.end(), m_afOptimizerOffset);
    for (int i = 0; i < s.kOptimizers; ++i) m_apOptimizerButtons[i]->setChecked(s.abOptimizerChecked[i]);
    {
        // Unblocked, a changed row would run optimizeTypComboBoxChanged and request a
        // recalculation in the middle of applying the state.
        const QSignalBlocker blocker(m_pOptimizerTypeComboBox);
        setStoredRow(m_pOptimizerTypeComboBox, s.iOptimizeType);
    }
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
}

// Each group sets its controls first and then calls the method that takes the mode from them; the
// other way round it would work with the old button states.
void HDRPostProcessingDockWidget::ApplyAreaState(const SPostProcessingDockState& s)
{
    m_pPOIActiveButton->setChecked(s.bPOIActive);
    m_pPOIPicker->SetPos(s.fPOIX, s.fPOIY, 0);
    m_pPOISizeSlider->SetValueF(s.fPOISize);
    m_pPOIOnSaveButton->setChecked(s.bPOIOnSave);
    UpdatePOIArea();
    m_pExpertButton->setChecked(s.bExpertMode);
    m_pFinishButton->setChecked(s.bFinishMode);
    SetupDockWidgetByMode();
    if (IStencilStore* stencils = PostProcessingDockEnvironment::Get().StencilPainter()) {
        // Cleared before writing, since the stored stencils are set by index: with three present
        // and one stored, the second and third would otherwise remain. An unset list leaves the
        // painter empty.
        stencils->Clear();
        if (s.stencils)
            for (std::size_t i = 0; i < s.stencils->size(); ++i) stencils->SetStencilData(unsigned(i), (*s.stencils)[i]);
    }
    m_pStencilActiveButton->setChecked(s.bStencilActive);
    SetStencilActiveModefromButton();
    m_pSelectivePainterActiveButton->setChecked(s.bSelectivePainterActive);
    m_pSelectivePainterOptimizeButton->setChecked(s.bSelectivePainterOptimize);
    SetSelectiveCalcModefromButton();
    // The block lasts to the end of the method, so the box sends no change signal and the stored
    // row takes effect through the single call below.
    const QSignalBlocker blocker(m_pSCAComboBox);
    setStoredRow(m_pSCAComboBox, s.iScaSelectIndex);
    SetSCAByComboBoxIndex();
}

// The expert info comes last because it is recalculated from the applied state. No recalculation
// of the picture is requested here directly.
void HDRPostProcessingDockWidget::ApplyState(const SPostProcessingDockState& s)
{
    ApplyViewState(s);
    ApplyLookState(s);
    ApplyAreaState(s);
    RecalcExpertInfoArea();
}

void HDRPostProcessingDockWidget::SaveProject(QSettings& settings, QString const& dataFolder) const
{
    (void)dataFolder;
    PostProcessingDockState::Write(settings, State());
}

// The defaults are taken first and keys found in the file replace them, so a missing key keeps its
// default. The controls change only after reading is done.
void HDRPostProcessingDockWidget::LoadProject(QSettings& settings, QString const& dataFolder)
{
    (void)dataFolder;
    SPostProcessingDockState s = ProjectDefaults();
    PostProcessingDockState::Read(settings, s);
    ApplyState(s);
}
