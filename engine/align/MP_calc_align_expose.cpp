// Exposure equalising: brings one exposure to a target average luminance by
// a power curve over all three channels. The curve's parameter is searched by
// bisection on a small copy of the preview; only the final curve touches the
// full-size picture. Runs as a job of the series' worker threads: its own
// parameter block, table and buffers; the luminance weights are only read.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_math.h"

namespace {

constexpr float kUnit = 1.52590219e-05f;  // 1 / 65535 in single precision
constexpr int kCurveEntries = 65536;

// The curve table is held to the engine's allocation limit like every block.
unsigned short* allocateCurve()
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(kCurveEntries, sizeof(unsigned short), 1, &bytes))
        return nullptr;
    return (unsigned short*)std::malloc((size_t)bytes);
}

// Power curve with exponent ((1.5 - parameter)^1.3) / ((1.5 - reference)^1.3):
// above 0.5 brightens, below darkens; 0 and 65535 stay where they are.
void buildCurve(unsigned short* table, float reference, float parameter)
{
    const float a = MP_pow(1.0f - reference + 0.5f, 1.3f);
    const float e = MP_pow(1.0f - parameter + 0.5f, 1.3f) * (1.0f / a);
    table[0] = (unsigned short)(int)(MP_pow(0.0f, e) * 65535.0f);
    for (int i = 1; i < kCurveEntries; ++i)
        table[i] = (unsigned short)(int)(MP_pow((float)i * kUnit, e) * 65535.0f);
}

void applyCurve(const unsigned short* table, int width, int height, const unsigned short* source,
                unsigned short* destination)
{
    const size_t n = (size_t)width * (size_t)height * 3;
    for (size_t i = 0; i < n; ++i)
        destination[i] = table[source[i]];
}

}  // namespace

int MP_calcOptimizeReExposePicture(int width, int height, const unsigned short* source,
                                   unsigned short* destination, int, int, const MP_Params* params)
{
    if (!source || !destination || !params || width < 1 || height < 1)
        return 0;
    unsigned short* table = allocateCurve();
    if (!table)
        return -1;
    buildCurve(table, params->p[OptimizeReExposeRows::Reference][0], params->p[OptimizeReExposeRows::Exposure][0]);
    applyCurve(table, width, height, source, destination);
    std::free(table);
    return 0;
}

int MP_UI_OptimizeSingleExpose(int W, int H, int Wp, int Hp, unsigned short* image, unsigned short*,
                               float currentLuminance, float targetLuminance, unsigned short* preview)
{
    if (!image || !preview || W < 1 || H < 1 || Wp < 1 || Hp < 1)
        return 0;
    const int w = Wp / 4 < 2 ? 2 : Wp / 4;
    const int h = Hp / 4 < 2 ? 2 : Hp / 4;
    // The reduced preview, a trial copy and the curve table: with all three
    // in hand no later step can fail half-way.
    uint64_t bytes = 0;
    if (!MP_CheckedSize4(2, w, h, 6, &bytes))
        return -1;
    unsigned short* reduced = (unsigned short*)std::malloc((size_t)bytes);
    unsigned short* table = allocateCurve();
    if (!reduced || !table) {
        std::free(reduced);
        std::free(table);
        return -1;
    }
    unsigned short* trial = reduced + (size_t)w * h * 3;
    MP_UI_zoomPreviewPicture(preview, reduced, 0, 0, 0, 0, (float)w, (float)h, (float)w, (float)Wp, (float)Hp,
                             0.0f, 0.0f, (float)Wp, (float)Hp);

    // Bisection over l = 64, then +-32, +-16, ... +-1 around it: at most seven trials.
    const float target = targetLuminance, current = currentLuminance;
    float bestLuminance = current, bestParameter = 0.5f;
    int step = 64, position = 64;
    float g = current - target;
    while (std::fabs(g) > 0.001f) {
        const float parameter = target > current   ? 0.5f + (float)position / 128.0f
                                : target < current ? 0.5f - (float)position / 128.0f
                                                   : 0.5f;
        buildCurve(table, 0.5f, parameter);
        applyCurve(table, w, h, reduced, trial);
        const float m = MP_UI_GetAverageLuminanceFull(trial, (float)w, (float)h);
        g = m - target;
        if (std::fabs(bestLuminance - target) > std::fabs(g)) {
            bestParameter = parameter;
            bestLuminance = m;
        }
        step = std::abs(step) == 1 ? 0 : std::abs(step) / 2;
        if (m >= target)
            step = -step;
        position = target >= current ? position + step : position - step;
        if (step == 0)
            break;
    }
    if (bestParameter != 0.5f) {
        buildCurve(table, 0.5f, bestParameter);
        applyCurve(table, W, H, image, image);
        applyCurve(table, Wp, Hp, preview, preview);
    }
    std::free(table);
    std::free(reduced);
    return 0;
}
