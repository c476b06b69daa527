/*
 * Paints handles, grids, curves and the before/after radar straight into buffers owned by the
 * caller. Pictures come in two layouts, three interleaved 16-bit values per pixel or one 32-bit
 * word with alpha on top, and strides count pixels, not bytes. Painters that return int give -2
 * for a missing buffer or a stride below the width and 0 otherwise, also when an empty size leaves
 * nothing to draw. Later strokes cover or blend with earlier ones, so the order of background,
 * grid, curve and handles matters. The last function paints nothing: it turns a slider position
 * into the edge protection exponent.
 */
#include "views/MP_calc_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/MP_calc.h"
#include "hdr/MP_calc_fusion.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }
inline uint32_t greyWord(uint32_t v) { return opaque(v, v, v); }
// The top byte of the given colour is dropped and replaced by full alpha.
inline uint32_t opaqueColour(int rgb) { return 0xFF000000u | ((uint32_t)rgb & 0xFFFFFFu); }

// Each colour channel halved (alpha kept).
inline uint32_t halved(uint32_t p) { return (p & 0xFF000000u) | ((p >> 1) & 0x7F7F7Fu); }

// The per-channel mean of two colours, each halved with its lowest bit dropped.
inline uint32_t meanOf(uint32_t p, uint32_t q) { return 0xFF000000u | (((p >> 1) & 0x7F7F7Fu) + ((q >> 1) & 0x7F7F7Fu)); }

inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A picture is usable when it exists and its rows do not overlap.
template <typename T>
inline bool usable(const T* picture, int W, int stride)
{
    return picture && stride >= W;
}

// The int painters test this after usable, so a null picture reports -2 even when its size is
// zero.
inline bool empty(int W, int H) { return W <= 0 || H <= 0; }

inline unsigned short* pixelOf(unsigned short* picture, int stride, int x, int y)
{
    // The offset is widened to 64 bits before the multiplications, so large pictures do not
    // overflow int.
    return picture + ((int64_t)y * stride + x) * 3;
}

inline uint32_t* wordOf(unsigned int* picture, int stride, int x, int y)
{
    return reinterpret_cast<uint32_t*>(picture) + (int64_t)y * stride + x;
}

void fillWords(unsigned int* picture, int W, int H, int stride, uint32_t colour)
{
    // Padding between W and stride is left untouched.
    for (int y = 0; y < H; ++y)
        std::fill(wordOf(picture, stride, 0, y), wordOf(picture, stride, W, y), colour);
}

// The handle square with a blend of each written value into the old one.
template <typename Blend>
void paintSquare(int x, int y, int W, int H, int stride, int r, unsigned short* picture, Blend blend)
{
    if (!picture || empty(W, H) || stride < W || r < 0)
        return;
    // The upper limit is applied before the lower one, so the lower wins in tiny pictures: W = 2
    // moves x to 0 and then to 1. In larger pictures the centre stays at least one pixel off the
    // border.
    if (x > W - 2)
        x = W - 2;
    if (x < 1)
        x = 1;
    if (y > H - 2)
        y = H - 2;
    if (y < 1)
        y = 1;
    // Only the part of the square inside the picture is visited, whatever the radius.
    const int64_t y0 = std::max<int64_t>(0, (int64_t)y - r), y1 = std::min<int64_t>(H - 1, (int64_t)y + r);
    const int64_t x0 = std::max<int64_t>(0, (int64_t)x - r), x1 = std::min<int64_t>(W - 1, (int64_t)x + r);
    for (int64_t py = y0; py <= y1; ++py) {
        const int64_t dy = py - y;
        for (int64_t px = x0; px <= x1; ++px) {
            const int64_t dx = px - x;
            // The outermost ring is dark and the inside white: r = 4 gives a 9 x 9 square with a 7
            // x 7 white core. The ring follows the full square, so a side cut off by the picture
            // edge has no outline there, and r = 0 is a single dark pixel.
            const int value = (dx == -r || dx == r || dy == -r || dy == r) ? 0x3FFF : 0xFFFF;
            unsigned short* p = pixelOf(picture, stride, (int)px, (int)py);
            for (int c = 0; c < 3; ++c)
                p[c] = (unsigned short)blend(value, p[c]);
        }
    }
}

// A grid line pixel: outer lines take the grid grey, inner ones move halfway to it.
inline void gridPixel(unsigned short* p, bool outer)
{
    // The inner value is the mean of the old one and 0xBFFF (49151), with a small excess so that
    // truncation does not fall short: 65535 becomes 57343 and 0 becomes 24575.
    for (int c = 0; c < 3; ++c)
        p[c] = outer ? (unsigned short)0xBFFF : (unsigned short)(int)((float)p[c] * 0.5f + 24575.625f);
}

}  // namespace

// ---- primitives ---------------------------------------------------------------------------

void MP_paintPoint(int x, int y, int W, int H, int stride, int radius, unsigned short* picture)
{
    paintSquare(x, y, W, H, stride, radius, picture, [](int value, int) { return value; });
}

void MP_paintPointOpacity(int x, int y, int W, int H, int stride, int radius, float opacity, unsigned short* picture)
{
    // The weight is in 1/256 steps, and 256 reproduces the painted value exactly. Opacity 0.5
    // gives 128, which turns white over black into 32767.
    const int a = std::clamp(MP_truncToInt(opacity * 256.0f), 0, 256);
    paintSquare(x, y, W, H, stride, radius, picture,
                [a](int value, int old) { return (a * value + (256 - a) * old) >> 8; });
}

void MP_paintPixel(int x, int y, int W, int H, int stride, unsigned short* picture, unsigned short red,
                   unsigned short green, unsigned short blue)
{
    // Unlike the handle painters, a position outside the picture is ignored, not moved inside.
    // This test also covers empty sizes.
    if (!picture || stride < W || x < 0 || y < 0 || x >= W || y >= H)
        return;
    unsigned short* p = pixelOf(picture, stride, x, y);
    p[0] = red;
    p[1] = green;
    p[2] = blue;
}

void MP_UI_paintGrid(unsigned short* picture, int W, int H, int stride, int n)
{
    // A grid of no cells has no line positions (they would divide by zero).
    if (!picture || n <= 0 || empty(W, H) || stride < W)
        return;
    for (int i = 0; i <= n; ++i) {
        // Lines run from the bottom row up: H = 101 and n = 5 give rows 100, 80, 60, 40, 20 and 0.
        // Both ends land on the picture border, which is what marks a line as outer.
        const int row = MP_truncToInt((float)(H - 1) - (float)i * (float)(H - 1) / (float)n);
        if (row < 0 || row >= H)
            continue;
        const bool outer = row == 0 || row == H - 1;
        // Every second pixel is painted, giving a dotted line.
        for (int x = 0; x < W; x += 2)
            gridPixel(pixelOf(picture, stride, x, row), outer);
    }
    // Columns come after rows, so where two inner lines share a pixel it is blended twice and ends
    // three quarters of the way to the grid grey.
    for (int i = 0; i <= n; ++i) {
        const int column = MP_truncToInt((float)i * (float)(W - 1) / (float)n);
        if (column < 0 || column >= W)
            continue;
        const bool outer = column == 0 || column == W - 1;
        for (int y = 0; y < H; y += 2)
            gridPixel(pixelOf(picture, stride, column, y), outer);
    }
}

// ---- gradation spline ------------------------------------------------------------------------

int MP_UI_paintGradationsSpline(unsigned short* picture, int W, int H, int stride, const float* points, int kind)
{
    if (!usable(picture, W, stride) || !points)
        return -2;
    if (empty(W, H))
        return 0;
    // The grid blends with what the picture already holds, so the caller supplies the background.
    // The curve then overwrites the grid, and the handles are blended over both.
    MP_UI_paintGrid(picture, W, H, stride, 5);
    const float* p = points;
    for (int i = 0; i < W; ++i) {
        // points holds six x, y pairs, twelve floats in all; the spline takes the six x values
        // first and then the six y values.
        const float y = MP_cubicSpline(0, (float)i / (float)W, p[0], p[2], p[4], p[6], p[8], p[10], p[1], p[3], p[5],
                                       p[7], p[9], p[11]);
        int c[3];
        // Parts of the curve outside 0..1 are pinned to the border rows below, so the colour tells
        // them apart: blue under 0, red over 1.
        if (y < 0.0f)
            c[0] = 16000, c[1] = 16000, c[2] = 52000;
        else if (y > 1.0f)
            c[0] = 52000, c[1] = 22000, c[2] = 16000;
        else
            c[0] = 52000, c[1] = 52000, c[2] = 52000;
        // Kinds 1 to 3 tint the curve by halving the two other channels: kind 1 turns 52000,
        // 52000, 52000 into 52000, 26000, 26000. Any other kind keeps the colour as chosen above.
        if (kind >= 1 && kind <= 3)
            for (int ch = 0; ch < 3; ++ch)
                if (ch != kind - 1)
                    c[ch] /= 2;
        const int r = clampInt(H - MP_truncToInt(y * (float)H), 0, H - 1);
        // The curve is three rows thick. At the top or bottom the clamp folds the outer row onto
        // the border row, so nothing is written outside the picture.
        for (int row : {r - 1, r, r + 1}) {
            unsigned short* q = pixelOf(picture, stride, i, clampInt(row, 0, H - 1));
            q[0] = (unsigned short)c[0];
            q[1] = (unsigned short)c[1];
            q[2] = (unsigned short)c[2];
        }
    }
    // Half-opaque handles keep the curve visible beneath them. Points on or beyond the border are
    // moved inside by paintSquare.
    for (int k = 0; k < 6; ++k)
        MP_paintPointOpacity(MP_truncToInt((float)W * p[2 * k]), H - MP_truncToInt((float)H * p[2 * k + 1]), W, H,
                             stride, 4, 0.5f, picture);
    return 0;
}

// ---- radar ----------------------------------------------------------------------------------------

int MP_UI_argb_clearRadarCompare(unsigned int* picture, int W, int H, int stride)
{
    if (!usable(picture, W, stride))
        return -2;
    if (empty(W, H))
        return 0;
    fillWords(picture, W, H, stride, opaqueColour(MP_UI_GetBackgroundColor()));
    const uint32_t line = opaqueColour(MP_UI_GetLineColor(2));
    for (int y = 0; y < H; ++y) {
        // The divider is mixed half and half with the background, in the same column where the
        // painted radar has it.
        uint32_t* p = wordOf(picture, stride, W >> 1, y);
        *p = meanOf(*p, line);
    }
    return 0;
}

int MP_UI_argb_paintRadarCompare(unsigned int* picture, int W, int H, int stride, int imageWidth, int imageHeight,
                                 float x, float y, const unsigned short* before, const unsigned short* after, int mode,
                                 int dashed)
{
    if (!usable(picture, W, stride) || !before || !after)
        return -2;
    // An unknown mode counts as nothing to draw: it returns 0 and leaves the picture as it was.
    if (empty(W, H) || (mode != 0 && mode != 1))
        return 0;
    // The crop is centred on x: for an image 1000 wide and W = 200, x = 0.5 gives left = 400 and x
    // = 1 is held at 800. If the image is narrower than W, left becomes negative and the uncovered
    // columns turn black below.
    const int left = std::min(imageWidth - W, std::max(0, MP_truncToInt((float)imageWidth * x - (float)W * 0.5f)));
    const int top = std::min(imageHeight - H, std::max(0, MP_truncToInt((float)imageHeight * y - (float)H * 0.5f)));
    const int half = W >> 1;
    const uint32_t black = opaque(0, 0, 0);
    for (int r = 0; r < H; ++r) {
        const int sy = top + r;
        uint32_t* out = wordOf(picture, stride, 0, r);
        for (int c = 0; c < W; ++c) {
            const int sx = left + c;
            if (sx < 0 || sy < 0 || sx >= imageWidth || sy >= imageHeight) {
                out[c] = black;
                continue;
            }
            // One offset serves both images, so the halves show adjoining parts of a single crop
            // and not the same detail twice.
            const int64_t k = ((int64_t)sy * imageWidth + sx) * 3;
            if (c < half || mode == 0) {
                const unsigned short* p = (c < half ? before : after) + k;
                out[c] = opaque(p[0] >> 8, p[1] >> 8, p[2] >> 8);
            } else {
                uint32_t ch[3];
                for (int i = 0; i < 3; ++i) {
                    // Mode 1 shows the change around mid grey: equal values give 128, and a
                    // channel raised by 2560 gives 138. Differences too large for a byte saturate
                    // at 0 or 255.
                    const int d = ((int)after[k + i] - (int)before[k + i]) >> 8;
                    ch[i] = d < -128 ? 0u : (d >= 128 ? 255u : (uint32_t)(d + 128));
                }
                out[c] = opaque(ch[0], ch[1], ch[2]);
            }
        }
    }
    // Frame: the outer columns, then the outer rows, darkened (corners twice).
    for (int r = 0; r < H; ++r) {
        uint32_t* p = wordOf(picture, stride, 0, r);
        p[0] = halved(p[0]);
        if (W > 1)
            p[W - 1] = halved(p[W - 1]);
    }
    for (int r : {0, H - 1}) {
        // With a single row both passes would hit the same pixels and darken them twice; the W > 1
        // test above does the same for a single column.
        if (r == H - 1 && H == 1)
            break;
        uint32_t* p = wordOf(picture, stride, 0, r);
        for (int c = 0; c < W; ++c)
            p[c] = halved(p[c]);
    }
    // Drawn after the frame, so the ends of the divider are not darkened.
    const uint32_t line = opaqueColour(MP_UI_GetLineColor(2));
    for (int r = 0; r < H; ++r) {
        uint32_t* p = wordOf(picture, stride, half, r);
        *p = meanOf(*p, line);
    }
    if (dashed) {
        const uint32_t dash = opaqueColour(MP_UI_GetLineColor(3));
        for (int r = 0; r < H; ++r) {
            uint32_t* p = wordOf(picture, stride, 0, r);
            // The dashes follow c + r in runs of four on and four off: row 0 has them at columns 0
            // to 3, 8 to 11 and so on, within a border three pixels wide. They replace the
            // darkened frame pixels.
            for (int c = 0; c < W; ++c)
                if ((c < 3 || c >= W - 3 || r < 3 || r >= H - 3) && ((c + r) & 4) == 0)
                    p[c] = dash;
        }
    }
    return 0;
}

// ---- setting curves ---------------------------------------------------------------------------

namespace {

// First row of column i of the area under x^e (clamped to the picture).
inline int latitudeTop(int i, int W, int H, float e)
{
    const float x = (float)i / (float)W;
    // A result of H means the column stays empty, as column 0 does for a positive e. With e = 1
    // and H = 100 the middle column starts at row 50.
    return clampInt(MP_truncToInt((1.0f - MP_pow(x, e)) * (float)H), 0, H);
}

// Half width of row i of the superquadric window (0 where it is undefined).
inline int superquadricHalfWidth(int i, int W, int H, float e)
{
    const double h2 = (double)H / 2.0;
    const double t = std::fabs((double)i - h2) / h2;
    // t is 0 at mid height and 1 at row 0, where the width shrinks to nothing. With e = 1 the
    // outline is an ellipse: W = H = 200 at row 50 gives t = 0.5, c = 86.6 and a half width of 86.
    const double c = 0.5 * (double)W * std::pow(1.0 - std::pow(t, 2.0 / (double)e), (double)e / 2.0);
    // Written as a negation so that a NaN from the powers ends up here as well.
    if (!(c > 0.0))
        return 0;
    // The cap comes before the cast, because converting a double beyond the int range is
    // undefined.
    return c >= (double)W ? W : (int)c;
}

}  // namespace

int MP_UI_argb_paintOptimizeLatitudeExponent(unsigned int* picture, int W, int H, int stride, float e)
{
    if (!usable(picture, W, stride))
        return -2;
    if (empty(W, H))
        return 0;
    fillWords(picture, W, H, stride, greyWord(0x2E));
    for (int i = 0; i < W; ++i) {
        const uint32_t g = greyWord((uint32_t)clampInt(MP_truncToInt((float)i / (float)W * 255.0f), 0, 255));
        for (int r = latitudeTop(i, W, H, e); r < H; ++r)
            *wordOf(picture, stride, i, r) = g;
    }
    return 0;
}

int MP_UI_paintOptimizeLatitudeExponent(unsigned short* picture, int W, int H, int stride, float e)
{
    if (!usable(picture, W, stride))
        return -2;
    if (empty(W, H))
        return 0;
    // Only the area under the curve is written; the rest keeps the caller's pixels, whereas the
    // 32-bit variant fills the background first.
    for (int i = 0; i < W; ++i) {
        const unsigned short g = (unsigned short)clampInt(MP_truncToInt((float)i / (float)W * 65535.0f), 0, 65535);
        for (int r = latitudeTop(i, W, H, e); r < H; ++r) {
            unsigned short* p = pixelOf(picture, stride, i, r);
            p[0] = p[1] = p[2] = g;
        }
    }
    return 0;
}

int MP_UI_argb_paintSuperquadricKernel(unsigned int* picture, int W, int H, int stride, float e)
{
    if (!usable(picture, W, stride))
        return -2;
    if (empty(W, H))
        return 0;
    fillWords(picture, W, H, stride, greyWord(0x2E));
    const uint32_t white = greyWord(255);
    const int mid = W / 2;
    for (int i = 0; i < H; ++i) {
        const int c = superquadricHalfWidth(i, W, H, e);
        // Row i gets 2c pixels: W = 200 and c = 86 cover columns 14 to 185. With c = 0 the range
        // is empty.
        for (int x = std::max(0, mid - c); x <= std::min(W - 1, mid + c - 1); ++x)
            *wordOf(picture, stride, x, i) = white;
    }
    // The white axes mark the centre even in rows where the window has no width.
    for (int i = 0; i < H; ++i)
        *wordOf(picture, stride, W >> 1, i) = white;
    if (W >= 2)
        for (int x = 0; x <= W - 2; ++x)
            *wordOf(picture, stride, x, H >> 1) = white;
    return 0;
}

int MP_UI_paintSuperquadricKernel(unsigned short* picture, int W, int H, int stride, float e)
{
    if (!usable(picture, W, stride))
        return -2;
    if (empty(W, H))
        return 0;
    const int mid = W / 2;
    // This variant draws the window alone, without background or axes, over what the picture
    // already holds.
    for (int i = 0; i < H; ++i) {
        const int c = superquadricHalfWidth(i, W, H, e);
        for (int x = std::max(0, mid - c); x <= std::min(W - 1, mid + c - 1); ++x) {
            unsigned short* p = pixelOf(picture, stride, x, i);
            p[0] = p[1] = p[2] = 0xFFFF;
        }
    }
    return 0;
}

int MP_UI_argb_paintHDRsigmoidCurve(unsigned int* picture, int W, int H, int stride, float x)
{
    if (!usable(picture, W, stride))
        return -2;
    if (empty(W, H))
        return 0;
    float a = 0.0f, b = 0.0f, lo = 0.0f, hi = 1.0f;
    // The four values describe the logistic curve and the range it is rescaled from; hi and lo
    // must differ, as their difference is a divisor below.
    MP_calcHDRSigmoidCoefficients(&a, &b, &lo, &hi, x);
    fillWords(picture, W, H, stride, opaqueColour(MP_UI_GetBackgroundColor()));
    const uint32_t gridGrey = greyWord(0x80);
    // Five dotted lines each way at the quarters, painted before the curve so that the filled area
    // covers them.
    for (int i = 0; i <= 4; ++i) {
        const int row = MP_truncToInt((float)(H - 1) - (float)i * (float)(H - 1) * 0.25f);
        const int column = MP_truncToInt((float)i * (float)(W - 1) * 0.25f);
        if (row >= 0 && row < H)
            for (int c = 0; c < W; c += 2)
                *wordOf(picture, stride, c, row) = gridGrey;
        if (column >= 0 && column < W)
            for (int r = 0; r < H; r += 2)
                *wordOf(picture, stride, column, r) = gridGrey;
    }
    // One column has no slope to spread t over; it shows the curve's start.
    const float span = W > 1 ? (float)(W - 1) : 1.0f;
    for (int j = 0; j < W; ++j) {
        // The picture width spans t from -5 to 5: with W = 101, column 50 is t = 0.
        const float t = (float)j / span * 10.0f - 5.0f;
        // The rescaling maps lo to the bottom of the picture and hi to the top; values outside are
        // clamped to an empty or a full column.
        const float y = (1.0f / (b * MP_exp(-a * t) + 1.0f) - lo) / (hi - lo);
        const int top = clampInt(H - MP_truncToInt(y * (float)H), 0, H);
        const uint32_t g = greyWord((uint32_t)clampInt(MP_truncToInt((float)j / (float)W * 255.0f), 0, 255));
        for (int r = top; r < H; ++r)
            *wordOf(picture, stride, j, r) = g;
    }
    return 0;
}

// ---- edge protection ------------------------------------------------------------------------------

void MP_UI_SetTMEdgeProtectExponentBySliderValue(float s)
{
    // The slider position and the exponent derived from it are set together so that they stay in
    // step. The exponent falls from 1 at s = 0 to 0.3 at s = 1, fastest near the start: s = 0.1
    // already gives about 0.72. A negative s has no real power of 0.4.
    MP_UI_SetTMEdgeProtectExponentSliderValue(s);
    MP_UI_SetTMEdgeProtectExponent(1.0f - 0.7f * MP_pow(s, 0.4f));
}
