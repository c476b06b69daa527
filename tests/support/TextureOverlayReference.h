// Plain single-threaded evaluations of the overlay effects (vignette and
// projection, motifs, flags and film frames, light overlays, bubbles and
// snow, dust), one loop over the pixels in the order the effects describe,
// for comparing the banded drivers bit for bit. They read the textures from
// the engine slots and use the engine's samplers, geometry, blend, rotation,
// blur and generator services, nothing of the drivers.
#pragma once

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"

namespace ovref {

using Image = std::vector<uint16_t>;

struct Result {
    Image image;
    int result = 0;
};

Result vignette(const Image& src, int w, int h, const MP_Params& p);
Result projection(const Image& src, int w, int h, const MP_Params& p);
// kind: 0 Halloween motif, 1 football motif, 2 flag, 3 film frame.
Result motif(int kind, const Image& src, int w, int h, const MP_Params& p);
// member: 0 fault exposure, 1 light frame, 2 glow, 3 firework, 4 spot.
Result light(int member, const Image& src, int w, int h, const MP_Params& p);
// kind: 0 air bubbles, 1 soap bubbles, 2 snow.
Result particles(int kind, const Image& src, int w, int h, const MP_Params& p);
Result dust(const Image& src, int w, int h, const MP_Params& p);

}  // namespace ovref
