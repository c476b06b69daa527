// Motion blurs that average the source along a path through every pixel:
// "Kreis-Weichzeichnung" (an arc about the picture centre), "gerichtete
// Weichzeichnung" (a segment parallel to a line) and "Warp" (towards a
// centre). The last two add a glow and a luminance mask.
#include <cmath>

#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/geometry/MP_geometry_rows.h"

namespace {

// Glow and mask: o the pixel, a the path average, G the glow, lum the
// luminance weights; the mask spline is MP_temp_table.
inline MP_float3 glowAndMask(const MP_Params* p, MP_float3 o, const float a[3], float G)
{
    const float oc[3] = {o.x, o.y, o.z};
    // P is the share of the effect, chosen by the brightness of the original pixel: 0 keeps the
    // pixel, 1 replaces it. The table must hold the mask of the running driver by now.
    const float P = MP_temp_table[MP_fxSat16((p->lumr * o.x + p->lumg * o.y + p->lumb * o.z) * 65535.0f)];
    float e[3];
    for (int i = 0; i < 3; ++i) {
        // Squares lift highlights and lower the rest: for o = a = 0.5 the glow is 0.354, for o = a
        // = 1 it would be 1.414 and is cut to 1.
        const float g = MP_min(1.0f, 0.707f * (oc[i] * oc[i] + a[i] * a[i]));
        const float b = a[i] * (1.0f - G) + g * G;
        e[i] = oc[i] * (1.0f - P) + b * P;
    }
    return MP_float3{e[0], e[1], e[2]};
}

// ---- radial blur --------------------------------------------------------------------------------

struct RadialVars {
    MP_EffectFrameVars f;
    // Signed angle in radians from which the step dPhi is derived.
    float a = 0.0f;
    int N = 0;
    // Signed step from sample to sample in fixed point: 256 units make one entry of the sine
    // table.
    int32_t dPhi = 0;
};
RadialVars s_radial;

// MP_temp_table is shared with the other effects, which keep masks or powers in it, so it has to
// be refilled with sines before each run's colour pass. Entry 0 and entry 65535 are one full turn
// apart.
void MP_TaskPre1_calcPixelRadialBlur(TaskFuncParams tp)
{
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::sin((float)i / 65535.0f * 6.2831855f);
}

inline MP_float3 radialColour(const RadialVars& v, int x, int y, MP_float3 o)
{
    // Zero length means no samples, so the pixel stays as it is.
    if (v.N < 1)
        return o;
    const int W = v.f.width, H = v.f.height;
    const float cx = 0.5f * (float)W, cy = 0.5f * (float)H;
    const float dx = (float)x - cx, dy = (float)y - cy;
    const float rho = std::sqrt(dx * dx + dy * dy);
    // The quarter turn makes the first sample land on the pixel itself. Directly right of the
    // centre phi is -pi/2, its sine is -1, and cx - s * rho gives cx + rho.
    const float phi = std::atan2(dy, dx) - 1.5707964f;
    // Unsigned, so that adding steps wraps around instead of overflowing a signed number. The
    // factor is 65535 * 256 / (2 * pi), which gives a full turn as 65535 table entries with 8
    // fraction bits.
    uint32_t Phi = (uint32_t)MP_fxSatInt(phi * 2670136.0f);
    // An arc of this radius stays 5 pixels or more from the nearest edge, so the test of each
    // sample can be skipped. In a picture of 1000 x 800 that holds for rho below 395.
    const bool allInside = rho < 0.5f * (float)MP_imin(W - 10, H - 10);
    uint64_t sum[3] = {0, 0, 0};
    int count = 0;
    for (int k = 0; k < v.N; ++k) {
        // The signed shift keeps negative angles negative and the mask wraps them into the table:
        // -256 becomes -1 and then entry 65535.
        const uint32_t idx = (uint32_t)((int32_t)Phi >> 8) & 0xFFFFu;
        // The cosine is the sine a quarter turn on, 16384 entries later.
        const float s = MP_temp_table[idx], co = MP_temp_table[(idx + 16384u) & 0xFFFFu];
        const int col = MP_fxSatInt(cx - s * rho), row = MP_fxSatInt(cy + co * rho);
        // Has to advance before the range test, or a skipped sample would be tried again at the
        // same place.
        Phi += (uint32_t)v.dPhi;
        if (!allInside && (col < 0 || col >= W || row < 0 || row >= H))
            continue;
        const uint16_t* q = v.f.source + ((size_t)row * (size_t)W + (size_t)col) * 3;
        sum[0] += q[0];
        sum[1] += q[1];
        sum[2] += q[2];
        ++count;
    }
    // Guards the division below for the case that no sample lay inside.
    if (count == 0)
        return o;
    // Divides by the samples taken, not by N, so pixels near the border do not darken.
    const float d = (float)count * 65535.0f;
    return MP_float3{(float)sum[0] / d, (float)sum[1] / d, (float)sum[2] / d};
}

void MP_Task_calcPixelRadialBlur(TaskFuncParams tp)
{
    const RadialVars& v = *(const RadialVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, RadialBlurRows::Shapes, x, y,
                               [&](MP_float3 o, size_t) { return radialColour(v, x, y, o); });
}

// ---- directional blur ---------------------------------------------------------------------------

struct DirVars {
    MP_EffectFrameVars f;
    float G = 0.0f;
    // The drawn line as a vector in pixels; the blur path is a quarter of its length.
    float Dx = 0.0f, Dy = 0.0f;
    // l is the path length in sample units and st how many of them one step covers; both must be
    // at least 1.
    int st = 1, l = 1;
    bool panorama = false;
};
DirVars s_dir;

void MP_TaskPre1_calcPixelDirBlur(TaskFuncParams tp)
{
    using namespace DirBlurRows;
    const float* k = tp.params->p[Mask];
    // The mask row holds six pairs; the spline takes the even entries first, then the odd ones.
    MP_cubicSplineTable(tp.first, tp.end, MP_temp_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5],
                        k[7], k[9], k[11]);
    // A value that is not finite becomes 0, so the mask leaves such pixels unchanged instead of
    // spreading the bad number into the colour.
    for (int i = tp.first; i < tp.end; ++i)
        if (!std::isfinite(MP_temp_table[i]))
            MP_temp_table[i] = 0.0f;
}

inline int clampCell(int c, int n) { return c < 0 ? 0 : (c >= n ? n - 1 : c); }

inline MP_float3 dirColour(const DirVars& v, const MP_Params* p, int x, int y, MP_float3 o)
{
    const int W = v.f.width, H = v.f.height;
    // The path is centred on the pixel: with Dx = 400 it runs from x - 50 to x + 50.
    const float sx0 = (float)x - v.Dx / 8.0f, sy0 = (float)y - v.Dy / 8.0f;
    const float ex = (float)x + v.Dx / 8.0f, ey = (float)y + v.Dy / 8.0f;
    // One step along the path: with Dx = 400, l = 100 and st = 1 it is one column.
    const float ix = v.Dx / 4.0f * (float)v.st / (float)v.l, iy = v.Dy / 4.0f * (float)v.st / (float)v.l;
    const int c0 = MP_fxSatInt(sx0), r0 = MP_fxSatInt(sy0), c1 = MP_fxSatInt(ex), r1 = MP_fxSatInt(ey);
    // The path is straight, so if both ends are inside, everything between them is too. The margin
    // of two pixels absorbs rounding in the steps, and the loop can then skip the clamping.
    const bool inner = c0 >= 2 && c0 <= W - 3 && c1 >= 2 && c1 <= W - 3 && r0 >= 2 && r0 <= H - 3 && r1 >= 2 &&
                       r1 <= H - 3;
    uint64_t sum[3] = {0, 0, 0};
    for (int k = 0;; ++k) {
        int col = MP_fxSatInt(sx0 + (float)k * ix), row = MP_fxSatInt(sy0 + (float)k * iy);
        if (!inner) {
            // Panorama: the column wraps around (floor modulo), the row is held.
            col = v.panorama ? ((col % W) + W) % W : clampCell(col, W);
            row = clampCell(row, H);
        }
        const uint16_t* q = v.f.source + ((size_t)row * (size_t)W + (size_t)col) * 3;
        sum[0] += q[0];
        sum[1] += q[1];
        sum[2] += q[2];
        // Tested after the sample, so at least one is taken. With l = 500 and st = 2 the loop ends
        // after 250 samples; the product is 64 bits wide so that it cannot overflow.
        if ((int64_t)(k + 1) * v.st >= v.l)
            break;
    }
    // Each sample stands for st units of the length l: 250 samples of weight 2/500 add up to 1.
    const float d = (float)v.l * 65535.0f;
    const float a[3] = {(float)sum[0] * (float)v.st / d, (float)sum[1] * (float)v.st / d,
                        (float)sum[2] * (float)v.st / d};
    return glowAndMask(p, o, a, v.G);
}

void MP_Task_calcPixelDirBlur(TaskFuncParams tp)
{
    const DirVars& v = *(const DirVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, DirBlurRows::Shapes, x, y,
                               [&](MP_float3 o, size_t) { return dirColour(v, tp.params, x, y, o); });
}

// ---- warp ---------------------------------------------------------------------------------------

struct WarpVars {
    MP_EffectFrameVars f;
    // Sample count for a pixel a full picture diagonal away from the centre; nearer pixels use
    // fewer.
    int Lw = 1;
    float G = 0.0f, cx = 0.0f, cy = 0.0f;
};
WarpVars s_warp;

void MP_TaskPre1_calcPixelWarp(TaskFuncParams tp)
{
    using namespace WarpRows;
    const float* k = tp.params->p[Mask];
    MP_cubicSplineTable(tp.first, tp.end, MP_temp_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5],
                        k[7], k[9], k[11]);
    for (int i = tp.first; i < tp.end; ++i)
        if (!std::isfinite(MP_temp_table[i]))
            MP_temp_table[i] = 0.0f;
}

inline float warpCentre(float c, int n)
{
    // Written as a negation so that a value that is not a number also ends up at the last cell.
    if (!(c < (float)n))
        return (float)(n - 1);
    return c < 0.0f ? 0.0f : c;
}

inline MP_float3 warpColour(const WarpVars& v, const MP_Params* p, int x, int y, MP_float3 o)
{
    const int W = v.f.width, H = v.f.height;
    const float diag = std::sqrt((float)W * (float)W + (float)H * (float)H);
    const float dx = (float)x - v.cx, dy = (float)y - v.cy;
    const float rho = std::sqrt(dx * dx + dy * dy);
    // Samples grow with the distance: with Lw = 501 and a pixel half a diagonal from the centre,
    // 0.5 to the power 0.6 is 0.66, which gives 330 samples.
    int n = MP_fxSatInt(std::pow(rho / diag, 0.6f) * (float)v.Lw);
    // The centre itself has distance 0 and would get no sample, and n divides in the next step.
    if (n < 1)
        n = 1;
    // n * f is the same for all pixels, so each path covers a similar share of its way to the
    // centre. With Lw = 501 and n = 330, f is 0.0046 and about 78 percent of the distance is
    // covered.
    const float f = (float)v.Lw * 0.003f / (float)n;
    float px = (float)x, py = (float)y;
    uint64_t sum[3] = {0, 0, 0};
    for (int k = 0; k < n; ++k) {
        const int col = clampCell(MP_fxSatInt(px), W), row = clampCell(MP_fxSatInt(py), H);
        const uint16_t* q = v.f.source + ((size_t)row * (size_t)W + (size_t)col) * 3;
        sum[0] += q[0];
        sum[1] += q[1];
        sum[2] += q[2];
        // Moves after sampling, so the first sample is the pixel itself. Steps shrink as the
        // centre comes near, which gives the samples there more weight.
        px = px + (v.cx - px) * f;
        py = py + (v.cy - py) * f;
    }
    const float d = (float)n * 65535.0f;
    const float a[3] = {(float)sum[0] / d, (float)sum[1] / d, (float)sum[2] / d};
    return glowAndMask(p, o, a, v.G);
}

void MP_Task_calcPixelWarp(TaskFuncParams tp)
{
    const WarpVars& v = *(const WarpVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, WarpRows::Shapes, x, y,
                               [&](MP_float3 o, size_t) { return warpColour(v, tp.params, x, y, o); });
}

void MP_Task_calcPixelWarpReduced(TaskFuncParams tp)
{
    const WarpVars& v = *(const WarpVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            const MP_float3 e = warpColour(v, tp.params, x, y, MP_fxLoad(v.f.source + i));
            // Stored with clamping because the mask values are tested only for being finite here,
            // so the mix may leave the range 0 to 1.
            v.f.destination[i] = MP_fxStoreClamped(e.x);
            v.f.destination[i + 1] = MP_fxStoreClamped(e.y);
            v.f.destination[i + 2] = MP_fxStoreClamped(e.z);
        }
}

}  // namespace

int MP_calcPixelRadialBlur(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace RadialBlurRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    RadialVars& v = s_radial;
    v = RadialVars{};
    // The middle slider position gives 0, and the two ends give half a turn in opposite
    // directions.
    v.a = (1.0f - MP_geoSlider(params, Angle) - 0.5f) * 6.2831855f;
    v.N = MP_fxSatInt(MP_geoSlider(params, Length) * 200.0f * MP_geoPreviewScale(params));
    // At full scale and a = pi the step is about 16777 units, or 0.36 degrees, so 200 samples span
    // 72 degrees. In a preview N shrinks and the step grows by the inverse factor, which keeps the
    // arc about the same.
    v.dPhi = MP_fxSatInt(1.0f / MP_fxSlider(params->previewscalingfactor) * 0.002f * v.a * 2670136.0f);
    // The sine table pass has to finish before the colour pass reads it. There is no reduced task,
    // so the full one is the only colour pass.
    const MP_GeoPlan plan{Shapes, Layer, 1, MP_TaskPre1_calcPixelRadialBlur, MP_Task_calcPixelRadialBlur, nullptr};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelDirBlur(unsigned int width, unsigned int height, unsigned short* source,
                        unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace DirBlurRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    DirVars& v = s_dir;
    v = DirVars{};
    v.G = MP_geoSlider(params, Glow);
    // End point minus start point of the drawn line, turned from fractions into pixels.
    v.Dx = MP_geoValue(params, Direction, 2) * (float)w - MP_geoValue(params, Direction, 0) * (float)w;
    v.Dy = MP_geoValue(params, Direction, 3) * (float)h - MP_geoValue(params, Direction, 1) * (float)h;
    const int len = MP_fxSatInt(std::sqrt(v.Dx * v.Dx + v.Dy * v.Dy) / 4.0f);
    // Long paths are sampled more coarsely: up to len = 1000 the power is 0, at 1256 it is 2 and
    // at 7561 it is 3.
    v.st = MP_fxSatInt(std::pow(len - 1000 > 0 ? (float)(len - 1000) : 0.0f, 0.125f));
    // A step of 0 would keep the loop in dirColour from ending.
    if (v.st < 1)
        v.st = 1;
    // Limits the work for each pixel; the path keeps its full extent, since ix and iy are divided
    // by l.
    v.l = MP_imin(len, MP_fxSatInt(500.0f * MP_geoPreviewScale(params)));
    // A line without length gives 0 here, and l is a divisor in dirColour.
    if (v.l < 1)
        v.l = 1;
    v.panorama = MP_UI_GetPanoramaMode() != 0;
    const MP_GeoPlan plan{Shapes, Layer, 1, MP_TaskPre1_calcPixelDirBlur, MP_Task_calcPixelDirBlur, nullptr};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelWarp(unsigned int width, unsigned int height, unsigned short* source,
                     unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace WarpRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    WarpVars& v = s_warp;
    v = WarpVars{};
    // The slider range 0 to 1 gives 1 to 501 samples.
    v.Lw = MP_imax(1, MP_fxSatInt(1.0f + 500.0f * MP_geoSlider(params, Length)));
    v.G = MP_geoSlider(params, Glow);
    // A centre on or beyond the right or bottom edge moves to the last column
    // or row; one before the left or top edge (a damaged position) to the
    // first, so the path never leaves the picture.
    v.cx = warpCentre((float)w * MP_geoValue(params, Centre, 0), w);
    v.cy = warpCentre((float)h * MP_geoValue(params, Centre, 1), h);
    const MP_GeoPlan plan{Shapes, Layer, 1, MP_TaskPre1_calcPixelWarp, MP_Task_calcPixelWarp,
                          MP_Task_calcPixelWarpReduced};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}
