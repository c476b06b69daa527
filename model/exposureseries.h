// One bracketed exposure series: an ordered list of at most 33 exposures, the
// master from which synthetic exposures are derived, the chosen HDR operator
// with its slider block, and the merged result. The series' own IExposure
// buffers hold the merged picture (full size and preview).
//
// Threading: GUI thread only, no lock. The series' job threads work on its
// exposures while the GUI thread blocks in the job scheduler; the list and the
// exposures must not change meanwhile.
//
// The class is large; its operations are split over several source files by
// topic (exposureseries*.cpp). Each topic keeps its declarations in its own
// block below.
#pragma once

#include "exposure.h"
#include "project.h"

#include "blocks/MP_calc_stats.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

struct FIBITMAP;
struct MP_HDR_DATA;

// One loaded file on its way into a series.
struct SExposure {
    QString path;
    FIBITMAP* bitmap;   // decoded image, or null (then the exposure reads the file)
    float value;        // preview luminance measured on a RAW file's preview, < 0 when none
};

struct SPreparedPicture;

class CExposureSeries : public IExposure, public IProject {
public:
    static constexpr int kMaxExposures = 33;
    static constexpr int kParamRows = 10;
    static constexpr int kParamCols = 256;
    // Bytes kept free while synthetic exposures are created and loaded images
    // are prepared.
    static constexpr uint64_t kDummyBufferBytes = 168000000ull;

    // The change snapshot: what the merged picture was computed from.
    struct SState {
        CExposure* apExposure[kMaxExposures];
        float afAvgLuminance[kMaxExposures];
        float afGlobalWeight[kMaxExposures];
        bool abActive[kMaxExposures];
        bool abMaster[kMaxExposures];
        bool abSynthetic[kMaxExposures];
        float afExposureValue[kMaxExposures];
        // How many exposures the snapshot holds: without it, removing the last
        // exposure would compare equal and leave it in the merged picture.
        int iCount;
        QString sKernelName;
        float afParams[kParamRows][kParamCols];

        void Remember(const CExposureSeries* series);
        bool Compare(const CExposureSeries* series) const;
        void Clear();
    };

    CExposureSeries();
    // A series of a background run (the batch worker): made, used and deleted
    // on that thread, it never becomes the current series the windows read.
    struct SBackground {};
    explicit CExposureSeries(SBackground);
    ~CExposureSeries() override;

    // ---- list, master, synthetic exposures, snapshot, memory reserve ---------------------
    bool Add(const SExposure& exposure);
    void AddExposure(CExposure* exposure);
    void Remove(CExposure* exposure, bool deleteIt, bool allowMaster);
    void RemoveNoCalcHDR(CExposure* exposure, bool deleteIt, bool allowMaster);
    bool AddSynthetic(CExposure* exposure, float exposureValue, bool append, bool recalc);
    void UpdateSynthetics();
    void SetMaster(CExposure* exposure);
    void UpdateMaster();
    void Sort();
    void ExchangeExposures(int i, int j);
    bool Exists(const CExposure* exposure) const;
    int GetNumActive() const;
    QString GetFileName(int i) const;
    unsigned short* GetExposureBuffer(int i) const;
    unsigned short* GetAWeightBuffer(int i) const;
    short* GetMWeightBuffer(int i) const;
    void ClearManualWeightmaps();
    void RecalcPreview();
    void RemoveFullSizeBuffer();
    bool CreateDummyBuffer();
    void ClearDummyBuffer();
    void RememberState();
    bool HasStateChanged(bool clear);
    static void CalcRAWAdjustMinimumSize(unsigned w, unsigned h, unsigned* outW, unsigned* outH);
    CExposure* GetDarkFrame() const;
    CExposure* GetFlatFrame() const;
    void RemoveDarkFrames();
    void RemoveFlatFrames();
    void PrepareDepthMap(float blurFactor);
    void CreateDepthMap(MP_HDR_DATA* data);
    float CalcColorNoiseValue(unsigned short* buffer, unsigned w, unsigned h);
    void SetDenoiseSourceValue();

    // ---- global weights, congruence, exposure optimisation ---------------------------------
    // Sets every exposure's global weight by method 1..7 (equal, luminance,
    // congruence, luminance and congruence, master dominant, light dominant,
    // dark dominant); any other method changes nothing.
    void CalcGlobalHDRWeights(int method);
    void CalcGlobalHDRWeightsEqual();
    void CalcGlobalHDRWeightsLuminance();
    // Both congruence methods leave every weight unchanged when their code
    // images cannot be allocated or no exposure is the master.
    void CalcGlobalHDRWeightsCongruence();
    void CalcGlobalHDRWeightsLuminanceCongruence();
    void CalcGlobalHDRWeightsMasterDominant();
    void CalcGlobalHDRWeightsLightDominant();
    void CalcGlobalHDRWeightsDarkDominant();
    // How well a candidate image fits the series, 0..1 (0 for another size,
    // another file extension or another preview size).
    float CalcCongruence(CExposure* candidate);
    // Re-exposes the real exposures (in place, on the job pool) so that their
    // average luminances spread evenly over the series' range.
    void OptimizeLatitudeExpose();
    // Spreads every exposure's tones over its own range: the histogram
    // equalisation at half strength in place on the full picture, then the
    // preview rebuilt from it.
    void OptimizeBWPoint();

    // ---- profile and file names, load-time rescaling ---------------------------------------
    // A short camera description of the master ("Unknown" when there is
    // none); forFileName keeps only characters safe in a file name.
    QString GetProfileName(bool forFileName) const;
    // The default file name of a merged result, from the names of the real
    // exposures, at most about maxLength characters.
    QString GetMergedFilename(int maxLength) const;
    // The image rescaled to the RAW development options' size (scale <= 0)
    // or to width x height (both > 0). Returns the image itself when the size
    // does not change, else the rescaled copy with the image's metadata,
    // having unloaded the image (the image when rescaling fails).
    static FIBITMAP* RescaleFreeImage(FIBITMAP* image, float scale, int width, int height);
    // RescaleFreeImage would return an image of W x H unchanged.
    static bool RescaleKeepsSize(int W, int H, float scale, int width, int height);

    // ---- project keys and data buffer files ------------------------------------------------
    void SaveProject(QSettings& settings, QString const& dataFolder) const override;
    void LoadProject(QSettings& settings, QString const& dataFolder) override;
    // Writes length bytes (deflated when the engine's buffer compression is
    // on) to a temporary file renamed into place; true when it failed.
    static bool SaveDataBuffer(const unsigned char* buffer, unsigned length, QString const& path);
    // Reads a file written by SaveDataBuffer into length bytes. False, with
    // the buffer untouched, when the file is missing, damaged, shorter or
    // longer than length bytes.
    static bool LoadDataBuffer(unsigned char* buffer, unsigned length, QString const& path);
    // The side files of one exposure of w x h pixels (the colour file only for
    // real exposures); 0 when done, non-zero when a file failed.
    static int SaveExposureData(const CExposure* exposure, unsigned w, unsigned h, QString const& colourFile,
                                QString const& weightFile, int saveMode);
    static int LoadExposureData(CExposure* exposure, unsigned w, unsigned h, QString const& colourFile,
                                QString const& weightFile, int saveMode);
    // Checks a project before anything is allocated for it: its sizes, every
    // side file it needs (present, of the length the keys give or, deflated,
    // declaring that length) and the memory all its exposures would take
    // against the allocation limit and the machine's memory. False with the
    // reason when the project cannot be loaded.
    static bool CheckProjectFiles(QSettings& settings, QString const& dataFolder, QString* why);
    // The rearrangement flags of project side files (the main window's save
    // mode): 8 for projects saved here, the project's own key when one is read.
    static void SetProjectSaveMode(int mode);
    static int GetProjectSaveMode();

    // ---- HDR computation ---------------------------------------------------------------------
    // Computes the merged picture; true when it computed, false when nothing
    // changed and it was not forced (or it could not run).
    bool HDR(bool forced = false, bool unused = false);
    // The float fusion of the exposures for the 32-bit result files: fills
    // `bitmap` (float RGB of the working size: the preview size in preview
    // mode, else the full size) from every active exposure's picture,
    // automatic and manual weight maps of that size, with the fusion method,
    // scenario and compression of the operator dock and the de-ghost blend of
    // the merge, and maps it to 0..1 with the export gamma. Progress goes to
    // `category`. 0 when filled; -1 when memory was short (the bitmap is
    // then unusable); -2 when there is nothing to fuse or the bitmap does not
    // fit. Must not run while another engine computation runs.
    int FuseFloatHDR(FIBITMAP* bitmap, int category = 4);
    // The same into a new float bitmap of the working size, or null (memory
    // short, nothing to fuse); the caller unloads it.
    FIBITMAP* CreateFloatHDRBitmap(int category = 4);

    // ---- de-ghost and luminance weights --------------------------------------------------------
    // Marks, in the manual weight maps, where an exposure differs from the
    // master (strength 0..1), and smooths the marks.
    void CalcDeGhostWeights(float strength);
    // The engine's luminance weights from the master's picture, or from the
    // settings store's sliders.
    void CreateLuminanceRGBFromMaster();

    // ---- RAW adjustment chain --------------------------------------------------------------------
    // Applies a RAW development block to one interleaved 16-bit RGB picture of
    // width x height (target may equal source; otherwise source is copied to
    // target first) as a chain of kernels, each skipped while its controls are
    // neutral. Progress goes to `category`: each kernel from
    // start + (done / total) / divisor over range x its cost / total.
    void CalcRAWAdjustOnBuffer(struct MP_RAWADJUST_DATA data, unsigned width, unsigned height,
                               unsigned short* source, unsigned short* target, int category, float start,
                               float range, float divisor);
    // Applies the block in place to every exposure that is not synthetic (full
    // picture, then its preview rebuilt), then derives the synthetic ones anew.
    void CalcRAWAdjust(struct MP_RAWADJUST_DATA data);

    // ---- preview series and geometric edits --------------------------------------------------------
    // Fits the preview budget to the central preview's view (when the preview
    // scale mode asks for it) and rebuilds every preview when its size changed.
    void RecalcPreviewSeries();
    // Turn every exposure; rotations swap the series' sizes. Return 0.
    long RotateRight();
    long RotateLeft();
    long Flip();
    long Mirror();
    // Crops every exposure to [x1, x2) x [y1, y2); flag: the exposures also
    // rebuild their previews. A rectangle outside the picture changes nothing.
    long Resize(int x1, int y1, int x2, int y2, bool flag);
    // The size of the central preview's picture area (the image preview sets
    // it when it is laid out; 0 x 0 until then).
    static void SetPreviewViewSize(int width, int height);

    // ---- alignment and building from loaded files ---------------------------------------------------
    // Brings every eligible exposure (neither master nor synthetic; only
    // `target` when it is not null) into register with the master in place,
    // stage by stage and pass by pass, crops the emptied borders when asked,
    // then re-derives the synthetic exposures and rebuilds the previews of
    // what changed. True when any picture changed (a move or a crop); an
    // exposure found in place keeps its very pixels and its preview.
    bool Align(int firstDetailPass, bool shift, bool rotate, bool zoom, bool detail, bool microDetail,
               float searchRadius, float accuracy, bool autoCrop, int interpolation, bool multiPass,
               CExposure* target, bool unused);
    // Aligns, optimises and de-ghosts with the RAW development settings.
    void AlignAndOptimizeFromDialog(CExposure* target, bool flag);
    // A slider fraction below 0.5 becomes 0.2 + 0.6 v; the rest stays.
    static float MapAlignmentSliderValue(float v);
    // Grows a crop rectangle about its centre, one pixel per side and round
    // (at most 1000), until it holds 500 x 500 pixels where the w x h image
    // has them. Returns the rounds that widened it.
    static int WidenCropRectangle(int& x1, int& y1, int& x2, int& y2, int w, int h);
    // Decodes the entries' files in parallel, fits each image to the first
    // one's size when it is close, adds them, then sorts, picks the master,
    // adds the automatic synthetic exposures, aligns and merges.
    void AddSeries(QVector<SExposure>& entries);
    static bool caseInsensitiveLessThan(QString const& a, QString const& b);
    static bool caseInsensitiveGreaterThan(QString const& a, QString const& b);

    // ---- data ------------------------------------------------------------------------------------------
    bool m_bAutoSynthetics;
    QVector<CExposure*> m_vExposures;
    CExposure* m_pMaster;
    QString m_sKernelName;
    float m_afParams[kParamRows][kParamCols];
    void* m_pDummyBuffer;
    int m_iDummyRefs;
    float m_fDynamicRange;
    int m_iDepthWidth;
    int m_iDepthHeight;
    unsigned short* m_pDepthMap;
    // Made with SBackground: neither registers nor clears the current series.
    bool m_bBackground = false;
    // The merged picture is wanted at full size only (a batch run's series,
    // which nobody looks at): a merge out of the preview mode leaves out the
    // preview's merge, and gives the exposures' previews and preview maps
    // back before the full-size merge (every step that reads them has run by
    // then), so that they do not stand beside the full-size weight maps.
    // The series then merges only at full size. Its alignment keeps the code
    // images of half its exposures between the searches at most.
    bool m_bFullSizeOnly = false;
    // Whether anything reads the exposures' full-size weight maps after the
    // merge (the float fusion of an HDR file does). A series merged at full
    // size only whose maps nobody reads lets the merge take them one exposure
    // at a time where its operator allows: it then holds a single map instead
    // of one per exposure, and the exposures' maps stay unwritten (the float
    // fusion then refuses).
    bool m_bWeightMapsReadAfterMerge = true;
    SState m_State;

    // The allocator of the memory reserve (tests replace it to simulate a
    // machine without that much memory); null restores malloc.
    using DummyAllocator = void* (*)(size_t);
    static void SetDummyAllocatorForTest(DummyAllocator allocator);

private:
    // The luminance samples that the preparation of a file took from its
    // picture on the load thread: the weights they give are those a scan of
    // the same picture gives with as many bands. AddSeries keeps the master's
    // here while the series' pictures are still as loaded, so that the
    // closing merge need not read the whole picture again for its weights;
    // anything that changes the pictures in place clears it.
    struct SLoadedSamples {
        const unsigned short* picture = nullptr;
        int bands = 0;
        MP_LumBandSums sums[64] = {};
    };
    SLoadedSamples m_masterSamples;

    long Turn(int jobType, bool swapsSizes, const char* label);
    // Takes the exposure out of the list (deleting it when asked); false when
    // it is not in the list, or is the master and allowMaster is off.
    bool Detach(CExposure* exposure, bool deleteIt, bool allowMaster);
    // Deletes every exposure (a project that could not be read completely).
    void DiscardExposures();
    // Posts a message through the progress service, translated in `context`.
    static void PostMessage(unsigned category, const char* context, const char* text, unsigned level,
                            const QString& prefix = QString());
    static void SendMemoryMessage();
    // Add for a file whose pictures its load thread prepared: the same
    // checks and messages, the exposure adopting the pictures.
    bool AddPrepared(const SExposure& exposure, SPreparedPicture& prepared);
    bool AddTo(const SExposure& exposure, SPreparedPicture* prepared);

    // AddSeries in steps: a loaded file taken over in queue order (false:
    // the series is full), the prepared one's way, the closing work.
    struct SIntake;
    bool TakeOverLoaded(SIntake& intake, SExposure& entry);
    bool TakeOverPrepared(SIntake& intake, SExposure& entry, SPreparedPicture& prepared, float previewLuminance,
                          int w, int h);
    bool TakenOverByAdd(FIBITMAP* bitmap) const;
    void AddAutoSynthetics();
    void CompleteAddedSeries(const std::vector<SLoadedSamples>& samples);
};

// The series constructed last (null once it is destroyed).
extern CExposureSeries* g_pExposureSeries;
