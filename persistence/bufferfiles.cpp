/*
 * Queues one load or save job per non-null buffer, runs them through the scheduler, and logs the
 * merged result code with the time taken.
 */
#include "bufferfiles.h"

#include "alignmentthread.h"

#include "core/MP_math.h"
#include "core/kernelthreads.h"

#include <iostream>

namespace BufferFiles {

int Run(bool save, int n, const QString* paths, unsigned char* const* buffers, const int* widths,
        const int* heights, const int* bytesPerPixel)
{
    const double start = MP_UI_GetActualTime();
    std::cout << (save ? "MT_SaveDataBuffer" : "MT_LoadDataBuffer");
    int result = 0;
    if (!paths || !buffers || !widths || !heights || !bytesPerPixel) {
        result = -2;
    } else if (n > 0) {
        // The scheduler's limit is worked out from the first entry's size alone, even if that
        // entry is skipped below.
        CAlignmentScheduler scheduler(MP_UI_getPossibleThreadsFromMemorySize(widths[0], heights[0], 6));
        for (int i = 0; i < n; ++i) {
            if (!buffers[i])
                continue;
            CAlignmentThread* job = scheduler.Enqueue(save ? eSaveRawBuffer : eLoadRawBuffer);
            job->m_pScratch = buffers[i];
            job->m_sPath = paths[i];
            job->m_iWidth = widths[i];
            job->m_iHeight = heights[i];
            job->m_iBytesPerPixel = bytesPerPixel[i];
            job->m_iResult = 0;
        }
        scheduler.Process();
        // Zero means that every queued job returned zero. Different codes mix, 1 and 2 giving 3,
        // so a nonzero value need not be the code of one job.
        for (int i = 0; i < scheduler.Count(); ++i)
            result |= scheduler.At(i)->m_iResult;
    }
    std::cout << " - Error:" << result << " - Time: " << MP_UI_CalcTimeDifference(start) << " ms" << std::endl;
    return result;
}

} // namespace BufferFiles
