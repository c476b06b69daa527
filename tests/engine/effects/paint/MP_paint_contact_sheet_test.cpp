// Every painting driver at its catalogue defaults on the synthetic scene,
// tiled into one contact sheet in the build folder
// (paint_contact_sheet.png: the scene first, then the drivers in the order
// of allDrivers(), six tiles per row).
#include <FreeImage.h>

#include <string>

#include "PaintDrivers.h"
#include "SyntheticScene.h"

namespace painttest {
namespace {

TEST_F(PaintTest, ContactSheetOfEveryDriverAtItsDefaults)
{
    const int w = 240, h = 160, columns = 6;
    const synthetic::Scene scene(11);
    const Image src = synthetic::render(scene, w, h);
    std::vector<Image> tiles = {src};
    for (const Driver& d : allDrivers()) {
        const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, blockFor(d, w, h, blends()[0]), true, 8);
        ASSERT_EQ(r.result, 0) << d.name;
        EXPECT_NE(r.image, src) << d.name << " left the scene unchanged";
        tiles.push_back(r.image);
    }
    const int rows = ((int)tiles.size() + columns - 1) / columns;
    FIBITMAP* sheet = FreeImage_Allocate(columns * (w + 4), rows * (h + 4), 24);
    ASSERT_NE(sheet, nullptr);
    for (size_t t = 0; t < tiles.size(); ++t) {
        const int ox = (int)(t % columns) * (w + 4) + 2, oy = (int)(t / columns) * (h + 4) + 2;
        for (int y = 0; y < h; ++y) {
            // FreeImage rows run bottom up.
            BYTE* line = FreeImage_GetScanLine(sheet, rows * (h + 4) - 1 - (oy + y));
            for (int x = 0; x < w; ++x) {
                const uint16_t* px = &tiles[t][((size_t)y * w + x) * 3];
                BYTE* out = line + 3 * (ox + x);
                out[FI_RGBA_RED] = (BYTE)(px[0] >> 8);
                out[FI_RGBA_GREEN] = (BYTE)(px[1] >> 8);
                out[FI_RGBA_BLUE] = (BYTE)(px[2] >> 8);
            }
        }
    }
    const std::string path = std::string(HDRQ_BINARY_DIR) + "/paint_contact_sheet.png";
    EXPECT_TRUE(FreeImage_Save(FIF_PNG, sheet, path.c_str(), 0));
    FreeImage_Unload(sheet);
}

}  // namespace
}  // namespace painttest
