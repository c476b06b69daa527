// Hand corrections of the fusion: brush dabs on an exposure's signed manual
// weight map (paint, clear, smooth) in ten shapes, and the brush picture the
// preview shows as its cursor.
#pragma once

#include <cstdint>

// The picture drawn by MP_UI_BrushGenerateToBuffer and what it was drawn for
// (the buffer itself, MP_Brush_buffer, lives with the engine start-up state).
extern int MP_Brush_type;
extern int MP_Brush_sx, MP_Brush_sy;
extern int MP_Brush_red, MP_Brush_grn, MP_Brush_blu;
extern float MP_Brush_opacity;

// These use the process-wide brush type (MP_UI_GetBrushTypeMode).
void MP_UI_BrushPaint(int width, int height, int16_t* map, float x, float y, float radius, float opacity);
void MP_UI_BrushFlat(int width, int height, int16_t* map, float x, float y, float radius);
void MP_UI_BrushSmooth(int width, int height, int16_t* map, float x, float y, float radius);
void MP_UI_BrushGenerateToBuffer(int width, int height, int red, int green, int blue, float opacity);

// The same operations with the brush type as an argument: jobs that run many
// at once (the de-ghosting paints circles whatever the user's brush is) must
// not touch the process-wide setting.
void MP_BrushPaintType(int type, int width, int height, int16_t* map, float x, float y, float radius, float opacity);
// The part of that dab in the rows [rowFirst, rowEnd): bands of rows painted
// side by side give the map the whole dab gives.
void MP_BrushPaintTypeRows(int type, int width, int height, int16_t* map, float x, float y, float radius,
                           float opacity, int rowFirst, int rowEnd);
void MP_BrushFlatType(int type, int width, int height, int16_t* map, float x, float y, float radius);
void MP_BrushSmoothType(int type, int width, int height, int16_t* map, float x, float y, float radius);
