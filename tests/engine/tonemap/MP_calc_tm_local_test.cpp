// The ten local tone-mapping operators: every operator against a plain
// reference of its formula on small pictures, and the properties every
// operator must have (uniform in, uniform out; masks; thread count; history;
// cancel; allocation failure).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "blocks/MP_calc_spline.h"
#include "tonemap/MP_calc_tm.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "tonemap/MP_calc_tm_drivers.h"
#include "TonemapFixture.h"

namespace {

using Picture = std::vector<uint16_t>;

// The reference picks the task from the parameters. A blend mode above 0 or an opacity below 100
// percent forces Full, even at radius 1; otherwise a radius of 1 gives Size1 and a larger one
// Reduced. The tasks differ in how they sample, round and write the result.
enum class Task { Full, Reduced, Size1 };

// Weighted window statistics handed to the effect formulas. The float members are scaled to units
// where 65535 becomes 1; gm and lumdet keep a sign, positive where the centre is brighter than its
// neighbours. mu stays a 16-bit integer because it indexes a table.
struct RefStats {
    float lumsum = 0, lumdist = 0, gm = 0, lumdet = 0;
    int mu = 0;
    float colora[3] = {0, 0, 0};
};

struct C3 {
    float v[3];
};

using Effect = std::function<C3(Task, const C3& c0b, float lum0, int L, float s, const RefStats& st)>;

// Chooses the index into the mask curve: the integer luminance L, or lum0 multiplied back by 65535
// and truncated. The round trip through float can land one step below L, so the two are not
// interchangeable when results are compared exactly.
enum MaskRule { MaskL, MaskLum0FullReduced, MaskLum0Full };

// One row per operator: what the tests need to run it, and what the reference needs to recompute
// it. The kernel name and the driver must belong to the same operator, because some tests go by
// name and others call the driver directly.
struct Operator {
    const char* kernel;
    MP_KernelDriver driver;
    // Selects the scale put on the squared distance before the lookup in MP_exp_table.
    bool gaussian;
    bool lumFromColour;  // full and reduced tasks take the luminance from the pixel's colour
    bool surreal;        // strength 0.99 p + 0.01, averages the neighbours' colours
    MaskRule mask;
    Effect effect;
};

// Multiplies by the reciprocal instead of dividing by 65535. The two can round differently, and
// the tests compare for equality.
float unit(int i) { return (float)i * (1.0f / 65535.0f); }
float n2(const C3& c) { return c.v[0] * c.v[0] + c.v[1] * c.v[1] + c.v[2] * c.v[2]; }
C3 scaled(const C3& c, float f) { return C3{{c.v[0] * f, c.v[1] * f, c.v[2] * f}}; }

// The effects receive the colour after tone compression, not the source pixel, and return it
// before damping, edge protection, mask and opacity, which reference() applies to all operators
// alike.
const Operator kOperators[] = {
    {"MP_calcPixelTMfattal", MP_calcPixelTMfattal, false, true, false, MaskL,
     [](Task t, const C3& c, float, int, float s, const RefStats& st) {
         float f;
         // Both branches are the same formula on paper, s * s / lumsum times the power plus 1 - s,
         // but they multiply in a different order and so round differently. A window with a mean
         // of 0 leaves 1 - s and avoids the division.
         if (t == Task::Size1)
             f = st.lumsum > 0 ? (s * s / st.lumsum) * powf(st.lumsum * (1.0f / s), st.lumdist + 0.05f) + (1.0f - s)
                               : 1.0f - s;
         else
             f = (st.lumsum > 0 ? (s / st.lumsum) * powf(st.lumsum * (1.0f / s), st.lumdist + 0.05f) : 0.0f) * s +
                 (1.0f - s);
         return scaled(c, f);
     }},
    {"MP_calcPixelTMintense", MP_calcPixelTMintense, false, false, false, MaskL,
     [](Task, const C3& c, float lum0, int, float s, const RefStats&) {
         // Black pixels get q = 0 instead of a division by zero. With s = 0.5 and lum0 = 0.5, q is
         // (0.3 / 0.5) * 1.5 = 0.9 and the exponent is 1, so a channel of 0.5 becomes 0.45.
         const float q = lum0 > 0 ? ((s * 0.4f + 0.1f) / lum0) * 1.5f : 0.0f;
         return C3{{powf(q * c.v[0], 1.5f - lum0), powf(q * c.v[1], 1.5f - lum0), powf(q * c.v[2], 1.5f - lum0)}};
     }},
    {"MP_calcPixelTMgradlum", MP_calcPixelTMgradlum, false, false, false, MaskLum0FullReduced,
     [](Task, const C3& c, float lum0, int, float s, const RefStats& st) {
         // v shifts the result from plain scaling towards dividing the colour by its own length.
         // It is 0 in a flat window, where lumdist is 0. The small constants keep black pixels
         // from dividing by zero.
         const float tm = s * 0.99f, r = 1.0f / (lum0 + 0.01f), v = st.lumsum * r * st.lumdist;
         return scaled(c, ((1.0f - tm) + r * 0.75f * tm) * (1.0f - v) + v / sqrtf(n2(c) + 0.001f));
     }},
    {"MP_calcPixelTMconstgradlum", MP_calcPixelTMconstgradlum, false, false, false, MaskL,
     [](Task, const C3& c, float, int, float s, const RefStats& st) {
         // The fourth root lifts small differences: a lumdist of 0.0625 gives g = 0.5. With lumsum
         // = 0.74 the bracket is then 0.5 + 0.5 * 0.75 / 0.75 = 1, which leaves the colour as it
         // was.
         const float g = sqrtf(sqrtf(st.lumdist));
         return scaled(c, (1.0f - s) + s * (g + (1.0f - g) * 0.75f / (st.lumsum + 0.01f)));
     }},
    {"MP_calcPixelTMlummeangrad", MP_calcPixelTMlummeangrad, false, false, false, MaskL,
     [](Task, const C3& c, float, int, float s, const RefStats& st) {
         const float e = 1.0f + s * -0.5f;
         // A signed power: the magnitude of gm is raised to e and its sign is put back by adding
         // or subtracting, since powf of a negative base with a fractional exponent is NaN. The
         // magnitude is first cut to a 16-bit step, which is part of the expected result.
         const float g = st.gm >= 0 ? 1.0f / (st.lumsum + 0.01f) + powf(unit((int)(st.gm * 65535.0f) & 0xFFFF), e)
                                    : 1.0f / (st.lumsum + 0.01f) - powf(unit((int)(st.gm * -65535.0f) & 0xFFFF), e);
         return scaled(c, (1.0f - s) + s * g);
     }},
    {"MP_calcPixelTMsigmoid", MP_calcPixelTMsigmoid, false, false, false, MaskL,
     [](Task, const C3& c, float lum0, int L, float s, const RefStats& st) {
         // L indexes the table directly and must lie in 0 to 65535. This operator takes it from
         // the luminance picture, whose values are masked to 16 bits.
         const float e = 1.0f + expf(16.0f * st.gm - (8.0f * MP_log2_table[L] - 4.0f));
         return scaled(c, (1.0f - s) + s * 0.5f * (1.0f + 1.0f / sqrtf(n2(c) + 0.001f)) * lum0 * e);
     }},
    {"MP_calcPixelTMmeanexp", MP_calcPixelTMmeanexp, true, false, false, MaskLum0Full,
     [](Task, const C3& c, float lum0, int, float s, const RefStats& st) {
         // At full strength s is 1.001, so k is 0.999999 and stays just below 1. A window mean of
         // 0 gives the factor 1 instead of a division by zero.
         const float k = 0.999f * s;
         return scaled(c, st.lumsum > 0 ? powf((lum0 + k) * 0.75f / st.lumsum, 1.5f * k) : 1.0f);
     }},
    {"MP_calcPixelTMmeanlin", MP_calcPixelTMmeanlin, true, false, false, MaskLum0Full,
     [](Task, const C3& c, float lum0, int, float s, const RefStats& st) {
         const float a = st.lumsum - st.lumdet;
         // Limits 1 + a to the range 1 to 2: a = -0.2 gives 1, a = 0.4 gives 1.4 and a = 3 gives
         // 2. The divisor therefore cannot reach zero or turn negative.
         const float d = a < 0 ? 1.0f : (a > 1 ? 2.0f : 1.0f + a);
         return scaled(c, (1.0f - s) + s * (1.0f + lum0) / (d * sqrtf(n2(c) + 0.001f)));
     }},
    {"MP_calcPixelTMmeanlog", MP_calcPixelTMmeanlog, true, false, false, MaskLum0Full,
     [](Task, const C3& c, float, int, float s, const RefStats& st) {
         const float k = 0.999f * s;
         // The strength itself picks a table entry. Since k stays below 1, the index ends at 65534
         // at full strength and the mask does not wrap it.
         const float a = powf(MP_log2_table[(int)(k * 65535.0f) & 0xFFFF], k);
         return scaled(c, a / powf(MP_log2_table[st.mu], k));
     }},
    {"MP_calcPixelTMmeandiff", MP_calcPixelTMmeandiff, false, false, true, MaskL,
     [](Task, const C3& c, float lum0, int, float s, const RefStats& st) {
         const float* a = st.colora;
         // Works on the window's mean colour, and the 0.001 keeps a black mean finite. For a grey
         // mean of 0.5 the product is 0.126, r is about 1.68 and a[i] * r about 0.84, before the
         // luminance ratio and strength in f are applied.
         const float r = powf(a[0] * a[1] * a[2] + 0.001f, -0.25f);
         const float f = (lum0 + 0.001f) / (st.lumsum + 0.001f) * s;
         C3 e;
         for (int i = 0; i < 3; ++i)
             e.v[i] = (1.0f - s) * c.v[i] + a[i] * r * f;
         return e;
     }},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Operator. It makes failure messages show the kernel name.
void PrintTo(const Operator& o, std::ostream* os) { *os << o.kernel; }

// Turns "MP_calcPixelTMfattal" into "fattal". GoogleTest needs suffixes that are unique and made
// of letters, digits and underscores; a kernel name shorter than the prefix would make substr
// throw.
std::string opName(const ::testing::TestParamInfo<Operator>& info)
{
    return std::string(info.param.kernel).substr(std::strlen("MP_calcPixelTM"));
}

uint16_t toU16(float v)
{
    // Written as a negation so that NaN, which fails every comparison, becomes 0 as negative
    // values do and does not reach the integer cast.
    if (!(v >= 0.0f))
        return 0;
    if (v > 1.0f)
        return 65535;
    // Truncates rather than rounds: 0.5 gives 32767, not 32768.
    return (uint16_t)(int)(v * 65535.0f);
}

// A plain, single-threaded reading of the operator: window, statistics,
// formula and tail, pixel by pixel.
// colmap: the adaptive colour map when the adaptive luminance is on.
Picture reference(const Operator& op, const Picture& src, int w, int h, const MP_Params& p,
                  const uint16_t* colmap = nullptr)
{
    // The offset keeps s above 0 at strength 0, so every operator still acts a little. For
    // operators without the surreal flag s is 1.001 at full strength, which makes the 1 - s in the
    // formulas slightly negative.
    const float s = op.surreal ? 0.99f * p.p[1][0] + 0.01f : p.p[1][0] + 0.001f;
    int k = (int)(500.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    // The sampling step grows with the radius through an integer division. The multiplier must not
    // truncate to 0, or the division is undefined.
    const int ls = p.loopstep + k / (int)p.cpu_loopstep_mulitplier;
    // Rounds the radius down to a multiple of the step, so that stepping from -k lands on the
    // centre row. A radius of 25 with a step of 3 becomes 24; a radius of 2 becomes 0 and is
    // raised to 1 below, which also avoids dividing by k * k = 0.
    k -= k % ls;
    float scale;
    if (k <= 0) {
        k = 1;
        scale = op.gaussian ? 32767.5f : 1.0f;
    } else {
        // Gaussian operators spread the window over the whole table: a sample at distance k on an
        // axis reads about entry 32767 and the corner of the square entry 65535. For the others
        // the index stays within the first few entries, so distance hardly matters and luminance
        // difference decides.
        scale = op.gaussian ? 65535.0f / (float)(2 * k * k) : 1.0f / (float)(k * k);
    }
    const int mode = (int)p.p[6][0];
    const float opacity = p.p[6][1] * 0.01f;
    // 100 * 0.01f rounds to exactly 1 in float, so full opacity does not slip into the Full task.
    const Task task = (mode > 0 || opacity < 1.0f) ? Task::Full : (k == 1 ? Task::Size1 : Task::Reduced);
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    // Truncates twice and ignores the step, so it can differ from k on either side. With radius
    // 0.0198, preview factor 1 and unit multiplier 0.95, k is int(9.405) = 9 while R is int(9 *
    // 0.95) = 8.
    const int R = std::max(1, (int)((float)(int)(500.0f * p.p[0][0] * p.previewscalingfactor) * p.unit_kernel_multiplier));

    std::vector<int> lum((size_t)w * h);
    // Fixed-point weights with 14 fraction bits; the adaptive map uses 15. Three 15-bit products
    // still fit an int as long as a pixel's map weights add up to at most 32768, because 65535 *
    // 32768 is below 2^31.
    const int wr = (int)(p.lumr * 16384.0f), wg = (int)(p.lumg * 16384.0f), wb = (int)(p.lumb * 16384.0f);
    for (size_t i = 0; i < lum.size(); ++i)
        lum[i] = colmap ? ((colmap[i * 3] * src[i * 3] + colmap[i * 3 + 1] * src[i * 3 + 1] +
                            colmap[i * 3 + 2] * src[i * 3 + 2]) >> 15) & 0xFFFF
                        : ((wr * src[i * 3] + wg * src[i * 3 + 1] + wb * src[i * 3 + 2]) >> 14) & 0xFFFF;

    std::vector<float> mask(65536);
    const float* m = p.p[5];
    // The curve's six points are stored as interleaved pairs, while the call takes the even
    // entries first and then the odd ones.
    MP_cubicSplineTable(0, 65536, mask.data(), m[0], m[2], m[4], m[6], m[8], m[10], m[1], m[3], m[5], m[7], m[9], m[11]);
    const float lc = p.p[2][0];
    // Exponent for compressing highlights, from 1.001 at no light compression to 2 at full.
    const float q = lc * 0.999f + 1.0f + 0.001f;

    auto spatial = [&](int kx, int ky) {
        return MP_exp_table[std::min(65535, (int)((float)(kx * kx + ky * ky) * scale))];
    };
    // The weight is about 1000 for equal luminance, 9.9 for a difference of a tenth of the range
    // and just under 1 for the whole range. Neighbours across a strong edge therefore count for
    // little.
    auto range = [](int d) { return 1.0f / (unit(d) + 0.001f); };
    // Half-width of the window in row ky, stored around index 500. Rows beyond R reuse the
    // outermost width, which matters when k is larger than R.
    auto half = [&](int ky) { return (int)p.lx[500 + std::max(-R, std::min(R, ky))]; };

    Picture out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t idx = (size_t)y * w + x;
            const uint16_t* px = &src[idx * 3];
            const C3 c0{{unit(px[0]), unit(px[1]), unit(px[2])}};
            int L;
            float lum0;
            // Here L comes from the float luminance and may differ by a step from the pixel's own
            // entry in lum. The centre pixel can then show a small nonzero difference to itself in
            // the window sums.
            if (op.lumFromColour && task != Task::Size1) {
                if (colmap) {
                    const uint16_t* m = &colmap[idx * 3];
                    lum0 = ((float)m[0] / 32767.0f) * c0.v[0] + ((float)m[1] / 32767.0f) * c0.v[1] +
                           ((float)m[2] / 32767.0f) * c0.v[2];
                } else {
                    lum0 = p.lumr * c0.v[0] + p.lumg * c0.v[1] + p.lumb * c0.v[2];
                }
                L = (int)(lum0 * 65535.0f);
            } else {
                L = lum[idx];
                lum0 = unit(L);
            }
            float sw = 0, sl = 0, sd = 0, ss = 0, sdet = 0, sc[3] = {0, 0, 0};
            // Adds one neighbour to all running sums. Float addition depends on order, so visiting
            // the samples in another order can change the last bits and break the exact
            // comparison.
            auto sample = [&](int yy, int xx, float g) {
                const int lk = lum[(size_t)yy * w + xx];
                // L derived from the float colour can pass 65535 if the luminance weights add up
                // to slightly more than 1; the limit keeps the difference in 16-bit range.
                const int d = std::min(65535, std::abs(L - lk));
                const float wk = g * range(d);
                sw += wk;
                sl += (float)lk * wk;
                sd += (float)d * wk;
                ss += (float)(L - lk) * wk;
                sdet += (L > lk ? 1.0f : (L < lk ? -1.0f : 0.0f)) * sqrtf(unit(d)) * wk;
                for (int c = 0; c < 3; ++c)
                    sc[c] += (float)src[((size_t)yy * w + xx) * 3 + c] * wk;
            };
            // The fixed 3 x 3 block repeats edge pixels instead of skipping them, so a corner
            // pixel is counted several times. Panorama mode wraps the columns, but the rows are
            // still clamped.
            if (task == Task::Size1) {
                const int ym = std::max(0, y - 1), yp = std::min(h - 1, y + 1);
                int xm = x - 1, xp = x + 1;
                if (panorama) {
                    xm = (xm + w) % w;
                    xp = xp % w;
                } else {
                    xm = std::max(0, xm);
                    xp = std::min(w - 1, xp);
                }
                const float gc = spatial(0, 0) * range(0), ge = spatial(0, 1), gn = spatial(1, 1);
                // The centre starts the sums and needs no entry in the difference sums, since its
                // difference to itself is zero.
                sw = gc;
                sl = (float)L * gc;
                for (int c = 0; c < 3; ++c)
                    sc[c] = (float)px[c] * gc;
                sample(ym, xm, gn);
                sample(ym, x, ge);
                sample(ym, xp, gn);
                sample(y, xm, ge);
                sample(y, xp, ge);
                sample(yp, xm, gn);
                sample(yp, x, ge);
                sample(yp, xp, gn);
            } else {
                if (op.surreal)
                    sc[0] = sc[1] = sc[2] = 0.01f;
                int ky0 = -k;
                if (panorama) {
                    // In panorama mode the window starts at the first picture row, which can move
                    // the samples off the centre row. With y = 1, k = 6 and a step of 3 the
                    // offsets are -1, 2 and 5.
                    if (y - k < 0)
                        ky0 = -y;
                } else {
                    // Advances in whole steps so that the samples stay aligned with the centre
                    // row: with y = 1, k = 6 and a step of 3 it goes from -6 over -3 to 0.
                    while (y + ky0 < 0)
                        ky0 += ls;
                }
                const int ky1 = y + k >= h - 1 ? h - 1 - y : k;
                for (int ky = ky0; ky <= ky1; ky += ls) {
                    // In panorama mode a row is limited to one picture width on each side, however
                    // large the radius is.
                    const int r = panorama ? std::min(half(ky), w) : half(ky);
                    if (panorama) {
                        // The remainder of a negative number is negative in C++, hence the second
                        // wrap: column -3 at width 10 gives -3, then 7.
                        for (int kx = -r; kx <= r; kx += ls)
                            sample(y + ky, ((x + kx) % w + w) % w, spatial(kx, ky));
                    } else {
                        // Columns step from the row's own half-width, so the sampled columns can
                        // differ from row to row, and column 0 is hit only if that half-width is a
                        // multiple of the step.
                        int kx0 = -r;
                        while (x + kx0 < 0)
                            kx0 += ls;
                        const int kx1 = x + r >= w - 1 ? w - 1 - x : r;
                        for (int kx = kx0; kx <= kx1; kx += ls)
                            sample(y + ky, x + kx, spatial(kx, ky));
                    }
                }
            }
            RefStats st;
            // Divides by the weight sum and converts to unit range in one factor. lumdet is
            // divided by the weight sum alone, because its terms are already in unit range.
            const float qq = (1.0f / sw) * (1.0f / 65535.0f);
            st.lumsum = qq * sl;
            st.lumdist = qq * sd;
            st.gm = qq * ss;
            st.lumdet = sdet / sw;
            st.mu = (int)(sl / sw) & 0xFFFF;
            for (int c = 0; c < 3; ++c)
                st.colora[c] = sc[c] * qq;

            // Tone compression.
            C3 c0b = c0;
            // Compression starts at luminance 1 - v and is complete at 1. With lc = 0.25, v is
            // 0.2575 and the start is 0.7425; a luminance of 0.87125 gives t = 0.5. The 0.01 keeps
            // v from being zero at lc = 0.
            const float v = lc * 0.99f + 0.01f;
            float t = lum0 - (1.0f - v);
            if (t > 0) {
                t = t / v;
                for (int c = 0; c < 3; ++c)
                    c0b.v[c] = (1.0f - t) * c0.v[c] + t * powf(unit((int)(c0.v[c] * 65535.0f) & 0xFFFF), q);
            }
            C3 ce = op.effect(task, c0b, lum0, L, s, st);
            // Damping with dark compression.
            float Y = ce.v[0] * p.lumr + ce.v[1] * p.lumg + ce.v[2] * p.lumb;
            Y = Y < 0 ? 0 : (Y > 1 ? 1 : Y);
            // The brighter the effect's result, the less of it is kept: all of it at Y = 0, 30
            // percent at Y = 1.
            const float d = 1.0f - Y * 0.7f;
            const float u = (0.5f - lum0) * 2.0f;
            // The sixth power is 0 at mid grey, about 0.26 at luminance 0.1 and 1 at black and
            // white, so both ends keep the compressed source colour. The two blend weights below
            // add up to 1.
            const float hh = (u * u * u) * (u * u * u);
            for (int c = 0; c < 3; ++c)
                ce.v[c] = ((1.0f - d) * (1.0f - hh) + hh) * c0b.v[c] + (d * (1.0f - hh)) * ce.v[c];
            // Edge protection.
            if (p.tmedgeprotectmul >= 0.001f) {
                const float ep =
                    1.0f - powf(unit((int)(st.lumdist * s * 65535.0f) & 0xFFFF), p.tmedgeprotectexp) * p.tmedgeprotectmul;
                for (int c = 0; c < 3; ++c)
                    ce.v[c] = (1.0f - ep) * c0b.v[c] + ep * ce.v[c];
            }
            int mi = L & 0xFFFF;
            if ((op.mask == MaskLum0FullReduced && task != Task::Size1) || (op.mask == MaskLum0Full && task == Task::Full))
                mi = (int)(lum0 * 65535.0f) & 0xFFFF;
            const float tm = mask[mi];
            uint16_t* o = &out[idx * 3];
            // This task blends in the 0 to 65535 scale, while the others blend in unit range and
            // then convert, so the rounding differs. No layer step is missing here, because Size1
            // implies full opacity and no blend mode.
            if (task == Task::Size1) {
                const float T = 65535.0f * tm;
                for (int c = 0; c < 3; ++c) {
                    const float val = c0.v[c] * (65535.0f - T) + ce.v[c] * T;
                    o[c] = val < 0 ? 0 : (val > 65535.0f ? 65535 : (uint16_t)(int)val);
                }
                continue;
            }
            MP_float3 e{c0.v[0] * (1.0f - tm) + ce.v[0] * tm, c0.v[1] * (1.0f - tm) + ce.v[1] * tm,
                        c0.v[2] * (1.0f - tm) + ce.v[2] * tm};
            // The mask has already been applied; the layer method then combines that result with
            // the untouched source.
            if (task == Task::Full)
                e = MP_calcLayerMethodOpacity(mode, MP_float3{c0.v[0], c0.v[1], c0.v[2]}, e, opacity);
            o[0] = toU16(e.x);
            o[1] = toU16(e.y);
            o[2] = toU16(e.z);
        }
    return out;
}

class LocalOperator : public EngineTest, public ::testing::WithParamInterface<Operator> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The reference reads the exponential and logarithm tables directly, so they must be
        // filled before any test body runs.
        MP_InitLookupTables();
    }
    const Operator& op() const { return GetParam(); }
    MP_Params params(int w, int h, float radius, float strength = 0.501f, float lc = 0.25f) const
    {
        return fixtures::tonemapParams(op().kernel, w, h, radius, strength, lc);
    }
    // The parameter block is passed by value, so fields the driver changes do not reach the
    // caller's copy. Without rc the helper itself expects a return value of 0.
    Picture run(const Picture& src, int w, int h, MP_Params p, int* rc = nullptr) const
    {
        Picture dst(src.size(), 0);
        const int r = op().driver(w, h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p);
        if (rc)
            *rc = r;
        else
            EXPECT_EQ(r, 0);
        return dst;
    }
};

// Counts channel values, not pixels, so a pixel can add up to 3. b must be at least as long as a.
size_t differingValues(const Picture& a, const Picture& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// ---- formulas ----------------------------------------------------------------------------------------

struct FormulaCase {
    const char* label;
    float radius, strength, lightCompression, opacity;
    bool panorama;
    float edgeMultiplier;
    float mask;  // flat mask value, or < 0 for the identity curve
    // Base value only: the reference adds a part that grows with the radius, so the step in use
    // can be larger.
    int loopstep = 1;
    int blendMode = 0;
    bool adaptive = false;
};

const FormulaCase kFormulaCases[] = {
    {"radius1_defaults", 0.0f, 0.501f, 0.25f, 100.0f, false, 0.0f, 1.0f},
    {"radius1_full_strength_edge_mask", 0.0f, 1.0f, 0.6f, 100.0f, false, 0.5f, -1.0f},
    {"radius1_panorama", 0.0f, 0.501f, 0.25f, 100.0f, true, 0.0f, 1.0f},
    {"radius1_adaptive", 0.0f, 0.8f, 0.25f, 100.0f, false, 0.0f, 1.0f, 1, 0, true},
    // A radius below the sampling step is rounded down to 0 and then raised to 1.
    {"radius_below_step", 0.004f, 0.501f, 0.25f, 100.0f, false, 0.0f, 1.0f, 3},
    {"reduced_radius12", 0.024f, 0.501f, 0.25f, 100.0f, false, 0.0f, 1.0f},
    {"reduced_radius12_edge_mask", 0.024f, 1.0f, 1.0f, 100.0f, false, 0.8f, -1.0f},
    {"reduced_radius7_panorama", 0.014f, 0.7f, 0.25f, 100.0f, true, 0.0f, 1.0f},
    {"reduced_step3", 0.024f, 0.6f, 0.25f, 100.0f, false, 0.0f, 1.0f, 2},
    {"reduced_adaptive", 0.02f, 0.501f, 0.5f, 100.0f, false, 0.4f, -1.0f, 1, 0, true},
    {"full_radius1_opacity", 0.0f, 0.501f, 0.25f, 60.0f, false, 0.0f, 1.0f},
    {"full_radius1_blend_mode", 0.0f, 0.501f, 0.25f, 100.0f, false, 0.0f, 1.0f, 1, 12},
    {"full_radius12_opacity_mask", 0.024f, 0.9f, 0.4f, 35.0f, false, 0.3f, -1.0f},
    {"full_radius9_panorama_blend", 0.018f, 0.7f, 0.3f, 80.0f, true, 0.2f, 1.0f, 1, 3},
    {"full_adaptive", 0.02f, 0.501f, 0.25f, 70.0f, false, 0.0f, 1.0f, 1, 0, true},
};

TEST_P(LocalOperator, MatchesItsFormulaOnSmallPictures)
{
    // Wide enough for windows that reach neither edge (summed two at a time).
    const int w = 64, h = 17;
    const Picture src = fixtures::hdrResultRGB(w, h, 3);
    for (const FormulaCase& fc : kFormulaCases) {
        SCOPED_TRACE(fc.label);
        // Both modes are global settings read during the calculation, so they are set before the
        // reference and the driver run, and put back to 0 after the loop.
        MP_UI_SetPanoramaMode(fc.panorama ? 1 : 0);
        MP_UI_SetAdaptiveLumPerPixelMode(fc.adaptive ? 4641 : 0);
        MP_Params p = params(w, h, fc.radius, fc.strength, fc.lightCompression);
        p.loopstep = fc.loopstep;
        p.p[6][0] = (float)fc.blendMode;
        p.p[6][1] = fc.opacity;
        p.tmedgeprotectmul = fc.edgeMultiplier;
        p.tmedgeprotectexp = 0.6f;
        fixtures::setMaskCurve(&p, 5, fc.mask);
        Picture colmap;
        if (fc.adaptive) {
            colmap.assign(src.size(), 0);
            // The map comes from the engine itself, so this test checks how an operator uses the
            // map, not how the map is built.
            MP_calcTMcalcColmap(src.data(), colmap.data(), w, h, 6, 6, fc.radius);
        }
        const Picture expected = reference(op(), src, w, h, p, fc.adaptive ? colmap.data() : nullptr);
        const Picture got = run(src, w, h, p);
        EXPECT_EQ(differingValues(got, expected), 0u);
        // Guards against a driver and reference that agree only because both return the source
        // nearly unchanged.
        EXPECT_GT(differingValues(got, src), src.size() / 4);
    }
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
}

// Windows that cross the left or right edge eight or sixteen pixels at a
// time: a picture narrower than the window (both edges in every lane), one
// whose edge zones hold a group beside single pixels, with a loop step, one
// whose 25-column edge zones hold groups of sixteen, and groups of sixteen
// whose windows reach past both edges (with and without a loop step).
TEST_P(LocalOperator, MatchesItsFormulaWhereWindowsCrossTheEdges)
{
    struct Shape {
        int w, h;
        float radius;
        int loopstep;
    };
    for (const Shape sh : {Shape{12, 9, 0.05f, 1}, Shape{19, 6, 0.03f, 2}, Shape{45, 11, 0.024f, 1},
                            Shape{90, 7, 0.05f, 1}, Shape{24, 5, 0.2f, 1}, Shape{40, 4, 0.2f, 3}}) {
        SCOPED_TRACE(std::to_string(sh.w) + "x" + std::to_string(sh.h));
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        const Picture src = fixtures::hdrResultRGB(sh.w, sh.h, 7);
        MP_Params p = params(sh.w, sh.h, sh.radius, 0.8f, 0.25f);
        p.loopstep = sh.loopstep;
        p.p[6][1] = 100.0f;
        fixtures::setMaskCurve(&p, 5, -1.0f);
        const Picture expected = reference(op(), src, sh.w, sh.h, p, nullptr);
        EXPECT_EQ(differingValues(run(src, sh.w, sh.h, p), expected), 0u);
    }
}

// The fixed 3 x 3 block sixteen pixels at a time: one-row and two-row
// pictures (the rows above and below clamped onto the picture), an interior
// exactly one or two groups wide, and one a pixel too narrow for a group.
TEST_P(LocalOperator, MatchesItsFormulaInTheSmallestBlockOnNarrowAndFlatPictures)
{
    struct Shape {
        int w, h;
    };
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    // The interior leaves out one column on each side: 18 gives 16 pixels, 34 gives 32, 17 gives
    // 15, and 51 gives 49, which is three groups and one single pixel.
    for (const Shape sh : {Shape{18, 1}, Shape{17, 2}, Shape{34, 3}, Shape{51, 2}}) {
        SCOPED_TRACE(std::to_string(sh.w) + "x" + std::to_string(sh.h));
        const Picture src = fixtures::hdrResultRGB(sh.w, sh.h, 11);
        MP_Params p = params(sh.w, sh.h, 0.0f, 0.9f, 0.5f);
        p.p[6][1] = 100.0f;
        p.tmedgeprotectmul = 0.4f;
        p.tmedgeprotectexp = 0.6f;
        fixtures::setMaskCurve(&p, 5, -1.0f);
        const Picture expected = reference(op(), src, sh.w, sh.h, p, nullptr);
        EXPECT_EQ(differingValues(run(src, sh.w, sh.h, p), expected), 0u);
    }
}

// ---- properties ---------------------------------------------------------------------------------------

TEST_P(LocalOperator, RunsAtDefaultsFullStrengthAndSeveralRadii)
{
    const int w = 61, h = 47;
    const Picture src = fixtures::hdrResultRGB(w, h);
    // The largest radius makes a window of 500 pixels to each side, far beyond this picture. Only
    // a visible change is required here; exact values are checked by the formula tests.
    for (float radius : {0.0f, 0.01f, 0.05f, 0.2f, 1.0f})
        for (float strength : {0.501f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " strength " << strength);
            const Picture out = run(src, w, h, params(w, h, radius, strength));
            EXPECT_GT(differingValues(out, src), src.size() / 4);
        }
}

TEST_P(LocalOperator, UniformPictureStaysUniform)
{
    const int w = 19, h = 13;
    const Picture src = fixtures::uniformRGB(w, h, 30000, 21000, 9000);
    for (float radius : {0.0f, 0.03f}) {
        // Opacity 50 sends both radii through the Full task, while 100 allows the specialised
        // ones.
        for (float opacity : {100.0f, 50.0f}) {
            MP_Params p = params(w, h, radius);
            p.p[6][1] = opacity;
            const Picture out = run(src, w, h, p);
            // Window sums of equal luminances divided by the weight sum may
            // miss the luminance by a rounding step; nothing more.
            for (size_t i = 3; i < out.size(); ++i)
                ASSERT_LE(std::abs((int)out[i] - (int)out[i % 3]), 1) << "radius " << radius << " value " << i;
        }
    }
}

TEST_P(LocalOperator, GeometryOpacityZeroLeavesTheSource)
{
    const int w = 32, h = 24;
    const Picture src = fixtures::hdrResultRGB(w, h);
    for (float radius : {0.0f, 0.02f}) {
        MP_Params p = params(w, h, radius);
        fixtures::addGeometrySet(&p, 7, 0, 0.3f, 0.5f, 0.25f, 0.3f, 1.0f);
        Picture out(src.size(), 0);
        ASSERT_EQ(op().driver(w, h, const_cast<uint16_t*>(src.data()), out.data(), 6, 6, &p), 0);
        size_t outside = 0, insideChanged = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = ((size_t)y * w + x) * 3;
                // Asks the engine for each pixel's opacity instead of recomputing the shape, so
                // the test covers how the operator applies it: zero must leave the source bit for
                // bit.
                const float o = MP_calcGeometryMethodOpacity(x, y, w, h, 7, &p);
                if (o <= 0.0f) {
                    ++outside;
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(out[i + c], src[i + c]) << x << "," << y;
                } else if (out[i] != src[i] || out[i + 1] != src[i + 1] || out[i + 2] != src[i + 2]) {
                    ++insideChanged;
                }
            }
        // Without these minimum counts the test would pass on a shape that covered everything or
        // changed nothing.
        EXPECT_GT(outside, (size_t)w * h / 3);
        EXPECT_GT(insideChanged, 20u);
    }
}

TEST_P(LocalOperator, ResultDoesNotDependOnTheThreadCount)
{
    struct Shape {
        int w, h;
        float radius, opacity;
    };
    // 4000 rows on 2 threads is a height whose single-precision band end
    // falls short of the last row.
    const Shape shapes[] = {{41, 33, 0.0f, 100.0f}, {41, 33, 0.04f, 100.0f}, {41, 33, 0.04f, 70.0f},
                            {3, 4000, 0.0f, 100.0f}, {3, 4000, 0.01f, 80.0f}};
    for (const Shape& sh : shapes) {
        const Picture src = fixtures::hdrResultRGB(sh.w, sh.h, 11);
        Picture first;
        for (int threads : {1, 2, 8}) {
            ThreadCountScope scope(threads);
            MP_Params p = params(sh.w, sh.h, sh.radius);
            p.p[6][1] = sh.opacity;
            // The fill value makes rows that no thread wrote stand out, both against the first
            // result and in the check of the last row.
            Picture dst(src.size(), 0xBEEF);
            ASSERT_EQ(op().driver(sh.w, sh.h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p), 0);
            // The single-threaded result is the yardstick for 2 and 8 threads.
            if (first.empty())
                first = dst;
            else
                EXPECT_EQ(differingValues(dst, first), 0u) << threads << " threads, " << sh.w << "x" << sh.h;
        }
        // The last row was computed, not left as it was.
        const size_t last = (size_t)(sh.h - 1) * sh.w * 3;
        EXPECT_NE(first[last], 0xBEEF);
    }
}

TEST_P(LocalOperator, ResultDoesNotDependOnTheKernelRunBefore)
{
    const int w = 64, h = 40;
    const Picture src = fixtures::hdrResultRGB(w, h, 5);
    struct Setting {
        float radius, quality;
    };
    // 0.05: the radius is rounded down to a multiple of the sampling step, so
    // the launcher's half-widths reach columns beyond it. 0.0198 at quality
    // 0.95: the launcher fills one row fewer than the operator's radius.
    for (const Setting& st : {Setting{0.05f, 1.0f}, Setting{0.0198f, 0.95f}}) {
        SCOPED_TRACE(st.radius);
        MP_Params fresh = params(w, h, st.radius);
        fixtures::launch(op().kernel, &fresh, st.quality);
        const Picture alone = run(src, w, h, fresh);

        // Another operator with a wide Gaussian window, on the same parameter
        // block, then this one again.
        MP_Params shared = fixtures::tonemapParams("MP_calcPixelTMmeanexp", w, h, 0.3f, 1.0f, 0.5f);
        Picture scratch(src.size());
        ASSERT_EQ(MP_calcPixelTMmeanexp(w, h, const_cast<uint16_t*>(src.data()), scratch.data(), 6, 6, &shared), 0);
        shared.p[0][0] = st.radius;
        shared.p[1][0] = 0.501f;
        shared.p[2][0] = 0.25f;
        fixtures::launch(op().kernel, &shared, st.quality);
        const Picture after = run(src, w, h, shared);
        EXPECT_EQ(differingValues(after, alone), 0u);
    }
}

TEST_P(LocalOperator, StrengthZeroStillActsSlightly)
{
    const int w = 16, h = 12;
    const Picture src = fixtures::hdrResultRGB(w, h);
    // Strength 0 still means s = 0.001, or 0.01 for the surreal operator, so at least one value
    // has to change.
    const Picture out = run(src, w, h, params(w, h, 0.0f, 0.0f, 0.25f));
    EXPECT_GT(differingValues(out, src), 0u);
}

TEST_P(LocalOperator, CancelledRunLeavesTheDestination)
{
    const int w = 20, h = 14;
    const Picture src = fixtures::hdrResultRGB(w, h);
    // The scratch buffer holds an earlier picture, as it would in a session.
    MP_Params p = params(w, h, 0.02f);
    run(src, w, h, p);
    Picture dst(src.size(), 4242);
    MP_UI_SetIsCalculatingCancelRequest(1);
    p = params(w, h, 0.02f);
    // A cancelled run still returns 0, so the return value does not tell it from a finished one;
    // the untouched destination does.
    EXPECT_EQ(op().driver(w, h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(differingValues(dst, Picture(src.size(), 4242)), 0u);
}

TEST_P(LocalOperator, MissingWorkBufferFailsWithoutTouchingTheDestination)
{
    const int w = 40, h = 30;
    const Picture src = fixtures::hdrResultRGB(w, h);
    // Cleared before the limit drops, since a buffer kept from an earlier run could serve the
    // driver without a new allocation. The limit here is 40 * 30 * 3 = 3600 bytes.
    MP_ClearBuffer();
    MP_SetAllocationLimit((uint64_t)w * h * 3);  // room for the luminance picture only
    MP_Params p = params(w, h, 0.02f);
    Picture dst(src.size(), 777);
    EXPECT_EQ(op().driver(w, h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p), -1);
    // Raised again before the last check, because the limit would otherwise stay in force for
    // whatever runs next.
    MP_SetAllocationLimit(16ull << 30);
    EXPECT_EQ(differingValues(dst, Picture(src.size(), 777)), 0u);
}

TEST_P(LocalOperator, RunsByNameThroughTheDispatcherWithProgress)
{
    const int w = 30, h = 200;
    const Picture src = fixtures::hdrResultRGB(w, h);
    MP_Params p = params(w, h, 0.0f);
    Picture dst(src.size(), 0);
    MP_UI_ResetGlobalCalculationProgress();
    EXPECT_EQ(MP_UI_executeKernel(op().kernel, w, h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p, 5,
                                  0.25f, 0.5f),
              0);
    EXPECT_GT(differingValues(dst, src), src.size() / 4);
    // The progress was reset to 0, and the call was given a start of 0.25 and a share of 0.5, so a
    // finished run must end at 0.75.
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.75f);
}

TEST_P(LocalOperator, AdaptiveLuminanceUsesTheColourMap)
{
    const int w = 24, h = 18;
    const Picture src = fixtures::hdrResultRGB(w, h, 9);
    const Picture fixed = run(src, w, h, params(w, h, 0.02f));
    MP_UI_SetAdaptiveLumPerPixelMode(4641);
    Picture adaptive[2];
    for (int threads : {1, 8}) {
        ThreadCountScope scope(threads);
        // The comparison yields 0 or 1, which stores the single-threaded result first and the one
        // from 8 threads second.
        adaptive[threads == 8] = run(src, w, h, params(w, h, 0.02f));
    }
    EXPECT_GT(differingValues(adaptive[0], fixed), 0u);
    EXPECT_EQ(differingValues(adaptive[0], adaptive[1]), 0u);
}

// Registers every test above once per table row, so a new operator needs only a row in kOperators
// to be covered.
INSTANTIATE_TEST_SUITE_P(AllTen, LocalOperator, ::testing::ValuesIn(kOperators), opName);

}  // namespace
