/*
 * Applies the painted effects in place to a caller's picture, using the document's settings, and
 * hands out the stencil arrays.
 */
#include "SePa_PostProcessing.h"

#include "SePa_Document.h"
#include "painting/MP_calc_sepa_effects.h"
#include "stencildata.h"

void CSePa_PostProcessingPaint::CalcSPEffects(unsigned short* buffer, QSize size, unsigned short* hdr, int hdrWidth,
                                              int hdrHeight)
{
    if (!m_pDocument || !buffer || size.width() < 1 || size.height() < 1) {
        m_iLastResult = -2;
        return;
    }
    // Working on a copy keeps the document's own block free of the caller's pointers.
    SSePa_Data data = m_pDocument->Data();
    // An HDR picture of another size is replaced by the buffer itself.
    data.pHDRImage = hdr && hdrWidth == size.width() && hdrHeight == size.height() ? hdr : buffer;
    data.pSourceImage = buffer;
    data.pDestImage = buffer;
    data.iImageWidth = size.width();
    data.iImageHeight = size.height();
    // No brush area, so the whole picture is calculated.
    data.iBrushX = data.iBrushY = -1;
    data.fBrushSizeRel = 0.0f;
    m_iLastResult = MP_UI_CalcSPEffects(&data);
}

int CSePa_PostProcessingPaint::GetStencilRawData(const float* arrays[5]) const
{
    const SStencilRawData* raw = m_pStencils ? m_pStencils->GetStencilRawData() : nullptr;
    if (!raw) {
        // Clears all five entries, so none stays uninitialised when the count is 0.
        for (int i = 0; i < 5; ++i) arrays[i] = nullptr;
        return 0;
    }
    arrays[0] = raw->dstX;
    arrays[1] = raw->dstY;
    arrays[2] = raw->srcX;
    arrays[3] = raw->srcY;
    arrays[4] = raw->radius;
    return int(raw->count);
}
