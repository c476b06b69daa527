// Shared helpers of the engine tests: a fixture that restores the engine's
// process-wide settings around each test, and small generated pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs the body with the given band count and restores the previous one.
struct ThreadCountScope {
    explicit ThreadCountScope(int n) : saved(MP_UI_GetIdealThreadCount()) { MP_UI_SetIdealThreadCount(n); }
    ~ThreadCountScope() { MP_UI_SetIdealThreadCount(saved); }
    int saved;
};

namespace fixtures {
// Interleaved 16-bit RGB picture with a smooth gradient plus hashed texture
// (deterministic for a given seed).
std::vector<uint16_t> texturedRGB(int width, int height, uint32_t seed = 1);
// Uniform 16-bit RGB picture.
std::vector<uint16_t> uniformRGB(int width, int height, uint16_t r, uint16_t g, uint16_t b);
// A parameter block with every field zero except the ones every driver needs
// (luminance weights, scaling 1, quality 1, width, height).
MP_Params neutralParams(int width, int height);
}  // namespace fixtures
