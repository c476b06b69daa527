// Exposure and weight-map views: a region of an exposure, of its weight map,
// or of an exposure seen through up to three weight maps, drawn into an ARGB
// picture (words 0xAARRGGBB) of a given size, with the optional clipping
// display and HDR display gamma; and the magnifier's pixel grid.
//
// Region views map the source rectangle x0..x1, y0..y1 (source pixels) onto
// the whole W x H picture; the destination stride (in words) and the source
// row length (source width) are given separately. Columns step in 14-bit
// fixed point, rows in single precision. Sampled positions outside the
// source read its nearest edge pixel. Missing buffers or empty sizes draw
// nothing.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// The luminance limits of the clipping display, on s = R + 2G + B:
// luminance s >> 2 above 0xDFFF shows yellow to red, at 0x1FFF or below blue
// to violet, in between grey s >> 10.
inline uint32_t MP_clippingColor(uint32_t r, uint32_t g, uint32_t b)
{
    const uint32_t s = r + 2 * g + b;
    const uint32_t lum = s >> 2;
    if (lum > 0xDFFF)
        return 0xFF000000u | 255u << 16 | (2047u - (s >> 7)) << 8;
    if (lum > 0x1FFF) {
        const uint32_t grey = s >> 10;
        return 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
    return 0xFF000000u | (s >> 7) << 16 | 255u;
}

// Rewrites entries 0..65535 of MP_itemp_table with the HDR display gamma
// curve of MP_UI_GetHDRGammaValue(): entry v = (int)((v / 65535)^g * 65535).
void MP_buildHDRGammaTable();

// Each channel's high byte.
void MP_UI_previewColorSimple(const unsigned short* source, unsigned int* destination, float W, float H,
                              float stride, float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                              float y1);
// With the clipping display while MP_UI_GetLimitPixelMode() is non-zero
// (gamma then ignored); otherwise the high bytes, through the HDR display
// gamma when gamma is non-zero.
void MP_UI_previewColor(const unsigned short* source, unsigned int* destination, int gamma, float W, float H,
                        float stride, float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                        float y1);
// Grey of (weight + 2 * MP_mwtemp_table[delta + 32768]) >> 8, held at 0..255.
void MP_UI_previewWeightmap(const unsigned short* weights, const short* deltas, unsigned int* destination,
                            float W, float H, float stride, float sourceWidth, float sourceHeight, float x0,
                            float y0, float x1, float y1);
// The exposure with weight map k shown in channel k (red, green, blue) at an
// opacity 0..1 (the weights' share); absent maps give weight 0, absent delta
// maps leave their weights unchanged.
void MP_UI_previewWeightmapFusion(int W, int H, int stride, int sourceWidth, int sourceHeight,
                                  const unsigned short* source, float x0, float y0, float x1, float y1,
                                  float opacity, const unsigned short* weights1, const unsigned short* weights2,
                                  const unsigned short* weights3, const short* deltas1, const short* deltas2,
                                  const short* deltas3, unsigned int* destination, int gamma);

// Magnifier: columns x rows source words drawn as cells of
// (destinationWidth / columns) x (destinationHeight / rows) pixels with a grid
// (white around the centre cell, grey 0x2E elsewhere, white along the picture's
// outer edge). Pixels beyond the whole cells are left as they are.
void MP_UI_previewPixelGrid(int destinationWidth, int destinationHeight, int columns, int rows,
                            const unsigned int* cells, unsigned int* destination);

// Band passes (output rows [first, end)).
void MP_task_previewColor(TaskFuncParams tp);
void MP_task_previewWeightmap(TaskFuncParams tp);
void MP_task_previewWeightmapFusion(TaskFuncParams tp);
