// The kernel records of the HDR weight and focus-stacking drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "hdr/MP_calc_hdr_drivers.h"

namespace {

using namespace MP_KernelTable;

// Places run without a gap from 223 to 246 in list order, so the record at index i holds place 223
// + i; the first focus-stacking record, at index 15, has 238. A record carries either the address
// of its forceCPU switch or the CPUOnly flag, never both, and the focus-stacking records 238 to
// 243 carry neither. The two pyramid records join FocusStacking and CPUOnly with |, since both
// apply to them. The array must stay constexpr because the static_assert below reads it at compile
// time: a record list that fails the check against MP_HDR_DRIVERS stops the build, so change the
// two together.
constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelHDRaverage, HDR).place(223).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelHDRaverage),
    MP_KERNEL(MP_calcPixelFastHDRentropy, HDR).place(224).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRentropy),
    MP_KERNEL(MP_calcPixelFastHDRdistance, HDR).place(225).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelFastHDRdistance),
    MP_KERNEL(MP_calcPixelFastHDRrgrbgb, HDR).place(226).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRrgrbgb),
    MP_KERNEL(MP_calcPixelHDRlumentropy, HDR).place(227).radius(R::SliderScaled, 50)
        .cpu(&forceCPU_MP_calcPixelHDRlumentropy),
    MP_KERNEL(MP_calcPixelHDRlumrgb, HDR).place(228).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRlumrgb),
    MP_KERNEL(MP_calcPixelHDRlinear, HDR).place(229).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRlinear),
    MP_KERNEL(MP_calcPixelHDRloglinear, HDR).place(230).radius(R::SliderScaled, 50)
        .cpu(&forceCPU_MP_calcPixelHDRloglinear),
    MP_KERNEL(MP_calcPixelHDRquadriclinear, HDR).place(231).radius(R::SliderScaled, 50)
        .cpu(&forceCPU_MP_calcPixelHDRquadriclinear),
    MP_KERNEL(MP_calcPixelHDRsatlig, HDR).place(232).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRsatlig),
    MP_KERNEL(MP_calcPixelFastHDRabsdist, HDR).place(233).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRabsdist),
    MP_KERNEL(MP_calcPixelHDRdetail, HDR).place(234).radius(R::SliderScaled, 50).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelHDRrgbdetail, HDR).place(235).radius(R::SliderScaled, 50).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelFastHDRrgbabsdist, HDR).place(236).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelFastHDRrgbabsdist),
    MP_KERNEL(MP_calcPixelFastHDRmaxentropy, HDR).place(237).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelFastHDRmaxentropy),
    MP_KERNEL(MP_calcPixelHDRfocusstacklin, Internal).place(238).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    MP_KERNEL(MP_calcPixelHDRfocusstacklum, Internal).place(239).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    MP_KERNEL(MP_calcPixelHDRfocusstackrgb, Internal).place(240).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    MP_KERNEL(MP_calcPixelHDRfocusstackvar, Internal).place(241).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    MP_KERNEL(MP_calcPixelHDRfocusstackmse, Internal).place(242).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    MP_KERNEL(MP_calcPixelHDRfocusstackmce, Internal).place(243).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    MP_KERNEL(MP_calcPixelHDRfocusstackpyramidmse, Internal).place(244).radius(R::SliderScaled, 50)
        .flag(F::FocusStacking | F::CPUOnly),
    MP_KERNEL(MP_calcPixelHDRfocusstackpyramidmce, Internal).place(245).radius(R::SliderScaled, 50)
        .flag(F::FocusStacking | F::CPUOnly),
    MP_KERNEL(MP_calcPixelHDRlinBlurHorVer, Internal).place(246).radius(R::Slider, 1).flag(F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_HDR_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// The span is a view of the array, not a copy. kKernels sits in an unnamed namespace, so other
// source files can't name it and reach the records through this function. The array has static
// storage, so the view stays valid after the call returns, and a caller has nothing to free and
// can't write through the const elements. The length comes from the array type, so a record added
// above is included with no count to update here.
std::span<const MP_KernelInfo> MP_HdrKernelInfos() { return kKernels; }
