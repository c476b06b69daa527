// Plain single-threaded evaluations of the bokeh, fog, relief, toning, light
// and double-exposure drivers, written from their descriptions: own
// bilinear samplers (14-bit weights, vertical step first, clamped or
// wrapped cells), own tables, own colour adjustment, own aperture gather;
// the geometry, blend, rotation, resampling, spline and black/white point
// services of the engine are used as they are. The textures come from our
// own generator at the sizes and pixel forms of the texture slot table.
#pragma once

#include <ostream>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "EffectFixture.h"
#include "core/MP_calc.h"
#include "core/MP_calccl.h"

namespace texref {

using Image = std::vector<uint16_t>;

// One driver: kernel, driver, "Typ" slot range, slot pixel size (3 or 6),
// blend row, geometry row.
struct Driver {
    const char* kernel;
    MP_KernelDriver driver;
    int first, last;
    int itemSize;
    int blendRow, geometryRow;
};
const std::vector<Driver>& drivers();
const Driver* find(const std::string& kernel);
inline void PrintTo(const Driver& d, std::ostream* os) { *os << d.kernel; }

// A parameter block at the catalogue defaults of the kernel.
MP_Params defaults(const std::string& kernel, int width, int height);
// The "Typ" value that selects slot `slot` of the kernel's range.
float typeFor(const Driver& d, int slot);
// Six spline knots x = 0, 0.2, ..., 1 with heights y in row `row`.
void setCurve(MP_Params& p, int row, const float y[6]);

// The generated texture of slot `slot` at the table's size and pixel form
// (8-bit: the upper byte of every value), as the start-up load leaves it.
struct Texture {
    int width = 0, height = 0, itemSize = 0;
    std::vector<unsigned char> bytes;
};
const Texture& generated(int slot);
// Puts a copy of the generated texture into the engine slot.
void install(int slot);
// Puts an arbitrary texture into the slot (a copy of `bytes`).
void installBytes(int slot, int width, int height, int itemSize, const std::vector<unsigned char>& bytes);

// The expected picture of the kernel on src under p, with the engine's
// texture table as it is when the driver starts.
Image expected(const std::string& kernel, const Image& src, int w, int h, const MP_Params& p);

// The scenes and blend settings every driver is compared under.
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
MP_Params blended(const std::string& kernel, int w, int h, const Blend& b);

// Installs the kernel's first slot, runs it on the scene on 1, 2 and 8
// bands, apart and in place, and expects result 0 and the reference bit for
// bit.
void checkAgainstReference(const std::string& kernel, const Scene& scene, const Blend& blend);

using CaseParam = std::tuple<const char*, int, int>;
std::string caseName(const ::testing::TestParamInfo<CaseParam>& info);

// Engine state around a texture test: lookup tables, panorama off, no
// cancel, no allocation limit, empty texture table afterwards.
class TextureTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace texref
