// The shared part of tone mapping: the tone-compression and edge-protection
// tables, the adaptive colour map, the luminance picture and the spatial
// weights of the local operators' neighbourhood.
#include "tonemap/MP_calc_tm.h"


#include <cstdlib>

#include "blocks/MP_calc_blur.h"

// Shared by the luminance and the spatial-weight drivers. Each sets only the fields it needs, so
// the others keep what an earlier call stored.
MP_TMTaskParamsV TaskParamsV_TM;
TaskFuncParams TaskParams_TM = {0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, &TaskParamsV_TM};

// Indexed by row and column offset plus 500, with the neighbourhood's centre at [500][500].
float localexp[MP_LOCALEXP_SIZE][MP_LOCALEXP_SIZE];

namespace {

// The table builders and the colour map have pass variables of their own, so
// that a tone-mapping driver's block survives them.
struct TablePassV {
    float q = 1.0f;         // tone-compression power
    float epexponent = 1.0f;
    float epmultiplier = 0.0f;
    const uint16_t* source = nullptr;
    uint16_t* colmap = nullptr;
    int width = 0;
    int height = 0;
};
TablePassV s_tableV;

// Hands out a pointer to s_tableV, so a driver must fill that block before it starts a pass and
// leave it alone until the pass ends.
TaskFuncParams tableTemplate()
{
    TaskFuncParams tp{};
    tp.vars = &s_tableV;
    return tp;
}

const TablePassV& tableVars(const TaskFuncParams& tp) { return *static_cast<const TablePassV*>(tp.vars); }
const MP_TMTaskParamsV& tmVars(const TaskFuncParams& tp) { return *static_cast<const MP_TMTaskParamsV*>(tp.vars); }

}  // namespace

// ---- tone-compression and edge-protection tables ------------------------------------------

void MP_TaskPre_calcPixelLItable(TaskFuncParams tp)
{
    const float q = tableVars(tp).q;
    for (int i = tp.first; i < tp.end; ++i)
        MP_litemp_table[i] = MP_pow((float)i * (1.0f / 65535.0f), q);
}

// The entries are not clamped: a multiplier above 1 makes the last ones negative, whereas
// MP_calcTMedgeprotect clamps its weight to 0..1. With exponent 2 and multiplier 0.5, an index
// halfway up gives 0.875.
void MP_TaskPre_calcPixelEPtable(TaskFuncParams tp)
{
    const TablePassV& v = tableVars(tp);
    for (int i = tp.first; i < tp.end; ++i)
        MP_eptemp_table[i] = 1.0f - MP_pow((float)i * (1.0f / 65535.0f), v.epexponent) * v.epmultiplier;
}

void MP_Pre_calcPixelLItable(float lightcompression)
{
    // The power runs from 1.001 without compression to 2.0 at full compression, the same q that
    // MP_calcTMtonecompression computes directly.
    s_tableV.q = lightcompression * 0.999f + 1.0f + 0.001f;
    MP_RunTablePass(MP_TaskPre_calcPixelLItable, tableTemplate(), MP_TABLE_SIZE);
}

void MP_Pre_calcPixelEPtable(float exponent, float multiplier)
{
    // Also true for NaN. The table then keeps its previous entries and must not be read as if it
    // had been built for this multiplier.
    if (!(multiplier >= 0.001f))
        return;
    s_tableV.epexponent = exponent;
    s_tableV.epmultiplier = multiplier;
    MP_RunTablePass(MP_TaskPre_calcPixelEPtable, tableTemplate(), MP_TABLE_SIZE);
}

// ---- direct forms ---------------------------------------------------------------------------

MP_float3 MP_calcTMdarkcompression(MP_float3 c0, MP_float3 ce, float lum0)
{
    // u falls from 1 at black to 0 at mid grey and turns negative above. The sixth power confines
    // the effect to deep shadows: at lum0 = 0.25 the mix weight is already 0.984, at 0 it is 0.
    const float u = (0.5f - lum0) * 2.0f;
    return MP_tmMix(c0, ce, 1.0f - MP_pow(u, 6.0f));
}

MP_float3 MP_calcTMdampbrightness(MP_float3 c0, MP_float3 ce, MP_float3 weights, float l)
{
    // The brighter ce is, the smaller the mix weight: with a weighted brightness of 0.5 and l =
    // 0.4 it is 0.8.
    return MP_tmMix(c0, ce, 1.0f - l * MP_clamp(MP_dot(ce, weights), 0.0f, 1.0f));
}

MP_float3 MP_calcTMedgeprotect(MP_float3 c0, MP_float3 ce, float lumdist, float s, float exponent, float multiplier)
{
    return MP_tmMix(c0, ce, MP_clamp(1.0f - MP_pow(lumdist * s, exponent) * multiplier, 0.0f, 1.0f));
}

MP_float3 MP_calcTMtonecompression(MP_float3 c, float lum0, float lc)
{
    // Only luminances above 1 - v are compressed. The floor of 0.01 keeps the division by v below
    // valid at lc = 0. With lc = 0.5, v is 0.505 and the threshold 0.495, so lum0 = 0.7475 gives t
    // = 0.5, an even mix of the channel and its power.
    const float v = lc * 0.99f + 0.01f;
    float t = lum0 - (1.0f - v);
    if (!(t > 0.0f))
        return c;
    t = t / v;
    const float q = 0.999f * lc + 1.001f;
    const float u = 1.0f - t;
    return MP_float3{u * c.x + t * MP_pow(c.x, q), u * c.y + t * MP_pow(c.y, q), u * c.z + t * MP_pow(c.z, q)};
}

MP_float3 MP_calcTMdetail(MP_float3 c, float ld, float detail, float micro)
{
    auto one = [&](float v) {
        // The first part scales the channel in proportion to ld. In the second the division by |v|
        // cancels the later multiplication by v, so it shifts the channel by an amount that does
        // not depend on its brightness.
        const float f = (1.0f + MP_TM_MAKRO_MUL * ld) * (1.0f - micro) +
                        (1.0f + MP_TM_MIKRO_MUL * ld / MP_fabs(v)) * micro;
        return v * (1.0f - detail + detail * f);
    };
    return MP_float3{one(c.x), one(c.y), one(c.z)};
}

MP_float3 MP_calcTMdampdetdark(MP_float3 c0, MP_float3 ce, MP_float3 weights, float l, float lum0, float ld,
                               float detail, float micro)
{
    // The order matters: detail works on the damped colour, and the dark compression then mixes
    // that result with the untouched c0.
    MP_float3 e = MP_calcTMdampbrightness(c0, ce, weights, l);
    e = MP_calcTMdetail(e, ld, detail, micro);
    return MP_calcTMdarkcompression(c0, e, lum0);
}

// ---- adaptive colour map ---------------------------------------------------------------------

namespace {

// Weights proportional to the channel values raised to `power`, scaled so
// that the three add up to (at most) 32767.
inline void colmapEntry(const uint16_t* px, uint16_t* entry, int power)
{
    float w[3];
    for (int c = 0; c < 3; ++c) {
        // The small offset keeps the sum of weights above zero. A black pixel gets three equal
        // weights of 10922 instead of a division by zero.
        const float v = (float)px[c] * (1.0f / 65535.0f) + 0.001f;
        float p = v;
        for (int k = 1; k < power; ++k)
            p = p * v;
        w[c] = p;
    }
    // With weights adding up to at most 32767, the weighted sum of three 16-bit channels stays
    // below 2^31, and its shift by 15 in the luminance pass fits 16 bits.
    const float scale = 32767.0f / (w[0] + w[1] + w[2]);
    entry[0] = (uint16_t)(int)(w[0] * scale);
    entry[1] = (uint16_t)(int)(w[1] * scale);
    entry[2] = (uint16_t)(int)(w[2] * scale);
}

}  // namespace

void MP_task_calcTMcalcColmap(TaskFuncParams tp)
{
    const TablePassV& v = tableVars(tp);
    const size_t w = (size_t)v.width;
    // Each bit selects the power of the weights, from 1 for 0x100 to 4 for 0x800. If several are
    // set, every later pass overwrites the map and the highest power remains.
    static constexpr int kBits[4] = {0x100, 0x200, 0x400, 0x800};
    bool any = false;
    for (int f = 0; f < 4; ++f) {
        if (!(MP_UI_GetAdaptiveLumPerPixelMode() & kBits[f]))
            continue;
        any = true;
        for (int y = tp.first; y < tp.end; ++y) {
            const uint16_t* s = v.source + (size_t)y * w * 3;
            uint16_t* m = v.colmap + (size_t)y * w * 3;
            for (size_t x = 0; x < w; ++x)
                colmapEntry(s + x * 3, m + x * 3, f + 1);
        }
    }
    if (!any) {
        // A mode without a weight formula: even weights, so that the map never
        // holds what an earlier picture left in it.
        for (int y = tp.first; y < tp.end; ++y) {
            uint16_t* m = v.colmap + (size_t)y * w * 3;
            for (size_t i = 0; i < w * 3; ++i)
                m[i] = 10922;
        }
    }
}

void MP_calcTMcalcColmap(const uint16_t* source, uint16_t* colmap, int width, int height, int handedOn,
                         int tempBytes, float x)
{
    if (!source || !colmap || width <= 0 || height <= 0)
        return;
    const int mode = MP_UI_GetAdaptiveLumPerPixelMode();
    int passes = 1;
    // Tested in rising order, so the highest bit set decides; the same holds for the two size bits
    // below.
    if (mode & 0x20)
        passes = 2;
    if (mode & 0x40)
        passes = 3;
    if (mode & 0x80)
        passes = 4;
    float f = 0.2f;
    if (mode & 0x1000)
        f = 0.05f;
    if (mode & 0x2000)
        f = 0.1f;

    s_tableV.width = width;
    s_tableV.height = height;
    s_tableV.source = source;
    s_tableV.colmap = colmap;
    MP_RunPlainPass(MP_task_calcTMcalcColmap, tableTemplate(), height);

    // The kernel follows the shorter side: 1000 x 800 with x = 1 and the default 0.2 gives about
    // 160. It never drops below the number of passes, even for tiny pictures.
    const int size = MP_imax(passes, (int)((float)MP_imin(width, height) * (f * x)));
    // A blur that cannot get its temporary leaves the map unblurred.
    MP_MT_BlurUnsignedShort3BufferKernelSize(size, passes, width, height, colmap, colmap, handedOn, tempBytes);
}

// ---- luminance picture -----------------------------------------------------------------------

void MP_Task_calcPixelTMlumtab(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = tmVars(tp);
    const MP_Params* p = tp.params;
    const size_t w = (size_t)v.width;
    // Fixed-point weights in 1/16384, undone by the shift of 14. The sum is cut to 32 bits, which
    // suffices as long as the three weights add up to about 1.
    const int64_t wr = (int)(p->lumr * 16384.0f);
    const int64_t wg = (int)(p->lumg * 16384.0f);
    const int64_t wb = (int)(p->lumb * 16384.0f);
    for (int y = tp.first; y < tp.end; ++y) {
        const uint16_t* s = v.source + (size_t)y * w * 3;
        uint16_t* l = v.lumpic + (size_t)y * w;
        // Without an adaptive mode the colour map is not read. Otherwise MP_calcTMcalcColmap must
        // have filled it for a picture of this size beforehand.
        if (MP_UI_GetAdaptiveLumPerPixelMode() <= 0) {
            for (size_t x = 0; x < w; ++x) {
                const int32_t sum = (int32_t)(uint32_t)(wr * s[x * 3] + wg * s[x * 3 + 1] + wb * s[x * 3 + 2]);
                l[x] = (uint16_t)(sum >> 14);
            }
        } else {
            const uint16_t* m = v.colmap + (size_t)y * w * 3;
            for (size_t x = 0; x < w; ++x) {
                const int64_t s64 = (int64_t)m[x * 3] * s[x * 3] + (int64_t)m[x * 3 + 1] * s[x * 3 + 1] +
                                    (int64_t)m[x * 3 + 2] * s[x * 3 + 2];
                l[x] = (uint16_t)((int32_t)(uint32_t)s64 >> 15);
            }
        }
    }
}

void MP_calcPixelTMlumpic(const uint16_t* source, uint16_t* lumpic, const uint16_t* colmap, int width, int height,
                          MP_Params* params)
{
    TaskParamsV_TM.width = width;
    TaskParamsV_TM.height = height;
    TaskParamsV_TM.source = source;
    TaskParamsV_TM.lumpic = lumpic;
    // The cast only fits the shared field's type; the luminance pass reads the map and does not
    // write it.
    TaskParamsV_TM.colmap = const_cast<uint16_t*>(colmap);
    TaskFuncParams tp = TaskParams_TM;
    tp.params = params;
    tp.vars = &TaskParamsV_TM;
    MP_RunRangePass(MP_Task_calcPixelTMlumtab, tp, 0, height);
}

// ---- spatial weights -----------------------------------------------------------------------------

void MP_Task_calcPixelTMkernelexptable(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = tmVars(tp);
    // Columns may reach further than rows, because a window can be wider than the kernel's k.
    const int cols = v.windowcols;
    const float scale = v.kernelscale;
    for (int ky = tp.first; ky < tp.end; ++ky)
        for (int kx = -cols; kx <= cols; ++kx) {
            // Far columns of a wide window with a small radius reach beyond
            // the int range: they read the table's last entry.
            const float q = (float)(kx * kx + ky * ky) * scale;
            localexp[500 + ky][500 + kx] = MP_exp_table[q < 65535.0f ? (int)q : 65535];
        }
}

void MP_calcPixelTMkernelexptable(int k, float scale, int cols)
{
    // Both limits keep 500 plus or minus an offset within 0..1000. With k = 10 and cols = 20, rows
    // 490..510 and columns 480..520 are written; all other cells keep the weights of an earlier
    // call.
    k = MP_imax(0, MP_imin(500, k));
    cols = MP_imax(k, MP_imin(500, cols));
    TaskParamsV_TM.kernelsize = k;
    TaskParamsV_TM.kernelscale = scale;
    TaskParamsV_TM.windowcols = cols;
    TaskFuncParams tp = TaskParams_TM;
    tp.vars = &TaskParamsV_TM;
    // Every row offset -k..k, each written by exactly one band.
    MP_RunRangePass(MP_Task_calcPixelTMkernelexptable, tp, -k, k + 1);
}

int MP_tmRowHalfWidth(const MP_Params* params, int ky, int windowrows)
{
    // Offsets beyond the window use its border row: with windowrows = 30, ky = 45 reads lx[530].
    // The result is held to 0..500, the column reach of localexp.
    windowrows = MP_imax(0, MP_imin(500, windowrows));
    if (ky > windowrows)
        ky = windowrows;
    if (ky < -windowrows)
        ky = -windowrows;
    return MP_imax(0, MP_imin(500, (int)params->lx[500 + ky]));
}
