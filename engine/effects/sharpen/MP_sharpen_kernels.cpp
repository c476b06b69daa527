// The kernel records of the sharpening and detail drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/sharpen/MP_sharpen_drivers.h"

namespace {

using namespace MP_KernelTable;

constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelEnhance, PP).place(2).rows(6).layer(4).geometry(5).spline(3).radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelColorEnhance, PP).place(3).rows(6).layer(4).geometry(5).radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelArtworkEnhance, PP).place(4).rows(4).layer(2).geometry(3).radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelVeilingGlare, PP).place(56).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelLocalContrast, PP).place(57).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 500).flag(F::CPUAdaptive).skipWhen({near(S(1), 0.25f), zero(S(3))}),
    MP_KERNEL(MP_calcPixelLocalContour, PP).place(58).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 500).skipWhen({near(S(1), 0.5f), zero(S(3))}),
    MP_KERNEL(MP_calcPixelColorContrast, PP).place(59).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 500).skipWhen({near(S(1), 0.25f), zero(S(3))}),
    MP_KERNEL(MP_calcPixelSharpen, PP).place(70).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 1)
        .cpu(&forceCPU_MP_calcPixelSharpen).skipWhen({zero(S(0)), zero(S(2))}),
    MP_KERNEL(MP_calcPixelHDSharpen, PP).place(71).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelHDSharpen).slowGPU(MP_SlowGPU::HD),
    MP_KERNEL(MP_calcPixelHDLumSharpen, PP).place(72).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelHDLumSharpen).slowGPU(MP_SlowGPU::HD),
    MP_KERNEL(MP_calcPixelUHDLumSharpen, PP).place(73).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .slowGPU(MP_SlowGPU::UHD),
    MP_KERNEL(MP_calcPixelSubSharpen, Internal).place(74).radius(R::Fixed, 1),
    MP_KERNEL(MP_calcPixelGradientHDSharpen, PP).place(107).rows(7).layer(5).geometry(6).spline(4)
        .radius(R::SliderScaled, 50).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelDirSharpen, PP).place(148).rows(5).layer(3).geometry(4).spline(2).radius(R::Scaled, 500)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelGradientSharpen, PP).place(149).rows(8).layer(6).geometry(7).radius(R::Fixed, 25)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelKernelSharpen, PP).place(150).rows(10).layer(8).geometry(9).radius(R::Fixed, 25)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_SHARPEN_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// The span views the constant array itself: nothing is copied, its length follows the number of
// records, and it stays valid for the whole run, so callers may keep it or pointers into it. The
// array has internal linkage, which leaves this function as the way in from other sources. Records
// come out in the order written above.
std::span<const MP_KernelInfo> MP_SharpenKernelInfos() { return kKernels; }
