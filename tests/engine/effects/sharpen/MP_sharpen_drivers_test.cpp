// Every sharpening and local contrast driver gives the same picture before
// and after a tone-mapping operator has filled the shared tables, the
// half-widths and the scratch buffer with its own data; and each is found by
// its kernel name.
#include <gtest/gtest.h>

#include <cstring>

#include "EffectFixture.h"
#include "TonemapFixture.h"
#include "core/MP_dispatch.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "tonemap/MP_calc_tm_drivers.h"
#include "core/MP_math.h"

namespace {

using fxtest::Image;

// Setup fills in only what differs from a neutral block. It is a plain function pointer, so the
// lambdas in the table must not capture anything.
struct Driver {
    const char* kernel;
    MP_KernelDriver driver;
    void (*setup)(MP_Params&);
};

// The value -1 asks for the identity curve; the row differs from kernel to kernel.
void mask(MP_Params& p, int row) { fixtures::setMaskCurve(&p, row, -1.0f); }

// The settings must be strong enough to change the textured picture, since the first test rejects
// a driver that returns its source. Where a kernel has a blend row, column 1 gets opacity 100, as
// in row 3 for local contrast and row 8 for kernel sharpening.
const Driver kDrivers[] = {
    {"MP_calcPixelLocalContrast", MP_calcPixelLocalContrast, [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.8f; mask(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelLocalContour", MP_calcPixelLocalContour, [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.8f; mask(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelVeilingGlare", MP_calcPixelVeilingGlare, [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.8f; mask(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelColorContrast", MP_calcPixelColorContrast, [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.8f; mask(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelGradientHDSharpen", MP_calcPixelGradientHDSharpen, [](MP_Params& p) { p.p[0][0] = 0.125f; p.p[1][0] = 0.5f; p.p[2][0] = 0.75f; mask(p, 4); p.p[5][1] = 100; }},
    {"MP_calcPixelGradientSharpen", MP_calcPixelGradientSharpen, [](MP_Params& p) { for (int i = 0; i < 6; ++i) p.p[i][0] = 0.5f; p.p[6][1] = 100; }},
    {"MP_calcPixelHDLumSharpen", MP_calcPixelHDLumSharpen, [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.223f; mask(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelUHDLumSharpen", MP_calcPixelUHDLumSharpen, [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.0f; mask(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelHDSharpen", MP_calcPixelHDSharpen, [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.223f; mask(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelSharpen", MP_calcPixelSharpen, [](MP_Params& p) { p.p[0][0] = 0.5f; mask(p, 1); p.p[2][1] = 100; }},
    {"MP_calcPixelSubSharpen", MP_calcPixelSubSharpen, [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; }},
    {"MP_calcPixelEnhance", MP_calcPixelEnhance, [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.6f; p.p[2][0] = 0.1f; mask(p, 3); p.p[4][1] = 100; }},
    {"MP_calcPixelColorEnhance", MP_calcPixelColorEnhance, [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.5f; p.p[2][0] = 0.2f; p.p[3][2] = p.p[3][3] = p.p[3][4] = 1; p.p[4][1] = 100; }},
    {"MP_calcPixelArtworkEnhance", MP_calcPixelArtworkEnhance, [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.5f; p.p[2][1] = 100; }},
    {"MP_calcPixelKernelSharpen", MP_calcPixelKernelSharpen, [](MP_Params& p) { p.p[0][0] = 0.2f; p.p[2][0] = 0.5f; p.p[3][0] = 0.499f; p.p[4][0] = 0.4975f; p.p[5][0] = 0.75f; p.p[6][0] = 0.5f; p.p[7][0] = 0.5f; p.p[8][1] = 100; }},
    {"MP_calcPixelDirSharpen", MP_calcPixelDirSharpen, [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.4f; p.p[1][1] = 0.55f; p.p[1][2] = 0.6f; p.p[1][3] = 0.45f; mask(p, 2); p.p[3][1] = 100; }},
};

// GoogleTest finds this by argument lookup and prints the kernel name for a failing parameter;
// otherwise it would dump the bytes of the struct, pointers included.
void PrintTo(const Driver& d, std::ostream* os) { *os << d.kernel; }

class SharpenDrivers : public EngineTest, public ::testing::WithParamInterface<Driver> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
};

// Runs the driver, then a tone-mapping operator, then the driver again with the same source and
// settings. A driver that reads shared data without filling it first would pick up the operator's
// leftovers in the second run and give another picture.
TEST_P(SharpenDrivers, SameResultAfterAToneMappingOperator)
{
    const Driver& d = GetParam();
    const int w = 36, h = 28;
    const Image src = fixtures::texturedRGB(w, h, 17);
    MP_Params p = fixtures::neutralParams(w, h);
    d.setup(p);
    fixtures::launch(d.kernel, &p);
    const fxtest::RunResult first = fxtest::run(d.driver, w, h, src, p, false, 8);
    ASSERT_EQ(first.result, 0);
    // Without this, a driver that merely copies its source would pass the comparison at the end.
    EXPECT_FALSE(first.image == src);

    MP_Params tm = fixtures::tonemapParams("MP_calcPixelTMmeanlog", w, h, 0.5f, 0.7f, 0.5f);
    Image tmOut(src.size());
    // Another picture than src, so what the operator leaves behind does not match by chance what
    // the driver would compute for itself.
    Image tmIn = fixtures::texturedRGB(w, h, 3);
    MP_UI_executeKernel("MP_calcPixelTMmeanlog", w, h, tmIn.data(), tmOut.data(), 6, 6, &tm, 0, 0.0f, 1.0f);

    MP_Params again = fixtures::neutralParams(w, h);
    // Copied before setup and launch, so that anything these two write into the block still wins,
    // as it would in a block reused after another kernel.
    std::memcpy(again.lx, tm.lx, sizeof again.lx);  // the half-widths another kernel left
    d.setup(again);
    fixtures::launch(d.kernel, &again);
    const fxtest::RunResult second = fxtest::run(d.driver, w, h, src, again, false, 8);
    // Exact equality: both runs take the same path through the same values, so no rounding
    // difference is allowed for.
    EXPECT_TRUE(first.image == second.image);
}

// Compares function pointers and runs no kernel; a misspelt name or a table entry leading to a
// different driver fails here.
TEST_P(SharpenDrivers, RunsByItsKernelName)
{
    const Driver& d = GetParam();
    EXPECT_EQ(MP_KernelTableDriver(d.kernel), d.driver);
}

// Drops the 12 characters of "MP_calcPixel", so MP_calcPixelDirSharpen is listed as DirSharpen. A
// kernel name shorter than that would make substr throw.
INSTANTIATE_TEST_SUITE_P(Sharpen, SharpenDrivers, ::testing::ValuesIn(kDrivers),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

}  // namespace
