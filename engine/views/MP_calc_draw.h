// Small explanatory pictures and the primitives they are drawn with: handle
// squares, pixels and a dotted grid in 16-bit RGB pictures; the gradation
// spline; the before/after radar; the latitude-exponent, superquadric-kernel
// and HDR-sigmoid curves; and the tone-mapping edge-protection setter.
//
// Every picture has a width W, a height H and a row stride in pixels; 16-bit
// pictures hold three values per pixel, ARGB pictures one word 0xAARRGGBB.
// The primitives clip to the picture; the int-returning painters return 0, or
// -2 for a null picture (or a null input they read). All run on the calling
// thread.
#pragma once

// A handle square of radius r around (x, y), with x clamped to [1, W - 2] and
// y to [1, H - 2]: outermost ring 0x3FFF, inside 0xFFFF.
void MP_paintPoint(int x, int y, int W, int H, int stride, int radius, unsigned short* picture);
// The same laid over the picture with opacity 0..1 (8-bit share).
void MP_paintPointOpacity(int x, int y, int W, int H, int stride, int radius, float opacity,
                          unsigned short* picture);
// One pixel, when inside the picture.
void MP_paintPixel(int x, int y, int W, int H, int stride, unsigned short* picture, unsigned short red,
                   unsigned short green, unsigned short blue);

// A dotted grid of n x n cells (every second pixel of each line): the outer
// lines set to 0xBFFF, the inner ones blended halfway towards it. n <= 0
// draws nothing.
void MP_UI_paintGrid(unsigned short* picture, int W, int H, int stride, int n);

// The six-point gradation spline (points x at even, y at odd positions) over a
// 5 x 5 grid, tinted red (kind 1), green (2) or blue (3), with handles at the
// points. Values below 0 show blue, above 1 orange.
int MP_UI_paintGradationsSpline(unsigned short* picture, int W, int H, int stride, const float* points, int kind);

// The radar's empty picture: background colour with the divider.
int MP_UI_argb_clearRadarCompare(unsigned int* picture, int W, int H, int stride);
// A W x H window of the images around the position (fractions): the left half
// before, the right half after (mode 0) or the difference around grey 128
// (mode 1); other modes leave the picture unchanged. Darkened frame, divider
// and, with dashed, a dashed frame in the brightest line colour.
int MP_UI_argb_paintRadarCompare(unsigned int* picture, int W, int H, int stride, int imageWidth, int imageHeight,
                                 float x, float y, const unsigned short* before, const unsigned short* after, int mode,
                                 int dashed);

// The area under x^e, shaded by x, over grey 0x2E.
int MP_UI_argb_paintOptimizeLatitudeExponent(unsigned int* picture, int W, int H, int stride, float e);
// The same area in 16-bit grey, without background.
int MP_UI_paintOptimizeLatitudeExponent(unsigned short* picture, int W, int H, int stride, float e);
// The superquadric window of exponent e in white over grey 0x2E, with axes.
int MP_UI_argb_paintSuperquadricKernel(unsigned int* picture, int W, int H, int stride, float e);
// Only the shape, in 0xFFFF.
int MP_UI_paintSuperquadricKernel(unsigned short* picture, int W, int H, int stride, float e);
// The HDR sigmoid of control x (0..1) from bottom left to top right over a
// dotted 4 x 4 grid.
int MP_UI_argb_paintHDRsigmoidCurve(unsigned int* picture, int W, int H, int stride, float x);

// Stores the slider value s and sets the edge-protection exponent to
// 1 - 0.7 s^0.4.
void MP_UI_SetTMEdgeProtectExponentBySliderValue(float s);
