// Every light driver at its catalogue defaults, run by name: the same picture
// whatever effect ran before it (and whatever the generator held), and a
// contact sheet of all of them on the synthetic scene, written into the build
// folder for a look.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <string>

#include "EffectFixture.h"
#include "LightReference.h"
#include "SyntheticScene.h"
#include "core/MP_dispatch.h"
#include "core/MP_math.h"

namespace {

using fxtest::Image;

// Fixture for the drivers run by name. The lookup tables and the moon texture are set up once the
// engine is up, and texture slot 1 and the geometry buffers are given back before the base class
// takes the engine down.
class LightSheet : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
        lightref::moonTexture();
    }
    void TearDown() override
    {
        MP_UI_FreeTextureData(1);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// Runs on a copy of the source, so the caller's picture can serve later comparisons. Stdout is
// captured because some light drivers print their step times. The return code is checked with
// EXPECT, since gtest's ASSERT needs a function returning void.
Image runByName(const lightref::LightDefault& d, const Image& src, int w, int h, int threads)
{
    ThreadCountScope scope(threads);
    MP_Params p = lightref::lightParams(d, w, h, 0.25f);
    Image in = src, out(src.size());
    testing::internal::CaptureStdout();
    const int rc = MP_UI_executeKernel(d.kernel, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 1.0f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0) << d.kernel;
    return out;
}

TEST_F(LightSheet, EveryDriverIsIndependentOfTheEffectBeforeIt)
{
    const int w = 48, h = 32;
    const Image src = synthetic::render(synthetic::Scene(7), w, h);
    const auto& all = lightref::lightDefaults();
    for (size_t i = 0; i < all.size(); ++i) {
        const Image first = runByName(all[i], src, w, h, 1);
        // The run in between differs in driver, picture size and thread count, so buffers or
        // tables it leaves behind would not fit the second run.
        const Image big = synthetic::render(synthetic::Scene(3), 61, 23);
        // The modulo pairs the last driver with the first one.
        runByName(all[(i + 1) % all.size()], big, 61, 23, 8);
        // A different seed for each driver: 13 for the first, 7932 for the second.
        MP_UI_SetRandomSeed((int)(i * 7919 + 13));
        const Image again = runByName(all[i], src, w, h, 8);
        EXPECT_EQ(first, again) << all[i].kernel;
        // Without this check a driver that does nothing would pass the comparison above.
        EXPECT_NE(first, src) << all[i].kernel << " left no trace on the scene";
    }
}

TEST_F(LightSheet, ContactSheetOfEveryDriver)
{
    const int w = 240, h = 160, cols = 5;
    const Image src = synthetic::render(synthetic::Scene(7), w, h);
    const auto& all = lightref::lightDefaults();
    // One tile more than there are drivers, for the source itself. The row count rounds up: 11
    // tiles in 5 columns need (11 + 4) / 5 = 3 rows.
    const int tiles = (int)all.size() + 1, rows = (tiles + cols - 1) / cols;
    FIBITMAP* sheet = FreeImage_AllocateT(FIT_RGB16, w * cols, h * rows);
    ASSERT_NE(sheet, nullptr);
    for (int t = 0; t < tiles; ++t) {
        const Image img = t == 0 ? src : runByName(all[t - 1], src, w, h, 4);
        const int ox = (t % cols) * w, oy = (t / cols) * h;
        for (int y = 0; y < h; ++y) {
            // FreeImage rows run bottom-up.
            FIRGB16* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(sheet, h * rows - 1 - (oy + y)));
            for (int x = 0; x < w; ++x) {
                const uint16_t* px = &img[((size_t)y * w + x) * 3];
                line[ox + x].red = px[0];
                line[ox + x].green = px[1];
                line[ox + x].blue = px[2];
            }
        }
    }
    const std::string path = std::string(HDRQ_BINARY_DIR) + "/light_contact_sheet.png";
    // EXPECT, not ASSERT, so that a failed save still reaches the unload below.
    EXPECT_TRUE(FreeImage_Save(FIF_PNG, sheet, path.c_str(), PNG_DEFAULT));
    FreeImage_Unload(sheet);
}

}  // namespace
