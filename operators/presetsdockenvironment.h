// What the presets dock and its tiles need of the windows around them: the
// settings store's safety-question option, the add-on table and the per-user
// folder. A small interface with the answers of "no such window": questions
// are asked, no add-on is installed, the per-user folder lies in the home
// directory. The main window installs its own instance.
#pragma once

#include <QString>

struct IPresetsDockEnvironment {
    virtual ~IPresetsDockEnvironment() = default;

    // The settings store's "Sicherheitsabfragen immer anzeigen".
    virtual bool AskForConfirmation() const { return true; }
    // Entry i of the 128-entry add-on table holds a loaded add-on.
    virtual bool AddonIsValid(int i) const
    {
        (void)i;
        return false;
    }
    // The preset file-name prefix of add-on i (empty: none).
    virtual QString AddonGetPresetPrefix(int i) const
    {
        (void)i;
        return QString();
    }
    // The per-user folder, ending with "/".
    virtual QString UserPath() const;
};

namespace PresetsDockEnvironment {
// The installed environment, or the neutral default.
IPresetsDockEnvironment& Get();
// Installs (null removes) an environment; returns the previous one.
IPresetsDockEnvironment* Set(IPresetsDockEnvironment* environment);
}  // namespace PresetsDockEnvironment
