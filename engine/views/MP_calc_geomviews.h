// Views of the selective geometry shapes: the geometry painter's picture (the
// image letterboxed with the shapes' opacity blended in as grey), a shape
// mask as a 16-bit map, and the edges of a mask marked on an image.
//
// Shape values are 8 floats per shape in the layout of the geometry masks
// (direction, x extent, y extent, sharpness, exponent, opacity, centre x,
// centre y), read from row 0 of a parameter block.
#pragma once

#include "core/MP_params.h"

// The blocks of the geometry views hold nothing but the shapes, in one row.
namespace GeometryViewRows { enum Row : int { Shapes }; }

// The painter's view. The image is sampled bilinearly; without shape values
// (null or none) it is shown plainly, with them at half brightness with the
// shape opacity mixed in as grey with weight opacity (0..1). Returns 1; 0
// without drawing while a calculation runs (the prepared shape tables are
// shared with it) or when the view or the image is null. At most 256 values
// (32 shapes) are read.
int MP_UI_previewGeometryViewGeometries(int W, int H, unsigned int* view, int imageWidth, int imageHeight,
                                        const unsigned short* image, float opacity, const float* values,
                                        int valueCount);

// The shape mask of the Shapes row of params for a width x height picture: 65535 x the
// opacity per pixel, 65535 everywhere when no shape is active. The argument
// list is that of an effect driver; the source and the two pixel sizes are not
// read. Returns 0; -2 for a null mask or parameter block.
int MP_UI_calcPixelGeomtries(unsigned int width, unsigned int height, unsigned short* unusedSource,
                             unsigned short* mask, unsigned int unusedSourceBytes, unsigned int unusedMaskBytes,
                             MP_Params* params);

// Lifts the image pixels halfway to white where the mask changes between zero
// and non-zero within the 3 x 3 block and two steps left, right, up and down
// (coordinates clamped to the image). Returns 0; -2 for a null buffer.
int MP_UI_calcPixelGeomtriesBorder(int width, int height, unsigned short* image, const unsigned short* mask);

// Band passes (rows [first, end)).
void MP_task_previewGeometryView(TaskFuncParams tp);
void MP_Task_calcPixelGeomtries(TaskFuncParams tp);
void MP_Task_calcPixelGeomtriesBorder(TaskFuncParams tp);
