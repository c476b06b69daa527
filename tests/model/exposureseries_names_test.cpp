// Profile name of the master, merged file name and load-time rescaling.
#include "ExposureTestUtil.h"
#include "ImageFiles.h"

#include "exposureseries.h"
#include "seriesalignservices.h"

#include <FreeImage.h>

#include <cstring>

namespace {

// Builds small series by hand, with no image file read, and checks the strings, bitmaps and
// comparisons CExposureSeries derives from them. Naming tests append bare exposures straight to
// m_vExposures, so the only inputs are the fields a test sets. Rescaling tests pass a FreeImage
// bitmap to the static RescaleFreeImage and measure or compare what comes back. Most checks are
// tables in which each row gives the input and the exact expected result. The align services are
// global state shared between tests, so the common fixture clears them after each one.
CExposure* namedExposure(const QString& fileName, bool master = false, bool synthetic = false)
{
    auto* e = new CExposure();
    e->m_sFileName = fileName;
    e->m_bMaster = master;
    e->m_bSynthetic = synthetic;
    return e;
}

// Answers ImportApplication with whatever text the test puts in app, which lets a table row choose
// the sort direction of the merged name.
struct ImportApplicationServices : ISeriesAlignServices {
    QString app;
    QString ImportApplication() const override { return app; }
};

class SeriesNamesTest : public ExposureTest {
protected:
    void TearDown() override
    {
        // MergedFilename registers the address of a local object, which is gone once the test body
        // returns. Without this reset the next test would reach a dead object through the global
        // pointer.
        SetSeriesAlignServices(nullptr);
        ExposureTest::TearDown();
    }
};

// ---- profile name ---------------------------------------------------------------------------

struct ProfileCase {
    // Becomes the end of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* label;
    const char* maker;
    const char* model;
    // 0 stands for an unknown speed; the expected text then has no ISO part.
    int iso;
    bool forFileName;
    const char* expected;
};

class ProfileName : public SeriesNamesTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileName, DescribesTheMaster)
{
    const ProfileCase& c = GetParam();
    CExposureSeries series;
    // A complete camera description on a non-master exposure, placed first. If the name were taken
    // by position instead of by m_bMaster, every row would fail.
    CExposure* other = namedExposure("other.jpg");
    other->m_sCameraMaker = "Pentax";
    other->m_sCameraModel = "K-1";
    CExposure* master = namedExposure("master.jpg", true);
    master->m_sCameraMaker = QString::fromUtf8(c.maker);
    master->m_sCameraModel = QString::fromUtf8(c.model);
    master->m_iISOSpeedRatings = c.iso;
    series.m_vExposures << other << master;
    EXPECT_EQ(series.GetProfileName(c.forFileName), QString::fromUtf8(c.expected));
}

// The long row cuts the maker to 20 characters and the model to 25, while the ISO part is still
// appended whole. A model that already names its maker is not prefixed with it again. The row with
// one-character texts has ISO 400 and still gives Unknown, so a speed alone makes no name. For
// file names, the slash and the non-ASCII letter each become one underscore.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileName,
    ::testing::Values(
        ProfileCase{"NikonModelNamesMaker", "NIKON CORPORATION", "NIKON D800", 100, false, "Nikon D800 - ISO 100"},
        ProfileCase{"MakerAndModelWithoutIso", "Canon", "EOS 5D", 0, false, "Canon EOS 5D"},
        ProfileCase{"NothingKnown", "", "", 200, true, "Unknown"},
        ProfileCase{"FileNameReplacesSlash", "Sony", "DSC-RX100/II", 0, true, "Sony DSC-RX100_II"},
        ProfileCase{"LaterMakerEntryWins", "  sony ericsson mobile ", "K800i", 0, false, "Sony Ericsson K800i"},
        ProfileCase{"LongTextsAreCut", "Some Very Long Maker Name Ltd", "Model With A Very Long Name 12345", 50,
                    false, "Some Very Long Maker Model With A Very Long Na - ISO 50"},
        ProfileCase{"FileNameTrimsAndReplacesUmlaut", "Kamerawerk", "Großformat 4x5", 0, true,
                    "Kamerawerk Gro_format 4x5"},
        ProfileCase{"OneCharacterTextsAreLeftOut", "X", "Y", 400, false, "Unknown"}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.label); });

// The single exposure has a model but no master flag; there is no fall-back to the first exposure.
TEST_F(SeriesNamesTest, ProfileNameWithoutMasterIsUnknown)
{
    CExposureSeries series;
    CExposure* e = namedExposure("a.jpg");
    e->m_sCameraModel = "EOS R5";
    series.m_vExposures << e;
    EXPECT_EQ(series.GetProfileName(false), "Unknown");
}

// ---- merged file name -------------------------------------------------------------------------

struct MergedCase {
    const char* label;
    std::vector<const char*> files;
    int maxLength;
    const char* importApplication;
    const char* expected;
};

class MergedFilename : public SeriesNamesTest, public ::testing::WithParamInterface<MergedCase> {};

TEST_P(MergedFilename, JoinsTheRealExposuresNames)
{
    const MergedCase& c = GetParam();
    // Declared before the series so that it is destroyed after it, and the registered pointer
    // stays valid for the series' whole life.
    ImportApplicationServices services;
    services.app = c.importApplication;
    SetSeriesAlignServices(&services);
    CExposureSeries series;
    // No expected name contains this one, so each row also proves that exposures flagged
    // m_bSynthetic are left out.
    series.m_vExposures << namedExposure("synthetic.tif", false, true);
    for (const char* f : c.files)
        series.m_vExposures << namedExposure(f);
    EXPECT_EQ(series.GetMergedFilename(c.maxLength), QString(c.expected));
}

// The first name after sorting is kept whole, and later ones add only what follows the common
// prefix: IMG_1001 and IMG_1002 share IMG_100, which leaves _2. A_01_2_3_4 has 10 characters and
// passes a limit of 10; with 9 the middle names give way to underscores. That short form is also
// 10 characters long, so the limit selects the form and does not cap the length. Only the last
// extension is dropped: raw.b.c becomes raw.b, which adds .b after the prefix raw.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergedFilename,
    ::testing::Values(
        MergedCase{"CommonPrefix", {"IMG_1002.tif", "IMG_1001.tif", "IMG_1003.tif"}, 100, "", "IMG_1001_2_3"},
        MergedCase{"Single", {"sunset.jpg"}, 100, "", "sunset"},
        MergedCase{"ExactlyTheLimit", {"A_01.jpg", "A_02.jpg", "A_03.jpg", "A_04.jpg"}, 10, "", "A_01_2_3_4"},
        MergedCase{"ShortenedToFirstSecondLast", {"A_01.jpg", "A_02.jpg", "A_03.jpg", "A_04.jpg"}, 9, "",
                   "A_01_2___4"},
        MergedCase{"LightroomSortsDescending", {"IMG_1001.tif", "IMG_1003.tif", "IMG_1002.tif"}, 100, "Lightroom",
                   "IMG_1003_2_1"},
        MergedCase{"CaseIgnoredInOrderNotInPrefix", {"img_2.jpg", "IMG_10.JPG"}, 100, "", "IMG_10_img_2"},
        MergedCase{"NameWithoutDotStaysWhole", {"raw", "raw.b.c"}, 100, "", "raw_.b"}),
    [](const ::testing::TestParamInfo<MergedCase>& info) { return std::string(info.param.label); });

TEST_F(SeriesNamesTest, MergedFilenameOfAnEmptySeriesIsEmpty)
{
    CExposureSeries series;
    EXPECT_TRUE(series.GetMergedFilename(100).isEmpty());
}

// ---- load-time rescaling ------------------------------------------------------------------------

struct RescaleCase {
    const char* label;
    int w, h;
    // Share of the pixel count, not of the side length: 25 percent of 6000 x 4000 halves each side
    // to 3000 x 2000.
    double percent;
    // Factor for each side, so 0.5 turns 2000 x 1000 into 1000 x 500; -1 means not given.
    float scale;
    // Exact target size, which need not keep the proportions; -1 means not forced.
    int forcedW, forcedH;
    int expectedW, expectedH;
};

class Rescale : public SeriesNamesTest, public ::testing::WithParamInterface<RescaleCase> {};

TEST_P(Rescale, GivesTheSizeOfTheRules)
{
    const RescaleCase& c = GetParam();
    RawDevelopmentSettings().m_dImageSizePercent = c.percent;
    FIBITMAP* source = FreeImage_Allocate(c.w, c.h, 24);
    ASSERT_NE(source, nullptr);
    FIBITMAP* result = CExposureSeries::RescaleFreeImage(source, c.scale, c.forcedW, c.forcedH);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(int(FreeImage_GetWidth(result)), c.expectedW);
    EXPECT_EQ(int(FreeImage_GetHeight(result)), c.expectedH);
    if (c.expectedW == c.w && c.expectedH == c.h) {
        EXPECT_EQ(result, source);  // unchanged: the image itself comes back
    }
    // Only the result is released. At an unchanged size it is the source itself, so unloading both
    // would free one bitmap twice.
    FreeImage_Unload(result);
}

// The shorter side is lifted to 500 unless a size is forced. 800 x 600 at 25 percent would be 400
// x 300, so the height becomes 500 and the width 800 * 500 / 600 = 666.7, rounded to 667. A forced
// 120 x 80 stays below that minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rescale,
    ::testing::Values(RescaleCase{"QuarterOfPixels", 6000, 4000, 25.0, -1.0f, -1, -1, 3000, 2000},
                      RescaleCase{"SmallImageLiftedToMinimumSide", 800, 600, 25.0, -1.0f, -1, -1, 667, 500},
                      RescaleCase{"FullSizeUnchanged", 640, 520, 100.0, -1.0f, -1, -1, 640, 520},
                      RescaleCase{"ForcedSize", 640, 520, 100.0, -1.0f, 600, 530, 600, 530},
                      RescaleCase{"ScaleArgumentWins", 2000, 1000, 100.0, 0.5f, -1, -1, 1000, 500},
                      RescaleCase{"SmallForcedSizeKept", 900, 700, 100.0, -1.0f, 120, 80, 120, 80},
                      RescaleCase{"TinyImageLifted", 100, 50, 100.0, -1.0f, -1, -1, 1000, 500}),
    [](const ::testing::TestParamInfo<RescaleCase>& info) { return std::string(info.param.label); });

TEST_F(SeriesNamesTest, RescaleOfNullIsNull)
{
    EXPECT_EQ(CExposureSeries::RescaleFreeImage(nullptr, -1.0f, 600, 600), nullptr);
}

TEST_F(SeriesNamesTest, RescaledCopyCarriesTheMetadata)
{
    FIBITMAP* source = FreeImage_Allocate(700, 600, 24);
    FITAG* tag = FreeImage_CreateTag();
    const char value[] = "Quorbel";
    FreeImage_SetTagKey(tag, "Make");
    FreeImage_SetTagType(tag, FIDT_ASCII);
    // Count and length include the closing zero, 8 for seven letters. Both must be set before the
    // value, because FreeImage copies that many bytes from it.
    FreeImage_SetTagCount(tag, sizeof(value));
    FreeImage_SetTagLength(tag, sizeof(value));
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, source, "Make", tag);
    // The bitmap keeps its own copy of the tag, so this one has to be deleted here.
    FreeImage_DeleteTag(tag);

    FIBITMAP* result = CExposureSeries::RescaleFreeImage(source, -1.0f, 600, 520);
    ASSERT_NE(result, nullptr);
    // A new bitmap is required; if the source came back, finding the tag would prove nothing about
    // copying.
    ASSERT_NE(result, source);
    // Points into the result's metadata and is not deleted separately; it must be read before the
    // unload.
    FITAG* copied = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_EXIF_MAIN, result, "Make", &copied));
    EXPECT_STREQ(static_cast<const char*>(FreeImage_GetTagValue(copied)), "Quorbel");
    FreeImage_Unload(result);
}

// The options list the filters as box, bilinear, B-spline, bicubic,
// Catmull-Rom, Lanczos-3; FreeImage numbers them differently.
class RescaleFilter : public SeriesNamesTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RescaleFilter, IndexSelectsTheNamedFilter)
{
    const int index = GetParam().first;
    const auto filter = FREE_IMAGE_FILTER(GetParam().second);
    RawDevelopmentSettings().m_iRescaleFilterIndex = index;
    FIBITMAP* pattern = imagefiles::makeBitmap8(640, 540, 24, 3);
    ASSERT_NE(pattern, nullptr);
    // The reference is made first, while the pattern still belongs to the test; after the next
    // call the pattern is not touched again.
    FIBITMAP* expected = FreeImage_Rescale(pattern, 517, 503, filter);
    FIBITMAP* result = CExposureSeries::RescaleFreeImage(pattern, -1.0f, 517, 503);
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(result, nullptr);
    const unsigned pitch = FreeImage_GetPitch(result);
    // The comparison below covers whole rows including any padding, which only makes sense when
    // both row lengths agree.
    ASSERT_EQ(pitch, FreeImage_GetPitch(expected));
    EXPECT_EQ(std::memcmp(FreeImage_GetBits(result), FreeImage_GetBits(expected), size_t(pitch) * 503), 0);
    FreeImage_Unload(result);
    FreeImage_Unload(expected);
}

// The last two rows lie just outside the valid range 0 to 5 and fall back to bilinear.
INSTANTIATE_TEST_SUITE_P(Filters, RescaleFilter,
                         ::testing::Values(std::pair<int, int>{0, FILTER_BOX}, std::pair<int, int>{1, FILTER_BILINEAR},
                                           std::pair<int, int>{2, FILTER_BSPLINE},
                                           std::pair<int, int>{3, FILTER_BICUBIC},
                                           std::pair<int, int>{4, FILTER_CATMULLROM},
                                           std::pair<int, int>{5, FILTER_LANCZOS3},
                                           std::pair<int, int>{-1, FILTER_BILINEAR},
                                           std::pair<int, int>{6, FILTER_BILINEAR}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             // Uses the row's position, since a filter index of -1 would put a
                             // minus sign into the test name, which is not allowed there.
                             return "Index" + std::to_string(info.index);
                         });

} // namespace

namespace {

// Both directions are listed because equal texts must give false for each, as a sort's strict
// ordering requires.
struct CompareCase {
    const char* a;
    const char* b;
    bool less;
    bool greater;
};

std::string compareCaseName(const ::testing::TestParamInfo<CompareCase>& info)
{
    // Matched to the rows by position: a new row in the table needs its name added here at the
    // same place.
    static const char* const names[] = {"DigitsDecide", "OnlyCaseDiffers", "PrefixIsLess", "CodeUnitsNotLocale"};
    return names[info.index];
}

class CaseInsensitiveOrder : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CaseInsensitiveOrder, ComparesLowerCaseCodeUnits)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(CExposureSeries::caseInsensitiveLessThan(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.less);
    EXPECT_EQ(CExposureSeries::caseInsensitiveGreaterThan(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.greater);
}

// Digits compare as characters, so img_2 comes after img_10. Code units decide beyond ASCII too: z
// is U+007A and ä is U+00E4, so Zebra comes first, whereas a dictionary order would put it last.
INSTANTIATE_TEST_SUITE_P(Cases, CaseInsensitiveOrder,
                         ::testing::Values(CompareCase{"IMG_2.jpg", "img_10.JPG", false, true},
                                           CompareCase{"Photo.JPG", "photo.jpg", false, false},
                                           CompareCase{"abc", "ABCD", true, false},
                                           CompareCase{"Zebra", "älter", true, false}),
                         compareCaseName);

} // namespace
