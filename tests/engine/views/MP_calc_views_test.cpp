/*
 * Checks the still-image views: the region view with optional display gamma or clipping colours,
 * the weight-map view, the fusion of three weight maps with an image, and the magnifier grid.
 * Expected words are computed in the tests with the same fixed-point steps, and many regions map
 * one to one so that an output index is also a source index. Gamma, clipping mode and the delta
 * table are global settings that a test makes before it draws. Buffers that start with the
 * untouched marker show which pixels were left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "RenderFixture.h"

using namespace render;

namespace {

class Views : public EngineTest {
protected:
    // The delta table outlives a single test, so it is set back to zero, where a delta changes no
    // weight.
    void TearDown() override
    {
        std::fill(MP_mwtemp_table, MP_mwtemp_table + MP_TABLE_ROOM, (int16_t)0);
        EngineTest::TearDown();
    }
};

// One row of pixels, rendered 1:1 by the region view.
Words colourRow(const Pixels& px, int gamma)
{
    // The region passed below is n x 1 and so is the output, so out[i] is source pixel i.
    const int n = (int)px.size() / 3;
    Words out = untouchedWords(n);
    MP_UI_previewColor(px.data(), out.data(), gamma, (float)n, 1, (float)n, (float)n, 1, 0, 0, (float)n, 1);
    return out;
}

}  // namespace

// ---- clipping display -------------------------------------------------------------------------

TEST_F(Views, ClippingDisplayColours)
{
    struct Case {
        uint16_t r, g, b;
        uint32_t expected;
        const char* what;
    };
    // The expected words follow from s = r + 2g + b. From 0x38000 up, the pixel is red 255 with
    // green 2047 - (s >> 7), which runs from 255 down to 0 for white. Below 0x8000 it is blue 255
    // with red s >> 7, which runs from 0 for black to 255. In between it is the grey s >> 10, so
    // 0x2000 in all channels gives 0x8000 >> 10 = 32.
    const Case cases[] = {
        {65535, 65535, 65535, opaque(255, 0, 0), "white: red"},
        {0xE000, 0xE000, 0xE000, opaque(255, 255, 0), "luminance 0xE000: yellow"},
        {0xDFFF, 0xDFFF, 0xDFFF, grey(0x37FFC >> 10), "luminance 0xDFFF: still grey"},
        {0x2000, 0x2000, 0x2000, grey(32), "luminance 0x2000: grey 32"},
        {0x1FFF, 0x1FFF, 0x1FFF, opaque(255, 0, 255), "luminance 0x1FFF: violet"},
        {0, 0, 0, opaque(0, 0, 255), "black: blue"},
        {0xF000, 0xE000, 0xD000, opaque(255, 2047 - (0x38000 >> 7), 0), "weighted sum 0x38000"},
        {0x0400, 0, 0x0400, opaque(0x800 >> 7, 0, 255), "dark magenta"},
    };
    Pixels px;
    for (const Case& c : cases)
        px.insert(px.end(), {c.r, c.g, c.b});
    MP_UI_SetLimitPixelMode(1);
    // A gamma of 3 would darken the greys noticeably, so a curve applied by mistake would show up.
    MP_UI_SetHDRGammaValue(3.0f);
    for (int gamma : {0, 1}) {  // the gamma flag is ignored while clipping shows
        const Words out = colourRow(px, gamma);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(out[i], cases[i].expected) << cases[i].what;
    }
}

TEST_F(Views, ClippingDisplayFeedsTheSharedColourFunction)
{
    // White, black and the lowest grey are the corner values of the table above, which ties the
    // shared function to the same rule as the display.
    EXPECT_EQ(MP_clippingColor(65535, 65535, 65535), opaque(255, 0, 0));
    EXPECT_EQ(MP_clippingColor(0, 0, 0), opaque(0, 0, 255));
    EXPECT_EQ(MP_clippingColor(0x2000, 0x2000, 0x2000), grey(32));
}

// ---- sampling -----------------------------------------------------------------------------------

TEST_F(Views, RegionSamplingPicksTheMappedPixels)
{
    struct Case {
        float x0, y0, x1, y1;
        int W, H;
    };
    const Case cases[] = {
        {2, 1, 6, 5, 8, 8},     // enlarged: every source pixel twice
        {0, 0, 12, 9, 4, 3},    // reduced by 3
        {1.5f, 0.5f, 11, 8, 5, 7},
    };
    // The output rows are 10 words apart while at most 8 are drawn, so there is padding to check
    // in each case.
    const int sw = 12, sh = 9, stride = 10;
    const Pixels src = fixtures::texturedRGB(sw, sh, 3);
    for (const Case& c : cases) {
        Words out = untouchedWords((size_t)stride * c.H);
        MP_UI_previewColorSimple(src.data(), out.data(), (float)c.W, (float)c.H, (float)stride, (float)sw, (float)sh,
                                 c.x0, c.y0, c.x1, c.y1);
        // Columns step in fixed point with 14 fraction bits, and the truncated step adds up along
        // the row. For the third case start = 24576 and step = 31129, so column 4 reads (24576 + 4
        // * 31129) >> 14 = 9.
        const int start = (int)(c.x0 * 16384.0f), step = (int)((c.x1 - c.x0) / (float)c.W * 16384.0f);
        for (int i = 0; i < c.H; ++i) {
            // Rows are computed afresh from i, so no error adds up: in the third case row 6 is 0.5
            // + 6 * 7.5 / 7 = 6.9, which reads source row 6.
            const int row = (int)(c.y0 + (float)i * (c.y1 - c.y0) / (float)c.H);
            for (int j = 0; j < stride; ++j) {
                const uint32_t got = out[(size_t)i * stride + j];
                if (j >= c.W) {
                    EXPECT_EQ(got, kUntouched) << "stride padding";
                    continue;
                }
                const int col = (start + j * step) >> 14;
                const uint16_t* p = &src[((size_t)row * sw + col) * 3];
                ASSERT_EQ(got, opaque(p[0] >> 8, p[1] >> 8, p[2] >> 8)) << i << "," << j;
            }
        }
    }
}

TEST_F(Views, EnlargedRegionRepeatsEachPixel)
{
    // 2 x 2 source into 4 x 4: pixel (j, i) shows source (j / 2, i / 2).
    const Pixels src = {0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000,
                        0x7000, 0x8000, 0x9000, 0xA000, 0xB000, 0xC000};
    Words out(16, 0);
    // Two source columns over four output columns give a step of one half, so the columns read are
    // 0, 0, 1, 1, and the rows likewise.
    MP_UI_previewColorSimple(src.data(), out.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2);
    const uint32_t q[4] = {opaque(0x10, 0x20, 0x30), opaque(0x40, 0x50, 0x60), opaque(0x70, 0x80, 0x90),
                           opaque(0xA0, 0xB0, 0xC0)};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(out[i * 4 + j], q[(i / 2) * 2 + j / 2]);
}

TEST_F(Views, RegionBeyondTheSourceReadsItsEdge)
{
    const Pixels src = fixtures::texturedRGB(4, 3, 2);
    Words out(6 * 5, 0);
    // The region runs from (-2, -1) to (10, 8) around a 4 x 3 source. The first sample is held at
    // pixel (0, 0); the last one, at column 8 and row 6.2, is held at (3, 2).
    MP_UI_previewColorSimple(src.data(), out.data(), 6, 5, 6, 4, 3, -2, -1, 10, 8);
    const uint16_t* last = &src[((size_t)2 * 4 + 3) * 3];
    const uint16_t* first = &src[0];
    EXPECT_EQ(out[0], opaque(first[0] >> 8, first[1] >> 8, first[2] >> 8));
    EXPECT_EQ(out[6 * 5 - 1], opaque(last[0] >> 8, last[1] >> 8, last[2] >> 8));
}

TEST_F(Views, MissingBuffersOrEmptySizesDrawNothing)
{
    const Pixels src = fixtures::texturedRGB(4, 4, 1);
    const std::vector<short> deltas(16, 0);
    struct Case {
        bool source;
        float W, H;
    };
    // A height of 0.5 is positive but holds no complete row, so it has to count as empty.
    const Case cases[] = {{false, 4, 4}, {true, 0, 4}, {true, 4, 0}, {true, 4, 0.5f}, {true, -3, 4}};
    for (const Case& c : cases) {
        Words out = untouchedWords(16);
        const uint16_t* s = c.source ? src.data() : nullptr;
        MP_UI_previewColorSimple(s, out.data(), c.W, c.H, 4, 4, 4, 0, 0, 4, 4);
        MP_UI_previewColor(s, out.data(), 1, c.W, c.H, 4, 4, 4, 0, 0, 4, 4);
        MP_UI_previewWeightmap(s, deltas.data(), out.data(), c.W, c.H, 4, 4, 4, 0, 0, 4, 4);
        for (uint32_t w : out)
            ASSERT_EQ(w, kUntouched);
    }
    // Here the source is valid and either the deltas or the destination is missing. The call
    // without a destination has nothing to inspect; it just has to return.
    Words out = untouchedWords(16);
    MP_UI_previewWeightmap(src.data(), nullptr, out.data(), 4, 4, 4, 4, 4, 0, 0, 4, 4);
    MP_UI_previewColor(src.data(), nullptr, 0, 4, 4, 4, 4, 4, 0, 0, 4, 4);
    for (uint32_t w : out)
        ASSERT_EQ(w, kUntouched);
}

// ---- HDR display gamma ------------------------------------------------------------------------

TEST_F(Views, GammaShowsTheHighByteOfTheCurve)
{
    struct Case {
        float gamma;
        uint16_t value;
        uint32_t expected;
    };
    // The curve is (value / 65535) ^ gamma * 65535, cut to an integer before its high byte is
    // taken. For 16384 at gamma 0.5 that is 32767, so the result is 127 and not 128.
    const Case cases[] = {
        {2.0f, 32768, (uint32_t)(int)(std::pow(32768.0f / 65535.0f, 2.0f) * 65535.0f) >> 8},
        {2.0f, 65535, 255},
        {2.0f, 0, 0},
        {0.5f, 16384, (uint32_t)(int)(std::pow(16384.0f / 65535.0f, 0.5f) * 65535.0f) >> 8},
        {1.0f, 0x7F80, 0x7F},
    };
    for (const Case& c : cases) {
        MP_UI_SetHDRGammaValue(c.gamma);
        const Words out = colourRow({c.value, c.value, c.value}, 1);
        EXPECT_EQ(out[0], grey(c.expected)) << c.gamma << " " << c.value;
        // The table is indexed by the 16-bit channel value and holds the full result of the curve;
        // the view shows its high byte.
        EXPECT_EQ(MP_itemp_table[c.value] >> 8, (int)c.expected);
    }
    // The last case left the gamma at 1, so the table is read with that curve.
    EXPECT_EQ(MP_itemp_table[32768], (int)(std::pow(32768.0f / 65535.0f, 1.0f) * 65535.0f));
}

TEST_F(Views, GammaOneAndNoGammaShowTheSamePicture)
{
    const Pixels src = fixtures::texturedRGB(16, 4, 9);
    // With gamma 1 the table has to return the same high byte for each channel value in the image,
    // otherwise the two views would differ.
    MP_UI_SetHDRGammaValue(1.0f);
    Words a(64), b(64);
    MP_UI_previewColor(src.data(), a.data(), 1, 16, 4, 16, 16, 4, 0, 0, 16, 4);
    MP_UI_previewColor(src.data(), b.data(), 0, 16, 4, 16, 16, 4, 0, 0, 16, 4);
    EXPECT_EQ(a, b);
}

// ---- weight map view ------------------------------------------------------------------------------

TEST_F(Views, WeightMapAddsTwiceTheBrushTable)
{
    // Entries count twice, so delta -7 takes away 400, delta 9 adds 600 and delta 3 adds 256, one
    // grey step.
    MP_mwtemp_table[32768 - 7] = -200;
    MP_mwtemp_table[32768 + 9] = 300;
    MP_mwtemp_table[32768 + 3] = 128;
    struct Case {
        uint16_t weight;
        short delta;
        uint32_t expected;
    };
    // The sum is held to 0..65535 and its high byte is shown. 401 + 255 = 656 becomes 256 and just
    // reaches grey 1, while 0x00FF has nothing in its high byte and stays black.
    const Case cases[] = {
        {100, -7, grey(0)},                    // below zero: black
        {65535, 9, grey(255)},                 // above 255: white
        {0x8000, 0, grey(0x80)},               // neutral delta
        {0x8000, 3, grey((0x8000 + 256) >> 8)},
        {0x00FF, 0, grey(0)},
        {400, -7, grey(0)},                    // exactly 0
        {401 + 255, -7, grey(1)},
    };
    std::vector<uint16_t> w;
    std::vector<short> d;
    for (const Case& c : cases) {
        w.push_back(c.weight);
        d.push_back(c.delta);
    }
    const int n = (int)w.size();
    Words out(n, 0);
    MP_UI_previewWeightmap(w.data(), d.data(), out.data(), (float)n, 1, (float)n, (float)n, 1, 0, 0, (float)n, 1);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(out[i], cases[i].expected) << i;
}

// ---- weight-map fusion ------------------------------------------------------------------------------

namespace {

struct FusionInput {
    int w = 6, h = 4;
    Pixels image = fixtures::texturedRGB(6, 4, 5);
    std::vector<uint16_t> weights[3];
    std::vector<short> deltas[3];
    FusionInput()
    {
        for (int k = 0; k < 3; ++k) {
            weights[k].resize(24);
            deltas[k].assign(24, 0);
            // The second and third maps pass 65535 near the end and wrap around: pixel 21 of the
            // second is 65700 and is stored as 164. The tests read these arrays back, so the wrap
            // does no harm.
            for (int i = 0; i < 24; ++i)
                weights[k][i] = (uint16_t)(i * 2700 + k * 9000);
        }
    }
    // The flags replace single weight maps, or the three delta maps together, with null pointers.
    // The region is the whole image at its own size, so out[i] is image pixel i.
    Words render(float opacity, int gamma, bool w1 = true, bool w2 = true, bool w3 = true, bool d = true) const
    {
        Words out = untouchedWords(24);
        MP_UI_previewWeightmapFusion(w, h, w, w, h, image.data(), 0, 0, (float)w, (float)h, opacity,
                                     w1 ? weights[0].data() : nullptr, w2 ? weights[1].data() : nullptr,
                                     w3 ? weights[2].data() : nullptr, d ? deltas[0].data() : nullptr,
                                     d ? deltas[1].data() : nullptr, d ? deltas[2].data() : nullptr, out.data(),
                                     gamma);
        return out;
    }
};

}  // namespace

TEST_F(Views, FusionAtOpacityZeroShowsTheImage)
{
    const FusionInput in;
    const Words out = in.render(0.0f, 0);
    // With no opacity the weights must leave no trace, although they are present and differ from
    // the image.
    for (int i = 0; i < 24; ++i) {
        const uint16_t* p = &in.image[i * 3];
        EXPECT_EQ(out[i], opaque(p[0] >> 8, p[1] >> 8, p[2] >> 8)) << i;
    }
}

TEST_F(Views, FusionAtOpacityOneShowsTheWeights)
{
    FusionInput in;
    // One pixel with three full weights has to come out white; the others keep the weights of the
    // scene.
    in.weights[0][5] = in.weights[1][5] = in.weights[2][5] = 65535;
    const Words out = in.render(1.0f, 0);
    EXPECT_EQ(out[5], grey(255));
    // Opacities beyond 0..1 are held there.
    EXPECT_EQ(in.render(2.5f, 0), out);
    // -1e30 does not fit an int, so the opacity has to be held at 0 before it is turned into fixed
    // point.
    EXPECT_EQ(in.render(-1e30f, 0), in.render(0.0f, 0));
    for (int i = 0; i < 24; ++i) {
        if (i == 5)
            continue;
        // Opacity 1 is 16384, and the shift by 22 removes those 14 bits plus the low byte of the
        // weight. Even 65535 * 16384 still fits a signed 32-bit int.
        EXPECT_EQ(out[i], opaque((uint32_t)(in.weights[0][i] * 16384) >> 22, (uint32_t)(in.weights[1][i] * 16384) >> 22,
                                 (uint32_t)(in.weights[2][i] * 16384) >> 22))
            << i;
    }
}

TEST_F(Views, FusionMixesWeightsAndImageByOpacity)
{
    FusionInput in;
    MP_mwtemp_table[32768 + 1] = 30000;  // lifts past 65535: clamped
    MP_mwtemp_table[32768 - 1] = -30000;  // drops below 0: clamped
    // For pixel 7 the first weight becomes 18900 + 60000 and is held at 65535; the second becomes
    // 27900 - 60000 and is held at 0.
    in.deltas[0][7] = 1;
    in.deltas[1][7] = -1;
    struct Case {
        float opacity;
        bool w1, w2, w3, d;
    };
    const Case cases[] = {{0.5f, true, true, true, true},
                          {0.25f, true, false, true, true},
                          {0.75f, false, true, false, false},
                          {0.3f, true, true, true, false}};
    for (const Case& c : cases) {
        const Words out = in.render(c.opacity, 0, c.w1, c.w2, c.w3, c.d);
        // D and E add up to 16384, the shares of weight and image: an opacity of 0.25 gives 4096
        // and 12288.
        const int D = (int)(c.opacity * 16384.0f), E = 16384 - D;
        const bool present[3] = {c.w1, c.w2, c.w3};
        for (int i = 0; i < 24; ++i) {
            uint32_t ch[3];
            for (int k = 0; k < 3; ++k) {
                // A missing map counts as weight 0 instead of being skipped, so its channel
                // darkens to the image's share E.
                int w = 0;
                if (present[k]) {
                    w = in.weights[k][i];
                    if (c.d) {
                        w += 2 * MP_mwtemp_table[in.deltas[k][i] + 32768];
                        w = w < 0 ? 0 : (w > 65535 ? 65535 : w);
                    }
                }
                ch[k] = (uint32_t)(((int64_t)w * D + (int64_t)in.image[i * 3 + k] * E) >> 22);
            }
            ASSERT_EQ(out[i], opaque(ch[0], ch[1], ch[2])) << c.opacity << " pixel " << i;
        }
        // Just the first case has the deltas and both of these maps. Elements 21 and 22 are the
        // red and green of image pixel 7.
        if (c.d && c.w1 && c.w2) {
            EXPECT_EQ(redOf(out[7]), (uint32_t)(((int64_t)65535 * D + (int64_t)in.image[21] * E) >> 22));
            EXPECT_EQ(greenOf(out[7]), (uint32_t)(((int64_t)in.image[22] * E) >> 22));
        }
    }
}

TEST_F(Views, FusionWithGammaOneEqualsWithoutGamma)
{
    const FusionInput in;
    MP_UI_SetHDRGammaValue(1.0f);
    EXPECT_EQ(in.render(0.4f, 1), in.render(0.4f, 0));
    MP_UI_SetHDRGammaValue(2.2f);
    // Shows that the gamma flag reaches the fusion at all; without this, the equality above would
    // also hold if the flag were ignored.
    EXPECT_NE(in.render(0.4f, 1), in.render(0.4f, 0));
}

TEST_F(Views, FusionWithClippingUsesTheClippingColours)
{
    FusionInput in;
    in.image = fixtures::uniformRGB(6, 4, 65535, 65535, 65535);
    MP_UI_SetLimitPixelMode(1);
    const Words out = in.render(0.5f, 1);
    for (int i = 0; i < 24; ++i) {
        // A white image turns red under clipping, so the image part is (255, 0, 0) in high bytes,
        // mixed half and half with the weights: 8192 is 0.5 in 14 bits. With weight 0 red is 65280
        // * 8192 >> 22 = 127. The gamma flag is set but has no effect.
        const uint32_t r = (uint32_t)(((int64_t)in.weights[0][i] * 8192 + 255 * 256 * 8192) >> 22);
        const uint32_t g = (uint32_t)(((int64_t)in.weights[1][i] * 8192) >> 22);
        const uint32_t b = (uint32_t)(((int64_t)in.weights[2][i] * 8192) >> 22);
        EXPECT_EQ(out[i], opaque(r, g, b)) << i;
    }
}

TEST_F(Views, FusionRowsStopAtTheLastSourceRow)
{
    const FusionInput in;
    // Eight output rows cover y = 0..8 one to one, while the source has four, so output rows 4 to
    // 7 lie below the image and must repeat source row 3.
    Words out(6 * 8, 0);
    // Rows 0..7 map to y 0..7 / 2 * ... beyond the 4 source rows: the last row repeats.
    MP_UI_previewWeightmapFusion(6, 8, 6, 6, 4, in.image.data(), 0, 0, 6, 8, 0.0f, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, out.data(), 0);
    for (int i = 4; i < 8; ++i)
        for (int j = 0; j < 6; ++j) {
            const uint16_t* p = &in.image[((size_t)3 * 6 + j) * 3];
            EXPECT_EQ(out[i * 6 + j], opaque(p[0] >> 8, p[1] >> 8, p[2] >> 8));
        }
}

TEST_F(Views, FusionWithoutDestinationOrSourceDrawsNothing)
{
    const FusionInput in;
    Words out = untouchedWords(24);
    // One thing is wrong in each call: no image, then a width of 0, then no destination. The
    // weight maps are null throughout, which is allowed and is not what stops the drawing.
    MP_UI_previewWeightmapFusion(6, 4, 6, 6, 4, nullptr, 0, 0, 6, 4, 0.5f, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, out.data(), 0);
    MP_UI_previewWeightmapFusion(0, 4, 6, 6, 4, in.image.data(), 0, 0, 6, 4, 0.5f, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, out.data(), 0);
    MP_UI_previewWeightmapFusion(6, 4, 6, 6, 4, in.image.data(), 0, 0, 6, 4, 0.5f, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, 0);
    for (uint32_t w : out)
        EXPECT_EQ(w, kUntouched);
}

// ---- band invariance ------------------------------------------------------------------------------

TEST_F(Views, ResultsDoNotDependOnTheBandCount)
{
    // Source and output sizes are not multiples of each other, so samples fall at uneven positions
    // and a band that starts from a wrong row would show.
    const int sw = 37, sh = 29, W = 23, H = 19;
    const Pixels src = fixtures::texturedRGB(sw, sh, 11);
    std::vector<uint16_t> weights(sw * sh);
    std::vector<short> deltas(sw * sh);
    for (int i = 0; i < sw * sh; ++i) {
        // The deltas cycle through -2..2, matching the five table entries set below, which shift
        // the weights by up to 2000 * 2 either way.
        weights[i] = (uint16_t)(i * 977);
        deltas[i] = (short)(i % 5 - 2);
    }
    for (int k = -2; k <= 2; ++k)
        MP_mwtemp_table[32768 + k] = (int16_t)(k * 1000);
    MP_UI_SetHDRGammaValue(2.2f);
    // Clipping and gamma are tried in all four combinations, since each selects a different way of
    // colouring.
    for (int limit : {0, 1})
        for (int gamma : {0, 1}) {
            MP_UI_SetLimitPixelMode(limit);
            expectSameForBandCounts([&] {
                Words out(W * H);
                MP_UI_previewColor(src.data(), out.data(), gamma, W, H, W, sw, sh, 1.5f, 2, 30, 27);
                return out;
            });
            expectSameForBandCounts([&] {
                Words out(W * H);
                MP_UI_previewWeightmapFusion(W, H, W, sw, sh, src.data(), 1, 0, 35, 28, 0.6f, weights.data(), nullptr,
                                             weights.data(), deltas.data(), nullptr, nullptr, out.data(), gamma);
                return out;
            });
        }
    // The weight-map view takes no gamma argument, so one run outside the loops is enough.
    expectSameForBandCounts([&] {
        Words out(W * H);
        MP_UI_previewWeightmap(weights.data(), deltas.data(), out.data(), W, H, W, sw, sh, 0, 0, sw, sh);
        return out;
    });
}

// ---- magnifier ----------------------------------------------------------------------------------------

TEST_F(Views, MagnifierDrawsCellsWithGrid)
{
    // 105 / 7 gives cells of 15 pixels: column c covers 15c to 15c + 14, and its first and last
    // pixel are the border.
    const int cols = 7, rows = 7, D = 105;
    Words cells(cols * rows);
    for (int i = 0; i < cols * rows; ++i)
        cells[i] = (uint32_t)(i * 0x030507) & 0x00FFFFFF;  // alpha 0: forced to 255
    Words out = untouchedWords(D * D);
    MP_UI_previewPixelGrid(D, D, cols, rows, cells.data(), out.data());
    const uint32_t white = grey(255), dark = grey(0x2E);
    struct Case {
        int x, y;
        uint32_t expected;
        const char* what;
    };
    // The centre cell is index 3 * 7 + 3 = 24 and covers 45 to 59, so its white border sits on 45
    // and 59 and its colour on 46 to 58. Pixels 29 and 30 are the last of one cell and the first
    // of the next, so a grid line inside the picture is two pixels wide. The outermost pixels of
    // the picture are white instead of dark.
    const Case cases[] = {
        {52, 52, cells[24] | 0xFF000000u, "centre cell interior"},
        {46, 46, cells[24] | 0xFF000000u, "centre cell first interior pixel"},
        {45, 50, white, "centre cell left border"},
        {59, 52, white, "centre cell right border"},
        {50, 59, white, "centre cell bottom border"},
        {1, 1, cells[0] | 0xFF000000u, "first cell interior"},
        {15, 20, dark, "cell border inside the picture"},
        {29, 50, dark, "border of the cell left of the centre"},
        {30, 50, dark, "left border of the centre's neighbour column"},
        {0, 50, white, "outer left edge"},
        {50, 0, white, "outer top edge"},
        {104, 50, white, "outer right edge"},
        {50, 104, white, "outer bottom edge"},
        {103, 103, cells[48] | 0xFF000000u, "last cell interior"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(out[c.y * D + c.x], c.expected) << c.what;
    // Every cell: 13 x 13 interior pixels of its colour.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int interior = 0;
            // Counting over the complete 15 x 15 cell also proves that no border pixel carries the
            // cell's colour.
            for (int v = 0; v < 15; ++v)
                for (int u = 0; u < 15; ++u)
                    interior += out[(r * 15 + v) * D + c * 15 + u] == (cells[r * cols + c] | 0xFF000000u);
            EXPECT_EQ(interior, 13 * 13) << r << "," << c;
        }
}

TEST_F(Views, MagnifierLeavesTheRemainderAlone)
{
    // 108 / 7 is still 15 in whole numbers, so the cells do not grow and the spare strip is left
    // undrawn.
    const int D = 108;  // 7 cells of 15 = 105: three spare columns and rows
    const Words cells(49, 0xFF102030u);
    Words out = untouchedWords(D * D);
    MP_UI_previewPixelGrid(D, D, 7, 7, cells.data(), out.data());
    for (int y = 0; y < D; ++y)
        for (int x = 0; x < D; ++x)
            if (x >= 105 || y >= 105) {
                ASSERT_EQ(out[y * D + x], kUntouched) << x << "," << y;
            }
    // At 105 pixels this column was the white outer edge. Now the picture ends at column 107, so
    // column 104 is an ordinary dark cell border.
    EXPECT_EQ(out[50 * D + 104], grey(0x2E));  // no longer the picture's edge
}

TEST_F(Views, MagnifierWithoutCellsOrBuffersDrawsNothing)
{
    const Words cells(49, 0);
    Words out = untouchedWords(105 * 105);
    // The calls cover a zero column count, a negative row count, missing cells and a missing
    // destination. A count of 0 must be caught before the cell size is computed, because that
    // divides by it.
    MP_UI_previewPixelGrid(105, 105, 0, 7, cells.data(), out.data());
    MP_UI_previewPixelGrid(105, 105, 7, -1, cells.data(), out.data());
    MP_UI_previewPixelGrid(105, 105, 7, 7, nullptr, out.data());
    MP_UI_previewPixelGrid(105, 105, 7, 7, cells.data(), nullptr);
    for (uint32_t w : out)
        ASSERT_EQ(w, kUntouched);
}
