// The edge cases of the bokeh, fog, relief, toning, light and double-exposure
// drivers as one table, and the checks every driver shares: slot checks,
// hostile controls, cancel, allocation failure, independence of the effect
// run before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

#include "TextureReference.h"
#include "core/MP_dispatch.h"
#include "effects/texture/MP_texture_drivers.h"

namespace {

using texref::Image;

// The picture a neutral effect is expected to give. A driver that computes in floats converts each
// value even when its control is at zero, so such results are compared with this conversion there
// and back instead of with the source. Cases that compare with the source itself demand that the
// pixels stay exact.
Image roundTrip(const Image& src)
{
    Image out(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        out[i] = fxtest::store(fxtest::unit(src[i]));
    return out;
}

// Runs the driver in place, with one buffer as source and destination. The parameters come by
// value, so whatever a driver does to its block stays in this copy and the caller can use the same
// set again.
int runOnce(const texref::Driver& d, int w, int h, Image& picture, MP_Params p)
{
    return d.driver((unsigned)w, (unsigned)h, picture.data(), picture.data(), 6, 6, &p);
}

// One row of the table. The name becomes part of the GoogleTest name, so it must be unique and
// consist of letters, digits and underscores. The body returns void because the ASSERT macros
// leave their function with a plain return.
struct EdgeCase {
    const char* name;
    std::function<void()> body;
};

// The name must be in the driver table, since the result of the lookup is dereferenced directly.
const texref::Driver& drv(const char* kernel) { return *texref::find(kernel); }

// Built on the first call and kept from then on. The tests are registered by position in this
// vector and look their body up by the same position.
const std::vector<EdgeCase>& edgeCases()
{
    static const std::vector<EdgeCase> cases = {
        {"TypAtOneSelectsTheLastSlotNeverOneBeyond",
         [] {
             for (const texref::Driver& d : texref::drivers()) {
                 SCOPED_TRACE(d.kernel);
                 // The slots are cleared for each driver, so a texture installed for the one
                 // before cannot stand in for a wrongly chosen slot.
                 MP_UI_FreeTexturesData();
                 texref::install(d.last);
                 const int w = 24, h = 20;
                 MP_Params p = texref::defaults(d.kernel, w, h);
                 // The type control at the top of its range. Scaling it by the number of slots
                 // without a limit would land one slot past the last.
                 p.p[0][0] = 1.0f;
                 const Image src = fixtures::texturedRGB(w, h, 5);
                 const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, p, false, 2);
                 EXPECT_EQ(r.result, 0);
                 EXPECT_EQ(r.image, texref::expected(d.kernel, src, w, h, p));
                 // Only the slot after the range filled: the last slot is empty.
                 MP_UI_FreeTexturesData();
                 const texref::Texture& t = texref::generated(d.last);
                 // The slot beyond gets the last slot's own size and bytes, a texture the driver
                 // would accept. A driver that reads one too far therefore succeeds and changes
                 // the picture, which the two checks below notice.
                 texref::installBytes(d.last + 1, t.width, t.height, t.itemSize, t.bytes);
                 Image picture = src;
                 const int expectEmpty = std::string(d.kernel) == "MP_calcPixelTiltFog" ? 0 : -1;
                 EXPECT_EQ(runOnce(d, w, h, picture, p), expectEmpty);
                 EXPECT_EQ(picture, src);
             }
         }},
        {"EmptySlotReturnsMinusOneAndLeavesTheDestination",
         [] {
             for (const texref::Driver& d : texref::drivers()) {
                 SCOPED_TRACE(d.kernel);
                 MP_UI_FreeTexturesData();
                 const int w = 16, h = 12;
                 const Image src = fixtures::texturedRGB(w, h, 6);
                 // The last argument, 777, is the value the destination must still hold everywhere
                 // afterwards. A driver that writes part of its result before it finds the slot
                 // empty fails the image check.
                 const fxtest::RunResult r =
                     fxtest::run(d.driver, w, h, src, texref::defaults(d.kernel, w, h), false, 2, 777);
                 // The fog keeps its 0 for an empty slot and writes nothing.
                 EXPECT_EQ(r.result, std::string(d.kernel) == "MP_calcPixelTiltFog" ? 0 : -1);
                 EXPECT_EQ(r.image, Image(src.size(), 777));
             }
         }},
        {"SlotOfTheWrongPixelFormOrSizeReturnsMinusOne",
         [] {
             for (const texref::Driver& d : texref::drivers()) {
                 SCOPED_TRACE(d.kernel);
                 MP_UI_FreeTexturesData();
                 // Picks the pixel size the driver does not take: 6 where it wants 3, otherwise 3.
                 // The byte count is computed from it, so the texture is complete in itself and
                 // only its form is wrong.
                 const int other = d.itemSize == 3 ? 6 : 3;
                 texref::installBytes(d.first, 8, 8, other, std::vector<unsigned char>(8 * 8 * other, 128));
                 const int w = 16, h = 12;
                 const Image src = fixtures::texturedRGB(w, h, 7);
                 const fxtest::RunResult r =
                     fxtest::run(d.driver, w, h, src, texref::defaults(d.kernel, w, h), false, 2, 555);
                 // No exception for the fog here: it answers an empty slot with 0, but a filled
                 // slot of the wrong form with -1 like the other drivers.
                 EXPECT_EQ(r.result, -1);
                 EXPECT_EQ(r.image, Image(src.size(), 555));
             }
             // The aperture's extents are bytes: a bokeh texture wider than 255
             // texels or taller than wide is refused.
             for (const char* k : {"MP_calcPixelBokehBlur", "MP_calcPixelBokehLight"}) {
                 const texref::Driver& d = drv(k);
                 // Each pair breaks one limit by the smallest step: 256 x 4 is one texel too wide
                 // but not too tall, 8 x 9 is one row taller than wide but far below 255.
                 for (auto [tw, th] : {std::pair{256, 4}, std::pair{8, 9}}) {
                     MP_UI_FreeTexturesData();
                     texref::installBytes(d.first, tw, th, 6, std::vector<unsigned char>((size_t)tw * th * 6, 200));
                     Image picture = fixtures::texturedRGB(40, 30, 8);
                     const Image before = picture;
                     EXPECT_EQ(runOnce(d, 40, 30, picture, texref::defaults(k, 40, 30)), -1) << k << " " << tw;
                     EXPECT_EQ(picture, before);
                 }
             }
         }},
        {"PraegungZeroLeavesPaperWaveMetalAndMultipliesPuzzleBy1_2",
         [] {
             const int w = 30, h = 22;
             const Image src = fixtures::texturedRGB(w, h, 9);
             // The row of the control differs between the kernels, 1 for Wave and 2 for Paper and
             // Metal, so it travels with the name.
             for (auto [k, row] : {std::pair{"MP_calcPixelStructurePaper", 2}, std::pair{"MP_calcPixelStructureWave", 1},
                                   std::pair{"MP_calcPixelStructureMetal", 2}}) {
                 const texref::Driver& d = drv(k);
                 texref::install(d.first);
                 MP_Params p = texref::defaults(k, w, h);
                 p.p[row][0] = 0.0f;
                 EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, true, 2).image, roundTrip(src)) << k;
             }
             const texref::Driver& d = drv("MP_calcPixelStructurePuzzle");
             texref::install(d.first);
             MP_Params p = texref::defaults(d.kernel, w, h);
             p.p[2][0] = 0.0f;
             // Puzzle is compared with the raw 16-bit values times 1.2, cut off to whole numbers:
             // 10001 gives 12001. The limit has to come before the narrowing: 60000 gives 72000,
             // which would wrap to 6464 instead of stopping at 65535. Sources from 54613 upwards
             // end at 65535.
             Image want(src.size());
             for (size_t i = 0; i < src.size(); ++i)
                 want[i] = (uint16_t)std::min(65535, (int)((float)src[i] * 1.2f));
             EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, true, 2).image, want);
         }},
        {"UnschaerfeZeroDoesNotDisplaceTheReliefs",
         [] {
             // With "Prägung" 0 as well, Crack, Linen, Cloth and Stone only
             // multiply by 1: the picture comes back through the float step.
             const int w = 26, h = 18;
             // Both rows 2 and 3 go to zero below. With only one of them at zero the other could
             // still change the picture, and the comparison with the plain conversion would not
             // hold.
             const Image src = fixtures::texturedRGB(w, h, 10);
             for (const char* k : {"MP_calcPixelStructureCrack", "MP_calcPixelStructureLinen",
                                   "MP_calcPixelStructureCloth", "MP_calcPixelStructureStone"}) {
                 const texref::Driver& d = drv(k);
                 texref::install(d.first);
                 MP_Params p = texref::defaults(k, w, h);
                 p.p[2][0] = 0.0f;
                 p.p[3][0] = 0.0f;
                 EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, true, 2).image, roundTrip(src)) << k;
             }
         }},
        {"FogDensityZeroKeepsTheSourceAndFullWidthFogsEverything",
         [] {
             const texref::Driver& d = drv("MP_calcPixelTiltFog");
             texref::install(d.first);
             const int w = 32, h = 24;
             const Image src = fixtures::texturedRGB(w, h, 11);
             MP_Params p = texref::defaults(d.kernel, w, h);
             // At density 0 the result must equal the source bit for bit, so the comparison is
             // with the source and not with roundTrip.
             p.p[2][0] = 0.0f;
             EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, true, 2).image, src);
             // "Breite" 100 %: every pixel of a black picture takes fog.
             const Image black(src.size(), 0);
             p = texref::defaults(d.kernel, w, h);
             // On a black picture any value above 0 can only come from the fog, so counting pixels
             // with some green counts the fogged ones.
             p.p[1][0] = 1.0f;
             const Image out = fxtest::run(d.driver, w, h, black, p, true, 2).image;
             size_t fogged = 0;
             for (int i = 0; i < w * h; ++i)
                 fogged += out[(size_t)i * 3 + 1] > 0;
             // The limit is computed in whole numbers: 32 x 24 = 768 pixels, 768 * 9 / 10 = 691,
             // so at least 692 pixels must carry fog.
             EXPECT_GT(fogged, (size_t)(w * h * 9 / 10));
             // "Breite" 1 %: the band reaches 1/8 of the picture to each side of
             // the line at 0.85; the top rows stay as they are.
             p.p[1][0] = 0.0f;
             // With 24 rows the line lies near row 20.4 and the band reaches 3 rows up, to about
             // 17.4. The loop checks rows 0 to 11, 1152 values, which are well clear of it.
             const Image narrow = fxtest::run(d.driver, w, h, black, p, true, 2).image;
             for (int x = 0; x < w * 3 * (h / 2); ++x)
                 ASSERT_EQ(narrow[(size_t)x], 0) << x;
             // "Struktur" 100 % and white: nothing shows.
             const Image white(src.size(), 65535);
             // The defaults are loaded again because the width was changed for the two checks
             // before.
             p = texref::defaults(d.kernel, w, h);
             p.p[3][0] = 1.0f;
             // The three weights are exact in binary and add up to exactly 1, so a weighted sum
             // over white is exactly 1 and no rounding can tint the result.
             p.lumr = 0.25f;
             p.lumg = 0.5f;
             p.lumb = 0.25f;
             EXPECT_EQ(fxtest::run(d.driver, w, h, white, p, true, 2).image, white);
         }},
        {"BokehPrecisionZeroComputesAt30AndFullAt50Percent",
         [] {
             // A picture 3 wide: 30 % of it is no pixel (refused), 50 % one.
             for (const char* k : {"MP_calcPixelBokehBlur", "MP_calcPixelBokehLight"}) {
                 const texref::Driver& d = drv(k);
                 texref::install(d.first);
                 MP_Params p = texref::defaults(k, 3, 40);
                 // Precision 0 stands for 30 % and 1 for 50 %. Three columns at 30 % are 0.9,
                 // which is cut to none, so the driver must refuse and leave the picture alone.
                 p.p[5][0] = 0.0f;
                 Image picture = fixtures::texturedRGB(3, 40, 12);
                 const Image before = picture;
                 EXPECT_EQ(runOnce(d, 3, 40, picture, p), -1) << k;
                 EXPECT_EQ(picture, before);
                 // The same picture at 50 % has 1.5 reduced columns, cut to one, which is enough
                 // to compute.
                 p.p[5][0] = 1.0f;
                 EXPECT_EQ(runOnce(d, 3, 40, picture, p), 0) << k;
                 // 4 wide at 30 %: one reduced column.
                 p = texref::defaults(k, 4, 40);
                 // Four columns at 30 % are 1.2, cut to one. This is the narrowest picture that
                 // works at the lowest precision.
                 p.p[5][0] = 0.0f;
                 Image four = fixtures::texturedRGB(4, 40, 12);
                 EXPECT_EQ(runOnce(d, 4, 40, four, p), 0) << k;
             }
         }},
        {"BokehSharpnessZeroSoftensAndLightBokehGlowZeroKeepsTheSource",
         [] {
             const int w = 40, h = 30;
             const Image src = fixtures::texturedRGB(w, h, 13);
             const texref::Driver& blur = drv("MP_calcPixelBokehBlur");
             texref::install(blur.first);
             MP_Params p = texref::defaults(blur.kernel, w, h);
             p.p[1][0] = 0.0f;
             const Image soft = fxtest::run(blur.driver, w, h, src, p, true, 2).image;
             // Sharpness 0 is not a neutral setting. This check makes sure the picture really
             // changes, and the next one that it changes in the way the reference computes.
             EXPECT_NE(soft, roundTrip(src));
             EXPECT_EQ(soft, texref::expected(blur.kernel, src, w, h, p));
             const texref::Driver& light = drv("MP_calcPixelBokehLight");
             texref::install(light.first);
             p = texref::defaults(light.kernel, w, h);
             // For the light bokeh row 3 at zero is neutral, so here the plain conversion is the
             // right expectation.
             p.p[3][0] = 0.0f;
             EXPECT_EQ(fxtest::run(light.driver, w, h, src, p, true, 2).image, roundTrip(src));
         }},
        {"DoubleExposureIntensityZeroLeavesThePictureAndFirstSlotTakesIt",
         [] {
             const texref::Driver& d = drv("MP_calcPixelStructureDouble");
             texref::install(d.first);
             const int w = 36, h = 20;
             const Image src = fixtures::texturedRGB(w, h, 14);
             MP_Params p = texref::defaults(d.kernel, w, h);
             p.p[1][0] = 0.0f;
             EXPECT_EQ(fxtest::run(d.driver, w, h, src, p, true, 2).image, roundTrip(src));
             // The first slot now holds the picture, stretched to the slot's size.
             const texref::Texture& t = texref::generated(280);
             // Read after the run, because the driver replaces the contents of the slot while it
             // works. The size must stay that of the installed texture; only the bytes change.
             const unsigned char* slot = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(280));
             // An ASSERT, because the checks below read through the pointer.
             ASSERT_NE(slot, nullptr);
             EXPECT_EQ(MP_UI_GetTextureSizeX(280), t.width);
             EXPECT_NE(std::memcmp(slot, t.bytes.data(), t.bytes.size()), 0);
             // The slot holds 8 bits per channel, so its first byte is the high byte of the
             // picture's first value.
             EXPECT_EQ(slot[0], src[0] >> 8);
             // "Kontrast" 0 turns the texture into flat grey: a picture of
             // any content becomes the same mix with 0.5.
             p = texref::defaults(d.kernel, w, h);
             // Slot 281 is selected because 280 now holds the picture from the run above. The type
             // control is a fraction, and typeFor gives the one that leads to this slot.
             p.p[0][0] = texref::typeFor(d, 281);
             texref::install(281);
             p.p[2][0] = 0.0f;
             p.p[1][0] = 1.0f;
             const Image black(src.size(), 0);
             // With flat grey 0.5 over black, every value must come out as 0.75 * 0.5 = 0.375. Any
             // trace of the texture's pattern would make some values differ.
             const Image out = fxtest::run(d.driver, w, h, black, p, true, 2).image;
             for (uint16_t v : out)
                 ASSERT_EQ(v, fxtest::store(0.75f * 0.5f));
         }},
        {"LightKeepsTheCallersBlockAndStretchesTheResult",
         [] {
             const texref::Driver& d = drv("MP_calcPixelStructureLight");
             texref::install(d.first);
             const int w = 30, h = 20;
             // The source values lie between 20000 and 39999. A result below 20000 and one above
             // 40000 therefore prove that the range was stretched, whatever the exact amount.
             Image src(size_t(w * h * 3));
             for (size_t i = 0; i < src.size(); ++i)
                 src[i] = (uint16_t)(20000 + (i * 37) % 20000);
             MP_Params p = texref::defaults(d.kernel, w, h);
             p.p[1][0] = 0.0f;
             // The driver is called directly with this block, not through runOnce, whose copy
             // would hide any change. The block is then compared with the untouched set: the
             // parameter floats byte by byte, and the two luminance limits on their own.
             MP_Params block = p;
             Image picture = src;
             EXPECT_EQ(d.driver(w, h, picture.data(), picture.data(), 6, 6, &block), 0);
             EXPECT_EQ(std::memcmp(block.p, p.p, sizeof(float) * 7 * MP_MAX_PARAMETERSETS), 0);
             EXPECT_EQ(block.lummin, p.lummin);
             EXPECT_EQ(block.lummax, p.lummax);
             // "Intensität" 0 leaves the colours, but the range is stretched.
             uint16_t lo = 65535, hi = 0;
             for (uint16_t v : picture) {
                 lo = std::min(lo, v);
                 hi = std::max(hi, v);
             }
             EXPECT_LT(lo, 20000);
             EXPECT_GT(hi, 40000);
             EXPECT_EQ(picture, texref::expected(d.kernel, src, w, h, p));
         }},
        {"ToneShadowsAndHighlightsAtZeroGainPoint999",
         [] {
             const texref::Driver& d = drv("MP_calcPixelStructureTone");
             texref::install(d.first);
             const int w = 20, h = 16;
             const Image src = fixtures::texturedRGB(w, h, 15);
             MP_Params p = texref::defaults(d.kernel, w, h);
             p.p[1][0] = 0.0f;
             p.p[5][0] = 0.0f;
             p.p[6][0] = 0.0f;
             // Even with these three controls at zero, toning keeps a small lift and gain: a unit
             // value of 0 becomes 0.000999 and 1 becomes 0.999999. Comparing with roundTrip would
             // fail here.
             const Image out = fxtest::run(d.driver, w, h, src, p, true, 2).image;
             for (size_t i = 0; i < src.size(); ++i)
                 ASSERT_EQ(out[i], fxtest::store(std::min(1.0f, (fxtest::unit(src[i]) + 0.001f) * 0.999f))) << i;
         }},
        {"MaskCurveAtZeroForDarkValuesLeavesTheShadows",
         [] {
             const float darkOff[6] = {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
             const int w = 16, h = 16;
             // 1000 of 65535 is about 0.015, at the dark end of the curve, where the mask is 0.
             // The texture must then have no effect on any pixel.
             const Image dark(size_t(w * h * 3), 1000);
             // The row that holds the mask curve differs: 7 for Tone, 5 for Double.
             for (auto [k, row] : {std::pair{"MP_calcPixelStructureTone", 7}, std::pair{"MP_calcPixelStructureDouble", 5}}) {
                 const texref::Driver& d = drv(k);
                 texref::install(d.first);
                 MP_Params p = texref::defaults(k, w, h);
                 texref::setCurve(p, row, darkOff);
                 EXPECT_EQ(fxtest::run(d.driver, w, h, dark, p, true, 2).image, roundTrip(dark)) << k;
             }
         }},
    };
    return cases;
}

// The parameter is the position in the case table, not the case itself.
class TextureEdge : public texref::TextureTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(TextureEdge, Holds) { edgeCases()[GetParam()].body(); }

// Names each test after its table entry instead of its number, so a filter still finds the case
// after rows are inserted or moved.
INSTANTIATE_TEST_SUITE_P(Texture, TextureEdge, ::testing::Range<size_t>(0, edgeCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return std::string(edgeCases()[i.param].name); });

// ---- what every driver shares ---------------------------------------------------------------------------------

class TextureDriver : public texref::TextureTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Looks the driver up by the kernel name on each call. It must return the table's own entry
    // and not a copy, because one test below recognises its driver by address.
    const texref::Driver& d() const { return *texref::find(GetParam()); }
};

TEST_P(TextureDriver, HostileControlsNeitherCrashNorWriteOutsideThePicture)
{
    texref::install(d().first);
    const int w = 21, h = 13;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float v : {1e9f, -1.0f, nan, -1e9f, std::numeric_limits<float>::infinity()}) {
        MP_Params p = texref::defaults(d().kernel, w, h);
        // Only the rows before the blend row are overwritten, 12 values in each. The rows from
        // there on keep their defaults, so the run goes through the normal blending.
        for (int row = 0; row < d().blendRow; ++row)
            for (int k = 0; k < 12; ++k)
                p.p[row][k] = v;
        // NaN is the only value that is not equal to itself, and it is passed on as it is. The
        // others lose their sign, so the scaling factor becomes huge, infinite or 1, but not
        // negative.
        p.previewscalingfactor = v == v ? std::fabs(v) : v;
        // The 30 extra values behind the picture act as a guard: any that no longer holds 4242
        // shows a write past the end.
        Image picture(size_t(w * h * 3) + 30, 4242);
        for (size_t i = 0; i < size_t(w * h * 3); ++i)
            picture[i] = (uint16_t)(i * 97);
        const int r = d().driver(w, h, picture.data(), picture.data(), 6, 6, &p);
        // Refusing the values and computing with them are both accepted. What counts is that the
        // driver returns and stays inside its picture.
        EXPECT_TRUE(r == 0 || r == -1) << v;
        for (size_t i = size_t(w * h * 3); i < picture.size(); ++i)
            ASSERT_EQ(picture[i], 4242) << v;
    }
}

TEST_P(TextureDriver, PendingCancelLeavesTheDestinationAndReturnsZero)
{
    texref::install(d().first);
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 16);
    // Set before the run, so the request is already pending when the driver starts.
    MP_UI_SetIsCalculatingCancelRequest(1);
    const fxtest::RunResult r = fxtest::run(d().driver, w, h, src, texref::defaults(d().kernel, w, h), false, 2, 999);
    // The request is global and would cancel the runs of later tests as well, so it is withdrawn
    // before the results are checked.
    MP_UI_SetIsCalculatingCancelRequest(0);
    // A cancelled run counts as no error, so it returns 0, in contrast to the -1 of a refused
    // slot.
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.image, Image(src.size(), 999));
}

TEST_P(TextureDriver, AllocationFailureLeavesTheDestination)
{
    const std::string k = d().kernel;
    texref::install(d().first);
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 17);
    MP_Params p = texref::defaults(k, w, h);
    // Toning needs no scratch picture; its texture turn fails instead. The fog
    // needs only its geometry tables, which fail as well.
    MP_SetAllocationLimit(64);
    const fxtest::RunResult r = fxtest::run(d().driver, w, h, src, p, false, 2, 333);
    // Back to 16 GiB, so that the following tests can allocate again. The ull suffix matters: 16
    // << 30 does not fit into a 32-bit int.
    MP_SetAllocationLimit(16ull << 30);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.image, Image(src.size(), 333));
}

TEST_P(TextureDriver, ResultDoesNotDependOnTheEffectRunBefore)
{
    texref::install(d().first);
    const int w = 33, h = 27;
    const Image src = fixtures::texturedRGB(w, h, 18);
    MP_Params p = texref::defaults(d().kernel, w, h);
    // The reference is taken before any other driver runs in this test.
    const Image fresh = fxtest::run(d().driver, w, h, src, p, false, 3).image;
    // Every other driver of the family first, each leaving its tables, scratch
    // picture and geometry buffers behind.
    for (const texref::Driver& other : texref::drivers()) {
        if (&other == &d())
            continue;
        texref::install(other.first);
        // The other drivers work at 50 x 41, larger than the 33 x 27 under test. Tables or buffers
        // reused without a check of their size would then show up as a different picture.
        MP_Params q = texref::defaults(other.kernel, 50, 41);
        fxtest::addGeometry(q, other.geometryRow);
        Image pic = fixtures::texturedRGB(50, 41, 19);
        // The result is ignored; the call is there for the state it leaves behind.
        other.driver(50, 41, pic.data(), pic.data(), 6, 6, &q);
        // Compared after each predecessor rather than once at the end, so the message names the
        // driver whose leftovers changed the result.
        EXPECT_EQ(fxtest::run(d().driver, w, h, src, p, false, 3).image, fresh) << "after " << other.kernel;
    }
}

TEST_P(TextureDriver, PreviewAndFullSizeShowTheSamePattern)
{
    // The same controls on a picture and on its half-size preview
    // (previewscalingfactor 0.5): the effect is placed by fractions of the
    // picture, so the preview's mean brightness follows the full size's.
    texref::install(d().first);
    // Both pictures have the same flat colour, so a difference in their means can only come from
    // the effect and not from scaling the content.
    const Image full = fixtures::uniformRGB(120, 80, 30000, 32000, 28000);
    const Image half = fixtures::uniformRGB(60, 40, 30000, 32000, 28000);
    MP_Params pf = texref::defaults(d().kernel, 120, 80);
    MP_Params ph = texref::defaults(d().kernel, 60, 40);
    ph.previewscalingfactor = 0.5f;
    const Image a = fxtest::run(d().driver, 120, 80, full, pf, false, 2).image;
    const Image b = fxtest::run(d().driver, 60, 40, half, ph, false, 2).image;
    double ma = 0.0, mb = 0.0;
    for (uint16_t v : a)
        ma += v;
    for (uint16_t v : b)
        mb += v;
    ma /= (double)a.size();
    mb /= (double)b.size();
    // The means run over all three channels together and may differ by 6 % of the full range,
    // about 3932 steps. This compares the overall strength, not the pattern pixel by pixel.
    EXPECT_NEAR(ma, mb, 0.06 * 65535.0);
}

// A new driver must be added here and to kCadences by hand, while the loops over texref::drivers()
// pick it up on their own. The 12 characters cut off are the shared prefix MP_calcPixel, which
// leaves names such as BokehBlur.
INSTANTIATE_TEST_SUITE_P(Texture, TextureDriver,
                         ::testing::Values("MP_calcPixelBokehBlur", "MP_calcPixelBokehLight", "MP_calcPixelTiltFog",
                                           "MP_calcPixelStructurePuzzle", "MP_calcPixelStructureWave",
                                           "MP_calcPixelStructureMetal", "MP_calcPixelStructurePaper",
                                           "MP_calcPixelStructureCrack", "MP_calcPixelStructureLinen",
                                           "MP_calcPixelStructureCloth", "MP_calcPixelStructureStone",
                                           "MP_calcPixelStructureTone", "MP_calcPixelStructureLight",
                                           "MP_calcPixelStructureDouble"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param).substr(12); });

}  // namespace

// ---- progress ------------------------------------------------------------------------------------------------

namespace {

// The message handler is a plain function without a user argument, so it finds its target through
// this pointer. It points to a vector local to the running test and is null otherwise.
std::vector<float>* s_messages = nullptr;
void recordMessage(int, float progress)
{
    if (s_messages)
        s_messages->push_back(progress);
}

// The expected rhythm of one kernel's progress reports. With a picture of 20 stripes, a value of 4
// means a report after stripes 1, 5, 9, 13 and 17.
struct Cadence {
    const char* kernel;
    int every;  // 0: the bokeh's two runs through the share
};

class TextureCadence : public texref::TextureTest, public ::testing::WithParamInterface<Cadence> {};

TEST_P(TextureCadence, ReportsTheStripesOfItsShare)
{
    const Cadence& c = GetParam();
    const texref::Driver& d = *texref::find(c.kernel);
    texref::install(d.first);
    // One thread makes the stripes finish in order. With several, the reports could arrive in any
    // sequence and the comparison by position would fail.
    ThreadCountScope one(1);
    // 20 stripes of 64 rows, 1280 in all. The picture is narrow because only the number of rows
    // matters here.
    const int w = 16, h = 64 * 20;
    const Image src = fixtures::texturedRGB(w, h, 21);
    Image dst(src.size());
    MP_Params p = texref::defaults(c.kernel, w, h);
    std::vector<float> messages;
    s_messages = &messages;
    C_SetMessageHandler(recordMessage);
    // The last two arguments are the start and the length of the share, so a finished fraction f
    // must be reported as 0.25 + f * 0.5, which stays between 0.25 and 0.75.
    ASSERT_EQ(MP_UI_executeKernel(c.kernel, w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p, 0, 0.25f, 0.5f),
              0);
    // The handler is taken off first and the pointer cleared after it, both before the vector ends
    // with the test.
    C_SetMessageHandler(nullptr);
    s_messages = nullptr;
    std::vector<float> want;
    // Both bokeh runs use the whole share, so the reports do not only rise: the gather goes from
    // 0.3125 up to 0.75, then the blend starts again at 0.275.
    if (c.every == 0) {
        // The gather over the 512 reduced rows in 8 stripes, then the blend
        // over the 1280 rows in 20, a report after each.
        for (int i = 1; i <= 8; ++i)
            want.push_back(0.25f + (float)i / 8.0f * 0.5f);
        for (int i = 1; i <= 20; ++i)
            want.push_back(0.25f + (float)i / 20.0f * 0.5f);
    } else {
        // The first stripe reports, then each one a full step later. With 4 this gives 0.275,
        // 0.375, 0.475, 0.575 and 0.675, with 8 only 0.275, 0.475 and 0.675. The end of the share,
        // 0.75, is not reported.
        for (int i = 0; i < 20; i += c.every)
            want.push_back(0.25f + (float)(i + 1) / 20.0f * 0.5f);
    }
    // The light structure's black and white point step reports after its own.
    if (std::string(c.kernel) == "MP_calcPixelStructureLight")
        messages.resize(std::min(messages.size(), want.size()));
    // An ASSERT, because the loop indexes both lists. The cut for the light structure above only
    // shortens, so too few reports still fail here.
    ASSERT_EQ(messages.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(messages[i], want[i], 1e-6f) << i;
}

const Cadence kCadences[] = {
    {"MP_calcPixelBokehBlur", 0},        {"MP_calcPixelBokehLight", 0},       {"MP_calcPixelTiltFog", 8},
    {"MP_calcPixelStructurePuzzle", 4},  {"MP_calcPixelStructureWave", 4},    {"MP_calcPixelStructureMetal", 4},
    {"MP_calcPixelStructurePaper", 4},   {"MP_calcPixelStructureCrack", 4},   {"MP_calcPixelStructureLinen", 4},
    {"MP_calcPixelStructureCloth", 4},   {"MP_calcPixelStructureStone", 4},   {"MP_calcPixelStructureTone", 4},
    {"MP_calcPixelStructureLight", 4},   {"MP_calcPixelStructureDouble", 4},
};
INSTANTIATE_TEST_SUITE_P(Texture, TextureCadence, ::testing::ValuesIn(kCadences),
                         [](const ::testing::TestParamInfo<Cadence>& i) { return std::string(i.param.kernel).substr(12); });

// ---- contact sheet ---------------------------------------------------------------------------------------------

// Every driver at its defaults on one generated scene changes it and gives the
// same picture twice. With HDRQ_TEXTURE_SHEET naming a file, the results are
// also written side by side into it as an 8-bit binary PPM (the source first).
class TextureSheet : public texref::TextureTest {};

TEST_F(TextureSheet, EveryDriverAtItsDefaultsChangesTheScene)
{
    const int w = 160, h = 120;
    Image src((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t* px = &src[((size_t)y * w + x) * 3];
            // Bright discs on a 40 pixel grid, with all pixels nearer than 4 to the centre: 4 x 3
            // of them in this picture. They give the light effects highlights to work on.
            const bool spot = (x % 40 - 20) * (x % 40 - 20) + (y % 40 - 20) * (y % 40 - 20) < 16;
            // The gradients peak at 39800, 41700 and 47800, so they fit into 16 bits and stay
            // darker than the spots in every channel.
            px[0] = spot ? 65000 : (uint16_t)(8000 + 200 * x);
            px[1] = spot ? 64000 : (uint16_t)(6000 + 300 * y);
            px[2] = spot ? 60000 : (uint16_t)(20000 + 100 * (x + y));
        }
    std::vector<Image> sheet{src};
    for (const texref::Driver& d : texref::drivers()) {
        texref::install(d.first);
        const MP_Params p = texref::defaults(d.kernel, w, h);
        const Image a = fxtest::run(d.driver, w, h, src, p, true, 4).image;
        const Image b = fxtest::run(d.driver, w, h, src, p, true, 4).image;
        EXPECT_EQ(a, b) << d.kernel;
        // Compared with the converted source: against the source itself, rounding alone could pass
        // for an effect.
        EXPECT_NE(a, roundTrip(src)) << d.kernel;
        sheet.push_back(a);
    }
    // Without the variable, or with an empty one, the test ends here with its checks done and
    // writes nothing.
    const char* path = std::getenv("HDRQ_TEXTURE_SHEET");
    if (!path || !*path)
        return;
    // Rounded up to full rows: 15 pictures need 3 rows, 16 need 4. Cells without a picture keep
    // the dark grey 40 from the fill.
    const int columns = 5, rows = ((int)sheet.size() + columns - 1) / columns;
    std::vector<unsigned char> ppm((size_t)w * columns * h * rows * 3, 40);
    for (size_t k = 0; k < sheet.size(); ++k) {
        // Picture 7, for example, goes to column 2 of row 1, with its corner at x = 320, y = 120.
        const int ox = (int)(k % columns) * w, oy = (int)(k / columns) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    ppm[(((size_t)(oy + y) * w * columns) + ox + x) * 3 + c] = sheet[k][((size_t)y * w + x) * 3 + c] >> 8;
    }
    // Opened in binary mode, since text mode on Windows would expand each byte 10 into two and
    // shift the pixels after it.
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "P6\n%d %d\n255\n", w * columns, h * rows);
    std::fwrite(ppm.data(), 1, ppm.size(), f);
    std::fclose(f);
}

}  // namespace
