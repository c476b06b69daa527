// The wave distortion's wide rows (eight pixels at a time) against its plain
// rows: the same bits on every picture shape (single pixels, widths that end
// in a partial group of eight or just past a chunk), with hostile sliders,
// phases and luminance weights that send positions and indices to NaN,
// infinity and beyond the int range, and on both ends of the value range.
#include <gtest/gtest.h>

#include "GeometryReference.h"
#include "effects/geometry/MP_geometry.h"

#include <limits>
#include <string>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kDefault = -1.0f;

enum class Source { Textured, White, Black };

struct WideCase {
    const char* name;
    int w, h;
    float fx, fy, ax, ay, zoom;  // kDefault: the catalogue's value
    float anim;
    float lumr, lumg, lumb;
    Source source;
};

const WideCase kWideCases[] = {
    {"one_pixel", 1, 1, -1, -1, -1, -1, -1, 0.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"seven_wide", 7, 3, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"eight_wide", 8, 2, -1, -1, -1, -1, -1, 3.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"nine_wide_one_row", 9, 1, 0.9f, 0.9f, 1.0f, 1.0f, 0.5f, 1.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"chunk_and_one", 257, 3, -1, -1, -1, -1, -1, 0.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"two_chunks_and_tail", 523, 4, 0.7f, 0.2f, 0.8f, 0.4f, 1.0f, 7.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"tall_narrow", 3, 40, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"strong_far_outside", 61, 37, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"huge_phase", 45, 9, -1, -1, -1, -1, -1, 1e9f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"huge_negative_phase", 45, 9, -1, -1, -1, -1, -1, -3e9f, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"infinite_phase", 21, 5, -1, -1, -1, -1, -1, kInf, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"nan_phase", 21, 5, -1, -1, -1, -1, -1, kNaN, 0.299f, 0.587f, 0.114f, Source::Textured},
    {"bright_weights_on_white", 33, 6, -1, -1, -1, -1, -1, 0.0f, 3.0f, 2.0f, 1.0f, Source::White},
    {"huge_weights", 40, 6, -1, -1, -1, -1, -1, 0.0f, 1e30f, 1e30f, 1e30f, Source::Textured},
    {"negative_weights", 40, 6, -1, -1, -1, -1, -1, 0.0f, -2.0f, 0.5f, 0.5f, Source::Textured},
    {"infinite_weight", 40, 6, -1, -1, -1, -1, -1, 0.0f, kInf, 0.5f, 0.5f, Source::Textured},
    {"nan_weight", 40, 6, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, kNaN, 0.5f, 0.5f, Source::Textured},
    {"black", 17, 4, -1, -1, -1, -1, -1, 0.0f, 0.299f, 0.587f, 0.114f, Source::Black},
    {"hostile_sliders", 30, 7, 1e9f, -1e9f, kNaN, kInf, 1e9f, 0.0f, 0.299f, 0.587f, 0.114f, Source::Textured},
};

georef::Image sourceOf(const WideCase& c)
{
    switch (c.source) {
    case Source::White:
        return fixtures::uniformRGB(c.w, c.h, 65535, 65535, 65535);
    case Source::Black:
        return fixtures::uniformRGB(c.w, c.h, 0, 0, 0);
    case Source::Textured:
        break;
    }
    return fixtures::texturedRGB(c.w, c.h, 9);
}

class WaveWideRows : public georef::GeometryTest, public ::testing::WithParamInterface<WideCase> {
protected:
    void TearDown() override
    {
        MP_geoWaveAllowWideRows(true);
        georef::GeometryTest::TearDown();
    }
};

TEST_P(WaveWideRows, GiveThePlainRowsBits)
{
    const WideCase& c = GetParam();
    const georef::Driver* d = georef::find("MP_calcPixelWaveDistort");
    ASSERT_NE(d, nullptr);
    MP_Params p = georef::defaults("MP_calcPixelWaveDistort", c.w, c.h);
    const float rows[5] = {c.fx, c.fy, c.ax, c.ay, c.zoom};
    for (int r = 0; r < 5; ++r)
        if (rows[r] != kDefault)
            p.p[r][0] = rows[r];
    p.anim_count = c.anim;
    p.lumr = c.lumr, p.lumg = c.lumg, p.lumb = c.lumb;
    const georef::Image src = sourceOf(c);

    MP_geoWaveAllowWideRows(false);
    ASSERT_FALSE(MP_geoWaveWideRows());
    const fxtest::RunResult plain = fxtest::runEverywhere(d->driver, c.w, c.h, src, p);
    MP_geoWaveAllowWideRows(true);
    const fxtest::RunResult wide = fxtest::runEverywhere(d->driver, c.w, c.h, src, p);
    ASSERT_EQ(plain.result, 0);
    ASSERT_EQ(wide.result, 0);
    EXPECT_TRUE(plain.image == wide.image) << c.name;
    EXPECT_TRUE(wide.image == georef::expected("MP_calcPixelWaveDistort", src, c.w, c.h, p)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Geometry, WaveWideRows, ::testing::ValuesIn(kWideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The switch itself: off keeps every processor on the plain rows, on takes
// the wide rows exactly where the processor has AVX2.
TEST(WaveWideSwitch, FollowsTheProcessorAndTheSetting)
{
    const bool before = MP_geoWaveAllowWideRows(false);
    EXPECT_FALSE(MP_geoWaveWideRows());
    EXPECT_FALSE(MP_geoWaveAllowWideRows(true));
#if defined(__x86_64__)
    EXPECT_EQ(MP_geoWaveWideRows(), (bool)__builtin_cpu_supports("avx2"));
#else
    EXPECT_FALSE(MP_geoWaveWideRows());
#endif
    MP_geoWaveAllowWideRows(before);
}

}  // namespace
