// The parameter rows of the HDR weight kernels, by name. Each control of a
// kernel's entry in the HDR weight catalogue fills the row of its position;
// the merge adds the exposure's factor after them. A driver reads its rows
// through the namespace: `using namespace HDRWeightRows;` and then
// p[Radius][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the catalogue.
#pragma once

#include "blocks/MP_blocks_rows.h"

// The fifteen weight kernels share one layout.
namespace HDRWeightRows { enum Row : int { Radius, HaloAdjustment, Denoise, NightDay, Smoothing, Exposure }; }
// The focus stacking kernels: window radius, detail scaling, weight exponent
// and contrast threshold.
namespace FocusStackRows { enum Row : int { Radius, Scaling, Weight, Threshold }; }
// The weight-map blur shares the rows of the buffer blurs (BoxBlurRows,
// blocks/MP_blocks_rows.h): the whole radius, spread over a number of box passes.
namespace HDRlinBlurHorVerRows = BoxBlurRows;
