#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "HDRMergeFixture.h"
#include "align/MP_calc_align.h"
#include "core/MP_calc.h"
#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_deghost.h"
#include "hdr/MP_calc_fusion.h"
#include "core/MP_math.h"
#include "SyntheticBracket.h"

namespace {

// 16-bit grey whose luminance index (weights of type 2) is about `index`.
std::vector<uint16_t> grey(int w, int h, uint16_t v) { return fixtures::uniformRGB(w, h, v, v, v); }

struct Object {
    int cx, cy, half;
    double display;  // the object's display value in the exposure that shows it
};

}  // namespace

class DeGhostCodingTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
};

TEST_F(DeGhostCodingTest, GlobalCodingOfUniformAndBlackPictures)
{
    std::vector<uint8_t> codes(100 * 100, 9);
    float lo = -1, hi = -1;
    const auto g = grey(100, 100, 30000);
    MP_convertToDeGhostMTB(g.data(), codes.data(), 100, 100, &lo, &hi);
    float r, gg, b;
    MP_UI_GetLuminanzConvRGB(&r, &gg, &b);
    const int wsum = (int)(r * 16384.0f) + (int)(gg * 16384.0f) + (int)(b * 16384.0f);
    const int bin = (int)(((int64_t)30000 * wsum) >> 16);
    EXPECT_FLOAT_EQ(lo, (float)(bin - 1) / 16383.0f);
    EXPECT_FLOAT_EQ(hi, lo);
    for (uint8_t c : codes) ASSERT_EQ(c, 1);

    const auto black = grey(100, 100, 0);
    MP_convertToDeGhostMTB(black.data(), codes.data(), 100, 100, &lo, &hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 1.0f);
    for (uint8_t c : codes) ASSERT_EQ(c, 2);
    std::vector<int16_t> map(100 * 100, 0), full(100 * 100, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_CalcDeGhost(100, 100, 100, 100, black.data(), codes.data(), 1.0f, map.data(), full.data()), 0);
    testing::internal::GetCapturedStdout();
}

TEST_F(DeGhostCodingTest, LocalCodingRules)
{
    // Method 0 never calls very dark pixels dark: a pixel of feature 5 among
    // brighter neighbours stays uncertain; method 1 calls it dark.
    const int w = 15, h = 15;
    auto img = grey(w, h, 30000);
    uint16_t* centre = img.data() + ((size_t)7 * w + 7) * 3;
    centre[0] = centre[1] = centre[2] = 5 << 8;
    std::vector<uint8_t> codes(w * h, 9);
    float lo = 0, hi = 0;
    testing::internal::CaptureStdout();
    MP_UI_SetDeGhostLocalMethod(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DeGhostLocalMethod: 0\n");
    MP_convertToDeGhostMTBlocal(img.data(), codes.data(), w, h, &lo, &hi);
    EXPECT_FLOAT_EQ(lo, 0.45f);
    EXPECT_FLOAT_EQ(hi, 0.55f);
    EXPECT_EQ(codes[7 * w + 7], 2);
    testing::internal::CaptureStdout();
    MP_UI_SetDeGhostLocalMethod(1);
    testing::internal::GetCapturedStdout();
    MP_convertToDeGhostMTBlocal(img.data(), codes.data(), w, h, nullptr, nullptr);
    EXPECT_EQ(codes[7 * w + 7], 0);
    // A uniform neighbourhood is uncertain everywhere.
    EXPECT_EQ(codes[0], 2);
}

TEST_F(DeGhostCodingTest, IdenticalCodesPaintNothingAndAMismatchingBlockOneDab)
{
    const int w = 64, h = 64;
    auto img = fixtures::texturedRGB(w, h, 3);
    std::vector<uint8_t> ref(w * h);
    float lo, hi;
    MP_UI_SetDeGhostLocalMode(0);
    MP_convertToDeGhostMTB(img.data(), ref.data(), w, h, &lo, &hi);
    std::vector<int16_t> map(w * h, 0), full(w * h * 4, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_CalcDeGhost(w, h, 2 * w, 2 * h, img.data(), ref.data(), 0.5f, map.data(), full.data()), 0);
    for (int16_t v : map) ASSERT_EQ(v, 0);

    // Flip the reference codes of one 16 x 16 block: the exposure disagrees there.
    for (int y = 16; y < 32; ++y)
        for (int x = 32; x < 48; ++x) {
            uint8_t& c = ref[(size_t)y * w + x];
            c = c == 0 ? 1 : (c == 1 ? 0 : c);
        }
    const std::string out = [&] {
        testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        EXPECT_EQ(MP_CalcDeGhost(w, h, 2 * w, 2 * h, img.data(), ref.data(), 0.5f, map.data(), full.data()), 1);
        return testing::internal::GetCapturedStdout();
    }();
    EXPECT_NE(out.find("DeGhost MinError: 0.110000"), std::string::npos) << out;
    EXPECT_LT(map[(size_t)24 * w + 40], 0);  // dab at the block centre
    EXPECT_LT(full[(size_t)48 * 2 * w + 80], 0);  // and at the full-size position
    EXPECT_EQ(MP_UI_GetBrushTypeMode(), 0);
}

TEST_F(DeGhostCodingTest, SearchesLeaveTheUsersBrushAndRunConcurrently)
{
    MP_UI_SetBrushTypeMode(5);
    const int w = 80, h = 60;
    std::vector<std::vector<uint16_t>> imgs;
    for (int k = 0; k < 4; ++k) imgs.push_back(fixtures::texturedRGB(w, h, 10 + k));
    std::vector<uint8_t> ref(w * h);
    MP_convertToDeGhostMTB(imgs[0].data(), ref.data(), w, h, nullptr, nullptr);
    std::vector<std::vector<int16_t>> maps(4, std::vector<int16_t>(w * h, 0)), fulls = maps;
    std::vector<int> results(4, -9);
    testing::internal::CaptureStdout();
    fixtures::runConcurrently({{0, 1}, {1, 2}, {2, 3}, {3, 4}}, [&](int k, int) {
        results[k] = MP_CalcDeGhost(w, h, w, h, imgs[k].data(), ref.data(), 1.0f, maps[k].data(), fulls[k].data());
    });
    // Single runs give the same maps, and so do runs in row bands on one
    // and on eight threads.
    for (int k = 0; k < 4; ++k) {
        std::vector<int16_t> m(w * h, 0), f(w * h, 0);
        EXPECT_EQ(MP_CalcDeGhost(w, h, w, h, imgs[k].data(), ref.data(), 1.0f, m.data(), f.data()), results[k]);
        EXPECT_EQ(m, maps[k]);
        EXPECT_EQ(f, fulls[k]);
        for (int threads : {1, 8}) {
            ThreadCountScope scope(threads);
            const MP_AlignBandScope bands;
            std::vector<int16_t> bm(w * h, 0), bf(w * h, 0);
            EXPECT_EQ(MP_CalcDeGhost(w, h, w, h, imgs[k].data(), ref.data(), 1.0f, bm.data(), bf.data()), results[k]);
            EXPECT_EQ(bm, maps[k]) << threads;
            EXPECT_EQ(bf, fulls[k]) << threads;
        }
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(MP_UI_GetBrushTypeMode(), 5);
}

// The balance after a fusion whose manual maps lowered an exposure in the
// right half: the removed weight comes back filled with the master's
// picture as that exposure shows it in the left half (twice the master,
// clipped at white), so the right half gets the fusion without the marks;
// the left half and a fusion without marks stay as they are, bit for bit.
// The balance fuses the pixels again the way the fusion ran: the weighted
// mean (in integers or in floats), the metric-weighted mean and the
// integral along the spline (several metrics).
TEST_F(DeGhostCodingTest, LuminanceBalanceGivesTheRemovedWeightBack)
{
    const int w = 200, h = 40;
    MP_Pre_calcPixelMWtable(0.5f);
    std::vector<uint16_t> master((size_t)w * h * 3), bright(master.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = ((size_t)y * w + x) * 3 + c;
                // Every value of the master in both halves.
                master[i] = (uint16_t)(3000 + ((x * 37 + y * 101 + c * 53) % 160) * 200);
                bright[i] = (uint16_t)std::min(65535, 2 * (int)master[i]);
            }
    std::vector<int16_t> marks((size_t)w * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            marks[(size_t)y * w + x] = -32767;
    struct Way {
        bool integer;
        float multiplier;
        int metric;
    };
    const float multiplier = MP_UI_GetIntegralHDRMultiplier();
    const int metric = MP_UI_GetIntegralHDRFusionMetric();
    for (const Way way : {Way{true, 0.0f, 0}, Way{false, 0.0f, 0}, Way{false, 1.0f, 0}, Way{false, 1.0f, 3},
                          Way{false, 4.0f, 0}, Way{false, 8.0f, 6}}) {
        SCOPED_TRACE(testing::Message() << "multiplier " << way.multiplier << ", metric " << way.metric
                                        << (way.integer ? ", integers" : ""));
        MP_UI_SetIntegralHDRMultiplier(way.multiplier);
        MP_UI_SetIntegralHDRFusionMetric(way.metric);
        auto fused = [&](bool marked, bool balance, int* status) {
            fixtures::MergeBuffers m(w, h);
            m.withDepth = false;
            m.add(master, std::vector<uint16_t>((size_t)w * h, 30000));
            m.add(bright, std::vector<uint16_t>((size_t)w * h, 20000), marked ? marks : std::vector<int16_t>{});
            m.withReference = true;
            m.reference = master;
            MP_HDR_DATA* ctx = m.context();
            fixtures::runFusionPlan(h, way.multiplier, [ctx, &way](int f, int e) {
                if (way.integer)
                    MP_UI_calcHDRfusion(ctx, f, e);
                else
                    MP_UI_calcHDRfusionIntegral(ctx, f, e);
            });
            if (balance)
                *status = MP_CalcDeGhostLuminanceBalance(ctx, w, h);
            return m.result;
        };
        int status = -9;
        const std::vector<uint16_t> plain = fused(false, false, &status);
        const std::vector<uint16_t> lowered = fused(true, false, &status);
        EXPECT_EQ(fused(false, true, &status), plain);
        EXPECT_EQ(status, 0);
        const std::vector<uint16_t> balanced = fused(true, true, &status);
        EXPECT_EQ(status, 0);
        int worstBefore = 0, worstAfter = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const size_t i = ((size_t)y * w + x) * 3 + c;
                    if (x < w / 2) {
                        ASSERT_EQ(balanced[i], lowered[i]) << x << "," << y;
                        continue;
                    }
                    worstBefore = std::max(worstBefore, std::abs((int)lowered[i] - (int)plain[i]));
                    worstAfter = std::max(worstAfter, std::abs((int)balanced[i] - (int)plain[i]));
                }
        EXPECT_GT(worstBefore, 3000);
        EXPECT_LE(worstAfter, 64);  // a quarter of an 8-bit step
    }
    MP_UI_SetIntegralHDRMultiplier(multiplier);
    MP_UI_SetIntegralHDRFusionMetric(metric);
    fixtures::MergeBuffers none(w, h);
    EXPECT_EQ(MP_CalcDeGhostLuminanceBalance(none.context(), w, h), -1);  // no reference
}

// End to end: a bracket in which an object moves between the exposures. The
// master does not show it; the dark exposure shows a bright object in a
// shadow area, the bright exposure a dark object in a light area.
class DeGhostBracketTest : public EngineTest {
protected:
    static constexpr int W = 400, H = 300;
    const Object objects[2] = {{180, 240, 20, 0.6}, {240, 120, 20, 0.15}};

    fixtures::SyntheticBracket bracket(bool withObjects)
    {
        fixtures::SyntheticBracket b = fixtures::makeSyntheticBracket({W, H, 5.0, {-2, 0, 2}, 0.004, 3});
        if (!withObjects)
            return b;
        const int shownIn[2] = {0, 2};
        for (int k = 0; k < 2; ++k) {
            const Object& o = objects[k];
            auto& img = b.exposures[shownIn[k]];
            const uint16_t v = (uint16_t)(o.display * 65535.0);
            for (int y = o.cy - o.half; y < o.cy + o.half; ++y)
                for (int x = o.cx - o.half; x < o.cx + o.half; ++x)
                    for (int c = 0; c < 3; ++c) img[((size_t)y * W + x) * 3 + c] = v;
        }
        return b;
    }

    // Well-exposedness weights, normalised and fused as the series does.
    std::vector<uint16_t> fuse(const fixtures::SyntheticBracket& b, const std::vector<std::vector<int16_t>>& manual,
                               bool balance)
    {
        fixtures::MergeBuffers m(W, H);
        m.withDepth = false;
        for (size_t e = 0; e < b.exposures.size(); ++e) {
            std::vector<uint16_t> weights((size_t)W * H);
            for (size_t i = 0; i < weights.size(); ++i) {
                const uint16_t* px = b.exposures[e].data() + i * 3;
                const float l = ((float)px[0] + px[1] + px[2]) / (3.0f * 65535.0f);
                const float wgt = std::max(0.0f, 1.0f - (2.0f * l - 1.0f) * (2.0f * l - 1.0f));
                weights[i] = (uint16_t)(int)(wgt * 65534.0f + 1.0f);
            }
            m.add(b.exposures[e], std::move(weights), manual.empty() ? std::vector<int16_t>{} : manual[e]);
        }
        m.withReference = true;
        m.reference = b.exposures[1];
        MP_HDR_DATA* ctx = m.context();
        fixtures::runConcurrently(fixtures::seriesRanges(H), [ctx](int f, int e) { MP_UI_normalizeWeightmaps(ctx, f, e, 0); });
        MP_Pre_calcPixelMWtable(0.5f);
        fixtures::runFusionPlan(H, 0.0f, [ctx](int f, int e) { MP_UI_calcHDRfusion(ctx, f, e); });
        // The balance fuses as the settings say the fusion did.
        const float multiplier = MP_UI_GetIntegralHDRMultiplier();
        MP_UI_SetIntegralHDRMultiplier(0.0f);
        if (balance) {
            EXPECT_EQ(MP_CalcDeGhostLuminanceBalance(ctx, W, H), 0);
        }
        MP_UI_SetIntegralHDRMultiplier(multiplier);
        return m.result;
    }

    // The series' de-ghosting: codes of the master, one search per other
    // exposure, then the maps blurred into soft regions.
    std::vector<std::vector<int16_t>> deghost(const fixtures::SyntheticBracket& b, float strength)
    {
        std::vector<uint8_t> ref((size_t)W * H);
        MP_convertToDeGhostMTB(b.exposures[1].data(), ref.data(), W, H, nullptr, nullptr);
        std::vector<std::vector<int16_t>> maps(3, std::vector<int16_t>((size_t)W * H, 0));
        std::vector<int16_t> full((size_t)W * H);
        for (int e : {0, 2}) {
            std::fill(full.begin(), full.end(), 0);
            if (MP_CalcDeGhost(W, H, W, H, b.exposures[e].data(), ref.data(), strength, maps[e].data(), full.data()) == 1) {
                MP_Params p;
                std::memset(&p, 0, sizeof p);
                p.p[0][0] = (float)std::max(W, H) * (0.5f - 0.48f * strength) * 0.48f - 1.0f;
                p.p[1][0] = 2.0f;
                MP_BlurSignedShortBuffer(W, H, maps[e].data(), maps[e].data(), 2, 2, &p);
            }
        }
        return maps;
    }

    static double meanDiff(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, const Object* o)
    {
        double sum = 0;
        long n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (o && (std::abs(x - o->cx) >= o->half || std::abs(y - o->cy) >= o->half))
                    continue;
                for (int c = 0; c < 3; ++c) sum += std::abs((int)a[((size_t)y * W + x) * 3 + c] - (int)b[((size_t)y * W + x) * 3 + c]);
                n += 3;
            }
        return sum / n / 65535.0;
    }

    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
        MP_UI_SetDeGhostLocalMode(0);
    }
};

TEST_F(DeGhostBracketTest, RemovesTheGhostsAndLeavesAStaticSceneAlmostAlone)
{
    testing::internal::CaptureStdout();
    const auto clean = bracket(false);
    const auto moving = bracket(true);
    const auto maps = deghost(moving, 1.0f);
    const auto reference = fuse(clean, {}, false);
    const auto ghosted = fuse(moving, {}, false);
    const auto fixedResult = fuse(moving, maps, true);
    // The same corrections on the scene without the object: what remains of
    // the object in the corrected result is the ghost that was not removed.
    const auto fixedClean = fuse(clean, maps, true);
    const auto staticResult = fuse(clean, deghost(clean, 1.0f), true);
    testing::internal::GetCapturedStdout();
    for (const Object& o : objects) {
        const double before = meanDiff(ghosted, reference, &o), after = meanDiff(fixedResult, fixedClean, &o);
        std::printf("object at (%d, %d): ghost %.4f before, %.4f after de-ghosting (difference to the plain "
                    "ghost-free fusion %.4f, the balance pulls toward the master)\n",
                    o.cx, o.cy, before, after, meanDiff(fixedResult, reference, &o));
        EXPECT_GT(before, 0.03);
        EXPECT_LT(after, 0.25 * before);
    }
    const double staticChange = meanDiff(staticResult, reference, nullptr);
    std::printf("static scene: mean change by de-ghosting %.4f\n", staticChange);
    EXPECT_LT(staticChange, 0.02);
}
