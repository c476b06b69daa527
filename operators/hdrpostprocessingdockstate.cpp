/*
 * Moves the dock's state between its struct and a QSettings file by walking tables that tie a key
 * to a value type and a struct field. The tables are split by direction, so the table an entry
 * stands in decides whether it is loaded, saved or both. Stencils and the structure recover values
 * have numbered keys, which are built at run time instead. Read works onto the struct it is given,
 * so the caller's values serve as defaults, and the caller also decides whether stencils take part
 * by supplying a list or not.
 */
#include "hdrpostprocessingdockstate.h"

#include <QSettings>

#include "keytable.h"

namespace {

using S = SPostProcessingDockState;
using KeyTable::eBool;
using KeyTable::eDouble;
using KeyTable::eFloat;
using KeyTable::eInt;
using KeyTable::eUInt;

// Shortens the field entry for the tables of S. It is undefined after them because the stencil
// table below needs the same short name for another struct.
#define F(member) HDRQ_KEY_FIELD(S, member)

// Read and written.
constexpr KeyTable::TKey<S> kKeys[] = {
    {"PostProcessingDock/ToneMapping", eBool, F(bToneMapping)},
    {"PostProcessingDock/PostProcess", eBool, F(bPostProcess)},
    {"PostProcessingDock/EnhanceButton", eBool, F(abCategory[0])},
    {"PostProcessingDock/GeometryButton", eBool, F(abCategory[1])},
    {"PostProcessingDock/ExposureButton", eBool, F(abCategory[2])},
    {"PostProcessingDock/ColorizeButton", eBool, F(abCategory[3])},
    {"PostProcessingDock/SmoothButton", eBool, F(abCategory[4])},
    {"PostProcessingDock/ArtisticButton", eBool, F(abCategory[5])},
    {"PostProcessingDock/PanoramaButton", eBool, F(bPanoramaButton)},
    {"PostProcessingDock/ParnoramaMode", eBool, F(bPanoramaMode)},
    {"PostProcessingDock/RadiusDisplay", eBool, F(bRadiusDisplay)},
    {"PostProcessingDock/FilmTypPrePost", eInt, F(iFilmPrePost)},
    {"PostProcessingDock/TonemappingMultipleMode", eInt, F(iTonemappingMultipleMode)},
    {"PostProcessingDock/TonemappingEdgeProtectExponent", eFloat, F(fEdgeProtect)},
    {"PostProcessingDock/OptimizerDeNoiseChecked", eBool, F(abOptimizerChecked[0])},
    {"PostProcessingDock/OptimizerGammaChecked", eBool, F(abOptimizerChecked[1])},
    {"PostProcessingDock/OptimizerContrastChecked", eBool, F(abOptimizerChecked[2])},
    {"PostProcessingDock/OptimizerColorChecked", eBool, F(abOptimizerChecked[3])},
    {"PostProcessingDock/OptimizerSharpenChecked", eBool, F(abOptimizerChecked[4])},
    {"PostProcessingDock/OptimizerDeNoiseTrend", eFloat, F(afOptimizerTrend[0])},
    {"PostProcessingDock/OptimizerGammaTrend", eFloat, F(afOptimizerTrend[1])},
    {"PostProcessingDock/OptimizerContrastTrend", eFloat, F(afOptimizerTrend[2])},
    {"PostProcessingDock/OptimizerColorTrend", eFloat, F(afOptimizerTrend[3])},
    {"PostProcessingDock/OptimizerSharpenTrend", eFloat, F(afOptimizerTrend[4])},
    {"PostProcessingDock/OptimizeType", eInt, F(iOptimizeType)},
    {"PostProcessingDock/POIActive", eBool, F(bPOIActive)},
    {"PostProcessingDock/POIPositionX", eFloat, F(fPOIX)},
    {"PostProcessingDock/POIPositionY", eFloat, F(fPOIY)},
    {"PostProcessingDock/POISize", eFloat, F(fPOISize)},
    {"PostProcessingDock/POIOnSaveActive", eBool, F(bPOIOnSave)},
    {"PostProcessingDock/StencilActive", eBool, F(bStencilActive)},
    {"PostProcessingDock/SelectivePainterActive", eBool, F(bSelectivePainterActive)},
    {"PostProcessingDock/SelectivePainterOptimize", eBool, F(bSelectivePainterOptimize)},
    {"PostProcessingDock/ScaSelectIndex", eInt, F(iScaSelectIndex)},
};

// Read only together.
constexpr KeyTable::TKey<S> kGreyKeys[] = {
    {"PostProcessingDock/GreyScaleColor", eFloat, F(fGreyHue)},
    {"PostProcessingDock/GreyScaleSaturation", eFloat, F(fGreySaturation)},
};

// Only written.
constexpr KeyTable::TKey<S> kWrittenKeys[] = {
    {"PostProcessingDock/Radar", eBool, F(bRadar)},
    {"PostProcessingDock/FilmTyp", eInt, F(iFilmType)},
    {"PostProcessingDock/FilmTypIntensitySlider", eFloat, F(fFilmIntensity)},
    {"PostProcessingDock/FilmTypGrainingSlider", eFloat, F(fFilmGrain)},
    {"PostProcessingDock/StructureDetectionTyp", eInt, F(iStructureType)},
    {"PostProcessingDock/StructureDetectionValueSmooth", eFloat, F(fStructureSmooth)},
    {"PostProcessingDock/StructureDetectionValue1", eFloat, F(afStructure[0])},
    {"PostProcessingDock/StructureDetectionValue2", eFloat, F(afStructure[1])},
    {"PostProcessingDock/StructureDetectionValue3", eFloat, F(afStructure[2])},
    {"PostProcessingDock/StructureDetectionValue4", eFloat, F(afStructure[3])},
    {"PostProcessingDock/RadarActualX", eFloat, F(afRadarActual[0])},
    {"PostProcessingDock/RadarActualY", eFloat, F(afRadarActual[1])},
    {"PostProcessingDock/RadarLastX", eFloat, F(afRadarLast[0])},
    {"PostProcessingDock/RadarLastY", eFloat, F(afRadarLast[1])},
    {"PostProcessingDock/RadarLocked", eBool, F(bRadarLocked)},
};

// Only read (the mode of earlier versions).
constexpr KeyTable::TKey<S> kReadKeys[] = {
    {"PostProcessingDock/SplittedModeExpertChecked", eBool, F(bExpertMode)},
    {"PostProcessingDock/SplittedModeFinishChecked", eBool, F(bFinishMode)},
};

#undef F

// One stencil, under "PostProcessingDock/Stencil<i>/".
#define F(member) HDRQ_KEY_FIELD(SStencilData, member)
// These keys are relative: Read and Write pass the prefix of the stencil along, so srcx of the
// first stencil is stored as "PostProcessingDock/Stencil0/srcx".
constexpr KeyTable::TKey<SStencilData> kStencilKeys[] = {
    {"srcx", eDouble, F(srcx)},     {"srcy", eDouble, F(srcy)},   {"radius", eFloat, F(radius)},
    {"opacity", eFloat, F(opacity)}, {"dstx", eDouble, F(dstx)},   {"dsty", eDouble, F(dsty)},
    {"findbestmatch", eBool, F(findbestmatch)},
};
#undef F

// Written as an unsigned count but read as a double, so the two sides use different type tags for
// the same key.
const char* const kStencilAmount = "PostProcessingDock/StencilAmount";

// The index counts from 0 and must be formed alike for reading and writing, which is why both go
// through this function.
QString StencilPrefix(std::size_t i) { return QString("PostProcessingDock/Stencil%1/").arg(i); }

// The type counts from 0 but the value from 1 in the key: type 2, value 0 becomes
// "PostProcessingDock/StructureDetectionRecoverTyp2/Value1".
QString RecoverKey(int type, int value)
{
    return QString("PostProcessingDock/StructureDetectionRecoverTyp%1/Value%2").arg(type).arg(value + 1);
}

}  // namespace

namespace PostProcessingDockState {

void Read(const QSettings& settings, SPostProcessingDockState& state)
{
    KeyTable::Read(settings, kKeys, state);
    KeyTable::Read(settings, kReadKeys, state);
    // Hue and saturation belong together: a file with just one of them leaves both fields as they
    // were, rather than mixing a stored value with a default.
    if (KeyTable::ContainsAll(settings, kGreyKeys)) KeyTable::Read(settings, kGreyKeys, state);
    // To load stencils, the caller must put a list, even an empty one, into the optional before
    // the call.
    if (!state.stencils) return;
    // Any number is taken, limited to the painter's 200 stencils; more are
    // never read.
    double amount = 0.0;
    // When no amount can be read, the list stays as the caller passed it. A stored 0 is different:
    // it goes on and empties the list.
    if (!KeyTable::ReadValue(settings, kStencilAmount, KeyTable::eDouble, &amount, 0.0, SStencilRawData::kMaxStencils))
        return;
    // The conversion drops decimals, so 2.7 gives two stencils. Assigning fresh elements first
    // means that a stencil with absent keys falls back to the defaults of SStencilData and not to
    // values of an earlier list.
    state.stencils->assign(std::size_t(amount), SStencilData());
    for (std::size_t i = 0; i < state.stencils->size(); ++i)
        KeyTable::Read(settings, kStencilKeys, (*state.stencils)[i], StencilPrefix(i));
}

// The mode keys in kReadKeys are left out on purpose of the table split. Stencil groups beyond the
// current amount are not removed here; Read stops at the stored amount and does not reach them.
void Write(QSettings& settings, const SPostProcessingDockState& state)
{
    KeyTable::Write(settings, kKeys, state);
    KeyTable::Write(settings, kGreyKeys, state);
    KeyTable::Write(settings, kWrittenKeys, state);
    // Stores 11 types with 4 values, 44 keys from Typ0/Value1 to Typ10/Value4. Read does not load
    // them back. The inner bound has to match the length of the inner array in the struct.
    for (int d = 0; d < SPostProcessingDockState::kStructureTypes; ++d)
        for (int i = 0; i < 4; ++i) settings.setValue(RecoverKey(d, i), state.aafStructureRecover[d][i]);
    if (!state.stencils) return;
    // WriteValue takes a pointer along with a type tag, so the count needs a variable whose type
    // agrees with eUInt; the address of a size_t would not do.
    const unsigned amount = unsigned(state.stencils->size());
    KeyTable::WriteValue(settings, kStencilAmount, KeyTable::eUInt, &amount);
    for (std::size_t i = 0; i < state.stencils->size(); ++i)
        KeyTable::Write(settings, kStencilKeys, (*state.stencils)[i], StencilPrefix(i));
}

}  // namespace PostProcessingDockState
