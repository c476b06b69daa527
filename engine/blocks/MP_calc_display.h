// Conversion of the engine's 16-bit buffers into 32-bit display pictures:
// words 0xAARRGGBB in native byte order (a row of words is directly a QImage
// of format ARGB32). A 16-bit channel is shown by its high byte; nothing is
// rounded. Every converter runs one band pass and returns when it is done.
#pragma once

#include "core/MP_params.h"

// Whole 16-bit RGB image to opaque ARGB of the same size. Null buffers or an
// empty size convert nothing.
void MP_UI_ConvertRGB48toARGB8888(int width, int height, const unsigned short* source, unsigned int* destination);

// The rectangle [x0, x1) x [y0, y1) of a one-channel 16-bit map (clamped to
// the map) to the top left of the destination, through a 256-entry table
// indexed by the value's high byte. The rectangle is cut to the destination
// size. Null buffers or an empty size of either picture convert nothing.
//
// Grey through the gamma table (gamma clamped to [0.001, 1e9]); with
// greyAlpha the grey value is also the alpha, so black is transparent. The
// table is written to the first 256 entries of MP_itemp_table.
void MP_MT_ConvertRGB16toARGB8888(int sourceWidth, int sourceHeight, int x0, int y0, int x1, int y1, float gamma,
                                  int destinationWidth, int destinationHeight, const unsigned short* source,
                                  unsigned int* destination, int greyAlpha);
// High-value palette: black to dark yellow, then yellow to red; with
// alphaRamp the alpha is the index.
void MP_MT_ConvertRGB16toARGB8888_Hi(int sourceWidth, int sourceHeight, int x0, int y0, int x1, int y1,
                                     int destinationWidth, int destinationHeight, const unsigned short* source,
                                     unsigned int* destination, int alphaRamp);
// Signed palette around 0x8000: blue over violet to black below, black over
// yellow to red above; with alphaRamp the alpha grows with the distance from
// the zero point.
void MP_MT_ConvertRGB16toARGB8888_HiLo(int sourceWidth, int sourceHeight, int x0, int y0, int x1, int y1,
                                       int destinationWidth, int destinationHeight, const unsigned short* source,
                                       unsigned int* destination, int alphaRamp);

// Band passes (rows [first, end)).
void MP_task_ConvertRGB48toARGB8888(TaskFuncParams tp);
void MP_task_ConvertRGB16toARGB8888(TaskFuncParams tp);
void MP_task_ConvertRGB16toARGB8888_Hi(TaskFuncParams tp);
void MP_task_ConvertRGB16toARGB8888_HiLo(TaskFuncParams tp);
