// Plain single-threaded statements of the sharpening and local contrast
// effects, written from their arithmetic alone (no effect-frame code): the
// tests compare the drivers against them bit for bit. Each returns the
// effect's full-pass colour and its fast-pass pixel through the shapes of
// fxtest::reference, so the frame's blend and geometry come from there.
#pragma once

#include <cstdint>
#include <vector>

#include "EffectFixture.h"
#include "core/MP_calc.h"

namespace sharpref {

using fxtest::Image;

// The controls as the drivers read them.
float slider(float v);    // non-finite as 0
float fraction(float v);  // slider held to 0..1

// r0 = trunc(C * p0 * psf * ukm), held to 0..500.
int pixelRadius(float C, const MP_Params& p, int row = 0);
// Loop step and stepped radius.
void loopRadius(int r0, const MP_Params& p, int& r, int& v);
// The half-widths a driver of radius r walks: the launcher's rows for
// `kernel`, the rows beyond its radius from the outline of radius r.
void driverWindow(const char* kernel, MP_Params& p, int r);

// The luminance plane (colour map when given, else the fixed weights).
std::vector<uint16_t> plane(const Image& src, int w, int h, const MP_Params& p, const Image* colmap);
// Mask curve table of spline row `row`.
std::vector<float> maskTable(const MP_Params& p, int row);

enum class Local { Contrast, Contour, Glare, ColourContrast };
// The local family's result for the block p (after the launcher's fields),
// with panorama and the colour map (contrast only) as given.
Image local(Local kind, const Image& src, int w, int h, const MP_Params& p, bool panorama, const Image* colmap);

// "Schärfen" (blend row 2, geometry row 3) and the sub-sharpening kernel.
Image sharpen(const Image& src, int w, int h, const MP_Params& p, bool panorama);
Image subSharpen(const Image& src, int w, int h, const MP_Params& p, bool panorama);

// The non-local mean sharpeners (HD: uhd = false).
Image hdLum(bool uhd, const Image& src, int w, int h, const MP_Params& p);

// The edge enhancers: 0 Kantenverstärker, 1 Farbton, 2 künstlerisch.
Image enhance(int kind, const Image& src, int w, int h, const MP_Params& p, bool panorama);

// The gradient map of radius R and exponent P (inverted: 1 - D).
std::vector<uint16_t> gradientMap(const Image& src, int w, int h, const MP_Params& p, int R, float P, bool inverted);
// "Schärfen HD Gradient".
Image gradientHD(const Image& src, int w, int h, const MP_Params& p, bool panorama);

// "Schärfen Chrominance (HD)".
Image hdChroma(const Image& src, int w, int h, const MP_Params& p);

// "Bewegungsunschärfe reduzieren".
Image motion(const Image& src, int w, int h, const MP_Params& p, bool panorama);

// "adaptive Bildschärfe".
Image adaptive(const Image& src, int w, int h, const MP_Params& p);

// "Verwacklungen reduzieren" (inPlace: source and destination one picture).
Image shake(const Image& src, int w, int h, const MP_Params& p, bool inPlace);

}  // namespace sharpref
