// Loop step and superquadric window of the neighbourhood kernels.
#include "core/MP_calccl.h"

#include <climits>

int MP_loopstepDivisor(float multiplier)
{
    // Only the truncated multiplier matters; below 1 (or NaN) it would be a
    // zero divisor, above INT_MAX the conversion would be undefined.
    if (!(multiplier >= 1.0f))
        return 1;
    if (multiplier >= 2147483648.0f)
        return INT_MAX;
    return (int)multiplier;
}

int MP_calcLoopstep(int loopstep, int kernelSize, MP_Params* params)
{
    return loopstep + kernelSize / MP_loopstepDivisor(params->cpu_loopstep_mulitplier);
}

int MP_calcLoopstepGPU(int loopstep, int kernelSize, MP_Params* params)
{
    return loopstep + kernelSize / MP_loopstepDivisor(params->gpu_loopstep_mulitplier);
}

void MP_setKernelSuperquadricTable(int r, MP_Params* params)
{
    const float inv = 1.0f / MP_max((float)r, 1.0f);
    if (r > MP_MAX_KERNEL_HEIGHT) {
        params->lx_max = MP_MAX_KERNEL_HEIGHT + 1;
        return;
    }
    const float e = params->kernel_exponent;
    const float q = 2.0f / e;
    const float h = e * 0.5f;
    if (r < 0) {
        params->lx_max = 0;
        return;
    }
    int vmax = 0;
    for (int i = 0; i <= r; ++i) {
        float base = 1.0f - MP_pow((float)i * inv, q);
        // i * inv can round a hair above 1 at i = r; a negative base would
        // give NaN where the outline is 0.
        if (base < 0.0f)
            base = 0.0f;
        const float t = MP_pow(base, h) * (float)r;
        // Exponents outside the slider's range must not produce an
        // undefined conversion or a width beyond the 16-bit entry.
        int v = (t >= 0.0f && t < 32766.0f) ? (int)t : (t >= 32766.0f ? 32766 : 0);
        if ((v & 1) == 0)
            v = v + 1;
        params->lx[MP_MAX_KERNEL_HEIGHT + i] = (int16_t)v;
        params->lx[MP_MAX_KERNEL_HEIGHT - i] = (int16_t)v;
        if (v > vmax)
            vmax = v;
    }
    params->lx_max = (int16_t)vmax;
}
