// Writing kernel records. Each family keeps the records of its drivers in a
// table beside them (effects/<family>/MP_<family>_kernels.cpp,
// tonemap/MP_calc_tm_kernels.cpp, hdr/MP_calc_hdr_kernels.cpp) and hands it
// out through its function below; MP_kernelinfo.cpp joins the tables into the
// one list.
//
// A record is written as a chain: MP_KERNEL(driver, origin).place(n) and then
// what the kernel has. place: its index in the kernel table (the dispatcher's
// fixed order; a new kernel takes the next free one). rows/layer: the
// controls of its catalogue entry and the position of its blend combo;
// geometry/spline: the rows the launcher reads masks and the curve from;
// radius: MP_UI_getKernelSize; mult: the launcher's loop-step multiplier;
// flag: MP_KernelFlag; cpu: its force-CPU flag; slowGPU: the OpenCL partition
// of the slow kernels; skipWhen: the neutral setting at which a run changes
// nothing (the last term always tests the layer row: at neutral sliders a
// kernel still changes the image under any blend mode but 0).
//
// A later force-CPU source replaces an earlier one: CPUOnly, then the flag,
// then CPUAdaptive while the adaptive mode is on.
#pragma once

#include <span>

#include "core/MP_catalogue.h"  // the force-CPU flags
#include "core/MP_kernelinfo.h"

#define MP_KERNEL(driver, origin) MP_KernelInfo::of(#driver, driver, origin)

namespace MP_KernelTable {

namespace F = MP_KernelFlag;
using R = MP_RadiusRule;

constexpr MP_KernelOrigin PP = MP_KernelOrigin::PostProcessing;
constexpr MP_KernelOrigin HDR = MP_KernelOrigin::HdrWeight;
constexpr MP_KernelOrigin Internal = MP_KernelOrigin::Internal;

// Skip terms: S(k) is slider k (p[k][0]), P0(c) value c of row 0.
constexpr float kTolerance = 0.001f;
constexpr MP_ParamValue S(int k) { return {(uint8_t)k, 0}; }
constexpr MP_ParamValue P0(int c) { return {0, (uint8_t)c}; }
constexpr MP_SkipTerm zero(MP_ParamValue v) { return {MP_SkipTest::AtMost, v, {}, kTolerance, 0.0f}; }
constexpr MP_SkipTerm mid(MP_ParamValue v) { return {MP_SkipTest::Within, v, {}, 0.499f, 0.501f}; }
constexpr MP_SkipTerm within(MP_ParamValue v, float lo, float hi) { return {MP_SkipTest::Within, v, {}, lo, hi}; }
constexpr MP_SkipTerm near(MP_ParamValue v, float c) { return {MP_SkipTest::Near, v, {}, c, 0.0f}; }
constexpr MP_SkipTerm atMost(MP_ParamValue v, float c) { return {MP_SkipTest::AtMost, v, {}, c, 0.0f}; }
constexpr MP_SkipTerm atLeast(MP_ParamValue v, float c) { return {MP_SkipTest::AtLeast, v, {}, c, 0.0f}; }
constexpr MP_SkipTerm nearEach(MP_ParamValue v, MP_ParamValue w) { return {MP_SkipTest::NearEach, v, w, 0.0f, 0.0f}; }

}  // namespace MP_KernelTable

// True when a family's driver list names exactly the drivers of its records,
// in the records' order: the list the family's header declares is then a
// view of its records, and a record without its declaration or a declaration
// without its record stops the build.
template <size_t Records, size_t Drivers>
constexpr bool MP_RecordsNameTheDrivers(const MP_KernelInfo (&records)[Records],
                                        const MP_KernelDriver (&drivers)[Drivers])
{
    if (Records != Drivers)
        return false;
    for (size_t i = 0; i < Records; ++i)
        if (records[i].driver != drivers[i])
            return false;
    return true;
}

// The families' tables.
std::span<const MP_KernelInfo> MP_ToneKernelInfos();  // effects/tone/MP_tone_kernels.cpp
std::span<const MP_KernelInfo> MP_GeometryKernelInfos();  // effects/geometry/MP_geometry_kernels.cpp
std::span<const MP_KernelInfo> MP_SharpenKernelInfos();  // effects/sharpen/MP_sharpen_kernels.cpp
std::span<const MP_KernelInfo> MP_PaintKernelInfos();  // effects/paint/MP_paint_kernels.cpp
std::span<const MP_KernelInfo> MP_TonemapKernelInfos();  // tonemap/MP_calc_tm_kernels.cpp
std::span<const MP_KernelInfo> MP_DenoiseKernelInfos();  // effects/denoise/MP_denoise_kernels.cpp
std::span<const MP_KernelInfo> MP_FilmKernelInfos();  // effects/film/MP_film_kernels.cpp
std::span<const MP_KernelInfo> MP_ColourKernelInfos();  // effects/colour/MP_colour_kernels.cpp
std::span<const MP_KernelInfo> MP_StylesKernelInfos();  // effects/styles/MP_styles_kernels.cpp
std::span<const MP_KernelInfo> MP_LightKernelInfos();  // effects/light/MP_light_kernels.cpp
std::span<const MP_KernelInfo> MP_SmoothKernelInfos();  // effects/smooth/MP_smooth_kernels.cpp
std::span<const MP_KernelInfo> MP_PositionKernelInfos();  // effects/position/MP_position_kernels.cpp
std::span<const MP_KernelInfo> MP_TextureKernelInfos();  // effects/texture/MP_texture_kernels.cpp
std::span<const MP_KernelInfo> MP_SoftKernelInfos();  // effects/soft/MP_soft_kernels.cpp
std::span<const MP_KernelInfo> MP_HdrKernelInfos();  // hdr/MP_calc_hdr_kernels.cpp
