// "Bleistiftzeichnung" and "Buntstiftzeichnung": a line wherever a pixel's
// luminance differs from its neighbourhood's. The mean response to the
// luminance differences over the whole window (every neighbour, equal
// weights) drives the line; the hardness curve shapes it; a mask curve over
// the luminance decides how much of the drawing replaces the photograph.
// The pencil draws grey to black, the colour pencil in the pixel's own colour.
#include <cmath>

#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// Draws both pencil effects with one set of routines that differ only in how a line is shaded. run
// prepares a luminance plane, three shared tables and the window walk, then starts the full or the
// reduced pass. For each pixel a pass averages the table responses of its window, turns the mean
// into a line strength and mixes the line with the pixel by the mask weight. MP_temp_table holds
// the difference responses, MP_temp2_table the mask and MP_temp3_table the hardness curve, and all
// three must be complete before the main pass reads them.
struct PencilVars {
    MP_EffectFrameVars f;
    const uint16_t* plane = nullptr;
    float gamma = 0.0f;  // difference exponent
    float kappa = 0.0f;  // hardness exponent
    bool colour = false;
    MP_Walk walk;
};
PencilVars s_pencil;

// ---- arithmetic --------------------------------------------------------------------------------

// Sum and count of the difference responses of one window.
struct ResponseAcc {
    const uint16_t* plane;
    // Shifted so that a neighbour's luminance is the index and no subtraction or sign test is
    // needed. With L0 = 1000, a neighbour of 1200 reads entry 65736, the response for i = 200.
    // Indices run from 1 to 131071, inside the range that tables describes.
    const float* centred;  // MP_temp_table + 65536 - L0
    float sum = 0.0f;
    int n = 0;
    void visit(int, int, size_t index)
    {
        sum += centred[plane[index]];
        ++n;
    }
};

// Line strength t of a mean response.
inline float lineStrength(float m)
{
    // A mean response up to 0.4 draws no line; 0.7 gives about 0.5, which the hardness curve then
    // shapes.
    const float v = (m - 0.4f) * 1.66666f;
    if (v < 0.0f)
        return 0.0f;
    return MP_temp3_table[MP_fxSat16(v * 65535.0f)];
}

// At t = 0 both pencils leave white paper. With c = 0.2 and t = 0.5 the plain pencil gives 0.5 and
// the colour pencil 0.6.
inline float shade(bool colour, float c, float t) { return colour ? c * t + (1.0f - t) : 1.0f - t; }

// ---- passes --------------------------------------------------------------------------------------

void tables(TaskFuncParams tp)
{
    const PencilVars& v = *(const PencilVars*)tp.vars;
    // The exponent stays above zero for sliders from 0 to 1, so pow(0, g) is 0 and the centre
    // pixel adds nothing to the sum, though it counts in n.
    const float g = v.gamma + 0.001f;
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        const float r = std::pow(x, g);
        // Brighter neighbours read the upper half, darker ones the mirrored lower half. Each i
        // writes its own entries, so ranges can be filled side by side.
        MP_temp_table[65536 + i] = r;
        MP_temp_table[65535 - i] = r;
        MP_temp3_table[i] = std::pow(x, v.kappa);
    }
}
void MP_TaskPre1_calcPixelPencilPaint(TaskFuncParams tp) { tables(tp); }
void MP_TaskPre1_calcPixelColorPencilPaint(TaskFuncParams tp) { tables(tp); }

// The mean response m = S / N (the centre is always in the window).
inline float meanResponse(const ResponseAcc& acc) { return acc.n > 0 ? acc.sum / (float)acc.n : 0.0f; }

void fullRows(TaskFuncParams tp)
{
    const PencilVars& v = *(const PencilVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, PencilPaintRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const uint32_t L0 = v.plane[i];
        ResponseAcc acc{v.plane, MP_temp_table + 65536 - L0};
        MP_WalkPixel(v.walk, (int)(i % w), (int)(i / w), acc);
        const float t = lineStrength(meanResponse(acc));
        // The weight comes from the pixel's own luminance: 0 keeps the photograph, 1 leaves only
        // the drawing.
        const float g = MP_temp2_table[L0];
        const float u = 1.0f - g;
        return MP_float3{c.x * u + g * shade(v.colour, c.x, t), c.y * u + g * shade(v.colour, c.y, t),
                         c.z * u + g * shade(v.colour, c.z, t)};
    });
}

void reducedRows(TaskFuncParams tp)
{
    const PencilVars& v = *(const PencilVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto&& walk) {
            const size_t i = (size_t)y * w + (size_t)x;
            const uint32_t L0 = v.plane[i];
            ResponseAcc acc{v.plane, MP_temp_table + 65536 - L0};
            walk(acc);
            const float t = lineStrength(meanResponse(acc));
            const float g = MP_temp2_table[L0];
            const float u = 1.0f - g;
            // The source is read only at this pixel and the neighbours come from the plane, so
            // writing one pixel does not change the result of another.
            const uint16_t* in = v.f.source + 3 * i;
            uint16_t* out = v.f.destination + 3 * i;
            uint16_t o[3];
            for (int k = 0; k < 3; ++k) {
                const float l = shade(v.colour, (float)in[k] * MP_FX_UNIT, t);
                o[k] = (uint16_t)MP_fxSat16((float)in[k] * u + g * l * 65535.0f);
            }
            out[0] = o[0], out[1] = o[1], out[2] = o[2];
        });
}

void MP_Task_calcPixelPencilPaint(TaskFuncParams tp) { fullRows(tp); }
void MP_Task_calcPixelColorPencilPaint(TaskFuncParams tp) { fullRows(tp); }
void MP_Task_calcPixelPencilPaintReduced_split(TaskFuncParams tp) { reducedRows(tp); }
void MP_Task_calcPixelColorPencilPaintReduced_split(TaskFuncParams tp) { reducedRows(tp); }

int run(bool colour, unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
        MP_Params* params)
{
    using namespace PencilPaintRows;
    // run reads the parameters of both pencils through the plain pencil's row names, so the two
    // layouts must match.
    static_assert(int(ColorPencilPaintRows::LineWidth) == LineWidth &&
                  int(ColorPencilPaintRows::LineHardness) == LineHardness && int(ColorPencilPaintRows::Mask) == Mask &&
                  int(ColorPencilPaintRows::Layer) == Layer && int(ColorPencilPaintRows::Shapes) == Shapes);
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const char* kernel = colour ? "MP_calcPixelColorPencilPaint" : "MP_calcPixelPencilPaint";
    int R = MP_fxSatInt(25.0f * MP_fxSlider(params->previewscalingfactor) *
                        MP_fxSlider(params->unit_kernel_multiplier));
    // At least 2, so a strongly reduced preview still has neighbours to compare; a scaled radius
    // of 1 becomes 2.
    R = R < 2 ? 2 : (R > MP_MAX_KERNEL_HEIGHT ? MP_MAX_KERNEL_HEIGHT : R);
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectScratch(w, h, 2));
    if (!plane)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectLuminancePlane(source, plane, nullptr, w, h, params);

    PencilVars& v = s_pencil;
    v = PencilVars{};
    v.colour = colour;
    const float s0 = MP_fxSlider(params->p[LineWidth][0]), s1 = MP_fxSlider(params->p[LineHardness][0]);
    // Sliders from 0 to 1 give gamma from 0.26 down to 0.10 and kappa from 0.9 down to 0.4.
    // Smaller exponents lift small values, so higher settings draw more and darker lines.
    v.gamma = 1.0f - (0.16f * s0 + 0.74f);
    v.kappa = (1.0f - s1) * 0.5f + 0.4f;
    // The table pass reads gamma and kappa through v, so both must be set before it.
    MP_EffectTablePass(colour ? MP_TaskPre1_calcPixelColorPencilPaint : MP_TaskPre1_calcPixelPencilPaint, &v, params);
    MP_EffectSplineTable(MP_temp2_table, params, Mask);

    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    MP_EffectExtendWindow(kernel, params, R);
    // The walk takes the same radius as the window extension above; keep the two equal.
    v.walk = MP_WalkSetup(w, h, R, 1, MP_UI_GetPanoramaMode() != 0, params);
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_TaskFunc pass = colour ? (full ? MP_Task_calcPixelColorPencilPaint : MP_Task_calcPixelColorPencilPaintReduced_split)
                              : (full ? MP_Task_calcPixelPencilPaint : MP_Task_calcPixelPencilPaintReduced_split);
    MP_EffectMainPass(pass, &v, params, h, 1);
    return 0;
}

}  // namespace

int MP_calcPixelPencilPaint(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return run(false, width, height, source, destination, params);
}

int MP_calcPixelColorPencilPaint(unsigned int width, unsigned int height, unsigned short* source,
                                 unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return run(true, width, height, source, destination, params);
}
