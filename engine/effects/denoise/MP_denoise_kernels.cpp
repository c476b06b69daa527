// The kernel records of the de-noising drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/denoise/MP_denoise_drivers.h"

namespace {

using namespace MP_KernelTable;

constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelDeNoiseAverage, PP).place(16).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 2)
        .flag(F::NoScaling).cpu(&forceCPU_MP_calcPixelDeNoiseAverage).skipWhen({zero(S(0)), zero(S(2))}),
    MP_KERNEL(MP_calcPixelSubDeNoiseAverage, Internal).place(17).radius(R::Fixed, 2).flag(F::NoScaling),
    MP_KERNEL(MP_calcPixelDeNoiseMedian, PP).place(18).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 1)
        .flag(F::NoScaling).cpu(&forceCPU_MP_calcPixelDeNoiseMedian).skipWhen({zero(S(0)), zero(S(2))}),
    MP_KERNEL(MP_calcPixelDeNoiseGapfill, PP).place(19).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 1)
        .flag(F::NoScaling | F::CPUOnly),
    MP_KERNEL(MP_calcPixelDeNoiseVariance, PP).place(20).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 50),
    MP_KERNEL(MP_calcPixelDeNoiseMinMax, PP).place(21).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 1)
        .flag(F::NoScaling).skipWhen({zero(S(0)), zero(S(2))}),
    MP_KERNEL(MP_calcPixelDeNoiseIterative, PP).place(22).rows(6).layer(4).geometry(5).spline(3)
        .radius(R::SliderScaled, 50).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelDeNoiseHD, PP).place(23).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelDeNoiseHD).slowGPU(MP_SlowGPU::HD),
    MP_KERNEL(MP_calcPixelDeNoiseLumHD, PP).place(24).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelDeNoiseLumHD).slowGPU(MP_SlowGPU::HD),
    MP_KERNEL(MP_calcPixelDeNoiseLumClassHD, Internal).place(25).geometry(4).spline(2).radius(R::Fixed, 80)
        .flag(F::CPUOnly),
    // shares the force-CPU flag of DeNoiseLumHD
    MP_KERNEL(MP_calcPixelDeNoiseLumIterHD, PP).place(26).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelDeNoiseLumHD).slowGPU(MP_SlowGPU::HD),
    MP_KERNEL(MP_calcPixelDeNoiseLumUHD, PP).place(27).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .slowGPU(MP_SlowGPU::UHD),
    MP_KERNEL(MP_calcPixelChannelSmooth, PP).place(52).rows(6).layer(4).geometry(5).radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelImageSmooth, PP).place(53).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 500).skipWhen({zero(S(1)), zero(S(3))}),
    MP_KERNEL(MP_calcPixelColorClouds, PP).place(60).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelDeNoiseBanding, PP).place(62).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelDeNoiseColor, PP).place(63).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderThirdScaled, 50),
    MP_KERNEL(MP_calcPixelDeNoiseFlatten, PP).place(64).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 50),
    MP_KERNEL(MP_calcPixelDeNoiseRecover, PP).place(65).rows(5).layer(3).geometry(4).spline(2)
        .radius(R::SliderScaled, 50).flag(F::OriginalBlend | F::CPUOnly),
    MP_KERNEL(MP_calcPixelColorSmooth, PP).place(66).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelSkySmooth, PP).place(67).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500),
    MP_KERNEL(MP_calcPixelRemoveArtifacts, PP).place(202).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelErode, PP).place(206).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 10)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelDilate, PP).place(207).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 10)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelDoppler, PP).place(208).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 10)
        .flag(F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_DENOISE_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

std::span<const MP_KernelInfo> MP_DenoiseKernelInfos() { return kKernels; }
