// The benchmark's workload on an injected clock and a recording kernel
// driver: the schedule, the rows of every run, the glide, the figures, the
// needle and the page.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTranslator>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_catalogue.h"
#include "core/MP_params.h"
#include "core/MP_settings.h"
#include "hdrbenchmarkrun.h"

using namespace Benchmark;

namespace {

// A clock the test sets; every read may add a step.
struct ManualClock {
    // With a step of 0 the time stands still until a test sets it. With a step above 0 a run moves
    // through its schedule by its own reads.
    double now = 0.0;
    double step = 0.0;
    Clock clock()
    {
        // The lambda holds a pointer to this object, so the ManualClock must outlive the run that
        // uses it and must not be moved. A read returns the time before the step is added: with
        // now 100 and step 1 the reads give 100, 101, 102.
        return [this] {
            const double t = now;
            now += step;
            return t;
        };
    }
};

struct SRecordedRun {
    std::string name;
    bool first, last;
    MP_Params params;
};

struct Recorder {
    std::vector<SRecordedRun> runs;
    std::function<void()> during;  // called inside every run
    KernelDriver driver()
    {
        // The parameters are copied at the moment of the call, so what the run writes into its
        // MP_Params for the next kernel does not change an earlier record. The picture is not
        // touched, so the run's buffers keep the plain cut. The recorder must outlive the run
        // because the lambda captures its address.
        return [this](const char* name, unsigned short*, MP_Params* p, bool first, bool last) {
            runs.push_back({name, first, last, *p});
            if (during) during();
            return 0;
        };
    }
};

QImage Strip()
{
    // The pixel value tells its place: red repeats every 256 columns, green is the row, blue rises
    // by 50 every 512 columns. Column 300 of row 0 is red 44, green 0, blue 0.
    QImage strip(kStripWidth, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kStripWidth; ++x) strip.setPixel(x, y, qRgb(x % 256, y % 256, (x / 512) * 50));
    return strip;
}

// The product is formed in double and narrowed to float before the sine, so the expected values
// carry float rounding and can be compared with EXPECT_FLOAT_EQ.
float S(double c, double t) { return std::sin(float(c * t)); }

// The tests that build a CBenchmarkRun use this fixture. The pure functions are tested with plain
// TEST.
class BenchmarkRunTest : public EngineTest {};

}  // namespace

TEST(BenchmarkSchedule, PhasesAndHighlightByElapsedTime)
{
    // Phase and highlight differ exactly on a bound. At 7500 the highlight is already on category
    // 2 while the phase is 0, so nothing is measured there; at 7500.1 both are 2. After 37500 the
    // phase stays 6 and no category is highlighted.
    const struct {
        double t;
        int phase, highlighted;
    } cases[] = {{0, 0, 1},       {1, 1, 1},         {7499.9, 1, 1}, {7500, 0, 2},  {7500.1, 2, 2},
                 {15000, 0, 3},   {20000, 3, 3},     {22500, 0, 4},  {29999, 4, 4}, {30000, 0, 5},
                 {37499, 5, 5},   {37500, 0, 0},     {37500.5, 6, 0}, {900000, 6, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PhaseOf(c.t), c.phase) << c.t;
        EXPECT_EQ(HighlightedCategory(c.t), c.highlighted) << c.t;
    }
    // The two numbers after a name are its first and last flags. Only the first kernel of a phase
    // has the first flag and only the final one the last flag; a phase with a single kernel has
    // both.
    const struct {
        int phase;
        const char* kernels;
    } runs[] = {{0, ""},
                {1, "MP_calcPixelTMmeanlog(1,0) MP_calcPixelTMmeanlog(0,0) MP_calcPixelColorIntensity(0,1) "},
                {2, "MP_calcPixelRotate(1,1) "},
                {3, "MP_calcPixelLocalContrast(1,0) MP_calcPixelColorContrast(0,0) MP_calcPixelSharpen(0,1) "},
                {4, "MP_calcPixelColorIntensity(1,0) MP_calcPixelHueShift(0,0) MP_calcPixelSharpen(0,1) "},
                {5, "MP_calcPixelPencilPaint(1,1) "},
                {6, "MP_calcPixelRotate(1,0) MP_calcPixelWarp(0,1) "}};
    for (const auto& r : runs) {
        std::string list;
        // Each entry ends with a blank, as the expected strings do.
        for (const SKernelRun& k : RunsOf(r.phase))
            list += std::string(k.name) + "(" + std::to_string(k.first) + "," + std::to_string(k.last) + ") ";
        EXPECT_EQ(list, r.kernels) << r.phase;
    }
}

TEST_F(BenchmarkRunTest, BoundsRunAndMeasureNothingAndTheFirstTickCountsUnderTonemapping)
{
    ManualClock clock;
    Recorder recorder;
    CBenchmarkRun run(clock.clock(), recorder.driver());
    ASSERT_TRUE(run.HasBuffers());
    const QImage strip = Strip();
    run.Start();
    // The step is 0 here and Start read the time 0, so the elapsed time is exactly the bound and
    // PhaseOf gives 0.
    for (double bound : {7500.0, 15000.0, 22500.0, 30000.0, 37500.0}) {
        clock.now = bound;
        EXPECT_EQ(run.Tick(strip), 0.0f);
        EXPECT_EQ(run.Elapsed(), bound);
    }
    // No kernel was called, so the buffers checked below still show the strip itself.
    EXPECT_TRUE(recorder.runs.empty());
    for (const SBenchmarkCategory& c : run.GetCategories()) EXPECT_EQ(c.fFrames, 0.0f);
    // The cut is the unprocessed picture, 8-bit values in the high byte.
    EXPECT_EQ(run.WorkBuffer()[0], 0);
    // The work buffer holds three 16-bit values per pixel, red first. Pixel 300 of the first row
    // has red 300 % 256 = 44, stored as 44 << 8 = 11264.
    EXPECT_EQ(run.WorkBuffer()[3 * 300 + 0], (300 % 256) << 8);
    // The display buffer holds one 32-bit value per pixel with opaque alpha on top and red below
    // it: 0xFF2C0000 for red 44. Green is 0 in row 0 and blue is 0 in the first 512 columns.
    EXPECT_EQ(run.DisplayBuffer()[300], 0xFF000000u | ((300u % 256u) << 16));

    // A new run: the first tick, a moment after the start, is measured under
    // "Tonemapping" (each clock read 1 ms later).
    clock.now = 100.0;
    // With this step the elapsed time is above 0 at the tick's first read, which puts the tick in
    // phase 1 instead of on the bound at 0. The frame time is the distance between two
    // neighbouring reads, so it is one step.
    clock.step = 1.0;
    run.Start();
    const float ft = run.Tick(strip);
    EXPECT_EQ(ft, 1.0f);
    // The three kernels of phase 1 ran, yet they count as one frame of the category.
    EXPECT_EQ(recorder.runs.size(), 3u);
    EXPECT_EQ(run.GetCategories()[0].fFrames, 1.0f);
    EXPECT_EQ(run.GetCategories()[0].fTotalMs, 1.0f);
    // A clock stepping back gives a frame time of 0.
    clock.step = -5.0;
    // The difference of the two reads would be -5 here. It is held at 0, so a category's total
    // time cannot shrink.
    EXPECT_EQ(run.Tick(strip), 0.0f);
}

TEST_F(BenchmarkRunTest, EveryRunGetsItsRowsAtTheTick)
{
    // One expected number: after the tick, entry `entry` of parameter row `row` in the tick's
    // kernel call number `run` must equal `value`.
    struct Expect {
        int run;  // index in the tick's runs
        int row, entry;
        float value;
    };
    struct Case {
        double t;
        std::vector<Expect> rows;
    };
    // Six pairs for one row: the even entries climb 0, 0.2, 0.4 up to 1.0 and the odd entries are
    // all 1. Entries 4 and 5, for example, are 0.4 and 1.
    auto spline = [](int run, int row) {
        std::vector<Expect> e;
        for (int i = 0; i < 6; ++i) {
            e.push_back({run, row, 2 * i, 0.2f * i});
            e.push_back({run, row, 2 * i + 1, 1.0f});
        }
        return e;
    };
    // Entries 0 and 1 of the row are 0 and 100.
    auto blend = [](int run, int row) { return std::vector<Expect>{{run, row, 0, 0.0f}, {run, row, 1, 100.0f}}; };
    // One time inside each phase from 1 to 6, away from the bounds, in the order of the cases
    // below.
    const double t1 = 1234.5, t2 = 9876.25, t3 = 16543.0, t4 = 25432.0, t5 = 33333.0, tf = 45678.0;
    // The values are the run's formulas worked out at the case's time. For the third run at t1,
    // 0.0015 * 1234.5 is 1.85175, its sine 0.9608, and 0.5 + 0.2 * 0.9608 gives 0.6922 in row 0.
    std::vector<Case> cases = {
        {t1,
         {{0, 0, 0, 0.0f},
          {0, 1, 0, 0.5f + 0.5f * S(0.0017, t1)},
          {0, 2, 0, 0.5f + 0.5f * S(0.0009, t1)},
          {0, 3, 0, 0.5f + 0.5f * S(0.0031, t1)},
          {0, 4, 0, 0.0f},
          {1, 1, 0, 0.5f + 0.25f * S(0.0013, t1)},
          {1, 2, 0, 0.25f},
          {1, 3, 0, 0.0f},
          {2, 0, 0, 0.5f + 0.2f * S(0.0015, t1)}}},
        {t2,
         {{0, 0, 0, 0.5f + 0.05f * S(0.0017, t2)},
          {0, 1, 0, 0.5f + 0.15f * S(0.0025, t2)},
          {0, 2, 0, 0.2f + 0.1f * S(0.0011, t2)},
          {0, 3, 0, 0.5f},
          {0, 3, 1, 0.5f}}},
        {t3,
         {{0, 0, 0, 0.1f},
          {0, 1, 0, 0.63f + 0.37f * S(0.0037, t3)},
          {1, 0, 0, 0.25f},
          {1, 1, 0, 0.63f + 0.37f * S(0.0025, t3)},
          {2, 0, 0, 0.75f}}},
        {t4,
         {{0, 0, 0, 0.5f + 0.25f * S(0.0029, t4)},
          {1, 0, 0, 0.5f + 0.35f * S(0.0011, t4)},
          {1, 3, 0, 0.5f + 0.35f * S(0.0014, t4)},
          {1, 5, 0, 0.5f + 0.35f * S(0.0016, t4)},
          {2, 0, 0, 0.5f}}},
        {t5,
         {{0, 0, 0, 0.75f},
          {0, 1, 0, 0.5f + 0.25f * S(0.0027, t5)},
          {0, 2, 0, 0.0f},
          {0, 2, 1, 0.5f + 0.5f * S(0.0011, t5)},
          {0, 2, 10, 1.0f},
          {0, 2, 11, 0.5f + 0.5f * S(0.0021, t5)}}},
        {tf,
         {{0, 0, 0, 0.5f},
          {0, 1, 0, 0.5f + 0.05f * S(0.00031, tf)},
          {0, 2, 0, 0.3f + 0.1f * S(0.00043, tf)},
          {1, 0, 0, 0.4f},
          {1, 1, 0, 0.9f},
          {1, 2, 0, 0.5f + 0.35f * S(0.00051, tf)},
          {1, 2, 1, 0.5f + 0.35f * std::cos(float(0.00063 * tf))}}},
    };
    // Masks and blends of every run.
    for (auto e : spline(0, 5)) cases[0].rows.push_back(e);
    // The index into cases is the phase less one, so cases[0] is phase 1. The first argument is
    // the kernel's place in RunsOf for that phase, the second the row.
    for (auto e : blend(0, 6)) cases[0].rows.push_back(e);
    for (auto e : spline(2, 1)) cases[0].rows.push_back(e);
    for (auto e : blend(0, 4)) cases[1].rows.push_back(e);
    for (auto e : spline(1, 2)) cases[2].rows.push_back(e);
    for (auto e : blend(2, 2)) cases[2].rows.push_back(e);
    for (auto e : blend(1, 6)) cases[3].rows.push_back(e);
    for (auto e : blend(0, 3)) cases[4].rows.push_back(e);
    for (auto e : spline(1, 3)) cases[5].rows.push_back(e);
    // The geometry rows are cleared before each run.
    const int geometryRow[7][3] = {{}, {7, 7, 3}, {5}, {4, 4, 3}, {3, 7, 3}, {4}, {5, 5}};

    // The two settings have opposite expectations: the exponent of 2 must not reach the kernels,
    // which get 3.5, while the loop step of 3 must arrive unchanged.
    MP_UI_SetKernelExponent(2.0f);
    MP_UI_SetLoopstep(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ManualClock clock;
        Recorder recorder;
        const int phase = PhaseOf(c.t);
        // Every run first finds its geometry row full of leftovers.
        recorder.during = nullptr;
        CBenchmarkRun run(clock.clock(), recorder.driver());
        run.Start();
        // The time is set after Start, which read 0, so the elapsed time is exactly c.t. The step
        // of 0 keeps it the same for every read in the tick.
        clock.now = c.t;
        run.Tick(Strip());
        // This has to stop the test on failure, since the loops below index the recorded runs by
        // the expected order.
        ASSERT_EQ(recorder.runs.size(), RunsOf(phase).size());
        for (const Expect& e : c.rows)
            EXPECT_FLOAT_EQ(recorder.runs[size_t(e.run)].params.p[e.row][e.entry], e.value)
                << "run " << e.run << " row " << e.row << " entry " << e.entry;
        for (size_t r = 0; r < recorder.runs.size(); ++r) {
            const MP_Params& p = recorder.runs[r].params;
            // The table is indexed by phase and then by run. The row belongs to the kernel and not
            // to its place: MP_calcPixelColorIntensity has row 3 as the third run of phase 1 and
            // as the first of phase 4. Unused places in the table are 0 and are not reached,
            // because r stops at the number of runs.
            for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) ASSERT_EQ(p.p[geometryRow[phase][r]][i], 0.0f);
            EXPECT_EQ(p.lummin, 0.1f);
            EXPECT_EQ(p.lummax, 0.9f);
            EXPECT_EQ(p.previewscalingfactor, 1.0f);
            EXPECT_EQ(p.kernel_exponent, 3.5f);
            EXPECT_EQ(p.loopstep, 3);
        }
    }
}

TEST_F(BenchmarkRunTest, StrengthNearNeutralIsKeptOffItOnlyInTheFirstPhase)
{
    // 0.5 + 0.2 sin(0.0015 t) is 0.5 at t = pi / 0.0015 (phase 1, run 1c);
    // 0.5 + 0.25 sin(0.0029 t) is 0.5 at t = 21 pi / 0.0029 (phase 4, run 4a).
    const struct {
        // The second time takes the 21st zero of the sine because it has to lie in phase 4: 20 pi
        // / 0.0029 is 21666 ms, still phase 3, and 21 pi / 0.0029 is 22749 ms. The first time is
        // 2094 ms, in phase 1.
        double t;
        size_t run;
        float expected;
        bool changes;  // false: the launcher skips it
    } cases[] = {{3.14159265358979 / 0.0015, 2, 0.501f, true}, {21 * 3.14159265358979 / 0.0029, 0, 0.5f, false}};
    MP_UI_SetIdealThreadCount(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ManualClock clock;
        Recorder recorder;
        CBenchmarkRun run(clock.clock(), recorder.driver());
        run.Start();
        clock.now = c.t;
        run.Tick(Strip());
        ASSERT_GT(recorder.runs.size(), c.run);
        MP_Params params = recorder.runs[c.run].params;
        // In phase 1 a strength that would land on 0.5 is moved to 0.501, so the kernel still has
        // work to do. Phase 4 lets the 0.5 through.
        EXPECT_NEAR(params.p[0][0], c.expected, 1e-6f);
        // The kernel launcher skips a run whose strength sits at neutral: the
        // picture stays as it was.
        if (!c.changes) {
            EXPECT_EQ(MP_UI_isKernelExecutionNeeded(recorder.runs[c.run].name.c_str(), &params), 0);
            std::vector<uint16_t> picture = fixtures::texturedRGB(kSize, kSize, 3);
            const std::vector<uint16_t> before = picture;
            // The driver returns 0 for a skipped kernel too, so the result does not tell whether
            // it ran. Only the comparison of the picture does.
            EXPECT_EQ(LauncherDriver()(recorder.runs[c.run].name.c_str(), picture.data(), &params, true, true), 0);
            EXPECT_TRUE(picture == before);
        }
    }
}

TEST(BenchmarkGlide, MovesByTheFrameTimeAtLeastOnePixelNeverPastTheTarget)
{
    // A step covers ft / 200 of the remaining way: from 0 to 512 at 40 ms it is a fifth, 102.4,
    // and from there a fifth of 409.6, which leads to 184.32. At 0.1 ms the share from 100 is only
    // 0.206, so the one-pixel minimum gives 101. From 511.5 that minimum would overshoot and is
    // cut at 512. A frame time of 0 does not move at all.
    const struct {
        float panX, target, ft, expected;
    } cases[] = {{0, 512, 40, 102.4f},   {102.4f, 512, 40, 184.32f}, {511.5f, 512, 40, 512},
                 {100, 512, 0.1f, 101},  {2047, 0, 40, 1637.6f},      {0.5f, 0, 40, 0},
                 {512, 512, 40, 512},    {300, 512, 0, 300}};
    for (const auto& c : cases) EXPECT_NEAR(Glide(c.panX, c.target, c.ft), c.expected, 1e-3f) << c.panX << " " << c.ft;
    // A whole glide at 40 ms: every step at least a pixel, none past 512.
    float x = 0;
    int steps = 0;
    // The limit on the steps ends the loop if a glide should stall short of the target.
    while (x < 512 && steps < 1000) {
        const float next = Glide(x, 512, 40);
        // The last step may be shorter than a pixel, hence the smaller of 1 and the way left. At
        // 40 ms the one-pixel minimum takes over once fewer than 5 pixels remain.
        EXPECT_GE(next - x, std::min(1.0f, 512 - x));
        EXPECT_LE(next, 512.0f);
        x = next;
        ++steps;
    }
    // The glide lands exactly on the target instead of only coming close to it, which a pure share
    // of the remaining way would do.
    EXPECT_EQ(x, 512.0f);
}

TEST(BenchmarkFigures, ThroughputScoreAndStars)
{
    // Ten frames in 400 ms are 40 ms a frame. The throughput depends on this mean and not on the
    // number of frames, so the page test gets the same 13.11 from 3 frames in 120 ms.
    SBenchmarkCategory forty{10, 400};
    EXPECT_NEAR(Throughput(forty), 13.11f, 0.005f);
    // The width of six pads with blanks on the left and the format adds one on the right. The page
    // texts checked further down contain the figures in this form, blanks included.
    EXPECT_EQ(QString::asprintf("%6.2f ", double(Throughput(forty))), " 13.11 ");
    // No frames and no time give 0 and not the NaN of 0 / 0, which would fail this comparison.
    EXPECT_EQ(Throughput(SBenchmarkCategory{}), 0.0f);
    Categories five;
    five.fill(forty);
    EXPECT_EQ(QString::asprintf("%6.0f ", double(Score(five))), "   643 ");
    Categories four = five;
    // An empty category adds nothing but does not void the score: with equal throughputs, four of
    // five categories give four fifths.
    four[2] = SBenchmarkCategory{};
    EXPECT_NEAR(Score(four), Score(five) * 0.8f, 0.01f);

    const QString F = "<img src=\":images/Star100.png\">", Q = "<img src=\":images/Star025.png\">",
                  H = "<img src=\":images/Star050.png\">", T = "<img src=\":images/Star075.png\">",
                  E = "<img src=\":images/Star000.png\">";
    // The rating moves in quarter stars and rounds down: 999.9 is still one star and 1000 is 1.25.
    // The row is always filled to five pictures, the text drops trailing zeros ("2", "1.5"), and
    // from 16000 on it stays at 5.
    const struct {
        float score;
        QString images;
        const char* text;
    } stars[] = {{643, F + E + E + E + E, " (1/5)"},      {999.9f, F + E + E + E + E, " (1/5)"},
                 {1000, F + Q + E + E + E, " (1.25/5)"},  {1300, F + H + E + E + E, " (1.5/5)"},
                 {2000, F + T + E + E + E, " (1.75/5)"},  {2200, F + F + E + E + E, " (2/5)"},
                 {3000, F + F + Q + E + E, " (2.25/5)"},  {8000, F + F + F + H + E, " (3.5/5)"},
                 {9800, F + F + F + F + E, " (4/5)"},     {15999, F + F + F + F + T, " (4.75/5)"},
                 {16000, F + F + F + F + F, " (5/5)"},    {90000, F + F + F + F + F, " (5/5)"}};
    for (const auto& s : stars) {
        const SStars got = StarsOf(s.score);
        EXPECT_EQ(got.images, s.images) << s.score;
        EXPECT_EQ(got.text, s.text) << s.score;
    }
}

TEST(BenchmarkGauge, NeedleAngleAndColour)
{
    // The expected angles fit -120 + 100 / 3 * ln(1 + frames per second). 40 ms are 25 frames a
    // second, ln 26 is 3.258, and 33.33 * 3.258 - 120 is -11.4. Shorter frames turn the needle
    // further to the right.
    const struct {
        float ms, angle;
    } angles[] = {{1000, -96.9f}, {40, -11.4f}, {10, 33.8f}};
    for (const auto& a : angles) EXPECT_NEAR(NeedleTarget(a.ms), a.angle, 0.05f) << a.ms;
    // About 1342 frames a second reach the end of the dial; a frame time of 0
    // gives a finite angle.
    EXPECT_NEAR(NeedleTarget(1000.0f / 1342.0f), 120.0f, 0.1f);
    EXPECT_TRUE(std::isfinite(NeedleTarget(0.0f)));
    // One step covers only part of the way, here 15 of the 200 degrees between -120 and 80, so the
    // needle trails its target.
    EXPECT_NEAR(NeedleStep(-120, 80), -105, 1e-4f);
    // The colour runs from red at -120 over yellow at 0 to green at 120. Halfway, at -60, green
    // would be 127.5 and is cut to 127. Angles outside the dial take the colour of the nearer end.
    const struct {
        float angle;
        int r, g, b;
    } colours[] = {{-120, 255, 0, 0}, {-60, 255, 127, 0}, {0, 255, 255, 0}, {120, 0, 255, 0}, {300, 0, 255, 0},
                   {-200, 255, 0, 0}};
    for (const auto& c : colours) {
        const SRgb got = NeedleColour(c.angle);
        EXPECT_EQ(got.r, c.r) << c.angle;
        EXPECT_EQ(got.g, c.g) << c.angle;
        EXPECT_EQ(got.b, c.b) << c.angle;
    }
}

// The date line reads as a sentence of the interface's language: the pattern
// comes from the translation, the month's name from the language.
TEST(BenchmarkPage, DateLineInTheInterfacesLanguage)
{
    // Stands in for a loaded translation file and knows a single text, the date pattern.
    class EnglishPattern : public QTranslator {
    public:
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            // A null QString means that there is no translation, so any other text keeps its
            // source form.
            return QByteArray(context) == "Benchmark" && QByteArray(source) == "d. MMMM yyyy" ? "d MMMM yyyy"
                                                                                              : QString();
        }
        // A QTranslator that has loaded no file counts as empty. This one answers from code, so it
        // has to say otherwise.
        bool isEmpty() const override { return false; }
    } english;
    // Day, hour, minute and second all have one digit, which shows that the day is written without
    // a leading zero and the time with one.
    const QDateTime when(QDate(2026, 12, 5), QTime(9, 8, 7));
    const struct {
        const char* locale;
        QTranslator* translator;
        const char* line;
    } cases[] = {{"de_DE", nullptr, "5. Dezember 2026 - 09:08:07"},
                 {"en_GB", &english, "5 December 2026 - 09:08:07"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        if (c.translator) QCoreApplication::installTranslator(c.translator);
        EXPECT_EQ(DateTimeText(when, QLocale(c.locale)), c.line);
        // Installed translators apply to the whole application, so this one is taken out again
        // before other tests build texts. The check above is an EXPECT, so a failure there does
        // not skip this.
        if (c.translator) QCoreApplication::removeTranslator(c.translator);
    }
}

TEST(BenchmarkPage, BlocksScoreSystemLineAndEscaping)
{
    SPageInput in;
    in.systemDescription = "Linux 6.1 (x64 Client)";
    in.dateTime = "14. Dezember 2026 - 12:00:00";
    in.categories[0] = {3, 120};
    // One millisecond into the run the first category is highlighted, which gives its figure the
    // colour #7f1f00.
    in.elapsedMs = 1;
    QString page = BuildPage(in);
    EXPECT_TRUE(page.startsWith("<center><font size=\"4\"><u>VERSION_NAME VERSION_PRO - V4.41.02511</u><br/><br/>"
                                "</font><font size=\"6\">Benchmark<br/></font><font size=\"4\">Linux 6.1 (x64 Client)"
                                "<br/>14. Dezember 2026 - 12:00:00<br/><br/></font>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("<b>Tonemapping</b><br/><font color=\"#7f1f00\"> 13.11 Megapixel/Sekunde<br/></font>"));
    EXPECT_FALSE(page.contains("Geometrie"));
    EXPECT_FALSE(page.contains("Ihr Ergebnis"));
    EXPECT_TRUE(page.endsWith("</font></center>"));

    // All five, at the last bound: no score yet, nothing highlighted.
    in.categories.fill({10, 400});
    // Exactly on the last bound the highlight is already gone, but PhaseOf still gives 0. The
    // score needs a time past the bound, as the half millisecond more below shows.
    in.elapsedMs = 37500;
    page = BuildPage(in);
    EXPECT_EQ(page.count("Megapixel/Sekunde"), 5);
    EXPECT_FALSE(page.contains("#7f1f00"));
    EXPECT_FALSE(page.contains("Ihr Ergebnis"));
    in.elapsedMs = 37500.5;
    page = BuildPage(in);
    EXPECT_TRUE(page.contains("<br/><font size=\"5\"><b>Ihr Ergebnis</b><br/>   643  VERSION_NAME-Marks<br/>"
                              "<img src=\":images/Star100.png\">"))
        << page.toStdString();
    EXPECT_TRUE(page.endsWith(" (1/5)<br/></font></center>"));

    // The device text only in mode 3 and when there is one; outside text is
    // escaped.
    const struct {
        int mode;
        QString gpu;
        bool shown;
    } gpus[] = {{3, "Radeon <b>X</b>", true}, {2, "Radeon <b>X</b>", false}, {1, "Radeon <b>X</b>", false},
                {3, "", false}};
    in.systemDescription = "Linux <b>bold</b> & co";
    // Each row changes only the mode or the device text; the figures and the elapsed time stay as
    // set above.
    for (const auto& g : gpus) {
        in.calcMode = g.mode;
        in.gpuDescription = g.gpu;
        page = BuildPage(in);
        EXPECT_EQ(page.contains(" - Radeon &lt;b&gt;X&lt;/b&gt;<br/>"), g.shown) << g.mode;
        EXPECT_TRUE(page.contains("Linux &lt;b&gt;bold&lt;/b&gt; &amp; co"));
        // The page uses bold tags of its own, so the check looks for the whole tagged word and not
        // for the tag alone.
        EXPECT_FALSE(page.contains("<b>bold</b>"));
        EXPECT_FALSE(page.contains("<b>X</b>"));
    }
}

TEST_F(BenchmarkRunTest, TicksLeaveTheUsersEngineSettingsAndSwitchTheTimingOutputOn)
{
    // The values differ from those the kernels are expected to see, so a setting that is not
    // replaced during a run, or not put back after it, shows up.
    MP_UI_SetCalculationQuality(0.7f);
    MP_UI_SetKernelSampleRate(0.6f);
    MP_UI_SetKernelExponent(4.2f);
    MP_UI_SetAdaptiveLumPerPixelMode(1);
    MP_UI_SetShowExexcuteKernelOutput(0);
    ManualClock clock;
    clock.step = 2.0;
    Recorder recorder;
    std::vector<std::vector<float>> during;
    // Called from inside each kernel call, so it sees the settings as a kernel would, between
    // their replacement and their return.
    recorder.during = [&] {
        during.push_back({MP_UI_GetCalculationQuality(), MP_UI_GetKernelSampleRate(), MP_UI_GetKernelExponent(),
                          float(MP_UI_GetAdaptiveLumPerPixelMode()), float(MP_UI_GetShowExexcuteKernelOutput())});
    };
    CBenchmarkRun run(clock.clock(), recorder.driver());
    run.Start();
    const QImage strip = Strip();
    // From the second tick on the timing output is already 1 at the start, and the kernels must
    // still see 0.
    for (int i = 0; i < 3; ++i) {
        run.Tick(strip);
        EXPECT_EQ(MP_UI_GetCalculationQuality(), 0.7f);
        EXPECT_EQ(MP_UI_GetKernelSampleRate(), 0.6f);
        EXPECT_EQ(MP_UI_GetKernelExponent(), 4.2f);
        EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 1);
        // This setting is not put back: it was 0 before the first tick and is 1 after every one.
        EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
    }
    // Without this an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(during.empty());
    for (const auto& d : during) EXPECT_EQ(d, (std::vector<float>{0.25f, 0.45f, 3.5f, 0.0f, 0.0f}));
}
