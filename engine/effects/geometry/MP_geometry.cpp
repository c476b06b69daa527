/*
 * Runs a geometry effect from its plan: the driver hands in its pass functions and its variable
 * block, then MP_geoRunPlan fills the shared frame at the head of that block, starts the passes
 * and copies the result out last. The helpers above it supply the sine table, the scratch block,
 * the column bands and the copy. The frame's destination is the scratch block, not the caller's
 * picture, so passes that write through the frame can still read an unchanged source when both
 * pictures are one.
 */
#include "effects/geometry/MP_geometry.h"

#include <cmath>
#include <cstring>
#include <vector>


#include "core/MP_calc.h"
#include "core/kernelthreads.h"

void MP_geoFillSine(float* table, int first, int end)
{
    for (int k = first; k < end; ++k)
        table[k] = std::sin(6.2831855f * (float)k / 65535.0f);
}

uint16_t* MP_geoScratch(int width, int height, unsigned int dbpp)
{
    return static_cast<uint16_t*>(MP_EffectScratch(width, height, dbpp < 6u ? 6 : (int64_t)dbpp));
}

void MP_geoColumnPass(MP_TaskFunc fn, void* vars, MP_Params* params, int width, int height, int reportEvery)
{
    MP_EffectPipelinedColumnPass(fn, vars, params, width, height, reportEvery);
}

// The effect frame's banded copy, all or nothing under a cancel request.
bool MP_geoCopyResult(uint16_t* destination, const uint16_t* scratch, int width, int height)
{
    return MP_EffectCopyResult(destination, scratch, width, height);
}

int MP_geoRunPlan(const MP_GeoPlan& plan, MP_EffectFrameVars& frame, void* vars, int width, int height,
                  const uint16_t* source, uint16_t* destination, unsigned int dbpp, MP_Params* params)
{
    uint16_t* scratch = MP_geoScratch(width, height, dbpp);
    if (!scratch)
        return -1;
    // Both steps with a failure return come before the frame is filled and a pass starts, so -1
    // leaves the destination as it was.
    if (MP_calcPrepareGeometry(width, height, plan.geometryRow, params) != 0)
        return -1;
    frame.width = width;
    frame.height = height;
    frame.source = source;
    frame.destination = scratch;
    frame.geometry_row = plan.geometryRow;
    MP_EffectSetBlend(frame, params, plan.blendRow);
    if (plan.pre)
        MP_EffectTablePass(plan.pre, vars, params);
    const bool full = !plan.reduced || MP_EffectFullPassNeeded(params, plan.blendRow);
    // Queued at once only while the pass cannot read what it writes.
    const uintptr_t bytes = (uintptr_t)width * (uintptr_t)height * 6u;
    // A source that overlaps the scratch block takes the ordered stripes instead.
    const uintptr_t from = reinterpret_cast<uintptr_t>(source), to = reinterpret_cast<uintptr_t>(scratch);
    if (plan.pipelined && (from + bytes <= to || to + bytes <= from))
        MP_EffectPipelinedPass(full ? plan.full : plan.reduced, vars, params, height, plan.cadence);
    else
        MP_EffectMainPass(full ? plan.full : plan.reduced, vars, params, height, plan.cadence);
    MP_geoCopyResult(destination, scratch, width, height);
    return 0;
}
