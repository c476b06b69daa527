// The dock's assistant areas: the optimiser and its learned trends, light
// mood, colour-space adaption, film type, grey conversion and colour tones,
// point of interest, magnifier and its lock, the mode table, the project
// keys, and the passes that read the areas.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

#include "DockTestUtil.h"
#include "EngineFixture.h"
#include "GUI_ComboBox.h"
#include "QZ_Global.h"
#include "core/MP_math.h"
#include "hdrcollapsible.h"
#include "hdrdialogs.h"
#include "hdroperatordock.h"
#include "hdrpositionpicker.h"
#include "hdrslider.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

// An environment that records what the areas hand on.
class AssistEnvironment : public TestEnvironment {
public:
    // The start values of -1 cannot come from the cases below, so a call that never arrived shows
    // up as a mismatch.
    float greyColour = -1.0f, greyStrength = -1.0f;
    int filmTypes = -1;
    int luminanceCalls = 0;
    bool lumAuto = false, lumPerPixel = false;
    int stops = 0, restarts = 0;
    bool mouseOver = false;
    int merges = 0;
    void UpdateHDRIfChanged() override { ++merges; }
    // The pictures before and after processing, three 16-bit values per pixel. The test must size
    // both to w * h * 3, because the getters hand out the bare pointer and the dimensions only. An
    // empty vector is reported as a null pointer, while the width and height are still written.
    std::vector<uint16_t> before, after;
    int w = 0, h = 0;
    void SetAllGreyScale(float c, float s) override
    {
        greyColour = c;
        greyStrength = s;
    }
    void SetAllFilmTypes(int t) override { filmTypes = t; }
    void SetLuminanceAutoMode(bool a, bool p) override
    {
        ++luminanceCalls;
        lumAuto = a;
        lumPerPixel = p;
    }
    void StopAllPreviews() override { ++stops; }
    void CreateAllPreviews(bool) override { ++restarts; }
    bool MouseOverPicture() const override { return mouseOver; }
    unsigned short* GetActualHDRBuffer(int* width, int* height) override
    {
        *width = w;
        *height = h;
        return before.empty() ? nullptr : before.data();
    }
    unsigned short* GetActualPPBuffer(int* width, int* height) override
    {
        *width = w;
        *height = h;
        return after.empty() ? nullptr : after.data();
    }
};

// Fixture for the assistant areas. It puts the recording environment in place of the base
// fixture's one, starts from the engine's load values and counts how often the dock asks for a new
// result. The engine settings are global, so they are reset before and after each test; otherwise
// a mode chosen in one test would reach the next.
class AssistTest : public DockTest {
protected:
    void SetUp() override
    {
        DockTest::SetUp();
        MP_ResetSettingsToLoadValues();
        // The program builds the engine's lookup tables at start; the tone
        // mapping reads them (without them every tone-mapped pixel is 0).
        MP_InitLookupTables();
        // Must follow the base SetUp(), so that m_assist is the environment that stays installed
        // when a test makes its dock.
        PostProcessingDockEnvironment::Set(&m_assist);
        m_assist.user = m_env.user;
    }
    void TearDown() override
    {
        GUI::SetModalAnswer(nullptr);
        // The dock goes first, while m_assist and the counter still exist: its signal is connected
        // to a lambda that uses this fixture, and members of a derived class are destroyed before
        // those of the base.
        m_dock.reset();
        PostProcessingServices::SetDock(nullptr);
        MP_ResetSettingsToLoadValues();
        DockTest::TearDown();
    }
    QString TrendFile() const { return HDRPostProcessingDockWidget::OptimizerTrendFile(); }
    // Writes a trend file with the given group lines.
    void WriteTrends(const QString& body)
    {
        QDir().mkpath(QFileInfo(TrendFile()).absolutePath());
        QFile f(TrendFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(body.toUtf8());
    }
    int Recomputes() const { return m_recomputes; }
    // Builds a dock and counts its recompute requests. The connection is made after construction,
    // so requests sent while the dock is built do not count. The counter is not set back by a
    // second call.
    HDRPostProcessingDockWidget* Make()
    {
        MakeDock();
        QObject::connect(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing,
                         [this] { ++m_recomputes; });
        return m_dock.get();
    }
    // The style sheet of the plain slider inside an HDRSlider, where the groove's colour stops are
    // found; an empty string if there is no such child.
    static QString Groove(HDRSlider* s)
    {
        QSlider* inner = s->findChild<QSlider*>();
        return inner ? inner->styleSheet() : QString();
    }
    AssistEnvironment m_assist;
    int m_recomputes = 0;
};

// ---- the trend store ------------------------------------------------------------------------------

TEST_F(AssistTest, LearnedTrendsFromTheFile)
{
    // Entries k = 0 .. 34 one minute apart; the newest 30 count.
    QString many = "[Gamma]\namount=35\n";
    // The five oldest entries carry 100, the newest 20 and the others 10. Reading even one of the
    // oldest would lift the mean clearly above the expected value.
    for (int k = 0; k < 35; ++k)
        many += QString("%1\\trend=%2\n%1\\timestamp=%3\n").arg(k).arg(k < 5 ? 100 : (k == 34 ? 20 : 10)).arg(1000 + 60 * k);
    // Weights: entry 34 (trend 0.2) 1, entry 5 e^-1, the rest between.
    double S = 0.0, W = 0.0;
    // The expected mean, worked out independently of the dock. An entry's weight is exp(-age /
    // span), where the age is counted from the newest entry and the span is 60 * 29 = 1740
    // seconds, from entry 5 to entry 34. Stored percentages become fractions by the factor 0.01.
    for (int k = 5; k <= 34; ++k) {
        const double w = std::exp(-(60.0 * (34 - k)) / (60.0 * 29));
        S += double(float(k == 34 ? 20 : 10) * 0.01f) * w;
        W += w;
    }
    // Each file with the trend it must give. Equal stamps have a span of 0, and the two entries
    // then weigh the same: (0.10 + 0.20) / 2 = 0.15. The stamps of 3000000000 do not fit a signed
    // 32-bit number; the older entry weighs e^-1, which gives about 0.246. With the newest stamp
    // missing, the result is the 0.1 of the stamped entry. The huge amount must not lead to a loop
    // over all its indices.
    const struct {
        const char* what;
        QString file;
        float expected;
    } cases[] = {
        {"no file", QString(), 0.0f},
        {"one entry of 12", "[Gamma]\namount=1\n0\\trend=12\n0\\timestamp=1700000000\n", 0.12f},
        {"equal stamps 10 and 20", "[Gamma]\namount=2\n0\\trend=10\n0\\timestamp=500\n1\\trend=20\n1\\timestamp=500\n",
         0.15f},
        {"stamps from 2038 on count",
         "[Gamma]\namount=2\n0\\trend=10\n0\\timestamp=3000000000\n1\\trend=30\n1\\timestamp=3000000100\n",
         float((0.1 * std::exp(-1.0) + 0.3) / (std::exp(-1.0) + 1.0))},
        {"35 entries use the newest 30", many, float(S / W)},
        {"newest stamp missing stays finite",
         "[Gamma]\namount=2\n0\\trend=10\n0\\timestamp=900\n1\\trend=30\n", 0.1f},
        {"damaged lines are skipped",
         "[Gamma]\namount=1\n" + QString(100000, 'x') + "\n0\\trend=40\n0\\timestamp=7\n\x01\x02=\n", 0.4f},
        {"a huge amount reads only its window", "[Gamma]\namount=2147483647\n2147483646\\trend=-50\n", 0.0f},
    };
    for (const auto& c : cases) {
        QFile::remove(TrendFile());
        // A null string stands for no file at all, which is different from an empty file; the
        // remove above has then left nothing to read.
        if (!c.file.isNull()) WriteTrends(c.file);
        Make();
        const float got = m_dock->GetSingleTrendFromSettings("Gamma");
        EXPECT_TRUE(std::isfinite(got)) << c.what;
        EXPECT_NEAR(got, c.expected, 1e-5f) << c.what;
        // The dock starts every optimiser at its learned trend.
        EXPECT_NEAR(m_dock->OptimizerOffset(eOptimizerTonwert), c.expected, 1e-5f) << c.what;
        // None of the files has a DeNoise group, and a missing group must give exactly 0,
        // untouched by the entries of Gamma.
        EXPECT_EQ(m_dock->GetSingleTrendFromSettings("DeNoise"), 0.0f) << c.what;
    }
}

TEST_F(AssistTest, SavingAppendsTheOffsetsOfTheSwitchedOnOptimisers)
{
    QFile::remove(TrendFile());
    Make();
    // -0.155 is -15.5 percent. The file keeps whole percents and the fraction is dropped, so -15
    // is stored and -0.15 comes back.
    m_dock->m_afOptimizerOffset[eOptimizerTonwert] = -0.155f;
    // setChecked() changes the state without sending clicked(), so this is only the switched-off
    // state that saving has to respect.
    m_dock->m_apOptimizerButtons[eOptimizerDeNoise]->setChecked(false);
    m_dock->OptimizerDataToSettings();
    QSettings s(TrendFile(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Gamma/amount").toInt(), 1);
    EXPECT_EQ(s.value("Gamma/0/trend").toInt(), -15);
    EXPECT_GT(s.value("Gamma/0/timestamp").toLongLong(), 1600000000LL);
    // Switched off: no entry.
    EXPECT_FALSE(s.contains("DeNoise/amount"));
    // Saving also renews the trend held in memory, and it must agree with what a fresh reading of
    // the file gives.
    EXPECT_NEAR(m_dock->m_afOptimizerTrend[eOptimizerTonwert], -0.15f, 1e-6f);
    EXPECT_NEAR(m_dock->GetSingleTrendFromSettings("Gamma"), -0.15f, 1e-6f);
}

TEST_F(AssistTest, ResetForgetsEveryTrend)
{
    WriteTrends("[Color]\namount=1\n0\\trend=30\n0\\timestamp=5\n");
    Make();
    // The learned 0.3 became the start offset of the colour optimiser, so there is something to
    // reset as soon as the dock is built.
    EXPECT_TRUE(m_dock->m_pOptimizerResetButton->isEnabled());
    m_dock->m_pOptimizerResetButton->click();
    EXPECT_FALSE(QFile::exists(TrendFile()));
    EXPECT_EQ(m_dock->OptimizerOffset(eOptimizerColor), 0.0f);
    EXPECT_FALSE(m_dock->m_pOptimizerResetButton->isEnabled());
    // One request for the whole reset, not one for each optimiser.
    EXPECT_EQ(Recomputes(), 1);
}

// ---- the optimiser area ---------------------------------------------------------------------------

TEST_F(AssistTest, OptimiserGrooveAndResetButton)
{
    // The arguments are the optimum and the slider's value; the band between them is drawn lighter
    // than the groove. Each edge is made sharp by a second stop 0.001 further out: 0.5 gives 0.499
    // and 0.7 gives 0.701. A value above the optimum uses #bfbfbf, one below it #9f9f9f, and the
    // smaller position comes first in both cases, since the stops have to ascend.
    EXPECT_EQ(HDRPostProcessingDockWidget::CalcOptimizeSliderStylesheet(0.5f, 0.7f),
              "stop:0 #5f5f5f, stop:0.499000 #5f5f5f, stop:0.500000 #bfbfbf, stop:0.700000 #bfbfbf, "
              "stop:0.701000 #5f5f5f, stop:1 #5f5f5f");
    EXPECT_EQ(HDRPostProcessingDockWidget::CalcOptimizeSliderStylesheet(0.7f, 0.5f),
              "stop:0 #5f5f5f, stop:0.499000 #5f5f5f, stop:0.500000 #9f9f9f, stop:0.700000 #9f9f9f, "
              "stop:0.701000 #5f5f5f, stop:1 #5f5f5f");
    Make();
    // The button becomes available from an offset of 0.01, one percent, in either direction; 0.009
    // still counts as no offset.
    const struct {
        float offset;
        bool enabled;
    } cases[] = {{0.009f, false}, {0.01f, true}, {-0.01f, true}, {0.0f, false}};
    for (const auto& c : cases) {
        m_dock->m_afOptimizerOffset[eOptimizerScharf] = c.offset;
        // The offset was written straight into the array, which tells no widget, so the button's
        // state has to be renewed by hand.
        m_dock->EnableOptimizerResetButton();
        EXPECT_EQ(m_dock->m_pOptimizerResetButton->isEnabled(), c.enabled) << c.offset;
    }
    // The chain's report: optimum 0.3 with offset 0.8 shows 100 %.
    m_dock->m_afOptimizerOffset[eOptimizerTonwert] = 0.8f;
    m_dock->SetOptimizeGammaSliderValueF(0.3f);
    EXPECT_EQ(m_dock->m_apOptimizerSliders[eOptimizerTonwert]->GetValueInt(), 100);
    // 0.3 + 0.8 = 1.1 is limited to 100 percent for the slider. In the groove the band ends at
    // 0.99, so that its outer stop at 0.991 still lies before the closing stop at 1.
    EXPECT_TRUE(Groove(m_dock->m_apOptimizerSliders[eOptimizerTonwert])
                    .contains(HDRPostProcessingDockWidget::CalcOptimizeSliderStylesheet(0.3f, 0.99f)));
}

TEST_F(AssistTest, OptimiserTogglesOffsetsAndAllButtons)
{
    Make();
    HDRSlider* gamma = m_dock->m_apOptimizerSliders[eOptimizerTonwert];
    m_dock->SetOptimizeGammaSliderValueF(0.45f);
    gamma->SetValueInt(60);
    // SetValueInt() alone asks for no new result, as the count of one below shows; the signal sent
    // here stands for the user's movement. The offset is then the slider's value less the optimum:
    // 0.60 - 0.45 = 0.15.
    emit gamma->valueUpdated();
    EXPECT_NEAR(m_dock->OptimizerOffset(eOptimizerTonwert), 0.15f, 1e-5f);
    EXPECT_EQ(Recomputes(), 1);
    // Off and on again: the learned trend (0) replaces the offset.
    m_dock->m_apOptimizerButtons[eOptimizerTonwert]->click();
    EXPECT_FALSE(m_dock->OptimizerButton(eOptimizerTonwert));
    // isVisibleTo() answers whether the slider would be seen if the dock were shown, so the dock
    // need not be on the screen.
    EXPECT_FALSE(gamma->isVisibleTo(m_dock.get()));
    m_dock->m_apOptimizerButtons[eOptimizerTonwert]->click();
    EXPECT_EQ(m_dock->OptimizerOffset(eOptimizerTonwert), 0.0f);
    m_dock->m_pOptimizerAllOffButton->click();
    for (int i = 0; i < eOptimizerStepCount; ++i) EXPECT_FALSE(m_dock->OptimizerButton(EOptimizerStep(i)));
    EXPECT_TRUE(m_dock->m_pOptimizerAllOffButton->isChecked());
    EXPECT_FALSE(m_dock->m_pOptimizerAllOnButton->isChecked());
    m_dock->m_pOptimizerAllOnButton->click();
    for (int i = 0; i < eOptimizerStepCount; ++i) EXPECT_TRUE(m_dock->OptimizerButton(EOptimizerStep(i)));
    m_dock->m_pOptimizerTypeComboBox->setCurrentIndex(7);
    EXPECT_EQ(m_dock->OptimizerType(), 7);
    // One request each for the slider, switching off, switching on, all off, all on and the type.
    // The two buttons for all optimisers must not send one request per optimiser.
    EXPECT_EQ(Recomputes(), 6);
}

// ---- light mood, colour-space adaption ---------------------------------------------------------------

TEST_F(AssistTest, LightMoodButtonsAndDetailProtection)
{
    Make();
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    // A click on the chosen mood must neither uncheck it nor cause work.
    m_dock->m_apLightMoodButtons[0]->click();  // already chosen
    EXPECT_EQ(Recomputes(), 0);
    EXPECT_TRUE(m_dock->m_apLightMoodButtons[0]->isChecked());
    m_dock->m_apLightMoodButtons[2]->click();
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 2);
    EXPECT_EQ(Recomputes(), 1);
    EXPECT_EQ(m_assist.restarts, 1);
    m_dock->m_pEdgeProtectSlider->SetValueF(0.5f);
    emit m_dock->m_pEdgeProtectSlider->valueUpdated();
    // The slider's 0.5 gives 1 - 0.7 * 0.5^0.4, about 0.469. At 0 the exponent is 1.
    EXPECT_NEAR(MP_UI_GetTMEdgeProtectExponent(), 1.0f - 0.7f * std::pow(0.5f, 0.4f), 1e-5f);
    // Detail protection leaves the previews alone; only the change of mood has restarted them.
    EXPECT_EQ(m_assist.restarts, 1);
}

TEST_F(AssistTest, ColourSpaceAdaptionSetsEngineAndOptions)
{
    Make();
    // Row 2 adapts automatically and per pixel, row 1 automatically for the whole picture, row 0
    // not at all. Only row 2 sets the engine's per-pixel mode; the two flags go to the
    // environment. Neighbouring cases use different rows, because a combo box sends no change when
    // its current row is set again.
    const struct {
        int index;
        int engine;
        bool automatic, perPixel;
    } cases[] = {{2, 4641, true, true}, {0, 0, false, false}, {1, 0, true, false}};
    for (const auto& c : cases) {
        m_dock->m_pSCAComboBox->setCurrentIndex(c.index);
        EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), c.engine) << c.index;
        EXPECT_EQ(m_assist.lumAuto, c.automatic) << c.index;
        EXPECT_EQ(m_assist.lumPerPixel, c.perPixel) << c.index;
    }
}

// ---- grey conversion and colour tones -----------------------------------------------------------------

TEST_F(AssistTest, GreyFiltersAndToneColours)
{
    Make();
    // The reset takes back the strength but keeps the colour of the filter chosen last: after
    // button 5 it hands on 0.5 with strength 0. Button 0 gives the same pair and likewise leaves
    // nothing to reset.
    const struct {
        int button;  // 8: reset
        float colour, strength;
        bool resetEnabled;
    } cases[] = {{1, 0.0f, 1.0f / 3.0f, true}, {5, 0.5f, 1.0f / 3.0f, true}, {8, 0.5f, 0.0f, false},
                 {0, 0.5f, 0.0f, false}};
    // click() does nothing on a disabled button, and the reset button is disabled while no filter
    // acts, so the button is enabled first.
    for (const auto& c : cases) {
        (c.button == 8 ? m_dock->m_pGreyResetButton : m_dock->m_apGreyFilterButtons[c.button])->setEnabled(true);
        (c.button == 8 ? m_dock->m_pGreyResetButton : m_dock->m_apGreyFilterButtons[c.button])->click();
        EXPECT_NEAR(m_assist.greyColour, c.colour, 1e-6f) << c.button;
        EXPECT_NEAR(m_assist.greyStrength, c.strength, 1e-6f) << c.button;
        EXPECT_EQ(m_dock->m_pGreyResetButton->isEnabled(), c.resetEnabled) << c.button;
    }
    // Toning groove at hue 0 and 180.
    const struct {
        int hue;
        const char* stops;
    } tones[] = {{0, "stop:0.0 #959292, stop:1.0 #fc1818"}, {180, "stop:0.0 #909494, stop:1.0 #11b3b3"}};
    for (const auto& t : tones) {
        m_dock->m_pColorTonesAngleSlider->SetValueInt(t.hue);
        // The groove runs from a nearly grey tint to the full tone of the chosen hue: red at 0,
        // cyan at 180. It is rebuilt explicitly here, after the angle was set from code.
        m_dock->SetColorTonesSaturationSliderStylesheet();
        EXPECT_TRUE(Groove(m_dock->m_pColorTonesSaturationSlider).contains(t.stops)) << t.hue;
    }
    // Moving the hue alone chooses no toning; the mode is 0 until one of the buttons is chosen.
    EXPECT_EQ(m_dock->GetColorTonesMode(), 0);
    m_dock->m_apColorTonesButtons[1]->click();
    EXPECT_EQ(m_dock->m_pColorTonesOpacitySlider->GetValueInt(), 75);
    EXPECT_EQ(m_dock->m_pColorTonesAngleSlider->GetValueInt(), 234);
    EXPECT_TRUE(m_dock->m_pColorTonesResetButton->isEnabled());
    // The colour-tones inputs: the button's number and its preset's opacity
    // and saturation as fractions.
    const struct {
        int button;
        float intensity, saturation;
    } presets[] = {{2, 0.75f, 0.75f}, {6, 0.6f, 0.4f}, {8, 0.5f, 0.35f}};
    // Button numbers start at 1 and the array at 0, hence the subtraction. The first row clicks
    // button 2, which is already chosen, and it must stay chosen. The tolerance of 0.006 leaves
    // room for values rounded to whole percents.
    for (const auto& p : presets) {
        m_dock->m_apColorTonesButtons[p.button - 1]->click();
        EXPECT_EQ(m_dock->GetColorTonesMode(), p.button);
        EXPECT_NEAR(m_dock->GetColorTonesIntensity(), p.intensity, 0.006f) << p.button;
        EXPECT_NEAR(m_dock->GetColorTonesSaturation(), p.saturation, 0.006f) << p.button;
    }
    m_dock->m_pColorTonesResetButton->click();
    EXPECT_EQ(m_dock->GetColorTonesMode(), 0);
    EXPECT_FLOAT_EQ(m_dock->GetColorTonesIntensity(), 0.0f);
}

// ---- point of interest and magnifier ----------------------------------------------------------------

TEST_F(AssistTest, PointOfInterestDefaultsAndSwitch)
{
    Make();
    int active = -1;
    float x = 0, y = 0, size = 0;
    MP_UI_GetPOIData(&active, &x, &y, &size);
    EXPECT_EQ(active, 0);
    // The start size is handed to the engine as a fraction, 90 / 190, about 0.474.
    EXPECT_NEAR(size, 90.0f / 190.0f, 1e-4f);
    EXPECT_FALSE(m_dock->m_pPOIResetButton->isEnabled());
    EXPECT_TRUE(m_dock->m_pPOIOnSaveButton->isChecked());
    m_dock->m_pPOIActiveButton->click();
    MP_UI_GetPOIData(&active, &x, &y, &size);
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(m_dock->m_pPOIPicker->isVisibleTo(m_dock.get()));
    EXPECT_EQ(Recomputes(), 1);
    // For saving, the engine's switch goes off and comes back on afterwards. The two calls
    // together add a single request, which makes the count 2 after the one from the button.
    m_dock->PreparePOIforSaveImage(false);
    MP_UI_GetPOIData(&active, &x, &y, &size);
    EXPECT_EQ(active, 0);
    m_dock->RecoverPOIforSaveImage(true);
    MP_UI_GetPOIData(&active, &x, &y, &size);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(Recomputes(), 2);
}

TEST_F(AssistTest, MagnifierPaintsBothHalvesAndBlackBeyondANarrowPicture)
{
    Make();
    // A picture narrower than the window: the window starts left of it, so
    // its columns lie at the right end and the rest is black.
    const struct {
        // The left half shows the picture before processing and the right half the one after it,
        // so x 60 reads 65535 as 255 and x 200 reads 32768 as 128. With 100 columns at the right
        // end of a view 262 wide, the picture begins at column 162: x 60 is black and x 200 still
        // lies in the picture.
        int width;
        int x;
        int red;
    } cases[] = {{100, 60, 0}, {100, 200, 128}, {400, 60, 255}, {400, 200, 128}};
    for (const auto& c : cases) {
        m_assist.w = c.width;
        m_assist.h = 300;
        m_assist.before.assign(size_t(c.width * 300 * 3), 65535);
        m_assist.after.assign(size_t(c.width * 300 * 3), 32768);
        m_dock->UpdateRadarLabel(0.5f, 0.5f);
        const QImage shot = m_dock->m_pRadarLabel->pixmap().toImage();
        // An ASSERT, because the pixels read below must lie inside an image of this size.
        ASSERT_EQ(shot.size(), QSize(262, 196));
        EXPECT_EQ(qRed(shot.pixel(c.x, 100)), c.red) << c.width << " " << c.x;
        // The black area has to be opaque too, not just empty pixels of the pixmap.
        EXPECT_EQ(qAlpha(shot.pixel(c.x, 100)), 255);
    }
    // (0.3, 0) keeps the view but records the position.
    m_dock->UpdateRadarLabel(0.3f, 0.0f);
    EXPECT_EQ(m_dock->m_afRadarActual[0], 0.5f);
    EXPECT_EQ(m_dock->m_afRadarLast[0], 0.3f);
}

TEST_F(AssistTest, LockKeyWorksOnlyOverThePicture)
{
    Make();
    m_dock->show();
    // The key needs both conditions, a visible dock and the mouse over the picture; each of the
    // first two cases lacks one.
    const struct {
        bool visible, over;
        bool locked;
    } cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        // OnRadarLock() toggles, so each case has to start unlocked.
        m_dock->m_bRadarLocked = false;
        m_dock->setVisible(c.visible);
        m_assist.mouseOver = c.over;
        m_dock->OnRadarLock();
        EXPECT_EQ(m_dock->m_bRadarLocked, c.locked) << c.visible << c.over;
    }
    // Locked: the mouse no longer moves the view; unlocking jumps to it.
    m_dock->UpdateRadarLabel(0.8f, 0.8f);
    EXPECT_EQ(m_dock->m_afRadarActual[0], 0.5f);
    // The last case left the dock visible and the mouse over the picture, so the key works again
    // here. The position was recorded while the view stood still, and the view now takes it over.
    m_dock->OnRadarLock();
    EXPECT_FALSE(m_dock->m_bRadarLocked);
    EXPECT_FLOAT_EQ(m_dock->m_afRadarActual[0], 0.8f);
}

// ---- the mode table -------------------------------------------------------------------------------------

TEST_F(AssistTest, ModesShowTheirAreas)
{
    Make();
    // isVisible() is true only for widgets whose window is shown, so the table cannot be checked
    // on a hidden dock.
    m_dock->show();
    struct SRow {
        QWidget* w;
        bool finish, expert;
    };
    // The areas with two false entries appear in neither mode. The magnifier, the point of
    // interest and the algorithm area appear in both.
    const SRow rows[] = {{m_dock->m_pPOIArea, true, true},
                         {m_dock->m_pHDRAlgorithmArea, true, true},
                         {m_dock->m_pSCAArea, true, false},
                         {m_dock->m_pMultipleTonemappingArea, true, false},
                         {m_dock->m_pOptimizerArea, true, false},
                         {m_dock->m_pSelectivePainterArea, true, false},
                         {m_dock->m_pStencilArea, true, false},
                         {m_dock->m_pExpertInfoArea, false, true},
                         {m_dock->m_pGreyConversionArea, false, false},
                         {m_dock->m_pFilmtypeArea, false, false},
                         {m_dock->m_pStructureArea, false, false},
                         {m_dock->m_pWebAnimArea, false, false},
                         {m_dock->m_pColorTonesArea, false, false},
                         {m_dock->m_pRadarSection, true, true}};
    // Expert comes second on purpose: the checks after the loop look into the information area,
    // which only that mode shows.
    for (bool expert : {false, true}) {
        (expert ? m_dock->m_pExpertButton : m_dock->m_pFinishButton)->click();
        for (const SRow& r : rows)
            EXPECT_EQ(r.w->isVisible(), expert ? r.expert : r.finish)
                << (r.w->inherits("QGroupBox") ? qobject_cast<QGroupBox*>(r.w)->title().toStdString() : "Lupe")
                << " expert " << expert;
    }
    // The optimiser line shows in the information area; clearing it
    // switches the optimisers off.
    EXPECT_TRUE(m_dock->m_apInfoLines[2][1]->isVisible());
    EXPECT_FALSE(m_dock->m_pInfoNothingLabel->isVisible());
    // Entry 2 of an information line is its clear button, entry 1 another widget that shows with
    // the line. The optimiser line was the only one, so the label for an empty list takes its
    // place.
    qobject_cast<QPushButton*>(m_dock->m_apInfoLines[2][2])->click();
    EXPECT_FALSE(m_dock->OptimizerButton(eOptimizerTonwert));
    EXPECT_TRUE(m_dock->m_pInfoNothingLabel->isVisible());
}

// ---- project keys ---------------------------------------------------------------------------------------

TEST_F(AssistTest, ProjectKeysRoundTripAndBadRowsKeepTheCurrentOne)
{
    Make();
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // The file was opened only to obtain a unique name. Closing it leaves it on disk for
    // QSettings, and it is deleted together with the object.
    file.close();
    m_dock->m_pOptimizerTypeComboBox->setCurrentIndex(4);
    m_dock->m_pSCAComboBox->setCurrentIndex(2);
    m_dock->m_afOptimizerOffset[eOptimizerColor] = 0.25f;
    m_dock->m_apOptimizerButtons[eOptimizerScharf]->setChecked(false);
    m_dock->m_apLightMoodButtons[1]->click();
    m_dock->m_pPOIActiveButton->click();
    {
        // The block matters: QSettings writes its values out when it is destroyed, before the next
        // dock reads the file.
        QSettings s(file.fileName(), QSettings::IniFormat);
        m_dock->SaveProject(s, QString());
    }
    // A new dock, so that the widgets cannot simply still hold the values chosen above.
    Make();
    {
        QSettings s(file.fileName(), QSettings::IniFormat);
        m_dock->LoadProject(s, QString());
    }
    EXPECT_EQ(m_dock->m_pOptimizerTypeComboBox->currentIndex(), 4);
    EXPECT_EQ(m_dock->m_pSCAComboBox->currentIndex(), 2);
    EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 4641);
    EXPECT_FLOAT_EQ(m_dock->OptimizerOffset(eOptimizerColor), 0.25f);
    EXPECT_FALSE(m_dock->OptimizerButton(eOptimizerScharf));
    EXPECT_TRUE(m_dock->m_apLightMoodButtons[1]->isChecked());
    EXPECT_TRUE(m_dock->m_pPOIActiveButton->isChecked());

    // A row above the list, a negative one and a text. Converting the text to a number gives 0,
    // which would be a valid row, so keeping row 4 shows that the failed conversion was noticed.
    // The entries stay in the file, so the later cases load the bad adaption row as well.
    const struct {
        const char* key;
        QVariant value;
    } bad[] = {{"PostProcessingDock/ScaSelectIndex", 99}, {"PostProcessingDock/OptimizeType", -3},
               {"PostProcessingDock/OptimizeType", "x"}};
    for (const auto& b : bad) {
        {
            QSettings s(file.fileName(), QSettings::IniFormat);
            s.setValue(b.key, b.value);
        }
        QSettings s(file.fileName(), QSettings::IniFormat);
        m_dock->LoadProject(s, QString());
        EXPECT_EQ(m_dock->m_pOptimizerTypeComboBox->currentIndex(), 4) << b.key;
        EXPECT_EQ(m_dock->m_pSCAComboBox->currentIndex(), 2) << b.key;
        // A second file, because saving into the first would replace the bad entries. It is not a
        // temporary file object and has to be removed by hand after the loop.
        QSettings out(file.fileName() + "2", QSettings::IniFormat);
        m_dock->SaveProject(out, QString());
        EXPECT_GE(out.value("PostProcessingDock/ScaSelectIndex").toInt(), 0);
        EXPECT_GE(out.value("PostProcessingDock/OptimizeType").toInt(), 0);
    }
    QFile::remove(file.fileName() + "2");

    // No light keys: daylight and exponent 1.
    QTemporaryFile empty;
    ASSERT_TRUE(empty.open());
    empty.close();
    QSettings s(empty.fileName(), QSettings::IniFormat);
    // Missing light keys go back to the defaults, unlike the bad rows above that keep the current
    // choice: mood 1 was chosen until here.
    m_dock->LoadProject(s, QString());
    EXPECT_TRUE(m_dock->m_apLightMoodButtons[0]->isChecked());
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExponent(), 1.0f);
}

// ---- through the real pass --------------------------------------------------------------------------------

// A picture processed by a preset's pass with the dock installed, as the
// main window runs it for the shown image.
std::vector<uint16_t> processed(int w, int h, const QVector<SOperator>& chain)
{
    // A soft picture: gradients with a faint texture, so that clarity has
    // room to act.
    std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // A reference, so the texture's value is read before it is overwritten. The sum
                // stays below 15000 + 30000 + 8000 + 6000 + 5461 = 64461 and cannot wrap around in
                // 16 bits.
                uint16_t& v = picture[size_t(y * w + x) * 3 + size_t(c)];
                v = uint16_t(15000 + 30000 * x / w + 8000 * y / h + 3000 * c + v / 12);
            }
    EXPECT_EQ(CPostProcessing::InitBuffer(picture.data(), QSize(w, h), QSize(w, h), false), 0);
    CPostProcessing preset;
    preset.m_vOperators = chain;
    preset.m_bModified = true;
    EXPECT_EQ(preset.Process(unsigned(w), unsigned(h), false), 0);
    const uint16_t* b = CPostProcessing::GetBuffer();
    // The result belongs to the shared buffer, so it has to be copied before that is deleted.
    std::vector<uint16_t> out(b, b + size_t(w) * size_t(h) * 3);
    CPostProcessing::DeleteBuffer();
    return out;
}

constexpr int kW = 320, kH = 240;

TEST_F(AssistTest, AreasChangeTheNextResult)
{
    Make();
    MP_UI_SetIdealThreadCount(4);
    // Every optimiser off: the reference of the optimiser cases.
    m_dock->SetAllOptimizerButtonsInActive();
    const QVector<SOperator> none;
    const std::vector<uint16_t> plain = processed(kW, kH, none);
    // Two equal runs must agree bit for bit; without that the comparisons for difference below
    // would prove nothing.
    EXPECT_EQ(plain, processed(kW, kH, none));

    // One optimiser step changes the picture and reports its optimum.
    m_dock->m_apOptimizerButtons[eOptimizerKlarheit]->click();
    const std::vector<uint16_t> clarity = processed(kW, kH, none);
    EXPECT_NE(clarity, plain);
    // The light mood changes the clarity the pass finds (and reports).
    const float daylightOptimum = m_dock->m_afOptimizerOptimum[eOptimizerKlarheit];
    m_dock->m_apLightMoodButtons[2]->click();
    // Only the reported optimum is of interest here, so the picture is dropped.
    processed(kW, kH, none);
    EXPECT_GT(m_dock->m_afOptimizerOptimum[eOptimizerKlarheit], daylightOptimum + 0.05f);
    m_dock->m_apLightMoodButtons[0]->click();
    // Back in daylight the result is exactly the earlier one: the mood leaves nothing behind.
    EXPECT_EQ(processed(kW, kH, none), clarity);
    // An offset moves the result away from the optimum.
    m_dock->SetAllOptimizerButtonsInActive();
    m_dock->m_apOptimizerButtons[eOptimizerColor]->click();
    const std::vector<uint16_t> colour = processed(kW, kH, none);
    EXPECT_NE(colour, plain);
    // Written directly, without a signal; the next pass reads the dock's offset when it runs.
    m_dock->m_afOptimizerOffset[eOptimizerColor] = -0.3f;
    EXPECT_NE(processed(kW, kH, none), colour);
    // The optimiser type changes the tonal value's look.
    m_dock->SetAllOptimizerButtonsInActive();
    m_dock->m_apOptimizerButtons[eOptimizerTonwert]->click();
    const std::vector<uint16_t> natural = processed(kW, kH, none);
    m_dock->m_pOptimizerTypeComboBox->setCurrentIndex(7);
    EXPECT_NE(processed(kW, kH, none), natural);
    m_dock->SetAllOptimizerButtonsInActive();

}

// Luminance statistics of a processed picture: mean, spread and the mean of
// its brightest tenth.
struct SLuminance {
    // All three are in the 16-bit scale of the picture, 0 to 65535; the spread is the standard
    // deviation.
    double mean = 0.0, spread = 0.0, highlights = 0.0;
};
// Needs at least ten pixels, since the brightest tenth is counted with an integer division; the
// 320 x 240 pictures used here give 7680 of 76800. The three weights add up to 1, so a grey pixel
// keeps its value.
SLuminance luminanceOf(const std::vector<uint16_t>& rgb)
{
    std::vector<double> l(rgb.size() / 3);
    for (size_t i = 0; i < l.size(); ++i)
        l[i] = 0.2125 * rgb[3 * i] + 0.7154 * rgb[3 * i + 1] + 0.0721 * rgb[3 * i + 2];
    SLuminance r;
    for (double v : l) r.mean += v;
    r.mean /= double(l.size());
    for (double v : l) r.spread += (v - r.mean) * (v - r.mean);
    r.spread = std::sqrt(r.spread / double(l.size()));
    // Sorting comes after the mean and the spread, which do not depend on the order, and puts the
    // brightest pixels at the end.
    std::sort(l.begin(), l.end());
    const size_t top = l.size() / 10;
    for (size_t i = l.size() - top; i < l.size(); ++i) r.highlights += l[i];
    r.highlights /= double(top);
    return r;
}

// Fills the parameter's values from index 0 on; the rest keep what SParameter starts with. The
// list must not be longer than pfValues.
SParameter parameterOf(int type, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = type;
    int i = 0;
    for (float v : values) p.pfValues[i++] = v;
    return p;
}

// Dusk and night repeat the chain's tone mapping over the result: each step
// compresses the light further, so the picture loses spread and its
// highlights come down. Daylight gives the plain picture back.
TEST_F(AssistTest, LightMoodChangesTheToneMappedPicture)
{
    Make();
    MP_UI_SetIdealThreadCount(4);
    m_dock->SetAllOptimizerButtonsInActive();
    SOperator tm;
    tm.sKernel = "MP_calcPixelTMmeanlog";
    tm.sName = "Tonemapping Mittelwert";
    // The chain's only step. The parameters are given by position, so their order must be kept.
    // The spline is six pairs of x and y, with x from 0 to 1 in steps of 0.2 and y at 1
    // throughout.
    tm.vParameters = {parameterOf(ePARAM_SLIDER, {0.0f}),
                      parameterOf(ePARAM_SLIDER, {0.6f}),
                      parameterOf(ePARAM_SLIDER, {0.3f}),
                      parameterOf(ePARAM_SLIDER, {0.0f}),
                      parameterOf(ePARAM_SLIDER, {0.0f}),
                      parameterOf(ePARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}),
                      parameterOf(ePARAM_LAYER, {0, 100}),
                      parameterOf(ePARAM_GEO, {0})};
    const QVector<SOperator> chain{tm};
    const std::vector<uint16_t> untouched = processed(kW, kH, {});
    const std::vector<uint16_t> daylight = processed(kW, kH, chain);
    EXPECT_NE(daylight, untouched);
    const SLuminance day = luminanceOf(daylight);
    // Stops here if the tone mapping gives a black picture: its spread would be 0 and no mood
    // could reduce it further.
    ASSERT_GT(day.mean, 10000.0);  // a picture, not black

    SLuminance previous = day;
    const struct {
        int button;
        const char* name;
    } moods[] = {{1, "Dämmerung"}, {2, "Nacht"}};
    for (const auto& m : moods) {
        // Compared as a difference, because the counter runs through the whole test.
        const int before = Recomputes();
        m_dock->m_apLightMoodButtons[m.button]->click();
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), m.button) << m.name;
        EXPECT_EQ(Recomputes(), before + 1) << m.name;
        const SLuminance now = luminanceOf(processed(kW, kH, chain));
        // Measurably: more than 5 % less spread than the mood before.
        EXPECT_LT(now.spread, 0.95 * previous.spread) << m.name;
        EXPECT_LT(now.highlights, previous.highlights - 1000.0) << m.name;
        EXPECT_GT(now.mean, 10000.0) << m.name;
        // Night is measured against dusk and not against daylight, so each step has to compress
        // further than the one before.
        previous = now;
    }
    m_dock->m_apLightMoodButtons[0]->click();
    EXPECT_EQ(processed(kW, kH, chain), daylight);
}

TEST_F(AssistTest, FilmTypeListAndItsPass)
{
    // A table of a neutral film, a separator and a film with a look.
    QTemporaryDir dir;
    const QString path = dir.path() + "/filmtypes.xml";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<filmtypes>\n<operator visible=\"1\" name=\"kein Film\" brightness=\"0.5\" contrast=\"0.5\" "
            "saturation=\"0.5\" temperature=\"0.36\" grainstrength=\"0\" pal_red=\"0.5\" pal_ora=\"0.5\" "
            "pal_yel=\"0.5\" pal_grn=\"0.5\" pal_cya=\"0.5\" pal_blu=\"0.5\" pal_pur=\"0.5\" pal_mag=\"0.5\"/>\n"
            "<operator visible=\"1\" name=\"--Separator--\"/>\n"
            "<operator visible=\"1\" name=\"Velvet\" brightness=\"0.5\" contrast=\"0.7\" saturation=\"0.9\" "
            "temperature=\"0.36\" grainstrength=\"0.3\" pal_red=\"0.5\" pal_ora=\"0.5\" pal_yel=\"0.5\" "
            "pal_grn=\"0.5\" pal_cya=\"0.5\" pal_blu=\"0.5\" pal_pur=\"0.5\" pal_mag=\"0.5\"/>\n</filmtypes>\n");
    // Closing writes the buffered text out, so that the loader finds the whole table.
    f.close();
    Make();
    m_dock->SetAllOptimizerButtonsInActive();
    QVector<CPostProcessing::SFilmTypeRow> rows;
    // The result counts the films, 2, while the rows include the separator, 3.
    ASSERT_EQ(CPostProcessing::LoadFilmTypeTable(path, &rows), 2);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].separator);
    // The dock's list holds the installation's table; put the test table in.
    GUI::CComboBox* combo = m_dock->m_pFilmTypeComboBox;
    // Filling the list must not choose a film, so its signals are held back until the rows are
    // complete.
    combo->blockSignals(true);
    combo->clear();
    combo->addItem("kein Film", 0);
    combo->insertSeparator(1);
    // The item data carries the film's number. The separator takes a row but no number, so Velvet
    // is row 2 and film 1.
    combo->addItem("Velvet", 1);
    combo->blockSignals(false);
    combo->setCurrentIndex(0);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemData(1, Qt::UserRole).toInt(), 0);

    const QVector<SOperator> none;
    const std::vector<uint16_t> plain = processed(kW, kH, none);
    // Choosing the row has to reach the dock, the environment and the grain slider, here with the
    // table's 0.3, and then the next pass.
    combo->setCurrentIndex(2);
    EXPECT_EQ(m_dock->FilmTyp(), 1);
    EXPECT_EQ(m_assist.filmTypes, 1);
    EXPECT_TRUE(m_dock->m_pFilmTypeResetButton->isEnabled());
    EXPECT_NEAR(m_dock->FilmGrain(), 0.3f, 0.006f);
    EXPECT_NE(processed(kW, kH, none), plain);
    // The film line's clear button chooses no film type.
    m_dock->RecalcExpertInfoArea();
    qobject_cast<QPushButton*>(m_dock->m_apInfoLines[1][2])->click();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(m_dock->FilmTyp(), 0);
    // No film type gives exactly the plain picture again, so neither the look nor the grain
    // remains.
    EXPECT_EQ(processed(kW, kH, none), plain);
}

}  // namespace

namespace {

TEST_F(AssistTest, HDRAlgorithmAreaMirrorsTheOperatorDock)
{
    // Made before the dock, so that the area finds the algorithms while it is built.
    std::unique_ptr<HDROperatorDockWidget> op(new HDROperatorDockWidget("HDR Algorithmen", nullptr));
    Make();
    ASSERT_GT(op->GetHDRAlgorithmAmount(), 2);
    EXPECT_EQ(m_dock->m_pHDRAlgorithmCombo->count(), op->GetHDRAlgorithmAmount());
    EXPECT_EQ(m_dock->m_pFusionMetricCombo->count(), op->m_pFusionMetricComboBox->count());
    // Integral fusion at the start: clicking its button again changes nothing.
    op->m_pFusionComboBox->setCurrentIndex(1);
    // Brings the mode buttons in line with the list, so that the click below meets a button that
    // is already chosen.
    op->SetHdrFusionButtonState();
    m_dock->m_pHDRMode2Button->click();
    EXPECT_TRUE(m_dock->m_pHDRMode2Button->isChecked());
    EXPECT_EQ(Recomputes(), 0);
    // Discrete fusion: both docks hide the metric row.
    m_dock->m_pHDRMode1Button->click();
    // Row 0 of the operator dock's list is discrete fusion and row 1 integral fusion. The click in
    // the area works through that list, and both docks must then agree.
    EXPECT_EQ(op->m_pFusionComboBox->currentIndex(), 0);
    EXPECT_TRUE(m_dock->m_pHDRMode1Button->isChecked());
    EXPECT_FALSE(m_dock->m_pHDRMode2Button->isChecked());
    EXPECT_TRUE(m_dock->m_pFusionMetricCombo->isHidden());
    EXPECT_TRUE(m_dock->m_pFusionMetricBrowserButton->isHidden());
    EXPECT_TRUE(op->m_pFusionMetricComboBox->isHidden());
    EXPECT_EQ(Recomputes(), 1);
    EXPECT_EQ(m_assist.restarts, 1);
    // The algorithm list selects the operator dock's operator.
    m_dock->m_pHDRAlgorithmCombo->setCurrentIndex(2);
    EXPECT_EQ(op->GetCurrentHDRAlgorithmIndex(), 2);
    EXPECT_EQ(Recomputes(), 2);
    // The operator dock's metric reaches the area's list without a refresh.
    op->m_pFusionMetricComboBox->setCurrentIndex(1);
    EXPECT_EQ(m_dock->m_pFusionMetricCombo->currentIndex(), 1);
    // Mirroring a value only changes the display; the area does not ask for a new result of its
    // own.
    EXPECT_EQ(Recomputes(), 2);
    // The operator dock is local and ends with this function, before TearDown(), so the dock that
    // mirrors it is destroyed first.
    m_dock.reset();
}

// A dock made before the operator dock finds the lists empty while it is
// built; it fills them when it is shown. An operator dock that outlives the
// post-processing dock no longer mirrors into it.
TEST_F(AssistTest, HDRAlgorithmListsFollowAnOperatorDockMadeLater)
{
    Make();
    EXPECT_EQ(m_dock->m_pHDRAlgorithmCombo->count(), 0);
    std::unique_ptr<HDROperatorDockWidget> op(new HDROperatorDockWidget("HDR Algorithmen", nullptr));
    ASSERT_GT(op->GetHDRAlgorithmAmount(), 2);
    // Chosen before the dock is shown, so the filled list must also take over the current row and
    // not start at 0.
    op->SetOperatorByIndex(2);
    m_dock->show();
    ASSERT_EQ(m_dock->m_pHDRAlgorithmCombo->count(), op->GetHDRAlgorithmAmount());
    for (int i = 0; i < op->GetHDRAlgorithmAmount(); ++i)
        EXPECT_EQ(m_dock->m_pHDRAlgorithmCombo->itemText(i), op->GetHDRAlgorithmText(i));
    EXPECT_EQ(m_dock->m_pHDRAlgorithmCombo->currentIndex(), 2);
    EXPECT_EQ(m_dock->m_pFusionMetricCombo->count(), op->m_pFusionMetricComboBox->count());
    EXPECT_EQ(Recomputes(), 0);  // filling chooses nothing
    // Shown again: nothing doubles.
    m_dock->hide();
    m_dock->show();
    EXPECT_EQ(m_dock->m_pHDRAlgorithmCombo->count(), op->GetHDRAlgorithmAmount());

    m_dock.reset();
    // The global pointer has to be cleared with the dock; the operator dock lives on, and its next
    // click must find no dock to mirror into.
    EXPECT_EQ(g_pHDRPostProcessingDockWidget, nullptr);
    op->m_pHDRMode1Button->click();  // mirrors into no dock
    EXPECT_TRUE(op->m_pHDRMode1Button->isChecked());
}

TEST_F(AssistTest, StructureTypesRememberTheirValues)
{
    Make();
    m_dock->setStructureType(8);
    // Type 8 uses three sliders; the fourth is hidden, named as empty and given a dark colour.
    // Visibility is asked relative to the area, because the area itself is hidden in both modes.
    EXPECT_TRUE(m_dock->m_apStructureSliders[2]->isVisibleTo(m_dock->m_pStructureArea));
    EXPECT_FALSE(m_dock->m_apStructureSliders[3]->isVisibleTo(m_dock->m_pStructureArea));
    // Looks for the name among the labels inside the slider.
    auto named = [](HDRSlider* slider, const QString& name) {
        for (QLabel* l : slider->findChildren<QLabel*>())
            if (l->text() == name) return true;
        return false;
    };
    EXPECT_TRUE(named(m_dock->m_apStructureSliders[0], "hohe Schärfe"));
    EXPECT_TRUE(named(m_dock->m_apStructureSliders[3], "leer"));
    EXPECT_EQ(m_dock->m_aiStructureColors[0], 0xDF1F1F);
    EXPECT_EQ(m_dock->m_aiStructureColors[3], 0x0F0F0F);
    EXPECT_TRUE(m_dock->m_pStructureShowButton->isEnabled());
    m_dock->setStructureType(0);
    EXPECT_FALSE(m_dock->m_pStructureShowButton->isEnabled());
    EXPECT_EQ(m_dock->getStructureType(), 0);

    // Type 1 with its values, to type 3 and back.
    m_dock->m_apStructureTypeButtons[1]->click();
    const float values[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (int i = 0; i < 4; ++i) m_dock->m_apStructureSliders[i]->SetValueF(values[i]);
    m_dock->m_apStructureTypeButtons[3]->click();
    EXPECT_EQ(m_dock->getStructureType(), 3);
    // Type 3 has not been used yet and starts at 100 percent instead of inheriting the values of
    // type 1.
    EXPECT_FLOAT_EQ(m_dock->m_apStructureSliders[0]->GetValueF(), 1.0f);
    m_dock->m_apStructureTypeButtons[1]->click();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(m_dock->m_apStructureSliders[i]->GetValueF(), values[i], 0.006f) << i;
    // All at 100 % already: the full button sends nothing.
    const int before = Recomputes();
    // Sets all four sliders, which stood at 20 to 80 percent, and sends one request for them
    // together.
    m_dock->m_pStructureFullButton->click();
    EXPECT_EQ(Recomputes(), before + 1);
    m_dock->m_pStructureFullButton->click();
    EXPECT_EQ(Recomputes(), before + 1);
}

TEST_F(AssistTest, PanoramaModeWrapsTheMergeAndTheLayer)
{
    Make();
    m_dock->m_pPanoramaCheckBox->click();
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    // The picture is merged anew when the mode is switched on and again when it is switched off,
    // as the mode also affects the merge.
    EXPECT_EQ(m_assist.merges, 1);
    EXPECT_EQ(Recomputes(), 1);
    m_dock->m_pPanoramaCheckBox->click();
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(m_assist.merges, 2);
}

}  // namespace
