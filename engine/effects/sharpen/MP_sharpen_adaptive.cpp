// "adaptive Bildschärfe": a directional unsharp mask. The gradient of a
// strongly blurred luminance plane gives each pixel a path along and across
// its edge; the pixel is pushed away from the mean colour of that path, and
// the result is damped in busy areas (noise reduction), where its luminance
// would overshoot (artefact control), and in colour (back towards the source
// pixel's chroma direction). Output to the scratch picture, copied at the end.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "blocks/MP_calc_blur.h"
#include "blocks/MP_interpol.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/sharpen/MP_sharpen_rows.h"

namespace {

// Filled by the driver before the main pass; the tasks only read it, through tp.vars.
struct AdaptiveVars {
    MP_EffectFrameVars f;
    int r, hw;
    float s, A, N, C;
    const uint16_t* plane;
    const uint16_t* blurred;
};
AdaptiveVars s_adaptive;

inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Returns the colour unclamped; both passes hold it to range themselves. It reads the source away
// from the pixel, so no result may land in the source while rows are still running.
MP_float3 adaptiveEffect(const AdaptiveVars& v, const MP_Params* p, MP_float3 c, int x, int y)
{
    const int w = v.f.width, h = v.f.height, hw = v.hw;
    const size_t i = (size_t)y * (size_t)w + (size_t)x;
    // 1. gradient on the blurred plane
    const int I = v.blurred[i];
    int64_t Gx = 0, Gy = 0;
    int M = 0;
    // The window is cut at the picture border and M counts the cells left: a corner pixel with hw
    // 1 has 4, not 9.
    const int ky0 = -hw > -y ? -hw : -y, ky1 = hw < h - 1 - y ? hw : h - 1 - y;
    const int kx0 = -hw > -x ? -hw : -x, kx1 = hw < w - 1 - x ? hw : w - 1 - x;
    for (int ky = ky0; ky <= ky1; ++ky)
        for (int kx = kx0; kx <= kx1; ++kx) {
            // Differences against the centre keep a flat plane at 0 even where a cut window has
            // more cells on one side. A plane that brightens to the right gives a positive Gx.
            const int d = I - (int)v.blurred[(size_t)(y + ky) * (size_t)w + (size_t)(x + kx)];
            Gx += kx < 0 ? d : (kx > 0 ? -d : 0);
            Gy += ky < 0 ? d : (ky > 0 ? -d : 0);
            ++M;
        }
    const float j = 0.0030518044f / (float)M;
    // The vector is a distance in pixels. At strength 0 it is zero and the samples below all fall
    // on the pixel itself.
    const float gx = (float)Gx * j * (float)v.r * v.s, gy = (float)Gy * j * (float)v.r * v.s;
    // 2. path mean: n + 1 samples along the gradient up to the pixel, n + 1 across it
    int n = MP_fxSatInt(std::sqrt(std::sqrt(gx * gx + gy * gy)));
    // n follows the square root of the path length, so a length of 9 gives 3 steps. The sample
    // offsets divide by n, hence at least 1.
    if (n < 1)
        n = 1;
    int acc[3] = {0, 0, 0};
    const float fx = (float)x, fy = (float)y;
    // One-sided, from the darker end up to the pixel: with gx 9, gy 0 and n 3 the samples lie at x
    // - 9, x - 6, x - 3 and x.
    for (int k = 0; k <= n; ++k)
        MP_tex2D16intBilinearAddToInt(w, h, v.f.source, &acc[0], &acc[1], &acc[2], fx - gx + (float)k * gx / (float)n,
                                      fy - gy + (float)k * gy / (float)n);
    // Two-sided, at a right angle to the first: the same numbers give y + 9, y + 3, y - 3 and y -
    // 9.
    for (int k = 0; k <= n; ++k)
        MP_tex2D16intBilinearAddToInt(w, h, v.f.source, &acc[0], &acc[1], &acc[2],
                                      fx - gy + (float)k * (2.0f * gy) / (float)n,
                                      fy + gx - (float)k * (2.0f * gx) / (float)n);
    const float cnt = (float)(2 * n + 2);
    const float m[3] = {(float)acc[0] * MP_FX_UNIT / cnt, (float)acc[1] * MP_FX_UNIT / cnt,
                        (float)acc[2] * MP_FX_UNIT / cnt};
    // 3. activity on the 5 x 5 plane window
    const int P = v.plane[i];
    int64_t sum = 0;
    int cells = 0;
    for (int t = (y - 2 < 0 ? 0 : y - 2); t <= (y + 2 > h - 1 ? h - 1 : y + 2); ++t)
        for (int u = (x - 2 < 0 ? 0 : x - 2); u <= (x + 2 > w - 1 ? w - 1 : x + 2); ++u) {
            const int d = P - (int)v.plane[(size_t)t * (size_t)w + (size_t)u];
            sum += d < 0 ? -d : d;
            ++cells;
        }
    const float a = std::pow((float)sum / (float)cells * MP_FX_UNIT, 0.75f);
    // N 0 gives the full step; N 1 gives a1 = a, so a window without differences is not sharpened
    // at all. With a 0.125 and N 0.5, a1 is 0.5625.
    const float a1 = (a - 1.0f) * v.N + 1.0f;
    // 4. unsharp step, 5. artefact control
    const float ch[3] = {c.x, c.y, c.z};
    // Comes to ch + (ch - m) s a1: 0.5 against a mean of 0.4 with s 2 and a1 0.5 becomes 0.6.
    float u[3], vv[3];
    for (int k = 0; k < 3; ++k)
        u[k] = ch[k] * (1.0f - a1) + (ch[k] - (m[k] - ch[k]) * v.s) * a1;
    // A luminance change of 0.5 with A 1 gives q 0.5 and kk 0.125, so an eighth of the step
    // remains; A 0 keeps it whole.
    const float q = 1.0f - std::fabs(p->lumr * u[0] + p->lumg * u[1] + p->lumb * u[2] - (float)P * MP_FX_UNIT);
    const float kk = q * q * q * v.A + (1.0f - v.A);
    for (int k = 0; k < 3; ++k)
        vv[k] = ch[k] * (1.0f - kk) + u[k] * kk;
    // 6. colour correction
    const float len = std::sqrt(ch[0] * ch[0] + ch[1] * ch[1] + ch[2] * ch[2]);
    // A black pixel has no direction of its own and keeps this grey one, three equal parts.
    float nc[3] = {0.57734996f, 0.57734996f, 0.57734996f};
    if (len > 0.0f)
        for (int k = 0; k < 3; ++k)
            nc[k] = ch[k] / len;
    float den = p->lumr * nc[0] + p->lumg * nc[1] + p->lumb * nc[2];
    if (!(den > 0.0f))
        den = 0.001f;
    // Dividing by den gives nc the luminance of vv: C 1 yields the source's direction at the
    // sharpened luminance, C 0 leaves vv as it is.
    const float f = (p->lumr * vv[0] + p->lumg * vv[1] + p->lumb * vv[2]) / den * v.C;
    return MP_float3{nc[0] * f + vv[0] * (1.0f - v.C), nc[1] * f + vv[1] * (1.0f - v.C), nc[2] * f + vv[2] * (1.0f - v.C)};
}

void MP_Task_calcPixelGradientSharpen(TaskFuncParams tp)
{
    const AdaptiveVars& v = *(const AdaptiveVars*)tp.vars;
    MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, p, GradientSharpenRows::Shapes, x, y, [&](MP_float3 c, size_t) {
                const MP_float3 e = adaptiveEffect(v, p, c, x, y);
                return MP_float3{clamp01(e.x), clamp01(e.y), clamp01(e.z)};
            });
}

// Taken when neither blending nor shapes are needed: it stores the effect directly and never looks
// at the geometry.
void MP_Task_calcPixelGradientSharpenReduced(TaskFuncParams tp)
{
    const AdaptiveVars& v = *(const AdaptiveVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 e = adaptiveEffect(v, tp.params, MP_fxLoad(v.f.source + i * 3), x, y);
            uint16_t* out = v.f.destination + i * 3;
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

}  // namespace

// Returns 0 without writing when the arguments are rejected, and -1, with the destination still
// untouched, when memory or the geometry setup fails.
int MP_calcPixelGradientSharpen(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace GradientSharpenRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Both planes belong to this function, so every return below has to free them. They stay out
    // of the scratch buffer because that holds the output.
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* blurred = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* out = (plane && blurred) ? static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp))
                                       : nullptr;
    if (!plane || !blurred || !out || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(plane);
        std::free(blurred);
        return -1;
    }
    const auto& p = params->p;
    AdaptiveVars& v = s_adaptive;
    v = AdaptiveVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = out;
    v.plane = plane;
    v.blurred = blurred;
    MP_EffectSetBlend(v.f, params, Layer);
    // Sliders that size the window, the path or the blur are held to 0..1.
    v.r = MP_fxSatInt(MP_fxFraction(p[Radius][0]) * 24.0f * MP_fxSlider(params->previewscalingfactor)) + 1;
    if (v.r < 1)
        v.r = 1;
    // Halved as an integer but at least 1, so the window is never smaller than 3 x 3: r 13 gives
    // 6, r 3 gives 1.
    v.hw = v.r / 2 > 1 ? v.r / 2 : 1;
    v.s = 4.0f * std::sqrt(MP_fxFraction(p[Strength][0]));
    // Whole hundredths of three quarters of the width: width 1000 and Smoothing 0.5 give 375.
    int K = MP_fxSatInt(((float)w * 0.75f) * (float)(int)(MP_fxFraction(p[Smoothing][0]) * 100.0f) / 100.0f);
    if (K < 3)
        K = 3;
    v.A = MP_fxSlider(p[Artefacts][0]);
    v.N = MP_fxSlider(p[NoiseReduction][0]);
    v.C = MP_fxSlider(p[ColourCorrection][0]);
    MP_EffectLuminancePlane(source, plane, nullptr, w, h, params);
    // The blur works in place on this copy; the sharp plane is still needed for the activity and
    // the artefact control.
    std::memcpy(blurred, plane, (size_t)w * (size_t)h * 2u);
    if (MP_MT_BlurUnsignedShortBufferKernelSize(K, 3, w, h, blurred, blurred, 2, 2) != 0) {
        // Without room for the blur the gradient is taken on the unblurred plane.
        std::memcpy(blurred, plane, (size_t)w * (size_t)h * 2u);
    }
    // The blur may have used the scratch buffer on its own: take its address again.
    out = static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp));
    if (!out) {
        std::free(plane);
        std::free(blurred);
        return -1;
    }
    // Replaces the address stored before the blur, which may no longer be valid.
    v.f.destination = out;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelGradientSharpen : MP_Task_calcPixelGradientSharpenReduced, &v, params,
                      h, 1);
    // Only now may the destination change, since it can be the source picture.
    MP_EffectCopyResult(destination, out, w, h);
    std::free(plane);
    std::free(blurred);
    return 0;
}
