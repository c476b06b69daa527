// The kernel records of the light drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/light/MP_light_drivers.h"

namespace {

using namespace MP_KernelTable;

// Builds a constant table that gives each light driver one record: its place number, row count,
// layer and geometry rows, radius rule, and where needed a spline row, flags and skip conditions.
// The rows follow one pattern: the geometry row is the last and the layer row the one before it,
// so 10 rows give layer 8 and geometry 9. A driver that gains a parameter row therefore needs
// rows, layer and geometry moved together. The records stand in ascending order of place. After
// the table, a compile-time check compares the records with the driver list of this folder, so a
// record and its driver entry have to be changed in the same edit, or the build stops.
constexpr MP_KernelInfo kKernels[] = {
    // light drawing reads its masks from row 6, where its catalogue entry puts the geometry control
    MP_KERNEL(MP_calcPixelLightPaint, PP).place(48).rows(7).layer(5).geometry(6).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelGaussAura, PP).place(55).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelImageBloom, PP).place(68).rows(6).layer(4).geometry(5).spline(3)
        .radius(R::SliderScaled, 500).flag(F::CPUAdaptive).skipWhen({zero(S(1)), zero(S(4))}),
    MP_KERNEL(MP_calcPixelNeonLight, PP).place(69).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelFlash, PP).place(91).rows(10).layer(8).geometry(9).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelLightTuner, PP).place(105).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 50),
    MP_KERNEL(MP_calcPixelKirlian, PP).place(109).rows(10).layer(8).geometry(9).radius(R::Scaled, 25)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelFire, PP).place(110).rows(10).layer(8).geometry(9).radius(R::Scaled, 25)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelSmoke, PP).place(111).rows(10).layer(8).geometry(9).radius(R::Scaled, 25)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelSoftKirlian, PP).place(112).rows(5).layer(3).geometry(4).radius(R::Scaled, 25)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelFluidKirlian, PP).place(113).rows(5).layer(3).geometry(4).radius(R::Scaled, 25)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelAddReflector, PP).place(119).rows(4).layer(2).geometry(3).radius(R::Scaled, 25),
    MP_KERNEL(MP_calcPixelMandelbrot, PP).place(132).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::FullSize),
    MP_KERNEL(MP_calcPixelStars, PP).place(157).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelMoon, PP).place(159).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelLensFlare, PP).place(186).rows(9).layer(7).geometry(8).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelLensGlow, PP).place(187).rows(9).layer(7).geometry(8).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelRain, PP).place(188).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelHatching, PP).place(189).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelRegenbogen, PP).place(193).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelPolarLight, PP).place(194).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelSoftRGBContrast, PP).place(200).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0)
        .flag(F::CPUOnly).skipWhen({near(S(1), 0.0f), zero(S(3))}),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_LIGHT_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// Hands out a view, not a copy: the records are constants with static storage, so the span stays
// valid for the whole run and the caller has nothing to free. Its length comes from the array
// itself, so a new record needs no count to be updated here.
std::span<const MP_KernelInfo> MP_LightKernelInfos() { return kKernels; }
