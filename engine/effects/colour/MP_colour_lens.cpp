// Lens and retouch corrections: the chromatic-aberration correction (a pixel
// pulled towards its own grey by how much its neighbourhood's colours differ
// from its own, neighbours of similar luminance weighted more) and the
// red-eye correction (a dominating red pulled towards the mean of green and
// blue).
#include "effects/colour/MP_colour_drivers.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// ---- chromatic aberration -------------------------------------------------------------------

struct AberrationVars {
    MP_EffectFrameVars f;  // destination: the result picture in the scratch buffer
    MP_Walk walk;
    float power;
    // One luminance value per pixel, held at the front of the scratch buffer. The luminance
    // pre-pass fills it and the main pass reads it for whole windows, so the pre-pass has to be
    // complete first.
    const uint16_t* lum;
};
// State of the run in progress, read by the tasks through tp.vars. A second run started meanwhile
// would overwrite it.
AberrationVars s_ca;

void MP_TaskPre2_calcPixelChromaticAberration(TaskFuncParams tp)
{
    const AberrationVars& v = *(const AberrationVars*)tp.vars;
    // Weights in 14-bit fixed point, undone by the shift below. Truncation can leave their sum
    // short of 16384: shares of 0.299, 0.587 and 0.114 give 4898 + 9617 + 1867 = 16382, and white
    // becomes 65527.
    const int32_t wr = (int32_t)(16384.0f * tp.params->lumr), wg = (int32_t)(16384.0f * tp.params->lumg),
                  wb = (int32_t)(16384.0f * tp.params->lumb);
    uint16_t* lum = const_cast<uint16_t*>(v.lum);
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* px = v.f.source + i * 3;
        lum[i] = (uint16_t)((px[0] * wr + px[1] * wg + px[2] * wb) >> 14);
    }
}

void MP_TaskPre1_calcPixelChromaticAberration(TaskFuncParams tp)
{
    for (int i = tp.first; i < tp.end; ++i) {
        const float r = 1.0f / ((float)i * MP_FX_UNIT + 0.05f);
        // The table is centred on 65536 and indexed by a signed luminance difference. Equal
        // luminance weighs 1 / 0.05 = 20, a full-scale difference about 0.95. The lower half
        // starts at 65535, so i = 65535 still lands on index 0.
        MP_temp_table[65536 + i] = r;
        MP_temp_table[65535 - i] = r;
    }
}

// Visitor for the window walk: a visited neighbour adds its weighted colour distance to S and its
// weight to W, so S / W is the mean distance from the centre.
struct ColourDistance {
    const uint16_t* src;
    const uint16_t* lum;
    // The centre's luminance is already subtracted from this pointer, so indexing it with a
    // neighbour's luminance yields the weight of their difference.
    const float* range;  // MP_temp_table + 65536 - l0
    int c[3];            // the centre's channels
    float S = 0, W = 0;
    void visit(int ky, int kx, size_t i)
    {
        // The spatial weights are centred on [500][500], which goes with the driver's radius limit
        // of 500.
        const float w = localexp[500 + ky][500 + kx] * range[lum[i]];
        const uint16_t* px = src + i * 3;
        int d = c[0] - px[0];
        int D = d < 0 ? -d : d;
        d = c[1] - px[1];
        D += d < 0 ? -d : d;
        d = c[2] - px[2];
        D += d < 0 ? -d : d;
        S += (float)D * w;
        W += w;
    }
};

inline float aberrationShare(const AberrationVars& v, const ColourDistance& s)
{
    // A distance reaches 3 * 65535, and 5.085832e-06 is the inverse of that, so the scaled mean
    // lies in 0..1. Means up to 0.02 leave the pixel alone. With power 10, a mean of 13762 gives
    // (0.07 - 0.02) * 10 = 0.5, half way to grey. An empty window counts as distance 0 and changes
    // nothing.
    const float mean = s.W > 0.0f ? s.S / s.W : 0.0f;
    const float e = (5.085832e-06f * mean - 0.02f) * v.power;
    return e < 0.0f ? 0.0f : (e > 1.0f ? 1.0f : e);
}

void MP_Task_calcPixelChromaticAberration(TaskFuncParams tp)
{
    const AberrationVars& v = *(const AberrationVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, ChromaticAberrationRows::Shapes, tp.first, tp.end, [&](MP_float3 c0, size_t i) {
        // The centre colour arrives as 0..1 and is scaled back to 16 bits, the unit of the
        // neighbours it is compared with.
        ColourDistance s{v.f.source, v.lum, MP_temp_table + 65536 - v.lum[i],
                         {(int)(65535.0f * c0.x), (int)(65535.0f * c0.y), (int)(65535.0f * c0.z)}};
        MP_WalkPixel(v.walk, (int)(i % (size_t)v.f.width), (int)(i / (size_t)v.f.width), s);
        const float e = aberrationShare(v, s);
        const float g = e * (float)v.lum[i] / 65535.0f;
        return MP_float3{c0.x * (1.0f - e) + g, c0.y * (1.0f - e) + g, c0.z * (1.0f - e) + g};
    });
}

void MP_Task_calcPixelChromaticAberrationReduced_split(TaskFuncParams tp)
{
    const AberrationVars& v = *(const AberrationVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const uint16_t* in = v.f.source + i * 3;
            ColourDistance s{v.f.source, v.lum, MP_temp_table + 65536 - v.lum[i], {in[0], in[1], in[2]}};
            walk(s);
            const float e = aberrationShare(v, s);
            const float g = (float)v.lum[i] * e;
            uint16_t* out = v.f.destination + i * 3;
            // The share e lies in 0..1, so the mix stays between the channel and the luminance and
            // needs no clamp.
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)(int)((float)in[c] * (1.0f - e) + g);
        });
}

// ---- red eyes --------------------------------------------------------------------------------------

struct RedEyeVars {
    MP_EffectFrameVars f;
    float strength;
};
RedEyeVars s_red;

// The test is a ratio, so the same rule serves the 0..1 channels of the full pass and the 16-bit
// ones of the reduced pass. With strength 2.5, red 0.6 over green and blue of 0.2 has ratio 3, q =
// 0.375, and becomes 0.45.
inline float redEye(float R, float G, float B, float strength)
{
    float m = (G + B) * 0.5f;
    if (!(m > 0.0f))
        m = 0.001f;
    const float v = R / m;
    if (!(v > strength))
        return R;
    // The pull is complete once the ratio exceeds the threshold by 4/3.
    float q = (v - strength) * 0.75f;
    if (q > 1.0f)
        q = 1.0f;
    return R * (1.0f - q) + q * (G + B) * 0.5f;
}

void MP_Task_calcPixelRedEyesReduced(TaskFuncParams tp)
{
    const RedEyeVars& v = *(const RedEyeVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width * 3;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width * 3; i < end; i += 3) {
        const uint16_t* in = v.f.source + i;
        // Green and blue are read before anything is written, so the result is the same when
        // source and destination are one buffer.
        const uint16_t g = in[1], b = in[2];
        const float r = redEye((float)in[0], (float)g, (float)b, v.strength);
        uint16_t* out = v.f.destination + i;
        out[0] = (uint16_t)(int)r;
        out[1] = g;
        out[2] = b;
    }
}

void MP_Task_calcPixelRedEyes(TaskFuncParams tp)
{
    const RedEyeVars& v = *(const RedEyeVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, RedEyesRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t) {
        return MP_float3{redEye(c.x, c.y, c.z, v.strength), c.y, c.z};
    });
}

}  // namespace

int MP_calcPixelChromaticAberration(unsigned int width, unsigned int height, unsigned short* source,
                                    unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ChromaticAberrationRows;
    // Rejected arguments return 0, just like a finished run; -1 stands for a failed allocation or
    // geometry preparation.
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const float kf = 30.0f * params->p[Radius][0] * params->previewscalingfactor * params->unit_kernel_multiplier;
    // A radius that is negative, zero or not a number fails both comparisons and becomes 0, which
    // is raised to 1 below.
    int ks = (kf > 0.0f && kf < 501.0f) ? (int)kf : (kf >= 501.0f ? 500 : 0);
    float scale;
    if (ks < 1) {
        ks = 1;
        scale = 1.0f;
    } else {
        scale = 1.0f / (float)(ks * ks);
    }
    // Eight bytes a pixel: two for the luminance plane, then six for the three channels of the
    // result.
    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectScratch(w, h, 8));
    if (!scratch)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    uint16_t* lum = scratch;
    uint16_t* result = scratch + (size_t)w * (size_t)h;
    s_ca = AberrationVars{};
    s_ca.f.width = w;
    s_ca.f.height = h;
    s_ca.f.source = source;
    // Windows reach into rows that other bands are working on, so the result is collected apart
    // and copied to the destination after the main pass.
    s_ca.f.destination = result;
    s_ca.lum = lum;
    s_ca.walk = MP_WalkSetup(w, h, ks, 1, MP_UI_GetPanoramaMode() != 0, params);
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelChromaticAberration, &s_ca, params, h);
    // The weights must cover the widest reach of the walk, which is known once the walk has been
    // set up.
    MP_WalkKernelWeights(ks, scale, MP_imax(ks, s_ca.walk.widest));
    MP_EffectTablePass(MP_TaskPre1_calcPixelChromaticAberration, &s_ca, params);
    s_ca.power = 20.0f * params->p[Sharpness][0];
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectSetBlend(s_ca.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelChromaticAberration : MP_Task_calcPixelChromaticAberrationReduced_split,
                      &s_ca, params, h, 1);
    MP_EffectCopyResult(destination, result, w, h);
    return 0;
}

int MP_calcPixelRedEyes(unsigned int width, unsigned int height, unsigned short* source,
                        unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace RedEyesRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    s_red = RedEyeVars{};
    // This is a threshold, so a larger value corrects less: Correction 0 demands a ratio above 5,
    // Correction 1 accepts any ratio above 0.
    s_red.strength = (1.0f - params->p[Correction][0]) * 5.0f;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    s_red.f.width = w;
    s_red.f.height = h;
    s_red.f.source = source;
    s_red.f.destination = destination;
    MP_EffectSetBlend(s_red.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelRedEyes : MP_Task_calcPixelRedEyesReduced, &s_red, params, h, 8);
    return 0;
}
