// Layer blend modes: how an effect result e is laid over the unprocessed
// pixel o, and the opacity mix that follows. Per channel unless a mode mixes
// channels; 0.001 keeps divisions finite; channel sums are scaled by 0.333
// (0.33333 for overlay), not by an exact third.
#include "core/MP_calccl.h"

#include <utility>

// The inlining is forced so that the constant Mode of layerRows reaches the switches in
// layerMethod and blendChannel and each folds to one case. Callers that pass the mode at run time
// go through the same functions and keep the switches.
#define MP_ALWAYS_INLINE inline __attribute__((always_inline))

namespace {

constexpr float kEps = MP_EPSILON;

// ---- per-channel modes ------------------------------------------------------------------

inline float vividLight(float o, float e)
{
    // The dark half burns e with 2o, the light half dodges it with 2(1 - o). Near o = 0 the result
    // can lie far below 0: o = 0, e = 0.5 gives 1 - 0.5 / 0.001 = -499. The range is restored
    // later, by the clamp in layerMethodOpacity.
    if (o <= 0.5f)
        return 1.0f - (1.0f - e) / (2.0f * o + kEps);
    return e / (2.0f * (1.0f - o) + kEps);
}

inline float hardLightLike(float o, float e, bool low)
{
    // The caller picks the branch: hard light by o for one channel, overlay by the mean of e for
    // the whole pixel. Both formulas give e at o = 0.5 and o at e = 0.5, so hard light has no step
    // at its threshold.
    return low ? e * (2.0f * o) : 1.0f - 2.0f * (1.0f - o) * (1.0f - e);
}

MP_ALWAYS_INLINE float blendChannel(int mode, float o, float e)
{
    switch (mode) {
    case MP_BLEND_LIGHTEN: return MP_max(o, e);
    case MP_BLEND_DARKEN: return MP_min(o, e);
    case MP_BLEND_MULTIPLY: return o * e;
    case MP_BLEND_AVERAGE: return (e + o) * 0.5f;
    case MP_BLEND_LENGTH: return MP_sqrt(o * e * (e + o) * 0.5f);
    // Equals 2e - o, which doubles the effect's change: o = 0.4, e = 0.5 gives 0.6.
    case MP_BLEND_DOUBLE_DISTANCE: return (e - o) * 2.0f + o;
    case MP_BLEND_DIFFERENCE: return MP_fabs(e - o);
    // Peaks at 1 where e + o = 1 and falls off on both sides: e = o = 0.8 gives 1 - 0.6 = 0.4.
    case MP_BLEND_NEGATION: return 1.0f - MP_fabs((1.0f - e) - o);
    case MP_BLEND_SCREEN: return 1.0f - (1.0f - o) * (1.0f - e);
    case MP_BLEND_EXCLUSION: return e * (-2.0f * o) + (e + o);
    // The smaller value is squared and divided by the larger, so equal inputs come back nearly
    // unchanged and two zeros give 0 / 0.001 = 0.
    case MP_BLEND_SQUARE_DIVIDE: return o < e ? (o * o) / (e + kEps) : (e * e) / (o + kEps);
    case MP_BLEND_SOFT_LIGHT: {
        // Both branches are computed and selected: the source decides per
        // channel, which a branch predictor cannot follow on textured images.
        const float ep = MP_max(e, 0.0f);
        // low darkens and high brightens, both scaled by the distance of o from 0.5, where the
        // factor is 0 and ep comes back unchanged. With e = 0.25, o = 0.25 gives 0.25 - 0.5 *
        // 0.1875 = 0.156 and o = 0.75 gives 0.25 + 0.5 * 0.25 = 0.375. ep is held at 0 or above
        // because the square root of a negative e would be NaN.
        const float low = ep - ep * ep;
        const float high = MP_sqrt(ep) - ep;
        return ep + (2.0f * o - 1.0f) * (o <= 0.5f ? low : high);
    }
    case MP_BLEND_HARD_LIGHT: return hardLightLike(o, e, o <= 0.5f);
    case MP_BLEND_COLOR_DODGE: return e / ((1.0f - o) + kEps);
    case MP_BLEND_COLOR_BURN: return 1.0f - (1.0f - e) / (o + kEps);
    case MP_BLEND_LINEAR_DODGE: return e + o;
    case MP_BLEND_LINEAR_BURN: return e + o - 1.0f;
    case MP_BLEND_LINEAR_LIGHT: return 2.0f * o + e - 1.0f;
    case MP_BLEND_VIVID_LIGHT: return vividLight(o, e);
    case MP_BLEND_PIN_LIGHT: {
        // Limits e to the window from 2o - 1 to 2o: o = 0.2 caps e = 0.9 at 0.4, and o = 0.8 lifts
        // e = 0.3 to 0.6.
        const float lo = 2.0f * o - 1.0f;
        if (e < lo)
            return lo;
        const float hi = 2.0f * o;
        if (e > hi)
            return hi;
        return e;
    }
    // Apart from the epsilon this asks whether o + e reaches 1, since both halves of vividLight
    // cross 0.5 there.
    case MP_BLEND_HARD_MIX: return vividLight(o, e) < 0.5f ? 0.0f : 1.0f;
    case MP_BLEND_REFLECT: return (e * e) / ((1.0f - o) + kEps);
    // The divisor is floored at 0 before the epsilon is added, so an e above 1 cannot turn it
    // negative or make it vanish.
    case MP_BLEND_GLOW: return (o * o) / (MP_max(0.0f, 1.0f - e) + kEps);
    case MP_BLEND_PHOENIX: return MP_min(e, o) - MP_max(e, o) + 1.0f;
    case MP_BLEND_DIVIDE: return e / (o + kEps);
    case MP_BLEND_CUBIC: return MP_sqrt(o * o * o + e * e * e);
    case MP_BLEND_EUCLIDEAN: return MP_sqrt((o * o + e * e) * 0.5f);
    case MP_BLEND_INVERSE_ADD: return e * (1.0f - e) + o;
    default: return e;
    }
}

MP_ALWAYS_INLINE MP_float3 perChannel(int mode, MP_float3 o, MP_float3 e)
{
    return MP_float3{blendChannel(mode, o.x, e.x), blendChannel(mode, o.y, e.y), blendChannel(mode, o.z, e.z)};
}

// e weighted by w over o.
inline MP_float3 dominate(MP_float3 o, MP_float3 e, float w)
{
    // The weights add up to 1, so w = 0 returns o and w = 1 returns e.
    const float r = 1.0f - w;
    return MP_float3{e.x * w + o.x * r, e.y * w + o.y * r, e.z * w + o.z * r};
}

inline float spread(MP_float3 o, float mo)
{
    // Mean absolute distance of the channels from their mean mo: near 0 for greys, about 0.444 for
    // pure red (0.667 + 0.333 + 0.333, times 0.333).
    return 0.333f * (MP_fabs(mo - o.x) + MP_fabs(mo - o.y) + MP_fabs(mo - o.z));
}

// Handles the modes that need the whole pixel or pick channels, and hands the rest to
// blendChannel. Results are not clamped here.
MP_ALWAYS_INLINE MP_float3 layerMethod(int mode, MP_float3 o, MP_float3 e)
{
    switch (mode) {
    case MP_BLEND_COLOR_EXPAND: {
        // m is the mean of the effect, and half its distance from each source channel is taken off
        // e. With e = 0.6 in all channels and o = 0.2, the result is about 0.6 - 0.5 * 0.4 = 0.4;
        // the compress mode adds the same term and gives 0.8.
        const float m = (e.x + e.y + e.z) * 0.333f;
        return MP_float3{e.x - 0.5f * (m - o.x), e.y - 0.5f * (m - o.y), e.z - 0.5f * (m - o.z)};
    }
    case MP_BLEND_COLOR_COMPRESS: {
        const float m = (e.x + e.y + e.z) * 0.333f;
        return MP_float3{e.x + 0.5f * (m - o.x), e.y + 0.5f * (m - o.y), e.z + 0.5f * (m - o.z)};
    }
    case MP_BLEND_OVERLAY: {
        // One decision serves all three channels. For e = (0.9, 0.3, 0.2) the mean is about 0.47,
        // so the red channel takes the low formula too, although it is above 0.5 itself.
        const bool low = (e.x + e.y + e.z) * 0.33333f < 0.5f;
        return MP_float3{hardLightLike(o.x, e.x, low), hardLightLike(o.y, e.y, low), hardLightLike(o.z, e.z, low)};
    }
    case MP_BLEND_SHADOWS_DOMINATE: return dominate(o, e, 1.0f - (o.x + o.y + o.z) * 0.333f);
    case MP_BLEND_MIDTONES_DOMINATE:
        // The weight is 1 at a source mean of 0.5 and falls linearly to 0 at black and to about 0
        // at white.
        return dominate(o, e, 1.0f - 2.0f * MP_fabs(0.5f - (o.x + o.y + o.z) * 0.333f));
    case MP_BLEND_HIGHLIGHTS_DOMINATE: return dominate(o, e, (o.x + o.y + o.z) * 0.333f);
    case MP_BLEND_GREYS_DOMINATE: {
        const float mo = (o.x + o.y + o.z) * 0.333f;
        // The fourth power makes the weight drop quickly with colour: pure red has q of about
        // 0.556 and keeps a weight of about 0.096, while greys stay close to 1.
        const float q = 1.0f - spread(o, mo);
        return dominate(o, e, q * q * q * q);
    }
    case MP_BLEND_COLORS_DOMINATE: {
        const float mo = (o.x + o.y + o.z) * 0.333f;
        // The fourth root does the reverse and lifts small spreads: pure red, at 0.444, gets a
        // weight of about 0.82.
        return dominate(o, e, MP_sqrt(MP_sqrt(spread(o, mo))));
    }
    case MP_BLEND_RED_CHANNEL: return MP_float3{e.x, o.y, o.z};
    case MP_BLEND_GREEN_CHANNEL: return MP_float3{o.x, e.y, o.z};
    case MP_BLEND_BLUE_CHANNEL: return MP_float3{o.x, o.y, e.z};
    case MP_BLEND_NO_RED_CHANNEL: return MP_float3{o.x, e.y, e.z};
    case MP_BLEND_NO_GREEN_CHANNEL: return MP_float3{e.x, o.y, e.z};
    case MP_BLEND_NO_BLUE_CHANNEL: return MP_float3{e.x, e.y, o.z};
    default:
        // Ids without a blend mode return the effect unchanged, so this function accepts any int.
        if (mode <= 0 || mode >= MP_BLEND_MODE_COUNT)
            return e;
        return perChannel(mode, o, e);
    }
}

inline float clamp01(float v)
{
    // writePixel relies on this range: a value of 1.4 would become 91749 there and wrap to 26213
    // in 16 bits.
    if (v < 0.0f)
        return 0.0f;
    if (v > 1.0f)
        return 1.0f;
    return v;
}

MP_ALWAYS_INLINE MP_float3 layerMethodOpacity(int mode, MP_float3 o, MP_float3 e, float opacity)
{
    if (mode > 0)
        e = layerMethod(mode, o, e);
    // The mix runs on the unclamped blend result, and the order matters: linear dodge of o = 0.6
    // and e = 0.8 gives 1.4, which at opacity 0.5 mixes to 1.0, while clamping first would give
    // 0.8.
    if (opacity < 1.0f) {
        const float r = 1.0f - opacity;
        e = MP_float3{e.x * opacity + o.x * r, e.y * opacity + o.y * r, e.z * opacity + o.z * r};
    }
    return MP_float3{clamp01(e.x), clamp01(e.y), clamp01(e.z)};
}

// ---- layer pass ------------------------------------------------------------------------------

struct LayerPassVars {
    unsigned int width;
    const unsigned char* source;
    const unsigned char* effect;
    unsigned char* destination;
    // The effect has no stride or pixel size of its own; the tasks walk it with the destination's,
    // so both buffers must share one layout.
    size_t sourceStride, destinationStride;  // bytes per row
    unsigned int sourcePixel, destinationPixel;  // bytes per pixel
    int mode;
    float opacity;
};

// Shared by the band tasks through a pointer and overwritten by each MP_calcLayerPass call, so two
// passes must not overlap in time.
LayerPassVars s_layerVars;
TaskFuncParams s_layerTaskParams;

constexpr float kToUnit = 1.0f / 65535.0f;

inline MP_float3 readPixel(const unsigned short* px)
{
    return MP_float3{(float)px[0] * kToUnit, (float)px[1] * kToUnit, (float)px[2] * kToUnit};
}

inline void writePixel(unsigned short* px, MP_float3 v)
{
    // Truncates instead of rounding: 0.5 gives 32767. Only three channels are written; further
    // bytes of a destination pixel keep their content.
    px[0] = (unsigned short)(int)(65535.0f * v.x);
    px[1] = (unsigned short)(int)(65535.0f * v.y);
    px[2] = (unsigned short)(int)(65535.0f * v.z);
}

// The rows of a full layer pass for one mode: the mode is a template
// argument so the per-pixel code carries no mode dispatch.
template <int Mode, bool Geometry>
void layerRows(const LayerPassVars& v, MP_Params* params, int first, int end)
{
    // Steps in 16-bit units: 6 bytes per pixel give 3, 8 bytes give 4. The division is exact
    // because MP_calcLayerPass rejects odd sizes.
    const int spx = (int)v.sourcePixel / 2, dpx = (int)v.destinationPixel / 2;
    const float opacity = v.opacity;
    for (int y = first; y < end; ++y) {
        const auto* src = reinterpret_cast<const unsigned short*>(v.source + (size_t)y * v.sourceStride);
        const auto* eff = reinterpret_cast<const unsigned short*>(v.effect + (size_t)y * v.destinationStride);
        auto* dst = reinterpret_cast<unsigned short*>(v.destination + (size_t)y * v.destinationStride);
        for (unsigned int x = 0; x < v.width; ++x, src += spx, eff += dpx, dst += dpx) {
            const MP_float3 o = readPixel(src);
            MP_float3 r;
            if constexpr (Geometry) {
                // The three zeros stand for parameters that MP_calcGeometryMethodOpacity leaves
                // unnamed and does not read. The mask tables must already be prepared for this
                // image size, as they are indexed by x and y.
                const float t = MP_calcGeometryMethodOpacity((int)x, y, 0, 0, 0, params);
                if (t <= 0.0f) {
                    // Outside the mask the pixel is left as it was: the float
                    // round trip would lower 512 of the 65,536 codes by one.
                    dst[0] = src[0];
                    dst[1] = src[1];
                    dst[2] = src[2];
                    continue;
                }
                r = layerMethodOpacity(Mode, o, readPixel(eff), opacity);
                // The mask is a second mix, applied after the opacity mix and its clamp; a full
                // mask value skips it.
                if (t < 1.0f)
                    r = MP_calcGeometryMethodBlend(o, r, t);
            } else {
                r = layerMethodOpacity(Mode, o, readPixel(eff), opacity);
            }
            writePixel(dst, r);
        }
    }
}

typedef void (*LayerRowsFn)(const LayerPassVars&, MP_Params*, int, int);

template <int... Modes>
constexpr auto makeLayerRowTable(std::integer_sequence<int, Modes...>)
{
    // Two parallel arrays indexed by mode id. A new id below MP_BLEND_MODE_COUNT gets its entries
    // automatically, but without a case in layerMethod or blendChannel it blends as normal.
    struct Table {
        LayerRowsFn plain[sizeof...(Modes)];
        LayerRowsFn masked[sizeof...(Modes)];
    };
    return Table{{&layerRows<Modes, false>...}, {&layerRows<Modes, true>...}};
}

constexpr auto kLayerRows = makeLayerRowTable(std::make_integer_sequence<int, MP_BLEND_MODE_COUNT>{});

void MP_Task_LayerPass(TaskFuncParams tp)
{
    const LayerPassVars& v = *static_cast<const LayerPassVars*>(tp.vars);
    // Ids outside 1..42 blend as normal.
    const int mode = (v.mode > 0 && v.mode < MP_BLEND_MODE_COUNT) ? v.mode : 0;
    // The id is brought into range first because the tables are indexed without a further check.
    // The mask choice is made once per band, not per pixel.
    const LayerRowsFn rows = tp.params->geometry_needed > 0 ? kLayerRows.masked[mode] : kLayerRows.plain[mode];
    rows(v, tp.params, tp.first, tp.end);
}

// Opacity 0: the layer leaves the source as it is (bit for bit, without the
// float round trip).
void MP_Task_LayerPassKeepSource(TaskFuncParams tp)
{
    const LayerPassVars& v = *static_cast<const LayerPassVars*>(tp.vars);
    const int spx = (int)v.sourcePixel / 2, dpx = (int)v.destinationPixel / 2;
    for (int y = tp.first; y < tp.end; ++y) {
        const auto* src = reinterpret_cast<const unsigned short*>(v.source + (size_t)y * v.sourceStride);
        auto* dst = reinterpret_cast<unsigned short*>(v.destination + (size_t)y * v.destinationStride);
        // Row starts coincide when the pass works in place with equal pixel sizes; there is then
        // nothing to copy.
        if ((const void*)src == (const void*)dst)
            continue;
        for (unsigned int x = 0; x < v.width; ++x, src += spx, dst += dpx) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
}

// Mode 0 at full opacity without masks: the effect's channels as they are.
void MP_Task_LayerPassReduced(TaskFuncParams tp)
{
    const LayerPassVars& v = *static_cast<const LayerPassVars*>(tp.vars);
    const int dpx = (int)v.destinationPixel / 2;
    for (int y = tp.first; y < tp.end; ++y) {
        const auto* eff = reinterpret_cast<const unsigned short*>(v.effect + (size_t)y * v.destinationStride);
        auto* dst = reinterpret_cast<unsigned short*>(v.destination + (size_t)y * v.destinationStride);
        // The effect may already lie in the destination buffer, in which case the row is finished.
        if (eff == dst)
            continue;
        for (unsigned int x = 0; x < v.width; ++x, eff += dpx, dst += dpx) {
            dst[0] = eff[0];
            dst[1] = eff[1];
            dst[2] = eff[2];
        }
    }
}

}  // namespace

// Neither mixes nor clamps: linear burn of 0.2 and 0.3 returns -0.5, which the caller has to
// handle.
MP_float3 MP_calcLayerMethod(int mode, MP_float3 o, MP_float3 e) { return layerMethod(mode, o, e); }

MP_float3 MP_calcLayerMethodOpacity(int mode, MP_float3 o, MP_float3 e, float opacity)
{
    return layerMethodOpacity(mode, o, e, opacity);
}

// Runs one layer over the whole image and returns after the last band has finished: 0 on success,
// -2 for rejected arguments, in which case nothing is written.
int MP_calcLayerPass(unsigned int width, unsigned int height, const unsigned short* source,
                     const unsigned short* effect, unsigned short* destination, unsigned int sourceBytesPerPixel,
                     unsigned int destinationBytesPerPixel, int mode, float opacity, MP_Params* params)
{
    // Six bytes hold the three 16-bit channels the tasks touch, and an even size keeps pixels on
    // whole 16-bit steps.
    if (!source || !effect || !destination || !params || sourceBytesPerPixel < 6 || destinationBytesPerPixel < 6 ||
        (sourceBytesPerPixel & 1) || (destinationBytesPerPixel & 1))
        return -2;
    if (height > (unsigned int)INT32_MAX)
        return -2;
    s_layerVars.width = width;
    s_layerVars.source = reinterpret_cast<const unsigned char*>(source);
    s_layerVars.effect = reinterpret_cast<const unsigned char*>(effect);
    s_layerVars.destination = reinterpret_cast<unsigned char*>(destination);
    // Rows are taken as tightly packed, with no padding at their end.
    s_layerVars.sourceStride = (size_t)width * sourceBytesPerPixel;
    s_layerVars.destinationStride = (size_t)width * destinationBytesPerPixel;
    s_layerVars.sourcePixel = sourceBytesPerPixel;
    s_layerVars.destinationPixel = destinationBytesPerPixel;
    s_layerVars.mode = mode;
    s_layerVars.opacity = opacity;
    s_layerTaskParams = TaskFuncParams{};
    s_layerTaskParams.xEnd = (int32_t)width;
    s_layerTaskParams.params = params;
    s_layerTaskParams.vars = &s_layerVars;

    MP_TaskFunc pass = MP_Task_LayerPass;
    // Opacity 0 is tested first, as it leaves the source whatever the mode or mask. The plain copy
    // then needs all three conditions, since a blend mode, a partial opacity or a mask each
    // require the float path.
    if (opacity == 0.0f)
        pass = MP_Task_LayerPassKeepSource;
    else if (mode <= 0 && !(opacity < 1.0f) && params->geometry_needed <= 0)
        pass = MP_Task_LayerPassReduced;
    // Four bands per thread and a single wait: the pool hands the next band
    // to whichever thread is free, so a thread that the system slows down
    // does not hold the others at a barrier after every few rows. One thread
    // means one band.
    const int n = MP_UI_GetIdealThreadCount();
    const int bands = n > 1 ? 4 * n : 1;
    int start = 0;
    for (int i = 1; i <= bands; ++i) {
        const int end = MP_BandPlainEnd(i, bands, (int)height);
        // Bands without rows are not queued, which happens when there are more bands than rows.
        // start moves on only with a queued band, so the bands join without gaps or overlap.
        if (end > start) {
            s_layerTaskParams.first = start;
            s_layerTaskParams.end = end;
            s_layerTaskParams.index = i - 1;
            s_layerTaskParams.count = bands;
            C_AddTask(pass, s_layerTaskParams);
            start = end;
        }
    }
    // The tasks read s_layerVars and the caller's buffers, so the function must not return before
    // they are done.
    C_WaitTasks();
    return 0;
}
