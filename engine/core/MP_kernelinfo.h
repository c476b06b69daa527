// One record per kernel: everything the dispatcher, the kernel launcher and
// the processing chain know about a kernel besides its code. Each family
// keeps its records beside its drivers (MP_kernelinfo_table.h); the one list
// joins them, and the dispatch table, the MP_UI_* property lookups of
// MP_catalogue.h and the kernel counts are views over it. A new effect adds
// its driver, its record in its family's table and its catalogue entry.
//
// Parameter rows are the rows of MP_Params::p; in a catalogue entry each
// control (slider, spline, combo, geometry ...) fills the row of its position,
// so the spline, layer and geometry rows below are the positions of those
// controls in the kernel's entry (the consistency test checks this).
#pragma once

#include <cstdint>

#include "core/MP_calc.h"
#include "core/MP_params.h"

// Where a kernel is offered: in the post-processing catalogue
// (PPOperators.xml), in the HDR weight catalogue (HDROperators_hdr_3pro.xml),
// only inside the program (passes call it by name), or only listed: a
// catalogue name without a driver whose properties the lookups still answer.
enum class MP_KernelOrigin : uint8_t { PostProcessing, HdrWeight, Internal, Listed };

// How a kernel's radius follows from slider 0 (S0) and the preview scaling
// factor (psf); products are formed left to right in single precision.
enum class MP_RadiusRule : uint8_t {
    None,               // not listed: 500
    Fixed,              // factor
    SliderScaled,       // factor × S0 × psf
    SliderThirdScaled,  // factor × S0 / 3 × psf
    Scaled,             // factor × psf
    Slider,             // S0
};

// How finely the OpenCL path partitions the slow denoise and sharpen kernels.
enum class MP_SlowGPU : uint8_t { No, HD, UHD };

// The rows the lookups read from a kernel's block: the radius rules scale the
// entry's first slider (S0), and the slow kernels' partition follows their
// quality slider, the second control of every such entry.
namespace MP_LookupRows { enum Row : int { RadiusSlider = 0, SlowQuality = 1 }; }

namespace MP_KernelFlag {
enum : uint16_t {
    NoScaling = 1 << 0,      // must run at full resolution (MP_UI_checkKernelAllowsScaling 0)
    FullSize = 1 << 1,       // must see the whole image at once, never bands
    DetailRemove = 1 << 2,   // a detail-removal kernel
    FocusStacking = 1 << 3,  // a focus-stacking weight kernel
    OriginalBlend = 1 << 4,  // blends with the unprocessed picture
    Tonemapping = 1 << 5,    // a tone-mapping operator
    CPUOnly = 1 << 6,        // never runs on an OpenCL device
    CPUAdaptive = 1 << 7,    // CPU only while the adaptive per-pixel luminance mode is on
    Reentrant = 1 << 8,      // may run while another computation runs (called from worker threads)
};
}

// A skip condition: the run is skipped when every term holds. The terms test
// single parameter values p[row][col].
struct MP_ParamValue {
    uint8_t row = 0, col = 0;
};
enum class MP_SkipTest : uint8_t { None, AtMost, AtLeast, Within, Near, NearEach };
struct MP_SkipTerm {
    MP_SkipTest test = MP_SkipTest::None;
    MP_ParamValue v, w;
    float lo = 0.0f, hi = 0.0f;
};
struct MP_SkipRule {
    MP_SkipTerm terms[9];
};

struct MP_KernelInfo {
    const char* name = nullptr;       // the whole kernel name, "MP_calcPixel" + operator
    MP_KernelDriver driver = nullptr;  // null only for MP_KernelOrigin::Listed
    MP_KernelOrigin origin = MP_KernelOrigin::Internal;
    int16_t tablePlace = -1;  // index in the kernel table; -1 for the listed-only names
    int8_t rowCount = 0;     // controls of its catalogue entry (post-processing kernels)
    int8_t geometryRow = -1;  // row of the geometry masks, -1: none
    int8_t splineRow = -1;    // row of the curve the launcher prepares, -1: none
    int8_t layerRow = -1;     // row of the blend layer (mode, opacity), -1: none
    MP_RadiusRule radiusRule = MP_RadiusRule::None;
    int16_t radiusFactor = 0;
    float multiplier = 1.0f;  // loop-step multiplier of the launcher
    uint16_t flags = 0;       // MP_KernelFlag
    int* cpuFlag = nullptr;   // the force-CPU flag set by the speed comparison
    MP_SlowGPU slow = MP_SlowGPU::No;
    bool hasSkip = false;
    MP_SkipRule skip{};

    constexpr bool has(unsigned flag) const { return (flags & flag) != 0; }

private:
    // Each step copies the record and sets a field, through a pointer to the
    // member. The helper stands before its callers, and takes no lambda:
    // clang 14 evaluates a member template as a constant only when it is
    // defined before the call, and a lambda-typed one not at all, while the
    // records must stay compile-time constants for both compilers.
    template <class T>
    constexpr MP_KernelInfo set(T MP_KernelInfo::*field, T value) const
    {
        MP_KernelInfo k = *this;
        k.*field = value;
        return k;
    }

public:
    // The builder the list is written with.
    static constexpr MP_KernelInfo of(const char* n, MP_KernelDriver d, MP_KernelOrigin o)
    {
        MP_KernelInfo k;
        k.name = n;
        k.driver = d;
        k.origin = o;
        return k;
    }
    constexpr MP_KernelInfo place(int n) const { return set(&MP_KernelInfo::tablePlace, int16_t(n)); }
    constexpr MP_KernelInfo rows(int n) const { return set(&MP_KernelInfo::rowCount, int8_t(n)); }
    constexpr MP_KernelInfo geometry(int r) const { return set(&MP_KernelInfo::geometryRow, int8_t(r)); }
    constexpr MP_KernelInfo spline(int r) const { return set(&MP_KernelInfo::splineRow, int8_t(r)); }
    constexpr MP_KernelInfo layer(int r) const { return set(&MP_KernelInfo::layerRow, int8_t(r)); }
    constexpr MP_KernelInfo radius(MP_RadiusRule rule, int factor) const
    {
        MP_KernelInfo k = *this;
        k.radiusRule = rule;
        k.radiusFactor = (int16_t)factor;
        return k;
    }
    constexpr MP_KernelInfo mult(float m) const { return set(&MP_KernelInfo::multiplier, m); }
    constexpr MP_KernelInfo flag(unsigned f) const
    {
        MP_KernelInfo k = *this;
        k.flags |= (uint16_t)f;
        return k;
    }
    constexpr MP_KernelInfo cpu(int* flag) const { return set(&MP_KernelInfo::cpuFlag, flag); }
    constexpr MP_KernelInfo slowGPU(MP_SlowGPU s) const { return set(&MP_KernelInfo::slow, s); }
    constexpr MP_KernelInfo skipWhen(MP_SkipRule rule) const
    {
        MP_KernelInfo k = *this;
        k.hasSkip = true;
        k.skip = rule;
        return k;
    }
};

// The list: first the kernels of the dispatcher, in the order of their table
// places, then the listed-only names.
int MP_KernelInfoCount();
// The dispatcher's kernels: the first this many records.
int MP_KernelInfoDispatchedCount();
// Null when index is out of range.
const MP_KernelInfo* MP_KernelInfoAt(int index);
// The record whose name equals the whole given name; null for unknown, empty,
// truncated, longer and null names.
const MP_KernelInfo* MP_FindKernelInfo(const char* name);
// Index of that record, or -1.
int MP_KernelInfoIndex(const char* name);
