/*
 * Checks how a picture is fitted into a view, the crop view built on that fit, and the shadow
 * drawn behind a caption. The integer box from MP_calcLetterbox is tested first, then the queries
 * that report the fit as fractions of the view. CropScene recomputes the bright and dimmed colours
 * of the crop view, while CaptionScene pairs an image with a caption mask that covers just its
 * clip rectangle. Both the crop view and the shadow are also run through expectSameForBandCounts
 * to show that the row split does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "RenderFixture.h"

using namespace render;

namespace {

class Letterbox : public EngineTest {};

struct Fractions {
    float l, t, r, b;
};

}  // namespace

// ---- the rule -----------------------------------------------------------------------------------

TEST_F(Letterbox, IntegerRuleForWideTallAndSquarePictures)
{
    struct Case {
        int W, H, iw, ih;
        MP_Letterbox expected;
        const char* what;
    };
    const Case cases[] = {
        {100, 100, 200, 100, {0, 25, 100, 75}, "wide"},
        {100, 100, 100, 200, {25, 0, 75, 100}, "tall"},
        {100, 60, 100, 100, {20, 0, 80, 60}, "square in a wide view"},
        {60, 100, 100, 100, {0, 20, 60, 80}, "square in a tall view"},
        {100, 100, 100, 100, {0, 0, 100, 100}, "same shape"},
        {10, 10, 3, 2, {0, 2, 10, 8}, "fitted height 6 truncated from 6.67"},
        {11, 10, 3, 2, {0, 1, 11, 8}, "odd remainder: top 3/2 -> 1"},
        {9, 4, 2, 1, {0, 0, 8, 4}, "8 of 9 columns, left 1/2 -> 0"},
        {0, 10, 3, 2, {0, 0, 0, 0}, "empty view"},
        {10, 10, 0, 2, {0, 0, 0, 0}, "empty image"},
    };
    for (const Case& c : cases) {
        const MP_Letterbox b = MP_calcLetterbox(c.W, c.H, c.iw, c.ih);
        EXPECT_EQ(b.left, c.expected.left) << c.what;
        EXPECT_EQ(b.top, c.expected.top) << c.what;
        EXPECT_EQ(b.right, c.expected.right) << c.what;
        EXPECT_EQ(b.bottom, c.expected.bottom) << c.what;
    }
}

// The compare view divides the integer box by the view size, while the geometry view keeps the fit
// in floating point. They agree for exact fits but not for 3 x 2 in 10 x 10: the top is 2 / 10 =
// 0.2 in one and (10 - 6.667) / 2 / 10 = 0.167 in the other.
TEST_F(Letterbox, QueriesAnswerFractionsOfTheView)
{
    struct Case {
        int W, H, iw, ih;
        Fractions integer, real;
    };
    const Case cases[] = {
        {100, 100, 200, 100, {0, 0.25f, 1, 0.75f}, {0, 0.25f, 1, 0.75f}},
        {100, 100, 100, 200, {0.25f, 0, 0.75f, 1}, {0.25f, 0, 0.75f, 1}},
        {10, 10, 3, 2, {0, 0.2f, 1, 0.8f}, {0, (10.0f - 20.0f / 3.0f) * 0.5f / 10.0f, 1, 0}},
    };
    for (const Case& c : cases) {
        // No expected fraction is -9, so a value that was not written fails the comparison.
        Fractions f{-9, -9, -9, -9}, g{-9, -9, -9, -9};
        EXPECT_EQ(MP_UI_previewCompareViewCalcValues(c.W, c.H, c.iw, c.ih, &f.l, &f.t, &f.r, &f.b), 1);
        EXPECT_EQ(MP_UI_previewGeometryViewCalcValues(c.W, c.H, c.iw, c.ih, &g.l, &g.t, &g.r, &g.b), 1);
        EXPECT_FLOAT_EQ(f.l, c.integer.l);
        EXPECT_FLOAT_EQ(f.t, c.integer.t);
        EXPECT_FLOAT_EQ(f.r, c.integer.r);
        EXPECT_FLOAT_EQ(f.b, c.integer.b);
        EXPECT_FLOAT_EQ(g.l, c.real.l);
        EXPECT_FLOAT_EQ(g.t, c.real.t);
        EXPECT_FLOAT_EQ(g.r, c.real.r);
        // A zero bottom in the table means that no number is given; the bottom is then required to
        // mirror the top.
        if (c.real.b != 0)
            EXPECT_FLOAT_EQ(g.b, c.real.b);
        else
            EXPECT_FLOAT_EQ(g.b, 1.0f - g.t);  // centred
    }
    // Null pointers are skipped.
    float top = -9;
    EXPECT_EQ(MP_UI_previewCompareViewCalcValues(100, 100, 200, 100, nullptr, &top, nullptr, nullptr), 1);
    EXPECT_FLOAT_EQ(top, 0.25f);
}

// ---- crop view ------------------------------------------------------------------------------------

namespace {

// An 8 x 4 picture in a 10 x 10 view: fitted to rows 2..6 over the full width.
struct CropScene {
    static constexpr int W = 10, H = 10, iw = 8, ih = 4;
    Pixels image = fixtures::texturedRGB(iw, ih, 4);
    // Nearest lower pixel, with the plain fitted size of 10 x 5 as divisor. Column 9 reads 9 / 10
    // * 8 = 7.2, so image column 7. It holds for view rows 2..6 only; other rows would index
    // outside the picture or repeat the wrong row.
    uint32_t colourAt(int x, int y) const
    {
        const int sx = (int)((float)x / 10.0f * 8.0f), sy = (int)((float)(y - 2) / 5.0f * 4.0f);
        const uint16_t* p = &image[((size_t)sy * iw + sx) * 3];
        return opaque(p[0] >> 8, p[1] >> 8, p[2] >> 8);
    }
    // The dimmed colour is a grey from the 8-bit channels, with green counted twice, averaged with
    // 32. Black therefore becomes 16 and white (255 + 32) >> 1 = 143, so the dimmed part is never
    // fully black.
    uint32_t dimmedAt(int x, int y) const
    {
        const uint32_t c = colourAt(x, y);
        const uint32_t e = (((redOf(c) + 2 * greenOf(c) + blueOf(c)) >> 2) + 32) >> 1;
        return grey(e);
    }
};

}  // namespace

TEST_F(Letterbox, CropViewShowsTheCropAndDimsTheRest)
{
    MP_UI_SetBackgroundColor(0x102030);
    struct Case {
        float cl, ct, cr, cb;
        int x0, y0, x1, y1;  // the bright pixels: x0 <= x < x1, y0 <= y < y1
    };
    // In the first case the crop spans columns 2..7 and rows 3..5 of the view. The outermost pixel
    // on each side belongs to the dimmed frame, which leaves columns 3..6 and row 4 bright.
    const Case cases[] = {
        {0.2f, 0.2f, 0.8f, 0.8f, 3, 4, 7, 5},
        {0.5f, 0.5f, 0.5f, 0.5f, 5, 4, 6, 5},   // the half rules widen a zero crop to one pixel
        {0, 0, 1, 1, 1, 3, 9, 6},               // a one-pixel dimmed frame
        {0.1f, 0.0f, 0.45f, 0.3f, 2, 3, 5, 4},   // the half rules widen the right and bottom
    };
    const CropScene s;
    for (const Case& c : cases) {
        Words view = untouchedWords(100);
        EXPECT_EQ(MP_UI_previewCropView(s.W, s.H, view.data(), s.iw, s.ih, s.image.data(), c.cl, c.ct, c.cr, c.cb,
                                        nullptr, nullptr, nullptr, nullptr),
                  1);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                uint32_t expected;
                // The fitted height is 10 * 4 / 8 = 5 and the top (10 - 5) / 2 = 2, so the bars
                // are rows 0..1 and 7..9.
                if (y < 2 || y >= 7)
                    expected = opaque(0x10, 0x20, 0x30);
                else if (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1)
                    expected = s.colourAt(x, y);
                else
                    expected = s.dimmedAt(x, y);
                ASSERT_EQ(view[y * 10 + x], expected) << c.cl << " at " << x << "," << y;
            }
    }
}

TEST_F(Letterbox, CropViewSurvivesFractionsOutsideTheNumbers)
{
    // Crop sides that are not numbers select nothing; sides far outside 0..1
    // saturate instead of overflowing.
    const CropScene s;
    struct Case {
        float left, right;
        bool columnsInside;
    };
    // The second case has its sides reversed and selects nothing. In the third they lie so far
    // outside that even columns 0 and 9 are bright, though a crop of 0..1 would dim them.
    const Case cases[] = {{NAN, NAN, false}, {1e30f, -1e30f, false}, {-1e30f, 1e30f, true}};
    for (const Case& c : cases) {
        Words view(100);
        EXPECT_EQ(MP_UI_previewCropView(s.W, s.H, view.data(), s.iw, s.ih, s.image.data(), c.left, 0.0f, c.right, 1.0f,
                                        nullptr, nullptr, nullptr, nullptr),
                  1);
        for (int y = 2; y < 7; ++y)
            for (int x = 0; x < 10; ++x) {
                // The top and bottom stay at 0 and 1, so the dimmed frame remains in rows 2 and 6
                // whatever the columns do.
                const bool inside = c.columnsInside && y >= 3 && y < 6;
                ASSERT_EQ(view[y * 10 + x], inside ? s.colourAt(x, y) : s.dimmedAt(x, y))
                    << c.left << " at " << x << "," << y;
            }
    }
}

TEST_F(Letterbox, CropViewQueryDrawsNothing)
{
    const CropScene s;
    Words view = untouchedWords(100);
    Fractions f{-9, -9, -9, -9};
    // Passing all four fraction pointers turns the call into a query: it returns 1 but leaves the
    // view alone. The bottom is 7 / 10, from the integer box.
    EXPECT_EQ(MP_UI_previewCropView(s.W, s.H, view.data(), s.iw, s.ih, s.image.data(), 0, 0, 1, 1, &f.l, &f.t, &f.r,
                                    &f.b),
              1);
    for (uint32_t w : view)
        ASSERT_EQ(w, kUntouched);
    EXPECT_FLOAT_EQ(f.l, 0.0f);
    EXPECT_FLOAT_EQ(f.t, 0.2f);
    EXPECT_FLOAT_EQ(f.r, 1.0f);
    EXPECT_FLOAT_EQ(f.b, 0.7f);
    // Without the right pointer the view is drawn and the fractions still answered.
    float top = -9;
    // The right pointer alone is not supplied here as part of a full set, and the top corner pixel
    // shows that drawing took place.
    EXPECT_EQ(MP_UI_previewCropView(s.W, s.H, view.data(), s.iw, s.ih, s.image.data(), 0, 0, 1, 1, nullptr, &top,
                                    nullptr, nullptr),
              1);
    EXPECT_FLOAT_EQ(top, 0.2f);
    EXPECT_EQ(view[0], MP_backgroundWord());
}

TEST_F(Letterbox, CropViewWithoutBuffersAnswersMinusOne)
{
    const CropScene s;
    Words view = untouchedWords(100);
    // The first round lacks the view and the second the image. The return value is 0 in both; the
    // -1 goes into the fractions, which start at 0 so that the write can be seen.
    for (int which = 0; which < 2; ++which) {
        Fractions f{0, 0, 0, 0};
        EXPECT_EQ(MP_UI_previewCropView(s.W, s.H, which ? view.data() : nullptr, s.iw, s.ih,
                                        which ? nullptr : s.image.data(), 0, 0, 1, 1, &f.l, &f.t, &f.r, &f.b),
                  0);
        EXPECT_EQ(f.l, -1.0f);
        EXPECT_EQ(f.t, -1.0f);
        EXPECT_EQ(f.r, -1.0f);
        EXPECT_EQ(f.b, -1.0f);
    }
    for (uint32_t w : view)
        ASSERT_EQ(w, kUntouched);
}

TEST_F(Letterbox, CropViewDoesNotDependOnTheBandCount)
{
    const Pixels image = fixtures::texturedRGB(31, 17, 8);
    expectSameForBandCounts([&] {
        Words view(53 * 41);
        MP_UI_previewCropView(53, 41, view.data(), 31, 17, image.data(), 0.13f, 0.27f, 0.71f, 0.9f, nullptr, nullptr,
                              nullptr, nullptr);
        return view;
    });
}

// ---- caption shadow --------------------------------------------------------------------------------

namespace {

// A 24 x 20 image; the mask covers the clip rectangle (2..22) x (1..19).
struct CaptionScene {
    static constexpr int iw = 24, ih = 20, cl = 2, cr = 22, ct = 1, cb = 19;
    static constexpr int mw = cr - cl, mh = cb - ct;
    Pixels image = fixtures::uniformRGB(iw, ih, 40000, 20000, 1000);
    // Three values per pixel, like the image, but with the clip rectangle's width as row length.
    Pixels mask = Pixels((size_t)mw * mh * 3, 0);
    // Takes image coordinates and moves them by the clip origin into the mask. Setting the first
    // channel to 1 is enough to make a caption pixel.
    void caption(int x, int y) { mask[((size_t)(y - ct) * mw + (x - cl)) * 3] = 1; }
    // The caption rectangle is given in image coordinates with exclusive right and bottom sides.
    // The image is darkened in place, so a scene should be used for one shadow.
    void shadow(int tl, int tr, int tt, int tb)
    {
        MP_UI_calcCropViewShadowedText(image.data(), mask.data(), iw, mw, mh, tl, tr, tt, tb, cl, cr, ct, cb);
    }
    const uint16_t* at(int x, int y) const { return &image[((size_t)y * iw + x) * 3]; }
};

}  // namespace

TEST_F(Letterbox, CaptionShadowDarkensByTheCaptionShareOfTheWindow)
{
    CaptionScene s;
    s.caption(12, 10);
    s.shadow(12, 13, 10, 11);
    struct Case {
        int x, y, area, count;
        const char* what;
    };
    // The rectangle is widened by 5 on each side, so columns 7..17 and rows 5..15 are handled.
    // Each pixel there looks at an 11 x 11 window, cut to the mask. Pixel (17, 15) is mask column
    // 15, row 14; of its window, columns 10..19 and rows 9..17 remain, which makes 10 * 9 cells.
    const Case cases[] = {
        {12, 10, 0, 0, "the caption pixel itself"},
        {14, 10, 121, 1, "two to the right"},
        {17, 15, 10 * 9, 1, "five away in both directions, window cut at the mask's right and bottom"},
        {18, 10, 0, 0, "six to the right: outside the widened rectangle"},
        {12, 16, 0, 0, "six below"},
        {7, 5, 11 * 10, 1, "window cut at the mask's top (row 0 is image row 1)"},
    };
    for (const Case& c : cases) {
        // The factor is the caption-free share of the window in 256ths. One caption pixel among
        // 121 gives 120 / 121 * 256 = 253, so 40000 falls to 39531. An area of 0 in the table
        // stands for an untouched pixel, with factor 256.
        const int f = c.area ? (int)((float)(c.area - c.count) / (float)c.area * 256.0f) : 256;
        const uint16_t* p = s.at(c.x, c.y);
        EXPECT_EQ(p[0], (40000 * f) >> 8) << c.what;
        EXPECT_EQ(p[1], (20000 * f) >> 8) << c.what;
        EXPECT_EQ(p[2], (1000 * f) >> 8) << c.what;
    }
}

TEST_F(Letterbox, CaptionShadowWithoutCaptionChangesNothing)
{
    CaptionScene s;
    const Pixels before = s.image;
    // With no caption in any window the factor stays at 256, and v * 256 >> 8 returns v exactly,
    // so even the low bits must survive.
    s.shadow(5, 15, 4, 12);
    EXPECT_EQ(s.image, before);
}

TEST_F(Letterbox, CaptionShadowStaysInsideTheMask)
{
    // A mask narrower than the clip rectangle: pixels beyond it are left alone.
    CaptionScene s;
    // The mask has 19 columns against 20 in the clip rectangle. Image column 21 is thus within
    // both the clip and the widened caption rectangle, and only the mask width keeps it from being
    // darkened.
    const int narrow = CaptionScene::mw - 1;
    Pixels mask((size_t)narrow * CaptionScene::mh * 3, 0);
    mask[((size_t)15 * narrow + 18) * 3] = 1;  // image pixel (20, 16)
    MP_UI_calcCropViewShadowedText(s.image.data(), mask.data(), s.iw, narrow, s.mh, 17, 21, 14, 18, s.cl, s.cr, s.ct,
                                   s.cb);
    EXPECT_EQ(s.at(21, 16)[0], 40000);  // mask column 19: outside the mask
    EXPECT_EQ(s.at(20, 16)[0], 40000);  // the caption pixel
    // The caption pixel lies one step to the right, inside this pixel's window, so the shadow was
    // really drawn and the unchanged neighbours mean something.
    EXPECT_LT(s.at(19, 16)[0], 40000);
    // The copy is taken after the first shadow, because the calls with a null image or mask must
    // leave that result as it is.
    const Pixels before = s.image;
    MP_UI_calcCropViewShadowedText(nullptr, mask.data(), s.iw, narrow, s.mh, 17, 21, 14, 18, s.cl, s.cr, s.ct, s.cb);
    MP_UI_calcCropViewShadowedText(s.image.data(), nullptr, s.iw, narrow, s.mh, 17, 21, 14, 18, s.cl, s.cr, s.ct,
                                   s.cb);
    EXPECT_EQ(s.image, before);
}

TEST_F(Letterbox, CaptionShadowDoesNotDependOnTheBandCount)
{
    expectSameForBandCounts([] {
        // Every run builds its own scene; a shared one would be darkened again by each call. The
        // 16 spaced caption pixels give overlapping windows with different counts, so an error
        // where bands meet would change the factor.
        CaptionScene s;
        for (int x = 6; x < 16; x += 3)
            for (int y = 5; y < 12; y += 2)
                s.caption(x, y);
        s.shadow(6, 16, 5, 12);
        return s.image;
    });
}
