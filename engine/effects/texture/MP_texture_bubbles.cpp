// Particle overlays drawn on the caller's thread: "Luftblasen" (bubbles rising
// from an emitter), "Seifenblasen" (bubbles spread around a point) and
// "Schnee" (flakes in ten layers). The generator starts from a fixed seed, so
// the same controls give the same picture in the preview and at full size;
// sizes follow the preview scale. A layer pass blends the drawn picture with
// an untouched copy when the blend row or a geometry set asks for it.
//
// The picture is drawn in the destination: a caller passing a destination
// apart from the source gets the picture copied there first, and its source
// stays as it was.
#include <cstdint>
#include <cstring>

#include "core/MP_calc.h"
#include "effects/texture/MP_texture_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/texture/MP_texture_overlay.h"
#include "effects/texture/MP_texture_rows.h"

namespace {

// Draws additive overlays into the picture through one shared frame: each driver hands
// runParticles its seed, blend and geometry rows, a layer task and a lambda that does the drawing.
// runParticles checks the arguments, fills the destination, keeps a scratch copy, seeds the
// generator, draws, and then may run the layer pass over the rows. The two bubble drivers stamp
// scaled textures through drawBubble, while the snow driver stamps atlas tiles itself. Random
// numbers are taken in a fixed order, so adding, dropping or moving a single MP_rand call changes
// everything drawn after it. s_particles carries one run's frame to the layer task.
struct ParticleVars {
    MP_EffectFrameVars f;  // source: the untouched copy; destination: the drawn picture
};
ParticleVars s_particles;

// The lambda ignores the colour it is given and returns the already drawn pixel i, three words per
// pixel, so the effect here is a lookup. The drawn picture is also the pass's destination.
inline void layerRows(TaskFuncParams tp, int geometryRow)
{
    const ParticleVars& v = *(const ParticleVars*)tp.vars;
    const uint16_t* drawn = v.f.destination;
    MP_EffectFullRows(v.f, tp.params, geometryRow, tp.first, tp.end,
                      [drawn](MP_float3, size_t i) { return MP_fxLoad(drawn + i * 3); });
}

void MP_TaskLayer_calcPixelAirBubbles(TaskFuncParams tp) { layerRows(tp, AirBubblesRows::Shapes); }
void MP_TaskLayer_calcPixelSoapBubbles(TaskFuncParams tp) { layerRows(tp, SoapBubblesRows::Shapes); }
void MP_TaskLayer_calcPixelSnow(TaskFuncParams tp) { layerRows(tp, SnowRows::Shapes); }

// Saturates at the top, since 65000 + 1000 would otherwise wrap to 464. There is no lower clamp,
// so a negative add must not take the sum below zero.
inline void addClamped(uint16_t* px, int add)
{
    const int v = (int)*px + add;
    *px = (uint16_t)(v > 65535 ? 65535 : v);
}

// Maps a fraction from 0 to 1 into the caller's share of the progress: with start 20 and delta 50,
// 0.5 is reported as 45.
void report(float fraction) { C_AddMessage(_category, fraction * _progressdelta + _progressstart); }

// The frame shared by the three drivers around their drawing.
template <class Draw>
int runParticles(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                 unsigned int dbpp, MP_Params* params, int seed, int blendRow, int geometryRow, MP_TaskFunc layer,
                 Draw&& draw)
{
    // Invalid arguments, a pending cancel and a finished run all return 0, so the result does not
    // tell them apart.
    if (!MP_ovArgsValid(width, height, source, destination, params))
        return 0;
    // A pending cancel leaves the picture as it was.
    if (MP_EffectCancelPending())
        return 0;
    const int W = (int)width, H = (int)height;
    // Three 16-bit channels make 6 bytes a pixel. Widening before the multiplication keeps large
    // pictures from overflowing int.
    const size_t bytes = (size_t)W * (size_t)H * 6u;
    if (destination != source)
        std::memmove(destination, source, bytes);
    uint16_t* picture = destination;
    // The copy has to be taken before drawing, because the picture is changed in place and may be
    // the source itself. Without scratch memory the particles are still drawn, but the layer pass
    // is left out.
    uint16_t* copy = MP_geoScratch(W, H, dbpp);
    if (copy)
        std::memcpy(copy, picture, bytes);
    MP_UI_SetRandomSeed(seed);
    // A missing texture makes the lambda return without drawing; the layer pass below is still
    // considered, then with an unchanged picture.
    draw(picture, W, H);
    if (copy) {
        // Geometry is prepared first, and a nonzero result skips the layer pass, leaving the
        // particles unblended in the destination.
        if (MP_calcPrepareGeometry(W, H, geometryRow, params) == 0 && MP_EffectFullPassNeeded(params, blendRow)) {
            ParticleVars& v = s_particles;
            v = ParticleVars{};
            v.f.width = W;
            v.f.height = H;
            v.f.source = copy;
            v.f.destination = picture;
            MP_EffectSetBlend(v.f, params, blendRow);
            MP_EffectMainPass(layer, &v, params, H, 0);
        }
    }
    return 0;
}

// The six bubble textures when all are present with one size and 16 bits.
bool bubbleTextures(MP_OvTexture (&t)[6])
{
    // The callers take width and height from the first texture and index all six with them, so one
    // of another size would be read at wrong places or past its end. One failure means no bubbles
    // at all.
    for (int i = 0; i < 6; ++i) {
        if (!MP_ovTexture(40 + i, 6, 2, 2, t[i]))
            return false;
        if (t[i].width != t[0].width || t[i].height != t[0].height)
            return false;
    }
    return true;
}

// Draws one bubble of radius R at (cx, cy); `add` receives the texel and the
// picture pixel.
template <class Add>
void drawBubble(uint16_t* picture, int W, int H, int64_t cx, int64_t cy, int R, int tw, int th, bool upsideDown,
                bool panorama, const uint16_t* tex, Add&& add)
{
    // Small random draws truncate to radius 0, which would divide by zero below.
    if (R <= 0)
        return;
    // Scales offsets of -R..R to half the texture less one texel. With th = 128 and R = 32, qy is
    // 63/32, so dy = -32 reads row 1, dy = 16 row 95 and dy = 32 row 127.
    const float qy = (float)((th >> 1) - 1) * (1.0f / (float)R);
    const float qx = (float)((tw >> 1) - 1) * (1.0f / (float)R);
    // Rows are clipped once here; a bubble wholly above or below gives an empty range. The 64-bit
    // arithmetic matters because the centre may be saturated at the limits of int.
    const int64_t yFrom = cy - R < 0 ? 0 : cy - R, yTo = cy + R > H - 1 ? H - 1 : cy + R;
    for (int64_t y = yFrom; y <= yTo; ++y) {
        const int dy = (int)(y - cy);
        int ty;
        // Mirrors the rows: in the same example dy = -32 reads row 126 and dy = 32 row 0.
        if (upsideDown)
            ty = ((th - 1) - (th >> 1)) - (int)((float)dy * qy);
        else
            ty = (int)((float)dy * qy) + (th >> 1);
        if (ty < 0 || ty >= th)
            continue;
        for (int64_t x = cx - R; x <= cx + R; ++x) {
            int64_t X = x;
            // Wraps by one width only. With W = 1000, column -5 becomes 995 and 1003 becomes 3,
            // but -1200 becomes -200 and is dropped below. A bubble wider than the picture can add
            // to one pixel twice.
            if (panorama) {
                if (X < 0)
                    X += W;
                else if (X >= W)
                    X -= W;
            }
            if (X < 0 || X >= W)
                continue;
            const int tx = (int)((float)(x - cx) * qx) + (tw >> 1);
            if (tx < 0 || tx >= tw)
                continue;
            add(tex + ((size_t)ty * (size_t)tw + (size_t)tx) * 3, picture + ((size_t)y * (size_t)W + (size_t)X) * 3);
        }
    }
}

// Keeps the low 11 bits, so the result runs from 0 to 1 with both ends included: 2047 gives 1 and
// 2048 gives 0.
inline float unit11(int r) { return (float)(r & 0x7FF) / 2047.0f; }

}  // namespace

int MP_calcPixelAirBubbles(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace AirBubblesRows;
    return runParticles(
        width, height, source, destination, dbpp, params, 0x12345678, 5, 6, MP_TaskLayer_calcPixelAirBubbles,
        [&](uint16_t* picture, int W, int H) {
            MP_OvTexture t[6];
            if (!bubbleTextures(t))
                return;
            // Runs from about 10 to about 1000 bubbles as the fraction goes from 0 to 1; it stays
            // above zero, which the progress division needs.
            const int N = (int)((0.01f + 0.99f * MP_ovFraction(params, Density)) * 1000.0f);
            const float z = 0.01f + 0.99f * MP_ovFraction(params, Size);
            // A 14-bit weight: full strength is 16383, just under one after the shift by 14, and
            // 65535 * 16383 still fits in an int.
            const int A = (int)(MP_ovFraction(params, Intensity) * 16383.0f);
            const float e = 0.5f * MP_ovFraction(params, Emitter);
            const float ex = MP_ovValue(params, Position, 0), ey = MP_ovValue(params, Position, 1);
            const int tw = t[0].width, th = t[0].height;
            const float f = MP_geoPreviewScale(params);
            const bool panorama = MP_UI_GetPanoramaMode() != 0;
            for (int i = 0; i < N; ++i) {
                float x0 = (unit11(MP_rand()) - 0.5f) * e + ex;
                float y0 = (unit11(MP_rand()) - 0.5f) * e + ey;
                // Drawn even when steps turns out to be 0, so each bubble uses up seven random
                // numbers whatever its path.
                const int r3 = MP_rand(), r4 = MP_rand(), r5 = MP_rand();
                const int steps = r5 & 0xFF;
                if (steps > 0) {
                    float dx = (unit11(r3) - 0.5f) * 0.002f, dy = (unit11(r4) + 0.1f) * 0.001f;
                    // Positions are fractions of the picture. Sideways drift fades by 1% a step
                    // and sums to less than 0.1, while the rise speeds up: 100 steps from dy =
                    // 0.0001 climb about half the height, and 255 climb over three heights, past
                    // the top, where the row clip drops the bubble.
                    for (int s = 0; s < steps; ++s) {
                        x0 = x0 + dx;
                        y0 = y0 - dy;
                        dx = dx * 0.99f;
                        dy = dy + 0.0001f;
                    }
                }
                // The radius follows the texture width and the preview scale: a draw of 128 with z
                // = 1, f = 1 and tw = 128 gives 64.
                const int R = (int)((float)(MP_rand() & 0xFF) * (1.0f / 256.0f) * z * f * (float)tw);
                const int64_t cx = MP_fxSatInt((float)W * x0), cy = MP_fxSatInt((float)H * y0);
                const MP_OvTexture& tex = t[MP_rand() % 6];
                drawBubble(picture, W, H, cx, cy, R, tw, th, false, panorama, tex.words(),
                           [A](const uint16_t* texel, uint16_t* px) {
                               // Brightness with green counted twice, added equally to the three
                               // channels, so the texture's hue is lost. Texels at 128 or below
                               // add nothing. A grey of 32768 with A = 8192 adds 16384.
                               const int l = ((int)texel[0] + 2 * (int)texel[1] + (int)texel[2]) >> 2;
                               if (l > 128) {
                                   const int add = (l * A) >> 14;
                                   addClamped(px, add);
                                   addClamped(px + 1, add);
                                   addClamped(px + 2, add);
                               }
                           });
                if (i % 256 == 0)
                    report((float)i / (float)N);
            }
        });
}

int MP_calcPixelSoapBubbles(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace SoapBubblesRows;
    return runParticles(
        width, height, source, destination, dbpp, params, (int)0x86315279u, 5, 6, MP_TaskLayer_calcPixelSoapBubbles,
        [&](uint16_t* picture, int W, int H) {
            MP_OvTexture t[6];
            if (!bubbleTextures(t))
                return;
            const int N = (int)((0.01f + 0.99f * MP_ovFraction(params, Density)) * 1000.0f);
            const float z = 0.01f + 0.99f * MP_ovFraction(params, Size);
            const int A = (int)(MP_ovFraction(params, Intensity) * 16383.0f);
            // Not halved as for the rising bubbles: a fraction of 1 spreads the centres over a
            // full picture width and height around the position.
            const float e = MP_ovFraction(params, Emitter);
            const float ex = MP_ovValue(params, Position, 0), ey = MP_ovValue(params, Position, 1);
            const int tw = t[0].width, th = t[0].height;
            const float f = MP_geoPreviewScale(params);
            const bool panorama = MP_UI_GetPanoramaMode() != 0;
            for (int i = 0; i < N; ++i) {
                const float x0 = (unit11(MP_rand()) - 0.5f) * e + ex;
                const float y0 = (unit11(MP_rand()) - 0.5f) * e + ey;
                const int R = (int)(2.0f * ((float)(MP_rand() & 0xFF) * (1.0f / 256.0f) * z * f * (float)tw));
                const int64_t cx = MP_fxSatInt((float)W * x0), cy = MP_fxSatInt((float)H * y0);
                const MP_OvTexture& tex = t[MP_rand() % 6];
                drawBubble(picture, W, H, cx, cy, R, tw, th, true, panorama, tex.words(),
                           [A](const uint16_t* texel, uint16_t* px) {
                               // Each channel is added by itself, so the texture's colours reach
                               // the picture, with no cut-off for dark texels.
                               for (int c = 0; c < 3; ++c)
                                   addClamped(px + c, ((int)texel[c] * A) >> 14);
                           });
                if (i % 128 == 0)
                    report((float)i / (float)N);
            }
        });
}

int MP_calcPixelSnow(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                     unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace SnowRows;
    return runParticles(
        width, height, source, destination, dbpp, params, 0x12345678, 3, 4, MP_TaskLayer_calcPixelSnow,
        [&](uint16_t* picture, int W, int H) {
            MP_OvTexture atlas;
            // The reads below reach column 512 + 63 = 575 and row 64 * 9 + 63 = 639, so the atlas
            // must cover 576 x 640.
            if (!MP_ovTexture(32, 6, 576, 640, atlas))
                return;
            const float scale = MP_geoPreviewScale(params);
            const float g = MP_ovFraction(params, Intensity) * 5.065918e-6f;
            // The count per layer shrinks with the preview scale; if it truncates to 0, the layers
            // draw nothing and just report.
            const int F = (int)((0.99f * MP_ovFraction(params, Density) + 0.01f) * 40000.0f * scale);
            const float z = 0.99f * MP_ovFraction(params, Size) + 0.01f;
            const int aw = atlas.width;
            const uint16_t* at = atlas.words();
            // Halving to 15 bits keeps the product of two samples, at most 32767 * 32767, inside
            // an int.
            auto green = [&](int col, int row) { return (int)at[((size_t)row * (size_t)aw + (size_t)col) * 3 + 1] >> 1; };
            for (int L = 0; L < 10; ++L) {
                for (int n = 0; n < F; ++n) {
                    const int r1 = MP_rand();
                    // Picks the atlas row, and through it the flake size. Layer 0 always gets 9;
                    // at scale 1 and z = 1, layer 9 with a draw of 32767 gets 9 - 8 = 1. A scale
                    // above 1 could go negative, hence the clamp.
                    int O = 9 - (int)((float)L * scale * (float)(r1 & 0x7FFF) * (1.0f / 32768.0f) * z);
                    O = O < 0 ? 0 : O;
                    // The border left out on each side of the 64-texel tile: row 9 draws texels 27
                    // to 36, row 0 all 64.
                    const int a = 3 * O;
                    const int s1 = MP_rand() & 7, s2 = MP_rand() & 7, s3 = MP_rand() & 7;
                    const int m1 = MP_rand() % 10, m2 = MP_rand() % 10, m3 = MP_rand() % 10;
                    const int w1 = (int)((float)MP_rand() * g * 16384.0f);
                    const int w2 = (int)((float)MP_rand() * g * 16384.0f);
                    const int w3 = (int)((float)MP_rand() * g * 16384.0f);
                    const int x = (int)((float)MP_rand() * (float)W * (1.0f / 32768.0f));
                    const int y = (int)((float)MP_rand() * (float)H * (1.0f / 32768.0f));
                    for (int i = a; i <= 63 - a; ++i) {
                        // Flakes crossing the bottom edge continue at the top, and likewise from
                        // right to left below, whatever the panorama mode. With H = 1000, y = 980
                        // and i = 30 give row 10.
                        const int row = (int)(((int64_t)y + i) % H);
                        uint16_t* line = picture + (size_t)row * (size_t)W * 3;
                        for (int j = a; j <= 63 - a; ++j) {
                            const int S1 = green(64 * s1 + j, 64 * O + i), S2 = green(64 * s2 + j, 64 * O + i),
                                      S3 = green(64 * s3 + j, 64 * O + i);
                            const int M1 = green(512 + j, 64 * m1 + i), M2 = green(512 + j, 64 * m2 + i),
                                      M3 = green(512 + j, 64 * m3 + i);
                            // Sums three shape-times-mask products, each with its own weight. With
                            // both samples at 32767 the product shifts down to 65532, and a weight
                            // of 2719 makes that 10875. Shifting after each multiplication keeps
                            // the steps within int.
                            const int v = ((((M1 * S1) >> 14) * w1) >> 14) + ((((M2 * S2) >> 14) * w2) >> 14) +
                                          ((((M3 * S3) >> 14) * w3) >> 14);
                            uint16_t* px = line + (size_t)(((int64_t)x + j) % W) * 3;
                            addClamped(px, v);
                            addClamped(px + 1, v);
                            addClamped(px + 2, v);
                        }
                    }
                }
                report((float)L / 9.0f);
            }
        });
}
