// The usage counters: how often the program was started, what was loaded and
// saved, which windows and commands were opened, and three maxima (the
// largest image, the largest series, the longest post-processing run).
//
// One `HDRStatistic` lives for the whole run; the main window creates it with
// its per-user folder and every counting site reaches it through the main
// window. The counters are mirrored into "statistic.ini" in that folder after
// every change, so the file always shows the current values. Nothing leaves
// the machine: the file and the report page are only read locally.
//
// Threading: `HandleValue`, `Value`, `Counters`, `CreateText`, `FromSettings`
// and `ToSettings` may be called from any thread. One mutex serialises the
// update of a counter together with the rewrite of the file, so two threads
// counting at once (the GUI thread and the batch process thread) neither lose
// an update nor interleave two writes. The file is written to a temporary
// name beside it and renamed into place: a crash never leaves half a file.
// A file that cannot be written is not reported; the counters in memory stay
// right and the next call tries the write again.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <array>

// The 75 counters as plain values. The member names are the keys of the
// file and the keys that `HDRStatistic::HandleValue` accepts.
struct SStatisticCounters {
    int m_iProgramStarted = 0;
    int m_iExposureSeriesLoaded = 0;
    int m_iSingleImagesLoaded = 0;
    int m_iLIFImports = 0;
    int m_iLIFImagesLoaded = 0;
    int m_iKVBImports = 0;
    int m_iKVBImagesLoaded = 0;
    int m_iImagesSaved = 0;
    int m_iProjectsLoaded = 0;
    int m_iProjectsSaved = 0;
    int m_iUndoLoaded = 0;
    int m_iUndoSaved = 0;
    int m_iImagesExported = 0;
    int m_iExposureSeriesExported = 0;
    int m_iPanoramaViewerOpened = 0;
    int m_iHDRPainterOpened = 0;
    int m_iImageBrowserOpened = 0;
    int m_iBatchProcessingOpened = 0;
    int m_iDragDropLoadProject = 0;
    int m_iDragDropLoadImage = 0;
    int m_iDragDropLoadSeries = 0;
    int m_iDragDropLoadFolder = 0;
    int m_iImagesFromPlugin = 0;
    int m_iBenchmarkOpened = 0;
    int m_iHomepageOpened = 0;
    int m_iHelpOpened = 0;
    int m_iUpdatepageOpened = 0;
    int m_iAboutOpened = 0;
    int m_iOptionsOpened = 0;
    int m_iWindowsResetted = 0;
    int m_iHMirrorClicked = 0;
    int m_iVMirrorClicked = 0;
    int m_iRotateLeftClicked = 0;
    int m_iRotateRightClicked = 0;
    int m_iAlignScrollClicked = 0;
    int m_iAlignRotateClicked = 0;
    int m_iAlignZoomClicked = 0;
    int m_iAlignDetailClicked = 0;
    int m_iAlignMikroDetailClicked = 0;
    int m_iPresetCombinerOpened = 0;
    int m_iPresetCreated = 0;
    int m_iPresetDeleted = 0;
    int m_iPresetsImported = 0;
    int m_iPresetsExported = 0;
    int m_iExifViewed = 0;
    int m_iBorderPixelViewed = 0;
    int m_iLuminanceMapViewed = 0;
    int m_iLargestImageLoaded = 0;
    int m_iExposureSeriesImagesLoaded = 0;
    int m_iSeriesHighestImageAmount = 0;
    int m_iAnimModeUsed = 0;
    int m_iHDRDynamicHighUsed = 0;
    int m_iHDRDynamicOptimalUsed = 0;
    int m_iHDRDynamicCompressedUsed = 0;
    int m_iHighestPPCalcTime = 0;
    int m_iPresetRenamed = 0;
    int m_iPresetResorted = 0;
    int m_iRawDevMotiv0 = 0;
    int m_iRawDevMotiv1 = 0;
    int m_iRawDevMotiv2 = 0;
    int m_iRawDevMotiv3 = 0;
    int m_iRawDevMotiv4 = 0;
    int m_iRawDevMotiv5 = 0;
    int m_iRawDevMotiv6 = 0;
    int m_iRawDevMotiv7 = 0;
    int m_iRawDevMotiv8 = 0;
    int m_iRawDevMotiv9 = 0;
    int m_iWebAnimCreated = 0;
    int m_iVideoCreated = 0;
    int m_iVrmlCreated = 0;
    int m_iRawWindowOpened = 0;
    int m_iStencilWindowOpened = 0;
    int m_iSelectivePaintWindowOpened = 0;
    int m_iHistoryBrowserOpened = 0;
    int m_iOriginalImageCropOpened = 0;
};

// How `HandleValue` folds a value into a counter.
enum class EStatisticKind {
    eSum,      // adds the value (a negative value lowers the counter)
    eMaximum,  // keeps the greater of the counter and the value (signed)
};

struct SStatisticCounter {
    const char* key;
    EStatisticKind kind;
    int SStatisticCounters::*member;
};

constexpr int kStatisticCounterCount = 75;

// The one table of the counters, in the order of the file.
extern const std::array<SStatisticCounter, kStatisticCounterCount> kStatisticCounters;

// The counter of that key (whole text, case-sensitive); null for none.
const SStatisticCounter* FindStatisticCounter(const QString& key);

// The usage report page: a pure function of the counters. Labels are
// translated at call time in the context "Statistic", the title's product
// name in "Program"; numbers always use "." as the decimal point.
QString BuildStatisticReport(const SStatisticCounters& counters);

// What "statistic.ini" holds besides the header and the counters, as its own
// lines: the other keys of the general section, then every other section.
struct SStatisticForeignLines {
    QByteArray general;
    QByteArray sections;
};

class HDRStatistic {
public:
    // The file's name inside the folder.
    static constexpr const char* kFileName = "statistic.ini";
    // Foreign content kept beyond this is dropped when the file is read.
    static constexpr qint64 kMaxForeignBytes = 64 * 1024;

    // Sets the folder (with its trailing "/"), reads what the file holds and
    // writes the file at once, so it exists from the first start on.
    explicit HDRStatistic(QString folder);
    virtual ~HDRStatistic();

    HDRStatistic(const HDRStatistic&) = delete;
    HDRStatistic& operator=(const HDRStatistic&) = delete;

    // Stores the folder; reads and writes nothing.
    void SetIniPath(QString folder);
    // Loads the counters the file holds and keeps its other keys (up to
    // kMaxForeignBytes; more is dropped with a line on standard output); a
    // missing file or key keeps the counter's value, a value that is no
    // integer reads as 0.
    void FromSettings();
    // Writes the header, every counter and the other keys kept by the last
    // read, without reading the file. The result is not reported.
    void ToSettings();
    // Folds the value into the counter named by the key by its kind, then
    // rewrites the file (also when the key names no counter) as ToSettings.
    void HandleValue(const QString& key, int value);
    // Rebuilds the report page from the counters of this moment.
    QString* CreateText();

    // The counter's current value; 0 for a key that names none.
    int Value(const QString& key) const;
    // A consistent copy of every counter.
    SStatisticCounters Counters() const;
    // The folder + "statistic.ini".
    QString IniFilePath() const;

private:
    void WriteLocked();
    void ReadLocked();

    QString m_strIniPath;
    QString m_strText;
    SStatisticCounters m_Counters;
    SStatisticForeignLines m_Foreign;
    mutable QMutex m_Mutex;
};
