// The kernel records of the texture and structure drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/texture/MP_texture_drivers.h"

namespace {

using namespace MP_KernelTable;

// The table is constant data: each record ties a driver to its place number and to the parameter
// rows it uses. Rows count from 0, and every record ends with the same layout: the layer row is
// second to last, the geometry row is last, and a spline row, where there is one, comes directly
// before the layer row. With rows(10) that gives spline 7, layer 8 and geometry 9. The drivers
// take their rows from their own constants, so moving a row means changing both. Places rise
// without duplicates but with gaps, such as 88 to 90 and 184 to 190, so a place is not an array
// index.
constexpr MP_KernelInfo kKernels[] = {
    // the bokehs (six sliders) and the stone relief (five sliders and a position) read their masks
    // from row 7, after the blend row of their catalogue entries
    MP_KERNEL(MP_calcPixelBokehBlur, PP).place(87).rows(8).layer(6).geometry(7).radius(R::Fixed, 256).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelBokehLight, PP).place(88).rows(8).layer(6).geometry(7).radius(R::Fixed, 256).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelTiltFog, PP).place(90).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelLightBorder, PP).place(162).rows(10).layer(8).geometry(9).spline(7).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelFaultExposure, PP).place(163).rows(10).layer(8).geometry(9).spline(7).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureTone, PP).place(164).rows(10).layer(8).geometry(9).spline(7).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureDust, PP).place(165).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureLight, PP).place(166).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureGlow, PP).place(167).rows(10).layer(8).geometry(9).spline(7).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureSpot, PP).place(168).rows(9).layer(7).geometry(8).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureFirework, PP).place(169).rows(10).layer(8).geometry(9).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureDouble, PP).place(170).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureFilmframe, PP).place(171).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureProjection, PP).place(172).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureVignette, PP).place(173).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureCloth, PP).place(174).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureLinen, PP).place(175).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureCrack, PP).place(176).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureStone, PP).place(177).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructurePaper, PP).place(178).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureMetal, PP).place(179).rows(7).layer(5).geometry(6).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructureWave, PP).place(180).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStructurePuzzle, PP).place(181).rows(6).layer(4).geometry(5).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelFlags, PP).place(182).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelMotiv, PP).place(183).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelHWMotiv, PP).place(184).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelSnow, PP).place(190).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelAirBubbles, PP).place(191).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelSoapBubbles, PP).place(192).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_TEXTURE_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// Hands out a view of the table, not a copy. The array has static storage, so the span and
// pointers to its records stay valid for the whole run, and its const elements cannot be changed
// through it. The length comes from the array type, so a record added above is included without a
// change here; the static_assert checks the table against the MP_TEXTURE_DRIVERS list at compile
// time, so that list has to be kept in step. The array is constant-initialised, so this may be
// called even while other files' static objects are still being constructed. The unnamed namespace
// hides kKernels from other files, which leaves this function as their way to the records.
std::span<const MP_KernelInfo> MP_TextureKernelInfos() { return kKernels; }
