// The one entry check of the effect drivers: which arguments it refuses, and
// that a driver refusing them returns without writing a pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/MP_calc.h"
#include "effects/colour/MP_colour_drivers.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/film/MP_film_drivers.h"
#include "effects/light/MP_light_drivers.h"
#include "effects/paint/MP_paint_drivers.h"
#include "effects/position/MP_position_drivers.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/smooth/MP_smooth_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "effects/frame/MP_effect_args.h"

namespace {

constexpr unsigned kW = 4, kH = 3;
constexpr uint16_t kUntouched = 0xBEEF;

struct BadCase {
    const char* what;
    unsigned width, height;
    bool source, destination, params;
};

// Every way a caller can hand a driver something it cannot work on; the
// buffers themselves are always kW x kH, so a driver that ran would write.
const BadCase kBad[] = {
    {"no source", kW, kH, false, true, true},
    {"no destination", kW, kH, true, false, true},
    {"no parameters", kW, kH, true, true, false},
    {"zero width", 0, kH, true, true, true},
    {"zero height", kW, 0, true, true, true},
    {"zero size", 0, 0, true, true, true},
    {"width beyond int", 0x80000000u, kH, true, true, true},
    {"height beyond int", kW, 0x80000000u, true, true, true},
    {"largest unsigned width", 0xFFFFFFFFu, kH, true, true, true},
    {"nothing at all", 0, 0, false, false, false},
};

struct Driver {
    const char* name;
    MP_KernelDriver run;
};

// One driver from each family that checks its arguments on entry.
const Driver kDrivers[] = {
    {"HSL", MP_calcPixelHSL},
    {"AddGrain", MP_calcPixelAddGrain},
    {"CenterLight", MP_calcPixelCenterLight},
    {"DynamicLuminance", MP_calcPixelDynamicLuminance},
    {"DeNoiseHD", MP_calcPixelDeNoiseHD},
    {"GaussSmooth", MP_calcPixelGaussSmooth},
    {"ColorClouds", MP_calcPixelColorClouds},
    {"Erode", MP_calcPixelErode},
    {"HDSharpen", MP_calcPixelHDSharpen},
    {"Oilpaint", MP_calcPixelOilpaint},
    {"NeonLight", MP_calcPixelNeonLight},
};

TEST(MP_EffectArgsOk, RefusesEveryBadArgument)
{
    std::vector<uint16_t> src(kW * kH * 3, 1000), dst(kW * kH * 3, kUntouched);
    MP_Params params{};
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(MP_EffectArgsOk(c.width, c.height, c.source ? src.data() : nullptr,
                                     c.destination ? dst.data() : nullptr, c.params ? &params : nullptr));
    }
}

TEST(MP_EffectArgsOk, AcceptsSoundArgumentsUpToTheIntRange)
{
    uint16_t pixel[3] = {};
    MP_Params params{};
    EXPECT_TRUE(MP_EffectArgsOk(kW, kH, pixel, pixel, &params));
    EXPECT_TRUE(MP_EffectArgsOk(1, 1, pixel, pixel, &params));
    // The same buffer as source and destination is allowed: passes read a
    // pixel before they write it.
    EXPECT_TRUE(MP_EffectArgsOk(0x7FFFFFFFu, 1, pixel, pixel, &params));
    EXPECT_TRUE(MP_EffectArgsOk(1, 0x7FFFFFFFu, pixel, pixel, &params));
}

TEST(MP_EffectArgsOk, DriversReturnWithoutWritingOnBadArguments)
{
    for (const Driver& driver : kDrivers) {
        for (const BadCase& c : kBad) {
            SCOPED_TRACE(std::string(driver.name) + ": " + c.what);
            std::vector<uint16_t> src(kW * kH * 3, 1000), dst(kW * kH * 3, kUntouched);
            MP_Params params{};
            const int rc = driver.run(c.width, c.height, c.source ? src.data() : nullptr,
                                      c.destination ? dst.data() : nullptr, 6, 6, c.params ? &params : nullptr);
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(dst, std::vector<uint16_t>(kW * kH * 3, kUntouched));
            EXPECT_EQ(src, std::vector<uint16_t>(kW * kH * 3, 1000));
        }
    }
}

}  // namespace
