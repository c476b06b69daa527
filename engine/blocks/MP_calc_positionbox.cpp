/*
 * Draws the control into a scratch image of 16-bit RGB and packs that into the caller's ARGB
 * picture at the end. MP_UI_positionBox checks its arguments, lays down black, fill and thumbnail
 * in that order, then runs the drawing function of each set flag on a Box. Later drawing covers
 * earlier drawing, so the order of calls decides what stays visible. The spline shape also
 * overwrites the start of the shared MP_temp_table.
 */
#include "blocks/MP_calc_positionbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/MP_calc.h"
#include "views/MP_calc_draw.h"
#include "blocks/MP_calc_lines.h"
#include "blocks/MP_calc_spline.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_init.h"
#include "core/MP_math.h"

namespace {

constexpr int kGrey = 52000;
constexpr float kPi = 3.14159265f;

// A view of the scratch image, which it does not own. Rows are packed, so pixel (x, y) starts at
// px + (y * W + x) * 3.
struct Box {
    uint16_t* px;
    int W, H;
};

void cross(const Box& b, float x, float y)
{
    MP_lineToBuffer(b.px, b.W, b.H, 65535, 65535, 65535, x, y - 8.0f, x, y + 8.0f);
    MP_lineToBuffer(b.px, b.W, b.H, 65535, 65535, 65535, x - 8.0f, y, x + 8.0f, y);
}

void handle(const Box& b, float x, float y) { MP_paintPoint((int)x, (int)y, b.W, b.H, b.W, 4, b.px); }

void tintOf(int kind, int* r, int* g, int* bl)
{
    switch (kind) {
    case 1: *r = 255; *g = 96; *bl = 64; break;
    case 2: *r = 96; *g = 255; *bl = 96; break;
    case 3: *r = 96; *g = 96; *bl = 255; break;
    default: *r = *g = *bl = 255; break;
    }
}

void resample(const Box& b, const unsigned short* src, int sw, int sh)
{
    MP_UI_zoomPreviewPicture(src, b.px, 0, 0, 0, 0, (float)b.W, (float)b.H, (float)b.W, (float)sw, (float)sh, 0.0f,
                             0.0f, (float)sw, (float)sh);
}

void drawPoint(const Box& b, const float* v, int style)
{
    MP_UI_paintGrid(b.px, b.W, b.H, b.W, 4);
    const float x = v[0] * (float)b.W, y = v[1] * (float)b.H;
    switch (style) {
    case 1:  // sun: rays only, no cross and no handle
        // Each ray tip is cut to whole pixels: k = 8 is 45 degrees, 9 * 0.707 = 6.36, so the tip
        // lies at (x + 6, y + 6). The yellow rays below retrace every fourth black one and must
        // come second to stay visible.
        for (int k = 0; k < 64; ++k) {
            const float a = (float)k * kPi / 32.0f;
            MP_lineToBuffer(b.px, b.W, b.H, 0, 0, 0, x + (float)(int)(9.0f * std::sin(a)),
                            y + (float)(int)(9.0f * std::cos(a)), x, y);
        }
        for (int k = 0; k < 16; ++k) {
            const float a = (float)k * kPi / 8.0f;
            MP_lineToBuffer(b.px, b.W, b.H, 65535, 65535, 0, x + (float)(int)(9.0f * std::sin(a)),
                            y + (float)(int)(9.0f * std::cos(a)), x, y);
        }
        return;
    case 2:
        resample(b, MP_pic_mandelbrot, MP_PIC_MANDELBROT_SIZE, MP_PIC_MANDELBROT_SIZE);
        break;
    case 3:
        MP_lineToBuffer3x3(b.px, b.W, b.H, kGrey, kGrey, kGrey, 0.0f, y, (float)b.W, y);
        break;
    case 0:
        break;
    default:
        return;
    }
    cross(b, x, y);
    handle(b, x, y);
}

void drawLine(const Box& b, const float* v)
{
    MP_UI_paintGrid(b.px, b.W, b.H, b.W, 4);
    const float x0 = v[0] * (float)b.W, y0 = v[1] * (float)b.H, x1 = v[2] * (float)b.W, y1 = v[3] * (float)b.H;
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    const float ex = len > 0.0f ? dx / len * 1000.0f : 0.0f, ey = len > 0.0f ? dy / len * 1000.0f : 0.0f;
    MP_lineToBuffer3x3(b.px, b.W, b.H, kGrey, kGrey, kGrey, x0 - ex, y0 - ey, x1 + ex, y1 + ey);
    handle(b, x0, y0);
    handle(b, x1, y1);
}

void drawTriangle(const Box& b, const float* v)
{
    float x[3], y[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = v[2 * k] * (float)b.W;
        y[k] = v[2 * k + 1] * (float)b.H;
    }
    for (int k = 0; k < 3; ++k)
        MP_lineToBuffer(b.px, b.W, b.H, kGrey, kGrey, kGrey, x[k], y[k], x[(k + 1) % 3], y[(k + 1) % 3]);
    // A separate loop, so that no edge is drawn over a handle.
    for (int k = 0; k < 3; ++k)
        handle(b, x[k], y[k]);
}

void drawSpline(const Box& b, const float* v, int kind, int diagonal)
{
    // The values alternate x and y, while the curve function wants six x and then six y. It
    // ignores its first and last x, so v[0] and v[10] do not shape this table.
    float* table = MP_temp_table;
    for (int k = 0; k < 256; ++k)
        table[k] = MP_cubicSpline(1, (float)k / 255.0f, v[0], v[2], v[4], v[6], v[8], v[10], v[1], v[3], v[5], v[7],
                                  v[9], v[11]);
    float lr, lg, lb;
    MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    const int wr = (int)(lr * 16384.0f), wg = (int)(lg * 16384.0f), wb = (int)(lb * 16384.0f);
    const size_t n = (size_t)b.W * b.H;
    for (size_t i = 0; i < n; ++i) {
        uint16_t* p = b.px + i * 3;
        const int l = (int)(((int64_t)p[1] * wg + (int64_t)p[0] * wr + (int64_t)p[2] * wb) >> 14);
        // Mixes a tenth of the plain luminance with nine tenths of the curve and scales to half
        // the 16-bit range: white on a curve ending at 1 gives about 32767, byte 127 in the
        // output. The min covers weights that sum above 1.
        const float value = ((float)l / 65535.0f * 0.1f + table[std::min(255, l >> 8)] * 0.9f) * 32767.0f;
        p[0] = p[1] = p[2] = (uint16_t)std::clamp((int)value, 0, 65535);
    }
    int tr, tg, tb;
    tintOf(kind, &tr, &tg, &tb);
    // The gradient strip fills the bottom 12 rows, or the whole box when it is lower than that.
    // Its top row is one long tick, and ten upright ticks sit at k * W / 11, columns 20, 40 .. 200
    // for W = 220.
    const int top = std::max(0, b.H - 12);
    for (int i = top; i < b.H; ++i)
        for (int j = 0; j < b.W; ++j) {
            const int u = (int)((float)j / (float)b.W * 65535.0f);
            bool tick = i == top;
            for (int k = 1; k <= 10 && !tick; ++k)
                tick = j == (int)((float)k * (float)b.W / 11.0f);
            uint16_t* p = b.px + ((size_t)i * b.W + j) * 3;
            if (tick) {
                p[0] = p[1] = p[2] = (uint16_t)((77823 - u) / 2);
            } else {
                p[0] = (uint16_t)((tr * u) >> 8);
                p[1] = (uint16_t)((tg * u) >> 8);
                p[2] = (uint16_t)((tb * u) >> 8);
            }
        }
    if (diagonal)
        MP_lineToBufferOpacity(b.px, b.W, b.H, 65535, 65535, 65535, 0.0f, (float)b.H, (float)b.W, 0.0f, 0.4f);
    // Drawn last, so that the strip and the diagonal stay under the curve.
    MP_UI_paintGradationsSpline(b.px, b.W, b.H, b.W, v, kind);
}

void drawColour(const Box& b, const float* v)
{
    resample(b, MP_pic_colorcicle, MP_PIC_COLORCICLE_SIZE, MP_PIC_COLORCICLE_SIZE);
    const uint16_t c[3] = {(uint16_t)std::clamp((int)(65535.0f * v[2]), 0, 65535),
                           (uint16_t)std::clamp((int)(65535.0f * v[3]), 0, 65535),
                           (uint16_t)std::clamp((int)(65535.0f * v[4]), 0, 65535)};
    const int corners[4][2] = {{0, 0}, {b.W - 1, 0}, {0, b.H - 1}, {b.W - 1, b.H - 1}};
    // |di| + |dj| <= 30 is a diamond around the corner pixel; clipping leaves a triangle of 496
    // pixels if the box is large enough.
    for (const auto& corner : corners)
        for (int di = -30; di <= 30; ++di)
            for (int dj = -(30 - std::abs(di)); dj <= 30 - std::abs(di); ++dj) {
                const int x = corner[0] + dj, y = corner[1] + di;
                if (x < 0 || y < 0 || x >= b.W || y >= b.H)
                    continue;
                std::memcpy(b.px + ((size_t)y * b.W + x) * 3, c, sizeof c);
            }
    const float x = v[0] * (float)b.W, y = v[1] * (float)b.H;
    cross(b, x, y);
    handle(b, x, y);
}

}  // namespace

int MP_UI_positionBox(int imageWidth, int imageHeight, const unsigned short* image, int W, int H,
                      unsigned int* picture, const float* values, int backgroundRed, int backgroundGreen,
                      int backgroundBlue, int fillFlag, int imageFlag, int pointFlag, int lineFlag, int triangleFlag,
                      int splineFlag, int colourFlag, int pointStyle, int curveKind, int diagonalFlag)
{
    uint64_t bytes = 0;
    // values must hold as many floats as the chosen shape reads, from 2 for a point to 12 for a
    // spline; that count cannot be checked here.
    if (!picture || !values || W <= 0 || H <= 0 || !MP_CheckedSize(W, H, 6, &bytes))
        return -2;
    auto* px = static_cast<uint16_t*>(MP_UpdateBuffer((size_t)bytes));
    if (!px)
        return -2;
    const Box b{px, W, H};
    std::memset(px, 0, (size_t)bytes);
    if (fillFlag)
        for (size_t i = 0; i < (size_t)W * H; ++i) {
            px[i * 3] = (uint16_t)backgroundRed;
            px[i * 3 + 1] = (uint16_t)backgroundGreen;
            px[i * 3 + 2] = (uint16_t)backgroundBlue;
        }
    if (imageFlag && image && imageWidth > 0 && imageHeight > 0)
        resample(b, image, imageWidth, imageHeight);
    if (pointFlag)
        drawPoint(b, values, pointStyle);
    if (lineFlag)
        drawLine(b, values);
    if (triangleFlag)
        drawTriangle(b, values);
    if (splineFlag)
        drawSpline(b, values, curveKind, diagonalFlag);
    if (colourFlag)
        drawColour(b, values);
    // Keeps the high byte of each channel: 52000 becomes 203. The output has no stride, its rows
    // are W words apart.
    for (size_t i = 0; i < (size_t)W * H; ++i)
        picture[i] = 0xFF000000u | ((unsigned)(px[i * 3] >> 8) << 16) | ((unsigned)(px[i * 3 + 1] >> 8) << 8) |
                     (unsigned)(px[i * 3 + 2] >> 8);
    return 0;
}
