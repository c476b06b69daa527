// Preset files: read, written back, read again, and appended to another
// preset, as the preset list and the append mode do.
#include <QFile>

#include "FuzzSupport.h"
#include "postprocessing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString in = fuzz::ScratchDir() + "/preset.ini";
    const QString out = fuzz::ScratchDir() + "/written.ini";
    QFile::remove(out);
    if (!fuzz::WriteFile(in, data, size))
        return 0;
    {
        CPostProcessing preset;
        preset.SetSettingsPath(in);
        preset.FromSettings();
        (void)preset.GetDisplayName();
        (void)preset.GetDisplayNameWithCategory();
        for (int row = 0; row < preset.m_vOperators.size() + 1; ++row)
            (void)preset.GetLayerIconIndex(row);
        preset.ToSettings(out, false);
        preset.FromSettings(in);  // appended to itself
    }
    {
        CPostProcessing again;
        again.SetSettingsPath(out);
        again.FromSettings();
    }
    return 0;
}
