// The fusion method and scenario, the hidden HDR presets, the smoothing
// shortcut and the weighted black/white point of the HDR operator dock.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "GUI_ComboBox.h"
#include "hdroperatordock.h"
#include "hdroperatorpresets.h"
#include "hdrpostprocessingdock.h"
#include "hdrslider.h"

namespace {
// The unnamed namespace keeps this helper local to the file, so the function of the same name in
// another source file does not collide with it at link time.
QString Tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Writes in the system's local 8-bit encoding. The flush makes the line appear at once even when
// stdout is redirected and therefore buffered.
void WriteLine(const QString& line)
{
    std::fputs((line + "\n").toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// The slot of the "Glättung" slider.
constexpr int kSmoothingSlot = 4;
}  // namespace

// Builds two visible mode buttons on top of a hidden combo box. The combo box holds the actual
// choice, index 0 for the first button and 1 for the second; the buttons only set it and are then
// redrawn from it by SetHdrFusionButtonState.
void HDROperatorDockWidget::CreateFusionGroup()
{
    m_pFusionGroupBox = new QGroupBox(tr("HDR Methode"), m_pContentWidget);
    m_pFusionGroupBox->setToolTip(Tip(tr("tooltip HDRFusion Groupbox")));
    auto* layout = new QVBoxLayout(m_pFusionGroupBox);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* buttons = new QHBoxLayout();
    // Both buttons share one slot, which tells them apart by sender(). They are not in an
    // exclusive button group, so nothing in Qt keeps exactly one of them checked; the slot has to
    // do that.
    auto makeButton = [this](const char* icon, const QString& tip, bool checked) {
        auto* b = new QPushButton(m_pFusionGroupBox);
        b->setIcon(QIcon::fromTheme(icon));
        b->setToolTip(Tip(tip));
        b->setFixedSize(125, 32);
        b->setCheckable(true);
        b->setChecked(checked);
        connect(b, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);
        return b;
    };
    m_pHDRMode1Button = makeButton("HDRMode1", tr("tooltip 32-Bit HDR"), false);
    m_pHDRMode2Button = makeButton("HDRMode2", tr("tooltip 64-Bit ultra HDR"), true);
    buttons->addWidget(m_pHDRMode1Button);
    buttons->addWidget(m_pHDRMode2Button);
    layout->addLayout(buttons);

    auto* metricRow = new QHBoxLayout();
    m_pFusionMetricLabel = new QLabel(tr("Szenario"), m_pFusionGroupBox);
    m_pFusionMetricLabel->setFixedWidth(80);
    m_pFusionMetricComboBox = new GUI::CComboBox(m_pFusionGroupBox);
    m_pFusionMetricComboBox->setToolTip(Tip(tr("tooltip HDRFusion Metric Combobox")));
    m_pFusionMetricComboBox->setMaxVisibleItems(10);
    for (const char* text : {QT_TR_NOOP("Metrik: Tageslicht"), QT_TR_NOOP("Metrik: Landschaft"),
                             QT_TR_NOOP("Metrik: blaue Stunde"), QT_TR_NOOP("Metrik: Architektur"),
                             QT_TR_NOOP("Metrik: Innenraum"), QT_TR_NOOP("Metrik: Nachtaufnahme"),
                             QT_TR_NOOP("Metrik: Innen & Außen")})
        m_pFusionMetricComboBox->addItem(tr(text));
    // Connected after filling: the first addItem() on an empty combo box moves the index from -1
    // to 0, which would otherwise write a log line and request an update during construction.
    connect(m_pFusionMetricComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionMetricComboBoxIndexChanged);
    metricRow->addWidget(m_pFusionMetricLabel);
    metricRow->addWidget(m_pFusionMetricComboBox);
    layout->addLayout(metricRow);

    m_pFusionComboBox = new GUI::CComboBox(m_pFusionGroupBox);
    m_pFusionComboBox->setToolTip(Tip(tr("tooltip HDRFusion Combobox")));
    m_pFusionComboBox->setFixedWidth(262);
    m_pFusionComboBox->setMaxVisibleItems(10);
    m_pFusionComboBox->addItem(tr("Diskrete Fusion (standard)"));
    m_pFusionComboBox->addItem(tr("Integrale Fusion (Ultra HDR)"));
    // Agrees with the second button, which is created checked. Change both start values together,
    // and keep this line ahead of the connect.
    m_pFusionComboBox->setCurrentIndex(1);
    connect(m_pFusionComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionComboBoxIndexChanged);
    layout->addWidget(m_pFusionComboBox);
    m_pFusionComboBox->hide();

    m_pContentLayout->addWidget(m_pFusionGroupBox);
}

// Offers the presets whose operator is present in the operator list, so that list must be filled
// first. Without a list the count is 0.
void HDROperatorDockWidget::CreatePresetGroup()
{
    m_pHDRPresetGroupBox = new QGroupBox(tr("HDR Presets"), m_pContentWidget);
    m_pHDRPresetGroupBox->setToolTip(Tip(tr("tooltip HDRPreset Groupbox")));
    m_pHDRPresetGroupBox->setFixedHeight(50);
    auto* layout = new QVBoxLayout(m_pHDRPresetGroupBox);
    layout->setContentsMargins(4, 1, 4, 5);
    m_pHDRPresetComboBox = new GUI::CComboBox(m_pHDRPresetGroupBox);
    m_pHDRPresetComboBox->setFixedWidth(282);
    m_pHDRPresetComboBox->setMaxVisibleItems(41);
    layout->addWidget(m_pHDRPresetComboBox);
    const int operators = m_pOperatorListWidget ? m_pOperatorListWidget->count() : 0;
    m_pHDRPresetComboBox->addItem(tr(HDRPresets::kTable[0].text));
    for (int i = 1; i < HDRPresets::kRows; ++i) {
        const HDRPresets::SRow& row = HDRPresets::kTable[i];
        // values[0] is the row of the preset's operator. With 5 operators in the list, a preset
        // for row 4 is added and one for row 5 is left out.
        if (int(row.values[0]) < operators) m_pHDRPresetComboBox->addItem(tr(row.text));
    }
    m_pContentLayout->addWidget(m_pHDRPresetGroupBox);
    // Selects the start preset before the signal is connected, so building the dock moves no
    // sliders and requests no update.
    ResetPreset();
    connect(m_pHDRPresetComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::comboBoxIndexChanged);
}

void HDROperatorDockWidget::CreateSmoothingGroup()
{
    m_pSmoothingGroupBox = new QGroupBox(QString(), m_pContentWidget);
    m_pSmoothingGroupBox->setToolTip(Tip(tr("tooltip HDRSmoothing Groupbox")));
    m_pSmoothingGroupBox->setFixedHeight(50);
    auto* layout = new QVBoxLayout(m_pSmoothingGroupBox);
    layout->setContentsMargins(4, 1, 4, 5);
    m_pSmoothingComboBox = new GUI::CComboBox(m_pSmoothingGroupBox);
    // The item data is the slider value the entry stands for. Here -1 marks "no fixed value";
    // smoothingSelected ignores index 0, so it never reaches the slider.
    m_pSmoothingComboBox->addItem(tr("individuell"), -1.0f);
    layout->addWidget(m_pSmoothingComboBox);
    connect(m_pSmoothingComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::smoothingSelected);
    m_pContentLayout->addWidget(m_pSmoothingGroupBox);
}

void HDROperatorDockWidget::CreateBWGroup()
{
    m_pBWGroupBox = new QGroupBox(tr("Schwarz-Weißpunkt Methode"), m_pContentWidget);
    m_pBWGroupBox->setToolTip(Tip(tr("Tooltip HDR BW Groupbox")));
    auto* layout = new QVBoxLayout(m_pBWGroupBox);
    m_pBWCheckBox = new QCheckBox(tr("gewogener Schwarz-Weißpunkt"), m_pBWGroupBox);
    m_pBWCheckBox->setToolTip(Tip(tr("Tooltip HDR BW Checkbox")));
    m_pBWCheckBox->setChecked(true);
    // Reacts to user clicks only. Code that calls setChecked() on this box has to request the
    // update itself.
    connect(m_pBWCheckBox, &QCheckBox::clicked, this, &HDROperatorDockWidget::bwCheckBoxChanged);
    layout->addWidget(m_pBWCheckBox);
    m_pContentLayout->addWidget(m_pBWGroupBox);
}

// ---- fusion ------------------------------------------------------------------------------------------

void HDROperatorDockWidget::hdrFusionButtonClicked()
{
    if (sender() == m_pHDRMode1Button) m_pFusionComboBox->setCurrentIndex(0);
    if (sender() == m_pHDRMode2Button) m_pFusionComboBox->setCurrentIndex(1);
    // Needed even if the mode stays the same: clicking the active button unchecks it, while the
    // unchanged index emits no signal. This call checks it again.
    SetHdrFusionButtonState();
}

// Derives the buttons and the visibility of the scenario controls from the hidden combo box; the
// scenario applies to the integral mode only. fusionComboBoxIndexChanged does not call this, so
// code that sets the combo box directly must do so.
void HDROperatorDockWidget::SetHdrFusionButtonState()
{
    const bool discrete = m_pFusionComboBox->currentIndex() == 0;
    m_pHDRMode1Button->setChecked(discrete);
    m_pHDRMode2Button->setChecked(!discrete);
    m_pFusionMetricLabel->setVisible(!discrete);
    m_pFusionMetricComboBox->setVisible(!discrete);
    // The post-processing dock's HDR algorithm area mirrors the two modes.
    if (HDRPostProcessingDockWidget* pp = g_pHDRPostProcessingDockWidget) {
        if (pp->m_pHDRMode1Button) pp->m_pHDRMode1Button->setChecked(discrete);
        if (pp->m_pHDRMode2Button) pp->m_pHDRMode2Button->setChecked(!discrete);
        for (QWidget* w : {static_cast<QWidget*>(pp->m_pFusionMetricLabel), static_cast<QWidget*>(pp->m_pFusionMetricCombo),
                           static_cast<QWidget*>(pp->m_pFusionMetricBrowserButton)})
            if (w) w->setVisible(!discrete);
    }
}

// Copies the position and not the text, so both lists must hold the scenarios in the same order.
// Signals of the other combo box are blocked so that the copy is not taken for a choice made
// there.
void HDROperatorDockWidget::MirrorFusionMetricIntoPostProcessingDock()
{
    HDRPostProcessingDockWidget* pp = g_pHDRPostProcessingDockWidget;
    if (!pp || !pp->m_pFusionMetricCombo) return;
    const bool blocked = pp->m_pFusionMetricCombo->blockSignals(true);
    pp->m_pFusionMetricCombo->setCurrentIndex(m_pFusionMetricComboBox->currentIndex());
    pp->m_pFusionMetricCombo->blockSignals(blocked);
}

void HDROperatorDockWidget::fusionComboBoxIndexChanged(int index)
{
    WriteLine("fusionComboBoxIndexChanged: " + QString::number(index));
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::fusionMetricComboBoxIndexChanged(int index)
{
    WriteLine("fusionMetricComboBoxIndexChanged: " + QString::number(index));
    // Done before the signal, so its receivers find the same scenario in both docks.
    MirrorFusionMetricIntoPostProcessingDock();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::bwCheckBoxChanged() { emit operatorUpdatedForced(); }

// ---- presets -----------------------------------------------------------------------------------------

void HDROperatorDockWidget::ResetPreset()
{
    const QString line(36, QLatin1Char('-'));
    WriteLine(line);
    WriteLine("HDROperatorDockWidget::ResetPreset()");
    WriteLine(line);
    // Without index 4 (a shorter catalogue) the current preset stays.
    if (m_pHDRPresetComboBox && m_pHDRPresetComboBox->count() > 4) m_pHDRPresetComboBox->setCurrentIndex(4);
}

// Applies a preset row: values[0] selects the operator and values[1] to values[5] go to its slider
// slots 0 to 4. Slots without a slider are skipped. A missing row or an operator outside the list
// leaves the dock as it is.
void HDROperatorDockWidget::comboBoxIndexChanged(int index)
{
    const HDRPresets::SRow* row = HDRPresets::Row(index);
    if (!row) return;
    const int o = int(row->values[0]);
    if (o < 0 || o >= m_pOperatorListWidget->count()) return;
    for (int k = 0; k < 5; ++k)
        if (HDRSlider* slider = ParameterSlider(o, k)) slider->SetValueF(row->values[k + 1]);
    m_pOperatorListWidget->setCurrentRow(o);
    // Reads the current operator and its smoothing slider, so both must be set by now. The
    // explicit call also covers a preset for the operator that is already selected, where the list
    // reports no change.
    updateSmoothingComboBox();
    emit operatorUpdated();
}

// True if the dock no longer shows the chosen preset: no row is found, another operator is
// selected, or a slider differs. For a preset of operator 3 the result is true while row 2 is
// selected, even if the sliders of operator 3 all match.
bool HDROperatorDockWidget::IsChangedToPreset() const
{
    const HDRPresets::SRow* row = HDRPresets::Row(m_pHDRPresetComboBox ? m_pHDRPresetComboBox->currentIndex() : -1);
    if (!row) return true;
    const int o = int(row->values[0]);
    bool changed = false;
    if (o >= 0) {
        for (int k = 0; k < 5; ++k) {
            const HDRSlider* slider = ParameterSlider(o, k);
            // Compared exactly, without tolerance, so the smallest slider movement counts. The
            // negated equality also treats NaN as changed.
            if (slider && !(slider->GetValueF() == row->values[k + 1])) changed = true;
        }
    }
    return m_pOperatorListWidget->currentRow() == o ? changed : true;
}

// ---- smoothing ---------------------------------------------------------------------------------------

void HDROperatorDockWidget::updateSmoothingComboBox()
{
    const QListWidgetItem* item = m_pOperatorListWidget->currentItem();
    m_pSmoothingGroupBox->setTitle((item ? item->text() : QString()) + " " + tr("Glättung"));
    // Without the block, selecting a matching entry below would run smoothingSelected, which
    // writes the slider, drops the chosen preset and requests an update although the user changed
    // nothing.
    const bool blocked = m_pSmoothingComboBox->blockSignals(true);
    m_pSmoothingComboBox->clear();
    m_pSmoothingComboBox->addItem(tr("individuell"), -1.0f);
    const int r = m_pOperatorListWidget->currentRow();
    // Covers both no selection (-1) and the first operator; the disabled list then holds
    // "individuell" alone.
    if (r <= 0) {
        m_pSmoothingComboBox->setEnabled(false);
    } else {
        m_pSmoothingComboBox->setEnabled(true);
        static const float kSoft[4] = {0.0f, 0.25f, 0.5f, 0.75f};
        static const float kOther[4] = {0.1f, 0.25f, 0.5f, 1.0f};
        // The same word stands for different values: "sehr weich" is 0.75 for rows 1, 2 and 10,
        // and 1.0 for the other rows.
        const float* v = (r == 1 || r == 2 || r == 10) ? kSoft : kOther;
        const char* const texts[4] = {QT_TR_NOOP("scharf"), QT_TR_NOOP("normal"), QT_TR_NOOP("weich"),
                                      QT_TR_NOOP("sehr weich")};
        for (int i = 0; i < 4; ++i) m_pSmoothingComboBox->addItem(tr(texts[i]), v[i]);
        if (const HDRSlider* slider = ParameterSlider(r, kSmoothingSlot)) {
            const float g = slider->GetValueF();
            for (int i = 0; i < 4; ++i) {
                // Row 1 with a slider at 0.254 is 0.004 away from 0.25 and selects "normal"; the
                // index is i + 1 because "individuell" comes first. The closest two values are
                // 0.15 apart, so at most one entry can match.
                if (std::fabs(g - v[i]) < 0.01f) {
                    m_pSmoothingComboBox->setCurrentIndex(i + 1);
                    break;
                }
            }
        }
    }
    m_pSmoothingComboBox->blockSignals(blocked);
}

// Writes the value stored with the entry into the smoothing slider of the current operator. Index
// 0 and the -1 of an empty list change nothing.
void HDROperatorDockWidget::smoothingSelected(int index)
{
    if (index < 1) return;
    HDRSlider* slider = ParameterSlider(m_pOperatorListWidget->currentRow(), kSmoothingSlot);
    if (slider) slider->SetValueF(m_pSmoothingComboBox->itemData(index).toFloat());
    // A hand-picked smoothing leaves the preset, so the preset list goes back to its first entry.
    // Its signals are blocked to keep comboBoxIndexChanged from applying that entry and to leave
    // the single update request below.
    const bool blocked = m_pHDRPresetComboBox->blockSignals(true);
    m_pHDRPresetComboBox->setCurrentIndex(0);
    m_pHDRPresetComboBox->blockSignals(blocked);
    emit operatorUpdated();
}
