/*
 * Checks the painter's view, the 16-bit shape mask and the marking of mask edges, mostly against
 * values recomputed here pixel by pixel. Scene renders the view and supplies the matching image
 * sample. The view and mask tests take the expected shape opacity from
 * MP_calcGeometryMethodOpacity, which works on a parameter block that MP_calcPrepareGeometry has
 * first prepared for the same size. The edge tests instead build small masks and name the pixels
 * that must change. One test for each of the three results repeats its call through
 * expectSameForBandCounts, so splitting the rows differently must not alter the output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "core/MP_calccl.h"
#include "RenderFixture.h"

using namespace render;

namespace {

class GeometryViews : public EngineTest {
protected:
    // The geometry buffers go first, while the base fixture's set-up still stands, so that one
    // test's shape tables do not carry over into the next.
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// A hard-edged ellipse of full opacity: direction 1 (adds), extent, sharpness
// 1, exponent 0.5, opacity, centre.
std::vector<float> ellipse(float cx, float cy, float extent, float opacity = 1.0f)
{
    return {1.0f, extent, extent, 1.0f, 0.5f, opacity, cx, cy};
}

// A 40 x 20 image in a 48 x 48 view: fitted to rows 12..35 over the full width.
struct Scene {
    static constexpr int W = 48, H = 48, iw = 40, ih = 20, T = 12, B = 36, FW = 48, FH = 24;
    Pixels image = fixtures::texturedRGB(iw, ih, 7);
    // Takes view coordinates and returns one 16-bit channel. Dividing by the fitted size plus one
    // keeps the last pixel short of the image's end: column 47 reads 47 * 40 / 49 = 38.4 of 0..39.
    // The order of the float operations is part of the expected value, because a different
    // rounding can shift the interpolated result. Call it only for rows T..B-1.
    int sample(int x, int y, int channel) const
    {
        int s[3];
        MP_tex2D16intBilinearToInt(iw, ih, image.data(), &s[0], &s[1], &s[2], (float)x * (float)iw / (float)(FW + 1),
                                   (float)(y - T) / (float)(FH + 1) * (float)ih);
        return s[channel];
    }
    // Starts from a view filled with the untouched marker, so a refused call can be told from a
    // drawn one. A null values pointer means no shape list at all, which the view shows
    // differently from a list whose shapes are inactive.
    Words render(float opacity, const std::vector<float>* values, int expectedResult = 1) const
    {
        Words view = untouchedWords(W * H);
        EXPECT_EQ(MP_UI_previewGeometryViewGeometries(W, H, view.data(), iw, ih, image.data(), opacity,
                                                      values ? values->data() : nullptr,
                                                      values ? (int)values->size() : 0),
                  expectedResult);
        return view;
    }
};

}  // namespace

// ---- painter's view ---------------------------------------------------------------------------

TEST_F(GeometryViews, ViewBlendsTheShapeOpacityAsGrey)
{
    const Scene s;
    const std::vector<float> shape = ellipse(0.5f, 0.5f, 0.3f);
    const std::vector<float> inactive(8, 0.0f);  // direction 0: not used
    MP_UI_SetBackgroundColor(0x334455);
    struct Case {
        float opacity;
        const std::vector<float>* values;
        const char* what;
    };
    const Case cases[] = {
        {0.7f, nullptr, "no shapes: the plain image"},
        {0.0f, &shape, "opacity 0: the image at half brightness"},
        {1.0f, &shape, "opacity 1: only the shape"},
        {0.4f, &shape, "mixed"},
        {0.4f, &inactive, "values without an active shape"},
        {1.7f, &shape, "opacity clamped to 1"},
    };
    for (const Case& c : cases) {
        const Words view = s.render(c.opacity, c.values);
        // The reference shape table for the fitted size.
        MP_Params params{};
        // The table is prepared for the fitted 48 x 24 area, not for the view or the image,
        // because shape coordinates are fractions of the fitted picture. Without values the block
        // stays zeroed and is not read.
        if (c.values) {
            std::copy(c.values->begin(), c.values->end(), params.p[0]);
            MP_calcPrepareGeometry(Scene::FW, Scene::FH, 0, &params);
        }
        // The blend weight is a whole number from 0 to 256, truncated: 0.4 gives 102, and 1.7 is
        // clamped first and gives 256.
        const int a = (int)(MP_clamp(c.opacity, 0.0f, 1.0f) * 256.0f);
        for (int y = 0; y < Scene::H; ++y)
            for (int x = 0; x < Scene::W; ++x) {
                uint32_t expected;
                if (y < Scene::T || y >= Scene::B) {
                    expected = opaque(0x33, 0x44, 0x55);
                } else {
                    uint32_t ch[3];
                    for (int k = 0; k < 3; ++k) {
                        const int64_t sv = s.sample(x, y, k);
                        if (!c.values) {
                            // With no shape list the 16-bit sample is merely cut to 8 bits, so the
                            // given opacity of 0.7 has no effect.
                            ch[k] = (uint32_t)(sv >> 8);
                        } else if (params.geometry_needed) {
                            // The row is counted from the top of the fitted area, since the table
                            // knows nothing of the bars above and below.
                            const int64_t o = (int)(65535.0f * MP_calcGeometryMethodOpacity(x, y - Scene::T, Scene::FW,
                                                                                            Scene::FH, 0, &params));
                            // The weights add up to 256, so a shift by 16 would give the full
                            // 8-bit value; the shift by 17 halves it. Full shape opacity at weight
                            // 256 gives 65535 * 256 >> 17 = 127.
                            ch[k] = (uint32_t)((o * a + (256 - a) * sv) >> 17);
                        } else {
                            // An inactive list counts as shape opacity 0: the image is still
                            // weakened by 256 - a and halved, unlike the case without a list.
                            ch[k] = (uint32_t)(((256 - a) * sv) >> 17);
                        }
                    }
                    expected = opaque(ch[0], ch[1], ch[2]);
                }
                ASSERT_EQ(view[y * Scene::W + x], expected) << c.what << " at " << x << "," << y;
            }
    }
}

TEST_F(GeometryViews, FullShapeShowsWhiteInsideAndBlackOutside)
{
    const Scene s;
    const std::vector<float> shape = ellipse(0.5f, 0.5f, 0.3f);
    const Words view = s.render(1.0f, &shape);
    // View row 24 is fitted row 12 of 24, so this pixel lies at the shape's centre. White appears
    // as 127 because of the halving.
    EXPECT_EQ(view[24 * Scene::W + 24], grey(127));  // centre of the fitted area
    EXPECT_EQ(view[13 * Scene::W + 1], grey(0));     // fitted corner: outside
    const Words half = s.render(0.0f, &shape);
    // At opacity 0 the weight of the image is 256, and 256 * sample >> 17 equals sample >> 9.
    EXPECT_EQ(redOf(half[24 * Scene::W + 24]), (uint32_t)(s.sample(24, 24, 0) >> 9));
}

TEST_F(GeometryViews, ViewRefusesWhileCalculatingOrWithoutBuffers)
{
    const Scene s;
    MP_UI_SetIsCalculatingMode(1);
    const Words view = s.render(0.5f, nullptr, 0);
    for (uint32_t w : view)
        ASSERT_EQ(w, kUntouched);
    // The mode is switched off before the null buffers are tried; otherwise the calls would be
    // refused for the wrong reason.
    MP_UI_SetIsCalculatingMode(0);
    Words other = untouchedWords(Scene::W * Scene::H);
    EXPECT_EQ(MP_UI_previewGeometryViewGeometries(Scene::W, Scene::H, nullptr, Scene::iw, Scene::ih, s.image.data(), 0,
                                                  nullptr, 0),
              0);
    EXPECT_EQ(MP_UI_previewGeometryViewGeometries(Scene::W, Scene::H, other.data(), Scene::iw, Scene::ih, nullptr, 0,
                                                  nullptr, 0),
              0);
    for (uint32_t w : other)
        ASSERT_EQ(w, kUntouched);
}

TEST_F(GeometryViews, ViewDoesNotDependOnTheBandCount)
{
    const Pixels image = fixtures::texturedRGB(33, 51, 3);
    std::vector<float> shapes = ellipse(0.3f, 0.4f, 0.25f);
    // A second shape with direction 2 and unequal extents follows the first directly, eight floats
    // per shape, so the list length is 16.
    const std::vector<float> second = {2.0f, 0.2f, 0.3f, 0.5f, 0.7f, 0.8f, 0.4f, 0.5f};
    shapes.insert(shapes.end(), second.begin(), second.end());
    expectSameForBandCounts([&] {
        Words view(61 * 47);
        MP_UI_previewGeometryViewGeometries(61, 47, view.data(), 33, 51, image.data(), 0.6f, shapes.data(),
                                            (int)shapes.size());
        return view;
    });
}

// ---- mask ------------------------------------------------------------------------------------------

TEST_F(GeometryViews, MaskHoldsTheShapeOpacity)
{
    struct Case {
        int w, h;
        std::vector<float> values;
        const char* what;
    };
    const Case cases[] = {
        {17, 13, {}, "no shape: full opacity"},
        {17, 13, ellipse(0.5f, 0.5f, 0.4f, 0.8f), "one shape"},
        // Tall enough for several groups of bands: the last row must be written too.
        {3, 1601, ellipse(0.5f, 0.9f, 0.3f), "many groups"},
        {5, 67, ellipse(0.2f, 0.99f, 0.5f), "a shape over the last rows"},
    };
    for (const Case& c : cases) {
        // This block is handed over without a call to MP_calcPrepareGeometry, so the mask function
        // has to do the preparation itself. The reference block below is prepared separately.
        MP_Params params = fixtures::neutralParams(c.w, c.h);
        std::copy(c.values.begin(), c.values.end(), params.p[0]);
        // The fill value differs from the expected full opacity of 65535, so a row that no band
        // wrote shows up in the comparison.
        std::vector<uint16_t> mask((size_t)c.w * c.h, 0x1234);
        {
            ThreadCountScope eight(8);
            EXPECT_EQ(MP_UI_calcPixelGeomtries(c.w, c.h, nullptr, mask.data(), 6, 2, &params), 0);
        }
        MP_Params reference = fixtures::neutralParams(c.w, c.h);
        std::copy(c.values.begin(), c.values.end(), reference.p[0]);
        MP_calcPrepareGeometry(c.w, c.h, 0, &reference);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // The opacity is truncated to 16 bits, not rounded. Without an active shape the
                // mask is full rather than empty, so the whole picture counts as selected.
                const uint16_t expected =
                    reference.geometry_needed
                        ? (uint16_t)(int)(65535.0f * MP_calcGeometryMethodOpacity(x, y, c.w, c.h, 0, &reference))
                        : 65535;
                ASSERT_EQ(mask[(size_t)y * c.w + x], expected) << c.what << " at " << x << "," << y;
            }
    }
    MP_Params params = fixtures::neutralParams(4, 4);
    // A missing mask or parameter block is answered with -2. The null third argument is no error:
    // the calls above pass it too and return 0.
    EXPECT_EQ(MP_UI_calcPixelGeomtries(4, 4, nullptr, nullptr, 6, 2, &params), -2);
    std::vector<uint16_t> mask(16);
    EXPECT_EQ(MP_UI_calcPixelGeomtries(4, 4, nullptr, mask.data(), 6, 2, nullptr), -2);
}

TEST_F(GeometryViews, MaskDoesNotDependOnTheBandCount)
{
    const std::vector<float> shape = ellipse(0.4f, 0.6f, 0.35f, 0.9f);
    expectSameForBandCounts([&] {
        MP_Params params = fixtures::neutralParams(29, 700);
        std::copy(shape.begin(), shape.end(), params.p[0]);
        std::vector<uint16_t> mask(29 * 700);
        MP_UI_calcPixelGeomtries(29, 700, nullptr, mask.data(), 6, 2, &params);
        return mask;
    });
}

// ---- mask edges --------------------------------------------------------------------------------------

namespace {

// A w x h mask with the rectangle [x0, x1) x [y0, y1) set.
std::vector<uint16_t> rectangleMask(int w, int h, int x0, int y0, int x1, int y1)
{
    std::vector<uint16_t> m((size_t)w * h, 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            m[(size_t)y * w + x] = 40000;
    return m;
}

}  // namespace

// A pixel is marked when the 13 cells with |dx| + |dy| <= 2 around it hold both zero and non-zero
// mask values. Edges are therefore marked on both sides, two pixels deep along a straight side.
TEST_F(GeometryViews, MaskEdgesLiftPixelsNearTheEdge)
{
    const int w = 20, h = 16;
    const std::vector<uint16_t> mask = rectangleMask(w, h, 6, 5, 14, 11);
    Pixels image = fixtures::uniformRGB(w, h, 1000, 30000, 65535);
    ASSERT_EQ(MP_UI_calcPixelGeomtriesBorder(w, h, image.data(), mask.data()), 0);
    // A marked channel moves halfway to white, truncated: 1000 becomes 33267 and 30000 becomes
    // 47767. The third channel is already at 65535 and cannot show a change, so unmarked pixels
    // are checked on the first two.
    const uint16_t lifted[3] = {(1000 + 65535) >> 1, (30000 + 65535) >> 1, 65535};
    struct Case {
        int x, y;
        bool marked;
        const char* what;
    };
    const Case cases[] = {
        {6, 5, true, "corner inside"},
        {9, 7, false, "three inside the edge: no zero among the 13 cells"},
        {7, 7, true, "second column inside the left edge"},
        {8, 7, false, "third column inside"},
        {4, 8, true, "two outside the left edge"},
        {3, 8, false, "three outside"},
        {5, 4, true, "diagonal neighbour of the corner"},
        {4, 3, false, "two diagonal steps: not among the 13 cells"},
        {10, 12, true, "two below the bottom edge"},
        {10, 13, false, "three below"},
        {0, 0, false, "far corner"},
    };
    for (const Case& c : cases) {
        const uint16_t* p = &image[((size_t)c.y * w + c.x) * 3];
        if (c.marked) {
            EXPECT_EQ(p[0], lifted[0]) << c.what;
            EXPECT_EQ(p[1], lifted[1]) << c.what;
            EXPECT_EQ(p[2], lifted[2]) << c.what;
        } else {
            EXPECT_EQ(p[0], 1000) << c.what;
            EXPECT_EQ(p[1], 30000) << c.what;
        }
    }
}

TEST_F(GeometryViews, MaskEdgesClampAtTheImageBorder)
{
    // A mask that is non-zero in the first column only: the clamped cells of
    // column 0 see it, column 3 does not.
    const int w = 6, h = 5;
    const std::vector<uint16_t> mask = rectangleMask(w, h, 0, 0, 1, h);
    Pixels image = fixtures::uniformRGB(w, h, 0, 0, 0);
    ASSERT_EQ(MP_UI_calcPixelGeomtriesBorder(w, h, image.data(), mask.data()), 0);
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(image[((size_t)y * w + 0) * 3], 32767) << y;
        // Column 2 still reaches the set column 0 two cells to its left, while column 3 would need
        // a third step. On a black image the lift gives 65535 >> 1 = 32767.
        EXPECT_EQ(image[((size_t)y * w + 2) * 3], 32767) << y;
        EXPECT_EQ(image[((size_t)y * w + 3) * 3], 0) << y;
    }
}

TEST_F(GeometryViews, MaskEdgesOfAnEmptyMaskChangeNothing)
{
    const int w = 9, h = 7;
    // The full mask matters as much as the empty one: if cells beyond the border counted as zero
    // instead of being clamped, the outer pixels of a full mask would be lifted.
    const std::vector<uint16_t> zeros((size_t)w * h, 0), full((size_t)w * h, 500);
    const Pixels original = fixtures::texturedRGB(w, h, 1);
    for (const auto* mask : {&zeros, &full}) {
        // The edge function changes the image in place, so each mask starts from a new copy.
        Pixels image = original;
        EXPECT_EQ(MP_UI_calcPixelGeomtriesBorder(w, h, image.data(), mask->data()), 0);
        EXPECT_EQ(image, original);
    }
    Pixels image = original;
    EXPECT_EQ(MP_UI_calcPixelGeomtriesBorder(w, h, nullptr, zeros.data()), -2);
    EXPECT_EQ(MP_UI_calcPixelGeomtriesBorder(w, h, image.data(), nullptr), -2);
}

TEST_F(GeometryViews, MaskEdgesDoNotDependOnTheBandCount)
{
    const int w = 31, h = 900;
    std::vector<uint16_t> mask((size_t)w * h);
    // A fixed multiplicative hash scatters zeros over roughly a third of the pixels, giving edges
    // throughout the height, including wherever two bands meet, and the same mask on every run.
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = (uint16_t)((i * 2654435761u >> 7) % 3 == 0 ? 0 : 7);
    const Pixels original = fixtures::texturedRGB(w, h, 5);
    expectSameForBandCounts([&] {
        Pixels image = original;
        MP_UI_calcPixelGeomtriesBorder(w, h, image.data(), mask.data());
        return image;
    });
}
