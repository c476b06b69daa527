// The preview size of the series and the geometric edits applied to every
// exposure at once. Each exposure is one job on the job pool; the series'
// sizes and buffers follow afterwards.
#include "exposureseries.h"

#include "alignmentthread.h"
#include "exposureblocks.h"
#include "openclmanager.h"

#include "core/MP_calc.h"
#include "core/MP_scratch.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_math.h"
#include "core/MP_paramrows.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"
#include "effects/tone/MP_tone_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Both stay 0 until SetPreviewViewSize is called, and RecalcPreviewSeries skips its fitting step
// for any view side of 150 or less, so the preview budget is then left as it was.
int s_viewWidth = 0;
int s_viewHeight = 0;

// One job of the type per exposure, run and waited for.
void runOnEveryExposure(const QVector<CExposure*>& exposures, EAlignmentType type,
                        void (*fill)(CAlignmentThread*, CExposure*, const void*) = nullptr,
                        const void* context = nullptr)
{
    CAlignmentScheduler scheduler(0);
    // The fill callback runs here, on the calling thread and before Process, so its context only
    // has to live as long as this call. An empty series queues nothing.
    for (int i = 0; i < exposures.size(); ++i) {
        CAlignmentThread* job = scheduler.Enqueue(type);
        job->m_pExposure = exposures[i];
        job->m_iIndex = i;
        if (fill)
            fill(job, exposures[i], context);
    }
    scheduler.Process();
}

} // namespace

void CExposureSeries::SetPreviewViewSize(int width, int height)
{
    // Only stores the size; previews follow it at the next RecalcPreviewSeries.
    s_viewWidth = width;
    s_viewHeight = height;
}

void CExposureSeries::RecalcPreviewSeries()
{
    // One exposure without a full picture stops the whole rebuild, before any setting or size has
    // changed.
    for (const CExposure* e : m_vExposures)
        if (!e->m_pusBuffer)
            return;
    // The all-ones value and zero both count as a series without a size.
    if (m_uiWidth == unsigned(-1) || m_uiHeight == unsigned(-1) || m_uiWidth == 0 || m_uiHeight == 0)
        return;

    const unsigned oldW = m_uiWidthPrev, oldH = m_uiHeightPrev;
    // Read before the resolution is calculated and written back right after it, so the factor in
    // force on entry survives even when the method returns early below.
    const float scaling = MP_UI_GetPreviewScalingFactor();
    const int viewW = s_viewWidth, viewH = s_viewHeight;
    const int mode = MP_UI_GetPreviewScaleMode();

    // The mode is also the divisor of the budget below, so it must be above zero here.
    if (mode > 0 && viewW > 150 && viewH > 150) {
        float w = float(m_uiWidth), h = float(m_uiHeight);
        // Bounded: the sizes shrink geometrically, so 20,000 steps reach any
        // picture down to a few pixels.
        for (int step = 0; step < 20000 && !(int(w) < viewW - 10 && int(h) < viewH - 10); ++step) {
            // One factor for both sides keeps the aspect ratio. A 6000 x 4000 picture in a 1000 x
            // 800 view stops at about 989 x 659, the first size below 990 x 790.
            w *= 0.999f;
            h *= 0.999f;
        }
        // Megapixels of the fitted size with each side divided by the mode and truncated. 989 x
        // 659 gives about 0.65 in mode 1; in mode 2 it gives 494 x 329, about 0.16, which the
        // clamp raises to 0.3.
        float budget = float(int(h / float(mode)) * int(w / float(mode))) / 1000000.0f;
        budget = std::clamp(budget, 0.3f, 2.5f);
        MP_UI_SetPreviewSize(budget);
        std::printf("%d,%d -> %d,%d\n", viewW, viewH, int(w), int(h));
    }

    float pw = 0.0f, ph = 0.0f, factor = 0.0f;
    MP_UI_calcPreviewResolution(&pw, &ph, &factor, float(m_uiWidth), float(m_uiHeight), MP_UI_GetPreviewSize());
    MP_UI_SetPreviewScalingFactor(scaling);
    // Compared after truncation to whole pixels, so a budget change too small to alter either side
    // costs no rebuild.
    if (unsigned(pw) == oldW && unsigned(ph) == oldH)
        return;

    std::printf("%s\nPreviews neu erzeugen: %u,%u -> %u,%u\n", std::string(61, '_').c_str(), oldW, oldH,
                unsigned(pw), unsigned(ph));
    const double t0 = MP_UI_GetActualTime();
    RecalcPreview();

    const CExposure* master = nullptr;
    for (const CExposure* e : m_vExposures)
        if (e->m_bMaster)
            master = e;
    std::printf("Using up to %d threads at 32BIT\n",
                MP_UI_getPossibleThreadsFromMemorySize(int(m_uiWidth), int(m_uiHeight), 0));
    // Synthetic exposures get their full picture recomputed from the master first, so that the
    // preview jobs queued afterwards find it up to date.
    for (CExposure* e : m_vExposures) {
        if (!e->m_bSynthetic)
            continue;
        MP_Params params;
        // Parameters that the two sliders below do not set stay zero.
        std::memset(&params, 0, sizeof(params));
        MP_ParamRowWriter(params)
            .slider(ReExposePictureRows::From, 0.5f)
            .slider(ReExposePictureRows::To, e->m_fExposureValue);
        // Without a master the launcher refuses the missing source and the
        // synthetic exposure keeps its old picture.
        OpenCLManager::getInstance()->executeKernel("MP_calcPixelReExposePicture", e->m_uiWidth, e->m_uiHeight,
                                                    master ? master->m_pusBuffer : nullptr, e->m_pusBuffer, 6, 6,
                                                    &params, -1, 0.0f, 0.0f, true, true);
    }
    runOnEveryExposure(m_vExposures, eRecalcPreview);
    std::printf("%11.4f ms build Preview exposure\n", MP_UI_CalcTimeDifference(t0));
}

// Common path of the four turns, which differ only in job type, label and whether width and height
// change places.
long CExposureSeries::Turn(int jobType, bool swapsSizes, const char* label)
{
    const double t0 = MP_UI_GetActualTime();
    MP_KeepBufferForPicture(m_uiWidth, m_uiHeight);
    std::printf("Using up to %d threads at 32BIT\n",
                MP_UI_getPossibleThreadsFromMemorySize(int(m_uiWidth) + 20, int(m_uiHeight) + 20, 6));
    runOnEveryExposure(m_vExposures, EAlignmentType(jobType));
    // Swapped only once all jobs have finished: a 4000 x 3000 series becomes 3000 x 4000. Flip and
    // Mirror keep the sizes.
    if (swapsSizes) {
        std::swap(m_uiWidth, m_uiHeight);
        std::swap(m_uiWidthPrev, m_uiHeightPrev);
    }
    std::printf("%11.4f ms %s\n", MP_UI_CalcTimeDifference(t0), label);
    return 0;
}

long CExposureSeries::RotateRight() { return Turn(eRotateRight, true, "RotateRight"); }
long CExposureSeries::RotateLeft() { return Turn(eRotateLeft, true, "RotateLeft"); }
long CExposureSeries::Flip() { return Turn(eFlip, false, "Flip"); }
long CExposureSeries::Mirror() { return Turn(eMirror, false, "Mirror"); }

// Crops every exposure to a rectangle whose right and bottom edges are exclusive: x1 = 100 and x2
// = 1100 give a width of 1000, and x2 may equal the full width. A refused rectangle returns 0,
// just as a finished crop does.
long CExposureSeries::Resize(int x1, int y1, int x2, int y2, bool flag)
{
    // A rectangle outside the picture or empty would leave the series with
    // sizes its exposures do not have.
    if (x1 < 0 || y1 < 0 || x2 <= x1 || y2 <= y1 || unsigned(x2) > m_uiWidth || unsigned(y2) > m_uiHeight)
        return 0;
    const double t0 = MP_UI_GetActualTime();
    MP_KeepBufferForPicture(m_uiWidth, m_uiHeight);

    struct Rect {
        int x1, y1, x2, y2;
    } rect{x1, y1, x2, y2};
    // The lambda captures nothing because it must convert to a plain function pointer; the
    // rectangle reaches it through the context argument instead.
    runOnEveryExposure(m_vExposures, flag ? eResizeWithPreview : eResize,
                       [](CAlignmentThread* job, CExposure*, const void* c) {
                           const Rect& r = *static_cast<const Rect*>(c);
                           job->m_iX1 = r.x1;
                           job->m_iY1 = r.y1;
                           job->m_iX2 = r.x2;
                           job->m_iY2 = r.y2;
                       },
                       &rect);

    m_uiWidth = unsigned(x2 - x1);
    m_uiHeight = unsigned(y2 - y1);
    // Only a block that already exists is replaced, and it takes its dimensions from the members
    // just updated.
    if (m_pusBuffer)
        exposureblocks::replaceBlock(m_pusBuffer, m_uiWidth, m_uiHeight, 3);
    // The display scratch must hold the new full size.
    EnsureRGBA(m_uiWidth, m_uiHeight);

    float pw = 0.0f, ph = 0.0f, factor = 0.0f;
    // The preview size is derived anew from the cropped size under the current budget, and must be
    // stored before the preview block is replaced.
    MP_UI_calcPreviewResolution(&pw, &ph, &factor, float(m_uiWidth), float(m_uiHeight), MP_UI_GetPreviewSize());
    m_uiWidthPrev = unsigned(pw);
    m_uiHeightPrev = unsigned(ph);
    if (m_pusBufferPrev)
        exposureblocks::replaceBlock(m_pusBufferPrev, m_uiWidthPrev, m_uiHeightPrev, 3);
    std::printf("CExposureSeries::Resize: %f ms\n", MP_UI_CalcTimeDifference(t0));
    return 0;
}
