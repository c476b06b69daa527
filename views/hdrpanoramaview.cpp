/*
 * Shows the calculated result as a panorama that can be turned, tilted and zoomed. Mouse drags and
 * the wheel do not move the view directly: they set speeds and a zoom target, and the timer-driven
 * calcView turns these into angles and zoom, lets them settle and renders a frame. showEvent draws
 * once, derives the timer interval from the time that took and starts the timer; done stops it.
 * The inversion of the mouse axes is kept in an ini file.
 */
#include "hdrpanoramaview.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "InstallPaths.h"
#include "core/MP_calc.h"
#include "core/MP_math.h"
#include "hdrcursor.h"
#include "hdrpixmapcreator.h"
#include "views/MP_calc_panorama.h"

namespace {

// Half of pi: straight up or straight down, the limit of the vertical angle in radians.
constexpr float kPole = 1.5707963f;

QString Tip(const QString& text)
{
    return "<H3><p>" + text + "</p></H3><p></p>";
}

}  // namespace

// ---- the view area and the picture label -------------------------------------------------------

void panoviewQScrollArea::mousePressEvent(QMouseEvent* e)
{
    m_PressPoint = e->position().toPoint();
}

void panoviewQScrollArea::mouseReleaseEvent(QMouseEvent* e)
{
    QScrollArea::mouseReleaseEvent(e);
}

void panoviewQScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    // The offset is measured from the press point, not from the last move, so it grows with the
    // distance pulled. Pressing at x 300 and moving to 260 sends 40.
    emit cursorDrag(m_PressPoint.x() - at.x(), m_PressPoint.y() - at.y());
}

void panoviewQScrollArea::wheelEvent(QWheelEvent* e)
{
    // While the left button is held the wheel is ignored, so a drag and a zoom do not mix.
    if (e->buttons() & Qt::LeftButton) return;
    emit wheelZoom(e->angleDelta().y());
}

void panoviewQScrollArea::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
}

void panoviewQLabel::paintEvent(QPaintEvent*)
{
    const QPixmap picture = pixmap();
    // There is no picture before the first rendered frame.
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), picture, picture.rect());
}

// ---- the dialog ------------------------------------------------------------------------------

QSize HDRPanoramaView::ViewSize(const QSize& screen)
{
    // Starts with 80 percent of the screen width at a ratio of 2 to 1, both sides rounded down to
    // multiples of 32. A 1920 x 1080 screen gives 1536 x 768. If the height does not fit, as on
    // very wide screens, the share shrinks by 5 points per attempt.
    float f = 0.80f;
    int w = 0, h = 0;
    for (int attempt = 0; attempt < 15; ++attempt) {
        const float p = f * float(screen.width());
        w = int(p) / 32 * 32;
        h = int(p * 0.5f) / 32 * 32;
        if (h < screen.height()) break;
        f -= 0.05f;
    }
    return QSize(w, h);
}

float HDRPanoramaView::WheelZoomTarget(float zoom, int delta)
{
    // A delta of 120 multiplies the zoom by 1.48 and -120 by 0.52. The result is held between 0.5
    // and 5, so 4.0 with a delta of 120 ends at 5 and not at 5.92.
    return std::clamp((1.0f + 0.004f * float(delta)) * zoom, 0.5f, 5.0f);
}

QString HDRPanoramaView::SettingsPath()
{
    return InstallPaths::userDir() + "/panorama.ini";
}

HDRPanoramaView::HDRPanoramaView(QWidget* parent) : HDRInfoDialog(parent)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = ViewSize(screen ? screen->geometry().size() : QSize(800, 600));
    m_iViewWidth = size.width();
    m_iViewHeight = size.height();

    setWindowTitle(tr("Panorama Viewer"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);

    m_pView = new panoviewQScrollArea(this);
    m_pView->setAlignment(Qt::AlignCenter);
    m_pView->setCursor(HDRCursor::DragDirection);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pView->setMouseTracking(true);
    connect(m_pView, &panoviewQScrollArea::wheelZoom, this, &HDRPanoramaView::wheelZoom);
    connect(m_pView, &panoviewQScrollArea::cursorDrag, this, &HDRPanoramaView::cursorDrag);
    m_pLabel = new panoviewQLabel;
    m_pLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pLabel->setScaledContents(true);
    m_pLabel->setMouseTracking(false);
    m_pView->setWidget(m_pLabel);
    column->addWidget(m_pView);

    auto* row = new QHBoxLayout;
    // The text arrives translated, the tooltip as a marked literal that is translated here. A null
    // icon makes a button with text alone.
    auto button = [this, row](const QString& text, const char* icon, int width, Qt::Alignment align, const char* tip,
                              bool toggle) {
        auto* b = new QPushButton(text, this);
        if (icon) b->setIcon(QIcon::fromTheme(icon, QIcon()));
        b->setFixedSize(width, 34);
        b->setToolTip(Tip(tr(tip)));
        b->setCheckable(toggle);
        row->addWidget(b, 0, align | Qt::AlignBottom);
        return b;
    };
    m_pResetButton =
        button(tr("Panorama Reset"), nullptr, 106, Qt::AlignLeft, QT_TR_NOOP("tooltip Panoramaview reset"), false);
    m_pVerticalInvertButton = button(QString(), "MouseInvertVertikal", 34, Qt::AlignRight,
                                     QT_TR_NOOP("tooltip Panoramaview MouseVertikalInvert"), true);
    m_pHorizontalInvertButton = button(QString(), "MouseInvertHorizontal", 34, Qt::AlignLeft,
                                       QT_TR_NOOP("tooltip Panoramaview MouseHorizontalInvert"), true);
    m_pAutoButton = button(tr("Panorama Automatic"), nullptr, 106, Qt::AlignLeft,
                           QT_TR_NOOP("tooltip Panoramaview automatic"), true);
    m_pExitButton =
        button(tr("Panorama Exit"), nullptr, 106, Qt::AlignRight, QT_TR_NOOP("tooltip Panoramaview verlassen"), false);
    column->addLayout(row);
    connect(m_pResetButton, &QPushButton::clicked, this, &HDRPanoramaView::resetClicked);
    connect(m_pVerticalInvertButton, &QPushButton::clicked, this, &HDRPanoramaView::mouseVertikalInvertClicked);
    connect(m_pHorizontalInvertButton, &QPushButton::clicked, this, &HDRPanoramaView::mouseHorizontalInvertClicked);
    connect(m_pAutoButton, &QPushButton::clicked, this, &HDRPanoramaView::autoClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRPanoramaView::exitClicked);

    // Sets the start values of angles, speeds and zoom. It touches m_pAutoButton, so it has to run
    // after the buttons exist.
    resetClicked();
    m_iAutomaticCounter = 0;
}

HDRPanoramaView::~HDRPanoramaView()
{
    stopTimer();
}

void HDRPanoramaView::stopTimer()
{
    delete m_pTimer;
    m_pTimer = nullptr;
}

void HDRPanoramaView::calcView()
{
    // A timer event already queued when the dialog closed draws nothing.
    if (!m_bOpen || !isVisible()) return;
    const double start = MP_UI_GetActualTime();
    const int W = m_iViewWidth, H = m_iViewHeight;
    auto* frame = static_cast<unsigned int*>(MP_UpdateBuffer(size_t(W) * size_t(H) * 4));
    // Once zoom and speeds have settled, a timer tick ends here without rendering, unless a redraw
    // is pending or the automatic mode runs.
    if (std::fabs(m_fZoom - m_fZoomTarget) < 0.01f && std::fabs(m_fHorizontalSpeed) < 0.0001f &&
        std::fabs(m_fVerticalSpeed) < 0.0001f && !m_bRedraw && !m_bAutomatic)
        return;
    const float s = m_fSyncInterval;
    const float z0 = m_fZoom;
    // Speeds are radians per 30 ms, scaled by the timer interval, so the motion runs about equally
    // fast at any frame rate. A speed of 0.003 at 15 ms adds 0.0015.
    m_fHorizontalAngle += m_fHorizontalSpeed * s / 30.0f;
    m_fVerticalAngle += m_fVerticalSpeed * s / 30.0f;
    // At a pole the tilt stops and loses its speed, so the view does not go on past it.
    if (m_fVerticalAngle <= -kPole) {
        m_fVerticalAngle = -kPole;
        m_fVerticalSpeed = 0.0f;
    } else if (m_fVerticalAngle >= kPole) {
        m_fVerticalAngle = kPole;
        m_fVerticalSpeed = 0.0f;
    }
    if (m_bAutomatic) {
        m_iAutomaticCounter += 4;
        const double c = m_iAutomaticCounter;
        const double pi = double(float(M_PI));
        const double t = double(s) / 30.0;
        // Automatic mode overwrites the angles computed above. Each is the sum of two slow waves
        // of different period, so the path does not look repetitive. The vertical one stays within
        // 0.24 radians of the horizon, well clear of the poles.
        m_fHorizontalAngle =
            float(pi * std::sin(1.3 * c * 0.000473 * t) + 0.7721 * pi * std::cos(1.3 * c * 0.000179 * t));
        m_fVerticalAngle = float(0.12 * std::cos(1.2 * c * 0.0037 * t) + 0.12 * std::sin(1.2 * c * 0.0017 * t));
    } else {
        // At 30 ms a speed keeps 95 percent per frame. The starting 0.003 falls below the resting
        // threshold of 0.0001 after about 67 such frames.
        const float damping = 1.0f - 0.05f * s / 30.0f;
        m_fHorizontalSpeed *= damping;
        m_fVerticalSpeed *= damping;
    }
    // Covers a tenth of the remaining distance per 30 ms: from 1.3 towards 1.0 the first step
    // gives 1.27. The steps keep shrinking, which is why the check above accepts a difference
    // below 0.01.
    m_fZoom = z0 + (m_fZoomTarget - z0) * 0.1f * s / 30.0f;

    int w = 0, h = 0;
    unsigned short* result = m_ResultSource ? m_ResultSource(w, h) : nullptr;
    if (frame && result && w > 0 && h > 0) {
        MP_MT_CalcPanoramaView(W, H, W, w, h, result, m_fHorizontalAngle, m_fVerticalAngle, m_fZoom, frame);
        // The image wraps the scratch buffer without copying it, so the pixmap has to be made
        // before the buffer is used again.
        QImage image(reinterpret_cast<uchar*>(frame), W, H, W * 4, QImage::Format_RGB32);
        HDRPixmapCreator creator(&image);
        m_pLabel->setPixmap(creator.m_Pixmap);
        ++m_iFrames;
        m_pLabel->m_fLastRenderTime = float(MP_UI_CalcTimeDifference(start));
    } else {
        // Nothing was drawn: the time spent getting the scratch buffer on a
        // busy machine says nothing about how fast frames come, and the
        // refresh stays at its shortest interval.
        m_pLabel->m_fLastRenderTime = 0.0f;
    }
    m_bRedraw = false;
}

void HDRPanoramaView::resetClicked()
{
    m_bRedraw = true;
    // After a reset the view turns slowly and eases from 1.3 to 1.0 until the motion has died
    // away.
    m_fHorizontalAngle = -1.57f;
    m_fVerticalAngle = 0.0f;
    m_fHorizontalSpeed = 0.003f;
    m_fVerticalSpeed = 0.0f;
    m_fZoom = 1.3f;
    m_fZoomTarget = 1.0f;
    m_bAutomatic = false;
    m_pAutoButton->setChecked(false);
}

void HDRPanoramaView::mouseVertikalInvertClicked()
{
    m_bVerticalInvert = m_pVerticalInvertButton->isChecked();
    MouseInvertToSettings();
}

void HDRPanoramaView::mouseHorizontalInvertClicked()
{
    m_bHorizontalInvert = m_pHorizontalInvertButton->isChecked();
    MouseInvertToSettings();
}

void HDRPanoramaView::autoClicked()
{
    if (m_pAutoButton->isChecked()) {
        m_bAutomatic = true;
        m_fHorizontalSpeed = 0.0f;
        m_fVerticalSpeed = 0.0f;
        m_fZoomTarget = 1.0f;
    } else {
        // The speeds were set to zero on entering, so the view stops where the automatic path left
        // it.
        m_bAutomatic = false;
    }
}

void HDRPanoramaView::exitClicked()
{
    close();
}

void HDRPanoramaView::wheelZoom(qint32 delta)
{
    // Based on the current zoom, not on the earlier target, so quick wheel steps do not fully add
    // up.
    m_fZoomTarget = WheelZoomTarget(m_fZoom, delta);
    m_bAutomatic = false;
    m_pAutoButton->setChecked(false);
}

void HDRPanoramaView::cursorDrag(qint32 dx, qint32 dy)
{
    // The root of the zoom slows the motion in a close view: at zoom 4 the same drag gives half
    // the speed. At zoom 1, 150 pixels give 0.02 horizontally and 0.04 in size vertically.
    const float z = std::sqrt(m_fZoom);
    m_fHorizontalSpeed = 2.0f * float(dx) / (15000.0f * z);
    if (m_bHorizontalInvert) m_fHorizontalSpeed = -m_fHorizontalSpeed;
    m_fVerticalSpeed = -2.0f * float(dy) / (7500.0f * z);
    if (m_bVerticalInvert) m_fVerticalSpeed = -m_fVerticalSpeed;
    m_bAutomatic = false;
    m_pAutoButton->setChecked(false);
}

void HDRPanoramaView::done(int result)
{
    // Cleared before the timer goes, so that calcView refuses any late call. Closing the dialog
    // ends up here as well, through QDialog's reject.
    m_bOpen = false;
    stopTimer();
    QDialog::done(result);
}

void HDRPanoramaView::showEvent(QShowEvent* e)
{
    // A second show (restoring after minimising) must not leave an earlier
    // timer running: it would keep drawing into the shared scratch buffer
    // after the dialog closed. A late show event of a window system that
    // arrives after the dialog closed starts nothing.
    stopTimer();
    if (!isVisible()) {
        m_bOpen = false;
        QDialog::showEvent(e);
        return;
    }
    m_bOpen = true;
    m_bRedraw = true;
    // Needs both flags set above, otherwise it returns without drawing. Its render time is the
    // measure for the interval below.
    calcView();
    // Leaves the machine some air between frames: 10 ms of rendering gives 16 ms, and no drawing
    // gives 1 ms.
    m_fSyncInterval = 1.5f * m_pLabel->m_fLastRenderTime + 1.0f;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRPanoramaView::calcView);
    m_pTimer->start(int(m_fSyncInterval));
    MouseInvertFromSettings();
    QDialog::showEvent(e);
}

void HDRPanoramaView::MouseInvertFromSettings()
{
    if (!QFile::exists(SettingsPath())) return;
    QSettings ini(SettingsPath(), QSettings::IniFormat);
    m_bVerticalInvert = ini.value("mousevertikalinvert", false).toBool();
    m_bHorizontalInvert = ini.value("mousehorizontalinvert", false).toBool();
    // setChecked emits no clicked, so loading the settings does not write them back.
    m_pVerticalInvertButton->setChecked(m_bVerticalInvert);
    m_pHorizontalInvertButton->setChecked(m_bHorizontalInvert);
}

void HDRPanoramaView::MouseInvertToSettings() const
{
    QDir().mkpath(InstallPaths::userDir());
    QSettings ini(SettingsPath(), QSettings::IniFormat);
    ini.setValue("mousevertikalinvert", m_bVerticalInvert);
    ini.setValue("mousehorizontalinvert", m_bHorizontalInvert);
    // Writes the file now, so the choice is on disk right after the click.
    ini.sync();
}
