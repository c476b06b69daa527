// Fitting an image into a view of another shape (the letterbox), the crop
// tool's view and the shadow that keeps a burnt-in caption readable.
//
// The letterbox centres the image in the view at the largest size that fits;
// the rest of the view shows the background colour (MP_UI_GetBackgroundColor,
// opaque). Views are ARGB words (0xAARRGGBB), rows of W words.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// The fitted rectangle in view pixels: left and top inclusive, right and
// bottom exclusive.
struct MP_Letterbox {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The integer rule the renderers draw with (single precision, truncated):
// fitW = (int)(imageW * H / imageH); wider than the view -> full width, the
// height (int)(imageH * W / imageW) centred by integer halving; otherwise full
// height, fitW centred. Sides clamped to the view. An empty view or image
// gives the empty rectangle (0, 0, 0, 0).
MP_Letterbox MP_calcLetterbox(int viewWidth, int viewHeight, int imageWidth, int imageHeight);
// The same rule in single precision without truncation.
void MP_calcLetterboxFloat(int viewWidth, int viewHeight, int imageWidth, int imageHeight, float* left,
                           float* top, float* right, float* bottom);

// The background colour as an opaque word.
uint32_t MP_backgroundWord();

// The fitted rectangle as fractions of the view (left / W, top / H, right / W,
// bottom / H) through the pointers given (each may be null). Return 1. An
// empty view gives fractions 0.
int MP_UI_previewCompareViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                       float* left, float* top, float* right, float* bottom);
// The same with the float rule (the geometry painter).
int MP_UI_previewGeometryViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                        float* left, float* top, float* right, float* bottom);

// The crop window's view: the image letterboxed, the pixels outside the crop
// rectangle (cl, ct, cr, cb: fractions of the fitted image) as a flat,
// lightened grey. With left, top and right all given it only answers the
// letterbox fractions and draws nothing. Returns 1, or 0 (and -1 through each
// given pointer) when the view or the image is null.
int MP_UI_previewCropView(int W, int H, unsigned int* view, int imageWidth, int imageHeight,
                          const unsigned short* image, float cl, float ct, float cr, float cb, float* left,
                          float* top, float* right, float* bottom);

// Darkens the image pixels within 5 pixels of a caption (mask pixels whose red
// value is non-zero) so that the caption stays readable; caption pixels stay.
// The mask covers the clip rectangle, its origin at (clipLeft, clipTop); the
// text rectangle is widened by the radius and cut to the clip rectangle.
// Pixels outside the mask are left alone; null buffers or empty sizes change
// nothing.
void MP_UI_calcCropViewShadowedText(unsigned short* image, const unsigned short* mask, int imageWidth,
                                    int maskWidth, int maskHeight, int textLeft, int textRight, int textTop,
                                    int textBottom, int clipLeft, int clipRight, int clipTop, int clipBottom);

// Band passes (rows [first, end)).
void MP_task_previewCropView(TaskFuncParams tp);
void MP_task_calcCropViewShadowedText(TaskFuncParams tp);
