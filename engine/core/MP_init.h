// Engine start-up and release. MP_UI_Init brings the process-wide state into
// its working form once, at application start-up (settings defaults, lookup
// tables, the alignment weight curve, the two pictures of the position
// picker); MP_UI_Release gives back the heap blocks the engine owns, once,
// at shut-down. Both run on the GUI thread while no engine computation runs.
#pragma once

#define MP_TEXTUREPATH_SIZE 2048
#define MP_PIC_COLORCICLE_SIZE 80
#define MP_PIC_MANDELBROT_SIZE 250

// The installation's texture folder as given to MP_UI_Init, for reference
// only (zero-terminated, at most 2047 bytes; longer paths are cut).
extern char MP_texturePath[MP_TEXTUREPATH_SIZE];
// 80 x 80 colour circle and 250 x 250 Mandelbrot view, 16-bit RGB, rows top
// to bottom; read by the position box.
extern unsigned short MP_pic_colorcicle[MP_PIC_COLORCICLE_SIZE * MP_PIC_COLORCICLE_SIZE * 3];
extern unsigned short MP_pic_mandelbrot[MP_PIC_MANDELBROT_SIZE * MP_PIC_MANDELBROT_SIZE * 3];
// The weight-map brush picture (ARGB words), a cache the brushes allocate
// with malloc; null when empty. Freed by MP_UI_Release.
extern unsigned int* MP_Brush_buffer;

// Sets the start-up defaults, tables and pictures. idealThreadCount below 1
// counts as 1. Returns the Mandelbrot driver's result (0).
int MP_UI_Init(const char* textureFolder, int idealThreadCount);
// Frees the scratch buffer, every texture slot, the geometry-mask buffers
// and the brush picture; settings, tables and pictures keep their values.
void MP_UI_Release();
