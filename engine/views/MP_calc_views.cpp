/*
 * Samples a rectangle of a 16-bit picture or weight map into ARGB words, mixes a picture with up
 * to three weight maps, and enlarges single pixels as a grid. The region views share
 * prepareRegion, the static s_region and runRegion; the caller adds the source pointers between
 * the two. The fusion has its own block, s_fusion. Passes read these blocks and, for gamma, the
 * shared MP_itemp_table, so the table must be built before the pass starts and calls that share a
 * block must not overlap. The grid is drawn directly, without a pass.
 */
#include "views/MP_calc_views.h"

#include <algorithm>
#include <cstdint>

#include "core/MP_calc.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Takes 64 bits because a column position can leave the int range before it is clamped.
inline int clampIndex(int64_t i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : (int)i); }

// A weight plus twice the brush table entry of its delta.
inline int brushedWeight(unsigned short weight, short delta)
{
    // The result may be negative or above 65535; weightGrey and fusionWeight each bring it back
    // into range.
    return (int)weight + 2 * (int)MP_mwtemp_table[(int)delta + 32768];
}

inline uint32_t weightGrey(unsigned short weight, short delta)
{
    // The shift keeps the sign, so a weight brushed below 0 is caught by the first test and drawn
    // black, one above 65535 by the second and drawn white.
    const int v = brushedWeight(weight, delta) >> 8;
    if (v < 0)
        return opaque(0, 0, 0);
    if (v > 255)
        return opaque(255, 255, 255);
    return opaque((uint32_t)v, (uint32_t)v, (uint32_t)v);
}

// ---- region sampling -------------------------------------------------------------------

enum RegionMode { kHighBytes, kClipping, kGamma, kWeights };

// Variables of one region pass. The source has three values per pixel in the colour modes and one
// in kWeights, the mode that also needs deltas.
struct RegionVars {
    int mode;
    int W, H, stride;
    int sourceWidth, sourceHeight;  // height 0: rows are not bounded by it
    int64_t start, step;            // 14-bit fixed-point columns
    float y0, y1, h;
    const unsigned short* source;
    const short* deltas;
    uint32_t* destination;
};
RegionVars s_region;

inline int regionRow(const RegionVars& v, int i)
{
    // Rows are computed in float from the given height, which may have a fraction: y0 = 100, y1 =
    // 300 and h = 50 put row 10 at 100 + 10 * 200 / 50 = 140. Without a source height only
    // negative rows are held back, so the caller must keep y0 and y1 inside the picture.
    const int64_t row = MP_truncToInt(v.y0 + (float)i * (v.y1 - v.y0) / v.h);
    if (v.sourceHeight > 0)
        return clampIndex(row, v.sourceHeight);
    return row < 0 ? 0 : (int)row;
}

// With x0 = 0, x1 = 250 and W = 100 the step is 2.5 * 16384 = 40960, so column 3 reads 122880 >>
// 14 = 7.
inline int regionColumn(const RegionVars& v, int j) { return clampIndex((v.start + j * v.step) >> 14, v.sourceWidth); }

// Fills the pass variables; false when nothing is to be drawn.
bool prepareRegion(RegionVars& v, int mode, const void* source, const void* destination, float W, float H,
                   float stride, float sourceWidth, float sourceHeight, float x0, float y0, float x1, float y1)
{
    // The comparisons are written so that NaN fails them too. A size between 0 and 1 passes them
    // but truncates to 0, hence the extra tests.
    if (!source || !destination || !(W > 0.0f) || !(H > 0.0f) || MP_truncToInt(H) < 1 || MP_truncToInt(W) < 1)
        return false;
    v.mode = mode;
    v.W = MP_truncToInt(W);
    v.H = MP_truncToInt(H);
    v.stride = MP_truncToInt(stride);
    v.sourceWidth = MP_truncToInt(sourceWidth);
    v.sourceHeight = MP_truncToInt(sourceHeight);
    // A source without columns would leave clampIndex no valid index, and a stride below the width
    // would let rows overwrite each other.
    if (v.sourceWidth < 1 || v.stride < v.W)
        return false;
    if (v.sourceHeight < 0)
        v.sourceHeight = 0;
    v.start = MP_truncToInt(x0 * 16384.0f);
    v.step = MP_truncToInt((x1 - x0) / W * 16384.0f);
    v.y0 = y0;
    v.y1 = y1;
    v.h = H;
    // The pointer came in as const only for the null test above; the callers pass writable views.
    v.destination = static_cast<uint32_t*>(const_cast<void*>(destination));
    return true;
}

void runRegion()
{
    TaskFuncParams tp{};
    tp.vars = &s_region;
    // Weight maps have one value per pixel, so they need their own pass; the colour modes are told
    // apart inside MP_task_previewColor.
    MP_RunPlainPass(s_region.mode == kWeights ? MP_task_previewWeightmap : MP_task_previewColor, tp, s_region.H);
}

// ---- weight-map fusion -------------------------------------------------------------------

struct FusionVars {
    int W, H, stride, sourceWidth, sourceHeight;
    float x0, y0, x1, y1;
    int D, E;  // weight and image shares, 14-bit
    bool clipping, gamma;
    const unsigned short* source;
    const unsigned short* weights[3];
    const short* deltas[3];
    uint32_t* destination;
};
FusionVars s_fusion;

inline int fusionWeight(const FusionVars& v, int k, int64_t i)
{
    // A missing map counts as weight 0 and leaves its channel with the image share alone. A map
    // without deltas is used as it is.
    if (!v.weights[k])
        return 0;
    if (!v.deltas[k])
        return v.weights[k][i];
    const int w = brushedWeight(v.weights[k][i], v.deltas[k][i]);
    return w < 0 ? 0 : (w > 65535 ? 65535 : w);
}

inline uint32_t fusionChannel(int64_t weightPart, int64_t imagePart)
{
    // The shift by 22 removes the 14 bits of the share and the low byte of the value. At opacity
    // 0.5 a weight of 65535 and an image value of 32768 give (98303 * 8192) >> 22 = 191.
    const int64_t c = (weightPart + imagePart) >> 22;
    return c < 0 ? 0u : (c > 255 ? 255u : (uint32_t)c);
}

}  // namespace

// ---- gamma table -----------------------------------------------------------------------------

namespace {

float s_gamma;

// Table entries [first, end) of the gamma curve.
void gammaTableBand(TaskFuncParams tp)
{
    const float g = *static_cast<const float*>(tp.vars);
    for (int v = tp.first; v < tp.end; ++v)
        MP_itemp_table[v] = (int)(MP_pow((float)v / 65535.0f, g) * 65535.0f);
}

}  // namespace

void MP_buildHDRGammaTable()
{
    // The gamma is read anew on each call and kept in a static, as the bands receive it only by
    // pointer.
    s_gamma = MP_UI_GetHDRGammaValue();
    TaskFuncParams tp{};
    tp.vars = &s_gamma;
    MP_RunTablePass(gammaTableBand, tp, 65536);
}

// ---- region views ----------------------------------------------------------------------------

void MP_task_previewColor(TaskFuncParams tp)
{
    const RegionVars& v = *static_cast<const RegionVars*>(tp.vars);
    for (int i = tp.first; i < tp.end; ++i) {
        const unsigned short* row = v.source + (int64_t)regionRow(v, i) * v.sourceWidth * 3;
        uint32_t* out = v.destination + (int64_t)i * v.stride;
        switch (v.mode) {
        case kClipping:
            for (int j = 0; j < v.W; ++j) {
                const unsigned short* p = row + (int64_t)regionColumn(v, j) * 3;
                // This branch takes its colour whole from MP_clippingColor, so no gamma is applied
                // to it.
                out[j] = MP_clippingColor(p[0], p[1], p[2]);
            }
            break;
        case kGamma:
            for (int j = 0; j < v.W; ++j) {
                const unsigned short* p = row + (int64_t)regionColumn(v, j) * 3;
                // Table entries are 16-bit values like the source, so the high byte is the view
                // channel.
                out[j] = opaque((uint32_t)MP_itemp_table[p[0]] >> 8, (uint32_t)MP_itemp_table[p[1]] >> 8,
                                (uint32_t)MP_itemp_table[p[2]] >> 8);
            }
            break;
        default:
            for (int j = 0; j < v.W; ++j) {
                const unsigned short* p = row + (int64_t)regionColumn(v, j) * 3;
                out[j] = opaque(p[0] >> 8, p[1] >> 8, p[2] >> 8);
            }
            break;
        }
    }
}

void MP_task_previewWeightmap(TaskFuncParams tp)
{
    const RegionVars& v = *static_cast<const RegionVars*>(tp.vars);
    for (int i = tp.first; i < tp.end; ++i) {
        const int64_t row = (int64_t)regionRow(v, i) * v.sourceWidth;
        uint32_t* out = v.destination + (int64_t)i * v.stride;
        for (int j = 0; j < v.W; ++j) {
            // One index serves both maps, so the deltas must have the same width and layout as the
            // weights.
            const int64_t k = row + regionColumn(v, j);
            out[j] = weightGrey(v.source[k], v.deltas[k]);
        }
    }
}

void MP_UI_previewColorSimple(const unsigned short* source, unsigned int* destination, float W, float H,
                              float stride, float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                              float y1)
{
    if (!prepareRegion(s_region, kHighBytes, source, destination, W, H, stride, sourceWidth, sourceHeight, x0, y0,
                       x1, y1))
        return;
    s_region.source = source;
    runRegion();
}

void MP_UI_previewColor(const unsigned short* source, unsigned int* destination, int gamma, float W, float H,
                        float stride, float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                        float y1)
{
    // The limit pixel display goes before gamma, and gamma before the plain high bytes.
    const int mode = MP_UI_GetLimitPixelMode() != 0 ? kClipping : (gamma != 0 ? kGamma : kHighBytes);
    if (!prepareRegion(s_region, mode, source, destination, W, H, stride, sourceWidth, sourceHeight, x0, y0, x1,
                       y1))
        return;
    // Built only once the region is accepted, as a refused view needs no table, and before
    // runRegion, whose pass reads it.
    if (mode == kGamma)
        MP_buildHDRGammaTable();
    s_region.source = source;
    runRegion();
}

void MP_UI_previewWeightmap(const unsigned short* weights, const short* deltas, unsigned int* destination,
                            float W, float H, float stride, float sourceWidth, float sourceHeight, float x0,
                            float y0, float x1, float y1)
{
    // prepareRegion tests the weights and the destination but does not know the deltas, so they
    // are tested here.
    if (!deltas || !prepareRegion(s_region, kWeights, weights, destination, W, H, stride, sourceWidth,
                                  sourceHeight, x0, y0, x1, y1))
        return;
    s_region.source = weights;
    s_region.deltas = deltas;
    runRegion();
}

// ---- weight-map fusion -------------------------------------------------------------------

void MP_task_previewWeightmapFusion(TaskFuncParams tp)
{
    const FusionVars& v = *static_cast<const FusionVars*>(tp.vars);
    const float fw = (float)v.W, fh = (float)v.H;
    for (int i = tp.first; i < tp.end; ++i) {
        // The minimum holds the row at the last one; clampIndex then deals with positions above
        // the first.
        const float ry = MP_min((float)(v.sourceHeight - 1), v.y0 + (float)i * (v.y1 - v.y0) / fh);
        const int64_t row = (int64_t)clampIndex(MP_truncToInt(ry), v.sourceHeight) * v.sourceWidth;
        uint32_t* out = v.destination + (int64_t)i * v.stride;
        for (int j = 0; j < v.W; ++j) {
            // Columns are computed in float for each pixel here, not in fixed point as in the
            // region views.
            const int64_t k = row + clampIndex(MP_truncToInt(v.x0 + (float)j * (v.x1 - v.x0) / fw), v.sourceWidth);
            const unsigned short* p = v.source + k * 3;
            uint32_t image[3];
            if (v.clipping) {
                const uint32_t c = MP_clippingColor(p[0], p[1], p[2]);
                // The clipping colour has 8-bit channels; times 256 they match the 16-bit scale of
                // the weights. 255 becomes 65280, which fusionChannel returns as 255 at full image
                // share.
                image[0] = ((c >> 16) & 0xFF) * 256;
                image[1] = ((c >> 8) & 0xFF) * 256;
                image[2] = (c & 0xFF) * 256;
            } else if (v.gamma) {
                for (int ch = 0; ch < 3; ++ch)
                    image[ch] = (uint32_t)MP_itemp_table[p[ch]];
            } else {
                for (int ch = 0; ch < 3; ++ch)
                    image[ch] = p[ch];
            }
            uint32_t channel[3];
            for (int ch = 0; ch < 3; ++ch)
                channel[ch] = fusionChannel((int64_t)fusionWeight(v, ch, k) * v.D, (int64_t)image[ch] * v.E);
            out[j] = opaque(channel[0], channel[1], channel[2]);
        }
    }
}

void MP_UI_previewWeightmapFusion(int W, int H, int stride, int sourceWidth, int sourceHeight,
                                  const unsigned short* source, float x0, float y0, float x1, float y1,
                                  float opacity, const unsigned short* weights1, const unsigned short* weights2,
                                  const unsigned short* weights3, const short* deltas1, const short* deltas2,
                                  const short* deltas3, unsigned int* destination, int gamma)
{
    if (!destination || !source || W < 1 || H < 1 || stride < W || sourceWidth < 1 || sourceHeight < 1)
        return;
    FusionVars& v = s_fusion;
    v.W = W;
    v.H = H;
    v.stride = stride;
    v.sourceWidth = sourceWidth;
    v.sourceHeight = sourceHeight;
    v.x0 = x0;
    v.y0 = y0;
    v.x1 = x1;
    v.y1 = y1;
    // An opacity outside 0..1 has no meaning; held there, no share can overflow.
    v.D = std::clamp(MP_truncToInt(opacity * 16384.0f), 0, 16384);
    // The two shares add up to exactly 16384, so a mix never exceeds the larger of its two values.
    v.E = 16384 - v.D;
    v.clipping = MP_UI_GetLimitPixelMode() != 0;
    // Clipping rules out gamma, so at most one of the two is set and the table is built only when
    // the pass will read it.
    v.gamma = !v.clipping && gamma != 0;
    v.source = source;
    v.weights[0] = weights1;
    v.weights[1] = weights2;
    v.weights[2] = weights3;
    v.deltas[0] = deltas1;
    v.deltas[1] = deltas2;
    v.deltas[2] = deltas3;
    v.destination = destination;
    if (v.gamma)
        MP_buildHDRGammaTable();
    TaskFuncParams tp{};
    tp.vars = &s_fusion;
    MP_RunPlainPass(MP_task_previewWeightmapFusion, tp, H);
}

// ---- magnifier ------------------------------------------------------------------------------

void MP_UI_previewPixelGrid(int destinationWidth, int destinationHeight, int columns, int rows,
                            const unsigned int* cells, unsigned int* destination)
{
    if (!cells || !destination || columns <= 0 || rows <= 0 || destinationWidth <= 0 || destinationHeight <= 0)
        return;
    // Cells have whole pixel sizes and the remainder is left undrawn: 100 pixels over 11 columns
    // give cells of 9, and column 99 is not written.
    const int cw = destinationWidth / columns, chh = destinationHeight / rows;
    if (cw <= 0 || chh <= 0)
        return;
    const uint32_t white = opaque(255, 255, 255), grey = opaque(0x2E, 0x2E, 0x2E);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The middle cell gets a white frame. For 11 x 11 cells it is (5, 5); with an even
            // count it is the one right of or below the middle.
            const uint32_t gridColour = (c == columns >> 1 && r == rows >> 1) ? white : grey;
            // The alpha byte is forced on, so cells taken from a view with alpha 0 still show
            // opaque.
            const uint32_t cell = cells[(int64_t)r * columns + c] | 0xFF000000u;
            for (int v = 0; v < chh; ++v) {
                const int y = r * chh + v;
                uint32_t* out = destination + (int64_t)y * destinationWidth;
                for (int u = 0; u < cw; ++u) {
                    const int x = c * cw + u;
                    // The outermost pixel ring of a cell forms the grid, so a cell needs at least
                    // 3 pixels each way to show its colour.
                    const bool interior = u != 0 && u != cw - 1 && v != 0 && v != chh - 1;
                    if (interior)
                        out[x] = cell;
                    else if (x == 0 || y == 0 || x == destinationWidth - 1 || y == destinationHeight - 1)
                        out[x] = white;
                    else
                        out[x] = gridColour;
                }
            }
        }
    }
}
