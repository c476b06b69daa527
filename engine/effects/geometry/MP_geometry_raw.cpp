// The geometry step of the RAW adjustment chain: lens distortion, vertical
// and horizontal perspective, rotation, zoom, aspect stretch and shift in one
// inverse mapping, with an optional automatic zoom that searches the least
// magnification at which no output pixel samples outside the picture.
#include <cmath>
#include <cstring>

#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/geometry/MP_geometry_raw.h"
#include "effects/geometry/MP_geometry_rows.h"

namespace {

constexpr int kMaxBands = 64;
constexpr float kPi = 3.1415927f;

struct RawGeometryVars {
    int width = 0, height = 0;
    float k = 0.0f;       // lens depth
    float lens = 0.5f;    // the raw lens value; exactly 0.5 skips the lens step
    float lzoom = 1.0f;   // lens scale
    float angle = 0.0f;
    float sinAngle = 0.0f, cosAngle = 1.0f;
    float zoom = 1.0f;
    float scale = 0.9995f;  // 0.9995 / zoom
    float aspect = 0.0f;
    float scrollh = 0.0f, scrollv = 0.0f;
    float strengthv = 0.0f, strengthh = 0.0f;
    float centerFx = 0.5f, centerFy = 0.5f;
    const unsigned short* source = nullptr;
    unsigned short* scratch = nullptr;
    int* counters = nullptr;
};

// One driver of this file runs at a time, as for every effect driver.
RawGeometryVars s_raw;

// Maps the output pixel (x, y) to its source position; false when the
// position lies outside the picture or is not a number.
inline bool rawMap(const RawGeometryVars& v, float x, float y, float& tx, float& ty)
{
    const float W = (float)v.width, H = (float)v.height;
    const float cx = W * v.centerFx, cy = H * v.centerFy;
    const float m = (float)MP_imin(v.width, v.height);
    if (v.lens != 0.5f) {
        const float F = 10.0f - std::fabs(v.k);
        const float dx = (x - cx) / m, dy = (y - cy) / m;
        const float r = std::sqrt(dx * dx + dy * dy + F * F);
        float alpha = v.lens > 0.5f ? F / r : r / F;
        alpha *= v.lzoom;
        tx = (x - W * 0.5f) * alpha + W * 0.5f;
        ty = (y - H * 0.5f) * alpha + H * 0.5f;
    } else {
        tx = x;
        ty = y;
    }
    // A perspective strength of 0 gives ln(1) = 0: the step changes nothing.
    if (v.strengthv != 0.0f) {
        const float a = std::log((1.0f / H) * v.strengthv * (ty - cy) + 1.0f);
        tx = tx - (tx - cx) * a;
        ty = ty - (ty - cy) * a;
    }
    if (v.strengthh != 0.0f) {
        const float b = std::log((1.0f / W) * v.strengthh * (tx - cx) + 1.0f);
        tx = tx - (tx - cx) * b;
        ty = ty - (ty - cy) * b;
    }
    // Rotation and zoom: the vector (X, Y) at the angle atan2(Y, X) + angle,
    // scaled by 0.9995 / zoom and read as (-sin, cos); written with the
    // sine and cosine of the angle taken once per call.
    const float X = tx - cx, Y = ty - cy;
    tx = cx - (Y * v.cosAngle + X * v.sinAngle) * v.scale;
    ty = cy + (X * v.cosAngle - Y * v.sinAngle) * v.scale;
    tx = cx + (tx - cx) / (1.0f + v.aspect);
    ty = cy + (ty - cy) * (1.0f + v.aspect);
    tx = tx - W * v.scrollh;
    ty = ty - H * v.scrollv;
    // Written so that a position that is not a number compares false.
    return tx >= 0.0f && ty >= 0.0f && tx < W - 1.0f && ty < H - 1.0f;
}

void MP_Coord_calcPixelRAWGeometry(TaskFuncParams tp)
{
    const RawGeometryVars& v = *(const RawGeometryVars*)tp.vars;
    int& counter = v.counters[tp.index];
    counter = 0;
    const int interiorStep = v.width - 1 > 1 ? v.width - 1 : 1;
    for (int y = tp.first; y < tp.end; ++y) {
        const int step = (y == 0 || y == v.height - 1) ? 1 : interiorStep;
        for (int x = 0; x < v.width; x += step) {
            float tx, ty;
            if (!rawMap(v, (float)x, (float)y, tx, ty))
                ++counter;
        }
        if (counter != 0)
            break;
    }
}

void MP_Task_calcPixelRAWGeometry(TaskFuncParams tp)
{
    const RawGeometryVars& v = *(const RawGeometryVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        unsigned short* out = v.scratch + (size_t)y * (size_t)v.width * 3;
        for (int x = 0; x < v.width; ++x, out += 3) {
            float tx, ty;
            if (rawMap(v, (float)x, (float)y, tx, ty)) {
                const MP_float3 c = MP_tex2D16intBilinear(v.width, v.height, v.source, tx, ty);
                out[0] = (unsigned short)(c.x * 65535.0f);
                out[1] = (unsigned short)(c.y * 65535.0f);
                out[2] = (unsigned short)(c.z * 65535.0f);
            } else {
                out[0] = out[1] = out[2] = 0;
            }
        }
    }
}

// Runs one pass in stripes of bands. For the border test the result is true
// when every queued band counted no outside pixel; the pass stops at the
// first stripe that found one. The output pass reports progress per stripe.
bool runPass(MP_TaskFunc fn, RawGeometryVars& v, MP_Params* params, bool borderTest)
{
    const int T = MP_UI_GetIdealThreadCount() > 0 ? MP_UI_GetIdealThreadCount() : 1;
    const int n = MP_imin(T, kMaxBands);
    const int h = v.height;
    const int S = MP_BandGroupCount(h, T, 64);
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &v;
    int start = 0;
    for (int s = 0; s < S; ++s) {
        bool queued[kMaxBands] = {};
        for (int j = 1; j <= n; ++j) {
            const int end = MP_BandGroupedEnd(s, S, j, n, h);
            if (end > start) {
                tp.first = start;
                tp.end = end;
                tp.index = j - 1;
                tp.count = n;
                if (borderTest)
                    v.counters[j - 1] = 0;
                queued[j - 1] = true;
                C_AddTask(fn, tp);
                start = end;
            }
        }
        C_WaitTasks();
        if (borderTest) {
            int sum = 0;
            for (int j = 0; j < n; ++j)
                if (queued[j])
                    sum += v.counters[j];
            if (sum != 0)
                return false;
        } else if (h > 0) {
            C_AddMessage(_category, _progressstart + _progressdelta * (float)start / (float)h);
        }
    }
    return true;
}

void setZoom(RawGeometryVars& v, float zoom)
{
    v.zoom = zoom;
    v.scale = 0.9995f / zoom;
}

// The quantities every pass derives from the controls.
void setUp(RawGeometryVars& v, int width, int height, const unsigned short* source, unsigned short* scratch,
           int* counters, const MP_Params* params)
{
    using namespace RAWGeometryRows;
    v = RawGeometryVars{};
    v.width = width;
    v.height = height;
    v.source = source;
    v.scratch = scratch;
    v.counters = counters;
    const float lens = params->p[Lens][0];
    const float d = std::fabs(lens - 0.5f);
    v.lens = lens;
    v.k = 9.5f * std::pow(std::fabs(MP_sign(lens - 0.5f) * std::pow(2.0f * d, 0.5f) * 0.5f + 0.5f - 0.5f) * 2.0f,
                          0.25f);
    v.lzoom = 1.0f / (1.0f + 0.4f * std::pow(2.0f * d, 4.0f));
    if (lens > 0.5f)
        v.lzoom = 1.0f / v.lzoom;
    v.strengthv = params->p[Vertical][0] - 0.5f;
    v.strengthh = params->p[Horizontal][0] - 0.5f;
    v.angle = ((1.0f + (params->p[Rotate][0] - 0.5f) / -18.0f + 0.5f) - 0.75f) * 2.0f * kPi;
    v.sinAngle = std::sin(v.angle);
    v.cosAngle = std::cos(v.angle);
    v.aspect = (params->p[Aspect][0] - 0.5f) * 2.0f * 0.2f;
    v.scrollh = (params->p[Shift][0] - 0.5f) * 2.0f * 0.2f;
    v.scrollv = (params->p[Shift][1] - 0.5f) * 2.0f * 0.2f;
    v.centerFx = params->p[Centre][0];
    v.centerFy = params->p[Centre][1];
}

// Automatic zoom: a bisection over the zoom alone; the zoom control is added
// afterwards, so a smaller control value shows black borders again.
float fitZoom(RawGeometryVars& v, MP_Params* params)
{
    float z = 5.01f, step = 5.0f, zBest = 5.01f;
    for (int i = 0; i < 20; ++i) {
        setZoom(v, z);
        if (runPass(MP_Coord_calcPixelRAWGeometry, v, params, true)) {
            zBest = z;
            z -= step;
        } else {
            z += step;
        }
        step *= 0.5f;
    }
    return zBest;
}

}  // namespace

float MP_RAWGeometryFitZoom(int width, int height, MP_Params* params)
{
    int counters[kMaxBands] = {};
    RawGeometryVars& v = s_raw;
    setUp(v, width, height, nullptr, nullptr, counters, params);
    const float z = fitZoom(v, params);
    v.counters = nullptr;
    return z;
}

int MP_calcPixelRAWGeometry(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int destinationBytesPerPixel,
                            MP_Params* params)
{
    using namespace RAWGeometryRows;
    const size_t bytes = (size_t)width * (size_t)height * (size_t)destinationBytesPerPixel;
    // The pass writes three 16-bit channels per pixel into the scratch buffer.
    const size_t needed = (size_t)width * (size_t)height * 6;
    unsigned short* scratch = (unsigned short*)MP_UpdateBuffer(bytes > needed ? bytes : needed);
    if (scratch == nullptr)
        return -1;

    int counters[kMaxBands] = {};
    RawGeometryVars& v = s_raw;
    setUp(v, (int)width, (int)height, source, scratch, counters, params);
    const float zBest = (int)params->p[AutoFit][0] != 0 ? fitZoom(v, params) : 1.0f;
    setZoom(v, params->p[Zoom][0] + zBest);
    runPass(MP_Task_calcPixelRAWGeometry, v, params, false);

    // A cancelled pass leaves rows of the scratch buffer unwritten (stale
    // data of an earlier driver): the picture keeps its old content instead.
    if (MP_UI_GetIsCalculatingCancelRequest() == 0)
        std::memcpy(destination, scratch, bytes);
    v.counters = nullptr;
    return 0;
}
