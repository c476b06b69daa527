#include "core/MP_dispatch.h"

#include <vector>

#include "core/MP_kernelinfo.h"

namespace {

// The kernel table is the dispatched part of the kernel records
// (MP_kernelinfo.cpp), in their fixed order. No name is the beginning of
// another. To build a driver in: define it in its effect file (which includes
// MP_kernels.h, where every driver is declared) and give it its record.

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

}  // namespace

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
    MP_KernelDriver driver = MP_KernelTableDriver(name);
    if (!driver)
        return 0;
    return driver(width, height, source, destination, sourceBytesPerPixel, destinationBytesPerPixel, params);
}
