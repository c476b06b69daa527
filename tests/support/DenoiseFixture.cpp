/*
 * Prepares engine state for denoise tests and supplies their inputs and measures. SetUp and
 * TearDown bracket a test, swapping a filled exponential table in and the saved one back. The
 * picture helpers chain: cleanPicture gives the reference, noisy or noisyLuminance a degraded
 * copy, and psnr compares a result with the reference. The saved table and the recorded messages
 * are file-wide, so neither tests nor MessageScope objects may overlap.
 */
#include "DenoiseFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "blocks/MP_calc_spline.h"
#include "core/MP_calc.h"
#include "core/MP_calccl.h"
#include "core/MP_math.h"

namespace {
// The spatial weights read the start-up exponential table; other suites
// check that it stays empty until start-up, so it is filled for each test
// and given back afterwards.
std::vector<float> s_savedExp;
}  // namespace

void DenoiseTest::SetUp()
{
    EngineTest::SetUp();
    // The copy must be taken before the loop overwrites the table, or TearDown would have nothing
    // to give back.
    s_savedExp.assign(MP_exp_table, MP_exp_table + MP_TABLE_SIZE);
    for (int i = 0; i < MP_TABLE_SIZE; ++i)
        MP_exp_table[i] = MP_exp((float)i / -65535.0f);
    MP_UI_SetPanoramaMode(0);
}

// Limit and panorama mode are reset here whatever the test set, so a test that lowers the limit
// (16 GiB here) need not undo it.
void DenoiseTest::TearDown()
{
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetPanoramaMode(0);
    MP_geometryFreeBuffers();
    std::copy(s_savedExp.begin(), s_savedExp.end(), MP_exp_table);
    EngineTest::TearDown();
}

namespace dntest {

namespace {
// The handler is a plain function without a context argument, so it can only reach a variable at
// file level.
std::vector<float> s_messages;
void recordMessage(int, float progress) { s_messages.push_back(progress); }
}  // namespace

MessageScope::MessageScope()
{
    // Clearing comes before the handler is installed, so messages of an earlier scope do not show
    // up in this one.
    s_messages.clear();
    _category = 0;
    _progressstart = 0.0f;
    _progressdelta = 1.0f;
    C_SetMessageHandler(recordMessage);
}
MessageScope::~MessageScope() { C_SetMessageHandler(nullptr); }
std::vector<float> MessageScope::messages() const { return s_messages; }

// A row holds x and height in turn: point 3 puts x = 0.6 at index 6 and y[3] at index 7.
void setCurve(MP_Params& p, int row, const float y[6])
{
    for (int m = 0; m < 6; ++m) {
        p.p[row][2 * m] = 0.2f * (float)m;
        p.p[row][2 * m + 1] = y[m];
    }
}

void setFlatCurve(MP_Params& p, int row, float y)
{
    const float ys[6] = {y, y, y, y, y, y};
    setCurve(p, row, ys);
}

void setRisingCurve(MP_Params& p, int row)
{
    const float ys[6] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
    setCurve(p, row, ys);
}

std::vector<float> maskTable(const MP_Params& p, int row)
{
    // The vector has 128 spare entries past the 65536 the spline is asked for, so size() is 65664.
    std::vector<float> t(65536 + 128);
    const float* k = p.p[row];
    MP_cubicSplineTable(0, 65536, t.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9],
                        k[11]);
    // Non-finite entries become 0, so comparisons with the table stay meaningful; a NaN never
    // equals itself.
    for (float& v : t)
        if (!std::isfinite(v))
            v = 0.0f;
    return t;
}

Image cleanPicture(int width, int height)
{
    Image img((size_t)width * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = ((size_t)y * width + x) * 3;
            const bool box = x > width / 3 && x < 2 * width / 3 && y > height / 4 && y < 3 * height / 4;
            // The box ends before two thirds of the width, so base stays below 8000 + 20000 +
            // 15000 = 43000 and the channels fit 16 bits without clamping.
            const float base = 8000.0f + 30000.0f * (float)x / (float)width + (box ? 15000.0f : 0.0f);
            img[i] = (uint16_t)base;
            img[i + 1] = (uint16_t)(base * 0.8f + 2000.0f * (float)y / (float)height);
            img[i + 2] = (uint16_t)(base * 0.6f + (y > height / 2 ? 6000.0f : 0.0f));
        }
    return img;
}

Image noisy(const Image& clean, float sigma, uint32_t seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<float> nd(0.0f, sigma);
    Image out(clean.size());
    for (size_t i = 0; i < clean.size(); ++i) {
        const float v = (float)clean[i] + nd(gen);
        // Clamping comes before the cast because converting an out-of-range float to uint16_t is
        // undefined.
        out[i] = (uint16_t)(v < 0.0f ? 0.0f : (v > 65535.0f ? 65535.0f : v));
    }
    return out;
}

Image noisyLuminance(const Image& clean, float sigma, uint32_t seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<float> nd(0.0f, sigma);
    Image out(clean.size());
    for (size_t i = 0; i < clean.size(); i += 3) {
        // One draw per pixel shifts the three channels equally; they differ only where one is
        // clamped or truncated.
        const float n = nd(gen);
        for (int c = 0; c < 3; ++c) {
            const float v = (float)clean[i + c] + n;
            out[i + c] = (uint16_t)(v < 0.0f ? 0.0f : (v > 65535.0f ? 65535.0f : v));
        }
    }
    return out;
}

double psnr(const Image& a, const Image& clean)
{
    double se = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = (double)a[i] - (double)clean[i];
        se += d * d;
    }
    const double mse = se / (double)a.size();
    // Identical pictures would divide by zero, so they score 200. A mean squared error of 100
    // gives about 76.3 dB.
    return mse <= 0.0 ? 200.0 : 10.0 * std::log10(65535.0 * 65535.0 / mse);
}

}  // namespace dntest
