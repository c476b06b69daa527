/*
 * Turns one Benchmark::CBenchmarkRun into a live window. Each show restarts the run and a 1 ms
 * timer; every timeout goes through calcView, which ticks the run, hands the frame to the label
 * and rebuilds the result page. The label's gauge is fed by the time that calcView stores in it
 * and moves only while painting, so tick and needle are joined just by that one field. The timer
 * exists from showEvent until done, and it is never created when the run has no buffers.
 */
#include "hdrbenchmarkwindow.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "core/MP_params.h"
#include "core/MP_settings.h"
#include "hdrpixmapcreator.h"

// ---- the gauge ----------------------------------------------------------------------------------------

benchmarkQLabel::benchmarkQLabel(QWidget* parent) : QLabel(parent)
{
    // If the picture cannot be loaded the image stays null: no dial is drawn and the needle's
    // pivot falls to (4, 4), since the width and height are then 0.
    m_imgDial.load(QStringLiteral(":/images/Tacho.png"));
}

void benchmarkQLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap frame = pixmap();
    if (!frame.isNull()) {
        // Source mode overwrites the widget's pixels with the frame instead of blending; the mode
        // must go back to SourceOver before the dial, or the dial's transparent parts would
        // replace the frame.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(rect(), frame, frame.rect());
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(QPoint(4, 4), m_imgDial);

    m_fTargetAngle = Benchmark::NeedleTarget(m_fFrameTimeMs);
    // The needle advances one step per paint, not per tick, so a repaint for another reason moves
    // it as well.
    m_fNeedleAngle = Benchmark::NeedleStep(m_fNeedleAngle, m_fTargetAngle);
    const Benchmark::SRgb c = Benchmark::NeedleColour(m_fNeedleAngle);
    painter.setBrush(QColor(c.r, c.g, c.b, 255));
    painter.setPen(QPen(QColor(16, 16, 16, 255), 1.0));
    // The extra 4 matches the offset the dial is drawn at. Moving the origin to the dial's centre
    // before rotating makes the needle turn about that centre.
    painter.translate(m_imgDial.width() / 2 + 4, m_imgDial.height() / 2 + 4);
    // Only the painted angle is capped at 120; the stored one, which also picks the colour, runs
    // on.
    painter.rotate(PaintedAngle());
    // The tip (0, -26) points straight up at angle 0; at the rest angle of -120 it lands near
    // (-22.5, 13), to the lower left.
    const QPointF needle[4] = {{0, -26}, {-5, 10}, {0, 5}, {5, 10}};
    painter.drawPolygon(needle, 4, Qt::OddEvenFill);
}

// ---- the window ---------------------------------------------------------------------------------------

HDRBenchmarkWindow::HDRBenchmarkWindow(QWidget* parent)
    : HDRInfoDialog(parent), m_Run(Benchmark::SteadyClock(), Benchmark::LauncherDriver())
{
    setWindowTitle(tr("Benchmark Window Title"));
    auto* column = new QVBoxLayout;
    m_pMainLayout->addLayout(column);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* top = new QHBoxLayout;
    column->addLayout(top);
    m_pViewLabel = new benchmarkQLabel(this);
    m_pViewLabel->setScaledContents(true);
    m_pViewLabel->setFixedSize(Benchmark::kSize, Benchmark::kSize);
    m_pViewLabel->setMouseTracking(false);
    top->addWidget(m_pViewLabel);
    m_pResultBrowser = new QTextBrowser(this);
    m_pResultBrowser->setReadOnly(true);
    m_pResultBrowser->setFixedSize(400, Benchmark::kSize);
    m_pResultBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pResultBrowser->setOpenExternalLinks(true);
    top->addWidget(m_pResultBrowser);
    // The page's star tags name the pictures without a slash after the colon.
    for (const char* star : {"Star000", "Star025", "Star050", "Star075", "Star100"})
        m_pResultBrowser->document()->addResource(QTextDocument::ImageResource,
                                                  QUrl(QStringLiteral(":images/%1.png").arg(star)),
                                                  QImage(QStringLiteral(":/images/%1.png").arg(star)));

    auto* bottom = new QHBoxLayout;
    column->addLayout(bottom);
    m_pExitButton = new QPushButton(tr("Benchmark Exit"), this);
    m_pExitButton->setFixedSize(106, 34);
    m_pExitButton->setToolTip("<H3><p>" + tr("tooltip BenchnarkWindow verlassen") + "</p></H3><p></p>");
    bottom->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRBenchmarkWindow::exitClicked);

    m_imgTestPicture = QImage(QStringLiteral(":/images/Benchmark1.png")).convertToFormat(QImage::Format_RGB32);
    m_strPageHtml.clear();
}

HDRBenchmarkWindow::~HDRBenchmarkWindow() = default;

// Only stores the texts; they appear with the next SetText, so at the latest with the next tick.
void HDRBenchmarkWindow::SetSystemDescription(const QString& system, const QString& gpu)
{
    m_strSystemDescription = system;
    m_strGPUDescription = gpu;
}

void HDRBenchmarkWindow::SetText()
{
    Benchmark::SPageInput input;
    input.categories = m_Run.GetCategories();
    input.elapsedMs = m_Run.Elapsed();
    input.systemDescription = m_strSystemDescription;
    input.gpuDescription = m_strGPUDescription;
    input.calcMode = MP_UI_GetCalcMode();
    input.dateTime = Benchmark::DateTimeText(QDateTime::currentDateTime(), Benchmark::InterfaceLocale());
    m_strPageHtml = Benchmark::BuildPage(input);
    m_pResultBrowser->setHtml(m_strPageHtml);
}

void HDRBenchmarkWindow::showEvent(QShowEvent* event)
{
    // A show can come while an earlier timer still exists; without this delete two timers would
    // drive calcView.
    delete m_pTimer;
    m_pTimer = nullptr;
    if (!m_Run.HasBuffers()) {
        // Without its buffers the run cannot tick: say so, start nothing.
        m_strPageHtml = "<center>" + tr("Benchmark Speicherfehler").toHtmlEscaped() + "</center>";
        m_pResultBrowser->setHtml(m_strPageHtml);
        QDialog::showEvent(event);
        return;
    }
    m_Run.Start();
    // Draws the first frame before the timer starts, so the window does not open with an empty
    // label. Start has to come before it.
    calcView();
    SetText();
    m_fTimerInterval = 1.0f;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRBenchmarkWindow::calcView);
    m_pTimer->start(int(m_fTimerInterval));
    QDialog::showEvent(event);
}

void HDRBenchmarkWindow::calcView()
{
    // The slot is public, so it checks the buffers itself and does not rely on showEvent having
    // done so.
    if (!m_Run.HasBuffers()) return;
    const float ft = m_Run.Tick(m_imgTestPicture);
    // The display buffer becomes the frame without a copy.
    QImage frame(reinterpret_cast<const uchar*>(m_Run.DisplayBuffer()), Benchmark::kSize, Benchmark::kSize,
                 Benchmark::kSize * 4, QImage::Format_RGB32);
    HDRPixmapCreator creator(&frame);
    m_pViewLabel->setPixmap(creator.m_Pixmap);
    SetText();
    // setPixmap only schedules a repaint, so the time stored after it is in place when paintEvent
    // reads it.
    m_pViewLabel->m_fFrameTimeMs = ft;
}

void HDRBenchmarkWindow::done(int result)
{
    delete m_pTimer;
    // The null lets the next showEvent delete the pointer again without harm.
    m_pTimer = nullptr;
    QDialog::done(result);
}

void HDRBenchmarkWindow::exitClicked()
{
    // Puts the needle back to -120 so that the next show sweeps up from rest.
    m_pViewLabel->Rest();
    close();
}

void HDRBenchmarkWindow::SetGeometryToParams(MP_Params* params, qint32 par, float p1, float p2, float p3, float p4,
                                             float p5, float p6, float p7, float p8)
{
    // A null target or a row out of range is ignored. Otherwise p1 lands in p[par][0] and p8 in
    // p[par][7].
    if (!params || par < 0 || par >= MP_MAX_PARAMETER) return;
    const float values[8] = {p1, p2, p3, p4, p5, p6, p7, p8};
    for (int i = 0; i < 8; ++i) params->p[par][i] = values[i];
}
