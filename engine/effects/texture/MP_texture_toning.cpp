// "Struktur (Tonung)", "Struktur (Licht)" and "Struktur (Doppelbelichtung)":
// a colour texture whose hue and saturation the user changes, weighted per
// pixel by the "Maskierung" curve over the picture's luminance. Toning puts
// the turned texture's colours at the picture's own luminance and bleaches
// shadows and highlights towards mid-grey; Light adds a coloured light
// texture and stretches the result to full range; Double exposure lays a
// second picture (the first slot: the picture itself) over the picture.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "blocks/MP_calc_rotate.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "effects/texture/MP_texture_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "core/MP_paramrows.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/texture/MP_texture.h"
#include "effects/texture/MP_texture_rows.h"
#include "effects/tone/MP_tone_rows.h"

namespace {

enum class Toning { Tone, Light, Double };

struct ToningVars {
    MP_EffectFrameVars f;
    Toning kind = Toning::Tone;
    float c = 0.0f;           // strength
    float hue = 0.0f;         // turns
    float sat = 0.0f;         // saturation offset -1..1
    float shadows = 0.0f, highlights = 0.0f;
    float z = 0.95f;          // Tone: shown fraction of the turned texture
    float px = 0.5f, py = 0.5f;  // Light, Double: window position
    float k = 1.0f;           // Double: contrast
    float lumr = 0.0f, lumg = 0.0f, lumb = 0.0f;
    const uint16_t* texture16 = nullptr;
    const unsigned char* texture8 = nullptr;
    int tw = 0, th = 0;
    // The texture column of every picture column: the position depends on x
    // alone, so it is found once per run instead of once per pixel.
    const MP_interpol_detail::Axis* columns = nullptr;
};
ToningVars s_toning;

inline float lumOf(const ToningVars& v, MP_float3 s) { return v.lumr * s.x + v.lumg * s.y + v.lumb * s.z; }

// The texture position of picture column x (tx) or row y (ty).
inline float toningTx(const ToningVars& v, int x)
{
    const float w = (float)v.f.width, tw = (float)v.tw;
    if (v.kind == Toning::Tone)
        return ((float)x / w * v.z + (1.0f - v.z) * 0.5f) * tw;
    return ((float)x / w * 0.5f + 0.5f * (1.0f - v.px)) * tw;
}
inline float toningTy(const ToningVars& v, int y)
{
    const float h = (float)v.f.height, th = (float)v.th;
    if (v.kind == Toning::Tone)
        return ((float)y / h * v.z + (1.0f - v.z) * 0.5f) * th;
    return ((float)y / h * 0.5f + 0.5f * (1.0f - v.py)) * th;
}

// Fills the column table of the run (width entries).
void fillColumns(const ToningVars& v, MP_interpol_detail::Axis* columns)
{
    for (int x = 0; x < v.f.width; ++x)
        columns[x] = MP_interpol_detail::clampedAxis(toningTx(v, x), v.tw);
}

// The main pass of a member: the frame over the picture (the member's
// curve, blend and geometry rows), the texture columns, the pass, the columns
// handed back.
void runToningPass(ToningVars& v, MP_Params* params, int width, int height, const uint16_t* source,
                   uint16_t* target, int curveRow, int blendRow, int geometryRow, MP_interpol_detail::Axis* columns,
                   MP_TaskFunc fullPass, MP_TaskFunc reducedPass)
{
    v.f.width = width;
    v.f.height = height;
    v.f.source = source;
    v.f.destination = target;
    v.f.geometry_row = geometryRow;
    MP_EffectSetBlend(v.f, params, blendRow);
    MP_EffectSplineTable(MP_temp2_table, params, curveRow);
    const bool full = MP_EffectFullPassNeeded(params, blendRow);
    fillColumns(v, columns);
    v.columns = columns;
    MP_EffectPipelinedPass(full ? fullPass : reducedPass, &v, params, height, 4);
    v.columns = nullptr;
}

// The effect colour of the pixel in texture column X and row Ty with source
// colour s (0..1). Each kind is its own instance and works channel by
// channel in registers.
template <Toning K>
inline MP_float3 toningColour(const ToningVars& v, const MP_interpol_detail::Axis& X,
                              const MP_interpol_detail::Axis& Ty, MP_float3 s)
{
    const float Y = lumOf(v, s);
    const float M = MP_texMask(MP_temp2_table, Y);
    if constexpr (K == Toning::Tone) {
        const MP_float3 t = MP_interpol_detail::triple16(v.texture16, v.tw, X, Ty);
        MP_float3 T = MP_texAdjustColour(t, v.sat, true, v.hue);
        T = MP_float3{T.x * Y, T.y * Y, T.z * Y};
        const float Xl = lumOf(v, T);
        const float g = Xl > 0.0f ? Y / Xl * v.c : v.c;
        const float m0 = s.x * (1.0f - v.c) + T.x * g;
        const float m1 = s.y * (1.0f - v.c) + T.y * g;
        const float m2 = s.z * (1.0f - v.c) + T.z * g;
        const float a = v.lumr * m0 + v.lumg * m1 + v.lumb * m2 + 0.001f;
        const float gain = a < 0.5f ? ((1.0f - v.shadows) * a + 0.5f * v.shadows) * 0.999f / a
                                    : ((1.0f - v.highlights) * a + 0.5f * v.highlights) * 0.999f / a;
        return MP_float3{s.x * (1.0f - M) + (m0 + 0.001f) * gain * M, s.y * (1.0f - M) + (m1 + 0.001f) * gain * M,
                         s.z * (1.0f - M) + (m2 + 0.001f) * gain * M};
    } else if constexpr (K == Toning::Light) {
        const MP_float3 t = MP_interpol_detail::triple16(v.texture16, v.tw, X, Ty);
        MP_float3 L = MP_texAdjustColour(t, v.sat, true, v.hue);
        if (v.sat > 0.0f) {
            const float W = (t.x + t.y + t.z) * 0.33333f;
            L = MP_float3{L.x * (1.0f - W) + t.x * W, L.y * (1.0f - W) + t.y * W, L.z * (1.0f - W) + t.z * W};
        }
        return MP_float3{s.x * (1.0f - M) + (L.x * v.c + s.x) * M, s.y * (1.0f - M) + (L.y * v.c + s.y) * M,
                         s.z * (1.0f - M) + (L.z * v.c + s.z) * M};
    } else {
        const MP_float3 t = MP_interpol_detail::triple8(v.texture8, v.tw, X, Ty);
        const MP_float3 T = MP_texAdjustColour(t, v.sat, false, 0.0f);
        auto channel = [&](float si, float Ti) {
            float j = si * (1.0f - v.c) + ((Ti - 0.5f) * v.k + 0.5f) * v.c;
            j = j < 0.0f ? 0.0f : (j > 1.0f ? 1.0f : j);
            return si * (1.0f - M) + j * M;
        };
        return MP_float3{channel(s.x, T.x), channel(s.y, T.y), channel(s.z, T.z)};
    }
}

template <Toning K>
void fullRows(const ToningVars& v, MP_Params* params, int first, int end)
{
    for (int y = first; y < end; ++y) {
        const MP_interpol_detail::Axis Ty = MP_interpol_detail::clampedAxis(toningTy(v, y), v.th);
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, params, v.f.geometry_row, x, y, [&](MP_float3 s, size_t) {
                MP_float3 e = toningColour<K>(v, v.columns[x], Ty, s);
                if constexpr (K != Toning::Double) {
                    e.x = e.x > 1.0f ? 1.0f : e.x;
                    e.y = e.y > 1.0f ? 1.0f : e.y;
                    e.z = e.z > 1.0f ? 1.0f : e.z;
                }
                return e;
            });
    }
}

template <Toning K>
void reducedRows(const ToningVars& v, int first, int end)
{
    for (int y = first; y < end; ++y) {
        const MP_interpol_detail::Axis Ty = MP_interpol_detail::clampedAxis(toningTy(v, y), v.th);
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            const MP_float3 e = toningColour<K>(v, v.columns[x], Ty, MP_fxLoad(v.f.source + i));
            uint16_t* out = v.f.destination + i;
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
    }
}

void MP_Task_calcPixelStructureTone(TaskFuncParams tp)
{
    fullRows<Toning::Tone>(*(const ToningVars*)tp.vars, tp.params, tp.first, tp.end);
}
void MP_Task_calcPixelStructureToneReduced(TaskFuncParams tp)
{
    reducedRows<Toning::Tone>(*(const ToningVars*)tp.vars, tp.first, tp.end);
}
void MP_Task_calcPixelStructureLight(TaskFuncParams tp)
{
    fullRows<Toning::Light>(*(const ToningVars*)tp.vars, tp.params, tp.first, tp.end);
}
void MP_Task_calcPixelStructureLightReduced(TaskFuncParams tp)
{
    reducedRows<Toning::Light>(*(const ToningVars*)tp.vars, tp.first, tp.end);
}
void MP_Task_calcPixelStructureDouble(TaskFuncParams tp)
{
    fullRows<Toning::Double>(*(const ToningVars*)tp.vars, tp.params, tp.first, tp.end);
}
void MP_Task_calcPixelStructureDoubleReduced(TaskFuncParams tp)
{
    reducedRows<Toning::Double>(*(const ToningVars*)tp.vars, tp.first, tp.end);
}

// Copying the finished scratch picture into the destination, in row bands.
// With `lowest`/`highest` each row also leaves the smallest and largest
// fixed-point luminance of the copied pixels, as the picture's min/max
// luminance measures it (weights scaled by 16384, 65535 * 16384 = full).
struct CopyVars {
    uint16_t* destination = nullptr;
    const uint16_t* scratch = nullptr;
    int width = 0;
    int64_t* lowest = nullptr;
    int64_t* highest = nullptr;
    int64_t wr = 0, wg = 0, wb = 0;
};
CopyVars s_copy;

void MP_Task_copyToningResult(TaskFuncParams tp)
{
    const CopyVars& v = *(const CopyVars*)tp.vars;
    const size_t rowValues = (size_t)v.width * 3;
    for (int y = tp.first; y < tp.end; ++y) {
        const uint16_t* in = v.scratch + (size_t)y * rowValues;
        std::memcpy(v.destination + (size_t)y * rowValues, in, rowValues * sizeof(uint16_t));
        int64_t lo = INT32_MAX, hi = 0;
        for (int x = 0; x < v.width; ++x, in += 3) {
            const int64_t L = v.wg * in[1] + v.wr * in[0] + v.wb * in[2];
            lo = L < lo ? L : lo;
            hi = L > hi ? L : hi;
        }
        v.lowest[y] = lo;
        v.highest[y] = hi;
    }
}

// The light's result copy: the scratch picture into the destination, each
// row's smallest and largest fixed-point luminance on the way (other members
// use the frame's copy). Unless a cancel request is pending (then, or when
// both are the same, false and the destination untouched). Once started the copy is never cut short by a cancel request,
// so the destination holds either the old picture or the whole result.
bool copyResultBanded(uint16_t* destination, const uint16_t* scratch, int w, int h, int64_t* lowest,
                      int64_t* highest)
{
    if (MP_EffectCancelPending() || destination == scratch)
        return false;
    CopyVars& v = s_copy;
    v = CopyVars{};
    v.destination = destination;
    v.scratch = scratch;
    v.width = w;
    v.lowest = lowest;
    v.highest = highest;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    v.wr = (int)(r * 16384.0f);
    v.wg = (int)(g * 16384.0f);
    v.wb = (int)(b * 16384.0f);
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    TaskFuncParams tp{};
    tp.vars = &v;
    tp.count = n;
    int start = 0;
    for (int i = 1; i <= n; ++i) {
        const int end = MP_BandPlainEnd(i, n, h);
        if (end > start) {
            tp.first = start;
            tp.end = end;
            tp.index = i - 1;
            CKernelThreads::AddTask(MP_Task_copyToningResult, tp);
            start = end;
        }
    }
    CKernelThreads::WaitTasks();
    return true;
}

// The picture as the double exposure's first texture: the upper bytes of
// its reduced copy, in row bands.
struct ByteVars {
    const uint16_t* block = nullptr;
    unsigned char* bytes = nullptr;
    int width = 0;
};
ByteVars s_bytes;

void MP_TaskPre_toningTextureBytes(TaskFuncParams tp)
{
    const ByteVars& v = *(const ByteVars*)tp.vars;
    const size_t rowValues = (size_t)v.width * 3;
    for (size_t i = (size_t)tp.first * rowValues, end = (size_t)tp.end * rowValues; i < end; ++i)
        v.bytes[i] = (unsigned char)(v.block[i] >> 8);
}

// The controls the three share: strength, hue shift, saturation offset,
// luminance weights.
void commonControls(ToningVars& v, const MP_Params* params, int intensityRow, int hueRow, int satRow)
{
    v.c = MP_geoSlider(params, intensityRow);
    v.hue = hueRow >= 0 ? MP_geoSlider(params, hueRow) - 0.5f : 0.0f;
    v.sat = 2.0f * MP_geoSlider(params, satRow) - 1.0f;
    v.lumr = MP_fxSlider(params->lumr);
    v.lumg = MP_fxSlider(params->lumg);
    v.lumb = MP_fxSlider(params->lumb);
}

// The window position of a position row (not finite: 0).
void windowOf(ToningVars& v, const MP_Params* params, int row)
{
    v.px = MP_fxSlider(params->p[row][0]);
    v.py = MP_fxSlider(params->p[row][1]);
}

}  // namespace

using Axis = MP_interpol_detail::Axis;

int MP_calcPixelStructureTone(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace StructureToneRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return -1;
    MP_TexSlot tex;
    if (!MP_texFetch(MP_texSlot(140, 171, params->p[Type][0]), 6, 1, 1, tex))
        return -1;
    Axis* columns = static_cast<Axis*>(MP_EffectAlloc(width, 1, (int64_t)sizeof(Axis)));
    if (!columns)
        return -1;
    // The turned texture starts zeroed; a turn that cannot be made ends the call.
    uint16_t* turned = static_cast<uint16_t*>(std::calloc((size_t)tex.width * (size_t)tex.height, 6));
    if (!turned) {
        std::free(columns);
        return -1;
    }
    const float angle = MP_geoSlider(params, Angle);
    if (MP_UI_RotateBuffer(tex.width, tex.height, static_cast<unsigned short*>(tex.pixels), turned, 0, 1.0f - angle,
                           0.5f, 0.0f, 0.5f, 0.5f) != 0 ||
        MP_calcPrepareGeometry((int)width, (int)height, Shapes, params) != 0) {
        std::free(turned);
        std::free(columns);
        return -1;
    }
    ToningVars& v = s_toning;
    v = ToningVars{};
    v.kind = Toning::Tone;
    commonControls(v, params, Intensity, Hue, Saturation);
    v.shadows = MP_geoSlider(params, Shadows);
    v.highlights = MP_geoSlider(params, Highlights);
    const float degrees = std::fabs(-180.0f + 360.0f * angle);
    const float a = std::fmod(degrees, 90.0f) / 90.0f;
    v.z = 0.95f - 0.85f * (0.5f - std::fabs(0.5f - a));
    v.texture16 = turned;
    v.tw = tex.width;
    v.th = tex.height;
    runToningPass(v, params, (int)width, (int)height, source, destination, Mask, Layer, Shapes, columns,
                  MP_Task_calcPixelStructureTone, MP_Task_calcPixelStructureToneReduced);
    v.texture16 = nullptr;
    std::free(turned);
    std::free(columns);
    return 0;
}

int MP_calcPixelStructureLight(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace StructureLightRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return -1;
    MP_TexSlot tex;
    if (!MP_texFetch(MP_texSlot(110, 139, params->p[Type][0]), 6, 1, 1, tex))
        return -1;
    const int w = (int)width, h = (int)height;
    uint16_t* scratch = MP_geoScratch(w, h, dbpp);
    if (!scratch)
        return -1;
    // The black and white point step runs on a block of its own, so the
    // caller's controls stay as they are.
    MP_Params* stage = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    // Per row the smallest, then per row the largest luminance of the result.
    int64_t* range = stage ? static_cast<int64_t*>(MP_EffectAlloc(h, 2, (int64_t)sizeof(int64_t))) : nullptr;
    Axis* columns = range ? static_cast<Axis*>(MP_EffectAlloc(w, 1, (int64_t)sizeof(Axis))) : nullptr;
    auto release = [&] {
        std::free(stage);
        std::free(range);
        std::free(columns);
    };
    if (!columns) {
        release();
        return -1;
    }
    MP_TexRow geometry;
    std::memcpy(geometry.v, params->p[Shapes], sizeof geometry.v);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    ToningVars& v = s_toning;
    v = ToningVars{};
    v.kind = Toning::Light;
    commonControls(v, params, Intensity, Hue, Saturation);
    windowOf(v, params, Position);
    v.texture16 = static_cast<const uint16_t*>(tex.pixels);
    v.tw = tex.width;
    v.th = tex.height;
    runToningPass(v, params, w, h, source, scratch, Mask, Layer, Shapes, columns, MP_Task_calcPixelStructureLight,
                  MP_Task_calcPixelStructureLightReduced);
    // The copy measures the result's luminance range on the way.
    if (!copyResultBanded(destination, scratch, w, h, range, range + h)) {
        release();
        return 0;
    }
    int64_t lowest = INT32_MAX, highest = 0;
    for (int y = 0; y < h; ++y) {
        lowest = range[y] < lowest ? range[y] : lowest;
        highest = range[h + y] > highest ? range[h + y] : highest;
    }
    *stage = *params;
    std::memset(stage->p, 0, sizeof(float) * 10 * MP_MAX_PARAMETERSETS);
    MP_ParamRowWriter(*stage).layer(AutomaticbwpointRows::Layer, (float)v.f.blend_mode,
                                    MP_fxSlider(params->p[Layer][1]));
    std::memcpy(stage->p[AutomaticbwpointRows::Shapes], geometry.v, sizeof geometry.v);
    stage->lummin = (float)((double)lowest / 1073725440.0);
    stage->lummax = (float)((double)highest / 1073725440.0);
    MP_calcPixelautomaticbwpoint(width, height, destination, destination, sbpp, dbpp, stage);
    release();
    return 0;
}

int MP_calcPixelStructureDouble(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructureDoubleRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return -1;
    const int n = MP_texSlot(0, 11, params->p[Type][0]);
    MP_TexSlot tex;
    if (!MP_texFetch(280 + n, 3, 1, 1, tex))
        return -1;
    const int w = (int)width, h = (int)height;
    uint16_t* block = static_cast<uint16_t*>(MP_EffectAlloc(tex.width, tex.height, 6));
    Axis* columns = block ? static_cast<Axis*>(MP_EffectAlloc(w, 1, (int64_t)sizeof(Axis))) : nullptr;
    uint16_t* scratch = columns ? MP_geoScratch(w, h, dbpp) : nullptr;
    if (!block || !columns || !scratch || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(block);
        std::free(columns);
        return -1;
    }
    if (n == 0 && !MP_EffectCancelPending()) {
        // The first slot holds the picture itself, at the slot's size.
        MP_MT_zoomPreviewPicture(source, block, 0, 0, 0, 0, (float)tex.width, (float)tex.height, (float)tex.width,
                                 (float)w, (float)h, 0.0f, 0.0f, (float)w, (float)h);
        s_bytes = ByteVars{block, static_cast<unsigned char*>(tex.pixels), tex.width};
        MP_EffectRowPrePass(MP_TaskPre_toningTextureBytes, &s_bytes, params, tex.height);
    }
    ToningVars& v = s_toning;
    v = ToningVars{};
    v.kind = Toning::Double;
    commonControls(v, params, Intensity, -1, Saturation);
    v.c = 0.75f * MP_geoSlider(params, Intensity);
    v.k = 2.0f * MP_geoSlider(params, Contrast);
    windowOf(v, params, Position);
    v.texture8 = static_cast<const unsigned char*>(tex.pixels);
    v.tw = tex.width;
    v.th = tex.height;
    runToningPass(v, params, w, h, source, scratch, Mask, Layer, Shapes, columns, MP_Task_calcPixelStructureDouble,
                  MP_Task_calcPixelStructureDoubleReduced);
    MP_EffectCopyResult(destination, scratch, w, h);
    std::free(block);
    std::free(columns);
    return 0;
}
