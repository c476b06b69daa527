/*
 * Measures a 16-bit RGB picture and returns one float for each property. Each measurement adds up
 * a value over a grid of sample pixels, then scales the sum and divides it by a figure based on
 * the sample count. Sharpness, noise and contrast apply 3 x 3 masks to the channel sums, while
 * brightness and colourfulness look at single pixels. Contrast first makes a reduced copy in a
 * buffer from MP_UpdateBuffer and measures that instead.
 */
#include "blocks/MP_calc_estimate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/MP_calc.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_math.h"

namespace {

// These factors turn a channel sum into a mean, bring 16-bit values to the range 0 to 1, and
// convert the mean absolute value of zero-mean Gaussian noise into its standard deviation (the
// square root of pi / 2).
constexpr float kThird = 0.33333f;
constexpr float kInv65535 = 1.52590219e-05f;
constexpr float kSqrtHalfPi = 1.25331414f;

inline int S(const unsigned short* p, int w, int x, int y)
{
    const unsigned short* q = p + ((size_t)y * w + x) * 3;
    return (int)q[0] + (int)q[1] + (int)q[2];
}

// Eight-neighbour Laplacian of the channel sums.
inline int laplacian(const unsigned short* p, int w, int x, int y)
{
    // The weights add up to zero, so a flat area gives 0. The pixel must have neighbours on all
    // sides.
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                n += S(p, w, x + dx, y + dy);
    return 8 * S(p, w, x, y) - n;
}

}  // namespace

// The mask is the second difference (1, -2, 1) applied across and down. Even ramps and straight
// horizontal or vertical edges therefore cancel, while a lone pixel brighter by d gives 4d.
int MP_NoiseMask3x3(const unsigned short* p, int w, int x, int y)
{
    return 4 * S(p, w, x, y) - 2 * (S(p, w, x - 1, y) + S(p, w, x + 1, y) + S(p, w, x, y - 1) + S(p, w, x, y + 1)) +
           S(p, w, x - 1, y - 1) + S(p, w, x + 1, y - 1) + S(p, w, x - 1, y + 1) + S(p, w, x + 1, y + 1);
}

namespace {

// The callers measure previews of several hundred pixels per side; pictures
// too small for the normalisation give 0 instead of a division by zero or a
// negative count.
inline float normalised(float sum, float factor, long long a, long long b)
{
    // Each count is tested by itself because two negative ones would pass as a positive product: a
    // 3 x 3 picture at step 1 gives -6 and -1 in the noise estimate.
    return a > 0 && b > 0 ? sum * factor / (float)(a * b) : 0.0f;
}

void trace(const char* fmt, double t0, float value)
{
    if (MP_UI_GetShowExexcuteKernelOutput() != 0 && MP_UI_GetAnimMode() != 1)
        std::printf(fmt, MP_UI_CalcTimeDifference(t0), value);
}

// The step must be at least 1 or the loops would not end. The limits keep the mask inside the
// picture, so a side under 3 pixels adds nothing.
float noiseSum(const unsigned short* p, int w, int h, int s)
{
    float sum = 0.0f;
    for (int y = 1; y <= h - 2; y += s)
        for (int x = 1; x <= w - 2; x += s)
            sum += (float)std::abs(MP_NoiseMask3x3(p, w, x, y));
    return sum;
}

}  // namespace

float MP_UI_CalcOptimizeSharpenValue(int width, int height, int step, const unsigned short* pixels)
{
    const double t0 = MP_UI_GetActualTime();
    float sum = 0.0f;
    if (pixels && step > 0)
        for (int y = 1; y <= height - 2; y += step)
            for (int x = 1; x <= width - 2; x += step)
                sum += (float)std::abs(laplacian(pixels, width, x, y));
    // The divisor is laid out for every third pixel: a 302 x 302 picture gives 98 * 588.
    const float est = normalised(sum, kThird * kInv65535 * kSqrtHalfPi, (height - 2) / 3 - 2, 6 * ((width - 2) / 3) - 12);
    trace("%11.4f ms Estimate Sharpen - %f\r\n", t0, est);
    return est;
}

float MP_UI_CalcOptimizeGammaValue(int width, int height, const unsigned short* pixels)
{
    const double t0 = MP_UI_GetActualTime();
    float sum = 0.0f;
    if (pixels)
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2)
                sum += (float)S(pixels, width, x, y);
    // Every second pixel in both directions is a quarter of the picture: 400 x 300 gives 200 * 300
    // / 2 = 30000 samples.
    const long long D = ((long long)(width / 2) * height) / 2;
    const float est = normalised(sum, kThird * kInv65535, D, 1);
    trace("%11.4f ms Estimate Gamma - %f\r\n", t0, est);
    return est;
}

float MP_UI_CalcOptimizeColorValue(int width, int height, const unsigned short* pixels)
{
    const double t0 = MP_UI_GetActualTime();
    float sum = 0.0f;
    if (pixels)
        for (int y = 0; y <= height - 1; y += 3)
            for (int x = 0; x <= width - 1; x += 3) {
                const unsigned short* q = pixels + ((size_t)y * width + x) * 3;
                const float m = (float)S(pixels, width, x, y) * kThird;
                const int l = (int)m;
                // The channels' distances from the mean are taken relative to that mean, so
                // brightness largely drops out. For (30000, 15000, 0) d is 30001 and the quotient
                // about 2. The 0.001 avoids dividing by zero on black.
                const int d = std::abs(l - (int)q[1]) + std::abs(l - (int)q[0]) + std::abs(l - (int)q[2]);
                sum += (float)d / (m + 0.001f);
            }
    const long long D = ((long long)width * height) / 9;
    const float est = D > 0 ? kThird * sum / (float)D : 0.0f;
    trace("%11.4f ms Estimate Color - %f\r\n", t0, est);
    return est;
}

float MP_UI_CalcOptimizeDeNoiseValue(int width, int height, const unsigned short* pixels, int step)
{
    const double t0 = MP_UI_GetActualTime();
    const int s = step < 1 ? 1 : step;
    const float sum = pixels ? noiseSum(pixels, width, height, s) : 0.0f;
    const float est = normalised(sum, kThird * kInv65535 * kSqrtHalfPi, 6 * ((width - 2) / s) - 12, (height - 2) / s - 2);
    trace("%11.4f ms Estimate DeNoise - %f\r\n", t0, est);
    // The caller gets ten times the value that trace prints.
    return est * 10.0f;
}

float MP_UI_CalcOptimizeContrastValue(int width, int height, const unsigned short* pixels)
{
    const double t0 = MP_UI_GetActualTime();
    float fw = (float)width, fh = (float)height;
    // Both sides shrink by 5 percent a round, keeping the proportions: 1000 x 1000 takes nine
    // rounds and ends at 630 x 630.
    while (fw * fh > 400000.0f) {
        fw *= 0.95f;
        fh *= 0.95f;
    }
    int w2 = (int)fw, h2 = (int)fh;
    if (w2 < 0) w2 = 1;
    if (h2 < 0) h2 = 1;
    uint64_t bytes = 0;
    unsigned short* reduced = nullptr;
    if (pixels && MP_CheckedSize(w2, h2, 6, &bytes))
        reduced = static_cast<unsigned short*>(MP_UpdateBuffer((size_t)bytes));
    // A null picture or a missing buffer yields 0.01, not 0.
    if (!reduced) {
        trace("%11.4f ms Estimate Contrast - %f\r\n", t0, 0.01f);
        return 0.01f;
    }
    MP_MT_zoomPreviewPicture(pixels, reduced, 0, 0, 0, 0, w2, h2, w2, width, height, 0.0f, 0.0f, (float)width,
                             (float)height);
    // Each inner pixel of the reduced copy is sampled, hence the divisor without a step: 626 *
    // 3756 for 630 x 630.
    const float sum = noiseSum(reduced, w2, h2, 1);
    const float est = normalised(sum, kThird * kInv65535 * kSqrtHalfPi, h2 - 4, 6 * w2 - 24);
    trace("%11.4f ms Estimate Contrast - %f\r\n", t0, est);
    return est;
}
