// Kernel source of the OpenCL path. The parameter block below is laid out
// exactly like MP_Params on the host; the launcher copies it byte for byte.

#define MP_MAX_PARAMETER 10
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_MAX_KERNEL_HEIGHT 500
#define MP_KERNELSTRIPE_HEIGHT 500

typedef struct {
    int loopstep;
    float lumr, lumg, lumb;
    float lummin, lummax;
    float previewscalingfactor;
    float kernel_exponent;
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int panoramamode;
    int geometry_needed;
    int geometry_addidx[MP_MAX_GEOMETRYSETS];
    int geometry_addam;
    int geometry_subidx[MP_MAX_GEOMETRYSETS];
    int geometry_subam;
    int width, height;
    int y_offset;
    float a[7], b[7], c[7], d[7], xp[7];
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    short lx[2 * MP_MAX_KERNEL_HEIGHT + 1];
    short lx_max;
    int depthmapwidth, depthmapheight;
    char depthmap[8];
} Params;

// ---- shared helpers ---------------------------------------------------------------------------
// Every kernel takes the same five arguments: the width, the rows present in
// the input buffer, the input and output pictures (16-bit samples, rows
// without gaps) and the parameter block. Work item (x, y) computes column x
// of buffer row y; image row y + y_offset. Windows are cut at the image's
// rows (y_offset, height of the block), never at the edges of a stripe.

#ifndef offsetof
#define offsetof(type, field) __builtin_offsetof(type, field)
#endif

// Writes the offset of every field of the block and its size, for the
// layout check against the host's block.
__kernel void MP_checkParamsLayout(uint width, uint height, __global const ushort* in, __global uint* out,
                                   __global const Params* p)
{
    if (get_global_id(0) != 0 || get_global_id(1) != 0)
        return;
    uint i = 0;
    out[i++] = offsetof(Params, loopstep);
    out[i++] = offsetof(Params, lumr);
    out[i++] = offsetof(Params, lumg);
    out[i++] = offsetof(Params, lumb);
    out[i++] = offsetof(Params, lummin);
    out[i++] = offsetof(Params, lummax);
    out[i++] = offsetof(Params, previewscalingfactor);
    out[i++] = offsetof(Params, kernel_exponent);
    out[i++] = offsetof(Params, anim_count);
    out[i++] = offsetof(Params, gpu_loopstep_mulitplier);
    out[i++] = offsetof(Params, cpu_loopstep_mulitplier);
    out[i++] = offsetof(Params, unit_kernel_multiplier);
    out[i++] = offsetof(Params, tmedgeprotectexp);
    out[i++] = offsetof(Params, tmedgeprotectmul);
    out[i++] = offsetof(Params, panoramamode);
    out[i++] = offsetof(Params, geometry_needed);
    out[i++] = offsetof(Params, geometry_addidx);
    out[i++] = offsetof(Params, geometry_addam);
    out[i++] = offsetof(Params, geometry_subidx);
    out[i++] = offsetof(Params, geometry_subam);
    out[i++] = offsetof(Params, width);
    out[i++] = offsetof(Params, height);
    out[i++] = offsetof(Params, y_offset);
    out[i++] = offsetof(Params, a);
    out[i++] = offsetof(Params, b);
    out[i++] = offsetof(Params, c);
    out[i++] = offsetof(Params, d);
    out[i++] = offsetof(Params, xp);
    out[i++] = offsetof(Params, p);
    out[i++] = offsetof(Params, lx);
    out[i++] = offsetof(Params, lx_max);
    out[i++] = offsetof(Params, depthmapwidth);
    out[i++] = offsetof(Params, depthmapheight);
    out[i++] = offsetof(Params, depthmap);
    out[i++] = sizeof(Params);
    // A few values read through the layout, so a shifted field shows.
    out[i++] = as_uint(p->lumg);
    out[i++] = (uint)p->y_offset;
    out[i++] = as_uint(p->p[9][255]);
    out[i++] = (uint)(int)p->lx[1000];
    out[i++] = (uint)p->depthmapheight;
}

#ifdef CL_COMPILE_ALG_HDR

// Powers. For a float result exp2(y log2 x) is close enough (a few units
// in the last place) and much faster on CPU devices than pow. The host's
// tables, however, hold correctly rounded single-precision powers truncated
// to integer levels, where the last bit can move a level: hdr_pow_level takes
// the fast power where the scaled value lies clear of an integer, pow where
// that is clear enough, and the power in double precision (rounded to single)
// in the remaining cases when the device has doubles.
inline float hdr_pow(float x, float y) { return x > 0.0f ? exp2(y * log2(x)) : pow(x, y); }
#ifdef cl_khr_fp64
#pragma OPENCL EXTENSION cl_khr_fp64 : enable
inline float hdr_pow_exact(float x, float y) { return (float)pow((double)x, (double)y); }
#else
inline float hdr_pow_exact(float x, float y) { return pow(x, y); }
#endif
inline int hdr_pow_level(float x, float y)
{
    float v = hdr_pow(x, y) * 65535.0f;
    float f = v - floor(v);
    if (f > 0.1f && f < 0.9f)
        return (int)v;
    v = pow(x, y) * 65535.0f;
    f = v - floor(v);
    if (f > 0.01f && f < 0.99f)
        return (int)v;
    return (int)(hdr_pow_exact(x, y) * 65535.0f);
}

// x(i) = i * (1 / 65535), as the host's tables compute it.
inline float hdr_xi(int i) { return (float)i * (1.0f / 65535.0f); }

// The weight encodings: both ways clamped (< 0 or NaN -> 1), or capped above.
inline ushort hdr_encode_clamped(float v)
{
    if (v > 1.0f)
        return 65535;
    if (!(v >= 0.0f))
        return 1;
    return (ushort)(int)(v * 65534.0f + 1.0f);
}
inline ushort hdr_encode_capped(float v)
{
    if (v > 1.0f)
        return 65535;
    if (isnan(v))
        return 1;
    return (ushort)(int)(v * 65534.0f + 1.0f);
}

// Fixed-point luminance weights (scale 16383 or 16384), at most 16384.
inline uint hdr_fixed(float lum, float scale)
{
    float v = lum * scale;
    if (!(v > 0.0f))
        return 0;
    if (v > 16384.0f)
        return 16384;
    return (uint)(int)v;
}
inline uint3 hdr_weights(__global const Params* p, float scale)
{
    return (uint3)(hdr_fixed(p->lumr, scale), hdr_fixed(p->lumg, scale), hdr_fixed(p->lumb, scale));
}
inline uint hdr_lum_raw(__global const ushort* px, uint3 w)
{
    return ((uint)px[0] * w.x + (uint)px[1] * w.y + (uint)px[2] * w.z) >> 14;
}
inline int hdr_lum(__global const ushort* px, uint3 w) { return (int)min(hdr_lum_raw(px, w), 65535u); }
inline int hdr_lum_cut(__global const ushort* px, uint3 w) { return (int)(hdr_lum_raw(px, w) & 0xFFFFu); }
inline int hdr_max_rgb(__global const ushort* px) { return (int)max(max(px[0], px[1]), px[2]); }

inline float hdr_log2(float x) { return log(x) / log(2.0f); }

// The exposure weight (2 p[2])^3.
inline float hdr_weight(__global const Params* p) { return hdr_pow(2.0f * p->p[2][0], 3.0f); }
inline float hdr_bilateral(__global const Params* p) { return (1.0f - p->p[1][0]) * 1.99f + 0.001f; }

// Returns false for a work item outside the picture.
inline bool hdr_item(uint width, uint height, int* x, int* y)
{
    *x = (int)get_global_id(0);
    *y = (int)get_global_id(1);
    return *x < (int)width && *y < (int)height;
}

__kernel void MP_calcPixelHDRaverage(uint width, uint height, __global const ushort* in, __global ushort* out,
                                     __global const Params* p)
{
    int x, y;
    if (!hdr_item(width, height, &x, &y))
        return;
    out[(size_t)y * width + x] = hdr_encode_clamped(clamp(p->p[2][0], 0.0f, 1.0f));
}

__kernel void MP_calcPixelFastHDRentropy(uint width, uint height, __global const ushort* in, __global ushort* out,
                                         __global const Params* p)
{
    int x, y;
    if (!hdr_item(width, height, &x, &y))
        return;
    const size_t i = (size_t)y * width + x;
    const float dn = p->p[3][0], gev = p->p[5][0];
    const float l = hdr_pow(hdr_xi(hdr_lum_cut(in + 3 * i, hdr_weights(p, 16383.0f))), gev);
    const float v = (1.0f - fabs(dn - l)) * gev * hdr_weight(p) * fabs(1.0f - l);
    out[i] = hdr_encode_clamped(v);
}

__kernel void MP_calcPixelFastHDRdistance(uint width, uint height, __global const ushort* in, __global ushort* out,
                                          __global const Params* p)
{
    int x, y;
    if (!hdr_item(width, height, &x, &y))
        return;
    const size_t i = (size_t)y * width + x;
    const float dn = p->p[3][0], gev = p->p[5][0];
    const float l = hdr_pow(hdr_xi(hdr_lum(in + 3 * i, hdr_weights(p, 16383.0f))), gev);
    const float m = hdr_pow(hdr_log2(2.0f - 2.0f * fabs(0.5f - l)), hdr_bilateral(p));
    out[i] = hdr_encode_clamped(clamp((1.0f - fabs(dn - m)) * m * hdr_weight(p), 0.0f, 1.0f));
}

// Colour mix: (colour difference)^b times the day-night factor of the mapped
// luminance (16384 weights).
__kernel void MP_calcPixelFastHDRrgrbgb(uint width, uint height, __global const ushort* in, __global ushort* out,
                                        __global const Params* p)
{
    int x, y;
    if (!hdr_item(width, height, &x, &y))
        return;
    const size_t i = (size_t)y * width + x;
    __global const ushort* px = in + 3 * i;
    const uint3 w = hdr_weights(p, 16384.0f);
    const uint R = px[0], G = px[1], B = px[2];
    const uint dRB = R > B ? R - B : B - R, dRG = R > G ? R - G : G - R, dGB = G > B ? G - B : B - G;
    const uint c = min((dRB * w.y + dRG * w.z + dGB * w.x) >> 14, 65535u);
    const float colour = hdr_pow(hdr_xi((int)c), hdr_bilateral(p));
    const float day = (1.0f - fabs(p->p[3][0] - hdr_pow(hdr_xi(hdr_lum(px, w)), p->p[5][0]))) * hdr_weight(p);
    out[i] = hdr_encode_capped(colour * day);
}

// Absolute distance of a value 0..1 from the day-night centre.
inline ushort hdr_absolute_distance(__global const Params* p, int index)
{
    const float dn = p->p[3][0];
    const float x = hdr_xi(index);
    const float m = 1.0f + dn / 2.0f;
    return hdr_encode_clamped((1.0f - fabs(dn - x)) * hdr_weight(p) * fabs(m - x) * p->p[5][0] / m);
}

__kernel void MP_calcPixelFastHDRabsdist(uint width, uint height, __global const ushort* in, __global ushort* out,
                                         __global const Params* p)
{
    int x, y;
    if (!hdr_item(width, height, &x, &y))
        return;
    const size_t i = (size_t)y * width + x;
    out[i] = hdr_absolute_distance(p, hdr_lum(in + 3 * i, hdr_weights(p, 16383.0f)));
}

__kernel void MP_calcPixelFastHDRrgbabsdist(uint width, uint height, __global const ushort* in,
                                            __global ushort* out, __global const Params* p)
{
    int x, y;
    if (!hdr_item(width, height, &x, &y))
        return;
    const size_t i = (size_t)y * width + x;
    out[i] = hdr_absolute_distance(p, hdr_max_rgb(in + 3 * i));
}

__kernel void MP_calcPixelFastHDRmaxentropy(uint width, uint height, __global const ushort* in,
                                            __global ushort* out, __global const Params* p)
{
    int x, y;
    if (!hdr_item(width, height, &x, &y))
        return;
    const size_t i = (size_t)y * width + x;
    const float u = hdr_pow((0.999f * (float)hdr_max_rgb(in + 3 * i) + 0.001f) * (1.0f / 65535.0f), p->p[5][0]);
    const float e = -u * hdr_log2(u);
    out[i] = hdr_encode_clamped(clamp((1.0f - fabs(p->p[3][0] - e)) * e * hdr_weight(p), 0.0f, 1.0f));
}

// ---- linear luminance --------------------------------------------------------------------------

// The luminance raised to the exposure's exponent, 0..65535.
inline int hdr_mapped(int l, float gev) { return hdr_pow_level(hdr_xi(l), gev); }

// The difference measure of two mapped luminances: (d / 65535)^b scaled to
// 0..65535; a negative difference -d reads the value of d - 1, as the mirrored
// table of the C driver does.
inline int hdr_difference(int d, float b)
{
    const int a = d >= 0 ? d : -d - 1;
    return hdr_pow_level(hdr_xi(a), b);
}

// The window's radius and sampling step: 50 p[0] scaled, the loop step
// growing with it, the radius a multiple of the step and at least 1.
inline void hdr_window(__global const Params* p, int* radius, int* step)
{
    const float rf = p->p[0][0] * 50.0f * p->previewscalingfactor * p->unit_kernel_multiplier;
    const int r = rf >= 500.0f ? 500 : (rf > 0.0f ? (int)rf : 0);
    const float m = p->gpu_loopstep_mulitplier;
    const int divisor = !(m >= 1.0f) ? 1 : (m >= 2147483648.0f ? 2147483647 : (int)m);
    const int s = max(1, p->loopstep + r / divisor);
    *step = s;
    *radius = max(1, r - r % s);
}

__kernel void MP_calcPixelHDRlinear(uint width, uint height, __global const ushort* in, __global ushort* out,
                                    __global const Params* p)
{
    int x, y;
    if (!hdr_item(width, height, &x, &y))
        return;
    const int W = (int)width, H = p->height, rows = (int)height;
    const int Y = y + p->y_offset;
    const uint3 w = hdr_weights(p, 16383.0f);
    const float gev = p->p[5][0], b = hdr_bilateral(p), dn = p->p[3][0], weight = hdr_weight(p);
    const size_t i = (size_t)y * W + x;
    int R, S;
    hdr_window(p, &R, &S);
    const int lum0 = hdr_lum(in + 3 * i, w);
    const int l0 = hdr_mapped(lum0, gev);

    if (R == 1) {
        // Four clamped neighbours, the centre not counted.
        const int up = max(Y - 1, 0) - p->y_offset, down = min(Y + 1, H - 1) - p->y_offset;
        const int left = max(x - 1, 0), right = min(x + 1, W - 1);
        const int q[4] = {clamp(up, 0, rows - 1) * W + x, y * W + left, clamp(down, 0, rows - 1) * W + x,
                          y * W + right};
        int sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += hdr_difference(hdr_mapped(hdr_lum(in + 3 * (size_t)q[k], w), gev) - l0, b);
        const float day = (1.0f - fabs(dn - hdr_xi(l0))) * weight;
        out[i] = hdr_encode_capped((float)sum * (1.0f / 16383.0f) * day);
        return;
    }

    long sum = 0;
    int n = 0;
    const int ky0 = max(-R, -Y), ky1 = min(R, H - 1 - Y);
    for (int ky = ky0; ky <= ky1; ky += S) {
        const int row = y + ky;
        if (row < 0 || row >= rows)  // only when the stripe lacks context rows
            continue;
        const int lx = clamp((int)p->lx[500 + ky], 0, 500);
        const int kx0 = max(-lx, -x), kx1 = min(lx, W - 1 - x);
        __global const ushort* r = in + 3 * ((size_t)row * W);
        for (int kx = kx0; kx <= kx1; kx += S) {
            sum += hdr_difference(hdr_mapped(hdr_lum(r + 3 * (x + kx), w), gev) - l0, b);
            ++n;
        }
    }
    const float day = 1.0f - fabs(dn - (float)l0 / 65535.0f);
    out[i] = hdr_encode_capped(day * ((float)sum / 65535.0f) / (float)n * weight);
}

#endif  // CL_COMPILE_ALG_HDR

#ifdef CL_COMPILE_ALG_TONEMAPPING
#endif  // CL_COMPILE_ALG_TONEMAPPING

#ifdef FEATURE_FILTERLIST_GEOMETRY
#endif  // FEATURE_FILTERLIST_GEOMETRY

#ifdef FEATURE_FILTERLIST_LAYEREFFECT
#endif  // FEATURE_FILTERLIST_LAYEREFFECT

#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT
#endif  // FEATURE_FILTERLIST_LAYEREFFECT_EXT

#ifdef CL_COMPILE_ALG_FOCUS
#endif  // CL_COMPILE_ALG_FOCUS
