// Multiscale Retinex ("Tonemapping Retinex", per colour channel) and colour
// constancy ("Tonemapping Color Constancy", one luminance plane): the
// illumination is estimated by recursive Gaussian smoothing (Young and van
// Vliet) at several widths, the logarithms of the smoothed planes are
// averaged, and each source value is turned into a Retinex value with a
// colour-restoration factor, mapped to 16 bits through a fixed window and
// blended over the source by a brightness mask.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "blocks/MP_calc_spline.h"
#include "tonemap/MP_calc_tm.h"
#include "tonemap/MP_calc_tm_rows.h"
#include "core/MP_calccl.h"
#include "tonemap/MP_calc_tm_drivers.h"

// Two kernel drivers at the end of the code turn a 16-bit RGB picture into a Retinex picture and
// mix it back over the source. A driver first fills the shared mask table, then runs a core that
// smooths, sums logarithms, combines and windows, and finally calls the blend pass, which needs
// both the table and the finished Retinex picture. Work is cut into bands whose tasks read their
// inputs from the one shared TaskParamsV_TM, so a phase must end before the next one changes it.
// The width table, the mask table and the accumulation buffer are shared too, so two runs must not
// overlap.
float RetinexScales[MP_RX_MAX_SCALES];

// ==== the filter and its coefficients ==============================================================

void MP_RX_compute_coefs3(float* c, float sigma)
{
    float q;
    if (sigma >= 2.5f) {
        q = 0.98711f * sigma - 0.96330f;
    } else if (sigma >= 0.5f) {
        // This branch stops at 0.5 and joins the constants below: a sigma of 0.5 gives q of about
        // 0.1148 and c[1] of about 1.8782.
        q = 3.97156f - 4.14554f * (float)std::sqrt((double)(1.0f - 0.26891f * sigma));
    } else {
        // Narrower (or undefined) widths: the coefficients of the narrowest.
        c[1] = 1.8782136f;
        c[2] = 0.3200514f;
        c[3] = -0.020726161f;
        c[4] = 0.0006382844f;
        c[0] = 1.0f - (c[2] + c[3] + c[4]) / c[1];
        return;
    }
    const float q2 = q * q;
    const float q3 = q2 * q;
    c[1] = 1.57825f + 2.44413f * q + 1.4281f * q2 + 0.422205f * q3;
    c[2] = 2.44413f * q + 2.85619f * q2 + 1.26661f * q3;
    c[3] = -(1.4281f * q2 + 1.26661f * q3);
    c[4] = 0.422205f * q3;
    // B is what the feedback leaves over, so a constant input comes out unchanged: f = B * x + (1
    // - B) * f has the solution f = x. Changing a weight without recomputing B would brighten or
    // darken the plane.
    c[0] = 1.0f - (c[2] + c[3] + c[4]) / c[1];
}

// Filters one line of n samples lying stride apart, once forward and once backward, so that the
// lag of the first pass is cancelled by the second. Both work arrays need n + 3 floats. The input
// is fully read before the first output is written, so in and out may be the same line.
void MP_RX_gausssmooth(const float* in, float* out, float* work1, float* work2, int n, int stride, const float* c)
{
    if (n <= 0)
        return;
    const float B = c[0], b1 = c[2], b2 = c[3], b3 = c[4];
    const float inv = 1.0f / c[1];
    // Forward: f[k] at work1[k + 3], three leading pads.
    float* f = work1 + 3;
    // The pads repeat the first sample, as if the line had held that value for ever; zeros would
    // darken the start of the line.
    work1[0] = work1[1] = work1[2] = in[0];
    for (int k = 0; k < n; ++k)
        f[k] = B * in[(size_t)k * stride] + (b1 * f[k - 1] + b2 * f[k - 2] + b3 * f[k - 3]) * inv;
    // Backward: y[k] at work2[k], three trailing pads.
    float* y = work2;
    // The backward pass starts from the last forward value in the same way. It must be set after
    // the forward loop, which produces f[n - 1].
    y[n] = y[n + 1] = y[n + 2] = f[n - 1];
    for (int k = n - 1; k >= 0; --k) {
        y[k] = B * f[k] + (b1 * y[k + 1] + b2 * y[k + 2] + b3 * y[k + 3]) * inv;
        out[(size_t)k * stride] = y[k];
    }
}

// The same filter for samples that lie next to each other, without the stride multiplication. Its
// arithmetic must stay equal to that of the strided version, or rows and columns would be smoothed
// differently.
void MP_RX_gausssmooth_hor(const float* in, float* out, float* work1, float* work2, int n, const float* c)
{
    if (n <= 0)
        return;
    const float B = c[0], b1 = c[2], b2 = c[3], b3 = c[4];
    const float inv = 1.0f / c[1];
    float* f = work1 + 3;
    work1[0] = work1[1] = work1[2] = in[0];
    for (int k = 0; k < n; ++k)
        f[k] = B * in[k] + (b1 * f[k - 1] + b2 * f[k - 2] + b3 * f[k - 3]) * inv;
    float* y = work2;
    y[n] = y[n + 1] = y[n + 2] = f[n - 1];
    for (int k = n - 1; k >= 0; --k) {
        y[k] = B * f[k] + (b1 * y[k + 1] + b2 * y[k + 2] + b3 * y[k + 3]) * inv;
        out[k] = y[k];
    }
}

// Filters up to G neighbouring lines at once, with the G values of one sample position stored
// together in the work arrays. These need (n + 3) * G floats even when count is smaller, because
// the spacing stays G.
void MP_RX_gausssmooth_block(const float* in, float* out, float* work1, float* work2, int n, int stride, int count,
                             const float* c)
{
    constexpr int G = MP_RX_LINE_BLOCK;
    if (n <= 0 || count <= 0)
        return;
    // A larger count is cut to G, so the caller has to advance in steps of at most G lines to
    // cover them all.
    if (count > G)
        count = G;
    const float B = c[0], b1 = c[2], b2 = c[3], b3 = c[4];
    const float inv = 1.0f / c[1];
    // Sample k of line g at work1[(k + 3) * G + g], three leading pads; the
    // lines run side by side so that each step reads one stretch of memory.
    for (int g = 0; g < G; ++g)
        work1[g] = work1[G + g] = work1[2 * G + g] = g < count ? in[g] : 0.0f;
    for (int k = 0; k < n; ++k) {
        const float* x = in + (size_t)k * stride;
        float* f = work1 + (size_t)(k + 3) * G;
        const float* f1 = f - G;
        const float* f2 = f - 2 * G;
        const float* f3 = f - 3 * G;
        // Both branches compute the same values; a full block merely runs with the constant G as
        // its loop bound. The partial branch must stop at count, since x[g] beyond it lies outside
        // the caller's lines.
        if (count == G) {
            for (int g = 0; g < G; ++g)
                f[g] = B * x[g] + (b1 * f1[g] + b2 * f2[g] + b3 * f3[g]) * inv;
        } else {
            for (int g = 0; g < count; ++g)
                f[g] = B * x[g] + (b1 * f1[g] + b2 * f2[g] + b3 * f3[g]) * inv;
        }
    }
    // Backward: sample k at work2[k * G + g], three trailing pads.
    const float* flast = work1 + (size_t)(n - 1 + 3) * G;
    for (int g = 0; g < G; ++g)
        work2[(size_t)n * G + g] = work2[(size_t)(n + 1) * G + g] = work2[(size_t)(n + 2) * G + g] = flast[g];
    for (int k = n - 1; k >= 0; --k) {
        const float* f = work1 + (size_t)(k + 3) * G;
        float* y = work2 + (size_t)k * G;
        const float* y1 = y + G;
        const float* y2 = y + 2 * G;
        const float* y3 = y + 3 * G;
        float* o = out + (size_t)k * stride;
        if (count == G) {
            for (int g = 0; g < G; ++g) {
                y[g] = B * f[g] + (b1 * y1[g] + b2 * y2[g] + b3 * y3[g]) * inv;
                o[g] = y[g];
            }
        } else {
            // Lanes from count on are not written to the output, which keeps a last, narrow block
            // from touching columns that belong to another band or to the next row.
            for (int g = 0; g < count; ++g) {
                y[g] = B * f[g] + (b1 * y1[g] + b2 * y2[g] + b3 * y3[g]) * inv;
                o[g] = y[g];
            }
        }
    }
}

// Spaces the widths quadratically, from near 2 up to scale / 2 + 2, so small widths lie closer
// together. With n = 2 and scale = 100 the table holds 0.25 * 50 + 2 = 14.5 and 50 + 2 = 52. The
// table needs room for n entries, and n must be at least 1 for anything to be written.
void MP_RX_retinex_scales_distribution(float* table, int n, int scale)
{
    for (int i = 1; i <= n; ++i) {
        const float f = (float)i / (float)n;
        table[i - 1] = f * f * ((float)scale * 0.5f) + 2.0f;
    }
}

// Takes two passes, since the deviations need the finished mean. Either output pointer may be
// null, and a count of zero yields 0 for both results instead of a division by zero.
void MP_RX_compute_mean_var(const float* values, float* mean, float* deviation, int count, int step)
{
    const float n = (float)count * (float)step;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            sum += values[(size_t)i * step + c];
    const float m = n > 0.0f ? sum / n : 0.0f;
    float var = 0.0f;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) {
            const float d = values[(size_t)i * step + c] - m;
            var += d * d;
        }
    if (mean)
        *mean = m;
    if (deviation)
        *deviation = n > 0.0f ? MP_sqrt(var / n) : 0.0f;
}

// ==== per-value arithmetic ===================================================================================

namespace {

const MP_TMTaskParamsV& rxVars(const TaskFuncParams& tp) { return *static_cast<const MP_TMTaskParamsV*>(tp.vars); }

// The Retinex value of a channel value c against the mean log illumination
// S / n (weight = 1 / n) and the colour-restoration term of the pixel.
inline float retinexValue(float v, float L, float weight, float S)
{
    // The callers pass L as the logarithm of the sum of the three values v, so the first factor is
    // the logarithm of 128 times the channel's share, 128 / 3 for grey. The second compares v with
    // the smoothed planes, which are scaled down by 256: on a flat bright area it approaches log
    // 256, not 0.
    return (MP_log(128.0f * v) - L) * (MP_log(v) - weight * S);
}

// Maps lower to 0 and lower + range to 65535, cutting off fractions. With lower = 17 and range =
// 6, a value of 20 gives 3 * 10922.5 = 32767.5 and so 32767. The range must not be zero; both
// cores replace a zero by 1 beforehand.
inline uint16_t windowed(float value, float lower, float range)
{
    const float t = (value - lower) * (65535.0f / range);
    if (!(t >= 0.0f))
        return 0;  // below the window or undefined
    if (t > 65535.0f)
        return 65535;
    return (uint16_t)(int)t;
}

// Converts a value from 0 to 1 by truncation, so 0.5 becomes 32767. The negated test also sends an
// undefined value to 0 before the integer cast, which has no defined result for it.
inline uint16_t toU16(float v)
{
    if (!(v >= 0.0f))
        return 0;
    if (v > 1.0f)
        return 65535;
    return (uint16_t)(int)(65535.0f * v);
}

// Band plan of the cores: m = clamp(threads, 1, 32) bands over N items; the
// smoothing bands get their two work arrays.
void runBands(MP_TaskFunc fn, TaskFuncParams tp, int N, int m, float* const* work)
{
    int start = 0;
    for (int k = 1; k <= m; ++k) {
        const int end = MP_BandPlainEnd(k, m, N);
        // Bands cover the half-open interval from first to end, so the end of one is the start of
        // the next and no item is handled twice.
        tp.first = start;
        tp.end = end;
        tp.index = k - 1;
        tp.count = m;
        if (work) {
            // The pair belongs to this band alone. Sharing it would let two bands overwrite each
            // other's filter state.
            tp.ptr1 = work[2 * (k - 1)];
            tp.ptr2 = work[2 * (k - 1) + 1];
        }
        // With more bands than items some bands are empty and are not queued.
        if (end > start)
            C_AddTask(fn, tp);
        start = end;
    }
    // The tasks read the shared variables through tp.vars, and callers change those right after
    // this function returns, so the wait may not be dropped or moved to the callers' end.
    C_WaitTasks();
}

}  // namespace

// ==== band tasks ===============================================================================================

void MP_RX_task_preparebuffer(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    // Brings 0 to 65535 into the range 1 to just under 257. The added 1 keeps the later logarithm
    // finite and not negative for black pixels.
    for (int i = tp.first; i < tp.end; ++i)
        v.inplane[i] = (float)v.source[(size_t)i * 3 + v.channel] / 256.0f + 1.0f;
}

// Here a band is a range of rows, unlike the per-channel version, whose bands count pixels; the
// caller passes h and not N. The task reads the weights from tp.params, so the luminance core
// needs a valid parameter pointer.
void MP_RXlum_task_preparebuffer(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    const MP_Params* p = tp.params;
    const size_t w = (size_t)v.width;
    const bool adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    for (int y = tp.first; y < tp.end; ++y)
        for (size_t x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const uint16_t* px = v.source + i * 3;
            float wr = p->lumr, wg = p->lumg, wb = p->lumb;
            if (adaptive) {
                // Per-pixel weights are stored as integers with 32767 standing for 1.0. The map is
                // read in this mode alone, and the driver fills it under the same condition.
                const uint16_t* m = v.colmap + i * 3;
                wr = (float)m[0] / 32767.0f;
                wg = (float)m[1] / 32767.0f;
                wb = (float)m[2] / 32767.0f;
            }
            v.inplane[i] = ((float)px[0] * wr + (float)px[1] * wg + (float)px[2] * wb) / 256.0f + 1.0f;
        }
}

// A band here is a range of lines: samples is the length of a line, stride the distance between
// its samples and linestep the distance between line starts. All lines of a band reuse the same
// two work arrays one after another.
void MP_RX_task_gausssmooth(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    float* w1 = static_cast<float*>(tp.ptr1);
    float* w2 = static_cast<float*>(tp.ptr2);
    // In a picture one pixel wide the column pass has a stride of 1 as well and falls through to
    // the row filter, which is right because its samples are then adjacent.
    if (v.stride != 1 && v.linestep == 1) {
        // Adjacent columns: filtered side by side, each as on its own.
        for (int l = tp.first; l < tp.end; l += MP_RX_LINE_BLOCK)
            MP_RX_gausssmooth_block(v.inplane + l, v.outplane + l, w1, w2, v.samples, v.stride,
                                    MP_imin(MP_RX_LINE_BLOCK, tp.end - l), v.coefs);
        return;
    }
    for (int l = tp.first; l < tp.end; ++l) {
        const size_t off = (size_t)l * v.linestep;
        if (v.stride == 1)
            MP_RX_gausssmooth_hor(v.inplane + off, v.outplane + off, w1, w2, v.samples, v.coefs);
        else
            MP_RX_gausssmooth(v.inplane + off, v.outplane + off, w1, w2, v.samples, v.stride, v.coefs);
    }
}

// Assigns where the later scales add. The accumulation buffer is reused scratch memory with old
// contents, so the first scale of a channel has to go through this task.
void MP_RX_task_sumfirst(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    for (int i = tp.first; i < tp.end; ++i)
        v.accbuffer[(size_t)i * v.accstride + v.accoffset] = MP_log(v.inplane[i]);
}

void MP_RX_task_sum(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    for (int i = tp.first; i < tp.end; ++i)
        v.accbuffer[(size_t)i * v.accstride + v.accoffset] += MP_log(v.inplane[i]);
}

void MP_RXlum_task_sumfirst(TaskFuncParams tp) { MP_RX_task_sumfirst(tp); }
void MP_RXlum_task_sum(TaskFuncParams tp) { MP_RX_task_sum(tp); }

void MP_RX_task_saturate(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const uint16_t* px = v.source + (size_t)i * 3;
        float* acc = v.accbuffer + (size_t)i * 3;
        // The 3 matches the 1 added to each of the three channels below, so L is the logarithm of
        // exactly their sum and stays finite for a black pixel.
        const float L = MP_log((float)((int)px[0] + (int)px[1] + (int)px[2] + 3));
        for (int c = 0; c < 3; ++c)
            acc[c] = retinexValue((float)px[c] + 1.0f, L, v.weight, acc[c]);
    }
}

void MP_RXlum_task_saturate(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const uint16_t* px = v.source + (size_t)i * 3;
        float* acc = v.accbuffer + (size_t)i * 3;
        const float L = MP_log((float)((int)px[0] + (int)px[1] + (int)px[2] + 3));
        // The luminance core accumulates in the third slot of each pixel. All three channels are
        // compared with this one sum, and the last loop step overwrites it.
        const float S = acc[2];
        for (int c = 0; c < 3; ++c)
            acc[c] = retinexValue(MP_max((float)px[c] + 1.0f, 8.0f), L, v.weight, S);
    }
}

// Bands of pixels: the three values of each pixel.
void MP_RX_task_finalize(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    // The band limits count pixels, so they are multiplied by 3, in size_t because three times the
    // pixel count can exceed an int.
    for (size_t i = (size_t)tp.first * 3; i < (size_t)tp.end * 3; ++i)
        v.retinexresult[i] = windowed(v.accbuffer[i], v.lower, v.range);
}

void MP_TaskPre1_calcPixelRetinex(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    const float(&k)[MP_MAX_PARAMETERSETS] = tp.params->p[RetinexRows::Mask];
    // The mask row stores its twelve values in alternation; the spline function takes the six even
    // entries first and then the six odd ones.
    MP_cubicSplineTable(tp.first, tp.end, MP_temp2_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5],
                        k[7], k[9], k[11]);
    // Scaling the table by the intensity once spares both blend tasks a multiplication per pixel.
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp2_table[i] = MP_temp2_table[i] * v.maskfactor;
}

void MP_Task_calcPixelRetinex_Reduced(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    const size_t w = (size_t)v.width;
    for (int y = tp.first; y < tp.end; ++y)
        for (size_t x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const uint16_t* s = v.source + i;
            const uint16_t* r = v.retinexresult + i;
            // The table index is the mean of the three channels. As 0.33333 is slightly below one
            // third, pure white gives 196605 * 0.33333 = 65534.3 and so entry 65534, and the index
            // cannot run past the table.
            const float m = MP_temp2_table[(int)((float)((int)s[0] + (int)s[1] + (int)s[2]) * 0.33333f) & 0xFFFF];
            // Nothing is clamped here: for m from 0 to 1 the result lies between source and
            // Retinex value and so fits 16 bits.
            for (int c = 0; c < 3; ++c)
                v.destination[i + c] = (uint16_t)(int)((float)s[c] * (1.0f - m) + (float)r[c] * m);
        }
}

// The complete blend works on values from 0 to 1 in a fixed order: the mask mixes in the Retinex
// value, the layer mode and opacity combine that with the source, and the geometry opacity u
// decides how much of it replaces the source.
void MP_Task_calcPixelRetinex(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = rxVars(tp);
    MP_Params* p = tp.params;
    const int w = v.width, h = v.height;
    const bool geometry = p->geometry_needed != 0;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const uint16_t* s = v.source + i;
            const uint16_t* r = v.retinexresult + i;
            uint16_t* out = v.destination + i;
            // Without shapes u stays 1 and the geometry blend gets full weight.
            float u = 1.0f;
            if (geometry) {
                u = MP_calcGeometryMethodOpacity(x, y, w, h, v.geometryrow, p);
                if (u <= 0.0f) {
                    // Outside every mask: the pixel stays exactly as it was.
                    out[0] = s[0];
                    out[1] = s[1];
                    out[2] = s[2];
                    continue;
                }
            }
            const MP_float3 c{(float)s[0] / 65535.0f, (float)s[1] / 65535.0f, (float)s[2] / 65535.0f};
            const float m = MP_temp2_table[(int)((c.x + c.y + c.z) * 0.33333f * 65535.0f) & 0xFFFF];
            const float n = 1.0f - m;
            MP_float3 e{c.x * n + ((float)r[0] / 65535.0f) * m, c.y * n + ((float)r[1] / 65535.0f) * m,
                        c.z * n + ((float)r[2] / 65535.0f) * m};
            e = MP_calcLayerMethodOpacity(c, e, v.blendmode, v.opacity);
            e = MP_calcGeometryMethodBlend(c, e, u);
            out[0] = toU16(e.x);
            out[1] = toU16(e.y);
            out[2] = toU16(e.z);
        }
}

// ==== the cores ==================================================================================================

namespace {

// Owns the planes and work arrays of one core run and frees them on every way out. It must not be
// copied, because both copies would free the same pointers. The accumulation buffer is obtained
// separately and is not freed here.
struct CoreBuffers {
    float* in = nullptr;
    float* out = nullptr;
    float* work[2 * MP_RX_MAX_BANDS] = {};
    int workCount = 0;
    ~CoreBuffers() { release(); }
    void release()
    {
        std::free(in);
        std::free(out);
        in = out = nullptr;
        for (int i = 0; i < workCount; ++i) {
            std::free(work[i]);
            work[i] = nullptr;
        }
        workCount = 0;
    }
};

// The accumulation buffer (scratch), the two planes and 2 m work arrays.
bool obtainCore(CoreBuffers& b, float** acc, int w, int h, int m)
{
    uint64_t plane = 0, accBytes = 0, line = 0;
    // A work array holds one row, or a block of columns.
    const int64_t floats = std::max<int64_t>((int64_t)w + 3, ((int64_t)h + 3) * MP_RX_LINE_BLOCK);
    if (!MP_CheckedSize(w, h, 4, &plane) || !MP_CheckedSize(w, h, 12, &accBytes) ||
        !MP_CheckedSize(floats, 4, 1, &line))
        return false;
    *acc = static_cast<float*>(MP_UpdateBuffer(accBytes));
    b.in = static_cast<float*>(MP_AllocLarge(plane));
    b.out = static_cast<float*>(MP_AllocLarge(plane));
    // Set before the allocations, so that release also covers a run where some of them failed;
    // freeing a null entry does nothing. The value of m must not exceed MP_RX_MAX_BANDS, which
    // both cores ensure.
    b.workCount = 2 * m;
    bool ok = *acc && b.in && b.out;
    for (int i = 0; i < b.workCount; ++i) {
        b.work[i] = static_cast<float*>(std::malloc(line));
        ok = ok && b.work[i];
    }
    return ok;
}

// One scale of smoothing: rows from the input plane into the work plane, then
// columns back into the input plane.
void smoothScale(MP_TMTaskParamsV& v, TaskFuncParams tp, const CoreBuffers& b, int w, int h, int m, float sigma,
                 float* coefs)
{
    MP_RX_compute_coefs3(coefs, sigma);
    // The array belongs to the calling core and is read by the bands, so it must outlive both
    // passes.
    v.coefs = coefs;
    v.inplane = b.in;
    v.outplane = b.out;
    v.samples = w;
    v.stride = 1;
    v.linestep = w;
    runBands(MP_RX_task_gausssmooth, tp, h, m, b.work);
    v.inplane = b.out;
    v.outplane = b.in;
    v.samples = h;
    v.stride = w;
    v.linestep = 1;
    runBands(MP_RX_task_gausssmooth, tp, w, m, b.work);
    // The summing tasks read v.inplane, which has to point at the finished plane again and not at
    // the one holding the row pass.
    v.inplane = b.in;
}

void printTiming(const char* step, double ms)
{
    std::printf("%s: %f ms \r\n", step, ms);
    std::fflush(stdout);
}

}  // namespace

int MP_MultiscaleRetinex(const uint16_t* source, uint16_t* result, int width, int height, int channels, int scales,
                         float windowfactor, float progressstart, float progressspan, int category)
{
    const int m = MP_imax(1, MP_imin(MP_RX_MAX_BANDS, MP_UI_GetIdealThreadCount()));
    const int n = MP_imax(1, MP_imin(MP_RX_MAX_SCALES, scales));
    // The width range follows the longer side: 4000 pixels give 200, 300 pixels give 15 and are
    // raised to 20, and 6000 pixels give 300 and are cut to 250.
    const int scale = MP_imax(20, MP_imin(250, MP_imax(width, height) / 20));
    const int w = width, h = height;
    // The product fits an int because the driver refuses larger pictures through pictureSize;
    // another caller must ensure the same.
    const int N = w * h;
    channels = MP_imin(3, MP_imax(1, channels));

    CoreBuffers b;
    float* acc = nullptr;
    if (!obtainCore(b, &acc, w, h, m)) {
        double t = MP_UI_GetActualTime();
        b.release();
        printTiming("FreeMem", MP_UI_CalcTimeDifference(t));
        return -1;
    }
    double t = MP_UI_GetActualTime();
    printTiming("memset", MP_UI_CalcTimeDifference(t));

    MP_TMTaskParamsV& v = TaskParamsV_TM;
    v.width = w;
    v.height = h;
    v.source = source;
    v.accbuffer = acc;
    v.accstride = 3;
    v.retinexresult = result;
    TaskFuncParams tp = TaskParams_TM;
    tp.vars = &v;
    // None of the tasks queued by this core reads tp.params.
    tp.params = nullptr;

    MP_RX_retinex_scales_distribution(RetinexScales, n, scale);
    v.weight = 1.0f / (float)n;
    float coefs[5];
    t = MP_UI_GetActualTime();
    int step = 0;
    for (int j = 0; j < channels; ++j) {
        v.channel = j;
        v.inplane = b.in;
        // The plane has to be filled anew for each channel, as smoothing has overwritten it with
        // the previous channel's result.
        runBands(MP_RX_task_preparebuffer, tp, N, m, nullptr);
        for (int s = 0; s < n; ++s) {
            smoothScale(v, tp, b, w, h, m, RetinexScales[s], coefs);
            v.accoffset = j;
            runBands(s == 0 ? MP_RX_task_sumfirst : MP_RX_task_sum, tp, N, m, nullptr);
            ++step;
            // The smoothing takes the first 70 percent of the progress span. With three channels
            // and n = 5, the fifteenth step reaches 15 * 0.7 / 15 = 0.7.
            C_AddMessage(category, (float)step * 0.7f * progressspan / (float)(3 * n) + progressstart);
        }
    }
    printTiming("Smooth&Sum", MP_UI_CalcTimeDifference(t));
    C_AddMessage(category, progressstart + 0.7f * progressspan);

    t = MP_UI_GetActualTime();
    runBands(MP_RX_task_saturate, tp, N, m, nullptr);
    printTiming("Saturate", MP_UI_CalcTimeDifference(t));
    C_AddMessage(category, progressstart + 0.8f * progressspan);

    t = MP_UI_GetActualTime();
    // The window is centred on 20 and reaches 3 * windowfactor to either side: a factor of 2.5
    // gives 12.5 to 27.5, a range of 15. A larger factor lowers the contrast of the Retinex
    // picture.
    v.lower = 20.0f - 3.0f * windowfactor;
    v.range = (20.0f + 3.0f * windowfactor) - v.lower;
    if (v.range == 0.0f)
        v.range = 1.0f;
    printTiming("Variance", MP_UI_CalcTimeDifference(t));

    t = MP_UI_GetActualTime();
    runBands(MP_RX_task_finalize, tp, N, m, nullptr);
    printTiming("Finalize", MP_UI_CalcTimeDifference(t));
    C_AddMessage(category, progressstart + 0.9f * progressspan);

    t = MP_UI_GetActualTime();
    b.release();
    printTiming("FreeMem", MP_UI_CalcTimeDifference(t));
    return 0;
}

int MP_MultiscaleLumRetinex(const uint16_t* source, uint16_t* result, int width, int height, int channels,
                            int scales, float scalefactor, float windowfactor, float progressstart,
                            float progressspan, int category, MP_Params* params, const uint16_t* colmap)
{
    (void)channels;
    const int m = MP_imax(1, MP_imin(MP_RX_MAX_BANDS, MP_UI_GetIdealThreadCount()));
    const int n = MP_imax(1, MP_imin(MP_RX_MAX_SCALES, scales));
    const float sf = (float)MP_imax(width, height) * scalefactor / 20.0f;
    // The factor can make sf large, so it is limited to 1000 before the integer cast; the outer
    // limits then bring it into 20 to 250.
    const int scale = MP_imax(20, MP_imin(250, sf > 1000.0f ? 1000 : (int)sf));
    const int w = width, h = height;
    const int N = w * h;

    CoreBuffers b;
    float* acc = nullptr;
    if (!obtainCore(b, &acc, w, h, m))
        return -1;

    MP_TMTaskParamsV& v = TaskParamsV_TM;
    v.width = w;
    v.height = h;
    v.source = source;
    v.colmap = const_cast<uint16_t*>(colmap);
    v.accbuffer = acc;
    v.accstride = 3;
    v.accoffset = 2;
    v.retinexresult = result;
    v.inplane = b.in;
    TaskFuncParams tp = TaskParams_TM;
    tp.vars = &v;
    tp.params = params;

    MP_RX_retinex_scales_distribution(RetinexScales, n, scale);
    v.weight = 1.0f / (float)n;
    float coefs[5];
    // Runs once before the scales, since there is a single luminance plane; the bands are rows
    // here and pixels in the summing calls below.
    runBands(MP_RXlum_task_preparebuffer, tp, h, m, nullptr);
    for (int s = 0; s < n; ++s) {
        smoothScale(v, tp, b, w, h, m, RetinexScales[s], coefs);
        v.accoffset = 2;
        runBands(s == 0 ? MP_RXlum_task_sumfirst : MP_RXlum_task_sum, tp, N, m, nullptr);
        C_AddMessage(category, (float)(s + 1) * 0.7f * progressspan / (float)n + progressstart);
    }
    C_AddMessage(category, progressstart + 0.7f * progressspan);

    runBands(MP_RXlum_task_saturate, tp, N, m, nullptr);
    C_AddMessage(category, progressstart + 0.8f * progressspan);

    v.lower = 20.0f - 3.0f * windowfactor;
    v.range = (20.0f + 3.0f * windowfactor) - v.lower;
    if (v.range == 0.0f)
        v.range = 1.0f;
    runBands(MP_RX_task_finalize, tp, N, m, nullptr);
    C_AddMessage(category, progressstart + 0.9f * progressspan);
    return 0;
}

// ==== the drivers ===================================================================================================

namespace {

// Truncates toward zero and limits the result to plus or minus 1e9, because casting an
// out-of-range float to int is undefined. The negated comparison also catches an undefined value,
// which becomes 0.
inline int safeTrunc(float v)
{
    if (!(v > -1.0e9f))
        return v != v ? 0 : -1000000000;
    if (v > 1.0e9f)
        return 1000000000;
    return (int)v;
}

// The blend of the source toward the Retinex picture: mask table, geometry,
// then the full or reduced pass in row stripes.
// Both Retinex kernels keep their mask, layer and shapes in the same rows.
static_assert(int(LumRetinexRows::Mask) == RetinexRows::Mask && int(LumRetinexRows::Layer) == RetinexRows::Layer &&
              int(LumRetinexRows::Shapes) == RetinexRows::Shapes);
int blendPass(int w, int h, const uint16_t* source, uint16_t* destination, uint16_t* result, MP_Params* p)
{
    using namespace RetinexRows;
    // Comes first because geometry_needed is read further down to choose the pass.
    if (MP_calcPrepareGeometry(w, h, Shapes, p) != 0)
        return -1;
    const int mode = safeTrunc(p->p[Layer][0]);
    const float opacity = p->p[Layer][1] * 0.01f;
    // The reduced pass suffices for a mode of 0 or below, an opacity of at least 100 percent and
    // no shapes. Any other setting needs the layer and geometry steps that it leaves out.
    const bool full = mode > 0 || opacity < 1.0f || p->geometry_needed != 0;
    MP_TMTaskParamsV& v = TaskParamsV_TM;
    v.width = w;
    v.height = h;
    v.source = source;
    v.destination = destination;
    v.retinexresult = result;
    v.blendmode = mode;
    v.opacity = opacity;
    v.geometryrow = Shapes;
    TaskFuncParams tp = TaskParams_TM;
    tp.vars = &v;
    tp.params = p;
    MP_RunGroupedPass(full ? MP_Task_calcPixelRetinex : MP_Task_calcPixelRetinex_Reduced, tp, h, 0);
    return 0;
}

// Must run before blendPass, whose tasks look up the mask for each pixel in the table filled here.
void maskTable(MP_Params* p, float factor)
{
    TaskParamsV_TM.maskfactor = factor;
    TaskFuncParams tp = TaskParams_TM;
    tp.vars = &TaskParamsV_TM;
    tp.params = p;
    MP_RunTablePass(MP_TaskPre1_calcPixelRetinex, tp, MP_TABLE_SIZE);
}

// Yields the bytes for three 16-bit values per pixel, or false. A picture of 40000 by 40000 has
// 1.6 billion pixels and passes the index limit, while 50000 by 50000 has 2.5 billion and is
// refused.
bool pictureSize(unsigned width, unsigned height, uint64_t* bytes6)
{
    if (width > (unsigned)INT_MAX || height > (unsigned)INT_MAX)
        return false;
    // Every plane index of the cores is an int.
    if ((uint64_t)width * height > (uint64_t)INT_MAX)
        return false;
    return MP_CheckedSize(width, height, 6, bytes6);
}

// Moves the progress to its end on failure as well as on success. The drivers skip it for null
// pointers and empty pictures, where they return before any work.
void reportEnd() { C_AddMessage(_category, _progressstart + _progressdelta); }

}  // namespace

// Returns -2 for a null pointer, 0 for an empty picture and -1 when the size check, an allocation
// or the geometry preparation fails. The destination is written in the blend pass alone, so it
// stays as it was on these failures and on cancellation, which returns 0.
MP_KERNEL_DRIVER(MP_calcPixelRetinex)
{
    (void)sourceBytesPerPixel;
    (void)destinationBytesPerPixel;
    if (!source || !destination || !params)
        return -2;
    if (width == 0 || height == 0)
        return 0;
    uint64_t bytes6 = 0;
    if (!pictureSize(width, height, &bytes6)) {
        reportEnd();
        return -1;
    }
    const int w = (int)width, h = (int)height;
    // The core writes three values per pixel whatever the destination's pixel size.
    uint16_t* result = static_cast<uint16_t*>(MP_AllocLarge(bytes6));
    if (!result) {
        reportEnd();
        return -1;
    }
    using namespace RetinexRows;
    maskTable(params, params->p[Intensity][0]);
    // Quality from 0 to 1 selects one to five scales, 0.5 giving 3. The core limits the number
    // again to the size of its tables.
    const int scales = safeTrunc(1.0f + 4.0f * params->p[Quality][0]);
    if (MP_MultiscaleRetinex(source, result, w, h, 3, scales, 1.0f + 1.5f * params->p[LightCompression][0],
                             _progressstart, _progressdelta, _category) != 0) {
        std::free(result);
        reportEnd();
        return -1;
    }
    int rc = 0;
    // A cancelled run has an incomplete Retinex picture: leave the destination.
    if (MP_UI_GetIsCalculatingCancelRequest() == 0)
        rc = blendPass(w, h, source, destination, result, params);
    reportEnd();
    std::free(result);
    return rc;
}

MP_KERNEL_DRIVER(MP_calcPixelLumRetinex)
{
    if (!source || !destination || !params)
        return -2;
    if (width == 0 || height == 0)
        return 0;
    uint64_t bytes6 = 0;
    if (!pictureSize(width, height, &bytes6)) {
        reportEnd();
        return -1;
    }
    const int w = (int)width, h = (int)height;
    uint16_t* colmap = static_cast<uint16_t*>(MP_AllocLarge(bytes6));
    uint16_t* result = static_cast<uint16_t*>(MP_AllocLarge(bytes6));
    if (!colmap || !result) {
        // One of the two may have been obtained, so both are freed; a null pointer is ignored.
        std::free(colmap);
        std::free(result);
        reportEnd();
        return -1;
    }
    if (MP_UI_GetAdaptiveLumPerPixelMode() > 0)
        MP_calcTMcalcColmap(source, colmap, w, h, (int)sourceBytesPerPixel, (int)destinationBytesPerPixel, 0.25f);
    using namespace LumRetinexRows;
    maskTable(params, MP_pow(params->p[Intensity][0], 0.8f));
    // A radius of 0 gives 0.25 and a radius of 1 gives 2. For a longer side of 4000 the core gets
    // 50 in the first case, hence widths of 8.25 and 27, and in the second 400, cut to 250, hence
    // 33.25 and 127.
    const float f = MP_pow(params->p[Radius][0], 1.5f) * 1.75f + 0.25f;
    // The window factor runs from 1.25 to 3.5 as the light compression goes from 0 to 1.
    const float c = 2.25f * params->p[LightCompression][0] + 1.25f;
    int rc = MP_MultiscaleLumRetinex(source, result, w, h, 3, 2, f, c, _progressstart, _progressdelta, _category,
                                     params, colmap);
    // A cancelled run skips the blend, as its Retinex picture may be incomplete, and still returns
    // 0.
    if (rc == 0 && MP_UI_GetIsCalculatingCancelRequest() == 0)
        rc = blendPass(w, h, source, destination, result, params);
    reportEnd();
    std::free(colmap);
    std::free(result);
    return rc;
}
