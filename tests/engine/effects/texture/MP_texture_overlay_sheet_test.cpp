// A contact sheet of every overlay driver at its catalogue defaults with the
// generated textures, as a preview of a four times larger picture: every
// tile must differ from the source; with HDRQ_CONTACT_SHEET set, the sheet
// (source first, then the drivers in table order, five per row) is written
// there as an 8-bit binary PPM.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "OverlayTestUtil.h"

namespace {

using namespace ovtest;

TEST_F(OverlayTest, ContactSheetAtTheDefaults)
{
    const int w = 240, h = 160, columns = 4;
    Image scene((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sky over a darker ground with a bright disc.
            const float dx = (float)(x - 70), dy = (float)(y - 60);
            const bool disc = dx * dx + dy * dy < 900.0f;
            const bool sky = y < 90;
            const float r = disc ? 0.95f : (sky ? 0.35f + 0.2f * (float)y / 90.0f : 0.25f + 0.1f * (float)x / w);
            const float g = disc ? 0.9f : (sky ? 0.5f + 0.2f * (float)y / 90.0f : 0.35f);
            const float b = disc ? 0.7f : (sky ? 0.8f : 0.2f);
            uint16_t* px = &scene[((size_t)y * w + x) * 3];
            px[0] = (uint16_t)(r * 65535.0f), px[1] = (uint16_t)(g * 65535.0f), px[2] = (uint16_t)(b * 65535.0f);
        }
    std::vector<Image> tiles{scene};
    for (const Driver& d : drivers()) {
        if (d.particles)
            fillSlots(d);
        else
            fillSlot(d.firstSlot);
        MP_Params p = defaults(d.kernel, w, h);
        p.previewscalingfactor = 0.25f;
        Image out = scene;
        ASSERT_EQ(d.driver(w, h, out.data(), out.data(), 6, 6, &p), 0) << d.kernel;
        EXPECT_FALSE(out == scene) << d.kernel;
        tiles.push_back(out);
    }
    const char* path = std::getenv("HDRQ_CONTACT_SHEET");
    if (!path)
        return;
    const int rows = ((int)tiles.size() + columns - 1) / columns, gap = 4;
    const int W = columns * (w + gap), H = rows * (h + gap);
    std::vector<unsigned char> sheet((size_t)W * H * 3, 255);
    for (size_t t = 0; t < tiles.size(); ++t) {
        const int ox = (int)(t % columns) * (w + gap), oy = (int)(t / columns) * (h + gap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    sheet[((size_t)(oy + y) * W + ox + x) * 3 + c] = (unsigned char)(tiles[t][((size_t)y * w + x) * 3 + c] >> 8);
    }
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "P6\n%d %d\n255\n", W, H);
    std::fwrite(sheet.data(), 1, sheet.size(), f);
    std::fclose(f);
}

}  // namespace
