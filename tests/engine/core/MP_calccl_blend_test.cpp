/*
 * Checks the layer blend at two levels: single float pixels through MP_calcLayerMethod and
 * MP_calcLayerMethodOpacity, then whole 16-bit pictures through MP_calcLayerPass. The pixel tests
 * compare against a table of precomputed colours and a few hand-worked cases. The pass tests then
 * use the pixel functions as their reference, so a wrong formula shows up in the table test, while
 * a fault in stepping, threading or rounding shows up in the pass tests. The pass tests share one
 * fixture that holds source, effect and parameters; the geometry test alters its parameters and
 * must prepare the geometry before it runs the pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calccl.h"

namespace {

// Paired by index with kEffects. Between the two pairs, red and green each see the effect once
// above and once below the source, and every channel's effect lies once on each side of 0.5, so
// modes that branch on such comparisons take both ways. Changing a number here invalidates the
// four table rows of every mode.
const MP_float3 kSources[] = {{0.2f, 0.5f, 0.8f}, {0.9f, 0.1f, 0.45f}};
const MP_float3 kEffects[] = {{0.7f, 0.3f, 0.6f}, {0.4f, 0.95f, 0.05f}};

struct BlendCase {
    int mode;
    // The same index picks from both arrays, so a source is never combined with the other pair's
    // effect.
    int pair;  // index into kSources / kEffects
    float opacity;
    MP_float3 expected;  // after the opacity mix and the clamp
};

// Every mode on two pixel pairs, at full and at 60 % opacity. The expected
// values come from the modes' formulas evaluated in double precision.
const BlendCase kBlendCases[] = {
    {0, 0, 1.0f, {0.7000000f, 0.3000000f, 0.6000000f}},
    {0, 0, 0.6f, {0.5000000f, 0.3800000f, 0.6800000f}},
    {0, 1, 1.0f, {0.4000000f, 0.9500000f, 0.0500000f}},
    {0, 1, 0.6f, {0.6000000f, 0.6100000f, 0.2100000f}},
    {1, 0, 1.0f, {0.7000000f, 0.5000000f, 0.8000000f}},
    {1, 0, 0.6f, {0.5000000f, 0.5000000f, 0.8000000f}},
    {1, 1, 1.0f, {0.9000000f, 0.9500000f, 0.4500000f}},
    {1, 1, 0.6f, {0.9000000f, 0.6100000f, 0.4500000f}},
    {2, 0, 1.0f, {0.2000000f, 0.3000000f, 0.6000000f}},
    {2, 0, 0.6f, {0.2000000f, 0.3800000f, 0.6800000f}},
    {2, 1, 1.0f, {0.4000000f, 0.1000000f, 0.0500000f}},
    {2, 1, 0.6f, {0.6000000f, 0.1000000f, 0.2100000f}},
    {3, 0, 1.0f, {0.1400000f, 0.1500000f, 0.4800000f}},
    {3, 0, 0.6f, {0.1640000f, 0.2900000f, 0.6080000f}},
    {3, 1, 1.0f, {0.3600000f, 0.0950000f, 0.0225000f}},
    {3, 1, 0.6f, {0.5760000f, 0.0970000f, 0.1935000f}},
    {4, 0, 1.0f, {0.4500000f, 0.4000000f, 0.7000000f}},
    {4, 0, 0.6f, {0.3500000f, 0.4400000f, 0.7400000f}},
    {4, 1, 1.0f, {0.6500000f, 0.5250000f, 0.2500000f}},
    {4, 1, 0.6f, {0.7500000f, 0.3550000f, 0.3300000f}},
    {5, 0, 1.0f, {0.2509980f, 0.2449490f, 0.5796551f}},
    {5, 0, 0.6f, {0.2305988f, 0.3469694f, 0.6677930f}},
    {5, 1, 1.0f, {0.4837355f, 0.2233271f, 0.0750000f}},
    {5, 1, 0.6f, {0.6502413f, 0.1739963f, 0.2250000f}},
    {6, 0, 1.0f, {1.0000000f, 0.1000000f, 0.4000000f}},
    {6, 0, 0.6f, {0.8000000f, 0.2600000f, 0.5600000f}},
    {6, 1, 1.0f, {0.0000000f, 1.0000000f, 0.0000000f}},
    {6, 1, 0.6f, {0.3000000f, 1.0000000f, 0.0000000f}},
    {7, 0, 1.0f, {0.5000000f, 0.2000000f, 0.2000000f}},
    {7, 0, 0.6f, {0.3800000f, 0.3200000f, 0.4400000f}},
    {7, 1, 1.0f, {0.5000000f, 0.8500000f, 0.4000000f}},
    {7, 1, 0.6f, {0.6600000f, 0.5500000f, 0.4200000f}},
    {8, 0, 1.0f, {0.9000000f, 0.8000000f, 0.6000000f}},
    {8, 0, 0.6f, {0.6200000f, 0.6800000f, 0.6800000f}},
    {8, 1, 1.0f, {0.7000000f, 0.9500000f, 0.5000000f}},
    {8, 1, 0.6f, {0.7800000f, 0.6100000f, 0.4800000f}},
    {9, 0, 1.0f, {0.7600000f, 0.6500000f, 0.9200000f}},
    {9, 0, 0.6f, {0.5360000f, 0.5900000f, 0.8720000f}},
    {9, 1, 1.0f, {0.9400000f, 0.9550000f, 0.4775000f}},
    {9, 1, 0.6f, {0.9240000f, 0.6130000f, 0.4665000f}},
    {10, 0, 1.0f, {0.6200000f, 0.5000000f, 0.4400000f}},
    {10, 0, 0.6f, {0.4520000f, 0.5000000f, 0.5840000f}},
    {10, 1, 1.0f, {0.5800000f, 0.8600000f, 0.4550000f}},
    {10, 1, 0.6f, {0.7080000f, 0.5560000f, 0.4530000f}},
    {11, 0, 1.0f, {0.0570613f, 0.1796407f, 0.4494382f}},
    {11, 0, 0.6f, {0.1142368f, 0.3077844f, 0.5896629f}},
    {11, 1, 1.0f, {0.1775805f, 0.0105152f, 0.0055432f}},
    {11, 1, 0.6f, {0.4665483f, 0.0463091f, 0.1833259f}},
    {12, 0, 1.0f, {0.5740000f, 0.3000000f, 0.7047580f}},
    {12, 0, 0.6f, {0.4244000f, 0.3800000f, 0.7428548f}},
    {12, 1, 1.0f, {0.5859644f, 0.9120000f, 0.0452500f}},
    {12, 1, 0.6f, {0.7115787f, 0.5872000f, 0.2071500f}},
    {13, 0, 1.0f, {0.2800000f, 0.3000000f, 0.8400000f}},
    {13, 0, 0.6f, {0.2480000f, 0.3800000f, 0.8240000f}},
    {13, 1, 1.0f, {0.8800000f, 0.1900000f, 0.0450000f}},
    {13, 1, 0.6f, {0.8880000f, 0.1540000f, 0.2070000f}},
    {14, 0, 1.0f, {0.8739076f, 0.5988024f, 1.0000000f}},
    {14, 0, 0.6f, {0.6043446f, 0.5592814f, 1.0000000f}},
    {14, 1, 1.0f, {1.0000000f, 1.0000000f, 0.0907441f}},
    {14, 1, 0.6f, {1.0000000f, 0.6726304f, 0.2344465f}},
    {15, 0, 1.0f, {0.0000000f, 0.0000000f, 0.5006242f}},
    {15, 0, 0.6f, {0.0000000f, 0.0000000f, 0.6203745f}},
    {15, 1, 1.0f, {0.3340733f, 0.5049505f, 0.0000000f}},
    {15, 1, 0.6f, {0.5604440f, 0.3429703f, 0.0000000f}},
    {16, 0, 1.0f, {0.9000000f, 0.8000000f, 1.0000000f}},
    {16, 0, 0.6f, {0.6200000f, 0.6800000f, 1.0000000f}},
    {16, 1, 1.0f, {1.0000000f, 1.0000000f, 0.5000000f}},
    {16, 1, 0.6f, {1.0000000f, 0.6700000f, 0.4800000f}},
    {17, 0, 1.0f, {0.0000000f, 0.0000000f, 0.4000000f}},
    {17, 0, 0.6f, {0.0200000f, 0.0800000f, 0.5600000f}},
    {17, 1, 1.0f, {0.3000000f, 0.0500000f, 0.0000000f}},
    {17, 1, 0.6f, {0.5400000f, 0.0700000f, 0.0000000f}},
    {18, 0, 1.0f, {0.1000000f, 0.3000000f, 1.0000000f}},
    {18, 0, 0.6f, {0.1400000f, 0.3800000f, 1.0000000f}},
    {18, 1, 1.0f, {1.0000000f, 0.1500000f, 0.0000000f}},
    {18, 1, 0.6f, {1.0000000f, 0.1300000f, 0.1500000f}},
    {19, 0, 1.0f, {0.2518703f, 0.3006993f, 1.0000000f}},
    {19, 0, 0.6f, {0.2311222f, 0.3804196f, 1.0000000f}},
    {19, 1, 1.0f, {1.0000000f, 0.7512438f, 0.0000000f}},
    {19, 1, 0.6f, {1.0000000f, 0.4907463f, 0.1473696f}},
    {20, 0, 1.0f, {0.4000000f, 0.3000000f, 0.6000000f}},
    {20, 0, 0.6f, {0.3200000f, 0.3800000f, 0.6800000f}},
    {20, 1, 1.0f, {0.8000000f, 0.2000000f, 0.0500000f}},
    {20, 1, 0.6f, {0.8400000f, 0.1600000f, 0.2100000f}},
    {21, 0, 1.0f, {0.0000000f, 0.0000000f, 1.0000000f}},
    {21, 0, 0.6f, {0.0800000f, 0.2000000f, 0.9200000f}},
    {21, 1, 1.0f, {1.0000000f, 1.0000000f, 0.0000000f}},
    {21, 1, 0.6f, {0.9600000f, 0.6400000f, 0.1800000f}},
    {22, 0, 1.0f, {0.6117353f, 0.1796407f, 1.0000000f}},
    {22, 0, 0.6f, {0.4470412f, 0.3077844f, 1.0000000f}},
    {22, 1, 1.0f, {1.0000000f, 1.0000000f, 0.0045372f}},
    {22, 1, 0.6f, {1.0000000f, 0.6409989f, 0.1827223f}},
    {23, 0, 1.0f, {0.1328904f, 0.3566334f, 1.0000000f}},
    {23, 0, 0.6f, {0.1597342f, 0.4139800f, 1.0000000f}},
    {23, 1, 1.0f, {1.0000000f, 0.1960784f, 0.2129338f}},
    {23, 1, 0.6f, {1.0000000f, 0.1576471f, 0.3077603f}},
    {24, 0, 1.0f, {0.5000000f, 0.8000000f, 0.8000000f}},
    {24, 0, 0.6f, {0.3800000f, 0.6800000f, 0.8000000f}},
    {24, 1, 1.0f, {0.5000000f, 0.1500000f, 0.6000000f}},
    {24, 1, 0.6f, {0.6600000f, 0.1300000f, 0.5400000f}},
    {25, 0, 1.0f, {1.0000000f, 0.5988024f, 0.7490637f}},
    {25, 0, 0.6f, {1.0000000f, 0.5592814f, 0.7694382f}},
    {25, 1, 1.0f, {0.4439512f, 1.0000000f, 0.1108647f}},
    {25, 1, 0.6f, {0.6263707f, 1.0000000f, 0.2465188f}},
    {26, 0, 1.0f, {0.5924525f, 0.3898718f, 0.8532292f}},
    {26, 0, 0.6f, {0.4354715f, 0.4339231f, 0.8319375f}},
    {26, 1, 1.0f, {0.8905055f, 0.9264853f, 0.3020761f}},
    {26, 1, 0.6f, {0.8943033f, 0.5958912f, 0.3612457f}},
    {27, 0, 1.0f, {0.5147815f, 0.4123106f, 0.7071068f}},
    {27, 0, 0.6f, {0.3888689f, 0.4473863f, 0.7442641f}},
    {27, 1, 1.0f, {0.6964194f, 0.6754628f, 0.3201562f}},
    {27, 1, 0.6f, {0.7778516f, 0.4452777f, 0.3720937f}},
    {28, 0, 1.0f, {0.5336000f, 0.2836000f, 0.7336000f}},
    {28, 0, 0.6f, {0.4001600f, 0.3701600f, 0.7601600f}},
    {28, 1, 1.0f, {0.6169000f, 0.7669000f, 0.0419000f}},
    {28, 1, 0.6f, {0.7301400f, 0.5001400f, 0.2051400f}},
    {29, 0, 1.0f, {0.8664000f, 0.3164000f, 0.4664000f}},
    {29, 0, 0.6f, {0.5998400f, 0.3898400f, 0.5998400f}},
    {29, 1, 1.0f, {0.1831000f, 1.0000000f, 0.0581000f}},
    {29, 1, 0.6f, {0.4698600f, 0.7198600f, 0.2148600f}},
    {30, 0, 1.0f, {0.5200000f, 0.3000000f, 0.8400000f}},
    {30, 0, 0.6f, {0.3920000f, 0.3800000f, 0.8240000f}},
    {30, 1, 1.0f, {0.7200000f, 0.1900000f, 0.0450000f}},
    {30, 1, 0.6f, {0.7920000f, 0.1540000f, 0.2070000f}},
    {31, 0, 1.0f, {0.4100000f, 0.7100000f, 1.0000000f}},
    {31, 0, 0.6f, {0.3260000f, 0.6260000f, 0.9440000f}},
    {31, 1, 1.0f, {1.0000000f, 0.1475000f, 0.4975000f}},
    {31, 1, 0.6f, {1.0000000f, 0.1285000f, 0.4785000f}},
    {32, 0, 1.0f, {0.4502500f, 0.3999000f, 0.6999000f}},
    {32, 0, 0.6f, {0.3501500f, 0.4399400f, 0.7399400f}},
    {32, 1, 1.0f, {0.6414250f, 0.5395775f, 0.2431400f}},
    {32, 1, 0.6f, {0.7448550f, 0.3637465f, 0.3258840f}},
    {33, 0, 1.0f, {0.6995000f, 0.3002000f, 0.6002000f}},
    {33, 0, 0.6f, {0.4997000f, 0.3801200f, 0.6801200f}},
    {33, 1, 1.0f, {0.4171500f, 0.9208450f, 0.0637200f}},
    {33, 1, 0.6f, {0.6102900f, 0.5925070f, 0.2182320f}},
    {34, 0, 1.0f, {0.4497500f, 0.4001000f, 0.7001000f}},
    {34, 0, 0.6f, {0.3498500f, 0.4400600f, 0.7400600f}},
    {34, 1, 1.0f, {0.6585750f, 0.5104225f, 0.2568600f}},
    {34, 1, 0.6f, {0.7551450f, 0.3462535f, 0.3341160f}},
    {35, 0, 1.0f, {0.4048343f, 0.4180663f, 0.7180663f}},
    {35, 0, 0.6f, {0.3229006f, 0.4508398f, 0.7508398f}},
    {35, 1, 1.0f, {0.7636333f, 0.3318234f, 0.3409066f}},
    {35, 1, 0.6f, {0.8181800f, 0.2390940f, 0.3845440f}},
    {36, 0, 1.0f, {0.5343561f, 0.3662575f, 0.6662575f}},
    {36, 0, 0.6f, {0.4006137f, 0.4197545f, 0.7197545f}},
    {36, 1, 1.0f, {0.5371536f, 0.7168388f, 0.1597229f}},
    {36, 1, 0.6f, {0.6822922f, 0.4701033f, 0.2758338f}},
    {37, 0, 1.0f, {0.7000000f, 0.5000000f, 0.8000000f}},
    {37, 0, 0.6f, {0.5000000f, 0.5000000f, 0.8000000f}},
    {37, 1, 1.0f, {0.4000000f, 0.1000000f, 0.4500000f}},
    {37, 1, 0.6f, {0.6000000f, 0.1000000f, 0.4500000f}},
    {38, 0, 1.0f, {0.2000000f, 0.3000000f, 0.8000000f}},
    {38, 0, 0.6f, {0.2000000f, 0.3800000f, 0.8000000f}},
    {38, 1, 1.0f, {0.9000000f, 0.9500000f, 0.4500000f}},
    {38, 1, 0.6f, {0.9000000f, 0.6100000f, 0.4500000f}},
    {39, 0, 1.0f, {0.2000000f, 0.5000000f, 0.6000000f}},
    {39, 0, 0.6f, {0.2000000f, 0.5000000f, 0.6800000f}},
    {39, 1, 1.0f, {0.9000000f, 0.1000000f, 0.0500000f}},
    {39, 1, 0.6f, {0.9000000f, 0.1000000f, 0.2100000f}},
    {40, 0, 1.0f, {0.2000000f, 0.3000000f, 0.6000000f}},
    {40, 0, 0.6f, {0.2000000f, 0.3800000f, 0.6800000f}},
    {40, 1, 1.0f, {0.9000000f, 0.9500000f, 0.0500000f}},
    {40, 1, 0.6f, {0.9000000f, 0.6100000f, 0.2100000f}},
    {41, 0, 1.0f, {0.7000000f, 0.5000000f, 0.6000000f}},
    {41, 0, 0.6f, {0.5000000f, 0.5000000f, 0.6800000f}},
    {41, 1, 1.0f, {0.4000000f, 0.1000000f, 0.0500000f}},
    {41, 1, 0.6f, {0.6000000f, 0.1000000f, 0.2100000f}},
    {42, 0, 1.0f, {0.7000000f, 0.3000000f, 0.8000000f}},
    {42, 0, 0.6f, {0.5000000f, 0.3800000f, 0.8000000f}},
    {42, 1, 1.0f, {0.4000000f, 0.9500000f, 0.4500000f}},
    {42, 1, 0.6f, {0.6000000f, 0.6100000f, 0.4500000f}},
};

}  // namespace

TEST(LayerBlend, AllModesOnChosenPixelPairs)
{
    // Collects the distinct modes met in the table; the four rows of a mode count once.
    std::set<int> covered;
    for (const auto& c : kBlendCases) {
        const MP_float3 r =
            MP_calcLayerMethodOpacity(c.mode, kSources[c.pair], kEffects[c.pair], c.opacity);
        // Names the failing row, since the loop would otherwise report the same source line for
        // every row.
        const std::string where = "mode " + std::to_string(c.mode) + " pair " + std::to_string(c.pair) +
                                  " opacity " + std::to_string(c.opacity);
        // The table is rounded to seven decimals and the code computes in float, so a small
        // absolute tolerance is needed; exact equality would fail on rounding alone.
        EXPECT_NEAR(r.x, c.expected.x, 2e-6f) << where;
        EXPECT_NEAR(r.y, c.expected.y, 2e-6f) << where;
        EXPECT_NEAR(r.z, c.expected.z, 2e-6f) << where;
        covered.insert(c.mode);
    }
    // Ties the table to the mode count: a mode added to the engine without rows here fails at this
    // line instead of going untested.
    EXPECT_EQ(covered.size(), (size_t)MP_BLEND_MODE_COUNT);
}

// Covers what the two pixel pairs do not reach: clamping at the top in normal mode, the exact
// switching point of hard mix, mode numbers outside the table and an opacity of 0.
TEST(LayerBlend, EdgeCases)
{
    // Makes a grey pixel, so that one expected number holds for all three channels, also in modes
    // that mix the channels.
    auto one = [](float v) { return MP_float3{v, v, v}; };
    struct Edge {
        const char* what;
        int mode;
        // Source value, effect value and opacity. For "normal at 0.25" the source 0.8 and the
        // effect 0.4 give 0.25 * 0.4 + 0.75 * 0.8 = 0.7.
        float o, e, opacity;
        float expected;  // every channel
    } cases[] = {
        {"normal, full opacity clamps", 0, 0.3f, 1.5f, 1.0f, 1.0f},
        {"normal at 0.25", 0, 0.8f, 0.4f, 0.25f, 0.25f * 0.4f + 0.75f * 0.8f},
        {"hard mix below half", 21, 0.5f, 0.25f, 1.0f, 0.0f},
        {"hard mix at half", 21, 0.5f, 0.5f, 1.0f, 1.0f},
        {"square divide", 11, 0.5f, 0.5f, 1.0f, 0.25f / 0.501f},
        {"linear burn clamps", 17, 0.25f, 0.25f, 1.0f, 0.0f},
        {"mode 43 is normal", 43, 0.1f, 0.6f, 1.0f, 0.6f},
        {"mode -1 is normal", -1, 0.1f, 0.6f, 1.0f, 0.6f},
        {"opacity 0 keeps the source", 9, 0.3f, 0.9f, 0.0f, 0.3f},
    };
    // EXPECT_FLOAT_EQ allows four units in the last place, much tighter than the table test,
    // because the expected values are computed in float here.
    for (const auto& c : cases) {
        const MP_float3 r = MP_calcLayerMethodOpacity(c.mode, one(c.o), one(c.e), c.opacity);
        EXPECT_FLOAT_EQ(r.x, c.expected) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected) << c.what;
        EXPECT_FLOAT_EQ(r.z, c.expected) << c.what;
    }
    // Unclamped blend before the mix.
    EXPECT_FLOAT_EQ(MP_calcLayerMethod(17, one(0.25f), one(0.25f)).x, -0.5f);
    // Shows that the 0 expected for hard mix above is the blend's own result and not a negative
    // value cut off by the clamp, as it is for linear burn.
    EXPECT_FLOAT_EQ(MP_calcLayerMethod(21, one(0.5f), one(0.25f)).x, 0.0f);
    // The colours-first spelling is the same function.
    const MP_float3 a = MP_calcLayerMethodOpacity(kSources[0], kEffects[0], 12, 0.6f);
    const MP_float3 b = MP_calcLayerMethodOpacity(12, kSources[0], kEffects[0], 0.6f);
    // A byte comparison allows no rounding difference at all, so the two argument orders must run
    // the same arithmetic. The arguments use mode 12 and opacity 0.6, so swapping the two numbers
    // in one overload would show.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

// Looks into mode 33, whose mix between source and effect depends on the brightness of the source.
TEST(LayerBlend, MidtonesWeight)
{
    // The weight w of the effect, read as the difference of blending a white
    // and a black effect: 0 for a black source, 0.002 for a white one (its
    // scaled sum is 0.999), 1 where the scaled sum is 0.5.
    const float half = 0.5f / 0.999f;
    // Grey sources with the weight expected for each. A grey o has the scaled sum 0.999 * o, and
    // the weight falls off evenly on both sides of 0.5: for white it is 2 * (1 - 0.999) = 0.002,
    // and for half it is 0.999 * 0.5 / 0.999 = 0.5 and thus the full weight 1.
    struct {
        float o, w;
    } cases[] = {{0.0f, 0.0f}, {1.0f, 0.002f}, {half, 1.0f}};
    for (const auto& c : cases) {
        const MP_float3 o{c.o, c.o, c.o};
        // With the blend (1 - w) * o + w * e, the source part cancels in the difference and w * (1
        // - 0) = w remains. This needs the function without opacity and clamp, and the same source
        // in both calls.
        const float w = MP_calcLayerMethod(33, o, MP_float3{1, 1, 1}).x - MP_calcLayerMethod(33, o, MP_float3{0, 0, 0}).x;
        EXPECT_NEAR(w, c.w, 2e-6f) << c.o;
    }
}

// These modes choose each channel from either the source or the effect without computing on it, so
// the comparison is exact; the tolerance of the table test would let a small rounding error
// through.
TEST(LayerBlend, ChannelModesPassTheSourceExactly)
{
    const MP_float3 o{0.123f, 0.456f, 0.789f}, e{0.9f, 0.8f, 0.7f};
    const struct {
        int mode;
        // True where the channel comes from the effect, in the order red, green, blue. Modes 40 to
        // 42 are the complements of 37 to 39.
        bool fromEffect[3];
    } cases[] = {{37, {true, false, false}},  {38, {false, true, false}}, {39, {false, false, true}},
                 {40, {false, true, true}},   {41, {true, false, true}},  {42, {true, true, false}}};
    for (const auto& c : cases) {
        const MP_float3 r = MP_calcLayerMethodOpacity(c.mode, o, e, 1.0f);
        EXPECT_EQ(r.x, c.fromEffect[0] ? e.x : o.x) << c.mode;
        EXPECT_EQ(r.y, c.fromEffect[1] ? e.y : o.y) << c.mode;
        EXPECT_EQ(r.z, c.fromEffect[2] ? e.z : o.z) << c.mode;
    }
}

TEST(LayerBlend, ComboTextsAndOrder)
{
    // The id of an entry equals its position, so a mode number can index the array directly.
    for (int i = 0; i < MP_BLEND_MODE_COUNT; ++i)
        EXPECT_EQ(MP_layerBlendModes[i].id, i);
    EXPECT_STREQ(MP_layerBlendModes[0].text, "Blendmode Normal");
    // EXPECT_STREQ compares bytes, so the umlaut matches only while this file and the text table
    // are stored in the same encoding.
    EXPECT_STREQ(MP_layerBlendModes[30].text, "Blendmode Überblenden");
    EXPECT_STREQ(MP_layerBlendModes[42].text, "Blendmode kein Blaukanal");
    // A set drops duplicates. As many distinct ids as there are modes, with 0 the smallest and 42
    // the largest, means that no mode is absent from the order.
    std::set<int> ids(std::begin(MP_layerBlendModeOrder), std::end(MP_layerBlendModeOrder));
    EXPECT_EQ(ids.size(), (size_t)MP_BLEND_MODE_COUNT);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 42);
    // The order is not simply ascending: mode 4 stands before mode 3. Code that takes a position
    // in this list for a mode number would pick the wrong blend here.
    EXPECT_EQ(MP_layerBlendModeOrder[3], 4);
    EXPECT_EQ(MP_layerBlendModeOrder[4], 3);
}

// ---- the layer pass -----------------------------------------------------------------

class LayerPass : public EngineTest {
protected:
    // An odd size on purpose of the checks below: neither the 23 rows nor the 851 pixels divide
    // evenly by 2, 4 or 8 threads, so uneven shares are exercised.
    static constexpr int W = 37, H = 23;
    std::vector<uint16_t> src = fixtures::texturedRGB(W, H, 3);
    std::vector<uint16_t> eff = fixtures::texturedRGB(W, H, 11);
    // A test may change these freely, as GoogleTest builds a new fixture object for each test.
    MP_Params params = fixtures::neutralParams(W, H);

    // Runs one pass over the fixture's pictures and returns the result. The thread count holds
    // until the function returns.
    std::vector<uint16_t> run(int mode, float opacity, int threads)
    {
        ThreadCountScope scope(threads);
        // The fill value makes a pixel that the pass leaves unwritten stand out in the comparison
        // with the expected picture.
        std::vector<uint16_t> dst(src.size(), 0xABCD);
        // The two sixes are the bytes per pixel of source and effect, three channels of 16 bits.
        // EXPECT is used because a fatal ASSERT works only in functions returning void.
        EXPECT_EQ(MP_calcLayerPass(W, H, src.data(), eff.data(), dst.data(), 6, 6, mode, opacity, &params), 0);
        return dst;
    }
};

TEST_F(LayerPass, MatchesThePerPixelMixForEveryMode)
{
    for (int mode = 0; mode < MP_BLEND_MODE_COUNT; ++mode)
        for (float opacity : {1.0f, 0.35f}) {
            // The reference below goes through float and truncates, which could lower a value by
            // one, whereas this case has to return the effect's values unchanged.
            if (mode == 0 && opacity == 1.0f)
                continue;  // the reduced pass: see below
            const auto dst = run(mode, opacity, 4);
            for (size_t i = 0; i < (size_t)W * H; ++i) {
                const uint16_t* s = &src[i * 3];
                const uint16_t* e = &eff[i * 3];
                // Multiplying by the reciprocal can differ from a division in the last bit, and
                // the truncation below can turn that into a whole step, so the exact comparison
                // depends on this form.
                const float k = 1.0f / 65535.0f;
                const MP_float3 r = MP_calcLayerMethodOpacity(mode, MP_float3{s[0] * k, s[1] * k, s[2] * k},
                                                              MP_float3{e[0] * k, e[1] * k, e[2] * k}, opacity);
                // The conversion truncates and does not round: 0.5 becomes 32767.5 and is stored
                // as 32767. ASSERT ends the test at the first wrong pixel instead of reporting
                // hundreds of them.
                ASSERT_EQ(dst[i * 3], (uint16_t)(int)(65535.0f * r.x)) << mode << " px " << i;
                ASSERT_EQ(dst[i * 3 + 1], (uint16_t)(int)(65535.0f * r.y)) << mode << " px " << i;
                ASSERT_EQ(dst[i * 3 + 2], (uint16_t)(int)(65535.0f * r.z)) << mode << " px " << i;
            }
        }
}

TEST_F(LayerPass, IdenticalForOneTwoAndEightThreads)
{
    for (int mode : {0, 5, 12, 19, 28, 35, 36}) {
        // The run on one thread serves as reference; the others must equal it in every value, so
        // the division of the work may not influence the result.
        const auto one = run(mode, 0.7f, 1);
        EXPECT_EQ(run(mode, 0.7f, 2), one) << mode;
        EXPECT_EQ(run(mode, 0.7f, 8), one) << mode;
    }
}

TEST_F(LayerPass, ReducedPassCopiesTheEffectAndOpacityZeroKeepsTheSource)
{
    // Both ends must be exact copies down to the lowest bit, with no loss from a trip through
    // float.
    EXPECT_EQ(run(0, 1.0f, 4), eff);
    EXPECT_EQ(run(12, 0.0f, 4), src);
}

TEST_F(LayerPass, WorksInPlaceAndWithWiderPixels)
{
    const auto expected = run(3, 0.5f, 4);
    std::vector<uint16_t> inplace = src;
    // Source and destination are the same buffer, so the pass has to read a pixel before writing
    // it and may not look at pixels already overwritten.
    ASSERT_EQ(MP_calcLayerPass(W, H, inplace.data(), eff.data(), inplace.data(), 6, 6, 3, 0.5f, &params), 0);
    EXPECT_EQ(inplace, expected);

    // 8-byte source pixels: the fourth channel is skipped.
    std::vector<uint16_t> src4((size_t)W * H * 4, 7);
    // Copies the three colours and leaves the fill value 7 in the fourth channel, so a wrong step
    // through the source would bring 7s into the result.
    for (size_t i = 0; i < (size_t)W * H; ++i)
        for (int c = 0; c < 3; ++c)
            src4[i * 4 + c] = src[i * 3 + c];
    std::vector<uint16_t> dst(src.size());
    // Only the source step changes to 8 bytes; effect and destination stay at three values per
    // pixel, so the result must equal that of the packed source.
    ASSERT_EQ(MP_calcLayerPass(W, H, src4.data(), eff.data(), dst.data(), 8, 6, 3, 0.5f, &params), 0);
    EXPECT_EQ(dst, expected);
}

TEST_F(LayerPass, RefusesMissingBuffers)
{
    std::vector<uint16_t> dst(src.size());
    EXPECT_EQ(MP_calcLayerPass(W, H, nullptr, eff.data(), dst.data(), 6, 6, 1, 1.0f, &params), -2);
    EXPECT_EQ(MP_calcLayerPass(W, H, src.data(), nullptr, dst.data(), 6, 6, 1, 1.0f, &params), -2);
    EXPECT_EQ(MP_calcLayerPass(W, H, src.data(), eff.data(), nullptr, 6, 6, 1, 1.0f, &params), -2);
    // All buffers are present here, but 4 bytes per source pixel cannot hold three 16-bit
    // channels, which is refused with the same code.
    EXPECT_EQ(MP_calcLayerPass(W, H, src.data(), eff.data(), dst.data(), 4, 6, 1, 1.0f, &params), -2);
}

TEST_F(LayerPass, GeometryConfinesTheEffect)
{
    // One additive set over the left half, hard edge: the right half keeps
    // the source, the left half gets the blend.
    float* set = params.p[4];
    set[0] = 1.0f;
    set[1] = 0.25f;
    set[2] = 1.0f;
    set[3] = 1.0f;
    set[4] = 0.5f;
    set[5] = 1.0f;
    set[6] = 0.25f;
    set[7] = 0.5f;
    // Has to follow the writes to the set and precede the passes. The index 4 is the one whose
    // parameters were filled above, and the same index goes into each opacity query below.
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, 4, &params), 0);
    ASSERT_EQ(params.geometry_needed, 1);
    const auto one = run(9, 1.0f, 1);
    EXPECT_EQ(run(9, 1.0f, 2), one);
    EXPECT_EQ(run(9, 1.0f, 8), one);
    // One row through the middle is enough to cross from the covered half to the uncovered one.
    const int y = H / 2;
    for (int x = 0; x < W; ++x) {
        const size_t i = ((size_t)y * W + x) * 3;
        const float t = MP_calcGeometryMethodOpacity(x, y, W, H, 4, &params);
        // Outside the geometry the source must come through exactly, not merely closely.
        if (t <= 0.0f) {
            EXPECT_EQ(one[i], src[i]) << x;
        } else {
            const float k = 1.0f / 65535.0f;
            MP_float3 o{src[i] * k, src[i + 1] * k, src[i + 2] * k};
            // The reference keeps the order of steps: first the layer blend at full opacity, then
            // the mix of source and blended colour by the geometry's weight t. At t = 1 that mix
            // is left out, so the blended value is taken as it is.
            MP_float3 v = MP_calcLayerMethodOpacity(9, o, MP_float3{eff[i] * k, eff[i + 1] * k, eff[i + 2] * k}, 1.0f);
            if (t < 1.0f)
                v = MP_calcGeometryMethodBlend(o, v, t);
            EXPECT_EQ(one[i], (uint16_t)(int)(65535.0f * v.x)) << x;
        }
    }
    // Guards the loop above against passing for the wrong reason: column 9 must be almost fully
    // covered and the last column not at all, so both branches were really taken.
    EXPECT_GT(MP_calcGeometryMethodOpacity(W / 4, y, W, H, 4, &params), 0.9f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(W - 1, y, W, H, 4, &params), 0.0f);
    // Comes after the last geometry query, since the preparation's buffers are not part of the
    // fixture and are released by hand.
    MP_geometryFreeBuffers();
}
