// Curves derived for the gradation curve: dynamic brightness ("Dynamische
// Helligkeit": a fixed family of brightening or darkening curves, then the
// weighed black and white point, merged over the source) and histogram
// equalisation ("Histogramm Abgleich": the curve bent towards the picture's
// own luminance distribution).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "effects/tone/MP_tone_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/tone/MP_tone.h"
#include "effects/tone/MP_tone_rows.h"

void MP_dynamicLuminanceKnots(float intensity, float compression, float* row)
{
    const float f = 2.0f * (intensity - 0.5f);
    const float d = 2.0f * std::fabs(intensity - 0.5f) * compression;
    // Inner knots: base, compression weight, then the brightening (f >= 0)
    // or darkening (f < 0) weight.
    static const float kBase[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    static const float kCompress[4] = {0.16f, 0.08f, -0.08f, -0.16f};
    static const float kUp[4] = {0.16f, 0.21f, 0.19f, 0.14f};
    static const float kDown[4] = {0.15f, 0.24f, 0.26f, 0.19f};
    row[0] = 0.0f;
    row[1] = 0.0f;
    for (int i = 0; i < 4; ++i) {
        row[2 + 2 * i] = kBase[i];
        row[3 + 2 * i] = kBase[i] + kCompress[i] * d + (f >= 0.0f ? kUp[i] : kDown[i]) * f;
    }
    row[10] = 1.0f;
    row[11] = 1.0f;
}

namespace {

void MP_Task_calcPixelDynamicLuminance(TaskFuncParams tp) { MP_Task_effectMerge(tp); }

// A step's own block: the caller's copy with a normal blend layer at 100 %
// and no geometry masks. Both steps keep them in the same rows.
static_assert(int(GradationLagrangeRows::Layer) == WeighedBWRows::Layer &&
              int(GradationLagrangeRows::Shapes) == WeighedBWRows::Shapes);
void clearStepRows(MP_Params& step)
{
    MP_ParamRowWriter(step).layer(WeighedBWRows::Layer).clear(WeighedBWRows::Shapes);
}

}  // namespace

int MP_calcPixelDynamicLuminance(unsigned int width, unsigned int height, unsigned short* source,
                                 unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace DynamicLuminanceRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* scratch = MP_EffectAllocPicture(w, h, dbpp);
    if (!scratch)
        return -1;
    MP_Params* step = static_cast<MP_Params*>(std::malloc(sizeof(MP_Params)));
    if (!step) {
        std::free(scratch);
        return -1;
    }
    *step = *params;
    MP_dynamicLuminanceKnots(params->p[Intensity][0], params->p[Compression][0],
                             step->p[GradationLagrangeRows::ToneCurve]);
    clearStepRows(*step);
    int result = MP_calcPixelGradationLagrange(width, height, source, scratch, sbpp, dbpp, step);
    if (result == 0) {
        *step = *params;
        step->p[WeighedBWRows::Spread][0] = 0.0f;
        clearStepRows(*step);
        result = MP_calcPixelWeighedBW(width, height, scratch, scratch, dbpp, dbpp, step);
    }
    // A failed step leaves an unfinished scratch picture: nothing of it may
    // reach the destination.
    if (result == 0)
        result = MP_EffectFinishComposite(w, h, source, destination, scratch, params, Layer, Shapes,
                                          MP_Task_calcPixelDynamicLuminance);
    std::free(step);
    std::free(scratch);
    return result;
}

int MP_calcPixelHistogramEqualize(unsigned int width, unsigned int height, unsigned short* source,
                                  unsigned short* destination, unsigned int sbpp, unsigned int dbpp,
                                  MP_Params* params)
{
    using namespace HistogramEqualizeRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const float S = params->p[Strength][0];
    std::vector<float> savedRow(params->p[Shapes], params->p[Shapes] + MP_MAX_PARAMETERSETS);
    const int64_t wr = (int)(params->lumr * 16383.0f), wg = (int)(params->lumg * 16383.0f),
                  wb = (int)(params->lumb * 16383.0f);
    std::vector<uint32_t> H(16384, 0);
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            const uint16_t* px = source + ((size_t)y * (size_t)w + (size_t)x) * 3;
            const int64_t bin = (wr * px[0] + wg * px[1] + wb * px[2]) >> 16;
            // Weights summing above one would count past the last bin.
            ++H[(size_t)std::clamp<int64_t>(bin, 0, 16383)];
        }
    for (int i = 11; i <= 16374; ++i)
        H[i] += H[i - 1];
    const float T = (float)H[16374];
    static const int kBins[4] = {3276, 6553, 9830, 13107};
    static const float kX[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    static const float kWeight[4] = {0.35f, 0.7f, 0.7f, 0.35f};
    float* row = params->p[Strength];
    row[0] = 0.0f;
    row[1] = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Without a sample between the darkest and the brightest bins the
        // distribution is undefined: the curve stays the identity.
        const float C = T > 0.0f ? (float)H[kBins[i]] / T : kX[i];
        row[2 + 2 * i] = kX[i];
        row[3 + 2 * i] = kX[i] + kWeight[i] * S * (C - kX[i]);
    }
    row[10] = 1.0f;
    row[11] = 1.0f;
    params->p[Layer][0] = (float)(int)params->p[Layer][0];
    params->p[Layer][1] = params->p[Layer][1] * 0.01f * 100.0f;
    std::copy(savedRow.begin(), savedRow.end(), params->p[Shapes]);
    return MP_calcPixelGradationLagrange(width, height, source, destination, sbpp, dbpp, params);
}
