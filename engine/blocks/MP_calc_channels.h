// Channel conversions, HSL blends and the colour-filter grey conversion of
// 16-bit RGB pictures (three unsigned values per pixel, no row gaps). All run
// in row bands on all cores and use this file's pass variables (one at a
// time). Null buffers or an empty size do nothing.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// In place: every channel becomes the luminance (current weights, floats).
void MP_UI_ChannelConvertLuminance(uint16_t* image, int width, int height);
// In place: the other two channels take the value of the named one.
void MP_UI_ChannelConvertRedLuminance(uint16_t* image, int width, int height);
void MP_UI_ChannelConvertGreenLuminance(uint16_t* image, int width, int height);
void MP_UI_ChannelConvertBlueLuminance(uint16_t* image, int width, int height);
// In place: the colour direction x 65535 (black becomes 37836 in each channel).
void MP_UI_ChannelConvertColorMap(uint16_t* image, int width, int height);
// In place: 32767 + half the difference other - image, bent by the exponent
// 1 - 0.75 x strength (through MP_itemp_table).
void MP_UI_ChannelConvertDifference(uint16_t* image, const uint16_t* other, int width, int height, float strength);

// The colour of the source over the brightness of the destination, mixed into
// the destination by amount: type 0 hue and saturation onto the destination's
// green as value; 1 to 4 the source scaled by a brightness ratio (channel
// mean, Rec. 709 luminance, squared length, length). Other types do nothing.
void MP_UI_HslBlend(int width, int height, const uint16_t* source, uint16_t* destination, int type, float amount);
// Grey through a colour filter on a six-sector wheel (0 red, 1 yellow, 2 green,
// 3 cyan, 4 blue, 5 magenta, blended in between; positions wrap at 6) of the
// given strength (0: plain channel mean).
void MP_UI_calcGreyConversion(const uint16_t* source, uint16_t* destination, int width, int height, float position,
                              float strength);

// Band passes (rows [first, end); the difference pre-pass: table entries).
void MP_task_ChannelConvertLuminance(TaskFuncParams tp);
void MP_task_ChannelConvertRedLuminance(TaskFuncParams tp);
void MP_task_ChannelConvertGreenLuminance(TaskFuncParams tp);
void MP_task_ChannelConvertBlueLuminance(TaskFuncParams tp);
void MP_task_ChannelConvertColorMap(TaskFuncParams tp);
void MP_TaskPre_ChannelConvertDifference(TaskFuncParams tp);
void MP_task_ChannelConvertDifference(TaskFuncParams tp);
void MP_task_HslBlend(TaskFuncParams tp);
void MP_task_HslBlend2(TaskFuncParams tp);
void MP_task_HslBlend3(TaskFuncParams tp);
void MP_task_HslBlend4(TaskFuncParams tp);
void MP_task_HslBlend5(TaskFuncParams tp);
void MP_task_calcGreyConversion(TaskFuncParams tp);
