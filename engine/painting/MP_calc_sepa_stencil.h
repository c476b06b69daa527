// Clone stencils: soft discs copied from a source position onto a
// destination position (dust, scratches), the search for the best source of
// a stencil, the forbidden areas of that search and the variation view that
// makes blemishes stand out.
//
// A stencil list is five parallel float arrays: destination x, destination y,
// radius, source x, source y. Positions are fractions 0..1 of width and
// height, the radius a fraction of the shorter side.
#pragma once

#include <cstdint>

#define MP_STENCIL_MAX_TASKS 32

extern float stencil_bestx[MP_STENCIL_MAX_TASKS];
extern float stencil_besty[MP_STENCIL_MAX_TASKS];
extern float stencil_bestdist[MP_STENCIL_MAX_TASKS];

// Every stencil whose four positions lie in [0, 1], in list order; later
// stencils blend over earlier ones. Nothing for null arrays or images.
void MP_UI_StencilCopyAll(int count, const float* dx, const float* dy, const float* radius, const float* sx,
                          const float* sy, int width, int height, unsigned short* destination,
                          unsigned short* source);
// One stencil: 0, -2 for a null image, -3 for a position that is not a number.
int MP_UI_StencilCopy(int width, int height, unsigned short* destination, unsigned short* source, float dx, float dy,
                      float radius, float sx, float sy);
// Marks the disc in the forbidden map: 0, or -2 for a null map.
int MP_StencilSetForbidden(int width, int height, unsigned char* forbidden, float x, float y, float radius);
// The source position whose ring matches the ring around stencil `index`'s
// destination best: 0 found, -1 out of memory, -2 null pointer, -3 nothing
// found or invalid input (outputs -1, or the negative search results).
int MP_MT_StencilFindBestMatch(int count, int index, const float* dx, const float* dy, const float* radius, int width,
                               int height, unsigned short* image, float* outX, float* outY, float quality);
// Local texture of the source as a grey picture, stretched to the full range.
void MP_UI_StencilCalcVariationToBuffer(int width, int height, unsigned short* source, unsigned short* destination,
                                        float amount);
