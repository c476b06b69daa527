// "Spiegelung links-rechts", "Spiegelung oben-unten" and the water
// reflection "Spiegelung". The mirrors mix each pixel with its partner across
// a line; the reflection replaces the rows below a horizon by a rippled,
// mirrored copy of the rows above it and cuts its bands by columns.
#include <cmath>
#include <cstring>

#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/geometry/MP_geometry_rows.h"

namespace {

// Mixes pixels with a mirrored partner across a line, or paints a rippled reflection below a
// horizon. Both mirror drivers go through runMirror, which fills s_mirror and picks tasks whose
// template parameter decides whether the line is a column or a row; mirrorColour then finds the
// partner and mirrorMix blends it. The reflection has its own variables and runs its steps itself:
// prepare the geometry, copy the source to a scratch picture, work through column bands, copy the
// result out. The variables of each family are static, so two runs of the same family must not
// overlap.
struct MirrorVars {
    MP_EffectFrameVars f;
    // Runs from -1 to 1 for a slider from 0 to 1: the sign picks the side that changes, the size
    // is the partner's share.
    float dir = 0.0f;
    // Column or row of the mirror line in pixels.
    int M = 0;
};
MirrorVars s_mirror;

// The mix of a pixel s with its partner t: the share |dir| of the partner
// on the side the direction points away from; partners outside keep s.
inline float mirrorMix(float s, float t, float dir, bool before, bool behind)
{
    float e = s;
    // With dir = -0.25 the result is 0.75 * s + 0.25 * t. The two conditions need opposite signs
    // of dir, so at most one of them applies.
    if (dir < 0.0f && before)
        e = s * (1.0f + dir) + t * (-dir);
    if (dir > 0.0f && behind)
        e = s * (1.0f - dir) + t * dir;
    return e;
}

// Colour of pixel (x, y) for the mirror line at column (horizontal) or row.
template <bool Horizontal>
inline MP_float3 mirrorColour(const MirrorVars& v, int x, int y, MP_float3 s)
{
    // 64 bits, because 2 * M can exceed an int when the position lies far outside the picture.
    const int64_t pos = Horizontal ? x : y;
    const int64_t n = Horizontal ? v.f.width : v.f.height;
    // For a line at 100, pixel 30 has its partner at 170. A pixel on the line is its own partner
    // and counts as neither before nor behind.
    const int64_t m = 2 * (int64_t)v.M - pos;
    // One bound is enough on each side: the partner of a pixel before the line lies beyond M and
    // can leave only at the far end, and the other way round below.
    const bool before = pos < v.M && m < n;
    const bool behind = pos > v.M && m >= 0;
    // Must come before the load, because the partner's index is known to lie inside the picture
    // only when one of these cases holds.
    if (!((v.dir < 0.0f && before) || (v.dir > 0.0f && behind)))
        return s;
    const int px = Horizontal ? (int)m : x, py = Horizontal ? y : (int)m;
    const MP_float3 t = MP_fxLoad(v.f.source + ((size_t)py * (size_t)v.f.width + (size_t)px) * 3);
    return MP_float3{mirrorMix(s.x, t.x, v.dir, before, behind), mirrorMix(s.y, t.y, v.dir, before, behind),
                     mirrorMix(s.z, t.z, v.dir, before, behind)};
}

// Uses the row layout of HorMirrorRows for both directions, as runMirror does, so the two effects
// must keep the same parameter rows.
template <bool Horizontal>
void mirrorFull(TaskFuncParams tp)
{
    const MirrorVars& v = *(const MirrorVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, HorMirrorRows::Shapes, x, y,
                               [&](MP_float3 s, size_t) { return mirrorColour<Horizontal>(v, x, y, s); });
}

// Only the side chosen by the sign of dir changes, and its partners lie on the other side, so the
// result does not depend on the order of the rows.
template <bool Horizontal>
void mirrorReduced(TaskFuncParams tp)
{
    const MirrorVars& v = *(const MirrorVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            MP_fxStore3(v.f.destination + i, mirrorColour<Horizontal>(v, x, y, MP_fxLoad(v.f.source + i)));
        }
}

// Plain functions around the templates, giving the plan one named task for each direction and
// pass.
void MP_Task_calcPixelHorMirror(TaskFuncParams tp) { mirrorFull<true>(tp); }
void MP_Task_calcPixelHorMirrorReduced(TaskFuncParams tp) { mirrorReduced<true>(tp); }
void MP_Task_calcPixelVerMirror(TaskFuncParams tp) { mirrorFull<false>(tp); }
void MP_Task_calcPixelVerMirrorReduced(TaskFuncParams tp) { mirrorReduced<false>(tp); }

// ---- reflection ---------------------------------------------------------------------------------

struct ReflectionVars {
    MP_EffectFrameVars f;
    float I = 0.0f, A = 0.0f, b = 0.0f, hy = 0.0f;
};
ReflectionVars s_reflection;

// The source row of row y's reflection.
inline float reflectionRow(const ReflectionVars& v, int y)
{
    const float fh = (float)v.f.height, fy = (float)y;
    const float H = fh * v.hy;
    // The ripple phase follows the fraction of the height, not the pixel row, so the waves look
    // alike at different picture sizes.
    const float u = fy / fh * 3.1415927f;
    // With H = 600, A = 0 and b = 0, row 700 shows row 500; A = 0.5 makes it 450. The ripple grows
    // with the distance from the horizon, so it is zero there, and at 100 rows with b = 1 it
    // shifts by at most 10 rows. b scales the frequency as well as the height of the waves.
    return H - (fy - H) * (1.0f + v.A) +
           std::fabs(H - fy) * 0.05f * (std::cos(91.56325f * u * v.b) + std::sin(67.73521f * u * v.b)) * v.b;
}
inline bool reflectedRow(const ReflectionVars& v, int y, float sy)
{
    const float H = (float)v.f.height * v.hy;
    // Rows whose reflection would come from above the top edge are not reflected and keep the
    // source. A row position that is not a number fails the comparisons too.
    return (float)y >= H && sy >= 0.0f && sy < (float)v.f.height;
}

void MP_Task_calcPixelReflection(TaskFuncParams tp)
{
    const ReflectionVars& v = *(const ReflectionVars*)tp.vars;
    // Darkens the mix: 1 at I = 0, 0.75 at I = 0.5 and 0.5 at I = 1.
    const float dark = 0.5f + 0.5f * (1.0f - v.I);
    // A band covers a range of columns, so each task walks through all rows and works out the row
    // values for itself.
    for (int y = 0; y < v.f.height; ++y) {
        const float sy = reflectionRow(v, y);
        const bool reflected = reflectedRow(v, y, sy);
        for (int x = tp.xFirst; x < tp.xEnd; ++x)
            MP_EffectFullPixel(v.f, tp.params, ReflectionRows::Shapes, x, y, [&](MP_float3 s, size_t) {
                if (!reflected)
                    return s;
                const MP_float3 r = MP_tex2D16intBilinear(v.f.width, v.f.height, v.f.source, (float)x, sy);
                return MP_float3{(v.I * r.x + (1.0f - v.I) * s.x) * dark, (v.I * r.y + (1.0f - v.I) * s.y) * dark,
                                 (v.I * r.z + (1.0f - v.I) * s.z) * dark};
            });
    }
}

void MP_Task_calcPixelReflectionReduced(TaskFuncParams tp)
{
    const ReflectionVars& v = *(const ReflectionVars*)tp.vars;
    for (int y = 0; y < v.f.height; ++y) {
        const float sy = reflectionRow(v, y);
        const bool reflected = reflectedRow(v, y, sy);
        for (int x = tp.xFirst; x < tp.xEnd; ++x) {
            // The scratch picture has the layout of the source, so one index serves both.
            const size_t i = ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            MP_float3 e = MP_fxLoad(v.f.source + i);
            if (reflected) {
                const MP_float3 r = MP_tex2D16intBilinear(v.f.width, v.f.height, v.f.source, (float)x, sy);
                e = MP_float3{v.I * r.x + (1.0f - v.I) * e.x, v.I * r.y + (1.0f - v.I) * e.y,
                              v.I * r.z + (1.0f - v.I) * e.z};
            }
            MP_fxStore3(v.f.destination + i, e);
        }
    }
}

template <bool Horizontal>
int runMirror(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
              unsigned int dbpp, MP_Params* params)
{
    using namespace HorMirrorRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    MirrorVars& v = s_mirror;
    v = MirrorVars{};
    // Slider 0 becomes -1, 0.5 becomes 0 (no mirroring) and 1 becomes 1.
    v.dir = 2.0f * MP_geoSlider(params, Direction) - 1.0f;
    // A column line takes the first component of the position, a row line the second.
    v.M = Horizontal ? MP_fxSatInt((float)w * MP_geoValue(params, Position, 0))
                     : MP_fxSatInt((float)h * MP_geoValue(params, Position, 1));
    const MP_GeoPlan plan{Shapes, Layer, 8, nullptr,
                          Horizontal ? MP_Task_calcPixelHorMirror : MP_Task_calcPixelVerMirror,
                          Horizontal ? MP_Task_calcPixelHorMirrorReduced : MP_Task_calcPixelVerMirrorReduced,
                          true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

}  // namespace

int MP_calcPixelHorMirror(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runMirror<true>(width, height, source, destination, dbpp, params);
}

int MP_calcPixelVerMirror(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return runMirror<false>(width, height, source, destination, dbpp, params);
}

int MP_calcPixelReflection(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace ReflectionRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Needed because reflected rows read other rows of the source while the result is being
    // written. Without scratch memory the driver gives up with -1 before it has written a pixel.
    uint16_t* scratch = MP_geoScratch(w, h, dbpp);
    if (!scratch)
        return -1;
    // Comes before the copies, so a failure here leaves the destination as it was.
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Columns no band reaches keep the source (copied in bands; skipped
    // under a cancel request, like the copy into the destination).
    if (scratch != source)
        MP_EffectCopyResult(scratch, source, w, h);
    ReflectionVars& v = s_reflection;
    v = ReflectionVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    // The tasks write to the scratch picture; the destination receives it only in the last step.
    v.f.destination = scratch;
    v.f.geometry_row = Shapes;
    MP_EffectSetBlend(v.f, params, Layer);
    v.I = MP_geoSlider(params, Intensity);
    // The slider value 0.25 gives A = 0, a mirror image of true height. Lower values sample rows
    // nearer the horizon, higher ones rows further away.
    v.A = 2.0f * MP_geoSlider(params, Angle) - 0.5f;
    v.b = MP_geoSlider(params, Refraction);
    v.hy = MP_geoValue(params, Horizon, 1);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // Every column reads the source and writes only its own scratch columns.
    MP_geoColumnPass(full ? MP_Task_calcPixelReflection : MP_Task_calcPixelReflectionReduced, &v, params, w, h, 8);
    // Must follow the column pass, when the bands have been written.
    MP_geoCopyResult(destination, scratch, w, h);
    return 0;
}
