// The speed benchmark's workload without any widget: which phase an elapsed
// time falls in, the kernel runs of a phase with their parameter rows, one
// tick over a 2560 x 512 test strip, the throughput per phase, the score and
// its stars, the gauge's needle angle and colour, and the result page.
//
// A tick asks an injected clock for the time (milliseconds on a steady
// clock; the window's default never steps back) and runs the kernels through
// an injected driver (the window's default is the kernel launcher), so the
// whole schedule can be run in tests without waiting and without kernels.
//
// Threading: GUI thread only (a tick changes process-wide engine settings and
// restores them before it returns).
#pragma once

#include <QImage>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct MP_Params;

namespace Benchmark {

constexpr int kSize = 512;            // the cut: 512 x 512 pixels
constexpr int kStripWidth = 2560;     // five 512 x 512 pictures side by side
constexpr int kPhases = 5;            // measured phases
constexpr double kPhaseMs = 7500.0;   // length of one measured phase
constexpr double kMeasuredMs = 37500.0;
constexpr int kFinalPhase = 6;        // after the measured phases

struct SBenchmarkCategory {
    float fFrames = 0.0f;   // measured ticks of the phase
    float fTotalMs = 0.0f;  // the sum of their kernel times
};
using Categories = std::array<SBenchmarkCategory, kPhases>;

// 1..5 while lower < t < upper of a measured phase, 6 after 37500 ms, 0 on a
// bound (7500, 15000, ...) or at t <= 0: such a tick runs nothing.
int PhaseOf(double t);
// 1..5 while lower <= t < upper of a measured phase (the page's highlight),
// else 0.
int HighlightedCategory(double t);
// Where the cut glides to in the phase (0, 512, ..., 2048; 2047 x d in the
// final phase).
float PanTarget(int phase, double t);
// d of the final phase: 0.5 + 0.5 cos(0.000057 (t - 37500)).
float FinalSwing(double t);

// One kernel run of a phase: its name, the chain flags, and the rows it
// writes at time t (the others keep what earlier runs of the tick wrote).
struct SKernelRun {
    const char* name;
    bool first;
    bool last;
    void (*fill)(MP_Params* params, double t);
};
// The runs of a phase in order (none for 0).
const std::vector<SKernelRun>& RunsOf(int phase);

// The glide of the cut towards its target for a frame time: 0.5 % of the
// remaining distance per millisecond, at least 1 px, never past the target.
float Glide(float panX, float target, float frameMs);

// Megapixels per second of a category (0 without ticks), with the factor
// 2000 the score table was made for.
float Throughput(const SBenchmarkCategory& category);
// The sum of the five throughputs x 9.80665.
float Score(const Categories& categories);
// The five star picture tags and the rating text (" (1/5)" ...) of a score.
struct SStars {
    QString images;
    QString text;
};
SStars StarsOf(float score);

// The needle's target angle for a frame time: 10 log1.35(1000/ms + 1) - 120.
float NeedleTarget(float frameMs);
// One paint's step of the needle: 7.5 % of the way to the target.
float NeedleStep(float needle, float target);
// The needle colour: red at -120, yellow at 0, green from +120 on.
struct SRgb {
    int r, g, b;
};
SRgb NeedleColour(float needleAngle);

// What the page shows besides the categories.
struct SPageInput {
    Categories categories;
    double elapsedMs = 0.0;
    QString systemDescription;  // from outside: escaped on the page
    QString gpuDescription;     // shown only in calculation mode 3
    int calcMode = 1;
    QString dateTime;           // "15. Dezember 2026 - 10:20:30"
};
// The date and time line in the interface's language: the pattern is
// translated ("15 December 2026" in English), the month named by language.
QString DateTimeText(const QDateTime& when, const QLocale& language);
// The interface's language ("language.ini"), else the system's.
QLocale InterfaceLocale();
// The result page.
QString BuildPage(const SPageInput& input);

// Runs one kernel in place on the 512 x 512 16-bit RGB work buffer; the
// result is ignored.
using KernelDriver = std::function<int(const char* name, unsigned short* buffer, MP_Params* params, bool first,
                                       bool last)>;
// The kernel launcher's run on the CPU path or the device.
KernelDriver LauncherDriver();
// Milliseconds of a steady clock.
using Clock = std::function<double()>;
Clock SteadyClock();

// One run of the benchmark: its buffers, time, cut position and categories.
class CBenchmarkRun {
public:
    CBenchmarkRun(Clock clock, KernelDriver driver);
    ~CBenchmarkRun();

    // False when a buffer could not be allocated: the run cannot tick.
    bool HasBuffers() const { return m_pWorkBuffer && m_pDisplayBuffer; }
    // A new run from zero: start time now, categories zero, cut on the first
    // picture.
    void Start();
    // One tick on the strip: cut, kernels of the phase, display buffer,
    // glide, measurement. Returns the frame time (kernel runs only; a clock
    // that steps back counts 0). Without buffers nothing happens and 0 is
    // returned.
    float Tick(const QImage& strip);

    void SetClock(Clock clock) { m_Clock = std::move(clock); }
    void SetDriver(KernelDriver driver) { m_Driver = std::move(driver); }

    double Elapsed() const { return m_dElapsed; }
    const Categories& GetCategories() const { return m_arrCategory; }
    float PanX() const { return m_fPanX; }
    float PanTargetX() const { return m_fPanTarget; }
    const unsigned short* WorkBuffer() const { return m_pWorkBuffer.get(); }
    // The processed frame, 512 x 512 pixels 0xFFRRGGBB.
    const unsigned int* DisplayBuffer() const { return m_pDisplayBuffer.get(); }
    // Frame times the ticks recorded, in order (for checking the score).
    const std::vector<float>& FrameTimes() const { return m_FrameTimes; }
    const std::vector<int>& FramePhases() const { return m_FramePhases; }

private:
    void Cut(const QImage& strip);

    Clock m_Clock;
    KernelDriver m_Driver;
    std::unique_ptr<unsigned short[]> m_pWorkBuffer;
    std::unique_ptr<unsigned int[]> m_pDisplayBuffer;
    double m_dStartTime = 0.0;
    double m_dElapsed = 0.0;
    float m_fPanX = 0.0f;
    float m_fPanTarget = 0.0f;
    Categories m_arrCategory{};
    std::vector<float> m_FrameTimes;
    std::vector<int> m_FramePhases;
};

}  // namespace Benchmark
