// The embossed structures: a relief texture chosen by "Typ" laid over the
// picture. Puzzle shades the picture by the angle between the texture's
// normal and a light; Wave and Metal refract the picture through the normal,
// shade it and pull it towards white or black by a height; Paper displaces
// the picture and multiplies it by a tinted brightness; Crack, Linen, Cloth
// and Stone displace it diagonally by the texture's green channel and
// multiply it by the same value (Stone on a turned copy of its texture).
// Every texture is 8-bit RGB and tiles the picture.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "blocks/MP_calc_rotate.h"
#include "effects/texture/MP_texture_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/texture/MP_texture.h"
#include "effects/texture/MP_texture_rows.h"

namespace {

enum class Relief { Puzzle, Wave, Metal, Paper, Crack, Stone };

struct EmbossVars {
    MP_EffectFrameVars f;
    Relief kind = Relief::Puzzle;
    float scale = 1.0f, m = 0.0f, r = 0.0f, d = 0.0f;
    float lx = 0.0f, ly = 0.0f;
    float K = 1.8f;
    float tint[3] = {1.0f, 1.0f, 1.0f};
    float ox = 0.0f, oy = 0.0f;  // Stone: texture offset of "Position"
    const unsigned char* texture = nullptr;
    const uint16_t* texture16 = nullptr;  // Stone: the turned 16-bit copy
    int tw = 0, th = 0;
};
EmbossVars s_emboss;

// Texture position of pixel (x, y).
inline void placement(const EmbossVars& v, int x, int y, float& tx, float& ty)
{
    const float w = (float)v.f.width, h = (float)v.f.height, fx = (float)x, fy = (float)y;
    const float tw = (float)v.tw, th = (float)v.th;
    const float mn = (float)MP_imin(v.f.width, v.f.height);
    switch (v.kind) {
    case Relief::Puzzle:
    case Relief::Wave:
        tx = fx * v.scale * tw / w;
        ty = fy * v.scale * th / h;
        break;
    case Relief::Stone: {
        const float k = v.scale / (2.0f * mn);
        tx = (fx - w / 2.0f) * k * tw - tw * v.ox;
        ty = (fy - h / 2.0f) * k * th - th * v.oy;
        break;
    }
    default: {
        const float k = v.scale / mn;
        tx = (fx - w / 2.0f) * k * tw;
        ty = (fy - h / 2.0f) * k * th;
        break;
    }
    }
}

inline MP_float3 sourceAt(const EmbossVars& v, float x, float y)
{
    return MP_tex2D16intBilinear(v.f.width, v.f.height, v.f.source, x, y);
}

// The shading factor of Puzzle from the texture's first and third channel.
inline float puzzleShade(const EmbossVars& v, float red, float blue)
{
    const float nx = red - 0.5f, ny = blue - 0.5f;
    const float dot = v.lx * nx + v.ly * ny + 2.0f;
    if (!(dot > 0.0f))
        return 0.0f;
    const float c = dot / std::sqrt((nx * nx + ny * ny + 4.0f) * (v.lx * v.lx + v.ly * v.ly + 1.0f));
    return MP_temp_table[MP_fxLevel(c * 65535.0f)];
}

// The shading factor of Puzzle at pixel (x, y).
inline float puzzleFactor(const EmbossVars& v, int x, int y)
{
    float tx, ty;
    placement(v, x, y, tx, ty);
    const MP_float3 t = MP_tex2D8intBilinearSeemless(v.tw, v.th, v.texture, tx, ty);
    return puzzleShade(v, t.x, t.z);
}

// The effect colour of every kind but Puzzle at pixel (x, y).
inline MP_float3 reliefColour(const EmbossVars& v, int x, int y)
{
    float tx, ty;
    placement(v, x, y, tx, ty);
    const float fx = (float)x, fy = (float)y;
    switch (v.kind) {
    case Relief::Wave:
    case Relief::Metal: {
        const MP_float3 t = MP_tex2D8intBilinearSeemless(v.tw, v.th, v.texture, tx, ty);
        const float A = -(16.0f * t.x - 8.0f), B = -(16.0f * t.z - 8.0f);
        const MP_float3 c = sourceAt(v, fx - v.r * A, fy + v.r * B);
        const float dot = v.lx * A + v.ly * B + 1.0f;
        float D = 0.0f;
        if (dot > 0.0f) {
            const float q = dot / std::sqrt((A * A + B * B + 1.0f) * (v.lx * v.lx + v.ly * v.ly + 1.0f));
            D = q * q;
        }
        const float H = v.kind == Relief::Wave ? 2.0f * (c.x + c.y + c.z) * 0.33333f - 1.0f : 2.0f * t.y - 1.0f;
        const float g = H * std::sqrt(v.m);
        const float f = std::sqrt(v.m / 0.4f) * D + (1.0f - v.m) + v.m * H;
        return MP_float3{(c.x * (1.0f - g) + g) * f, (c.y * (1.0f - g) + g) * f, (c.z * (1.0f - g) + g) * f};
    }
    case Relief::Paper: {
        const MP_float3 t = MP_tex2D8intBilinearSeemless(v.tw, v.th, v.texture, tx, ty);
        const MP_float3 c = sourceAt(v, fx + v.r * (2.0f * t.x - 1.0f), fy - v.r * (2.0f * t.z - 1.0f));
        return MP_float3{c.x * (v.tint[0] * t.y + 1.0f - v.d), c.y * (v.tint[1] * t.y + 1.0f - v.d),
                         c.z * (v.tint[2] * t.y + 1.0f - v.d)};
    }
    default: {
        const float g = v.kind == Relief::Stone ? MP_tex2D16intBilinearSeemlessG(v.tw, v.th, v.texture16, tx, ty)
                                                : MP_tex2D8intBilinearSeemlessG(v.tw, v.th, v.texture, tx, ty);
        const float q = (2.0f * g - 1.0f) * v.r;
        const MP_float3 c = sourceAt(v, fx - q, fy + q);
        const float f = v.K * g * v.d + (1.0f - v.d);
        return MP_float3{c.x * f, c.y * f, c.z * f};
    }
    }
}

void fullRows(const EmbossVars& v, MP_Params* params, int first, int end)
{
    for (int y = first; y < end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, params, v.f.geometry_row, x, y, [&](MP_float3 s, size_t) {
                if (v.kind == Relief::Puzzle) {
                    const float f = puzzleFactor(v, x, y);
                    return MP_float3{s.x * f, s.y * f, s.z * f};
                }
                return reliefColour(v, x, y);
            });
}

void reducedRows(const EmbossVars& v, int first, int end)
{
    for (int y = first; y < end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            uint16_t* out = v.f.destination + i;
            if (v.kind == Relief::Puzzle) {
                const uint16_t* in = v.f.source + i;
                const float f = puzzleFactor(v, x, y);
                const uint16_t r = (uint16_t)MP_fxSat16((float)in[0] * f),
                               g = (uint16_t)MP_fxSat16((float)in[1] * f),
                               b = (uint16_t)MP_fxSat16((float)in[2] * f);
                out[0] = r;
                out[1] = g;
                out[2] = b;
                continue;
            }
            const MP_float3 e = reliefColour(v, x, y);
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

void MP_TaskPre1_calcPixelStructurePuzzle(TaskFuncParams tp)
{
    const EmbossVars& v = *(const EmbossVars*)tp.vars;
    const float e = 4.0f * v.m;
    for (int k = tp.first; k < tp.end; ++k)
        MP_temp_table[k] = 1.2f * std::pow((float)k / 65535.0f, e);
}

// Puzzle's passes: the wrapped texture cells and weights of a row are found
// once per row and those of every column once per call (the sampler's own
// steps taken apart); without room for the column table every pixel finds
// its own.
using PuzzleAxis = MP_interpol_detail::Axis;
PuzzleAxis* s_puzzleColumns = nullptr;

inline PuzzleAxis puzzleColumn(const EmbossVars& v, int x)
{
    return MP_interpol_detail::wrappedAxis((float)x * v.scale * (float)v.tw / (float)v.f.width, v.tw);
}
inline PuzzleAxis puzzleRow(const EmbossVars& v, int y)
{
    return MP_interpol_detail::wrappedAxis((float)y * v.scale * (float)v.th / (float)v.f.height, v.th);
}
inline float puzzleFactorAt(const EmbossVars& v, const PuzzleAxis& X, const PuzzleAxis& Y)
{
    using namespace MP_interpol_detail;
    return puzzleShade(v, unit(bilinear8(v.texture, v.tw, X, Y, 0)), unit(bilinear8(v.texture, v.tw, X, Y, 2)));
}

void MP_Task_calcPixelStructurePuzzle(TaskFuncParams tp)
{
    const EmbossVars& v = *(const EmbossVars*)tp.vars;
    const PuzzleAxis* columns = s_puzzleColumns;
    if (!columns) {
        fullRows(v, tp.params, tp.first, tp.end);
        return;
    }
    for (int y = tp.first; y < tp.end; ++y) {
        const PuzzleAxis Y = puzzleRow(v, y);
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, v.f.geometry_row, x, y, [&](MP_float3 s, size_t) {
                const float f = puzzleFactorAt(v, columns[x], Y);
                return MP_float3{s.x * f, s.y * f, s.z * f};
            });
    }
}

void MP_Task_calcPixelStructurePuzzleReduced(TaskFuncParams tp)
{
    const EmbossVars& v = *(const EmbossVars*)tp.vars;
    const PuzzleAxis* columns = s_puzzleColumns;
    if (!columns) {
        reducedRows(v, tp.first, tp.end);
        return;
    }
    for (int y = tp.first; y < tp.end; ++y) {
        const PuzzleAxis Y = puzzleRow(v, y);
        const size_t row = (size_t)y * (size_t)v.f.width * 3;
        for (int x = 0; x < v.f.width; ++x) {
            const uint16_t* in = v.f.source + row + (size_t)x * 3;
            uint16_t* out = v.f.destination + row + (size_t)x * 3;
            const float f = puzzleFactorAt(v, columns[x], Y);
            const uint16_t r = (uint16_t)MP_fxSat16((float)in[0] * f), g = (uint16_t)MP_fxSat16((float)in[1] * f),
                           b = (uint16_t)MP_fxSat16((float)in[2] * f);
            out[0] = r;
            out[1] = g;
            out[2] = b;
        }
    }
}


// ---- the kinds but Puzzle, row by row --------------------------------------------------------------
// The texture position is separable: tx follows the column alone, ty the row
// alone. So the wrapped texture cells of every column are taken once per run
// and those of a row once per row; a pixel then costs the texture's bilinear
// step, the picture sample and the shading. Each kind has its own pixel
// function, so no pixel decides the kind again or samples channels it does
// not use. Every value is the expression reliefColour() evaluates, in the
// same order; the terms that do not change over the run are taken once.

namespace MPI = MP_interpol_detail;

struct ReliefRun {
    const MPI::Axis* columns = nullptr;  // texture cells of columns 0..width-1
    float sqrtM = 0.0f;                  // sqrt(m)
    float sqrtM04 = 0.0f;                // sqrt(m / 0.4)
    float oneMinusM = 1.0f;              // 1 - m
    float oneMinusD = 1.0f;              // 1 - d
    float light = 1.0f;                  // lx^2 + ly^2 + 1
};
ReliefRun s_reliefRun;

// A pixel in two steps: what the texture gives (the picture position to
// sample and up to two terms of the shading), then the picture sample and
// the colour. The reduced pass takes the first step for a run of pixels
// before the second, so the texture's and the picture's loads of
// neighbouring pixels overlap instead of waiting on each other.
struct Texel {
    float sx, sy;
    float a, b;
};

template <Relief K>
inline Texel texelAt(const EmbossVars& v, const ReliefRun& run, const MPI::Axis& X, const MPI::Axis& Y, float fx,
                     float fy)
{
    Texel e{};
    if constexpr (K == Relief::Wave || K == Relief::Metal) {
        // Refraction through the normal, its shading D in a, Metal's height in b.
        const float tx = MPI::unit(MPI::bilinear8(v.texture, v.tw, X, Y, 0));
        const float tz = MPI::unit(MPI::bilinear8(v.texture, v.tw, X, Y, 2));
        const float A = -(16.0f * tx - 8.0f), B = -(16.0f * tz - 8.0f);
        e.sx = fx - v.r * A;
        e.sy = fy + v.r * B;
        const float dot = v.lx * A + v.ly * B + 1.0f;
        float D = 0.0f;
        if (dot > 0.0f) {
            const float q = dot / std::sqrt((A * A + B * B + 1.0f) * run.light);
            D = q * q;
        }
        e.a = D;
        if constexpr (K == Relief::Metal)
            e.b = 2.0f * MPI::unit(MPI::bilinear8(v.texture, v.tw, X, Y, 1)) - 1.0f;
    } else if constexpr (K == Relief::Paper) {
        // Displacement by the first and third channel, the brightness in a.
        const MP_float3 t = MPI::triple8(v.texture, v.tw, X, Y);
        e.sx = fx + v.r * (2.0f * t.x - 1.0f);
        e.sy = fy - v.r * (2.0f * t.z - 1.0f);
        e.a = t.y;
    } else {
        // Crack, Linen, Cloth (8-bit texture) and Stone (its turned 16-bit
        // copy): diagonal displacement by the green channel, the factor in a.
        float g;
        if constexpr (K == Relief::Stone)
            g = MPI::unit(MPI::bilinear16(v.texture16, v.tw, X, Y, 1));
        else
            g = MPI::unit(MPI::bilinear8(v.texture, v.tw, X, Y, 1));
        const float q = (2.0f * g - 1.0f) * v.r;
        e.sx = fx - q;
        e.sy = fy + q;
        e.a = v.K * g * v.d + run.oneMinusD;
    }
    return e;
}

template <Relief K>
inline MP_float3 colourAt(const EmbossVars& v, const ReliefRun& run, const Texel& e)
{
    const MP_float3 c = sourceAt(v, e.sx, e.sy);
    if constexpr (K == Relief::Wave || K == Relief::Metal) {
        float H;
        if constexpr (K == Relief::Wave)
            H = 2.0f * (c.x + c.y + c.z) * 0.33333f - 1.0f;
        else
            H = e.b;
        const float g = H * run.sqrtM;
        const float f = run.sqrtM04 * e.a + run.oneMinusM + v.m * H;
        return MP_float3{(c.x * (1.0f - g) + g) * f, (c.y * (1.0f - g) + g) * f, (c.z * (1.0f - g) + g) * f};
    } else if constexpr (K == Relief::Paper) {
        return MP_float3{c.x * (v.tint[0] * e.a + 1.0f - v.d), c.y * (v.tint[1] * e.a + 1.0f - v.d),
                         c.z * (v.tint[2] * e.a + 1.0f - v.d)};
    } else {
        return MP_float3{c.x * e.a, c.y * e.a, c.z * e.a};
    }
}

// The wrapped texture cells of row y.
inline MPI::Axis rowCells(const EmbossVars& v, int y)
{
    float tx, ty;
    placement(v, 0, y, tx, ty);
    return MPI::wrappedAxis(ty, v.th);
}

// Flattened: the pixel functions and samplers are inlined into the row loop.
template <Relief K>
[[gnu::flatten]] void reliefFullRows(const EmbossVars& v, const ReliefRun& run, MP_Params* params, int first, int end)
{
    for (int y = first; y < end; ++y) {
        const MPI::Axis Y = rowCells(v, y);
        const float fy = (float)y;
        // The texture step has no side effects, so it is taken for masked
        // pixels too; only the colour step waits for the mask.
        constexpr int kRun = 64;
        Texel texels[kRun];
        for (int x0 = 0; x0 < v.f.width; x0 += kRun) {
            const int n = v.f.width - x0 < kRun ? v.f.width - x0 : kRun;
            for (int i = 0; i < n; ++i)
                texels[i] = texelAt<K>(v, run, run.columns[x0 + i], Y, (float)(x0 + i), fy);
            for (int i = 0; i < n; ++i)
                MP_EffectFullPixel(v.f, params, v.f.geometry_row, x0 + i, y,
                                   [&](MP_float3, size_t) { return colourAt<K>(v, run, texels[i]); });
        }
    }
}

template <Relief K>
[[gnu::flatten]] void reliefReducedRows(const EmbossVars& v, const ReliefRun& run, int first, int end)
{
    for (int y = first; y < end; ++y) {
        const MPI::Axis Y = rowCells(v, y);
        const float fy = (float)y;
        uint16_t* out = v.f.destination + (size_t)y * (size_t)v.f.width * 3;
        constexpr int kRun = 64;
        Texel texels[kRun];
        for (int x0 = 0; x0 < v.f.width; x0 += kRun) {
            const int n = v.f.width - x0 < kRun ? v.f.width - x0 : kRun;
            for (int i = 0; i < n; ++i)
                texels[i] = texelAt<K>(v, run, run.columns[x0 + i], Y, (float)(x0 + i), fy);
            for (int i = 0; i < n; ++i, out += 3) {
                const MP_float3 e = colourAt<K>(v, run, texels[i]);
                out[0] = MP_fxStoreClamped(e.x);
                out[1] = MP_fxStoreClamped(e.y);
                out[2] = MP_fxStoreClamped(e.z);
            }
        }
    }
}

#define HDRQ_RELIEF_ROW_PASSES(Name, Kind)                                                                    \
    void MP_Task_calcPixelStructure##Name(TaskFuncParams tp)                                                  \
    {                                                                                                         \
        reliefFullRows<Kind>(*(const EmbossVars*)tp.vars, s_reliefRun, tp.params, tp.first, tp.end);         \
    }                                                                                                         \
    void MP_Task_calcPixelStructure##Name##Reduced(TaskFuncParams tp)                                         \
    {                                                                                                         \
        reliefReducedRows<Kind>(*(const EmbossVars*)tp.vars, s_reliefRun, tp.first, tp.end);                  \
    }
HDRQ_RELIEF_ROW_PASSES(Wave, Relief::Wave)
HDRQ_RELIEF_ROW_PASSES(Metal, Relief::Metal)
HDRQ_RELIEF_ROW_PASSES(Paper, Relief::Paper)
HDRQ_RELIEF_ROW_PASSES(Crack, Relief::Crack)
HDRQ_RELIEF_ROW_PASSES(Linen, Relief::Crack)
HDRQ_RELIEF_ROW_PASSES(Cloth, Relief::Crack)
HDRQ_RELIEF_ROW_PASSES(Stone, Relief::Stone)
#undef HDRQ_RELIEF_ROW_PASSES

// Runs the plan of a kind other than Puzzle: the column cells (missing: -1,
// nothing changed), the terms of the run, the plan.
int runRelief(const MP_GeoPlan& plan, EmbossVars& v, unsigned int width, unsigned int height,
              unsigned short* source, unsigned short* destination, unsigned int dbpp, MP_Params* params)
{
    MPI::Axis* columns = static_cast<MPI::Axis*>(MP_EffectAlloc(width, (int64_t)sizeof(MPI::Axis), 1));
    if (!columns)
        return -1;
    // The frame's size as the plan will set it, so placement() sees it now.
    v.f.width = (int)width;
    v.f.height = (int)height;
    for (int x = 0; x < (int)width; ++x) {
        float tx, ty;
        placement(v, x, 0, tx, ty);
        columns[x] = MPI::wrappedAxis(tx, v.tw);
    }
    ReliefRun& run = s_reliefRun;
    run = ReliefRun{};
    run.columns = columns;
    run.sqrtM = std::sqrt(v.m);
    run.sqrtM04 = std::sqrt(v.m / 0.4f);
    run.oneMinusM = 1.0f - v.m;
    run.oneMinusD = 1.0f - v.d;
    run.light = v.lx * v.lx + v.ly * v.ly + 1.0f;
    const int r = MP_geoRunPlan(plan, v.f, &v, (int)width, (int)height, source, destination, dbpp, params);
    run.columns = nullptr;
    std::free(columns);
    return r;
}

// Stone's texture rows [first, end): the 16-bit copy of the 8-bit texture
// and the zeroed block the turn is written into.
struct StoneTexture {
    const unsigned char* t8 = nullptr;
    uint16_t* copy = nullptr;
    uint16_t* turned = nullptr;
    size_t rowValues = 0;
};
StoneTexture s_stoneTexture;

void MP_TaskPre_stoneTexture(TaskFuncParams tp)
{
    const StoneTexture& st = *(const StoneTexture*)tp.vars;
    const size_t from = (size_t)tp.first * st.rowValues, to = (size_t)tp.end * st.rowValues;
    for (size_t i = from; i < to; ++i)
        st.copy[i] = (uint16_t)(st.t8[i] * 256);
    std::memset(st.turned + from, 0, (to - from) * sizeof(uint16_t));
}

inline bool argsValid(unsigned int width, unsigned int height, const void* source, const void* destination,
                      const MP_Params* params)
{
    return MP_geoArgsValid(width, height, source, destination, params);
}

// The light vector of a position row.
inline void lightOf(EmbossVars& v, const MP_Params* p, int row)
{
    v.lx = MP_geoValue(p, row, 0) - 0.5f;
    v.ly = MP_geoValue(p, row, 1) - 0.5f;
}

// The start every relief driver shares: valid arguments and the 8-bit
// texture that "Typ" picks from the driver's slot range; null when either
// is missing (the driver then returns -1 and writes nothing).
EmbossVars* beginRelief(Relief kind, int first, int last, unsigned int width, unsigned int height,
                        const void* source, const void* destination, const MP_Params* params)
{
    if (!argsValid(width, height, source, destination, params))
        return nullptr;
    MP_TexSlot tex;
    // Every relief has its "Typ" in the first row, as the crack relief has.
    if (!MP_texFetch(MP_texSlot(first, last, params->p[StructureCrackRows::Type][0]), 3, 1, 1, tex))
        return nullptr;
    EmbossVars& v = s_emboss;
    v = EmbossVars{};
    v.kind = kind;
    v.texture = static_cast<const unsigned char*>(tex.pixels);
    v.tw = tex.width;
    v.th = tex.height;
    return &v;
}

// Crack, Linen and Cloth: one effect over three texture ranges.
int displacementRelief(int first, int last, MP_TaskFunc full, MP_TaskFunc reduced, unsigned int width,
                       unsigned int height, unsigned short* source, unsigned short* destination, unsigned int dbpp,
                       MP_Params* params)
{
    using namespace StructureCrackRows;
    EmbossVars* relief = beginRelief(Relief::Crack, first, last, width, height, source, destination, params);
    if (!relief)
        return -1;
    EmbossVars& v = *relief;
    v.scale = 1.0f + 5.0f * MP_geoSlider(params, Fineness);
    v.d = MP_geoSlider(params, Embossing);
    v.m = v.d;
    v.r = MP_geoSlider(params, Blur) * 20.0f * MP_geoPreviewScale(params);
    v.K = 1.8f;
    const MP_GeoPlan plan{Shapes, Layer, 4, nullptr, full, reduced, true};
    return runRelief(plan, v, width, height, source, destination, dbpp, params);
}

}  // namespace

int MP_calcPixelStructurePuzzle(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructurePuzzleRows;
    EmbossVars* relief = beginRelief(Relief::Puzzle, 33, 39, width, height, source, destination, params);
    if (!relief)
        return -1;
    EmbossVars& v = *relief;
    v.scale = 1.0f + 3.0f * MP_geoSlider(params, Fineness);
    v.m = MP_geoSlider(params, Embossing);
    lightOf(v, params, LightSource);
    // Every pixel depends on the source and the texture alone.
    const MP_GeoPlan plan{Shapes, Layer, 4, MP_TaskPre1_calcPixelStructurePuzzle, MP_Task_calcPixelStructurePuzzle,
                          MP_Task_calcPixelStructurePuzzleReduced, true};
    v.f.width = (int)width;
    v.f.height = (int)height;
    s_puzzleColumns = static_cast<PuzzleAxis*>(MP_EffectAlloc(width, (int64_t)sizeof(PuzzleAxis), 1));
    if (s_puzzleColumns)
        for (int x = 0; x < (int)width; ++x)
            s_puzzleColumns[x] = puzzleColumn(v, x);
    const int r = MP_geoRunPlan(plan, v.f, &v, (int)width, (int)height, source, destination, dbpp, params);
    std::free(s_puzzleColumns);
    s_puzzleColumns = nullptr;
    return r;
}

int MP_calcPixelStructureWave(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructureWaveRows;
    EmbossVars* relief = beginRelief(Relief::Wave, 400, 403, width, height, source, destination, params);
    if (!relief)
        return -1;
    EmbossVars& v = *relief;
    v.scale = 1.0f;
    v.m = 0.4f * MP_geoSlider(params, Embossing);
    v.r = v.m * MP_geoSlider(params, Blur) * 256.0f * MP_geoPreviewScale(params);
    lightOf(v, params, LightSource);
    const MP_GeoPlan plan{Shapes, Layer, 4, nullptr, MP_Task_calcPixelStructureWave,
                          MP_Task_calcPixelStructureWaveReduced, true};
    return runRelief(plan, v, width, height, source, destination, dbpp, params);
}

int MP_calcPixelStructureMetal(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructureMetalRows;
    EmbossVars* relief = beginRelief(Relief::Metal, 25, 31, width, height, source, destination, params);
    if (!relief)
        return -1;
    EmbossVars& v = *relief;
    v.scale = 1.0f + 1.5f * MP_geoSlider(params, Fineness);
    v.m = 0.4f * MP_geoSlider(params, Embossing);
    v.r = v.m * MP_geoSlider(params, Blur) * 16.0f * MP_geoPreviewScale(params);
    lightOf(v, params, LightSource);
    const MP_GeoPlan plan{Shapes, Layer, 4, nullptr, MP_Task_calcPixelStructureMetal,
                          MP_Task_calcPixelStructureMetalReduced, true};
    return runRelief(plan, v, width, height, source, destination, dbpp, params);
}

int MP_calcPixelStructurePaper(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructurePaperRows;
    EmbossVars* relief = beginRelief(Relief::Paper, 18, 24, width, height, source, destination, params);
    if (!relief)
        return -1;
    EmbossVars& v = *relief;
    v.scale = 1.0f + 5.0f * MP_geoSlider(params, Fineness);
    v.d = MP_geoSlider(params, Embossing);
    v.m = v.d;
    v.r = v.d * 30.0f * MP_geoPreviewScale(params);
    float tint[3];
    float M = 0.0f;
    for (int c = 0; c < 3; ++c) {
        tint[c] = MP_fxFraction(params->p[Hue][2 + c]);
        if (tint[c] < 0.001f)
            tint[c] = 0.001f;
        M = tint[c] > M ? tint[c] : M;
    }
    for (int c = 0; c < 3; ++c)
        v.tint[c] = (tint[c] / M + 0.5f) * v.d;
    const MP_GeoPlan plan{Shapes, Layer, 4, nullptr, MP_Task_calcPixelStructurePaper,
                          MP_Task_calcPixelStructurePaperReduced, true};
    return runRelief(plan, v, width, height, source, destination, dbpp, params);
}

int MP_calcPixelStructureCrack(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return displacementRelief(11, 17, MP_Task_calcPixelStructureCrack, MP_Task_calcPixelStructureCrackReduced, width,
                              height, source, destination, dbpp, params);
}

int MP_calcPixelStructureLinen(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return displacementRelief(46, 52, MP_Task_calcPixelStructureLinen, MP_Task_calcPixelStructureLinenReduced, width,
                              height, source, destination, dbpp, params);
}

int MP_calcPixelStructureCloth(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    return displacementRelief(4, 10, MP_Task_calcPixelStructureCloth, MP_Task_calcPixelStructureClothReduced, width,
                              height, source, destination, dbpp, params);
}

int MP_calcPixelStructureStone(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructureStoneRows;
    if (!argsValid(width, height, source, destination, params))
        return -1;
    MP_TexSlot tex;
    if (!MP_texFetch(MP_texSlot(200, 227, params->p[Type][0]), 3, 1, 1, tex))
        return -1;
    // The 16-bit copy and its turned version; the turned block starts zeroed,
    // so nothing uninitialised is ever sampled. Both are written first in
    // bands of texture rows on all threads.
    uint16_t* copy = static_cast<uint16_t*>(MP_EffectAlloc(tex.width, tex.height, 6));
    uint16_t* turned = copy ? static_cast<uint16_t*>(MP_EffectAlloc(tex.width, tex.height, 6)) : nullptr;
    if (!copy || !turned || !MP_geoScratch((int)width, (int)height, dbpp)) {
        std::free(copy);
        std::free(turned);
        return -1;
    }
    StoneTexture& st = s_stoneTexture;
    st = StoneTexture{static_cast<const unsigned char*>(tex.pixels), copy, turned, (size_t)tex.width * 3};
    MP_EffectRowPrePass(MP_TaskPre_stoneTexture, &st, params, tex.height);
    if (MP_UI_RotateBuffer(tex.width, tex.height, copy, turned, 1, 0.5f + 0.5f * MP_geoSlider(params, Angle), 0.5f,
                           0.0f, 0.5f, 0.5f) != 0) {
        std::free(copy);
        std::free(turned);
        return -1;
    }
    EmbossVars& v = s_emboss;
    v = EmbossVars{};
    v.kind = Relief::Stone;
    v.texture16 = turned;
    v.tw = tex.width;
    v.th = tex.height;
    v.scale = 1.0f + 3.0f * MP_geoSlider(params, Fineness);
    v.d = MP_geoSlider(params, Embossing);
    v.m = v.d;
    v.r = MP_geoSlider(params, Blur) * 20.0f * MP_geoPreviewScale(params);
    v.K = 2.5f;
    v.ox = MP_geoValue(params, Position, 0) - 0.5f;
    v.oy = MP_geoValue(params, Position, 1) - 0.5f;
    const MP_GeoPlan plan{Shapes, Layer, 4, nullptr, MP_Task_calcPixelStructureStone,
                          MP_Task_calcPixelStructureStoneReduced, true};
    const int r = runRelief(plan, v, width, height, source, destination, dbpp, params);
    std::free(copy);
    std::free(turned);
    v.texture16 = nullptr;
    return r;
}
