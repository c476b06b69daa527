// "Fokus" and "Tilt Shift": blurs whose strength depends on where a pixel
// lies. Focus keeps a round zone about a centre sharp and blurs outwards
// with weights that fall with distance and with the luminance difference
// (edges do not bleed); tilt shift keeps a band along a line sharp, blurs
// the rest with a plain average and bends the saturation with a curve. Both
// walk the superquadric window the kernel launcher describes in lx.
#include <cmath>
#include <cstdlib>

#include "core/MP_kernelinfo.h"
#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/geometry/MP_geometry_rows.h"
#include "tonemap/MP_calc_tm.h"
#include "effects/geometry/MP_geometry.h"

namespace {

// Here cx, cy are fractions of the picture, not pixels. v sets the sharp zone, from 0 for the
// widest to 1.99 for the narrowest. lum holds one value per pixel and belongs to the driver, which
// keeps it until the main pass is over.
struct FocusVars {
    MP_EffectFrameVars f;
    MP_Walk walk;
    float cx = 0.5f, cy = 0.5f, v = 0.0f;
    const uint16_t* lum = nullptr;
};
FocusVars s_focus;

// Visitor for the window walk: it sums the neighbours of one pixel by weight, with W as the
// divisor.
struct FocusSums {
    const uint16_t* src;
    const uint16_t* lum;
    // Shifting the pointer by the centre's luminance lets visit index it directly with the
    // neighbour's: centre 1000 and neighbour 3000 read entry 67536, a difference of 2000. The
    // index stays within 1 to 131071 for 16-bit values.
    const float* range;  // MP_temp4_table + 65536 - centre luminance
    float S[3] = {0.0f, 0.0f, 0.0f};
    float W = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        // The distance weight is centred on entry 500, 500, so offsets beyond 500 in either
        // direction would leave the table.
        const float w = localexp[500 + ky][500 + kx] * range[lum[i]];
        const uint16_t* c = src + i * 3;
        S[0] += w * (float)c[0];
        S[1] += w * (float)c[1];
        S[2] += w * (float)c[2];
        W += w;
    }
};

// The share of the sharp picture at (x, y).
inline float focusAlpha(const FocusVars& v, int x, int y)
{
    const float w = (float)v.f.width, h = (float)v.f.height, m = (float)MP_imin(v.f.width, v.f.height);
    // Distances are measured in units of the shorter side, which keeps the zone round in a picture
    // that is not square.
    const float dx = ((float)x / w - v.cx) * w / m, dy = ((float)y / h - v.cy) * h / m;
    const float g = 2.0f - std::fabs(v.v);
    const float g2 = g * g;
    // The share is 1 at the centre and a quarter at distance g: for g = 1 and distance 1 it is 1 /
    // 4. Because v stays at or below 1.99, g does not reach 0 and neither does the divisor.
    const float den = dx * dx + dy * dy + g2;
    return (g2 * g2) / (den * den);
}

// Blurred colour b in 16-bit units (the source where the walk found nothing).
inline void focusBlur(const FocusSums& s, const uint16_t* px, float b[3])
{
    for (int c = 0; c < 3; ++c)
        b[c] = s.W > 0.0f ? s.S[c] / s.W : (float)px[c];
}

// The weight falls from 4 for equal luminance to 0.8 for the greatest difference. The sums look up
// positive and negative differences, hence the mirrored entries about 65536.
void MP_TaskPre1_calcPixelFocus(TaskFuncParams tp)
{
    for (int i = tp.first; i < tp.end; ++i)
        MP_EffectMirrorEntry(MP_temp4_table, i, 1.0f / ((float)i / 65535.0f + 0.25f), false);
}

void MP_Task_calcPixelFocus(TaskFuncParams tp)
{
    const FocusVars& v = *(const FocusVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, FocusRows::Shapes, x, y, [&](MP_float3 c0, size_t i) {
                // The sums start anew for each pixel, with the range table aligned to this pixel's
                // own luminance.
                FocusSums s{v.f.source, v.lum, MP_temp4_table + 65536 - v.lum[i]};
                MP_WalkPixel(v.walk, x, y, s);
                float b[3];
                focusBlur(s, v.f.source + i * 3, b);
                const float a = focusAlpha(v, x, y);
                // The blur is in 16-bit units, so it is scaled to the range of c0 before the two
                // are mixed.
                return MP_float3{a * c0.x + (1.0f - a) * (b[0] * MP_FX_UNIT),
                                 a * c0.y + (1.0f - a) * (b[1] * MP_FX_UNIT),
                                 a * c0.z + (1.0f - a) * (b[2] * MP_FX_UNIT)};
            });
}

// The same blur and share as the full pass, but mixed directly in 16-bit units and without
// geometry or blend row. The walk for each pixel comes from MP_WalkRowSplit and has to be run
// before the sums are used.
void MP_Task_calcPixelFocusReduced_split(TaskFuncParams tp)
{
    const FocusVars& v = *(const FocusVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            FocusSums s{v.f.source, v.lum, MP_temp4_table + 65536 - v.lum[i]};
            walk(s);
            const uint16_t* px = v.f.source + i * 3;
            float b[3];
            focusBlur(s, px, b);
            const float a = focusAlpha(v, x, y);
            uint16_t* out = v.f.destination + i * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)MP_fxSat16(a * (float)px[c] + (1.0f - a) * b[c]);
        });
}

// ---- tilt shift ---------------------------------------------------------------------------------

struct TiltVars {
    // The frame stays first for MP_geoRunPlan. ct is the exponent of the saturation curve, sh that
    // of the blur falloff, and the two points span the sharp line in fractions of the picture.
    MP_EffectFrameVars f;
    MP_Walk walk;
    float ct = 0.0f, sh = 0.0f;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
};
TiltVars s_tilt;

struct TiltSums {
    const uint16_t* src;
    // Integer sums need 64 bits: a full 1001 by 1001 square of white adds up to about 6.6e10,
    // beyond the 32-bit range.
    uint64_t S[3] = {0, 0, 0};
    uint64_t n = 0;
    void visit(int, int, size_t i)
    {
        const uint16_t* c = src + i * 3;
        S[0] += c[0];
        S[1] += c[1];
        S[2] += c[2];
        ++n;
    }
};

void MP_TaskPre1_calcPixelTiltShift(TaskFuncParams tp)
{
    const TiltVars& v = *(const TiltVars*)tp.vars;
    // Dividing by the curve's value at x = 1 makes the last entry 1, so full brightness stays full
    // brightness for every ct.
    const float norm = std::pow(std::log(2.0f), v.ct);
    for (int j = tp.first; j < tp.end; ++j) {
        const float x = (float)j / 65535.0f;
        MP_temp_table[j] = std::pow(std::log(1.0f + x), v.ct) / norm;
        MP_temp2_table[j] = std::pow(x, v.sh);
    }
}

// The blur share at (x, y): 0 on the line, 1 from half a picture away.
inline float tiltShare(const TiltVars& v, int x, int y)
{
    const float u = (float)x / (float)v.f.width, t = (float)y / (float)v.f.height;
    const float Dx = v.x2 - v.x1, Dy = v.y2 - v.y1;
    // If both points coincide the direction is 0 and the substitute divisor only prevents 0 / 0;
    // the distance is then taken from that single point, which gives a round sharp zone.
    float q = Dx * Dx + Dy * Dy;
    if (!(q > 0.0f))
        q = 0.001f;
    // l is not limited to 0..1, so the line runs on past both points. For a level line at half
    // height, a pixel at three quarters height is 0.25 away, reads the table near 0.5 and gets the
    // share 0.5 to the power sh.
    const float l = ((u - v.x1) * Dx + (t - v.y1) * Dy) / q;
    const float ex = u - (v.x1 + l * Dx), ey = t - (v.y1 + l * Dy);
    const float dist = std::sqrt(ex * ex + ey * ey);
    const uint32_t k = 2.0f * dist > 1.0f ? 65535u : MP_fxSat16(2.0f * dist * 65535.0f);
    return MP_temp2_table[k];
}

// The tilt-shift colour of (x, y) from the source colour c (0..1): blur by
// the share, then the saturation curve; out[i] = T_i * ratio (not limited).
inline void tiltColour(const TiltVars& v, int x, int y, float c[3], float out[3])
{
    const float K = tiltShare(v, x, y);
    // Close to the line the share is too small to justify walking the window, so the source colour
    // goes straight to the curve.
    if (K > 0.025f) {
        TiltSums s{v.f.source};
        MP_WalkPixel(v.walk, x, y, s);
        float a[3];
        for (int i = 0; i < 3; ++i)
            a[i] = s.n > 0 ? (float)s.S[i] / ((float)s.n * 65535.0f) : c[i];
        // Three rounds leave (1 - K) cubed of the source: at K = 0.5 only an eighth remains. The
        // average a stays the same throughout.
        for (int round = 0; round < 3; ++round)
            for (int i = 0; i < 3; ++i)
                c[i] = c[i] * (1.0f - K) + a[i] * K;
    }
    const float T[3] = {MP_temp_table[MP_fxSat16(c[0] * 65535.0f)], MP_temp_table[MP_fxSat16(c[1] * 65535.0f)],
                        MP_temp_table[MP_fxSat16(c[2] * 65535.0f)]};
    const float tsum = T[0] + T[1] + T[2];
    // Scaling by the ratio restores the sum of the three channels, so the curve shifts colour
    // against grey but keeps that sum. Black has no sum to divide by and takes 1.
    const float ratio = tsum > 0.0f ? (c[0] + c[1] + c[2]) / tsum : 1.0f;
    for (int i = 0; i < 3; ++i)
        out[i] = T[i] * ratio;
}

// The curve can lift one channel above 1 while the sum is kept, so the result is limited here, not
// in tiltColour.
void MP_Task_calcPixelTiltShift(TaskFuncParams tp)
{
    const TiltVars& v = *(const TiltVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, TiltShiftRows::Shapes, x, y, [&](MP_float3 c0, size_t) {
                float c[3] = {c0.x, c0.y, c0.z}, e[3];
                tiltColour(v, x, y, c, e);
                return MP_float3{MP_min(1.0f, e[0]), MP_min(1.0f, e[1]), MP_min(1.0f, e[2])};
            });
}

void MP_Task_calcPixelTiltShiftReduced(TaskFuncParams tp)
{
    const TiltVars& v = *(const TiltVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            const MP_float3 c0 = MP_fxLoad(v.f.source + i);
            // c is a working copy, because tiltColour overwrites it with the blurred colour.
            float c[3] = {c0.x, c0.y, c0.z}, e[3];
            tiltColour(v, x, y, c, e);
            for (int k = 0; k < 3; ++k)
                v.f.destination[i + k] = MP_fxStoreClamped(e[k]);
        }
}

// Radius and step of both blurs; the rows of lx the walk visits are made
// to belong to this radius. Both take it from their first slider (the focus's
// blur, the tilt-shift's radius), as their records' radius rule does.
MP_Walk blurWalk(const char* kernel, int w, int h, MP_Params* params)
{
    static_assert(int(FocusRows::Blur) == MP_LookupRows::RadiusSlider &&
                  int(TiltShiftRows::Radius) == MP_LookupRows::RadiusSlider);
    const int r0 = MP_EffectPixelRadius(500.0f, params, MP_LookupRows::RadiusSlider);
    int r = 1, step = 1;
    MP_EffectLoopRadius(r0, params, r, step);
    // The weight table reaches 500 to each side. The limit has to come before the window is
    // extended and the walk set up, as both use r.
    if (r > 500)
        r = 500;
    MP_EffectExtendWindow(kernel, params, r);
    return MP_WalkSetup(w, h, r, step, false, params);
}

}  // namespace

int MP_calcPixelFocus(unsigned int width, unsigned int height, unsigned short* source,
                      unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace FocusRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* scratch = lum ? MP_geoScratch(w, h, dbpp) : nullptr;
    // All failures are settled before s_focus or the window changes. The luminance plane is owned
    // here and freed on each way out; freeing null does nothing.
    if (!lum || !scratch || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(lum);
        return -1;
    }
    FocusVars& v = s_focus;
    v = FocusVars{};
    v.walk = blurWalk("MP_calcPixelFocus", w, h, params);
    MP_EffectLuminancePlane(source, lum, nullptr, w, h, params);
    // The weights depend on the radius and widest reach of the walk, so the walk has to be set up
    // first.
    MP_WalkKernelWeights(v.walk.radius, MP_WalkGaussScale(v.walk.radius), MP_imax(v.walk.radius, v.walk.widest));
    MP_EffectTablePass(MP_TaskPre1_calcPixelFocus, &v, params);
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = scratch;
    v.f.geometry_row = Shapes;
    MP_EffectSetBlend(v.f, params, Layer);
    v.cx = MP_geoValue(params, Centre, 0);
    v.cy = MP_geoValue(params, Centre, 1);
    // Slider 1 gives 0 and the widest sharp zone, slider 0 gives 1.99 and the narrowest.
    v.v = 1.99f * MP_pow(1.0f - MP_geoSlider(params, Radius), 0.33f);
    v.lum = lum;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelFocus : MP_Task_calcPixelFocusReduced_split, &v, params, h, 1);
    MP_geoCopyResult(destination, scratch, w, h);
    std::free(lum);
    return 0;
}

int MP_calcPixelTiltShift(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace TiltShiftRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Without working memory nothing is changed, not even the half-widths.
    if (!MP_geoScratch(w, h, dbpp))
        return -1;
    TiltVars& v = s_tilt;
    v = TiltVars{};
    v.walk = blurWalk("MP_calcPixelTiltShift", w, h, params);
    const float s = MP_geoSlider(params, Colour);
    // Both branches meet at ct = 1.25 for slider 0.5, and the upper half rises four times as fast,
    // to 6.25. At slider 0 every table entry is 1, so each channel becomes the mean and the
    // picture turns grey.
    v.ct = 10.0f * (s < 0.5f ? s / 4.0f : s - 0.375f);
    // The addend keeps the exponent above 0; with 0 the share would be 1 even on the line, as 0 to
    // the power 0 is 1.
    v.sh = 3.99f * MP_geoSlider(params, Width) + 0.001f;
    v.x1 = MP_geoValue(params, FocusEdge, 0);
    v.y1 = MP_geoValue(params, FocusEdge, 1);
    v.x2 = MP_geoValue(params, FocusEdge, 2);
    v.y2 = MP_geoValue(params, FocusEdge, 3);
    // The last field keeps its default, so the stripes run one after another, with a message after
    // each.
    const MP_GeoPlan plan{Shapes, Layer, 1, MP_TaskPre1_calcPixelTiltShift, MP_Task_calcPixelTiltShift,
                          MP_Task_calcPixelTiltShiftReduced};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}
