// The kernel records of the position drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/position/MP_position_drivers.h"

namespace {

using namespace MP_KernelTable;

constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelVignette, PP).place(82).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::FullSize)
        .cpu(&forceCPU_MP_calcPixelVignette),
    MP_KERNEL(MP_calcPixelCenterLight, PP).place(83).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::FullSize),
    MP_KERNEL(MP_calcPixelTiltColor, PP).place(92).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::FullSize),
    MP_KERNEL(MP_calcPixelTiltGamma, PP).place(93).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_POSITION_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

std::span<const MP_KernelInfo> MP_PositionKernelInfos() { return kKernels; }
