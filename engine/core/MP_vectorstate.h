#pragma once

// Clears the upper halves of the wide vector registers. Code that ran on a
// thread before (with 256- or 512-bit instructions) can leave them live;
// then every scalar SSE instruction and every maths-library call pays a
// transition penalty, several times the work itself. Values are not
// touched; a processor without AVX has no such state. The band scheduler
// does this at the start of every band; passes that call the maths library
// between wide-vector code do it again themselves.
inline void MP_CleanVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        __asm__ volatile("vzeroupper" ::: "memory");
#endif
}
