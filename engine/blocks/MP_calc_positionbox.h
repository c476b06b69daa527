// The picture of the position control of the operator pages: a point, a line,
// a triangle, a gradation spline or a colour, over an optional thumbnail.
#pragma once

// values: point (x, y); line (x0, y0, x1, y1); triangle (x0, y0, .. x2, y2);
// spline six points (x0, y0) .. (x5, y5); colour (x, y, r, g, b) — positions
// as fractions of the box, colours 0..1. Exactly one shape flag is set.
// Returns 0, or -2 without picture or scratch memory.
int MP_UI_positionBox(int imageWidth, int imageHeight, const unsigned short* image, int W, int H,
                      unsigned int* picture, const float* values, int backgroundRed, int backgroundGreen,
                      int backgroundBlue, int fillFlag, int imageFlag, int pointFlag, int lineFlag, int triangleFlag,
                      int splineFlag, int colourFlag, int pointStyle, int curveKind, int diagonalFlag);
