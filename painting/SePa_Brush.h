// One brush dab as the painter generates it: its diameter, where the pointer
// is in the view and in mask pixels, and the brush picture.
#pragma once

#include <QImage>

#include "QZ_Global.h"

struct SSePa_Brush {
    int iSize;            // diameter in pixels
    float fSizeRel;       // diameter / 1024, 0..1
    Helper::CPoint ptViewPos;
    Helper::CPoint ptImagePos;  // brush centre in mask pixels
    QImage imgBrush;      // 1024 x 1024 ARGB picture of the brush
    bool bValid;

    SSePa_Brush() { Reset(); }
    void Reset();
    void Set(const Helper::CPoint& viewPos, const Helper::CPoint& imagePos, int size, float sizeRel,
             const QImage& image);
    bool IsValid() const;
};
