// The sequence player window, its position metric and its two views.
#include "sequenceplayer.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/MP_math.h"
#include "exposureseries.h"
#include "hdrpixmapcreator.h"
#include "hdrslider.h"
#include "toolwindow.h"
#include "views/MP_calc_sequence.h"

namespace {
QString Tip(const char* key)
{
    return "<H3><p>" + QCoreApplication::translate("CSequencePlayer", key) + "</p></H3><p></p>";
}
const char* const kGroove = "stop:0 #3f3f3f, stop:1 #dfdfdf";
int R(double v) { return qRound(v); }

// A view's frame and, where `target` is not empty, its picture drawn into
// that rectangle rounded to whole pixels.
void DrawFrameAndPicture(const GUI::CBaseLabel& label, QPainter& painter, const QPixmap& picture, const QRectF& target)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    label.DrawBorder(painter);
    if (target.width() > 0 && target.height() > 0)
        painter.drawPixmap(QRect(R(target.x()), R(target.y()), R(target.width()), R(target.height())), picture);
}
}  // namespace

// ---- metric ------------------------------------------------------------------------------------------------

void SSequenceMetric::Reset()
{
    uiImageIdx1 = uiImageIdx2 = 0;
    fBlend = 0.0f;
    fSpeedFactor = 0.0f;
    uiSteps = 0;
    n = 0;
}

void SSequenceMetric::Init(int count)
{
    Reset();
    if (count <= 1) return;
    n = count;
    fSpeedFactor = (1.0f / float(count)) * 0.001f;
    uiSteps = 255u * unsigned(count) - 254u;
}

void SSequenceMetric::SetImageIdx(unsigned i)
{
    const unsigned last = n > 0 ? unsigned(n - 1) : 0u;
    uiImageIdx1 = std::min(i, last);
    uiImageIdx2 = std::min(i + 1u, last);
}

void SSequenceMetric::Update(float pos)
{
    if (n <= 1 || uiSteps == 0) return;
    // A position that is not a number counts as the start.
    const float f = float(uiSteps) * pos;
    unsigned k = 0;
    if (f >= float(uiSteps))
        k = uiSteps;
    else if (f > 0.0f)
        k = unsigned(f);
    const unsigned i = k / 255u;
    SetImageIdx(i);
    if (uiImageIdx1 < uiImageIdx2) {
        fBlend = float(k - 255u * i) * 0.00390625f;
    } else {
        SetImageIdx(unsigned(n - 2));
        fBlend = 1.0f;
    }
}

// ---- image view --------------------------------------------------------------------------------------------

CSequenceImageLabel::CSequenceImageLabel(CSequencePlayer* player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    setAttribute(Qt::WA_MouseTracking);
    SetBorderSize(3);
    Reset();
}

void CSequenceImageLabel::Reset()
{
    m_bShowFileName = false;
    m_rectImage = QRectF();
}

void CSequenceImageLabel::Update()
{
    m_rectImage = QRectF();
    const QRectF safe = fSafeContentsRect();
    if (safe.width() <= 0 || safe.height() <= 0) return;
    CExposureSeries* series = m_pPlayer->Series();
    const int sw = series ? int(series->ModeWidth()) : 0, sh = series ? int(series->ModeHeight()) : 0;
    const QSizeF fit = Helper::MathAdjustAspect(safe.size(), QSizeF(sw, sh));
    m_rectImage = QRectF(safe.x() + 0.5 * std::max(safe.width() - fit.width(), 0.0),
                         safe.y() + 0.5 * std::max(safe.height() - fit.height(), 0.0), fit.width(), fit.height());
    const int W = R(fit.width()), H = R(fit.height());
    if (W <= 0 || H <= 0 || !m_Buffer.Grow(uint32_t(W) * uint32_t(H))) return;
    const SSequenceMetric& m = m_pPlayer->Metric();
    if (!series || !m.IsValid()) return;
    const int a = int(m.uiImageIdx1), b = int(m.uiImageIdx2);
    const unsigned short* rgbA = series->GetExposureBuffer(a);
    const unsigned short* rgbB = series->GetExposureBuffer(b);
    const unsigned short* wA = series->GetAWeightBuffer(a);
    const unsigned short* wB = series->GetAWeightBuffer(b);
    const short* mA = series->GetMWeightBuffer(a);
    const short* mB = series->GetMWeightBuffer(b);
    if (!rgbA || !rgbB || !wA || !wB || !mA || !mB) return;
    const SPlayParam& p = m_pPlayer->PlayParam();
    if (MP_UI_previewSequenceBlend(sw, sh, rgbA, wA, mA, rgbB, m.fBlend, p.fWeightBlendRel, wB, mB, W, H,
                                   m_Buffer.Data(), 1, p.bImageBlend ? 1 : 0) != 0)
        return;
    QImage picture(reinterpret_cast<uchar*>(m_Buffer.Data()), W, H, 4 * W, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&picture);
    setPixmap(creator.m_Pixmap);
}

void CSequenceImageLabel::OnShowFileName(bool bState)
{
    if (bState == m_bShowFileName) return;
    m_bShowFileName = bState;
    repaint();
}

void CSequenceImageLabel::DrawFileName(QPainter& painter)
{
    const QRect c = contentsRect();
    const SSequenceMetric& m = m_pPlayer->Metric();
    CExposureSeries* series = m_pPlayer->Series();
    if (!c.isValid() || !m.IsValid() || !series) return;
    painter.save();
    QFont font("Arial");
    font.setPointSize(16);
    painter.setFont(font);
    const QRect text = c.adjusted(16, 16, -16, -16);
    const QString name = series->GetFileName(int(m.fBlend < 0.5f ? m.uiImageIdx1 : m.uiImageIdx2));
    const int flags = Qt::AlignHCenter | Qt::AlignBottom;
    painter.setPen(QColor(0x2E, 0x2E, 0x2E));
    painter.drawText(text.translated(1, 1), flags, name);
    painter.setPen(Qt::white);
    painter.drawText(text, flags, name);
    painter.restore();
}

void CSequenceImageLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pm = pixmap();
    if (pm.isNull()) return;
    QPainter painter(this);
    DrawFrameAndPicture(*this, painter, pm, m_rectImage);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_bShowFileName) DrawFileName(painter);
}

void CSequenceImageLabel::enterEvent(QEnterEvent* e)
{
    OnShowFileName(true);
    GUI::CBaseLabel::enterEvent(e);
}

void CSequenceImageLabel::leaveEvent(QEvent* e)
{
    OnShowFileName(false);
    GUI::CBaseLabel::leaveEvent(e);
}

// ---- timeline ------------------------------------------------------------------------------------------------

CSequenceTimelineLabel::CSequenceTimelineLabel(CSequencePlayer* player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    SetBorderSize(3);
    Reset();
}

void CSequenceTimelineLabel::Reset()
{
    m_bUpdateTimeline = false;
    m_bMousePressed = false;
    m_rectTimeline = QRectF();
}

void CSequenceTimelineLabel::OnUpdateTimeline() { m_bUpdateTimeline = true; }

void CSequenceTimelineLabel::Update()
{
    m_rectTimeline = QRectF();
    const QRectF safe = fSafeContentsRect();
    if (safe.width() <= 0 || safe.height() <= 0) return;
    m_rectTimeline = safe;
    const int W = R(safe.width()), H = R(safe.height());
    if (W > 0 && H > 0 && m_Buffer.Grow(uint32_t(W) * uint32_t(H)) && m_bUpdateTimeline) {
        CExposureSeries* series = m_pPlayer->Series();
        const int n = m_pPlayer->ExposureCount();
        if (series && n > 1) {
            const unsigned short* frames[CExposureSeries::kMaxExposures] = {};
            for (int i = 0; i < n && i < CExposureSeries::kMaxExposures; ++i) frames[i] = series->GetExposureBuffer(i);
            if (MP_UI_previewSequenceTimeline(int(series->ModeWidth()), int(series->ModeHeight()), W, H,
                                              std::min(n, CExposureSeries::kMaxExposures), frames, m_Buffer.Data(),
                                              m_pPlayer->PlayParam().bImageBlend ? 1 : 0) == 0) {
                QImage picture(reinterpret_cast<uchar*>(m_Buffer.Data()), W, H, 4 * W, QImage::Format_ARGB32);
                HDRPixmapCreator creator(&picture);
                setPixmap(creator.m_Pixmap);
            }
        }
    }
    m_bUpdateTimeline = false;
    repaint();
}

float CSequenceTimelineLabel::GetTimelinePos() const
{
    if (m_rectTimeline.isEmpty()) return -1.0f;
    const double x = m_pPlayer->PlayParam().fSequencePosRel * m_rectTimeline.width() + m_rectTimeline.left();
    return float(std::clamp(x, m_rectTimeline.left(), m_rectTimeline.left() + m_rectTimeline.width()));
}

float CSequenceTimelineLabel::GetTimelinePosRel(const QPoint& p) const
{
    if (m_rectTimeline.isEmpty()) return 0.0f;
    return float(std::clamp((p.x() - m_rectTimeline.left()) / m_rectTimeline.width(), 0.0, 1.0));
}

bool CSequenceTimelineLabel::IsHitting(const QPoint& p) const
{
    if (m_rectTimeline.isEmpty()) return false;
    const int left = R(m_rectTimeline.x()), top = R(m_rectTimeline.y());
    return left <= p.x() && p.x() < left + R(m_rectTimeline.width()) - 1 && top <= p.y() &&
           p.y() < top + R(m_rectTimeline.height()) - 1;
}

void CSequenceTimelineLabel::DrawTimePos(QPainter& painter)
{
    const float x = GetTimelinePos();
    if (x < 0.0f) return;
    painter.save();
    painter.setPen(QPen(QColor(255, 255, 255, 255)));
    painter.drawLine(QPointF(x, m_rectTimeline.top()), QPointF(x, m_rectTimeline.top() + m_rectTimeline.height()));
    painter.restore();
}

void CSequenceTimelineLabel::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (IsHitting(p)) {
        m_bMousePressed = true;
        emit SigSequencePosRel(GetTimelinePosRel(p));
    }
    GUI::CBaseLabel::mousePressEvent(e);
}

void CSequenceTimelineLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bMousePressed) emit SigSequencePosRel(GetTimelinePosRel(e->position().toPoint()));
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CSequenceTimelineLabel::mouseReleaseEvent(QMouseEvent* e)
{
    m_bMousePressed = false;
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

void CSequenceTimelineLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pm = pixmap();
    if (pm.isNull()) return;
    QPainter painter(this);
    DrawFrameAndPicture(*this, painter, pm, m_rectTimeline);
    DrawTimePos(painter);
}

void CSequenceTimelineLabel::enterEvent(QEnterEvent* e)
{
    emit SigShowFileName(true);
    GUI::CBaseLabel::enterEvent(e);
}

void CSequenceTimelineLabel::leaveEvent(QEvent* e)
{
    emit SigShowFileName(false);
    GUI::CBaseLabel::leaveEvent(e);
}

// ---- window ---------------------------------------------------------------------------------------------------

CSequencePlayer::CSequencePlayer(QWidget* parent, SPlayParam& params) : GUI::CDialog(parent), m_PlayParam(params)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        m_iWidth = int(float(g.right() - g.left() + 1) * 0.5f);
        m_iHeight = int(float(g.bottom() - g.top() + 1) * 0.5f);
    }
    setWindowTitle(tr("Sequence Player"));
    SetToolWindowFrame(this);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CreateTimer();
    CreateUpperControls(layout);
    CreateImage(layout);
    CreatePlayControls(layout);
    CreateTimeline(layout);
    CreatePageControls(layout);
    Clear();
}

namespace {
QHBoxLayout* NewRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    return row;
}
void Spacer(QHBoxLayout* row) { row->addItem(new QSpacerItem(0, 34, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed)); }
QPushButton* Button(QWidget* parent, int w, const char* icon, const char* tip, bool checkable)
{
    auto* b = new QPushButton(parent);
    b->setFixedSize(w, 34);
    if (icon) b->setIcon(QIcon::fromTheme(icon, QIcon()));
    b->setToolTip(Tip(tip));
    b->setCheckable(checkable);
    return b;
}
HDRSlider* PercentSlider(QWidget* parent, const QString& name, const char* tip)
{
    auto* s = new HDRSlider(parent, name, QCoreApplication::translate("CSequencePlayer", "-"),
                            QCoreApplication::translate("CSequencePlayer", "+"), QString(), 0, 100, 5, 1, true, kGroove,
                            true);
    s->setFixedWidth(136);
    s->SetValueVisible(false);
    s->setToolTip(Tip(tip));
    return s;
}
}  // namespace

void CSequencePlayer::CreateUpperControls(QVBoxLayout* layout)
{
    QHBoxLayout* row = NewRow(layout);
    Spacer(row);
    m_pImageBlendButton = Button(this, 34, "SequenceEnableBlend", "tooltip Sequence Player Window Enable Image Blend",
                                 true);
    row->addWidget(m_pImageBlendButton, 0, Qt::AlignHCenter);
    connect(m_pImageBlendButton, &QPushButton::toggled, this, &CSequencePlayer::OnEnableImageBlend);
    row->addSpacing(GUI::AdjustWidth(34));
    m_pWeightBlendSlider = PercentSlider(this, tr("Gewichtung"), "tooltip Sequence Player Window Weight Blend");
    m_pWeightBlendSlider->SetCenterValueFloat(0.75f);
    row->addWidget(m_pWeightBlendSlider, 0, Qt::AlignHCenter);
    connect(m_pWeightBlendSlider, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnWeightBlendUpdated);
    Spacer(row);
}

void CSequencePlayer::CreateImage(QVBoxLayout* layout)
{
    m_pImageLabel = new CSequenceImageLabel(this);
    m_pImageLabel->setFixedSize(std::max(m_iWidth, 1), std::max(m_iHeight, 1));
    layout->addWidget(m_pImageLabel);
}

void CSequencePlayer::CreatePlayControls(QVBoxLayout* layout)
{
    QHBoxLayout* row = NewRow(layout);
    Spacer(row);
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    connect(m_pModeGroup, &QButtonGroup::idPressed, this, &CSequencePlayer::OnModeChanged);
    const struct {
        const char* icon;
        const char* tip;
    } modes[3] = {{"SequenceFlipFlop", "tooltip Sequence Player Window Mode PingPong"},
                  {"SequenceForward", "tooltip Sequence Player Window Mode Forward"},
                  {"SequenceBackward", "tooltip Sequence Player Window Mode Backward"}};
    for (int i = 0; i < 3; ++i) {
        m_apModeButtons[i] = Button(this, 34, modes[i].icon, modes[i].tip, true);
        m_pModeGroup->addButton(m_apModeButtons[i], i);
        row->addWidget(m_apModeButtons[i], 0, Qt::AlignLeft);
    }
    row->addSpacing(GUI::AdjustWidth(34));
    m_pPlayButton = Button(this, 68, "SequencePlay", "tooltip Sequence Player Window Play Pause", false);
    row->addWidget(m_pPlayButton, 0, Qt::AlignHCenter);
    connect(m_pPlayButton, &QPushButton::clicked, this, &CSequencePlayer::OnPlay);
    row->addSpacing(GUI::AdjustWidth(34));
    m_pSpeedSlider = PercentSlider(this, tr("Geschwindigkeit"), "tooltip Sequence Player Window Speed");
    row->addWidget(m_pSpeedSlider);
    connect(m_pSpeedSlider, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnSpeedUpdated, Qt::DirectConnection);
    Spacer(row);
}

void CSequencePlayer::CreateTimeline(QVBoxLayout* layout)
{
    m_pTimelineLabel = new CSequenceTimelineLabel(this);
    m_pTimelineLabel->setFixedSize(std::max(m_iWidth, 1), std::max(m_iHeight / 10, 1));
    layout->addWidget(m_pTimelineLabel);
    connect(this, &CSequencePlayer::SigUpdateTimeline, m_pTimelineLabel, &CSequenceTimelineLabel::OnUpdateTimeline);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigShowFileName, m_pImageLabel,
            &CSequenceImageLabel::OnShowFileName);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigSequencePosRel, this, &CSequencePlayer::OnSequencePosRel);
}

void CSequencePlayer::CreatePageControls(QVBoxLayout* layout)
{
    layout->addSpacing(GUI::AdjustHeight(17));
    QHBoxLayout* row = NewRow(layout);
    m_pDefaultButton = Button(this, 106, "SetDefault", "tooltip Sequence Player Window Defaults", false);
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &CSequencePlayer::OnDefault);
    m_pCloseButton = Button(this, 106, nullptr, "tooltip Sequence Player Window Close", false);
    m_pCloseButton->setText(tr("Schließen"));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CSequencePlayer::OnFinish);
}

int CSequencePlayer::ExposureCount() const
{
    CExposureSeries* series = Series();
    return series ? int(series->m_vExposures.size()) : 0;
}

bool CSequencePlayer::IsEnabled() const { return unsigned(ExposureCount()) > 1u; }

void CSequencePlayer::Clear()
{
    m_PlayParam.Reset();
    Reset();
}

void CSequencePlayer::Reset()
{
    m_bPlay = false;
    m_fElapsed = 0.0f;
    m_Metric.Reset();
}

void CSequencePlayer::InitSequence()
{
    const int n = ExposureCount();
    if (n <= 1) return;
    m_PlayParam.Init(n);
    m_pSpeedSlider->SetCenterValueFloat(m_PlayParam.SpeedToPercent(m_PlayParam.fSpeedDefault));
    m_Metric.Init(n);
    Update(true, true);
    emit SigUpdateTimeline();
}

void CSequencePlayer::Update(bool bUpdateControls, bool bUpdateImage)
{
    m_Metric.Update(m_PlayParam.fSequencePosRel);
    if (bUpdateImage) m_pImageLabel->Update();
    m_pTimelineLabel->Update();
    if (bUpdateControls) UpdateControls();
}

void CSequencePlayer::UpdateControls()
{
    {
        const QSignalBlocker block(m_pImageBlendButton);
        m_pImageBlendButton->setChecked(m_PlayParam.bImageBlend);
    }
    m_pWeightBlendSlider->SetValueFloat(m_PlayParam.fWeightBlendRel);
    if (m_PlayParam.ePlayMode >= 0 && m_PlayParam.ePlayMode <= 2) m_apModeButtons[m_PlayParam.ePlayMode]->setChecked(true);
    m_pSpeedSlider->SetValueFloat(m_PlayParam.SpeedToPercent(m_PlayParam.fSpeed));
    m_pDefaultButton->setEnabled(!m_PlayParam.IsDefault());
}

void CSequencePlayer::CreateTimer()
{
    m_dLastTime = 0.0;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CSequencePlayer::OnTimer);
    StopTimer();
}

void CSequencePlayer::StartTimer()
{
    m_dLastTime = MP_UI_GetActualTime();
    m_pTimer->start(10);
}

void CSequencePlayer::StopTimer() { m_pTimer->stop(); }

void CSequencePlayer::OnTimer()
{
    if (!isVisible()) return;
    const float dt = float(MP_UI_CalcTimeDifference(m_dLastTime));
    m_dLastTime = MP_UI_GetActualTime();
    if (m_bPlay && !m_pTimelineLabel->IsMousePressed()) m_PlayParam.Advance(m_Metric.fSpeedFactor, dt);
    m_fElapsed += dt;
    if (m_fElapsed >= 50.0f) {
        m_fElapsed = std::max(m_fElapsed - 50.0f, 0.0f);
        Update(false, true);
    } else {
        Update(false, false);
    }
}

void CSequencePlayer::OnPlay()
{
    const bool wasPaused = !m_bPlay;
    m_bPlay = !m_bPlay;
    if (wasPaused) m_dLastTime = MP_UI_GetActualTime();
    Update(true, true);
}

void CSequencePlayer::OnModeChanged(int iButtonIdx)
{
    static const int kModes[3] = {SPlayParam::ePM_PINGPONG, SPlayParam::ePM_FORWARD, SPlayParam::ePM_BACKWARD};
    if (iButtonIdx >= 0 && iButtonIdx <= 2) m_PlayParam.SetPlayMode(kModes[iButtonIdx]);
    Update(true, true);
}

void CSequencePlayer::OnSpeedUpdated()
{
    m_PlayParam.fSpeed = m_PlayParam.PercentToSpeed(m_pSpeedSlider->GetValueFloat());
    Update(true, true);
}

void CSequencePlayer::OnWeightBlendUpdated()
{
    m_PlayParam.fWeightBlendRel = m_pWeightBlendSlider->GetValueFloat();
    Update(true, true);
}

void CSequencePlayer::OnEnableImageBlend(bool bState)
{
    m_PlayParam.bImageBlend = bState;
    Update(true, true);
    emit SigUpdateTimeline();
}

void CSequencePlayer::OnDefault()
{
    m_PlayParam.SetDefault();
    Update(true, true);
}

void CSequencePlayer::OnSequencePosRel(float fPosRel)
{
    if (m_Metric.IsValid()) m_PlayParam.fSequencePosRel = std::clamp(fPosRel, 0.0f, 1.0f);
}

void CSequencePlayer::OnFinish() { accept(); }

void CSequencePlayer::showEvent(QShowEvent* e)
{
    Reset();
    InitSequence();
    Update(true, true);
    StartTimer();
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(e);
}

void CSequencePlayer::hideEvent(QHideEvent* e)
{
    StopTimer();
    GUI::CDialog::hideEvent(e);
}
