#include "core/MP_dispatch.h"

#include <atomic>
#include <cassert>
#include <thread>
#include <vector>

#include "core/MP_kernelinfo.h"

namespace {

// The kernel table is the dispatched part of the kernel records
// (MP_kernelinfo.h), in the order of their table places. No name is the
// beginning of another. To build a driver in: define it in its effect file
// (which includes its family's MP_<family>_drivers.h), give it its record in
// its family's table (MP_kernelinfo_table.h) and its name in the family's
// driver list, which the table checks against its records.

std::vector<MP_KernelDriver>& testOverrides()
{
    static std::vector<MP_KernelDriver> overrides((size_t)MP_KernelInfoDispatchedCount(), nullptr);
    return overrides;
}

MP_KernelDriver driverAt(int index)
{
    if (index < 0)
        return nullptr;
    const MP_KernelDriver override = testOverrides()[(size_t)index];
    return override ? override : MP_KernelInfoAt(index)->driver;
}

// One computation at a time: the drivers share process-wide scratch tables,
// the parameter block's derived tables and the progress values, so a kernel
// may not start while another thread's kernel runs. Re-entrant kernels (run
// from alignment threads) are exempt, and so is a kernel run inside a run on
// the same thread. Debug builds stop at an overlap; every build counts them.
std::atomic<std::thread::id> s_runOwner{};
std::atomic<long> s_runOverlaps{0};
thread_local int t_runDepth = 0;
thread_local bool t_runOwner = false;

class OneComputationAtATime {
public:
    explicit OneComputationAtATime(bool reentrant) : m_counted(!reentrant)
    {
        if (!m_counted || t_runDepth++ > 0)
            return;
        std::thread::id none{};
        t_runOwner = s_runOwner.compare_exchange_strong(none, std::this_thread::get_id());
        if (!t_runOwner) {
            s_runOverlaps.fetch_add(1);
            assert(!"a kernel started while another thread's kernel runs");
        }
    }
    ~OneComputationAtATime()
    {
        if (!m_counted || --t_runDepth > 0)
            return;
        if (t_runOwner) {
            t_runOwner = false;
            s_runOwner.store(std::thread::id{});
        }
    }
    OneComputationAtATime(const OneComputationAtATime&) = delete;
    OneComputationAtATime& operator=(const OneComputationAtATime&) = delete;

private:
    const bool m_counted;
};

}  // namespace

long MP_KernelRunOverlaps() { return s_runOverlaps.load(); }

int MP_KernelTableSize() { return MP_KernelInfoDispatchedCount(); }

const char* MP_KernelTableName(int index)
{
    return index >= 0 && index < MP_KernelTableSize() ? MP_KernelInfoAt(index)->name : nullptr;
}

int MP_KernelTableIndex(const char* name)
{
    const int i = MP_KernelInfoIndex(name);
    return i < MP_KernelTableSize() ? i : -1;
}

MP_KernelDriver MP_KernelTableDriver(const char* name) { return driverAt(MP_KernelTableIndex(name)); }

MP_KernelDriver MP_OverrideKernelDriverForTest(const char* name, MP_KernelDriver driver)
{
    const int i = MP_KernelTableIndex(name);
    if (i < 0)
        return nullptr;
    MP_KernelDriver previous = testOverrides()[(size_t)i];
    testOverrides()[(size_t)i] = driver;
    return previous;
}

int MP_UI_executeKernel(const char* name, unsigned int width, unsigned int height, unsigned short* source,
                        unsigned short* destination, unsigned int sourceBytesPerPixel,
                        unsigned int destinationBytesPerPixel, MP_Params* params, int category,
                        float progressStart, float progressDelta)
{
    _category = category;
    _progressstart = progressStart;
    _progressdelta = progressDelta;
    // Every driver reads its parameter block: a missing one is refused like a
    // missing buffer rather than dereferenced.
    if (!source || !destination || !params)
        return -2;
    const int index = MP_KernelTableIndex(name);
    MP_KernelDriver driver = driverAt(index);
    if (!driver)
        return 0;
    const OneComputationAtATime run(MP_KernelInfoAt(index)->has(MP_KernelFlag::Reentrant));
    return driver(width, height, source, destination, sourceBytesPerPixel, destinationBytesPerPixel, params);
}
