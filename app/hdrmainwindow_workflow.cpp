// The main window's workflow steps: which docks a step shows, what follows
// loading, and when and at which resolution the bound post-processing preset
// is computed (thumbnails, the main result, changes in the post-processing
// dock, refresh and the preview and real-time toggles).
#include "hdrmainwindow.h"

#include <QAction>
#include <algorithm>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrprogress.h"
#include "hdrimagepreview.h"
#include "hdrpreviewlabel.h"
#include "hdrexposuredockwidget.h"
#include "hdroperatordock.h"
#include "hdrpostprocessingdock.h"
#include "hdroptionswindow.h"
#include "options.h"
#include "postprocessing.h"
#include "ppdockenvironment.h"
#include "stencilpainter.h"
#include "sequenceplayer.h"
#include "textureselector.h"
#include "variantbrowser.h"
#include "hdrpresetcombinewindow.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"

namespace {

// The post-processing progress scope of every preset computation.
class CPostProcessingProgress {
public:
    // Three progress steps are reserved, and the delay comes from getProgressThreadDelay, so it
    // must match the picture size of the mode in force when the scope opens.
    explicit CPostProcessingProgress(unsigned delay) : m_Progress(3, delay)
    {
        for (unsigned category : {5u, 12u, 13u}) HDRProgressThread::OpenCategory(category, false);
        HDRProgressThread::AddMessage(5, QCoreApplication::translate("HDRMainWindow", "Berechne Post Processing"), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
    }
    // Quitting in the destructor ends the progress on every way out of the caller's block,
    // including the early returns inside ComputeMainResult and RenderTileThumbnail, which cannot
    // reach the progress themselves.
    ~CPostProcessingProgress() { m_Progress.Quit(); }

private:
    HDRProgressThread m_Progress;
};

// isHidden() is true only for a widget that is itself hidden, whereas isVisible() also turns false
// when a parent is not shown. A dock therefore still counts here while the main window is
// minimised or not yet on screen. A null pointer counts as hidden.
bool NotHidden(const QWidget* w) { return w && !w->isHidden(); }

// If a modal answer is waiting, the dialog gets its result from it and exec() is never entered, so
// no nested event loop blocks the caller.
int RunModal(QDialog* dialog) { return GUI::HasModalAnswer() ? GUI::AnswerModal(dialog) : dialog->exec(); }

}  // namespace

// What the post-processing dock asks of the main window.
class CMainWindowDockEnvironment : public IPostProcessingDockEnvironment {
public:
    // Keeps a plain pointer and owns nothing. The window creates this object and deletes it in
    // RemoveDockEnvironment, so the window has to outlive it.
    explicit CMainWindowDockEnvironment(HDRMainWindow* window) : m_pWindow(window) {}
    bool AskForConfirmation() const override
    {
        // Without an options window the answer is true, so the user is still asked.
        return m_pWindow->m_pOptionsWindow ? m_pWindow->m_pOptionsWindow->AskForConfirmation() : true;
    }
    QString UserPath() const override { return m_pWindow->UserFolder(); }
    void HighlightDock() override { m_pWindow->highlightPostProcessingDockWidget(); }
    bool PreviewMode() const override { return COptions::getInstance()->m_bPreviewMode; }
    void TogglePreviewMode() override { m_pWindow->TogglePreviewMode(); }
    void MarkResultChanged() override { m_pWindow->MarkProjectChanged(); }
    SProjectMark ProjectMark() const override
    {
        // The mark pairs the save action's enabled state with the change counter.
        // RestoreProjectMark has to put back both, or the action and the counter would disagree
        // about whether the project has changes.
        return {m_pWindow->saveProjectAct->isEnabled(), m_pWindow->m_iChangeCounter};
    }
    void RestoreProjectMark(const SProjectMark& mark) override
    {
        m_pWindow->saveProjectAct->setEnabled(mark.bModified);
        m_pWindow->m_iChangeCounter = mark.iChanges;
        m_pWindow->updateWindowTitle();
    }
    // Drawn with the next frame the playback computes.
    void SetDisplayText(const QString& text) override
    {
        if (m_pWindow->Preview()) m_pWindow->Preview()->SetDisplayText(text);
    }
    void HandleStatisticValue(const QString& key, int value) override { m_pWindow->HandleStatisticValue(key, value); }
    unsigned short* GetActualResultBuffer(int* width, int* height) override
    {
        return m_pWindow->GetActualResultBuffer(width, height);
    }
    void StopAllPreviews() override
    {
        if (m_pWindow->m_pPresetsDockWidget) m_pWindow->m_pPresetsDockWidget->StopAllPreviews();
    }
    int BrowseVariants(const std::vector<std::vector<unsigned char>>& images, int width, int height,
                       const QStringList& names) override
    {
        return RunVariantBrowser(m_pWindow->m_pAlgorithmBrowser, images, width, height, names);
    }
    void CalcWebAnim(bool m, int u, int q, int w, int f, int l, int r, int s, const QString& author,
                     const QString& title) override
    {
        m_pWindow->CalcWebAnim(m, u, q, w, f, l, r, s, author, title);
    }
    void CalcVideoAnim(bool m, int u, int q, int w, int f, int l, int r, int s, const QString& author,
                       const QString& title) override
    {
        m_pWindow->CalcVideoAnim(m, u, q, w, f, l, r, s, author, title);
    }
    bool EditGeometry(HDRPositionPicker* picker, const QString& title) override
    {
        return m_pWindow->m_pGeometryPainter && m_pWindow->m_pGeometryPainter->Show(picker, title);
    }
    int ChooseTexture(HDRSlider* slider) override
    {
        // The qualified call runs the base class version directly; an unqualified one would
        // dispatch back into this override and recurse without end.
        return m_pWindow->m_pTextureSelector ? m_pWindow->m_pTextureSelector->Show(slider)
                                             : IPostProcessingDockEnvironment::ChooseTexture(slider);
    }
    IStencilStore* StencilPainter() override { return m_pWindow->m_pStencilPainter; }
    bool EditStencils() override
    {
        if (!m_pWindow->m_pStencilPainter) return false;
        // Both sizes start at 0 in case the getter leaves them untouched, and are clamped before
        // the cast: a width of -1 would otherwise reach the painter as 4294967295.
        int w = 0, h = 0;
        unsigned short* buffer = m_pWindow->GetActualPPBuffer(&w, &h);
        return m_pWindow->m_pStencilPainter->Show(buffer, unsigned(std::max(w, 0)), unsigned(std::max(h, 0)));
    }
    void AutoUndoBeforeTool(bool selectivePainter) override
    {
        m_pWindow->AutoUndoBeforeTool(selectivePainter ? HDRMainWindow::eUndoToolSelectivePaint
                                                       : HDRMainWindow::eUndoToolStencil);
    }
    bool RunSelectivePainter() override { return m_pWindow->RunSelectivePainter(); }
    void SetAllStructureData(int type, float smooth, float v1, float v2, float v3, float v4, bool show, int c1,
                             int c2, int c3, int c4) override
    {
        if (m_pWindow->m_pPresetsDockWidget)
            m_pWindow->m_pPresetsDockWidget->SetAllStructureData(type, smooth, v1, v2, v3, v4, show, c1, c2, c3, c4);
    }
    void SetAllFilmTypes(int type) override
    {
        if (m_pWindow->m_pPresetsDockWidget) m_pWindow->m_pPresetsDockWidget->SetAllFilmTypes(type);
    }
    void SetAllGreyScale(float hue, float intensity) override
    {
        if (m_pWindow->m_pPresetsDockWidget) m_pWindow->m_pPresetsDockWidget->SetAllGreyScale(hue, intensity);
    }
    void CreateAllPreviews(bool onlySelected) override
    {
        // Thumbnails are recomputed only while the presets dock is on screen. In the HDR step it
        // is hidden and the request is dropped; postProcessing() computes the thumbnails when that
        // step is entered.
        if (m_pWindow->m_pPresetsDockWidget && m_pWindow->m_pPresetsDockWidget->isVisible())
            m_pWindow->m_pPresetsDockWidget->CreateAllPreviews(onlySelected);
    }
    void SetLuminanceAutoMode(bool automatic, bool perPixel) override
    {
        if (m_pWindow->m_pOptionsWindow) m_pWindow->m_pOptionsWindow->SetLuminanceAutoMode(automatic, perPixel);
    }
    bool AutoPOIFullsize() const override
    {
        // A missing options window or check box reads as unchecked, so the full-size variant is
        // used only when the user has ticked it.
        return m_pWindow->m_pOptionsWindow && m_pWindow->m_pOptionsWindow->m_pAutoPOIFullsizeCheckBox &&
               m_pWindow->m_pOptionsWindow->m_pAutoPOIFullsizeCheckBox->isChecked();
    }
    void MovePreviewTo(float x, float y) override
    {
        if (m_pWindow->Preview()) m_pWindow->Preview()->MoveToPosition(x, y);
    }
    bool MouseOverPicture() const override
    {
        return m_pWindow->Preview() && m_pWindow->Preview()->PreviewLabel() &&
               m_pWindow->Preview()->PreviewLabel()->m_bMouseInside;
    }
    unsigned short* GetActualHDRBuffer(int* width, int* height) override
    {
        return m_pWindow->GetActualHDRBuffer(width, height);
    }
    unsigned short* GetActualPPBuffer(int* width, int* height) override
    {
        return m_pWindow->GetActualPPBuffer(width, height);
    }
    void PrepareSeriesFromOperatorDock() override
    {
        if (!m_pWindow->Series()) return;
        // The state has to be remembered first, so that what is kept is the series as it was
        // before prepareExposureSeries works on it.
        m_pWindow->Series()->RememberState();
        m_pWindow->prepareExposureSeries();
    }
    void UpdateHDRForced() override { m_pWindow->UpdateHDRForced(false); }
    void UpdateHDRIfChanged() override
    {
        if (m_pWindow->Series()) m_pWindow->Series()->HDR(false, true);
    }

private:
    HDRMainWindow* m_pWindow;
};

void HDRMainWindow::RemoveDockEnvironment()
{
    if (!m_pDockEnvironment) return;
    // Unregisters only if the global entry is still this window's object, so an environment set by
    // someone else stays in place. This comes before the delete, because the dock would otherwise
    // reach a destroyed object through Get().
    if (&PostProcessingDockEnvironment::Get() == m_pDockEnvironment) PostProcessingDockEnvironment::Set(nullptr);
    delete m_pDockEnvironment;
    // The null pointer makes a second call return at the top instead of deleting twice.
    m_pDockEnvironment = nullptr;
}

// ---- wiring -----------------------------------------------------------------------------------------

// The presets dock reaches updatePostProcessing by itself (it connects to
// its parent), the preview its toggles and refresh through its host, the
// histogram dock its two requests in createDocksAndWindows.
void HDRMainWindow::createWorkflowConnections()
{
    connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, this,
            &HDRMainWindow::updateCurrentPostProcessing);
    // The window owns this object through a plain pointer and RemoveDockEnvironment is its
    // counterpart. Run this once per window, since another run would overwrite the pointer to the
    // first object and connect the signal a second time.
    m_pDockEnvironment = new CMainWindowDockEnvironment(this);
    PostProcessingDockEnvironment::Set(m_pDockEnvironment);
}

// ---- steps ------------------------------------------------------------------------------------------------

bool HDRMainWindow::IsHDRStep() const { return NotHidden(m_pExposureSeriesDock); }

// The result is 0 or 500, chosen by the picture the current mode works on. Code that switches the
// preview mode must therefore store the new mode before it asks for the delay.
unsigned HDRMainWindow::getProgressThreadDelay() const
{
    if (!m_pExposureSeries) return 0;
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    const float w = float(preview ? m_pExposureSeries->m_uiWidthPrev : m_pExposureSeries->m_uiWidth);
    const float h = float(preview ? m_pExposureSeries->m_uiHeightPrev : m_pExposureSeries->m_uiHeight);
    // Compares megapixels with the preview size setting. With a setting of 2, a 6000 x 4000
    // picture gives 24 and no delay, while 1200 x 800 gives 0.96 and a delay of 500. The sides are
    // floats already, so their product cannot wrap around as an unsigned one could.
    return w * h / 1000000.0f > MP_UI_GetPreviewSize() ? 0u : 500u;
}

void HDRMainWindow::updateDockWidgets(int step)
{
    // The order must follow the step constants from eExposureDock to ePostProcessingDock, because
    // the dock is picked below with step - 1. That also requires eExposureDock to be 1.
    HDRDockWidget* const docks[4] = {m_pExposureSeriesDock, m_pHDROperatorDock, m_pPresetsDockWidget,
                                     m_pPostProcessingDockWidget};
    // All or nothing: if one dock is missing, no visibility, step or check mark changes.
    for (HDRDockWidget* d : docks)
        if (!d) return;
    bool blocked[4];
    // The docks' signals are held back while visibility is half switched. The previous state of
    // each is stored, so a dock that a caller had already blocked stays blocked after the loop at
    // the end.
    for (int i = 0; i < 4; ++i) blocked[i] = docks[i]->blockSignals(true);
    // Docks appear in pairs: either HDR step shows both HDR docks, either post-processing step
    // shows the other two. The step only decides which of the pair is raised and highlighted. With
    // eNoDock all four are hidden.
    const bool hdr = step == eExposureDock || step == eHDROperatorDock;
    const bool pp = step == ePresetsDock || step == ePostProcessingDock;
    m_pExposureSeriesDock->setVisible(hdr);
    m_pHDROperatorDock->setVisible(hdr);
    m_pPresetsDockWidget->setVisible(pp);
    m_pPostProcessingDockWidget->setVisible(pp);
    m_pPostProcessingDockWidget->SetHighlighted(step == ePostProcessingDock);
    if (step >= eExposureDock && step <= ePostProcessingDock) {
        docks[step - 1]->raise();
        // The info dock explains the step now shown, not the one left.
        docks[step - 1]->ShowInfoText();
    }
    // A value outside the known range is stored as eNoDock, so the member holds only valid steps.
    m_iWorkflowStep = (step >= eNoDock && step <= ePostProcessingDock) ? step : eNoDock;
    editExposureLatitudeAct->setChecked(step == eExposureDock);
    postProcessingAct->setChecked(pp);
    for (int i = 0; i < 4; ++i) docks[i]->blockSignals(blocked[i]);
}

void HDRMainWindow::postLoad(bool fromProject, bool projectInPostProcessing, bool)
{
    // Index 0 means starting in the HDR step, anything else in post-processing. Without the combo
    // box the value 1 selects post-processing. A project ignores this choice and returns to the
    // step it was saved in.
    const int firstImage = m_pOptionsWindow->m_pAutoFirstImageComboBox
                               ? m_pOptionsWindow->m_pAutoFirstImageComboBox->currentIndex()
                               : 1;
    const bool toPostProcessing = fromProject ? projectInPostProcessing : firstImage != 0;

    // The display gamma follows the option alone, also for a project saved
    // in the post-processing step.
    MP_UI_SetDisplayGammaHDRMode(firstImage == 0 ? 1 : 0);
    // Both steps start from the merged picture.
    updateExposureDisplay(false, true, false);
    // This has to happen before postProcessing() is called below. With the exposure dock hidden,
    // IsHDRStep() is false there, so the step change does not trigger a refresh of the picture
    // just loaded.
    m_pExposureSeriesDock->setVisible(!toPostProcessing);
    m_pHDROperatorDock->setVisible(!toPostProcessing);
    m_pExifDock->setVisible(showExifAct->isChecked());
    m_pHistogramDock->setVisible(showHistogramAct->isChecked());
    m_pPresetsDockWidget->setVisible(toPostProcessing);
    m_pPostProcessingDockWidget->setVisible(toPostProcessing);

    // Unbinds the preset of the previous picture. updatePostProcessing skips the main result when
    // the same preset is picked again without a forced recomputation, so a kept pointer could
    // leave the new picture uncomputed.
    m_pCurrentPostProcessing = nullptr;
    m_pImagePreview->show();
    toolBarImage->show();
    // The button is offered only when the preview is really smaller than the full picture; at a
    // factor of 1 both modes would have the same size.
    m_pImagePreview->SetPreviewButtonVisible(MP_UI_GetPreviewScalingFactor() < 1.0f);
    if (m_pExposureSeries && m_pExposureSeries->HasStateChanged(true)) m_pImagePreview->SetRefreshButtonEnabled(false);

    m_pInfoDockWidgetStart->hide();
    for (QAction* a : {showInfoAct, saveProjectAsAct, frameColorAct, setUndoAct, timelineWindowAct})
        a->setEnabled(true);
    sequencePlayerAct->setEnabled(m_pSequencePlayer && m_pSequencePlayer->IsEnabled());
    setupToolBar(true);

    // Both branches end in updateDockWidgets, which sets the workflow step and the check marks;
    // postProcessing() does so after computing the thumbnails.
    if (toPostProcessing)
        postProcessing();
    else
        updateDockWidgets(eExposureDock);
    m_pCompareDockWidget->setVisible(compareWindowAct->isChecked());
    m_pTimelineDockWidget->setVisible(timelineWindowAct->isChecked());
    updateWindowTitle();
}

void HDRMainWindow::postProcessing()
{
    // Clicking a checkable action flips its check mark before the slot runs, so an unchecked
    // action means the step was already active. The sender test lets direct calls, such as the one
    // in postLoad, go on to the full step change.
    if (sender() == postProcessingAct && !postProcessingAct->isChecked()) {
        // Clicked while already in this step.
        updateDockWidgets(ePresetsDock);
        // updateDockWidgets sets this mark too, but not when it returns early because a dock is
        // missing.
        postProcessingAct->setChecked(true);
        return;
    }
    endPaintMode();
    // Results are shown without the HDR step's display gamma, and the
    // luminance map has no meaning for a finished picture.
    MP_UI_SetDisplayGammaHDRMode(0);
    // Read before DisableShowHeatmap is called, because the mode seen afterwards would no longer
    // tell whether the merged picture was computed as a map.
    const bool heatmapWasOn = MP_UI_GetHeatmapMode() != 0;
    m_pImagePreview->EnableShowLimits();
    m_pImagePreview->DisableShowHeatmap();
    // Without real-time computing, changes in the HDR docks may still be waiting for the refresh
    // button. They are merged now, while the HDR step is still shown, because refreshClicked
    // chooses between merging and post-processing by IsHDRStep().
    if (!COptions::getInstance()->m_bRealTime && IsHDRStep()) refreshClicked();
    if (heatmapWasOn && m_pExposureSeries) {
        // The merged picture still holds the map: every preset would start from it.
        bool computed = false;
        {
            HDRProgressThread progress(1, getProgressThreadDelay());
            m_pExposureSeries->HasStateChanged(true);
            computed = m_pExposureSeries->HDR(true);
            progress.Quit();
        }
        if (computed) updateExposureDisplay(false, true, false);
    }
    {
        // The thumbnails start from the merged picture, so this has to follow the refresh and the
        // recomputation without the map above. The block ends the progress before the docks are
        // switched.
        CPostProcessingProgress progress(getProgressThreadDelay());
        m_pPresetsDockWidget->CreateAllPreviews(true);
    }
    m_pImagePreview->SetRefreshButtonEnabled(false);
    updateDockWidgets(ePresetsDock);
    UpdateCompareWindow();
}

void HDRMainWindow::showHeatmapClicked()
{
    // The preview has switched the engine's luminance-map mode already; the
    // merged picture is recomputed in the new mode.
    if (!m_pExposureSeries) return;
    {
        // Half the usual delay, so 250 for a small picture and still 0 for a large one.
        HDRProgressThread progress(1, getProgressThreadDelay() / 2);
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false);
        progress.Quit();
    }
    // With the interface hidden the central picture is still the one to redraw.
    updateExposureDisplay(true, IsHDRStep() || showFullscreenAct->isChecked(), true);
}

void HDRMainWindow::showLimitsClicked()
{
    // The display renderers mark the limits; in the post-processing step the
    // bound preset's picture has to be rendered again to show them.
    if (!m_pExposureSeries) return;
    // In the HDR step redrawing the merged picture is enough, and the method ends after it. The
    // presets are rendered again only in the post-processing step.
    const bool hdrStep = IsHDRStep();
    updateExposureDisplay(true, hdrStep, false);
    if (hdrStep) return;
    {
        CPostProcessingProgress progress(getProgressThreadDelay());
        // With no preset bound, the selected one counts as newly picked when the dock's request
        // reaches updatePostProcessing. Otherwise it would be taken as already computed and the
        // main picture would keep its old limit marks.
        m_pCurrentPostProcessing = nullptr;
        m_pPresetsDockWidget->CreateAllPreviews(true);
    }
    m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::presetCombineClicked()
{
    // Declared before the dialog runs so that it lasts until the dialog closes: exec() keeps
    // processing events, and timers would go on firing during it.
    HDRPresetTimerStopHelper guard;
    if (m_pPresetCombineWindow) RunModal(m_pPresetCombineWindow);
}

void HDRMainWindow::ClearAllSelectedExposureDockStates()
{
    if (m_pExposureSeriesDock) m_pExposureSeriesDock->ClearAllSelectedStates(m_pExposureSeries);
}

// ---- computing the bound preset --------------------------------------------------------------------------

namespace {

// A borrowed view of one of the series' buffers; the series keeps ownership. A null buffer means
// there is nothing to compute from.
struct SWorkingImage {
    unsigned short* buffer = nullptr;
    QSize size;
};

SWorkingImage WorkingImage(const CExposureSeries* series, bool forcePreview)
{
    SWorkingImage work;
    if (!series) return work;
    // forcePreview can only add the preview, not prevent it: with preview mode on, a caller
    // passing false still gets the preview buffer.
    const bool preview = forcePreview || COptions::getInstance()->m_bPreviewMode;
    work.buffer = preview ? series->m_pusBufferPrev : series->m_pusBuffer;
    work.size = preview ? QSize(int(series->m_uiWidthPrev), int(series->m_uiHeightPrev))
                        : QSize(int(series->m_uiWidth), int(series->m_uiHeight));
    // A missing buffer or a side below 1 gives the empty result, so callers need to test only the
    // buffer and can then rely on a size of at least 1 x 1.
    if (!work.buffer || work.size.width() < 1 || work.size.height() < 1) work = SWorkingImage();
    return work;
}

}  // namespace

void HDRMainWindow::RenderTileThumbnail(CPostProcessing* preset, HDRPresetGroupBox* tile, bool forcePreview)
{
    // forcePreview selects only the source picture. InitBuffer and Process are told to work in
    // preview fashion in either case, because the result is a thumbnail.
    const SWorkingImage work = WorkingImage(m_pExposureSeries, forcePreview);
    if (!tile || !work.buffer) return;
    preset->SetAccordingExposureSeries(m_pExposureSeries);
    const QSize label = tile->m_pLabel->size();
    // The working picture is brought to the size of the tile's label. Any result other than 0 is a
    // failure, and the tile then keeps its old thumbnail.
    if (CPostProcessing::InitBuffer(work.buffer, work.size, label, true) != 0) return;
    // The preset is given the full picture size even though it works on a label-sized copy.
    // ComputeMainResult passes the same size, also in preview mode.
    preset->Process(m_pExposureSeries->m_uiWidth, m_pExposureSeries->m_uiHeight, true);
    tile->UpdateLabelPixmap();
}

void HDRMainWindow::ComputeMainResult(CPostProcessing* preset, bool preview)
{
    const SWorkingImage work = WorkingImage(m_pExposureSeries, preview);
    if (!work.buffer) return;
    preset->SetAccordingExposureSeries(m_pExposureSeries);
    // Source and target size are equal, so the main result is not scaled. InitBuffer, Process and
    // CreatePixmap must get the same preview flag. If the setup fails, the method ends before the
    // shown picture and the histogram are touched.
    if (CPostProcessing::InitBuffer(work.buffer, work.size, work.size, preview) != 0) return;
    preset->Process(m_pExposureSeries->m_uiWidth, m_pExposureSeries->m_uiHeight, preview);
    m_pImagePreview->SetPixmap(CPostProcessing::CreatePixmap(true, preview));
    FitToScreenOnFirstCalculation();
    const QSize label = HistogramLabelSize();
    updateHistogramDisplay(nullptr, true, label.width(), label.height(), true);
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile, bool preview)
{
    HDRPresetTimerStopHelper guard;
    if (!preset || !m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty()) {
        // The force mark is dropped even though nothing can be rendered, so that it does not turn
        // a later, plain thumbnail request into a full computation.
        if (preset) preset->m_bForceCurrent = false;
        return;
    }
    // A tile's reset forces the preset current even for a thumbnail request;
    // a recomputation request (refresh, a pick without real time) renders
    // both the thumbnail and the main result again.
    const bool force = preset->m_bRecalcRequested || preset->m_bForceCurrent;
    // Four cases follow. A preview without force renders the thumbnail only; a preview with force
    // also renders the main result, at preview size. A final request with force renders both, and
    // one without force renders only the main result, and that only if the preset is not the bound
    // one.
    const bool thumbnailOnly = preview && !force;
    if (preview || force) RenderTileThumbnail(preset, tile, preview);
    if (!thumbnailOnly) {
        m_pPostProcessingDockWidget->SetCurrentPostProcessing(preset);
        // The comparison needs the previously bound preset, so m_pCurrentPostProcessing may be
        // replaced only after it.
        if (preset != m_pCurrentPostProcessing || force) ComputeMainResult(preset, preview);
        m_pPresetsDockWidget->resetCalculatedStates();
        if (tile) tile->m_bCurrent = true;
        m_pCurrentPostProcessing = preset;
    }
    UpdateCompareWindow();
    if (!preview && m_pImagePreview->m_bIsHistogram)
        m_pImagePreview->SetPixmap(CPostProcessing::CreatePixmap(true, false));
    // Both requests are used up here. If they stayed set, each later thumbnail request for this
    // preset would compute the main result again.
    preset->m_bRecalcRequested = false;
    preset->m_bForceCurrent = false;
    if (!thumbnailOnly) m_pPostProcessingDockWidget->UpdateRadarLabel(-1.0f, -1.0f);
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile)
{
    HDRPresetTimerStopHelper guard;
    updateDockWidgets(ePresetsDock);
    m_pImagePreview->SetRefreshButtonEnabled(false);
    // Without a preset the call still switches to the presets step and disables the refresh
    // button, but computes nothing.
    if (!preset) return;
    CPostProcessingProgress progress(getProgressThreadDelay());
    // Without real-time computing a picked preset is always computed.
    if (!COptions::getInstance()->m_bRealTime) preset->m_bRecalcRequested = true;
    // In real-time mode, picking the preset that is already bound computes nothing unless a
    // recomputation was requested, since its result is up to date. Without real time, the request
    // set above forces both the thumbnail and the main result.
    updatePostProcessing(preset, tile, false);
}

void HDRMainWindow::updateCurrentPostProcessing() { updateCurrentPostProcessingForced(false); }

// `force` computes as in real-time mode whatever the mode is (the refresh
// button), without changing the mode.
void HDRMainWindow::updateCurrentPostProcessingForced(bool force)
{
    HDRPresetTimerStopHelper guard;
    updateDockWidgets(ePostProcessingDock);
    CPostProcessing* preset = m_pCurrentPostProcessing;
    HDRPresetGroupBox* tile = m_pPresetsDockWidget->GetSelectedPresetGroupBox();
    // Without real-time computing a change is only noted: the refresh button becomes available and
    // refreshClicked computes later. The tile offers reload and save unless the change is marked
    // as assistant-made; that mark stays set until a computation reaches the end of this method.
    if (!force && !COptions::getInstance()->m_bRealTime) {
        SetRefreshButtonEnabled(true);
        if (tile && preset && !preset->m_bAssistantModified) {
            tile->SetReloadButtonEnabledState(true);
            tile->SetSaveButtonEnabledState(true);
        }
        return;
    }
    if (!preset) return;
    // In animation mode the tile is left alone, so a frame costs only the main result and does not
    // enable the tile's buttons.
    if (!MP_UI_GetAnimMode() && tile) {
        if (preset->m_bModified || preset->m_bRecalcRequested) RenderTileThumbnail(preset, tile, false);
        if (preset->m_bModified && !preset->m_bAssistantModified) {
            tile->SetReloadButtonEnabledState(true);
            tile->SetSaveButtonEnabledState(true);
        }
    }
    // A preset that is neither modified nor requested keeps its result; only the dependent
    // displays below are updated.
    if (preset->m_bModified || preset->m_bRecalcRequested) {
        CPostProcessingProgress progress(getProgressThreadDelay());
        ComputeMainResult(preset, false);
    }
    UpdateCompareWindow();
    m_pGeometryPainter->Refresh();
    // Cleared last because the tile's buttons above still depend on it. The next change made by
    // hand then enables them.
    preset->m_bAssistantModified = false;
    m_pPostProcessingDockWidget->UpdateRadarLabel(-1.0f, -1.0f);
}

void HDRMainWindow::refreshClicked()
{
    if (IsHDRStep()) {
        // In the HDR step the enabled refresh button is the sign that changes are waiting. If it
        // is disabled the merge is skipped, so a call such as the one from realTimeModeToggled
        // costs nothing when the picture is current.
        if (m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty() &&
            m_pImagePreview->GetRefreshButtonEnabled()) {
            {
                // The operator settings must be taken over before HDR() runs, or the merge would
                // use the old ones.
                TakeOperatorSettings();
                HDRProgressThread progress(1, getProgressThreadDelay());
                m_pExposureSeries->HDR(false);
                progress.Quit();
            }
            updateExposureDisplay(true, true, true);
        }
    } else if (m_pExposureSeries) {
        // An unmodified preset would be skipped by updateCurrentPostProcessingForced, so the
        // request is set around the call. It is cleared here because that method, unlike
        // updatePostProcessing, does not clear it.
        if (m_pCurrentPostProcessing) m_pCurrentPostProcessing->m_bRecalcRequested = true;
        updateCurrentPostProcessingForced(true);
        if (m_pCurrentPostProcessing) m_pCurrentPostProcessing->m_bRecalcRequested = false;
    }
    m_pImagePreview->SetNextRefreshButtonEnabledIgnore(false);
    m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::realTimeModeToggled(bool enabled)
{
    // Stored first so that everything refreshClicked calls already sees the new mode. Switching on
    // catches up with waiting changes; switching off computes nothing.
    COptions::getInstance()->m_bRealTime = enabled;
    if (enabled)
        refreshClicked();
    else
        m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::TogglePreviewMode()
{
    QPushButton* button = m_pImagePreview ? m_pImagePreview->m_pPreviewModeButton : nullptr;
    if (!button) {
        previewModeToggled(!COptions::getInstance()->m_bPreviewMode);
        return;
    }
    // A tool that needs the full-size picture switches there and back; the
    // view the user chose stays as it was (the button's own toggle shows the
    // new mode at its actual size).
    const HDRImagePreview::SView view = m_pImagePreview->View();
    // The button mirrors the mode; a toggle reaches previewModeToggled.
    if (button->isChecked() != COptions::getInstance()->m_bPreviewMode) {
        // The button is brought in line silently, because toggle() flips the button and not the
        // mode. With preview mode on but the button unchecked, toggle() would check it and request
        // preview mode again, so nothing would switch.
        const bool blocked = button->blockSignals(true);
        button->setChecked(COptions::getInstance()->m_bPreviewMode);
        button->blockSignals(blocked);
    }
    button->toggle();
    // Has to follow the toggle, since previewModeToggled ends by switching to the actual size.
    m_pImagePreview->SetView(view);
}

void HDRMainWindow::previewModeToggled(bool enabled)
{
    HDRPresetTimerStopHelper guard;
    // Set before anything else, because getProgressThreadDelay and WorkingImage read the mode to
    // choose between preview and full size. It is kept even if no picture is loaded.
    COptions::getInstance()->m_bPreviewMode = enabled;
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty()) return;
    const bool postProcessingStage = m_pCurrentPostProcessing && !IsHDRStep();
    {
        TakeOperatorSettings();
        // One step for the merge, plus the three that CPostProcessingProgress reserves for a
        // preset. That class is not used here because a single progress spans both computations.
        HDRProgressThread progress(postProcessingStage ? 4 : 1, getProgressThreadDelay());
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false);
        if (postProcessingStage) {
            for (unsigned category : {5u, 12u, 13u}) HDRProgressThread::OpenCategory(category, false);
            HDRProgressThread::AddMessage(5, tr("Berechne Post Processing"), 0);
            HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
            // The merge above has to be finished first, as it supplies the picture at the new
            // resolution. Passing false lets WorkingImage follow the mode just set, so the main
            // result is computed from whichever buffer the mode selects.
            const SWorkingImage work = WorkingImage(m_pExposureSeries, false);
            m_pCurrentPostProcessing->SetAccordingExposureSeries(m_pExposureSeries);
            if (work.buffer && CPostProcessing::InitBuffer(work.buffer, work.size, work.size, false) == 0)
                m_pCurrentPostProcessing->Process(m_pExposureSeries->m_uiWidth, m_pExposureSeries->m_uiHeight, false);
            UpdateCompareWindow();
        }
        progress.Quit();
    }
    if (postProcessingStage) {
        m_pImagePreview->SetPixmap(CPostProcessing::CreatePixmap(true, false));
        const QSize label = HistogramLabelSize();
        updateHistogramDisplay(nullptr, true, label.width(), label.height(), true);
    } else {
        updateExposureDisplay(true, true, true);
    }
    m_pImagePreview->SetRefreshButtonEnabled(false);
    // The picture now has a different pixel size, so the view goes to actual size.
    // TogglePreviewMode restores the user's view afterwards.
    m_pImagePreview->actualSizeClicked();
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->UpdateRadarLabel(-1.0f, -1.0f);
}
