// Band passes of the HDR weight operators: what each operator computes per
// pixel, over the rows [first, end) of one band. The drivers
// (MP_calc_hdr_drivers.cpp) fill the pass variables and the lookup tables and
// decide which passes run in which plan; the passes never know about threads.
#include "hdr/MP_calc_hdr.h"

#include <cstdlib>
#include <initializer_list>

#include "core/MP_math.h"

namespace MP_hdr {
// Turns rows of a 16-bit RGB exposure into rows of its weight map. The neighbourhood operators
// work in two stages: a pre-pass stores one value or record per pixel, then a main pass combines
// the records around each pixel and encodes the result into dest. Main passes also read records of
// rows outside their own band, so the pre-pass must have finished for the whole picture, and the
// lookup tables must be filled before the passes that read them. Operators that only look up the
// pixel itself need no pre-pass. Each pass writes only its own rows, so bands of one pass do not
// depend on each other.
MP_HDRTaskParamsV TaskParamsV;
TaskFuncParams TaskParams;
}  // namespace MP_hdr

// Converts the float weights to fixed point by truncation: 0.25 with c = 16384 gives 4096, with c
// = 16383 gives 4095. The choice of c therefore shifts table indices slightly, and the table of an
// operator has to match the c its pass uses.
MP_HDRLumWeights MP_HDRLumWeightsOf(const MP_Params* params, float c)
{
    auto fixed = [c](float lum) -> uint32_t {
        float v = lum * c;
        // Written as a negated comparison so that NaN also ends up as 0, together with zero and
        // negative weights.
        if (!(v > 0.0f))
            return 0;
        // The cap comes before the integer conversion, so a huge weight never reaches the cast.
        // Three samples of 65535 times 16384 add up to 3221176320, which still fits 32 unsigned
        // bits.
        if (v > 16384.0f)
            return 16384;
        return (uint32_t)(int)v;
    };
    return MP_HDRLumWeights{fixed(params->lumr), fixed(params->lumg), fixed(params->lumb)};
}

namespace {

// ---- the arithmetic of one pixel --------------------------------------------------

inline const MP_HDRTaskParamsV& vars(const TaskFuncParams& tp)
{
    // The cast is unchecked: tp.vars has to point to an MP_HDRTaskParamsV for every pass here.
    return *static_cast<const MP_HDRTaskParamsV*>(tp.vars);
}

// Half width of window row ky, kept inside the spatial weight table.
inline int rowHalfWidth(const MP_Params* p, int ky)
{
    // A negative entry becomes 0, so such a row still contributes its centre column. The read
    // itself needs ky within the table, which limits the window radius to 500.
    int lx = p->lx[500 + ky];
    return lx < 0 ? 0 : (lx > 500 ? 500 : lx);
}

// The window of a pixel: rows y + ky for ky from max(-R, -y) to
// min(R, H - 1 - y) in steps of S, columns x + kx for kx from max(-lx, -x) to
// min(lx, W - 1 - x) in steps of S; cut at the borders, never mirrored.
template <class F>
inline void forWindow(int x, int y, int W, int H, int R, int S, const MP_Params* p, F&& visit)
{
    // Offset 0 always lies between the limits when R is not negative, but a step above 1 starts at
    // the cut edge and may skip it. With R = 3 and S = 2 an inner pixel visits ky = -3, -1, 1, 3,
    // while y = 2 visits -2, 0, 2. The window is never empty for a pixel inside the picture, so
    // the sums have at least one entry. S must be at least 1 or the loops do not advance.
    const int ky0 = MP_imax(-R, -y);
    const int ky1 = MP_imin(R, H - 1 - y);
    for (int ky = ky0; ky <= ky1; ky += S) {
        const int lx = rowHalfWidth(p, ky);
        const int kx0 = MP_imax(-lx, -x);
        const int kx1 = MP_imin(lx, W - 1 - x);
        for (int kx = kx0; kx <= kx1; kx += S)
            visit(kx, ky);
    }
}

// The four direct neighbours of the radius-1 variants, coordinates clamped
// into the picture (a missing neighbour is the pixel itself).
struct Stencil {
    size_t up, left, right, down;
};

// Returns linear pixel indices, not sample indices. For W = 4, H = 3 and the pixel (0, 0) the
// result is up 0, left 0, right 1, down 4: the border pixel stands in twice for its missing
// neighbours and so counts more there, while the windowed passes simply leave such neighbours out.
inline Stencil stencil(int x, int y, int W, int H)
{
    const size_t row = (size_t)y * W;
    return Stencil{(size_t)MP_imax(y - 1, 0) * W + x, row + (size_t)MP_imax(x - 1, 0), row + (size_t)MP_imin(x + 1, W - 1),
                   (size_t)MP_imin(y + 1, H - 1) * W + x};
}

// Float-to-int truncation that stays defined for any finite value (the
// difference index of the logarithmic luminance keeps only its low 19 bits).
inline int64_t truncWide(float f)
{
    // The bounds lie just inside the 64-bit range, and the negated test also sends NaN to 0. The
    // result can thus never be the minimum value, for which llabs would be undefined.
    if (!(f > -9.0e18f && f < 9.0e18f))
        return 0;
    return (int64_t)f;
}

// The row offset is the first index. kx is kept in range by rowHalfWidth, whereas ky relies on the
// radius staying within 500.
inline float spatial(int kx, int ky) { return localexp[500 + ky][500 + kx]; }

// Record of the luminance RGB operator: a is the luminance used as a table index, b the colour
// deviation from it. The three pair types are views of one untyped buffer, so a pre-pass and its
// main passes must cast it to the same type.
struct PixelPair {
    int32_t a;
    float b;
};
// Record of the saturation operator: a is the largest sample, b the ratio of smallest to largest
// sample scaled to 0..65535.
struct IntPair {
    int32_t a, b;
};
// Record of the logarithmic operator: a is compared with the day-night setting, b is subtracted
// between neighbours.
struct FloatPair {
    float a, b;
};

// The window sum of a per-pixel float record, four entries at a time through
// the row sums, the rest one by one.
inline float sharpnessSum(const float* records, const float* rowsums, int x, int y, int W, int H, int R,
                          const MP_Params* p)
{
    // A plain sum without spatial weights and without division by the number of records, so a
    // window cut at the border yields a smaller E.
    float E = 0.0f;
    const int ky0 = MP_imax(-R, -y);
    const int ky1 = MP_imin(R, H - 1 - y);
    for (int ky = ky0; ky <= ky1; ++ky) {
        const int lx = rowHalfWidth(p, ky);
        const size_t row = (size_t)(y + ky) * W;
        int c = x + MP_imax(-lx, -x);
        const int c1 = x + MP_imin(lx, W - 1 - x);
        // rowsums[row + c] covers columns c to c + 3, so it is taken only while all four lie in
        // the window; this also keeps the read off the last three columns, which have no sum. With
        // x = 10 and a half width of 3, the columns are 7 to 13: one row sum covers 7 to 10, and
        // 11, 12 and 13 are added singly.
        for (; c + 3 <= c1; c += 4)
            E += rowsums[row + c];
        for (; c <= c1; ++c)
            E += records[row + c];
    }
    return E;
}

// Combines the root of the summed records with a factor looked up by the mean of the centre
// pixel's own samples.
inline uint16_t sharpnessWeight(float E, const uint16_t* px)
{
    const float m = MP_sqrt(E / (65535.0f * 65535.0f));
    // 5461 / 16384 is just under one third, giving an integer mean without a division. For three
    // samples of 65535 the product is 1073659905, which fits a signed int, and the index is 65531,
    // so it stays inside a 65,536-entry table.
    const int idx = (((int)px[0] + (int)px[1] + (int)px[2]) * 5461) >> 14;
    return MP_HDREncodeCapped(m * MP_temp5_table[idx]);
}

// The sums of four consecutive records of one row (x < W - 3).
inline void rowSumsOfFour(const float* records, float* rowsums, size_t row, int W)
{
    // The last three entries of each row stay unwritten, and a row narrower than four pixels gets
    // none. The records of the row must be complete before this runs.
    for (int x = 0; x < W - 3; ++x)
        rowsums[row + x] = records[row + x] + records[row + x + 1] + records[row + x + 2] + records[row + x + 3];
}

}  // namespace

// ---- constant and table-driven operators -----------------------------------------------

void MP_Task_calcPixelHDRaverage(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    // The cast comes before the multiplication, so the pixel index is computed in size_t and a
    // large picture does not overflow int.
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    for (size_t i = from; i < to; ++i)
        v.dest[i] = v.averageweight;
}

namespace {
// dest(p) = table[index(p)] for the rows of the band.
template <class Index>
inline void mapThroughTable(const TaskFuncParams& tp, const uint16_t* table, Index index)
{
    const auto& v = vars(tp);
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    // The source holds three samples per pixel, so its pointer starts at three times the pixel
    // index and moves three for each map entry.
    const uint16_t* px = v.source + from * 3;
    for (size_t i = from; i < to; ++i, px += 3)
        v.dest[i] = table[index(px)];
}
}  // namespace

// Luminance above 65535 wraps here instead of sticking at the last entry: 70000 reads entry 4464.
// The table is entropylut, not the shared buffer field that the other table operators read.
void MP_Task_calcPixelFastHDRentropy(TaskFuncParams tp)
{
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16383.0f);
    mapThroughTable(tp, vars(tp).entropylut, [w](const uint16_t* px) { return MP_HDRLumCut(px, w); });
}

// With weights 0.25, 0.5 and 0.25 the fixed-point values are 4095, 8191 and 4095, so a white pixel
// reads entry 65523 rather than 65535.
void MP_Task_calcPixelFastHDRdistance(TaskFuncParams tp)
{
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16383.0f);
    mapThroughTable(tp, vars(tp).weighttable, [w](const uint16_t* px) { return MP_HDRLum(px, w); });
}

// Runs the same lookup as the distance pass; the two operators differ only in what the table pass
// has put into weighttable.
void MP_Task_calcPixelFastHDRabsdist(TaskFuncParams tp)
{
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16383.0f);
    mapThroughTable(tp, vars(tp).weighttable, [w](const uint16_t* px) { return MP_HDRLum(px, w); });
}

// The largest of three 16-bit samples is already a valid index, so neither clamping nor luminance
// weights are needed.
void MP_Task_calcPixelFastHDRrgbabsdist(TaskFuncParams tp)
{
    mapThroughTable(tp, vars(tp).weighttable, [](const uint16_t* px) { return MP_HDRMaxRGB(px); });
}

// Same mapping as the RGB absolute distance pass, so the contents of weighttable alone decide the
// result.
void MP_Task_calcPixelFastHDRmaxentropy(TaskFuncParams tp)
{
    mapThroughTable(tp, vars(tp).weighttable, [](const uint16_t* px) { return MP_HDRMaxRGB(px); });
}

// Colour mix: (colour difference)^b times the day-night factor of the mapped
// luminance, both from tables.
void MP_Task_calcPixelFastHDRrgrbgb(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16384.0f);
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    const uint16_t* px = v.source + from * 3;
    for (size_t i = from; i < to; ++i, px += 3) {
        const uint32_t R = px[0], G = px[1], B = px[2];
        const uint32_t dRB = R > B ? R - B : B - R, dRG = R > G ? R - G : G - R, dGB = G > B ? G - B : B - G;
        // Each difference of two channels is scaled by the weight of the third. With weights 4096,
        // 8192, 4096 and the pixel (40000, 20000, 10000), the differences are 30000, 20000 and
        // 10000, and c = 15000 + 5000 + 2500 = 22500. The cap below is needed because the weights
        // may add up to more than 16384.
        uint32_t c = (dRB * w.g + dRG * w.b + dGB * w.r) >> 14;
        if (c > 65535u)
            c = 65535u;
        v.dest[i] = MP_HDREncodeCapped(MP_temp_table[c] * MP_temp2_table[MP_HDRLum(px, w)]);
    }
}

// ---- luminance entropy -------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDRlumentropy(TaskFuncParams tp)
{
    // Stores the luminance after mapping through MP_itemp_table, so the main passes compare mapped
    // values and use them directly as indices. That table has to be filled before this pass runs.
    const auto& v = vars(tp);
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16384.0f);
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    const uint16_t* px = v.source + from * 3;
    for (size_t i = from; i < to; ++i, px += 3)
        v.lumbuffer[i] = (uint16_t)MP_itemp_table[MP_HDRLum(px, w)];
}

namespace {
// The entropy term of a neighbour: (its entropy + |difference|^0.1)^b.
inline float entropyTerm(int l0, int l1)
{
    // Difference tables are centred on 65536: two 16-bit values give indices from 1 to 131071, and
    // equal ones read the middle entry.
    const float e = MP_temp2_table[l1] + MP_temp_table[65536 + l0 - l1];
    int j;
    if (e < 0.0f)
        j = 0;
    else if (e > 2.0f)
        j = 65535;
    else
        j = (int)(e * 32767.5f) & 0xFFFF;
    // The sum e is limited to 0..2 and stretched over the 65,536 entries, so e = 0.5 reads entry
    // 16383 and e = 2 reads 65535.
    return MP_temp3_table[j];
}
}  // namespace

void MP_Task_calcPixelHDRlumentropy(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height, R = v.kernelsize, S = v.loopstep;
    const uint16_t* lum = v.lumbuffer;
    // The day-night target on the scale of the stored luminance; the factor further down is 1
    // where the pixel equals it and falls linearly with the distance.
    const int D = (int)(65535.0f * v.daynight);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const int l0 = lum[i];
            float sum = 0.0f, dsum = 0.0f;
            forWindow(x, y, W, H, R, S, tp.params, [&](int kx, int ky) {
                const int l1 = lum[i + (ptrdiff_t)ky * W + kx];
                // Bilateral weight: the distance in the window times a factor from the luminance
                // difference. The same weight goes into both sums, so sum / dsum is a weighted
                // mean.
                const float d = spatial(kx, ky) * MP_temp4_table[65536 + l0 - l1];
                sum += d * entropyTerm(l0, l1);
                dsum += d;
            });
            const float day = 1.0f - (float)std::abs(D - l0) / 65535.0f;
            // If all weights of the window are 0, the quotient is not a number and the encoder
            // stores 1, the code for weight 0.
            v.dest[i] = MP_HDREncodeCapped(day * sum / dsum * v.weight);
        }
}

void MP_Task_calcPixelHDRlumentropy_size1(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    const uint16_t* lum = v.lumbuffer;
    // One spatial weight serves all four neighbours, which relies on localexp holding the same
    // value at distance 1 in both directions.
    const float g0 = spatial(0, 0), g1 = spatial(1, 0);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const Stencil s = stencil(x, y, W, H);
            const int l0 = lum[i];
            // The centre enters the mean with luminance difference 0, ahead of the four
            // neighbours, since the stencil lists only those.
            float d = g0 * MP_temp4_table[65536];
            float dsum = d;
            float sum = d * entropyTerm(l0, l0);
            for (size_t q : {s.up, s.left, s.right, s.down}) {
                const int l1 = lum[q];
                d = g1 * MP_temp4_table[65536 + l0 - l1];
                sum += d * entropyTerm(l0, l1);
                dsum += d;
            }
            // MP_temp5_table[l0] takes the place of the factors the windowed pass computes per
            // pixel, so it must already include the day-night factor and the overall weight.
            v.dest[i] = MP_HDREncodeCapped(MP_temp5_table[l0] / dsum * sum);
        }
}

// ---- luminance RGB ---------------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDRlumrgb(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16384.0f);
    auto* rec = static_cast<PixelPair*>(v.pixelpairs);
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    const uint16_t* px = v.source + from * 3;
    for (size_t i = from; i < to; ++i, px += 3) {
        const int l = MP_HDRLum(px, w);
        // Example with weights 4096, 8192, 4096 and the pixel (40000, 20000, 10000): l = 22500,
        // the deviations are 17500, 2500 and 12500, and b = 32500 >> 2 = 8125. The largest
        // possible b is 49151, which a float holds exactly.
        rec[i].a = l;
        rec[i].b = (float)((std::abs(px[1] - l) + std::abs(px[0] - l) + std::abs(px[2] - l)) >> 2);
    }
}

void MP_Task_calcPixelHDRlumrgb(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const MP_Params* p = tp.params;
    const int W = v.width, H = v.height, R = v.kernelsize, S = v.loopstep;
    const auto* rec = static_cast<const PixelPair*>(v.pixelpairs);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const uint16_t* px = v.source + i * 3;
            // The centre luminance is recomputed in float and not taken from its record. The float
            // weights are not capped like the fixed-point ones, hence the clamp of l0 before it is
            // used in a table index.
            const float l0f = (float)px[0] / 65535.0f * p->lumr + (float)px[1] / 65535.0f * p->lumg +
                              (float)px[2] / 65535.0f * p->lumb;
            // The added 0.001 keeps a black centre from dividing by zero and limits its reciprocal
            // to 1000.
            const float inv = 1.0f / (l0f + 0.001f);
            const int l0 = MP_iclamp((int)(l0f * 65535.0f), 0, 65535);
            float sum = 0.0f, dsum = 0.0f;
            forWindow(x, y, W, H, R, S, p, [&](int kx, int ky) {
                const PixelPair& q = rec[i + (ptrdiff_t)ky * W + kx];
                const float d = spatial(kx, ky) * MP_temp4_table[65536 + l0 - q.a];
                // The neighbour's deviation is taken relative to the centre's luminance. For b =
                // 8125 and l0f = 0.3433, c is about 23596; for a black centre the product is
                // 8125000 and is cut to the last entry.
                const int c = MP_imin((int)(inv * q.b), 65535);
                sum += d * MP_temp_table[c];
                dsum += d;
            });
            v.dest[i] = MP_HDREncodeClamped((1.0f - MP_fabs(v.daynight - l0f)) * sum / dsum * v.weight);
        }
}

void MP_Task_calcPixelHDRlumrgb_size1(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    const auto* rec = static_cast<const PixelPair*>(v.pixelpairs);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const Stencil s = stencil(x, y, W, H);
            const int l0 = rec[i].a;
            // The reciprocal luminance comes from the same table as the neighbour weights below,
            // read as the difference between l0 and 0. Changing how MP_temp4_table is filled
            // therefore alters both uses.
            const float inv = MP_temp4_table[65536 + l0];
            float sum = 0.0f, dsum = 0.0f;
            // Only the neighbours are averaged; the centre supplies l0 and the reciprocal but is
            // not counted itself.
            for (size_t q : {s.up, s.left, s.right, s.down}) {
                const float d = MP_temp4_table[65536 + l0 - rec[q].a];
                const int c = MP_imin((int)(inv * rec[q].b), 65535);
                sum += d * MP_temp_table[c];
                dsum += d;
            }
            v.dest[i] = MP_HDREncodeCapped(MP_temp5_table[l0] / dsum * sum);
        }
}

// ---- linear luminance ------------------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDRlinear(TaskFuncParams tp)
{
    // Unlike the entropy pre-pass, this one stores the unmapped luminance. The main passes map it
    // through MP_itemp2_table when reading, and the radius-1 pass also needs the unmapped value as
    // an index.
    const auto& v = vars(tp);
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16383.0f);
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    const uint16_t* px = v.source + from * 3;
    for (size_t i = from; i < to; ++i, px += 3)
        v.lumbuffer[i] = (uint16_t)MP_HDRLum(px, w);
}

void MP_Task_calcPixelHDRlinear(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height, R = v.kernelsize, S = v.loopstep;
    const uint16_t* lum = v.lumbuffer;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const int l0 = MP_itemp2_table[lum[i]];
            // The sum has 64 bits because a large window would overflow an int: 32769 entries of
            // 65535 already exceed it.
            int64_t sum = 0;
            int n = 0;
            forWindow(x, y, W, H, R, S, tp.params, [&](int kx, int ky) {
                const int l1 = MP_itemp2_table[lum[i + (ptrdiff_t)ky * W + kx]];
                // The difference is neighbour minus centre, the reverse of the entropy pass. All
                // visited neighbours count equally, and n is the number actually visited, so
                // border pixels are averaged over their smaller window.
                sum += MP_itemp_table[65536 + l1 - l0];
                ++n;
            });
            const float day = 1.0f - MP_fabs(v.daynight - (float)l0 / 65535.0f);
            v.dest[i] = MP_HDREncodeCapped(day * ((float)sum / 65535.0f) / (float)n * v.weight);
        }
}

void MP_Task_calcPixelHDRlinear_size1(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    const uint16_t* lum = v.lumbuffer;
    const float inv16383 = 1.0f / 16383.0f;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const Stencil s = stencil(x, y, W, H);
            const int l0 = MP_itemp2_table[lum[i]];
            int sum = 0;
            for (size_t q : {s.up, s.left, s.down, s.right})
                sum += MP_itemp_table[65536 + MP_itemp2_table[lum[q]] - l0];
            // The differences use mapped luminance, but this factor is indexed by the unmapped
            // one, so MP_temp2_table must be laid out over lum and not over l0.
            v.dest[i] = MP_HDREncodeCapped((float)sum * inv16383 * MP_temp2_table[lum[i]]);
        }
}

// ---- logarithmic luminance -------------------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDRloglinear(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16383.0f);
    auto* rec = static_cast<FloatPair*>(v.pixelpairs);
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    const uint16_t* px = v.source + from * 3;
    for (size_t i = from; i < to; ++i, px += 3) {
        // One luminance index selects both values of the record, so the main passes need no
        // further lookup to form a difference.
        const int l = MP_HDRLum(px, w);
        rec[i].a = MP_temp2_table[l];
        rec[i].b = MP_temp3_table[l];
    }
}

namespace {
// Maps a difference of either sign to the same entry: 0.5 and -0.5 both give 262143, and 1.0 gives
// the last entry, 524287. Larger differences wrap through the mask, so 2.0 gives 524286.
inline int logDifferenceIndex(float dl) { return (int)(std::llabs(truncWide(dl * 524287.0f)) & 524287); }

// Lifts small weights: 0.0625 becomes 0.5.
inline uint16_t fourthRootWeight(float v) { return MP_HDREncodeClamped(MP_sqrt(MP_sqrt(v))); }
}  // namespace

void MP_Task_calcPixelHDRloglinear(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height, R = v.kernelsize, S = v.loopstep;
    const auto* rec = static_cast<const FloatPair*>(v.pixelpairs);
    const float* dt = v.differencetable;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const FloatPair c = rec[i];
            float num = 0.0f, den = 0.0f;
            forWindow(x, y, W, H, R, S, tp.params, [&](int kx, int ky) {
                const float dl = rec[i + (ptrdiff_t)ky * W + kx].b - c.b;
                // The closer a neighbour is to the centre in b, the more it counts; the 0.001
                // keeps equal values finite and caps the factor at 1000.
                const float g = spatial(kx, ky) / (MP_fabs(dl) + 0.001f);
                num += g * dt[logDifferenceIndex(dl)];
                den += g;
            });
            // The factor of 150 can push the value past 1 and the day-night factor can turn
            // negative, so the result is clamped to 0..1 before the roots are taken.
            const float m = (1.0f - MP_fabs(v.daynight - c.a)) * num / den * v.weight * 150.0f;
            v.dest[i] = fourthRootWeight(MP_clamp(m, 0.0f, 1.0f));
        }
}

void MP_Task_calcPixelHDRloglinear_size1(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    const auto* rec = static_cast<const FloatPair*>(v.pixelpairs);
    const float* dt = v.differencetable;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const Stencil s = stencil(x, y, W, H);
            const FloatPair c = rec[i];
            float terms = 0.0f, gs = 0.0f;
            for (size_t q : {s.up, s.left, s.right, s.down}) {
                // Without spatial weights and without the centre, this is a mean over four
                // neighbours weighted by similarity alone. At a border the clamped neighbour has
                // delta 0 and so the largest weight, 1000.
                const float delta = MP_fabs(rec[q].b - c.b);
                const float g = 1.0f / (delta + 0.001f);
                terms += dt[logDifferenceIndex(delta)] * g;
                gs += g;
            }
            const float m = (1.0f - MP_fabs(v.daynight - c.a)) * v.weight * 150.0f * terms / gs;
            v.dest[i] = fourthRootWeight(MP_min(m, 1.0f));
        }
}

// ---- quadric luminance ---------------------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDRquadriclinear(TaskFuncParams tp)
{
    // The main passes see luminance that has already gone through MP_itemp_table; as in the
    // entropy operator, both their differences and l0 are on that mapped scale.
    const auto& v = vars(tp);
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16384.0f);
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    const uint16_t* px = v.source + from * 3;
    for (size_t i = from; i < to; ++i, px += 3)
        v.lumbuffer[i] = (uint16_t)MP_itemp_table[MP_HDRLum(px, w)];
}

namespace {
// Three square roots in a row: 1/256 becomes 0.5, so even very small ratios give a visible weight.
inline uint16_t eighthRootWeight(float v) { return MP_HDREncodeCapped(MP_sqrt(MP_sqrt(MP_sqrt(v)))); }
}  // namespace

void MP_Task_calcPixelHDRquadriclinear(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height, R = v.kernelsize, S = v.loopstep;
    const uint16_t* lum = v.lumbuffer;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const int l0 = lum[i];
            float num = 0.0f, den = 0.0f;
            forWindow(x, y, W, H, R, S, tp.params, [&](int kx, int ky) {
                const int d = l0 - lum[i + (ptrdiff_t)ky * W + kx];
                const float G = spatial(kx, ky);
                // Numerator and denominator read different tables at the same difference.
                // MP_temp_table is not multiplied by the range weight here, so for a weighted mean
                // its entries must already contain it.
                num += G * MP_temp_table[65536 + d];
                den += G * MP_temp4_table[65536 + d];
            });
            v.dest[i] = eighthRootWeight(MP_min(MP_temp5_table[l0] * num / den, 1.0f));
        }
}

void MP_Task_calcPixelHDRquadriclinear_size1(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    const uint16_t* lum = v.lumbuffer;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const Stencil s = stencil(x, y, W, H);
            const int l0 = lum[i];
            float num = 0.0f, den = 0.0f;
            // The spatial weight would be the same for all four neighbours and would cancel in num
            // / den, so it is left out along with the centre.
            for (size_t q : {s.up, s.left, s.right, s.down}) {
                const int d = l0 - lum[q];
                num += MP_temp_table[65536 + d];
                den += MP_temp4_table[65536 + d];
            }
            v.dest[i] = eighthRootWeight(MP_min(MP_temp5_table[l0] * num / den, 1.0f));
        }
}

// ---- colour saturation -------------------------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDRsatlig(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16384.0f);
    auto* rec = static_cast<IntPair*>(v.satrecords);
    const size_t from = (size_t)tp.first * v.width, to = (size_t)tp.end * v.width;
    const uint16_t* px = v.source + from * 3;
    for (size_t i = from; i < to; ++i, px += 3) {
        // Luminance goes to the 16-bit buffer and the colour values to the records; the main
        // passes need both for each neighbour.
        v.buffer[i] = (uint16_t)MP_HDRLum(px, w);
        const int mx = MP_HDRMaxRGB(px);
        const int mn = MP_imin(MP_imin(px[0], px[1]), px[2]);
        rec[i].a = mx;
        // The guard avoids dividing by zero on black. The pixel (40000, 20000, 10000) gives 0.25 *
        // 65535, stored as 16383; a grey pixel gives 65535, while black is stored as 0.
        rec[i].b = mx == 0 ? 0 : (int)((float)mn / (float)mx * 65535.0f);
    }
}

namespace {
// Value and saturation terms of a neighbour: |dV|^b + |dS|^b from the
// mirrored power table.
inline float satligTerm(const IntPair& c, const IntPair& q)
{
    // Both record fields stay within 0..65535, so the two indices remain between 1 and 131071.
    return MP_temp_table[65536 + q.a - c.a] + MP_temp_table[65536 + q.b - c.b];
}
}  // namespace

void MP_Task_calcPixelHDRsatlig(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height, R = v.kernelsize, S = v.loopstep;
    const uint16_t* lum = v.buffer;
    const auto* rec = static_cast<const IntPair*>(v.satrecords);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const int l0 = lum[i];
            float num = 0.0f, den = 0.0f;
            forWindow(x, y, W, H, R, S, tp.params, [&](int kx, int ky) {
                const size_t q = i + (ptrdiff_t)ky * W + kx;
                // Luminance similarity decides how much a neighbour counts, while the colour
                // records decide what it contributes.
                const float a = spatial(kx, ky) * MP_temp4_table[65536 + l0 - lum[q]];
                num += a * satligTerm(rec[i], rec[q]);
                den += a;
            });
            v.dest[i] = MP_HDREncodeCapped(MP_sqrt(MP_min(MP_temp5_table[l0] * num / den, 1.0f)));
        }
}

void MP_Task_calcPixelHDRsatlig_size1(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    const uint16_t* lum = v.buffer;
    const auto* rec = static_cast<const IntPair*>(v.satrecords);
    const float g = spatial(1, 0);
    // The centre's weight is the same for every pixel, as its luminance difference is 0, so it is
    // computed once outside the loops.
    const float centre = spatial(0, 0) * MP_temp4_table[65536];
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const Stencil s = stencil(x, y, W, H);
            const int l0 = lum[i];
            float num = 0.0f, den = 0.0f;
            for (size_t q : {s.up, s.left, s.right, s.down}) {
                const float rho = MP_temp4_table[65536 + l0 - lum[q]];
                num += rho * satligTerm(rec[i], rec[q]);
                den += rho;
            }
            // The centre appears only in the denominator: its value and saturation differences are
            // 0, so for a positive exponent it would add nothing above. The common spatial weight
            // g is applied once to each sum instead of per neighbour.
            const float m = MP_temp5_table[l0] * g * num / (g * den + centre);
            v.dest[i] = MP_HDREncodeCapped(MP_sqrt(MP_min(m, 1.0f)));
        }
}

// ---- luminance and colour sharpness --------------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDRdetail(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16383.0f);
    auto* records = static_cast<float*>(v.records);
    // Neighbours are read from the source and not from a stored luminance buffer, so this pre-pass
    // needs no earlier row pass and may look across the edges of its band.
    auto lum = [&](size_t i) { return MP_temp_table[MP_HDRLum(v.source + i * 3, w)]; };
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t row = (size_t)y * W;
        for (int x = 0; x < W; ++x) {
            const Stencil s = stencil(x, y, W, H);
            const float c = lum(row + x);
            float e = 0.0f;
            for (size_t q : {s.up, s.down, s.left, s.right}) {
                const float d = lum(q) - c;
                // The record is the sum of squared differences to the four neighbours; one clamped
                // at the border is the pixel itself and adds 0.
                e += d * d;
            }
            records[row + x] = e;
        }
        // Only the windowed main pass reads row sums, and they can be built only once all records
        // of this row are written.
        if (v.kernelsize > 1)
            rowSumsOfFour(records, v.rowsums, row, W);
    }
}

void MP_TaskPre2_calcPixelHDRrgbdetail(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    auto* records = static_cast<float*>(v.records);
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t row = (size_t)y * W;
        for (int x = 0; x < W; ++x) {
            const Stencil s = stencil(x, y, W, H);
            const uint16_t* c = v.source + (row + x) * 3;
            int e = 0;
            for (size_t qi : {s.up, s.down, s.left, s.right}) {
                const uint16_t* q = v.source + qi * 3;
                const int dr = std::abs(MP_itemp_table[q[0]] - MP_itemp_table[c[0]]);
                const int dg = std::abs(MP_itemp_table[q[1]] - MP_itemp_table[c[1]]);
                const int db = std::abs(MP_itemp_table[q[2]] - MP_itemp_table[c[2]]);
                // Takes the strongest of the three channel differences, so a change in one colour
                // counts fully. It is not squared as in the luminance pre-pass, yet goes through
                // the same sharpnessWeight, so the scale has to come from MP_itemp_table.
                e += MP_imax(MP_imax(dr, dg), db);
            }
            records[row + x] = (float)e;
        }
        if (v.kernelsize > 1)
            rowSumsOfFour(records, v.rowsums, row, W);
    }
}

void MP_Task_calcPixelHDRdetail(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height, R = v.kernelsize;
    const auto* records = static_cast<const float*>(v.records);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            // The loop step is not used here: row sums cover consecutive columns, so every record
            // of the window is counted.
            const float E = sharpnessSum(records, v.rowsums, x, y, W, H, R, tp.params);
            v.dest[i] = sharpnessWeight(E, v.source + i * 3);
        }
}

void MP_Task_calcPixelHDRdetail_size1(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.width, H = v.height;
    const auto* records = static_cast<const float*>(v.records);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = (size_t)y * W + x;
            const Stencil s = stencil(x, y, W, H);
            // The centre record is part of the sum, making a plus of five records. Row sums are
            // not read, which matches the pre-pass leaving them out at radius 1.
            const float E = records[s.up] + records[s.left] + records[i] + records[s.right] + records[s.down];
            v.dest[i] = sharpnessWeight(E, v.source + i * 3);
        }
}

// Any change to the luminance sharpness main pass changes this operator as well.
void MP_Task_calcPixelHDRrgbdetail(TaskFuncParams tp) { MP_Task_calcPixelHDRdetail(tp); }

void MP_Task_calcPixelHDRrgbdetail_size1(TaskFuncParams tp) { MP_Task_calcPixelHDRdetail_size1(tp); }
