// "Foto Themen-Mosaik" and "Foto Mosaik": the picture rebuilt from a grid of
// small pictures. Candidate blocks come from 36 texture tiles (theme) or from
// pieces of the picture itself (photo), each in five gammas (and, for the
// photo mosaic, four orientations); every cell takes the block that matches
// its colours best and is optionally tinted with the cell's average colour.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "blocks/MP_calc_zoom.h"
#include "effects/paint/MP_paint_drivers.h"
#include "core/kernelthreads.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// Both drivers fill a store of candidate blocks through mosaic_createblock, describe it in the
// shared s_mosaic and hand over to finish. There, one task for each row of cells compares the
// cells with the stored blocks and writes the winners, tinted, into a scratch picture. Once those
// tasks have ended, the scratch picture is blended with the source or copied to the destination.
// The drivers own the buffers and free them after finish returns, so no task may outlive it. The
// number of gammas here fixes how many blocks one piece yields, and the store sizes in the drivers
// depend on it.
constexpr float kGammas[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

// blocks borrows the driver's store: block b starts at blocks + b * blockValues, counted in 16-bit
// values and not in bytes. T is the share of the tint, 0 for the plain block and 1 for the tint
// alone.
struct MosaicVars {
    MP_EffectFrameVars f;      // source, destination (the scratch mosaic)
    const uint16_t* blocks = nullptr;
    int bw = 5, bh = 5;
    size_t blockValues = 0;    // 3 bw bh
    int count = 0;
    float T = 0.5f;
};
// Both mosaics use this one instance, so only one may run at a time. Its pointers are valid only
// during a run, and each driver resets it before filling it in.
MosaicVars s_mosaic;

// ---- blocks ----------------------------------------------------------------------------------------

void mosaic_gamma(int bw, int bh, const uint16_t* block, uint16_t* out, float g)
{
    // The power is taken on the range 0 to 1, so black and white stay put while the middle moves:
    // 16384 (a quarter) becomes about 32768 with g = 0.5 and about 4096 with g = 2.
    const size_t n = 3 * (size_t)bw * (size_t)bh;
    for (size_t i = 0; i < n; ++i)
        out[i] = (uint16_t)MP_fxSat16(std::pow((float)block[i] / 65535.0f, g) * 65535.0f);
}

// The block upside down (rows in reverse order).
void mosaic_mirror(int bw, int bh, const uint16_t* block, uint16_t* out)
{
    for (int y = 0; y < bh; ++y)
        std::memcpy(out + 3 * (size_t)y * bw, block + 3 * (size_t)(bh - 1 - y) * bw, 6 * (size_t)bw);
}

// The block mirrored left to right.
void mosaic_flip(int bw, int bh, const uint16_t* block, uint16_t* out)
{
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            std::memcpy(out + 3 * ((size_t)y * bw + x), block + 3 * ((size_t)y * bw + (bw - 1 - x)), 6);
}

// The block turned by half a turn.
void mosaic_mirrorflip(int bw, int bh, const uint16_t* block, uint16_t* out)
{
    // Rows and columns are both reversed, so in a 5 x 5 block pixel (0, 0) comes from (4, 4).
    // block and out must not overlap.
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            std::memcpy(out + 3 * ((size_t)y * bw + x), block + 3 * ((size_t)(bh - 1 - y) * bw + (bw - 1 - x)), 6);
}

// Returns the index after the last block written: next + 5 without orientations, next + 20 with
// them. The caller must have sized the store for that many.
int mosaic_createblock(int next, int bw, int bh, int sw, int sh, size_t blockValues, float x0, float y0, float x1,
                       float y1, const uint16_t* src, uint16_t* scratch, uint16_t* store, bool orientations)
{
    MP_MT_zoomPreviewPicture(src, scratch, 0, 0, 0, 0, (float)bw, (float)bh, (float)bw, (float)sw, (float)sh,
                             (float)sw * x0, (float)sh * y0, (float)sw * x1, (float)sh * y1);
    // Each gamma starts from the same scaled piece in scratch, so the gammas do not build on one
    // another.
    for (float g : kGammas) {
        uint16_t* out = store + (size_t)next * blockValues;
        mosaic_gamma(bw, bh, scratch, out, g);
        ++next;
        // The turned copies are made from the gamma block just written, so the costly pow runs
        // once for four blocks. next has already moved past that block, which keeps it from being
        // overwritten.
        if (orientations) {
            mosaic_mirror(bw, bh, out, store + (size_t)next++ * blockValues);
            mosaic_flip(bw, bh, out, store + (size_t)next++ * blockValues);
            mosaic_mirrorflip(bw, bh, out, store + (size_t)next++ * blockValues);
        }
    }
    return next;
}

// ---- passes --------------------------------------------------------------------------------------

// One row of cells from row tp.first.
void MP_Task_calcPixelFotoMosaik(TaskFuncParams tp)
{
    const MosaicVars& v = *(const MosaicVars*)tp.vars;
    const int w = v.f.width, h = v.f.height, bw = v.bw, bh = v.bh;
    // The last row of cells is cut at the picture's edge and compares only the upper rows of each
    // block. Rows of cells do not overlap, so the tasks can write side by side.
    const int y0 = tp.first, y1 = y0 + bh < h ? y0 + bh : h;
    for (int x0 = 0; x0 < w; x0 += bw) {
        const int x1 = x0 + bw < w ? x0 + bw : w;
        int best = INT_MAX, bestIndex = 0;
        for (int b = 0; b < v.count; ++b) {
            const uint16_t* block = v.blocks + (size_t)b * v.blockValues;
            int64_t cost = 0;
            // The cost can only grow, so a block that has reached the best cost is dropped early.
            // With the strict comparison, the earliest block wins a tie.
            for (int y = y0; y < y1 && cost < best; ++y) {
                const uint16_t* img = v.f.source + 3 * ((size_t)y * (size_t)w + (size_t)x0);
                const uint16_t* blk = block + 3 * (size_t)(y - y0) * (size_t)bw;
                int64_t row = 0;
                for (int k = 0; k < 3 * (x1 - x0); ++k)
                    row += std::abs((int)img[k] - (int)blk[k]);
                // The shift is made once a row: 15 values that each differ by 100 sum to 1500 and
                // add 5, and a row sum under 256 adds nothing.
                cost += row >> 8;
            }
            if (cost < best) {
                best = (int)cost;
                bestIndex = b;
            }
        }
        uint64_t sum[3] = {0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += v.f.source[3 * ((size_t)y * (size_t)w + (size_t)x) + c];
        uint64_t n = (uint64_t)(x1 - x0) * (uint64_t)(y1 - y0);
        n = n < 1 ? 1 : n;
        const float avg[3] = {(float)(sum[0] / n), (float)(sum[1] / n), (float)(sum[2] / n)};
        float E = (avg[0] + avg[1] + avg[2]) / 3.0f / 65535.0f;
        // The floor keeps the division by E below defined for a black cell.
        E = E > 0.001f ? E : 0.001f;
        const uint16_t* block = v.blocks + (size_t)bestIndex * v.blockValues;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint16_t* bp = block + 3 * ((size_t)(y - y0) * (size_t)bw + (size_t)(x - x0));
                const float M = ((float)bp[0] + (float)bp[1] + (float)bp[2]) / 3.0f / 65535.0f;
                uint16_t* out = v.f.destination + 3 * ((size_t)y * (size_t)w + (size_t)x);
                for (int c = 0; c < 3; ++c) {
                    // The tint has the cell's hue at the block pixel's brightness. For a cell
                    // average of (40000, 20000, 0) and a grey block pixel of 10000, M / E is 0.5
                    // and the tint is (20000, 10000, 0); with T = 0.5 the result is (15000, 10000,
                    // 5000).
                    float tint = avg[c] * M / E;
                    tint = tint < 65535.0f ? tint : 65535.0f;
                    out[c] = (uint16_t)MP_fxSat16(v.T * tint + (1.0f - v.T) * (float)bp[c]);
                }
            }
    }
}

// The colour passed in is ignored: the effect's value is the finished mosaic pixel at the same
// index.
void layerRows(TaskFuncParams tp)
{
    const MP_EffectFrameVars& v = *(const MP_EffectFrameVars*)tp.vars;
    MP_EffectFullRows(v, tp.params, FotoMosaikRows::Shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return MP_fxLoad(v.effect_image + 3 * i); });
}
void MP_TaskLayer_calcPixelThemeMosaik(TaskFuncParams tp) { layerRows(tp); }
void MP_TaskLayer_calcPixelFotoMosaik(TaskFuncParams tp) { layerRows(tp); }
// Kept apart from s_mosaic because the roles differ: there the scratch picture is the destination,
// here it is the effect image.
MP_EffectFrameVars s_mosaicLayer;

void report(float f) { C_AddMessage(_category, f * _progressdelta + _progressstart); }

// The block size of one axis: int(size x f), at least 5.
int blockSize(int size, float f)
{
    const int b = MP_fxSatInt((float)size * f);
    // A 4000 wide picture with f = 0.03 gets blocks of 120, while 100 with f = 0.004 falls to the
    // minimum of 5. A block may therefore be larger than a tiny picture, and the cells are cut to
    // fit.
    return b <= 4 ? 5 : b;
}

// Runs the mosaic pass over the rows of cells, then the layer step.
void finish(int w, int h, unsigned short* source, unsigned short* destination, uint16_t* scratch, MP_Params* params,
            MP_TaskFunc layer)
{
    using namespace FotoMosaikRows;
    // Both effects are finished with the photo mosaic's row numbers, which holds only while these
    // rows agree.
    static_assert(int(ThemeMosaikRows::Layer) == Layer && int(ThemeMosaikRows::Shapes) == Shapes);
    MosaicVars& v = s_mosaic;
    int n = MP_UI_GetIdealThreadCount();
    n = n < 1 ? 1 : n;
    TaskFuncParams t = TaskFuncParams{};
    t.params = params;
    t.vars = &v;
    int queued = 0;
    for (int y0 = 0; y0 < h; y0 += v.bh) {
        t.first = y0;
        t.end = y0 + v.bh < h ? y0 + v.bh : h;
        C_AddTask(MP_Task_calcPixelFotoMosaik, t);
        // Tasks go out in batches of the thread count, and progress is reported after each full
        // batch.
        if (++queued == n) {
            C_WaitTasks();
            queued = 0;
            report((float)y0 / (float)h);
        }
    }
    // Waits for a last batch smaller than n. The steps below read the scratch picture, so every
    // cell must be written by now.
    C_WaitTasks();
    MP_calcPrepareGeometry(w, h, Shapes, params);
    if (MP_EffectFullPassNeeded(params, Layer)) {
        s_mosaicLayer = MP_EffectFrameVars{};
        s_mosaicLayer.width = w;
        s_mosaicLayer.height = h;
        s_mosaicLayer.source = source;
        s_mosaicLayer.destination = destination;
        s_mosaicLayer.effect_image = scratch;
        MP_EffectSetBlend(s_mosaicLayer, params, Layer);
        MP_EffectMainPass(layer, &s_mosaicLayer, params, h, 0);
    } else {
        // Under a pending cancel the unfinished mosaic stays out.
        MP_EffectCopyResult(destination, scratch, w, h);
    }
    report(1.0f);
}

}  // namespace

int MP_calcPixelThemeMosaik(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ThemeMosaikRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Fractions 0, 0.5 and 1 give slots 540, 541 and 542; the added 0.05 keeps a value just under
    // a step from dropping to the slot below.
    const int slot = 540 + (int)(2.0f * MP_fxFraction(params->p[Type][0]) + 0.05f);
    const uint16_t* tex = static_cast<const uint16_t*>(MP_UI_GetTexturePointer(slot));
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    // The tile grid: 16-bit RGB of at least 6 x 6 texels (tiles of at least 1 x 1).
    if (!tex || MP_UI_GetTextureItemsize(slot) != 6 || tw < 6 || th < 6)
        return -1;
    const float f = 0.004f + 0.026f * (1.0f - MP_fxFraction(params->p[Fineness][0]));
    const int bw = blockSize(w, f), bh = blockSize(h, f);
    // Integer division leaves out the remainder: a sheet 100 texels wide has tiles of 16, and its
    // last 4 columns are not used.
    const int tileW = tw / 6, tileH = th / 6;
    const size_t blockValues = 3 * (size_t)bw * (size_t)bh;
    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    // 180 blocks are 36 tiles in five gammas.
    uint16_t* store = static_cast<uint16_t*>(MP_EffectAlloc(180, (int64_t)blockValues, 2));
    uint16_t* block = static_cast<uint16_t*>(MP_EffectAlloc(bw, bh, 6));
    uint16_t* tile = static_cast<uint16_t*>(MP_EffectAlloc(tileW, tileH, 6));
    // free accepts null, so this also cleans up when only some of the allocations succeeded.
    auto release = [&]() { std::free(scratch), std::free(store), std::free(block), std::free(tile); };
    if (!scratch || !store || !block || !tile) {
        release();
        return -1;
    }
    int next = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            // The tile is copied out row by row because its rows lie tw texels apart in the sheet,
            // while the scaling step is given a picture only tileW wide.
            for (int y = 0; y < tileH; ++y)
                std::memcpy(tile + 3 * (size_t)y * tileW, tex + 3 * ((size_t)(r * tileH + y) * tw + (size_t)c * tileW),
                            6 * (size_t)tileW);
            next = mosaic_createblock(next, bw, bh, tileW, tileH, blockValues, 0.0f, 0.0f, 1.0f, 1.0f, tile, block,
                                      store, false);
        }
    MosaicVars& v = s_mosaic;
    v = MosaicVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = scratch;
    v.blocks = store;
    v.bw = bw;
    v.bh = bh;
    v.blockValues = blockValues;
    v.count = next;
    v.T = MP_fxFraction(params->p[Toning][0]);
    finish(w, h, source, destination, scratch, params, MP_TaskLayer_calcPixelThemeMosaik);
    release();
    return 0;
}

int MP_calcPixelFotoMosaik(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace FotoMosaikRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const float f = 0.008f + 0.022f * (1.0f - MP_fxFraction(params->p[Fineness][0]));
    // Fractions 0, 0.5 and 1 give k = 1, 5 and 10. The upper limit also protects the store: 10 x
    // 10 pieces with 20 blocks each make 2000, within the 2020 allocated below.
    int k = (int)(9.0f * (MP_fxFraction(params->p[Tiles][0]) + 0.001f) + 1.0f);
    k = k < 1 ? 1 : (k > 10 ? 10 : k);
    const int bw = blockSize(w, f), bh = blockSize(h, f);
    const size_t blockValues = 3 * (size_t)bw * (size_t)bh;
    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    uint16_t* store = static_cast<uint16_t*>(MP_EffectAlloc(2020, (int64_t)blockValues, 2));
    uint16_t* block = static_cast<uint16_t*>(MP_EffectAlloc(bw, bh, 6));
    auto release = [&]() { std::free(scratch), std::free(store), std::free(block); };
    if (!scratch || !store || !block) {
        release();
        return -1;
    }
    int next = 0;
    for (int u = 0; u < k; ++u)
        for (int i = 0; i < k; ++i)
            next = mosaic_createblock(next, bw, bh, w, h, blockValues, (float)i / (float)k, (float)u / (float)k,
                                      (float)(i + 1) / (float)k, (float)(u + 1) / (float)k, source, block, store, true);
    MosaicVars& v = s_mosaic;
    v = MosaicVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = scratch;
    v.blocks = store;
    v.bw = bw;
    v.bh = bh;
    v.blockValues = blockValues;
    v.count = next;
    v.T = MP_fxFraction(params->p[Toning][0]);
    finish(w, h, source, destination, scratch, params, MP_TaskLayer_calcPixelFotoMosaik);
    release();
    return 0;
}
