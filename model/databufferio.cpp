/*
 * Packs each entry's buffer, size and path into a scheduler job and folds the jobs' results into
 * one number; the two parallel entry points differ only in the direction they pass to the shared
 * helper. Apart from that, a single-file reader takes a whole file into memory, tries it as a
 * compressed stream, then as raw bytes, and writes the caller's buffer only once the length has
 * matched.
 */
#include "databufferio.h"

#include <cstdio>

#include <QElapsedTimer>

#include "alignmentthread.h"

namespace {
int run(bool save, int n, QString* paths, unsigned char** buffers, int* widths, int* heights, int* bytesPerPixel)
{
    const char* name = save ? "HDRMainWindow::MT_SaveDataBuffer()" : "HDRMainWindow::MT_LoadDataBuffer()";
    if (!paths || !buffers || !widths || !heights || !bytesPerPixel || n < 0) return -2;
    QElapsedTimer timer;
    timer.start();
    int result = 0;
    {
        CAlignmentScheduler scheduler;
        for (int i = 0; i < n; ++i) {
            if (!buffers[i]) continue;
            CAlignmentThread* job = scheduler.Enqueue(save ? eSaveRawBuffer : eLoadRawBuffer);
            job->m_pScratch = buffers[i];
            job->m_iWidth = widths[i];
            job->m_iHeight = heights[i];
            job->m_iBytesPerPixel = bytesPerPixel[i];
            job->m_sPath = paths[i];
        }
        scheduler.Process();
        // The codes are ORed, so zero survives only if every job reported zero; results 1 and 2
        // would give 3, which names no single job.
        for (int i = 0; i < scheduler.Count(); ++i) result |= scheduler.At(i)->m_iResult;
    }
    std::printf("%s -> Result: %d  Time: %lld ms\n", name, result, static_cast<long long>(timer.elapsed()));
    return result;
}
}  // namespace

int HDRQ_MT_SaveDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                           int* bytesPerPixel)
{
    return run(true, n, paths, buffers, widths, heights, bytesPerPixel);
}

int HDRQ_MT_LoadDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                           int* bytesPerPixel)
{
    return run(false, n, paths, buffers, widths, heights, bytesPerPixel);
}

#include <QFile>
#include <QFileInfo>

#include <cstring>

bool HDRQ_LoadDataFile(unsigned char* buffer, unsigned length, const QString& path)
{
    if (!buffer) return false;
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    // zlib's worst case for length bytes plus the length prefix.
    const qint64 bound = qint64(length) + qint64(length) / 1000 + 64 + 4;
    // For a length of 6000 the bound is 6000 + 6 + 64 + 4 = 6074, so a file of 7000 bytes is
    // refused before anything is read into memory.
    if (size != qint64(length) && (size < 4 || size > bound)) return false;
    const QByteArray data = file.read(size);
    if (data.size() != size) return false;
    if (size >= 4) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
        const uint32_t declared = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        if (declared == length && size <= bound) {
            const QByteArray plain = qUncompress(data);
            if (plain.size() == qint64(length)) {
                std::memcpy(buffer, plain.constData(), length);
                return true;
            }
        }
    }
    // A raw file whose first four bytes happen to spell its own length also gets here once
    // inflating has not produced length bytes, and is copied as it stands.
    if (size != qint64(length)) return false;
    std::memcpy(buffer, data.constData(), length);
    return true;
}
