/*
 * Checks the structure buffer, the scene detection, the mask displays and the blends against slow
 * per-pixel references written out in this code. A seeded picture goes through refStructure, whose
 * five 16-bit values per pixel feed refScores; refMasks turns those scores into four masks that
 * must equal the engine's output exactly. The comparisons are bit for bit, so the float constants,
 * the truncations and the order of operations in the references are part of the expected result.
 * Many comparisons repeat at several thread counts, because splitting the rows must not change a
 * value. Engine-wide settings that a test changes, such as the allocation limit and the panorama
 * mode, are set back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "blocks/MP_calc_structure.h"
#include "core/MP_calc.h"

namespace {

using Pixels = std::vector<uint16_t>;
using Mask = std::vector<int16_t>;

class Structure : public EngineTest {};

// Mixes the bits with xor-shifts and odd multiplications, so neighbouring inputs give unrelated
// outputs. It has no state: the same seed and index give the same value in each run, which keeps
// the pictures and masks reproducible. Zero maps to zero.
uint32_t hashOf(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A picture of 3 x 3 patches drawn from the colours the detectors look for
// (plus greys, black and random colours) at random brightness, with a little
// noise, so that every class of every scene occurs somewhere.
Pixels scenePicture(int w, int h, uint32_t seed)
{
    static const int palette[][3] = {
        {109, 144, 180}, {10, 121, 222}, {2, 58, 241},  {144, 190, 55}, {148, 174, 114}, {154, 164, 122},
        {188, 134, 107}, {245, 67, 34},  {147, 147, 147}, {139, 147, 156}, {160, 149, 132}, {190, 135, 105},
        {165, 160, 113}, {254, 23, 14},  {207, 150, 2},   {151, 83, 188}, {180, 160, 86},  {215, 116, 75},
        {0, 0, 0},       {255, 255, 255}, {60, 20, 10},   {30, 30, 90}};
    const int nPal = (int)(sizeof palette / sizeof palette[0]);
    Pixels px((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing both coordinates by 3 gives the nine pixels of a patch one hash, so they
            // share palette entry and brightness. The patches leave flat centres next to strong
            // edges, which gives the detail value a wide spread.
            const uint32_t cell = hashOf(seed * 7919u + (uint32_t)(y / 3) * 4099u + (uint32_t)(x / 3));
            const int* c = palette[cell % nPal];
            // Ranges from 0.15 to 0.15 + 99/55 = 1.95, so bright palette colours can run past
            // 65535 and rely on the clamp below.
            const float bright = 0.15f + (float)((cell >> 8) % 100) / 55.0f;
            for (int k = 0; k < 3; ++k) {
                const int noise = (int)(hashOf(seed + (uint32_t)((y * w + x) * 3 + k)) % 1500) - 750;
                // The noise belongs to the palette branch only, since the conditional operator
                // binds more loosely than the plus. Patches whose hash is divisible by 7 take one
                // random value per channel and stay perfectly flat inside. The factor 257 widens
                // 8-bit to 16-bit values: 255 * 257 = 65535.
                const int v = (cell % 7 == 0) ? (int)(hashOf(cell + k) & 0xFFFF)
                                              : (int)((float)c[k] * 257.0f * bright) + noise;
                px[((size_t)y * w + x) * 3 + k] = (uint16_t)std::clamp(v, 0, 65535);
            }
        }
    return px;
}

// ---- references written from the definitions, single-threaded ----------------------

Pixels refStructure(const Pixels& src, int w, int h)
{
    // Five values per pixel: luminance, detail, then the three components of the colour direction.
    Pixels out((size_t)w * h * 5);
    auto L = [&](int x, int y) {
        // Wraps to the opposite edge. Adding the size first keeps the operand of % non-negative
        // for -1, the lowest coordinate asked for. In a picture one pixel wide each horizontal
        // neighbour is the pixel itself.
        x = (x + w) % w;
        y = (y + h) % h;
        const uint16_t* p = &src[((size_t)y * w + x) * 3];
        // Green counts twice, and the weights sum to 4, so white gives 4 * 65535 >> 2 = 65535 and
        // the result stays within 16 bits.
        return (p[0] + 2 * p[1] + p[2]) >> 2;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* p = &src[((size_t)y * w + x) * 3];
            uint16_t* o = &out[((size_t)y * w + x) * 5];
            const int l0 = L(x, y);
            int S = 0;
            // Sums the absolute luminance differences to the eight neighbours. The four direct
            // ones count double and the diagonals once, so the weights add up to 12.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        S += ((dx == 0 || dy == 0) ? 2 : 1) * std::abs(L(x + dx, y + dy) - l0);
            o[0] = (uint16_t)l0;
            // The constant is about 1 / (12 * 65535), which brings the largest possible sum to
            // just under 1 before the root. The root lifts weak contrast: a quarter of the largest
            // sum, 196605, gives 0.5 and is stored as 32767. The cast truncates, and rounding
            // instead would break the exact comparison.
            o[1] = (uint16_t)(int)(std::sqrt((float)S * 1.27158512e-06f) * 65535.0f);
            const float r = p[0], g = p[1], b = p[2];
            const float n2 = r * r + g * g + b * b;
            if (n2 > 0.0f) {
                // Dividing by the vector length removes brightness, so a dark and a bright pixel
                // of the same hue get nearly the same direction and the class colours can be
                // compared apart from luminance.
                const float k = 1.0f / std::sqrt(n2);
                // Float rounding can push a component slightly above 1, and without the limit the
                // cast to 16 bits would wrap to a small number.
                o[2] = (uint16_t)std::min(65535, (int)(r * k * 65535.0f));
                o[3] = (uint16_t)std::min(65535, (int)(g * k * 65535.0f));
                o[4] = (uint16_t)std::min(65535, (int)(b * k * 65535.0f));
            } else {
                // Black has no direction and would divide by zero. It gets the value of neutral
                // grey, 65535 / sqrt(3) truncated, so it counts as colourless in the scores.
                o[2] = o[3] = o[4] = 37836;
            }
        }
    return out;
}

// One pixel of the structure buffer scaled to 0..1: luminance, detail and the unit colour
// direction.
struct Q {
    float Lm, Dt, r, g, b;
};
// Triangle function: 1 at x = p, falling linearly to 0 at distance w and negative beyond it. For
// example T(0.2, 0.5, 0.5) = 1 - 0.3 / 0.5 = 0.4. The width w must not be zero.
float T(float x, float p, float w) { return 1.0f - std::fabs(p - x) / w; }
// Colour similarity from the distance between the pixel's direction and a reference given in
// 0..255. The references have roughly unit length after the division, so they compare with
// directions. Equal colours give 1, and perpendicular unit vectors, at distance sqrt(2), give 0.
float Sim(const Q& q, int R, int G, int B)
{
    const float dr = q.r - (float)R / 255.0f, dg = q.g - (float)G / 255.0f, db = q.b - (float)B / 255.0f;
    return 1.0f - 0.707106769f * std::sqrt(dr * dr + dg * dg + db * db);
}
float Lum(const Q& q, float l) { return T(q.Lm, l, 1.0f - l); }
// True when the three components lie pairwise closer than t. Black passes too, because its stored
// direction is that of grey.
bool neutral(const Q& q, float t)
{
    return std::fabs(q.r - q.g) < t && std::fabs(q.r - q.b) < t && std::fabs(q.g - q.b) < t;
}
// A reference colour in 0..255 with the luminance at which it scores highest. The l member matters
// only where the scoring lambda passes it to Lum; the grey rules bring their own luminance peaks
// and ignore it.
struct RefC {
    int r, g, b;
    float l;
};
const std::vector<RefC> blueSet = {{109, 144, 180, .5f}, {10, 121, 222, .5f}, {2, 58, 241, .5f}};
const std::vector<RefC> greenSet = {{144, 190, 55, .5f}, {148, 174, 114, .5f}, {154, 164, 122, .5f}};
// The first colour appears twice with different luminance peaks; best takes the larger score,
// which widens the accepted brightness range.
const std::vector<RefC> sandSet = {{188, 134, 107, .7f}, {188, 134, 107, .6f}, {245, 67, 34, .5f}};
const std::vector<RefC> greyPair = {{147, 147, 147, .5f}, {139, 147, 156, .5f}};

template <typename F>
float best(const std::vector<RefC>& refs, F f)
{
    // Starting at 0 turns negative scores into no match, so the lambdas need not clamp their
    // results.
    float m = 0.0f;
    for (const RefC& c : refs)
        m = std::max(m, f(c));
    return m;
}

// Class scores of scene types 1..7 and the a, b, c of 8..10 from the tables.
void refScores(int scene, const Q& q, float s[3])
{
    // Hue gates that shut a class out before any similarity is computed. Green and red can hold
    // together: (0.70, 0.60, 0.38) passes both, as 0.60 exceeds 0.8 * 0.70, and the scores then
    // decide. Blue excludes the other two.
    const bool green = q.g > 0.8f * q.r && q.g > q.b, blue = q.b > q.r && q.b > q.g, red = q.r > q.g && q.r > q.b;
    auto sky = [&] { return blue ? best(blueSet, [&](const RefC& c) { return Sim(q, c.r, c.g, c.b) * Lum(q, c.l) * T(q.Dt, .05f, .95f); }) : 0.0f; };
    // Subtracting 0.5 and doubling stretches the upper half of the similarity to 0..1, so a colour
    // that is only half similar scores nothing. Other rules do the same from 0.25 or 0.75.
    auto meadow = [&] { return green ? best(greenSet, [&](const RefC& c) { return (Sim(q, c.r, c.g, c.b) - .5f) * 2.0f * Lum(q, c.l) * T(q.Dt, .15f, .85f); }) : 0.0f; };
    auto sand = [&] { return red ? best(sandSet, [&](const RefC& c) { return Sim(q, c.r, c.g, c.b) * Lum(q, c.l) * T(q.Dt, .15f, .85f); }) : 0.0f; };
    // Unlike sky, this has no hue gate and adds a bright grey, so whitish pixels can score as well
    // as blue ones.
    auto haze = [&] { return best({{109, 144, 180, .5f}, {10, 121, 222, .5f}, {2, 58, 241, .5f}, {147, 147, 147, .9f}}, [&](const RefC& c) { return Sim(q, c.r, c.g, c.b) * Lum(q, c.l) * T(q.Dt, .05f, .95f); }); };
    s[0] = s[1] = s[2] = 0.0f;
    switch (scene) {
    case 1:
        s[0] = meadow();
        s[1] = sky();
        if (neutral(q, .1f))
            s[2] = best(greyPair, [&](const RefC& c) { return (Sim(q, c.r, c.g, c.b) - .25f) / .75f * std::max(T(q.Lm, .5f, .5f), T(q.Lm, .8f, .8f)) * T(q.Dt, .1f, .9f); });
        break;
    case 2:
        s[0] = sky();
        s[1] = sand();
        if (neutral(q, .1f))
            s[2] = best({{147, 147, 147, 0}}, [&](const RefC& c) { return (Sim(q, c.r, c.g, c.b) - .25f) / .75f * std::max(std::max(T(q.Lm, .7f, .7f), T(q.Lm, .5f, .5f)), T(q.Lm, .9f, .9f)) * (1.0f - q.Dt); });
        break;
    case 3:
        if (q.r > 0.95f * q.g && q.r > q.b)
            s[0] = best({{160, 149, 132, .7f}, {190, 135, 105, .5f}, {165, 160, 113, .8f}}, [&](const RefC& c) { return (Sim(q, c.r, c.g, c.b) - .75f) * 4.0f * Lum(q, c.l) * T(q.Dt, .15f, .85f); });
        s[1] = sky();
        if (neutral(q, .15f) && q.b > q.r)
            s[2] = best(greyPair, [&](const RefC& c) { return (Sim(q, c.r, c.g, c.b) - .25f) / .75f * std::max(T(q.Lm, .5f, .5f), T(q.Lm, .8f, .8f)) * std::max(T(q.Dt, .3f, .7f), T(q.Dt, .1f, .9f)); });
        break;
    case 4:
        s[0] = sky();
        if (!neutral(q, .1f))
            s[1] = best({{254, 23, 14, .5f}, {207, 150, 2, .6f}, {151, 83, 188, .5f}, {180, 160, 86, .5f}}, [&](const RefC& c) { return Sim(q, c.r, c.g, c.b) * Lum(q, c.l) * T(q.Dt, .1f, .9f); });
        if (green)
            s[2] = best(greenSet, [&](const RefC& c) { return Sim(q, c.r, c.g, c.b) * T(q.Lm, .5f, .5f) * (1.0f - q.Dt); });
        break;
    case 5:
        if (green)
            s[0] = best({{144, 190, 55, .5f}, {144, 190, 55, .2f}, {148, 174, 114, .5f}, {154, 164, 122, .5f}, {180, 160, 86, .6f}}, [&](const RefC& c) { return Sim(q, c.r, c.g, c.b) * Lum(q, c.l) * (1.0f - q.Dt); });
        if (!neutral(q, .1f))
            s[1] = best({{254, 23, 14, .5f}, {207, 150, 2, .6f}, {215, 116, 75, .4f}}, [&](const RefC& c) { return Sim(q, c.r, c.g, c.b) * Lum(q, c.l) * T(q.Dt, .1f, .9f); });
        s[2] = haze();
        break;
    case 6:
        s[0] = sand();
        s[1] = meadow();
        s[2] = haze();
        break;
    case 7:
        if (neutral(q, .15f))
            s[0] = best(greyPair, [&](const RefC& c) { return std::max(0.0f, (Sim(q, c.r, c.g, c.b) - .25f) / .75f) * std::max(std::max(T(q.Lm, .3f, .7f), T(q.Lm, .5f, .5f)), T(q.Lm, .8f, .8f)) * T(q.Dt, .1f, .9f); });
        if (q.b > 1.2f * q.r && q.b > 1.2f * q.g)
            s[1] = best(blueSet, [&](const RefC& c) { return Sim(q, c.r, c.g, c.b) * T(q.Lm, .5f, .5f) * (1.0f - q.Dt); });
        if (green)
            s[2] = best(greenSet, [&](const RefC& c) { return (Sim(q, c.r, c.g, c.b) - .75f) * 4.0f * T(q.Lm, .5f, .5f) * (1.0f - q.Dt); });
        break;
    case 8: {
        // The factor is shared by the three scores, so it never changes which is largest; it only
        // lifts them against the 0.05 floor in refMasks. The added 0.001 keeps it finite for
        // black, where it is 1000.
        const float f = 1.0f / (q.Lm + 0.001f);
        s[0] = T(q.Dt, .2f, .8f) * f;
        s[1] = T(q.Dt, .1f, .9f) * f;
        s[2] = T(q.Dt, .05f, .95f) * f;
        break;
    }
    case 9: {
        // Three overlapping luminance bands. The third score leads below about 0.30, the first
        // above about 0.56 and the second between them; at a luminance of 0.5 they are about 0.67,
        // 0.83 and 0.59.
        const float l = q.Lm + 0.001f;
        s[0] = T(l, .75f, .75f);
        s[1] = T(l, .4f, .6f);
        s[2] = T(l, .15f, .85f);
        break;
    }
    case 10: {
        const float g = 147.0f / 255.0f;
        // Distance from neutral grey, used as a measure of saturation and scaled by sqrt(2), the
        // distance between two perpendicular unit directions. Pure grey gives nearly 0, where the
        // third score wins with about 0.94 against 0.86 and 0.68.
        const float sat = std::sqrt((q.r - g) * (q.r - g) + (q.g - g) * (q.g - g) + (q.b - g) * (q.b - g)) / 1.41421354f;
        s[0] = T(sat, .24f, .76f);
        s[1] = T(sat, .12f, .88f);
        s[2] = T(sat, .06f, .94f);
        break;
    }
    default:
        break;
    }
}

std::vector<Mask> refMasks(int scene, const Pixels& src, int w, int h)
{
    // Scoring starts from the 16-bit values, not from the exact ones, because their truncation can
    // decide which class wins at a boundary.
    const Pixels st = refStructure(src, w, h);
    std::vector<Mask> m(4, Mask((size_t)w * h, 0));
    const float u = 1.52590219e-05f;
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        const uint16_t* v = &st[i * 5];
        const Q q{v[0] * u, v[1] * u, v[2] * u, v[3] * u, v[4] * u};
        float s[3];
        refScores(scene, q, s);
        // A class needs at least 0.05 and no larger rival. The comparison admits equality, so two
        // classes can both be on top.
        auto top = [&](int k) { return s[k] >= 0.05f && s[k] >= s[0] && s[k] >= s[1] && s[k] >= s[2]; };
        if (scene >= 1 && scene <= 7) {
            // Scenes 1 to 7 split the picture: each pixel lands in exactly one mask, a tie goes to
            // the lower index, and the fourth mask collects what matched nothing.
            const int k = top(0) ? 0 : top(1) ? 1 : top(2) ? 2 : 3;
            m[k][i] = 32767;
        } else if (scene >= 8 && scene <= 10) {
            // Here a tie marks more than one mask, a pixel without a match marks none, and the
            // fourth mask stays empty. For scene numbers outside 1 to 10 all four stay zero.
            for (int k = 0; k < 3; ++k)
                if (top(k))
                    m[k][i] = 32767;
        }
    }
    return m;
}

struct Detected {
    std::vector<Mask> m;
};

// Runs the engine on masks prefilled with fill. A value other than 0 and 32767 lets a test tell a
// mask that was written from one that was left alone.
Detected detect(int scene, const Pixels& src, int w, int h, float strength, int16_t fill = 0)
{
    Detected d{std::vector<Mask>(4, Mask((size_t)w * h, fill))};
    MP_calcStructureDetection(scene, src.data(), nullptr, w, h, d.m[0].data(), d.m[1].data(), d.m[2].data(),
                              d.m[3].data(), strength);
    return d;
}

}  // namespace

// ---- structure buffer ------------------------------------------------------------------

TEST_F(Structure, BufferMatchesTheDefinitionOnAnyBandCount)
{
    struct Case {
        int w, h, threads;
    };
    // The cases include more threads than rows (2 x 9 on 16), a single pixel that is its own
    // neighbour on all sides, and a tall picture with many rows for each thread.
    const Case cases[] = {{17, 13, 1}, {17, 13, 2}, {17, 13, 8}, {5, 3074, 8}, {1, 1, 4}, {2, 9, 16}};
    for (const Case& c : cases) {
        ThreadCountScope scope(c.threads);
        const Pixels src = scenePicture(c.w, c.h, 3);
        // The prefill makes a value that was never written show up as a mismatch.
        Pixels st((size_t)c.w * c.h * 5, 0xABCD);
        MP_calcStructureBuffer(src.data(), c.w, c.h, st.data());
        EXPECT_EQ(st, refStructure(src, c.w, c.h)) << c.w << "x" << c.h << " on " << c.threads;
    }
}

TEST_F(Structure, BlackAndConstantPixelsGiveTheirDefinedValues)
{
    struct Case {
        uint16_t r, g, b;
        uint16_t dir[3];
    };
    // The uniform pictures must give zero detail even at the edges, since wrapped neighbours are
    // equal too. Full red keeps its whole length in one component, so it is stored as 65535.
    const Case cases[] = {{0, 0, 0, {37836, 37836, 37836}},
                          {60000, 60000, 60000, {37836, 37836, 37836}},
                          {65535, 0, 0, {65535, 0, 0}}};
    for (const Case& c : cases) {
        const Pixels src = fixtures::uniformRGB(6, 5, c.r, c.g, c.b);
        Pixels st(6 * 5 * 5);
        MP_calcStructureBuffer(src.data(), 6, 5, st.data());
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(st[i * 5 + 1], 0) << "detail wraps at the borders";
            EXPECT_EQ(st[i * 5 + 2], c.dir[0]);
            EXPECT_EQ(st[i * 5 + 3], c.dir[1]);
            EXPECT_EQ(st[i * 5 + 4], c.dir[2]);
        }
    }
}

TEST_F(Structure, LargestContrastGivesDetail65534)
{
    // A single white pixel in black: every neighbour differs by 65535.
    const int w = 3, h = 3;
    Pixels src(w * h * 3, 0);
    src[4 * 3] = src[4 * 3 + 1] = src[4 * 3 + 2] = 65535;
    Pixels st(w * h * 5);
    MP_calcStructureBuffer(src.data(), w, h, st.data());
    // The weighted sum is 12 * 65535 = 786420. Times the scale constant this is slightly below 1,
    // so truncation gives 65534 instead of 65535.
    EXPECT_EQ(st[4 * 5 + 1], 65534);
}

// ---- detection -------------------------------------------------------------------------

class StructureScenes : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(StructureScenes, HardMasksMatchTheDefinitionOnAnyBandCount)
{
    const int scene = GetParam();
    struct Case {
        int w, h, threads;
    };
    const Case cases[] = {{41, 37, 1}, {41, 37, 2}, {41, 37, 8}, {9, 3074, 8}};
    for (const Case& c : cases) {
        ThreadCountScope scope(c.threads);
        // EveryClassOccursInTheTestPicture rebuilds the 41 x 37 picture from the same seed
        // formula; change both together, or that guard no longer speaks for this comparison.
        const Pixels src = scenePicture(c.w, c.h, 11 + scene);
        // Strength 0 leaves the masks unblurred. The prefill of 123 shows that pixels outside a
        // class are set to 0 and not skipped.
        const Detected d = detect(scene, src, c.w, c.h, 0.0f, 123);
        const std::vector<Mask> ref = refMasks(scene, src, c.w, c.h);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(d.m[k], ref[k]) << "scene " << scene << " mask " << k + 1 << " " << c.h << " rows on "
                                      << c.threads;
    }
    EXPECT_EQ(MP_buffer, nullptr) << "the scratch buffer is released";
}

TEST_P(StructureScenes, EveryClassOccursInTheTestPicture)
{
    // Guards the fixture: the comparison above means little for a class that never shows.
    const int scene = GetParam();
    const Pixels src = scenePicture(41, 37, 11 + scene);
    const std::vector<Mask> ref = refMasks(scene, src, 41, 37);
    // Scenes 8 to 10 leave the fourth mask empty by definition, so only three are required to
    // occur there.
    for (int k = 0; k < (scene <= 7 ? 4 : 3); ++k)
        EXPECT_GT(std::count(ref[k].begin(), ref[k].end(), 32767), 0) << "scene " << scene << " mask " << k + 1;
}

TEST_P(StructureScenes, BlurredMasksEqualTheBlurOfTheHardMasks)
{
    const int scene = GetParam();
    const int w = 40, h = 30;
    const Pixels src = scenePicture(w, h, 5 + scene);
    for (int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        for (float strength : {0.3f, 0.7f}) {
            // Computed anew for each strength, because the blur below works in place and would
            // otherwise be applied on top of an earlier one.
            std::vector<Mask> ref = refMasks(scene, src, w, h);
            MP_Params p;
            std::memset(&p, 0, sizeof p);
            // The blur size grows with the longer side and with strength to the power 1.5. For 40
            // x 30 pixels, strength 0.3 gives 19.2 * 0.082 = about 1.58 and strength 0.7 gives
            // about 5.62.
            p.p[0][0] = (float)std::max(w, h) * 0.48f * (std::pow(strength, 1.5f) * 0.5f);
            p.p[1][0] = 2.0f;
            // Panorama mode selects the NoClip variant of the blur, so the reference must switch
            // with the mode set above.
            for (Mask& m : ref)
                (panorama ? MP_BlurSignedShortBufferNoClip : MP_BlurSignedShortBuffer)(w, h, m.data(), m.data(), 2, 2, &p);
            for (int threads : {1, 8}) {
                ThreadCountScope scope(threads);
                const Detected d = detect(scene, src, w, h, strength);
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(d.m[k], ref[k]) << "scene " << scene << " mask " << k + 1 << " strength " << strength;
            }
        }
    }
    // The loop ends with panorama mode on; without this reset the setting would outlast the test.
    MP_UI_SetPanoramaMode(0);
}

// Range excludes its upper end, so the suite runs scenes 1 to 10.
INSTANTIATE_TEST_SUITE_P(AllScenes, StructureScenes, ::testing::Range(1, 11));

TEST_F(Structure, DefinedCasesMarkTheExpectedMasks)
{
    struct Case {
        int scene;
        uint16_t v;
        int16_t expected[4];
    };
    // In the first case only the grey rule applies: luminance 0.916 gives 0.86, zero detail gives
    // 0.89, and the score is about 0.76. In scene 8 zero detail gives 0.75, 0.89 and 0.95 before
    // the common factor, so the third mask wins. Unknown scenes must still clear the prefilled 77.
    const Case cases[] = {
        {7, 60000, {32767, 0, 0, 0}},  // bright neutral snow
        {8, 30000, {0, 0, 32767, 0}},  // flat: only the widest detail band
        {8, 0, {0, 0, 32767, 0}},
        {0, 30000, {0, 0, 0, 0}},      // unknown types detect nothing
        {11, 30000, {0, 0, 0, 0}},
        {-3, 30000, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Pixels src = fixtures::uniformRGB(12, 10, c.v, c.v, c.v);
        const Detected d = detect(c.scene, src, 12, 10, 0.0f, 77);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(d.m[k], Mask(120, c.expected[k])) << "scene " << c.scene << " mask " << k + 1;
    }
}

TEST_F(Structure, StrengthNotAboveZeroKeepsHardEdges)
{
    const int w = 20, h = 16;
    const Pixels src = scenePicture(w, h, 9);
    const std::vector<Mask> ref = refMasks(1, src, w, h);
    // NaN is neither above nor below zero, so only a test of the form "strength > 0" treats it as
    // no blur; "strength <= 0" would let it through to the blur size.
    for (float strength : {0.0f, -1.0f, std::nanf("")}) {
        const Detected d = detect(1, src, w, h, strength);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(d.m[k], ref[k]) << strength;
    }
}

TEST_F(Structure, WithoutScratchRoomTheMasksKeepTheirContent)
{
    const Pixels src = scenePicture(20, 16, 2);
    // The limit is lowered for the one detection call and put back before the checks, so nothing
    // after it runs short of memory.
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(100);
    const Detected d = detect(1, src, 20, 16, 0.5f, 1234);
    MP_SetAllocationLimit(saved);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d.m[k], Mask(320, 1234));
    EXPECT_EQ(MP_buffer, nullptr);
}

// ---- display and blending ---------------------------------------------------------------

namespace {
// About a quarter of the values are 0, a quarter 32767 and the rest spread over 0..32767, so both
// ends of the range and overlapping full masks occur often.
std::vector<Mask> randomMasks(int n, uint32_t seed)
{
    std::vector<Mask> m(4, Mask(n));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < n; ++i) {
            const uint32_t r = hashOf(seed * 31u + (uint32_t)(k * n + i));
            m[k][i] = (int16_t)((r & 3) == 0 ? 0 : (r & 3) == 1 ? 32767 : (int)((r >> 8) % 32768));
        }
    return m;
}
}  // namespace

TEST_F(Structure, FalseColourFollowsItsDefinition)
{
    for (const auto& [w, h] : {std::pair{23, 19}, std::pair{3, 3074}}) {
        const int n = w * h;
        const std::vector<Mask> m = randomMasks(n, 4);
        struct Case {
            float wt[4];
            int col[4];
        };
        // The last case adds up four red layers with a total weight of 7, so the sum runs past
        // 65535 and exercises the limit.
        const Case cases[] = {{{1, 1, 1, 1}, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
                              {{0.5f, 0.25f, 1, 0}, {0x804020, 0x102030, 0xFFFF00, 0x00FFFF}},
                              {{3, 2, 1, 1}, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}}};
        for (const Case& c : cases) {
            Pixels ref(n * 3);
            for (int i = 0; i < n; ++i)
                for (int ch = 0; ch < 3; ++ch) {
                    int64_t s = 0;
                    for (int k = 0; k < 4; ++k) {
                        // The two constants multiply to about 0.0078434, so a full mask of weight
                        // 1 gives 257.004, truncated to 257, and a colour byte of 255 becomes
                        // 65535. The product with the mask is truncated for each mask before the
                        // colour byte is applied, not once at the end.
                        const float t = c.wt[k] * 1.19680436e-07f * 65536.0f;
                        // Colours are packed as 0xRRGGBB: the shift is 16, 8 and 0 for channels 0,
                        // 1 and 2.
                        s += (int64_t)((c.col[k] >> (16 - 8 * ch)) & 255) * (int64_t)((float)(uint16_t)m[k][i] * t);
                    }
                    ref[i * 3 + ch] = (uint16_t)std::min<int64_t>(s, 65535);
                }
            for (int threads : {1, 2, 8}) {
                ThreadCountScope scope(threads);
                Pixels out(n * 3, 1);
                MP_showStructureDetection(nullptr, out.data(), w, h, m[0].data(), m[1].data(), m[2].data(), m[3].data(),
                                          c.wt[0], c.wt[1], c.wt[2], c.wt[3], c.col[0], c.col[1], c.col[2], c.col[3]);
                EXPECT_EQ(out, ref) << h << " rows on " << threads;
            }
        }
    }
}

TEST_F(Structure, FullMaskOfWeightOneTurnsByte255Into65535)
{
    const Mask full(4, 32767), none(4, 0);
    Pixels out(12, 7);
    MP_showStructureDetection(nullptr, out.data(), 2, 2, full.data(), none.data(), none.data(), none.data(), 1, 1, 1,
                              1, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i * 3], 65535);
        EXPECT_EQ(out[i * 3 + 1], 0);
        EXPECT_EQ(out[i * 3 + 2], 0);
    }
}

TEST_F(Structure, MaskedBlendFollowsItsDefinition)
{
    for (const auto& [w, h] : {std::pair{29, 17}, std::pair{3, 3074}}) {
        const int n = w * h;
        const std::vector<Mask> m = randomMasks(n, 8);
        const Pixels src = fixtures::texturedRGB(w, h, 1), dst0 = fixtures::texturedRGB(w, h, 2);
        const float cases[][4] = {{1, 1, 1, 1}, {0.5f, 0, 0.25f, 1}, {0, 0, 0, 0}, {1, 0.8f, 0.9f, 0.7f}};
        for (const auto& wt : cases) {
            Pixels ref = dst0;
            for (int i = 0; i < n; ++i) {
                int64_t s = 0;
                for (int k = 0; k < 4; ++k)
                    s += (int64_t)(int)(wt[k] * 16384.0f) * (uint16_t)m[k][i];
                // The blend factor is fixed point with 16384 standing for 1. One full mask of
                // weight 1 gives 16384 * 32767 >> 15 = 16383, just short of full. Overlapping
                // masks can reach 32767, almost 2.
                const int64_t a = std::min<int64_t>(s >> 15, 32767);
                for (int c = 0; c < 3; ++c) {
                    // A factor above 16384 makes the source weight negative, so the result moves
                    // past the destination and can leave the 16-bit range on either side, hence
                    // the clamp.
                    const int64_t v = ((int64_t)src[i * 3 + c] * (16384 - a) + (int64_t)dst0[i * 3 + c] * a) >> 14;
                    ref[i * 3 + c] = (uint16_t)std::clamp<int64_t>(v, 0, 65535);
                }
            }
            for (int threads : {1, 2, 8}) {
                ThreadCountScope scope(threads);
                Pixels dst = dst0;
                MP_blendStructureDetection(src.data(), dst.data(), w, h, m[0].data(), m[1].data(), m[2].data(),
                                           m[3].data(), wt[0], wt[1], wt[2], wt[3]);
                EXPECT_EQ(dst, ref) << h << " rows on " << threads;
            }
        }
    }
}

TEST_F(Structure, MaskedBlendEdgeCases)
{
    const Mask full(1, 32767), none(1, 0);
    struct Case {
        const Mask *m1, *m2;
        uint16_t src, dst, expected;
    };
    // With one full mask the destination 65535 comes out as 65531, because the factor is 16383.
    // With two, going from 40000 to 60000 overshoots to 79998 and is cut to 65535, while 60000 to
    // 20000 falls below zero and is cut to 0.
    const Case cases[] = {
        {&none, &none, 1000, 50000, 1000},                           // outside: the source
        {&full, &none, 0, 65535, (uint16_t)((65535LL * 16383) >> 14)},  // inside: nearly the destination
        {&full, &full, 40000, 60000, 65535},                         // a = 32767: extrapolated, clamped
        {&full, &full, 60000, 20000, 0},
    };
    for (const Case& c : cases) {
        Pixels src(3, c.src), dst(3, c.dst);
        MP_blendStructureDetection(src.data(), dst.data(), 1, 1, c.m1->data(), c.m2->data(), none.data(), none.data(),
                                   1, 1, 1, 1);
        EXPECT_EQ(dst[0], c.expected) << c.src << " " << c.dst;
    }
}

TEST_F(Structure, IntensityFade)
{
    struct Case {
        uint16_t src, dst;
        float intensity;
        uint16_t expected;
    };
    // The shift rounds down, not towards zero: at 0.5, a step of +1 becomes 4096 >> 13 = 0 and a
    // step of -1 becomes -1, so both first results are 0. Intensity 2 extrapolates and is clamped,
    // and NaN must leave the source value.
    const Case cases[] = {{0, 1, 0.5f, 0},         {1000, 5000, 1.0f, 5000}, {1000, 5000, 0.0f, 1000},
                          {5000, 1000, 0.5f, 3000}, {1, 0, 0.5f, 0},         {100, 60000, 2.0f, 65535},
                          {60000, 100, 2.0f, 0},    {3, 8, std::nanf(""), 3}};
    for (const Case& c : cases) {
        Pixels src(3, c.src), dst(3, c.dst);
        MP_blendBufferIntensity(src.data(), dst.data(), 1, 1, c.intensity);
        EXPECT_EQ(dst[0], c.expected) << c.src << " " << c.dst << " " << c.intensity;
    }
    // Bands: 3074 rows on 8 threads against the formula.
    ThreadCountScope scope(8);
    const int w = 3, h = 3074;
    const Pixels src = fixtures::texturedRGB(w, h, 3), dst0 = fixtures::texturedRGB(w, h, 4);
    Pixels dst = dst0;
    MP_blendBufferIntensity(src.data(), dst.data(), w, h, 0.37f);
    // The intensity is truncated to steps of 1/8192 before use: 0.37 becomes 3031. The reference
    // must use the same integer to agree on each pixel.
    const int k = (int)(0.37f * 8192.0f);
    for (size_t i = 0; i < dst.size(); ++i)
        ASSERT_EQ(dst[i], std::clamp(src[i] + (((int)dst0[i] - (int)src[i]) * k >> 13), 0, 65535)) << i;
}

TEST_F(Structure, GreyViewsShowTheStructureValues)
{
    const int w = 7, h = 5, n = w * h;
    const Pixels src = scenePicture(w, h, 1);
    Pixels st(n * 5);
    // The views are compared with the engine's own buffer, so this test depends on how they show
    // the values and not on how those were computed.
    MP_calcStructureBuffer(src.data(), w, h, st.data());
    Pixels lum(n * 3), det(n * 3), chr(n * 3);
    MP_showStructureLuminance(nullptr, lum.data(), w, h, st.data());
    MP_showStructureDetail(nullptr, det.data(), w, h, st.data());
    MP_showStructureChrominance(nullptr, chr.data(), w, h, st.data());
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) {
            // Luminance and detail are repeated over the three channels, while the colour
            // direction fills them with its three components. All are expected unscaled.
            EXPECT_EQ(lum[i * 3 + c], st[i * 5]);
            EXPECT_EQ(det[i * 3 + c], st[i * 5 + 1]);
            EXPECT_EQ(chr[i * 3 + c], st[i * 5 + 2 + c]);
        }
}
