#include "blocks/MP_calc_zoom.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <FreeImage.h>

#include "core/MP_calc.h"
#include "blocks/MP_interpol.h"
#include "core/kernelthreads.h"

int MP_izoomtable[65536];

// ---- the arithmetic ------------------------------------------------------------------

namespace {

// The geometry of one zoom call, derived once from its float arguments.
struct ZoomGeometry {
    int dw, dh, dp;  // destination columns, rows, pitch (pixels)
    int sw, sh;      // source columns (= pitch) and rows
    float dwf, dhf;  // the target size as given
    float x0, y0, x1, y1;
    float rx, ry;    // source pixels per destination pixel
};

// False when nothing is to be written: a null buffer, a target size not above
// 0, or an empty source (which would leave no pixel to clamp to).
bool makeGeometry(const void* source, const void* destination, float dw, float dh, float dp, float sw,
                  float sh, float x0, float y0, float x1, float y1, ZoomGeometry* g)
{
    if (!source || !destination || !(dw > 0.0f) || !(dh > 0.0f))
        return false;
    g->dw = MP_truncToInt(dw);
    g->dh = MP_truncToInt(dh);
    g->dp = MP_truncToInt(dp);
    g->sw = MP_truncToInt(sw);
    g->sh = MP_truncToInt(sh);
    if (g->dw <= 0 || g->dh <= 0 || g->sw <= 0 || g->sh <= 0)
        return false;
    g->dwf = dw;
    g->dhf = dh;
    g->x0 = x0;
    g->y0 = y0;
    g->x1 = x1;
    g->y1 = y1;
    g->rx = (x1 - x0) / dw;
    g->ry = (y1 - y0) / dh;
    return true;
}

inline int clampIndex(int v, int hi)
{
    return v < 0 ? 0 : (v > hi ? hi : v);
}

// One bilinear column or row: the two source cells and the 14-bit weight of
// the second one.
struct LerpCell {
    int c0, c1;
    int f;
};

inline LerpCell lerpCell(float m, int size)
{
    int t = 0;
    float frac = MP_cellFraction(m, &t);
    LerpCell cell;
    cell.c0 = clampIndex(t, size - 1);
    cell.c1 = clampIndex(cell.c0 + 1, size - 1);
    cell.f = (int)(frac * 16384.0f);
    return cell;
}

// The column table of the bilinear variants, allocated per call or band.
LerpCell* makeColumnTable(const ZoomGeometry& g)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(g.dw, (int64_t)sizeof(LerpCell), 1, &bytes))
        return nullptr;
    LerpCell* table = (LerpCell*)std::malloc((size_t)bytes);
    if (!table)
        return nullptr;
    for (int j = 0; j < g.dw; ++j)
        table[j] = lerpCell(g.rx * (float)j + g.x0, g.sw);
    return table;
}

// Vertical step over a run of source values: (r1 * fy + r0 * (16384 - fy)) >> 14.
// With -16384 < fy < 16384 every product and sum stays inside int32; blocks
// of eight let the compiler use vector lanes.
inline int32_t verticalStep(unsigned short a0, unsigned short a1, int fy, int gy)
{
    return ((int32_t)a1 * fy + (int32_t)a0 * gy) >> 14;
}

inline void verticalRun(const unsigned short* r0, const unsigned short* r1, int fy, int32_t* v, int64_t n)
{
    const int gy = 16384 - fy;
    int64_t k = 0;
    for (; k + 8 <= n; k += 8)
        for (int e = 0; e < 8; ++e)
            v[k + e] = verticalStep(r0[k + e], r1[k + e], fy, gy);
    for (; k < n; ++k)
        v[k] = verticalStep(r0[k], r1[k], fy, gy);
}

inline unsigned short horizontalStep(int32_t v0, int32_t v1, int64_t fx)
{
    return (unsigned short)(((int64_t)v0 * (16384 - fx) + (int64_t)v1 * fx) >> 14);
}

// Bilinear rows [first, end): per row the vertical step once for every
// source column the column table uses, then the horizontal step per
// destination pixel. Weights outside 0..16384 (regions starting left of or
// above the source) extrapolate; the horizontal products are 64-bit so that
// stays free of overflow, and the result is stored in 16 bits.
//
// The source columns between the leftmost and rightmost one used are counted
// in 64 bits. Where they are many more than the destination columns (a wide
// region reduced to a few pixels, or one too wide for a run buffer at all),
// each destination pixel takes its two columns' vertical steps directly:
// the same integer arithmetic, so the same result, without a buffer over the
// whole span.
template <int C>
void bilinearZoom(const ZoomGeometry& g, const unsigned short* src, unsigned short* dst, int first, int end)
{
    LerpCell* cols = makeColumnTable(g);
    if (!cols)
        return;
    int lo = cols[0].c0, hi = cols[0].c1;
    for (int j = 1; j < g.dw; ++j) {
        lo = cols[j].c0 < lo ? cols[j].c0 : lo;
        hi = cols[j].c1 > hi ? cols[j].c1 : hi;
    }
    const int64_t span = ((int64_t)hi - lo + 1) * C;
    uint64_t bytes = 0;
    int32_t* v = nullptr;
    if (span <= 4 * (int64_t)g.dw * C + 64 && MP_CheckedSize(span, (int64_t)sizeof(int32_t), 1, &bytes))
        v = (int32_t*)std::malloc((size_t)bytes);

    if (!v) {
        for (int i = first; i < end; ++i) {
            const LerpCell row = lerpCell(g.ry * (float)i + g.y0, g.sh);
            const int gy = 16384 - row.f;
            const unsigned short* r0 = src + (int64_t)row.c0 * g.sw * C;
            const unsigned short* r1 = src + (int64_t)row.c1 * g.sw * C;
            unsigned short* out = dst + (int64_t)i * g.dp * C;
            for (int j = 0; j < g.dw; ++j, out += C) {
                const int64_t a = (int64_t)cols[j].c0 * C;
                const int64_t b = (int64_t)cols[j].c1 * C;
                for (int c = 0; c < C; ++c)
                    out[c] = horizontalStep(verticalStep(r0[a + c], r1[a + c], row.f, gy),
                                            verticalStep(r0[b + c], r1[b + c], row.f, gy), cols[j].f);
            }
        }
        std::free(cols);
        return;
    }

    // With a run buffer the span is small: offsets into it fit an int.
    for (int j = 0; j < g.dw; ++j) {
        cols[j].c0 = (int)(((int64_t)cols[j].c0 - lo) * C);
        cols[j].c1 = (int)(((int64_t)cols[j].c1 - lo) * C);
    }
    for (int i = first; i < end; ++i) {
        const LerpCell row = lerpCell(g.ry * (float)i + g.y0, g.sh);
        const unsigned short* r0 = src + ((int64_t)row.c0 * g.sw + lo) * C;
        const unsigned short* r1 = src + ((int64_t)row.c1 * g.sw + lo) * C;
        verticalRun(r0, r1, row.f, v, span);
        unsigned short* out = dst + (int64_t)i * g.dp * C;
        for (int j = 0; j < g.dw; ++j, out += C) {
            const int64_t fx = cols[j].f;
            const int32_t* v0 = v + cols[j].c0;
            const int32_t* v1 = v + cols[j].c1;
            for (int c = 0; c < C; ++c)
                out[c] = horizontalStep(v0[c], v1[c], fx);
        }
    }
    std::free(v);
    std::free(cols);
}

// Source range of a box: [lo, hi) for the half-open box, [lo, hi] for the
// closed one; both cut at the source edges.
struct Range {
    int lo, hi;
};

inline Range boxRange(int origin, int half, int offset, int size, bool closed)
{
    const int64_t lo = (int64_t)origin - half + offset;
    const int64_t hi = (int64_t)origin + half + offset;
    Range r;
    r.lo = (int)(lo < 0 ? 0 : (lo > size ? size : lo));
    if (closed)
        r.hi = (int)(hi > size - 1 ? size - 1 : (hi < -1 ? -1 : hi)) + 1;
    else
        r.hi = (int)(hi > size ? size : (hi < 0 ? 0 : hi));
    return r;
}

// Box average per channel: the integer sum times the single-precision
// reciprocal of the pixel count, truncated. An empty box (cut away by the
// source edges, or no box at all below a reduction of 2) gives 0.
template <int C>
void boxRows(const ZoomGeometry& g, const unsigned short* src, unsigned short* dst, int first, int end,
             bool closed)
{
    const int hx = MP_truncToInt(g.rx * 0.5f);
    const int hy = MP_truncToInt(0.5f * g.ry);
    const int X0 = MP_truncToInt(g.x0);
    const int Y0 = MP_truncToInt(g.y0);
    for (int i = first; i < end; ++i) {
        const Range rows = boxRange(Y0, hy, MP_truncToInt((float)i * g.ry), g.sh, closed);
        unsigned short* out = dst + (int64_t)i * g.dp * C;
        for (int j = 0; j < g.dw; ++j) {
            const Range cols = boxRange(X0, hx, MP_truncToInt((float)j * g.rx), g.sw, closed);
            const int64_t count = (int64_t)(cols.hi - cols.lo) * (rows.hi - rows.lo);
            if (cols.hi <= cols.lo || rows.hi <= rows.lo) {
                for (int c = 0; c < C; ++c)
                    out[j * C + c] = 0;
                continue;
            }
            int64_t sum[C] = {};
            for (int y = rows.lo; y < rows.hi; ++y) {
                const unsigned short* p = src + ((int64_t)y * g.sw + cols.lo) * C;
                for (int x = cols.lo; x < cols.hi; ++x, p += C)
                    for (int c = 0; c < C; ++c)
                        sum[c] += p[c];
            }
            const float recip = 1.0f / (float)count;
            for (int c = 0; c < C; ++c)
                out[j * C + c] = (unsigned short)(int)((float)sum[c] * recip);
        }
    }
}

void copyRows(const ZoomGeometry& g, const unsigned short* src, unsigned short* dst, int first, int end)
{
    const bool equal = g.dwf == g.x1 - g.x0 && g.dhf == g.y1 - g.y0;
    const int X0 = MP_truncToInt(g.x0);
    const int Y0 = MP_truncToInt(g.y0);
    for (int i = first; i < end; ++i) {
        unsigned short* out = dst + (int64_t)i * g.dp * 3;
        if (equal) {
            // Reads are clamped to the source, so a region reaching past its
            // edges repeats the edge pixels instead of reading outside.
            const int sy = clampIndex((int)((int64_t)Y0 + i > INT32_MAX ? INT32_MAX : (int64_t)Y0 + i), g.sh - 1);
            const unsigned short* row = src + (int64_t)sy * g.sw * 3;
            if (X0 >= 0 && (int64_t)X0 + g.dw <= g.sw) {
                std::memcpy(out, row + (int64_t)X0 * 3, (size_t)g.dw * 6);
                continue;
            }
            for (int j = 0; j < g.dw; ++j) {
                const int64_t x = (int64_t)X0 + j;
                const int sx = clampIndex((int)(x > INT32_MAX ? INT32_MAX : x), g.sw - 1);
                std::memcpy(out + j * 3, row + (int64_t)sx * 3, 6);
            }
        } else {
            const int sy = clampIndex(MP_truncToInt((float)i * g.ry + g.y0), g.sh - 1);
            const unsigned short* row = src + (int64_t)sy * g.sw * 3;
            for (int j = 0; j < g.dw; ++j) {
                const int sx = clampIndex(MP_truncToInt((float)j * g.rx + g.x0), g.sw - 1);
                std::memcpy(out + j * 3, row + (int64_t)sx * 3, 6);
            }
        }
    }
}

// ---- band tasks ----------------------------------------------------------------------

// Pass variables of the threaded zoom variants.
struct ZoomVars {
    ZoomGeometry g;
    const unsigned short* source;
    unsigned short* destination;
};
ZoomVars s_vars;

// The box average of boxRows<3> with the source pixels read from an 8-bit
// bitmap (bottom-up rows, blue, green, red, `step` bytes per pixel): each
// channel's byte sum times 256 is the sum of the 16-bit values.
struct BitmapZoomVars {
    ZoomGeometry g;
    const BYTE* bits;  // the bitmap's bottom row
    int64_t pitch;     // bytes from one bitmap row to the next
    unsigned step;
    unsigned short* destination;
};
BitmapZoomVars s_bitmapVars;

template <int K>
void boxRowsFromBitmap8(const BitmapZoomVars& v, int first, int end)
{
    const ZoomGeometry& g = v.g;
    const int hx = MP_truncToInt(g.rx * 0.5f);
    const int hy = MP_truncToInt(0.5f * g.ry);
    const int X0 = MP_truncToInt(g.x0);
    const int Y0 = MP_truncToInt(g.y0);
    for (int i = first; i < end; ++i) {
        const Range rows = boxRange(Y0, hy, MP_truncToInt((float)i * g.ry), g.sh, false);
        unsigned short* out = v.destination + (int64_t)i * g.dp * 3;
        for (int j = 0; j < g.dw; ++j) {
            const Range cols = boxRange(X0, hx, MP_truncToInt((float)j * g.rx), g.sw, false);
            const int64_t count = (int64_t)(cols.hi - cols.lo) * (rows.hi - rows.lo);
            if (cols.hi <= cols.lo || rows.hi <= rows.lo) {
                for (int c = 0; c < 3; ++c)
                    out[j * 3 + c] = 0;
                continue;
            }
            int64_t sum[3] = {};
            for (int y = rows.lo; y < rows.hi; ++y) {
                const BYTE* p = v.bits + (int64_t)(g.sh - 1 - y) * v.pitch + (int64_t)cols.lo * K;
                uint32_t r = 0, gr = 0, b = 0;  // fewer than 2^24 bytes of 255 at most
                for (int x = cols.lo; x < cols.hi; ++x, p += K) {
                    r += p[FI_RGBA_RED];
                    gr += p[FI_RGBA_GREEN];
                    b += p[FI_RGBA_BLUE];
                }
                sum[0] += r;
                sum[1] += gr;
                sum[2] += b;
            }
            const float recip = 1.0f / (float)count;
            for (int c = 0; c < 3; ++c)
                out[j * 3 + c] = (unsigned short)(int)((float)(sum[c] * 256) * recip);
        }
    }
}

inline const ZoomVars& varsOf(const TaskFuncParams& tp) { return *static_cast<const ZoomVars*>(tp.vars); }

void taskCopy(TaskFuncParams tp)
{
    const ZoomVars& v = varsOf(tp);
    copyRows(v.g, v.source, v.destination, tp.first, tp.end);
}

// Queues one task per band over the destination rows and waits.
void runBands(MP_TaskFunc fn, const ZoomGeometry& g, const unsigned short* source, unsigned short* destination)
{
    s_vars.g = g;
    s_vars.source = source;
    s_vars.destination = destination;
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    MP_RunPlainPass(fn, tp, g.dh);
}

}  // namespace

void MP_task_zoomPreviewPictureInterpolate(TaskFuncParams tp)
{
    const ZoomVars& v = varsOf(tp);
    bilinearZoom<3>(v.g, v.source, v.destination, tp.first, tp.end);
}

void MP_task_zoomPreviewPictureInterpolateLowQuantize(TaskFuncParams tp)
{
    const ZoomVars& v = varsOf(tp);
    boxRows<3>(v.g, v.source, v.destination, tp.first, tp.end, false);
}

void MP_task_zoomPreviewPictureFromBitmap8(TaskFuncParams tp)
{
    const BitmapZoomVars& v = *static_cast<const BitmapZoomVars*>(tp.vars);
    if (v.step == 4)
        boxRowsFromBitmap8<4>(v, tp.first, tp.end);
    else
        boxRowsFromBitmap8<3>(v, tp.first, tp.end);
}

void MP_task_zoomWeightBufferInterpolate(TaskFuncParams tp)
{
    const ZoomVars& v = varsOf(tp);
    bilinearZoom<1>(v.g, v.source, v.destination, tp.first, tp.end);
}

// ---- drivers -------------------------------------------------------------------------

#define MP_ZOOM_GEOMETRY(src, dst)                                                              \
    ZoomGeometry g;                                                                           \
    if (!makeGeometry(src, dst, dw, dh, dp, sw, sh, x0, y0, x1, y1, &g))                      \
        return;

void MP_UI_zoomPreviewPictureSimple(const unsigned short* source, unsigned short* destination, int, int, int,
                                    int, float dw, float dh, float dp, float sw, float sh, float x0,
                                    float y0, float x1, float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    copyRows(g, source, destination, 0, g.dh);
}

void MP_UI_zoomPreviewPictureInterpolate(const unsigned short* source, unsigned short* destination, int, int,
                                         int, int, float dw, float dh, float dp, float sw, float sh,
                                         float x0, float y0, float x1, float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    bilinearZoom<3>(g, source, destination, 0, g.dh);
}

void MP_MT_zoomPreviewPictureInterpolate(const unsigned short* source, unsigned short* destination, int, int,
                                         int, int, float dw, float dh, float dp, float sw, float sh,
                                         float x0, float y0, float x1, float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    runBands(MP_task_zoomPreviewPictureInterpolate, g, source, destination);
}

void MP_UI_zoomPreviewPictureInterpolateLowQuantize(const unsigned short* source, unsigned short* destination,
                                                    int, int, int, int, float dw, float dh, float dp,
                                                    float sw, float sh, float x0, float y0, float x1,
                                                    float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    boxRows<3>(g, source, destination, 0, g.dh, false);
}

void MP_MT_zoomPreviewPictureInterpolateLowQuantize(const unsigned short* source, unsigned short* destination,
                                                    int, int, int, int, float dw, float dh, float dp,
                                                    float sw, float sh, float x0, float y0, float x1,
                                                    float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    runBands(MP_task_zoomPreviewPictureInterpolateLowQuantize, g, source, destination);
}

void MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(const unsigned short* source, unsigned short* destination,
                                                      int, int, int, int, float dw, float dh, float dp,
                                                      float sw, float sh, float x0, float y0, float x1,
                                                      float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    boxRows<1>(g, source, destination, 0, g.dh, true);
}

void MP_MT_zoomWeightBufferInterpolate(const unsigned short* source, unsigned short* destination, int, int,
                                       int, int, float dw, float dh, float dp, float sw, float sh, float x0,
                                       float y0, float x1, float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    runBands(MP_task_zoomWeightBufferInterpolate, g, source, destination);
}

void MP_UI_zoomPreviewPicture(const unsigned short* source, unsigned short* destination, int, int, int, int,
                              float dw, float dh, float dp, float sw, float sh, float x0, float y0,
                              float x1, float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    if (dw == x1 - x0 && dh == y1 - y0)
        copyRows(g, source, destination, 0, g.dh);
    else if (g.rx < 2.0f || g.ry < 2.0f)
        bilinearZoom<3>(g, source, destination, 0, g.dh);
    else
        boxRows<3>(g, source, destination, 0, g.dh, false);
}

void MP_UI_zoomPreviewPictureRows(const unsigned short* source, unsigned short* destination, float dw, float dh,
                                  float dp, float sw, float sh, float x0, float y0, float x1, float y1, int first,
                                  int end)
{
    MP_ZOOM_GEOMETRY(source, destination)
    first = first < 0 ? 0 : first;
    end = end > g.dh ? g.dh : end;
    if (first >= end)
        return;
    if (dw == x1 - x0 && dh == y1 - y0)
        copyRows(g, source, destination, first, end);
    else if (g.rx < 2.0f || g.ry < 2.0f)
        bilinearZoom<3>(g, source, destination, first, end);
    else
        boxRows<3>(g, source, destination, first, end, false);
}

void MP_MT_zoomPreviewPicture(const unsigned short* source, unsigned short* destination, int, int, int, int,
                              float dw, float dh, float dp, float sw, float sh, float x0, float y0,
                              float x1, float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    if (dw == x1 - x0 && dh == y1 - y0)
        runBands(taskCopy, g, source, destination);
    else if (g.rx < 2.0f || g.ry < 2.0f)
        runBands(MP_task_zoomPreviewPictureInterpolate, g, source, destination);
    else
        runBands(MP_task_zoomPreviewPictureInterpolateLowQuantize, g, source, destination);
}

namespace {

// The pass variables of a bitmap box zoom; false (nothing to be written) for
// a copy or a bilinear zoom and for a bitmap of another kind or size.
bool bitmapZoomVars(FIBITMAP* bitmap, unsigned short* destination, float dw, float dh, float dp, float sw,
                    float sh, float x0, float y0, float x1, float y1, BitmapZoomVars* v)
{
    ZoomGeometry g;
    if (!bitmap || !makeGeometry(bitmap, destination, dw, dh, dp, sw, sh, x0, y0, x1, y1, &g))
        return false;
    if ((dw == x1 - x0 && dh == y1 - y0) || g.rx < 2.0f || g.ry < 2.0f)
        return false;  // a copy or a bilinear zoom
    if (!FreeImage_HasPixels(bitmap) || FreeImage_GetImageType(bitmap) != FIT_BITMAP ||
        (FreeImage_GetBPP(bitmap) != 24 && FreeImage_GetBPP(bitmap) != 32) ||
        FreeImage_GetWidth(bitmap) != (unsigned)g.sw || FreeImage_GetHeight(bitmap) != (unsigned)g.sh ||
        g.sw >= (1 << 24))  // a row's sums are kept in 32 bits
        return false;
    v->g = g;
    v->bits = FreeImage_GetBits(bitmap);
    v->pitch = (int64_t)FreeImage_GetPitch(bitmap);
    v->step = FreeImage_GetBPP(bitmap) / 8;
    v->destination = destination;
    return true;
}

}  // namespace

int MP_MT_zoomPreviewPictureFromBitmap8(FIBITMAP* bitmap, unsigned short* destination, float dw, float dh,
                                        float dp, float sw, float sh, float x0, float y0, float x1, float y1)
{
    if (!bitmapZoomVars(bitmap, destination, dw, dh, dp, sw, sh, x0, y0, x1, y1, &s_bitmapVars))
        return -1;
    TaskFuncParams tp{};
    tp.vars = &s_bitmapVars;
    MP_RunPlainPass(MP_task_zoomPreviewPictureFromBitmap8, tp, s_bitmapVars.g.dh);
    return 0;
}

int MP_UI_zoomPreviewPictureFromBitmap8(FIBITMAP* bitmap, unsigned short* destination, float dw, float dh,
                                        float dp, float sw, float sh, float x0, float y0, float x1, float y1)
{
    return MP_UI_zoomPreviewPictureFromBitmap8Rows(bitmap, destination, dw, dh, dp, sw, sh, x0, y0, x1, y1, 0,
                                                   INT32_MAX);
}

int MP_UI_zoomPreviewPictureFromBitmap8Rows(FIBITMAP* bitmap, unsigned short* destination, float dw, float dh,
                                            float dp, float sw, float sh, float x0, float y0, float x1, float y1,
                                            int first, int end)
{
    BitmapZoomVars v;
    if (!bitmapZoomVars(bitmap, destination, dw, dh, dp, sw, sh, x0, y0, x1, y1, &v))
        return -1;
    first = first < 0 ? 0 : first;
    end = end > v.g.dh ? v.g.dh : end;
    if (first >= end)
        return 0;
    if (v.step == 4)
        boxRowsFromBitmap8<4>(v, first, end);
    else
        boxRowsFromBitmap8<3>(v, first, end);
    return 0;
}

// Bilinear sample of a float RGB image with floor-based fractions and the
// neighbours clamped to the source.
namespace {
inline void floatBilinear(const float* src, int sw, int sh, float px, float py, float out[3])
{
    const float fx0 = std::floor(px), fy0 = std::floor(py);
    const float fx = px - fx0, fy = py - fy0;
    const int ix = MP_truncToInt(fx0), iy = MP_truncToInt(fy0);
    const int c0 = clampIndex(ix, sw - 1);
    const int c1 = clampIndex(ix == INT32_MAX ? ix : ix + 1, sw - 1);
    const int r0 = clampIndex(iy, sh - 1);
    const int r1 = clampIndex(iy == INT32_MAX ? iy : iy + 1, sh - 1);
    const float* p00 = src + ((int64_t)r0 * sw + c0) * 3;
    const float* p10 = src + ((int64_t)r0 * sw + c1) * 3;
    const float* p01 = src + ((int64_t)r1 * sw + c0) * 3;
    const float* p11 = src + ((int64_t)r1 * sw + c1) * 3;
    for (int c = 0; c < 3; ++c) {
        const float top = p00[c] * (1.0f - fx) + p10[c] * fx;
        const float bottom = p01[c] * (1.0f - fx) + p11[c] * fx;
        out[c] = top * (1.0f - fy) + bottom * fy;
    }
}
}  // namespace

void MP_UI_zoomPreviewPictureInterpolateQuantize(const float* source, float* destination, int, int, int, int,
                                                 float dw, float dh, float dp, float sw, float sh, float x0,
                                                 float y0, float x1, float y1)
{
    MP_ZOOM_GEOMETRY(source, destination)
    const int nx = MP_truncToInt(g.rx) / 2;
    const int ny = MP_truncToInt(g.ry) / 2;
    const float stepX = nx < 1 ? 1.0f : 1.0f / (float)nx;
    const float stepY = ny < 1 ? 1.0f : 1.0f / (float)ny;
    const int64_t cells = (2 * (int64_t)ny + 1) * (2 * (int64_t)nx + 1);
    const float D = 1.0f / (float)cells;
    for (int i = 0; i < g.dh; ++i) {
        float* out = destination + (int64_t)i * g.dp * 3;
        for (int j = 0; j < g.dw; ++j) {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            for (int a = -ny; a <= ny; ++a) {
                const float py = ((float)i + (float)a * stepY * 0.5f) * g.ry + g.y0;
                for (int b = -nx; b <= nx; ++b) {
                    const float px = ((float)j + (float)b * stepX * 0.5f) * g.rx + g.x0;
                    float s[3];
                    floatBilinear(source, g.sw, g.sh, px, py, s);
                    sum[0] += s[0];
                    sum[1] += s[1];
                    sum[2] += s[2];
                }
            }
            out[j * 3 + 0] = D * sum[0];
            out[j * 3 + 1] = D * sum[1];
            out[j * 3 + 2] = D * sum[2];
        }
    }
}

#undef MP_ZOOM_GEOMETRY

// ---- interpolation table and preview size ---------------------------------------------------

namespace {
inline float signOf(float x)
{
    if (x == 0.0f)
        return 0.0f;
    return x > 0.0f ? 1.0f : -1.0f;
}

// The weights of entries [tp.first, tp.end) for the type *tp.ptr1.
void zoomTableBand(TaskFuncParams tp)
{
    const int type = *static_cast<const int*>(tp.ptr1);
    const float pi = 3.1415927f;
    for (int i = tp.first; i < tp.end; ++i) {
        const float a = (float)i / 65535.0f;
        const float b = a - 0.5f;
        const float base = std::fabs(b) * 2.0f;
        float v;
        switch (type) {
        case 1: v = a; break;
        case 2: v = (signOf(b) * std::sqrt(base) + 1.0f) * 0.5f; break;
        case 3: v = (signOf(b) * std::pow(base, 0.333f) + 1.0f) * 0.5f; break;
        case 4: v = (1.0f + std::sin(b * pi)) * 0.5f; break;
        case 5: v = (1.0f + std::sin(signOf(b) * std::sqrt(base) * 0.5f * pi)) * 0.5f; break;
        case 6: v = (1.0f + std::sin(signOf(b) * std::pow(base, 0.333f) * 0.5f * pi)) * 0.5f; break;
        default: v = 0.0f; break;
        }
        if (v < 0.0f)
            v = 0.0f;
        else if (v > 1.0f)
            v = 1.0f;
        MP_izoomtable[i] = (int)(v * 16384.0f);
    }
}
}  // namespace

int MP_UI_CalcZoomTable(int type)
{
    // In bands: every alignment builds the table of its interpolation before
    // its first search, and 65,536 sines or powers on one core are a few
    // milliseconds of it.
    TaskFuncParams tp{};
    tp.ptr1 = &type;
    MP_RunWholeTablePass(zoomTableBand, tp, 65536);
    const int printed = std::printf("MP_UI_CalcZoomTable: %d\r\n", type);
    std::fflush(stdout);
    return printed;
}

float MP_PreviewResolution(float* widthOut, float* heightOut, float width, float height, float megapixels)
{
    const float limit = megapixels * 1000000.0f;
    float f = 1.0f;
    if (!(width * height <= limit)) {
        f = 0.999f;
        for (int step = 1; step < 980; ++step) {
            if ((width * f) * (height * f) <= limit)
                break;
            f -= 0.001f;
        }
    }
    const float w = width * f;
    const float h = height * f;
    const float factor = (f == 1.0f || width == 0.0f) ? f : w / width;
    if (widthOut)
        *widthOut = (float)MP_truncToInt(w);
    if (heightOut)
        *heightOut = (float)MP_truncToInt(h);
    return factor;
}

void MP_UI_calcPreviewResolution(float* widthOut, float* heightOut, float* factorOut, float width,
                                 float height, float megapixels)
{
    const float factor = MP_PreviewResolution(widthOut, heightOut, width, height, megapixels);
    if (factorOut)
        *factorOut = factor;
    MP_UI_SetPreviewScalingFactor(factor);
}
