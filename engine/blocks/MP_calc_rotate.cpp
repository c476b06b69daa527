/*
 * Rotates by walking the destination and looking up, for each pixel, the source point it comes
 * from. MP_UI_RotateBuffer fills the sine table, then the shared s_vars, and only then runs one of
 * the two row passes, which read both. The rows land in a temporary image that is copied out at
 * the end. Since s_vars and MP_temp_table exist once, rotations must not overlap.
 */
#include "blocks/MP_calc_rotate.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

// Pass variables: the derived rotation values and the buffers.
struct RotateVars {
    float A;   // angle offset (a - 0.75) * 2 pi
    float T;   // twist, radians per pixel of radius
    float k;   // 1 / (1 + z) * 0.9995
    float cx, cy;
    int W, H;
    const unsigned short* source;
    unsigned short* temp;
};
RotateVars s_vars;

inline const RotateVars& varsOf(const TaskFuncParams& tp) { return *static_cast<const RotateVars*>(tp.vars); }

// The table index of an angle: trunc(angle * 10430.378) modulo 65536. The
// modulo is taken in 64 bits, so a twist that winds many turns (or a
// non-finite angle, which reads entry 0) cannot leave the int range.
inline unsigned tableIndex(float angle)
{
    // 10430.378 is 65536 / (2 pi). A negative angle wraps through the mask: a quarter turn back,
    // -16384, becomes 49152.
    const float v = angle * 10430.378f;
    if (!(v > -9.2e18f && v < 9.2e18f))
        return 0;
    return (unsigned)((uint64_t)(int64_t)v & 0xFFFFu);
}

// The source point of destination pixel (x, y).
inline void sourcePoint(const RotateVars& v, int x, int y, float* sx, float* sy)
{
    const float dx = (float)x - v.cx, dy = (float)y - v.cy;
    const float alpha = std::atan2(dy, dx);
    const float rho = std::sqrt(dx * dx + dy * dy) * v.k;
    // With a = 0.5 the offset A is -pi / 2; without twist the sine and cosine then swap roles, and
    // the result is (cx + dx * k, cy + dy * k), no turn.
    const unsigned k = tableIndex(v.T * rho + (alpha + v.A));
    const float s = MP_temp_table[k];
    // The cosine is the sine a quarter table, 16384 entries, further on; the mask wraps past the
    // end.
    const float c = MP_temp_table[(k + 16384) & 0xFFFFu];
    *sx = v.cx - s * rho;
    *sy = c * rho + v.cy;
}

// Truncates without a clamp, so samples must lie in 0..1.
inline void store(unsigned short* out, MP_float3 c)
{
    out[0] = (unsigned short)(int)(c.x * 65535.0f);
    out[1] = (unsigned short)(int)(c.y * 65535.0f);
    out[2] = (unsigned short)(int)(c.z * 65535.0f);
}

}  // namespace

// ---- band tasks ----------------------------------------------------------------------

void MP_TaskPre1_RotateBuffer(TaskFuncParams tp)
{
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::sin((float)i * 1.52590219e-05f * 2.0f * 3.1415927f);
}

void MP_Task_RotateBuffer(TaskFuncParams tp)
{
    const RotateVars& v = varsOf(tp);
    const float fw = (float)v.W, fh = (float)v.H;
    for (int y = tp.first; y < tp.end; ++y) {
        unsigned short* out = v.temp + (int64_t)y * v.W * 3;
        for (int x = 0; x < v.W; ++x, out += 3) {
            float sx, sy;
            sourcePoint(v, x, y, &sx, &sy);
            // Non-finite points fail these tests as well and come out black.
            if (sx >= 0.0f && sx < fw && sy >= 0.0f && sy < fh) {
                store(out, MP_tex2D16intBilinear(v.W, v.H, v.source, sx, sy));
            } else {
                out[0] = out[1] = out[2] = 0;
            }
        }
    }
}

void MP_Task_RotateBufferSeemless(TaskFuncParams tp)
{
    const RotateVars& v = varsOf(tp);
    for (int y = tp.first; y < tp.end; ++y) {
        unsigned short* out = v.temp + (int64_t)y * v.W * 3;
        for (int x = 0; x < v.W; ++x, out += 3) {
            float sx, sy;
            sourcePoint(v, x, y, &sx, &sy);
            store(out, MP_tex2D16intBilinearSeemless(v.W, v.H, v.source, sx, sy));
        }
    }
}

// ---- driver ----------------------------------------------------------------------------

int MP_UI_RotateBuffer(int width, int height, unsigned short* source, unsigned short* destination, int seamless,
                       float a, float t, float z, float fx, float fy)
{
    if (!source || !destination)
        return -2;
    if (width <= 0 || height <= 0)
        return 0;
    uint64_t bytes = 0;
    if (!MP_CheckedSize(width, height, 6, &bytes))
        return -1;
    // Bands read source pixels from anywhere, so writing straight into a shared buffer would feed
    // rotated pixels back in.
    unsigned short* temp = (unsigned short*)std::malloc((size_t)bytes);
    if (!temp)
        return -1;

    TaskFuncParams tp{};
    // Rebuilt on every call, as other code such as the spline drawing writes to the same table.
    MP_RunTablePass(MP_TaskPre1_RotateBuffer, tp, 65536);

    s_vars.A = (a - 0.75f) * 2.0f * 3.1415927f;
    // t = 0 gives 0.005 radians per pixel, one radian at radius 200; t = 1 gives the same twist
    // the other way.
    s_vars.T = (1.0f - t - 0.5f) * 0.01f;
    s_vars.k = 1.0f / (1.0f + z) * 0.9995f;
    s_vars.cx = (float)width * fx;
    s_vars.cy = (float)height * fy;
    s_vars.W = width;
    s_vars.H = height;
    s_vars.source = source;
    s_vars.temp = temp;
    tp.vars = &s_vars;
    MP_RunGroupedPass(seamless ? MP_Task_RotateBufferSeemless : MP_Task_RotateBuffer, tp, height, 0);

    std::memcpy(destination, temp, (size_t)bytes);
    std::free(temp);
    return 0;
}
