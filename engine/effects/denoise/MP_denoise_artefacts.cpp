// Artefact reduction ("Artefakte reduzieren"): compression blocks and
// banding in flat areas are smoothed by a weighted mix of box means at
// doubling distances (kept where the surroundings vary strongly), and the
// smoothed picture is requantised with an error diffusion (7, 3, 5, 1
// sixteenths) whose shares are scaled by the receiving pixel's flatness.
//
// The smoothing runs in row bands; the diffusion is serial by nature (each
// pixel's error feeds pixels later in the scan order) and runs on the
// driver's thread, so its result is the same for any thread count.
#include "effects/denoise/MP_denoise_artefacts.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "tonemap/MP_calc_tm.h"

// ---- quantities --------------------------------------------------------------------------------

int MP_ArtifactLevelCount(float scatter)
{
    const int n = (int)(1.0f + 8.0f * MP_fxFraction(scatter));
    return n < 1 ? 1 : (n > 9 ? 9 : n);
}

// For j up to n the base stays above one half, so the power is well defined. Level 0 has weight 1.
// With n = 2 and k = 0 the weights are 1, 0.8 and 0.6; with k = 1 they fall to about 1, 0.13 and
// 0.01.
float MP_ArtifactLevelWeight(int j, int n, float k) { return std::pow(1.0f - (float)j / (float)(2 * n + 1), 1.0f + 8.0f * k); }

int MP_ArtifactSpacing(int D)
{
    // For D = 8 the limits 4 and 8 are passed and the spacing is 4; D = 3 passes none and keeps 1.
    int F = 1;
    for (int limit = 4; limit <= 512 && D >= limit; limit *= 2)
        F *= 2;
    return F;
}

float MP_ArtifactQuantisation(float dither)
{
    // The tiny exponent makes the level count drop steeply: a fraction of 0.01 already leaves
    // about 315 levels, and 0.5 about 59.
    return (1.0f - std::pow(MP_fxFraction(dither), 0.001f)) * 65521.0f + 14.0f;
}

namespace {

struct ArtVars {
    int width, height;
    // One minus the correction: a stronger correction lowers k, which gives the distant levels
    // more weight.
    float k;
    int n;
    const uint16_t* input;
    // S holds the smoothed colour, three values a pixel, and Fl the flatness, one value a pixel.
    // The smoothing writes both, and the diffusion then uses them.
    uint16_t* S;
    uint16_t* Fl;
};
ArtVars s_art;

constexpr float kThird = 5.085832e-06f;  // 1 / (3 * 65535)

// ---- smoothing stage ----------------------------------------------------------------------------

void smoothPixel(const ArtVars& v, const float* E, int x, int y)
{
    const int w = v.width, h = v.height;
    const uint16_t* px = v.input + ((size_t)y * (size_t)w + (size_t)x) * 3;
    const float own = (float)((int)px[0] + (int)px[1] + (int)px[2]) * kThird;
    float t = 0.0f, acc[3] = {0.0f, 0.0f, 0.0f}, Esum = 0.0f;
    int count = 0;
    int D = 0;
    const int top = 1 << v.n;
    // D runs through 0, 1, 3, 7, ..., that is 2^j - 1, so j ends at n at the latest and stays
    // inside the n + 1 weights of E. A picture narrower than the next distance ends the loop
    // sooner.
    for (int j = 0;; ++j) {
        const int F = MP_ArtifactSpacing(D);
        // Samples along one side of the box. Because the spacing grows with D, the levels take 1,
        // 3, 7 and from then on 8 samples a side, so a distant level costs no more than 64 reads.
        const int Hs = 2 * D / F + 1;
        int64_t sum[3] = {0, 0, 0};
        for (int a = 0; a < Hs; ++a) {
            int yy = y - D + a * F;
            // Samples beyond the border repeat the edge pixel, so the count stays Hs * Hs
            // everywhere.
            yy = yy < 0 ? 0 : (yy > h - 1 ? h - 1 : yy);
            const uint16_t* row = v.input + (size_t)yy * (size_t)w * 3;
            for (int b = 0; b < Hs; ++b) {
                int xx = x - D + b * F;
                xx = xx < 0 ? 0 : (xx > w - 1 ? w - 1 : xx);
                const uint16_t* s = row + (size_t)xx * 3;
                sum[0] += s[0];
                sum[1] += s[1];
                sum[2] += s[2];
                const float d = (float)((int)s[0] + (int)s[1] + (int)s[2]) * kThird - own;
                t += d * d;
            }
        }
        const float share = E[j] / (float)(Hs * Hs);
        for (int c = 0; c < 3; ++c)
            acc[c] += (float)sum[c] * share;
        count += Hs * Hs;
        Esum += E[j];
        const int next = D + (1 << j);
        if (!(next <= top && next < w))
            break;
        D = next;
    }
    // Level 0 has run in any case, so count is at least 1. The result is the mean squared
    // brightness difference from this pixel over all levels.
    t = t / (float)count;
    const size_t i = (size_t)y * (size_t)w + (size_t)x;
    v.Fl[i] = (uint16_t)MP_fxSat16((1.0f - t) * 65535.0f);
    // The pixel's own share grows with the deviation: t = 0.04 gives 1.5 * 0.2 = 0.3 own colour
    // and 0.7 smoothed. From t = 4/9 on the pixel is kept as it is.
    float Dp = 1.5f * std::sqrt(t);
    if (Dp > 1.0f)
        Dp = 1.0f;
    const float inv = 1.0f / Esum;
    for (int c = 0; c < 3; ++c)
        v.S[i * 3 + c] = (uint16_t)MP_fxSat16((float)px[c] * Dp + inv * acc[c] * (1.0f - Dp));
}

}  // namespace

void MP_TaskLayer_calcPixelRemoveArtifacts(TaskFuncParams tp)
{
    const ArtVars& v = *(const ArtVars*)tp.vars;
    // Room for levels 0 to 9, which relies on n being held to 9.
    float E[10];
    for (int j = 0; j <= v.n; ++j)
        E[j] = MP_ArtifactLevelWeight(j, v.n, v.k);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x)
            smoothPixel(v, E, x, y);
}

// ---- diffusion stage ------------------------------------------------------------------------------

void MP_RemoveArtifactsDiffuse(int w, int h, uint16_t* S, const uint16_t* Fl, uint16_t* picture, float Hq,
                               int mode, float opacity, MP_Params* params, bool report)
{
    const float invHq = 1.0f / Hq;
    const bool geometry = params->geometry_needed != 0;
    auto give = [&](size_t at, int c, int err, int weight) {
        // The error is in 1/128 of full scale, and 128 / 2048 is 1/16, so the shift also applies
        // the sixteenths. An error of 2 at weight 7 on a fully flat pixel adds 2 * 7 * 65535 >> 11
        // = 447. Errors passed in are positive, so the sum needs an upper limit alone.
        const int64_t add = ((int64_t)err * weight * (int64_t)Fl[at]) >> 11;
        const int64_t s = (int64_t)S[at * 3 + c] + add;
        S[at * 3 + c] = (uint16_t)(s > 65535 ? 65535 : s);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * (size_t)w + (size_t)x;
            uint16_t* out = picture + i * 3;
            const MP_float3 o = MP_fxLoad(out);
            float E = 1.0f;
            if (geometry)
                E = MP_calcGeometryMethodOpacity(x, y, w, h, RemoveArtifactsRows::Shapes, params);
            // A pixel outside the shapes keeps its colour, and error that reached it is not passed
            // on.
            if (!(E > 0.0f)) {
                MP_fxStore3(out, o);
                continue;
            }
            float q[3];
            for (int c = 0; c < 3; ++c) {
                const float val = (float)S[i * 3 + c] * MP_FX_UNIT;
                // Truncation rounds down to a level, so the remainder is normally positive. Above
                // 128 levels it is less than 1/128, err becomes 0, and nothing is diffused.
                q[c] = (float)(int)(Hq * val) * invHq;
                int err = (int)((val - q[c]) * 128.0f);
                if (err <= 0)
                    continue;
                if (x < w - 1)
                    give(i + 1, c, err, 7);
                if (y < h - 1) {
                    if (x >= 1)
                        give(i + (size_t)w - 1, c, err, 3);
                    give(i + (size_t)w, c, err, 5);
                    if (x < w - 1)
                        give(i + (size_t)w + 1, c, err, 1);
                }
            }
            MP_float3 r = MP_calcLayerMethodOpacity(mode, o, MP_float3{q[0], q[1], q[2]}, opacity);
            r = MP_calcGeometryMethodBlend(o, r, E);
            MP_fxStore3(out, r);
        }
        if (report && y % 1024 == 0)
            C_AddMessage(_category, ((float)y / (float)h * 0.3f + 0.7f) * _progressdelta + _progressstart);
    }
}

int MP_calcPixelRemoveArtifacts(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* S = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    uint16_t* Fl = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    if (!S || !Fl) {
        std::free(S);
        std::free(Fl);
        return -1;
    }
    using namespace RemoveArtifactsRows;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(S);
        std::free(Fl);
        return -1;
    }
    ArtVars& v = s_art;
    v = ArtVars{};
    v.width = w;
    v.height = h;
    v.k = 1.0f - MP_fxFraction(params->p[Correction][0]);
    v.n = MP_ArtifactLevelCount(params->p[Scatter][0]);
    v.input = destination;  // the operator works on the picture the chain has made so far
    v.S = S;
    v.Fl = Fl;
    const float delta = _progressdelta;
    // The smoothing reports over the first 70 percent of the progress span. The full span must be
    // restored before the diffusion, which places itself in the last 30 percent.
    _progressdelta = 0.7f * delta;
    MP_EffectMainPass(MP_TaskLayer_calcPixelRemoveArtifacts, &v, params, h, 1);
    _progressdelta = delta;
    // After a cancel the smoothed picture is incomplete: diffusing it would
    // write uncomputed values into the destination.
    if (!MP_EffectCancelPending())
        MP_RemoveArtifactsDiffuse(w, h, S, Fl, destination, MP_ArtifactQuantisation(params->p[Dither][0]),
                                  (int)params->p[Layer][0], 0.01f * params->p[Layer][1], params, true);
    std::free(S);
    std::free(Fl);
    // A cancelled run also ends here with 0, its destination untouched.
    return 0;
}
