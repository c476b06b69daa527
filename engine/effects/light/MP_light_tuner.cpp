// Relief lighting: the light tuner ("Lichttuner") and the photo reflector
// ("Foto-Reflektor") treat the luminance as a height field, estimate its
// slope with a signed Gaussian-derivative neighbourhood and light it from the
// chosen position: the tuner scales the pixel by the lighting of its slope,
// the reflector adds coloured light in proportion to it.
#include <cmath>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/light/MP_light_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// Shades a picture from the slope of its luminance. runLight fills the shared s_light and runs the
// steps in order: the luminance map, the signed weights, for the tuner a power table in
// MP_temp_table, and last the main pass. There a Slope object gathers differences over each
// pixel's neighbourhood, and relight or the split pass turns its two slopes into a factor or an
// added amount. Both effects use the same tasks, and the reflector flag picks the formula. Since
// s_light and the table are shared, one run must end before the next starts.
constexpr int kMaxRadius = 50;  // the largest radius the weight rows are laid out for

struct LightVars {
    MP_EffectFrameVars f;
    MP_Walk walk;
    float lightx, lighty, lightz, lightlen;
    float lightexponent;
    float refl[3];
    float reflScale;  // 1 / (max(refl) + 0.001)
    bool reflector;
    const float* lum_map;
    // Signed weights and their magnitudes, index 500 + offset, written out to
    // the widest offset the walk can reach.
    float wsigned[1001];
    float wabs[1001];
};
LightVars s_light;

void MP_TaskPre2_calcPixelLightTuner(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    // Weights in 1/16384 keep the sum in 32 bits: with lumr, lumg and lumb adding up to 1, the
    // largest value is 16384 * 65535, about half of what int32_t holds.
    const int32_t ar = (int32_t)(16384.0f * tp.params->lumr), ag = (int32_t)(16384.0f * tp.params->lumg),
                  ab = (int32_t)(16384.0f * tp.params->lumb);
    float* lum = const_cast<float*>(v.lum_map);
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* px = v.f.source + i * 3;
        lum[i] = (float)((ag * px[1] + ar * px[0] + ab * px[2]) >> 14) * MP_FX_UNIT;
    }
}
void MP_TaskPre2_calcPixelAddReflector(TaskFuncParams tp) { MP_TaskPre2_calcPixelLightTuner(tp); }

void MP_TaskPre1_calcPixelLightTuner(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    // The table saves tunerFactor a pow for each pixel. Its last entry is k / 2 + 1, so k = 1.001
    // gives about 1.5 at full light.
    const float k = v.lightexponent;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, k) * (k * 0.5f + 1.0f);
}

// The slope sums of one pixel.
struct Slope {
    const LightVars* v;
    float L0;
    float Sx = 0, Nx = 0, Sy = 0, Ny = 0;
    float rowSum = 0;
    int rowCount = 0;
    void beginRow(int)
    {
        rowSum = 0;
        rowCount = 0;
    }
    // A darker neighbour on the right and a brighter one on the left both push Sx up, so a steady
    // ramp adds up while equal differences on both sides cancel. Nx sums only the weights visited,
    // so the slope stays a weighted mean whatever part of the neighbourhood the walk covers.
    void visit(int, int kx, size_t i)
    {
        const float d = L0 - v->lum_map[i];
        Sx += d * v->wsigned[500 + kx];
        Nx += v->wabs[500 + kx];
        rowSum += d;
        ++rowCount;
    }
    void endRow(int ky)
    {
        Sy += v->wsigned[500 + ky] * rowSum;
        Ny += (float)rowCount * v->wabs[500 + ky];
    }
    // If only offset 0 was visited, the weights are 0 and so is Sx; returning it avoids 0 / 0.
    float gx() const { return Nx > 0.0f ? Sx / Nx : Sx; }
    float gy() const { return Ny > 0.0f ? Sy / Ny : Sy; }
};

inline float tunerFactor(const LightVars& v, const Slope& s)
{
    const float gx = s.gx(), gy = s.gy();
    // The cosine between the light direction and the surface normal (gx, gy, 1). On flat ground
    // with the light in the middle it is 1, which reads the top of the table.
    const float c = (v.lightx * gx + v.lighty * gy + v.lightz) / (std::sqrt(gy * gy + gx * gx + 1.0f) * v.lightlen);
    const float a = std::fabs(c) * 65535.0f;
    // fabs lights slopes facing away like those facing the light. Rounding can lift a past 65535,
    // and a NaN fails both tests and reads entry 0.
    return MP_temp_table[a >= 65535.0f ? 65535 : (a > 0.0f ? (int)a : 0)];
}

inline float reflectorAmount(const LightVars& v, const Slope& s)
{
    const float gx = s.gx(), gy = s.gy();
    // The normal's third part is 0.125, whose square is the 0.015625 under the root, so the same
    // slope counts eight times as much as in tunerFactor.
    const float c =
        (gx * v.lightx + gy * v.lighty + 0.125f * v.lightz) / (std::sqrt(gx * gx + gy * gy + 0.015625f) * v.lightlen);
    // L0 as a factor keeps dark pixels dark. Flat ground at L0 = 0.5 with the light in the middle
    // gets 0.95 * 0.5 * 3.0005 * 0.15, about 0.21.
    return 0.95f * s.L0 * (std::pow(std::fabs(c), 4.001f) * (1.0f + 4.001f * 0.5f)) * v.lightlen;
}

inline MP_float3 relight(const LightVars& v, MP_float3 c, const Slope& s)
{
    if (v.reflector) {
        const float a = reflectorAmount(v, s);
        return MP_float3{c.x + v.refl[0] * v.reflScale * a, c.y + v.refl[1] * v.reflScale * a,
                         c.z + v.refl[2] * v.reflScale * a};
    }
    const float f = tunerFactor(v, s);
    return MP_float3{f * c.x, f * c.y, f * c.z};
}

void MP_Task_calcPixelLightTuner(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    const int shapes = v.reflector ? int(AddReflectorRows::Shapes) : int(LightTunerRows::Shapes);
    MP_EffectFullRows(v.f, tp.params, shapes, tp.first, tp.end, [&](MP_float3 c0, size_t i) {
        Slope s{&v, v.lum_map[i]};
        MP_WalkPixel(v.walk, (int)(i % (size_t)v.f.width), (int)(i / (size_t)v.f.width), s);
        return relight(v, c0, s);
    });
}
void MP_Task_calcPixelAddReflector(TaskFuncParams tp) { MP_Task_calcPixelLightTuner(tp); }

void MP_Task_calcPixelLightTunerReduced_split(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            Slope s{&v, v.lum_map[i]};
            walk(s);
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            if (v.reflector) {
                const float a = reflectorAmount(v, s);
                for (int c = 0; c < 3; ++c)
                    out[c] = MP_fxStoreClamped((float)in[c] * MP_FX_UNIT + v.refl[c] * v.reflScale * a);
            } else {
                const float f = tunerFactor(v, s);
                for (int c = 0; c < 3; ++c) {
                    // f is not negative for a sharpness of 0 or more, so only the top is clamped:
                    // 50000 * 1.5 stops at 65535. The arithmetic mirrors relight; change both
                    // together.
                    const float x1 = (float)in[c] * f;
                    out[c] = x1 > 65535.0f ? 65535 : (uint16_t)(int)x1;
                }
            }
        });
}
void MP_Task_calcPixelAddReflectorReduced_split(TaskFuncParams tp) { MP_Task_calcPixelLightTunerReduced_split(tp); }

int safeRadius(float r)
{
    // The bounds are tested before the cast, because converting a NaN or a huge float to int is
    // undefined. 0.4 and NaN give 1; 72.9 and 5000 both give 50.
    const int k = (r > 0.0f && r < 1000.0f) ? (int)r : (r >= 1000.0f ? kMaxRadius : 0);
    return k < 1 ? 1 : (k > kMaxRadius ? kMaxRadius : k);
}

int runLight(int w, int h, const uint16_t* source, uint16_t* destination, MP_Params* params, bool reflector)
{
    const auto& p = params->p;
    const float psf = params->previewscalingfactor, ukm = params->unit_kernel_multiplier;
    // Capped: the weight rows hold offsets up to 50 on either side.
    const int r =
        reflector ? safeRadius(25.0f * psf * ukm) : safeRadius(50.0f * p[LightTunerRows::Radius][0] * psf * ukm);
    float* lum = static_cast<float*>(MP_EffectScratch(w, h, 4));
    if (!lum)
        return -1;
    const int geometryRow = reflector ? int(AddReflectorRows::Shapes) : int(LightTunerRows::Shapes);
    const int blendRow = reflector ? int(AddReflectorRows::Layer) : int(LightTunerRows::Layer);
    if (MP_calcPrepareGeometry(w, h, geometryRow, params) != 0)
        return -1;
    LightVars& v = s_light;
    v.f = MP_EffectFrameVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.lum_map = lum;
    v.reflector = reflector;
    v.walk = MP_WalkSetup(w, h, r, 1, MP_UI_GetPanoramaMode() != 0, params);
    MP_EffectRowPrePass(reflector ? MP_TaskPre2_calcPixelAddReflector : MP_TaskPre2_calcPixelLightTuner, &v, params,
                        h);

    const float var = (float)r * (float)r;
    const int J = MP_imax(r, v.walk.widest);
    // With r = 10 the weight at offset 5 is exp(-0.25) / 314.16, about 0.0025, and at -5 its
    // negative. The factor 1 / (pi r^2) cancels in gx() and gy(). Offsets beyond J are set to 0,
    // which clears the wider weights of an earlier run.
    for (int j = -500; j <= 500; ++j) {
        float wj = 0.0f;
        if (j != 0 && j >= -J && j <= J)
            wj = (j > 0 ? 1.0f : -1.0f) / (var * 3.1415927f) * std::exp(-(float)(j * j) / var);
        v.wsigned[500 + j] = wj;
        v.wabs[500 + j] = std::fabs(wj);
        if (j >= -kMaxRadius && j <= kMaxRadius) {
            localexp[0][kMaxRadius + j] = wj;
            localexp[1][kMaxRadius + j] = std::fabs(wj);
        }
    }
    if (reflector) {
        v.lightx = (p[AddReflectorRows::Position][0] - 0.5f) * 0.5f;
        v.lighty = 0.5f * (p[AddReflectorRows::Position][1] - 0.5f);
        v.lightz = 0.15f;
        v.lightexponent = 4.001f;
        for (int c = 0; c < 3; ++c)
            v.refl[c] = p[AddReflectorRows::Colour][2 + c];
        // Brings the strongest channel close to 1, so the colour sets the tint and hardly the
        // strength; the 0.001 avoids a division by zero for black.
        v.reflScale = 1.0f / (MP_max(v.refl[0], MP_max(v.refl[1], v.refl[2])) + 0.001f);
    } else {
        v.lightx = (p[LightTunerRows::Position][0] - 0.5f) * 0.5f;
        v.lighty = 0.5f * (p[LightTunerRows::Position][1] - 0.5f);
        v.lightz = 0.1f;
        v.lightexponent = 2.0f * p[LightTunerRows::LightSharpness][0] + 0.001f;
        MP_EffectTablePass(MP_TaskPre1_calcPixelLightTuner, &v, params);
    }
    // lightz is 0.15 or 0.1, so this divisor cannot be 0 wherever the light stands.
    v.lightlen = std::sqrt(v.lightx * v.lightx + v.lighty * v.lighty + v.lightz * v.lightz);
    // The full pass goes through MP_EffectFullRows with the blend settings and the shapes row; the
    // reduced one writes the lit pixel straight to the destination.
    const bool full = MP_EffectFullPassNeeded(params, blendRow);
    MP_EffectSetBlend(v.f, params, blendRow);
    MP_TaskFunc pass = reflector ? (full ? MP_Task_calcPixelAddReflector : MP_Task_calcPixelAddReflectorReduced_split)
                                 : (full ? MP_Task_calcPixelLightTuner : MP_Task_calcPixelLightTunerReduced_split);
    MP_EffectMainPass(pass, &v, params, h, 1);
    return 0;
}

}  // namespace

int MP_calcPixelLightTuner(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    // Refused arguments return 0 like a finished run; -1 is left for missing memory or failed
    // geometry.
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runLight((int)width, (int)height, source, destination, params, false);
}

int MP_calcPixelAddReflector(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runLight((int)width, (int)height, source, destination, params, true);
}
