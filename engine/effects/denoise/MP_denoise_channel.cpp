// Luminance-guided smoothing by channel and by hue: channel smoothing
// ("Farbkanal Weichzeichnung") mixes a fixed share of the bilateral average
// into each channel; hue-selective smoothing ("Farbton Weichzeichnung") and
// the sky denoise ("Himmel entrauschen") run the edge-preserving average and
// fade it in by how close the window's colour direction lies to a chosen one.
//
// All three weigh a neighbour by its spatial Gaussian times 1 / (|d| + 0.05)
// of its luminance difference d, on the shared superquadric walk.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_math.h"
#include "effects/denoise/MP_denoise_prepass.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "tonemap/MP_calc_tm.h"

namespace {

enum class HueKind { Channel, Colour, Sky };

// What a run hands to its tasks. Channel smoothing fills share, the two hue kinds fill hue, and
// the set not used stays zero from the reset in runChannel.
struct ChannelVars {
    MP_EffectFrameVars f;
    MP_Walk walk;
    const uint16_t* lum;
    float exponent;   // power term of the hue passes
    float share[3];   // channel smoothing
    float hue[3];     // chosen colour (raw control values)
    HueKind kind;
};
ChannelVars s_channel;

// ---- tables ------------------------------------------------------------------------------------

void rangeTable(int first, int end)
{
    // Weight by luminance difference, stored for both signs around index 65536 and read as 65536 +
    // d. It runs from 20 at no difference to about 0.95 at full scale.
    for (int i = first; i < end; ++i)
        MP_EffectMirrorEntry(MP_temp4_table, i, 1.0f / ((float)i * MP_FX_UNIT + 0.05f), false);
}

// Fills three tables in one pass: the luminance difference raised to the exponent, the hue mask
// curve and the range weights. The exponent must therefore be set before the table pass starts.
void hueTables(TaskFuncParams tp)
{
    const ChannelVars& v = *(const ChannelVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        MP_EffectMirrorEntry(MP_temp_table, i, std::pow(x, v.exponent), false);
        // One-sided, because its index is a closeness from 0 to 65535 and not a signed difference.
        // The high power makes the mask selective: closeness 0.97 still gives about 0.48,
        // closeness 0.9 only about 0.08.
        MP_temp2_table[i] = std::pow(x, 24.0f);
    }
    rangeTable(tp.first, tp.end);
}

}  // namespace

void MP_TaskPre1_calcPixelChannelSmooth(TaskFuncParams tp) { rangeTable(tp.first, tp.end); }
void MP_TaskPre1_calcPixelColorSmooth(TaskFuncParams tp) { hueTables(tp); }
void MP_TaskPre1_calcPixelSkySmooth(TaskFuncParams tp) { hueTables(tp); }

namespace {

// ---- accumulation ------------------------------------------------------------------------------

template <bool Power>
struct Bilateral {
    // Visitor for the window walk. It gathers the sum of weights, the weighted channel sums in
    // 16-bit units and, when Power is set, the weighted sum of the powered luminance differences.
    // Callers divide by sw themselves and have to handle sw = 0.
    const ChannelVars* v;
    int l0;
    float sw = 0.0f, sp = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        // The difference lies in -65535..65535, so the offset of 65536 keeps the index within
        // 1..131071.
        const int d = (int)v->lum[i] - l0;
        const float w = localexp[500 + ky][500 + kx] * MP_temp4_table[65536 + d];
        sw += w;
        if (Power)
            sp += w * MP_temp_table[65536 + d];
        const uint16_t* px = v->f.source + i * 3;
        sr += (float)px[0] * w;
        sg += (float)px[1] * w;
        sb += (float)px[2] * w;
    }
};

// The hue mask Q of the weighted channel sums against the normalised colour.
inline float hueMask(const MP_float3& h, float sr, float sg, float sb, bool skyReduced)
{
    // The small offset keeps the length above zero when the window is black.
    const float aR = sr + 0.001f, aG = sg + 0.001f, aB = sb + 0.001f;
    const float m = 1.0f / std::sqrt(aR * aR + aG * aG + aB * aB);
    // Both vectors have unit length, so s compares direction and not brightness. It is 0 for the
    // same hue and reaches 2 for two different pure primaries.
    const float s = std::fabs(h.x - aR * m) + std::fabs(h.y - aG * m) + std::fabs(h.z - aB * m);
    // Both forms map s to about (1 - s / 3) * 65535 and differ just in rounding. A distance of 0.3
    // gives closeness 0.9, which the table turns into a mask of about 0.08.
    const float idx = skyReduced ? (3.0f - s) * 21845.0f : (1.0f + s * (-0.33333f)) * 65535.0f;
    return MP_temp2_table[MP_fxSat16(idx)];
}

inline MP_float3 chosenColour(const ChannelVars& v)
{
    // The offset gives a black choice a direction too, that of neutral grey, where normalising a
    // zero vector would have none.
    return MP_normalize(MP_float3{v.hue[0] + 0.001f, v.hue[1] + 0.001f, v.hue[2] + 0.001f});
}

// ---- channel smoothing -----------------------------------------------------------------------

void channelReducedRows(TaskFuncParams tp)
{
    const ChannelVars& v = *(const ChannelVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            Bilateral<false> a{&v, (int)v.lum[i]};
            walk(a);
            const float S[3] = {a.sr, a.sg, a.sb};
            const bool any = a.sw > 0.0f;
            const float inv = any ? 1.0f / a.sw : 0.0f;
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            for (int c = 0; c < 3; ++c) {
                const float avg = any ? S[c] * inv : 0.0f;
                // Each channel has its own share: a value of 40000 with an average of 30000 and
                // share 0.25 becomes 37500.
                out[c] = (uint16_t)MP_fxSat16((float)in[c] * (1.0f - v.share[c]) + avg * v.share[c]);
            }
        });
}

void channelFullRows(TaskFuncParams tp)
{
    const ChannelVars& v = *(const ChannelVars*)tp.vars;
    const int w = v.f.width;
    MP_EffectFullRows(v.f, tp.params, ChannelSmoothRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        Bilateral<false> a{&v, (int)v.lum[i]};
        MP_WalkPixel(v.walk, (int)(i % (size_t)w), (int)(i / (size_t)w), a);
        const bool any = a.sw > 0.0f;
        // Joins two steps in one factor: division by the weight sum and conversion from 16-bit
        // units to the 0..1 range of the incoming colour.
        const float q = any ? (1.0f / a.sw) * MP_FX_UNIT : 0.0f;
        const float S[3] = {a.sr, a.sg, a.sb}, cc[3] = {c.x, c.y, c.z};
        float o[3];
        for (int k = 0; k < 3; ++k) {
            const float avg = any ? S[k] * q : 0.0f;
            o[k] = (1.0f - v.share[k]) * cc[k] + avg * v.share[k];
        }
        return MP_float3{o[0], o[1], o[2]};
    });
}

// ---- hue-selective smoothing -----------------------------------------------------------------

// mix(c, mix(average, c, G), Q) in 0..1; false for an empty window.
inline bool hueMix(const MP_float3& h, const Bilateral<true>& a, const float c[3],
                   bool skyReduced, float o[3])
{
    if (!(a.sw > 0.0f))
        return false;
    const float inv = 1.0f / a.sw;
    // G is the weighted mean of the powered luminance differences: 0 in a window of equal
    // luminance, rising with contrast. A high G keeps the pixel, which is how edges survive.
    const float G = inv * a.sp;
    const float Q = hueMask(h, a.sr, a.sg, a.sb, skyReduced);
    const float S[3] = {a.sr, a.sg, a.sb};
    for (int k = 0; k < 3; ++k) {
        const float avg = S[k] * (inv * MP_FX_UNIT) * (1.0f - G);
        // With c = 0.6, an average of 0.4, G = 0.2 and Q = 0.5, the inner mix is 0.12 + 0.32 =
        // 0.44 and the result 0.3 + 0.22 = 0.52. Where the hue does not match, Q is near 0 and the
        // pixel stays.
        o[k] = c[k] * (1.0f - Q) + (c[k] * G + avg) * Q;
    }
    return true;
}

void hueReducedRows(TaskFuncParams tp)
{
    const ChannelVars& v = *(const ChannelVars*)tp.vars;
    // The chosen colour is the same for the whole band, so it is normalised once here and not for
    // each pixel.
    const MP_float3 h = chosenColour(v);
    const bool sky = v.kind == HueKind::Sky;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            Bilateral<true> a{&v, (int)v.lum[i]};
            walk(a);
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            const float c[3] = {MP_fxUnit(in[0]), MP_fxUnit(in[1]), MP_fxUnit(in[2])};
            float o[3];
            if (!hueMix(h, a, c, sky, o)) {
                // An empty window has no average to mix in, so the three 16-bit channels are
                // passed through unchanged.
                std::memmove(out, in, 6);
                return;
            }
            for (int k = 0; k < 3; ++k)
                out[k] = MP_fxStoreClamped(o[k]);
        });
}

void hueFullRows(TaskFuncParams tp)
{
    const ChannelVars& v = *(const ChannelVars*)tp.vars;
    const MP_float3 h = chosenColour(v);
    const int w = v.f.width;
    MP_EffectFullRows(v.f, tp.params, ColorSmoothRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        Bilateral<true> a{&v, (int)v.lum[i]};
        MP_WalkPixel(v.walk, (int)(i % (size_t)w), (int)(i / (size_t)w), a);
        const float cc[3] = {c.x, c.y, c.z};
        float o[3];
        // Both hue kinds come through here with the common index form; the other form belongs to
        // the reduced sky pass.
        if (!hueMix(h, a, cc, false, o))
            return c;
        return MP_float3{o[0], o[1], o[2]};
    });
}

}  // namespace

void MP_Task_calcPixelChannelSmooth(TaskFuncParams tp) { channelFullRows(tp); }
void MP_Task_calcPixelChannelSmoothReduced_split(TaskFuncParams tp) { channelReducedRows(tp); }
void MP_Task_calcPixelColorSmooth(TaskFuncParams tp) { hueFullRows(tp); }
void MP_Task_calcPixelColorSmoothReduced_split(TaskFuncParams tp) { hueReducedRows(tp); }
// The sky passes can share the colour rows' code because the static assertions in runChannel hold
// the two row layouts equal.
void MP_Task_calcPixelSkySmooth(TaskFuncParams tp) { hueFullRows(tp); }
void MP_Task_calcPixelSkySmoothReduced_split(TaskFuncParams tp) { hueReducedRows(tp); }

namespace {

// The four tasks of a kernel. The table and luminance tasks run first, then either full or
// reduced.
struct Passes {
    MP_TaskFunc table, lum, full, reduced;
};

int runChannel(unsigned int width, unsigned int height, const uint16_t* source, uint16_t* destination,
               MP_Params* params, HueKind kind, const Passes& passes)
{
    const int w = (int)width, h = (int)height;
    static_assert(int(ColorSmoothRows::Radius) == ChannelSmoothRows::Radius &&
                  int(SkySmoothRows::Radius) == ChannelSmoothRows::Radius);
    const int r = MP_EffectPixelRadius(500.0f, params, ChannelSmoothRows::Radius);
    // Held to at least 1, since the next line divides by it.
    const int ls = MP_imax(1, MP_calcLoopstep(params->loopstep, r, params));
    // The radius is cut to a multiple of the step: 23 with step 4 becomes 20. A radius below the
    // step becomes 0 and is raised to 1 after the scale has been taken from it.
    int R = r - r % ls;
    const float scale = MP_WalkGaussScale(R);
    if (R <= 0)
        R = 1;
    // This buffer belongs to the function, so each return after this point has to free it. The
    // scratch buffer for the result is not freed here.
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!lum || !result) {
        std::free(lum);
        return -1;
    }
    // The colour and sky kernels share one row layout. The channel kernel has
    // no sharpness control: its exponent follows its red share row.
    static_assert(int(ColorSmoothRows::Sharpness) == int(SkySmoothRows::Sharpness) &&
                  int(ColorSmoothRows::Hue) == int(SkySmoothRows::SkyColour) &&
                  int(ColorSmoothRows::Layer) == int(SkySmoothRows::Layer) &&
                  int(ColorSmoothRows::Shapes) == int(SkySmoothRows::Shapes));
    const bool channel = kind == HueKind::Channel;
    const int geometryRow = channel ? int(ChannelSmoothRows::Shapes) : int(ColorSmoothRows::Shapes);
    const int blendRow = channel ? int(ChannelSmoothRows::Layer) : int(ColorSmoothRows::Layer);
    const int sharpnessRow = channel ? int(ChannelSmoothRows::RedShare) : int(ColorSmoothRows::Sharpness);
    if (MP_calcPrepareGeometry(w, h, geometryRow, params) != 0) {
        std::free(lum);
        return -1;
    }
    ChannelVars& v = s_channel;
    // Clears what an earlier run left behind, including shares or hue of another kind.
    v = ChannelVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    // The windows read source pixels around the current one, so the result goes to a separate
    // buffer until all rows are done.
    v.f.destination = result;
    v.lum = lum;
    v.kind = kind;
    // Maps the control to 0.002..2. An exponent of exactly 0 would turn every difference into 1,
    // making G = 1 and switching the smoothing off.
    v.exponent = (MP_fxFraction(params->p[sharpnessRow][0]) * 0.999f + 0.001f) * 2.0f;
    v.walk = MP_WalkSetup(w, h, R, ls, MP_UI_GetPanoramaMode() != 0, params);
    // Needs the walk from the line above, as its widest reach sets how far the weights must
    // extend.
    MP_DenoiseKernelWeights(R, scale, v.walk.widest);
    MP_EffectTablePass(passes.table, &v, params);
    // Fills lum, which the main pass reads for the centre and for its neighbours in other rows, so
    // it cannot be merged into that pass.
    MP_DenoiseLuminancePass(passes.lum, w, h, source, lum, params);
    if (channel) {
        static_assert(ChannelSmoothRows::GreenShare == ChannelSmoothRows::RedShare + 1 &&
                      ChannelSmoothRows::BlueShare == ChannelSmoothRows::RedShare + 2);
        for (int c = 0; c < 3; ++c)
            v.share[c] = MP_fxFraction(params->p[ChannelSmoothRows::RedShare + c][0]);
    } else {
        // The three colour components sit at positions 2 to 4 of the row.
        for (int c = 0; c < 3; ++c)
            v.hue[c] = MP_fxSlider(params->p[ColorSmoothRows::Hue][2 + c]);
    }
    MP_EffectSetBlend(v.f, params, blendRow);
    // The full pass takes the blend settings and shapes into account; the reduced one writes the
    // smoothed colour directly.
    const bool full = MP_EffectFullPassNeeded(params, blendRow);
    MP_EffectMainPass(full ? passes.full : passes.reduced, &v, params, h, 1);
    MP_EffectCopyResult(destination, result, w, h);
    std::free(lum);
    return 0;
}

}  // namespace

int MP_calcPixelChannelSmooth(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runChannel(width, height, source, destination, params, HueKind::Channel,
                      Passes{MP_TaskPre1_calcPixelChannelSmooth, MP_TaskPre2_calcPixelChannelSmooth,
                             MP_Task_calcPixelChannelSmooth, MP_Task_calcPixelChannelSmoothReduced_split});
}

int MP_calcPixelColorSmooth(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runChannel(width, height, source, destination, params, HueKind::Colour,
                      Passes{MP_TaskPre1_calcPixelColorSmooth, MP_TaskPre2_calcPixelColorSmooth,
                             MP_Task_calcPixelColorSmooth, MP_Task_calcPixelColorSmoothReduced_split});
}

int MP_calcPixelSkySmooth(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runChannel(width, height, source, destination, params, HueKind::Sky,
                      Passes{MP_TaskPre1_calcPixelSkySmooth, MP_TaskPre2_calcPixelSkySmooth,
                             MP_Task_calcPixelSkySmooth, MP_Task_calcPixelSkySmoothReduced_split});
}
