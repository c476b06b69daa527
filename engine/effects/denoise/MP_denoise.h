// The small rules of the denoise drivers that callers and tests share.
#pragma once

// Iterations of the iterative denoise: max(1, int(9 x + 1)), at most 10.
int MP_DenoiseIterationCount(float slider);
// Strength of iteration k of N from the base strength k0: k0 - k k0 / N.
float MP_DenoiseIterationStrength(float k0, int k, int N);

// Non-local means: the quality index q = int(9 Q + 0.1) held to 0..9.
int MP_DenoiseQualityIndex(float Q);
// Patch radius K and search radius L of a quality index per driver.
enum class MP_NlmVariant { LumHD, LumUHD, LumIterHD, LumClassHD, ChromaHD };
int MP_DenoisePatchRadius(MP_NlmVariant variant, int q);
int MP_DenoiseSearchRadius(MP_NlmVariant variant, int q);
// The smoothing parameter h of the luminance (factor 0.09) and chrominance
// (0.27) filters at strength s and preview scale f.
float MP_DenoiseLumSmoothing(float s, float f);
float MP_DenoiseChromaSmoothing(float s, float f);
// The class threshold int((h + 0.02) 65535) of the classified filter.
int MP_DenoiseClassThreshold(float h);
// Column blocks of the luminance filters on a picture `width` wide with n threads.
int MP_DenoiseColumnBlocks(MP_NlmVariant variant, int width, int n);

// Colour denoise: the radius (1, or a multiple of 4 up to 16) and its loop
// step (1 or 4) from the radius slider and the preview scale.
struct MP_Params;
int MP_DenoiseColorRadius(const MP_Params* params, int* step);
// Whether the colour denoise reports progress after stripe l (1-based):
// after stripes 1, 5, 9, ...
int MP_DenoiseColorStripeReport(int stripe);

// Gap fill: iterations N = int(9 x + 0.1) + 1 held to 1..10, and the
// threshold G (N - j) / N of iteration j.
int MP_DenoiseGapfillIterations(float slider);
float MP_DenoiseGapfillThreshold(float G, int j, int N);
// Doppler's window radius and the erosion/dilation iterations:
// int(9 x + 1.01) held to 1..10.
int MP_DenoiseWindowIterations(float slider);
