// The HDR step's edits: exposures switched on and off, re-exposed, turned
// synthetic and back, deleted; the operator changed; ghosts removed; one
// alignment pass; the RAW windows. Each edit snapshots the series, changes
// it and then either merges at once (real-time mode) or lights the refresh
// button.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>

#include <cstdio>

#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrmainwindow.h"
#include "hdrprogress.h"
#include "hdrslider.h"
#include "options.h"
#include "rawsettings.h"

namespace {

// The option is read afresh on each call, so a switch of the mode takes effect with the next edit.
bool RealTime() { return COptions::getInstance()->m_bRealTime; }

// The de-ghosting strength of the RAW development settings.
float DeGhostStrength() { return RawDevelopmentOptions().m_fDeGhostSlider; }

}  // namespace

// Returns true only when a merge ran and reported success. False covers both a merge left to the
// refresh button and one that failed, so callers redraw the merged image only on true. The series
// must exist, as it is not tested here.
bool HDRMainWindow::RecomputeOrFlag(bool forced)
{
    if (!RealTime()) {
        SetRefreshButtonEnabled(true);
        return false;
    }
    // Every merge in these edits is preceded by this call, so that HDR does not run on operator
    // settings older than the controls.
    TakeOperatorSettings();
    HDRProgressThread progress(1, getProgressThreadDelay());
    const bool computed = m_pExposureSeries->HDR(forced, false);
    progress.Quit();
    return computed;
}

void HDRMainWindow::editExposureLatitude()
{
    MP_UI_SetDisplayGammaHDRMode(1);
    m_pImagePreview->DisableShowLimits();
    m_pImagePreview->EnableShowHeatmap();
    updateExposureDisplay(false, true, false);
    if (!IsHDRStep()) showResultImage();
    // The current post-processing is dropped before the docks are updated, so they already see it
    // as null.
    m_pCurrentPostProcessing = nullptr;
    updateDockWidgets(eExposureDock);
    UpdateCompareWindow();
}

void HDRMainWindow::activateExposure(CExposure* pExposure, bool bActive)
{
    if (pExposure && m_pExposureSeries) {
        // The snapshot has to precede the change, or it would hold the new state instead of the
        // old one.
        m_pExposureSeries->RememberState();
        pExposure->m_bActive = bActive;
        if (RecomputeOrFlag(false)) updateExposureDisplay(false, true, false);
    }
    // The dock is updated on every path, also for a null exposure and when the merge is only
    // flagged.
    updateDockWidgets(eExposureDock);
}

void HDRMainWindow::synExposureValueChanged(CExposure* pExposure, float fExposureValue)
{
    // An unchanged value ends here without a snapshot or a merge; only the dock is brought up to
    // date.
    if (!pExposure || !m_pExposureSeries || fExposureValue == pExposure->m_fExposureValue) {
        updateDockWidgets(eExposureDock);
        return;
    }
    m_pExposureSeries->RememberState();
    bool computed = false;
    {
        HDRProgressThread progress(2, getProgressThreadDelay());
        if (pExposure->m_bSynthetic) {
            // A synthetic exposure is computed anew from the master. Without a master it keeps its
            // old value.
            if (m_pExposureSeries->m_pMaster) pExposure->Synthetic(m_pExposureSeries->m_pMaster, fExposureValue);
        } else {
            pExposure->ReExpose(fExposureValue);
            // Synthetic exposures are derived from the master, so re-exposing the master makes
            // them outdated until they are updated as well.
            if (pExposure->m_bMaster) m_pExposureSeries->UpdateSynthetics();
        }
        if (RealTime()) {
            TakeOperatorSettings();
            computed = m_pExposureSeries->HDR(false);
        }
        progress.Quit();
    }
    // With real-time mode off, computed stays false, yet the display is refreshed because the
    // exposure itself has changed. With it on, a failed merge leaves the old display in place.
    if (!RealTime() || computed) updateExposureDisplay(true, true, true);
    if (m_pDisplayedExposure) updateHistogram();
    if (!RealTime()) SetRefreshButtonEnabled(true);
    updateDockWidgets(eExposureDock);
}

void HDRMainWindow::globalWeightChanged(CExposure* pExposure, float fGlobalWeight)
{
    if (pExposure && m_pExposureSeries) {
        // The marker -1 says the weight comes from a preset, which stays chosen.
        if (pExposure->m_fGlobalWeight != -1.0f) m_pExposureSeriesDock->ResetPresetToIndex(0);
        m_pExposureSeries->RememberState();
        pExposure->m_fGlobalWeight = fGlobalWeight;
        // The order of the two tests matters: when the series reports no change against the
        // snapshot, RecomputeOrFlag is not called, so there is neither a merge nor a lit refresh
        // button.
        if (m_pExposureSeries->HasStateChanged(false) && RecomputeOrFlag(false)) updateExposureDisplay(true, true, true);
    }
    updateDockWidgets(eExposureDock);
}

void HDRMainWindow::syntheticExposure(CExposure* pExposure)
{
    if (!m_pExposureSeries) return;
    const int countBefore = int(m_pExposureSeries->m_vExposures.size());
    // These flags are read before AddSynthetic runs, since that call changes the exposure they
    // describe. The code after the progress block works only with the flags and does not touch the
    // pointer again.
    const bool wasSynthetic = pExposure && pExposure->m_bSynthetic;
    // A synthetic exposure that still has a file path returns to its file and goes through
    // alignment, optimization and a merge. One without a path has no file to return to.
    const bool backToFile = wasSynthetic && !pExposure->m_sFilePath.isEmpty();
    {
        unsigned categories = 1;
        unsigned delay = getProgressThreadDelay();
        if (backToFile) {
            // Every stage of the RAW development settings that will run.
            const SRawDevelopmentSettings& raw = RawDevelopmentOptions();
            // The alignment group alone does not count; at least one of its passes must be on as
            // well.
            const bool alignment = raw.m_bAlignmentGroup &&
                                   (raw.m_bAlignmentDisplacement || raw.m_bAlignmentRotate || raw.m_bAlignmentZoom ||
                                    raw.m_bAlignmentDetail || raw.m_bAlignmentMicroDetails);
            // With rotation on inside the alignment group, optimization off and de-ghosting on,
            // this gives 2 + 1 + 0 + 1 = 4 categories.
            categories = 2 + (alignment ? 1 : 0) + (raw.m_bOptimizeGroup ? 1 : 0) + (raw.m_bDeGhostGroup ? 1 : 0);
            delay = 0;
        }
        HDRProgressThread progress(categories, delay);
        m_pExposureSeries->AddSynthetic(pExposure, -1.0f, true, true);
        if (backToFile) {
            m_pExposureSeries->AlignAndOptimizeFromDialog(pExposure, true);
            TakeOperatorSettings();
            // This merge runs whatever the real-time mode says; the other cases do not merge here.
            m_pExposureSeries->HDR(false);
        }
        progress.Quit();
    }
    if (wasSynthetic && !backToFile) {
        m_pExposureSeriesDock->ClearAllWeightColors();
        WeightColorSelected(false);
    }
    // The number of exposures tells whether one was added or removed: going from 3 to 4 lights the
    // refresh button when real-time mode is off, while a return to the file keeps the count and
    // has already merged.
    const bool countUnchanged = int(m_pExposureSeries->m_vExposures.size()) == countBefore;
    updateExposureDisplay(countUnchanged, true, false);
    if (!RealTime() && !countUnchanged) SetRefreshButtonEnabled(true);
    updateDockWidgets(eExposureDock);
}

void HDRMainWindow::deleteExposure(CExposure* pExposure)
{
    if (pExposure && m_pExposureSeries) {
        m_pExposureSeriesDock->ClearAllWeightColors();
        WeightColorSelected(false);
        // The displayed exposure is forgotten before the removal, so that the display update below
        // does not work with an exposure that has left the series.
        if (m_pDisplayedExposure == pExposure) m_pDisplayedExposure = nullptr;
        {
            HDRProgressThread progress(1, getProgressThreadDelay());
            m_pExposureSeries->Remove(pExposure, true, false);
            progress.Quit();
        }
        updateExposureDisplay(false, true, false);
        // The button goes off in both modes here, unlike in activateExposure, which lights it when
        // real-time mode is off.
        SetRefreshButtonEnabled(false);
    }
    updateDockWidgets(eExposureDock);
}

// ---- operator edits --------------------------------------------------------------------------------------

void HDRMainWindow::operatorUpdated()
{
    if (m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty()) {
        // The snapshot comes before the operator settings are taken over; in the reverse order
        // HasStateChanged would have no difference to find.
        m_pExposureSeries->RememberState();
        TakeOperatorSettings();
        // A shown weight map stays; a shown colour picture gives way to the
        // merged image.
        if (m_pExposureSeries->HasStateChanged(false) && RecomputeOrFlag(false))
            updateExposureDisplay(!m_bDisplayedExposureColour, true, true);
    }
    updateDockWidgets(eHDROperatorDock);
}

void HDRMainWindow::operatorUpdatedForced()
{
    if (m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty()) {
        m_pExposureSeries->RememberState();
        TakeOperatorSettings();
        // There is no HasStateChanged test here, and the merge is forced, because a caller such as
        // ClearWeightsAndDeGhost changes weight maps and not operator settings. With real-time
        // mode off this still only lights the refresh button.
        if (RecomputeOrFlag(true)) updateExposureDisplay(!m_bDisplayedExposureColour, true, true);
    }
    updateDockWidgets(eHDROperatorDock);
}

void HDRMainWindow::UpdateHDRForced(bool redisplay)
{
    if (!m_pExposureSeries) return;
    HDRProgressThread progress(1, getProgressThreadDelay());
    TakeOperatorSettings();
    // Unlike operatorUpdatedForced, this merges even when real-time mode is off, and takes no
    // snapshot. The caller decides through redisplay whether the result is shown.
    m_pExposureSeries->HDR(true);
    if (redisplay) {
        updateExposureDisplay(false, true, false);
        updateDockWidgets(eExposureDock);
    }
    progress.Quit();
}

// The series must exist; both callers test for it. The inner block ends the progress window before
// operatorUpdatedForced, which may open its own for the merge.
void HDRMainWindow::ClearWeightsAndDeGhost(bool deGhost, unsigned categories)
{
    {
        HDRProgressThread progress(categories, 0u);
        m_pExposureSeries->ClearManualWeightmaps();
        // The weights are calculated after the manual maps were cleared, so they start from an
        // empty state. DeGhostErase skips this step and merges with the maps cleared.
        if (deGhost) m_pExposureSeries->CalcDeGhostWeights(DeGhostStrength());
        progress.Quit();
    }
    operatorUpdatedForced();
}

void HDRMainWindow::DeGhostHDROnly()
{
    if (!m_pExposureSeries) return;
    HDRProgressThread progress(1, 0u);
    // The weight maps stay as they are; only the merge is repeated.
    operatorUpdatedForced();
    progress.Quit();
}

void HDRMainWindow::DeGhostErase()
{
    if (m_pExposureSeries) ClearWeightsAndDeGhost(false, 2);
}

void HDRMainWindow::DeGhostFull()
{
    if (m_pExposureSeries) ClearWeightsAndDeGhost(true, 2);
}

// ---- one alignment pass ------------------------------------------------------------------------------------

void HDRMainWindow::RunOneAlignmentPass(int pass, const char* counter)
{
    if (!m_pExposureSeries) return;
    // The selections refer to the geometry the alignment changes.
    m_pCropWindow->Reset();
    m_pCropWindowES->Reset();
    HandleStatisticValue(counter, 1);
    const bool hdrStep = IsHDRStep();
    {
        // Outside the HDR step three more categories are needed, the ones opened below for
        // post-processing: 2 + 3 = 5.
        HDRProgressThread progress(hdrStep ? 2 : 5, 0u);
        const SRawDevelopmentSettings& raw = RawDevelopmentOptions();
        const float radius = CExposureSeries::MapAlignmentSliderValue(raw.m_fAlignmentRadiusSlider);
        const float accuracy = CExposureSeries::MapAlignmentSliderValue(raw.m_fAlignmentAccuracySlider);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));
        // The comparisons turn the pass number into five switches of which exactly one is on for 0
        // to 4. Pass 2, for example, gives false, false, true, false, false, which is the zoom
        // pass.
        m_pExposureSeries->Align(1, pass == 0, pass == 1, pass == 2, pass == 3, pass == 4, radius, accuracy, false,
                                 raw.m_iAlignmentInterpolationIndex, false, nullptr, false);
        m_pExposureSeries->HasStateChanged(true);
        TakeOperatorSettings();
        // The merge is forced and independent of real-time mode, so the image shown next already
        // has the new alignment.
        m_pExposureSeries->HDR(true);
        updateExposureDisplay(true, hdrStep, true);
        if (!hdrStep) {
            for (unsigned category : {5u, 12u, 13u}) HDRProgressThread::OpenCategory(category, false);
            HDRProgressThread::AddMessage(5, tr("Berechne Post Processing"), 0);
            HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
            m_pCurrentPostProcessing = nullptr;
            // The previews are rebuilt while the progress window is still open, because its extra
            // categories belong to this work.
            m_pPresetsDockWidget->CreateAllPreviews(true);
        }
        progress.Quit();
    }
    if (!hdrStep) SetRefreshButtonEnabled(false);
}

// The number passed here must match the order of the comparisons in RunOneAlignmentPass; the
// string only names the usage counter.
void HDRMainWindow::alignScrollClicked() { RunOneAlignmentPass(0, "m_iAlignScrollClicked"); }
void HDRMainWindow::alignRotateClicked() { RunOneAlignmentPass(1, "m_iAlignRotateClicked"); }
void HDRMainWindow::alignZoomClicked() { RunOneAlignmentPass(2, "m_iAlignZoomClicked"); }
void HDRMainWindow::alignDetailClicked() { RunOneAlignmentPass(3, "m_iAlignDetailClicked"); }
void HDRMainWindow::alignMikroClicked() { RunOneAlignmentPass(4, "m_iAlignMikroDetailClicked"); }

// ---- RAW windows ------------------------------------------------------------------------------------------------

void HDRMainWindow::rawModule()
{
    // Without exposures the dialog does not open: nothing visible happens.
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty()) return;
    if (m_pOptionsWindow->m_pAutoUndoRAWCheckBox && m_pOptionsWindow->m_pAutoUndoRAWCheckBox->isChecked() &&
        m_pExposureSeries)
        setUndo();
    HandleStatisticValue("m_iRawWindowOpened", 1);
    MP_ClearBuffer();
    // The visibility is remembered from before the dialog, so previews are rebuilt afterwards only
    // if they were stopped here.
    const bool presets = m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible();
    if (presets) m_pPresetsDockWidget->StopAllPreviews();
    // The dialog hands an accepted block to UpdateRAWAdjust; while it is open
    // its preview thread is the engine's only user.
    m_pRawModule->Show();
    if (presets) m_pPresetsDockWidget->CreateAllPreviews(true);
}

void HDRMainWindow::UpdateRAWAdjust(MP_RAWADJUST_DATA data)
{
    if (!m_pExposureSeries) return;
    {
        HDRProgressThread progress(1, 0u);
        HDRProgressThread::OpenCategory(22, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"));
        HDRProgressThread::AddMessage(22, 0.0f);
        m_pExposureSeries->CalcRAWAdjust(data);
        progress.Quit();
    }
    // This runs after the block has closed, so the progress window of the RAW step is gone before
    // the geometry is handled.
    geometryClicked();
}
