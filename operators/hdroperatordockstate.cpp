/*
 * Moves an SOperatorDockState to and from QSettings and answers questions about the live dock.
 * Reading and writing walk the same kKeys table and then build one key per slider with
 * ParameterKey, so both directions agree on names. The remaining functions go through the global
 * g_pHDROperatorDockWidget and test it first, so they can be called before the dock exists and
 * then return an empty or zero result.
 */
#include "hdroperatordockstate.h"

#include <QComboBox>
#include <QSettings>

#include "GUI_ComboBox.h"
#include "exposureseries.h"
#include "hdroperatordock.h"
#include "hdrslider.h"
#include "keytable.h"

namespace {

using S = SOperatorDockState;

// A snapshot's block is the merge's parameter block.
static_assert(S::kSlots == CExposureSeries::kParamRows && S::kBlockColumns == CExposureSeries::kParamCols);

// The strings are the project file's format. Some look like member names, but nothing ties them to
// the widgets: a key renamed here no longer finds the value that older files hold under the former
// name.
constexpr KeyTable::TKey<S> kKeys[] = {
    {"OperatorDock/Preset", KeyTable::eInt, HDRQ_KEY_FIELD(S, iPreset)},
    {"OperatorDock/Operator", KeyTable::eInt, HDRQ_KEY_FIELD(S, iOperator)},
    {"OperatorDock/Sigmoid", KeyTable::eFloat, HDRQ_KEY_FIELD(S, fSigmoid)},
    {"OperatorDock/DepthSmooth", KeyTable::eFloat, HDRQ_KEY_FIELD(S, fDepthSmooth)},
    {"OperatorDock/DepthInverted", KeyTable::eBool, HDRQ_KEY_FIELD(S, bDepthInverted)},
    {"OperatorDock/BWMode", KeyTable::eBool, HDRQ_KEY_FIELD(S, bBWMode)},
    {"OperatorDock/IntegralFusion", KeyTable::eInt, HDRQ_KEY_FIELD(S, iIntegralFusion), 0, 1},
    {"OperatorDock/IntegralMetricIndex", KeyTable::eInt, HDRQ_KEY_FIELD(S, iIntegralMetricIndex), 0, 6},
    {"OperatorDock/m_pDeGhostGroupBox", KeyTable::eBool, HDRQ_KEY_FIELD(S, bDeGhostGroup)},
    {"OperatorDock/m_pDeGhostLocalCheckBox", KeyTable::eBool, HDRQ_KEY_FIELD(S, bDeGhostLocal)},
    {"OperatorDock/m_pDeGhostLocalComboBox", KeyTable::eInt, HDRQ_KEY_FIELD(S, iDeGhostLocalMethod), 0, 3},
    {"OperatorDock/m_pDeGhostBlendSlider", KeyTable::eFloat, HDRQ_KEY_FIELD(S, fDeGhostBlend)},
    {"OperatorDock/m_pDeGhostSlider", KeyTable::eFloat, HDRQ_KEY_FIELD(S, fDeGhostStrength)},
    {"OperatorDock/m_pDeGhostPanoramaCheckBox", KeyTable::eBool, HDRQ_KEY_FIELD(S, bDeGhostPanorama)},
};

// One key per slider: the operator's list row and the slot, four digits each.
QString ParameterKey(std::size_t row, std::size_t slot)
{
    // Row 12, slot 3 gives "OperatorDock/Operator0012/Parameter0003". The casts are needed because
    // %i expects an int and std::size_t is usually wider.
    return QString::asprintf("OperatorDock/Operator%04i/Parameter%04i", int(row), int(slot));
}

}  // namespace

namespace OperatorDockState {

void Read(const QSettings& settings, SOperatorDockState& state)
{
    KeyTable::Read(settings, kKeys, state);
    // The caller's state decides which keys are looked up: it must already be sized and have a
    // value in each slot to load. A default-constructed state has no rows, so no slider key is
    // read.
    for (std::size_t i = 0; i < state.aafParameters.size(); ++i)
        for (std::size_t k = 0; k < SOperatorDockState::kSlots; ++k)
            if (std::optional<float>& value = state.aafParameters[i][k])
                KeyTable::ReadValue(settings, ParameterKey(i, k), KeyTable::eFloat, &*value);
}

void Write(QSettings& settings, const SOperatorDockState& state)
{
    KeyTable::Write(settings, kKeys, state);
    // An empty slot is skipped, not erased: a key that the settings already hold for it stays
    // there.
    for (std::size_t i = 0; i < state.aafParameters.size(); ++i)
        for (std::size_t k = 0; k < SOperatorDockState::kSlots; ++k)
            if (const std::optional<float>& value = state.aafParameters[i][k])
                KeyTable::WriteValue(settings, ParameterKey(i, k), KeyTable::eFloat, &*value);
}

bool Exists() { return g_pHDROperatorDockWidget != nullptr; }

SOperatorDockState Current() { return g_pHDROperatorDockWidget ? g_pHDROperatorDockWidget->State() : SOperatorDockState(); }

SOperatorSnapshot CurrentSnapshot()
{
    return g_pHDROperatorDockWidget ? g_pHDROperatorDockWidget->SnapshotOperator() : SOperatorSnapshot();
}

QStringList PresetNames()
{
    QStringList names;
    // Starts at 1, so name n of the result is row n + 1 of the combo.
    if (const QComboBox* list = g_pHDROperatorDockWidget ? g_pHDROperatorDockWidget->m_pHDRPresetComboBox : nullptr)
        for (int i = 1; i < list->count(); ++i) names << list->itemText(i);
    return names;
}

QString CurrentPresetName()
{
    const QComboBox* list = g_pHDROperatorDockWidget ? g_pHDROperatorDockWidget->m_pHDRPresetComboBox : nullptr;
    return list ? list->currentText() : QString();
}

float Compression()
{
    const HDRSlider* slider = g_pHDROperatorDockWidget ? g_pHDROperatorDockWidget->m_pSigmoidSlider : nullptr;
    return slider ? slider->GetValueF() : 0.0f;
}

void ShowCompressionQuietly(float value)
{
    HDRSlider* slider = g_pHDROperatorDockWidget ? g_pHDROperatorDockWidget->m_pSigmoidSlider : nullptr;
    if (!slider) return;
    const bool blocked = slider->blockSignals(true);
    slider->SetValueF(value);
    // Puts back the earlier blocking state instead of plain false, so a caller that had already
    // blocked the slider keeps it blocked.
    slider->blockSignals(blocked);
}

bool SelectPreset(const QString& name)
{
    QComboBox* list = g_pHDROperatorDockWidget ? g_pHDROperatorDockWidget->m_pHDRPresetComboBox : nullptr;
    // Without a dock the result is -1 as well, so the test below covers both failures before the
    // dock pointer is used. Row 0 can be found too, although PresetNames leaves it out.
    const int i = list ? list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    if (i < 0) return false;
    // The list's own reaction applies the preset; the dock's signals stay
    // quiet.
    const bool blocked = g_pHDROperatorDockWidget->blockSignals(true);
    list->setCurrentIndex(i);
    g_pHDROperatorDockWidget->blockSignals(blocked);
    return true;
}

void TakeDeGhostFromRawDevelopment()
{
    if (g_pHDROperatorDockWidget) g_pHDROperatorDockWidget->SetDeGhostValuesFromRAWDevelopment();
}

}  // namespace OperatorDockState
