// Cropping, turning and mirroring the loaded series together with the
// selective painter's masks, and the recomputation after any change of the
// picture's geometry.
#include <QCoreApplication>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>

#include "SePa_Document.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrmainwindow.h"
#include "hdrprogress.h"

// Turns the relative selection into pixel edges of the loaded series, with x2 and y2 just past the
// last pixel, so the width is x2 - x1. Returns 0 when the minimum size was met, -9 when it was not
// and the edges were adjusted as far as possible, and -2 without crop data or series. Output
// pointers may be null, and the series is not changed.
qint32 HDRMainWindow::CalcCropRectCoordsFromCropData(SCropData* CropData, qint32* x1, qint32* x2, qint32* y1,
                                                     qint32* y2)
{
    // These values are also written out with -2, so that case shows only in the return value, not
    // in the coordinates.
    qint32 r[4] = {0, kMinCropSize, 0, kMinCropSize};
    qint32 result = -2;
    if (CropData && m_pExposureSeries) {
        const float W = float(m_pExposureSeries->m_uiWidth);
        const float H = float(m_pExposureSeries->m_uiHeight);
        const qint32 w = qint32(m_pExposureSeries->m_uiWidth);
        const qint32 h = qint32(m_pExposureSeries->m_uiHeight);
        const Helper::SRangedRectRel& sel = CropData->rectSelection;
        // The casts cut off the fraction: for a width of 1001 and a left edge of 0.5, 500.5
        // becomes 500.
        qint32 left = qint32(sel.Left() * W);
        qint32 right = qint32(W * sel.Right());
        qint32 top = qint32(sel.Top() * H);
        qint32 bottom = qint32(H * sel.Bottom());
        left = std::max(left, 0);
        right = std::min(right, w);
        top = std::max(top, 0);
        bottom = std::min(bottom, h);
        bool widened = false;
        // One pixel per side and pass, only on the free side at an edge; a
        // picture narrower than the minimum ends at its whole width.
        while (right - left < kMinCropSize && (left > 0 || right < w)) {
            // Taking 16 as an example minimum, edges 40 and 51 move to 39/52, 38/53 and 37/54,
            // ending 17 wide because both sides move at once. At the left border, 0 and 10 become
            // 0 and 16, as only the right side can move.
            left = std::max(left - 1, 0);
            right = std::min(right + 1, w);
            widened = true;
        }
        while (bottom - top < kMinCropSize && (top > 0 || bottom < h)) {
            top = std::max(top - 1, 0);
            bottom = std::min(bottom + 1, h);
            widened = true;
        }
        // In a picture smaller than the minimum the loops may end without a single pass, leaving
        // widened false. It is set here so that this case is reported as -9 too.
        if (right - left < kMinCropSize || bottom - top < kMinCropSize) widened = true;
        r[0] = left;
        r[1] = right;
        r[2] = top;
        r[3] = bottom;
        result = widened ? -9 : 0;
    }
    if (x1) *x1 = r[0];
    if (x2) *x2 = r[1];
    if (y1) *y1 = r[2];
    if (y2) *y2 = r[3];
    return result;
}

void HDRMainWindow::CropExposureSeriesFromCropData(SCropData* CropData)
{
    if (!CropData || !m_pExposureSeries) return;
    qint32 x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const qint32 result = CalcCropRectCoordsFromCropData(CropData, &x1, &x2, &y1, &y2);
    if (result == -2) return;
    // The warning does not stop the crop; after the box it goes on with the adjusted edges.
    if (result == -9) {
        HDRMessageBox box(this, QMessageBox::Warning, tr("Warnung"),
                          tr("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst")
                              .arg(kMinCropSize),
                          QString(), tr("Ok"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        box.exec();
    }
    std::printf("Crop: %d %d %d %d\n", x1, y1, x2, y2);
    // Any result but 0 counts as a refused crop and skips the steps that depend on the new size.
    // The caller gets no return value, so OnImageCrop compares the picture size afterwards.
    if (m_pExposureSeries->Resize(x1, y1, x2, y2, true) != 0) return;
    m_pExposureSeries->UpdateSynthetics();
    m_pImagePreview->SetPreviewButtonVisible(MP_UI_GetPreviewScalingFactor() < 1.0f);
}

void HDRMainWindow::OnImageCrop()
{
    // Counted when the window opens, so cancelled crops are included.
    HandleStatisticValue("m_iOriginalImageCropOpened", 1);
    SCropResult crop = m_pCropWindowES->Show();
    // Without a selection (also one below a pixel of the picture) there is
    // nothing to cut.
    if (crop.bCancelled || !crop.CropData.bValid || !m_pExposureSeries) return;
    {
        // The block ends this progress object before geometryClicked, which starts another one for
        // the recomputation.
        HDRProgressThread progress(1, 0u);
        HDRProgressThread::OpenCategory(24, false);
        HDRProgressThread::SetTitle(tr("Bilddaten werden zugeschnitten"));
        HDRProgressThread::AddMessage(24, 0.0f);
        // The rectangle in the geometry before the crop.
        qint32 x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        // Relative edges mean other pixels once the size has changed: 0.25 to 0.75 of 4000 gives
        // 1000 to 3000, but of the cropped 2000 only 500 to 1500. The masks need the first pair.
        CalcCropRectCoordsFromCropData(&crop.CropData, &x1, &x2, &y1, &y2);
        HDRProgressThread::AddMessage(24, 0.01f);
        CropExposureSeriesFromCropData(&crop.CropData);
        HDRProgressThread::AddMessage(24, 0.5f);
        // The masks follow only a crop that took place: a refused one would
        // leave them at another size than the pictures.
        const bool cropped = x2 > x1 && y2 > y1 && m_pExposureSeries->m_uiWidth == unsigned(x2 - x1) &&
                             m_pExposureSeries->m_uiHeight == unsigned(y2 - y1);
        if (cropped && m_pSePaDocument) m_pSePaDocument->Crop(Helper::CRect(QPoint(x1, y1), QPoint(x2, y2)));
        HDRProgressThread::AddMessage(24, 1.0f);
        progress.Quit();
    }
    geometryClicked();
}

namespace {
// Each row pairs the series' operation with the one for the masks, so that both are always turned
// the same way.
struct SOrientation {
    unsigned category;
    const char* title;
    const char* counter;
    long (CExposureSeries::*series)();
    bool (CSePa_Document::*masks)();
};
// The order of the rows is fixed by the indexes that RotateRight, RotateLeft, Flip and Mirror
// pass. The macro only marks the titles for translation; tr in OrientSeries looks them up, so the
// context must stay HDRMainWindow.
const SOrientation kOrientations[4] = {
    {25, QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gedreht"), "m_iRotateRightClicked",
     &CExposureSeries::RotateRight, &CSePa_Document::RotateRight},
    {25, QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gedreht"), "m_iRotateLeftClicked",
     &CExposureSeries::RotateLeft, &CSePa_Document::RotateLeft},
    {26, QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gespiegelt"), "m_iVMirrorClicked",
     &CExposureSeries::Flip, &CSePa_Document::Flip},
    {26, QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gespiegelt"), "m_iHMirrorClicked",
     &CExposureSeries::Mirror, &CSePa_Document::Mirror},
};
}  // namespace

void HDRMainWindow::OrientSeries(int operation)
{
    // The index is not checked and must lie between 0 and 3.
    const SOrientation& o = kOrientations[operation];
    {
        HDRProgressThread progress(1, 0u);
        HDRProgressThread::OpenCategory(o.category, false);
        HDRProgressThread::SetTitle(tr(o.title));
        HDRProgressThread::AddMessage(o.category, 0.01f);
        HandleStatisticValue(o.counter, 1);
        // The inner parentheses are needed because a call binds tighter than the member pointer
        // operator.
        if (m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty()) (m_pExposureSeries->*o.series)();
        HDRProgressThread::AddMessage(o.category, 0.5f);
        if (m_pSePaDocument) (m_pSePaDocument->*o.masks)();
        HDRProgressThread::AddMessage(o.category, 1.0f);
        progress.Quit();
    }
    geometryClicked();
}

void HDRMainWindow::RotateRight() { OrientSeries(0); }
void HDRMainWindow::RotateLeft() { OrientSeries(1); }
void HDRMainWindow::Flip() { OrientSeries(2); }
void HDRMainWindow::Mirror() { OrientSeries(3); }

void HDRMainWindow::RecomputeAfterGeometryChange(unsigned hdrCategories, unsigned delay)
{
    // Read once, so that the category count, the display and the refresh button all follow the
    // same answer.
    const bool hdrStep = IsHDRStep();
    {
        // The 3 stands for categories 5, 12 and 13 opened below: one HDR category makes four in
        // total outside the HDR step. Both places must change together.
        HDRProgressThread progress(hdrStep ? hdrCategories : hdrCategories + 3, delay);
        m_pExposureSeries->HasStateChanged(true);
        TakeOperatorSettings();
        m_pExposureSeries->HDR(true);
        updateExposureDisplay(true, hdrStep, true);
        if (!hdrStep) {
            for (unsigned category : {5u, 12u, 13u}) HDRProgressThread::OpenCategory(category, false);
            HDRProgressThread::AddMessage(5, tr("Berechne Post Processing"), 0);
            HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
            // Only the pointer is cleared, nothing is freed here; this comes before all previews
            // are made anew.
            m_pCurrentPostProcessing = nullptr;
            m_pPresetsDockWidget->CreateAllPreviews(true);
        }
        progress.Quit();
    }
    if (!hdrStep) SetRefreshButtonEnabled(false);
}

void HDRMainWindow::geometryClicked()
{
    // RecomputeAfterGeometryChange uses the series without a check of its own and relies on this
    // one.
    if (!m_pExposureSeries) return;
    // Their selections refer to the old geometry.
    m_pCropWindow->Reset();
    m_pCropWindowES->Reset();
    RecomputeAfterGeometryChange(1, getProgressThreadDelay());
}
