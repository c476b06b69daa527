// The manual-weight table: how strongly a painted (or de-ghost) manual weight
// value acts on the automatic weight in the fusions and previews. Entry
// i belongs to the manual value i - 32768; readers add twice the entry.
#include <algorithm>
#include <cmath>

#include "hdr/MP_calc_fusion.h"
#include "core/MP_math.h"

namespace {

// Response to a manual value v in [-1, 1) for the curve factor c (0..2):
// below 1 a root-shaped curve that favours small values, from 1 on a straight
// line amplified by c and clipped at full strength.
inline int16_t manualResponse(float c, float v)
{
    if (c < 1.0f) {
        const float sign = v == 0.0f ? 0.0f : (v > 0.0f ? 1.0f : -1.0f);
        return (int16_t)(int)(c * sign * std::pow(std::fabs(v), 0.5f + 0.5f * c) * 32767.0f);
    }
    return (int16_t)(int)(std::clamp(c * v, -1.0f, 1.0f) * 32767.0f);
}

struct MWTablePassVars {
    float c;
};
MWTablePassVars TaskParamsV;

}  // namespace

void MP_TaskPre_calcPixelMWtable(TaskFuncParams tp)
{
    const float c = static_cast<const MWTablePassVars*>(tp.vars)->c;
    for (int i = tp.first; i < tp.end; ++i)
        MP_mwtemp_table[i] = manualResponse(c, (float)(i - 32768) * (1.0f / 32768.0f));
}

void MP_Pre_calcPixelMWtable(float x)
{
    // The slider fraction is 0..1; anything else (including NaN) is brought
    // back into that range, so no entry can come from an undefined conversion.
    if (!(x >= 0.0f))
        x = 0.0f;
    if (x > 1.0f)
        x = 1.0f;
    TaskParamsV.c = 2.0f * x;
    TaskFuncParams tp{};
    tp.vars = &TaskParamsV;
    MP_RunTablePass(MP_TaskPre_calcPixelMWtable, tp, 65536);
}
