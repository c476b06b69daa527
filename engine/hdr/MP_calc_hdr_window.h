// Four weight drivers that no kernel name reaches: each forms, for every
// pixel, one bilateral mean over the same radius, step and window rows as the
// catalogue's operators, weighting a neighbour by its spatial weight over its
// luminance difference to the centre plus 0.001, then scales the mean by the
// day-night factor of the centre's luminance and the exposure weight and
// stores it clamped to 0..1. Luminance is (lumr R + lumg G + lumb B) / 65535.
//  - distance: the mean of t(l) = l (1 - l)^b, b = p[1][0] * 1.99 + 0.001, with
//    the spatial weights the catalogue's window operators use;
//  - colour mix: the mean of the colour-mix measure (its difference index to
//    the power of the halo exponent);
//  - gradient: the means of |dR|, |dG|, |dB| to the centre, weighted by lumr,
//    lumg, lumb;
//  - entropy: the mean of -l log2(0.999 l + 0.001).
// The last three weigh an offset by exp(-(ky^2 + kx^2) / r^2). Each returns
// 0, or -1 when its luminance picture cannot be had; progress goes to the
// dispatcher's category after every stripe.
#pragma once

#include "core/MP_kerneldriver.h"

MP_KERNEL_DRIVER(MP_calcPixelHDRdistance);
MP_KERNEL_DRIVER(MP_calcPixelHDRrgrbgb);
MP_KERNEL_DRIVER(MP_calcPixelHDRgradient);
MP_KERNEL_DRIVER(MP_calcPixelHDRentropy);
