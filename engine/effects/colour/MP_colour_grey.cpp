// Grey conversions: the greyscale conversion (the channel mean scaled by a
// weight over hue and saturation) and the black-and-white conversion (black
// or white by a luminance percentile of the neighbourhood, mixed with the
// source by a mask curve).
#include <cstring>

#include "effects/colour/MP_colour_drivers.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"

namespace {

// ---- greyscale ------------------------------------------------------------------------------

struct GreyVars {
    MP_EffectFrameVars f;
    // Entry 6 repeats entry 0, so greyOf can blend hue[band] with hue[band + 1] in the last band
    // without a wrap.
    float hue[7];  // red, yellow, green, cyan, blue, violet, red again
};
// One file-wide instance: the driver fills it before the main pass and the row tasks only read it.
// Two runs at the same time would overwrite each other's settings.
GreyVars s_grey;

// The grey value of 16-bit channels taken as floats, in 16-bit units.
inline float greyOf(const GreyVars& v, float R, float G, float B)
{
    // Hue and saturation are ratios, so the 16-bit scale cancels out. A black pixel skips the
    // block, keeps s = 0 and returns 0.
    const float M = MP_max(R, MP_max(G, B));
    float s = 0.0f, W = v.hue[0];
    if (M > 0.0f) {
        float D = M - MP_min(R, MP_min(G, B));
        // Equal channels would divide by zero below. With the small D the hue becomes 0 and the
        // saturation 0.001 / M, which is next to nothing on this scale.
        if (!(D > 0.0f))
            D = 0.001f;
        s = D / M;
        float k;
        if (R == M)
            k = (G - B) / D;
        else if (G == M)
            k = (B - R) / D + 2.0f;
        else
            k = (R - G) / D + 4.0f;
        float h = 60.0f * k;
        if (h < 0.0f)
            h += 360.0f;
        // The clamp keeps band + 1 within the seven entries even if rounding pushes the hue to
        // 360.
        int band = (int)(h * (1.0f / 60.0f));
        band = band < 0 ? 0 : (band > 5 ? 5 : band);
        const float t = h - 60.0f * (float)band;
        // Linear blend between the two nearest hue weights: a hue of 90 gives band 1 and t = 30,
        // so W is the mean of the yellow and the green weight.
        W = ((60.0f - t) * v.hue[band] + t * v.hue[band + 1]) * 0.016666668f;
    }
    // Saturation decides how much the hue weight counts, so grey pixels keep their plain mean.
    // Pure red (60000, 0, 0) with hue[0] = 1.5 has s = 1 and gives 1.5 * 0.3333 * 60000, about
    // 29997.
    return (s * W + (1.0f - s)) * 0.3333f * (R + G + B);
}

void MP_Task_calcPixelGreyscaleReduced(TaskFuncParams tp)
{
    const GreyVars& v = *(const GreyVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width * 3;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width * 3; i < end; i += 3) {
        const uint16_t* in = v.f.source + i;
        const float g = greyOf(v, (float)in[0], (float)in[1], (float)in[2]);
        // The range is limited before the cast, because converting a float outside the integer
        // type's range is undefined. Weights above 1 can push a bright pixel over 65535.
        const uint16_t o = g < 0.0f ? 0 : (g > 65535.0f ? 65535 : (uint16_t)(int)g);
        v.f.destination[i] = v.f.destination[i + 1] = v.f.destination[i + 2] = o;
    }
}

void MP_Task_calcPixelGreyscale(TaskFuncParams tp)
{
    const GreyVars& v = *(const GreyVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, GreyscaleRows::Shapes, tp.first, tp.end, [&](MP_float3, size_t i) {
        // The grey is taken from the raw 16-bit values, as in the reduced pass, and not from the
        // loaded colour that the callback is handed. Both passes therefore share greyOf and its
        // scale.
        const uint16_t* in = v.f.source + i * 3;
        float g = greyOf(v, (float)in[0], (float)in[1], (float)in[2]) * MP_FX_UNIT;
        g = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
        return MP_float3{g, g, g};
    });
}

// ---- black and white -----------------------------------------------------------------------------

struct BlackWhiteVars {
    MP_EffectFrameVars f;
    MP_Walk walk;
    float white_point;
    const uint16_t* lum;  // 0..255 per pixel
};
BlackWhiteVars s_bw;

void MP_TaskPre2_calcPixelBlackWhite(TaskFuncParams tp)
{
    const BlackWhiteVars& v = *(const BlackWhiteVars*)tp.vars;
    // Weights in 14-bit fixed point: 0.5 becomes 8192. With weights summing to 1, the largest sum
    // is 65535 * 16384 = 1073725440, which still fits a 32-bit int. The shift by 14 undoes the
    // scale and the shift by 8 leaves 0..255.
    const int32_t wr = (int32_t)(16384.0f * tp.params->lumr), wg = (int32_t)(16384.0f * tp.params->lumg),
                  wb = (int32_t)(16384.0f * tp.params->lumb);
    // This pre-pass is the one writer of the plane; the main pass reads it through the const
    // pointer. Tasks write only the pixels of their own rows.
    uint16_t* lum = const_cast<uint16_t*>(v.lum);
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* px = v.f.source + i * 3;
        lum[i] = (uint16_t)(((uint32_t)((px[0] * wr + px[1] * wg + px[2] * wb) >> 14) & 0xFFFFu) >> 8);
    }
}

void MP_TaskPre1_calcPixelBlackWhite(TaskFuncParams tp)
{
    using namespace BlackWhiteRows;
    // The mask row holds its curve points as alternating pairs, while the table builder takes the
    // six even entries first and then the six odd ones.
    const float* k = tp.params->p[Mask];
    MP_cubicSplineTable(tp.first, tp.end, MP_temp2_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7],
                        k[9], k[11]);
}

// The neighbourhood's luminance histogram. The occupied bins are kept as a
// 256-bit set, so the threshold search and the clearing after each pixel
// visit only the bins a pixel touched (the same result as scanning and
// clearing all 256).
struct Histogram {
    const uint16_t* lum;
    int bins[256];
    uint64_t occupied[4] = {0, 0, 0, 0};
    int n = 0;
    Histogram() { std::memset(bins, 0, sizeof bins); }
    void visit(int, int, size_t i)
    {
        const int b = lum[i] & 255;
        ++bins[b];
        // Bin 130, for example, is bit 2 of word 2. The bit must be set with each count: threshold
        // and clear look only at bins marked here.
        occupied[b >> 6] |= 1ull << (b & 63);
        ++n;
    }
    // The upper edge of the bin in which the cumulative count passes the
    // quota; a quota of every sample (or more) stops after the last bin: 1.
    float threshold(float whitePoint) const
    {
        const float qf = (float)n * whitePoint;
        // The quota is bounded before the conversion to int. A negative one returns threshold 0,
        // which every luminance from 0 up reaches, so the pixel turns white.
        const int quota = qf < 0.0f ? -1 : (qf >= 2147483647.0f ? 2147483647 : (int)qf);
        if (quota < 0)
            return 0.0f;
        int sum = 0;
        for (int word = 0; word < 4; ++word)
            for (uint64_t m = occupied[word]; m != 0; m &= m - 1) {
                const int b = word * 64 + __builtin_ctzll(m);
                sum += bins[b];
                // With 100 samples and a white point of 0.5 the quota is 50. If the 51st sample
                // falls in bin 127, the result is 128 / 256 = 0.5.
                if (sum > quota)
                    return (float)(b + 1) * 0.00390625f;
            }
        return 1.0f;
    }
    void clear()
    {
        for (int word = 0; word < 4; ++word) {
            for (uint64_t m = occupied[word]; m != 0; m &= m - 1)
                bins[word * 64 + __builtin_ctzll(m)] = 0;
            occupied[word] = 0;
        }
        n = 0;
    }
};

// Expects hist to hold exactly this pixel's neighbourhood and empties it again, so the caller can
// go straight on to the next pixel. The mask value C mixes: 0 keeps the source colour, 1 gives
// pure black or white.
inline MP_float3 blackWhite(const BlackWhiteVars& v, const MP_Params* p, MP_float3 c0, Histogram& hist)
{
    const float L = p->lumr * c0.x + p->lumg * c0.y + p->lumb * c0.z;
    const float T = L >= hist.threshold(v.white_point) ? 1.0f : 0.0f;
    hist.clear();
    const float C = MP_temp2_table[MP_fxLevel(L * 65535.0f)];
    return MP_float3{c0.x * (1.0f - C) + T * C, c0.y * (1.0f - C) + T * C, c0.z * (1.0f - C) + T * C};
}

void MP_Task_calcPixelBlackWhite(TaskFuncParams tp)
{
    const BlackWhiteVars& v = *(const BlackWhiteVars*)tp.vars;
    Histogram hist;
    hist.lum = v.lum;
    MP_EffectFullRows(v.f, tp.params, BlackWhiteRows::Shapes, tp.first, tp.end, [&](MP_float3 c0, size_t i) {
        // The walk needs coordinates, so column and row are recovered from the pixel index.
        MP_WalkPixel(v.walk, (int)(i % (size_t)v.f.width), (int)(i / (size_t)v.f.width), hist);
        return blackWhite(v, tp.params, c0, hist);
    });
}

void MP_Task_calcPixelBlackWhiteReduced(TaskFuncParams tp)
{
    const BlackWhiteVars& v = *(const BlackWhiteVars*)tp.vars;
    Histogram hist;
    hist.lum = v.lum;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 c0 = MP_fxLoad(v.f.source + i * 3);
            // The walk must fill the histogram before blackWhite reads and clears it.
            walk(hist);
            MP_fxStore3(v.f.destination + i * 3, blackWhite(v, tp.params, c0, hist));
        });
}

}  // namespace

int MP_calcPixelGreyscale(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace GreyscaleRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    s_grey = GreyVars{};
    static constexpr Row kShares[6] = {RedShare, YellowShare, GreenShare, CyanShare, BlueShare, VioletShare};
    // A slider at 0.5 gives the neutral weight 1; the range 0..1 becomes 0..2.
    for (int k = 0; k < 6; ++k)
        s_grey.hue[k] = 2.0f * params->p[kShares[k]][0];
    s_grey.hue[6] = s_grey.hue[0];
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    s_grey.f.width = w;
    s_grey.f.height = h;
    s_grey.f.source = source;
    s_grey.f.destination = destination;
    MP_EffectSetBlend(s_grey.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelGreyscale : MP_Task_calcPixelGreyscaleReduced, &s_grey, params, h, 4);
    return 0;
}

int MP_calcPixelBlackWhite(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace BlackWhiteRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const float kf = 500.0f * params->p[Radius][0] * params->previewscalingfactor * params->unit_kernel_multiplier;
    // The comparisons bound kf before the cast: anything not above 0, and not-a-number too, gives
    // 0, and 501 or more gives 500.
    int ks = (kf > 0.0f && kf < 501.0f) ? (int)kf : (kf >= 501.0f ? 500 : 0);
    const int ls = MP_imax(1, MP_calcLoopstep(params->loopstep, ks, params));
    // The radius becomes a multiple of the step: 25 with step 4 gives 24. A radius below the step
    // drops to 0 and is raised to 1.
    ks -= ks % ls;
    if (ks < 1)
        ks = 1;
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectScratch(w, h, 4));
    if (!lum)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    s_bw = BlackWhiteVars{};
    s_bw.f.width = w;
    s_bw.f.height = h;
    s_bw.f.source = source;
    s_bw.f.destination = destination;
    s_bw.lum = lum;
    s_bw.walk = MP_WalkSetup(w, h, ks, ls, MP_UI_GetPanoramaMode() != 0, params);
    // The luminance plane must be complete before the main pass starts, since a pixel's walk also
    // reads rows that belong to other tasks. Frame size, source and lum have to be set before this
    // call.
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelBlackWhite, &s_bw, params, h);
    MP_EffectTablePass(MP_TaskPre1_calcPixelBlackWhite, &s_bw, params);
    s_bw.white_point = params->p[WhitePoint][0];
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectSetBlend(s_bw.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelBlackWhite : MP_Task_calcPixelBlackWhiteReduced, &s_bw, params, h, 4);
    return 0;
}
