// The speed benchmark window: animates nine effect kernels over the built-in
// test strip for 37.5 s in five measured phases, shows every frame with a
// speed gauge and a live result page (megapixels per second per phase, the
// score and its stars), and goes on animating until it is closed. The
// workload itself is Benchmark::CBenchmarkRun; the window adds the 1 ms tick
// timer, the display and the page.
#pragma once

#include <QImage>
#include <QLabel>

#include <memory>

#include "hdrbenchmarkrun.h"
#include "hdrdialogs.h"

class QPushButton;
class QTextBrowser;
class QTimer;

// The frame view with the speed gauge: the frame, the dial at (4, 4) and a
// needle whose angle follows the last frame time.
class benchmarkQLabel : public QLabel {
    Q_OBJECT
public:
    explicit benchmarkQLabel(QWidget* parent);

    // The kernel time of the last tick; 1000 at construction.
    float m_fFrameTimeMs = 1000.0f;
    QImage m_imgDial;
    float m_fTargetAngle = -120.0f;
    float m_fNeedleAngle = -120.0f;

    // Both angles back to rest.
    void Rest() { m_fTargetAngle = m_fNeedleAngle = -120.0f; }
    // The angle the needle is painted at: the dial ends at +120.
    float PaintedAngle() const { return m_fNeedleAngle > 120.0f ? 120.0f : m_fNeedleAngle; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HDRBenchmarkWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    explicit HDRBenchmarkWindow(QWidget* parent);
    ~HDRBenchmarkWindow() override;

    // The system line of the page: the operating system's and the graphics
    // device's description (shown only in calculation mode 3).
    void SetSystemDescription(const QString& system, const QString& gpu);
    // Tests run the schedule on their own clock and kernel driver.
    void SetClock(Benchmark::Clock clock) { m_Run.SetClock(std::move(clock)); }
    void SetKernelDriver(Benchmark::KernelDriver driver) { m_Run.SetDriver(std::move(driver)); }

    // Needle to rest, then close.
    void CloseControlled() { exitClicked(); }
    // Builds the page into m_strPageHtml and shows it.
    void SetText();

    const Benchmark::CBenchmarkRun& Run() const { return m_Run; }
    benchmarkQLabel* ViewLabel() const { return m_pViewLabel; }
    QTextBrowser* ResultBrowser() const { return m_pResultBrowser; }
    QPushButton* ExitButton() const { return m_pExitButton; }
    QTimer* Timer() const { return m_pTimer; }
    const QString& PageHtml() const { return m_strPageHtml; }
    const QImage& TestPicture() const { return m_imgTestPicture; }

public slots:
    void exitClicked();
    void done(int result) override;
    // Writes p1 ... p8 into entries 0 ... 7 of row par: one selective-geometry
    // shape. Nothing in the run uses it.
    void SetGeometryToParams(MP_Params* params, qint32 par, float p1, float p2, float p3, float p4, float p5, float p6,
                             float p7, float p8);
    void calcView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    benchmarkQLabel* m_pViewLabel = nullptr;
    QTextBrowser* m_pResultBrowser = nullptr;
    QPushButton* m_pExitButton = nullptr;
    QTimer* m_pTimer = nullptr;
    float m_fTimerInterval = 1.0f;
    QImage m_imgTestPicture;
    QString m_strPageHtml;
    QString m_strSystemDescription;
    QString m_strGPUDescription;
    Benchmark::CBenchmarkRun m_Run;
};
