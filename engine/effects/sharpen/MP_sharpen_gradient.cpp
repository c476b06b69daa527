// The gradient passes and "Schärfen HD Gradient": local contrast at full
// strength blended into the source only where the edge map says there are
// edges.
#include "effects/frame/MP_effect_args.h"
#include "effects/sharpen/MP_sharpen_gradient.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/MP_calccl.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/sharpen/MP_sharpen_rows.h"

// ---- passes ------------------------------------------------------------------------------------

void MP_TaskPre1_calcPixelGradient(TaskFuncParams tp)
{
    const GradientVars& v = *(const GradientVars*)tp.vars;
    // Entry i is the level i taken as a fraction and raised to the exponent. An exponent above 1
    // presses weak gradients down, one below 1 lifts them, and entry 0 stays 0 for any exponent
    // above 0.
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, v.exponent);
}

void MP_TaskPre2_calcPixelGradient(TaskFuncParams tp)
{
    const GradientVars& v = *(const GradientVars*)tp.vars;
    // Rows are turned into one flat pixel range; the products are taken in size_t so that large
    // pictures do not overflow an int.
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i)
        v.plane[i] = (float)MP_EffectLuminance(v.f.source + i * 3, nullptr, tp.params) * MP_FX_UNIT;
}

namespace {

// |gx| + |gy| of pixel (x, y): derivative-weighted differences of the
// centre's float luminance to the plane over the clipped window.
float gradientSize(const GradientVars& v, const MP_Params* p, int x, int y)
{
    const int w = v.f.width, h = v.f.height, R = v.radius;
    const uint16_t* px = v.f.source + ((size_t)y * (size_t)w + (size_t)x) * 3;
    // The centre is weighted in float straight from the source pixel, while its neighbours come
    // from the plane, which must be complete before this runs.
    const float C = (float)px[0] * MP_FX_UNIT * p->lumr + (float)px[1] * MP_FX_UNIT * p->lumg +
                    (float)px[2] * MP_FX_UNIT * p->lumb;
    float gx = 0.0f, gy = 0.0f, sx = 0.0f, sy = 0.0f;
    // The larger of -R and -y, and the smaller of R and the rows left below, keep y + ky inside
    // the picture: at y = 0 the window starts at ky = 0.
    const int ky0 = -R > -y ? -R : -y, ky1 = R < h - 1 - y ? R : h - 1 - y;
    for (int ky = ky0; ky <= ky1; ++ky) {
        // The half-width of window row ky sits at index 500 + ky. It is held to 0..R because the
        // slope weights were filled for R; at 0 the row still gives its centre column.
        int hw = p->lx[500 + ky];
        hw = hw < 0 ? 0 : (hw > R ? R : hw);
        const int kx0 = -hw > -x ? -hw : -x, kx1 = hw < w - 1 - x ? hw : w - 1 - x;
        const float* row = v.plane + (size_t)(y + ky) * (size_t)w;
        const float wy = MP_EffectSlopeWeight(ky);
        // The vertical weight is the same along a row, so its share of the normaliser is added
        // once below as samples times weight.
        int count = 0;
        for (int kx = kx0; kx <= kx1; ++kx) {
            const float d = C - row[x + kx];
            gx += d * MP_EffectSlopeWeight(kx);
            sx += MP_EffectSlopeWeightAbs(kx);
            gy += d * wy;
            ++count;
        }
        sy += (float)count * MP_EffectSlopeWeightAbs(ky);
    }
    // Dividing by the summed absolute weights makes the slope independent of window size and
    // clipping. With differences of +0.02 on the positive side and -0.02 on the other the quotient
    // is 0.02, and times 5 gives 0.1. A zero sum skips the division.
    if (sx > 0.0f)
        gx = gx * 5.0f / sx;
    if (sy > 0.0f)
        gy = gy * 5.0f / sy;
    return std::fabs(gx) + std::fabs(gy);
}

template <bool Inverted>
void mapRows(TaskFuncParams tp)
{
    const GradientVars& v = *(const GradientVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const float D = gradientSize(v, tp.params, x, y);
            // Strengths above 1 are caught before the conversion, so the index stays within
            // 0..65535. D = 0.25 gives index 16383, and with exponent 2 a map value near 4096;
            // inverted, the index is 49151.
            int i;
            if (Inverted)
                i = D > 1.0f ? 0 : (int)((1.0f - D) * 65535.0f);
            else
                i = D > 1.0f ? 65535 : (int)(D * 65535.0f);
            v.map[(size_t)y * (size_t)v.f.width + (size_t)x] = (uint16_t)MP_fxSat16(MP_temp_table[i] * 65535.0f);
        }
}

}  // namespace

void MP_Task_calcPixelCalcGradient(TaskFuncParams tp) { mapRows<false>(tp); }
void MP_Task_calcPixelCalcInvertedGradient(TaskFuncParams tp) { mapRows<true>(tp); }

void MP_Taskblend_calcPixelGradient(TaskFuncParams tp)
{
    const GradientVars& v = *(const GradientVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, v.geometryRow, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        // The blend share is the map fraction times the strength: a full edge at strength 0.5
        // gives the mean of both pictures, and a map value of 0 returns c unchanged.
        const float b = (float)v.map[i] * MP_FX_UNIT * v.strength;
        const uint16_t* s = v.second + i * 3;
        return MP_float3{(float)s[0] * MP_FX_UNIT * b + c.x * (1.0f - b), (float)s[1] * MP_FX_UNIT * b + c.y * (1.0f - b),
                         (float)s[2] * MP_FX_UNIT * b + c.z * (1.0f - b)};
    });
}

void MP_Taskblend_calcPixelGradientReduced(TaskFuncParams tp)
{
    const GradientVars& v = *(const GradientVars*)tp.vars;
    // The strength is a share: held to 0..1 so the source weight never goes negative.
    const float s = MP_fxFraction(v.strength);
    // The strength becomes 14-bit fixed point, 16384 standing for 1.
    const uint32_t S = (uint32_t)(int)(16384.0f * s);
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        // The map is cut to 14 bits, so e reaches at most 16383 and f at least 1. Strength 0.5 on
        // a full edge gives S = 8192, e = 8191, f = 8193. As e + f is 16384, the sum below stays
        // under 2^30 and fits 32 bits.
        const uint32_t e = (S * (uint32_t)(v.map[i] >> 2)) >> 14;
        const uint32_t f = 16384u - e;
        const uint16_t* in = v.f.source + i * 3;
        const uint16_t* sec = v.second + i * 3;
        uint16_t* out = v.f.destination + i * 3;
        for (int k = 0; k < 3; ++k)
            out[k] = (uint16_t)(((uint32_t)in[k] * f + (uint32_t)sec[k] * e) >> 14);
    }
}

// ---- Schärfen HD Gradient ---------------------------------------------------------------------------

namespace {
// One block serves the map stage and then the blend, so two runs of this driver must not overlap.
GradientVars s_gradient;
}

// Builds the edge map, then the sharpened second picture, then blends the two. Returns 0 when done
// and also when the arguments are refused, -1 when an allocation, a stage or the geometry fails.
int MP_calcPixelGradientHDSharpen(unsigned int width, unsigned int height, unsigned short* source,
                                  unsigned short* destination, unsigned int sbpp, unsigned int dbpp,
                                  MP_Params* params)
{
    using namespace GradientHDSharpenRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    int R = MP_EffectPixelRadius(50.0f, params, Radius);
    if (R < 1)
        R = 1;
    const float k = 1.0f - MP_fxSlider(p[Contours][0]);
    // A contour value of 0 gives exponent 2.251, a value of 1 gives 0.001. The added 0.001
    // matters: pow(0, 0) is 1, which would turn flat areas into full edges.
    const float P = (k * 0.75f) * (k * 0.75f) * 4.0f + 0.001f;
    uint16_t* map = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* second = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    GradientVars& v = s_gradient;
    // The order of the tests keeps the map stage from running without its buffers; freeing a null
    // pointer does nothing, so one exit serves all three failures.
    if (!map || !second ||
        !MP_EffectGradientMapStage(v, MP_Task_calcPixelCalcGradient, "MP_calcPixelGradientHDSharpen", w, h, source, R,
                                   P, map, params)) {
        std::free(map);
        std::free(second);
        return -1;
    }

    // Local contrast at full strength on a private block: radius 0.1 of the
    // slider, the operator's mask curve, no blend, no geometry.
    const int stageRadius = MP_fxSatInt(50.0f * MP_fxSlider(params->previewscalingfactor) *
                                        MP_fxSlider(params->unit_kernel_multiplier));
    const int r = MP_EffectRunStage(MP_calcPixelLocalContrast, width, height, source, second, sbpp, dbpp, params,
                                    [&](MP_Params& q) {
                                        namespace Local = LocalContrastRows;
                                        q.p[Local::Radius][0] = 0.1f;
                                        MP_setKernelSuperquadricTable(stageRadius, &q);
                                        std::memcpy(q.p[Local::Mask], q.p[Mask], sizeof q.p[Local::Mask]);
                                        MP_ParamRowWriter(q)
                                            .slider(Local::Strength, 1.0f)
                                            .layer(Local::Layer)
                                            .clear(Local::Shapes);
                                    });
    if (r != 0 || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(map);
        std::free(second);
        return -1;
    }
    // The block is filled afresh, which drops the radius, exponent and plane of the map stage; the
    // blend passes need the map, the second picture and the strength instead.
    v = GradientVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.strength = MP_fxFraction(p[Strength][0]);
    v.map = map;
    v.second = second;
    v.geometryRow = Shapes;
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // The full pass blends in float and hands each colour to the frame's row runner with the
    // geometry row; the reduced one writes the fixed-point mix straight to the destination.
    MP_EffectMainPass(full ? MP_Taskblend_calcPixelGradient : MP_Taskblend_calcPixelGradientReduced, &v, params, h,
                      0);
    std::free(map);
    std::free(second);
    return 0;
}

bool MP_EffectGradientMapStage(GradientVars& v, MP_TaskFunc mapTask, const char* kernel, int w, int h,
                               const uint16_t* source, int R, float exponent, uint16_t* map, MP_Params* params)
{
    float* plane = static_cast<float*>(MP_EffectAlloc(w, h, 4));
    if (!plane)
        return false;
    v = GradientVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.radius = R;
    v.exponent = exponent;
    v.map = map;
    v.plane = plane;
    // The curve, the plane and the slope weights must all be ready before mapTask, which reads all
    // three for every pixel.
    MP_EffectTablePass(MP_TaskPre1_calcPixelGradient, &v, params);
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelGradient, &v, params, h);
    MP_EffectFillSlopeWeights(R);
    // Rows beyond the launcher's radius get the outline of R for the map and
    // are put back afterwards: the caller's block comes back unchanged.
    int16_t savedLx[2 * MP_MAX_KERNEL_HEIGHT + 1];
    std::memcpy(savedLx, params->lx, sizeof savedLx);
    MP_EffectExtendWindow(kernel, params, R);
    // The share is halved for the map and the start then moved on by that half: from start 0 and
    // share 1 the caller goes on with start 0.5 and share 0.5.
    _progressdelta *= 0.5f;
    MP_EffectMainPass(mapTask, &v, params, h, 1);
    std::memcpy(params->lx, savedLx, sizeof savedLx);
    _progressstart += _progressdelta;
    std::free(plane);
    // The caller's block outlives the plane, so the pointer to the freed memory is cleared.
    v.plane = nullptr;
    return true;
}
