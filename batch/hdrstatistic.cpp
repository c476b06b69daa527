#include "hdrstatistic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryFile>

#include <cstdio>
#include <iostream>
#include <utility>

#define HDRQ_SUM(name) SStatisticCounter{#name, EStatisticKind::eSum, &SStatisticCounters::name}
#define HDRQ_MAX(name) SStatisticCounter{#name, EStatisticKind::eMaximum, &SStatisticCounters::name}

const std::array<SStatisticCounter, kStatisticCounterCount> kStatisticCounters = {
    HDRQ_SUM(m_iProgramStarted),
    HDRQ_SUM(m_iKVBImports),
    HDRQ_SUM(m_iKVBImagesLoaded),
    HDRQ_SUM(m_iImagesSaved),
    HDRQ_SUM(m_iExposureSeriesLoaded),
    HDRQ_SUM(m_iSingleImagesLoaded),
    HDRQ_SUM(m_iLIFImports),
    HDRQ_SUM(m_iLIFImagesLoaded),
    HDRQ_SUM(m_iProjectsLoaded),
    HDRQ_SUM(m_iProjectsSaved),
    HDRQ_SUM(m_iUndoLoaded),
    HDRQ_SUM(m_iUndoSaved),
    HDRQ_SUM(m_iImagesExported),
    HDRQ_SUM(m_iExposureSeriesExported),
    HDRQ_SUM(m_iPanoramaViewerOpened),
    HDRQ_SUM(m_iHDRPainterOpened),
    HDRQ_SUM(m_iImageBrowserOpened),
    HDRQ_SUM(m_iBatchProcessingOpened),
    HDRQ_SUM(m_iDragDropLoadProject),
    HDRQ_SUM(m_iDragDropLoadImage),
    HDRQ_SUM(m_iDragDropLoadSeries),
    HDRQ_SUM(m_iDragDropLoadFolder),
    HDRQ_SUM(m_iImagesFromPlugin),
    HDRQ_SUM(m_iBenchmarkOpened),
    HDRQ_SUM(m_iHomepageOpened),
    HDRQ_SUM(m_iHelpOpened),
    HDRQ_SUM(m_iUpdatepageOpened),
    HDRQ_SUM(m_iAboutOpened),
    HDRQ_SUM(m_iOptionsOpened),
    HDRQ_SUM(m_iWindowsResetted),
    HDRQ_SUM(m_iHMirrorClicked),
    HDRQ_SUM(m_iVMirrorClicked),
    HDRQ_SUM(m_iRotateLeftClicked),
    HDRQ_SUM(m_iRotateRightClicked),
    HDRQ_SUM(m_iAlignScrollClicked),
    HDRQ_SUM(m_iAlignRotateClicked),
    HDRQ_SUM(m_iAlignZoomClicked),
    HDRQ_SUM(m_iAlignDetailClicked),
    HDRQ_SUM(m_iAlignMikroDetailClicked),
    HDRQ_SUM(m_iPresetCombinerOpened),
    HDRQ_SUM(m_iPresetCreated),
    HDRQ_SUM(m_iPresetDeleted),
    HDRQ_SUM(m_iPresetsImported),
    HDRQ_SUM(m_iPresetsExported),
    HDRQ_SUM(m_iExifViewed),
    HDRQ_SUM(m_iBorderPixelViewed),
    HDRQ_SUM(m_iLuminanceMapViewed),
    HDRQ_MAX(m_iLargestImageLoaded),
    HDRQ_SUM(m_iExposureSeriesImagesLoaded),
    HDRQ_MAX(m_iSeriesHighestImageAmount),
    HDRQ_SUM(m_iAnimModeUsed),
    HDRQ_SUM(m_iHDRDynamicHighUsed),
    HDRQ_SUM(m_iHDRDynamicOptimalUsed),
    HDRQ_SUM(m_iHDRDynamicCompressedUsed),
    HDRQ_MAX(m_iHighestPPCalcTime),
    HDRQ_SUM(m_iPresetRenamed),
    HDRQ_SUM(m_iPresetResorted),
    HDRQ_SUM(m_iRawDevMotiv0),
    HDRQ_SUM(m_iRawDevMotiv1),
    HDRQ_SUM(m_iRawDevMotiv2),
    HDRQ_SUM(m_iRawDevMotiv3),
    HDRQ_SUM(m_iRawDevMotiv4),
    HDRQ_SUM(m_iRawDevMotiv5),
    HDRQ_SUM(m_iRawDevMotiv6),
    HDRQ_SUM(m_iRawDevMotiv7),
    HDRQ_SUM(m_iRawDevMotiv8),
    HDRQ_SUM(m_iRawDevMotiv9),
    HDRQ_SUM(m_iWebAnimCreated),
    HDRQ_SUM(m_iVideoCreated),
    HDRQ_SUM(m_iVrmlCreated),
    HDRQ_SUM(m_iRawWindowOpened),
    HDRQ_SUM(m_iStencilWindowOpened),
    HDRQ_SUM(m_iSelectivePaintWindowOpened),
    HDRQ_SUM(m_iHistoryBrowserOpened),
    HDRQ_SUM(m_iOriginalImageCropOpened),
};

#undef HDRQ_SUM
#undef HDRQ_MAX

namespace {

// The header: constants of this version, written on every write and never
// read back.
struct SHeaderText {
    const char* key;
    const char* value;
};
struct SHeaderNumber {
    const char* key;
    int value;
};
constexpr SHeaderText kHeaderTexts[] = {
    {"Title", "This values are generated for support and debug purposes."},
    {"VERSION_FAMILY", "HDR quorbel"},
};
constexpr SHeaderNumber kHeaderNumbers[] = {
    {"VERSION", 300}, {"VERSION_MAJOR", 4}, {"VERSION_MINOR", 41}, {"VERSION_BUILD", 2511}};

bool IsOwnKey(const QByteArray& key)
{
    for (const SHeaderText& h : kHeaderTexts)
        if (key == h.key) return true;
    for (const SHeaderNumber& h : kHeaderNumbers)
        if (key == h.key) return true;
    for (const SStatisticCounter& c : kStatisticCounters)
        if (key == c.key) return true;
    return false;
}

// Whole lines longer than this are no lines of the file's forms and are
// skipped, so that reading holds at most this much at once.
constexpr qint64 kMaxLineBytes = 4096;

// The file's text in the INI form that QSettings reads and writes: the
// header, every counter as a decimal integer, then the foreign lines.
QByteArray FileText(const SStatisticCounters& counters, const SStatisticForeignLines& kept)
{
    QByteArray text = "[General]\n";
    for (const SHeaderText& h : kHeaderTexts) text += QByteArray(h.key) + '=' + h.value + '\n';
    for (const SHeaderNumber& h : kHeaderNumbers) text += QByteArray(h.key) + '=' + QByteArray::number(h.value) + '\n';
    for (const SStatisticCounter& c : kStatisticCounters)
        text += QByteArray(c.key) + '=' + QByteArray::number(counters.*(c.member)) + '\n';
    text += kept.general;
    if (!kept.sections.isEmpty()) text += '\n' + kept.sections;
    return text;
}

}  // namespace

const SStatisticCounter* FindStatisticCounter(const QString& key)
{
    for (const SStatisticCounter& counter : kStatisticCounters)
        if (key == QLatin1String(counter.key)) return &counter;
    return nullptr;
}

HDRStatistic::HDRStatistic(QString folder)
{
    SetIniPath(std::move(folder));
    FromSettings();
    ToSettings();
}

HDRStatistic::~HDRStatistic() = default;

void HDRStatistic::SetIniPath(QString folder)
{
    QMutexLocker lock(&m_Mutex);
    m_strIniPath = std::move(folder);
}

QString HDRStatistic::IniFilePath() const
{
    QMutexLocker lock(&m_Mutex);
    return m_strIniPath + QLatin1String(kFileName);
}

void HDRStatistic::FromSettings()
{
    QMutexLocker lock(&m_Mutex);
    ReadLocked();
}

void HDRStatistic::ToSettings()
{
    QMutexLocker lock(&m_Mutex);
    WriteLocked();
}

void HDRStatistic::HandleValue(const QString& key, int value)
{
    QMutexLocker lock(&m_Mutex);
    if (const SStatisticCounter* counter = FindStatisticCounter(key)) {
        int& current = m_Counters.*(counter->member);
        if (counter->kind == EStatisticKind::eMaximum) {
            if (value > current) current = value;
        } else {
            // The counters are 32-bit and wrap like the file's integers.
            current = int(unsigned(current) + unsigned(value));
        }
    }
    WriteLocked();
}

int HDRStatistic::Value(const QString& key) const
{
    QMutexLocker lock(&m_Mutex);
    const SStatisticCounter* counter = FindStatisticCounter(key);
    return counter ? m_Counters.*(counter->member) : 0;
}

SStatisticCounters HDRStatistic::Counters() const
{
    QMutexLocker lock(&m_Mutex);
    return m_Counters;
}

QString* HDRStatistic::CreateText()
{
    const QString text = BuildStatisticReport(Counters());
    QMutexLocker lock(&m_Mutex);
    m_strText = text;
    return &m_strText;
}

void HDRStatistic::ReadLocked()
{
    // The file is read as text, not through QSettings: QSettings keeps a
    // process-wide cache of parsed files that it renews only when the file's
    // size or time stamp changed, and two writes within one millisecond can
    // leave both equal. The INI forms QSettings writes are read alike: keys of
    // the general section (also before any section header), values trimmed
    // and unquoted; a value that is no integer reads as 0.
    //
    // The file is read line by line, once: what it holds besides our keys
    // (the other keys of the general section, then every other section
    // unchanged) is kept for the writes up to kMaxForeignBytes; more is
    // dropped, so a count never costs more than the counters themselves.
    m_Foreign = SStatisticForeignLines();
    QFile file(m_strIniPath + QLatin1String(kFileName));
    if (!file.open(QIODevice::ReadOnly)) return;
    bool general = true;
    qint64 dropped = 0;
    auto keep = [&](QByteArray& into, const QByteArray& line) {
        if (m_Foreign.general.size() + m_Foreign.sections.size() + line.size() + 1 > kMaxForeignBytes) {
            dropped += line.size() + 1;
            return;
        }
        into += line + '\n';
    };
    while (!file.atEnd()) {
        QByteArray line = file.readLine(kMaxLineBytes);
        if (!line.endsWith('\n') && !file.atEnd()) {
            // An overlong line goes whole, with the rest of it.
            dropped += line.size();
            while (!file.atEnd() && !line.endsWith('\n')) {
                line = file.readLine(kMaxLineBytes);
                dropped += line.size();
            }
            continue;
        }
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            general = trimmed == "[General]";
            if (!general) keep(m_Foreign.sections, line);
            continue;
        }
        if (!general) {
            keep(m_Foreign.sections, line);
            continue;
        }
        if (trimmed.isEmpty()) continue;
        const qsizetype equals = trimmed.indexOf('=');
        const QByteArray key = equals < 0 ? trimmed : trimmed.left(equals).trimmed();
        if (IsOwnKey(key)) {
            if (trimmed.startsWith(';') || trimmed.startsWith('#') || equals < 0) continue;
            const SStatisticCounter* counter = FindStatisticCounter(QString::fromUtf8(key));
            if (!counter) continue;
            QByteArray value = trimmed.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            m_Counters.*(counter->member) = value.trimmed().toInt();
            continue;
        }
        keep(m_Foreign.general, line);
    }
    while (m_Foreign.sections.endsWith("\n\n")) m_Foreign.sections.chop(1);
    if (dropped > 0)
        std::cout << kFileName << ": " << dropped << " bytes of foreign content above " << kMaxForeignBytes
                  << " bytes dropped" << std::endl;
}

void HDRStatistic::WriteLocked()
{
    // Written to a temporary file beside the target and renamed over it, so
    // a reader or a crash sees either the old or the new file, never half of
    // one. No sync to disk: the counters are rewritten after every count and
    // are not worth a disk flush per post-processing run. Any failure leaves
    // the old file and is not reported; the next call tries again.
    const QString path = m_strIniPath + QLatin1String(kFileName);
    const QByteArray text = FileText(m_Counters, m_Foreign);
    if (!QDir().mkpath(m_strIniPath.isEmpty() ? QStringLiteral(".") : m_strIniPath)) return;
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) return;
    const QFileDevice::Permissions permissions =
        QFileInfo::exists(path) ? QFile::permissions(path)
                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther;
    temporary.setPermissions(permissions);
    if (temporary.write(text) != text.size() || !temporary.flush()) return;
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return;
    temporary.setAutoRemove(false);
}
