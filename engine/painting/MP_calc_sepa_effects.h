// The selective-painting effect pass: renders every active mask of a
// painting block into the destination picture, weighted pixel by pixel by the
// mask. Standard effects first (in a fixed order of slots), then texture
// masks 0..15, then composite masks 0..3. With a brush position only the
// square around the dab is computed.
//
// Results: 0, -1 (a working buffer could not be allocated; the destination
// is unchanged), -2 (null block or image pointer).
#pragma once

#include "painting/MP_calc_sepa_data.h"

int MP_UI_CalcSPEffects(SSePa_Data* data);

// The processing rectangle [x0, x1) x [y0, y1) of a block in image pixels
// (the whole picture without a brush).
void MP_SPEffectsRect(const SSePa_Data* data, int* x0, int* y0, int* x1, int* y1);

// ---- standard effects: each runs over rows [y0, y1), columns [x0, x1) ----------------------
void MP_CalcSPEffects_OriginalBlend(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                    const int* rowMap);
void MP_CalcSPEffects_Expose_Neg(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                 const int* rowMap);
void MP_CalcSPEffects_Expose(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                             const int* rowMap);
void MP_CalcSPEffects_ColorIntensity(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                     const int* rowMap);
void MP_CalcSPEffects_ColorIntensity_Neg(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1,
                                         const int* colMap, const int* rowMap);
void MP_CalcSPEffects_OriginalColor(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                    const int* rowMap);
void MP_CalcSPEffects_Sharpen(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                              const int* rowMap, unsigned short* work);
void MP_CalcSPEffects_Blur(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                           const int* rowMap, unsigned short* work);
void MP_CalcSPEffects_Details(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                              const int* rowMap, unsigned short* work);
void MP_CalcSPEffects_Details_Neg(SSePa_Data* data, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                  const int* rowMap, unsigned short* work);
// L = ((R + G + B) x 5461) >> 14 of the destination over the rectangle
// widened by the margin and clipped to the picture.
void MP_CalcSPLuminanceMap(SSePa_Data* data, unsigned short* work, int x0, int y0, int x1, int y1, int margin);

// ---- texture and composite masks -------------------------------------------------------------
// Gradient map after the W x H luminance map: (32,768 + gx, 32,768 + gy) per pixel.
void MP_CalcGradientFromLuminanceMap(SSePa_Data* data, unsigned short* work, int x0, int y0, int x1, int y1,
                                     int margin);
// The lighting table of texture mask t in MP_temp_table.
void MP_Pre_CalcSPEffects_Texture(SSePa_Data* data, int t);
// The relief map of texture mask t's texture in the scratch buffer (null when
// it or the texture is missing).
unsigned char* MPPreUV_CalcSPEffects_Texture(SSePa_Data* data, int t);
void MP_CalcSPEffects_Texture(SSePa_Data* data, int t, int x0, int y0, int x1, int y1, int W, int H,
                              const int* colMap, const int* rowMap, unsigned short* work, unsigned char* relief);
// The brightness curve of composite mask c in MP_itemp_table.
void MP_Pre_CalcSPEffects_Composite(SSePa_Data* data, int c);
void MP_CalcSPEffects_Composite(SSePa_Data* data, int c, int x0, int y0, int x1, int y1, const int* colMap,
                                const int* rowMap);

// The lighting exponent of a texture mask and the curve exponent of a
// composite brightness.
float MP_SPTexturePhongExponent(int W, int H, int MW, int MH, float specularity);
float MP_SPCompositeCurveExponent(float luminance);
// The relief window half-width and shift for a texture width.
int MP_SPReliefHalfWidth(int textureWidth);
