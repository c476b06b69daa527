/*
 * Runs the painting-effects pass on small synthetic pictures and compares the 16-bit result with
 * the source, fixed numbers or a second run. Scene owns the picture and mask buffers and fills the
 * parameter block that points into them; a test sets masks, brush, texture or composite fields
 * there, calls MP_UI_CalcSPEffects and reads the destination. Standard masks, texture masks and
 * composites have their own field groups in that block. Lookup tables, texture slots, the
 * allocation limit and the timing flag live outside the block, so the fixture, TextureSlot or the
 * test itself has to set them and put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "painting/MP_calc_sepa_effects.h"

namespace {

// A painting block over owned pictures and masks.
struct Scene {
    // W and H size the pictures, MW and MH the masks. Tests use equal sizes, half-size masks, or 0
    // x 0 for no mask area.
    int W, H, MW, MH;
    std::vector<uint16_t> hdr, src, dst;
    std::vector<std::vector<uint16_t>> std_;
    // Holds raw pointers into the vectors above. Copying a Scene would leave the copy's block
    // pointing at the first object's buffers, so tests build a second Scene from the same seed
    // instead; equal seeds and sizes give equal pictures.
    SSePa_Data d;

    Scene(int w, int h, int mw, int mh, uint32_t seed = 1)
        : W(w), H(h), MW(mw), MH(mh), hdr(fixtures::texturedRGB(w, h, seed + 100)), src(fixtures::texturedRGB(w, h, seed)),
          dst((size_t)w * h * 3, 0), std_(SEPA_STD_MASKS)
    {
        // The destination starts as zeros, unlike the textured source, so a test that finds dst
        // equal to src also proves that the pass wrote the unpainted pixels.
        d.iImageWidth = w;
        d.iImageHeight = h;
        d.iMaskWidth = mw;
        d.iMaskHeight = mh;
        d.pHDRImage = hdr.data();
        d.pSourceImage = src.data();
        d.pDestImage = dst.data();
    }
    // Standard mask of a slot, filled with a value, active at full intensity.
    std::vector<uint16_t>& mask(int slot, uint16_t value, float intensity = 1.0f)
    {
        // assign may move the storage, so the pointer in the block is taken after it. Callers may
        // change values through the returned reference, but resizing it would leave pStdMask
        // dangling.
        std_[slot].assign((size_t)MW * MH, value);
        d.pStdMask[slot] = std_[slot].data();
        d.iStdActive[slot] = 1;
        d.fStdIntensity[slot] = intensity;
        return std_[slot];
    }
    // From here on the result lands in src, and the dst vector keeps its zeros. Compare against
    // src after the call.
    void inPlace() { d.pDestImage = d.pSourceImage; }
    // A soft gradient mask over every enabled slot.
    void allEnabled()
    {
        // Slots 0, 5 and 7 are left out; a test that wants them adds them with mask(). Intensities
        // run from 0.4 (slots 1 and 6) to 0.7 (slots 4 and 9), so no slot works at full strength.
        // The modulo keeps the sum within 16 bits: with MW 60 and slot 2, x 30 gives 32767 in row
        // 0 and 32767 + 1954 = 34721 in row 1.
        for (int slot : {1, 2, 3, 4, 6, 8, 9}) {
            auto& m = mask(slot, 0, 0.3f + 0.1f * (slot % 5));
            for (int y = 0; y < MH; ++y)
                for (int x = 0; x < MW; ++x) m[(size_t)y * MW + x] = (uint16_t)((x * 65535 / MW + y * 977 * slot) % 65536);
        }
    }
};

// Shared base of the tests that run the pass. The base fixture is set up first, then the lookup
// tables. The timing output is switched off before each test, so the one test that turns it on
// cannot affect the ones after it.
class SePaEffects : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
        MP_UI_SetShowExexcuteKernelOutput(0);
    }
};

// A flat source under a full mask must give a flat result, which is why one pixel is compared with
// the reference number and the others only with that pixel. From 32768, slot 1 darkens to exactly
// 4079, while slot 2 brightens to about 55120 with a tolerance of 5.
TEST_F(SePaEffects, ExposureSlotsAtFullStrength)
{
    for (int slot : {1, 2}) {
        Scene s(8, 8, 8, 8);
        std::fill(s.src.begin(), s.src.end(), (uint16_t)32768);
        s.mask(slot, 65535);
        ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
        if (slot == 1)
            EXPECT_EQ(s.dst[0], 4079);
        else
            EXPECT_NEAR(s.dst[0], 55120, 5);
        EXPECT_TRUE(std::all_of(s.dst.begin(), s.dst.end(), [&](uint16_t v) { return v == s.dst[0]; }));
    }
}

class SePaEffectsSlot : public SePaEffects, public ::testing::WithParamInterface<int> {};

// Runs once for each standard slot. Half of the mask is zero and the other half 40000, so one run
// shows both that the slot does something and that it leaves unmasked pixels exactly as they were,
// without a rounding step from a conversion there and back.
TEST_P(SePaEffectsSlot, ZeroMaskLeavesPixelsBitIdentical)
{
    Scene s(64, 48, 64, 48, 3);
    auto& m = s.mask(GetParam(), 0);
    // Only the right half is painted.
    for (int y = 0; y < 48; ++y)
        for (int x = 32; x < 64; ++x) m[(size_t)y * 64 + x] = 40000;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    // These count channel values, not pixels, so one pixel can add up to 3.
    int changedLeft = 0, changedRight = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = ((size_t)y * 64 + x) * 3 + c;
                (x < 32 ? changedLeft : changedRight) += s.dst[i] != s.src[i];
            }
    EXPECT_EQ(changedLeft, 0);
    EXPECT_GT(changedRight, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSlots, SePaEffectsSlot, ::testing::Range(0, SEPA_STD_MASKS));

// The mask has half the picture's width and height. Mask point (5, 7) must drive picture columns
// 10 and 11 in rows 14 and 15 and nothing else, so mask values are not smoothed between
// neighbouring points.
TEST_F(SePaEffects, HalfResolutionMaskDrives2x2Blocks)
{
    Scene s(40, 30, 20, 15);
    auto& m = s.mask(1, 0);
    m[(size_t)7 * 20 + 5] = 65535;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const size_t i = ((size_t)y * 40 + x) * 3;
            const bool inBlock = (x == 10 || x == 11) && (y == 14 || y == 15);
            EXPECT_EQ(s.dst[i] != s.src[i], inBlock) << x << "," << y;
        }
}

// bx and by are in mask pixels, the expected rectangle in picture pixels with x1 and y1 exclusive.
// With a 50 x 40 mask on a 100 x 80 picture, brush (25, 20) lies at (50, 40), and size 10/512
// reaches 10 mask pixels or 20 picture pixels each way, giving 30..70 by 20..60.
struct RectCase {
    const char* name;
    int bx, by;
    float size;
    int x0, y0, x1, y1;
};
// GoogleTest finds this overload through the namespace of the argument type, so it must stay
// beside the struct. Without it a failing case would be printed as raw bytes, including the
// address held in name.
void PrintTo(const RectCase& c, std::ostream* os)
{
    printFields(os, c.name, c.bx, c.by, c.size, c.x0, c.y0, c.x1, c.y1);
}

class SePaEffectsRect : public SePaEffects, public ::testing::WithParamInterface<RectCase> {};

// Checks the limit twice: first the rectangle as calculated, then the pixels the pass really
// wrote. The mask is full everywhere, so only the brush can keep a pixel untouched.
TEST_P(SePaEffectsRect, BrushLimitsTheWork)
{
    const RectCase c = GetParam();
    Scene s(100, 80, 50, 40);
    s.mask(1, 65535);
    // Darkening never yields full white, so it marks the untouched pixels.
    std::fill(s.dst.begin(), s.dst.end(), (uint16_t)65535);
    s.d.iBrushX = c.bx;
    s.d.iBrushY = c.by;
    s.d.fBrushSizeRel = c.size;
    int x0, y0, x1, y1;
    MP_SPEffectsRect(&s.d, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, c.x0) << c.name;
    EXPECT_EQ(y0, c.y0) << c.name;
    EXPECT_EQ(x1, c.x1) << c.name;
    EXPECT_EQ(y1, c.y1) << c.name;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
            const size_t i = ((size_t)y * 100 + x) * 3;
            if (in) {
                EXPECT_NE(s.dst[i], 65535) << c.name << " " << x << "," << y;
            } else {
                EXPECT_EQ(s.dst[i], 65535) << c.name << " " << x << "," << y;
            }
        }
}

// A brush x of -1 selects the whole picture whatever the size. Near the edge, (2, 38) maps to (4,
// 76), and 4 - 20 and 76 + 20 are clipped to 0 and 80. A size under one mask pixel and a NaN size
// both end in an empty rectangle at the brush position, not in the whole picture.
INSTANTIATE_TEST_SUITE_P(
    Brushes, SePaEffectsRect,
    ::testing::Values(RectCase{"whole", -1, 5, 0.1f, 0, 0, 100, 80},
                      RectCase{"centre", 25, 20, 10.0f / 512, 30, 20, 70, 60},
                      RectCase{"clipped at the edge", 2, 38, 10.0f / 512, 0, 56, 24, 80},
                      RectCase{"below one pixel", 25, 20, 0.9f / 512, 50, 40, 50, 40},
                      RectCase{"not finite", 25, 20, NAN, 50, 40, 50, 40},
                      RectCase{"huge", 25, 20, 1e30f, 0, 0, 100, 80}));

TEST_F(SePaEffects, NoMasksCopiesOnly)
{
    Scene s(30, 20, 0, 0);
    // Scene::mask would size its buffer by MW * MH, which is 0 here, so the test brings its own
    // mask. It is active and full, yet must not be used, because the mask size in the block is 0 x
    // 0.
    std::vector<uint16_t> m(30 * 20, 65535);
    s.d.pStdMask[1] = m.data();
    s.d.iStdActive[1] = 1;
    s.d.fStdIntensity[1] = 1.0f;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    EXPECT_EQ(s.dst, s.src);
    // With a brush position set, even the copy is limited to the brush rectangle. That rectangle
    // is empty without a mask size, so the 3s written below must survive.
    s.d.iBrushX = s.d.iBrushY = 5;
    s.d.fBrushSizeRel = 0.5f;
    std::fill(s.dst.begin(), s.dst.end(), (uint16_t)3);
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    EXPECT_TRUE(std::all_of(s.dst.begin(), s.dst.end(), [](uint16_t v) { return v == 3; }));
}

struct SkipCase {
    int active;
    float intensity;
};
void PrintTo(const SkipCase& c, std::ostream* os) { printFields(os, c.active, c.intensity); }

// A slot counts as active only when its flag is exactly 1; the cases 2 and -1 are skipped like 0.
// The intensity must be above zero, and NaN is treated as if it were not. Skipping still copies
// the source to the destination.
class SePaEffectsSkip : public SePaEffects, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SePaEffectsSkip, InactiveOrZeroIntensityIsSkipped)
{
    Scene s(16, 16, 16, 16);
    s.mask(2, 65535, GetParam().intensity);
    s.d.iStdActive[2] = GetParam().active;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    EXPECT_EQ(s.dst, s.src);
}

INSTANTIATE_TEST_SUITE_P(Flags, SePaEffectsSkip,
                         ::testing::Values(SkipCase{0, 1.0f}, SkipCase{2, 1.0f}, SkipCase{-1, 1.0f},
                                           SkipCase{1, 0.0f}, SkipCase{1, -0.5f}, SkipCase{1, NAN}));

// Both scenes use seed 7 and so start from equal pictures. An effect that reads neighbouring
// pixels already overwritten in place would make the two results differ. The last check makes sure
// the masks changed something, as two plain copies would also be equal.
TEST_F(SePaEffects, InPlaceEqualsSeparateDestination)
{
    Scene a(120, 90, 60, 45, 7);
    a.allEnabled();
    ASSERT_EQ(MP_UI_CalcSPEffects(&a.d), 0);
    Scene b(120, 90, 60, 45, 7);
    b.allEnabled();
    b.inPlace();
    ASSERT_EQ(MP_UI_CalcSPEffects(&b.d), 0);
    EXPECT_EQ(a.dst, b.src);
    EXPECT_NE(a.dst, a.src);
}

TEST_F(SePaEffects, IdenticalOnOneTwoAndEightThreads)
{
    std::vector<uint16_t> ref;
    // One thread has to come first, because its result becomes the reference for 2 and 8. The
    // sizes are uneven on purpose of the check: 101 rows against 51 mask rows leave the last mask
    // row covering a single picture row. Slots 0, 5 and 7 join those from allEnabled, so ten slots
    // take part.
    for (int threads : {1, 2, 8}) {
        // Must be a named object: a temporary would be destroyed at the end of this statement,
        // before the pass runs.
        ThreadCountScope scope(threads);
        Scene s(150, 101, 75, 51, 9);
        s.allEnabled();
        s.mask(0, 30000);
        s.mask(5, 50000);
        s.mask(7, 20000);
        ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
        if (threads == 1)
            ref = s.dst;
        else
            EXPECT_EQ(s.dst, ref) << threads;
    }
}

TEST_F(SePaEffects, SharpenBesideBlackLeavesTheBlackPixel)
{
    Scene s(9, 9, 9, 9);
    std::fill(s.src.begin(), s.src.end(), (uint16_t)50000);
    // One black pixel at (4, 4), the centre of a flat 9 x 9 picture. The corner read at the end is
    // four pixels away in both directions and stands for the flat area.
    for (int c = 0; c < 3; ++c) s.src[(4 * 9 + 4) * 3 + c] = 0;
    s.mask(6, 65535);
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(s.dst[(4 * 9 + 4) * 3 + c], 0);
    // Its neighbours are sharpened (brighter than their flat value or clipped).
    EXPECT_GE(s.dst[(4 * 9 + 3) * 3], 50000);
    // A flat area only goes through the float conversion.
    EXPECT_EQ(s.dst[0], (uint16_t)(int)(50000.0f / 65535.0f * 65535.0f));
}

// Grey has no colour to strengthen, so it must come back exactly as 30000. In the second pixel the
// channels are driven apart until the largest clips at 65535 and the smallest at 0, which shows
// that results are clamped and do not wrap round in 16 bits.
TEST_F(SePaEffects, ColourOnGreyAndSaturatedPixels)
{
    Scene s(2, 1, 2, 1);
    const uint16_t px[6] = {30000, 30000, 30000, 60000, 30000, 1000};
    std::copy(px, px + 6, s.src.begin());
    s.mask(3, 65535);
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    EXPECT_EQ(s.dst[0], 30000);
    EXPECT_EQ(s.dst[1], 30000);
    EXPECT_EQ(s.dst[2], 30000);
    EXPECT_EQ(s.dst[3], 65535);
    EXPECT_EQ(s.dst[5], 0);
}

// Result codes: -2 for a missing block or picture, -1 when memory runs out. After the memory
// failure the destination must still hold its 9s, so allocation has to succeed before the first
// pixel is written.
TEST_F(SePaEffects, Failures)
{
    Scene s(20, 20, 20, 20);
    s.mask(1, 65535);
    EXPECT_EQ(MP_UI_CalcSPEffects(nullptr), -2);
    for (int which = 0; which < 3; ++which) {
        // A copy of the block shares the same buffers, so each round clears just one pointer and
        // s.d stays complete for the memory check below.
        SSePa_Data d = s.d;
        (which == 0 ? d.pHDRImage : which == 1 ? d.pSourceImage : d.pDestImage) = nullptr;
        EXPECT_EQ(MP_UI_CalcSPEffects(&d), -2);
    }
    std::fill(s.dst.begin(), s.dst.end(), (uint16_t)9);
    MP_SetAllocationLimit(1000);
    // EXPECT rather than ASSERT, since ASSERT would leave the test on failure before the limit is
    // raised again.
    EXPECT_EQ(MP_UI_CalcSPEffects(&s.d), -1);
    MP_SetAllocationLimit(16ull << 30);
    EXPECT_TRUE(std::all_of(s.dst.begin(), s.dst.end(), [](uint16_t v) { return v == 9; }));
}

// ---- textures ------------------------------------------------------------------------------------

constexpr int kSlot = 1017;  // a free texture slot

// Fills the texture slot for the lifetime of the object and empties it on destruction. The
// destructor body runs before texels is freed, so the slot is emptied while its data still exists.
// The remainder term breaks the regular pattern: x 2, y 3, channel 1 gives 74 + 273 + 50 + 6 =
// 403, stored as 147.
struct TextureSlot {
    std::vector<unsigned char> texels;
    int w, h;
    TextureSlot(int tw, int th) : texels((size_t)tw * th * 3), w(tw), h(th)
    {
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                for (int c = 0; c < 3; ++c)
                    texels[((size_t)y * tw + x) * 3 + c] = (unsigned char)((x * 37 + y * 91 + c * 50 + (x * y) % 23) & 255);
        MP_UI_SetTextureData(kSlot, tw, th, texels.data(), 3);
    }
    ~TextureSlot() { MP_UI_SetTextureData(kSlot, 0, 0, nullptr, 0); }
    int lum(int x, int y) const
    {
        // C++ keeps the sign in a remainder, so the width is added before the second modulo: x -3
        // in a width of 64 gives -3, then 61.
        x = ((x % w) + w) % w;
        y = ((y % h) + h) % h;
        const unsigned char* p = &texels[((size_t)y * w + x) * 3];
        return (p[0] + p[1] + p[2]) / 3;
    }
};

// half is the reach of the window to each side, shift the scaling of its sums. Both step up
// between widths 499 and 500: from 3 and 4 to 4 and 5. One side of the window then holds 4 * 9 =
// 36 values where it held 3 * 7 = 21.
struct ReliefCase {
    int tw, th;
    int half, shift;
};
void PrintTo(const ReliefCase& c, std::ostream* os) { printFields(os, c.tw, c.th, c.half, c.shift); }

class SePaTextureRelief : public SePaEffects, public ::testing::WithParamInterface<ReliefCase> {};

TEST_P(SePaTextureRelief, WindowAndShiftFollowTheWidthAndWrap)
{
    const ReliefCase c = GetParam();
    ASSERT_EQ(MP_SPReliefHalfWidth(c.tw), c.half);
    TextureSlot tex(c.tw, c.th);
    Scene s(8, 8, 8, 8);
    s.d.iTXT_TextureIdx[2] = kSlot;
    const unsigned char* relief = MPPreUV_CalcSPEffects_Texture(&s.d, 2);
    ASSERT_NE(relief, nullptr);
    // The first two points are opposite corners and the others lie near an edge or in the middle,
    // so the window wraps round the texture in both directions.
    const int pts[][2] = {{0, 0}, {c.tw - 1, c.th - 1}, {1, c.th - 2}, {c.tw / 2, c.th / 2}, {c.tw - 2, 3}};
    for (const auto& p : pts) {
        // gx is the brightness right of the point minus that left of it, gy the same for below
        // minus above; the centre column or row adds nothing.
        int gx = 0, gy = 0;
        for (int dy = -c.half; dy <= c.half; ++dy)
            for (int dx = -c.half; dx <= c.half; ++dx) {
                const int l = tex.lum(p[0] + dx, p[1] + dy);
                gx += (dx > 0) - (dx < 0) ? ((dx > 0) ? l : -l) : 0;
                gy += (dy > 0) - (dy < 0) ? ((dy > 0) ? l : -l) : 0;
            }
        // Three bytes per texel: horizontal slope, brightness, vertical slope. Slopes are centred
        // on 128 and clamped to 1..255. The shift rounds negative sums downwards: with shift 4, a
        // sum of 100 gives 6 and stores 134, while -100 gives -7 and stores 121.
        const unsigned char* r = relief + ((size_t)p[1] * c.tw + p[0]) * 3;
        EXPECT_EQ(r[1], tex.lum(p[0], p[1]));
        EXPECT_EQ(r[0], 128 + std::clamp(gx >> c.shift, -127, 127)) << p[0] << "," << p[1];
        EXPECT_EQ(r[2], 128 + std::clamp(gy >> c.shift, -127, 127)) << p[0] << "," << p[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SePaTextureRelief,
                         ::testing::Values(ReliefCase{64, 40, 3, 4}, ReliefCase{499, 7, 3, 4},
                                           ReliefCase{500, 9, 4, 5}, ReliefCase{600, 12, 4, 5}));

TEST_F(SePaEffects, TextureMaskPaintsOnlyWhereMasked)
{
    TextureSlot tex(64, 64);
    Scene s(80, 60, 40, 30);
    std::vector<uint16_t> m(40 * 30, 0);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x) m[(size_t)y * 40 + x] = 50000;
    s.d.pTxtMask[3] = m.data();
    s.d.iTxtActive[3] = 1;
    s.d.fTxtIntensity[3] = 1.0f;
    s.d.fTXT_Scale[3] = 2.0f;
    s.d.fTXT_Specularity[3] = 10.0f;
    s.d.fTXT_Luminance[3] = 1.0f;
    s.d.fTXT_ImageStructure[3] = 1.0f;
    s.d.fTXT_DistortV[3] = 0.5f;
    s.d.fTXT_ColorSource[3] = 0.5f;

    // Without a texture number the mask is skipped.
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    EXPECT_EQ(s.dst, s.src);

    s.d.iTXT_TextureIdx[3] = kSlot;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    // Mask columns 10 to 29 and rows 10 to 19 cover picture columns 20 to 59 and rows 20 to 39,
    // which is 800 pixels. Only red is compared, once per pixel, so the check below asks for more
    // than half of them to change.
    int outside = 0, inside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const size_t i = ((size_t)y * 80 + x) * 3;
            const bool masked = x >= 20 && x < 60 && y >= 20 && y < 40;
            (masked ? inside : outside) += s.dst[i] != s.src[i];
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 400);

    // An empty slot changes nothing.
    MP_UI_SetTextureData(kSlot, 0, 0, nullptr, 0);
    // A fresh zeroed destination, because s.dst still holds the painted result. Equality with the
    // source then proves a full copy.
    std::vector<uint16_t> again((size_t)80 * 60 * 3, 0);
    s.d.pDestImage = again.data();
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    EXPECT_EQ(again, s.src);
}

TEST_F(SePaEffects, TexturePassIsIdenticalOnOneAndEightThreads)
{
    TextureSlot tex(32, 48);
    std::vector<uint16_t> ref;
    for (int threads : {1, 8}) {
        ThreadCountScope scope(threads);
        Scene s(90, 70, 90, 70, 4);
        std::vector<uint16_t> m(90 * 70, 65535);
        s.d.pTxtMask[0] = m.data();
        s.d.iTxtActive[0] = 1;
        s.d.fTxtIntensity[0] = 0.7f;
        s.d.iTXT_TextureIdx[0] = kSlot;
        s.d.fTXT_Scale[0] = 1.0f;
        s.d.fTXT_Specularity[0] = 1.0f;
        s.d.fTXT_Luminance[0] = 1.0f;
        s.d.fTXT_ColorSource[0] = 0.2f;
        ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
        if (threads == 1)
            ref = s.dst;
        else
            EXPECT_EQ(s.dst, ref);
    }
}

TEST(SePaTexturePhong, ExponentFromSizesAndSpecularity)
{
    // Worked out, the expected exponents are about 1.2 for specularity 1 and about 52.2 for 256. A
    // negative specularity only has to give a finite number.
    EXPECT_FLOAT_EQ(MP_SPTexturePhongExponent(100, 100, 100, 100, 1.0f), 10000.0f / 10001.0f * 0.2f + 1.0f);
    EXPECT_FLOAT_EQ(MP_SPTexturePhongExponent(100, 100, 100, 100, 256.0f), 10000.0f / 10001.0f * 256.0f * 0.2f + 1.0f);
    EXPECT_TRUE(std::isfinite(MP_SPTexturePhongExponent(100, 100, 100, 100, -5.0f)));
}

// ---- composites ------------------------------------------------------------------------------------

struct CurveCase {
    float luminance, exponent;
};
void PrintTo(const CurveCase& c, std::ostream* os) { printFields(os, c.luminance, c.exponent); }

// Uses the plain GoogleTest base, since the function under test takes one number and needs no
// engine state.
class SePaCompositeCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(SePaCompositeCurve, ExponentOfTheBrightness)
{
    EXPECT_NEAR(MP_SPCompositeCurveExponent(GetParam().luminance), GetParam().exponent, 1e-5);
}

// The expected values fit (2 - l) squared below 1 and 1 - 0.75 * (l - 1) above it: 0.5 gives 1.5 *
// 1.5 = 2.25, and 1.5 gives 0.625. Both meet at exponent 1 for a brightness of 1.
INSTANTIATE_TEST_SUITE_P(Luminance, SePaCompositeCurve,
                         ::testing::Values(CurveCase{1.0f, 1.0f}, CurveCase{0.1f, 3.61f}, CurveCase{1.9f, 0.325f},
                                           CurveCase{0.5f, 2.25f}, CurveCase{1.5f, 0.625f}));

// Adds one active composite in slot 1 with a full mask at picture size and neutral zoom,
// brightness and aspect. The picture is a single colour, so any pixel taken from it is recognised
// by its value alone.
struct CompositeScene : Scene {
    std::vector<uint16_t> cmask, picture;
    CompositeScene(int w, int h) : Scene(w, h, w, h), cmask((size_t)w * h, 65535), picture(fixtures::uniformRGB(w, h, 50000, 10000, 30000))
    {
        d.pComMask[1] = cmask.data();
        d.pComImage[1] = picture.data();
        d.iComActive[1] = 1;
        d.fComIntensity[1] = 1.0f;
        d.fCOM_Zoom[1] = 1.0f;
        d.fCOM_Luminance[1] = 1.0f;
        d.fCOM_Aspect[1] = 1.0f;
    }
};

TEST_F(SePaEffects, CompositeZoomedOutShowsTheCheckerboard)
{
    CompositeScene s(128, 96);
    s.d.fCOM_Zoom[1] = 0.5f;  // the picture covers an eighth of each side
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    // The blend weight comes to 16383, so the source term below is multiplied by 0 and only the
    // checkerboard value remains, scaled by 16383 / 16384. The products stay under 2^31.
    const int b = (65535 * 16384) >> 16;
    for (int y = 0; y < 96; y += 5)
        for (int x = 0; x < 128; x += 3) {
            const float u = (((float)x / 128 - 0.5f) * 8.0f + 0.5f) * 128;
            const float v = (((float)y / 96 - 0.5f) * 8.0f + 0.5f) * 96;
            // Skips the pixels the picture covers, columns 56 to 71 and rows 42 to 53. At x 0 the
            // formula gives u = -448, far outside, so the checkerboard is expected there. Its
            // squares are 16 pixels wide: (0, 0) expects table entry 20000, (18, 0) entry 40000.
            if (u >= 0 && u <= 127 && v >= 0 && v <= 95) continue;
            const int checker = ((x >> 4) & 1) == ((y >> 4) & 1) ? 20000 : 40000;
            const size_t i = ((size_t)y * 128 + x) * 3;
            for (int c = 0; c < 3; ++c) {
                const int expect = (s.src[i + c] * (16383 - b) + b * MP_itemp_table[checker]) >> 14;
                ASSERT_EQ(s.dst[i + c], expect) << x << "," << y;
            }
        }
    // The centre shows the picture.
    const size_t centre = ((size_t)48 * 128 + 64) * 3;
    EXPECT_NEAR(s.dst[centre], 50000, 10);
    EXPECT_NEAR(s.dst[centre + 1], 10000, 10);
}

TEST_F(SePaEffects, CompositeTilingRepeatsThePicture)
{
    CompositeScene s(64, 64);
    // The same zoom as in the checkerboard test. With tiling on, no pixel may show the
    // checkerboard, so the whole destination must carry the picture's colour.
    s.d.fCOM_Zoom[1] = 0.5f;
    s.d.iCOM_Tiling[1] = 1;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    for (size_t i = 0; i < s.dst.size(); i += 3) {
        EXPECT_NEAR(s.dst[i], 50000, 10);
        EXPECT_NEAR(s.dst[i + 2], 30000, 10);
    }
}

TEST_F(SePaEffects, CompositeNeedsMaskPictureAndActiveFlag)
{
    CompositeScene s(32, 32);
    s.d.pComImage[1] = nullptr;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    EXPECT_EQ(s.dst, s.src);
    s.d.pComImage[1] = s.picture.data();
    s.d.iComActive[1] = 0;
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    EXPECT_EQ(s.dst, s.src);
}

}  // namespace

namespace {

// Running both slots at once must equal two separate runs, the second fed with the first one's
// result. Swapping the slot order, or letting slot 2 read the untouched source, would break the
// equality.
TEST_F(SePaEffects, LaterSlotsSeeTheEarlierSlotsResult)
{
    // Darkening (slot 1) runs before brightening (slot 2).
    Scene both(32, 24, 16, 12, 5);
    both.mask(1, 50000, 0.8f);
    both.mask(2, 30000, 0.6f);
    ASSERT_EQ(MP_UI_CalcSPEffects(&both.d), 0);

    Scene first(32, 24, 16, 12, 5);
    first.mask(1, 50000, 0.8f);
    ASSERT_EQ(MP_UI_CalcSPEffects(&first.d), 0);
    Scene second(32, 24, 16, 12, 5);
    second.src = first.dst;
    // The assignment above may have replaced the vector's storage, so the pointer is taken again.
    // The HDR picture needs no change, as seed 5 gives the same one in each scene.
    second.d.pSourceImage = second.src.data();
    second.mask(2, 30000, 0.6f);
    ASSERT_EQ(MP_UI_CalcSPEffects(&second.d), 0);
    EXPECT_EQ(both.dst, second.dst);
}

TEST_F(SePaEffects, TimingLinesWithTheKernelOutputFlag)
{
    Scene s(16, 16, 16, 16);
    s.mask(6, 40000);
    s.mask(5, 40000);
    // The flag has to be on before the pass starts, and capturing has to surround the call, or the
    // lines would go to the real output. Slot 6 must report its time as Sharpen, followed by a
    // line for the whole pass.
    MP_UI_SetShowExexcuteKernelOutput(1);
    testing::internal::CaptureStdout();
    ASSERT_EQ(MP_UI_CalcSPEffects(&s.d), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" ms - MP_CalcSPEffects_Sharpen \r\n"), std::string::npos);
    EXPECT_NE(out.find(" ms - MP_UI_CalcSPEffects Full \r\n"), std::string::npos);
    EXPECT_EQ(out.find("OriginalColor"), std::string::npos);  // that slot prints no line
}

}  // namespace
