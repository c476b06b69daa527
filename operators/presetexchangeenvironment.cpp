/*
 * Supplies the default product texts and event handling, and keeps the installed environment,
 * which is borrowed and must outlive its installation.
 */
#include "presetexchangeenvironment.h"

#include <QCoreApplication>

QString IPresetExchangeEnvironment::VersionName() const
{
    // Without a matching translation Qt returns the key itself, "VERSION_NAME".
    return QCoreApplication::translate("Program", "VERSION_NAME");
}

QString IPresetExchangeEnvironment::VersionPro() const { return QCoreApplication::translate("Program", "VERSION_PRO"); }

// Slots may run before this returns, so callers must expect changed state.
void IPresetExchangeEnvironment::ProcessEvents() { QCoreApplication::processEvents(); }

namespace {
IPresetExchangeEnvironment s_default;
IPresetExchangeEnvironment* s_installed = nullptr;
}  // namespace

namespace PresetExchangeEnvironment {
IPresetExchangeEnvironment& Get() { return s_installed ? *s_installed : s_default; }
IPresetExchangeEnvironment* Set(IPresetExchangeEnvironment* environment)
{
    IPresetExchangeEnvironment* previous = s_installed;
    s_installed = environment;
    return previous;
}
}  // namespace PresetExchangeEnvironment
