// The batch window's threads: one load thread per file of a scan (decodes and
// turns the picture upright, nothing else), the preview thread (posts one
// request per series slot, computes nothing) and the process thread (loads,
// merges, tone-maps and saves every active series of a run).
//
// The process thread works from a snapshot that the window takes on the GUI
// thread when a run starts (SBatchRun): slots, titles, files, target, format,
// mode, preset and the windows' settings. It touches no widget; its series
// are made and deleted on its own thread.
#pragma once

#include <QSet>
#include <QStringList>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

#include "exposureseries.h"
#include "threadsync.h"

struct FIBITMAP;
class CPostProcessing;

class HDRBatchLoadThread : public QThread {
public:
    HDRBatchLoadThread() = default;
    ~HDRBatchLoadThread() override = default;

    QString m_strFilePath;
    FIBITMAP* m_pBitmap = nullptr;
    float m_fPreviewLuminance = -1.0f;
    // The RAW development options' automatic rotation when the scan started.
    bool m_bAutoRotate = false;

    // Runs on the load thread once its file is decoded, with the file's path
    // (tests hold threads there to make them end in another order).
    using Hook = std::function<void(const QString&)>;
    static void SetHook(Hook hook);

protected:
    void run() override;

private:
    void Decode();
};

// Lists and filters the source folder of a scan away from the GUI thread, so
// that a large or slow folder never stalls the window. Everything it reads is
// handed over before it starts; the window takes `m_Files` once it finished.
class HDRBatchListThread : public QThread {
public:
    QString m_strFolder;
    bool m_bRecursive = false;
    unsigned m_uiMask = 0;
    QString m_strFilterText;
    // Set by the window when the scan is replaced: the listing ends early.
    std::atomic<bool> m_bStop{false};

    int m_iListed = 0;
    QStringList m_Files;

    // Runs on the listing thread before the folder is read (tests hold it to
    // see the window answer meanwhile).
    using Hook = std::function<void()>;
    static void SetHook(Hook hook);

protected:
    void run() override;
};

// Stops a listing or preview thread the window owns: asks it to stop, keeps
// its completion from reaching the receiver, waits for it and deletes it.
template <class TThread>
void StopOwnedThread(TThread*& thread, QObject* receiver)
{
    if (!thread)
        return;
    thread->m_bStop = true;
    thread->disconnect(receiver);
    ThreadSync::Wait(thread);
    delete thread;
    thread = nullptr;
}

class HDRBatchPreviewsThread : public QThread {
    Q_OBJECT
public:
    HDRBatchPreviewsThread(quint32 numPreviews, quint32 generation)
        : m_uiNumPreviews(numPreviews), m_uiGeneration(generation)
    {
    }

    quint32 m_uiNumPreviews;
    quint32 m_uiGeneration;
    std::atomic<bool> m_bStop{false};

signals:
    // The generation lets the window drop requests of a calculation that
    // was stopped before they were handled.
    void calculatePreview(quint32 uiPreviewIdx, quint32 generation);

protected:
    void run() override;
};

// One series of a run.
struct SBatchJob {
    quint32 slot = 0;
    bool active = false;
    QString title;
    QVector<SExposure> files;
};

// Everything a run reads, taken on the GUI thread when it starts.
struct SBatchRun {
    QVector<SBatchJob> jobs;  // every slot 0 .. n-1 in order, inactive ones too
    QString targetFolder;
    // The files of the source folder that the scan could not read (full
    // paths, in list order): no series holds them, the run names them.
    QStringList unreadFiles;
    QString extension;
    int hdrMode = 0;
    // The chosen post-processing preset, built for the run from the tile's
    // file (normal mode); null in HDR mode.
    std::shared_ptr<CPostProcessing> preset;
    QString kernelName;
    float params[CExposureSeries::kParamRows][CExposureSeries::kParamCols] = {};
    // The window's cancel flag.
    std::atomic<bool>* cancel = nullptr;
};

class HDRBatchProcessThread : public QThread {
    Q_OBJECT
public:
    explicit HDRBatchProcessThread(SBatchRun run) : m_Run(std::move(run)) {}

    // The paths this run wrote (tests and the HDR mode's protection).
    QStringList WrittenFiles() const { return m_WrittenFiles; }
    int SeriesDone() const { return m_iDone; }
    // The titles of the series that ended without a written result (loading,
    // computing or saving failed), in the order of the run.
    QStringList FailedSeries() const { return m_FailedSeries; }
    int SeriesWritten() const { return m_iWritten; }
    // The inputs the run could not read: the scan's, then the frames of its
    // series that failed to load (full paths).
    QStringList UnreadFiles() const { return m_UnreadFiles; }
    // What the run does per series; tests replace it to watch the order and
    // the cancel without computing (true: a result was written).
    using SeriesStep = std::function<bool(const SBatchJob&)>;
    void SetSeriesStep(SeriesStep step) { m_Step = std::move(step); }

signals:
    void removeBatchExposure(quint32 exp);

protected:
    void run() override;

private:
    bool ProcessSeries(const SBatchJob& job);
    // False, with a line per frame, when the series lacks a frame of the job.
    bool HoldsEveryFrame(const SBatchJob& job, const CExposureSeries& series);
    bool SaveNormal(const SBatchJob& job, CExposureSeries& series);
    bool SaveHdr(const SBatchJob& job, CExposureSeries& series);

    SBatchRun m_Run;
    SeriesStep m_Step;
    QStringList m_WrittenFiles;
    QStringList m_FailedSeries;
    QStringList m_UnreadFiles;
    QSet<QString> m_Protected;
    int m_iDone = 0;
    int m_iWritten = 0;
};

// Puts quiet, fixed answers in place of the windows' services for the length
// of a run, so that the series and the post-processing on the process thread
// read values taken on the GUI thread and notify no window. Made and
// destroyed on the GUI thread.
class CBatchRunServices {
public:
    CBatchRunServices();
    ~CBatchRunServices();
    CBatchRunServices(const CBatchRunServices&) = delete;
    CBatchRunServices& operator=(const CBatchRunServices&) = delete;

private:
    struct SImpl;
    std::unique_ptr<SImpl> m;
};
