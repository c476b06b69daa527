// The kernel records of the painting and drawing drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/paint/MP_paint_drivers.h"

namespace {

using namespace MP_KernelTable;

// Holds one constant record for each driver of this folder and hands the table out as a span. The
// records stand in the order of MP_PAINT_DRIVERS, so a driver is added or moved in both places
// together. In every record layer is rows minus 2 and geometry is rows minus 1, as in 6, 4 and 5
// for MP_calcPixelCubify, so one more parameter row shifts all three numbers. The places rise down
// the table with gaps between them. The 500 of MP_calcPixelOilpaint and the 25 of the two pencils
// also stand as constants in their drivers, so a change there belongs here too.
constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelOilpaint, PP).place(5).rows(3).layer(1).geometry(2).radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelComicPaint, PP).place(49).rows(7).layer(5).geometry(6).radius(R::SliderScaled, 50),
    MP_KERNEL(MP_calcPixelPencilPaint, PP).place(50).rows(5).layer(3).geometry(4).spline(2).radius(R::Scaled, 25),
    MP_KERNEL(MP_calcPixelColorPencilPaint, PP).place(51).rows(5).layer(3).geometry(4).spline(2).radius(R::Scaled, 25),
    MP_KERNEL(MP_calcPixelPosterize, PP).place(104).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelPosterize),
    MP_KERNEL(MP_calcPixelWaxPaint, PP).place(106).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 50),
    MP_KERNEL(MP_calcPixelSoftRelief, PP).place(114).rows(8).layer(6).geometry(7).radius(R::SliderScaled, 50)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelOelbild, PP).place(115).rows(6).layer(4).geometry(5).radius(R::SliderScaled, 50)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelPaintbrush, PP).place(116).rows(9).layer(7).geometry(8).radius(R::Scaled, 5)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelChalkPaint, PP).place(117).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelPlastics, PP).place(118).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 50),
    MP_KERNEL(MP_calcPixelC64, PP).place(133).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelHalftone, PP).place(134).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelPainting, PP).place(135).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelBubble, PP).place(136).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelSinCity, PP).place(155).rows(4).layer(2).geometry(3).radius(R::Fixed, 0),
    MP_KERNEL(MP_calcPixelInvSinCity, PP).place(156).rows(4).layer(2).geometry(3).radius(R::Fixed, 0),
    MP_KERNEL(MP_calcPixelCubify, PP).place(161).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelPopart, PP).place(195).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::FullSize),
    MP_KERNEL(MP_calcPixelDitherFS, PP).place(203).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelPolygonize, PP).place(204).rows(10).layer(8).geometry(9).radius(R::SliderScaled, 50)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelFotoMosaik, PP).place(220).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
    MP_KERNEL(MP_calcPixelThemeMosaik, PP).place(221).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::FullSize | F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_PAINT_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// The span points straight at the constant array, which lives as long as the program, so a caller
// may keep it and no record is copied. Its length comes from the array type: a new record reaches
// the callers without a count to update.
std::span<const MP_KernelInfo> MP_PaintKernelInfos() { return kKernels; }
