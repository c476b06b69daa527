/*
 * Builds deterministic HDR pictures and filled MP_Params blocks for tone-mapping operators. The
 * picture generator works in stops and turns them into 16-bit samples at the end, with per-pixel
 * hashes supplying the texture. The parameter path starts from a neutral block, fills its rows,
 * then passes it to launch() for the values that depend on the kernel. Changing the radius or
 * quality afterwards calls for another launch(), since the table it sets is not updated by itself.
 */
#include "TonemapFixture.h"

#include <cmath>
#include <cstring>

#include "EngineFixture.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"

namespace fixtures {

namespace {
// Each step can be undone (xorshifts and odd multipliers modulo 2^32), so different inputs never
// share a hash; 0 maps to 0.
uint32_t mix32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
}  // namespace

std::vector<uint16_t> hdrResultRGB(int width, int height, uint32_t seed)
{
    std::vector<uint16_t> px((size_t)width * height * 3);
    const double tint[3][3] = {{1.0, 0.8, 0.55}, {0.6, 0.85, 1.0}, {0.9, 1.0, 0.7}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            // Scene luminance in stops: a diagonal gradient over 14 stops, a
            // bright window, a dark corner and a sharp vertical edge.
            double stops = 14.0 * (0.65 * u + 0.35 * (1.0 - v));
            const double dx = u - 0.7, dy = v - 0.3;
            if (dx * dx + dy * dy < 0.02)
                stops += 3.0;
            if (u < 0.25 && v > 0.7)
                stops -= 4.0;
            // The half-pixel term keeps at least one column inside the stripe, however narrow the
            // picture.
            if (std::fabs(u - 0.45) < 0.5 / width + 0.02)
                stops += 1.5;
            const uint32_t hsh = mix32(seed * 2654435761u + (uint32_t)(y * width + x));
            stops += ((double)(hsh & 1023) / 1023.0 - 0.5) * 0.6;
            const int region = (int)(u * 3.0) % 3;
            for (int c = 0; c < 3; ++c) {
                // The factor 4 puts the top of the gradient at full scale: 2^14 * 4 = 65536 at
                // tint 1.
                double value = std::exp2(stops) * tint[region][c] * 4.0;
                const uint32_t hc = mix32(hsh + (uint32_t)c * 0x9e3779b9u);
                value *= 1.0 + ((double)(hc & 255) / 255.0 - 0.5) * 0.1;
                // Clamped before the cast, because converting a double beyond the uint16_t range
                // is undefined.
                px[((size_t)y * width + x) * 3 + c] = (uint16_t)(value > 65535.0 ? 65535.0 : value);
            }
        }
    return px;
}

void setMaskCurve(MP_Params* params, int row, float value)
{
    for (int i = 0; i < 6; ++i) {
        // Knots lie as x, y pairs, so the row needs room for 12 floats.
        const float x = 0.2f * (float)i;
        params->p[row][2 * i] = x;
        params->p[row][2 * i + 1] = value < 0.0f ? x : value;
    }
}

MP_Params tonemapParams(const char* kernel, int width, int height, float radius, float strength,
                        float lightCompression)
{
    MP_Params p = neutralParams(width, height);
    p.kernel_exponent = 1.0f;
    p.p[0][0] = radius;
    p.p[1][0] = strength;
    p.p[2][0] = lightCompression;
    setMaskCurve(&p, 5, 1.0f);
    p.p[6][0] = 0.0f;
    p.p[6][1] = 100.0f;
    p.tmedgeprotectexp = 1.0f;
    p.tmedgeprotectmul = 0.0f;
    // Last, because the kernel size is asked for with this block, rows included.
    launch(kernel, &p);
    return p;
}

void launch(const char* kernel, MP_Params* params, float calculationQuality)
{
    params->unit_kernel_multiplier = calculationQuality;
    const float rate = MP_UI_getSpecificKernelMultiplier(kernel) * 0.65f * 17.5f;
    params->cpu_loopstep_mulitplier = rate;
    params->gpu_loopstep_mulitplier = rate;
    // The product is truncated: size 25 at quality 0.5 gives 12. A result of 0 is raised to 1
    // below.
    int r = (int)((float)MP_UI_getKernelSize(kernel, params) * params->unit_kernel_multiplier);
    if (r < 1)
        r = 1;
    MP_setKernelSuperquadricTable(r, params);
}

void addGeometrySet(MP_Params* params, int row, int set, float cx, float cy, float ex, float ey, float opacity)
{
    // A set takes eight floats, so set 1 starts at index 8; the row's other sets stay as they are.
    float* g = &params->p[row][8 * set];
    g[0] = 1.0f;   // additive
    g[1] = ex;
    g[2] = ey;
    g[3] = 1.0f;   // hard edge
    g[4] = 0.3f;   // near elliptic outline
    g[5] = opacity;
    g[6] = cx;
    g[7] = cy;
}

}  // namespace fixtures
