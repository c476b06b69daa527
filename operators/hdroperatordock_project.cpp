// The HDR operator dock's state: taken from its controls in one place and
// applied to them in one place, after a project's keys are all read, so the
// saved operator, preset and values come back together whatever their order.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

#include "GUI_ComboBox.h"
#include "hdroperatordock.h"
#include "hdroperatordockstate.h"
#include "hdrslider.h"

namespace {
// A row outside the list (or a preset outside the combo) keeps the previous
// selection: the dock always needs a current operator and preset.
void SetStoredRow(QComboBox* combo, int row)
{
    if (row < 0 || row >= combo->count()) return;
    const bool blocked = combo->blockSignals(true);
    combo->setCurrentIndex(row);
    combo->blockSignals(blocked);
}
}  // namespace

SOperatorDockState HDROperatorDockWidget::State() const
{
    SOperatorDockState s;
    s.iPreset = m_pHDRPresetComboBox->currentIndex();
    s.iOperator = m_pOperatorListWidget->currentRow();
    s.aafParameters.resize(m_uiOperatorCount);
    for (unsigned int i = 0; i < m_uiOperatorCount; ++i)
        for (int k = 0; k < kSlots; ++k)
            if (const HDRSlider* slider = ParameterSlider(int(i), k)) s.aafParameters[i][k] = slider->GetValueF();
    s.fSigmoid = m_pSigmoidSlider->GetValueF();
    s.fDepthSmooth = m_pDepthmapSmoothSlider->GetValueF();
    s.bDepthInverted = m_pDepthmapInvertButton->isChecked();
    s.bBWMode = m_pBWCheckBox->isChecked();
    s.iIntegralFusion = m_pFusionComboBox->currentIndex();
    s.iIntegralMetricIndex = m_pFusionMetricComboBox->currentIndex();
    s.bDeGhostGroup = m_pDeGhostGroupBox->isChecked();
    s.bDeGhostLocal = m_pDeGhostLocalCheckBox->isChecked();
    s.iDeGhostLocalMethod = m_pDeGhostLocalComboBox->currentIndex();
    s.fDeGhostBlend = m_pDeGhostBlendSlider->GetValueF();
    s.fDeGhostStrength = m_pDeGhostSlider->GetValueF();
    s.bDeGhostPanorama = m_pDeGhostPanoramaCheckBox->isChecked();
    return s;
}

SOperatorDockState HDROperatorDockWidget::ProjectDefaults() const
{
    // A missing slider key puts its slider at the minimum, a missing
    // black/white point or panorama check keeps the dock's, everything else
    // takes the dock's starting value.
    SOperatorDockState s = State();
    for (auto& row : s.aafParameters)
        for (std::optional<float>& value : row)
            if (value) *value = 0.0f;
    s.iPreset = 0;
    s.iOperator = 0;
    s.fSigmoid = m_pSigmoidSlider->GetCenterValueF();
    s.fDepthSmooth = m_pDepthmapSmoothSlider->GetCenterValueF();
    s.bDepthInverted = false;
    s.iIntegralFusion = 0;
    s.iIntegralMetricIndex = 0;
    s.bDeGhostGroup = false;
    s.bDeGhostLocal = true;
    s.iDeGhostLocalMethod = 2;
    s.fDeGhostBlend = m_pDeGhostBlendSlider->GetCenterValueF();
    s.fDeGhostStrength = m_pDeGhostSlider->GetCenterValueF();
    return s;
}

void HDROperatorDockWidget::ApplyState(const SOperatorDockState& s)
{
    // Nothing reaches the main window while the controls change; the preset
    // is not applied again, so the stored operator and values stay.
    const bool dockBlocked = blockSignals(true);
    for (std::size_t i = 0; i < s.aafParameters.size(); ++i)
        for (int k = 0; k < kSlots; ++k)
            if (HDRSlider* slider = ParameterSlider(int(i), k); slider && s.aafParameters[i][k])
                slider->SetValueF(*s.aafParameters[i][k]);
    SetOperatorByIndex(s.iOperator);
    SetStoredRow(m_pHDRPresetComboBox, s.iPreset);

    m_pSigmoidSlider->SetValueF(s.fSigmoid);
    UpdateHDRSigmoidLabel();
    m_pDepthmapSmoothSlider->SetValueF(s.fDepthSmooth);
    m_pDepthmapInvertButton->setChecked(s.bDepthInverted);
    {
        const bool blocked = m_pBWCheckBox->blockSignals(true);
        m_pBWCheckBox->setChecked(s.bBWMode);
        m_pBWCheckBox->blockSignals(blocked);
    }
    SetStoredRow(m_pFusionMetricComboBox, s.iIntegralMetricIndex);
    MirrorFusionMetricIntoPostProcessingDock();
    SetStoredRow(m_pFusionComboBox, s.iIntegralFusion);
    SetHdrFusionButtonState();

    QObject* const controls[] = {m_pDeGhostLocalCheckBox, m_pDeGhostLocalComboBox, m_pDeGhostBlendSlider,
                                 m_pDeGhostSlider, m_pDeGhostPanoramaCheckBox};
    bool blocked[5];
    for (int i = 0; i < 5; ++i) blocked[i] = controls[i]->blockSignals(true);
    m_pDeGhostGroupBox->setChecked(s.bDeGhostGroup);
    m_pDeGhostLocalCheckBox->setChecked(s.bDeGhostLocal);
    SetStoredRow(m_pDeGhostLocalComboBox, s.iDeGhostLocalMethod);
    m_pDeGhostBlendSlider->SetValueF(s.fDeGhostBlend);
    m_pDeGhostSlider->SetValueF(s.fDeGhostStrength);
    m_pDeGhostPanoramaCheckBox->setChecked(s.bDeGhostPanorama);
    CopyDeGhostToRawDevelopment();
    SetDeGhostComboBoxTypeDisabledState();
    for (int i = 0; i < 5; ++i) controls[i]->blockSignals(blocked[i]);
    blockSignals(dockBlocked);
}

void HDROperatorDockWidget::SaveProject(QSettings& settings, QString const& dataFolder) const
{
    (void)dataFolder;
    OperatorDockState::Write(settings, State());
}

void HDROperatorDockWidget::LoadProject(QSettings& settings, QString const& dataFolder)
{
    (void)dataFolder;
    SOperatorDockState s = ProjectDefaults();
    OperatorDockState::Read(settings, s);
    ApplyState(s);
}
