// A kernel recipe: a fixed series of effect kernels run one after another in
// place on one picture through the kernel launcher, each step writing the rows
// it needs into the recipe's parameter block by name. The colour-tone,
// document and emotion passes, the film types, the optimiser and the RAW
// adjustment are recipes.
#pragma once

#include "core/MP_params.h"
#include "core/MP_paramrows.h"

class CKernelRecipe {
public:
    // What a step's shapes row (the row after its layer row) holds: kept as
    // the steps wrote it, or cleared before every run (a recipe that draws
    // no shapes into a block it fills step by step).
    enum class Shapes { Keep, Clear };

    // The picture (6 bytes a pixel, `width` x `height`) the steps run on.
    CKernelRecipe(unsigned short* picture, unsigned width, unsigned height, Shapes shapes = Shapes::Keep);

    // The recipe's parameter block; rows a step does not write keep what
    // earlier steps wrote.
    MP_Params& params() { return m_params; }
    // A zeroed block with the pass's shared fields: the preview scaling of
    // the picture against the reference size, the luminance weights, the
    // kernel exponent and loop step.
    void fresh(unsigned referenceWidth, unsigned referenceHeight);
    static void InitParams(MP_Params& params, unsigned referenceWidth, unsigned referenceHeight, int width,
                           int height);
    MP_ParamRowWriter rows() { return MP_ParamRowWriter(m_params); }
    // The blend layer of `kernel` (the row its record names), normal at full
    // opacity unless told otherwise.
    void layer(const char* kernel, float mode = 0.0f, float opacity = 100.0f);

    // Runs `kernel` on the picture with the block. Returns the launcher's
    // result.
    int run(const char* kernel, int category = -1, float start = 0.0f, float range = 0.0f);

    // Tests: sees every step just before it runs.
    using Observer = void (*)(const char* kernel, const MP_Params& params, int category, float start, float range);
    static Observer s_observer;

    // The row of the kernel's blend layer, -1 for an unknown kernel or one
    // without a layer.
    static int LayerRowOf(const char* kernel);

private:
    unsigned short* m_picture;
    unsigned m_width, m_height;
    Shapes m_shapes;
    MP_Params m_params;
};
