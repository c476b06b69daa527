// Resampling of a source region to a target size, the interpolation weight
// curve of the alignment samplers, and the preview size for a pixel budget.
//
// Every zoom function takes (source, destination, four ignored ints, dw, dh,
// dp, sw, sh, x0, y0, x1, y1): destination width, height and row pitch in
// pixels, source width (also its row pitch) and height, and the source region
// [x0, x1) x [y0, y1). Null buffers or a target size not above 0 leave the
// destination untouched. Source and destination must be different buffers.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// Interpolation weights x 16384 of a fractional position i / 65535; read by
// the alignment samplers. Rebuilt by MP_UI_CalcZoomTable.
extern int MP_izoomtable[65536];

// Builds MP_izoomtable for an interpolation type (1 linear, 2..6 steeper
// curves, anything else all 0) in bands on the band threads (so never from
// inside a band), prints one line and returns its length.
int MP_UI_CalcZoomTable(int type);

// Largest size with width x height within the megapixel budget (factor steps
// of 0.001); stores the factor as the engine's preview scaling factor.
void MP_UI_calcPreviewResolution(float* widthOut, float* heightOut, float* factorOut, float width,
                                 float height, float megapixels);
// The same size, the factor returned instead of stored (any thread).
float MP_PreviewResolution(float* widthOut, float* heightOut, float width, float height, float megapixels);

// 16-bit RGB: the method chosen by the scale (copy, bilinear, box average).
void MP_UI_zoomPreviewPicture(const unsigned short* source, unsigned short* destination, int, int, int, int,
                              float dw, float dh, float dp, float sw, float sh, float x0, float y0,
                              float x1, float y1);
void MP_MT_zoomPreviewPicture(const unsigned short* source, unsigned short* destination, int, int, int, int,
                              float dw, float dh, float dp, float sw, float sh, float x0, float y0,
                              float x1, float y1);
// Only destination rows [first, end) of MP_UI_zoomPreviewPicture (clipped to
// the destination): each row is independent of the others, so threads of
// their own may share one reduction and still give the banded result.
void MP_UI_zoomPreviewPictureRows(const unsigned short* source, unsigned short* destination, float dw, float dh,
                                  float dp, float sw, float sh, float x0, float y0, float x1, float y1, int first,
                                  int end);
// MP_MT_zoomPreviewPicture of the 16-bit picture that MP_own_FreeImage_frombitmap
// makes of an 8-bit bitmap (3 or 4 bytes per pixel, sw x sh), read from the
// bitmap itself: the same box sums (each byte counted as byte * 256), so the
// same preview, from half the memory. Only the box average is served this
// way; for a copy or a bilinear zoom, a bitmap of another kind or size, or a
// null pointer, nothing is written and the result is -1 (0: done).
struct FIBITMAP;
int MP_MT_zoomPreviewPictureFromBitmap8(FIBITMAP* bitmap, unsigned short* destination, float dw, float dh,
                                        float dp, float sw, float sh, float x0, float y0, float x1, float y1);
// The same on the calling thread, every destination row independent of the
// others, so the result equals the banded one; it touches no shared state,
// so several threads may each reduce a bitmap of their own.
int MP_UI_zoomPreviewPictureFromBitmap8(FIBITMAP* bitmap, unsigned short* destination, float dw, float dh,
                                        float dp, float sw, float sh, float x0, float y0, float x1, float y1);
// Only destination rows [first, end) of it (clipped to the destination),
// so that threads of their own may share one reduction.
int MP_UI_zoomPreviewPictureFromBitmap8Rows(FIBITMAP* bitmap, unsigned short* destination, float dw, float dh,
                                            float dp, float sw, float sh, float x0, float y0, float x1, float y1,
                                            int first, int end);
void MP_task_zoomPreviewPictureFromBitmap8(TaskFuncParams tp);
// Copy of an equal-size region; the nearest pixel otherwise.
void MP_UI_zoomPreviewPictureSimple(const unsigned short* source, unsigned short* destination, int, int, int,
                                    int, float dw, float dh, float dp, float sw, float sh, float x0,
                                    float y0, float x1, float y1);
// Bilinear, 14-bit fixed point.
void MP_UI_zoomPreviewPictureInterpolate(const unsigned short* source, unsigned short* destination, int, int,
                                         int, int, float dw, float dh, float dp, float sw, float sh,
                                         float x0, float y0, float x1, float y1);
void MP_MT_zoomPreviewPictureInterpolate(const unsigned short* source, unsigned short* destination, int, int,
                                         int, int, float dw, float dh, float dp, float sw, float sh,
                                         float x0, float y0, float x1, float y1);
// Box average over a half-open box of 2hx x 2hy source pixels.
void MP_UI_zoomPreviewPictureInterpolateLowQuantize(const unsigned short* source, unsigned short* destination,
                                                    int, int, int, int, float dw, float dh, float dp,
                                                    float sw, float sh, float x0, float y0, float x1,
                                                    float y1);
void MP_MT_zoomPreviewPictureInterpolateLowQuantize(const unsigned short* source, unsigned short* destination,
                                                    int, int, int, int, float dw, float dh, float dp,
                                                    float sw, float sh, float x0, float y0, float x1,
                                                    float y1);
// One-channel 16-bit maps: closed box average (2hx + 1 x 2hy + 1), and bilinear on bands.
void MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(const unsigned short* source, unsigned short* destination,
                                                      int, int, int, int, float dw, float dh, float dp,
                                                      float sw, float sh, float x0, float y0, float x1,
                                                      float y1);
void MP_MT_zoomWeightBufferInterpolate(const unsigned short* source, unsigned short* destination, int, int,
                                       int, int, float dw, float dh, float dp, float sw, float sh, float x0,
                                       float y0, float x1, float y1);
// Float RGB: the average of supersampled bilinear samples.
void MP_UI_zoomPreviewPictureInterpolateQuantize(const float* source, float* destination, int, int, int, int,
                                                 float dw, float dh, float dp, float sw, float sh, float x0,
                                                 float y0, float x1, float y1);

// Band passes of the threaded variants (destination rows [first, end)).
void MP_task_zoomPreviewPictureInterpolate(TaskFuncParams tp);
void MP_task_zoomPreviewPictureInterpolateLowQuantize(TaskFuncParams tp);
void MP_task_zoomWeightBufferInterpolate(TaskFuncParams tp);
