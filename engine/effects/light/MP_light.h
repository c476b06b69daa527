// What the light, glow, weather and sky effects share: the seeded random
// start with its variation loop, the step timer that prints how long each
// step took, the generic layer pass (the source blended with an effect
// picture under the blend row, no geometry) and small checked helpers.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/MP_calc.h"
#include "core/MP_vectorstate.h"
#include "effects/frame/MP_effect_frame.h"

// The seed every random effect starts from.
constexpr int MP_LIGHT_SEED = 0x12345678;

// Sets the engine's generator to the fixed seed and re-seeds it `count`
// times, each time from two draws: seed = ((r1 & 0x7FFF) << 16) + (r2 & 0x7FFF).
// A negative count re-seeds nothing.
void MP_LightReseed(int count);

// Times the steps of a driver and prints "<format>" with the elapsed
// milliseconds of the step (single precision) to standard output.
struct MP_LightTimer {
    double t0 = 0.0;
    void start() { t0 = MP_UI_GetActualTime(); }
    float elapsed() const { return (float)MP_UI_CalcTimeDifference(t0); }
    // Prints the step's time and starts the next step.
    void line(const char* format)
    {
        std::printf(format, (double)elapsed());
        std::fflush(stdout);
        start();
    }
    void line(const char* format, float extra)
    {
        std::printf(format, (double)elapsed(), (double)extra);
        std::fflush(stdout);
        start();
    }
};

// Pass variables of the layer pass: the blend of `source` with `effect` under
// the frame block's mode and opacity, written to the destination (no
// geometry mask).
struct MP_LightLayerVars {
    MP_EffectFrameVars f;
};
void MP_Task_lightLayer(TaskFuncParams tp);
// Runs the layer pass in the frame's stripes without messages.
void MP_LightLayerPass(int width, int height, const uint16_t* source, const uint16_t* effect, uint16_t* destination,
                       int blendMode, float opacity, MP_Params* params);

// A control that sizes a count or a loop: the slider held to 0..1, times
// `scale`, truncated.
inline int MP_lightCount(float slider, float scale) { return MP_fxSatInt(MP_fxFraction(slider) * scale); }
// sqrt of the preview scaling factor, 0 for a value that is not positive.
float MP_lightRootScale(const MP_Params* params);

// The moon's fast mix of a channel X with its layer value M at the weight
// c = int(16384 * intensity): ((16384 - c) X + c (X + M)) >> 14, 65535 above
// 2^30 - 1.
uint16_t MP_MoonMix(uint16_t X, uint16_t M, int c);
