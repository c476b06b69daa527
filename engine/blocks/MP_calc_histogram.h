// The histogram picture: a sampled 16-bit RGB image counted into luminance,
// red, green and blue histograms with one bin per picture column, smoothed,
// normalised and painted with a dotted grid into an ARGB picture (row stride
// in words). Runs on the calling thread.
#pragma once

// The five flags are on when non-zero; gridMode 1 draws the full grid, any
// other value only the frame. Returns 0; -2 for a null picture (nothing
// painted) or a null image (background and grid painted); -1 when the bins
// cannot be allocated (background and grid painted).
int MP_UI_calcHistogram(const unsigned short* image, unsigned int* picture, int stride, int imageWidth,
                        int imageHeight, int width, int height, int luminance, int red, int green, int blue,
                        int cumulative, int gridMode);

// A line of opaque pixels (components 0..255) from (x0, y0) towards (x1, y1),
// one pixel per unit of length and at most `height` pixels; pixels outside the
// W x H picture are skipped. 0, or -2 for a null picture.
int MP_lineToArgbPitchBuffer(unsigned int* picture, int stride, int width, int height, int red, int green, float x0,
                             float y0, float x1, float y1, int blue);
