/*
 * Enlarges a 16-bit three-channel picture by repeated doubling, with detail learned from the
 * picture itself. In a pass, 2x2 windows of a half-size copy become dictionary keys, and the 2x2
 * windows at the same place in the source become their values. Windows of the source then add the
 * closest entry's values, or their own mean, to 2x2 blocks of srimage. Border filling, colour
 * normalisation, a final resample and grain follow. Pictures, dictionary and pass variables are
 * file-wide state, so runs must not overlap, and tasks must be waited for before that state
 * changes.
 */
#include "blocks/MP_superresolution.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "core/MP_dispatch.h"
#include "core/MP_paramrows.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/tone/MP_tone_rows.h"

// ---- state ----------------------------------------------------------------------------

uint16_t* srimage = nullptr;
// Size of srimage in pixels; replaced together with the pointer, because the tasks compute their
// row offsets from it.
int srsizex = 0, srsizey = 0;
int srdestsizex = 0, srdestsizey = 0;
// The source of the current doubling, owned here. The effects, the mirroring and the flipping
// change it in place, and from the second doubling on it is the previous srimage.
uint16_t* originalcopy = nullptr;
uint16_t* scaled = nullptr;
// SRmse is the summed squared difference, on 12-bit values, at which a search stops early: 0x4000
// is reached when all four values differ by 64 (4 * 64 * 64 = 16384). SReq is the mean deviation
// below which a window counts as flat, SRbc the reach of the class search, SRpr selects the key
// bits. Each run overwrites all four.
int SRmse = 0x4000, SReq = 0x300, SRbc = 25, SRpr = 0xF800;
int SRmaxpatches = 0x800000;
// Atomic because the prediction tasks of a chunk add their counts to it concurrently.
std::atomic<int> cc_count{0};

// Entry k of a row names the window pixel (0 top left, 1 top right, 2 bottom left, 3 bottom right)
// that goes to place k. The order of the rows matters because callers use a prefix: row 0 is the
// identity, rows 1 to 5 add mirror, flip, half turn and the two quarter turns, and all 24 rows are
// every permutation of four.
const int MP_SR_Orientation[24][4] = {
    {0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1},
    {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1}, {1, 0, 2, 3},
    {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 2, 0}, {2, 0, 1, 3}, {2, 1, 0, 3}, {2, 1, 3, 0},
    {2, 3, 1, 0}, {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1},
};

namespace {

// ---- the dictionary ------------------------------------------------------------------------
// Keys index the slots directly. Only the slots a key can reach are held
// (2^20, 2^24 or 2^28 for 5, 6 or 7 key bits per value); `patches` keeps the
// nominal size that the class capacity derives from.
int patches = 0;
int64_t heldSlots = 0;
// The window that first reached the slot, in 16 bits while learning; finalising packs the used
// slots to the front and reduces the values to 12 bits.
uint16_t* patch = nullptr;     // 4 per slot
// While learning, the sums of the top bytes of the full-size windows; after finalising, their
// averages in the 16-bit scale, already divided by 2^shift.
uint16_t* patchsum = nullptr;  // 4 per slot
// Samples per slot; a slot is in use only when this is above zero, which is why this array must
// start zeroed.
int* patchsumc = nullptr;
// Mean of the slot's first window in the 16-bit scale; a quarter of it gives the class.
int* patchl = nullptr;
int patchcount = 0;
int maxperclass = 0;
int* patchclasses = nullptr;  // the classes' entries, one group after another
// Number of entries of each class and, in the next array, where its group starts in patchclasses.
int patchclassesam[16384];
int patchclassesidx[16384];

constexpr int kClasses = 16384;
// Six bytes a pixel times this count is 2147483646, just inside the int range. A doubling that has
// reached this many pixels is not doubled again.
constexpr double kMaxPixels = 357913941.0;

// The allocator leaves either all five arrays or none, so this one test covers every access to the
// dictionary.
bool dictionaryReady() { return patch && patchsum && patchsumc && patchl && patchclasses; }

// Key bits per window value. Any other setting gives 0, with which nothing is learned and each
// block falls back to its window's mean.
int keyBits(int pr)
{
    switch (pr) {
    case 0xF800: return 5;
    case 0xFC00: return 6;
    case 0xFE00: return 7;
    default: return 0;
    }
}

// Allocation of a checked 64-bit size; refused sizes count as failures.
void* checkedAlloc(int64_t a, int64_t b, int64_t c, bool zero)
{
    uint64_t bytes = 0;
    // A size of zero is refused as well, so null has one meaning for the callers: no usable
    // buffer. Buffers from here are released with std::free.
    if (!MP_CheckedSize(a, b, c, &bytes) || bytes == 0)
        return nullptr;
    return zero ? std::calloc(1, (size_t)bytes) : std::malloc((size_t)bytes);
}

// Stays set until the next run begins, so a failure in any step reaches the return value although
// the run goes on. A plain bool is enough because no task writes it.
bool s_allocationFailed = false;

uint16_t* copyOf(const uint16_t* src, int w, int h)
{
    // Six bytes are one pixel of three 16-bit channels. The caller owns the copy.
    uint16_t* p = static_cast<uint16_t*>(checkedAlloc(w, h, 6, false));
    if (p)
        std::memcpy(p, src, (size_t)w * (size_t)h * 6);
    else
        s_allocationFailed = true;
    return p;
}

double stopwatch() { return MP_UI_GetActualTime(); }
void printTime(double t0, const char* what)
{
    std::printf("%11.4f ms %s\r\n", MP_UI_CalcTimeDifference(t0), what);
}

// ---- pass variables ------------------------------------------------------------------------

struct SRVars {
    // resampler
    const uint16_t* zsrc;
    uint16_t* zdst;
    int tw, th, trow, sw, sh;
    float x0, y0, x1, y1;
    // dictionary and prediction
    const uint16_t* image;
    int width, height, halfWidth, halfHeight;
    // Transforms run from firstTransform up to but not including endTransform. shift divides each
    // pass's contribution by 2^shift, so that 2^shift passes add up to one full picture.
    int orientations, firstTransform, endTransform, bits, shift;
    // normalisation and grain
    const uint16_t* colour;
    int colourWidth, colourHeight;
    float grain;
};
SRVars s_vars;

inline const SRVars& varsOf(const TaskFuncParams& tp) { return *static_cast<const SRVars*>(tp.vars); }

// ---- channel transforms ------------------------------------------------------------------

inline int transformValue(int t, const uint16_t* p, const int mn[3], const int mx[3])
{
    const int R = p[0], G = p[1], B = p[2];
    switch (t) {
    case 0: return R;
    case 1: return G;
    case 2: return B;
    case 3: return (R + G + B) / 3;
    case 4: return (R + G) >> 1;
    case 5: return (R + B) >> 1;
    case 6: return (G + B) >> 1;
    case 7: return (2 * R + G + B) >> 2;
    case 8: return (R + 2 * G + B) >> 2;
    case 9: return (R + G + 2 * B) >> 2;
    // Products use 12-bit factors so that they fit an int, and the shift by 8 returns them to 16
    // bits. With R = 0x8000 this is 2048 * 2048 >> 8 = 16384: half times half gives a quarter.
    case 10: return ((R >> 4) * (R >> 4)) >> 8;
    case 11: return ((G >> 4) * (G >> 4)) >> 8;
    case 12: return ((B >> 4) * (B >> 4)) >> 8;
    case 13: return ((R >> 4) * (G >> 4)) >> 8;
    case 14: return ((R >> 4) * (B >> 4)) >> 8;
    case 15: return ((G >> 4) * (B >> 4)) >> 8;
    case 16: return std::abs(R - G);
    case 17: return std::abs(R - B);
    case 18: return std::abs(G - B);
    // Absolute channel differences: grey areas give zeros, so only colour edges pass the flatness
    // test here.
    case 19: return R - mn[0];
    case 20: return G - mn[1];
    case 21: return B - mn[2];
    // The window's darkest value of the channel moves to 0; the cases from 22 on move its
    // brightest value to 65535. mn and mx must therefore come from the same window as p.
    case 22: return R + 65535 - mx[0];
    case 23: return G + 65535 - mx[1];
    default: return B + 65535 - mx[2];
    }
}

// ---- the film-grain hash -------------------------------------------------------------------

inline int grainNoise(uint32_t x, uint32_t y)
{
    const uint32_t a1 = 0xA3117u * y + 0xC0DC02u + x * (0xC8B3u * y + 0x89FB1u);
    const uint32_t a2 = 7u * y + 0xECu + x * (y + 0x11u);
    const uint32_t b1 = 0xD180F7u * y + 0x2487059Au + x * (0x51C1Fu * y + 0xBD107Bu);
    const uint32_t b2 = 0x35u * y + 0x15D0u + x * (y + 0x61u);
    const uint32_t c1 = 0xAD369u * y + 0x1A4CB82u + x * (0x787Fu * y + 0xDA663u);
    const uint32_t c2 = 19u * y + 0x2E4u + x * (y + 0x1Fu);
    const uint32_t d1 = 0x8A9479u * y + 0x26C41D34u + x * (0x47867u * y + 0xECED53u);
    const uint32_t d2 = 0x43u * y + 0x7D8u + x * (y + 0x17u);
    const uint32_t e1 = 0x6D1D005Bu * y + 0x1F5247E9u;
    const uint32_t e2 = 0xDAFDAEB9u * y + 0xC4C2DF3u;
    const uint32_t e3 = (0x42A83u * y + 0x5C2F7A1u) * 0x93FC3BA1u;
    const uint32_t e4 = (0x42A83u * y + 0x5C2F7A1u) * 0xDC7351B7u;
    const uint32_t h = ((c1 * c2 + e3) + (b1 * b2 + e2) * (a1 * a2 + e1)) * (d1 * d2 + e4);
    // Keeps 15 bits of the upper half and centres them: the result lies in -16384..16383, and bits
    // of 0x4000 give 0.
    return ((int)((int32_t)h >> 16) & 0x7FFF) - 16384;
}

// Chunks of the grouped plan over srimage's rows, a wait after each chunk.
template <typename AfterChunk>
void runChunks(MP_TaskFunc fn, AfterChunk after)
{
    const int n = MP_UI_GetIdealThreadCount();
    const int G = MP_BandGroupCount(srsizey, n);
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    int start = 0;
    for (int g = 0; g < G; ++g) {
        for (int j = 1; j <= n; ++j) {
            const int end = MP_BandGroupedEnd(g, G, j, n, srsizey);
            // A slice that comes out empty is skipped without moving start, so its rows fall to
            // the next slice and none is lost.
            if (end > start) {
                tp.first = start;
                tp.end = end;
                tp.index = g * n + j - 1;
                tp.count = G * n;
                C_AddTask(fn, tp);
                start = end;
            }
        }
        // The wait comes before the callback, so the reported progress covers finished rows and
        // the next chunk starts with no task outstanding.
        C_WaitTasks();
        after(g, G);
    }
}

// Keeps each pixel's channel sum and takes the ratio between the channels from the smaller source
// picture. This removes false colours, since the channels were predicted separately. A pixel (100,
// 100, 200) over a source colour in the ratio 2:1:1 has the sum 400 and becomes (200, 100, 100).
void colourNormalizationTask(TaskFuncParams tp)
{
    const SRVars& v = varsOf(tp);
    const float stepX = (float)v.colourWidth * (1.0f / (float)srsizex);
    const float stepY = (float)v.colourHeight * (1.0f / (float)srsizey);
    for (int y = tp.first; y < tp.end; ++y) {
        const float py = (float)y * stepY;
        // The column position is accumulated from 0 in every row, so the rounding is the same for
        // all rows and does not depend on the band limits.
        float px = 0.0f;
        uint16_t* row = srimage + (int64_t)y * srsizex * 3;
        for (int x = 0; x < srsizex; ++x, px += stepX) {
            MP_float3 c = MP_SR_tex2D16intBilinear(v.colourWidth, v.colourHeight, v.colour, px, py);
            float s;
            const float n2 = c.x * c.x + c.y * c.y + c.z * c.z;
            // A black sample has no direction to normalise; the else branch then uses grey, which
            // gives each channel a third of the sum.
            if (n2 > 0.0f) {
                const float k = 1.0f / MP_sqrt(n2);
                c = MP_float3{c.x * k, c.y * k, c.z * k};
                s = c.x + c.y + c.z;
                // Written as a negation so that NaN is caught too; the division by s below needs a
                // positive value.
                if (!(s > 0.0f))
                    s = 0.001f;
            } else {
                c = MP_float3{0.577349961f, 0.577349961f, 0.577349961f};
                s = 1.73204994f;
            }
            uint16_t* p = row + x * 3;
            const float value = (float)((int)p[0] + (int)p[1] + (int)p[2]) / s;
            // The length of c cancels out here, because s is the sum of the same scaled
            // components.
            const float out[3] = {c.x * value, c.y * value, c.z * value};
            for (int k = 0; k < 3; ++k)
                p[k] = out[k] > 65535.0f ? (uint16_t)65535 : (uint16_t)(int)out[k];
        }
    }
}

void grainTask(TaskFuncParams tp)
{
    const SRVars& v = varsOf(tp);
    for (int y = tp.first; y < tp.end; ++y) {
        uint16_t* row = srimage + (int64_t)y * srsizex * 3;
        for (int x = 0; x < srsizex; ++x) {
            // The noise factor lies in -1..1, so an amount of 0.15 moves a value by at most about
            // 9830. One noise value serves all three channels, which makes the grain change
            // brightness rather than add coloured specks.
            const float noise = (float)grainNoise((uint32_t)x, (uint32_t)y) * (1.0f / 16384.0f) * v.grain * 65535.0f;
            for (int k = 0; k < 3; ++k) {
                const float s = (float)row[x * 3 + k] + noise;
                row[x * 3 + k] = s <= 0.0f ? (uint16_t)0 : s >= 65535.0f ? (uint16_t)65535 : (uint16_t)(int)s;
            }
        }
    }
}

// ---- prediction ------------------------------------------------------------------------------

struct Match {
    // p is the slot after packing, or -1 for no match; K is the row of MP_SR_Orientation under
    // which the stored window fitted.
    int p = -1, K = 0;
};

// Searches the classes around the window's mean for the closest stored window.
Match searchDictionary(const int q[4], int mean, int orientations)
{
    Match m;
    // An SRmse of INT_MAX is excluded because the starting value of best would already count as
    // close enough.
    if (!dictionaryReady() || patchcount <= 0 || 2 * (int64_t)SRbc <= 1 || SRmse == INT_MAX)
        return m;
    int best = INT_MAX;
    const int base = mean >> 2;
    const int64_t budget = 2 * (int64_t)SRbc;
    for (int64_t i = 1;; ++i) {
        // Classes are visited outward from the window's own: base, base - 1, base + 1, base - 2
        // and so on. The loop ends after 2 * SRbc - 1 steps, so SRbc = 25 covers base - 24 to base
        // + 24. Steps outside the table use up the budget as well.
        const int64_t cls = (i & 1) ? base + (i - 1) / 2 : base - i / 2;
        if (cls >= 0 && cls < kClasses) {
            const int* entries = patchclasses + patchclassesidx[cls];
            for (int e = 0; e < patchclassesam[cls]; ++e) {
                const int p = entries[e];
                const uint16_t* win = patch + (int64_t)p * 4;
                for (int K = 0; K < orientations; ++K) {
                    const int* T = MP_SR_Orientation[K];
                    int d = 0;
                    bool abandoned = false;
                    for (int j = 0; j < 4; ++j) {
                        const int diff = q[j] - (int)win[T[j]];
                        d += diff * diff;
                        // Equality also abandons, so of equally close entries the one visited
                        // first is kept.
                        if (d >= best) {  // cannot become the choice any more
                            abandoned = true;
                            break;
                        }
                    }
                    if (abandoned)
                        continue;
                    if (d <= SRmse)
                        return Match{p, K};
                    best = d;
                    m = Match{p, K};
                }
            }
        }
        if (i + 1 == budget || best <= SRmse)
            break;
        // Every later class lies outside the table: the result cannot change.
        if (base + i / 2 >= kClasses && base - (i + 1) / 2 < 0)
            break;
    }
    return m;
}

// Adds one pass's prediction to srimage. The window at (x, y) fills the block whose top left pixel
// is (2x + 1, 2y + 1), so neighbouring windows write adjacent blocks without overlap. Tasks with
// different xFirst can therefore share rows without locks, and the outermost rows and columns stay
// unwritten until fillBorders.
void predict(const TaskFuncParams& tp, int orientations)
{
    const SRVars& v = varsOf(tp);
    const int w = v.width, shift = v.shift;
    // xEnd carries the column step here, not an end. The lower bound of 1 keeps the inner loop
    // moving when it was left at zero.
    const int step = std::max(1, tp.xEnd);
    int reuse = 0;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = tp.xFirst; x < w - 1; x += step) {
            const uint16_t* p0 = v.image + ((int64_t)y * w + x) * 3;
            const uint16_t* px[4] = {p0, p0 + 3, p0 + (int64_t)w * 3, p0 + (int64_t)w * 3 + 3};
            uint16_t* o0 = srimage + ((int64_t)(2 * y + 1) * srsizex + 2 * x + 1) * 3;
            uint16_t* out[4] = {o0, o0 + 3, o0 + (int64_t)srsizex * 3, o0 + (int64_t)srsizex * 3 + 3};
            int wv[3][4];
            Match match[3];
            for (int k = 0; k < 3; ++k) {
                int* wk = wv[k];
                for (int j = 0; j < 4; ++j)
                    wk[j] = px[j][k];
                const int mean = (wk[0] + wk[1] + wk[2] + wk[3]) >> 2;
                const int dev =
                    (std::abs(wk[0] - mean) + std::abs(wk[1] - mean) + std::abs(wk[2] - mean) + std::abs(wk[3] - mean)) / 4;
                // The same flatness test as in learning, so such a window would have no fitting
                // entry. The window 1000, 1000, 1000, 5000 has mean 2000 and deviation (3 * 1000 +
                // 3000) / 4 = 1500; with SReq = 0x300 (768) it is searched.
                if (dev < SReq) {
                    for (int j = 0; j < 4; ++j)
                        out[j][k] = (uint16_t)(out[j][k] + (mean >> shift));
                    continue;
                }
                Match m;
                bool reused = false;
                // A window equal to that of an earlier channel would find the same entry, so its
                // match is taken over. Flat or unmatched channels have p = -1 and cannot be copied
                // from.
                for (int e = 0; e < k; ++e)
                    if (match[e].p >= 0 && std::equal(wv[e], wv[e] + 4, wk)) {
                        m = match[e];
                        reused = true;
                        ++reuse;
                    }
                if (!reused) {
                    // The search compares in 12 bits; finalising shifts the stored windows by the
                    // same 4.
                    const int q[4] = {wk[0] >> 4, wk[1] >> 4, wk[2] >> 4, wk[3] >> 4};
                    m = searchDictionary(q, mean, orientations);
                }
                match[k] = m;
                if (m.p >= 0) {
                    // The entry's values are read through the same orientation row that matched
                    // the window, so each lands on its proper pixel. They already carry the
                    // division by 2^shift, unlike the mean below.
                    const uint16_t* sum = patchsum + (int64_t)m.p * 4;
                    const int* T = MP_SR_Orientation[m.K];
                    for (int j = 0; j < 4; ++j)
                        out[j][k] = (uint16_t)(out[j][k] + sum[T[j]]);
                } else {
                    for (int j = 0; j < 4; ++j)
                        out[j][k] = (uint16_t)(out[j][k] + (mean >> shift));
                }
            }
        }
    // Added once per task, so the workers do not contend for the counter at every pixel.
    cc_count.fetch_add(reuse);
}

// ---- resampling bands ----------------------------------------------------------------------

void zoomSetup(const uint16_t* source, uint16_t* target, int tw, int th, int trow, int sw, int sh, float x0, float y0,
               float x1, float y1)
{
    s_vars.zsrc = source;
    s_vars.zdst = target;
    s_vars.tw = tw;
    s_vars.th = th;
    s_vars.trow = trow;
    s_vars.sw = sw;
    s_vars.sh = sh;
    s_vars.x0 = x0;
    s_vars.y0 = y0;
    s_vars.x1 = x1;
    s_vars.y1 = y1;
}

// trow is not among the checks: it is the target's row length in pixels, and the caller must make
// it at least tw.
bool badZoom(const uint16_t* source, const uint16_t* target, int tw, int th, int sw, int sh)
{
    return !source || !target || tw <= 0 || th <= 0 || sw <= 0 || sh <= 0;
}

}  // namespace

// ---- memory --------------------------------------------------------------------------------

uint16_t* MP_SR_GetSRImageData(int* width, int* height)
{
    if (width)
        *width = srsizex;
    if (height)
        *height = srsizey;
    return srimage;
}

void MP_SR_FreeMemory()
{
    std::free(scaled);
    scaled = nullptr;
    std::free(srimage);
    srimage = nullptr;
    std::free(originalcopy);
    originalcopy = nullptr;
    MP_SR_FreePatchMemory();
}

void MP_SR_AllocImageMemory(int width, int height)
{
    std::free(srimage);
    srimage = nullptr;
    // The limit of INT_MAX / 2 lets both sizes be doubled below without overflow.
    if (width < 0 || height < 0 || width > INT_MAX / 2 || height > INT_MAX / 2) {
        srsizex = srsizey = 0;
        s_allocationFailed = true;
        return;
    }
    srsizex = 2 * width;
    srsizey = 2 * height;
    // Zeroed because the prediction adds to the blocks instead of assigning them.
    srimage = static_cast<uint16_t*>(checkedAlloc(srsizex, srsizey, 6, true));
    if (!srimage) {
        // No picture: its size reads 0 x 0, never a size without pixels.
        srsizex = srsizey = 0;
        s_allocationFailed = true;
    }
}

void MP_SR_MirrorImageBuffer(uint16_t* buffer, int width, int height)
{
    const double t0 = stopwatch();
    if (buffer)
        for (int y = 0; y < height; ++y) {
            // Swapping stops at half the width, so the middle column of an odd width stays in
            // place and no pair is swapped back.
            uint16_t* row = buffer + (int64_t)y * width * 3;
            for (int x = 0; x < width / 2; ++x)
                std::swap_ranges(row + x * 3, row + x * 3 + 3, row + (int64_t)(width - 1 - x) * 3);
        }
    printTime(t0, "Mirror buffer");
}

void MP_SR_FlipImageBuffer(uint16_t* buffer, int width, int height)
{
    const double t0 = stopwatch();
    if (buffer)
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(buffer + (int64_t)y * width * 3, buffer + (int64_t)(y + 1) * width * 3,
                             buffer + (int64_t)(height - 1 - y) * width * 3);
    printTime(t0, "Flip buffer");
}

// ---- colour normalisation and grain ----------------------------------------------------------

void MP_SR_ColorNormalization(const uint16_t* source, int width, int height, int category, float progressStart,
                              float progressSpan)
{
    const double t0 = stopwatch();
    // The source may have any size: the task maps it onto srimage with a step of source size over
    // srsize, 0.5 right after a doubling.
    if (srimage && source && width > 0 && height > 0) {
        s_vars.colour = source;
        s_vars.colourWidth = width;
        s_vars.colourHeight = height;
        runChunks(colourNormalizationTask, [&](int g, int G) {
            C_AddMessage(category, progressStart + (float)(g + 1) / (float)G * progressSpan);
        });
    }
    printTime(t0, "Color normalization");
}

void MP_SR_AddGrain(float amount)
{
    const double t0 = stopwatch();
    if (srimage) {
        s_vars.grain = amount;
        runChunks(grainTask, [](int, int) {});
    }
    printTime(t0, "Add Grain");
}

// ---- region resampling -------------------------------------------------------------------------

void MP_SR_task_zoomPreviewPictureInterpolate(TaskFuncParams tp)
{
    using namespace MP_interpol_detail;
    const SRVars& v = varsOf(tp);
    const float fx = v.x1 - v.x0, fy = v.y1 - v.y0;
    for (int i = tp.first; i < tp.end; ++i) {
        // Each position is computed from its index rather than accumulated, so a band's result
        // does not depend on where the band starts.
        const Axis Y = lastCellAxis(v.y0 + (float)i * fy / (float)v.th, v.sh);
        uint16_t* out = v.zdst + (int64_t)i * v.trow * 3;
        for (int j = 0; j < v.tw; ++j) {
            const Axis X = lastCellAxis(v.x0 + (float)j * fx / (float)v.tw, v.sw);
            for (int c = 0; c < 3; ++c)
                out[j * 3 + c] = (uint16_t)bilinear16(v.zsrc, v.sw, X, Y, c);
        }
    }
}

// Reduces by averaging a box of source pixels, which bilinear sampling would partly skip. With a
// step of 2 the half width is 1, so target column 3 averages source columns 5 and 6, and column 0
// only column 0, since the box is cut at the edge.
void MP_SR_task_zoomPreviewPictureInterpolateLowQuantize(TaskFuncParams tp)
{
    const SRVars& v = varsOf(tp);
    const float sx = (v.x1 - v.x0) / (float)v.tw, sy = (v.y1 - v.y0) / (float)v.th;
    const int hx = (int)(sx * 0.5f), hy = (int)(sy * 0.5f);
    for (int i = tp.first; i < tp.end; ++i) {
        const int r0 = std::max(0, (int)v.y0 - hy + (int)((float)i * sy));
        const int r1 = std::min(v.sh, (int)v.y0 + hy + (int)((float)i * sy));
        uint16_t* out = v.zdst + (int64_t)i * v.trow * 3;
        for (int j = 0; j < v.tw; ++j) {
            const int c0 = std::max(0, (int)v.x0 - hx + (int)((float)j * sx));
            const int c1 = std::min(v.sw, (int)v.x0 + hx + (int)((float)j * sx));
            int64_t sum[3] = {0, 0, 0};
            for (int y = r0; y < r1; ++y) {
                const uint16_t* row = v.zsrc + (int64_t)y * v.sw * 3;
                for (int x = c0; x < c1; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += row[x * 3 + c];
            }
            const int64_t n = (int64_t)std::max(0, r1 - r0) * std::max(0, c1 - c0);
            // A box that lies wholly outside the source has no pixels; the factor 0 then gives
            // black instead of a division by zero.
            const float inv = n > 0 ? 1.0f / (float)n : 0.0f;
            for (int c = 0; c < 3; ++c)
                out[j * 3 + c] = (uint16_t)std::min<int64_t>(65535, (int64_t)((float)sum[c] * inv));
        }
    }
}

void MP_SR_zoomPreviewPictureSimple(const uint16_t* source, uint16_t* target, int tw, int th, int trow, int sw, int sh,
                                    float x0, float y0, float, float)
{
    if (badZoom(source, target, tw, th, sw, sh))
        return;
    const int cx = std::clamp((int)x0, 0, sw), cy = std::clamp((int)y0, 0, sh);
    // The region is cut at the source's edges; target pixels beyond it keep their content.
    const int cols = std::min(tw, sw - cx), rows = std::min(th, sh - cy);
    for (int i = 0; i < rows; ++i)
        std::memcpy(target + (int64_t)i * trow * 3, source + ((int64_t)(cy + i) * sw + cx) * 3, (size_t)cols * 6);
}

void MP_SR_MT_zoomPreviewPictureInterpolate(const uint16_t* source, uint16_t* target, int tw, int th, int trow, int sw,
                                            int sh, float x0, float y0, float x1, float y1)
{
    if (badZoom(source, target, tw, th, sw, sh))
        return;
    zoomSetup(source, target, tw, th, trow, sw, sh, x0, y0, x1, y1);
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    MP_RunPlainPass(MP_SR_task_zoomPreviewPictureInterpolate, tp, th);
}

void MP_SR_MT_zoomPreviewPictureInterpolateLowQuantize(const uint16_t* source, uint16_t* target, int tw, int th,
                                                       int trow, int sw, int sh, float x0, float y0, float x1,
                                                       float y1)
{
    if (badZoom(source, target, tw, th, sw, sh))
        return;
    zoomSetup(source, target, tw, th, trow, sw, sh, x0, y0, x1, y1);
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    MP_RunPlainPass(MP_SR_task_zoomPreviewPictureInterpolateLowQuantize, tp, th);
}

void MP_SR_MT_zoomPreviewPicture(const uint16_t* source, uint16_t* target, int tw, int th, int trow, int sw, int sh,
                                 float x0, float y0, float x1, float y1)
{
    if (badZoom(source, target, tw, th, sw, sh))
        return;
    const float rw = x1 - x0, rh = y1 - y0;
    // Equal sizes are copied. A ratio below 2 on either axis is interpolated, and a ratio of at
    // least 2 on both is averaged: 1000 to 800 is 1.25 and interpolates, 4000 to 1000 averages.
    // Halving an even size for the dictionary gives exactly 2 and therefore averages.
    if (rw == (float)tw && rh == (float)th)
        MP_SR_zoomPreviewPictureSimple(source, target, tw, th, trow, sw, sh, x0, y0, x1, y1);
    else if (rw / (float)tw < 2.0f || rh / (float)th < 2.0f)
        MP_SR_MT_zoomPreviewPictureInterpolate(source, target, tw, th, trow, sw, sh, x0, y0, x1, y1);
    else
        MP_SR_MT_zoomPreviewPictureInterpolateLowQuantize(source, target, tw, th, trow, sw, sh, x0, y0, x1, y1);
}

void MP_SR_zoomPreviewPictureTest(int tw, int th, int sw, int sh, const uint16_t* source, uint16_t* target)
{
    if (badZoom(source, target, tw, th, sw, sh))
        return;
    // Weights of a 3 x 3 tent one source pixel apart. Their products sum to 16, which the factor
    // 0.0625 undoes below.
    static const float kTap[3] = {1.0f, 2.0f, 1.0f};
    for (int i = 0; i < th; ++i)
        for (int j = 0; j < tw; ++j) {
            const float d = (float)sw / (float)tw * (float)j, e = (float)sh / (float)th * (float)i;
            float s[3] = {0, 0, 0};
            for (int b = -1; b <= 1; ++b)
                for (int a = -1; a <= 1; ++a) {
                    const MP_float3 c = MP_SR_tex2D16intBilinear(sw, sh, source, d + (float)a, e + (float)b);
                    const float wgt = kTap[a + 1] * kTap[b + 1];
                    s[0] += c.x * wgt;
                    s[1] += c.y * wgt;
                    s[2] += c.z * wgt;
                }
            for (int c = 0; c < 3; ++c)
                target[((int64_t)i * tw + j) * 3 + c] =
                    (uint16_t)std::clamp((int)((65535.0f * s[c]) * 0.0625f), 0, 65535);
        }
}

// ---- dictionary ------------------------------------------------------------------------------

void MP_SR_GetPatchPermutation(int transform, const uint16_t* pixel, int* values, int rowLength)
{
    if (transform < 0 || transform > 24 || !pixel || !values)
        return;
    const uint16_t* px[4] = {pixel, pixel + 3, pixel + (int64_t)rowLength * 3, pixel + (int64_t)rowLength * 3 + 3};
    // The extremes are taken per channel over the four pixels; only the transforms from 19 on use
    // them.
    int mn[3] = {65535, 65535, 65535}, mx[3] = {0, 0, 0};
    for (const uint16_t* p : px)
        for (int c = 0; c < 3; ++c) {
            mn[c] = std::min(mn[c], (int)p[c]);
            mx[c] = std::max(mx[c], (int)p[c]);
        }
    for (int j = 0; j < 4; ++j)
        values[j] = transformValue(transform, px[j], mn, mx);
}

// An even share of the nominal slots for each of the 16384 classes: 0x800000 gives 512. Needs
// patches to be set first.
void MP_SR_CalcMaxPerClass() { maxperclass = patches >> 14; }

void MP_SR_FreePatchMemory()
{
    std::free(patch);
    std::free(patchsum);
    std::free(patchsumc);
    std::free(patchl);
    std::free(patchclasses);
    patch = patchsum = nullptr;
    patchsumc = patchl = patchclasses = nullptr;
    heldSlots = 0;
    patchcount = 0;
}

// Reads SRpr and patches, so both must be set before the call. On failure nothing stays allocated
// and heldSlots is 0.
bool MP_SR_AllocPatchMemory()
{
    MP_SR_FreePatchMemory();
    const int bits = keyBits(SRpr);
    heldSlots = bits ? std::min<int64_t>(patches, (int64_t)1 << (4 * bits)) : 1;
    // The whole dictionary (28 bytes a slot) must pass the allocation limit.
    uint64_t total = 0;
    if (heldSlots <= 0 || !MP_CheckedSize(heldSlots, 28, 1, &total)) {
        heldSlots = 0;
        return false;
    }
    // The windows may stay uninitialised because only slots with a count above zero are read. The
    // sums and counts next to them are added to from the start and must be zero.
    patch = static_cast<uint16_t*>(checkedAlloc(heldSlots, 4, 2, false));
    patchsum = static_cast<uint16_t*>(checkedAlloc(heldSlots, 4, 2, true));
    patchsumc = static_cast<int*>(checkedAlloc(heldSlots, 1, 4, true));
    patchl = static_cast<int*>(checkedAlloc(heldSlots, 1, 4, false));
    patchclasses = static_cast<int*>(checkedAlloc(heldSlots, 1, 4, false));
    if (!dictionaryReady()) {
        MP_SR_FreePatchMemory();
        return false;
    }
    return true;
}

// Must run after learning and before finalising: packing leaves old counts behind in the higher
// slots, and finalising loops up to the number found here.
void MP_SR_CalcPatchcount()
{
    patchcount = 0;
    if (patchsumc)
        for (int64_t i = 0; i < heldSlots; ++i)
            if (patchsumc[i] > 0)
                ++patchcount;
    std::printf("  Patches found: %d/%d\r\n", patchcount, patches);
}

// Turns the sparse learning table into a packed list grouped by brightness class, the form that
// the search reads. After this, slot numbers are no longer keys, so nothing more can be learned
// into the table.
void MP_SR_FinalizePatches(int shift)
{
    if (!dictionaryReady())
        return;
    double t0 = stopwatch();
    int place = 0;
    for (int64_t i = 0; i < heldSlots; ++i) {
        const int c = patchsumc[i];
        if (c <= 0)
            continue;
        // Packing in place is sound because place is at most i: no slot is overwritten before it
        // has been read.
        patchl[place] = patchl[i];
        patchsumc[place] = c;
        // The factor 256 brings the byte average back to 16 bits. Three samples summing to 300
        // with shift 1 give 300 * 256 / 6 = 12800, half of the average 100 * 256.
        const int64_t divisor = (int64_t)c << shift;
        for (int k = 0; k < 4; ++k) {
            patch[place * 4 + k] = (uint16_t)(patch[i * 4 + k] >> 4);
            patchsum[place * 4 + k] = (uint16_t)((int64_t)patchsum[i * 4 + k] * 256 / divisor);
        }
        ++place;
    }
    printTime(t0, "Solid Patches/Divide Patchsums");

    // Classes by mean; each keeps at most maxperclass - 1 entries in place order.
    t0 = stopwatch();
    std::memset(patchclassesam, 0, sizeof patchclassesam);
    const int capacity = maxperclass - 1;
    // The first round only counts, so that the starts of the groups are known before the entries
    // are written. The second round applies the same class formula and stops at these counts; the
    // two must stay in step.
    for (int i = 0; i < patchcount; ++i) {
        const int cls = std::min(patchl[i] / 4, kClasses - 1);
        if (patchclassesam[cls] < capacity)
            ++patchclassesam[cls];
    }
    int maxInClass = 0, start = 0;
    for (int cls = 0; cls < kClasses; ++cls) {
        patchclassesidx[cls] = start;
        start += patchclassesam[cls];
        maxInClass = std::max(maxInClass, patchclassesam[cls]);
    }
    std::printf("  Max in class: %d of %d\r\n", maxInClass, maxperclass);
    printTime(t0, "Create Patchclasses");

    // The classes lie one after another in class order.
    t0 = stopwatch();
    int fill[kClasses] = {};
    for (int i = 0; i < patchcount; ++i) {
        const int cls = std::min(patchl[i] / 4, kClasses - 1);
        if (fill[cls] < patchclassesam[cls])
            patchclasses[patchclassesidx[cls] + fill[cls]++] = i;
    }
    printTime(t0, "Solid Patchclass List");
}

// Replaces the previous half-size copy. The passes mirror and flip the image between them, so each
// pass needs a fresh copy.
void MP_SR_CreateScaledImage(int width, int height, int halfWidth, int halfHeight, const uint16_t* image)
{
    const double t0 = stopwatch();
    std::free(scaled);
    scaled = nullptr;
    if (image && halfWidth > 0 && halfHeight > 0) {
        scaled = static_cast<uint16_t*>(checkedAlloc(halfWidth, halfHeight, 6, false));
        if (scaled)
            MP_SR_MT_zoomPreviewPicture(image, scaled, halfWidth, halfHeight, halfWidth, width, height, 0.0f, 0.0f,
                                        (float)width, (float)height);
        else
            s_allocationFailed = true;
    }
    printTime(t0, "Zoom Patch Image");
}

// Goes over the whole half-size picture whatever rows its parameters name, and updates the shared
// dictionary without locks. It must be queued as a single task; several would race and count each
// window repeatedly.
void MP_MT_SR_Enter_PermutationRGBPatches(TaskFuncParams tp)
{
    const SRVars& v = varsOf(tp);
    const int b = v.bits;
    if (!b)
        return;
    for (int y = 0; y + 1 < v.halfHeight; ++y)
        for (int x = 0; x + 1 < v.halfWidth; ++x)
            for (int t = v.firstTransform; t < v.endTransform; ++t) {
                int S[4], B[4];
                MP_SR_GetPatchPermutation(t, scaled + ((int64_t)y * v.halfWidth + x) * 3, S, v.halfWidth);
                const int l = (S[0] + S[1] + S[2] + S[3]) >> 2;
                // Flat windows carry no detail and are left out, which also keeps them from
                // filling slots.
                if (((std::abs(S[0] - l) + std::abs(S[1] - l) + std::abs(S[2] - l) + std::abs(S[3] - l)) >> 2) < SReq)
                    continue;
                // The half-size window at (x, y) is paired with the full-size window at (2x, 2y),
                // using the same transform on both sides. Keeping only the top byte leaves room
                // for summing in 16 bits.
                MP_SR_GetPatchPermutation(t, v.image + ((int64_t)(2 * y) * v.width + 2 * x) * 3, B, v.width);
                for (int& value : B)
                    value >>= 8;
                for (int r = 0; r < v.orientations; ++r) {
                    const int* o = MP_SR_Orientation[r];
                    // The top b bits of each value are set side by side, the first value lowest.
                    // With b = 5 the values 0x8000, 0x4000, 0x2000, 0x1000 become 16, 8, 4, 2 and
                    // the key is 16 + 8 * 32 + 4 * 1024 + 2 * 32768 = 69904.
                    int64_t key = 0;
                    for (int k = 0; k < 4; ++k)
                        key |= (int64_t)(S[o[k]] >> (16 - b)) << (k * b);
                    // At most 255 samples of at most 255 each sum to 65025, which still fits the
                    // 16-bit sums; later samples for a full slot are dropped.
                    if (key >= heldSlots || patchsumc[key] >= 255)
                        continue;
                    for (int k = 0; k < 4; ++k)
                        patchsum[key * 4 + k] = (uint16_t)(patchsum[key * 4 + k] + B[o[k]]);
                    // The first sample decides which exact window and mean stand for the slot;
                    // later ones only refine the sums. The mean holds for every orientation, since
                    // reordering does not change it.
                    if (patchsumc[key]++ == 0) {
                        patchl[key] = l;
                        for (int k = 0; k < 4; ++k)
                            patch[key * 4 + k] = (uint16_t)S[o[k]];
                    }
                }
            }
}

void MP_SR_CreatePatches_PermutationRGBPatches(int orientations, int firstTransform, int endTransform, int width,
                                               int height, int shift, float progressStart, float /*progressSpan*/,
                                               const uint16_t* image, int category)
{
    // The order matters: the class capacity and the number of slots both derive from patches.
    patches = SRmaxpatches;
    MP_SR_CalcMaxPerClass();
    const bool dictionary = MP_SR_AllocPatchMemory();
    if (!dictionary)
        s_allocationFailed = true;
    patchcount = 0;
    MP_SR_CreateScaledImage(width, height, width / 2, height / 2, image);
    if (image && scaled && srimage && dictionary) {
        const double t0 = stopwatch();
        s_vars.image = image;
        s_vars.width = width;
        s_vars.height = height;
        s_vars.halfWidth = width / 2;
        s_vars.halfHeight = height / 2;
        s_vars.orientations = orientations;
        s_vars.firstTransform = firstTransform;
        s_vars.endTransform = endTransform;
        s_vars.bits = keyBits(SRpr);
        // The task is awaited before the count and the finalising below, which read the arrays it
        // fills.
        TaskFuncParams tp{};
        tp.vars = &s_vars;
        tp.count = 1;
        C_AddTask(MP_MT_SR_Enter_PermutationRGBPatches, tp);
        C_WaitTasks();
        C_AddMessage(category, progressStart);
        printTime(t0, "Create Patchlist");
    }
    MP_SR_CalcPatchcount();
    MP_SR_FinalizePatches(shift);
}

// The three searches differ only in how many leading rows of the orientation table they try per
// entry.
void MP_task_CalcSuperResolution_mse(TaskFuncParams tp) { predict(tp, 1); }
void MP_task_CalcSuperResolution_mirrorrotate(TaskFuncParams tp) { predict(tp, 6); }
void MP_task_CalcSuperResolution_permutation(TaskFuncParams tp) { predict(tp, 24); }

void MP_MT_SR_CalcSuperResolution_PermutationRGBPatches(int searchtype, int orientations, int firstTransform,
                                                        int endTransform, const uint16_t* image, int width,
                                                        float progressStart, float progressSpan, int height,
                                                        int shift, int category)
{
    MP_SR_CreatePatches_PermutationRGBPatches(orientations, firstTransform, endTransform, width, height, shift,
                                              progressStart, progressSpan, image, category);
    // Without a dictionary (or half-size picture) every block still gets its
    // window's mean: the search simply finds nothing.
    if (!image || !srimage || width < 2 || height < 2)
        return;
    static constexpr MP_TaskFunc kSearch[3] = {MP_task_CalcSuperResolution_mse,
                                               MP_task_CalcSuperResolution_mirrorrotate,
                                               MP_task_CalcSuperResolution_permutation};
    const double t0 = stopwatch();
    const int threads = MP_UI_GetIdealThreadCount();
    // About 64 output rows per thread and chunk, so that progress is reported regularly: 2002 rows
    // with 4 threads give 7 chunks.
    const int n = std::max(1, (int)((float)srsizey / (float)(threads * 64)));
    s_vars.image = image;
    s_vars.width = width;
    s_vars.height = height;
    s_vars.shift = shift;
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    for (int i = 1; i <= n; ++i) {
        // The end of one chunk and the start of the next come from the same expression, so no
        // window row is skipped or done twice; a second visit would add its block again. Rows stop
        // at height - 1 because a window also needs the row below.
        tp.first = std::max(0, (int)((float)(i - 1) / (float)n * (float)(height - 1)));
        tp.end = std::min(height - 1, (int)((float)i / (float)n * (float)(height - 1)));
        if (searchtype >= 0 && searchtype <= 2)
            for (int j = 0; j < threads; ++j) {
                // Task j takes the columns j, j + threads, j + 2 * threads and so on, which
                // spreads detailed and flat areas evenly over the threads.
                tp.xFirst = j;
                tp.xEnd = threads;
                tp.index = j;
                tp.count = threads;
                C_AddTask(kSearch[searchtype], tp);
            }
        C_WaitTasks();
        C_AddMessage(category, progressStart + 0.25f * progressSpan + 0.75f * (float)i / (float)n * progressSpan);
    }
    printTime(t0, "SuperResolution");
}

void MP_SR_CalcSuperResolution(const uint16_t* image, int width, int height, int searchtype, int patchtype, int shift,
                               float progressStart, float progressSpan, int category)
{
    struct Learns {
        int orientations, first, last;
    };
    // Orientations learned, then first and last transform, both inclusive; the call below adds 1
    // to form the exclusive end. {24, 0, 2} learns each channel by itself in all 24 orders, {1, 3,
    // 3} only the grey mean as it stands.
    static constexpr Learns kPatchTypes[12] = {{1, 3, 3},   {1, 0, 2},   {6, 3, 3},   {6, 0, 2},
                                               {24, 3, 3},  {24, 0, 2},  {24, 0, 3},  {24, 0, 6},
                                               {24, 0, 9},  {24, 0, 15}, {24, 0, 18}, {24, 0, 21}};
    if (patchtype < 0 || patchtype > 11)
        return;
    const Learns& l = kPatchTypes[patchtype];
    MP_MT_SR_CalcSuperResolution_PermutationRGBPatches(searchtype, l.orientations, l.first, l.last + 1, image, width,
                                                       progressStart, progressSpan, height, shift, category);
}

// Sorts ascending, with both bounds inclusive. Only the left part is handled by recursion; the
// loop goes on with the right part.
void MP_SR_quickSort(int* values, int first, int last)
{
    while (first < last) {
        const int j = MP_SR_partition(values, first, last);
        MP_SR_quickSort(values, first, j - 1);
        first = j + 1;
    }
}

// Places the first value at its final index and returns that index. For 5, 3, 8, 1 the 8 and 1 are
// swapped, then 5 and 1, giving 1, 3, 5, 8 and the index 2.
int MP_SR_partition(int* values, int first, int last)
{
    const int pivot = values[first];
    int i = first + 1, j = last;
    while (true) {
        while (i <= last && values[i] <= pivot)
            ++i;
        // Needs no lower bound: the pivot still stands at first and stops the scan there.
        while (values[j] > pivot)
            --j;
        if (i >= j)
            break;
        std::swap(values[i], values[j]);
    }
    std::swap(values[first], values[j]);
    return j;
}

int MP_SR_GetPatchCount() { return patchcount; }

// Works only while a finalised dictionary is held; a run frees it at its end. The orientation
// count is limited to the table's 24 rows. Without a match the result is -1 and the orientation 0.
int MP_SR_SearchPatch(const int q[4], int mean, int orientations, int* orientation)
{
    const Match m = searchDictionary(q, mean, std::clamp(orientations, 1, 24));
    if (orientation)
        *orientation = m.K;
    return m.p;
}
int MP_SR_GetMaxPerClass() { return maxperclass; }

// ---- the run ---------------------------------------------------------------------------------

namespace {

// Must come before the rows of each effect are written, because it erases whatever the previous
// effect left in the shared parameter block.
void clearParams(MP_Params& p)
{
    std::memset(&p, 0, sizeof p);
    p.loopstep = MP_UI_GetLoopstep();
    p.kernel_exponent = MP_UI_GetKernelExponent();
    MP_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
}

// Read as pairs, the second value is 1 throughout; in the curve below it drops to 0.5 at both
// ends.
constexpr float kFlatMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
constexpr float kIntensityCurve[12] = {0, 0.5f, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 0.5f};

// Runs an effect by name in place on originalcopy; a missing one leaves it.
void runEffect(const char* name, MP_Params& p, int width, int height, int category, float progressStart)
{
    if (MP_UI_executeKernel(name, (unsigned)width, (unsigned)height, originalcopy, originalcopy, 6, 6, &p, category,
                            progressStart, 0.0f) == -1)
        s_allocationFailed = true;
}

// Changes originalcopy only, and in a fixed order in which each effect sees the result of the one
// before. The run calls it for the first doubling alone; later sources are made from the already
// treated picture.
void preprocess(int width, int height, float tone, float saturation, float artifacts, float sharpen, int category,
                float progressStart)
{
    MP_Params p;
    MP_ParamRowWriter rows(p);
    if (artifacts > 0.0f) {
        using namespace DeNoiseLumHDRows;
        clearParams(p);
        rows.slider(Sharpness, artifacts * 0.2f).slider(Quality, 0.223f).spline(Mask, kFlatMask).layer(Layer);
        runEffect("MP_calcPixelDeNoiseLumHD", p, width, height, category, progressStart);
    }
    // 0.5 is the neutral tone; within 0.001 of it the effect is skipped.
    if (MP_fabs(tone - 0.5f) > 0.001f) {
        using namespace DynamicLuminanceRows;
        clearParams(p);
        rows.slider(Intensity, tone).slider(Compression, 0.0f).layer(Layer);
        runEffect("MP_calcPixelDynamicLuminance", p, width, height, category, progressStart);
    }
    if (sharpen > 0.0f) {
        {
            using namespace KernelSharpenRows;
            clearParams(p);
            rows.slider(CameraShake, 0.5f)
                .slider(Type, 0.0f)
                .slider(Strength, sharpen * 0.5f)
                .slider(Fineness, 0.5f)
                .slider(Quality, 0.5f)
                .slider(Artefacts, 1.0f)
                .slider(NoiseReduction, 1.0f)
                .slider(ColourCorrection, 0.5f)
                .layer(Layer);
            runEffect("MP_calcPixelKernelSharpen", p, width, height, category, progressStart);
        }
        using namespace SharpenRows;
        clearParams(p);
        rows.slider(Strength, sharpen).spline(Mask, kFlatMask).layer(Layer);
        runEffect("MP_calcPixelSharpen", p, width, height, category, progressStart);
    }
    if (saturation > 0.0f) {
        using namespace ColorIntensityRows;
        clearParams(p);
        rows.slider(Strength, saturation).spline(Mask, kIntensityCurve).layer(Layer);
        runEffect("MP_calcPixelColorIntensity", p, width, height, category, progressStart);
    }
}

// Source and result are turned together, so a window of the mirrored source still falls on its own
// block of the mirrored result, and the passes add up pixel on pixel.
void mirrorBoth(int width, int height)
{
    MP_SR_MirrorImageBuffer(originalcopy, width, height);
    MP_SR_MirrorImageBuffer(srimage, srsizex, srsizey);
}

void flipBoth(int width, int height)
{
    MP_SR_FlipImageBuffer(originalcopy, width, height);
    MP_SR_FlipImageBuffer(srimage, srsizex, srsizey);
}

void doublingPasses(int aliasing, int searchtype, int patchtype, int width, int height, float padd, float pmul,
                    int category)
{
    auto pass = [&](int shift, float start, float span) {
        MP_SR_CalcSuperResolution(originalcopy, width, height, searchtype, patchtype, shift, start, span, category);
    };
    // One, two or four passes with shift 0, 1 or 2, so the contributions add up to full scale
    // without leaving 16 bits. Every case ends with both pictures in their original orientation,
    // which the steps after it rely on. The passes take 0.88 of the progress share, colour
    // normalisation the rest.
    switch (aliasing) {
    case 0:
        pass(0, padd, 0.88f * pmul);
        break;
    case 1:
        pass(1, padd, 0.44f * pmul);
        mirrorBoth(width, height);
        flipBoth(width, height);
        pass(1, padd + 0.44f * pmul, 0.44f * pmul);
        mirrorBoth(width, height);
        flipBoth(width, height);
        break;
    case 2:
        pass(2, padd, 0.22f * pmul);
        mirrorBoth(width, height);
        pass(2, padd + 0.22f * pmul, 0.22f * pmul);
        flipBoth(width, height);
        pass(2, padd + 0.44f * pmul, 0.22f * pmul);
        mirrorBoth(width, height);
        pass(2, padd + 0.66f * pmul, 0.22f * pmul);
        flipBoth(width, height);
        break;
    default:
        break;
    }
}

// The first and last rows and columns repeat their neighbours.
void fillBorders()
{
    if (!srimage || srsizex < 3 || srsizey < 3)
        return;
    // Columns are done before rows, so that the whole-row copies below also fill the four corners.
    for (int y = 1; y <= srsizey - 2; ++y) {
        uint16_t* row = srimage + (int64_t)y * srsizex * 3;
        std::memcpy(row, row + 3, 6);
        std::memcpy(row + (int64_t)(srsizex - 1) * 3, row + (int64_t)(srsizex - 2) * 3, 6);
    }
    const size_t rowBytes = (size_t)srsizex * 6;
    std::memcpy(srimage, srimage + (int64_t)srsizex * 3, rowBytes);
    std::memcpy(srimage + (int64_t)(srsizey - 1) * srsizex * 3, srimage + (int64_t)(srsizey - 2) * srsizex * 3,
                rowBytes);
}

// The smallest number of doublings that reaches the zoom: 2.5 and 4 need 2, 5 needs 3, 512 needs
// 9. Zooms up to 2 or above 512 use a single doubling and leave the rest to the final resample.
int doublingsFor(float zoom)
{
    if (zoom <= 2.0f || zoom > 512.0f)
        return 1;
    int k = 1;
    while (zoom > (float)(1 << (k + 1)))
        ++k;
    return k + 1;
}

void printDashes() { std::printf("------------------------------------------------\r\n"); }

std::atomic<bool> s_running{false};

}  // namespace

// Returns 0 on success, -1 for an unusable zoom or a failed step, and -2 for a missing or empty
// source. After a failed step srimage may still hold a picture, which MP_SR_GetSRImageData hands
// out.
int MP_SR_SuperResolutionImage(int patchtype, int aliasing, int mse, int eq, int bc, int pr, float zoom, float tone,
                               float saturation, float artifacts, float sharpen, float grain, int searchtype,
                               const uint16_t* src, int width, int height, int category)
{
    if (!std::isfinite(zoom) || zoom <= 0.0f)
        return -1;
    if (!src || width <= 0 || height <= 0)
        return -2;
    // Taken only after the argument checks, so that their early returns do not leave the flag set.
    [[maybe_unused]] const bool wasRunning = s_running.exchange(true);
    assert(!wasRunning && "one super-resolution run at a time");
    s_allocationFailed = false;
    const double tRun = stopwatch();

    // 1. Set-up.
    cc_count = 0;
    SRmse = mse;
    SReq = eq;
    SRbc = bc;
    SRpr = pr;
    switch (SRpr) {
    case 0xFE00: SRmaxpatches = 0x10000000; break;
    case 0xFC00: SRmaxpatches = 0x6000000; break;
    case 0xF800: SRmaxpatches = 0x800000; break;
    case 0xF000: SRmaxpatches = 0x400000; break;
    default: break;
    }
    const double destX = (double)((float)width * zoom), destY = (double)((float)height * zoom);
    // Compared as double before the conversion, because converting an out-of-range value to int is
    // undefined. An unusable size is stored as 0 x 0; the finish then keeps the doubled picture
    // and the run returns -1.
    const bool destUsable = destX >= 1.0 && destY >= 1.0 && destX <= INT_MAX && destY <= INT_MAX;
    srdestsizex = destUsable ? (int)destX : 0;
    srdestsizey = destUsable ? (int)destY : 0;
    const int n = doublingsFor(zoom);
    // The upper half of the range is compressed to a quarter of its slope: 0.9 becomes 0.5 + 0.4 *
    // 0.25 = 0.6.
    if (saturation > 0.5f)
        saturation = 0.5f + (saturation - 0.5f) * 0.25f;
    printDashes();
    std::printf("zoom       = %f\r\ntone       = %f\r\nsaturation = %f\r\nartifacts  = %f\r\nsharpen    = %f\r\n"
                "grain      = %f\r\npatchtype  = %d\r\nsearchtype = %d\r\naliasing   = %d\r\nSRmse      = 0x%04X\r\n"
                "SReq       = 0x%04X\r\nSRbc       = %d\r\nSRpr       = 0x%04X\r\n",
                zoom, tone, saturation, artifacts, sharpen, grain, patchtype, searchtype, aliasing, SRmse, SReq,
                SRbc, SRpr);

    // 2. The first doubling's pictures.
    MP_SR_AllocImageMemory(width, height);
    std::free(originalcopy);
    originalcopy = copyOf(src, width, height);

    // 3. Progress shares (m + 1)^2 / S.
    float S = 0.0f;
    // With three doublings S is 1 + 4 + 9 = 14 and the shares are 1/14, 4/14 and 9/14; later,
    // larger doublings get more of the bar.
    for (int m = 1; m <= n; ++m)
        S += (float)(m * m);
    float padd = 0.0f;
    for (int it = 0; it < n; ++it) {
        const float pmul = (float)((it + 1) * (it + 1)) / S;
        printDashes();
        std::printf("It:%d - Padd:%f - Pmul:%f\r\n", it, padd, pmul);
        if (originalcopy) {
            if (it == 0)
                preprocess(width, height, tone, saturation, artifacts, sharpen, category, padd);
            if (srimage) {
                doublingPasses(aliasing, searchtype, patchtype, width, height, padd, pmul, category);
                // Borders must be filled before normalisation, which scales each pixel's own
                // channel sum; an empty border would stay black.
                fillBorders();
                MP_SR_ColorNormalization(originalcopy, width, height, category, padd + 0.88f * pmul, 0.12f * pmul);
            }
        }
        // 8. The next, twice as large doubling.
        if (!srimage || (float)srsizex * (float)srsizey >= (float)kMaxPixels)
            break;
        if (it + 1 < n) {
            // The next picture is had first, so that a refused size keeps this
            // doubling's result; the result itself becomes the next source.
            uint16_t* next = static_cast<uint16_t*>(checkedAlloc(2 * (int64_t)srsizex, 2 * (int64_t)srsizey, 6, true));
            if (!next) {
                s_allocationFailed = true;
                break;
            }
            std::free(originalcopy);
            // Ownership moves from srimage to originalcopy, so the finished picture is neither
            // copied nor freed. The new srimage was allocated zeroed, as the adding passes
            // require.
            originalcopy = srimage;
            width = srsizex;
            height = srsizey;
            srimage = next;
            srsizex = 2 * width;
            srsizey = 2 * height;
        }
        padd += pmul;
    }

    // 9. Finish.
    std::free(originalcopy);
    originalcopy = nullptr;
    std::free(scaled);
    scaled = nullptr;
    MP_SR_FreePatchMemory();
    std::printf("Cross Color Reduction: %d\r\n", cc_count.load());
    printTime(tRun, "Calc Superresolution");
    if (srimage && (srsizex != srdestsizex || srsizey != srdestsizey)) {
        const double t0 = stopwatch();
        // If no target can be had, srimage and its size stay as they are, so the doubled picture
        // remains available.
        uint16_t* target = destUsable ? static_cast<uint16_t*>(checkedAlloc(srdestsizex, srdestsizey, 6, false)) : nullptr;
        if (target) {
            MP_SR_MT_zoomPreviewPicture(srimage, target, srdestsizex, srdestsizey, srdestsizex, srsizex, srsizey, 0.0f,
                                        0.0f, (float)srsizex, (float)srsizey);
            std::free(srimage);
            srimage = target;
            srsizex = srdestsizex;
            srsizey = srdestsizey;
            printTime(t0, "Scale to final size");
        } else {
            s_allocationFailed = true;
        }
    }
    // Grain comes after the final resample, so that the scaling does not blur it and its specks
    // have the size of a final pixel.
    if (grain >= 0.001f)
        MP_SR_AddGrain(grain * 0.15f);
    std::fflush(stdout);
    s_running = false;
    return s_allocationFailed ? -1 : 0;
}
