// Picture-sized overlays with one strength control: the motifs ("Motive
// (Halloween)", "Motive (Fußball)") multiply the picture by a texture that
// covers it with its aspect kept, cropped at the centre; the flags mix a
// stretched flag into the picture; the film frame multiplies the picture by
// a stretched frame texture.
#include <cstdlib>

#include "effects/texture/MP_texture_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/texture/MP_texture_overlay.h"
#include "effects/texture/MP_texture_rows.h"

namespace {

enum class Kind { Motif, Flag, Frame };

using Axis = MP_interpol_detail::Axis;

struct MotifVars {
    MP_EffectFrameVars f;
    float c = 0.0f;
    float scale = 1.0f;
    float mx = 1.0f, my = 1.0f;
    MP_OvTexture tex;
    // The texture cells and weights of every picture column, made once per
    // call (null when there was no room: each pixel then finds its own).
    Axis* columns = nullptr;
};
MotifVars s_motif;

// The texture cells and weights of column x and of row y: the sampler's own
// steps (MP_tex2D8intBilinearSeemless wraps, MP_tex2D8intBilinear clamps) on
// the texture position of the placement, taken apart so a row's and a
// column's share is worked out once.
template <Kind K>
inline Axis columnAxis(const MotifVars& v, int x)
{
    const int tw = v.tex.width;
    const float w = (float)v.f.width;
    if (K == Kind::Motif)
        return MP_interpol_detail::wrappedAxis((((float)x / w - 0.5f) * v.mx + 0.5f) * (float)tw, tw);
    if (K == Kind::Flag)
        return MP_interpol_detail::wrappedAxis((float)x * v.scale * (float)tw / w, tw);
    return MP_interpol_detail::clampedAxis((float)x * (float)tw / w, tw);
}
template <Kind K>
inline Axis rowAxis(const MotifVars& v, int y)
{
    const int th = v.tex.height;
    const float h = (float)v.f.height;
    if (K == Kind::Motif)
        return MP_interpol_detail::wrappedAxis((((float)y / h - 0.5f) * v.my + 0.5f) * (float)th, th);
    if (K == Kind::Flag)
        return MP_interpol_detail::wrappedAxis((float)y * v.scale * (float)th / h, th);
    return MP_interpol_detail::clampedAxis((float)y * (float)th / h, th);
}

template <Kind K>
inline MP_float3 overlayColour(const MotifVars& v, const Axis& X, const Axis& Y, MP_float3 s)
{
    const float c = v.c;
    const MP_float3 t = MP_interpol_detail::triple8(v.tex.bytes(), v.tex.width, X, Y);
    if (K == Kind::Flag)
        return MP_float3{t.x * c + s.x * (1.0f - c), t.y * c + s.y * (1.0f - c), t.z * c + s.z * (1.0f - c)};
    return MP_float3{s.x * t.x * c + s.x * (1.0f - c), s.y * t.y * c + s.y * (1.0f - c),
                     s.z * t.z * c + s.z * (1.0f - c)};
}

template <Kind K>
inline Axis columnOf(const MotifVars& v, int x)
{
    return v.columns ? v.columns[x] : columnAxis<K>(v, x);
}

template <Kind K>
void fullPass(TaskFuncParams tp)
{
    const MotifVars& v = *(const MotifVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const Axis Y = rowAxis<K>(v, y);
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, MotivRows::Shapes, x, y,
                               [&](MP_float3 s, size_t) { return overlayColour<K>(v, columnOf<K>(v, x), Y, s); });
    }
}

template <Kind K>
void reducedPass(TaskFuncParams tp)
{
    const MotifVars& v = *(const MotifVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const Axis Y = rowAxis<K>(v, y);
        const size_t row = (size_t)y * (size_t)v.f.width * 3;
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = row + (size_t)x * 3;
            const MP_float3 e = overlayColour<K>(v, columnOf<K>(v, x), Y, MP_fxLoad(v.f.source + i));
            uint16_t* out = v.f.destination + i;
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
    }
}

template <Kind K>
void fillColumns(const MotifVars& v, Axis* columns)
{
    for (int x = 0; x < v.f.width; ++x)
        columns[x] = columnAxis<K>(v, x);
}

void MP_Task_calcPixelMotiv(TaskFuncParams tp) { fullPass<Kind::Motif>(tp); }
void MP_Task_calcPixelMotivReduced(TaskFuncParams tp) { reducedPass<Kind::Motif>(tp); }
void MP_Task_calcPixelFlags(TaskFuncParams tp) { fullPass<Kind::Flag>(tp); }
void MP_Task_calcPixelFlagsReduced(TaskFuncParams tp) { reducedPass<Kind::Flag>(tp); }
void MP_Task_calcPixelStructureFilmframe(TaskFuncParams tp) { fullPass<Kind::Frame>(tp); }
void MP_Task_calcPixelStructureFilmframeReduced(TaskFuncParams tp) { reducedPass<Kind::Frame>(tp); }

int runOverlay(Kind kind, int first, int last, unsigned int width, unsigned int height, unsigned short* source,
               unsigned short* destination, unsigned int dbpp, MP_Params* params)
{
    using namespace MotivRows;
    if (!MP_ovArgsValid(width, height, source, destination, params))
        return 0;
    MotifVars& v = s_motif;
    v = MotifVars{};
    if (!MP_ovTexture(MP_ovSlot(first, last, params->p[Type][0]), 3, 2, 2, v.tex))
        return -1;
    v.c = MP_ovFraction(params, Intensity);
    const float A = (float)width / (float)height, B = (float)v.tex.width / (float)v.tex.height;
    if (A >= B) {
        v.mx = 1.0f;
        v.my = B / A;
    } else {
        v.mx = A / B;
        v.my = 1.0f;
    }
    // Every pixel depends on the source and the texture alone.
    MP_GeoPlan plan{Shapes, Layer, 4, nullptr, MP_Task_calcPixelMotiv, MP_Task_calcPixelMotivReduced, true};
    if (kind == Kind::Flag) {
        plan.full = MP_Task_calcPixelFlags;
        plan.reduced = MP_Task_calcPixelFlagsReduced;
    } else if (kind == Kind::Frame) {
        plan.full = MP_Task_calcPixelStructureFilmframe;
        plan.reduced = MP_Task_calcPixelStructureFilmframeReduced;
    }
    // The column table needs the picture width before the plan runs.
    v.f.width = (int)width;
    v.f.height = (int)height;
    v.columns = static_cast<Axis*>(MP_EffectAlloc(width, (int64_t)sizeof(Axis), 1));
    if (v.columns) {
        if (kind == Kind::Motif)
            fillColumns<Kind::Motif>(v, v.columns);
        else if (kind == Kind::Flag)
            fillColumns<Kind::Flag>(v, v.columns);
        else
            fillColumns<Kind::Frame>(v, v.columns);
    }
    const int r = MP_geoRunPlan(plan, v.f, &v, (int)width, (int)height, source, destination, dbpp, params);
    std::free(v.columns);
    v.columns = nullptr;
    return r;
}

}  // namespace

int MP_calcPixelHWMotiv(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runOverlay(Kind::Motif, 480, 497, width, height, source, destination, dbpp, params);
}

int MP_calcPixelMotiv(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                      unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runOverlay(Kind::Motif, 420, 429, width, height, source, destination, dbpp, params);
}

int MP_calcPixelFlags(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                      unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runOverlay(Kind::Flag, 360, 391, width, height, source, destination, dbpp, params);
}

int MP_calcPixelStructureFilmframe(unsigned int width, unsigned int height, unsigned short* source,
                                   unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runOverlay(Kind::Frame, 300, 329, width, height, source, destination, dbpp, params);
}
