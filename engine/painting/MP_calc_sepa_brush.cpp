#include "painting/MP_calc_sepa_brush.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/MP_calc.h"
#include "blocks/MP_calc_blur.h"

unsigned short MP_SP_Brush[MP_SP_BRUSH_SIZE * MP_SP_BRUSH_SIZE];
unsigned short MP_SP_BrushPic[MP_SP_BRUSH_SIZE * MP_SP_BRUSH_SIZE * 3];
unsigned short MP_SP_BrushLumBase[MP_SP_BRUSH_SIZE * MP_SP_BRUSH_SIZE];
unsigned short MP_SP_BrushEdgeTable[65536];
float MP_SP_BrushEdgeDetect = -1.0f;
unsigned char MP_SP_BrushDone[MP_SP_BRUSH_SIZE * MP_SP_BRUSH_SIZE];

namespace {

constexpr int kN = MP_SP_BRUSH_SIZE;
constexpr int kC = MP_SP_BRUSH_CENTRE;
constexpr float kTwoPi = 6.28318530717958647692f;

// Pass variables of this file's drivers.
struct SePaBrushVars {
    // brush generation
    int width, height;  // image
    int cx, cy;         // dab centre in image pixels
    const unsigned short* image;
    float e;            // transformed edge value
    int T;              // edge threshold
    int R;              // gradient radius
    int r;              // brush radius
    int rays;
    int q;              // opacity in 1/16,384
    // commit
    unsigned short* mask;
    int maskWidth;
    int c0, c1;         // brush columns on the mask
    int ox, oy;         // mask pixel of brush pixel (0, 0)
    int target;
    int direction;
    // fill
    unsigned char* state;
    int fillValue;
};

SePaBrushVars s_vars;
TaskFuncParams s_taskParams;
int s_lastLargestFront = 0;

TaskFuncParams taskParams()
{
    TaskFuncParams tp = s_taskParams;
    tp.vars = &s_vars;
    return tp;
}

// ---- per-pixel arithmetic ---------------------------------------------------------

// A negative or non-finite slider value counts as 0, anything above 1 as 1.
inline float unitValue(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Strength lost per threshold excess of the edge strength.
inline unsigned short edgeEntry(float e, int d)
{
    const float v = e * 65535.0f * std::pow((float)d / 65535.0f, 1.0f - e / 4.0f);
    return v > 65535.0f ? 65535 : (unsigned short)(int)v;
}

// The largest channel difference between window pixel (c, i) and its twelve
// neighbours at city-block distance 1 or 2 (rows clamped to the window).
inline int edgeStrength(int c, int i)
{
    static const int kOffsets[12][2] = {{0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0},
                                        {1, 0},  {2, 0},   {-1, 1}, {0, 1},  {1, 1},  {0, 2}};
    const unsigned short* p = MP_SP_BrushPic + ((size_t)i * kN + c) * 3;
    int best = 0;
    for (const auto& o : kOffsets) {
        const int row = std::clamp(i + o[1], 0, kN - 1);
        const int col = std::clamp(c + o[0], 0, kN - 1);
        const unsigned short* n = MP_SP_BrushPic + ((size_t)row * kN + col) * 3;
        for (int ch = 0; ch < 3; ++ch) best = std::max(best, std::abs((int)p[ch] - (int)n[ch]));
    }
    return best;
}

// Keeps the larger of the stored and the new value; rays of different bands
// may meet on one pixel.
inline void stampMax(int col, int row, unsigned short value)
{
    if (col < 0 || col >= kN || row < 0 || row >= kN) return;
    std::atomic_ref<unsigned short> cell(MP_SP_Brush[(size_t)row * kN + col]);
    unsigned short old = cell.load(std::memory_order_relaxed);
    while (old < value && !cell.compare_exchange_weak(old, value, std::memory_order_relaxed)) {
    }
}

// One blend step of a commit: towards t by b / 16,384.
inline unsigned short commitValue(int m, int b, int t, int direction)
{
    if ((direction > 0 && m < t) || (direction < 0 && m > t)) return (unsigned short)(((16384 - b) * m + b * t) >> 14);
    return (unsigned short)m;
}

// ---- band tasks -------------------------------------------------------------------------

void MP_TaskPre_CalcSPBrush(TaskFuncParams tp)
{
    const SePaBrushVars& v = *static_cast<SePaBrushVars*>(tp.vars);
    for (int d = tp.first; d < tp.end; ++d) MP_SP_BrushEdgeTable[d] = edgeEntry(v.e, d);
}

void MP_TaskCopy_CalcSPBrush(TaskFuncParams tp)
{
    const SePaBrushVars& v = *static_cast<SePaBrushVars*>(tp.vars);
    for (int r = tp.first; r < tp.end; ++r) {
        const int64_t sy = std::clamp<int64_t>((int64_t)v.cy - kC + r, 0, v.height - 1);
        const unsigned short* srcRow = v.image + (size_t)sy * v.width * 3;
        unsigned short* dst = MP_SP_BrushPic + (size_t)r * kN * 3;
        for (int c = 0; c < kN; ++c) {
            const int64_t sx = std::clamp<int64_t>((int64_t)v.cx - kC + c, 0, v.width - 1);
            const unsigned short* s = srcRow + sx * 3;
            dst[c * 3] = s[0];
            dst[c * 3 + 1] = s[1];
            dst[c * 3 + 2] = s[2];
        }
    }
}

void MP_TaskGradient_CalcSPBrush(TaskFuncParams tp)
{
    const SePaBrushVars& v = *static_cast<SePaBrushVars*>(tp.vars);
    static const int kOffsets[12][2] = {{0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0},
                                        {1, 0},  {2, 0},   {-1, 1}, {0, 1},  {1, 1},  {0, 2}};
    unsigned short best[kN * 3];
    for (int i = tp.first; i < tp.end; ++i) {
        unsigned short* row = MP_SP_BrushLumBase + (size_t)i * kN;
        const int m = std::abs(i - kC);
        if (m > v.R) {
            std::fill(row, row + kN, (unsigned short)65535);
            continue;
        }
        const int h = (int)std::sqrt((float)(v.R * v.R - m * m));
        const int c0 = kC - h, c1 = kC + h;
        if (c0 < 2 || c1 > kN - 2 || i < 2 || i > kN - 3) {
            // Near the window border (not reached by the radii in use): clamped neighbours.
            for (int c = 0; c < kN; ++c)
                row[c] = (c < c0 || c >= c1) ? (unsigned short)65535 : (unsigned short)edgeStrength(c, i);
            continue;
        }
        // Inside: one contiguous sweep per neighbour offset over all samples
        // (16-bit differences, so the sweep runs on vector lanes), then the
        // largest of each pixel's three channels.
        const unsigned short* p = MP_SP_BrushPic + ((size_t)i * kN + c0) * 3;
        const int n = (c1 - c0) * 3;
        std::fill(best, best + n, (unsigned short)0);
        for (const auto& o : kOffsets) {
            const unsigned short* q = p + ((ptrdiff_t)o[1] * kN + o[0]) * 3;
            int k = 0;
#ifdef __SSE2__
            // |a - b| = (a -sat b) | (b -sat a); max(x, y) = (x -sat y) + y.
            for (; k + 8 <= n; k += 8) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k));
                const __m128i d = _mm_or_si128(_mm_subs_epu16(a, b), _mm_subs_epu16(b, a));
                __m128i* bp = reinterpret_cast<__m128i*>(best + k);
                const __m128i cur = _mm_loadu_si128(bp);
                _mm_storeu_si128(bp, _mm_add_epi16(_mm_subs_epu16(cur, d), d));
            }
#endif
            for (; k < n; ++k) {
                const unsigned short a = p[k], b = q[k];
                const unsigned short d = a > b ? (unsigned short)(a - b) : (unsigned short)(b - a);
                best[k] = best[k] > d ? best[k] : d;
            }
        }
        std::fill(row, row + c0, (unsigned short)65535);
        for (int c = c0; c < c1; ++c) {
            const unsigned short* b = best + (c - c0) * 3;
            row[c] = std::max(b[0], std::max(b[1], b[2]));
        }
        std::fill(row + c1, row + kN, (unsigned short)65535);
    }
}

void MP_TaskRayCast_CalcSPBrush(TaskFuncParams tp)
{
    const SePaBrushVars& v = *static_cast<SePaBrushVars*>(tp.vars);
    for (int k = tp.first; k < tp.end; ++k) {
        const float a = kTwoPi * (float)k / (float)v.rays;
        float dx = (float)(-(int)(std::sin(a) * (float)v.r));
        float dy = (float)(-(int)(std::cos(a) * (float)v.r));
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0.0f) {
            dx /= len;
            dy /= len;
        }
        // A ray without direction paints its centre stamp only.
        const int decay = len > 0.0f ? (int)(65536.0f / len) : 65536;
        const int sx = (int)(dx * 65536.0f), sy = (int)(dy * 65536.0f);
        int px = kC << 16, py = kC << 16;
        int S = 65535;
        while (S > 0) {
            const int col = px >> 16, row = py >> 16;
            // The walk ends where it leaves the brush square (a full-size ray
            // reaches one step beyond it).
            if (col < 0 || col >= kN || row < 0 || row >= kN) break;
            const unsigned short val = (unsigned short)(((int64_t)S * v.q) >> 14);
            stampMax(col, row, val);
            stampMax(col - 1, row, val);
            stampMax(col + 1, row, val);
            stampMax(col, row - 1, val);
            stampMax(col, row + 1, val);
            const int E = MP_SP_BrushLumBase[(size_t)row * kN + col];
            if (E > v.T) S -= MP_SP_BrushEdgeTable[E - v.T];
            S -= decay;
            px += sx;
            py += sy;
        }
    }
}

void MP_Task_ClrSPBrushToMask(TaskFuncParams tp)
{
    const SePaBrushVars& v = *static_cast<SePaBrushVars*>(tp.vars);
    for (int r = tp.first; r < tp.end; ++r) {
        const unsigned short* brush = MP_SP_Brush + (size_t)r * kN;
        unsigned short* m = v.mask + (size_t)(v.oy + r) * v.maskWidth + v.ox;
        // The commit is applied twice; each sample's second step needs only
        // its own first one, so both run in the same visit.
        for (int c = v.c0; c < v.c1; ++c) {
            const int b = brush[c] >> 3;
            m[c] = commitValue(commitValue(m[c], b, v.target, v.direction), b, v.target, v.direction);
        }
    }
}

void MP_Task_PrepareFillBuffer(TaskFuncParams tp)
{
    const SePaBrushVars& v = *static_cast<SePaBrushVars*>(tp.vars);
    const size_t stride = (size_t)v.maskWidth + 2;
    for (int y = tp.first; y < tp.end; ++y) {
        const unsigned short* m = v.mask + (size_t)y * v.maskWidth;
        unsigned char* s = v.state + (size_t)(y + 1) * stride + 1;
        for (int x = 0; x < v.maskWidth; ++x) s[x] = m[x] >= v.fillValue ? 1 : 0;
    }
}

void MP_Task_FinalizeFillBuffer(TaskFuncParams tp)
{
    const SePaBrushVars& v = *static_cast<SePaBrushVars*>(tp.vars);
    const size_t stride = (size_t)v.maskWidth + 2;
    for (int y = tp.first; y < tp.end; ++y) {
        unsigned short* m = v.mask + (size_t)y * v.maskWidth;
        const unsigned char* s = v.state + (size_t)(y + 1) * stride + 1;
        for (int x = 0; x < v.maskWidth; ++x)
            if (s[x] == 2) m[x] = (unsigned short)v.fillValue;
    }
}

// ---- brush shapes ----------------------------------------------------------------------

// Fill mode: the 4-connected region of below-threshold pixels inside the
// circle that contains the centre, painted as a paraboloid.
void fillShape(const SSePa_BrushShape& s, float opacity)
{
    std::memset(MP_SP_Brush, 0, sizeof(MP_SP_Brush));
    std::memset(MP_SP_BrushDone, 1, sizeof(MP_SP_BrushDone));
    // Open the circle row by row: the columns with dx^2 + dy^2 <= r2.
    for (int r = 0; r < kN; ++r) {
        const int rest = s.r2 - (r - kC) * (r - kC);
        if (rest < 0) continue;
        int half = (int)std::sqrt((float)rest);
        while ((half + 1) * (half + 1) <= rest) ++half;
        while (half * half > rest) --half;
        const int c0 = std::max(0, kC - half), c1 = std::min(kN - 1, kC + half);
        std::memset(MP_SP_BrushDone + (size_t)r * kN + c0, 0, (size_t)(c1 - c0 + 1));
    }

    const float B = opacity * 65535.0f;
    const float perR2 = B / (float)s.r2;
    MP_SP_Brush[(size_t)kC * kN + kC] = (unsigned short)(int)B;
    MP_SP_BrushDone[(size_t)kC * kN + kC] = 2;

    // The fronts grow as needed; a finely branched edge pattern can exceed
    // any fixed capacity.
    std::vector<uint32_t> front, next;
    try {
        front.reserve(8192);
        next.reserve(8192);
        front.push_back((uint32_t)kC << 16 | (uint32_t)kC);
        static const int kDirs[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
        for (int wave = 0; wave < 1048576 && !front.empty(); ++wave) {
            next.clear();
            for (uint32_t p : front) {
                const int c = (int)(p >> 16), r = (int)(p & 0xFFFF);
                for (const auto& d : kDirs) {
                    const int nc = c + d[0], nr = r + d[1];
                    if (nc < 0 || nc >= kN || nr < 0 || nr >= kN) continue;
                    const size_t i = (size_t)nr * kN + nc;
                    if (MP_SP_BrushDone[i] != 0 || MP_SP_BrushLumBase[i] >= s.T) continue;
                    const int dx = nc - kC, dy = nr - kC;
                    MP_SP_Brush[i] = (unsigned short)(int)((float)(s.r2 - dx * dx - dy * dy) * perR2);
                    MP_SP_BrushDone[i] = 2;
                    next.push_back((uint32_t)nc << 16 | (uint32_t)nr);
                }
            }
            front.swap(next);
        }
    } catch (const std::bad_alloc&) {
        // Out of memory: the brush keeps what has grown so far.
    }
}

void rayShape(const SSePa_BrushShape& s, float opacity)
{
    std::memset(MP_SP_Brush, 0, sizeof(MP_SP_Brush));
    s_vars.rays = (int)((float)s.r * kTwoPi);
    s_vars.q = (int)(16384.0f * opacity);
    MP_RunTablePass(MP_TaskRayCast_CalcSPBrush, taskParams(), s_vars.rays);
}

// The rectangle of a square brush picture holding its non-zero samples.
struct SBrushBox {
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    bool Empty() const { return r0 >= r1 || c0 >= c1; }
};

SBrushBox nonZeroBox(const unsigned short* b, int n)
{
    SBrushBox box;
    auto rowUsed = [&](int r) {
        const unsigned short* row = b + (size_t)r * n;
        unsigned short any = 0;
        for (int c = 0; c < n; ++c) any |= row[c];
        return any != 0;
    };
    int r0 = 0;
    while (r0 < n && !rowUsed(r0)) ++r0;
    if (r0 == n) return box;
    int r1 = n;
    while (r1 > r0 && !rowUsed(r1 - 1)) --r1;
    std::vector<unsigned short> cols((size_t)n, 0);
    for (int r = r0; r < r1; ++r) {
        const unsigned short* row = b + (size_t)r * n;
        for (int c = 0; c < n; ++c) cols[(size_t)c] |= row[c];
    }
    int c0 = 0;
    while (cols[(size_t)c0] == 0) ++c0;
    int c1 = n;
    while (cols[(size_t)c1 - 1] == 0) --c1;
    box.r0 = r0;
    box.r1 = r1;
    box.c0 = c0;
    box.c1 = c1;
    return box;
}

}  // namespace

int MP_BlurSPBrushBuffer(int size, int passes, unsigned short* brush)
{
    if (!brush) return -2;
    // A zero sample stays zero unless a non-zero one lies within the blur's
    // reach (passes x K <= size); the box filter replicates edges, and an
    // edge of zeros replicates as the zeros beyond it. So the rectangle of
    // non-zero samples grown by more than that reach, blurred on its own,
    // gives the same samples as the whole square, and everything outside
    // it stays zero.
    const SBrushBox box = nonZeroBox(brush, kN);
    if (box.Empty()) return 0;
    const int margin = std::max(0, size) + passes + 2;
    const int r0 = std::max(0, box.r0 - margin), r1 = std::min(kN, box.r1 + margin);
    const int c0 = std::max(0, box.c0 - margin), c1 = std::min(kN, box.c1 + margin);
    if (r0 == 0 && c0 == 0 && r1 == kN && c1 == kN)
        return MP_MT_BlurUnsignedShortBufferKernelSize(size, passes, kN, kN, brush, brush, 2, 2);
    const int w = c1 - c0, h = r1 - r0;
    std::vector<unsigned short> part;
    try {
        part.resize((size_t)w * (size_t)h);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    for (int r = 0; r < h; ++r)
        std::memcpy(part.data() + (size_t)r * w, brush + (size_t)(r0 + r) * kN + c0, (size_t)w * 2);
    const int result = MP_MT_BlurUnsignedShortBufferKernelSize(size, passes, w, h, part.data(), part.data(), 2, 2);
    if (result != 0) return result;
    for (int r = 0; r < h; ++r)
        std::memcpy(brush + (size_t)(r0 + r) * kN + c0, part.data() + (size_t)r * w, (size_t)w * 2);
    return 0;
}

namespace {
}  // namespace

SSePa_BrushShape MP_SPBrushShape(float size, float opacity, float edgeDetect, float softness)
{
    (void)opacity;
    size = unitValue(size);
    edgeDetect = unitValue(edgeDetect);
    softness = unitValue(softness);
    SSePa_BrushShape s;
    s.r = std::max(1, (int)(size * 510.0f));
    s.r2 = std::max(1, s.r * s.r);
    s.R = std::max(1, (int)(size * 509.0f));
    s.e = std::pow(edgeDetect < 0.001f ? 0.0f : edgeDetect, 0.166f);
    s.T = s.e < 0.001f ? 65536 : (int)((1.0f - s.e) * 16384.0f + (1.0f - 0.99f * s.e) * 2048.0f);
    s.K = (int)(0.1f * std::pow(softness, 1.5f) * (float)s.r);
    return s;
}

void MP_UI_CalcSPBrush(int mode, int x, int y, int width, int height, unsigned short* image, float size,
                       float opacity, float edgeDetect, float softness)
{
    if (!image || width < 1 || height < 1) {
        MP_UI_ClearSPBrush();
        return;
    }
    const SSePa_BrushShape s = MP_SPBrushShape(size, opacity, edgeDetect, softness);
    opacity = unitValue(opacity);

    s_vars.width = width;
    s_vars.height = height;
    s_vars.cx = x;
    s_vars.cy = y;
    s_vars.image = image;
    s_vars.e = s.e;
    s_vars.T = s.T;
    s_vars.R = s.R;
    s_vars.r = s.r;

    if (s.e != MP_SP_BrushEdgeDetect) {
        MP_SP_BrushEdgeDetect = s.e;
        MP_RunTablePass(MP_TaskPre_CalcSPBrush, taskParams(), 65536);
    }
    MP_RunPlainPass(MP_TaskCopy_CalcSPBrush, taskParams(), kN);

    // Smooth only the rows the brush can reach.
    const int w = std::min(512, 514 - s.r);
    const int rows = kN - 2 * w;
    if (rows > 0) {
        unsigned short* band = MP_SP_BrushPic + (size_t)w * kN * 3;
        MP_MT_BlurUnsignedShort3BufferKernelSize(4, 1, kN, rows, band, band, 6, 6);
    }
    MP_RunPlainPass(MP_TaskGradient_CalcSPBrush, taskParams(), kN);

    if (mode == 2)
        fillShape(s, opacity);
    else if (mode == 1)
        rayShape(s, opacity);

    if (s.K == 1)
        MP_BlurSPBrushBuffer(1, 1, MP_SP_Brush);
    else if (s.K >= 2)
        MP_BlurSPBrushBuffer(s.K, 2, MP_SP_Brush);
}

unsigned short* MP_UI_GetSPBrushPointer() { return MP_SP_Brush; }

void MP_UI_ClearSPBrush() { std::memset(MP_SP_Brush, 0, sizeof(MP_SP_Brush)); }

float MP_UI_MatchSPBrushSizeToReferenceSize(int width, int height, float value)
{
    const float f = std::sqrt((float)width * (float)height / 24000000.0f);
    return value * MP_clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f);
}

// ---- commit ------------------------------------------------------------------------------

void MP_UI_ClrSPBrushToMask(int x, int y, int width, int height, unsigned short* mask, unsigned short target,
                            int direction)
{
    if (!mask || width < 1 || height < 1 || (direction != 1 && direction != -1)) return;
    // The part of the brush square that lies on the mask (64-bit: positions
    // far outside must not wrap around).
    const int64_t c0 = std::max<int64_t>(0, (int64_t)kC - x);
    const int64_t c1 = std::min<int64_t>(kN, (int64_t)width - x + kC);
    const int64_t r0 = std::max<int64_t>(0, (int64_t)kC - y);
    const int64_t r1 = std::min<int64_t>(kN, (int64_t)height - y + kC);
    if (c0 >= c1 || r0 >= r1) return;
    // A zero brush sample leaves its mask sample as it is: only the brush's
    // non-zero rectangle is visited.
    const SBrushBox box = nonZeroBox(MP_SP_Brush, kN);
    if (box.Empty()) return;
    const int64_t bc0 = std::max<int64_t>(c0, box.c0), bc1 = std::min<int64_t>(c1, box.c1);
    const int64_t br0 = std::max<int64_t>(r0, box.r0), br1 = std::min<int64_t>(r1, box.r1);
    if (bc0 >= bc1 || br0 >= br1) return;

    s_vars.mask = mask;
    s_vars.maskWidth = width;
    s_vars.c0 = (int)bc0;
    s_vars.c1 = (int)bc1;
    s_vars.ox = x - kC;
    s_vars.oy = y - kC;
    s_vars.target = target;
    s_vars.direction = direction;
    MP_RunRangePass(MP_Task_ClrSPBrushToMask, taskParams(), (int)br0, (int)br1);
}

void MP_UI_AddSPBrushToMask(int x, int y, int width, int height, unsigned short* mask)
{
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, 65535, 1);
}

void MP_UI_AddSPBrushToMaskClip(int x, int y, int width, int height, unsigned short* mask, unsigned short clip)
{
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, clip, 1);
}

void MP_UI_SubSPBrushToMask(int x, int y, int width, int height, unsigned short* mask)
{
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, 0, -1);
}

void MP_UI_SubSPBrushToMaskClip(int x, int y, int width, int height, unsigned short* mask, unsigned short clip)
{
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, clip, -1);
}

// ---- fill ---------------------------------------------------------------------------------

void MP_UI_FillMaskAtPos(int ipx, int ipy, int isizex, int isizey, unsigned short* mask, unsigned short opacity)
{
    const bool out = MP_UI_GetShowExexcuteKernelOutput() != 0;
    if (out)
        std::printf("MP_UI_FillMaskAtPos(ipx=%d, ipy=%d, isizex=%d, isizey=%d, *mask=%d, opacity=%d) \r\n", ipx, ipy,
                    isizex, isizey, (int)(intptr_t)mask, (int)opacity);

    double t = MP_UI_GetActualTime();
    s_lastLargestFront = 0;
    const bool inside = isizex > 0 && isizey > 0 && ipx >= 0 && ipy >= 0 && ipx < isizex && ipy < isizey;
    uint64_t bytes = 0;
    unsigned char* state = nullptr;
    if (mask && inside && MP_CheckedSize((int64_t)isizex + 2, (int64_t)isizey + 2, 1, &bytes))
        state = static_cast<unsigned char*>(MP_UpdateBuffer((size_t)bytes));

    // The fronts start with room for 4 x (width + height + 1) positions and
    // grow when a branched mask needs more.
    std::vector<uint64_t> front, next;
    bool fronts = false;
    if (state) {
        try {
            const size_t room = 4 * ((size_t)isizex + (size_t)isizey + 1);
            front.reserve(room);
            next.reserve(room);
            fronts = true;
        } catch (const std::bad_alloc&) {
        }
    }

    if (state && fronts) {
        const int v = std::max(0, (int)opacity - 192);
        const size_t stride = (size_t)isizex + 2;
        s_vars.mask = mask;
        s_vars.maskWidth = isizex;
        s_vars.state = state;
        s_vars.fillValue = v;
        MP_RunRangePass(MP_Task_PrepareFillBuffer, taskParams(), 0, isizey);
        std::memset(state, 1, stride);
        std::memset(state + (size_t)(isizey + 1) * stride, 1, stride);
        for (int y = 1; y <= isizey; ++y) {
            state[(size_t)y * stride] = 1;
            state[(size_t)y * stride + isizex + 1] = 1;
        }
        if (out) std::printf("Prepare Buffer.. %10.4f ms \r\n", MP_UI_CalcTimeDifference(t));

        t = MP_UI_GetActualTime();
        mask[(size_t)ipy * isizex + ipx] = (unsigned short)v;
        state[(size_t)(ipy + 1) * stride + ipx + 1] = 2;
        // Positions are state-map indices; the frame keeps every walk inside.
        front.push_back((size_t)(ipy + 1) * stride + ipx + 1);
        const uint64_t limit = (uint64_t)isizex * (uint64_t)isizey;
        uint64_t waves = 0;
        size_t largest = 1;
        try {
            while (!front.empty() && waves < limit) {
                next.clear();
                for (uint64_t p : front) {
                    auto take = [&](uint64_t i) {
                        if (state[i] != 0) return false;
                        state[i] = 2;
                        next.push_back(i);
                        return true;
                    };
                    take(p - stride);
                    take(p + stride);
                    for (uint64_t i = p - 1; take(i); --i) {
                    }
                    for (uint64_t i = p + 1; take(i); ++i) {
                    }
                }
                ++waves;
                largest = std::max(largest, next.size());
                front.swap(next);
            }
        } catch (const std::bad_alloc&) {
            // Out of memory while growing: what was reached is filled.
        }
        s_lastLargestFront = (int)std::min<size_t>(largest, 0x7FFFFFFF);
        if (out)
            std::printf("Flood fill...... %10.4f ms - Iterations: %d  MaxAm: %d\r\n", MP_UI_CalcTimeDifference(t),
                        (int)waves, (int)largest);

        t = MP_UI_GetActualTime();
        MP_RunRangePass(MP_Task_FinalizeFillBuffer, taskParams(), 0, isizey);
        if (out) std::printf("Finalize Buffer. %10.4f ms \r\n", MP_UI_CalcTimeDifference(t));
    }

    t = MP_UI_GetActualTime();
    std::vector<uint64_t>().swap(front);
    std::vector<uint64_t>().swap(next);
    if (out) std::printf("Free Memory..... %10.4f ms \r\n", MP_UI_CalcTimeDifference(t));
}

int MP_SPLastFillLargestFront() { return s_lastLargestFront; }
