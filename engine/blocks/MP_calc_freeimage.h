// Parallel pixel moves between the engine's 16-bit RGB buffer (w x h pixels,
// interleaved R, G, B, top row first) and FreeImage bitmaps, whose rows are
// stored bottom-up: bitmap row i is buffer row h - 1 - i. The caller creates,
// loads and saves the bitmaps; these only move pixels, in row bands on the
// thread pool (one engine-core driver at a time).
//
// Every conversion checks the bitmap before it touches a pixel: its image
// type, its width and height (they must equal w and h) and, where a pitch is
// passed, that the pitch is the bitmap's own. Results: 0 done (also for an
// empty picture), -2 a null bitmap or buffer, -3 a bitmap that does not match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/MP_params.h"

struct FIBITMAP;

// 8-bit bitmap (3 or 4 bytes per pixel, blue, green, red) -> buffer: each byte
// b becomes b * 256. The pitch argument is not needed.
int MP_own_FreeImage_frombitmap(int w, int h, FIBITMAP* dib, int pitch, uint16_t* rgb);

// The same conversion in the luminance weights' sample bands (see
// MP_LuminanceSampleBands in blocks/MP_calc_stats.h), each band sampling its
// rows right after writing them: sums receives one entry per band, *bands
// their number (sums has room for 64). The buffer comes out as from MP_own_FreeImage_frombitmap;
// the sums as the threaded MP_UI_SetLuminanceRGBFromBuffer takes them from
// the converted buffer, without reading the picture a second time.
struct MP_LumBandSums;
int MP_own_FreeImage_frombitmapSampled(int w, int h, FIBITMAP* dib, uint16_t* rgb, MP_LumBandSums* sums,
                                       int* bands);

// Part of one band of that conversion on the calling thread, touching no
// shared state (several threads may each convert a picture of their own):
// buffer rows [first, end) of the band that starts at row bandFirst are
// written, and the band's rows among them (every 2nd from bandFirst) are
// added to *sums in row order. A band converted piece by piece in row order,
// *sums starting at zero, gives the band sums of the threaded conversion.
int MP_own_FreeImage_frombitmapSampledRows(int w, int h, FIBITMAP* dib, uint16_t* rgb, int bandFirst, int first,
                                           int end, MP_LumBandSums* sums);

// The same conversion of rows read straight from a file, not from a
// bitmap: `rows` rows of 8-bit red, green, blue bytes in file order (top row
// first, srcPitch bytes apart) become the 16-bit picture rows from dst on
// (w x 3 values each, packed). The first of them lies sinceBandFirst rows
// below the first row of its sampling band; the band's rows among them
// (every 2nd from the band's first) are added to *sums in row order, so a
// band read piece by piece in row order gives the same band sums. Touches
// no shared state. -2 for a null pointer, -3 for a negative count or width.
int MP_own_Rgb8RowsSampled(int w, const uint8_t* src, size_t srcPitch, int rows, uint16_t* dst, int sinceBandFirst,
                           MP_LumBandSums* sums);

// RGB16 bitmap -> buffer: each row copied unchanged.
int MP_own_FreeImage_fromrgb16(int w, int h, FIBITMAP* dib, int pitch, uint16_t* rgb);

// RGBF bitmap -> buffer. A pre-scan sets every negative or non-finite channel
// value of the bitmap to 0 and finds the range [smallest, largest]; each value
// then becomes ((v - smallest) / range)^e * 65535 with
// e = 1 / (HDR gamma + add), add = log(log(range) + 1) for ranges above 1.
int MP_own_FreeImage_fromrgbf(int w, int h, FIBITMAP* dib, int pitch, uint16_t* rgb);

// Buffer -> RGBF bitmap: each channel becomes (value / 65535)^gamma.
int MP_own_FreeImage_torgbf(int w, int h, FIBITMAP* dib, const uint16_t* rgb);

// Band tasks of the conversions (bitmap rows [first, end)).
void MP_taskown_FreeImage_frombitmap(TaskFuncParams tp);
// Buffer rows [first, end) of the sampling conversion.
void MP_taskown_FreeImage_frombitmapSampled(TaskFuncParams tp);
void MP_taskown_FreeImage_fromrgb16(TaskFuncParams tp);
void MP_taskown_FreeImage_fromrgbf(TaskFuncParams tp);
void MP_taskown_FreeImage_torgbf(TaskFuncParams tp);
