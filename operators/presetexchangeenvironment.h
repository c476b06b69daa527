// What the presets dock's exchange commands (import, export, gallery page)
// and the preset combiner need of the windows above them: the folders to
// start the file dialogs in, the current result picture and the result
// writer, the master exposure's camera data and the product's texts. The
// defaults answer "no main window": no folders, no series, nothing written.
// The main window installs its own instance.
#pragma once

#include <QString>

struct IPresetExchangeEnvironment {
    virtual ~IPresetExchangeEnvironment() = default;

    // The settings store's presets folder (empty: not set).
    virtual QString PresetsFolder() const { return QString(); }
    // The workflow's remembered "lastDialogPath".
    virtual QString LastDialogPath() const { return QString(); }
    // A series with a master exposure is loaded.
    virtual bool HasSeries() const { return false; }
    // The tone-mapped HDR result and the current post-processing result:
    // 16-bit RGB, null and 0 x 0 when there is none.
    virtual unsigned short* HDRBuffer(int& width, int& height)
    {
        width = height = 0;
        return nullptr;
    }
    virtual unsigned short* ResultBuffer(int& width, int& height)
    {
        width = height = 0;
        return nullptr;
    }
    // Writes a picture through the result writer (quality 100: the settings
    // store's JPEG options); true when the file was written.
    virtual bool SaveImage(const QString& path, unsigned short* buffer, int width, int height)
    {
        (void)path;
        (void)buffer;
        (void)width;
        (void)height;
        return false;
    }
    // The master exposure's camera model and ISO speed (empty / 0: unknown).
    virtual QString CameraModel() const { return QString(); }
    virtual int IsoSpeed() const { return 0; }
    // Product texts of the page title; the translations in "Program".
    virtual QString VersionName() const;
    virtual QString VersionPro() const;
    // Processes pending events once (the gallery lets the preview repaint and
    // Escape through after each picture).
    virtual void ProcessEvents();
};

namespace PresetExchangeEnvironment {
IPresetExchangeEnvironment& Get();
// Installs (null removes) an environment; returns the previous one.
IPresetExchangeEnvironment* Set(IPresetExchangeEnvironment* environment);
}  // namespace PresetExchangeEnvironment
