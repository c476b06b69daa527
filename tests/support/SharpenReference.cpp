/*
 * Computes sharpening, local contrast, gradient, motion and shake effects with plain per-pixel
 * loops, as expected pictures for tests. Parameter rows first become radii, window tables, a
 * luminance plane and a mask table, and an effect function then works out one pixel from these.
 * Most effects hand a float form and a 16-bit form of that pixel step to fxtest::reference, while
 * subSharpen, motion and shake run their own loops with the geometry opacity. The effects change
 * parameters only in local copies, and a window table must be widened by driverWindow before
 * neighbour loops read it.
 */
#include "SharpenReference.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "NeighbourReference.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_interpol.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "core/MP_math.h"

namespace sharpref {

namespace {
// One level of the 16-bit range, 1 / 65535, so that 65535 * U is 1.
constexpr float U = 1.5259022e-05f;
float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
int satInt(float x)
{
    // Casting a NaN or an out-of-range float to int is undefined, so those cases are settled
    // before the cast. 2147483520 is the largest float below 2^31; from there up the result is
    // 2147483647.
    if (std::isnan(x))
        return 0;
    if (x >= 2147483520.0f)
        return 2147483647;
    if (x <= -2147483648.0f)
        return -2147483647 - 1;
    return (int)x;
}
uint32_t level(float x)
{
    // Keeps the low 16 bits instead of clamping: 65536 wraps to 0 and -1 to 65535, where sat16
    // gives 65535 and 0. Infinities and NaN become 0, so the result can index a table of 65536
    // entries whatever comes in.
    if (!std::isfinite(x))
        return 0;
    return (uint32_t)satInt(x) & 0xFFFFu;
}
// The negated test sends NaN to 0 together with the negative values, before the cast could meet
// it.
uint32_t sat16(float x) { return !(x > 0.0f) ? 0u : (x >= 65535.0f ? 65535u : (uint32_t)(int)x); }
}  // namespace

float slider(float v) { return std::isfinite(v) ? v : 0.0f; }
// A non-finite value becomes 0 before the clamp, so the result lies within 0 to 1 for any input.
float fraction(float v) { return std::min(1.0f, std::max(0.0f, slider(v))); }

// C is the radius at full slider and full scale: with C = 500, a slider of 0.5 and a preview scale
// of 0.5 give 125 when the unit multiplier is 1. The ceiling of 500 fits the window tables, whose
// rows are centred on cell 500.
int pixelRadius(float C, const MP_Params& p, int row)
{
    const float x = C * fraction(p.p[row][0]) * slider(p.previewscalingfactor) * slider(p.unit_kernel_multiplier);
    return std::min(500, std::max(0, satInt(x)));
}

// Thins the neighbour loop for large radii: v is its step, and r is cut down to a multiple of v.
// With loopstep 1, divisor 10 and r0 = 50, v is 6 and r is 48. An r0 smaller than v would leave 0,
// so r is held at 1.
void loopRadius(int r0, const MP_Params& p, int& r, int& v)
{
    v = std::max(1, p.loopstep + r0 / std::max(1, (int)p.cpu_loopstep_mulitplier));
    r = std::max(1, r0 - r0 % v);
}

// Rows up to the prepared size keep what the caller's table holds; only rows prepared + 1 to r, on
// both sides of the centre, come from a table built for r. The caller must keep r at 500 or less,
// because the rows are addressed as 500 - ky and 500 + ky.
void driverWindow(const char* kernel, MP_Params& p, int r)
{
    const int prepared = std::max(1, satInt((float)MP_UI_getKernelSize(kernel, &p) * p.unit_kernel_multiplier));
    if (r <= prepared)
        return;
    MP_Params q = p;
    MP_setKernelSuperquadricTable(r, &q);
    for (int ky = prepared + 1; ky <= r; ++ky) {
        p.lx[500 + ky] = q.lx[500 + ky];
        p.lx[500 - ky] = q.lx[500 - ky];
    }
}

std::vector<uint16_t> plane(const Image& src, int w, int h, const MP_Params& p, const Image* colmap)
{
    std::vector<uint16_t> out((size_t)w * h);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint16_t* px = &src[i * 3];
        int64_t l;
        // A colour map gives each pixel its own three weights in units of 1/32768. The products
        // can reach 65535 x 65535 each, so their sum needs 64 bits.
        if (colmap) {
            const uint16_t* m = &(*colmap)[i * 3];
            l = (int64_t)(((uint64_t)m[0] * px[0] + (uint64_t)m[1] * px[1] + (uint64_t)m[2] * px[2]) >> 15);
        } else {
            // The weights are truncated to 14-bit fixed point before use, which a float product
            // would not reproduce: 0.3 becomes 4915, and a red of 65535 then contributes about
            // 19659.7 before the final shift drops the fraction of the whole sum.
            l = ((int64_t)(int)(p.lumr * 16384.0f) * px[0] + (int64_t)(int)(p.lumg * 16384.0f) * px[1] +
                 (int64_t)(int)(p.lumb * 16384.0f) * px[2]) >> 14;
        }
        // Weights that are negative or add up to more than one can leave the 16-bit range, and the
        // cast alone would wrap.
        out[i] = (uint16_t)std::min<int64_t>(65535, std::max<int64_t>(0, l));
    }
    return out;
}

std::vector<float> maskTable(const MP_Params& p, int row)
{
    // The row holds twelve curve cells in interleaved pairs, and the spline call takes the even
    // cells first, then the odd ones. The finished table is indexed with 16-bit luminance.
    std::vector<float> t(MP_TABLE_ROOM, 0.0f);
    const float* k = p.p[row];
    MP_cubicSplineTable(0, 65536, t.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9], k[11]);
    return t;
}

// Sums a neighbourhood of each pixel, weighted by distance and by plane difference, and moves the
// pixel relative to the weighted mean as kind asks. Row 0 sets the radius, row 1 the strength and
// row 2 the mask; gradientHD builds a parameter set with this layout to reuse the contrast kind.
Image local(Local kind, const Image& src, int w, int h, const MP_Params& pin, bool panorama, const Image* colmap)
{
    static const char* kernels[] = {"MP_calcPixelLocalContrast", "MP_calcPixelLocalContour",
                                    "MP_calcPixelVeilingGlare", "MP_calcPixelColorContrast"};
    MP_Params p = pin;
    int r, v;
    loopRadius(pixelRadius(500.0f, p), p, r, v);
    // Scales squared distances to indices of the exponential table: a neighbour r columns away in
    // the centre row lands near 32767, and the corner (r, r) at 65535, the limit that W enforces
    // against rounding.
    const float g = 65535.0f / ((float)r * (float)(2 * r));
    driverWindow(kernels[(int)kind], p, r);
    MP_Params capped = p;  // the weighted window reads at most r columns
    for (int ky = -r; ky <= r; ++ky)
        capped.lx[500 + ky] = (int16_t)std::min<int>(r, std::max<int>(0, p.lx[500 + ky]));

    // A slider of 0.25 means no effect for the two contrast kinds, and 0.5 means none for contour;
    // below that s is negative and the effect turns round. At slider 1, s is 3.75 for contrast, 6
    // for colour contrast and 1.5 for contour.
    const float sl = slider(p.p[1][0]);
    float s = 0.0f;
    switch (kind) {
    case Local::Contrast: s = (sl - 0.25f) * 5.0f; break;
    case Local::Contour: s = (sl - 0.5f) * 3.0f; break;
    case Local::Glare: s = sl; break;
    case Local::ColourContrast: s = (sl - 0.25f) * 8.0f; break;
    }
    const std::vector<uint16_t> L = plane(src, w, h, p, kind == Local::Contrast ? colmap : nullptr);
    const std::vector<float> mask = maskTable(p, 2);
    // Range weight of a neighbour brighter by d (or darker by d + 1).
    auto range = [](int diff) {
        // Differences of 0 and -1 both give d = 0 and the top weight of 100; the full difference
        // of 65535 gives about 0.99. The added 0.01 keeps the division finite.
        const int d = diff >= 0 ? diff : -diff - 1;
        return 1.0f / ((float)d * U + 0.01f);
    };
    // Raises x to the power 4x + 1, which leaves tiny differences nearly linear and holds back
    // middling ones: 0 stays 0, 0.5 becomes 0.125 and 1 stays 1.
    auto resp = [](uint32_t i) { return std::pow((float)i * U, (float)(4 * i) * U + 1.0f); };
    auto W = [&](int ky, int kx) {
        return MP_exp_table[std::min(65535, (int)((float)(ky * ky + kx * kx) * g))];
    };
    // The exponent falls from 1 at s = 0 to 0.5 at s = 1, so stronger settings lift small
    // differences: at s = 1 a difference of 0.04 becomes 0.2.
    auto glareCurve = [&](uint32_t i) { return std::pow((float)i * U, 1.0f - 0.5f * s); };

    // Running totals for one neighbourhood. The values in sl and c become means only after
    // division by sw, so each user has to deal with a sw of 0.
    struct Sums {
        float sw = 0, sl = 0, c[3] = {0, 0, 0};
    };
    // The centre value is a parameter because colour contrast compares the neighbours with the
    // luminance of the colour handed in, while the other kinds pass the plane value of the pixel.
    auto sums = [&](int x, int y, int centre) {
        Sums a;
        for (const nbtest::Neighbour& n : nbtest::neighbours(capped, w, h, r, v, panorama, x, y)) {
            const float wt = W(n.ky, n.kx) * range((int)L[n.index] - centre);
            a.sw += wt;
            a.sl += (float)L[n.index] * wt;
            for (int k = 0; k < 3; ++k)
                a.c[k] += (float)src[n.index * 3 + k] * wt;
        }
        return a;
    };
    // Unmasked clamped effect colour; false: no sample.
    auto effect = [&](size_t i, const float c[3], float e[3], float& m) {
        const int x = (int)(i % (size_t)w), y = (int)(i / (size_t)w);
        if (kind == Local::ColourContrast) {
            const float Lf = p.lumr * c[0] + p.lumg * c[1] + p.lumb * c[2];
            const uint32_t Lc = sat16(Lf * 65535.0f);
            const Sums a = sums(x, y, (int)Lc);
            if (!(a.sw > 0.0f))
                return false;
            m = mask[Lc];
            // At s = 6, t is 6/7: the base value is then six parts the channel's neighbourhood
            // mean and one part luminance. The channel's own offset from that mean decides which
            // way the response pushes.
            const float t = s / 7.0f;
            for (int k = 0; k < 3; ++k) {
                const float mk = a.c[k] * ((1.0f / a.sw) * U);
                float q = t * mk + (1.0f - t) * Lf;
                const float d = c[k] - mk;
                q = d < 0.0f ? q - s * resp(level(-d * 65535.0f)) : q + s * resp(level(d * 65535.0f));
                // Uses q relative to the luminance as a gain on the channel; the 0.001 keeps a
                // black pixel from dividing by zero.
                e[k] = clamp01(q * c[k] * (1.0f / (0.001f + Lf)));
            }
            return true;
        }
        const int L0 = L[i];
        const Sums a = sums(x, y, L0);
        m = mask[L0];
        if (kind == Local::Contrast) {
            const float F = (float)L0 * U;
            // When the weights add up to 0 this quotient has no meaning, but it is not used
            // either: L1 leaves F only if a.sw is positive.
            const float d = F - (1.0f / a.sw) * (a.sl * U);
            float L1 = F;
            if (a.sw > 0.0f)
                L1 = d < 0.0f ? F - s * resp(level(-d * 65535.0f)) : F + s * resp(level(d * 65535.0f));
            // One gain for all three channels keeps their ratios until one of them clips. The
            // 0.001 guards against black and also darkens an unchanged pixel a little: F = 0.5
            // gives 0.5 / 0.501 = 0.998.
            const float G = L1 / (F + 0.001f);
            for (int k = 0; k < 3; ++k)
                e[k] = clamp01(c[k] * G);
            return true;
        }
        if (!(a.sw > 0.0f))
            return false;
        if (kind == Local::Contour) {
            // Only the size of d matters below, so both sides of an edge move the same way. With s
            // = 0.5 and d = 0.02, kk is 0.2 and a channel of 0.5 becomes 0.5 + 0.05 = 0.55. The
            // nested subtraction rounds differently from the plain product, so simplifying it can
            // change low bits.
            const float d = (float)L0 * U - (U * a.sl) / a.sw;
            const float kk = 1.0f - (1.0f - 20.0f * s * std::fabs(d));
            for (int k = 0; k < 3; ++k)
                e[k] = clamp01(c[k] + (c[k] * kk) * c[k]);
            return true;
        }
        for (int k = 0; k < 3; ++k) {
            // Pushes the channel away from its mean by the curved difference, then mixes that with
            // the input by s, so s = 0 returns the channel unchanged.
            const float mk = a.c[k] * (U / a.sw);
            const float q = mk > c[k] ? c[k] - glareCurve(level((mk - c[k]) * 65535.0f))
                                      : c[k] + glareCurve(level((c[k] - mk) * 65535.0f));
            e[k] = clamp01(q * s + c[k] * (1.0f - s));
        }
        return true;
    };
    auto full = [&](MP_float3 c0, size_t i) {
        const float c[3] = {c0.x, c0.y, c0.z};
        float e[3], m = 0;
        // Without a usable sample the colour passes through as it came. Otherwise the mask value
        // mixes input and effect, 0 keeping the input and 1 taking the effect.
        if (!effect(i, c, e, m))
            return c0;
        return MP_float3{c[0] * (1 - m) + e[0] * m, c[1] * (1 - m) + e[1] * m, c[2] * (1 - m) + e[2] * m};
    };
    // The 16-bit form of the four kinds. Contrast and glare calculate on the 0 to 65535 scale and
    // so round differently from the float form; contour goes through full, and colour contrast
    // shares effect with it.
    auto reduced = [&](const uint16_t* in, uint16_t* out, size_t i) {
        const float c[3] = {in[0] * U, in[1] * U, in[2] * U};
        const int x = (int)(i % (size_t)w), y = (int)(i / (size_t)w);
        switch (kind) {
        case Local::Contrast: {
            const int L0 = L[i];
            const Sums a = sums(x, y, L0);
            // If no weight was collected, 0 / 0 gives NaN, which does no harm: satInt makes it 0,
            // the comparison with L0 is false, resp(0) is 0 and L1 stays L0.
            const float M = a.sl / a.sw;
            const int t = satInt((float)L0 - M);
            // Negating as unsigned yields the magnitude even for the lowest int, whose signed
            // negation would overflow.
            const uint32_t idx = (t < 0 ? 0u - (uint32_t)t : (uint32_t)t) & 0xFFFFu;
            const float A = s * 65535.0f;
            const float L1 = M > (float)L0 ? (float)L0 - A * resp(idx) : (float)L0 + A * resp(idx);
            const float m = mask[L0];
            // The mask acts on the gain here instead of on finished colours, so m = 0 gives a gain
            // of 1. A strongly negative L1 is stopped at 0, since the cast below may not receive a
            // negative value.
            const float G = std::max(0.0f, (1.0f - m) + L1 / ((float)L0 + 65.536f) * m);
            for (int k = 0; k < 3; ++k) {
                const float q = (float)in[k] * G;
                out[k] = q > 65535.0f ? 65535 : (uint16_t)(int)q;
            }
            return;
        }
        case Local::Contour: {
            const MP_float3 e = full(MP_float3{c[0], c[1], c[2]}, i);
            fxtest::store3(out, e);
            return;
        }
        case Local::Glare: {
            const int L0 = L[i];
            const Sums a = sums(x, y, L0);
            if (!(a.sw > 0.0f)) {
                // Six bytes are the three 16-bit channels of one pixel.
                std::memcpy(out, in, 6);
                return;
            }
            const float m = mask[L0];
            for (int k = 0; k < 3; ++k) {
                const float mk = a.c[k] / a.sw, ck = in[k];
                const float t = 65535.0f * glareCurve(level(std::fabs(mk - ck)));
                const float e = mk > ck ? ck - t : ck + t;
                // The effect is clamped before the mask mixes it in; clamping only the sum would
                // let an overshoot weigh more than full white.
                const float K = std::min(65535.0f, std::max(0.0f, s * e + (1.0f - s) * ck));
                out[k] = (uint16_t)sat16(ck * (1.0f - m) + K * m);
            }
            return;
        }
        case Local::ColourContrast: {
            float e[3], m = 0;
            if (!effect(i, c, e, m)) {
                std::memcpy(out, in, 6);
                return;
            }
            for (int k = 0; k < 3; ++k)
                out[k] = (uint16_t)sat16(c[k] * (65535.0f - 65535.0f * m) + e[k] * 65535.0f * m);
            return;
        }
        }
    };
    // The numbers 3 and 4 are the blend row and the geometry row, in the order in which enhance
    // names them.
    return fxtest::reference(src, w, h, p, 3, 4, full, reduced);
}

namespace {
// Largest and smallest plane value of the 3 x 3 window (rows clamped,
// columns clamped or wrapped).
void window3(const std::vector<uint16_t>& L, int w, int h, int x, int y, bool pano, int& M, int& m)
{
    // The extremes start at the opposite ends of the range, so the first sample replaces both.
    M = 0;
    m = 65535;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int yy = std::min(h - 1, std::max(0, y + dy));
            int xx = x + dx;
            // The second modulo is needed because % keeps the sign of a negative column: with w =
            // 10, x = -1 gives -1, then 9 after adding w.
            xx = pano ? ((xx % w) + w) % w : std::min(w - 1, std::max(0, xx));
            M = std::max<int>(M, L[(size_t)yy * w + xx]);
            m = std::min<int>(m, L[(size_t)yy * w + xx]);
        }
}
}  // namespace

Image sharpen(const Image& src, int w, int h, const MP_Params& p, bool panorama)
{
    const std::vector<uint16_t> L = plane(src, w, h, p, nullptr);
    const std::vector<float> mask = maskTable(p, 1);
    const float s = slider(p.p[0][0]);
    auto effect = [&](const float c[3], size_t i, float e[3]) {
        int M, m;
        window3(L, w, h, (int)(i % w), (int)(i / w), panorama, M, m);
        const int A = L[i];
        float g = 1.0f;
        // A black centre would divide by zero in q, and a flat window would end at a gain of 1
        // anyway, so both keep g = 1.
        if (M != m && A != 0) {
            // Contrast fades the effect in: u reaches 1 once the window spans 3277 levels, a
            // twentieth of the range, and smaller spans get a proportional share.
            const float u = std::min(1.0f, (float)(M - m) * (20.0f / 65535.0f));
            // Places the centre between the halved extremes, relative to its own value. With m =
            // 20000 and M = 60000, a centre of 40000 gives about 0.93 and darkens, while one of
            // 60000 gives about 1.03 and brightens. The halved span is never negative, so the last
            // factor is at least 32768.
            const float q = (float)(A - (m >> 1)) / (((float)A * U) * (float)(32768 + (M >> 1) - (m >> 1)));
            g = (1.0f - s) + s * (u * q + (1.0f - u));
        }
        const float k = mask[A];
        for (int j = 0; j < 3; ++j)
            e[j] = c[j] * (1.0f - k) + c[j] * g * k;
    };
    return fxtest::reference(
        src, w, h, p, 2, 3,
        [&](MP_float3 c0, size_t i) {
            const float c[3] = {c0.x, c0.y, c0.z};
            float e[3];
            effect(c, i, e);
            return MP_float3{e[0], e[1], e[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const float c[3] = {in[0] * U, in[1] * U, in[2] * U};
            float e[3];
            effect(c, i, e);
            for (int j = 0; j < 3; ++j)
                out[j] = fxtest::store(clamp01(e[j]));
        });
}

Image subSharpen(const Image& src, int w, int h, const MP_Params& pin, bool panorama)
{
    MP_Params p = pin;
    // This has to run before the loop, which reads geometry_needed and asks for opacities from the
    // same parameters. A copy is used because the call takes a non-const pointer.
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 2, &p), 0);
    const std::vector<uint16_t> L = plane(src, w, h, p, nullptr);
    const float I = slider(p.p[0][0]), sigma = slider(p.p[1][0]);
    // The strength in 14-bit fixed point, 16384 standing for 1; it sets how far the bounds below
    // move from the centre value to the window's extremes.
    const int64_t si = satInt(16384.0f * sigma);
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const uint16_t* in = &src[i * 3];
            float o = 1.0f;
            if (p.geometry_needed) {
                o = MP_calcGeometryMethodOpacity(x, y, w, h, 2, &p);
                // Pixels outside the geometry are copied bit for bit; the negated test treats a
                // NaN opacity the same way.
                if (!(o > 0.0f)) {
                    std::memcpy(&out[i * 3], in, 6);
                    continue;
                }
            }
            int M, m;
            window3(L, w, h, x, y, panorama, M, m);
            const int64_t v = L[i];
            // The divisor is 32768 x 65535, so a mix worth 65535 comes out as 0.5. With sigma = 0,
            // lo is Lf / 2 and hi is lo + 0.5, which makes F about 1 for bright pixels; with sigma
            // = 1 the bounds rest on the window's minimum and maximum alone.
            const float lo = (float)((16384 - si) * v + si * m) * (1.0f / 2147450880.0f);
            const float hi = (float)((16384 - si) * v + si * M) * (1.0f / 2147450880.0f) + 0.5f;
            const float Lf = (float)v * U;
            const float F = (1.0f - I) + I * (Lf - lo) / ((hi - lo) * (Lf + 0.001f));
            // The result is cut to whole 16-bit levels before the geometry blend, so blending
            // starts from truncated values.
            MP_float3 e{(float)sat16(in[0] * F), (float)sat16(in[1] * F), (float)sat16(in[2] * F)};
            if (o < 1.0f)
                e = MP_calcGeometryMethodBlend(MP_float3{(float)in[0], (float)in[1], (float)in[2]}, e, o);
            out[i * 3] = (uint16_t)sat16(e.x);
            out[i * 3 + 1] = (uint16_t)sat16(e.y);
            out[i * 3 + 2] = (uint16_t)sat16(e.z);
        }
    return out;
}

// Compares the patch around each pixel with patches around nearby candidates, averages the
// candidates by likeness and pushes the pixel away from that average. Row 0 sets the tolerance for
// unlike patches, row 1 the patch and search size, and row 2 the mask.
Image hdLum(bool uhd, const Image& src, int w, int h, const MP_Params& p)
{
    static const int patchHD[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    // Gives whole steps 0 to 9. The 0.1 guards against a product just short of an integer; a
    // slider of 0.5 gives 4.6, so q = 4 and the search radius is 5, or 15 with uhd.
    const int q = (int)(9.0f * fraction(p.p[1][0]) + 0.1f);
    const int K = uhd ? 2 : patchHD[q];
    const int L = uhd ? 11 + q : 1 + q;
    const float s = slider(p.p[0][0]), f = slider(p.previewscalingfactor);
    // Tolerance of the patch weight: s = 1 and f = 1 give 0.09. The last term keeps hh above 0
    // when s or f is 0, since the weight divides by hh squared.
    const float hh = 0.09f * s * s * f * (1.0f - std::pow(1.0f - f, 0.5f)) + 0.000001f;
    const std::vector<float> mask = maskTable(p, 2);
    std::vector<float> lumv((size_t)w * h);
    for (size_t i = 0; i < lumv.size(); ++i)
        lumv[i] = p.lumr * (src[i * 3] * U) + p.lumg * (src[i * 3 + 1] * U) + p.lumb * (src[i * 3 + 2] * U);
    // Patches are diamonds: K = 1 covers 5 cells and K = 2 covers 13.
    auto in = [&](int kx, int ky) { return std::abs(kx) + std::abs(ky) <= K; };
    auto W = [](int kx, int ky) { return std::exp(-(float)(kx * kx + ky * ky)); };
    auto effect = [&](const float c[3], size_t i, float e[3]) {
        const int x = (int)(i % w), y = (int)(i / w);
        // Near a border the patch is clipped to the part inside the picture. The candidates use
        // the same clipped shape, so distances stay comparable, and sumW counts only the cells
        // that remain.
        const int kx0 = std::max(-K, -x), kx1 = std::min(K, w - 1 - x);
        const int ky0 = std::max(-K, -y), ky1 = std::min(K, h - 1 - y);
        float sumW = 0;
        for (int ky = ky0; ky <= ky1; ++ky)
            for (int kx = kx0; kx <= kx1; ++kx)
                if (in(kx, ky))
                    sumW += W(kx, ky);
        float sw = 0, acc[3] = {0, 0, 0};
        // Only candidates whose clipped patch lies wholly inside the picture are visited, within a
        // diamond of radius L: the column reach l shrinks by one for each row away from y. The
        // pixel itself is among them with distance 0 and weight 1, so sw is never 0.
        for (int v = std::max(0, y - L + ky0) - ky0; v <= std::min(h - 1, y + L + ky1) - ky1; ++v) {
            const int l = L - std::abs(v - y);
            for (int u = x + std::max(-l, -(x + kx0)); u <= x + std::min(l, w - 1 - x - kx1); ++u) {
                float dist = 0;
                for (int ky = ky0; ky <= ky1; ++ky)
                    for (int kx = kx0; kx <= kx1; ++kx)
                        if (in(kx, ky)) {
                            const float d = lumv[(size_t)(v + ky) * w + u + kx] - lumv[(size_t)(y + ky) * w + x + kx];
                            dist += W(kx, ky) * (d * d);
                        }
                // The mean squared difference is quantised to 16 bits before it enters the weight,
                // so very small distances count as 0.
                const uint32_t idx = sat16(65535.0f * dist / sumW);
                const float wt = std::exp(-(((float)idx * U) * (float)idx * U) / (hh * hh));
                sw += wt;
                for (int k = 0; k < 3; ++k)
                    acc[k] += wt * (src[((size_t)v * w + u) * 3 + k] * U);
            }
        }
        const float m = mask[level(65535.0f * (p.lumr * c[0] + p.lumg * c[1] + p.lumb * c[2]))];
        for (int k = 0; k < 3; ++k) {
            // Adds 1.2 times the offset from the average: c = 0.5 with an average of 0.4 gives t =
            // 0.6 and then 0.62.
            const float t = 2.0f * c[k] - acc[k] / sw;
            e[k] = c[k] * (1.0f - m) + (t + 0.2f * (t - c[k])) * m;
        }
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c0, size_t i) {
            const float c[3] = {c0.x, c0.y, c0.z};
            float e[3];
            effect(c, i, e);
            return MP_float3{e[0], e[1], e[2]};
        },
        [&](const uint16_t* px, uint16_t* out, size_t i) {
            const float c[3] = {px[0] * U, px[1] * U, px[2] * U};
            float e[3];
            effect(c, i, e);
            for (int k = 0; k < 3; ++k)
                out[k] = fxtest::store(clamp01(e[k]));
        });
}

Image enhance(int kind, const Image& src, int w, int h, const MP_Params& pin, bool panorama)
{
    static const char* kernels[] = {"MP_calcPixelEnhance", "MP_calcPixelColorEnhance", "MP_calcPixelArtworkEnhance"};
    MP_Params p = pin;
    int r, v;
    loopRadius(pixelRadius(500.0f, p), p, r, v);
    // For kind 2 the index is the squared distance over r squared, so it reaches at most 2 in the
    // corner and distance hardly changes the weight. The other kinds spread the window over the
    // whole table.
    const float g = kind == 2 ? 1.0f / ((float)r * (float)r) : 65535.0f / ((float)r * (float)(2 * r));
    driverWindow(kernels[kind], p, r);
    MP_Params capped = p;
    for (int ky = -r; ky <= r; ++ky)
        capped.lx[500 + ky] = (int16_t)std::min<int>(r, std::max<int>(0, p.lx[500 + ky]));
    const std::vector<uint16_t> L = plane(src, w, h, p, nullptr);
    // Only kind 0 has a mask row; the table stays empty for the others, and gain must not read it
    // for them.
    const std::vector<float> mask = kind == 0 ? maskTable(p, 3) : std::vector<float>();
    const float u = slider(p.p[1][0]), t = slider(p.p[2][0]);
    // Exponent of the difference measure: 1 down to 0.5 for kind 1, and 0.501 down to 0.001 for
    // kind 2. Kind 0 uses a square root and ignores it.
    const float pw = kind == 1 ? 1.0f - 0.5f * fraction(p.p[1][0]) : 0.5f - 0.5f * fraction(p.p[1][0]) + 0.001f;
    // Turns the chosen colour into a unit vector for comparing directions. The small offsets let
    // three zero sliders mean grey, and a zero length falls back to 1 / sqrt(3) per channel.
    float tr = slider(p.p[3][2]) + 0.001f, tg = slider(p.p[3][3]) + 0.001f, tb = slider(p.p[3][4]) + 0.001f;
    const float tn = std::sqrt(tr * tr + tg * tg + tb * tb);
    if (tn > 0.0f)
        tr /= tn, tg /= tn, tb /= tn;
    else
        tr = tg = tb = 0.57735f;
    auto range = [](int diff) {
        const int k = diff >= 0 ? diff : -diff - 1;
        // With 0.001 here an equal neighbour weighs 1000, ten times as much as in local.
        return 1.0f / ((float)k * U + 0.001f);
    };
    // Sign of centre minus neighbour.
    auto measure = [&](int diff) {
        const int k = diff >= 0 ? diff : -diff - 1;
        const float x = (float)k * U;
        const float f = kind == 0 ? std::sqrt(x) : std::pow(x, pw);
        return diff >= 0 ? -f : f;
    };
    auto W = [&](int ky, int kx) {
        return MP_exp_table[std::min(65535, (int)((float)(ky * ky + kx * kx) * g))];
    };
    auto gain = [&](const float c[3], size_t i) {
        const int x = (int)(i % w), y = (int)(i / w);
        const int G = L[i];
        const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        // The neighbour list is built once per pixel because kind 2 runs over it twice.
        const auto nb = nbtest::neighbours(capped, w, h, r, v, panorama, x, y);
        // Adds up weights, weighted measures and weighted values against ref; start preloads the
        // weight total, so that a caller can divide without testing for 0.
        auto sums = [&](int ref, float start, float& sw, float& sd, float& sn) {
            sw = start, sd = 0, sn = 0;
            for (const nbtest::Neighbour& n : nb) {
                const int val = L[n.index];
                const float wt = W(n.ky, n.kx) * range(val - ref);
                sw += wt;
                sd += wt * measure(val - ref);
                sn += wt * (float)val;
            }
        };
        float sw, sd, sn;
        if (kind == 0) {
            sums(G, 0.0f, sw, sd, sn);
            const float d = sw > 0.0f ? sd / sw : 0.0f;
            // Two gains are mixed by t, one from the offset alone and one relative to the colour's
            // length. For d = 0.1 and len = 1 they are 1.13 and about 1.5; u then mixes the result
            // with a gain of 1.
            const float J = (1.0f - u) + u * ((1.0f - t) * (1.0f + 1.3f * d) + t * (1.0f + 5.0f * d / (len + 0.001f)));
            return (1.0f - mask[G]) + mask[G] * J;
        }
        if (kind == 1) {
            const float l = len + 0.001f;
            // Likeness of the pixel's colour direction to the chosen one, 1 when they agree. The
            // 24th power and the threshold of 0.1 leave pixels below a likeness of about 0.91
            // untouched and let the effect rise to full strength at 1.
            const float s = 1.0f - 0.333333f * (std::fabs(tb - c[2] / l) + (std::fabs(tr - c[0] / l) + std::fabs(tg - c[1] / l)));
            const float hh = (std::pow((float)sat16(s * 65535.0f) * U, 24.0f) - 0.1f) / 0.9f;
            if (!(hh > 0.0f))
                return 1.0f;
            sums(G, 0.0001f, sw, sd, sn);
            const float d = sd / sw;
            return (1.0f - hh) + hh * (t * (1.0f + 5.0f * d / l) + (1.0f - t) * (1.0f + d));
        }
        sums(G, 0.0f, sw, sd, sn);
        if (!(sw > 0.0f))
            return 1.0f;
        // The first pass finds the weighted mean around the pixel, and the second measures the
        // neighbours against that mean instead of the pixel itself. Since range is always
        // positive, a positive sw in the first pass means a positive one in the second.
        const int a = (int)sat16(sn / sw);
        sums(a, 0.0f, sw, sd, sn);
        return 1.0f + sd / sw;
    };
    const int blendRow = kind == 2 ? 2 : 4, geometryRow = kind == 2 ? 3 : 5;
    return fxtest::reference(
        src, w, h, p, blendRow, geometryRow,
        [&](MP_float3 c0, size_t i) {
            const float c[3] = {c0.x, c0.y, c0.z};
            const float k = gain(c, i);
            return MP_float3{c[0] * k, c[1] * k, c[2] * k};
        },
        [&](const uint16_t* px, uint16_t* out, size_t i) {
            const float c[3] = {px[0] * U, px[1] * U, px[2] * U};
            const float k = gain(c, i);
            for (int j = 0; j < 3; ++j) {
                const float e = c[j] * k;
                // The negated comparison also sends NaN to 0, so store receives only values from 0
                // to 1.
                out[j] = e > 1.0f ? 65535 : (!(e >= 0.0f) ? 0 : fxtest::store(e));
            }
        });
}

// Gives each pixel its local gradient strength as a 16-bit value, shaped by the power P or
// reversed if inverted. The caller must have window rows in p.lx for radii up to R, as gradientHD
// arranges through driverWindow.
std::vector<uint16_t> gradientMap(const Image& src, int w, int h, const MP_Params& p, int R, float P, bool inverted)
{
    const std::vector<uint16_t> L = plane(src, w, h, p, nullptr);
    // Signed weight that shrinks with distance and is 0 on the axis: for R = 4, a cell 1 away
    // weighs 2 and one 3 away weighs 1.
    auto W = [&](int j) { return j == 0 ? 0.0f : (j < 0 ? -1.0f : 1.0f) * ((float)R / (float)(std::abs(j) + 1)); };
    std::vector<uint16_t> map((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* px = &src[((size_t)y * w + x) * 3];
            const float C = px[0] * U * p.lumr + px[1] * U * p.lumg + px[2] * U * p.lumb;
            float gx = 0, gy = 0, sx = 0, sy = 0;
            for (int ky = std::max(-R, -y); ky <= std::min(R, h - 1 - y); ++ky) {
                const int hw = std::min<int>(R, std::max<int>(0, p.lx[500 + ky]));
                int count = 0;
                for (int kx = std::max(-hw, -x); kx <= std::min(hw, w - 1 - x); ++kx) {
                    const float d = C - (float)L[(size_t)(y + ky) * w + x + kx] * U;
                    gx += d * W(kx);
                    sx += std::fabs(W(kx));
                    gy += d * W(ky);
                    ++count;
                }
                // All cells of a row share one vertical weight, so the row adds it times the
                // number of cells that were inside the picture.
                sy += (float)count * std::fabs(W(ky));
            }
            // Dividing by the summed weights keeps clipped border windows on the same scale. A
            // window without cells to either side leaves the sum at 0, and the gradient stays 0.
            if (sx > 0)
                gx = gx * 5.0f / sx;
            if (sy > 0)
                gy = gy * 5.0f / sy;
            const float D = std::fabs(gx) + std::fabs(gy);
            // A strength above 1 saturates before the cast; inverted, such an edge gives 0 and a
            // flat area 65535.
            const int i = inverted ? (D > 1.0f ? 0 : (int)((1.0f - D) * 65535.0f)) : (D > 1.0f ? 65535 : (int)(D * 65535.0f));
            map[(size_t)y * w + x] = (uint16_t)(int)(std::pow((float)i * U, P) * 65535.0f);
        }
    return map;
}

Image gradientHD(const Image& src, int w, int h, const MP_Params& p, bool panorama)
{
    const int R = std::max(1, std::min(50, satInt(50.0f * fraction(p.p[0][0]) * slider(p.previewscalingfactor) *
                                                      slider(p.unit_kernel_multiplier))));
    const float k = 1.0f - slider(p.p[1][0]);
    // The slider bends the map from suppressing weak edges to accepting nearly all: at 0 the
    // exponent is 2.251, at 1 it is 0.001, where any non-zero gradient comes close to full.
    const float P = (k * 0.75f) * (k * 0.75f) * 4.0f + 0.001f;
    const float s = fraction(p.p[2][0]);
    // The table is widened in a separate copy, so q below starts from the caller's own rows.
    MP_Params window = p;
    driverWindow("MP_calcPixelGradientHDSharpen", window, R);
    const std::vector<uint16_t> map = gradientMap(src, w, h, window, R, P, false);
    MP_Params q = p;
    // Lays out the parameters local expects: radius slider 0.1, hence 50 pixels at full scale, and
    // strength 1, hence s = 3.75. The window table is rebuilt for the new radius.
    q.p[0][0] = 0.1f;
    MP_setKernelSuperquadricTable(satInt(50.0f * p.previewscalingfactor * p.unit_kernel_multiplier), &q);
    for (int i = 0; i < 256; ++i) {
        // Row 4 carries this effect's mask, which local looks for in row 2. It has to be copied
        // before it is cleared, because local treats row 4 as its geometry row.
        q.p[2][i] = q.p[4][i];
        q.p[4][i] = 0.0f;
    }
    q.p[1][0] = 1.0f;
    // Blend mode 0 at 100 percent, so the inner pass does not take over blend settings meant for
    // the outer one.
    q.p[3][0] = 0.0f;
    q.p[3][1] = 100.0f;
    const Image second = local(Local::Contrast, src, w, h, q, panorama, nullptr);
    return fxtest::reference(
        src, w, h, p, 5, 6,
        [&](MP_float3 c, size_t i) {
            const float b = (float)map[i] * U * s;
            const uint16_t* t = &second[i * 3];
            return MP_float3{t[0] * U * b + c.x * (1 - b), t[1] * U * b + c.y * (1 - b), t[2] * U * b + c.z * (1 - b)};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const uint32_t S = (uint32_t)(int)(16384.0f * s);
            // Both factors are 14-bit, so the product fits 32 bits. The shifted map reaches at
            // most 16383, hence even s = 1 with a map of 65535 leaves 1/16384 of the input.
            const uint32_t e = (S * (uint32_t)(map[i] >> 2)) >> 14;
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)(((uint32_t)in[c] * (16384u - e) + (uint32_t)second[i * 3 + c] * e) >> 14);
        });
}

Image hdChroma(const Image& src, int w, int h, const MP_Params& p)
{
    static const int patchHD[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    const int q = (int)(9.0f * fraction(p.p[1][0]) + 0.1f);
    const int K = patchHD[q], L = 1 + q;
    const float s = slider(p.p[0][0]), f = slider(p.previewscalingfactor);
    // Same shape as in hdLum but three times as tolerant: 0.27 at s = 1 and f = 1.
    const float hh = 0.27f * s * s * f * (1.0f - std::pow(1.0f - f, 0.5f)) + 0.000001f;
    const std::vector<float> mask = maskTable(p, 2);
    auto val = [&](int u, int t, int k) { return src[((size_t)t * w + u) * 3 + k] * U; };
    auto in = [&](int kx, int ky) { return std::abs(kx) + std::abs(ky) <= K; };
    auto W = [](int kx, int ky) { return std::exp(-(float)(kx * kx + ky * ky)); };
    auto effect = [&](const float c[3], size_t i, float e[3]) {
        const int x = (int)(i % w), y = (int)(i / w);
        const int kx0 = std::max(-K, -x), kx1 = std::min(K, w - 1 - x);
        const int ky0 = std::max(-K, -y), ky1 = std::min(K, h - 1 - y);
        float sumW = 0;
        for (int ky = ky0; ky <= ky1; ++ky)
            for (int kx = kx0; kx <= kx1; ++kx)
                if (in(kx, ky))
                    sumW += W(kx, ky);
        float sw[3] = {0, 0, 0}, acc[3] = {0, 0, 0};
        for (int v = std::max(0, y - L + ky0) - ky0; v <= std::min(h - 1, y + L + ky1) - ky1; ++v) {
            const int l = L - std::abs(v - y);
            // Each channel gets its own patch distance and weight, so a candidate may count fully
            // for red and hardly for blue. The pixel itself gives weight 1 in each channel, which
            // keeps sw[k] above 0.
            for (int u = x + std::max(-l, -(x + kx0)); u <= x + std::min(l, w - 1 - x - kx1); ++u)
                for (int k = 0; k < 3; ++k) {
                    float dist = 0;
                    for (int ky = ky0; ky <= ky1; ++ky)
                        for (int kx = kx0; kx <= kx1; ++kx)
                            if (in(kx, ky)) {
                                const float d = val(u + kx, v + ky, k) - val(x + kx, y + ky, k);
                                dist += W(kx, ky) * (d * d);
                            }
                    const uint32_t idx = sat16(65535.0f * dist / sumW);
                    const float wt = std::exp(-(((float)idx * U) * (float)idx * U) / (hh * hh));
                    sw[k] += wt;
                    acc[k] += wt * val(u, v, k);
                }
        }
        const float m = mask[level(65535.0f * (p.lumr * c[0] + p.lumg * c[1] + p.lumb * c[2]))];
        for (int k = 0; k < 3; ++k)
            e[k] = c[k] * (1.0f - m) + (2.0f * c[k] - acc[k] / sw[k]) * m;
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c0, size_t i) {
            const float c[3] = {c0.x, c0.y, c0.z};
            float e[3];
            effect(c, i, e);
            return MP_float3{e[0], e[1], e[2]};
        },
        [&](const uint16_t* px, uint16_t* out, size_t i) {
            const float c[3] = {px[0] * U, px[1] * U, px[2] * U};
            float e[3];
            effect(c, i, e);
            for (int k = 0; k < 3; ++k)
                out[k] = fxtest::store(clamp01(e[k]));
        });
}

Image motion(const Image& src, int w, int h, const MP_Params& p, bool panorama)
{
    const float s = slider(p.p[0][0]);
    // Row 1 holds two points as fractions of the picture; their difference in pixels is the motion
    // vector.
    const float vx = slider(p.p[1][2]) * (float)w - slider(p.p[1][0]) * (float)w;
    const float vy = slider(p.p[1][3]) * (float)h - slider(p.p[1][1]) * (float)h;
    // Samples cover a quarter of the vector: vx = 400 and vy = 0 give len = 100.
    const int len = satInt(std::sqrt((vx / 4.0f) * (vx / 4.0f) + (vy / 4.0f) * (vy / 4.0f)));
    // The step stays 1 for any length up to 1000 and reaches 2 at about 1256, where the eighth
    // root of 256 is 2. Below that satInt gives 0 or 1, and 0 would never end the sampling loop.
    int step = satInt(std::pow((float)std::max(len - 1000, 0), 0.125f));
    if (step <= 0)
        step = 1;
    int L = std::min(satInt(500.0f * slider(p.previewscalingfactor)), len);
    if (L <= 0)
        L = 1;
    // The fraction of the path covered per sample, which also serves as the weight of each sample
    // in the average.
    const float a = (float)step / (float)L;
    const std::vector<float> mask = maskTable(p, 2);
    auto effect = [&](MP_float3 c0, size_t i) {
        const int x = (int)(i % w), y = (int)(i / w);
        // Starting an eighth of the vector back centres the path on the pixel: with vx = 400 it
        // runs from x - 50 towards x + 50.
        float px = (float)x - vx / 8.0f, py = (float)y - vy / 8.0f;
        uint64_t sum[3] = {0, 0, 0};
        for (int k = 0; k < L; k += step) {
            int col = satInt(px), row = satInt(py);
            col = panorama ? (int)(((int64_t)col % w + w) % w) : std::min(w - 1, std::max(0, col));
            row = std::min(h - 1, std::max(0, row));
            for (int j = 0; j < 3; ++j)
                sum[j] += src[((size_t)row * w + col) * 3 + j];
            px += vx / 4.0f * a;
            py += vy / 4.0f * a;
        }
        const float c[3] = {c0.x, c0.y, c0.z};
        const float m = mask[level((p.lumr * c[0] + p.lumg * c[1] + p.lumb * c[2]) * 65535.0f)];
        float e[3];
        for (int j = 0; j < 3; ++j) {
            const float d = (float)sum[j] * U * a - c[j];
            // The push away from the motion average grows faster than the difference while that is
            // small: 0.1 becomes about 0.22. This t is then weighed by s and the mask.
            const float t = std::pow((float)sat16(std::fabs(d) * 65535.0f) * U, 0.65f);
            const float pushed = d >= 0.0f ? c[j] - t : c[j] + t;
            e[j] = c[j] * (1.0f - m) + (pushed * s + c[j] * (1.0f - s)) * m;
        }
        return MP_float3{e[0], e[1], e[2]};
    };
    // The full pass always runs: a blend row asking for it.
    MP_Params q = p;
    q.p[3][0] = std::max(q.p[3][0], 0.0f);
    Image out(src.size());
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 4, &q), 0);
    const int mode = (int)q.p[3][0];
    const float opacity = q.p[3][1] * 0.01f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const MP_float3 c0 = fxtest::load(&src[i * 3]);
            const float o = q.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 4, &q) : 1.0f;
            if (!(o > 0.0f)) {
                fxtest::store3(&out[i * 3], c0);
                continue;
            }
            // The layer mode and opacity are applied first, and the geometry opacity then mixes
            // that result with the input.
            fxtest::store3(&out[i * 3],
                           MP_calcGeometryMethodBlend(c0, MP_calcLayerMethodOpacity(mode, c0, effect(c0, i), opacity), o));
        }
    return out;
}

Image adaptive(const Image& src, int w, int h, const MP_Params& p)
{
    const int r = std::max(1, satInt(fraction(p.p[0][0]) * 24.0f * slider(p.previewscalingfactor)) + 1);
    const int hw = std::max(1, r / 2);
    const float s = 4.0f * std::sqrt(fraction(p.p[1][0]));
    // Blur size as up to three quarters of the width, in whole percent of the slider: w = 1000 and
    // 0.5 give 375. It never drops below 3.
    const int K = std::max(3, satInt(((float)w * 0.75f) * (float)(int)(fraction(p.p[2][0]) * 100.0f) / 100.0f));
    const float A = slider(p.p[3][0]), N = slider(p.p[4][0]), C = slider(p.p[5][0]);
    const std::vector<uint16_t> P = plane(src, w, h, p, nullptr);
    std::vector<uint16_t> B = P;
    // The blur works in place on B, so after a failure B is filled again from the untouched plane.
    if (MP_MT_BlurUnsignedShortBufferKernelSize(K, 3, w, h, B.data(), B.data(), 2, 2) != 0)
        B = P;
    auto effect = [&](MP_float3 c0, size_t i) {
        const int x = (int)(i % w), y = (int)(i / w);
        long long Gx = 0, Gy = 0;
        int M = 0;
        for (int ky = std::max(-hw, -y); ky <= std::min(hw, h - 1 - y); ++ky)
            for (int kx = std::max(-hw, -x); kx <= std::min(hw, w - 1 - x); ++kx) {
                const int d = (int)B[i] - (int)B[(size_t)(y + ky) * w + x + kx];
                // Cells to the left add centre minus neighbour and cells to the right the
                // opposite, so Gx is positive where the plane rises to the right; Gy does the same
                // downwards.
                Gx += kx < 0 ? d : (kx > 0 ? -d : 0);
                Gy += ky < 0 ? d : (ky > 0 ? -d : 0);
                ++M;
            }
        const float j = 0.0030518044f / (float)M;
        const float gx = (float)Gx * j * (float)r * s, gy = (float)Gy * j * (float)r * s;
        // The number of steps is the square root of the vector's length, at least 1: a length of
        // 100 takes 10 steps.
        const int n = std::max(1, satInt(std::sqrt(std::sqrt(gx * gx + gy * gy))));
        int acc[3] = {0, 0, 0};
        // Walks from the darker side of the gradient up to the pixel. The second loop crosses the
        // pixel at right angles to the gradient, along an edge. Both include their end points,
        // which gives the 2n + 2 samples that the mean is divided by.
        for (int k = 0; k <= n; ++k)
            MP_tex2D16intBilinearAddToInt(w, h, src.data(), &acc[0], &acc[1], &acc[2], (float)x - gx + (float)k * gx / (float)n,
                                          (float)y - gy + (float)k * gy / (float)n);
        for (int k = 0; k <= n; ++k)
            MP_tex2D16intBilinearAddToInt(w, h, src.data(), &acc[0], &acc[1], &acc[2],
                                          (float)x - gy + (float)k * (2.0f * gy) / (float)n,
                                          (float)y + gx - (float)k * (2.0f * gx) / (float)n);
        long long sum = 0;
        int cells = 0;
        for (int t = std::max(0, y - 2); t <= std::min(h - 1, y + 2); ++t)
            for (int u = std::max(0, x - 2); u <= std::min(w - 1, x + 2); ++u) {
                sum += std::abs((int)P[i] - (int)P[(size_t)t * w + u]);
                ++cells;
            }
        // Reduces the effect where the 5 x 5 surroundings are calm: N = 0 gives 1 everywhere,
        // while N = 1 gives the mean difference to the power 0.75, which is 0 in a flat area.
        const float a1 = (std::pow((float)sum / (float)cells * U, 0.75f) - 1.0f) * N + 1.0f;
        const float c[3] = {c0.x, c0.y, c0.z};
        float uu[3], vv[3];
        for (int k = 0; k < 3; ++k) {
            const float m = (float)acc[k] * U / (float)(2 * n + 2);
            uu[k] = c[k] * (1.0f - a1) + (c[k] - (m - c[k]) * s) * a1;
        }
        // Holds back large luminance changes: with A = 1, a change of 0.2 leaves 0.8 cubed, about
        // 0.51, of the effect. A = 0 switches this off.
        const float q = 1.0f - std::fabs(p.lumr * uu[0] + p.lumg * uu[1] + p.lumb * uu[2] - (float)P[i] * U);
        const float kk = q * q * q * A + (1.0f - A);
        for (int k = 0; k < 3; ++k)
            vv[k] = c[k] * (1.0f - kk) + uu[k] * kk;
        const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        float nc[3] = {0.57734996f, 0.57734996f, 0.57734996f};
        if (len > 0.0f)
            for (int k = 0; k < 3; ++k)
                nc[k] = c[k] / len;
        float den = p.lumr * nc[0] + p.lumg * nc[1] + p.lumb * nc[2];
        if (!(den > 0.0f))
            den = 0.001f;
        // Scales the input's colour direction to the luminance of the sharpened colour; C mixes
        // this with the sharpened colour itself. Black has no direction and uses grey.
        const float f = (p.lumr * vv[0] + p.lumg * vv[1] + p.lumb * vv[2]) / den * C;
        return MP_float3{nc[0] * f + vv[0] * (1.0f - C), nc[1] * f + vv[1] * (1.0f - C), nc[2] * f + vv[2] * (1.0f - C)};
    };
    return fxtest::reference(
        src, w, h, p, 6, 7,
        [&](MP_float3 c0, size_t i) {
            const MP_float3 e = effect(c0, i);
            return MP_float3{clamp01(e.x), clamp01(e.y), clamp01(e.z)};
        },
        [&](const uint16_t* px, uint16_t* out, size_t i) {
            const MP_float3 e = effect(fxtest::load(px), i);
            const float ev[3] = {e.x, e.y, e.z};
            for (int k = 0; k < 3; ++k)
                out[k] = ev[k] > 1.0f ? 65535 : (!(ev[k] >= 0.0f) ? 0 : fxtest::store(ev[k]));
        });
}

Image shake(const Image& src0, int w, int h, const MP_Params& pin, bool inPlace)
{
    const float t0 = 1.0f + fraction(pin.p[0][0]) * 49.0f * fraction(pin.previewscalingfactor);
    const float type = fraction(pin.p[1][0]);
    // Contrast of the estimated kernel, 3 for type 0 (plain luminance) down to 1.5 for type 1
    // (local activity).
    const float gamma = 1.0f + (1.0f + (1.0f - type) * 3.0f) * 0.5f;
    const float rho = 0.6f * fraction(pin.p[3][0]) + 0.2f;
    const float phi = 0.2f * fraction(pin.p[4][0]) * fraction(pin.p[4][0]) + 0.05f;
    std::vector<int> radii;
    {
        float t = t0;
        int last = -1;
        // Lists the radii from coarse to fine: t0 = 10 and rho = 0.5 give 10, 5 and 2, and stop
        // because 1.25 is below 1.4. The loop ends since rho is at most 0.8. The first turn always
        // adds a radius, so d is at least 1.
        for (;;) {
            if (satInt(t) != last) {
                last = satInt(t);
                radii.push_back(std::min({std::max(1, last), w / 4, h / 4, 50}));
            }
            if (!(t * rho >= 1.4f))
                break;
            t *= rho;
        }
    }
    const int d = (int)radii.size();
    // The strength is shared out over the steps: slider 1 with three radii gives 5 for each.
    const float sigma = slider(pin.p[2][0]) * 15.0f / (float)d;
    const float alpha = slider(pin.p[5][0]), nu = slider(pin.p[6][0]), kappa = slider(pin.p[7][0]);
    const int sg = std::max(5, std::min(w, h) / 100);
    Image dst = src0;  // the destination as the steps leave it
    MP_Params geo = pin;
    for (int R : radii) {
        geo = pin;
        EXPECT_EQ(MP_calcPrepareGeometry(w, h, 9, &geo), 0);
        // In place, each step builds on the result of the one before; otherwise each starts from
        // the source and the last one decides the result. Output goes to res, because src may
        // refer to dst and later pixels still read it.
        const Image& src = inPlace ? dst : src0;
        const std::vector<uint16_t> L = plane(src, w, h, pin, nullptr);
        std::vector<uint16_t> act((size_t)w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy)
                            sum += std::abs((int)L[(size_t)y * w + x] -
                                            (int)L[(size_t)std::min(h - 1, std::max(0, y + dy)) * w +
                                                   std::min(w - 1, std::max(0, x + dx))]);
                // Mean absolute difference to the eight neighbours; it steers both the kernel
                // estimate and the noise weight.
                act[(size_t)y * w + x] = (uint16_t)(sum >> 3);
            }
        const int side = 2 * R + 1;
        std::vector<float> e((size_t)side * side, 0.0f);
        // Half extents of the sample grid, chosen so that a sample shifted by up to R in any
        // direction stays inside the picture.
        const int f = h / 2 - R - 1, l = w / 2 - R - 1;
        for (int dy = -R; dy <= R; ++dy)
            for (int dx = -R; dx <= R; ++dx) {
                float sum = 0;
                int count = 0;
                for (int Y = 0; Y <= 2 * f; Y += sg)
                    for (int X = 0; X <= 2 * l; X += sg) {
                        const size_t q = (size_t)(R + 1 + Y) * w + R + 1 + X;
                        const size_t s = (size_t)(R + 1 + Y + dy) * w + R + 1 + X + dx;
                        const float dl = ((float)L[s] - (float)L[q]) / 65535.0f;
                        const float da = ((float)act[s] - (float)act[q]) / 65535.0f;
                        const float dd = type < 0.001f ? dl : (type > 0.999f ? da : (1.0f - type) * dl + type * da);
                        sum += dd * dd;
                        ++count;
                    }
                // Likeness of the picture to itself shifted by (dx, dy), taken on a coarse grid:
                // no shift gives exactly 1, and larger differences give less.
                e[(size_t)(dy + R) * side + dx + R] = count > 0 ? 1.0f - std::sqrt(sum / (float)count) : 0.0f;
            }
        float O = 0, P = 0;
        bool pos = false;
        for (float x : e) {
            if (x > 0.0f && (!pos || x < O))
                O = x, pos = true;
            P = std::max(P, x);
        }
        std::vector<int> k((size_t)side * side, 0);
        bool any = false;
        if (pos) {
            // Stretches the values so that the smallest positive one becomes 0 and the largest 1.
            // In a flat picture all are equal, Q becomes 1 and each cell ends at 0, so the step
            // leaves the picture as it is.
            float Q = P - O;
            if (!(Q > 0.0f))
                Q = 1.0f;
            for (float& x : e)
                x = std::pow(std::max(0.0f, (x - O) / Q), gamma);
            float T = 1.0f;
            // Lowers the threshold by 5 percent at a time until the share phi of the cells passes:
            // for R = 10 and phi = 0.05, that is 23 of 441 cells.
            for (int i = 1; i <= 200; ++i) {
                T = std::pow(0.95f, (float)i);
                int count = 0;
                for (float x : e)
                    count += x >= T;
                if ((float)count >= phi * (float)(side * side))
                    break;
            }
            for (size_t i = 0; i < e.size(); ++i) {
                k[i] = (int)(255.0f * (e[i] < T ? 0.0f : e[i]));
                any |= k[i] > 0;
            }
        }
        if (!any) {
            dst = src;
            continue;
        }
        Image res(src.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (size_t)y * w + x;
                const MP_float3 c0 = fxtest::load(&src[i * 3]);
                float o = 1.0f;
                if (geo.geometry_needed) {
                    o = MP_calcGeometryMethodOpacity(x, y, w, h, 9, &geo);
                    if (!(o > 0.0f)) {
                        fxtest::store3(&res[i * 3], c0);
                        continue;
                    }
                }
                float acc[3] = {0, 0, 0};
                int64_t sk = 0;
                for (int dy = std::max(-R, -y); dy <= std::min(R, h - 1 - y); ++dy) {
                    // One row adds at most 101 x 255 x 65535, about 1.7 billion, which fits 32
                    // bits because R is at most 50. Adding up the rows could pass that limit, so
                    // acc is a float.
                    uint32_t rs[3] = {0, 0, 0};
                    for (int dx = std::max(-R, -x); dx <= std::min(R, w - 1 - x); ++dx) {
                        const uint32_t kk = (uint32_t)k[(size_t)(dy + R) * side + dx + R];
                        if (!kk)
                            continue;
                        for (int j = 0; j < 3; ++j)
                            rs[j] += kk * src[((size_t)(y + dy) * w + x + dx) * 3 + j];
                        sk += kk;
                    }
                    for (int j = 0; j < 3; ++j)
                        acc[j] += (float)rs[j];
                }
                const float c[3] = {c0.x, c0.y, c0.z};
                // With nu = 1 the strength follows the square root of the activity, so flat areas
                // are not sharpened; nu = 0 gives full strength everywhere.
                const float wn = (1.0f - nu) + nu * std::sqrt((float)act[i] * U);
                float S1[3], S[3];
                // Subtracts the kernel's blur beyond the pixel: sigma * wn = 1 turns 0.5 over a
                // blur of 0.4 into 0.6.
                for (int j = 0; j < 3; ++j)
                    S1[j] = c[j] - sigma * wn * ((sk > 0 ? acc[j] / (float)sk * U : 0.0f) - c[j]);
                const float a = 1.0f - std::fabs(pin.lumr * S1[0] + pin.lumg * S1[1] + pin.lumb * S1[2] - (float)L[i] * U);
                // Limits luminance jumps far more sharply than adaptive does: with alpha = 1, a
                // change of 0.1 keeps 0.9 to the 16th power, about 0.19, of the step.
                const float wa = (1.0f - alpha) + alpha * std::pow(a, 16.0f);
                for (int j = 0; j < 3; ++j)
                    S[j] = c[j] * (1.0f - wa) + S1[j] * wa;
                const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
                float nc[3] = {0.57735f, 0.57735f, 0.57735f};
                if (len > 0.0f)
                    for (int j = 0; j < 3; ++j)
                        nc[j] = c[j] / len;
                float Lc = pin.lumr * nc[0] + pin.lumg * nc[1] + pin.lumb * nc[2];
                if (!(Lc > 0.0f))
                    Lc = 0.001f;
                const float LS = pin.lumr * S[0] + pin.lumg * S[1] + pin.lumb * S[2];
                MP_float3 out{clamp01(nc[0] * (LS / Lc) * kappa + S[0] * (1.0f - kappa)),
                              clamp01(nc[1] * (LS / Lc) * kappa + S[1] * (1.0f - kappa)),
                              clamp01(nc[2] * (LS / Lc) * kappa + S[2] * (1.0f - kappa))};
                if (o < 1.0f)
                    out = MP_calcGeometryMethodBlend(c0, out, o);
                fxtest::store3(&res[i * 3], out);
            }
        dst = res;
    }
    const int mode = (int)geo.p[8][0];
    const float opacity = geo.p[8][1] * 0.01f;
    // Without a blend mode, reduced opacity or geometry the last step is the answer. Otherwise it
    // is blended over the original source, with the geometry opacity applied once more after the
    // steps have used it.
    if (!(mode > 0 || opacity < 1.0f || geo.geometry_needed != 0))
        return dst;
    Image out(dst.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const MP_float3 c0 = fxtest::load(&src0[i * 3]);
            const float o = geo.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 9, &geo) : 1.0f;
            if (!(o > 0.0f)) {
                fxtest::store3(&out[i * 3], c0);
                continue;
            }
            fxtest::store3(&out[i * 3], MP_calcGeometryMethodBlend(
                                            c0, MP_calcLayerMethodOpacity(mode, c0, fxtest::load(&dst[i * 3]), opacity), o));
        }
    return out;
}

}  // namespace sharpref
