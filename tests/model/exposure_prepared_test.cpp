// Pictures prepared on a load thread against the loading thread's own
// conversion of the same bitmap: picture, preview, mean luminance and the
// process-wide luminance weights and HDR flag, bit for bit, for several band
// counts and odd sizes; bitmaps the load thread leaves alone; and a series
// built with and without preparing on the load threads, damaged files
// among good ones included.
#include "ExposureTestUtil.h"
#include "ImageFiles.h"
#include "SyntheticScene.h"

#include "blocks/MP_calc_stats.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "imageloader.h"
#include "preparedpicture.h"

#include <FreeImage.h>

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// An 8-bit bitmap of w x h with `bpp` bits per pixel, filled with a gradient
// and hashed texture (alpha, where there is one, hashed as well).
FIBITMAP* texturedBitmap(int w, int h, int bpp, uint32_t seed)
{
    FIBITMAP* b = FreeImage_Allocate(w, h, bpp);
    const int k = bpp / 8;
    uint32_t x = seed * 2654435761u + 1u;
    for (int y = 0; y < h; ++y) {
        BYTE* p = FreeImage_GetScanLine(b, y);
        for (int i = 0; i < w; ++i, p += k) {
            x = x * 1664525u + 1013904223u;
            p[FI_RGBA_RED] = BYTE((i * 255 / std::max(1, w - 1) + (x >> 28)) & 0xFF);
            p[FI_RGBA_GREEN] = BYTE((y * 255 / std::max(1, h - 1) + (x >> 26)) & 0xFF);
            p[FI_RGBA_BLUE] = BYTE((x >> 20) & 0xFF);
            if (k == 4)
                p[FI_RGBA_ALPHA] = BYTE(x >> 8);
        }
    }
    return b;
}

bool sameBlock(const unsigned short* a, const unsigned short* b, size_t values)
{
    return a && b && std::memcmp(a, b, values * sizeof(unsigned short)) == 0;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

struct PrepareCase {
    const char* label;
    int w, h, bpp;
    float previewMegapixels;
    int threads;
    int prepareBands;        // the bands the load thread samples in (0: those of the adopting thread)
    float prepareMegapixels; // the preview size the load thread reduces to (0: that of the adopting thread)
};

// The preview is a box average only where it is at most half the picture's
// size each way; the smallest preview budget is 0.1 megapixels.
constexpr PrepareCase kPrepareCases[] = {
    {"Rgb_1Thread", 1000, 520, 24, 0.1f, 1, 0, 0.0f},
    {"Rgb_3Threads", 1000, 520, 24, 0.1f, 3, 0, 0.0f},
    {"Rgb_8Threads", 1000, 520, 24, 0.1f, 8, 0, 0.0f},
    {"OddRgba_3Threads", 1001, 523, 32, 0.1f, 3, 0, 0.0f},
    {"OddRgba_8Threads", 1403, 701, 32, 0.13f, 8, 0, 0.0f},
    {"FewerRowsThanBands_8Threads", 70001, 6, 24, 0.1f, 8, 0, 0.0f},
    {"FewerRowsThanBands_4Threads", 200001, 3, 32, 0.1f, 4, 0, 0.0f},
    {"OneRowPerBand_8Threads", 60003, 8, 24, 0.1f, 8, 0, 0.0f},
    // More bands than a machine has cores: threads take several bands each.
    {"ManyBands_64Threads", 1000, 523, 24, 0.1f, 64, 0, 0.0f},
    // The band count or the preview size changed between preparing and
    // adopting: the adopting thread measures again.
    {"OtherBandCount", 1000, 520, 24, 0.1f, 8, 3, 0.0f},
    {"OtherPreviewSize", 1000, 520, 24, 0.1f, 3, 0, 0.12f},
};

// Gives the engine's thread count and preview size back after each test,
// and the loader its preparing on load threads.
class PreparingTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        savedThreads = MP_UI_GetIdealThreadCount();
        savedPreview = MP_UI_GetPreviewSize();
    }
    void TearDown() override
    {
        CImageLoader::SetPrepareOnLoadAllowed(true);
        MP_UI_SetIdealThreadCount(savedThreads);
        MP_UI_SetPreviewSize(savedPreview);
        ExposureTest::TearDown();
    }
    int savedThreads = 1;
    float savedPreview = 1.0f;
};

class PreparedOnLoadThread : public PreparingTest, public ::testing::WithParamInterface<PrepareCase> {};

TEST_P(PreparedOnLoadThread, EqualsTheConversionOnTheLoadingThread)
{
    const PrepareCase c = GetParam();
    MP_UI_SetIdealThreadCount(c.threads);
    MP_UI_SetPreviewSize(c.previewMegapixels);
    ASSERT_TRUE(CExposure::PlainLoad());
    FIBITMAP* source = texturedBitmap(c.w, c.h, c.bpp, uint32_t(c.w + c.h));

    // Today's path: the loading thread converts a copy of the bitmap.
    CExposure converted;
    // Load only reads the bitmap; Prepare takes it over.
    FIBITMAP* copy = FreeImage_Clone(source);
    ASSERT_TRUE(converted.Load(path("a.jpg"), copy));
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(converted.Prepare(copy, -1.0f));
    ::testing::internal::GetCapturedStdout();
    float wr = 0, wg = 0, wb = 0;
    MP_UI_GetLuminanzConvRGB(&wr, &wg, &wb);

    // Something else process-wide, which adopting has to set again.
    MP_UI_SetLuminanzConvRGB(0.5f, 0.25f, 0.25f);
    MP_UI_SetLoadedIsHDRMode(1);

    // The load thread's path, on a thread of its own.
    SPrepareSettings settings;
    settings.previewMegapixels = c.prepareMegapixels > 0.0f ? c.prepareMegapixels : MP_UI_GetPreviewSize();
    settings.sampleBands = c.prepareBands > 0 ? c.prepareBands : MP_LuminanceSampleBands();
    SPreparedPicture* raw = nullptr;
    std::thread([&] { raw = CExposure::PrepareOnLoadThread(source, settings); }).join();
    std::unique_ptr<SPreparedPicture> prepared(raw);
    FreeImage_Unload(source);
    ASSERT_NE(prepared, nullptr);

    CExposure adopted;
    ASSERT_TRUE(adopted.LoadPrepared(path("a.jpg"), *prepared));
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(adopted.AdoptPrepared(*prepared));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(prepared->picture, nullptr);  // taken over

    ASSERT_EQ(adopted.m_uiWidth, converted.m_uiWidth);
    ASSERT_EQ(adopted.m_uiHeight, converted.m_uiHeight);
    ASSERT_EQ(adopted.m_uiWidthPrev, converted.m_uiWidthPrev);
    ASSERT_EQ(adopted.m_uiHeightPrev, converted.m_uiHeightPrev);
    EXPECT_TRUE(sameBlock(adopted.m_pusBuffer, converted.m_pusBuffer, size_t(c.w) * c.h * 3));
    EXPECT_TRUE(sameBlock(adopted.m_pusBufferPrev, converted.m_pusBufferPrev,
                          size_t(converted.m_uiWidthPrev) * converted.m_uiHeightPrev * 3));
    EXPECT_TRUE(sameBits(adopted.m_fAvgLuminance, converted.m_fAvgLuminance))
        << adopted.m_fAvgLuminance << " " << converted.m_fAvgLuminance;
    float ar = 0, ag = 0, ab = 0;
    MP_UI_GetLuminanzConvRGB(&ar, &ag, &ab);
    EXPECT_TRUE(sameBits(ar, wr) && sameBits(ag, wg) && sameBits(ab, wb));
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), 0);
    // The maps come as for a converted file: zeroed, of the exposure's size.
    ASSERT_NE(adopted.m_pusAWeight, nullptr);
    ASSERT_NE(adopted.m_psMWeightPrev, nullptr);
    EXPECT_EQ(adopted.m_pusAWeight[size_t(c.w) * c.h - 1], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreparedOnLoadThread, ::testing::ValuesIn(kPrepareCases),
                         [](const ::testing::TestParamInfo<PrepareCase>& info) { return std::string(info.param.label); });

// ---- bitmaps the load thread leaves to the loading thread --------------------------------------------

struct LeftCase {
    const char* label;
    int kind;  // 0 16-bit RGB, 1 8-bit palette, 2 preview as large as the picture, 3 no bands
};

class LeftAlone : public ExposureTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LeftAlone, IsNotPreparedAndStaysWhole)
{
    const LeftCase c = GetParam();
    const int w = 600, h = 520;
    FIBITMAP* b = nullptr;
    SPrepareSettings settings;
    settings.previewMegapixels = 0.01f;
    settings.sampleBands = 4;
    switch (c.kind) {
    case 0:
        b = FreeImage_AllocateT(FIT_RGB16, w, h);
        break;
    case 1:
        b = FreeImage_Allocate(w, h, 8);
        break;
    case 2:
        b = texturedBitmap(w, h, 24, 7);
        settings.previewMegapixels = 1.0f;  // no reduction: a copy
        break;
    default:
        b = texturedBitmap(w, h, 24, 7);
        settings.sampleBands = 0;
        break;
    }
    ASSERT_NE(b, nullptr);
    FIBITMAP* before = FreeImage_Clone(b);
    SPreparedPicture* prepared = CExposure::PrepareOnLoadThread(b, settings);
    EXPECT_EQ(prepared, nullptr);
    delete prepared;
    // Every pixel byte as it was.
    const unsigned line = FreeImage_GetLine(b);
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(std::memcmp(FreeImage_GetScanLine(b, y), FreeImage_GetScanLine(before, y), line), 0) << y;
    FreeImage_Unload(before);
    FreeImage_Unload(b);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftAlone,
                         ::testing::Values(LeftCase{"Rgb16", 0}, LeftCase{"Palette", 1},
                                           LeftCase{"PreviewIsACopy", 2}, LeftCase{"NoBands", 3}),
                         [](const ::testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.label); });

// ---- whole series with and without preparing on the load threads ---------------------------------------

struct SeriesCase {
    const char* label;
    // per file: 0 good JPEG, 1 corrupt JPEG, 2 no image, 3 good JPEG of a close size, 4 plain TIFF,
    // 5 LZW TIFF, 6 plain TIFF cut short
    std::vector<int> kinds;
    int threads;
    int prepared;  // files expected to come prepared
};

// One line per exposure with everything it holds, and the merged preview.
struct SeriesState {
    std::vector<std::vector<unsigned short>> blocks;
    std::vector<float> values;
    QStringList names;
};

SeriesState stateOf(const CExposureSeries& s)
{
    SeriesState st;
    auto add = [&](const unsigned short* p, size_t n) {
        st.blocks.emplace_back(p ? std::vector<unsigned short>(p, p + n) : std::vector<unsigned short>());
    };
    for (const CExposure* e : s.m_vExposures) {
        const size_t full = size_t(e->m_uiWidth) * e->m_uiHeight;
        const size_t prev = size_t(e->m_uiWidthPrev) * e->m_uiHeightPrev;
        add(e->m_pusBuffer, full * 3);
        add(e->m_pusBufferPrev, prev * 3);
        add(e->m_pusAWeight, full);
        add(e->m_pusAWeightPrev, prev);
        st.values.push_back(e->m_fAvgLuminance);
        st.values.push_back(e->m_bMaster ? 1.0f : 0.0f);
        st.names << e->m_sFileName;
    }
    add(s.m_pusBufferPrev, size_t(s.m_uiWidthPrev) * s.m_uiHeightPrev * 3);
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    st.values.insert(st.values.end(), {r, g, b, float(MP_UI_GetLoadedIsHDRMode())});
    return st;
}

class SeriesPreparedOnLoad : public PreparingTest, public ::testing::WithParamInterface<SeriesCase> {
protected:
    // Builds the series from the files; the messages (text and level,
    // sorted: the load threads post theirs in any order; the merge's timing
    // left out) and the number of
    // files prepared on load threads come back as well.
    SeriesState build(const QStringList& paths, bool allowed, QStringList* messages, int* prepared,
                      int* decoded = nullptr)
    {
        CImageLoader::SetPrepareOnLoadAllowed(allowed);
        MessageRecorder recorder;
        CExposureSeries series;
        QVector<SExposure> entries;
        for (const QString& p : paths)
            entries.push_back(SExposure{p, nullptr, 0.0f});
        ::testing::internal::CaptureStdout();
        series.AddSeries(entries);
        const std::string out = ::testing::internal::GetCapturedStdout();
        *prepared = 0;
        for (size_t at = out.find("Prepared: "); at != std::string::npos; at = out.find("Prepared: ", at + 1))
            ++(*prepared);
        if (decoded) {
            *decoded = 0;
            for (size_t at = out.find("ms Load: "); at != std::string::npos; at = out.find("ms Load: ", at + 1))
                ++(*decoded);
        }
        for (const SMessage& m : recorder.messages)
            if (!m.text.contains("calculation time"))  // carries the time it took
                *messages << QString::number(m.level) + " " + m.text;
        messages->sort();
        return stateOf(series);
    }
};

TEST_P(SeriesPreparedOnLoad, GivesTheSameSeriesAndMessages)
{
    const SeriesCase c = GetParam();
    MP_UI_SetIdealThreadCount(c.threads);
    MP_UI_SetUseMultithreadingMode(c.threads > 1 ? 1 : 0);
    MP_UI_SetPreviewSize(0.1f);
    synthetic::Scene scene;
    QStringList paths;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        const float ev = 1.0f - float(i) * 0.6f;
        const int w = c.kinds[i] == 3 ? 996 : 1000;
        const int h = c.kinds[i] == 3 ? 597 : 600;
        const std::vector<uint16_t> img = synthetic::render(scene, w, h, {}, ev, 0.003f, uint32_t(i * 5 + 1));
        FIBITMAP* b16 = FreeImage_AllocateT(FIT_RGB16, w, h);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b16, h - 1 - y));
            for (int x = 0; x < w; ++x) {
                const size_t k = (size_t(y) * w + x) * 3;
                row[x] = FIRGB16{img[k], img[k + 1], img[k + 2]};
            }
        }
        FIBITMAP* b = FreeImage_ConvertTo24Bits(b16);
        FreeImage_Unload(b16);
        const bool tiff = c.kinds[i] >= 4;
        const QString good = path(QString(tiff ? "bild_%1.tif" : "bild_%1.jpg").arg(i));
        if (tiff)
            ASSERT_TRUE(imagefiles::save(b, FIF_TIFF, good, c.kinds[i] == 5 ? TIFF_LZW : TIFF_NONE));
        else
            ASSERT_TRUE(imagefiles::save(b, FIF_JPEG, good, JPEG_QUALITYSUPERB));
        FreeImage_Unload(b);
        if (c.kinds[i] == 6) {
            paths << path(QString("kurz_%1.tif").arg(i));
            ASSERT_TRUE(imagefiles::writeTruncatedCopy(good, paths.last(), 0.6));
        } else if (c.kinds[i] == 1) {
            paths << path(QString("kaputt_%1.jpg").arg(i));
            ASSERT_TRUE(imagefiles::writeCorruptCopy(good, paths.last()));
        } else if (c.kinds[i] == 2) {
            paths << path(QString("notiz_%1.jpg").arg(i));
            QFile f(paths.last());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("keine Bilddaten");
        } else {
            paths << good;
        }
    }

    QStringList messagesBefore, messagesNow;
    int preparedBefore = 0, preparedNow = 0;
    const SeriesState before = build(paths, false, &messagesBefore, &preparedBefore);
    const SeriesState now = build(paths, true, &messagesNow, &preparedNow);

    EXPECT_EQ(preparedBefore, 0);
    EXPECT_EQ(preparedNow, c.prepared);
    EXPECT_EQ(now.names, before.names);
    ASSERT_EQ(now.blocks.size(), before.blocks.size());
    for (size_t i = 0; i < now.blocks.size(); ++i)
        EXPECT_TRUE(now.blocks[i] == before.blocks[i]) << "block " << i;
    ASSERT_EQ(now.values.size(), before.values.size());
    for (size_t i = 0; i < now.values.size(); ++i)
        EXPECT_TRUE(sameBits(now.values[i], before.values[i])) << "value " << i;
    EXPECT_EQ(messagesNow.join("\n").toStdString(), messagesBefore.join("\n").toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SeriesPreparedOnLoad,
    ::testing::Values(SeriesCase{"FourGood_1Thread", {0, 0, 0, 0}, 1, 4},
                      SeriesCase{"FourGood_3Threads", {0, 0, 0, 0}, 3, 4},
                      SeriesCase{"CorruptInTheMiddle_8Threads", {0, 0, 1, 0, 0}, 8, 4},
                      SeriesCase{"NoImageFirst_3Threads", {2, 0, 0, 0}, 3, 3},
                      // The close size is rescaled to the first one's: decoded again.
                      SeriesCase{"CloseSizeIsRescaled_8Threads", {0, 3, 0}, 8, 3},
                      // Plain TIFF files are read straight, the others decoded.
                      SeriesCase{"TiffKinds_8Threads", {4, 5, 4, 0}, 8, 4},
                      SeriesCase{"TiffCutShort_3Threads", {4, 6, 4}, 3, 2}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.label); });

// ---- plain TIFF files: read straight only where the correction keeps them as stored -------------------

class PlainTiffSeries : public SeriesPreparedOnLoad {
protected:
    void TearDown() override
    {
        CLoadThread::SetOrientationCorrection({});
        CLoadThread::SetPathOrientationCorrection({});
        CLoadThread::SetPathUprightCheck({});
        SeriesPreparedOnLoad::TearDown();
    }
};

TEST_F(PlainTiffSeries, AreReadStraightOnlyWhereNoCorrectionTurnsThem)
{
    MP_UI_SetIdealThreadCount(4);
    MP_UI_SetUseMultithreadingMode(1);
    MP_UI_SetPreviewSize(0.1f);
    synthetic::Scene scene;
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint16_t> img = synthetic::render(scene, 1000, 600, {}, 1.0f - float(i), 0.003f, uint32_t(i + 1));
        FIBITMAP* b = FreeImage_Allocate(1000, 600, 24);
        for (int y = 0; y < 600; ++y) {
            BYTE* row = FreeImage_GetScanLine(b, 599 - y);
            for (int x = 0; x < 1000; ++x) {
                const size_t k = (size_t(y) * 1000 + x) * 3;
                row[x * 3 + FI_RGBA_RED] = BYTE(img[k] >> 8);
                row[x * 3 + FI_RGBA_GREEN] = BYTE(img[k + 1] >> 8);
                row[x * 3 + FI_RGBA_BLUE] = BYTE(img[k + 2] >> 8);
            }
        }
        paths << path(QString("serie_%1.tif").arg(i));
        ASSERT_TRUE(imagefiles::save(b, FIF_TIFF, paths.last(), TIFF_NONE));
        FreeImage_Unload(b);
    }
    QStringList messages;
    int prepared = 0, decoded = 0;
    const SeriesState reference = build(paths, false, &messages, &prepared, &decoded);
    EXPECT_EQ(decoded, 3);

    struct Setting {
        const char* label;
        bool bitmapCorrection, pathCorrection, check, checkSays;
        int decoded;
    };
    const Setting settings[] = {
        {"no correction", false, false, false, false, 0},
        {"a bitmap correction", true, false, false, false, 3},
        {"a path correction without a check", false, true, false, false, 3},
        {"a path correction that turns them", false, true, true, false, 3},
        {"a path correction that keeps them", false, true, true, true, 0},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.label);
        std::atomic<int> corrected{0}, checked{0};
        CLoadThread::SetOrientationCorrection(s.bitmapCorrection ? CLoadThread::OrientationCorrection(
                                                                       [&](FIBITMAP* b) {
                                                                           ++corrected;
                                                                           return b;
                                                                       })
                                                                 : CLoadThread::OrientationCorrection());
        CLoadThread::SetPathOrientationCorrection(
            s.pathCorrection ? CLoadThread::PathOrientationCorrection([&](FIBITMAP* b, const QString&) {
                ++corrected;
                return b;
            })
                             : CLoadThread::PathOrientationCorrection());
        CLoadThread::SetPathUprightCheck(s.check ? CLoadThread::PathUprightCheck([&](const QString&) {
            ++checked;
            return s.checkSays;
        })
                                                 : CLoadThread::PathUprightCheck());
        messages.clear();
        const SeriesState now = build(paths, true, &messages, &prepared, &decoded);
        EXPECT_EQ(prepared, 3);
        EXPECT_EQ(decoded, s.decoded);
        EXPECT_EQ(corrected.load(), s.decoded);
        EXPECT_EQ(checked.load(), s.check ? 3 : 0);
        ASSERT_EQ(now.blocks.size(), reference.blocks.size());
        for (size_t i = 0; i < now.blocks.size(); ++i)
            EXPECT_TRUE(now.blocks[i] == reference.blocks[i]) << "block " << i;
        ASSERT_EQ(now.values.size(), reference.values.size());
        for (size_t i = 0; i < now.values.size(); ++i)
            EXPECT_TRUE(sameBits(now.values[i], reference.values[i])) << "value " << i;
    }
}

}  // namespace
