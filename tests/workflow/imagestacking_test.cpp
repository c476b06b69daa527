// Stacking frames: averaging, the proposed name, skipped files and sizes,
// and light frames aligned onto the first one.
#include "imagestacking.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "align/MP_calc_align.h"

namespace {

using Scene = std::function<uint16_t(double x, double y, int c)>;

// A 16-bit RGB TIFF of the scene.
bool writeFrame(const QString& path, int w, int h, const Scene& scene)
{
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, w, h);
    if (!b) return false;
    for (int y = 0; y < h; ++y) {
        // FreeImage keeps the bottom row first, so row y of the scene goes to scan line h - 1 - y.
        // Without the flip the y shifts of the alignment test would change sign.
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            row[x].red = scene(x, y, 0);
            row[x].green = scene(x, y, 1);
            row[x].blue = scene(x, y, 2);
        }
    }
    const bool ok = FreeImage_Save(FIF_TIFF, b, QFile::encodeName(path).constData(), TIFF_NONE);
    // The bitmap is freed whether or not saving worked; the result was kept beforehand.
    FreeImage_Unload(b);
    return ok;
}

// The value is captured by copy because the scene outlives this call.
Scene flat(uint16_t v)
{
    return [v](double, double, int) { return v; };
}

// Smooth blobs on a gradient, moved by (dx, dy).
Scene blobs(double dx, double dy)
{
    return [dx, dy](double x, double y, int c) {
        // Subtracting the shift moves the picture by plus (dx, dy): with dx = 3 the blob centred
        // at 60 appears at x = 63.
        x -= dx;
        y -= dy;
        double v = 0.15 + 0.2 * (x / 320.0);
        // Each entry holds the centre x, the centre y and the width of the Gaussian. Uneven
        // spacing and different widths keep the pattern from matching itself at a wrong shift.
        const double centres[][3] = {{60, 50, 14}, {150, 90, 20}, {230, 60, 10}, {100, 160, 18},
                                     {260, 170, 12}, {190, 200, 16}, {40, 200, 9}, {300, 110, 11}};
        for (const auto& b : centres) {
            const double d2 = (x - b[0]) * (x - b[0]) + (y - b[1]) * (y - b[1]);
            v += 0.6 * std::exp(-d2 / (2.0 * b[2] * b[2]));
        }
        // The channels differ in brightness: red keeps the full value, green 0.9 and blue 0.8 of
        // it.
        v *= 1.0 - 0.1 * c;
        // Gradient and blobs can add up to more than 1, so the value is clamped before it is
        // scaled; otherwise the cast to 16 bits would wrap.
        return uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0));
    };
}

// The thread count is a global setting, so it is saved, set to 2 for the test and restored
// afterwards. MP_ClearBuffer runs after every test of this fixture.
class StackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedThreads = MP_UI_GetIdealThreadCount();
        MP_UI_SetIdealThreadCount(2);
    }
    void TearDown() override
    {
        MP_UI_SetIdealThreadCount(m_savedThreads);
        MP_ClearBuffer();
    }
    QString Path(const QString& name) const { return m_dir.path() + "/" + name; }
    QTemporaryDir m_dir;
    int m_savedThreads = 1;
};

// The levels add up to 1 + 1 + 2 = 4, and 4 / 3 leaves 1 with a remainder of 1. The proposed name
// counts the frames added to the reference, hence "plus_2" for three files.
TEST_F(StackingTest, DarkFramesAverageWithTheRemainderDropped)
{
    ASSERT_TRUE(writeFrame(Path("d1.tiff"), 16, 8, flat(1)));
    ASSERT_TRUE(writeFrame(Path("d2.tiff"), 16, 8, flat(1)));
    ASSERT_TRUE(writeFrame(Path("d3.tiff"), 16, 8, flat(2)));
    Stacking::SSettings s;
    s.kind = Stacking::eDarkFrames;
    const Stacking::SResult r = Stacking::StackImages({Path("d1.tiff"), Path("d2.tiff"), Path("d3.tiff")}, s);
    EXPECT_EQ(r.stacked, 3);
    EXPECT_EQ(r.width, 16);
    EXPECT_EQ(r.height, 8);
    EXPECT_EQ(r.referenceFile, Path("d1.tiff"));
    // Three interleaved channels give 16 * 8 * 3 = 384 values. The size has to be asserted first,
    // since the loop below would pass on an empty image.
    ASSERT_EQ(r.image.size(), size_t(16 * 8 * 3));
    for (uint16_t v : r.image) ASSERT_EQ(v, 1);
    EXPECT_EQ(Stacking::DefaultName(r.referenceFile, r.stacked, s.kind), "d1_plus_2_Masterdark");
}

// b.tiff has the same number of pixels as the others, 72, but with its sides swapped, so comparing
// areas would not be enough to skip it. The two frames left average to (100 + 300) / 2 = 200, and
// the name counts only those.
TEST_F(StackingTest, MissingFilesAndOtherSizesAreSkipped)
{
    ASSERT_TRUE(writeFrame(Path("a.tiff"), 12, 6, flat(100)));
    ASSERT_TRUE(writeFrame(Path("b.tiff"), 6, 12, flat(5000)));
    ASSERT_TRUE(writeFrame(Path("c.tiff"), 12, 6, flat(300)));
    // The batch size must not change the result, whether it is smaller or larger than the list of
    // four files.
    for (int batch : {1, 2, 8}) {
        SCOPED_TRACE(batch);
        Stacking::SSettings s;
        s.kind = Stacking::eFlatFrames;
        s.batch = batch;
        const Stacking::SResult r =
            Stacking::StackImages({Path("a.tiff"), Path("b.tiff"), Path("missing.tiff"), Path("c.tiff")}, s);
        EXPECT_EQ(r.stacked, 2);
        ASSERT_FALSE(r.image.empty());
        EXPECT_EQ(r.image.front(), 200);
        EXPECT_EQ(Stacking::DefaultName(r.referenceFile, r.stacked, s.kind), "a_plus_1_Masterflat");
    }
}

// A list without a usable file shows as stacked == 0 and an empty image.
TEST_F(StackingTest, NothingLoadableGivesNoResult)
{
    Stacking::SSettings s;
    const Stacking::SResult r = Stacking::StackImages({Path("none.tiff")}, s);
    EXPECT_EQ(r.stacked, 0);
    EXPECT_TRUE(r.image.empty());
}

// The mean absolute difference of the inner part of two pictures, the
// second moved by (u, v).
double innerDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int w, int h, int u, int v)
{
    // The border of 20 pixels keeps reads inside the picture for the offsets of up to 2 used
    // below, and leaves out the edges, where frames shifted by up to 5 pixels do not overlap.
    double sum = 0.0;
    int64_t n = 0;
    for (int y = 20; y < h - 20; ++y)
        for (int x = 20; x < w - 20; ++x)
            for (int c = 0; c < 3; ++c) {
                sum += std::fabs(double(a[(size_t(y) * w + x) * 3 + c]) -
                                 double(b[(size_t(y + v) * w + (x + u)) * 3 + c]));
                ++n;
            }
    return sum / double(n);
}

// Three stacks are compared: the unshifted scene alone, the shifted frames as light frames, and
// the same frames as dark frames, which serve as the unaligned average.
TEST_F(StackingTest, LightFramesLandOnTheFirstWithinOnePixel)
{
    const int w = 320, h = 240;
    const double shifts[][2] = {{0, 0}, {3, -2}, {-4, 3}, {2, 5}};
    QStringList files;
    // L0 has no shift and comes first, so it is the reference the other frames are moved onto.
    for (int i = 0; i < 4; ++i) {
        files << Path(QString("L%1.tiff").arg(i));
        ASSERT_TRUE(writeFrame(files.last(), w, h, blobs(shifts[i][0], shifts[i][1])));
    }
    ASSERT_TRUE(writeFrame(Path("ref.tiff"), w, h, blobs(0, 0)));
    Stacking::SSettings ref;
    ref.kind = Stacking::eDarkFrames;
    // A stack of one frame is that frame itself, loaded along the same road as the other two
    // stacks.
    const std::vector<uint16_t> first = Stacking::StackImages({Path("ref.tiff")}, ref).image;
    ASSERT_FALSE(first.empty());

    // The stacking road sets the alignment tuning of quality 1.
    MP_UI_SetAlignQualityValues(1);
    Stacking::SSettings light;
    light.kind = Stacking::eLightFrames;
    light.accuracy = Stacking::SliderFactor(0.5f);
    light.radius = Stacking::SliderFactor(0.5f);
    const Stacking::SResult aligned = Stacking::StackImages(files, light);
    Stacking::SSettings dark;
    dark.kind = Stacking::eDarkFrames;
    const Stacking::SResult plain = Stacking::StackImages(files, dark);
    ASSERT_EQ(aligned.stacked, 4);
    EXPECT_EQ(Stacking::DefaultName(aligned.referenceFile, aligned.stacked, light.kind), "L0_plus_3_Masterlight");

    // The offset at which the aligned stack fits best is searched among 25 candidates. The search
    // reaches 2 pixels while only 1 is allowed, so a stack that lands too far off is noticed. The
    // start value 99 fails the check if no candidate is ever better.
    double best = 1e30;
    int bu = 99, bv = 99;
    for (int v = -2; v <= 2; ++v)
        for (int u = -2; u <= 2; ++u) {
            const double d = innerDifference(first, aligned.image, w, h, u, v);
            if (d < best) {
                best = d;
                bu = u;
                bv = v;
            }
        }
    EXPECT_LE(std::abs(bu), 1);
    EXPECT_LE(std::abs(bv), 1);
    // The limit is relative: aligned, at most 35 percent of the blur error of the plain average
    // may remain.
    const double unaligned = innerDifference(first, plain.image, w, h, 0, 0);
    EXPECT_LT(best, unaligned * 0.35) << best << " vs " << unaligned;
}

// The slider's lower half is squeezed into 0.2 to 0.5, so 0.25 gives 0.2 + 0.6 * 0.25 = 0.35,
// while 0.9 stays 0.9. For re-exposure, equal arguments give 0.5, a larger first argument gives
// more, and the extremes end at 0.01 and 1.
TEST(StackingValues, FactorsNamesAndBrightness)
{
    EXPECT_FLOAT_EQ(Stacking::SliderFactor(0.0f), 0.2f);
    EXPECT_FLOAT_EQ(Stacking::SliderFactor(0.25f), 0.35f);
    EXPECT_FLOAT_EQ(Stacking::SliderFactor(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Stacking::SliderFactor(0.9f), 0.9f);
    EXPECT_FLOAT_EQ(Stacking::ReExposeValue(0.4f, 0.4f), 0.5f);
    EXPECT_GT(Stacking::ReExposeValue(0.6f, 0.4f), 0.5f);
    EXPECT_LT(Stacking::ReExposeValue(0.2f, 0.4f), 0.5f);
    EXPECT_FLOAT_EQ(Stacking::ReExposeValue(0.0f, 1.0f), 0.01f);
    EXPECT_FLOAT_EQ(Stacking::ReExposeValue(1.0f, 0.0f), 1.0f);
    // The name is cut at the last dot of the whole path: "dark.a.tif" keeps "dark.a", but
    // "/p.d/noext" is cut within its folder and leaves "p". A path ending in a slash gives an
    // empty stem.
    const struct {
        const char* reference;
        int count;
        int kind;
        const char* name;
    } cases[] = {{"/p/IMG_0001.CR2", 10, Stacking::eLightFrames, "IMG_0001_plus_9_Masterlight"},
                 {"/p/dark.a.tif", 5, Stacking::eDarkFrames, "dark.a_plus_4_Masterdark"},
                 {"C:\\p\\flat.tif", 1, Stacking::eFlatFrames, "flat_plus_0_Masterflat"},
                 {"/p.d/noext", 2, Stacking::eDarkFrames, "p_plus_1_Masterdark"},
                 {"/p/", 2, Stacking::eDarkFrames, "_plus_1_Masterdark"}};
    for (const auto& c : cases) EXPECT_EQ(Stacking::DefaultName(c.reference, c.count, c.kind), c.name) << c.reference;
}

}  // namespace
