// Drivers of the fifteen HDR weight operators and their table passes. A driver
// derives its pass values from the parameter block, takes its scratch, fills
// its lookup tables (table plan), caches per-pixel values (row plan), sets the
// spatial weights and writes the weight map in stripes (grouped plan). The
// band ends always come from the shared band plans, so the last band of every
// pass ends exactly at the last row.
#include <cfloat>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "hdr/MP_calc_hdr.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "hdr/MP_hdrdata.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "core/MP_math.h"
#include "hdr/MP_calc_hdr_drivers.h"
#include "hdr/MP_calc_hdr_window.h"

using MP_hdr::TaskParams;
using MP_hdr::TaskParamsV;

namespace {

// ---- table arithmetic ----------------------------------------------------------------

// x(i) = i * (1 / 65535), the value 0..1 of a 16-bit table index.
inline float xi(int i) { return (float)i * (1.0f / 65535.0f); }

// The vars pointer is untyped. beginDriver points it at the global TaskParamsV, while
// runTableBatch swaps in one block per exposure, so a table pass that reads its values through
// here works in both settings.
inline const MP_HDRTaskParamsV& vars(const TaskFuncParams& tp)
{
    return *static_cast<const MP_HDRTaskParamsV*>(tp.vars);
}

// A mirrored difference table: T[65536 + l] = T[65535 - l] = f(l), so a
// negative difference -d reads the value of d - 1.
inline void mirrored(float* table, int l, float value)
{
    // Entry l = 0 fills the two middle slots 65536 and 65535, and l = 65535 fills the outer slots
    // 131071 and 0, so the table needs 131072 entries. No two values of l share a slot, which lets
    // the bands of a table pass write side by side.
    table[65536 + l] = value;
    table[65535 - l] = value;
}

// Mapped luminance: (int)(x^gamma * 65535). The result is a level that later
// indexes difference tables, so exponents outside any slider's range (a zero
// or negative gamma from a damaged preset) are held to the levels 0..65535.
inline int32_t mappedLum(float x, float gamma)
{
    // The product is truncated, not rounded: x = 0.25 with gamma 0.5 gives about 0.5 * 65535 =
    // 32767.5 and so level 32767. A gamma of zero maps to 65535, and a negative one overshoots for
    // x below 1 and is clamped to the same level.
    return MP_iclamp(MP_truncSat(MP_pow(x, gamma) * 65535.0f), 0, 65535);
}

// Day-night factor of a value 0..1 times the exposure weight.
inline float dayNight(float dn, float value, float weight) { return (1.0f - MP_fabs(dn - value)) * weight; }

// The absolute-distance measure shared by "absolute Distanz" and "Dia-Scan".
inline uint16_t absoluteDistance(const MP_HDRTaskParamsV& v, int i)
{
    const float x = xi(i);
    // Dividing by m scales the second distance back, so that with daynight 0 (m = 1) black gets
    // the full weight * globalev. With daynight 0.5, m is 1.25 and x = 0.5 gives 1 * 0.75 / 1.25 =
    // 0.6 of it.
    const float m = 1.0f + v.daynight / 2.0f;
    return MP_HDREncodeClamped((1.0f - MP_fabs(v.daynight - x)) * v.weight * MP_fabs(m - x) * v.globalev / m);
}

// ---- the driver frame -----------------------------------------------------------------

// The values every weight driver derives from the parameter block.
struct Frame {
    int W = 0, H = 0;
    int R = 1;        // effective radius, a multiple of the step, at least 1
    int S = 1;        // sampling step
    float ks = 1.0f;  // spatial scale 1 / (r' * r')
};

// Validates the picture size and fills the pass variables. Returns false when
// there is nothing to compute (an empty picture) or the size cannot be
// represented; *result is then the driver's result.
bool beginDriver(unsigned int w, unsigned int h, unsigned short* src, unsigned short* dst, MP_Params* params,
                 float halofactor, Frame* f, int* result)
{
    // Frame holds the size as signed int, so a larger value would turn negative there. This test
    // comes first and reports failure (-1), unlike the empty case below, which reports success (0)
    // and leaves dst untouched.
    if (w > 0x7fffffffu || h > 0x7fffffffu) {
        *result = -1;
        return false;
    }
    if (w == 0 || h == 0 || src == nullptr || dst == nullptr || params == nullptr) {
        *result = 0;
        return false;
    }
    f->W = (int)w;
    f->H = (int)h;

    // Radius: truncated, at most the 500 the window tables describe.
    using namespace HDRWeightRows;
    const float rf = params->p[Radius][0] * (float)MP_MAX_HDR_KERNELSIZE * params->previewscalingfactor *
                     params->unit_kernel_multiplier;
    // The comparisons are made on the float because converting an out-of-range float to int is
    // undefined. A NaN fails both and ends up as radius 0. The cap also keeps indices such as 500
    // + ky within 0..1000.
    const int r = rf >= 500.0f ? 500 : (rf > 0.0f ? (int)rf : 0);
    // The step is a divisor on the next line and the increment of the window loops, so it must not
    // drop below 1.
    f->S = MP_imax(1, MP_calcLoopstep(params->loopstep, r, params));
    // Rounding down to a multiple of the step makes a full window run symmetrically through its
    // centre row: r = 10 with S = 3 gives 9 and the rows -9, -6, -3, 0, 3, 6, 9. With r = 2 and S
    // = 3 the result is 0, which R raises to 1.
    const int rp = r - r % f->S;
    f->R = MP_imax(1, rp);
    // The scale uses the rounded radius: rp = 9 gives 1 / 81, so a sample 9 pixels away has a
    // scaled squared distance of 1. A rounded radius of 0 would divide by zero, hence the fixed 1.
    f->ks = rp < 1 ? 1.0f : 1.0f / (float)(rp * rp);

    // The whole shared block is cleared, so no buffer pointer survives from an earlier driver. For
    // the same reason a driver may set its own fields, such as lumbuffer or weighttable, only
    // after beginDriver has returned.
    TaskParamsV = MP_HDRTaskParamsV{};
    TaskParamsV.width = f->W;
    TaskParamsV.height = f->H;
    TaskParamsV.kernelsize = f->R;
    TaskParamsV.loopstep = f->S;
    TaskParamsV.daynight = params->p[NightDay][0];
    // A Denoise value of 0.5 is neutral: 2 * 0.5 = 1, and 1 stays 1 under whatever power is
    // applied.
    TaskParamsV.weight = MP_pow(2.0f * params->p[Denoise][0], HDR_WEIGHT_POWER);
    // The exponent falls as HaloAdjustment rises: with a halofactor of 1.99 it is 1.991 at
    // adjustment 0 and 0.001 at 1. The small addend keeps it above zero over that range, so a
    // table entry x^b is still 0 at x = 0.
    TaskParamsV.bilateralpower = (1.0f - params->p[HaloAdjustment][0]) * halofactor + 0.001f;
    TaskParamsV.globalev = params->p[Exposure][0];
    TaskParamsV.source = src;
    TaskParamsV.dest = dst;

    TaskParams = TaskFuncParams{};
    TaskParams.params = params;
    // This stores the address of the shared block, not a copy. Buffers that a driver enters into
    // TaskParamsV afterwards therefore reach its passes without touching TaskParams again.
    TaskParams.vars = &TaskParamsV;
    return true;
}

// The shared scratch buffer sized w x h x bytes, or null.
void* scratch(const Frame& f, int bytes)
{
    // The byte count goes through a checked product, and a refused size yields null, which the
    // callers turn into a result of -1 before they start a pass.
    uint64_t size = 0;
    if (!MP_CheckedSize(f.W, f.H, bytes, &size))
        return nullptr;
    return MP_UpdateBuffer((size_t)size);
}

// Private block of a * b * c bytes for a driver whose shared scratch is already taken by other
// data. The caller owns it and has to free it after its last pass; null means the size was refused
// or the memory was not available.
void* ownBlock(int64_t a, int64_t b, int64_t c)
{
    uint64_t size = 0;
    if (!MP_CheckedSize(a, b, c, &size))
        return nullptr;
    return std::malloc((size_t)size);
}

// Spatial weights of the window: exp(-(kx^2 + ky^2) * ks) by table, for every
// offset a window row can reach (rows +-R, columns up to the widest row), so
// that no weight is left over from an earlier kernel.
void fillSpatialWeights(const Frame& f, const MP_Params* params)
{
    // The half-width starts at the radius and grows to the widest row listed in lx. Capping each
    // entry at 500 keeps the column index 500 + kx within 0..1000, matching the cap on R for the
    // rows.
    int X = f.R;
    for (int ky = -f.R; ky <= f.R; ++ky)
        X = MP_imax(X, MP_imin(500, (int)params->lx[500 + ky]));
    for (int ky = -f.R; ky <= f.R; ++ky)
        for (int kx = -X; kx <= X; ++kx) {
            const int e = (int)((float)(ky * ky + kx * kx) * f.ks);
            localexp[500 + ky][500 + kx] = MP_exp_table[MP_imin(65535, e)];
        }
}

void runTable(MP_TaskFunc fn, int entries = 65536) { MP_RunTablePass(fn, TaskParams, entries); }
void runRows(MP_TaskFunc fn, const Frame& f) { MP_RunRangePass(fn, TaskParams, 0, f.H); }
// Main passes in stripes of about 64 rows per band; weight drivers report no
// progress.
void runMain(MP_TaskFunc fn, const Frame& f) { MP_RunGroupedPass(fn, TaskParams, f.H, 0); }
// Radius 0 also takes the size1 path, because beginDriver raises it to 1.
void runMain(MP_TaskFunc windowed, MP_TaskFunc size1, const Frame& f) { runMain(f.R == 1 ? size1 : windowed, f); }
// Passes whose pixels each depend only on themselves, in one band per thread
// and a single wait: stripes would only add waits for the slowest band of
// each (the merge runs these passes on every exposure, twice).
void runPixels(MP_TaskFunc fn, const Frame& f) { MP_RunPlainPass(fn, TaskParams, f.H); }

}  // namespace

// ---- table passes ---------------------------------------------------------------------------

void MP_TaskPre1_calcPixelFastHDRentropy(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        // The index is first bent by the exposure exponent, then weighted by closeness to daynight
        // and by distance from white. With globalev, weight and daynight at 1, 1 and 0.5, l = 0.5
        // gives 1 * 0.5 = 0.5, while l = 1 gives 0.
        const float l = MP_pow(xi(i), v.globalev);
        const float w = (1.0f - MP_fabs(v.daynight - l)) * v.globalev * v.weight * MP_fabs(1.0f - l);
        v.weighttable[i] = MP_HDREncodeClamped(w);
    }
}

void MP_TaskPre1_calcPixelFastHDRdistance(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const float l = MP_pow(xi(i), v.globalev);
        // The inner term is a tent that peaks at mid-grey: l = 0.5 gives log2(2) = 1, and l = 0 or
        // 1 gives log2(1) = 0. The argument stays within 1..2 for l in 0..1, so the logarithm is
        // not negative and the power is defined.
        const float m = MP_pow(MP_log2(2.0f - 2.0f * MP_fabs(0.5f - l)), v.bilateralpower);
        v.weighttable[i] = MP_HDREncodeClamped(MP_clamp((1.0f - MP_fabs(v.daynight - m)) * m * v.weight, 0.0f, 1.0f));
    }
}

// windowDriver runs this pass as well for its ColourMix measure and uses just the first table,
// x^b. A change to that table therefore affects two operators.
void MP_TaskPre1_calcPixelFastHDRrgrbgb(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        MP_temp_table[i] = MP_pow(x, v.bilateralpower);
        MP_temp2_table[i] = dayNight(v.daynight, MP_pow(x, v.globalev), v.weight);
    }
}

void MP_TaskPre1_calcPixelFastHDRabsdist(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i)
        v.weighttable[i] = absoluteDistance(v, i);
}

// The entries equal those of the absdist pass; the two operators differ in how a pixel picks its
// entry, by luminance there and by its largest channel here, as kTableOperators records.
void MP_TaskPre1_calcPixelFastHDRrgbabsdist(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i)
        v.weighttable[i] = absoluteDistance(v, i);
}

void MP_TaskPre1_calcPixelFastHDRmaxentropy(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        // The small offset keeps the base above zero at i = 0, where it is 0.001 / 65535, about
        // 1.5e-8, so the logarithm has a finite argument. At the top end the base is about 0.999
        // instead of 1.
        const float u = MP_pow((0.999f * (float)i + 0.001f) * (1.0f / 65535.0f), v.globalev);
        // With u = 0.5 this gives 0.5. The curve peaks near u = 0.37 at about 0.53 and falls
        // towards 0 at both ends, so neither black nor white gains much weight.
        const float e = -u * MP_log2(u);
        v.weighttable[i] = MP_HDREncodeClamped(MP_clamp((1.0f - MP_fabs(v.daynight - e)) * e * v.weight, 0.0f, 1.0f));
    }
}

void MP_TaskPre1_calcPixelHDRlumentropy(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        mirrored(MP_temp_table, i, MP_pow(x, 0.1f));
        // Entropy term -x * log2(x), with the argument shifted so that black takes log(0.001) and
        // not log(0); the factor x then makes the entry 0. White gives log(1) = 0, and x = 0.5
        // gives about 0.499.
        MP_temp2_table[i] = -x * MP_log(0.999f * x + 0.001f) / MP_log(2.0f);
        MP_temp3_table[i] = MP_pow(2.0f * x, v.bilateralpower);
        // Reciprocal of a level difference: equal levels give 1000, a full-range difference about
        // 0.999. The 0.001 prevents a division by zero and also limits how far an exact match can
        // outweigh the rest.
        mirrored(MP_temp4_table, i, 1.0f / (x + 0.001f));
        MP_temp5_table[i] = dayNight(v.daynight, x, v.weight);
        MP_itemp_table[i] = mappedLum(x, v.globalev);
    }
}

void MP_TaskPre1_calcPixelHDRlumrgb(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        // Not mirrored, so unlike the table of the same name in the lumentropy pass it takes
        // indices 0..65535 only. The factor 4 puts the turning point at a quarter: for a positive
        // exponent x = 0.25 gives 1, and larger values rise above 1.
        MP_temp_table[i] = MP_pow(4.0f * x, v.bilateralpower);
        mirrored(MP_temp4_table, i, 1.0f / (x + 0.001f));
        MP_temp5_table[i] = dayNight(v.daynight, x, v.weight);
        MP_itemp_table[i] = mappedLum(x, v.globalev);
    }
}

void MP_TaskPre1_calcPixelHDRlinear(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        // The power of the difference is kept as an integer level, so the same mirrored layout is
        // written by hand here; mirrored() takes float tables.
        const int32_t d = mappedLum(x, v.bilateralpower);
        MP_itemp_table[65536 + i] = d;
        MP_itemp_table[65535 - i] = d;
        MP_itemp2_table[i] = mappedLum(x, v.globalev);
        // This reads the mapped level stored just above, so the two lines cannot be swapped. The
        // table is indexed by the original level but judges the mapped one: with globalev 0.5, an
        // index near 0.25 is compared with daynight as about 0.5.
        MP_temp2_table[i] = dayNight(v.daynight, xi(MP_itemp2_table[i]), v.weight);
    }
}

void MP_TaskPre1_calcPixelHDRloglinear(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        MP_temp2_table[i] = MP_pow(xi(i), v.globalev);
        // log2 of black is minus infinity, which no difference or integer
        // index survives: black takes the logarithm of the darkest grey, and
        // a power that underflows takes the smallest normal float.
        const float l = i == 0 ? MP_pow(xi(1), v.globalev) : MP_temp2_table[i];
        // With globalev 1 the table runs from about -16 at entries 0 and 1, which is log2(1 /
        // 65535), up to 0 at white. The floor stops an underflowing power at about -126, so
        // differences between entries stay finite.
        MP_temp3_table[i] = MP_log2(MP_max(l, FLT_MIN));
    }
}

void MP_TaskPre3_calcPixelHDRloglinear(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const float b = v.bilateralpower;
    // Near exponent 1 the power would change almost nothing, so the square is stored directly. The
    // loglinear driver passes a halofactor of 1.999, which puts a HaloAdjustment of 0.5 at 0.5 *
    // 1.999 + 0.001 = 1.0005, inside this band; the 1.99 of the other drivers would give 0.996 and
    // miss it.
    const bool linear = MP_fabs(1.0f - b) <= 0.001f;
    for (int i = tp.first; i < tp.end; ++i) {
        // Index 524287 (2^19 - 1) corresponds to t = 1. The table holds (t^2)^b, so t = 0.5 with b
        // = 0.5 gives 0.25^0.5 = 0.5. Squaring removes the sign question, and the entries are
        // independent of each other.
        const float t = (float)i * (1.0f / 524287.0f);
        const float q = t * t;
        v.differencetable[i] = linear ? q : MP_pow(q, b);
    }
}

void MP_TaskPre1_calcPixelHDRquadriclinear(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const float b4 = 4.0f * v.bilateralpower;
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        const float rho = 1.0f / (x + 0.001f);
        mirrored(MP_temp4_table, i, rho);
        // This table already contains the factor rho, while the one above holds rho alone, both
        // under the same mirrored index. At difference 0 the power is 0 for a positive exponent,
        // so the entry is 0 although rho is 1000 there.
        mirrored(MP_temp_table, i, MP_pow(x, b4) * rho);
        MP_temp5_table[i] = dayNight(v.daynight, x, v.weight) * 150.0f;
        MP_itemp_table[i] = mappedLum(x, v.globalev);
    }
}

void MP_TaskPre1_calcPixelHDRsatlig(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        mirrored(MP_temp_table, i, MP_pow(x, v.bilateralpower));
        mirrored(MP_temp4_table, i, 1.0f / (x + 0.001f));
        MP_temp5_table[i] = dayNight(v.daynight, x, v.weight) * 10.0f;
        MP_itemp_table[i] = mappedLum(x, v.globalev);
    }
}

void MP_TaskPre1_calcPixelHDRdetail(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    // The exposure acts through its square root: globalev 0.25 gives the exponent 0.5, so x = 0.25
    // becomes about 32767.5. That value is kept as a float, without the truncation and clamp of
    // mappedLum.
    const float e = MP_sqrt(v.globalev);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        MP_temp_table[i] = MP_pow(x, e) * 65535.0f;
        MP_temp5_table[i] = (1.0f - MP_fabs(v.daynight - x)) * 0.2f * v.weight;
    }
}

void MP_TaskPre1_calcPixelHDRrgbdetail(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    // Here the exponent is steeper than globalev itself, 0.25 becoming 0.125 and 4 becoming 8, and
    // the result is stored as a clamped integer level.
    const float e = MP_pow(v.globalev, 1.5f);
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        MP_itemp_table[i] = mappedLum(x, e);
        MP_temp5_table[i] = (1.0f - MP_fabs(v.daynight - x)) * 0.2f * v.weight;
    }
}

// ---- drivers ------------------------------------------------------------------------------------

#define MP_HDR_DRIVER_ARGS                                                                                  \
    unsigned int w, unsigned int h, unsigned short *src, unsigned short *dst, unsigned int /*bpsrc*/, \
        unsigned int /*bpdst*/, MP_Params *params

int MP_calcPixelHDRaverage(MP_HDR_DRIVER_ARGS)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    // One weight is encoded for the whole picture, straight from the Denoise value clamped to
    // 0..1, not from the powered TaskParamsV.weight.
    TaskParamsV.averageweight = MP_HDREncodeClamped(MP_clamp(params->p[HDRWeightRows::Denoise][0], 0.0f, 1.0f));
    runMain(MP_Task_calcPixelHDRaverage, f);
    return 0;
}

namespace {
// The table operators: a finished 16-bit weight per table index, then a
// lookup per pixel.
int tableOperator(MP_HDR_DRIVER_ARGS, MP_TaskFunc table, MP_TaskFunc main, bool entropy)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    // The scratch holds the table and no pixels, so it takes 131072 bytes whatever the picture
    // size.
    auto* lut = static_cast<uint16_t*>(MP_UpdateBuffer(65536 * sizeof(uint16_t)));
    if (lut == nullptr)
        return -1;
    TaskParamsV.weighttable = lut;
    if (entropy)
        TaskParamsV.entropylut = lut;
    // The lookup pass reads the table this pass writes, so the order is fixed.
    runTable(table);
    runPixels(main, f);
    return 0;
}

// Ties an operator's name and driver to its table pass and to the rule by which a pixel picks a
// table entry. The index must name a case that MP_HDRTableOperatorRow handles, or that function
// writes no weights.
struct TableOperator {
    const char* name;
    MP_KernelDriver driver;
    MP_TaskFunc table;
    int index;
};
const TableOperator kTableOperators[] = {
    {"MP_calcPixelFastHDRentropy", MP_calcPixelFastHDRentropy, MP_TaskPre1_calcPixelFastHDRentropy,
     MP_HDR_TABLE_LUMCUT},
    {"MP_calcPixelFastHDRdistance", MP_calcPixelFastHDRdistance, MP_TaskPre1_calcPixelFastHDRdistance,
     MP_HDR_TABLE_LUM},
    {"MP_calcPixelFastHDRabsdist", MP_calcPixelFastHDRabsdist, MP_TaskPre1_calcPixelFastHDRabsdist, MP_HDR_TABLE_LUM},
    {"MP_calcPixelFastHDRrgbabsdist", MP_calcPixelFastHDRrgbabsdist, MP_TaskPre1_calcPixelFastHDRrgbabsdist,
     MP_HDR_TABLE_MAXRGB},
    {"MP_calcPixelFastHDRmaxentropy", MP_calcPixelFastHDRmaxentropy, MP_TaskPre1_calcPixelFastHDRmaxentropy,
     MP_HDR_TABLE_MAXRGB},
};

const TableOperator* tableOperatorNamed(const char* name)
{
    if (!name)
        return nullptr;
    // A matching name is not enough: the kernel table must also bind that name to the same driver.
    // If it names another driver the result is null, and callers see MP_HDR_TABLE_NONE or -1
    // instead of a table that belongs to different code.
    for (const TableOperator& op : kTableOperators)
        if (std::strcmp(op.name, name) == 0)
            return MP_KernelTableDriver(name) == op.driver ? &op : nullptr;
    return nullptr;
}
}  // namespace

int MP_HDRTableOperatorIndex(const char* name)
{
    const TableOperator* op = tableOperatorNamed(name);
    return op ? op->index : MP_HDR_TABLE_NONE;
}

int MP_HDRTableOperatorTable(const char* name, unsigned int w, unsigned int h, unsigned short* src,
                             unsigned short* dst, MP_Params* params, uint16_t* table)
{
    // A single table is a batch of one: the addresses of the pointer parameters serve as arrays of
    // length 1, so both entry points share their checks and formulas.
    return MP_HDRTableOperatorTables(name, 1, w, h, &src, &dst, params, &table);
}

namespace {

// One pass over the entries of several tables, entry g of the pass being
// entry g % 65536 of table g / 65536: a band crossing a table's end runs the
// table function once for each table it covers, with that table's values.
struct TableBatch {
    MP_TaskFunc table;
    MP_HDRTaskParamsV* taskVars;
    MP_Params* params;
};

// Example: a band 65000..66000 starts with k = 0, i = 65000 and e = 65536, which moves g on by 536
// to 65536. The second round has k = 1, i = 0 and e = 464, and g reaches 66000.
void runTableBatch(TaskFuncParams tp)
{
    const TableBatch& b = *static_cast<const TableBatch*>(tp.vars);
    for (int g = tp.first; g < tp.end;) {
        const int k = g / 65536;
        const int i = g % 65536;
        const int e = std::min(65536, i + (tp.end - g));
        // Each round works on a copy, because the loop still needs the global range in tp while
        // the table function expects entries within 0..65536 and the values of its own exposure.
        TaskFuncParams t = tp;
        t.vars = &b.taskVars[k];
        t.params = &b.params[k];
        t.first = i;
        t.end = e;
        b.table(t);
        g += e - i;
    }
}

}  // namespace

int MP_HDRTableOperatorTables(const char* name, int n, unsigned int w, unsigned int h, unsigned short* const* src,
                              unsigned short* const* dst, MP_Params* params, uint16_t* const* tables)
{
    const TableOperator* op = tableOperatorNamed(name);
    // The upper bound on n protects the fixed-size array below. Results come back only through the
    // tables, so a missing array is a failure here.
    if (!op || n < 1 || n > MP_HDR_MAX_EXPOSURES || !src || !dst || !params || !tables)
        return -1;
    MP_HDRTaskParamsV taskVars[MP_HDR_MAX_EXPOSURES];
    for (int k = 0; k < n; ++k) {
        Frame f;
        int result = 0;
        // An empty picture or a null source counts as failure here, although the single drivers
        // return 0 for it. All exposures are prepared before a task is queued, so a -1 leaves the
        // tables unwritten.
        if (!tables[k] || !beginDriver(w, h, src[k], dst[k], &params[k], 1.99f, &f, &result))
            return -1;
        TaskParamsV.weighttable = tables[k];
        if (op->index == MP_HDR_TABLE_LUMCUT)
            TaskParamsV.entropylut = tables[k];
        // beginDriver overwrites the one global block in each round, so the finished values have
        // to be copied out before the next exposure is prepared.
        taskVars[k] = TaskParamsV;
    }
    // The shared values are left as the last exposure's table leaves them.
    // Four bands a thread: every entry stands on its own, so the cut does not
    // change a table, and a thread held up by other work on its core holds
    // up a quarter of its share only.
    TableBatch batch{op->table, taskVars, params};
    TaskFuncParams tp = TaskParams;
    tp.vars = &batch;
    const int total = n * 65536;
    // With 8 threads and 3 exposures this makes 32 bands for 196608 entries, 6144 each when cut
    // evenly. A band may cross from one exposure's table into the next, which runTableBatch
    // handles.
    const int parts = 4 * std::max(1, MP_UI_GetIdealThreadCount());
    for (int i = 0; i < parts; ++i) {
        tp.first = MP_BandPlainEnd(i, parts, total);
        tp.end = MP_BandPlainEnd(i + 1, parts, total);
        tp.index = i;
        tp.count = parts;
        if (tp.end > tp.first)
            C_AddTask(runTableBatch, tp);
    }
    // The queued tasks point at batch and taskVars on this function's stack, so it must not return
    // before they have finished. The caller also expects complete tables.
    C_WaitTasks();
    return 0;
}

void MP_HDRTableOperatorRow(int index, MP_HDRLumWeights lum, const uint16_t* src, const uint16_t* table,
                            uint16_t* dst, int width)
{
    // The choice is made once per row, which keeps the pixel loops free of it. The source advances
    // three channels per pixel and the output one weight. The index rule has to match the one the
    // table was built for.
    switch (index) {
    case MP_HDR_TABLE_LUM:
        for (int x = 0; x < width; ++x, src += 3)
            dst[x] = table[MP_HDRLum(src, lum)];
        break;
    case MP_HDR_TABLE_LUMCUT:
        for (int x = 0; x < width; ++x, src += 3)
            dst[x] = table[MP_HDRLumCut(src, lum)];
        break;
    case MP_HDR_TABLE_MAXRGB:
        for (int x = 0; x < width; ++x, src += 3)
            dst[x] = table[MP_HDRMaxRGB(src)];
        break;
    // An unknown index, including MP_HDR_TABLE_NONE when it matches no case above, leaves dst as
    // it was.
    default:
        break;
    }
}

int MP_calcPixelFastHDRentropy(MP_HDR_DRIVER_ARGS)
{
    // The 6 and 2 fill the two unnamed byte-size parameters, which the drivers ignore. The final
    // true also publishes the table as entropylut; of the five table operators only this one does
    // so.
    return tableOperator(w, h, src, dst, 6, 2, params, MP_TaskPre1_calcPixelFastHDRentropy,
                         MP_Task_calcPixelFastHDRentropy, true);
}

int MP_calcPixelFastHDRdistance(MP_HDR_DRIVER_ARGS)
{
    return tableOperator(w, h, src, dst, 6, 2, params, MP_TaskPre1_calcPixelFastHDRdistance,
                         MP_Task_calcPixelFastHDRdistance, false);
}

int MP_calcPixelFastHDRabsdist(MP_HDR_DRIVER_ARGS)
{
    return tableOperator(w, h, src, dst, 6, 2, params, MP_TaskPre1_calcPixelFastHDRabsdist,
                         MP_Task_calcPixelFastHDRabsdist, false);
}

int MP_calcPixelFastHDRrgbabsdist(MP_HDR_DRIVER_ARGS)
{
    return tableOperator(w, h, src, dst, 6, 2, params, MP_TaskPre1_calcPixelFastHDRrgbabsdist,
                         MP_Task_calcPixelFastHDRrgbabsdist, false);
}

int MP_calcPixelFastHDRmaxentropy(MP_HDR_DRIVER_ARGS)
{
    return tableOperator(w, h, src, dst, 6, 2, params, MP_TaskPre1_calcPixelFastHDRmaxentropy,
                         MP_Task_calcPixelFastHDRmaxentropy, false);
}

int MP_calcPixelFastHDRrgrbgb(MP_HDR_DRIVER_ARGS)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    runTable(MP_TaskPre1_calcPixelFastHDRrgrbgb);
    runMain(MP_Task_calcPixelFastHDRrgrbgb, f);
    return 0;
}

int MP_calcPixelHDRlumentropy(MP_HDR_DRIVER_ARGS)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    // One 16-bit luminance per pixel. The tables, this buffer and the spatial weights must all be
    // complete before the window pass, which looks at neighbours from other bands' rows.
    auto* lum = static_cast<uint16_t*>(scratch(f, 2));
    if (lum == nullptr)
        return -1;
    TaskParamsV.lumbuffer = lum;
    runTable(MP_TaskPre1_calcPixelHDRlumentropy);
    runRows(MP_TaskPre2_calcPixelHDRlumentropy, f);
    fillSpatialWeights(f, params);
    runMain(MP_Task_calcPixelHDRlumentropy, MP_Task_calcPixelHDRlumentropy_size1, f);
    return 0;
}

int MP_calcPixelHDRlumrgb(MP_HDR_DRIVER_ARGS)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    // Eight bytes per pixel, so a 6000 x 4000 picture needs 192 million bytes.
    void* pairs = scratch(f, 8);
    if (pairs == nullptr)
        return -1;
    TaskParamsV.pixelpairs = pairs;
    // The pixel cache is filled before this run's tables exist, the reverse of the lumentropy
    // order, so this pass must not depend on those tables.
    runRows(MP_TaskPre2_calcPixelHDRlumrgb, f);
    fillSpatialWeights(f, params);
    runTable(MP_TaskPre1_calcPixelHDRlumrgb);
    runMain(MP_Task_calcPixelHDRlumrgb, MP_Task_calcPixelHDRlumrgb_size1, f);
    return 0;
}

int MP_calcPixelHDRlinear(MP_HDR_DRIVER_ARGS)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    auto* lum = static_cast<uint16_t*>(scratch(f, 2));
    if (lum == nullptr)
        return -1;
    TaskParamsV.lumbuffer = lum;
    runRows(MP_TaskPre2_calcPixelHDRlinear, f);
    runTable(MP_TaskPre1_calcPixelHDRlinear);
    // No spatial weights are prepared in this driver, so localexp still holds whatever an earlier
    // driver put there and the passes run here must not count on it.
    runMain(MP_Task_calcPixelHDRlinear, MP_Task_calcPixelHDRlinear_size1, f);
    return 0;
}

int MP_calcPixelHDRloglinear(MP_HDR_DRIVER_ARGS)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.999f, &f, &result))
        return result;
    void* pairs = scratch(f, 8);
    if (pairs == nullptr)
        return -1;
    // The shared scratch already holds the pixel pairs, so the difference table gets its own
    // block. A failure at this point returns before a pass has started and leaves nothing to free.
    auto* diff = static_cast<float*>(ownBlock(MP_HDR_DIFFTABLE_SIZE, sizeof(float), 1));
    if (diff == nullptr)
        return -1;
    TaskParamsV.pixelpairs = pairs;
    TaskParamsV.differencetable = diff;
    runTable(MP_TaskPre1_calcPixelHDRloglinear);
    runTable(MP_TaskPre3_calcPixelHDRloglinear, MP_HDR_DIFFTABLE_SIZE);
    runRows(MP_TaskPre2_calcPixelHDRloglinear, f);
    fillSpatialWeights(f, params);
    runMain(MP_Task_calcPixelHDRloglinear, MP_Task_calcPixelHDRloglinear_size1, f);
    // TaskParamsV is global and outlives this call, so the pointer is cleared along with the
    // block. Both steps belong after the main pass, the last reader of the table.
    TaskParamsV.differencetable = nullptr;
    std::free(diff);
    return 0;
}

int MP_calcPixelHDRquadriclinear(MP_HDR_DRIVER_ARGS)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    auto* lum = static_cast<uint16_t*>(scratch(f, 2));
    if (lum == nullptr)
        return -1;
    TaskParamsV.lumbuffer = lum;
    runTable(MP_TaskPre1_calcPixelHDRquadriclinear);
    runRows(MP_TaskPre2_calcPixelHDRquadriclinear, f);
    fillSpatialWeights(f, params);
    runMain(MP_Task_calcPixelHDRquadriclinear, MP_Task_calcPixelHDRquadriclinear_size1, f);
    return 0;
}

int MP_calcPixelHDRsatlig(MP_HDR_DRIVER_ARGS)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    void* records = scratch(f, 8);
    if (records == nullptr)
        return -1;
    // The second buffer cannot come from the shared scratch, which holds the records. Together the
    // two take 8 + 2 = 10 bytes per pixel.
    auto* lum = static_cast<uint16_t*>(ownBlock(f.W, f.H, sizeof(uint16_t)));
    if (lum == nullptr)
        return -1;
    TaskParamsV.satrecords = records;
    TaskParamsV.lumbuffer = lum;
    runRows(MP_TaskPre2_calcPixelHDRsatlig, f);
    fillSpatialWeights(f, params);
    runTable(MP_TaskPre1_calcPixelHDRsatlig);
    runMain(MP_Task_calcPixelHDRsatlig, MP_Task_calcPixelHDRsatlig_size1, f);
    TaskParamsV.lumbuffer = nullptr;
    std::free(lum);
    return 0;
}

namespace {
// The two sharpness operators: per-pixel squared (or largest channel)
// differences, summed over the window with step 1.
int sharpnessOperator(MP_HDR_DRIVER_ARGS, MP_TaskFunc table, MP_TaskFunc rows, MP_TaskFunc main,
                      MP_TaskFunc size1)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    auto* records = static_cast<float*>(scratch(f, 8));
    if (records == nullptr)
        return -1;
    TaskParamsV.records = records;
    // The 8 bytes per pixel are two float planes in one buffer: W * H records, then W * H row
    // sums. A 4 x 3 picture has its row sums from element 12 on. The cast makes the product
    // size_t, since W * H can exceed int.
    TaskParamsV.rowsums = records + (size_t)f.W * f.H;
    runTable(table);
    runRows(rows, f);
    runMain(main, size1, f);
    return 0;
}
}  // namespace

int MP_calcPixelHDRdetail(MP_HDR_DRIVER_ARGS)
{
    return sharpnessOperator(w, h, src, dst, 6, 2, params, MP_TaskPre1_calcPixelHDRdetail,
                             MP_TaskPre2_calcPixelHDRdetail, MP_Task_calcPixelHDRdetail,
                             MP_Task_calcPixelHDRdetail_size1);
}

int MP_calcPixelHDRrgbdetail(MP_HDR_DRIVER_ARGS)
{
    return sharpnessOperator(w, h, src, dst, 6, 2, params, MP_TaskPre1_calcPixelHDRrgbdetail,
                             MP_TaskPre2_calcPixelHDRrgbdetail, MP_Task_calcPixelHDRrgbdetail,
                             MP_Task_calcPixelHDRrgbdetail_size1);
}

// ---- the window drivers no kernel names ------------------------------------------------------

namespace {

// Selects what windowed averaging collects from each neighbour; the weighting and the final
// encoding are the same for all four.
enum class EWindowMeasure { Distance, ColourMix, Gradient, Entropy };

// The pass variables of the window drivers (one driver runs at a time).
struct SWindowPass {
    EWindowMeasure measure = EWindowMeasure::Distance;
    const uint16_t* src = nullptr;
    uint16_t* dst = nullptr;
    float* lum = nullptr;  // w x h luminances 0..1
    const MP_Params* params = nullptr;
    Frame f;
    float lumr = 0.0f, lumg = 0.0f, lumb = 0.0f;
    int r14 = 0, g14 = 0, b14 = 0;  // the colour-mix index weights, 14-bit fixed point
    // Spatial weight of offset (ky, kx) at [(ky + R) * (2X + 1) + kx + X];
    // empty: the window operators' localexp.
    std::vector<float> spatial;
    int X = 0;
};
// Global because a pass function receives only TaskFuncParams, whose vars already points at
// TaskParamsV. windowDriver fills it before the first pass, and the passes only read the struct
// itself, writing through its lum and dst pointers.
SWindowPass g_window;

void MP_TaskPre1_calcPixelHDRwindowLuminance(TaskFuncParams tp)
{
    const SWindowPass& v = g_window;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.W; ++x) {
            const size_t i = (size_t)y * v.f.W + x;
            const uint16_t* q = v.src + i * 3;
            v.lum[i] = (v.lumr * q[0] + v.lumg * q[1] + v.lumb * q[2]) * (1.0f / 65535.0f);
        }
}

// t(i) = x (1 - x)^b with b = p[1][0] * 1.99 + 0.001, t(0) = 0.
void MP_TaskPre1_calcPixelHDRdistance(TaskFuncParams tp)
{
    // The exponent is derived anew because it runs the other way from bilateralpower: adjustment 0
    // gives 0.001 here but 1.991 there. The curve x (1 - x)^b peaks at x = 1 / (1 + b), so b = 1
    // favours mid-grey with 0.25.
    const float b = tp.params->p[HDRWeightRows::HaloAdjustment][0] * 1.99f + 0.001f;
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = xi(i);
        MP_temp_table[i] = i == 0 ? 0.0f : x * MP_pow(1.0f - x, b);
    }
}

void MP_Task_calcPixelHDRwindow(TaskFuncParams tp)
{
    const SWindowPass& v = g_window;
    const MP_HDRTaskParamsV& pv = vars(tp);
    const int W = v.f.W, H = v.f.H, R = v.f.R, S = v.f.S;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const float l0 = v.lum[i];
            const uint16_t* c = v.src + i * 3;
            float sum = 0.0f, sumG = 0.0f, sumB = 0.0f, weights = 0.0f;
            // Both loops are clipped to the picture, so no sample needs a bounds test. Border
            // pixels simply gather fewer neighbours, and dividing by the summed weights makes up
            // for that.
            for (int ky = MP_imax(-R, -y); ky <= MP_imin(R, H - 1 - y); ky += S) {
                // The half-width comes from lx row by row, so the window need not be square.
                const int reach = MP_imin(500, (int)v.params->lx[500 + ky]);
                for (int kx = MP_imax(-reach, -x); kx <= MP_imin(reach, W - 1 - x); kx += S) {
                    const size_t j = (size_t)(y + ky) * W + (x + kx);
                    const float l = v.lum[j];
                    const float G = v.spatial.empty()
                                        ? localexp[500 + ky][500 + kx]
                                        : v.spatial[(size_t)(ky + R) * (2 * v.X + 1) + (kx + v.X)];
                    // Neighbours of similar luminance dominate: an equal one counts G * 1000, one
                    // that differs by 0.1 only about G * 9.9. This keeps the average from reaching
                    // across strong edges, and the 0.001 avoids dividing by zero.
                    const float w = G / (MP_fabs(l0 - l) + 0.001f);
                    const uint16_t* q = v.src + j * 3;
                    switch (v.measure) {
                    case EWindowMeasure::Distance:
                        sum += w * MP_temp_table[MP_iclamp((int)(l * 65535.0f), 0, 65535)];
                        break;
                    case EWindowMeasure::ColourMix: {
                        // Each channel difference is weighted by the third channel. With weights
                        // 0.25, 0.5, 0.25 (4096, 8192, 4096) the pixel 40000, 20000, 10000 gives
                        // (8192 * 30000 + 4096 * 20000 + 4096 * 10000) >> 14 = 22500. With
                        // non-negative weights that sum to at most 1 the total stays below 2^30
                        // and fits an int.
                        const int d = (v.g14 * std::abs((int)q[0] - (int)q[2]) + v.b14 * std::abs((int)q[0] - (int)q[1]) +
                                       v.r14 * std::abs((int)q[1] - (int)q[2])) >>
                                      14;
                        sum += w * MP_temp_table[MP_iclamp(d, 0, 65535)];
                        break;
                    }
                    case EWindowMeasure::Gradient:
                        // The difference is taken against the centre pixel c, one sum per channel.
                        // The three sums share the same weights and are merged by the luminance
                        // factors after the loop.
                        sum += w * (float)std::abs((int)q[0] - (int)c[0]) * (1.0f / 65535.0f);
                        sumG += w * (float)std::abs((int)q[1] - (int)c[1]) * (1.0f / 65535.0f);
                        sumB += w * (float)std::abs((int)q[2] - (int)c[2]) * (1.0f / 65535.0f);
                        break;
                    case EWindowMeasure::Entropy:
                        sum += w * -l * MP_log2(0.999f * l + 0.001f);
                        break;
                    }
                    weights += w;
                }
            }
            float mean = 0.0f;
            // A window without positive weight yields 0 instead of a division by zero.
            if (weights > 0.0f)
                mean = v.measure == EWindowMeasure::Gradient
                           ? (v.lumr * sum + v.lumg * sumG + v.lumb * sumB) / weights
                           : sum / weights;
            // The day-night factor judges the centre pixel, not the window mean: a mean of 0.4
            // with l0 = 0.7, daynight 0.5 and weight 1 gives 0.4 * 0.8 = 0.32.
            v.dst[i] = MP_HDREncodeClamped(MP_clamp(mean * dayNight(pv.daynight, l0, pv.weight), 0.0f, 1.0f));
        }
}

int windowDriver(EWindowMeasure measure, unsigned int w, unsigned int h, unsigned short* src, unsigned short* dst,
                 MP_Params* params)
{
    Frame f;
    int result = 0;
    if (!beginDriver(w, h, src, dst, params, 1.99f, &f, &result))
        return result;
    auto* lum = static_cast<float*>(scratch(f, 4));
    if (lum == nullptr)
        return -1;
    SWindowPass& v = g_window;
    // Starting from a fresh struct matters for more than the pointers: X must be 0 before the
    // maximum below is taken, and an empty spatial is what sends the Distance measure to localexp.
    v = SWindowPass{};
    v.measure = measure;
    v.src = src;
    v.dst = dst;
    v.lum = lum;
    v.params = params;
    v.f = f;
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    v.r14 = (int)(16384.0f * params->lumr);
    v.g14 = (int)(16384.0f * params->lumg);
    v.b14 = (int)(16384.0f * params->lumb);
    // The luminance plane must be complete before the window pass, because a pixel reads rows that
    // belong to other bands.
    runRows(MP_TaskPre1_calcPixelHDRwindowLuminance, f);
    if (measure == EWindowMeasure::Distance) {
        runTable(MP_TaskPre1_calcPixelHDRdistance);
        fillSpatialWeights(f, params);
    } else {
        if (measure == EWindowMeasure::ColourMix)
            runTable(MP_TaskPre1_calcPixelFastHDRrgrbgb);  // x^b into MP_temp_table
        for (int ky = -f.R; ky <= f.R; ++ky)
            v.X = MP_imax(v.X, MP_imin(500, (int)params->lx[500 + ky]));
        // X has to be final here, since it sets the row stride. R = X = 9 gives 19 * 19 = 361
        // weights with the centre at 9 * 19 + 9 = 180; the largest window, 500 by 500, needs 1001
        // * 1001 floats, about 4 MB.
        v.spatial.resize((size_t)(2 * f.R + 1) * (2 * v.X + 1));
        for (int ky = -f.R; ky <= f.R; ++ky)
            for (int kx = -v.X; kx <= v.X; ++kx)
                v.spatial[(size_t)(ky + f.R) * (2 * v.X + 1) + (kx + v.X)] =
                    std::exp(-(float)(ky * ky + kx * kx) * f.ks);
    }
    // Called directly because runMain fixes the last argument at 0, and these drivers pass 1.
    MP_RunGroupedPass(MP_Task_calcPixelHDRwindow, TaskParams, f.H, 1);
    // g_window lives as long as the program and clear() alone keeps the capacity, so the shrink
    // request follows to hand the memory back. The window pass must be finished by then.
    v.spatial.clear();
    v.spatial.shrink_to_fit();
    return 0;
}

}  // namespace

int MP_calcPixelHDRdistance(MP_HDR_DRIVER_ARGS)
{
    return windowDriver(EWindowMeasure::Distance, w, h, src, dst, params);
}

int MP_calcPixelHDRrgrbgb(MP_HDR_DRIVER_ARGS) { return windowDriver(EWindowMeasure::ColourMix, w, h, src, dst, params); }

int MP_calcPixelHDRgradient(MP_HDR_DRIVER_ARGS)
{
    return windowDriver(EWindowMeasure::Gradient, w, h, src, dst, params);
}

int MP_calcPixelHDRentropy(MP_HDR_DRIVER_ARGS) { return windowDriver(EWindowMeasure::Entropy, w, h, src, dst, params); }
