// Alignment of a series against its master on generated exposures moved by
// known amounts: offsets recovered, brightness restored, crop rectangle,
// passes, failure paths and thread-count independence.
#include "PrintFields.h"
#include "ExposureTestUtil.h"
#include "SeriesTestUtil.h"
#include "SyntheticScene.h"

#include "alignmentthread.h"
#include "exposureseries.h"
#include "seriesalignservices.h"

#include "align/MP_calc_align.h"
#include "blocks/MP_calc_stats.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Image = std::vector<uint16_t>;

FIBITMAP* toBitmap(const Image& img, int w, int h)
{
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, w, h);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            // Interleaved RGB, three values a pixel, rows packed without padding. The cast comes
            // first so the product is formed in size_t.
            const size_t i = (size_t(y) * w + x) * 3;
            row[x].red = img[i];
            row[x].green = img[i + 1];
            row[x].blue = img[i + 2];
        }
    }
    return b;
}

// Takes a deep copy at the exposure's present size. Align works on the buffers in place, so a
// picture needed for comparison has to be copied before the run; a copy taken after a crop is as
// small as the crop.
Image pixels(const CExposure* e)
{
    return Image(e->m_pusBuffer, e->m_pusBuffer + size_t(e->m_uiWidth) * e->m_uiHeight * 3);
}

// Records the crops asked for and performs them on every exposure.
struct RecordingServices : ISeriesAlignServices {
    // Corners with x2 and y2 exclusive: the width is x2 - x1, the height y2 - y1.
    struct Rect {
        int x1, y1, x2, y2;
    };
    std::vector<Rect> crops;
    int optimised = 0;
    int deghosted = 0;
    // Starts at a value no test passes, so a strength that did not arrive cannot be taken for one
    // that did.
    float deghostStrength = -1.0f;
    // Raises the cancel request from within ResizeSeries, which puts it in the middle of a running
    // Align without a second thread.
    bool cancelDuringCrop = false;

    // Stands in for the real crop but still carries it out, because Align goes on with the series
    // afterwards and the tests read the resulting sizes. The request is recorded first, one entry
    // a call, so the number of entries is the number of crops.
    long ResizeSeries(CExposureSeries& series, int x1, int y1, int x2, int y2, bool) override
    {
        crops.push_back({x1, y1, x2, y2});
        if (cancelDuringCrop)
            MP_UI_SetIsCalculatingCancelRequest(1);
        for (CExposure* e : series.m_vExposures)
            e->Resize(x1, y1, x2, y2, false);
        // The series holds its own size beside that of its exposures, and resizing them one by one
        // does not go through the series; both have to be brought to the same values here.
        series.m_uiWidth = unsigned(x2 - x1);
        series.m_uiHeight = unsigned(y2 - y1);
        return 0;
    }
    // Only counted: the dialog tests ask whether the step was reached, not what it does to the
    // pictures.
    void OptimizeLatitudeExpose(CExposureSeries&) override { ++optimised; }
    void CalcDeGhostWeights(CExposureSeries&, float strength) override
    {
        ++deghosted;
        deghostStrength = strength;
    }
};

// Fixture for runs of Align on generated frames. A test calls build, copies what it wants to
// compare, calls align, then reads the pictures, the captured log in out, the return value in
// changed and the calls noted in services. The services pointer, the cancel request and the
// allocation limit are process-wide and outlive a test, so TearDown puts them back.
class SeriesAlignTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        MP_UI_SetUseMultithreadingMode(1);
        // The library gets a bare pointer to a member of this fixture, valid only as long as the
        // fixture lives.
        SetSeriesAlignServices(&services);
    }
    void TearDown() override
    {
        // Has to happen before the fixture is destroyed, or the next user of the services would
        // call into a dead object.
        SetSeriesAlignServices(nullptr);
        // The cancel test ends with the request still raised; left so, it would reach the tests
        // that run after it.
        MP_UI_SetIsCalculatingCancelRequest(0);
        // Undoes the lowered limit of the work area test, also when that test stopped at a failed
        // assertion.
        MP_SetAllocationLimit(savedLimit);
        ExposureTest::TearDown();
    }

    // Adds one exposure per view (darkest first) and makes `masterIndex` the
    // master.
    void build(CExposureSeries& series, const std::vector<synthetic::View>& views, const std::vector<float>& evs,
               int masterIndex, float noise = 0.004f)
    {
        // The last argument differs from frame to frame but is the same on each run, so no two
        // frames share it and a series built twice from the same views gets the same input.
        for (size_t i = 0; i < views.size(); ++i) {
            const Image img = synthetic::render(scene, W, H, views[i], evs[i], noise, uint32_t(i + 1));
            // The pixels are handed over as a bitmap in memory; the path gives the exposure its
            // name and no file is written here.
            SExposure entry{dir.filePath(QString("e%1.tif").arg(i)), toBitmap(img, W, H), -1.0f};
            // Add answers false when the exposure was taken. The ASSERT macros return from the
            // function they stand in, which is why this helper has to be void.
            ASSERT_FALSE(series.Add(entry));
        }
        ASSERT_EQ(series.m_vExposures.size(), int(views.size()));
        // The index counts positions in the series. The tests use the same index for views, evs
        // and m_vExposures, which holds because the frames are added darkest first.
        series.SetMaster(series.m_vExposures[masterIndex]);
    }

    // Stages as given, search settings centred, interpolation linear.
    void align(CExposureSeries& series, bool shift, bool rotate, bool zoom, bool autoCrop, bool multiPass,
               CExposure* target = nullptr)
    {
        ::testing::internal::CaptureStdout();
        // The return value and the log are kept as members, and each call replaces those of the
        // call before. A test that runs several alignments must check them before the next one.
        changed = series.Align(1, shift, rotate, zoom, false, false, 0.5f, 0.5f, autoCrop, 1, multiPass, target, false);
        out = ::testing::internal::GetCapturedStdout();
    }

    // Both sides lie above the 500 pixels that WidenCropRectangle grows to, with some room: a turn
    // of 1.8 degrees still leaves about 501 rows. Smaller frames or larger moves would let the
    // widening alter the crops that the tests predict from the geometry.
    int W = 600;
    int H = 520;
    synthetic::Scene scene;
    RecordingServices services;
    std::string out;
    bool changed = false;  // what Align said of the pictures
    // Read while the fixture is constructed, so it holds the limit from before the test body could
    // lower it.
    uint64_t savedLimit = MP_GetAllocationLimit();
};

// ---- offsets recovered ---------------------------------------------------------------------------

struct ShiftSeriesCase {
    // The count includes the master, which sits in the middle of the series.
    const char* label;
    int count;
};

class ShiftSeries : public SeriesAlignTest, public ::testing::WithParamInterface<ShiftSeriesCase> {};

TEST_P(ShiftSeries, EveryExposureIsMovedBackOntoTheMaster)
{
    const int count = GetParam().count;
    // The middle position gets exactly 0 EV from the spread below: of five frames at -2, -1, 0, 1
    // and 2 EV, position 2 is the master.
    const int masterIndex = count / 2;
    std::vector<synthetic::View> views(static_cast<size_t>(count));
    std::vector<float> evs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // An even spread from -2 to +2 EV. It divides by count - 1, so a case needs at least two
        // frames.
        evs[size_t(i)] = -2.0f + 4.0f * float(i) / float(count - 1);
        if (i != masterIndex) {
            // The remainders spread whole-pixel shifts over -6..6 and -5..5 without a random
            // source. For positions 0 to 8, x runs -6, 1, -5, 2, -4, 3, -3, 4, -2: none is zero
            // and none repeats, so each frame beside the master does need moving and a mix-up
            // between frames shows.
            views[size_t(i)].shiftX = float(((i * 7) % 13) - 6);
            views[size_t(i)].shiftY = float(((i * 5) % 11) - 5);
        }
    }
    CExposureSeries series;
    build(series, views, evs, masterIndex);
    std::vector<Image> before;
    for (const CExposure* e : series.m_vExposures)
        before.push_back(pixels(e));

    align(series, true, false, false, false, false);

    for (int i = 0; i < count; ++i) {
        const CExposure* e = series.m_vExposures[i];
        // The aligned frame is compared with its own pixels from before the run, not with the
        // master, so a difference in brightness plays no part. How far its content moved must be
        // the shift it was rendered with.
        const auto shift = residualShift(pixels(e).data(), before[size_t(i)].data(), W, H, 8);
        SCOPED_TRACE("exposure " + std::to_string(i));
        EXPECT_EQ(shift.first, int(views[size_t(i)].shiftX));
        EXPECT_EQ(shift.second, int(views[size_t(i)].shiftY));
    }
    // The searches saw the master re-exposed; the master itself never changed.
    EXPECT_TRUE(pixels(series.m_vExposures[masterIndex]) == before[size_t(masterIndex)]);
    EXPECT_TRUE(changed);
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
    // The master is not counted among the pictures to align, hence one less than the series holds.
    EXPECT_NE(out.find(std::to_string(count - 1) + " Pictures found for alignment"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Counts, ShiftSeries,
                         ::testing::Values(ShiftSeriesCase{"Three", 3}, ShiftSeriesCase{"Five", 5},
                                           ShiftSeriesCase{"Nine", 9}),
                         [](const ::testing::TestParamInfo<ShiftSeriesCase>& info) {
                             // The label becomes part of the test's name, where GoogleTest accepts
                             // no spaces or punctuation.
                             return std::string(info.param.label);
                         });

TEST_F(SeriesAlignTest, RotatedExposuresAreTurnedBackAndTheCropKeepsTheCommonArea)
{
    std::vector<synthetic::View> views(3);
    // The two angles differ in size and sign. The larger one sets the crop: the frame turned by
    // 0.8 degrees keeps about 592.7 x 511.6 pixels, more than the other one on both sides. View 1
    // stays as it is and is the master.
    views[0].angleDeg = 1.8f;
    views[2].angleDeg = -0.8f;
    CExposureSeries series;
    build(series, views, {-1.5f, 0.0f, 1.5f}, 1, 0.0f);
    // Copied now because the crop replaces the buffers, and the check below needs the frames as
    // they were shot.
    const Image rotated0 = pixels(series.m_vExposures[0]);
    const Image rotated2 = pixels(series.m_vExposures[2]);

    align(series, false, true, false, true, false);

    // A single crop has to serve all frames; one crop a frame would leave them covering different
    // areas. The assertion also guards the access to the first entry.
    ASSERT_EQ(services.crops.size(), 1u);
    // The frame turned by 1.8 degrees keeps W cos - H sin by H cos - W sin
    // pixels about the centre: 583.4 x 500.9 of 600 x 520.
    const RecordingServices::Rect r = services.crops[0];
    // The tolerance leaves room for whole-pixel corners and for an angle found by search, not
    // given.
    EXPECT_NEAR(r.x2 - r.x1, 583.4, 2.0);
    EXPECT_NEAR(r.y2 - r.y1, 501.0, 2.0);
    EXPECT_EQ(int(series.m_uiWidth), r.x2 - r.x1);
    EXPECT_EQ(int(series.m_uiHeight), r.y2 - r.y1);
    EXPECT_EQ(int(series.m_vExposures[0]->m_uiWidth), r.x2 - r.x1);

    // Each turned exposure now agrees with the unturned one far better.
    const int w = r.x2 - r.x1, h = r.y2 - r.y1;
    // Cuts the crop rectangle out of a full-size picture so that it can be compared pixel by pixel
    // with an aligned one. Source rows are W pixels apart, the rows of the result w; the source
    // offset therefore takes r.y1 and r.x1 in units of the uncropped frame.
    auto crop = [&](const Image& img) {
        Image out(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            std::copy_n(img.begin() + (size_t(y + r.y1) * W + r.x1) * 3, size_t(w) * 3, out.begin() + size_t(y) * w * 3);
        return out;
    };
    for (int i : {0, 2}) {
        const float ev = i == 0 ? -1.5f : 1.5f;
        // The reference is the unturned view at the frame's own exposure and without noise, so
        // what separates the pictures is the turn and not the brightness.
        const Image truth = crop(synthetic::render(scene, W, H, {}, ev, 0.0f));
        const Image moved = crop(i == 0 ? rotated0 : rotated2);
        const Image aligned = pixels(series.m_vExposures[i]);
        SCOPED_TRACE("exposure " + std::to_string(i));
        // Being merely no worse would also hold for a frame left alone; the margin of 0.05 demands
        // a clear gain over the frame as it was shot.
        EXPECT_GT(MP_UI_CalcImageCongruence(aligned.data(), truth.data(), unsigned(w), unsigned(h)),
                  MP_UI_CalcImageCongruence(moved.data(), truth.data(), unsigned(w), unsigned(h)) + 0.05f);
    }
    EXPECT_NE(out.find("New size: "), std::string::npos);
}

TEST_F(SeriesAlignTest, ShiftCropRectangleIsTheIntersectionOfTheValidAreas)
{
    std::vector<synthetic::View> views(3);
    views[0].shiftX = 5.0f;
    views[0].shiftY = -3.0f;
    views[2].shiftX = -4.0f;
    views[2].shiftY = 6.0f;
    CExposureSeries series;
    build(series, views, {-1.5f, 0.0f, 1.5f}, 1);

    align(series, true, false, false, true, false);

    // A shift by (dx, dy) leaves valid (-dx, -dy) .. (W - dx, H - dy).
    ASSERT_EQ(services.crops.size(), 1u);
    // View 0, shifted by (5, -3), is valid over x -5..595 and y 3..523; view 2, shifted by (-4,
    // 6), over x 4..604 and y -6..514. Cut with the master's 0..600 by 0..520 this leaves x 4..595
    // and y 3..514, which is 591 x 511. Each side of the rectangle is set by a different frame or
    // axis, so swapped signs or axes would show.
    EXPECT_EQ(services.crops[0].x1, 4);
    EXPECT_EQ(services.crops[0].y1, 3);
    EXPECT_EQ(services.crops[0].x2, W - 5);
    EXPECT_EQ(services.crops[0].y2, H - 6);
    EXPECT_EQ(series.m_uiWidth, unsigned(W - 9));
    EXPECT_EQ(series.m_uiHeight, unsigned(H - 9));
}

TEST_F(SeriesAlignTest, DefaultServicesCropTheWholeSeries)
{
    // Takes away the recorder that SetUp installed, so the crop goes through what the library uses
    // when no services are set. There are no recorded rectangles to look at here, only the sizes.
    SetSeriesAlignServices(nullptr);
    std::vector<synthetic::View> views(3);
    views[0].shiftX = 5.0f;
    views[2].shiftY = -6.0f;
    CExposureSeries series;
    build(series, views, {-1.5f, 0.0f, 1.5f}, 1);

    align(series, true, false, false, true, false);

    // View 0 loses 5 columns on the right and view 2 loses 6 rows at the top, so 595 x 514 remain.
    EXPECT_EQ(series.m_uiWidth, unsigned(W - 5));
    EXPECT_EQ(series.m_uiHeight, unsigned(H - 6));
    // The master did not move but has to be cropped with the others, or the frames would no longer
    // cover each other.
    for (const CExposure* e : series.m_vExposures) {
        EXPECT_EQ(e->m_uiWidth, unsigned(W - 5));
        EXPECT_EQ(e->m_uiHeight, unsigned(H - 6));
    }
    EXPECT_NE(out.find("New size: " + std::to_string(W - 5) + "/" + std::to_string(H - 6)), std::string::npos);
}

// A frame already in place is recognised before the searches and left out of
// every stage, so an aligned bracket is neither searched nor cropped; a frame
// only shifted is placed by the plain translation before the searches, and
// neither searched in the first pass nor in the second.
// The frames are noisy enough that none agrees with the master at the level
// that counts as equal without any search.
constexpr float kNoisy = 0.03f;

TEST_F(SeriesAlignTest, FramesInPlaceAreNotSearched)
{
    std::vector<synthetic::View> views(3);
    views[2].shiftX = 5.0f;
    views[2].shiftY = -3.0f;
    CExposureSeries series;
    build(series, views, {-1.5f, 0.0f, 1.5f}, 1, kNoisy);
    const Image inPlace = pixels(series.m_vExposures[0]);

    align(series, true, true, true, true, true);

    // Counts how often a text occurs in the log. The search resumes one character after the last
    // hit, and npos ends it.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1))
            ++n;
        return n;
    };
    // Pass 1: the aligned frame is left out, the moved one translated back
    // before the searches; pass 2 has nothing left to search.
    EXPECT_EQ(count("in place, not searched"), 2u) << out;
    EXPECT_EQ(count("translated (5, -3) by threshold bitmaps"), 1u) << out;
    EXPECT_EQ(count("AlignScroll:"), 0u) << out;
    EXPECT_EQ(count("AlignRotate:"), 0u) << out;
    EXPECT_NE(out.find("Alignment Pass 2 -"), std::string::npos);
    ASSERT_EQ(services.crops.size(), 1u);
    // Only view 2 moved, by (5, -3): it is valid over x -5..595 and y 3..523, which within the
    // frame gives x 0..595 and y 3..520.
    EXPECT_EQ(services.crops[0].x1, 0);
    EXPECT_EQ(services.crops[0].y1, 3);
    EXPECT_EQ(services.crops[0].x2, W - 5);
    EXPECT_EQ(services.crops[0].y2, H);
    // The aligned frame keeps its pixels within the crop.
    const Image now = pixels(series.m_vExposures[0]);
    const int w = int(series.m_uiWidth), h = int(series.m_uiHeight);
    ASSERT_EQ(w, W - 5);
    ASSERT_EQ(h, H - 3);
    // Row y of the crop is row y + 3 of the uncropped frame, and the columns start at 0 in both. A
    // pixel has three values of two bytes, hence w * 6 bytes a row. Every seventh row is enough to
    // notice a frame that was moved or resampled.
    for (int y = 0; y < h; y += 7)
        ASSERT_EQ(std::memcmp(now.data() + size_t(y) * w * 3, inPlace.data() + (size_t(y + 3) * W) * 3, size_t(w) * 6),
                  0)
            << "row " << y;
}

// Before the searches, a frame only shifted is placed by the plain
// translation, and a frame also turned by the turn its tiles settle on, so
// neither is searched; each only where its stage is on.
TEST_F(SeriesAlignTest, TheTilesPlaceShiftedAndTurnedFramesBeforeTheSearches)
{
    std::vector<synthetic::View> views(3);
    // View 0 is only shifted, view 2 shifted and turned, so one run covers both ways of placing a
    // frame.
    views[0].shiftX = -6.0f;
    views[0].shiftY = 4.0f;
    views[2].shiftX = 5.0f;
    views[2].angleDeg = 0.6f;
    const struct {
        bool shift, rotate;
    } stages[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& st : stages) {
        SCOPED_TRACE(std::string("shift ") + (st.shift ? "on" : "off") + ", rotate " + (st.rotate ? "on" : "off"));
        // Built anew for each combination, since Align changes the frames in place and the next
        // round must start from unaligned ones.
        CExposureSeries series;
        build(series, views, {-1.5f, 0.0f, 1.5f}, 1, kNoisy);

        align(series, st.shift, st.rotate, true, false, true);

        auto has = [&](const std::string& what) { return out.find(what) != std::string::npos; };
        // Without the shift stage neither placement may take place, not even the turn when
        // rotation is on.
        if (!st.shift) {
            EXPECT_FALSE(has("to Master - translated (")) << out;
            EXPECT_FALSE(has("to Master - turned ")) << out;
            EXPECT_FALSE(has("AlignTranslate:")) << out;
            continue;
        }
        EXPECT_TRUE(has("0 to Master - translated (-6, 4) by threshold bitmaps")) << out;
        // A translation alone would leave the turned frame wrong, so it must not be reported as
        // translated, whether rotation is on or off.
        EXPECT_FALSE(has("2 to Master - translated")) << out;
        if (!st.rotate) {
            EXPECT_FALSE(has("2 to Master - turned")) << out;
            continue;
        }
        // Matches only up to the decimal point: the frame was shot at 0.6 degrees, and the exact
        // angle found is left open. The picture comparison below judges the result.
        EXPECT_TRUE(has("2 to Master - turned 0.")) << out;
        EXPECT_FALSE(has("AlignRotate:")) << out;
        EXPECT_FALSE(has("AlignScroll:")) << out;
        // The turned frame ends turned back: it agrees with the master's view
        // at its brightness far better than as shot.
        const Image truth = synthetic::render(scene, W, H, {}, 1.5f, 0.0f);
        // The frame as it was shot, rendered again without noise. Cropping is off in this test, so
        // all three pictures are still W x H and can be compared directly.
        const Image shot = synthetic::render(scene, W, H, views[2], 1.5f, 0.0f);
        EXPECT_GT(MP_UI_CalcImageCongruence(pixels(series.m_vExposures[2]).data(), truth.data(), unsigned(W),
                                            unsigned(H)),
                  MP_UI_CalcImageCongruence(shot.data(), truth.data(), unsigned(W), unsigned(H)) + 0.05f);
    }
}

TEST_F(SeriesAlignTest, AnAlignedBracketIsNeitherSearchedNorCropped)
{
    CExposureSeries series;
    // Three default views: the frames differ in brightness and noise only, with no shift, turn or
    // zoom among them.
    build(series, std::vector<synthetic::View>(3), {-1.5f, 0.0f, 1.5f}, 1, kNoisy);
    std::vector<Image> before, previewsBefore;
    auto preview = [](const CExposure* e) {
        return Image(e->m_pusBufferPrev, e->m_pusBufferPrev + size_t(e->m_uiWidthPrev) * e->m_uiHeightPrev * 3);
    };
    for (const CExposure* e : series.m_vExposures) {
        before.push_back(pixels(e));
        previewsBefore.push_back(preview(e));
    }

    // All stages, the crop and the second pass are switched on, so whatever is skipped is skipped
    // because of the frames and not because of the settings.
    align(series, true, true, true, true, true);

    // Nothing changed, so nothing is rebuilt either.
    EXPECT_FALSE(changed);
    EXPECT_EQ(out.find("build Preview exposure"), std::string::npos) << out;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(preview(series.m_vExposures[i]) == previewsBefore[size_t(i)]) << "exposure " << i;
    // The absent search lines below would also be absent had the run stopped early; this line
    // shows that the frames were examined.
    EXPECT_NE(out.find("in place, not searched"), std::string::npos) << out;
    EXPECT_EQ(out.find("AlignRotate:"), std::string::npos) << out;
    EXPECT_EQ(out.find("AlignScroll:"), std::string::npos) << out;
    EXPECT_EQ(out.find("AlignZoom:"), std::string::npos) << out;
    EXPECT_TRUE(services.crops.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pixels(series.m_vExposures[i]) == before[size_t(i)]) << "exposure " << i;
}

TEST_F(SeriesAlignTest, TargetAlignsOnlyThatExposure)
{
    std::vector<synthetic::View> views(3);
    views[0].shiftX = 4.0f;
    views[2].shiftY = -5.0f;
    CExposureSeries series;
    build(series, views, {-1.5f, 0.0f, 1.5f}, 1);
    const Image untouched = pixels(series.m_vExposures[0]);
    const Image moved = pixels(series.m_vExposures[2]);

    align(series, true, false, false, false, false, series.m_vExposures[2]);

    // Exposure 0 is off by 4 pixels and would have been moved in a full run. That it keeps its
    // pixels shows the target was respected.
    EXPECT_EQ(pixels(series.m_vExposures[0]), untouched);
    EXPECT_EQ(residualShift(pixels(series.m_vExposures[2]).data(), moved.data(), W, H, 8), std::make_pair(0, -5));
    EXPECT_NE(out.find("1 Pictures found for alignment"), std::string::npos);
}

// ---- brightness, passes and previews ---------------------------------------------------------------

TEST_F(SeriesAlignTest, NearlyBlackExposureIsReExposedForTheSearchesAndRestored)
{
    std::vector<synthetic::View> views(3);
    views[0].shiftX = 3.0f;
    CExposureSeries series;
    // Nine stops down is a factor of 512, which makes the frame nearly black.
    build(series, views, {-9.0f, 0.0f, 1.0f}, 1);
    const CExposure* dark = series.m_vExposures[0];
    const float lDark = MP_UI_GetAverageLuminance(dark->m_pusBuffer, float(W), float(H));
    // A precondition of the test: were the scene changed so that this frame came out brighter, the
    // test would stop here and not pass without trying the dark case.
    ASSERT_LE(lDark, 0.02f);
    const float lMaster = MP_UI_GetAverageLuminance(series.m_pMaster->m_pusBuffer, float(W), float(H));

    align(series, true, false, false, false, false);

    // The log names the change of exposure before the searches and, in the next check, the way
    // back after them.
    EXPECT_NE(out.find("Umbelichtung von "), std::string::npos);
    EXPECT_NE(out.find("ms Zurückbelichtung"), std::string::npos);
    // Only averages are compared, because the frame was also moved by 3 pixels and its buffer
    // cannot equal the one from before. A frame left at the brightness used for the searches would
    // miss its old average.
    EXPECT_NEAR(MP_UI_GetAverageLuminance(dark->m_pusBuffer, float(W), float(H)), lDark, 0.003f);
    EXPECT_NEAR(MP_UI_GetAverageLuminance(series.m_pMaster->m_pusBuffer, float(W), float(H)), lMaster, 0.004f);
}

TEST_F(SeriesAlignTest, NearlyBlackExposureInPlaceIsCheckedThroughItsCurveAndNeverChanges)
{
    CExposureSeries series;
    build(series, std::vector<synthetic::View>(3), {-9.0f, 0.0f, 1.5f}, 1, kNoisy);
    const CExposure* dark = series.m_vExposures[0];
    // The same precondition as in the test before, this time for a frame that needs no move.
    ASSERT_LE(MP_UI_GetAverageLuminance(dark->m_pusBuffer, float(W), float(H)), 0.02f);
    std::vector<Image> before;
    for (const CExposure* e : series.m_vExposures)
        before.push_back(pixels(e));

    align(series, true, true, true, true, true);

    EXPECT_NE(out.find("Umbelichtung von "), std::string::npos) << out;
    EXPECT_NE(out.find("0 to Master - "), std::string::npos) << out;
    EXPECT_NE(out.find("in place, not searched"), std::string::npos) << out;
    EXPECT_EQ(out.find("AlignScroll:"), std::string::npos) << out;
    // Here the comparison is exact, not by average: a frame found in place must come out with its
    // very values, so a re-exposure there and back that rounds them would already fail.
    EXPECT_FALSE(changed);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pixels(series.m_vExposures[i]) == before[size_t(i)]) << "exposure " << i;
}

TEST_F(SeriesAlignTest, CancelRequestDuringTheAlignmentStillRestoresTheMaster)
{
    std::vector<synthetic::View> views(3);
    // The shift is needed for the test to work: it calls for a crop, and the crop is what raises
    // the cancel request.
    views[0].shiftX = 6.0f;
    CExposureSeries series;
    build(series, views, {-1.5f, 0.0f, 1.5f}, 1);
    const float lMaster = MP_UI_GetAverageLuminance(series.m_pMaster->m_pusBuffer, float(W), float(H));
    services.cancelDuringCrop = true;  // Escape pressed while the alignment runs

    align(series, true, false, false, true, false);

    // Shows that the crop was reached and so that the request was raised during the run.
    ASSERT_EQ(services.crops.size(), 1u);
    // Read at the cropped size, since the buffer has shrunk with it. The 6 columns cut away shift
    // the average a little, which the tolerance allows for.
    EXPECT_NEAR(MP_UI_GetAverageLuminance(series.m_pMaster->m_pusBuffer, float(series.m_uiWidth),
                                          float(series.m_uiHeight)),
                lMaster, 0.006f);
    // The request is left for its owner.
    EXPECT_EQ(MP_UI_GetIsCalculatingCancelRequest(), 1);
}

TEST_F(SeriesAlignTest, OnlyAMasterRunsTwoEmptyPassesAndLeavesItsPicturesAsTheyAre)
{
    CExposureSeries series;
    build(series, {synthetic::View()}, {0.0f}, 0);
    CExposure* master = series.m_vExposures[0];
    const Image before = pixels(master);
    const size_t previewValues = size_t(master->m_uiWidthPrev) * master->m_uiHeightPrev * 3;
    // A preview the run would overwrite if it rebuilt it.
    std::fill_n(master->m_pusBufferPrev, previewValues, 7);

    align(series, true, true, true, false, true);

    EXPECT_NE(out.find("0 Pictures found for alignment"), std::string::npos);
    // With nothing to align, multi-pass still goes through a second pass and ends there.
    EXPECT_NE(out.find("Alignment Pass 2 -"), std::string::npos);
    EXPECT_EQ(out.find("Alignment Pass 3 -"), std::string::npos);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(std::all_of(master->m_pusBufferPrev, master->m_pusBufferPrev + previewValues,
                            [](uint16_t v) { return v == 7; }));
    EXPECT_TRUE(pixels(master) == before);
}

TEST_F(SeriesAlignTest, WithoutMasterNothingChanges)
{
    CExposureSeries series;
    build(series, std::vector<synthetic::View>(2), {-1.0f, 1.0f}, 0);
    // build has just made exposure 0 the master, so the flag is taken off all exposures
    // afterwards.
    for (CExposure* e : series.m_vExposures)
        e->m_bMaster = false;
    const Image a = pixels(series.m_vExposures[0]);
    const Image b = pixels(series.m_vExposures[1]);

    align(series, true, true, true, true, true);

    EXPECT_EQ(pixels(series.m_vExposures[0]), a);
    EXPECT_EQ(pixels(series.m_vExposures[1]), b);
    // The kernel output switch has to read 1 again on this early way out too, as it does after a
    // full run.
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
    EXPECT_EQ(out.find("Pictures found for alignment"), std::string::npos);
}

TEST_F(SeriesAlignTest, WorkAreasThatCannotBeHadStopWithTheSeriesUnchanged)
{
    std::vector<synthetic::View> views(3);
    views[0].shiftX = 4.0f;
    CExposureSeries series;
    build(series, views, {-1.5f, 0.0f, 1.5f}, 1);
    std::vector<Image> before;
    for (const CExposure* e : series.m_vExposures)
        before.push_back(pixels(e));
    // Has to exist before the run to catch the message it sends.
    MessageRecorder messages;
    // Room for pictures and code images, not for a work area of 8 bytes a pixel.
    MP_SetAllocationLimit(uint64_t(W) * H * 7);

    align(series, true, true, true, true, true);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pixels(series.m_vExposures[i]), before[size_t(i)]) << "exposure " << i;
    EXPECT_TRUE(messages.contains("Es steht nicht genug Arbeitsspeicher zur Verfügung.", 2));
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
    // The run has to give up before its first pass, when no frame has been touched yet.
    EXPECT_EQ(out.find("Alignment Pass 1"), std::string::npos);
}

TEST_F(SeriesAlignTest, ResultsDoNotDependOnThreadsOrConcurrentJobs)
{
    std::vector<synthetic::View> views(3);
    // Shift, turn and zoom all occur, so the searches of each kind have something to find and
    // their results can differ if the work is split differently.
    views[0].shiftX = 5.0f;
    views[0].angleDeg = 0.8f;
    views[2].shiftY = -4.0f;
    views[2].zoom = 1.02f;
    std::vector<std::vector<Image>> results;
    for (int threads : {1, 2, 8}) {
        // Lives for one round of the loop, so each round sets its own thread count. One thread
        // also runs with multithreading switched off, which makes the first result the sequential
        // one.
        ThreadCountScope scope(threads);
        MP_UI_SetUseMultithreadingMode(threads == 1 ? 0 : 1);
        CExposureSeries series;
        build(series, views, {-1.5f, 0.0f, 1.5f}, 1);
        align(series, true, true, true, true, true);
        std::vector<Image> r;
        for (const CExposure* e : series.m_vExposures)
            r.push_back(pixels(e));
        results.push_back(r);
    }
    // Compares each value and, through the length of the buffers, the cropped size. No tolerance:
    // a split that changed even a rounding would fail.
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

// A series merged at full size only keeps the codes of half its exposures
// between the searches, the others build theirs for each search: the
// pictures, the crop and what Align reports are those of the series that
// keeps every exposure's codes, on one thread and on eight.
TEST_F(SeriesAlignTest, AFullSizeOnlySeriesKeepingFewerCodesAlignsAlike)
{
    std::vector<synthetic::View> views(5);
    views[0].shiftX = 5.0f;
    views[0].angleDeg = 0.8f;
    views[1].shiftY = 3.0f;
    views[3].shiftX = -4.0f;
    views[4].shiftY = -4.0f;
    views[4].zoom = 1.02f;
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        ThreadCountScope scope(threads);
        MP_UI_SetUseMultithreadingMode(threads == 1 ? 0 : 1);
        std::vector<std::vector<Image>> results;
        std::vector<bool> reports;
        // Kept as text because Rect has no comparison of its own, and so that a mismatch prints
        // the corners.
        std::vector<std::string> outs;  // the crops asked for
        for (bool fullSizeOnly : {false, true}) {
            CExposureSeries series;
            // Set before the exposures are added, so the series has the flag from its first frame
            // on.
            series.m_bFullSizeOnly = fullSizeOnly;
            build(series, views, {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}, 2);
            // The recorder belongs to the fixture and would otherwise still hold the crops of the
            // run before.
            services.crops.clear();
            align(series, true, true, true, true, true);
            std::vector<Image> r;
            for (const CExposure* e : series.m_vExposures)
                r.push_back(pixels(e));
            results.push_back(r);
            reports.push_back(changed);
            std::string crops;
            for (const RecordingServices::Rect& c : services.crops)
                crops += std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" + std::to_string(c.x2) + "," +
                         std::to_string(c.y2) + " ";
            outs.push_back(crops);
        }
        // Two runs that did nothing would agree as well. This check and the next make sure that
        // the frames were changed and a crop was asked for before the runs are compared.
        EXPECT_TRUE(reports[0]);
        EXPECT_FALSE(outs[0].empty());
        EXPECT_EQ(reports[0], reports[1]);
        EXPECT_EQ(outs[0], outs[1]);
        EXPECT_EQ(results[0], results[1]);
    }
}

// ---- the dialog entry -------------------------------------------------------------------------------

TEST_F(SeriesAlignTest, DialogEntryWithoutMultiPassNeverRunsTheMeshStages)
{
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bAlignmentGroup = true;
    raw.m_bAlignmentRotate = false;
    raw.m_bAlignmentZoom = false;
    // The detail stages are switched on while multi-pass is off. Their absence from the log is
    // then due to multi-pass and not to their own switches.
    raw.m_bAlignmentDetail = true;
    raw.m_bAlignmentMicroDetails = true;
    raw.m_bAlignmentMultiPass = false;
    raw.m_bAlignmentAutoCrop = false;
    raw.m_bOptimizeGroup = true;
    raw.m_bOptimizeExposure = true;
    raw.m_bDeGhostGroup = true;
    raw.m_fDeGhostSlider = 0.3f;
    std::vector<synthetic::View> views(2);
    views[0].shiftX = 3.0f;
    CExposureSeries series;
    build(series, views, {-1.0f, 0.5f}, 1);

    ::testing::internal::CaptureStdout();
    series.AlignAndOptimizeFromDialog(nullptr, true);
    out = ::testing::internal::GetCapturedStdout();

    // Proves that the alignment ran at all; without it the two absences below would say nothing.
    EXPECT_NE(out.find("AlignScroll Gesamt"), std::string::npos);
    EXPECT_EQ(out.find("AlignDetail Gesamt"), std::string::npos);
    EXPECT_EQ(out.find("AlignMikro Gesamt"), std::string::npos);
    EXPECT_EQ(services.optimised, 1);
    EXPECT_EQ(services.deghosted, 1);
    // The slider value arrives as it is. Mapped like an alignment slider, 0.3 would have come out
    // as 0.38.
    EXPECT_FLOAT_EQ(services.deghostStrength, 0.3f);

    // With a target there is no de-ghosting.
    ::testing::internal::CaptureStdout();
    series.AlignAndOptimizeFromDialog(series.m_vExposures[0], true);
    ::testing::internal::GetCapturedStdout();
    // The counters run on from the first call: the optimisation has gone from 1 to 2, the
    // de-ghosting stays at 1.
    EXPECT_EQ(services.deghosted, 1);
    EXPECT_EQ(services.optimised, 2);
}

TEST_F(SeriesAlignTest, DialogEntryWithAlignmentOffDoesNotAlign)
{
    RawDevelopmentSettings().m_bAlignmentGroup = false;
    std::vector<synthetic::View> views(2);
    views[0].shiftX = 3.0f;
    CExposureSeries series;
    build(series, views, {-1.0f, 0.5f}, 1);
    const Image moved = pixels(series.m_vExposures[0]);
    ::testing::internal::CaptureStdout();
    series.AlignAndOptimizeFromDialog(nullptr, true);
    out = ::testing::internal::GetCapturedStdout();
    // The frame keeps the shift of 3 pixels it was rendered with.
    EXPECT_EQ(pixels(series.m_vExposures[0]), moved);
    EXPECT_EQ(out.find("Alignment -> Radius"), std::string::npos);
}

// ---- small rules -------------------------------------------------------------------------------------

struct SliderCase {
    float v, mapped;
};
// GoogleTest finds this by argument-dependent lookup and prints the two values in a failure, not
// the raw bytes of the struct.
void PrintTo(const SliderCase& c, std::ostream* os) { printFields(os, c.v, c.mapped); }
class SliderMapping : public ::testing::TestWithParam<SliderCase> {};
TEST_P(SliderMapping, LowerHalfIsCompressed)
{
    // The expected values lie on 0.2 + 0.6 v below the middle, so 0.25 gives 0.2 + 0.15 = 0.35,
    // and on v itself from 0.5 up. The two parts meet at 0.5, so the mapping has no jump.
    EXPECT_FLOAT_EQ(CExposureSeries::MapAlignmentSliderValue(GetParam().v), GetParam().mapped);
}
INSTANTIATE_TEST_SUITE_P(Values, SliderMapping,
                         ::testing::Values(SliderCase{0.0f, 0.2f}, SliderCase{0.25f, 0.35f}, SliderCase{0.5f, 0.5f},
                                           SliderCase{0.8f, 0.8f}, SliderCase{1.0f, 1.0f}));

// Apart from the table because NaN equals nothing, itself included: EXPECT_FLOAT_EQ could not
// confirm it.
TEST(SliderMappingNaN, StaysNaN)
{
    EXPECT_TRUE(std::isnan(CExposureSeries::MapAlignmentSliderValue(std::numeric_limits<float>::quiet_NaN())));
}

// The rectangle before the call, the image size, then the rectangle expected after it and the
// number of rounds it took.
struct WidenCase {
    const char* label;
    int x1, y1, x2, y2, w, h;
    int ex1, ey1, ex2, ey2, rounds;
};
class WidenCrop : public ::testing::TestWithParam<WidenCase> {};
TEST_P(WidenCrop, GrowsToFiveHundredAboutTheCentre)
{
    // A copy, because the call writes the new corners back into its arguments and the parameter
    // itself is const.
    WidenCase c = GetParam();
    const int rounds = CExposureSeries::WidenCropRectangle(c.x1, c.y1, c.x2, c.y2, c.w, c.h);
    EXPECT_EQ(c.x1, c.ex1);
    EXPECT_EQ(c.y1, c.ey1);
    EXPECT_EQ(c.x2, c.ex2);
    EXPECT_EQ(c.y2, c.ey2);
    EXPECT_EQ(rounds, c.rounds);
}
// A round moves each side that is still short by one pixel at both ends, as far as the image
// allows. NarrowInWide lacks 200 columns: 100 rounds. ClampedAtTheEdge cannot move its top, so the
// bottom alone takes 10 rounds for 10 rows. BothSidesShort reaches 0..500 across and 0..450 down
// after 100 rounds, then needs 50 more at the bottom. An image below 500 cannot get there: the
// rectangle ends as the whole image and the count at 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidenCrop,
    ::testing::Values(WidenCase{"NarrowInWide", 1850, 100, 2150, 2900, 4000, 3000, 1750, 100, 2250, 2900, 100},
                      WidenCase{"LargeEnoughStays", 10, 12, 590, 515, 600, 520, 10, 12, 590, 515, 0},
                      WidenCase{"ClampedAtTheEdge", 4, 0, 596, 490, 600, 520, 4, 0, 596, 500, 10},
                      WidenCase{"BothSidesShort", 100, 100, 400, 350, 600, 520, 0, 0, 500, 500, 150},
                      WidenCase{"ImageSmallerThanTheMinimum", 10, 10, 300, 300, 320, 310, 0, 0, 320, 310, 1000}),
    [](const ::testing::TestParamInfo<WidenCase>& info) { return std::string(info.param.label); });

} // namespace
