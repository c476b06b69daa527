// Rotation of a 16-bit RGB image about a centre given as fractions of its
// size, with an optional zoom and a twist that grows with the distance from
// the centre; bilinear sampling, black outside the source or (seamless) the
// source wrapped around.
#pragma once

#include "core/MP_params.h"

// a: angle in turns, 0.5 = no turn (0.75 a quarter turn); t: twist, 0.5 =
// none; z: zoom, 0 = none; (fx, fy): centre. Source and destination may be
// the same buffer: the result is built in a temporary image. Returns 0, -1
// when the temporary image cannot be allocated (destination untouched), -2
// for a null buffer.
int MP_UI_RotateBuffer(int width, int height, unsigned short* source, unsigned short* destination, int seamless,
                       float a, float t, float z, float fx, float fy);

// Band passes: the sine table (entries [first, end) of MP_temp_table), and the
// rows of the plain and the seamless rotation.
void MP_TaskPre1_RotateBuffer(TaskFuncParams tp);
void MP_Task_RotateBuffer(TaskFuncParams tp);
void MP_Task_RotateBufferSeemless(TaskFuncParams tp);
