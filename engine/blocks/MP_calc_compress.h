// Rearrangement of 16-bit RGB picture buffers before they are deflated into a
// project's data folder (byte planes, row deltas, 8 x 8 block DCT), and its
// inverse after reading them back.
#pragma once

#include <cstdint>

// Flag bits, any combination; project saves use 8, files without a save mode 3.
enum : int {
    MP_COMPRESS_BYTEPLANES = 1,
    MP_COMPRESS_ROWDELTA = 2,
    MP_COMPRESS_DCT = 4,
    MP_COMPRESS_DCT_ZIGZAG = 8,
};

// Both rearrange the w x h picture in place and return 0, or -1 when the
// working block cannot be allocated or the size is invalid; the buffer is then
// left exactly as it was, and the caller must neither store nor use it as a
// restored picture. The DCT stages are lossy: never run them on a buffer that
// is still in use — transform a copy.
int MP_UI_ConvertToCompress(uint16_t* buffer, int w, int h, int flags);
int MP_UI_ConvertFromCompress(uint16_t* buffer, int w, int h, int flags);

// Forward and inverse DCT of every complete 8 x 8 block of a w x h plane;
// positions outside complete blocks of dst are not written.
void Dct(const uint16_t* src, uint16_t* dst, int w, int h);
void IDct(const uint16_t* src, uint16_t* dst, int w, int h);
