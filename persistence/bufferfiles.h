// The parallel save and load of a batch of raw buffer files: one job per
// buffer on the alignment-job scheduler, the caller waits for all of them.
#pragma once

#include <QString>

namespace BufferFiles {

// 0 when every buffer was written (or read), -2 when one of the five arrays is
// null, otherwise the OR of the jobs' result codes. A null buffer pointer
// skips its entry. A load job never reads past its buffer; a missing or short
// file is reported as a failure and leaves that buffer as it was.
int Run(bool save, int n, const QString* paths, unsigned char* const* buffers, const int* widths,
        const int* heights, const int* bytesPerPixel);

} // namespace BufferFiles
