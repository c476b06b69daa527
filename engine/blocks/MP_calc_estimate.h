// Measurements of a finished 16-bit RGB picture that the automatic optimiser
// turns into slider values: sharpness, mean brightness, colourfulness, noise
// and coarse-scale contrast. None of them changes the picture.
#pragma once

float MP_UI_CalcOptimizeSharpenValue(int width, int height, int step, const unsigned short* pixels);
float MP_UI_CalcOptimizeGammaValue(int width, int height, const unsigned short* pixels);
float MP_UI_CalcOptimizeColorValue(int width, int height, const unsigned short* pixels);
float MP_UI_CalcOptimizeDeNoiseValue(int width, int height, const unsigned short* pixels, int step);
float MP_UI_CalcOptimizeContrastValue(int width, int height, const unsigned short* pixels);

// Immerkaer's 3 x 3 zero-sum noise mask on the channel sums R + G + B at (x, y);
// the caller keeps (x, y) one pixel inside the picture.
int MP_NoiseMask3x3(const unsigned short* p, int w, int x, int y);
