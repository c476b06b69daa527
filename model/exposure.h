// One image held twice as interleaved 16-bit RGB (full size and a reduced
// preview), and one exposure of a bracketed series built on it: its weight
// maps, file identity, flags inside the series and metadata.
//
// Buffers are plain heap blocks owned by the object; a null pointer means the
// block is not allocated. Pictures are rows of R, G, B words from the top row
// down; a weight map holds one word per pixel in the same order. Sizes are
// all bits set until an image has been sized.
//
// Threading: not thread-safe. Exposures are created, converted and rendered
// on the GUI thread; the series' job threads edit one exposure each. Every
// display picture shares one scratch (sm_pbRGBA), so one picture is rendered
// at a time.
#pragma once

#include <QMap>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

struct FIBITMAP;
class CExposure;
struct SPreparedPicture;
struct SPrepareSettings;

// RGB-to-XYZ and XYZ-to-RGB matrices (row-major, nine floats) of the RGB
// working spaces, each with its own reference white, in the order sRGB, Adobe
// RGB (1998), ProPhoto, Apple, Best, Beta, Bruce, CIE, ColorMatch, Don RGB 4,
// ECI, Ekta Space PS5, NTSC, PAL/SECAM, SMPTE-C, Wide Gamut.
constexpr int MP_COLORSPACE_COUNT = 16;
using MP_ColorSpaceTable = std::array<std::array<float, 9>, MP_COLORSPACE_COUNT>;
extern const MP_ColorSpaceTable ColorSpacesRGBXYZ;
extern const MP_ColorSpaceTable ColorSpacesXYZRGB;
// The table row of the working space that entry `comboIndex` of the RAW
// development colour-space list names; -1 outside 0..15.
int ColorSpaceTableIndexFromComboIndex(int comboIndex);

class IExposure {
public:
    IExposure();
    virtual ~IExposure();
    IExposure(const IExposure&) = delete;
    IExposure& operator=(const IExposure&) = delete;

    // Allocates both pictures zeroed (and the shared display scratch when it
    // is missing or too small). False after the
    // out-of-memory message when a size is not valid or a block cannot be had;
    // the blocks allocated so far stay with the object.
    virtual bool CreateBuffer();
    // Zeros over both pictures.
    virtual void ClearBuffer();

    static void SendOutOfMemMessage();

    // ---- display pictures ------------------------------------------------------
    // Fits the box (w, h) to an image of imageW x imageH: the largest
    // rectangle of the image's aspect inside the box, or the image size when
    // the box is empty or larger. False only when no box was asked for.
    static bool GetScaledSize(int& w, int& h, unsigned imageW, unsigned imageH);
    // The same for the image size chosen by the preview mode.
    bool GetScaledSize(int& w, int& h) const;

    // A 16-bit RGB picture rendered into a pixmap of the target size.
    static QPixmap CreatePixmap(unsigned short* picture, unsigned pictureW, unsigned pictureH, unsigned targetW,
                                unsigned targetH);
    // The image fitted into w x h.
    QPixmap CreatePixmap(int w, int h);
    // The picture overlaid with the weight maps of up to three exposures.
    static QPixmap CreatePixmapWeighted(unsigned short* picture, unsigned pictureW, unsigned pictureH,
                                        unsigned targetW, unsigned targetH, float blend, CExposure* e1,
                                        CExposure* e2, CExposure* e3);
    QPixmap CreatePixmapWeighted(int w, int h, float blend, CExposure* e1, CExposure* e2, CExposure* e3);
    // Histogram picture of a whole 16-bit RGB picture.
    static QPixmap CreateHistogram(unsigned short* picture, unsigned pictureW, unsigned pictureH,
                                   unsigned targetW, unsigned targetH, bool s1, bool s2, bool s3, bool s4, bool s5);
    QPixmap CreateHistogram(int w, int h, bool s1, bool s2, bool s3, bool s4, bool s5);

    // The size and picture the preview mode selects.
    unsigned ModeWidth() const;
    unsigned ModeHeight() const;
    unsigned short* ModeBuffer() const;

    // Makes the shared display scratch hold at least w x h pixels; false when
    // the size is invalid or the block cannot be had (the old one then stays).
    static bool EnsureRGBA(int64_t w, int64_t h);
    // Bytes the shared display scratch holds (0 when it is missing).
    static uint64_t RGBASize();

    unsigned m_uiWidth;
    unsigned m_uiHeight;
    unsigned short* m_pusBuffer;
    unsigned m_uiWidthPrev;
    unsigned m_uiHeightPrev;
    unsigned short* m_pusBufferPrev;

    static unsigned int m_uiInstances;
    static unsigned char* sm_pbRGBA;
    static unsigned char sm_pbBackgroundColor[3];

protected:
    // The process-wide preview-mode flag (true: the preview buffers).
    static bool PreviewMode();
    // Renders into the display scratch and turns it into a pixmap.
    static QPixmap PixmapFromRGBA(unsigned w, unsigned h);

private:
    static uint64_t sm_uiRGBABytes;
};

class CExposure : public IExposure {
public:
    CExposure();
    ~CExposure() override;

    bool CreateBuffer() override;
    void ClearBuffer() override;
    virtual bool Load(const QString& path, FIBITMAP* bitmap);
    virtual bool Prepare(FIBITMAP* bitmap, float previewLuminance);
    virtual bool ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance);

    // ---- loading -------------------------------------------------------------------
    // Converts a bitmap of one of the seven supported image types into
    // width x height x 3 top-down 16-bit values. Returns false, leaving the
    // destination as it was, for an unsupported bitmap (see IsSupportedBitmap)
    // or when a needed copy cannot be made.
    static bool own_FreeImage_ConvertToRGB16(FIBITMAP* bitmap, unsigned short* destination, bool multithreaded);
    // True for bitmaps with pixels of the image types the conversion knows
    // (8-bit colour bitmaps, 16-bit grey, RGB16, RGBA16, float grey, RGBF,
    // RGBAF) with a size that fits the allocation limit.
    static bool IsSupportedBitmap(FIBITMAP* bitmap);

    // ---- preparing on the load threads ------------------------------------------------
    // Loading does nothing but convert, sample the luminance weights and
    // reduce the preview: automatic weights and no development step on load
    // (the alignment comes after, on the whole series). Read on the thread
    // that loads exposures.
    static bool PlainLoad();
    // The pictures ConvertToExposure and MeasureFullLuminance would make of
    // an 8-bit RGB or RGBA bitmap under PlainLoad, made by the calling thread
    // with threads of its own (up to one per band of the conversion) without
    // touching any process-wide state, so that several load threads may each
    // prepare a file of their own. Null, the bitmap untouched, for
    // any other bitmap, a preview that is not a box average of the bitmap or
    // a block that cannot be had. Otherwise the bitmap's pixels are no longer
    // usable (their pages are given back as the conversion passes them); the
    // caller only unloads it.
    static SPreparedPicture* PrepareOnLoadThread(FIBITMAP* bitmap, const SPrepareSettings& settings);
    // The same for a plain uncompressed 8-bit RGB TIFF, read straight from
    // its file without a decoded bitmap (see CPlainTiff): equal to preparing
    // the bitmap the decoder makes of it. Null for any other file, where
    // `keepsAsStored` (asked only of a plain file) says the decoded picture
    // would be corrected, or where the file cannot be read whole; the
    // decoder then takes it.
    static SPreparedPicture* PrepareTiffOnLoadThread(const QString& path, const SPrepareSettings& settings,
                                                     const std::function<bool()>& keepsAsStored = {});
    // Load and Prepare for a prepared picture: the exposure takes the
    // pictures over and sets the process-wide luminance weights and HDR flag
    // as the conversion of the bitmap would have set them.
    bool LoadPrepared(const QString& path, const SPreparedPicture& prepared);
    bool AdoptPrepared(SPreparedPicture& prepared);
    bool Reload();
    void SetFilePath(const QString& path);
    static QString ExtractFileName(const QString& path);

    // Decodes one image file (the path is handed to FreeImage in the file
    // system's encoding): the type from the content, else from the name; JPEG
    // with accurate decoding and its EXIF rotation. Null when the file is no
    // readable image or FreeImage reports an error while decoding it (a
    // truncated or corrupt file). previewLuminance (may be null) receives -1.
    static FIBITMAP* DecodeImageFile(const QString& path, float* previewLuminance);
    // The same checked decode with the caller's load flags for the format
    // found (the batch's scan reads JPEG fast and a camera's preview); the
    // format goes to *format (may be null), FIF_UNKNOWN when none was found.
    // Every header check, the size bounds and the refusal of a bitmap the
    // decoder complained about hold as for DecodeImageFile.
    using LoadFlags = int (*)(int format);
    static FIBITMAP* DecodeCheckedFile(const QString& path, LoadFlags flagsFor, int* format = nullptr);
    // The decoder Reload uses (the series' image loader installs its own);
    // an empty function restores DecodeImageFile.
    using ReloadDecoder = std::function<FIBITMAP*(const QString& path, float* previewLuminance)>;
    static void SetReloadDecoder(ReloadDecoder decoder);

    // ---- metadata -------------------------------------------------------------------
    // The EXIF record: per FreeImage metadata model its title and its HTML
    // table, read from the file on first use.
    struct SExifRecord {
        const QMap<unsigned int, QString>* pTitles;
        const QMap<unsigned int, QString>* pTables;
    };
    SExifRecord GetExif();
    void LoadExif();
    void ParseExif(FIBITMAP* bitmap);
    void ParseMetadata(FIBITMAP* bitmap, const char* title, int model);
    void SetDateTime(FIBITMAP* bitmap);
    QString GetGPSNSvalue() const;
    QString GetGPSWEvalue() const;
    void SetCameraMaker(const QString& s) { m_sCameraMaker = s; }
    void SetCameraModel(const QString& s) { m_sCameraModel = s; }
    void SetDateTimeString(const QString& s) { m_sDateTime = s; }
    void SetDateTimeOriginalString(const QString& s) { m_sDateTimeOriginal = s; }
    void SetISOSpeedRatings(int v) { m_iISOSpeedRatings = v; }
    void SetExposureTime(float v) { m_fExposureTime = v; }
    void SetGPSData(const QString& latitudeRef, const QString& longitudeRef, const QString& latitude,
                    const QString& longitude);
    // Seconds since 1980-01-01 00:00:00 of an EXIF date text
    // ("YYYY:MM:DD hh:mm:ss"); -1 when the date is outside 1980..2054 or the
    // month outside 1..12.
    static int64_t DateTimeSeconds(const QString& text);
    // The shown form of an EXIF exposure time text and its value in seconds.
    static QString ShutterDisplay(const QString& value, float* seconds);

    // ---- pictures and edits ------------------------------------------------------
    QPixmap CreatePixmapFromWeightmap(int w, int h);
    void ReExpose(float value);
    bool Synthetic(const CExposure* source, float value);
    void RecalcPreview();
    // The preview manual map reduced from the full-size one (a zero map
    // gives a zero preview and is not written). Nothing without both maps.
    void RecalcPreviewManualMap();
    void Flip();
    void Mirror();
    void RotateLeft();
    void RotateRight();
    void Resize(int x1, int y1, int x2, int y2, bool updatePreview);
    // Gives the preview picture and both preview weight maps back (a series
    // that merges at full size only); the full-size ones stay.
    void ReleasePreviews();

    // ---- development on load -------------------------------------------------------
    void ReExposeRAWPrv(float previewLuminance);
    void PrepareOptimizeLights();
    void PrepareAutomaticBW();
    void PrepareByImageType(int type);

    // The size selected by the preview mode for the weight maps.
    unsigned short* ModeAWeight() const;
    short* ModeMWeight() const;

    QString m_sFilePath;
    QString m_sFileName;
    QMap<unsigned int, QString> m_mapExifTitles;
    QMap<unsigned int, QString> m_mapExifTables;
    bool m_bExifLoaded;
    float m_fAvgLuminance;
    float m_fGlobalWeight;
    int64_t m_iDateTime;
    int m_iISOSpeedRatings;
    QString m_sCameraMaker;
    QString m_sCameraModel;
    float m_fExposureTime;
    QString m_sGPSLatitudeRef;
    QString m_sGPSLongitudeRef;
    QString m_sGPSLatitude;
    QString m_sGPSLongitude;
    QString m_sDateTime;
    QString m_sDateTimeOriginal;
    unsigned short* m_pusAWeight;
    short* m_psMWeight;
    unsigned short* m_pusAWeightPrev;
    short* m_psMWeightPrev;
    bool m_bMWeightCleared;
    // Whether the manual maps may hold anything but zeros: set by whatever
    // paints them (brush, de-ghosting, a loaded project), cleared with them.
    // Maps without painting are neither read nor written (a merge reads a
    // shared zero map in their place), so their fresh pages never become
    // resident: a long series would otherwise hold a full-size map per
    // exposure that says nothing.
    bool m_bMWeightPainted;
    bool m_bMaster;
    bool m_bDark;
    bool m_bFlat;
    bool m_bActive;
    bool m_bSynthetic;
    float m_fExposureValue;
    bool m_bSyntheticPreview;

protected:
    // Posts "file name: text" (text translated in the context "IExposure").
    void PostFileMessage(unsigned category, const char* text, unsigned level) const;
    // The preview size of the current full size under the engine's budget.
    void ComputePreviewSize(float megapixels);
    // Releases both pictures and both automatic weight maps.
    void ReleasePicturesAndAutomaticMaps();
    // The average luminance of the full picture (0 when there is none).
    float MeasureFullLuminance() const;
    // Runs a kernel on the full picture in place (6 bytes per pixel, no
    // progress category).
    void RunKernelOnFull(const char* name, struct MP_Params* params);
};
