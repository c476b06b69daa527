// The kernel records of the smoothing drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/smooth/MP_smooth_drivers.h"

namespace {

using namespace MP_KernelTable;

constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelGaussSmooth, PP).place(54).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelGradientSoften, PP).place(108).rows(7).layer(5).geometry(6).spline(4)
        .radius(R::SliderScaled, 50).flag(F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_SMOOTH_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

std::span<const MP_KernelInfo> MP_SmoothKernelInfos() { return kKernels; }
