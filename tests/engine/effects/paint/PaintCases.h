// The scenes, blend settings and driver table every painting-effect test
// shares: each driver is run on every scene under every blend setting and
// compared with its plain reference, on 1, 2 and 8 bands, apart and in place.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "PaintReference.h"
#include "TonemapFixture.h"
#include "core/MP_calccl.h"
#include "core/MP_params.h"
#include "core/MP_math.h"

namespace painttest {

using fxtest::Image;

// Tests change engine-wide settings, so TearDown puts back the allocation limit, the panorama mode
// and the geometry buffers before the base fixture shuts down. Otherwise one test's settings would
// reach the next.
class PaintTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    void TearDown() override
    {
        // The ull suffix matters: 16 << 30 is 2^34, which does not fit a 32-bit int.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

enum class Kind { Flat, Edges, Textured };
struct Scene {
    const char* name;
    int w, h;
    Kind kind;
};
// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
inline const std::vector<Scene>& scenes()
{
    static const std::vector<Scene> s = {
        {"flat", 19, 13, Kind::Flat},       {"edges", 31, 23, Kind::Edges},  {"textured", 37, 29, Kind::Textured},
        {"one", 1, 1, Kind::Textured},      {"seven_by_three", 7, 3, Kind::Textured},
        {"elongated", 83, 2, Kind::Edges},  {"tall", 2, 41, Kind::Textured},
    };
    return s;
}

// Step edges in both directions, a bright square and a dark dot.
inline Image edgesRGB(int w, int h)
{
    Image img((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t* px = &img[((size_t)y * w + x) * 3];
            // The two flags split the picture into quadrants, and the third channel is high only
            // where they differ, at top right and bottom left. On 31 by 23 the edges fall at x =
            // 15 and y = 11.
            const bool right = x >= w / 2, low = y >= h / 2;
            px[0] = right ? 52000 : 9000;
            px[1] = low ? 47000 : 15000;
            px[2] = (right != low) ? 30000 : 6000;
            // On 31 by 23 the square is centred on (7, 5) and covers x 5 to 9 and y 3 to 7. On 83
            // by 2 it is cut to the two rows there are.
            if (std::abs(x - w / 4) <= 2 && std::abs(y - h / 4) <= 2)
                px[0] = px[1] = px[2] = 64000;
            if (x == (3 * w) / 4 && y == (3 * h) / 4)
                px[0] = px[1] = px[2] = 300;
        }
    return img;
}

inline Image picture(const Scene& s)
{
    switch (s.kind) {
    case Kind::Flat: return fixtures::uniformRGB(s.w, s.h, 40000, 40000, 40000);
    case Kind::Edges: return edgesRGB(s.w, s.h);
    default: return fixtures::texturedRGB(s.w, s.h, 5);
    }
}

// blockFor writes mode and opacity and adds the geometry set, but does not read panorama. The
// caller has to switch that mode itself.
struct Blend {
    const char* name;
    float mode, opacity;
    bool geometry, panorama;
};
inline const std::vector<Blend>& blends()
{
    static const std::vector<Blend> b = {
        {"fast", 0, 100, false, false},     {"screen", 3, 100, false, false}, {"opacity60", 0, 60, false, false},
        {"geometry", 0, 100, true, false},  {"panorama_fast", 0, 100, false, true},
        {"panorama_full", 5, 80, false, true},
    };
    return b;
}

// Bad slider values every driver must survive.
struct BadValue {
    const char* name;
    float v;
};

using Reference = std::function<Image(const Image&, int, int, const MP_Params&, bool)>;
struct Driver {
    const char* name;
    const char* kernel;
    MP_KernelDriver driver;
    int blendRow, geometryRow;
    bool pano;  // the operator wraps columns in panorama mode
    std::function<void(MP_Params&)> defaults;
    Reference reference;
    // Kept last with a default, so a driver's braces can leave it out.
    fxtest::Where where = fxtest::Where::ApartAndInPlace;
};

// gtest finds these by argument type and prints the name in failures instead of raw bytes.
inline void PrintTo(const Driver& d, std::ostream* os) { *os << d.name; }
inline void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }
inline void PrintTo(const Blend& b, std::ostream* os) { *os << b.name; }
inline void PrintTo(const BadValue& b, std::ostream* os) { *os << b.name; }

// The block a driver sees: launcher fields for its kernel, its defaults, the blend.
inline MP_Params blockFor(const Driver& d, int w, int h, const Blend& b)
{
    MP_Params p = fixtures::neutralParams(w, h);
    d.defaults(p);
    p.p[d.blendRow][0] = b.mode;
    p.p[d.blendRow][1] = b.opacity;
    if (b.geometry)
        fixtures::addGeometrySet(&p, d.geometryRow, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch(d.kernel, &p);
    return p;
}

// gtest needs unique names without spaces or dashes, for instance Wax_edges_screen.
inline std::string caseName(const std::string& a, const std::string& b, const std::string& c)
{
    return a + "_" + b + "_" + c;
}

inline const std::vector<BadValue>& badValues()
{
    // Comparisons with a NaN are false, so it can slip past a clamp built from them.
    static const std::vector<BadValue> b = {
        {"huge", 1e9f}, {"negative", -1.0f}, {"nan", std::numeric_limits<float>::quiet_NaN()}};
    return b;
}

}  // namespace painttest
