// The noise floor of the de-ghosting coders: on noise-free brackets the
// codes and the painted marks are exactly those of the plain coders (checked
// against fingerprints taken from them), on noisy frames the estimated noise
// band makes near-threshold pixels uncertain without touching clear features.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <vector>

#include "EngineFixture.h"
#include "GhostBracket.h"
#include "core/MP_calc.h"
#include "hdr/MP_calc_deghost.h"

namespace {

// The sum of four uniform numbers 0 ... 7 less its mean: about normal.
int fourUniformNoise(uint32_t& state)
{
    int s = 0;
    for (int k = 0; k < 4; ++k) {
        state = state * 1664525u + 1013904223u;
        s += int(state >> 29);
    }
    return s - 14;
}

uint64_t fnv(uint64_t h, const void* data, size_t bytes)
{
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// mode 0..3: local method, 4: global thresholds.
void SetMode(int mode)
{
    MP_UI_SetDeGhostLocalMode(mode < 4 ? 1 : 0);
    MP_UI_SetDeGhostLocalMethod(mode < 4 ? mode : 0);
}

void Code(int mode, const uint16_t* image, uint8_t* codes, int w, int h)
{
    float lo = 0.0f, hi = 0.0f;
    if (mode < 4)
        MP_convertToDeGhostMTBlocal(image, codes, w, h, &lo, &hi);
    else
        MP_convertToDeGhostMTB(image, codes, w, h, &lo, &hi);
}

// Fingerprint of every frame's codes and of the marks painted into its
// preview-size and full-size maps against the frame at `master`.
uint64_t Fingerprint(const fixtures::GhostBracket& b, int mode, float strength, int master)
{
    SetMode(mode);
    const int w = b.width, h = b.height, fw = w * 2, fh = h * 2;
    std::vector<uint8_t> ref(size_t(w) * h), codes(size_t(w) * h);
    Code(mode, b.exposures[size_t(master)].data(), ref.data(), w, h);
    uint64_t f = fnv(1469598103934665603ull, ref.data(), ref.size());
    for (size_t i = 0; i < b.exposures.size(); ++i) {
        if (int(i) == master)
            continue;
        Code(mode, b.exposures[i].data(), codes.data(), w, h);
        f = fnv(f, codes.data(), codes.size());
        std::vector<int16_t> map(size_t(w) * h, 0), full(size_t(fw) * fh, 0);
        const int result = MP_CalcDeGhost(w, h, fw, fh, b.exposures[i].data(), ref.data(), strength, map.data(),
                                          full.data());
        f = fnv(f, &result, sizeof result);
        f = fnv(f, map.data(), map.size() * 2);
        f = fnv(f, full.data(), full.size() * 2);
    }
    return f;
}

fixtures::GhostBracketOptions NoiseFree(int bits, bool withDisc)
{
    fixtures::GhostBracketOptions o;
    o.width = 240;
    o.height = 160;
    o.bits = bits;
    o.fullWell = 0.0;
    o.readNoise = 0.0;
    if (withDisc)
        o.discs = {{0, 60.0, 90.0, 22.0}, {3, 150.0, 100.0, 22.0}};
    return o;
}

struct Print {
    int bits;
    bool disc;
    int mode;
    float strength;
    uint64_t fingerprint;
};
void PrintTo(const Print& p, std::ostream* os)
{
    *os << p.bits << " bit, disc " << p.disc << ", mode " << p.mode << ", strength " << p.strength;
}

// Taken from the coders and the search before the noise floor existed.
const Print kPlainCoder[] = {
    {8, false, 0, 0.5f, 0x04b49dd70c436fa3ull},
    {8, false, 0, 1.0f, 0x04b49dd70c436fa3ull},
    {8, false, 1, 0.5f, 0xbcbc7f373aaa72daull},
    {8, false, 1, 1.0f, 0xbcbc7f373aaa72daull},
    {8, false, 2, 0.5f, 0x59731475fc4ad5c5ull},
    {8, false, 2, 1.0f, 0x59731475fc4ad5c5ull},
    {8, false, 3, 0.5f, 0xaec591f268e567d0ull},
    {8, false, 3, 1.0f, 0x6170f32efa04133bull},
    {8, false, 4, 0.5f, 0x0559bbd2aadb49dcull},
    {8, false, 4, 1.0f, 0x0559bbd2aadb49dcull},
    {8, true, 0, 0.5f, 0xc465cb0aa132b618ull},
    {8, true, 0, 1.0f, 0xc465cb0aa132b618ull},
    {8, true, 1, 0.5f, 0xc85426ddb2862d87ull},
    {8, true, 1, 1.0f, 0x7e6cb8644fbaf81bull},
    {8, true, 2, 0.5f, 0x21d1bf93ee67814eull},
    {8, true, 2, 1.0f, 0xdc978cba5d26f4eeull},
    {8, true, 3, 0.5f, 0x85e211ef35bbe35cull},
    {8, true, 3, 1.0f, 0x780d2f6eb0908b3cull},
    {8, true, 4, 0.5f, 0xa2490e81140f8133ull},
    {8, true, 4, 1.0f, 0xa38d20614e6897f6ull},
    {16, false, 0, 0.5f, 0xae4498c291d338cdull},
    {16, false, 0, 1.0f, 0xae4498c291d338cdull},
    {16, false, 1, 0.5f, 0xa0086ba482628869ull},
    {16, false, 1, 1.0f, 0xa0086ba482628869ull},
    {16, false, 2, 0.5f, 0x1a29c09839f9ef8cull},
    {16, false, 2, 1.0f, 0x1a29c09839f9ef8cull},
    {16, false, 3, 0.5f, 0x5a26d2b3364ff954ull},
    {16, false, 3, 1.0f, 0x935a135970a79866ull},
    {16, false, 4, 0.5f, 0x9cbcd5ebb2fc5298ull},
    {16, false, 4, 1.0f, 0x9cbcd5ebb2fc5298ull},
    {16, true, 0, 0.5f, 0x353a893b54ed5837ull},
    {16, true, 0, 1.0f, 0x353a893b54ed5837ull},
    {16, true, 1, 0.5f, 0x7c5647002926e389ull},
    {16, true, 1, 1.0f, 0x44b4171fdfda2188ull},
    {16, true, 2, 0.5f, 0x87783b5e8cb784faull},
    {16, true, 2, 1.0f, 0xded92d640f0a6de4ull},
    {16, true, 3, 0.5f, 0x182e6c0d3593ab54ull},
    {16, true, 3, 1.0f, 0xf98b16292f7763a7ull},
    {16, true, 4, 0.5f, 0x36eade639c585260ull},
    {16, true, 4, 1.0f, 0x4c3e8c2ab76f60c9ull},
};

}  // namespace

class DeGhostNoiseFloorTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
};

class DeGhostNoiseFree : public DeGhostNoiseFloorTest, public ::testing::WithParamInterface<Print> {};

TEST_P(DeGhostNoiseFree, CodesAndMarksAreThoseOfThePlainCoder)
{
    const Print& p = GetParam();
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(NoiseFree(p.bits, p.disc));
    EXPECT_EQ(Fingerprint(b, p.mode, p.strength, 1), p.fingerprint);
}

INSTANTIATE_TEST_SUITE_P(Prints, DeGhostNoiseFree, ::testing::ValuesIn(kPlainCoder));

// On a noisy static bracket the plain coder finds disagreements everywhere;
// with the noise band the search paints nothing (the colour method aside,
// whose feature is not the same across exposures near clipping).
TEST_F(DeGhostNoiseFloorTest, NoisyStaticFramesArePaintedNowhere)
{
    fixtures::GhostBracketOptions o = NoiseFree(8, false);
    o.fullWell = 4000.0;
    o.readNoise = 1.0;
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(o);
    const int w = b.width, h = b.height;
    for (int mode : {0, 1, 2, 4}) {
        SetMode(mode);
        std::vector<uint8_t> ref(size_t(w) * h);
        Code(mode, b.exposures[1].data(), ref.data(), w, h);
        for (size_t i : {0u, 2u, 3u, 4u})
            for (float strength : {0.5f, 1.0f}) {
                std::vector<int16_t> map(size_t(w) * h, 0), full(size_t(w) * h, 0);
                EXPECT_EQ(MP_CalcDeGhost(w, h, w, h, b.exposures[i].data(), ref.data(), strength, map.data(),
                                         full.data()),
                          0)
                    << "mode " << mode << " frame " << i << " strength " << strength;
            }
    }
}

// Near-threshold pixels of a noisy flat area become uncertain, while the
// features far from the thresholds keep their codes.
TEST_F(DeGhostNoiseFloorTest, NoiseBandMakesOnlyNearThresholdPixelsUncertain)
{
    fixtures::GhostBracketOptions o = NoiseFree(8, false);
    const fixtures::GhostBracket clean = fixtures::makeGhostBracket(o);
    o.fullWell = 4000.0;
    o.readNoise = 1.0;
    const fixtures::GhostBracket noisy = fixtures::makeGhostBracket(o);
    const int w = o.width, h = o.height;
    for (int mode : {0, 4}) {
        SetMode(mode);
        std::vector<uint8_t> a(size_t(w) * h), c(size_t(w) * h);
        Code(mode, clean.exposures[2].data(), c.data(), w, h);
        Code(mode, noisy.exposures[2].data(), a.data(), w, h);
        size_t certainNoisy = 0, flipped = 0, wall = 0, certainWall = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            certainNoisy += a[i] != 2 ? 1 : 0;
            flipped += (a[i] != 2 && c[i] != 2 && a[i] != c[i]) ? 1 : 0;
            // The flat wall below its lamp: there only noise could decide a code.
            const int x = int(i % size_t(w)), y = int(i / size_t(w));
            if (x >= 12 && x < 84 && y >= 100 && y < 150) {
                ++wall;
                certainWall += a[i] != 2 ? 1 : 0;
            }
        }
        // Some pixels stay certain (the texture), hardly any certain pixel
        // takes the opposite code of its noise-free twin, and in local mode
        // the flat wall (where the neighbourhood's thresholds sit in the
        // noise) is almost all uncertain.
        EXPECT_GT(certainNoisy, a.size() / 20) << mode;
        EXPECT_LT(double(flipped), 0.01 * double(certainNoisy)) << mode;
        if (mode < 4)
            EXPECT_LT(double(certainWall), 0.1 * double(wall)) << mode;
    }
}

// A two-tone texture whose tones fill the neighbourhood about evenly puts
// one threshold into each tone, so every pixel lies within the noise band of
// one of them; the middle of the neighbourhood is then the gap between the
// tones, wider than the noise, and each tone is coded on its side of it
// (never on the wrong side).
TEST_F(DeGhostNoiseFloorTest, BalancedTwoToneTextureIsCodedAcrossItsGap)
{
    const int w = 240, h = 160;
    std::vector<uint16_t> image(size_t(w) * h * 3);
    uint32_t state = 12345u;
    // About normal, standard deviation 4.6 steps.
    auto noise = [&state]() { return fourUniformNoise(state); };
    auto dark = [](int x, int y) { return (((x + y) / 5) & 1) != 0; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Left half a flat wall (where the noise is measured), right half the stripes.
            const int level = x < w / 2 ? 128 : (dark(x, y) ? 100 : 200);
            const int v = std::clamp(level + noise(), 0, 255) * 257;
            for (int c = 0; c < 3; ++c)
                image[(size_t(y) * w + x) * 3 + c] = uint16_t(v);
        }
    for (int mode : {0, 1, 2}) {
        SetMode(mode);
        std::vector<uint8_t> codes(size_t(w) * h);
        Code(mode, image.data(), codes.data(), w, h);
        size_t stripes = 0, certain = 0, right = 0;
        for (int y = 8; y < h - 8; ++y)
            for (int x = w / 2 + 8; x < w - 8; ++x) {
                const uint8_t c = codes[size_t(y) * w + x];
                ++stripes;
                if (c == 2)
                    continue;
                ++certain;
                right += c == (dark(x, y) ? 0 : 1) ? 1 : 0;
            }
        // The luminance method's neighbourhood (41 pixels over nine diagonals)
        // holds four or five diagonals of each tone: where one tone fills the
        // whole middle of the neighbourhood, that tone stays uncertain, so
        // about half its pixels are coded (without the gap rule, 14 %). The
        // wider neighbourhoods of methods 1 and 2 (three quarters without it)
        // code all.
        EXPECT_GT(double(certain), (mode == 0 ? 0.4 : 0.95) * double(stripes)) << mode;
        EXPECT_EQ(right, certain) << mode;
    }
}

// A noisy frame's dabs keep their radius but lower the weight only where the
// frame is not seen to agree with the master: around an object in a
// texture that both frames show alike, the marks end within 12 pixels of the
// blocks that disagree (the full dabs would reach about 60 pixels further),
// while over a featureless area, where no coder can tell either way, they
// reach on as far as the dabs go. The full-size map follows the preview's.
TEST_F(DeGhostNoiseFloorTest, NoisyMarksEndWhereTheFrameAgreesWithTheMaster)
{
    const int w = 320, h = 256, flatEnd = 96;
    uint32_t state = 777u;
    auto noise = [&state]() { return fourUniformNoise(state) / 2; };  // about normal, standard deviation 2.3 steps
    auto hash = [](uint32_t v) {
        v ^= v >> 16;
        v *= 0x7feb352du;
        v ^= v >> 15;
        v *= 0x846ca68bu;
        return v ^ (v >> 16);
    };
    // Left a flat wall, right a texture of 3 x 3 tiles; inside `object` the
    // texture is another one (a moved object).
    auto frame = [&](int ox0, int ox1, int oy0, int oy1) {
        std::vector<uint16_t> image(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inObject = x >= ox0 && x < ox1 && y >= oy0 && y < oy1;
                const uint32_t tile = uint32_t((x / 3) * 977 + (y / 3) * 131 + (inObject ? 55555 : 0));
                const int level = x < flatEnd && !inObject ? 120 : 60 + int(hash(tile) % 140u);
                const int v = std::clamp(level + noise(), 0, 255) * 257;
                for (int c = 0; c < 3; ++c)
                    image[(size_t(y) * w + x) * 3 + c] = uint16_t(v);
            }
        return image;
    };
    const std::vector<uint16_t> master = frame(0, 0, 0, 0);
    // One object inside the texture, one reaching from the texture over the wall.
    const int tx0 = 192, tx1 = 256, ty0 = 32, ty1 = 96;
    const int wx0 = 64, wx1 = 128, wy0 = 160, wy1 = 224;
    std::vector<uint16_t> moved = frame(tx0, tx1, ty0, ty1);
    const std::vector<uint16_t> second = frame(wx0, wx1, wy0, wy1);
    for (int y = wy0; y < wy1; ++y)
        std::copy_n(second.begin() + (size_t(y) * w + wx0) * 3, (wx1 - wx0) * 3,
                    moved.begin() + (size_t(y) * w + wx0) * 3);
    auto outside = [](int x, int y, int x0, int x1, int y0, int y1, int margin) {
        return x < x0 - margin || x >= x1 + margin || y < y0 - margin || y >= y1 + margin;
    };
    for (int mode : {1, 2, 4}) {
        SetMode(mode);
        std::vector<uint8_t> ref(size_t(w) * h);
        Code(mode, master.data(), ref.data(), w, h);
        std::vector<int16_t> map(size_t(w) * h, 0), full(size_t(w) * h * 4, 0);
        ASSERT_EQ(MP_CalcDeGhost(w, h, 2 * w, 2 * h, moved.data(), ref.data(), 1.0f, map.data(), full.data()), 1)
            << mode;
        size_t strayInTexture = 0, overWall = 0, fullDiffers = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (map[size_t(y) * w + x] >= 0)
                    continue;
                // Painted texture far from both objects.
                if (x >= flatEnd && outside(x, y, tx0, tx1, ty0, ty1, 12) && outside(x, y, wx0, wx1, wy0, wy1, 12))
                    ++strayInTexture;
                // Painted wall more than 12 pixels from the texture, where
                // the second object's blocks can disagree.
                if (x < flatEnd - 12)
                    ++overWall;
            }
        for (int y = 0; y < 2 * h; ++y)
            for (int x = 0; x < 2 * w; ++x)
                fullDiffers += (full[size_t(y) * 2 * w + x] < 0) != (map[size_t(y / 2) * w + x / 2] < 0) ? 1 : 0;
        EXPECT_EQ(strayInTexture, 0u) << mode;
        EXPECT_GT(overWall, 500u) << mode;
        // The scaled dabs' edges fall a pixel apart at most.
        EXPECT_LT(double(fullDiffers), 0.01 * double(full.size())) << mode;
    }
}
