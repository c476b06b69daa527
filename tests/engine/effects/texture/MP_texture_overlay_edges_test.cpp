// The overlays' edge cases as one table: slot choice at the ends of "Typ",
// strengths that leave the picture, textures that darken to black, the dust's
// empty texels, counts and tiles, the bubbles' density, layouts and panorama
// edge, the projection's plain view and the spot's place on its canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "OverlayTestUtil.h"
#include "core/MP_dispatch.h"
#include "core/MP_settings.h"
#include "effects/texture/MP_texture_overlay.h"
#include "effects/texture/MP_texture_drivers.h"

namespace {

using namespace ovtest;

// Whether two pictures differ by at most one step per value (a float pass
// writes an unchanged value through value x (1 / 65535) x 65535).
bool withinOneStep(const Image& a, const Image& b)
{
    // The size check comes first because the loop indexes b by a's length; pictures of different
    // size count as different rather than being compared in part.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs((int)a[i] - (int)b[i]) > 1)
            return false;
    return true;
}

// p is taken by value, so whatever a driver changes in its block never reaches the caller, and a
// case can go on varying one block over several runs. The true passed on asks for source and
// destination in one buffer; cases that need them apart call fxtest::run themselves. result is
// written only when a pointer is given.
Image runDriver(const char* kernel, int w, int h, const Image& src, MP_Params p, int threads = 3, int* result = nullptr)
{
    const fxtest::RunResult r = fxtest::run(find(kernel).driver, w, h, src, p, true, threads);
    if (result)
        *result = r.result;
    return r.image;
}

// The changed pixels' bounding box and count.
struct Changed {
    // The minima start at 2^30 and the maxima at -1, so the first differing pixel sets all four.
    // With no difference count stays 0 and x1 lies below x0, which makes x1 - x0 + 1 a width only
    // when count is above 0.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};
// A pixel counts once however many of its three channels differ, and a difference of a single step
// is enough. Both pictures must hold w x h x 3 values, as no size is checked here.
Changed changed(const Image& a, const Image& b, int w, int h)
{
    Changed c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2])
                continue;
            c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y), c.x1 = std::max(c.x1, x), c.y1 = std::max(c.y1, y);
            ++c.count;
        }
    return c;
}

// The message handler is a plain function without a context argument, so it finds its vector
// through this pointer. Null means that nothing is recorded. It points at a local of the case that
// sets it and has to be cleared before that local dies.
std::vector<float>* s_messages = nullptr;
void recordMessage(int, float progress)
{
    if (s_messages)
        s_messages->push_back(progress);
}

// One row of the table: name becomes the suffix of the test's name, and body holds the whole
// check, reporting through the gtest macros because it returns nothing.
struct Edge {
    const char* name;
    std::function<void()> body;
};

// The table is a static inside a function so that it exists as soon as it is asked for: the
// suite's registration below reads its size during static initialisation, where a table at
// namespace scope would depend on initialisation order.
const std::vector<Edge>& edges()
{
    static const std::vector<Edge> e = {
        {"TypAtOneSelectsTheLastSlotNeverOneBeyond",
         [] {
             for (const Driver& d : drivers()) {
                 if (d.particles)
                     continue;
                 const int w = 9, h = 7;
                 const Image src = fixtures::texturedRGB(w, h, 2);
                 MP_Params p = defaults(d.kernel, w, h);
                 p.p[0][0] = 1.0f;
                 // Freeing and setting up the slots anew takes away the textures of the previous
                 // driver in this loop. Afterwards only the slot one beyond the range is filled,
                 // so a driver that read it would find a texture of fitting size and depth instead
                 // of reporting -1.
                 MP_UI_FreeTexturesData();
                 MP_UI_InitTexturesData();
                 const TextureSlots::SEntry* e = entryOf(d.lastSlot);
                 ASSERT_NE(e, nullptr) << d.kernel;
                 // One beyond the range, at the last slot's size and depth: not read.
                 putSlot(d.lastSlot + 1, e->width, e->height, generated(d.lastSlot), e->itemSize);
                 // r starts at 0, so the -1 expected first has to come from the run; the 0
                 // expected next must then replace that -1.
                 int r = 0;
                 runDriver(d.kernel, w, h, src, p, 3, &r);
                 EXPECT_EQ(r, -1) << d.kernel;
                 fillSlot(d.lastSlot);
                 runDriver(d.kernel, w, h, src, p, 3, &r);
                 EXPECT_EQ(r, 0) << d.kernel;
                 // Just below a whole step counts as that step.
                 p.p[0][0] = 1.0f - 0.04f / (float)(d.lastSlot - d.firstSlot);
                 // With a span of 6 slots, for example, the value is 1 - 0.04 / 6 = 0.99333, and
                 // 0.99333 x 6 = 5.96. Cutting that to 5 would choose the slot before the last,
                 // which is empty here, and the run would not return 0.
                 runDriver(d.kernel, w, h, src, p, 3, &r);
                 EXPECT_EQ(r, 0) << d.kernel;
             }
         }},
        {"VignetteAtItsMiddleLeavesThePicture",
         [] {
             fillSlot(240);
             const int w = 31, h = 17;
             const Image src = fixtures::texturedRGB(w, h, 3);
             MP_Params p = defaults("MP_calcPixelStructureVignette", w, h);
             p.p[1][0] = 0.5f;
             // With the strength at its neutral middle the second parameter must not matter, so
             // both of its ends are tried. The comparison is exact: not even a rounding step is
             // allowed.
             for (float r : {0.0f, 1.0f}) {
                 p.p[2][0] = r;
                 EXPECT_TRUE(runDriver("MP_calcPixelStructureVignette", w, h, src, p) == src);
             }
         }},
        {"VignetteAtItsMaximumTurnsDarkTexelsBlack",
         [] {
             // Every texel is 25600 of 65535, about 0.39. That is dark enough for the full
             // strength to bring any source value down to 0, so the expected picture is black
             // whatever the source holds.
             putSlot(240, 64, 64, madeUp(64, 64, [](int, int, int) { return (uint16_t)(100 << 8); }), 3);
             const int w = 20, h = 12;
             MP_Params p = defaults("MP_calcPixelStructureVignette", w, h);
             p.p[1][0] = 1.0f;
             EXPECT_TRUE(runDriver("MP_calcPixelStructureVignette", w, h, fixtures::texturedRGB(w, h, 4), p) ==
                         Image((size_t)w * h * 3, 0));
             // A negative strength lightens: up to 1 + |v|, clamped.
             p.p[1][0] = 0.0f;
             const Image grey = fixtures::uniformRGB(w, h, 20000, 20000, 20000);
             const Image out = runDriver("MP_calcPixelStructureVignette", w, h, grey, p);
             const float g = (float)(100 << 8) / 65535.0f;
             // g is 0.39063, so the factor is 1 + 2 x 0.60937 = 2.21874, and 20000 becomes 44374
             // after the cut to an integer. The grey is low enough to stay below the clamp, and as
             // source and texture are both uniform, one value stands for the picture.
             EXPECT_EQ(out[0], (uint16_t)(int)(20000.0f * (1.0f - 2.0f * (g - 1.0f))));
         }},
        {"StrengthZeroLeavesMotifsFlagsFramesAndDust",
         [] {
             const int w = 23, h = 15;
             const Image src = fixtures::texturedRGB(w, h, 8);
             for (const char* k : {"MP_calcPixelHWMotiv", "MP_calcPixelMotiv", "MP_calcPixelFlags",
                                   "MP_calcPixelStructureFilmframe"}) {
                 fillSlot(find(k).firstSlot);
                 MP_Params p = defaults(k, w, h);
                 p.p[1][0] = 0.0f;
                 EXPECT_TRUE(withinOneStep(runDriver(k, w, h, src, p), src)) << k;
             }
             fillSlot(61);
             MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
             // The dust's neutral strength is the middle of its range, not 0: lower values such as
             // 0.1 give white dust, and 1.0 gives the darkest. Dust that changes nothing must
             // return the source exactly, hence no one-step tolerance here.
             p.p[3][0] = 0.5f;
             EXPECT_TRUE(runDriver("MP_calcPixelStructureDust", w, h, src, p) == src);
         }},
        {"FullStrengthFlagReplacesThePicture",
         [] {
             putSlot(360, 40, 30, madeUp(40, 30, [](int, int, int c) { return (uint16_t)((50 + 60 * c) << 8); }), 3);
             const int w = 12, h = 12;
             MP_Params p = defaults("MP_calcPixelFlags", w, h);
             p.p[1][0] = 1.0f;
             const Image out = runDriver("MP_calcPixelFlags", w, h, fixtures::texturedRGB(w, h, 2), p);
             // The channels are 12800, 28160 and 43520, all different, so swapped channels would
             // show as well as remains of the source. The tolerance of 1 covers the conversion to
             // float and back.
             for (size_t i = 0; i < out.size(); ++i)
                 ASSERT_NEAR(out[i], (50 + 60 * (int)(i % 3)) << 8, 1) << i;
         }},
        {"MotifCoversWithItsAspectKept",
         [] {
             // Columns of the texture tell which part shows: the texture's
             // red is its column, green its row (8 bits each).
             putSlot(420, 256, 128, madeUp(256, 128, [](int x, int y, int c) {
                         // Green holds twice the row, so rows 0 to 127 spread over 0 to 254; the
                         // tolerance of 2.5 on green below is therefore little more than one
                         // texture row.
                         return (uint16_t)((c == 0 ? x : (c == 1 ? 2 * y : 255)) << 8);
                     }), 3);
             MP_Params p = defaults("MP_calcPixelMotiv", 64, 16);
             p.p[1][0] = 1.0f;
             // A wider picture (4:1 over 2:1) uses the full width and the middle half of the height.
             const Image wide = runDriver("MP_calcPixelMotiv", 64, 16, fixtures::uniformRGB(64, 16, 65535, 65535, 65535), p);
             // One picture pixel spans 256 / 64 = 4 texels, so 16 picture rows take 64 of the 128
             // texture rows, starting at (128 - 64) / 2 = 32. Picture row 15 lands on 32 + 15 x 4
             // = 92, which green stores as 184. Dividing by 256 undoes the shift of the made-up
             // texels.
             EXPECT_NEAR(wide[1] / 256.0, 2 * 32, 2.5);                      // top row: texture row 32
             EXPECT_NEAR(wide[((size_t)15 * 64) * 3 + 1] / 256.0, 2 * 92, 2.5);  // bottom row: about row 92
             EXPECT_NEAR(wide[0] / 256.0, 0, 1.5);                            // left column: texture column 0
             // A taller picture (1:1) uses the full height and the middle half of the width.
             MP_Params q = defaults("MP_calcPixelMotiv", 16, 16);
             q.p[1][0] = 1.0f;
             // Here one pixel spans 128 / 16 = 8 texels, so 16 columns take 128 of the 256,
             // starting at (256 - 128) / 2 = 64; the rows start at 0.
             const Image tall = runDriver("MP_calcPixelMotiv", 16, 16, fixtures::uniformRGB(16, 16, 65535, 65535, 65535), q);
             EXPECT_NEAR(tall[0] / 256.0, 64, 1.5);
             EXPECT_NEAR(tall[1] / 256.0, 0, 1.5);
         }},
        {"ProjectionPlainViewShowsThePictureUnshrunkAndUpright",
         [] {
             putSlot(340, 32, 32, madeUp(32, 32, [](int, int, int) { return (uint16_t)0; }), 3);
             const int w = 16, h = 10;
             const Image src = fixtures::texturedRGB(w, h, 5);
             MP_Params p = defaults("MP_calcPixelStructureProjection", w, h);
             p.p[1][0] = 1.0f;  // exposure weight 0.9
             p.p[2][0] = 1.0f;  // no perspective offset
             p.p[3][0] = 0.0f;  // no mirror
             const Image out = runDriver("MP_calcPixelStructureProjection", w, h, src, p);
             // The weight is 0.8 x 1 + 0.1 = 0.9, so a source value of 20000 is expected near
             // 18000. The formula needs no texture term because the texture in slot 340 is black.
             const float a = 0.8f * 1.0f + 0.1f;
             Image want(out.size());
             for (size_t i = 0; i < out.size(); ++i)
                 want[i] = (uint16_t)(int)(65535.0f * ((float)src[i] * 1.5259022e-05f * a));
             // Sample positions (x / w - 0.5) + 0.5 may fall a hair short of the pixel.
             EXPECT_TRUE(withinOneStep(out, want));
         }},
        {"BlackLightCanvasLeavesThePicture",
         [] {
             const int w = 20, h = 14;
             const Image src = fixtures::texturedRGB(w, h, 6);
             for (int slot : {680, 630, 600, 720, 760}) {
                 putSlot(slot, 64, 64, Image(64 * 64 * 3, 0), 3);
             }
             // Light from a black canvas adds nothing, so each kernel has to give back its source.
             // One step of tolerance remains for the float pass.
             for (const char* k : {"MP_calcPixelFaultExposure", "MP_calcPixelLightBorder", "MP_calcPixelStructureGlow",
                                   "MP_calcPixelStructureFirework", "MP_calcPixelStructureSpot"})
                 EXPECT_TRUE(withinOneStep(runDriver(k, w, h, src, defaults(k, w, h)), src)) << k;
         }},
        {"SpotTextureOf600LiesInCanvasRowsAndColumns499To1098",
         [] {
             putSlot(760, 600, 600, Image(600 * 600 * 3, 65535), 3);
             const int w = 1174, h = 1174;
             MP_Params p = defaults("MP_calcPixelStructureSpot", w, h);
             p.p[2][0] = 0.375f;  // turns the 45 degrees back: the canvas as placed
             // "Größe" such that one canvas pixel lands on one picture pixel.
             float g = 0.99f / 2.99f;
             // The scale 0.01 + 2.99 x g has to be exactly 1.0f, or the canvas would be resampled
             // and the bounds below would shift. The division above may miss it by rounding, so g
             // moves one representable float at a time, down when the result is too large and up
             // when it is too small. The assertion after the loop catches 64 steps without a hit.
             for (int i = 0; i < 64 && 0.01f + 2.99f * g != 1.0f; ++i)
                 g = std::nextafter(g, 0.01f + 2.99f * g > 1.0f ? 0.0f : 1.0f);
             ASSERT_EQ(0.01f + 2.99f * g, 1.0f);
             p.p[1][0] = g;
             p.p[3][0] = 1.0f;
             p.p[6][2] = p.p[6][3] = p.p[6][4] = 1.0f;
             const Image black(w * h * 3, 0);
             const Image out = runDriver("MP_calcPixelStructureSpot", w, h, black, p);
             // The square is lit; the turn's bilinear resampling spreads its
             // border by at most one pixel.
             const Changed c = changed(out, black, w, h);
             // The lit square spans 499 to 1098, which is 600 pixels; one pixel of spread on each
             // side gives 498 to 1099, or 602. Every pixel inside must be lit, 360000 in all,
             // while at most 602 x 602 = 362404 may have changed.
             EXPECT_GE(c.x0, 498);
             EXPECT_LE(c.x1, 1099);
             EXPECT_GE(c.y0, 498);
             EXPECT_LE(c.y1, 1099);
             int inside = 0;
             for (int y = 499; y <= 1098; ++y)
                 for (int x = 499; x <= 1098; ++x)
                     inside += out[((size_t)y * w + x) * 3] > 0;
             EXPECT_EQ(inside, 600 * 600);
             EXPECT_LE(c.count, 602 * 602);
         }},
        {"SpotTextureBeyondTheCanvasIsClippedAtItsEdge",
         [] {
             // The texture is white up to its border, so the place where it is cut shows in the
             // light and counts in the comparison with the plain evaluation.
             putSlot(760, 1300, 1200, Image((size_t)1300 * 1200 * 3, 65535), 3);
             const int w = 40, h = 30;
             MP_Params p = defaults("MP_calcPixelStructureSpot", w, h);
             const Image src = fixtures::texturedRGB(w, h, 2);
             const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelStructureSpot, w, h, src, p);
             EXPECT_EQ(r.result, 0);
             EXPECT_TRUE(r.image == ovref::light(4, src, w, h, p).image);
         }},
        {"DustTexelsOf65000AndAboveChangeNothing",
         [] {
             // Green runs from 65000 to 65499 while red and blue are 0, so reading the wrong
             // channel would draw the darkest dust. These values need all 16 bits, hence the item
             // size of 6; the textures of item size 3 carry only values shifted up by 8 bits.
             putSlot(61, 512, 512, madeUp(512, 512, [](int x, int, int c) { return (uint16_t)(c == 1 ? 65000 + x % 500 : 0); }), 6);
             const int w = 50, h = 40;
             const Image src = fixtures::texturedRGB(w, h, 3);
             MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
             p.p[1][0] = 1.0f;
             p.p[2][0] = 1.0f;
             for (float f : {0.0f, 1.0f}) {
                 p.p[3][0] = f;
                 EXPECT_TRUE(runDriver("MP_calcPixelStructureDust", w, h, src, p) == src) << f;
             }
         }},
        {"LoneDustTexelsOnTileEdgesAreStampedAsThePlainEvaluation",
         [] {
             // Single dark texels on the first and last column and row of the
             // tiles and on the neighbour a sample reaches beyond them (the
             // next tile's first column and row, row 512 of a taller texture),
             // enlarged so every picture pixel between two texels is sampled.
             struct Case {
                 int th;
                 std::vector<std::pair<int, int>> texels;  // (x, y)
             };
             // The 512 x 512 area is split into 4 x 4 tiles of 128 texels. Column 127 thus ends
             // tile 0 and column 128 begins tile 1, while (384, 511) is the first column and last
             // row of tile 15. In the texture of 520 rows, row 512 lies just below the last tile
             // row.
             const Case cases[] = {
                 {512, {{127, 5}, {128, 70}, {5, 70}, {0, 127}, {255, 128}, {256, 300}, {340, 300}}},
                 {512, {{384, 511}, {383, 200}, {256, 383}, {129, 0}}},
                 {520, {{3, 512}, {200, 512}, {511, 512}, {128, 511}}},
             };
             for (const Case& c : cases) {
                 // The background of 65535 draws nothing, so whatever changes in the picture comes
                 // from the listed texels alone.
                 putSlot(61, 512, c.th, madeUp(512, c.th, [&c](int x, int y, int) {
                             for (const auto& t : c.texels)
                                 if (t.first == x && t.second == y)
                                     return (uint16_t)1000;
                             return (uint16_t)65535;
                         }), 6);
                 const int w = 700, h = 500;
                 const Image src = fixtures::uniformRGB(w, h, 50000, 40000, 30000);
                 MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
                 p.p[1][0] = 1.0f;
                 p.p[2][0] = 1.0f;
                 for (float strength : {1.0f, 0.1f}) {
                     p.p[3][0] = strength;
                     const Image want = ovref::dust(src, w, h, p).image;
                     // Without this check the comparison below could hold for a picture in which
                     // no particle showed at all.
                     EXPECT_FALSE(want == src);
                     for (int n : {1, 8})
                         EXPECT_TRUE(runDriver("MP_calcPixelStructureDust", w, h, src, p, n) == want)
                             << c.th << " " << strength << " on " << n;
                 }
             }
         }},
        {"DustDensityOnePercentIsOneParticle",
         [] {
             // Only tile 0 holds dust, so particles 0, 16, 32, ... draw.
             putSlot(61, 512, 512, madeUp(512, 512, [](int x, int y, int) { return (uint16_t)(x < 128 && y < 128 ? 0 : 65535); }), 6);
             // Particle i draws tile i modulo 16, so at the lowest density the single particle,
             // number 0, is on the one tile that holds dust.
             const int w = 640, h = 200;
             MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
             p.p[2][0] = 0.05f;  // q = 0.05, particles of 6 pixels
             p.p[3][0] = 1.0f;
             const Image white = fixtures::uniformRGB(w, h, 60000, 60000, 60000);
             p.p[1][0] = 0.0f;
             const Changed one = changed(runDriver("MP_calcPixelStructureDust", w, h, white, p), white, w, h);
             EXPECT_GT(one.count, 0);
             EXPECT_LE(one.x1 - one.x0 + 1, 6);
             EXPECT_LE(one.y1 - one.y0 + 1, 6);
             // 100 %: 128 particles, eight of them on tile 0.
             p.p[1][0] = 1.0f;
             const Image all = runDriver("MP_calcPixelStructureDust", w, h, white, p);
             EXPECT_GT(changed(all, white, w, h).count, one.count);
             EXPECT_TRUE(all == ovref::dust(white, w, h, p).image);
             // The darkest dust scales a pixel by about G / 65536.
             EXPECT_EQ(all[(size_t)(one.y0 * w + one.x0) * 3], (60000 * 0) >> 10);
         }},
        {"DustDensityFullIs128ParticlesTheLastOnTile15",
         [] {
             // Only tile 15 holds dust: particles 15, 31, ..., 127 draw.
             putSlot(61, 512, 512, madeUp(512, 512, [](int x, int y, int) { return (uint16_t)(x >= 384 && y >= 384 ? 0 : 65535); }), 6);
             const int w = 400, h = 300;
             MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
             p.p[2][0] = 0.1f;
             p.p[3][0] = 1.0f;
             const Image white = fixtures::uniformRGB(w, h, 60000, 60000, 60000);
             p.p[1][0] = 1.0f;
             const Image all = runDriver("MP_calcPixelStructureDust", w, h, white, p);
             // The count follows 1 + 127 x value: 0 gives 1, 1 gives 128 and 126 / 127 gives 127.
             // The particle left out is number 127 = 7 x 16 + 15, on the only tile with dust, so
             // one of eight visible particles goes and fewer pixels change.
             p.p[1][0] = 126.0f / 127.0f;  // 127 particles: the last one is missing
             const Image but = runDriver("MP_calcPixelStructureDust", w, h, white, p);
             EXPECT_FALSE(all == but);
             EXPECT_GT(changed(all, white, w, h).count, changed(but, white, w, h).count);
         }},
        {"FaultExposureAtFullSizeKeepsRowZero",
         [] {
             putSlot(680, 64, 64, Image(64 * 64 * 3, 65535), 3);
             const int w = 40, h = 30;
             const Image src = fixtures::texturedRGB(w, h, 3);
             const Image out = runDriver("MP_calcPixelFaultExposure", w, h, src, defaults("MP_calcPixelFaultExposure", w, h));
             const Image row0(src.begin(), src.begin() + w * 3), out0(out.begin(), out.begin() + w * 3);
             EXPECT_TRUE(withinOneStep(out0, row0));
             // Row 15 has to differ from the source, which shows that the white texture did light
             // the picture; a driver that did nothing would pass the check of row zero as well.
             const size_t mid = (size_t)(h / 2) * w * 3;
             EXPECT_FALSE(Image(out.begin() + mid, out.begin() + mid + w * 3) ==
                          Image(src.begin() + mid, src.begin() + mid + w * 3));
         }},
        {"LightRecolourKeepsWhiteAndBlackAndTintsGreyTowardsTheHue",
         [] {
             const MP_float3 white = MP_ovRecolour(MP_float3{1, 1, 1}, 0.0f, 0.5f);
             // Mixed back by its mean (3 x 0.33333): white within a 16-bit step.
             EXPECT_NEAR(white.x, 1.0f, 1e-5f);
             EXPECT_NEAR(white.y, 1.0f, 1e-5f);
             EXPECT_NEAR(white.z, 1.0f, 1e-5f);
             const MP_float3 black = MP_ovRecolour(MP_float3{0, 0, 0}, 0.25f, 0.5f);
             EXPECT_EQ(black.x + black.y + black.z, 0.0f);
             const MP_float3 grey = MP_ovRecolour(MP_float3{0.4f, 0.4f, 0.4f}, 0.0f, 0.5f);
             EXPECT_GT(grey.x, grey.y);  // hue 0: red
             EXPECT_FLOAT_EQ(grey.y, grey.z);
             // A third of a turn moves the tint to green.
             const MP_float3 green = MP_ovRecolour(MP_float3{0.4f, 0.4f, 0.4f}, 1.0f / 3.0f, 0.5f);
             // Hue is a fraction of a full turn, so 1/3 goes from red to green. Red and blue then
             // lie equally far from the hue and should match, but 1/3 is not exact in float, hence
             // the small tolerance.
             EXPECT_GT(green.y, green.x);
             EXPECT_NEAR(green.x, green.z, 1e-5f);
         }},
        {"DustIsTheSameInAnyBandSplit",
         [] {
             fillSlot(63);
             const int w = 90, h = 130;
             const Image src = fixtures::texturedRGB(w, h, 4);
             MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
             // The slots begin at 61 and the span is 6, so 2 / 6 chooses 61 + 2 = 63, the slot
             // filled above.
             p.p[0][0] = 2.0f / 6.0f;
             p.p[1][0] = 1.0f;
             p.p[4][0] = 0.3f;
             const Image one = runDriver("MP_calcPixelStructureDust", w, h, src, p, 1);
             // Split 64 ways, 130 rows leave about two rows to a band, so particles reach across
             // several bands. A particle whose place or clipping depended on the band would differ
             // from the run on one thread.
             for (int n : {2, 3, 7, 16, 64})
                 EXPECT_TRUE(runDriver("MP_calcPixelStructureDust", w, h, src, p, n) == one) << n;
             EXPECT_TRUE(one == ovref::dust(src, w, h, p).image);
         }},
        {"DustIntoASeparateDestinationEqualsInPlaceInAnySplit",
         [] {
             fillSlot(63);
             const int w = 90, h = 130;
             const Image src = fixtures::texturedRGB(w, h, 5);
             struct Blend {
                 float mode, opacity;
             };
             // Straight into the destination, and through the scratch copy and
             // the layer pass (a mode above normal, an opacity below 100 %).
             for (const Blend b : {Blend{0.0f, 100.0f}, Blend{2.0f, 100.0f}, Blend{0.0f, 40.0f}}) {
                 MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
                 p.p[0][0] = 2.0f / 6.0f;
                 p.p[1][0] = 1.0f;
                 p.p[3][0] = 0.1f;  // white dust
                 p.p[6][0] = b.mode;
                 p.p[6][1] = b.opacity;
                 // The in-place run on one thread is checked against the plain evaluation first,
                 // then serves as the expected picture for the runs with a separate destination.
                 const Image inPlace = runDriver("MP_calcPixelStructureDust", w, h, src, p, 1);
                 EXPECT_TRUE(inPlace == ovref::dust(src, w, h, p).image) << b.mode << " " << b.opacity;
                 EXPECT_FALSE(inPlace == src);
                 for (int n : {1, 2, 5, 8, 64}) {
                     const fxtest::RunResult apart = fxtest::run(find("MP_calcPixelStructureDust").driver, w, h,
                                                                 src, p, false, n, 0x1234);
                     EXPECT_EQ(apart.result, 0);
                     EXPECT_TRUE(apart.image == inPlace) << b.mode << " " << b.opacity << " on " << n;
                 }
             }
         }},
        {"DustCancelledMidwayLeavesEveryRowWholeOrDusted",
         [] {
             // A cancel keeps the bands not yet queued from running; the rows
             // they hold still take the picture. Whenever the cancel comes,
             // the destination is untouched or every row is the source's or
             // the dusted one.
             fillSlot(63);
             const int w = 400, h = 3000;
             const Image src = fixtures::texturedRGB(w, h, 8);
             MP_Params p = defaults("MP_calcPixelStructureDust", w, h);
             p.p[0][0] = 2.0f / 6.0f;
             p.p[1][0] = 1.0f;
             const Image dusted = ovref::dust(src, w, h, p).image;
             const size_t row = (size_t)w * 3;
             ThreadCountScope threads(8);
             // Delays over the time the driver takes to reach and queue its
             // bands, so some cancels fall between the queued bands.
             for (int delay = 0; delay <= 800; delay += 10) {
                 // The value 77 marks the destination, so a picture the driver never wrote to can
                 // be told from one holding source or dusted rows. Source, destination and
                 // parameters are made anew for each delay, so no run sees what another left.
                 Image in = src, dst(src.size(), 77);
                 MP_Params run = p;
                 std::thread canceller([delay] {
                     std::this_thread::sleep_for(std::chrono::microseconds(delay));
                     MP_UI_SetIsCalculatingCancelRequest(1);
                 });
                 const int r = find("MP_calcPixelStructureDust").driver(w, h, in.data(), dst.data(), 6, 6, &run);
                 // The join has to come before the request is cleared. With a long delay the
                 // driver may return before the cancel is set, and a request arriving after the
                 // clearing would stop the next run or a later test.
                 canceller.join();
                 MP_UI_SetIsCalculatingCancelRequest(0);
                 // A cancelled run returns 0 just like a finished one, so the result cannot tell
                 // them apart and only the destination's rows can.
                 EXPECT_EQ(r, 0);
                 EXPECT_TRUE(in == src);
                 if (dst == Image(src.size(), 77))
                     continue;
                 for (int y = 0; y < h; ++y) {
                     const auto at = dst.begin() + (std::ptrdiff_t)(y * row);
                     const bool plain = std::equal(at, at + (std::ptrdiff_t)row, src.begin() + (std::ptrdiff_t)(y * row));
                     const bool done = std::equal(at, at + (std::ptrdiff_t)row, dusted.begin() + (std::ptrdiff_t)(y * row));
                     // The assertion leaves the case at the first mixed row instead of reporting
                     // thousands. By then the thread is joined and the request cleared, so leaving
                     // early is harmless.
                     ASSERT_TRUE(plain || done) << "row " << y << " after " << delay << " us";
                 }
             }
         }},
        {"BubbleDensityRunsFrom10To1000",
         [] {
             fillSlots(find("MP_calcPixelAirBubbles"));
             const int w = 30, h = 20;
             const Image src = fixtures::texturedRGB(w, h, 4);
             for (const char* k : {"MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles"})
                 for (float d : {0.0f, 1.0f}) {
                     MP_Params p = defaults(k, w, h);
                     p.p[0][0] = d;
                     std::vector<float> m;
                     s_messages = &m;
                     C_SetMessageHandler(recordMessage);
                     Image in = src;
                     MP_UI_executeKernel(k, w, h, in.data(), in.data(), 6, 6, &p, 0, 0.0f, 1.0f);
                     // The handler is removed before the pointer is cleared and before m goes out
                     // of scope, and both happen ahead of the assertion below, which may leave the
                     // case early.
                     C_SetMessageHandler(nullptr);
                     s_messages = nullptr;
                     const int N = d == 0.0f ? 10 : 1000;
                     const int every = std::string(k) == "MP_calcPixelAirBubbles" ? 256 : 128;
                     // One message comes per started group of particles, so the count is N / every
                     // rounded up: 1000 gives 4 for air bubbles and 8 for soap bubbles, and 10
                     // gives 1. The second message, 256 / 1000 = 0.256 or 128 / 1000 = 0.128, then
                     // ties N to 1000.
                     ASSERT_EQ((int)m.size(), (N + every - 1) / every) << k << " " << d;
                     if (m.size() > 1)
                         EXPECT_FLOAT_EQ(m[1], (float)every / (float)N);
                 }
         }},
        {"BubblesAndSnowAreTheSameAtEveryCallAndTheBubblesDiffer",
         [] {
             fillSlots(find("MP_calcPixelAirBubbles"));
             fillSlot(32);
             const int w = 40, h = 30;
             const Image src = fixtures::texturedRGB(w, h, 4);
             Image last[3];
             int i = 0;
             for (const char* k : {"MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles", "MP_calcPixelSnow"}) {
                 MP_Params p = defaults(k, w, h);
                 p.previewscalingfactor = 0.05f;
                 p.p[3][0] = 0.5f;
                 if (std::string(k) != "MP_calcPixelSnow")
                     p.p[4][0] = p.p[4][1] = 0.5f;
                 const Image a = runDriver(k, w, h, src, p);
                 // Another seed and another thread count between the two runs must change nothing:
                 // the particles may depend neither on the engine's random state nor on how the
                 // work is split.
                 MP_UI_SetRandomSeed(99);
                 EXPECT_TRUE(runDriver(k, w, h, src, p, 5) == a) << k;
                 EXPECT_FALSE(a == src) << k;
                 last[i++] = a;
             }
             EXPECT_FALSE(last[0] == last[1]);
         }},
        {"BubblesCrossTheSideEdgesOnlyInPanoramaMode",
         [] {
             fillSlots(find("MP_calcPixelSoapBubbles"));
             const int w = 60, h = 40;
             const Image black = Image((size_t)w * h * 3, 0);
             MP_Params p = defaults("MP_calcPixelSoapBubbles", w, h);
             p.p[1][0] = 0.05f;  // radii up to 15 pixels
             p.p[3][0] = 0.0f;  // every bubble at the emitter
             p.p[4][0] = 0.0f;  // on the left edge
             p.p[2][0] = 1.0f;
             const Changed plain = changed(runDriver("MP_calcPixelSoapBubbles", w, h, black, p), black, w, h);
             MP_UI_SetPanoramaMode(1);
             const Changed pano = changed(runDriver("MP_calcPixelSoapBubbles", w, h, black, p), black, w, h);
             // The panorama mode is engine state rather than part of the parameters, so it is
             // switched off before any check and cannot carry over into other tests.
             MP_UI_SetPanoramaMode(0);
             EXPECT_LT(plain.x1, w / 2);
             // The emitter sits on the left edge and the radii stay at 15 or less, so without
             // panorama the changes keep to the left half. With it, the part beyond column 0 comes
             // in again from the right, reaching column 59 and adding pixels that were cut off
             // before.
             EXPECT_EQ(pano.x1, w - 1);
             EXPECT_GT(pano.count, plain.count);
         }},
        {"IntensityZeroLeavesBubblesAndSnow",
         [] {
             fillSlots(find("MP_calcPixelAirBubbles"));
             fillSlot(32);
             const int w = 30, h = 20;
             const Image src = fixtures::texturedRGB(w, h, 4);
             for (const char* k : {"MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles", "MP_calcPixelSnow"}) {
                 MP_Params p = defaults(k, w, h);
                 p.previewscalingfactor = 0.05f;
                 p.p[2][0] = 0.0f;
                 EXPECT_TRUE(runDriver(k, w, h, src, p) == src) << k;
             }
         }},
        {"SumsAboveFullScaleAreWrittenAs65535",
         [] {
             fillSlots(find("MP_calcPixelSoapBubbles"));
             const int w = 30, h = 20;
             const Image bright = fixtures::uniformRGB(w, h, 65000, 65000, 65000);
             MP_Params p = defaults("MP_calcPixelSoapBubbles", w, h);
             p.p[2][0] = 1.0f;
             p.p[0][0] = 1.0f;
             const Image out = runDriver("MP_calcPixelSoapBubbles", w, h, bright, p);
             // At 65000 only 535 steps remain to full scale. A sum of 66000 kept in 16 bits would
             // wrap to 464, a dark speck in a bright picture; the comparison with the plain
             // evaluation below covers every pixel, not just the brightest.
             EXPECT_EQ(*std::max_element(out.begin(), out.end()), 65535);
             EXPECT_TRUE(out == ovref::particles(1, bright, w, h, p).image);
         }},
    };
    return e;
}

// The parameter is an index into the table rather than a row, so the test body and the name
// generator both look up the same entry.
class OverlayEdge : public OverlayTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(OverlayEdge, BehavesAsDescribed) { edges()[GetParam()].body(); }

// The end of the range is exclusive, so the indices run from 0 to size - 1 and a new row is picked
// up without a change here. Row names must be unique and made of letters and digits, as gtest
// builds the test names from them.
INSTANTIATE_TEST_SUITE_P(Overlay, OverlayEdge, ::testing::Range<size_t>(0, edges().size()),
                         [](const auto& i) { return std::string(edges()[i.param].name); });

}  // namespace
