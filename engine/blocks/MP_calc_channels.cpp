/*
 * Rewrites interleaved 16-bit RGB pixels in place, or mixes a source picture into a destination,
 * with no pixel depending on another. A driver checks its arguments, stores pointers, width and
 * factors in the shared s_vars and hands a band task to MP_RunPlainPass; the task gets them back
 * through tp.vars and walks the pixels of its rows. Because s_vars is shared, a second conversion
 * must not start while one is running. The difference conversion needs two passes in order: the
 * first fills MP_itemp_table, the second looks pixels up in it.
 */
#include "blocks/MP_calc_channels.h"

#include <algorithm>
#include <cmath>

#include "core/MP_calc.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

constexpr float kUnit = 1.52590219e-05f;  // nearest float to 1 / 65535

// A float in 0..65535 scale to a 16-bit value, truncated; limited first so
// that no input can make the conversion undefined.
inline uint16_t toU16(float x)
{
    // The negated test also sends NaN to 0, because every comparison with NaN is false.
    if (!(x > 0.0f))
        return 0;
    if (x >= 65535.0f)
        return 65535;
    return (uint16_t)(int)x;
}

// Blend types 1..4: a value above 1 is white, otherwise truncated.
inline uint16_t unitOut(float v) { return v > 1.0f ? (uint16_t)65535 : toU16(v * 65535.0f); }

struct RGBf {
    float r, g, b;
};
inline RGBf unitRGB(const uint16_t* p) { return RGBf{p[0] * kUnit, p[1] * kUnit, p[2] * kUnit}; }

// Type 0: hue and saturation of s at value V (HSV).
inline RGBf hsvOfSourceAtValue(const RGBf& s, float V)
{
    const float mx = std::max(std::max(s.r, s.g), s.b), mn = std::min(std::min(s.r, s.g), s.b);
    float delta = mx - mn;
    // A grey source has delta 0 and would divide 0 by 0 below; the substitute yields hue 0
    // instead.
    if (!(delta > 0.0f))
        delta = 0.001f;
    float S = 0.0f, H = 0.0f;
    if (mx != 0.0f) {
        S = delta / mx;
        float h;
        if (mx == s.r)
            h = (s.g - s.b) / delta;
        else if (mx == s.g)
            h = (s.b - s.r) / delta + 2.0f;
        else
            h = (s.r - s.g) / delta + 4.0f;
        H = 60.0f * h;
        // A red maximum with more blue than green gives a negative angle: s = (1, 0, 0.5) has h =
        // -0.5, so H goes from -30 to 330.
        if (H < 0.0f)
            H += 360.0f;
    }
    V = std::clamp(V, 0.0f, 1.0f);
    S = std::clamp(S, 0.001f, 1.0f);
    if (H < 0.0f)
        H += 360.0f;
    // Adding 360 to a tiny negative hue can round to exactly 360, which is the same hue as 0.
    if (H >= 360.0f)
        H -= 360.0f;
    const float x = H * 0.0166666657f;
    int i = (int)MP_floor(x);
    const float f = x - (float)i;
    if (i >= 6 || i < 0)  // a hue just below 360 can round up to sector 6
        i = 0;
    // Example with S = V = 1 and H = 90: x is 1.5, so i = 1 and f = 0.5; q becomes 0.5 and p 0,
    // and the result (0.5, 1, 0) lies halfway between yellow and green.
    const float p = (1.0f - S) * V, q = (1.0f - S * f) * V, t = (1.0f - (1.0f - f) * S) * V;
    switch (i) {
    case 0: return {V, t, p};
    case 1: return {q, V, p};
    case 2: return {p, V, t};
    case 3: return {p, q, V};
    case 4: return {t, p, V};
    default: return {V, p, q};
    }
}

// Brightness ratio of blend types 1..4.
inline float ratio2(const RGBf& s, const RGBf& d)
{
    // The destination's brightness is its green alone. With s = (0.2, 0.4, 0.6) and d.g = 0.8 the
    // source mean is 0.4 and the factor 2. The lower limit of the divisor keeps a black source
    // from dividing by 0.
    return std::max(0.001f, d.g) / std::max(0.001f, (s.r + s.g + s.b) / 3.0f);
}
inline float ratio3(const RGBf& s, const RGBf& d)
{
    return std::max(0.001f, d.g) / std::max(0.001f, 0.2126f * s.r + 0.7152f * s.g + 0.0722f * s.b);
}
inline float ratio4(const RGBf& s, const RGBf& d)
{
    // Squared lengths make the factor grow quadratically: a destination colour twice as long as
    // the source gives 4 here but 2 in ratio5. The numerator has no lower limit, so a black
    // destination gives 0.
    return (d.r * d.r + d.g * d.g + d.b * d.b) / std::max(0.001f, s.r * s.r + s.g * s.g + s.b * s.b);
}
inline float ratio5(const RGBf& s, const RGBf& d)
{
    return MP_sqrt(d.r * d.r + d.g * d.g + d.b * d.b) / std::max(0.001f, MP_sqrt(s.r * s.r + s.g * s.g + s.b * s.b));
}

// Colour-filter wheel: weights of R, G, B per sector.
constexpr float kWheel[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                                {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};

// ---- pass variables ----------------------------------------------------------------

struct ChannelVars {
    int width;
    uint16_t* image;        // in-place conversions; blend destination
    const uint16_t* other;  // difference partner; blend / grey source
    uint16_t* destination;  // grey conversion
    float exponent, amount;
    float weight[3];
};
// Filled by a driver before its pass and read by all bands at once as const, so it needs no lock
// but must not change until the pass has ended.
ChannelVars s_vars;

inline const ChannelVars& varsOf(const TaskFuncParams& tp) { return *static_cast<const ChannelVars*>(tp.vars); }

template <typename F>
inline void eachPixel(const TaskFuncParams& tp, F f)
{
    // The index counts pixels in 64 bits, since the later factor 3 can leave the int range: 30000
    // x 30000 pixels are 2.7e9 values.
    const ChannelVars& v = varsOf(tp);
    for (int64_t i = (int64_t)tp.first * v.width; i < (int64_t)tp.end * v.width; ++i)
        f(v, i);
}

template <int From>
void copyChannel(const TaskFuncParams& tp)
{
    eachPixel(tp, [](const ChannelVars& v, int64_t i) {
        uint16_t* p = v.image + i * 3;
        // The chain assigns from right to left and p[From] is read before the first write, so
        // overwriting the source channel itself does no harm.
        p[0] = p[1] = p[2] = p[From];
    });
}

template <float (*Ratio)(const RGBf&, const RGBf&)>
void scaledBlend(const TaskFuncParams& tp)
{
    const float a = varsOf(tp).amount;
    eachPixel(tp, [a](const ChannelVars& v, int64_t i) {
        uint16_t* d = v.image + i * 3;
        // Both colours are copied before d is written, because the ratio and all three mixes need
        // the old destination values.
        const RGBf s = unitRGB(v.other + i * 3), dd = unitRGB(d);
        const float k = Ratio(s, dd);
        d[0] = unitOut(s.r * k * a + dd.r * (1.0f - a));
        d[1] = unitOut(s.g * k * a + dd.g * (1.0f - a));
        d[2] = unitOut(s.b * k * a + dd.b * (1.0f - a));
    });
}

inline bool badCall(const void* a, const void* b, int w, int h) { return !a || !b || w <= 0 || h <= 0; }

void runPlain(MP_TaskFunc fn, int rows)
{
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    MP_RunPlainPass(fn, tp, rows);
}

void runInPlace(MP_TaskFunc fn, uint16_t* image, int width, int height)
{
    // There is one buffer here, so it fills both pointer arguments of the check.
    if (badCall(image, image, width, height))
        return;
    s_vars.width = width;
    s_vars.image = image;
    runPlain(fn, height);
}

}  // namespace

// ---- band tasks ----------------------------------------------------------------------

void MP_task_ChannelConvertLuminance(TaskFuncParams tp)
{
    float wr, wg, wb;
    // Fetched once per band, so that the pixel loop works with plain local values.
    MP_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
    eachPixel(tp, [=](const ChannelVars& v, int64_t i) {
        uint16_t* p = v.image + i * 3;
        p[0] = p[1] = p[2] = toU16(p[0] * wr + p[1] * wg + p[2] * wb);
    });
}

void MP_task_ChannelConvertRedLuminance(TaskFuncParams tp) { copyChannel<0>(tp); }
void MP_task_ChannelConvertGreenLuminance(TaskFuncParams tp) { copyChannel<1>(tp); }
void MP_task_ChannelConvertBlueLuminance(TaskFuncParams tp) { copyChannel<2>(tp); }

void MP_task_ChannelConvertColorMap(TaskFuncParams tp)
{
    eachPixel(tp, [](const ChannelVars& v, int64_t i) {
        uint16_t* p = v.image + i * 3;
        const float R = p[0], G = p[1], B = p[2];
        const float n2 = R * R + G * G + B * B;
        if (n2 > 0.0f) {
            // Stretches the colour to length 65535 and so removes its brightness: (30000, 0,
            // 40000) has length 50000, the factor is 1.3107 and the result about (39321, 0,
            // 52428). Black has no direction and would divide by 0, hence the other branch.
            const float o = 65535.0f / MP_sqrt(n2);
            p[0] = toU16(R * o);
            p[1] = toU16(G * o);
            p[2] = toU16(B * o);
        } else {
            p[0] = p[1] = p[2] = 37836;  // neutral direction, 65535 / sqrt(3)
        }
    });
}

void MP_TaskPre_ChannelConvertDifference(TaskFuncParams tp)
{
    // In this pass first and end count table entries, not picture rows. At strength 1 the exponent
    // is 0.25, and a difference of 4096 (0.0625 of full scale) is raised to about half scale.
    const float e = varsOf(tp).exponent;
    for (int i = tp.first; i < tp.end; ++i)
        MP_itemp_table[i] = toU16(MP_pow((float)i * kUnit, e) * 65535.0f);
}

void MP_task_ChannelConvertDifference(TaskFuncParams tp)
{
    eachPixel(tp, [](const ChannelVars& v, int64_t i) {
        uint16_t* p = v.image + i * 3;
        const uint16_t* q = v.other + i * 3;
        for (int c = 0; c < 3; ++c) {
            // The difference spans -65535..65535 while the table covers magnitudes only, so the
            // sign is taken off for the lookup and put back afterwards.
            const int d = (int)q[c] - (int)p[c];
            const int t = d >= 0 ? MP_itemp_table[d] : -MP_itemp_table[-d];
            // The shift rounds down, so t = -65535 becomes -32768 and the sum -1; without the
            // limit the cast would turn that into 65535. At the other end t = 65535 gives 65534.
            p[c] = (uint16_t)std::clamp((t >> 1) + 32767, 0, 65535);
        }
    });
}

void MP_task_HslBlend(TaskFuncParams tp)
{
    const float a = varsOf(tp).amount;
    eachPixel(tp, [a](const ChannelVars& v, int64_t i) {
        uint16_t* d = v.image + i * 3;
        const RGBf dd = unitRGB(d);
        const RGBf c = hsvOfSourceAtValue(unitRGB(v.other + i * 3), dd.g);
        d[0] = toU16((c.r * a + dd.r * (1.0f - a)) * 65535.0f);
        d[1] = toU16((c.g * a + dd.g * (1.0f - a)) * 65535.0f);
        d[2] = toU16((c.b * a + dd.b * (1.0f - a)) * 65535.0f);
    });
}

void MP_task_HslBlend2(TaskFuncParams tp) { scaledBlend<ratio2>(tp); }
void MP_task_HslBlend3(TaskFuncParams tp) { scaledBlend<ratio3>(tp); }
void MP_task_HslBlend4(TaskFuncParams tp) { scaledBlend<ratio4>(tp); }
void MP_task_HslBlend5(TaskFuncParams tp) { scaledBlend<ratio5>(tp); }

void MP_task_calcGreyConversion(TaskFuncParams tp)
{
    const ChannelVars& v0 = varsOf(tp);
    const float wr = v0.weight[0], wg = v0.weight[1], wb = v0.weight[2];
    // Dividing by the weight sum keeps a neutral pixel at its own brightness whatever the filter;
    // a sum that is not positive leaves the weighted total as it is.
    const float sum = wr + wg + wb;
    eachPixel(tp, [=](const ChannelVars& v, int64_t i) {
        const uint16_t* s = v.other + i * 3;
        float g = s[0] * wr + s[1] * wg + s[2] * wb;
        if (sum > 0.0f)
            g = g * (1.0f / sum);
        uint16_t* d = v.destination + i * 3;
        d[0] = d[1] = d[2] = toU16(g);
    });
}

// ---- drivers -------------------------------------------------------------------------

void MP_UI_ChannelConvertLuminance(uint16_t* image, int width, int height)
{
    runInPlace(MP_task_ChannelConvertLuminance, image, width, height);
}
void MP_UI_ChannelConvertRedLuminance(uint16_t* image, int width, int height)
{
    runInPlace(MP_task_ChannelConvertRedLuminance, image, width, height);
}
void MP_UI_ChannelConvertGreenLuminance(uint16_t* image, int width, int height)
{
    runInPlace(MP_task_ChannelConvertGreenLuminance, image, width, height);
}
void MP_UI_ChannelConvertBlueLuminance(uint16_t* image, int width, int height)
{
    runInPlace(MP_task_ChannelConvertBlueLuminance, image, width, height);
}
void MP_UI_ChannelConvertColorMap(uint16_t* image, int width, int height)
{
    runInPlace(MP_task_ChannelConvertColorMap, image, width, height);
}

void MP_UI_ChannelConvertDifference(uint16_t* image, const uint16_t* other, int width, int height, float strength)
{
    if (badCall(image, other, width, height))
        return;
    // The exponent has to be set before the table pass, and the table must be complete before the
    // picture pass, since a band there can need any entry.
    s_vars.exponent = 1.0f - 0.75f * strength;
    runPlain(MP_TaskPre_ChannelConvertDifference, 65536);
    s_vars.width = width;
    s_vars.image = image;
    s_vars.other = other;
    runPlain(MP_task_ChannelConvertDifference, height);
}

void MP_UI_HslBlend(int width, int height, const uint16_t* source, uint16_t* destination, int type, float amount)
{
    // Indexed by type, so the order is part of the interface; the range check below keeps the
    // index inside the array.
    static constexpr MP_TaskFunc kTypes[] = {MP_task_HslBlend, MP_task_HslBlend2, MP_task_HslBlend3,
                                             MP_task_HslBlend4, MP_task_HslBlend5};
    if (badCall(source, destination, width, height) || type < 0 || type > 4)
        return;
    s_vars.width = width;
    s_vars.other = source;
    s_vars.image = destination;
    s_vars.amount = amount;
    runPlain(kTypes[type], height);
}

void MP_UI_calcGreyConversion(const uint16_t* source, uint16_t* destination, int width, int height, float position,
                              float strength)
{
    if (badCall(source, destination, width, height))
        return;
    // Positions wrap around the wheel; a non-finite one is red.
    float x = std::isfinite(position) ? std::fmod(position, 6.0f) : 0.0f;
    // fmod keeps the sign of its input: position -1 stays -1 and becomes 5 here.
    if (x < 0.0f)
        x += 6.0f;
    // A tiny negative remainder plus 6 can round to exactly 6.
    if (x >= 6.0f)
        x = 0.0f;
    // The neighbour of sector 5 is sector 0, which closes the wheel between magenta and red.
    const int k0 = (int)x % 6, k1 = ((int)x + 1) % 6;
    const float f = x - MP_floor(x);
    // Position 0.5 at strength 1 mixes red and yellow to the weights (1, 0.55, 0.1) with sum 1.65;
    // the pixel (10000, 20000, 30000) then gives 24000 / 1.65, about 14545. Lower strengths pull
    // all weights towards 0.5, and equal weights give the plain mean.
    for (int c = 0; c < 3; ++c)
        s_vars.weight[c] = ((1.0f - f) * kWheel[k0][c] + f * kWheel[k1][c]) * strength + (1.0f - strength) * 0.5f;
    s_vars.width = width;
    s_vars.other = source;
    s_vars.destination = destination;
    runPlain(MP_task_calcGreyConversion, height);
}
