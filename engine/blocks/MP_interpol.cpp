#include "blocks/MP_interpol.h"

using namespace MP_interpol_detail;

// The row weight is taken once; the column position accumulates dx after
// every pixel (not xstart + i * dx), as the alignment transforms expect.
void MP_line2D16intAlignToUShort(int w, int h, const unsigned short* src, unsigned short* row, float xstart,
                                 float dx, float y)
{
    const Axis Y = alignAxis(y, h);
    float x = xstart;
    for (int i = 0; i < w; ++i, row += 3, x += dx) {
        const Axis X = alignAxis(x, w);
        row[0] = (unsigned short)bilinear16(src, w, X, Y, 0);
        row[1] = (unsigned short)bilinear16(src, w, X, Y, 1);
        row[2] = (unsigned short)bilinear16(src, w, X, Y, 2);
    }
}

void MP_lineclip2D16intAlignToUShort(int w, int h, const unsigned short* src, unsigned short* row,
                                     float xstart, float dx, float y)
{
    const Axis Y = alignAxis(y, h);
    float x = xstart;
    for (int i = 0; i < w; ++i, row += 3, x += dx) {
        if (!(x - x == 0.0f))
            continue;
        const int ix = MP_truncToInt(x);
        if (ix < 0 || ix >= w)
            continue;
        const Axis X = alignAxis(x, w);
        row[0] = (unsigned short)bilinear16(src, w, X, Y, 0);
        row[1] = (unsigned short)bilinear16(src, w, X, Y, 1);
        row[2] = (unsigned short)bilinear16(src, w, X, Y, 2);
    }
}
