/*
 * Draws the checked and unchecked frames and turns mouse input into signals. A press runs
 * clicked() first and only then SetChecked, which restyles the label before storing the state. The
 * narrower weight-colour label reuses the signal but not the state change.
 */
#include "hdrexposurelabel.h"

#include <QMouseEvent>

#include "QZ_Global.h"

namespace {
constexpr const char* kCheckedSheet =
    "QLabel { border-radius: STYLE_BORDERRADIUS; border-style: solid; border-width: %1px; border-color: "
    "#STYLE_SELECTCOLOR; background: #STYLE_BACKGROUND; }";
constexpr const char* kUncheckedSheet =
    "QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: %1px; border-color: "
    "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 #STYLE_BORDERCOLOR+2, stop: 1 #STYLE_BORDERCOLOR+3); "
    "background: #STYLE_BACKGROUND; }";
}  // namespace

HDRExposureLabel::HDRExposureLabel(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setFixedSize(104, 60);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

// A base width of 2 gives a border of 4 pixels; the unchecked one is 1 pixel whatever
// m_iBorderWidth holds.
QString HDRExposureLabel::CheckedStyleSheet() const
{
    return GUI::ReplaceStyleCodes(QString(kCheckedSheet).arg(m_iBorderWidth + 2), 0x8B);
}

QString HDRExposureLabel::UncheckedStyleSheet() const
{
    return GUI::ReplaceStyleCodes(QString(kUncheckedSheet).arg(1), 0x0B);
}

void HDRExposureLabel::UpdateStyle(bool checked)
{
    GUI::SetStyleSheetIfChanged(this, checked ? CheckedStyleSheet() : UncheckedStyleSheet());
}

void HDRExposureLabel::SetChecked(bool checked)
{
    if (!m_bCheckable) return;
    UpdateStyle(checked);
    m_bChecked = checked;
}

void HDRExposureLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    if (m_bClickLocked) return;
    // Taken before the signal, so a slot that unchecks this label does not alter the result: false
    // becomes true, and true becomes false unless m_bStaysChecked is set.
    const bool old = m_bChecked;
    emit clicked();
    SetChecked(old && m_bStaysChecked ? true : !old);
}

void HDRExposureLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The plain handling runs the press handling once more.
    QLabel::mouseDoubleClickEvent(e);
    // Not covered by m_bClickLocked, which only the press handling tests.
    emit doubleClicked();
}

void HDRExposureLabel::enterEvent(QEnterEvent* e)
{
    emit entered();
    QLabel::enterEvent(e);
}

void HDRExposureLabel::leaveEvent(QEvent* e)
{
    emit left();
    QLabel::leaveEvent(e);
}

HDRExposureLabelWeightColor::HDRExposureLabelWeightColor(QWidget* parent, Qt::WindowFlags flags)
    : HDRExposureLabel(parent, flags)
{
    setFixedWidth(24);
}

void HDRExposureLabelWeightColor::mousePressEvent(QMouseEvent* e)
{
    // Calling the HDRExposureLabel version here would emit clicked() twice and could change the
    // state.
    QLabel::mousePressEvent(e);
    emit clicked();
}
