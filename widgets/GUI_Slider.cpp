/*
 * Builds small value widgets on top of the toolkit's own and joins them into one labelled control,
 * CSlider. User input reaches the base widget, whose change signal runs a private slot that
 * refreshes the style and sends SigValueChanged() if the value differs from the last reported one.
 * CSlider takes that signal, snaps and clamps the value in CommitValue(), writes it back to its
 * slider and spin box silently, and then sends its own signals. Values set from code block the
 * toolkit's signal but pass the same comparison, so one change is not reported twice.
 */
#include "GUI_Slider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QTextOption>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace GUI {

using Helper::MathClamp;
using Helper::MathMean;

namespace {
// replace() works in place, hence the copy of the template. Every COLOR_TAG in it is replaced;
// name() gives the form #rrggbb, without alpha.
QString WithModifiedColor(const QString& templ, const QColor& color)
{
    return QString(templ).replace("COLOR_TAG", color.name());
}

// Adds in 64 bits and saturates, since the sum could overflow an int: INT_MAX with a step of 10
// stays INT_MAX.
int StepFrom(int value, int step)
{
    return static_cast<int>(MathClamp<int64_t>(static_cast<int64_t>(value) + step, INT_MIN, INT_MAX));
}
}  // namespace

// ---- COpacitySlider -------------------------------------------------------------------------

COpacitySlider::COpacitySlider(int min, int max, QWidget* parent) : COpacityBase<QSlider>(Qt::Horizontal, parent)
{
    // Range and start value are set before the signals are connected below, so no slot runs during
    // construction.
    setRange(min, max);
    setValue(MathMean(min, max));
    // The start value counts as already reported; setting it again sends nothing.
    m_iResetValue = m_iNeutralValue = m_iLastReportedValue = value();
    setSingleStep(1);
    // With a page step of zero the page keys move nothing, and a click on the track is left to
    // mousePressEvent().
    setPageStep(0);
    // Without this attribute no hover events arrive, and event() could not follow the mouse over
    // the handle.
    setAttribute(Qt::WA_Hover);
    // Nothing is connected to the timeout; keyPressEvent() just asks whether the timer is still
    // running.
    m_pInputDelayTimer = new QTimer(this);
    m_pInputDelayTimer->setSingleShot(true);
    m_pInputDelayTimer->setInterval(100);
    connect(this, &QSlider::valueChanged, this, &COpacitySlider::ValueChanged);
    connect(this, &QSlider::sliderReleased, this, &COpacitySlider::SliderReleased);
    Update();
}

void COpacitySlider::SetValue(int v, bool silent)
{
    {
        // Keeps valueChanged from reaching ValueChanged(), which would report the change even when
        // silent is set. The blocker also stops SigValueChanged(), so its scope has to end before
        // EmitSigValueChanged() is called.
        const QSignalBlocker blocker(this);
        setValue(MathClamp(v, minimum(), maximum()));
    }
    EmitSigValueChanged(silent);
    Update();
}

// Clamped to the range in force at the time of the call; a later change of the range does not
// adjust it.
void COpacitySlider::SetResetValue(int v) { m_iResetValue = MathClamp(v, minimum(), maximum()); }

// Does not restyle the widget: the modified mark follows at the next Update(), for instance with
// the next change of value.
void COpacitySlider::SetNeutralValue(int v) { m_iNeutralValue = MathClamp(v, minimum(), maximum()); }

void COpacitySlider::SetStyleSheet(const QString& stops)
{
    if (stops.isEmpty())
        m_sBaseStyleSheet.clear();
    else
        m_sBaseStyleSheet =
            "QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, " + stops + "); }";
    Update();
}

void COpacitySlider::SetInputDelay(int ms) { m_pInputDelayTimer->setInterval(MathClamp(ms, 0, 1000)); }

// A silent change is recorded too. After SetValue(5, true), a SetValue(5, false) therefore sends
// nothing.
void COpacitySlider::EmitSigValueChanged(bool silent)
{
    if (value() == m_iLastReportedValue) return;
    // Stored before the signal goes out, so a receiver that sets the value again is compared with
    // the current state.
    m_iLastReportedValue = value();
    if (!silent) emit SigValueChanged();
}

// Unlike a value change, a release is not compared with anything: CSlider has to learn of the end
// of a drag even if the value stayed the same.
void COpacitySlider::EmitSigSliderReleased(bool silent)
{
    if (!silent) emit SigSliderReleased();
}

QString COpacitySlider::GetModifiedStyle() const
{
    // The two tags differ in their last digit, so each replace() hits its own rule. The hovered
    // handle gets a colour 30 percent brighter.
    return QString("QSlider::handle:horizontal { background: COLOR_TAG0; }"
                   "QSlider::handle:horizontal:hover { background: COLOR_TAG1; }")
        .replace("COLOR_TAG0", m_ModifiedColor.name())
        .replace("COLOR_TAG1", m_ModifiedColor.lighter(130).name());
}

void COpacitySlider::Update()
{
    const bool modified = m_bNeutralValueEnabled && value() != m_iNeutralValue;
    // The modified rules come after the base sheet, so they win over equal selectors in it. The
    // comparison inside the helper spares a restyle on each value step while the modified state
    // stays the same.
    SetStyleSheetIfChanged(this, modified ? m_sBaseStyleSheet + GetModifiedStyle() : m_sBaseStyleSheet);
}

void COpacitySlider::SingleStepMinus()
{
    // SetValue() clamps the result to the range: at 3 with a step of 5 and a minimum of 0 the sum
    // is -2 and the slider goes to 0. The change is reported directly, not by way of
    // ValueChanged().
    if (isEnabled()) SetValue(StepFrom(value(), -singleStep()), false);
}

void COpacitySlider::SingleStepPlus()
{
    if (isEnabled()) SetValue(StepFrom(value(), singleStep()), false);
}

// Runs for changes made by mouse, keys, wheel or triggerAction(); SetValue() blocks the signal
// that leads here.
void COpacitySlider::ValueChanged()
{
    Update();
    EmitSigValueChanged(false);
}

void COpacitySlider::SliderReleased()
{
    Update();
    EmitSigSliderReleased(false);
}

QRect COpacitySlider::HandleRect() const
{
    // The option carries the current value, so the rectangle is valid just until the handle moves
    // and is computed anew for each query.
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

bool COpacitySlider::IsOnHandle(const QPoint& pos) const { return HandleRect().contains(pos); }

void COpacitySlider::UpdateActiveSubconstrols(const QPoint& pos)
{
    const int hovered = IsOnHandle(pos) ? QStyle::SC_SliderHandle : QStyle::SC_None;
    // Mouse moves arrive in large numbers; a repaint is needed just when the mouse enters or
    // leaves the handle.
    if (hovered == m_iHoveredSubControl) return;
    m_iHoveredSubControl = hovered;
    repaint();
}

bool COpacitySlider::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // On HoverLeave the position lies outside the handle, which clears the highlight.
        UpdateActiveSubconstrols(static_cast<QHoverEvent*>(e)->position().toPoint());
        break;
    default:
        break;
    }
    return QSlider::event(e);
}

void COpacitySlider::mousePressEvent(QMouseEvent* e)
{
    // The press that follows a resetting double press must not start a drag
    // or a page step at the reset position.
    if (m_bResetDone) {
        // Also reached from within mouseDoubleClickEvent(), whose base implementation passes the
        // event on to this method.
        e->ignore();
        return;
    }
    // A click on the track moves the handle there (the page step is zero, so
    // the toolkit's own click would do nothing); the press then goes on as a
    // drag of the handle under the mouse.
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton && isEnabled() && !IsOnHandle(pos)) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle = HandleRect();
        // The distance in pixels that the handle's left edge can travel. With a groove of 110, a
        // handle of 10 and a range of 0..200, a click 60 pixels into the groove gives x = 55 of
        // 100 and so the value 110.
        const int span = groove.width() - handle.width();
        if (span > 0) {
            const int x = pos.x() - groove.x() - handle.width() / 2;
            // The slider is not down yet, so CSlider::SliderUpdated() takes this jump for a
            // finished edit and reports it at once. A drag that follows is reported separately.
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), std::clamp(x, 0, span), span,
                                                     option.upsideDown));
        }
    }
    // Comes after the move, so the base class finds the handle under the mouse and starts to drag
    // it.
    QSlider::mousePressEvent(e);
}

void COpacitySlider::mouseReleaseEvent(QMouseEvent* e)
{
    // The release ends the double click; from here on presses count again.
    m_bResetDone = false;
    QSlider::mouseReleaseEvent(e);
}

void COpacitySlider::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (IsOnHandle(pos)) {
        // Goes through valueChanged, so the reset is reported like any other change by the user.
        setValue(m_iResetValue);
        // The handle may have jumped away from under the mouse, and no hover event tells of that.
        UpdateActiveSubconstrols(pos);
        // Has to be set before the base call below, which calls mousePressEvent() with the same
        // event. For a double click beside the handle the flag stays off, and that call acts as a
        // normal press.
        m_bResetDone = true;
    }
    QWidget::mouseDoubleClickEvent(e);
}

void COpacitySlider::wheelEvent(QWheelEvent* e)
{
    // An ignored wheel event goes on to the parent, so a scrolling area keeps scrolling when the
    // mouse passes over an unfocused slider.
    if (hasFocus())
        QAbstractSlider::wheelEvent(e);
    else
        e->ignore();
}

void COpacitySlider::keyPressEvent(QKeyEvent* e)
{
    // Limits key repeat: at 100 ms a held arrow key makes at most about ten steps a second.
    // Dropped presses are accepted, or the parent would receive them.
    if (m_pInputDelayTimer->isActive()) {
        e->accept();  // dropped
        return;
    }
    QAbstractSlider::keyPressEvent(e);
    // Started after any key that got through, whether or not it moved the slider.
    m_pInputDelayTimer->start();
}

void COpacitySlider::focusInEvent(QFocusEvent* e)
{
    // The wheel may give focus just while the slider already has it. Without focus the policy is
    // StrongFocus, so turning the wheel over the slider does not take the focus; wheelEvent()
    // relies on this.
    setFocusPolicy(Qt::WheelFocus);
    QSlider::focusInEvent(e);
}

void COpacitySlider::focusOutEvent(QFocusEvent* e)
{
    setFocusPolicy(Qt::StrongFocus);
    QSlider::focusOutEvent(e);
}

void COpacitySlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Tick marks are left out; the hovered part is passed on so that the style can apply its hover
    // rule to the handle.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.activeSubControls = static_cast<QStyle::SubControl>(m_iHoveredSubControl);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

// ---- CSpinBox ---------------------------------------------------------------------------------

CSpinBox::CSpinBox(int min, int max, QWidget* parent) : QSpinBox(parent)
{
    setRange(min, max);
    setValue(MathMean(min, max));
    m_iResetValue = m_iNeutralValue = m_iLastReportedValue = value();
    m_sBaseStyleSheet = kSpinBoxNoButtonsStyle;
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Unacceptable text falls back to the last valid value when editing ends.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // Without this, typing 250 would report 2, 25 and 250; now the value changes once, when the
    // entry is finished.
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSpinBox::valueChanged, this, &CSpinBox::ValueChanged);
    Update();
}

void CSpinBox::SetValue(int v, bool silent)
{
    {
        // Same order as in COpacitySlider::SetValue(): change under the blocker, release it, then
        // report and restyle.
        const QSignalBlocker blocker(this);
        setValue(MathClamp(v, minimum(), maximum()));
    }
    EmitSigValueChanged(silent);
    Update();
}

void CSpinBox::SetResetValue(int v) { m_iResetValue = MathClamp(v, minimum(), maximum()); }

void CSpinBox::Reset(bool silent)
{
    // At the reset value nothing is done, not even a restyle.
    if (value() != m_iResetValue) SetValue(m_iResetValue, silent);
}

void CSpinBox::SetNeutralValue(int v) { m_iNeutralValue = MathClamp(v, minimum(), maximum()); }

void CSpinBox::SetStyleSheet(const QString& styleSheet)
{
    m_sBaseStyleSheet = styleSheet;
    Update();
}

void CSpinBox::EmitSigValueChanged(bool silent)
{
    if (value() == m_iLastReportedValue) return;
    m_iLastReportedValue = value();
    if (!silent) emit SigValueChanged();
}

QString CSpinBox::GetModifiedStyle() const
{
    return WithModifiedColor("QSpinBox { color: COLOR_TAG; }", m_ModifiedColor);
}

void CSpinBox::Update()
{
    const bool modified = m_bNeutralValueEnabled && value() != m_iNeutralValue;
    SetStyleSheetIfChanged(this, modified ? m_sBaseStyleSheet + GetModifiedStyle() : m_sBaseStyleSheet);
}

void CSpinBox::ValueChanged()
{
    Update();
    EmitSigValueChanged(false);
}

void CSpinBox::wheelEvent(QWheelEvent* e)
{
    // As with the slider, an unfocused spin box leaves the wheel to its parent; the two focus
    // handlers below switch the policy to match.
    if (hasFocus())
        QSpinBox::wheelEvent(e);
    else
        e->ignore();
}

void CSpinBox::focusInEvent(QFocusEvent* e)
{
    setFocusPolicy(Qt::WheelFocus);
    QSpinBox::focusInEvent(e);
}

void CSpinBox::focusOutEvent(QFocusEvent* e)
{
    setFocusPolicy(Qt::StrongFocus);
    QSpinBox::focusOutEvent(e);
}

// ---- CCheckBox ------------------------------------------------------------------------------------

CCheckBox::CCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // Matches the initial m_bLastReportedState, so the first tick by the user is seen as a change.
    setChecked(false);
    connect(this, &QCheckBox::toggled, this, &CCheckBox::Toggled);
    Update();
}

void CCheckBox::SetValue(bool checked, bool silent)
{
    {
        const QSignalBlocker blocker(this);
        setChecked(checked);
    }
    EmitSigValueChanged(silent);
    Update();
}

void CCheckBox::EmitSigValueChanged(bool silent)
{
    if (isChecked() == m_bLastReportedState) return;
    m_bLastReportedState = isChecked();
    if (!silent) emit SigValueChanged();
}

QString CCheckBox::GetModifiedStyle() const
{
    // Both indicator states are coloured because either can be the modified one: with a neutral
    // state of true it is the unchecked box that gets marked.
    return WithModifiedColor("QCheckBox::indicator:checked { background: COLOR_TAG; }"
                             "QCheckBox::indicator:unchecked { background: COLOR_TAG; }",
                             m_ModifiedColor);
}

void CCheckBox::Update()
{
    const bool modified = m_bNeutralValueEnabled && isChecked() != m_bNeutralState;
    SetStyleSheetIfChanged(this, modified ? m_sBaseStyleSheet + GetModifiedStyle() : m_sBaseStyleSheet);
}

// The argument is not needed, as both calls read isChecked().
void CCheckBox::Toggled(bool)
{
    Update();
    EmitSigValueChanged(false);
}

// ---- opacity label and group box -------------------------------------------------------------------

COpacityLabel::COpacityLabel(const QString& text, QWidget* parent) : COpacityBase<QLabel>(text, parent) {}

void COpacityLabel::paintEvent(QPaintEvent*)
{
    // The painter starts with the widget's font and text colour, so a font set by style sheet
    // still applies here.
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    painter.drawText(QRectF(contentsRect()), text(), QTextOption());
}

COpacityGroupBox::COpacityGroupBox(QWidget* parent) : COpacityBase<QGroupBox>(parent) {}

void COpacityGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Fades the frame and title alone; child widgets paint themselves with their own opacity.
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

// ---- CSlider ----------------------------------------------------------------------------------------

CSlider::CSlider(QWidget* parent, const QString& name, const QString& left, const QString& right,
                 const QString& unit, int min, int max, int spinWidth)
    : QWidget(parent)
{
    Construct(name, left, right, unit, min, max, true, spinWidth);
}

CSlider::CSlider(QWidget* parent, const QString& name, const QString& left, const QString& right)
    : QWidget(parent)
{
    // The short form has no spin box, runs from 0 to 100 and can be faded.
    Construct(name, left, right, QString(), 0, 100, false, -1);
}

void CSlider::Construct(const QString& name, const QString& left, const QString& right, const QString& unit,
                        int min, int max, bool withSpinBox, int spinWidth)
{
    const int mean = MathMean(min, max);
    // The range has to be stored before SetSingleStep() at the end, which derives the step from
    // it.
    m_iMin = min;
    m_iMax = max;
    m_iGrating = 1;
    m_iValue = m_iLastReportedValue = mean;
    m_bSmoothUpdate = m_bEditPending = false;
    m_bHasSpinBox = withSpinBox;

    auto tight = [](QLayout* layout) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        return layout;
    };
    auto* mainLayout = static_cast<QVBoxLayout*>(tight(new QVBoxLayout(this)));
    auto* leftCell = static_cast<QHBoxLayout*>(tight(new QHBoxLayout));
    auto* centreCell = static_cast<QHBoxLayout*>(tight(new QHBoxLayout));
    auto* rightCell = static_cast<QHBoxLayout*>(tight(new QHBoxLayout));
    auto* textRow = static_cast<QGridLayout*>(tight(new QGridLayout));
    textRow->addLayout(leftCell, 0, 0);
    textRow->addLayout(centreCell, 0, 1);
    textRow->addLayout(rightCell, 0, 2);
    auto* sliderRow = static_cast<QHBoxLayout*>(tight(new QHBoxLayout));
    mainLayout->addSpacing(4);
    mainLayout->addLayout(textRow);
    mainLayout->addLayout(sliderRow);

    m_pLeftLabel = new COpacityLabel(left, this);
    m_pLeftLabel->setStyleSheet("font: 9px;");
    m_pRightLabel = new COpacityLabel(right, this);
    m_pRightLabel->setStyleSheet("font: 9px;");
    m_pNameLabel = new COpacityLabel(name, this);
    m_pNameLabel->setStyleSheet("font: 10px;");
    // The marks keep a gap to the texts beside them however narrow the
    // control is laid out ("-Edge detection" read as one word).
    constexpr int kMarkGap = 6;
    leftCell->addWidget(m_pLeftLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    leftCell->addSpacing(kMarkGap);
    leftCell->addStretch();

    // With a spin box the name moves to the right end of the left cell, so that name, number and
    // unit read as one group in the middle. Otherwise the name is centred alone and m_pUnitLabel
    // and m_pSpinBox stay null.
    if (withSpinBox) {
        centreCell->addSpacing(2);
        m_pUnitLabel = new COpacityLabel(unit, this);
        m_pUnitLabel->setStyleSheet("font: 10px;");
        leftCell->addWidget(m_pNameLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_pSpinBox = new CSpinBox(min, max, this);
        if (spinWidth > 0) m_pSpinBox->setFixedWidth(spinWidth);
        m_pSpinBox->SetValue(mean, true);
        rightCell->addWidget(m_pSpinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
        rightCell->addSpacing(2);
        rightCell->addWidget(m_pUnitLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
        connect(m_pSpinBox, &CSpinBox::SigValueChanged, this, &CSlider::SpinBoxUpdated);
    } else {
        centreCell->addWidget(m_pNameLabel, 0, Qt::AlignCenter);
    }
    rightCell->addSpacing(kMarkGap);
    rightCell->addStretch();
    rightCell->addWidget(m_pRightLabel, 0, Qt::AlignRight | Qt::AlignBottom);

    m_pSlider = new COpacitySlider(min, max, this);
    m_pSlider->SetValue(mean, true);
    sliderRow->addWidget(m_pSlider);
    connect(m_pSlider, &COpacitySlider::SigValueChanged, this, &CSlider::SliderUpdated);
    // Release and value change share one slot, which tells them apart by isSliderDown().
    connect(m_pSlider, &COpacitySlider::SigSliderReleased, this, &CSlider::SliderUpdated);

    SetSingleStep(-1);
    SetOpacity(1.0f);
}

float CSlider::GetValueFloat() const { return Helper::MathPos<int>(m_iMin, m_iMax, m_iValue); }

// Rounds to the nearest integer and stays within the range: 0.25 of 0..200 gives 50, and 1.5 gives
// 200.
int CSlider::FractionToValue(float fraction) const { return Helper::MathLerp<int>(m_iMin, m_iMax, fraction); }

void CSlider::SetValue(int v, bool silent)
{
    // A value set from code is a complete edit, so both signals may follow at once. If the
    // committed value equals the last reported one and no edit is pending, neither is sent.
    CommitValue(v);
    EmitSigValueChanged(silent);
    EmitSigControlFinished(silent);
}

void CSlider::SetValueFloat(float fraction, bool silent) { SetValue(FractionToValue(fraction), silent); }

void CSlider::SetResetValue(int v)
{
    if (m_pSlider) m_pSlider->SetResetValue(v);
}

void CSlider::SetResetValueFloat(float fraction) { SetResetValue(FractionToValue(fraction)); }

void CSlider::SetNeutralValue(int v)
{
    // The neutral value is held by the slider alone and is not passed to the spin box.
    if (m_pSlider) m_pSlider->SetNeutralValue(v);
}

void CSlider::SetNeutralValueFloat(float fraction) { SetNeutralValue(FractionToValue(fraction)); }

void CSlider::SetNeutralValueEnabled(bool enabled)
{
    if (m_pSlider) m_pSlider->SetNeutralValueEnabled(enabled);
}

bool CSlider::HasNeutralValue() const { return m_pSlider && m_pSlider->HasNeutralValue(); }

void CSlider::SetModifiedColor(const QColor& color)
{
    if (m_pSlider) m_pSlider->SetModifiedColor(color);
}

void CSlider::SetStyleSheet(const QString& stops)
{
    if (m_pSlider) m_pSlider->SetStyleSheet(stops);
}

int CSlider::CalcSingleStep() const
{
    // Ordered by falling span, as the first entry reached wins. A range of 0..100 passes 60 and
    // steps by 5, 0..255 passes 150 and steps by 10; spans below 30 step by 1.
    static constexpr struct {
        int span;
        int step;
    } kSteps[] = {{15000, 1000}, {7500, 500}, {3000, 250}, {1500, 100}, {750, 50},
                  {300, 25},     {150, 10},   {60, 5},     {30, 2}};
    const int64_t span = static_cast<int64_t>(m_iMax) - m_iMin;
    for (const auto& s : kSteps)
        if (span >= s.span) return s.step;
    return 1;
}

void CSlider::SetSingleStep(int step)
{
    if (m_pSlider) {
        if (step <= 0) step = CalcSingleStep();
        m_pSlider->setSingleStep(MathClamp(step, 1, 1000));
    }
    m_iGrating = 1;
}

void CSlider::SetGrating(int grating)
{
    // The current value is not snapped here; that happens at the next CommitValue().
    m_iGrating = MathClamp(grating, 1, 1000);
    if (m_pSlider) {
        // The step has to be a multiple of the grating, or a key press could snap back to where it
        // began. With an automatic step of 5, a grating of 2 gives 6, and a grating of 20 gives
        // 20.
        const int step = Helper::MathMax(Helper::MathQuantise(CalcSingleStep(), m_iGrating), m_iGrating);
        m_pSlider->setSingleStep(MathClamp(step, 1, 1000));
    }
}

int CSlider::ApplyGrating(int v) const
{
    if (m_iGrating <= 1) return v;
    // Moves the grid so that it starts at the minimum and not at zero. With minimum 5 and grating
    // 10 the offset is 5: 22 becomes 27, snaps to 30 and returns 25, which is 5 + 2 * 10.
    const int offset = Helper::MathQuantise(m_iMin, m_iGrating) - m_iMin;
    return Helper::MathQuantise(StepFrom(v, offset), m_iGrating) - offset;
}

void CSlider::CommitValue(int v)
{
    // Snap first, clamp second: with 0..95 and a grating of 10, 95 snaps to 100 and is cut back to
    // 95, so the maximum stays reachable although it is off the grid.
    const int committed = MathClamp(ApplyGrating(v), m_iMin, m_iMax);
    // Silent updates keep the two views from calling SliderUpdated() or SpinBoxUpdated() again.
    if (m_pSlider) m_pSlider->SetValue(committed, true);
    if (m_pSpinBox) m_pSpinBox->SetValue(committed, true);
    m_iValue = committed;
}

void CSlider::TriggerAction(QAbstractSlider::SliderAction action)
{
    // The change comes back through SliderUpdated() and is reported like user input.
    if (m_pSlider) m_pSlider->triggerAction(action);
}

void CSlider::SetEnabled(bool enabled)
{
    if (m_pSlider) m_pSlider->setEnabled(enabled);
    if (m_pSpinBox) m_pSpinBox->setEnabled(enabled);
}

void CSlider::SetOpacity(float opacity)
{
    if (m_bHasSpinBox) opacity = 1.0f;
    for (COpacityLabel* label : {m_pLeftLabel, m_pRightLabel, m_pNameLabel, m_pUnitLabel})
        if (label) label->SetOpacity(opacity);
    if (m_pSlider) m_pSlider->SetOpacity(opacity);
}

void CSlider::EmitSigValueChanged(bool silent)
{
    if (m_iValue == m_iLastReportedValue) return;
    m_iLastReportedValue = m_iValue;
    // Marked even for a silent change, so that EmitSigControlFinished() has an edit to close.
    m_bEditPending = true;
    if (!silent) emit SigValueChanged();
}

void CSlider::EmitSigControlFinished(bool silent)
{
    // Ensures that a finish is sent just after a change, and once for it.
    if (!m_bEditPending) return;
    m_bEditPending = false;
    if (!silent) emit SigControlFinished();
}

void CSlider::SingleStepMinus()
{
    if (m_pSlider) m_pSlider->SingleStepMinus();
}

void CSlider::SingleStepPlus()
{
    if (m_pSlider) m_pSlider->SingleStepPlus();
}

void CSlider::SliderUpdated()
{
    CommitValue(m_pSlider->value());
    // During a drag the value is committed, but reported just in smooth mode. The release then
    // comes with the slider up and sends what is still open. A drag that returns to its start
    // without smooth mode sends nothing.
    if (m_pSlider->isSliderDown()) {
        if (m_bSmoothUpdate) EmitSigValueChanged(false);
        return;
    }
    EmitSigValueChanged(false);
    EmitSigControlFinished(false);
}

void CSlider::SpinBoxUpdated()
{
    CommitValue(m_pSpinBox->value());
    EmitSigValueChanged(false);
    EmitSigControlFinished(false);
}

bool CSlider::event(QEvent* e)
{
    // Receives the keys that the slider or spin box left unhandled.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Never reaches a dialog's default button.
            e->accept();
            return true;
        }
        // Other keys go on to the parent, so its shortcuts keep working while the control has the
        // focus.
        e->ignore();
        return false;
    }
    return QWidget::event(e);
}

}  // namespace GUI
