// The launcher's device path: the pure band and launch plans, device
// preparation against a stand-in device (injected OpenCL table), and - on the
// OpenCL CPU device of the machine (PoCL) - the device twins of the HDR weight
// operators against their C drivers, whole-image and in bands, and the
// fallbacks to the CPU.
#include "PrintFields.h"
#include "openclmanager.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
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
    // The height is that of the picture and e is the number of extra rows a band needs on either
    // side. Bands advance in steps of 500 rows, and a height of 0 gives an empty list rather than
    // one empty band.
    unsigned height, e;
    std::vector<OpenCLManager::SDeviceBand> bands;
};
// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type; otherwise a failing case is shown as raw bytes.
void PrintTo(const SBandCase& c, std::ostream* os) { printFields(os, c.height, c.e, c.bands); }

class BandPlan : public ::testing::TestWithParam<SBandCase> {};

TEST_P(BandPlan, StripesCarryTheKernelRowsAroundEachBand)
{
    const SBandCase& c = GetParam();
    const auto bands = OpenCLManager::PlanBands(c.height, c.e);
    // This is an ASSERT because the loop below uses one index for both lists.
    ASSERT_EQ(bands.size(), c.bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].bandStart, c.bands[i].bandStart) << "band " << i;
        EXPECT_EQ(bands[i].rowsComputed, c.bands[i].rowsComputed) << "band " << i;
        EXPECT_EQ(bands[i].stripeFirstRow, c.bands[i].stripeFirstRow) << "band " << i;
        EXPECT_EQ(bands[i].rowsUploaded, c.bands[i].rowsUploaded) << "band " << i;
        // This is the distance from the top of the stripe to the band's first row: 500 - 490 = 10
        // for the second band of the 1,300-row case. It is 0 for the first band, which has no rows
        // above it.
        EXPECT_EQ(bands[i].ownRowInStripe, c.bands[i].ownRowInStripe) << "band " << i;
        // Never past the stripe that 2e + 500 rows of device memory hold.
        EXPECT_LE(bands[i].rowsUploaded, 2 * c.e + 500);
        EXPECT_LE(bands[i].stripeFirstRow + bands[i].rowsUploaded, c.height);
    }
}

// The stripe is cut off at the picture's edges. With 501 rows and e = 12, the first band would
// need rows 0 to 511 but gets 501. The second computes only row 500 and uploads 13 rows from row
// 488: 12 above it and its own.
INSTANTIATE_TEST_SUITE_P(
    Heights, BandPlan,
    ::testing::Values(
        // 1,300 rows, e = 10: 510 rows, 520 from row 490, 310 from row 990.
        SBandCase{1300, 10, {{0, 500, 0, 510, 0}, {500, 500, 490, 520, 10}, {1000, 300, 990, 310, 10}}},
        SBandCase{1000, 1, {{0, 500, 0, 501, 0}, {500, 500, 499, 501, 1}}},
        SBandCase{501, 12, {{0, 500, 0, 501, 0}, {500, 1, 488, 13, 12}}},
        SBandCase{300, 40, {{0, 300, 0, 300, 0}}},
        SBandCase{0, 5, {}}));

// The case gives the picture width, the rows to cover and the largest number of pixels per launch,
// then the device's work-item and work-group limits. The remaining fields are the expected plan.
struct SLaunchCase {
    const char* what;
    unsigned width, rows, budget;
    size_t item, group;
    unsigned local, main, strip;
    size_t launches;
    int status;
};
void PrintTo(const SLaunchCase& c, std::ostream* os)
{
    printFields(os,
                c.what, c.width, c.rows, c.budget, c.item,
                c.group, c.local, c.main, c.strip, c.launches,
                c.status);
}

class LaunchPlan : public ::testing::TestWithParam<SLaunchCase> {};

TEST_P(LaunchPlan, WholeGroupsThenARightStrip)
{
    const SLaunchCase& c = GetParam();
    // The rows start at 7 instead of 0, so a plan that forgets the start row is caught. The
    // coverage count below subtracts the same 7.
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
        // OpenCL 1.x rejects a launch whose global size is not a multiple of its local size, so
        // this must hold for the right strip too.
        EXPECT_EQ(l.globalWidth % l.localWidth, 0u) << c.what;
        for (size_t y = l.yOffset; y < l.yOffset + l.rows; ++y)
            for (size_t x = l.xOffset; x < l.xOffset + l.globalWidth; ++x)
                ++covered[(y - 7) * c.width + x];
    }
    EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; })) << c.what;
}

// In the first case the main part is 3 * 256 = 768 wide, leaving a strip of 232. The budget of
// 16,384 pixels holds 21 rows of 768, so 40 rows take two launches; the strip needs 232 * 40 =
// 9,280 pixels and fits in one. That makes three launches. With a budget of 500, not even one row
// of 512 fits, hence the error status.
INSTANTIATE_TEST_SUITE_P(
    Widths, LaunchPlan,
    ::testing::Values(SLaunchCase{"1000 wide, items 1024, group 256", 1000, 40, 16384, 1024, 256, 256, 768, 232, 3, 0},
                      SLaunchCase{"group above 256 is capped", 1024, 10, 1 << 20, 4096, 4096, 256, 1024, 0, 1, 0},
                      SLaunchCase{"narrow picture", 100, 10, 1 << 20, 1024, 256, 100, 100, 0, 1, 0},
                      SLaunchCase{"main wider than the budget", 600, 10, 500, 1024, 256, 256, 512, 88, 0, -6},
                      SLaunchCase{"no rows", 600, 0, 16384, 1024, 256, 0, 0, 0, 0, -6}));

// ---- a stand-in device ------------------------------------------------------------------------------

struct SFakeDevice {
    // The defaults describe a device that passes the checks for registration, so a test only has
    // to change the one property it is about.
    cl_int deviceIdsStatus = CL_SUCCESS;
    cl_bool available = CL_TRUE;
    cl_bool compiler = CL_TRUE;
    cl_ulong maxAlloc = 1073741824ull;
    const char* version = "OpenCL 1.2 fake";
    int contextsCreated = 0;
};
// The state is global because OpenCL entries are plain function pointers and carry no object of
// their own.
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
// A failing status returns before the count or the array is written, so the caller can rely on
// nothing but the status.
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
    // It copies no more than the caller's buffer holds but reports the full size, and succeeds
    // either way. Calls that ask only for the size, with a null value, work too.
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
    // Properties that no test sets read as an 8-byte zero, so an additional query in the launcher
    // gets a defined value instead of an error.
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
    // The attempt is counted before it fails. No test on this device gets a context; the counter
    // tells whether the launcher asked for one at all.
    ++g_fake.contextsCreated;
    if (err)
        *err = CL_OUT_OF_HOST_MEMORY;
    return nullptr;
}

// Only these five entries are filled in here. A test that takes the launcher further than context
// creation has to supply the entries it then needs.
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
void PrintTo(const SRegisterCase& c, std::ostream* os)
{
    printFields(os, c.what, c.deviceIds, c.available, c.compiler, c.maxAlloc, c.version, c.result, c.registered);
}

class RegisterLimit : public InjectedTest, public ::testing::WithParamInterface<SRegisterCase> {};

// The return value and the registered limit are separate answers. A device that is unavailable or
// has no compiler gives 0, like success, but registers 0.0; only the limit tells whether the
// device can be used.
TEST_P(RegisterLimit, RegistersTheDevicesLargestAllocationLessTheReserve)
{
    const SRegisterCase& c = GetParam();
    g_fake.deviceIdsStatus = c.deviceIds;
    g_fake.available = c.available;
    g_fake.compiler = c.compiler;
    g_fake.maxAlloc = c.maxAlloc;
    g_fake.version = c.version;
    // A value that no case expects is registered first. A result of 0.0 then proves that the call
    // cleared the old limit and did not merely leave it.
    MP_UI_SetMaxMemAllocSize(2, 12345.0);
    testing::internal::CaptureStdout();
    const int result = OpenCLManager::getInstance()->setMaxMemAllocSize(2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(2), c.registered) << c.what;
}

// The reserve is 131,072 bytes: 1,073,741,824 - 131,072 = 1,073,610,752. For 65,536 bytes the
// difference would be negative, and 0.0 is registered instead.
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

// The registered limit is what lets init touch the device: with 0.0 it returns -1 before any
// context is requested, yet it still prints its timing line.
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
    // The table reports zero platforms together with an error status, so the launcher has to cope
    // with both. The lambda captures nothing, as it must to convert to a function pointer.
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
    // Each run gets its own copy of the parameters, since executeKernel takes a pointer to them
    // and the second run must start from the same values.
    MP_Params q = p;
    MP_UI_SetShowExexcuteKernelOutput(0);
    EXPECT_EQ(m->executeKernel("MP_calcPixelFastHDRentropy", w, h, src.data(), dev.data(), 6, 2, &p, -1, 0, 0), 0);
    MP_UI_SetCalcForceMode(1);
    EXPECT_EQ(m->executeKernel("MP_calcPixelFastHDRentropy", w, h, src.data(), cpu.data(), 6, 2, &q, -1, 0, 0), 0);
    EXPECT_EQ(dev, cpu);
    EXPECT_EQ(MP_UI_GetCalcMode(), 1);
}

}  // namespace

// ---- the machine's OpenCL CPU device ----------------------------------------------------------

namespace {

// Counts of what the launcher creates and releases, through a table that
// wraps the ICD loader's functions.
struct SCounts {
    // Creations count only when they succeed, releases on every call. Equal numbers after a run
    // therefore mean that nothing it created is left over.
    int buffers = 0, buffersReleased = 0, kernels = 0, kernelsReleased = 0, launches = 0;
    int cancelAfterLaunches = 0;  // raise a cancel request after this many (0: never)
    bool failBuild = false;
};
SCounts g_counts;

SOpenCLApi CountingApi()
{
    // The table starts as a copy of the default one, so entries without a wrapper go straight to
    // the loader. The wrappers call Default() and not the installed table, which would lead back
    // to themselves.
    SOpenCLApi api = OpenCLApi::Default();
    api.CreateBuffer = [](cl_context c, cl_mem_flags f, size_t n, void* h, cl_int* e) -> cl_mem {
        cl_mem m = OpenCLApi::Default().CreateBuffer(c, f, n, h, e);
        if (m)
            ++g_counts.buffers;
        return m;
    };
    api.ReleaseMemObject = [](cl_mem m) -> cl_int {
        ++g_counts.buffersReleased;
        return OpenCLApi::Default().ReleaseMemObject(m);
    };
    api.CreateKernel = [](cl_program p, const char* n, cl_int* e) -> cl_kernel {
        cl_kernel k = OpenCLApi::Default().CreateKernel(p, n, e);
        if (k)
            ++g_counts.kernels;
        return k;
    };
    api.ReleaseKernel = [](cl_kernel k) -> cl_int {
        ++g_counts.kernelsReleased;
        return OpenCLApi::Default().ReleaseKernel(k);
    };
    api.EnqueueNDRangeKernel = [](cl_command_queue q, cl_kernel k, cl_uint d, const size_t* o, const size_t* g,
                                  const size_t* l, cl_uint n, const cl_event* w, cl_event* ev) -> cl_int {
        const cl_int s = OpenCLApi::Default().EnqueueNDRangeKernel(q, k, d, o, g, l, n, w, ev);
        // The count is raised before the comparison, so it is at least 1 and a setting of 0 never
        // matches. The equality holds for one launch only, and the request arrives inside the
        // launcher's own call, which puts the cancellation at the same point in every run.
        if (++g_counts.launches == g_counts.cancelAfterLaunches)
            MP_UI_SetIsCalculatingCancelRequest(1);
        return s;
    };
    api.BuildProgram = [](cl_program p, cl_uint n, const cl_device_id* d, const char* o,
                          void(CL_CALLBACK * cb)(cl_program, void*), void* u) -> cl_int {
        // The driver is not called here, so the program object exists but stays unbuilt.
        if (g_counts.failBuild)
            return CL_BUILD_PROGRAM_FAILURE;
        return OpenCLApi::Default().BuildProgram(p, n, d, o, cb, u);
    };
    return api;
}

// Prepares the CPU device for each test and releases it after. Without any
// OpenCL platform the tests are skipped, except on CI where the set-up
// script installs one.
class DeviceTest : public EngineTest {
protected:
    // The order matters: the counting table is installed before the launcher is first created, so
    // its first calls are counted too. A skip or fatal failure in here keeps the test body from
    // running, but googletest still calls TearDown, which puts the earlier table back.
    void SetUp() override
    {
        EngineTest::SetUp();
        g_counts = SCounts();
        m_api = CountingApi();
        m_previous = OpenCLApi::Set(&m_api);
        MP_UI_SetShowExexcuteKernelOutput(0);
        if (!OpenCLApi::Linked())
            GTEST_SKIP() << "built without OpenCL";
        m = OpenCLManager::getInstance();
        testing::internal::CaptureStdout();
        m_registerResult = m->setMaxMemAllocSize(2);
        m_registerText = testing::internal::GetCapturedStdout();
        // The limit is tested, not m_registerResult, because registration can return 0 for a
        // device that cannot be used.
        if (!(MP_UI_GetMaxMemAllocSize(2) > 0.0)) {
            const char* ci = std::getenv("CI");
            if (ci && std::string(ci) == "true")
                FAIL() << "no OpenCL CPU device on CI:\n" << m_registerText;
            GTEST_SKIP() << "no OpenCL CPU device";
        }
    }
    void TearDown() override
    {
        // The launcher goes while the counting table is still installed, so its last releases pass
        // through the table that saw the objects created. The call is static and also works after
        // a skip that left m null.
        OpenCLManager::destroy();
        OpenCLApi::Set(m_previous);
        EngineTest::TearDown();
    }
    bool Init()
    {
        testing::internal::CaptureStdout();
        const int r = m->init(2);
        m_initText = testing::internal::GetCapturedStdout();
        // Both conditions are needed: init also returns 0 when the program build has failed, as
        // AFailedBuildRunsEveryKernelOnTheCpu checks.
        return r == 0 && m->m_pCpuProgram != nullptr;
    }

    // Runs a kernel and returns the timing line.
    std::string Run(const char* name, unsigned w, unsigned h, std::vector<uint16_t>& src, std::vector<uint16_t>& dst,
                    MP_Params params, unsigned bpdst = 2, int* result = nullptr)
    {
        // The timing line is printed only while this switch is on. It is the tests' evidence of
        // which path ran, so it is captured here and the switch is turned off again afterwards.
        MP_UI_SetShowExexcuteKernelOutput(1);
        testing::internal::CaptureStdout();
        // The source has 6 bytes per pixel, three 16-bit values; with the default bpdst of 2 the
        // destination has one. The parameters are this function's own copy, so a caller can reuse
        // its block for the next run.
        const int r = m->executeKernel(name, w, h, src.data(), dst.data(), 6, bpdst, &params, -1, 0.0f, 0.0f);
        const std::string line = testing::internal::GetCapturedStdout();
        MP_UI_SetShowExexcuteKernelOutput(0);
        if (result)
            *result = r;
        return line;
    }

    OpenCLManager* m = nullptr;
    SOpenCLApi m_api;
    const SOpenCLApi* m_previous = nullptr;
    int m_registerResult = 0;
    std::string m_registerText, m_initText;
};

TEST_F(DeviceTest, PreparesTheCpuDeviceAndItsProgram)
{
    // The registered limit is the device's largest allocation less 131,072.
    const SOpenCLApi& icd = OpenCLApi::Default();
    cl_platform_id platform = nullptr;
    cl_device_id device = nullptr;
    cl_uint n = 0;
    ASSERT_EQ(icd.GetPlatformIDs(1, &platform, &n), CL_SUCCESS);
    ASSERT_EQ(icd.GetDeviceIDs(platform, CL_DEVICE_TYPE_CPU, 1, &device, &n), CL_SUCCESS);
    cl_ulong maxAlloc = 0;
    ASSERT_EQ(icd.GetDeviceInfo(device, CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof maxAlloc, &maxAlloc, nullptr),
              CL_SUCCESS);
    EXPECT_EQ(m_registerResult, 0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(2), (double)maxAlloc - 131072.0);

    // The trace lines, in call order.
    const char* const traces[] = {
        "OpenCLManager::setMaxMemAllocSize",
        "Device Type: 2",
        "call clGetPlatformIDs(0, NULL, &num_platforms)",
        "0 - num_platforms:",
        "call clGetPlatformIDs(num_entries, platforms, &num_platforms)",
        "call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)",
        "call clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE , sizeof(available), &available, NULL)",
        "call clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE  , sizeof(compileravailable), "
        "&compileravailable, NULL)",
        "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(max_mem_alloc_size), "
        "&max_mem_alloc_size, NULL)",
        "call clGetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof(device_version), device_version, "
        "&device_version_size_ret)"};
    // Each search starts behind the previous match. A line that is present but printed too early
    // is therefore not found, and one occurrence cannot serve two entries.
    size_t at = 0;
    for (const char* t : traces) {
        const size_t found = m_registerText.find(t, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << t << "\n" << m_registerText;
        at = found + std::strlen(t);
    }

    ASSERT_TRUE(Init()) << m_initText;
    EXPECT_NE(m->m_pCpuContext, nullptr);
    EXPECT_NE(m->m_pCpuQueue, nullptr);
    EXPECT_NE(m_initText.find("Initializing OpenCL: CPU"), std::string::npos);
    EXPECT_NE(m_initText.find("Creating program from source"), std::string::npos);
    EXPECT_EQ(m_initText.find("ERROR"), std::string::npos) << m_initText;

    // No GPU device: mode 3 has no limit and init(3) creates nothing.
    testing::internal::CaptureStdout();
    m->setMaxMemAllocSize(3);
    EXPECT_EQ(m->init(3), -1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m->m_pGpuContext, nullptr);
    EXPECT_EQ(m->m_pGpuProgram, nullptr);

    // The program text starts with the five feature defines.
    bool ok = false;
    const QByteArray text = OpenCLManager::ProgramText(&ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(text.startsWith("#define CL_COMPILE_ALG_TONEMAPPING \r\n#define CL_COMPILE_ALG_HDR \r\n"
                                "#define FEATURE_FILTERLIST_GEOMETRY \r\n#define FEATURE_FILTERLIST_LAYEREFFECT_EXT "
                                "\r\n#define FEATURE_FILTERLIST_LAYEREFFECT \r\n"));

    // The device reads the block with the host's layout.
    MP_Params p = fixtures::neutralParams(4, 4);
    // Each probe has a value of its own and the fields lie far apart in the block. Reading one of
    // them through a shifted layout would give a different number.
    p.lumg = 0.625f;
    p.y_offset = 77;
    p.p[9][255] = 3.5f;
    p.lx[1000] = 321;
    p.depthmapheight = 4242;
    cl_int err = CL_SUCCESS;
    const SOpenCLApi& cl = OpenCLApi::Default();
    cl_mem block = cl.CreateBuffer(m->m_pCpuContext, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR, sizeof p, &p, &err);
    ASSERT_EQ(err, CL_SUCCESS);
    cl_mem out = cl.CreateBuffer(m->m_pCpuContext, CL_MEM_WRITE_ONLY, 64 * sizeof(cl_uint), nullptr, &err);
    ASSERT_EQ(err, CL_SUCCESS);
    cl_kernel k = cl.CreateKernel(m->m_pCpuProgram, "MP_checkParamsLayout", &err);
    ASSERT_EQ(err, CL_SUCCESS);
    const cl_uint one = 1;
    cl.SetKernelArg(k, 0, sizeof one, &one);
    cl.SetKernelArg(k, 1, sizeof one, &one);
    // Arguments 2 and 3 both receive the output buffer, so no separate source has to be created
    // for a kernel that only reports the block's layout.
    cl.SetKernelArg(k, 2, sizeof(cl_mem), &out);
    cl.SetKernelArg(k, 3, sizeof(cl_mem), &out);
    cl.SetKernelArg(k, 4, sizeof(cl_mem), &block);
    const size_t global[2] = {1, 1};
    ASSERT_EQ(cl.EnqueueNDRangeKernel(m->m_pCpuQueue, k, 2, nullptr, global, nullptr, 0, nullptr, nullptr), CL_SUCCESS);
    cl_uint v[64] = {};
    // CL_TRUE makes the read blocking, so v is filled before the comparisons start.
    ASSERT_EQ(cl.EnqueueReadBuffer(m->m_pCpuQueue, out, CL_TRUE, 0, sizeof v, v, 0, nullptr, nullptr), CL_SUCCESS);
    // The order is a contract with MP_checkParamsLayout, which writes its offsets in the same
    // sequence. The closing sizeof also catches a difference in padding at the end. The list has
    // 35 entries, so the five probe values follow in v[35] to v[39], within the 64 words of the
    // buffer.
    const size_t offsets[] = {
        offsetof(MP_Params, loopstep), offsetof(MP_Params, lumr), offsetof(MP_Params, lumg),
        offsetof(MP_Params, lumb), offsetof(MP_Params, lummin), offsetof(MP_Params, lummax),
        offsetof(MP_Params, previewscalingfactor), offsetof(MP_Params, kernel_exponent),
        offsetof(MP_Params, anim_count), offsetof(MP_Params, gpu_loopstep_mulitplier),
        offsetof(MP_Params, cpu_loopstep_mulitplier), offsetof(MP_Params, unit_kernel_multiplier),
        offsetof(MP_Params, tmedgeprotectexp), offsetof(MP_Params, tmedgeprotectmul),
        offsetof(MP_Params, panoramamode), offsetof(MP_Params, geometry_needed),
        offsetof(MP_Params, geometry_addidx), offsetof(MP_Params, geometry_addam),
        offsetof(MP_Params, geometry_subidx), offsetof(MP_Params, geometry_subam), offsetof(MP_Params, width),
        offsetof(MP_Params, height), offsetof(MP_Params, y_offset), offsetof(MP_Params, a), offsetof(MP_Params, b),
        offsetof(MP_Params, c), offsetof(MP_Params, d), offsetof(MP_Params, xp), offsetof(MP_Params, p),
        offsetof(MP_Params, lx), offsetof(MP_Params, lx_max), offsetof(MP_Params, depthmapwidth),
        offsetof(MP_Params, depthmapheight), offsetof(MP_Params, depthmap), sizeof(MP_Params)};
    const size_t count = sizeof offsets / sizeof offsets[0];
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(v[i], offsets[i]) << "field " << i;
    float lumg = 0.0f;
    // The device returns floats as their bit pattern in a 32-bit word. Copying the bytes restores
    // the value; a cast would convert the integer instead.
    std::memcpy(&lumg, &v[count], sizeof lumg);
    float p9 = 0.0f;
    std::memcpy(&p9, &v[count + 2], sizeof p9);
    EXPECT_EQ(lumg, 0.625f);
    EXPECT_EQ(v[count + 1], 77u);
    EXPECT_EQ(p9, 3.5f);
    EXPECT_EQ(v[count + 3], 321u);
    EXPECT_EQ(v[count + 4], 4242u);
    cl.ReleaseKernel(k);
    cl.ReleaseMemObject(out);
    cl.ReleaseMemObject(block);
}

struct STwin {
    const char* name;
    float radius;
};
// MP_calcPixelHDRlinear is listed twice to run it with two radii. That is allowed because the
// suite numbers its cases and does not name them after the kernel.
const STwin kTwins[] = {{"MP_calcPixelHDRaverage", 0.5f},        {"MP_calcPixelFastHDRentropy", 0.5f},
                        {"MP_calcPixelFastHDRdistance", 0.5f},   {"MP_calcPixelFastHDRrgrbgb", 0.5f},
                        {"MP_calcPixelFastHDRabsdist", 0.5f},    {"MP_calcPixelFastHDRrgbabsdist", 0.5f},
                        {"MP_calcPixelFastHDRmaxentropy", 0.5f}, {"MP_calcPixelHDRlinear", 0.5f},
                        {"MP_calcPixelHDRlinear", 0.02f}};

void PrintTo(const STwin& t, std::ostream* os) { *os << t.name << " radius " << t.radius; }

class TwinTest : public DeviceTest, public ::testing::WithParamInterface<STwin> {};

TEST_P(TwinTest, MatchesItsCDriverWholeAndInBands)
{
    ASSERT_TRUE(Init()) << m_initText;
    const STwin& twin = GetParam();
    // The device's own limit is kept because the band run lowers it. Each whole-image run sets it
    // again; otherwise the second exposure of the tall picture would be split as well.
    const double deviceLimit = MP_UI_GetMaxMemAllocSize(2);
    struct SSize {
        unsigned w, h;
    };
    const SSize sizes[] = {{600, 520}, {600, 1300}};
    const float exposures[] = {0.35f, 2.5f};
    {
        // The statistics run over both sizes and both exposures: 2 * (600 * 520 + 600 * 1300) =
        // 2,184,000 pixels. The sum is a double, so it cannot overflow like an int.
        int maxDiff = 0;
        double sumDiff = 0.0, count = 0.0;
        for (const SSize& s : sizes)
            for (float ev : exposures) {
                auto src = fixtures::bracketExposure((int)s.w, (int)s.h, ev);
                const MP_Params p = fixtures::weightParams((int)s.w, (int)s.h, twin.radius, 0.4f, 0.55f, 0.45f, 0.9f);
                const size_t n = (size_t)s.w * s.h;
                std::vector<uint16_t> cpu(n, 0), whole(n, 0), bands(n, 0);

                MP_UI_SetCalcForceMode(1);
                const std::string cpuLine = Run(twin.name, s.w, s.h, src, cpu, p);
                EXPECT_NE(cpuLine.find("/CPU/komplett("), std::string::npos) << cpuLine;

                MP_UI_SetCalcForceMode(0);
                MP_UI_SetMaxMemAllocSize(2, deviceLimit);
                const std::string wholeLine = Run(twin.name, s.w, s.h, src, whole, p);
                // A silent fallback to the C driver would make the comparison pass without testing
                // the device, so the line has to name the device path first.
                ASSERT_NE(wholeLine.find("/OCL_CPU/komplett("), std::string::npos) << wholeLine;
                std::vector<uint16_t>* device = &whole;
                // Source and destination together take 8 bytes per pixel. The tall picture needs
                // 600 * 1300 * 8 = 6,240,000 bytes and exceeds the lowered limit, while the one
                // with 520 rows needs 2,496,000 and would still run whole.
                if (s.h > 1000) {
                    // A limit that holds two stripes but not the whole picture.
                    MP_UI_SetMaxMemAllocSize(2, 4000000.0);
                    const std::string bandLine = Run(twin.name, s.w, s.h, src, bands, p);
                    ASSERT_NE(bandLine.find("/OCL_CPU/zerlegt("), std::string::npos) << bandLine;
                    // Bands and whole image come from the same device code and must agree exactly.
                    // The tolerance of 2 below applies only between the device and the C driver,
                    // whose floating-point results may round differently.
                    EXPECT_EQ(bands, whole) << twin.name << " radius " << twin.radius;
                    device = &bands;
                }
                for (size_t i = 0; i < n; ++i) {
                    const int d = std::abs((int)(*device)[i] - (int)cpu[i]);
                    maxDiff = std::max(maxDiff, d);
                    sumDiff += d;
                    count += 1.0;
                    ASSERT_LE(d, 2) << twin.name << " radius " << twin.radius << " " << s.w << "x" << s.h
                                    << " exposure " << ev << " pixel " << i << ": device " << (*device)[i]
                                    << " C " << cpu[i];
                }
            }
        std::printf("%-32s radius %.2f: max difference %d, mean %.5f\n", twin.name, twin.radius, maxDiff,
                    sumDiff / count);
    }
}

INSTANTIATE_TEST_SUITE_P(HDRWeights, TwinTest, ::testing::ValuesIn(kTwins));

TEST_F(DeviceTest, FailuresFallBackToTheCpu)
{
    ASSERT_TRUE(Init()) << m_initText;
    // A focus-stacking kernel is not part of the device program: the band run
    // releases its three buffers and the C driver computes the result.
    {
        const char* focus = "MP_calcPixelHDRfocusstacklin";
        const unsigned w = 64, h = 1600;
        auto src = fixtures::bracketExposure((int)w, (int)h, 1.0f);
        const MP_Params p = fixtures::weightParams((int)w, (int)h, 0.1f, 0.5f, 0.5f, 0.5f, 1.0f);
        std::vector<uint16_t> cpu((size_t)w * h, 0), dev((size_t)w * h, 0);
        MP_UI_SetCalcForceMode(1);
        Run(focus, w, h, src, cpu, p);
        MP_UI_SetCalcForceMode(0);
        MP_Params probe = p;
        // The kernel size depends on the calculation quality, so the probe gets the current
        // quality before it is asked. A copy is used to leave the block for the runs unchanged.
        probe.unit_kernel_multiplier = MP_UI_GetCalculationQuality();
        const int k = std::max(1, MP_UI_getKernelSize(focus, &probe));
        const double stripe = 8.0 * w * (2.0 * k + 500.0), whole = 8.0 * w * h;
        ASSERT_LT(stripe, whole);
        // The limit lies halfway between the two needs, so the picture must be split but a stripe
        // fits. With k = 1, a stripe takes 8 * 64 * 502 = 257,024 bytes and the whole picture
        // 819,200, which gives a limit of 538,112.
        MP_UI_SetMaxMemAllocSize(2, (stripe + whole) / 2);
        // The counters start again here, so the three buffers below belong to this run alone.
        g_counts = SCounts();
        const std::string line = Run(focus, w, h, src, dev, p);
        EXPECT_NE(line.find("ERROR checkErr: clCreateKernel"), std::string::npos) << line;
        EXPECT_NE(line.find("/CPU/komplett("), std::string::npos) << line;
        EXPECT_EQ(g_counts.buffers, 3);
        EXPECT_EQ(g_counts.buffersReleased, 3);
        EXPECT_EQ(dev, cpu);
    }
    // A cancel request during a band run leaves the destination as it was.
    {
        const unsigned w = 200, h = 1300;
        auto src = fixtures::bracketExposure((int)w, (int)h, 1.0f);
        const MP_Params p = fixtures::weightParams((int)w, (int)h, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f);
        // The destination is filled with 7 so that any band copied back before the cancellation
        // would be visible.
        std::vector<uint16_t> dst((size_t)w * h, 7);
        // The limit equals 900 rows at 8 bytes per pixel. The 1,300 rows do not fit, so the run
        // has to work in bands.
        MP_UI_SetMaxMemAllocSize(2, 8.0 * w * 900);
        g_counts = SCounts();
        // This must follow the reset above, which would set it back to 0.
        g_counts.cancelAfterLaunches = 1;
        // The start value is one the run is not expected to return, so the 0 below comes from
        // executeKernel: a cancelled run is not reported as an error.
        int result = -99;
        const std::string line = Run("MP_calcPixelHDRlinear", w, h, src, dst, p, 2, &result);
        EXPECT_EQ(result, 0);
        EXPECT_NE(line.find("/OCL_CPU/zerlegt("), std::string::npos) << line;
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](uint16_t v) { return v == 7; }));
        EXPECT_EQ(g_counts.buffers, g_counts.buffersReleased);
        EXPECT_EQ(g_counts.kernels, g_counts.kernelsReleased);
        // The request is global and stays raised until it is cleared; left alone, it would reach
        // the runs of the next block.
        MP_UI_SetIsCalculatingCancelRequest(0);
    }
    // A whole-image run that keeps its result on the device hands it to the
    // next run; a picture of another width and height (even of the same
    // byte count) gets new buffers filled from its own source.
    {
        const unsigned w = 96, h = 64;
        auto first = fixtures::bracketExposure((int)w, (int)h, 1.0f);
        // Width and height are swapped, so both pictures need 96 * 64 * 6 = 36,864 bytes and a
        // check of the byte count alone would reuse the old buffers. The different exposure makes
        // the first picture's data show up in the result.
        auto second = fixtures::bracketExposure((int)h, (int)w, 3.0f);
        // Six bytes in and out: both buffers have the same byte count.
        std::vector<uint16_t> a((size_t)w * h * 3, 0), b((size_t)w * h * 3, 0), cpu((size_t)w * h * 3, 0);
        MP_UI_SetMaxMemAllocSize(2, 1e9);
        const MP_Params base = fixtures::weightParams((int)w, (int)h, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f);
        MP_Params p = base;
        MP_UI_SetShowExexcuteKernelOutput(0);
        EXPECT_EQ(m->executeKernel("MP_calcPixelFastHDRrgbabsdist", w, h, first.data(), a.data(), 6, 6, &p, -1, 0, 0,
                                   true, false),
                  0);
        EXPECT_NE(m->m_pDeviceBuffer[0], nullptr);
        EXPECT_NE(m->m_pDeviceBuffer[1], nullptr);
        // The indices now name buffer 1, which holds the result, as the next input and buffer 0 as
        // the next output.
        EXPECT_EQ(m->m_uiInputIndex, 1u);
        EXPECT_EQ(m->m_uiOutputIndex, 0u);
        p = base;
        EXPECT_EQ(m->executeKernel("MP_calcPixelFastHDRrgbabsdist", h, w, second.data(), b.data(), 6, 6, &p, -1, 0, 0,
                                   false, true),
                  0);
        // The second run does not ask to keep its result, so both device buffers are gone when it
        // returns.
        EXPECT_EQ(m->m_pDeviceBuffer[0], nullptr);
        EXPECT_EQ(m->m_pDeviceBuffer[1], nullptr);
        MP_UI_SetCalcForceMode(1);
        p = base;
        m->executeKernel("MP_calcPixelFastHDRrgbabsdist", h, w, second.data(), cpu.data(), 6, 6, &p, -1, 0, 0);
        EXPECT_TRUE(std::equal(b.begin(), b.begin() + (size_t)w * h, cpu.begin()));
        // The counters have not been reset since the cancelled run, so this covers both blocks.
        // The cancel setting is still 1 but cannot match again, because the launch count is
        // already past it.
        EXPECT_EQ(g_counts.buffers, g_counts.buffersReleased);
    }
}

TEST_F(DeviceTest, AFailedBuildRunsEveryKernelOnTheCpu)
{
    // The switch is set after SetUp, which clears the counters, and before init, which builds the
    // program.
    g_counts.failBuild = true;
    testing::internal::CaptureStdout();
    // A failed build is not an error of init. The failure appears in the text, and each later run
    // falls back by itself.
    EXPECT_EQ(m->init(2), 0);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("ERROR checkBuildErr: clBuildProgram"), std::string::npos) << text;
    const unsigned w = 64, h = 32;
    auto src = fixtures::bracketExposure((int)w, (int)h, 2.0f);
    const MP_Params p = fixtures::weightParams((int)w, (int)h, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f);
    std::vector<uint16_t> cpu((size_t)w * h, 0), dev((size_t)w * h, 0);
    MP_UI_SetCalcForceMode(1);
    Run("MP_calcPixelFastHDRdistance", w, h, src, cpu, p);
    MP_UI_SetCalcForceMode(0);
    const std::string line = Run("MP_calcPixelFastHDRdistance", w, h, src, dev, p);
    EXPECT_NE(line.find("/CPU/komplett("), std::string::npos) << line;
    EXPECT_EQ(dev, cpu);
    EXPECT_EQ(g_counts.buffers, g_counts.buffersReleased);
}

}  // namespace

namespace {

TEST_F(DeviceTest, SpeedComparisonSetsEveryFlag)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    // The settings file is written below the home directory, so HOME points to a temporary one
    // while the flags are saved and the user's own file stays untouched.
    qputenv("HOME", home.path().toUtf8());
    ASSERT_TRUE(Init()) << m_initText;
    // The flag and the force mode start at the opposite of what is expected later, so the two
    // zeros checked below must have been set by the comparison.
    forceCPU_MP_calcPixelHDRloglinear = 1;
    MP_UI_SetCalcForceMode(1);
    testing::internal::CaptureStdout();
    m->compareKernelSpeeds();
    m->kernelSpeedToSettings();
    const std::string out = testing::internal::GetCapturedStdout();
    qputenv("HOME", oldHome);

    EXPECT_NE(out.find("Checking kernel specific execution speeds"), std::string::npos);
    EXPECT_NE(out.find("Time Buffercopy: "), std::string::npos);
    // Measured twins print their times; kernels without a twin stay on the CPU.
    EXPECT_NE(out.find("MP_calcPixelHDRlinear --> "), std::string::npos) << out;
    EXPECT_NE(out.find("MP_calcPixelSepia --> CPU: not in the device program"), std::string::npos) << out;
    EXPECT_EQ(forceCPU_MP_calcPixelSepia, 1);
    EXPECT_EQ(forceCPU_MP_calcPixelHDRloglinear, 0);
    // These two sharpening kernels take over the choice made for MP_calcPixelDeNoiseHD, so their
    // flags must equal its flag, whichever way the measurement went.
    EXPECT_EQ(forceCPU_MP_calcPixelHDSharpen, forceCPU_MP_calcPixelDeNoiseHD);
    EXPECT_EQ(forceCPU_MP_calcPixelHDLumSharpen, forceCPU_MP_calcPixelDeNoiseHD);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);

    QSettings file(home.path() + "/HDR Quorbel 4 Pro/kernel.ini", QSettings::IniFormat);
    const QStringList keys = file.allKeys();
    EXPECT_EQ(keys.size(), 49);
    for (const QString& key : keys) {
        const unsigned v = file.value(key).toUInt();
        // forceCPU_MP_loaded is stored among the flags but is exempt from the 0 or 1 range.
        EXPECT_TRUE(key == "forceCPU_MP_loaded" || v <= 1u) << key.toStdString();
    }
    EXPECT_EQ(file.value("forceCPU_MP_calcPixelHDRloglinear").toUInt(), 0u);
    // Every flag back to 0 for the rest of the process, through the file.
    for (const QString& key : keys)
        file.setValue(key, 0);
    // The zeros have to be in the file before kernelSpeedFromSettings reads it; file is still open
    // here, so its destructor has not written them yet.
    file.sync();
    qputenv("HOME", home.path().toUtf8());
    EXPECT_TRUE(m->kernelSpeedFromSettings());
    qputenv("HOME", oldHome);
    EXPECT_EQ(forceCPU_MP_calcPixelSepia, 0);
    // The flags are globals of the process, and this one is cleared by hand so that later tests do
    // not depend on the load above.
    forceCPU_MP_loaded = 0;
}

}  // namespace
