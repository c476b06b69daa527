/*
 * Exercises the zoom functions by running them on small generated pictures and comparing the
 * output bit for bit with values worked out by hand or by a slower reference. Most tests describe
 * a call with one Geometry, fill the destination with a marker value, pass both through run(), and
 * then compare the buffer, so pixels that should stay unwritten are checked together with the
 * results. The bilinear tests share referenceBilinear, whose order of float and integer steps has
 * to stay equal to that of the functions under test. The interpolation table, the preview scaling
 * factor and the allocation limit are state that outlives a call, so tests touching them set or
 * restore them explicitly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>

#include "EngineFixture.h"
#include "blocks/MP_calc_zoom.h"

namespace {

using Pixels = std::vector<uint16_t>;

// One zoom call: destination size dw x dh, destination pitch dp counted in pixels, source size sw
// x sh, and the source region from (x0, y0) to (x1, y1). The tests fill it by position, so the
// field order is part of its use. The reduction is (x1 - x0) / dw across and (y1 - y0) / dh down;
// values below 1 enlarge.
struct Geometry {
    float dw, dh, dp, sw, sh, x0, y0, x1, y1;
};

// Common signature that lets tests hold different zoom functions in one table. The element type
// says nothing of the channel count: the same pointer type serves RGB and single-channel
// functions, so the caller must size its buffers to match.
typedef void (*ZoomFn)(const unsigned short*, unsigned short*, int, int, int, int, float, float, float, float,
                       float, float, float, float, float);

// Neither buffer size reaches the function, so src must hold sw * sh pixels and dst dp * dh pixels
// of the right channel count. The four integer arguments are passed as 0 throughout these tests.
void run(ZoomFn fn, const Pixels& src, Pixels& dst, const Geometry& g)
{
    fn(src.data(), dst.data(), 0, 0, 0, 0, g.dw, g.dh, g.dp, g.sw, g.sh, g.x0, g.y0, g.x1, g.y1);
}

// The marker 0xBEEF is neither black nor white, so an unwritten value differs from both a cleared
// and a saturated one.
Pixels sentinel(size_t values) { return Pixels(values, 0xBEEF); }

// A straightforward reading of the bilinear rule, for comparison.
Pixels referenceBilinear(const Pixels& src, int channels, const Geometry& g)
{
    // Sizes arrive as floats and are cut to integers for loop bounds and indexing, while the step
    // below still divides by the float size.
    const int dw = (int)g.dw, dh = (int)g.dh, dp = (int)g.dp, sw = (int)g.sw, sh = (int)g.sh;
    // Source pixels advanced per destination pixel. The 40 x 30 enlargement of a 23 x 17 picture,
    // for instance, has rx = 23 / 40 = 0.575.
    const float rx = (g.x1 - g.x0) / g.dw, ry = (g.y1 - g.y0) / g.dh;
    // Columns from dw up to dp keep the marker, so comparing whole buffers also proves that the
    // function left the pitch gap alone.
    Pixels dst = sentinel((size_t)dp * dh * channels);
    // Limits an index to 0..hi, which makes positions outside the source repeat the edge pixel.
    auto clampi = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    for (int i = 0; i < dh; ++i) {
        // The position is computed afresh from i rather than by adding ry per row, so rounding
        // does not build up. Expected and actual values are compared for equality, so changing
        // this to a running sum could alter last bits.
        const float n = ry * (float)i + g.y0;
        // r1 follows from the clamped r0. On the last row both are sh - 1, and the blend then
        // returns that row whatever the fraction is.
        const int r0 = clampi((int)n, sh - 1), r1 = clampi(r0 + 1, sh - 1);
        // The fraction in units of 1/16384, cut toward zero: n = 1.25 gives 4096. It is measured
        // from the truncated position before clamping.
        const long long fy = (long long)((n - (float)(int)n) * 16384.0f);
        for (int j = 0; j < dw; ++j) {
            const float m = rx * (float)j + g.x0;
            const int c0 = clampi((int)m, sw - 1), c1 = clampi(c0 + 1, sw - 1);
            const long long fx = (long long)((m - (float)(int)m) * 16384.0f);
            for (int c = 0; c < channels; ++c) {
                auto at = [&](int x, int y) { return (long long)src[((size_t)y * sw + x) * channels + c]; };
                // Vertical blend first, for the left and the right column separately. The shift by
                // 14 undoes the weight sum of 16384 and drops the remainder here already, so
                // swapping the two directions or joining them into one step can change the last
                // bit.
                long long v0 = (at(c0, r1) * fy + at(c0, r0) * (16384 - fy)) >> 14;
                long long v1 = (at(c1, r1) * fy + at(c1, r0) * (16384 - fy)) >> 14;
                dst[((size_t)i * dp + j) * channels + c] = (uint16_t)((v0 * (16384 - fx) + v1 * fx) >> 14);
            }
        }
    }
    return dst;
}

class Zoom : public EngineTest {};

}  // namespace

// ---- interpolation table -----------------------------------------------------------------

TEST_F(Zoom, ZoomTableLinearAndUnknownTypes)
{
    // The return value is the number of characters in the message line, 24 for type 1 including
    // the carriage return and line feed.
    EXPECT_EQ(MP_UI_CalcZoomTable(1), (int)std::strlen("MP_UI_CalcZoomTable: 1\r\n"));
    EXPECT_EQ(MP_izoomtable[0], 0);
    // Linear entries are i / 65535 * 16384, truncated: 32768 gives 8192.125 and so 8192, while
    // 65535 reaches the full weight 16384.
    EXPECT_EQ(MP_izoomtable[32768], 8192);
    EXPECT_EQ(MP_izoomtable[65535], 16384);
    EXPECT_EQ(MP_izoomtable[16384], (int)((16384.0f / 65535.0f) * 16384.0f));

    // The linear table is still in place here, so finding zeros shows that an unknown type
    // overwrites the old entries rather than leaving them.
    MP_UI_CalcZoomTable(7);
    for (int i = 0; i < 65536; i += 97)
        ASSERT_EQ(MP_izoomtable[i], 0) << i;
    // The stride of 97 ends at 65475, so the last entry, which was 16384 a moment ago, needs a
    // check of its own.
    EXPECT_EQ(MP_izoomtable[65535], 0);
}

TEST_F(Zoom, ZoomTableCurvesSteepenAroundTheMiddle)
{
    struct Case {
        int type;
        int expectedQuarter;  // entry at a = 0.25 (i = 16384), from the curve formula in float
    };
    // Distance of the tested entry from the middle of the table, about -0.25. base rescales its
    // magnitude to 0..1, here about 0.5, and the curves apply their root to that before the sign
    // is put back.
    const float b = 16384.0f / 65535.0f - 0.5f;
    const float base = std::fabs(b) * 2.0f;
    const float pi = 3.1415927f;
    // For type 2 the root of 0.5 is about 0.7071, so the entry is (1 - 0.7071) * 0.5 * 16384, cut
    // to 2399, where the linear table holds 4096. The formulas stay in float because equality is
    // tested after truncation.
    const Case cases[] = {
        {2, (int)((-std::sqrt(base) + 1.0f) * 0.5f * 16384.0f)},
        {3, (int)((-std::pow(base, 0.333f) + 1.0f) * 0.5f * 16384.0f)},
        {4, (int)((1.0f + std::sin(b * pi)) * 0.5f * 16384.0f)},
        {5, (int)((1.0f + std::sin(-std::sqrt(base) * 0.5f * pi)) * 0.5f * 16384.0f)},
        {6, (int)((1.0f + std::sin(-std::pow(base, 0.333f) * 0.5f * pi)) * 0.5f * 16384.0f)},
    };
    for (const Case& c : cases) {
        MP_UI_CalcZoomTable(c.type);
        EXPECT_EQ(MP_izoomtable[0], 0) << c.type;
        EXPECT_EQ(MP_izoomtable[65535], 16384) << c.type;
        EXPECT_EQ(MP_izoomtable[16384], c.expectedQuarter) << c.type;
        // The curves still pass through 0 and 16384 at the ends, so lying below the linear value
        // at a quarter means they must climb faster toward the middle.
        EXPECT_LT(MP_izoomtable[16384], 4096) << "steeper than linear, type " << c.type;
        // Neighbouring entries may be equal but must not fall, otherwise a growing fraction could
        // move a blend backwards.
        for (int i = 1; i < 65536; ++i)
            ASSERT_GE(MP_izoomtable[i], MP_izoomtable[i - 1]) << "type " << c.type << " entry " << i;
    }
}

// ---- preview size --------------------------------------------------------------------------

TEST_F(Zoom, PreviewResolutionForABudget)
{
    // w x h is the full size and mp the budget in millions of pixels; ew, eh and ef are the
    // expected size and factor, and ftol the tolerance on the factor.
    struct Case {
        float w, h, mp;
        float ew, eh, ef, ftol;
    };
    // For 4000 x 3000 the factor 0.408 gives 1632 x 1224 = 1997568 pixels, within two million,
    // whereas 0.409 would give about 2007000. A picture already within the budget keeps its size
    // and the factor 1 exactly.
    const Case cases[] = {
        {4000, 3000, 2.0f, 1632, 1224, 0.4080f, 2e-4f},
        {1000, 800, 2.0f, 1000, 800, 1.0f, 0.0f},
        {2000, 1000, 2.0f, 2000, 1000, 1.0f, 0.0f},  // exactly the budget
    };
    for (const Case& c : cases) {
        float w = 0, h = 0, f = 0;
        MP_UI_calcPreviewResolution(&w, &h, &f, c.w, c.h, c.mp);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
        // The tolerance 2e-4 is well below the factor step of 0.001, so stopping one step early or
        // late would fail.
        EXPECT_NEAR(f, c.ef, c.ftol);
        // The factor is also kept for the getter, which must report the value of the latest call.
        EXPECT_EQ(MP_UI_GetPreviewScalingFactor(), f);
    }
}

TEST_F(Zoom, PreviewResolutionStopsAfter980Steps)
{
    float w = 0, h = 0;
    // The factor output may be null; the getter still supplies the value checked below. The budget
    // is 1000 pixels, while factor 0.020 leaves 2000 x 2000 = 4000000, so it is the step limit and
    // not the budget that ends the search.
    MP_UI_calcPreviewResolution(&w, &h, nullptr, 100000, 100000, 0.001f);
    // The last factor tried is 0.999 - 979 * 0.001 = 0.020, used although it
    // is still above the budget.
    EXPECT_NEAR(w, 2000.0f, 2.0f);
    EXPECT_NEAR(h, 2000.0f, 2.0f);
    EXPECT_NEAR(MP_UI_GetPreviewScalingFactor(), 0.020f, 1e-4f);
}

// ---- copy ---------------------------------------------------------------------------------

TEST_F(Zoom, EqualSizeRegionIsCopiedWithPitch)
{
    const Pixels src = fixtures::texturedRGB(9, 7, 3);
    // Pitch 6 times 3 rows times 3 channels; 4 pixels of each row are picture and 2 are gap.
    Pixels dst = sentinel(6 * 3 * 3);
    // dw = x1 - x0 and dh = y1 - y0: rows of 4 pixels from column 2 (trunc of
    // 2.75), row 1 on, written with a pitch of 6.
    run(MP_UI_zoomPreviewPicture, src, dst, {4, 3, 6, 9, 7, 2.75f, 1.5f, 6.75f, 4.5f});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 6; ++j)
            for (int c = 0; c < 3; ++c) {
                // The row stride is the pitch and not the picture width; destination pixel (j, i)
                // must equal source pixel (2 + j, 1 + i).
                const uint16_t got = dst[((size_t)i * 6 + j) * 3 + c];
                if (j < 4)
                    ASSERT_EQ(got, src[((size_t)(1 + i) * 9 + 2 + j) * 3 + c]) << i << "," << j;
                else
                    ASSERT_EQ(got, 0xBEEF) << "pitch gap untouched";
            }
}

// Outside the equal-size case the simple method does not blend: it truncates the position and
// copies that pixel.
TEST_F(Zoom, SimpleWithUnequalSizesTakesTheNearestPixel)
{
    const Pixels src = fixtures::texturedRGB(8, 8, 5);
    Pixels dst = sentinel(3 * 3 * 3);
    const Geometry g{3, 3, 3, 8, 8, 0.5f, 1.0f, 8.0f, 7.0f};  // rx = 2.5, ry = 2
    run(MP_UI_zoomPreviewPictureSimple, src, dst, g);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The sampled columns are 0.5, 3.0 and 5.5, cut to 0, 3 and 5; the rows are 1, 3 and
            // 5.
            const int sx = (int)((float)j * 2.5f + 0.5f), sy = (int)((float)i * 2.0f + 1.0f);
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(dst[((size_t)i * 3 + j) * 3 + c], src[((size_t)sy * 8 + sx) * 3 + c]);
        }
}

TEST_F(Zoom, CopyReadsStayInsideTheSource)
{
    const Pixels src = fixtures::texturedRGB(4, 4, 9);
    Pixels dst = sentinel(4 * 4 * 3);
    // The region reaches two columns and rows past the source: edge pixels repeat.
    run(MP_UI_zoomPreviewPictureSimple, src, dst, {4, 4, 4, 4, 4, 2, 2, 6, 6});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The expected columns are 2, 3, 3, 3, and the rows likewise. Only the first channel
            // is compared, which is enough to tell the pixels apart by position.
            const int sx = std::min(3, 2 + j), sy = std::min(3, 2 + i);
            ASSERT_EQ(dst[((size_t)i * 4 + j) * 3], src[((size_t)sy * 4 + sx) * 3]);
        }
}

// ---- bilinear -------------------------------------------------------------------------------

TEST_F(Zoom, BilinearKnownRow)
{
    // One row: black, white. Four columns at positions 0, 0.5, 1, 1.5.
    const Pixels src = {0, 0, 0, 65535, 65535, 65535};
    Pixels dst = sentinel(4 * 3);
    run(MP_UI_zoomPreviewPictureInterpolate, src, dst, {4, 1, 4, 2, 1, 0, 0, 2, 1});
    // At 0.5 the blend is (65535 * 8192) >> 14, which is 32767.5 cut to 32767. At 1.5 the right
    // neighbour is clamped to column 1 itself, so white is blended with white.
    const uint16_t expected[4] = {0, 32767, 65535, 65535};  // the right edge repeats
    for (int j = 0; j < 4; ++j)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(dst[j * 3 + c], expected[j]) << j;
}

TEST_F(Zoom, BilinearTruncatesInBothSteps)
{
    // Texel (0, 1) white, the others black; the sample at (0.5, 0.5) gives
    // 32767 after the vertical step and 16383 after the horizontal one.
    Pixels src(2 * 2 * 3, 0);
    // The index is (y * width + x) * 3 + c with y = 1 and x = 0.
    for (int c = 0; c < 3; ++c)
        src[(2 + 0) * 3 + c] = 65535;
    Pixels dst = sentinel(2 * 2 * 3);
    // The region is one pixel wide and high over two destination pixels, so the step is 0.5 and
    // the first sample falls on (0.5, 0.5).
    run(MP_UI_zoomPreviewPictureInterpolate, src, dst, {2, 2, 2, 2, 2, 0.5f, 0.5f, 1.5f, 1.5f});
    // (32767 * 8192) >> 14 gives 16383, while rounding the exact 16383.75 would give 16384.
    EXPECT_EQ(dst[0], 16383);
}

TEST_F(Zoom, BilinearMatchesReferenceOnManyGeometries)
{
    const Pixels src = fixtures::texturedRGB(23, 17, 11);
    // The bilinear functions are called directly, so these reductions test their arithmetic and
    // not the choice of method. The last region starts inside the source and runs to column 25 and
    // row 19, which exercises the clamping of both cells.
    const Geometry cases[] = {
        {40, 30, 40, 23, 17, 0, 0, 23, 17},              // enlargement
        {12, 9, 13, 23, 17, 0.3f, 0.7f, 22.1f, 16.2f},  // reduction below 2, pitch 13
        {7, 16, 7, 23, 17, 2.5f, 0, 16.4f, 17},          // 1.99 across, enlargement down
        {5, 5, 5, 23, 17, 20, 14, 25, 19},               // region past the right and bottom edges
    };
    for (const Geometry& g : cases) {
        const Pixels expected = referenceBilinear(src, 3, g);
        // Separate destinations, so the threaded function cannot pass on pixels that the single
        // call left behind.
        Pixels one = sentinel(expected.size()), threaded = sentinel(expected.size());
        run(MP_UI_zoomPreviewPictureInterpolate, src, one, g);
        ASSERT_EQ(one, expected) << g.dw << "x" << g.dh;
        run(MP_MT_zoomPreviewPictureInterpolate, src, threaded, g);
        ASSERT_EQ(threaded, expected) << g.dw << "x" << g.dh;
    }
}

TEST_F(Zoom, WeightBufferBilinearMatchesReference)
{
    Pixels src(31 * 11);
    // Multiplying by 7919 and keeping 16 bits makes neighbouring values differ strongly, so a
    // wrong column or weight shows in the result.
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = (uint16_t)((i * 7919u) % 65536u);
    // The pitch is 2 pixels wider than the row; the step is 30.25 / 50 = 0.605 across.
    const Geometry g{50, 7, 52, 31, 11, 0.25f, 0.5f, 30.5f, 10.75f};
    const Pixels expected = referenceBilinear(src, 1, g);
    Pixels dst = sentinel(expected.size());
    run(MP_MT_zoomWeightBufferInterpolate, src, dst, g);
    EXPECT_EQ(dst, expected);
}

// A wide region reduced to a few pixels reads only the columns it uses; the
// result is the same arithmetic as the dense case.
TEST_F(Zoom, BilinearOfAWideRegionMatchesReference)
{
    const Pixels src = fixtures::texturedRGB(300, 5, 3);
    // The first case steps 50 columns and so touches 0, 1, 50, 51 and so on, 12 of 300. The second
    // steps 93.25 from 10.5, which adds fractions 0.5, 0.75 and 0 to the wide spacing.
    const Geometry cases[] = {
        {6, 5, 6, 300, 5, 0, 0, 300, 5},
        {3, 9, 4, 300, 5, 10.5f, 0.25f, 290.25f, 4.5f},
    };
    for (const Geometry& g : cases) {
        const Pixels expected = referenceBilinear(src, 3, g);
        Pixels one = sentinel(expected.size()), threaded = sentinel(expected.size());
        run(MP_UI_zoomPreviewPictureInterpolate, src, one, g);
        EXPECT_EQ(one, expected) << g.dw;
        run(MP_MT_zoomPreviewPictureInterpolate, src, threaded, g);
        EXPECT_EQ(threaded, expected) << g.dw;
    }
    Pixels grey(300 * 5);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = (uint16_t)((i * 7919u) % 65536u);
    // The single-channel function gets the same treatment with a step of 75 columns.
    const Geometry g{4, 5, 4, 300, 5, 0, 0, 300, 5};
    const Pixels expected = referenceBilinear(grey, 1, g);
    Pixels dst = sentinel(expected.size());
    run(MP_MT_zoomWeightBufferInterpolate, grey, dst, g);
    EXPECT_EQ(dst, expected);
}

// A region of 2^31-1 x 1 source pixels: more columns than an int can count
// three channels of. The source is mapped without reserving memory; only the
// pages of the columns used are ever touched.
TEST_F(Zoom, BilinearOfARegionOf2Pow31Minus1ColumnsIsCorrect)
{
    // Three channels of this width are 6442450941 values, so value indices have to be computed in
    // 64 bits. The middle column with dw = 2 is 1073741824, whose first channel already has index
    // 3221225472.
    const int64_t sw = 2147483647;
    const size_t bytes = (size_t)sw * 3 * sizeof(uint16_t);
    // Anonymous pages read as zero and get memory when first touched. A vector of this size would
    // write to every page while initialising itself.
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // A refused mapping says nothing about the zoom code, so the test is skipped rather than
    // failed.
    if (mapped == MAP_FAILED)
        GTEST_SKIP() << "no address space for a 12 GB mapping";
    auto* src = static_cast<uint16_t*>(mapped);

    // The channel count travels with the function because the function pointer type does not
    // reveal it.
    struct Case {
        int dw;
        int channels;
        ZoomFn fn;
    };
    // The chooser is included as well: the reduction down is 1, so it takes the bilinear path
    // despite the huge reduction across.
    const Case cases[] = {
        {2, 3, MP_UI_zoomPreviewPictureInterpolate},
        {2, 3, MP_MT_zoomPreviewPictureInterpolate},
        {4, 3, MP_MT_zoomPreviewPicture},
        {5, 1, MP_MT_zoomWeightBufferInterpolate},
    };
    for (const Case& c : cases) {
        const float dw = (float)c.dw;
        // The width becomes 2147483648 as a float, one more than sw, which is why the column
        // numbers below are limited to sw - 1.
        const float rx = (float)sw / dw;
        // Distinct values in the two columns each destination pixel reads.
        std::vector<int64_t> used;
        // Entry 2 * j is the left column and 2 * j + 1 the right column of destination pixel j;
        // the expected values below rely on this order.
        for (int j = 0; j < c.dw; ++j) {
            const int64_t c0 = std::min<int64_t>((int64_t)(rx * (float)j), sw - 1);
            used.push_back(c0);
            used.push_back(std::min<int64_t>(c0 + 1, sw - 1));
        }
        // With five pixels k reaches 9, giving 1000 + 63000 = 64000, so the values still fit 16
        // bits. They are written anew for each case because the channel count changes where a
        // column lies.
        for (size_t k = 0; k < used.size(); ++k)
            for (int ch = 0; ch < c.channels; ++ch)
                src[used[k] * c.channels + ch] = (uint16_t)(1000 + 7000 * k + 300 * ch);

        Pixels dst = sentinel((size_t)c.dw * c.channels);
        // Called without run(), which takes its source as a vector.
        c.fn(src, dst.data(), 0, 0, 0, 0, dw, 1, dw, (float)sw, 1, 0, 0, (float)sw, 1);
        for (int j = 0; j < c.dw; ++j) {
            const float m = rx * (float)j;
            // Steps this large are whole numbers in float, so the fraction comes out as 0 and the
            // left column alone decides the result. Reading a wrong column therefore shows
            // directly.
            const int64_t fx = (int64_t)((m - (float)(int64_t)m) * 16384.0f);
            for (int ch = 0; ch < c.channels; ++ch) {
                const int64_t v0 = src[used[2 * j] * c.channels + ch];
                const int64_t v1 = src[used[2 * j + 1] * c.channels + ch];
                EXPECT_EQ(dst[(size_t)j * c.channels + ch], (uint16_t)((v0 * (16384 - fx) + v1 * fx) >> 14))
                    << c.dw << " " << j << " " << ch;
            }
        }
    }
    // The checks in the loop are EXPECT, which do not leave the function, so the mapping is
    // released after a failed comparison too.
    munmap(mapped, bytes);
}

// ---- box averages ----------------------------------------------------------------------------

TEST_F(Zoom, RgbBoxIsHalfOpenAndCutAtTheEdges)
{
    // A 3x reduction: hx = hy = 1, so an inner box is 2 x 2 pixels whose
    // top-left lies one column and row before the source position.
    Pixels src(6 * 6 * 3);
    // Each value encodes its position and channel; the largest is 35002, so nothing wraps in 16
    // bits.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            for (int c = 0; c < 3; ++c)
                src[((size_t)y * 6 + x) * 3 + c] = (uint16_t)(1000 * (y * 6 + x) + c);
    Pixels dst = sentinel(2 * 2 * 3);
    run(MP_UI_zoomPreviewPictureInterpolateLowQuantize, src, dst, {2, 2, 2, 6, 6, 0, 0, 6, 6});
    auto v = [&](int x, int y, int c) { return 1000 * (y * 6 + x) + c; };
    for (int c = 0; c < 3; ++c) {
        // (0, 0): rows [0, 1), columns [0, 1): one pixel.
        EXPECT_EQ(dst[0 * 3 + c], v(0, 0, c));
        // (1, 1): rows [2, 4), columns [2, 4).
        const int sum = v(2, 2, c) + v(3, 2, c) + v(2, 3, c) + v(3, 3, c);
        // The four pixels are 14000, 15000, 20000 and 21000 plus c, with the average 17500 + c.
        // The expected value multiplies by the reciprocal in float and truncates, to follow the
        // same rounding.
        EXPECT_EQ(dst[3 * 3 + c], (uint16_t)(int)((float)sum * (1.0f / 4.0f)));
        // (1, 0): rows [0, 1), columns [2, 4).
        EXPECT_EQ(dst[1 * 3 + c], (uint16_t)(int)((float)(v(2, 0, c) + v(3, 0, c)) * 0.5f));
    }
}

// Unlike the RGB box, the weight map box includes its far row and column, so the same 3x reduction
// averages 3 x 3 pixels instead of 2 x 2.
TEST_F(Zoom, WeightMapBoxIsClosed)
{
    Pixels src(6 * 6);
    for (int i = 0; i < 36; ++i)
        src[i] = (uint16_t)(1000 * i + 7);
    Pixels dst = sentinel(2 * 2);
    run(MP_UI_zoomPreviewWeightmapInterpolateLowQuantize, src, dst, {2, 2, 2, 6, 6, 0, 0, 6, 6});
    // (1, 1): rows and columns 2..4, a 3 x 3 box.
    int sum = 0;
    // The box is centred on source pixel (3, 3), index 21, so the average is 21007.
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x)
            sum += src[y * 6 + x];
    // The divisor is the number of pixels really inside the source: 9 here, but 4 for the corner
    // box below, whose average is 3507.
    EXPECT_EQ(dst[3], (uint16_t)(int)((float)sum * (1.0f / 9.0f)));
    // (0, 0): rows and columns 0..1 (cut at the edge), 2 x 2.
    EXPECT_EQ(dst[0], (uint16_t)(int)((float)(src[0] + src[1] + src[6] + src[7]) * 0.25f));
}

TEST_F(Zoom, WeightMapBoxBelowAReductionOfTwoIsNearest)
{
    Pixels src(5 * 4);
    for (int i = 0; i < 20; ++i)
        src[i] = (uint16_t)(3001 * i);
    // At a reduction of 1 each destination pixel has its own source pixel, so taking the nearest
    // one must return the source unchanged.
    Pixels dst = sentinel(5 * 4);
    run(MP_UI_zoomPreviewWeightmapInterpolateLowQuantize, src, dst, {5, 4, 5, 5, 4, 0, 0, 5, 4});
    EXPECT_EQ(dst, src);
}

TEST_F(Zoom, RgbBoxWithoutABoxGivesBlack)
{
    // Called directly below a reduction of 2 the half-open box is empty; the
    // pixel count would be 0, and black is written instead of a division by it.
    const Pixels src = fixtures::uniformRGB(4, 4, 50000, 40000, 30000);
    Pixels dst = sentinel(4 * 4 * 3);
    run(MP_UI_zoomPreviewPictureInterpolateLowQuantize, src, dst, {4, 4, 4, 4, 4, 0, 0, 4, 4});
    // Comparing with zeros rather than the marker shows that black is really written and the
    // pixels are not just skipped.
    EXPECT_EQ(dst, Pixels(4 * 4 * 3, 0));
}

// ---- chooser -----------------------------------------------------------------------------------

TEST_F(Zoom, ChooserPicksTheMethodByTheScale)
{
    const Pixels src = fixtures::texturedRGB(40, 40, 2);
    // expectedMethod is the function whose output the chooser must reproduce for the geometry g.
    struct Case {
        const char* name;
        Geometry g;
        ZoomFn expectedMethod;
    };
    // The box needs a reduction of at least 2 on both axes. 39.8 / 20 = 1.99 on one axis is enough
    // to fall back to bilinear, even with 4 on the other, and exactly 2 x 2 already takes the box.
    const Case cases[] = {
        {"equal size: copy", {10, 10, 10, 40, 40, 3, 4, 13, 14}, MP_UI_zoomPreviewPictureSimple},
        {"1.99 x 4: bilinear", {20, 10, 20, 40, 40, 0, 0, 39.8f, 40}, MP_UI_zoomPreviewPictureInterpolate},
        {"4 x 1.99: bilinear", {10, 20, 10, 40, 40, 0, 0, 40, 39.8f}, MP_UI_zoomPreviewPictureInterpolate},
        {"enlargement: bilinear", {80, 80, 80, 40, 40, 0, 0, 40, 40}, MP_UI_zoomPreviewPictureInterpolate},
        {"2 x 2: box", {20, 20, 20, 40, 40, 0, 0, 40, 40}, MP_UI_zoomPreviewPictureInterpolateLowQuantize},
        {"4 x 3: box", {10, 13, 10, 40, 40, 0, 0, 40, 39}, MP_UI_zoomPreviewPictureInterpolateLowQuantize},
    };
    for (const Case& c : cases) {
        const size_t n = (size_t)c.g.dp * (size_t)c.g.dh * 3;
        Pixels expected = sentinel(n), ui = sentinel(n), mt = sentinel(n);
        // The method is identified by its output: the textured source is meant to make copy,
        // bilinear and box differ, so equality with one of them shows which was taken.
        run(c.expectedMethod, src, expected, c.g);
        run(MP_UI_zoomPreviewPicture, src, ui, c.g);
        run(MP_MT_zoomPreviewPicture, src, mt, c.g);
        EXPECT_EQ(ui, expected) << c.name;
        EXPECT_EQ(mt, expected) << c.name;
    }
}

TEST_F(Zoom, NothingIsWrittenForNullBuffersOrEmptyTargets)
{
    const Pixels src = fixtures::texturedRGB(8, 8, 1);
    const ZoomFn fns[] = {MP_UI_zoomPreviewPicture,
                          MP_MT_zoomPreviewPicture,
                          MP_UI_zoomPreviewPictureSimple,
                          MP_UI_zoomPreviewPictureInterpolate,
                          MP_MT_zoomPreviewPictureInterpolate,
                          MP_UI_zoomPreviewPictureInterpolateLowQuantize,
                          MP_MT_zoomPreviewPictureInterpolateLowQuantize,
                          MP_UI_zoomPreviewWeightmapInterpolateLowQuantize,
                          MP_MT_zoomWeightBufferInterpolate};
    // Zero, negative and NaN target sizes plus an empty source. NaN compares false with
    // everything, so a plain test for size <= 0 would let it through.
    const Geometry bad[] = {
        {0, 4, 4, 8, 8, 0, 0, 8, 8}, {4, -1, 4, 8, 8, 0, 0, 8, 8}, {NAN, 4, 4, 8, 8, 0, 0, 8, 8},
        {4, 4, 4, 0, 8, 0, 0, 8, 8},  // empty source
    };
    for (ZoomFn fn : fns) {
        // Large enough for 4 x 4 RGB pixels; the single-channel functions would use just the first
        // third of it.
        Pixels dst = sentinel(4 * 4 * 3);
        for (const Geometry& g : bad)
            run(fn, src, dst, g);
        // The geometry is valid here, which leaves the null pointer as the sole reason for writing
        // nothing.
        fn(nullptr, dst.data(), 0, 0, 0, 0, 4, 4, 4, 8, 8, 0, 0, 8, 8);
        fn(src.data(), nullptr, 0, 0, 0, 0, 4, 4, 4, 8, 8, 0, 0, 8, 8);
        EXPECT_EQ(dst, sentinel(4 * 4 * 3));
    }
}

TEST_F(Zoom, ColumnTableOverTheAllocationLimitSkipsTheCall)
{
    // The limit stays in force after the call, so it is read first and put back before the result
    // is checked; otherwise later tests would run under 64.
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(64);  // less than a column table of 8 columns
    const Pixels src = fixtures::texturedRGB(8, 8, 1);
    Pixels dst = sentinel(8 * 8 * 3);
    // Bilinear functions are called directly because they build the column table. When it cannot
    // be allocated the call must leave the destination whole, not partly filled.
    run(MP_UI_zoomPreviewPictureInterpolate, src, dst, {8, 8, 8, 8, 8, 0.5f, 0, 8, 8});
    run(MP_MT_zoomPreviewPictureInterpolate, src, dst, {8, 8, 8, 8, 8, 0.5f, 0, 8, 8});
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(dst, sentinel(8 * 8 * 3));
}

// ---- float supersampling ----------------------------------------------------------------------------

TEST_F(Zoom, FloatSupersamplingAveragesBilinearSamples)
{
    // A horizontal ramp: every bilinear sample is linear in x, so the
    // average over the symmetric sample grid is the value at the centre.
    const int sw = 16, sh = 4;
    std::vector<float> src((size_t)sw * sh * 3);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            for (int c = 0; c < 3; ++c)
                src[((size_t)y * sw + x) * 3 + c] = (float)x * 0.0625f + (float)c;
    // The ramp is never negative, so -1 marks values that were not written.
    std::vector<float> dst(4 * 2 * 3, -1.0f);
    // rx = 4 (nx = 2, sub-step 0.5), ry = 2 (ny = 1).
    MP_UI_zoomPreviewPictureInterpolateQuantize(src.data(), dst.data(), 0, 0, 0, 0, 4, 2, 4, sw, sh, 2, 1, 18,
                                                5);
    // The step is (18 - 2) / 4 = 4, so pixel 1 is centred on column 2 + 4 = 6 and expects 6 *
    // 0.0625 + c = 0.375 + c. Only the first row is looked at.
    for (int j = 1; j < 3; ++j)  // away from the clamped edges
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(dst[(size_t)j * 3 + c], ((float)j * 4.0f + 2.0f) * 0.0625f + (float)c, 1e-5f) << j;

    // Reduction 1: a single bilinear sample, at integer positions the texel.
    std::vector<float> same(src.size(), -1.0f);
    MP_UI_zoomPreviewPictureInterpolateQuantize(src.data(), same.data(), 0, 0, 0, 0, sw, sh, sw, sw, sh, 0, 0,
                                                sw, sh);
    // Exact equality is possible because a sample at a whole position has fraction 0 and no
    // averaging follows.
    EXPECT_EQ(same, src);
}

// ---- threads -----------------------------------------------------------------------------------------

TEST_F(Zoom, ThreadedVariantsAreIdenticalFor1_2And8Threads)
{
    const Pixels src = fixtures::texturedRGB(61, 47, 4);
    Pixels weights(61 * 47);
    // The weights are the second channel of the texture, one value per pixel.
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = src[i * 3 + 1];
    // The first and third geometries reduce by more than 2 on both axes, so the chooser takes the
    // box; the second enlarges and takes bilinear. The first also has a pitch gap.
    const Geometry geoms[] = {{29, 21, 30, 61, 47, 0.5f, 0.25f, 60, 46}, {100, 77, 100, 61, 47, 0, 0, 61, 47},
                              {13, 11, 13, 61, 47, 1, 2, 60, 46}};
    for (const Geometry& g : geoms) {
        std::vector<Pixels> rgb, mono;
        for (int threads : {1, 2, 8}) {
            // The thread count holds for this scope, so each pass of the loop runs under its own
            // setting.
            ThreadCountScope scope(threads);
            // Starting from equal markers makes pixels that stay unwritten compare equal as well,
            // whatever the thread count.
            Pixels a = sentinel((size_t)g.dp * (size_t)g.dh * 3), b = a, c = a, m = sentinel((size_t)g.dp * (size_t)g.dh);
            run(MP_MT_zoomPreviewPicture, src, a, g);
            run(MP_MT_zoomPreviewPictureInterpolate, src, b, g);
            run(MP_MT_zoomPreviewPictureInterpolateLowQuantize, src, c, g);
            run(MP_MT_zoomWeightBufferInterpolate, weights, m, g);
            // The three RGB results are joined so that one comparison covers them.
            a.insert(a.end(), b.begin(), b.end());
            a.insert(a.end(), c.begin(), c.end());
            rgb.push_back(a);
            mono.push_back(m);
        }
        // This proves independence from the thread count only; correctness of the values is the
        // business of the reference tests above.
        EXPECT_EQ(rgb[0], rgb[1]);
        EXPECT_EQ(rgb[0], rgb[2]);
        EXPECT_EQ(mono[0], mono[1]);
        EXPECT_EQ(mono[0], mono[2]);
    }
}

// ---- destination rows on threads of their own ---------------------------------------------

// Any split of the destination rows gives the whole reduction, for each of
// its methods (copy, bilinear, box), rows outside clipped, nothing written
// outside the rows asked for.
TEST_F(Zoom, PreviewRowsPiecewiseEqualTheWholeReduction)
{
    const Geometry cases[] = {
        {40, 30, 40, 40, 30, 0, 0, 40, 30},      // copy
        {31, 23, 33, 40, 30, 0, 0, 40, 30},      // bilinear, a pitch wider than the rows
        {17, 11, 17, 103, 71, 0, 0, 103, 71},    // box
        {12, 9, 12, 103, 71, 3, 5, 90, 66},      // box of a region
    };
    for (const Geometry& g : cases) {
        SCOPED_TRACE(testing::Message() << g.dw << "x" << g.dh << " of " << g.sw << "x" << g.sh);
        Pixels src((size_t)g.sw * (size_t)g.sh * 3);
        // Takes bits 16 to 31 of the product, which vary quickly from one value to the next.
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = (uint16_t)((i * 2654435761u) >> 16);
        Pixels whole = sentinel((size_t)g.dp * (size_t)g.dh * 3);
        run(MP_UI_zoomPreviewPicture, src, whole, g);
        Pixels pieces = sentinel(whole.size());
        const int dh = (int)g.dh;
        // The four calls cover [-4, 3), [3, 4), [4, dh - 1) and [dh - 1, dh + 7). With dh = 9
        // these are rows 0-2, 3, 4-7 and 8 after clipping, so each row is written once and the
        // ranges meet without a gap.
        for (int first : {-4, 3, 4, dh - 1}) {
            const int end = first == -4 ? 3 : first == 3 ? 4 : first == 4 ? dh - 1 : dh + 7;
            MP_UI_zoomPreviewPictureRows(src.data(), pieces.data(), g.dw, g.dh, g.dp, g.sw, g.sh, g.x0, g.y0, g.x1,
                                         g.y1, first, end);
        }
        EXPECT_TRUE(pieces == whole);
        Pixels one = sentinel(whole.size());
        // The end row is exclusive, so 2, 3 asks for row 2 alone.
        MP_UI_zoomPreviewPictureRows(src.data(), one.data(), g.dw, g.dh, g.dp, g.sw, g.sh, g.x0, g.y0, g.x1, g.y1, 2, 3);
        for (size_t i = 0; i < one.size(); ++i) {
            // A row spans dp * 3 values including the gap, so dividing the flat index by that
            // gives its row.
            const size_t row = i / ((size_t)g.dp * 3);
            ASSERT_EQ(one[i], row == 2 ? whole[i] : 0xBEEF) << i;
        }
    }
}
