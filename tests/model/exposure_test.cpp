// Construction, buffers, the shared display scratch, preview sizes and file
// names of exposures.
#include <FreeImage.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "PrintFields.h"
#include "ExposureTestUtil.h"
#include "ImageFiles.h"

namespace {

// An exposure sized w x h (preview by the engine's budget) without pixels.
void sizeExposure(CExposure& e, unsigned w, unsigned h)
{
    // The blank 24-bit bitmap serves only to carry a size: Load sets the picture and preview sizes
    // and leaves the bitmap with the caller, so it is unloaded here. No pixel blocks exist until
    // CreateBuffer. A failing ASSERT_TRUE returns from this helper alone; the calling test carries
    // on.
    FIBITMAP* b = FreeImage_Allocate((int)w, (int)h, 24);
    ASSERT_TRUE(e.Load("/tmp/sized.tif", b));
    FreeImage_Unload(b);
}

}  // namespace

TEST_F(ExposureTest, ConstructionLeavesEverythingUnsetAndCountsInstances)
{
    // Counted relative to the start, so the test holds however many exposures are alive when it
    // begins.
    const unsigned before = IExposure::m_uiInstances;
    {
        CExposure e;
        EXPECT_EQ(IExposure::m_uiInstances, before + 1);
        // ~0u marks a size as not set yet; 0 would not satisfy these checks. CreateBuffer fails
        // while the sizes stand like this.
        EXPECT_EQ(e.m_uiWidth, ~0u);
        EXPECT_EQ(e.m_uiHeight, ~0u);
        EXPECT_EQ(e.m_uiWidthPrev, ~0u);
        EXPECT_EQ(e.m_uiHeightPrev, ~0u);
        EXPECT_EQ(e.m_pusBuffer, nullptr);
        EXPECT_EQ(e.m_pusBufferPrev, nullptr);
        EXPECT_EQ(e.m_pusAWeight, nullptr);
        EXPECT_EQ(e.m_psMWeight, nullptr);
        EXPECT_FLOAT_EQ(e.m_fGlobalWeight, 0.5f);
        EXPECT_FLOAT_EQ(e.m_fExposureValue, 0.5f);
        EXPECT_EQ(e.m_iDateTime, -1);
        EXPECT_EQ(e.m_iISOSpeedRatings, -1);
        EXPECT_TRUE(e.m_bActive);
        EXPECT_FALSE(e.m_bMaster);
        EXPECT_FALSE(e.m_bSynthetic);
        EXPECT_FALSE(e.m_bExifLoaded);
        CExposure second;
        EXPECT_EQ(IExposure::m_uiInstances, before + 2);
    }
    // Both exposures end with the scope, and each destructor must take its own count back.
    EXPECT_EQ(IExposure::m_uiInstances, before);
}

TEST_F(ExposureTest, LastExposureReleasesTheSharedScratch)
{
    // The scratch goes with the last instance, so an exposure still alive from elsewhere would
    // keep it and make the checks after the scope meaningless.
    ASSERT_EQ(IExposure::m_uiInstances, 0u);
    {
        CExposure e;
        sizeExposure(e, 64, 48);
        ASSERT_TRUE(e.CreateBuffer());
        EXPECT_NE(IExposure::sm_pbRGBA, nullptr);
        // Four bytes per pixel, here 64 * 48 * 4 = 12288. A lower bound is enough, because the
        // scratch may be larger than one picture needs.
        EXPECT_GE(IExposure::RGBASize(), 64u * 48u * 4u);
    }
    EXPECT_EQ(IExposure::sm_pbRGBA, nullptr);
    EXPECT_EQ(IExposure::RGBASize(), 0u);
}

TEST_F(ExposureTest, SharedScratchGrowsForALargerImage)
{
    // Both stay alive to the end of the test, so the scratch is not released between the steps and
    // its size shows growth alone.
    CExposure small, large;
    sizeExposure(small, 32, 32);
    sizeExposure(large, 200, 100);
    ASSERT_TRUE(small.CreateBuffer());
    EXPECT_EQ(IExposure::RGBASize(), 32u * 32u * 4u);
    ASSERT_TRUE(large.CreateBuffer());
    // Grown from 32 * 32 * 4 = 4096 to 200 * 100 * 4 = 80000 bytes.
    EXPECT_EQ(IExposure::RGBASize(), 200u * 100u * 4u);
    // Never shrinks.
    ASSERT_TRUE(IExposure::EnsureRGBA(10, 10));
    EXPECT_EQ(IExposure::RGBASize(), 200u * 100u * 4u);
    // A negative side is refused, and so is 2^40 x 2^40, whose product of 2^80 does not fit into
    // 64 bits. A refusal returns false and leaves the scratch at its present size.
    EXPECT_FALSE(IExposure::EnsureRGBA(-1, 10));
    EXPECT_FALSE(IExposure::EnsureRGBA(1ll << 40, 1ll << 40));
    EXPECT_EQ(IExposure::RGBASize(), 200u * 100u * 4u);
}

TEST_F(ExposureTest, CreateBufferAllocatesAndClearsEveryBlock)
{
    CExposure e;
    sizeExposure(e, 40, 30);
    ASSERT_TRUE(e.CreateBuffer());
    ASSERT_NE(e.m_pusBuffer, nullptr);
    ASSERT_NE(e.m_pusBufferPrev, nullptr);
    ASSERT_NE(e.m_pusAWeight, nullptr);
    ASSERT_NE(e.m_psMWeight, nullptr);
    ASSERT_NE(e.m_pusAWeightPrev, nullptr);
    ASSERT_NE(e.m_psMWeightPrev, nullptr);
    for (size_t i = 0; i < 40u * 30u * 3u; ++i)
        ASSERT_EQ(e.m_pusBuffer[i], 0);
    for (size_t i = 0; i < 40u * 30u; ++i) {
        ASSERT_EQ(e.m_pusAWeight[i], 0);
        ASSERT_EQ(e.m_psMWeight[i], 0);
    }
    // The flag records that the manual maps have had their one clearing; from then on clears must
    // leave them as painted.
    EXPECT_TRUE(e.m_bMWeightCleared);
}

TEST_F(ExposureTest, PaintedManualWeightsSurviveLaterClears)
{
    CExposure e;
    sizeExposure(e, 16, 16);
    ASSERT_TRUE(e.CreateBuffer());
    e.m_psMWeight[5] = -1234;
    e.m_psMWeightPrev[7] = 999;
    e.m_pusAWeight[3] = 77;
    e.m_pusBuffer[0] = 4242;
    // Clears the picture and the automatic weights (m_pusAWeight) but passes over the manual ones
    // (m_psMWeight), which hold the user's paint.
    e.ClearBuffer();
    EXPECT_EQ(e.m_psMWeight[5], -1234);
    EXPECT_EQ(e.m_psMWeightPrev[7], 999);
    EXPECT_EQ(e.m_pusAWeight[3], 0);
    EXPECT_EQ(e.m_pusBuffer[0], 0);
    // A second CreateBuffer keeps the manual maps (and their paint) too.
    short* manual = e.m_psMWeight;
    ASSERT_TRUE(e.CreateBuffer());
    // The same pointer, not just the same content: the block is kept rather than replaced by a
    // copy.
    EXPECT_EQ(e.m_psMWeight, manual);
    EXPECT_EQ(e.m_psMWeight[5], -1234);
}

// Blocks come zeroed from the allocator at every size (small ones from the
// heap, large ones as fresh pages); a manual map that an exposure already
// had but never cleared is cleared once, and only then.
struct ZeroedCase {
    const char* label;
    unsigned w, h;
    bool manualBefore;  // a manual map with content exists, never cleared
};

class ZeroedBlocks : public ExposureTest, public ::testing::WithParamInterface<ZeroedCase> {};

TEST_P(ZeroedBlocks, CreateBufferGivesZeros)
{
    const ZeroedCase c = GetParam();
    CExposure e;
    sizeExposure(e, c.w, c.h);
    const size_t n = size_t(c.w) * c.h;
    // Valid only after sizeExposure, since Load works out the preview size.
    const size_t np = size_t(e.m_uiWidthPrev) * e.m_uiHeightPrev;
    if (c.manualBefore) {
        e.m_psMWeight = static_cast<short*>(std::malloc(n * sizeof(short)));
        e.m_psMWeightPrev = static_cast<short*>(std::malloc(np * sizeof(short)));
        ASSERT_TRUE(e.m_psMWeight && e.m_psMWeightPrev);
        // Every short becomes 0x5A5A, so a map that CreateBuffer failed to clear cannot pass as
        // zeroed by chance.
        std::memset(e.m_psMWeight, 0x5A, n * sizeof(short));
        std::memset(e.m_psMWeightPrev, 0x5A, np * sizeof(short));
    }
    ASSERT_TRUE(e.CreateBuffer());
    EXPECT_TRUE(e.m_bMWeightCleared);
    auto allZero = [](const void* p, size_t bytes) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < bytes; ++i)
            if (b[i] != 0)
                return false;
        return true;
    };
    // Sizes are in bytes: three 16-bit channels make 6 per pixel, one 16-bit weight makes 2. For
    // 40 x 30 that is 7200 for the picture and 2400 for a map.
    EXPECT_TRUE(allZero(e.m_pusBuffer, n * 6));
    EXPECT_TRUE(allZero(e.m_pusBufferPrev, np * 6));
    EXPECT_TRUE(allZero(e.m_pusAWeight, n * 2));
    EXPECT_TRUE(allZero(e.m_pusAWeightPrev, np * 2));
    EXPECT_TRUE(allZero(e.m_psMWeight, n * 2));
    EXPECT_TRUE(allZero(e.m_psMWeightPrev, np * 2));
    // Painted afterwards, the manual map survives the next allocation.
    e.m_psMWeight[n - 1] = 321;
    ASSERT_TRUE(e.CreateBuffer());
    // The last element is used, so a clear that reached only the tail of the map would show up
    // too.
    EXPECT_EQ(e.m_psMWeight[n - 1], 321);
    EXPECT_TRUE(allZero(e.m_pusBuffer, n * 6));
}

// 6000 x 4000 needs 144,000,000 bytes for the picture block alone, against 7200 for 40 x 30. Each
// size runs with and without an existing manual map.
INSTANTIATE_TEST_SUITE_P(Sizes, ZeroedBlocks,
                         ::testing::Values(ZeroedCase{"Small", 40, 30, false}, ZeroedCase{"SmallKeptMap", 40, 30, true},
                                           ZeroedCase{"Large", 6000, 4000, false},
                                           ZeroedCase{"LargeKeptMap", 6000, 4000, true}),
                         [](const ::testing::TestParamInfo<ZeroedCase>& info) { return std::string(info.param.label); });

TEST_F(ExposureTest, CreateBufferWithoutSizeReportsOutOfMemory)
{
    MessageRecorder rec;
    CExposure e;
    // No Load came before, so the sizes are still unset; the call must fail with a message and
    // leave no block behind.
    EXPECT_FALSE(e.CreateBuffer());
    EXPECT_TRUE(rec.contains("Es steht nicht genügend Arbeitsspeicher zur Verfügung.", 2)) << rec.texts().join("|").toStdString();
    EXPECT_EQ(e.m_pusBuffer, nullptr);
}

struct PreviewCase {
    unsigned w, h;
    float megapixels;
    unsigned pw, ph;
};
// googletest finds this by argument-dependent lookup and prints the fields of a failing case
// instead of its raw bytes. It has to stay in the namespace of the type.
void PrintTo(const PreviewCase& c, std::ostream* os) { printFields(os, c.w, c.h, c.megapixels, c.pw, c.ph); }

class PreviewSize : public ExposureTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewSize, FollowsTheEngineBudget)
{
    const PreviewCase c = GetParam();
    // Must come before sizeExposure, because the preview size is fixed during Load.
    MP_UI_SetPreviewSize(c.megapixels);
    CExposure e;
    sizeExposure(e, c.w, c.h);
    EXPECT_EQ(e.m_uiWidth, c.w);
    EXPECT_EQ(e.m_uiHeight, c.h);
    EXPECT_EQ(e.m_uiWidthPrev, c.pw);
    EXPECT_EQ(e.m_uiHeightPrev, c.ph);
}

// Larger pictures shrink with their proportions kept: 6000 x 4000 is scaled by 0.204 to 1224 x
// 816, which is 998,784 pixels and just under the budget. 1000 x 1000 meets the budget exactly and
// stays, and 640 x 480 is not enlarged.
INSTANTIATE_TEST_SUITE_P(Sizes, PreviewSize,
                         ::testing::Values(PreviewCase{6000, 4000, 1.0f, 1224, 816},
                                           PreviewCase{4000, 3000, 1.0f, 1152, 864},
                                           PreviewCase{1000, 1000, 1.0f, 1000, 1000},
                                           PreviewCase{640, 480, 1.0f, 640, 480}));

struct NameCase {
    const char* path;
    const char* name;
};
void PrintTo(const NameCase& c, std::ostream* os) { printFields(os, c.path, c.name); }

class FileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileName, IsThePartAfterTheLastSeparatorOfEitherKind)
{
    EXPECT_EQ(CExposure::ExtractFileName(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().name));
}

// Whichever separator comes last decides, even in mixed paths: a backslash before x.png, a slash
// before y.exr. Without a separator the whole text is the name.
INSTANTIATE_TEST_SUITE_P(Paths, FileName,
                         ::testing::Values(NameCase{"/home/a/b/img_01.jpg", "img_01.jpg"},
                                           NameCase{"C:\\fotos\\serie\\img.tif", "img.tif"},
                                           NameCase{"C:\\fotos/serie\\x.png", "x.png"},
                                           NameCase{"/data\\dir/y.exr", "y.exr"}, NameCase{"plain.jpg", "plain.jpg"},
                                           NameCase{"/tmp/Bild_ä_ö.jpg", "Bild_ä_ö.jpg"}));

TEST_F(ExposureTest, SetFilePathKeepsPathAndName)
{
    CExposure e;
    e.SetFilePath("/x/y/z.jpg");
    EXPECT_EQ(e.m_sFilePath, "/x/y/z.jpg");
    EXPECT_EQ(e.m_sFileName, "z.jpg");
}

TEST_F(ExposureTest, BuffersBeyondTheAllocationLimitAreReported)
{
    // The limit is process-wide, so it is put back at the end for the tests that follow.
    const uint64_t saved = MP_GetAllocationLimit();
    CExposure e;
    FIBITMAP* b = imagefiles::makeRGB16(64, 48);
    ASSERT_TRUE(e.Load("/serie/gross.tif", b));
    // The picture block needs 64 * 48 * 6 = 18432 bytes. The limit is lowered only after Load, so
    // the failure belongs to CreateBuffer.
    MP_SetAllocationLimit(1000);  // smaller than the blocks of the image
    MessageRecorder rec;
    EXPECT_FALSE(e.CreateBuffer());
    EXPECT_TRUE(rec.contains("Es steht nicht genügend Arbeitsspeicher zur Verfügung.", 2));
    // Prepare refuses the bitmap before it allocates (and releases it).
    EXPECT_FALSE(e.Prepare(b, -1.0f));
    EXPECT_TRUE(rec.contains("gross.tif: Datei konnte nicht geladen werden.", 2));
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(e.m_pusBuffer, nullptr);
}

TEST_F(ExposureTest, BitmapTooLargeForTheAllocationLimitIsRefusedBeforeAnythingIsAllocated)
{
    const uint64_t saved = MP_GetAllocationLimit();
    FIBITMAP* b = imagefiles::makeRGB16(64, 48);
    // One byte less than the 18432 the picture takes, which tests the exact edge of the limit.
    MP_SetAllocationLimit(64 * 48 * 6 - 1);
    EXPECT_FALSE(CExposure::IsSupportedBitmap(b));
    MP_SetAllocationLimit(saved);
    // The same bitmap passes under the former limit, so the refusal came from the limit and not
    // from its format. The check does not take the bitmap over, so it is unloaded here.
    EXPECT_TRUE(CExposure::IsSupportedBitmap(b));
    FreeImage_Unload(b);
}
