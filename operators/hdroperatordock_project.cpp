// The HDR operator dock's keys in project files.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>

#include <cmath>

#include "GUI_ComboBox.h"
#include "hdroperatordock.h"
#include "hdrslider.h"
#include "operatordockenvironment.h"

namespace {
QString ParameterKey(int row, int slot)
{
    return QString::asprintf("OperatorDock/Operator%04i/Parameter%04i", row, slot);
}

// A stored float; false when missing, unreadable or not finite.
bool ReadFloat(const QSettings& settings, const QString& key, float& value)
{
    if (!settings.contains(key)) return false;
    bool ok = false;
    const float v = settings.value(key).toFloat(&ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ReadInt(const QSettings& settings, const QString& key, int& value)
{
    if (!settings.contains(key)) return false;
    bool ok = false;
    const int v = settings.value(key).toInt(&ok);
    if (!ok) return false;
    value = v;
    return true;
}
}  // namespace

void HDROperatorDockWidget::SaveProject(QSettings& settings, QString const& dataFolder) const
{
    (void)dataFolder;
    settings.setValue("OperatorDock/Preset", m_pHDRPresetComboBox->currentIndex());
    settings.setValue("OperatorDock/Operator", m_pOperatorListWidget->currentRow());
    for (unsigned int i = 0; i < m_uiOperatorCount; ++i)
        for (int k = 0; k < kSlots; ++k)
            if (const HDRSlider* slider = ParameterSlider(int(i), k))
                settings.setValue(ParameterKey(int(i), k), slider->GetValueF());
    settings.setValue("OperatorDock/Sigmoid", m_pSigmoidSlider->GetValueF());
    settings.setValue("OperatorDock/DepthSmooth", m_pDepthmapSmoothSlider->GetValueF());
    settings.setValue("OperatorDock/DepthInverted", m_pDepthmapInvertButton->isChecked());
    settings.setValue("OperatorDock/BWMode", m_pBWCheckBox->isChecked());
    settings.setValue("OperatorDock/IntegralFusion", m_pFusionComboBox->currentIndex());
    settings.setValue("OperatorDock/IntegralMetricIndex", m_pFusionMetricComboBox->currentIndex());
    settings.setValue("OperatorDock/m_pDeGhostGroupBox", m_pDeGhostGroupBox->isChecked());
    settings.setValue("OperatorDock/m_pDeGhostLocalCheckBox", m_pDeGhostLocalCheckBox->isChecked());
    settings.setValue("OperatorDock/m_pDeGhostLocalComboBox", m_pDeGhostLocalComboBox->currentIndex());
    settings.setValue("OperatorDock/m_pDeGhostBlendSlider", m_pDeGhostBlendSlider->GetValueF());
    settings.setValue("OperatorDock/m_pDeGhostSlider", m_pDeGhostSlider->GetValueF());
    settings.setValue("OperatorDock/m_pDeGhostPanoramaCheckBox", m_pDeGhostPanoramaCheckBox->isChecked());
}

void HDROperatorDockWidget::LoadProject(QSettings& settings, QString const& dataFolder)
{
    (void)dataFolder;
    const bool dockBlocked = blockSignals(true);

    for (unsigned int i = 0; i < m_uiOperatorCount; ++i) {
        for (int k = 0; k < kSlots; ++k) {
            HDRSlider* slider = ParameterSlider(int(i), k);
            if (!slider) continue;
            float f = 0.0f;
            if (!ReadFloat(settings, ParameterKey(int(i), k), f)) f = 0.0f;
            slider->SetValueF(f);
        }
    }

    // A row outside the list (or a preset outside the combo) keeps the
    // previous selection: the dock always needs a current operator and preset.
    int row = 0;
    if (!ReadInt(settings, "OperatorDock/Operator", row)) row = 0;
    if (row >= 0 && row < m_pOperatorListWidget->count()) m_pOperatorListWidget->setCurrentRow(row);

    int preset = 0;
    if (!ReadInt(settings, "OperatorDock/Preset", preset)) preset = 0;
    if (preset >= 0 && preset < m_pHDRPresetComboBox->count()) m_pHDRPresetComboBox->setCurrentIndex(preset);

    float f = 0.0f;
    if (ReadFloat(settings, "OperatorDock/Sigmoid", f))
        m_pSigmoidSlider->SetValueF(f);
    else
        m_pSigmoidSlider->SetValueInt(m_pSigmoidSlider->GetCenterValueInt());
    UpdateHDRSigmoidLabel();

    if (ReadFloat(settings, "OperatorDock/DepthSmooth", f))
        m_pDepthmapSmoothSlider->SetValueF(f);
    else
        m_pDepthmapSmoothSlider->SetValueInt(m_pDepthmapSmoothSlider->GetCenterValueInt());

    m_pDepthmapInvertButton->setChecked(settings.value("OperatorDock/DepthInverted", false).toBool());

    {
        const bool blocked = m_pBWCheckBox->blockSignals(true);
        if (settings.contains("OperatorDock/BWMode"))
            m_pBWCheckBox->setChecked(settings.value("OperatorDock/BWMode").toBool());
        m_pBWCheckBox->blockSignals(blocked);
    }
    {
        const bool blocked = m_pFusionMetricComboBox->blockSignals(true);
        m_pFusionMetricComboBox->setCurrentIndex(0);
        int metric = 0;
        if (ReadInt(settings, "OperatorDock/IntegralMetricIndex", metric) && metric >= 0 &&
            metric < m_pFusionMetricComboBox->count())
            m_pFusionMetricComboBox->setCurrentIndex(metric);
        m_pFusionMetricComboBox->blockSignals(blocked);
        MirrorFusionMetricIntoPostProcessingDock();
    }
    {
        const bool blocked = m_pFusionComboBox->blockSignals(true);
        m_pFusionComboBox->setCurrentIndex(0);
        int fusion = 0;
        if (ReadInt(settings, "OperatorDock/IntegralFusion", fusion) && fusion >= 0 &&
            fusion < m_pFusionComboBox->count())
            m_pFusionComboBox->setCurrentIndex(fusion);
        m_pFusionComboBox->blockSignals(blocked);
        SetHdrFusionButtonState();
    }

    QObject* const controls[] = {m_pDeGhostLocalCheckBox, m_pDeGhostLocalComboBox, m_pDeGhostBlendSlider,
                                 m_pDeGhostSlider, m_pDeGhostPanoramaCheckBox};
    bool blocked[5];
    for (int i = 0; i < 5; ++i) blocked[i] = controls[i]->blockSignals(true);
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostLocalCheckBox->setChecked(true);
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostBlendSlider->SetValueInt(m_pDeGhostBlendSlider->GetCenterValueInt());
    m_pDeGhostSlider->SetValueInt(m_pDeGhostSlider->GetCenterValueInt());
    if (settings.contains("OperatorDock/m_pDeGhostGroupBox"))
        m_pDeGhostGroupBox->setChecked(settings.value("OperatorDock/m_pDeGhostGroupBox").toBool());
    if (settings.contains("OperatorDock/m_pDeGhostLocalCheckBox"))
        m_pDeGhostLocalCheckBox->setChecked(settings.value("OperatorDock/m_pDeGhostLocalCheckBox").toBool());
    int method = 0;
    if (ReadInt(settings, "OperatorDock/m_pDeGhostLocalComboBox", method) && method >= 0 &&
        method < m_pDeGhostLocalComboBox->count())
        m_pDeGhostLocalComboBox->setCurrentIndex(method);
    if (ReadFloat(settings, "OperatorDock/m_pDeGhostBlendSlider", f)) m_pDeGhostBlendSlider->SetValueF(f);
    if (ReadFloat(settings, "OperatorDock/m_pDeGhostSlider", f)) m_pDeGhostSlider->SetValueF(f);
    if (settings.contains("OperatorDock/m_pDeGhostPanoramaCheckBox"))
        m_pDeGhostPanoramaCheckBox->setChecked(settings.value("OperatorDock/m_pDeGhostPanoramaCheckBox").toBool());

    CopyDeGhostToRawDevelopment();
    SetDeGhostComboBoxTypeDisabledState();
    for (int i = 0; i < 5; ++i) controls[i]->blockSignals(blocked[i]);
    blockSignals(dockBlocked);
}
