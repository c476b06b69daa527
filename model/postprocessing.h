// One post-processing preset: an ordered chain of effect operators (the tone
// mapping among them), each with its parameter values, the preset's names, and
// the assistant values that the processing pass reads at run time. A preset is
// stored as an INI file (ToSettings / FromSettings).
//
// The processing pass (Process) runs the chain in place on one of two static
// 16-bit RGB result buffers shared by all presets: the main buffer and the
// preview buffer of the gallery tiles. InitBuffer fills a buffer from a
// series' result; CreatePixmap and CreateHistogram turn it into pictures.
// Around the chain the pass runs the film-type pass, the optimiser passes,
// selective painting and clone stencils.
//
// Threading: GUI thread only; one pass at a time (the buffers and the engine
// state the pass uses are process-wide).
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <cstdint>

#include "core/MP_params.h"

class CExposureSeries;

// Kinds of a parameter (SParameter::eType).
enum EParameterType {
    ePARAM_SLIDER = 0,
    ePARAM_POSITION = 1,
    ePARAM_SPLINE = 2,
    ePARAM_COLOR = 3,
    ePARAM_LINE = 4,
    ePARAM_LAYER = 5,
    ePARAM_GEO = 6
};

// One parameter of an operator: its kind and 256 values.
struct SParameter {
    int eType = ePARAM_SLIDER;
    float pfValues[MP_MAX_PARAMETERSETS] = {};
};

// One operator of a chain (and an entry of the dock's operator catalogue).
struct SOperator {
    QString sKernel;          // "Kernel": the effect kernel that runs the operator
    uint32_t uiId = 0;        // OperatorId of the kernel name (not stored)
    QString sName;            // the catalogue's operator name (not stored; filled by the dock)
    int eType = 0;            // "eType": the operator's category
    bool bActive = true;      // "bActive"
    int iprecalcSmooth = 0;   // "iprecalcSmooth": above 0 a smoothing pre-pass runs first
    bool bReadBWPoint = false;  // "bReadBWPoint": the block gets the luminance minimum and maximum
    bool bCalcBW = false;     // "bCalcBW": a black and white point pass runs after the operator
    bool bCalcGradation = false;  // "bCalcGradation": stored and read only
    bool bPano = false;       // the catalogue's panorama flag (not stored)
    // Parameter k is row k of the kernel's parameter matrix; the matrix has
    // MP_MAX_PARAMETER rows, so only the first MP_MAX_PARAMETER reach a kernel.
    QVarLengthArray<SParameter, 256> vParameters;
};

class CPostProcessing {
public:
    CPostProcessing();
    virtual ~CPostProcessing();
    CPostProcessing(const CPostProcessing&) = delete;
    CPostProcessing& operator=(const CPostProcessing&) = delete;

    // ---- names and assistant values --------------------------------------------------
    void SetSettingsPath(QString const& path);
    void SetCategory(QString const& category);
    void SetDisplayName(QString const& name);
    void SetGreyScaleColor(float value);
    void SetGreyScaleSaturation(float value);
    float GetGreyScaleColor() const;
    float GetGreyScaleSaturation() const;
    void SetFilmTyp(int type);
    // Copies the film-type choice of the dock's film-type area (nothing when
    // the dock does not exist).
    void SetProcessData();
    void SetStructureData(int type, float v0, float v1, float v2, float v3, float v4, bool show, int c0, int c1,
                          int c2, int c3);
    void SetAccordingExposureSeries(CExposureSeries* series);
    // The name in the interface language (factory presets) or as stored.
    QString GetDisplayName() const;
    QString GetDisplayNameWithCategory() const;
    // Layer icon of the operator at `row`: 0/1 layer (normal / other blend),
    // +2 with shapes, 4 no layer and no shapes (also outside the chain).
    int GetLayerIconIndex(int row);

    // ---- preset file --------------------------------------------------------------------
    void ToSettings(bool toUser);
    void ToSettings(QString const& path, bool toUser);
    // False when an operator was dropped because the catalogue lacks its kernel.
    bool FromSettings();
    // Appends the operators of another preset file to the chain.
    void FromSettings(QString const& path);

    // ---- processing pass ------------------------------------------------------------------
    // Fills the main (preview false) or preview buffer with the source scaled
    // to fit the target. 0, or -1 when the buffer cannot be allocated (the
    // failure is reported through the progress service; the buffer is then
    // null).
    static int InitBuffer(unsigned short* source, QSize const& sourceSize, QSize const& targetSize, bool preview);
    // Runs the preset on the main or preview buffer. 0, or -1 when that
    // buffer does not exist.
    int Process(unsigned int referenceWidth, unsigned int referenceHeight, bool preview);
    static unsigned short* GetBuffer();
    static QSize GetBufferSize();
    static unsigned short* GetPreviewBuffer();
    static QSize GetPreviewBufferSize();
    static void DeleteBuffer();
    static QPixmap CreatePixmap(bool backgroundColor, bool preview);
    static QPixmap CreateHistogram(int width, int height, bool s1, bool s2, bool s3, bool s4, bool s5);

    void AddCancelRequestToBuffer(unsigned short* buffer, int width, int height);
    void ProcessSelectivePainter(unsigned short* buffer, QSize size);
    bool IsMainKernelNeeded(SOperator const& op) const;
    bool IsNextKernelCPU(unsigned int index) const;
    bool IsLastKernelCPU(unsigned int index) const;

    // ---- film type pass (postprocessing_film.cpp) ----------------------------------------
    // Applies the look of film type m_iFilmTyp at m_fFilmIntensity, and the
    // grain m_fFilmGrain, in place. 0, also for film type 0 (nothing to do);
    // -1 with the picture unchanged when there is no picture or the film type
    // is not in the film-type table (a line on standard output says which).
    int ProcessFilmType(unsigned int referenceWidth, unsigned int referenceHeight, bool preview,
                        unsigned short* buffer, QSize size);
    // Reads a film-type table file into the process-wide film-type table
    // (PostProcessingServices::SetFilmTypeTable). Returns the number of films,
    // or -1 when the file cannot be opened or is not well-formed: the table is
    // then empty and "ERROR in filmtypes.xml: ..." goes to standard output.
    // While that table is empty, the film-type pass reads FilmTypeTablePath()
    // itself when it needs a film.
    // With `rows`, also the list's rows in file order: each film's name, and
    // for a separator (a name containing "Separator") the name with
    // `separator` set; separators take no film index.
    struct SFilmTypeRow {
        QString name;
        bool separator = false;
    };
    static int LoadFilmTypeTable(QString const& path, QVector<SFilmTypeRow>* rows = nullptr);
    // The installation's table: "filmtypes.xml" in its settings folder.
    static QString FilmTypeTablePath();

    // ---- optimiser passes (postprocessing_optimise.cpp) ----------------------------------
    // The de-noise step (pass 1) and the tonal value, clarity, colour and
    // sharpness steps (pass 2), in place, as the dock's optimiser area
    // switches them on. 0, or -1 (nothing done) without a picture.
    int ProcessOptimizerPass1(unsigned int referenceWidth, unsigned int referenceHeight, bool quiet,
                              unsigned short* buffer, QSize size);
    int ProcessOptimizerPass2(unsigned int referenceWidth, unsigned int referenceHeight, bool quiet,
                              unsigned short* buffer, QSize size);

    // ---- colour tones, documents and emotion passes (postprocessing_tones.cpp) ------------
    // Each turns a few assistant values into a fixed series of kernel runs,
    // in place on the 16-bit RGB buffer; a null buffer or a side of 0 or less
    // does nothing.
    // Tones the picture with the dock's tone colour and its complement along
    // tone curve `mode` (1 to 8; any other mode does nothing).
    void ProcessColorTones(unsigned int referenceWidth, unsigned int referenceHeight, bool unused,
                           unsigned short* buffer, QSize size, int mode, float intensity, float saturation);
    // Horizon D1, perspective D2..D4 (0.5 neutral), softening D5, white
    // balance D6, contrast D7 (0 off), erosion D8 (0.5 neutral), detail D9,
    // sharpening D10 (0 off); progress in category 21.
    void ProcessDocuments(unsigned int referenceWidth, unsigned int referenceHeight, bool preview,
                          unsigned short* buffer, QSize size, float D1, float D2, float D3, float D4, float D5,
                          float D6, float D7, float D8, float D9, float D10);
    // Seven mood axes, 0.5 neutral; progress in category 20.
    void ProcessEmotion(unsigned int referenceWidth, unsigned int referenceHeight, bool preview,
                        unsigned short* buffer, QSize size, float E1, float E2, float E3, float E4, float E5,
                        float E6, float E7);
    // Writes the eight values into values 0..7 of the row (its first shape).
    static void SetGeometryToParams(MP_Params* params, int row, float kind, float halfWidth, float halfHeight,
                                    float edge, float shape, float opacity, float centreX, float centreY);
    // Clears the row and, for modes 1 to 7, writes one shape of the size.
    static void SetGeometryModeToParams(MP_Params* params, int row, int mode, float size);

    // ---- members ----------------------------------------------------------------------------
    QVector<SOperator> m_vOperators;
    QString m_sDisplayName;
    QString m_sCategory;
    QString m_sSettingsPath;
    bool m_bAppendMode;
    bool m_bRecalcRequested;
    bool m_bModified;
    bool m_bAssistantModified;
    uint32_t m_uiTimeStamp;
    float m_fGreyScaleColor;
    float m_fGreyScaleSaturation;
    int m_iStructureType;
    float m_fStructureValues[5];
    int m_iStructureColors[4];
    bool m_bShowStructure;
    int m_iFilmTyp;
    float m_fFilmIntensity;
    float m_fFilmGrain;
    CExposureSeries* m_pAccordingExposureSeries;
    QString m_sSearchTagDisplay;
    QString m_sSearchTag;
    // Set by a gallery tile's reset: the main window makes the preset current
    // at its next update even when only a thumbnail was asked for, then
    // clears it.
    bool m_bForceCurrent;

    // The result buffers (16-bit RGB, rows without gaps) and their sizes.
    static unsigned short* _s_pusBuffer;
    static QSize _s_Size;
    static unsigned short* _s_pusPreviewBuffer;
    static QSize _s_PreviewSize;

    // Fills the parts every pass's kernel block shares: a zeroed block with
    // the preview scaling factor of (width, height) against the reference
    // size, the engine's luminance weights, kernel exponent and loop step.
    static void InitKernelParams(MP_Params& params, unsigned int referenceWidth, unsigned int referenceHeight,
                                 int width, int height);
    // Writes the pass's header line ("title" + blank + dashes up to 67
    // characters) to standard output.
    static void WriteHeaderLine(const char* title);

private:
    void ProcessChain(unsigned short* buffer, int width, int height, unsigned int referenceWidth,
                      unsigned int referenceHeight, bool preview, unsigned short* sourceCopy);
};
