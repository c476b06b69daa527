// Colour and position controls: the colour circle (position <-> colour and its
// pictures), colour temperatures, the style colour field and the position box
// of the operator parameter control. Colours are floats 0..1, positions
// fractions 0..1 of a square (x right, y down); pictures are ARGB words
// (0xAARRGGBB) with a row stride in words. Everything runs on the calling
// thread.
#pragma once

// Colour circle: a disc of diameter 1 centred in the square, red at the top,
// hue rising clockwise; white in the centre, the purest colours halfway out,
// black at the rim and outside.
void MP_UI_PostoRGB(float* red, float* green, float* blue, float x, float y);
// The position of a colour on the circle, by a coarse and a fine search.
void MP_UI_RGBtoPos(float* x, float* y, float red, float green, float blue);

// The circle as a W x H picture, in colour or as grey of the given weights.
// 0, or -2 for a null picture.
int MP_UI_argb_paintColorCircle(unsigned int* picture, int width, int height, int stride);
int MP_UI_argb_paintColorCircleGreyscale(unsigned int* picture, int width, int height, int stride, float weightRed,
                                         float weightGreen, float weightBlue);

// Linear-light colour of a temperature in kelvin; null outputs are skipped.
void MP_UI_GetRGBFromTemperatur(float* red, float* green, float* blue, float temperature);
// A bar from the left to the right temperature with a marker column; returns
// the temperature at the marker, or -2 for a null picture.
float MP_UI_paintColorTemperatur(unsigned int* picture, int width, int height, int stride, float temperatureLeft,
                                 float temperatureRight, float marker);

// The style colour field (six hue segments across, fading to grey downwards)
// with a marker at (x, y); returns the colour there as 0xRRGGBB, 0x5F5F5F
// when there is no such pixel or no picture.
int MP_UI_paintStyleColorSelect(unsigned int* picture, int width, int height, int stride, int bright, float x,
                                float y);
// The grid point of the style field closest to a colour 0xRRGGBB.
void MP_UI_getStyleColorSelectPos(int gridWidth, int gridHeight, int colour, int bright, float* x, float* y);
