// Synthetic light painted into the picture: a glow with star rays around a
// light source ("Lichtschein"), a lens flare of discs and rings along the line
// from the light source through the picture's centre ("Linsenreflexion"), and
// a rainbow arc ("Regenbogen"). Glow and flare add superellipse-shaped light
// elements onto the picture and blend with a saved copy of the source only
// when the blend row or the geometry asks for it.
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

struct ElementDef {
    float t, f;
    int type;
    float rho, r, g, b;
};
constexpr ElementDef kGlowElements[] = {
    {0.0f, 2.0f, 2, 1.0f, 1.0f, 1.0f, 1.0f},
    {0.0f, 2.0f, 5, 0.0f, 1.0f, 1.0f, 1.0f},
};
constexpr ElementDef kFlareElements[] = {
    {-0.72f, 0.11f, 3, 0.5f, 0.12f, 0.12f, 0.26f}, {-0.55f, 0.04f, 2, 0.2f, 0.12f, 0.28f, 0.16f},
    {-0.3f, 0.15f, 1, 0.2f, 0.16f, 0.15f, 0.1f},   {0.0f, 2.0f, 2, 1.0f, 0.8f, 0.8f, 0.8f},
    {0.0f, 2.0f, 5, 0.0f, 0.8f, 0.8f, 0.8f},       {0.0f, 0.43f, 4, 0.3f, 0.08f, 0.04f, 0.04f},
    {0.55f, 0.1f, 3, 0.5f, 0.1f, 0.1f, 0.26f},     {0.6f, 0.2f, 3, 0.5f, 0.12f, 0.12f, 0.26f},
    {0.65f, 0.13f, 3, 0.5f, 0.15f, 0.2f, 0.25f},   {0.9f, 0.11f, 3, 0.5f, 0.18f, 0.17f, 0.12f},
    {1.05f, 0.01f, 2, 0.2f, 0.1f, 0.3f, 0.1f},     {1.2f, 0.02f, 2, 0.2f, 0.1f, 0.2f, 0.1f},
    {1.38f, 0.12f, 3, 0.5f, 0.18f, 0.17f, 0.12f},  {1.53f, 0.17f, 3, 0.5f, 0.18f, 0.17f, 0.12f},
    {1.58f, 0.08f, 3, 0.5f, 0.18f, 0.17f, 0.12f},  {1.82f, 0.09f, 3, 0.5f, 0.08f, 0.14f, 0.06f},
    {1.85f, 0.04f, 2, 0.2f, 0.06f, 0.08f, 0.16f},  {2.3f, 0.28f, 3, 0.5f, 0.19f, 0.17f, 0.04f},
    {2.7f, 0.5f, 4, 0.3f, 0.1f, 0.1f, 0.1f},       {3.3f, 0.9f, 4, 0.3f, 0.09f, 0.05f, 0.03f},
};

struct Element {
    float cx, cy, R, Rg, inv, inner;
    int x0, x1;
    int type;
    float rho;
    float weight[3];
};

struct FlareVars {
    MP_EffectFrameVars f;
    bool flare = false;
    float intensity = 0, z = 0, gamma = 2, rays = 3, k = 0;
    float lx = 0, ly = 0;
    float colour[3] = {1, 1, 1};
    const uint16_t* copy = nullptr;
    float* colPow = nullptr;  // count x width powers, or null: computed per pixel
    // rainbow
    float I = 0, Q = 0, W = 0, a0 = 0, a1 = 1, px = 0.5f, py = 0.5f;
};
FlareVars s_flare;

int buildElements(const FlareVars& v, Element* out)
{
    const ElementDef* defs = v.flare ? kFlareElements : kGlowElements;
    const int count = v.flare ? 20 : 2;
    const float w = (float)v.f.width, h = (float)v.f.height;
    const float cx = 0.5f * w, cy = 0.5f * h;
    const float n0 = v.colour[0] + 0.001f, n1 = v.colour[1] + 0.001f, n2 = v.colour[2] + 0.001f;
    const float nl = std::sqrt(n0 * n0 + n1 * n1 + n2 * n2);
    const float n[3] = {n0 / nl, n1 / nl, n2 / nl};
    for (int i = 0; i < count; ++i) {
        const ElementDef& d = defs[i];
        Element& e = out[i];
        e.cx = v.lx + d.t * (cx - v.lx);
        e.cy = v.ly + d.t * (cy - v.ly);
        e.R = 0.5f * (w < h ? w : h) * d.f * 2.0f * v.z;
        e.Rg = std::pow(e.R, v.gamma);
        e.inv = e.Rg > 0.0f ? 1.0f / e.Rg : 1.0f;
        e.inner = v.flare && d.type == 4 ? std::pow(0.85f * e.R, v.gamma) : 0.0f;
        e.x0 = MP_fxSatInt(e.cx - e.R);
        e.x1 = MP_fxSatInt(e.cx + e.R);
        e.type = d.type;
        e.rho = d.rho;
        const float wd[3] = {d.r, d.g, d.b};
        for (int k = 0; k < 3; ++k)
            e.weight[k] = wd[k] * (v.intensity * n[k]);
    }
    return count;
}

// The element's profile value at (x, y), 0 where it does not reach; H is
// |dx|^gamma + |dy|^gamma of the pixel.
float elementLight(const FlareVars& v, const Element& e, float dx, float dy, float H)
{
    if (!(e.Rg > H))
        return 0.0f;
    if (v.flare && !(H > e.inner))
        return 0.0f;
    const float vv = 1.0f - std::sqrt(H * e.inv);
    // Without rays (share 0) the ray term drops out exactly: G = v.
    float G = vv;
    if (e.rho != 0.0f) {
        const float S = std::sin(std::atan2(dy, dx) * v.rays);
        G = ((v.k * S * 0.5f + 0.5f) * e.rho + (1.0f - e.rho)) * vv;
    }
    const float I = 1.0f - G;
    switch (e.type) {
    case 1: return I < 0.9f ? I / 0.9f : 1.0f - 10.0f * (I - 0.9f);
    case 2: return G * G;
    case 3: {
        const float q = 1.0f - std::sqrt(std::sqrt(G * G * G));
        return q < 0.9f ? q / 0.9f : 1.0f - 10.0f * (q - 0.9f);
    }
    case 4:
        if (!(I >= 0.9f))
            return 0.0f;
        return I < 0.95f ? 20.0f * (I - 0.9f) : 1.0f - 20.0f * (I - 0.95f);
    case 5: {
        const float g2 = G * G;
        return g2 * g2;
    }
    default: return 0.0f;
    }
}

// |cx - x|^gamma per element and column, computed once per run into the
// table the bands share: the powers are the same numbers the pixel loop
// would compute.
void MP_TaskPre1_calcPixelLensColumns(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const FlareVars& v = *(const FlareVars*)tp.vars;
    Element el[20];
    const int count = buildElements(v, el);
    const int w = v.f.width;
    for (int j = 0; j < count; ++j)
        for (int x = tp.first; x < tp.end; ++x)
            v.colPow[(size_t)j * (size_t)w + (size_t)x] = std::pow(std::fabs(el[j].cx - (float)x), v.gamma);
}

// Whether every element's reach in a row is one span of columns around its
// centre (and a ring's hole one span inside it): finite numbers throughout
// and a profile exponent in the range where the spans below are exact.
bool spansApply(const FlareVars& v, const Element* el, int count)
{
    if (!(v.gamma >= 0.25f && v.gamma <= 8.0f))
        return false;
    for (int j = 0; j < count; ++j) {
        const Element& e = el[j];
        const float values[] = {e.cx, e.cy, e.R, e.Rg, e.inv, e.inner, e.weight[0], e.weight[1], e.weight[2]};
        for (float f : values)
            if (!std::isfinite(f))
                return false;
        if (!(e.R >= 0.0f) || std::fabs(e.cx) > 1e9f || std::fabs(e.cy) > 1e9f)
            return false;
    }
    return true;
}

// The columns [*from, *to] of a row whose |cx - x|^gamma + rowPow can fall
// below `limit` in single precision: everything outside gives at least
// `limit`. The slack covers the rounding of the single-precision powers and
// sums (well below 4e-6 relative for exponents up to 8) and one column.
bool reachSpan(double cx, double limit, double rowPow, double gamma, int lo, int hi, int* from, int* to)
{
    const double room = limit - rowPow + 4e-6 * limit;
    if (!(room > 0.0))
        return false;
    const double c = std::pow(room, 1.0 / gamma);
    const double a = std::floor(cx - c) - 1.0, b = std::ceil(cx + c) + 1.0;
    if (!(a <= (double)hi && b >= (double)lo))
        return false;
    *from = a < (double)lo ? lo : (int)a;
    *to = b > (double)hi ? hi : (int)b;
    return *from <= *to;
}

// The columns a ring's hole covers for sure in a row: there the sum stays at
// or below `inner`, so the ring adds nothing.
bool holeSpan(double cx, double inner, double rowPow, double gamma, int lo, int hi, int* from, int* to)
{
    const double room = inner - rowPow - 4e-6 * inner;
    if (!(room > 0.0))
        return false;
    const double c = std::pow(room, 1.0 / gamma);
    const double a = std::ceil(cx - c) + 1.0, b = std::floor(cx + c) - 1.0;
    if (!(a <= b && a <= (double)hi && b >= (double)lo))
        return false;
    *from = a < (double)lo ? lo : (int)a;
    *to = b > (double)hi ? hi : (int)b;
    return *from <= *to;
}

void lightRows(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const FlareVars& v = *(const FlareVars*)tp.vars;
    Element el[20];
    const int count = buildElements(v, el);
    const int w = v.f.width;
    const float* colPow = v.colPow;
    int active[20];
    float rowPow[20];
    // One row of added light; elements add into it one after the other, in
    // the order the per-pixel sum takes them. A pixel an element cannot reach
    // would only have added a zero.
    float* row = spansApply(v, el, count) ? static_cast<float*>(MP_EffectAlloc(w, 3, 4)) : nullptr;
    for (int y = tp.first; y < tp.end; ++y) {
        int na = 0;
        for (int j = 0; j < count; ++j)
            if ((float)y >= el[j].cy - el[j].R && (float)y <= el[j].cy + el[j].R) {
                active[na++] = j;
                rowPow[j] = std::pow(std::fabs(el[j].cy - (float)y), v.gamma);
            }
        if (row) {
            std::memset(row, 0, (size_t)w * 3u * sizeof(float));
            for (int a = 0; a < na; ++a) {
                const int j = active[a];
                const Element& e = el[j];
                int from, to;
                if (!reachSpan(e.cx, e.Rg, rowPow[j], v.gamma, v.flare ? (e.x0 > 0 ? e.x0 : 0) : 0,
                               v.flare ? (e.x1 < w - 1 ? e.x1 : w - 1) : w - 1, &from, &to))
                    continue;
                // A ring's hole splits its span in two.
                int holeFrom = to + 1, holeTo = to;
                if (!(v.flare && e.inner > 0.0f &&
                      holeSpan(e.cx, e.inner, rowPow[j], v.gamma, from, to, &holeFrom, &holeTo)))
                    holeFrom = to + 1, holeTo = to;
                const float dy = e.cy - (float)y;
                const float rp = rowPow[j];
                const float* cps = colPow ? colPow + (size_t)j * (size_t)w : nullptr;
                auto paint = [&](int x0, int x1) {
                    for (int x = x0; x <= x1; ++x) {
                        const float dx = e.cx - (float)x;
                        const float cp = cps ? cps[x] : std::pow(std::fabs(dx), v.gamma);
                        const float hgt = elementLight(v, e, dx, dy, cp + rp);
                        float* add = row + (size_t)x * 3u;
                        for (int k = 0; k < 3; ++k)
                            add[k] += e.weight[k] * hgt;
                    }
                };
                paint(from, holeFrom - 1);
                paint(holeTo + 1, to);
            }
            const size_t base = (size_t)y * (size_t)w * 3u;
            for (size_t i = 0; i < (size_t)w * 3u; ++i)
                v.f.destination[base + i] = MP_fxStoreClamped((float)v.f.source[base + i] * MP_FX_UNIT + row[i]);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * (size_t)w + (size_t)x) * 3;
            float add[3] = {0, 0, 0};
            for (int a = 0; a < na; ++a) {
                const int j = active[a];
                const Element& e = el[j];
                if (v.flare && (x < e.x0 || x > e.x1))
                    continue;
                const float dx = e.cx - (float)x, dy = e.cy - (float)y;
                const float cp = colPow ? colPow[(size_t)j * (size_t)w + (size_t)x] : std::pow(std::fabs(dx), v.gamma);
                const float hgt = elementLight(v, e, dx, dy, cp + rowPow[j]);
                for (int k = 0; k < 3; ++k)
                    add[k] += e.weight[k] * hgt;
            }
            for (int k = 0; k < 3; ++k)
                v.f.destination[i + k] = MP_fxStoreClamped((float)v.f.source[i + k] * MP_FX_UNIT + add[k]);
        }
    }
    std::free(row);
}

}  // namespace

void MP_Task_calcPixelLensGlow(TaskFuncParams tp) { lightRows(tp); }
void MP_Task_calcPixelLensFlare(TaskFuncParams tp) { lightRows(tp); }

void MP_Task_blendPixelLensGlow(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const FlareVars& v = *(const FlareVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            const MP_float3 S = MP_fxLoad(v.copy + i);
            float o = 1.0f;
            if (tp.params->geometry_needed != 0) {
                o = MP_calcGeometryMethodOpacity(x, y, v.f.width, v.f.height, LensFlareRows::Shapes, tp.params);
                if (!(o > 0.0f)) {
                    MP_fxStore3(v.f.destination + i, S);
                    continue;
                }
            }
            MP_float3 c = MP_calcLayerMethodOpacity(v.f.blend_mode, S, MP_fxLoad(v.f.destination + i), v.f.opacity);
            if (o < 1.0f)
                c = MP_calcGeometryMethodBlend(S, c, o);
            MP_fxStore3(v.f.destination + i, c);
        }
}
void MP_Task_blendPixelLensFlare(TaskFuncParams tp) { MP_Task_blendPixelLensGlow(tp); }

namespace {

int lens(bool flare, unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
         MP_Params* params)
{
    using namespace LensFlareRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    uint16_t* copy = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!copy)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    FlareVars& v = s_flare;
    v = FlareVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    const bool blend = MP_EffectFullPassNeeded(params, Layer);
    std::memcpy(copy, source, (size_t)w * (size_t)h * 6u);
    v.copy = copy;
    v.flare = flare;
    v.intensity = (flare ? 2.0f : 1.0f) * MP_fxSlider(p[Intensity][0]);
    v.z = MP_fxSlider(p[Size][0]);
    v.gamma = (0.5f + (MP_fxSlider(p[Shape][0]) - 0.5f) * 0.8f) * 4.0f;
    v.rays = (float)(MP_fxSatInt((0.01f + MP_fxFraction(p[Rays][0])) * 47.0f) + 3);
    v.k = MP_fxSlider(p[Strength][0]);
    v.lx = MP_fxSlider(p[LightSource][0]) * (float)w;
    v.ly = MP_fxSlider(p[LightSource][1]) * (float)h;
    for (int k = 0; k < 3; ++k)
        v.colour[k] = MP_fxSlider(p[Hue][2 + k]);
    // Without room for the column powers the bands compute them per pixel.
    v.colPow = static_cast<float*>(MP_EffectAlloc(flare ? 20 : 2, w, 4));
    if (v.colPow)
        MP_EffectRowPrePass(MP_TaskPre1_calcPixelLensColumns, &v, params, w);
    MP_EffectMainPass(flare ? MP_Task_calcPixelLensFlare : MP_Task_calcPixelLensGlow, &v, params, h, 1);
    std::free(v.colPow);
    v.colPow = nullptr;
    if (!blend)
        return 0;
    MP_EffectMainPass(flare ? MP_Task_blendPixelLensFlare : MP_Task_blendPixelLensGlow, &v, params, h, 0);
    return 0;
}

// ---- rainbow ------------------------------------------------------------------------------------------

constexpr unsigned char kRainbow[3][23] = {
    {0, 135, 125, 69, 18, 8, 4, 5, 9, 27, 70, 135, 196, 235, 250, 253, 254, 254, 253, 253, 250, 176, 0},
    {0, 2, 6, 21, 57, 118, 183, 229, 248, 253, 254, 254, 252, 247, 234, 209, 172, 126, 83, 49, 26, 12, 0},
    {0, 127, 182, 228, 244, 249, 238, 203, 143, 78, 31, 10, 5, 4, 4, 4, 5, 11, 19, 25, 21, 12, 0},
};

void MP_TaskPre1_calcPixelRegenbogen(TaskFuncParams tp)
{
    MP_CleanVectorState();
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp2_table[i] = std::pow((float)i * MP_FX_UNIT, 0.85f);
}

// The arc's numbers that do not change from pixel to pixel.
struct Arc {
    float cx, cy, R0sq, R1sq, R12, den;
};

Arc arcOf(const FlareVars& v)
{
    const float w = (float)v.f.width, h = (float)v.f.height;
    const float D = w > h ? w : h;
    const float R0 = D * v.Q * v.W, R1 = D * v.Q * (2.0f - v.W);
    return Arc{v.px * w, (v.py + 0.3f) * h, R0 * R0, R1 * R1, R1 * R1, 2.0f - 2.0f * v.W};
}

// The light the rainbow adds to each channel of pixel (x, y); false where the
// pixel lies outside the band or the arc.
inline bool rainbowLight(const FlareVars& v, const Arc& c, int x, int y, float add[3])
{
    const float dx = c.cx - (float)x, dy = c.cy - (float)y;
    const float m = dx * dx + dy * dy;
    if (!(c.R0sq < m && m < c.R1sq))
        return false;
    const float a = std::atan2(dy, dx) / kPi;
    if (!(v.a0 <= a && a <= v.a1))
        return false;
    const float r = (std::sqrt(m / (c.R12 > 0.0f ? c.R12 : 1.0f)) * (2.0f - v.W) - v.W) / (c.den > 0.0f ? c.den : 1.0f);
    const float ep = (std::sin(6.35f * kPi * a) + std::cos(5.39f * kPi * a)) * 0.03f + 1.0f;
    const float u = r > 0.5f ? 0.5f + 0.5f * std::pow(2.0f * (r - 0.5f), ep)
                             : 0.5f - 0.5f * std::pow(2.0f * (0.5f - r), ep);
    const float vv = 22.0f * u;
    int k = MP_fxSatInt(vv);
    k = k < 0 ? 0 : (k > 21 ? 21 : k);
    const float phi = vv - (float)k;
    float e = MP_temp2_table[MP_fxLevel((1.0f - std::fabs(vv - 11.0f) * 0.0909091f) * 65535.0f)];
    if (a < v.a0 + 0.1f)
        e *= std::pow(10.0f * (a - v.a0), 0.75f);
    if (a > v.a1 - 0.1f)
        e *= std::pow(1.0f - 10.0f * (a - (v.a1 - 0.1f)), 0.75f);
    const float A = ((std::cos(5.73f * kPi * a) + std::sin(7.31f * kPi * a)) * 0.5f * 0.29f + 0.3f) * e;
    for (int ch = 0; ch < 3; ++ch) {
        const float col = (float)kRainbow[ch][k] / 256.0f * (1.0f - phi) + (float)kRainbow[ch][k + 1] / 256.0f * phi;
        add[ch] = (col * (1.0f - A) + 0.5f * A) * e * v.I;
    }
    return true;
}

// The columns of row y the band can hold, as at most two spans [s[0], s[1]]
// and [s[2], s[3]] (empty when first > last): outside the outer circle's
// chord dx^2 + dy^2 stays at or above R1^2, inside the inner circle's chord
// at or below R0^2 (slack for the single-precision squares and sums, and a
// column). Rows below the centre hold nothing when the arc starts at or
// above the horizon: there the angle is negative. False: every column must
// be looked at.
bool arcSpans(const FlareVars& v, const Arc& c, int y, int w, int s[4])
{
    s[0] = 0, s[1] = -1, s[2] = 0, s[3] = -1;
    const float dyf = c.cy - (float)y;
    if (!std::isfinite(c.cx) || !std::isfinite(dyf) || !std::isfinite(c.R0sq) || !std::isfinite(c.R1sq) ||
        std::fabs(c.cx) > 1e9f || std::fabs(dyf) > 1e9f)
        return false;
    if (dyf < 0.0f && v.a0 >= 0.0f)
        return true;
    const double dy2 = (double)dyf * (double)dyf;
    const double outer = (double)c.R1sq - dy2 + 1e-6 * ((double)c.R1sq + dy2);
    if (!(outer > 0.0))
        return true;
    const double co = std::sqrt(outer);
    const double a = std::floor((double)c.cx - co) - 1.0, b = std::ceil((double)c.cx + co) + 1.0;
    if (!(a <= (double)(w - 1) && b >= 0.0))
        return true;
    const int from = a < 0.0 ? 0 : (int)a, to = b > (double)(w - 1) ? w - 1 : (int)b;
    const double inner = (double)c.R0sq - dy2 - 1e-6 * ((double)c.R0sq + dy2);
    if (inner > 0.0) {
        const double ci = std::sqrt(inner);
        const double ha = std::ceil((double)c.cx - ci) + 1.0, hb = std::floor((double)c.cx + ci) - 1.0;
        if (ha <= hb && ha <= (double)to && hb >= (double)from) {
            const int hf = ha < (double)from ? from : (int)ha, ht = hb > (double)to ? to : (int)hb;
            s[0] = from, s[1] = hf - 1, s[2] = ht + 1, s[3] = to;
            return true;
        }
    }
    s[0] = from, s[1] = to;
    return true;
}

void MP_Task_calcPixelRegenbogenReduced(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const FlareVars& v = *(const FlareVars*)tp.vars;
    const Arc c = arcOf(v);
    const int w = v.f.width;
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t base = (size_t)y * (size_t)w * 3u;
        int s[4];
        if (!arcSpans(v, c, y, w, s))
            s[0] = 0, s[1] = w - 1, s[2] = 0, s[3] = -1;
        // Outside the spans the rainbow adds nothing.
        int next = 0;
        for (int part = 0; part < 2; ++part) {
            const int from = s[2 * part], to = s[2 * part + 1];
            if (from > to)
                continue;
            for (size_t i = base + (size_t)next * 3u; i < base + (size_t)from * 3u; ++i)
                v.f.destination[i] = MP_fxStoreClamped((float)v.f.source[i] * MP_FX_UNIT + 0.0f);
            for (int x = from; x <= to; ++x) {
                const size_t i = base + (size_t)x * 3u;
                float add[3] = {0, 0, 0};
                rainbowLight(v, c, x, y, add);
                for (int k = 0; k < 3; ++k)
                    v.f.destination[i + k] = MP_fxStoreClamped((float)v.f.source[i + k] * MP_FX_UNIT + add[k]);
            }
            next = to + 1;
        }
        for (size_t i = base + (size_t)next * 3u; i < base + (size_t)w * 3u; ++i)
            v.f.destination[i] = MP_fxStoreClamped((float)v.f.source[i] * MP_FX_UNIT + 0.0f);
    }
}

void MP_Task_calcPixelRegenbogen(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const FlareVars& v = *(const FlareVars*)tp.vars;
    const Arc c = arcOf(v);
    const int w = v.f.width;
    MP_EffectFullRows(v.f, tp.params, RegenbogenRows::Shapes, tp.first, tp.end, [&](MP_float3 col, size_t i) {
        float add[3] = {0, 0, 0};
        rainbowLight(v, c, (int)(i % (size_t)w), (int)(i / (size_t)w), add);
        const float o[3] = {col.x + add[0], col.y + add[1], col.z + add[2]};
        return MP_float3{o[0] < 1.0f ? o[0] : 1.0f, o[1] < 1.0f ? o[1] : 1.0f, o[2] < 1.0f ? o[2] : 1.0f};
    });
}

}  // namespace

int MP_calcPixelLensGlow(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                         unsigned int, unsigned int, MP_Params* params)
{
    return lens(false, width, height, source, destination, params);
}

int MP_calcPixelLensFlare(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return lens(true, width, height, source, destination, params);
}

int MP_calcPixelRegenbogen(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace RegenbogenRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    FlareVars& v = s_flare;
    v = FlareVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    v.I = MP_fxSlider(p[Intensity][0]);
    v.Q = MP_fxSlider(p[Radius][0]);
    v.W = 1.0f - (0.01f + 0.24f * MP_fxSlider(p[Width][0]));
    v.a0 = 0.4f * MP_fxSlider(p[LeftArc][0]);
    v.a1 = 1.0f - (0.5f - (0.4f * MP_fxSlider(p[RightArc][0]) + 0.1f));
    v.px = MP_fxSlider(p[Position][0]);
    v.py = MP_fxSlider(p[Position][1]);
    MP_EffectTablePass(MP_TaskPre1_calcPixelRegenbogen, &v, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelRegenbogen : MP_Task_calcPixelRegenbogenReduced, &v, params, h, 8);
    return 0;
}
