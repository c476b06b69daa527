// Soft Kirlian ("Kirlian Weichzeichnung") and liquify ("Verflüssigen"):
// gathering instead of scattering on the streak-field engine. Every pixel
// starts a walk at rest that the smoothed gradient field accelerates; the
// pixel becomes the plain mean of the source colours the walk visits.
// Liquify adds a constant upward pull and a doubled sideways response, so
// the picture flows; it walks a transposed copy of the picture (a step up is
// a step along memory), and the caller's source is never written.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/light/MP_light_rows.h"
#include "effects/light/MP_light_streaks.h"

namespace {

// Averages source colours along short accelerated walks, one for each pixel, and blends the
// averages with the source. softOrFluid builds the slope field, fills the shared s_walk and then
// runs two passes: walkStripes sends out the walks, which write only average, and a merge pass
// turns average into the destination. Both effects use walkPixel, with at() choosing between row
// and column order. s_walk must be complete before the first task starts, the merge needs every
// walk finished, and one run must end before the next begins, because they share s_walk.
struct WalkVars {
    int width = 0, height = 0;  // of the picture
    int Ls = 1;
    float t = 0.0f;
    bool fixed = true;
    bool fluid = false;
    const uint16_t* colours = nullptr;  // row order (soft) or column order (liquify)
    const uint16_t* field = nullptr;    // same layout as colours
    float* average = nullptr;           // same layout
    const uint16_t* source = nullptr;
    uint16_t* destination = nullptr;
    int blend_mode = 0;
    float opacity = 1.0f;
};
WalkVars s_walk;

// The fixed-point acceleration of a slope value c: trunc((c - 32767) t / 65535
// * scale * 32767 + offset * 32767), minus 32767 modulo 65536.
inline uint16_t prescale(uint16_t c, float t, float scale, float offset)
{
    // A non-zero offset takes the second form, which leaves scale out, so pass a scale of 1 with
    // it. Without an offset, c = 49151, t = 1 and scale = 1 give about 8191.9.
    const float a = offset == 0.0f ? ((float)c - 32767.0f) * t * MP_FX_UNIT * scale * 32767.0f
                                   : (((float)c - 32767.0f) * t * MP_FX_UNIT + offset) * 32767.0f;
    // The casts wrap a negative difference into 16 bits: 8191 - 32767 is -24576, stored as 40960.
    return (uint16_t)(uint32_t)(MP_fxSatInt(a) - 32767);
}

// Index of picture pixel (x, y) in the walk's layout.
inline size_t at(const WalkVars& v, int x, int y)
{
    return v.fluid ? (size_t)x * (size_t)v.height + (size_t)y : (size_t)y * (size_t)v.width + (size_t)x;
}

void walkPixel(const WalkVars& v, MP_Params* p, int x, int y)
{
    const int w = v.width, h = v.height;
    float g = 1.0f;
    if (p->geometry_needed != 0)
        g = MP_calcGeometryMethodOpacity(x, y, w, h, SoftKirlianRows::Shapes, p);
    // The mask shortens the walk: Ls = 40 and g = 0.5 give 20 visits. Where g is 0, the minimum of
    // one visit makes the pixel's own colour its mean.
    int m = MP_fxSatInt(g * (float)v.Ls);
    m = m < 1 ? 1 : m;
    uint64_t sr = 0, sg = 0, sb = 0;
    int visits = 0;
    if (v.fixed) {
        // Positions in 1/32768 pixel; the start keeps the half-pixel offset
        // (0.5 * 32767) inside its own pixel.
        int64_t X = (int64_t)x * 32768 + 16383, Y = (int64_t)y * 32768 + 16383, VX = 0, VY = 0;
        int px = x, py = y;
        for (;;) {
            const size_t i = at(v, px, py) * 3;
            sr += v.colours[i], sg += v.colours[i + 1], sb += v.colours[i + 2];
            // The start pixel is counted before any step, so visits is at least 1 when it divides
            // the sums.
            if (++visits >= m)
                break;
            const int ax = (int)v.field[i] - 32767, ay = (int)v.field[i + 2] - 32767;
            if (v.fluid) {
                // The axes are independent, so their order is free. Within an axis the velocity
                // must change first, since the position moves by the new velocity in the same
                // step.
                VY += ay;
                Y += VY;
                VX += ax;
                X += VX;
            } else {
                VX += ax;
                X += VX;
                VY += ay;
                Y += VY;
            }
            // A walk that leaves the picture keeps the mean of the visits made so far. The test
            // must precede the update of px and py, which index the buffers in the next round.
            if (X < 0 || Y < 0 || (X >> 15) >= w || (Y >> 15) >= h)
                break;
            px = (int)(X >> 15);
            py = (int)(Y >> 15);
        }
    } else {
        const float tt = v.t * MP_FX_UNIT;
        float xf = (float)x + 0.5f, yf = (float)y + 0.5f, vx = 0.0f, vy = 0.0f;
        int px = x, py = y;
        for (;;) {
            const size_t i = at(v, px, py) * 3;
            sr += v.colours[i], sg += v.colours[i + 1], sb += v.colours[i + 2];
            if (++visits >= m)
                break;
            const float c0 = (float)v.field[i] - 32767.0f, c2 = (float)v.field[i + 2] - 32767.0f;
            if (v.fluid) {
                // The pull of 0.15 and the factor 2 below also stand in the prescale calls of
                // softOrFluid; keep them equal. With a field value of 32767 the walk has risen
                // 0.15, 0.45 and 0.9 pixel after one, two and three steps, so from the middle of a
                // pixel y above 0 it reaches y - 1 on the third.
                vy += c2 * tt - 0.15f;
                yf += vy;
                vx += c0 * tt * 2.0f;
                xf += vx;
            } else {
                vx += c0 * tt;
                xf += vx;
                vy += c2 * tt;
                yf += vy;
            }
            const int nx = MP_fxSatInt(xf), ny = MP_fxSatInt(yf);
            if (nx < 0 || nx >= w || ny < 0 || ny >= h)
                break;
            px = nx;
            py = ny;
        }
    }
    float* out = v.average + at(v, x, y) * 3;
    out[0] = (float)sr / (float)visits;
    out[1] = (float)sg / (float)visits;
    out[2] = (float)sb / (float)visits;
}

// Tasks share the rows of a stripe and split its columns: of four tasks, index 1 takes x = 1, 5, 9
// and so on. No two write the same pixel of average, so no lock is needed.
void MP_Task_calcPixelSoftKirlian(TaskFuncParams tp)
{
    const WalkVars& v = *(const WalkVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = tp.index; x < v.width; x += tp.count)
            walkPixel(v, tp.params, x, y);
}

// Transposed rows are picture columns x; the task's transposed columns are
// the picture rows y = index, index + count, ...
void MP_Task_calcPixelFluidKirlian(TaskFuncParams tp)
{
    const WalkVars& v = *(const WalkVars*)tp.vars;
    for (int x = tp.first; x < tp.end; ++x)
        for (int y = tp.index; y < v.height; y += tp.count)
            walkPixel(v, tp.params, x, y);
}

inline MP_float3 averageAt(const WalkVars& v, size_t j)
{
    const float* a = v.average + j * 3;
    return MP_float3{a[0] * MP_FX_UNIT, a[1] * MP_FX_UNIT, a[2] * MP_FX_UNIT};
}

// All buffers are in row order here, so one index serves them. The mask is not applied again; in
// this effect it acts through the walk length alone.
void MP_Task_calcPixelSoftKirlianMergeReduced(TaskFuncParams tp)
{
    const WalkVars& v = *(const WalkVars*)tp.vars;
    const size_t w = (size_t)v.width;
    for (size_t i = (size_t)tp.first * w; i < (size_t)tp.end * w; ++i) {
        const MP_float3 S = MP_fxLoad(v.source + i * 3);
        MP_fxStore3(v.destination + i * 3, MP_calcLayerMethodOpacity(v.blend_mode, S, averageAt(v, i), v.opacity));
    }
}

void MP_Task_calcPixelFluidKirlianMergeReduced(TaskFuncParams tp)
{
    const WalkVars& v = *(const WalkVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            const MP_float3 S = MP_fxLoad(v.source + i * 3);
            float g = 1.0f;
            if (tp.params->geometry_needed != 0) {
                g = MP_calcGeometryMethodOpacity(x, y, v.width, v.height, SoftKirlianRows::Shapes, tp.params);
                // The negated test also sends a NaN opacity to the plain copy of the source.
                if (!(g > 0.0f)) {
                    MP_fxStore3(v.destination + i * 3, S);
                    continue;
                }
            }
            MP_float3 c = MP_calcLayerMethodOpacity(v.blend_mode, S, averageAt(v, at(v, x, y)), v.opacity);
            if (g < 1.0f)
                c = MP_calcGeometryMethodBlend(S, c, g);
            MP_fxStore3(v.destination + i * 3, c);
        }
}

// Stripes over `rows` rows of `perStripe * n` rows each, n interleaved tasks,
// progress after each stripe.
void walkStripes(MP_TaskFunc fn, MP_Params* params, int rows, int perStripe)
{
    const int n = MP_UI_GetIdealThreadCount();
    // 1000 rows, perStripe 8 and 4 threads make 31 stripes of about 32 rows. A picture too small
    // for one full stripe still gets one.
    int T = rows / (perStripe * n);
    T = T < 1 ? 1 : T;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &s_walk;
    int start = 0;
    for (int t = 1; t <= T; ++t) {
        int end = t == T ? rows : (int)((float)t / (float)T * (float)rows);
        end = end > rows ? rows : end;
        if (end <= start)
            continue;
        for (int j = 0; j < n; ++j) {
            tp.first = start;
            tp.end = end;
            tp.index = j;
            tp.count = n;
            C_AddTask(fn, tp);
        }
        C_WaitTasks();
        C_AddMessage(_category, _progressstart + (float)end / (float)rows * _progressdelta);
        start = end;
    }
}

// Runs either effect from start to end. Returns 0 when done and also when the arguments are
// refused, -1 when memory or the geometry preparation fails; the -1 returns all lie before the
// first walk.
int softOrFluid(bool fluid, unsigned int width, unsigned int height, unsigned short* source,
                unsigned short* destination, MP_Params* params)
{
    using namespace SoftKirlianRows;
    static_assert(int(FluidKirlianRows::Smoothing) == Smoothing && int(FluidKirlianRows::Length) == Length &&
                  int(FluidKirlianRows::Cohesion) == Cohesion && int(FluidKirlianRows::Layer) == Layer &&
                  int(FluidKirlianRows::Shapes) == Shapes);
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    const char* kernel = fluid ? "MP_calcPixelFluidKirlian" : "MP_calcPixelSoftKirlian";
    MP_LightTimer timer;
    timer.start();
    const float rs = MP_lightRootScale(params);
    const int R = MP_StreakRadius(params);
    int Ls = MP_fxSatInt(rs * MP_fxFraction(p[Length][0]) * 100.0f);
    Ls = Ls < 1 ? 1 : Ls;
    const float t = (MP_fxSlider(p[Cohesion][0]) - 0.5f) * 2.0f;

    float* plane = static_cast<float*>(MP_EffectScratch(w, h, 4));
    uint16_t* field = plane ? MP_EffectAllocPicture(w, h, 6) : nullptr;
    float* average = nullptr;
    uint16_t* copy = nullptr;
    uint16_t* tfield = nullptr;
    // Captures by reference, so it frees whatever the pointers hold when it is called, and null
    // ones do nothing. plane is not among them, as it comes from MP_EffectScratch.
    auto release = [&] {
        std::free(field);
        std::free(average);
        std::free(copy);
        std::free(tfield);
    };
    if (!field) {
        release();
        return -1;
    }
    if (fluid) {
        // Every buffer is taken before anything is computed.
        average = static_cast<float*>(MP_EffectAlloc(w, h, 12));
        copy = average ? MP_EffectAllocPicture(w, h, 6) : nullptr;
        tfield = copy ? MP_EffectAllocPicture(w, h, 6) : nullptr;
        if (!tfield) {
            release();
            return -1;
        }
    }
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    MP_StreakVars& sv = MP_streakVars;
    sv = MP_StreakVars{};
    sv.width = w;
    sv.height = h;
    sv.R = R;
    sv.image = source;
    sv.plane = plane;
    sv.field = field;
    // The data fixes the order: luminance fills plane, the gradient turns plane into field, and
    // the smoothing works on field in place.
    MP_StreakLuminance(params);
    MP_EffectFillSlopeWeights(R);
    if (!fluid)
        timer.line("%8.2f ms create tables\r\n");
    MP_StreakGradient(kernel, params);
    if (!fluid)
        timer.line("%8.2f ms create gradient data\r\n");
    MP_StreakSmooth(field, w, h, MP_StreakSmoothRadius(p[Smoothing][0], params));
    if (!fluid) {
        timer.line("%8.2f ms smooth gradient data\r\n");
        average = static_cast<float*>(MP_EffectAlloc(w, h, 12));
        if (!average) {
            release();
            return -1;
        }
    }
    // The choice has to reach both sides. With fixed set, the loop below rewrites field in place
    // into accelerations, once and after the smoothing, for the integer walk; otherwise field
    // stays raw and the float walk applies t itself.
    const bool fixed = w <= 32766 && h <= 32766;
    if (fixed) {
        const size_t n = (size_t)w * (size_t)h;
        for (size_t i = 0; i < n; ++i) {
            uint16_t* g = field + i * 3;
            if (fluid) {
                g[0] = prescale(g[0], t, 2.0f, 0.0f);
                // A vertical slope value of 32767 leaves only the pull: -0.15 * 32767 truncates to
                // -4915, about 0.15 pixel upward.
                g[2] = prescale(g[2], t, 1.0f, -0.15f);
            } else {
                g[0] = prescale(g[0], t, 1.0f, 0.0f);
                g[2] = prescale(g[2], t, 1.0f, 0.0f);
            }
        }
    }
    WalkVars& v = s_walk;
    v = WalkVars{};
    v.width = w;
    v.height = h;
    v.Ls = Ls;
    v.t = t;
    v.fixed = fixed;
    v.fluid = fluid;
    v.source = source;
    v.destination = destination;
    v.average = average;
    v.blend_mode = (int)MP_fxSlider(p[Layer][0]);
    v.opacity = MP_fxSlider(p[Layer][1]) * 0.01f;
    std::memset(average, 0, (size_t)w * (size_t)h * 12u);
    if (fluid) {
        // The walk reads transposed copies of the picture and the field.
        MP_StreakTranspose(source, copy, w, h, false);
        MP_StreakTranspose(field, tfield, w, h, false);
        // The transposed copy replaces field from here on, so its memory goes back before the
        // walks; the null below keeps release from freeing it twice.
        std::free(field);
        field = nullptr;
        v.colours = copy;
        v.field = tfield;
        // The walked rows are picture columns, so the stripes cover w, while the merge runs over
        // the h picture rows.
        walkStripes(MP_Task_calcPixelFluidKirlian, params, w, 32);
        MP_EffectRowPrePass(MP_Task_calcPixelFluidKirlianMergeReduced, &v, params, h);
    } else {
        v.colours = source;
        v.field = field;
        walkStripes(MP_Task_calcPixelSoftKirlian, params, h, 8);
        timer.line("%8.2f ms calc streaks\r\n");
        MP_EffectRowPrePass(MP_Task_calcPixelSoftKirlianMergeReduced, &v, params, h);
        timer.line("%8.2f ms merge\r\n");
    }
    // s_walk still holds the freed pointers afterwards; the next run resets it before any task
    // reads it.
    release();
    return 0;
}

}  // namespace

int MP_calcPixelSoftKirlian(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return softOrFluid(false, width, height, source, destination, params);
}

int MP_calcPixelFluidKirlian(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return softOrFluid(true, width, height, source, destination, params);
}
