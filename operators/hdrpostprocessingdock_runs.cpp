// The variant runs: render the current picture once for every value of a
// setting, let the user pick one in the variant browser and apply it. The
// blend-mode run of the filter stack takes the same road.
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <cstdio>
#include <vector>

#include "GUI_ComboBox.h"
#include "hdrdialogs.h"
#include "core/MP_settings.h"
#include "hdroperatordock.h"
#include "hdrpostprocessingdock.h"
#include "ppdockenvironment.h"

namespace {
// The variant browser's largest grid holds 25 x 12 tiles; variants past
// them would cost a rendering and a full 8-bit copy each and never show.
constexpr int kMaxShownVariants = 300;
}  // namespace

// Renders each variant through apply, shows the results and returns the picked value of k, or -1
// when there is no valid pick. A result of -2 from the browser is passed on as it is: callers stop
// at once on it, while on -1 they go back to the starting value. A count of 0 calls neither
// function.
int HDRPostProcessingDockWidget::RunVariants(int count, const std::function<void(int)>& apply,
                                             const std::function<QString(int)>& label)
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    MP_UI_SetShowPreviewGenerationMode(1);
    MP_UI_SetPreviewGenerationProgressTime(0.0f);
    QElapsedTimer timer;
    timer.start();
    std::vector<std::vector<unsigned char>> images;
    QStringList names;
    std::vector<int> candidates;
    int width = 0, height = 0;
    for (int k = 0; k < count && int(images.size()) < kMaxShownVariants; ++k) {
        MP_UI_SetPreviewGenerationProgress(float(k + 1) / float(count));
        const QString name = label(k);
        // An empty label skips the value before it costs a rendering, so tile numbers and values
        // drift apart. With values 0 to 3 and no label for 1, the candidates are 0, 2 and 3, and
        // tile 1 means value 2.
        if (name.isEmpty()) continue;
        apply(k);
        MP_UI_SetPreviewGenerationProgressTime(float(timer.elapsed()));
        int w = 0, h = 0;
        const unsigned short* buffer = env.GetActualResultBuffer(&w, &h);
        std::vector<unsigned char> copy;
        if (buffer && w > 0 && h > 0) {
            // Three samples per pixel, widened to size_t before multiplying so that a large
            // picture does not overflow int. A picture of 1920 x 1080 gives 6220800 samples.
            const size_t n = size_t(w) * size_t(h) * 3u;
            copy.resize(n);
            // Keeps the high byte of each 16-bit sample: 65535 becomes 255, 256 becomes 1 and
            // anything below 256 becomes 0.
            for (size_t b = 0; b < n; ++b) copy[b] = (unsigned char)(buffer[b] >> 8);
            width = w;
            height = h;
        }
        // Added even when no buffer came back, as an empty image. Images, names and candidates
        // must stay equally long, because the browser's answer is an index into them.
        images.push_back(std::move(copy));
        names.append(name);
        candidates.push_back(k);
    }
    MP_UI_SetShowPreviewGenerationMode(0);
    std::printf("Create Images: %lld ms\n", (long long)timer.elapsed());
    std::fflush(stdout);
    env.StopAllPreviews();
    const int chosen = env.BrowseVariants(images, width, height, names);
    images.clear();
    if (chosen == -2) return -2;
    // Translates the tile back to the caller's value; the range check guards the lookup against
    // other negative answers and against numbers past the last tile.
    return chosen >= 0 && chosen < int(candidates.size()) ? candidates[size_t(chosen)] : -1;
}

// Counterpart of enterPreview. When the preview mode is the one from the start, the picture is
// recomputed explicitly; otherwise the mode is switched back and recompute is not called. The
// previews stopped for the run are created again in both cases.
void HDRPostProcessingDockWidget::FinishVariantRun(bool previewAtStart, const std::function<void()>& recompute)
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    if (env.PreviewMode() == previewAtStart)
        recompute();
    else
        env.TogglePreviewMode();
    env.CreateAllPreviews(true);
}

namespace {
// Starts a run: previews stopped, preview mode on. Returns the mode before.
bool enterPreview()
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    const bool preview = env.PreviewMode();
    env.StopAllPreviews();
    if (!preview) env.TogglePreviewMode();
    return preview;
}

// Every variant marks the project changed; a run that ends on the setting
// it began with changes nothing, so the project's state is given back.
void restoreWhenUnchanged(const IPostProcessingDockEnvironment::SProjectMark& mark, bool unchanged)
{
    if (unchanged) PostProcessingDockEnvironment::Get().RestoreProjectMark(mark);
}

void setBlocked(QComboBox* combo, int row)
{
    // The earlier block state is put back instead of false, so a block set by the caller stays in
    // force.
    const bool blocked = combo->blockSignals(true);
    combo->setCurrentIndex(row);
    combo->blockSignals(blocked);
}
}  // namespace

// Tries each tone mapping operator through the operator dock. Without that dock the count is 0, so
// the lambdas that use op are not called and the final row is 0.
void HDRPostProcessingDockWidget::HDRAlgorithmBrowserButtonClicked()
{
    HDROperatorDockWidget* op = g_pHDROperatorDockWidget;
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    // Taken before the preview mode or a setting changes; a later mark would already hold the
    // changes made by the run.
    const IPostProcessingDockEnvironment::SProjectMark mark = env.ProjectMark();
    const bool preview = enterPreview();
    const int count = op ? op->GetHDRAlgorithmAmount() : 0;
    const int start = op ? op->GetCurrentHDRAlgorithmIndex() : 0;
    std::printf("HDR-Alg.Amount: %d - selected: %d\n", count, start);
    std::fflush(stdout);
    const int chosen = RunVariants(
        count,
        [&](int k) {
            op->SetOperatorByIndex(k);
            env.PrepareSeriesFromOperatorDock();
            env.UpdateHDRForced();
            RequestRecalculation(true);
        },
        [&](int k) { return op->GetOperatorName(k); });
    if (chosen == -2) return;
    const int f = chosen >= 0 ? chosen : start;
    // Blocked because the operator dock is set directly in the next step; the combo box only has
    // to show the same row.
    setBlocked(m_pHDRAlgorithmCombo, f);
    if (op) op->SetOperatorByIndex(f);
    env.PrepareSeriesFromOperatorDock();
    FinishVariantRun(preview, [&] {
        env.UpdateHDRForced();
        RequestRecalculation(true);
    });
    restoreWhenUnchanged(mark, f == start);
}

void HDRPostProcessingDockWidget::HDRFusionMetricBrowserButtonClicked()
{
    HDROperatorDockWidget* op = g_pHDROperatorDockWidget;
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    const IPostProcessingDockEnvironment::SProjectMark mark = env.ProjectMark();
    const bool preview = enterPreview();
    const int count = m_pFusionMetricCombo->count();
    const int start = m_pFusionMetricCombo->currentIndex();
    std::printf("HDR-Alg.Amount: %d - selected: %d\n", count, start);
    std::fflush(stdout);
    const int chosen = RunVariants(
        count, [&](int k) { m_pFusionMetricCombo->setCurrentIndex(k); },
        [&](int k) { return m_pFusionMetricCombo->itemText(k); });
    if (chosen == -2) return;
    const int f = chosen >= 0 ? chosen : start;
    setBlocked(m_pFusionMetricCombo, f);
    // The operator dock has a combo box of its own for this metric. Both get the final row with
    // signals blocked, and the series is then prepared once for the two.
    if (op && op->m_pFusionMetricComboBox) setBlocked(op->m_pFusionMetricComboBox, f);
    env.PrepareSeriesFromOperatorDock();
    FinishVariantRun(preview, [&] {
        env.UpdateHDRForced();
        RequestRecalculation(true);
    });
    restoreWhenUnchanged(mark, f == start);
}

void HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked()
{
    const IPostProcessingDockEnvironment::SProjectMark mark = PostProcessingDockEnvironment::Get().ProjectMark();
    const bool preview = enterPreview();
    const int start = m_pFilmTypeComboBox->currentIndex();
    const int chosen = RunVariants(
        m_pFilmTypeComboBox->count(),
        [&](int k) {
            // The row is set without signals, so the slot is called by hand. This gives one
            // handling and one recalculation per variant, even for the row that was already
            // selected.
            setBlocked(m_pFilmTypeComboBox, k);
            handleFilmTypIndexChanged();
            RequestRecalculation(true);
        },
        [&](int k) { return m_pFilmTypeComboBox->itemText(k); });
    if (chosen == -2) return;
    const int f = chosen >= 0 ? chosen : start;
    setBlocked(m_pFilmTypeComboBox, f);
    handleFilmTypIndexChanged();
    FinishVariantRun(preview, [&] { RequestRecalculation(true); });
    restoreWhenUnchanged(mark, f == start);
}

// Compares the optimiser types with tone value and clarity optimisation on. If the user declines
// to switch them on, the method returns before the preview mode, the buttons or the project have
// changed.
void HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked()
{
    const bool gammaOn = m_apOptimizerButtons[eOptimizerTonwert]->isChecked();
    const bool contrastOn = m_apOptimizerButtons[eOptimizerKlarheit]->isChecked();
    if (!gammaOn || !contrastOn) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Optimierungen einschalten?"),
                          tr("Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die "
                             "Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen "
                             "aktivieren?"),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        box.exec();
        if (!box.YesClicked()) return;
    }
    const IPostProcessingDockEnvironment::SProjectMark mark = PostProcessingDockEnvironment::Get().ProjectMark();
    const bool preview = enterPreview();
    if (!gammaOn) {
        // setChecked does not emit clicked, so the slot is called by hand; it does what a real
        // click would do.
        m_apOptimizerButtons[eOptimizerTonwert]->setChecked(true);
        optimizeGammaButtonClicked();
    }
    if (!m_apOptimizerButtons[eOptimizerKlarheit]->isChecked()) {
        m_apOptimizerButtons[eOptimizerKlarheit]->setChecked(true);
        optimizeContrastButtonClicked();
    }
    PostProcessingDockEnvironment::Get().StopAllPreviews();
    const int start = m_pOptimizerTypeComboBox->currentIndex();
    const int chosen = RunVariants(
        m_pOptimizerTypeComboBox->count(),
        [&](int k) {
            // Choosing the row is enough to change the type, since OptimizerType() reads it from
            // the combo box. The slot is blocked, so the recalculation is requested here.
            setBlocked(m_pOptimizerTypeComboBox, k);
            RequestRecalculation(true);
        },
        [&](int k) { return m_pOptimizerTypeComboBox->itemText(k); });
    if (chosen == -2) return;
    const int f = chosen >= 0 ? chosen : start;
    setBlocked(m_pOptimizerTypeComboBox, f);
    FinishVariantRun(preview, [&] { RequestRecalculation(true); });
    // Optimizers the run switched on are a change of their own.
    restoreWhenUnchanged(mark, f == start && gammaOn && contrastOn);
}
