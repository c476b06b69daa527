#include "views/MP_calc_geomviews.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/MP_calc.h"
#include "views/MP_calc_letterbox.h"
#include "core/MP_calccl.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

enum ShapeMode { kNoShapes, kShapes, kNoActiveShape };

// One channel of the painter's view for the sample s (0..65535).
inline uint32_t viewChannel(int mode, int64_t s, int64_t o, int64_t a)
{
    switch (mode) {
    case kShapes: return (uint32_t)((o * a + (256 - a) * s) >> 17);
    case kNoActiveShape: return (uint32_t)(((256 - a) * s) >> 17);
    default: return (uint32_t)(s >> 8);
    }
}

// ---- pass variables ----------------------------------------------------------------------

struct ViewVars {
    int W, H;
    uint32_t* view;
    int imageWidth, imageHeight;
    const unsigned short* image;
    MP_Letterbox box;
    int mode;
    int a;  // weight of the shape opacity, 0..256
    MP_Params* params;
    uint32_t background;
};

struct MaskVars {
    int width, height;
    unsigned short* mask;
    const unsigned short* readMask;
    unsigned short* image;
    MP_Params* params;
};

ViewVars s_view;
MaskVars s_mask;
MP_Params s_viewParams;  // the painter's shapes; prepared anew on every call

inline int clampTo(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

}  // namespace

// ---- painter's view ----------------------------------------------------------------------

void MP_task_previewGeometryView(TaskFuncParams tp)
{
    const ViewVars& v = *static_cast<const ViewVars*>(tp.vars);
    const MP_Letterbox& b = v.box;
    const int FW = b.width(), FH = b.height();
    for (int y = tp.first; y < tp.end; ++y) {
        uint32_t* out = v.view + (int64_t)y * v.W;
        if (y < b.top || y >= b.bottom) {
            std::fill(out, out + v.W, v.background);
            continue;
        }
        std::fill(out, out + b.left, v.background);
        std::fill(out + b.right, out + v.W, v.background);
        const float sy = (float)(y - b.top) / (float)(FH + 1) * (float)v.imageHeight;
        for (int x = b.left; x < b.right; ++x) {
            const int j = x - b.left;
            int s[3];
            MP_tex2D16intBilinearToInt(v.imageWidth, v.imageHeight, v.image, &s[0], &s[1], &s[2],
                                       (float)j * (float)v.imageWidth / (float)(FW + 1), sy);
            int64_t o = 0;
            if (v.mode == kShapes)
                o = (int)(65535.0f *
                          MP_calcGeometryMethodOpacity(j, y - b.top, FW, FH, GeometryViewRows::Shapes, v.params));
            out[x] = opaque(viewChannel(v.mode, s[0], o, v.a), viewChannel(v.mode, s[1], o, v.a),
                            viewChannel(v.mode, s[2], o, v.a));
        }
    }
}

int MP_UI_previewGeometryViewGeometries(int W, int H, unsigned int* view, int imageWidth, int imageHeight,
                                        const unsigned short* image, float opacity, const float* values,
                                        int valueCount)
{
    if (MP_UI_GetIsCalculatingMode() != 0 || !view || !image)
        return 0;
    if (W <= 0 || H <= 0 || imageWidth <= 0 || imageHeight <= 0)
        return 1;
    ViewVars& v = s_view;
    v.W = W;
    v.H = H;
    v.view = view;
    v.imageWidth = imageWidth;
    v.imageHeight = imageHeight;
    v.image = image;
    v.box = MP_calcLetterbox(W, H, imageWidth, imageHeight);
    v.background = MP_backgroundWord();
    v.a = (int)(MP_clamp(opacity, 0.0f, 1.0f) * 256.0f);
    v.params = &s_viewParams;
    v.mode = kNoShapes;
    if (values && valueCount > 0) {
        std::memset(&s_viewParams, 0, sizeof s_viewParams);
        const int n = std::min(valueCount, MP_MAX_PARAMETERSETS);
        std::copy(values, values + n, s_viewParams.p[GeometryViewRows::Shapes]);
        if (v.box.width() > 0 && v.box.height() > 0)
            MP_calcPrepareGeometry(v.box.width(), v.box.height(), GeometryViewRows::Shapes, &s_viewParams);
        v.mode = s_viewParams.geometry_needed != 0 ? kShapes : kNoActiveShape;
    }
    TaskFuncParams tp{};
    tp.vars = &s_view;
    MP_RunPlainPass(MP_task_previewGeometryView, tp, H);
    return 1;
}

// ---- mask and mask edges ------------------------------------------------------------------

void MP_Task_calcPixelGeomtries(TaskFuncParams tp)
{
    const MaskVars& v = *static_cast<const MaskVars*>(tp.vars);
    const bool shapes = v.params->geometry_needed != 0;
    for (int y = tp.first; y < tp.end; ++y) {
        unsigned short* out = v.mask + (int64_t)y * v.width;
        for (int x = 0; x < v.width; ++x)
            out[x] = shapes ? (unsigned short)(int)(65535.0f * MP_calcGeometryMethodOpacity(
                                                                   x, y, v.width, v.height, GeometryViewRows::Shapes,
                                                                   v.params))
                            : (unsigned short)65535;
    }
}

int MP_UI_calcPixelGeomtries(unsigned int width, unsigned int height, unsigned short* /*unusedSource*/,
                             unsigned short* mask, unsigned int /*unusedSourceBytes*/,
                             unsigned int /*unusedMaskBytes*/, MP_Params* params)
{
    if (!mask || !params)
        return -2;
    if (width == 0 || height == 0 || width > (unsigned)INT32_MAX || height > (unsigned)INT32_MAX)
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, GeometryViewRows::Shapes, params) != 0)
        params->geometry_needed = 0;
    s_mask.width = w;
    s_mask.height = h;
    s_mask.mask = mask;
    s_mask.params = params;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &s_mask;
    MP_RunGroupedPass(MP_Task_calcPixelGeomtries, tp, h, 0);
    return 0;
}

void MP_Task_calcPixelGeomtriesBorder(TaskFuncParams tp)
{
    const MaskVars& v = *static_cast<const MaskVars*>(tp.vars);
    static constexpr int kCells[13][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1},
                                          {0, 1},   {1, 1},  {-2, 0}, {2, 0},  {0, -2}, {0, 2}};
    for (int y = tp.first; y < tp.end; ++y) {
        for (int x = 0; x < v.width; ++x) {
            bool zero = false, nonZero = false;
            for (const auto& c : kCells) {
                const unsigned short m =
                    v.readMask[(int64_t)clampTo(y + c[1], v.height) * v.width + clampTo(x + c[0], v.width)];
                (m == 0 ? zero : nonZero) = true;
            }
            if (zero && nonZero) {
                unsigned short* p = v.image + ((int64_t)y * v.width + x) * 3;
                for (int ch = 0; ch < 3; ++ch)
                    p[ch] = (unsigned short)((p[ch] + 65535) >> 1);
            }
        }
    }
}

int MP_UI_calcPixelGeomtriesBorder(int width, int height, unsigned short* image, const unsigned short* mask)
{
    if (!image || !mask)
        return -2;
    if (width <= 0 || height <= 0)
        return 0;
    s_mask.width = width;
    s_mask.height = height;
    s_mask.image = image;
    s_mask.readMask = mask;
    TaskFuncParams tp{};
    tp.vars = &s_mask;
    MP_RunGroupedPass(MP_Task_calcPixelGeomtriesBorder, tp, height, 0);
    return 0;
}
