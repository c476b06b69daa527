/*
 * Decides whether passes use AVX2 rows, combining a processor check made once with a switch
 * callers can flip.
 */
#include "core/MP_widerows.h"

#include <atomic>

namespace {
std::atomic<bool> s_wideAllowed{true};
}

bool MP_AllowWideRows(bool allowed) { return s_wideAllowed.exchange(allowed); }

bool MP_WideRows()
{
#ifdef HDRQ_WIDE_ROWS
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && s_wideAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}
