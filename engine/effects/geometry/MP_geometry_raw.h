// The geometry step of the RAW adjustment chain (MP_calcPixelRAWGeometry,
// declared with the family's drivers in MP_geometry_drivers.h).
#pragma once

#include "core/MP_params.h"

// The zoom the automatic fit of the RAW geometry settles on for this picture
// size and these controls: the least candidate of a 20-step bisection from
// 5.01 at which every border pixel maps inside the source, or 5.01 when no
// candidate does. The zoom control (RAWGeometryRows::Zoom) takes no part in it.
float MP_RAWGeometryFitZoom(int width, int height, MP_Params* params);
