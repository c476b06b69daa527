// The model's job pool: per-exposure and per-row-band work of one operation
// (alignment searches, preview rebuilds, weight-map blurs, fusion and
// normalisation bands, de-ghosting, exposure optimisation, brushes, project
// data files, turns and crops, image loading and raw buffer files) run as
// jobs on worker threads. The workers live as long as the process: a merge
// queues hundreds of band jobs, and a thread started for each would cost
// more than many of the bands.
//
// A caller creates a CAlignmentScheduler on its stack, enqueues one job per
// exposure or band, fills the job's fields, calls Process (which blocks until
// every job has ended), reads the results from the jobs and lets the
// scheduler delete them.
//
// Threading: the job list is touched by the calling thread only. Jobs of one
// scheduler run at the same time and must write disjoint memory (their own
// exposure, their own row band of one merge context, their own scratch
// buffer); the caller must not change what they read until Process returns.
// The engine functions a job calls never queue bands on the engine's band
// scheduler.
#pragma once

#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <functional>

struct FIBITMAP;
struct MP_HDR_DATA;
struct MP_Params;
class CExposure;
class MP_AlignCodeCache;

// The job types. Values outside 1..31 are jobs that do nothing.
enum EAlignmentType : int {
    eAlignNone = 0,
    eAlignScroll = 1,              // translation search
    eAlignDetail = 2,              // local mesh search
    eAlignMicroDetail = 3,         // mesh search with fixed settings
    eResize = 4,                   // crop, preview left to the caller
    eRecalcPreview = 5,            // preview picture and preview manual map from the full size
    eBlurWeightmap = 6,            // box blur of one unsigned weight map
    eFusionBand = 7,               // 16-bit fusion of a row band
    eNormalizeBand = 8,            // weight normalisation of a row band
    eBlurSignedMap = 9,            // box blur of one signed manual map, in place
    eDeGhost = 10,                 // de-ghost marks of one exposure
    eOptimizeExpose = 11,          // re-exposure of one exposure to a target luminance
    eBrushSmooth = 12,             // smoothing brush dab
    eBrushPaint = 13,              // paint brush dab
    eRecalcPreviewWeightmap = 14,  // preview manual map from the full size
    eSaveExposureData = 15,        // project side files of one exposure
    eLoadExposureData = 16,        // project side files of one exposure, read back
    eRecalcPreviewLoaded = 17,     // as eRecalcPreview
    eRotateLeft = 18,
    eRotateRight = 19,
    eMirror = 20,
    eFlip = 21,
    eLuminanceMapBand = 22,        // false-colour luminance map of a row band
    eAlignRotate = 23,             // rotation search
    eAlignZoom = 24,               // scale search
    eDepthMapBand = 25,            // focus-stacking depth map of a row band
    eResizeWithPreview = 26,       // crop and rebuild the preview
    eLoadImageFile = 27,           // decode one image file into a bitmap
    eStackingAlign = 28,           // two translation searches, a rotation and a scale search
    eSaveRawBuffer = 29,           // raw buffer to a file
    eLoadRawBuffer = 30,           // raw buffer from a file
    eSaveJpeg = 31                 // 16-bit RGB picture as a JPEG file
};

class CAlignmentThread : public QThread {
public:
    CAlignmentThread();
    ~CAlignmentThread() override;
    CAlignmentThread(const CAlignmentThread&) = delete;
    CAlignmentThread& operator=(const CAlignmentThread&) = delete;

    // Performs the job of m_eType on the calling thread (on a worker of the
    // job pool when the scheduler runs it). Failures only show in m_iResult
    // and the job's outputs.
    void run() override;

    // True once run has returned.
    bool IsDone() const { return m_bDone.load(std::memory_order_acquire); }

    // ---- services of the application layer ----------------------------------------
    // The main window installs its own file loader and JPEG writer; they
    // must not be changed while jobs run. (The save mode of the project
    // data files is the series' project save mode.)
    //
    // Decodes one image file for the stacking loader (job 27): the bitmap or
    // null, and the average luminance of a camera RAW file's embedded preview
    // (-1 when there is none). Default: CExposure::DecodeImageFile. An empty
    // function restores the default.
    using ImageFileLoader = std::function<FIBITMAP*(const QString& path, float* luminance)>;
    static void SetImageFileLoader(ImageFileLoader loader);
    // Writes the high bytes of a 16-bit RGB picture as a JPEG of the quality
    // to a path ending ".jpg" (job 31); 0 when written, non-zero otherwise.
    // Default: FreeImage. An empty function restores the default.
    using JpegWriter = std::function<int(const QString& path, const unsigned short* rgb, int quality, int width,
                                         int height)>;
    static void SetJpegWriter(JpegWriter writer);
    static int DefaultJpegWriter(const QString& path, const unsigned short* rgb, int quality, int width,
                                 int height);

    EAlignmentType m_eType;
    int m_iResult;
    CExposure* m_pExposure;
    unsigned short* m_pSource;
    unsigned short* m_pImage;
    unsigned short* m_pSourcePrev;
    unsigned short* m_pImagePrev;
    int m_iWidth;
    int m_iHeight;
    int m_iWidth2;
    int m_iHeight2;
    float m_fParam1;
    float m_fParam2;
    int m_iCellSize;
    float m_fQuality;
    float m_fCongruenceBefore;
    float m_fCongruenceAfter;
    int m_iX1;
    int m_iY1;
    int m_iX2;
    int m_iY2;
    unsigned char* m_pReference;
    int m_iIndex;
    MP_Params* m_pParams;
    MP_HDR_DATA* m_pHDRData;
    int m_iFirstRow;
    int m_iEndRow;
    short* m_pMap;
    short* m_pMap2;
    float m_fStrength;
    float m_fTarget1;
    float m_fTarget2;
    float m_fBrushRadius;
    float m_fBrushX;
    float m_fBrushY;
    QString m_sFile;
    QString m_sFile2;
    float m_fBrushStrength;
    int m_iFlag;
    unsigned char* m_pScratch;
    int m_iAlignMode;
    int m_iPass;
    float m_fLuminance;
    FIBITMAP* m_pBitmap;
    QString m_sPath;
    int m_iBytesPerPixel;
    // Where the shift, turn and scale searches keep the exposure's code
    // images between the stages of a pass (null: nowhere).
    MP_AlignCodeCache* m_pCodeCache = nullptr;

private:
    void RunJob();
    void SetFullRect();
    int Scroll();
    int Rotate();
    int Zoom();
    void RecalcPreviewPicture();
    void RecalcPreviewWeightmap();
    void SaveRawBuffer();
    void LoadRawBuffer();

    std::atomic<bool> m_bDone;
};

class CAlignmentScheduler {
public:
    // The argument is not used: the concurrency comes from the engine's
    // multithreading mode at construction (32 when on, else 1).
    explicit CAlignmentScheduler(int threads = 0);
    ~CAlignmentScheduler();
    CAlignmentScheduler(const CAlignmentScheduler&) = delete;
    CAlignmentScheduler& operator=(const CAlignmentScheduler&) = delete;

    // A new job of the type with its default fields, kept by the scheduler
    // and returned for the caller to fill in.
    CAlignmentThread* Enqueue(EAlignmentType type);
    // Runs every job not yet run, in batches of at most m_iMaxRunning in
    // queue order, the jobs of a batch side by side on workers of their own,
    // each batch waited for before the next starts; returns when all have
    // ended.
    void Process();
    // Every job not yet run in a single batch on the band threads, waited
    // for once, whatever their number: a thread done with its job takes the
    // next instead of waiting for the slowest of a batch. `afterJob(finished,
    // queued)` is called on the calling thread after each job it runs itself,
    // so that a long pass can report its progress from there.
    void ProcessIndependentAtOnce(const std::function<void(size_t, size_t)>& afterJob = {});
    // Runs every job not yet run one after another in queue order on the
    // calling thread, whose alignment calls then run their per-pixel passes
    // and scoring in row bands on the engine's band threads (one thread may
    // queue bands at a time, so alignment jobs side by side could not). The
    // series aligns its exposures so, every core on one exposure at a time.
    void ProcessInBands();
    // True when every job has ended (also for no jobs).
    bool AllFinished() const;
    // Deletes every job and empties the list.
    void DestroyThreads();

    int MaxRunning() const { return m_iMaxRunning; }
    int Count() const { return m_vThreads.size(); }
    CAlignmentThread* At(int i) const { return m_vThreads.at(i); }

private:
    // The next batch of jobs not yet run from `next` on; empty at the end.
    void NextBatch(int& next, QVector<CAlignmentThread*>& batch) const;

    int m_iMaxRunning;
    QVector<CAlignmentThread*> m_vThreads;
};
