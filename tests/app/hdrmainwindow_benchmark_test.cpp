// The main window's benchmark window: built once with the system text main()
// hands over, opened from "Extras" with its counter, and closed with its
// needle at rest when a new project starts.
#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>

#include "MainWindowTestUtil.h"
#include "hdrbenchmarkwindow.h"

namespace {

class MainWindowBenchmarkTest : public MainWindowFixture {};

}  // namespace

TEST_F(MainWindowBenchmarkTest, OpenedFromExtrasAndClosedByANewProject)
{
    ::testing::internal::CaptureStdout();
    auto w = std::make_unique<HDRMainWindow>(-1, QString(), QString("Linux 6.1 <x64> (x64 Client)"));
    ::testing::internal::GetCapturedStdout();
    HDRBenchmarkWindow* bench = w->m_pBenchmarkWindow;
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->objectName(), "benchmark_window");
    EXPECT_EQ(bench->parentWidget(), w.get());
    EXPECT_EQ(w->m_strSystemDescription, "Linux 6.1 <x64> (x64 Client)");
    // Start-up initialises no OpenCL device: no device text.
    EXPECT_TRUE(w->m_strGPUDescription.isEmpty());

    int runs = 0;
    bench->SetKernelDriver([&runs](const char*, unsigned short*, MP_Params*, bool, bool) {
        ++runs;
        return 0;
    });
    int opened = 0;
    GUI::SetModalAnswer([&](QDialog* d) {
        if (d == bench) ++opened;
        d->reject();
    });
    w->benchmarkAct->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w->Statistic()->Value("m_iBenchmarkOpened"), 1);

    // Shown, it ticks and names the system; a new project closes it and
    // puts the needle to rest.
    bench->show();
    EXPECT_GT(runs, 0);
    EXPECT_NE(bench->Timer(), nullptr);
    EXPECT_TRUE(bench->PageHtml().contains("Linux 6.1 &lt;x64&gt; (x64 Client)"));
    bench->ViewLabel()->m_fNeedleAngle = 10.0f;
    EXPECT_TRUE(w->newProject());
    EXPECT_FALSE(bench->isVisible());
    EXPECT_EQ(bench->Timer(), nullptr);
    EXPECT_EQ(bench->ViewLabel()->m_fNeedleAngle, -120.0f);
}
