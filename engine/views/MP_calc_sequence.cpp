/*
 * Draws three kinds of preview into ARGB words: two weighted frames mixed into one picture, a
 * strip of scaled frames, and a texture fitted into a view. The blend and the texture view work
 * alike: the entry function checks its input, fills a static variable block and starts a row pass
 * that only reads that block, so two calls of the same renderer must not overlap. The strip has no
 * such block; it is built as 16-bit RGB in its own buffers and converted to the picture at the
 * end. Colour arithmetic is in integers, with shares out of 256 and 16-bit channels shifted down
 * to bytes.
 */
#include "views/MP_calc_sequence.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/MP_calc.h"
#include "views/MP_calc_letterbox.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

inline int clampIndex(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }

// A weight plus twice the brush table entry of its delta; negative taken as 0.
inline int64_t brushedWeight(unsigned short weight, short delta)
{
    // The offset moves the signed delta to a table index: -32768 reads entry 0 and 32767 reads
    // entry 65535.
    const int w = (int)weight + 2 * (int)MP_mwtemp_table[(int)delta + 32768];
    return w < 0 ? 0 : w;
}

// The checkerboard form: the pixel over the background by its weight share h,
// then the weight view share G of that over the plain colour c.
inline uint32_t checkerChannel(int64_t c, int64_t h, int64_t background, int64_t G)
{
    // c and background are 16-bit values, h runs from 0 to 256 and G from 0 to 255. For c = 65280,
    // h = 128, background 0 and G = 255, n is 32640 and the result (255 * 32640 + 65280) >> 16 =
    // 127. With h held at 256 or less the result fits a byte, which opaque relies on as it does
    // not mask.
    const int64_t n = (c * h + (256 - h) * background) >> 8;
    return (uint32_t)((G * n + (256 - G) * c) >> 16);
}

// The brightness form: the colour brightened by 1.5 x its weight share.
inline uint32_t brightnessChannel(int64_t c, int64_t h, int64_t G)
{
    // A share of 171 gives w = 256 and leaves the colour as it is; smaller shares darken it and
    // larger ones brighten it. White at h = 256 and G = 255 comes to 383, which is why the result
    // is capped at 255.
    const int64_t w = (h * 3) >> 1;
    const int64_t v = (((w * c) >> 8) * G + c * (256 - G)) >> 16;
    return (uint32_t)std::min<int64_t>(255, v);
}

constexpr unsigned short kStripGrey = 0x2E00;

// ---- sequence blend ----------------------------------------------------------------------

struct BlendVars {
    int frameWidth, frameHeight, viewWidth, viewHeight;
    const unsigned short* frames[2];
    const unsigned short* weights[2];
    const short* deltas[2];
    uint32_t* view;
    int mode;
    // F is the share of frame B and G that of the weight view, both out of 256.
    int F, G;
    uint32_t background[3];  // 8-bit, lowest bit cleared
};
BlendVars s_blend;

// ---- texture view ------------------------------------------------------------------------

struct TextureVars {
    int W, H;
    uint32_t* view;
    MP_Letterbox box;
    int width, height, type;
    bool eightBit;
    const void* pixels;
    uint32_t background;
};
TextureVars s_texture;

// Both readers deliver through the same three ints, and the callers shift them alike whatever the
// item size.
inline void nearestTexel(const TextureVars& v, float u, float w, int* r, int* g, int* b)
{
    if (v.eightBit)
        MP_tex2D8intToInt(v.width, v.height, static_cast<const unsigned char*>(v.pixels), r, g, b, u, w);
    else
        MP_tex2D16intToInt(v.width, v.height, static_cast<const unsigned short*>(v.pixels), r, g, b, u, w);
}

inline int bilinearGreen(const TextureVars& v, float u, float w)
{
    if (v.eightBit)
        return MP_tex2D8intBilinearGreenToInt(v.width, v.height, static_cast<const unsigned char*>(v.pixels), u, w);
    return MP_tex2D16intBilinearGreenToInt(v.width, v.height, static_cast<const unsigned short*>(v.pixels), u, w);
}

inline uint32_t clampByte(int v) { return v < 0 ? 0u : (v > 255 ? 255u : (uint32_t)v); }

}  // namespace

// ---- sequence blend ----------------------------------------------------------------------

void MP_task_UI_previewSequenceBlend(TaskFuncParams tp)
{
    const BlendVars& v = *static_cast<const BlendVars*>(tp.vars);
    const int64_t F = v.F, G = v.G;
    const int half = v.viewWidth >> 1;
    for (int y = tp.first; y < tp.end; ++y) {
        // Rows and columns are scaled separately, so the frame fills the whole view without
        // keeping its shape. The clamp catches a float result that rounds up to the frame size.
        const int sy = clampIndex(MP_truncToInt((float)y / (float)v.viewHeight * (float)v.frameHeight), v.frameHeight);
        uint32_t* out = v.view + (int64_t)y * v.viewWidth;
        for (int x = 0; x < v.viewWidth; ++x) {
            const int sx = clampIndex(MP_truncToInt((float)x * (float)v.frameWidth / (float)v.viewWidth), v.frameWidth);
            const int64_t k = (int64_t)sy * v.frameWidth + sx;
            const unsigned short* a = v.frames[0] + k * 3;
            const unsigned short* b = v.frames[1] + k * 3;
            const int64_t wA = brushedWeight(v.weights[0][k], v.deltas[0][k]);
            const int64_t wB = brushedWeight(v.weights[1][k], v.deltas[1][k]);
            // Weights raised above 65535 by a brush would push the share past 256.
            const int64_t h = std::min<int64_t>(256, (F * wB + (256 - F) * wA) >> 16);
            const bool checker = v.mode == 0 || (v.mode == 2 && x < half);
            // Squares of 8 x 8 pixels: light where the column and row squares are both even or
            // both odd.
            const bool light = ((x >> 3) & 1) == ((y >> 3) & 1);
            uint32_t ch[3];
            for (int i = 0; i < 3; ++i) {
                // The shares add up to 256, so F = 0 returns frame A and F = 256 frame B without
                // rounding loss.
                const int64_t c = (F * b[i] + (256 - F) * a[i]) >> 8;
                if (checker) {
                    // The byte is raised to the 16-bit scale of c. The dark squares take half the
                    // background, which divides evenly as its lowest bit is cleared.
                    const int64_t bg = (int64_t)(light ? v.background[i] : v.background[i] >> 1) * 256;
                    ch[i] = checkerChannel(c, h, bg, G);
                } else {
                    ch[i] = brightnessChannel(c, h, G);
                }
            }
            out[x] = opaque(ch[0], ch[1], ch[2]);
        }
    }
}

int MP_UI_previewSequenceBlend(int frameWidth, int frameHeight, const unsigned short* frameA,
                               const unsigned short* weightsA, const short* deltasA, const unsigned short* frameB,
                               float fade, float weightView, const unsigned short* weightsB, const short* deltasB,
                               int viewWidth, int viewHeight, unsigned int* view, int mode, int blendMode)
{
    // Null buffers are tested before the sizes and the mode. The result 0 below stands for a drawn
    // view as well as for a size or mode with nothing to draw.
    if (!frameA || !weightsA || !deltasA || !frameB || !weightsB || !deltasB || !view)
        return -2;
    if (frameWidth <= 0 || frameHeight <= 0 || viewWidth <= 0 || viewHeight <= 0 || mode < 0 || mode > 2)
        return 0;
    BlendVars& v = s_blend;
    v.frameWidth = frameWidth;
    v.frameHeight = frameHeight;
    v.viewWidth = viewWidth;
    v.viewHeight = viewHeight;
    v.frames[0] = frameA;
    v.frames[1] = frameB;
    v.weights[0] = weightsA;
    v.weights[1] = weightsB;
    v.deltas[0] = deltasA;
    v.deltas[1] = deltasB;
    v.view = view;
    v.mode = mode;
    // Shares outside 0..1 would carry into the neighbouring channels.
    v.F = std::clamp(blendMode == 1 ? MP_truncToInt(fade * 256.0f) : (fade < 0.5f ? 0 : 256), 0, 256);
    // The factor 255 keeps at least 1/256 of the plain colour, even at a weight view of 1.
    v.G = std::clamp(MP_truncToInt(weightView * 255.0f), 0, 255);
    const uint32_t bg = (uint32_t)MP_UI_GetBackgroundColor() & 0xFEFEFEu;
    v.background[0] = bg >> 16 & 0xFF;
    v.background[1] = bg >> 8 & 0xFF;
    v.background[2] = bg & 0xFF;
    TaskFuncParams tp{};
    tp.vars = &s_blend;
    MP_RunPlainPass(MP_task_UI_previewSequenceBlend, tp, viewHeight);
    return 0;
}

// ---- film strip ------------------------------------------------------------------------------

int MP_UI_previewSequenceTimeline(int frameWidth, int frameHeight, int W, int H, int count,
                                  const unsigned short* const* frames, unsigned int* picture, int blend)
{
    if (!picture || !frames || count <= 0 || W <= 0 || H <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return -2;
    // The whole list is checked before any allocation, so the loops below can use each index below
    // count.
    for (int i = 0; i < count; ++i)
        if (!frames[i])
            return -2;
    // A 1920 x 1080 frame on a strip 60 high becomes 106 wide. The minimum of 1 protects the
    // division W / tw for very narrow frames.
    const int tw = std::max(1, MP_truncToInt((float)frameWidth * (float)H / (float)frameHeight));
    uint64_t stripBytes = 0, thumbBytes = 0;
    if (!MP_CheckedSize4(W, H, 3, sizeof(unsigned short), &stripBytes) ||
        !MP_CheckedSize4(tw, H, 3, sizeof(unsigned short), &thumbBytes))
        return -1;
    unsigned short* strip = static_cast<unsigned short*>(std::malloc(stripBytes));
    unsigned short* first = static_cast<unsigned short*>(std::malloc(thumbBytes));
    unsigned short* second = static_cast<unsigned short*>(std::malloc(thumbBytes));
    // free accepts null, so one path releases whichever of the three buffers were obtained.
    if (!strip || !first || !second) {
        std::free(strip);
        std::free(first);
        std::free(second);
        return -1;
    }
    const int64_t stripValues = (int64_t)W * H * 3;
    std::fill(strip, strip + stripValues, kStripGrey);
    // n thumbnails fit side by side and t is the number of gaps between their left edges, at least
    // 1 so that a single thumbnail does not divide by zero. W = 800 and tw = 106 give n = 7 and t
    // = 6.
    const int n = std::max(1, W / tw), t = std::max(1, n - 1);
    auto resample = [&](int index, unsigned short* to) {
        MP_MT_zoomPreviewPicture(frames[index], to, 0, 0, 0, 0, (float)tw, (float)H, (float)tw, (float)frameWidth,
                                 (float)frameHeight, 0.0f, 0.0f, (float)frameWidth, (float)frameHeight);
    };
    for (int i = 0; i < n; ++i) {
        // The left edges are spread evenly from 0 to W - tw: in the example 0, 115, 231 and so on
        // to 694, so the last thumbnail ends at 800. The remaining gaps keep the grey.
        const int xi = MP_truncToInt((float)i / (float)t * (float)(W - tw));
        if (!blend) {
            // The left edge picks the frame: with 10 frames, xi = 347 gives 347 * 10 / 800 = 4.3,
            // frame 4.
            const int index = std::min(count - 1, MP_truncToInt((float)xi * (float)count / (float)W));
            resample(std::max(0, index), first);
        } else {
            // p is a position between frames. With 10 frames, xi = 347 gives p = 3.90, so frames 3
            // and 4 are mixed with D = 231 of 256 for the second. A single frame is mixed with
            // itself and stays unchanged.
            const float p = (float)xi * (float)std::max(1, count - 1) / (float)W;
            const int a = std::max(0, std::min(count - 1, MP_truncToInt(p)));
            const int b = std::max(0, std::min(count - 1, MP_truncToInt(p) + 1));
            const int D = MP_truncToInt((p - (float)a) * 256.0f);
            resample(a, first);
            resample(b, second);
            const int64_t values = (int64_t)tw * H * 3;
            for (int64_t k = 0; k < values; ++k)
                first[k] = (unsigned short)(((int)first[k] * (256 - D) + (int)second[k] * D) >> 8);
        }
        // Cuts a thumbnail wider than the strip; x0 - xi and x1 - xi are the matching columns
        // inside it.
        const int x0 = std::max(0, xi), x1 = std::min(W, xi + tw);
        for (int y = 0; y < H && x1 > x0; ++y)
            std::copy(first + ((int64_t)y * tw + (x0 - xi)) * 3, first + ((int64_t)y * tw + (x1 - xi)) * 3,
                      strip + ((int64_t)y * W + x0) * 3);
    }
    // Perforation: seven rows along each edge, with holes of 4 pixels every 8
    // in the middle three.
    for (int r = 0; r < 7; ++r) {
        const bool holeRow = r >= 3 && r <= 5;
        // The same row counted from the top and from the bottom; the test skips rows that a strip
        // under 7 pixels high does not have.
        for (int y : {r, H - 1 - r}) {
            if (y < 0 || y >= H)
                continue;
            unsigned short* row = strip + (int64_t)y * W * 3;
            for (int x = 0; x < W; ++x)
                if (!holeRow || ((x - 2) & 4) != 0)
                    row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = kStripGrey;
        }
    }
    MP_UI_ConvertRGB48toARGB8888(W, H, strip, picture);
    std::free(strip);
    std::free(first);
    std::free(second);
    return 0;
}

// ---- texture view ------------------------------------------------------------------------------

void MP_task_previewTextureView(TaskFuncParams tp)
{
    const TextureVars& v = *static_cast<const TextureVars*>(tp.vars);
    const MP_Letterbox& b = v.box;
    // With the box size plus one as divisor the position stays short of the texture's far edge:
    // the last column of a box 100 wide reads a texture 100 wide at 99 * 100 / 101 = 98.02.
    const float fw1 = (float)(b.width() + 1), fh1 = (float)(b.height() + 1);
    for (int y = tp.first; y < tp.end; ++y) {
        uint32_t* out = v.view + (int64_t)y * v.W;
        if (y < b.top || y >= b.bottom) {
            std::fill(out, out + v.W, v.background);
            continue;
        }
        std::fill(out, out + b.left, v.background);
        std::fill(out + b.right, out + v.W, v.background);
        const float tv = (float)(y - b.top) / fh1 * (float)v.height;
        for (int x = b.left; x < b.right; ++x) {
            const float tu = (float)(x - b.left) * (float)v.width / fw1;
            int r = 0, g = 0, bl = 0;
            switch (v.type) {
            case 0: {
                const uint32_t grey = clampByte(bilinearGreen(v, tu, tv) >> 8);
                out[x] = opaque(grey, grey, grey);
                break;
            }
            case 1:
                nearestTexel(v, tu, tv, &r, &g, &bl);
                // Values above 65279 have the high byte 0xFF, so red and blue may vary in their
                // low byte while green must be exactly 0.
                if (r > 65279 && bl > 65279 && g == 0) {
                    const uint32_t grey = ((x >> 3) & 1) == ((y >> 3) & 1) ? 0x2Fu : 0x4Fu;
                    out[x] = opaque(grey, grey, grey);
                } else {
                    out[x] = opaque(clampByte(r >> 8), clampByte(g >> 8), clampByte(bl >> 8));
                }
                break;
            case 2:
                nearestTexel(v, tu, tv, &r, &g, &bl);
                // Half the contrast around mid grey: 0 becomes 63 and 65535 becomes 191.
                out[x] = opaque(clampByte((r + 32767) >> 9), clampByte((g + 32767) >> 9), clampByte((bl + 32767) >> 9));
                break;
            case 3: {
                nearestTexel(v, tu, tv, &r, &g, &bl);
                // The shift by 9 averages the two channels and takes the high byte in one step;
                // two full channels give 131070 >> 9 = 255.
                const uint32_t grey = clampByte((r + g) >> 9);
                out[x] = opaque(grey, grey, grey);
                break;
            }
            default:
                break;  // other types leave the fitted area as it was
            }
        }
    }
}

int MP_UI_previewTextureView(int W, int H, unsigned int* view, int slot)
{
    const void* pixels = MP_UI_GetTexturePointer(slot);
    if (!view || !pixels)
        return 0;
    const int width = MP_UI_GetTextureSizeX(slot), height = MP_UI_GetTextureSizeY(slot);
    if (W <= 0 || H <= 0 || width <= 0 || height <= 0)
        return 0;
    TextureVars& v = s_texture;
    v.W = W;
    v.H = H;
    v.view = view;
    v.box = MP_calcLetterbox(W, H, width, height);
    v.width = width;
    v.height = height;
    v.type = MP_UI_GetTextureTyp(slot);
    // An item size of 3 selects the 8-bit readers, any other size the 16-bit ones.
    v.eightBit = MP_UI_GetTextureItemsize(slot) == 3;
    v.pixels = pixels;
    v.background = MP_backgroundWord();
    TaskFuncParams tp{};
    tp.vars = &s_texture;
    MP_RunPlainPass(MP_task_previewTextureView, tp, H);
    return 1;
}
