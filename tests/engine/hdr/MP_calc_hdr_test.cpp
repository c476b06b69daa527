// The weights of the fifteen HDR weight operators, pixel by pixel, against a
// direct evaluation of each operator's formula (no tables, no bands), on
// uniform exposures, two-level steps and a three-exposure bracket, for the
// radius-1 stencils and for windows.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HDRWeightFixtures.h"
#include "hdr/MP_calc_hdr.h"
#include "core/MP_math.h"
#include "hdr/MP_calc_hdr_drivers.h"

namespace {

// ---- the reference: each formula evaluated where it is needed ------------------------------

struct Ref {
    int W, H;
    // Both pointers are borrowed, not copied. The image and the parameters have to outlive the
    // Ref, and the half widths and luminance weights are read through p at each call.
    const uint16_t* src;
    const MP_Params* p;
    int R, S;
    // Shorthands used by the formulas: ks scales squared distances, dn is the day-night value, wt
    // the cubed exposure weight, b the halo exponent and g the luminance exponent.
    float ks, dn, wt, b, g;

    Ref(int w, int h, const uint16_t* s, const MP_Params* prm, float halofactor) : W(w), H(h), src(s), p(prm)
    {
        // The fraction is cut to a whole radius, then rounded down to a multiple of the step S so
        // that an unclipped run from -R to R lands on offset 0. With r = 15 and S = 2 this gives R
        // = 14. A radius of 0 becomes R = 1, which selects the separate four-neighbour branch in
        // the formulas.
        const int r = (int)(p->p[0][0] * 50.0f * p->previewscalingfactor * p->unit_kernel_multiplier);
        S = p->loopstep + r / (int)p->cpu_loopstep_mulitplier;
        const int rp = r - r % S;
        R = rp < 1 ? 1 : rp;
        ks = rp < 1 ? 1.0f : 1.0f / (float)(rp * rp);
        dn = p->p[3][0];
        // A weight of 0.5 is neutral, since (2 * 0.5)^3 = 1; 0.6 gives 1.728, and 0 wipes out the
        // products it enters.
        wt = std::pow(2.0f * p->p[2][0], 3.0f);
        // The added 0.001 keeps the exponent above zero at halo 1. Halo 0.5 gives 0.996 with a
        // factor of 1.99 and 1.0005 with 1.999.
        b = (1.0f - p->p[1][0]) * halofactor + 0.001f;
        g = p->p[5][0];
    }

    // Multiplies by the reciprocal instead of dividing by 65535. The two can differ in the last
    // bit, and results are compared for exact equality, so formulas that divide instead write the
    // division out.
    static float x(int i) { return (float)i * (1.0f / 65535.0f); }
    const uint16_t* px(size_t i) const { return src + i * 3; }
    // Fixed-point luminance with 14 fraction bits. Each scaled weight is cut to an integer, so c
    // matters: with weights 0.25, 0.5 and 0.25, white gives 65535 for c = 16384, but for c = 16383
    // the factors are 4095, 8191 and 4095 and white gives 65523. Weights that add up to 1 keep the
    // sum inside an int.
    int lum(size_t i, float c) const
    {
        const uint16_t* q = px(i);
        return ((int)q[0] * (int)(p->lumr * c) + (int)q[1] * (int)(p->lumg * c) + (int)q[2] * (int)(p->lumb * c)) >>
               14;
    }
    static int maxc(const uint16_t* q) { return std::max(std::max(q[0], q[1]), q[2]); }
    // A difference table: f(d) for d >= 0, f(-d - 1) below.
    template <class F>
    static auto mir(int d, F f)
    {
        // The two halves are shifted by one: 5 reads f(5), but -5 reads f(4) and -1 reads f(0).
        // Which operand is subtracted from which is therefore part of each formula and cannot be
        // swapped freely.
        return d >= 0 ? f(d) : f(-d - 1);
    }
    // The scaled squared distance is cut to a whole table index. For R = 3, offset (2, 2) gives
    // 8/9 and reads entry 0, while (3, 0) reads entry 1. The upper limit keeps offsets far outside
    // the radius within the table.
    float G(int kx, int ky) const { return MP_exp_table[std::min(65535, (int)((float)(ky * ky + kx * kx) * ks))]; }
    // Weight by similarity: a difference of 0 gives about 1000, the full range about 1. The 0.001
    // prevents a division by zero for equal pixels.
    static float rho(int d)
    {
        return mir(d, [](int l) { return 1.0f / (x(l) + 0.001f); });
    }
    // Maps 0..1 to 1..65535, so 0.5 becomes 32768 and a weight of zero is stored as 1. The value 0
    // is thus left free, and the tests use it to recognise pixels that were not written.
    static uint16_t clamped(float v)
    {
        if (v > 1.0f)
            return 65535;
        if (v < 0.0f)
            return 1;
        return (uint16_t)(int)(v * 65534.0f + 1.0f);
    }
    // Same scale as clamped, without the lower limit. It needs v >= 0, because a negative number
    // would wrap around in the conversion to uint16_t instead of ending at 1.
    static uint16_t capped(float v) { return v > 1.0f ? 65535 : (uint16_t)(int)(v * 65534.0f + 1.0f); }
    static float log2f_(float v) { return std::log(v) / std::log(2.0f); }

    // Visits the window in row order, with half widths taken from p->lx, where entry 500 is the
    // centre row. Edges clip the window, so border pixels get fewer samples. Clipping also moves
    // the starting offset: with step 2 at y = 3 and R = 14 the rows are -3, -1, 1 and so on, and
    // the centre row is skipped. The visiting order matters for float sums.
    template <class F>
    void window(int xx, int y, int step, F f) const
    {
        for (int ky = std::max(-R, -y); ky <= std::min(R, H - 1 - y); ky += step) {
            const int lx = p->lx[500 + ky];
            for (int kx = std::max(-lx, -xx); kx <= std::min(lx, W - 1 - xx); kx += step)
                f(kx, ky, (size_t)(y + ky) * W + xx + kx);
        }
    }
    // Up, left, right, down, clamped into the picture.
    std::vector<size_t> four(int xx, int y) const
    {
        // At an edge the missing neighbour is replaced by the pixel itself, so there are four
        // entries even in a 1 x 1 picture. Such an entry adds a difference of zero but still
        // counts in the weight sums.
        return {(size_t)std::max(y - 1, 0) * W + xx, (size_t)y * W + std::max(xx - 1, 0),
                (size_t)y * W + std::min(xx + 1, W - 1), (size_t)std::min(y + 1, H - 1) * W + xx};
    }
};

using RefFn = std::function<uint16_t(const Ref&, int, int)>;

// Ignores the picture and uses the exposure weight itself, not its cube as the other operators do.
uint16_t refAverage(const Ref& r, int, int) { return Ref::clamped(std::min(1.0f, std::max(0.0f, r.p->p[2][0]))); }

uint16_t refEntropy(const Ref& r, int x, int y)
{
    // The mask keeps the index to 16 bits; it changes nothing while the luminance weights add up
    // to at most 1.
    const float l = std::pow(Ref::x(r.lum((size_t)y * r.W + x, 16383.0f) & 0xFFFF), r.g);
    // The last factor falls linearly from black to white, and the exponent g also enters as a
    // plain factor. With dn = 0.5, g = 1 and wt = 1, black gives 0.5, mid grey 0.5 and white 0.
    return Ref::clamped((1.0f - std::fabs(r.dn - l)) * r.g * r.wt * std::fabs(1.0f - l));
}

uint16_t refDistance(const Ref& r, int x, int y)
{
    const float l = std::pow(Ref::x(r.lum((size_t)y * r.W + x, 16383.0f)), r.g);
    // At l = 0.5 the logarithm is log2(2) = 1, at l = 0 or 1 it is log2(1) = 0, so m peaks at mid
    // grey and falls to zero at both ends.
    const float m = std::pow(Ref::log2f_(2.0f - 2.0f * std::fabs(0.5f - l)), r.b);
    return Ref::clamped(std::min(1.0f, std::max(0.0f, (1.0f - std::fabs(r.dn - m)) * m * r.wt)));
}

uint16_t refColourMix(const Ref& r, int x, int y)
{
    const size_t i = (size_t)y * r.W + x;
    const uint16_t* q = r.px(i);
    const int R = q[0], Gc = q[1], B = q[2];
    // Each channel difference carries the luminance weight of the channel not in the pair. With
    // weights 0.25, 0.5 and 0.25, pure red gives 65535 * 12288 >> 14 = 49151. Grey gives 0, and so
    // a stored weight of 1.
    const int c = (std::abs(R - B) * (int)(16384 * r.p->lumg) + std::abs(R - Gc) * (int)(16384 * r.p->lumb) +
                   std::abs(Gc - B) * (int)(16384 * r.p->lumr)) >>
                  14;
    const float day = (1.0f - std::fabs(r.dn - std::pow(Ref::x(r.lum(i, 16384.0f)), r.g))) * r.wt;
    return Ref::capped(std::pow(Ref::x(std::min(c, 65535)), r.b) * day);
}

uint16_t refLumEntropy(const Ref& r, int x, int y)
{
    // The mapped luminance is cut to an integer before differences are taken; keeping it as a
    // float would change the table index in some pixels.
    auto mapped = [&](size_t i) { return (int)(std::pow(Ref::x(r.lum(i, 16384.0f)), r.g) * 65535.0f); };
    auto term = [&](int l0, int l1) {
        const float xl = Ref::x(l1);
        // The 0.001 keeps the logarithm finite for a black neighbour, whose entropy then comes out
        // as 0 rather than NaN.
        const float ent = -xl * std::log(0.999f * xl + 0.001f) / std::log(2.0f);
        const float e = ent + Ref::mir(l0 - l1, [](int l) { return std::pow(Ref::x(l), 0.1f); });
        // Quantises e from 0..2 to a 16-bit index, and the factor 2 in the next step undoes the
        // scale: e = 1 becomes 32767, which reads back as 0.99998. The rounding belongs to the
        // expected result.
        const int j = e < 0.0f ? 0 : (e > 2.0f ? 65535 : ((int)(e * 32767.5f) & 0xFFFF));
        return std::pow(2.0f * Ref::x(j), r.b);
    };
    const size_t i = (size_t)y * r.W + x;
    const int l0 = mapped(i);
    float sum = 0.0f, dsum = 0.0f;
    if (r.R == 1) {
        // The centre is entered by hand because four() does not deliver it. It takes part in both
        // the sum and the divisor, unlike in most of the other radius-1 branches.
        float d = r.G(0, 0) * Ref::rho(0);
        dsum = d;
        sum = d * term(l0, l0);
        for (size_t q : r.four(x, y)) {
            const int l1 = mapped(q);
            d = r.G(1, 0) * Ref::rho(l0 - l1);
            sum += d * term(l0, l1);
            dsum += d;
        }
        return Ref::capped((1.0f - std::fabs(r.dn - Ref::x(l0))) * r.wt / dsum * sum);
    }
    r.window(x, y, r.S, [&](int kx, int ky, size_t q) {
        const int l1 = mapped(q);
        const float d = r.G(kx, ky) * Ref::rho(l0 - l1);
        sum += d * term(l0, l1);
        dsum += d;
    });
    // The window branch forms the day-night distance in integers, so dn = 0.3 becomes 19660 first,
    // whereas the radius-1 branch works in floats.
    const int D = (int)(65535.0f * r.dn);
    return Ref::capped((1.0f - (float)std::abs(D - l0) / 65535.0f) * sum / dsum * r.wt);
}

uint16_t refLumRGB(const Ref& r, int x, int y)
{
    auto chroma = [&](size_t i) {
        const uint16_t* q = r.px(i);
        const int l = r.lum(i, 16384.0f);
        // The summed channel distances are divided by 4 to fit 16 bits: at most 3 * 65535 >> 2 =
        // 49151. The factor 4 in term restores the scale.
        return (float)((std::abs(q[1] - l) + std::abs(q[0] - l) + std::abs(q[2] - l)) >> 2);
    };
    auto term = [&](int c) { return std::pow(4.0f * Ref::x(std::min(c, 65535)), r.b); };
    const size_t i = (size_t)y * r.W + x;
    float sum = 0.0f, dsum = 0.0f;
    if (r.R == 1) {
        const int l0 = r.lum(i, 16384.0f);
        // Relates colourfulness to the brightness of the centre. For a black centre the factor is
        // about 1000, so the product stays below 50 million, fits an int and is cut to 65535
        // inside term.
        const float inv = Ref::rho(l0);
        for (size_t q : r.four(x, y)) {
            const float d = Ref::rho(l0 - r.lum(q, 16384.0f));
            sum += d * term((int)(inv * chroma(q)));
            dsum += d;
        }
        return Ref::capped((1.0f - std::fabs(r.dn - Ref::x(l0))) * r.wt / dsum * sum);
    }
    const uint16_t* c = r.px(i);
    // For windows the centre luminance comes from float arithmetic and is cut to an integer
    // afterwards, while the neighbours use the fixed-point form. The two can differ slightly for
    // the same colour, so lum(i) is no substitute here.
    const float l0f =
        (float)c[0] / 65535.0f * r.p->lumr + (float)c[1] / 65535.0f * r.p->lumg + (float)c[2] / 65535.0f * r.p->lumb;
    const float inv = 1.0f / (l0f + 0.001f);
    const int l0 = (int)(l0f * 65535.0f);
    r.window(x, y, r.S, [&](int kx, int ky, size_t q) {
        const float d = r.G(kx, ky) * Ref::rho(l0 - r.lum(q, 16384.0f));
        sum += d * term((int)(inv * chroma(q)));
        dsum += d;
    });
    return Ref::clamped((1.0f - std::fabs(r.dn - l0f)) * sum / dsum * r.wt);
}

uint16_t refLinear(const Ref& r, int x, int y)
{
    auto mapped = [&](size_t i) { return (int)(std::pow(Ref::x(r.lum(i, 16383.0f)), r.g) * 65535.0f); };
    // The powered differences are integers, which makes the sum exact and independent of the
    // visiting order.
    auto diff = [&](int d) { return Ref::mir(d, [&](int k) { return (int)(std::pow(Ref::x(k), r.b) * 65535.0f); }); };
    const size_t i = (size_t)y * r.W + x;
    const int l0 = mapped(i);
    int64_t sum = 0;
    int n = 0;
    if (r.R == 1) {
        for (size_t q : r.four(x, y))
            sum += diff(mapped(q) - l0);
        // The four terms are scaled by 1/16383 instead of being averaged, so they can reach about
        // 16. A sum above 16383 already exceeds 1 before the day-night factor.
        return Ref::capped((float)sum * (1.0f / 16383.0f) * ((1.0f - std::fabs(r.dn - Ref::x(l0))) * r.wt));
    }
    r.window(x, y, r.S, [&](int, int, size_t q) {
        sum += diff(mapped(q) - l0);
        ++n;
    });
    // Divides by the number of pixels actually visited, so a clipped window at a corner is
    // averaged over its own smaller count.
    return Ref::capped((1.0f - std::fabs(r.dn - (float)l0 / 65535.0f)) * ((float)sum / 65535.0f) / (float)n * r.wt);
}

uint16_t refLogLinear(const Ref& r, int x, int y)
{
    auto big = [&](size_t i) { return std::pow(Ref::x(r.lum(i, 16383.0f)), r.g); };
    auto small = [&](size_t i) {
        const int l = r.lum(i, 16383.0f);
        // Index 0 is read as 1, and FLT_MIN catches powers that underflow to 0. Without these,
        // log2 would give minus infinity and the difference of two black pixels would be NaN.
        return Ref::log2f_(std::max(std::pow(Ref::x(l == 0 ? 1 : l), r.g), FLT_MIN));
    };
    auto dt = [&](float d) {
        // The mask keeps 19 bits, so larger differences wrap around: d = 1.5 gives 786430 & 524287
        // = 262142, hence t of about 0.5.
        const int k = (int)(std::llabs((long long)(d * 524287.0f)) & 524287);
        const float t = (float)k * (1.0f / 524287.0f);
        const float q = t * t;
        // An exponent within 0.001 of 1 skips the power. The catalogue setting takes this path,
        // because halo 0.5 with the factor 1.999 gives b = 1.0005.
        return std::fabs(1.0f - r.b) <= 0.001f ? q : std::pow(q, r.b);
    };
    const size_t i = (size_t)y * r.W + x;
    const float L0 = big(i), l0 = small(i);
    float num = 0.0f, den = 0.0f;
    if (r.R == 1) {
        for (size_t q : r.four(x, y)) {
            const float delta = std::fabs(small(q) - l0);
            // No spatial weight here: it is the same for the four neighbours and would cancel in
            // num / den.
            const float gw = 1.0f / (delta + 0.001f);
            num += dt(delta) * gw;
            den += gw;
        }
        const float v = (1.0f - std::fabs(r.dn - L0)) * r.wt * 150.0f * num / den;
        // The factor 150 and the fourth root lift small differences; the limit of 1 is applied
        // before the roots.
        return Ref::clamped(std::sqrt(std::sqrt(std::min(v, 1.0f))));
    }
    r.window(x, y, r.S, [&](int kx, int ky, size_t q) {
        const float dl = small(q) - l0;
        const float gw = r.G(kx, ky) / (std::fabs(dl) + 0.001f);
        num += gw * dt(dl);
        den += gw;
    });
    const float v = (1.0f - std::fabs(r.dn - L0)) * num / den * r.wt * 150.0f;
    return Ref::clamped(std::sqrt(std::sqrt(std::min(1.0f, std::max(0.0f, v)))));
}

uint16_t refQuadric(const Ref& r, int x, int y)
{
    auto mapped = [&](size_t i) { return (int)(std::pow(Ref::x(r.lum(i, 16384.0f)), r.g) * 65535.0f); };
    auto powered = [&](int d) {
        // The similarity weight is folded into the powered difference, so num / den is the
        // weighted mean of |d|^(4b).
        return Ref::mir(d, [&](int l) { return std::pow(Ref::x(l), 4.0f * r.b) * (1.0f / (Ref::x(l) + 0.001f)); });
    };
    const size_t i = (size_t)y * r.W + x;
    const int l0 = mapped(i);
    float num = 0.0f, den = 0.0f;
    if (r.R == 1) {
        for (size_t q : r.four(x, y)) {
            const int d = l0 - mapped(q);
            num += powered(d);
            den += Ref::rho(d);
        }
    } else {
        r.window(x, y, r.S, [&](int kx, int ky, size_t q) {
            const int d = l0 - mapped(q);
            num += r.G(kx, ky) * powered(d);
            den += r.G(kx, ky) * Ref::rho(d);
        });
    }
    const float day = (1.0f - std::fabs(r.dn - Ref::x(l0))) * r.wt * 150.0f;
    // Three square roots make an eighth root. If the neighbours differ by 0.1 at b = 0.996 and day
    // is 150, the product is about 0.0156 and the result about 0.59.
    return Ref::capped(std::sqrt(std::sqrt(std::sqrt(std::min(day * num / den, 1.0f)))));
}

uint16_t refSaturation(const Ref& r, int x, int y)
{
    auto V = [&](size_t i) { return Ref::maxc(r.px(i)); };
    // Smallest over largest channel, so grey gives 65535 and a pure colour 0. Black is set to 0 to
    // avoid dividing by zero.
    auto S = [&](size_t i) {
        const uint16_t* q = r.px(i);
        const int mx = Ref::maxc(q), mn = std::min(std::min(q[0], q[1]), q[2]);
        return mx == 0 ? 0 : (int)((float)mn / (float)mx * 65535.0f);
    };
    auto T = [&](int d) { return Ref::mir(d, [&](int l) { return std::pow(Ref::x(l), r.b); }); };
    const size_t i = (size_t)y * r.W + x;
    // Plain luminance: the exponent g has no part in this operator.
    const int l0 = r.lum(i, 16384.0f);
    const float day = (1.0f - std::fabs(r.dn - Ref::x(l0))) * r.wt * 10.0f;
    float num = 0.0f, den = 0.0f;
    auto vsTerm = [&](size_t q) { return T(V(q) - V(i)) + T(S(q) - S(i)); };
    if (r.R == 1) {
        for (size_t q : r.four(x, y)) {
            const float rh = Ref::rho(l0 - r.lum(q, 16384.0f));
            num += rh * vsTerm(q);
            den += rh;
        }
        const float g1 = r.G(1, 0);
        // The centre adds nothing to num, since its differences are zero, but its weight stands in
        // the divisor. That is why the spatial weight g1 does not cancel and has to be written
        // out.
        const float v = day * g1 * num / (g1 * den + r.G(0, 0) * Ref::rho(0));
        return Ref::capped(std::sqrt(std::min(v, 1.0f)));
    }
    r.window(x, y, r.S, [&](int kx, int ky, size_t q) {
        const float a = r.G(kx, ky) * Ref::rho(l0 - r.lum(q, 16384.0f));
        num += a * vsTerm(q);
        den += a;
    });
    return Ref::capped(std::sqrt(std::min(day * num / den, 1.0f)));
}

uint16_t absoluteDistance(const Ref& r, int index)
{
    const float xv = Ref::x(index);
    // With dn between 0 and 1, m stays at 1 or above, so the division is defined. For dn = 0.5, wt
    // = 1 and g = 1, m is 1.25: black gives 0.5 * 1 = 0.5, white 0.5 * 0.2 = 0.1.
    const float m = 1.0f + r.dn / 2.0f;
    return Ref::clamped((1.0f - std::fabs(r.dn - xv)) * r.wt * std::fabs(m - xv) * r.g / m);
}

uint16_t refAbsDist(const Ref& r, int x, int y) { return absoluteDistance(r, r.lum((size_t)y * r.W + x, 16383.0f)); }
uint16_t refSlideScan(const Ref& r, int x, int y) { return absoluteDistance(r, Ref::maxc(r.px((size_t)y * r.W + x))); }

uint16_t refSlideScanIntensive(const Ref& r, int x, int y)
{
    const int i = Ref::maxc(r.px((size_t)y * r.W + x));
    // The 0.001 keeps u above zero for a black pixel, where the logarithm would otherwise be
    // infinite. The entropy e peaks at about 0.53 for u near 0.37.
    const float u = std::pow((0.999f * (float)i + 0.001f) * (1.0f / 65535.0f), r.g);
    const float e = -u * Ref::log2f_(u);
    return Ref::clamped(std::min(1.0f, std::max(0.0f, (1.0f - std::fabs(r.dn - e)) * e * r.wt)));
}

// The two sharpness measures: a per-pixel record from the four neighbours,
// summed over the window (four at a time where four fit), then
// sqrt(E / 65535^2) times the day-night factor of the channel mean.
uint16_t sharpness(const Ref& r, int x, int y, const std::function<float(size_t)>& record)
{
    float E = 0.0f;
    const size_t i = (size_t)y * r.W + x;
    if (r.R == 1) {
        const auto n = r.four(x, y);
        // Clamped neighbours repeat the pixel's own record at the border, twice in total at an
        // edge and three times at a corner. The order of the additions fixes the last bits.
        E = record(n[0]) + record(n[1]) + record(i) + record(n[2]) + record(n[3]);
    } else {
        // Walks through the window pixel by pixel and ignores the step S. E is not divided by the
        // count, so it grows with the window.
        for (int ky = std::max(-r.R, -y); ky <= std::min(r.R, r.H - 1 - y); ++ky) {
            const int lx = r.p->lx[500 + ky];
            const size_t row = (size_t)(y + ky) * r.W;
            int c = x + std::max(-lx, -x);
            const int c1 = x + std::min(lx, r.W - 1 - x);
            // Four records are added together first and then to E. Float addition is not
            // associative, so adding them one at a time could give a different last bit.
            for (; c + 3 <= c1; c += 4)
                E += record(row + c) + record(row + c + 1) + record(row + c + 2) + record(row + c + 3);
            for (; c <= c1; ++c)
                E += record(row + c);
        }
    }
    const uint16_t* q = r.px(i);
    // 5461 / 16384 is just under one third, which gives the channel mean without a division.
    const int idx = (((int)q[0] + q[1] + q[2]) * 5461) >> 14;
    const float day = (1.0f - std::fabs(r.dn - Ref::x(idx))) * 0.2f * r.wt;
    return Ref::capped(std::sqrt(E / (65535.0f * 65535.0f)) * day);
}

uint16_t refDetail(const Ref& r, int x, int y)
{
    // Uses the square root of the exponent and, unlike the colour version, keeps the curve as a
    // float.
    auto curve = [&](size_t i) { return std::pow(Ref::x(r.lum(i, 16383.0f)), std::sqrt(r.g)) * 65535.0f; };
    auto record = [&](size_t i) {
        // Recovers the coordinates from the linear index, because records are needed for window
        // pixels too. Their neighbours are clamped to the picture, not to the window.
        const int px = (int)(i % r.W), py = (int)(i / r.W);
        const auto n = r.four(px, py);
        float e = 0.0f;
        for (size_t q : {n[0], n[3], n[1], n[2]}) {  // up, down, left, right
            const float d = curve(q) - curve(i);
            e += d * d;
        }
        return e;
    };
    return sharpness(r, x, y, record);
}

uint16_t refColourDetail(const Ref& r, int x, int y)
{
    const float e = std::pow(r.g, 1.5f);
    auto curve = [&](int v) { return (int)(std::pow(Ref::x(v), e) * 65535.0f); };
    auto record = [&](size_t i) {
        const int px = (int)(i % r.W), py = (int)(i / r.W);
        const auto n = r.four(px, py);
        int s = 0;
        for (size_t q : n) {
            int m = 0;
            // Takes the largest channel step for each neighbour and adds the steps unsquared. One
            // full-range step makes E = 65535, which sharpness turns into sqrt(1 / 65535), about
            // 0.004, before the day-night factor.
            for (int ch = 0; ch < 3; ++ch)
                m = std::max(m, std::abs(curve(r.px(q)[ch]) - curve(r.px(i)[ch])));
            s += m;
        }
        return (float)s;
    };
    return sharpness(r, x, y, record);
}

// ---- the operator table -----------------------------------------------------------------------

struct Operator {
    const char* name;  // catalogue name
    // Has to start with "MP_calcPixel", since the suite cuts off those twelve characters to form
    // the test name.
    const char* kernel;
    MP_KernelDriver driver;
    RefFn reference;
    // Enters b in the Ref constructor. The logarithmic operator uses 1.999, the others 1.99.
    float halofactor;
    bool differenceBased;  // a uniform exposure gives weight 0 everywhere
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Operator& v, std::ostream* os) { *os << v.kernel; }


const Operator kOperators[] = {
    {"Durchschnitt", "MP_calcPixelHDRaverage", MP_calcPixelHDRaverage, refAverage, 1.99f, false},
    {"Entropie", "MP_calcPixelFastHDRentropy", MP_calcPixelFastHDRentropy, refEntropy, 1.99f, false},
    {"Luminanz Distanz", "MP_calcPixelFastHDRdistance", MP_calcPixelFastHDRdistance, refDistance, 1.99f, false},
    {"Farbmix", "MP_calcPixelFastHDRrgrbgb", MP_calcPixelFastHDRrgrbgb, refColourMix, 1.99f, true},
    {"Luminanz Entropie", "MP_calcPixelHDRlumentropy", MP_calcPixelHDRlumentropy, refLumEntropy, 1.99f, false},
    {"Luminanz RGB", "MP_calcPixelHDRlumrgb", MP_calcPixelHDRlumrgb, refLumRGB, 1.99f, true},
    {"lineare Luminanz", "MP_calcPixelHDRlinear", MP_calcPixelHDRlinear, refLinear, 1.99f, true},
    {"logarithmische Luminanz", "MP_calcPixelHDRloglinear", MP_calcPixelHDRloglinear, refLogLinear, 1.999f, true},
    {"quadrische Luminanz", "MP_calcPixelHDRquadriclinear", MP_calcPixelHDRquadriclinear, refQuadric, 1.99f, true},
    {"Farbsättigung", "MP_calcPixelHDRsatlig", MP_calcPixelHDRsatlig, refSaturation, 1.99f, true},
    {"absolute Distanz", "MP_calcPixelFastHDRabsdist", MP_calcPixelFastHDRabsdist, refAbsDist, 1.99f, false},
    {"Luminanz-Schärfe", "MP_calcPixelHDRdetail", MP_calcPixelHDRdetail, refDetail, 1.99f, true},
    {"Farb-Schärfe", "MP_calcPixelHDRrgbdetail", MP_calcPixelHDRrgbdetail, refColourDetail, 1.99f, true},
    {"Dia-Scan", "MP_calcPixelFastHDRrgbabsdist", MP_calcPixelFastHDRrgbabsdist, refSlideScan, 1.99f, false},
    {"Dia-Scan Intensiv", "MP_calcPixelFastHDRmaxentropy", MP_calcPixelFastHDRmaxentropy, refSlideScanIntensive,
     1.99f, false},
};

// Slider settings: radius fraction, halo, exposure weight, day-night, exponent.
struct Setting {
    const char* label;
    float radius, halo, weight, daynight, exponent;
};
// Radius 0 runs the four-neighbour branches, the other two rows run windows with steps 1 and 2.
const Setting kSettings[] = {
    {"catalogue", 0.0f, 0.5f, 0.5f, 0.5f, 1.0f},
    {"radius3", 0.06f, 0.2f, 0.6f, 0.3f, 0.8f},
    {"radius6step", 0.3f, 0.8f, 0.45f, 0.7f, 1.3f},  // r = 15, step 2, R = 14
};

class HDRWeightOperatorTest : public EngineTest, public ::testing::WithParamInterface<Operator> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Has to come before the references are evaluated as well, since Ref::G reads MP_exp_table
        // directly.
        MP_InitLookupTables();
    }

    std::vector<uint16_t> run(const std::vector<uint16_t>& img, int w, int h, MP_Params& p)
    {
        std::vector<uint16_t> out((size_t)w * h, 0);
        // The driver takes a non-const pointer, so it works on a copy and img stays intact for the
        // reference.
        std::vector<uint16_t> src = img;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(0, GetParam().driver(w, h, src.data(), out.data(), 6, 2, &p));
        return out;
    }

    // Every pixel equals the reference; reports the first few differences.
    void expectReference(const std::vector<uint16_t>& img, int w, int h, MP_Params p, const std::string& what)
    {
        const auto out = run(img, w, h, p);
        const Ref ref(w, h, img.data(), &p, GetParam().halofactor);
        int bad = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t expect = GetParam().reference(ref, x, y);
                // Exact equality, with no tolerance. Mismatches beyond the third are still counted
                // for the total below.
                if (out[(size_t)y * w + x] != expect && ++bad <= 3)
                    ADD_FAILURE() << GetParam().kernel << " " << what << " at (" << x << ", " << y
                                  << "): " << out[(size_t)y * w + x] << " expected " << expect;
            }
        EXPECT_EQ(0, bad) << what;
    }
};

// Smaller than the 29 rows and columns spanned by R = 14, so with that setting the rows of the
// window are clipped for each pixel.
constexpr int kW = 23, kH = 17;

TEST_P(HDRWeightOperatorTest, UniformExposuresMatchTheFormula)
{
    // The greys include both ends of the range, where the logarithms, quotients and last table
    // entries need their limits.
    for (const Setting& s : kSettings)
        for (uint16_t grey : {0, 1200, 20000, 32768, 52000, 65535}) {
            const auto img = fixtures::uniformRGB(kW, kH, grey, grey, grey);
            MP_Params p = fixtures::weightParams(kW, kH, s.radius, s.halo, s.weight, s.daynight, s.exponent);
            expectReference(img, kW, kH, p, std::string(s.label) + " grey " + std::to_string(grey));
        }
}

TEST_P(HDRWeightOperatorTest, UniformExposureIsConstantAndDifferenceMeasuresAreZero)
{
    const auto img = fixtures::uniformRGB(kW, kH, 30000, 30000, 30000);
    for (const Setting& s : kSettings) {
        MP_Params p = fixtures::weightParams(kW, kH, s.radius, s.halo, s.weight, s.daynight, s.exponent);
        const auto out = run(img, kW, kH, p);
        for (uint16_t v : out) {
            ASSERT_EQ(out[0], v) << s.label;
            if (GetParam().differenceBased) {
                // 1 is the stored form of weight zero.
                ASSERT_EQ(1, v) << s.label;
            }
        }
    }
}

TEST_P(HDRWeightOperatorTest, TwoLevelStepsMatchTheFormula)
{
    for (const Setting& s : kSettings) {
        MP_Params p = fixtures::weightParams(kW, kH, s.radius, s.halo, s.weight, s.daynight, s.exponent);
        // The columns on either side of the step see the difference with opposite signs, so both
        // halves of the mirrored difference tables are read.
        expectReference(fixtures::stepRGB(kW, kH, 11, 8000, 50000), kW, kH, p, std::string(s.label) + " step");
        expectReference(fixtures::stepRGB(kW, kH, 5, 65535, 0), kW, kH, p, std::string(s.label) + " black-white");
    }
}

TEST_P(HDRWeightOperatorTest, ThreeExposureBracketMatchesTheFormula)
{
    for (float ev : {0.25f, 1.0f, 4.0f}) {
        const auto img = fixtures::bracketExposure(kW, kH, ev);
        for (const Setting& s : kSettings) {
            MP_Params p = fixtures::weightParams(kW, kH, s.radius, s.halo, s.weight, s.daynight, s.exponent);
            expectReference(img, kW, kH, p, std::string(s.label) + " ev " + std::to_string(ev));
        }
    }
}

TEST_P(HDRWeightOperatorTest, ExposureWeightZeroStoresOneEverywhere)
{
    const auto img = fixtures::bracketExposure(kW, kH, 1.0f);
    for (const Setting& s : kSettings) {
        // wt becomes 0 and multiplies each formula, and the average uses the zero weight directly,
        // so the stored value is 1 whatever the picture holds.
        MP_Params p = fixtures::weightParams(kW, kH, s.radius, s.halo, 0.0f, s.daynight, s.exponent);
        for (uint16_t v : run(img, kW, kH, p))
            ASSERT_EQ(1, v) << s.label;
    }
}

TEST_P(HDRWeightOperatorTest, ResultsAreIdenticalForOneTwoAndEightThreads)
{
    // 157 rows do not divide evenly by 2 or 8, so the threads cannot all get equal shares.
    const auto img = fixtures::bracketExposure(41, 157, 1.0f);
    for (const Setting& s : kSettings) {
        MP_Params p = fixtures::weightParams(41, 157, s.radius, s.halo, s.weight, s.daynight, s.exponent);
        std::vector<uint16_t> first;
        for (int threads : {1, 2, 8}) {
            ThreadCountScope scope(threads);
            const auto out = run(img, 41, 157, p);
            if (first.empty())
                first = out;
            else
                ASSERT_EQ(first, out) << s.label << " with " << threads << " threads";
        }
    }
}

// Presets can carry slider values far outside 0..1. Every weight operator
// must still run to the end with defined arithmetic (the fuzzer found
// float-to-int conversions of infinite and hugely negative weights), and give
// the same map on any thread count.
TEST_P(HDRWeightOperatorTest, HostileSliderValuesStayDefinedAndDeterministic)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float hostile[] = {1e9f, -1e9f, inf, -inf, nan};
    const auto img = fixtures::bracketExposure(19, 13, 1.0f);
    for (float v : hostile) {
        // The radius stays 0 and the other four sliders share the extreme value. Runs are compared
        // with each other, not with Ref, whose own float-to-int conversions would be undefined for
        // infinite powers.
        MP_Params p = fixtures::weightParams(19, 13, 0.0f, v, v, v, v);
        std::vector<uint16_t> first;
        for (int threads : {1, 8}) {
            ThreadCountScope scope(threads);
            const auto out = run(img, 19, 13, p);
            if (first.empty())
                first = out;
            else
                ASSERT_EQ(first, out) << GetParam().kernel << " with slider value " << v;
        }
    }
}

TEST_P(HDRWeightOperatorTest, AnEarlierOperatorLeavesNothingBehind)
{
    const auto img = fixtures::bracketExposure(kW, kH, 1.0f);
    MP_Params p = fixtures::weightParams(kW, kH, 0.06f, 0.3f, 0.5f, 0.5f, 1.0f);
    const auto alone = run(img, kW, kH, p);
    // A wide window with another scale fills the spatial weights and every
    // shared table differently.
    for (const Operator& other : kOperators) {
        MP_Params q = fixtures::weightParams(kW, kH, 0.9f, 0.9f, 0.7f, 0.1f, 2.0f);
        fixtures::setWindowRows(q, 500);
        std::vector<uint16_t> scratch((size_t)kW * kH);
        std::vector<uint16_t> src = img;
        ASSERT_EQ(0, other.driver(kW, kH, src.data(), scratch.data(), 6, 2, &q));
        // p is run again after each operator in the table, including the tested one itself, and
        // must reproduce the first result exactly.
        ASSERT_EQ(alone, run(img, kW, kH, p)) << "after " << other.kernel;
    }
}

TEST_P(HDRWeightOperatorTest, WindowWiderThanTheRadiusMatchesTheFormula)
{
    // The launcher's half widths may reach past the radius the driver keeps
    // after rounding to the step.
    const auto img = fixtures::bracketExposure(kW, kH, 1.0f);
    MP_Params p = fixtures::weightParams(kW, kH, 0.3f, 0.4f, 0.5f, 0.5f, 1.0f);
    // Half width 19 exceeds R = 14, so the spatial weight is asked for offsets beyond the radius:
    // (19, 14) gives 557 / 196 and reads entry 2.
    fixtures::setWindowRows(p, 19);
    expectReference(img, kW, kH, p, "wide rows");
}

TEST_P(HDRWeightOperatorTest, EveryRowIsWrittenWhereTheFloatBandCutFallsShort)
{
    struct Case {
        int h, threads;
    };
    // The last case has fewer rows than threads, so some threads are left without a row.
    for (Case c : {Case{3074, 8}, Case{4000, 2}, Case{3, 8}}) {
        ThreadCountScope scope(c.threads);
        const int w = 3;
        const auto img = fixtures::bracketExposure(w, c.h, 1.0f);
        MP_Params p = fixtures::weightParams(w, c.h, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
        const auto out = run(img, w, c.h, p);
        const Ref ref(w, c.h, img.data(), &p, GetParam().halofactor);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < w; ++x) {
                // The output starts at 0 and the lowest stored weight is 1, so a 0 here means the
                // row was skipped.
                ASSERT_NE(0, out[(size_t)y * w + x]) << "row " << y << " of " << c.h << " not written";
                // Values are compared in the last two rows, where the final band ends.
                if (y >= c.h - 2) {
                    ASSERT_EQ(GetParam().reference(ref, x, y), out[(size_t)y * w + x]) << "row " << y;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(AllOperators, HDRWeightOperatorTest, ::testing::ValuesIn(kOperators),
                         [](const ::testing::TestParamInfo<Operator>& info) {
                             // GoogleTest requires unique names of letters, digits and
                             // underscores, which the catalogue names with their spaces and
                             // umlauts do not meet.
                             return std::string(info.param.kernel).substr(12);  // after "MP_calcPixel"
                         });

// ---- values worked out by hand ------------------------------------------------------------------

class HDRWeightValuesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
};

TEST_F(HDRWeightValuesTest, AverageStoresTheClampedExposureWeight)
{
    struct Case {
        float w;
        uint16_t expect;
    };
    auto img = fixtures::uniformRGB(4, 3, 1, 2, 3);
    // 0.5 gives 0.5 * 65534 + 1 = 32768; 1.7 and -0.3 are first limited to 1 and 0.
    for (Case c : {Case{0.5f, 32768}, Case{0.0f, 1}, Case{1.0f, 65535}, Case{1.7f, 65535}, Case{-0.3f, 1}}) {
        MP_Params p = fixtures::weightParams(4, 3, 0.0f, 0.5f, c.w, 0.5f, 1.0f);
        std::vector<uint16_t> out(12, 0);
        ASSERT_EQ(0, MP_calcPixelHDRaverage(4, 3, img.data(), out.data(), 6, 2, &p));
        for (uint16_t v : out)
            EXPECT_EQ(c.expect, v) << c.w;
    }
}

TEST_F(HDRWeightValuesTest, LuminanceDistancePeaksAtMidGreyAndIsZeroAtBlackAndWhite)
{
    // With gamma 1 and day-night 1 the stored value follows m alone.
    MP_Params p = fixtures::weightParams(3, 1, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f);
    p.lumr = 1.0f / 3.0f;
    p.lumg = 1.0f / 3.0f;
    p.lumb = 1.0f / 3.0f;
    std::vector<uint16_t> img = {0, 0, 0, 32768, 32768, 32768, 65535, 65535, 65535};
    std::vector<uint16_t> out(3, 0);
    ASSERT_EQ(0, MP_calcPixelFastHDRdistance(3, 1, img.data(), out.data(), 6, 2, &p));
    EXPECT_EQ(1, out[0]);
    EXPECT_GT(out[1], 65000);
    // White has the index 65531 rather than 65535, so m is about 0.00018 instead of 0; its square
    // is far too small to lift the stored value above 1.
    EXPECT_EQ(1, out[2]);
    // The whole table: largest at the middle index.
    const uint16_t* table = static_cast<const uint16_t*>(MP_buffer);
    int best = 0;
    for (int i = 1; i < 65536; ++i)
        if (table[i] > table[best])
            best = i;
    // The two middle indices are 32767 and 32768, and the tolerance accepts either.
    EXPECT_NEAR(32767.5, best, 1.0);
}

TEST_F(HDRWeightValuesTest, DayNightEqualToTheLuminanceGivesFactorOne)
{
    // Absolute distance with gamma 1: v = (1 - |dn - x|) * |k - x| / k with
    // k = 1 + dn / 2; green 16384 alone gives the index 16383, x = 0.25.
    MP_Params p = fixtures::weightParams(1, 1, 0.0f, 0.5f, 0.5f, 0.25f, 1.0f);
    p.lumr = 0.0f;
    p.lumg = 1.0f;
    p.lumb = 0.0f;
    std::vector<uint16_t> img = {0, 16384, 0};
    std::vector<uint16_t> out(1);
    ASSERT_EQ(0, MP_calcPixelFastHDRabsdist(1, 1, img.data(), out.data(), 6, 2, &p));
    const float x = 16383.0f * (1.0f / 65535.0f);
    const float k = 1.125f;
    const float v = (1.0f - std::fabs(0.25f - x)) * std::fabs(k - x) / k;
    EXPECT_EQ((int)(v * 65534.0f + 1.0f), out[0]);
    // The same value by hand: 0.875 / 1.125 * 65534 + 1 is about 50972. The tolerance covers x
    // being slightly below 0.25.
    EXPECT_NEAR((k - 0.25f) / k * 65534.0f + 1.0f, out[0], 3.0);
}

TEST_F(HDRWeightValuesTest, SaturatedWhiteInTheSlideScansReadsTheLastEntry)
{
    MP_Params p = fixtures::weightParams(2, 1, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    // The full value sits in red once and in green once; the largest channel picks it in both
    // pixels.
    std::vector<uint16_t> img = {65535, 0, 0, 100, 65535, 7};
    std::vector<uint16_t> out(2);
    ASSERT_EQ(0, MP_calcPixelFastHDRrgbabsdist(2, 1, img.data(), out.data(), 6, 2, &p));
    const uint16_t* table = static_cast<const uint16_t*>(MP_buffer);
    EXPECT_EQ(table[65535], out[0]);
    EXPECT_EQ(table[65535], out[1]);
}

namespace {
// Repeats the scaling down and up in floats, because the truncated result may fall one below L.
int mappedGammaOne(int L) { return (int)(std::pow((float)L * (1.0f / 65535.0f), 1.0f) * 65535.0f); }
int differenceTerm(int d, float b) { return (int)(std::pow((float)d * (1.0f / 65535.0f), b) * 65535.0f); }
}  // namespace

TEST_F(HDRWeightValuesTest, LinearRadiusOneAtTheCornerCountsTheClampedNeighboursAsZero)
{
    // 2 x 2 picture: at (0, 0) up and left are the pixel itself (table entry
    // 65536 = 0); right and down are a little brighter (a large difference
    // saturates: four terms times 1/16383 reach 16). Gamma 1, halo 0.5.
    EXPECT_EQ(6.1038881e-05f, 1.0f / 16383.0f);
    MP_Params p = fixtures::weightParams(2, 2, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    p.lumr = 0.0f;
    p.lumg = 1.0f;
    p.lumb = 0.0f;
    std::vector<uint16_t> img = {0, 16384, 0, 0, 17000, 0, 0, 17000, 0, 0, 17000, 0};
    std::vector<uint16_t> out(4);
    ASSERT_EQ(0, MP_calcPixelHDRlinear(2, 2, img.data(), out.data(), 6, 2, &p));
    const float b = 0.5f * 1.99f + 0.001f;
    const int l0 = mappedGammaOne(16383), l1 = mappedGammaOne((17000 * 16383) >> 14);  // L = v * 16383 >> 14
    // Right and down count, up and left are zero. The mapped values are about 615 apart, each term
    // is about 626, and the sum over 16383 is about 0.076, well below saturation.
    const int sum = 2 * differenceTerm(l1 - l0, b);
    const float day = 1.0f - std::fabs(0.5f - (float)l0 * (1.0f / 65535.0f));
    const float v = (float)sum * 6.1038881e-05f * day;
    ASSERT_LT(v, 1.0f);
    EXPECT_EQ((uint16_t)(int)(v * 65534.0f + 1.0f), out[0]);
    // The same step four times as large saturates.
    img[4] = img[7] = img[10] = 65535;
    ASSERT_EQ(0, MP_calcPixelHDRlinear(2, 2, img.data(), out.data(), 6, 2, &p));
    EXPECT_EQ(65535, out[0]);
}

TEST_F(HDRWeightValuesTest, LinearCornerWindowDividesByTheSmallerCount)
{
    // K = 3, step 1, square rows of half width 3: at (0, 0) the window holds
    // rows 0..3 and columns 0..3, 16 pixels; only (3, 3) differs.
    const int w = 8, h = 8;
    auto img = fixtures::uniformRGB(w, h, 0, 0, 0);
    img[((size_t)3 * w + 3) * 3 + 1] = 65535;
    MP_Params p = fixtures::weightParams(w, h, 0.06f, 0.5f, 0.5f, 0.0f, 1.0f);
    p.lumr = 0.0f;
    p.lumg = 1.0f;
    p.lumb = 0.0f;
    for (int ky = -3; ky <= 3; ++ky)
        p.lx[500 + ky] = 3;
    std::vector<uint16_t> out((size_t)w * h);
    ASSERT_EQ(0, MP_calcPixelHDRlinear(w, h, img.data(), out.data(), 6, 2, &p));
    const float b = 0.5f * 1.99f + 0.001f;
    const int term = differenceTerm(mappedGammaOne((65535 * 16383) >> 14), b);
    // Day-night 0 and a black centre make the factor 1. The stored value is about 4096 here and
    // about 2622 for the 25-pixel window below.
    const float v = 1.0f * ((float)term / 65535.0f) / 16.0f;
    EXPECT_EQ((uint16_t)(int)(v * 65534.0f + 1.0f), out[0]);
    // Pixel (1, 1) sees rows 0..4 and columns 0..4: 25 pixels.
    const float v11 = 1.0f * ((float)term / 65535.0f) / 25.0f;
    EXPECT_EQ((uint16_t)(int)(v11 * 65534.0f + 1.0f), out[(size_t)w + 1]);
}

TEST_F(HDRWeightValuesTest, LogarithmicLuminanceTreatsBlackAsTheDarkestGrey)
{
    // Black next to the darkest grey (green 3 -> index 3 * 8191 >> 14 = 1):
    // equal logarithms, so no difference anywhere and every weight is 0; the
    // table keeps a finite entry 0.
    const int w = 9, h = 7;
    std::vector<uint16_t> img((size_t)w * h * 3, 0);
    for (size_t i = 1; i < (size_t)w * h; i += 2)
        img[i * 3 + 1] = 3;
    // Runs the four-neighbour branch and a window of radius 3.
    for (float radius : {0.0f, 0.06f}) {
        MP_Params p = fixtures::weightParams(w, h, radius, 0.5f, 0.5f, 0.5f, 1.0f);
        std::vector<uint16_t> out((size_t)w * h, 0);
        ASSERT_EQ(0, MP_calcPixelHDRloglinear(w, h, img.data(), out.data(), 6, 2, &p));
        EXPECT_TRUE(std::isfinite(MP_temp3_table[0]));
        // Entry 0 has to repeat entry 1; an infinite entry would turn black minus black into NaN.
        EXPECT_EQ(MP_temp3_table[1], MP_temp3_table[0]);
        for (uint16_t v : out)
            ASSERT_EQ(1, v) << radius;
    }
    // Black beside mid grey: a valid, positive weight at the edge.
    auto step = fixtures::stepRGB(w, h, 4, 0, 30000);
    MP_Params p = fixtures::weightParams(w, h, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    std::vector<uint16_t> out((size_t)w * h, 0);
    ASSERT_EQ(0, MP_calcPixelHDRloglinear(w, h, step.data(), out.data(), 6, 2, &p));
    // Columns 3 and 4 of the first row lie on the two sides of the step.
    EXPECT_GT(out[3], 1);
    EXPECT_GT(out[4], 1);
}

TEST_F(HDRWeightValuesTest, LuminanceSharpnessOfAWhitePixelReadsIndex65531)
{
    // A white pixel in black, radius 1, gamma 1, day-night 0: the centre's
    // record is 4 c^2, each neighbour's c^2 (c = the white curve value), so
    // E = 8 c^2, and the day-night factor is 1 - x(65531).
    const int w = 3, h = 3;
    auto img = fixtures::uniformRGB(w, h, 0, 0, 0);
    for (int c = 0; c < 3; ++c)
        img[4 * 3 + c] = 65535;
    MP_Params p = fixtures::weightParams(w, h, 0.0f, 0.5f, 0.5f, 0.0f, 1.0f);
    std::vector<uint16_t> out((size_t)w * h);
    ASSERT_EQ(0, MP_calcPixelHDRdetail(w, h, img.data(), out.data(), 6, 2, &p));
    ASSERT_EQ(65531, (3 * 65535 * 5461) >> 14);
    const int L = (65535 * 4095 + 65535 * 8191 + 65535 * 4095) >> 14;
    const float c = std::pow((float)L * (1.0f / 65535.0f), 1.0f) * 65535.0f;
    const float c2 = c * c;
    // Up, left, centre, right, down, in the order the radius-1 sum uses; the bracketed part is the
    // centre's own record.
    const float E = c2 + c2 + (((c2 + c2) + c2) + c2) + c2 + c2;
    const float day = (1.0f - 65531.0f * (1.0f / 65535.0f)) * 0.2f;
    EXPECT_EQ((uint16_t)(int)(std::sqrt(E / (65535.0f * 65535.0f)) * day * 65534.0f + 1.0f), out[4]);
    // 2.83 * 0.0000122 * 65534 + 1 is about 3.26. With the index 65535 the day-night factor would
    // be 0 and the stored value 1, so this pins the index.
    EXPECT_EQ(3, out[4]);
}

}  // namespace
