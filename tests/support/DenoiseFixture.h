// Shared pieces of the denoise driver tests: mask curves, a clean picture
// with planted detail and its noisy copy, PSNR, and the mask table a curve
// gives.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_params.h"

// Engine state around each denoise test: lookup tables built, panorama off,
// allocation limit and geometry buffers restored afterwards.
class DenoiseTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

namespace dntest {

// Records the progress messages of its lifetime (category 0, start 0, share 1).
struct MessageScope {
    MessageScope();
    ~MessageScope();
    std::vector<float> messages() const;
};

using Image = std::vector<uint16_t>;

// Six spline points in row `row`: x = 0, 0.2, ..., 1 with the given heights.
void setCurve(MP_Params& p, int row, const float y[6]);
// A constant curve of height y.
void setFlatCurve(MP_Params& p, int row, float y);
// A rising curve (0.1 .. 1), so the mask differs per luminance.
void setRisingCurve(MP_Params& p, int row);
// The mask table of row `row` (65,536 entries) as the spline service gives it.
std::vector<float> maskTable(const MP_Params& p, int row);

// A smooth picture with a few edges (deterministic).
Image cleanPicture(int width, int height);
// The clean picture with Gaussian noise of sigma (16-bit units), fixed seed.
Image noisy(const Image& clean, float sigma, uint32_t seed = 11);
// The same noise on the three channels of a pixel (luminance noise only).
Image noisyLuminance(const Image& clean, float sigma, uint32_t seed = 11);
// Peak signal-to-noise ratio in dB against the clean picture.
double psnr(const Image& a, const Image& clean);

}  // namespace dntest
