// The engine core: process-wide settings, the scratch buffer, the texture
// table, the progress hook and the band scheduler. Engine results are int
// codes: 0 success, negative failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/MP_math.h"
#include "core/MP_params.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"
#include "blocks/MP_calc_zoom.h"
#include "blocks/MP_interpol.h"
#include "blocks/MP_calc_display.h"
#include "blocks/MP_calc_pickers.h"
#include "blocks/MP_calc_histogram.h"
#include "blocks/MP_calc_rotate.h"

// ---- progress -------------------------------------------------------------
// The engine's progress report. A category >= 0 is forwarded to the installed
// message handler (the progress service); in every case the progress becomes
// the global calculation progress, which never goes back until reset.
void C_AddMessage(int category, float progress);
typedef void (*MP_MessageHandler)(int category, float progress);
// Installs the receiver of progress reports (null removes it).
void C_SetMessageHandler(MP_MessageHandler handler);

// Progress settings of the running kernel, stored by the dispatcher.
extern int _category;
extern float _progressstart;
extern float _progressdelta;

// ---- scratch buffer ---------------------------------------------------------
extern void* MP_buffer;
extern uint64_t MP_buffer_size;
void* MP_UpdateBuffer(size_t size);
void MP_ClearBuffer();

// ---- allocation limits --------------------------------------------------------
// Sizes computed from outside data are 64-bit products checked against this
// limit before anything is allocated. Returns false (and leaves *bytes 0) when
// a factor is negative, the product overflows or exceeds the limit.
bool MP_CheckedSize(int64_t a, int64_t b, int64_t c, uint64_t* bytes);
bool MP_CheckedSize4(int64_t a, int64_t b, int64_t c, int64_t d, uint64_t* bytes);
// The largest single block the engine allocates from outside sizes (bytes).
uint64_t MP_GetAllocationLimit();
void MP_SetAllocationLimit(uint64_t bytes);

// A large per-call working block, released with std::free. Such a block is
// touched page by page once per call; from a few MiB on it is aligned to
// 2 MiB and offered to the kernel as huge pages, a few dozen page faults
// instead of tens of thousands. Null when memory is short.
void* MP_AllocLarge(size_t bytes);

// ---- texture table --------------------------------------------------------------
#define MP_MAX_TEXTURES 1024
extern void* MP_texturePointer[MP_MAX_TEXTURES];
extern int MP_textureSizeX[MP_MAX_TEXTURES];
extern int MP_textureSizeY[MP_MAX_TEXTURES];
extern int MP_textureTyp[MP_MAX_TEXTURES];
extern int MP_textureItemsize[MP_MAX_TEXTURES];
extern int MP_textureNeeded[MP_MAX_TEXTURES];

void MP_UI_InitTexturesData();
void MP_UI_SetTextureNeeded(int index, int needed);
int MP_UI_GetTextureNeeded(int index);
void MP_UI_AllocTextureData(int index, int width, int height, int itemsize, int type);
void MP_UI_SetTextureData(int index, int width, int height, void* pixels, int itemsize);
void* MP_UI_GetTexturePointer(int index);
int MP_UI_GetTextureSizeX(int index);
int MP_UI_GetTextureSizeY(int index);
int MP_UI_GetTextureTyp(int index);
int MP_UI_GetTextureItemsize(int index);
double MP_UI_GetTextureMemory();
void MP_UI_FreeTextureData(int index);
void MP_UI_FreeTexturesData();

// Textures read on first use: with a source set, the first getter of a slot
// (pointer, sizes, type, item size) that finds it not yet filled calls the
// source once for that slot, under a lock, and every reader waits until it
// returned; a slot allocated or set explicitly counts as filled. The source
// may leave a slot empty. Freeing the textures or setting another source
// makes every slot ask again. Null switches the reading on first use off.
using MP_TextureSource = void (*)(int index);
void MP_UI_SetTextureSource(MP_TextureSource source);

// ---- effect drivers ---------------------------------------------------------------
// Every effect kernel has a driver of its name with this signature; it returns
// 0, or -1 when it cannot allocate a working buffer. Source and destination
// may be the same buffer.
typedef int (*MP_KernelDriver)(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int sourceBytesPerPixel,
                               unsigned int destinationBytesPerPixel, MP_Params* params);

// ---- shared building blocks -------------------------------------------------------
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_freeimage.h"
#include "blocks/MP_calc_lines.h"
#include "blocks/MP_calc_spline.h"
#include "blocks/MP_calc_stats.h"

// ---- display renderers --------------------------------------------------------------
#include "views/MP_calc_views.h"
#include "views/MP_calc_letterbox.h"
#include "views/MP_calc_compare.h"
#include "views/MP_calc_sequence.h"
#include "views/MP_calc_panorama.h"
#include "views/MP_calc_geomviews.h"
#include "views/MP_calc_draw.h"
