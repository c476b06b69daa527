// Low-frequency and structure-aware denoisers on the shared walk:
// colour clouds ("Entrauschen Farbwolken") and banding ("Entrauschen
// (Banding)") average the window weighted by distance and luminance
// difference and keep the pixel's own colour where the window shows
// structure; flatten ("Entrauschen (Flächen glätten)") replaces a pixel's
// luminance by the plain window mean in flat areas; detail restore ("Details
// restaurieren") pulls the current picture back toward the luminance of the
// picture before the chain where structure remains; colour denoise
// ("Entrauschen (Farbe)") takes the bilateral mean colour rescaled to the
// pixel's own luminance, in column blocks.
//
// A window without any visited neighbour (the top row when a small radius
// was raised to 1 under a coarse loop step) keeps its pixel.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"
#include "effects/denoise/MP_denoise.h"
#include "effects/denoise/MP_denoise_prepass.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "tonemap/MP_calc_tm.h"

// The colour clouds, banding, flatten, recover and colour noise kernels share
// one row layout: radius, strength, mask curve, blend layer, shapes.
namespace CloudRows {
// The shared drivers and kernels below index params->p and pick the mask, blend layer and shapes
// with these numbers instead of each effect's own enum, so the order here must match every effect
// that uses them.
enum Row : int { Radius, Strength, Mask, Layer, Shapes };
}
// Compares one effect's row enum with CloudRows at compile time, so a reordered row stops the
// build instead of making a kernel read the wrong slider. STRENGTH is a parameter because the
// second row is named Strength in one enum and Intensity in the others.
#define MP_CLOUD_ROWS_AGREE(NS, STRENGTH)                                                                   \
    static_assert(int(NS::Radius) == CloudRows::Radius && int(NS::STRENGTH) == CloudRows::Strength &&     \
                  int(NS::Mask) == CloudRows::Mask && int(NS::Layer) == CloudRows::Layer &&                 \
                  int(NS::Shapes) == CloudRows::Shapes)
MP_CLOUD_ROWS_AGREE(ColorCloudsRows, Strength);
MP_CLOUD_ROWS_AGREE(DeNoiseBandingRows, Intensity);
MP_CLOUD_ROWS_AGREE(DeNoiseFlattenRows, Intensity);
MP_CLOUD_ROWS_AGREE(DeNoiseRecoverRows, Intensity);
MP_CLOUD_ROWS_AGREE(DeNoiseColorRows, Intensity);
#undef MP_CLOUD_ROWS_AGREE

namespace {

// Multiplying by this takes a 16-bit level to the 0..1 range.
constexpr float kC = MP_FX_UNIT;
inline float minf(float a, float b) { return a < b ? a : b; }
inline float maxf(float a, float b) { return a > b ? a : b; }

// State of one run, filled by the driver and handed to the tasks through tp.vars. The workers only
// read it, so rows can be processed in parallel without locks.
struct CloudVars {
    MP_EffectFrameVars f;
    MP_Walk walk;
    // One 16-bit level per pixel at index y * width + x. A luminance pass must fill it before the
    // main pass; for detail restore it describes the current picture, not f.source.
    const uint16_t* lum;
    const uint16_t* current;  // detail restore: the picture the chain has made so far
    float strength;
    bool clouds;              // colour clouds (else banding)
};
// One instance serves all drivers here, and the weight and curve tables are shared as well, so two
// of these effects must not run at the same time.
CloudVars s_cloud;

// The float luminance of a colour in 0..1 and its 16-bit level.
inline float lumOf(const MP_Params* p, float r, float g, float b) { return p->lumr * r + p->lumg * g + p->lumb * b; }

// Structure level: trunc(x), 65535 above 65535 (and 0 for nothing or NaN).
inline int structureLevel(float x) { return (int)MP_fxSat16(x); }

// ---- colour clouds and banding ------------------------------------------------------------------

void cloudTables(TaskFuncParams tp)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    // The mask helper expects its own vars type, so it gets a copy of the task with only vars
    // swapped; the index range stays the same. The mask lands in MP_temp2_table, indexed by
    // luminance level.
    MP_DenoiseMaskVars mv{MP_temp2_table, CloudRows::Mask};
    TaskFuncParams t = tp;
    t.vars = &mv;
    MP_DenoiseMaskRange(t);
    const float S = v.strength;
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * kC;
        // Similarity weight for a luminance difference x. The small offset keeps x = 0 finite:
        // equal luminance weighs 100, a difference of 0.1 about 9.1 and a full-range difference
        // about 0.99.
        MP_temp3_table[i] = 1.0f / (x + 0.0100000007f);
        if (v.clouds) {
            // Share of the pixel's own colour to keep at structure x. The exponent is doubled by
            // squaring, so at strength 1 the curve is x^4 (0.5 gives 0.0625) and at strength 0 it
            // is x^0.1 (0.5 gives about 0.93). More strength therefore keeps less and smooths
            // more.
            const float pw = std::pow(x, 1.95f * S + 0.05f);
            MP_temp_table[i] = pw * pw;
        } else {
            // The banding curve is gentler at full strength: x^1.5 turns 0.5 into about 0.35. The
            // exponent stays above zero, so a perfectly flat window gives 0 and is replaced by the
            // mean.
            MP_temp_table[i] = std::pow(x, 1.45f * S + 0.05f);
        }
    }
}

// Accumulator whose visit is called by the walk for each neighbour. W is the total weight, R, G
// and B are weighted colour sums and D is the weighted absolute luminance difference in levels;
// divide them by W to get means.
struct CloudSums {
    const CloudVars* v;
    int l0;
    float W = 0.0f, R = 0.0f, G = 0.0f, B = 0.0f, D = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        const int dl = (int)v->lum[i] - l0;
        const int d = dl < 0 ? -dl : dl;
        // The distance table is centred at 500, which makes negative offsets valid indexes. It has
        // to be filled for the walk's radius before the main pass starts.
        const float g = localexp[500 + ky][500 + kx] * MP_temp3_table[d];
        W += g;
        const uint16_t* px = v->f.source + i * 3;
        R += (float)px[0] * g;
        G += (float)px[1] * g;
        B += (float)px[2] * g;
        D += (float)d * g;
    }
};

// Fast pass without shapes or blend layer, computed directly in 16-bit levels. The row helper
// calls the lambda per column, so a return inside it ends one pixel, not the row.
void cloudReducedRows(TaskFuncParams tp)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    const MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const int l0 = v.lum[i];
            CloudSums a{&v, l0};
            walk(a);
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            // Written as a negated comparison so that a NaN weight is caught along with an empty
            // window. Copying the pixel avoids the division by zero below.
            if (!(a.W > 0.0f)) {
                std::memmove(out, in, 6);
                return;
            }
            const float inv = 1.0f / a.W;
            // The mean difference is amplified 32 times before the lookup. 1024 levels land near
            // the middle of the curve, while 2048 levels or more saturate at the last entry, where
            // the pixel keeps its own colour.
            const float O = MP_temp_table[structureLevel(a.D * inv * 32.0f)];
            const float M = MP_temp2_table[l0];
            const float S[3] = {a.R, a.G, a.B};
            const float C[3] = {(float)in[0], (float)in[1], (float)in[2]};
            if (v.clouds) {
                // The division by W is folded into the mixing factor, so X is (1 - O) times the
                // window mean plus O times the pixel's colour.
                const float am = (1.0f - O) * inv;
                float X[3];
                for (int c = 0; c < 3; ++c)
                    X[c] = S[c] * am + O * C[c];
                // Rescales X to the pixel's own luminance, so only the colour changes and not the
                // brightness. M is multiplied in here so that the store below needs one factor;
                // the small addend prevents a division by zero on black.
                const float ratio = (float)l0 / (lumOf(p, X[0], X[1], X[2]) + 0.001f) * M;
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint16_t)MP_fxSat16(C[c] * (1.0f - M) + X[c] * ratio);
            } else {
                // Expands a mask blend over a structure blend into two factors. With M = 1 and O =
                // 0.25 the pixel keeps 0.25 and the mean contributes 0.75. There is no luminance
                // rescale, so brightness moves toward the mean as well.
                const float keep = 1.0f - M + M * O;
                const float share = (1.0f - O) * M * inv;
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint16_t)MP_fxSat16(C[c] * keep + S[c] * share);
            }
        });
}

// Same filter as cloudReducedRows in 0..1 floats, run through the full-row helper that takes the
// shapes row. The callback gets the pixel's colour and returns the filtered one. Changes to the
// formula in one pass need the same change in the other.
void cloudFullRows(TaskFuncParams tp)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    const MP_Params* p = tp.params;
    const int w = v.f.width;
    MP_EffectFullRows(v.f, tp.params, CloudRows::Shapes, tp.first, tp.end, [&](MP_float3 C, size_t i) {
        const float L = lumOf(p, C.x, C.y, C.z);
        // The centre level comes from the colour handed in rather than from lum[i]; the neighbours
        // are still read from lum. Saturation keeps it a valid index for the 65536-entry tables.
        const int l0 = (int)MP_fxSat16(65535.0f * L);
        CloudSums a{&v, l0};
        // The helper hands out a linear index, from which column and row are recovered: with w =
        // 1000, index 2005 is column 5 of row 2.
        MP_WalkPixel(v.walk, (int)(i % (size_t)w), (int)(i / (size_t)w), a);
        if (!(a.W > 0.0f))
            return C;
        const float q = (1.0f / a.W) * kC;
        const MP_float3 A{a.R * q, a.G * q, a.B * q};
        // q already scaled the mean difference to 0..1, so it is brought back to levels before the
        // same 32-fold amplification as in the reduced pass.
        const float O = MP_temp_table[structureLevel(a.D * q * 32.0f * 65535.0f)];
        const MP_float3 X{A.x * (1.0f - O) + C.x * O, A.y * (1.0f - O) + C.y * O, A.z * (1.0f - O) + C.z * O};
        const float M = MP_temp2_table[l0];
        if (v.clouds) {
            // Restores the pixel's luminance. The ratio can push a saturated channel past 1, which
            // is why each one is capped before the mask blend.
            const float ratio = L / (lumOf(p, X.x, X.y, X.z) + 0.001f);
            return MP_float3{C.x * (1.0f - M) + minf(1.0f, X.x * ratio) * M,
                             C.y * (1.0f - M) + minf(1.0f, X.y * ratio) * M,
                             C.z * (1.0f - M) + minf(1.0f, X.z * ratio) * M};
        }
        return MP_float3{C.x * (1.0f - M) + X.x * M, C.y * (1.0f - M) + X.y * M, C.z * (1.0f - M) + X.z * M};
    });
}

}  // namespace

// Named task entry points over shared bodies. The effect is chosen by v.clouds, not by the entry
// point, so the driver has to set that flag before it starts the table pass.
void MP_TaskPre1_calcPixelColorClouds(TaskFuncParams tp) { cloudTables(tp); }
void MP_TaskPre1_calcPixelDeNoiseBanding(TaskFuncParams tp) { cloudTables(tp); }
void MP_Task_calcPixelColorClouds(TaskFuncParams tp) { cloudFullRows(tp); }
void MP_Task_calcPixelColorCloudsReduced_split(TaskFuncParams tp) { cloudReducedRows(tp); }
void MP_Task_calcPixelDeNoiseBanding(TaskFuncParams tp) { cloudFullRows(tp); }
void MP_Task_calcPixelDeNoiseBandingReduced_split(TaskFuncParams tp) { cloudReducedRows(tp); }

namespace {

// What every cloud pass starts from: the scratch picture, the luminance
// block (handed out for the pass to fill and free), the geometry mask and the
// walk of radius d and step `step`; null (nothing kept) when one is missing.
CloudVars* beginCloudRun(int w, int h, int d, int step, const uint16_t* source, MP_Params* params,
                         uint16_t** luminance)
{
    // The result picture is scratch memory and is not freed here or by the callers, whereas lum is
    // a separate allocation the caller must release with std::free. The sizes are three and one
    // 16-bit values per pixel.
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    if (!result || !lum) {
        std::free(lum);
        return nullptr;
    }
    // A failed geometry step has to release lum here, because the caller's pointer is only set on
    // success.
    if (MP_calcPrepareGeometry(w, h, CloudRows::Shapes, params) != 0) {
        std::free(lum);
        return nullptr;
    }
    CloudVars& v = s_cloud;
    // Clears whatever the previous effect left behind, such as current or clouds, before the
    // fields common to these runs are filled. The caller sets its own fields and the blend
    // afterwards.
    v = CloudVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    v.lum = lum;
    v.strength = MP_fxFraction(params->p[CloudRows::Strength][0]);
    v.walk = MP_WalkSetup(w, h, d, step, MP_UI_GetPanoramaMode() != 0, params);
    *luminance = lum;
    return &v;
}

// Driver for colour clouds and banding. The table pass needs strength and the clouds flag, and the
// main pass needs the luminance block, the window weights and the tables, so these steps have to
// come in this order. Returns -1 if the preparation fails.
int runClouds(unsigned int width, unsigned int height, const uint16_t* source, uint16_t* destination,
              MP_Params* params, bool clouds)
{
    const int w = (int)width, h = (int)height;
    const int d0 = MP_EffectPixelRadius(500.0f, params, CloudRows::Radius);
    // Held at 1 or more because the step is the divisor on the next line.
    const int s = MP_imax(1, MP_calcLoopstep(params->loopstep, d0, params));
    // Rounds the radius down to a multiple of the step: 10 with step 4 becomes 8, and 3 becomes 0,
    // which is raised to 1 below.
    int d = d0 - d0 % s;
    // Taken from the rounded radius before it is raised to 1, so moving this line below the raise
    // would change the weights for small radii.
    const float scale = MP_WalkGaussScale(d);
    if (d <= 0)
        d = 1;
    uint16_t* lum = nullptr;
    CloudVars* run = beginCloudRun(w, h, d, s, source, params, &lum);
    if (!run)
        return -1;
    CloudVars& v = *run;
    // The kernels read neighbour colours from the source while other rows are being written, so
    // the output goes to its own picture and is copied to the destination at the end.
    uint16_t* const result = v.f.destination;
    v.clouds = clouds;
    MP_DenoiseLuminancePass(clouds ? MP_TaskPre2_calcPixelColorClouds : MP_TaskPre2_calcPixelDeNoiseBanding, w, h,
                            source, lum, params);
    MP_DenoiseKernelWeights(d, scale, v.walk.widest);
    MP_EffectTablePass(clouds ? MP_TaskPre1_calcPixelColorClouds : MP_TaskPre1_calcPixelDeNoiseBanding, &v, params);
    MP_EffectSetBlend(v.f, params, CloudRows::Layer);
    const bool full = MP_EffectFullPassNeeded(params, CloudRows::Layer);
    // The full variant is needed when the helper reports it for the layer; otherwise the cheaper
    // integer-level variant of the same effect runs.
    MP_TaskFunc pass = clouds ? (full ? MP_Task_calcPixelColorClouds : MP_Task_calcPixelColorCloudsReduced_split)
                              : (full ? MP_Task_calcPixelDeNoiseBanding : MP_Task_calcPixelDeNoiseBandingReduced_split);
    MP_EffectMainPass(pass, &v, params, h, 1);
    MP_EffectCopyResult(destination, result, w, h);
    std::free(lum);
    return 0;
}

// ---- flatten -----------------------------------------------------------------------------------

void flattenTables(TaskFuncParams tp)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    MP_DenoiseMaskVars mv{MP_temp2_table, CloudRows::Mask};
    TaskFuncParams t = tp;
    t.vars = &mv;
    MP_DenoiseMaskRange(t);
    // Exponent of the keep curve: 0.01 at strength 0, which keeps nearly everything once there is
    // some structure, and 1.5 at strength 1, where structure 0.5 keeps about 0.35.
    const float e = 1.49f * v.strength + 0.01f;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * kC, e);
}

// Unweighted window sums of luminance only: count, sum of levels and sum of absolute differences.
// They are 64-bit because more than 32768 white neighbours would overflow a 32-bit int.
struct FlatSums {
    const uint16_t* lum;
    int l0;
    int64_t m = 0, U = 0, V = 0;
    void visit(int, int, size_t i)
    {
        const int ln = lum[i];
        ++m;
        U += ln;
        V += ln > l0 ? ln - l0 : l0 - ln;
    }
};

// Keep value G and mean luminance F of a window (false: empty).
inline bool flatMeans(const FlatSums& a, float& F, float& G)
{
    if (a.m <= 0)
        return false;
    // Averages and scales to 0..1 in one factor.
    const float q = kC / (float)a.m;
    // 1048560 is 16 times 65535, so the mean difference is amplified 16 times in levels. A mean of
    // 2048 levels reads the middle of the curve; from 4096 levels on the index saturates and the
    // pixel is kept.
    G = MP_temp_table[structureLevel((float)a.V * q * 1048560.0f)];
    F = (float)a.U * q;
    return true;
}

// Reads only luminance from the neighbours and colour only from the pixel itself, which is what
// lets the flatten driver write without an intermediate picture.
void flattenReducedRows(TaskFuncParams tp)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const int l0 = v.lum[i];
            FlatSums a{v.lum, l0};
            walk(a);
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            float F, G;
            if (!flatMeans(a, F, G)) {
                std::memmove(out, in, 6);
                return;
            }
            const float M = MP_temp2_table[l0];
            // One gain for all three channels moves the luminance to the window mean and keeps
            // their proportions. M = 0 or G = 1 gives a gain of 1. With M = 1, luminance 0.5, mean
            // 0.4 and G = 0.25 it is about 0.798 * 0.75 + 0.25 = 0.85.
            const float gain = (1.0f - M) + M * (F / ((float)l0 * kC + 0.001f) * (1.0f - G) + G);
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)MP_fxSat16((float)in[c] * gain);
        });
}

void flattenFullRows(TaskFuncParams tp)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    const MP_Params* p = tp.params;
    const int w = v.f.width;
    MP_EffectFullRows(v.f, tp.params, CloudRows::Shapes, tp.first, tp.end, [&](MP_float3 C, size_t i) {
        const float L = lumOf(p, C.x, C.y, C.z);
        const int l0 = (int)MP_fxSat16(65535.0f * L);
        FlatSums a{v.lum, l0};
        MP_WalkPixel(v.walk, (int)(i % (size_t)w), (int)(i / (size_t)w), a);
        float F, G;
        if (!flatMeans(a, F, G))
            return C;
        const float M = MP_temp2_table[l0];
        const float gain = (1.0f - M) + M * (F / (L + 0.001f) * (1.0f - G) + G);
        // A gain above 1 can overshoot in bright channels, so each is capped at full scale.
        return MP_float3{minf(1.0f, C.x * gain), minf(1.0f, C.y * gain), minf(1.0f, C.z * gain)};
    });
}

}  // namespace

void MP_TaskPre1_calcPixelDeNoiseFlatten(TaskFuncParams tp) { flattenTables(tp); }
void MP_Task_calcPixelDeNoiseFlatten(TaskFuncParams tp) { flattenFullRows(tp); }
void MP_Task_calcPixelDeNoiseFlattenReduced_split(TaskFuncParams tp) { flattenReducedRows(tp); }

// ---- detail restore ------------------------------------------------------------------------------

namespace {

// Weighs neighbours by distance alone, unlike CloudSums: the result measures structure and is
// never used as a colour.
struct RecoverSums {
    const uint16_t* lum;
    int l0;
    float W = 0.0f, D = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        const int ln = lum[i];
        const float g = localexp[500 + ky][500 + kx];
        W += g;
        D += (float)(ln > l0 ? ln - l0 : l0 - ln) * g;
    }
};

// The restored colour of pixel i (current colour P, earlier pixel O); false
// for an empty window.
inline bool restore(const CloudVars& v, const MP_Params* p, size_t i, const MP_float3& P, MP_float3& X)
{
    const float E = lumOf(p, P.x, P.y, P.z);
    const int l0 = (int)MP_fxSat16(65535.0f * E);
    RecoverSums a{v.lum, l0};
    const int w = v.f.width;
    MP_WalkPixel(v.walk, (int)(i % (size_t)w), (int)(i / (size_t)w), a);
    if (!(a.W > 0.0f))
        return false;
    // Structure strength in 0..1. The weighted mean difference is amplified four times, so a
    // quarter of full range already counts as full structure, and a flat window gives 0 and leaves
    // the current colour unchanged.
    float t = (1.0f / a.W) * kC * a.D * 4.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const uint16_t* o = v.f.source + i * 3;
    // Luminance of the earlier picture at the same pixel; I * J below is the factor that would
    // bring the current luminance back to it.
    const float I = p->lumr * ((float)o[0] * kC) + p->lumg * ((float)o[1] * kC) + p->lumb * ((float)o[2] * kC);
    // Avoids dividing by zero on a black pixel. The factor chosen does not matter for black
    // channels, since x multiplies the whole result.
    const float J = E > 0.0f ? 1.0f / E : 1.0f;
    const float hh = v.strength * t;
    const float M = MP_temp2_table[l0];
    const float pv[3] = {P.x, P.y, P.z};
    float r[3];
    for (int c = 0; c < 3; ++c) {
        const float x = pv[c];
        // Blends x with its luminance-restored value using the weight x * hh, so bright channels
        // are restored more than dark ones. With x = 0.5, hh = 0.8 and I * J = 1.2 the weight is
        // 0.4 and the result 0.3 + 0.24 = 0.54.
        const float nv = (1.0f - x * hh) * x + x * I * J * (x * hh);
        r[c] = x * (1.0f - M) + minf(1.0f, nv) * M;
    }
    X = MP_float3{r[0], r[1], r[2]};
    return true;
}

void recoverFullRows(TaskFuncParams tp)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    // A local copy, because restore still reads v.f.source as the earlier picture; changing the
    // shared state would break that and race with other tasks.
    MP_EffectFrameVars f = v.f;
    f.source = v.current;  // the tail blends against the current picture
    MP_EffectFullRows(f, tp.params, CloudRows::Shapes, tp.first, tp.end, [&](MP_float3 P, size_t i) {
        MP_float3 X;
        return restore(v, tp.params, i, P, X) ? X : P;
    });
}

void recoverReducedRows(TaskFuncParams tp)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    // The rows of this task form one contiguous run of pixel indexes, so a single loop covers
    // them.
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const MP_float3 P = MP_fxLoad(v.current + i * 3);
        MP_float3 X;
        if (!restore(v, tp.params, i, P, X))
            X = P;
        MP_fxStore3(v.f.destination + i * 3,
                    MP_float3{minf(1.0f, maxf(0.0f, X.x)), minf(1.0f, maxf(0.0f, X.y)),
                              minf(1.0f, maxf(0.0f, X.z))});
    }
}

}  // namespace

void MP_Task_calcPixelDeNoiseRecover(TaskFuncParams tp) { recoverFullRows(tp); }
void MP_Task_calcPixelDeNoiseRecoverReduced(TaskFuncParams tp) { recoverReducedRows(tp); }

// ---- colour denoise --------------------------------------------------------------------------------

namespace {

void colorTables(TaskFuncParams tp)
{
    MP_DenoiseMaskVars mv{MP_temp2_table, CloudRows::Mask};
    TaskFuncParams t = tp;
    t.vars = &mv;
    MP_DenoiseMaskRange(t);
    // Similarity weights for both signs of the difference, mirrored around the table centre. The
    // offset is smaller than in cloudTables, so the peak is sharper: equal luminance weighs 1000,
    // a difference of 0.01 about 91.
    for (int i = tp.first; i < tp.end; ++i)
        MP_EffectMirrorEntry(MP_temp4_table, i, 1.0f / ((float)i * kC + 0.001f), false);
}

struct ColorSums {
    const CloudVars* v;
    int H;
    float W = 0.0f, R = 0.0f, G = 0.0f, B = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        // The signed difference indexes the mirrored table directly, without taking an absolute
        // value. With 16-bit levels the index runs from 1 (H = 65535, neighbour 0) to 131071 (H =
        // 0, neighbour 65535), so the table must cover that span.
        const float g = localexp[500 + ky][500 + kx] * MP_temp4_table[65536 - H + (int)v->lum[i]];
        W += g;
        const uint16_t* px = v->f.source + i * 3;
        R += (float)px[0] * g;
        G += (float)px[1] * g;
        B += (float)px[2] * g;
    }
};

// One block: columns [xFirst, xEnd) of the rows [first, end).
void colorBlock(TaskFuncParams tp, bool full)
{
    const CloudVars& v = *(const CloudVars*)tp.vars;
    const MP_Params* p = tp.params;
    const float S = v.strength;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = tp.xFirst; x < tp.xEnd; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const int H = v.lum[i];
            // The full branch works in 0..1 floats and goes through the per-pixel helper for
            // shapes and blending; the code after it is the same filter in 16-bit levels.
            if (full) {
                MP_EffectFullPixel(v.f, tp.params, CloudRows::Shapes, x, y, [&](MP_float3 C, size_t) {
                    ColorSums a{&v, H};
                    MP_WalkPixel(v.walk, x, y, a);
                    if (!(a.W > 0.0f))
                        return C;
                    const float q = kC / a.W;
                    const MP_float3 A{a.R * q, a.G * q, a.B * q};
                    // Combines the factor that returns the mean colour to the pixel's luminance
                    // with the strength S; the remaining 1 - S comes from the pixel's own colour
                    // below.
                    const float gain = ((float)H * kC) / (lumOf(p, A.x, A.y, A.z) + 0.001f) * S;
                    MP_float3 X{minf(1.0f, A.x * gain + C.x * (1.0f - S)),
                                minf(1.0f, A.y * gain + C.y * (1.0f - S)),
                                minf(1.0f, A.z * gain + C.z * (1.0f - S))};
                    const float M = MP_temp2_table[H];
                    // At M = 1 the blend would return X unchanged, so it is skipped.
                    if (M < 1.0f)
                        X = MP_float3{X.x * M + C.x * (1.0f - M), X.y * M + C.y * (1.0f - M),
                                      X.z * M + C.z * (1.0f - M)};
                    return X;
                });
                continue;
            }
            ColorSums a{&v, H};
            MP_WalkPixel(v.walk, x, y, a);
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            if (!(a.W > 0.0f)) {
                std::memmove(out, in, 6);
                continue;
            }
            const float inv = 1.0f / a.W;
            const float m[3] = {a.R * inv, a.G * inv, a.B * inv};
            const float M = MP_temp2_table[H];
            const float gain = (float)H / (lumOf(p, m[0], m[1], m[2]) + 0.001f) * S * M;
            // Weight of the pixel's own colour after strength and mask are multiplied out. With S
            // = M = 0.5 it is 0.75, and the rescaled mean gets the other 0.25 through gain.
            const float keep = (1.0f - M) + M * (1.0f - S);
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)MP_fxSat16((float)in[c] * keep + m[c] * gain);
        }
}

}  // namespace

void MP_TaskPre1_calcPixelDeNoiseColor(TaskFuncParams tp) { colorTables(tp); }
void MP_Task_calcPixelDeNoiseColor(TaskFuncParams tp) { colorBlock(tp, true); }
void MP_Task_calcPixelDeNoiseColorReduced(TaskFuncParams tp) { colorBlock(tp, false); }

// ---- drivers ---------------------------------------------------------------------------------------

int MP_calcPixelColorClouds(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    // Rejected arguments return 0, the same value as a finished run, and nothing is written. A
    // caller can only tell a failed preparation, by its -1.
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runClouds(width, height, source, destination, params, true);
}

int MP_calcPixelDeNoiseBanding(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runClouds(width, height, source, destination, params, false);
}

int MP_calcPixelDeNoiseFlatten(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int d0 = MP_EffectPixelRadius(50.0f, params, CloudRows::Radius);
    const int s = MP_imax(1, MP_calcLoopstep(params->loopstep, d0, params));
    int d = d0 - d0 % s;
    if (d <= 0)
        d = 1;
    // Scratch memory this time, so the early returns and the end of the function have nothing to
    // free.
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectScratch(w, h, 2));
    if (!lum)
        return -1;
    if (MP_calcPrepareGeometry(w, h, CloudRows::Shapes, params) != 0)
        return -1;
    CloudVars& v = s_cloud;
    v = CloudVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    // Written in place of a scratch picture: the kernel takes its neighbours from lum, so finished
    // rows cannot feed into later ones.
    v.f.destination = destination;
    v.lum = lum;
    v.strength = MP_fxFraction(params->p[CloudRows::Strength][0]);
    v.walk = MP_WalkSetup(w, h, d, s, MP_UI_GetPanoramaMode() != 0, params);
    MP_DenoiseLuminancePass(MP_TaskPre2_calcPixelDeNoiseFlatten, w, h, source, lum, params);
    // There is no window weight step before this, because the flatten sums ignore distance.
    MP_EffectTablePass(MP_TaskPre1_calcPixelDeNoiseFlatten, &v, params);
    MP_EffectSetBlend(v.f, params, CloudRows::Layer);
    const bool full = MP_EffectFullPassNeeded(params, CloudRows::Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelDeNoiseFlatten : MP_Task_calcPixelDeNoiseFlattenReduced_split, &v,
                      params, h, 1);
    return 0;
}

int MP_calcPixelDeNoiseRecover(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int d0 = MP_EffectPixelRadius(50.0f, params, CloudRows::Radius);
    // The step is fixed at 4 here and the loop step setting is not consulted. The radius is
    // rounded to match, and the same 4 must be passed to the walk below.
    int d = d0 - d0 % 4;
    const float scale = MP_WalkGaussScale(d);
    if (d <= 0)
        d = 1;
    uint16_t* lum = nullptr;
    CloudVars* run = beginCloudRun(w, h, d, 4, source, params, &lum);
    if (!run)
        return -1;
    CloudVars& v = *run;
    uint16_t* const result = v.f.destination;
    // The destination is an input as well: on entry it must hold the picture produced by the chain
    // so far, while source is the picture from before it.
    v.current = destination;
    MP_DenoiseKernelWeights(d, scale, v.walk.widest);
    // Structure is measured in the current picture, so the luminance comes from destination, not
    // source.
    MP_DenoiseLuminancePass(MP_TaskPre2_calcPixelDeNoiseRecover, w, h, destination, lum, params);
    MP_DenoiseMaskPass(MP_TaskPre1_calcPixelDeNoiseRecover, MP_temp2_table, CloudRows::Mask, params);
    MP_EffectSetBlend(v.f, params, CloudRows::Layer);
    const bool full = MP_EffectFullPassNeeded(params, CloudRows::Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelDeNoiseRecover : MP_Task_calcPixelDeNoiseRecoverReduced, &v, params,
                      h, 1);
    // Only now may destination be overwritten, since the main pass was still reading its colours.
    MP_EffectCopyResult(destination, result, w, h);
    std::free(lum);
    return 0;
}

int MP_DenoiseColorRadius(const MP_Params* params, int* step)
{
    // Radius in pixels, scaled for preview size and kernel unit. With both factors at 1, a full
    // slider gives 16.67 and ends at 16, a slider of 0.3 ends at 4 and one of 0.2 falls to 0 after
    // rounding, which becomes radius 1 with step 1.
    const float x = 50.0f * MP_fxFraction(params->p[CloudRows::Radius][0]) / 3.0f *
                    MP_fxSlider(params->previewscalingfactor) *
                    MP_fxSlider(params->unit_kernel_multiplier);
    int r = MP_fxSatInt(x);
    // The window weights and the walk are sized for 16 at most.
    r = r < 0 ? 0 : (r > 16 ? 16 : r);
    // The result is either a multiple of 4 walked in steps of 4 or the single-pixel radius with
    // step 1, so the step alone tells the caller which case it has.
    r -= r % 4;
    if (r <= 0) {
        *step = 1;
        return 1;
    }
    *step = 4;
    return r;
}

// True for stripes 1, 5, 9 and so on, which limits progress messages to one in four. Stripes are
// counted from 1.
int MP_DenoiseColorStripeReport(int stripe) { return (stripe - 1) % 4 == 0 ? 1 : 0; }

int MP_calcPixelDeNoiseColor(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    int s = 1;
    const int r = MP_DenoiseColorRadius(params, &s);
    // A step of 1 marks the radius that was raised to 1, and this case uses a fixed scale in place
    // of one derived from the radius.
    const float scale = s == 1 ? 32767.5f : MP_WalkGaussScale(r);
    uint16_t* lum = nullptr;
    CloudVars* run = beginCloudRun(w, h, r, s, source, params, &lum);
    if (!run)
        return -1;
    CloudVars& v = *run;
    uint16_t* const result = v.f.destination;
    MP_DenoiseLuminancePass(MP_TaskPre2_calcPixelDeNoiseColor, w, h, source, lum, params);
    MP_DenoiseKernelWeights(r, scale, v.walk.widest);
    MP_EffectTablePass(MP_TaskPre1_calcPixelDeNoiseColor, &v, params);
    MP_EffectSetBlend(v.f, params, CloudRows::Layer);
    const bool full = MP_EffectFullPassNeeded(params, CloudRows::Layer);
    const MP_TaskFunc pass = full ? MP_Task_calcPixelDeNoiseColor : MP_Task_calcPixelDeNoiseColorReduced;

    // Stripes of n column blocks: every thread stays busy also on stripes
    // only a few rows high.
    const int n = MP_imax(1, MP_idealThreadCount);
    // Aims at stripes of at least 64 rows per thread, with one stripe as the minimum. 4000 rows
    // and 8 threads give 4000 / 512, cut to 7 stripes of about 571 rows.
    const int T = MP_imax(1, (int)((float)h / (float)(64 * n)));
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &v;
    for (int l = 1; l <= T; ++l) {
        const int y0 = MP_imax(0, (int)((float)(l - 1) / (float)T * (float)h));
        // A stripe's end is computed with the same expression as the next one's start, so rows are
        // neither skipped nor done twice. The last stripe takes h itself, because float rounding
        // could otherwise drop a row.
        const int y1 = l == T ? h : MP_imin(h, (int)((float)l / (float)T * (float)h));
        for (int m = 0; m < n; ++m) {
            const int x0 = MP_imax(0, (int)((float)m / (float)n * (float)w));
            // Columns are cut by the same rule: 100 columns for 8 threads start with 0 to 12 and
            // 12 to 25, and the last block ends at w.
            const int x1 = m == n - 1 ? w : MP_imin(w, (int)((float)(m + 1) / (float)n * (float)w));
            // With more threads than columns some blocks are empty and are not queued.
            if (x1 <= x0 || y1 <= y0)
                continue;
            TaskFuncParams t = tp;
            t.xFirst = x0;
            t.xEnd = x1;
            t.first = y0;
            t.end = y1;
            t.index = m;
            t.count = n;
            C_AddTask(pass, t);
        }
        // Waiting per stripe makes the progress value below reflect finished rows. The last wait
        // also ensures that no task still uses lum or the result picture when they are copied and
        // freed.
        C_WaitTasks();
        if (MP_DenoiseColorStripeReport(l))
            C_AddMessage(_category, (float)y1 / (float)h * _progressdelta + _progressstart);
    }
    MP_EffectCopyResult(destination, result, w, h);
    std::free(lum);
    return 0;
}
