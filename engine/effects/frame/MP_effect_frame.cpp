#include "effects/frame/MP_effect_frame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

TaskFuncParams MP_effectTaskParams;

// ---- full or reduced ------------------------------------------------------------------------

bool MP_EffectFullPassNeeded(const MP_Params* params, int blendRow)
{
    const int mode = (int)params->p[blendRow][0];
    const float opacity = 0.01f * params->p[blendRow][1];
    return mode > 0 || opacity < 1.0f || params->geometry_needed != 0;
}

void MP_EffectSetBlend(MP_EffectFrameVars& vars, const MP_Params* params, int blendRow)
{
    vars.blend_mode = (int)params->p[blendRow][0];
    vars.opacity = 0.01f * params->p[blendRow][1];
}

// ---- runners ------------------------------------------------------------------------------------

static TaskFuncParams templateFor(void* vars, MP_Params* params)
{
    MP_effectTaskParams = TaskFuncParams{};
    MP_effectTaskParams.params = params;
    MP_effectTaskParams.vars = vars;
    return MP_effectTaskParams;
}

void MP_EffectTablePass(MP_TaskFunc fn, void* vars, MP_Params* params)
{
    MP_RunTablePass(fn, templateFor(vars, params), 65536);
}

void MP_EffectRowPrePass(MP_TaskFunc fn, void* vars, MP_Params* params, int height)
{
    MP_RunRangePass(fn, templateFor(vars, params), 0, height);
}

void MP_EffectMainPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height, int reportEvery)
{
    MP_RunGroupedPass(fn, templateFor(vars, params), height, reportEvery);
}

void MP_EffectGroupPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height)
{
    MP_RunPlainPass(fn, templateFor(vars, params), height);
}

// ---- mask-spline table ----------------------------------------------------------------------------

namespace {

struct SplineTableVars {
    float* table;
    int row;
};
SplineTableVars s_splineVars;

void MP_TaskPre_effectSplineTable(TaskFuncParams tp)
{
    const SplineTableVars& v = *(const SplineTableVars*)tp.vars;
    const float* k = tp.params->p[v.row];
    MP_cubicSplineTable(tp.first, tp.end, v.table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7],
                        k[9], k[11]);
}

}  // namespace

void MP_EffectSplineTable(float* table, MP_Params* params, int row)
{
    s_splineVars.table = table;
    s_splineVars.row = row;
    MP_EffectTablePass(MP_TaskPre_effectSplineTable, &s_splineVars, params);
}

// ---- merge ------------------------------------------------------------------------------------------

void MP_Task_effectMerge(TaskFuncParams tp)
{
    const MP_EffectFrameVars& v = *(const MP_EffectFrameVars*)tp.vars;
    const uint16_t* effect = v.effect_image;
    MP_EffectFullRows(v, tp.params, v.geometry_row, tp.first, tp.end,
                      [effect](MP_float3, size_t i) { return MP_fxLoad(effect + i * 3); });
}

namespace {
MP_EffectFrameVars s_mergeVars;
}

bool MP_EffectCancelPending() { return MP_UI_GetIsCalculatingCancelRequest() != 0; }

bool MP_EffectCopyResult(uint16_t* destination, const uint16_t* scratch, int width, int height)
{
    if (MP_EffectCancelPending() || destination == scratch)
        return false;
    std::memmove(destination, scratch, (size_t)width * (size_t)height * 6u);
    return true;
}

int MP_EffectFinishComposite(int width, int height, const uint16_t* source, uint16_t* destination,
                             const uint16_t* scratch, MP_Params* params, int blendRow, int geometryRow,
                             MP_TaskFunc mergePass)
{
    if (MP_calcPrepareGeometry(width, height, geometryRow, params) != 0)
        return -1;
    MP_EffectMergeOrCopy(width, height, source, destination, scratch, params, blendRow, geometryRow, mergePass);
    return 0;
}

void MP_EffectMergeOrCopy(int width, int height, const uint16_t* source, uint16_t* destination,
                          const uint16_t* scratch, MP_Params* params, int blendRow, int geometryRow,
                          MP_TaskFunc mergePass)
{
    if (!MP_EffectFullPassNeeded(params, blendRow)) {
        MP_EffectCopyResult(destination, scratch, width, height);
        return;
    }
    s_mergeVars = MP_EffectFrameVars{};
    s_mergeVars.width = width;
    s_mergeVars.height = height;
    s_mergeVars.source = source;
    s_mergeVars.destination = destination;
    s_mergeVars.effect_image = scratch;
    s_mergeVars.geometry_row = geometryRow;
    MP_EffectSetBlend(s_mergeVars, params, blendRow);
    MP_EffectMainPass(mergePass, &s_mergeVars, params, height, 0);
}

// ---- working memory -----------------------------------------------------------------------------------

void* MP_EffectAlloc(int64_t a, int64_t b, int64_t c)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(a, b, c, &bytes) || bytes == 0 || bytes > (uint64_t)SIZE_MAX)
        return nullptr;
    return std::malloc((size_t)bytes);
}

uint16_t* MP_EffectAllocPicture(int width, int height, unsigned int bytesPerPixel)
{
    const int64_t bpp = bytesPerPixel < 6u ? 6 : (int64_t)bytesPerPixel;
    return static_cast<uint16_t*>(MP_EffectAlloc(width, height, bpp));
}

void* MP_EffectScratch(int64_t a, int64_t b, int64_t c)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(a, b, c, &bytes) || bytes == 0 || bytes > (uint64_t)SIZE_MAX)
        return nullptr;
    return MP_UpdateBuffer((size_t)bytes);
}

// ---- Indian Summer colour map -------------------------------------------------------------------------

void MP_TaskMap_calcPixelStyleIndianSummer(int width, int height, const uint16_t* source, uint16_t* target,
                                           float strength, float saturationOffset, float valueOffset)
{
    if (!source || !target || width <= 0 || height <= 0)
        return;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = ((size_t)y * (size_t)width + (size_t)x) * 3;
            const uint16_t R = source[i], G = source[i + 1], B = source[i + 2];
            const float r = (float)R * MP_FX_UNIT, g = (float)G * MP_FX_UNIT, b = (float)B * MP_FX_UNIT;
            float V = MP_max(r, MP_max(g, b));
            const bool nearGrey =
                std::fabs(r - g) < 0.05f && std::fabs(r - b) < 0.05f && std::fabs(g - b) < 0.05f;
            if (b >= V || V < 0.001f || nearGrey) {
                target[i] = R;
                target[i + 1] = G;
                target[i + 2] = B;
                continue;
            }
            float delta = V - MP_min(r, MP_min(g, b));
            if (!(delta > 0.0f))
                delta = 0.001f;
            float s = delta / V;
            const float H = (r == V) ? (g - b) / delta : (b - r) / delta + 2.0f;
            float h = 60.0f * H;
            if (h < 0.0f)
                h += 360.0f;
            if (s > 0.1f && h >= 50.0f && h < 130.0f) {
                float shift = strength * h;
                if (h < 75.0f)
                    shift = shift * (1.0f + (75.0f - h) / -25.0f);
                h = h - shift * std::sqrt(1.0f - V);
                if (h < 0.0f)
                    h += 360.0f;
                else if (h >= 360.0f)
                    h -= 360.0f;
                V = V + valueOffset;
                V = V < 0.0f ? 0.0f : (V > 1.0f ? 1.0f : V);
                s = s + saturationOffset;
                if (s > 1.0f)
                    s = 1.0f;
                else if (s < 0.001f)
                    s = 0.001f;
            }
            const float h6 = h * 0.016666666f;
            const float sectorF = std::floor(h6);
            const int sector = (int)sectorF;
            const float f = h6 - sectorF;
            const float m1 = V * (1.0f - s);
            const float m2 = V * (1.0f - s * f);
            const float m3 = V * (1.0f - s * (1.0f - f));
            float o[3];
            switch (sector) {
            case 0: o[0] = V; o[1] = m3; o[2] = m1; break;
            case 1: o[0] = m2; o[1] = V; o[2] = m1; break;
            case 2: o[0] = m1; o[1] = V; o[2] = m3; break;
            case 3: o[0] = m1; o[1] = m2; o[2] = V; break;
            case 4: o[0] = m3; o[1] = m1; o[2] = V; break;
            case 5: o[0] = V; o[1] = m1; o[2] = m2; break;
            default: o[0] = r; o[1] = g; o[2] = b; break;
            }
            for (int c = 0; c < 3; ++c)
                target[i + c] = MP_fxStore(o[c]);
        }
    }
}
