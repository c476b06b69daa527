// Engine start-up and release. Other tests of this binary may have started
// the engine or built its tables before these run in the same process: what
// the engine holds at program load is checked in a fresh copy of the binary,
// and every start-up test gives the settings back when it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PrintFields.h"
#include "core/MP_calc.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_pickers.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_calccl.h"
#include "core/MP_init.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "FreshProcess.h"

namespace {

std::string differs(const char* what, double value, double expected)
{
    if (value == expected)
        return std::string();
    return std::string(what) + " is " + std::to_string(value) + ", expected " + std::to_string(expected) + "\n";
}

// The start-up tests change the engine's settings; the tests that follow in
// the same process must not inherit them.
class EngineStart : public ::testing::Test {
protected:
    void TearDown() override { MP_ResetSettingsToLoadValues(); }
};

int initQuietly(const char* folder, int threads)
{
    ::testing::internal::CaptureStdout();
    const int r = MP_UI_Init(folder, threads);
    ::testing::internal::GetCapturedStdout();
    return r;
}

// The default Mandelbrot view computed afresh into a buffer of its own.
std::vector<uint16_t> defaultMandelbrot()
{
    std::vector<uint16_t> pic((size_t)250 * 250 * 3, 0);
    static MP_Params block;
    std::memset(&block, 0, sizeof block);
    block.p[0][0] = 0.0241f;
    block.p[2][0] = 0.25f;
    block.p[3][0] = 0.5f;
    block.p[3][1] = 0.5f;
    block.p[4][2] = 0.5f;
    block.p[4][3] = 0.7f;
    block.p[4][4] = 0.7f;
    block.p[5][1] = 100.0f;
    EXPECT_EQ(MP_calcPixelMandelbrot(250, 250, pic.data(), pic.data(), 6, 6, &block), 0);
    return pic;
}

std::vector<uint16_t> mandelbrotPicture()
{
    return std::vector<uint16_t>(MP_pic_mandelbrot, MP_pic_mandelbrot + 250 * 250 * 3);
}

using EngineInit = EngineStart;
using EngineRelease = EngineStart;

TEST_F(EngineInit, SetsTheStartupDefaults)
{
    expectAtProgramLoad([] {
        return differs("kernel sample rate", MP_UI_GetKernelSampleRate(), 0.5f) +
               differs("kernel exponent", MP_UI_GetKernelExponent(), 1.0f) +
               differs("line colour", MP_UI_GetLineColor(1), 0x8F8F8F) +
               differs("calculation force mode", MP_UI_GetCalcForceMode(), 0);
    });
    // Here the settings are what earlier tests in this process left: back to
    // their load-time values, and start-up must set its own ones itself.
    MP_ResetSettingsToLoadValues();
    MP_UI_SetKernelSampleRate(0.9f);
    MP_UI_SetKernelExponent(2.0f);
    EXPECT_EQ(initQuietly("/opt/app/textures/", 6), 0);

    EXPECT_EQ(MP_UI_GetKernelSampleRate(), 0.65f);
    EXPECT_EQ(MP_UI_GetKernelExponent(), 4.0f);
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), 6);
    EXPECT_EQ(MP_UI_GetBlurMode(), 1);
    EXPECT_EQ(MP_UI_GetHDRGammaValue(), 2.2f);
    EXPECT_EQ(MP_UI_GetCompressionLevel(), 1);
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), 0);
    EXPECT_EQ(MP_UI_GetDeGhostLocalMode(), 1);
    EXPECT_EQ(MP_UI_GetRawDevOnLoadMode(), 1);
    EXPECT_EQ(MP_UI_GetAskForSaveProjectMode(), 1);
    EXPECT_EQ(MP_UI_GetBufferCompressionMode(), 1);
    EXPECT_EQ(MP_UI_GetUseMultithreadingMode(), 1);
    EXPECT_EQ(MP_UI_GetFilmTypeAfterPPMode(), 1);
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
    EXPECT_EQ(MP_UI_GetSaveTimeLineMode(), 1);
    EXPECT_EQ(MP_UI_GetImageSizeMode(), 1);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x2E2E2E);
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_EQ(r, 0.3333f);
    EXPECT_EQ(g, 0.3334f);
    EXPECT_EQ(b, 0.3333f);
    // Not a start-up setting: keeps its load-time value.
    EXPECT_EQ(MP_UI_GetLineColor(1), 0x8F8F8F);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);

    EXPECT_STREQ(MP_texturePath, "/opt/app/textures/");
    EXPECT_EQ(MP_align_rotate_anglesteps, 10);  // quality 1
    EXPECT_EQ(MP_def_pic_percentil_for_equal, 0.99f);
}

TEST_F(EngineInit, BuildsTheTablesAndTheZoomCurve)
{
    expectAtProgramLoad([] {  // zero until start-up
        return differs("MP_exp_table[0]", MP_exp_table[0], 0.0f) +
               differs("MP_izoomtable[65535]", MP_izoomtable[65535], 0);
    });
    // Tables another test built already are emptied, so start-up has to build them.
    std::memset(MP_exp_table, 0, sizeof MP_exp_table);
    std::memset(MP_sqrt_table, 0, sizeof MP_sqrt_table);
    std::memset(MP_log2_table, 0, sizeof MP_log2_table);
    std::memset(MP_cos_table, 0, sizeof MP_cos_table);
    std::memset(MP_brtemp_table, 0, sizeof MP_brtemp_table);
    std::memset(MP_izoomtable, 0, sizeof MP_izoomtable);
    initQuietly("", 4);
    EXPECT_EQ(MP_exp_table[0], 1.0f);
    EXPECT_EQ(MP_sqrt_table[65535], 1.0f);
    EXPECT_EQ(MP_log2_table[0], 0.001f);
    EXPECT_EQ(MP_cos_table[0], 1.0f);
    EXPECT_EQ(MP_brtemp_table[0], -32767);
    EXPECT_EQ(MP_brtemp_table[131071], 32767);
    EXPECT_EQ(MP_izoomtable[65535], 16384);  // type 1: linear
    EXPECT_EQ(MP_izoomtable[32768], 8192);
}

TEST_F(EngineInit, DrawsTheColourCircle)
{
    initQuietly("", 4);
    // Pixel (c, r) is the circle's colour at (c / 80, r / 80), truncated.
    const int points[][2] = {{40, 40}, {0, 0}, {40, 20}, {60, 40}, {13, 57}, {79, 79}};
    for (const auto& pt : points) {
        float r = 0, g = 0, b = 0;
        MP_UI_PostoRGB(&r, &g, &b, pt[0] / 80.0f, pt[1] / 80.0f);
        const unsigned short* px = MP_pic_colorcicle + (pt[1] * 80 + pt[0]) * 3;
        EXPECT_EQ(px[0], (int)(65535.0f * r)) << pt[0] << "," << pt[1];
        EXPECT_EQ(px[1], (int)(65535.0f * g));
        EXPECT_EQ(px[2], (int)(65535.0f * b));
    }
    const unsigned short* centre = MP_pic_colorcicle + (40 * 80 + 40) * 3;
    EXPECT_EQ(centre[0] + centre[1] + centre[2], 3 * 65535);  // white in the middle
    const unsigned short* corner = MP_pic_colorcicle;
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);  // outside the disc: black
    // Halfway up: hue 0 at radius 0.5 is about (0.5, 0.25, 0.25).
    const unsigned short* top = MP_pic_colorcicle + (20 * 80 + 40) * 3;
    EXPECT_NEAR(top[0], 32767, 2);
    EXPECT_NEAR(top[1], 16383, 2);
    EXPECT_NEAR(top[2], 16383, 2);
}

TEST_F(EngineInit, DrawsTheDefaultMandelbrotView)
{
    initQuietly("", 4);
    const std::vector<uint16_t> pic = mandelbrotPicture();
    EXPECT_EQ(pic, defaultMandelbrot());
    // The view's centre (-0.65, 0) lies inside the set; its left edge at -2.3 does not.
    const uint16_t* centre = &pic[(125 * 250 + 125) * 3];
    EXPECT_EQ(centre[0] + centre[1] + centre[2], 0);
    EXPECT_GT(pic[(125 * 250) * 3 + 1], 0);
}

class EngineInitThreads : public EngineStart, public ::testing::WithParamInterface<int> {};

TEST_P(EngineInitThreads, PictureDoesNotDependOnTheThreadCount)
{
    initQuietly("", GetParam());
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), GetParam() < 1 ? 1 : GetParam());
    const std::vector<uint16_t> pic = mandelbrotPicture();
    MP_UI_SetIdealThreadCount(3);
    EXPECT_EQ(pic, defaultMandelbrot());
}

INSTANTIATE_TEST_SUITE_P(Counts, EngineInitThreads, ::testing::Values(-2, 0, 1, 2, 8));

struct PathCase {
    size_t length;  // 0: a null pointer
    size_t kept;
};
void PrintTo(const PathCase& c, std::ostream* os) { printFields(os, c.length, c.kept); }

class EngineInitPath : public EngineStart, public ::testing::WithParamInterface<PathCase> {};

TEST_P(EngineInitPath, TextureFolderIsCopiedWithinItsBuffer)
{
    const PathCase c = GetParam();
    std::string folder(c.length, 'x');
    for (size_t i = 0; i < folder.size(); ++i)
        folder[i] = (char)('a' + i % 26);
    std::memset(MP_texturePath, '#', sizeof MP_texturePath);
    initQuietly(c.length ? folder.c_str() : nullptr, 2);
    EXPECT_EQ(std::strlen(MP_texturePath), c.kept);
    EXPECT_EQ(std::string(MP_texturePath), folder.substr(0, c.kept));
}

// 2047 bytes of text and the terminating zero fill the buffer; longer paths are cut.
INSTANTIATE_TEST_SUITE_P(Lengths, EngineInitPath,
                         ::testing::Values(PathCase{0, 0}, PathCase{30, 30}, PathCase{2047, 2047},
                                           PathCase{2048, 2047}, PathCase{5000, 2047}));

TEST_F(EngineInit, EmptiesTexturesAndGeometryBuffers)
{
    std::vector<unsigned char> pixels(4 * 4 * 3, 7);
    MP_UI_SetTextureData(5, 4, 4, pixels.data(), 3);
    MP_Params params;
    std::memset(&params, 0, sizeof params);
    params.p[6][0] = 1.0f;  // one hard ellipse
    params.p[6][1] = params.p[6][2] = 0.3f;
    params.p[6][3] = 1.0f;
    params.p[6][4] = 0.5f;
    params.p[6][5] = 1.0f;
    params.p[6][6] = params.p[6][7] = 0.5f;
    ASSERT_EQ(MP_calcPrepareGeometry(400, 400, 6, &params), 0);
    ASSERT_EQ(MP_geo_lineaddsize, 400);
    initQuietly("", 2);
    EXPECT_EQ(MP_UI_GetTexturePointer(5), nullptr);
    // The grow-only buffers were given back: only the Mandelbrot picture's
    // own preparation (250 rows) holds them again.
    EXPECT_EQ(MP_geo_lineaddsize, 250);
}

TEST_F(EngineInit, SecondStartResetsItsSettingsOnly)
{
    initQuietly("", 4);
    const std::vector<uint16_t> pic = mandelbrotPicture();
    const std::vector<uint16_t> circle(MP_pic_colorcicle, MP_pic_colorcicle + 80 * 80 * 3);
    MP_UI_SetKernelSampleRate(0.9f);
    MP_UI_SetLineColor(0x123456);
    MP_UI_SetCalcForceMode(1);
    initQuietly("", 4);
    EXPECT_EQ(MP_UI_GetKernelSampleRate(), 0.65f);
    EXPECT_EQ(MP_UI_GetLineColor(1), 0x123456);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 1);
    EXPECT_EQ(mandelbrotPicture(), pic);
    EXPECT_EQ(std::vector<uint16_t>(MP_pic_colorcicle, MP_pic_colorcicle + 80 * 80 * 3), circle);
}

TEST_F(EngineRelease, FreesTheEngineBlocksAndKeepsTheRest)
{
    initQuietly("", 4);
    const std::vector<uint16_t> pic = mandelbrotPicture();
    ASSERT_NE(MP_UpdateBuffer(4096), nullptr);
    MP_UI_AllocTextureData(7, 8, 8, 3, 0);
    ASSERT_NE(MP_UI_GetTexturePointer(7), nullptr);
    MP_Brush_buffer = (unsigned int*)std::malloc(129 * 129 * 4);
    MP_Params params;
    std::memset(&params, 0, sizeof params);
    params.p[6][0] = 1.0f;
    params.p[6][1] = params.p[6][2] = 0.3f;
    params.p[6][3] = 1.0f;
    params.p[6][4] = 0.5f;
    params.p[6][5] = 1.0f;
    params.p[6][6] = params.p[6][7] = 0.5f;
    ASSERT_EQ(MP_calcPrepareGeometry(16, 16, 6, &params), 0);
    MP_UI_SetKernelSampleRate(0.8f);

    MP_UI_Release();
    EXPECT_EQ(MP_buffer, nullptr);
    EXPECT_EQ(MP_UI_GetTexturePointer(7), nullptr);
    EXPECT_EQ(MP_Brush_buffer, nullptr);
    EXPECT_EQ(MP_geo_lineaddidx, nullptr);
    EXPECT_EQ(MP_geo_lineaddsize, 0);
    // Settings, tables and pictures stay.
    EXPECT_EQ(MP_UI_GetKernelSampleRate(), 0.8f);
    EXPECT_EQ(MP_exp_table[0], 1.0f);
    EXPECT_EQ(mandelbrotPicture(), pic);

    // A second release has nothing left to free; the engine stays usable.
    MP_UI_Release();
    EXPECT_EQ(MP_Brush_buffer, nullptr);
    EXPECT_NE(MP_UpdateBuffer(1024), nullptr);
    MP_UI_Release();
}

}  // namespace
