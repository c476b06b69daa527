// Noise estimation: a grid of flat rectangles graded by category, the fast
// noise estimate over the whole picture or inside those rectangles, and a
// detail measure.
#pragma once

#define MP_NOISEGRID_MAX 3000

extern int NoiseGridam;
extern int NoiseGridk[MP_NOISEGRID_MAX];
extern float NoiseGridx1[MP_NOISEGRID_MAX];
extern float NoiseGridx2[MP_NOISEGRID_MAX];
extern float NoiseGridy1[MP_NOISEGRID_MAX];
extern float NoiseGridy2[MP_NOISEGRID_MAX];
extern float NoiseGridv[MP_NOISEGRID_MAX];
extern int NoiseGridkmin;
extern int NoiseGridkspread;
extern float VarianceSum;

void MP_UI_FindBestDeNoiseRectangles(int width, int height, const unsigned short* image);
void MP_UI_ShowDeNoiseRectangles(int width, int height, unsigned short* image);

float MP_MT_CalcOptimizeDeNoiseValue(int width, int height, const unsigned short* image, int step, int size);
float MP_CalcOptimizeDeNoiseValuePattern3x3(int x1, int x2, int y1, int y2, int width, int height, int step,
                                            const unsigned short* image);
float MP_MT_GetOptimizeDeNoiseValue(int width, int height, const unsigned short* image, int step);
float MP_UI_CalcDetailValue(int width, int height, const unsigned short* image, int step);
