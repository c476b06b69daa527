/*
 * Checks the film look that ProcessFilmType lays over a 16-bit RGB picture, and the reading of the
 * film-type table behind it. A test puts film records into the table held by
 * PostProcessingServices, or loads them from XML, then Run sets film, intensity and grain on the
 * preset and processes the fixture's picture in place. A KernelRecorder notes which kernels ran
 * and with which parameter blocks, and the tests work out the expected blocks from the record
 * themselves. The table is shared by all tests, so the fixture fills it before each one and
 * empties it afterwards.
 */
#include "postprocessing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "KernelRecorder.h"
#include "core/MP_calc.h"
#include "postprocessing_services.h"

namespace {

using fixtures::KernelRecorder;
using fixtures::SKernelCall;

// Nine names, but a single film runs at most eight of them: noise reduction and sharpening share
// one column, and its sign picks between them.
const std::vector<std::string> kFilmKernels = {
    "MP_calcPixelHueExpose",      "MP_calcPixelColorPalette",  "MP_calcPixelGradationLagrange",
    "MP_calcPixelBasicTools",     "MP_calcPixelDeNoiseAverage", "MP_calcPixelSharpen",
    "MP_calcPixelColorIntensity", "MP_calcPixelColorTemperature", "MP_calcPixelAddGrain"};

// Column indices of a film record.
enum {
    // The order is the layout of a record and must match the 17 values listed in Everything. The
    // eight palette columns have to stay adjacent, since loops run from cPalRed to cPalMag and
    // compute cPalRed + r.
    cGradation, cBrightness, cContrast, cDeNoiseSharp, cSaturation, cTemperature, cGrainStrength, cGrainSize,
    cPalRed, cPalOra, cPalYel, cPalGrn, cPalCya, cPalBlu, cPalPur, cPalMag, cInfrared
};

// Neutral is not the same number everywhere: gradation, noise/sharpness, grain strength and
// infrared rest at 0, temperature at 0.36, and the remaining controls except the grain size at
// 0.5.
SFilmTypeValues Neutral()
{
    SFilmTypeValues v{};
    v[cBrightness] = v[cContrast] = v[cSaturation] = 0.5f;
    v[cTemperature] = 0.36f;
    v[cGrainSize] = 0.3f;
    for (int i = cPalRed; i <= cPalMag; ++i) v[(size_t)i] = 0.5f;
    return v;
}

// A film that moves every stage away from neutral.
SFilmTypeValues Everything()
{
    SFilmTypeValues v{};
    // Values follow the column order. The 0.3 in the noise/sharpness column is positive and so
    // selects sharpening, and the 0.5 for cPalCya leaves one band neutral while the other seven
    // move.
    const float values[kFilmTypeValueCount] = {0.1f, 0.6f, 0.7f, 0.3f, 0.2f, 0.5f, 0.25f, 0.4f,
                                               0.6f, 0.45f, 0.55f, 0.4f, 0.5f, 0.7f, 0.35f, 0.52f, 0.8f};
    for (int i = 0; i < kFilmTypeValueCount; ++i) v[(size_t)i] = values[i];
    return v;
}

// Six (x, y) points in a row: y stays 1 over the whole range, so this mask favours no tone. kGrain
// below falls from 1 at x = 0 to 0.31 at x = 1.
const float kFlat[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
const float kGrain[12] = {0, 1, 0.2f, 0.8f, 0.4f, 0.65f, 0.6f, 0.52f, 0.8f, 0.41f, 1, 0.31f};

// Compares the first n values only; anything behind them in the row goes unchecked.
void ExpectRow(const MP_Params& p, int row, const float* values, int n, const char* what)
{
    for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(p.p[row][i], values[i]) << what << " row " << row << " value " << i;
}
// A layer row holds blend mode 0 and opacity 100, with zeros after them. The ASSERT leaves just
// this helper, so the calling test carries on after a failure.
void ExpectLayer(const MP_Params& p, int row)
{
    EXPECT_EQ(p.p[row][0], 0.0f) << "blend mode, row " << row;
    EXPECT_EQ(p.p[row][1], 100.0f) << "opacity, row " << row;
    for (int i = 2; i < MP_MAX_PARAMETERSETS; ++i) ASSERT_EQ(p.p[row][i], 0.0f) << "row " << row;
}
// Every value of rows from..MP_MAX_PARAMETER-1 is 0.
void ExpectRowsClear(const MP_Params& p, int from)
{
    // ASSERT ends the scan at the first value that isn't 0, which keeps one stray row from
    // flooding the output.
    for (int r = from; r < MP_MAX_PARAMETER; ++r)
        for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) ASSERT_EQ(p.p[r][i], 0.0f) << "row " << r << " value " << i;
}

// Gives the first call of that name, or null if the kernel didn't run. The pointer refers into the
// list passed in, so it is good only while that list stays alive and unchanged.
const SKernelCall* Find(const std::vector<SKernelCall>& calls, const std::string& name)
{
    for (const SKernelCall& c : calls)
        if (c.name == name) return &c;
    return nullptr;
}

// Blends v towards 0.5 by the intensity a, then raises the distance from 0.5 to the power 0.75 and
// keeps its sign. With a = 0.5 and v = 0.2 the distance is -0.15, its power about 0.241, and the
// control becomes about 0.259. fabs is needed because pow gives NaN for a negative base with a
// fractional exponent.
float Palette(float a, float v)
{
    const float x = a * v + 0.5f * (1.0f - a) - 0.5f;
    return 0.5f + MP_sign(x) * std::pow(std::fabs(x), 0.75f);
}

class FilmTypeTest : public EngineTest {
protected:
    static constexpr int kW = 24, kH = 16;
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_UI_SetShowExexcuteKernelOutput(0);
        // Row 2 is neutral like row 0 but has an index above zero, so a look that is absent
        // because of its values can be tested apart from film 0.
        PostProcessingServices::SetFilmTypeTable({Neutral(), Everything(), Neutral()});
        m_picture = fixtures::texturedRGB(kW, kH, 3);
    }
    void TearDown() override
    {
        // An empty table makes the next pass load the installed file, so nothing set by one test
        // carries over to the next.
        PostProcessingServices::SetFilmTypeTable({});
        EngineTest::TearDown();
    }
    // Works directly on m_picture, so a test that wants to compare must copy it first. The
    // reference size defaults to the picture's own size, which gives a preview scale of 1.
    int Run(int film, float intensity, float grain, unsigned refW = kW, unsigned refH = kH)
    {
        m_preset.SetFilmTyp(film);
        m_preset.m_fFilmIntensity = intensity;
        m_preset.m_fFilmGrain = grain;
        return m_preset.ProcessFilmType(refW, refH, false, m_picture.data(), QSize(kW, kH));
    }
    CPostProcessing m_preset;
    std::vector<uint16_t> m_picture;
};

struct SNoLookCase {
    const char* what;
    int film;
    float intensity, grain;
};

// GoogleTest finds this overload by the argument's type and prints the description instead of the
// raw bytes of the struct.
void PrintTo(const SNoLookCase& c, std::ostream* os) { *os << c.what; }

class FilmTypeNoLook : public FilmTypeTest, public ::testing::WithParamInterface<SNoLookCase> {};

TEST_P(FilmTypeNoLook, LeavesThePictureUnchanged)
{
    const SNoLookCase c = GetParam();
    KernelRecorder rec(kFilmKernels);
    const std::vector<uint16_t> before = m_picture;
    EXPECT_EQ(Run(c.film, c.intensity, c.grain), 0);
    EXPECT_TRUE(rec.calls().empty()) << c.what;
    EXPECT_EQ(m_picture, before) << c.what;
}

// Film 0 and negative indices suppress the grain too, even at 0.8, whereas film 1 at intensity 0
// would still get it. The grain of 0.0009 is not 0 but has to count as none.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilmTypeNoLook,
    ::testing::Values(SNoLookCase{"film 0, full intensity and grain", 0, 1.0f, 0.8f},
                      SNoLookCase{"film 0, nothing", 0, 0.0f, 0.0f},
                      SNoLookCase{"negative film index", -3, 1.0f, 0.5f},
                      SNoLookCase{"neutral row at full intensity", 2, 1.0f, 0.0f},
                      SNoLookCase{"neutral row at half intensity", 2, 0.5f, 0.0009f},
                      SNoLookCase{"strong film at intensity 0 without grain", 1, 0.0f, 0.0f}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "film 0, nothing" becomes
        // "film_0__nothing". The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum((unsigned char)ch)) ch = '_';
        return n;
    });

TEST_F(FilmTypeTest, EveryStageRunsInOrderWithTheBlendedValues)
{
    KernelRecorder rec(kFilmKernels);
    const std::vector<uint16_t> before = m_picture;
    const float a = 0.7f;
    const SFilmTypeValues f = Everything();
    ASSERT_EQ(Run(1, a, 0.35f, 96, 64), 0);
    // The noise reduction is absent because the film's value is positive. The order is part of the
    // check, since each stage works on the picture the one before it left.
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"MP_calcPixelHueExpose", "MP_calcPixelColorPalette",
                                                     "MP_calcPixelGradationLagrange", "MP_calcPixelBasicTools",
                                                     "MP_calcPixelSharpen", "MP_calcPixelColorIntensity",
                                                     "MP_calcPixelColorTemperature", "MP_calcPixelAddGrain"}));
    EXPECT_NE(m_picture, before);
    float lr, lg, lb;
    MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    for (const SKernelCall& c : rec.calls()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.width, (unsigned)kW);
        EXPECT_EQ(c.height, (unsigned)kH);
        // Both pointers are the caller's own buffer, so no stage works on a separate copy.
        EXPECT_EQ(c.source, m_picture.data());
        EXPECT_EQ(c.destination, m_picture.data());
        EXPECT_EQ(c.bpsrc, 6u);
        EXPECT_EQ(c.bpdst, 6u);
        EXPECT_EQ(c.category, -1);
        EXPECT_EQ(c.start, 0.0f);
        EXPECT_EQ(c.range, 0.0f);
        // The scale is picture size over reference size: 24 / 96 = 0.25. The heights, 16 / 64,
        // give the same ratio.
        EXPECT_FLOAT_EQ(c.params.previewscalingfactor, 24.0f / 96.0f);
        EXPECT_EQ(c.params.lumr, lr);
        EXPECT_EQ(c.params.lumg, lg);
        EXPECT_EQ(c.params.lumb, lb);
        EXPECT_EQ(c.params.kernel_exponent, MP_UI_GetKernelExponent());
        EXPECT_EQ(c.params.loopstep, MP_UI_GetLoopstep());
    }
    const auto& calls = rec.calls();

    // With a = 0.7 and infrared 0.8, g is 0.56 and h is 0.22, so the six rows become 0.22, 0.444,
    // 0.78, 0.276, 0.22 and 0.22. At g = 0 all six would be 0.5 except for the terms in g, which
    // vanish too, leaving an even setting.
    const float g = a * f[cInfrared];
    const float h = 0.5f * (1.0f - g);
    const float infrared[6] = {h, 0.4f * g + h, g + h, h + 0.1f * g, h, h};
    for (int r = 0; r < 6; ++r) EXPECT_FLOAT_EQ(calls[0].params.p[r][0], infrared[r]);
    ExpectLayer(calls[0].params, 6);
    ExpectRowsClear(calls[0].params, 7);

    // Row r belongs to the palette column cPalRed + r, so the block keeps the bands in record
    // order.
    for (int r = 0; r < 8; ++r) EXPECT_FLOAT_EQ(calls[1].params.p[r][0], Palette(a, f[(size_t)(cPalRed + r)]));
    ExpectLayer(calls[1].params, 8);

    // A is 0.7 * 0.1 = 0.07. The end points stay put while 0.2 drops to 0.13, 0.4 to 0.365, 0.6
    // rises to 0.635 and 0.8 to 0.87, which steepens the middle of the curve.
    const float A = a * f[cGradation];
    const float curve[12] = {0, 0, 0.2f, 0.2f - A, 0.4f, 0.4f - 0.5f * A, 0.6f, 0.6f + 0.5f * A, 0.8f, 0.8f + A, 1, 1};
    ExpectRow(calls[2].params, 0, curve, 12, "gradation");
    ExpectLayer(calls[2].params, 1);
    ExpectRowsClear(calls[2].params, 2);

    // Controls with a neutral of 0.5 are blended between the film's value and 0.5: brightness
    // gives 0.7 * 0.6 + 0.15 = 0.57 and contrast 0.7 * 0.7 + 0.15 = 0.64. Row 2 is a fixed 0.5
    // that no column feeds.
    EXPECT_FLOAT_EQ(calls[3].params.p[0][0], a * f[cBrightness] + 0.5f * (1.0f - a));
    EXPECT_FLOAT_EQ(calls[3].params.p[1][0], a * f[cContrast] + 0.5f * (1.0f - a));
    EXPECT_EQ(calls[3].params.p[2][0], 0.5f);
    ExpectRow(calls[3].params, 3, kFlat, 12, "basic tools mask");
    ExpectLayer(calls[3].params, 4);
    ExpectRowsClear(calls[3].params, 5);

    // The neutral value here is 0, so the blend is a plain product: 0.7 * 0.3 = 0.21.
    EXPECT_FLOAT_EQ(calls[4].params.p[0][0], a * f[cDeNoiseSharp]);
    ExpectRow(calls[4].params, 1, kFlat, 12, "sharpen mask");
    ExpectLayer(calls[4].params, 2);

    EXPECT_FLOAT_EQ(calls[5].params.p[0][0], a * f[cSaturation] + 0.5f * (1.0f - a));
    ExpectRow(calls[5].params, 1, kFlat, 12, "saturation mask");
    ExpectLayer(calls[5].params, 2);

    // Temperature is blended towards 0.36 instead of 0.5: 0.7 * 0.5 + 0.36 * 0.3 = 0.458.
    EXPECT_FLOAT_EQ(calls[6].params.p[0][0], a * f[cTemperature] + 0.36f * (1.0f - a));
    ExpectRow(calls[6].params, 1, kFlat, 12, "temperature mask");
    ExpectLayer(calls[6].params, 2);

    // The strength comes from the preset's m_fFilmGrain, 0.35, and not from the film's own column,
    // which holds 0.25.
    EXPECT_FLOAT_EQ(calls[7].params.p[0][0], 0.35f);
    EXPECT_FLOAT_EQ(calls[7].params.p[1][0], f[cGrainSize]);  // the intensity does not apply
    ExpectRow(calls[7].params, 2, kGrain, 12, "grain mask");
    ExpectLayer(calls[7].params, 3);
    ExpectRowsClear(calls[7].params, 4);
}

// Intensity 0 brings every other stage back to neutral, so those are skipped. The grain has its
// own strength and still takes its size from the film's record.
TEST_F(FilmTypeTest, IntensityZeroWithGrainRunsOnlyTheGrain)
{
    KernelRecorder rec(kFilmKernels);
    ASSERT_EQ(Run(1, 0.0f, 0.5f), 0);
    ASSERT_EQ(rec.names(), std::vector<std::string>{"MP_calcPixelAddGrain"});
    EXPECT_EQ(rec.calls()[0].params.p[0][0], 0.5f);
    EXPECT_EQ(rec.calls()[0].params.p[1][0], Everything()[cGrainSize]);
}

TEST_F(FilmTypeTest, NegativeDeNoiseSharpRunsTheNoiseReduction)
{
    SFilmTypeValues f = Neutral();
    f[cDeNoiseSharp] = -0.4f;
    PostProcessingServices::SetFilmTypeTable({Neutral(), f});
    KernelRecorder rec(kFilmKernels);
    ASSERT_EQ(Run(1, 0.5f, 0.0f), 0);
    ASSERT_EQ(rec.names(), std::vector<std::string>{"MP_calcPixelDeNoiseAverage"});
    // Half intensity turns -0.4 into -0.2. The sign has already chosen the kernel, which then
    // receives the magnitude 0.2.
    EXPECT_FLOAT_EQ(rec.calls()[0].params.p[0][0], 0.2f);
    ExpectRow(rec.calls()[0].params, 1, kFlat, 12, "mask");
    ExpectLayer(rec.calls()[0].params, 2);
}

TEST_F(FilmTypeTest, PaletteControls)
{
    // Must be exact: the power 0.75 enlarges tiny distances, so a rounding residue of 6e-8 would
    // come out as about 4e-6 and make a neutral band look changed.
    EXPECT_EQ(Palette(0.3f, 0.5f), 0.5f);
    struct {
        float a, v;
    } const cases[] = {{1.0f, 0.6f}, {1.0f, 0.5f}, {0.3f, 0.5f}, {0.77f, 0.5f}, {0.5f, 0.2f}};
    for (const auto& c : cases) {
        SFilmTypeValues f = Neutral();
        f[cPalYel] = c.v;
        f[cGradation] = 0.5f;  // one stage that always runs, so the palette's absence shows
        PostProcessingServices::SetFilmTypeTable({Neutral(), f});
        KernelRecorder rec(kFilmKernels);
        ASSERT_EQ(Run(1, c.a, 0.0f), 0);
        const SKernelCall* palette = Find(rec.calls(), "MP_calcPixelColorPalette");
        if (c.v == 0.5f) {
            // A neutral band gives the control 0.5 exactly: no palette run.
            EXPECT_EQ(palette, nullptr) << c.a;
            continue;
        }
        ASSERT_NE(palette, nullptr);
        // Row 2 is the yellow band, cPalYel - cPalRed. The others must be exactly 0.5 even when
        // the palette runs because of yellow.
        for (int r = 0; r < 8; ++r)
            if (r != 2) {
                EXPECT_EQ(palette->params.p[r][0], 0.5f) << r;
            }
        EXPECT_FLOAT_EQ(palette->params.p[2][0], Palette(c.a, c.v));
    }
    // Ties the helper itself to figures worked out separately, since the other palette checks use
    // it as their expectation: 0.1 to the power 0.75 is about 0.178.
    EXPECT_NEAR(Palette(1.0f, 0.6f), 0.5f + std::pow(0.1f, 0.75f), 1e-6f);
    EXPECT_NEAR(Palette(1.0f, 0.6f), 0.678f, 0.001f);
}

TEST_F(FilmTypeTest, InfraredThreshold)
{
    // The limit is exclusive: 0.005 still counts as no infrared and 0.006 runs the stage.
    // Intensity is 1, so the value arrives undiminished, and with all else neutral no other kernel
    // may appear.
    struct {
        float infrared;
        bool runs;
    } const cases[] = {{0.004f, false}, {0.005f, false}, {0.006f, true}};
    for (const auto& c : cases) {
        SFilmTypeValues f = Neutral();
        f[cInfrared] = c.infrared;
        PostProcessingServices::SetFilmTypeTable({Neutral(), f});
        KernelRecorder rec(kFilmKernels);
        ASSERT_EQ(Run(1, 1.0f, 0.0f), 0);
        EXPECT_EQ(Find(rec.calls(), "MP_calcPixelHueExpose") != nullptr, c.runs) << c.infrared;
        EXPECT_EQ(rec.calls().size(), c.runs ? 1u : 0u);
    }
}

// A reference of 0 by 0 gives no usable ratio, so the scale has to fall back to 1 instead of a
// division by zero.
TEST_F(FilmTypeTest, ZeroReferenceSizeScalesByOne)
{
    KernelRecorder rec(kFilmKernels);
    ASSERT_EQ(Run(1, 1.0f, 0.2f, 0, 0), 0);
    ASSERT_FALSE(rec.calls().empty());
    for (const SKernelCall& c : rec.calls()) EXPECT_EQ(c.params.previewscalingfactor, 1.0f) << c.name;
}

TEST_F(FilmTypeTest, FilmOutsideTheTableLeavesThePictureUnchanged)
{
    KernelRecorder rec(kFilmKernels);
    const std::vector<uint16_t> before = m_picture;
    testing::internal::CaptureStdout();
    // The table has three rows, so index 7 is an error and returns -1. A negative index, by
    // contrast, means no film and returns 0.
    EXPECT_EQ(Run(7, 1.0f, 0.5f), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR Filmtype: film type 7 is not in the film-type table"), std::string::npos) << out;
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(m_picture, before);
}

TEST_F(FilmTypeTest, NoPictureIsRefused)
{
    KernelRecorder rec(kFilmKernels);
    m_preset.SetFilmTyp(1);
    m_preset.m_fFilmIntensity = 1.0f;
    // Null data, a zero width and a negative height each have to be refused. The output is
    // captured just to keep it off the console; its text isn't checked.
    testing::internal::CaptureStdout();
    EXPECT_EQ(m_preset.ProcessFilmType(10, 10, false, nullptr, QSize(10, 10)), -1);
    EXPECT_EQ(m_preset.ProcessFilmType(10, 10, false, m_picture.data(), QSize(0, 10)), -1);
    EXPECT_EQ(m_preset.ProcessFilmType(10, 10, false, m_picture.data(), QSize(10, -2)), -1);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(FilmTypeTest, SameResultOnOneTwoAndEightThreads)
{
    std::vector<uint16_t> reference;
    // The single-threaded result, coming first, becomes the reference for 2 and 8 threads. The
    // picture is rebuilt in each round because Run overwrites it, and otherwise the look would be
    // applied on top of itself.
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        m_picture = fixtures::texturedRGB(kW, kH, 3);
        KernelRecorder rec(kFilmKernels);
        ASSERT_EQ(Run(1, 0.8f, 0.3f), 0);
        if (reference.empty())
            reference = m_picture;
        else
            EXPECT_EQ(m_picture, reference) << threads << " threads";
    }
}

// ---- the film-type table file ---------------------------------------------------------------

class FilmTypeTableTest : public FilmTypeTest {
protected:
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. The QFile
    // closes when it goes out of scope, so the content is on disk before the caller opens the
    // path.
    QString Write(const QByteArray& content, const QString& name = "filmtypes.xml")
    {
        const QString path = m_dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QTemporaryDir m_dir;
};

// Five operators, of which two count as films: "none" and "warm", the latter nested in a group and
// at version 300. The separator, the row with visible="true" and the row with version 301 have to
// be left out.
const QByteArray kSmallTable =
    "<?xml version=\"1.0\"?>\n<filmtypes>\n"
    "<operator name=\"none\" visible=\"1\" version=\"1\" gradation=\"0\" brightness=\"0.5\" contrast=\"0.5\" "
    "saturation=\"0.5\" temperature=\"0.36\" pal_red=\"0.5\" pal_ora=\"0.5\" pal_yel=\"0.5\" pal_grn=\"0.5\" "
    "pal_cya=\"0.5\" pal_blu=\"0.5\" pal_pur=\"0.5\" pal_mag=\"0.5\"/>\n"
    "<operator name=\"Separator A\" visible=\"1\"/>\n"
    "<operator name=\"hidden\" visible=\"true\" gradation=\"0.9\"/>\n"
    "<operator name=\"future\" visible=\"1\" version=\"301\" gradation=\"0.9\"/>\n"
    "<group><operator name=\"warm\" visible=\"1\" version=\"300\" gradation=\"0.25\" brightness=\"x\" "
    "temperature=\"0.5\" infrared=\"0.125\"/></group>\n"
    "</filmtypes>\n";

TEST_F(FilmTypeTableTest, ReadsTheUsedFilmsInFileOrder)
{
    ASSERT_EQ(CPostProcessing::LoadFilmTypeTable(Write(kSmallTable)), 2);
    const QVector<SFilmTypeValues>& t = PostProcessingServices::FilmTypeTable();
    ASSERT_EQ(t.size(), 2);
    // Exact comparison is fine here, as 0.5, 0.25 and 0.125 have exact float representations.
    EXPECT_EQ(t[0][cBrightness], 0.5f);
    EXPECT_EQ(t[0][cDeNoiseSharp], 0.0f);  // missing attribute
    EXPECT_EQ(t[1][cGradation], 0.25f);
    EXPECT_EQ(t[1][cBrightness], 0.0f);  // not a number
    EXPECT_EQ(t[1][cTemperature], 0.5f);
    EXPECT_EQ(t[1][cInfrared], 0.125f);
}

TEST_F(FilmTypeTableTest, BrokenOrMissingFileGivesAnErrorAndNoLook)
{
    // The mismatched case contains a visible operator with values before the wrong closing tag, so
    // it also shows that rows read ahead of an error are not kept.
    struct {
        const char* what;
        QByteArray content;  // empty: no file
        const char* message;
    } const cases[] = {
        {"missing", QByteArray(), "ERROR in filmtypes.xml: cannot open "},
        {"truncated", kSmallTable.left(kSmallTable.size() / 2 + 40), "ERROR in filmtypes.xml: "},
        {"not xml", "gradation=0.5\nbrightness=0.4\n", "ERROR in filmtypes.xml: "},
        {"mismatched", "<a><operator name=\"x\" visible=\"1\" gradation=\"0.9\"></b></a>", " at line 1 column "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is filled first so that finding it empty later proves the failed load cleared
        // it.
        PostProcessingServices::SetFilmTypeTable({Neutral(), Everything()});
        const QString path = c.content.isEmpty() ? m_dir.path() + "/absent.xml" : Write(c.content);
        testing::internal::CaptureStdout();
        EXPECT_EQ(CPostProcessing::LoadFilmTypeTable(path), -1);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_TRUE(PostProcessingServices::FilmTypeTable().isEmpty());

        // The pass then reads the installation's file, which is not there either.
        qputenv("HDRQ_APP_DIR", QFile::encodeName(m_dir.path() + "/noinstall"));
        KernelRecorder rec(kFilmKernels);
        const std::vector<uint16_t> before = m_picture;
        testing::internal::CaptureStdout();
        EXPECT_EQ(Run(1, 1.0f, 0.5f), -1);
        out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("ERROR in filmtypes.xml: cannot open"), std::string::npos) << out;
        EXPECT_NE(out.find("ERROR Filmtype: film type 1"), std::string::npos) << out;
        EXPECT_TRUE(rec.calls().empty());
        EXPECT_EQ(m_picture, before);
        qunsetenv("HDRQ_APP_DIR");
    }
}

TEST_F(FilmTypeTableTest, PassReadsTheInstallationTableWhenNoneIsThere)
{
    // QFile doesn't create directories, so the path has to exist before Write can put the file
    // there.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("app/settings"));
    Write(kSmallTable, "app/settings/filmtypes.xml");
    qputenv("HDRQ_APP_DIR", QFile::encodeName(m_dir.path() + "/app"));
    // The empty table is what makes the pass look for the installed file, below HDRQ_APP_DIR in
    // settings/filmtypes.xml.
    PostProcessingServices::SetFilmTypeTable({});
    KernelRecorder rec(kFilmKernels);
    EXPECT_EQ(Run(1, 1.0f, 0.0f), 0);
    qunsetenv("HDRQ_APP_DIR");
    EXPECT_EQ(PostProcessingServices::FilmTypeTable().size(), 2);
    // Missing attributes and "x" read as 0: palette, brightness, contrast and
    // saturation all at 0 move their stages too.
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"MP_calcPixelHueExpose", "MP_calcPixelColorPalette",
                                                     "MP_calcPixelGradationLagrange", "MP_calcPixelBasicTools",
                                                     "MP_calcPixelColorIntensity", "MP_calcPixelColorTemperature"}));
}

// The film types the installation ships: the first is neutral, every other
// one gives the picture a look of its own.
TEST_F(FilmTypeTableTest, InstalledFilmTypes)
{
    const int films = CPostProcessing::LoadFilmTypeTable(HDRQ_SOURCE_DIR "/installation/settings/filmtypes.xml");
    ASSERT_GE(films, 8);
    const QVector<SFilmTypeValues> table = PostProcessingServices::FilmTypeTable();
    // An exact match, so the shipped neutral row must carry the very numbers of Neutral, including
    // its grain size.
    EXPECT_EQ(table[0], Neutral());

    std::vector<std::vector<uint16_t>> looks;
    for (int film = 0; film < films; ++film) {
        SCOPED_TRACE(film);
        m_picture = fixtures::texturedRGB(kW, kH, 3);
        const std::vector<uint16_t> before = m_picture;
        KernelRecorder rec(kFilmKernels);
        ASSERT_EQ(Run(film, 1.0f, 0.0f), 0);
        if (film == 0) {
            EXPECT_TRUE(rec.calls().empty());
            EXPECT_EQ(m_picture, before);
            continue;
        }
        EXPECT_GE(rec.calls().size(), 3u);
        EXPECT_NE(m_picture, before);
        // Values are plausible controls: strengths and curve points in 0..1.
        for (const SKernelCall& c : rec.calls())
            for (int r = 0; r < MP_MAX_PARAMETER; ++r)
                for (int i = 0; i < 12; ++i) {
                    const float v = c.params.p[r][i];
                    // The one value allowed above 1 is the opacity of 100 at index 1 of a layer
                    // row; the test recognises it by that value.
                    if (!(c.params.p[r][1] == 100.0f && i == 1)) {
                        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << c.name << " row " << r << " value " << i << " = " << v;
                    }
                }
        // Each look is compared with all earlier ones, so after the last film every pair has been
        // checked.
        for (const auto& other : looks) EXPECT_NE(m_picture, other);
        looks.push_back(m_picture);
    }
    // Black-and-white films take the colour out completely.
    bool anyGrey = false;
    // At full intensity a saturation of exactly 0 reaches the kernel as 0; one such film is
    // enough.
    for (const SFilmTypeValues& f : table) anyGrey |= (f[cSaturation] == 0.0f);
    EXPECT_TRUE(anyGrey);
}

}  // namespace
