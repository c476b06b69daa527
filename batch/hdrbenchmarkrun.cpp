/*
 * Plays a timed sequence of image kernels on a 512 x 512 cut of a test strip and turns the
 * measured frame times into megapixel rates, a score with stars and an HTML result page. Each tick
 * cuts the strip at the current pan position, picks a phase from the elapsed time, and lets that
 * phase's fill functions write into one shared parameter block, each just before its kernel runs.
 * The time is booked under the phase's category, and the glide moves the cut for the next tick.
 * The score, gauge and page functions take their figures as arguments and keep no state of the
 * run.
 */
#include "hdrbenchmarkrun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "core/MP_math.h"
#include "core/MP_params.h"
#include "core/MP_settings.h"
#include "openclmanager.h"
#include "options.h"
#include "views/MP_calc_views.h"

namespace Benchmark {

namespace {

// ---- parameter rows -------------------------------------------------------------------------------

// sin and cos of c x t: the product in double, the function in single
// precision.
float S(double c, double t) { return std::sin(float(c * t)); }
float C(double c, double t) { return std::cos(float(c * t)); }

// Writes six x, y pairs into one row: x runs 0, 0.2, ... 1 and y stays 1, so the curve has the
// same value everywhere.
void FlatSpline(MP_Params* p, int row)
{
    for (int i = 0; i < 6; ++i) {
        p->p[row][2 * i] = 0.2f * float(i);
        p->p[row][2 * i + 1] = 1.0f;
    }
    p->p[row][10] = 1.0f;  // x of the last point exactly 1
}
void NormalBlend(MP_Params* p, int row)
{
    p->p[row][0] = 0.0f;
    p->p[row][1] = 100.0f;
}
// The fill functions end by clearing the row after their last one. The parameter block is shared
// by all runs of a tick, so that row could otherwise still hold a value from a longer run before
// it.
void ClearRow(MP_Params* p, int row) { std::memset(p->p[row], 0, sizeof(p->p[row])); }
void Centre(MP_Params* p, int row)
{
    p->p[row][0] = 0.5f;
    p->p[row][1] = 0.5f;
}

void Fill1a(MP_Params* p, double t)
{
    p->p[0][0] = 0.0f;
    p->p[1][0] = 0.5f + 0.5f * S(0.0017, t);
    p->p[2][0] = 0.5f + 0.5f * S(0.0009, t);
    p->p[3][0] = 0.5f + 0.5f * S(0.0031, t);
    p->p[4][0] = 0.0f;
    FlatSpline(p, 5);
    NormalBlend(p, 6);
    ClearRow(p, 7);
}
void Fill1b(MP_Params* p, double t)
{
    p->p[0][0] = 0.0f;
    p->p[1][0] = 0.5f + 0.25f * S(0.0013, t);
    p->p[2][0] = 0.25f;
    p->p[3][0] = 0.0f;
    p->p[4][0] = 0.0f;
    FlatSpline(p, 5);
    NormalBlend(p, 6);
    ClearRow(p, 7);
}
void Fill1c(MP_Params* p, double t)
{
    // Kept off the neutral band, so the launcher never skips this run.
    float v = 0.5f + 0.2f * S(0.0015, t);
    // The replacement lies above the middle even when the value came from below: 0.4995 becomes
    // 0.501.
    if (std::fabs(v - 0.5f) < 0.001f) v = 0.501f;
    p->p[0][0] = v;
    FlatSpline(p, 1);
    NormalBlend(p, 2);
    ClearRow(p, 3);
}
void Fill2(MP_Params* p, double t)
{
    p->p[0][0] = 0.5f + 0.05f * S(0.0017, t);
    p->p[1][0] = 0.5f + 0.15f * S(0.0025, t);
    p->p[2][0] = 0.2f + 0.1f * S(0.0011, t);
    Centre(p, 3);
    NormalBlend(p, 4);
    ClearRow(p, 5);
}
void Fill3a(MP_Params* p, double t)
{
    p->p[0][0] = 0.1f;
    p->p[1][0] = 0.63f + 0.37f * S(0.0037, t);
    FlatSpline(p, 2);
    NormalBlend(p, 3);
    ClearRow(p, 4);
}
void Fill3b(MP_Params* p, double t)
{
    p->p[0][0] = 0.25f;
    p->p[1][0] = 0.63f + 0.37f * S(0.0025, t);
    FlatSpline(p, 2);
    NormalBlend(p, 3);
    ClearRow(p, 4);
}
void FillSharpen(MP_Params* p, float strength)
{
    p->p[0][0] = strength;
    FlatSpline(p, 1);
    NormalBlend(p, 2);
    ClearRow(p, 3);
}
void Fill3c(MP_Params* p, double) { FillSharpen(p, 0.75f); }
void Fill4a(MP_Params* p, double t)
{
    p->p[0][0] = 0.5f + 0.25f * S(0.0029, t);
    FlatSpline(p, 1);
    NormalBlend(p, 2);
    ClearRow(p, 3);
}
void Fill4b(MP_Params* p, double t)
{
    // Each row has its own frequency, 0.0011 to 0.0016, so the six values start together at 0.5
    // and drift apart as t grows. They stay within 0.15 to 0.85.
    for (int row = 0; row < 6; ++row) p->p[row][0] = 0.5f + 0.35f * S(0.0011 + 0.0001 * row, t);
    NormalBlend(p, 6);
    ClearRow(p, 7);
}
void Fill4c(MP_Params* p, double) { FillSharpen(p, 0.5f); }
void Fill5(MP_Params* p, double t)
{
    p->p[0][0] = 0.75f;
    p->p[1][0] = 0.5f + 0.25f * S(0.0027, t);
    // Same x positions as the flat spline, but each y swings between 0 and 1 at its own frequency,
    // so the curve changes shape from tick to tick.
    for (int i = 0; i < 6; ++i) {
        p->p[2][2 * i] = 0.2f * float(i);
        p->p[2][2 * i + 1] = 0.5f + 0.5f * S(0.0011 + 0.0002 * i, t);
    }
    p->p[2][10] = 1.0f;
    NormalBlend(p, 3);
    ClearRow(p, 4);
}
void FillF1(MP_Params* p, double t)
{
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f + 0.05f * S(0.00031, t);
    p->p[2][0] = 0.3f + 0.1f * S(0.00043, t);
    Centre(p, 3);
    NormalBlend(p, 4);
    ClearRow(p, 5);
}
void FillF2(MP_Params* p, double t)
{
    p->p[0][0] = 0.4f;
    p->p[1][0] = 0.9f;
    p->p[2][0] = 0.5f + 0.35f * S(0.00051, t);
    p->p[2][1] = 0.5f + 0.35f * C(0.00063, t);
    FlatSpline(p, 3);
    NormalBlend(p, 4);
    ClearRow(p, 5);
}


// Indexed by phase - 1. The macro only marks the texts for translation; BuildPage looks up the
// translation when it runs, so a changed language takes effect on the next page.
const char* const kCategoryTitles[kPhases] = {
    QT_TRANSLATE_NOOP("Benchmark", "Tonemapping"), QT_TRANSLATE_NOOP("Benchmark", "Geometrie"),
    QT_TRANSLATE_NOOP("Benchmark", "Details extrahieren"), QT_TRANSLATE_NOOP("Benchmark", "Farbtöne"),
    QT_TRANSLATE_NOOP("Benchmark", "Skizze")};

// The engine settings a tick changes, saved at its start.
struct SEngineSettings {
    // Tick fills this by position, so the field order must match its initialiser. Three fields
    // share a type, and a swap would compile and restore the wrong values.
    float quality, sampleRate, exponent;
    int adaptive;
};

}  // namespace

// ---- schedule -----------------------------------------------------------------------------------------

int PhaseOf(double t)
{
    if (t > kMeasuredMs) return kFinalPhase;
    for (int k = 0; k < kPhases; ++k)
        if (t > kPhaseMs * k && t < kPhaseMs * (k + 1)) return k + 1;
    // Both comparisons above are strict, so t = 7500 fails for k = 0 and for k = 1 and ends here.
    // 37500 ends here too, because the final phase needs a larger t.
    return 0;
}

// Unlike PhaseOf, the lower bound belongs to the phase: at t = 7500 the second category is
// highlighted although that tick runs no kernel.
int HighlightedCategory(double t)
{
    for (int k = 0; k < kPhases; ++k)
        if (t >= kPhaseMs * k && t < kPhaseMs * (k + 1)) return k + 1;
    return 0;
}

// The cosine is 1 at t = 37500, so the swing starts at the right end, next to where the fifth
// phase sends the cut. One full swing takes about 110 seconds.
float FinalSwing(double t) { return 0.5f + 0.5f * C(0.000057, t - kMeasuredMs); }

float PanTarget(int phase, double t)
{
    // 2047 keeps the cut inside the strip: its last column is then 2047 + 511 = 2558, and the
    // strip has 2560.
    if (phase == kFinalPhase) return 2047.0f * FinalSwing(t);
    return phase >= 1 && phase <= kPhases ? float(kSize * (phase - 1)) : 0.0f;
}

// The table is indexed by phase number, with an empty list at 0. In each phase the first run
// carries the first flag and the last run the last flag; a single run carries both. Keep this when
// adding or reordering runs. The returned reference stays valid, as the table is static.
const std::vector<SKernelRun>& RunsOf(int phase)
{
    // Built on first use: callers may ask during static initialisation.
    static const std::vector<SKernelRun> kRuns[kFinalPhase + 1] = {
        {},
        {{"MP_calcPixelTMmeanlog", true, false, Fill1a},
         {"MP_calcPixelTMmeanlog", false, false, Fill1b},
         {"MP_calcPixelColorIntensity", false, true, Fill1c}},
        {{"MP_calcPixelRotate", true, true, Fill2}},
        {{"MP_calcPixelLocalContrast", true, false, Fill3a},
         {"MP_calcPixelColorContrast", false, false, Fill3b},
         {"MP_calcPixelSharpen", false, true, Fill3c}},
        {{"MP_calcPixelColorIntensity", true, false, Fill4a},
         {"MP_calcPixelHueShift", false, false, Fill4b},
         {"MP_calcPixelSharpen", false, true, Fill4c}},
        {{"MP_calcPixelPencilPaint", true, true, Fill5}},
        {{"MP_calcPixelRotate", true, false, FillF1}, {"MP_calcPixelWarp", false, true, FillF2}},
    };
    // A phase outside the table gets the empty list of phase 0.
    return kRuns[phase >= 0 && phase <= kFinalPhase ? phase : 0];
}

float Glide(float panX, float target, float frameMs)
{
    // With 512 px to go and a 16 ms frame the step is 40.96 px. With 3 px to go it would be 0.24
    // and is raised to 1, so the cut arrives instead of creeping. A frame above 200 ms would
    // overshoot, which the min and max against the target prevent.
    const float step = (target - panX) * 0.005f * frameMs;
    if (step > 0.0f) return std::min(target, panX + std::max(step, 1.0f));
    if (step < 0.0f) return std::max(target, panX + std::min(step, -1.0f));
    // Reached at the target, but also with a frame time of 0: then the one pixel minimum does not
    // apply.
    return panX;
}

// ---- figures ------------------------------------------------------------------------------------------

float Throughput(const SBenchmarkCategory& c)
{
    if (!(c.fFrames > 0.0f)) return 0.0f;
    // 100 ticks in 1000 ms average 10 ms: 2000 / 10.001 x 0.262144 gives about 52.4. The added
    // 0.001 keeps the result finite when all ticks measured 0 ms.
    return 2000.0f / (c.fTotalMs / c.fFrames + 0.001f) * float(kSize) * float(kSize) / 1000000.0f;
}

float Score(const Categories& categories)
{
    // A category without ticks adds 0. Five categories at 52.4 each give a score of about 2570.
    float sum = 0.0f;
    for (const SBenchmarkCategory& c : categories) sum += Throughput(c);
    return sum * 9.80665f;
}

SStars StarsOf(float score)
{
    // Each row: its lower bound, the quarters of stars beyond the first
    // full one, and the text.
    struct SRow {
        float lower;
        int quarters;
        const char* text;
    };
    // Must stay sorted from the highest bound down, because the search stops at the first row the
    // score reaches. A score of 2570 passes over 2800 and takes the 2200 row; below 1000 the
    // defaults above remain.
    static const SRow kRows[] = {
        {16000, 16, " (5/5)"},   {14300, 15, " (4.75/5)"}, {12700, 14, " (4.5/5)"},  {11200, 13, " (4.25/5)"},
        {9800, 12, " (4/5)"},    {8500, 11, " (3.75/5)"},  {7300, 10, " (3.5/5)"},   {6200, 9, " (3.25/5)"},
        {5200, 8, " (3/5)"},     {4300, 7, " (2.75/5)"},   {3500, 6, " (2.5/5)"},    {2800, 5, " (2.25/5)"},
        {2200, 4, " (2/5)"},     {1700, 3, " (1.75/5)"},   {1300, 2, " (1.5/5)"},    {1000, 1, " (1.25/5)"},
    };
    int quarters = 0;
    const char* text = " (1/5)";
    for (const SRow& row : kRows)
        if (score >= row.lower) {
            quarters = row.quarters;
            text = row.text;
            break;
        }
    static const char* const kTags[5] = {
        "<img src=\":images/Star000.png\">", "<img src=\":images/Star025.png\">", "<img src=\":images/Star050.png\">",
        "<img src=\":images/Star075.png\">", "<img src=\":images/Star100.png\">"};
    SStars stars;
    // The first star is full for any score; the quarters are spread over the other four.
    stars.images = kTags[4];
    for (int i = 0; i < 4; ++i) {
        // Six quarters give 4, 2, 0, 0: with the first star that is two full stars, a half and two
        // empty ones, matching the text 2.5/5.
        const int q = std::clamp(quarters - 4 * i, 0, 4);
        stars.images += kTags[q];
    }
    stars.text = text;
    return stars;
}

float NeedleTarget(float frameMs)
{
    // A frame time of 0 (a tick that ran nothing) would give an infinite
    // angle, which never settles again: one microsecond is the floor.
    const float ms = frameMs < 0.001f ? 0.001f : frameMs;
    // Very slow frames approach -120, and about 28 ms gives 0. Below roughly 0.75 ms the angle
    // passes +120, where NeedleColour stays at its last stop.
    return 10.0f * MP_logb(1000.0f / ms + 1.0f, 1.35f) - 120.0f;
}

// Nine steps towards a fixed target leave about half of the distance.
float NeedleStep(float needle, float target) { return needle + (target - needle) * 0.075f; }

SRgb NeedleColour(float angle)
{
    static const SRgb kStops[3] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}};
    // Maps -120 to +120 onto 0 to 2, whose whole part selects the pair of stops and whose fraction
    // mixes them. At -60 it is 0.5, halfway from red to yellow: 255, 127, 0.
    const float h = (120.0f + angle) / 240.0f * 2.0f;
    if (h < 0.0f) return kStops[0];
    float f;
    int i;
    // At 2 the index would be 2 and the mix would read a fourth stop, so the top end stays in the
    // second pair.
    if (h > 1.9999f) {
        i = 1;
        f = 0.9999f;
    } else {
        i = int(h);
        f = h - float(i);
    }
    auto mix = [&](int a, int b) { return int(float(a) * (1.0f - f) + float(b) * f); };
    return {mix(kStops[i].r, kStops[i + 1].r), mix(kStops[i].g, kStops[i + 1].g), mix(kStops[i].b, kStops[i + 1].b)};
}

// ---- page ------------------------------------------------------------------------------------------------

QString DateTimeText(const QDateTime& when, const QLocale& language)
{
    const QString pattern = QCoreApplication::translate("Benchmark", "d. MMMM yyyy");
    return language.toString(when.date(), pattern) + " - " + when.time().toString(QStringLiteral("hh:mm:ss"));
}

QLocale InterfaceLocale()
{
    const COptions* options = COptions::getInstancePtr();
    // Without an options object or a set language the system's locale is used.
    return options && !options->m_sLocale.isEmpty() ? QLocale(options->m_sLocale) : QLocale::system();
}

QString BuildPage(const SPageInput& in)
{
    QString page = "<center><font size=\"4\">";
    page += "<u>" + QCoreApplication::translate("Program", "VERSION_NAME") + " " +
            QCoreApplication::translate("Program", "VERSION_PRO") + " - V4.41.02511</u><br/><br/>";
    page += "</font><font size=\"6\">" + QCoreApplication::translate("Benchmark", "Benchmark") + "<br/></font>";
    // Both descriptions come from the system: they are text, not markup.
    page += "<font size=\"4\">" + in.systemDescription.toHtmlEscaped();
    if (!in.gpuDescription.isEmpty() && in.calcMode == 3) page += " - " + in.gpuDescription.toHtmlEscaped();
    page += "<br/>";
    page += in.dateTime.toHtmlEscaped() + "<br/><br/></font>";
    const int highlighted = HighlightedCategory(in.elapsedMs);
    for (int k = 0; k < kPhases; ++k) {
        const SBenchmarkCategory& c = in.categories[size_t(k)];
        // Phases not yet measured are left out, so the page grows during the run.
        if (!(c.fFrames > 0.0f)) continue;
        page += "<font size=\"4\"><b>" + QCoreApplication::translate("Benchmark", kCategoryTitles[k]) + "</b><br/>";
        if (highlighted == k + 1) page += "<font color=\"#7f1f00\">";
        page += QString::asprintf("%6.2f ", double(Throughput(c))) +
                QCoreApplication::translate("Statistic", "Megapixel/Sekunde") + "<br/>";
        // Same condition as the opening colour tag, so the two stay paired.
        if (highlighted == k + 1) page += "</font>";
        page += "</font><font size=\"3\"><br/></font>";
    }
    // Same bound as the final phase, whose ticks are not booked, so the score shown here no longer
    // changes.
    if (in.elapsedMs > kMeasuredMs) {
        const float score = Score(in.categories);
        const SStars stars = StarsOf(score);
        page += "<br/><font size=\"5\"><b>" + QCoreApplication::translate("Benchmark", "Ihr Ergebnis") + "</b><br/>";
        page += QString::asprintf("%6.0f ", double(score)) + " " +
                QCoreApplication::translate("Program", "VERSION_NAME") + "-" +
                QCoreApplication::translate("Benchmark", "Marks") + "<br/>";
        page += stars.images + stars.text + "<br/>";
    }
    page += "</font></center>";
    return page;
}

// ---- the run ------------------------------------------------------------------------------------------

KernelDriver LauncherDriver()
{
    return [](const char* name, unsigned short* buffer, MP_Params* params, bool first, bool last) {
        // The buffer is passed as both source and target, so each run of a phase works on the
        // result of the one before.
        return OpenCLManager::getInstance()->executeKernel(name, kSize, kSize, buffer, buffer, 6, 6, params, -1,
                                                           0.0f, 0.0f, first, last);
    };
}

Clock SteadyClock()
{
    // Shared ownership lets copies of the returned function use the same timer and therefore the
    // same zero point.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return double(timer->nsecsElapsed()) / 1e6; };
}

// The clock is called here and must not be empty; an empty driver is allowed, and Tick then skips
// the kernels. A failed allocation leaves a null pointer instead of throwing, which HasBuffers
// reports.
CBenchmarkRun::CBenchmarkRun(Clock clock, KernelDriver driver) : m_Clock(std::move(clock)), m_Driver(std::move(driver))
{
    m_pWorkBuffer.reset(new (std::nothrow) unsigned short[size_t(kSize) * kSize * 3]);
    m_pDisplayBuffer.reset(new (std::nothrow) unsigned int[size_t(kSize) * kSize]);
    if (m_pWorkBuffer) std::memset(m_pWorkBuffer.get(), 0, size_t(kSize) * kSize * 3 * sizeof(unsigned short));
    if (m_pDisplayBuffer) std::memset(m_pDisplayBuffer.get(), 0, size_t(kSize) * kSize * sizeof(unsigned int));
    m_dStartTime = m_Clock();
}

CBenchmarkRun::~CBenchmarkRun() = default;

void CBenchmarkRun::Start()
{
    // Times are differences to this reading, so after SetClock a new Start is needed to bring both
    // onto the same zero point.
    m_dStartTime = m_Clock();
    m_dElapsed = 0.0;
    m_arrCategory = Categories{};
    m_fPanX = 0.0f;
    m_fPanTarget = 0.0f;
    m_FrameTimes.clear();
    m_FramePhases.clear();
}

void CBenchmarkRun::Cut(const QImage& picture)
{
    // The window hands the strip over in 32-bit form; anything else is
    // converted here first.
    const bool direct = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
    const QImage strip = direct ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const int x0 = int(m_fPanX);
    unsigned short* out = m_pWorkBuffer.get();
    for (int y = 0; y < kSize; ++y) {
        // Rows and columns outside the picture become black, so a smaller or null image is never
        // read past its edge.
        const QRgb* line = y < strip.height() ? reinterpret_cast<const QRgb*>(strip.constScanLine(y)) : nullptr;
        for (int x = 0; x < kSize; ++x) {
            const int sx = x0 + x;
            const QRgb px = line && sx >= 0 && sx < strip.width() ? line[sx] : 0;
            // 255 becomes 65280: the high byte only.
            *out++ = (unsigned short)(qRed(px) << 8);
            *out++ = (unsigned short)(qGreen(px) << 8);
            *out++ = (unsigned short)(qBlue(px) << 8);
        }
    }
}

float CBenchmarkRun::Tick(const QImage& strip)
{
    // Must come before the cut, which writes to the work buffer without checking it.
    if (!HasBuffers()) return 0.0f;
    const SEngineSettings saved = {MP_UI_GetCalculationQuality(), MP_UI_GetKernelSampleRate(),
                                   MP_UI_GetKernelExponent(), MP_UI_GetAdaptiveLumPerPixelMode()};
    // Fixed values make the workload independent of the settings in force before the tick.
    MP_UI_SetCalculationQuality(0.25f);
    MP_UI_SetKernelSampleRate(0.45f);
    MP_UI_SetKernelExponent(3.5f);
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);

    // Uses the pan position left by the previous tick; the position set or glided to below shows
    // only in the next one.
    Cut(strip);
    const double t = m_dElapsed = m_Clock() - m_dStartTime;

    // Read again after the cut, so cutting is not part of the frame time. The preview conversion
    // further down is left out too.
    const double frameStart = m_Clock();
    MP_Params params;
    // Starts every tick from zeroed rows; within the tick, rows a run does not write keep their
    // earlier values.
    std::memset(&params, 0, sizeof(params));
    MP_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
    params.lummin = 0.1f;
    params.lummax = 0.9f;
    params.previewscalingfactor = 1.0f;
    // Read after the setters above, so the block carries the benchmark's exponent and not the
    // saved one.
    params.kernel_exponent = MP_UI_GetKernelExponent();
    params.loopstep = MP_UI_GetLoopstep();
    const int phase = PhaseOf(t);
    if (phase == kFinalPhase) {
        // The final phase swings the cut without gliding.
        m_fPanTarget = m_fPanX = PanTarget(phase, t);
    } else if (phase != 0) {
        // Phase 0 leaves the target alone, so a tick on a bound keeps gliding towards the old one.
        m_fPanTarget = PanTarget(phase, t);
    }
    for (const SKernelRun& run : RunsOf(phase)) {
        run.fill(&params, t);
        if (m_Driver) m_Driver(run.name, m_pWorkBuffer.get(), &params, run.first, run.last);
    }
    // A clock that steps back gives no negative frame time.
    const float ft = float(std::max(0.0, m_Clock() - frameStart));

    MP_UI_previewColorSimple(m_pWorkBuffer.get(), m_pDisplayBuffer.get(), float(kSize), float(kSize), float(kSize),
                             float(kSize), float(kSize), 0.0f, 0.0f, float(kSize), float(kSize));
    // The step depends on the measured time, so slow frames move the cut further. In the final
    // phase position and target are equal and nothing moves.
    m_fPanX = Glide(m_fPanX, m_fPanTarget, ft);
    if (phase >= 1 && phase <= kPhases) {
        SBenchmarkCategory& c = m_arrCategory[size_t(phase - 1)];
        c.fFrames += 1.0f;
        c.fTotalMs += ft;
        // Both lists grow together, so an index means the same tick in each.
        m_FrameTimes.push_back(ft);
        m_FramePhases.push_back(phase);
    }

    MP_UI_SetShowExexcuteKernelOutput(1);
    // A new early return placed after the setters must restore these values as well, or the
    // benchmark's settings stay in the engine.
    MP_UI_SetKernelSampleRate(saved.sampleRate);
    MP_UI_SetKernelExponent(saved.exponent);
    MP_UI_SetCalculationQuality(saved.quality);
    MP_UI_SetAdaptiveLumPerPixelMode(saved.adaptive);
    return ft;
}

}  // namespace Benchmark
