// Alignment of wide brackets with the RAW development window's defaults:
// generated exposures of one scene through a camera curve, written as 8-bit
// JPEG or 16-bit TIFF files, each moved by a known whole-pixel shift (and in
// one series turned). After the alignment every exposure must sit within a
// pixel of the master everywhere, measured on tiles at the centre and the
// corners, and a series without turns or zoom must not get any.
#include "ExposureTestUtil.h"
#include "BracketFiles.h"
#include "ImageFiles.h"
#include "SeriesTestUtil.h"
#include "StillLife.h"
#include "SyntheticScene.h"

#include "exposureseries.h"
#include "rawsettings.h"
#include "seriesalignservices.h"

#include "align/MP_calc_align.h"

#include <FreeImage.h>

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Image = std::vector<uint16_t>;

enum class Format { Jpeg8, Tiff16 };

struct WideCase {
    const char* label;
    std::vector<float> evs;  // darkest first
    Format format;
    bool smooth;             // a scene without fine texture
    float angleDeg;          // turn of every exposure (0: none), alternating in sign
    bool shiftOnly;          // only the shift stage (the window's defaults otherwise)
    int width, height;
    uint32_t seed = 11;      // of the scene
    int firstShift = 0;      // where the exposures start in the table of shifts
};

using seriestest::CropServices;

// A shift of up to +-8 pixels per exposure, different for each.
void shiftOf(int i, float& sx, float& sy)
{
    static const int kShifts[][2] = {{7, -5}, {-8, 3}, {4, 8}, {-3, -7}, {6, 2}, {-6, -4}, {2, -8}};
    sx = float(kShifts[i % 7][0]);
    sy = float(kShifts[i % 7][1]);
}

bool writeFrame(const Image& img, int w, int h, Format format, const QString& path)
{
    FIBITMAP* b = nullptr;
    if (format == Format::Jpeg8) {
        b = FreeImage_Allocate(w, h, 24);
        for (int y = 0; y < h; ++y) {
            BYTE* row = FreeImage_GetScanLine(b, h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const uint16_t* px = img.data() + (size_t(y) * w + x) * 3;
                row[x * 3 + FI_RGBA_RED] = BYTE((px[0] * 255u + 32767u) / 65535u);
                row[x * 3 + FI_RGBA_GREEN] = BYTE((px[1] * 255u + 32767u) / 65535u);
                row[x * 3 + FI_RGBA_BLUE] = BYTE((px[2] * 255u + 32767u) / 65535u);
            }
        }
    } else {
        b = FreeImage_AllocateT(FIT_RGB16, w, h);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, h - 1 - y));
            for (int x = 0; x < w; ++x) {
                const uint16_t* px = img.data() + (size_t(y) * w + x) * 3;
                row[x] = {px[0], px[1], px[2]};
            }
        }
    }
    const bool ok = format == Format::Jpeg8 ? imagefiles::save(b, FIF_JPEG, path, 92)
                                            : imagefiles::save(b, FIF_TIFF, path, TIFF_NONE);
    FreeImage_Unload(b);
    return ok;
}

struct Residual {
    int dx = 0, dy = 0;
    int tiles = 0;     // tiles with enough detail to measure
    int worst = 0;     // largest |dx| or |dy| over the measured tiles
    std::string text;  // per tile, for the failure message
};

// What an aligned exposure is measured against: a W x H picture in which
// aligned (x, y) should sit at (x + dx, y + dy), and the range of its green
// values that carries detail.
struct Target {
    const Image* picture;
    int W, H, dx, dy;
    int lo, hi;
};

// The whole-pixel residual on each of five tiles (centre and corners): the
// offset (sx, sy) at which aligned (x, y) best matches target (x + dx + sx,
// y + dy + sy). Only target pixels inside its detail range count; a tile with
// too few of them, or without a clear best offset, is left out.
Residual measure(const Image& aligned, int w, int h, const Target& t)
{
    constexpr int kRange = 6;
    const int side = std::min(w, h) / 4;
    const int m = 24;
    const int xs[5] = {(w - side) / 2, m, w - side - m, m, w - side - m};
    const int ys[5] = {(h - side) / 2, m, m, h - side - m, h - side - m};
    auto value = [&](int x, int y) {
        return x < 0 || y < 0 || x >= t.W || y >= t.H ? -1 : int((*t.picture)[(size_t(y) * t.W + x) * 3 + 1]);
    };
    auto detail = [&](int v) { return v > t.lo && v < t.hi; };
    Residual r;
    std::ostringstream text;
    for (int k = 0; k < 5; ++k) {
        int valid = 0, samples = 0;
        for (int y = ys[k]; y < ys[k] + side; y += 2)
            for (int x = xs[k]; x < xs[k] + side; x += 2) {
                valid += detail(value(x + t.dx, y + t.dy));
                ++samples;
            }
        if (valid < samples / 20) {
            text << " tile" << k << ":-";
            continue;
        }
        double best = 1e300, total = 0.0;
        int bx = 99, by = 99, offsets = 0;
        for (int sy = -kRange; sy <= kRange; ++sy)
            for (int sx = -kRange; sx <= kRange; ++sx) {
                double sum = 0.0;
                int n = 0;
                for (int y = ys[k]; y < ys[k] + side; y += 2)
                    for (int x = xs[k]; x < xs[k] + side; x += 2) {
                        const int tv = value(x + t.dx + sx, y + t.dy + sy);
                        if (!detail(tv))
                            continue;
                        sum += std::abs(int(aligned[(size_t(y) * w + x) * 3 + 1]) - tv);
                        ++n;
                    }
                if (n == 0)
                    continue;
                const double mean = sum / n;
                total += mean;
                ++offsets;
                if (mean < best) {
                    best = mean;
                    bx = sx;
                    by = sy;
                }
            }
        // A tile without a clear valley cannot say where the picture sits.
        if (offsets == 0 || best > 0.75 * total / offsets) {
            text << " tile" << k << ":flat";
            continue;
        }
        ++r.tiles;
        r.worst = std::max({r.worst, std::abs(bx), std::abs(by)});
        text << " tile" << k << ":(" << bx << "," << by << ")";
    }
    r.text = text.str();
    return r;
}

// Result codes of the jobs of the rotate and zoom stages, read from the
// alignment's job lines.
struct StageCodes {
    std::vector<int> rotate, zoom, shift;
    int translated = 0;  // frames placed by a plain translation before the searches
};

StageCodes stageCodes(const std::string& out)
{
    StageCodes codes;
    std::vector<int> pending;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find(" - Error:");
        if (line.find(" to Master - from ") != std::string::npos && at != std::string::npos)
            pending.push_back(std::atoi(line.c_str() + at + 9));
        else if (line.find("translated (") != std::string::npos && line.find("not searched") != std::string::npos)
            ++codes.translated;
        else if (line.find("ms AlignRotate Gesamt") != std::string::npos)
            codes.rotate.insert(codes.rotate.end(), pending.begin(), pending.end()), pending.clear();
        else if (line.find("ms AlignZoom Gesamt") != std::string::npos)
            codes.zoom.insert(codes.zoom.end(), pending.begin(), pending.end()), pending.clear();
        else if (line.find("ms AlignScroll Gesamt") != std::string::npos)
            codes.shift.insert(codes.shift.end(), pending.begin(), pending.end()), pending.clear();
    }
    return codes;
}

class WideBracketAlign : public ExposureTest, public ::testing::WithParamInterface<WideCase> {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        MP_UI_SetUseMultithreadingMode(1);
        SetSeriesAlignServices(&services);
        // The RAW development window's defaults, alignment included.
        RawDevelopmentSettings() = SRawDevelopmentSettings();
        RawDevelopmentSettings().m_bDenoiseGroup = false;
    }
    void TearDown() override
    {
        SetSeriesAlignServices(nullptr);
        ExposureTest::TearDown();
    }
    CropServices services;
};

// The scene's mid grey sits this far below the middle exposure's, as in a
// bracket metered for the highlights.
constexpr float kEvOffset = -2.0f;

TEST_P(WideBracketAlign, EveryExposureLandsWithinAPixelOfTheMaster)
{
    const WideCase& c = GetParam();
    // A scene spanning about +-6.5 stops, as wide brackets are made for.
    const synthetic::Scene scene(c.seed, c.smooth, 2.6f);
    const int W = c.width, H = c.height;
    const int count = int(c.evs.size());
    std::vector<synthetic::View> views(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        shiftOf(i + c.firstShift, views[size_t(i)].shiftX, views[size_t(i)].shiftY);
        views[size_t(i)].angleDeg = (i % 2 ? -1.0f : 1.0f) * c.angleDeg;
    }

    CExposureSeries series;
    for (int i = 0; i < count; ++i) {
        const Image img = synthetic::render(scene, W, H, views[size_t(i)], c.evs[size_t(i)] + kEvOffset, 0.01f, uint32_t(i + 3),
                                            synthetic::Curve::SRGB);
        const QString file = path(QString("f%1.%2").arg(i).arg(c.format == Format::Jpeg8 ? "jpg" : "tif"));
        ASSERT_TRUE(writeFrame(img, W, H, c.format, file));
        // Read back through the file's own codec, as a loaded bracket is.
        FIBITMAP* decoded = FreeImage_Load(c.format == Format::Jpeg8 ? FIF_JPEG : FIF_TIFF,
                                           file.toLocal8Bit().constData());
        ASSERT_NE(decoded, nullptr);
        ASSERT_FALSE(series.Add(SExposure{file, decoded, -1.0f}));
    }
    ASSERT_EQ(series.m_vExposures.size(), count);
    series.UpdateMaster();
    ASSERT_NE(series.m_pMaster, nullptr);
    // Exposures are kept darkest first; the views follow the file order.
    std::vector<int> viewOf(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        viewOf[size_t(k)] = QString(series.m_vExposures[k]->m_sFileName).mid(1, 1).toInt();
    const int masterView = viewOf[size_t(series.m_vExposures.indexOf(series.m_pMaster))];
    std::vector<Image> loaded;
    for (const CExposure* e : series.m_vExposures)
        loaded.emplace_back(e->m_pusBuffer, e->m_pusBuffer + size_t(W) * H * 3);

    if (c.shiftOnly) {
        RawDevelopmentSettings().m_bAlignmentRotate = false;
        RawDevelopmentSettings().m_bAlignmentZoom = false;
    }
    ::testing::internal::CaptureStdout();
    series.AlignAndOptimizeFromDialog(nullptr, true);
    const std::string out = ::testing::internal::GetCapturedStdout();

    const int w = int(series.m_uiWidth), h = int(series.m_uiHeight);
    const synthetic::View& mv = views[size_t(masterView)];
    for (int k = 0; k < count; ++k) {
        const CExposure* e = series.m_vExposures[k];
        const int v = viewOf[size_t(k)];
        const Image aligned(e->m_pusBuffer, e->m_pusBuffer + size_t(w) * h * 3);
        // A series that was only shifted is compared with each exposure as it
        // was loaded, moved by its known offset from the master: a whole-pixel
        // alignment gives back its very pixels, however dark or bright. A
        // turned one is compared with the scene in the master's view at the
        // exposure's brightness, without noise.
        Image truth;
        Target target;
        if (c.angleDeg == 0.0f) {
            target = {&loaded[size_t(k)], W, H,
                      services.offsetX + int(views[size_t(v)].shiftX - mv.shiftX),
                      services.offsetY + int(views[size_t(v)].shiftY - mv.shiftY), 0, 65535};
        } else {
            truth = synthetic::render(scene, W, H, mv, c.evs[size_t(v)] + kEvOffset, 0.0f, 1, synthetic::Curve::SRGB);
            target = {&truth, W, H, services.offsetX, services.offsetY, 2000, 62000};
        }
        const Residual r = measure(aligned, w, h, target);
        SCOPED_TRACE("exposure at " + std::to_string(c.evs[size_t(v)]) + " EV" + r.text);
        EXPECT_GE(r.tiles, 1);
        EXPECT_LE(r.worst, 1);
    }
    // The master is never moved: it comes back with its very pixels, only
    // cropped, however its brightness was changed for the searches.
    {
        const int k = int(series.m_vExposures.indexOf(series.m_pMaster));
        ASSERT_GE(k, 0);
        const uint16_t* m = series.m_pMaster->m_pusBuffer;
        const Image& was = loaded[size_t(k)];
        int changed = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 3; ++x)
                changed += m[size_t(y) * w * 3 + x] !=
                           was[(size_t(y + services.offsetY) * W + services.offsetX) * 3 + x];
        EXPECT_EQ(changed, 0) << "master channels changed";
    }
    const StageCodes codes = stageCodes(out);
    EXPECT_TRUE(!codes.shift.empty() || codes.translated > 0) << out;
    if (c.angleDeg == 0.0f) {
        // Only shifted: the plain translation places frames before the
        // searches, and the turn and scale stages keep their hands off
        // whatever frames they search.
        EXPECT_GT(codes.translated, 0) << out;
        for (int code : codes.rotate)
            EXPECT_NE(code, 0) << "a turn was applied to a series without one";
        for (int code : codes.zoom)
            EXPECT_NE(code, 0) << "a zoom was applied to a series without one";
    }
}

// Brackets of five exposures, the middle one metered two stops below the
// scene's mid grey; 720 x 504 pixels (the series takes nothing below 500).
INSTANTIATE_TEST_SUITE_P(
    Brackets, WideBracketAlign,
    ::testing::Values(WideCase{"Ev2Jpeg", {-2, -1, 0, 1, 2}, Format::Jpeg8, false, 0.0f, false, 720, 504},
                      WideCase{"Ev4Jpeg", {-4, -2, 0, 2, 4}, Format::Jpeg8, false, 0.0f, false, 720, 504},
                      WideCase{"Ev6Jpeg", {-6, -3, 0, 3, 6}, Format::Jpeg8, false, 0.0f, false, 720, 504},
                      WideCase{"Ev6JpegOtherScene", {-6, -3, 0, 3, 6}, Format::Jpeg8, false, 0.0f, false, 720, 504, 3, 2},
                      WideCase{"Ev6Tiff", {-6, -3, 0, 3, 6}, Format::Tiff16, false, 0.0f, false, 720, 504},
                      WideCase{"Ev2TiffSmooth", {-2, -1, 0, 1, 2}, Format::Tiff16, true, 0.0f, false, 720, 504},
                      WideCase{"Ev4TiffSmooth", {-4, -2, 0, 2, 4}, Format::Tiff16, true, 0.0f, false, 720, 504},
                      WideCase{"Ev6JpegSmooth", {-6, -3, 0, 3, 6}, Format::Jpeg8, true, 0.0f, false, 720, 504},
                      WideCase{"Ev6JpegSmoothOtherScene", {-6, -3, 0, 3, 6}, Format::Jpeg8, true, 0.0f, false, 720,
                               504, 77, 5},
                      WideCase{"Ev6JpegShiftOnly", {-6, -3, 0, 3, 6}, Format::Jpeg8, false, 0.0f, true, 720, 504},
                      WideCase{"Ev4JpegTurned", {-4, -2, 0, 2, 4}, Format::Jpeg8, false, 1.5f, false, 720, 504}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return std::string(info.param.label); });

}  // namespace

// ---- still lifes as a camera records them ----------------------------------------------------
// Glossy highlights several stops above the diffuse surfaces, deep noisy
// shadows, a camera tone curve and 8-bit JPEG files: the brackets real
// photographs give, where a few clipped or crushed exposures hold most of
// their pixels at either end.
namespace {

struct StillCase {
    const char* label;
    std::vector<float> evs;  // darkest first
    float angleDeg;          // turn of every exposure, alternating in sign (0: none)
    bool shifted;            // false: an exactly aligned bracket
    int width, height;
    uint32_t seed;
};

struct StillRun {
    int W = 0, H = 0, w = 0, h = 0;
    int offsetX = 0, offsetY = 0;
    std::vector<Image> loaded, aligned;
    std::vector<int> viewOf;
    int masterView = 0;
    std::vector<synthetic::View> views;
    StageCodes codes;
};

class StillLifeAlign : public seriestest::RawDefaultsAlignTest, public ::testing::WithParamInterface<StillCase> {
protected:
    // Writes the bracket, loads it, aligns it with the RAW development
    // window's defaults on one thread (jobs and bands) or on eight. The
    // bands stay cut alike: the automatic luminance weights add up float
    // sums per band, so their last bits follow the band count.
    void run(const StillCase& c, bool manyJobs, StillRun& r)
    {
        services = CropServices();
        MP_UI_SetUseMultithreadingMode(manyJobs ? 1 : 0);
        MP_UI_SetIdealThreadCount(8);
        QThreadPool::globalInstance()->setMaxThreadCount(manyJobs ? 8 : 1);
        const stilllife::Scene scene(c.seed);
        r.W = c.width;
        r.H = c.height;
        const int count = int(c.evs.size());
        r.views.assign(size_t(count), synthetic::View());
        for (int i = 0; i < count; ++i) {
            if (c.shifted)
                shiftOf(i + 1, r.views[size_t(i)].shiftX, r.views[size_t(i)].shiftY);
            r.views[size_t(i)].angleDeg = (i % 2 ? -1.0f : 1.0f) * c.angleDeg;
        }
        CExposureSeries series;
        for (int i = 0; i < count; ++i) {
            const Image img = stilllife::render(scene, r.W, r.H, r.views[size_t(i)], c.evs[size_t(i)], uint32_t(i + 3));
            const QString file = path(QString("s%1%2.jpg").arg(i).arg(manyJobs ? "m" : "o"));
            ASSERT_TRUE(writeFrame(img, r.W, r.H, Format::Jpeg8, file));
            FIBITMAP* decoded = FreeImage_Load(FIF_JPEG, file.toLocal8Bit().constData());
            ASSERT_NE(decoded, nullptr);
            ASSERT_FALSE(series.Add(SExposure{file, decoded, -1.0f}));
        }
        ASSERT_EQ(series.m_vExposures.size(), count);
        series.UpdateMaster();
        ASSERT_NE(series.m_pMaster, nullptr);
        r.viewOf.assign(size_t(count), 0);
        for (int k = 0; k < count; ++k)
            r.viewOf[size_t(k)] = QString(series.m_vExposures[k]->m_sFileName).mid(1, 1).toInt();
        r.masterView = r.viewOf[size_t(series.m_vExposures.indexOf(series.m_pMaster))];
        r.loaded.clear();
        for (const CExposure* e : series.m_vExposures)
            r.loaded.emplace_back(e->m_pusBuffer, e->m_pusBuffer + size_t(r.W) * r.H * 3);
        ::testing::internal::CaptureStdout();
        series.AlignAndOptimizeFromDialog(nullptr, true);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (std::getenv("HDRQ_TEST_VERBOSE"))
            std::fputs(out.c_str(), stdout);
        r.codes = stageCodes(out);
        r.w = int(series.m_uiWidth);
        r.h = int(series.m_uiHeight);
        r.offsetX = services.offsetX;
        r.offsetY = services.offsetY;
        r.aligned.clear();
        for (const CExposure* e : series.m_vExposures)
            r.aligned.emplace_back(e->m_pusBuffer, e->m_pusBuffer + size_t(r.w) * r.h * 3);
    }
};

TEST_P(StillLifeAlign, EveryExposureLandsWithinAPixelOnEveryTile)
{
    const StillCase& c = GetParam();
    StillRun r;
    run(c, true, r);
    if (HasFatalFailure())
        return;
    const stilllife::Scene scene(c.seed);
    const synthetic::View& mv = r.views[size_t(r.masterView)];
    for (size_t k = 0; k < r.aligned.size(); ++k) {
        const int v = r.viewOf[k];
        // Against the exposure as loaded moved by its known offset, or for a
        // turned one the clean picture in the master's view; clipped and
        // crushed pixels say nothing about where the picture sits.
        Image truth;
        Target target;
        if (c.angleDeg == 0.0f) {
            target = {&r.loaded[k], r.W, r.H, r.offsetX + int(r.views[size_t(v)].shiftX - mv.shiftX),
                      r.offsetY + int(r.views[size_t(v)].shiftY - mv.shiftY), 4 * 257, 250 * 257};
        } else {
            truth = stilllife::render(scene, r.W, r.H, mv, c.evs[size_t(v)], 1, false);
            target = {&truth, r.W, r.H, r.offsetX, r.offsetY, 2000, 62000};
        }
        const Residual res = measure(r.aligned[k], r.w, r.h, target);
        SCOPED_TRACE("exposure at " + std::to_string(c.evs[size_t(v)]) + " EV" + res.text);
        EXPECT_GE(res.tiles, 1);
        EXPECT_LE(res.worst, 1);
    }
    if (c.angleDeg == 0.0f) {
        // The plain translation placed frames before the searches, and the
        // turn and scale stages kept their hands off whatever they searched.
        if (c.shifted) {
            EXPECT_GT(r.codes.translated, 0);
        }
        for (int code : r.codes.rotate)
            EXPECT_NE(code, 0) << "a turn was applied to a series without one";
        for (int code : r.codes.zoom)
            EXPECT_NE(code, 0) << "a zoom was applied to a series without one";
    }
    if (!c.shifted) {
        // Nothing to do: every exposure comes back uncropped with its very pixels.
        EXPECT_EQ(r.w, r.W);
        EXPECT_EQ(r.h, r.H);
        for (size_t k = 0; k < r.aligned.size(); ++k)
            EXPECT_TRUE(r.aligned[k] == r.loaded[k]) << "exposure " << k << " changed";
    }
}

TEST_P(StillLifeAlign, OneThreadGivesWhatEightGive)
{
    const StillCase& c = GetParam();
    StillRun one, many;
    run(c, false, one);
    if (HasFatalFailure())
        return;
    run(c, true, many);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(one.w, many.w);
    EXPECT_EQ(one.h, many.h);
    ASSERT_EQ(one.aligned.size(), many.aligned.size());
    for (size_t k = 0; k < one.aligned.size(); ++k)
        EXPECT_TRUE(one.aligned[k] == many.aligned[k]) << "exposure " << k;
}

// Later passes meet a mostly clipped exposure whose few counted samples
// agree a little more or less by chance from one candidate to the next; a
// turn or a scale that gains no more than that chance is refused.
class StillLifeClipped : public StillLifeAlign {};

TEST_P(StillLifeClipped, NoTurnOrScaleBeyondTheirChance)
{
    const StillCase& c = GetParam();
    StillRun r;
    run(c, true, r);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(r.codes.rotate.empty());
    EXPECT_FALSE(r.codes.zoom.empty());
    for (int code : r.codes.rotate)
        EXPECT_NE(code, 0) << "a turn was applied to a series without one";
    for (int code : r.codes.zoom)
        EXPECT_NE(code, 0) << "a zoom was applied to a series without one";
}

INSTANTIATE_TEST_SUITE_P(
    StillLifes, StillLifeAlign,
    ::testing::Values(StillCase{"Ev6Shifted", {-6, -3, 0, 3, 6}, 0.0f, true, 1000, 680, 5},
                      StillCase{"Ev4Shifted", {-4, -2, 0, 2, 4}, 0.0f, true, 1000, 680, 9},
                      StillCase{"Ev9Shifted", {-6, -3, 0, 3, 6, 9}, 0.0f, true, 1000, 680, 13},
                      StillCase{"Ev9ShiftedOtherScene", {-6, -3, 0, 3, 6, 9}, 0.0f, true, 1000, 680, 27},
                      StillCase{"Ev4Turned", {-4, -2, 0, 2, 4}, 1.0f, true, 1000, 680, 5},
                      StillCase{"Ev4Aligned", {-4, -2, 0, 2, 4}, 0.0f, false, 1000, 680, 21},
                      StillCase{"Ev6Aligned", {-6, -3, 0, 3, 6}, 0.0f, false, 1000, 680, 5},
                      // The darkest exposure six stops below the master holds
                      // detail only on the lit wall, its codes there following
                      // the noise; the coarse grid alone left it two pixels off.
                      StillCase{"Ev6ShiftedDarkest", {-6, -3, 0, 3, 6}, 0.0f, true, 1228, 834, 13},
                      StillCase{"Ev6ShiftedDarkestOtherScene", {-6, -3, 0, 3, 6}, 0.0f, true, 1228, 834, 31},
                      // The master rule picks the -1 EV exposure: the
                      // brightest lies eight stops above it, its detail
                      // left only in the deep shadows.
                      StillCase{"Ev8AboveMaster", {-5, -3, -1, 1, 3, 5, 7}, 0.0f, true, 1000, 680, 5}),
    [](const ::testing::TestParamInfo<StillCase>& info) { return std::string(info.param.label); });

// The -1 EV exposure is the master, the brightest eight stops above it.
INSTANTIATE_TEST_SUITE_P(
    StillLifes, StillLifeClipped,
    ::testing::Values(StillCase{"Ev8AboveMasterFiveFrames", {-4, -1, 2, 5, 7}, 0.0f, true, 1000, 680, 5}),
    [](const ::testing::TestParamInfo<StillCase>& info) { return std::string(info.param.label); });

}  // namespace

// ---- very wide brackets left exactly in place ------------------------------------------------
// Exposures from eight stops below the middle one to eight above, of the
// generated scene with its long smooth ramp from deep shadow to sky, shot
// from a tripod as 16-bit TIFF files. The darkest exposures hold a few
// levels along the ramp only; where their code boundaries fall there says
// nothing about where the picture sits, and no exposure may be moved.
namespace {

struct InPlaceCase {
    const char* label;
    std::vector<double> evs;
    int width, height;
    uint32_t seed;
};

void PrintTo(const InPlaceCase& c, std::ostream* os) { *os << c.label; }

class WideBracketInPlace : public seriestest::RawDefaultsAlignTest,
                           public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(WideBracketInPlace, NoExposureIsMovedOrCropped)
{
    const InPlaceCase& c = GetParam();
    fixtures::BracketOptions o;
    o.width = c.width;
    o.height = c.height;
    o.ev = c.evs;
    o.seed = c.seed;
    const QStringList files = fixtures::writeBracketFiles(dir.path(), o, "w");
    ASSERT_EQ(files.size(), int(c.evs.size()));
    CExposureSeries series;
    for (const QString& f : files) {
        FIBITMAP* decoded = FreeImage_Load(FIF_TIFF, f.toLocal8Bit().constData());
        ASSERT_NE(decoded, nullptr);
        ASSERT_FALSE(series.Add(SExposure{f, decoded, -1.0f}));
    }
    series.UpdateMaster();
    ASSERT_NE(series.m_pMaster, nullptr);
    std::vector<Image> loaded;
    for (const CExposure* e : series.m_vExposures)
        loaded.emplace_back(e->m_pusBuffer, e->m_pusBuffer + size_t(c.width) * c.height * 3);
    ::testing::internal::CaptureStdout();
    series.AlignAndOptimizeFromDialog(nullptr, true);
    const std::string out = ::testing::internal::GetCapturedStdout();
    SCOPED_TRACE(out);
    EXPECT_EQ(int(series.m_uiWidth), c.width);
    EXPECT_EQ(int(series.m_uiHeight), c.height);
    if (int(series.m_uiWidth) != c.width || int(series.m_uiHeight) != c.height)
        return;
    for (int k = 0; k < series.m_vExposures.size(); ++k) {
        const CExposure* e = series.m_vExposures[k];
        EXPECT_TRUE(std::equal(loaded[size_t(k)].begin(), loaded[size_t(k)].end(), e->m_pusBuffer))
            << "exposure " << k << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Brackets, WideBracketInPlace,
    ::testing::Values(InPlaceCase{"Ev8InTwoStops", {-8, -6, -4, -2, 0, 2, 4, 6, 8}, 600, 520, 1},
                      InPlaceCase{"Ev8InTwoStopsOtherNoise", {-8, -6, -4, -2, 0, 2, 4, 6, 8}, 600, 520, 2},
                      InPlaceCase{"Ev8InTwoStopsThirdNoise", {-8, -6, -4, -2, 0, 2, 4, 6, 8}, 600, 520, 3},
                      InPlaceCase{"Ev8InStops",
                                  {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8},
                                  800, 600, 4}),
    [](const ::testing::TestParamInfo<InPlaceCase>& info) { return std::string(info.param.label); });

}  // namespace
