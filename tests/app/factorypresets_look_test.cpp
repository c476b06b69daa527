// The eight factory presets measured on one five-shot bracket: the series is
// merged by the main window as a user's would be, every preset runs through
// the post-processing pass at full size, and the result's luminance
// percentiles, clipped fraction, mean chroma and shadow noise (in the scene's
// darkest tenth, against the same pixels of the middle exposure) are printed
// as a table. A contact sheet of the eight results is written as PNG into the
// folder HDRQ_LOOK_OUTPUT names (else a temporary one). Each preset must look
// like its name, no two alike, and each tile's thumbnail shows its own look.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "SyntheticBracket.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"

namespace {

struct SLook {
    QString file;
    QString name;
    double p1 = 0, p50 = 0, p99 = 0;
    double clipped = 0;
    double chroma = 0;
    double shadowNoise = 0;
    double localContrast = 0;
    double highlightChroma = 0;  // largest mean chroma of a band of bright luminance
    std::vector<uint16_t> pixels;
    std::vector<uint16_t> thumbnail;  // the preset tile's rendering
    QSize thumbnailSize;
};

struct SScene {
    const char* name;
    int shots;
};

// Five shots two stops apart over four and a half decades, and the plain
// three-shot bracket the program's own fixture writes (five decades).
fixtures::BracketOptions Scene(const SScene& scene)
{
    fixtures::BracketOptions o;
    o.width = 720;
    o.height = 540;
    if (scene.shots == 5) {
        o.decades = 4.5;
        o.ev = {-4, -2, 0, 2, 4};
        o.noise = 0.006;
        o.seed = 62;
    }
    return o;
}

double Luma(const uint16_t* p) { return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 65535.0; }

// Luminance minus its 5 x 5 mean: noise and fine texture, without the ramp.
std::vector<double> HighPass(const std::vector<double>& y, int w, int h)
{
    std::vector<double> out(y.size(), 0.0);
    for (int r = 2; r < h - 2; ++r)
        for (int c = 2; c < w - 2; ++c) {
            double s = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) s += y[size_t(r + dy) * w + size_t(c + dx)];
            out[size_t(r) * w + size_t(c)] = y[size_t(r) * w + size_t(c)] - s / 25.0;
        }
    return out;
}

double Rms(const std::vector<double>& v, const std::vector<size_t>& where)
{
    double s = 0;
    for (size_t i : where) s += v[i] * v[i];
    return where.empty() ? 0.0 : std::sqrt(s / double(where.size()));
}

void Measure(SLook& look, const uint16_t* px, int w, int h, const std::vector<size_t>& darkest)
{
    const size_t n = size_t(w) * h;
    std::vector<double> y(n);
    double chroma = 0;
    size_t clipped = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint16_t* p = px + i * 3;
        y[i] = Luma(p);
        const uint16_t hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        chroma += (hi - lo) / 65535.0;
        if (hi >= 65470) ++clipped;
    }
    std::vector<double> sorted = y;
    std::sort(sorted.begin(), sorted.end());
    look.p1 = sorted[n / 100];
    look.p50 = sorted[n / 2];
    look.p99 = sorted[n * 99 / 100];
    look.clipped = double(clipped) / double(n);
    look.chroma = chroma / double(n);
    // Colour where the picture runs into white: the mean chroma of each
    // luminance band from 0.7 up, the most colourful band counting. A clipped
    // channel beside unclipped ones shows as a coloured seam here.
    constexpr int kBands = 12;
    double bandChroma[kBands] = {};
    size_t bandCount[kBands] = {};
    for (size_t i = 0; i < n; ++i) {
        if (y[i] < 0.7 || y[i] >= 1.0) continue;
        const int b = std::min(kBands - 1, int((y[i] - 0.7) / 0.3 * kBands));
        const uint16_t* p = px + i * 3;
        bandChroma[b] += (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})) / 65535.0;
        ++bandCount[b];
    }
    look.highlightChroma = 0;
    for (int b = 0; b < kBands; ++b)
        if (bandCount[b] >= n / 2000) look.highlightChroma = std::max(look.highlightChroma, bandChroma[b] / double(bandCount[b]));
    const std::vector<double> high = HighPass(y, w, h);
    look.shadowNoise = Rms(high, darkest);
    std::vector<size_t> all(n);
    std::iota(all.begin(), all.end(), size_t(0));
    look.localContrast = Rms(high, all);
    look.pixels.assign(px, px + n * 3);
}

QImage ToImage(const std::vector<uint16_t>& px, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const uint16_t* p = px.data() + (size_t(r) * w + size_t(c)) * 3;
            img.setPixel(c, r, qRgb(p[0] >> 8, p[1] >> 8, p[2] >> 8));
        }
    return img;
}

class FactoryPresetLooks : public MainWindowFixture, public ::testing::WithParamInterface<SScene> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_bracket = fixtures::writeBracketFiles(m_dir.path(), Scene(GetParam()), "look");
        ASSERT_EQ(m_bracket.size(), GetParam().shots);
        MP_InitLookupTables();
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        m_iSavedSuppress = MP_UI_GetSuppressAutoSyntheticsMode();
        MP_UI_SetSuppressAutoSyntheticsMode(1);
        // The full-size merge, as a saved result has it.
        COptions::getInstance()->m_bPreviewMode = false;
        COptions::getInstance()->m_bRealTime = true;
        QDir().mkpath(m_app.path() + "/settings");
        const QDir factory(QString(HDRQ_SOURCE_DIR) + "/installation/settings");
        for (const QString& name : factory.entryList({"pp_v3_*.ini"}, QDir::Files, QDir::Name)) {
            ASSERT_TRUE(QFile::copy(factory.filePath(name), m_app.path() + "/settings/" + name));
            m_presets << m_app.path() + "/settings/" + name;
        }
    }
    void TearDown() override
    {
        MP_UI_SetSuppressAutoSyntheticsMode(m_iSavedSuppress);
        COptions::getInstance()->m_bPreviewMode = true;
        RawDevelopmentSettings() = m_savedRaw;
        CPostProcessing::DeleteBuffer();
        MainWindowFixture::TearDown();
    }
    QTemporaryDir m_dir;
    QStringList m_bracket;
    QStringList m_presets;
    SRawDevelopmentSettings m_savedRaw;
    int m_iSavedSuppress = 0;
};

}  // namespace

TEST_P(FactoryPresetLooks, EachPresetGivesTheLookOfItsName)
{
    ASSERT_EQ(m_presets.size(), 8);
    auto w = MakeWindow();
    // The looks are the presets' own: the dock's optimisers, which start
    // switched on, stay off.
    w->m_pPostProcessingDockWidget->SetAllOptimizerButtonsInActive();
    w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(1);
    w->loadExposureLatitude(m_bracket, true);
    CExposureSeries* series = w->Series();
    ASSERT_NE(series, nullptr);
    ASSERT_NE(series->m_pusBuffer, nullptr);
    const int width = int(series->m_uiWidth), height = int(series->m_uiHeight);
    const fixtures::BracketOptions scene = Scene(GetParam());
    ASSERT_EQ(width, scene.width);
    ASSERT_EQ(height, scene.height);

    // The scene's darkest tenth (by true luminance), away from the border.
    const fixtures::SyntheticBracket bracket = fixtures::makeSyntheticBracket(scene);
    std::vector<size_t> inner;
    for (int r = 2; r < height - 2; ++r)
        for (int c = 2; c < width - 2; ++c) inner.push_back(size_t(r) * width + size_t(c));
    std::sort(inner.begin(), inner.end(),
              [&](size_t a, size_t b) { return bracket.radiance[a] < bracket.radiance[b]; });
    const std::vector<size_t> darkest(inner.begin(), inner.begin() + std::ptrdiff_t(inner.size() / 10));

    SLook middle;
    middle.name = "EV 0";
    Measure(middle, bracket.exposures[bracket.exposures.size() / 2].data(), width, height, darkest);

    // The merged 16-bit picture the pass starts from.
    SLook merged;
    merged.name = "merged";
    Measure(merged, series->m_pusBuffer, width, height, darkest);

    std::vector<SLook> looks;
    for (const QString& path : m_presets) {
        SLook look;
        look.file = QFileInfo(path).fileName();
        CPostProcessing preset;
        preset.SetSettingsPath(path);
        ASSERT_TRUE(preset.FromSettings()) << path.toStdString();
        look.name = preset.GetDisplayName();
        preset.SetAccordingExposureSeries(series);
        ASSERT_EQ(CPostProcessing::InitBuffer(series->m_pusBuffer, QSize(width, height), QSize(width, height), false), 0);
        ASSERT_EQ(preset.Process(width, height, false), 0);
        ASSERT_EQ(CPostProcessing::GetBufferSize(), QSize(width, height));
        Measure(look, CPostProcessing::GetBuffer(), width, height, darkest);
        // The tile's thumbnail: the same pass on the preview buffer.
        ASSERT_EQ(CPostProcessing::InitBuffer(series->m_pusBuffer, QSize(width, height), QSize(230, 160), true), 0);
        ASSERT_EQ(preset.Process(width, height, true), 0);
        look.thumbnailSize = CPostProcessing::GetPreviewBufferSize();
        look.thumbnail.assign(CPostProcessing::GetPreviewBuffer(),
                              CPostProcessing::GetPreviewBuffer() +
                                  size_t(look.thumbnailSize.width()) * look.thumbnailSize.height() * 3);
        looks.push_back(look);
    }

    std::printf("%s\n", GetParam().name);
    std::printf("%-24s %6s %6s %6s %8s %7s %8s %8s %9s\n", "look", "p1", "p50", "p99", "clipped", "chroma", "shadow",
                "detail", "hl chroma");
    for (const SLook* l : [&] {
             std::vector<const SLook*> v{&middle, &merged};
             for (const SLook& x : looks) v.push_back(&x);
             return v;
         }())
        std::printf("%-24s %6.3f %6.3f %6.3f %7.2f%% %6.2f%% %8.5f %8.5f %8.2f%%\n", l->name.toUtf8().constData(),
                    l->p1, l->p50, l->p99, l->clipped * 100, l->chroma * 100, l->shadowNoise, l->localContrast,
                    l->highlightChroma * 100);

    // The contact sheet: four by two, each result with its name.
    const int cellW = 360, cellH = cellW * height / width, caption = 22;
    QImage sheet(cellW * 4, (cellH + caption) * 2, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 40));
    {
        QPainter painter(&sheet);
        painter.setPen(Qt::white);
        for (size_t i = 0; i < looks.size(); ++i) {
            const int x = int(i % 4) * cellW, y = int(i / 4) * (cellH + caption);
            painter.drawImage(QRect(x, y, cellW, cellH),
                              ToImage(looks[i].pixels, width, height)
                                  .scaled(cellW, cellH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            painter.drawText(QRect(x, y + cellH, cellW, caption), Qt::AlignCenter, looks[i].name);
        }
    }
    QTemporaryDir scratch;
    const QByteArray wanted = qgetenv("HDRQ_LOOK_OUTPUT");
    const QString folder = wanted.isEmpty() ? scratch.path() : QString::fromLocal8Bit(wanted);
    QDir().mkpath(folder);
    EXPECT_TRUE(sheet.save(folder + "/factory_presets_" + GetParam().name + ".png"));

    auto find = [&](const char* file) -> const SLook& {
        for (const SLook& l : looks)
            if (l.file.contains(file)) return l;
        ADD_FAILURE() << file;
        return looks.front();
    };
    const SLook& natural = find("natuerlich");
    const SLook& surreal = find("surreal");
    const SLook& mono = find("monochrom");
    const SLook& faithful = find("farbtreue");
    const SLook& architecture = find("architektur");

    // The default look: a full tonal range, without clipping, shadows no
    // noisier than the middle exposure's.
    EXPECT_GE(natural.p99, 0.9);
    // Where the bracket covers the scene, under 1 % clipped; where even the
    // darkest shot lost the sky, no more clipped than the merged picture.
    if (GetParam().shots == 5)
        EXPECT_LT(natural.clipped, 0.01);
    else
        EXPECT_LE(natural.clipped, merged.clipped);
    EXPECT_LE(natural.shadowNoise, middle.shadowNoise);
    // Where the sky runs into white, no coloured seam: the brightest tones
    // keep about the merged picture's colour.
    EXPECT_LE(natural.highlightChroma, merged.highlightChroma * 2.0);
    // Grey.
    EXPECT_LT(mono.chroma, 0.01);
    // Strong local contrast and colour, beyond the natural look.
    EXPECT_GT(surreal.localContrast, natural.localContrast * 1.3);
    EXPECT_GT(surreal.chroma, natural.chroma * 1.2);
    // Neutral colour: no more colour than the natural look.
    EXPECT_LE(faithful.chroma, natural.chroma * 1.05);
    EXPECT_LE(architecture.chroma, natural.chroma * 1.05);
    // Each thumbnail is nearest to its own preset's result (sampled down to
    // the thumbnail's size): the dock shows the look the preset gives.
    for (size_t t = 0; t < looks.size(); ++t) {
        const QSize ts = looks[t].thumbnailSize;
        ASSERT_GT(ts.width(), 0);
        size_t nearest = looks.size();
        double best = 1e300;
        for (size_t r = 0; r < looks.size(); ++r) {
            double d = 0;
            for (int y = 0; y < ts.height(); ++y)
                for (int x = 0; x < ts.width(); ++x) {
                    const size_t sx = size_t((x + 0.5) * width / ts.width()), sy = size_t((y + 0.5) * height / ts.height());
                    for (int c = 0; c < 3; ++c)
                        d += std::abs(int(looks[t].thumbnail[(size_t(y) * ts.width() + size_t(x)) * 3 + size_t(c)]) -
                                      int(looks[r].pixels[(sy * size_t(width) + sx) * 3 + size_t(c)]));
                }
            if (d < best) {
                best = d;
                nearest = r;
            }
        }
        EXPECT_EQ(nearest, t) << looks[t].name.toStdString();
    }
    // No two looks alike: the mean difference of any two results is at
    // least 2 % of the range.
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            double d = 0;
            for (size_t i = 0; i < looks[a].pixels.size(); ++i)
                d += std::abs(int(looks[a].pixels[i]) - int(looks[b].pixels[i]));
            d /= double(looks[a].pixels.size()) * 65535.0;
            EXPECT_GE(d, 0.02) << looks[a].name.toStdString() << " / " << looks[b].name.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Brackets, FactoryPresetLooks,
                         ::testing::Values(SScene{"five_shots", 5}, SScene{"three_shots", 3}),
                         [](const ::testing::TestParamInfo<SScene>& info) { return std::string(info.param.name); });
