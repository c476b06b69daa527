// The parallel image loader: decodes a list of image files with FreeImage,
// one worker thread per file and several files at a time, and hands back one
// bitmap and one luminance per file in the order in which the files were
// queued. In check mode a load only tells whether the file is an image that
// FreeImage can read, without decoding it.
//
// Usage (GUI thread, inside a progress scope): create a loader for one batch,
// Enqueue every file, Load, then read m_ResultBitmaps and m_ResultLuminances
// (entry k belongs to the k-th queued file). The caller owns every returned
// bitmap; neither the loader nor its threads unload one.
//
// Threading: the loader itself is used from one thread. The loads run
// concurrently on their own threads; each writes only its own members, which
// the loader reads after the thread has finished.
#pragma once

#include <QString>
#include <QThread>
#include <QVector>

#include <functional>

#include "preparedpicture.h"

struct FIBITMAP;

class CLoadThread : public QThread {
    Q_OBJECT
public:
    CLoadThread(QString const& path, bool load);
    ~CLoadThread() override;

    // The correction of a decoded bitmap by its EXIF orientation, called on
    // the load threads after every full decode. It returns the bitmap to keep:
    // a turned copy (having unloaded its input) or the input itself. The
    // application installs the main window's orientation correction here;
    // without one (an empty function) bitmaps stay as decoded.
    using OrientationCorrection = std::function<FIBITMAP*(FIBITMAP*)>;
    static void SetOrientationCorrection(OrientationCorrection correction);
    // The same with the decoded file's path, for corrections that read the
    // orientation from the file (decoders that keep no EXIF); it takes
    // precedence over the bitmap-only correction.
    using PathOrientationCorrection = std::function<FIBITMAP*(FIBITMAP*, const QString&)>;
    static void SetPathOrientationCorrection(PathOrientationCorrection correction);
    // Whether the installed path correction keeps a file as it is stored
    // (the file is upright, or turning is off). A file read straight into
    // its prepared picture, without a decoded bitmap, is only read that way
    // where no correction is installed or this says so; with a correction
    // but no such check, every file is decoded and corrected.
    using PathUprightCheck = std::function<bool(const QString&)>;
    static void SetPathUprightCheck(PathUprightCheck check);

    QString m_sPath;
    bool m_bLoad;          // true: decode the file; false: only check it
    FIBITMAP* m_pBitmap;   // the result; the check marker in check mode
    float m_fLuminance;    // a camera RAW file's preview luminance, else -1
    // Set before the start: a camera RAW file's preview is only decoded here
    // (into m_pPreview, owned by the thread until taken) and measured later
    // by whoever takes the result. Measuring converts the preview, which sets
    // the process-wide luminance weights and HDR flag; while exposures are
    // prepared beside running loads, that must not happen on a load thread.
    bool m_bDeferPreviewMeasure;
    FIBITMAP* m_pPreview;
    // Set before the start: a decoded bitmap that CExposure can prepare on
    // this thread is prepared here and released (m_pBitmap stays null, the
    // result is m_pPrepared, owned by the thread until taken).
    bool m_bPrepare = false;
    SPrepareSettings m_prepareSettings;
    SPreparedPicture* m_pPrepared = nullptr;

    // The decoder of a load: the file decoded, refused when its 16-bit copy
    // would not fit, and turned by the installed orientation correction.
    static FIBITMAP* DecodeFile(const QString& path);

protected:
    void run() override;
};

class CImageLoader {
public:
    CImageLoader();
    ~CImageLoader();
    CImageLoader(const CImageLoader&) = delete;
    CImageLoader& operator=(const CImageLoader&) = delete;

    // Queues one file (not started yet); load false only checks it.
    void Enqueue(QString const& path, bool load);
    // Runs every queued load, at most m_iMaxRunning at once, waits for all of
    // them, appends their results in queue order and deletes the threads.
    void Load();
    // Loads the next queued file on its own and waits for it; does nothing
    // when no queued load is waiting to start.
    void LoadNext();
    // Overlapped use: Start, then Take every queued file in queue order (a
    // file may be prepared while later ones still decode), then Finish.
    // Start begins the queued loads in queue order, keeping at most `window`
    // of them started and not yet taken (0 or less: all at once).
    void Start(int window);
    // Waits for the k-th queued load, measures a deferred RAW preview on the
    // calling thread and hands the result over (the caller owns the bitmap);
    // further queued loads start in its place. Null for a file that could not
    // be decoded and for a load whose thread could not be started (that one
    // stays queued, so HasNext tells of it).
    // With m_bPrepareOnLoad set, a file may come prepared instead: then the
    // result is null and *prepared (owned by the caller) holds the pictures;
    // without a place for them they are released.
    FIBITMAP* Take(int k, float* previewLuminance, SPreparedPicture** prepared = nullptr);
    // Starts nothing more, waits for every started load, releases what was
    // not taken and deletes those threads; loads never started stay queued.
    void Finish();
    // Some queued load has never been started.
    bool HasNext() const;
    // Every queued load has finished (also for an empty queue).
    bool AllFinished() const;
    // Reports the share of finished loads as the progress of category 1.
    void UpdateProgressBar() const;
    // Deletes every queued thread and empties the queue.
    void DestroyThreads();

    // The result of a check that found a readable image: a marker, not a
    // bitmap (never unload or read it).
    static FIBITMAP* ReadableMarker() { return reinterpret_cast<FIBITMAP*>(static_cast<quintptr>(1)); }

    int m_iMaxRunning;                // QThread::idealThreadCount(); 0 or less: no limit
    // Start's loads prepare what they can on their own threads (see
    // CLoadThread::m_bPrepare) with these settings.
    bool m_bPrepareOnLoad = false;
    SPrepareSettings m_prepareSettings;
    // Whether series loads may prepare on the load threads at all (on by
    // default; off, every file takes the loading thread's conversion).
    static void SetPrepareOnLoadAllowed(bool allowed);
    static bool PrepareOnLoadAllowed();
    int m_iWindow = 0;                // Start's window
    int m_iNextStart = 0;             // the next queued load Start may begin
    int m_iOutstanding = 0;           // started and not yet taken
    bool m_bStopped = false;          // Finish was called: start nothing more
    QVector<CLoadThread*> m_Loads;    // queue order; null once a thread is deleted
    QVector<FIBITMAP*> m_ResultBitmaps;
    QVector<float> m_ResultLuminances;

private:
    void StartMore();
    void Arm(CLoadThread* load) const;
};

// Decodes one file in load mode through a loader of its own: the decoder with
// which an exposure reloads its file. previewLuminance (may be null) receives
// the loader's luminance result.
FIBITMAP* LoadImageFileThroughLoader(const QString& path, float* previewLuminance);
