// Perspective view of an equirectangular 360 x 180 degree panorama (16-bit
// RGB, longitude across, latitude down) for a yaw, a pitch (radians) and a
// zoom. The exact spherical mapping is computed at the corners of square
// blocks (32 pixels when the view is wider than 1599 pixels, else 16) and
// interpolated inside them; blocks across the panorama's seam or near its
// poles are computed exactly per pixel.
//
// The view is W x H words with a row stride; interpolated pixels carry alpha
// 0, exact ones alpha 255 (the viewer shows the picture opaque). Bands hold
// whole multiples of 32 rows: rows from the last multiple of 32 on are not
// drawn. Null buffers or an empty view draw nothing.
#pragma once

#include "core/MP_params.h"

void MP_MT_CalcPanoramaView(int W, int H, int stride, int panoramaWidth, int panoramaHeight,
                            const unsigned short* panorama, float yaw, float pitch, float zoom, unsigned int* view);

// Band pass (rows [32 first, 32 end)).
void MP_task_CalcPanoramaView(TaskFuncParams tp);
