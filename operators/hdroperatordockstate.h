// What the HDR operator dock ("HDR Algorithmen") keeps in a project file, as
// a plain struct with one key table that both saving and loading walk, and
// the dock's state for the windows that merge beside it (batch, RAW
// development) without reaching into its widgets.
#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

class QSettings;

struct SOperatorDockState {
    static constexpr int kSlots = 10;
    static constexpr int kBlockColumns = 256;
    static constexpr int kBlockFloats = kSlots * kBlockColumns;

    int iPreset = 0;
    int iOperator = 0;
    // Per listed operator, per slot: the slider's value fraction; a slot
    // without a slider holds nothing and has no key.
    std::vector<std::array<std::optional<float>, kSlots>> aafParameters;
    float fSigmoid = 0.5f;
    float fDepthSmooth = 0.5f;
    bool bDepthInverted = false;
    bool bBWMode = true;
    int iIntegralFusion = 1;
    int iIntegralMetricIndex = 0;
    bool bDeGhostGroup = false;
    bool bDeGhostLocal = true;
    int iDeGhostLocalMethod = 2;
    float fDeGhostBlend = 0.5f;
    float fDeGhostStrength = 0.5f;
    bool bDeGhostPanorama = false;

    bool operator==(const SOperatorDockState&) const = default;
};

// The kernel name and parameter block of one moment (taken on the GUI
// thread; a batch thread reads only the copy).
struct SOperatorSnapshot {
    QString sKernelName;
    std::array<float, SOperatorDockState::kBlockFloats> afBlock{};

    // Into a merge's kernel name and its 10 x 256 parameter block.
    void CopyTo(QString& kernelName, float* block) const
    {
        kernelName = sKernelName;
        std::copy(afBlock.begin(), afBlock.end(), block);
    }
};

namespace OperatorDockState {

// Reads every key the file holds onto `state`; a key that is missing or not
// readable keeps the field. The parameter keys read are those of the slots
// `state` holds a value for.
void Read(const QSettings& settings, SOperatorDockState& state);
// Writes every key, the parameter keys of the slots that hold a value.
void Write(QSettings& settings, const SOperatorDockState& state);

// Whether the main window's HDR operator dock exists.
bool Exists();
// The dock's state now; without a dock, the defaults (no operators).
SOperatorDockState Current();
// The kernel name and parameter block the dock merges with now; no kernel
// and a zero block without a dock.
SOperatorSnapshot CurrentSnapshot();
// The HDR presets the dock offers, without the first entry that stands for
// no preset; empty without a dock.
QStringList PresetNames();
// The entry the dock's preset list shows now; empty without a dock.
QString CurrentPresetName();
// The dock takes the preset of that name as a choice in its own list does,
// without announcing the operator change (whoever calls merges anew); false
// when there is no dock or it offers no preset of that name.
bool SelectPreset(const QString& name);
// The dock's compression (its sigmoid slider, 0..1); 0 without a dock.
float Compression();
// Shows `value` on the compression slider without announcing it: nothing is
// merged anew. Nothing without a dock.
void ShowCompressionQuietly(float value);
// The dock takes its de-ghosting from the RAW development options (after
// the RAW development window changed them); nothing without a dock.
void TakeDeGhostFromRawDevelopment();

}  // namespace OperatorDockState
