// The repeated box blur of interleaved 16-bit RGB from a source picture into
// another, in tiles that a core keeps in its cache through every pass (see
// MP_calc_blur_tiles.cpp): the results of MP_MT_BlurUnsignedShort3InPlaceFrom.
#pragma once

#include <cstddef>
#include <cstdint>

// The most passes one tile takes.
constexpr int kTilePassLimit = 8;

// What a caller does with each finished stretch of result samples while it is
// still in the cache (in place; `count` samples of whole pixels).
typedef void (*MP_BlurRowFinish)(uint16_t* samples, size_t count);

// Blurs `source` into `out` (which must not be the source): K = size /
// passes, every pass along the rows and then down the columns. With `finish`
// every stretch of results is handed to it once written, so that a caller
// mapping the blurred picture need not read it once more.
// Returns 0 when blurred; 1 (nothing written) where tiles do not pay or do not
// apply (nothing to blur, the same picture, more passes than a tile takes, a K
// long against the tile the cache holds, fewer tiles than threads): the
// picture-wide drivers are the way then; -1 (nothing written) without working
// memory; -2 without either picture. Row segments of the tiles' column
// ranges are queued one by one on the band scheduler; a cancel pending before
// one starts leaves its part unwritten.
int MP_MT_BlurUnsignedShort3Tiles(int size, int passes, int width, int height, const uint16_t* source,
                                  uint16_t* out, MP_BlurRowFinish finish = nullptr);

// The working memory one tile may take (2 MiB unless set); sets it and
// returns the value before (tests use it to cut small pictures into tiles).
uint64_t MP_BlurTileBytes(uint64_t bytes);
