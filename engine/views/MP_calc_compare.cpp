/*
 * Draws two 16-bit RGB images into one view of 32-bit words, split along a line, and paints the
 * grey luminance bar. Both view entry points pack their highlight choice into a small struct and
 * hand compareView a callback, which fills the marker table MP_itemp2_table. compareView then sets
 * up s_compare with the split and column tables and runs the band pass, which only reads them. The
 * bar overwrites the low 256 entries of the same marker table and reads them itself. Since that
 * table and s_compare are shared, calls must not overlap.
 */
#include "views/MP_calc_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/MP_calc.h"
#include "views/MP_calc_letterbox.h"
#include "views/MP_calc_views.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }
inline uint32_t grey(uint32_t v) { return opaque(v, v, v); }

inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Marks the luminances 0..last of MP_itemp2_table that a highlight type
// selects, with s the scale of lum1 and lum2 (65535 for the view, 255 for the
// bar). The bar's range types exclude their lower bound where the view's
// include it.
void markLuminances(int type, float lum1, float lum2, float s, int last, bool bar)
{
    int32_t* marker = MP_itemp2_table;
    const int a = MP_truncToInt(lum1 * s), b = MP_truncToInt(lum2 * s);
    // With both comparisons strict, a band leaves out its two end values. On the bar, lum1 = 0.5
    // gives a0 = 115 and a1 = 139, so 116 to 138 are marked.
    const int a0 = MP_truncToInt((lum1 - MP_COMPARE_BAND) * s), a1 = MP_truncToInt((lum1 + MP_COMPARE_BAND) * s);
    const int b0 = MP_truncToInt((lum2 - MP_COMPARE_BAND) * s), b1 = MP_truncToInt((lum2 + MP_COMPARE_BAND) * s);
    for (int k = 0; k <= last; ++k) {
        bool m = false;
        switch (type) {
        case 1: m = (a0 < k && k < a1) || (b0 < k && k < b1); break;
        case 2: m = bar ? (a < k && k <= b) : (a <= k && k <= b); break;
        // The view marks the end values a and b under both type 2 and type 3. On the bar, k == b
        // belongs to both types and k == a to neither.
        case 3: m = bar ? (k < a || k >= b) : (k <= a || k >= b); break;
        default: break;
        }
        // Unmarked entries are written too, so marks of an earlier call vanish up to last. A bar
        // call leaves the entries above 255 as they were.
        marker[k] = m ? 1 : 0;
    }
}

// Zone k = [k * 65536 / count, (k + 1) * 65536 / count) (integer division) is
// marked when bit k mod 32 of the mask is set. The zone of v is the largest k
// whose lower bound is at most v: ceil((v + 1) * count / 65536) - 1.
void markZones(int count, uint32_t mask)
{
    for (int v = 0; v < 65536; ++v) {
        bool m = false;
        if (count > 0) {
            // With count = 3, zone 1 starts at 65536 / 3 = 21845: v = 21844 gives 131070 / 65536 -
            // 1 = 0 and v = 21845 gives 131073 / 65536 - 1 = 1. The product is 64-bit because a
            // large count would overflow int.
            const int64_t k = ((int64_t)(v + 1) * count + 65535) / 65536 - 1;
            // Beyond 32 zones the mask repeats, so zones 0 and 32 share bit 0.
            m = (mask >> (k % 32) & 1u) != 0;
        }
        MP_itemp2_table[v] = m ? 1 : 0;
    }
}

// ---- view pass ------------------------------------------------------------------------

struct Side {
    // Three interleaved values per pixel, rows imageWidth pixels apart without padding.
    const unsigned short* image;
    bool gamma;
};

struct CompareVars {
    int W, H;
    uint32_t* view;
    int imageWidth, imageHeight;
    MP_Letterbox box;
    const int* split;    // per view row
    const int* columns;  // source column per view column of the fitted image
    Side left, right;
    bool colour;   // false: the left side in grey
    bool marking;  // some luminance is marked
    uint32_t background;
};
// The single instance behind tp.vars. Its split and columns pointers refer to a block that lives
// only as long as the compareView call.
CompareVars s_compare;

// The marker is only looked up where it can show: on the hatch of a view
// that marks anything.
inline uint32_t sidePixel(const unsigned short* p, bool gamma, bool hatched, bool toGrey)
{
    // The luminance (r + 2g + b) / 4 stays within 0..65535, the range of the marker table. It is
    // taken from the stored values before gamma, so switching gamma does not change which pixels
    // are marked.
    const bool marked = hatched && MP_itemp2_table[((uint32_t)p[0] + 2u * p[1] + p[2]) >> 2] != 0;
    uint32_t c[3];
    for (int ch = 0; ch < 3; ++ch)
        c[ch] = (gamma ? (uint32_t)MP_itemp_table[p[ch]] : (uint32_t)p[ch]) >> 8;
    // The inversion works on the final 8-bit values and comes before the grey mean, so hatching
    // shows on a grey side too.
    if (marked && hatched)
        for (uint32_t& v : c)
            v = 255 - v;
    if (toGrey)
        return grey((c[0] + c[1] + c[2]) / 3);
    return opaque(c[0], c[1], c[2]);
}

// The column where the second side starts, per view row of the fitted image.
void fillSplit(int* split, const MP_Letterbox& b, float x1, float y1, float x2, float y2)
{
    // The caller must have ordered the points so that y1 <= y2. Rows outside the box get no entry,
    // and the band pass skips them before reading the table.
    const int ycut = b.top + MP_truncToInt((float)(b.bottom - b.top - 1) * y1);
    const int X1 = b.left + MP_truncToInt((float)(b.right - b.left - 1) * x1);
    const int X2 = b.left + MP_truncToInt((float)(b.right - b.left - 1) * x2);
    // A nearly level line cannot be expressed as one column per row, so the rows above ycut go to
    // the left side and the rest to the right side.
    if (MP_fabs(y2 - y1) <= 0.01f) {
        for (int k = b.top; k < b.bottom; ++k)
            split[k] = k < ycut ? b.right : b.left;
    } else if (MP_fabs(x2 - x1) <= 0.01f) {
        for (int k = b.top; k < b.bottom; ++k)
            split[k] = X1;
    } else {
        // t is 0 at the upper point and 1 one row above the lower one: for 101 rows with y1 = 0.25
        // and y2 = 0.75, ycut = 25, d = 49 and t = 1 at row 74. Other rows extrapolate, which
        // carries the line across the image and possibly past the box; the band pass clamps it. In
        // a low box d can be 0 or less, hence the fallback to 1.
        const int d = b.top + MP_truncToInt((float)(b.bottom - b.top - 1) * y2) - 1 - ycut;
        const float J = d > 0 ? 1.0f / (float)d : 1.0f;
        for (int k = b.top; k < b.bottom; ++k) {
            const float t = (float)(k - ycut) * J;
            split[k] = MP_truncToInt((1.0f - t) * (float)X1 + t * (float)X2);
        }
    }
}

int compareView(int W, int H, unsigned int* view, int imageWidth, int imageHeight, const unsigned short* first,
                float x1, float y1, float x2, float y2, const unsigned short* second, int gammaFirst,
                int gammaSecond, int swap, int colour, void (*mark)(const void*), const void* markContext)
{
    if (!view || !first || !second || W <= 0 || H <= 0)
        return 0;
    // The split table, and beside it the source column of every view column.
    uint64_t bytes = 0;
    if (!MP_CheckedSize((int64_t)H + W, (int64_t)sizeof(int), 1, &bytes))
        return 0;
    int* split = static_cast<int*>(std::malloc(bytes));
    if (!split)
        return 0;
    // Both tables share one allocation, H split entries followed by W column entries, so freeing
    // split releases both.
    int* columns = split + H;
    // Whole points are exchanged, which leaves the line unchanged and gives fillSplit its upper
    // point first.
    if (y1 > y2) {
        MP_swapf(&x1, &x2);
        MP_swapf(&y1, &y2);
    }
    CompareVars& v = s_compare;
    v.W = W;
    v.H = H;
    v.view = view;
    v.imageWidth = imageWidth;
    v.imageHeight = imageHeight;
    v.box = MP_calcLetterbox(W, H, imageWidth, imageHeight);
    v.background = MP_backgroundWord();
    fillSplit(split, v.box, x1, y1, x2, y2);
    v.split = split;
    const float columnScale = v.box.width() > 0 ? (float)imageWidth / (float)v.box.width() : 0.0f;
    // Nearest source column: an image 4000 wide in a box of 1000 has scale 4, so column left + 250
    // reads source column 1000. The clamp catches float rounding at the right end.
    for (int x = v.box.left; x < v.box.right; ++x)
        columns[x] = clampInt(MP_truncToInt((float)(x - v.box.left) * columnScale), 0, imageWidth - 1);
    v.columns = columns;
    mark(markContext);
    // Must follow mark. Both view callbacks rewrite all 65536 entries, so values left by the bar
    // cannot count here.
    v.marking = std::any_of(MP_itemp2_table, MP_itemp2_table + 65536, [](int32_t m) { return m != 0; });
    if (gammaFirst || gammaSecond)
        MP_buildHDRGammaTable();
    const Side a{first, gammaFirst != 0}, b{second, gammaSecond != 0};
    // Gamma travels with its image when the sides swap, whereas colour belongs to the left side,
    // whichever image is there.
    v.left = swap ? b : a;
    v.right = swap ? a : b;
    v.colour = colour != 0;
    TaskFuncParams tp{};
    tp.vars = &s_compare;
    // The bands read split and columns, so every band has to be finished when this returns, before
    // the free.
    MP_RunPlainPass(MP_task_previewCompareView, tp, H);
    std::free(split);
    return 1;
}

struct LumMarks {
    int type;
    float lum1, lum2;
};

void markLumView(const void* context)
{
    const LumMarks* m = static_cast<const LumMarks*>(context);
    markLuminances(m->type, m->lum1, m->lum2, 65535.0f, 65535, false);
}

struct ZoneMarks {
    int count;
    uint32_t mask;
};

void markZoneView(const void* context)
{
    const ZoneMarks* m = static_cast<const ZoneMarks*>(context);
    markZones(m->count, m->mask);
}

}  // namespace

// Each view row is written by the band that owns it and the shared tables are only read, so bands
// need no locking among themselves.
void MP_task_previewCompareView(TaskFuncParams tp)
{
    const CompareVars& v = *static_cast<const CompareVars*>(tp.vars);
    const MP_Letterbox& b = v.box;
    const int FH = b.height();
    for (int y = tp.first; y < tp.end; ++y) {
        uint32_t* out = v.view + (int64_t)y * v.W;
        if (y < b.top || y >= b.bottom) {
            std::fill(out, out + v.W, v.background);
            continue;
        }
        std::fill(out, out + b.left, v.background);
        std::fill(out + b.right, out + v.W, v.background);
        // In a box at least one column wide this keeps the split inside it and leaves the last
        // column to the right side.
        const int s = clampInt(v.split[y], b.left, b.right - 1);
        const int sy = clampInt(MP_truncToInt((float)(y - b.top) / (float)FH * (float)v.imageHeight), 0,
                                v.imageHeight - 1);
        const int64_t rowOffset = (int64_t)sy * v.imageWidth;
        const unsigned short* leftRow = v.left.image + rowOffset * 3;
        const unsigned short* rightRow = v.right.image + rowOffset * 3;
        for (int x = b.left; x < s; ++x) {
            // Two crossing sets of diagonals with period 4. Row 0 hatches columns 0 and 2 of each
            // four, row 1 column 1, row 2 columns 0 and 2, row 3 column 3. A negative x - y does
            // no harm, as its remainder is compared with 0 only.
            const bool hatched = v.marking && ((x - y) % 4 == 0 || (x + y) % 4 == 2);
            out[x] = sidePixel(leftRow + (int64_t)v.columns[x] * 3, v.left.gamma, hatched, !v.colour);
        }
        for (int x = s; x < b.right; ++x) {
            const bool hatched = v.marking && ((x - y) % 4 == 0 || (x + y) % 4 == 2);
            out[x] = sidePixel(rightRow + (int64_t)v.columns[x] * 3, v.right.gamma, hatched, false);
        }
    }
}

int MP_UI_previewCompareViewLumMode(int W, int H, unsigned int* view, int imageWidth, int imageHeight,
                                    const unsigned short* first, float x1, float y1, float x2, float y2,
                                    float lum1, float lum2, const unsigned short* second, int gammaFirst,
                                    int gammaSecond, int swap, int type, int colour)
{
    // The callback runs inside compareView, so a context on this stack frame lives long enough.
    const LumMarks marks{type, lum1, lum2};
    return compareView(W, H, view, imageWidth, imageHeight, first, x1, y1, x2, y2, second, gammaFirst,
                       gammaSecond, swap, colour, markLumView, &marks);
}

int MP_UI_previewCompareView(int W, int H, unsigned int* view, int imageWidth, int imageHeight,
                             const unsigned short* first, float x1, float y1, float x2, float y2,
                             const unsigned short* second, int gammaFirst, int gammaSecond, int swap, int zoneCount,
                             unsigned int zoneMask, int colour)
{
    const ZoneMarks marks{zoneCount, zoneMask};
    return compareView(W, H, view, imageWidth, imageHeight, first, x1, y1, x2, y2, second, gammaFirst,
                       gammaSecond, swap, colour, markZoneView, &marks);
}

// ---- luminance bar ------------------------------------------------------------------------

int MP_UI_previewCompareViewBarLumMode(int W, int H, unsigned int* bar, int type, int phase, float lum1, float lum2)
{
    if (!bar || W <= 0 || H <= 0)
        return 0;
    markLuminances(type, lum1, lum2, 255.0f, 255, true);
    for (int i = 0; i < W; ++i) {
        // A runs from 0 to at most 254, since i < W. It serves as both the grey level and the
        // marker index.
        const int A = (int)((255 * (int64_t)i) / W);
        // Without a highlight type the scale is flattened to 63..126.
        const uint32_t base = type == 0 ? (uint32_t)(A / 4 + 63) : (uint32_t)A;
        bool tick = false;
        // Ticks divide the width into eleven parts: W = 110 puts them at 10, 20, up to 100. The
        // end columns get none.
        if (i != 0 && i != W - 1)
            for (int k = 1; k <= 10 && !tick; ++k)
                tick = MP_truncToInt((float)k * (float)W / 11.0f) == i;
        const uint32_t C = tick ? (uint32_t)((303 - A) / 2) : base;
        // A marked stripe mixes in 80/256 of the inverted grey: A = 200 without a tick gives
        // (35200 + 4400) / 256 = 154. In an unmarked tick column the stripe rows show base, so the
        // tick looks dashed.
        const uint32_t E = MP_itemp2_table[A] != 0 ? (176 * C + 80 * (uint32_t)(255 - A)) / 256 : base;
        const int im6 = i % 6, mirrored = 5 - (i + 1) % 6;
        for (int j = 0; j < H; ++j) {
            // The second remainder brings a negative phase into 0..5: phase -1 at j = 0 gives 5.
            const int p = (int)(((int64_t)phase + j) % 6 + 6) % 6;
            bar[(int64_t)j * W + i] = grey(p == im6 || p == mirrored ? E : C);
        }
    }
    return 1;
}
