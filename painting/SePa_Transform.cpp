/*
 * Checks a job's sizes once, then fills the destination row by row, each row worked out from the
 * job and its own row number alone. Bands can therefore run in any order on several threads. The
 * row code has no bounds checks and relies on the size check before it. Source and destination
 * must not overlap, since rows are read while others are written.
 */
#include "SePa_Transform.h"

#include <cstring>

#include "core/kernelthreads.h"

namespace SePa {
namespace {

// ---- what one destination row receives -------------------------------------------------------------

inline void copyPixel(const unsigned short* s, unsigned short* d, int c)
{
    for (int k = 0; k < c; ++k) d[k] = s[k];
}

void transformRow(const STransformJob& j, int y)
{
    const int c = j.samples;
    const size_t W = size_t(j.srcWidth);
    unsigned short* d = j.dst + size_t(y) * size_t(j.dstWidth) * c;
    switch (j.task) {
    case ETransform::Crop:
        // One block per row; the last factor 2 is the bytes of a 16-bit sample. With left 2, top
        // 1, a source 10 wide and 3 samples, row 0 starts at sample (1 * 10 + 2) * 3 = 36.
        std::memcpy(d, j.src + (size_t(j.top + y) * W + size_t(j.left)) * c, size_t(j.dstWidth) * c * 2);
        break;
    case ETransform::Flip:
        std::memcpy(d, j.src + size_t(j.srcHeight - 1 - y) * W * c, W * c * 2);
        break;
    case ETransform::Mirror: {
        const unsigned short* s = j.src + size_t(y) * W * c;
        for (int x = 0; x < j.dstWidth; ++x) copyPixel(s + size_t(j.srcWidth - 1 - x) * c, d + size_t(x) * c, c);
        break;
    }
    case ETransform::RotateLeft: {
        // Destination (x, y) is source (W - 1 - y, x): one source column.
        const unsigned short* s = j.src + size_t(j.srcWidth - 1 - y) * c;
        // A step of W pixels goes down one source row. For a source 3 wide and 2 high, row 0 of
        // the 2 x 3 result is source column 2 from top to bottom.
        for (int x = 0; x < j.dstWidth; ++x) copyPixel(s + size_t(x) * W * c, d + size_t(x) * c, c);
        break;
    }
    case ETransform::RotateRight: {
        // Destination (x, y) is source (y, H - 1 - x).
        const unsigned short* s = j.src + size_t(y) * c;
        for (int x = 0; x < j.dstWidth; ++x)
            copyPixel(s + size_t(j.srcHeight - 1 - x) * W * c, d + size_t(x) * c, c);
        break;
    }
    }
}

// ---- which rows ----------------------------------------------------------------------------------------

void transformBand(TaskFuncParams tp)
{
    const auto* job = static_cast<const STransformJob*>(tp.vars);
    for (int y = tp.first; y < tp.end; ++y) transformRow(*job, y);
}

bool fits(const STransformJob& j)
{
    if (!j.src || !j.dst || (j.samples != 1 && j.samples != 3)) return false;
    if (j.srcWidth < 1 || j.srcHeight < 1 || j.dstWidth < 1 || j.dstHeight < 1) return false;
    switch (j.task) {
    case ETransform::Crop:
        // Comparing with a difference avoids the overflow that left + dstWidth could have; a crop
        // wider than the source makes the limit negative, which no left >= 0 can meet.
        return j.left >= 0 && j.top >= 0 && j.left <= j.srcWidth - j.dstWidth && j.top <= j.srcHeight - j.dstHeight;
    case ETransform::Mirror:
    case ETransform::Flip:
        return j.dstWidth == j.srcWidth && j.dstHeight == j.srcHeight;
    case ETransform::RotateLeft:
    case ETransform::RotateRight:
        return j.dstWidth == j.srcHeight && j.dstHeight == j.srcWidth;
    }
    return false;
}

}  // namespace

// ---- the pass ------------------------------------------------------------------------------------------

bool Transform(const STransformJob& job)
{
    if (!fits(job)) return false;
    TaskFuncParams tp{};
    tp.vars = const_cast<STransformJob*>(&job);
    MP_RunPlainPass(transformBand, tp, job.dstHeight);
    return true;
}

}  // namespace SePa
