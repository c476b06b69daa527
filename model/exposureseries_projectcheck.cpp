// The check a project passes before the series allocates anything for it.
// The keys decide how large every exposure's blocks are; a project file is
// outside input, so its sizes, its side files and the memory they would take
// are checked first, reading no more than four bytes of each side file.
#include "exposureseries.h"
#include "seriesprojectkeys.h"

#include "core/MP_calc.h"
#include "core/MP_settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <unistd.h>

#include <algorithm>

namespace {

// The machine's physical memory in bytes (0 when unknown).
uint64_t physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return uint64_t(pages) * uint64_t(pageSize);
}

// A side file as the load will accept it, written with the compression on
// or off whatever the setting is now: plain, exactly `length` bytes;
// deflated, a 4-byte big-endian length equal to `length` and no more bytes
// than a deflated stream of that length can take.
bool sideFileFits(const QString& path, uint64_t length, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("side file missing: ") + path;
        return false;
    }
    const uint64_t size = uint64_t(std::max<qint64>(0, file.size()));
    if (size == length)
        return true;
    const uint64_t bound = length + length / 1000 + 64 + 4;
    unsigned char p[4] = {};
    if (size < 4 || size > bound || file.read(reinterpret_cast<char*>(p), 4) != 4) {
        *why = QStringLiteral("side file of the wrong length: ") + path;
        return false;
    }
    const uint64_t declared = (uint64_t(p[0]) << 24) | (uint64_t(p[1]) << 16) | (uint64_t(p[2]) << 8) | p[3];
    if (declared != length) {
        *why = QStringLiteral("side file declares another length: ") + path;
        return false;
    }
    return true;
}

}  // namespace

bool CExposureSeries::CheckProjectFiles(QSettings& settings, QString const& dataFolder, QString* why)
{
    QString reason;
    QString& r = why ? *why : reason;
    const SeriesProjectKeys::SSeries series = SeriesProjectKeys::ReadSeries(settings);
    const unsigned total = series.uSize;
    const uint64_t w = series.uWidth, h = series.uHeight, wp = series.uWidthPrev, hp = series.uHeightPrev;
    const int n = int(std::min<unsigned>(total, kMaxExposures));
    if (n == 0)
        return true;
    if (w == 0 || h == 0 || wp == 0 || hp == 0 || wp > w || hp > h) {
        r = QStringLiteral("invalid sizes");
        return false;
    }

    // Every block of one exposure (picture, automatic and manual maps, each
    // also as preview), the shared RGBA block once, and the side files'
    // lengths; each block within the allocation limit, the sum within the
    // limit and the machine's memory.
    uint64_t rgbBytes = 0, mapBytes = 0, rgbPrevBytes = 0, mapPrevBytes = 0, rgbaBytes = 0;
    if (!MP_CheckedSize(int64_t(w), int64_t(h), 6, &rgbBytes) || !MP_CheckedSize(int64_t(w), int64_t(h), 2, &mapBytes) ||
        !MP_CheckedSize(int64_t(wp), int64_t(hp), 6, &rgbPrevBytes) ||
        !MP_CheckedSize(int64_t(wp), int64_t(hp), 2, &mapPrevBytes) ||
        !MP_CheckedSize(int64_t(w), int64_t(h), 4, &rgbaBytes) || rgbBytes > 0xFFFFFFFFull) {
        r = QStringLiteral("exposure size beyond the allocation limit");
        return false;
    }
    const unsigned __int128 perExposure =
        (unsigned __int128)rgbBytes + 2 * (unsigned __int128)mapBytes + rgbPrevBytes + 2 * (unsigned __int128)mapPrevBytes;
    const unsigned __int128 sum = perExposure * unsigned(n) + rgbaBytes;
    uint64_t limit = MP_GetAllocationLimit();
    if (const uint64_t physical = physicalMemory())
        limit = std::min(limit, physical);
    if (sum > limit) {
        r = QStringLiteral("the exposures need more memory than the allocation limit or the machine has");
        return false;
    }

    for (int i = 0; i < n; ++i) {
        if (!SeriesProjectKeys::ReadExposure(settings, i).bSynthetic &&
            !sideFileFits(SeriesProjectKeys::ColourFile(dataFolder, i), rgbBytes, &r))
            return false;
        if (!sideFileFits(SeriesProjectKeys::WeightFile(dataFolder, i), mapBytes, &r))
            return false;
    }
    return true;
}
