// Composite effects: operators that run other effect drivers one after
// another on a private copy of the parameter block and one picture of their
// own, then blend that picture over the source with their own blend mode,
// opacity and geometry row.
//
// A recipe is data: the steps in order, the rows each step receives, the
// neighbourhood radius to rebuild before it, whether the progress advances
// after it. One runner walks every recipe; white correction, which samples
// the picture first and reports fixed fractions, has its own driver on the
// same step and merge helpers.
#pragma once

#include <cstdint>

#include "core/MP_calc.h"
#include "core/MP_params.h"

// How a composite reports its progress.
enum class MP_CompositeProgress {
    Fixed,  // the statics untouched; the composite reports fixed fractions itself
    None,   // the statics untouched; only the steps report, each over the whole share
    Split,  // the share divided by the step count; the start advances after marked steps
};

struct MP_CompositeStep {
    // The driver, called through the kernel table; null for a plain map step.
    const char* kernel;
    // Writes the step's control rows into the private block from the caller's
    // block. The runner has set the combo row to mode 0, opacity 100 and zeroed
    // the geometry row before; the writer may override the combo.
    void (*rows)(const MP_Params& caller, MP_Params& step);
    int comboRow;
    int geometryRow;
    // Neighbourhood radius (before scaling) the table is rebuilt for; 0 keeps it.
    float rebuildRadius;
    // Whether the progress start grows after this step (run or skipped).
    bool advances;
    // Whether the step runs; null = always.
    bool (*runs)(const MP_Params& caller);
    // A step that is a plain function on the calling thread instead of a driver.
    void (*plain)(int width, int height, const uint16_t* source, uint16_t* target, const MP_Params& caller);
    // Measure the picture's luminance range into the private block first.
    bool measureRange;
};

struct MP_CompositeRecipe {
    const char* kernel;
    const MP_CompositeStep* steps;
    int count;
    int blendRow;
    int geometryRow;
    MP_CompositeProgress progress;
    int shareDivisor;  // Split: the share becomes share / shareDivisor
    // The caller's geometry row is prepared before the steps, and every step
    // receives the caller's row as it was given instead of zeros.
    bool stepsUseCallerGeometry;
};

// The named mask splines (y at x = 0, 0.2, ..., 1).
extern const float MP_kMidtoneMask[6];
extern const float MP_kFlatMask[6];

// Row writers shared by the recipes.
void MP_CompositeSpline(MP_Params& p, int row, const float y[6]);
void MP_CompositeSplineXY(MP_Params& p, int row, const float x[6], const float y[6]);
inline void MP_CompositeSlider(MP_Params& p, int row, float v) { p.p[row][0] = v; }
void MP_CompositeCombo(MP_Params& p, int row, float mode, float opacity);
void MP_CompositeClearRow(MP_Params& p, int row);

// The recipe of a composite kernel by name (null when the name is none).
const MP_CompositeRecipe* MP_CompositeRecipeOf(const char* kernel);
// All recipes (white correction, built by its own driver, is not among them).
const MP_CompositeRecipe* MP_CompositeRecipes(int* count);
// The step kernels of a composite, white correction included; returns the
// number written (at most room).
int MP_CompositeStepKernels(const char* kernel, const char** names, int room);

// Runs a recipe with the common driver signature.
int MP_RunComposite(const MP_CompositeRecipe& recipe, unsigned int width, unsigned int height,
                    unsigned short* source, unsigned short* destination, unsigned int bpsrc, unsigned int bpdst,
                    MP_Params* params);

// Calls one step driver by name with the private block; a name without a
// registered driver counts as a failure (-1).
int MP_CompositeCallStep(const char* kernel, unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* picture, unsigned int bpsrc, unsigned int bpdst, MP_Params* step);

// Rebuilds the private block's neighbourhood table for radius R as the step's
// driver computes it: int(R * previewscalingfactor * unit_kernel_multiplier).
void MP_CompositeRebuildTable(float radius, MP_Params& step);

// White correction's median level of the source: -1..1, 0 for a median
// luminance of one half.
float MP_whiteCorrectionMedian(const uint16_t* source, int width, int height, const MP_Params& params);

// The season table's interpolated values V0..V9 for the "Tag" slider.
void MP_seasonValues(float day, float values[10]);

// The merge passes of the composites: one body, each reading its own
// geometry row from the pass variables.
void MP_Task_calcPixelBWcorrection(TaskFuncParams tp);
void MP_Task_calcPixelPolfilter(TaskFuncParams tp);
void MP_Task_calcPixelYeartime(TaskFuncParams tp);
void MP_Task_calcPixelStyleLowKey(TaskFuncParams tp);
void MP_Task_calcPixelStyleHighKey(TaskFuncParams tp);
void MP_Task_calcPixelStyleDragan(TaskFuncParams tp);
void MP_Task_calcPixelStyleOrton(TaskFuncParams tp);
void MP_Task_calcPixelStyleCross(TaskFuncParams tp);
void MP_Task_calcPixelStyleLomo(TaskFuncParams tp);
void MP_Task_calcPixelStyleHolga(TaskFuncParams tp);
void MP_Task_calcPixelStyleButtercream(TaskFuncParams tp);
void MP_Task_calcPixelStyleIndianSummer(TaskFuncParams tp);
void MP_Task_calcPixelStyleInfrared(TaskFuncParams tp);
void MP_Task_calcPixelStyleLithPrint(TaskFuncParams tp);
