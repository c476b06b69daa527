// The kernel records of the composite style drivers in this folder: one record a
// driver, read by the dispatcher and the kernel lookups through the one list
// (core/MP_kernelinfo.h explains the fields, core/MP_kernelinfo_table.h the
// way a record is written).
#include "core/MP_kernelinfo_table.h"
#include "effects/styles/MP_styles_drivers.h"

namespace {

using namespace MP_KernelTable;

// In each record rows() equals the length of the driver's Row enum in MP_styles_rows.h, while
// layer() and geometry() are the positions of Layer and Shapes, the last two rows. YeartimeRows
// has Day, Layer and Shapes, hence 3, 1 and 2; a new slider before Layer raises all three numbers.
// The records must keep the order of MP_STYLES_DRIVERS, or the static_assert below stops the
// build. place() is not an index into this array: the values start at 36 and jump from 219 to 222.
// The skipWhen list of BWcorrection covers its eight colour rows, each around the middle 0.5, plus
// row 8, its Layer row.
constexpr MP_KernelInfo kKernels[] = {
    MP_KERNEL(MP_calcPixelYeartime, PP).place(36).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelPolfilter, PP).place(37).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelBWcorrection, PP).place(94).rows(10).layer(8).geometry(9).radius(R::Fixed, 0)
        .flag(F::CPUOnly)
        .skipWhen({within(S(0), 0.4999f, 0.5001f), within(S(1), 0.4999f, 0.5001f), within(S(2), 0.4999f, 0.5001f),
            within(S(3), 0.4999f, 0.5001f), within(S(4), 0.4999f, 0.5001f), within(S(5), 0.4999f, 0.5001f),
            within(S(6), 0.4999f, 0.5001f), within(S(7), 0.4999f, 0.5001f), zero(S(8))}),
    MP_KERNEL(MP_calcPixelStyleIndianSummer, PP).place(210).rows(7).layer(5).geometry(6).radius(R::Scaled, 500)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleButtercream, PP).place(211).rows(6).layer(4).geometry(5).radius(R::Scaled, 50)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleHolga, PP).place(212).rows(6).layer(4).geometry(5).radius(R::Scaled, 80)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleOrton, PP).place(213).rows(5).layer(3).geometry(4).radius(R::Scaled, 100)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleLomo, PP).place(214).rows(6).layer(4).geometry(5).radius(R::Scaled, 100)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleDragan, PP).place(215).rows(6).layer(4).geometry(5).radius(R::Scaled, 500)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleLithPrint, PP).place(216).rows(6).layer(4).geometry(5).radius(R::Scaled, 500)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleInfrared, PP).place(217).rows(5).layer(3).geometry(4).radius(R::Scaled, 500)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleHighKey, PP).place(218).rows(7).layer(5).geometry(6).radius(R::Scaled, 500)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleLowKey, PP).place(219).rows(6).layer(4).geometry(5).radius(R::Scaled, 500)
        .flag(F::CPUOnly),
    MP_KERNEL(MP_calcPixelStyleCross, PP).place(222).rows(8).layer(6).geometry(7).radius(R::Scaled, 500)
        .flag(F::CPUOnly),
};

// The drivers' declarations follow these records.
static_assert(MP_RecordsNameTheDrivers(kKernels, {MP_STYLES_DRIVERS(MP_KERNEL_DRIVER_ADDRESS)}));

}  // namespace

// The span views the constant array without copying it, so it stays valid for the whole run and
// its length follows the records. The array itself has internal linkage and is reached from
// outside through this function.
std::span<const MP_KernelInfo> MP_StylesKernelInfos() { return kKernels; }
