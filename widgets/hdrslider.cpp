#include "hdrslider.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <climits>
#include <cstdio>

#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "QZ_Global.h"
#include "hdrframe.h"

namespace {
HDRSlider::Clock s_clock = nullptr;

// The automatic single step from the span of the range.
int AutomaticSingleStep(int min, int max)
{
    const int s = static_cast<int>(static_cast<float>(static_cast<int64_t>(max) - min) / 20.0f + 0.1f);
    static constexpr struct {
        int upTo;
        int step;
    } kSteps[] = {{1, 1}, {2, 2}, {7, 5}, {15, 10}, {36, 25}, {74, 50}, {174, 100}, {374, 250}, {749, 500}};
    for (const auto& k : kSteps)
        if (s <= k.upTo) return k.step;
    return 1000;
}

int FloorMod(int64_t a, int64_t b)
{
    const int64_t m = a % b;
    return static_cast<int>(m < 0 ? m + b : m);
}

// A label as high as its font's height cuts the tails of "g", "p" or "y" at
// small sizes: the glyphs reach below the descent the font reports
// ("niedrig" and "gering" lost them). The end marks keep room below the
// text for the ink of their own letters.
void KeepDescenders(QLabel* label)
{
    label->ensurePolished();
    const QFontMetrics fm = label->fontMetrics();
    const int ink = fm.tightBoundingRect(label->text()).bottom();
    label->setContentsMargins(0, 0, 0, std::max(0, ink - fm.descent()) + 1);
}
}  // namespace

// ---- inner widgets ----------------------------------------------------------------------

_QSlider::_QSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

void _QSlider::mousePressEvent(QMouseEvent* e) { QSlider::mousePressEvent(e); }

void _QSlider::mouseReleaseEvent(QMouseEvent* e)
{
    // A click on the groove jumps the handle to the clicked place.
    if (!isSliderDown() && width() > 0) {
        const float x = static_cast<float>(e->position().x());
        const float span = static_cast<float>(static_cast<int64_t>(maximum()) - minimum() + 2);
        const float v = static_cast<float>(static_cast<int64_t>(minimum()) - 1) + span * x / static_cast<float>(width());
        setValue(static_cast<int>(Helper::MathClamp(v, -2147483648.0f, 2147483520.0f)));
    }
    QSlider::mouseReleaseEvent(e);
}

void _QSlider::wheelEvent(QWheelEvent* e)
{
    if (hasFocus())
        QAbstractSlider::wheelEvent(e);
    else
        e->ignore();
}

void _QSlider::keyPressEvent(QKeyEvent* e)
{
    const double now = HDRSlider::Now();
    if (now - m_dLastKeyPress >= m_dMinKeyInterval) {
        m_dLastKeyPress = now;
        QAbstractSlider::keyPressEvent(e);
    } else {
        e->accept();  // a repeat too soon is swallowed
    }
}

_QSpinBox::_QSpinBox(QWidget* parent) : QSpinBox(parent) {}

void _QSpinBox::wheelEvent(QWheelEvent* e)
{
    if (hasFocus())
        QSpinBox::wheelEvent(e);
    else
        e->ignore();
}

// ---- HDRSlider -------------------------------------------------------------------------------

void HDRSlider::SetClock(Clock clock) { s_clock = clock; }

double HDRSlider::Now() { return s_clock ? s_clock() : MP_UI_GetActualTime(); }

HDRSlider::HDRSlider(QWidget* parent, const QString& low, const QString& high, int min, int max)
    : QAbstractSlider(parent)
{
    Construct("UNDEFINED", low, high, "XXX", min, max, 5, 1, " ", false, false);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& low, const QString& high) : QAbstractSlider(parent)
{
    Construct("UNDEFINED", low, high, "XXX", 0, 100, 5, 1, " ", false, false);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& name, const QString& low, const QString& high, bool centred)
    : QAbstractSlider(parent)
{
    Construct(name, low, high, tr("%"), 0, 100, 5, 1, " ", true, centred);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& name, const QString& low, const QString& high,
                     const QString& unit, int min, int max, bool centred)
    : QAbstractSlider(parent)
{
    Construct(name, low, high, unit, min, max, 5, 1, " ", true, centred);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& name, const QString& low, const QString& high,
                     const QString& unit, int min, int max, int singleStep, unsigned int valueStep, bool live,
                     const QString& gradientStops, bool centred)
    : QAbstractSlider(parent)
{
    Construct(name, low, high, unit, min, max, singleStep, valueStep, gradientStops, true, centred);
    m_bLive = live;
}

HDRSlider::~HDRSlider() = default;

void HDRSlider::Construct(const QString& name, const QString& low, const QString& high, const QString& unit,
                          int min, int max, int singleStep, unsigned int valueStep, const QString& gradientStops,
                          bool middleAreaVisible, bool centred)
{
    setOrientation(Qt::Horizontal);
    setRange(min, max);
    m_dLastPress = 0.0;
    m_iLastReported = INT_MAX;
    m_iBaseMinimum = min;
    m_iBaseMaximum = max;
    m_bIsRadius = false;

    setSingleStep(singleStep == 5 ? AutomaticSingleStep(min, max) : singleStep);
    setPageStep(0);
    SetCenterValueF(0.5f);
    m_uValueStep = valueStep ? valueStep : 1;

    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignTop);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* firstRow = new QHBoxLayout;
    firstRow->setSpacing(0);
    firstRow->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(firstRow);

    auto* lowLabel = new QLabel(low, this);
    lowLabel->setStyleSheet("font: 9px;");
    KeepDescenders(lowLabel);
    firstRow->addWidget(lowLabel, 0, Qt::AlignLeft | Qt::AlignBottom);

    if (centred)
        BuildCentredMiddleArea(firstRow, name, unit);
    else
        BuildPlainMiddleArea(firstRow, name, unit);
    SetMidAreaVisible(middleAreaVisible);

    auto* highLabel = new QLabel(high, this);
    highLabel->setStyleSheet("font: 9px;");
    KeepDescenders(highLabel);
    firstRow->addWidget(highLabel, 0, Qt::AlignRight | Qt::AlignBottom);

    auto* secondRow = new QHBoxLayout;
    secondRow->setSpacing(0);
    secondRow->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(secondRow);
    m_pSlider = new _QSlider(Qt::Horizontal, this);
    secondRow->addWidget(m_pSlider);
    m_pSlider->setFixedHeight(14);
    m_pSlider->setRange(minimum(), maximum());
    m_pSlider->setSingleStep(this->singleStep());
    m_pSlider->setPageStep(pageStep());
    m_pSlider->setTracking(true);
    SetStyleSheet(gradientStops);

    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::updateSpinBoxValue);
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::sliderUpdated);
    connect(m_pSlider, &QSlider::sliderReleased, this, &HDRSlider::sliderUpdated);
    connect(m_pSlider, &QSlider::sliderPressed, this, &HDRSlider::sliderClicked);
}

void HDRSlider::BuildValueBox()
{
    m_pSpinBox = new _QSpinBox(this);
    m_pSpinBox->setFocusPolicy(Qt::StrongFocus);
    m_pSpinBox->setFixedWidth(40);
    m_pSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pSpinBox->setRange(minimum(), maximum());
    m_pSpinBox->setStyleSheet(GUI::kSpinBoxNoButtonsStyle);
    m_pSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSpinBox->setKeyboardTracking(false);
    connect(m_pSpinBox, &QSpinBox::valueChanged, this, &HDRSlider::spinboxUpdated);
}

void HDRSlider::BuildPlainMiddleArea(QLayout* layout, const QString& name, const QString& unit)
{
    auto* row = static_cast<QHBoxLayout*>(layout);
    m_sName = name;
    m_pNameLabel = new QLabel(name, this);
    m_pNameLabel->setMinimumWidth(90);
    m_pNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pNameLabel->setStyleSheet("font: 10px;");
    row->addWidget(m_pNameLabel);
    row->addSpacing(2);
    BuildValueBox();
    row->addWidget(m_pSpinBox);
    row->addSpacing(2);
    m_sUnit = unit;
    m_pUnitLabel = new QLabel(unit, this);
    m_pUnitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pUnitLabel->setStyleSheet("font: 11px;");
    row->addWidget(m_pUnitLabel);
}

void HDRSlider::BuildCentredMiddleArea(QLayout* layout, const QString& name, const QString& unit)
{
    auto* row = static_cast<QHBoxLayout*>(layout);
    m_sName = name;
    m_sUnit = unit;
    auto* middle = new QHBoxLayout;
    row->addLayout(middle);
    middle->addStretch(8);
    m_pNameLabel = new QLabel(name, this);
    m_pNameLabel->setStyleSheet("font: 10px;");
    middle->addWidget(m_pNameLabel, 0, Qt::AlignVCenter);
    m_pLeftSpacer = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    middle->addSpacerItem(m_pLeftSpacer);
    BuildValueBox();
    m_pSpinBox->setAlignment(Qt::AlignVCenter);
    middle->addWidget(m_pSpinBox);
    m_pRightSpacer = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    middle->addSpacerItem(m_pRightSpacer);
    m_pUnitLabel = new QLabel(unit, this);
    m_pUnitLabel->setStyleSheet("font: 11px;");
    middle->addWidget(m_pUnitLabel, 0, Qt::AlignVCenter);
    middle->addStretch(8);
}

int HDRSlider::Snap(int v) const
{
    const int64_t k = m_uValueStep;
    if (k <= 1) return v;
    // The nearest multiple of the step, halves up.
    const int64_t w = static_cast<int64_t>(v) + k / 2;
    return static_cast<int>(Helper::MathClamp<int64_t>(w - FloorMod(w, k), INT_MIN, INT_MAX));
}

void HDRSlider::SetValueInt(int v)
{
    const int snapped = Snap(v);
    {
        const QSignalBlocker blocker(this);
        QAbstractSlider::setValue(snapped);
    }
    if (m_pSpinBox) {
        const QSignalBlocker blocker(m_pSpinBox);
        m_pSpinBox->setValue(snapped);
    }
    if (m_pSlider) {
        const QSignalBlocker blocker(m_pSlider);
        m_pSlider->setValue(snapped);
    }
}

float HDRSlider::GetValueF() const
{
    const int64_t span = static_cast<int64_t>(maximum()) - minimum();
    if (span <= 0) return 0.0f;
    return static_cast<float>(static_cast<int64_t>(value()) - minimum()) / static_cast<float>(span);
}

void HDRSlider::SetValueF(float f)
{
    // NaN would pass the clamp and make the conversion undefined.
    if (std::isnan(f)) f = 0.0f;
    f = Helper::MathClamp(f, 0.0f, 1.0f);
    const float span = static_cast<float>(static_cast<int64_t>(maximum()) - minimum() + 1);
    SetValueInt(static_cast<int>(Helper::MathClamp<int64_t>(
        minimum() + static_cast<int64_t>(span * f), INT_MIN, INT_MAX)));
}

void HDRSlider::SetResetToValueF(float f)
{
    SetValueF(f);
    if (m_pSlider) m_iLastReported = m_pSlider->value();
}

float HDRSlider::GetValueFloat() const { return Helper::MathPos<int64_t>(minimum(), maximum(), value()); }

void HDRSlider::SetValueFloat(float f)
{
    const float span = static_cast<float>(static_cast<int64_t>(maximum()) - minimum());
    const int64_t v = static_cast<int64_t>(minimum()) + Helper::MathRound(span * f);
    SetValueInt(static_cast<int>(Helper::MathClamp<int64_t>(v, minimum(), maximum())));
}

void HDRSlider::SetCenterValueInt(int v) { m_iCenterValue = Helper::MathClamp(v, minimum(), maximum()); }

float HDRSlider::GetCenterValueF() const
{
    const int64_t span = static_cast<int64_t>(maximum()) - minimum();
    if (span <= 0) return 0.0f;
    return static_cast<float>(static_cast<int64_t>(m_iCenterValue) - minimum()) / static_cast<float>(span);
}

void HDRSlider::SetCenterValueF(float f)
{
    f = Helper::MathClamp(f, 0.0f, 1.0f);
    const float span = static_cast<float>(static_cast<int64_t>(maximum()) - minimum());
    SetCenterValueInt(static_cast<int>(
        Helper::MathClamp<int64_t>(minimum() + static_cast<int64_t>(span * f), INT_MIN, INT_MAX)));
}

float HDRSlider::GetCenterValueFloat() const
{
    return Helper::MathPos<int64_t>(minimum(), maximum(), m_iCenterValue);
}

void HDRSlider::SetCenterValueFloat(float f)
{
    const float span = static_cast<float>(static_cast<int64_t>(maximum()) - minimum());
    const int64_t v = static_cast<int64_t>(minimum()) + Helper::MathRound(span * f);
    SetCenterValueInt(static_cast<int>(Helper::MathClamp<int64_t>(v, minimum(), maximum())));
}

void HDRSlider::SetToCenterValue()
{
    SetValueInt(m_iCenterValue);
    m_iLastReported = INT_MAX;
}

void HDRSlider::SetName(const QString& name)
{
    m_sName = name;
    if (m_pNameLabel) m_pNameLabel->setText(name);
}

void HDRSlider::SetValueWidth(int width)
{
    if (m_pSpinBox) m_pSpinBox->setFixedWidth(width);
}

void HDRSlider::SetMidAreaVisible(bool visible)
{
    if (m_pNameLabel) m_pNameLabel->setVisible(visible);
    SetValueVisible(visible);
}

void HDRSlider::SetValueVisible(bool visible)
{
    if (m_pSpinBox && m_pUnitLabel) {
        m_pSpinBox->setVisible(visible);
        m_pUnitLabel->setVisible(visible);
    }
    if (m_pLeftSpacer && m_pRightSpacer) {
        const int w = visible ? 4 : 0;
        m_pLeftSpacer->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_pRightSpacer->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (layout()) layout()->invalidate();
    }
}

void HDRSlider::SetStyleSheet(const QString& stops)
{
    if (!m_pSlider || stops.length() <= 1) return;
    m_pSlider->setStyleSheet("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, " +
                             stops + "); }");
}

void HDRSlider::SetEnabled(bool enabled)
{
    {
        const QSignalBlocker blocker(this);
        QAbstractSlider::setEnabled(enabled);
    }
    SetValueFontStyle();
}

void HDRSlider::SetValueFontStyle()
{
    if (!m_pSpinBox) return;
    QString style = GUI::kSpinBoxNoButtonsStyle;
    // The colours below are read from the box as the style sheets alone make it.
    m_pSpinBox->setStyleSheet(style);
    if (!isEnabled()) {
        // A disabled control still shows its value, dimmed halfway between
        // the text and the box behind it.
        const QColor text = m_pSpinBox->palette().color(QPalette::Active, m_pSpinBox->foregroundRole());
        const QColor box = m_pSpinBox->palette().color(QPalette::Active, m_pSpinBox->backgroundRole());
        style += " " + QString::asprintf("QSpinBox { color : rgb( %i, %i, %i ); }", (text.red() + box.red()) / 2,
                                         (text.green() + box.green()) / 2, (text.blue() + box.blue()) / 2);
    }
    m_pSpinBox->setStyleSheet(style);
}

void HDRSlider::TriggerAction(QAbstractSlider::SliderAction action)
{
    if (isEnabled() && m_pSlider) m_pSlider->triggerAction(action);
}

void HDRSlider::SetKeyPressInterval(double ms)
{
    if (m_pSlider) m_pSlider->m_dMinKeyInterval = ms;
}

void HDRSlider::updateSpinBoxValue(int v)
{
    if (!m_pSpinBox) return;
    const QSignalBlocker blocker(m_pSpinBox);
    m_pSpinBox->setValue(v);
}

void HDRSlider::Report()
{
    if (!m_pSlider || m_pSlider->value() == m_iLastReported) return;
    m_iLastReported = m_pSlider->value();
    emit valueUpdated();
}

void HDRSlider::sliderUpdated()
{
    if (!m_pSlider) return;
    const bool down = m_pSlider->isSliderDown();
    if (!down || m_bLive) {
        SetValueInt(m_pSlider->value());
        Report();
    }
    if (down) {
        if (m_bLive) emit controlUpdated();
    } else {
        emit controlFinished();
    }
}

void HDRSlider::spinboxUpdated()
{
    if (!m_pSpinBox) return;
    SetValueInt(m_pSpinBox->value());
    const QSignalBlocker blocker(m_pSpinBox);
    Report();
    emit controlFinished();
}

void HDRSlider::sliderClicked()
{
    const double now = Now();
    if (m_bDoublePress && now - m_dLastPress <= 200.0) SetToCenterValue();
    m_dLastPress = now;
}

void HDRSlider::RescaleRadius()
{
    const int oldMax = maximum();
    const float scaled = static_cast<float>(m_iBaseMaximum) * MP_UI_GetCalculationQuality() * 2.0f + 0.5f;
    const int newMax = static_cast<int>(Helper::MathClamp(scaled, -2147483648.0f, 2147483520.0f));
    if (newMax != oldMax) {
        std::printf("SliderMax from %d to %d\n", oldMax, newMax);
        std::fflush(stdout);
        const QSignalBlocker blockControl(this);
        const QSignalBlocker blockSlider(m_pSlider);
        const QSignalBlocker blockBox(m_pSpinBox);
        const float fraction = GetValueF();
        const int centre = m_iCenterValue;
        setRange(m_iBaseMinimum, newMax);
        if (oldMax > 0) {
            const float c = static_cast<float>(centre - minimum()) *
                                (static_cast<float>(newMax) / static_cast<float>(oldMax)) +
                            static_cast<float>(m_iBaseMinimum) + 0.5f;
            SetCenterValueInt(static_cast<int>(Helper::MathClamp(c, -2147483648.0f, 2147483520.0f)));
        }
        if (m_pSlider) m_pSlider->setRange(minimum(), maximum());
        if (m_pSpinBox) m_pSpinBox->setRange(minimum(), maximum());
        SetValueF(fraction);
    }
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) frame->SetRadiusText(m_sName);
    MP_UI_SetActualRadiusSize(static_cast<float>(minimum()) +
                              GetValueF() * static_cast<float>(static_cast<int64_t>(maximum()) - minimum()));
}

void HDRSlider::paintEvent(QPaintEvent* e)
{
    if (m_bIsRadius) RescaleRadius();
    QWidget::paintEvent(e);
}

void HDRSlider::wheelEvent(QWheelEvent* e)
{
    // A wheel turn the inner widgets left alone scrolls the surrounding area;
    // the base's own handling would change the value unseen and unreported.
    e->ignore();
}
