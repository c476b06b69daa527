// The exposure kernels the model runs by name: the synthetic exposure (a
// brighter or darker version of a picture from one slider), the re-exposure
// through a 16-bit power table, the colour-space conversion of the RAW
// import in integer arithmetic, and the RAW import's combined pass
// (luminance smoothing, dark-area greying, white balance and colour space in
// one read and one write). None of them blends, masks or reports progress.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "effects/tone/MP_tone_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/tone/MP_tone.h"
#include "effects/tone/MP_tone_rows.h"
#include "core/kernelthreads.h"

namespace {

// State shared by the drivers below. Each sets the members its own tasks read and leaves the
// others as they were, so a task must not rely on a member its driver does not fill.
struct ExposureVars {
    MP_EffectFrameVars f;
    float synthetic_strength, synthetic_exponent;
    float reexpose_inverse, reexpose_power;  // the exponent's two factors
    uint16_t* reexpose_table;
    int neighbourhood_radius;
    float denoise_strength, white_red, white_green, white_blue, dark_weight;
};
// Shared like the curves' state: one driver at a time. MP_reExposeTable stays out of it by using
// an instance of its own.
ExposureVars s_vars;

// ---- synthetic exposure ----------------------------------------------------------------------

void MP_TaskPre1_calcPixelSyntheticExposePicture(TaskFuncParams tp)
{
    const ExposureVars& v = *(const ExposureVars*)tp.vars;
    // Holds the factor x^(e - 1) rather than x^e, so that multiplying a channel by it lifts the
    // luminance x to about x^e and keeps the channel ratios. When brightening, the exponent is
    // negative and entry 0 becomes infinite; the offset on the luminance in syntheticRows keeps
    // lookups away from it.
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, v.synthetic_exponent - 1.0f);
}

template <bool Brighten>
void syntheticRows(const TaskFuncParams& tp)
{
    const ExposureVars& v = *(const ExposureVars*)tp.vars;
    const MP_Params* p = tp.params;
    const float c = v.synthetic_strength;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const MP_float3 px = MP_fxLoad(v.f.source + i * 3);
        // The offset makes the index of a black pixel 65 instead of 0, since 0.001 * 65535 = 65.5.
        // It can also push white past the end of the table, hence the limit in the lookup.
        const float L = p->lumr * px.x + p->lumg * px.y + p->lumb * px.z + 0.001f;
        const float f = MP_temp_table[std::min((int)(L * 65535.0f), 65535)];
        const float ch[3] = {px.x, px.y, px.z};
        uint16_t* out = v.f.destination + i * 3;
        for (int k = 0; k < 3; ++k) {
            if (Brighten) {
                // Strength 0.5 has exponent 0.5: a grey of 0.25 gets a factor of about 2 and ends
                // near 0.5 + 0.25 = 0.75. No term is negative here, so the upper limit is enough.
                const float r = ch[k] * f + 0.5f * c;
                out[k] = r > 1.0f ? (uint16_t)65535 : (uint16_t)(int)(65535.0f * r);
            } else {
                // Strength 0.5 has exponent 2: a grey of 0.25 gets a factor of about 0.25 and ends
                // near 0.0625 - 0.0625 = 0. The subtraction can go below zero, so both ends are
                // limited.
                const float r = ch[k] * f - 0.125f * c;
                // A luminance just above full scale lifts the factor over 1.
                out[k] = r < 0.0f ? (uint16_t)0 : (r > 1.0f ? (uint16_t)65535 : (uint16_t)(int)(65535.0f * r));
            }
        }
    }
}

void MP_Task1_calcPixelSyntheticExposePicture(TaskFuncParams tp) { syntheticRows<true>(tp); }
void MP_Task2_calcPixelSyntheticExposePicture(TaskFuncParams tp) { syntheticRows<false>(tp); }

// ---- re-exposure ---------------------------------------------------------------------------------

void MP_TaskPre_calcPixelReExposePicture(TaskFuncParams tp)
{
    const ExposureVars& v = *(const ExposureVars*)tp.vars;
    // One exponent for the whole table: below 1 it brightens, above 1 it darkens. Both ends of the
    // table stay fixed at 0 and 65535 for any positive exponent.
    const double e = (double)(v.reexpose_inverse * v.reexpose_power);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        v.reexpose_table[i] = (uint16_t)(int)(std::pow((double)x, e) * 65535.0);
    }
}

void MP_Task_calcPixelReExposePicture(TaskFuncParams tp)
{
    const ExposureVars& v = *(const ExposureVars*)tp.vars;
    const uint16_t* t = v.reexpose_table;
    const size_t end = (size_t)tp.end * (size_t)v.f.width * 3;
    // Counts samples, not pixels, as the three channels share one table. Each result depends on
    // its own sample alone, so source and destination may be the same picture.
    for (size_t i = (size_t)tp.first * (size_t)v.f.width * 3; i < end; ++i)
        v.f.destination[i] = t[v.f.source[i]];
}

// ---- colour-space conversion ----------------------------------------------------------------------

inline uint16_t clamp16(int64_t x) { return x < 0 ? (uint16_t)0 : (x > 65535 ? (uint16_t)65535 : (uint16_t)x); }

void MP_Task_calcPixelColorSpaceConversion(TaskFuncParams tp)
{
    const ExposureVars& v = *(const ExposureVars*)tp.vars;
    int64_t A[9], B[9];
    for (int j = 0; j < 9; ++j) {
        // Fixed point with 10 fractional bits, cut off towards zero: 0.4124 becomes 422. The two
        // matrices together add 20 bits, which the shifts by 8 and by 12 take away again. Changing
        // one of these numbers means changing the others.
        A[j] = (int32_t)(1024.0f * tp.params->p[ColorSpaceConversionRows::ToXYZ][j]);
        B[j] = (int32_t)(1024.0f * tp.params->p[ColorSpaceConversionRows::FromXYZ][j]);
    }
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        const int64_t R = in[0], G = in[1], Bl = in[2];
        // 64-bit sums: large matrix entries cannot overflow; for colour-space
        // matrices the values are those of 32-bit arithmetic.
        const int64_t x = (A[0] * R + A[1] * G + A[2] * Bl) >> 8;
        // The intermediate values keep two extra bits and are not limited. With two identity
        // matrices a sample of 40000 gives 1024 * 40000 >> 8 = 160000 here and 1024 * 160000 >> 12
        // = 40000 below.
        const int64_t y = (A[3] * R + A[4] * G + A[5] * Bl) >> 8;
        const int64_t z = (A[6] * R + A[7] * G + A[8] * Bl) >> 8;
        uint16_t* out = v.f.destination + i * 3;
        out[0] = clamp16((B[0] * x + B[1] * y + B[2] * z) >> 12);
        out[1] = clamp16((B[3] * x + B[4] * y + B[5] * z) >> 12);
        out[2] = clamp16((B[6] * x + B[7] * y + B[8] * z) >> 12);
    }
}

// ---- combined pre-pass ------------------------------------------------------------------------------

inline uint16_t clampFloat16(float x) { return x < 0.0f ? (uint16_t)0 : (x > 65535.0f ? (uint16_t)65535 : (uint16_t)(int)x); }

void MP_Task_calcPixelCombinedPrePass(TaskFuncParams tp)
{
    const ExposureVars& v = *(const ExposureVars*)tp.vars;
    const MP_Params* p = tp.params;
    const int W = v.f.width, Ht = v.f.height;
    // Weights with 14 fractional bits. When they sum to one, the largest sum is about 16383 *
    // 65535, which fits into 32 bits; white comes out a few levels below 65535.
    const int32_t wr = (int)(16383.0f * p->lumr), wg = (int)(16383.0f * p->lumg), wb = (int)(16383.0f * p->lumb);
    const float s = v.denoise_strength;
    // Strength 1 gives amp 1 and u 1, the strongest smoothing; strength 0 gives amp 11 and u 0,
    // which leaves the colours unchanged. A negative strength switches the smoothing off, and u is
    // then not used.
    const float Y = s * s * s * s;
    const float u = std::pow(s, 0.25f);
    const float amp = 1.0f + 10.0f * (1.0f - Y);
    // Each gain is one plus the mean of the three settings minus the channel's own, so equal
    // settings give about 1 and a higher one lowers its channel. Red 0.2 with the others at 0
    // gives about 0.867 for red and 1.067 for green and blue.
    const float m = (v.white_red + v.white_green + v.white_blue) * 0.33333f + 1.0f;
    const float gr = m - v.white_red, gg = m - v.white_green, gb = m - v.white_blue;
    const float k = v.dark_weight;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    const int r = v.neighbourhood_radius;
    // Integer luminance of the rows around the current one, each computed
    // once per row instead of once per neighbour.
    const int span = 2 * r + 1;
    // Local to the task, so bands do not share it. Empty when the smoothing is off.
    std::vector<int> lumRows(s >= 0.0f ? (size_t)span * (size_t)W : 0);
    for (int y = tp.first; y < tp.end; ++y) {
        if (s >= 0.0f)
            for (int dy = -r; dy <= r; ++dy) {
                const int yy = y + dy;
                // The slot of a row outside the picture keeps old values; the neighbour loop below
                // skips the same rows and so does not read them. Rows beyond the band but inside
                // the picture are read, which is why the source must stay unchanged during the
                // pass.
                if (yy < 0 || yy >= Ht)
                    continue;
                const uint16_t* row = v.f.source + (size_t)yy * (size_t)W * 3;
                int* l = lumRows.data() + (size_t)(dy + r) * (size_t)W;
                for (int x = 0; x < W; ++x)
                    l[x] = (wr * row[3 * x] + wg * row[3 * x + 1] + wb * row[3 * x + 2]) >> 14;
            }
        for (int x = 0; x < W; ++x) {
            const uint16_t* in = v.f.source + ((size_t)y * (size_t)W + (size_t)x) * 3;
            float C[3] = {(float)in[0], (float)in[1], (float)in[2]};
            float L = (p->lumr * C[0] + p->lumg * C[1] + p->lumb * C[2]) * MP_FX_UNIT;
            if (s >= 0.0f) {
                int64_t sum = 0;
                int count = 0, lo = 65535, hi = 0;
                for (int dy = -r; dy <= r; ++dy) {
                    const int yy = y + dy;
                    if (yy < 0 || yy >= Ht)
                        continue;
                    const int* lrow = lumRows.data() + (size_t)(dy + r) * (size_t)W;
                    for (int dx = -r; dx <= r; ++dx) {
                        int xx = x + dx;
                        // In panorama mode the left and right edges are neighbours. The remainder
                        // of a negative number is negative in C++, hence the added W: column -1 at
                        // a width of 100 becomes 99. Otherwise the neighbour is left out and count
                        // gets smaller, but the pixel itself is counted, so the mean does not
                        // divide by zero.
                        if (xx < 0 || xx >= W) {
                            if (!panorama)
                                continue;
                            xx = (xx % W + W) % W;
                        }
                        const int l = lrow[xx];
                        sum += l;
                        ++count;
                        lo = std::min(lo, l);
                        hi = std::max(hi, l);
                    }
                }
                // Equal luminance all around leaves nothing to smooth.
                if (hi - lo > 0) {
                    // The share of the original that is kept: strong local contrast counts as
                    // detail. A range of 6553 levels is about 0.1; at strength 1 that keeps a
                    // tenth, at strength 0.5 amp is about 10.4 and D reaches 1, so the pixel stays
                    // as it is.
                    const float D = std::min((float)(hi - lo) * MP_FX_UNIT * amp, 1.0f);
                    // Mean luminance of the neighbourhood over the pixel's own. Multiplying all
                    // channels by it evens out brightness but not colour noise. The 0.001 keeps
                    // the divisor above zero for a black pixel.
                    const float ratio = ((float)sum / (float)count * MP_FX_UNIT) /
                                        ((float)(int)(L * 65535.0f) * MP_FX_UNIT + 0.001f);
                    for (float& c : C)
                        c = u * (c * D + c * ratio * (1.0f - D)) + (1.0f - u) * c;
                    // The dark areas are judged by the smoothed colour, so the luminance has to be
                    // taken again.
                    L = (p->lumr * C[0] + p->lumg * C[1] + p->lumb * C[2]) * MP_FX_UNIT;
                }
            }
            if (L < 0.5f) {
                // Pulls dark colours towards a grey of the same luminance, more strongly the
                // darker they are. At L = 0.25 t is 0.5 and w2 0.25, so with full weight k a
                // quarter of each channel is replaced by grey; at L = 0.5 the effect fades to
                // nothing.
                const float t = 2.0f * (0.5f - L);
                const float w2 = t * t;
                for (float& c : C)
                    c = k * (c * (1.0f - w2) + w2 * 65535.0f * L) + (1.0f - k) * c;
            }
            // White balance comes after smoothing and greying, and from here on values may leave
            // the 16-bit range. They stay floats through both matrices and are limited once, when
            // stored.
            C[0] *= gr;
            C[1] *= gg;
            C[2] *= gb;
            const float* a = p->p[CombinedPrePassRows::ToXYZ];
            const float* b = p->p[CombinedPrePassRows::FromXYZ];
            const float X = a[0] * C[0] + a[1] * C[1] + a[2] * C[2];
            const float Yc = a[3] * C[0] + a[4] * C[1] + a[5] * C[2];
            const float Z = a[6] * C[0] + a[7] * C[1] + a[8] * C[2];
            uint16_t* out = v.f.destination + ((size_t)y * (size_t)W + (size_t)x) * 3;
            out[0] = clampFloat16(b[0] * X + b[1] * Yc + b[2] * Z);
            out[1] = clampFloat16(b[3] * X + b[4] * Yc + b[5] * Z);
            out[2] = clampFloat16(b[6] * X + b[7] * Yc + b[8] * Z);
        }
    }
}

void setImages(int w, int h, const unsigned short* source, unsigned short* destination)
{
    // Renews the frame part alone; exponents, tables and strengths set before this call remain
    // valid.
    s_vars.f = MP_EffectFrameVars{};
    s_vars.f.width = w;
    s_vars.f.height = h;
    s_vars.f.source = source;
    s_vars.f.destination = destination;
}

}  // namespace

void MP_reExposeTable(float a, float b, uint16_t* table)
{
    // The entries in bands: a power in double precision for each of 65,536
    // entries takes a millisecond and more on one core, and the alignment
    // builds one for the master and each nearly black or white frame besides
    // the re-exposure's own. Queued past a cancel request, unlike an effect's
    // pass: a caller gets the whole table it asked for.
    ExposureVars v{};
    // The exponent is ((1.5 - b) / (1.5 - a))^1.3, so equal values give the identity apart from
    // rounding. Both must stay below 1.5. With a = 0.5 and b = 1 it is about 0.41, and a level of
    // 0.25 rises to about 0.57.
    v.reexpose_inverse = 1.0f / std::pow(1.0f - a + 0.5f, 1.3f);
    v.reexpose_power = std::pow(1.0f - b + 0.5f, 1.3f);
    v.reexpose_table = table;
    TaskFuncParams tp{};
    tp.vars = &v;
    MP_RunWholeTablePass(MP_TaskPre_calcPixelReExposePicture, tp, 65536);
}

// ---- drivers -----------------------------------------------------------------------------------------

int MP_calcPixelSyntheticExposePicture(unsigned int width, unsigned int height, unsigned short* source,
                                       unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const float e = params->p[SyntheticExposePictureRows::Exposure][0];
    const bool brighten = e > 0.5f;
    // The distance from the middle, scaled to 0..1 for a slider within 0..1. A slider of 0.75
    // gives c = 0.5 and the exponent 1 / 2, one of 0.25 gives the same c and the exponent 2.
    // Exactly 0.5 takes the darkening path with c = 0 and exponent 1, a factor of 1 without an
    // offset.
    const float c = brighten ? (e - 0.5f) * 2.0f : (0.5f - e) * 2.0f;
    s_vars.synthetic_exponent = brighten ? 1.0f / (2.0f * c + 1.0f) : 2.0f * c + 1.0f;
    // Fills the global MP_temp_table from synthetic_exponent; the picture pass below depends on
    // the finished table.
    MP_EffectTablePass(MP_TaskPre1_calcPixelSyntheticExposePicture, &s_vars, params);
    setImages((int)width, (int)height, source, destination);
    s_vars.synthetic_strength = c;
    MP_EffectGroupPass(brighten ? MP_Task1_calcPixelSyntheticExposePicture : MP_Task2_calcPixelSyntheticExposePicture,
                       &s_vars, params, (int)height);
    return 0;
}

int MP_calcPixelReExposePicture(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    uint16_t* table = static_cast<uint16_t*>(MP_EffectAlloc(65536, 2, 1));
    if (!table)
        return -1;
    MP_reExposeTable(params->p[ReExposePictureRows::From][0], params->p[ReExposePictureRows::To][0], table);
    s_vars.reexpose_table = table;
    setImages((int)width, (int)height, source, destination);
    MP_EffectGroupPass(MP_Task_calcPixelReExposePicture, &s_vars, params, (int)height);
    // The rows read the table through s_vars, so it is released after the picture pass.
    std::free(table);
    return 0;
}

int MP_calcPixelColorSpaceConversion(unsigned int width, unsigned int height, unsigned short* source,
                                     unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    setImages((int)width, (int)height, source, destination);
    MP_EffectMainPass(MP_Task_calcPixelColorSpaceConversion, &s_vars, params, (int)height, 0);
    return 0;
}

int MP_calcPixelCombinedPrePass(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // The smoothing reads neighbouring rows of the source, so the result goes to a separate
    // picture and is copied afterwards; a destination equal to the source would otherwise feed
    // finished rows back in. The task writes three 16-bit samples per pixel, hence at least 6
    // bytes.
    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp));
    if (!scratch)
        return -1;
    setImages(w, h, source, scratch);
    // One pixel to each side, a 3 by 3 neighbourhood. The task derives its row buffer and loops
    // from this value.
    s_vars.neighbourhood_radius = 1;
    using namespace CombinedPrePassRows;
    s_vars.denoise_strength = params->p[Denoise][0];
    s_vars.white_red = params->p[WhiteBalance][0];
    s_vars.white_green = params->p[WhiteBalance][1];
    s_vars.white_blue = params->p[WhiteBalance][2];
    s_vars.dark_weight = params->p[DarkAreas][0];
    MP_EffectMainPass(MP_Task_calcPixelCombinedPrePass, &s_vars, params, h, 0);
    MP_EffectCopyResult(destination, scratch, w, h);
    return 0;
}
