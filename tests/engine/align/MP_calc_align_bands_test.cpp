// The searches in row bands on the band threads give what they give on the
// calling thread alone: the same result code, the same pixels, the same
// rectangle and the same congruences, bit for bit, on one band thread and on
// eight, for pictures that use the plain codes and for a mostly clipped one
// compared only where both pictures hold detail.
#include <gtest/gtest.h>

#include <QThreadPool>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "StillLife.h"
#include "SyntheticScene.h"
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "blocks/MP_calc_zoom.h"

namespace {

using Image = std::vector<uint16_t>;

constexpr int W = 720, H = 488;

enum class Search { Shift, Rotate, Zoom };

struct BandCase {
    const char* label;
    Search search;
    bool stillLife;  // the still life six stops brighter (mostly clipped)
    synthetic::View view;
    bool moves;      // the search transforms the picture
};

struct Outcome {
    int result = 99;
    float before = -1, after = -1;
    int x0 = 0, y0 = 0, x1 = W, y1 = H;
    Image image;
};

// Searches img in place; the outcome holds a copy of it afterwards.
Outcome searchInPlace(Search s, const Image& reference, const std::vector<unsigned char>& codes, Image& img)
{
    Outcome o;
    switch (s) {
    case Search::Shift:
        o.result = MP_UI_buildAlignmentScroll(nullptr, reference.data(), img.data(), W, H, &o.before, 0.5f, 0.5f,
                                              &o.after, &o.x0, &o.y0, &o.x1, &o.y1, codes.data());
        break;
    case Search::Rotate:
        o.result = MP_UI_buildAlignmentRotate(1, nullptr, reference.data(), img.data(), W, H, 0.5f, 0.1f, 0.9f, 6,
                                              &o.before, &o.after, &o.x0, &o.y0, &o.x1, &o.y1, codes.data());
        break;
    case Search::Zoom:
        o.result = MP_UI_buildAlignmentZoom(1, nullptr, reference.data(), img.data(), W, H, 0.5f, 0.1f, 6,
                                            &o.before, &o.after, &o.x0, &o.y0, &o.x1, &o.y1, codes.data());
        break;
    }
    o.image = img;
    return o;
}

Outcome runSearch(Search s, const Image& reference, const std::vector<unsigned char>& codes, const Image& picture)
{
    Image img = picture;
    return searchInPlace(s, reference, codes, img);
}

class AlignBands : public EngineTest, public ::testing::WithParamInterface<BandCase> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ::testing::internal::CaptureStdout();
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(6);
        ::testing::internal::GetCapturedStdout();
        saved = QThreadPool::globalInstance()->maxThreadCount();
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->setMaxThreadCount(saved);
        EngineTest::TearDown();
    }
    // The master and the moved picture of a case.
    static void RenderPair(const BandCase& c, Image& reference, Image& picture)
    {
        if (c.stillLife) {
            const stilllife::Scene scene(5);
            reference = stilllife::render(scene, W, H, {}, 0.0f, 1);
            picture = stilllife::render(scene, W, H, c.view, 6.0f, 2);
        } else {
            const synthetic::Scene scene;
            reference = synthetic::render(scene, W, H);
            picture = synthetic::render(scene, W, H, c.view, 1.0f);
        }
    }
    int saved = 1;
};

TEST_P(AlignBands, BandsGiveWhatTheCallingThreadGives)
{
    const BandCase& c = GetParam();
    Image reference, picture;
    RenderPair(c, reference, picture);
    const std::vector<unsigned char> codes = synthetic::referenceCodes(reference, W, H);

    ASSERT_FALSE(MP_AlignUsesBands());
    const Outcome plain = runSearch(c.search, reference, codes, picture);
    for (int threads : {1, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " band threads");
        ThreadCountScope count(threads);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        Outcome banded;
        {
            const MP_AlignBandScope bands;
            ASSERT_TRUE(MP_AlignUsesBands());
            banded = runSearch(c.search, reference, codes, picture);
        }
        EXPECT_FALSE(MP_AlignUsesBands());
        EXPECT_EQ(banded.result, plain.result);
        EXPECT_EQ(banded.before, plain.before);
        EXPECT_EQ(banded.after, plain.after);
        EXPECT_EQ(banded.x0, plain.x0);
        EXPECT_EQ(banded.y0, plain.y0);
        EXPECT_EQ(banded.x1, plain.x1);
        EXPECT_EQ(banded.y1, plain.y1);
        EXPECT_TRUE(banded.image == plain.image);
    }
    // Where the search transforms, the comparison covers the transform;
    // elsewhere the whole candidate scoring that refused one.
    EXPECT_EQ(plain.result == MP_ALIGN_OK, c.moves) << "result " << plain.result;
    EXPECT_EQ(plain.image == picture, !c.moves);
}

synthetic::View shifted(float x, float y)
{
    synthetic::View v;
    v.shiftX = x;
    v.shiftY = y;
    return v;
}

synthetic::View turned(float deg)
{
    synthetic::View v;
    v.angleDeg = deg;
    return v;
}

synthetic::View scaled(float z)
{
    synthetic::View v;
    v.zoom = z;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Searches, AlignBands,
    ::testing::Values(BandCase{"Shift", Search::Shift, false, shifted(6, -4), true},
                      BandCase{"ShiftClipped", Search::Shift, true, shifted(-7, 5), true},
                      BandCase{"Rotate", Search::Rotate, false, turned(1.5f), true},
                      BandCase{"RotateClippedShifted", Search::Rotate, true, shifted(3, 2), false},
                      BandCase{"Zoom", Search::Zoom, false, scaled(1.03f), true},
                      BandCase{"ZoomClippedShifted", Search::Zoom, true, shifted(-3, 4), false}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.label); });

// The code image and its smoothing, the pieces every search starts from.
TEST_F(EngineTest, CodeImagesInBandsAreTheSame)
{
    const synthetic::Scene scene;
    const Image picture = synthetic::render(scene, W, H, {}, 0.5f, 0.01f, 3);
    std::vector<unsigned char> plain(size_t(W) * H), banded(size_t(W) * H), work(size_t(W) * H);
    float p[3], b[3];
    MP_convertToMTB(picture.data(), plain.data(), W, H, &p[0], &p[1], &p[2]);
    MP_smoothMTB(2, W, H, plain.data(), work.data());
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    {
        ThreadCountScope count(8);
        QThreadPool::globalInstance()->setMaxThreadCount(8);
        const MP_AlignBandScope bands;
        MP_convertToMTB(picture.data(), banded.data(), W, H, &b[0], &b[1], &b[2]);
        MP_smoothMTB(2, W, H, banded.data(), work.data());
    }
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
    EXPECT_TRUE(plain == banded);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p[i], b[i]);
}

// Whether two pictures hold the same values, told in bands: one value
// changed in the first, a middle or the last row is found on one band thread
// and on eight, and the same pictures are the same.
TEST_F(EngineTest, SamePictureInBandsFindsAnyOneDifference)
{
    const synthetic::Scene scene;
    const Image a = synthetic::render(scene, W, H, {}, 0.5f, 0.01f, 3);
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    for (int threads : {0, 1, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " band threads");
        ThreadCountScope count(std::max(1, threads));
        QThreadPool::globalInstance()->setMaxThreadCount(std::max(1, threads));
        std::optional<MP_AlignBandScope> bands;
        if (threads > 0)
            bands.emplace();
        Image b = a;
        EXPECT_TRUE(MP_UI_samePicture(a.data(), b.data(), W, H));
        for (const size_t at : {size_t(0), size_t(W) * 3 * (H / 2) + 7, b.size() - 1}) {
            b = a;
            b[at] ^= 1;
            EXPECT_FALSE(MP_UI_samePicture(a.data(), b.data(), W, H)) << "value " << at;
        }
    }
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
}

}  // namespace

namespace {

// A pass of the series on one exposure: turn, shift and scale one after
// another on the same picture, with the exposure's codes kept between them
// or built by each, in bands or not: every outcome is the same, also after
// the shift moved the picture (which empties the kept codes).
class AlignCodeCache : public AlignBands {};

TEST_P(AlignCodeCache, KeptCodesGiveWhatFreshOnesGive)
{
    const BandCase& c = GetParam();
    Image reference, picture;
    RenderPair(c, reference, picture);
    const std::vector<unsigned char> codes = synthetic::referenceCodes(reference, W, H);
    auto pass = [&](MP_AlignCodeCache* cache) {
        std::vector<Outcome> out;
        Image now = picture;  // one picture, searched in place, as an exposure is
        const MP_AlignCodeScope scope(cache);
        for (Search s : {Search::Rotate, Search::Shift, Search::Zoom, Search::Shift})
            out.push_back(searchInPlace(s, reference, codes, now));
        return out;
    };
    const std::vector<Outcome> fresh = pass(nullptr);
    MP_AlignCodeCache cache;
    std::vector<Outcome> kept;
    {
        ThreadCountScope count(8);
        QThreadPool::globalInstance()->setMaxThreadCount(8);
        const MP_AlignBandScope bands;
        kept = pass(&cache);
    }
    ASSERT_EQ(fresh.size(), kept.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE("search " + std::to_string(i));
        EXPECT_EQ(kept[i].result, fresh[i].result);
        EXPECT_EQ(kept[i].before, fresh[i].before);
        EXPECT_EQ(kept[i].after, fresh[i].after);
        EXPECT_TRUE(kept[i].image == fresh[i].image);
    }
    // The shift moved the picture.
    EXPECT_EQ(fresh[1].result, MP_ALIGN_OK);
}

INSTANTIATE_TEST_SUITE_P(Passes, AlignCodeCache,
                         ::testing::Values(BandCase{"Shifted", Search::Shift, false, shifted(6, -4), true},
                                           BandCase{"ShiftedClipped", Search::Shift, true, shifted(-7, 5), true}),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.label); });

}  // namespace

// Rows dealt out across the picture for the bands: every row comes exactly
// once, for counts that fill every hand, that leave the last hands a row
// short, and that are too few to deal.
TEST(AlignDealtRows, EveryRowComesOnce)
{
    for (int rows : {1, 7, 8, 16, 135, 136, 137, 272, 289, 290, 816, 1023}) {
        const int deal = mp_align::dealtHands(rows);
        const int perDeal = (rows + deal - 1) / deal;
        std::vector<int> seen((size_t)rows, 0);
        for (int v = 0; v < rows; ++v) {
            const int row = mp_align::dealtRow(v, deal, perDeal, rows);
            ASSERT_GE(row, 0) << rows << " rows, v " << v;
            ASSERT_LT(row, rows) << rows << " rows, v " << v;
            ++seen[(size_t)row];
        }
        for (int r = 0; r < rows; ++r)
            EXPECT_EQ(seen[(size_t)r], 1) << rows << " rows, row " << r;
        // A hand of neighbouring dealt rows spans the picture.
        if (deal > 1) {
            EXPECT_GE(mp_align::dealtRow(perDeal - 1, deal, perDeal, rows), rows - deal) << rows << " rows";
        }
    }
}
