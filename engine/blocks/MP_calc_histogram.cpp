#include "blocks/MP_calc_histogram.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/MP_calc.h"

namespace {

const uint32_t kBackground = 0xFF202020u;
const uint32_t kGrid = 0xFF606060u;

inline int clampComponent(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Dotted grid: rows H - 1 - k * gh and columns k * gw, every second pixel.
// Without the full grid only the frame lines that occur in these sequences.
// A picture narrower or lower than 5 pixels would have a step of 0 (a line
// repeated for ever); its step is 1 instead.
void paintGrid(uint32_t* picture, int stride, int W, int H, bool full)
{
    const int gh = H / 5 > 0 ? H / 5 : 1;
    const int gw = W / 5 > 0 ? W / 5 : 1;
    for (int row = H - 1; row >= 0; row -= gh) {
        if (!full && row != H - 1 && row != 0)
            continue;
        uint32_t* p = picture + (int64_t)row * stride;
        for (int x = 0; x < W; x += 2)
            p[x] = kGrid;
    }
    for (int col = 0; col < W; col += gw) {
        if (!full && col != 0 && col != W - 1)
            continue;
        for (int y = 0; y < H; y += 2)
            picture[(int64_t)y * stride + col] = kGrid;
    }
}

// Bin of a 16-bit value (integer form up to 16383 bins, floats above),
// held inside the bins when the luminance weights sum above 1.
inline int clampBin(int64_t b, int W) { return b < 0 ? 0 : (b > W - 1 ? W - 1 : (int)b); }

// Top row of a bar of value v on the scale M.
inline int topRow(int64_t v, int64_t M, int H) { return H - MP_truncToInt((float)v / (float)M * (float)H); }

}  // namespace

int MP_lineToArgbPitchBuffer(unsigned int* picture, int stride, int width, int height, int red, int green, float x0,
                             float y0, float x1, float y1, int blue)
{
    if (!picture)
        return -2;
    const float dx = x1 - x0, dy = y1 - y0;
    float length = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(length))
        return 0;
    int steps;
    if (length == 0.0f) {
        steps = 1;
        length = 1.0f;
    } else {
        steps = MP_truncToInt(length);
    }
    const uint32_t word = 0xFF000000u | (uint32_t)clampComponent(red) << 16 | (uint32_t)clampComponent(green) << 8 |
                          (uint32_t)clampComponent(blue);
    const int n = steps < height ? steps : height;
    for (int s = 0; s < n; ++s) {
        const int px = MP_truncToInt(x0 + dx / length * ((float)s + 0.5f));
        const int py = MP_truncToInt(y0 + dy / length * ((float)s + 0.5f));
        if (px >= 0 && px < width && py >= 0 && py < height)
            picture[(int64_t)py * stride + px] = word;
    }
    return 0;
}

int MP_UI_calcHistogram(const unsigned short* image, unsigned int* picture, int stride, int imageWidth,
                        int imageHeight, int W, int H, int luminance, int red, int green, int blue, int cumulative,
                        int gridMode)
{
    if (!picture)
        return -2;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            picture[(int64_t)y * stride + x] = kBackground;
    const bool fullGrid = gridMode == 1;
    paintGrid(picture, stride, W, H, fullGrid);
    if (!image)
        return -2;
    if (W <= 0 || H <= 0)
        return 0;

    const int r = W <= 49 ? 0 : (W / 150 > 1 ? W / 150 : 1);

    // Luminance, red, green, blue and the smoothing scratch, W + 1 bins each,
    // all cleared (the bin after the last is read when the scale range is empty).
    uint64_t bytes = 0;
    if (!MP_CheckedSize((int64_t)W + 1, 5, (int64_t)sizeof(int64_t), &bytes))
        return -1;
    int64_t* block = (int64_t*)std::calloc(1, (size_t)bytes);
    if (!block)
        return -1;
    int64_t* bins[4] = {block, block + (W + 1), block + 2 * (W + 1), block + 3 * (W + 1)};
    int64_t* lumBins = bins[0];
    int64_t* redBins = bins[1];
    int64_t* greenBins = bins[2];
    int64_t* blueBins = bins[3];
    int64_t* scratch = block + 4 * (W + 1);

    // Counting.
    float lr = 0.0f, lg = 0.0f, lb = 0.0f;
    MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    const int xs = imageWidth / 150 < 4 ? 4 : imageWidth / 150;
    const int ys = imageHeight / 150 < 4 ? 4 : imageHeight / 150;
    const int64_t wr = (int)(lr * 256.0f), wg = (int)(lg * 256.0f), wb = (int)(lb * 256.0f);
    for (int y = 0; y < imageHeight; y += ys)
        for (int x = 0; x < imageWidth; x += xs) {
            const unsigned short* p = image + ((int64_t)y * imageWidth + x) * 3;
            const int64_t R = p[0], G = p[1], B = p[2];
            if (W <= 16383) {
                ++redBins[(R * W) >> 16];
                ++greenBins[(G * W) >> 16];
                ++blueBins[(B * W) >> 16];
                const int64_t l = (G * wg + R * wr + B * wb) >> 8;
                ++lumBins[clampBin((l * W) >> 16, W)];
            } else {
                const float fw = (float)W;
                ++redBins[clampBin(MP_truncToInt((float)R / 65536.0f * fw), W)];
                ++greenBins[clampBin(MP_truncToInt((float)G / 65536.0f * fw), W)];
                ++blueBins[clampBin(MP_truncToInt((float)B / 65536.0f * fw), W)];
                const float l = (float)R * lr + (float)G * lg + (float)B * lb;
                ++lumBins[clampBin(MP_truncToInt(l / 65536.0f * fw), W)];
            }
        }

    // Smoothing, in the order red, green, blue, luminance.
    if (r > 0) {
        int64_t* order[4] = {redBins, greenBins, blueBins, lumBins};
        for (int64_t* b : order) {
            for (int j = 0; j < W; ++j) {
                int64_t sum = 0;
                for (int k = -r; k <= r; ++k) {
                    const int idx = j + k < 0 ? 0 : (j + k > W - 1 ? W - 1 : j + k);
                    sum += 64 * b[idx];
                }
                scratch[j] = sum / (2 * r + 1);
            }
            for (int j = 0; j < W; ++j)
                b[j] = scratch[j];
        }
    }

    if (cumulative)
        for (int64_t* b : bins)
            for (int j = 1; j < W; ++j)
                b[j] += b[j - 1];

    // Scale: the largest inner bin of the enabled channels; the end bins,
    // where clipped pixels pile up, never set it.
    const bool on[4] = {luminance != 0, red != 0, green != 0, blue != 0};
    int64_t M = 1;
    const int lo = r + 1, hi = W - r - 2;
    for (int c = 0; c < 4; ++c) {
        if (!on[c])
            continue;
        if (lo <= hi) {
            for (int j = lo; j <= hi; ++j)
                if (bins[c][j] > M)
                    M = bins[c][j];
        } else if (lo <= W && bins[c][lo] > M) {
            M = bins[c][lo];
        }
    }

    // Bars: colour channels brightened where their bar reaches, the
    // luminance area as grey on top.
    for (int i = 0; i < W; ++i) {
        const int c = (int)((float)i / (float)W * 255.0f);
        int top[4];
        int smallest = H;
        for (int ch = 0; ch < 4; ++ch) {
            top[ch] = on[ch] ? topRow(bins[ch][i], M, H) : H;
            if (on[ch] && top[ch] < smallest)
                smallest = top[ch];
        }
        const int bandStart = smallest > 0 ? smallest : 0;
        const int lumTop = top[0] > 0 ? top[0] : 0;
        const int bandEnd = on[0] ? lumTop : H;
        for (int y = bandStart; y < bandEnd; ++y) {
            uint32_t* p = picture + (int64_t)y * stride + i;
            uint32_t word = *p;
            for (int ch = 1; ch < 4; ++ch) {
                if (!on[ch] || !(top[ch] < y))
                    continue;
                const int shift = 16 - 8 * (ch - 1);  // red 16, green 8, blue 0
                int v = (int)((word >> shift) & 0xFF) + c;
                if (v > 255)
                    v = 255;
                word = (word & ~(0xFFu << shift)) | (uint32_t)v << shift;
            }
            *p = word;
        }
        if (on[0])
            for (int y = lumTop; y < H; ++y)
                picture[(int64_t)y * stride + i] = 0xFF000000u | (uint32_t)c << 16 | (uint32_t)c << 8 | (uint32_t)c;
    }

    // Outlines in the order red, green, blue, luminance.
    struct Outline {
        int channel, r, g, b;
    };
    const Outline outlines[4] = {{1, 255, 0, 0}, {2, 0, 255, 0}, {3, 0, 0, 255}, {0, 255, 255, 255}};
    auto outlineRow = [&](int64_t v) {
        return (float)(H - MP_truncToInt((float)v / (float)M * (float)H - 0.9f));
    };
    for (int j = 0; j + 1 < W; ++j)
        for (const Outline& o : outlines) {
            if (!on[o.channel])
                continue;
            const int64_t* b = bins[o.channel];
            MP_lineToArgbPitchBuffer(picture, stride, W, H, o.r, o.g, (float)j, outlineRow(b[j]), (float)(j + 1),
                                     outlineRow(b[j + 1]), o.b);
        }

    paintGrid(picture, stride, W, H, fullGrid);
    std::free(block);
    return 0;
}
