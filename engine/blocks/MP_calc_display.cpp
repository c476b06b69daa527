/*
 * Turns 16-bit picture data into 32-bit ARGB words, either a whole three-channel image or a
 * rectangle of a one-channel map looked up in a colour table. The drivers check their arguments,
 * fill the one shared s_vars and hand a band task to a pass runner, which calls it with a range of
 * rows. The three rectangle drivers differ only in the table they build, as their tasks share one
 * row loop. Since s_vars serves every converter, two conversions must not overlap.
 */
#include "blocks/MP_calc_display.h"

#include <cmath>
#include <cstdint>

#include "core/MP_calc.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

inline uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

inline uint32_t rgb48ToArgb(const unsigned short* p)
{
    return argb(255, (uint32_t)p[0] >> 8, (uint32_t)p[1] >> 8, (uint32_t)p[2] >> 8);
}

// Grey through the gamma curve; (int)(0^gamma * 255) = 0 for entry 0.
void buildGreyTable(float gamma, bool greyAlpha, uint32_t* table)
{
    // The result is truncated, not rounded: entry 128 at gamma 2 is (128/255)^2 * 255 = 64.25,
    // stored as 64. A gamma above 1 darkens the middle greys.
    for (int i = 0; i < 256; ++i) {
        const uint32_t g = i == 0 ? 0u : (uint32_t)(int)(MP_pow((float)i / 255.0f, gamma) * 255.0f);
        table[i] = greyAlpha ? argb(g, g, g, g) : argb(255, g, g, g);
    }
}

// Both halves meet without a jump: entry 127 is (127, 127, 0) and entry 128 is (128, 128, 0). From
// there red climbs while green falls, up to (254, 1, 0) at entry 255.
void buildHiTable(bool alphaRamp, uint32_t* table)
{
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r, g;
        if (i < 128) {
            r = g = i;
        } else {
            const uint32_t k = i - 128;
            r = 128 + 127 * k / 128;
            g = 128 - k;
        }
        table[i] = argb(alphaRamp ? i : 255, r, g, 0);
    }
}

// Four ramps of 64 entries each. Entry 0 is pure blue (0, 0, 255), entry 64 is violet (128, 0,
// 128), entry 128 is black, entry 192 is dark yellow (128, 128, 0) and entry 255 ends at (253, 2,
// 0). Index 128 is the high byte of 0x8000, so the zero point of the signed map is the black
// entry.
void buildHiLoTable(bool alphaRamp, uint32_t* table)
{
    for (int i = 0; i < 256; ++i) {
        int r, g, b;
        if (i < 64) {
            r = 2 * i;
            g = 0;
            b = 255 - 127 * i / 64;
        } else if (i < 128) {
            const int k = i - 64;
            r = b = 128 - 2 * k;
            g = 0;
        } else if (i < 192) {
            const int k = i - 128;
            r = g = 2 * k;
            b = 0;
        } else {
            const int k = i - 192;
            r = 128 + 127 * k / 64;
            g = 128 - 2 * k;
            b = 0;
        }
        // The distance is at most 128, so the alpha stays within a byte: entry 0 gives 128 * 255
        // >> 7 = 255, entry 128 gives 0 and entry 255 gives 253.
        const int distance = i < 128 ? 128 - i : i - 128;
        const uint32_t a = alphaRamp ? (uint32_t)((distance * 255) >> 7) : 255u;
        table[i] = argb(a, (uint32_t)r, (uint32_t)g, (uint32_t)b);
    }
}

// ---- band tasks ----------------------------------------------------------------------

struct DisplayVars {
    // whole-image conversion
    int width;
    // rectangle conversion
    int sourceWidth, x0, x1, y0, destinationWidth;
    const uint32_t* table;
    const unsigned short* source;
    uint32_t* destination;
};
// The bands reach this through tp.vars and only read it, so it must be filled before a pass starts
// and left alone until the pass ends.
DisplayVars s_vars;

inline const DisplayVars& varsOf(const TaskFuncParams& tp) { return *static_cast<const DisplayVars*>(tp.vars); }

// Rows and columns are counted in the map, so y0 and x0 are subtracted to land at the
// destination's top left. With y0 = 40, map row 42 goes to destination row 2.
void rectangleRows(const TaskFuncParams& tp)
{
    const DisplayVars& v = varsOf(tp);
    for (int y = tp.first; y < tp.end; ++y) {
        // The row offset is widened to 64 bits before the multiplication, as row times width can
        // exceed an int on large maps.
        const unsigned short* in = v.source + (int64_t)y * v.sourceWidth;
        uint32_t* out = v.destination + (int64_t)(y - v.y0) * v.destinationWidth;
        for (int x = v.x0; x < v.x1; ++x)
            out[x - v.x0] = v.table[in[x] >> 8];
    }
}

// Clamps the rectangle to the map and cuts it to the destination size, then
// runs the range pass over its rows. A rectangle wider or taller than the
// destination would write past its rows or its end.
void convertRectangle(MP_TaskFunc task, int sw, int sh, int x0, int y0, int x1, int y1, int dw, int dh,
                      const unsigned short* source, unsigned int* destination, const uint32_t* table)
{
    // Clamping comes before cutting, so the size is taken from the part inside the map. For a map
    // 100 wide, x from -5 to 50 becomes 0 to 50, and a destination 30 wide cuts it to 0 to 30. Map
    // column 0 then lands in destination column 0, with no gap for the five columns outside.
    auto clampTo = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    x0 = clampTo(x0, sw);
    x1 = clampTo(x1, sw);
    y0 = clampTo(y0, sh);
    y1 = clampTo(y1, sh);
    if ((int64_t)x1 - x0 > dw)
        x1 = x0 + dw;
    if ((int64_t)y1 - y0 > dh)
        y1 = y0 + dh;
    s_vars.sourceWidth = sw;
    s_vars.x0 = x0;
    s_vars.x1 = x1;
    s_vars.y0 = y0;
    s_vars.destinationWidth = dw;
    s_vars.table = table;
    s_vars.source = source;
    s_vars.destination = destination;
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    // The range is given in map rows, which is what rectangleRows expects.
    MP_RunRangePass(task, tp, y0, y1);
}

// The rectangle's corners are not tested here because convertRectangle clamps them.
inline bool emptyRectangleCall(int sw, int sh, int dw, int dh, const void* source, const void* destination)
{
    return !source || !destination || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0;
}

}  // namespace

// Source and destination have no padding between rows, so a band is one run of pixel indices.
// Source pixel i starts at value 3 * i.
void MP_task_ConvertRGB48toARGB8888(TaskFuncParams tp)
{
    const DisplayVars& v = varsOf(tp);
    const int64_t first = (int64_t)tp.first * v.width, end = (int64_t)tp.end * v.width;
    for (int64_t i = first; i < end; ++i)
        v.destination[i] = rgb48ToArgb(v.source + i * 3);
}

// These tasks have separate names but the same body: the palette lies wholly in the table, and a
// change to rectangleRows reaches all three.
void MP_task_ConvertRGB16toARGB8888(TaskFuncParams tp) { rectangleRows(tp); }
void MP_task_ConvertRGB16toARGB8888_Hi(TaskFuncParams tp) { rectangleRows(tp); }
void MP_task_ConvertRGB16toARGB8888_HiLo(TaskFuncParams tp) { rectangleRows(tp); }

// ---- drivers -------------------------------------------------------------------------

void MP_UI_ConvertRGB48toARGB8888(int width, int height, const unsigned short* source, unsigned int* destination)
{
    if (!source || !destination || width <= 0 || height <= 0)
        return;
    s_vars.width = width;
    s_vars.source = source;
    s_vars.destination = destination;
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    MP_RunPlainPass(MP_task_ConvertRGB48toARGB8888, tp, height);
}

void MP_MT_ConvertRGB16toARGB8888(int sourceWidth, int sourceHeight, int x0, int y0, int x1, int y1, float gamma,
                                  int destinationWidth, int destinationHeight, const unsigned short* source,
                                  unsigned int* destination, int greyAlpha)
{
    if (emptyRectangleCall(sourceWidth, sourceHeight, destinationWidth, destinationHeight, source, destination))
        return;
    // Comparisons with a NaN are false, so it is replaced before the clamp, which could not be
    // relied on to bring it into range.
    if (std::isnan(gamma))
        gamma = 1.0f;
    gamma = MP_clamp(gamma, 0.001f, 1e9f);
    // The table takes 1024 bytes of a buffer shared beyond this function, so nothing else may
    // write there until the pass is done.
    uint32_t* table = reinterpret_cast<uint32_t*>(MP_itemp_table);
    buildGreyTable(gamma, greyAlpha != 0, table);
    convertRectangle(MP_task_ConvertRGB16toARGB8888, sourceWidth, sourceHeight, x0, y0, x1, y1, destinationWidth,
                     destinationHeight, source, destination, table);
}

void MP_MT_ConvertRGB16toARGB8888_Hi(int sourceWidth, int sourceHeight, int x0, int y0, int x1, int y1,
                                     int destinationWidth, int destinationHeight, const unsigned short* source,
                                     unsigned int* destination, int alphaRamp)
{
    // A table on the stack is enough, as the pass ends before this function returns. s_vars.table
    // keeps the old address afterwards, so each rectangle pass has to set it anew, as
    // convertRectangle does.
    uint32_t table[256];
    buildHiTable(alphaRamp != 0, table);
    if (emptyRectangleCall(sourceWidth, sourceHeight, destinationWidth, destinationHeight, source, destination))
        return;
    convertRectangle(MP_task_ConvertRGB16toARGB8888_Hi, sourceWidth, sourceHeight, x0, y0, x1, y1,
                     destinationWidth, destinationHeight, source, destination, table);
}

void MP_MT_ConvertRGB16toARGB8888_HiLo(int sourceWidth, int sourceHeight, int x0, int y0, int x1, int y1,
                                       int destinationWidth, int destinationHeight, const unsigned short* source,
                                       unsigned int* destination, int alphaRamp)
{
    uint32_t table[256];
    buildHiLoTable(alphaRamp != 0, table);
    if (emptyRectangleCall(sourceWidth, sourceHeight, destinationWidth, destinationHeight, source, destination))
        return;
    convertRectangle(MP_task_ConvertRGB16toARGB8888_HiLo, sourceWidth, sourceHeight, x0, y0, x1, y1,
                     destinationWidth, destinationHeight, source, destination, table);
}
