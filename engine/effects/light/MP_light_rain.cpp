// Rain ("Regen") and hatching ("Schraffur"): many short, seeded, slanted
// strokes painted over the picture with 14-bit integer weights, then the
// painted picture goes through the layer blend with the saved source. Rain
// paints light-grey drops that wrap around the picture; hatching paints
// longer strokes in the colour the picture has at each stroke's middle.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/light/MP_light.h"
#include "effects/light/MP_light_rows.h"

namespace {

// Paints seeded random strokes straight into the destination and then blends the result with a
// saved copy of the source. The shared driver, strokes, works in batches: it fills the global
// tables with position, opacity and length, marks each entry 65535, and starts the tasks that
// paint and clear the marks. Rain runs as one task, while hatching runs in row bands followed by
// one task for the strokes left over. The copy must be taken before the first stroke, because
// source and destination may be the same buffer. A batch is also the highest number of table
// entries used at once.
constexpr int kBatch = 65536;
constexpr int kHatchBands = 4;  // fixed, so the picture does not depend on the machine

struct StrokeVars {
    int width = 0, height = 0;
    float b = 0.0f;
    int first = 0, end = 0;  // stroke indices of the batch (table entries 0 .. end - first)
    uint16_t* painted = nullptr;
    const uint16_t* saved = nullptr;
    MP_EffectFrameVars f;
};
StrokeVars s_strokes;

// Keeps 15 bits, so the result runs from 0 to 32767 / 32768 and never reaches 1.
inline float draw() { return (float)(MP_rand() & 0x7FFF) * (1.0f / 32768.0f); }

inline float profile(int m, float P)
{
    // Opacity along a stroke: a slow rise to 1 at 80 percent of the length, then a quick fall.
    // With P = 10, m = 4 gives 0.5, m = 8 gives 1 and m = 9 gives 0.5 again.
    const float u = (float)m / P;
    return u < 0.8f ? u * 1.25f : (u - 0.8f) * -5.0f + 1.0f;
}

inline void blendPixel(uint16_t* px, const uint32_t C[3], float coverage)
{
    int q = MP_fxSatInt(coverage * 16383.0f);
    q = q < 0 ? 0 : (q > 16383 ? 16383 : q);
    // Both weights sum to 16383, so the sum stays below 2^30 and fits 32 bits. For px = 20000, C =
    // 52428 and q = 8191 the result is 593277748 >> 14 = 36210.
    for (int ch = 0; ch < 3; ++ch)
        px[ch] = (uint16_t)(((uint32_t)px[ch] * (uint32_t)(16383 - q) + C[ch] * (uint32_t)q) >> 14);
}

inline int floorMod(int64_t a, int m)
{
    // Brings negative positions back into 0 to m - 1: a = -3 with m = 100 gives 97.
    const int64_t r = a % m;
    return (int)(r < 0 ? r + m : r);
}

// Rain: every drop of the batch in index order; columns and rows wrap.
void MP_Task_calcPixelRain(TaskFuncParams tp)
{
    const StrokeVars& v = *(const StrokeVars*)tp.vars;
    const uint32_t C[3] = {52428, 52428, 52428};
    const int w = v.width, h = v.height;
    // The task's row range is not used. Drops wrap and overlap, and the blend depends on their
    // order, so a single task paints the whole batch.
    for (int j = 0; j < v.end - v.first; ++j) {
        if (MP_itemp_table[j] != 65535)
            continue;
        MP_itemp_table[j] = 0;
        float x = MP_temp_table[j];
        const int y0 = MP_fxSatInt(MP_temp2_table[j]);
        const float a = MP_temp3_table[j], L = MP_temp4_table[j];
        const int rows = MP_fxSatInt(L);
        for (int m = 0; m < rows; ++m) {
            const float f = a * profile(m, L);
            const float fx = std::floor(x);
            const int64_t c = (int64_t)fx;
            const float cl = (1.0f - (x - fx)) * f;
            const float cr = (1.0f - cl) * f;
            uint16_t* row = v.painted + (size_t)floorMod((int64_t)y0 + m, h) * (size_t)w * 3;
            blendPixel(row + (size_t)floorMod(c, w) * 3, C, cl);
            blendPixel(row + (size_t)floorMod(c + 1, w) * 3, C, cr);
            // The slope is in columns per row, so the drop drifts sideways by v.b on each row
            // down.
            x += v.b;
        }
    }
}

void paintHatch(const StrokeVars& v, int j)
{
    const int w = v.width, h = v.height;
    const float x0 = MP_temp_table[j], y = MP_temp2_table[j], a = MP_temp3_table[j], L = MP_temp4_table[j];
    const int y0 = MP_fxSatInt(y);
    const int len = MP_fxSatInt(2.0f * L);
    if (y0 >= h || (int64_t)y0 + len < 0)
        return;
    // L is half the stroke's length here, so this is the middle of the stroke. It may lie outside
    // the picture and is then moved to the nearest border pixel.
    int sx = MP_fxSatInt(x0 + v.b * L), sy = MP_fxSatInt(y + L);
    sx = sx < 0 ? 0 : (sx > w - 1 ? w - 1 : sx);
    sy = sy < 0 ? 0 : (sy > h - 1 ? h - 1 : sy);
    const uint16_t* s = v.painted + ((size_t)sy * (size_t)w + (size_t)sx) * 3;
    // The colour is copied before painting starts, because the stroke runs over the very pixel it
    // is sampled from. Earlier strokes are already part of it.
    const uint32_t C[3] = {s[0], s[1], s[2]};
    const float P = 2.0f * L;
    const int64_t endRow = (int64_t)y0 + len < h ? (int64_t)y0 + len : h;
    for (int64_t row = y0; row < endRow; ++row) {
        if (row < 0)
            continue;
        // Counted from the stroke's true start, even above the picture, so that a cut-off stroke
        // keeps its slant and opacity profile.
        const int m = (int)(row - y0);
        const float x = x0 + (float)m * v.b;
        const float f = a * profile(m, P);
        const float fx = std::floor(x);
        // Tested as float, before the cast, since converting a value outside the int range is
        // undefined. Column -1 is let through because its right-hand neighbour, column 0, is still
        // visible.
        if (!(fx > -2.0f && fx < (float)w))
            continue;
        const int c = (int)fx;
        const float cl = (1.0f - (x - fx)) * f;
        const float cr = (1.0f - cl) * f;
        uint16_t* r = v.painted + (size_t)row * (size_t)w * 3;
        if (c >= 0)
            blendPixel(r + (size_t)c * 3, C, cl);
        if (c + 1 < w && c + 1 >= 0)
            blendPixel(r + (size_t)(c + 1) * 3, C, cr);
    }
}

// The strokes of the batch lying wholly within rows [first, end).
void MP_Task_calcPixelHatching(TaskFuncParams tp)
{
    const StrokeVars& v = *(const StrokeVars*)tp.vars;
    for (int j = 0; j < v.end - v.first; ++j) {
        // A stroke lies wholly within the rows of one band at most: only that
        // band reads and clears its mark, so no two threads touch it.
        const int y0 = MP_fxSatInt(MP_temp2_table[j]);
        const int64_t e = (int64_t)y0 + MP_fxSatInt(2.0f * MP_temp4_table[j]);
        // With h = 1000 the first band is rows 0 to 249. A stroke with y0 = 240 and 20 rows has e
        // = 260, so no band takes it and it waits for the final task.
        if (y0 < tp.first || e >= tp.end)
            continue;
        if (MP_itemp_table[j] != 65535)
            continue;
        MP_itemp_table[j] = 0;
        paintHatch(v, j);
    }
}

void MP_TaskLayer_calcPixelRain(TaskFuncParams tp)
{
    const StrokeVars& v = *(const StrokeVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = ((size_t)y * (size_t)v.width + (size_t)x) * 3;
            const MP_float3 O = MP_fxLoad(v.saved + i);
            float g = 1.0f;
            if (tp.params->geometry_needed != 0) {
                g = MP_calcGeometryMethodOpacity(x, y, v.width, v.height, HatchingRows::Shapes, tp.params);
                if (!(g > 0.0f)) {
                    MP_fxStore3(v.f.destination + i, O);
                    continue;
                }
            }
            // painted and destination are the same buffer, so each pixel is read here before its
            // blended value is written back.
            MP_float3 c = MP_calcLayerMethodOpacity(v.f.blend_mode, O, MP_fxLoad(v.painted + i), v.f.opacity);
            if (g < 1.0f)
                c = MP_calcGeometryMethodBlend(O, c, g);
            MP_fxStore3(v.f.destination + i, c);
        }
}
void MP_TaskLayer_calcPixelHatching(TaskFuncParams tp) { MP_TaskLayer_calcPixelRain(tp); }

int strokes(bool hatching, unsigned int width, unsigned int height, unsigned short* source,
            unsigned short* destination, MP_Params* params)
{
    using namespace HatchingRows;
    // Both effects read their sliders through the names of HatchingRows, which holds only while
    // the two row orders agree. Transparency shares its row with Intensity.
    static_assert(int(RainRows::Density) == Density && int(RainRows::Length) == Length &&
                  int(RainRows::Direction) == Direction && int(RainRows::Transparency) == Intensity &&
                  int(RainRows::Layer) == Layer && int(RainRows::Shapes) == Shapes);
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    const size_t bytes = (size_t)w * (size_t)h * 6u;
    if (MP_EffectCancelPending())
        return 0;  // no stroke would be painted: the destination keeps its picture
    uint16_t* saved = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (saved)
        std::memcpy(saved, source, bytes);
    if (source != destination)
        std::memcpy(destination, source, bytes);
    // A fixed seed repeats the same strokes on every run with the same settings. Adding or
    // reordering draw calls in the loop below would change the strokes that follow.
    MP_UI_SetRandomSeed(MP_LIGHT_SEED);
    const float density = 0.01f + 0.99f * MP_fxFraction(p[Density][0]);
    const float lengthF = 0.01f + 0.99f * MP_fxFraction(p[Length][0]);
    // At 1920 x 1080 with the density slider at 0.5, rain gets 3000 * 50 * 0.505 = 75750 drops,
    // split into batches of 65536 and 10214.
    const int n = MP_fxSatInt((float)(h + w) * (hatching ? 250.0f : 50.0f) * density);
    // The middle of the slider is vertical. At 0.75 rain moves 0.5 columns per row and hatching 1.
    const float slope = (MP_fxSlider(p[Direction][0]) - 0.5f) * (hatching ? 4.0f : 2.0f);
    const float opacityF = hatching ? MP_fxFraction(p[Intensity][0]) : 1.0f - MP_fxFraction(p[Intensity][0]);
    const float hp = std::pow((float)h, 0.6f) * lengthF * (hatching ? MP_lightRootScale(params) : 1.0f);
    StrokeVars& v = s_strokes;
    v = StrokeVars{};
    v.width = w;
    v.height = h;
    v.b = slope;
    v.painted = destination;
    v.saved = saved;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &v;
    for (int i = 0; i < n; i += kBatch) {
        const int end = n - i > kBatch ? i + kBatch : n;
        const int T = end - i + 1;
        for (int k = i; k < end; ++k) {
            const int j = k - i;
            const float rx = draw();
            // Hatching does not wrap, so its strokes also start up to a tenth of the width
            // outside, which keeps the side borders covered.
            MP_temp_table[j] = hatching ? (rx * 1.2f - 0.1f) * (float)w : rx * (float)w;
            // Each hatching batch sweeps from -0.2 h to just under 1.2 h, as j restarts with the
            // batch. Rain uses k over n instead, so its drops go down the picture once over the
            // whole run.
            MP_temp2_table[j] =
                hatching ? ((float)j / (float)T * 1.4f - 0.2f) * (float)h : (float)k / (float)n * (float)h;
            MP_temp3_table[j] = draw() * 0.4f * opacityF;
            const float Lr = hp * (draw() * 0.5f + 0.5f);
            // At least 1, so that a drop has a row to paint and the profile does not divide by
            // zero.
            MP_temp4_table[j] = Lr > 1.0f ? Lr : 1.0f;
            MP_itemp_table[j] = 65535;
        }
        v.first = i;
        v.end = end;
        if (!hatching) {
            tp.first = 0;
            tp.end = h;
            C_AddTask(MP_Task_calcPixelRain, tp);
            C_WaitTasks();
        } else {
            for (int k = 0; k < kHatchBands; ++k) {
                tp.first = (int)((int64_t)k * h / kHatchBands);
                tp.end = (int)((int64_t)(k + 1) * h / kHatchBands);
                C_AddTask(MP_Task_calcPixelHatching, tp);
            }
            C_WaitTasks();
            // Runs after the bands are finished and takes the strokes still marked, those that
            // cross a band edge or stick out of the picture. It is a single task, as they may
            // touch rows of several bands.
            tp.first = -h;
            tp.end = 2 * h;
            C_AddTask(MP_Task_calcPixelHatching, tp);
            C_WaitTasks();
        }
        C_AddMessage(_category, (float)i / (float)n * _progressdelta + _progressstart);
    }
    // Without the saved copy there is nothing to blend against, so the strokes stay in the
    // destination as painted.
    if (!saved)
        return 0;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return 0;
    v.f.destination = destination;
    v.f.blend_mode = (int)MP_fxSlider(p[Layer][0]);
    v.f.opacity = MP_fxSlider(p[Layer][1]) * 0.01f;
    // With mode 0, full opacity and no geometry masks the destination already holds the result,
    // and the pass is skipped.
    if (v.f.blend_mode > 0 || v.f.opacity < 1.0f || params->geometry_needed != 0)
        MP_EffectMainPass(hatching ? MP_TaskLayer_calcPixelHatching : MP_TaskLayer_calcPixelRain, &v, params, h, 8);
    return 0;
}

}  // namespace

int MP_calcPixelRain(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                     unsigned int, unsigned int, MP_Params* params)
{
    return strokes(false, width, height, source, destination, params);
}

int MP_calcPixelHatching(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return strokes(true, width, height, source, destination, params);
}
