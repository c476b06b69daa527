/*
 * Copies soft discs within 16-bit RGB pictures, searches for the spot whose surroundings best
 * match a destination, and renders local contrast as a grey view. The search prepares a possibly
 * reduced picture, a byte map of barred centres and a ring of sample offsets, then starts tasks
 * that each leave their best result in the stencil_best arrays, from which the driver takes the
 * smallest error. The variation view runs in a fixed order: luminance map, blur, power table, grey
 * blend, black and white point. Search and variation view pass their inputs through the one static
 * s_vars, so two such calls must not overlap.
 */
#include "painting/MP_calc_sepa_stencil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/MP_calc.h"
#include "core/MP_dispatch.h"
#include "core/MP_paramrows.h"
#include "blocks/MP_blocks_rows.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "effects/tone/MP_tone_rows.h"

// One slot per search task, written without a lock because a task touches only its own index.
// Positions are fractions of the search picture, or -1 when the task had no candidate. Slots
// beyond the task count of the last search keep older values.
float stencil_bestx[MP_STENCIL_MAX_TASKS];
float stencil_besty[MP_STENCIL_MAX_TASKS];
float stencil_bestdist[MP_STENCIL_MAX_TASKS];

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Pass variables of this file's drivers.
struct StencilVars {
    // Size of the possibly reduced search picture during a search, of the full picture during the
    // variation passes.
    int width, height;
    const unsigned short* image;      // search image / variation source
    unsigned short* destination;
    const unsigned char* forbidden;
    int16_t* map;                     // variation map
    int q;                            // variation blend in 1/256
    float exponent;
    // search
    int tasks;
    // Truncated radius, used only for the quick border test of a candidate. Ring points at 1.05
    // times the radius can pass that test and still lie outside, so the points are tested again
    // one by one.
    int R;                            // (int) ring radius
    int D, E;                         // matched destination centre
    int angles;
    // The angle count before truncation to angles. It sets the angular step and the starting bound
    // of the error.
    float M;
    const int* ring;                  // 5 (dx, dy) pairs per angle
    float sw, sh;
};

// Tasks receive a pointer to this block, not a copy, so it must stay unchanged until the running
// pass has finished.
StencilVars s_vars;
TaskFuncParams s_taskParams;

TaskFuncParams taskParams()
{
    TaskFuncParams tp = s_taskParams;
    tp.vars = &s_vars;
    return tp;
}

// A NaN fails both comparisons and so counts as outside.
inline bool inUnit(float v) { return v >= 0.0f && v <= 1.0f; }

// Loop half-width of a disc: the radius, but never more than the picture
// can hold (a radius from a project may be huge, infinite or not a number).
inline int halfWidth(float R, int width, int height)
{
    // The negated test also catches NaN. Limiting to width + height before the cast keeps an
    // infinite radius from overflowing int, and still spans the whole picture from any centre
    // inside it.
    if (!(R > 0.0f)) return 0;
    return (int)std::min(R, (float)width + (float)height);
}

// Pixel of a fraction; far-off fractions are held where they cannot wrap.
inline int pixelOf(float f, int size) { return (int)MP_clamp(f * (float)size, -1.0e9f, 1.0e9f); }

// ---- per-pixel arithmetic ---------------------------------------------------------

inline unsigned short stencilBlend(int d, int s, int w) { return (unsigned short)((d * (4096 - w) + s * w) >> 12); }

// ---- band tasks --------------------------------------------------------------------------

void MP_task_StencilFindBestMatch(TaskFuncParams tp)
{
    const StencilVars& v = *static_cast<StencilVars*>(tp.vars);
    const int i = tp.index, n = tp.count;
    const int W = v.width, H = v.height;
    const unsigned short* img = v.image;
    // Five points with three channels of at most 65535 each, for every angle: no candidate can sum
    // to more than this, so it serves as the starting bound.
    float best = 15.0f * v.M * 65535.0f;
    int bestC = -1, bestR = -1;
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H; };
    for (int r = 0; r < H; ++r) {
        if (r - v.R < 0 || r + v.R >= H) continue;
        // Tasks interleave by column: with four tasks, task 1 takes columns 1, 5, 9 and so on.
        // Each column belongs to exactly one task, and tp.first and tp.end play no part here.
        for (int c = i; c < W; c += n) {
            if (c - v.R < 0 || c + v.R >= W || v.forbidden[(size_t)r * W + c]) continue;
            float sum = 0.0f;
            // The sum can only grow, so a candidate is dropped as soon as it reaches the best
            // error so far.
            for (int k = 0; k < v.angles && sum < best; ++k) {
                const int* pts = v.ring + (size_t)k * 10;
                // The angle counts when its outermost point lies inside around both centres.
                if (!inside(v.D + pts[0], v.E + pts[1]) || !inside(c + pts[0], r + pts[1])) continue;
                // At most 15 x 65535 = 983,025 per angle, which fits an int; the total over all
                // angles is kept in float.
                int diff = 0;
                for (int p = 0; p < 5; ++p) {
                    const int ax = v.D + pts[p * 2], ay = v.E + pts[p * 2 + 1];
                    const int bx = c + pts[p * 2], by = r + pts[p * 2 + 1];
                    // Inner points of a centre on the last row or column may
                    // still fall outside.
                    if (!inside(ax, ay) || !inside(bx, by)) continue;
                    const unsigned short* a = img + ((size_t)ay * W + ax) * 3;
                    const unsigned short* b = img + ((size_t)by * W + bx) * 3;
                    diff += std::abs((int)a[0] - b[0]) + std::abs((int)a[1] - b[1]) + std::abs((int)a[2] - b[2]);
                }
                sum += (float)diff;
            }
            // Strictly smaller, so among equal candidates of one task the first in row order
            // stays.
            if (sum < best) {
                best = sum;
                bestC = c;
                bestR = r;
            }
        }
    }
    // Divided by the fractional size sw, not by W, to mirror how the driver turned the destination
    // fraction into v.D.
    stencil_bestx[i] = bestC >= 0 ? (float)bestC / v.sw : -1.0f;
    stencil_besty[i] = bestR >= 0 ? (float)bestR / v.sh : -1.0f;
    // Mean difference per channel, with 1 as the full range. A task without a candidate still
    // holds the starting bound, which comes out at 1 or slightly more, so it loses to a task that
    // found something.
    stencil_bestdist[i] = best / (float)v.angles / 65535.0f / 3.0f / 5.0f;
}

void MP_TaskPre2_StencilCalcVariationToBuffer(TaskFuncParams tp)
{
    const StencilVars& v = *static_cast<StencilVars*>(tp.vars);
    for (int y = tp.first; y < tp.end; ++y) {
        const unsigned short* s = v.image + (size_t)y * v.width * 3;
        int16_t* m = v.map + (size_t)y * v.width;
        // Green counts twice. The shift by 3 instead of 2 halves the range: white gives 262,140 >>
        // 3 = 32,767, the largest int16_t.
        for (int x = 0; x < v.width; ++x) m[x] = (int16_t)(((int)s[x * 3] + 2 * s[x * 3 + 1] + s[x * 3 + 2]) >> 3);
    }
}

void MP_TaskPre1_StencilCalcVariationToBuffer(TaskFuncParams tp)
{
    const StencilVars& v = *static_cast<StencilVars*>(tp.vars);
    for (int i = tp.first; i < tp.end; ++i) MP_temp_table[i] = std::pow((float)i / 65535.0f, v.exponent) * 65535.0f;
}

void MP_MT_StencilCalcVariationToBuffer(TaskFuncParams tp)
{
    const StencilVars& v = *static_cast<StencilVars*>(tp.vars);
    const int W = v.width, H = v.height;
    // Eight neighbours at the largest possible difference, so S / norm is a mean square between 0
    // and 1.
    const float norm = 8.0f * 32767.0f * 32767.0f;
    for (int y = tp.first; y < tp.end; ++y) {
        // Rows and columns beyond the border repeat the edge pixel, which also makes pictures one
        // pixel wide or high work.
        const int16_t* rows[3] = {v.map + (size_t)std::max(y - 1, 0) * W, v.map + (size_t)y * W,
                                  v.map + (size_t)std::min(y + 1, H - 1) * W};
        unsigned short* d = v.destination + (size_t)y * W * 3;
        for (int x = 0; x < W; ++x) {
            const int cols[3] = {std::max(x - 1, 0), x, std::min(x + 1, W - 1)};
            const int64_t c = rows[1][x];
            // Eight squares of up to 32,767 reach about 8.6 billion, too much for 32 bits.
            int64_t S = 0;
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) {
                    if (j == 1 && k == 1) continue;
                    const int64_t diff = c - rows[j][cols[k]];
                    S += diff * diff;
                }
            // Root mean square difference on a 0..65535 scale. If all eight neighbours differ by
            // 100, F is 200. The upper limit keeps F a valid index into the 65,536 table entries.
            const int F = std::min(65535, (int)(std::sqrt((float)S / norm) * 65535.0f));
            const int g = (int)MP_temp_table[F] * v.q;
            // The same g goes to all three channels, which makes the result grey. With q = 245,
            // 11/256 of the old destination remains; with q = 256 none does.
            for (int ch = 0; ch < 3; ++ch) d[x * 3 + ch] = (unsigned short)((g + d[x * 3 + ch] * (256 - v.q)) >> 8);
        }
    }
}

void printSearch(double t0, float meanError)
{
    std::printf("%6.2f ms - MP_StencilFindBestMatch - ME: %8.6f\n", MP_UI_CalcTimeDifference(t0), (double)meanError);
}

}  // namespace

// ---- copies -----------------------------------------------------------------------------------

int MP_UI_StencilCopy(int width, int height, unsigned short* destination, unsigned short* source, float dx, float dy,
                      float radius, float sx, float sy)
{
    if (!destination || !source) return -2;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(sx) || !std::isfinite(sy)) return -3;
    if (width < 1 || height < 1) return 0;
    // A fraction of 1.0 lands one past the last column. That is harmless, because the offset
    // ranges below admit only existing pixels; a far-off centre leaves them empty.
    const int dc = pixelOf(dx, width), dr = (int)MP_clamp((float)height * dy, -1.0e9f, 1.0e9f);
    const int sc = pixelOf(sx, width), sr = (int)MP_clamp((float)height * sy, -1.0e9f, 1.0e9f);
    const float R = (float)std::min(width, height) * radius;
    float R2, inv;
    if (R > 0.0f) {
        R2 = R * R;
        inv = (1.0f / R) * (1.0f / R);
    } else {
        // Only the centre pixel (also for a radius that is not a number).
        R2 = 0.000001f;
        inv = 999999.875f;
    }
    const int r = halfWidth(R, width, height);
    // Offsets where both the destination and the source pixel exist; the
    // others would be skipped anyway.
    const int64_t lo_x = std::max<int64_t>({-r, -(int64_t)dc, -(int64_t)sc});
    // With width 100, dc = 95, sc = 10 and r = 8, the offsets run from -8 to 4: the destination's
    // right border cuts the disc before the source does.
    const int64_t hi_x = std::min<int64_t>({r, (int64_t)width - 1 - dc, (int64_t)width - 1 - sc});
    const int64_t lo_y = std::max<int64_t>({-r, -(int64_t)dr, -(int64_t)sr});
    const int64_t hi_y = std::min<int64_t>({r, (int64_t)height - 1 - dr, (int64_t)height - 1 - sr});
    for (int64_t oy = lo_y; oy <= hi_y; ++oy)
        for (int64_t ox = lo_x; ox <= hi_x; ++ox) {
            const float d2 = (float)(ox * ox) + (float)(oy * oy);
            if (!(d2 < R2)) continue;
            const float t = d2 * inv;
            // t is the squared relative distance, so the weight is 1 - (distance / R)^6: a flat
            // middle with a steep rim. At half the radius t = 0.25 and w = 4032 of 4096; at 0.9 of
            // the radius w is about 1919.
            const int w = (int)((1.0f - t * t * t) * 4096.0f);
            unsigned short* d = destination + ((size_t)(dr + oy) * width + (dc + ox)) * 3;
            const unsigned short* s = source + ((size_t)(sr + oy) * width + (sc + ox)) * 3;
            for (int ch = 0; ch < 3; ++ch) d[ch] = stencilBlend(d[ch], s[ch], w);
        }
    return 0;
}

void MP_UI_StencilCopyAll(int count, const float* dx, const float* dy, const float* radius, const float* sx,
                          const float* sy, int width, int height, unsigned short* destination, unsigned short* source)
{
    if (!dx || !dy || !radius || !sx || !sy || count <= 0 || !destination || !source) return;
    for (int i = 0; i < count; ++i) {
        // Skips only this entry, not the rest of the list. A source of -1, which the search leaves
        // when it finds nothing, is passed over here.
        if (!inUnit(dx[i]) || !inUnit(dy[i]) || !inUnit(sx[i]) || !inUnit(sy[i])) continue;
        MP_UI_StencilCopy(width, height, destination, source, dx[i], dy[i], radius[i], sx[i], sy[i]);
    }
}

int MP_StencilSetForbidden(int width, int height, unsigned char* forbidden, float x, float y, float radius)
{
    if (!forbidden) return -2;
    if (!std::isfinite(x) || !std::isfinite(y) || width < 1 || height < 1) return 0;
    const int cx = pixelOf(x, width), cy = pixelOf(y, height);
    const float R = (float)std::min(width, height) * radius;
    // A zero, negative or NaN radius still marks the centre pixel.
    const float R2 = R > 0.0f ? R * R : 0.000001f;
    const int r = halfWidth(R, width, height);
    const int64_t y0 = std::max<int64_t>(-r, -(int64_t)cy), y1 = std::min<int64_t>(r, (int64_t)height - 1 - cy);
    const int64_t x0 = std::max<int64_t>(-r, -(int64_t)cx), x1 = std::min<int64_t>(r, (int64_t)width - 1 - cx);
    for (int64_t oy = y0; oy <= y1; ++oy) {
        // The row's span: every |dx| with dx^2 < R2 - dy^2 (the same test as
        // pixel by pixel, found from the square root and corrected).
        const float rest = R2 - (float)(oy * oy);
        if (!(rest > 0.0f)) continue;
        const int64_t limit = (int64_t)width + height;
        const float root = std::sqrt(rest);
        // For a huge or infinite radius the half-width stays at width + height; the clipping to x0
        // and x1 then reduces it to the whole row.
        int64_t half = limit;
        if (root < (float)limit) {
            // The truncated root is only a first guess. For rest = 25 it gives 5, but 25 < 25
            // fails, so the second loop steps back to 4.
            half = (int64_t)root;
            while (half < limit && (float)((half + 1) * (half + 1)) < rest) ++half;
            while (half >= 0 && !((float)(half * half) < rest)) --half;
        }
        const int64_t a = std::max(x0, -half), b = std::min(x1, half);
        // Only sets bytes and never clears any, so repeated calls build the union of their discs.
        // The map must be zeroed before the first call.
        if (a <= b) std::memset(forbidden + (size_t)(cy + oy) * width + (cx + a), 1, (size_t)(b - a + 1));
    }
    return 0;
}

// ---- search ------------------------------------------------------------------------------------

int MP_MT_StencilFindBestMatch(int count, int index, const float* dx, const float* dy, const float* radius, int width,
                               int height, unsigned short* image, float* outX, float* outY, float quality)
{
    const double t0 = MP_UI_GetActualTime();
    // Tested apart from the other errors, because fail writes through outX and outY.
    if (!dx || !dy || !radius || !outX || !outY || !image) {
        printSearch(t0, -1.0f);
        return -2;
    }
    auto fail = [&](int code) {
        *outX = -1.0f;
        *outY = -1.0f;
        printSearch(t0, -1.0f);
        return code;
    };
    if (count <= 0 || index < 0 || index >= count || width < 1 || height < 1) return fail(-3);
    if (!inUnit(dx[index]) || !inUnit(dy[index])) return fail(-3);

    // The search picture, reduced below quality 1.
    float sw = (float)width, sh = (float)height;
    // A quality that is not finite means full quality.
    const float q = std::isfinite(quality) ? MP_clamp(quality, 0.0f, 1.0f) : 1.0f;
    if (q < 1.0f) {
        // The budget counts pixels, not side lengths: quality 0 keeps a quarter of them, about
        // half of each side, and quality 0.5 keeps 62.5 percent.
        const float budget = (float)width * (float)height * (0.75f * q + 0.25f);
        do {
            sw *= 0.99f;
            sh *= 0.99f;
        } while (sw * sh > budget);
    }
    const int W = std::max(1, (int)sw), H = std::max(1, (int)sh);

    // A ring that cannot lie inside the search picture finds nothing.
    const float R = (float)std::min(W, H) * radius[index];
    // Rejects NaN and negative radii too. A radius of zero passes and gives a single angle.
    if (!(R >= 0.0f) || !(2.0f * R < (float)std::min(W, H))) return fail(-3);

    uint64_t imageBytes = 0, mapBytes = 0;
    if (!MP_CheckedSize(W, H, 6, &imageBytes) || !MP_CheckedSize(W, H, 1, &mapBytes)) return fail(-1);
    unsigned short* search = static_cast<unsigned short*>(std::malloc((size_t)imageBytes));
    unsigned char* forbidden = static_cast<unsigned char*>(std::malloc((size_t)mapBytes));
    if (!search || !forbidden) {
        std::free(search);
        std::free(forbidden);
        return fail(-1);
    }
    // At quality 1 both pictures have the same size, so a plain copy is enough.
    if (q < 1.0f)
        MP_MT_zoomPreviewPicture(image, search, 0, 0, 0, 0, (float)W, (float)H, (float)W, (float)width,
                                 (float)height, 0.0f, 0.0f, (float)width, (float)height);
    else
        std::memcpy(search, image, (size_t)imageBytes);

    // No candidate whose disc would overlap any stencil's destination.
    std::memset(forbidden, 0, (size_t)mapBytes);
    const float pixel = 1.0f / (float)std::min(width, height);
    // Two discs overlap when their centres are closer than the sum of their radii, so radii 0.05
    // and 0.03 bar candidates within 0.08, plus one pixel for rounding. The loop includes the
    // stencil itself; without that its own destination would match perfectly and win.
    for (int i = 0; i < count; ++i)
        MP_StencilSetForbidden(W, H, forbidden, dx[i], dy[i], radius[i] + radius[index] + pixel);

    // Ring pattern: five distances per angle.
    const float M = std::max(1.0f, R * 1.5707964f);
    // About one angle per four pixels of circumference: R = 20 gives M = 31.4 and 31 angles, or
    // 310 ints. M is at least 1, so N is never zero.
    const int N = (int)M;
    std::vector<int> ring;
    // The two malloc buffers have no owner that would release them if the exception left this
    // function.
    try {
        ring.resize((size_t)N * 10);
    } catch (const std::bad_alloc&) {
        std::free(search);
        std::free(forbidden);
        return fail(-1);
    }
    // The largest distance must come first: the search accepts or skips an angle by its first
    // point alone.
    const float dist[5] = {1.05f, 1.025f, 1.0f, 0.975f, 0.95f};
    for (int k = 0; k < N; ++k) {
        const float a = ((float)k / M) * kTwoPi;
        for (int p = 0; p < 5; ++p) {
            const float t = dist[p] * R;
            ring[(size_t)k * 10 + p * 2] = (int)(std::sin(a) * t);
            ring[(size_t)k * 10 + p * 2 + 1] = (int)(t * std::cos(a));
        }
    }

    // The upper limit is the length of the stencil_best arrays, since each task writes to the slot
    // of its index.
    const int n = std::max(1, std::min(MP_STENCIL_MAX_TASKS, MP_UI_GetIdealThreadCount()));
    s_vars.width = W;
    s_vars.height = H;
    s_vars.image = search;
    s_vars.forbidden = forbidden;
    s_vars.tasks = n;
    s_vars.R = (int)R;
    s_vars.D = (int)(dx[index] * sw);
    s_vars.E = (int)(dy[index] * sh);
    s_vars.angles = N;
    s_vars.M = M;
    s_vars.ring = ring.data();
    s_vars.sw = sw;
    s_vars.sh = sh;
    for (int i = 0; i < n; ++i) {
        TaskFuncParams tp = taskParams();
        tp.index = i;
        tp.count = n;
        tp.first = 0;
        tp.end = H;
        C_AddTask(MP_task_StencilFindBestMatch, tp);
    }
    // The tasks read search, forbidden and ring through s_vars, so nothing may be freed or
    // evaluated before they are done.
    C_WaitTasks();

    int best = 0;
    for (int i = 1; i < n; ++i)
        if (stencil_bestdist[i] < stencil_bestdist[best]) best = i;
    *outX = stencil_bestx[best];
    *outY = stencil_besty[best];
    std::free(search);
    std::free(forbidden);
    printSearch(t0, stencil_bestdist[best]);
    // When no task found a candidate, the chosen slot holds -1 and the search reports -3.
    return (*outX >= 0.0f && *outY >= 0.0f) ? 0 : -3;
}

// ---- variation view ------------------------------------------------------------------------------

void MP_UI_StencilCalcVariationToBuffer(int width, int height, unsigned short* source, unsigned short* destination,
                                        float amount)
{
    if (!source || !destination || width < 1 || height < 1) return;
    uint64_t bytes = 0;
    if (!MP_CheckedSize(width, height, 2, &bytes)) return;
    int16_t* map = static_cast<int16_t*>(std::malloc((size_t)bytes));
    if (!map) return;
    const float a = std::isfinite(amount) ? MP_clamp(amount, 0.0f, 1.0f) : 0.0f;

    s_vars.width = width;
    s_vars.height = height;
    s_vars.image = source;
    s_vars.destination = destination;
    s_vars.map = map;
    MP_RunPlainPass(MP_TaskPre2_StencilCalcVariationToBuffer, taskParams(), height);

    MP_Params blur;
    std::memset(&blur, 0, sizeof(blur));
    // Blurs the map in place, so the neighbour differences taken later describe smoothed luminance
    // instead of single pixels.
    MP_ParamRowWriter(blur).slider(BoxBlurRows::Radius, 6.0f).slider(BoxBlurRows::Passes, 2.0f);
    MP_BlurSignedShortBuffer(width, height, map, map, 2, 2, &blur);

    // Runs from 1.6 at amount 0 to 0.6 at amount 1. A relative variation of 0.1 becomes about
    // 0.025 with the first and about 0.25 with the second, so a larger amount lifts faint
    // structure.
    s_vars.exponent = 2.0f * (0.8f - 0.5f * a);
    // Must follow the exponent and precede the grey pass, which reads MP_temp_table by F.
    MP_RunTablePass(MP_TaskPre1_StencilCalcVariationToBuffer, taskParams(), 65536);
    s_vars.q = (int)(256.0f * (0.96f + 0.04f * a));
    MP_RunPlainPass(MP_MT_StencilCalcVariationToBuffer, taskParams(), height);
    // Relies on the pass having finished when MP_RunPlainPass returns.
    std::free(map);

    // Stretch to the full range with the automatic black and white point.
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    p.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = MP_UI_GetKernelExponent();
    // Measured on the finished grey picture, so this has to come after the blend and before the
    // kernel that stretches it in place.
    MP_UI_GetMinMaxLuminance(destination, &p.lummin, &p.lummax, (float)width, (float)height);
    MP_ParamRowWriter(p).layer(AutomaticbwpointRows::Layer);
    MP_UI_executeKernel("MP_calcPixelautomaticbwpoint", (unsigned)width, (unsigned)height, destination, destination, 6,
                        6, &p, -1, 0.0f, 0.0f);
}
