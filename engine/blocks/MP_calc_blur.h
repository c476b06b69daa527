// The engine's blur: a box filter run separably (a horizontal pass into an
// intermediate image, then a vertical pass into the destination) with running
// sums, so its cost per pixel does not depend on the radius. Repeating it a
// few times gives a smooth, nearly Gaussian blur.
//
// One pass of one direction replaces every sample by the mean of the 2K
// samples at positions x - K + 1 .. x + K (an even window that reaches one
// sample further forward than backward). Edges are replicated, except in the
// "NoClip" variants, which wrap around (360-degree panoramas, tiling textures).
//
// 16-bit layouts keep 32-bit running sums and normalise with
// ((65536 / 2K) * (S >> 8)) >> 8; float layouts keep float sums. K is kept
// below 16384 for the 16-bit layouts (so the sums cannot overflow) and at
// least 1 (a one-pixel-wide image is blurred along its columns only).
//
// Results: 0 (also when nothing had to be done: K <= 0, passes < 1, an empty
// image), -1 when a working buffer cannot be allocated or its size exceeds the
// engine's allocation limit (the destination is then unchanged), -2 for a
// null source or destination. Source and destination may be the same buffer;
// every pass reads the source afresh, so in place each pass blurs the result
// of the previous one. sourceBytes is not read; tempBytes is the byte size of
// one intermediate pixel (never less than the layout's own is used).
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// ---- threaded drivers: K = size / passes; bands on the thread pool ----------------
int MP_MT_BlurUnsignedShortBufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                            uint16_t* destination, int sourceBytes, int tempBytes);
// The same on the engine's scratch buffer as intermediate (left allocated).
int MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(int size, int passes, int width, int height, uint16_t* source,
                                                   uint16_t* destination, int sourceBytes, int tempBytes);
int MP_MT_BlurSignedShortBufferKernelSize(int size, int passes, int width, int height, int16_t* source,
                                          int16_t* destination, int sourceBytes, int tempBytes);
// Interleaved 16-bit RGB.
int MP_MT_BlurUnsignedShort3BufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                             uint16_t* destination, int sourceBytes, int tempBytes);
// Interleaved 16-bit RGB, only the first and third channel; the destination's
// second channel keeps its value.
int MP_MT_BlurUnsignedShort3RBBufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                               uint16_t* destination, int sourceBytes, int tempBytes);
// Interleaved 16-bit RGB in place, with the results of
// MP_MT_BlurUnsignedShort3BufferKernelSize(size, passes, width, height,
// picture, picture, 6, 6) but without a picture-sized intermediate: rows are
// blurred through a copy of the row, columns through a ring of the last
// min(K + 1, height) original rows.
int MP_MT_BlurUnsignedShort3InPlace(int size, int passes, int width, int height, uint16_t* picture);
// The same blur of `source` into `picture`, with the results of copying the
// source into the picture and blurring it in place, but without the copy: the
// first pass across reads the source's rows. Where tiles pay, the picture is
// blurred in cache-sized tiles instead (MP_calc_blur_tiles.h; the same
// results). Where nothing is to be blurred the source is copied (in row
// bands). -2 without either picture.
int MP_MT_BlurUnsignedShort3InPlaceFrom(int size, int passes, int width, int height, const uint16_t* source,
                                        uint16_t* picture);
// A 16-bit single-channel map (weight maps) in place, with the results of
// MP_MT_BlurUnsignedShortBufferKernelSize(size, passes, width, height, map,
// map, 2, 2) but without a picture-sized intermediate. While K is short
// against the band width (or on one band), column bands blur each row across
// on the way down their columns and write every row once; otherwise the rows
// go across in row bands and down in column bands, both in place. The working
// memory (a ring of rows, never more than the map, and a few rows per band) is
// the engine's scratch buffer, left allocated for the next map.
int MP_MT_BlurUnsignedShortMapInPlace(int size, int passes, int width, int height, uint16_t* map);
// `count` maps of one size, each with the results of the call above. Where a
// map's K is long against a column band and there are maps enough, each
// thread takes whole maps and goes down each once a pass; otherwise the maps
// are blurred one after the other on all threads. A missing (null) map is
// passed over and makes the result -2, the others are still blurred. -1 when
// working memory cannot be had: on the way of whole maps all maps are then
// untouched; one after the other, every map that can be is blurred and the
// first failure is returned.
//
// With `firstAcrossDone` the caller has already blurred every row of every map
// across for the first pass (MP_BlurMapRowAcross); the maps then go as one
// after the other, each starting with the first pass's sweep down, but the
// bands of every map of a step go to the threads together (in groups of maps
// whose working memory stays within MP_BlurMapsGroupBytes; one map a group
// where that much cannot be had). Without the working memory of one map the
// result is -1 and every map is untouched. Only right where
// MP_BlurMapsGoAcrossFirst holds for the same arguments (other ways blur
// across and down together).
int MP_MT_BlurUnsignedShortMapsInPlace(int size, int passes, int width, int height, uint16_t* const* maps,
                                       int count, bool firstAcrossDone = false);
// True when the call above, with the same sizes and the current thread count,
// blurs the maps one after the other, each first across in row bands and then
// down: the first across step is then a pass over whole rows that a caller
// going over the rows anyway may take on and so spare the maps one sweep.
bool MP_BlurMapsGoAcrossFirst(int size, int passes, int width, int height, int count);
// The working memory the maps blurred together may take (64 MiB unless set);
// sets it and returns the value before.
uint64_t MP_BlurMapsGroupBytes(uint64_t bytes);
// The first pass's across step of those drivers on one row of a map, in place;
// `copy` holds `width` samples. Nothing happens where they would not blur.
void MP_BlurMapRowAcross(int size, int passes, int width, uint16_t* row, uint16_t* copy);
// The colour-map twin of the 16-bit RGB blur (identical results), with its own
// pass-variable block.
int MP_MT_BlurColmap(int size, int passes, int width, int height, uint16_t* source, uint16_t* destination,
                     int sourceBytes, int tempBytes);
// Float RGB: the horizontal pass stores raw sums, the vertical pass scales by
// (1 / 2K) / 2K. No clamping.
int MP_MT_BlurFloat3BufferKernelSize(int size, int passes, int width, int height, float* source, float* destination,
                                     int sourceBytes, int tempBytes);

// Band tasks of the threaded drivers. A horizontal task blurs the rows
// [first, end); a vertical task blurs column band `index` of `count` (columns
// index * width / count up to (index + 1) * width / count). They read their
// pass variables through `vars`:
struct MP_BlurVars {
    int width;
    int height;
    int K;            // half-width of this pass
    const void* src;  // pass source (16-bit or float samples of the layout)
    void* dst;        // pass destination
    void* sums;       // vertical passes: one running sum per sample of a row
                      // (int32 for 16-bit layouts, float otherwise)
};
void MP_hor_BlurUnsignedShortBufferKernelSize(TaskFuncParams tp);
void MP_vert_BlurUnsignedShortBufferKernelSize(TaskFuncParams tp);
void MP_hor_BlurSignedShortBufferKernelSize(TaskFuncParams tp);
void MP_vert_BlurSignedShortBufferKernelSize(TaskFuncParams tp);
void MP_hor_BlurUnsignedShort3BufferKernelSize(TaskFuncParams tp);
void MP_vert_BlurUnsignedShort3BufferKernelSize(TaskFuncParams tp);
void MP_hor_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams tp);
void MP_vert_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams tp);
void MP_hor_BlurColmap(TaskFuncParams tp);
void MP_vert_BlurColmap(TaskFuncParams tp);
void MP_hor_BlurFloat3BufferKernelSize(TaskFuncParams tp);
void MP_vert_BlurFloat3BufferKernelSize(TaskFuncParams tp);

// ---- single-threaded drivers: touch only their arguments, may run concurrently -------
int MP_BlurUnsignedShortBufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                         uint16_t* destination, int sourceBytes, int tempBytes);
int MP_BlurUnsignedShort3BufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                          uint16_t* destination, int sourceBytes, int tempBytes);
// Float layouts scale each direction by 1 / (K * 2); the vertical result is
// raised to 0 when negative.
int MP_BlurFloatBufferKernelSize(int size, int passes, int width, int height, float* source, float* destination,
                                 int sourceBytes, int tempBytes);
int MP_BlurFloat3BufferKernelSize(int size, int passes, int width, int height, float* source, float* destination,
                                  int sourceBytes, int tempBytes);

// Radius and passes from the parameter block's BoxBlurRows (MP_blocks_rows.h):
// K = (int)(Radius / Passes), passes = (int)Passes (0 or less: nothing is written).
int MP_BlurUnsignedShortBuffer(int width, int height, uint16_t* source, uint16_t* destination, int sourceBytes,
                               int tempBytes, MP_Params* params);
int MP_BlurSignedShortBuffer(int width, int height, int16_t* source, int16_t* destination, int sourceBytes,
                             int tempBytes, MP_Params* params);
// Wrapped in both directions (positions modulo width and height).
int MP_BlurUnsignedShortBufferNoClip(int width, int height, uint16_t* source, uint16_t* destination,
                                     int sourceBytes, int tempBytes, MP_Params* params);
int MP_BlurSignedShortBufferNoClip(int width, int height, int16_t* source, int16_t* destination, int sourceBytes,
                                   int tempBytes, MP_Params* params);
