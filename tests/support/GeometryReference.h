// Plain single-threaded evaluations of the geometry, frame and motion-blur
// drivers, written from their descriptions: each builds its own tables and
// samples with its own bilinear rule (14-bit weights, vertical step first,
// corner cells clamped into the picture), then finishes every pixel through
// the effect frame's reference (full or reduced pass, geometry mask, layer
// blend). The tests compare the threaded drivers with them bit for bit.
#pragma once

#include <ostream>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "EffectFixture.h"
#include "core/MP_calc.h"
#include "core/MP_calccl.h"

namespace georef {

using Image = std::vector<uint16_t>;

// A bilinear sample's cells along one axis: the two neighbours and the
// 14-bit weight of the second. Clamped: corner cells held inside 0..n-1
// (non-finite or huge positions at the nearest edge). Wrapped: the position
// taken modulo n, floor-wise (non-finite positions at cell 0).
struct Cell {
    int c0, c1, w;
};
Cell clampedCell(float x, int n);
Cell wrappedCell(float x, int n);

// One driver of the family: kernel name, blend row, geometry row.
struct Driver {
    const char* kernel;
    MP_KernelDriver driver;
    int blendRow;
    int geometryRow;
    bool hasReduced;  // false: the full pass always runs
};
const std::vector<Driver>& drivers();
const Driver* find(const std::string& kernel);
inline void PrintTo(const Driver& d, std::ostream* os) { *os << d.kernel; }

// A parameter block at the catalogue defaults of the kernel, prepared the way
// the kernel launcher prepares it.
MP_Params defaults(const std::string& kernel, int width, int height);

// The expected picture of the kernel on src under p. `panorama` is the
// engine's panorama mode for the directional blur; the glass pane reads
// texture slot 2.
Image expected(const std::string& kernel, const Image& src, int w, int h, const MP_Params& p,
               bool panorama = false);

// A relief texture (16-bit RGB, slopes in red and blue) of the given size.
Image reliefTexture(int width, int height);
// Puts it into texture slot 2.
void installRelief(int width, int height);

}  // namespace georef

namespace georef {

// The generated scenes and blend settings every driver is compared under.
struct Scene {
    const char* name;
    int w, h;
};
const std::vector<Scene>& scenes();
struct Blend {
    const char* name;
    float mode, opacity;
    bool geometry;
};
const std::vector<Blend>& blends();
inline void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }
inline void PrintTo(const Blend& b, std::ostream* os) { *os << b.name; }

// The defaults of the kernel under the blend (geometry: one shape in the
// geometry row).
MP_Params blended(const std::string& kernel, int w, int h, const Blend& b);

// Runs the kernel on the textured scene on 1, 2 and 8 bands, apart and in
// place, expects result 0 and the reference picture bit for bit.
void checkAgainstReference(const std::string& kernel, const Scene& scene, const Blend& blend);

// Engine state around a geometry test: lookup tables, a relief in slot 2,
// panorama off, no cancel, no allocation limit; cleaned up afterwards.
class GeometryTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace georef

namespace georef {
// Parameters of the reference comparison: kernel, scene index, blend index.
using CaseParam = std::tuple<const char*, int, int>;
std::string caseName(const ::testing::TestParamInfo<CaseParam>& info);
}  // namespace georef
