// The edge enhancers: "Kantenverstärker", "Farbton Kantenverstärker" and
// "künstlerischer Kantenverstärker". Each compares a pixel's luminance with
// a range-weighted window of neighbour luminances (superquadric window,
// spatial weights from the window table) and turns the signed difference
// into a gain on the pixel's colour. The main passes read the source only at
// the pixel they write, so source and destination may be one picture.
#include <cmath>

#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// Selects the gain formula, the exponent of the difference table and the assignment of the shared
// tables.
enum class Enh { Enhance, Colour, Artwork };

struct EnhanceVars {
    MP_EffectFrameVars f;
    Enh kind;
    int r, v, geometryRow;
    float g;
    float u, t, pw;
    MP_float3 target;  // colour enhancer: normalised target colour
    const uint16_t* plane;
    // Both tables are indexed by 65536 + neighbour - reference, so entry 65536 stands for equal
    // luminance.
    const float* range;   // symmetric range weight
    const float* signedD; // signed difference measure
    MP_Walk walk;
};
EnhanceVars s_enh;

// ---- tables ----------------------------------------------------------------------------------

void MP_TaskPre1_calcPixelEnhance(TaskFuncParams tp)
{
    const EnhanceVars& v = *(const EnhanceVars*)tp.vars;
    // The table pass is the one writer of these tables; the main passes see them as const.
    float* range = const_cast<float*>(v.range);
    float* signedD = const_cast<float*>(v.signedD);
    for (int k = tp.first; k < tp.end; ++k) {
        const float x = (float)k * MP_FX_UNIT;
        // Similar neighbours dominate: the weight is 1000 at no difference and about 2 at a
        // difference of 0.5.
        MP_EffectMirrorEntry(range, k, 1.0f / (x + 0.001f), false);
        // The signed table carries the sign of centre minus neighbour.
        const float f = v.kind == Enh::Enhance ? std::sqrt(x) : std::pow(x, v.pw);
        MP_EffectMirrorEntry(signedD, k, -f, true);
        // Steep on purpose of the hue test in enhanceGain: 1 stays 1, while 0.9 drops to about
        // 0.08 and falls below the threshold there.
        if (v.kind == Enh::Colour)
            MP_temp2_table[k] = std::pow(x, 24.0f);
    }
}

// ---- window sums -------------------------------------------------------------------------------

struct DiffSums {
    const uint16_t* plane;
    const float* range;
    const float* signedD;
    // With 16-bit luminances base + n runs from 1 to 131071, so the lookups need no range check.
    int base;  // 65536 - reference luminance
    float sw, sd, sn;
    void visit(int ky, int kx, size_t i)
    {
        const int n = plane[i];
        // The weight table has its centre at 500, so offsets must not go below -500.
        const float w = localexp[500 + ky][500 + kx] * range[base + n];
        sw += w;
        sd += w * signedD[base + n];
        sn += w * (float)n;
    }
};

inline float length3(MP_float3 c) { return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z); }

// The gain of a pixel (1 where the effect leaves it).
template <class WalkFn>
float enhanceGain(const EnhanceVars& v, MP_float3 c, size_t i, WalkFn&& walk)
{
    // The walk callable runs an accumulator over the pixel's window. Artwork calls it twice, so it
    // must be repeatable.
    const int G = v.plane[i];
    switch (v.kind) {
    case Enh::Enhance: {
        DiffSums a{v.plane, v.range, v.signedD, 65536 - G, 0.0f, 0.0f, 0.0f};
        walk(a);
        // Positive where the pixel is brighter than its surroundings, which raises the gain above
        // 1; a darker pixel is lowered, so the edge steepens.
        const float d = a.sw > 0.0f ? a.sd / a.sw : 0.0f;
        const float fM = 1.0f + 1.3f * d;
        // Dividing by the colour's length makes the step nearly independent of brightness: d 0.1
        // at length 0.5 gives about 2.0, where fM gives 1.13. The 0.001 keeps black from dividing
        // by zero.
        const float fu = 1.0f + 5.0f * d / (length3(c) + 0.001f);
        const float J = (1.0f - v.u) + v.u * ((1.0f - v.t) * fM + v.t * fu);
        // The mask curve is read at the pixel's own luminance; k 0 leaves the pixel unchanged.
        const float k = MP_temp3_table[G];
        return (1.0f - k) + k * J;
    }
    case Enh::Colour: {
        const float l = length3(c) + 0.001f;
        const MP_float3 ch{c.x / l, c.y / l, c.z / l};
        // 1 for a colour pointing exactly at the target, less by a third of the summed channel
        // differences.
        const float s = 1.0f - 0.333333f * (std::fabs(v.target.z - ch.z) +
                                             (std::fabs(v.target.x - ch.x) + std::fabs(v.target.y - ch.y)));
        const float h = (MP_temp2_table[MP_fxSat16(s * 65535.0f)] - 0.1f) / 0.9f;
        // A hue too far from the target returns before the window is walked, which saves the
        // costly part.
        if (!(h > 0.0f))
            return 1.0f;
        // The weight sum starts just above 0, so the division below needs no test.
        DiffSums a{v.plane, v.range, v.signedD, 65536 - G, 0.0001f, 0.0f, 0.0f};
        walk(a);
        const float d = a.sd / a.sw;
        return (1.0f - h) + h * (v.t * (1.0f + 5.0f * d / l) + (1.0f - v.t) * (1.0f + d));
    }
    case Enh::Artwork: {
        DiffSums a{v.plane, v.range, v.signedD, 65536 - G, 0.0f, 0.0f, 0.0f};
        walk(a);
        if (!(a.sw > 0.0f))
            return 1.0f;
        // The first walk yields a mean that favours neighbours close to the pixel. The second
        // measures the window against that mean instead of the pixel, which suppresses fine detail
        // in the reference.
        const int mean = (int)MP_fxSat16(a.sn / a.sw);
        DiffSums b{v.plane, v.range, v.signedD, 65536 - mean, 0.0f, 0.0f, 0.0f};
        walk(b);
        // No test for zero is needed: the range weights are all positive, so the same window that
        // gave a.sw above 0 gives b.sw above 0 too.
        return 1.0f + b.sd / b.sw;
    }
    }
    return 1.0f;
}

// ---- passes ----------------------------------------------------------------------------------------

void MP_Task_calcPixelEnhance(TaskFuncParams tp)
{
    const EnhanceVars& v = *(const EnhanceVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, v.geometryRow, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        // Recovers the position from the running index: with width 100, index 205 is x 5, y 2.
        const int x = (int)(i % w), y = (int)(i / w);
        const float k = enhanceGain(v, c, i, [&](auto& acc) { MP_WalkPixel(v.walk, x, y, acc); });
        return MP_float3{c.x * k, c.y * k, c.z * k};
    });
}

// Counterpart of the full pass without blending or shapes. The row walker supplies the walk for
// each x, and the gain is computed by the same function, so both passes agree on the effect.
void MP_Task_calcPixelEnhanceReduced_split(TaskFuncParams tp)
{
    const EnhanceVars& v = *(const EnhanceVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto&& walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 c = MP_fxLoad(v.f.source + i * 3);
            const float k = enhanceGain(v, c, i, walk);
            uint16_t* out = v.f.destination + i * 3;
            out[0] = MP_fxStoreClamped(c.x * k);
            out[1] = MP_fxStoreClamped(c.y * k);
            out[2] = MP_fxStoreClamped(c.z * k);
        });
}

// ---- driver ------------------------------------------------------------------------------------------

struct Member {
    Enh kind;
    const char* kernel;
    int blendRow, geometryRow;
};

// Common body of the three drivers. Returns 0 when done or when the arguments are rejected, -1
// when the scratch plane or the geometry setup fails; nothing has been written to the destination
// by then.
int enhance(const Member& mb, unsigned int width, unsigned int height, unsigned short* source,
            unsigned short* destination, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    EnhanceVars& v = s_enh;
    v = EnhanceVars{};
    v.kind = mb.kind;
    v.geometryRow = mb.geometryRow;
    // The radius is read below through EnhanceRows for all three kinds, which holds only while the
    // row has the same index in each.
    static_assert(int(ColorEnhanceRows::Radius) == EnhanceRows::Radius &&
                  int(ArtworkEnhanceRows::Radius) == EnhanceRows::Radius);
    const int r0 = MP_EffectPixelRadius(500.0f, params, EnhanceRows::Radius);
    MP_EffectLoopRadius(r0, params, v.r, v.v);
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectScratch(w, h, 2));
    if (!plane)
        return -1;
    if (MP_calcPrepareGeometry(w, h, mb.geometryRow, params) != 0)
        return -1;
    const auto& p = params->p;
    // Artwork uses a plain inverse square, 0.0025 for r 20; the other two take the Gaussian scale.
    v.g = mb.kind == Enh::Artwork ? 1.0f / ((float)v.r * (float)v.r) : MP_WalkGaussScale(v.r);
    // The Enhance gain reads both u and t, the Colour gain t alone and Artwork neither.
    v.u = MP_fxSlider(p[EnhanceRows::MacroDetail][0]);
    v.t = MP_fxSlider(p[EnhanceRows::MicroDetail][0]);
    // The exponent sliders are held to their range: outside it the power
    // tables would hold infinities.
    if (mb.kind == Enh::Colour) {
        // Runs from 1 at slider 0, a linear difference, to 0.5 at slider 1, a square root.
        v.pw = 1.0f - 0.5f * MP_fxFraction(p[ColorEnhanceRows::MacroDetail][0]);
        const float* hue = p[ColorEnhanceRows::Hue];
        // The small offset gives a black target a length, so that it can be normalised.
        v.target = MP_normalize(
            MP_float3{MP_fxSlider(hue[2]) + 0.001f, MP_fxSlider(hue[3]) + 0.001f, MP_fxSlider(hue[4]) + 0.001f});
    } else if (mb.kind == Enh::Artwork) {
        // The exponent runs from 0.501 down to 0.001. It must stay above 0: a power of 0 would
        // turn equal luminances into a difference of 1.
        v.pw = 0.5f - 0.5f * MP_fxFraction(p[ArtworkEnhanceRows::Detail][0]) + 0.001f;
    }
    // The two tables swap places between Enhance and the other kinds. Neither may be
    // MP_temp2_table or MP_temp3_table, which hold the hue curve and the mask.
    v.range = mb.kind == Enh::Enhance ? MP_temp_table : MP_temp4_table;
    v.signedD = mb.kind == Enh::Enhance ? MP_temp4_table : MP_temp_table;
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    MP_EffectSetBlend(v.f, params, mb.blendRow);
    MP_EffectExtendWindow(mb.kernel, params, v.r);
    v.walk = MP_WalkSetup(w, h, v.r, v.v, MP_UI_GetPanoramaMode() != 0, params);
    MP_WalkCapWidth(v.walk, v.r);

    // Neighbours are read from this plane and not from the source, so it must be complete before
    // the main pass starts overwriting pixels.
    MP_EffectLuminancePlane(source, plane, nullptr, w, h, params);
    MP_EffectWindowWeights(v.r, v.g);
    // Needs kind, pw and both table pointers, so it has to follow their assignment above.
    MP_EffectTablePass(MP_TaskPre1_calcPixelEnhance, &v, params);
    // Only the Enhance gain reads the mask table, so the other kinds leave it alone.
    if (mb.kind == Enh::Enhance)
        MP_EffectSplineTable(MP_temp3_table, params, EnhanceRows::Mask);
    const bool full = MP_EffectFullPassNeeded(params, mb.blendRow);
    MP_EffectMainPass(full ? MP_Task_calcPixelEnhance : MP_Task_calcPixelEnhanceReduced_split, &v, params, h, 1);
    return 0;
}

}  // namespace

// The three entry points differ only in the record they pass: the kind, the kernel's name and the
// rows of its layer and shapes.
int MP_calcPixelEnhance(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int, unsigned int, MP_Params* params)
{
    const Member mb{Enh::Enhance, "MP_calcPixelEnhance", EnhanceRows::Layer, EnhanceRows::Shapes};
    return enhance(mb, width, height, source, destination, params);
}

int MP_calcPixelColorEnhance(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    const Member mb{Enh::Colour, "MP_calcPixelColorEnhance", ColorEnhanceRows::Layer, ColorEnhanceRows::Shapes};
    return enhance(mb, width, height, source, destination, params);
}

int MP_calcPixelArtworkEnhance(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    const Member mb{Enh::Artwork, "MP_calcPixelArtworkEnhance", ArtworkEnhanceRows::Layer, ArtworkEnhanceRows::Shapes};
    return enhance(mb, width, height, source, destination, params);
}
