// "Rahmen": a frame of one colour, equally thick on all four sides, with a
// soft inner edge and inner corners rounded by the sum of two steep powers.
// Each pixel depends only on itself and its position, so the passes write
// the destination directly: no scratch picture, and the driver cannot fail.
#include <cmath>

#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/geometry/MP_geometry_rows.h"

namespace {

struct BorderVars {
    MP_EffectFrameVars f;
    float e = 0.1f, c = 0.001f;
    float colour[3] = {1.0f, 1.0f, 1.0f};
};
BorderVars s_border;

void MP_TaskPre1_calcPixelBorder(TaskFuncParams tp)
{
    const BorderVars& v = *(const BorderVars*)tp.vars;
    for (int k = tp.first; k < tp.end; ++k)
        MP_temp_table[k] = std::pow((float)k / 65535.0f, v.e);
}

// Where pixel (x, y) lies: 0 inside (source), 1 in the band (frame colour),
// 2 on the soft edge with the source share `share`.
struct BorderRow {
    float dy, ty;
};
inline BorderRow borderRow(const BorderVars& v, int y)
{
    const float h = (float)v.f.height, w = (float)v.f.width, m = (float)MP_imin(v.f.width, v.f.height);
    BorderRow r;
    r.dy = 0.5f - std::fabs(((float)(v.f.height - 1 - y)) / h - 0.5f) - v.c * w / m;
    r.ty = std::pow(r.dy, v.e);
    return r;
}
inline int borderZone(const BorderVars& v, const BorderRow& r, int x, float& share)
{
    const float w = (float)v.f.width, h = (float)v.f.height, m = (float)MP_imin(v.f.width, v.f.height);
    const float dx = 0.5f - std::fabs(((float)(v.f.width - 1 - x)) / w - 0.5f) - v.c * h / m;
    if (dx < 0.0f || r.dy < 0.0f)
        return 1;
    if (v.e <= 0.1f)
        return 0;
    const float u = r.ty + MP_temp_table[MP_fxSat16(dx * 65535.0f)];
    if (u > 1.0f)
        return 0;
    const float u2 = u * u, u4 = u2 * u2;
    share = u4 * u4;
    return 2;
}

void MP_Task_calcPixelBorder(TaskFuncParams tp)
{
    const BorderVars& v = *(const BorderVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const BorderRow r = borderRow(v, y);
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, BorderRows::Shapes, x, y, [&](MP_float3 s, size_t) {
                float share = 0.0f;
                switch (borderZone(v, r, x, share)) {
                case 1: return MP_float3{v.colour[0], v.colour[1], v.colour[2]};
                case 2:
                    return MP_float3{share * s.x + (1.0f - share) * v.colour[0],
                                     share * s.y + (1.0f - share) * v.colour[1],
                                     share * s.z + (1.0f - share) * v.colour[2]};
                default: return s;
                }
            });
    }
}

void MP_Task_calcPixelBorderReduced(TaskFuncParams tp)
{
    const BorderVars& v = *(const BorderVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const BorderRow r = borderRow(v, y);
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            const uint16_t* in = v.f.source + i;
            uint16_t* out = v.f.destination + i;
            float share = 0.0f;
            switch (borderZone(v, r, x, share)) {
            case 1:
                for (int c = 0; c < 3; ++c)
                    out[c] = MP_fxStore(v.colour[c]);
                break;
            case 2:
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint16_t)(int)(share * (float)in[c] + (1.0f - share) * 65535.0f * v.colour[c]);
                break;
            default:
                if (out != in) {
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                }
                break;
            }
        }
    }
}

}  // namespace

int MP_calcPixelBorder(unsigned int width, unsigned int height, unsigned short* source,
                       unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace BorderRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return 0;  // no geometry tables: nothing is changed
    BorderVars& v = s_border;
    v = BorderVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.f.geometry_row = Shapes;
    MP_EffectSetBlend(v.f, params, Layer);
    v.e = 0.25f * MP_geoSlider(params, Rounding) + 0.1f;
    v.c = 0.32f * MP_geoSlider(params, Width) + 0.001f;
    for (int c = 0; c < 3; ++c)
        v.colour[c] = MP_fxFraction(params->p[BorderColour][2 + c]);
    MP_EffectTablePass(MP_TaskPre1_calcPixelBorder, &v, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // Every pixel reads only its own source pixel, so the stripes go out at once.
    MP_EffectPipelinedPass(full ? MP_Task_calcPixelBorder : MP_Task_calcPixelBorderReduced, &v, params, h, 8);
    return 0;
}
