// What the batch window needs of the windows around it that its library does
// not know: the settings store's two batch check boxes and default folders,
// the last folder of a folder dialog, the post-processing dock's structure
// type and optimizers, the RAW development window, the luminance weights of
// the settings store and the usage counters. The main window installs one
// when it builds the window; without one every question gets a neutral
// answer and every change does nothing.
//
// GUI thread only.
#pragma once

#include <QString>

struct IBatchEnvironment {
    virtual ~IBatchEnvironment() = default;

    // The settings store's "Unterordner einbeziehen" and "automatisch mit dem
    // zuletzt genutzten Verzeichnis starten" for the batch and the browser.
    virtual bool RecursiveDefault() const { return false; }
    virtual bool AutoLoadLastFolder() const { return false; }
    // The settings store's series folder (kind 1) and results folder (kind 3):
    // the folder when it exists, empty when none is set.
    virtual QString DefaultFolder(int kind) const
    {
        (void)kind;
        return QString();
    }
    // "lastDialogPath" of "lastsaveformat.ini".
    virtual QString LastDialogFolder() const { return QString(); }
    virtual void SetLastDialogFolder(const QString& folder) { (void)folder; }

    // The post-processing dock's structure type (0..10) and its optimizers.
    virtual int StructureType() const { return 0; }
    virtual void SetStructureType(int type) { (void)type; }
    virtual void RememberOptimizers() {}
    virtual void RecoverOptimizers() {}
    virtual void SetAllOptimizers(bool active) { (void)active; }

    // Shows the RAW development window on top of the batch window.
    virtual void ShowRawDevelopment() {}
};
