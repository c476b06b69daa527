// "Mandelbrot": replaces the picture by an escape-time rendering of the
// Mandelbrot set. Each pixel iterates z = z^2 + C until it escapes or repeats
// (a cycle test ends points inside the set early); escaped points take a
// tint whose brightness rises and falls every 256 iterations. The source
// matters only through the layer blend and the geometry mask.
#include <cmath>

#include "core/MP_calc.h"
#include "core/MP_calccl.h"
#include "blocks/MP_interpol.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"
#include "effects/light/MP_light_rows.h"

namespace {

struct MandelbrotVars {
    int width, height;
    int iterations;
    float left, top, pixelWidth, pixelHeight;  // the view of the complex plane
    float offset;                              // colour offset
    MP_float3 tint;                            // normalised by its largest channel
    const unsigned short* source;
    unsigned short* destination;
    int mode;
    float opacity;
};

MandelbrotVars s_vars;
TaskFuncParams s_taskParams;

// ---- per-pixel arithmetic ---------------------------------------------------------

// Escape count of C, or -1 for a point inside the set (iteration limit
// reached, or the orbit repeats to within 1e-8).
inline int escapeCount(float cx, float cy, int limit)
{
    float zx = 0.0f, zy = 0.0f, zx2 = 0.0f, zy2 = 0.0f;
    float rx = 1.0f, ry = 1.0f;  // cycle reference
    int i = 0, k = 0, cycle = 1;
    for (;;) {
        zy = 2.0f * zx * zy + cy;
        zx = zx2 - zy2 + cx;
        if (std::fabs(zx - rx) < 1e-8f && std::fabs(zy - ry) < 1e-8f)
            return -1;
        if (++k == cycle) {
            ++cycle;
            k = 0;
            rx = zx;
            ry = zy;
        }
        if (++i >= limit)
            return -1;
        zx2 = zx * zx;
        zy2 = zy * zy;
        if (!(zx2 + zy2 < 4.0f))
            return i;
    }
}

// The colour of pixel (x, y), 0..1 per channel.
inline MP_float3 fractalColour(const MandelbrotVars& v, int x, int y)
{
    const float cx = v.left + (float)x * v.pixelWidth;
    float cy = v.top + (float)y * v.pixelHeight;
    if (std::fabs(cy) < v.pixelHeight / 2.0f)
        cy = 0.0f;  // the row nearest the real axis lies on it
    const int i = escapeCount(cx, cy, v.iterations);
    if (i < 0)
        return MP_float3{0.0f, 0.0f, 0.0f};
    float s = std::fmod((float)i * 0.00390625f + v.offset, 2.0f);
    s = s <= 1.0f ? s : 2.0f - s;
    s = 1.0f - s;
    return MP_float3{v.tint.x * s, v.tint.y * s, v.tint.z * s};
}

inline void writePixel(unsigned short* px, MP_float3 c)
{
    px[0] = (unsigned short)(int)(65535.0f * c.x);
    px[1] = (unsigned short)(int)(65535.0f * c.y);
    px[2] = (unsigned short)(int)(65535.0f * c.z);
}

// ---- band passes ------------------------------------------------------------------------

// Fast pass: the fractal alone; the source is not read.
void MP_Task_calcPixelMandelbrotReduced(TaskFuncParams tp)
{
    const MandelbrotVars& v = *(const MandelbrotVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        unsigned short* out = v.destination + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, out += 3)
            writePixel(out, fractalColour(v, x, y));
    }
}

// Full pass: laid over the source by blend mode and opacity, inside the geometry mask.
void MP_Task_calcPixelMandelbrot(TaskFuncParams tp)
{
    const MandelbrotVars& v = *(const MandelbrotVars*)tp.vars;
    MP_Params* params = tp.params;
    const bool geometry = params->geometry_needed != 0;
    for (int y = tp.first; y < tp.end; ++y) {
        const unsigned short* in = v.source + (size_t)y * v.width * 3;
        unsigned short* out = v.destination + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, in += 3, out += 3) {
            const MP_float3 c{in[0] * MP_UNIT16, in[1] * MP_UNIT16, in[2] * MP_UNIT16};
            const float o =
                geometry ? MP_calcGeometryMethodOpacity(x, y, v.width, v.height, MandelbrotRows::Shapes, params) : 1.0f;
            if (!(o > 0.0f)) {
                writePixel(out, c);
                continue;
            }
            MP_float3 e = MP_calcLayerMethodOpacity(v.mode, c, fractalColour(v, x, y), v.opacity);
            if (o < 1.0f)
                e = MP_calcGeometryMethodBlend(c, e, o);
            writePixel(out, e);
        }
    }
}

}  // namespace

// ---- driver --------------------------------------------------------------------------------

int MP_calcPixelMandelbrot(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace MandelbrotRows;
    if (!destination || !params || width == 0 || height == 0)
        return 0;
    const int w = (int)width, h = (int)height;
    // Without its mask tables the effect would cover areas the mask excludes.
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const float(&p)[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS] = params->p;
    const int mode = (int)p[Layer][0];
    const float opacity = p[Layer][1] * 0.01f;
    const bool full = mode > 0 || opacity < 1.0f || params->geometry_needed != 0;
    if (full && !source)
        return 0;

    const float zoom = (9900.0f * p[Zoom][0] + 100.0f) / 100.0f;
    const float cx = 3.3f * p[Position][0] - 2.3f, cy = 2.6f * p[Position][1] - 1.3f;
    const float left = cx - 1.65f / zoom, right = cx + 1.65f / zoom;
    const float top = cy - 1.3f / zoom, bottom = cy + 1.3f / zoom;
    float r = p[Hue][2] + 0.001f, g = p[Hue][3] + 0.001f, b = p[Hue][4] + 0.001f;
    float m = MP_max(r, MP_max(g, b));
    if (!(m > 0.0f))
        m = 0.001f;

    s_vars.width = w;
    s_vars.height = h;
    s_vars.iterations = (int)(9984.0f * p[Iterations][0] + 16.0f);
    s_vars.left = left;
    s_vars.top = top;
    s_vars.pixelWidth = (right - left) / (float)w;
    s_vars.pixelHeight = (bottom - top) / (float)h;
    s_vars.offset = 2.0f * p[ColourOffset][0];
    s_vars.tint = MP_float3{r / m, g / m, b / m};
    s_vars.source = source;
    s_vars.destination = destination;
    s_vars.mode = mode;
    s_vars.opacity = opacity;

    s_taskParams = TaskFuncParams{};
    s_taskParams.xEnd = w;
    s_taskParams.params = params;
    s_taskParams.vars = &s_vars;
    MP_RunGroupedPass(full ? MP_Task_calcPixelMandelbrot : MP_Task_calcPixelMandelbrotReduced, s_taskParams, h, 1);
    return 0;
}
