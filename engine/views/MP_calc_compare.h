// Compare views: two images of the same size in one letterboxed view, divided
// along a line through two points, with optional cross-hatching of chosen
// luminances, a grey option for the left side, a side swap and the HDR display
// gamma per side; and the luminance bar shown beneath it.
//
// Divider points are fractions of the fitted image; the upper one is taken as
// the first. Highlight types (lum1 <= lum2 are the bar's handle positions
// 0..1): 0 none; 1 narrow bands around lum1 and lum2; 2 the range between
// them; 3 the range outside them.
#pragma once

#include "core/MP_params.h"

// The half width of a type-1 band, as the single-precision constant 1/22.
#define MP_COMPARE_BAND 0.0454545468f

// Returns 1; 0 (nothing drawn) when the view, an image or the split table is
// missing.
int MP_UI_previewCompareViewLumMode(int W, int H, unsigned int* view, int imageWidth, int imageHeight,
                                    const unsigned short* first, float x1, float y1, float x2, float y2,
                                    float lum1, float lum2, const unsigned short* second, int gammaFirst,
                                    int gammaSecond, int swap, int type, int colour);
// The same view with zoneCount equal luminance zones, zone k highlighted when
// bit (k mod 32) of zoneMask is set.
int MP_UI_previewCompareView(int W, int H, unsigned int* view, int imageWidth, int imageHeight,
                             const unsigned short* first, float x1, float y1, float x2, float y2,
                             const unsigned short* second, int gammaFirst, int gammaSecond, int swap, int zoneCount,
                             unsigned int zoneMask, int colour);
// The grey luminance scale with ten ticks and diagonal stripes of period 6
// (shifted by phase) over the highlighted values. Returns 1; 0 for a null bar
// or an empty size.
int MP_UI_previewCompareViewBarLumMode(int W, int H, unsigned int* bar, int type, int phase, float lum1,
                                       float lum2);

// Band pass of the view (view rows [first, end)).
void MP_task_previewCompareView(TaskFuncParams tp);
