// Shared harness of the colour, position and film driver tests: a driver
// case names its rows, sets its controls and builds its plain reference
// (full effect colour and reduced pixel) from the controls; the harness runs
// it under every blend setting on 1, 2 and 8 bands, apart and in place.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EffectFixture.h"

namespace colourtest {

using fxtest::Image;
constexpr float k = fxtest::kUnit;

enum Mask { kMaskZero, kMaskOne, kMaskCurve };

inline void setSpline(MP_Params& p, int row, Mask m)
{
    static const float kCurve[12] = {0, 0.3f, 0.2f, 0.5f, 0.4f, 1, 0.6f, 0.8f, 0.8f, 1, 1, 0.6f};
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * (float)i;
        p.p[row][2 * i + 1] = m == kMaskZero ? 0.0f : (m == kMaskOne ? 1.0f : kCurve[2 * i + 1]);
    }
}

inline std::vector<float> splineTable(const MP_Params& p, int row)
{
    std::vector<float> t(65536);
    const float* s = p.p[row];
    MP_cubicSplineTable(0, 65536, t.data(), s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9],
                        s[11]);
    return t;
}

inline float lum(const MP_Params& p, MP_float3 c) { return p.lumr * c.x + p.lumg * c.y + p.lumb * c.z; }
inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
// 0 below 0, 65535 above 65535, else the truncation.
inline uint16_t clamp16(float x) { return x < 0.0f ? 0 : (x > 65535.0f ? 65535 : (uint16_t)(int)x); }
inline void storeClamped(uint16_t* out, MP_float3 c)
{
    out[0] = clamp16(65535.0f * c.x);
    out[1] = clamp16(65535.0f * c.y);
    out[2] = clamp16(65535.0f * c.z);
}

struct Reference {
    fxtest::FullEffect full;
    fxtest::ReducedEffect reduced;
};

struct DriverCase {
    std::string name;
    MP_KernelDriver driver;
    int blendRow;
    int geometryRow;
    std::function<void(MP_Params&)> setup;
    // Builds the reference from the block after setup (tables computed here).
    std::function<Reference(const MP_Params&, const Image& src, int w, int h)> reference;
    fxtest::Where where = fxtest::Where::ApartAndInPlace;
};

// A textured picture with black, white, grey, pure red, green and blue and a
// near-black pixel in its first row.
inline Image picture(int w, int h, uint32_t seed = 3)
{
    Image img = fixtures::texturedRGB(w, h, seed);
    const uint16_t special[][3] = {{0, 0, 0},     {65535, 65535, 65535}, {32768, 32768, 32768}, {65535, 0, 0},
                                   {0, 65535, 0}, {0, 0, 65535},         {3, 1, 2},             {49151, 49151, 49151}};
    for (size_t i = 0; i < sizeof special / sizeof special[0] && (int)i < w; ++i)
        for (int c = 0; c < 3; ++c)
            img[i * 3 + c] = special[i][c];
    return img;
}

// The frame's elliptic set made opaque, so that the mask reaches full
// strength in the middle and fades towards its edge.
inline void addOpaqueGeometry(MP_Params& p, int row)
{
    fxtest::addGeometry(p, row);
    p.p[row][5] = 1.0f;
}

inline std::string caseName(const DriverCase& d, const fxtest::BlendCase& b) { return d.name + "_" + b.name; }

class DriverTable : public EngineTest,
                    public ::testing::WithParamInterface<std::tuple<DriverCase, fxtest::BlendCase>> {
protected:
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        EngineTest::TearDown();
    }
    void check()
    {
        const DriverCase& d = std::get<0>(GetParam());
        const fxtest::BlendCase& b = std::get<1>(GetParam());
        const int w = 37, h = 29;
        MP_Params p = fixtures::neutralParams(w, h);
        d.setup(p);
        p.p[d.blendRow][0] = b.mode;
        p.p[d.blendRow][1] = b.opacity;
        if (b.geometry)
            addOpaqueGeometry(p, d.geometryRow);
        const Image src = picture(w, h);
        const fxtest::RunResult r = fxtest::runEverywhere(d.driver, w, h, src, p, d.where);
        EXPECT_EQ(r.result, 0);
        const Reference ref = d.reference(p, src, w, h);
        const Image expected = fxtest::reference(src, w, h, p, d.blendRow, d.geometryRow, ref.full, ref.reduced);
        size_t bad = 0, first = 0;
        for (size_t i = 0; i < src.size(); ++i)
            if (r.image[i] != expected[i] && bad++ == 0)
                first = i;
        EXPECT_EQ(bad, 0u) << "first at value " << first << ": " << r.image[first] << " vs " << expected[first]
                           << " (source " << src[first] << ")";
    }
};

}  // namespace colourtest
