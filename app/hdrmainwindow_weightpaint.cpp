// Painting the manual weight maps in the HDR step: the paint mode on the
// preview, the paint toolbar's tools, colours and sizes, a stroke turned into
// brush dabs on the chosen exposure's maps, the whole-series erase and
// de-ghosting, and the exposure dock's colour and weight-map views.
#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "alignmentthread.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdr/MP_calc_brush.h"
#include "hdrcursor.h"
#include "hdrdialogs.h"
#include "hdrmainwindow.h"
#include "hdrprogress.h"
#include "hdrslider.h"
#include "options.h"

namespace {
// One step of the size buttons: a 33rd of the brush slider's range.
constexpr float kSizeStep = 0.030303031f;
// Soften, flat and erase skip a point this close to the last painted one.
constexpr float kThinning = 3.0f;
}  // namespace

// ---- paint mode on the preview ---------------------------------------------------------------------------

void HDRMainWindow::startWeightmapPainting(bool on)
{
    // Derives cursor, size, opacity and colour afresh from the actions and sliders, so a call with
    // true also serves as a refresh after any of them changes. With true but no tool checked,
    // paint mode is switched off just as with false. The eraser has no stamp cursor.
    if (!m_pImagePreview) return;
    const QCursor* cursor = nullptr;
    const bool stamp = paintStampAct->isChecked();
    if (paintBrushAct->isChecked())
        cursor = stamp ? &HDRCursor::PaintStamp : &HDRCursor::Paint;
    else if (paintSoftenAct->isChecked())
        cursor = stamp ? &HDRCursor::SmoothStamp : &HDRCursor::Smooth;
    else if (paintFlatAct->isChecked())
        cursor = stamp ? &HDRCursor::ClearStamp : &HDRCursor::Clear;
    else if (paintEraseAct->isChecked())
        cursor = &HDRCursor::DeGhost;
    if (!on || !cursor) {
        m_pImagePreview->EnablePaintMode(false, HDRCursor::Arrow, 1.0f, 1.0f, 0, 0, 0);
        return;
    }
    // For a slider from 0 to 1 the base runs from 0.01 to 1, so even the lowest position leaves a
    // brush above zero size. Opacity likewise runs from 0.1 to 2.0; a slider at 0.5 gives 1.05.
    const float size = MP_pow(m_pImagePreview->GetBrushSliderValue() * 0.99f + 0.01f, 0.75f) * 4.0f;
    const float opacity = m_pImagePreview->GetBrushOpacitySliderValue() * 1.9f + 0.1f;
    m_pImagePreview->EnablePaintMode(true, *cursor, size, opacity, paintColorRedAct->isChecked() ? 255 : 0,
                                     paintColorGreenAct->isChecked() ? 255 : 0,
                                     paintColorBlueAct->isChecked() ? 255 : 0);
}

// trigger() flips the action and emits triggered as a click would, which setChecked() would not
// do. The check first keeps a call outside paint mode from switching it on.
void HDRMainWindow::endPaintMode()
{
    if (editWeightMapsAct->isChecked()) editWeightMapsAct->trigger();
}

// ---- tools, colours, sizes --------------------------------------------------------------------------------

void HDRMainWindow::ExclusiveCheck(const QList<QAction*>& group, QAction* sender)
{
    // Leaves exactly the sender checked, even if the click had just unchecked it. A sender outside
    // the group would uncheck them all.
    for (QAction* a : group) a->setChecked(a == sender);
}

// Expects the tool's check state to be already changed, and brings the other tools, the stamp
// option and the preview in line with it. WeightColorSelected also calls it through the tool
// slots, without a click, to apply the current tool again.
void HDRMainWindow::PaintToolToggled(QAction* tool)
{
    if (tool->isChecked()) {
        for (QAction* a : {paintBrushAct, paintSoftenAct, paintFlatAct, paintEraseAct})
            if (a != tool) a->setChecked(false);
        // The eraser works on the painted exposure alone, so the stamp option is cleared and
        // locked for it. Changing between brush, soften and flat keeps the stamp as it was.
        const bool stampAllowed = tool != paintEraseAct;
        paintStampAct->setEnabled(stampAllowed);
        if (!stampAllowed) paintStampAct->setChecked(false);
        startWeightmapPainting(true);
    } else {
        paintStampAct->setChecked(false);
        paintStampAct->setEnabled(false);
        startWeightmapPainting(false);
    }
}

void HDRMainWindow::paintBrush() { PaintToolToggled(paintBrushAct); }
void HDRMainWindow::paintSoften() { PaintToolToggled(paintSoftenAct); }
void HDRMainWindow::paintFlat() { PaintToolToggled(paintFlatAct); }
void HDRMainWindow::paintErase() { PaintToolToggled(paintEraseAct); }
void HDRMainWindow::paintStamp() { startWeightmapPainting(true); }

void HDRMainWindow::paintColorSelect()
{
    // A direct call has no sender; the checked colour then stays and only the paint mode is
    // refreshed.
    auto* s = qobject_cast<QAction*>(sender());
    // One colour is always chosen: unchecking the chosen one keeps it.
    if (s) ExclusiveCheck({paintColorRedAct, paintColorGreenAct, paintColorBlueAct}, s);
    startWeightmapPainting(true);
}

void HDRMainWindow::paintSizeSelect()
{
    if (auto* s = qobject_cast<QAction*>(sender()))
        ExclusiveCheck({paintSizeSmallAct, paintSizeSmallMediumAct, paintSizeMediumAct, paintSizeMediumLargeAct,
                        paintSizeLargeAct},
                       s);
    startWeightmapPainting(true);
}

void HDRMainWindow::paintSizePlusMinus()
{
    HDRSlider* slider = m_pImagePreview->m_pBrushSlider;
    const float value = slider->GetValueF();
    // Any sender but the minus action counts as plus. The result is kept within 0 and 1: minus at
    // 0.01 gives 0, plus at 0.99 gives 1.
    const bool minus = sender() == paintSizeMinusAct;
    slider->SetValueFloat(minus ? std::max(0.0f, value - kSizeStep) : std::min(1.0f, value + kSizeStep));
    // The refresh must follow the slider change, because it reads the size from the slider.
    startWeightmapPainting(true);
}

void HDRMainWindow::brushSliderUpdated() { startWeightmapPainting(true); }
void HDRMainWindow::brushOpacitySliderUpdated() { startWeightmapPainting(true); }
// The weight slider does not affect the brush; SeriesPicture reads its value for the weighted
// view, so a redraw is enough.
void HDRMainWindow::weightSliderUpdated() { showResultImage(); }

// Drops the tool but not the editing itself: editWeightMapsAct, the toolbar and the chosen colour
// stay as they are.
void HDRMainWindow::weightDrawQuit()
{
    for (QAction* a : {paintBrushAct, paintStampAct, paintSoftenAct, paintFlatAct, paintEraseAct}) a->setChecked(false);
    paintStampAct->setEnabled(false);
    startWeightmapPainting(false);
}

// ---- entering and leaving ----------------------------------------------------------------------------------

void HDRMainWindow::editWeightMaps(bool visible) { EditWeightMaps(visible, ePaintFromAction); }

// Three origins share this path: the menu action, the toolbar's visibility and
// WeightColorSelected. The check state of editWeightMapsAct decides at the end whether the toolbar
// shows, so each origin must have it right before that point.
void HDRMainWindow::EditWeightMaps(bool visible, EPaintRequest from)
{
    MP_UI_SetDisplayGammaHDRMode(1);
    // Visibility as set, so that it holds while the window is not shown.
    const bool toolbarShown = !toolBarPaint->isHidden();
    if (from == ePaintFromToolbar) {
        // A report that differs from the toolbar's own setting is ignored. With the window
        // minimised, visible can be false while isHidden() is false too; painting must not end
        // then.
        if (visible != toolbarShown) return;
    } else if (visible != toolbarShown && editWeightMapsAct->isChecked()) {
        // Entering: the state before the first stroke, when asked for.
        if (m_pExposureSeries && m_pOptionsWindow->m_pAutoUndoHDRpaintCheckBox &&
            m_pOptionsWindow->m_pAutoUndoHDRpaintCheckBox->isChecked())
            setUndo();
        // The panorama action may lag behind the mode; this can trigger a recalculation, so it
        // runs after the undo state is taken.
        SetPaintPanoramaActionByMode();
        HandleStatisticValue("m_iHDRPainterOpened", 1);
    }
    // Without a series there is nothing to show (and the actions stay as
    // they are).
    if (m_pExposureSeries) {
        m_pImagePreview->DisableShowLimits();
        m_pImagePreview->EnableShowHeatmap();
        updateExposureDisplay(false, true, false);
    }

    // Only the action's own request depends on its check state; the other two count as a wish to
    // paint unless the toolbar turns out to be hidden.
    const bool paintWanted = from == ePaintFromAction ? editWeightMapsAct->isChecked() : true;
    if (from == ePaintFromToolbar && toolBarPaint->isHidden()) {
        // The user closed the toolbar, so the action follows it; otherwise the setVisible() below
        // would bring the toolbar back.
        editWeightMapsAct->setChecked(false);
        startWeightmapPainting(false);
    } else if (paintWanted && m_pExposureSeries) {
        // Painting belongs to the HDR step, so another step is left first.
        if (!IsHDRStep()) editExposureLatitude();
        // Colours are picked automatically only for the action. When the request comes from
        // WeightColorSelected, the user's own choice is already in the dock.
        if (from == ePaintFromAction) m_pExposureSeriesDock->AutoSelectWeightColors();
        // With false the call cannot open the editing again, which ends the mutual calls between
        // the two methods.
        WeightColorSelected(false);
    } else {
        startWeightmapPainting(false);
    }

    // Keeps the toolbar's visibility signal from its receivers while the code itself shows or
    // hides it. The earlier blocking state is restored, not simply cleared.
    const bool blocked = toolBarPaint->blockSignals(true);
    toolBarPaint->setVisible(editWeightMapsAct->isChecked());
    toolBarPaint->blockSignals(blocked);
    // Runs after setVisible() because it asks for the new state. Without the toolbar the weight
    // colours have no use in SeriesPicture.
    if (toolBarPaint->isHidden()) m_pExposureSeriesDock->ClearAllWeightColors();

    if (!postProcessingAct->isChecked() && m_pExposureSeries) updateExposureDisplay(true, true, false);
    if (m_pExposureSeries) {
        m_pExposureSeriesDock->raise();
        m_pExposureSeriesDock->show();
    }
    UpdateCompareWindow();
}

// ---- weight colours --------------------------------------------------------------------------------------------

void HDRMainWindow::weightColorSelected() { WeightColorSelected(true); }

// Brings colours and tools in line with the exposures that have a weight colour in the dock. With
// select set, it also opens the weight map editing if that is off; EditWeightMaps passes false to
// avoid a loop.
void HDRMainWindow::WeightColorSelected(bool select)
{
    QAction* const colours[3] = {paintColorRedAct, paintColorGreenAct, paintColorBlueAct};
    bool any = false;
    bool checkedAvailable = false;
    for (int c = 0; c < 3; ++c) {
        // A colour can be chosen only while an exposure is assigned to it, so PaintedExposure
        // finds one for each enabled colour.
        const bool has = m_pExposureSeriesDock->GetExposureByWeightColor(c) != nullptr;
        colours[c]->setEnabled(has);
        any = any || has;
        if (has && colours[c]->isChecked()) checkedAvailable = true;
    }
    // If the checked colour has lost its exposure, the first available one in the order red,
    // green, blue takes over: red checked with only green and blue assigned moves to green.
    if (!checkedAvailable) {
        for (QAction* a : colours)
            if (a->isEnabled()) {
                ExclusiveCheck({paintColorRedAct, paintColorGreenAct, paintColorBlueAct}, a);
                break;
            }
    }
    if (any) {
        // Without a tool the four tools are merely unlocked and the preview is left alone. With
        // one, its slot runs again so that the cursor takes on the current colour.
        const bool noTool = !paintBrushAct->isChecked() && !paintSoftenAct->isChecked() &&
                            !paintFlatAct->isChecked() && !paintEraseAct->isChecked();
        if (noTool) {
            for (QAction* a : {paintBrushAct, paintSoftenAct, paintFlatAct, paintEraseAct}) a->setEnabled(true);
            paintStampAct->setEnabled(false);
        } else if (paintBrushAct->isChecked()) {
            paintBrush();
        } else if (paintSoftenAct->isChecked()) {
            paintSoften();
        } else if (paintEraseAct->isChecked()) {
            paintErase();
        } else {
            paintFlat();
        }
        if (select && !editWeightMapsAct->isChecked()) {
            // Must come before the call, since EditWeightMaps reads this check state to show the
            // toolbar.
            editWeightMapsAct->setChecked(true);
            EditWeightMaps(true, ePaintFromProgram);
        }
    } else {
        // With no colour assigned there is no map to paint on, so all tools are locked and
        // released.
        for (QAction* a : {paintBrushAct, paintStampAct, paintSoftenAct, paintFlatAct}) a->setEnabled(false);
        for (QAction* a : {paintStampAct, paintSoftenAct, paintFlatAct, paintEraseAct, paintBrushAct})
            a->setChecked(false);
        paintEraseAct->setEnabled(false);
        startWeightmapPainting(false);
    }
    showResultImage();
}

// Indices 0, 1 and 2 stand for red, green and blue in the dock. The result is null when no colour
// is checked or the lookup finds no exposure, so callers have to test it.
CExposure* HDRMainWindow::PaintedExposure() const
{
    if (!m_pExposureSeriesDock) return nullptr;
    if (paintColorBlueAct->isChecked()) return m_pExposureSeriesDock->GetExposureByWeightColor(2);
    if (paintColorGreenAct->isChecked()) return m_pExposureSeriesDock->GetExposureByWeightColor(1);
    if (paintColorRedAct->isChecked()) return m_pExposureSeriesDock->GetExposureByWeightColor(0);
    return nullptr;
}

// ---- a stroke -----------------------------------------------------------------------------------------------------

namespace {

// A dab position in the three coordinate systems of one stroke point.
struct SDab {
    float x, y;          // displayed buffer
    float fx, fy;        // full-size map
    float px, py;        // preview-size map
};

// The flat brush and the eraser act directly, with the panorama repeats.
void DabBoth(CExposure* e, const SDab& d, float r, float p, bool flat, float strength)
{
    // Dabs the preview-size and the full-size map in one go, so no rebuild of the preview map is
    // needed afterwards. The radius is given for the full size and scaled by p for the preview.
    // The strength is ignored for the flat brush.
    const int fw = int(e->m_uiWidth), fh = int(e->m_uiHeight);
    const int pw = int(e->m_uiWidthPrev), ph = int(e->m_uiHeightPrev);
    const bool panorama = MP_UI_GetPainterPanoramaMode() != 0;
    auto dab = [&](int w, int h, short* map, float x, float y, float radius) {
        // An exposure may lack one of the maps; that one is skipped and the other still painted.
        if (!map || w <= 0 || h <= 0) return;
        auto one = [&](float at) {
            if (flat)
                MP_UI_BrushFlat(w, h, map, at, y, radius);
            else
                MP_UI_BrushPaint(w, h, map, at, y, radius, strength);
        };
        one(x);
        // The left and right edges of a panorama meet, so the dab is repeated one width to each
        // side. In a map 1000 wide, a dab at 990 with radius 30 is also set at -10 and reaches
        // column 20. The height is not repeated.
        if (panorama) {
            one(x - float(w));
            one(x + float(w));
        }
    };
    dab(pw, ph, e->m_psMWeightPrev, d.px, d.py, p * r);
    dab(fw, fh, e->m_psMWeight, d.fx, d.fy, r);
}

// Rebuilds the preview-size manual maps from the full-size ones.
void RebuildPreviewMaps(const QVector<CExposure*>& exposures)
{
    // Needed after brush and soften strokes, whose jobs are given only the full-size map. Each
    // exposure gets its own job.
    CAlignmentScheduler scheduler(MP_UI_getPossibleThreadsFromMemorySize(100, 100, 1));
    for (CExposure* e : exposures) {
        CAlignmentThread* job = scheduler.Enqueue(eRecalcPreviewWeightmap);
        job->m_pExposure = e;
        job->m_iWidth = int(e->m_uiWidth);
        job->m_iHeight = int(e->m_uiHeight);
    }
    scheduler.Process();
}

}  // namespace

// Turns the finished stroke into dabs on the weight maps and then recalculates the HDR image once
// for the whole stroke. Nothing happens when no exposure belongs to the chosen colour or the
// exposure is no longer in the series.
void HDRMainWindow::weightDrawEnded(QVarLengthArray<QPoint> PointList, f32 fBrushSize, f32 fBrushOpacity)
{
    std::printf("Size: %f - Opacity: %f\n", double(fBrushSize), double(fBrushOpacity));
    CExposure* painted = PaintedExposure();
    if (!painted || !m_pExposureSeries || !m_pExposureSeries->Exists(painted)) return;
    const QVector<CExposure*>& all = m_pExposureSeries->m_vExposures;
    const int n = int(all.size());

    const float zoom = m_pImagePreview->m_pZoomSlider->GetValueF();
    const int sizeMode = std::max(1, MP_UI_GetImageSizeMode());
    // Maps the zoom slider to 5 to 1000 percent: 0 gives 0.05 and 1 gives 10, each divided by the
    // size mode. Preview points are divided by s to reach the displayed buffer. The max() above
    // keeps a size mode of 0 out of the division.
    const float s = ((zoom * 995.0f + 5.0f) / 100.0f) / float(sizeMode);
    const float p = MP_UI_GetPreviewScalingFactor();
    const bool previewMode = COptions::getInstance()->m_bPreviewMode;
    const float r = fBrushSize * 0.5f;
    const bool stamp = paintStampAct->isChecked();
    auto toDab = [&](const QPoint& point) {
        SDab d;
        d.x = float(point.x()) / s;
        d.y = float(point.y()) / s;
        // In preview mode the displayed buffer has the preview size, otherwise the full size. With
        // p = 0.25 and d.x = 100, preview mode gives 400 full and 100 preview; without it, 100 and
        // 25.
        d.fx = previewMode ? d.x / p : d.x;
        d.fy = previewMode ? d.y / p : d.y;
        d.px = previewMode ? d.x : d.x * p;
        d.py = previewMode ? d.y : d.y * p;
        return d;
    };
    // The exposures whose maps a stroke changes.
    QVector<CExposure*> touched{painted};
    if (stamp)
        for (CExposure* e : all)
            if (e != painted) touched.push_back(e);
    for (CExposure* e : touched)
        e->m_bMWeightPainted = true;

    // Starts far enough outside the image that a first point at or beyond zero is never thinned
    // out.
    float lastX = -10.0f, lastY = -10.0f;
    // Compares with the last painted point, not the last one seen, and skips only if both axes are
    // closer than 3 buffer pixels. At equal height, x = 0, 2, 4 paints 0 and 4.
    auto skip = [&](const SDab& d) {
        if (std::fabs(d.x - lastX) < kThinning && std::fabs(d.y - lastY) < kThinning) return true;
        lastX = d.x;
        lastY = d.y;
        return false;
    };
    const double t0 = MP_UI_GetActualTime();
    int skipped = 0;
    const int points = int(PointList.size());

    if (paintBrushAct->isChecked()) {
        const float a = fBrushOpacity * 0.05f;
        const int threads = MP_UI_getPossibleThreadsFromMemorySize(100, 100, 1);
        // The brush does not thin: its dabs add up, so each point counts and skipped stays 0 in
        // the printout.
        for (const QPoint& point : PointList) {
            const SDab d = toDab(point);
            // The queue holds one job per exposure, each with that exposure's own map, and is
            // processed before the jobs of the next point are queued.
            CAlignmentScheduler scheduler(threads);
            for (CExposure* e : touched) {
                CAlignmentThread* job = scheduler.Enqueue(eBrushPaint);
                job->m_pExposure = e;
                job->m_iWidth = int(e->m_uiWidth);
                job->m_iHeight = int(e->m_uiHeight);
                job->m_pMap = e->m_psMWeight;
                job->m_fBrushX = d.fx;
                job->m_fBrushY = d.fy;
                job->m_fBrushRadius = r;
                // The stamp takes from the others what the painted exposure gains: with four
                // exposures and a = 0.06, each other one gets -0.02. Others exist only when n is
                // at least 2, so n - 1 is not zero here.
                job->m_fBrushStrength = e == painted ? a : -a / float(n - 1);
            }
            scheduler.Process();
        }
        const double t = MP_UI_CalcTimeDifference(t0);
        std::printf("%6.4f ms Paint %d Brushes to MWeight, %d skipped\n", t, points, skipped);
        std::printf("%6.4f ms per Brush\n", points ? t / points : 0.0);
        const double t1 = MP_UI_GetActualTime();
        RebuildPreviewMaps(touched);
        std::printf("%6.4f ms Zoom MWeight\n", MP_UI_CalcTimeDifference(t1));
    } else if (paintSoftenAct->isChecked()) {
        // The area used to ask for the thread count grows with the brush: a size of 130 gives 200
        // by 200.
        const int k = int(fBrushSize) + 70;
        const int threads = MP_UI_getPossibleThreadsFromMemorySize(k, k, 5);
        for (const QPoint& point : PointList) {
            const SDab d = toDab(point);
            if (skip(d)) {
                ++skipped;
                continue;
            }
            CAlignmentScheduler scheduler(threads);
            for (CExposure* e : touched) {
                CAlignmentThread* job = scheduler.Enqueue(eBrushSmooth);
                job->m_pExposure = e;
                job->m_iWidth = int(e->m_uiWidth);
                job->m_iHeight = int(e->m_uiHeight);
                job->m_pMap = e->m_psMWeight;
                job->m_fBrushX = d.fx;
                job->m_fBrushY = d.fy;
                job->m_fBrushRadius = r;
            }
            scheduler.Process();
        }
        const double t = MP_UI_CalcTimeDifference(t0);
        std::printf("%6.4f ms Smooth %d Brushes to MWeight, %d skipped\n", t, points, skipped);
        // The test avoids a division by zero when the stroke has no points.
        std::printf("%6.4f ms per Brush\n", points - skipped ? t / (points - skipped) : 0.0);
        const double t1 = MP_UI_GetActualTime();
        RebuildPreviewMaps(touched);
        std::printf("%6.4f ms Zoom MWeight\n", MP_UI_CalcTimeDifference(t1));
    } else if (paintFlatAct->isChecked()) {
        for (const QPoint& point : PointList) {
            const SDab d = toDab(point);
            if (skip(d)) {
                ++skipped;
                continue;
            }
            // With the stamp the other exposures are flattened as well, by the same dab; there is
            // no opposite sign as with the brush.
            for (CExposure* e : touched) DabBoth(e, d, r, p, true, 0.0f);
        }
        const double t = MP_UI_CalcTimeDifference(t0);
        std::printf("%6.4f ms Flat %d Brushes to MWeight, %d skipped\n", t, points, skipped);
        std::printf("%6.4f ms per Brush\n", points - skipped ? t / (points - skipped) : 0.0);
    } else if (paintEraseAct->isChecked()) {
        // A negative strength makes the painting function take weight away; an opacity of 1 gives
        // -0.03 per dab.
        const float strength = -(fBrushOpacity * 0.03f);
        for (const QPoint& point : PointList) {
            const SDab d = toDab(point);
            if (skip(d)) {
                ++skipped;
                continue;
            }
            DabBoth(painted, d, r, p, false, strength);
        }
        std::printf("%6.4f ms Erase %d Brushes to MWeight, %d skipped\n", MP_UI_CalcTimeDifference(t0), points,
                    skipped);
    } else {
        // Without a tool no map has changed, so the recalculation below is left out.
        return;
    }
    std::fflush(stdout);
    {
        HDRProgressThread progress(1, getProgressThreadDelay());
        // The change mark and the operator settings have to be set before HDR() runs, which then
        // works with the new weights. The progress display ends before the views are refreshed.
        m_pExposureSeries->HasStateChanged(true);
        TakeOperatorSettings();
        m_pExposureSeries->HDR(false);
        progress.Quit();
    }
    updateExposureDisplay(true, true, true);
}

// ---- whole-series operations -----------------------------------------------------------------------------------------

namespace {
// The safety question; true when the user said "Ja".
bool AskBeforeReplacingWeights(QWidget* parent, const QString& title, const QString& text)
{
    HDRMessageBox box(parent, QMessageBox::Question, title, text, QObject::tr("Ja"), QObject::tr("Nein"));
    box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    box.exec();
    return box.YesClicked();
}
}  // namespace

void HDRMainWindow::paintEraseFull()
{
    // The action serves as a push button: each way out unchecks it, so the next click finds it
    // checked again. A call with it unchecked is ignored.
    if (!paintFullEraseAct->isChecked()) return;
    if (m_pOptionsWindow->m_pAutoSafeBoxCheckBox && m_pOptionsWindow->m_pAutoSafeBoxCheckBox->isChecked() &&
        !AskBeforeReplacingWeights(this, tr("Weightmaps löschen"),
                                   tr("Sollen die aktuellen Gewichte wirklich gelöscht werden?"))) {
        paintFullEraseAct->setChecked(false);
        return;
    }
    // Reached either after a Ja or directly when the question is turned off in the options.
    // Without a series only the button is reset.
    if (m_pExposureSeries) ClearWeightsAndDeGhost(false, 1);
    paintFullEraseAct->setChecked(false);
}

void HDRMainWindow::paintDeGhostFull()
{
    if (!paintFullDeGhostAct->isChecked()) return;
    if (m_pOptionsWindow->m_pAutoSafeBoxCheckBox && m_pOptionsWindow->m_pAutoSafeBoxCheckBox->isChecked() &&
        !AskBeforeReplacingWeights(this, tr("automatische Geisterbildkorrektur"),
                                   tr("Sollen die aktuellen Gewichte wirklich gelöscht und durch eine automatische "
                                      "Geisterbildkorrektur ersetzt werden?"))) {
        paintFullDeGhostAct->setChecked(false);
        return;
    }
    // Same course as paintEraseFull, but the first argument asks for the de-ghosting that replaces
    // the erased weights.
    if (m_pExposureSeries) ClearWeightsAndDeGhost(true, 2);
    paintFullDeGhostAct->setChecked(false);
}

// ---- panorama painting ---------------------------------------------------------------------------------------------

void HDRMainWindow::paintPanoramaClicked()
{
    // Carries the action's state to the painter mode, which DabBoth reads for its repeats, and to
    // the operator dock. Both come before the forced update so that it sees the new state.
    MP_UI_SetPainterPanoramaMode(paintPanoramaAct->isChecked() ? 1 : 0);
    m_pHDROperatorDock->SetDeGhostPanoramaByState(paintPanoramaAct->isChecked());
    if (m_pExposureSeries) operatorUpdatedForced();
}

// The opposite direction to paintPanoramaClicked: the action follows the mode. If they already
// agree it returns early, which avoids a needless recalculation.
void HDRMainWindow::SetPaintPanoramaActionByMode()
{
    const bool on = MP_UI_GetPainterPanoramaMode() != 0;
    if (paintPanoramaAct->isChecked() == on) return;
    paintPanoramaAct->setChecked(on);
    if (m_pExposureSeries) operatorUpdatedForced();
}

// Sets action and mode together but, unlike paintPanoramaClicked, neither touches the operator
// dock nor recalculates. The return value is the state the action really took.
bool HDRMainWindow::SetPaintPanoramaButtonState(bool on)
{
    paintPanoramaAct->setChecked(on);
    MP_UI_SetPainterPanoramaMode(paintPanoramaAct->isChecked() ? 1 : 0);
    return paintPanoramaAct->isChecked();
}

// ---- the exposure dock's views ----------------------------------------------------------------------------------------

QPixmap HDRMainWindow::SeriesPicture()
{
    // Gives the weighted view while the paint toolbar is open and the plain HDR result otherwise;
    // without a series the pixmap is null. A colour without an exposure may pass a null pointer to
    // the weighted view.
    if (!m_pExposureSeries) return QPixmap();
    if (toolBarPaint && !toolBarPaint->isHidden() && m_pExposureSeriesDock) {
        return m_pExposureSeries->CreatePixmapWeighted(-1, -1, m_pImagePreview->GetWeightSliderValue(),
                                                       m_pExposureSeriesDock->GetExposureByWeightColor(0),
                                                       m_pExposureSeriesDock->GetExposureByWeightColor(1),
                                                       m_pExposureSeriesDock->GetExposureByWeightColor(2));
    }
    int w = 0, h = 0;
    unsigned short* hdr = GetActualHDRBuffer(&w, &h);
    QPixmap pixmap;
    CreatePixmap(pixmap, hdr, w, h);
    return pixmap;
}

// Works as a toggle: asking again for the exposure already shown in colour returns to the result
// image. If its weight map is shown instead, the view changes to colour.
void HDRMainWindow::displayExposureColour(CExposure* pExposure)
{
    // The series is asked before the pointer is used, so an exposure that has since been removed
    // is not touched.
    if (!pExposure || !m_pExposureSeries || !m_pExposureSeries->Exists(pExposure)) return;
    if (m_pDisplayedExposure == pExposure && m_bDisplayedExposureColour) {
        showResultImage();
    } else {
        m_pImagePreview->SetPixmap(pExposure->CreatePixmap(-1, -1));
        const QSize label = HistogramLabelSize();
        updateHistogramDisplay(pExposure, false, label.width(), label.height(), true);
        // Exposure and view flag form a pair that both display methods compare, so they must be
        // set together.
        m_pDisplayedExposure = pExposure;
        m_bDisplayedExposureColour = true;
        m_pExifDock->UpdateExif(pExposure);
    }
    updateDockWidgets(eExposureDock);
}

// Counterpart of displayExposureColour with the flag reversed: only a second request for the same
// weight map goes back to the result image.
void HDRMainWindow::displayExposureWeightmap(CExposure* pExposure)
{
    if (!pExposure || !m_pExposureSeries || !m_pExposureSeries->Exists(pExposure)) return;
    if (m_pDisplayedExposure == pExposure && !m_bDisplayedExposureColour) {
        showResultImage();
    } else {
        m_pImagePreview->SetPixmap(pExposure->CreatePixmapFromWeightmap(-1, -1));
        const QSize label = HistogramLabelSize();
        updateHistogramDisplay(pExposure, false, label.width(), label.height(), true);
        m_pDisplayedExposure = pExposure;
        m_bDisplayedExposureColour = false;
        m_pExifDock->UpdateExif(pExposure);
    }
    // Runs after both branches, since returning to the result also changes what the dock has to
    // show.
    updateDockWidgets(eExposureDock);
}
