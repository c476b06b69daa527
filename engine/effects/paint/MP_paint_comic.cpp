// "Comic-Stil": flat areas take the neighbourhood's average hue at a
// solarised brightness, edges are drawn as lines in a chosen colour, and the
// brightness is cut into steps. One window, sampled on every second row and
// column from its first offset, gives the average colour and the mean
// response to the luminance differences. The picture is rendered into the
// scratch picture and copied at the end, so source and destination may be
// one buffer.
#include <cmath>
#include <cstdlib>

#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// Computes each pixel from lookup tables and a window of the untouched source around it.
// MP_calcPixelComicPaint fills a luminance plane, has the table pass prepare the curves for the
// chosen parameters, and then runs either the full or the reduced pixel pass. Both passes call
// window to gather sums and comicColour to turn them into a colour; they differ in how the result
// is blended and stored. The tables and the static ComicVars are shared by the bands, so they must
// be complete before the pixel pass starts.
struct ComicVars {
    MP_EffectFrameVars f;
    const uint16_t* plane = nullptr;
    int R = 1;
    bool panorama = false;
    float gamma = 0.0f, k = 1.0f, q = 0.302f;
    MP_float3 line{0, 0, 0};
};
ComicVars s_comic;

// ---- arithmetic --------------------------------------------------------------------------------

struct Window {
    uint64_t r = 0, g = 0, b = 0;
    float response = 0.0f;
    int n = 0;
};

// The sub-sampled window of (x, y): every second row from max(-R, -y), every
// second column from the row's first offset.
inline Window window(const ComicVars& v, const MP_Params* p, int x, int y, uint32_t L0)
{
    const int w = v.f.width, h = v.f.height;
    // Shifting the table's middle by L0 lets a neighbour's luminance serve directly as the index.
    // With L0 = 100 a neighbour of 103 reads the response to 3, while one of 97 reads the response
    // to 2, since the mirrored half starts with its own entry for 0. The index stays between 1 and
    // 131071.
    const float* centred = MP_temp_table + 65536 - L0;
    Window s;
    // The rows are cut at the picture's top and bottom even in panorama mode. The range includes
    // 0, so at least one row is visited and, as the columns include 0 too, n is at least 1 for the
    // later divisions.
    const int ky0 = -v.R > -y ? -v.R : -y;
    const int ky1 = v.R < h - 1 - y ? v.R : h - 1 - y;
    for (int ky = ky0; ky <= ky1; ky += 2) {
        int hw = p->lx[MP_MAX_KERNEL_HEIGHT + ky];
        // The half-width of each row is limited to the kernel size, and a negative entry becomes
        // 0, which still samples one column.
        hw = hw < 0 ? 0 : (hw > MP_MAX_KERNEL_HEIGHT ? MP_MAX_KERNEL_HEIGHT : hw);
        int kx0 = -hw, kx1 = hw;
        // In a panorama the columns wrap round to the other side, so they are cut only in the
        // normal mode.
        if (!v.panorama) {
            if (x - hw < 0)
                kx0 = -x;
            if (x + hw >= w - 1)
                kx1 = w - 1 - x;
        }
        const size_t rowBase = (size_t)(y + ky) * (size_t)w;
        for (int kx = kx0; kx <= kx1; kx += 2) {
            const int c = v.panorama ? MP_WalkWrap(x + kx, w) : x + kx;
            const size_t j = rowBase + (size_t)c;
            const uint16_t* px = v.f.source + 3 * j;
            s.r += px[0];
            s.g += px[1];
            s.b += px[2];
            s.response += centred[v.plane[j]];
            ++s.n;
        }
    }
    return s;
}

// The effect colour before the level ratio is applied to the 16-bit scale.
// `lumAbove0`: the centre luminance is above 0.
inline MP_float3 comicColour(const ComicVars& v, const Window& s, uint32_t L0, bool lumAbove0, float& levelRatio)
{
    const float inv = MP_FX_UNIT * (1.0f / (float)s.n);
    MP_float3 a{(float)s.r * inv, (float)s.g * inv, (float)s.b * inv};
    // Maps the mean response from 0..1 to -1..1, so line colour appears only where the mean
    // reaches 0.5. Flat areas fall below that.
    const float S = (s.response * (1.0f / (float)s.n) - 0.5f) * 2.0f;
    const float u = MP_temp4_table[L0];
    // The average keeps its hue, but its largest channel is set to the solarised brightness u.
    // With u or the centre luminance at 0 the plain average stays.
    if (u > 0.0f && lumAbove0) {
        a = MP_normalize(a);
        const float mx = a.x > a.y ? (a.x > a.z ? a.x : a.z) : (a.y > a.z ? a.y : a.z);
        const float f = u / mx;
        a = MP_float3{a.x * f, a.y * f, a.z * f};
    }
    float lambda = 0.0f;
    if (S >= 0.0f) {
        // The line sets in steeply: S = 0.0625 has a fourth root of 0.5, so r is 0.5 and lambda
        // already 0.75. A negative S must not get here, as its root is undefined.
        const float r = 1.0f - std::sqrt(std::sqrt(S));
        lambda = 1.0f - r * r;
    }
    levelRatio = MP_temp5_table[L0];
    const float mu = 1.0f - lambda;
    return MP_float3{lambda * v.line.x + mu * MP_temp2_table[MP_fxSat16(a.x * 65535.0f)],
                     lambda * v.line.y + mu * MP_temp2_table[MP_fxSat16(a.y * 65535.0f)],
                     lambda * v.line.z + mu * MP_temp2_table[MP_fxSat16(a.z * 65535.0f)]};
}

// ---- passes --------------------------------------------------------------------------------------

void MP_TaskPre1_calcPixelComicPaint(TaskFuncParams tp)
{
    const ComicVars& v = *(const ComicVars*)tp.vars;
    const float g = v.gamma + 0.001f;
    const float invLn2 = 1.0f / std::log(2.0f);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        const float r = std::pow(x, g);
        // Each index fills two mirrored entries, so the response depends on the size of a
        // difference, not on its sign, apart from the offset of one level.
        MP_temp_table[65536 + i] = r;
        MP_temp_table[65535 - i] = r;
        // log2(1 + x) lifts the middle tones and leaves the ends in place: 0.5 becomes about
        // 0.585.
        MP_temp2_table[i] = std::log(1.0f + x) * invLn2;
        // Folds the brightness back and forth between 0 and 1. With k = 3 an input of 0.5 gives
        // 1.5, which is folded to 0.5, and an input of 1 gives 3, which ends at 1. With k = 1
        // nothing changes.
        float f = std::fmod(x * v.k, 2.0f);
        if (f > 1.0f)
            f = 1.0f - (f - 1.0f);
        MP_temp4_table[i] = f;
        const float lo = x - std::fmod(x, v.q);
        // Stores the factor that lowers a brightness to its step: for q = 0.25 and x = 0.6 the
        // step is 0.5 and the factor about 0.83. The lower limit of 0.001 on both sides makes the
        // factor 1 at x = 0.
        MP_temp5_table[i] = (lo > 0.001f ? lo : 0.001f) / (x > 0.001f ? x : 0.001f);
    }
}

void MP_Task_calcPixelComicPaint(TaskFuncParams tp)
{
    const ComicVars& v = *(const ComicVars*)tp.vars;
    const MP_Params* p = tp.params;
    const size_t w = (size_t)v.f.width;
    // The callback gets a running pixel index, from which column and row are recovered for the
    // window. It returns a colour on the 0..1 scale, unlike the reduced pass, which scales to 16
    // bits itself.
    MP_EffectFullRows(v.f, tp.params, ComicPaintRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const float lum = p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
        const uint32_t L0 = MP_fxSat16(65535.0f * lum);
        const Window s = window(v, p, (int)(i % w), (int)(i / w), L0);
        float ratio;
        const MP_float3 e = comicColour(v, s, L0, lum > 0.0f, ratio);
        return MP_float3{e.x * ratio, e.y * ratio, e.z * ratio};
    });
}

void MP_Task_calcPixelComicPaintReduced_split(TaskFuncParams tp)
{
    const ComicVars& v = *(const ComicVars*)tp.vars;
    const MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const uint32_t L0 = v.plane[i];
            const Window s = window(v, p, x, y, L0);
            float ratio;
            const MP_float3 e = comicColour(v, s, L0, L0 > 0, ratio);
            const float scale = ratio * 65535.0f;
            uint16_t* out = v.f.destination + 3 * i;
            out[0] = (uint16_t)MP_fxSat16(e.x * scale);
            out[1] = (uint16_t)MP_fxSat16(e.y * scale);
            out[2] = (uint16_t)MP_fxSat16(e.z * scale);
        }
}

}  // namespace

// Returns 0 without drawing when the arguments are rejected, -1 when a buffer or the geometry
// cannot be had, and 0 otherwise.
int MP_calcPixelComicPaint(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ComicPaintRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    int R = MP_EffectPixelRadius(50.0f, params, Radius);
    R = R < 1 ? 1 : R;
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* scratch = plane ? static_cast<uint16_t*>(MP_EffectScratch(w, h, 6)) : nullptr;
    if (!plane || !scratch || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(plane);
        return -1;
    }
    // The plane must cover the whole picture before the pixel pass, because a window reads rows
    // that belong to other bands.
    MP_EffectLuminancePlane(source, plane, nullptr, w, h, params);

    ComicVars& v = s_comic;
    v = ComicVars{};
    // A larger line width lowers the exponent from 0.18 towards 0.10, so small differences respond
    // more strongly and lines spread.
    v.gamma = 1.0f - (0.08f * MP_fxSlider(params->p[LineWidth][0]) + 0.82f);
    v.k = 1.0f + 2.0f * MP_fxSlider(params->p[Solarisation][0]);
    // The step runs from 0.302, which gives about four levels, down to 0.005 for a fraction of 1.
    // It stays above 0, as the fmod in the table pass needs.
    v.q = (MP_fxFraction(params->p[Levels][0]) * -0.3f + 0.3f) * 0.99f + 0.005f;
    // The table pass reads gamma, k and q, so these three must be set before it; the fields below
    // matter only to the pixel pass.
    MP_EffectTablePass(MP_TaskPre1_calcPixelComicPaint, &v, params);

    v.line = MP_float3{MP_fxSlider(params->p[Colour][2]), MP_fxSlider(params->p[Colour][3]),
                       MP_fxSlider(params->p[Colour][4])};
    v.R = R;
    v.panorama = MP_UI_GetPanoramaMode() != 0;
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = scratch;
    v.plane = plane;
    MP_EffectExtendWindow("MP_calcPixelComicPaint", params, R);
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelComicPaint : MP_Task_calcPixelComicPaintReduced_split, &v, params, h,
                      1);
    // Under a pending cancel the half-written scratch picture stays out.
    MP_EffectCopyResult(destination, scratch, w, h);
    std::free(plane);
    return 0;
}
