// What the post-processing passes read from the windows around them: the
// post-processing dock (filter catalogue, film-type, optimiser, selective
// painting and colour-space areas), the main window and its image preview, the
// settings store, the selective painter and the stencil painter. The model layer does not know those windows; each is reached
// through a small interface with one process-wide instance that the window
// installs when it is created and removes when it goes. Without an installed
// instance every question gets the answer of "that window does not exist":
// neutral values, nothing shown, nothing painted.
//
// All services are used on the GUI thread, one processing pass at a time.
#pragma once

#include <QSize>
#include <QString>
#include <QVector>

#include <array>

#include "painting/MP_calc_sepa_stencil.h"

// Number of values of one film-type record, in the order "gradation",
// "brightness", "contrast", "denoisesharp", "saturation", "temperature",
// "grainstrength", "grainsize", "pal_red", "pal_ora", "pal_yel", "pal_grn",
// "pal_cya", "pal_blu", "pal_pur", "pal_mag", "infrared".
constexpr int kFilmTypeValueCount = 17;
using SFilmTypeValues = std::array<float, kFilmTypeValueCount>;

// The optimiser's five steps, each with a button, a learned offset and a
// slider in the dock's optimiser area.
enum EOptimizerStep {
    eOptimizerDeNoise = 0,
    eOptimizerTonwert = 1,   // tonal value (gamma)
    eOptimizerKlarheit = 2,  // clarity (local contrast)
    eOptimizerColor = 3,
    eOptimizerScharf = 4,    // sharpness
    eOptimizerStepCount = 5
};

// The post-processing dock with its filter catalogue and assistant areas.
struct IPostProcessingDockService {
    virtual ~IPostProcessingDockService() = default;

    // Whether the dock exists. Without it presets are read without a
    // catalogue check and the film-type choice is left as the preset holds it.
    virtual bool Exists() const { return false; }
    // Whether the dock's operator catalogue lists the kernel name.
    virtual bool IsKernelInWidgetList(const QString& kernel) const
    {
        (void)kernel;
        return true;
    }

    // Film-type area: the selected film type (0 = none) and the intensity and
    // grain sliders as fractions 0..1.
    virtual int FilmTyp() const { return 0; }
    virtual float FilmIntensity() const { return 0.0f; }
    virtual float FilmGrain() const { return 0.0f; }
    // The record of film type `index` of the dock's film-type table; false
    // (values untouched) for an index outside the table. The default answers
    // from the process-wide table of PostProcessingServices::SetFilmTypeTable.
    virtual bool GetFilmTypeValues(int index, SFilmTypeValues& values) const;

    // Optimiser area: the type (0..7), the five step buttons and their learned
    // offsets.
    virtual int OptimizerType() const { return 0; }
    virtual bool OptimizerButton(EOptimizerStep step) const
    {
        (void)step;
        return false;
    }
    virtual float OptimizerOffset(EOptimizerStep step) const
    {
        (void)step;
        return 0.0f;
    }
    // Show a measured strength on a step's slider.
    virtual void SetOptimizeDenoiseSliderValueF(float value) { (void)value; }
    virtual void SetOptimizeGammaSliderValueF(float value) { (void)value; }
    virtual void SetOptimizeContrastSliderValueF(float value) { (void)value; }
    virtual void SetOptimizeColorSliderValueF(float value) { (void)value; }
    virtual void SetOptimizeSharpenSliderValueF(float value) { (void)value; }

    // The selective-painting area's optimiser toggle ("tooltip
    // SelectivePainter Optimizer an/aus"): true runs selective painting before
    // the optimiser's second pass.
    virtual bool SelectivePainterOptimizerOn() const { return false; }
    // The colour-space adaption area's show button (luminance-weight view).
    virtual bool ShowColorSpaceAdaption() const { return false; }
    // The filter stack's position picker.
    virtual bool HasPositionPicker() const { return false; }
    virtual void UpdatePositionPicker() {}

    // Colour-tones area: the colour at the area's angle on a six-sector
    // colour wheel and the colour of the complementary angle (outputs that
    // are null are skipped). Without the dock: angle 0, red and cyan.
    virtual void GetColorTonesColors(float* r1, float* g1, float* b1, float* r2, float* g2, float* b2) const;
    // Raises each component to the power p + 0.01 and scales the vector to
    // length 1 (a length below 0.001 counts as 0.001); null outputs skipped.
    virtual void SaturateColorTones(float r, float g, float b, float p, float* ro, float* go, float* bo) const;
};

// The main window, its image preview and its usage statistics.
struct IPostProcessingMainWindowService {
    virtual ~IPostProcessingMainWindowService() = default;
    virtual void FitToScreenOnFirstCalculation() {}
    // Marks the project as changed (save action, change counter, timeline
    // selection, window title) without touching the refresh button.
    virtual void MarkProjectChanged() {}
    // HDRImagePreview::SetRefreshButtonEnabled: with true marks the project
    // as changed and enables the preview's refresh button.
    virtual void SetRefreshButtonEnabled(bool enabled) { (void)enabled; }
    virtual void SetNextRefreshButtonEnabledIgnore(bool ignore) { (void)ignore; }
    // The current series' HDR result (preview or full size by the preview
    // mode); null and 0 x 0 without a series.
    virtual unsigned short* GetActualHDRBuffer(int* width, int* height)
    {
        if (width) *width = 0;
        if (height) *height = 0;
        return nullptr;
    }
    // Usage statistics (none without a main window).
    virtual bool HasStatistics() const { return false; }
    virtual void HandleStatisticValue(const QString& key, int value)
    {
        (void)key;
        (void)value;
    }
};

// The settings store's luminance-weight options.
struct IPostProcessingOptionsService {
    virtual ~IPostProcessingOptionsService() = default;
    // The option that takes the luminance weights from the picture.
    virtual bool LuminanceFromPicture() const { return false; }
    // Passes the options window's weight sliders to the engine; without the
    // options window the engine's weights stay as they are.
    virtual void SetLuminanceRGBBySliderValues() {}
};

// The selective painter and the stencil painter.
struct IPostProcessingPaintService {
    virtual ~IPostProcessingPaintService() = default;
    // Applies the painted masks' local effects to `buffer` (destination and
    // source) of the given size, with `hdr` (hdrWidth x hdrHeight, may be
    // null) as the HDR source and the brush position cleared.
    virtual void CalcSPEffects(unsigned short* buffer, QSize size, unsigned short* hdr, int hdrWidth, int hdrHeight)
    {
        (void)buffer;
        (void)size;
        (void)hdr;
        (void)hdrWidth;
        (void)hdrHeight;
    }
    // The stencil painter's raw data: the count and five arrays of 200 values
    // in the painter's raw order - destination x, destination y, source x,
    // source y, radius - which the pass reorders for the copy (null arrays and
    // count 0 without a stencil painter).
    virtual int GetStencilRawData(const float* arrays[5]) const
    {
        for (int i = 0; i < 5; ++i) arrays[i] = nullptr;
        return 0;
    }
    // One clone-stencil copy for each of the count entries (a1, a2, a4, a5 in
    // 0..1); source and destination may be the same picture.
    virtual void StencilCopyAll(int count, const float* a1, const float* a2, const float* a3, const float* a4,
                                const float* a5, int width, int height, unsigned short* source,
                                unsigned short* destination)
    {
        MP_UI_StencilCopyAll(count, a1, a2, a3, a4, a5, width, height, destination, source);
    }
};

namespace PostProcessingServices {
// The installed instances, or the neutral defaults when none is installed.
IPostProcessingDockService& Dock();
IPostProcessingMainWindowService& MainWindow();
IPostProcessingOptionsService& Options();
IPostProcessingPaintService& Paint();

// Install (or with null remove) an instance; the caller keeps ownership.
// Each returns the instance installed before (null: none).
IPostProcessingDockService* SetDock(IPostProcessingDockService* service);
IPostProcessingMainWindowService* SetMainWindow(IPostProcessingMainWindowService* service);
IPostProcessingOptionsService* SetOptions(IPostProcessingOptionsService* service);
IPostProcessingPaintService* SetPaint(IPostProcessingPaintService* service);

// The film-type table that the default GetFilmTypeValues answers from (index
// 0 is "no film type"); empty until someone fills it.
void SetFilmTypeTable(const QVector<SFilmTypeValues>& table);
const QVector<SFilmTypeValues>& FilmTypeTable();
}  // namespace PostProcessingServices
