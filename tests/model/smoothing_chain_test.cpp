// The smoothing filters on the road through a preset: tone mapping, channel
// smoothing, colour-cloud denoise and detail restore run with their real
// drivers; the detail restore gets the picture from before the chain as its
// source and the chain's picture so far as its destination.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DenoiseFixture.h"
#include "EngineFixture.h"
#include "core/MP_dispatch.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "tonemap/MP_calc_tm_drivers.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

// Copies the values to the front of pfValues and leaves the rest as the constructor set them. The
// list must not be longer than that array.
SParameter param(EParameterType type, std::initializer_list<float> v)
{
    SParameter p;
    p.eType = type;
    int i = 0;
    for (float x : v)
        p.pfValues[i++] = x;
    return p;
}
// Six pairs: the first number runs from 0 to 1 in steps of 0.2, the second is 1 throughout.
SParameter flatSpline() { return param(ePARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}); }

// One driver call as seen from outside. The pixels are held as copies because later operators
// write over the same buffers.
struct SEntry {
    std::string kernel;
    std::vector<uint16_t> source, destination;  // on entry
    bool inPlace;
    MP_Params params;
    std::vector<uint16_t> result;
    int returned = 0;
};
// The recording drivers are plain functions with no context argument, so they collect their calls
// here, in the order in which they finish.
std::vector<SEntry> g_entries;

// The real driver is a template argument, so each recorder below keeps the plain driver signature
// and calls its own driver directly, not through the override that led to it.
template <MP_KernelDriver Real>
int recordAndRun(const char* name, unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned sb,
                 unsigned db, MP_Params* p)
{
    // In place means that both pointers are equal. The parameters are copied before the run, since
    // the driver gets a pointer through which it could change them.
    SEntry e{name, {}, {}, src == dst, *p, {}};
    // Three 16-bit values per pixel: 48 x 36 gives 5184. The cast makes the product a size_t from
    // the first factor on.
    const size_t n = (size_t)w * h * 3;
    e.source.assign(src, src + n);
    e.destination.assign(dst, dst + n);
    // Both pictures must be copied before this call, because an in-place run overwrites its own
    // source.
    const int r = Real(w, h, src, dst, sb, db, p);
    e.result.assign(dst, dst + n);
    e.returned = r;
    g_entries.push_back(std::move(e));
    return r;
}
int channel(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return recordAndRun<MP_calcPixelChannelSmooth>("channel", w, h, s, d, sb, db, p);
}
int clouds(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return recordAndRun<MP_calcPixelColorClouds>("clouds", w, h, s, d, sb, db, p);
}
int recover(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return recordAndRun<MP_calcPixelDeNoiseRecover>("recover", w, h, s, d, sb, db, p);
}

// The engine's start-up tables (the spatial weights read the exponential one).
class SmoothingChain : public DenoiseTest {
protected:
    void SetUp() override
    {
        DenoiseTest::SetUp();
        MP_UI_SetShowExexcuteKernelOutput(0);
        // Overrides are found by kernel name, so these strings must match the sKernel values of
        // the operators in the test.
        MP_OverrideKernelDriverForTest("MP_calcPixelChannelSmooth", channel);
        MP_OverrideKernelDriverForTest("MP_calcPixelColorClouds", clouds);
        MP_OverrideKernelDriverForTest("MP_calcPixelDeNoiseRecover", recover);
        g_entries.clear();
    }
    void TearDown() override
    {
        // The overrides are set outside the fixture object, so each name set in SetUp is given
        // null here.
        MP_OverrideKernelDriverForTest("MP_calcPixelChannelSmooth", nullptr);
        MP_OverrideKernelDriverForTest("MP_calcPixelColorClouds", nullptr);
        MP_OverrideKernelDriverForTest("MP_calcPixelDeNoiseRecover", nullptr);
        // The picture buffer is static and does not go away with the preset, so it is released
        // here, before the base class tears down.
        CPostProcessing::DeleteBuffer();
        DenoiseTest::TearDown();
    }
};

TEST_F(SmoothingChain, DetailRestoreSeesThePictureBeforeTheChain)
{
    const int w = 48, h = 36;
    // Noise gives the filters something to change; the checks below that a result differs from its
    // source depend on it.
    const std::vector<uint16_t> src = dntest::noisy(dntest::cleanPicture(w, h), 300.0f, 3);
    // InitBuffer takes a non-const pointer, but src must stay as it is: it is compared later as
    // the picture from before the chain.
    ASSERT_EQ(CPostProcessing::InitBuffer(const_cast<uint16_t*>(src.data()), QSize(w, h), QSize(w, h), false), 0);

    SOperator tm;
    tm.sKernel = "MP_calcPixelTMsigmoid";
    tm.sName = "Tonemapping Sigmoid";
    tm.bReadBWPoint = true;  // the tone mapping scales by the picture's luminance range
    // Parameters are told apart by their position in the list, so the order of the appends matters
    // here and for the other operators.
    for (float v : {0.0f, 0.501f, 0.25f, 0.0f, 0.0f})
        tm.vParameters.append(param(ePARAM_SLIDER, {v}));
    tm.vParameters.append(flatSpline());
    tm.vParameters.append(param(ePARAM_LAYER, {0, 100}));
    tm.vParameters.append(param(ePARAM_GEO, {0}));

    SOperator ch;
    ch.sKernel = "MP_calcPixelChannelSmooth";
    ch.sName = "Farbkanal Weichzeichnung";
    for (float v : {0.01f, 0.5f, 0.7f, 0.9f})
        ch.vParameters.append(param(ePARAM_SLIDER, {v}));
    ch.vParameters.append(param(ePARAM_LAYER, {0, 100}));
    ch.vParameters.append(param(ePARAM_GEO, {0}));

    SOperator cl;
    cl.sKernel = "MP_calcPixelColorClouds";
    cl.sName = "Entrauschen Farbwolken";
    cl.vParameters.append(param(ePARAM_SLIDER, {0.01f}));
    cl.vParameters.append(param(ePARAM_SLIDER, {0.5f}));
    cl.vParameters.append(flatSpline());
    cl.vParameters.append(param(ePARAM_LAYER, {0, 100}));
    cl.vParameters.append(param(ePARAM_GEO, {0}));

    SOperator rc;
    rc.sKernel = "MP_calcPixelDeNoiseRecover";
    rc.sName = "Details restaurieren";
    rc.vParameters.append(param(ePARAM_SLIDER, {1.0f}));
    rc.vParameters.append(param(ePARAM_SLIDER, {0.5f}));
    rc.vParameters.append(flatSpline());
    rc.vParameters.append(param(ePARAM_LAYER, {0, 100}));
    rc.vParameters.append(param(ePARAM_GEO, {0}));

    CPostProcessing preset;
    // The operators run in list order. Tone mapping has no recorder, so four operators leave three
    // entries.
    preset.m_vOperators = {tm, ch, cl, rc};
    ASSERT_EQ(preset.Process(w, h, false), 0);

    // An ASSERT, because the lines below index entries 0 to 2.
    ASSERT_EQ(g_entries.size(), 3u);
    for (const SEntry& e : g_entries)
        EXPECT_EQ(e.returned, 0) << e.kernel;
    EXPECT_EQ(g_entries[0].kernel, "channel");
    EXPECT_EQ(g_entries[1].kernel, "clouds");
    EXPECT_EQ(g_entries[2].kernel, "recover");
    EXPECT_TRUE(g_entries[0].inPlace);
    EXPECT_TRUE(g_entries[1].inPlace);
    // The tone mapping changed the picture before the smoothing saw it.
    EXPECT_FALSE(g_entries[0].source == src);
    // Meaningful even for an in-place call, since the source was copied before the driver ran.
    EXPECT_FALSE(g_entries[0].result == g_entries[0].source);
    EXPECT_FALSE(g_entries[1].result == g_entries[1].source);
    // Detail restore: the copy from before the chain as source, the chain's
    // picture so far as destination.
    const SEntry& r = g_entries[2];
    EXPECT_FALSE(r.inPlace);
    EXPECT_TRUE(r.source == src);
    // Equality with the result of the clouds step shows that nothing altered the picture between
    // the two calls.
    EXPECT_TRUE(r.destination == g_entries[1].result);
    EXPECT_FALSE(r.result == r.destination);
    // Detail restore is the last operator, so the shared buffer must hold exactly what it
    // returned.
    const uint16_t* b = CPostProcessing::GetBuffer();
    EXPECT_TRUE(std::vector<uint16_t>(b, b + (size_t)w * h * 3) == r.result);
    // The same call outside the chain gives the same picture.
    std::vector<uint16_t> earlier = src, current = r.destination;
    // The entry is const and the driver wants a non-const pointer, so it gets copies. The
    // destination starts from the recorded picture, not from a blank one, to repeat the call with
    // the same input.
    MP_Params p = r.params;
    ASSERT_EQ(MP_calcPixelDeNoiseRecover(w, h, earlier.data(), current.data(), 6, 6, &p), 0);
    EXPECT_TRUE(current == r.result);
}

}  // namespace
