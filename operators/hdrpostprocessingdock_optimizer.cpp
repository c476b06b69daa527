// The optimiser area: five automatic optimisers whose optima the processing
// chain reports back, the user's offsets from them, the optimiser type, and
// the learned trends kept in "optimizer.ini" in the per-user folder.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "GUI_ComboBox.h"
#include "hdrpostprocessingdock.h"
#include "hdrslider.h"
#include "trendstore.h"
#include "ppdockenvironment.h"

namespace {
// The tags make Qt treat the tooltip as rich text. The text goes in unescaped, so a translation
// may carry markup of its own.
QString tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The loops below use a step number as index into the group names and the groups read from the
// file, so fewer groups than steps would read past their end. The order has to match as well,
// which this check cannot see.
static_assert(TrendStore::kGroupCount == eOptimizerStepCount, "one trend group per optimiser");

}  // namespace

// Builds the path and nothing more; neither the folder nor the file has to exist.
// OptimizerDataToSettings creates the folder before it writes.
QString HDRPostProcessingDockWidget::OptimizerTrendFile()
{
    return QDir::homePath() + "/" + "HDR Quorbel 4 Pro" + "/" + "optimizer.ini";
}

// Reads the file anew on each call and compares the name exactly, case included. An unknown name
// gives 0, which a caller cannot tell from a learned trend of 0. The cached trends in
// m_afOptimizerTrend are not touched.
float HDRPostProcessingDockWidget::GetSingleTrendFromSettings(const QString& name) const
{
    const auto groups = TrendStore::Read(OptimizerTrendFile());
    for (int g = 0; g < eOptimizerStepCount; ++g)
        if (name == QLatin1String(TrendStore::kGroupNames[g])) return TrendStore::Learned(groups[size_t(g)]);
    return 0.0f;
}

// Overwrites the cached trend of each step with the value learned from the file. The offsets in
// use stay as they are; a trend becomes an offset when its optimiser is switched on.
void HDRPostProcessingDockWidget::OptimizerAllTrendsFromSettings()
{
    const auto groups = TrendStore::Read(OptimizerTrendFile());
    for (int g = 0; g < eOptimizerStepCount; ++g) m_afOptimizerTrend[g] = TrendStore::Learned(groups[size_t(g)]);
}

// Appends one record made from the current offsets, then derives the trends again from the file so
// that the cache follows what is stored. The checked state of the buttons decides which offsets
// count, so call it while they still show the optimisers that were used.
void HDRPostProcessingDockWidget::OptimizerDataToSettings()
{
    const quint32 now = quint32(quint64(QDateTime::currentDateTimeUtc().toSecsSinceEpoch()) & 0xffffffffu);
    // An empty entry means the optimiser was off, which differs from a stored 0, where it was on
    // and left at its optimum. Offsets become whole hundredths cut toward zero: 0.125 is stored as
    // 12 and -0.125 as -12.
    std::array<std::optional<int>, TrendStore::kGroupCount> trends;
    for (int g = 0; g < eOptimizerStepCount; ++g)
        if (m_apOptimizerButtons[g] && m_apOptimizerButtons[g]->isChecked())
            trends[size_t(g)] = int(100.0f * m_afOptimizerOffset[g]);
    QDir().mkpath(QFileInfo(OptimizerTrendFile()).absolutePath());
    // A failed write is reported on the console and does not stop the method; the trends are then
    // reloaded from whatever the file holds.
    if (!TrendStore::Append(OptimizerTrendFile(), trends, now))
        std::cout << "optimizer.ini could not be written" << std::endl;
    OptimizerAllTrendsFromSettings();
}

// Forgets the learned trends on disk and in memory, once the user has agreed. The offsets are
// cleared too, since they may have been started from those trends. Which optimisers are switched
// on does not change.
void HDRPostProcessingDockWidget::optimizeResetButtonClicked()
{
    if (!Ask(tr("Alle Trends löschen?"), tr("Sollen alle Trends gelöscht werden?"))) return;
    if (QFile::exists(OptimizerTrendFile())) QFile::remove(OptimizerTrendFile());
    for (int g = 0; g < eOptimizerStepCount; ++g) {
        m_afOptimizerOffset[g] = 0.0f;
        m_afOptimizerTrend[g] = 0.0f;
    }
    // Passing each step its own optimum again looks idle, but it redraws the slider: with the
    // offset now 0, the handle returns to the optimum and the coloured band shrinks to a thin
    // mark.
    for (int g = 0; g < eOptimizerStepCount; ++g) SetOptimizerOptimum(g, m_afOptimizerOptimum[g]);
    EnableOptimizerResetButton();
    GuardedLayerRefresh();
}

// ---- the area ----------------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeOptimizerArea()
{
    m_pOptimizerArea = NewArea(tr("Optimierungs-Assistent"));
    m_pOptimizerArea->setMinimumWidth(280);
    m_pOptimizerArea->setToolTip(tip(tr("tooltip Optimierungs-Assistent")));
    // The cast is unchecked, so NewArea has to return an area whose layout is a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(m_pOptimizerArea->layout());

    auto* typeRow = new QHBoxLayout;
    m_pOptimizerBrowserButton = new QPushButton(QIcon::fromTheme("HDRBrowser"), QString(), m_pOptimizerArea);
    m_pOptimizerBrowserButton->setFixedSize(32, 26);
    m_pOptimizerBrowserButton->setToolTip(tip(tr("Tooltip OptimizerVarianten Browser Button")));
    connect(m_pOptimizerBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked);
    m_pOptimizerTypeComboBox = new GUI::CComboBox(m_pOptimizerArea);
    // The position in this list is the number that OptimizerType() hands out and that a project
    // stores, so a new type belongs at the end. Inserting one in the middle would give stored
    // projects a different type.
    const QString types[8] = {tr("Optimierungstyp: natürlich"),       tr("Optimierungstyp: brillant"),
                              tr("Optimierungstyp: fein"),            tr("Optimierungstyp: weich"),
                              tr("Optimierungstyp: intensiv"),        tr("Optimierungstyp: gedeckte Farben"),
                              tr("Optimierungstyp: High Key"),        tr("Optimierungstyp: Low Key")};
    for (const QString& t : types) m_pOptimizerTypeComboBox->addItem(t);
    m_pOptimizerTypeComboBox->setFixedHeight(26);
    m_pOptimizerTypeComboBox->setCurrentIndex(0);
    m_pOptimizerTypeComboBox->setMaxVisibleItems(20);
    m_pOptimizerTypeComboBox->setToolTip(tip(tr("Tooltip OptimizeType Combobox")));
    // Connected after the rows are added and row 0 is chosen; otherwise filling the box would
    // already call the slot and request a recalculation.
    connect(m_pOptimizerTypeComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::optimizeTypComboBoxChanged);
    typeRow->addWidget(m_pOptimizerBrowserButton);
    typeRow->addWidget(m_pOptimizerTypeComboBox);
    layout->addLayout(typeRow);
    layout->addSpacing(10);

    auto* allRow = new QHBoxLayout;
    m_pOptimizerResetButton = new QPushButton(QIcon::fromTheme("ResetOptimizer"), QString(), m_pOptimizerArea);
    m_pOptimizerResetButton->setFixedSize(18, 18);
    m_pOptimizerResetButton->setEnabled(false);
    m_pOptimizerResetButton->setToolTip(tip(tr("Tooltip Optimizer Reset")));
    connect(m_pOptimizerResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeResetButtonClicked);
    m_pOptimizerAllOnButton = new QPushButton(tr("Alle aktivieren"), m_pOptimizerArea);
    // Both buttons are checkable because they also show a state: SetAllActiveInactiveButtonState
    // checks exactly one of the two.
    m_pOptimizerAllOnButton->setCheckable(true);
    m_pOptimizerAllOnButton->setFixedHeight(20);
    m_pOptimizerAllOnButton->setToolTip(tip(tr("tooltip Optimize Alle aktivieren")));
    connect(m_pOptimizerAllOnButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked);
    m_pOptimizerAllOffButton = new QPushButton(tr("Alle abschalten"), m_pOptimizerArea);
    m_pOptimizerAllOffButton->setCheckable(true);
    m_pOptimizerAllOffButton->setFixedHeight(20);
    m_pOptimizerAllOffButton->setToolTip(tip(tr("tooltip Optimize Alles abschalten")));
    connect(m_pOptimizerAllOffButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked);
    allRow->addWidget(m_pOptimizerResetButton);
    allRow->addWidget(m_pOptimizerAllOnButton);
    allRow->addWidget(m_pOptimizerAllOffButton);
    layout->addLayout(allRow);
    layout->addSpacing(10);

    struct SRow {
        const char* icon;
        QString text, toggleTip, left, right, sliderTip;
        void (HDRPostProcessingDockWidget::*toggled)();
        void (HDRPostProcessingDockWidget::*moved)();
    };
    // The rows stand in the order of the step numbers: row i becomes button i and slider i, and
    // the same i selects the offset, trend and optimum. Moving a row without the enum would wire a
    // button to another optimiser's values.
    const SRow rows[eOptimizerStepCount] = {
        {"OptimizerEntrauschen", tr("optimale Entrauschung"), tr("tooltip Entrauschen Optimal"), tr("schwächer"),
         tr("stärker"), tr("tooltip Entrauschen Slider"), &HDRPostProcessingDockWidget::optimizeDenoiseButtonClicked,
         &HDRPostProcessingDockWidget::optimizeDenoiseSliderChanged},
        {"OptimizerTonwert", tr("optimaler Tonwert"), tr("tooltip Gamma Optimal"), tr("dunkel"), tr("hell"),
         tr("tooltip Gamma Slider"), &HDRPostProcessingDockWidget::optimizeGammaButtonClicked,
         &HDRPostProcessingDockWidget::optimizeGammaSliderChanged},
        {"OptimizerKlarheity", tr("optimale Klarheit"), tr("tooltip Klarheit Optimal"), tr("schwach"), tr("stark"),
         tr("tooltip Klarheit Slider"), &HDRPostProcessingDockWidget::optimizeContrastButtonClicked,
         &HDRPostProcessingDockWidget::optimizeContrastSliderChanged},
        {"OptimizerColor", tr("optimale Dynamik"), tr("tooltip Farbdynamik Optimal"), tr("gering"), tr("hoch"),
         tr("tooltip Farbdynamik Slider"), &HDRPostProcessingDockWidget::optimizeColorButtonClicked,
         &HDRPostProcessingDockWidget::optimizeColorSliderChanged},
        {"OptimizerScharf", tr("optimale Schärfe"), tr("tooltip Schärfen Optimal"), tr("gering"), tr("hoch"),
         tr("tooltip Schärfen Slider"), &HDRPostProcessingDockWidget::optimizeSharpenButtonClicked,
         &HDRPostProcessingDockWidget::optimizeSharpenSliderChanged}};
    for (int i = 0; i < eOptimizerStepCount; ++i) {
        const SRow& r = rows[i];
        auto* b = new QPushButton(QIcon::fromTheme(r.icon), r.text, m_pOptimizerArea);
        b->setCheckable(true);
        b->setFixedHeight(32);
        b->setToolTip(tip(r.toggleTip));
        connect(b, &QPushButton::clicked, this, r.toggled);
        m_apOptimizerButtons[i] = b;
        auto* s = new HDRSlider(m_pOptimizerArea, QString(), r.left, r.right, QString(), 0, 100, 10, 1, false,
                                "stop:0 #5f5f5f, stop:1 #5f5f5f", false);
        // The slider starts at the middle until SetOptimizerOptimum brings a real optimum. Its
        // signal is connected further down, so these first values do not reach the slot as if the
        // user had moved it.
        s->SetCenterValueF(0.5f);
        s->SetValueF(0.5f);
        s->setToolTip(tip(r.sliderTip));
        s->hide();
        connect(s, &HDRSlider::valueUpdated, this, r.moved);
        m_apOptimizerSliders[i] = s;
        layout->addWidget(b);
        layout->addWidget(s);
    }
    // Has to follow the loop, because it uses the button pointers without a null check. It also
    // shows the sliders hidden above, as their buttons are now checked.
    SetAllOptimizerButtonsActive();
    SetAllActiveInactiveButtonState();
}

QString HDRPostProcessingDockWidget::CalcOptimizeSliderStylesheet(float a, float b)
{
    QString s = "stop:0 #5f5f5f";
    if (a < b) {
        s += QString::asprintf(", stop:%f #5f5f5f", double(a - 0.001f));
        s += QString::asprintf(", stop:%f #bfbfbf", double(a));
        s += QString::asprintf(", stop:%f #bfbfbf", double(b));
        s += QString::asprintf(", stop:%f #5f5f5f", double(b + 0.001f));
    } else if (a > b) {
        s += QString::asprintf(", stop:%f #5f5f5f", double(b - 0.001f));
        s += QString::asprintf(", stop:%f #9f9f9f", double(b));
        s += QString::asprintf(", stop:%f #9f9f9f", double(a));
        s += QString::asprintf(", stop:%f #5f5f5f", double(a + 0.001f));
    } else {
        s += QString::asprintf(", stop:%f #5f5f5f", double(a - 0.001f));
        s += QString::asprintf(", stop:%f #bfbfbf", double(a));
        s += QString::asprintf(", stop:%f #5f5f5f", double(b + 0.001f));
    }
    return s + ", stop:1 #5f5f5f";
}

// Takes a new optimum for one step and places the slider at optimum plus offset. The offset itself
// is kept even when the sum is cut: optimum 0.9 with offset 0.3 puts the handle at 1, and a later
// optimum of 0.5 puts it at 0.8. Without a slider nothing is stored.
void HDRPostProcessingDockWidget::SetOptimizerOptimum(int step, float optimum)
{
    HDRSlider* slider = m_apOptimizerSliders[step];
    if (!slider) return;
    m_afOptimizerOptimum[step] = optimum;
    // With signals on, setting the value could run the moved slot, which would recompute the
    // offset from the cut value and request another recalculation in answer to a result. The
    // earlier block state is put back, so a caller's own block survives.
    const bool blocked = slider->blockSignals(true);
    slider->SetValueF(clamp01(optimum + m_afOptimizerOffset[step]));
    slider->SetCenterValueF(optimum);
    slider->blockSignals(blocked);
    // The limits keep the outer stops of the gradient inside 0 to 1: they reach 0.009 at the
    // lowest and 0.991 at the highest.
    const float a = std::clamp(optimum, 0.01f, 0.99f);
    const float b = std::clamp(slider->GetValueF(), 0.01f, 0.99f);
    slider->SetStyleSheet(CalcOptimizeSliderStylesheet(a, b));
    EnableOptimizerResetButton();
}

// The offset is the distance from the optimum, not the slider position: at optimum 0.4 a handle
// moved to 0.55 gives 0.15. That way the user's wish carries over when the next picture has
// another optimum.
void HDRPostProcessingDockWidget::optimizerSliderMoved(int step)
{
    m_afOptimizerOffset[step] = m_apOptimizerSliders[step]->GetValueF() - m_afOptimizerOptimum[step];
    RequestRecalculation(true);
}

// Switching on starts from the learned trend and drops the offset used before. Switching off
// leaves the offset in place, so readers must ask OptimizerButton() whether it applies.
void HDRPostProcessingDockWidget::optimizerToggled(int step)
{
    if (m_apOptimizerButtons[step]->isChecked()) m_afOptimizerOffset[step] = m_afOptimizerTrend[step];
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
    RequestRecalculation(true);
}

void HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked()
{
    SetAllOptimizerButtonsActive();
    // The click has already flipped this checkable button, so its state is set again from the
    // optimisers; otherwise a second click would show it as off while they are all on.
    SetAllActiveInactiveButtonState();
    if (m_pOptimizerArea->isVisible()) m_pOptimizerArea->adjustSize();
    RequestRecalculation(true);
}

void HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked()
{
    SetAllOptimizerButtonsInActive();
    SetAllActiveInactiveButtonState();
    if (m_pOptimizerArea->isVisible()) m_pOptimizerArea->adjustSize();
    RequestRecalculation(true);
}

// Sets the buttons and loads the trends by hand, because setChecked does not emit clicked and the
// toggle slots therefore do not run. No recalculation is requested here; that is left to the
// caller.
void HDRPostProcessingDockWidget::SetAllOptimizerButtonsActive()
{
    for (int i = 0; i < eOptimizerStepCount; ++i) {
        m_apOptimizerButtons[i]->setChecked(true);
        m_afOptimizerOffset[i] = m_afOptimizerTrend[i];
    }
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
}

void HDRPostProcessingDockWidget::SetAllOptimizerButtonsInActive()
{
    for (QPushButton* b : m_apOptimizerButtons) b->setChecked(false);
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
}

void HDRPostProcessingDockWidget::SetupOptimizeSlidersByButtons()
{
    for (int i = 0; i < eOptimizerStepCount; ++i)
        if (m_apOptimizerSliders[i]) m_apOptimizerSliders[i]->setVisible(m_apOptimizerButtons[i]->isChecked());
    EnableOptimizerResetButton();
}

// "All on" is lit as soon as one optimiser is on, and "all off" only when none is. Returns early
// while the buttons have not been created.
void HDRPostProcessingDockWidget::SetAllActiveInactiveButtonState()
{
    if (!m_pOptimizerAllOnButton) return;
    const bool any = std::any_of(std::begin(m_apOptimizerButtons), std::end(m_apOptimizerButtons),
                                 [](const QPushButton* b) { return b && b->isChecked(); });
    m_pOptimizerAllOnButton->setChecked(any);
    m_pOptimizerAllOffButton->setChecked(!any);
}

// The reset is offered when an offset or a trend reaches 0.01, the smallest step the trend file
// can hold. A rounding remainder such as 0.004 does not enable it.
void HDRPostProcessingDockWidget::EnableOptimizerResetButton()
{
    if (!m_pOptimizerResetButton) return;
    bool any = false;
    for (int i = 0; i < eOptimizerStepCount; ++i)
        any = any || std::fabs(m_afOptimizerOffset[i]) >= 0.01f || std::fabs(m_afOptimizerTrend[i]) >= 0.01f;
    m_pOptimizerResetButton->setEnabled(any);
}

void HDRPostProcessingDockWidget::optimizeTypComboBoxChanged(int index)
{
    (void)index;
    // The index is not needed here, since OptimizerType() reads the row from the combo box when it
    // is asked.
    std::printf("HDRPostProcessingDockWidget::optimizeTypComboBoxChanged()\n");
    std::fflush(stdout);
    RequestRecalculation(true);
}

// Keeps the buttons, offsets and trends of all steps for RecoverOptimizerForBatchProcessing. There
// is one set of saved values, so a second call before the recovery replaces the first.
void HDRPostProcessingDockWidget::RememberOptimizerForBatchProcessing()
{
    for (int i = 0; i < eOptimizerStepCount; ++i) {
        m_abOptimizerSavedOn[i] = m_apOptimizerButtons[i]->isChecked();
        m_afOptimizerSavedOffset[i] = m_afOptimizerOffset[i];
        m_afOptimizerSavedTrend[i] = m_afOptimizerTrend[i];
    }
}

// Needs an earlier RememberOptimizerForBatchProcessing. Because setChecked does not emit clicked,
// the toggle slots cannot replace the restored offsets by trends. No recalculation is requested.
void HDRPostProcessingDockWidget::RecoverOptimizerForBatchProcessing()
{
    for (int i = 0; i < eOptimizerStepCount; ++i) {
        m_apOptimizerButtons[i]->setChecked(m_abOptimizerSavedOn[i]);
        m_afOptimizerOffset[i] = m_afOptimizerSavedOffset[i];
        m_afOptimizerTrend[i] = m_afOptimizerSavedTrend[i];
    }
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
}

// ---- what the processing chain reads --------------------------------------------------------------

int HDRPostProcessingDockWidget::OptimizerType() const
{
    // An empty combo box reports row -1; it is read as type 0, as is a box that does not exist
    // yet.
    return m_pOptimizerTypeComboBox ? std::max(0, m_pOptimizerTypeComboBox->currentIndex()) : 0;
}

bool HDRPostProcessingDockWidget::OptimizerButton(EOptimizerStep step) const
{
    return step >= 0 && step < eOptimizerStepCount && m_apOptimizerButtons[step] &&
           m_apOptimizerButtons[step]->isChecked();
}

// Gives the offset whether or not the optimiser is on, and 0 for a step out of range.
float HDRPostProcessingDockWidget::OptimizerOffset(EOptimizerStep step) const
{
    return step >= 0 && step < eOptimizerStepCount ? m_afOptimizerOffset[step] : 0.0f;
}
