// "Polygonize": a mosaic of flat triangles or quadrilaterals. A regular grid
// of vertices is jittered from the seeded generator and drawn to the
// strongest edge near each grid point; the cells are split into triangles
// (pairs of which may form quadrilaterals) and every polygon is filled with
// the mean colour of its pixels. Optional steps merge polygons of similar
// colour, bring back the picture's luminance detail, outline the polygons and
// add a wax relief. The geometry work is serial on the driver's thread; the
// edge map and the per-pixel passes run in bands.
//
// The driver takes its input from the destination (the filter chain runs it
// in place); a separate destination first receives the source.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/paint/MP_paint_drivers.h"
#include "core/MP_paramrows.h"
#include "core/MP_math.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"
#include "effects/sharpen/MP_sharpen_gradient.h"

namespace {

// The grid density N is held to at most 200 cells along the longer side, so a full grid needs 201
// x 201 = 40401 vertices and 2 x 200 x 200 = 80000 triangles. Both fit these capacities; raising
// the limit on N means raising them too.
constexpr int kMaxVertices = 44000;
constexpr int kMaxPolygons = 88000;

// Shared by the fill, structure and border passes. The driver sets labels and means before the
// fill and adds the strengths between the passes, so a pass must not be started before its own
// field is set.
struct PolyVars {
    MP_EffectFrameVars f;  // source: the input picture; destination: the effect image
    // One polygon number per pixel, row by row. It is also the index into means, so it must stay
    // below the polygon count.
    const int32_t* labels = nullptr;
    const uint16_t* means = nullptr;  // three per polygon
    float sigma = 0.0f;
    float b = 0.0f;
    MP_float3 border{0, 0, 0};
};
// Static, but the driver assigns a fresh value on each run, so no strength or pointer carries over
// from the last picture.
PolyVars s_poly;
GradientVars s_polyGradient;

// Writes the flat colours by two lookups, pixel to label and label to mean. It overwrites the
// effect image completely, so it has to come before the passes that modify that image.
void MP_Task_calcPixelPolygonizeAvgPaint(TaskFuncParams tp)
{
    const PolyVars& v = *(const PolyVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const uint16_t* m = v.means + 3 * (size_t)v.labels[i];
            uint16_t* out = v.f.destination + 3 * i;
            out[0] = m[0], out[1] = m[1], out[2] = m[2];
        }
}

// Scales each mosaic pixel so that its luminance moves towards that of the input while its hue
// stays. With polygon luminance 20000, input luminance 30000 and sigma 0.5 the factor is 25000 /
// 20000 = 1.25; sigma 1 would give 1.5.
void MP_TaskStructure_calcPixelPolygonize(TaskFuncParams tp)
{
    const PolyVars& v = *(const PolyVars*)tp.vars;
    const MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = 3 * ((size_t)y * (size_t)v.f.width + (size_t)x);
            uint16_t* e = v.f.destination + i;
            const uint16_t* in = v.f.source + i;
            const float le = p->lumr * (float)e[0] + p->lumg * (float)e[1] + p->lumb * (float)e[2];
            const float li = p->lumr * (float)in[0] + p->lumg * (float)in[1] + p->lumb * (float)in[2];
            // The small divisor only stands in for zero luminance. A black polygon stays black
            // whatever the factor, because its channels are multiplied by it.
            const float q = (li * v.sigma + le * (1.0f - v.sigma)) / (le > 0.0f ? le : 0.001f);
            for (int c = 0; c < 3; ++c)
                e[c] = (uint16_t)MP_fxSat16((float)e[c] * q);
        }
}

// Blends the border colour over pixels whose label differs from one of their four neighbours. Both
// sides of a boundary qualify, so a line is two pixels wide, and because labels are compared
// rather than colours, polygons joined by the dissolve step get no line between them.
void MP_Task_calcPixelPolygonizeBorder(TaskFuncParams tp)
{
    const PolyVars& v = *(const PolyVars*)tp.vars;
    const int w = v.f.width, h = v.f.height;
    // Weight of the existing colour in 14-bit fixed point, 16384 being one. For b = 0.25 it is
    // 12288, and a white border over a channel of 20000 gives (65535 * 4096 + 12288 * 20000) >> 14
    // = 31383.
    const int64_t hh = MP_fxSatInt((1.0f - v.b) * 16384.0f);
    const int64_t col[3] = {MP_fxSatInt(65535.0f * v.border.x), MP_fxSatInt(65535.0f * v.border.y),
                            MP_fxSatInt(65535.0f * v.border.z)};
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * (size_t)w + (size_t)x;
            const int32_t l = v.labels[i];
            // Beyond the picture's edge a pixel counts as its own neighbour, so the frame of the
            // picture is not outlined.
            const int32_t left = x > 0 ? v.labels[i - 1] : l, right = x < w - 1 ? v.labels[i + 1] : l;
            const int32_t up = y > 0 ? v.labels[i - (size_t)w] : l, down = y < h - 1 ? v.labels[i + (size_t)w] : l;
            if (left == l && right == l && up == l && down == l)
                continue;
            uint16_t* e = v.f.destination + 3 * i;
            for (int c = 0; c < 3; ++c) {
                const int64_t r = (col[c] * (16384 - hh) + hh * (int64_t)e[c]) >> 14;
                e[c] = (uint16_t)(r < 0 ? 0 : (r > 65535 ? 65535 : r));
            }
        }
}

// Hands the finished mosaic colour to the row helper and ignores the colour it passes in; the
// helper gets the layer and shape settings through the vars and params.
void MP_Taskblend_calcPixelPolygonize(TaskFuncParams tp)
{
    const MP_EffectFrameVars& v = *(const MP_EffectFrameVars*)tp.vars;
    MP_EffectFullRows(v, tp.params, PolygonizeRows::Shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return MP_fxLoad(v.effect_image + 3 * i); });
}
MP_EffectFrameVars s_polyBlend;

// Maps a share of this effect's work, 0 to 1, onto the stretch of the progress scale given to it.
void report(float f) { C_AddMessage(_category, f * _progressdelta + _progressstart); }

inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Fills every triangle's span rows with its polygon number.
void rasterise(int w, int h, const float* vx, const float* vy, const int32_t* tri, int triangles, int K,
               int32_t* labels)
{
    // A pixel that no span reaches keeps polygon 0, which is still a valid index for the sums and
    // means.
    std::memset(labels, 0, (size_t)w * (size_t)h * 4);
    for (int t = 0; t < triangles; ++t) {
        // With four corners two consecutive triangles share a number: 6 and 7 both become polygon
        // 3. This relies on the driver storing the two halves of a cell next to each other,
        // starting at an even index.
        const int poly = K == 3 ? t : t >> 1;
        int X[3], Y[3];
        for (int k = 0; k < 3; ++k) {
            const int vi = tri[3 * t + k];
            // Vertices are fractions of the picture, scaled here by w and not w - 1. A vertex at
            // 1.0 lands on w, and since spans exclude their right end, the last column is still
            // filled; rows work the same way.
            X[k] = MP_fxSatInt(vx[vi] * (float)w);
            Y[k] = MP_fxSatInt(vy[vi] * (float)h);
        }
        const int yMin = clampInt(std::min(Y[0], std::min(Y[1], Y[2])), 0, h);
        const int yMax = clampInt(std::max(Y[0], std::max(Y[1], Y[2])), 0, h);
        for (int y = yMin; y < yMax; ++y) {
            int lo = 0, hi = 0;
            bool any = false;
            for (int e = 0; e < 3; ++e) {
                int ax = X[e], ay = Y[e], bx = X[(e + 1) % 3], by = Y[(e + 1) % 3];
                // A horizontal edge would divide by zero below, and the other two edges already
                // bound the row.
                if (ay == by)
                    continue;
                // Edges run from top to bottom whichever way the triangle lists them. Two
                // triangles sharing an edge therefore compute the same x on each row, which leaves
                // no gap between them.
                if (ay > by) {
                    std::swap(ax, bx);
                    std::swap(ay, by);
                }
                if (y < ay || y > by)
                    continue;
                // Where the edge crosses the row: from (10, 0) to (30, 10), row 5 gives 10 + 5 *
                // 20 / 10 = 20.
                const int x = MP_fxSatInt((float)ax + (float)(y - ay) * (float)(bx - ax) / (float)(by - ay));
                if (!any) {
                    lo = hi = x;
                    any = true;
                } else {
                    // Taking the smallest and largest crossing makes the result independent of the
                    // winding of the triangle.
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
            if (!any)
                continue;
            lo = clampInt(lo, 0, w);
            hi = clampInt(hi, 0, w);
            int32_t* row = labels + (size_t)y * (size_t)w;
            // The right end is excluded, so a shared edge belongs to the polygon on its right.
            // Where jittered triangles overlap, the later one wins.
            for (int x = lo; x < hi; ++x)
                row[x] = poly;
        }
    }
}

// Sums of every polygon and their means.
void polygonMeans(int w, int h, const uint16_t* input, const int32_t* labels, int polygons, float* sums,
                  uint16_t* means)
{
    // Four floats per polygon: the three channel sums and the pixel count.
    std::memset(sums, 0, (size_t)polygons * 16);
    const size_t n = (size_t)w * (size_t)h;
    for (size_t i = 0; i < n; ++i) {
        float* s = sums + 4 * (size_t)labels[i];
        s[0] += (float)input[3 * i];
        s[1] += (float)input[3 * i + 1];
        s[2] += (float)input[3 * i + 2];
        s[3] += 1.0f;
    }
    for (int p = 0; p < polygons; ++p) {
        const float* s = sums + 4 * (size_t)p;
        uint16_t* m = means + 3 * (size_t)p;
        // A polygon can own no pixels, because it collapsed, was painted over or was merged away.
        // It gets black instead of a division by zero, and no label refers to it.
        if (s[3] > 0.0f) {
            const float inv = 1.0f / s[3];
            m[0] = (uint16_t)MP_fxSat16(s[0] * inv);
            m[1] = (uint16_t)MP_fxSat16(s[1] * inv);
            m[2] = (uint16_t)MP_fxSat16(s[2] * inv);
        } else {
            m[0] = m[1] = m[2] = 0;
        }
    }
}

}  // namespace

int MP_calcPixelPolygonize(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace PolygonizeRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int longer = w > h ? w : h;
    // The square spreads the slider over the coarse end: 0.5 gives 195 * 0.25 + 5 = 53 cells, not
    // about 100.
    int N = (int)(195.0f * MP_fxFraction(params->p[Fineness][0]) * MP_fxFraction(params->p[Fineness][0]) + 5.0f);
    N = clampInt(N, 5, 200);
    // The longer side gets N cells and the shorter one its proportional share, which keeps cells
    // nearly square: 1500 x 1000 with N = 53 gives 53 x 35.
    const int nx = (int)((float)w / (float)longer * (float)N), ny = (int)((float)h / (float)longer * (float)N);

    uint16_t* effect = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    float* plane = static_cast<float*>(MP_EffectAlloc(w, h, 4));
    uint16_t* edge = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    int32_t* labels = static_cast<int32_t*>(MP_EffectAlloc(w, h, 4));
    float* vx = static_cast<float*>(MP_EffectAlloc(kMaxVertices, 2, 4));
    int32_t* tri = static_cast<int32_t*>(MP_EffectAlloc(kMaxPolygons, 3, 4));
    float* sums = static_cast<float*>(MP_EffectAlloc(kMaxPolygons, 4, 4));
    uint16_t* means = static_cast<uint16_t*>(MP_EffectAlloc(kMaxPolygons, 4, 2));
    int32_t* merge = static_cast<int32_t*>(MP_EffectAlloc(kMaxPolygons, 1, 4));
    MP_Params* stage = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    // Every exit past this point must call it. Freeing a null pointer does nothing, so it also
    // serves when only some of the allocations succeeded.
    auto release = [&]() {
        std::free(effect), std::free(plane), std::free(edge), std::free(labels), std::free(vx);
        std::free(tri), std::free(sums), std::free(means), std::free(merge), std::free(stage);
    };
    if (!effect || !plane || !edge || !labels || !vx || !tri || !sums || !means || !merge || !stage) {
        release();
        return -1;
    }
    // The input is the destination picture.
    const size_t bytes = (size_t)w * (size_t)h * 6;
    if (destination != source)
        std::memcpy(destination, source, bytes);
    // Nothing writes to the destination until the final blend or copy, so all steps before that
    // read the unaltered picture through this pointer.
    const uint16_t* input = destination;
    // Fewer than one cell across, or one pixel wide or high: no mosaic to build.
    if (nx < 1 || ny < 1 || w < 2 || h < 2) {
        // The vertex code below divides by nx, ny, w - 1 and h - 1, so these sizes must leave
        // here. The destination already holds the picture.
        release();
        report(1.0f);
        return 0;
    }
    *stage = *params;
    std::memset(effect, 0, bytes);
    // The vertex block was allocated for two floats per vertex; the second half holds the y
    // values.
    float* vy = vx + kMaxVertices;

    // Edge map: the gradient map with exponent 0.5.
    int R = MP_EffectPixelRadius(50.0f, params, Radius);
    R = clampInt(R, 1, 50);
    GradientVars& g = s_polyGradient;
    g = GradientVars{};
    g.f.width = w;
    g.f.height = h;
    g.f.source = input;
    g.radius = R;
    g.exponent = 0.5f;
    g.map = edge;
    g.plane = plane;
    MP_EffectTablePass(MP_TaskPre1_calcPixelGradient, &g, params);
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelGradient, &g, params, h);
    MP_EffectFillSlopeWeights(R);
    int16_t savedLx[2 * MP_MAX_KERNEL_HEIGHT + 1];
    // The window set-up for the edge radius works on params, so lx is kept aside and put back
    // after the gradient pass, before later passes use the same params.
    std::memcpy(savedLx, params->lx, sizeof savedLx);
    MP_EffectExtendWindow("MP_calcPixelPolygonize", params, R);
    MP_EffectMainPass(MP_Task_calcPixelCalcGradient, &g, params, h, 0);
    std::memcpy(params->lx, savedLx, sizeof savedLx);
    report(0.25f);

    // Vertices: jittered grid points drawn to the strongest edge nearby.
    MP_UI_SetRandomSeed(305419896);
    // The largest jitter is below 40 % of a cell: 1001 pixels and 50 cells give 8, hence offsets
    // of 0 to 7. The minimum of 1 keeps the modulus below from being zero.
    const int jx = std::max(1, (int)((float)(w - 1) / (float)nx * 0.4f));
    const int jy = std::max(1, (int)((float)(h - 1) / (float)ny * 0.4f));
    for (int m = 0; m <= ny; ++m)
        for (int n = 0; n <= nx; ++n) {
            int gx = clampInt((int)((float)n / (float)nx * (float)(w - 1)), 0, w - 1);
            int gy = clampInt((int)((float)m / (float)ny * (float)(h - 1)), 0, h - 1);
            // The value to beat is the edge at the grid point before jitter. If nothing in the
            // window is stronger, as in a flat area, the jittered position stands.
            int best = edge[(size_t)gy * (size_t)w + (size_t)gx];
            // Vertices on the picture's left and right border keep their x, and those on the top
            // and bottom their y, so the mosaic reaches all four sides.
            if (n > 0 && n < nx) {
                if (MP_rand() & 1)
                    gx += MP_rand() % jx;
                else
                    gx -= MP_rand() % jx;
            }
            if (m > 0 && m < ny) {
                if (MP_rand() & 1)
                    gy += MP_rand() % jy;
                else
                    gy -= MP_rand() % jy;
            }
            gx = clampInt(gx, 0, w - 1);
            gy = clampInt(gy, 0, h - 1);
            // Gives the search range of a vertex as [a, b), a little under half a cell each way,
            // so that neighbouring ranges do not overlap. With 10 cells over 101 pixels, k = 2
            // searches 15 to 23 and k = 3 starts at 25. A border vertex may only slide along its
            // border.
            auto window = [](int k, int cells, int size, int& a, int& b) {
                if (k == 0) {
                    a = 0, b = 1;
                } else if (k == cells) {
                    a = size - 1, b = size;
                } else {
                    a = clampInt((int)(((float)k - 0.49f) / (float)cells * (float)(size - 1)), 0, size);
                    b = clampInt((int)(((float)k + 0.49f) / (float)cells * (float)(size - 1)), 0, size);
                }
            };
            int xa, xb, ya, yb;
            window(n, nx, w, xa, xb);
            window(m, ny, h, ya, yb);
            for (int y = ya; y < yb; ++y)
                for (int x = xa; x < xb; ++x) {
                    const int e = edge[(size_t)y * (size_t)w + (size_t)x];
                    // Strictly greater, so among equal edges the first in row order wins.
                    if (e > best) {
                        best = e;
                        gx = x, gy = y;
                    }
                }
            const int vi = m * (nx + 1) + n;
            vx[vi] = (float)gx / (float)(w - 1);
            vy[vi] = (float)gy / (float)(h - 1);
        }
    report(0.3f);

    // Three corners unless the slider is at least 0.99; the extra 0.01 keeps a full slider from
    // being cut down to 3 by rounding.
    const int K = (int)(3.01f + MP_fxFraction(params->p[Corners][0]));
    const int triangles = 2 * nx * ny;
    for (int j = 0; j < ny; ++j)
        for (int k = 0; k < nx; ++k) {
            const int TL = j * (nx + 1) + k, TR = TL + 1, BL = (j + 1) * (nx + 1) + k, BR = BL + 1;
            // Each cell is cut along its top right to bottom left diagonal, and its two triangles
            // sit next to each other, as the pairing in rasterise needs.
            int32_t* t = tri + 6 * (size_t)(j * nx + k);
            t[0] = TL, t[1] = TR, t[2] = BL;
            t[3] = TR, t[4] = BR, t[5] = BL;
        }
    rasterise(w, h, vx, vy, tri, triangles, K, labels);
    report(0.35f);

    const int polygons = K == 3 ? triangles : triangles / 2;
    polygonMeans(w, h, input, labels, polygons, sums, means);
    report(0.4f);

    // Tolerance per channel on the 16-bit scale: a slider of 0.5 gives 2048.
    const int F = (int)(MP_fxFraction(params->p[Dissolve][0]) * 16.0f * 256.0f);
    if (F > 0 && polygons > 0) {
        for (int p = 0; p < polygons; ++p)
            merge[p] = p;
        for (int j = 0; j < polygons; ++j) {
            if (merge[j] != j)
                continue;
            // Candidates are compared with the mean of polygon j alone, not with the growing
            // group, and need not touch it. With F = 1000 and greys 10000, 10900 and 11800 the
            // second joins the first, while the third stays separate.
            const uint16_t* a = means + 3 * (size_t)j;
            for (int l = j + 1; l < polygons; ++l) {
                if (merge[l] != l)
                    continue;
                const uint16_t* b = means + 3 * (size_t)l;
                // Only a polygon that still stands for itself is merged, and always into an
                // earlier one that does too. Chains thus never form, and one lookup per pixel is
                // enough below.
                if (std::abs((int)a[0] - (int)b[0]) < F && std::abs((int)a[1] - (int)b[1]) < F &&
                    std::abs((int)a[2] - (int)b[2]) < F)
                    merge[l] = j;
            }
        }
        const size_t n = (size_t)w * (size_t)h;
        for (size_t i = 0; i < n; ++i)
            labels[i] = merge[labels[i]];
        // The means must be taken again over the joined areas, or a group would show the colour of
        // its first polygon.
        polygonMeans(w, h, input, labels, polygons, sums, means);
    }

    PolyVars& v = s_poly;
    v = PolyVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = input;
    v.f.destination = effect;
    v.labels = labels;
    v.means = means;
    MP_EffectRowPrePass(MP_Task_calcPixelPolygonizeAvgPaint, &v, params, h);
    report(0.43f);
    v.sigma = MP_fxSlider(params->p[Structure][0]);
    // Runs after the flat fill, whose luminance it reads, and before the border, so that the
    // outline keeps its own colour.
    if (v.sigma > 0.0f)
        MP_EffectMainPass(MP_TaskStructure_calcPixelPolygonize, &v, params, h, 0);
    report(0.47f);
    v.b = MP_fxFraction(MP_fxSlider(params->previewscalingfactor) * MP_fxSlider(params->p[Outline][0]));
    v.border = MP_float3{MP_fxSlider(params->p[BorderColour][2]), MP_fxSlider(params->p[BorderColour][3]),
                         MP_fxSlider(params->p[BorderColour][4])};
    if (v.b > 0.0f)
        MP_EffectRowPrePass(MP_Task_calcPixelPolygonizeBorder, &v, params, h);
    report(0.5f);

    const float relief = MP_fxSlider(params->p[Relief][0]);
    if (relief > 0.0f) {
        int r = MP_fxSatInt(12.5f * MP_fxSlider(params->previewscalingfactor) *
                            MP_fxSlider(params->unit_kernel_multiplier));
        // The wax settings and its kernel table go into the copy of the parameters, so the
        // caller's own stay untouched for the blend below.
        MP_setKernelSuperquadricTable(clampInt(r, 1, MP_MAX_KERNEL_HEIGHT), stage);
        // The wax relief over the whole mosaic, lit from a fixed point, no shapes.
        namespace Wax = WaxPaintRows;
        MP_ParamRowWriter(*stage)
            .slider(Wax::Radius, 0.25f)
            .slider(Wax::Sharpness, relief)
            .values(Wax::Position, {0.42f, 0.42f})
            .layer(Wax::Layer, 0.0f, 100.0f)
            .clear(Wax::Shapes);
        MP_calcPixelWaxPaint(width, height, effect, effect, 6, 6, stage);
    }
    report(0.85f);

    // On failure the destination still holds the input picture, since the mosaic has so far
    // existed only in the effect image.
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    if (MP_EffectFullPassNeeded(params, Layer)) {
        s_polyBlend = MP_EffectFrameVars{};
        s_polyBlend.width = w;
        s_polyBlend.height = h;
        s_polyBlend.source = input;
        s_polyBlend.destination = destination;
        s_polyBlend.effect_image = effect;
        MP_EffectSetBlend(s_polyBlend, params, Layer);
        MP_EffectMainPass(MP_Taskblend_calcPixelPolygonize, &s_polyBlend, params, h, 0);
    } else {
        // Under a pending cancel the half-built mosaic stays out.
        MP_EffectCopyResult(destination, effect, w, h);
    }
    report(1.0f);
    release();
    return 0;
}
