// "Nebel": a band of coloured fog along a line, densest on the line and
// thinning parabolically to both sides, its cloudy structure taken from the
// green channel of an 8-bit fog texture stretched once over the picture and
// weaker on bright parts of the picture. Every pixel reads only itself, so
// the passes write the destination directly.
#include <cmath>
#include <cstdlib>

#include "effects/texture/MP_texture_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/texture/MP_texture.h"
#include "effects/texture/MP_texture_rows.h"

namespace {

struct FogVars {
    MP_EffectFrameVars f;
    float c = 0.0f, d = 0.0f, k = 0.0f;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    float colour[3] = {0.0f, 0.0f, 0.0f};
    float lumr = 0.0f, lumg = 0.0f, lumb = 0.0f;
    const unsigned char* texture = nullptr;
    int tw = 0, th = 0;
};
FogVars s_fog;

namespace MPI = MP_interpol_detail;

// What a column contributes: its share of the width u, its term of the
// projection (u - x1) * dx and its wrapped texture cells. Taken once per run.
struct FogColumn {
    float u;
    float along;
    MPI::Axis cells;
};

// What a row contributes, taken once per row.
struct FogRow {
    float w;
    float along;
    MPI::Axis cells;
};

// The terms of the run that no pixel changes.
struct FogRun {
    const FogColumn* columns = nullptr;
    float dx = 0.0f, dy = 0.0f, q = 0.001f;
    float twoC = 0.0f;                   // 2 c
    float colour16[3] = {0.0f, 0.0f, 0.0f};  // colour * 65535
};
FogRun s_fogRun;

inline FogRow fogRow(const FogVars& v, const FogRun& run, int y)
{
    FogRow r;
    r.w = (float)y / (float)v.f.height;
    r.along = (r.w - v.y1) * run.dy;
    r.cells = MPI::wrappedAxis((float)y * (float)v.th / (float)v.f.height, v.th);
    return r;
}

// The band coordinate z of a pixel: twice c times its distance from the
// line (through its projection on the line). The fog reaches only z <= 1
// (and a z that is not a number, which the share then turns into 0).
inline float fogZ(const FogVars& v, const FogRun& run, const FogColumn& col, const FogRow& row)
{
    const float l = (col.along + row.along) / run.q;
    const float px = v.x1 + l * run.dx - col.u, py = v.y1 + l * run.dy - row.w;
    const float dist = std::sqrt(px * px + py * py);
    return run.twoC * dist;
}

// The fog share U inside the band (z not above 1) of a pixel with raw source
// values o: parabolic in z, weaker on bright pixels, times the texture's
// green channel.
inline float fogShareInside(const FogVars& v, const FogColumn& col, const FogRow& row, const uint16_t* o, float z)
{
    const float B = 1.0f - z * z;
    const float t = MPI::unit(MPI::bilinear8(v.texture, v.tw, col.cells, row.cells, 1));
    const float lum = (v.lumr * (float)o[0] + v.lumg * (float)o[1] + v.lumb * (float)o[2]) / 65535.0f;
    const float U = B * v.d * (1.0f - lum * v.k) * t;
    return U == U && U - U == 0.0f ? U : 0.0f;  // a line far outside (damaged block) fogs nothing
}

// The share of any pixel. Outside the band it is a zero whatever the texture
// and the pixel hold, so neither is read there.
inline float fogShare(const FogVars& v, const FogRun& run, const FogColumn& col, const FogRow& row,
                      const uint16_t* o)
{
    const float z = fogZ(v, run, col, row);
    return z > 1.0f ? 0.0f : fogShareInside(v, col, row, o, z);
}

// Flattened: the share and the sampler are inlined into the row loop.
[[gnu::flatten]] void MP_Task_calcPixelTiltFog(TaskFuncParams tp)
{
    const FogVars& v = *(const FogVars*)tp.vars;
    const FogRun& run = s_fogRun;
    for (int y = tp.first; y < tp.end; ++y) {
        const FogRow row = fogRow(v, run, y);
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, TiltFogRows::Shapes, x, y, [&](MP_float3 s, size_t i) {
                const float U = fogShare(v, run, run.columns[x], row, v.f.source + i * 3);
                return MP_float3{s.x * (1.0f - U) + v.colour[0] * U, s.y * (1.0f - U) + v.colour[1] * U,
                                 s.z * (1.0f - U) + v.colour[2] * U};
            });
    }
}

[[gnu::flatten]] void MP_Task_calcPixelTiltFogReduced(TaskFuncParams tp)
{
    const FogVars& v = *(const FogVars*)tp.vars;
    const FogRun& run = s_fogRun;
    for (int y = tp.first; y < tp.end; ++y) {
        const FogRow row = fogRow(v, run, y);
        const size_t rowStart = (size_t)y * (size_t)v.f.width * 3;
        const uint16_t* o = v.f.source + rowStart;
        uint16_t* out = v.f.destination + rowStart;
        for (int x = 0; x < v.f.width; ++x, o += 3, out += 3) {
            const float z = fogZ(v, run, run.columns[x], row);
            if (z > 1.0f) {
                // A zero share gives o * 1 + colour * 0 = o exactly.
                const uint16_t r0 = o[0], r1 = o[1], r2 = o[2];
                out[0] = r0;
                out[1] = r1;
                out[2] = r2;
                continue;
            }
            const float U = fogShareInside(v, run.columns[x], row, o, z);
            uint16_t r[3];
            for (int c = 0; c < 3; ++c)
                r[c] = (uint16_t)MP_fxSat16((float)o[c] * (1.0f - U) + run.colour16[c] * U);
            out[0] = r[0];
            out[1] = r[1];
            out[2] = r[2];
        }
    }
}

}  // namespace

int MP_calcPixelTiltFog(unsigned int width, unsigned int height, unsigned short* source,
                        unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace TiltFogRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int slot = MP_texSlot(520, 527, params->p[Type][0]);
    // An empty fog slot leaves the picture as it is; a slot holding another
    // kind of texture is an error.
    if (MP_texEmpty(slot))
        return 0;
    MP_TexSlot tex;
    if (!MP_texFetch(slot, 3, 1, 1, tex))
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    FogVars& v = s_fog;
    v = FogVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.f.geometry_row = Shapes;
    MP_EffectSetBlend(v.f, params, Layer);
    v.c = 4.0f - 4.0f * MP_fxFraction(params->p[Width][0]);
    v.d = MP_fxFraction(params->p[Density][0]);
    v.k = MP_fxFraction(params->p[Structure][0]);
    v.x1 = MP_fxSlider(params->p[Position][0]);
    v.y1 = MP_fxSlider(params->p[Position][1]);
    v.x2 = MP_fxSlider(params->p[Position][2]);
    v.y2 = MP_fxSlider(params->p[Position][3]);
    for (int c = 0; c < 3; ++c)
        v.colour[c] = MP_fxFraction(params->p[Hue][2 + c]);
    v.lumr = MP_fxSlider(params->lumr);
    v.lumg = MP_fxSlider(params->lumg);
    v.lumb = MP_fxSlider(params->lumb);
    v.texture = static_cast<const unsigned char*>(tex.pixels);
    v.tw = tex.width;
    v.th = tex.height;
    FogColumn* columns = static_cast<FogColumn*>(MP_EffectAlloc(w, (int64_t)sizeof(FogColumn), 1));
    if (!columns)
        return -1;
    FogRun& run = s_fogRun;
    run = FogRun{};
    run.dx = v.x2 - v.x1;
    run.dy = v.y2 - v.y1;
    run.q = run.dx * run.dx + run.dy * run.dy;
    if (!(run.q > 0.0f))
        run.q = 0.001f;
    run.twoC = 2.0f * v.c;
    for (int c = 0; c < 3; ++c)
        run.colour16[c] = v.colour[c] * 65535.0f;
    for (int x = 0; x < w; ++x) {
        columns[x].u = (float)x / (float)w;
        columns[x].along = (columns[x].u - v.x1) * run.dx;
        columns[x].cells = MPI::wrappedAxis((float)x * (float)v.tw / (float)w, v.tw);
    }
    run.columns = columns;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // Every pixel reads only its own source pixel, so the stripes go out at once.
    MP_EffectPipelinedPass(full ? MP_Task_calcPixelTiltFog : MP_Task_calcPixelTiltFogReduced, &v, params, h, 8);
    run.columns = nullptr;
    std::free(columns);
    return 0;
}
