/*
 * Checks three previews against pixel values that the tests work out themselves: the blend of two
 * weighted frames, the film strip of thumbnails and the texture view. The blend and the strip get
 * small frames from BlendScene and StripScene, and blendPixel repeats the integer arithmetic of
 * the blend so that results can be compared exactly. Texture tests put their pixels into a global
 * texture slot and then draw that slot. The delta table, the background colour, the texture slots
 * and the allocation limit are state shared between calls, so a test sets what it needs before
 * drawing, and the fixture clears the table and the textures afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "RenderFixture.h"

using namespace render;

namespace {

class Sequence : public EngineTest {
protected:
    // The delta table and the texture slots are global, so entries left behind would shift the
    // weights or fill the empty slots of a later test. Both are cleared before the base class
    // tears down.
    void TearDown() override
    {
        std::fill(MP_mwtemp_table, MP_mwtemp_table + MP_TABLE_ROOM, (int16_t)0);
        MP_UI_FreeTexturesData();
        EngineTest::TearDown();
    }
};

// ---- sequence blend ------------------------------------------------------------------------------

struct BlendScene {
    int fw = 8, fh = 6;
    Pixels a = fixtures::texturedRGB(8, 6, 3), b = fixtures::texturedRGB(8, 6, 4);
    std::vector<uint16_t> wa = std::vector<uint16_t>(48), wb = std::vector<uint16_t>(48);
    std::vector<short> da = std::vector<short>(48, 0), db = std::vector<short>(48, 0);
    BlendScene()
    {
        // The two weight maps run in opposite directions: wa rises from 0 to 61100 and wb falls
        // from 65535 to 23235. Mixing up the two frames or their weights therefore changes the
        // result.
        for (int i = 0; i < 48; ++i) {
            wa[i] = (uint16_t)(i * 1300);
            wb[i] = (uint16_t)(65535 - i * 900);
        }
    }
    // Checks the return value as well and hands back the view even when that check fails. The
    // default of 0 also covers calls that draw nothing without reporting an error.
    Words render(int vw, int vh, float fade, float weightView, int mode, int blendMode, int expectedResult = 0) const
    {
        Words view = untouchedWords((size_t)vw * vh);
        EXPECT_EQ(MP_UI_previewSequenceBlend(fw, fh, a.data(), wa.data(), da.data(), b.data(), fade, weightView,
                                             wb.data(), db.data(), vw, vh, view.data(), mode, blendMode),
                  expectedResult);
        return view;
    }
};

// The blend's pixel by its rules (frame pixel k, view position x, y).
uint32_t blendPixel(const BlendScene& s, int k, int x, int y, int F, int G, bool checker, uint32_t bgColour)
{
    // A delta is an index into the table, shifted by 32768 so that negative deltas work, and its
    // entry counts twice. The result is held at 0 but has no upper limit here; the limit comes
    // later, on h.
    auto weight = [](int w, short d) { return std::max(0, w + 2 * MP_mwtemp_table[d + 32768]); };
    const int64_t wA = weight(s.wa[k], s.da[k]), wB = weight(s.wb[k], s.db[k]);
    // h is the weight share in 256ths. With F = 0 a full weight of 65535 gives 255, not 256, while
    // a raised weight of 98500 gives 384 and is held at 256.
    const int64_t h = std::min<int64_t>(256, (F * wB + (256 - F) * wA) >> 16);
    uint32_t out[3];
    for (int i = 0; i < 3; ++i) {
        const int64_t c = ((int64_t)F * s.b[k * 3 + i] + (int64_t)(256 - F) * s.a[k * 3 + i]) >> 8;
        if (checker) {
            // Takes red, green and blue in turn and drops the lowest bit. For a red byte of 0x2F
            // the light squares use 0x2E and the dark ones half of it, 0x17.
            const uint32_t bg8 = (bgColour >> (16 - 8 * i) & 0xFE);
            const int64_t bg = (int64_t)(((x >> 3) & 1) == ((y >> 3) & 1) ? bg8 : bg8 >> 1) * 256;
            // First the frame colour is mixed over the background by weight, then G decides how
            // much of that mix replaces the plain colour. With G = 0 the result is c >> 8, the
            // unchanged frame.
            const int64_t n = (c * h + (256 - h) * bg) >> 8;
            out[i] = (uint32_t)((G * n + (256 - G) * c) >> 16);
        } else {
            // The other form scales brightness by up to 1.5: h = 256 gives 384, and h = 0 gives
            // black at full G. Bright colours can pass 255 this way, hence the limit on the next
            // line.
            const int64_t w = (h * 3) >> 1;
            out[i] = (uint32_t)std::min<int64_t>(255, ((((w * c) >> 8) * G + c * (256 - G)) >> 16));
        }
    }
    return opaque(out[0], out[1], out[2]);
}

}  // namespace

TEST_F(Sequence, HardSwitchShowsOneFrame)
{
    const BlendScene s;
    struct Case {
        float fade;
        const Pixels* frame;
    };
    // The switch happens at exactly 0.5, which already belongs to the second frame.
    const Case cases[] = {{0.0f, &s.a}, {0.49f, &s.a}, {0.5f, &s.b}, {1.0f, &s.b}};
    for (const Case& c : cases)
        for (int mode : {0, 1, 2}) {
            // A weightView of 0 hides the weights, so the three modes must agree. The view has the
            // size of the frame, which lets k index both.
            const Words view = s.render(8, 6, c.fade, 0.0f, mode, 0);
            for (int k = 0; k < 48; ++k) {
                const uint16_t* p = &(*c.frame)[k * 3];
                ASSERT_EQ(view[k], opaque(p[0] >> 8, p[1] >> 8, p[2] >> 8)) << c.fade << " mode " << mode;
            }
        }
}

TEST_F(Sequence, BlendFormsFollowTheirRules)
{
    BlendScene s;
    // These entries are doubled when used, so delta 2 adds 40000 and delta -2 subtracts 64000. In
    // the first frame pixel 20 goes from 26000 to 66000; in the second, pixel 0 drops to 1535 and
    // pixel 5 would be negative and is held at 0.
    MP_mwtemp_table[32768 + 2] = 20000;   // pushes some weights above 65535
    MP_mwtemp_table[32768 - 2] = -32000;  // and some below 0
    for (int k = 0; k < 48; k += 5) {
        s.da[k] = 2;
        s.db[k] = -2;
    }
    MP_UI_SetBackgroundColor(0x2F4A81);
    struct Case {
        float fade, weightView;
        int mode, blendMode;
    };
    // Covers the three modes with a gradual blend, one hard switch (blendMode 0) and one case with
    // the weights hidden.
    const Case cases[] = {{0.25f, 1.0f, 0, 1}, {0.7f, 0.5f, 1, 1}, {0.3f, 0.8f, 2, 1}, {0.6f, 1.0f, 1, 0},
                          {0.5f, 0.0f, 0, 1}};
    for (const Case& c : cases) {
        // F is the share of the second frame in 256ths: a fade of 0.25 gives 64, and a hard switch
        // gives 0 or 256.
        const int F = c.blendMode == 1 ? (int)(c.fade * 256.0f) : (c.fade < 0.5f ? 0 : 256);
        // Scaled by 255, so even a weightView of 1 leaves 1/256 of the plain colour in the sum.
        // blendPixel relies on this when it uses 256 - G.
        const int G = (int)(c.weightView * 255.0f);
        // 16 x 12 view of the 8 x 6 frames: rows in single precision, so view row
        // 10 (10 / 12 * 6 = 4.9999998) still reads frame row 4.
        const Words view = s.render(16, 12, c.fade, c.weightView, c.mode, c.blendMode);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                // The grouping of the operations matters. Rows divide before they multiply and
                // columns multiply before they divide; reordering the row term could select
                // another frame row where the quotient is inexact.
                const int k = (int)((float)y / 12.0f * 6.0f) * 8 + (int)((float)x * 8.0f / 16.0f);
                // Mode 2 splits the picture: the left half of the 16 columns uses the checkerboard
                // and the right half the brightness form.
                const bool checker = c.mode == 0 || (c.mode == 2 && x < 8);
                ASSERT_EQ(view[y * 16 + x], blendPixel(s, k, x, y, F, G, checker, 0x2F4A81))
                    << "mode " << c.mode << " at " << x << "," << y;
            }
    }
}

TEST_F(Sequence, CheckerboardOfUnweightedPixelsShowsTheBackground)
{
    BlendScene s;
    std::fill(s.wa.begin(), s.wa.end(), 0);
    std::fill(s.wb.begin(), s.wb.end(), 0);
    s.a = fixtures::uniformRGB(8, 6, 0, 0, 0);
    MP_UI_SetBackgroundColor(0x2E2E2F);  // lowest bits dropped: 0x2E2E2E
    // A fade of 0 leaves only the first frame, which is black with zero weight, so anything
    // visible comes from the background.
    const Words view = s.render(16, 16, 0.0f, 1.0f, 0, 1);
    // weight share 0: n = background; output (255 * n) >> 16.
    const uint32_t light = (255u * 0x2E * 256) >> 16, dark = (255u * 0x17 * 256) >> 16;
    EXPECT_EQ(view[0], grey(light));
    EXPECT_EQ(view[8], grey(dark));        // x = 8: bit 3 differs
    EXPECT_EQ(view[8 * 16 + 8], grey(light));
    EXPECT_EQ(view[8 * 16 + 0], grey(dark));
}

TEST_F(Sequence, BrightnessFormLiftsWeightedPixels)
{
    BlendScene s;
    s.a = fixtures::uniformRGB(8, 6, 40000, 20000, 100);
    std::fill(s.wa.begin(), s.wa.end(), 65535);
    const Words view = s.render(8, 6, 0.0f, 1.0f, 1, 1);
    // h = 255, w = 382: channel = (((382 c) >> 8) * 255 + c) >> 16, at most 255.
    EXPECT_EQ(view[0], opaque(232, ((((382 * 20000) >> 8) * 255 + 20000) >> 16), 0));
}

TEST_F(Sequence, BlendModesOutsideTheTableDrawNothingAndNullBuffersFail)
{
    const BlendScene s;
    // An unknown mode still returns 0, the default that render expects, but must leave the view as
    // it was.
    for (int mode : {-1, 3, 7}) {
        const Words view = s.render(8, 6, 0.5f, 0.5f, mode, 1);
        for (uint32_t w : view)
            ASSERT_EQ(w, kUntouched);
    }
    Words view = untouchedWords(48);
    const uint16_t* frames[2] = {s.a.data(), s.b.data()};
    for (int missing = 0; missing < 7; ++missing) {
        // Passes its pointer through unless its position is the one under test, so each round has
        // exactly one null argument.
        auto pick = [&](int i, auto* p) { return i == missing ? nullptr : p; };
        EXPECT_EQ(MP_UI_previewSequenceBlend(8, 6, pick(0, frames[0]), pick(1, s.wa.data()), pick(2, s.da.data()),
                                             pick(3, frames[1]), 0.5f, 0.5f, pick(4, s.wb.data()),
                                             pick(5, s.db.data()), 8, 6, pick(6, view.data()), 0, 1),
                  -2)
            << missing;
    }
    // Six of the seven rounds received this view, and none may have written to it before failing.
    for (uint32_t w : view)
        ASSERT_EQ(w, kUntouched);
}

TEST_F(Sequence, BlendDoesNotDependOnTheBandCount)
{
    BlendScene s;
    MP_mwtemp_table[32768 + 1] = 9000;
    for (int k = 0; k < 48; k += 3)
        s.da[k] = 1;
    // Mode 2 runs both forms in one picture, and 29 x 23 is no multiple of the 8 x 6 frames, so
    // sample positions fall between frame pixels.
    expectSameForBandCounts([&] { return s.render(29, 23, 0.37f, 0.66f, 2, 1); });
}

// ---- film strip ------------------------------------------------------------------------------------

namespace {

// Frames of 8 x 6 in uniform greys; strip height 30 gives thumbnails 40 wide.
struct StripScene {
    // A thumbnail keeps the frame's proportions: 30 * 8 / 6 = 40 columns.
    static constexpr int fw = 8, fh = 6, H = 30;
    std::vector<Pixels> frames;
    std::vector<const unsigned short*> pointers;
    explicit StripScene(int count)
    {
        // The factors stay within 16 bits for up to five frames (0x3000 * 5 = 0xF000); a sixth
        // would wrap around in red.
        for (int k = 0; k < count; ++k)
            frames.push_back(fixtures::uniformRGB(fw, fh, (uint16_t)(0x3000 * (k + 1)), (uint16_t)(0x2000 * (k + 1)),
                                                  (uint16_t)(0x1000 * (k + 1))));
        // These pointers refer to buffers owned by frames, so the scene has to outlive the calls
        // that use them, and a copied scene would still point into the original.
        for (const Pixels& f : frames)
            pointers.push_back(f.data());
    }
    uint32_t colourOf(int k) const
    {
        return opaque(frames[k][0] >> 8, frames[k][1] >> 8, frames[k][2] >> 8);
    }
};

bool perforated(int x, int y, int H)
{
    // r is the distance from the nearer edge within the two 7-row margins, and -1 between them.
    // With H = 30, rows 4 and 25 both give 4, so the lower margin mirrors the upper one.
    const int r = y < 7 ? y : (y >= H - 7 ? H - 1 - y : -1);
    if (r < 0)
        return false;
    const bool holeRow = r >= 3 && r <= 5;
    // True means film, false means that the picture shows, either in the middle or through a hole.
    // Holes repeat every 8 columns: x = 2..5 are open and x = 6..9 are film.
    return !holeRow || ((x - 2) & 4) != 0;
}

}  // namespace

TEST_F(Sequence, TimelineSpreadsThumbnailsFromEdgeToEdge)
{
    const StripScene s(3);
    const int W = 100, H = StripScene::H;
    Words strip = untouchedWords(W * H);
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, s.fh, W, H, 3, s.pointers.data(), strip.data(), 0), 0);
    // n = 100 / 40 = 2 thumbnails at columns 0 and 60; the second shows frame (int)(60 * 3 / 100) = 1.
    const uint32_t film = grey(0x2E);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Film is also the right answer for the gap between the thumbnails, columns 40 to 59.
            uint32_t expected = film;
            if (!perforated(x, y, H)) {
                // The last thumbnail ends flush with the strip, so it starts at 100 - 40 = 60.
                if (x < 40)
                    expected = s.colourOf(0);
                else if (x >= 60)
                    expected = s.colourOf(1);
            }
            ASSERT_EQ(strip[y * W + x], expected) << x << "," << y;
        }
    EXPECT_EQ(strip[4 * W + 2], s.colourOf(0));  // a hole
    EXPECT_EQ(strip[4 * W + 6], film);           // between holes
    EXPECT_EQ(strip[25 * W + 13], s.colourOf(0));  // a hole of the mirrored rows
}

TEST_F(Sequence, TimelineBlendMixesNeighbouringFrames)
{
    const StripScene s(3);
    const int W = 100, H = StripScene::H;
    Words strip(W * H);
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, s.fh, W, H, 3, s.pointers.data(), strip.data(), 1), 0);
    // Thumbnail at 60: p = 60 * 2 / 100 = 1.2: frames 1 and 2 with D = 51.
    const float p = 60.0f * 2.0f / 100.0f;
    // With blending the position runs over count - 1 intervals, not count, so p stays below 2 here
    // and the frame after it exists. The fraction 0.2 becomes 51 of 256.
    const int D = (int)((p - 1.0f) * 256.0f);
    uint32_t mixed[3];
    // Red mixes 0x6000 and 0x9000: (24576 * 205 + 36864 * 51) >> 8 = 27024, whose high byte is
    // 105.
    for (int c = 0; c < 3; ++c)
        mixed[c] = (uint32_t)(((int)s.frames[1][c] * (256 - D) + (int)s.frames[2][c] * D) >> 8) >> 8;
    // Row 15 lies between the perforated margins, and column 70 is inside the second thumbnail.
    EXPECT_EQ(strip[15 * W + 70], opaque(mixed[0], mixed[1], mixed[2]));
    EXPECT_EQ(strip[15 * W + 10], s.colourOf(0));  // p = 0: frame 0 alone
}

TEST_F(Sequence, NarrowTimelineShowsOneThumbnailCut)
{
    const StripScene s(2);
    // 30 / 40 is 0 in whole numbers, yet one thumbnail must still be drawn, cut off at the right
    // border.
    const int W = 30, H = StripScene::H;  // narrower than one thumbnail (40)
    Words strip(W * H);
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, s.fh, W, H, 2, s.pointers.data(), strip.data(), 0), 0);
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(strip[15 * W + x], s.colourOf(0));
}

TEST_F(Sequence, TimelineFailuresLeaveThePictureAlone)
{
    StripScene s(2);
    const int W = 100, H = StripScene::H;
    Words strip = untouchedWords(W * H);
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, s.fh, W, H, 2, nullptr, strip.data(), 0), -2);
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, s.fh, W, H, 2, s.pointers.data(), nullptr, 0), -2);
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, s.fh, W, H, 0, s.pointers.data(), strip.data(), 0), -2);
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, 0, W, H, 2, s.pointers.data(), strip.data(), 0), -2);
    // One null among the frame pointers fails the whole call, and nothing may have been drawn by
    // then.
    s.pointers[1] = nullptr;
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, s.fh, W, H, 2, s.pointers.data(), strip.data(), 0), -2);
    // The pointer is restored first, so that the next call can fail for no other reason than the
    // limit.
    s.pointers[1] = s.frames[1].data();
    const uint64_t saved = MP_GetAllocationLimit();
    // The limit is one byte short of six bytes per strip pixel: 100 * 30 * 6 - 1 = 17999. It is
    // global, so the saved value goes back right after the call.
    MP_SetAllocationLimit((uint64_t)W * H * 6 - 1);  // the strip no longer fits
    EXPECT_EQ(MP_UI_previewSequenceTimeline(s.fw, s.fh, W, H, 2, s.pointers.data(), strip.data(), 0), -1);
    MP_SetAllocationLimit(saved);
    for (uint32_t w : strip)
        ASSERT_EQ(w, kUntouched);
}

TEST_F(Sequence, TimelineDoesNotDependOnTheBandCount)
{
    std::vector<Pixels> frames;
    std::vector<const unsigned short*> pointers;
    for (int k = 0; k < 5; ++k)
        frames.push_back(fixtures::texturedRGB(23, 17, 10 + k));
    for (const Pixels& f : frames)
        pointers.push_back(f.data());
    // Thumbnails of 23 x 17 frames at height 21 are about 28.4 columns wide, so the sampling meets
    // fractional positions. Both the plain and the blending strip have to give the same picture.
    for (int blend : {0, 1})
        expectSameForBandCounts([&] {
            Words strip(150 * 21);
            MP_UI_previewSequenceTimeline(23, 17, 150, 21, 5, pointers.data(), strip.data(), blend);
            return strip;
        });
}

// ---- texture view ------------------------------------------------------------------------------------

namespace {

constexpr int kSlot = 17;

// A 4 x 2 texture: in an 8 x 8 view fitted to rows 2..5.
void makeTexture(int type, bool eightBit, const std::vector<int>& values)
{
    // The size argument follows the channel type: three channels of one byte, or three of two
    // bytes.
    MP_UI_AllocTextureData(kSlot, 4, 2, eightBit ? 3 : 6, type);
    // The slot holds 4 * 2 * 3 = 24 channel values, so values must not be longer than that.
    for (size_t i = 0; i < values.size(); ++i) {
        if (eightBit)
            static_cast<unsigned char*>(MP_UI_GetTexturePointer(kSlot))[i] = (unsigned char)values[i];
        else
            static_cast<unsigned short*>(MP_UI_GetTexturePointer(kSlot))[i] = (unsigned short)values[i];
    }
}

// Texture coordinates of view pixel (x, y) for the 8 x 8 view.
float texU(int x) { return (float)x * 4.0f / 9.0f; }
// The divisors are one more than the drawn size, 5 for four rows and 9 for eight columns, which
// keeps the coordinates inside the texture: row 5 gives 1.2 of 2, and column 7 gives about 3.1 of
// 4.
float texV(int y) { return (float)(y - 2) / 5.0f * 2.0f; }

}  // namespace

TEST_F(Sequence, TextureViewDrawsEachType)
{
    std::vector<int> v16(24), v8(24);
    for (int i = 0; i < 24; ++i) {
        v16[i] = (i * 2731 + 999) & 0xFFFF;
        v8[i] = (i * 37 + 11) & 0xFF;
    }
    // 65280 is the smallest blue that still counts as magenta, since the test further down asks
    // for more than 65279.
    v16[0] = 65535, v16[1] = 0, v16[2] = 65280;  // texel (0, 0): magenta
    v8[3] = 255, v8[4] = 0, v8[5] = 255;         // texel (1, 0): magenta
    MP_UI_SetBackgroundColor(0x203040);
    for (bool eightBit : {false, true})
        for (int type : {0, 1, 2, 3}) {
            const std::vector<int>& values = eightBit ? v8 : v16;
            makeTexture(type, eightBit, values);
            Words view = untouchedWords(64);
            ASSERT_EQ(MP_UI_previewTextureView(8, 8, view.data(), kSlot), 1);
            const void* px = MP_UI_GetTexturePointer(kSlot);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    uint32_t expected;
                    // A 4 x 2 texture fills the width of the square view and half its height,
                    // leaving two background rows above and two below.
                    if (y < 2 || y >= 6) {
                        expected = opaque(0x20, 0x30, 0x40);
                    } else {
                        int r, g, b;
                        if (eightBit)
                            MP_tex2D8intToInt(4, 2, (const unsigned char*)px, &r, &g, &b, texU(x), texV(y));
                        else
                            MP_tex2D16intToInt(4, 2, (const unsigned short*)px, &r, &g, &b, texU(x), texV(y));
                        // Type 0 shows interpolated green as grey, type 1 the colour with magenta
                        // keyed out, type 2 the colour at half contrast, and type 3 the mean of
                        // red and green as grey.
                        switch (type) {
                        case 0: {
                            const int green = eightBit
                                                  ? MP_tex2D8intBilinearGreenToInt(4, 2, (const unsigned char*)px,
                                                                                   texU(x), texV(y))
                                                  : MP_tex2D16intBilinearGreenToInt(4, 2, (const unsigned short*)px,
                                                                                    texU(x), texV(y));
                            expected = grey((uint32_t)green >> 8);
                            break;
                        }
                        case 1:
                            // Within 8 x 8 pixels x >> 3 and y >> 3 are both 0, so the keyed texel
                            // comes out as 0x2F here.
                            if (r > 65279 && b > 65279 && g == 0)
                                expected = grey(((x >> 3) & 1) == ((y >> 3) & 1) ? 0x2F : 0x4F);
                            else
                                expected = opaque(r >> 8, g >> 8, b >> 8);
                            break;
                        case 2:
                            // The offset and the shift by 9 press 0..65535 into 63..191, centred
                            // on mid grey.
                            expected = opaque((r + 32767) >> 9, (g + 32767) >> 9, (b + 32767) >> 9);
                            break;
                        default:
                            expected = grey((uint32_t)(r + g) >> 9);
                            break;
                        }
                    }
                    ASSERT_EQ(view[y * 8 + x], expected) << "type " << type << " 8-bit " << eightBit << " at " << x
                                                         << "," << y;
                }
        }
}

TEST_F(Sequence, TextureMagentaShowsTheCheckerboard)
{
    // A large magenta texture: the fitted area is the 8-pixel checkerboard.
    MP_UI_AllocTextureData(kSlot, 16, 16, 6, 1);
    unsigned short* p = static_cast<unsigned short*>(MP_UI_GetTexturePointer(kSlot));
    for (int i = 0; i < 256; ++i) {
        p[i * 3] = 65535;
        p[i * 3 + 1] = 0;
        // Blue need not be full: 65400 is above the threshold of 65279 and still counts as
        // magenta.
        p[i * 3 + 2] = 65400;
    }
    Words view(32 * 32);
    ASSERT_EQ(MP_UI_previewTextureView(32, 32, view.data(), kSlot), 1);
    EXPECT_EQ(view[0], grey(0x2F));
    EXPECT_EQ(view[8], grey(0x4F));
    EXPECT_EQ(view[8 * 32 + 8], grey(0x2F));
    // Row 9 is in the second row of squares and column 3 in the first column, so the indices
    // differ and the lighter grey appears.
    EXPECT_EQ(view[9 * 32 + 3], grey(0x4F));
}

TEST_F(Sequence, TextureOfAnotherTypeLeavesTheFittedAreaAndMissingPixelsFail)
{
    makeTexture(9, false, std::vector<int>(24, 1234));
    Words view = untouchedWords(64);
    // An unknown type still counts as success: the background rows are drawn, and the fitted area
    // keeps its old content.
    ASSERT_EQ(MP_UI_previewTextureView(8, 8, view.data(), kSlot), 1);
    EXPECT_EQ(view[0], MP_backgroundWord());
    EXPECT_EQ(view[3 * 8 + 3], kUntouched);
    Words other = untouchedWords(64);
    // From here on the calls must return 0 without drawing: an empty slot, a negative one, one far
    // too large, and a missing destination.
    EXPECT_EQ(MP_UI_previewTextureView(8, 8, other.data(), kSlot + 1), 0);  // empty slot
    EXPECT_EQ(MP_UI_previewTextureView(8, 8, other.data(), -1), 0);
    EXPECT_EQ(MP_UI_previewTextureView(8, 8, other.data(), 5000), 0);
    EXPECT_EQ(MP_UI_previewTextureView(8, 8, nullptr, kSlot), 0);
    for (uint32_t w : other)
        ASSERT_EQ(w, kUntouched);
}

TEST_F(Sequence, TextureViewDoesNotDependOnTheBandCount)
{
    MP_UI_AllocTextureData(kSlot, 13, 9, 6, 0);
    const Pixels t = fixtures::texturedRGB(13, 9, 2);
    std::copy(t.begin(), t.end(), static_cast<unsigned short*>(MP_UI_GetTexturePointer(kSlot)));
    // The texture is set up once, outside the lambda, so the repeated calls read the same slot and
    // differ only in how the work is divided.
    expectSameForBandCounts([] {
        Words view(37 * 29);
        MP_UI_previewTextureView(37, 29, view.data(), kSlot);
        return view;
    });
}
