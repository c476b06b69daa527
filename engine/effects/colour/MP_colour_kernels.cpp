// The kernel records of the colour drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/colour/MP_colour_drivers.h"

namespace {

using namespace MP_KernelTable;

constexpr MP_KernelInfo kKernels[] = {
    // its force-CPU flag is spelt LocalWhiteBalance
    MP_KERNEL(MP_calcPixelLocalWhitebalance, PP).place(31).rows(4).layer(2).geometry(3).radius(R::SliderScaled, 500)
        .cpu(&forceCPU_MP_calcPixelLocalWhiteBalance).skipWhen({zero(S(1)), zero(S(2))}),
    MP_KERNEL(MP_calcPixelColorIntensity, PP).place(32).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorIntensity).skipWhen({mid(S(0)), zero(S(2))}),
    // ColorMix's first test is S0 <= 0, not the usual tolerance.
    MP_KERNEL(MP_calcPixelColorMix, PP).place(33).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .skipWhen({atMost(S(0), 0.0f), zero(S(2))}),
    MP_KERNEL(MP_calcPixelColorTemperature, PP).place(34).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorTemperature).skipWhen({near(S(0), 0.353851855f), zero(S(2))}),
    MP_KERNEL(MP_calcPixelDaytime, PP).place(35).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelColorTint, PP).place(40).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorTint).skipWhen({zero(S(0)), zero(S(2))}),
    MP_KERNEL(MP_calcPixelChromaticAberration, PP).place(47).rows(4).layer(2).geometry(3).radius(R::SliderScaled, 30),
    MP_KERNEL(MP_calcPixelBalanceChroma, PP).place(61).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0),
    // S3 is not looked at.
    MP_KERNEL(MP_calcPixelHSL, PP).place(79).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelHSL).skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), zero(S(4))}),
    MP_KERNEL(MP_calcPixelHueShift, PP).place(80).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), zero(S(6))}),
    MP_KERNEL(MP_calcPixelHueExpose, PP).place(81).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), zero(S(6))}),
    // The three channel gains agree pairwise.
    MP_KERNEL(MP_calcPixelWhitebalance, PP).place(98).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelWhitebalance)
        .skipWhen({nearEach(P0(2), P0(3)), nearEach(P0(2), P0(4)), nearEach(P0(3), P0(4)), zero(S(1))}),
    MP_KERNEL(MP_calcPixelUnderWater, PP).place(120).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .flag(F::FullSize).cpu(&forceCPU_MP_calcPixelUnderWater),
    MP_KERNEL(MP_calcPixelColorSolarize, PP).place(121).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorSolarize),
    MP_KERNEL(MP_calcPixelGreyscale, PP).place(122).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelGreyscale),
    MP_KERNEL(MP_calcPixelColorFilter, PP).place(123).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelNegative, PP).place(124).rows(2).layer(0).geometry(1).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelNegative),
    MP_KERNEL(MP_calcPixelGammaColor, PP).place(125).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelGammaColor),
    MP_KERNEL(MP_calcPixelSigmoidColor, Internal).place(126).geometry(7).radius(R::Fixed, 0),
    MP_KERNEL(MP_calcPixelSepia, PP).place(127).rows(4).layer(2).geometry(3).spline(0).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelSepia),
    MP_KERNEL(MP_calcPixelColorBalance, PP).place(128).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorBalance).skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), zero(S(3))}),
    MP_KERNEL(MP_calcPixelColorExchange, PP).place(129).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelColorPalette, PP).place(130).rows(10).layer(8).geometry(9).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorPalette)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), mid(S(6)), mid(S(7)), zero(S(8))}),
    MP_KERNEL(MP_calcPixelColorSpectrum, Internal).place(131).geometry(9).radius(R::Fixed, 0)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), mid(S(6)), mid(S(7)), zero(S(8))}),
    MP_KERNEL(MP_calcPixelBlackWhite, PP).place(185).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelPsycho, PP).place(196).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 0),
    MP_KERNEL(MP_calcPixelRedEyes, PP).place(209).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .skipWhen({zero(S(0)), zero(S(1))}),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_COLOUR_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

std::span<const MP_KernelInfo> MP_ColourKernelInfos() { return kKernels; }
