// The kernel framework every effect driver shares: the loop step and the
// superquadric window of neighbourhood kernels, the geometry masks that
// confine an effect to drawn regions, and the layer blend modes by which an
// effect result is laid over its input.
#pragma once

#include <cstdint>

#include "core/MP_calc.h"

// ---- loop step and superquadric window ----------------------------------------------
// Sampling step of a neighbourhood of the given size: loopstep + kernelSize / d,
// with d the CPU multiplier truncated to an int. d is at least 1: the launcher's
// multiplier drops below 1 for small kernel sample rates, and a zero divisor
// would bring the whole computation down.
int MP_calcLoopstep(int loopstep, int kernelSize, MP_Params* params);
// The same rule with the OpenCL path's multiplier.
int MP_calcLoopstepGPU(int loopstep, int kernelSize, MP_Params* params);
// The divisor of the rule for a multiplier: max(1, (int)multiplier); a
// not-a-number multiplier counts as 1.
int MP_loopstepDivisor(float multiplier);

// Fills lx[500 - i] and lx[500 + i] for i = 0..radius with the odd half widths
// of a superquadric of exponent params->kernel_exponent, and lx_max with the
// largest. A radius above 500 only sets lx_max to 501, a negative one to 0.
void MP_setKernelSuperquadricTable(int radius, MP_Params* params);

// ---- geometry masks -------------------------------------------------------------------
// A parameter row holds 32 sets of 8 floats: direction, x extent, y extent,
// sharpness, exponent, opacity, centre x, centre y.
#define MP_GEO_FIXED_ONE 268435456    // 2^28: powered distance 1
#define MP_GEO_OUTSIDE 536870912      // 2^29: column/row outside the set's extent
#define MP_GEO_VALUES 16384           // entries of a set's mask value table

extern int32_t* MP_geo_table[MP_MAX_GEOMETRYSETS];  // pairs (column entry of x = k, row entry of y = k)
extern int MP_geo_size[MP_MAX_GEOMETRYSETS];
extern float MP_geo_exponent2[MP_MAX_GEOMETRYSETS][MP_GEO_VALUES];
extern float MP_geo_exponent2_par[MP_MAX_GEOMETRYSETS][3];
extern int8_t* MP_geo_lineaddidx;  // per row 32 set numbers
extern int8_t* MP_geo_linesubidx;
extern int* MP_geo_lineaddam;  // per row: used entries of the list
extern int* MP_geo_linesubam;
extern int MP_geo_lineaddsize;

// Prepares the masks of parameter row `row` for a width x height picture:
// fills the index lists and geometry_needed of params, normalises the sets of
// the row in place, and builds the column, row, value and per-row tables.
// Returns 0, or -1 when the tables cannot be allocated (or the size or row is
// invalid); then geometry_needed is 0 and no mask applies.
int MP_calcPrepareGeometry(int width, int height, int row, MP_Params* params);
// Opacity 0..1 of pixel (x, y) of the last prepared picture.
float MP_calcGeometryMethodOpacity(int x, int y, int width, int height, int row, MP_Params* params);
// opacity * effect + (1 - opacity) * source per channel, unclamped.
inline MP_float3 MP_calcGeometryMethodBlend(MP_float3 source, MP_float3 effect, float opacity)
{
    const float r = 1.0f - opacity;
    return MP_float3{opacity * effect.x + r * source.x, opacity * effect.y + r * source.y,
                     opacity * effect.z + r * source.z};
}
MP_float3 MP_calcGeometryMethod(MP_float3 source, MP_float3 effect, int x, int y, int width, int height,
                                int row, MP_Params* params);

// Grow-only buffers for a width x height picture; -1 when a size is invalid
// or an allocation fails (the buffers are then released).
int MP_geometryAllocBuffers(int width, int height);
void MP_geometryFreeBuffers();

// Band tasks of the preparation.
void MP_TaskPre_calcPrepareGeometry(TaskFuncParams tp);
void MP_TaskPre_calcPrepareGeometryXTable(TaskFuncParams tp);
void MP_TaskPre_calcPrepareGeometryYTable(TaskFuncParams tp);
void MP_TaskPre_calcPrepareGeometryLineTable(TaskFuncParams tp);

// ---- layer blend modes ---------------------------------------------------------------------
enum ELayerBlendMode {
    MP_BLEND_NORMAL = 0,
    MP_BLEND_LIGHTEN,
    MP_BLEND_DARKEN,
    MP_BLEND_MULTIPLY,
    MP_BLEND_AVERAGE,
    MP_BLEND_LENGTH,
    MP_BLEND_DOUBLE_DISTANCE,
    MP_BLEND_DIFFERENCE,
    MP_BLEND_NEGATION,
    MP_BLEND_SCREEN,
    MP_BLEND_EXCLUSION,
    MP_BLEND_SQUARE_DIVIDE,
    MP_BLEND_SOFT_LIGHT,
    MP_BLEND_HARD_LIGHT,
    MP_BLEND_COLOR_DODGE,
    MP_BLEND_COLOR_BURN,
    MP_BLEND_LINEAR_DODGE,
    MP_BLEND_LINEAR_BURN,
    MP_BLEND_LINEAR_LIGHT,
    MP_BLEND_VIVID_LIGHT,
    MP_BLEND_PIN_LIGHT,
    MP_BLEND_HARD_MIX,
    MP_BLEND_REFLECT,
    MP_BLEND_GLOW,
    MP_BLEND_PHOENIX,
    MP_BLEND_DIVIDE,
    MP_BLEND_CUBIC,
    MP_BLEND_EUCLIDEAN,
    MP_BLEND_COLOR_EXPAND,
    MP_BLEND_COLOR_COMPRESS,
    MP_BLEND_OVERLAY,
    MP_BLEND_INVERSE_ADD,
    MP_BLEND_SHADOWS_DOMINATE,
    MP_BLEND_MIDTONES_DOMINATE,
    MP_BLEND_HIGHLIGHTS_DOMINATE,
    MP_BLEND_GREYS_DOMINATE,
    MP_BLEND_COLORS_DOMINATE,
    MP_BLEND_RED_CHANNEL,
    MP_BLEND_GREEN_CHANNEL,
    MP_BLEND_BLUE_CHANNEL,
    MP_BLEND_NO_RED_CHANNEL,
    MP_BLEND_NO_GREEN_CHANNEL,
    MP_BLEND_NO_BLUE_CHANNEL,
    MP_BLEND_MODE_COUNT
};

struct MP_LayerBlendModeInfo {
    int id;
    const char* text;  // the filter stack's combo text (UTF-8, translated at run time)
};

// The modes by id, with their combo texts.
inline constexpr MP_LayerBlendModeInfo MP_layerBlendModes[MP_BLEND_MODE_COUNT] = {
    {0, "Blendmode Normal"},
    {1, "Blendmode Aufhellen"},
    {2, "Blendmode Abdunkeln"},
    {3, "Blendmode Multiplizieren"},
    {4, "Blendmode Durchschnitt"},
    {5, "Blendmode Länge"},
    {6, "Blendmode Doppelte Stärke"},
    {7, "Blendmode Differenz"},
    {8, "Blendmode Negation"},
    {9, "Blendmode Negativ Multiplizieren"},
    {10, "Blendmode Ausschluss"},
    {11, "Blendmode Quadratische Division"},
    {12, "Blendmode Weiches Licht"},
    {13, "Blendmode Hartes Licht"},
    {14, "Blendmode Farbig abwedeln"},
    {15, "Blendmode Farbig nachbelichten"},
    {16, "Blendmode Linear abwedeln"},
    {17, "Blendmode Linear nachbelichten"},
    {18, "Blendmode Lineares Licht"},
    {19, "Blendmode Strahlendes Licht"},
    {20, "Blendmode Lichtpunkt"},
    {21, "Blendmode Harte Mischung"},
    {22, "Blendmode Reflektieren"},
    {23, "Blendmode Leuchten"},
    {24, "Blendmode Phoenix"},
    {25, "Blendmode Division"},
    {26, "Blendmode Kubisch"},
    {27, "Blendmode Euklidisch"},
    {28, "Blendmode Farbe expandieren"},
    {29, "Blendmode Farbe komprimieren"},
    {30, "Blendmode Überblenden"},
    {31, "Blendmode Invers Addieren"},
    {32, "Blendmode Schatten dominieren"},
    {33, "Blendmode Mitteltöne dominieren"},
    {34, "Blendmode Lichter dominieren"},
    {35, "Blendmode Graustufen dominieren"},
    {36, "Blendmode Farben dominieren"},
    {37, "Blendmode Rotkanal"},
    {38, "Blendmode Grünkanal"},
    {39, "Blendmode Blaukanal"},
    {40, "Blendmode kein Rotkanal"},
    {41, "Blendmode kein Grünkanal"},
    {42, "Blendmode kein Blaukanal"},
};

// The order in which the filter stack lists the modes (ids).
inline constexpr int MP_layerBlendModeOrder[MP_BLEND_MODE_COUNT] = {
    0,  1,  2,  4,  3,  5,  6,  26, 27, 30, 7,  8,  10, 31, 9,  12, 13, 18, 19, 20, 14, 15,
    16, 17, 22, 23, 28, 29, 21, 11, 24, 25, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};

// The blended colour of mode `mode` (source o, effect e), unclamped; e for
// mode 0 and for ids outside 1..42.
MP_float3 MP_calcLayerMethod(int mode, MP_float3 o, MP_float3 e);
// The layer mix: the mode's blend (mode > 0), then the opacity mix (opacity
// < 1), then each channel clamped to 0..1.
MP_float3 MP_calcLayerMethodOpacity(int mode, MP_float3 o, MP_float3 e, float opacity);
// The same with the colours first, as some callers write it.
inline MP_float3 MP_calcLayerMethodOpacity(MP_float3 o, MP_float3 e, int mode, float opacity)
{
    return MP_calcLayerMethodOpacity(mode, o, e, opacity);
}

// A complete layer pass over 16-bit RGB pictures: destination = source with
// the effect picture laid over it by `mode` and `opacity` (0..1), confined by
// the geometry masks when params->geometry_needed > 0 (prepared by the caller).
// The effect picture has the destination's pixel layout; source and
// destination may be the same buffer. Mode 0 at full opacity without masks
// copies the effect; opacity 0 keeps the source. Runs on all threads (four
// bands per thread, one wait). Returns 0, or -2 for a missing buffer or a
// pixel size below 6 bytes.
int MP_calcLayerPass(unsigned int width, unsigned int height, const unsigned short* source,
                     const unsigned short* effect, unsigned short* destination, unsigned int sourceBytesPerPixel,
                     unsigned int destinationBytesPerPixel, int mode, float opacity, MP_Params* params);
