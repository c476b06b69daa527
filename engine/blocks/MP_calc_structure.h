// Scene structure: every pixel of a 16-bit RGB picture is sorted into classes
// that suit one scene type (landscape, old town, beach, flowers, forest,
// desert, snowy mountain) or one tonal property (detail, luminance,
// saturation), one mask per class, softened by a box blur whose size follows
// a strength. The masks then show as false colour, select where an effect is
// kept, and the structure buffer shows as grey views.
//
// Pictures are interleaved RGB, three unsigned 16-bit values per pixel, no
// row gaps. Masks are single-channel signed 16-bit (0..32767). The structure
// buffer holds five values per pixel: luminance (R + 2G + B) >> 2, detail
// 0..65534, and the colour direction R, G, B x 65535 (37836 for black).
//
// Every banded operation runs in row bands on all cores and uses this file's
// pass variables, so only one runs at a time. Null buffers or an empty size
// do nothing.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// Scene types: 1 Landscape, 2 Altstadt, 3 Beach, 4 Blumen, 5 Wald, 6 Wuste,
// 7 Schneeberg (one of four masks per pixel), 8 Sharpness, 9 Luminance,
// 10 Saturation (three bands, mask 4 untouched). Other types detect nothing.
// The destination picture is neither read nor written. The masks are cleared,
// detected and blurred with radius max(w, h) * 0.48 * strength^1.5 * 0.5 (two
// passes); a strength not above 0 (or NaN) keeps the hard edges. Without room
// for the structure buffer the masks keep their content.
void MP_calcStructureDetection(int sceneType, const uint16_t* source, uint16_t* destination, int width, int height,
                               int16_t* mask1, int16_t* mask2, int16_t* mask3, int16_t* mask4, float strength);
// Fills width x height x 5 values of structure (neighbours wrap around).
void MP_calcStructureBuffer(const uint16_t* source, int width, int height, uint16_t* structure);

// False colour: each mask weighted and coloured (0xRRGGBB), summed per channel
// and limited to 65535. The source is not read.
void MP_showStructureDetection(const uint16_t* source, uint16_t* destination, int width, int height,
                               const int16_t* mask1, const int16_t* mask2, const int16_t* mask3,
                               const int16_t* mask4, float weight1, float weight2, float weight3, float weight4,
                               int colour1, int colour2, int colour3, int colour4);
// Destination keeps its value inside the weighted masks and takes the source's
// outside them; blurred borders mix the two.
void MP_blendStructureDetection(const uint16_t* source, uint16_t* destination, int width, int height,
                                const int16_t* mask1, const int16_t* mask2, const int16_t* mask3,
                                const int16_t* mask4, float weight1, float weight2, float weight3, float weight4);
// destination = source + (destination - source) * intensity (13-bit fixed point, floored).
void MP_blendBufferIntensity(const uint16_t* source, uint16_t* destination, int width, int height, float intensity);
// Grey views of the structure buffer (single-threaded; the source is not read).
void MP_showStructureLuminance(const uint16_t* source, uint16_t* destination, int width, int height,
                               const uint16_t* structure);
void MP_showStructureDetail(const uint16_t* source, uint16_t* destination, int width, int height,
                            const uint16_t* structure);
void MP_showStructureChrominance(const uint16_t* source, uint16_t* destination, int width, int height,
                                 const uint16_t* structure);

// Band passes (rows [first, end)); the blur task's `first` selects mask 1..4.
void MP_task_calcStructureBuffer(TaskFuncParams tp);
void MP_task_calcStructureDetection_Landscape(TaskFuncParams tp);
void MP_task_calcStructureDetection_Altstadt(TaskFuncParams tp);
void MP_task_calcStructureDetection_Beach(TaskFuncParams tp);
void MP_task_calcStructureDetection_Blumen(TaskFuncParams tp);
void MP_task_calcStructureDetection_Wald(TaskFuncParams tp);
void MP_task_calcStructureDetection_Wuste(TaskFuncParams tp);
void MP_task_calcStructureDetection_Schneeberg(TaskFuncParams tp);
void MP_task_calcStructureDetection_Sharpness(TaskFuncParams tp);
void MP_task_calcStructureDetection_Luminance(TaskFuncParams tp);
void MP_task_calcStructureDetection_Saturation(TaskFuncParams tp);
void MP_task_blurStructureDetection(TaskFuncParams tp);
void MP_task_showStructureDetection(TaskFuncParams tp);
void MP_task_blendStructureDetection(TaskFuncParams tp);
void MP_task_blendBufferIntensity(TaskFuncParams tp);
