// The benchmark window offscreen: the whole schedule on a clock that steps a
// fixed time per read, restarts with one timer, the needle at rest after the
// exit button, the painted needle's colour; and one real run of 38 s on the
// built-in strip with the kernel launcher.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QShowEvent>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>

#include <cmath>

#include "EngineFixture.h"
#include "core/MP_settings.h"
#include "hdrbenchmarkwindow.h"

using namespace Benchmark;

namespace {

class BenchmarkWindowTest : public EngineTest {
protected:
    // Every clock read is `step` ms after the last.
    static Clock SteppingClock(double step)
    {
        auto now = std::make_shared<double>(0.0);
        return [now, step] { return *now += step; };
    }
    static KernelDriver CountingDriver(int* runs)
    {
        return [runs](const char*, unsigned short*, MP_Params*, bool, bool) {
            ++*runs;
            return 0;
        };
    }
    // Processes events until the run passed the time, or the wall clock ran out.
    static bool RunUntil(const HDRBenchmarkWindow& w, double elapsedMs, int wallMs = 60000)
    {
        QElapsedTimer wall;
        wall.start();
        while (w.Run().Elapsed() <= elapsedMs && wall.elapsed() < wallMs) QCoreApplication::processEvents();
        return w.Run().Elapsed() > elapsedMs;
    }
};

}  // namespace

TEST_F(BenchmarkWindowTest, BuildsItsViewPageAndExitButton)
{
    HDRBenchmarkWindow w(nullptr);
    EXPECT_EQ(w.windowTitle(), "Benchmark Window Title");
    EXPECT_EQ(w.ViewLabel()->size(), QSize(512, 512));
    EXPECT_TRUE(w.ViewLabel()->hasScaledContents());
    EXPECT_EQ(w.ResultBrowser()->size(), QSize(400, 512));
    EXPECT_TRUE(w.ResultBrowser()->isReadOnly());
    EXPECT_EQ(w.ResultBrowser()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(w.ExitButton()->text(), "Benchmark Exit");
    EXPECT_EQ(w.ExitButton()->size(), QSize(106, 34));
    EXPECT_EQ(w.ExitButton()->toolTip(), "<H3><p>tooltip BenchnarkWindow verlassen</p></H3><p></p>");
    EXPECT_EQ(w.TestPicture().size(), QSize(2560, 512));
    EXPECT_EQ(w.ViewLabel()->m_imgDial.size(), QSize(63, 63));
    EXPECT_EQ(w.ViewLabel()->m_fFrameTimeMs, 1000.0f);
    EXPECT_EQ(w.ViewLabel()->m_fNeedleAngle, -120.0f);
    EXPECT_EQ(w.Timer(), nullptr);
    EXPECT_TRUE(w.PageHtml().isEmpty());
    // The star tags of the page resolve to the compiled-in pictures.
    for (const char* star : {"Star000", "Star025", "Star050", "Star075", "Star100"}) {
        const QVariant image = w.ResultBrowser()->document()->resource(
            QTextDocument::ImageResource, QUrl(QString(":images/%1.png").arg(star)));
        EXPECT_EQ(image.value<QImage>().size(), QSize(16, 16)) << star;
    }
}

TEST_F(BenchmarkWindowTest, WholeScheduleOnASteppingClockThenRestartsWithOneTimer)
{
    HDRBenchmarkWindow w(nullptr);
    w.SetSystemDescription("Test system <x64>", "Device");
    int runs = 0;
    w.SetKernelDriver(CountingDriver(&runs));
    // Three reads per tick: 30 ms of elapsed time and 10 ms of frame time.
    w.SetClock(SteppingClock(10.0));
    w.show();
    ASSERT_NE(w.Timer(), nullptr);
    EXPECT_EQ(w.Timer()->interval(), 1);
    // The show's own tick is measured under "Tonemapping".
    EXPECT_EQ(w.Run().GetCategories()[0].fFrames, 1.0f);
    EXPECT_TRUE(w.PageHtml().contains("<b>Tonemapping</b><br/><font color=\"#7f1f00\">"));
    EXPECT_TRUE(w.PageHtml().contains("Test system &lt;x64&gt;"));
    EXPECT_FALSE(w.ViewLabel()->pixmap().isNull());

    ASSERT_TRUE(RunUntil(w, 40000));
    for (const SBenchmarkCategory& c : w.Run().GetCategories()) {
        EXPECT_GT(c.fFrames, 0.0f);
        EXPECT_NEAR(c.fTotalMs / c.fFrames, 10.0f, 1e-3f);
    }
    const QString page = w.PageHtml();
    EXPECT_EQ(page.count("Megapixel/Sekunde"), 5);
    EXPECT_TRUE(page.contains("Ihr Ergebnis"));
    EXPECT_TRUE(page.endsWith("</font></center>"));
    // The final phase swings the cut from the right end of the strip.
    EXPECT_GT(w.Run().PanX(), 1500.0f);
    const int before = runs;
    QTest::qWait(20);
    EXPECT_GT(runs, before);
    // The gauge follows the frame time of 10 ms.
    EXPECT_EQ(w.ViewLabel()->m_fFrameTimeMs, 10.0f);

    // The exit button: needle to rest, timer gone, window hidden.
    w.ExitButton()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Timer(), nullptr);
    EXPECT_EQ(w.ViewLabel()->m_fNeedleAngle, -120.0f);
    const QString closedPage = w.PageHtml();
    QTest::qWait(20);
    EXPECT_EQ(w.PageHtml(), closedPage);

    // A new show is a new run from zero with one timer; a show event while it
    // runs restarts it.
    w.show();
    EXPECT_EQ(w.Run().GetCategories()[0].fFrames, 1.0f);
    EXPECT_EQ(w.Run().GetCategories()[1].fFrames, 0.0f);
    QShowEvent again;
    QCoreApplication::sendEvent(&w, &again);
    EXPECT_EQ(w.findChildren<QTimer*>().size(), 1);
    EXPECT_EQ(w.Run().GetCategories()[0].fFrames, 1.0f);
    EXPECT_EQ(w.Run().PanX(), 0.0f);

    // Escape keeps the needle where it was.
    ASSERT_TRUE(RunUntil(w, 3000));
    QCoreApplication::processEvents();
    w.ViewLabel()->repaint();
    const float needle = w.ViewLabel()->m_fNeedleAngle;
    EXPECT_GT(needle, -120.0f);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Timer(), nullptr);
    EXPECT_EQ(w.ViewLabel()->m_fNeedleAngle, needle);
    // Closing from outside rests it too.
    w.show();
    w.CloseControlled();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.ViewLabel()->m_fNeedleAngle, -120.0f);
}

TEST_F(BenchmarkWindowTest, PaintedNeedleHasItsColourAndStopsAtTheDialsEnd)
{
    benchmarkQLabel label(nullptr);
    label.resize(512, 512);
    const struct {
        float frameMs;  // its target is the needle's angle: the needle stays
        float painted;
    } cases[] = {{40, NeedleTarget(40)}, {1000, NeedleTarget(1000)}, {0.01f, 120.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameMs);
        label.m_fFrameTimeMs = c.frameMs;
        label.m_fNeedleAngle = NeedleTarget(c.frameMs);
        const QImage shot = label.grab().toImage();
        EXPECT_NEAR(label.PaintedAngle(), c.painted, 1e-3f);
        const SRgb colour = NeedleColour(label.m_fNeedleAngle);
        // 12 px from the pivot towards the tip lies inside the needle.
        const double rad = c.painted * M_PI / 180.0;
        const QColor px = shot.pixelColor(int(std::lround(35 + 12 * std::sin(rad))),
                                          int(std::lround(35 - 12 * std::cos(rad))));
        EXPECT_NEAR(px.red(), colour.r, 40);
        EXPECT_NEAR(px.green(), colour.g, 40);
        EXPECT_NEAR(px.blue(), colour.b, 40);
    }
}

TEST_F(BenchmarkWindowTest, RealRunOnTheBuiltInStrip)
{
    MP_UI_SetIdealThreadCount(QThread::idealThreadCount());
    HDRBenchmarkWindow w(nullptr);
    w.show();
    ASSERT_TRUE(RunUntil(w, 38000, 120000));
    w.ExitButton()->click();
    const Categories& categories = w.Run().GetCategories();
    for (const SBenchmarkCategory& c : categories) {
        EXPECT_GT(c.fFrames, 0.0f);
        EXPECT_GT(Throughput(c), 0.0f);
    }
    // The score is the formula over the recorded frame times.
    Categories recomputed{};
    const auto& times = w.Run().FrameTimes();
    const auto& phases = w.Run().FramePhases();
    ASSERT_EQ(times.size(), phases.size());
    for (size_t i = 0; i < times.size(); ++i) {
        recomputed[size_t(phases[i] - 1)].fFrames += 1.0f;
        recomputed[size_t(phases[i] - 1)].fTotalMs += times[i];
    }
    EXPECT_FLOAT_EQ(Score(recomputed), Score(categories));
    EXPECT_TRUE(w.PageHtml().contains(QString::asprintf("%6.0f ", double(Score(categories)))));
    std::printf("benchmark score %.0f%s:", double(Score(categories)), qPrintable(StarsOf(Score(categories)).text));
    for (const SBenchmarkCategory& c : categories) std::printf(" %.2f", double(Throughput(c)));
    std::printf(" MP/s\n");
}
