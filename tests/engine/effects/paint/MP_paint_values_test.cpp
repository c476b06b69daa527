// Exact values of the painting drivers on small pictures, worked out by hand
// from their formulas, and the edge cases of their controls.
#include <cmath>
#include <cstring>

#include "PaintDrivers.h"
#include "effects/paint/MP_paint_drivers.h"

namespace painttest {
namespace {

// Runs the driver once, apart, on a copy of the source and with the block passed by value, so
// whatever the driver writes to either stays here. The destination starts at zero; a failed run is
// reported but still returns its picture.
Image runOn(const Driver& d, int w, int h, const Image& src, MP_Params p)
{
    Image dst(src.size(), 0);
    Image in = src;
    EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), 0);
    return dst;
}

MP_Params defaultsOf(const Driver& d, int w, int h)
{
    return blockFor(d, w, h, blends()[0]);
}

TEST_F(PaintTest, WaxOnAFlatPictureMultipliesByTheFacingFactor)
{
    // Light (-0.1, -0.1, 0.1), flat slopes: s = 0.1 / sqrt(0.03), index 37836.
    const int w = 12, h = 9;
    const Driver d = waxDriver();
    const Image dst = runOn(d, w, h, fixtures::uniformRGB(w, h, 40000, 40000, 40000), defaultsOf(d, w, h));
    const float e = 2.0f * 0.5f + 0.001f;
    // In numbers: 0.1 / sqrt(0.03) = 0.57735, times 65535 is 37836.6, truncated to 37836. With e =
    // 1.001 the power is about 0.5770, and times 1.5005 that gives 0.8658.
    const float M = std::pow(37836.0f * 1.5259022e-05f, e) * (e / 2.0f + 1.0f);
    // Guards the hand calculation itself. The driver is held to the literal below: 40000 x
    // 0.8658234 = 34632.9, truncated to 34632.
    EXPECT_NEAR(M, 0.8658234f, 1e-6f);
    for (uint16_t v : dst)
        ASSERT_EQ(v, 34632);
}

TEST_F(PaintTest, WaxLightOverheadGivesFlatAreasTheFullFactor)
{
    const int w = 10, h = 8;
    const Driver d = waxDriver();
    MP_Params p = defaultsOf(d, w, h);
    // 0.5 is the middle of both position controls and means no sideways light. The defaults give
    // -0.1 on each axis, as in the test before.
    p.p[2][0] = p.p[2][1] = 0.5f;  // light (0, 0, 0.1): s = 1
    const Image dst = runOn(d, w, h, fixtures::uniformRGB(w, h, 20000, 30000, 40000), p);
    // With s = 1 the power is 1 whatever the exponent, so only the factor 1 + e / 2 = 1.5005
    // remains. Even the brightest channel stays below 65535 (60020), so no clamping enters the
    // result.
    const float M = 1.0f + 1.001f / 2.0f;  // T(65535)
    EXPECT_EQ(dst[0], (uint16_t)(20000.0f * M));
    EXPECT_EQ(dst[1], (uint16_t)(30000.0f * M));
    EXPECT_EQ(dst[2], 60020);  // 40000 * 1.5005
}

TEST_F(PaintTest, PosterizeExactLevels)
{
    const Driver d = posterizeDriver();
    MP_Params p = defaultsOf(d, 4, 3);
    p.lumr = 0.25f, p.lumg = 0.5f, p.lumb = 0.25f;  // weights of 16384 in all: grey 40000 has luminance 40000
    p.p[0][0] = 0.0f;                               // q = 0.302
    const Image grey = runOn(d, 4, 3, fixtures::uniformRGB(4, 3, 40000, 40000, 40000), p);
    for (uint16_t v : grey)
        ASSERT_EQ(v, 39387);
    // Black has luminance 0, for which a ratio of new to old luminance has no value; the driver
    // must still give exactly 0.
    const Image black = runOn(d, 4, 3, fixtures::uniformRGB(4, 3, 0, 0, 0), p);
    for (uint16_t v : black)
        ASSERT_EQ(v, 0);
}

TEST_F(PaintTest, PosterizeFastPassSaturatesBrightChannels)
{
    // Saturated red: its luminance sits just above a level, the red channel
    // scaled by ~0.995 stays; a colour whose ratio exceeds 1 is held at 65535.
    const Driver d = posterizeDriver();
    MP_Params p = defaultsOf(d, 1, 1);
    p.p[0][0] = 1.0f;
    const Image src = {65535, 65535, 65535};
    const Image dst = runOn(d, 1, 1, src, p);
    // The comparison that counts: a channel that ran over 65535 and wrapped in 16 bits would come
    // out small and differ from the reference.
    EXPECT_EQ(dst, paintref::posterize(src, 1, 1, p));
    for (uint16_t v : dst)
        EXPECT_LE(v, 65535);
}

TEST_F(PaintTest, PopArtKeepsBlackAndTurnsTheTileHues)
{
    const Driver d = popArtDriver();
    const int w = 16, h = 12;
    MP_Params p = defaultsOf(d, w, h);
    const Image black = runOn(d, w, h, fixtures::uniformRGB(w, h, 0, 0, 0), p);
    for (uint16_t v : black)
        ASSERT_EQ(v, 0);
    // A red picture: the four tiles take four different hues.
    const Image red = runOn(d, w, h, fixtures::uniformRGB(w, h, 50000, 5000, 5000), p);
    // Returns the three channels of one pixel, so that whole colours can be compared.
    auto at = [&](int x, int y) { return std::vector<uint16_t>(&red[(y * w + x) * 3], &red[(y * w + x) * 3 + 3]); };
    // The tiles meet at x = 8 and y = 6, so the probes (2, 2), (12, 2), (2, 9) and (12, 9) lie in
    // four different tiles, well away from the seams.
    EXPECT_NE(at(2, 2), at(12, 2));
    EXPECT_NE(at(2, 2), at(2, 9));
    EXPECT_NE(at(12, 9), at(2, 9));
    // The bottom-left tile is turned by 0 degrees: its colour stays red
    // (levelled by the ratio of its luminance).
    EXPECT_GT(at(2, 9)[0], 8 * at(2, 9)[1]);
    // Green and blue are both 5000 in the source, and an unturned hue must keep them equal.
    EXPECT_EQ(at(2, 9)[1], at(2, 9)[2]);
}

TEST_F(PaintTest, PopArtHueOfManyTurnsWrapsFully)
{
    const Driver d = popArtDriver();
    const int w = 9, h = 7;
    MP_Params p = defaultsOf(d, w, h);
    // 3.75 turns equal 0.75 of a turn once the whole turns are dropped; a wrap that subtracts only
    // a single turn would leave 2.75.
    p.p[1][0] = 3.75f;   // several turns of hue shift
    p.p[3][0] = 40.0f;   // a spread of many turns between tiles
    const Image src = fixtures::texturedRGB(w, h, 2);
    const Image dst = runOn(d, w, h, src, p);
    EXPECT_EQ(dst, paintref::popArt(src, w, h, p));
}

TEST_F(PaintTest, PopArtWithoutScratchReturnsZeroAndLeavesTheDestination)
{
    const Driver d = popArtDriver();
    const int w = 40, h = 30;
    MP_Params p = defaultsOf(d, w, h);
    const Image src = fixtures::texturedRGB(w, h, 4);
    Image dst(src.size(), 77);
    Image in = src;
    MP_SetAllocationLimit(100);
    // Pop art reports 0 even when it gets no memory, unlike the relief drivers further down, which
    // return -1. The untouched destination is then the only sign.
    EXPECT_EQ(MP_calcPixelPopart(w, h, in.data(), dst.data(), 6, 6, &p), 0);
    MP_SetAllocationLimit(16ull << 30);
    EXPECT_EQ(dst, Image(src.size(), 77));
}

TEST_F(PaintTest, SinCityKeepsThePickedColourAndTheInverseGreysIt)
{
    const int w = 3, h = 2;
    MP_Params p = defaultsOf(sinCityDriver(), w, h);
    // The picked colour itself.
    const uint16_t r = (uint16_t)(0.43f * 65535.0f), g = (uint16_t)(0.2f * 65535.0f);
    // The picked colour as 16-bit values: 0.43 gives 28180 and 0.2 gives 13107. Red therefore
    // leads green by 15073 in the source, which leaves ample room for the margin of 5000 below.
    const Image src = fixtures::uniformRGB(w, h, r, g, g);
    const Image keep = runOn(sinCityDriver(), w, h, src, p);
    // The inverse runs with the very same block, so the two results differ only by the driver.
    const Image grey = runOn(invSinCityDriver(), w, h, src, p);
    EXPECT_GT(keep[0], keep[1] + 5000);          // colour kept
    EXPECT_EQ(grey[0], grey[1]);                  // grey
    EXPECT_EQ(grey[1], grey[2]);
    // A black pixel: k = 0, the grey of the curve at luminance 0 (the curve
    // starts just left of 0, so a little above black).
    const Image black = runOn(sinCityDriver(), w, h, fixtures::uniformRGB(w, h, 0, 0, 0), p);
    // The exact grey is left open: it must be the same in all channels and pixels and stay below
    // 1000.
    for (uint16_t v : black) {
        EXPECT_EQ(v, black[0]);
        EXPECT_LT(v, 1000);
    }
}

TEST_F(PaintTest, SinCityBoostKeepsTheChannelSum)
{
    MP_Params p = defaultsOf(sinCityDriver(), 1, 1);
    // The picked colour: kappa = 1, the result is the boosted colour.
    p.p[1][2] = 0.3f, p.p[1][3] = 0.4f, p.p[1][4] = 0.2f;
    // Truncated to 19660, 26214 and 13107, a sum of 58981. Picked colour and pixel are set to the
    // same fractions so that the full boost applies.
    const Image src = {(uint16_t)(0.3f * 65535.0f), (uint16_t)(0.4f * 65535.0f), (uint16_t)(0.2f * 65535.0f)};
    const Image dst = runOn(sinCityDriver(), 1, 1, src, p);
    const int sumIn = src[0] + src[1] + src[2], sumOut = dst[0] + dst[1] + dst[2];
    // The margin of 6 leaves room for rounding in the three channels. The sums are formed in int,
    // where three 16-bit values cannot overflow.
    EXPECT_NEAR(sumOut, sumIn, 6);
    EXPECT_GT(dst[1] - dst[2], src[1] - src[2]);  // contrast boosted
}

TEST_F(PaintTest, SoftReliefWithoutTintIsTheShadedColour)
{
    const int w = 14, h = 10;
    const Driver d = softReliefDriver();
    MP_Params p = defaultsOf(d, w, h);
    p.p[3][0] = 0.0f;  // no toning
    const Image dst = runOn(d, w, h, fixtures::uniformRGB(w, h, 40000, 20000, 10000), p);
    // Flat: one uniform factor (about 0.875 with the defaults), hue unchanged.
    const float f = (float)dst[0] / 40000.0f;
    EXPECT_NEAR(f, 0.875f, 0.01f);
    EXPECT_NEAR((float)dst[1] / 20000.0f, f, 0.001f);
    EXPECT_NEAR((float)dst[2] / 10000.0f, f, 0.001f);
}

TEST_F(PaintTest, FoilLiftsAFlatPictureToOneLevel)
{
    const int w = 14, h = 10;
    const Driver d = foilDriver();
    const Image dst = runOn(d, w, h, fixtures::uniformRGB(w, h, 5000, 60000, 20000), defaultsOf(d, w, h));
    // Channels below the light factor (about 0.335) are lifted to it.
    EXPECT_NEAR((float)dst[0] / 65535.0f, 0.335f, 0.01f);
    EXPECT_EQ(dst[0], dst[2]);
    EXPECT_NEAR(dst[1], 60000, 1);  // above the level: unchanged
}

TEST_F(PaintTest, ReliefDriversFailCleanlyWithoutTheirBuffers)
{
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 9);
    for (const Driver& d : {waxDriver(), softReliefDriver(), foilDriver()}) {
        MP_Params p = defaultsOf(d, w, h);
        Image dst(src.size(), 77);
        Image in = src;
        // Set only after the two pictures exist and withdrawn right after the run, so just the
        // driver's own requests fail.
        MP_SetAllocationLimit(100);
        EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), -1) << d.name;
        MP_SetAllocationLimit(16ull << 30);
        EXPECT_EQ(dst, Image(src.size(), 77)) << d.name;
    }
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

// Like runOn, but builds the default block itself and lets the caller change it just before the
// run. The check is needed because calling an empty std::function throws.
Image runDefaults(const Driver& d, int w, int h, const Image& src, const std::function<void(MP_Params&)>& tweak = {})
{
    MP_Params p = blockFor(d, w, h, blends()[0]);
    if (tweak)
        tweak(p);
    Image dst(src.size(), 0);
    Image in = src;
    EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), 0);
    return dst;
}

TEST_F(PaintTest, PencilsOnAFlatAreaGiveWhitePaperOrThePhoto)
{
    const int w = 15, h = 11;
    // Both masks are tried on the same flat colour: the first must hide the photo completely, the
    // second must return it bit for bit.
    const Image src = fixtures::uniformRGB(w, h, 30000, 20000, 10000);
    for (const Driver& d : {pencilDriver(), colourPencilDriver()}) {
        // Mask 1: the drawing only; no line on a flat area.
        for (uint16_t v : runDefaults(d, w, h, src))
            ASSERT_EQ(v, 65535) << d.name;
        // Mask 0: the photo unchanged.
        EXPECT_EQ(runDefaults(d, w, h, src, [](MP_Params& p) { fixtures::setMaskCurve(&p, 2, 0.0f); }), src)
            << d.name;
    }
}

TEST_F(PaintTest, PencilDrawsALineAlongAnEdge)
{
    const int w = 40, h = 30;
    const Image src = edgesRGB(w, h);
    const Image dst = runDefaults(pencilDriver(), w, h, src);
    // Far from every edge: white; on the vertical edge: darker.
    const size_t calm = ((size_t)3 * w + 35) * 3, edge = ((size_t)22 * w + w / 2) * 3;
    EXPECT_EQ(dst[calm], 65535);
    EXPECT_LT(dst[edge], 60000);
    EXPECT_EQ(dst[edge], dst[edge + 1]);  // grey line
}

TEST_F(PaintTest, PencilRadiusHasAMinimumOfTwo)
{
    const int w = 21, h = 15;
    const Image src = fixtures::texturedRGB(w, h, 8);
    const Driver d = pencilDriver();
    MP_Params p = blockFor(d, w, h, blends()[0]);
    p.previewscalingfactor = 0.01f;  // 25 x 0.01: radius 2, not 0
    // Comes after the change of the scaling factor, so that the launch step sees 0.01 and not the
    // value blockFor put there.
    fixtures::launch(d.kernel, &p);
    const fxtest::RunResult r = fxtest::runEverywhere(d.driver, w, h, src, p);
    EXPECT_EQ(r.image, paintref::pencil(false, src, w, h, p, false));
    // Excludes an empty sheet: if driver and reference both drew no line at all, the comparison
    // above would still hold.
    EXPECT_NE(r.image, Image(src.size(), 65535));
}

TEST_F(PaintTest, OilKeepsAFlatAreaAndDissolvesASingleDot)
{
    const int w = 17, h = 13;
    Image src = fixtures::uniformRGB(w, h, 9000, 9000, 9000);
    // The mean of equal samples, as sum x (1/u) truncated: the colour or one below.
    const Image flat = runDefaults(oilDriver(), w, h, src);
    // The reciprocal 1 / u is rounded, so the product can fall just short of 9000, and truncation
    // then gives 8999.
    for (uint16_t v : flat)
        ASSERT_TRUE(v == 9000 || v == 8999) << v;
    // One bright pixel at (8, 6). Averaged over u samples it comes to 9000 + 51000 / u, which is
    // 19200 for u = 5, so the limit of 20000 below holds from five samples on.
    src[((size_t)6 * w + 8) * 3] = src[((size_t)6 * w + 8) * 3 + 1] = src[((size_t)6 * w + 8) * 3 + 2] = 60000;
    const Image dst = runDefaults(oilDriver(), w, h, src);
    EXPECT_LT(dst[((size_t)6 * w + 8) * 3], 20000);  // the dot takes its window's mean
}

TEST_F(PaintTest, OilWithoutItsScratchFailsAndLeavesTheDestination)
{
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 9);
    // Oil, comic and pencil all report -1 without memory, and none may have begun to write by
    // then.
    for (const Driver& d : {oilDriver(), comicDriver(), pencilDriver()}) {
        MP_Params p = blockFor(d, w, h, blends()[0]);
        Image dst(src.size(), 77);
        Image in = src;
        MP_SetAllocationLimit(100);
        EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), -1) << d.name;
        MP_SetAllocationLimit(16ull << 30);
        EXPECT_EQ(dst, Image(src.size(), 77)) << d.name;
    }
}

TEST_F(PaintTest, ComicFlatAreaHasNoLineAndAGreyNeighbourhoodStaysGrey)
{
    const int w = 15, h = 11;
    const Image src = fixtures::uniformRGB(w, h, 30000, 30000, 30000);
    const Image dst = runDefaults(comicDriver(), w, h, src);
    for (size_t i = 0; i < dst.size(); i += 3) {
        ASSERT_EQ(dst[i], dst[i + 1]);
        ASSERT_EQ(dst[i], dst[i + 2]);
        // Lines are dark, so a lower limit on every pixel shows that none was drawn. The exact
        // grey is left to the comparison with the reference below.
        ASSERT_GT(dst[i], 1000);  // no dark line
    }
    EXPECT_EQ(dst, paintref::comic(src, w, h, blockFor(comicDriver(), w, h, blends()[0]), false));
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

// Gives the block instead of running the driver, for tests that run the same settings several
// times or choose the band count themselves.
MP_Params block(const Driver& d, int w, int h, const std::function<void(MP_Params&)>& tweak = {})
{
    MP_Params p = blockFor(d, w, h, blends()[0]);
    if (tweak)
        tweak(p);
    return p;
}

TEST_F(PaintTest, C64ExactPaletteColours)
{
    const Driver d = c64Driver();
    // "Raster" 0: cells of 2 x 1 pixels.
    const MP_Params p = block(d, 4, 2, [](MP_Params& q) { q.p[0][0] = 0.0f; });
    // A palette colour given as 8-bit values times 256, so the nearest entry is the colour itself:
    // 104 x 256 = 26624, 55 x 256 = 14080 and 43 x 256 = 11008, as expected below.
    Image src = fixtures::uniformRGB(4, 2, 104 * 256, 55 * 256, 43 * 256);
    // Pixels 4 and 5 are the first two of the second row, which is exactly one 2 x 1 cell; the
    // cell above must not be affected.
    for (int c = 0; c < 3; ++c)
        src[3 * 4 + c] = src[3 * 5 + c] = 65535;  // the second row's first cell white
    Image in = src, dst(src.size());
    // The driver takes a pointer to a block it may write to, hence a copy of the const one.
    MP_Params q = p;
    ASSERT_EQ(d.driver(4, 2, in.data(), dst.data(), 6, 6, &q), 0);
    EXPECT_EQ(dst[0], 26624);
    EXPECT_EQ(dst[1], 14080);
    EXPECT_EQ(dst[2], 11008);
    for (int c = 0; c < 3; ++c) {
        // White goes in as 65535 and comes out as 65280 = 255 x 256, because palette values carry
        // only 8 bits.
        EXPECT_EQ(dst[3 * 4 + c], 65280);
        EXPECT_EQ(dst[3 * 5 + c], 65280);
    }
}

TEST_F(PaintTest, DitherFlatMidGreyAtThirtyTwoLevels)
{
    const Driver d = ditherDriver();
    // With a single pixel no error arrives from a neighbour, so the result is the plain rounding
    // to a level.
    MP_Params p = block(d, 1, 1, [](MP_Params& q) { q.p[0][0] = 1.0f; });  // C = 32
    Image src = {32768, 32768, 32768}, dst(3, 0);
    ASSERT_EQ(d.driver(1, 1, src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_EQ(dst, Image(3, 32767));
}

TEST_F(PaintTest, DitherReadsTheSourceIntoASeparateDestination)
{
    // A separate destination full of other data gives the in-place result.
    const Driver d = ditherDriver();
    const int w = 13, h = 9;
    const Image src = fixtures::texturedRGB(w, h, 6);
    const MP_Params p = block(d, w, h);
    // 12345 fills the separate destination beforehand. If the driver took any of its input from
    // there instead of the source, the two pictures would differ.
    EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, false, 1, 12345).image,
              fxtest::run(d.driver, w, h, src, p, true, 1).image);
}

TEST_F(PaintTest, HalftoneWithoutIntensityIsTheIdentity)
{
    const Driver d = halftoneDriver();
    const int w = 30, h = 20;
    const Image src = fixtures::texturedRGB(w, h, 4);
    const MP_Params p = block(d, w, h, [](MP_Params& q) { q.p[1][0] = 0.0f; });
    EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, false, 2).image, src);
}

TEST_F(PaintTest, HalftoneInPlaceDarkensOverlapsAgain)
{
    const Driver d = halftoneDriver();
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 4);
    const MP_Params p = block(d, w, h);
    // The in-place result differs from the separate one, which is why the reference is told of it
    // by its last argument. It must nevertheless be the same on 1 and on 8 bands.
    for (int threads : {1, 8}) {
        const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, p, true, threads);
        EXPECT_EQ(r.image, paintref::halftone(src, w, h, p, true));
    }
    // With the layer step the dots read the untouched source in place too.
    const MP_Params q = block(d, w, h, [](MP_Params& b) { b.p[3][1] = 70.0f; });
    // Opacity 70 brings in the layer step. The first check compares with the reference, the second
    // shows directly that in place and apart now agree.
    EXPECT_EQ(fxtest::run(d.driver, w, h, src, q, true, 2).image, paintref::halftone(src, w, h, q, true));
    EXPECT_EQ(fxtest::run(d.driver, w, h, src, q, true, 2).image, fxtest::run(d.driver, w, h, src, q, false, 2).image);
}

TEST_F(PaintTest, HalftoneWithoutScratchLeavesTheDestinationAndDitherFails)
{
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 9);
    // The drivers answer the same lack of memory differently: halftone gives 0, dither and bubble
    // tea give -1. Common to them is that the destination keeps its 77s.
    struct Expect {
        Driver d;
        int result;
    };
    for (const Expect& e : {Expect{halftoneDriver(), 0}, Expect{ditherDriver(), -1}, Expect{bubbleDriver(), -1}}) {
        MP_Params p = block(e.d, w, h);
        Image dst(src.size(), 77);
        Image in = src;
        MP_SetAllocationLimit(100);
        EXPECT_EQ(e.d.driver(w, h, in.data(), dst.data(), 6, 6, &p), e.result) << e.d.name;
        MP_SetAllocationLimit(16ull << 30);
        EXPECT_EQ(dst, Image(src.size(), 77)) << e.d.name;
    }
}

TEST_F(PaintTest, BlackBubbleTeaStaysBlack)
{
    const Driver d = bubbleDriver();
    const int w = 40, h = 30;
    // Zero is the edge case here: a cell without any light must not be brightened by the shading
    // of its bubble.
    const Image src = fixtures::uniformRGB(w, h, 0, 0, 0);
    EXPECT_EQ(fxtest::run(d.driver, w, h, src, block(d, w, h), false, 2).image, src);
}

TEST_F(PaintTest, BubbleTeaGapsAreBlackAndBubblesLit)
{
    const Driver d = bubbleDriver();
    const int w = 60, h = 40;
    // Dark cells: bubbles of about a sixth of the cell size, with gaps.
    const Image src = fixtures::uniformRGB(w, h, 6000, 9000, 6000);
    const Image dst = fxtest::run(d.driver, w, h, src, block(d, w, h), false, 2).image;
    size_t black = 0, lit = 0;
    // Walks pixel by pixel. black counts pixels with all channels zero, lit those with some green,
    // the strongest channel of the source.
    for (size_t i = 0; i < dst.size(); i += 3) {
        black += dst[i] == 0 && dst[i + 1] == 0 && dst[i + 2] == 0;
        lit += dst[i + 1] > 0;
    }
    EXPECT_GT(black, 0u);
    // The picture has 2400 pixels, so more than 200 of them have to be lit.
    EXPECT_GT(lit, dst.size() / 3 / 12);
    EXPECT_GT(dst[((size_t)1 * w + 1) * 3 + 1], 0);  // the first cell's centre
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

TEST_F(PaintTest, StrokePaintersRepaintAFlatPictureFlat)
{
    const int w = 33, h = 21;
    const Image src = fixtures::uniformRGB(w, h, 30000, 20000, 10000);
    MP_Params p = blockFor(brushDrawingDriver(), w, h, blends()[0]);
    const Image dst = fxtest::run(MP_calcPixelPainting, w, h, src, p, false, 2).image;
    for (size_t i = 0; i < dst.size(); i += 3) {
        // One step either way is allowed for the rounding of a stroke's mean colour; no seam
        // between strokes may show beyond that.
        ASSERT_NEAR(dst[i], 30000, 1);
        ASSERT_NEAR(dst[i + 1], 20000, 1);
        ASSERT_NEAR(dst[i + 2], 10000, 1);
    }
}

TEST_F(PaintTest, LongStrokesAtTheLargestPathKeepToTheBound)
{
    // A uniform picture with the largest path bound (1001) and a damaged
    // slider far beyond it: the growth stays on its own bounded stack.
    const int w = 1500, h = 40;
    // One colour throughout lets a stroke grow as far as the path bound allows, since no colour
    // difference stops it; the width of 1500 leaves room for 1001.
    const Image src = fixtures::uniformRGB(w, h, 12000, 12000, 12000);
    for (const Driver& d : {brushDrawingDriver(), baroqueDriver()}) {
        for (float pinsel : {1.0f, 1e9f}) {
            MP_Params p = blockFor(d, w, h, blends()[0]);
            // The size control sits in row 0 for the brush drawing and in row 1 for baroque.
            p.p[d.driver == MP_calcPixelPainting ? 0 : 1][0] = pinsel;
            const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, p, false, 4);
            EXPECT_EQ(r.result, 0);
            // Agreement with the reference matters as much as the return value: a stroke cut off
            // in the wrong place would not crash.
            EXPECT_EQ(r.image, d.reference(src, w, h, p, false)) << d.name;
        }
    }
}

TEST_F(PaintTest, BrushDrawingWithoutToleranceTakesOnlyTheSeedColour)
{
    const int w = 12, h = 9;
    const Image src = fixtures::texturedRGB(w, h, 3);
    MP_Params p = blockFor(brushDrawingDriver(), w, h, blends()[0]);
    // Tolerance zero: a stroke may then take in only pixels of exactly its seed's colour, so
    // painting gives back the source.
    p.p[1][0] = 0.0f;
    // Every pixel of the textured picture differs from its neighbours: one stroke each.
    EXPECT_EQ(fxtest::run(MP_calcPixelPainting, w, h, src, p, false, 1).image, src);
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

TEST_F(PaintTest, PaintbrushRepeatsExactlyAndVariesWithItsRandomControl)
{
    const Driver d = paintbrushDriver();
    const int w = 48, h = 36;
    const Image src = fixtures::texturedRGB(w, h, 12);
    const MP_Params p = blockFor(d, w, h, blends()[0]);
    // Made on 8 bands and compared with a run on 2, so the random choices may depend neither on
    // the band count nor on the order in which bands finish.
    const Image a = fxtest::run(d.driver, w, h, src, p, false, 8).image;
    // Other draws in between do not change the next run.
    for (int i = 0; i < 17; ++i)
        MP_rand();
    EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, false, 2).image, a);
    MP_Params q = p;
    // The counterpart: without it, a driver that ignored its random control would pass the
    // repetition check.
    q.p[4][0] = 0.25f;
    EXPECT_NE(fxtest::run(d.driver, w, h, src, q, false, 2).image, a);
}

TEST_F(PaintTest, PaintbrushWithoutOpacityOrReliefKeepsThePicture)
{
    const Driver d = paintbrushDriver();
    const int w = 30, h = 20;
    const Image src = fixtures::texturedRGB(w, h, 2);
    // Both controls have to be zero, since the strokes and their relief each change the picture on
    // their own.
    MP_Params p = blockFor(d, w, h, blends()[0]);
    p.p[3][0] = 0.0f;  // E = 0
    p.p[5][0] = 0.0f;  // no relief
    EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, false, 2).image, src);
}

// A width of 0 stands for a slot with no texture at all; itemsize is the number of bytes per
// texel, 6 for three 16-bit channels and 3 for three 8-bit ones.
struct SlotCase {
    const char* name;
    int w, h, itemsize;
};
class PaintbrushSlots : public PaintTest, public ::testing::WithParamInterface<SlotCase> {};

// The brush is checked before anything is painted: the run must give -1 and leave every 77 in
// place.
TEST_P(PaintbrushSlots, AnUnusableBrushFailsWithoutWriting)
{
    const SlotCase& c = GetParam();
    const Driver d = paintbrushDriver();
    const int w = 20, h = 16;
    MP_Params p = blockFor(d, w, h, blends()[0]);
    // Emptied first, so that no usable brush left in the slot can rescue the run.
    MP_UI_FreeTextureData(440);
    if (c.w > 0)
        MP_UI_AllocTextureData(440, c.w, c.h, c.itemsize, 0);
    // The slot has no data in the empty case, and memset must not be given a null pointer.
    if (MP_UI_GetTexturePointer(440))
        std::memset(MP_UI_GetTexturePointer(440), 0xFF, (size_t)c.w * c.h * c.itemsize);
    const Image src = fixtures::texturedRGB(w, h, 1);
    Image in = src, dst(src.size(), 77);
    EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_EQ(dst, Image(src.size(), 77));
    // Leaves the slot empty rather than filled with a brush that a later test would stumble over.
    MP_UI_FreeTextureData(440);
}

INSTANTIATE_TEST_SUITE_P(Paint, PaintbrushSlots,
                         ::testing::Values(SlotCase{"empty", 0, 0, 6}, SlotCase{"eight_bit", 16, 16, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

// size goes into the first control and decides how large the texture has to be, so whether a
// texture is too small depends on both.
struct CubeSlot {
    const char* name;
    int w, h, itemsize;
    float size;  // "Größe"
};
// The bad textures miss by one condition at a time. 64 x 512 is large enough and fails by its 3
// bytes per texel; 35 columns are one short of 36, with rows to spare; 483 rows are one short of
// 484, with columns to spare.
class CubeSlots : public PaintTest, public ::testing::WithParamInterface<CubeSlot> {};

TEST_P(CubeSlots, AnUnusableCubeTextureFailsWithoutWriting)
{
    const CubeSlot& c = GetParam();
    const Driver d = cubeDriver();
    const int w = 20, h = 16;
    MP_Params p = blockFor(d, w, h, blends()[0]);
    // Has to follow blockFor, which fills in the default size.
    p.p[0][0] = c.size;
    MP_UI_FreeTextureData(3);
    if (c.w > 0) {
        MP_UI_AllocTextureData(3, c.w, c.h, c.itemsize, 0);
        // The length is w x h x itemsize, the size just allocated; the cast comes first so that
        // the product is formed in size_t.
        std::memset(MP_UI_GetTexturePointer(3), 0x7F, (size_t)c.w * c.h * c.itemsize);
    }
    const Image src = fixtures::texturedRGB(w, h, 1);
    Image in = src, dst(src.size(), 77);
    EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_EQ(dst, Image(src.size(), 77));
    MP_UI_FreeTextureData(3);
}

// Cube size 8 (the largest) with the default gap 1: t = 18, 36 columns and
// 448 + 36 rows needed.
INSTANTIATE_TEST_SUITE_P(Paint, CubeSlots,
                         ::testing::Values(CubeSlot{"empty", 0, 0, 6, 0.43f}, CubeSlot{"eight_bit", 64, 512, 3, 0.43f},
                                           CubeSlot{"too_narrow", 35, 512, 6, 1.0f},
                                           CubeSlot{"too_low", 64, 483, 6, 1.0f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PaintTest, CubesWithAZeroMaskReturnTheSource)
{
    const Driver d = cubeDriver();
    const int w = 30, h = 22;
    const Image src = fixtures::texturedRGB(w, h, 5);
    MP_Params p = blockFor(d, w, h, blends()[0]);
    // The mask is zero everywhere, so the blend takes nothing from the cubes.
    fixtures::setMaskCurve(&p, 3, 0.0f);
    const Image dst = fxtest::run(d.driver, w, h, src, p, false, 2).image;
    for (size_t i = 0; i < dst.size(); ++i)
        ASSERT_NEAR(dst[i], src[i], 1);
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

TEST_F(PaintTest, ChalkOnAUniformPictureIsTheBoard)
{
    const Driver d = chalkDriver();
    const int w = 25, h = 18;
    // Without any edge there is nothing for the chalk to draw, so only the board's colour is left,
    // whatever the grey of the source.
    const Image src = fixtures::uniformRGB(w, h, 30000, 30000, 30000);
    const Image dst = fxtest::run(d.driver, w, h, src, blockFor(d, w, h, blends()[0]), false, 4).image;
    for (size_t i = 0; i < dst.size(); i += 3) {
        // The board in 16 bits, truncated: 0.05 gives 3276, 0.25 gives 16383 and 0.2 gives 13107.
        ASSERT_EQ(dst[i], (uint16_t)(0.05f * 65535.0f));
        ASSERT_EQ(dst[i + 1], (uint16_t)(0.25f * 65535.0f));
        ASSERT_EQ(dst[i + 2], (uint16_t)(0.2f * 65535.0f));
    }
}

struct PaperCase {
    const char* name;
    int w, h, itemsize;
};
// The depth rule is the reverse of that for brush, cubes and tiles: here the 16-bit texture with 6
// bytes per texel is the one refused.
class ChalkPapers : public PaintTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(ChalkPapers, AnUnusablePaperFailsWithoutWriting)
{
    const PaperCase& c = GetParam();
    const Driver d = chalkDriver();
    const int w = 20, h = 16;
    MP_Params p = blockFor(d, w, h, blends()[0]);
    // Clears the slot before the case fills it, so the empty case really finds no paper.
    MP_UI_FreeTextureData(510);
    if (c.w > 0) {
        MP_UI_AllocTextureData(510, c.w, c.h, c.itemsize, 0);
        std::memset(MP_UI_GetTexturePointer(510), 0x40, (size_t)c.w * c.h * c.itemsize);
    }
    const Image src = fixtures::texturedRGB(w, h, 1);
    Image in = src, dst(src.size(), 77);
    // The paper is as good as required for the driver: no fallback to a plain board, but an error
    // and an untouched destination.
    EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_EQ(dst, Image(src.size(), 77));
    MP_UI_FreeTextureData(510);
}

INSTANTIATE_TEST_SUITE_P(Paint, ChalkPapers,
                         ::testing::Values(PaperCase{"empty", 0, 0, 3}, PaperCase{"sixteen_bit", 16, 16, 6}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

struct TileCase {
    const char* name;
    int w, h, itemsize;
};
// 60 x 60 texels would do for size and fail only by depth. 5 x 30 fails by its width alone: 5
// texels cannot give six columns of at least one texel.
class ThemeTiles : public PaintTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(ThemeTiles, AnUnusableTileGridFailsWithoutWriting)
{
    const TileCase& c = GetParam();
    const Driver d = themeMosaicDriver();
    const int w = 20, h = 16;
    MP_Params p = blockFor(d, w, h, blends()[0]);
    // Also removes a grid that may already be loaded, which would otherwise make the empty case
    // succeed.
    MP_UI_FreeTextureData(540);
    if (c.w > 0) {
        MP_UI_AllocTextureData(540, c.w, c.h, c.itemsize, 0);
        std::memset(MP_UI_GetTexturePointer(540), 0x40, (size_t)c.w * c.h * c.itemsize);
    }
    const Image src = fixtures::texturedRGB(w, h, 1);
    Image in = src, dst(src.size(), 77);
    EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_EQ(dst, Image(src.size(), 77));
    // The slot outlives the test, so the unusable grid is taken out again.
    MP_UI_FreeTextureData(540);
}

// Tiles of at least 1 x 1 texel: a grid of 6 x 6 texels at least.
INSTANTIATE_TEST_SUITE_P(Paint, ThemeTiles,
                         ::testing::Values(TileCase{"empty", 0, 0, 6}, TileCase{"eight_bit", 60, 60, 3},
                                           TileCase{"too_small", 5, 30, 6}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PaintTest, PhotoMosaicWithoutTintShowsItsBlocksUnchanged)
{
    // A flat picture: every block is the flat colour in some gamma; the
    // gamma-1 blocks match exactly and win.
    const Driver d = photoMosaicDriver();
    const int w = 40, h = 30;
    const Image src = fixtures::uniformRGB(w, h, 20000, 30000, 40000);
    MP_Params p = blockFor(d, w, h, blends()[0]);
    // Tint zero: the blocks are not pulled towards the colour beneath them, so the result shows
    // which block was chosen. Any gamma other than 1 would change at least one of the three
    // channels and fail the exact comparison.
    p.p[2][0] = 0.0f;
    EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, false, 2).image, src);
}

}  // namespace
}  // namespace painttest
