/*
 * Renders a synthetic panorama whose colours spell out their own column and row, so that a view
 * pixel can be read back as the source position it came from. The tests send it through
 * MP_MT_CalcPanoramaView with several cameras and compare the positions read back with those
 * exactPosition derives from the same camera. The alpha byte separates two kinds of drawn pixel:
 * 255 marks one computed exactly, 0 one interpolated inside a block. Further tests pin the block
 * size, the rows left undrawn, the rejected arguments and the independence from the number of
 * bands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "RenderFixture.h"

using namespace render;

namespace {

class Panorama : public EngineTest {};

// A 256 x 128 panorama whose red high byte is the column and green high byte the row.
constexpr int PW = 256, PH = 128;

// Both coordinates fit a high byte because PW is 256 and PH is 128. The view keeps the high byte
// of a channel, so redOf and greenOf return the source column and row directly, and blue must come
// out as 0x40.
Pixels coordinatePanorama()
{
    Pixels p((size_t)PW * PH * 3);
    for (int y = 0; y < PH; ++y)
        for (int x = 0; x < PW; ++x) {
            uint16_t* q = &p[((size_t)y * PW + x) * 3];
            q[0] = (uint16_t)(x << 8 | 0x80);
            q[1] = (uint16_t)(y << 8 | 0x80);
            q[2] = 0x4080;
        }
    return p;
}

struct Camera {
    float yaw, pitch, zoom;
};

// The exact panorama position of view pixel (px, py), computed from the
// camera model independently of the renderer.
void exactPosition(const Camera& c, int W, int H, int px, int py, float* u, float* v)
{
    const float sp = std::sin(c.pitch), cp = std::cos(c.pitch), sy = std::sin(c.yaw), cy = std::cos(c.yaw);
    // Applies pitch, then yaw, and flips y so that up is positive. With both angles zero it
    // returns (x, -y, z).
    auto rot = [&](float x, float y, float z, float out[3]) {
        out[0] = cy * x + sp * sy * y - cp * sy * z;
        out[1] = -cp * y - sp * z;
        out[2] = sy * x - sp * cy * y + cp * cy * z;
    };
    float tl[3], tr[3], bl[3], br[3];
    // The view plane lies at depth 0.7 and spans 2 / zoom by 1 / zoom, whatever W and H are. A
    // zoom of 2 therefore halves the visible extent in both directions.
    rot(-1.0f / c.zoom, -0.5f / c.zoom, 0.7f, tl);
    rot(1.0f / c.zoom, -0.5f / c.zoom, 0.7f, tr);
    rot(-1.0f / c.zoom, 0.5f / c.zoom, 0.7f, bl);
    rot(1.0f / c.zoom, 0.5f / c.zoom, 0.7f, br);
    float d[3];
    for (int i = 0; i < 3; ++i) {
        // Dividing by H and W, not by H - 1 and W - 1, puts the right and bottom corners one step
        // past the last pixel. That is why the caller may ask for px = W or py = H when it needs
        // the far corner of a border block.
        const float l = tl[i] + (bl[i] - tl[i]) * (float)py / (float)H;
        const float r = tr[i] + (br[i] - tr[i]) * (float)py / (float)H;
        d[i] = l + (r - l) * (float)px / (float)W;
    }
    // Only asin needs the length; atan2 works on the ratio alone. For the centre ray with no
    // rotation, d = (0, 0, 0.7): atan2 gives pi / 2, so u = 256 * (0.5 - 0.25) = 64, and v = 128 *
    // 0.5 = 64.
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    *u = (float)PW * (0.5f + std::atan2(d[2], d[0]) * -0.159154937f);
    *v = (float)PH * (0.5f + std::asin(d[1] / len) * -0.318309873f);
}

Words renderView(const Pixels& pano, int W, int H, const Camera& c)
{
    // The buffer starts as the untouched marker, so pixels the renderer skips can still be
    // recognised afterwards.
    Words view = untouchedWords((size_t)W * H);
    MP_MT_CalcPanoramaView(W, H, W, PW, PH, pano.data(), c.yaw, c.pitch, c.zoom, view.data());
    return view;
}

// Cyclic column distance.
int columnDistance(int a, int b)
{
    const int d = std::abs(a - b) % PW;
    // Columns 255 and 0 are neighbours on the cylinder: d = 255, and 256 - 255 gives 1.
    return std::min(d, PW - d);
}

}  // namespace

TEST_F(Panorama, CentreLooksAtAQuarterOfTheWidth)
{
    const Pixels pano = coordinatePanorama();
    const Words view = renderView(pano, 64, 32, Camera{0, 0, 1});
    // Row 16, column 32 is half of each view dimension, so this pixel lies on the camera axis.
    const uint32_t centre = view[16 * 64 + 32];
    EXPECT_LE(columnDistance((int)redOf(centre), PW / 4), 1);
    EXPECT_NEAR((int)greenOf(centre), PH / 2, 1);
    EXPECT_EQ(blueOf(centre), 0x40u);
}

TEST_F(Panorama, EveryPixelMatchesTheCameraModel)
{
    // Exact pixels (alpha 255) show the wrapped nearest pixel of the exact
    // position; interpolated ones (alpha 0) lie within a pixel or two of it.
    const Pixels pano = coordinatePanorama();
    struct Case {
        Camera camera;
        const char* what;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, "straight ahead"},
        {{1.5707964f, 0.0f, 1.0f}, "facing the seam"},
        {{-2.0f, 0.4f, 2.0f}, "turned and raised, zoomed in"},
        {{0.7f, 1.5707964f, 1.0f}, "straight up"},
        {{3.0f, -1.5707964f, 0.8f}, "straight down"},
        {{0.3f, -0.9f, 1.3f}, "lowered"},
    };
    const int W = 96, H = 64;
    for (const Case& c : cases) {
        const Words view = renderView(pano, W, H, c.camera);
        int exact = 0, fast = 0;
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) {
                const uint32_t w = view[py * W + px];
                float u, v;
                exactPosition(c.camera, W, H, px, py, &u, &v);
                // u can reach PW and v can reach PH exactly, at the seam and at a pole. The
                // remainder folds these back to column 0 and row 0, which is what an exact pixel
                // must show there.
                int col = (int)u % PW, row = (int)v % PH;
                if (col < 0)
                    col += PW;
                if (row < 0)
                    row += PH;
                if (w >> 24 == 255) {
                    ++exact;
                    ASSERT_EQ(w, opaque((uint32_t)col, (uint32_t)row, 0x40)) << c.what << " at " << px << "," << py;
                } else {
                    ++fast;
                    ASSERT_EQ(w >> 24, 0u) << c.what;
                    // Interpolated inside its block: within the parallelogram
                    // spanned by the block's top-left, top-right and bottom-left
                    // corners (one pixel of slack for truncation) ...
                    const int bx = px / 16 * 16, by = py / 16 * 16;
                    float cu[4], cv[4];
                    exactPosition(c.camera, W, H, bx, by, &cu[0], &cv[0]);
                    exactPosition(c.camera, W, H, bx + 16, by, &cu[1], &cv[1]);
                    exactPosition(c.camera, W, H, bx, by + 16, &cu[2], &cv[2]);
                    // The fourth corner is extrapolated from the other three instead of being
                    // computed from the camera, because interpolation from three corners cannot
                    // leave that parallelogram.
                    cu[3] = cu[2] + cu[1] - cu[0];
                    cv[3] = cv[2] + cv[1] - cv[0];
                    const float ulo = *std::min_element(cu, cu + 4), uhi = *std::max_element(cu, cu + 4);
                    const float vlo = *std::min_element(cv, cv + 4), vhi = *std::max_element(cv, cv + 4);
                    ASSERT_GE((float)redOf(w), std::floor(ulo) - 1.0f) << c.what << " at " << px << "," << py;
                    ASSERT_LE((float)redOf(w), uhi + 1.0f) << c.what << " at " << px << "," << py;
                    ASSERT_GE((float)greenOf(w), std::floor(vlo) - 1.0f) << c.what << " at " << px << "," << py;
                    ASSERT_LE((float)greenOf(w), vhi + 1.0f) << c.what << " at " << px << "," << py;
                    // ... and away from the poles close to the exact position.
                    if (std::fabs(c.camera.pitch) < 0.5f) {
                        ASSERT_LE(columnDistance((int)redOf(w), col), 2) << c.what << " at " << px << "," << py;
                        ASSERT_LE(std::abs((int)greenOf(w) - row), 2) << c.what << " at " << px << "," << py;
                    }
                }
            }
        EXPECT_EQ(exact + fast, W * H);
        // The 96 x 64 view splits into 24 complete blocks, so a remainder here would mean that a
        // single block mixed exact and interpolated pixels.
        EXPECT_EQ(exact % (16 * 16), 0) << c.what << ": whole blocks are exact";
        // Looking straight ahead, neither the seam nor a pole is in view and interpolation must
        // serve the whole picture. The two moderately tilted cameras carry no demand on the number
        // of exact blocks.
        if (c.camera.pitch == 0.0f && c.camera.yaw == 0.0f) {
            EXPECT_EQ(exact, 0) << c.what;
        } else if (std::fabs(c.camera.pitch) > 1.5f || c.camera.yaw > 1.5f) {
            EXPECT_GT(exact, 0) << c.what;  // poles or seam in view
        }
    }
}

TEST_F(Panorama, BlocksAcrossTheSeamAreExact)
{
    const Pixels pano = coordinatePanorama();
    const int W = 96, H = 64;
    // Facing the seam: it runs down the middle of every block row, and the
    // block it crosses is computed exactly.
    const Words view = renderView(pano, W, H, Camera{1.5707964f, 0.0f, 1.0f});
    // The top-left pixel stands for its block, since exactness is decided for a block as a whole.
    for (int blockRow = 0; blockRow < H / 16; ++blockRow) {
        int exactBlocks = 0;
        for (int blockColumn = 0; blockColumn < W / 16; ++blockColumn)
            exactBlocks += view[(blockRow * 16) * W + blockColumn * 16] >> 24 == 255;
        EXPECT_GE(exactBlocks, 1) << "block row " << blockRow;
    }
    // Neighbouring columns never jump by more than a few panorama columns.
    for (int py = 0; py < H; py += 7)
        for (int px = 1; px < W; ++px)
            ASSERT_LE(columnDistance((int)redOf(view[py * W + px]), (int)redOf(view[py * W + px - 1])), 4);
}

TEST_F(Panorama, RowsBeyondTheLastWholeBandAreNotDrawn)
{
    const Pixels pano = coordinatePanorama();
    // 40 rows hold two complete 16-row bands, which end at row 32. The remaining 8 rows must keep
    // the marker.
    const int W = 64, H = 40;
    const Words view = renderView(pano, W, H, Camera{0.2f, 0.1f, 1.0f});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (y < 32) {
                ASSERT_NE(view[y * W + x], kUntouched) << x << "," << y;
            } else {
                ASSERT_EQ(view[y * W + x], kUntouched) << x << "," << y;
            }
        }
}

TEST_F(Panorama, WideViewsUseLargerBlocks)
{
    // 1600 columns: 32-pixel blocks, so exact regions come in 32 x 32 squares.
    const Pixels pano = coordinatePanorama();
    const int W = 1600, H = 64;
    const Words view = renderView(pano, W, H, Camera{0.0f, 1.5707964f, 1.0f});
    int exact = 0;
    for (uint32_t w : view)
        exact += w >> 24 == 255;
    EXPECT_GT(exact, 0);
    // 1600 x 64 gives 50 x 2 blocks of 32 pixels, so no block is cut by the border and the count
    // must be a multiple of 1024.
    EXPECT_EQ(exact % (32 * 32), 0);
}

TEST_F(Panorama, MissingBuffersOrInvalidViewsDrawNothing)
{
    const Pixels pano = coordinatePanorama();
    Words view = untouchedWords(64 * 32);
    // Each call spoils one argument: source, width, height, zoom, yaw, destination. Rejection has
    // to come before any write, because the one buffer is shared and checked once at the end.
    MP_MT_CalcPanoramaView(64, 32, 64, PW, PH, nullptr, 0, 0, 1, view.data());
    MP_MT_CalcPanoramaView(0, 32, 64, PW, PH, pano.data(), 0, 0, 1, view.data());
    MP_MT_CalcPanoramaView(64, -32, 64, PW, PH, pano.data(), 0, 0, 1, view.data());
    MP_MT_CalcPanoramaView(64, 32, 64, PW, PH, pano.data(), 0, 0, 0.0f, view.data());
    MP_MT_CalcPanoramaView(64, 32, 64, PW, PH, pano.data(), NAN, 0, 1, view.data());
    MP_MT_CalcPanoramaView(64, 32, 64, PW, PH, pano.data(), 0, 0, 1, nullptr);
    for (uint32_t w : view)
        ASSERT_EQ(w, kUntouched);
}

TEST_F(Panorama, ViewDoesNotDependOnTheBandCount)
{
    const Pixels pano = coordinatePanorama();
    // Both cameras are tilted and turned, and 160 rows make ten rows of 16-pixel blocks, so there
    // is work to divide. The lambda renders into a new buffer on each call, so no result can leak
    // into the next.
    for (const Camera& c : {Camera{1.5707964f, 0.3f, 1.2f}, Camera{-0.4f, 1.2f, 0.9f}})
        expectSameForBandCounts([&] { return renderView(pano, 128, 160, c); });
}
