/*
 * Builds the default per-user folder and chooses between the installed environment and the neutral
 * one.
 */
#include "presetsdockenvironment.h"

#include <QDir>

QString IPresetsDockEnvironment::UserPath() const { return QDir::homePath() + "/HDR Quorbel 4 Pro/"; }

namespace PresetsDockEnvironment {
namespace {
IPresetsDockEnvironment s_Default;
IPresetsDockEnvironment* s_pInstalled = nullptr;
}  // namespace

IPresetsDockEnvironment& Get() { return s_pInstalled ? *s_pInstalled : s_Default; }

IPresetsDockEnvironment* Set(IPresetsDockEnvironment* environment)
{
    IPresetsDockEnvironment* previous = s_pInstalled;
    // Only the pointer is kept, so the installer removes its environment before destroying it.
    s_pInstalled = environment;
    return previous;
}
}  // namespace PresetsDockEnvironment
