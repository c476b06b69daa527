// What the post-processing dock needs of the windows around it that are not
// written yet: the settings store's safety-question box, the add-on table,
// the presets dock, the main window's preview switches, the geometry
// painter, the texture chooser, the variant browser and the stencil painter.
// Each is a small interface with the neutral answers of "that window does
// not exist"; the window that owns the real thing installs its own instance.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class HDRPositionPicker;
class HDRSlider;
class IStencilStore;

struct IPostProcessingDockEnvironment {
    virtual ~IPostProcessingDockEnvironment() = default;

    // The settings store's "Sicherheitsabfragen immer anzeigen" (checked).
    virtual bool AskForConfirmation() const { return true; }
    // Add-on i's catalogue file name and validity (none installed).
    virtual QString AddonGetXmlName(int i) const
    {
        (void)i;
        return QString();
    }
    virtual bool AddonIsValid(int i) const
    {
        (void)i;
        return false;
    }
    // The main window's per-user folder (ends with a separator); empty: none.
    virtual QString UserPath() const { return QString(); }
    // The main window makes the dock its current workflow step.
    virtual void HighlightDock() {}
    // The preview mode and its toggle button.
    virtual bool PreviewMode() const { return true; }
    virtual void TogglePreviewMode() {}
    // Marks the result as changed (refresh action, change count, title).
    virtual void MarkResultChanged() {}
    // The project's modified state and change count, taken before a run
    // that may end where it began and then given back.
    struct SProjectMark {
        bool bModified = false;
        int iChanges = 0;
    };
    virtual SProjectMark ProjectMark() const { return {}; }
    virtual void RestoreProjectMark(const SProjectMark& mark) { (void)mark; }
    // The image preview's overlay text.
    virtual void SetDisplayText(const QString& text) { (void)text; }
    // Usage counters.
    virtual void HandleStatisticValue(const QString& key, int value)
    {
        (void)key;
        (void)value;
    }
    // The main window's current result buffer (16-bit RGB) and size.
    virtual unsigned short* GetActualResultBuffer(int* width, int* height)
    {
        *width = 0;
        *height = 0;
        return nullptr;
    }
    // The presets dock.
    virtual void StopAllPreviews() {}
    virtual void SetAllGreyScale(float hue, float intensity)
    {
        (void)hue;
        (void)intensity;
    }
    virtual void SetAllFilmTypes(int type) { (void)type; }
    virtual void SetAllStructureData(int type, float smooth, float v1, float v2, float v3, float v4, bool show,
                                     int c1, int c2, int c3, int c4)
    {
        (void)type, (void)smooth, (void)v1, (void)v2, (void)v3, (void)v4, (void)show;
        (void)c1, (void)c2, (void)c3, (void)c4;
    }
    // Restarts the preset previews; with true the selected tile at once.
    virtual void CreateAllPreviews(bool onlySelected) { (void)onlySelected; }
    // The options window's "luminance/auto" and "luminance/perpixel".
    virtual void SetLuminanceAutoMode(bool automatic, bool perPixel) { (void)automatic, (void)perPixel; }
    // The options window's "leave the preview mode for the point of interest".
    virtual bool AutoPOIFullsize() const { return false; }
    // Scrolls the image view to a relative picture position.
    virtual void MovePreviewTo(float x, float y) { (void)x, (void)y; }
    // Whether the mouse is over the image view's picture.
    virtual bool MouseOverPicture() const { return false; }
    // The merged picture before post-processing and the shown post-processed
    // one (16-bit RGB); null and 0 x 0 when missing.
    virtual unsigned short* GetActualHDRBuffer(int* width, int* height)
    {
        *width = 0;
        *height = 0;
        return nullptr;
    }
    virtual unsigned short* GetActualPPBuffer(int* width, int* height)
    {
        *width = 0;
        *height = 0;
        return nullptr;
    }
    // With a series loaded: remembers its state and copies the operator
    // dock's kernel and values into it.
    virtual void PrepareSeriesFromOperatorDock() {}
    // Recomputes the merged picture of the current series.
    virtual void UpdateHDRForced() {}
    // Merges the current series again when its inputs changed (nothing
    // without a series).
    virtual void UpdateHDRIfChanged() {}
    // The geometry painter, run modally on the picker; true unless rejected.
    virtual bool EditGeometry(HDRPositionPicker* picker, const QString& title)
    {
        (void)picker;
        (void)title;
        return false;
    }
    // The texture chooser: the chosen index, or the slider's current one.
    virtual int ChooseTexture(HDRSlider* slider);
    // The variant browser: images of 8-bit RGB (width x height x 3) with
    // names; the chosen variant, -1 for none, -2 closed from outside.
    virtual int BrowseVariants(const std::vector<std::vector<unsigned char>>& images, int width, int height,
                               const QStringList& names)
    {
        (void)images;
        (void)width;
        (void)height;
        (void)names;
        return -1;
    }
    // The stencil painter's table (null: no stencil painter).
    virtual IStencilStore* StencilPainter() { return nullptr; }
    // The stencil painter, run modally on the shown post-processed picture;
    // true unless it was closed by the program (nothing without one).
    virtual bool EditStencils() { return false; }
    // The animation exports of the web animation area (no main window: nothing).
    virtual void CalcWebAnim(bool metadata, int unused, int quality, int width, int focal, int light, int rotation,
                             int stereo, const QString& author, const QString& title)
    {
        (void)metadata, (void)unused, (void)quality, (void)width, (void)focal, (void)light, (void)rotation;
        (void)stereo, (void)author, (void)title;
    }
    virtual void CalcVideoAnim(bool metadata, int unused, int quality, int width, int focal, int light, int rotation,
                               int stereo, const QString& author, const QString& title)
    {
        (void)metadata, (void)unused, (void)quality, (void)width, (void)focal, (void)light, (void)rotation;
        (void)stereo, (void)author, (void)title;
    }
    // Before the selective painter (true) or the stencil window (false)
    // opens: an undo point while the settings store asks for one there
    // (nothing without a main window).
    virtual void AutoUndoBeforeTool(bool selectivePainter) { (void)selectivePainter; }
    // Runs the selective painter window on the shown result; false when it
    // could not open or the program closed it (no main window: false).
    virtual bool RunSelectivePainter() { return false; }
};

namespace PostProcessingDockEnvironment {
// The installed environment, or the neutral default.
IPostProcessingDockEnvironment& Get();
// Installs (null removes) an environment; returns the previous one.
IPostProcessingDockEnvironment* Set(IPostProcessingDockEnvironment* environment);
}  // namespace PostProcessingDockEnvironment
