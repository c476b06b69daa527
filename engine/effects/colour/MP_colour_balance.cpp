// White balance and colour temperature: the manual white balance (channels
// scaled so that a picked cast disappears), the automatic local white balance
// (the cast estimated per pixel from an edge-preserving weighted
// neighbourhood), the colour temperature (a black-body tint in fixed point,
// masked by luminance) and the time of day (a mean-luminance curve, the tint
// of the hour's temperature and its light curve).
#include <cmath>
#include <cstdlib>

#include "blocks/MP_calc_pickers.h"
#include "blocks/MP_calc_stats.h"
#include "effects/colour/MP_colour_drivers.h"
#include "core/MP_widerows.h"
#include "effects/colour/MP_colour_cast.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// Turns a luminance share into 14-bit fixed point, where 16384 stands for 1, cutting off the
// fraction: 0.3 becomes 4915. Sums of weight times 16-bit value are brought back with >> 14. With
// shares that add up to 1, such a sum is at most 65535 * 16384 and fits an int32_t.
inline int32_t lumWeight(float w) { return (int32_t)(16384.0f * w); }
inline uint32_t lumIndex(int32_t v) { return v < 0 ? 0u : (v > 65535 ? 65535u : (uint32_t)v); }

// ---- manual white balance ------------------------------------------------------------------

struct WhiteVars {
    MP_EffectFrameVars f;
    float white[3];
};
// Filled by the driver before it queues the bands, which read it through tp.vars. It must not
// change until the pass has ended.
WhiteVars s_white;

void MP_Task_calcPixelWhitebalanceReduced(TaskFuncParams tp)
{
    const WhiteVars& v = *(const WhiteVars*)tp.vars;
    // A channel's factor is the square of 1 + mean - channel, so a channel stronger than the mean
    // is lowered and a weaker one raised. A picked (0.8, 0.6, 0.4) gives m = 1.6 and the factors
    // 0.64, 1 and 1.44; a grey pick leaves the picture nearly as it is.
    const float m = 1.0f + (v.white[0] + v.white[1] + v.white[2]) * 0.33333f;
    float f[3];
    for (int c = 0; c < 3; ++c)
        f[c] = (m - v.white[c]) * (m - v.white[c]);
    // Band rows become indexes of single 16-bit values, three a pixel. The widening comes before
    // the multiplication, so large pictures do not overflow an int.
    const size_t end = (size_t)tp.end * (size_t)v.f.width * 3;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width * 3; i < end; i += 3)
        for (int c = 0; c < 3; ++c)
            v.f.destination[i + c] = MP_fxStoreClamped(MP_fxUnit(v.f.source[i + c]) * f[c]);
}

void MP_Task_calcPixelWhitebalance(TaskFuncParams tp)
{
    const WhiteVars& v = *(const WhiteVars*)tp.vars;
    // Divides by 3 where the reduced pass multiplies by 0.33333, so the two differ slightly: a
    // pure white pick gives a factor of 1 here and about 0.99998 there.
    const float m = 1.0f + (v.white[0] + v.white[1] + v.white[2]) / 3.0f;
    const MP_float3 f{(m - v.white[0]) * (m - v.white[0]), (m - v.white[1]) * (m - v.white[1]),
                      (m - v.white[2]) * (m - v.white[2])};
    MP_EffectFullRows(v.f, tp.params, WhitebalanceRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return MP_float3{c.x * f.x, c.y * f.y, c.z * f.z}; });
}

// ---- colour temperature and time of day ------------------------------------------------------

struct CastVars {
    MP_EffectFrameVars f;
    // Channel multipliers in 14-bit fixed point from MP_colorCastFactors; 16384 leaves a channel
    // unchanged.
    int32_t factor[3];
    int32_t wr, wg, wb;
    // Switches on the two power curves in castPixel. It has to agree with the table task that ran,
    // since MP_TaskPre1_calcPixelDaytime alone fills those curves.
    bool daytime;
    bool wide;  // AVX2 rows in the reduced colour temperature pass
};
CastVars s_cast;
// Exponents of the time of day, set by MP_calcPixelDaytime before runCast queues the table task
// that reads them. The colour temperature leaves them unread.
float s_lightExponent = 1.0f, s_lumExponent = 1.0f;

void MP_TaskPre1_calcPixelColorTemperature(TaskFuncParams tp)
{
    using namespace ColorTemperatureRows;
    // The mask's twelve values lie in pairs; the spline call below takes the first value of all
    // six pairs, then the second ones.
    const float* k = tp.params->p[Mask];
    for (int i = tp.first; i < tp.end; ++i) {
        float m = MP_cubicSpline(1, (float)i * MP_FX_UNIT, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5],
                                 k[7], k[9], k[11]);
        // An even spline comes back unclamped; the weight stays within 0..32767.
        m = m > 1.0f ? 1.0f : (m > 0.0f ? m : 0.0f);
        // The weight has 15 bits, so that castPixel can mix two 16-bit values in 32 bits: the
        // weight and its complement add up to 32767, and 65535 * 32767 = 2147385345 still fits an
        // int32_t.
        MP_itemp_table[i] = (int32_t)(32767.0f * m);
    }
}

void MP_TaskPre1_calcPixelDaytime(TaskFuncParams tp)
{
    // Fills the mask weights for the same entries first, because castPixel needs them with the
    // time of day too.
    MP_TaskPre1_calcPixelColorTemperature(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        // The light curve, looked up with the tinted value at the end of castPixel. The table
        // after it is the mean-luminance curve, which castPixel applies to the source value before
        // the tint. Positive exponents keep entry 0 at 0 in both.
        MP_itemp2_table[i] = (int32_t)(65535.0f * std::pow(x, s_lightExponent));
        MP_temp_table[i] = 65535.0f * std::pow(x, s_lumExponent);
    }
}

// The integer result of one pixel (16-bit source values in, 16-bit out).
inline void castPixel(const CastVars& v, const uint16_t* in, int32_t out[3])
{
    // The untinted value: the source itself, or the source after the mean-luminance curve for the
    // time of day. The tint, the mask index and the unmasked share of the mix all start from it.
    int32_t c1[3];
    if (v.daytime)
        for (int c = 0; c < 3; ++c)
            c1[c] = (int32_t)MP_temp_table[in[c]];
    else
        for (int c = 0; c < 3; ++c)
            c1[c] = in[c];
    int32_t t[3];
    for (int c = 0; c < 3; ++c) {
        // With a tint colour in 0..1 a factor stays near 27306 at most, so the product fits 32
        // bits. A factor of 24576 (1.5) takes 40000 to 60000, while 60000 would become 90000 and
        // is capped at 65535 in the next step.
        const int32_t x = (v.factor[c] * c1[c]) >> 14;
        t[c] = x < 0 ? 0 : (x > 65535 ? 65535 : x);
    }
    // The mask is looked up by the luminance before the tint, so the strength of the tint does not
    // shift which tones it reaches.
    const int32_t P = MP_itemp_table[lumIndex((v.wr * c1[0] + v.wg * c1[1] + v.wb * c1[2]) >> 14)];
    const int32_t U = 32767 - P;
    for (int c = 0; c < 3; ++c) {
        const int32_t lit = v.daytime ? MP_itemp2_table[t[c]] : t[c];
        // The weights add up to 32767 but the shift divides by 32768, so even an untinted value
        // drops by one or two: 20000 becomes 19999 and 65535 becomes 65533. castRowsWide repeats
        // this rounding exactly; a change here has to be made there as well.
        out[c] = (lit * P + U * c1[c]) >> 15;
    }
}

#ifdef HDRQ_WIDE_ROWS
// castPixel without the time of day, eight pixels at a time over the values
// [first, end) (a multiple of three apart): the luminance index from the
// pixels' separated channels, the mask weight gathered and spread over the
// channels, the rest on the interleaved values with the same integer
// operations. Every product stays in 32 bits as in castPixel, and the
// result, a mix of two values of 0..65535 whose weights add up to 32767,
// shifted by 15, fits 16 bits. Returns the first value not done.
HDRQ_WIDE size_t castRowsWide(const CastVars& v, size_t first, size_t end)
{
    const __m256i wr = _mm256_set1_epi32(v.wr), wg = _mm256_set1_epi32(v.wg), wb = _mm256_set1_epi32(v.wb);
    const int32_t* f = v.factor;
    // Eight pixels are 24 interleaved values in three vectors of eight. As eight is no multiple of
    // three, the vectors start with red, blue and green, and the factors are rotated to match.
    const __m256i factor[3] = {_mm256_setr_epi32(f[0], f[1], f[2], f[0], f[1], f[2], f[0], f[1]),
                               _mm256_setr_epi32(f[2], f[0], f[1], f[2], f[0], f[1], f[2], f[0]),
                               _mm256_setr_epi32(f[1], f[2], f[0], f[1], f[2], f[0], f[1], f[2])};
    const __m256i top = _mm256_set1_epi32(65535), zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(32767);
    size_t i = first;
    // Up to seven pixels at the end do not fill a block; they are left to the caller's scalar
    // loop, so nothing is read or written past the band.
    for (; i + 24 <= end; i += 24) {
        const uint16_t* in = v.f.source + i;
        __m256i r, g, b;
        MP_WideLoadRGB8(in, r, g, b);
        const __m256i lum = _mm256_srai_epi32(
            _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(wr, r), _mm256_mullo_epi32(wg, g)),
                             _mm256_mullo_epi32(wb, b)),
            14);
        // The same limits as lumIndex, needed before the gather because it reads the table at
        // whatever index it is given.
        const __m256i index = _mm256_max_epi32(_mm256_min_epi32(lum, top), zero);
        const __m256i P = _mm256_i32gather_epi32(MP_itemp_table, index, 4);
        __m256 Ps[3];
        // The casts reinterpret the bits without converting them: the integer weights travel
        // through a float shuffle unchanged, and each pixel's weight ends up beside its three
        // channels.
        MP_WideSpread3(_mm256_castsi256_ps(P), Ps);
        __m256i o[3];
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            // Widened as unsigned, so values from 32768 on stay positive in the 32-bit products.
            const __m256i c = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(in + 8 * k)));
            const __m256i x = _mm256_srai_epi32(_mm256_mullo_epi32(factor[k], c), 14);
            const __m256i t = _mm256_max_epi32(_mm256_min_epi32(x, top), zero);
            const __m256i pk = _mm256_castps_si256(Ps[k]);
            const __m256i uk = _mm256_sub_epi32(full, pk);
            o[k] = _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(t, pk), _mm256_mullo_epi32(uk, c)), 15);
        }
        MP_WideStore24(v.f.destination + i, o);
    }
    return i;
}
#endif

void MP_Task_calcPixelColorTemperatureReduced(TaskFuncParams tp)
{
    const CastVars& v = *(const CastVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width * 3;
    size_t first = (size_t)tp.first * (size_t)v.f.width * 3;
#ifdef HDRQ_WIDE_ROWS
    // The wide rows have no time-of-day curves, so that case goes wholly through castPixel.
    // Otherwise first moves to where the wide loop stopped and the scalar loop finishes the band.
    if (v.wide && !v.daytime)
        first = castRowsWide(v, first, end);
#endif
    for (size_t i = first; i < end; i += 3) {
        int32_t out[3];
        castPixel(v, v.f.source + i, out);
        for (int c = 0; c < 3; ++c)
            v.f.destination[i + c] = (uint16_t)out[c];
    }
}

void MP_Task_calcPixelColorTemperature(TaskFuncParams tp)
{
    const CastVars& v = *(const CastVars*)tp.vars;
    // The colour handed in is ignored: the pixel is read again as integers, so that this pass gets
    // the same fixed-point result as the reduced one before it is scaled back to float.
    MP_EffectFullRows(v.f, tp.params, ColorTemperatureRows::Shapes, tp.first, tp.end, [&](MP_float3, size_t i) {
        int32_t out[3];
        castPixel(v, v.f.source + i * 3, out);
        return MP_float3{(float)out[0] * MP_FX_UNIT, (float)out[1] * MP_FX_UNIT, (float)out[2] * MP_FX_UNIT};
    });
}
// The time of day runs the same bodies with its curves switched on.
void MP_Task_calcPixelDaytimeReduced(TaskFuncParams tp) { MP_Task_calcPixelColorTemperatureReduced(tp); }
void MP_Task_calcPixelDaytime(TaskFuncParams tp) { MP_Task_calcPixelColorTemperature(tp); }

int runCast(int w, int h, const uint16_t* source, uint16_t* destination, MP_Params* params, float kelvin,
            bool daytime)
{
    using namespace ColorTemperatureRows;
    // The time of day runs through here with its own entry's rows.
    static_assert(int(DaytimeRows::Mask) == Mask && int(DaytimeRows::Layer) == Layer &&
                  int(DaytimeRows::Shapes) == Shapes);
    // Comes before any state or table is touched, so a failure returns -1 with no pass queued.
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    float r, g, b;
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, kelvin);
    s_cast = CastVars{};
    MP_colorCastFactors(r, g, b, s_cast.factor);
    s_cast.wr = lumWeight(params->lumr);
    s_cast.wg = lumWeight(params->lumg);
    s_cast.wb = lumWeight(params->lumb);
    s_cast.daytime = daytime;
    s_cast.wide = MP_WideRows();
    // The tables must be complete before the main pass, whose pixels look up arbitrary entries and
    // not just those of their own band.
    MP_EffectTablePass(daytime ? MP_TaskPre1_calcPixelDaytime : MP_TaskPre1_calcPixelColorTemperature, &s_cast,
                       params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    s_cast.f.width = w;
    s_cast.f.height = h;
    s_cast.f.source = source;
    s_cast.f.destination = destination;
    MP_EffectSetBlend(s_cast.f, params, Layer);
    // Both flags pick the body: daytime must match s_cast.daytime, and full decides between the
    // shapes and blend of MP_EffectFullRows and a direct store of the tinted value.
    MP_TaskFunc pass = daytime ? (full ? MP_Task_calcPixelDaytime : MP_Task_calcPixelDaytimeReduced)
                               : (full ? MP_Task_calcPixelColorTemperature : MP_Task_calcPixelColorTemperatureReduced);
    MP_EffectMainPass(pass, &s_cast, params, h, 8);
    return 0;
}

// ---- automatic local white balance ---------------------------------------------------------

struct LocalWhiteVars {
    MP_EffectFrameVars f;  // destination: the scratch picture
    MP_Walk walk;
    // Share of the correction in the result, 0.45 at a slider of 1; the rest is the pixel itself.
    float strength;
    // One 16-bit luminance per pixel, written by the row pre-pass and read by the main pass. The
    // driver owns the buffer and frees it after the main pass.
    const uint16_t* lum;
};
LocalWhiteVars s_local;

void MP_TaskPre2_calcPixelLocalWhitebalance(TaskFuncParams tp)
{
    const LocalWhiteVars& v = *(const LocalWhiteVars*)tp.vars;
    const int32_t wr = lumWeight(tp.params->lumr), wg = lumWeight(tp.params->lumg), wb = lumWeight(tp.params->lumb);
    // The plane is const for the main pass; this pre-pass is its one writer, and each band writes
    // its own rows.
    uint16_t* lum = const_cast<uint16_t*>(v.lum);
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* px = v.f.source + i * 3;
        // There is no clamp here: the value fits 16 bits because the weights are shares of 1 and
        // add up to 16384 at most.
        lum[i] = (uint16_t)((px[0] * wr + px[1] * wg + px[2] * wb) >> 14);
    }
}

void MP_TaskPre1_calcPixelLocalWhitebalance(TaskFuncParams tp)
{
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        // Squares stand in for a gamma curve; localWhite looks up the neighbourhood's mean colour
        // here.
        MP_temp_table[i] = x * x;
        const float r = 1.0f / (x + 0.001f);
        // Weight by luminance difference: 1000 for equal luminance, 10 at a difference of 0.099,
        // about 1 at full range. This is what preserves edges, and the 0.001 keeps entry 0 from
        // dividing by zero.
        MP_temp4_table[65536 + i] = r;
        // The lower half mirrors the upper, so a signed difference can be added to 65536 and used
        // as an index without taking its absolute value.
        MP_temp4_table[65535 - i] = r;
    }
}

struct LocalWhiteSums {
    const uint16_t* src;
    const uint16_t* lum;
    // Shifted by the centre pixel's luminance l0, so that indexing with a neighbour's luminance
    // gives the weight of the difference. With l0 = 20000, a neighbour of 20500 reads entry 66036;
    // the extremes are entries 1 and 131071.
    const float* range;  // MP_temp4_table + 65536 - l0
    float S[3] = {0, 0, 0};
    float W = 0;
    void visit(int ky, int kx, size_t i)
    {
        // Kernel weight times luminance weight. The kernel table has its centre at [500][500], so
        // offsets must stay within 500 either way, which is why the driver caps the radius there.
        const float w = localexp[500 + ky][500 + kx] * range[lum[i]];
        const uint16_t* px = src + i * 3;
        S[0] += w * (float)px[0];
        S[1] += w * (float)px[1];
        S[2] += w * (float)px[2];
        W += w;
    }
};

inline MP_float3 localWhite(const LocalWhiteVars& v, MP_float3 c0, const LocalWhiteSums& s, bool full)
{
    // If no weight was gathered the mean stays black, every factor below becomes 1, and the pixel
    // keeps its colour.
    int a[3] = {0, 0, 0};
    if (s.W > 0.0f) {
        const float inv = full ? (MP_FX_UNIT / s.W) * 65535.0f : 1.0f / s.W;
        for (int c = 0; c < 3; ++c) {
            const float x = s.S[c] * inv;
            // Limited before it is used as a table index; a value that is not a number gives 0.
            a[c] = x >= 65535.0f ? 65535 : (x > 0.0f ? (int)x : 0);
        }
    }
    float q[3] = {MP_temp_table[a[0]], MP_temp_table[a[1]], MP_temp_table[a[2]]};
    // Dividing by the largest channel leaves the tint of the neighbourhood without its brightness,
    // so dark and bright surroundings of one colour correct alike. A black mean is left as it is
    // to avoid dividing by zero.
    const float m = MP_max(q[0], MP_max(q[1], q[2]));
    if (m > 0.0f) {
        const float inv = 1.0f / m;
        for (float& x : q)
            x *= inv;
    }
    // The rule of the manual white balance, mixed with the unchanged pixel. For q = (1, 0.8, 0.6)
    // the mean term is 1.8 and the squares are 0.64, 1 and 1.44; at a strength of 0.45 the
    // channels are scaled by 0.838, 1 and 1.198.
    const float mean = 1.0f + (q[0] + q[1] + q[2]) * 0.33333f;
    const float keep = 1.0f - v.strength;
    return MP_float3{c0.x * ((mean - q[0]) * (mean - q[0]) * v.strength + keep),
                     c0.y * ((mean - q[1]) * (mean - q[1]) * v.strength + keep),
                     c0.z * ((mean - q[2]) * (mean - q[2]) * v.strength + keep)};
}

void MP_Task_calcPixelLocalWhitebalance(TaskFuncParams tp)
{
    const LocalWhiteVars& v = *(const LocalWhiteVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, LocalWhitebalanceRows::Shapes, tp.first, tp.end, [&](MP_float3 c0, size_t i) {
        const int x = (int)(i % (size_t)v.f.width), y = (int)(i / (size_t)v.f.width);
        // Fresh sums for each pixel, with the range table centred on that pixel's own luminance.
        LocalWhiteSums s{v.f.source, v.lum, MP_temp4_table + 65536 - v.lum[i]};
        MP_WalkPixel(v.walk, x, y, s);
        return localWhite(v, c0, s, true);
    });
}

void MP_Task_calcPixelLocalWhitebalanceReduced_split(TaskFuncParams tp)
{
    const LocalWhiteVars& v = *(const LocalWhiteVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            LocalWhiteSums s{v.f.source, v.lum, MP_temp4_table + 65536 - v.lum[i]};
            walk(s);
            const MP_float3 ce = localWhite(v, MP_fxLoad(v.f.source + i * 3), s, false);
            // This is the scratch picture: neighbours are still read from the source, and results
            // stored there directly would enter the sums of later pixels.
            uint16_t* out = v.f.destination + i * 3;
            out[0] = MP_fxStoreClamped(ce.x);
            out[1] = MP_fxStoreClamped(ce.y);
            out[2] = MP_fxStoreClamped(ce.z);
        });
}

}  // namespace

// ---- helpers ----------------------------------------------------------------------------------

void MP_colorCastFactors(float r, float g, float b, int32_t f[3])
{
    // A factor is 1 + mean - channel, here not squared. The colour (1, 0.8, 0.6) gives a base of
    // 29491 and the factors 13107, 16384 and 19661, that is 0.8, 1 and 1.2.
    const int32_t base = (int32_t)(16384.0 * (double)(r + g + b) / 3.0) + 16384;
    f[0] = base - (int32_t)(16384.0f * r);
    f[1] = base - (int32_t)(16384.0f * g);
    f[2] = base - (int32_t)(16384.0f * b);
}

// Maps the slider's 0..1 to 1000..16500 kelvin; 0.5 gives 8750.
float MP_colorTemperatureKelvin(float slider) { return 1000.0f + 15500.0f * slider; }

void MP_daytimeAt(float slider, float* temperatureShare, float* brightness)
{
    // One entry per hour from 0 to 24. The 25th lets the interpolation read g + 1 in the last
    // hour.
    static const float kShare[25] = {0.25f, 0.25f, 0.26f, 0.28f, 0.32f, 0.38f,   0.43f,   0.42f, 0.41f,
                                     0.38f, 0.36f, 0.3538f, 0.3538f, 0.36f, 0.38f, 0.41f, 0.43f, 0.45f,
                                     0.35f, 0.31f, 0.28f, 0.26f, 0.25f, 0.25f, 0.25f};
    static const float kLight[25] = {0.0f,  0.08f, 0.15f, 0.3f,  0.55f, 0.7f,  0.8f,  0.86f, 0.92f,
                                     0.95f, 0.98f, 1.01f, 1.0f,  0.98f, 0.95f, 0.91f, 0.86f, 0.8f,
                                     0.7f,  0.55f, 0.3f,  0.15f, 0.08f, 0.0f,  0.0f};
    float s = slider;
    // Written as a negation so that a value that is not a number also becomes 0.
    if (!(s >= 0.0f))
        s = 0.0f;
    if (s > 1.0f)
        s = 1.0f;
    // The 0.9999 keeps the hour below 24 at the slider's end. A slider of 0.5 gives hour 11.9988,
    // hence g = 11 and f = 0.9988: a share of 0.3538, about 6484 kelvin, and a brightness of about
    // 1.
    const float hour = 24.0f * s * 0.9999f;
    int g = (int)hour;
    if (g > 23)
        g = 23;
    const float f = hour - (float)g;
    *temperatureShare = (1.0f - f) * kShare[g] + f * kShare[g + 1];
    *brightness = (1.0f - f) * kLight[g] + f * kLight[g + 1];
}

// ---- drivers ------------------------------------------------------------------------------------

int MP_calcPixelWhitebalance(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace WhitebalanceRows;
    // Refused arguments return 0, the same as a finished run; -1 is kept for a failed preparation.
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    s_white = WhiteVars{};
    for (int c = 0; c < 3; ++c)
        s_white.white[c] = params->p[Colour][2 + c];
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    s_white.f.width = w;
    s_white.f.height = h;
    s_white.f.source = source;
    s_white.f.destination = destination;
    MP_EffectSetBlend(s_white.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelWhitebalance : MP_Task_calcPixelWhitebalanceReduced, &s_white, params,
                      h, 8);
    return 0;
}

int MP_calcPixelColorTemperature(unsigned int width, unsigned int height, unsigned short* source,
                                 unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorTemperatureRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runCast((int)width, (int)height, source, destination, params,
                   MP_colorTemperatureKelvin(params->p[Temperature][0]), false);
}

int MP_calcPixelDaytime(unsigned int width, unsigned int height, unsigned short* source,
                        unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace DaytimeRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    float share, light;
    MP_daytimeAt(params->p[Time][0], &share, &light);
    // Full light (1) gives an exponent of 1 and so no change, darkness (0) gives 1.995, squared to
    // about 3.98. Squaring from 1 upwards darkens the night hours more steeply without a jump at
    // 1.
    float eb = (light * -0.5f + 1.0f) * 1.99f + 0.005f;
    if (eb >= 1.0f)
        eb *= eb;
    const float mu = MP_UI_GetAverageLuminance(source, (float)width, (float)height);
    s_lightExponent = eb;
    // An average of 0.5 gives 1, a dark picture of 0.2 gives 0.49 and is lifted, a bright one of
    // 0.8 gives 1.51 and is lowered.
    s_lumExponent = (mu - 0.5f) * 1.7f + 1.0f;
    return runCast((int)width, (int)height, source, destination, params, share * 15500.0f + 1000.0f, true);
}

int MP_calcPixelLocalWhitebalance(unsigned int width, unsigned int height, unsigned short* source,
                                  unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace LocalWhitebalanceRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const float kf = 500.0f * params->p[Radius][0] * params->previewscalingfactor * params->unit_kernel_multiplier;
    // The range is tested before the conversion, so a huge, negative or undefined radius never
    // reaches the cast. The cap of 500 is the reach of the kernel table.
    int ks = (kf > 0.0f && kf < 501.0f) ? (int)kf : (kf >= 501.0f ? 500 : 0);
    // At least 1, since the next step divides by it. That step cuts the radius to a multiple of
    // the loop step: 50 with a step of 8 becomes 48.
    const int ls = MP_imax(1, MP_calcLoopstep(params->loopstep, ks, params));
    ks -= ks % ls;
    if (ks < 1)
        ks = 1;
    // Taken from the final radius, so it has to follow the rounding and the minimum above.
    const float scale = MP_WalkGaussScale(ks);

    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    // Either allocation may have failed, and freeing a null lum does nothing. The scratch picture
    // is not freed here or on the later exits.
    if (!scratch || !lum) {
        std::free(lum);
        return -1;
    }
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(lum);
        return -1;
    }
    s_local = LocalWhiteVars{};
    s_local.f.width = w;
    s_local.f.height = h;
    s_local.f.source = source;
    s_local.f.destination = scratch;
    s_local.lum = lum;
    s_local.walk = MP_WalkSetup(w, h, ks, ls, MP_UI_GetPanoramaMode() != 0, params);
    // The luminance plane, the kernel weights and the range table must all be ready before the
    // main pass, which reads the three for each neighbour it visits.
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelLocalWhitebalance, &s_local, params, h);
    MP_WalkKernelWeights(ks, scale, MP_imax(ks, s_local.walk.widest));
    MP_EffectTablePass(MP_TaskPre1_calcPixelLocalWhitebalance, &s_local, params);
    s_local.strength = 0.45f * params->p[Strength][0];
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectSetBlend(s_local.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelLocalWhitebalance : MP_Task_calcPixelLocalWhitebalanceReduced_split,
                      &s_local, params, h, 1);
    // The destination is written only now, when no pixel needs the source any more, so the walk's
    // input stays intact even if both are one buffer.
    MP_EffectCopyResult(destination, scratch, w, h);
    std::free(lum);
    return 0;
}
