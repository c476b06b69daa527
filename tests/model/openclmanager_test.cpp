/*
 * Checks how the OpenCLManager launcher prepares, runs and reports a kernel, mostly without
 * running a real one. LauncherTest puts RecordingDriver in place of a kernel's driver; Run then
 * calls executeKernel, the driver copies what it receives into g_call, and Parse splits the
 * printed timing line into fields. The tests compare these three sources: driver call, return
 * value and text. Recorder state and engine settings are global, so the fixture resets them, and a
 * test that counts calls over several runs resets g_call itself. The last test runs real drivers
 * and compares them with the dispatcher.
 */
#include "openclmanager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "core/MP_dispatch.h"

namespace {

// What the recording driver saw of its last run.
struct SDriverCall {
    // Counts up from the last reset of g_call, while the other fields are overwritten by each
    // call.
    int calls = 0;
    unsigned width = 0, height = 0;
    unsigned short* source = nullptr;
    unsigned short* destination = nullptr;
    unsigned bpsrc = 0, bpdst = 0;
    int category = 0;
    float start = 0.0f, delta = 0.0f;
    int calcMode = 0;
    MP_Params params{};
};
// The driver is a plain function pointer without a context argument, so its record and its orders
// have to be globals.
SDriverCall g_call;
int g_driverResult = 0;
bool g_cancelInDriver = false;

// Stands in for a real driver: it leaves the picture alone, notes its input and returns
// g_driverResult. The parameter block is copied by value, so later changes to the caller's block
// don't alter the record.
int RecordingDriver(unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned bs, unsigned bd,
                    MP_Params* p)
{
    ++g_call.calls;
    g_call.width = w;
    g_call.height = h;
    g_call.source = src;
    g_call.destination = dst;
    g_call.bpsrc = bs;
    g_call.bpdst = bd;
    // Category, progress range and calculation mode do not come as arguments but through engine
    // globals, so they are read here, while the run is in progress.
    g_call.category = _category;
    g_call.start = _progressstart;
    g_call.delta = _progressdelta;
    g_call.calcMode = MP_UI_GetCalcMode();
    g_call.params = *p;
    // Simulates a user who cancels while the kernel is running; the request stays set after the
    // return.
    if (g_cancelInDriver)
        MP_UI_SetIsCalculatingCancelRequest(1);
    return g_driverResult;
}

// Replaces a kernel's driver by the recording one for the test's lifetime.
class LauncherTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_call = SDriverCall();
        g_driverResult = 0;
        g_cancelInDriver = false;
        // The start-up configuration: CPU forced, no device limits.
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetMaxMemAllocSize(1, 1073741824.0);
    }
    // A null driver ends the override. Without this step later tests would still reach
    // RecordingDriver for these kernels.
    void TearDown() override
    {
        for (const std::string& n : m_overridden)
            MP_OverrideKernelDriverForTest(n.c_str(), nullptr);
        EngineTest::TearDown();
    }
    // Call this before Run; the name is kept so that TearDown can undo the override.
    void Record(const char* name)
    {
        MP_OverrideKernelDriverForTest(name, RecordingDriver);
        m_overridden.push_back(name);
    }
    // Runs the kernel on a small picture and returns the printed text.
    std::string Run(const char* name, MP_Params& params, int* result, unsigned w = 8, unsigned h = 6)
    {
        // The buffers are members so that a test can compare their addresses and contents after
        // the run. The destination is refilled with 7 each time, which makes an untouched output
        // recognisable.
        m_src = fixtures::texturedRGB((int)w, (int)h);
        m_dst = fixtures::uniformRGB((int)w, (int)h, 7, 7, 7);
        testing::internal::CaptureStdout();
        *result = OpenCLManager::getInstance()->executeKernel(name, w, h, m_src.data(), m_dst.data(), 6, 6,
                                                               &params, 5, 0.25f, 0.5f);
        return testing::internal::GetCapturedStdout();
    }
    // Names whose override TearDown has to remove.
    std::vector<std::string> m_overridden;
    std::vector<uint16_t> m_src, m_dst;
};

// A neutral block whose exponent and preview scaling of 1 leave the kernel size unscaled. Many
// tests then set p[0][0] to 0.01, which gives MP_calcPixelTMsigmoid the size 500 x 0.01 = 5.
MP_Params Params(int w = 8, int h = 6)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.kernel_exponent = 1.0f;
    p.previewscalingfactor = 1.0f;
    return p;
}

// The timing line: time right-aligned in 11 characters with four decimals.
const std::regex kLine(R"(^( *\d+\.\d{4}) ms ([^/]*)/([A-Za-z_]+)/([a-z]+)\((-?\d+),(\d+)\),Err:(-?\d+)\n$)");

// The fields of one timing line. The time stays text, padding included, so that its width can be
// checked; ok remains false when the text has another form.
struct SLine {
    bool ok = false;
    std::string time, name, mode, way;
    int e = 0, stripe = 0, err = 0;
};

// The whole text has to match, so an empty string, a second line or a missing newline gives ok =
// false. For example "     0.1234 ms X/CPU/komplett(2,500),Err:0" with its newline gives name X,
// mode CPU, way komplett, e 2, stripe 500 and err 0. The name may be empty.
SLine Parse(const std::string& text)
{
    SLine l;
    std::smatch m;
    if (!std::regex_match(text, m, kLine))
        return l;
    l.ok = true;
    l.time = m[1];
    l.name = m[2];
    l.mode = m[3];
    l.way = m[4];
    l.e = std::stoi(m[5]);
    l.stripe = std::stoi(m[6]);
    l.err = std::stoi(m[7]);
    return l;
}

}  // namespace

TEST(OpenCLManagerInstance, CreatedOnFirstUseAndDestroyed)
{
    // Holds only if the tests that ran before destroyed their instance. getInstancePtr reports the
    // instance without creating one, unlike getInstance below.
    EXPECT_EQ(OpenCLManager::getInstancePtr(), nullptr);
    OpenCLManager* m = OpenCLManager::getInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(OpenCLManager::getInstance(), m);
    EXPECT_EQ(OpenCLManager::getInstancePtr(), m);
    EXPECT_EQ(m->m_iLastError, 0);
    EXPECT_EQ(m->m_pCpuContext, nullptr);
    EXPECT_EQ(m->m_pGpuProgram, nullptr);
    EXPECT_EQ(m->m_uiInputIndex, 0u);
    EXPECT_EQ(m->m_uiOutputIndex, 1u);
    EXPECT_EQ(m->getWriteEventList(), nullptr);
    EXPECT_EQ(m->getKernelEventListSize(), 0);
    OpenCLManager::destroy();
    EXPECT_EQ(OpenCLManager::getInstancePtr(), nullptr);
    OpenCLManager::destroy();  // nothing left to destroy
}

TEST_F(LauncherTest, CompletesTheParameterBlockAndPassesTheRunOn)
{
    Record("MP_calcPixelTMsigmoid");
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetTMEdgeProtectExponent(1.75f);
    MP_UI_SetTMEdgeProtectExponentSliderValue(0.3f);
    MP_UI_SetAnimCount(3.0f);
    MP_UI_SetKernelSampleRate(0.65f);
    MP_UI_SetCalculationQuality(0.5f);
    MP_Params p = Params();
    p.p[0][0] = 0.01f;  // kernel size 500 x 0.01 x 1 = 5
    // A stale offset, which the launcher must replace by 0 for a run over the whole image.
    p.y_offset = 77;
    int result = -9;
    const SLine line = Parse(Run("MP_calcPixelTMsigmoid", p, &result));
    ASSERT_EQ(g_call.calls, 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_call.width, 8u);
    EXPECT_EQ(g_call.height, 6u);
    EXPECT_EQ(g_call.source, m_src.data());
    EXPECT_EQ(g_call.destination, m_dst.data());
    EXPECT_EQ(g_call.bpsrc, 6u);
    EXPECT_EQ(g_call.bpdst, 6u);
    EXPECT_EQ(g_call.category, 5);
    EXPECT_EQ(g_call.start, 0.25f);
    EXPECT_EQ(g_call.delta, 0.5f);
    EXPECT_EQ(g_call.calcMode, MP_CALCMODE_CPU);

    const MP_Params& q = g_call.params;
    EXPECT_EQ(q.panoramamode, 0);
    EXPECT_EQ(q.tmedgeprotectexp, 1.75f);
    EXPECT_EQ(q.tmedgeprotectmul, MP_UI_GetTMEdgeProtectExponentSlider());
    EXPECT_EQ(q.width, 8);
    EXPECT_EQ(q.height, 6);
    EXPECT_EQ(q.y_offset, 0);
    EXPECT_EQ(q.anim_count, 3.0f);
    EXPECT_EQ(q.unit_kernel_multiplier, 0.5f);
    // 1 x 0.65 x 17.5 = 11.375. The checks are exact, so the float factors are multiplied in a
    // fixed order; another order could round differently.
    const float multiplier = 1.0f * 0.65f * 17.5f;
    EXPECT_EQ(q.cpu_loopstep_mulitplier, multiplier);
    EXPECT_EQ(q.gpu_loopstep_mulitplier, multiplier);

    // Effective size trunc(5 x 0.5) = 2: the superquadric table of radius 2.
    MP_Params expected = p;
    // The table is built on a copy of the completed block, so lx and lx_max are the values that
    // can differ if the launcher used another radius.
    MP_setKernelSuperquadricTable(2, &expected);
    EXPECT_EQ(q.lx_max, expected.lx_max);
    EXPECT_EQ(0, std::memcmp(q.lx, expected.lx, sizeof q.lx));
    EXPECT_EQ(0, std::memcmp(&q, &p, sizeof q)) << "the caller's block holds what the driver saw";

    ASSERT_TRUE(line.ok);
    EXPECT_EQ(line.name, "MP_calcPixelTMsigmoid");
    EXPECT_EQ(line.mode, "CPU");
    EXPECT_EQ(line.way, "komplett");
    // The line reports the effective size 2, not the unscaled 5.
    EXPECT_EQ(line.e, 2);
    EXPECT_EQ(line.stripe, 500);
    EXPECT_EQ(line.err, 0);
    // Six characters such as 0.1234 are padded with five blanks; a short run therefore fills
    // exactly 11.
    EXPECT_EQ(line.time.size(), 11u);
}

TEST_F(LauncherTest, LoopStepMultiplierOfTheSlowerToneMappingKernels)
{
    struct Case {
        const char* name;
        float specific;
    } cases[] = {{"MP_calcPixelTMmeanlog", 0.9f}, {"MP_calcPixelTMfattal", 0.9f}, {"MP_calcPixelTMsigmoid", 1.0f}};
    // With this rate the factor 0.9 gives 10.2375 and the factor 1.0 gives 11.375.
    MP_UI_SetKernelSampleRate(0.65f);
    for (const Case& c : cases) {
        Record(c.name);
        // Reset per kernel, so that the count of 1 below belongs to this kernel alone.
        g_call = SDriverCall();
        MP_Params p = Params();
        p.p[0][0] = 0.01f;
        int result = 0;
        Run(c.name, p, &result);
        ASSERT_EQ(g_call.calls, 1) << c.name;
        EXPECT_EQ(g_call.params.cpu_loopstep_mulitplier, c.specific * 0.65f * 17.5f) << c.name;
    }
}

TEST_F(LauncherTest, DriverResultAndOutputFlag)
{
    Record("MP_calcPixelTMsigmoid");
    MP_Params p = Params();
    p.p[0][0] = 0.01f;
    // A driver's error code has to arrive twice: as the return value and behind Err: in the line.
    g_driverResult = -1;
    int result = 0;
    SLine line = Parse(Run("MP_calcPixelTMsigmoid", p, &result));
    EXPECT_EQ(result, -1);
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(line.err, -1);

    // Switching the output off suppresses the text but not the run: the call count, which is not
    // reset in between, reaches 2.
    MP_UI_SetShowExexcuteKernelOutput(0);
    g_driverResult = 0;
    EXPECT_EQ(Run("MP_calcPixelTMsigmoid", p, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_call.calls, 2);
}

TEST_F(LauncherTest, PendingCancelSkipsEverything)
{
    Record("MP_calcPixelTMsigmoid");
    MP_UI_SetIsCalculatingCancelRequest(1);
    MP_Params p = Params();
    p.p[0][0] = 0.01f;
    // The launcher completes the block in place, so an unchanged copy proves that it stopped
    // before that step.
    const MP_Params before = p;
    int result = -9;
    EXPECT_EQ(Run("MP_calcPixelTMsigmoid", p, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_call.calls, 0);
    EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));
    // Still the fill value that Run put there.
    EXPECT_EQ(m_dst, fixtures::uniformRGB(8, 6, 7, 7, 7));
}

TEST_F(LauncherTest, CancelDuringTheRunIsTheDriversAndEndsLaterRuns)
{
    Record("MP_calcPixelTMsigmoid");
    g_cancelInDriver = true;
    MP_Params p = Params();
    p.p[0][0] = 0.01f;
    int result = -9;
    // The request arrives after the launcher's check at the start, so this run finishes with the
    // driver's result 0 and its line.
    const SLine line = Parse(Run("MP_calcPixelTMsigmoid", p, &result));
    EXPECT_TRUE(line.ok) << "the interrupted run still prints its line";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_call.calls, 1);
    // The request is still set, so the second run ends before the driver, prints nothing and
    // leaves the count at 1.
    EXPECT_EQ(Run("MP_calcPixelTMsigmoid", p, &result), "");
    EXPECT_EQ(g_call.calls, 1);
}

TEST_F(LauncherTest, NeutralSlidersSkipTheKernelUntouched)
{
    Record("MP_calcPixelSharpen");
    MP_Params p = Params();
    const MP_Params before = p;
    int result = -9;
    // With neutral sliders the launcher returns 0 without a driver call, without a line and
    // without completing the block.
    EXPECT_EQ(Run("MP_calcPixelSharpen", p, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_call.calls, 0);
    EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));

    // One slider away from neutral is enough to make the same block run.
    p.p[0][0] = 0.5f;
    EXPECT_TRUE(Parse(Run("MP_calcPixelSharpen", p, &result)).ok);
    EXPECT_EQ(g_call.calls, 1);
}

// Every kernel the catalogue can skip runs exactly when the catalogue says a
// run is needed, for a few parameter blocks.
TEST_F(LauncherTest, SkipsExactlyWhereTheCatalogueSaysNoRunIsNeeded)
{
    MP_UI_SetShowExexcuteKernelOutput(0);
    const float fills[] = {0.0f, 0.5f, 1.0f};
    int checked = 0, skipped = 0;
    const int n = MP_KernelLookupCount(MP_KernelLookup::ExecutionNeeded);
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        const char* name = MP_KernelLookupName(MP_KernelLookup::ExecutionNeeded, i);
        // The lookup may list names that the kernel table lacks; such a kernel has no driver to
        // replace and is passed over.
        if (MP_KernelTableIndex(name) < 0)
            continue;
        Record(name);
        for (float fill : fills) {
            MP_Params p = Params();
            for (int r = 0; r < MP_MAX_PARAMETER; ++r)
                for (int v = 0; v < 16; ++v)
                    p.p[r][v] = fill;
            // Keep the sizes of neighbourhood kernels small.
            p.previewscalingfactor = 0.001f;
            // Ask the catalogue before Run, because the launcher changes the block in place and
            // the answer has to apply to the block as it was handed over.
            const bool needed = MP_UI_isKernelExecutionNeeded(name, &p) != 0;
            g_call = SDriverCall();
            int result = -9;
            Run(name, p, &result);
            EXPECT_EQ(g_call.calls, needed ? 1 : 0) << name << " fill " << fill;
            EXPECT_EQ(result, 0);
            // The two counters guard against an empty pass: the loop must have tested something,
            // and at least one block must have been skipped.
            ++checked;
            skipped += needed ? 0 : 1;
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_GT(skipped, 0);
}

TEST_F(LauncherTest, GeometryNeededIsTheHighestUsedSlot)
{
    Record("MP_calcPixelTMsigmoid");
    // The cases below write to this row. It holds 32 slots of 8 floats, slot s starting at 8 x s
    // with its kind.
    const int g = MP_UI_getKernelGeometryIndex("MP_calcPixelTMsigmoid");
    ASSERT_EQ(g, 7);
    // A kernel of the table without a geometry row.
    const char* plain = nullptr;
    // Takes the first table kernel with a negative geometry index, the case in which there are no
    // slots to count.
    for (int i = 0; i < MP_KernelTableSize() && !plain; ++i)
        if (MP_UI_getKernelGeometryIndex(MP_KernelTableName(i)) < 0)
            plain = MP_KernelTableName(i);
    ASSERT_NE(plain, nullptr);
    Record(plain);

    // Slots to fill with a kind, and the count expected from them: the highest used slot plus one,
    // so gaps count too. Slots 0 and 5 give 6. NaN is not equal to 0 and therefore counts as used.
    struct Case {
        std::vector<std::pair<int, float>> kinds;
        int expected;
    } cases[] = {
        {{}, 0},
        {{{0, 1.0f}, {5, 2.0f}}, 6},
        {{{9, std::numeric_limits<float>::quiet_NaN()}}, 10},
        {{{31, 1.0f}}, 32},
    };
    for (const Case& c : cases) {
        MP_Params p = Params();
        p.p[0][0] = 0.01f;
        // A stale count that the launcher has to overwrite, even with 0 when no slot is used.
        p.geometry_needed = 99;
        for (auto [slot, kind] : c.kinds)
            p.p[g][8 * slot] = kind;
        int result = 0;
        g_call = SDriverCall();
        Run("MP_calcPixelTMsigmoid", p, &result);
        ASSERT_EQ(g_call.calls, 1);
        EXPECT_EQ(g_call.params.geometry_needed, c.expected);
    }

    // A kernel without a geometry row.
    MP_Params p = Params();
    p.p[0][0] = 0.5f;
    p.previewscalingfactor = 0.001f;
    p.geometry_needed = 99;
    // If the catalogue skipped this kernel, the driver would not be called and there would be no
    // count to check.
    ASSERT_NE(MP_UI_isKernelExecutionNeeded(plain, &p), 0) << plain;
    int result = 0;
    g_call = SDriverCall();
    Run(plain, p, &result);
    ASSERT_EQ(g_call.calls, 1) << plain;
    EXPECT_EQ(g_call.params.geometry_needed, 0);
}

TEST_F(LauncherTest, PointOfInterestMasks)
{
    Record("MP_calcPixelTMsigmoid");
    const int g = 7;
    const float x = 0.3f, y = 0.6f, size = 0.2f;
    // With size 0.2 this gives r = (0.26 + 0.2) x 0.1 + 1 = 1.046 and d = 0.046. The expressions
    // are compared exactly and so follow the float arithmetic step by step.
    const float r = (1.3f * size + 0.2f) * 0.1f + 1.0f;
    const float d = r - 1.0f;
    MP_UI_SetPOIData(1, x, y, size);

    // Runs the block once and returns the driver's copy, that is, the state after the launcher has
    // written its masks. The caller's block is changed as well, so each step starts from a fresh
    // one.
    auto run = [&](MP_Params& p) {
        p.p[0][0] = 0.01f;
        int result = 0;
        g_call = SDriverCall();
        Run("MP_calcPixelTMsigmoid", p, &result);
        EXPECT_EQ(g_call.calls, 1);
        return g_call.params;
    };
    // Copies the 8 floats of slot s out of the geometry row.
    auto slot = [&](const MP_Params& q, int s) { return std::vector<float>(&q.p[g][8 * s], &q.p[g][8 * s + 8]); };

    // Active but not allowed: nothing written.
    MP_UI_SetPOIAllowMode(0);
    MP_Params p = Params();
    MP_Params q = run(p);
    EXPECT_EQ(q.geometry_needed, 0);
    for (int s = 28; s < 32; ++s)
        EXPECT_EQ(slot(q, s), std::vector<float>(8, 0.0f));

    // Allowed and active outside panorama mode: four masks around the point.
    MP_UI_SetPOIAllowMode(1);
    p = Params();
    q = run(p);
    // The masks occupy the top slots 28 to 31, so the count jumps to 32 although the slots below
    // are empty.
    EXPECT_EQ(q.geometry_needed, 32);
    // The first mask is centred at x - r = 0.3 - 1.046 = -0.746, left of the picture; the others
    // follow to the right, at y - r and at y + r.
    EXPECT_EQ(slot(q, 31), (std::vector<float>{2, 1, 1, 1, 1, 1, x - r, y}));
    EXPECT_EQ(slot(q, 30), (std::vector<float>{2, 1, 1, 1, 1, 1, x + r, y}));
    EXPECT_EQ(slot(q, 29), (std::vector<float>{2, 1, 1, 1, 1, 1, x, y - r}));
    EXPECT_EQ(slot(q, 28), (std::vector<float>{2, 1, 1, 1, 1, 1, x, y + r}));

    // Panorama mode: the two strips beside the window.
    MP_UI_SetPanoramaMode(1);
    p = Params();
    q = run(p);
    EXPECT_EQ(q.panoramamode, 1);
    // Here x - d = 0.254, so the strip is centred at 0.127 and its second value is 0.127 x 1.001,
    // slightly more than half of 0.254. The right strip does the same with 1 - 0.346 = 0.654.
    EXPECT_EQ(slot(q, 31), (std::vector<float>{2, (x - d) * 1.001f * 0.5f, 1, 1, 1, 1, (x - d) * 0.5f, y}));
    EXPECT_EQ(slot(q, 30), (std::vector<float>{2, (1.0f - (x + d)) * 1.001f * 0.5f, 1, 1, 1, 1,
                                               1.0f - (1.0f - (x + d)) * 0.5f, y}));
    EXPECT_EQ(slot(q, 29), (std::vector<float>{2, 1, 1, 1, 1, 1, x, y - r}));

    // A strip whose condition fails keeps its previous values.
    MP_UI_SetPOIData(1, 0.01f, y, size);
    p = Params();
    p.p[g][8 * 31] = 1.0f;
    p.p[g][8 * 31 + 6] = 0.123f;
    q = run(p);
    EXPECT_EQ(slot(q, 31), (std::vector<float>{1, 0, 0, 0, 0, 0, 0.123f, 0}));
    EXPECT_EQ(q.p[g][8 * 30], 2.0f);
}

TEST_F(LauncherTest, GradationSplineFromTheSplineRow)
{
    const int n = MP_KernelLookupCount(MP_KernelLookup::KernelSplineIndex);
    const char* name = nullptr;
    // Searches for a kernel that has both a table entry and a spline row, so the test is not tied
    // to one name.
    for (int i = 0; i < n && !name; ++i) {
        const char* candidate = MP_KernelLookupName(MP_KernelLookup::KernelSplineIndex, i);
        if (MP_KernelTableIndex(candidate) >= 0 && MP_UI_getKernelSplineIndex(candidate) >= 0)
            name = candidate;
    }
    ASSERT_NE(name, nullptr);
    Record(name);
    const int s = MP_UI_getKernelSplineIndex(name);
    MP_Params p = Params();
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        p.p[r][0] = 0.5f;  // away from any neutral setting
    // Six points stored as pairs, position first and value second, with positions rising from 0 to
    // 1.
    const float pts[12] = {0.0f, 0.05f, 0.2f, 0.3f, 0.4f, 0.45f, 0.6f, 0.7f, 0.8f, 0.85f, 1.0f, 0.95f};
    std::memcpy(p.p[s], pts, sizeof pts);
    p.previewscalingfactor = 0.001f;
    // If the catalogue still calls the block neutral, the first point's value is moved. This has
    // to happen before the expected coefficients are computed, since they depend on the points.
    if (MP_UI_isKernelExecutionNeeded(name, &p) == 0)
        p.p[s][1] = 0.5f;
    MP_Params expected = p;
    // The row interleaves the pairs, but the function takes the six positions first and then the
    // six values: the even entries, then the odd ones.
    MP_cubicSplineCoefficients(&expected, p.p[s][0], p.p[s][2], p.p[s][4], p.p[s][6], p.p[s][8], p.p[s][10],
                               p.p[s][1], p.p[s][3], p.p[s][5], p.p[s][7], p.p[s][9], p.p[s][11]);
    int result = 0;
    Run(name, p, &result);
    ASSERT_EQ(g_call.calls, 1) << name;
    const MP_Params& q = g_call.params;
    EXPECT_EQ(0, std::memcmp(q.a, expected.a, sizeof q.a));
    EXPECT_EQ(0, std::memcmp(q.b, expected.b, sizeof q.b));
    EXPECT_EQ(0, std::memcmp(q.c, expected.c, sizeof q.c));
    EXPECT_EQ(0, std::memcmp(q.d, expected.d, sizeof q.d));
    EXPECT_EQ(0, std::memcmp(q.xp, expected.xp, sizeof q.xp));
}

TEST_F(LauncherTest, EffectiveKernelSizeAndNeighbourhoodTable)
{
    Record("MP_calcPixelMandelbrot");
    Record("MP_calcPixelTMsigmoid");
    // Size 0 from the catalogue counts as 1; with quality 0.5 the effective
    // size 0 becomes 1.
    ASSERT_EQ(MP_UI_getKernelSize("MP_calcPixelMandelbrot", nullptr), 0);
    MP_Params p = Params();
    int result = 0;
    SLine line = Parse(Run("MP_calcPixelMandelbrot", p, &result));
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(line.e, 1);
    EXPECT_EQ(line.stripe, 500);

    // An effective size above 500 marks an oversize neighbourhood and leaves
    // the table as it was.
    p = Params();
    // 500 x 1.0 x 2.5 = 1250, halved by the quality to 625.
    p.p[0][0] = 1.0f;
    p.previewscalingfactor = 2.5f;  // 1250 x 0.5 = 625
    // A recognisable fill: if the launcher built a table despite the oversize, these values would
    // be gone.
    for (int16_t& v : p.lx)
        v = 1234;
    line = Parse(Run("MP_calcPixelTMsigmoid", p, &result));
    ASSERT_EQ(g_call.calls, 2);
    EXPECT_EQ(line.e, 625);
    // 501 is the mark for an oversize neighbourhood, one above the largest size that still gets a
    // table.
    EXPECT_EQ(g_call.params.lx_max, 501);
    for (int16_t v : g_call.params.lx)
        ASSERT_EQ(v, 1234);
}

TEST_F(LauncherTest, DeviceModesFallBackToTheCpu)
{
    Record("MP_calcPixelTMsigmoid");
    // Limits for both device modes, no force mode: the launcher asks for a
    // device, which does not run here, and the same call runs on the CPU.
    MP_UI_SetCalcForceMode(0);
    // Modes 2 and 3 are the ones labelled OCL_CPU and OCL_GPU; the large limits keep memory from
    // ruling them out.
    MP_UI_SetMaxMemAllocSize(2, 1e12);
    MP_UI_SetMaxMemAllocSize(3, 1e12);
    for (unsigned h : {6u, 700u}) {  // whole image, and bands (height above the band limit)
        MP_Params p = Params(8, (int)h);
        p.p[0][0] = 0.01f;
        int result = -9;
        g_call = SDriverCall();
        const SLine line = Parse(Run("MP_calcPixelTMsigmoid", p, &result, 8, h));
        ASSERT_TRUE(line.ok);
        // The failed device attempt must not reach the driver, so the fallback accounts for the
        // single call.
        EXPECT_EQ(g_call.calls, 1);
        EXPECT_EQ(g_call.calcMode, MP_CALCMODE_CPU);
        EXPECT_EQ(line.mode, "CPU");
        EXPECT_EQ(line.way, "komplett");
        EXPECT_EQ(result, 0);
        // The fallback also shows in the setting itself, which stays on CPU after the run.
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
    }
}

TEST_F(LauncherTest, BandsInCpuModeRunTheWholeImageOnce)
{
    Record("MP_calcPixelMandelbrot");
    // A limit of 0 for mode 1 means that the picture does not fit as a whole, and 600 rows exceed
    // the band limit. Still the driver gets all 600 rows in one call, and the line says komplett.
    MP_UI_SetMaxMemAllocSize(1, 0.0);
    MP_Params p = Params(4, 600);  // band limit 501
    int result = -9;
    const SLine line = Parse(Run("MP_calcPixelMandelbrot", p, &result, 4, 600));
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.height, 600u);
    EXPECT_EQ(line.way, "komplett");
}

TEST_F(LauncherTest, UnknownAndOverlongNames)
{
    Record("MP_calcPixelTMsigmoid");
    // Both long names begin with the recorded kernel's name, so a lookup that compared just a
    // prefix would call the driver and fail the test. The first has 321 characters.
    const std::string overlong = std::string("MP_calcPixelTMsigmoid") + std::string(300, 'x');
    // The kernel name has 21 characters, so the padding brings this one to exactly 255, the
    // longest name that is still printed in full.
    const std::string exact255 = std::string("MP_calcPixelTMsigmoid") + std::string(255 - 21, 'x');
    struct Case {
        const char* name;
        const char* printed;
    } cases[] = {
        {"MP_calcPixelNoSuchKernel", "MP_calcPixelNoSuchKernel"},
        {"MP_calcPixelTMsigmoi", "MP_calcPixelTMsigmoi"},
        {"", ""},
        {overlong.c_str(), ""},
        {exact255.c_str(), exact255.c_str()},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        MP_Params p = Params();
        p.p[0][0] = 0.01f;
        int result = -9;
        const SLine line = Parse(Run(c.name, p, &result));
        // An unknown kernel is not an error: the result is 0 and the line is printed, but no
        // driver runs and the output keeps its fill.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(g_call.calls, 0);
        EXPECT_EQ(m_dst, fixtures::uniformRGB(8, 6, 7, 7, 7));
        ASSERT_TRUE(line.ok);
        EXPECT_EQ(line.name, c.printed);
    }
}

TEST_F(LauncherTest, NullBuffersAreRefused)
{
    MP_Params p = Params();
    std::vector<uint16_t> buf = fixtures::uniformRGB(8, 6, 1, 2, 3);
    testing::internal::CaptureStdout();
    // A null destination, then a null source: either one alone gives -2.
    EXPECT_EQ(OpenCLManager::getInstance()->executeKernel("MP_calcPixelMandelbrot", 8, 6, buf.data(), nullptr,
                                                          6, 6, &p, -1, 0.0f, 0.0f),
              -2);
    EXPECT_EQ(OpenCLManager::getInstance()->executeKernel("MP_calcPixelMandelbrot", 8, 6,
                                                          static_cast<unsigned short*>(nullptr), buf.data(), 6,
                                                          6, &p, -1, 0.0f, 0.0f),
              -2);
    testing::internal::GetCapturedStdout();
}

TEST(OpenCLManagerHelpers, GeometrySlotsAndMultiplier)
{
    MP_Params p{};
    // Row 7, slot 3 begins at 8 x 3 = 24, so the values 1 to 8 land at 24 to 31.
    OpenCLManager::SetGeometryToParams(&p, 7, 3, 1, 2, 3, 4, 5, 6, 7, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p.p[7][24 + i], (float)(i + 1));
    const MP_Params before = p;
    // Row 10, slot 32 and row -1 lie outside the valid ranges; the calls have to be ignored,
    // leaving the block byte for byte as it was.
    OpenCLManager::SetGeometryToParams(&p, 10, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    OpenCLManager::SetGeometryToParams(&p, 0, 32, 1, 1, 1, 1, 1, 1, 1, 1);
    OpenCLManager::SetGeometryToParams(&p, -1, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));

    MP_UI_SetCalculationQuality(0.75f);
    // The multiplier is the calculation quality, whatever the kernel's name.
    EXPECT_EQ(OpenCLManager::getKernelMultiplier("MP_calcPixelSharpen"), 0.75f);
    EXPECT_EQ(OpenCLManager::getKernelMultiplier("anything"), 0.75f);
    // This test has no fixture to restore the settings, so it undoes its change of the quality
    // itself.
    MP_ResetSettingsToLoadValues();

    EXPECT_STREQ(OpenCLManager::CalcModeLabel(0), "none");
    EXPECT_STREQ(OpenCLManager::CalcModeLabel(1), "CPU");
    EXPECT_STREQ(OpenCLManager::CalcModeLabel(2), "OCL_CPU");
    EXPECT_STREQ(OpenCLManager::CalcModeLabel(3), "OCL_GPU");
    // A number without a mode of its own gets the same label as 0.
    EXPECT_STREQ(OpenCLManager::CalcModeLabel(7), "none");
}

// Real drivers through the launcher: the result equals the dispatcher's run
// with the completed block, and does not depend on the number of bands.
TEST_F(LauncherTest, RealDriversThroughTheLauncher)
{
    MP_UI_SetShowExexcuteKernelOutput(0);
    struct Case {
        const char* name;
        float s0;
    } cases[] = {{"MP_calcPixelMandelbrot", 0.01f}, {"MP_calcPixelTMsigmoid", 0.02f}};
    const int w = 24, h = 16;
    for (const Case& c : cases) {
        std::vector<uint16_t> reference;
        for (int threads : {1, 2, 8}) {
            // Applies to this pass of the loop, so both the launcher's run and the direct run use
            // the same number of threads.
            ThreadCountScope scope(threads);
            MP_Params p = Params(w, h);
            for (int r = 0; r < 5; ++r)
                p.p[r][0] = c.s0 + 0.1f * (float)r;
            p.p[5][1] = 100.0f;  // layer opacity
            std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 3);
            // Starting from a copy of the source lets the inequality below show that the driver
            // wrote something.
            std::vector<uint16_t> dst = src;
            const int result =
                OpenCLManager::getInstance()->executeKernel(c.name, w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0);
            ASSERT_EQ(result, 0) << c.name;
            EXPECT_NE(dst, src) << c.name;

            std::vector<uint16_t> direct = src;
            // Copied after the launcher's run, because the dispatcher is to receive the block that
            // the launcher has completed in place.
            MP_Params q = p;
            ASSERT_EQ(MP_UI_executeKernel(c.name, w, h, src.data(), direct.data(), 6, 6, &q, -1, 0, 0), 0);
            EXPECT_EQ(dst, direct) << c.name;

            // The run with one thread becomes the reference; those with 2 and 8 threads have to
            // match it value for value.
            if (reference.empty())
                reference = dst;
            else
                EXPECT_EQ(dst, reference) << c.name << " with " << threads << " threads";
        }
    }
}
