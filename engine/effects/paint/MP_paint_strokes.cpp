// "Pinselzeichnung" and "Barock Gemälde": the picture cut into strokes grown
// from seeds in rings around the centre, every stroke painted with its mean
// colour. The brush drawing grows through the four-neighbourhood while each
// channel stays near the seed's colour (the tolerance narrowing along the
// path); the baroque painting grows through the eight-neighbourhood from grey
// to similar grey, darkest neighbour first, and ends with a wax relief.
//
// The growth visits pixels in the order of a depth-first recursion; it keeps
// its path on an explicit stack (bounded by the path length), so a long path
// cannot overflow the thread's stack. It runs on the driver's thread; only the
// grey plane and the paint pass run in bands.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/paint/MP_paint_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// The growth state of one seed.
int rec_sizex = 0, rec_sizey = 0;
int32_t* rec_buffer = nullptr;           // stroke map, -1 = not taken
const uint16_t* rec_ssource = nullptr;  // colour source (brush) or grey plane (baroque)
// The seed's colour. The brush growth compares every pixel with it rather than with the previous
// pixel, so a stroke cannot drift away along a gradient.
int rec_ir0 = 0, rec_ig0 = 0, rec_ib0 = 0;
int rec_sharpness = 0, rec_maxiter = 0, rec_n = 0;

constexpr int kMaxPath = 1001;

// The path bound N = int(p^1.2 * 1000 * psf^2 + 1), held to 1..1001.
int pathBound(float slider, float psf)
{
    const float s = MP_fxFraction(slider);
    psf = MP_fxFraction(psf);
    // Scaling by psf squared follows the pixel count of a smaller preview: slider 0.5 gives 436 at
    // psf 1 and 109 at psf 0.5. The bound must be at least 1, or a seed would stay unpainted and
    // its map entry would remain -1.
    const int n = MP_fxSatInt(std::pow(s, 1.2f) * 1000.0f * (psf * psf) + 1.0f);
    return n < 1 ? 1 : (n > kMaxPath ? kMaxPath : n);
}

// Does no range check, so callers must wrap or test the coordinates first.
inline bool taken(int x, int y) { return rec_buffer[(size_t)y * (size_t)rec_sizex + (size_t)x] >= 0; }

// ---- brush drawing growth ------------------------------------------------------------------------

struct BrushFrame {
    // depth counts the pixels painted along the path, which is what N limits.
    int x, y, depth;
    float tau;
    // Next thing to do: 0 tests and paints the pixel and tries up, 1 tries left, 2 tries right, 3
    // goes down.
    int stage;
};

// Grows stroke s from (x, y) in the order of the recursive growth: paint,
// then up, left and right branches, then one step down, while the path is
// shorter than N and the colour stays within the tolerance.
void growBrush(int x, int y, int s, int N, float tau, bool panorama, std::vector<BrushFrame>& stack)
{
    const int w = rec_sizex, h = rec_sizey;
    stack.clear();
    if (N <= 0)
        return;
    stack.push_back(BrushFrame{x, y, 0, tau, 0});
    auto wrapX = [&](int c) { return c < 0 ? c + w : (c >= w ? c - w : c); };
    while (!stack.empty()) {
        // Works on a copy, so changes count only once written back to the stack; both places that
        // keep the frame do so.
        BrushFrame f = stack.back();
        int childX = 0, childY = 0;
        bool child = false;
        if (f.stage == 0) {
            if (panorama && taken(f.x, f.y)) {
                stack.pop_back();
                continue;
            }
            const int t = MP_fxSatInt(f.tau);
            const uint16_t* c = rec_ssource + 3 * ((size_t)f.y * (size_t)w + (size_t)f.x);
            // A seed differs from itself by zero and so passes for any tolerance of zero or more,
            // which gives every stroke at least one pixel. A rejected pixel stays untaken, free
            // for another stroke.
            if (std::abs(rec_ir0 - (int)c[0]) > t || std::abs(rec_ig0 - (int)c[1]) > t ||
                std::abs(rec_ib0 - (int)c[2]) > t) {
                stack.pop_back();
                continue;
            }
            rec_buffer[(size_t)f.y * (size_t)w + (size_t)f.x] = s;
            // Narrows after the pixel's own test, for its branches and the step down. A start of
            // 3932 is about 3219 after 100 pixels.
            f.tau = 0.998f * f.tau;
            f.depth += 1;
            f.stage = 1;
            // The row test comes first because taken would otherwise read before the map. Only
            // columns wrap in a panorama, rows never do.
            if (f.y > 0 && !taken(f.x, f.y - 1)) {
                child = true, childX = f.x, childY = f.y - 1;
            }
        }
        if (!child && f.stage == 1) {
            f.stage = 2;
            if (panorama ? true : f.x > 0) {
                // With w = 100, column -1 becomes 99, and on the other side 100 becomes 0.
                const int lx = panorama ? wrapX(f.x - 1) : f.x - 1;
                if (!taken(lx, f.y))
                    child = true, childX = lx, childY = f.y;
            }
        }
        if (!child && f.stage == 2) {
            f.stage = 3;
            if (panorama ? true : f.x + 1 < w) {
                const int rx = panorama ? wrapX(f.x + 1) : f.x + 1;
                if (!taken(rx, f.y))
                    child = true, childX = rx, childY = f.y;
            }
        }
        if (child) {
            // Saves the advanced stage before the push, so that the frame resumes with its next
            // direction when the child is finished.
            stack.back() = f;
            // At the bound the child is dropped, the remaining directions are dropped in turn, and
            // the depth test below ends the frame.
            if (f.depth < N)
                stack.push_back(BrushFrame{childX, childY, f.depth, f.tau, 0});
            continue;
        }
        // Move down.
        f.y += 1;
        // The row limit is checked before the map is read.
        if (f.y >= h || taken(f.x, f.y) || f.depth == N) {
            stack.pop_back();
            continue;
        }
        // The frame is reused for the pixel below, since the one above has no branches left. Depth
        // and tolerance carry on, and a long vertical run adds no stack entries.
        f.stage = 0;
        stack.back() = f;
    }
}

// ---- baroque growth ---------------------------------------------------------------------------------

struct BaroqueFrame {
    int depth;
    int g;
    // next is the cursor into the sorted neighbours, count the number of valid entries in nx and
    // ny.
    int next, count;
    int nx[8], ny[8];
};

// Expects one value per pixel, so rec_ssource must point to the grey plane when the baroque growth
// runs.
inline int grey(int x, int y) { return rec_ssource[(size_t)y * (size_t)rec_sizex + (size_t)x]; }

// Enters (x, y) at `depth` from a pixel of grey gPrev: paints it and pushes
// its frame with the sorted neighbours, or returns false.
bool enterBaroque(int x, int y, int depth, int gPrev, bool panorama, std::vector<BaroqueFrame>& stack)
{
    const int w = rec_sizex, h = rec_sizey;
    if (panorama)
        x = x < 0 ? x + w : (x >= w ? x - w : x);
    // The order matters: the column is wrapped first, then the range is checked, then the map is
    // read. The map is tested again although the neighbours were untaken when listed, because an
    // earlier sibling's branch may have painted them since.
    if (x < 0 || y < 0 || x >= w || y >= h || depth >= rec_maxiter || taken(x, y))
        return false;
    const int g = grey(x, y);
    // Compares with the previous pixel, so a stroke can follow a slow gradient, but the tolerance
    // drops by one per step. Starting at 786 it is 686 at depth 100, and it turns negative past
    // depth 786, where nothing passes.
    if (std::abs(gPrev - g) > rec_sharpness - depth)
        return false;
    rec_buffer[(size_t)y * (size_t)w + (size_t)x] = rec_n;
    BaroqueFrame f{};
    f.depth = depth;
    f.g = g;
    static const int kDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, kDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    int greys[8];
    for (int k = 0; k < 8; ++k) {
        int X = x + kDx[k];
        const int Y = y + kDy[k];
        if (Y < 0 || Y >= h)
            continue;
        // In a very narrow panorama two offsets can wrap to the same pixel; the second entry is
        // then turned away by the map test on entering.
        if (panorama)
            X = X < 0 ? X + w : (X >= w ? X - w : X);
        else if (X < 0 || X >= w)
            continue;
        if (taken(X, Y))
            continue;
        f.nx[f.count] = X;
        f.ny[f.count] = Y;
        greys[f.count] = grey(X, Y);
        ++f.count;
    }
    // Stable insertion sort by grey, ascending.
    for (int a = 1; a < f.count; ++a)
        for (int b = a; b > 0 && greys[b - 1] > greys[b]; --b) {
            std::swap(greys[b - 1], greys[b]);
            std::swap(f.nx[b - 1], f.nx[b]);
            std::swap(f.ny[b - 1], f.ny[b]);
        }
    // May move the stack's storage, which makes the caller's references to its frames invalid.
    stack.push_back(f);
    return true;
}

void growBaroque(int x, int y, bool panorama, std::vector<BaroqueFrame>& stack)
{
    stack.clear();
    // The seed is passed its own grey as the previous one, so the difference is zero and it is
    // accepted.
    if (!enterBaroque(x, y, 0, grey(x, y), panorama, stack))
        return;
    while (!stack.empty()) {
        BaroqueFrame& f = stack.back();
        if (f.next >= f.count) {
            stack.pop_back();
            continue;
        }
        const int k = f.next++;
        // Everything needed is copied out of f before entering the child, because the push there
        // can leave f dangling.
        const int cx = f.nx[k], cy = f.ny[k], depth = f.depth + 1, g = f.g;
        // A refused neighbour needs no handling: the loop returns to the same frame and takes its
        // next one. An accepted one is on top and is grown completely first.
        enterBaroque(cx, cy, depth, g, panorama, stack);
    }
}

// ---- seeds ------------------------------------------------------------------------------------------------

// Visits the seeds ring by ring around the centre; seed(x, y) is called for
// every pixel still untaken at Chebyshev distance i on ring i; ringDone(i)
// after each ring.
template <class Seed, class RingDone>
void walkRings(int w, int h, Seed&& seed, RingDone&& ringDone)
{
    const int cx = w >> 1, cy = h >> 1;
    const int rings = (w > h ? w : h) >> 1;
    auto visit = [&](int x, int y, int i) {
        // The distance test is needed where the square is clipped by the picture. With w = 100, h
        // = 20 and i = 30, the clipped top row is only 10 away from the centre, and just x = 20
        // and x = 80 lie on the ring.
        const int d = std::max(std::abs(x - cx), std::abs(y - cy));
        if (d == i && !taken(x, y))
            seed(x, y);
    };
    for (int i = 0; i <= rings; ++i) {
        const int y0 = std::max(cy - i, 0), y1 = std::min(cy + i, h - 1);
        const int x0 = std::max(cx - i, 0), x1 = std::min(cx + i, w - 1);
        for (int y = y0; y <= y1; ++y) {
            const bool edgeRow = y == y0 || y == y1;
            // Rows between the top and bottom edge touch the ring only at its two sides, 2 * i
            // apart. Ring 0 needs a step of 1, as a step of zero would never end.
            const int step = edgeRow || i == 0 ? 1 : 2 * i;
            for (int x = x0; x <= x1; x += step)
                visit(x, y, i);
        }
        ringDone(i, rings + 1);
    }
    // Every pixel lies on a ring; any pixel left over still gets its own stroke.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!taken(x, y))
                seed(x, y);
}

// ---- paint pass -------------------------------------------------------------------------------------------

struct PaintVars {
    MP_EffectFrameVars f;
    // Three channel sums per stroke, indexed by stroke number like counts.
    const float* sums = nullptr;
    const int32_t* counts = nullptr;
    const int32_t* map = nullptr;
    int geometryRow = PaintingRows::Shapes;
};
PaintVars s_paint;

inline MP_float3 strokeMean(const PaintVars& v, size_t i, float scale)
{
    // Relies on every pixel having a stroke, which walkRings ensures. The count is then at least
    // 1, as the pixel itself was counted.
    const int32_t s = v.map[i];
    const float inv = 1.0f / (float)v.counts[s];
    const float* sum = v.sums + 3 * (size_t)s;
    // The scale picks the unit: a sum of 120000 over 4 pixels is 30000 with scale 1 for direct
    // storing, or about 0.458 with 65535 for the full pass.
    return MP_float3{sum[0] * inv / scale, sum[1] * inv / scale, sum[2] * inv / scale};
}

void fullPaint(TaskFuncParams tp)
{
    const PaintVars& v = *(const PaintVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, v.geometryRow, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return strokeMean(v, i, 65535.0f); });
}

void reducedPaint(TaskFuncParams tp)
{
    const PaintVars& v = *(const PaintVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 m = strokeMean(v, i, 1.0f);
            uint16_t* out = v.f.destination + 3 * i;
            out[0] = (uint16_t)MP_fxSat16(m.x);
            out[1] = (uint16_t)MP_fxSat16(m.y);
            out[2] = (uint16_t)MP_fxSat16(m.z);
        }
}

void MP_Task_calcPixelPainting(TaskFuncParams tp) { fullPaint(tp); }
void MP_Task_calcPixelPaintingReduced(TaskFuncParams tp) { reducedPaint(tp); }
void MP_Task_calcPixelOelbild(TaskFuncParams tp) { fullPaint(tp); }
void MP_Task_calcPixelOelbildReduced(TaskFuncParams tp) { reducedPaint(tp); }

struct GreyVars {
    int width;
    const uint16_t* source;
    uint16_t* grey;
};
GreyVars s_grey;

void MP_TaskPre2_calcPixelOelbild(TaskFuncParams tp)
{
    const GreyVars& v = *(const GreyVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            const uint16_t* px = v.source + 3 * i;
            // Weights 1:2:1 with green doubled. The sum can reach 262140 and so needs 32 bits;
            // (1000, 2000, 4000) gives 9000 >> 2 = 2250.
            v.grey[i] = (uint16_t)(((uint32_t)px[0] + 2u * px[1] + px[2]) >> 2);
        }
}

// Sums and counts of every stroke, then the paint pass.
void paintStrokes(int w, int h, const uint16_t* source, uint16_t* destination, float* sums, int32_t* counts,
                  const int32_t* map, int strokes, MP_Params* params, int blendRow, int geometryRow,
                  MP_TaskFunc full, MP_TaskFunc reduced)
{
    // Clears 12 bytes, three floats, per stroke. Buffers sized by the pixel count suffice, since
    // each stroke owns at least one pixel.
    std::memset(sums, 0, (size_t)strokes * 12);
    std::memset(counts, 0, (size_t)strokes * 4);
    const size_t n = (size_t)w * (size_t)h;
    // Runs on one thread because a stroke can cross any number of rows, and bands would add to the
    // same sums.
    for (size_t i = 0; i < n; ++i) {
        const int32_t s = map[i];
        float* sum = sums + 3 * (size_t)s;
        sum[0] += (float)source[3 * i];
        sum[1] += (float)source[3 * i + 1];
        sum[2] += (float)source[3 * i + 2];
        counts[s] += 1;
    }
    PaintVars& v = s_paint;
    v = PaintVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.sums = sums;
    v.counts = counts;
    v.map = map;
    v.geometryRow = geometryRow;
    MP_EffectSetBlend(v.f, params, blendRow);
    MP_EffectMainPass(MP_EffectFullPassNeeded(params, blendRow) ? full : reduced, &v, params, h, 0);
}

void report(float done) { C_AddMessage(_category, done * _progressdelta + _progressstart); }

}  // namespace

int MP_calcPixelPainting(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                         unsigned int, unsigned int, MP_Params* params)
{
    using namespace PaintingRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int N = pathBound(params->p[Brush][0], params->previewscalingfactor);
    const float tau0 = 0.6f * MP_fxFraction(params->p[Sharpness][0]) * 65535.0f;
    int32_t* map = static_cast<int32_t*>(MP_EffectAlloc(w, h, 4));
    int32_t* counts = static_cast<int32_t*>(MP_EffectAlloc(w, h, 4));
    // Scratch memory, requested only if the other buffers exist, and not freed by this function.
    float* sums = (map && counts) ? static_cast<float*>(MP_EffectScratch(w, h, 12)) : nullptr;
    if (!map || !counts || !sums || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(map);
        std::free(counts);
        return -1;
    }
    // Filling with 0xFF bytes makes every 32-bit entry -1, the mark for not taken.
    std::memset(map, 0xFF, (size_t)w * (size_t)h * 4);
    rec_sizex = w;
    rec_sizey = h;
    rec_buffer = map;
    rec_ssource = source;
    rec_maxiter = N;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    std::vector<BrushFrame> stack;
    // One stack serves all seeds. Clearing keeps its capacity, and the path bound keeps it within
    // this reserve.
    stack.reserve(kMaxPath + 8);
    int strokes = 0;
    walkRings(
        w, h,
        [&](int x, int y) {
            const uint16_t* c = source + 3 * ((size_t)y * (size_t)w + (size_t)x);
            // Must be set before growing, as growBrush takes the reference colour from these
            // variables.
            rec_ir0 = c[0], rec_ig0 = c[1], rec_ib0 = c[2];
            rec_n = strokes;
            growBrush(x, y, strokes, N, tau0, panorama, stack);
            // Counting up unconditionally is right only because the seed itself is painted;
            // otherwise a stroke without pixels would arise.
            ++strokes;
        },
        [&](int i, int rings) {
            // Reports on rings 0, 511, 1022 and so on, rather than on each one.
            if (i % 511 == 0)
                report((float)i / (float)rings);
        });
    paintStrokes(w, h, source, destination, sums, counts, map, strokes, params, Layer, Shapes, MP_Task_calcPixelPainting,
                 MP_Task_calcPixelPaintingReduced);
    std::free(map);
    std::free(counts);
    return 0;
}

int MP_calcPixelOelbild(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace OelbildRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int N = pathBound(params->p[Brush][0], params->previewscalingfactor);
    // Fraction 0.1 gives 786. At 0 the tolerance is already -1 at depth 1, so every pixel becomes
    // a stroke of its own.
    const int T = MP_fxSatInt(0.04f * MP_fxFraction(params->p[Sharpness][0]) * 3.0f * 65535.0f);
    int32_t* map = static_cast<int32_t*>(MP_EffectAlloc(w, h, 4));
    int32_t* counts = static_cast<int32_t*>(MP_EffectAlloc(w, h, 4));
    uint16_t* greyPlane = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    MP_Params* stage = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    float* sums = (map && counts && greyPlane && stage) ? static_cast<float*>(MP_EffectScratch(w, h, 12)) : nullptr;
    // Used on every way out after the allocations. sums is left out because it is scratch memory.
    auto release = [&]() {
        std::free(map);
        std::free(counts);
        std::free(greyPlane);
        std::free(stage);
    };
    if (!sums) {
        release();
        return -1;
    }
    *stage = *params;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    s_grey = GreyVars{w, source, greyPlane};
    // The growth reads only the grey plane, so this pass has to finish before the first seed.
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelOelbild, &s_grey, params, h);
    std::memset(map, 0xFF, (size_t)w * (size_t)h * 4);
    rec_sizex = w;
    rec_sizey = h;
    rec_buffer = map;
    rec_ssource = greyPlane;
    rec_sharpness = T;
    rec_maxiter = N;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    std::vector<BaroqueFrame> stack;
    stack.reserve(kMaxPath + 8);
    int strokes = 0;
    walkRings(
        w, h,
        [&](int x, int y) {
            rec_n = strokes;
            growBaroque(x, y, panorama, stack);
            ++strokes;
        },
        [&](int i, int rings) {
            // Growth fills the first half of the progress range; painting brings it to 0.75.
            if (i % 511 == 0)
                report((float)i / (float)rings * 0.5f);
        });
    paintStrokes(w, h, source, destination, sums, counts, map, strokes, params, Layer, Shapes, MP_Task_calcPixelOelbild,
                 MP_Task_calcPixelOelbildReduced);
    report(0.75f);

    // The relief on the painted picture, with this effect's blend again.
    const float opacity = 0.01f * MP_fxSlider(params->p[Layer][1]);
    namespace Wax = WaxPaintRows;
    // The wax rows lie at other positions than this effect's: Wax::Layer is row 3, which is
    // LightSource here. The values are therefore read from params, as stage is being overwritten.
    // A light slider of 0..1 is drawn in to 0.35..0.65, around the middle.
    MP_ParamRowWriter(*stage)
        .slider(Wax::Radius, params->p[Relief][0])
        .slider(Wax::Sharpness, 0.5f)
        .values(Wax::Position, {0.35f + 0.3f * MP_fxSlider(params->p[LightSource][0]),
                                0.35f + 0.3f * MP_fxSlider(params->p[LightSource][1])})
        .layer(Wax::Layer, (float)(int)MP_fxSlider(params->p[Layer][0]), opacity * 100.0f);
    // Moves the shapes from row 5 to row 4. None of the rows written above is row 5, so it still
    // holds the copied masks.
    std::memcpy(stage->p[Wax::Shapes], stage->p[Shapes], sizeof stage->p[Wax::Shapes]);
    // Works in place: the painted destination is both input and output.
    MP_calcPixelWaxPaint(width, height, destination, destination, dbpp, dbpp, stage);
    (void)sbpp;
    release();
    return 0;
}
