// The kernel records of the geometry and lens drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/geometry/MP_geometry_drivers.h"

namespace {

using namespace MP_KernelTable;

// Builds at compile time a constant table with one record for each geometry or lens driver, which
// MP_GeometryKernelInfos hands out as a span. Each record starts from the driver itself and chains
// its settings, so a setting left out keeps what MP_KERNEL gives it. Wherever a layer is set,
// geometry is layer plus 1 and rows is layer plus 2, as in 2, 3 and 4 for the lens correction; a
// spline, where set, is layer minus 1. The static_assert below compares the records with
// MP_GEOMETRY_DRIVERS, so a driver added, removed or moved needs the same change in both lists.
constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelRAWGeometry, Internal).place(1).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelLensCorrection, PP).place(84).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .flag(F::FullSize).cpu(&forceCPU_MP_calcPixelLensCorrection),
    MP_KERNEL(MP_calcPixelChromaticMove, PP).place(85).rows(7).layer(5).geometry(6).radius(R::Fixed, 0)
        .flag(F::FullSize),
    MP_KERNEL(MP_calcPixelFocus, PP).place(86).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500)
        .flag(F::FullSize),
    MP_KERNEL(MP_calcPixelTiltShift, PP).place(89).rows(6).layer(4).geometry(5).radius(R::SliderScaled, 500)
        .flag(F::FullSize),
    MP_KERNEL(MP_calcPixelAirbag, PP).place(137).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize).cpu(&forceCPU_MP_calcPixelAirbag),
    MP_KERNEL(MP_calcPixelRotate, PP).place(138).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelAddFrame, PP).place(139).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelPerspective, PP).place(140).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelHorizon, PP).place(141).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelHorMirror, PP).place(142).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelVerMirror, PP).place(143).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelTwirl, PP).place(144).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelMagnet, PP).place(145).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelWarp, PP).place(146).rows(6).layer(4).geometry(5).spline(3).radius(R::SliderScaled, 500)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelDirBlur, PP).place(147).rows(5).layer(3).geometry(4).spline(2).radius(R::Scaled, 500)
        .flag(F::NoScaling | F::FullSize),
    MP_KERNEL(MP_calcPixelRadialBlur, PP).place(151).rows(4).layer(2).geometry(3).radius(R::SliderScaled, 200)
        .flag(F::NoScaling | F::FullSize).skipWhen({zero(S(0)), mid(S(1)), zero(S(2))}),
    MP_KERNEL(MP_calcPixelWaveDistort, PP).place(152).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0)
        .flag(F::FullSize).cpu(&forceCPU_MP_calcPixelWaveDistort),
    MP_KERNEL(MP_calcPixelBorder, PP).place(153).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::FullSize),
    MP_KERNEL(MP_calcPixelReflection, PP).place(158).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelGlasStruct, PP).place(160).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_GEOMETRY_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// The span points straight at kKernels and copies nothing. The array has static storage, so the
// span stays valid for the whole run and callers may keep it. Its length is taken from the array,
// so a new record needs no count changed here. kKernels sits in an unnamed namespace and has no
// linkage outside, which makes this function the way to reach the records. The elements are const:
// a caller that wants a changed record has to copy it first.
std::span<const MP_KernelInfo> MP_GeometryKernelInfos() { return kKernels; }
