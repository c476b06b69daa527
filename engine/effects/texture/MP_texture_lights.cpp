// Light overlays: "Belichtungsfehler", "Lichtrahmen", "Struktur (Glow)",
// "Struktur (Feuerwerk)" and "Struktur (Spot)". Each turns a light texture,
// fits it onto a picture-sized light canvas and brightens the picture by the
// canvas. The first four recolour the canvas light by hue and saturation,
// add it through a power curve under a luminance mask and repeat the blend on
// a blurred canvas for the aura; the spot adds its coloured canvas once.
//
// The spot texture sits on a 1174 x 1174 canvas with its corner at 1099 -
// size; a texture larger than that is clipped at the canvas edge instead of
// being written past it.
#include <cmath>
#include <cstdlib>
#include <cstring>


#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_rotate.h"
#include "core/MP_calc.h"
#include "effects/texture/MP_texture_drivers.h"
#include "core/kernelthreads.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/texture/MP_texture_overlay.h"
#include "effects/texture/MP_texture_rows.h"

namespace {

constexpr int kSpotCanvas = 1174;

enum class Member { Fault, Border, Glow, Firework, Spot };

struct LightVars {
    MP_EffectFrameVars f;
    float k = 0.0f, h = 0.0f, sg = 0.0f, P = 1.0f;
    bool mask = true;
    float colour[3] = {0, 0, 0};
    const uint16_t* canvas = nullptr;
    int geometryRow = LightBorderRows::Shapes;
    int splineRow = LightBorderRows::Mask;  // the fault, border and glow members' curve
    // canvas drawing of the row pre-pass
    const uint16_t* copy = nullptr;
    int tw = 0, th = 0;
    int L = 0, R = 0, T = 0, B = 0, x0 = 0, x1 = 0;
    uint16_t* canvasOut = nullptr;
    // The first main pass draws the canvas rows of its band itself (they are
    // then still in the cache); the spot reads its canvas straight from the
    // turned spot texture and keeps no picture-sized canvas at all.
    Member member = Member::Fault;
    bool drawRows = false;
    const uint16_t* jitter = nullptr;
    // jitter texture drawn by bands: the random sequence's state at its start
    uint16_t* jitterOut = nullptr;
    uint32_t jitterSeed = 0;
    int jitterK = 0;
};
LightVars s_light;

void report(float fraction) { C_AddMessage(_category, fraction * _progressdelta + _progressstart); }

// ---- tables -----------------------------------------------------------------------------------------------

inline void powerEntries(const LightVars& v, int first, int end)
{
    for (int i = first; i < end; ++i)
        MP_temp_table[i] = std::pow((float)i * (1.0f / 65535.0f), v.P);
}

inline void maskAndPower(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    const float* k = tp.params->p[v.splineRow];
    MP_cubicSplineTable(tp.first, tp.end, MP_temp2_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5],
                        k[7], k[9], k[11]);
    // Coinciding knots (a damaged preset) give NaN; such entries weigh 0.
    for (int i = tp.first; i < tp.end; ++i)
        if (!std::isfinite(MP_temp2_table[i]))
            MP_temp2_table[i] = 0.0f;
    powerEntries(v, tp.first, tp.end);
}

void MP_TaskPre1_calcPixelFaultExposure(TaskFuncParams tp) { maskAndPower(tp); }
void MP_TaskPre1_calcPixelLightBorder(TaskFuncParams tp) { maskAndPower(tp); }
void MP_TaskPre1_calcPixelStructureGlow(TaskFuncParams tp) { maskAndPower(tp); }
void MP_TaskPre1_calcPixelStructureFirework(TaskFuncParams tp)
{
    powerEntries(*(const LightVars*)tp.vars, tp.first, tp.end);
}
void MP_TaskPre1_calcPixelStructureSpot(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_itemp_table[i] = (int)(std::pow((float)i / 65535.0f, v.P) * 65535.0f);
}

// ---- canvas -------------------------------------------------------------------------------------------------

// Rows of the fitted texture drawn by bands: only the row test.
void MP_TaskPre2_calcPixelFaultExposure(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    const float span = (float)((int64_t)v.B - v.T), wspan = (float)((int64_t)v.R - v.L);
    for (int y = tp.first; y < tp.end; ++y) {
        const float t = (float)((int64_t)y - v.T) / span * (float)v.th;
        if (!(t > 0.0f && t < (float)(v.th - 1)))
            continue;
        uint16_t* row = v.canvasOut + (size_t)y * (size_t)v.f.width * 3;
        for (int x = v.x0; x < v.x1; ++x) {
            const float u = (1.0f / wspan) * (float)v.tw * (float)((int64_t)x - v.L);
            uint16_t* o = row + (size_t)x * 3;
            MP_tex2D16intBilinearToUShort(v.tw, v.th, v.copy, o, o + 1, o + 2, u, t);
        }
    }
}

// The fitted rectangle clipped to the picture: [x0, x1) x [y0, y1).
struct Fit {
    int L, R, T, B;
};

inline int clampTo(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

// Canvas rows [from, to) of the other members: both texture coordinates
// tested; `sample` writes the canvas pixel at (u, t).
template <class Sample>
void drawCanvasRows(const Fit& fit, int W, int H, int tw, int th, int from, int to, Sample&& sample)
{
    if (fit.B <= fit.T || fit.R <= fit.L)
        return;
    int y0 = clampTo(fit.T, H), y1 = clampTo(fit.B, H);
    const int x0 = clampTo(fit.L, W), x1 = clampTo(fit.R, W);
    y0 = y0 > from ? y0 : from;
    y1 = y1 < to ? y1 : to;
    const float span = (float)((int64_t)fit.B - fit.T), wspan = (float)((int64_t)fit.R - fit.L);
    const float uStep = (float)tw / wspan;
    for (int y = y0; y < y1; ++y) {
        const float t = (float)((int64_t)y - fit.T) / span * (float)th;
        if (!(t > 0.0f && t < (float)(th - 1)))
            continue;
        for (int x = x0; x < x1; ++x) {
            const float u = (float)((int64_t)x - fit.L) * uStep;
            if (u > 0.0f && u < (float)(tw - 1))
                sample(x, y, u, t);
        }
    }
}

// Canvas row y, black where the texture does not land.
void drawCanvasRow(const LightVars& v, const TaskFuncParams& tp, int yr)
{
    const int W = v.f.width, H = v.f.height;
    uint16_t* canvas = v.canvasOut;
    std::memset(canvas + (size_t)yr * (size_t)W * 3, 0, (size_t)W * 6u);
    const Fit fit{v.L, v.R, v.T, v.B};
    const int tw = v.tw, th = v.th;
    const uint16_t* copy = v.copy;
    if (v.member == Member::Fault) {
        if (v.B > v.T && v.R > v.L) {
            const int y0 = clampTo(v.T, H), y1 = clampTo(v.B, H);
            if (yr >= y0 && yr < y1) {
                TaskFuncParams row = tp;
                row.first = yr;
                row.end = yr + 1;
                MP_TaskPre2_calcPixelFaultExposure(row);
            }
        }
    } else if (v.member == Member::Firework) {
        const uint16_t* j = v.jitter;
        drawCanvasRows(fit, W, H, tw, th, yr, yr + 1, [&](int x, int y, float u, float t) {
            unsigned short jr, jg, jb;
            MP_tex2D16intBilinearToUShort(tw, th, j, &jr, &jg, &jb, u, t);
            const float u2 = (float)jr * (1.0f / 32767.0f) * 10.0f - 5.0f + u;
            const float t2 = (float)jg * (1.0f / 32767.0f) * 10.0f - 5.0f + t;
            if (u2 > 0.0f && u2 < (float)(tw - 1) && t2 > 0.0f && t2 < (float)(th - 1)) {
                uint16_t* o = canvas + ((size_t)y * (size_t)W + (size_t)x) * 3;
                MP_tex2D16intBilinearToUShort(tw, th, copy, o, o + 1, o + 2, u2, t2);
            }
        });
    } else {
        drawCanvasRows(fit, W, H, tw, th, yr, yr + 1, [&](int x, int y, float u, float t) {
            uint16_t* o = canvas + ((size_t)y * (size_t)W + (size_t)x) * 3;
            MP_tex2D16intBilinearToUShort(tw, th, copy, o, o + 1, o + 2, u, t);
        });
    }
}

// The canvas rows of one band. Each row is cleared just before it is drawn
// (it is still in the cache then), so the canvas needs no clearing beforehand
// and its pages are first touched by the band that uses them.
void drawBandCanvas(const LightVars& v, const TaskFuncParams& tp)
{
    for (int y = tp.first; y < tp.end; ++y)
        drawCanvasRow(v, tp, y);
}

// The spot canvas of one picture row: the turned spot texture fitted onto the
// picture, read where a pixel asks for it.
struct SpotRow {
    const LightVars& v;
    bool inside = false;
    float t = 0.0f, uStep = 0.0f;
    int x0 = 0, x1 = 0;

    SpotRow(const LightVars& vars, int y) : v(vars)
    {
        if (v.B <= v.T || v.R <= v.L)
            return;
        const int W = v.f.width, H = v.f.height;
        if (y < clampTo(v.T, H) || y >= clampTo(v.B, H))
            return;
        const float span = (float)((int64_t)v.B - v.T), wspan = (float)((int64_t)v.R - v.L);
        t = (float)((int64_t)y - v.T) / span * (float)v.th;
        inside = t > 0.0f && t < (float)(v.th - 1);
        uStep = (float)v.tw / wspan;
        x0 = clampTo(v.L, W);
        x1 = clampTo(v.R, W);
    }
    void at(int x, uint16_t* c) const
    {
        c[0] = c[1] = c[2] = 0;
        if (!inside || x < x0 || x >= x1)
            return;
        const float u = (float)((int64_t)x - v.L) * uStep;
        if (u > 0.0f && u < (float)(v.tw - 1))
            MP_tex2D16intBilinearToUShort(v.tw, v.th, v.copy, c, c + 1, c + 2, u, t);
    }
};

// ---- main passes ----------------------------------------------------------------------------------------------

[[gnu::always_inline]] inline MP_float3 lightColour(const LightVars& v, const MP_Params* p, size_t i, MP_float3 s)
{
    const MP_float3 c = MP_ovRecolour(MP_fxLoad(v.canvas + i * 3), v.h, v.sg);
    float m = 1.0f;
    if (v.mask)
        m = MP_temp2_table[MP_fxLevel((p->lumr * s.x + p->lumg * s.y + p->lumb * s.z) * 65535.0f)];
    return MP_float3{MP_ovLightChannel(s.x, v.k * c.x, m, MP_temp_table[(int)(s.x * 65535.0f)]),
                     MP_ovLightChannel(s.y, v.k * c.y, m, MP_temp_table[(int)(s.y * 65535.0f)]),
                     MP_ovLightChannel(s.z, v.k * c.z, m, MP_temp_table[(int)(s.z * 65535.0f)])};
}

inline float spotChannel(float s, float c, float colour, float k)
{
    const float x = s + c * colour * k;
    return x > 1.0f ? 1.0f : x;
}

inline MP_float3 spotColour(const LightVars& v, const uint16_t* canvasPixel, MP_float3 s)
{
    const MP_float3 c = MP_fxLoad(canvasPixel);
    return MP_float3{spotChannel(s.x, c.x, v.colour[0], v.k), spotChannel(s.y, c.y, v.colour[1], v.k),
                     spotChannel(s.z, c.z, v.colour[2], v.k)};
}

template <bool Spot>
void fullPass(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    if constexpr (Spot) {
        for (int y = tp.first; y < tp.end; ++y) {
            const SpotRow row(v, y);
            for (int x = 0; x < v.f.width; ++x)
                MP_EffectFullPixel(v.f, tp.params, v.geometryRow, x, y, [&](MP_float3 s, size_t) {
                    uint16_t c[3];
                    row.at(x, c);
                    return spotColour(v, c, s);
                });
        }
    } else {
        if (v.drawRows)
            drawBandCanvas(v, tp);
        MP_EffectFullRows(v.f, tp.params, v.geometryRow, tp.first, tp.end,
                          [&](MP_float3 s, size_t i) { return lightColour(v, tp.params, i, s); });
    }
}

inline void storeClamped(uint16_t* out, MP_float3 e)
{
    out[0] = MP_fxStoreClamped(e.x);
    out[1] = MP_fxStoreClamped(e.y);
    out[2] = MP_fxStoreClamped(e.z);
}

template <bool Spot>
void reducedPass(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    const size_t W = (size_t)v.f.width;
    if constexpr (Spot) {
        for (int y = tp.first; y < tp.end; ++y) {
            const SpotRow row(v, y);
            for (size_t x = 0, i = (size_t)y * W; x < W; ++x, ++i) {
                uint16_t c[3];
                row.at((int)x, c);
                storeClamped(v.f.destination + i * 3, spotColour(v, c, MP_fxLoad(v.f.source + i * 3)));
            }
        }
    } else {
        if (v.drawRows)
            drawBandCanvas(v, tp);
        for (size_t i = (size_t)tp.first * W, to = (size_t)tp.end * W; i < to; ++i)
            storeClamped(v.f.destination + i * 3, lightColour(v, tp.params, i, MP_fxLoad(v.f.source + i * 3)));
    }
}

// The engine's random sequence (MP_rand) on a local state, and its state
// `steps` draws ahead, found by composing the step with itself.
inline int lcgNext(uint32_t& seed)
{
    seed = seed * 214013u + 2531011u;
    return (int)((seed >> 16) & 0x7FFFu);
}

uint32_t lcgAdvance(uint32_t seed, uint64_t steps)
{
    uint32_t mul = 214013u, add = 2531011u;  // one step: s -> mul * s + add
    uint32_t accMul = 1u, accAdd = 0u;
    while (steps) {
        if (steps & 1u) {
            accMul = mul * accMul;
            accAdd = mul * accAdd + add;
        }
        add = mul * add + add;
        mul = mul * mul;
        steps >>= 1;
    }
    return accMul * seed + accAdd;
}

// Texture rows [first, end) of the firework's jitter: per texel two offsets
// of 0x4000 +- a random share of K / 1000, the third channel zero.
void MP_Task_drawFireworkJitter(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    if (tp.end <= tp.first)
        return;
    const size_t tw = (size_t)v.tw;
    const int K = v.jitterK;
    uint32_t seed = lcgAdvance(v.jitterSeed, (uint64_t)tp.first * tw * 4u);
    uint16_t* j = v.jitterOut;
    for (size_t i = (size_t)tp.first * tw, n = (size_t)tp.end * tw; i < n; ++i) {
        for (int c = 0; c < 2; ++c) {
            const int u = lcgNext(seed);
            int d = ((u & 0x3FFF) * K) / 1000;
            if (lcgNext(seed) & 1)
                d = -d;
            j[i * 3 + c] = (uint16_t)(0x4000 + d);
        }
        j[i * 3 + 2] = 0;
    }
}

// Rows [first, end) of the spot canvas cleared: its pages are first touched by
// the bands, not all by the calling thread.
void MP_Task_clearSpotCanvas(TaskFuncParams tp)
{
    const LightVars& v = *(const LightVars*)tp.vars;
    const size_t row = (size_t)kSpotCanvas * 3;
    if (tp.end > tp.first)
        std::memset(v.canvasOut + (size_t)tp.first * row, 0, (size_t)(tp.end - tp.first) * row * sizeof(uint16_t));
}

// The finished scratch picture into the destination in bands, unless a
// cancel request is pending (a half-computed picture never replaces it). A
// cancel arriving during the copy still lets it finish: the destination is
// the old picture or the new one, never rows of both.
void copyResult(LightVars& v, uint16_t* destination, const uint16_t* scratch)
{
    MP_EffectCopyResult(destination, scratch, v.f.width, v.f.height);
}

void MP_Task_calcPixelFaultExposure(TaskFuncParams tp) { fullPass<false>(tp); }
void MP_Task_calcPixelFaultExposureReduced(TaskFuncParams tp) { reducedPass<false>(tp); }
void MP_Task_calcPixelLightBorder(TaskFuncParams tp) { fullPass<false>(tp); }
void MP_Task_calcPixelLightBorderReduced(TaskFuncParams tp) { reducedPass<false>(tp); }
void MP_Task_calcPixelStructureGlow(TaskFuncParams tp) { fullPass<false>(tp); }
void MP_Task_calcPixelStructureGlowReduced(TaskFuncParams tp) { reducedPass<false>(tp); }
void MP_Task_calcPixelStructureFirework(TaskFuncParams tp) { fullPass<false>(tp); }
void MP_Task_calcPixelStructureFireworkReduced(TaskFuncParams tp) { reducedPass<false>(tp); }
void MP_Task_calcPixelStructureSpot(TaskFuncParams tp) { fullPass<true>(tp); }
void MP_Task_calcPixelStructureSpotReduced(TaskFuncParams tp) { reducedPass<true>(tp); }

struct Passes {
    MP_TaskFunc pre, full, reduced;
};
Passes passesOf(Member m)
{
    switch (m) {
    case Member::Fault:
        return {MP_TaskPre1_calcPixelFaultExposure, MP_Task_calcPixelFaultExposure,
                MP_Task_calcPixelFaultExposureReduced};
    case Member::Border:
        return {MP_TaskPre1_calcPixelLightBorder, MP_Task_calcPixelLightBorder, MP_Task_calcPixelLightBorderReduced};
    case Member::Glow:
        return {MP_TaskPre1_calcPixelStructureGlow, MP_Task_calcPixelStructureGlow,
                MP_Task_calcPixelStructureGlowReduced};
    case Member::Firework:
        return {MP_TaskPre1_calcPixelStructureFirework, MP_Task_calcPixelStructureFirework,
                MP_Task_calcPixelStructureFireworkReduced};
    default:
        return {MP_TaskPre1_calcPixelStructureSpot, MP_Task_calcPixelStructureSpot,
                MP_Task_calcPixelStructureSpotReduced};
    }
}

// Working memory of a * b * c bytes, checked like every working buffer (see
// MP_EffectAlloc). The canvas and the turned texture are touched whole once
// per call; on 2 MiB pages that costs a few dozen page faults instead of tens
// of thousands.
void* allocLarge(int64_t a, int64_t b, int64_t c)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(a, b, c, &bytes) || bytes == 0 || bytes > (uint64_t)SIZE_MAX / 2)
        return nullptr;
    return MP_AllocLarge((size_t)bytes);
}

// The firework's scratch picture and light canvas in one block of the
// engine's kept working memory: the scratch picture first, the canvas (three
// 16-bit values per pixel, sized like the scratch picture) from the next
// 64-byte boundary. Returns the canvas, null when the block is not available.
uint16_t* fireworkScratch(int W, int H, unsigned int dbpp, uint16_t** scratch)
{
    *scratch = nullptr;
    uint64_t picture = 0;
    if (!MP_CheckedSize(W, H, dbpp < 6u ? 6 : (int64_t)dbpp, &picture) || picture == 0 ||
        picture > (uint64_t)INT64_MAX / 4)
        return nullptr;
    const uint64_t offset = (picture + 63u) / 64u * 64u;
    auto* block = static_cast<unsigned char*>(MP_EffectScratch((int64_t)offset, 2, 1));
    if (!block)
        return nullptr;
    *scratch = reinterpret_cast<uint16_t*>(block);
    return reinterpret_cast<uint16_t*>(block + offset);
}

// The working memory of one call, freed on every way out.
struct Buffers {
    uint16_t* canvas = nullptr;
    uint16_t* copy = nullptr;
    uint16_t* jitter = nullptr;
    uint16_t* spot = nullptr;
    ~Buffers()
    {
        std::free(canvas);
        std::free(copy);
        std::free(jitter);
        std::free(spot);
    }
};

// Restores the geometry row, prepares it and runs one main pass. Every pixel
// of a light pass reads only its own source and canvas pixel (a band draws
// its own canvas rows first), so the stripes go out at once.
bool mainPass(LightVars& v, MP_Params* params, const float* geometryCopy, bool full, const Passes& ps, int H)
{
    std::memcpy(params->p[v.geometryRow], geometryCopy, sizeof(params->p[v.geometryRow]));
    if (MP_calcPrepareGeometry(v.f.width, H, v.geometryRow, params) != 0)
        return false;
    MP_EffectPipelinedPass(full ? ps.full : ps.reduced, &v, params, H, 0);
    return true;
}

int runLight(Member m, unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
             unsigned int dbpp, MP_Params* params)
{
    if (!MP_ovArgsValid(width, height, source, destination, params))
        return 0;
    const int W = (int)width, H = (int)height;
    LightVars& v = s_light;
    v = LightVars{};
    const MP_Params& p = *params;
    int first = 680, last = 689;
    switch (m) {
    case Member::Border: first = 630, last = 639; break;
    case Member::Glow: first = 600, last = 611; break;
    case Member::Firework: first = 720, last = 737; break;
    case Member::Spot: first = 760, last = 767; break;
    default: break;
    }
    MP_OvTexture tex;
    // Every member has its "Typ", size and angle in the first rows, as the light border has.
    if (!MP_ovTexture(MP_ovSlot(first, last, p.p[LightBorderRows::Type][0]), 3, 2, 2, tex))
        return -1;
    const int tw = tex.width, th = tex.height;
    const float a = MP_ovFraction(params, LightBorderRows::Angle);
    int blendRow = LightBorderRows::Layer;
    v.geometryRow = LightBorderRows::Shapes;
    switch (m) {
    case Member::Fault:
    case Member::Border:
        v.k = MP_ovFraction(params, LightBorderRows::Intensity);
        v.h = MP_ovFraction(params, LightBorderRows::Hue) - 0.5f;
        v.sg = 2.0f * MP_ovFraction(params, LightBorderRows::Saturation) - 1.0f;
        break;
    case Member::Glow:
    case Member::Firework:
        v.k = MP_ovFraction(params, StructureGlowRows::Intensity);
        v.h = MP_ovFraction(params, StructureGlowRows::Hue) - 0.5f;
        v.sg = 2.0f * MP_ovFraction(params, StructureGlowRows::Saturation) - 1.0f;
        if (m == Member::Firework) {
            v.k = 1.9f * v.k;
            v.mask = false;
        }
        break;
    case Member::Spot:
        v.k = MP_ovFraction(params, StructureSpotRows::Intensity);
        v.P = 1.0f + 2.0f * MP_ovFraction(params, StructureSpotRows::Saturation);
        for (int c = 0; c < 3; ++c)
            v.colour[c] = MP_ovValue(params, StructureSpotRows::Hue, 2 + c);
        blendRow = StructureSpotRows::Layer;
        v.geometryRow = StructureSpotRows::Shapes;
        break;
    }
    const float k2 = 3.0f * MP_ovFraction(params, LightBorderRows::Aura);  // fault exposure and light frame: the aura

    uint16_t* scratch = nullptr;
    uint16_t* lightCanvas = nullptr;
    Buffers b;
    if (m == Member::Firework) {
        // The firework keeps its canvas behind the scratch picture in the
        // engine's kept working memory: a repeated call finds both pages
        // mapped, instead of the kernel clearing a fresh canvas every time.
        lightCanvas = fireworkScratch(W, H, dbpp, &scratch);
    } else {
        scratch = MP_geoScratch(W, H, dbpp);
        if (m != Member::Spot) {
            // A picture of three 16-bit values per pixel, whatever the caller's pixel size.
            b.canvas = (uint16_t*)allocLarge(W, H, dbpp < 6u ? 6 : (int64_t)dbpp);
            lightCanvas = b.canvas;
        }
    }
    if (m == Member::Spot)
        b.spot = (uint16_t*)allocLarge(kSpotCanvas, kSpotCanvas, 6);
    else
        b.copy = (uint16_t*)allocLarge(tw, th, 6);
    if (m == Member::Firework)
        b.jitter = (uint16_t*)allocLarge(tw, th, 6);
    if (!scratch || (m == Member::Spot ? !b.spot : (!lightCanvas || !b.copy)) || (m == Member::Firework && !b.jitter))
        return -1;

    float geometryCopy[MP_MAX_PARAMETERSETS];
    std::memcpy(geometryCopy, params->p[v.geometryRow], sizeof(geometryCopy));
    const Passes ps = passesOf(m);
    v.member = m;
    v.f.width = W;
    v.f.height = H;

    if (m == Member::Spot) {
        MP_EffectTablePass(ps.pre, &v, params);
        uint16_t* sc = b.spot;
        v.canvasOut = sc;
        MP_EffectGroupPass(MP_Task_clearSpotCanvas, &v, params, kSpotCanvas);
        v.canvasOut = nullptr;
        const int ox = 1099 - tw, oy = 1099 - th;
        const uint8_t* t8 = tex.bytes();
        for (int j = 0; j < th; ++j) {
            const int Y = oy + j;
            if (Y < 0 || Y >= kSpotCanvas)
                continue;
            for (int i = 0; i < tw; ++i) {
                const int X = ox + i;
                if (X < 0 || X >= kSpotCanvas)
                    continue;
                const uint8_t* t = t8 + ((size_t)j * (size_t)tw + (size_t)i) * 3;
                uint16_t* o = sc + ((size_t)Y * kSpotCanvas + (size_t)X) * 3;
                for (int c = 0; c < 3; ++c)
                    o[c] = (uint16_t)MP_itemp_table[t[c] * 256];
            }
        }
        MP_UI_RotateBuffer(kSpotCanvas, kSpotCanvas, sc, sc, 0, 1.0f - (a + 0.125f), 0.5f, 0.0f, 0.5f, 0.5f);
        const float size = MP_ovFraction(params, StructureSpotRows::Size);
        const float f = (float)(W > H ? W : H) * (0.01f + 2.99f * size) / (float)kSpotCanvas;
        const float px = MP_ovValue(params, StructureSpotRows::Position, 0),
                    py = MP_ovValue(params, StructureSpotRows::Position, 1);
        v.L = MP_fxSatInt((float)W * px - 587.0f * f);
        v.R = MP_fxSatInt((float)W * px + 587.0f * f);
        v.T = MP_fxSatInt((float)H * py - 587.0f * f);
        v.B = MP_fxSatInt((float)H * py + 587.0f * f);
        v.tw = v.th = kSpotCanvas;
        v.copy = sc;
        report(0.4f);
        std::memcpy(params->p[v.geometryRow], geometryCopy, sizeof(geometryCopy));
        if (MP_calcPrepareGeometry(W, H, v.geometryRow, params) != 0)
            return -1;
        const bool full = MP_EffectFullPassNeeded(params, blendRow);
        v.f.source = source;
        v.f.destination = scratch;
        MP_EffectSetBlend(v.f, params, blendRow);
        MP_EffectPipelinedPass(full ? ps.full : ps.reduced, &v, params, H, 0);
        report(0.9f);
        copyResult(v, destination, scratch);
        report(1.0f);
        return 0;
    }

    // The texture in 16 bits, turned about its centre (black where nothing lands).
    const uint8_t* t8 = tex.bytes();
    for (size_t i = 0, n = (size_t)tw * (size_t)th * 3; i < n; ++i)
        b.copy[i] = (uint16_t)(t8[i] * 256);
    const float turn = (m == Member::Fault || m == Member::Border) ? 1.0f - (0.5f + a) : 1.0f - a;
    MP_UI_RotateBuffer(tw, th, b.copy, b.copy, 0, turn, 0.5f, 0.0f, 0.5f, 0.5f);

    v.P = 1.0f + 1.2f * v.k;
    MP_EffectTablePass(ps.pre, &v, params);

    Fit fit{};
    if (m == Member::Fault || m == Member::Border) {
        const float s = 1.0f + 0.5f * MP_ovFraction(params, LightBorderRows::Size);
        const float fx = (float)W * s / (float)tw, fy = (float)H * s / (float)th;
        fit = Fit{(int)(-0.5f * (float)tw * fx + 0.5f * (float)W), (int)(0.5f * (float)W + 0.5f * (float)tw * fx),
                  (int)(-0.5f * (float)th * fy + 0.5f * (float)H), (int)(0.5f * (float)H + 0.5f * (float)th * fy)};
    } else {
        const float span = m == Member::Glow ? 1.99f : 0.29f;
        const float f =
            (float)(W > H ? W : H) * (0.01f + span * MP_ovFraction(params, StructureGlowRows::Size)) / (float)tw;
        const int posRow =
            m == Member::Glow ? int(StructureGlowRows::Position) : int(StructureFireworkRows::Position);
        const float px = MP_ovValue(params, posRow, 0), py = MP_ovValue(params, posRow, 1);
        fit = Fit{MP_fxSatInt(-0.5f * (float)tw * f + (float)W * px), MP_fxSatInt((float)W * px + 0.5f * (float)tw * f),
                  MP_fxSatInt(-0.5f * (float)th * f + (float)H * py), MP_fxSatInt((float)H * py + 0.5f * (float)th * f)};
    }

    // The canvas is drawn band by band by the first main pass.
    uint16_t* canvas = lightCanvas;
    v.copy = b.copy;
    v.tw = tw;
    v.th = th;
    v.L = fit.L, v.R = fit.R, v.T = fit.T, v.B = fit.B;
    v.x0 = clampTo(fit.L, W);
    v.x1 = clampTo(fit.R, W);
    v.canvasOut = canvas;
    if (m == Member::Firework) {
        MP_UI_SetRandomSeed(0x12345678);
        const int K = (int)(1000.0f * MP_ovFraction(params, StructureFireworkRows::Randomness));
        for (int i = 0; i < K; ++i) {
            const int ra = MP_rand();
            const int rb = MP_rand();
            MP_UI_SetRandomSeed((rb << 15) + ra);
        }
        // Four draws per texel: each band of texture rows starts its own
        // copy of the sequence where the whole run would stand at its first
        // texel, and the shared sequence ends where the whole run ends.
        v.jitterOut = b.jitter;
        v.jitterSeed = (uint32_t)MP_UI_GetRandomSeed();
        v.jitterK = K;
        MP_EffectGroupPass(MP_Task_drawFireworkJitter, &v, params, th);
        MP_UI_SetRandomSeed((int)lcgAdvance(v.jitterSeed, (uint64_t)tw * (uint64_t)th * 4u));
        v.jitter = b.jitter;
    }
    report(0.25f);

    // Pass 0: the canvas rows, then the light from the source into the scratch picture.
    v.canvas = canvas;
    v.f.source = source;
    v.f.destination = scratch;
    std::memcpy(params->p[v.geometryRow], geometryCopy, sizeof(geometryCopy));
    if (MP_calcPrepareGeometry(W, H, v.geometryRow, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, blendRow);
    MP_EffectSetBlend(v.f, params, blendRow);
    v.drawRows = true;
    MP_EffectPipelinedPass(full ? ps.full : ps.reduced, &v, params, H, 0);
    v.drawRows = false;
    const int shortSide = W < H ? W : H;

    // The aura passes: the blurred canvas over the scratch picture in place.
    v.f.source = scratch;
    v.f.blend_mode = 0;
    if (m == Member::Fault || m == Member::Border)
        v.f.opacity = 1.0f;
    if (m == Member::Firework) {
        report(0.5f);
        const int radii[2] = {(int)((float)shortSide * 0.02f), (int)((float)shortSide * 0.06f)};
        for (int pass = 0; pass < 2; ++pass) {
            if (MP_MT_BlurUnsignedShort3InPlace(radii[pass], 4, W, H, canvas) < 0)
                return -1;
            if (!mainPass(v, params, geometryCopy, full, ps, H))
                return -1;
            report(pass == 0 ? 0.75f : 1.0f);
        }
    } else {
        report(0.5f);
        int radius;
        if (m == Member::Glow) {
            radius = (int)((float)shortSide * 0.48f);
        } else {
            radius = (int)((float)shortSide * 0.3f * 0.5f * k2);
            v.k = k2;
        }
        if (MP_MT_BlurUnsignedShort3InPlace(radius, 4, W, H, canvas) < 0)
            return -1;
        report(0.75f);
        if (!mainPass(v, params, geometryCopy, full, ps, H))
            return -1;
        report(1.0f);
    }
    copyResult(v, destination, scratch);
    return 0;
}

}  // namespace

int MP_calcPixelFaultExposure(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runLight(Member::Fault, width, height, source, destination, dbpp, params);
}

int MP_calcPixelLightBorder(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runLight(Member::Border, width, height, source, destination, dbpp, params);
}

int MP_calcPixelStructureGlow(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runLight(Member::Glow, width, height, source, destination, dbpp, params);
}

int MP_calcPixelStructureFirework(unsigned int width, unsigned int height, unsigned short* source,
                                  unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runLight(Member::Firework, width, height, source, destination, dbpp, params);
}

int MP_calcPixelStructureSpot(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runLight(Member::Spot, width, height, source, destination, dbpp, params);
}
