// What the kernel launcher and the processing chain ask about an effect
// kernel before running it: the rows holding its geometry masks and its curve,
// its radius, whether the run can be skipped, whether it must run on the CPU or
// see the whole image, and how the OpenCL path partitions it.
//
// Every answer comes from the kernel's record (MP_kernelinfo.h), keyed by the
// full kernel name ("MP_calcPixel" + operator). Names arrive from preset, project and add-on
// files, so a name matches a table entry only when the whole name is equal: an
// empty, truncated or longer name, and a null name, are simply not listed and
// get the lookup's default. All lookups are pure and safe from any thread.
#pragma once

#include "core/MP_params.h"

float MP_UI_getSpecificKernelMultiplier(const char* name);  // default 1.0
int MP_UI_getKernelGeometryIndex(const char* name);         // default -1: no geometry masks
int MP_UI_getKernelSplineIndex(const char* name);           // default -1: no curve
int MP_UI_getKernelSize(const char* name, const MP_Params* params);  // default 500
int MP_UI_checkKernelAllowsScaling(const char* name);       // default 1
int MP_UI_checkKernelIsDetailRemove(const char* name);      // default 0
int MP_UI_checkKernelIsFocusStacking(const char* name);     // default 0
int MP_UI_checkKernelIsOriginalBlend(const char* name);     // default 0
int MP_UI_checkKernelIsTonemapping(const char* name);       // default 0
int MP_UI_checkKernelForcesCPU(const char* name);           // default 0
int MP_UI_checkKernelNeedFullSize(const char* name);        // default 0
int MP_UI_isKernelExecutionNeeded(const char* name, const MP_Params* params);  // default 1
int MP_UI_checkKernelForcesSlowGPUExecution(const char* name, const MP_Params* params);  // default 0
int MP_UI_getMaxPixelPerKernel(const char* name, const MP_Params* params);

// For consistency checks (tests): the names each lookup answers with
// something else than its default, in the order of the kernel records.
enum class MP_KernelLookup {
    SpecificKernelMultiplier,
    KernelGeometryIndex,
    KernelSplineIndex,
    KernelSize,
    AllowsScaling,
    IsDetailRemove,
    IsFocusStacking,
    IsOriginalBlend,
    IsTonemapping,
    ForcesCPUAlways,      // CPU-only kernels
    ForcesCPUByFlag,      // kernels with a force-CPU flag
    ForcesCPUAdaptive,    // CPU-only while the adaptive per-pixel luminance mode is on
    NeedFullSize,
    ExecutionNeeded,
    ForcesSlowGPUExecution,
};
int MP_KernelLookupCount(MP_KernelLookup lookup);
// Null when index is out of range.
const char* MP_KernelLookupName(MP_KernelLookup lookup, int index);

// Force-CPU flags, one per kernel with an OpenCL speed comparison, all 0 at
// start. The kernel launcher sets them; the engine only reads them (in
// MP_UI_checkKernelForcesCPU).
extern int forceCPU_MP_calcPixelDeNoiseMedian;
extern int forceCPU_MP_calcPixelReExposePicture;
extern int forceCPU_MP_calcPixelSyntheticExposePicture;
extern int forceCPU_MP_calcPixelmanualbwpoint;
extern int forceCPU_MP_calcPixelBasicTools;
extern int forceCPU_MP_calcPixelColorTint;
extern int forceCPU_MP_calcPixelNegative;
extern int forceCPU_MP_calcPixelGreyscale;
extern int forceCPU_MP_calcPixelColorSolarize;
extern int forceCPU_MP_calcPixelGammaColor;
extern int forceCPU_MP_calcPixelColorIntensity;
extern int forceCPU_MP_calcPixelColorTemperature;
extern int forceCPU_MP_calcPixelColorBalance;
extern int forceCPU_MP_calcPixelWhitebalance;
extern int forceCPU_MP_calcPixelGradationLagrange;
extern int forceCPU_MP_calcPixelUnderWater;
extern int forceCPU_MP_calcPixelDeNoiseAverage;
extern int forceCPU_MP_calcPixelSepia;
extern int forceCPU_MP_calcPixelPosterize;
extern int forceCPU_MP_calcPixelSharpen;
extern int forceCPU_MP_calcPixelLocalWhiteBalance;
extern int forceCPU_MP_calcPixelLightShadow;
extern int forceCPU_MP_calcPixelColorLightShadow;
extern int forceCPU_MP_calcPixelHSL;
extern int forceCPU_MP_calcPixelVignette;
extern int forceCPU_MP_calcPixelLensCorrection;
extern int forceCPU_MP_calcPixelAirbag;
extern int forceCPU_MP_calcPixelWaveDistort;
extern int forceCPU_MP_calcPixelColorPalette;
extern int forceCPU_MP_calcPixelBleachBypass;
extern int forceCPU_MP_calcPixelColorSpaceConversion;
extern int forceCPU_MP_calcPixelDeNoiseHD;
extern int forceCPU_MP_calcPixelDeNoiseLumHD;
extern int forceCPU_MP_calcPixelHDSharpen;
extern int forceCPU_MP_calcPixelHDLumSharpen;
extern int forceCPU_MP_calcPixelHDRaverage;
extern int forceCPU_MP_calcPixelFastHDRentropy;
extern int forceCPU_MP_calcPixelFastHDRrgrbgb;
extern int forceCPU_MP_calcPixelFastHDRdistance;
extern int forceCPU_MP_calcPixelHDRlumentropy;
extern int forceCPU_MP_calcPixelHDRlumrgb;
extern int forceCPU_MP_calcPixelHDRlinear;
extern int forceCPU_MP_calcPixelHDRloglinear;
extern int forceCPU_MP_calcPixelHDRquadriclinear;
extern int forceCPU_MP_calcPixelHDRsatlig;
extern int forceCPU_MP_calcPixelFastHDRabsdist;
extern int forceCPU_MP_calcPixelFastHDRrgbabsdist;
extern int forceCPU_MP_calcPixelFastHDRmaxentropy;
// Loads of the force-CPU file since its last comparison.
extern int forceCPU_MP_loaded;
