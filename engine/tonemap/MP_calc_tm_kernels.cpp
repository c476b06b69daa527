// The kernel records of the tone-mapping drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "tonemap/MP_calc_tm_drivers.h"

namespace {

using namespace MP_KernelTable;

// Compile-time table that pairs each tone-mapping driver with its settings and is handed out as a
// read-only view. A record's position matters: the static_assert below compares the table with
// MP_TONEMAP_DRIVERS entry by entry, so adding, removing or moving a driver means the same edit in
// both lists. The ten local operators take a slider-scaled radius with 500, the same factor
// runOperator applies to its radius parameter and the largest offset localexp holds (1001 entries
// a side, -500..500). The two Retinex drivers have a fixed radius of 0 and are flagged CPUOnly.
// Sigmoid and intense carry no mult, unlike the other eight local operators.
constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelTMmeandiff, PP).place(6).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .mult(0.9f).flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMmeanlog, PP).place(7).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .mult(0.9f).flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMmeanlin, PP).place(8).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .mult(0.9f).flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMmeanexp, PP).place(9).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .mult(0.9f).flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMfattal, PP).place(10).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .mult(0.9f).flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMgradlum, PP).place(11).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .mult(0.9f).flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMconstgradlum, PP).place(12).rows(8).layer(6).geometry(7).spline(5)
        .radius(R::SliderScaled, 500).mult(0.9f).flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMsigmoid, PP).place(13).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMlummeangrad, PP).place(14).rows(8).layer(6).geometry(7).spline(5)
        .radius(R::SliderScaled, 500).mult(0.9f).flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelTMintense, PP).place(15).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .flag(F::Tonemapping | F::CPUAdaptive),
    MP_KERNEL(MP_calcPixelRetinex, PP).place(95).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0)
        .flag(F::Tonemapping | F::CPUOnly),
    MP_KERNEL(MP_calcPixelLumRetinex, PP).place(96).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0)
        .flag(F::Tonemapping | F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_TONEMAP_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// The only way to the table from outside, since kKernels sits in the unnamed namespace. The span
// copies nothing and takes its length, now 12, from the array; the array has static storage, so
// callers may keep the span and never free it.
std::span<const MP_KernelInfo> MP_TonemapKernelInfos() { return kKernels; }
