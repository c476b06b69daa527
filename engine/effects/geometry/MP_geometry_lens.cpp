// "Perspektive korrigieren", "Linsenkorrektur" and "Chromatische
// Verschiebung": inverse remaps that correct or imitate optical faults,
// bilinear samples of the source, black outside the picture.
#include <cmath>

#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/geometry/MP_geometry_rows.h"

namespace {

// Computes for every destination pixel the source position it shows and samples the picture there.
// Each driver checks its arguments, resets and fills s_lens from the sliders, and passes a plan
// with a full and a reduced task to MP_geoRunPlan. Both tasks of an effect call the same mapping
// helper, so they agree on geometry and differ in how the pixel is written. The three drivers
// share the single s_lens, so no two of them may run at the same time, and the values must stay
// untouched until the plan has finished.
struct LensVars {
    MP_EffectFrameVars f;
    // kv and kh are 0.5 minus their slider, so a middle slider gives no keystone; cx and cy are in
    // pixels.
    float kv = 0.0f, kh = 0.0f, iz = 1.0f, cx = 0.0f, cy = 0.0f;  // Perspective
    // s = 0.5 is neutral. D shortens the focal distance 10 - D, and px, py are fractions of width
    // and height, not pixels.
    float s = 0.5f, D = 0.0f, Z = 1.0f, px = 0.0f, py = 0.0f;    // LensCorrection (px, py shared)
    // V is common to the channels; k holds the small offset by which red, green and blue differ.
    float V = 0.0f, k[3] = {0.0f, 0.0f, 0.0f};                     // ChromaticMove
};
LensVars s_lens;

// The row part of the perspective mapping (it depends on y only).
struct PerspectiveRow {
    // u is the logarithm of the row, which also scales the columns; ty is the source row before
    // the horizontal keystone moves it.
    float u, ty;
};
inline PerspectiveRow perspectiveRow(const LensVars& v, int y)
{
    const float h = (float)v.f.height;
    // Zoom about the centre: with cy = 100 and iz = 0.5, row 140 reads from row 120, which
    // enlarges the picture twofold.
    const float t = ((float)y - v.cy) * v.iz + v.cy;
    // The argument of the logarithm must stay above zero. With kv = 0.5, h = 1000 and a row 200
    // below the centre it is 1.1, so u is about 0.095 and the row moves some 19 rows towards the
    // centre.
    const float u = std::log(v.kv / h * (t - v.cy) + 1.0f);
    return PerspectiveRow{u, t - (t - v.cy) * u};
}
inline void perspectiveMap(const LensVars& v, const PerspectiveRow& r, int x, float& sx, float& sy)
{
    const float q = ((float)x - v.cx) * v.iz + v.cx;
    // The row's u scales the columns too: at u = 0.095 a distance of 200 from cx becomes 181, so
    // this row looks wider. That is what makes vertical lines converge.
    const float q1 = q - (q - v.cx) * r.u;
    // Without a horizontal keystone the column logarithm is ln(1) = 0 (q1 is
    // finite: every control is).
    const float vv = v.kh == 0.0f && q1 - q1 == 0.0f ? 0.0f
                                                     : std::log(v.kh / (float)v.f.width * (q1 - v.cx) + 1.0f);
    sx = q1 - (q1 - v.cx) * vv;
    // Starts from r.ty, which already holds the vertical keystone, so the two corrections add up
    // instead of replacing each other.
    sy = r.ty - vv * (r.ty - v.cy);
}

// The lens mapping; false where the sample falls outside the picture (or
// is not a number). Z, the global scale, is the same for every pixel.
inline float lensScale(float s)
{
    const float m = s - 0.5f;
    // Offsets the size change caused by the lens mapping. The fourth power keeps it weak near the
    // neutral point: s = 0.75 gives 1.025, while s = 1 gives 1.4 and s = 0 gives about 0.714.
    float Z = 1.0f / (1.0f + 0.4f * std::pow(2.0f * std::fabs(m), 4.0f));
    if (s > 0.5f)
        Z = 1.0f / Z;
    return Z;
}
inline bool lensMap(const LensVars& v, float dy, int x, int y, float& sx, float& sy)
{
    const float w = (float)v.f.width, h = (float)v.f.height;
    const float m = v.s - 0.5f;
    const float B = (float)MP_imin(v.f.width, v.f.height);
    // Both axes are divided by the shorter side, so the distortion is circular in a picture of any
    // proportions. lensRow must use the same unit for dy.
    const float dx = ((float)x - w * v.px) / B;
    const float F = 10.0f - v.D;
    float L = 1.0f;
    // At neutral strength L stays 1 and lensScale yields 1 as well, so each pixel maps onto
    // itself.
    if (m != 0.0f) {
        const float rho = std::sqrt(dx * dx + dy * dy + F * F);
        // Above 0.5 the factor falls with distance, below it rises. With F = 0.5, dx = 0.5 and dy
        // = 0, rho is 0.707, so L is 0.707 or 1.414.
        L = v.s > 0.5f ? F / rho : rho / F;
    }
    // The distance was measured from (px, py), but the scaling is about the middle of the picture.
    sx = ((float)x - 0.5f * w) * L * v.Z + 0.5f * w;
    sy = ((float)y - 0.5f * h) * L * v.Z + 0.5f * h;
    return MP_geoInside(sx, sy, w - 1.0f, h - 1.0f);
}
inline float lensRow(const LensVars& v, int y)
{
    return ((float)y - (float)v.f.height * v.py) / (float)MP_imin(v.f.width, v.f.height);
}

// The three channel values of ChromaticMove in 16-bit units (clamped).
inline void chromaticValues(const LensVars& v, int x, int y, int out[3])
{
    const int W = v.f.width, H = v.f.height;
    const float w = (float)W, h = (float)H;
    const float B = (float)MP_imin(W, H);
    const float dx = ((float)x - w * v.px) / B, dy = ((float)y - h * v.py) / B;
    const float M = dx * dx + dy * dy;
    for (int c = 0; c < 3; ++c) {
        // A larger K bends less. At M = 0.25, K = 2 gives a = 0.970 and K = 2.25 gives 0.976, so
        // 1000 pixels from the middle the two channels lie about 6 pixels apart.
        const float K = v.k[c] + 10.0f - v.V;
        const float a = K / std::sqrt(K * K + M);
        const float sx = ((float)x - 0.5f * w) * a + 0.5f * w;
        const float sy = ((float)y - 0.5f * h) * a + 0.5f * h;
        // The cell test by truncation; a position that is not a number is outside.
        const bool in = sx > -1.0f && sx < w && sy > -1.0f && sy < h;
        // Stays 0 when this channel's position is outside, so near the border one channel can go
        // black while the others still have a value.
        int value = 0;
        if (in) {
            int ch[3];
            // The sampler delivers three channels, but just one is kept because each channel has
            // its own position.
            MP_tex2D16intBilinearToInt(W, H, v.f.source, ch, ch + 1, ch + 2, sx, sy);
            value = ch[c];
        }
        out[c] = value < 0 ? 0 : (value > 65535 ? 65535 : value);
    }
}

void MP_Task_calcPixelPerspective(TaskFuncParams tp)
{
    const LensVars& v = *(const LensVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        // Worked out once a row, since it depends on y alone. The remap is then called for the
        // single row y to y + 1, because r fits no other row.
        const PerspectiveRow r = perspectiveRow(v, y);
        MP_geoRemapFull(v.f, tp.params, PerspectiveRows::Shapes, y, y + 1,
                        [&](int x, int, float& sx, float& sy) { perspectiveMap(v, r, x, sx, sy); });
    }
}
void MP_Task_calcPixelPerspectiveReduced(TaskFuncParams tp)
{
    const LensVars& v = *(const LensVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const PerspectiveRow r = perspectiveRow(v, y);
        MP_geoRemapReduced(v.f, y, y + 1, [&](int x, int, float& sx, float& sy) { perspectiveMap(v, r, x, sx, sy); });
    }
}

void MP_Task_calcPixelLensCorrection(TaskFuncParams tp)
{
    const LensVars& v = *(const LensVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const float dy = lensRow(v, y);
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, LensCorrectionRows::Shapes, x, y, [&](MP_float3, size_t) {
                float sx, sy;
                if (lensMap(v, dy, x, y, sx, sy))
                    return MP_tex2D16intBilinear(v.f.width, v.f.height, v.f.source, sx, sy);
                return MP_float3{0.0f, 0.0f, 0.0f};
            });
    }
}
void MP_Task_calcPixelLensCorrectionReduced(TaskFuncParams tp)
{
    const LensVars& v = *(const LensVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const float dy = lensRow(v, y);
        for (int x = 0; x < v.f.width; ++x) {
            // The index is computed in size_t, because width times height times 3 can exceed an
            // int in large pictures.
            uint16_t* out = v.f.destination + ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            float sx, sy;
            if (lensMap(v, dy, x, y, sx, sy))
                MP_tex2D16intBilinearToUShort(v.f.width, v.f.height, v.f.source, out, out + 1, out + 2, sx, sy);
            else
                out[0] = out[1] = out[2] = 0;
        }
    }
}

void MP_Task_calcPixelChromaticMove(TaskFuncParams tp)
{
    const LensVars& v = *(const LensVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, ChromaticMoveRows::Shapes, x, y, [&](MP_float3, size_t) {
                int c[3];
                chromaticValues(v, x, y, c);
                return MP_float3{(float)c[0] * MP_FX_UNIT, (float)c[1] * MP_FX_UNIT, (float)c[2] * MP_FX_UNIT};
            });
}
void MP_Task_calcPixelChromaticMoveReduced(TaskFuncParams tp)
{
    const LensVars& v = *(const LensVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            uint16_t* out = v.f.destination + ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            int c[3];
            chromaticValues(v, x, y, c);
            // The casts lose nothing: chromaticValues has already limited the values to 0..65535.
            out[0] = (uint16_t)c[0];
            out[1] = (uint16_t)c[1];
            out[2] = (uint16_t)c[2];
        }
}

}  // namespace

int MP_calcPixelPerspective(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace PerspectiveRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    LensVars& v = s_lens;
    // Clears what the previous run of any of the three drivers left in the shared variables.
    v = LensVars{};
    v.kv = -(MP_geoSlider(params, Vertical) - 0.5f);
    v.kh = -(MP_geoSlider(params, Horizontal) - 0.5f);
    // Zoom 0 gives 1 and zoom 1 gives 0.5: half the source span fills the picture.
    v.iz = 1.0f / (1.0f + MP_geoSlider(params, Zoom));
    v.cx = (float)w * MP_geoValue(params, Centre, 0);
    v.cy = (float)h * MP_geoValue(params, Centre, 1);
    const MP_GeoPlan plan{Shapes, Layer, 8, nullptr, MP_Task_calcPixelPerspective, MP_Task_calcPixelPerspectiveReduced,
                          true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelLensCorrection(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace LensCorrectionRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    LensVars& v = s_lens;
    v = LensVars{};
    v.s = MP_geoSlider(params, Strength);
    // Spreads the strength steeply around the neutral point: s = 0.75 gives L = 0.854, and D below
    // becomes about 8.7. At s = 0.5 both steps give 0 distortion.
    const float L = 0.5f + 0.5f * (float)MP_sign(v.s - 0.5f) * std::pow(2.0f * std::fabs(v.s - 0.5f), 0.5f);
    // The absolute value makes D the same for both directions; lensMap takes the direction from s.
    // D reaches 9.5 at full strength, which leaves F = 0.5 and keeps the divisions by F and rho
    // away from zero.
    v.D = 9.5f * std::pow(2.0f * std::fabs(L - 0.5f), 0.25f);
    v.Z = lensScale(v.s);
    v.px = MP_geoValue(params, Position, 0);
    v.py = MP_geoValue(params, Position, 1);
    const MP_GeoPlan plan{Shapes, Layer, 8, nullptr, MP_Task_calcPixelLensCorrection,
                          MP_Task_calcPixelLensCorrectionReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelChromaticMove(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace ChromaticMoveRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    LensVars& v = s_lens;
    v = LensVars{};
    // The added 0.001 keeps q above zero for the division below. Slider 0 gives q of about 0.42
    // and V of about 3.4; slider 1 gives roughly 1 and 8.
    const float q = std::pow(MP_geoSlider(params, Diffraction) + 0.001f, 0.125f);
    v.V = 8.0f * q;
    for (int c = 0; c < 3; ++c)
        v.k[c] = 0.25f * MP_geoSlider(params, 1 + c) / q;
    v.px = MP_geoValue(params, Position, 0);
    v.py = MP_geoValue(params, Position, 1);
    const MP_GeoPlan plan{Shapes, Layer, 8, nullptr, MP_Task_calcPixelChromaticMove,
                          MP_Task_calcPixelChromaticMoveReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}
