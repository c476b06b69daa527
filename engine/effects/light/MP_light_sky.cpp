// Sky effects drawn with the seeded generator: the starry sky
// ("Sternenhimmel") paints soft stars into a scratch image and lets it
// replace sky-coloured pixels above the horizon; the polar light
// ("Polarlicht") adds waving curtains of coloured light along a line.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/light/MP_light.h"
#include "effects/light/MP_light_rows.h"

namespace {

constexpr float kPi = 3.14159265f;
// Brightness over a curtain's height in 12 segments from its top row down: it climbs to 152 at
// entry 10 and drops to 1 at the lower edge. The thirteenth entry closes the last segment, since
// the interpolation reads k and k + 1.
constexpr int kProfile[13] = {1, 7, 18, 35, 56, 81, 102, 119, 134, 145, 152, 112, 1};

// Remainder that stays in 0..m-1 for negative a, where C++'s % would give a negative result:
// floorMod(-3, 10) is 7. m must be positive.
inline int floorMod(int64_t a, int m)
{
    const int64_t r = a % m;
    return (int)(r < 0 ? r + m : r);
}

// ---- starry sky -----------------------------------------------------------------------------------

struct StarVars {
    MP_EffectFrameVars f;
    float hy = 0.0f;
    MP_float3 sky{0, 0, 0};
    const uint16_t* stars = nullptr;
    float k = 1.0f;  // the sky-match exponent
};
// One static instance serves a whole run: the driver resets and fills it, and the tasks read it
// through tp.vars. Two star runs must therefore not overlap.
StarVars s_stars;

// Fills the shared table with (i * MP_FX_UNIT)^k, so that starMix looks the power up instead of
// calling pow per pixel. The pass has to finish before the main pass starts.
void MP_TaskPre1_calcPixelStars(TaskFuncParams tp)
{
    const StarVars& v = *(const StarVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp2_table[i] = std::pow((float)i * MP_FX_UNIT, v.k);
}

// The star mix of pixel (x, y) of colour c.
inline MP_float3 starMix(const StarVars& v, const MP_Params* p, MP_float3 c, size_t i, int y)
{
    // The small offset keeps len above zero for a black pixel, which then counts as neutral grey.
    const float n0 = c.x + 0.001f, n1 = c.y + 0.001f, n2 = c.z + 0.001f;
    const float len = std::sqrt(n0 * n0 + n1 * n1 + n2 * n2);
    // Both colours are compared as unit vectors, so brightness drops out and hue decides. Equal
    // directions give 1, and the summed channel differences lower it.
    const float match =
        1.0f - (std::fabs(v.sky.x - n0 / len) + std::fabs(v.sky.y - n1 / len) + std::fabs(v.sky.z - n2 / len)) * 0.33333f;
    const float T = MP_temp2_table[MP_fxLevel(match * 65535.0f)];
    const float fy = (float)y;
    // The effect fades linearly from the top row to the horizon: with hy = 1000, row 250 keeps
    // 0.75 of T. Rows at or below the horizon get 0, and the same test keeps hy = 0 away from the
    // division.
    const float m = v.hy > fy ? (v.hy - fy) / v.hy * T : 0.0f;
    const float l = p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
    // Bright pixels resist the replacement: luminance 0.5 leaves a factor of 0.75, luminance 1
    // leaves none.
    const float k = (1.0f - l * l) * m;
    const uint16_t* s = v.stars + i * 3;
    // This is a mix and not an addition, so a matching pixel without a star darkens towards the
    // black of the star image.
    return MP_float3{c.x * (1.0f - k) + (float)s[0] * MP_FX_UNIT * k, c.y * (1.0f - k) + (float)s[1] * MP_FX_UNIT * k,
                     c.z * (1.0f - k) + (float)s[2] * MP_FX_UNIT * k};
}

void MP_Task_calcPixelStarsReduced(TaskFuncParams tp)
{
    const StarVars& v = *(const StarVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            // The star mix needs nothing but pixel i of the source, and that is read before pixel
            // i is written, so source and destination may be the same buffer.
            const MP_float3 e = starMix(v, tp.params, MP_fxLoad(v.f.source + i * 3), i, y);
            uint16_t* o = v.f.destination + i * 3;
            o[0] = MP_fxStoreClamped(e.x);
            o[1] = MP_fxStoreClamped(e.y);
            o[2] = MP_fxStoreClamped(e.z);
        }
}

void MP_Task_calcPixelStars(TaskFuncParams tp)
{
    const StarVars& v = *(const StarVars*)tp.vars;
    // Rows are handed over one at a time because the callback receives just the pixel index, while
    // starMix also needs the row for its horizon fade.
    for (int y = tp.first; y < tp.end; ++y)
        MP_EffectFullRows(v.f, tp.params, StarsRows::Shapes, y, y + 1,
                          [&](MP_float3 c, size_t i) { return starMix(v, tp.params, c, i, y); });
}

// Paints one soft disc of radius D. The offsets ox and oy lie in 0..1 and move the centre by a
// fraction of a pixel to the left and up, so stars don't all sit on the pixel grid. D must be
// above zero.
void drawStar(uint16_t* img, int w, int h, int x, int y, float ox, float oy, float D, const float colour[3])
{
    const int e = MP_fxSatInt(D + 1.0f);
    const float D2 = D * D;
    // The range is lopsided on purpose: the offset is added to dx and dy, so the disc reaches one
    // pixel further on the negative side. With D = 2, e is 3 and the offsets run from -3 to 2.
    for (int dy = -e; dy < e; ++dy)
        for (int dx = -e; dx < e; ++dx) {
            const float fx = (float)dx + ox, fy = (float)dy + oy;
            const float d2 = fx * fx + fy * fy;
            if (!(d2 < D2))
                continue;
            const float t = 1.0f - std::sqrt(d2) / D;
            // The cubic falloff concentrates the light in the centre: halfway to the rim, t = 0.5
            // leaves 0.125 of the colour.
            const float u = t * t * t;
            // Stars near an edge continue at the opposite edge, also on
            // pictures smaller than a star.
            uint16_t* px = img + ((size_t)floorMod((int64_t)y + dy, h) * (size_t)w + (size_t)floorMod((int64_t)x + dx, w)) * 3;
            // The brighter value wins per channel instead of a sum, so overlapping stars neither
            // burn out nor depend on the drawing order. It also means that the image has to start
            // out black.
            for (int c = 0; c < 3; ++c) {
                const int a = MP_fxSatInt(colour[c] * u);
                if (a > (int)px[c])
                    px[c] = (uint16_t)(a > 65535 ? 65535 : a);
            }
        }
}

// ---- polar light ------------------------------------------------------------------------------------

struct PolarVars {
    MP_EffectFrameVars f;
    // The line starts at (X1, Y1) in pixels and runs by (dx, dy). C is the number of steps along
    // it and at least 1, as it is a divisor.
    float X1 = 0, Y1 = 0, dx = 0, dy = 0, C = 1;
    // Frequencies by use: 0 and 1 sway sideways, 2 and 3 vary the height, 4 to 6 the brightness, 7
    // and 8 the vertical offset.
    float freq[9] = {0};
    float phi = 0, height = 0, S = 0;
    float colour[3] = {0, 0, 0};
    // The curtains are added in place to this picture.
    uint16_t* image = nullptr;
};
PolarVars s_polar;

// A position on the line: t is the fraction travelled, theta the angle fed to the sines, xf the
// swayed column before rounding.
struct Step {
    float xf, theta, t;
};

// Depends on nothing but v and n, so the driver's extent scan and the drawing tasks get identical
// steps. The sway reaches at most 8 percent of dx to either side, and a vertical line has none.
inline Step polarStep(const PolarVars& v, int n)
{
    Step s;
    s.t = (float)n / v.C;
    s.theta = kPi * s.t * v.phi;
    s.xf = v.X1 + v.dx * s.t + 0.05f * v.dx * std::sin(s.theta * v.freq[0]) +
           0.03f * v.dx * std::sin(s.theta * v.freq[1]);
    return s;
}

// The curtain of a step: its top row and height H.
inline void curtain(const PolarVars& v, const Step& s, int64_t& top, int& H)
{
    const float h = (float)v.f.height;
    const int yb = MP_fxSatInt(v.Y1 + v.dy * s.t);
    // Curtains shrink as their base moves down the picture. With h = 1000, v.height = 0.5, yb =
    // 500 and both sines at zero, this is 500 * 0.7 * 0.6 = 210 rows.
    H = MP_fxSatInt(v.height * h * (0.7f + 0.1f * std::sin(s.theta * v.freq[2]) + 0.05f * std::sin(s.theta * v.freq[3])) *
                    (1.0f - 0.8f * (float)yb / h));
    int half;
    if (H <= 0) {
        // A base far below the picture makes the height zero or negative. One row is kept because
        // the caller divides by H.
        H = 1;
        half = 0;
    } else {
        half = H >> 1;
    }
    top = (int64_t)yb +
          MP_fxSatInt(0.5f * v.phi * v.dy * (0.05f * std::sin(s.theta * v.freq[7]) + 0.03f * std::sin(s.theta * v.freq[8]))) -
          half;
}

// Each task walks all steps of the line but writes just the rows from tp.first up to tp.end, so
// tasks never touch the same row and need no lock. Which steps are skipped does not depend on the
// stripe, so curtains join without seams.
void MP_Task_calcPixelPolarLight(TaskFuncParams tp)
{
    const PolarVars& v = *(const PolarVars*)tp.vars;
    const int w = v.f.width;
    // p holds the furthest column reached so far in the direction of dx. Its start value lies far
    // behind either end, so the first step passes.
    float p = v.dx > 0.0f ? -1e9f : (v.dx < 0.0f ? 1e9f : 0.0f);
    for (int n = 0; (float)n < v.C; ++n) {
        const Step s = polarStep(v, n);
        // Where the sway turns back, the steps are dropped until the line makes progress again.
        // Otherwise the same columns would be brightened twice.
        if ((v.dx > 0.0f && !(s.xf > p)) || (v.dx < 0.0f && !(s.xf < p)))
            continue;
        const int ix = MP_fxSatInt(s.xf);
        // Light goes to columns ix and ix + 1, so ix has to stop at w - 2 for the second write to
        // stay in the row.
        if (ix < 1 || ix > w - 2)
            continue;
        const float half = v.C / 2.0f;
        // r is 1 at the start of the line and 0 in its middle, so 1 - r * r fades the light out
        // towards both ends. A line of a single step (C = 1) gets I = 0 and draws nothing.
        const float r = std::fabs(half - (float)n) / half;
        const float I = (1.0f - r * r) * (0.4f + 0.15f * std::sin(s.theta * v.freq[4]) +
                                          0.1f * std::sin(s.theta * v.freq[5]) + 0.05f * std::sin(s.theta * v.freq[6]));
        if (!(I * v.S > 0.05f)) {
            p = s.xf;
            continue;
        }
        int64_t top;
        int H;
        curtain(v, s, top, H);
        // The fraction of the column splits the light between two neighbours: 0.25 gives three
        // quarters to ix and one quarter to ix + 1. This keeps slanted curtains smooth.
        const float fr = s.xf - (float)ix;
        int64_t Lc[3], Rc[3];
        for (int c = 0; c < 3; ++c) {
            // The factor 256 here and the one within g are both removed by the shift by 16 below:
            // 25600 (100 * 256) at the profile's peak adds 100 * 152 = 15200.
            const float A = v.colour[c] * v.S * I * 256.0f;
            Lc[c] = MP_fxSatInt(A * (1.0f - fr));
            Rc[c] = MP_fxSatInt(A * fr);
        }
        // j counts rows from the curtain's top, clipped to the stripe. With top = -40, H = 100 and
        // rows 0 to 50, j runs from 40 up to 90, so top + j never goes below zero.
        const int64_t j0 = (int64_t)tp.first - top > 0 ? (int64_t)tp.first - top : 0;
        const int64_t j1 = (int64_t)H < (int64_t)tp.end - top ? (int64_t)H : (int64_t)tp.end - top;
        for (int64_t j = j0; j < j1; ++j) {
            // Linear interpolation in the profile: with H = 24, j = 5 gives q = 2.5, so k = 2, a =
            // 128 and g = 128 * 18 + 128 * 35 = 6784.
            const float q = (float)j * 12.0f / (float)H;
            const int k = (int)q;
            const int a = (int)((q - (float)k) * 256.0f);
            const int64_t g = (int64_t)(256 - a) * kProfile[k] + (int64_t)a * kProfile[k + 1];
            uint16_t* row = v.image + (size_t)(top + j) * (size_t)w * 3;
            for (int c = 0; c < 3; ++c) {
                int64_t l = (int64_t)row[(size_t)ix * 3 + c] + ((Lc[c] * g) >> 16);
                int64_t rr = (int64_t)row[(size_t)(ix + 1) * 3 + c] + ((Rc[c] * g) >> 16);
                row[(size_t)ix * 3 + c] = (uint16_t)(l > 65535 ? 65535 : (l < 0 ? 0 : l));
                row[(size_t)(ix + 1) * 3 + c] = (uint16_t)(rr > 65535 ? 65535 : (rr < 0 ? 0 : rr));
            }
        }
        p = s.xf;
    }
}

// The curtains are finished by now. This pass merges them with the untouched picture under the
// masks and layer settings.
void MP_TaskLayer_calcPixelPolarLight(TaskFuncParams tp)
{
    const PolarVars& v = *(const PolarVars*)tp.vars;
    const uint16_t* effect = v.f.effect_image;
    MP_EffectFullRows(v.f, tp.params, PolarLightRows::Shapes, tp.first, tp.end,
                      [effect](MP_float3, size_t i) { return MP_fxLoad(effect + i * 3); });
}

}  // namespace

int MP_calcPixelStars(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                      unsigned int, unsigned int, MP_Params* params)
{
    using namespace StarsRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    uint16_t* stars = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!stars)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    StarVars& v = s_stars;
    v = StarVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    // A slider value of 1 gives exponent 47, which leaves a match of 0.9 with about 0.007. At 0
    // the match is used as it is.
    v.k = 1.0f + 46.0f * MP_fxSlider(p[SkySharpness][0]);
    v.hy = (float)h * MP_fxSlider(p[Horizon][1]);
    // The same offset as in starMix, so a black sky colour can be normalised and still matches
    // black pixels.
    v.sky = MP_normalize(MP_float3{MP_fxSlider(p[SkyColour][2]) + 0.001f, MP_fxSlider(p[SkyColour][3]) + 0.001f,
                                   MP_fxSlider(p[SkyColour][4]) + 0.001f});
    v.stars = stars;
    MP_EffectTablePass(MP_TaskPre1_calcPixelStars, &v, params);
    std::memset(stars, 0, (size_t)w * (size_t)h * 6u);
    MP_UI_SetRandomSeed(MP_LIGHT_SEED);
    const float density = MP_fxFraction(p[Density][0]);
    // The square gives finer control at the low end: a density of 0.5 makes 2500 stars.
    const float count = 10000.0f * density * density;
    const float scale = 40.0f * MP_fxFraction(p[Size][0]) * params->previewscalingfactor;
    for (int j = 0; (float)j < count; ++j) {
        const int r1 = MP_rand(), r2 = MP_rand(), r3 = MP_rand(), r4 = MP_rand();
        // This draw is discarded but must stay, since each star consumes seven numbers. The fixed
        // count also means that a higher density adds stars without moving the earlier ones.
        MP_rand();
        const int r6 = MP_rand(), r7 = MP_rand();
        // The largest random value gives x = w, one past the row. drawStar wraps it to column 0.
        const int x = MP_fxSatInt((float)(r1 & 0x7FFF) / 32767.0f * (float)w);
        const int y = MP_fxSatInt((float)(r2 & 0x7FFF) / 32767.0f * (float)h);
        const float ox = (float)(r3 & 0x7FFF) / 32767.0f, oy = (float)(r4 & 0x7FFF) / 32767.0f;
        // The added 0.001 keeps the radius above zero for the division in drawStar.
        const float D = (float)(r6 & 0x3FFF) / 16384.0f * scale + 0.001f;
        const float t = (float)(r7 & 0x3FFF) / 16383.0f * 2.0f;
        float F, rw, bw;
        // t below 1 runs from a bluish tint to white, above 1 from white to a reddish one. At t =
        // 0 the colour is 26214, 39321, 65535. The doubled scale with its cap makes stars pure
        // white once F reaches 0.375.
        if (t < 1.0f) {
            F = t, rw = 0.2f, bw = 0.5f;
        } else {
            F = 2.0f - t, rw = 0.5f, bw = 0.2f;
        }
        const float colour[3] = {std::fmin(65535.0f, (rw * (1.0f - F) + F) * 131070.0f),
                                 std::fmin(65535.0f, (0.3f * (1.0f - F) + F) * 131070.0f),
                                 std::fmin(65535.0f, (bw * (1.0f - F) + F) * 131070.0f)};
        drawStar(stars, w, h, x, y, ox, oy, D, colour);
    }
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelStars : MP_Task_calcPixelStarsReduced, &v, params, h, 8);
    return 0;
}

int MP_calcPixelPolarLight(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace PolarLightRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    uint16_t* copy = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!copy)
        return -1;
    if (MP_EffectCancelPending())
        return 0;  // no curtain would be drawn: the destination keeps its picture
    PolarVars& v = s_polar;
    v = PolarVars{};
    v.f.width = w;
    v.f.height = h;
    v.X1 = MP_fxSlider(p[Position][0]) * (float)w;
    v.Y1 = MP_fxSlider(p[Position][1]) * (float)h;
    const float X2 = MP_fxSlider(p[Position][2]) * (float)w, Y2 = MP_fxSlider(p[Position][3]) * (float)h;
    v.dx = X2 - v.X1;
    v.dy = Y2 - v.Y1;
    // The step count is a loop bound: a line far outside the picture must not
    // ask for endless steps.
    const float len = 10.0f * std::sqrt(v.dx * v.dx + v.dy * v.dy);
    // Ten steps per pixel of length, up to a line four times as long as w + h: a 1000 x 500
    // picture allows 60000 steps.
    const float limit = 10.0f * (float)(w + h) * 4.0f;
    v.C = len > 1.0f ? (len < limit ? len : limit) : 1.0f;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Taken before the destination changes, because source and destination may be one buffer and
    // the layer pass needs the picture without curtains.
    std::memcpy(copy, source, (size_t)w * (size_t)h * 6u);
    // The curtains are added to the destination's picture: a separate source
    // is brought in first, so two buffers give the result of one.
    if (source != destination)
        std::memcpy(destination, source, (size_t)w * (size_t)h * 6u);
    MP_UI_SetRandomSeed(MP_LIGHT_SEED);
    const float rounds = 100.0f * MP_fxFraction(p[Variant][0]);
    // Each round derives the next seed from two draws, so a variant is reached by walking the
    // chain from the fixed seed and always looks the same.
    for (int i = 0; (float)i < rounds; ++i) {
        const int lo = MP_rand(), hi = MP_rand();
        MP_UI_SetRandomSeed((hi & 0xFFFF) * 32768 + (lo & 0xFFFF));
    }
    const float bases[9] = {2.97f, 5.77f, 1.79f, 7.53f, 5.34f, 13.97f, 37.33f, 3.75f, 11.11f};
    for (int i = 0; i < 9; ++i)
        v.freq[i] = (1.0f + (float)(MP_rand() & 0x7FFF) / 26384.0f) * bases[i];
    v.phi = 0.7f * MP_fxSlider(p[Fluctuation][0]);
    v.height = MP_fxFraction(p[Height][0]);
    v.S = 25.0f * MP_fxSlider(p[Intensity][0]);
    for (int c = 0; c < 3; ++c)
        v.colour[c] = MP_fxSlider(p[Hue][2 + c]);
    v.image = destination;
    // Vertical extent of the curtains.
    int64_t lo = INT64_MAX, hi = INT64_MIN;
    // Finds the rows the curtains touch, so the stripes below cover no empty area. The column test
    // is slightly wider than the one in the task, so no drawn row is missed.
    for (int n = 0; (float)n < v.C; ++n) {
        const Step s = polarStep(v, n);
        const int ix = MP_fxSatInt(s.xf);
        if (ix < 0 || ix >= w)
            continue;
        int64_t top;
        int H;
        curtain(v, s, top, H);
        lo = top < lo ? top : lo;
        hi = top + H > hi ? top + H : hi;
    }
    const int first = (int)(lo > 0 ? (lo < h ? lo : h) : 0);
    const int last = (int)(hi < h ? (hi > 0 ? hi : 0) : h);
    // lo keeps its start value when no step falls inside the picture, and then there is nothing to
    // draw.
    if (lo != INT64_MAX && last > first) {
        const int n = MP_UI_GetIdealThreadCount();
        TaskFuncParams tp{};
        tp.params = params;
        tp.vars = &v;
        int start = first;
        for (int i = 1; i <= n; ++i) {
            // The last stripe ends exactly at last, whatever the rounding did: rows 100 to 200 on
            // three threads end at 133, 166 and 200.
            const int end = i == n ? last : first + (int)((float)i / (float)n * (float)(last - first));
            if (end > start) {
                tp.first = start;
                tp.end = end;
                C_AddTask(MP_Task_calcPixelPolarLight, tp);
                start = end;
            }
        }
        // The layer pass reads the destination as its effect image, so the curtains must be
        // complete first.
        C_WaitTasks();
    }
    MP_EffectSetBlend(v.f, params, Layer);
    if (MP_EffectFullPassNeeded(params, Layer)) {
        // The roles change here: the copy serves as the original picture, and the destination is
        // both the effect image and the output.
        v.f.source = copy;
        v.f.effect_image = destination;
        v.f.destination = destination;
        MP_EffectMainPass(MP_TaskLayer_calcPixelPolarLight, &v, params, h, 0);
    }
    return 0;
}
