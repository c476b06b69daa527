#include "cropwindow.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

QString Tooltip(const char* key)
{
    return "<H3><p>" + QCoreApplication::translate("CCropWindow", key) + "</p></H3><p></p>";
}

// The smallest selection a drag can leave, as a fraction of the picture.
constexpr double kMinRel = 0.01;

}  // namespace

// ---- picture area ---------------------------------------------------------------------------------

CCropLabel::CCropLabel(CCropWindow* window) : QLabel(window), m_pWindow(window)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QRectF CCropLabel::ImageFrame() const
{
    const QPixmap picture = m_pWindow->Picture();
    if (picture.isNull() || width() <= 0 || height() <= 0) return QRectF();
    const QSizeF fitted = QSizeF(picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
}

QPointF CCropLabel::ToRelative(QPointF position) const
{
    const QRectF frame = ImageFrame();
    if (frame.isEmpty()) return QPointF();
    return QPointF(std::clamp((position.x() - frame.left()) / frame.width(), 0.0, 1.0),
                   std::clamp((position.y() - frame.top()) / frame.height(), 0.0, 1.0));
}

void CCropLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || ImageFrame().isEmpty()) return;
    const SCropData* d = m_pWindow->GetCropData();
    m_StartSelection = QRectF(QPointF(d->fLeft, d->fTop), QPointF(d->fRight, d->fBottom));
    m_Start = ToRelative(e->position());
    m_eDrag = m_StartSelection.contains(m_Start) && d->bSelectionValid ? eMove : eDraw;
}

void CCropLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (m_eDrag == eNone) return;
    const QPointF p = ToRelative(e->position());
    if (m_eDrag == eDraw) {
        const QRectF r = QRectF(m_Start, p).normalized();
        if (r.width() < kMinRel || r.height() < kMinRel) return;
        m_pWindow->SetSelectionRel(float(r.left()), float(r.right()), float(r.top()), float(r.bottom()));
    } else {
        // The selection moves as a whole and stays inside the picture.
        QRectF r = m_StartSelection.translated(p - m_Start);
        r.moveLeft(std::clamp(r.left(), 0.0, 1.0 - r.width()));
        r.moveTop(std::clamp(r.top(), 0.0, 1.0 - r.height()));
        m_pWindow->SetSelectionRel(float(r.left()), float(r.right()), float(r.top()), float(r.bottom()));
    }
    emit SigUpdate(0);
}

void CCropLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_eDrag != eNone) {
        m_eDrag = eNone;
        emit SigUpdate(1);
    }
}

void CCropLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(46, 46, 46));
    const QRectF frame = ImageFrame();
    if (frame.isEmpty()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(frame, m_pWindow->Picture(), QRectF(m_pWindow->Picture().rect()));
    const SCropData* d = m_pWindow->GetCropData();
    const QRectF sel(frame.left() + d->fLeft * frame.width(), frame.top() + d->fTop * frame.height(),
                     (d->fRight - d->fLeft) * frame.width(), (d->fBottom - d->fTop) * frame.height());
    // Everything outside the crop is dimmed.
    QPainterPath outside;
    outside.addRect(frame);
    QPainterPath inside;
    inside.addRect(sel);
    p.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 150));
    if (!d->strText.isEmpty()) {
        QImage caption(sel.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        caption.fill(Qt::transparent);
        QPainter cp(&caption);
        m_pWindow->DrawText(cp, *d);
        cp.end();
        p.drawImage(sel.topLeft(), caption);
    }
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawRect(sel);
}

// ---- window ---------------------------------------------------------------------------------------------

CCropWindow::CCropWindow(QWidget* parent, EMode mode) : GUI::CDialog(parent), m_eMode(mode)
{
    setObjectName(mode == eExposureSeries ? "crop_window_es" : "crop_window");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(mode == eExposureSeries ? tr("Crop Window Exposure Series Title") : tr("Crop Window Title"));

    // The picture area takes 60 % of the primary screen.
    QSize area(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = QSize(int(float(screen->geometry().width()) * 0.6f) + 12,
                     int(float(screen->geometry().height()) * 0.6f) + 12);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_pLabel = new CCropLabel(this);
    m_pLabel->setFixedSize(area);
    layout->addWidget(m_pLabel);
    connect(m_pLabel, &CCropLabel::SigUpdate, this, &CCropWindow::OnUpdate);

    m_pCaptionRow = new QWidget(this);
    auto* caption = new QHBoxLayout(m_pCaptionRow);
    caption->setContentsMargins(0, 0, 0, 0);
    caption->setSpacing(14);
    caption->addWidget(new QLabel(tr("Texteingabe"), m_pCaptionRow));
    m_pTextEdit = new QLineEdit(m_pCaptionRow);
    m_pTextEdit->setMaxLength(1000);
    m_pTextEdit->setFixedSize(std::max(int((area.width() - 430) * 0.8), 50), 30);
    m_pTextEdit->setToolTip(Tooltip("tooltip Crop Window SubTitle"));
    caption->addWidget(m_pTextEdit);
    m_pBackgroundButton = new QPushButton(QIcon::fromTheme("CropTextBackground"), QString(), m_pCaptionRow);
    m_pBackgroundButton->setCheckable(true);
    m_pBackgroundButton->setFixedSize(30, 30);
    m_pBackgroundButton->setToolTip(Tooltip("tooltip Crop Window Background"));
    caption->addWidget(m_pBackgroundButton, 1, Qt::AlignRight);
    layout->addWidget(m_pCaptionRow);
    m_pCaptionRow->setVisible(mode == eResult);
    connect(m_pTextEdit, &QLineEdit::textChanged, this, &CCropWindow::OnSubTitleChanged);
    connect(m_pBackgroundButton, &QPushButton::toggled, this, &CCropWindow::OnBackgroundChanged);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(20);
    buttons->addSpacing(14);
    m_pResetButton = new QPushButton(tr("Reset"), this);
    m_pResetButton->setFixedSize(106, 34);
    m_pResetButton->setToolTip(Tooltip("tooltip Crop Window Reset"));
    buttons->addWidget(m_pResetButton, 1, Qt::AlignLeft);
    m_pAcceptButton = new QPushButton(mode == eExposureSeries ? tr("Übernehmen") : tr("Speichern"), this);
    m_pAcceptButton->setFixedSize(106, 34);
    m_pAcceptButton->setToolTip(mode == eExposureSeries ? Tooltip("tooltip Crop Window Exposure Series Übernehmen")
                                                        : Tooltip("tooltip Crop Window Speichern"));
    buttons->addWidget(m_pAcceptButton, 1, Qt::AlignRight);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(mode == eExposureSeries ? Tooltip("tooltip Crop Window Exposure Series Abbrechen")
                                                        : Tooltip("tooltip Crop Window Abbrechen"));
    buttons->addWidget(m_pCancelButton, 0, Qt::AlignRight);
    buttons->addSpacing(14);
    layout->addLayout(buttons);
    connect(m_pResetButton, &QPushButton::clicked, this, &CCropWindow::OnResetClicked);
    connect(m_pAcceptButton, &QPushButton::clicked, this, &CCropWindow::OnAccept);
    connect(m_pCancelButton, &QPushButton::clicked, this, &CCropWindow::OnReject);

    Reset();
}

SCropResult CCropWindow::Show()
{
    m_bAccepted = false;
    const int code = GUI::CDialog::Show();
    SCropResult result;
    result.bAccepted = m_bAccepted && code == eACCEPTED;
    result.data = m_CropData;
    return result;
}

void CCropWindow::Reset()
{
    const QFont font = m_CropData.font;
    m_CropData = SCropData();
    m_CropData.font = font;
    const bool blocked[2] = {m_pTextEdit->blockSignals(true), m_pBackgroundButton->blockSignals(true)};
    m_pTextEdit->clear();
    m_pBackgroundButton->setChecked(false);
    m_pTextEdit->blockSignals(blocked[0]);
    m_pBackgroundButton->blockSignals(blocked[1]);
    m_pLabel->update();
}

bool CCropWindow::SetSelectionRel(float left, float right, float top, float bottom)
{
    left = std::clamp(left, 0.0f, 1.0f);
    right = std::clamp(right, 0.0f, 1.0f);
    top = std::clamp(top, 0.0f, 1.0f);
    bottom = std::clamp(bottom, 0.0f, 1.0f);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left <= 0.0f || bottom - top <= 0.0f) return false;
    m_CropData.fLeft = left;
    m_CropData.fRight = right;
    m_CropData.fTop = top;
    m_CropData.fBottom = bottom;
    m_CropData.bSelectionValid = true;
    m_pLabel->update();
    return true;
}

void CCropWindow::DrawText(QPainter& painter, const SCropData& data) const
{
    QPaintDevice* device = painter.device();
    if (!device || data.strText.isEmpty()) return;
    QImage caption(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
    caption.fill(Qt::transparent);
    DrawCropText(caption, data);
    painter.drawImage(0, 0, caption);
}

void CCropWindow::OnUpdate(quint32 flags)
{
    (void)flags;
    m_pLabel->update();
}

void CCropWindow::OnSubTitleChanged(const QString& text)
{
    m_CropData.strText = text;
    m_pLabel->update();
}

void CCropWindow::OnBackgroundChanged(bool on)
{
    m_CropData.bTextBackground = on;
    m_pLabel->update();
}

void CCropWindow::OnResetClicked() { Reset(); }

void CCropWindow::OnAccept()
{
    m_bAccepted = true;
    accept();
}

void CCropWindow::OnReject()
{
    m_bAccepted = false;
    reject();
}

void CCropWindow::showEvent(QShowEvent* e)
{
    // The picture is fetched anew each time: the result may have changed.
    m_Picture = m_PictureSource ? m_PictureSource() : QPixmap();
    GUI::CDialog::showEvent(e);
    m_pLabel->update();
}
