/*
 * Answers questions about a kernel by its name: its radius, parameter rows, flags, whether it must
 * run on the CPU, whether it can be skipped and how many pixels one OpenCL work item may take. The
 * answers come from the record that MP_FindKernelInfo returns, combined where needed with the
 * current parameter block, and an unknown name gets a neutral default. The work item size builds
 * on two other answers, the radius and the slow GPU limit. The introspection functions at the end
 * go the other way and list, per lookup, the kernels whose record departs from the default.
 */
#include "core/MP_catalogue.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/MP_kernelinfo.h"
#include "core/MP_settings.h"

// The force-CPU flags: written by the kernel launcher, read here.
int forceCPU_MP_calcPixelDeNoiseMedian = 0;
int forceCPU_MP_calcPixelReExposePicture = 0;
int forceCPU_MP_calcPixelSyntheticExposePicture = 0;
int forceCPU_MP_calcPixelmanualbwpoint = 0;
int forceCPU_MP_calcPixelBasicTools = 0;
int forceCPU_MP_calcPixelColorTint = 0;
int forceCPU_MP_calcPixelNegative = 0;
int forceCPU_MP_calcPixelGreyscale = 0;
int forceCPU_MP_calcPixelColorSolarize = 0;
int forceCPU_MP_calcPixelGammaColor = 0;
int forceCPU_MP_calcPixelColorIntensity = 0;
int forceCPU_MP_calcPixelColorTemperature = 0;
int forceCPU_MP_calcPixelColorBalance = 0;
int forceCPU_MP_calcPixelWhitebalance = 0;
int forceCPU_MP_calcPixelGradationLagrange = 0;
int forceCPU_MP_calcPixelUnderWater = 0;
int forceCPU_MP_calcPixelDeNoiseAverage = 0;
int forceCPU_MP_calcPixelSepia = 0;
int forceCPU_MP_calcPixelPosterize = 0;
int forceCPU_MP_calcPixelSharpen = 0;
int forceCPU_MP_calcPixelLocalWhiteBalance = 0;
int forceCPU_MP_calcPixelLightShadow = 0;
int forceCPU_MP_calcPixelColorLightShadow = 0;
int forceCPU_MP_calcPixelHSL = 0;
int forceCPU_MP_calcPixelVignette = 0;
int forceCPU_MP_calcPixelLensCorrection = 0;
int forceCPU_MP_calcPixelAirbag = 0;
int forceCPU_MP_calcPixelWaveDistort = 0;
int forceCPU_MP_calcPixelColorPalette = 0;
int forceCPU_MP_calcPixelBleachBypass = 0;
int forceCPU_MP_calcPixelColorSpaceConversion = 0;
int forceCPU_MP_calcPixelDeNoiseHD = 0;
int forceCPU_MP_calcPixelDeNoiseLumHD = 0;
int forceCPU_MP_calcPixelHDSharpen = 0;
int forceCPU_MP_calcPixelHDLumSharpen = 0;
int forceCPU_MP_calcPixelHDRaverage = 0;
int forceCPU_MP_calcPixelFastHDRentropy = 0;
int forceCPU_MP_calcPixelFastHDRrgrbgb = 0;
int forceCPU_MP_calcPixelFastHDRdistance = 0;
int forceCPU_MP_calcPixelHDRlumentropy = 0;
int forceCPU_MP_calcPixelHDRlumrgb = 0;
int forceCPU_MP_calcPixelHDRlinear = 0;
int forceCPU_MP_calcPixelHDRloglinear = 0;
int forceCPU_MP_calcPixelHDRquadriclinear = 0;
int forceCPU_MP_calcPixelHDRsatlig = 0;
int forceCPU_MP_calcPixelFastHDRabsdist = 0;
int forceCPU_MP_calcPixelFastHDRrgbabsdist = 0;
int forceCPU_MP_calcPixelFastHDRmaxentropy = 0;
int forceCPU_MP_loaded = 0;
namespace {

// Piecewise constant maps: the value of the first step whose upTo >= x.
struct Step {
    // Tables must ascend in upTo and end with INT_MAX, because stepValue has no other stop.
    int upTo;
    int value;
};
// Pixels per OpenCL work item by a = (int)(S1 × 9 + 0.1).
constexpr Step kSlowHD[] = {{1, 64}, {3, 32}, {5, 16}, {7, 8}, {INT_MAX, 4}};
// Here the steps lie at negative a, so from a = 0 upward the value is 2.
constexpr Step kSlowUHD[] = {{-8, 8}, {-5, 6}, {-1, 4}, {INT_MAX, 2}};

// Base pixels per OpenCL work item by the scaled kernel radius k.
constexpr Step kPixelPerKernelBase[] = {{2, 128},  {10, 112}, {20, 96},  {30, 88},  {50, 80},  {70, 72},
                                        {110, 64}, {150, 56}, {250, 48}, {350, 40}, {450, 36}, {INT_MAX, 32}};
// Slider values are floats, so equality is tested within this distance.
constexpr float kTolerance = 0.001f;

int stepValue(const Step* steps, int x)
{
    // For x = 4 in kSlowHD the steps up to 1 and 3 are passed and the one up to 5 answers 16. No
    // int exceeds INT_MAX, so the last step ends the loop.
    while (steps->upTo < x)
        ++steps;
    return steps->value;
}

// Truncation toward zero that stays defined for values from outside (preset
// sliders): saturates at the int range, NaN gives 0.
int truncToInt(float v)
{
    if (std::isnan(v))
        return 0;
    // The bound is 2^31 because INT_MAX has no exact float. The lower bound -2^31 is exact and
    // fits an int, hence the strict comparison there.
    if (v >= 2147483648.0f)
        return INT_MAX;
    if (v < -2147483648.0f)
        return INT_MIN;
    return (int)v;
}

float valueOf(const MP_Params& p, MP_ParamValue v) { return p.p[v.row][v.col]; }

bool holds(const MP_Params& p, const MP_SkipTerm& t)
{
    // Read before the kind of test is known, so even a None term needs a row and column inside the
    // block.
    const float v = valueOf(p, t.v);
    switch (t.test) {
    // Unused terms count as fulfilled and so do not stand in the way of a skip. The real tests are
    // comparisons that fail on NaN, so a NaN parameter makes the kernel run.
    case MP_SkipTest::None: return true;
    case MP_SkipTest::AtMost: return v <= t.lo;
    case MP_SkipTest::AtLeast: return v >= t.lo;
    case MP_SkipTest::Within: return t.lo <= v && v <= t.hi;
    case MP_SkipTest::Near: return std::fabs(v - t.lo) <= kTolerance;
    case MP_SkipTest::NearEach: return std::fabs(v - valueOf(p, t.w)) <= kTolerance;
    }
    return true;
}

// Whether a record answers the lookup with something else than its default.
bool listedIn(MP_KernelLookup lookup, const MP_KernelInfo& k)
{
    namespace F = MP_KernelFlag;
    switch (lookup) {
    case MP_KernelLookup::SpecificKernelMultiplier: return k.multiplier != 1.0f;
    case MP_KernelLookup::KernelGeometryIndex: return k.geometryRow >= 0;
    case MP_KernelLookup::KernelSplineIndex: return k.splineRow >= 0;
    case MP_KernelLookup::KernelSize: return k.radiusRule != MP_RadiusRule::None;
    // The flag is the negative of the lookup: scaling is allowed by default, so the records listed
    // are those that forbid it.
    case MP_KernelLookup::AllowsScaling: return k.has(F::NoScaling);
    case MP_KernelLookup::IsDetailRemove: return k.has(F::DetailRemove);
    case MP_KernelLookup::IsFocusStacking: return k.has(F::FocusStacking);
    case MP_KernelLookup::IsOriginalBlend: return k.has(F::OriginalBlend);
    case MP_KernelLookup::IsTonemapping: return k.has(F::Tonemapping);
    case MP_KernelLookup::ForcesCPUAlways: return k.has(F::CPUOnly);
    case MP_KernelLookup::ForcesCPUByFlag: return k.cpuFlag != nullptr;
    case MP_KernelLookup::ForcesCPUAdaptive: return k.has(F::CPUAdaptive);
    case MP_KernelLookup::NeedFullSize: return k.has(F::FullSize);
    case MP_KernelLookup::ExecutionNeeded: return k.hasSkip;
    case MP_KernelLookup::ForcesSlowGPUExecution: return k.slow != MP_SlowGPU::No;
    }
    return false;
}

// Depends on ForcesSlowGPUExecution being the last enumerator; a lookup added behind it would get
// an empty list.
constexpr int kLookupCount = (int)MP_KernelLookup::ForcesSlowGPUExecution + 1;

// Per lookup, the indices of the records it lists, in record order.
const std::vector<int>& listed(MP_KernelLookup lookup)
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // references stay valid.
    static const std::vector<std::vector<int>> lists = [] {
        std::vector<std::vector<int>> l((size_t)kLookupCount);
        for (int i = 0; i < MP_KernelInfoCount(); ++i)
            for (int k = 0; k < kLookupCount; ++k)
                if (listedIn((MP_KernelLookup)k, *MP_KernelInfoAt(i)))
                    l[(size_t)k].push_back(i);
        return l;
    }();
    static const std::vector<int> none;
    const int k = (int)lookup;
    // A lookup outside the enum gets the shared empty list instead of an index past the end.
    return k >= 0 && k < kLookupCount ? lists[(size_t)k] : none;
}

}  // namespace

float MP_UI_getSpecificKernelMultiplier(const char* name)
{
    const MP_KernelInfo* k = MP_FindKernelInfo(name);
    return k ? k->multiplier : 1.0f;
}

int MP_UI_getKernelGeometryIndex(const char* name)
{
    const MP_KernelInfo* k = MP_FindKernelInfo(name);
    // -1 means no mask row. MP_calcPrepareGeometry rejects a negative row after clearing its
    // lists, so no mask applies then.
    return k ? k->geometryRow : -1;
}

int MP_UI_getKernelSplineIndex(const char* name)
{
    const MP_KernelInfo* k = MP_FindKernelInfo(name);
    return k ? k->splineRow : -1;
}

int MP_UI_getKernelSize(const char* name, const MP_Params* params)
{
    const MP_KernelInfo* k = MP_FindKernelInfo(name);
    // 500 is the answer for a kernel without a radius rule as well as for an unknown name.
    if (!k || k->radiusRule == MP_RadiusRule::None)
        return 500;
    // Answered before the check of params, as a fixed radius needs none.
    if (k->radiusRule == MP_RadiusRule::Fixed)
        return k->radiusFactor;
    if (!params)  // nothing to compute from: as for an unlisted name
        return 500;
    const float s0 = params->p[MP_LookupRows::RadiusSlider][0];
    const float psf = params->previewscalingfactor;
    const float factor = (float)k->radiusFactor;
    switch (k->radiusRule) {
    case MP_RadiusRule::None:
    case MP_RadiusRule::Fixed: break;
    // With factor 20, slider 0.5 and preview scaling 0.5 this gives 5; the rule below divides by 3
    // as well and gives 1.67, truncated to 1.
    case MP_RadiusRule::SliderScaled: return truncToInt(factor * s0 * psf);
    case MP_RadiusRule::SliderThirdScaled: return truncToInt(factor * s0 / 3.0f * psf);
    case MP_RadiusRule::Scaled: return truncToInt(factor * psf);
    // Takes the slider value as the radius itself, without factor or preview scaling.
    case MP_RadiusRule::Slider: return truncToInt(s0);
    }
    return k->radiusFactor;
}

namespace {
int flagOf(const char* name, unsigned flag)
{
    const MP_KernelInfo* k = MP_FindKernelInfo(name);
    return k && k->has(flag) ? 1 : 0;
}
}  // namespace

// Inverted, so an unknown name yields 1: scaling is allowed.
int MP_UI_checkKernelAllowsScaling(const char* name) { return 1 - flagOf(name, MP_KernelFlag::NoScaling); }

int MP_UI_checkKernelIsDetailRemove(const char* name) { return flagOf(name, MP_KernelFlag::DetailRemove); }

int MP_UI_checkKernelIsFocusStacking(const char* name) { return flagOf(name, MP_KernelFlag::FocusStacking); }

int MP_UI_checkKernelIsOriginalBlend(const char* name) { return flagOf(name, MP_KernelFlag::OriginalBlend); }

int MP_UI_checkKernelIsTonemapping(const char* name) { return flagOf(name, MP_KernelFlag::Tonemapping); }

int MP_UI_checkKernelNeedFullSize(const char* name) { return flagOf(name, MP_KernelFlag::FullSize); }

int MP_UI_checkKernelForcesCPU(const char* name)
{
    const MP_KernelInfo* k = MP_FindKernelInfo(name);
    if (!k)
        return 0;
    // Later sources override earlier ones: a cpuFlag replaces the CPUOnly answer, even with 0, and
    // the adaptive mode then raises the result to 1 for kernels marked for it. The flag's value is
    // passed on as it is.
    int value = k->has(MP_KernelFlag::CPUOnly) ? 1 : 0;
    if (k->cpuFlag)
        value = *k->cpuFlag;
    if (MP_UI_GetAdaptiveLumPerPixelMode() > 0 && k->has(MP_KernelFlag::CPUAdaptive))
        value = 1;
    return value;
}

int MP_UI_isKernelExecutionNeeded(const char* name, const MP_Params* params)
{
    const MP_KernelInfo* k = MP_FindKernelInfo(name);
    // Without a record, a skip rule or parameters nothing proves the kernel idle, so it runs.
    if (!k || !k->hasSkip || !params)
        return 1;
    // A skip needs all terms to hold; the first that fails settles the answer.
    for (const MP_SkipTerm& t : k->skip.terms)
        if (!holds(*params, t))
            return 1;
    return 0;
}

int MP_UI_checkKernelForcesSlowGPUExecution(const char* name, const MP_Params* params)
{
    const MP_KernelInfo* k = MP_FindKernelInfo(name);
    if (!k || k->slow == MP_SlowGPU::No || !params)
        return 0;
    // The 0.1 keeps ninths that land just under a whole number from dropping a step. A slider at
    // 0.5 gives 4.6, so a = 4, which means 16 pixels for HD and 2 otherwise.
    const int a = truncToInt(params->p[MP_LookupRows::SlowQuality][0] * 9.0f + 0.1f);
    return stepValue(k->slow == MP_SlowGPU::HD ? kSlowHD : kSlowUHD, a);
}

int MP_UI_getMaxPixelPerKernel(const char* name, const MP_Params* params)
{
    const int64_t pack = MP_UI_GetPixelPerKernelPack();
    int64_t perItem = 2;  // no parameter block: the finest partition
    if (params) {
        // The radius is scaled before the lookup: an unlisted kernel has 500, which at a
        // multiplier of 1 falls into the last step, 32 pixels.
        const int k = truncToInt((float)MP_UI_getKernelSize(name, params) * params->unit_kernel_multiplier);
        int value = stepValue(kPixelPerKernelBase, k);
        // An exponent of 1 keeps the base value and 0 halves it; k = 20 with exponent 0.5 gives 96
        // * 0.75 = 72. Radii up to 2 keep their 128.
        if (k > 2)
            value = truncToInt((float)value * (1.0f + params->kernel_exponent) * 0.5f);
        const int slow = MP_UI_checkKernelForcesSlowGPUExecution(name, params);
        // A slow GPU value replaces the radius-based one entirely, it is not the smaller of the
        // two.
        if (slow > 0)
            value = slow;
        perItem = value < 2 ? 2 : (value > 256 ? 256 : value);
    }
    // Multiplied in 64 bits and then saturated, so a large pack cannot overflow the int result.
    const int64_t result = perItem * pack;
    return result > INT_MAX ? INT_MAX : (result < INT_MIN ? INT_MIN : (int)result);
}

// ---- introspection ----------------------------------------------------------------

int MP_KernelLookupCount(MP_KernelLookup lookup) { return (int)listed(lookup).size(); }

const char* MP_KernelLookupName(MP_KernelLookup lookup, int index)
{
    const std::vector<int>& l = listed(lookup);
    // An index outside the list returns null, so a caller can count up from 0 until it meets null.
    return index >= 0 && (size_t)index < l.size() ? MP_KernelInfoAt(l[(size_t)index])->name : nullptr;
}
