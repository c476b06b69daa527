// The entry check every effect driver makes before it touches a pixel.
#pragma once

#include "core/MP_params.h"

// True when a driver may run: source, destination and parameters present and
// a size that is neither empty nor beyond the int range the passes index with
// (a larger unsigned would turn negative in them). A driver that fails it
// returns at once without writing.
inline bool MP_EffectArgsOk(unsigned int width, unsigned int height, const void* source, const void* destination,
                            const MP_Params* params)
{
    return source && destination && params && width != 0 && height != 0 && width <= 0x7FFFFFFFu &&
           height <= 0x7FFFFFFFu;
}
