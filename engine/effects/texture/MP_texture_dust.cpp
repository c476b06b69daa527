// "Struktur (Staub)": up to 128 dust particles, each a 128 x 128 tile of a
// 16-bit dust texture (4 x 4 tiles, green below 65000 is dust), placed by the
// engine generator from a fixed seed. Dark texels darken the picture or, with
// a negative strength, lighten it. Each band of rows stamps the parts of all
// particles that fall into it, in particle order, so the result does not
// depend on how the rows are cut; a layer pass follows when the blend row or
// a geometry set asks for it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "effects/texture/MP_texture_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/texture/MP_texture_overlay.h"
#include "effects/texture/MP_texture_rows.h"

namespace {

constexpr int kMaxParticles = 256;
constexpr int kDarkRows = 4 * 128 + 1;

struct DustVars {
    MP_EffectFrameVars f;  // layer pass: source, effect_image (the dusted copy), destination
    MP_OvTexture tex;
    int N = 0;
    int X[kMaxParticles] = {};
    int Y[kMaxParticles] = {};
    float q = 0.0f, strength = 0.0f;
    uint8_t flags[16][128] = {};
    uint8_t dustRow[16][128] = {};  // tile rows that hold dust
    // Per texture row a particle can reach and per tile column: the first
    // and the last texture column (of the tile's 128 and the next one) whose
    // green is below 65000; first above last where there is none.
    int darkFirst[kDarkRows][4] = {};
    int darkLast[kDarkRows][4] = {};
    uint16_t* target = nullptr;
    // The band first copies its rows of the source into the target (the
    // destination, or the scratch copy of a layer pass), so the copy runs on
    // all threads in the same pass as the stamping, with no pass of its own.
    const uint16_t* copyFrom = nullptr;
    // Per picture row: whether the band that holds it has run (null without
    // room for it).
    unsigned char* rowDone = nullptr;
};
DustVars s_dust;

using Axis = MP_interpol_detail::Axis;

// Rows [first, end) of the target: the parts of all particles that fall into
// them, in particle order. `columns` holds room for one particle's columns.
void stampRows(const DustVars& v, int first, int end, Axis* columns)
{
    const int W = v.f.width;
    const int s = MP_fxSatInt(v.q * 128.0f);
    if (v.N < 1 || s < 1)
        return;
    const float d = (1.0f / (float)s) * 128.0f;
    const bool dark = v.strength >= 0.0f;
    const int C = dark ? (int)(v.strength * 1024.0f) : (int)(v.strength * -1024.0f);
    const int tw = v.tex.width, th = v.tex.height;
    const uint16_t* texels = v.tex.words();
    for (int i = 0; i < v.N; ++i) {
        const int t = i & 15;
        const float tx = (float)(128 * (i & 3)), ty = (float)(128 * ((i >> 2) & 3));
        const int64_t top = (int64_t)v.Y[i] - (s >> 1), left = (int64_t)v.X[i] - (s >> 1);
        int64_t kFrom = first - top, kTo = end - top;
        kFrom = kFrom < 0 ? 0 : kFrom;
        kTo = kTo > s ? s : kTo;
        int64_t mFrom = -left, mTo = (int64_t)W - left;
        mFrom = mFrom < 0 ? 0 : mFrom;
        mTo = mTo > s ? s : mTo;
        bool columnsReady = false;
        for (int64_t k = kFrom; k < kTo; ++k) {
            int fi = (int)((float)k * d);
            fi = fi > 127 ? 127 : fi;
            if (!v.flags[t][fi])
                continue;
            if (columns && !columnsReady) {
                for (int64_t m = mFrom; m < mTo; ++m)
                    columns[m] = MP_interpol_detail::clampedAxis((float)m * d + tx, tw);
                columnsReady = true;
            }
            const float tv = (float)k / (float)s * 128.0f + ty;
            const Axis Yk = MP_interpol_detail::clampedAxis(tv, th);
            uint16_t* row = v.target + (size_t)(top + k) * (size_t)W * 3;
            int64_t m0 = mFrom, m1 = mTo;
            if (columns) {
                // Columns whose four texels all lie outside the dust of the
                // two texture rows give a green of 65000 or more (weights
                // never negative) and change nothing: the particle's row is
                // sampled only between its first and last dusty texel.
                const int tc = i & 3;
                const int lo = MP_imin(v.darkFirst[Yk.c0][tc], v.darkFirst[Yk.c1][tc]);
                const int hi = MP_imax(v.darkLast[Yk.c0][tc], v.darkLast[Yk.c1][tc]);
                while (m0 < m1 && columns[m0].c1 < lo)
                    ++m0;
                while (m1 > m0 && columns[m1 - 1].c0 > hi)
                    --m1;
            }
            // The picture's pixels come from memory (the copy went past the
            // cache): ask for the row's stretch at once, so the stamped
            // pixels' reads overlap instead of waiting one after another.
            if (m1 > m0) {
                const uintptr_t a = reinterpret_cast<uintptr_t>(row + (size_t)(left + m0) * 3) & ~(uintptr_t)63;
                const uintptr_t b = reinterpret_cast<uintptr_t>(row + (size_t)(left + m1) * 3);
                for (uintptr_t line = a; line < b; line += 64)
                    __builtin_prefetch(reinterpret_cast<const void*>(line), 1, 3);
            }
            for (int64_t m = m0; m < m1; ++m) {
                const int G = columns ? MP_interpol_detail::bilinear16(texels, tw, columns[m], Yk, 1)
                                      : MP_tex2D16intBilinearGreenToInt(tw, th, texels, (float)m * d + tx, tv);
                if (G > 64999)
                    continue;
                uint16_t* P = row + (size_t)(left + m) * 3;
                for (int c = 0; c < 3; ++c) {
                    const int p = P[c];
                    int r;
                    if (dark) {
                        r = (p * (((G * C) >> 16) + 1024 - C)) >> 10;
                    } else {
                        r = (((p - G + 65000) * C) >> 10) + ((p * (1024 - C)) >> 10);
                        r = r > 65535 ? 65535 : r;
                    }
                    P[c] = (uint16_t)r;
                }
            }
        }
    }
}

void MP_Task_calcPixelDust(TaskFuncParams tp)
{
    const DustVars& v = *(const DustVars*)tp.vars;
    if (tp.end <= tp.first)
        return;
    if (v.copyFrom) {
        // The copy goes past the cache: most of the band is never read
        // again, and the pixels a particle reaches are read back once
        // instead of every row being read before it is written.
        const size_t rowValues = (size_t)v.f.width * 3, at = (size_t)tp.first * rowValues;
        MP_EffectStreamCopy(v.target + at, v.copyFrom + at, (size_t)(tp.end - tp.first) * rowValues);
    }
    const int s = MP_fxSatInt(v.q * 128.0f);
    // The texture cells and weights of a particle's columns, found once per
    // particle for all its rows in the band (the sampler's own steps taken
    // apart); without room each sample finds its own.
    Axis* columns = s > 0 && v.N > 0 ? static_cast<Axis*>(std::malloc((size_t)s * sizeof(Axis))) : nullptr;
    stampRows(v, tp.first, tp.end, columns);
    std::free(columns);
    if (v.rowDone)
        std::memset(v.rowDone + tp.first, 1, (size_t)(tp.end - tp.first));
}

void MP_TaskLayer_calcPixelDust(TaskFuncParams tp)
{
    const DustVars& v = *(const DustVars*)tp.vars;
    const uint16_t* dusted = v.f.effect_image;
    MP_EffectFullRows(v.f, tp.params, StructureDustRows::Shapes, tp.first, tp.end,
                      [dusted](MP_float3, size_t i) { return MP_fxLoad(dusted + i * 3); });
}

// Tile rows [first, end) of the 16 x 128: whether the row holds a texel whose
// green is below 65000. Most rows are all white and read to their end, so the
// darkest green is taken without a branch per texel.
void MP_TaskPre_dustTileRows(TaskFuncParams tp)
{
    DustVars& v = *(DustVars*)tp.vars;
    const int tw = v.tex.width;
    const uint16_t* tex = v.tex.words();
    for (int r = tp.first; r < tp.end; ++r) {
        const int t = r >> 7, j = r & 127;
        const uint16_t* row = tex + ((size_t)(128 * (t >> 2) + j) * (size_t)tw + (size_t)(128 * (t & 3))) * 3;
        unsigned darkest = 65535;
        for (int c = 0; c < 128; ++c)
            darkest = row[c * 3 + 1] < darkest ? row[c * 3 + 1] : darkest;
        v.dustRow[t][j] = darkest < 65000 ? 1 : 0;
    }
}

// Texture rows [first, end): where their dust lies in each tile column.
void MP_TaskPre_dustColumns(TaskFuncParams tp)
{
    DustVars& v = *(DustVars*)tp.vars;
    const int tw = v.tex.width;
    const uint16_t* tex = v.tex.words();
    for (int r = tp.first; r < tp.end; ++r) {
        const uint16_t* row = tex + (size_t)r * (size_t)tw * 3;
        for (int tc = 0; tc < 4; ++tc) {
            const int from = 128 * tc, to = MP_imin(128 * tc + 128, tw - 1);
            int first = to + 1, last = from - 1;
            for (int c = from; c <= to; ++c)
                if (row[(size_t)c * 3 + 1] < 65000) {
                    first = c < first ? c : first;
                    last = c;
                }
            v.darkFirst[r][tc] = first;
            v.darkLast[r][tc] = last;
        }
    }
}

// The work of each picture row in the dust pass: the sampled columns of every
// particle row that the tile flags do not skip, plus a little for the row
// itself (its copy when there is one).
void dustRowCost(const DustVars& v, int H, int64_t* cost)
{
    const int W = v.f.width;
    // A copied pixel costs about a quarter of a stamped sample.
    const int64_t base = 1 + (v.copyFrom ? W / 4 : 0);
    for (int y = 0; y < H; ++y)
        cost[y] = base;
    const int s = MP_fxSatInt(v.q * 128.0f);
    if (v.N < 1 || s < 1)
        return;
    const float d = (1.0f / (float)s) * 128.0f;
    for (int i = 0; i < v.N; ++i) {
        const int t = i & 15;
        const int64_t top = (int64_t)v.Y[i] - (s >> 1), left = (int64_t)v.X[i] - (s >> 1);
        int64_t kFrom = -top, kTo = (int64_t)H - top;
        kFrom = kFrom < 0 ? 0 : kFrom;
        kTo = kTo > s ? s : kTo;
        int64_t mFrom = -left, mTo = (int64_t)W - left;
        mFrom = mFrom < 0 ? 0 : mFrom;
        mTo = mTo > s ? s : mTo;
        if (mTo <= mFrom)
            continue;
        for (int64_t k = kFrom; k < kTo; ++k) {
            int fi = (int)((float)k * d);
            fi = fi > 127 ? 127 : fi;
            if (v.flags[t][fi])
                cost[top + k] += mTo - mFrom;
        }
    }
}

}  // namespace

int MP_calcPixelStructureDust(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructureDustRows;
    if (!MP_ovArgsValid(width, height, source, destination, params))
        return 0;
    const int W = (int)width, H = (int)height;
    DustVars& v = s_dust;
    v.tex = MP_OvTexture{};
    if (!MP_ovTexture(MP_ovSlot(61, 67, params->p[Type][0]), 6, 512, 512, v.tex))
        return -1;
    uint16_t* scratch = MP_geoScratch(W, H, dbpp);
    if (!scratch)
        return -1;
    if (MP_calcPrepareGeometry(W, H, Shapes, params) != 0)
        return -1;

    MP_UI_SetRandomSeed(0x12345678);
    const int steps = (int)(1000.0f * MP_ovFraction(params, Randomness));
    for (int i = 0; i < steps; ++i) {
        const int a = MP_rand(), b = MP_rand();
        MP_UI_SetRandomSeed(((a & 0x7FFF) << 16) + (b & 0x7FFF));
    }
    // Which of the 16 x 128 tile rows hold dust, and where in the texture
    // rows the dust lies, read on all threads.
    MP_EffectRowPrePass(MP_TaskPre_dustTileRows, &v, params, 16 * 128);
    MP_EffectRowPrePass(MP_TaskPre_dustColumns, &v, params, MP_imin(kDarkRows, v.tex.height));
    for (int t = 0; t < 16; ++t)
        for (int j = 0; j < 128; ++j)
            v.flags[t][j] = (v.dustRow[t][j] || (j < 127 && v.dustRow[t][j + 1])) ? 1 : 0;
    v.N = (int)(1.0f + 127.0f * MP_ovFraction(params, Density));
    const float px = MP_ovValue(params, Position, 0), py = MP_ovValue(params, Position, 1);
    for (int i = 0; i < v.N; ++i) {
        int x = MP_fxSatInt((float)(MP_rand() & 0x7FFF) / 32767.0f * (float)W + px * (float)W);
        if (x >= W)
            x -= W;
        v.X[i] = x;
        int y = MP_fxSatInt((float)(MP_rand() & 0x7FFF) / 32767.0f * (float)H + py * (float)H);
        if (y >= H)
            y -= H;
        v.Y[i] = y;
    }
    v.q = (float)(W > H ? W : H) * MP_ovFraction(params, Size) / 640.0f;
    v.strength = 2.0f * MP_ovFraction(params, Intensity) - 1.0f;
    v.f.width = W;
    v.f.height = H;

    const bool layer = MP_EffectFullPassNeeded(params, Layer);
    if (layer) {
        // The scratch copy of the source is made band by band in the dust pass.
        v.target = scratch;
        v.copyFrom = source;
    } else {
        // A pending cancel leaves the destination as it was.
        if (MP_EffectCancelPending())
            return 0;
        // A separate destination takes its copy of the picture band by band
        // in the dust pass, on all threads. One that shares memory with the
        // source takes it first, as a whole, and so does any destination
        // on a single thread, where one copy of the whole picture is faster
        // than a copy per band.
        const uintptr_t bytes = (uintptr_t)W * (uintptr_t)H * 6u;
        const uintptr_t from = reinterpret_cast<uintptr_t>(source), to = reinterpret_cast<uintptr_t>(destination);
        const bool banded = (from + bytes <= to || to + bytes <= from) && MP_UI_GetIdealThreadCount() > 1;
        if (!banded && destination != source && !MP_geoCopyResult(destination, source, W, H))
            return 0;
        v.target = destination;
        v.copyFrom = banded ? source : nullptr;
    }
    const bool intoDestination = !layer && v.copyFrom;
    // Particles crowd some rows and miss others, so the rows are cut by their
    // work; the result does not depend on the cut.
    unsigned char* rows = static_cast<unsigned char*>(MP_EffectAlloc(H, (int64_t)sizeof(int64_t) + 1, 1));
    if (rows) {
        int64_t* cost = reinterpret_cast<int64_t*>(rows);
        unsigned char* done = rows + (size_t)H * sizeof(int64_t);
        dustRowCost(v, H, cost);
        std::memset(done, 0, (size_t)H);
        v.rowDone = done;
        MP_EffectCostPass(MP_Task_calcPixelDust, &v, params, cost, H, 4);
        // A cancel keeps bands from being queued; their rows still take the
        // picture, so the destination holds it whole, dusted where the bands
        // ran.
        if (intoDestination)
            for (int y = 0; y < H;) {
                int y1 = y;
                while (y1 < H && !done[y1])
                    ++y1;
                if (y1 > y)
                    std::memcpy(destination + (size_t)y * (size_t)W * 3, source + (size_t)y * (size_t)W * 3,
                                (size_t)(y1 - y) * (size_t)W * 3 * sizeof(uint16_t));
                y = y1 + 1;
            }
        v.rowDone = nullptr;
        std::free(rows);
    } else {
        v.rowDone = nullptr;
        // Without room for the row table the picture goes into the
        // destination first, whole or (under a cancel) not at all.
        if (intoDestination) {
            if (!MP_geoCopyResult(destination, source, W, H))
                return 0;
            v.copyFrom = nullptr;
        }
        MP_EffectMainPass(MP_Task_calcPixelDust, &v, params, H, 0);
    }
    if (layer) {
        v.f.source = source;
        v.f.effect_image = scratch;
        v.f.destination = destination;
        MP_EffectSetBlend(v.f, params, Layer);
        // Each pixel of the layer pass reads only its own pixel of the source
        // and of the dusted copy, so the stripes need not wait for each other.
        MP_EffectPipelinedPass(MP_TaskLayer_calcPixelDust, &v, params, H, 0);
    }
    return 0;
}
