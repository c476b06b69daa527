// Stand-in drivers for kernels that the tests run by name: each records what
// it was given (name, size, buffers, progress settings, parameter block) and,
// when asked, changes the picture in a small deterministic way that depends on
// the kernel and its first slider, so that the order and strength of runs
// show in the result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/MP_calc.h"

namespace fixtures {

struct SKernelCall {
    std::string name;
    unsigned width = 0, height = 0;
    unsigned short* source = nullptr;
    unsigned short* destination = nullptr;
    unsigned bpsrc = 0, bpdst = 0;
    int category = 0;
    float start = 0.0f, range = 0.0f;
    MP_Params params{};
};

// Installs the recorders for the named kernels (at most 32) for its lifetime;
// the built-in drivers come back when it is destroyed. One at a time.
class KernelRecorder {
public:
    explicit KernelRecorder(const std::vector<std::string>& names, bool modify = true);
    ~KernelRecorder();
    KernelRecorder(const KernelRecorder&) = delete;
    KernelRecorder& operator=(const KernelRecorder&) = delete;

    const std::vector<SKernelCall>& calls() const { return m_calls; }
    // The names of the recorded runs, in order.
    std::vector<std::string> names() const;
    void clear() { m_calls.clear(); }

    // Whether the drivers change the picture (default: as constructed).
    bool modify;
    // Called after each recorded run (for example to raise a cancel request).
    std::function<void(const SKernelCall&)> onRun;
    // What the recorded drivers return (for example -1 to stand for a failure).
    int result = 0;

    // The change a modifying driver applies to one channel value.
    static uint16_t Changed(uint16_t value, int slot, float strength);

    int record(int slot, unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned bs,
               unsigned bd, MP_Params* p);

private:
    std::vector<std::string> m_names;
    std::vector<SKernelCall> m_calls;
};

}  // namespace fixtures
