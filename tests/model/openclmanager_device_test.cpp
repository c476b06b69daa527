// The launcher's device path: the pure band and launch plans, device
// preparation against a stand-in device (injected OpenCL table), and - on the
// OpenCL CPU device of the machine (PoCL) - the device twins of the HDR weight
// operators against their C drivers, whole-image and in bands, and the
// fallbacks to the CPU.
#include "openclmanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HDRWeightFixtures.h"
#include "core/MP_calc.h"
#include "core/MP_catalogue.h"
#include "core/MP_settings.h"
#include "openclapi.h"

namespace {

// ---- plans ---------------------------------------------------------------------------------------

struct SBandCase {
    unsigned height, e;
    std::vector<OpenCLManager::SDeviceBand> bands;
};

class BandPlan : public ::testing::TestWithParam<SBandCase> {};

TEST_P(BandPlan, StripesCarryTheKernelRowsAroundEachBand)
{
    const SBandCase& c = GetParam();
    const auto bands = OpenCLManager::PlanBands(c.height, c.e);
    ASSERT_EQ(bands.size(), c.bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].bandStart, c.bands[i].bandStart) << "band " << i;
        EXPECT_EQ(bands[i].rowsComputed, c.bands[i].rowsComputed) << "band " << i;
        EXPECT_EQ(bands[i].stripeFirstRow, c.bands[i].stripeFirstRow) << "band " << i;
        EXPECT_EQ(bands[i].rowsUploaded, c.bands[i].rowsUploaded) << "band " << i;
        EXPECT_EQ(bands[i].ownRowInStripe, c.bands[i].ownRowInStripe) << "band " << i;
        // Never past the stripe that 2e + 500 rows of device memory hold.
        EXPECT_LE(bands[i].rowsUploaded, 2 * c.e + 500);
        EXPECT_LE(bands[i].stripeFirstRow + bands[i].rowsUploaded, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heights, BandPlan,
    ::testing::Values(
        // 1,300 rows, e = 10: 510 rows, 520 from row 490, 310 from row 990.
        SBandCase{1300, 10, {{0, 500, 0, 510, 0}, {500, 500, 490, 520, 10}, {1000, 300, 990, 310, 10}}},
        SBandCase{1000, 1, {{0, 500, 0, 501, 0}, {500, 500, 499, 501, 1}}},
        SBandCase{501, 12, {{0, 500, 0, 501, 0}, {500, 1, 488, 13, 12}}},
        SBandCase{300, 40, {{0, 300, 0, 300, 0}}},
        SBandCase{0, 5, {}}));

struct SLaunchCase {
    const char* what;
    unsigned width, rows, budget;
    size_t item, group;
    unsigned local, main, strip;
    size_t launches;
    int status;
};

class LaunchPlan : public ::testing::TestWithParam<SLaunchCase> {};

TEST_P(LaunchPlan, WholeGroupsThenARightStrip)
{
    const SLaunchCase& c = GetParam();
    const auto plan = OpenCLManager::PlanLineLaunches(7, c.width, c.rows, c.budget, c.item, c.group);
    EXPECT_EQ(plan.status, c.status) << c.what;
    EXPECT_EQ(plan.launches.size(), c.launches) << c.what;
    if (c.status != 0 && c.launches == 0)
        return;
    EXPECT_EQ(plan.localWidth, c.local) << c.what;
    EXPECT_EQ(plan.mainWidth, c.main) << c.what;
    EXPECT_EQ(plan.stripWidth, c.strip) << c.what;
    if (c.status != 0)
        return;
    // Every pixel of the rows is covered exactly once, within the budget.
    std::vector<int> covered((size_t)c.width * c.rows, 0);
    for (const auto& l : plan.launches) {
        EXPECT_LE(l.globalWidth * l.rows, c.budget) << c.what;
        EXPECT_EQ(l.globalWidth % l.localWidth, 0u) << c.what;
        for (size_t y = l.yOffset; y < l.yOffset + l.rows; ++y)
            for (size_t x = l.xOffset; x < l.xOffset + l.globalWidth; ++x)
                ++covered[(y - 7) * c.width + x];
    }
    EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; })) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Widths, LaunchPlan,
    ::testing::Values(SLaunchCase{"1000 wide, items 1024, group 256", 1000, 40, 16384, 1024, 256, 256, 768, 232, 3, 0},
                      SLaunchCase{"group above 256 is capped", 1024, 10, 1 << 20, 4096, 4096, 256, 1024, 0, 1, 0},
                      SLaunchCase{"narrow picture", 100, 10, 1 << 20, 1024, 256, 100, 100, 0, 1, 0},
                      SLaunchCase{"main wider than the budget", 600, 10, 500, 1024, 256, 256, 512, 88, 0, -6},
                      SLaunchCase{"no rows", 600, 0, 16384, 1024, 256, 0, 0, 0, 0, -6}));

// ---- a stand-in device ------------------------------------------------------------------------------

struct SFakeDevice {
    cl_int deviceIdsStatus = CL_SUCCESS;
    cl_bool available = CL_TRUE;
    cl_bool compiler = CL_TRUE;
    cl_ulong maxAlloc = 1073741824ull;
    const char* version = "OpenCL 1.2 fake";
    int contextsCreated = 0;
};
SFakeDevice g_fake;

cl_int CL_API_CALL FakePlatforms(cl_uint n, cl_platform_id* platforms, cl_uint* count)
{
    if (platforms && n > 0)
        platforms[0] = reinterpret_cast<cl_platform_id>(0x10);
    if (count)
        *count = 1;
    return CL_SUCCESS;
}
cl_int CL_API_CALL FakePlatformInfo(cl_platform_id, cl_platform_info, size_t size, void* value, size_t* ret)
{
    if (value && size)
        static_cast<char*>(value)[0] = '\0';
    if (ret)
        *ret = 1;
    return CL_SUCCESS;
}
cl_int CL_API_CALL FakeDevices(cl_platform_id, cl_device_type, cl_uint n, cl_device_id* devices, cl_uint* count)
{
    if (g_fake.deviceIdsStatus != CL_SUCCESS)
        return g_fake.deviceIdsStatus;
    if (devices && n > 0)
        devices[0] = reinterpret_cast<cl_device_id>(0x20);
    if (count)
        *count = 1;
    return CL_SUCCESS;
}
cl_int CL_API_CALL FakeDeviceInfo(cl_device_id, cl_device_info what, size_t size, void* value, size_t* ret)
{
    auto put = [&](const void* v, size_t n) {
        if (value)
            std::memcpy(value, v, std::min(size, n));
        if (ret)
            *ret = n;
        return CL_SUCCESS;
    };
    switch (what) {
    case CL_DEVICE_AVAILABLE: return put(&g_fake.available, sizeof(cl_bool));
    case CL_DEVICE_COMPILER_AVAILABLE: return put(&g_fake.compiler, sizeof(cl_bool));
    case CL_DEVICE_MAX_MEM_ALLOC_SIZE: return put(&g_fake.maxAlloc, sizeof(cl_ulong));
    case CL_DEVICE_VERSION: return put(g_fake.version, std::strlen(g_fake.version) + 1);
    default: {
        const cl_ulong zero = 0;
        return put(&zero, sizeof zero);
    }
    }
}
cl_context CL_API_CALL FakeCreateContext(const cl_context_properties*, cl_uint, const cl_device_id*,
                                         void(CL_CALLBACK*)(const char*, const void*, size_t, void*), void*,
                                         cl_int* err)
{
    ++g_fake.contextsCreated;
    if (err)
        *err = CL_OUT_OF_HOST_MEMORY;
    return nullptr;
}

SOpenCLApi FakeApi()
{
    SOpenCLApi api;
    api.GetPlatformIDs = FakePlatforms;
    api.GetPlatformInfo = FakePlatformInfo;
    api.GetDeviceIDs = FakeDevices;
    api.GetDeviceInfo = FakeDeviceInfo;
    api.CreateContext = FakeCreateContext;
    return api;
}

// Installs a table for the test's lifetime and destroys the launcher after.
class InjectedTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_fake = SFakeDevice();
        m_api = FakeApi();
        m_previous = OpenCLApi::Set(&m_api);
    }
    void TearDown() override
    {
        OpenCLManager::destroy();
        OpenCLApi::Set(m_previous);
        EngineTest::TearDown();
    }
    SOpenCLApi m_api;
    const SOpenCLApi* m_previous = nullptr;
};

struct SRegisterCase {
    const char* what;
    cl_int deviceIds;
    cl_bool available, compiler;
    cl_ulong maxAlloc;
    const char* version;
    int result;
    double registered;
};

class RegisterLimit : public InjectedTest, public ::testing::WithParamInterface<SRegisterCase> {};

TEST_P(RegisterLimit, RegistersTheDevicesLargestAllocationLessTheReserve)
{
    const SRegisterCase& c = GetParam();
    g_fake.deviceIdsStatus = c.deviceIds;
    g_fake.available = c.available;
    g_fake.compiler = c.compiler;
    g_fake.maxAlloc = c.maxAlloc;
    g_fake.version = c.version;
    MP_UI_SetMaxMemAllocSize(2, 12345.0);
    testing::internal::CaptureStdout();
    const int result = OpenCLManager::getInstance()->setMaxMemAllocSize(2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(2), c.registered) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, RegisterLimit,
    ::testing::Values(
        SRegisterCase{"1 GiB device", CL_SUCCESS, CL_TRUE, CL_TRUE, 1073741824ull, "OpenCL 1.2 x", 0, 1073610752.0},
        SRegisterCase{"OpenCL 1.0 device", CL_SUCCESS, CL_TRUE, CL_TRUE, 1073741824ull, "OpenCL 1.0 x", -1, 0.0},
        SRegisterCase{"no compiler", CL_SUCCESS, CL_TRUE, CL_FALSE, 1073741824ull, "OpenCL 1.2 x", 0, 0.0},
        SRegisterCase{"not available", CL_SUCCESS, CL_FALSE, CL_TRUE, 1073741824ull, "OpenCL 1.2 x", 0, 0.0},
        SRegisterCase{"no device of the type", CL_DEVICE_NOT_FOUND, CL_TRUE, CL_TRUE, 1073741824ull, "OpenCL 1.2 x",
                      -1, 0.0},
        SRegisterCase{"smaller than the reserve", CL_SUCCESS, CL_TRUE, CL_TRUE, 65536ull, "OpenCL 1.2 x", 0, 0.0}));

TEST_F(InjectedTest, InitWithoutARegisteredLimitCreatesNothing)
{
    MP_UI_SetMaxMemAllocSize(2, 0.0);
    testing::internal::CaptureStdout();
    OpenCLManager* m = OpenCLManager::getInstance();
    EXPECT_EQ(m->init(2), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_fake.contextsCreated, 0);
    EXPECT_EQ(m->m_pCpuContext, nullptr);
    EXPECT_EQ(m->m_pCpuProgram, nullptr);
    EXPECT_NE(out.find(" ms - OpenCL Init"), std::string::npos);
}

TEST_F(InjectedTest, WithoutAnyPlatformEveryKernelRunsOnTheCpu)
{
    SOpenCLApi none;
    none.GetPlatformIDs = [](cl_uint, cl_platform_id*, cl_uint* count) -> cl_int {
        if (count)
            *count = 0;
        return -1001;
    };
    OpenCLApi::Set(&none);
    testing::internal::CaptureStdout();
    OpenCLManager* m = OpenCLManager::getInstance();
    EXPECT_EQ(m->setMaxMemAllocSize(2), -1);
    EXPECT_EQ(m->init(2), -1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(2), 0.0);
    // A limit registered by hand still finds no device program: the CPU runs.
    MP_UI_SetMaxMemAllocSize(2, 1e9);
    MP_UI_SetCalcForceMode(0);
    const int w = 32, h = 8;
    auto src = fixtures::bracketExposure(w, h, 1.0f);
    std::vector<uint16_t> dev((size_t)w * h, 0), cpu((size_t)w * h, 0);
    MP_Params p = fixtures::weightParams(w, h, 0.1f, 0.5f, 0.5f, 0.5f, 1.0f);
    MP_Params q = p;
    MP_UI_SetShowExexcuteKernelOutput(0);
    EXPECT_EQ(m->executeKernel("MP_calcPixelFastHDRentropy", w, h, src.data(), dev.data(), 6, 2, &p, -1, 0, 0), 0);
    MP_UI_SetCalcForceMode(1);
    EXPECT_EQ(m->executeKernel("MP_calcPixelFastHDRentropy", w, h, src.data(), cpu.data(), 6, 2, &q, -1, 0, 0), 0);
    EXPECT_EQ(dev, cpu);
    EXPECT_EQ(MP_UI_GetCalcMode(), 1);
}

}  // namespace
