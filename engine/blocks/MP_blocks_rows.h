// The parameter rows the building blocks read, by name. A caller fills them
// with MP_ParamRowWriter (core/MP_paramrows.h), the block reads
// p[BoxBlurRows::Radius][0].
#pragma once

// The buffer blurs of MP_calc_blur.h that take a parameter block, and the
// weight-map blur that shares their rows: the whole radius, spread over a
// number of box passes.
namespace BoxBlurRows { enum Row : int { Radius, Passes }; }
