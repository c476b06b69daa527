// Distortions about a centre point: "Magnet", "Verwirbeln", "Drehung",
// "Horizont ausrichten", "Motiv verkleinern" and "Airbag". Each is an inverse
// remap: every output pixel samples the source bilinearly at the position its
// mapping gives, black outside the picture. The passes read anywhere in the
// source and write the scratch picture, which is copied at the end, so the
// drivers work in place.
#include <cmath>

#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/geometry/MP_geometry_rows.h"

namespace {

// One block serves all six effects; each driver sets the fields its mapping reads and leaves the
// rest at these defaults. The frame has to stay the first member, as MP_geoRunPlan requires. The
// centre cx, cy is in pixels, while px, py are fractions of the picture.
struct CentreVars {
    MP_EffectFrameVars f;
    float strength = 0.0f, size = 0.0f, zoom = 1.0f;
    float cx = 0.0f, cy = 0.0f;
    float twist = 0.0f, a0 = 0.0f;
    float e = 1.0f, px = 0.0f, py = 0.0f;  // Airbag
};
// Shared by every driver here, and the tasks read it through tp.vars while they run, so two of
// these effects must not run at the same time. Each driver resets it first, which keeps a twist or
// zoom from the previous effect out of the next.
CentreVars s_centre;

// ---- mappings -----------------------------------------------------------------------------------

inline void magnetMap(const CentreVars& v, int x, int y, float& sx, float& sy)
{
    const float fx = (float)x, fy = (float)y;
    // The reach of the magnet, in pixels: at most the shorter side of the picture.
    const float R = (float)MP_imin(v.f.width, v.f.height) * v.size;
    const float dx = v.cx - fx, dy = v.cy - fy;
    const float d = std::sqrt(dx * dx + dy * dy);
    float X = fx, Y = fy;
    // A magnet of no size moves nothing (its centre would divide 0 by 0).
    if (d <= R && R > 0.0f) {
        // t is 1 at the centre and at the rim and 0 halfway between, so the shift fades out at
        // both ends and leaves no seam at d = R. With R = 400 and strength 0.05, a pixel at d =
        // 200 has t = 0 and samples 20 pixels nearer the centre; at d = 100 the eighth power of
        // 0.5 still leaves 19.9.
        const float t = std::fabs(2.0f * (d / R - 0.5f));
        const float t2 = t * t, t4 = t2 * t2;
        const float f = (1.0f - t4 * t4) * v.strength * R;
        // At the centre itself dx and dy are already 0, so they stand in for the direction and
        // avoid a division by 0.
        const float ux = d > 0.0f ? dx / d : dx, uy = d > 0.0f ? dy / d : dy;
        X = fx + ux * f;
        Y = fy + uy * f;
    }
    sx = (X - v.cx) / v.zoom + v.cx;
    sy = (Y - v.cy) / v.zoom + v.cy;
}

// Turns the sample position about the centre by an angle that is 0 at d = 0 and again at d = R, so
// the twirl joins the untouched surroundings without a step. With twist 0.005, R = 1000 and d =
// 500, q is 0.5 and the turn is 0.005 * 500 * 0.25 = 0.625 radians.
inline void twirlMap(const CentreVars& v, int x, int y, float& sx, float& sy)
{
    const float R = 0.5f * (float)MP_imin(v.f.width, v.f.height) * v.size;
    const float dx = (float)x - v.cx, dy = (float)y - v.cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The quarter turn taken off here is cancelled by the use of -sin for x and cos for y below:
    // without twist the sample keeps its own direction.
    float a = std::atan2(dy, dx) - 1.5707964f;
    if (d < R) {
        const float q = 1.0f - d / R;
        a = a + v.twist * d * (q * q);
    }
    // The factor 0.9995 draws the samples slightly towards the centre even at zoom 1.
    const float z = 0.9995f / v.zoom;
    sx = v.cx - MP_geoSin(MP_temp_table, a) * d * z;
    sy = v.cy + MP_geoCos(MP_temp_table, a) * d * z;
}

// Polar form of a rotation: a0 turns the whole picture, twist adds an angle that grows with the
// distance and has no outer limit, unlike the twirl. The distance is already divided by the zoom
// when the twist is applied. The picture stands upright when a0 is minus a quarter turn.
inline void rotateMap(const CentreVars& v, int x, int y, float& sx, float& sy)
{
    const float dx = (float)x - v.cx, dy = (float)y - v.cy;
    const float d = std::sqrt(dx * dx + dy * dy) * 0.9995f / v.zoom;
    const float a = v.twist * d + std::atan2(dy, dx) + v.a0;
    sx = v.cx - MP_geoSin(MP_temp_table, a) * d;
    sy = v.cy + MP_geoCos(MP_temp_table, a) * d;
}

// The rotation without twist; a0 of three quarters of a turn changes nothing, because the table
// index wraps at a full turn.
inline void horizonMap(const CentreVars& v, int x, int y, float& sx, float& sy)
{
    const float dx = (float)x - v.cx, dy = (float)y - v.cy;
    const float d = std::sqrt(dx * dx + dy * dy) * 0.9995f / v.zoom;
    const float a = std::atan2(dy, dx) + v.a0;
    sx = v.cx - MP_geoSin(MP_temp_table, a) * d;
    sy = v.cy + MP_geoCos(MP_temp_table, a) * d;
}

// A zoom below 1 pushes the samples apart: at 0.5 a pixel 100 from the centre reads at about 200,
// so the picture appears at half size and positions that fall outside come out black.
inline void addFrameMap(const CentreVars& v, int x, int y, float& sx, float& sy)
{
    sx = ((float)x - v.cx) * 0.9995f / v.zoom + v.cx;
    sy = ((float)y - v.cy) * 0.9995f / v.zoom + v.cy;
}

// Works in fractions of width and height, so the distortion is elliptical in a picture that is not
// square. The table gives the new radius for r, and dividing by r turns it into a scale for nx and
// ny; the small addend keeps the centre from dividing 0 by 0.
inline void airbagMap(const CentreVars& v, int x, int y, float& sx, float& sy)
{
    const float w = (float)v.f.width, h = (float)v.f.height;
    const float nx = ((float)x - w * v.px) / w, ny = ((float)y - h * v.py) / h;
    const float r = std::sqrt(nx * nx + ny * ny);
    const float s = MP_temp_table[MP_geoTableIndex(32767.0f * r)] / (r + 0.0001f);
    sx = w * v.px + nx * s * w;
    sy = h * v.py + ny * s * h;
}

// ---- table pre-passes ---------------------------------------------------------------------------

void MP_TaskPre1_calcPixelTwirl(TaskFuncParams tp) { MP_geoFillSine(MP_temp_table, tp.first, tp.end); }
void MP_TaskPre1_calcPixelRotate(TaskFuncParams tp) { MP_geoFillSine(MP_temp_table, tp.first, tp.end); }
void MP_TaskPre1_calcPixelHorizon(TaskFuncParams tp) { MP_geoFillSine(MP_temp_table, tp.first, tp.end); }
// Entry k holds the new radius for r = 2k / 65535, matching the index 32767 * r in airbagMap. With
// e = 1.5 and zoom 1, r = 0.25 gives 0.125, so the sample lies at half its distance and the middle
// is enlarged; r = 1 stays at 1. The zoom is included here, so the mapping must not divide by it
// again.
void MP_TaskPre1_calcPixelAirbag(TaskFuncParams tp)
{
    const CentreVars& v = *(const CentreVars*)tp.vars;
    for (int k = tp.first; k < tp.end; ++k)
        MP_temp_table[k] = std::pow((float)(2 * k) / 65535.0f, v.e) / v.zoom;
}

// ---- passes -------------------------------------------------------------------------------------

#define MP_GEO_REMAP_PASSES(NAME, MAP)                                                                   \
    void MP_Task_calcPixel##NAME(TaskFuncParams tp)                                                      \
    {                                                                                                   \
        const CentreVars& v = *(const CentreVars*)tp.vars;                                              \
        MP_geoRemapFull(v.f, tp.params, NAME##Rows::Shapes, tp.first, tp.end,                           \
                        [&v](int x, int y, float& sx, float& sy) { MAP(v, x, y, sx, sy); });            \
    }                                                                                                   \
    void MP_Task_calcPixel##NAME##Reduced(TaskFuncParams tp)                                             \
    {                                                                                                   \
        const CentreVars& v = *(const CentreVars*)tp.vars;                                              \
        MP_geoRemapReduced(v.f, tp.first, tp.end,                                                       \
                           [&v](int x, int y, float& sx, float& sy) { MAP(v, x, y, sx, sy); });         \
    }

// Each line makes a full and a reduced pass around the same mapping, so a change to a mapping
// reaches both. The name also selects the row namespace, whose Shapes row the full pass uses.
MP_GEO_REMAP_PASSES(Magnet, magnetMap)
MP_GEO_REMAP_PASSES(Twirl, twirlMap)
MP_GEO_REMAP_PASSES(Rotate, rotateMap)
MP_GEO_REMAP_PASSES(Horizon, horizonMap)
MP_GEO_REMAP_PASSES(AddFrame, addFrameMap)
MP_GEO_REMAP_PASSES(Airbag, airbagMap)

#undef MP_GEO_REMAP_PASSES

// The centre of a position row in pixels.
void centreFrom(CentreVars& v, const MP_Params* p, int row, int w, int h)
{
    v.cx = (float)w * MP_geoValue(p, row, 0);
    v.cy = (float)h * MP_geoValue(p, row, 1);
}

}  // namespace

// ---- drivers ------------------------------------------------------------------------------------

int MP_calcPixelMagnet(unsigned int width, unsigned int height, unsigned short* source,
                       unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace MagnetRows;
    // Unusable arguments count as nothing to do and return 0; -1 comes only from MP_geoRunPlan.
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    CentreVars& v = s_centre;
    v = CentreVars{};
    // Slider 0.5 is neutral; the ends give -0.05 and 0.05, where a positive value moves samples
    // towards the centre and so spreads the picture outwards.
    v.strength = (2.0f * MP_geoSlider(params, Strength) - 1.0f) * 0.05f;
    v.size = MP_geoSlider(params, Size);
    v.zoom = 1.0f + MP_geoSlider(params, Zoom);
    centreFrom(v, params, 3, w, h);
    // No table pass is needed, since magnetMap reads no table. Queuing the stripes at once is
    // allowed because every pixel depends on the source alone.
    const MP_GeoPlan plan{Shapes, Layer, 8, nullptr, MP_Task_calcPixelMagnet, MP_Task_calcPixelMagnetReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelTwirl(unsigned int width, unsigned int height, unsigned short* source,
                      unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace TwirlRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    CentreVars& v = s_centre;
    v = CentreVars{};
    v.size = MP_geoSlider(params, Size) + 0.001f;
    // The twist is an angle per pixel of distance, so it is divided by the preview scale: at half
    // scale distances halve, the twist doubles and the preview turns by the same angle as the full
    // picture. Slider 0.5 gives no twist.
    v.twist = (0.5f - MP_geoSlider(params, Twist)) * 0.01f / MP_fxSlider(params->previewscalingfactor);
    v.zoom = 1.0f + MP_geoSlider(params, Zoom);
    centreFrom(v, params, 3, w, h);
    const MP_GeoPlan plan{Shapes, Layer, 8, MP_TaskPre1_calcPixelTwirl, MP_Task_calcPixelTwirl,
                          MP_Task_calcPixelTwirlReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelRotate(unsigned int width, unsigned int height, unsigned short* source,
                       unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace RotateRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    CentreVars& v = s_centre;
    v = CentreVars{};
    // Slider 0.5 gives minus a quarter turn, the upright picture; the ends lie half a turn to
    // either side.
    v.a0 = (0.25f - MP_geoSlider(params, Angle)) * 6.2831855f;
    v.twist = (0.5f - MP_geoSlider(params, Twist)) * 0.01f / MP_fxSlider(params->previewscalingfactor);
    v.zoom = 1.0f + MP_geoSlider(params, Zoom);
    centreFrom(v, params, 3, w, h);
    const MP_GeoPlan plan{Shapes, Layer, 8, MP_TaskPre1_calcPixelRotate, MP_Task_calcPixelRotate,
                          MP_Task_calcPixelRotateReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelHorizon(unsigned int width, unsigned int height, unsigned short* source,
                        unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace HorizonRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    CentreVars& v = s_centre;
    v = CentreVars{};
    // The slider's whole range covers an eighteenth of a turn, so its ends tilt the picture by 10
    // degrees either way and 0.5 leaves it level.
    v.a0 = 6.2831855f * (0.75f - (MP_geoSlider(params, ArcMinutes) - 0.5f) / 18.0f);
    v.zoom = 1.0f + MP_geoSlider(params, Zoom);
    centreFrom(v, params, 2, w, h);
    const MP_GeoPlan plan{Shapes, Layer, 8, MP_TaskPre1_calcPixelHorizon, MP_Task_calcPixelHorizon,
                          MP_Task_calcPixelHorizonReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelAddFrame(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace AddFrameRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    CentreVars& v = s_centre;
    v = CentreVars{};
    // Between half size at slider 0 and full size at 1.
    v.zoom = 0.5f + 0.5f * MP_geoSlider(params, Zoom);
    centreFrom(v, params, 1, w, h);
    const MP_GeoPlan plan{Shapes, Layer, 8, nullptr, MP_Task_calcPixelAddFrame, MP_Task_calcPixelAddFrameReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelAirbag(unsigned int width, unsigned int height, unsigned short* source,
                       unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace AirbagRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    CentreVars& v = s_centre;
    v = CentreVars{};
    // At slider 0 the exponent is 1 and the radius curve is straight, so only the zoom remains.
    v.e = 1.0f + 0.5f * MP_geoSlider(params, Distortion);
    v.zoom = 1.0f + MP_geoSlider(params, Zoom);
    v.px = MP_geoValue(params, Position, 0);
    v.py = MP_geoValue(params, Position, 1);
    const MP_GeoPlan plan{Shapes, Layer, 8, MP_TaskPre1_calcPixelAirbag, MP_Task_calcPixelAirbag,
                          MP_Task_calcPixelAirbagReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}
