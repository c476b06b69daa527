// Whole-picture measurements taken before a computation: average luminance,
// luminance minimum and maximum, the mean colour of a picture's border, the
// white value for white balance, and the luminance weights that suit a
// picture.
//
// Pictures are interleaved 16-bit RGB unless stated otherwise. Sizes passed as
// floats are truncated to integers. Luminance uses the current weights
// (MP_UI_GetLuminanzConvRGB). "Sampled" means columns 0, 4, 8, ... of rows
// 0, 4, 8, .... Every output pointer may be null (that output is skipped),
// except those of MP_UI_GetWhiteValue.
//
// Except for the threaded variant of MP_UI_SetLuminanceRGBFromBuffer these
// run on the caller's thread and touch no shared state, so the model's
// loader threads may call them concurrently.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// Mean luminance of the sampled pixels, 0..1 (fixed-point weights of 8 bits;
// the divisor is (h >> 2) * (w >> 2), the clamp bounds the result). Pictures
// narrower or lower than 4 pixels are divided by their number of samples.
float MP_UI_GetAverageLuminance(const uint16_t* rgb, float w, float h);
// The same value, the sampled rows summed in bands on all cores (each row's
// integer sum in its band, the rows then added in order as above).
float MP_MT_GetAverageLuminance(const uint16_t* rgb, float w, float h);
void MP_task_GetAverageLuminanceRows(TaskFuncParams tp);
// Mean luminance of all pixels, 0..1.
float MP_UI_GetAverageLuminanceFull(const uint16_t* rgb, float w, float h);
// Mean of each channel over all pixels, 0..1.
void MP_UI_GetAverageRGBFull(const uint16_t* rgb, float* r, float* g, float* b, float w, float h);
// Root mean square of (target - luminance) over the sampled pixels.
float MP_UI_GetAverageLuminanceDistance(const uint16_t* rgb, float w, float h, float target);

// Smallest and largest luminance of all pixels (14-bit fixed-point weights,
// divided by 65535 * 16384).
void MP_UI_GetMinMaxLuminance(const uint16_t* rgb, float* min, float* max, float w, float h);
// The same, the minimum taken over pixels of luminance above 0.
void MP_UI_GetMinMaxLuminanceNoBlack(const uint16_t* rgb, float* min, float* max, float w, float h);
// The smallest luminance not below fraction and the largest not above
// 1 - fraction.
void MP_UI_GetMinMaxLuminancePercent(const uint16_t* rgb, float* min, float* max, float fraction, float w,
                                     float h);
// Smallest and largest (R + G + B) / 196605 of all pixels.
void MP_UI_EstimateMinMaxLuminance(const uint16_t* rgb, float* min, float* max, float w, float h);

// Smallest (from 100,000,000) and largest (from 0) luminance of a float RGB
// picture (three floats per pixel).
float MP_GetMinLuminance(const float* rgbf, float w, float h);
float MP_GetMaxLuminance(const float* rgbf, float w, float h);

// Mean red, green and blue of the border of a 32-bit ARGB picture: up to 10
// rows and columns deep (a 25th of the size), sampled at every 4th pixel.
// A picture too small to have a border gives its overall mean colour.
void MP_UI_GetBorderColorFromBuffer(int w, int h, const uint32_t* argb, uint8_t* r, uint8_t* g, uint8_t* b);

// Mean of each channel over the sampled pixels, 0..1. A missing or empty
// picture gives neutral white (1, 1, 1).
void MP_GetWhiteValueFromPicture(const uint16_t* rgb, float* r, float* g, float* b, float w, float h);

// White value for white balance: the colour of the temperature when
// temperature >= 0, otherwise the squares of the picture's mean colour.
void MP_UI_GetWhiteValue(const uint16_t* rgb, float* r, float* g, float* b, float temperature, float w, float h);

// Chooses luminance weights that suit the picture (mid tones weigh most) and
// sets them; (1/3, 1/3, 1/3) when the picture gives no usable answer.
// threaded != 0 samples every 2nd pixel of every 2nd row in row bands on the
// thread pool (then only one band-scheduling computation may run), cut into
// MP_LuminanceSampleBands() bands whatever the thread count: the weights do
// not depend on it.
void MP_UI_SetLuminanceRGBFromBuffer(const uint16_t* rgb, int w, int h, int threaded);

void MP_task_SetLuminanceRGBFromBuffer(TaskFuncParams tp);

// The threaded form above in parts, for a pass that writes the picture and
// samples it while a row is still in the cache. Its bands are the plain row
// bands of MP_LuminanceSampleBands() bands over the picture's rows; a band
// adds, starting from zero sums, every 2nd row from its first one through
// MP_AddLuminanceRowSamples, in row order. The band sums, in band order,
// then set the weights through MP_UI_SetLuminanceRGBFromBandSums: the same
// weights as MP_UI_SetLuminanceRGBFromBuffer(rgb, w, h, 1).
struct MP_LumBandSums {
    float r, g, b, q;
};
int MP_LuminanceSampleBands();
void MP_AddLuminanceRowSamples(MP_LumBandSums* sums, const uint16_t* row, int w);
void MP_UI_SetLuminanceRGBFromBandSums(const MP_LumBandSums* sums, int bands);
// The weights MP_UI_SetLuminanceRGBFromBandSums would set, as they would be
// stored, without setting them.
void MP_LuminanceRGBFromBandSums(const MP_LumBandSums* sums, int bands, float* r, float* g, float* b);
// MP_UI_GetAverageLuminance with the given weights instead of the current ones.
float MP_GetAverageLuminanceWeighted(const uint16_t* rgb, float w, float h, float r, float g, float b);
// The same mean in parts, for threads that share the picture out: the
// sampled rows are 0 .. MP_AverageLuminanceSampleRows(h) - 1 (every 4th
// picture row); each part writes the integer sums of its sampled rows
// [first, end) to sums[first .. end - 1]; the sums of all of them, added in
// row order, then give the mean that MP_GetAverageLuminanceWeighted gives.
int MP_AverageLuminanceSampleRows(float h);
void MP_AverageLuminanceWeightedRowSums(const uint16_t* rgb, float w, float r, float g, float b, int first, int end,
                                        int64_t* sums);
float MP_AverageLuminanceFromRowSums(const int64_t* sums, float w, float h);
