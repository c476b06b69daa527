// The selective painter's edge-aware brush and the two operations that change
// a mask with it: committing a dab and flood-filling.
//
// The brush is one process-wide 1024 x 1024 16-bit picture; brush pixel
// (512, 512) lies on the dab's image position. Fill mode (2) grows a
// paraboloid outward from the centre until it meets edges; Raycast mode (1)
// shoots rays from the centre that lose strength where they cross edges.
// Only one brush operation runs at a time (the buffers and pass variables are
// process-wide).
#pragma once

#include <cstdint>

#define MP_SP_BRUSH_SIZE 1024
#define MP_SP_BRUSH_CENTRE 512

extern unsigned short MP_SP_Brush[MP_SP_BRUSH_SIZE * MP_SP_BRUSH_SIZE];
extern unsigned short MP_SP_BrushPic[MP_SP_BRUSH_SIZE * MP_SP_BRUSH_SIZE * 3];
extern unsigned short MP_SP_BrushLumBase[MP_SP_BRUSH_SIZE * MP_SP_BRUSH_SIZE];
extern unsigned short MP_SP_BrushEdgeTable[65536];
extern float MP_SP_BrushEdgeDetect;  // transformed edge value of the table; -1 at start
extern unsigned char MP_SP_BrushDone[MP_SP_BRUSH_SIZE * MP_SP_BRUSH_SIZE];

// Brush radius r, gradient radius R, transformed edge value e, edge threshold
// T and softness kernel K for the slider values of one call.
struct SSePa_BrushShape {
    int r;
    int r2;
    int R;
    float e;
    int T;
    int K;
};
SSePa_BrushShape MP_SPBrushShape(float size, float opacity, float edgeDetect, float softness);

// Generates the brush at image position (x, y): mode 1 Raycast, 2 Fill (any
// other value leaves the shape as it was and only softens it). size, opacity,
// edge detection and softness are fractions 0..1. A null image or an empty
// size clears the brush.
void MP_UI_CalcSPBrush(int mode, int x, int y, int width, int height, unsigned short* image, float size,
                       float opacity, float edgeDetect, float softness);
unsigned short* MP_UI_GetSPBrushPointer();
// The brush's softening blur (the engine's threaded 16-bit blur of the given
// size and passes) on a square brush picture of MP_SP_BRUSH_SIZE samples a
// side, in place; only the part around its non-zero samples is worked on.
// Results as the blur's.
int MP_BlurSPBrushBuffer(int size, int passes, unsigned short* brush);
void MP_UI_ClearSPBrush();
// value x clamp(sqrt(width x height / 24,000,000), 0, 1).
float MP_UI_MatchSPBrushSizeToReferenceSize(int width, int height, float value);

// Dab commit: moves the mask values under the brush (centred on (x, y)) towards
// the target in two passes, raising (direction +1) or lowering (-1).
void MP_UI_ClrSPBrushToMask(int x, int y, int width, int height, unsigned short* mask, unsigned short target,
                            int direction);
void MP_UI_AddSPBrushToMask(int x, int y, int width, int height, unsigned short* mask);
void MP_UI_AddSPBrushToMaskClip(int x, int y, int width, int height, unsigned short* mask, unsigned short clip);
void MP_UI_SubSPBrushToMask(int x, int y, int width, int height, unsigned short* mask);
void MP_UI_SubSPBrushToMaskClip(int x, int y, int width, int height, unsigned short* mask, unsigned short clip);

// Sets the 4-connected region of pixels below the fill value max(0, opacity -
// 192) that touches the start pixel to that value. A start outside the mask,
// a null mask or a failed allocation changes nothing.
void MP_UI_FillMaskAtPos(int ipx, int ipy, int isizex, int isizey, unsigned short* mask, unsigned short opacity);
// The largest front of the last fill (diagnostics and tests).
int MP_SPLastFillLargestFront();
