// The gradient passes: a 16-bit edge-strength map (normalised luminance
// gradient magnitude through a power curve) and the blend of a second,
// processed picture into the source in proportion to that map. They have no
// driver of their own; the gradient HD sharpening, the polygon mosaic and the
// soften denoiser fill a GradientVars block and queue them with the frame's
// runners:
//   MP_EffectTablePass(MP_TaskPre1_calcPixelGradient)   power curve (exponent)
//   MP_EffectRowPrePass(MP_TaskPre2_calcPixelGradient)  float luminance plane
//   MP_EffectFillSlopeWeights(radius)                   derivative weights
//   MP_EffectMainPass(MP_Task_calcPixelCalcGradient or ...Inverted...)
//   MP_EffectMainPass(MP_Taskblend_calcPixelGradient or ...Reduced)
// The map passes read the row half-widths of the block (lx), cut to the radius.
#pragma once

#include <cstdint>

#include "core/MP_params.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/sharpen/MP_sharpen_rows.h"

struct GradientVars {
    MP_EffectFrameVars f;         // width, height, source, destination, blend mode, opacity
    int radius = 1;               // R, 1..50
    float exponent = 1.0f;        // P of the power curve
    float strength = 0.0f;        // blend strength s, 0..1
    uint16_t* map = nullptr;      // map passes: written here; blend passes: read
    const uint16_t* second = nullptr;  // blend passes: the processed picture
    float* plane = nullptr;       // float luminance plane
    int geometryRow = GradientHDSharpenRows::Shapes;  // full blend
};

void MP_TaskPre1_calcPixelGradient(TaskFuncParams tp);
void MP_TaskPre2_calcPixelGradient(TaskFuncParams tp);
void MP_Task_calcPixelCalcGradient(TaskFuncParams tp);
void MP_Task_calcPixelCalcInvertedGradient(TaskFuncParams tp);
void MP_Taskblend_calcPixelGradient(TaskFuncParams tp);
void MP_Taskblend_calcPixelGradientReduced(TaskFuncParams tp);

// The map stage both gradient drivers share: fills v for the map passes,
// builds the power curve, the float plane and the slope weights of radius R,
// and runs mapTask (plain or inverted map) into map over the window widened
// to R under kernel's name. The caller's lx comes back unchanged; the stage
// takes half of the progress share. False (nothing written) when the plane
// cannot be allocated.
bool MP_EffectGradientMapStage(GradientVars& v, MP_TaskFunc mapTask, const char* kernel, int width, int height,
                               const uint16_t* source, int R, float exponent, uint16_t* map, MP_Params* params);
