// The kernel records of the tone, exposure and black/white point drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/tone/MP_tone_drivers.h"

namespace {

using namespace MP_KernelTable;

// Builds a constant table at compile time that describes each driver through a chain of settings,
// and hands it out through one accessor. The static_assert below ties the table to the list in
// MP_TONE_DRIVERS, so a driver has to be added or removed in both. The row numbers must match what
// the drivers use: the automatic point has layer 0 and geometry 1 here, and its driver passes the
// same 0 and 1 to runStretch. Records marked PP keep the geometry row directly after the layer
// row, with `rows` one larger than the geometry row.
constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelCombinedPrePass, Internal).place(0).radius(R::Fixed, 2).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelSyntheticExposePicture, Internal).place(29).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelSyntheticExposePicture),
    MP_KERNEL(MP_calcPixelReExposePicture, Internal).place(30).radius(R::Fixed, 0).flag(F::Reentrant)
        .cpu(&forceCPU_MP_calcPixelReExposePicture),
    MP_KERNEL(MP_calcPixelWeighedBW, PP).place(38).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelWeighedRGB, PP).place(39).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelbwpoint, Internal).place(41).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelmanualbwpoint, PP).place(42).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelmanualbwpoint).skipWhen({zero(S(0)), atLeast(S(1), 0.999f), zero(S(2))}),
    MP_KERNEL(MP_calcPixelautomaticbwpoint, PP).place(43).rows(2).layer(0).geometry(1).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelManualRGBpoint, PP).place(44).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelLightShadow, PP).place(45).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUAdaptive).cpu(&forceCPU_MP_calcPixelLightShadow)
        .skipWhen({atLeast(S(0), 0.999f), zero(S(1)), mid(S(2)), mid(S(3)), zero(S(4))}),
    MP_KERNEL(MP_calcPixelColorLightShadow, PP).place(46).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorLightShadow).skipWhen({mid(S(0)), mid(S(1)), zero(S(2))}),
    MP_KERNEL(MP_calcPixelBasicTools, PP).place(75).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelBasicTools).skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), zero(S(4))}),
    MP_KERNEL(MP_calcPixelHighlightProtect, Internal).place(76).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelHighlightRecover, PP).place(77).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelHistogramEqualize, PP).place(97).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    // The curve's six control points lie on the diagonal (the identity).
    MP_KERNEL(MP_calcPixelGradationLagrange, PP).place(99).rows(3).layer(1).geometry(2).spline(0).radius(R::Fixed, 0)
        .flag(F::CPUAdaptive).cpu(&forceCPU_MP_calcPixelGradationLagrange)
        .skipWhen({nearEach(P0(0), P0(1)), nearEach(P0(2), P0(3)), nearEach(P0(4), P0(5)), nearEach(P0(6), P0(7)),
            nearEach(P0(8), P0(9)), nearEach(P0(10), P0(11)), zero(S(1))}),
    MP_KERNEL(MP_calcPixelAdjustLuminance, PP).place(100).rows(10).layer(8).geometry(9).radius(R::Fixed, 0)
        .flag(F::CPUOnly | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelColorGradation, PP).place(101).rows(5).layer(3).geometry(4).spline(0).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelDynamicLuminance, PP).place(102).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelColorSpaceConversion, Internal).place(154).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorSpaceConversion),
    MP_KERNEL(MP_calcPixelpercentbwpoint, PP).place(205).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_TONE_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// The array has static storage, so the span stays valid for the whole run of the program and
// callers need neither copy nor free it. Its length follows from the array, so a new record needs
// no count changed here. The records are listed by ascending `place`, with no number used twice,
// and a new one should keep to that. Each record also carries either the CPUOnly flag or a
// forceCPU function, never both. Where skipWhen is given, its last condition tests the same index
// as the record's layer row.
std::span<const MP_KernelInfo> MP_ToneKernelInfos() { return kKernels; }
