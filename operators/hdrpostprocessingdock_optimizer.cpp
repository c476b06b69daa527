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
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "GUI_ComboBox.h"
#include "hdrpostprocessingdock.h"
#include "hdrslider.h"
#include "ppdockenvironment.h"

namespace {
QString tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Group names of the trend file, in the order of the optimiser records.
const char* const kTrendGroups[eOptimizerStepCount] = {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"};
// The newest entries that make up a learned trend.
constexpr int kTrendWindow = 30;
// A line of the trend file longer than this is damage and is skipped.
constexpr qint64 kMaxTrendLine = 256;

// The entries of one optimiser group that the learned trend uses.
struct STrendGroup {
    long long amount = 0;
    std::array<int, kTrendWindow> trend{};
    std::array<quint32, kTrendWindow> stamp{};
};

// Splits "group/rest" or a section line's key into its parts. QSettings
// writes "0/trend" inside the section "[DeNoise]" as "0\trend".
bool parseEntryKey(const QByteArray& key, long long* index, bool* isTrend)
{
    const int slash = std::max(key.indexOf('\\'), key.indexOf('/'));
    if (slash < 1) return false;
    bool ok = false;
    *index = key.left(slash).toLongLong(&ok);
    if (!ok) return false;
    const QByteArray field = key.mid(slash + 1);
    if (field == "trend") {
        *isTrend = true;
        return true;
    }
    if (field == "timestamp") {
        *isTrend = false;
        return true;
    }
    return false;
}

QByteArray unquoted(QByteArray v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.mid(1, v.size() - 2);
    return v;
}

// Reads the five groups line by line: the first pass finds each group's
// "amount", the second keeps only the entries of the newest window. Memory
// stays bounded whatever the file holds; lines too long are skipped.
std::array<STrendGroup, eOptimizerStepCount> readTrendFile(const QString& path)
{
    std::array<STrendGroup, eOptimizerStepCount> groups{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return groups;
    for (int pass = 0; pass < 2; ++pass) {
        file.seek(0);
        int group = -1;
        while (!file.atEnd()) {
            QByteArray line = file.readLine(kMaxTrendLine);
            if (!line.endsWith('\n') && !file.atEnd()) {
                // The rest of an overlong line is not a line of its own.
                while (!file.atEnd() && !line.endsWith('\n')) line = file.readLine(kMaxTrendLine);
                continue;
            }
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(';')) continue;
            if (line.startsWith('[')) {
                group = -1;
                for (int g = 0; g < eOptimizerStepCount; ++g)
                    if (line == QByteArray("[") + kTrendGroups[g] + "]") group = g;
                continue;
            }
            if (group < 0) continue;
            const int eq = line.indexOf('=');
            if (eq < 1) continue;
            const QByteArray key = line.left(eq).trimmed();
            const QByteArray value = unquoted(line.mid(eq + 1));
            STrendGroup& g = groups[size_t(group)];
            if (pass == 0) {
                if (key == "amount") {
                    bool ok = false;
                    const int n = value.toInt(&ok);
                    g.amount = ok ? n : 0;
                }
                continue;
            }
            long long index = 0;
            bool isTrend = false;
            if (!parseEntryKey(key, &index, &isTrend)) continue;
            const long long k = g.amount - 1 - index;  // 0: the newest entry
            if (k < 0 || k >= kTrendWindow) continue;
            bool ok = false;
            if (isTrend) {
                const int v = value.toInt(&ok);
                g.trend[size_t(k)] = ok ? v : 0;
            } else {
                // Seconds since 1970 as an unsigned 32-bit number, so that
                // stamps from 2038 on still count.
                const long long v = value.toLongLong(&ok);
                g.stamp[size_t(k)] = ok ? quint32(quint64(v) & 0xffffffffu) : 0u;
            }
        }
    }
    return groups;
}

// The time-weighted mean of a group's newest entries: the newest weighs 1,
// the oldest of the window e^-1. A negative age (a hand-edited file whose
// newest entry is older than others) counts as 0, so the result stays finite.
float learnedTrend(const STrendGroup& g)
{
    if (g.amount <= 0) return 0.0f;
    const int K = int(std::min<long long>(g.amount, kTrendWindow));
    const double tRef = double(g.stamp[0]);
    const double span = std::max(1.0, tRef - double(g.stamp[size_t(K - 1)]));
    double S = 0.0, W = 0.0;
    for (int k = 0; k < K; ++k) {
        if (g.stamp[size_t(k)] == 0) continue;
        const double age = std::max(0.0, tRef - double(g.stamp[size_t(k)]));
        const double w = std::exp(-age / span);
        S += double(float(g.trend[size_t(k)]) * 0.01f) * w;
        W += w;
    }
    return float(W > 0.0 ? S / W : S);
}
}  // namespace

QString HDRPostProcessingDockWidget::OptimizerTrendFile()
{
    return QDir::homePath() + "/" + "HDR Quorbel 4 Pro" + "/" + "optimizer.ini";
}

float HDRPostProcessingDockWidget::GetSingleTrendFromSettings(const QString& name) const
{
    const auto groups = readTrendFile(OptimizerTrendFile());
    for (int g = 0; g < eOptimizerStepCount; ++g)
        if (name == QLatin1String(kTrendGroups[g])) return learnedTrend(groups[size_t(g)]);
    return 0.0f;
}

void HDRPostProcessingDockWidget::OptimizerAllTrendsFromSettings()
{
    const auto groups = readTrendFile(OptimizerTrendFile());
    for (int g = 0; g < eOptimizerStepCount; ++g) m_afOptimizerTrend[g] = learnedTrend(groups[size_t(g)]);
}

void HDRPostProcessingDockWidget::OptimizerDataToSettings()
{
    const quint32 now = quint32(quint64(QDateTime::currentDateTimeUtc().toSecsSinceEpoch()) & 0xffffffffu);
    QDir().mkpath(QFileInfo(OptimizerTrendFile()).absolutePath());
    {
        QSettings s(OptimizerTrendFile(), QSettings::IniFormat);
        for (int g = 0; g < eOptimizerStepCount; ++g) {
            if (!m_apOptimizerButtons[g] || !m_apOptimizerButtons[g]->isChecked()) continue;
            const QString group = QLatin1String(kTrendGroups[g]);
            const int n = s.contains(group + "/amount") ? s.value(group + "/amount").toInt() : 0;
            s.setValue(group + "/amount", n + 1);
            const QString entry = group + "/" + QString::asprintf("%d", n);
            s.setValue(entry + "/trend", int(100.0f * m_afOptimizerOffset[g]));
            s.setValue(entry + "/timestamp", uint(now));
        }
        s.sync();
    }
    OptimizerAllTrendsFromSettings();
}

void HDRPostProcessingDockWidget::optimizeResetButtonClicked()
{
    if (!Ask(tr("Alle Trends löschen?"), tr("Sollen alle Trends gelöscht werden?"))) return;
    if (QFile::exists(OptimizerTrendFile())) QFile::remove(OptimizerTrendFile());
    for (int g = 0; g < eOptimizerStepCount; ++g) {
        m_afOptimizerOffset[g] = 0.0f;
        m_afOptimizerTrend[g] = 0.0f;
    }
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
    auto* layout = static_cast<QVBoxLayout*>(m_pOptimizerArea->layout());

    auto* typeRow = new QHBoxLayout;
    m_pOptimizerBrowserButton = new QPushButton(QIcon::fromTheme("HDRBrowser"), QString(), m_pOptimizerArea);
    m_pOptimizerBrowserButton->setFixedSize(32, 26);
    m_pOptimizerBrowserButton->setToolTip(tip(tr("Tooltip OptimizerVarianten Browser Button")));
    connect(m_pOptimizerBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked);
    m_pOptimizerTypeComboBox = new GUI::CComboBox(m_pOptimizerArea);
    const QString types[8] = {tr("Optimierungstyp: natürlich"),       tr("Optimierungstyp: brillant"),
                              tr("Optimierungstyp: fein"),            tr("Optimierungstyp: weich"),
                              tr("Optimierungstyp: intensiv"),        tr("Optimierungstyp: gedeckte Farben"),
                              tr("Optimierungstyp: High Key"),        tr("Optimierungstyp: Low Key")};
    for (const QString& t : types) m_pOptimizerTypeComboBox->addItem(t);
    m_pOptimizerTypeComboBox->setFixedHeight(26);
    m_pOptimizerTypeComboBox->setCurrentIndex(0);
    m_pOptimizerTypeComboBox->setMaxVisibleItems(20);
    m_pOptimizerTypeComboBox->setToolTip(tip(tr("Tooltip OptimizeType Combobox")));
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
        s->SetCenterValueF(0.5f);
        s->SetValueF(0.5f);
        s->setToolTip(tip(r.sliderTip));
        s->hide();
        connect(s, &HDRSlider::valueUpdated, this, r.moved);
        m_apOptimizerSliders[i] = s;
        layout->addWidget(b);
        layout->addWidget(s);
    }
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

void HDRPostProcessingDockWidget::SetOptimizerOptimum(int step, float optimum)
{
    HDRSlider* slider = m_apOptimizerSliders[step];
    if (!slider) return;
    m_afOptimizerOptimum[step] = optimum;
    const bool blocked = slider->blockSignals(true);
    slider->SetValueF(clamp01(optimum + m_afOptimizerOffset[step]));
    slider->SetCenterValueF(optimum);
    slider->blockSignals(blocked);
    const float a = std::clamp(optimum, 0.01f, 0.99f);
    const float b = std::clamp(slider->GetValueF(), 0.01f, 0.99f);
    slider->SetStyleSheet(CalcOptimizeSliderStylesheet(a, b));
    EnableOptimizerResetButton();
}

void HDRPostProcessingDockWidget::optimizerSliderMoved(int step)
{
    m_afOptimizerOffset[step] = m_apOptimizerSliders[step]->GetValueF() - m_afOptimizerOptimum[step];
    RequestRecalculation(true);
}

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

void HDRPostProcessingDockWidget::SetAllActiveInactiveButtonState()
{
    if (!m_pOptimizerAllOnButton) return;
    const bool any = std::any_of(std::begin(m_apOptimizerButtons), std::end(m_apOptimizerButtons),
                                 [](const QPushButton* b) { return b && b->isChecked(); });
    m_pOptimizerAllOnButton->setChecked(any);
    m_pOptimizerAllOffButton->setChecked(!any);
}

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
    std::printf("HDRPostProcessingDockWidget::optimizeTypComboBoxChanged()\n");
    std::fflush(stdout);
    RequestRecalculation(true);
}

void HDRPostProcessingDockWidget::RememberOptimizerForBatchProcessing()
{
    for (int i = 0; i < eOptimizerStepCount; ++i) {
        m_abOptimizerSavedOn[i] = m_apOptimizerButtons[i]->isChecked();
        m_afOptimizerSavedOffset[i] = m_afOptimizerOffset[i];
        m_afOptimizerSavedTrend[i] = m_afOptimizerTrend[i];
    }
}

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
    return m_pOptimizerTypeComboBox ? std::max(0, m_pOptimizerTypeComboBox->currentIndex()) : 0;
}

bool HDRPostProcessingDockWidget::OptimizerButton(EOptimizerStep step) const
{
    return step >= 0 && step < eOptimizerStepCount && m_apOptimizerButtons[step] &&
           m_apOptimizerButtons[step]->isChecked();
}

float HDRPostProcessingDockWidget::OptimizerOffset(EOptimizerStep step) const
{
    return step >= 0 && step < eOptimizerStepCount ? m_afOptimizerOffset[step] : 0.0f;
}
