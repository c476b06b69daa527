/*
 * Renders a flat view out of a spherical panorama by turning the four corners of a viewing
 * rectangle and interpolating between them. MP_MT_CalcPanoramaView checks the call, stores it with
 * the turned corners in the static s_pano and hands out bands of rows. A band is cut into blocks
 * whose corners go through direction and position to panorama coordinates; drawBlock then steps
 * linearly between these or maps each pixel anew. The passes read s_pano while they run, so calls
 * must not overlap.
 */
#include "views/MP_calc_panorama.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/MP_calc.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

struct Vec3 {
    float x, y, z;
};

struct PanoPos {
    float u, v;
};

constexpr int kBandRows = 32;

// The camera turned by pitch (sp, cp) and yaw (sy, cy).
inline Vec3 rotate(Vec3 d, float sp, float cp, float sy, float cy)
{
    // The y axis turns over here, since rows count downwards and latitude upwards: with both
    // angles 0, (x, y, z) becomes (x, -y, z).
    return Vec3{cy * d.x + sp * sy * d.y - cp * sy * d.z, -cp * d.y - sp * d.z,
                sy * d.x - sp * cy * d.y + cp * cy * d.z};
}

struct PanoVars {
    int W, H, stride, pw, ph, block;
    const unsigned short* panorama;
    uint32_t* view;
    Vec3 tl, tr, bl, br;  // rotated corner directions
};
PanoVars s_pano;

// Direction of view pixel (px, py): the corners interpolated, not normalised.
inline Vec3 direction(const PanoVars& v, int px, int py)
{
    const float fy = (float)py, fx = (float)px, H = (float)v.H, W = (float)v.W;
    const Vec3 l{v.tl.x + (v.bl.x - v.tl.x) * fy / H, v.tl.y + (v.bl.y - v.tl.y) * fy / H,
                 v.tl.z + (v.bl.z - v.tl.z) * fy / H};
    const Vec3 r{v.tr.x + (v.br.x - v.tr.x) * fy / H, v.tr.y + (v.br.y - v.tr.y) * fy / H,
                 v.tr.z + (v.br.z - v.tr.z) * fy / H};
    return Vec3{l.x + (r.x - l.x) * fx / W, l.y + (r.y - l.y) * fx / W, l.z + (r.z - l.z) * fx / W};
}

// Longitude and latitude of a direction as panorama positions.
inline PanoPos position(const PanoVars& v, Vec3 d)
{
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Rounding can put |y| / length a hair above 1; asin would give NaN there.
    const float s = length > 0.0f ? MP_clamp(d.y / length, -1.0f, 1.0f) : 0.0f;
    // The factors -1 / (2 pi) and -1 / pi spread the ranges of atan2 and asin over the full width
    // and height. Without a turn the view centre (0, 0, 0.7) has atan2 = pi / 2 and lands at a
    // quarter of the width and half the height.
    return PanoPos{(float)v.pw * (0.5f + std::atan2(d.z, d.x) * -0.159154937f),
                   (float)v.ph * (0.5f + std::asin(s) * -0.318309873f)};
}

inline PanoPos positionAt(const PanoVars& v, int px, int py) { return position(v, direction(v, px, py)); }

inline int clampCell(float x, int n)
{
    // u reaches the full width when atan2 gives -pi, hence the upper bound n - 1.
    const int i = MP_truncToInt(x);
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

// The panorama pixel nearest below (u, v): the high bytes, alpha 0.
inline uint32_t fastPixel(const PanoVars& v, float u, float w)
{
    const unsigned short* p = v.panorama + ((int64_t)clampCell(w, v.ph) * v.pw + clampCell(u, v.pw)) * 3;
    return (uint32_t)(p[0] >> 8) << 16 | (uint32_t)(p[1] >> 8) << 8 | (uint32_t)(p[2] >> 8);
}

inline uint32_t channelByte(float c)
{
    const int v = MP_truncToInt(65535.0f * c) >> 8;
    return v < 0 ? 0u : (v > 255 ? 255u : (uint32_t)v);
}

// The exact pixel: the nearest panorama pixel with wrap-around, alpha 255.
inline uint32_t exactPixel(const PanoVars& v, int px, int py)
{
    const PanoPos q = positionAt(v, px, py);
    const MP_float3 c = MP_tex2D16intSeemless(v.pw, v.ph, v.panorama, q.u, q.v);
    return 0xFF000000u | channelByte(c.x) << 16 | channelByte(c.y) << 8 | channelByte(c.z);
}

// Block of b x b pixels at (x0, t) with its four corner positions.
void drawBlock(const PanoVars& v, int x0, int t, int rowEnd, PanoPos tl, PanoPos tr, PanoPos bl, PanoPos br)
{
    const int b = v.block;
    // Blocks at the right edge may stick out of the view. Only their pixels are cut; the corners
    // stay b apart, so the steps below still divide by b.
    const int x1 = std::min(v.W, x0 + b), y1 = std::min(rowEnd, t + b);
    const float umin = std::min(std::min(tl.u, tr.u), std::min(bl.u, br.u));
    const float umax = std::max(std::max(tl.u, tr.u), std::max(bl.u, br.u));
    const float vlo = 0.05f * (float)v.ph, vhi = 0.95f * (float)v.ph;
    auto inside = [&](float w) { return vlo < w && w < vhi; };
    // Longitude jumps by a whole panorama width at the seam, so a spread of half the width or more
    // sends the block to the exact path. So does a corner in the outer 5 % of the height, where
    // longitude changes too fast for straight steps.
    const bool fast = umax - umin < 0.5f * (float)v.pw && inside(tl.v) && inside(tr.v) && inside(bl.v) && inside(br.v);
    for (int y = t; y < y1; ++y) {
        uint32_t* out = v.view + (int64_t)y * v.stride;
        if (fast) {
            const int j = y - t;
            float u = tl.u + (bl.u - tl.u) * (float)j / (float)b;
            float w = tl.v + (bl.v - tl.v) * (float)j / (float)b;
            // The step across comes from the top edge and serves each row of the block; br counts
            // only in the test for fast.
            const float du = (tr.u - tl.u) / (float)b, dw = (tr.v - tl.v) / (float)b;
            for (int x = x0; x < x1; ++x) {
                out[x] = fastPixel(v, u, w);
                u += du;
                w += dw;
            }
        } else {
            for (int x = x0; x < x1; ++x)
                out[x] = exactPixel(v, x, y);
        }
    }
}

}  // namespace

void MP_task_CalcPanoramaView(TaskFuncParams tp)
{
    const PanoVars& v = *static_cast<const PanoVars*>(tp.vars);
    const int b = v.block;
    const int rowEnd = tp.end * kBandRows;
    // b is 16 or 32 and divides the band height, so no block reaches into the next band.
    for (int t = tp.first * kBandRows; t < rowEnd; t += b) {
        PanoPos leftTop = positionAt(v, 0, t), leftBottom = positionAt(v, 0, t + b);
        for (int x0 = 0; x0 < v.W; x0 += b) {
            const PanoPos rightTop = positionAt(v, x0 + b, t), rightBottom = positionAt(v, x0 + b, t + b);
            drawBlock(v, x0, t, rowEnd, leftTop, rightTop, leftBottom, rightBottom);
            leftTop = rightTop;
            leftBottom = rightBottom;
        }
    }
}

void MP_MT_CalcPanoramaView(int W, int H, int stride, int panoramaWidth, int panoramaHeight,
                            const unsigned short* panorama, float yaw, float pitch, float zoom, unsigned int* view)
{
    if (!view || !panorama || W <= 0 || H <= 0 || stride < W || panoramaWidth <= 0 || panoramaHeight <= 0)
        return;
    if (!(zoom > 0.0f) || !std::isfinite(zoom) || !std::isfinite(yaw) || !std::isfinite(pitch))
        return;
    PanoVars& v = s_pano;
    v.W = W;
    v.H = H;
    v.stride = stride;
    v.pw = panoramaWidth;
    v.ph = panoramaHeight;
    v.block = W > 1599 ? 32 : 16;
    v.panorama = panorama;
    v.view = view;
    const float sp = std::sin(pitch), cp = std::cos(pitch), sy = std::sin(yaw), cy = std::cos(yaw);
    // The viewing rectangle is 2 / zoom wide and 1 / zoom high at distance 0.7, whatever the shape
    // of the view. Zoom 1 spans 2 atan(1 / 0.7), about 110 degrees across.
    const float ix = 1.0f / zoom, iy = 0.5f / zoom;
    v.tl = rotate(Vec3{-ix, -iy, 0.7f}, sp, cp, sy, cy);
    v.tr = rotate(Vec3{ix, -iy, 0.7f}, sp, cp, sy, cy);
    v.bl = rotate(Vec3{-ix, iy, 0.7f}, sp, cp, sy, cy);
    v.br = rotate(Vec3{ix, iy, 0.7f}, sp, cp, sy, cy);
    TaskFuncParams tp{};
    tp.vars = &s_pano;
    MP_RunPlainPass(MP_task_CalcPanoramaView, tp, H / kBandRows);
}
