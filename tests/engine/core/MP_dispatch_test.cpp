/*
 * Runs kernels by name through MP_UI_executeKernel and checks the name table, the hand-over of
 * arguments, the stored progress settings and the count of overlapping runs. Test drivers are put
 * into table entries with MP_OverrideKernelDriverForTest. Such an override outlives the test that
 * made it, so it has to be taken out again, by the fixture's TearDown or by the test itself.
 * Drivers are plain functions without a context argument, so they exchange data with the tests
 * through file-level variables.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_dispatch.h"
#include "core/MP_kernelinfo.h"

namespace {

std::string K(const std::string& op) { return "MP_calcPixel" + op; }

// What the recording driver saw on its last call.
struct DriverCall {
    // Grows over all runs of one test, while the other fields keep only the latest run's values.
    int calls = 0;
    unsigned int width = 0, height = 0;
    unsigned short* source = nullptr;
    unsigned short* destination = nullptr;
    unsigned int sourceBytesPerPixel = 0, destinationBytesPerPixel = 0;
    MP_Params* params = nullptr;
    int category = 0;
    float progressStart = 0.0f, progressDelta = 0.0f;
};
// Written without a lock: the tests that install the recording driver run it on their own thread
// only.
DriverCall g_call;
// What the recording driver returns next; a test sets it to see the value come back through the
// dispatcher.
int g_result = 0;

int recordingDriver(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                    unsigned int sourceBytesPerPixel, unsigned int destinationBytesPerPixel, MP_Params* params)
{
    ++g_call.calls;
    g_call.width = width;
    g_call.height = height;
    g_call.source = source;
    g_call.destination = destination;
    g_call.sourceBytesPerPixel = sourceBytesPerPixel;
    g_call.destinationBytesPerPixel = destinationBytesPerPixel;
    g_call.params = params;
    // The three progress globals are read during the run, so a dispatcher that stored them only
    // after the driver returned would be caught with stale values.
    g_call.category = _category;
    g_call.progressStart = _progressstart;
    g_call.progressDelta = _progressdelta;
    return g_result;
}

// Installs the recording driver for one table entry for the test's lifetime.
class Dispatcher : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // These globals live as long as the process, whereas the fixture object is new for each
        // test, so counts from an earlier test must be cleared here.
        g_call = DriverCall();
        g_result = 0;
        _category = 0;
        _progressstart = 0.0f;
        _progressdelta = 0.0f;
    }
    void TearDown() override
    {
        // A null driver removes the override and brings the built-in one back. This also runs
        // after a failed ASSERT, so a test that stops early leaves no recording driver behind.
        for (const std::string& name : overridden)
            MP_OverrideKernelDriverForTest(name.c_str(), nullptr);
        EngineTest::TearDown();
    }
    // Tests that install through here need no cleanup of their own. The name must be a table
    // entry, since the override ignores unknown names.
    void record(const std::string& name)
    {
        MP_OverrideKernelDriverForTest(name.c_str(), recordingDriver);
        overridden.push_back(name);
    }
    std::vector<std::string> overridden;
};

}  // namespace

// ---- the table --------------------------------------------------------------------------------

TEST_F(Dispatcher, TableHoldsAllKernelNamesDistinctAndNoneIsTheBeginningOfAnother)
{
    // Fatal, because the loops below use 247 as their bound and build a std::string from each
    // name, which a null pointer would not survive.
    ASSERT_EQ(MP_KernelTableSize(), 247);
    for (int i = 0; i < 247; ++i) {
        const std::string a = MP_KernelTableName(i);
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test.
        EXPECT_EQ(a.rfind("MP_calcPixel", 0), 0u) << a;
        EXPECT_GT(a.size(), std::strlen("MP_calcPixel")) << a;
        // Goes through both orders of each pair, 247 * 246 = 60762 in all, because being a
        // beginning is one-sided: "MP_calcPixelNegative" begins "MP_calcPixelNegativeX" but not
        // the other way round.
        for (int j = 0; j < 247; ++j) {
            if (i == j)
                continue;
            const std::string b = MP_KernelTableName(j);
            EXPECT_NE(a, b);
            EXPECT_NE(b.rfind(a, 0), 0u) << a << " begins " << b;
        }
    }
    EXPECT_EQ(MP_KernelTableName(247), nullptr);
    EXPECT_EQ(MP_KernelTableName(-1), nullptr);
}

TEST_F(Dispatcher, TableKeepsItsOrder)
{
    // Samples with the first and last entry among them. An entry inserted at 50, say, would move
    // "Negative" from 124 to 125 and fail here, even though all names were still present.
    const struct {
        int index;
        const char* op;
    } cases[] = {{0, "CombinedPrePass"},   {1, "RAWGeometry"},  {6, "TMmeandiff"},   {124, "Negative"},
                 {127, "Sepia"},           {132, "Mandelbrot"}, {154, "ColorSpaceConversion"},
                 {223, "HDRaverage"},      {226, "FastHDRrgrbgb"}, {246, "HDRlinBlurHorVer"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(MP_KernelTableName(c.index), K(c.op).c_str());
        EXPECT_EQ(MP_KernelTableIndex(K(c.op).c_str()), c.index);
    }
}

TEST_F(Dispatcher, IndexMatchesWholeNamesOnly)
{
    for (int i = 0; i < MP_KernelTableSize(); ++i) {
        const std::string name = MP_KernelTableName(i);
        ASSERT_EQ(MP_KernelTableIndex(name.c_str()), i);
        // Tries each proper beginning, from the empty string (n = 0) to the name less its last
        // character. This holds only while no entry is the beginning of another.
        for (size_t n = 0; n < name.size(); ++n)
            ASSERT_EQ(MP_KernelTableIndex(name.substr(0, n).c_str()), -1) << name.substr(0, n);
        EXPECT_EQ(MP_KernelTableIndex((name + "x").c_str()), -1);
        EXPECT_EQ(MP_KernelTableIndex((" " + name).c_str()), -1);
    }
    EXPECT_EQ(MP_KernelTableIndex(nullptr), -1);
    // The lookup is case-sensitive: this is a table name in lower case.
    EXPECT_EQ(MP_KernelTableIndex("mp_calcpixelnegative"), -1);
    EXPECT_EQ(MP_KernelTableDriver(nullptr), nullptr);
    EXPECT_EQ(MP_KernelTableDriver("MP_calcPixel3dshowz"), nullptr);
}

// ---- running a kernel --------------------------------------------------------------------------

TEST_F(Dispatcher, DriverGetsItsArgumentsUnchangedAndItsResultComesBack)
{
    record(K("Negative"));
    std::vector<uint16_t> src = fixtures::texturedRGB(7, 5);
    std::vector<uint16_t> dst(src.size(), 0);
    MP_Params params = fixtures::neutralParams(7, 5);

    // Zero, a negative and a positive result, so neither the sign nor the size of a driver's
    // result may be altered on the way back.
    for (int result : {0, -1, 3}) {
        SCOPED_TRACE(result);
        g_result = result;
        // The recorded fields survive from round to round, so only the count, rising by one each
        // time, proves that the values below come from this run.
        const int before = g_call.calls;
        // Width and height differ, as do the two pixel sizes (6 and 8), so that a swapped pair
        // shows up.
        EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelNegative", 7, 5, src.data(), dst.data(), 6, 8, &params, 12,
                                      0.25f, 0.5f),
                  result);
        EXPECT_EQ(g_call.calls, before + 1);
        EXPECT_EQ(g_call.width, 7u);
        EXPECT_EQ(g_call.height, 5u);
        EXPECT_EQ(g_call.source, src.data());
        EXPECT_EQ(g_call.destination, dst.data());
        EXPECT_EQ(g_call.sourceBytesPerPixel, 6u);
        EXPECT_EQ(g_call.destinationBytesPerPixel, 8u);
        EXPECT_EQ(g_call.params, &params);
        // The progress settings are in place before the driver runs.
        EXPECT_EQ(g_call.category, 12);
        // Exact comparison is fine: 0.25 and 0.5 have exact float values and are only handed
        // through.
        EXPECT_EQ(g_call.progressStart, 0.25f);
        EXPECT_EQ(g_call.progressDelta, 0.5f);
    }
}

TEST_F(Dispatcher, InPlaceRunPassesOneBufferTwice)
{
    record(K("HDRlinBlurHorVer"));
    // One 16-bit value per pixel, which matches the 2 bytes per pixel passed for both sides.
    std::vector<uint16_t> buf(4 * 4, 7);
    MP_Params params = fixtures::neutralParams(4, 4);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelHDRlinBlurHorVer", 4, 4, buf.data(), buf.data(), 2, 2, &params, -1,
                                  0.0f, 1.0f),
              0);
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.source, buf.data());
    EXPECT_EQ(g_call.destination, buf.data());
}

TEST_F(Dispatcher, OnlyTheNamedEntryRuns)
{
    record(K("Negative"));
    std::vector<uint16_t> src = fixtures::uniformRGB(3, 3, 1, 2, 3);
    std::vector<uint16_t> dst(src.size(), 9);
    MP_Params params = fixtures::neutralParams(3, 3);
    MP_UI_executeKernel("MP_calcPixelSepia", 3, 3, src.data(), dst.data(), 6, 6, &params, 0, 0, 1);
    // Near misses of the recorded name: one character more, one less, the bare prefix, then an
    // empty name. A lookup by beginning would reach the recording driver with at least one of
    // them.
    MP_UI_executeKernel("MP_calcPixelNegativeX", 3, 3, src.data(), dst.data(), 6, 6, &params, 0, 0, 1);
    MP_UI_executeKernel("MP_calcPixelNegativ", 3, 3, src.data(), dst.data(), 6, 6, &params, 0, 0, 1);
    MP_UI_executeKernel("MP_calcPixel", 3, 3, src.data(), dst.data(), 6, 6, &params, 0, 0, 1);
    MP_UI_executeKernel("", 3, 3, src.data(), dst.data(), 6, 6, &params, 0, 0, 1);
    EXPECT_EQ(g_call.calls, 0);
}

TEST_F(Dispatcher, MissingBufferOrParametersRunNothingButStoreTheProgress)
{
    // The name is valid and has a driver, so the -2 below can come only from the missing pointer.
    record(K("Negative"));
    std::vector<uint16_t> src = fixtures::texturedRGB(4, 4);
    std::vector<uint16_t> dst(src.size(), 5);
    MP_Params params = fixtures::neutralParams(4, 4);
    const struct {
        uint16_t* source;
        uint16_t* destination;
        MP_Params* params;
        int category;
        float start, delta;
    } cases[] = {
        {src.data(), nullptr, &params, 3, 0.125f, 0.25f},
        {nullptr, dst.data(), &params, -1, 0.5f, 0.0625f},
        {nullptr, nullptr, &params, 7, 0.75f, 0.125f},
        {src.data(), dst.data(), nullptr, 9, 0.375f, 0.5f},
    };
    for (const auto& c : cases) {
        // Cleared before each case; as no case uses zero for any of the three, the values found
        // afterwards were stored by that very call.
        _category = 0;
        _progressstart = _progressdelta = 0.0f;
        EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelNegative", 4, 4, c.source, c.destination, 6, 6, c.params,
                                      c.category, c.start, c.delta),
                  -2);
        EXPECT_EQ(_category, c.category);
        EXPECT_EQ(_progressstart, c.start);
        EXPECT_EQ(_progressdelta, c.delta);
    }
    EXPECT_EQ(g_call.calls, 0);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 5));
}

// An unknown name gives 0, the same as a driver that returns 0, and not the -2 of a missing
// buffer. The result alone does not tell a caller whether anything ran.
TEST_F(Dispatcher, UnknownNamesReturnZeroAndLeaveTheDestination)
{
    const std::vector<uint16_t> src = fixtures::texturedRGB(5, 4, 3);
    std::vector<uint16_t> dst = fixtures::texturedRGB(5, 4, 9);
    const std::vector<uint16_t> before = dst;
    MP_Params params = fixtures::neutralParams(5, 4);
    const char* names[] = {"MP_calcPixel3dshowz", "MP_calcPixel3dsnowcover", "MP_calcPixelDetailMedian",
                           "MP_calcPixelDetailCreateLUM", "MP_calcPixelNegativeX", "MP_calcPixelNegativ",
                           "MP_calcPixel", "MP_calc", "", "MP_calcPixelHDRfocusstackpyramid",
                           "MP_calcPixelHDRlinBlurHorVer ", nullptr};
    for (const char* name : names) {
        SCOPED_TRACE(name ? name : "(null)");
        // The parameter is not const, hence the cast; it is harmless here because no driver runs
        // for these names and nothing writes to the source.
        EXPECT_EQ(MP_UI_executeKernel(name, 5, 4, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &params, 4,
                                      0.5f, 0.25f),
                  0);
        EXPECT_EQ(dst, before);
        EXPECT_EQ(_category, 4);
        EXPECT_EQ(_progressstart, 0.5f);
        EXPECT_EQ(_progressdelta, 0.25f);
    }
}

// Every kernel the engine only lists (a record without a driver, such as the
// hidden 3-D entries) behaves as an unknown name.
TEST_F(Dispatcher, KernelWithoutDriverBehavesAsUnknown)
{
    const std::vector<uint16_t> src = fixtures::texturedRGB(6, 3, 2);
    MP_Params params = fixtures::neutralParams(6, 3);
    int listed = 0;
    for (int i = 0; i < MP_KernelInfoCount(); ++i) {
        const MP_KernelInfo* k = MP_KernelInfoAt(i);
        if (k->driver)
            continue;
        // Counted so that the test cannot pass by finding no record to check.
        ++listed;
        SCOPED_TRACE(k->name);
        EXPECT_EQ(MP_KernelTableDriver(k->name), nullptr);
        std::vector<uint16_t> dst(src.size(), 77);
        EXPECT_EQ(MP_UI_executeKernel(k->name, 6, 3, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &params,
                                      0, 0, 1),
                  0);
        EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 77));
    }
    EXPECT_GT(listed, 0) << "no listed kernel without a driver";
}

TEST_F(Dispatcher, TestOverrideIsUndoneAndIgnoresUnknownNames)
{
    // Kept for comparison after the override is removed, whether or not the entry has a driver of
    // its own.
    const MP_KernelDriver builtIn = MP_KernelTableDriver("MP_calcPixelSepia");
    EXPECT_EQ(MP_OverrideKernelDriverForTest("MP_calcPixelSepia", recordingDriver), nullptr);
    EXPECT_EQ(MP_KernelTableDriver("MP_calcPixelSepia"), recordingDriver);
    // Removing an override returns the driver that was installed; with none before it, the first
    // call returned null.
    EXPECT_EQ(MP_OverrideKernelDriverForTest("MP_calcPixelSepia", nullptr), recordingDriver);
    EXPECT_EQ(MP_KernelTableDriver("MP_calcPixelSepia"), builtIn);
    // An unknown name is not added to the table, as the lookup that follows confirms.
    EXPECT_EQ(MP_OverrideKernelDriverForTest("MP_calcPixel3dshowz", recordingDriver), nullptr);
    EXPECT_EQ(MP_KernelTableDriver("MP_calcPixel3dshowz"), nullptr);
    EXPECT_EQ(MP_OverrideKernelDriverForTest(nullptr, recordingDriver), nullptr);
}

// ---- one computation at a time ----------------------------------------------------------------

namespace {

// A driver that holds its run open until the test lets it go, and one that
// runs another kernel inside its own run.
struct Gate {
    // Guards both flags. The one condition variable serves both directions: the driver announces
    // started, the test announces released.
    std::mutex m;
    std::condition_variable cv;
    bool started = false;
    bool released = false;
};
// Points to a local of the test, so it is set before the thread starts and cleared only after the
// join.
Gate* g_gate = nullptr;

int heldDriver(unsigned int, unsigned int, unsigned short*, unsigned short*, unsigned int, unsigned int, MP_Params*)
{
    std::unique_lock<std::mutex> lock(g_gate->m);
    g_gate->started = true;
    g_gate->cv.notify_all();
    // Waiting gives up the mutex, which lets the test set released. The predicate also covers a
    // release that comes before the wait, and spurious wake-ups.
    g_gate->cv.wait(lock, [] { return g_gate->released; });
    return 0;
}

int quickDriver(unsigned int, unsigned int, unsigned short*, unsigned short*, unsigned int, unsigned int, MP_Params*)
{
    return 0;
}

// Starts the Sepia kernel while its own run is still open and passes on the inner result, so a
// dispatcher that blocked nested runs would hang here.
int nestingDriver(unsigned int w, unsigned int h, unsigned short* s, unsigned short* d, unsigned int sb,
                  unsigned int db, MP_Params* p)
{
    return MP_UI_executeKernel("MP_calcPixelSepia", w, h, s, d, sb, db, p, -1, 0.0f, 0.0f);
}

}  // namespace

// While a kernel runs on one thread, another thread's kernel counts as an
// overlap unless its record marks it re-entrant (the re-exposure, run from
// alignment threads); a kernel run inside a run on the same thread and runs
// after the first has ended do not count.
TEST_F(Dispatcher, OneComputationAtATimeExceptReentrantKernels)
{
#ifndef NDEBUG
    // Skips before any override is installed, so the clean-up at the end of the test is not
    // missed.
    GTEST_SKIP() << "debug builds stop at the first overlap";
#endif
    const char* held = "MP_calcPixelNegative";
    const char* plain[] = {"MP_calcPixelSepia", "MP_calcPixelHDRaverage"};
    const char* reentrant = "MP_calcPixelReExposePicture";
    // Installed directly and not through record(), so TearDown does not know these names; the last
    // loop of the test removes them.
    MP_OverrideKernelDriverForTest(held, heldDriver);
    for (const char* name : plain)
        MP_OverrideKernelDriverForTest(name, quickDriver);
    MP_OverrideKernelDriverForTest(reentrant, quickDriver);
    MP_OverrideKernelDriverForTest("MP_calcPixelGreyscale", nestingDriver);

    std::vector<uint16_t> buffer = fixtures::texturedRGB(4, 4);
    MP_Params params = fixtures::neutralParams(4, 4);
    // Each run works on its own copies, so the two threads share no pixels or parameters.
    auto run = [&](const char* name) {
        std::vector<uint16_t> copy = buffer;
        MP_Params p = params;
        return MP_UI_executeKernel(name, 4, 4, copy.data(), copy.data(), 6, 6, &p, -1, 0.0f, 0.0f);
    };

    // The counter is compared with this starting value, so overlaps counted earlier in the process
    // do not matter.
    const long before = MP_KernelRunOverlaps();
    EXPECT_EQ(run("MP_calcPixelGreyscale"), 0);  // a run inside a run of the same thread
    EXPECT_EQ(MP_KernelRunOverlaps(), before);

    Gate gate;
    g_gate = &gate;
    // Until the join, use only checks that do not return: leaving with a joinable thread would end
    // the process.
    std::thread first([&] { run(held); });
    {
        // Without this wait the runs below might finish before the held kernel has begun, and no
        // overlap would be counted.
        std::unique_lock<std::mutex> lock(gate.m);
        gate.cv.wait(lock, [&] { return gate.started; });
    }
    EXPECT_EQ(run(reentrant), 0);
    EXPECT_EQ(MP_KernelRunOverlaps(), before);
    // An overlap is counted, not refused: both kernels still return 0, and each adds one, giving
    // before + 2.
    for (const char* name : plain)
        EXPECT_EQ(run(name), 0) << name;
    EXPECT_EQ(MP_KernelRunOverlaps(), before + 2);
    {
        // Set under the mutex, so the change cannot fall between the driver's check of the flag
        // and its going to sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(gate.m);
        gate.released = true;
    }
    gate.cv.notify_all();
    first.join();
    g_gate = nullptr;

    // The same two kernels again with nothing held open; the count must stay at before + 2.
    for (const char* name : plain)
        EXPECT_EQ(run(name), 0) << name;
    EXPECT_EQ(MP_KernelRunOverlaps(), before + 2);

    // Has to name each entry overridden in this test; one left out would keep its test driver in
    // later tests.
    for (const char* name : {held, reentrant, plain[0], plain[1], "MP_calcPixelGreyscale"})
        MP_OverrideKernelDriverForTest(name, nullptr);
}
