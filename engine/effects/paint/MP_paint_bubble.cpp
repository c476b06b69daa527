// "Bubble-Tea": the picture as a raster of shaded spheres on black. Every
// square cell becomes one bubble whose radius grows with the cell's
// brightness, coloured by a mix of the cell's average and the picture under
// it, lit with a diffuse term and a sharp highlight. Where bubbles overlap,
// each pixel keeps the bubble whose surface is highest there. The whole
// effect runs on the driver's thread, once over the picture.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// Renders into a scratch picture and copies it to the destination at the very end.
// MP_calcPixelBubble checks its arguments, gets the scratch picture and the cover plane, clears
// both and turns the parameter rows into one BubbleRun for drawBubbles to read. The cover plane
// links the steps: drawBubbles settles overlaps with it, and a full run then treats its zeros as
// pixels that no bubble took. A reduced run leaves those pixels at the cleared black, while a full
// run blends black over the source there.
struct BubbleRun {
    int w = 0, h = 0;
    const uint16_t* src = nullptr;
    uint16_t* image = nullptr;  // the bubble picture
    float* cover = nullptr;     // highest surface value so far
    int t = 1;
    float S = 0.5f, lx = 0.0f, ly = 0.0f, lz = 1.0f, sigma = 3.0f;
    bool full = false;
    int mode = 0;
    float opacity = 1.0f;
    MP_Params* params = nullptr;
};

void report(float done) { C_AddMessage(_category, done * _progressdelta + _progressstart); }

// Draws every bubble; `full` adds the layer blend and geometry row 4.
void drawBubbles(const BubbleRun& b)
{
    const int w = b.w, h = b.h, t = b.t;
    const float l2 = b.lx * b.lx + b.ly * b.ly + b.lz * b.lz;
    const bool geometry = b.full && b.params->geometry_needed != 0;
    for (int y0 = 0; y0 < h; y0 += t) {
        const int y1 = y0 + t < h ? y0 + t : h;
        for (int x0 = 0; x0 < w; x0 += t) {
            const int x1 = x0 + t < w ? x0 + t : w;
            // The sums are 64 bits wide because a cell of more than 65537 white pixels, such as
            // 257 x 257, would overflow 32 bits.
            uint64_t s[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        s[c] += b.src[3 * ((size_t)y * (size_t)w + (size_t)x) + c];
            // Cells at the right and bottom border may be cut short, so the average divides by the
            // pixels really summed, not by t * t.
            const float n = (float)((uint64_t)(x1 - x0) * (uint64_t)(y1 - y0));
            const float avg[3] = {(float)s[0] / n / 65535.0f, (float)s[1] / n / 65535.0f, (float)s[2] / n / 65535.0f};
            const int cx = (x0 + x1) >> 1, cy = (y0 + y1) >> 1;
            // The added 0.5 keeps black cells visible: the radius runs from about 0.17 sigma for a
            // black cell to about 1.17 sigma for a white one.
            const float rho = (avg[0] + avg[1] + avg[2] + 0.5f) * 0.3333f * b.sigma;
            const float K = rho / b.sigma * 0.5f;
            // K is half the radius in units of sigma, so the box reaches about half a radius past
            // the cell on either side. With sigma and t at 10 and a mid-grey cell, rho is about
            // 6.7 and the box starts about 3 pixels before the cell.
            const int64_t before = MP_fxSatInt((float)t * K), after = MP_fxSatInt((float)t * (K + 1.0f));
            const int64_t bx0 = x0 - before < 0 ? 0 : x0 - before, by0 = y0 - before < 0 ? 0 : y0 - before;
            const int64_t bx1 = (x0 + after < w ? x0 + after : w) - 1, by1 = (y0 + after < h ? y0 + after : h) - 1;
            const float rho2 = rho * rho;
            for (int64_t y = by0; y <= by1; ++y)
                for (int64_t x = bx0; x <= bx1; ++x) {
                    const float dx = (float)(x - cx), dy = (float)(y - cy);
                    const float d2 = dx * dx + dy * dy;
                    if (!(d2 < rho2))
                        continue;
                    // A cone: 1 at the centre, falling towards the rim. The 0.001 keeps it above 0
                    // inside the radius, so the first bubble to reach a pixel beats the cleared
                    // cover value.
                    const float c = 1.0f - std::sqrt(d2) / (rho + 0.001f);
                    const size_t j = (size_t)y * (size_t)w + (size_t)x;
                    // The test is strict, so on a tie the bubble drawn earlier, in row order of
                    // the cells, keeps the pixel.
                    if (!(c > b.cover[j]))
                        continue;
                    const uint16_t* in = b.src + 3 * j;
                    uint16_t* out = b.image + 3 * j;
                    float g = 1.0f;
                    if (geometry) {
                        g = MP_calcGeometryMethodOpacity((int)x, (int)y, w, h, BubbleRows::Shapes, b.params);
                        if (!(g > 0.0f)) {
                            // A pixel outside the geometry gets the source back and its cover
                            // value is not raised, so the gap pass may visit it again and writes
                            // the same source pixel.
                            out[0] = in[0], out[1] = in[1], out[2] = in[2];
                            continue;
                        }
                    }
                    b.cover[j] = c;
                    // The root turns the cone into a rounder surface height: halfway to the rim c
                    // is 0.5 and sc about 0.71. It serves both as the normal's z part and as the
                    // diffuse term.
                    const float sc = std::sqrt(c);
                    const float nx = dx / (float)t, ny = dy / (float)t;
                    const float len = std::sqrt(nx * nx + ny * ny + sc * sc);
                    float q = (b.lx * nx + b.ly * ny + b.lz * sc) / (len * l2);
                    // Four squarings raise the light term to the 16th power, which narrows it to a
                    // highlight: 0.9 drops to about 0.19. With the light straight above, a
                    // bubble's centre has q and sc near 1, so f is near 2 and bright colours
                    // depend on the clamp when stored.
                    q = q * q;
                    q = q * q;
                    q = q * q;
                    q = q * q;
                    const float f = q + sc;
                    float v[3];
                    for (int k = 0; k < 3; ++k)
                        v[k] = (b.S * ((float)in[k] / 65535.0f) + (1.0f - b.S) * avg[k]) * f;
                    if (!b.full) {
                        out[0] = MP_fxStoreClamped(v[0]);
                        out[1] = MP_fxStoreClamped(v[1]);
                        out[2] = MP_fxStoreClamped(v[2]);
                        continue;
                    }
                    // The blend starts from the source pixel, not from what an earlier bubble left
                    // in the image, so a higher bubble replaces a lower one completely and the
                    // opacity is applied once.
                    const MP_float3 c0 = MP_fxLoad(in);
                    MP_float3 e = MP_calcLayerMethodOpacity(b.mode, c0, MP_float3{v[0], v[1], v[2]}, b.opacity);
                    if (g < 1.0f)
                        e = MP_calcGeometryMethodBlend(c0, e, g);
                    MP_fxStore3(out, e);
                }
        }
        if (y0 % (8 * t) == 0)
            report((float)y0 / (float)h);
    }
}

// Both entry points run the same body; b.full decides what happens inside, so it has to agree with
// the entry point chosen.
void MP_Task_calcPixelBubbleReduced(const BubbleRun& b) { drawBubbles(b); }
void MP_Task_calcPixelBubble(const BubbleRun& b) { drawBubbles(b); }

}  // namespace

// Returns 0 without drawing when the arguments are rejected, -1 when a buffer or the geometry
// cannot be had, and 0 after a finished run.
int MP_calcPixelBubble(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                       unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace BubbleRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // A larger dbpp only enlarges the scratch picture. Pixels are still packed at three 16-bit
    // values each, which the final copy of 6 bytes per pixel relies on.
    const int64_t pixelBytes = dbpp < 6u ? 6 : (int64_t)dbpp;
    uint16_t* image = static_cast<uint16_t*>(MP_EffectScratch(w, h, pixelBytes));
    float* cover = image ? static_cast<float*>(MP_EffectAlloc(w, h, 4)) : nullptr;
    if (!image || !cover || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        // Only the cover plane is freed here and at the end; the scratch picture is not this
        // function's to free.
        std::free(cover);
        return -1;
    }
    std::memset(image, 0, (size_t)w * (size_t)h * (size_t)pixelBytes);
    std::memset(cover, 0, (size_t)w * (size_t)h * 4);

    BubbleRun b;
    b.w = w;
    b.h = h;
    b.src = source;
    b.image = image;
    b.cover = cover;
    const int shorter = w < h ? w : h;
    b.sigma = 0.05f * MP_fxFraction(params->p[Raster][0]) * (float)shorter + 3.0f;
    // The 0.05 keeps a sigma just below a whole number from losing a pixel when truncated. A
    // fraction of 1 on a picture whose shorter side is 1000 gives a sigma of 53 and cells of 53
    // pixels.
    b.t = (int)(b.sigma + 0.05f);
    b.S = MP_fxSlider(params->p[Structure][0]);
    b.lx = MP_fxSlider(params->p[LightSource][0]) - 0.5f;
    b.ly = MP_fxSlider(params->p[LightSource][1]) - 0.5f;
    b.lz = 1.0f;
    b.params = params;
    b.full = MP_EffectFullPassNeeded(params, Layer);
    b.mode = (int)MP_fxSlider(params->p[Layer][0]);
    b.opacity = 0.01f * MP_fxSlider(params->p[Layer][1]);
    if (!b.full) {
        MP_Task_calcPixelBubbleReduced(b);
    } else {
        MP_Task_calcPixelBubble(b);
        // The gaps: black blended over the source.
        const bool geometry = params->geometry_needed != 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t j = (size_t)y * (size_t)w + (size_t)x;
                if (cover[j] != 0.0f)
                    continue;
                const uint16_t* in = source + 3 * j;
                uint16_t* out = image + 3 * j;
                float g = 1.0f;
                if (geometry) {
                    g = MP_calcGeometryMethodOpacity(x, y, w, h, Shapes, params);
                    if (!(g > 0.0f)) {
                        out[0] = in[0], out[1] = in[1], out[2] = in[2];
                        continue;
                    }
                }
                const MP_float3 c0 = MP_fxLoad(in);
                MP_float3 e = MP_calcLayerMethodOpacity(b.mode, c0, MP_float3{0.0f, 0.0f, 0.0f}, b.opacity);
                e = MP_calcGeometryMethodBlend(c0, e, g);
                MP_fxStore3(out, e);
            }
    }
    std::memcpy(destination, image, (size_t)w * (size_t)h * 6);
    std::free(cover);
    return 0;
}
