// The kernel records of the film and colour-tone drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/film/MP_film_drivers.h"

namespace {

using namespace MP_KernelTable;

constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelOriginalBlend, PP).place(28).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .flag(F::OriginalBlend | F::CPUOnly),
    MP_KERNEL(MP_calcPixelAddGrain, PP).place(78).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly)
        .skipWhen({zero(S(0)), zero(S(3))}),
    MP_KERNEL(MP_calcPixelBleachBypass, PP).place(103).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelBleachBypass),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_FILM_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

std::span<const MP_KernelInfo> MP_FilmKernelInfos() { return kKernels; }
