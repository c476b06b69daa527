// "Posterize" and "Pop-Art": one table of brightness levels. Posterize scales
// every pixel's colour by the ratio between its luminance cut down to a
// multiple of the step and the luminance itself; pop art repeats the picture
// in k x k tiles, turns each tile's hue, shifts the saturation and applies the
// same levels. Pop art samples anywhere in the source, so it renders into the
// scratch picture and copies it at the end.
#include <cmath>

#include "blocks/MP_interpol.h"
#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// Set by either driver and read by its table and row passes. Posterize uses only the frame and q;
// the tile and colour fields serve pop art.
struct PosterVars {
    MP_EffectFrameVars f;
    // Luminance step as a fraction of full brightness. The drivers keep it at 0.005 or more, so
    // the fmod in the table never gets a zero divisor.
    float q = 0.302f;
    int k = 1;                 // tiles per side
    float hue = 0.0f;          // turns
    float sat = 0.0f;
    // Multiplies the range of hues spread over the tiles; 1 covers 0.8 of a turn.
    float spread = 1.0f;
};
PosterVars s_poster;

// ---- arithmetic --------------------------------------------------------------------------------

// The level ratio of entry i: (x - fmod(x, q)) / x * 0.99 + 0.005; 0 for i = 0.
inline float levelEntry(int i, float q)
{
    // Entry 0 would divide by zero.
    if (i == 0)
        return 0.0f;
    const float x = (float)i * MP_FX_UNIT;
    // With x = 0.5 and q = 0.2 the remainder is 0.1, so the ratio is 0.8 and the entry about
    // 0.797. Below the first step the remainder is x itself and only 0.005 is left, which is
    // nearly black.
    return (x - std::fmod(x, q)) / x * 0.99f + 0.005f;
}

// Hue (degrees), saturation and value of a colour; value held to 0..1.
inline void toHsv(MP_float3 c, float& H, float& S, float& V)
{
    const float mx = c.x > c.y ? (c.x > c.z ? c.x : c.z) : (c.y > c.z ? c.y : c.z);
    const float mn = c.x < c.y ? (c.x < c.z ? c.x : c.z) : (c.y < c.z ? c.y : c.z);
    float d = mx - mn;
    if (!(d > 0.0f))
        d = 0.001f;
    // Black leaves before the saturation divides by the maximum.
    if (mx == 0.0f) {
        H = S = V = 0.0f;
        return;
    }
    S = d / mx;
    // When channels tie for the maximum, red is taken before green and green before blue.
    if (c.x == mx)
        H = 60.0f * ((c.y - c.z) / d);
    else if (c.y == mx)
        H = 60.0f * ((c.z - c.x) / d + 2.0f);
    else
        H = 60.0f * ((c.x - c.y) / d + 4.0f);
    // Reds that lean towards blue come out negative: (1, 0, 0.5) gives -30, which becomes 330.
    if (H < 0.0f)
        H += 360.0f;
    V = mx < 0.0f ? 0.0f : (mx > 1.0f ? 1.0f : mx);
}

// A hue of any number of turns brought into [0, 360); not finite: 0.
inline float wrapHue(float H)
{
    // H - H is zero only for a finite number; infinity and NaN both give NaN.
    if (!(H - H == 0.0f))
        return 0.0f;
    H = std::fmod(H, 360.0f);
    if (H < 0.0f)
        H += 360.0f;
    // A tiny negative hue plus 360 can round to exactly 360, which would fall outside the six
    // sectors.
    return H >= 360.0f ? 0.0f : H;
}

// The hexcone back to RGB. The rising component of a sector is
// (1 - S (1 - f)) V, so that a hue turned by 0 degrees keeps its colour.
inline MP_float3 fromHsv(float H, float S, float V)
{
    const float h6 = H * 0.016666666f;
    // The whole part picks one of six sectors and f is the position inside it. Hue 90 at full
    // saturation and value gives sector 1 with f = 0.5, so the colour is (0.5, 1, 0).
    int sector = (int)std::floor(h6);
    const float f = h6 - (float)sector;
    if (sector < 0 || sector > 5)
        sector = 0;
    const float p = (1.0f - S) * V, q = (1.0f - S * f) * V, t = (1.0f - S * (1.0f - f)) * V;
    switch (sector) {
    case 0: return MP_float3{V, t, p};
    case 1: return MP_float3{q, V, p};
    case 2: return MP_float3{p, V, t};
    case 3: return MP_float3{p, q, V};
    case 4: return MP_float3{t, p, V};
    default: return MP_float3{V, p, q};
    }
}

// The pop-art effect colour at destination pixel (x, y), unclamped.
inline MP_float3 popColour(const PosterVars& v, const MP_Params* p, int x, int y)
{
    const int w = v.f.width, h = v.f.height, k = v.k;
    // Multiplying by k makes the picture run through k times across the width, and 64 bits leave
    // room for the product.
    const int64_t X0 = (int64_t)x * k, Y0 = (int64_t)y * k;
    int col = 0, row = 0;
    // Counts the tile boundaries already passed. The driver allows at most 10 tiles per side, so
    // nine boundaries are enough; a larger k would need a longer loop. For w = 100, k = 3 and x =
    // 40, X0 is 120 and the column is 1.
    for (int j = 1; j <= 9; ++j) {
        col += (int64_t)j * w <= X0;
        row += (int64_t)j * h <= Y0;
    }
    const int E = col + k * row;
    int64_t X = X0, Y = Y0;
    while (X > w)
        X -= w;
    while (Y > h)
        Y -= h;
    const MP_float3 c = MP_tex2D16intBilinearSeemless(w, h, v.f.source, (float)X, (float)Y);
    float H, S, V;
    toHsv(c, H, S, V);
    const float kk = (float)(k * k);
    // The tile number sets the hue offset. With k = 2 and spread 1 the four tiles turn by -144,
    // -72, 0 and 72 degrees. A larger spread goes through several turns, hence the wrap.
    H = wrapHue((v.spread * 0.8f * (float)E / kk - 0.4f) * 360.0f + 360.0f * v.hue + H);
    S = S + v.sat;
    S = S < 0.001f ? 0.001f : (S > 1.0f ? 1.0f : S);
    const MP_float3 rgb = fromHsv(H, S, V);
    // The level comes from the sampled colour before its hue is turned, so the steps follow the
    // picture's own brightness and fall in the same places in every tile.
    const uint32_t L = MP_fxLevel((p->lumr * c.x + p->lumg * c.y + p->lumb * c.z) * 65535.0f);
    const float T = MP_temp_table[L];
    return MP_float3{rgb.x * T, rgb.y * T, rgb.z * T};
}

// ---- passes --------------------------------------------------------------------------------------

void levelTable(TaskFuncParams tp)
{
    // Both effects share MP_temp_table, so the table pass has to run with the current q before any
    // row pass looks up a level.
    const PosterVars& v = *(const PosterVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = levelEntry(i, v.q);
}
void MP_TaskPre1_calcPixelPosterize(TaskFuncParams tp) { levelTable(tp); }
void MP_TaskPre1_calcPixelPopart(TaskFuncParams tp) { levelTable(tp); }

void MP_Task_calcPixelPosterize(TaskFuncParams tp)
{
    const PosterVars& v = *(const PosterVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, PosterizeRows::Shapes, tp.first, tp.end, [&](MP_float3, size_t i) {
        const uint16_t* in = v.f.source + 3 * i;
        // The unit factor brings the 16-bit channel to the 0 to 1 scale in the same
        // multiplication.
        const float T = MP_temp_table[MP_EffectLuminance(in, nullptr, tp.params)] * MP_FX_UNIT;
        auto ch = [&](uint16_t C) {
            const float e = (float)C * T;
            return e < 1.0f ? e : 1.0f;
        };
        return MP_float3{ch(in[0]), ch(in[1]), ch(in[2])};
    });
}

// The pass without shapes and layer blend: it scales the integers directly and stores them. All
// three results are computed before the first is written, so source and destination may be the
// same picture.
void MP_Task_calcPixelPosterizeReduced(TaskFuncParams tp)
{
    const PosterVars& v = *(const PosterVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const uint16_t* in = v.f.source + 3 * i;
            uint16_t* out = v.f.destination + 3 * i;
            const float T = MP_temp_table[MP_EffectLuminance(in, nullptr, tp.params)];
            const uint16_t r = (uint16_t)MP_fxSat16((float)in[0] * T), g = (uint16_t)MP_fxSat16((float)in[1] * T),
                           b = (uint16_t)MP_fxSat16((float)in[2] * T);
            out[0] = r, out[1] = g, out[2] = b;
        }
}

void MP_Task_calcPixelPopart(TaskFuncParams tp)
{
    const PosterVars& v = *(const PosterVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, PopartRows::Shapes, tp.first, tp.end, [&](MP_float3, size_t i) {
        // The row helper gives only a pixel index, which is split back into column and row.
        const MP_float3 e = popColour(v, tp.params, (int)(i % w), (int)(i / w));
        return MP_float3{e.x < 1.0f ? e.x : 1.0f, e.y < 1.0f ? e.y : 1.0f, e.z < 1.0f ? e.z : 1.0f};
    });
}

void MP_Task_calcPixelPopartReduced(TaskFuncParams tp)
{
    const PosterVars& v = *(const PosterVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 e = popColour(v, tp.params, x, y);
            uint16_t* out = v.f.destination + 3 * i;
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

}  // namespace

int MP_calcPixelPosterize(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                          unsigned int, unsigned int, MP_Params* params)
{
    using namespace PosterizeRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    PosterVars& v = s_poster;
    v = PosterVars{};
    // The slider at 0 gives a step of 0.302, so levels lie at 0, 0.302, 0.604 and 0.906; at 1 the
    // step shrinks to 0.005 and the levels are hardly visible.
    v.q = (-0.3f * MP_fxFraction(params->p[Levels][0]) + 0.3f) * 0.99f + 0.005f;
    MP_EffectTablePass(MP_TaskPre1_calcPixelPosterize, &v, params);
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelPosterize : MP_Task_calcPixelPosterizeReduced, &v, params, h, 4);
    return 0;
}

int MP_calcPixelPopart(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                       unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace PopartRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Without its scratch picture the effect leaves the destination as it was.
    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp));
    if (!scratch)
        return 0;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    PosterVars& v = s_poster;
    v = PosterVars{};
    // Wider range than posterize: from a step of 0.5 with the slider at 0 down to 0.005.
    v.q = (0.5f - 0.5f * MP_fxFraction(params->p[Levels][0])) * 0.99f + 0.005f;
    MP_EffectTablePass(MP_TaskPre1_calcPixelPopart, &v, params);
    // One to ten tiles per side; 0.5 gives 5. popColour counts boundaries for no more than ten.
    v.k = (int)(9.01f * MP_fxFraction(params->p[Count][0]) + 1.0f);
    // The middle of the slider means no turn, the ends half a turn either way.
    v.hue = MP_fxSlider(params->p[Hue][0]) - 0.5f;
    // An offset from -1 to 1 added to the saturation, with no change at the slider's middle.
    v.sat = 2.0f * MP_fxSlider(params->p[Saturation][0]) - 1.0f;
    v.spread = 1.0f + 10.0f * MP_fxSlider(params->p[ColourDistance][0]);
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = scratch;
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelPopart : MP_Task_calcPixelPopartReduced, &v, params, h, 8);
    // Either pass has filled the whole scratch picture by now, so the copy is needed in both
    // cases.
    MP_EffectCopyResult(destination, scratch, w, h);
    return 0;
}
