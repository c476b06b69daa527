// Effects whose strength at a pixel depends on where the pixel lies: the
// vignette, the centre light, and the graduated brightness and colour that
// grow with the distance from a line.
#include <cfloat>
#include <cmath>

#include "effects/position/MP_position_drivers.h"
#include "effects/colour/MP_colour.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/position/MP_position_rows.h"

namespace {

// Resets the frame part of a static record and fills it for a new run. Assigning a fresh value
// first keeps settings of an earlier run from leaking in. Just f is touched, so values a driver
// has already put elsewhere in the record, such as the sharpness or gamma its table needs, survive
// this call.
void startPass(MP_EffectFrameVars& f, int w, int h, const uint16_t* src, uint16_t* dst, const MP_Params* params,
               int blendRow)
{
    f = MP_EffectFrameVars{};
    f.width = w;
    f.height = h;
    f.source = src;
    f.destination = dst;
    MP_EffectSetBlend(f, params, blendRow);
}
// 0 below 0, 65535 above, else the truncation (not a number gives 0).
inline uint16_t store16(float x) { return (uint16_t)MP_colourIndex(x); }

// ---- vignette and centre light -----------------------------------------------------------------

struct RadialVars {
    MP_EffectFrameVars f;
    // For an intensity setting of 0 to 1, vignette runs from -1.95 (darkest edge) over 0 (no
    // effect) to 1.95 (brightest edge). The sign picks darkening or brightening, the size sets the
    // strength.
    float vignette, sharpness, aspect, centerx, centery;
    float colrgb[3];
    // Exponent changes for the centre light, in the middle and at the rim; the vignette does not
    // read them.
    float center, border;
};
// Shared by the vignette and the centre light. The tasks get a pointer to it, so its contents must
// stay put until the main pass has finished, and one run must end before another begins.
RadialVars s_radial;

// Scale of the x and y distances: fractions of the side ("Motiv") at aspect
// 1, units of the shorter side (a circle) at 0.
inline void radialScale(const RadialVars& v, float& sx, float& sy)
{
    // For 6000 x 4000 pixels, aspect 0 gives sx = 1.5 and sy = 1, so equal distances form a circle
    // in pixels. Aspect 1 gives 1 and 1, an ellipse that follows the picture's sides, and 0.5
    // gives 1.25 and 1.
    const float s = (float)MP_min(v.f.width, v.f.height);
    sx = v.aspect + (1.0f - v.aspect) * (float)v.f.width / s;
    sy = v.aspect + (1.0f - v.aspect) * (float)v.f.height / s;
}

// Tabulates the cosine falloff so that vignettePixel needs no pow per pixel. The exponent comes
// from v.sharpness, which has to be set before this pass runs.
void MP_TaskPre1_calcPixelVignette(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const RadialVars& v = *(const RadialVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, 3.0f * v.sharpness);
}

// The vignette on channel values c (any scale) with luminance L on that scale.
inline void vignettePixel(float dx, float dy, const RadialVars& v, const float c[3], float L, float out[3])
{
    // At the largest strength, 1.95, dz is still 0.05. It therefore stays above zero, and the
    // square root below cannot be zero even at the centre, where dx and dy are both 0.
    const float dz = 2.0f - std::fabs(v.vignette);
    // The looked-up value is the cosine dz / length raised to 3 * sharpness. With vignette 1,
    // sharpness 1 and a distance of 1, the cosine is 0.707 and alpha about 0.354.
    const float alpha = MP_temp_table[MP_fxLevel(65535.0f * dz / std::sqrt(dx * dx + dy * dy + dz * dz))];
    // Share of the pixel's own colour against the tint: full tint up to alpha 0.25, pure picture
    // from 0.75. The alpha of 0.354 above gives about 0.21.
    const float vv = MP_colourClamp01((alpha - 0.25f) * 2.0f);
    // q is 0 at zero strength, which returns the pixel unchanged, and reaches 1 at a strength of
    // 0.5. Beyond that 1 - q turns negative and the original is subtracted. The centre still keeps
    // its value, because alpha and vv are 1 there and the two parts add up to c.
    const float q = std::sqrt(std::fabs(2.0f * v.vignette));
    // An angle value of 0 would make the brightening gain infinite and a black
    // pixel 0 x infinity; the smallest normal float keeps black black and the
    // corners still reach white.
    const float gamma = v.vignette > 0.0f ? 1.0f / MP_max(alpha, FLT_MIN) : alpha;
    for (int k = 0; k < 3; ++k)
        out[k] = (1.0f - q) * c[k] + (c[k] * vv + v.colrgb[k] * L * (1.0f - vv)) * q * gamma;
}
// Works directly on 16-bit levels. The three channels are copied to c before anything is stored,
// so source and destination may be the same buffer. store16 catches the negative or too large
// results vignettePixel can give.
void MP_Task_calcPixelVignetteReduced(TaskFuncParams tp)
{
    const RadialVars& v = *(const RadialVars*)tp.vars;
    const MP_Params* p = tp.params;
    float sx, sy;
    radialScale(v, sx, sy);
    for (int y = tp.first; y < tp.end; ++y) {
        const float dy = ((float)y / (float)v.f.height - v.centery) * sy;
        size_t i = (size_t)y * (size_t)v.f.width;
        for (int x = 0; x < v.f.width; ++x, ++i) {
            const uint16_t* in = v.f.source + i * 3;
            const float c[3] = {(float)in[0], (float)in[1], (float)in[2]};
            const float L = p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
            float o[3];
            vignettePixel(((float)x / (float)v.f.width - v.centerx) * sx, dy, v, c, L, o);
            uint16_t* out = v.f.destination + i * 3;
            out[0] = store16(o[0]);
            out[1] = store16(o[1]);
            out[2] = store16(o[2]);
        }
    }
}
void MP_Task_calcPixelVignette(TaskFuncParams tp)
{
    const RadialVars& v = *(const RadialVars*)tp.vars;
    const MP_Params* p = tp.params;
    float sx, sy;
    radialScale(v, sx, sy);
    const size_t w = (size_t)v.f.width;
    MP_colourFullRows(v.f, tp.params, VignetteRows::Shapes, tp.first, tp.end, [&](MP_float3 c0, size_t i) {
        // The row helper hands over a flat pixel index, so column and row are recovered from it
        // with the image width.
        const int x = (int)(i % w), y = (int)(i / w);
        const float c[3] = {c0.x, c0.y, c0.z};
        const float L = p->lumr * c0.x + p->lumg * c0.y + p->lumb * c0.z;
        float o[3];
        vignettePixel(((float)x / (float)v.f.width - v.centerx) * sx, ((float)y / (float)v.f.height - v.centery) * sy,
                      v, c, L, o);
        return MP_float3{o[0], o[1], o[2]};
    });
}

// Gives one exponent for all three channels, below 1 to brighten and above 1 to darken values
// between 0 and 1. Both branches meet at exponent 1 at a distance of 0.5, so no ring shows there.
inline float centreExponent(float dx, float dy, const RadialVars& v)
{
    // This is 1.5 - 2 * distance. At the centre d is 1.5 and the exponent 1 - center, so center 1
    // gives 0, which turns even black to white, and center -1 gives 2.
    const float d = 1.0f - (2.0f * std::sqrt(dx * dx + dy * dy) - 0.5f);
    if (d > 0.5f)
        return 1.0f - MP_colourClamp01(d - 0.5f) * v.center;
    // The rim term grows from 0 at distance 0.5 to its full size at distance 1. Cubing strengthens
    // it: border 0.5 ends at 1.5 cubed, 3.375, and border -1 ends at 0.
    const float e = 1.0f + MP_colourClamp01(1.0f - (d + 0.5f)) * v.border;
    return e * e * e;
}
void MP_Task_calcPixelCenterLightReduced(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const RadialVars& v = *(const RadialVars*)tp.vars;
    float sx, sy;
    radialScale(v, sx, sy);
    for (int y = tp.first; y < tp.end; ++y) {
        const float dy = ((float)y / (float)v.f.height - v.centery) * sy;
        size_t i = (size_t)y * (size_t)v.f.width;
        for (int x = 0; x < v.f.width; ++x, ++i) {
            const float e = centreExponent(((float)x / (float)v.f.width - v.centerx) * sx, dy, v);
            for (int k = 0; k < 3; ++k)
                v.f.destination[i * 3 + k] =
                    MP_colourStore(std::pow((float)v.f.source[i * 3 + k] * MP_FX_UNIT, e));
        }
    }
}
void MP_Task_calcPixelCenterLight(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const RadialVars& v = *(const RadialVars*)tp.vars;
    float sx, sy;
    radialScale(v, sx, sy);
    const size_t w = (size_t)v.f.width;
    MP_colourFullRows(v.f, tp.params, CenterLightRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const int x = (int)(i % w), y = (int)(i / w);
        const float e = centreExponent(((float)x / (float)v.f.width - v.centerx) * sx,
                                       ((float)y / (float)v.f.height - v.centery) * sy, v);
        return MP_float3{std::pow(c.x, e), std::pow(c.y, e), std::pow(c.z, e)};
    });
}

// ---- graduated brightness and colour ----------------------------------------------------------------

struct LineVars {
    MP_EffectFrameVars f;
    // The brightness effect uses gamma and softness; the colour effect uses size, blend and
    // colorf. Both use the line's two points, given as fractions of width and height.
    float gamma, softness, size, blend;
    float p1x, p1y, p2x, p2y;
    float colorf[3];
};
LineVars s_line;

// Squared offset of (X, Y) from the nearest point of the infinite line.
inline float lineDistance2(float X, float Y, const LineVars& v)
{
    const float ux = v.p2x - v.p1x, uy = v.p2y - v.p1y;
    const float l = ux * ux + uy * uy;
    // If both points coincide, ux and uy are 0, lambda becomes 0 whatever this factor is, and the
    // result is the squared distance from that point. The fallback just avoids dividing by zero.
    const float iota = l > 0.0f ? 1.0f / l : 1.0f / 0.001f;
    // Position of the foot point along the line, 0 at the first point and 1 at the second, not
    // clamped. For a line from (0, 0.5) to (1, 0.5), the point (0.3, 0.9) gives lambda 0.3 and a
    // squared distance of 0.16.
    const float lambda = (ux * X + uy * Y - (v.p1y * uy + v.p1x * ux)) * iota;
    const float px = X - (ux * lambda + v.p1x), py = Y - (lambda * uy + v.p1y);
    return px * px + py * py;
}

void MP_TaskPre1_calcPixelTiltGamma(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const LineVars& v = *(const LineVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, v.gamma);
}
// Integer counterpart of the float table, holding 16-bit levels for the fixed-point mix in the
// reduced pass.
void MP_TaskPre165535_calcPixelTiltGamma(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const LineVars& v = *(const LineVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_itemp_table[i] = MP_colourInt(std::pow((float)i * MP_FX_UNIT, v.gamma) * 65535.0f);
}
// Halving the exponent takes the square root of d2 along the way, so the weight is distance to the
// power softness + 1. At distance 0.4, softness 0 gives 0.4 and softness 2 gives 0.064.
inline float tiltWeight(float d2, const LineVars& v) { return MP_min(1.0f, std::pow(d2, (v.softness + 1.0f) * 0.5f)); }

void MP_Task_calcPixelTiltGammaReduced(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const LineVars& v = *(const LineVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const float Y = (float)y / (float)v.f.height;
        size_t i = (size_t)y * (size_t)v.f.width;
        for (int x = 0; x < v.f.width; ++x, ++i) {
            const float F = tiltWeight(lineDistance2((float)x / (float)v.f.width, Y, v), v);
            // Weight in 14-bit fixed point, where 16384 is 1. The two weights sum to 16384, hence
            // the shift by 14 below: at 8192, a level of 20000 with a table value of 30000 becomes
            // 25000.
            const int64_t wgt = F >= 1.0f ? 16384 : (F > 0.0f ? (int64_t)(F * 16384.0f) : 0);
            for (int k = 0; k < 3; ++k) {
                const int64_t c = v.f.source[i * 3 + k];
                v.f.destination[i * 3 + k] =
                    (uint16_t)MP_colourIndexInt(((16384 - wgt) * c + wgt * (int64_t)MP_itemp_table[c]) >> 14);
            }
        }
    }
}
void MP_Task_calcPixelTiltGamma(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const LineVars& v = *(const LineVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_colourFullRows(v.f, tp.params, TiltGammaRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const float X = (float)(i % w) / (float)v.f.width, Y = (float)(i / w) / (float)v.f.height;
        const float F = tiltWeight(lineDistance2(X, Y, v), v);
        // Just the curve part is rounded to a table index; the unchanged part keeps the float
        // precision of ch.
        auto g = [&](float ch) { return F * MP_temp_table[MP_colourIndex(65535.0f * ch)] + ch * (1.0f - F); };
        return MP_float3{g(c.x), g(c.y), g(c.z)};
    });
}

// The driver sets size to twice the width setting, so a setting of 0.5 reaches full tint at
// distance 0.5, and 0 leaves t at 0 everywhere.
inline float tiltColourT(float d2, const LineVars& v) { return MP_min(1.0f, 2.0f * v.size * std::sqrt(d2)); }

void MP_Task_calcPixelTiltColorReduced(TaskFuncParams tp)
{
    const LineVars& v = *(const LineVars*)tp.vars;
    const MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y) {
        const float Y = (float)y / (float)v.f.height;
        size_t i = (size_t)y * (size_t)v.f.width;
        for (int x = 0; x < v.f.width; ++x, ++i) {
            const float t = tiltColourT(lineDistance2((float)x / (float)v.f.width, Y, v), v);
            const uint16_t* in = v.f.source + i * 3;
            // L is scaled to 0..1 while U stays on the 16-bit scale; that is why the tint is
            // multiplied by 65535 and P is scaled down again.
            const float L = (p->lumr * (float)in[0] + p->lumg * (float)in[1] + p->lumb * (float)in[2]) * MP_FX_UNIT;
            float U[3];
            for (int k = 0; k < 3; ++k)
                U[k] = (float)in[k] * (1.0f - t) + v.colorf[k] * 65535.0f * t * L;
            // The added 0.001 keeps the division below defined for black pixels, where L and the
            // mix are both 0.
            const float P = (p->lumr * U[0] + p->lumg * U[1] + p->lumb * U[2]) * MP_FX_UNIT + 0.001f;
            // Pulls the tinted pixel back towards its original luminance. With L 0.5 and P 0.25,
            // blend 1 doubles the channels and blend 0 leaves them as mixed.
            const float k = 1.0f - v.blend + L / P * v.blend;
            for (int c = 0; c < 3; ++c)
                v.f.destination[i * 3 + c] = store16(U[c] * k);
        }
    }
}
void MP_Task_calcPixelTiltColor(TaskFuncParams tp)
{
    const LineVars& v = *(const LineVars*)tp.vars;
    const MP_Params* p = tp.params;
    const size_t w = (size_t)v.f.width;
    MP_colourFullRows(v.f, tp.params, TiltColorRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const float X = (float)(i % w) / (float)v.f.width, Y = (float)(i / w) / (float)v.f.height;
        const float t = tiltColourT(lineDistance2(X, Y, v), v);
        const float L = p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
        const float u[3] = {c.x * (1.0f - t) + v.colorf[0] * L * t, c.y * (1.0f - t) + v.colorf[1] * L * t,
                            c.z * (1.0f - t) + v.colorf[2] * L * t};
        // Same luminance correction as in the reduced pass, but with every value on the 0..1
        // scale. The gain can exceed 1, hence the cap on the next line.
        const float k = L / (p->lumr * u[0] + p->lumg * u[1] + p->lumb * u[2] + 0.001f) * v.blend + (1.0f - v.blend);
        return MP_float3{MP_min(1.0f, u[0] * k), MP_min(1.0f, u[1] * k), MP_min(1.0f, u[2] * k)};
    });
}

void readLine(LineVars& v, const MP_Params* params, int row)
{
    v.p1x = params->p[row][0];
    v.p1y = params->p[row][1];
    v.p2x = params->p[row][2];
    v.p2y = params->p[row][3];
}

}  // namespace

// ---- drivers ------------------------------------------------------------------------------------

int MP_calcPixelVignette(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace VignetteRows;
    // Rejected arguments return 0, before any static state or pixel is touched; failed geometry
    // preparation returns -1.
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Must come before the table pass, which reads it. Settings of 0, 0.5 and 1 give 1, 12.25 and
    // 36.
    s_radial.sharpness = (1.0f + 5.0f * p[Sharpness][0]) * (1.0f + 5.0f * p[Sharpness][0]);
    MP_EffectTablePass(MP_TaskPre1_calcPixelVignette, &s_radial, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_radial.f, w, h, source, destination, params, Layer);
    const float d = p[Intensity][0] - 0.5f;
    s_radial.vignette = (d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f)) * std::fabs(d) * 3.9f;
    s_radial.aspect = p[AspectRatio][0];
    s_radial.centerx = p[Position][0];
    s_radial.centery = p[Position][1];
    for (int k = 0; k < 3; ++k)
        s_radial.colrgb[k] = p[Hue][2 + k];
    MP_EffectMainPass(full ? MP_Task_calcPixelVignette : MP_Task_calcPixelVignetteReduced, &s_radial, params, h, 4);
    return 0;
}

int MP_calcPixelCenterLight(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace CenterLightRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_radial.f, w, h, source, destination, params, Layer);
    s_radial.center = 2.0f * p[Centre][0] - 1.0f;
    // Inverted against the setting: 0 gives 1, which darkens the rim, 0.5 gives 0, no change, and
    // 1 gives -1, which brightens it.
    s_radial.border = (1.0f - p[Edges][0]) * 2.0f - 1.0f;
    s_radial.aspect = p[Aspect][0];
    s_radial.centerx = p[Position][0];
    s_radial.centery = p[Position][1];
    MP_EffectMainPass(full ? MP_Task_calcPixelCenterLight : MP_Task_calcPixelCenterLightReduced, &s_radial, params, h,
                      4);
    return 0;
}

int MP_calcPixelTiltGamma(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace TiltGammaRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // A brightness of 0.5 gives gamma 1, no change. Above 1 the value is cubed, so setting 0 gives
    // 1.9 cubed, about 6.86, while setting 1 gives 0.1. The table pass below needs the finished
    // gamma.
    const float g = (1.0f - p[Brightness][0]) * 1.8f + 0.1f;
    s_line.gamma = g > 1.0f ? g * g * g : g;
    // Only the table the chosen pass reads is built.
    MP_EffectTablePass(full ? MP_TaskPre1_calcPixelTiltGamma : MP_TaskPre165535_calcPixelTiltGamma, &s_line, params);
    startPass(s_line.f, w, h, source, destination, params, Layer);
    s_line.softness = 2.0f * p[Softness][0];
    readLine(s_line, params, Position);
    MP_EffectMainPass(full ? MP_Task_calcPixelTiltGamma : MP_Task_calcPixelTiltGammaReduced, &s_line, params, h, 8);
    return 0;
}

int MP_calcPixelTiltColor(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace TiltColorRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // No table pass is needed here, since both tint passes compute straight from the record. The
    // remaining fields must be filled before the main pass starts.
    startPass(s_line.f, w, h, source, destination, params, Layer);
    s_line.size = 2.0f * p[Width][0];
    s_line.blend = p[Intensity][0];
    readLine(s_line, params, Position);
    for (int k = 0; k < 3; ++k)
        s_line.colorf[k] = p[Hue][2 + k];
    MP_EffectMainPass(full ? MP_Task_calcPixelTiltColor : MP_Task_calcPixelTiltColorReduced, &s_line, params, h, 8);
    return 0;
}
