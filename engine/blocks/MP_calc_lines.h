// Straight lines drawn into an interleaved 16-bit RGB image: a plain one-pixel
// line, a line blended with an opacity and a line three pixels wide. The
// position picker and the stencil painter draw their rays, crosses and arrows
// with them.
//
// A line from (x0, y0) to (x1, y1) (pixel (i, j) covers [i, i + 1) x [j, j + 1))
// is sampled at the centres of its whole unit steps: (int)length samples at
// start + (i + 0.5) * direction; a line shorter than one pixel draws nothing, a
// line of length 0 draws its start pixel. Samples outside the image are
// skipped one by one. Colours are stored as unsigned 16-bit values (-1 is
// 65535). Each returns -2 for a null image, otherwise 0.
#pragma once

#include <cstdint>

int MP_lineToBuffer(uint16_t* image, int width, int height, int red, int green, int blue, float x0, float y0,
                    float x1, float y1);

// channel = (int)(channel * (1 - opacity) + colour * opacity), single
// precision; the opacity is not clamped, the stored value is kept within
// 0..65535.
int MP_lineToBufferOpacity(uint16_t* image, int width, int height, int red, int green, int blue, float x0,
                           float y0, float x1, float y1, float opacity);

// Sets the 3 x 3 block around every sample pixel (positions inside the image).
int MP_lineToBuffer3x3(uint16_t* image, int width, int height, int red, int green, int blue, float x0, float y0,
                       float x1, float y1);
