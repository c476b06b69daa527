/*
 * Converts between control positions and colours and paints the pictures of those controls.
 * MP_UI_PostoRGB is the single definition of the circle: both circle painters call it per pixel
 * and MP_UI_RGBtoPos inverts it by search, so a change there moves pictures and picked positions
 * together. styleColour plays the same part for the style field, feeding its painter and its
 * inverse. Nothing is kept between calls.
 */
#include "blocks/MP_calc_pickers.h"

#include <cmath>
#include <cstdint>

#include "core/MP_calc.h"

namespace {

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// 255 x a channel 0..1 as a byte; values beyond the range (weights that sum
// above 1) are held at the ends instead of spilling into the next channel.
inline uint32_t byteOf(float c)
{
    const float v = 255.0f * c;
    // The negated test also sends NaN to 0, which a plain v <= 0 would let through to the integer
    // cast. Fractions are cut: 0.5 gives 127.5 and so 127.
    if (!(v > 0.0f))
        return 0;
    return v >= 255.0f ? 255u : (uint32_t)(int)v;
}

// ---- colour circle --------------------------------------------------------------------

void hsvToRgb(float h, float s, float v, float* r, float* g, float* b)
{
    // h is in degrees and picks one of six 60 degree sectors, f is the place within it. For h =
    // 90, s = 1, v = 1: i = 1, f = 0.5, p = 0 and q = 0.5, so the result is (0.5, 1, 0).
    int i = (int)std::floor(h / 60.0f);
    const float f = h / 60.0f - (float)i;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (((i % 6) + 6) % 6) {
    case 0: *r = v, *g = t, *b = p; break;
    case 1: *r = q, *g = v, *b = p; break;
    case 2: *r = p, *g = v, *b = t; break;
    case 3: *r = p, *g = q, *b = v; break;
    case 4: *r = t, *g = p, *b = v; break;
    default: *r = v, *g = p, *b = q; break;
    }
}

inline float squaredDistance(float x, float y, float r, float g, float b)
{
    float cr, cg, cb;
    MP_UI_PostoRGB(&cr, &cg, &cb, x, y);
    return (cr - r) * (cr - r) + (cg - g) * (cg - g) + (cb - b) * (cb - b);
}

// ---- style colour field ------------------------------------------------------------------

const float kStyleRed[7] = {100, 100, 54, 54, 54, 100, 100};
const float kStyleGreen[7] = {54, 100, 100, 100, 54, 54, 54};
const float kStyleBlue[7] = {54, 54, 54, 100, 100, 100, 54};

// The colour of field pixel (j, i) of a W x H field, channels as floats.
void styleColour(int j, int i, int W, int H, bool bright, float out[3])
{
    const float u = (float)j / (float)W * 6.0f;
    int k = (int)u;
    // Keeps k + 1 within the seven entries if rounding lifts u to 6.
    if (k > 5)
        k = 5;
    const float f = u - (float)k;
    const float down = (float)i / (float)H;
    const float* tables[3] = {kStyleRed, kStyleGreen, kStyleBlue};
    for (int c = 0; c < 3; ++c) {
        const float* t = tables[c];
        const float lerp = t[k] + (t[k + 1] - t[k]) * f;
        // The top row is the plain segment colour, and lower rows are mixed further towards the
        // grey 0.4. The bright factor turns that grey into 0.76, the upper bound of the field,
        // which is why styleByte needs no clamp.
        float v = lerp / 256.0f * (1.0f - down) + 0.4f * down;
        if (bright)
            v *= 1.9f;
        out[c] = v;
    }
}

inline uint32_t styleByte(float c) { return (uint32_t)(long)(255.0f * c); }

// ---- temperature ----------------------------------------------------------------------------

// Clamp to [0, 255] that also maps NaN (log or power of a temperature not
// above 0) to 0.
inline float clampByteRange(float v)
{
    if (!(v > 0.0f))
        return 0.0f;
    return v > 255.0f ? 255.0f : v;
}

}  // namespace

// The square is mapped to -1..1; the radius becomes the saturation and one minus the radius the
// brightness. As y points down, atan2 rises clockwise, and the added 90 degrees put hue 0 at the
// top. Position (0.5, 0.25) gives X = 0, Y = -0.5, radius 0.5 and hue 0, so the colour is (0.5,
// 0.25, 0.25).
void MP_UI_PostoRGB(float* red, float* green, float* blue, float x, float y)
{
    const float X = 2.0f * (x - 0.5f);
    const float Y = 2.0f * (y - 0.5f);
    const float r = std::sqrt(X * X + Y * Y);
    float cr = 0.0f, cg = 0.0f, cb = 0.0f;
    if (r <= 1.0f) {
        const float angle = (float)std::atan2((double)Y, (double)X);
        float h = angle * 180.0f / 3.1415927f + 90.0f;
        if (h < 0.0f)
            h += 360.0f;
        // This test has to follow the one above: a tiny negative hue plus 360 can round to exactly
        // 360, which is taken back to 0 here.
        if (h >= 360.0f)
            h -= 360.0f;
        hsvToRgb(h, r, 1.0f - r, &cr, &cg, &cb);
    }
    if (red)
        *red = cr;
    if (green)
        *green = cg;
    if (blue)
        *blue = cb;
}

// Tries every fourth step of a 256 x 256 raster, then each step within 4 of the best hit, at most
// 4096 + 81 evaluations. The strict comparison keeps the first of equal matches, so black returns
// the corner (0, 0). A colour that the circle does not contain gets the nearest position found.
void MP_UI_RGBtoPos(float* x, float* y, float red, float green, float blue)
{
    float best = 1e8f, bx = 0.5f, by = 0.5f;
    for (int a = 0; a < 256; a += 4)
        for (int b = 0; b < 256; b += 4) {
            const float px = (float)a / 256.0f, py = (float)b / 256.0f;
            const float d = squaredDistance(px, py, red, green, blue);
            if (d < best) {
                best = d;
                bx = px;
                by = py;
            }
        }
    const int cx = (int)(256.0f * bx), cy = (int)(256.0f * by);
    const int ax0 = cx - 4 < 0 ? 0 : cx - 4, ax1 = cx + 4 > 255 ? 255 : cx + 4;
    const int ay0 = cy - 4 < 0 ? 0 : cy - 4, ay1 = cy + 4 > 255 ? 255 : cy + 4;
    for (int a = ax0; a <= ax1; ++a)
        for (int b = ay0; b <= ay1; ++b) {
            const float px = (float)a / 256.0f, py = (float)b / 256.0f;
            const float d = squaredDistance(px, py, red, green, blue);
            if (d < best) {
                best = d;
                bx = px;
                by = py;
            }
        }
    if (x)
        *x = bx;
    if (y)
        *y = by;
}

int MP_UI_argb_paintColorCircle(unsigned int* picture, int width, int height, int stride)
{
    if (!picture)
        return -2;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            float r, g, b;
            MP_UI_PostoRGB(&r, &g, &b, (float)j / (float)width, (float)i / (float)height);
            picture[(int64_t)i * stride + j] = opaque(byteOf(r), byteOf(g), byteOf(b));
        }
    return 0;
}

int MP_UI_argb_paintColorCircleGreyscale(unsigned int* picture, int width, int height, int stride, float weightRed,
                                         float weightGreen, float weightBlue)
{
    if (!picture)
        return -2;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            float r, g, b;
            MP_UI_PostoRGB(&r, &g, &b, (float)j / (float)width, (float)i / (float)height);
            const uint32_t v = byteOf(weightRed * r + weightGreen * g + weightBlue * b);
            picture[(int64_t)i * stride + j] = opaque(v, v, v);
        }
    return 0;
}

void MP_UI_GetRGBFromTemperatur(float* red, float* green, float* blue, float temperature)
{
    const float T = temperature;
    const float p = (float)std::pow((double)T, -1.5);
    const float lnT = std::log(T);
    const float r = T >= 800.0f ? 5.61e7f * p + 148.0f : 36.09f * lnT - 2204.0f;
    const float g = T > 6500.0f ? 3.52e7f * p + 184.0f : 100.04f * lnT - 623.6f;
    const float b = 194.18f * lnT - 1448.6f;
    const float values[3] = {r, g, b};
    float* outs[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
        if (!outs[c])
            continue;
        const float v = clampByteRange(values[c]) / 255.0f;
        *outs[c] = v * v;
    }
}

float MP_UI_paintColorTemperatur(unsigned int* picture, int width, int height, int stride, float temperatureLeft,
                                 float temperatureRight, float marker)
{
    if (!picture)
        return -2.0f;
    // Only a negative marker marks no column; a marker far beyond 1 marks
    // the last one.
    int m = MP_truncToInt((float)width * marker);
    // At -3 the rightmost marker column, m + 2, is -1, so none is drawn; the bound also keeps m -
    // 2 from overflowing.
    if (m < -3)
        m = -3;
    if (m > width - 1)
        m = width - 1;
    for (int j = 0; j < width && height > 0; ++j) {
        const float T = temperatureLeft + (float)j / (float)width * (temperatureRight - temperatureLeft);
        float c[3];
        MP_UI_GetRGBFromTemperatur(&c[0], &c[1], &c[2], T);
        for (float& v : c) {
            if (j == m)
                v = 1.0f - v;
            else if (j == m - 2 || j == m - 1)
                v = (0.7f + v) / 2.0f;
            else if (j == m + 1 || j == m + 2)
                v = (0.3f + v) / 2.0f;
        }
        const uint32_t word = opaque(byteOf(c[0]), byteOf(c[1]), byteOf(c[2]));
        for (int i = 0; i < height; ++i)
            picture[(int64_t)i * stride + j] = word;
    }
    // The marker is used as passed here: from 2000 to 10000 a marker of 1.2 returns 11600,
    // although its column was held at the edge.
    return temperatureLeft + (temperatureRight - temperatureLeft) * marker;
}

int MP_UI_paintStyleColorSelect(unsigned int* picture, int width, int height, int stride, int bright, float x,
                                float y)
{
    if (!picture)
        return 0x5F5F5F;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            float c[3];
            styleColour(j, i, width, height, bright != 0, c);
            picture[(int64_t)i * stride + j] = opaque(styleByte(c[0]), styleByte(c[1]), styleByte(c[2]));
        }
    const int mx = MP_truncToInt(x * (float)width);
    const int my = MP_truncToInt(y * (float)height);
    if (mx < 0 || mx >= width || my < 0 || my >= height)
        return 0x5F5F5F;
    // Read before the marker is drawn, since the marker covers this very pixel with light grey.
    const int colour = (int)(picture[(int64_t)my * stride + mx] & 0xFFFFFFu);
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int px = mx + dx, py = my + dy;
            if (px < 0 || px >= width || py < 0 || py >= height)
                continue;
            const bool ring = dx == -3 || dx == 3 || dy == -3 || dy == 3;
            picture[(int64_t)py * stride + px] = ring ? opaque(0x19, 0x19, 0x19) : opaque(0xE5, 0xE5, 0xE5);
        }
    return colour;
}

void MP_UI_getStyleColorSelectPos(int gridWidth, int gridHeight, int colour, int bright, float* x, float* y)
{
    const float want[3] = {(float)((colour >> 16) & 0xFF) / 256.0f, (float)((colour >> 8) & 0xFF) / 256.0f,
                           (float)(colour & 0xFF) / 256.0f};
    // Three channel differences sum to less than 3, so the first grid point always replaces the
    // start value; only an empty grid returns (0.5, 0.5). Equal distances keep the first point in
    // row order.
    float best = 100.0f, bx = 0.5f, by = 0.5f;
    for (int i = 0; i < gridHeight; ++i)
        for (int j = 0; j < gridWidth; ++j) {
            float c[3];
            styleColour(j, i, gridWidth, gridHeight, bright != 0, c);
            const float d = std::fabs(c[0] - want[0]) + std::fabs(c[1] - want[1]) + std::fabs(c[2] - want[2]);
            if (d < best) {
                best = d;
                bx = (float)j / (float)gridWidth;
                by = (float)i / (float)gridHeight;
            }
        }
    if (x)
        *x = bx;
    if (y)
        *y = by;
}
