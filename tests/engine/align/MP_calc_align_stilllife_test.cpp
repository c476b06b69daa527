// The global searches on a still life as a camera records it (glossy
// highlights several stops above the diffuse surfaces, deep noisy shadows,
// a tone curve, 8 bits): an exposure six stops brighter than the
// reference, most of it clipped, is still placed exactly by the shift
// search, gets no turn and no scale, and one already in place is left
// exactly as it is by every search.
#include <gtest/gtest.h>

#include <algorithm>

#include <QThreadPool>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "StillLife.h"
#include "SyntheticScene.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_zoom.h"

namespace {

using Image = std::vector<uint16_t>;

constexpr int W = 800, H = 544;

struct StillCase {
    const char* label;
    float ev;  // the exposure's distance from the reference
    int dx, dy;
};

class StillLifeSearch : public EngineTest, public ::testing::WithParamInterface<StillCase> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ::testing::internal::CaptureStdout();
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(6);
        ::testing::internal::GetCapturedStdout();
    }
    const stilllife::Scene scene{5};
};

TEST_P(StillLifeSearch, ShiftIsExactAndNoTurnOrScaleIsFound)
{
    const StillCase& c = GetParam();
    const Image reference = stilllife::render(scene, W, H, {}, 0.0f, 1);
    const std::vector<unsigned char> codes = synthetic::referenceCodes(reference, W, H);
    synthetic::View moved;
    moved.shiftX = float(c.dx);
    moved.shiftY = float(c.dy);
    const Image img = stilllife::render(scene, W, H, moved, c.ev, 2);

    // Neither a turn nor a scale beats the unturned placement.
    for (int search = 0; search < 2; ++search) {
        Image copy = img;
        float before = -1, after = -1;
        int x0 = 0, y0 = 0, x1 = W, y1 = H;
        const int r = search == 0
                          ? MP_UI_buildAlignmentRotate(1, nullptr, reference.data(), copy.data(), W, H, 0.5f, 1.0f, 0.9f,
                                                       6, &before, &after, &x0, &y0, &x1, &y1, codes.data())
                          : MP_UI_buildAlignmentZoom(1, nullptr, reference.data(), copy.data(), W, H, 0.5f, 1.0f, 6,
                                                     &before, &after, &x0, &y0, &x1, &y1, codes.data());
        EXPECT_NE(r, MP_ALIGN_OK) << (search == 0 ? "turn" : "scale") << " before " << before << " after " << after;
        EXPECT_TRUE(copy == img) << (search == 0 ? "turn" : "scale");
    }

    Image shifted = img;
    float before = -1, after = -1;
    int x0 = 0, y0 = 0, x1 = W, y1 = H;
    const int r = MP_UI_buildAlignmentScroll(nullptr, reference.data(), shifted.data(), W, H, &before, 0.5f, 0.5f,
                                             &after, &x0, &y0, &x1, &y1, codes.data());
    if (c.dx == 0 && c.dy == 0) {
        // In place: nothing is moved.
        EXPECT_NE(r, MP_ALIGN_OK) << "before " << before << " after " << after;
        EXPECT_NE(r, MP_ALIGN_NOINFORMATION) << "the exposure was not searched";
        EXPECT_TRUE(shifted == img);
        EXPECT_EQ(x0, 0);
        EXPECT_EQ(y0, 0);
        EXPECT_EQ(x1, W);
        EXPECT_EQ(y1, H);
        return;
    }
    ASSERT_EQ(r, MP_ALIGN_OK) << "result " << r << " before " << before << " after " << after;
    EXPECT_EQ(x0, -c.dx);
    EXPECT_EQ(y0, -c.dy);
    EXPECT_EQ(x1, W - c.dx);
    EXPECT_EQ(y1, H - c.dy);
}

INSTANTIATE_TEST_SUITE_P(Exposures, StillLifeSearch,
                         ::testing::Values(StillCase{"SixBrighter", 6.0f, -8, 3},
                                           StillCase{"ThreeBrighter", 3.0f, 4, 8},
                                           StillCase{"SixBrighterInPlace", 6.0f, 0, 0},
                                           StillCase{"SameInPlace", 0.0f, 0, 0}),
                         [](const ::testing::TestParamInfo<StillCase>& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// A wide radius is searched level by level: the answer of each halved level
// steers the next, so a shift of dozens of pixels is found exactly although
// no finer level looks further than two pixels around it; the bands of the
// levels give what one thread gives.
class StillLifeWideRadius : public EngineTest {};

TEST_F(StillLifeWideRadius, FarShiftIsExactOnOneAndEightThreads)
{
    ::testing::internal::CaptureStdout();
    MP_UI_SetAlignQualityValues(1);
    ::testing::internal::GetCapturedStdout();
    constexpr int w = 1600, h = 1088, dx = 37, dy = -29;
    const stilllife::Scene scene{7};
    const Image reference = stilllife::render(scene, w, h, {}, 0.0f, 1);
    const std::vector<unsigned char> codes = synthetic::referenceCodes(reference, w, h);
    synthetic::View moved;
    moved.shiftX = float(dx);
    moved.shiftY = float(dy);
    const Image img = stilllife::render(scene, w, h, moved, 2.0f, 2);
    Image results[2];
    const int counts[2] = {1, 8};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(std::to_string(counts[k]) + " band threads");
        ThreadCountScope threads(counts[k]);
        const int savedPool = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(counts[k]);
        const MP_AlignBandScope bands;
        results[k] = img;
        float before = -1, after = -1;
        int x0 = 0, y0 = 0, x1 = w, y1 = h;
        // Radius scale 1: (1600 + 1088) / 2 x 0.1 = 134 pixels.
        const int r = MP_UI_buildAlignmentScroll(nullptr, reference.data(), results[k].data(), w, h, &before, 0.5f,
                                                 1.0f, &after, &x0, &y0, &x1, &y1, codes.data());
        ASSERT_EQ(r, MP_ALIGN_OK) << "before " << before << " after " << after;
        QThreadPool::globalInstance()->setMaxThreadCount(savedPool);
        EXPECT_EQ(x0, -dx);
        EXPECT_EQ(y0, -dy);
    }
    EXPECT_TRUE(results[0] == results[1]);
}

}  // namespace

namespace {

// Before any search, a frame that lies where the reference lies is
// recognised at full resolution and left out of the searches; a frame moved
// by a pixel, far off, turned or scaled never is. The answer is the same on
// the calling thread and in bands on one and on eight threads.
struct InPlaceCase {
    const char* label;
    float ev;
    synthetic::View view;
    bool inPlace;
};

synthetic::View placed(float dx, float dy, float angleDeg = 0.0f, float zoom = 1.0f)
{
    synthetic::View v;
    v.shiftX = dx;
    v.shiftY = dy;
    v.angleDeg = angleDeg;
    v.zoom = zoom;
    return v;
}

class StillLifeInPlaceCases : public EngineTest, public ::testing::WithParamInterface<InPlaceCase> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ::testing::internal::CaptureStdout();
        MP_UI_SetAlignQualityValues(1);
        ::testing::internal::GetCapturedStdout();
        saved = QThreadPool::globalInstance()->maxThreadCount();
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->setMaxThreadCount(saved);
        EngineTest::TearDown();
    }
    const stilllife::Scene scene{5};
    int saved = 1;
};

TEST_P(StillLifeInPlaceCases, OnlyAFrameInPlaceIsLeftOutOfTheSearches)
{
    const InPlaceCase& c = GetParam();
    const Image reference = stilllife::render(scene, W, H, {}, 0.0f, 1);
    const std::vector<unsigned char> codes = synthetic::referenceCodes(reference, W, H);
    const Image img = stilllife::render(scene, W, H, c.view, c.ev, 2);
    auto check = [&] {
        float before = -1.0f;
        ::testing::internal::CaptureStdout();
        const int r = MP_UI_checkAlignmentInPlace(nullptr, reference.data(), img.data(), W, H, &before, codes.data());
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(r == 1 ? "searches skipped" : "searching"), std::string::npos) << log;
        return r;
    };
    const int plain = check();
    EXPECT_EQ(plain, c.inPlace ? 1 : 0);
    for (int threads : {1, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " band threads");
        ThreadCountScope count(threads);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        const MP_AlignBandScope bands;
        EXPECT_EQ(check(), plain);
    }
}

// A frame shot off and moved back by the whole pixels the threshold bitmaps
// find repeats its edge where the move uncovered the picture: within the part
// that still holds content it is in place like a frame shot there, and a
// pixel aside it is not.
TEST_F(StillLifeInPlaceCases, AFrameMovedBackIsInPlaceWithinItsContent)
{
    const Image reference = stilllife::render(scene, W, H, {}, 0.0f, 1);
    const std::vector<unsigned char> codes = synthetic::referenceCodes(reference, W, H);
    const Image img = stilllife::render(scene, W, H, placed(14, -11), 2.0f, 2);
    int dx = 0, dy = 0;
    ASSERT_TRUE(MP_UI_findShiftByThresholdBitmaps(reference.data(), img.data(), nullptr, W, H, 6, &dx, &dy, false));
    ASSERT_EQ(std::abs(dx), 14);
    ASSERT_EQ(std::abs(dy), 11);
    for (const int aside : {0, 1}) {
        SCOPED_TRACE(aside ? "a pixel aside" : "where the bitmaps put it");
        Image moved(img.size());
        MP_UI_shiftPicture(img.data(), moved.data(), W, H, dx + aside, dy);
        const int x0 = std::clamp(-(dx + aside), 0, W), x1 = std::clamp(W - (dx + aside), 0, W);
        const int y0 = std::clamp(-dy, 0, H), y1 = std::clamp(H - dy, 0, H);
        float before = -1.0f;
        ::testing::internal::CaptureStdout();
        const int r = MP_UI_checkAlignmentInPlace(nullptr, reference.data(), moved.data(), W, H, &before,
                                                  codes.data(), x0, y0, x1, y1);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, aside ? 0 : 1) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, StillLifeInPlaceCases,
    ::testing::Values(InPlaceCase{"Same", 0.0f, placed(0, 0), true},
                      InPlaceCase{"TwoDarker", -2.0f, placed(0, 0), true},
                      InPlaceCase{"ThreeBrighter", 3.0f, placed(0, 0), true},
                      InPlaceCase{"OnePixelAside", 3.0f, placed(1, 0), false},
                      InPlaceCase{"OnePixelDown", -2.0f, placed(0, 1), false},
                      InPlaceCase{"FarOff", 0.0f, placed(13, -9), false},
                      InPlaceCase{"FarOffBrighter", 3.0f, placed(-40, 25), false},
                      InPlaceCase{"TurnedHalfADegree", 0.0f, placed(0, 0, 0.5f), false},
                      InPlaceCase{"TurnedATenth", 3.0f, placed(0, 0, 0.1f), false},
                      InPlaceCase{"TurnedA20th", 3.0f, placed(0, 0, 0.05f), false},
                      InPlaceCase{"ScaledByAThousandth", 0.0f, placed(0, 0, 0.0f, 1.001f), false},
                      InPlaceCase{"Scaled", 0.0f, placed(0, 0, 0.0f, 1.004f), false}),
    [](const ::testing::TestParamInfo<InPlaceCase>& info) { return std::string(info.param.label); });

}  // namespace
