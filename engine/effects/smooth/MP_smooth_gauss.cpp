// Gauss smoothing ("Gauss-Weichzeichnung"): four box-blur passes whose
// radius is a share of the picture's shorter side, laid over the source by
// blend mode, opacity and geometry; and gradient soften ("Entrauschen
// (soften)"): an inverted-gradient mask (high on flat ground, low at
// contours) mixes the source toward the picture with its local contrast
// removed.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_blur_tiles.h"
#include "core/MP_calc.h"
#include "core/MP_dispatch.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/smooth/MP_smooth_drivers.h"
#include "core/MP_paramrows.h"
#include "core/MP_widerows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/sharpen/MP_sharpen_gradient.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/smooth/MP_smooth.h"
#include "effects/smooth/MP_smooth_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

struct GaussVars {
    MP_EffectFrameVars f;
    const uint16_t* blurred;
    bool wide;  // AVX2 rows in the reduced pass
};
GaussVars s_gauss;

}  // namespace

// m = int(p^1.3 * min(w, h) * 0.48).
int MP_GaussSmoothSize(int width, int height, float slider)
{
    const float side = (float)width < (float)height ? (float)width : (float)height;
    return MP_fxSatInt(std::pow(MP_fxFraction(slider), 1.3f) * side * 0.48f);
}

namespace {

#ifdef HDRQ_WIDE_ROWS
// MP_fxStore(MP_fxUnit(b)) of sixteen values at a time, the same two
// products and the truncation; returns the first value not done. `out` may be
// `blurred` (each sixteen are read before they are written).
HDRQ_WIDE size_t gaussStoreWide(const uint16_t* blurred, uint16_t* out, size_t i, size_t end)
{
    const __m256 unit = _mm256_set1_ps(MP_FX_UNIT), full = _mm256_set1_ps(65535.0f);
    for (; i + 16 <= end; i += 16) {
        __m256i r[2];
        for (int k = 0; k < 2; ++k) {
            const __m256 b =
                _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(blurred + i + 8 * k))));
            r[k] = _mm256_cvttps_epi32(_mm256_mul_ps(full, _mm256_mul_ps(b, unit)));
        }
        _mm256_storeu_si256((__m256i*)(out + i),
                            _mm256_permute4x64_epi64(_mm256_packus_epi32(r[0], r[1]), _MM_SHUFFLE(3, 1, 2, 0)));
    }
    return i;
}
#endif

// The reduced pass on a stretch of freshly blurred samples, in place while
// the blur still has them in the cache.
void gaussFinish(uint16_t* samples, size_t count)
{
    size_t i = 0;
#ifdef HDRQ_WIDE_ROWS
    if (s_gauss.wide)
        i = gaussStoreWide(samples, samples, i, count);
#endif
    for (; i < count; ++i)
        samples[i] = MP_fxStore(MP_fxUnit(samples[i]));
}

}  // namespace

void MP_Task_calcPixelGaussSmoothReduced(TaskFuncParams tp)
{
    const GaussVars& v = *(const GaussVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width * 3;
    size_t i = (size_t)tp.first * (size_t)v.f.width * 3;
#ifdef HDRQ_WIDE_ROWS
    if (v.wide)
        i = gaussStoreWide(v.blurred, v.f.destination, i, end);
#endif
    for (; i < end; ++i)
        v.f.destination[i] = MP_fxStore(MP_fxUnit(v.blurred[i]));
}

void MP_Task_calcPixelGaussSmooth(TaskFuncParams tp)
{
    const GaussVars& v = *(const GaussVars*)tp.vars;
    const uint16_t* b = v.blurred;
    MP_EffectFullRows(v.f, tp.params, GaussSmoothRows::Shapes, tp.first, tp.end,
                      [b](MP_float3, size_t i) { return MP_fxLoad(b + i * 3); });
}

int MP_calcPixelGaussSmooth(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace GaussSmoothRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int m = MP_GaussSmoothSize(w, h, params->p[Radius][0]);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // Without blending the result is the blurred picture itself: where the
    // blur goes in tiles, each finished stretch is stored into the destination
    // straight away, with no picture-sized intermediate read back. The source
    // is read to the end, so it must not be the destination.
    if (!full && source != destination) {
        s_gauss.wide = MP_WideRows();
        if (MP_MT_BlurUnsignedShort3Tiles(m, 4, w, h, source, destination, gaussFinish) == 0) {
            C_AddMessage(_category, _progressstart + _progressdelta);
            return 0;
        }
    }
    // The shared scratch picture, not a fresh one: a fresh picture costs a
    // page fault per 4 KiB on first touch and its release takes the time of
    // a pass, serially.
    uint16_t* blurred = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!blurred)
        return -1;
    // The blur reads the source on its first pass across and works in place
    // after that: no serial copy of the source and no second picture-sized
    // intermediate, the same sums as a buffered blur of a copy. A blur that
    // could not get its working memory has not blurred: the effect fails
    // instead of passing the source off as its result.
    if (MP_MT_BlurUnsignedShort3InPlaceFrom(m, 4, w, h, source, blurred) != 0)
        return -1;
    GaussVars& v = s_gauss;
    v = GaussVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.blurred = blurred;
    v.wide = MP_WideRows();
    MP_EffectSetBlend(v.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelGaussSmooth : MP_Task_calcPixelGaussSmoothReduced, &v, params, h, 1);
    return 0;
}

// ---- gradient soften ----------------------------------------------------------------------------

namespace {
GradientVars s_soften;
}

int MP_calcPixelGradientSoften(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace GradientSoftenRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const MP_KernelDriver localContrast = MP_KernelTableDriver("MP_calcPixelLocalContrast");
    if (!localContrast)
        return -1;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    // The direction tables hold offsets -50..50.
    int R = MP_EffectPixelRadius(50.0f, params);
    R = R < 1 ? 1 : (R > 50 ? 50 : R);
    const float c = 0.75f * MP_fxFraction(p[Contours][0]);
    const float pw = c * c * 4.0f + 0.001f;
    uint16_t* mask = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* smoothed = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    GradientVars& v = s_soften;
    if (!mask || !smoothed ||
        !MP_EffectGradientMapStage(v, MP_Task_calcPixelCalcInvertedGradient, "MP_calcPixelGradientSoften", w, h,
                                   source, R, pw, mask, params)) {
        std::free(mask);
        std::free(smoothed);
        return -1;
    }

    // Local contrast at strength -100 % on a private block: radius 0.1 of the
    // slider, the operator's mask curve, no blend, no geometry.
    const int stageRadius = MP_fxSatInt(50.0f * MP_fxSlider(params->previewscalingfactor) *
                                        MP_fxSlider(params->unit_kernel_multiplier));
    const int r = MP_EffectRunStage(localContrast, width, height, source, smoothed, sbpp, dbpp, params,
                                    [&](MP_Params& q) {
                                        namespace Stage = LocalContrastRows;
                                        q.p[Stage::Radius][0] = 0.1f;
                                        MP_setKernelSuperquadricTable(stageRadius, &q);
                                        q.p[Stage::Strength][0] = 0.0f;
                                        std::memcpy(q.p[Stage::Mask], q.p[Mask], sizeof q.p[Stage::Mask]);
                                        MP_ParamRowWriter(q).layer(Stage::Layer).clear(Stage::Shapes);
                                    });
    if (r != 0 || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(mask);
        std::free(smoothed);
        return -1;
    }
    v = GradientVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.strength = MP_fxFraction(p[Strength][0]);
    v.map = mask;
    v.second = smoothed;
    v.geometryRow = Shapes;
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // A cancelled local-contrast step leaves the smoothed picture unfinished.
    if (!MP_EffectCancelPending())
        MP_EffectMainPass(full ? MP_Taskblend_calcPixelGradient : MP_Taskblend_calcPixelGradientReduced, &v, params,
                          h, 0);
    std::free(mask);
    std::free(smoothed);
    return 0;
}
