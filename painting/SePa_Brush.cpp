/*
 * Fills and checks a brush dab and copies image size, mask size and dab into the calculation's
 * data block.
 */
#include "SePa_Brush.h"

#include "painting/MP_calc_sepa_data.h"

void SSePa_Brush::Reset()
{
    iSize = 0;
    fSizeRel = 0.0f;
    // Negative coordinates mark a missing position; IsValid rejects them.
    ptViewPos = Helper::CPoint(-1, -1);
    ptImagePos = Helper::CPoint(-1, -1);
    imgBrush = QImage();
    bValid = false;
}

void SSePa_Brush::Set(const Helper::CPoint& viewPos, const Helper::CPoint& imagePos, int size, float sizeRel,
                      const QImage& image)
{
    Reset();
    ptViewPos = viewPos;
    ptImagePos = imagePos;
    iSize = size;
    // Keeps the relative size in range: 1.5 becomes 1.0.
    fSizeRel = Helper::MathClamp(sizeRel, 0.0f, 1.0f);
    imgBrush = image;
    // Says only that Set ran; IsValid still rejects a zero size or a null picture.
    bValid = true;
}

bool SSePa_Brush::IsValid() const
{
    return bValid && iSize > 0 && fSizeRel > 0.0f && ptViewPos.x() >= 0 && ptViewPos.y() >= 0 &&
           ptImagePos.x() >= 0 && ptImagePos.y() >= 0 && !imgBrush.isNull();
}

// ---- the block's setters that take the painter's types -----------------------------------

void SSePa_Data::SetImageResolution(const Helper::CSize& size)
{
    iImageWidth = size.width();
    iImageHeight = size.height();
}

void SSePa_Data::SetMaskResolution(const Helper::CSize& size)
{
    iMaskWidth = size.width();
    iMaskHeight = size.height();
}

void SSePa_Data::SetBrush(const SSePa_Brush& brush)
{
    // The position is the one in mask pixels, not the view's, and it is copied without asking
    // IsValid.
    iBrushX = brush.ptImagePos.x();
    iBrushY = brush.ptImagePos.y();
    fBrushSizeRel = brush.fSizeRel;
}
