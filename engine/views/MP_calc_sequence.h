// Renderers of the sequence player and the texture lists: two frames of a
// series cross-faded and seen through their weight maps, the film strip of
// frame thumbnails, and the letterboxed thumbnail of an effect texture.
#pragma once

#include "core/MP_params.h"

// The sequence player's frame: frames A and B (16-bit RGB, frame size) with
// their weight maps and brush delta maps, cross-faded by fade (blendMode 1;
// otherwise a hard switch at 0.5) and shown through the weights with the share
// weightView 0..1: mode 0 over a checkerboard of the background colour, mode
// 1 as brightness, mode 2 the left half as checkerboard and the right as
// brightness; other modes draw nothing. Returns 0; -2 when a buffer is null.
int MP_UI_previewSequenceBlend(int frameWidth, int frameHeight, const unsigned short* frameA,
                               const unsigned short* weightsA, const short* deltasA, const unsigned short* frameB,
                               float fade, float weightView, const unsigned short* weightsB, const short* deltasB,
                               int viewWidth, int viewHeight, unsigned int* view, int mode, int blendMode);

// The film strip: thumbnails (frame width scaled to the strip height) spread
// from the left to the right edge over a W x H strip of grey 0x2E, with
// perforation rows along both edges; with blend, neighbouring frames are
// mixed by position. Returns 0; -1 when a working buffer cannot be
// allocated; -2 for a null picture or frame, an empty size or no frames (the
// picture is then left untouched).
int MP_UI_previewSequenceTimeline(int frameWidth, int frameHeight, int W, int H, int count,
                                  const unsigned short* const* frames, unsigned int* picture, int blend);

// The texture of a slot of the texture table letterboxed in a W x H view, drawn
// by the slot's type (0 grey from green, 1 colour with magenta as a
// checkerboard, 2 half contrast, 3 grey from red and green). Returns 1; 0 when
// the view or the texture's pixels are missing.
int MP_UI_previewTextureView(int W, int H, unsigned int* view, int slot);

// Band passes (view rows [first, end)).
void MP_task_UI_previewSequenceBlend(TaskFuncParams tp);
void MP_task_previewTextureView(TaskFuncParams tp);
