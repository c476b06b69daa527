// The soft layer effects: soft contrast ("Weicher Kontrast"), soft details
// ("Weiche Details"), soft contour ("Weiche Kontur") and the edge-light
// distribution ("Randlicht-Verteilung"). Each builds a one-channel layer (the
// luminance, the sign of local contrast, or a frame of edge values), blurs it
// strongly and gives every pixel a gain from its blurred layer value, masked
// by a curve over luminance. All four read and write the picture passed as
// the destination; the source argument is not read.
#include <cmath>
#include <cstdlib>

#include "blocks/MP_calc_blur.h"
#include "effects/soft/MP_soft_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/soft/MP_soft_rows.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// Selects what the shared driver runSoft does for each effect: how the layer is made, how far the
// strength slider reaches, how wide the blur is and which gain formula applies. Data flows from
// the destination picture into the 16-bit layer, through the blur, and back into the same picture
// as a gain per pixel. The layer must therefore be complete before the gain pass starts to
// overwrite the pixels it was made from. All passes share s_soft and the curve table
// MP_temp2_table, both filled by runSoft first.
enum class Soft { Contrast, Detail, Contour, Border };

// Set up by runSoft before the passes, which read it as const through tp.vars; the buffers behind
// its pointers belong to runSoft.
struct SoftVars {
    MP_EffectFrameVars f;  // source = destination = the driver's destination
    Soft kind;
    // Signed, with 0 for no effect. For contrast, contour and edge light a negative value inverts
    // the layer and the gain uses the magnitude; for details the sign goes into the gain itself.
    float strength;
    // Holds 0..32767, the positive half of the signed type; 16384 stands for about 0.5.
    int16_t* layer;
    const uint16_t* colmap;  // contrast and details in the adaptive mode, else null
    float left_light, right_light, top_light, bottom_light;
    int geometryRow;
    uint16_t* luma;   // soft contour: (R + 2G + B) >> 2 per pixel
    int32_t* colsum;  // soft contour: luma summed over the rows y-3..y+3 inside the picture
};
// One instance for the whole program, so two calls of these effects must not overlap.
SoftVars s_soft;

// ---- layer ---------------------------------------------------------------------------------

inline int32_t halfLuminance(const SoftVars& v, const MP_Params* p, const uint16_t* px, size_t i)
{
    // Yields half of the 16-bit luminance, so that it fits the signed layer: with weights that add
    // up to 1, a grey of 40000 gives about 20000.
    uint32_t y;
    if (v.colmap) {
        const uint16_t* m = v.colmap + i * 3;
        // The map's weights have twice the scale of the fixed ones below, so each product is
        // halved before adding; both branches then share the shift by 15.
        y = (((uint32_t)m[1] * px[1]) >> 1) + (((uint32_t)m[0] * px[0]) >> 1) + (((uint32_t)m[2] * px[2]) >> 1);
    } else {
        y = (uint32_t)(int32_t)(16384.0f * p->lumg) * px[1] + (uint32_t)(int32_t)(16384.0f * p->lumr) * px[0] +
            (uint32_t)(int32_t)(16384.0f * p->lumb) * px[2];
    }
    y >>= 15;
    // Weights that add up to more than 1 could pass the signed 16-bit limit, so the value is
    // capped.
    return y > 32767u ? 32767 : (int32_t)y;
}

// The weights 1, 2, 1 add up to 4, so the result after the shift fits 16 bits again. The contour
// effect uses this instead of the weights in the parameters.
inline int32_t contourLuma(const uint16_t* px) { return ((int32_t)px[0] + 2 * (int32_t)px[1] + (int32_t)px[2]) >> 2; }

// Soft contour: the luma of every pixel, then its sums over seven rows.
void MP_TaskPre3_calcPixelSoftContour(TaskFuncParams tp)
{
    const SoftVars& v = *(const SoftVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i)
        v.luma[i] = (uint16_t)contourLuma(v.f.source + i * 3);
}

// Reads up to three rows above and below its band, so the luma pass must have finished for the
// whole picture. Seven rows add up to at most 458745.
void MP_TaskPre4_calcPixelSoftContour(TaskFuncParams tp)
{
    const SoftVars& v = *(const SoftVars*)tp.vars;
    const int w = v.f.width, h = v.f.height;
    for (int y = tp.first; y < tp.end; ++y) {
        int32_t* out = v.colsum + (size_t)y * (size_t)w;
        for (int x = 0; x < w; ++x)
            out[x] = 0;
        for (int yy = MP_imax(0, y - 3); yy <= MP_imin(h - 1, y + 3); ++yy) {
            const uint16_t* in = v.luma + (size_t)yy * (size_t)w;
            for (int x = 0; x < w; ++x)
                out[x] += in[x];
        }
    }
}

// The sign of local contrast over the 7 x 7 window clipped to the picture,
// without the centre: the sum of differences is N * l0 minus the window's
// other lumas, all in exact integers.
void contourRow(const SoftVars& v, int y)
{
    const int w = v.f.width, h = v.f.height;
    // Number of window rows inside the picture: 7 in the interior, 4 in the first and last row of
    // a picture at least four rows high.
    const int ny = MP_imin(h - 1, y + 3) - MP_imax(0, y - 3) + 1;
    const int32_t* cs = v.colsum + (size_t)y * (size_t)w;
    const uint16_t* lrow = v.luma + (size_t)y * (size_t)w;
    // Starts with the window of x = 0, columns 0 to 3. From then on each pixel adds the column
    // entering on the right and removes the one leaving on the left, so the cost does not depend
    // on the window's width.
    int32_t S = 0;
    for (int xx = 0; xx <= MP_imin(w - 1, 3); ++xx)
        S += cs[xx];
    for (int x = 0; x < w; ++x) {
        if (x > 0) {
            if (x + 3 < w)
                S += cs[x + 3];
            if (x - 4 >= 0)
                S -= cs[x - 4];
        }
        const int nx = MP_imin(w - 1, x + 3) - MP_imax(0, x - 3) + 1;
        // The centre is not counted as its own neighbour.
        const int32_t N = nx * ny - 1;
        const int32_t l0 = lrow[x];
        // S still includes the centre, so l0 is taken out first. A pixel of 1000 among 48
        // neighbours of 990 gives 48000 - 47520 = 480, a mean difference of 10.
        int32_t D = N * l0 - (S - l0);
        // Integer division truncates toward 0, so a mean difference below one level counts as no
        // contrast. N is 0 just for a picture of a single pixel.
        if (N > 0)
            D /= N;
        const int32_t sigma = D < 0 ? -16383 : (D > 0 ? 16383 : 0);
        // Positive strength maps the signs to 1, 16384 and 32767; negative strength mirrors them
        // to 32766, 16383 and 0.
        v.layer[(size_t)y * (size_t)w + (size_t)x] = (int16_t)(v.strength >= 0.0f ? 16384 + sigma : 16383 - sigma);
    }
}

void MP_TaskPre2_calcPixelSoft(TaskFuncParams tp)
{
    const SoftVars& v = *(const SoftVars*)tp.vars;
    const int w = v.f.width, h = v.f.height;
    const uint16_t* img = v.f.source;
    // Contour works by whole rows because its window sum is carried from pixel to pixel.
    if (v.kind == Soft::Contour) {
        for (int y = tp.first; y < tp.end; ++y)
            contourRow(v, y);
        return;
    }
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * (size_t)w + (size_t)x;
            // Pixels inside the frame keep this middle value in the edge-light layer. It is about
            // 0.5, where the overlay gain is close to 1, so the centre of the picture stays nearly
            // unchanged where the blur does not reach.
            int32_t out = 16384;
            switch (v.kind) {
            case Soft::Contrast:
            case Soft::Detail: {
                const int32_t l = halfLuminance(v, tp.params, img + i * 3, i);
                // Negative contrast inverts the luminance, so dark surroundings brighten a pixel
                // instead of darkening it.
                out = (v.kind == Soft::Contrast && v.strength < 0.0f) ? 32767 - l : l;
                break;
            }
            case Soft::Contour: break;  // by rows above
            case Soft::Border: {
                float e;
                bool edge = true;
                // The order of the tests decides the corners: they belong to the top and bottom
                // rows, not to the sides.
                if (y == 0)
                    e = v.top_light;
                else if (y == h - 1)
                    e = v.bottom_light;
                else if (x == w - 1)
                    e = v.right_light;
                else if (x == 0)
                    e = v.left_light;
                else {
                    e = 0.0f;
                    edge = false;
                }
                if (edge) {
                    // A slider outside 0..1 from a damaged preset must not wrap the 16-bit layer.
                    e = e > 1.0f ? 1.0f : (e > 0.0f ? e : 0.0f);
                    // An edge value of 0.75 gives 24575, or 8192 when negative strength inverts
                    // it.
                    const int32_t val = (int32_t)(32767.0f * e);
                    out = v.strength < 0.0f ? 32767 - val : val;
                }
                break;
            }
            }
            v.layer[i] = (int16_t)out;
        }
}

// ---- gain ------------------------------------------------------------------------------------

inline float overlayGain(float L, float beta, float s)
{
    // The overlay formula: a layer value of 0.5 returns L itself, a higher one brightens and a
    // lower one darkens. The halves for dark and bright L meet at L = 0.5.
    const float o = L < 0.5f ? 2.0f * L * beta : 1.0f - 2.0f * (1.0f - L) * (1.0f - beta);
    const float a = std::fabs(s);
    // Turns the overlay result into a factor for all channels, with 0.001 avoiding a division by 0
    // in black. L = 0.25, beta = 0.75 and s = 1 give 0.375 / 0.251, about 1.49.
    const float G = 1.0f - a + a * o / (0.001f + L);
    // Strengths above 1 make the first term negative, so the factor can fall below 0 and is held
    // there.
    return G < 0.0f ? 0.0f : G;
}

// Compares the pixel with its blurred surroundings. L = 0.36 over beta = 0.25 gives about 1.20 at
// strength 1 and about 0.80 at -1, so positive strength widens the difference and negative
// strength reduces it.
inline float detailGain(float L, float beta, float s) { return 1.0f - s + s * std::sqrt(L / (beta + 0.001f)); }

// The luminance of normalised channels.
inline float memberLuminance(const SoftVars& v, const MP_Params* p, MP_float3 c, size_t i)
{
    // Contour weighs the channels as its layer did, and the edge light takes their plain mean; the
    // other two use the map or the weights in the parameters, as their layer did.
    switch (v.kind) {
    case Soft::Contour: return (c.x + 2.0f * c.y + c.z) * 0.25f;
    case Soft::Border: return (c.x + c.y + c.z) * 0.33333f;
    default: break;
    }
    if (v.colmap) {
        const uint16_t* m = v.colmap + i * 3;
        return ((float)m[0] * MP_FX_UNIT15) * c.x + ((float)m[1] * MP_FX_UNIT15) * c.y +
               ((float)m[2] * MP_FX_UNIT15) * c.z;
    }
    return p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
}

inline MP_float3 softEffect(const SoftVars& v, const MP_Params* p, MP_float3 c, size_t i)
{
    const float L = memberLuminance(v, p, c, i);
    const float beta = (float)v.layer[i] * MP_FX_UNIT15;
    // The curve over luminance gives the share of the effect: at 0 the pixel stays as it is, at 1
    // it takes the full gain.
    const float m = MP_temp2_table[MP_fxLevel(65535.0f * L)];
    float ch[3] = {c.x, c.y, c.z};
    if (v.kind == Soft::Detail) {
        const float G = detailGain(L, beta, v.strength);
        for (float& x : ch) {
            float t = G * x;
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            x = x * (1.0f - m) + m * t;
        }
    } else {
        const float G = overlayGain(L, beta, v.strength);
        // The overlay gain is not negative, so just the upper end needs a limit here; the detail
        // gain above can be negative and is clamped at both ends.
        for (float& x : ch)
            x = x * (1.0f - m) + m * MP_min(1.0f, G * x);
    }
    return MP_float3{ch[0], ch[1], ch[2]};
}

void MP_TaskLayer_calcPixelSoft(TaskFuncParams tp)
{
    const SoftVars& v = *(const SoftVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_EffectFullRows(v.f, tp.params, v.geometryRow, tp.first, tp.end,
                      [&](MP_float3 c, size_t i) { return softEffect(v, p, c, i); });
}

// Used when neither blending nor geometry is needed. It works in place, which is possible because
// each pixel depends on itself and on the finished layer alone.
void MP_TaskLayer_calcPixelSoftReduced(TaskFuncParams tp)
{
    const SoftVars& v = *(const SoftVars*)tp.vars;
    const MP_Params* p = tp.params;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        uint16_t* px = v.f.destination + i * 3;
        // Contour goes through the normalised path; the other kinds are computed directly on
        // 16-bit values below.
        if (v.kind == Soft::Contour) {
            MP_fxStore3(px, softEffect(v, p, MP_fxLoad(px), i));
            continue;
        }
        const float R = px[0], G = px[1], B = px[2];
        float L16;
        if (v.kind == Soft::Border) {
            L16 = 65535.0f * ((R + G + B) * 0.33333f * MP_FX_UNIT);
        } else if (v.colmap) {
            const uint16_t* m = v.colmap + i * 3;
            L16 = ((float)m[0] * MP_FX_UNIT15) * R + ((float)m[1] * MP_FX_UNIT15) * G + ((float)m[2] * MP_FX_UNIT15) * B;
        } else {
            L16 = p->lumr * R + p->lumg * G + p->lumb * B;
        }
        const float L = v.kind == Soft::Border ? (R + G + B) * 0.33333f * MP_FX_UNIT : L16 * MP_FX_UNIT;
        const float m = MP_temp2_table[MP_fxLevel(L16)];
        const float beta = (float)v.layer[i] * MP_FX_UNIT15;
        const bool detail = v.kind == Soft::Detail;
        const float gain = detail ? detailGain(L, beta, v.strength) : overlayGain(L, beta, v.strength);
        // Mixing the pixel with its gained value by m equals one multiplication by this factor, so
        // it is worked out once for the three channels.
        const float k = (1.0f - m) + m * gain;
        for (int c = 0; c < 3; ++c) {
            const float x = (float)px[c] * k;
            // The comparisons send negative values and NaN to 0 before the conversion to an
            // integer.
            px[c] = x > 65535.0f ? 65535 : (x > 0.0f ? (uint16_t)(int)x : 0);
        }
    }
}

// The positions of the curve, blend and geometry rows in the parameter block, which differ between
// the effects.
struct Member {
    Soft kind;
    int splineRow, blendRow, geometryRow;
};

// Runs one effect from buffers to the gain pass. Strength and Smoothing are read through the
// edge-light rows for every kind, so these two must keep the same positions in all four effects.
int runSoft(const Member& mb, int w, int h, uint16_t* destination, unsigned sbpp, unsigned dbpp, MP_Params* params)
{
    using namespace SoftBorderlightRows;
    const auto& p = params->p;
    const bool layered = mb.kind == Soft::Contrast || mb.kind == Soft::Detail;
    int16_t* layer = nullptr;
    uint16_t* colmap = nullptr;
    uint16_t* luma = nullptr;
    int32_t* colsum = nullptr;
    // The edge light takes its layer from the shared scratch memory, which is not freed here; the
    // other kinds allocate their own.
    if (mb.kind == Soft::Border) {
        layer = static_cast<int16_t*>(MP_EffectScratch(w, h, 2));
        if (!layer)
            return -1;
    } else {
        layer = static_cast<int16_t*>(MP_EffectAlloc(w, h, 2));
        if (layered)
            colmap = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
        if (mb.kind == Soft::Contour && layer) {
            luma = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
            colsum = static_cast<int32_t*>(MP_EffectAlloc(w, h, 4));
        }
        // Any missing buffer ends the call before the picture is touched. Freeing a null pointer
        // does nothing, so the buffers need no separate tests.
        if (!layer || (layered && !colmap) || (mb.kind == Soft::Contour && (!luma || !colsum))) {
            std::free(layer);
            std::free(colmap);
            std::free(luma);
            std::free(colsum);
            return -1;
        }
    }
    auto release = [&] {
        if (mb.kind != Soft::Border)
            std::free(layer);
        std::free(colmap);
        std::free(luma);
        std::free(colsum);
    };
    if (MP_calcPrepareGeometry(w, h, mb.geometryRow, params) != 0) {
        release();
        return -1;
    }
    SoftVars& v = s_soft;
    // Clears pointers left by the previous call; an old map would otherwise switch the luminance
    // to the adaptive branch.
    v = SoftVars{};
    v.kind = mb.kind;
    v.geometryRow = mb.geometryRow;
    v.layer = layer;
    // The slider's middle, 0.5, gives strength 0 and with it a gain of 1 for each kind; the ends
    // give 4, 1, 3 and 4 in either direction.
    switch (mb.kind) {
    case Soft::Contrast: v.strength = 8.0f * p[Strength][0] - 4.0f; break;
    case Soft::Detail: v.strength = 2.0f * p[Strength][0] - 1.0f; break;
    case Soft::Contour: v.strength = 6.0f * p[Strength][0] - 3.0f; break;
    case Soft::Border: v.strength = 8.0f * p[Strength][0] - 4.0f; break;
    }
    if (layered && MP_UI_GetAdaptiveLumPerPixelMode() > 0) {
        MP_calcTMcalcColmap(destination, colmap, w, h, (int)sbpp, (int)dbpp, p[Smoothing][0]);
        // Set just in the adaptive mode: the passes test this pointer, not the mode, to choose
        // their weights.
        v.colmap = colmap;
    }
    // Slider value 0 means full light at that edge. The four values matter for the edge light
    // alone; no other kind reads them.
    v.left_light = 1.0f - p[Left][0];
    v.right_light = 1.0f - p[Right][0];
    v.top_light = 1.0f - p[Top][0];
    v.bottom_light = 1.0f - p[Bottom][0];
    v.f.width = w;
    v.f.height = h;
    v.f.source = destination;
    v.f.destination = destination;
    v.luma = luma;
    v.colsum = colsum;
    MP_EffectSplineTable(MP_temp2_table, params, mb.splineRow);
    // Two separate passes, because the column sums read luma rows from neighbouring bands.
    if (mb.kind == Soft::Contour) {
        MP_EffectMainPass(MP_TaskPre3_calcPixelSoftContour, &v, params, h, 0);
        MP_EffectMainPass(MP_TaskPre4_calcPixelSoftContour, &v, params, h, 0);
    }
    MP_EffectMainPass(MP_TaskPre2_calcPixelSoft, &v, params, h, 0);

    // The blur width as a share of the longer side. All kinds but contrast have a minimum above 0,
    // so for contrast a smoothing of 0 means no blur.
    float F = 0.0f;
    switch (mb.kind) {
    case Soft::Contrast: F = 0.25f * p[Smoothing][0]; break;
    case Soft::Detail: F = 0.01f + 0.25f * p[Smoothing][0]; break;
    case Soft::Contour: F = 0.05f + 0.05f * p[Smoothing][0]; break;
    case Soft::Border: F = 0.05f + 0.25f * p[Smoothing][0]; break;
    }
    const float half = (float)MP_imax(w, h) * F * 0.5f;
    // An even size, or 0 for values that are negative, NaN or far too large. A side of 6000 with
    // contrast smoothing 0.5 gives F = 0.125, half = 375 and K = 750.
    const int K = 2 * ((half > 0.0f && half < 1.0e6f) ? (int)half : 0);
    if (K > 0) {
        // Panorama mode takes another blur routine, driven by a private parameter block so that
        // the caller's settings stay as they are. The edge light keeps the ordinary blur, as its
        // layer is a frame along the picture's borders.
        if (mb.kind != Soft::Border && MP_UI_GetPanoramaMode() != 0) {
            MP_Params block{};
            MP_ParamRowWriter(block).slider(BoxBlurRows::Radius, (float)K).slider(BoxBlurRows::Passes, 2.0f);
            MP_BlurSignedShortBufferNoClip(w, h, layer, layer, 2, 2, &block);
        } else {
            MP_MT_BlurSignedShortBufferKernelSize(K, 2, w, h, layer, layer, 2, 2);
        }
    }
    const bool full = MP_EffectFullPassNeeded(params, mb.blendRow);
    MP_EffectSetBlend(v.f, params, mb.blendRow);
    // The gain pass comes last because it overwrites the picture the layer was made from.
    MP_EffectMainPass(full ? MP_TaskLayer_calcPixelSoft : MP_TaskLayer_calcPixelSoftReduced, &v, params, h, 8);
    release();
    return 0;
}

// Arguments that fail the check return 0 with nothing done; -1 from runSoft means that memory or
// the geometry could not be prepared.
int soft(const Member& mb, unsigned int width, unsigned int height, unsigned short* source,
         unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runSoft(mb, (int)width, (int)height, destination, sbpp, dbpp, params);
}

}  // namespace

int MP_calcPixelSoftContrast(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    return soft({Soft::Contrast, 2, 3, 4}, width, height, source, destination, sbpp, dbpp, params);
}

int MP_calcPixelSoftDetail(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    return soft({Soft::Detail, 2, 3, 4}, width, height, source, destination, sbpp, dbpp, params);
}

int MP_calcPixelSoftContour(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    return soft({Soft::Contour, 2, 3, 4}, width, height, source, destination, sbpp, dbpp, params);
}

int MP_calcPixelSoftBorderlight(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    // The edge light's curve, blend and geometry rows sit at 6, 7 and 8 instead of 2, 3 and 4.
    return soft({Soft::Border, 6, 7, 8}, width, height, source, destination, sbpp, dbpp, params);
}
