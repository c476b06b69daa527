/*
 * Estimates the noise of a 16-bit RGB picture from the mean absolute response of high-pass masks,
 * preferably inside squares with little detail. MP_UI_FindBestDeNoiseRectangles fills the global
 * NoiseGrid arrays; MP_MT_GetOptimizeDeNoiseValue then measures those squares in parallel at full
 * and, for large pictures, third size, or the whole picture if the grid is still empty.
 * MP_UI_ShowDeNoiseRectangles paints the chosen squares into a picture, so it too needs the search
 * to have run first. The grid and the pass variables V are shared and unlocked, so these calls
 * must not overlap.
 */
#include "blocks/MP_calc_denoise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/MP_calc.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_estimate.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_math.h"

// Number of valid entries in the arrays below. Zero means that no search has run, since a search
// leaves at least one entry.
int NoiseGridam = 0;
// Category 1..7 of each square; a lower number allows a smaller brightness range, so it marks a
// flatter square.
int NoiseGridk[MP_NOISEGRID_MAX];
// Edges are fractions of the picture size, so the same squares can be applied to the reduced copy.
float NoiseGridx1[MP_NOISEGRID_MAX];
float NoiseGridx2[MP_NOISEGRID_MAX];
float NoiseGridy1[MP_NOISEGRID_MAX];
float NoiseGridy2[MP_NOISEGRID_MAX];
float NoiseGridv[MP_NOISEGRID_MAX];
// The squares shown are those with categories from NoiseGridkmin to NoiseGridkmin +
// NoiseGridkspread.
int NoiseGridkmin = 7;
int NoiseGridkspread = 1;
float VarianceSum = 0.0f;

namespace {

// Turns the channel sums that the masks work on into channel means.
constexpr float kThird = 0.33333f;
constexpr float kInv65535 = 1.52590219e-05f;
// The square root of pi / 2, which turns the mean absolute value of Gaussian noise into its
// standard deviation.
constexpr float kSqrtHalfPi = 1.25331414f;

// ---- per-pixel arithmetic ---------------------------------------------------------

inline int P(const unsigned short* p, int w, int x, int y)
{
    // Returns the sum of the three channels, up to 196605, not their mean; users of the value
    // divide by 3 later.
    const unsigned short* q = p + ((size_t)y * w + x) * 3;
    return (int)q[0] + (int)q[1] + (int)q[2];
}

// The coefficients of both masks add up to 0 and are symmetric, so flat areas and even gradients
// give no response and what remains is noise and fine detail.
constexpr int kMask5[5][5] = {{0, -1, 2, -1, 0}, {-1, 2, -4, 2, -1}, {2, -4, 8, -4, 2}, {-1, 2, -4, 2, -1}, {0, -1, 2, -1, 0}};
constexpr int kMask7[7][7] = {{0, 0, 1, -2, 1, 0, 0},   {0, 1, -2, 4, -2, 1, 0},  {1, -2, 4, -8, 4, -2, 1},
                              {-2, 4, -8, 12, -8, 4, -2}, {1, -2, 4, -8, 4, -2, 1},  {0, 1, -2, 4, -2, 1, 0},
                              {0, 0, 1, -2, 1, 0, 0}};

// Reads two pixels each way without a bounds test, so the caller must keep that distance from the
// edges; mask7 needs three.
inline int mask5(const unsigned short* p, int w, int x, int y)
{
    int s = 0;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            if (kMask5[j][i]) s += kMask5[j][i] * P(p, w, x + i - 2, y + j - 2);
    return s;
}

inline int mask7(const unsigned short* p, int w, int x, int y)
{
    int s = 0;
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i)
            if (kMask7[j][i]) s += kMask7[j][i] * P(p, w, x + i - 3, y + j - 3);
    return s;
}

// Category limits: brightness window 1024 k .. 65536 - 1024 k and the range
// limit ((percent x 256) / 100) x 256.
constexpr int kRangePercent[7] = {10, 21, 33, 46, 60, 75, 91};

int categoryOf(int m, int r)
{
    // The first match wins, so the strictest category is found first. Example: m = 30000 and r =
    // 8000 fail category 1 (limit 6400) and pass category 2 (limit 13568). With m = 1500 the
    // brightness window of category 1 alone fits, so the same range returns 0. A range of 0, as in
    // a clipped area, never qualifies.
    for (int k = 1; k <= 7; ++k) {
        const int limit = ((kRangePercent[k - 1] * 256) / 100) * 256;
        if (1024 * k <= m && m < 65536 - 1024 * k && r > 0 && r < limit)
            return k;
    }
    return 0;
}

// ---- pass variables ------------------------------------------------------------------

struct PassVars {
    // The passes receive a pointer to the single instance V, so its fields must stay unchanged
    // until the running tasks have ended.
    const unsigned short* image;
    unsigned short* paint;
    const unsigned short* mask;
    int width, height, step, radius, d;
    // One slot per band, so that threads add up their responses without sharing a total.
    std::vector<float> bandSum;
};
PassVars V;

float bandWeight(int r) { return r == 1 ? 1.0f : (r == 2 ? 0.6f : 0.32f); }

template <int R>
void noiseBand(TaskFuncParams tp)
{
    const PassVars& v = *static_cast<PassVars*>(tp.vars);
    float sum = 0.0f;
    // Rows keep a margin of 3 for all mask sizes, columns only the mask's own radius. Sampling
    // restarts at the first row of each band, so with a step above 1 the rows visited depend on
    // how the picture is split.
    if (v.width >= 2 * R + 1)
        for (int y = std::max(tp.first, 3); y < std::min(tp.end, v.height - 3); y += v.step)
            for (int x = R; x <= v.width - 1 - R; x += v.step) {
                const int L = R == 1 ? MP_NoiseMask3x3(v.image, v.width, x, y)
                                     : (R == 2 ? mask5(v.image, v.width, x, y) : mask7(v.image, v.width, x, y));
                sum += (float)std::abs(L);
            }
    // The weight is applied to the band total, so VarianceSum already contains it.
    V.bandSum[tp.index] = sum * bandWeight(R);
}

void MP_task3x3_CalcOptimizeDeNoiseValue(TaskFuncParams tp) { noiseBand<1>(tp); }
void MP_task5x5_CalcOptimizeDeNoiseValue(TaskFuncParams tp) { noiseBand<2>(tp); }
void MP_task7x7_CalcOptimizeDeNoiseValue(TaskFuncParams tp) { noiseBand<3>(tp); }

void MP_task1_ShowDeNoiseRectangles(TaskFuncParams tp)
{
    const PassVars& v = *static_cast<PassVars*>(tp.vars);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * v.width + x;
            // Pixels inside the blurred squares keep their colours; the rest turn grey and lose
            // contrast.
            if (v.mask[i] > 12287)
                continue;
            unsigned short* q = v.paint + i * 3;
            const int lum = ((int)q[0] + 2 * (int)q[1] + (int)q[2]) >> 2;
            // Keeps a quarter of the distance from mid grey: white 65535 becomes 40959 and black
            // becomes 24575.
            const int g = ((lum - 32767) >> 2) + 32767;
            q[0] = q[1] = q[2] = (unsigned short)g;
        }
}

void MP_task2_ShowDeNoiseRectangles(TaskFuncParams tp)
{
    const PassVars& v = *static_cast<PassVars*>(tp.vars);
    const int w = v.width, h = v.height, d = v.d;
    // Uses the same threshold as the first pass, so the outline follows the border between
    // coloured and grey pixels.
    auto inside = [&](int x, int y) { return v.mask[(size_t)y * w + x] > 12287; };
    // A band paints its own rows only: the squares about the edge pixels up
    // to d + 1 rows beyond them, which the neighbouring band paints as well,
    // are cut to them, so no two threads write the same pixels.
    const int own0 = std::max(tp.first, 0), own1 = std::min(tp.end, h) - 1;
    // Also scans the rows up to d + 1 outside the band, because edge pixels there paint into this
    // band. The outermost picture rows are left out, as the test reads all four neighbours.
    for (int y = std::max(tp.first - d - 1, 1); y < std::min(tp.end + d + 1, h - 1); ++y)
        for (int x = 1; x < w - 1; ++x) {
            const int count = inside(x, y) + inside(x - 1, y) + inside(x + 1, y) + inside(x, y - 1) + inside(x, y + 1);
            // A count of 0 is fully outside and 5 fully inside; anything between lies on the edge.
            if (count < 1 || count > 4)
                continue;
            // Paints a square of 2d + 3 pixels a side: 3 for d = 0, 7 for a 4000-pixel picture
            // with d = 2.
            for (int yy = std::max(own0, y - d - 1); yy <= std::min(own1, y + d + 1); ++yy)
                for (int xx = std::max(0, x - d - 1); xx <= std::min(w - 1, x + d + 1); ++xx) {
                    unsigned short* q = v.paint + ((size_t)yy * w + xx) * 3;
                    q[0] = q[1] = q[2] = 53739;
                }
        }
}

// Measures the rectangle given in the task's band fields (x1 = xFirst, x2 = xEnd,
// y1 = first, y2 = end) and stores its value at the task's index.
void MP_MT_CalcOptimizeDeNoiseValuePattern3x3(TaskFuncParams tp)
{
    const PassVars& v = *static_cast<PassVars*>(tp.vars);
    // Each task writes only the element of its own index, so the parallel tasks need no lock.
    NoiseGridv[tp.index] = MP_CalcOptimizeDeNoiseValuePattern3x3(tp.xFirst, tp.xEnd, tp.first, tp.end, v.width,
                                                                   v.height, v.step, v.image);
}

// Weighted mean of the rectangle values measured on a picture of w x h.
float measureRectangles(int w, int h, const unsigned short* image, int step, float exponentScale)
{
    V.image = image;
    V.width = w;
    V.height = h;
    V.step = step;
    TaskFuncParams tp{};
    tp.vars = &V;
    const int n = MP_UI_GetIdealThreadCount();
    int queued = 0;
    for (int i = 0; i < NoiseGridam; ++i) {
        if (NoiseGridk[i] <= 0)
            continue;
        // Converts the stored fractions to pixels of the picture being measured, which may be the
        // reduced copy.
        tp.xFirst = (int)((float)w * NoiseGridx1[i]);
        tp.xEnd = (int)((float)w * NoiseGridx2[i]);
        tp.first = (int)((float)h * NoiseGridy1[i]);
        tp.end = (int)((float)h * NoiseGridy2[i]);
        tp.index = i;
        C_AddTask(MP_MT_CalcOptimizeDeNoiseValuePattern3x3, tp);
        // Waits after each n queued tasks, so at most one batch is outstanding.
        if (++queued % n == 0)
            C_WaitTasks();
    }
    // Collects the last, incomplete batch. The values must all be there before the mean is formed
    // and before V is filled for another picture.
    C_WaitTasks();
    float num = 0.0f, den = 0.0f;
    for (int i = 0; i < NoiseGridam; ++i) {
        if (NoiseGridk[i] <= 0)
            continue;
        // Flatter squares dominate: with scale 1 a category 7 square weighs 1 and a category 1
        // square e^6, about 403. A larger scale sharpens this preference.
        const float e = std::exp((float)(7 - NoiseGridk[i]) * exponentScale);
        num += e * NoiseGridv[i];
        den += e;
    }
    return den > 0.0f ? num / den : 0.0f;
}

// A third-size copy of the picture for the reduced measurements (null when
// the memory is not available).
unsigned short* reducedCopy(int width, int height, const unsigned short* image, int* w3, int* h3)
{
    // The block is sized for the full picture, so the third-size copy fits with room to spare. The
    // caller frees it.
    uint64_t bytes = 0;
    if (!MP_CheckedSize(width, height, 6, &bytes))
        return nullptr;
    auto* buffer = static_cast<unsigned short*>(std::malloc((size_t)bytes));
    if (!buffer)
        return nullptr;
    *w3 = (int)((float)width * 0.333f);
    *h3 = (int)((float)height * 0.333f);
    MP_MT_zoomPreviewPicture(image, buffer, 0, 0, 0, 0, *w3, *h3, *w3, width, height, 0.0f, 0.0f, (float)width,
                             (float)height);
    return buffer;
}

}  // namespace

void MP_UI_FindBestDeNoiseRectangles(int width, int height, const unsigned short* image)
{
    const double t0 = MP_UI_GetActualTime();
    // Squares are a fiftieth of the longer side but at least 20 pixels: a 4000 x 3000 picture gets
    // c = 80 and half = 40.
    int c = std::max(width, height) / 50;
    int half;
    if (c <= 19) {
        c = 20;
        half = 10;
    } else {
        half = c >> 1;
    }
    NoiseGridam = 0;
    // Splits the remainder that does not fill a whole square between both sides, which centres the
    // grid.
    const int oX = (width % c) / 2, oY = (height % c) / 2;
    const float rw = 1.0f / (float)width, rh = 1.0f / (float)height;
    if (image)
        for (int yc = oY + half; yc < height - half + oY; yc += c)
            for (int xc = oX + half; xc < width - half + oX; xc += c) {
                // Protects the fixed-size arrays; once they are full, the remaining squares are
                // ignored.
                if (NoiseGridam >= MP_NOISEGRID_MAX)
                    break;
                long long sum = 0;
                int count = 0, lo = 65535, hi = 0;
                for (int y = yc - half + 1; y <= yc + half - 1; ++y)
                    for (int x = xc - half + 1; x <= xc + half - 1; ++x) {
                        // A window that reaches past the picture is cut at its edges.
                        if (x < 0 || y < 0 || x >= width || y >= height)
                            continue;
                        const unsigned short* q = image + ((size_t)y * width + x) * 3;
                        const int s = (int)q[0] + (int)q[1] + (int)q[2];
                        sum += s >> 8;
                        // The range is taken from the channel mean of each pixel, so a difference
                        // between colours of equal mean does not count.
                        lo = std::min(lo, s / 3);
                        hi = std::max(hi, s / 3);
                        ++count;
                    }
                if (count == 0)
                    continue;
                // Brightness comes out in steps of 256: with all channels at 30000, s >> 8 is 351,
                // a third of it 117, and m is 29952.
                const int m = (int)((sum / 3 / count) * 256);
                const int k = categoryOf(m, hi - lo);
                if (k == 0)
                    continue;
                const int n = NoiseGridam++;
                NoiseGridk[n] = k;
                NoiseGridx1[n] = (float)(xc - half) * rw;
                NoiseGridx2[n] = (float)(xc + half) * rw;
                NoiseGridy1[n] = (float)(yc - half) * rh;
                NoiseGridy2[n] = (float)(yc + half) * rh;
            }
    // If no square qualifies, one around the centre, reaching c pixels each way, stands in with
    // category 1. The later measurement then still uses a rectangle instead of the whole picture.
    if (NoiseGridam == 0) {
        NoiseGridk[0] = 1;
        NoiseGridx1[0] = (float)(width / 2 - c) * rw;
        NoiseGridx2[0] = (float)(width / 2 + c) * rw;
        NoiseGridy1[0] = (float)(height / 2 - c) * rh;
        NoiseGridy2[0] = (float)(height / 2 + c) * rh;
        NoiseGridam = 1;
    }
    NoiseGridkmin = 7;
    for (int i = 0; i < NoiseGridam; ++i)
        if (NoiseGridk[i] >= 1 && NoiseGridk[i] < NoiseGridkmin)
            NoiseGridkmin = NoiseGridk[i];
    NoiseGridkspread = 0;
    // Widens the category window until it holds more than 15 squares, holds them all, or the
    // spread exceeds 7. The spread grows before the last two tests: three squares of category 2
    // end with a spread of 1, not 0.
    for (;;) {
        int count = 0;
        for (int i = 0; i < NoiseGridam; ++i)
            if (NoiseGridk[i] >= NoiseGridkmin && NoiseGridk[i] <= NoiseGridkmin + NoiseGridkspread)
                ++count;
        std::printf("NoiseGridkspread: %d - Count: %d\r\n", NoiseGridkspread, count);
        if (count > 15)
            break;
        ++NoiseGridkspread;
        if (NoiseGridkspread > 7 || count >= NoiseGridam)
            break;
    }
    std::printf("%11.4f ms Best Rectangles of %dx%d - Found: %d - Min.Category: %d\r\n",
                MP_UI_CalcTimeDifference(t0), c, c, NoiseGridam, NoiseGridkmin);
}

void MP_UI_ShowDeNoiseRectangles(int width, int height, unsigned short* image)
{
    const double t0 = MP_UI_GetActualTime();
    uint64_t bytes = 0;
    unsigned short* mask = nullptr;
    // Zeroed memory marks everything as outside. If it cannot be had, the picture stays as it was.
    if (image && width > 0 && height > 0 && MP_CheckedSize(width, height, 2, &bytes))
        mask = static_cast<unsigned short*>(std::calloc((size_t)width * height, 2));
    if (mask) {
        for (int i = 0; i < NoiseGridam; ++i) {
            if (NoiseGridk[i] < NoiseGridkmin || NoiseGridk[i] > NoiseGridkmin + NoiseGridkspread)
                continue;
            const int xa = std::clamp((int)((float)width * NoiseGridx1[i]), 0, width - 1);
            const int xb = std::clamp((int)((float)width * NoiseGridx2[i]), 0, width - 1);
            const int ya = std::clamp((int)((float)height * NoiseGridy1[i]), 0, height - 1);
            const int yb = std::clamp((int)((float)height * NoiseGridy2[i]), 0, height - 1);
            for (int y = ya; y <= yb; ++y)
                for (int x = xa; x <= xb; ++x)
                    mask[(size_t)y * width + x] = 32767;
        }
        // The blur rounds the corners and joins squares that lie close together. It works on
        // signed values, which is why the mark is 32767 and not 65535. Pictures under 50 pixels
        // have K = 0 and skip it.
        const int K = std::max(width, height) / 50;
        if (K > 0)
            MP_MT_BlurSignedShortBufferKernelSize(K, std::min(2, K), width, height, (short*)mask, (short*)mask, 2, 2);
        V.paint = image;
        V.mask = mask;
        V.width = width;
        V.height = height;
        V.d = std::max(width, height) / 2000;
        TaskFuncParams tp{};
        tp.vars = &V;
        // Dimming must come before the outline: in the other order, outline pixels outside the
        // mask would be dimmed from 53739 to 38010.
        MP_RunPlainPass(MP_task1_ShowDeNoiseRectangles, tp, height);
        MP_RunPlainPass(MP_task2_ShowDeNoiseRectangles, tp, height);
        std::free(mask);
    }
    std::printf("%11.4f ms MP_UI_ShowDeNoiseRectangles\r\n", MP_UI_CalcTimeDifference(t0));
}

float MP_MT_CalcOptimizeDeNoiseValue(int width, int height, const unsigned short* image, int step, int size)
{
    const double t0 = MP_UI_GetActualTime();
    const int s = std::max(step, 1);
    // Any size other than 5 or 7 is measured with the 3 x 3 mask.
    const int r = size == 5 ? 2 : (size == 7 ? 3 : 1);
    const int n = MP_UI_GetIdealThreadCount();
    VarianceSum = 0.0f;
    // Cleared on every call, so a band that does not run adds nothing from an earlier measurement.
    V.bandSum.assign((size_t)n, 0.0f);
    if (image && height > 0) {
        V.image = image;
        V.width = width;
        V.height = height;
        V.step = s;
        TaskFuncParams tp{};
        tp.vars = &V;
        MP_RunPlainPass(r == 1 ? MP_task3x3_CalcOptimizeDeNoiseValue
                               : (r == 2 ? MP_task5x5_CalcOptimizeDeNoiseValue : MP_task7x7_CalcOptimizeDeNoiseValue),
                        tp, height);
        for (int i = 0; i < n; ++i)
            VarianceSum += V.bandSum[i];
    }
    // Approximates 6 x the number of sampled positions: 1006 x 806 pixels at step 1 give 5988 x
    // 798. Both factors are tested for themselves below, since two negative ones, as for a 6 x 6
    // picture, would multiply to a positive divisor.
    const long long Da = 6 * ((width - 6) / s) - 12, Db = (height - 6) / s - 2;
    const long long D = Da * Db;
    const float v = Da > 0 && Db > 0 ? kThird * VarianceSum * kInv65535 * kSqrtHalfPi / (float)D : 0.0f;
    if (MP_UI_GetAnimMode() != 1)
        std::printf("%11.4f ms Estimate DeNoise (%dx%d) - %f\r\n", MP_UI_CalcTimeDifference(t0), 2 * r + 1, 2 * r + 1,
                    v * 10.0f * 100.0f * 0.5f);
    return v * 10.0f;
}

float MP_CalcOptimizeDeNoiseValuePattern3x3(int x1, int x2, int y1, int y2, int width, int height, int step,
                                            const unsigned short* image)
{
    const int s = std::max(step, 1);
    // Keeps the mask's one-pixel reach inside the picture; x2 and y2 are exclusive. The function
    // changes no shared state, so several rectangles can be measured at the same time.
    const int xa = std::max(x1, 1), xb = std::min(x2, width - 1);
    const int ya = std::max(y1, 1), yb = std::min(y2, height - 1);
    float S = 0.0f;
    if (image)
        for (int y = ya; y < yb; y += s)
            for (int x = xa; x < xb; x += s)
                S += (float)std::abs(MP_NoiseMask3x3(image, width, x, y));
    // The same kind of divisor as for the whole picture: an 80 x 80 rectangle at step 1 gives 76 x
    // 456. Rectangles too small for it return 0.
    const long long Da = (yb - ya - 2) / s - 2, Db = 6 * ((xb - xa - 2) / s) - 12;
    const long long D = Da * Db;
    return Da > 0 && Db > 0 ? S * kThird * kInv65535 * kSqrtHalfPi / (float)D * 10.0f : 0.0f;
}

float MP_MT_GetOptimizeDeNoiseValue(int width, int height, const unsigned short* image, int step)
{
    const double t0 = MP_UI_GetActualTime();
    float v;
    if (NoiseGridam == 0) {
        v = MP_MT_CalcOptimizeDeNoiseValue(width, height, image, step, 3);
        int w3 = 0, h3 = 0;
        if (unsigned short* buffer = reducedCopy(width, height, image, &w3, &h3)) {
            const float vr = MP_MT_CalcOptimizeDeNoiseValue(w3, h3, buffer, step, 3);
            // Noise that survives the reduction is coarse; it can raise the estimate to the
            // average of both but never lower it.
            if (vr > v)
                v = 0.5f * vr + 0.5f * v;
            std::free(buffer);
        }
    } else {
        v = measureRectangles(width, height, image, step, 1.0f);
        std::printf("Estimate DeNoise (100%%) - %f\r\n", v * 100.0f * 0.5f);
        int w3 = 0, h3 = 0;
        unsigned short* buffer = nullptr;
        // Smaller pictures are judged at full size alone; buffer then stays null, as it does when
        // memory runs out.
        if (width >= 1050 && height >= 1051)
            buffer = reducedCopy(width, height, image, &w3, &h3);
        if (buffer) {
            const float vr = measureRectangles(w3, h3, buffer, step, 1.25f);
            std::printf("Estimate DeNoise ( 33%%) - %f\r\n", vr * 100.0f * 0.5f);
            // Adds about a third of what exceeds twice the full-size value: v = 0.1 and vr = 0.5
            // give 0.1 + 0.3 x 0.333, about 0.2.
            if (vr > 2.0f * v) {
                std::printf("Adapting Noise value from %f to ", v * 100.0f * 0.5f);
                v = (vr - 2.0f * v) * 0.333f + v;
                std::printf("%f\n", v * 100.0f * 0.5f);
            }
            std::free(buffer);
        }
    }
    // 1102500 is 1050 x 1050. Smaller pictures get a lower result by the square root of their
    // share: 525 x 525 has a = 0.25 and is halved. Larger ones are not raised.
    const float a = std::clamp((float)width * (float)height / 1102500.0f, 0.0f, 1.0f);
    const float result = std::clamp(std::sqrt(a) * v * 0.5f, 0.0f, 1.999f);
    std::printf("%11.4f ms Estimate DeNoise (All) - %f\r\n", MP_UI_CalcTimeDifference(t0), result * 100.0f);
    return result;
}

float MP_UI_CalcDetailValue(int width, int height, const unsigned short* image, int step)
{
    const double t0 = MP_UI_GetActualTime();
    const int s = std::max(step, 1);
    float D = 0.0f, Lm = 0.0f;
    if (height - 1 > 1 && image) {
        // Sums are kept in double, because a float would lose small responses once the total over
        // millions of pixels is large.
        double S = 0.0, T = 0.0;
        long long n = 0;
        for (int y = 1; y < height - 1; y += s)
            for (int x = 1; x < width - 1; x += s) {
                S += std::abs(MP_NoiseMask3x3(image, width, x, y));
                T += P(image, width, x, y);
                ++n;
            }
        // 196605 is 3 x 65535, which brings the three-channel responses to unit scale.
        D = (float)(S / 196605.0);
        if (n >= 1) {
            D /= (float)n;
            Lm = (float)(T / 3.0 / 65535.0 / (double)n);
        } else {
            Lm = (float)(T / 3.0 / 65535.0);
        }
    }
    // The last number printed divides the detail by 1 - |0.5 - Lm|, so it is unchanged at mid
    // brightness and doubled at black or white. This goes to the trace alone; the function returns
    // the unadjusted D.
    std::printf("%11.4f ms MP_UI_CalcDetailValue - %f L:%f -> %f\r\n", MP_UI_CalcTimeDifference(t0), D, Lm,
                D / (0.5f - std::fabs(0.5f - Lm) + 0.5f));
    return D;
}
