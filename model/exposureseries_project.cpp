// The series in a project file: its keys in the project's settings and one
// pair of raw side files per exposure in the project's data folder.
//
// A save never touches the live pictures: the lossy rearrangement for
// compression runs on a copy. A load checks every side file against the size
// it must have before anything is copied, and a project that cannot be read
// completely leaves the series empty rather than half filled.
#include "exposureseries.h"

#include "alignmentthread.h"
#include "databufferio.h"
#include "exposureblocks.h"
#include "hdrprogress.h"
#include "seriesprojectkeys.h"

#include "core/MP_calc.h"
#include "core/MP_scratch.h"
#include "blocks/MP_calc_compress.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int s_saveMode = MP_COMPRESS_DCT_ZIGZAG;

QString tr(const char* text) { return QCoreApplication::translate("CExposureSeries", text); }

// Upper bound of a deflated stream of `length` bytes (zlib's worst case plus
// the 4-byte length prefix), so that a damaged file is refused before it is
// read whole.
qint64 compressedBound(qint64 length) { return length + length / 1000 + 64 + 4; }

// Reads a side file straight into the exposure's block: no second copy of a
// picture in memory, and the block's pages are first touched by the job that
// reads it. Unlike LoadDataBuffer, a damaged file may leave the block half
// written; the project load discards every exposure then.
//
// The file itself says how it was written, whatever the compression setting
// is now: a deflated file starts with the length it inflates to (which must
// be `length`) and inflates to exactly that; a plain file has exactly
// `length` bytes. A file of `length` bytes is taken as deflated only when it
// is a whole stream of that length. *deflated tells which it was.
bool readSideFile(unsigned char* block, unsigned length, QString const& path, bool* deflated)
{
    *deflated = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    auto readPlain = [&]() {
        if (size != qint64(length) || !file.seek(0))
            return false;
        qint64 done = 0;
        while (done < size) {
            const qint64 got = file.read(reinterpret_cast<char*>(block) + done, size - done);
            if (got <= 0)
                return false;
            done += got;
        }
        return true;
    };
    if (size < 4 || size > compressedBound(length))
        return readPlain();
    // qCompress's stream: its length big-endian, then a zlib stream. The
    // length must be the one expected, checked before anything is inflated.
    unsigned char header[4];
    if (file.read(reinterpret_cast<char*>(header), 4) != 4)
        return false;
    const uint32_t declared =
        (uint32_t(header[0]) << 24) | (uint32_t(header[1]) << 16) | (uint32_t(header[2]) << 8) | header[3];
    if (declared != length)
        return readPlain();
    // Inflated straight into the block from a small window of the file: no
    // copy of the whole compressed file in memory beside the picture, which
    // with one job per exposure would add a picture's worth per job.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    constexpr qint64 kWindow = qint64(1) << 20;
    std::vector<unsigned char> window(size_t(std::min<qint64>(kWindow, std::max<qint64>(size - 4, 1))));
    z.next_out = block;
    z.avail_out = uInt(length);
    qint64 left = size - 4;
    int status = Z_OK;
    while (status == Z_OK) {
        if (z.avail_in == 0) {
            if (left <= 0)
                break;  // the file ended inside the stream
            const qint64 got = file.read(reinterpret_cast<char*>(window.data()), std::min<qint64>(left, qint64(window.size())));
            if (got <= 0)
                break;
            left -= got;
            z.next_in = window.data();
            z.avail_in = uInt(got);
        }
        status = inflate(&z, Z_NO_FLUSH);
    }
    const bool whole = status == Z_STREAM_END && z.total_out == uLong(length);
    inflateEnd(&z);
    if (whole) {
        *deflated = true;
        return true;
    }
    return readPlain();
}

} // namespace

void CExposureSeries::SetProjectSaveMode(int mode) { s_saveMode = mode; }
int CExposureSeries::GetProjectSaveMode() { return s_saveMode; }

// ---- side files -----------------------------------------------------------------------------------

bool CExposureSeries::SaveDataBuffer(const unsigned char* buffer, unsigned length, QString const& path)
{
    // Written beside the target and renamed into place, so a failed save
    // leaves the previous file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return true;
    qint64 written = 0;
    QByteArray data;
    if (MP_UI_GetBufferCompressionMode()) {
        data = qCompress(buffer, qsizetype(length), std::clamp(MP_UI_GetCompressionLevel(), -1, 9));
        if (data.isEmpty() && length > 0) {
            file.cancelWriting();
            return true;
        }
        written = file.write(data);
        if (written != data.size()) {
            file.cancelWriting();
            return true;
        }
    } else {
        written = file.write(reinterpret_cast<const char*>(buffer), qint64(length));
        if (written != qint64(length)) {
            file.cancelWriting();
            return true;
        }
    }
    return !file.commit();
}

bool CExposureSeries::LoadDataBuffer(unsigned char* buffer, unsigned length, QString const& path)
{
    // Deflated or plain as the file was written, whatever the setting is now.
    return HDRQ_LoadDataFile(buffer, length, path);
}

int CExposureSeries::SaveExposureData(const CExposure* e, unsigned w, unsigned h, QString const& colourFile,
                                      QString const& weightFile, int saveMode)
{
    uint64_t rgbBytes = 0, mapBytes = 0;
    if (!MP_CheckedSize(w, h, 6, &rgbBytes) || !MP_CheckedSize(w, h, 2, &mapBytes) || rgbBytes > 0xFFFFFFFFull)
        return 1;
    int result = 0;
    if (!e->m_bSynthetic) {
        if (!e->m_pusBuffer)
            return 1;
        if (MP_UI_GetBufferCompressionMode()) {
            // The rearrangement is lossy: it works on a copy so that saving
            // never degrades the picture the user goes on working with.
            auto* copy = static_cast<uint16_t*>(std::malloc(rgbBytes));
            if (!copy)
                return 1;
            std::memcpy(copy, e->m_pusBuffer, rgbBytes);
            if (MP_UI_ConvertToCompress(copy, int(w), int(h), saveMode) != 0) {
                std::free(copy);
                return 1;
            }
            result |= SaveDataBuffer(reinterpret_cast<const unsigned char*>(copy), unsigned(rgbBytes), colourFile)
                          ? 1
                          : 0;
            std::free(copy);
        } else {
            result |= SaveDataBuffer(reinterpret_cast<const unsigned char*>(e->m_pusBuffer), unsigned(rgbBytes),
                                     colourFile)
                          ? 1
                          : 0;
        }
    }
    if (!e->m_psMWeight)
        return 1;
    result |= SaveDataBuffer(reinterpret_cast<const unsigned char*>(e->m_psMWeight), unsigned(mapBytes), weightFile)
                  ? 1
                  : 0;
    return result;
}

int CExposureSeries::LoadExposureData(CExposure* e, unsigned w, unsigned h, QString const& colourFile,
                                      QString const& weightFile, int saveMode)
{
    uint64_t rgbBytes = 0, mapBytes = 0;
    if (!MP_CheckedSize(w, h, 6, &rgbBytes) || !MP_CheckedSize(w, h, 2, &mapBytes) || rgbBytes > 0xFFFFFFFFull)
        return 1;
    bool deflated = false;
    if (!e->m_bSynthetic) {
        if (!e->m_pusBuffer ||
            !readSideFile(reinterpret_cast<unsigned char*>(e->m_pusBuffer), unsigned(rgbBytes), colourFile, &deflated))
            return 1;
        // A deflated picture was rearranged before it was deflated.
        if (deflated && MP_UI_ConvertFromCompress(e->m_pusBuffer, int(w), int(h), saveMode) != 0)
            return 1;
    }
    if (!e->m_psMWeight)
        return 1;
    // Whatever the file holds counts as painting until it has been read
    // whole; a map of zeros is none.
    e->m_bMWeightPainted = true;
    if (!readSideFile(reinterpret_cast<unsigned char*>(e->m_psMWeight), unsigned(mapBytes), weightFile, &deflated))
        return 1;
    e->m_bMWeightPainted = !exposureblocks::isZeroBlock(e->m_psMWeight, w, h, 1);
    return 0;
}

// ---- project keys -------------------------------------------------------------------------------------

void CExposureSeries::SaveProject(QSettings& settings, QString const& dataFolder) const
{
    QElapsedTimer timer;
    timer.start();
    HDRProgressThread::AddMessage(9, tr("Speichere Projektdatei."), 0);

    const int n = std::min<int>(m_vExposures.size(), kMaxExposures);
    SeriesProjectKeys::WriteSeries(settings, {unsigned(n), m_uiWidth, m_uiHeight, m_uiWidthPrev, m_uiHeightPrev,
                                              MP_UI_GetPreviewScalingFactor()});

    std::printf("%s\nSave Project\n", std::string(61, '_').c_str());
    MP_KeepBufferForPicture(m_uiWidth, m_uiHeight);
    std::printf("Using up to %d threads at 32BIT\n",
                MP_UI_getPossibleThreadsFromMemorySize(int(m_uiWidth), int(m_uiHeight), 14));

    std::vector<QString> colourFiles(kMaxExposures), weightFiles(kMaxExposures);
    for (int i = 0; i < kMaxExposures; ++i) {
        colourFiles[size_t(i)] = SeriesProjectKeys::ColourFile(dataFolder, i);
        weightFiles[size_t(i)] = SeriesProjectKeys::WeightFile(dataFolder, i);
        // Files of slots no longer used would otherwise survive from an
        // earlier, larger series.
        QFile::remove(colourFiles[size_t(i)]);
        QFile::remove(weightFiles[size_t(i)]);
        if (i < n) {
            const CExposure* e = m_vExposures[i];
            SeriesProjectKeys::WriteExposure(settings, i,
                                             {e->m_sFileName, e->m_sFilePath, e->m_bActive, e->m_bMaster, e->m_bDark,
                                              e->m_bFlat, e->m_bSynthetic, e->m_fGlobalWeight, e->m_fExposureValue,
                                              e->m_fAvgLuminance});
            HDRProgressThread::AddMessage(9, tr("Belichtungsreihenbild wird komprimiert") +
                                                 QString(" ... %1/%2").arg(i + 1).arg(n),
                                          0, 0.75f * float(i + 1) / float(n));
        }
    }

    // One job per exposure: the rearrangement and deflating run in parallel.
    CAlignmentScheduler scheduler(0);
    for (int i = 0; i < n; ++i) {
        CAlignmentThread* job = scheduler.Enqueue(eSaveExposureData);
        job->m_pExposure = m_vExposures[i];
        job->m_iIndex = i;
        job->m_sFile = colourFiles[size_t(i)];
        job->m_sFile2 = weightFiles[size_t(i)];
    }
    HDRProgressThread::AddMessage(9, tr("Bitte Geduld"), 1);
    scheduler.Process();

    bool failed = false;
    for (int i = 0; i < scheduler.Count(); ++i) {
        if (scheduler.At(i)->m_iResult != 0) {
            failed = true;
            HDRProgressThread::AddMessage(9, tr("Eine Datei konnte nicht geschrieben werden"), 2);
        }
    }
    if (failed)
        IProject::ReportFailure();
    else
        HDRProgressThread::AddMessage(9, tr("Projekt gespeichert"), 0);
    std::printf("%11.4f ms Save Project time\n", double(timer.nsecsElapsed()) / 1e6);
}

void CExposureSeries::DiscardExposures()
{
    for (CExposure* e : m_vExposures)
        delete e;
    m_vExposures.clear();
    m_pMaster = nullptr;
}

void CExposureSeries::LoadProject(QSettings& settings, QString const& dataFolder)
{
    QElapsedTimer timer;
    timer.start();
    HDRProgressThread::AddMessage(10, tr("Lade Projektdatei."), 0);

    // Nothing is allocated or changed for a project that cannot be read whole.
    QString refusal;
    if (!CheckProjectFiles(settings, dataFolder, &refusal)) {
        std::printf("Load Project: %s\n", qPrintable(refusal));
        HDRProgressThread::AddMessage(10, tr("Projekt could not be loaded"), 2);
        IProject::ReportFailure();
        return;
    }

    const SeriesProjectKeys::SSeries series = SeriesProjectKeys::ReadSeries(settings);
    const unsigned total = series.uSize;
    const unsigned w = series.uWidth;
    const unsigned h = series.uHeight;
    const unsigned wp = series.uWidthPrev;
    const unsigned hp = series.uHeightPrev;
    const float scaling = series.fScalingFactor;

    auto fail = [this](const char* why) {
        std::printf("Load Project: %s\n", why);
        DiscardExposures();
        HDRProgressThread::AddMessage(10, tr("Projekt could not be loaded"), 2);
        IProject::ReportFailure();
    };

    const int n = int(std::min<unsigned>(total, kMaxExposures));
    // Sizes from the file decide allocations: a preview larger than the
    // picture, or a size the engine cannot hold, is a damaged project.
    if (n > 0 && (w == 0 || h == 0 || wp == 0 || hp == 0 || wp > w || hp > h)) {
        fail("invalid sizes");
        return;
    }
    m_uiWidth = w;
    m_uiHeight = h;
    m_uiWidthPrev = wp;
    m_uiHeightPrev = hp;
    if (std::isfinite(scaling) && scaling > 0.0f)
        MP_UI_SetPreviewScalingFactor(scaling);

    std::printf("%s\nLoad Project\n", std::string(61, '_').c_str());
    MP_ClearBuffer();

    for (int i = 0; i < n; ++i) {
        const SeriesProjectKeys::SExposure keys = SeriesProjectKeys::ReadExposure(settings, i);
        auto* e = new CExposure();
        m_vExposures.append(e);
        e->m_sFileName = keys.sFileName;
        e->m_sFilePath = keys.sFilePath;
        e->m_bActive = keys.bActive;
        e->m_bMaster = keys.bMaster;
        e->m_bDark = keys.bDark;
        e->m_bFlat = keys.bFlat;
        e->m_bSynthetic = keys.bSynthetic;
        e->m_fGlobalWeight = keys.fGlobalWeight;
        e->m_fExposureValue = keys.fExposureValue;
        e->m_fAvgLuminance = keys.fAvgLuminance;
        e->m_uiWidth = w;
        e->m_uiHeight = h;
        e->m_uiWidthPrev = wp;
        e->m_uiHeightPrev = hp;
        // Zeroed blocks; the side files' jobs touch them first.
        if (!e->CreateBuffer()) {
            fail("out of memory");
            return;
        }
        if (e->m_bMaster)
            m_pMaster = e;
    }

    std::vector<QString> colourFiles(static_cast<size_t>(n)), weightFiles(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        colourFiles[size_t(i)] = SeriesProjectKeys::ColourFile(dataFolder, i);
        weightFiles[size_t(i)] = SeriesProjectKeys::WeightFile(dataFolder, i);
        HDRProgressThread::AddMessage(10, tr("Belichtungsreihenbild wird dekomprimiert") +
                                              QString(" ... %1/%2").arg(i + 1).arg(total),
                                      0, 0.8f * float(i + 1) / float(total));
    }
    CAlignmentScheduler loader(0);
    for (int i = 0; i < n; ++i) {
        CAlignmentThread* job = loader.Enqueue(eLoadExposureData);
        job->m_pExposure = m_vExposures[i];
        job->m_iIndex = i;
        job->m_sFile = colourFiles[size_t(i)];
        job->m_sFile2 = weightFiles[size_t(i)];
    }
    HDRProgressThread::AddMessage(10, tr("Bitte Geduld"), 1);
    loader.Process();
    for (int i = 0; i < n; ++i) {
        if (loader.At(i)->m_iResult != 0) {
            std::printf("Load Project: %s or %s is missing or damaged\n", qPrintable(colourFiles[size_t(i)]),
                        qPrintable(weightFiles[size_t(i)]));
            fail("damaged side file");
            return;
        }
    }

    HDRProgressThread::AddMessage(10, tr("Erzeuge Previewbilder"), 0, 0.8f);
    std::printf("%11.4f ms time for Load\n", double(timer.nsecsElapsed()) / 1e6);
    CAlignmentScheduler previews(0);
    for (int i = 0; i < n; ++i) {
        CAlignmentThread* job = previews.Enqueue(eRecalcPreviewLoaded);
        job->m_pExposure = m_vExposures[i];
        job->m_iIndex = i;
    }
    previews.Process();

    HDRProgressThread::AddMessage(10, tr("Erzeuge synthetische Bilder"), 0, 0.92f);
    UpdateSynthetics();
    HDRProgressThread::AddMessage(10, tr("Projekt geladen"), 0, 1.0f);
    std::printf("%11.4f ms Zoom Previews\n", double(timer.nsecsElapsed()) / 1e6);
}
