// "Bewegungsunschärfe reduzieren": motion blur of a known direction. Every
// pixel is compared with the mean colour along a short segment in the
// direction of the operator's line through it and pushed away from that
// mean by a compressed amount. The result goes to the scratch picture and is
// copied at the end, so source and destination may be one picture.
#include <cmath>

#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/sharpen/MP_sharpen_rows.h"

namespace {

struct MotionVars {
    MP_EffectFrameVars f;
    float s;
    float vx, vy;  // the line's direction in pixels
    int step, samples;
    float a;
    bool panorama;
};
// The rows of a pass read this one shared set, and each call rewrites it, so two calls must not
// overlap.
MotionVars s_motion;

void MP_TaskPre1_calcPixelDirSharpen(TaskFuncParams tp)
{
    // The exponent below 1 lifts small differences most: 0.01 becomes about 0.05, while 0.5
    // becomes about 0.64. Entry 0 stays 0, so a pixel equal to its mean is not moved.
    for (int k = tp.first; k < tp.end; ++k)
        MP_temp2_table[k] = std::pow((float)k * MP_FX_UNIT, 0.65f);
}

MP_float3 motionEffect(const MotionVars& v, const MP_Params* p, MP_float3 c, int x, int y)
{
    const int w = v.f.width, h = v.f.height;
    // Starting an eighth of the line back centres the segment, a quarter of the line long, on the
    // pixel.
    float px = (float)x - v.vx / 8.0f, py = (float)y - v.vy / 8.0f;
    const float dx = v.vx / 4.0f * v.a, dy = v.vy / 4.0f * v.a;
    uint64_t sum[3] = {0, 0, 0};
    for (int i = 0; i < v.samples; i += v.step) {
        int col = MP_fxSatInt(px), row = MP_fxSatInt(py);
        // A panorama joins left and right, so columns wrap there; rows are held at the edge in
        // both cases.
        if (v.panorama)
            col = MP_WalkWrap(col, w);
        else
            col = col < 0 ? 0 : (col >= w ? w - 1 : col);
        row = row < 0 ? 0 : (row >= h ? h - 1 : row);
        const uint16_t* q = v.f.source + ((size_t)row * (size_t)w + (size_t)col) * 3;
        sum[0] += q[0];
        sum[1] += q[1];
        sum[2] += q[2];
        px += dx;
        py += dy;
    }
    const float ch[3] = {c.x, c.y, c.z};
    // The mask is looked up once from the weighted brightness, so the three channels are blended
    // by the same amount.
    const float m = MP_temp_table[MP_fxLevel((p->lumr * c.x + p->lumg * c.y + p->lumb * c.z) * 65535.0f)];
    float e[3];
    for (int k = 0; k < 3; ++k) {
        const float est = (float)sum[k] * MP_FX_UNIT * v.a;
        const float d = est - ch[k];
        const float t = MP_temp2_table[MP_fxSat16(std::fabs(d) * 65535.0f)];
        // The push goes away from the mean: a pixel darker than it gets darker still, a brighter
        // one brighter. The result may leave the 0 to 1 range and is not clamped here.
        const float pushed = d >= 0.0f ? ch[k] - t : ch[k] + t;
        e[k] = ch[k] * (1.0f - m) + (pushed * v.s + ch[k] * (1.0f - v.s)) * m;
    }
    return MP_float3{e[0], e[1], e[2]};
}

void MP_Task_calcPixelDirSharpen(TaskFuncParams tp)
{
    const MotionVars& v = *(const MotionVars*)tp.vars;
    MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, p, DirSharpenRows::Shapes, x, y, [&](MP_float3 c, size_t) { return motionEffect(v, p, c, x, y); });
}

}  // namespace

int MP_calcPixelDirSharpen(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace DirSharpenRows;
    // Rejected arguments return 0, the same value as success; only failed scratch memory or
    // geometry gives -1.
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp));
    if (!result)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const auto& p = params->p;
    MotionVars& v = s_motion;
    v = MotionVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    MP_EffectSetBlend(v.f, params, Layer);
    v.s = MP_fxSlider(p[Strength][0]);
    v.panorama = MP_UI_GetPanoramaMode() != 0;
    v.vx = MP_fxSlider(p[Direction][2]) * (float)w - MP_fxSlider(p[Direction][0]) * (float)w;
    v.vy = MP_fxSlider(p[Direction][3]) * (float)h - MP_fxSlider(p[Direction][1]) * (float)h;
    const float qx = v.vx / 4.0f, qy = v.vy / 4.0f;
    const int len = MP_fxSatInt(std::sqrt(qx * qx + qy * qy));
    const float over = len - 1000 > 0 ? (float)(len - 1000) : 0.0f;
    // Long segments are sampled more sparsely: 256 pixels beyond 1000 give a step of 2.
    v.step = MP_fxSatInt(std::pow(over, 0.125f));
    if (v.step <= 0)
        v.step = 1;
    // The cap shrinks with the preview scale. At 500, a 900 pixel segment is read every 1.8
    // pixels.
    int L = MP_fxSatInt(500.0f * MP_fxSlider(params->previewscalingfactor));
    if (len < L)
        L = len;
    // A line of no length still takes one sample, which keeps the division below valid.
    v.samples = L > 0 ? L : 1;
    // This is both the weight of a sample and its share of the segment: 100 samples at step 1 give
    // 0.01.
    v.a = (float)v.step / (float)v.samples;
    // Both tables must be filled before the main pass, whose pixels look up the push and the mask
    // in them.
    MP_EffectTablePass(MP_TaskPre1_calcPixelDirSharpen, &v, params);
    MP_EffectSplineTable(MP_temp_table, params, Mask);
    MP_EffectMainPass(MP_Task_calcPixelDirSharpen, &v, params, h, 1);
    MP_EffectCopyResult(destination, result, w, h);
    return 0;
}
