// Shared helpers of the effect driver tests: running a driver on 1, 2 and 8
// bands, apart and in place, and a plain reference of the effect pass frame
// (full or reduced choice, geometry opacity, layer blend) written with the
// engine's geometry and blend services only.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "core/MP_calccl.h"

namespace fxtest {

using Image = std::vector<uint16_t>;
constexpr float kUnit = 1.5259022e-05f;

inline float unit(uint16_t v) { return (float)v * kUnit; }
inline uint16_t store(float c) { return (uint16_t)(int)(65535.0f * c); }
inline MP_float3 load(const uint16_t* px) { return MP_float3{unit(px[0]), unit(px[1]), unit(px[2])}; }
inline void store3(uint16_t* px, MP_float3 c)
{
    px[0] = store(c.x);
    px[1] = store(c.y);
    px[2] = store(c.z);
}
inline uint32_t low16(float x) { return (uint32_t)(int32_t)x & 0xFFFFu; }

// One additive elliptic set over the middle of the picture in geometry row `row`.
void addGeometry(MP_Params& p, int row);

struct RunResult {
    Image image;
    int result = 0;
    MP_Params params{};  // the block after the run
};

// Runs the driver from a copy of src into a destination filled with `fill`
// (or in place on a copy of src).
RunResult run(MP_KernelDriver driver, int w, int h, const Image& src, const MP_Params& p, bool inPlace,
              int threads, uint16_t fill = 0);

// Runs the driver on 1, 2 and 8 bands, apart and in place, expects the same
// picture and result every time and returns it. Drivers whose result depends
// on where they write (repeated passes, input read from the destination) are
// run only apart or only in place.
enum class Where { ApartAndInPlace, ApartOnly, InPlaceOnly };
RunResult runEverywhere(MP_KernelDriver driver, int w, int h, const Image& src, const MP_Params& p,
                        Where where = Where::ApartAndInPlace);

// The colour map of the adaptive luminance mode at strength x.
Image colourMap(const Image& src, int w, int h, float x);

using FullEffect = std::function<MP_float3(MP_float3 c0, size_t pixel)>;
using ReducedEffect = std::function<void(const uint16_t* in, uint16_t* out, size_t pixel)>;

// The frame by the book: geometry row prepared on a copy of p, the full pass
// when the blend row asks for it or a geometry set is active, else the
// reduced effect per pixel.
Image reference(const Image& src, int w, int h, const MP_Params& p, int blendRow, int geometryRow,
                const FullEffect& full, const ReducedEffect& reduced);

// The blend settings every driver is run under.
struct BlendCase {
    const char* name;
    float mode;
    float opacity;
    bool geometry;
    bool adaptive;
};
const std::vector<BlendCase>& blendCases();
// A failing case names its blend setting, not its bytes.
inline void PrintTo(const BlendCase& b, std::ostream* os) { *os << b.name; }

}  // namespace fxtest
