// The kernel records of the soft contrast drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/soft/MP_soft_drivers.h"

namespace {

using namespace MP_KernelTable;

constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelSoftContrast, PP).place(197).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0)
        .flag(F::CPUOnly | F::CPUAdaptive).skipWhen({near(S(1), 0.5f), zero(S(3))}),
    MP_KERNEL(MP_calcPixelSoftDetail, PP).place(198).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0)
        .flag(F::CPUOnly | F::CPUAdaptive).skipWhen({near(S(1), 0.5f), zero(S(3))}),
    MP_KERNEL(MP_calcPixelSoftContour, PP).place(199).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelSoftBorderlight, PP).place(201).rows(9).layer(7).geometry(8).spline(2).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_SOFT_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

std::span<const MP_KernelInfo> MP_SoftKernelInfos() { return kKernels; }
