/*
 * Brings the engine's process-wide settings and buffer back to a known state around a test, and
 * generates the inputs the tests feed to it. The pictures are interleaved RGB in row order, so
 * sample c of pixel (x, y) sits at (y * width + x) * 3 + c. The parameter block is cleared first
 * and then given its non-zero fields.
 */
#include "EngineFixture.h"

#include <cstring>

void EngineTest::SetUp()
{
    MP_ResetSettingsToLoadValues();
    MP_UI_SetIdealThreadCount(4);
}

void EngineTest::TearDown()
{
    MP_ClearBuffer();
    MP_ResetSettingsToLoadValues();
}

namespace fixtures {

static uint32_t hash32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::vector<uint16_t> texturedRGB(int width, int height, uint32_t seed)
{
    std::vector<uint16_t> px((size_t)width * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                uint32_t base = (uint32_t)((x + y * 2 + c * 7) * 65535u / (uint32_t)(width + 2 * height + 21));
                // The mask limits the noise to 0..16383. In a 40 x 30 picture the last blue base
                // is 111 * 65535 / 121 = 60118, so the sum can pass 65535 and has to be capped
                // below instead of wrapping to dark values.
                uint32_t noise = hash32(seed * 2654435761u + (uint32_t)(((size_t)y * width + x) * 3 + c)) & 0x3FFF;
                uint32_t v = base + noise;
                px[((size_t)y * width + x) * 3 + c] = (uint16_t)(v > 65535 ? 65535 : v);
            }
    return px;
}

std::vector<uint16_t> uniformRGB(int width, int height, uint16_t r, uint16_t g, uint16_t b)
{
    std::vector<uint16_t> px((size_t)width * height * 3);
    for (size_t i = 0; i < (size_t)width * height; ++i) {
        px[i * 3] = r;
        px[i * 3 + 1] = g;
        px[i * 3 + 2] = b;
    }
    return px;
}

MP_Params neutralParams(int width, int height)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    MP_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.lummin = 0.0f;
    p.lummax = 1.0f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 4.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.gpu_loopstep_mulitplier = 0.65f * 17.5f;
    p.cpu_loopstep_mulitplier = 0.65f * 17.5f;
    p.width = width;
    p.height = height;
    return p;
}

}  // namespace fixtures
