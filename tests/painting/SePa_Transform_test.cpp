// The banded transform of masks and pictures against a plain per-pixel
// reference, for odd sizes, both sample counts and several band counts, and
// the refusals that leave the destination untouched.
#include "SePa_Transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/MP_settings.h"

namespace {

using SePa::ETransform;

// The last four fields matter only for Crop, so the other cases leave them out and get zeros.
struct TransformCase {
    const char* name;
    ETransform task;
    int samples;
    int w, h;
    int threads;
    int left = 0, top = 0, cropW = 0, cropH = 0;
};

// Source (x, y) of destination (dx, dy).
void sourceOf(const TransformCase& c, int dx, int dy, int* x, int* y)
{
    switch (c.task) {
    case ETransform::Crop: *x = dx + c.left; *y = dy + c.top; break;
    case ETransform::Mirror: *x = c.w - 1 - dx; *y = dy; break;
    case ETransform::Flip: *x = dx; *y = c.h - 1 - dy; break;
    // For a 4 x 2 source, destination (0, 0) reads (3, 0): the top right corner moves to the top
    // left.
    case ETransform::RotateLeft: *x = c.w - 1 - dy; *y = dx; break;
    // For a 4 x 2 source, destination (0, 0) reads (0, 1): the bottom left corner moves to the top
    // left.
    case ETransform::RotateRight: *x = dy; *y = c.h - 1 - dx; break;
    }
}

class TransformTest : public ::testing::TestWithParam<TransformCase> {
protected:
    // The thread count is a global setting, so it is remembered here and put back in TearDown.
    void SetUp() override { m_threads = MP_UI_GetIdealThreadCount(); }
    void TearDown() override { MP_UI_SetIdealThreadCount(m_threads); }
    int m_threads = 1;
};

TEST_P(TransformTest, MatchesThePerPixelReference)
{
    const TransformCase& c = GetParam();
    MP_UI_SetIdealThreadCount(c.threads);
    std::vector<unsigned short> src(size_t(c.w) * c.h * c.samples);
    // Multiplying by a large odd number scatters neighbouring values, so a sample taken from the
    // wrong place is likely to differ.
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<unsigned short>(i * 2654435761u >> 7);
    // A quarter turn swaps the sides: a 33 x 17 picture needs a 17 x 33 destination.
    const bool turn = c.task == ETransform::RotateLeft || c.task == ETransform::RotateRight;
    const int dw = c.task == ETransform::Crop ? c.cropW : turn ? c.h : c.w;
    const int dh = c.task == ETransform::Crop ? c.cropH : turn ? c.w : c.h;
    // The fill value exposes samples that a band failed to write.
    std::vector<unsigned short> dst(size_t(dw) * dh * c.samples, 0xBEEF);
    SePa::STransformJob job;
    job.task = c.task;
    job.samples = c.samples;
    job.src = src.data();
    job.srcWidth = c.w;
    job.srcHeight = c.h;
    job.dst = dst.data();
    job.dstWidth = dw;
    job.dstHeight = dh;
    job.left = c.left;
    job.top = c.top;
    ASSERT_TRUE(SePa::Transform(job));
    for (int dy = 0; dy < dh; ++dy)
        for (int dx = 0; dx < dw; ++dx) {
            int x = 0, y = 0;
            sourceOf(c, dx, dy, &x, &y);
            // The samples of a pixel must keep their order; reversing a row sample by sample would
            // swap the first and third of a picture.
            for (int k = 0; k < c.samples; ++k)
                ASSERT_EQ(dst[(size_t(dy) * dw + dx) * c.samples + k], src[(size_t(y) * c.w + x) * c.samples + k])
                    << dx << "," << dy;
        }
}

// The sizes aim at band borders: 67 rows do not divide evenly by 4, and the 3 x 29 picture turns
// into only 3 rows for 16 threads. The crops stay just inside the source, down to the single last
// pixel at (39, 29) of 40 x 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(TransformCase{"mirror_mask", ETransform::Mirror, 1, 37, 21, 3},
                      TransformCase{"mirror_picture", ETransform::Mirror, 3, 37, 21, 8},
                      TransformCase{"flip_mask", ETransform::Flip, 1, 5, 67, 4},
                      TransformCase{"flip_picture_one_band", ETransform::Flip, 3, 19, 11, 1},
                      TransformCase{"left_mask", ETransform::RotateLeft, 1, 4, 2, 3},
                      TransformCase{"left_picture", ETransform::RotateLeft, 3, 33, 17, 5},
                      TransformCase{"right_mask", ETransform::RotateRight, 1, 4, 2, 2},
                      TransformCase{"right_picture_more_bands_than_rows", ETransform::RotateRight, 3, 3, 29, 16},
                      TransformCase{"crop_mask", ETransform::Crop, 1, 120, 80, 3, 10, 20, 100, 50},
                      TransformCase{"crop_picture_corner", ETransform::Crop, 3, 40, 30, 4, 39, 29, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformRefusal, SizesThatDoNotFitLeaveTheDestinationUntouched)
{
    // Large enough for the destination size of each case, so a write that should have been refused
    // stays inside the buffer and is found by the final loop.
    std::vector<unsigned short> src(12 * 10 * 3, 7), dst(12 * 10 * 3, 0xBEEF);
    struct Case {
        const char* name;
        ETransform task;
        int samples, dw, dh, left, top;
        bool nullSource;
    } const cases[] = {
        {"crop beyond the right edge", ETransform::Crop, 1, 5, 5, 8, 0, false},
        {"crop at a negative corner", ETransform::Crop, 1, 5, 5, -1, 2, false},
        {"turn without swapped size", ETransform::RotateLeft, 1, 12, 10, 0, 0, false},
        {"mirror to another size", ETransform::Mirror, 3, 11, 10, 0, 0, false},
        {"two samples", ETransform::Flip, 2, 12, 10, 0, 0, false},
        {"no source", ETransform::Flip, 1, 12, 10, 0, 0, true},
    };
    for (const Case& c : cases) {
        SePa::STransformJob job;
        job.task = c.task;
        job.samples = c.samples;
        job.src = c.nullSource ? nullptr : src.data();
        job.srcWidth = 12;
        job.srcHeight = 10;
        job.dst = dst.data();
        job.dstWidth = c.dw;
        job.dstHeight = c.dh;
        job.left = c.left;
        job.top = c.top;
        EXPECT_FALSE(SePa::Transform(job)) << c.name;
    }
    // One check serves all cases, because they share the destination and none may write to it.
    for (unsigned short v : dst) ASSERT_EQ(v, 0xBEEF);
}

}  // namespace
