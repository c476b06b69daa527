// The gallery's thumbnails: the selected tile and the main preview at once,
// the rest one or two per 20 ms timer tick on the GUI thread (the shown
// category first), so the engine runs one computation at a time and the
// event loop keeps running between the ticks.
#include <QScrollArea>
#include <QScrollBar>

#include "exposureseries.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"

unsigned int HDRPresetTimerStopHelper::m_uiRefCnt = 0;

HDRPresetTimerStopHelper::HDRPresetTimerStopHelper()
{
    if (m_uiRefCnt == 0 && g_pHDRPresetsDockWidget) g_pHDRPresetsDockWidget->PreviewTimer().stop();
    ++m_uiRefCnt;
}

HDRPresetTimerStopHelper::~HDRPresetTimerStopHelper()
{
    if (m_uiRefCnt > 0) --m_uiRefCnt;
    if (m_uiRefCnt == 0 && g_pHDRPresetsDockWidget) g_pHDRPresetsDockWidget->PreviewTimer().start(20);
}

void HDRPresetsDockWidget::createOnePreview()
{
    ++m_iPreviewBusy;
    if (isVisible() && g_pExposureSeries) {
        QString category;
        for (int i = 1; i < m_FilterButtons.size(); ++i) {
            if (m_FilterButtons[i]->isChecked()) {
                category = m_FilterButtons[i]->m_strCategory;
                break;
            }
        }
        for (int pass = 0; pass < 2; ++pass) {
            const QString key = pass == 0 ? category : QString();
            for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
                if (tile->m_bPreviewDone) continue;
                if (!key.isEmpty() && tile->m_pPostProcessing->m_sCategory != key) continue;
                tile->UpdatePostProcessingInternal();
                tile->m_bPreviewDone = true;
                // The next tick comes 20 ms after this rendering ends.
                m_PreviewTimer.start(20);
                break;
            }
        }
    }
    --m_iPreviewBusy;
}

void HDRPresetsDockWidget::CreateAllPreviews(bool selectedFirst)
{
    StopAllPreviews();
    if (m_PresetGroupBoxes.isEmpty()) return;
    bool anyCurrent = false;
    for (int i = m_PresetGroupBoxes.size() - 1; i >= 0; --i) {
        if (m_PresetGroupBoxes[i]->m_bCurrent) {
            m_PresetGroupBoxes[i]->SetLabelHighlight(true);
            anyCurrent = true;
        }
    }
    if (!anyCurrent) {
        for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            if (tile->m_bVisible) {
                tile->SetLabelHighlight(true);
                break;
            }
        }
    }
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) tile->m_bPreviewDone = false;
    int selected = 0;
    for (int i = 0; i < m_PresetGroupBoxes.size(); ++i)
        if (m_PresetGroupBoxes[i]->IsLabelHighlighted()) selected = i;
    // The tiles are looked up again after each emission: a slot may change
    // the gallery while it computes.
    if (selectedFirst) {
        HDRPresetGroupBox* tile = m_PresetGroupBoxes[selected];
        emit updatePostProcessing(tile->m_pPostProcessing, tile, true);
        if (IndexOf(tile) >= 0) tile->m_bPreviewDone = true;
    } else {
        for (int i = 0; i < m_PresetGroupBoxes.size(); ++i) {
            HDRPresetGroupBox* tile = m_PresetGroupBoxes[i];
            emit updatePostProcessing(tile->m_pPostProcessing, tile, true);
            if (IndexOf(tile) >= 0) tile->m_bPreviewDone = true;
        }
    }
    if (selected < m_PresetGroupBoxes.size()) {
        HDRPresetGroupBox* tile = m_PresetGroupBoxes[selected];
        emit updatePostProcessing(tile->m_pPostProcessing, tile, false);
    }
    if (selectedFirst) m_PreviewTimer.start(20);
    if (m_iPendingScrollVer >= 0) {
        m_pPresetScrollArea->verticalScrollBar()->setValue(m_iPendingScrollVer);
        m_iPendingScrollVer = -1;
    }
    if (m_iPendingScrollHor >= 0) {
        m_pPresetScrollArea->horizontalScrollBar()->setValue(m_iPendingScrollHor);
        m_iPendingScrollHor = -1;
    }
}

void HDRPresetsDockWidget::StopAllPreviews()
{
    // A rendering runs on this same thread, so the busy count is above 0
    // only when this is reached from inside one; waiting could only end by
    // the time limit, so nothing waits.
    m_PreviewTimer.stop();
}

void HDRPresetsDockWidget::ClearAllPreviews()
{
    m_PreviewTimer.stop();
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) tile->ClearLabel();
}

void HDRPresetsDockWidget::SetAllPresetsCalculated()
{
    m_PreviewTimer.stop();
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) tile->m_bPreviewDone = true;
}
