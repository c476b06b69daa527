// "Weiches Relief" and "Folie": the wax image's slope-and-light machinery on
// other inputs. The soft relief lights a luminance smoothed over a large
// wrapped box and tones the lit colour towards a tint at the same luminance;
// the foil lays the light factor over the picture as a glossy film (each
// channel becomes the larger of itself and the factor).
#include <cmath>
#include <cstdlib>

#include "blocks/MP_calc_blur.h"
#include "effects/paint/MP_paint_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/paint/MP_paint_relief.h"
#include "effects/paint/MP_paint_rows.h"
#include "hdr/MP_calc_hdr_rows.h"

namespace {

// Lights each pixel by the slope of a luminance plane around it. Both entry points keep one order:
// a pre-pass fills the plane through s_plane, the slope weights are filled, startVars resets
// s_relief, the light table is built from its light, and the main pass runs. The per-pixel
// functions then only read the plane, the weights and MP_temp_table, so all three must be complete
// before the main pass starts. The state is file-wide and is overwritten by every run, so runs
// must follow one another.
struct ReliefVars {
    MP_EffectFrameVars f;
    const float* lum = nullptr;
    int16_t* half = nullptr;  // soft relief: half-luminance plane
    MP_PaintLight light;
    MP_Walk walk;
    float k = 0.0f;           // tint strength
    MP_float3 tint{0, 0, 0};
    // Slope gain: a larger value tilts the normal further for the same luminance difference. The
    // soft relief sets 40, the foil 10.
    float norm = 10.0f;
};
ReliefVars s_relief;

// ---- arithmetic --------------------------------------------------------------------------------

inline float lumOf(const MP_Params* p, MP_float3 v) { return p->lumr * v.x + p->lumg * v.y + p->lumb * v.z; }

// Lc is passed apart from the plane because the two may differ: the soft relief compares the
// pixel's own unsmoothed luminance with smoothed neighbours, while the foil takes both from the
// same plane.
inline float lightFactor(const ReliefVars& v, int x, int y, float Lc)
{
    // The pointers sit at the centre of each weight run, so negative offsets are valid: W covers
    // flat entries 0..100 and A 1001..1101. This holds only while the window radius stays within
    // 50.
    const float* flat = &localexp[0][0];
    MP_PaintSlopeAcc acc{v.lum, flat + 50, flat + 1051, Lc};
    MP_WalkPixel(v.walk, x, y, acc);
    float Gx, Gy;
    MP_PaintSlopes(acc, v.norm, Gx, Gy);
    // The factor can exceed 1. With e = 1, a facing of 0.5 gives index 32767 and about 0.5 * 1.5 =
    // 0.75, while a facing of 1 gives 1.5.
    return MP_temp_table[MP_PaintLightIndex(MP_PaintFacing(Gx, Gy, v.light))];
}

inline MP_float3 clamp01(MP_float3 c)
{
    auto cl = [](float a) { return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); };
    return MP_float3{cl(c.x), cl(c.y), cl(c.z)};
}

// One toning step: the direction of tint + base at the luminance of base,
// mixed with the shaded colour by k.
inline MP_float3 tone(const MP_Params* p, MP_float3 t, MP_float3 base, MP_float3 shaded, float k)
{
    const MP_float3 d = MP_normalize(MP_float3{t.x + base.x, t.y + base.y, t.z + base.z});
    // Scales the unit vector d so that it brings k times the luminance of base; the 0.001 keeps
    // the division finite when d has no luminance. With base at 0.5, d at 0.6 and k = 0.5, a is
    // about 0.416, which adds 0.25, and the shaded half adds the other 0.25.
    const float a = lumOf(p, base) / (lumOf(p, d) + 0.001f) * k;
    const float u = 1.0f - k;
    return MP_float3{d.x * a + shaded.x * u, d.y * a + shaded.y * u, d.z * a + shaded.z * u};
}

inline MP_float3 softReliefColour(const ReliefVars& v, const MP_Params* p, MP_float3 c, int x, int y)
{
    const float M = lightFactor(v, x, y, lumOf(p, c));
    const MP_float3 s0{c.x * M, c.y * M, c.z * M};
    const MP_float3 s1 = tone(p, v.tint, s0, s0, v.k);
    // The second step takes its direction and luminance from the first result but mixes with the
    // untoned s0 again, so the hue moves further towards the tint while k = 0 still yields plain
    // s0.
    const MP_float3 s2 = tone(p, v.tint, s1, s0, v.k);
    return clamp01(s2);
}

inline MP_float3 foilColour(const ReliefVars& v, MP_float3 c, size_t i, int x, int y)
{
    const float M = lightFactor(v, x, y, v.lum[i]);
    // Channels below the factor are lifted to it and the rest stay: (0.2, 0.6, 0.9) with M = 0.5
    // becomes (0.5, 0.6, 0.9).
    return MP_float3{c.x > M ? c.x : M, c.y > M ? c.y : M, c.z > M ? c.z : M};
}

// ---- passes --------------------------------------------------------------------------------------

struct PlaneVars {
    int width;
    const uint16_t* source;
    // Null in a foil run, whose pre-pass writes lum directly.
    int16_t* half;
    float* lum;
};
PlaneVars s_plane;

// Half the 16-bit luminance (0..32767) of every pixel.
void MP_TaskPre3_calcPixelSoftRelief(TaskFuncParams tp)
{
    const PlaneVars& v = *(const PlaneVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            // The shift makes the value fit the signed 16-bit plane that the blur works on: 65535
            // becomes 32767.
            v.half[i] = (int16_t)(MP_EffectLuminance(v.source + 3 * i, nullptr, tp.params) >> 1);
        }
}

void MP_TaskPre2_calcPixelSoftRelief(TaskFuncParams tp)
{
    const PlaneVars& v = *(const PlaneVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            // Undoes the halving, so that the plane has the same 0..1 scale as the luminance
            // lightFactor gets as Lc: 32768 was stored as 16384 and comes back as 0.5.
            v.lum[i] = (float)v.half[i] * (1.0f / 32768.0f);
        }
}

void MP_TaskPre2_calcPixelPlastics(TaskFuncParams tp)
{
    const PlaneVars& v = *(const PlaneVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            v.lum[i] = (float)MP_EffectLuminance(v.source + 3 * i, nullptr, tp.params) * MP_FX_UNIT;
        }
}

// Here tp.vars is the MP_PaintLight itself, not a ReliefVars, so the drivers hand over &v.light.
void MP_TaskPre1_calcPixelSoftRelief(TaskFuncParams tp) { MP_PaintLightTablePass(tp); }
void MP_TaskPre1_calcPixelPlastics(TaskFuncParams tp) { MP_PaintLightTablePass(tp); }

void MP_Task_calcPixelSoftRelief(TaskFuncParams tp)
{
    const ReliefVars& v = *(const ReliefVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, SoftReliefRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        // The window walk needs coordinates, which are recovered from the linear index: with w =
        // 1000, i = 2500 is x = 500, y = 2.
        return softReliefColour(v, tp.params, c, (int)(i % w), (int)(i / w));
    });
}

// Writes the effect colour straight to the destination, with neither blend nor shapes; the driver
// picks it when MP_EffectFullPassNeeded says no.
void MP_Task_calcPixelSoftReliefReduced(TaskFuncParams tp)
{
    const ReliefVars& v = *(const ReliefVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            MP_fxStore3(v.f.destination + 3 * i, softReliefColour(v, tp.params, MP_fxLoad(v.f.source + 3 * i), x, y));
        }
}

void MP_Task_calcPixelPlastics(TaskFuncParams tp)
{
    const ReliefVars& v = *(const ReliefVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, PlasticsRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        return foilColour(v, c, i, (int)(i % w), (int)(i / w));
    });
}

void MP_Task_calcPixelPlasticsReduced(TaskFuncParams tp)
{
    const ReliefVars& v = *(const ReliefVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 e = foilColour(v, MP_fxLoad(v.f.source + 3 * i), i, x, y);
            uint16_t* out = v.f.destination + 3 * i;
            // The clamping store is needed here because foilColour returns the light factor
            // unbounded, and that can go above 1.
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

void startVars(ReliefVars& v, int w, int h, unsigned short* source, unsigned short* destination, const float* lum)
{
    // Clears everything left from the previous run, so the light, tint, norm, walk and blend must
    // be set after this call.
    v = ReliefVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.lum = lum;
}

}  // namespace

int MP_calcPixelSoftRelief(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace SoftReliefRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int r = MP_PaintReliefRadius(params);
    // lum is scratch memory and is not freed here; half and blur belong to this function and must
    // be freed on every way out.
    float* lum = static_cast<float*>(MP_EffectScratch(w, h, 4));
    int16_t* half = static_cast<int16_t*>(MP_EffectAlloc(w, h, 2));
    MP_Params* blur = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    // Geometry is prepared only once all buffers exist. The shared exit may free null pointers,
    // which has no effect.
    if (!lum || !half || !blur || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(half);
        std::free(blur);
        return -1;
    }
    s_plane = PlaneVars{w, source, half, lum};
    MP_EffectRowPrePass(MP_TaskPre3_calcPixelSoftRelief, &s_plane, params, h);

    // Smoothing over 2b values, twice, wrapped at every edge.
    const int longer = w > h ? w : h;
    // The smoothing grows with the longer side: 3010 pixels at a fraction of 0.5 give 1505 * 0.026
    // = 39.13, so b = 39 and the radius row gets 78. Small pictures can reach b = 0, and then the
    // blur is skipped.
    const int b = MP_fxSatInt(0.5f * (float)longer * (0.001f + 0.05f * MP_fxFraction(params->p[Smoothing][0])));
    if (b > 0) {
        *blur = *params;
        MP_ParamRowWriter(*blur).slider(BoxBlurRows::Radius, (float)(2 * b)).slider(BoxBlurRows::Passes, 2.0f);
        MP_BlurSignedShortBufferNoClip(w, h, half, half, 2, 2, blur);
    }
    std::free(blur);
    // Must follow the blur, since it reads the smoothed half plane; it also runs when no blur was
    // done, because the main pass only looks at lum.
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelSoftRelief, &s_plane, params, h);

    // The same r goes to the walk below, so that the window's offsets match the weights filled
    // here.
    MP_EffectFillSlopeWeights(r);
    ReliefVars& v = s_relief;
    startVars(v, w, h, source, destination, lum);
    // A slider at 0.5 puts the light straight above, where a flat surface has a facing of 1. At 1,
    // lx is 0.475 and a flat surface falls to 0.1 / 0.485, about 0.21, so slopes towards the light
    // stand out.
    v.light.lx = 0.95f * (MP_fxSlider(params->p[LightSource][0]) - 0.5f);
    v.light.ly = 0.95f * (MP_fxSlider(params->p[LightSource][1]) - 0.5f);
    v.light.lz = 0.1f;
    // The small addend keeps the exponent above zero. At slider 1 the exponent is 1.501 and the
    // brightest factor about 1.75.
    v.light.e = 1.5f * MP_fxSlider(params->p[Sharpness][0]) + 0.001f;
    // The table depends on e alone, so the exponent has to be set before this pass.
    MP_EffectTablePass(MP_TaskPre1_calcPixelSoftRelief, &v.light, params);

    v.k = MP_fxSlider(params->p[ColourToning][0]);
    v.tint = MP_float3{MP_fxSlider(params->p[Hue][2]), MP_fxSlider(params->p[Hue][3]), MP_fxSlider(params->p[Hue][4])};
    v.norm = 40.0f;
    MP_EffectExtendWindow("MP_calcPixelSoftRelief", params, r);
    v.walk = MP_PaintReliefWalk(w, h, r, params);
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelSoftRelief : MP_Task_calcPixelSoftReliefReduced, &v, params, h, 1);
    std::free(half);
    return 0;
}

int MP_calcPixelPlastics(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                         unsigned int, unsigned int, MP_Params* params)
{
    using namespace PlasticsRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int r = MP_PaintReliefRadius(params);
    float* lum = static_cast<float*>(MP_EffectScratch(w, h, 4));
    if (!lum || MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    s_plane = PlaneVars{w, source, nullptr, lum};
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelPlastics, &s_plane, params, h);

    MP_EffectFillSlopeWeights(r);
    ReliefVars& v = s_relief;
    startVars(v, w, h, source, destination, lum);
    v.light.lx = MP_fxSlider(params->p[Position][0]) - 0.5f;
    v.light.ly = MP_fxSlider(params->p[Position][1]) - 0.5f;
    v.light.lz = 0.1f;
    // Controls how much picture shows through. Near e = 0 almost every facing gives a factor close
    // to 1 and the film covers the picture; at e = 2 a facing of 0.5 gives only 0.25 * 2 = 0.5, so
    // brighter channels remain.
    v.light.e = 2.0f * MP_fxSlider(params->p[Transparency][0]) + 0.001f;
    MP_EffectTablePass(MP_TaskPre1_calcPixelPlastics, &v.light, params);
    v.norm = 10.0f;
    MP_EffectExtendWindow("MP_calcPixelPlastics", params, r);
    v.walk = MP_PaintReliefWalk(w, h, r, params);
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelPlastics : MP_Task_calcPixelPlasticsReduced, &v, params, h, 1);
    return 0;
}
