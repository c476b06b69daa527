// The light family's shared pieces: the seeded start with its variation
// loop, the preview-scale root and the generic layer pass.
#include <cmath>

#include "effects/light/MP_light.h"

// Restarts the shared random generator reproducibly, turns the preview scale into a length factor,
// and blends an effect picture over a source by passing one static variable block to a row task,
// so layer passes must not overlap.
void MP_LightReseed(int count)
{
    MP_UI_SetRandomSeed(MP_LIGHT_SEED);
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the draw order; inside one expression C++ could evaluate the
        // calls either way and swap the halves.
        const int r1 = MP_rand();
        const int r2 = MP_rand();
        // The masks cap the seed at 0x7FFF7FFF, so the sum never overflows a positive int.
        MP_UI_SetRandomSeed(((r1 & 0x7FFF) << 16) + (r2 & 0x7FFF));
    }
}

float MP_lightRootScale(const MP_Params* params)
{
    const float psf = params->previewscalingfactor;
    // 0.25 gives 0.5; NaN fails the comparison and also gives 0.
    return psf > 0.0f ? std::sqrt(psf) : 0.0f;
}

namespace {
MP_LightLayerVars s_layer;
}

void MP_Task_lightLayer(TaskFuncParams tp)
{
    const MP_LightLayerVars& v = *(const MP_LightLayerVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    // Stripes count rows: width 100 with rows 2 to 4 covers pixels 200 to 399. Widening before
    // multiplying avoids int overflow.
    for (size_t i = (size_t)tp.first * w; i < (size_t)tp.end * w; ++i) {
        const MP_float3 s = MP_fxLoad(v.f.source + i * 3);
        const MP_float3 e = MP_fxLoad(v.f.effect_image + i * 3);
        MP_fxStore3(v.f.destination + i * 3, MP_calcLayerMethodOpacity(v.f.blend_mode, s, e, v.f.opacity));
    }
}

void MP_LightLayerPass(int width, int height, const uint16_t* source, const uint16_t* effect, uint16_t* destination,
                       int blendMode, float opacity, MP_Params* params)
{
    // Clears whatever the previous pass left in fields not set below.
    s_layer = MP_LightLayerVars{};
    s_layer.f.width = width;
    s_layer.f.height = height;
    s_layer.f.source = source;
    s_layer.f.effect_image = effect;
    s_layer.f.destination = destination;
    s_layer.f.blend_mode = blendMode;
    s_layer.f.opacity = opacity;
    MP_EffectMainPass(MP_Task_lightLayer, &s_layer, params, height, 0);
}

