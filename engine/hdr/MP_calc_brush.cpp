/*
 * Paints, clears and smooths single brush dabs on a signed 16-bit weight map, and draws the cursor
 * picture of the brush. Each map operation first has makeDab turn the position and radius into a
 * clipped box, then lets forFootprint hand the shape's pixels to a lambda that changes the map.
 * The MP_UI_ functions read the process-wide brush type and pass it on, while the typed ones take
 * it as an argument. The cursor picture repeats the shapes with its own formulas, so a changed
 * shape needs both places. It is cached in MP_Brush_buffer, with the MP_Brush_ globals as its key.
 */
#include "hdr/MP_calc_brush.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/MP_calc.h"
#include "blocks/MP_calc_blur.h"
#include "core/MP_init.h"
#include "core/MP_paramrows.h"
#include "hdr/MP_calc_hdr_rows.h"

int MP_Brush_type = -1;
int MP_Brush_sx = 0, MP_Brush_sy = 0;
int MP_Brush_red = 0, MP_Brush_grn = 0, MP_Brush_blu = 0;
float MP_Brush_opacity = 0.0f;

namespace {

// ---- one dab: geometry, footprint and profile --------------------------------------

struct Dab {
    // r is rho cut to a whole number and bounds the footprint; h2 and h8 are its half and eighth,
    // again rounded down, for the bars and triangles.
    int cx, cy, r, h2, h8;
    float rho;
    // 64 bits, because a radius near the limit of makeDab squares to about 1e18.
    int64_t r2;
    int x0, x1, y0, y1;  // the bounding square cut to the map, inclusive
};

// Positions and radii come from the user's strokes and are not validated by
// the callers; anything non-finite or far outside any map paints nothing.
bool makeDab(int width, int height, float x, float y, float rho, Dab* d)
{
    // Must come before the casts below: converting a NaN, an infinity or a too large float to int
    // is undefined.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rho))
        return false;
    // Keeps cx + r and cx - r within 2e9, which an int still holds.
    const float limit = 1.0e9f;
    if (std::fabs(x) > limit || std::fabs(y) > limit || std::fabs(rho) > limit)
        return false;
    d->cx = (int)x;
    d->cy = (int)y;
    d->r = (int)rho;
    d->rho = rho;
    d->h2 = d->r / 2;
    d->h8 = d->r / 8;
    d->r2 = (int64_t)d->r * d->r;
    if (d->cx + d->r < 0 || d->cy + d->r < 0 || d->cx - d->r >= width || d->cy - d->r >= height)
        return false;
    d->y0 = std::max(0, d->cy - d->r);
    d->y1 = std::min(height - 1, d->cy + d->r);
    d->x0 = std::max(0, d->cx - d->r);
    d->x1 = std::min(width - 1, d->cx + d->r);
    // A radius of -1 or less turns the box inside out and ends here as false.
    return d->x0 <= d->x1 && d->y0 <= d->y1;
}

// Tests only the shape; the limits of the dab's square come from the caller's loop. Types 1 and 2
// therefore accept everything and fill that square.
bool inFootprint(int type, const Dab& d, int row, int col)
{
    const int dx = col - d.cx, dy = row - d.cy;
    const int adx = std::abs(dx), ady = std::abs(dy);
    switch (type) {
    // With r = 5 and dy = 3 the root is 4, so the row reaches 4 columns to each side.
    case 0: return adx <= (int)std::sqrt((float)(d.r2 - (int64_t)dy * dy));
    case 1:
    case 2: return true;
    case 3: return adx + ady < d.r;
    case 4: return ady <= d.h2;
    case 5: return adx <= d.h2;
    // With cy = 20 and r = 8 the rows are 16 to 23, growing from a single column at row 16 to 7 on
    // each side at row 23.
    case 6: return d.cy - d.h2 <= row && row < d.cy + d.h2 && adx <= row - (d.cy - d.h2);
    // Not an exact mirror of type 6: for the same dab row 16 reaches 8 columns to each side and
    // row 23 still 1.
    case 7: return d.cy - d.h2 <= row && row < d.cy + d.h2 && adx <= (d.cy + d.h2) - row;
    case 8: return ady <= d.h8;
    case 9: return adx <= d.h8;
    default: return false;
    }
}

// Linear falloff of the soft types: 1 at the centre, 0 at the footprint's edge.
float falloff(int type, const Dab& d, int dx, int dy)
{
    const int adx = std::abs(dx), ady = std::abs(dy);
    switch (type) {
    case 1: return 1.0f - (float)std::max(adx, ady) / d.rho;
    case 3: return 1.0f - (float)(adx + ady) / (float)d.r;
    // The short axis is stretched to the bar's proportions: with r = 16 the bar ends at ady = 8,
    // where 2 * 8 / 16 brings the weight to 0. Types 8 and 9 do the same with a factor of 8.
    case 4: return 1.0f - (float)std::max(adx, 2 * ady) / d.rho;
    case 5: return 1.0f - (float)std::max(2 * adx, ady) / d.rho;
    case 8: return 1.0f - (float)std::max(adx, 8 * ady) / d.rho;
    case 9: return 1.0f - (float)std::max(8 * adx, ady) / d.rho;
    default: return 1.0f;
    }
}

// The range is symmetric, so -32768 is never stored.
inline int16_t clampWeight(int v) { return (int16_t)std::clamp(v, -32767, 32767); }

// The footprint's pixels in the rows [rowFirst, rowEnd). A circle's row is
// one span, the columns whose distance passes inFootprint's test.
template <class Fn>
void forFootprint(int type, const Dab& d, Fn fn, int rowFirst = 0, int rowEnd = 1 << 30)
{
    // Cuts only the rows; dx and dy still refer to the whole dab, which is why bands join without
    // a seam.
    const int y0 = std::max(d.y0, rowFirst), y1 = std::min(d.y1, rowEnd - 1);
    for (int row = y0; row <= y1; ++row) {
        if (type == 0) {
            const int dy = row - d.cy;
            const int span = (int)std::sqrt((float)(d.r2 - (int64_t)dy * dy));
            const int c1 = std::min(d.x1, d.cx + span);
            for (int col = std::max(d.x0, d.cx - span); col <= c1; ++col)
                fn(row, col, col - d.cx, dy);
            continue;
        }
        for (int col = d.x0; col <= d.x1; ++col)
            if (inFootprint(type, d, row, col))
                fn(row, col, col - d.cx, row - d.cy);
    }
}

}  // namespace

void MP_BrushPaintType(int type, int width, int height, int16_t* map, float x, float y, float radius, float opacity)
{
    MP_BrushPaintTypeRows(type, width, height, map, x, y, radius, opacity, 0, height);
}

void MP_BrushPaintTypeRows(int type, int width, int height, int16_t* map, float x, float y, float radius,
                           float opacity, int rowFirst, int rowEnd)
{
    Dab d;
    if (!map || !makeDab(width, height, x, y, radius, &d))
        return;
    const float o = std::clamp(opacity, -1.0f, 1.0f);
    // Folds the division by the squared radius into one factor, giving the disc the profile 1 -
    // d²/rho². With rho = 10 and opacity 0.5 the centre gets 16383 and a pixel 5 columns away
    // 12287.
    const float discScale = (d.rho > 0.0f ? o / (d.rho * d.rho) : o) * 32767.0f;
    forFootprint(type, d, [&](int row, int col, int dx, int dy) {
        int v;
        switch (type) {
        case 0: v = (int)((float)(d.r2 - (int64_t)dy * dy - (int64_t)dx * dx) * discScale); break;
        case 3: v = (int)(falloff(type, d, dx, dy) * o * 0.5f * 32767.0f); break;
        case 2:
        case 6:
        // The flat shapes add a quarter of the range: at opacity 1 a dab adds 8191, and the fifth
        // on the same spot saturates.
        case 7: v = (int)(o * 0.25f * 32767.0f); break;
        default: v = (int)(falloff(type, d, dx, dy) * o * 32767.0f); break;
        }
        int16_t& m = map[(size_t)row * width + col];
        // Saturates after each dab, so the order of dabs with mixed signs matters: 32000 + 8191
        // stops at 32767, and taking 8191 away again leaves 24576.
        m = clampWeight((int)m + v);
    }, rowFirst, rowEnd);
}

void MP_BrushFlatType(int type, int width, int height, int16_t* map, float x, float y, float radius)
{
    Dab d;
    if (!map || !makeDab(width, height, x, y, radius, &d))
        return;
    forFootprint(type, d, [&](int row, int col, int, int) { map[(size_t)row * width + col] = 0; });
}

void MP_BrushSmoothType(int type, int width, int height, int16_t* map, float x, float y, float radius)
{
    Dab d;
    if (!map || !makeDab(width, height, x, y, radius, &d))
        return;
    // The dab's square plus a margin of 35, the blur radius set below, so the blur finds real
    // neighbours at the rim. The margin, the offsets ox and oy and the radius must change
    // together.
    const int N = 2 * d.r + 70;
    uint64_t bytes = 0;
    if (N <= 0 || !MP_CheckedSize(N, N, 2, &bytes))
        return;
    // The blur works on a copy, so a failure up to and including the blur leaves the map as it
    // was.
    int16_t* patch = static_cast<int16_t*>(std::malloc((size_t)bytes));
    if (!patch)
        return;
    const int ox = d.cx - d.r - 35, oy = d.cy - d.r - 35;
    if (ox >= 0 && oy >= 0 && ox + N < width && oy + N < height) {
        for (int j = 0; j < N; ++j)
            std::memcpy(patch + (size_t)j * N, map + (size_t)(oy + j) * width + ox, (size_t)N * 2);
    } else {
        const bool panorama = MP_UI_GetPainterPanoramaMode() != 0;
        for (int j = 0; j < N; ++j) {
            const int row = std::clamp(oy + j, 0, height - 1);
            for (int i = 0; i < N; ++i) {
                int col = ox + i;
                // The double modulo also wraps negative columns: at width 1000, -3 becomes 997 and
                // 1003 becomes 3. Only reading wraps; the part of the dab beyond the edge is not
                // written on the other side.
                col = panorama ? ((col % width) + width) % width : std::clamp(col, 0, width - 1);
                patch[(size_t)j * N + i] = map[(size_t)row * width + col];
            }
        }
    }
    MP_Params params;
    std::memset(&params, 0, sizeof params);
    MP_ParamRowWriter(params).slider(BoxBlurRows::Radius, 35.0f).slider(BoxBlurRows::Passes, 1.0f);
    if (MP_BlurSignedShortBuffer(N, N, patch, patch, 2, 2, &params) == 0) {
        forFootprint(type, d, [&](int row, int col, int dx, int dy) {
            float alpha;
            // The blend follows the painting profiles: the disc replaces its centre almost wholly
            // with the blurred value, the other shapes at most half of it.
            if (type == 0)
                alpha = (float)(d.r2 - (int64_t)dy * dy - (int64_t)dx * dx) / (d.rho * d.rho);
            else if (type == 2 || type == 6 || type == 7)
                alpha = 0.5f;
            else
                alpha = 0.5f * falloff(type, d, dx, dy);
            int16_t& m = map[(size_t)row * width + col];
            const float blurred = (float)patch[(size_t)(row - oy) * N + (col - ox)];
            m = clampWeight((int)((float)m * (1.0f - alpha) + blurred * alpha));
        });
    }
    std::free(patch);
}

void MP_UI_BrushPaint(int width, int height, int16_t* map, float x, float y, float radius, float opacity)
{
    MP_BrushPaintType(MP_UI_GetBrushTypeMode(), width, height, map, x, y, radius, opacity);
}

void MP_UI_BrushFlat(int width, int height, int16_t* map, float x, float y, float radius)
{
    MP_BrushFlatType(MP_UI_GetBrushTypeMode(), width, height, map, x, y, radius);
}

void MP_UI_BrushSmooth(int width, int height, int16_t* map, float x, float y, float radius)
{
    MP_BrushSmoothType(MP_UI_GetBrushTypeMode(), width, height, map, x, y, radius);
}

void MP_UI_BrushGenerateToBuffer(int width, int height, int red, int green, int blue, float opacity)
{
    const int type = MP_UI_GetBrushTypeMode();
    // Any difference in size, type, colour or opacity causes a redraw; otherwise the existing
    // picture stays.
    if (MP_Brush_buffer && MP_Brush_sx == width && MP_Brush_sy == height && MP_Brush_type == type &&
        MP_Brush_red == red && MP_Brush_grn == green && MP_Brush_blu == blue && MP_Brush_opacity == opacity)
        return;
    // Pointer and type are reset before anything can fail, so an early return leaves no picture
    // rather than an outdated one.
    std::free(MP_Brush_buffer);
    MP_Brush_buffer = nullptr;
    MP_Brush_type = -1;
    uint64_t bytes = 0;
    if (width <= 0 || height <= 0 || !MP_CheckedSize(width, height, 4, &bytes))
        return;
    // Zeroed memory is needed: the disc skips its outside pixels and relies on them being
    // transparent already.
    MP_Brush_buffer = static_cast<unsigned int*>(std::calloc((size_t)width * height, 4));
    if (!MP_Brush_buffer)
        return;
    MP_Brush_type = type;
    MP_Brush_sx = width;
    MP_Brush_sy = height;
    MP_Brush_red = red;
    MP_Brush_grn = green;
    MP_Brush_blu = blue;
    MP_Brush_opacity = opacity;

    const int cxp = width >> 1, cyp = height >> 1;
    const float J = (float)(width >> 1);
    const float R = (float)std::max(width, height) * 0.5f;
    const float R2 = R * R;
    const int L = height >> 2, M = (3 * height) >> 2;
    const unsigned int colour = ((unsigned)(red & 0xFF) << 16) | ((unsigned)(green & 0xFF) << 8) | (unsigned)(blue & 0xFF);
    // Strength runs from 32 at the centre to 0 at half the width. Both axes are measured against
    // the width, so a picture taller than wide gets negative values, which the clamp below turns
    // to 0.
    auto profile = [&](int ax, int ay) { return (int)((1.0f - (float)std::max(ax, ay) / J) * 32.0f); };
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const int ai = std::abs(i - cxp), aj = std::abs(j - cyp);
            int s = 0;
            switch (type) {
            case 0: {
                const float ddx = 0.5f * (float)width - (float)i, ddy = 0.5f * (float)height - (float)j;
                const float D2 = ddx * ddx + ddy * ddy;
                if (D2 >= R2)
                    continue;  // outside the disc: transparent black
                // P is D2 / R2 scaled to 255. Halfway to the edge it is 63, so s = 192 >> 3 = 24;
                // the centre gives 31, and the max keeps the rim at 1.
                const float P = (1.0f - (R2 - D2) * (1.0f / R2)) * 255.0f;
                s = std::max(1, (255 - (int)P) >> 3);
                break;
            }
            case 1: s = profile(ai, aj); break;
            case 2: s = 16; break;
            case 3: s = ai + aj < cxp ? (int)((1.0f - (float)(ai + aj) / J) * 32.0f) : 0; break;
            case 4: s = j >= (height >> 2) && j <= ((3 * height) >> 2) ? profile(ai, 2 * aj) : 0; break;
            case 5: s = i >= width / 4 && i <= 3 * width / 4 ? profile(2 * ai, aj) : 0; break;
            case 6: s = j >= L && j < M && ai <= j - L ? 16 : 0; break;
            case 7: s = j >= L && j < M && ai <= M - j ? 16 : 0; break;
            case 8: s = j >= ((7 * height) >> 4) && j <= ((9 * height) >> 4) ? profile(ai, 8 * aj) : 0; break;
            case 9: s = i >= 7 * width / 16 && i <= 9 * width / 16 ? profile(8 * ai, aj) : 0; break;
            default: break;
            }
            // A negative opacity or profile would spill into the colour bytes.
            const int alpha = std::clamp((int)((float)s * opacity), 0, 255);
            // Alpha goes in the top byte, above red, green and blue. As s is at most 32, opacity 1
            // gives an alpha of 32 at most, and about 8 is needed for an opaque centre.
            MP_Brush_buffer[(size_t)j * width + i] = ((unsigned)alpha << 24) + colour;
        }
}
