// What the image preview and its docks need of the main window and of the
// windows above this library (the post-processing dock, its position picker,
// the undo timeline, the usage statistics). The views do not know those
// windows; the main window installs one instance of this interface when it
// builds the preview and removes it when it goes. Without an installed
// instance every call gets the answer of "that window does not exist": no
// picking, no magnifier dock, no statistics, empty pictures, and the
// main-window operations do nothing.
//
// Everything here runs on the GUI thread.
#pragma once

#include <QPixmap>
#include <QString>

struct IImagePreviewHost {
    virtual ~IImagePreviewHost() = default;

    // The mode toggles of the view toolbar: the main window stores the mode
    // (and recomputes) before the preview updates its own buttons.
    virtual void previewModeToggled(bool on) { (void)on; }
    virtual void realTimeModeToggled(bool on) { (void)on; }
    // The refresh button: recompute what it stands for.
    virtual void refreshClicked() {}
    // The picture tools of the extra-tools group.
    virtual void OnImageCrop() {}
    virtual void Mirror() {}
    virtual void Flip() {}
    virtual void RotateLeft() {}
    virtual void RotateRight() {}

    // The before picture (held right button) and the current result.
    virtual QPixmap GetSourceImage() { return QPixmap(); }
    virtual QPixmap GetResultImage() { return QPixmap(); }

    // Marks a change of the project: the save-project action is enabled, the
    // change counter rises by 1, above 2 every undo-timeline entry is
    // unselected, and the window title is rebuilt.
    virtual void MarkProjectChanged() {}

    // Usage counters (none without a statistics object).
    virtual bool HasStatistics() const { return false; }
    virtual void HandleStatisticValue(const QString& key, int value)
    {
        (void)key;
        (void)value;
    }

    // The post-processing dock: whether it exists and is shown, and its
    // magnifier, which follows a relative picture position (0..1 each).
    virtual bool HasPostProcessingDock() const { return false; }
    virtual bool IsPostProcessingDockVisible() const { return false; }
    virtual void UpdateRadarLabel(float x, float y)
    {
        (void)x;
        (void)y;
    }

    // The picker mode that owns picking on the preview (4: colour pick);
    // 0 without a picker.
    virtual int PickingMode() const { return 0; }

};

namespace ImagePreviewHost {
// The installed instance, or the neutral default.
IImagePreviewHost& Get();
// Installs (null removes) an instance; the caller keeps ownership. Returns
// the instance installed before (null: none).
IImagePreviewHost* Set(IImagePreviewHost* host);
}  // namespace ImagePreviewHost
