// The bilateral neighbourhood filters: edge-preserving smoothing
// ("kantenerhaltende Weichzeichnung"), its denoise-scale sibling variance
// denoise ("Entrauschen (Varianz)") and the iterative denoise ("Entrauschen
// (Iterativ)"), which runs the variance step and then min-max iterations of
// falling strength.
//
// A pixel becomes a weighted average of its window, each neighbour weighted
// by its spatial Gaussian times a range weight of its luminance difference;
// the weighted mean of the power term (|d| / 65535)^e pulls the result back
// toward the pixel where the window has strong differences.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/denoise/MP_denoise_3x3.h"
#include "effects/denoise/MP_denoise_prepass.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// Smooths 16-bit RGB pictures while holding their edges, either in one pass or as repeated
// refinement of such a pass. The two single-pass drivers translate parameter rows into a
// SmoothSetup and share runSmooth, which prepares the luminance plane, kernel weights and lookup
// tables, runs one main pass over the rows and copies the result out. Row tasks read their inputs
// through the static s_smooth or s_iter and the shared MP_temp tables, so these must be filled
// before the main pass and two runs must not overlap. The iterative driver calls the variance
// driver first, refines that picture in rounds and blends the outcome as a layer.
float sliderValue(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// Settings of one run, handed to the table and row tasks through tp.vars and read there as const.
// lum holds one value per pixel, so pixel i is lum[i] but source + i * 3.
struct SmoothVars {
    MP_EffectFrameVars f;
    MP_Walk walk;
    const uint16_t* lum;
    float exponent;
    int splineRow;
    int geometryRow;
    bool variance;  // the variance driver's order of the final products
};
SmoothVars s_smooth;

// ---- tables ------------------------------------------------------------------------------------

void smoothTables(TaskFuncParams tp)
{
    const SmoothVars& v = *(const SmoothVars*)tp.vars;
    // Fills MP_temp2_table with the mask strength per luminance level, over the same first..end
    // range as the loop below. Both pixel paths read it as K.
    MP_DenoiseMaskVars mv{MP_temp2_table, v.splineRow};
    TaskFuncParams t = tp;
    t.vars = &mv;
    MP_DenoiseMaskRange(t);
    const float e = v.exponent;
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        const float pw = std::pow(x, e);
        // The table is addressed as 65536 + d for a signed luminance difference d. The upper half
        // holds d = i and the lower half d = -1 - i, so d = 0 and d = -1 both read the entry of i
        // = 0, and the two halves fill 0..131071 without overlap.
        MP_temp_table[65536 + i] = pw;
        MP_temp_table[65535 - i] = pw;
        // The 0.05 keeps the division finite at x = 0 and sets how sharply neighbours are ranked:
        // an equal neighbour weighs 20, one at full difference 1 / 1.05, about 0.95.
        const float rw = 1.0f / (x + 0.05f);
        MP_temp4_table[65536 + i] = rw;
        MP_temp4_table[65535 - i] = rw;
    }
}

void MP_TaskPre1_calcPixelImageSmooth(TaskFuncParams tp) { smoothTables(tp); }
void MP_TaskPre1_calcPixelDeNoiseVariance(TaskFuncParams tp) { smoothTables(tp); }

// ---- accumulation ------------------------------------------------------------------------------

struct Bilateral {
    const SmoothVars* v;
    int l0;
    float sw = 0.0f, sp = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        // Both values are 16-bit, so d lies in -65535..65535 and 65536 + d stays inside the
        // tables' two halves.
        const int d = (int)v->lum[i] - l0;
        // The spatial weights are centred on [500][500], so offset (0, 0) reads the middle entry.
        // This is also why radiusOf stops at 500.
        const float w = localexp[500 + ky][500 + kx] * MP_temp4_table[65536 + d];
        sw += w;
        sp += w * MP_temp_table[65536 + d];
        const uint16_t* px = v->f.source + i * 3;
        sr += (float)px[0] * w;
        sg += (float)px[1] * w;
        sb += (float)px[2] * w;
    }
};

inline void storeReduced(const SmoothVars& v, const Bilateral& a, size_t i)
{
    const uint16_t* in = v.f.source + i * 3;
    uint16_t* out = v.f.destination + i * 3;
    // Written as a negated comparison so that a sum that is not a number also takes this branch,
    // ahead of the division below.
    if (!(a.sw > 0.0f)) {  // no neighbour on the grid: keep the pixel
        std::memmove(out, in, 6);
        return;
    }
    const float inv = 1.0f / a.sw;
    // G is the weighted mean of the power term and says how much of the pixel itself survives.
    // With s = 1000, a window mean of 2000, G = 0.25 and K = 1 the result is 2000 * 0.75 + 1000 *
    // 0.25 = 1750; K = 0.5 moves only half way, to 1375.
    const float G = inv * a.sp;
    const float K = MP_temp2_table[v.lum[i]];
    const float S[3] = {a.sr, a.sg, a.sb};
    for (int c = 0; c < 3; ++c) {
        const float s = (float)in[c];
        float o;
        // The two branches are the same formula multiplied out differently. They can differ only
        // in floating-point rounding, so merging them may change the last bit of a result.
        if (v.variance) {
            const float ac = S[c] * (inv * (1.0f - G));
            o = s * (1.0f - K) + (ac + s * G) * K;
        } else {
            o = s * (1.0f - K + G * K) + S[c] * (inv * (1.0f - G)) * K;
        }
        // The range is tested before the cast because converting an out-of-range float to an
        // integer is undefined. A value that is not a number fails both tests and becomes 0;
        // fractions are cut off, not rounded.
        out[c] = o >= 65535.0f ? 65535 : (o > 0.0f ? (uint16_t)(int)o : 0);
    }
}

// The path without layer blending or shapes: storeReduced writes 16-bit pixels straight to the
// destination. Each pixel starts a fresh Bilateral, so nothing carries over between pixels or
// rows.
void smoothReducedRows(TaskFuncParams tp)
{
    const SmoothVars& v = *(const SmoothVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            Bilateral a{&v, (int)v.lum[i]};
            walk(a);
            storeReduced(v, a, i);
        });
}

void smoothFullRows(TaskFuncParams tp)
{
    const SmoothVars& v = *(const SmoothVars*)tp.vars;
    const int w = v.f.width;
    MP_EffectFullRows(v.f, tp.params, v.geometryRow, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        Bilateral a{&v, (int)v.lum[i]};
        // The row helper passes just the linear index, so the column and row are recovered from
        // it: with w = 100, i = 250 is x = 50, y = 2.
        MP_WalkPixel(v.walk, (int)(i % (size_t)w), (int)(i / (size_t)w), a);
        if (!(a.sw > 0.0f))
            return c;
        const float inv = 1.0f / a.sw;
        const float G = inv * a.sp;
        const float K = MP_temp2_table[v.lum[i]];
        const float S[3] = {a.sr, a.sg, a.sb};
        const float cc[3] = {c.x, c.y, c.z};
        float o[3];
        for (int k = 0; k < 3; ++k) {
            // The sums were gathered from 16-bit source values while c is on the unit scale, hence
            // the MP_FX_UNIT factor. As in storeReduced, both orders give the same formula up to
            // rounding.
            const float ac = v.variance ? S[k] * ((1.0f - G) * MP_FX_UNIT * inv) : S[k] * (inv * MP_FX_UNIT) * (1.0f - G);
            o[k] = v.variance ? cc[k] * (1.0f - K) + (cc[k] * G + ac) * K : cc[k] * (1.0f - K) + (ac + cc[k] * G) * K;
        }
        return MP_float3{o[0], o[1], o[2]};
    });
}

void MP_Task_calcPixelImageSmooth(TaskFuncParams tp) { smoothFullRows(tp); }
void MP_Task_calcPixelImageSmoothReduced_split(TaskFuncParams tp) { smoothReducedRows(tp); }
void MP_Task_calcPixelDeNoiseVariance(TaskFuncParams tp) { smoothFullRows(tp); }
void MP_Task_calcPixelDeNoiseVarianceReduced_split(TaskFuncParams tp) { smoothReducedRows(tp); }

// r = int(scale * slider * preview * unit), held to 0..500.
int radiusOf(float scale, const MP_Params* p)
{
    static_assert(int(ImageSmoothRows::Radius) == DeNoiseVarianceRows::Radius);
    const float r = scale * p->p[ImageSmoothRows::Radius][0] * p->previewscalingfactor * p->unit_kernel_multiplier;
    if (!(r > 0.0f))
        return 0;
    return r >= 500.0f ? 500 : (int)r;
}

struct SmoothSetup {
    int R;
    int step;
    float scale;
    float exponent;
    int splineRow, blendRow, geometryRow;
    bool variance;
};

// Runs either single-pass effect from its setup and returns 0, or -1 when a buffer or the geometry
// cannot be prepared. The passes write to a scratch picture that is copied to destination at the
// end, so neighbours are still read unfiltered if destination is the source buffer.
int runSmooth(int w, int h, const uint16_t* source, uint16_t* destination, MP_Params* params, const SmoothSetup& s,
              MP_TaskFunc lumPass, MP_TaskFunc tablePass, MP_TaskFunc fullPass, MP_TaskFunc reducedPass)
{
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!lum || !result) {
        // Either allocation may have failed; free accepts a null pointer, so one exit covers both
        // cases.
        std::free(lum);
        return -1;
    }
    if (MP_calcPrepareGeometry(w, h, s.geometryRow, params) != 0) {
        std::free(lum);
        return -1;
    }
    SmoothVars& v = s_smooth;
    // Clears what the previous run left in the static struct. The fields must be set before the
    // table pass, which reads exponent and splineRow, and the walk before the kernel weights,
    // which need its widest column.
    v = SmoothVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    v.lum = lum;
    v.exponent = s.exponent;
    v.splineRow = s.splineRow;
    v.geometryRow = s.geometryRow;
    v.variance = s.variance;
    v.walk = MP_WalkSetup(w, h, s.R, s.step, MP_UI_GetPanoramaMode() != 0, params);
    // The weights are written out to the widest column the walk reaches, so
    // no visit reads a weight left over from another effect.
    if (s.variance) {
        MP_DenoiseLuminancePass(lumPass, w, h, source, lum, params);
        MP_DenoiseKernelWeights(s.R, s.scale, v.walk.widest);
        MP_EffectTablePass(tablePass, &v, params);
    } else {
        MP_DenoiseKernelWeights(s.R, s.scale, v.walk.widest);
        MP_EffectTablePass(tablePass, &v, params);
        MP_DenoiseLuminancePass(lumPass, w, h, source, lum, params);
    }
    MP_EffectSetBlend(v.f, params, s.blendRow);
    const bool full = MP_EffectFullPassNeeded(params, s.blendRow);
    MP_EffectMainPass(full ? fullPass : reducedPass, &v, params, h, 1);
    MP_EffectCopyResult(destination, result, w, h);
    std::free(lum);
    return 0;
}

// ---- iterative ----------------------------------------------------------------------------------

struct IterVars {
    MP_EffectFrameVars f;  // final pass: source, destination, effect_image = picture A
    const uint16_t* a;
    uint16_t* b;
    const uint16_t* lum;
    bool wrap;
    float B;
};
IterVars s_iter;

void MP_Task_calcPixelDeNoiseIterative(TaskFuncParams tp)
{
    const IterVars& v = *(const IterVars*)tp.vars;
    MP_DenoiseMinMaxIterationRows(v.f.width, v.f.height, v.lum, v.a, v.b, v.wrap, v.B, tp.first, tp.end);
}

void MP_Task_blendPixelDeNoiseIterative(TaskFuncParams tp)
{
    const IterVars& v = *(const IterVars*)tp.vars;
    const uint16_t* a = v.a;
    MP_EffectFullRows(v.f, tp.params, DeNoiseIterativeRows::Shapes, tp.first, tp.end,
                      [a](MP_float3, size_t i) { return MP_fxLoad(a + i * 3); });
}

}  // namespace

int MP_calcPixelImageSmooth(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int r = radiusOf(500.0f, params);
    const int ls = MP_imax(1, MP_calcLoopstep(params->loopstep, r, params));
    SmoothSetup s{};
    // Rounds the radius down to a multiple of the step, so 25 with step 4 becomes 24. Keeping ls
    // at 1 or more avoids a remainder by zero.
    s.R = r - r % ls;
    // The Gaussian scale is taken before R is raised to 1, so a radius of 0 still uses the scale
    // for 0 while the walk gets a window of 1.
    s.scale = MP_WalkGaussScale(s.R);
    if (s.R <= 0)
        s.R = 1;
    s.step = ls;
    using namespace ImageSmoothRows;
    // Maps the slider to 0.002..2. The exponent must stay above 0: pow(0, 0) is 1, which would
    // make equal neighbours count as full differences. A larger exponent shrinks the terms of
    // small differences, so G falls and more smoothing comes through.
    s.exponent = (sliderValue(params->p[Sharpness][0]) * 0.999f + 0.001f) * 2.0f;
    s.splineRow = Mask;
    s.blendRow = Layer;
    s.geometryRow = Shapes;
    s.variance = false;
    return runSmooth((int)width, (int)height, source, destination, params, s, MP_TaskPre2_calcPixelImageSmooth,
                     MP_TaskPre1_calcPixelImageSmooth, MP_Task_calcPixelImageSmooth,
                     MP_Task_calcPixelImageSmoothReduced_split);
}

int MP_calcPixelDeNoiseVariance(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int r = radiusOf(50.0f, params);
    SmoothSetup s{};
    s.R = r < 1 ? 1 : r;
    s.scale = MP_WalkGaussScale(r);
    s.step = 1;
    using namespace DeNoiseVarianceRows;
    s.exponent = sliderValue(params->p[Sharpness][0]) * 0.999f + 0.001f;
    s.splineRow = Mask;
    s.blendRow = Layer;
    s.geometryRow = Shapes;
    s.variance = true;
    return runSmooth((int)width, (int)height, source, destination, params, s, MP_TaskPre2_calcPixelDeNoiseVariance,
                     MP_TaskPre1_calcPixelDeNoiseVariance, MP_Task_calcPixelDeNoiseVariance,
                     MP_Task_calcPixelDeNoiseVarianceReduced_split);
}

// Maps the slider to 1..10 rounds by truncation: 0 gives 1, 0.5 gives 5.5 and so 5, 1 gives 10. A
// slider that is not a number gives 1.
int MP_DenoiseIterationCount(float slider)
{
    const float n = 9.0f * slider + 1.0f;
    if (!(n >= 1.0f))
        return 1;
    return n >= 10.0f ? 10 : (int)n;
}

// Falls linearly from k0 and ends at k0 / N, not at 0: with k0 = 0.8 and N = 4 the rounds use 0.8,
// 0.6, 0.4 and 0.2. N must not be 0, which MP_DenoiseIterationCount guarantees.
float MP_DenoiseIterationStrength(float k0, int k, int N) { return k0 - ((float)k * k0) / (float)N; }

int MP_calcPixelDeNoiseIterative(unsigned int width, unsigned int height, unsigned short* source,
                                 unsigned short* destination, unsigned int srcBpp, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    MP_Params* vp = static_cast<MP_Params*>(std::malloc(sizeof(MP_Params)));
    if (!vp)
        return -1;
    std::memcpy(vp, params, sizeof(MP_Params));
    // One block of 14 bytes per pixel holds two RGB pictures of 6 bytes each and a luminance plane
    // of 2. A single free of work therefore releases A, Bp and L.
    uint16_t* work = static_cast<uint16_t*>(MP_EffectAlloc((int64_t)w * h, 14, 1));
    if (!work) {
        std::free(vp);
        return -1;
    }
    const size_t px = (size_t)w * (size_t)h;
    uint16_t* A = work;
    uint16_t* Bp = work + px * 3;
    uint16_t* L = work + px * 6;

    // The first picture is the variance smoothing at this kernel's radius,
    // sharpness and mask, blended fully over the whole picture.
    using namespace DeNoiseIterativeRows;
    namespace Variance = DeNoiseVarianceRows;
    static_assert(int(Variance::Radius) == Radius);
    // Halves the progress span so that the variance step reports into the first half. Moving
    // _progressstart on afterwards gives the rounds the second half.
    _progressdelta = 0.5f * _progressdelta;
    // The variance driver looks up its own rows, so this effect's values are moved there in a
    // private copy. They are read from params, not from vp, so a row already overwritten in the
    // copy cannot be picked up by mistake.
    std::memcpy(vp->p[Variance::Mask], params->p[Mask], sizeof(vp->p[Variance::Mask]));
    MP_ParamRowWriter(*vp)
        .slider(Variance::Sharpness, params->p[Sharpness][0])
        .layer(Variance::Layer)
        .clear(Variance::Shapes);
    const int rv = MP_calcPixelDeNoiseVariance(width, height, source, A, srcBpp, 6, vp);
    std::free(vp);
    if (rv == -1) {
        std::free(work);
        return -1;
    }
    _progressstart = _progressstart + _progressdelta;
    // The variance run prepared geometry for its cleared shapes row and filled MP_temp2_table
    // itself, so both are set up again here for this effect's rows.
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(work);
        return -1;
    }
    MP_DenoiseMaskPass(MP_TaskPre1_calcPixelDeNoiseIterative, MP_temp2_table, Mask, params);

    IterVars& v = s_iter;
    v = IterVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.a = A;
    v.b = Bp;
    v.lum = L;
    v.wrap = MP_UI_GetPanoramaMode() != 0;
    MP_EffectSetBlend(v.f, params, Layer);
    const int N = MP_DenoiseIterationCount(params->p[Iterations][0]);
    const float k0 = 0.99f * sliderValue(params->p[Sharpness][0]);
    for (int k = 0; k < N; ++k) {
        // Luminance is recomputed each round because A now holds the previous round's output.
        // Reading A and writing Bp keeps a round from seeing its own results.
        MP_DenoiseLuminancePass(MP_TaskPre2_calcPixelDeNoiseIterative, w, h, A, L, params);
        v.B = MP_DenoiseIterationStrength(k0, k, N);
        MP_EffectMainPass(MP_Task_calcPixelDeNoiseIterative, &v, params, h, 0);
        // After a cancel B is incomplete; A stays the last whole picture.
        if (!MP_EffectCancelPending())
            std::memcpy(A, Bp, px * 6);
        C_AddMessage(_category, ((float)(k + 1) / (float)N) * _progressdelta + _progressstart);
    }
    MP_EffectMainPass(MP_Task_blendPixelDeNoiseIterative, &v, params, h, 0);
    std::free(work);
    return 0;
}
