// Smoke ("Rauch") and fire ("Feuer") on the streak-field engine: streaks
// rise from the picture's contours. Smoke thickens on its way up, drifts with
// the wind, curls in a seeded turbulence of sines and darkens the picture
// towards its colour; fire runs from the pixel's colour to the flame colour
// and is added twice, sharp and as a softened aura. Both walk transposed
// copies of the picture and the field (a rising step is a step along
// memory); the caller's source is never written.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/light/MP_light_rows.h"
#include "effects/light/MP_light_streaks.h"

namespace {

struct RiseVars {
    int width = 0, height = 0;           // of the picture
    const uint16_t* colours = nullptr;   // transposed source
    const uint16_t* field = nullptr;     // transposed gradient field
    const float* smoke = nullptr;        // ax, ay, tx, ty per pixel, column order
    int64_t* accum = nullptr;            // column order
    // I0 is the light or smoke deposited at the start and d its decay per step. k scales the
    // field's pull in the floating-point fire walk, wind is added to the sideways start speed, and
    // theta is the contour strength below which nothing rises.
    float I0 = 0, d = 0, k = 0, wind = 0, theta = 0;
    float c[3] = {0, 0, 0};
    // Selects the integer walk for fire. In that case rise() has already rescaled the field's
    // velocity channels, so the flag and the field's contents must change together.
    bool fixed = true;
    int geometry_row = SmokeRows::Shapes;  // fire keeps its masks in the same row
};
// The streak tasks read this instance directly and not through tp.vars, so smoke and fire runs
// must not overlap.
RiseVars s_rise;
// Fire and smoke share one driver, and both merge through the streak merge
// with its masks in the Kirlian's row.
static_assert(int(FireRows::Shapes) == SmokeRows::Shapes && int(FireRows::Layer) == SmokeRows::Layer &&
              int(KirlianRows::Shapes) == SmokeRows::Shapes);

// Cell index in column order: with a height of 100, pixel (2, 5) is cell 205, and the pixel above
// it is cell 204.
inline size_t col(const RiseVars& v, int x, int y) { return (size_t)x * (size_t)v.height + (size_t)y; }

// The streak length of picture pixel (x, y); below 1 no streak.
inline float riseLength(const RiseVars& v, MP_Params* p, float u, int x, int y, const uint16_t* g)
{
    float gm = 1.0f;
    if (p->geometry_needed != 0)
        gm = MP_calcGeometryMethodOpacity(x, y, v.width, v.height, v.geometry_row, p);
    return (std::fabs((float)g[1] * MP_FX_UNIT - 0.5f) * 2.0f - v.theta) * u * (float)v.width * gm;
}

// Follows one puff of smoke from (x, y) and adds its density to the cells it crosses. It ends
// after its length or when it leaves the picture. The cells are shared between tasks, so deposits
// go through MP_streakDeposit.
void smokeStreak(const RiseVars& v, MP_Params* p, float u, int Lmax, int x, int y)
{
    const int w = v.width, h = v.height;
    const uint16_t* g = v.field + col(v, x, y) * 3;
    const float lf = riseLength(v, p, u, x, y, g);
    // Written as a negation so that a NaN length is rejected too.
    if (!(lf >= 1.0f))
        return;
    const float len = (float)Lmax < lf ? (float)Lmax : lf;
    const int steps = (int)len;
    // Starting at the pixel's centre makes the plain cast below pick the pixel the puff is in.
    float xf = (float)x + 0.5f, yf = (float)y + 0.5f;
    float vy = -0.8f, vx = (float)g[0] * MP_FX_UNIT - 0.5f + v.wind;
    // s grows from 0 towards 1 along the streak and weights the deposit, so the contour itself
    // gets no smoke and the density builds up on the way.
    float I = v.I0, s = 0.0f;
    for (int k = 0; k < steps; ++k) {
        const size_t j = col(v, (int)xf, (int)yf);
        MP_streakDeposit(v.accum + j, s * I);
        // After the last deposit the position is no longer needed, so the final move is skipped.
        if (k == steps - 1)
            return;
        const float* f = v.smoke + j * 4;
        // The turbulence is weighted with the fourth power of s: halfway up it has 0.0625 of its
        // strength, so smoke leaves the contour calmly and curls near its end.
        const float s2 = s * s, s4 = s2 * s2;
        // Negative is up. The factor 0.998 is a slight drag, and the constant lift fades to
        // nothing as s nears 1.
        vy = (vy + f[1] + f[3] * s4) * 0.998f - 0.008f * (1.0f - s2);
        yf += vy;
        // The bounds are tested before the next round turns the position into an index. Leaving
        // the picture ends the streak, with no wrapping.
        if (yf < 0.0f || yf >= (float)h)
            return;
        vx = (vx + f[0] + f[2] * s4) * 0.998f;
        xf += vx;
        if (xf < 0.0f || xf >= (float)w)
            return;
        I *= v.d;
        s += 1.0f / len;
    }
}

void fireStreak(const RiseVars& v, MP_Params* p, float u, int Lmax, int x, int y)
{
    const int w = v.width, h = v.height;
    const uint16_t* g = v.field + col(v, x, y) * 3;
    const float lf = riseLength(v, p, u, x, y, g);
    if (!(lf >= 1.0f))
        return;
    const float len = (float)Lmax < lf ? (float)Lmax : lf;
    const int steps = (int)len;
    const uint16_t* px = v.colours + col(v, x, y) * 3;
    float colour[3], step[3];
    // The colour reaches the flame colour after len steps, and len is already cut to the budget,
    // so shortened streaks still complete the change. From 0.2 to 1.0 over 40 steps is 0.02 a
    // step.
    for (int ch = 0; ch < 3; ++ch) {
        colour[ch] = (float)px[ch] * MP_FX_UNIT;
        step[ch] = (v.c[ch] - colour[ch]) / len;
    }
    float I = v.I0;
    const float vx0 = (float)g[0] * MP_FX_UNIT - 0.5f + v.wind;
    auto deposit = [&](int qx, int qy) {
        int64_t* cell = v.accum + col(v, qx, qy) * 3;
        for (int ch = 0; ch < 3; ++ch)
            MP_streakDeposit(cell + ch, colour[ch] * I);
    };
    if (v.fixed) {
        // Positions carry 15 fractional bits, so 32768 is one pixel and a shift by 15 gives the
        // pixel.
        int64_t X = (int64_t)x * 32768, Y = (int64_t)y * 32768;
        // The start speed of -26213 is about 0.8 pixels upwards per step, the same as in the
        // floating-point walk.
        int64_t VY = -26213, VX = MP_fxSatInt(vx0 * 32767.0f);
        int qx = x, qy = y;
        for (int k = 0; k < steps; ++k) {
            deposit(qx, qy);
            if (k == steps - 1)
                return;
            const uint16_t* q = v.field + col(v, qx, qy) * 3;
            // The field's velocity channels were multiplied by k in rise(), so a step needs no
            // scaling here.
            VY += (int)q[2] - 32767;
            Y += VY;
            // Checked right after the vertical move, before qx and qy are updated, so deposit and
            // the field lookup never see a pixel outside the picture.
            if (Y < 0 || (Y >> 15) >= h)
                return;
            VX += (int)q[0] - 32767;
            X += VX;
            if (X < 0 || (X >> 15) >= w)
                return;
            qx = (int)(X >> 15);
            qy = (int)(Y >> 15);
            I *= v.d;
            for (int ch = 0; ch < 3; ++ch)
                colour[ch] += step[ch];
        }
        return;
    }
    // Larger pictures take this walk. Here the field still holds its unscaled values, so k is
    // applied at each step.
    const float kk = v.k * MP_FX_UNIT;
    float xf = (float)x, yf = (float)y, vy = -0.8f, vx = vx0;
    for (int k = 0; k < steps; ++k) {
        const int qx = MP_fxSatInt(xf), qy = MP_fxSatInt(yf);
        deposit(qx, qy);
        if (k == steps - 1)
            return;
        const uint16_t* q = v.field + col(v, qx, qy) * 3;
        vy += ((float)q[2] - 32767.0f) * kk;
        yf += vy;
        const int ny = MP_fxSatInt(yf);
        if (ny < 0 || ny >= h)
            return;
        vx += ((float)q[0] - 32767.0f) * kk;
        xf += vx;
        const int nx = MP_fxSatInt(xf);
        if (nx < 0 || nx >= w)
            return;
        I *= v.d;
        for (int ch = 0; ch < 3; ++ch)
            colour[ch] += step[ch];
    }
}

}  // namespace

// Transposed rows [first, end) are picture columns x; the task's transposed
// columns are picture rows.
void MP_Task_calcPixelSmokeStreaks(TaskFuncParams tp)
{
    const RiseVars& v = s_rise;
    // Fourth root of the pixel count, the size factor that riseLength expects.
    const float u = std::sqrt(std::sqrt((float)v.height * (float)v.width));
    const int Lmax = MP_StreakBudget(v.I0, v.d, v.width);
    // Every second picture column counted from column 0, wherever the
    // stripe starts, so the picture does not depend on the stripe plan.
    // Task j takes a block of rows (even rows only, as smoke starts from
    // every second row): streaks of one task rise through their own rows
    // rather than beside every other task's. The fixed-point sum does not
    // depend on which task deposits what.
    int y0 = (int)((int64_t)v.height * tp.index / tp.count);
    const int y1 = (int)((int64_t)v.height * (tp.index + 1) / tp.count);
    // Rounds an odd start up to the next even row: a block starting at 5 begins with 6, and row 4
    // belongs to the block before.
    y0 += y0 & 1;
    for (int x = tp.first + (tp.first & 1); x < tp.end; x += 2)
        for (int y = y0; y < y1; y += 2)
            smokeStreak(v, tp.params, u, Lmax, x, y);
}

void MP_Task_calcPixelFireStreaks(TaskFuncParams tp)
{
    const RiseVars& v = s_rise;
    const float u = std::sqrt(std::sqrt((float)v.height * (float)v.width));
    const int Lmax = MP_StreakBudget(v.I0, v.d, v.width);
    // Neighbouring blocks share their bounds, so rows are neither lost nor done twice: 10 rows for
    // 3 tasks split at 3 and 6. The product is formed in 64 bits so that it can't overflow. Unlike
    // smoke, fire starts from every pixel.
    const int y0 = (int)((int64_t)v.height * tp.index / tp.count);
    const int y1 = (int)((int64_t)v.height * (tp.index + 1) / tp.count);
    for (int x = tp.first; x < tp.end; ++x)
        for (int y = y0; y < y1; ++y)
            fireStreak(v, tp.params, u, Lmax, x, y);
}

namespace {

// Stripes over the w picture columns, n interleaved tasks, progress after each.
void riseStripes(MP_TaskFunc fn, MP_Params* params, int w)
{
    const int n = MP_UI_GetIdealThreadCount();
    // Aims at about 8 columns per thread and stripe: 1000 columns on 8 threads make 15 stripes of
    // some 66 columns. Pictures narrower than that get one stripe.
    int T = w / (8 * n);
    T = T < 1 ? 1 : T;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &s_rise;
    int start = 0;
    for (int t = 1; t <= T; ++t) {
        int end = t == T ? w : (int)((float)t / (float)T * (float)w);
        end = end > w ? w : end;
        if (end <= start)
            continue;
        // The tasks of a stripe share its columns and differ in index, from which they derive
        // their block of rows.
        for (int j = 0; j < n; ++j) {
            tp.first = start;
            tp.end = end;
            tp.index = j;
            tp.count = n;
            C_AddTask(fn, tp);
        }
        // Waiting here means that the progress message reports finished columns.
        C_WaitTasks();
        C_AddMessage(_category, _progressstart + (float)end / (float)w * _progressdelta);
        start = end;
    }
}

// Precomputes four accelerations per pixel for smokeStreak: two from the contour field, scaled by
// K, and two from sine waves running along the picture's diagonals, scaled by V. The input is in
// row order, the output in column order.
void smokeField(float* out, const uint16_t* field, int w, int h, const float f[6], float K, float V)
{
    // The sines depend on x + y and h - y + x alone, and the larger of these ends at w + h - 1. A
    // table of w + h entries therefore replaces six sine calls per pixel.
    const size_t n = (size_t)w + (size_t)h;
    float* table = static_cast<float*>(MP_EffectAlloc((int64_t)n, 8, 4));
    if (table)
        for (size_t i = 0; i < n; ++i) {
            const float fi = (float)i;
            float* e = table + i * 8;
            e[0] = -std::sin(fi * f[0]);
            e[1] = std::cos(fi * f[1]);
            e[2] = std::sin(fi * f[2]);
            e[3] = std::cos(fi * f[3]);
            e[4] = std::sin(fi * f[4]);
            e[5] = std::cos(fi * f[5]);
        }
    // Without memory for the table, the same values are computed on the spot, so a failed
    // allocation costs time but doesn't change the picture.
    auto entry = [&](size_t i, int k) -> float {
        if (table)
            return table[i * 8 + k];
        const float fi = (float)i;
        switch (k) {
        case 0: return -std::sin(fi * f[0]);
        case 1: return std::cos(fi * f[1]);
        case 2: return std::sin(fi * f[2]);
        case 3: return std::cos(fi * f[3]);
        case 4: return std::sin(fi * f[4]);
        default: return std::cos(fi * f[5]);
        }
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* g = field + ((size_t)y * (size_t)w + (size_t)x) * 3;
            const size_t a = (size_t)y + (size_t)x, b = (size_t)(h - y) + (size_t)x;
            float* o = out + ((size_t)x * (size_t)h + (size_t)y) * 4;
            o[0] = ((float)g[0] * MP_FX_UNIT - 0.5f) * K;
            o[1] = ((float)g[2] * MP_FX_UNIT - 0.5f) * K;
            o[2] = (entry(a, 0) + entry(b, 1) + entry(b, 2)) * 0.333f * V * 1.4f;
            // The constant -0.2 tilts the vertical turbulence upwards on average.
            o[3] = ((entry(b, 3) + entry(a, 4) + entry(a, 5)) * 0.333f - 0.2f) * V * 1.4f;
        }
    std::free(table);
}

// Shared driver of both effects: gradient field from a locally contrasted copy, smoothing,
// effect-specific vectors, transposition, streaks, then the merge. Returns 0 on success and for
// rejected arguments, -1 when memory or a preparation step fails.
int rise(bool fire, unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
         unsigned int sbpp, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    const char* kernel = fire ? "MP_calcPixelFire" : "MP_calcPixelSmoke";
    MP_LightTimer timer;
    timer.start();
    const int R = MP_StreakRadius(params);
    const float rs = MP_lightRootScale(params), psf = params->previewscalingfactor;
    uint16_t* reduced = MP_EffectAllocPicture(w, h, 6);
    if (!reduced)
        return -1;
    if (MP_pre_calcPixelKirlianLocalContrast(width, height, source, reduced, sbpp, 6, params) != 0) {
        std::free(reduced);
        return -1;
    }
    timer.line("%8.2f ms reduce LocalContrast\r\n");
    // One 64-bit sum per channel: fire collects three colours in 24 bytes, smoke a single density
    // in 8.
    const int64_t per = fire ? 24 : 8;  // fixed-point glow channels
    float* plane = static_cast<float*>(MP_EffectScratch(w, h, 4));
    // Each allocation is tried only if the one before succeeded, so a non-null tfield proves that
    // the whole chain is there.
    uint16_t* field = plane ? MP_EffectAllocPicture(w, h, 6) : nullptr;
    void* glowMem = field ? MP_EffectAlloc(w, h, per) : nullptr;
    uint16_t* copy = glowMem ? MP_EffectAllocPicture(w, h, 6) : nullptr;
    uint16_t* tfield = copy ? MP_EffectAllocPicture(w, h, 6) : nullptr;
    // May be called at any point from here on, because free accepts null. A buffer freed early
    // must be set to null, as happens with reduced and copy, or it would be freed twice.
    auto release = [&] {
        std::free(reduced);
        std::free(field);
        std::free(glowMem);
        std::free(copy);
        std::free(tfield);
    };
    if (!tfield || MP_calcPrepareGeometry(w, h, SmokeRows::Shapes, params) != 0) {
        release();
        return -1;
    }
    MP_StreakVars& sv = MP_streakVars;
    sv = MP_StreakVars{};
    sv.width = w;
    sv.height = h;
    sv.R = R;
    sv.image = reduced;
    sv.plane = plane;
    sv.field = field;
    MP_StreakLuminance(params);
    MP_EffectFillSlopeWeights(R);
    timer.line("%8.2f ms create tables\r\n");
    MP_StreakGradient(kernel, params);
    // The gradient field now carries what is needed, so this picture-sized buffer is given back
    // before more memory is requested.
    std::free(reduced);
    reduced = nullptr;
    timer.line("%8.2f ms create gradient data\r\n");
    // Room for four floats per pixel for the smoke vectors, or four bytes per pixel for fire's
    // random field.
    void* second = MP_EffectScratch(w, h, fire ? 4 : 16);
    if (!second) {
        release();
        return -1;
    }
    const int B = MP_StreakSmoothRadius(p[SmokeRows::Smoothing][0], params);
    MP_StreakSmooth(field, w, h, B);
    timer.line("%8.2f ms smooth gradient data\r\n");

    RiseVars& v = s_rise;
    v = RiseVars{};
    v.width = w;
    v.height = h;
    v.fixed = w <= 32766 && h <= 32766;
    const float p2 = MP_fxFraction(p[SmokeRows::Density][0]);
    if (!fire) {
        const float V = 0.1f + MP_fxFraction(p[SmokeRows::Swirl][0]);
        const float K = 0.2f * (MP_fxFraction(p[SmokeRows::Cohesion][0]) + 0.1f);
        // Dividing by w + h ties the waves to the picture and not to pixels: with V = 1 and a
        // factor of 2, the first sine makes 5.71 turns from corner to corner at any size.
        const float base = 1.0f / (float)(w + h) * 3.14159265f * V;
        MP_LightReseed(MP_lightCount(p[SmokeRows::Variation][0], 100.0f) + 9);
        const float cs[6] = {5.71f, 3.64f, 9.43f, 9.93f, 5.37f, 21.43f};
        float f[6];
        for (int i = 0; i < 6; ++i)
            f[i] = (1.5f + (float)(MP_rand() % 32767) / 32767.0f) * cs[i] * base;
        smokeField(static_cast<float*>(second), field, w, h, f, K, V);
        timer.line("%8.2f ms create alldata vector field\r\n");
        v.smoke = static_cast<const float*>(second);
        v.theta = 0.001f;
        const float q = p2 * 1.2f;
        v.I0 = q * q / rs * 2.0f * 0.006f + 0.001f;
        // With rs = 1 a step keeps about 0.9961, which halves the smoke after some 176 steps. A
        // smaller rs makes it fade in fewer steps.
        v.d = rs * 0.70710677f * 0.01f + 0.989f;
        // The middle of the slider is calm air, and its ends give -1.5 and 1.5 pixels per step.
        v.wind = 1.5f * (MP_fxSlider(p[SmokeRows::Wind][0]) * 2.0f - 1.0f);
        v.fixed = false;
    } else {
        MP_StreakRandomField(static_cast<int16_t*>(second), w, h);
        timer.line("%8.2f ms create random vector field\r\n");
        v.k = (MP_fxFraction(p[FireRows::Cohesion][0]) + 0.1f) * 0.1f;
        if (v.fixed) {
            const size_t n = (size_t)w * (size_t)h;
            // Moves the multiplication by k out of the streak loop. Channels 0 and 2 steer the
            // streak and are rescaled in place, while channel 1 keeps the contour strength for
            // riseLength.
            for (size_t i = 0; i < n; ++i)
                for (int ch = 0; ch < 3; ch += 2) {
                    const float a = ((float)field[i * 3 + ch] - 32767.0f) * v.k * MP_FX_UNIT * 32767.0f;
                    field[i * 3 + ch] = (uint16_t)(uint32_t)(MP_fxSatInt(a) - 32767);
                }
        }
        v.theta = 0.005f;
        v.I0 = p2 / rs * 2.0f * 0.006f + 0.001f;
        // With rs = 1, Length 0 gives 0.989 and halves the flame after about 63 steps, while
        // Length 1 gives 0.999 and about 693 steps.
        v.d = std::sqrt(MP_fxFraction(p[FireRows::Length][0])) * rs * 0.01f + 0.989f;
        v.wind = (MP_fxSlider(p[FireRows::Wind][0]) * 2.0f - 1.0f) * 1.5f;
        MP_StreakUnitColour(&p[FireRows::Hue][2], v.c);
    }
    MP_StreakTranspose(source, copy, w, h, false);
    // The field is transposed only now, after smoothing and rescaling, and smokeField above needed
    // it in row order.
    MP_StreakTranspose(field, tfield, w, h, false);
    timer.line("%8.2f ms Rotate Buffer\r\n");
    const size_t cells = (size_t)w * (size_t)h * (fire ? 3u : 1u);
    // The streaks add to these sums, so they must start at zero.
    std::memset(glowMem, 0, cells * 8u);
    v.colours = copy;
    v.field = tfield;
    v.accum = static_cast<int64_t*>(glowMem);
    riseStripes(fire ? MP_Task_calcPixelFireStreaks : MP_Task_calcPixelSmokeStreaks, params, w);
    timer.line("%8.2f ms calc streaks\r\n");
    std::free(copy);
    copy = nullptr;
    timer.line("%8.2f ms rotate Back\r\n");
    // The sums become floats within the same memory, so v.accum must not be used after this line.
    const float M = MP_StreakGlowToFloat(glowMem, cells);
    float* glow = static_cast<float*>(glowMem);
    // The streak variables start over for the merge, which takes the glow, the two pictures and
    // the layer settings instead of the gradient buffers.
    sv = MP_StreakVars{};
    sv.width = w;
    sv.height = h;
    sv.source = source;
    sv.destination = destination;
    sv.glow = glow;
    sv.blend_mode = (int)MP_fxSlider(p[SmokeRows::Layer][0]);
    sv.opacity = MP_fxSlider(p[SmokeRows::Layer][1]) * 0.01f;
    if (!fire) {
        // Height and width are passed swapped because the glow is still in column order, where a
        // line of memory is a picture column.
        MP_BlurFloatBufferKernelSize(2 * B + 6, 3, h, w, glow, glow, 0, 4);
        timer.line("%8.2f ms soften\r\n");
        for (int ch = 0; ch < 3; ++ch)
            sv.c[ch] = MP_fxSlider(p[SmokeRows::Hue][2 + ch]);
        MP_StreakMerge(MP_Task_calcPixelKirlianMergeDarkenReduced, params, h);
        timer.line("%8.2f ms merge\r\n");
    } else {
        const float f = MP_streakNormFactor(M, 10.0f * p2 * p2 * (1.0f + psf) + 0.25f);
        MP_StreakScaleGlow(glow, cells, f, params);
        timer.line("%8.2f ms normalize glow - %f\r\n", f);
        // The aura's blur grows with the picture: w + h = 3000 gives 600 at rs = 1. On a tiny
        // picture it can become 0, and then the sharp flames are merged alone.
        const int H = MP_fxSatInt((float)(w + h) * 0.2f * rs);
        const float aura = MP_fxFraction(p[FireRows::Aura][0]);
        // A stronger aura takes light from the sharp flames: at aura = 1 they keep half, and the
        // soft layer is added with weight 2.
        sv.a = 1.0f - 0.5f * aura;
        MP_StreakMerge(H > 0 ? MP_Task_calcPixelKirlianMergeAlphaReduced : MP_Task_calcPixelKirlianMergeAlpha, params,
                       h);
        timer.line("%8.2f ms merge base\r\n");
        if (H > 0) {
            // Blurs the glow in place, so the sharp merge has to come first.
            MP_MT_BlurFloat3BufferKernelSize(H, 5, h, w, glow, glow, 0, 12);
            timer.line("%8.2f ms soften\r\n");
            sv.a = 2.0f * aura;
            // The aura goes on top of the picture that already has the sharp flames. Reading the
            // caller's source again would lose them.
            sv.source = destination;
            // After a cancel the aura is left out, and the destination keeps the result of the
            // first merge.
            if (!MP_EffectCancelPending())
                MP_StreakMerge(MP_Task_calcPixelKirlianMergeAlpha, params, h);
            timer.line("%8.2f ms merge\r\n");
        }
    }
    // Also frees glow, which is the same memory as glowMem. The scratch buffers plane and second
    // are not released here.
    release();
    return 0;
}

}  // namespace

int MP_calcPixelSmoke(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                      unsigned int sbpp, unsigned int, MP_Params* params)
{
    return rise(false, width, height, source, destination, sbpp, params);
}

int MP_calcPixelFire(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                     unsigned int sbpp, unsigned int, MP_Params* params)
{
    return rise(true, width, height, source, destination, sbpp, params);
}
