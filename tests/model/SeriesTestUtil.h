// Shared pieces of the series tests: exposures prepared from generated
// pictures (a bracket from a synthetic radiance map, or any 16-bit RGB
// picture), a series fixture with a small preview budget so that the preview
// is smaller than the full size, and services with chosen dock values.
#pragma once

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "ExposureTestUtil.h"
#include "SyntheticBracket.h"
#include "exposureseries.h"
#include "rawsettings.h"
#include "seriesalignservices.h"
#include "seriesservices.h"

namespace seriestest {

// Crops the series as the program does (its exposures side by side on the
// job pool, as a user's alignment waits for them) and records where the
// crops cut, so that positions can be mapped back to the full frame.
struct CropServices : ISeriesAlignServices {
    int offsetX = 0, offsetY = 0;
    long ResizeSeries(CExposureSeries& series, int x1, int y1, int x2, int y2, bool flag) override
    {
        const long result = ISeriesAlignServices::ResizeSeries(series, x1, y1, x2, y2, flag);
        // The series refuses a rectangle it does not hold, and keeps its size.
        if (result == 0 && series.m_uiWidth == unsigned(x2 - x1) && series.m_uiHeight == unsigned(y2 - y1)) {
            offsetX += x1;
            offsetY += y1;
        }
        return result;
    }
    void OptimizeLatitudeExpose(CExposureSeries&) override {}
    void CalcDeGhostWeights(CExposureSeries&, float) override {}
};

// A series aligned with the RAW development window's defaults (alignment
// included, noise reduction off) through the crop-recording services; the
// thread counts a test sets come back afterwards.
class RawDefaultsAlignTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        SetSeriesAlignServices(&services);
        RawDevelopmentSettings() = SRawDevelopmentSettings();
        RawDevelopmentSettings().m_bDenoiseGroup = false;
    }
    void TearDown() override
    {
        MP_UI_SetUseMultithreadingMode(1);
        MP_UI_SetIdealThreadCount(savedThreads);
        QThreadPool::globalInstance()->setMaxThreadCount(savedPool);
        SetSeriesAlignServices(nullptr);
        ExposureTest::TearDown();
    }

    CropServices services;
    const int savedThreads = MP_UI_GetIdealThreadCount();
    const int savedPool = QThreadPool::globalInstance()->maxThreadCount();
};

// A 16-bit RGB bitmap of a top-down interleaved picture.
inline FIBITMAP* BitmapFromRGB16(const std::vector<uint16_t>& rgb, int w, int h)
{
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, w, h);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(b, h - 1 - y));
        std::memcpy(line, rgb.data() + size_t(y) * size_t(w) * 3, size_t(w) * 3 * sizeof(uint16_t));
    }
    return b;
}

// A loaded and prepared exposure of the picture (the caller owns it).
inline CExposure* MakeExposure(const std::vector<uint16_t>& rgb, int w, int h, const QString& path)
{
    auto* e = new CExposure();
    FIBITMAP* b = BitmapFromRGB16(rgb, w, h);
    if (!e->Load(path, b) || !e->Prepare(b, -1.0f)) {
        delete e;
        return nullptr;
    }
    return e;
}

// The dock and RAW development values a test chooses.
struct Dock : ISeriesOperatorDockService {
    int fusion = 0;
    int metric = 0;
    float sigmoid = 0.5f;
    bool depthInverted = false;
    bool weighedBW = false;
    int FusionIndex() const override { return fusion; }
    int FusionMetricIndex() const override { return metric; }
    float SigmoidFraction() const override { return sigmoid; }
    bool DepthMapInverted() const override { return depthInverted; }
    bool WeighedBlackWhitePoint() const override { return weighedBW; }
};

struct Raw : ISeriesRawDevelopmentService {
    float blend = 0.5f;
    bool local = false;
    int method = 2;
    float DeGhostBlendFraction() const override { return blend; }
    bool DeGhostLocal() const override { return local; }
    int DeGhostLocalMethod() const override { return method; }
};

struct MainWindow : ISeriesMainWindowService {
    int started = 0;
    int fitted = 0;
    int compared = 0;
    bool compareVisible = false;
    void HDRComputationStarted() override { ++started; }
    void FitToScreenOnFirstCalculation() override { ++fitted; }
    bool IsCompareWindowVisible() const override { return compareVisible; }
    void UpdateCompareWindow() override { ++compared; }
};

class SeriesTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        MP_InitLookupTables();
        // The smallest preview budget (0.1 megapixels): only pictures above
        // it (LargeBracket) get a preview smaller than their full size.
        MP_UI_SetPreviewSize(0.1f);
        StoreSettings().m_bLuminanceAuto = false;
        SeriesServices::SetOperatorDock(&dock);
        SeriesServices::SetRawDevelopment(&raw);
        SeriesServices::SetMainWindow(&window);
    }
    void TearDown() override
    {
        SeriesServices::SetOperatorDock(nullptr);
        SeriesServices::SetRawDevelopment(nullptr);
        SeriesServices::SetMainWindow(nullptr);
        ExposureTest::TearDown();
    }

    // A series of the bracket's exposures, sorted, with its master chosen.
    void BuildBracket(CExposureSeries& series, const fixtures::BracketOptions& options)
    {
        bracket = fixtures::makeSyntheticBracket(options);
        for (size_t i = 0; i < bracket.exposures.size(); ++i) {
            CExposure* e = MakeExposure(bracket.exposures[i], bracket.width, bracket.height,
                                        QString("/serie/bild%1.tif").arg(i));
            ASSERT_NE(e, nullptr);
            series.AddExposure(e);
        }
        series.UpdateMaster();
    }

    fixtures::BracketOptions SmallBracket(int count = 3) const
    {
        fixtures::BracketOptions o;
        o.width = 48;
        o.height = 40;
        o.ev.clear();
        for (int i = 0; i < count; ++i)
            o.ev.push_back(-2.0 + 4.0 * i / std::max(1, count - 1));
        o.seed = 5;
        return o;
    }

    // Pictures of 400 x 300 pixels, previews of about 365 x 273.
    fixtures::BracketOptions LargeBracket(int count = 3) const
    {
        fixtures::BracketOptions o = SmallBracket(count);
        o.width = 400;
        o.height = 300;
        return o;
    }

    Dock dock;
    Raw raw;
    MainWindow window;
    fixtures::SyntheticBracket bracket;
};

} // namespace seriestest

// The whole-pixel offset (sx, sy) at which `aligned` best matches
// original(x + sx, y + sy) over the interior (green channel, every third
// pixel), searched within +-range.
inline std::pair<int, int> residualShift(const uint16_t* aligned, const uint16_t* original, int w, int h, int range)
{
    double best = 1e300;
    std::pair<int, int> at{99, 99};
    const int m = range + 8;
    for (int sy = -range; sy <= range; ++sy)
        for (int sx = -range; sx <= range; ++sx) {
            double sum = 0.0;
            for (int y = m; y < h - m; y += 3)
                for (int x = m; x < w - m; x += 3)
                    sum += std::abs(int(aligned[(size_t(y) * w + x) * 3 + 1]) -
                                    int(original[(size_t(y + sy) * w + x + sx) * 3 + 1]));
            if (sum < best) {
                best = sum;
                at = {sx, sy};
            }
        }
    return at;
}
