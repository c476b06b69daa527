// A series' project keys with their side files (see FuzzSupport.h for the
// input's layout), read as a project is opened; a project that loads is
// written again.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include "FuzzSupport.h"
#include "core/MP_settings.h"
#include "exposureseries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int round = 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = fuzz::ScratchDir() + "/data";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // A new keys file each round: QSettings caches files by name.
    const QString ini = fuzz::ScratchDir() + QString("/project%1.ini").arg(round++ % 2);

    std::vector<fuzz::Section> sections;
    const QByteArray keys = fuzz::SplitSections(input, &sections);
    static const QRegularExpression name("^(CMap|MWMap)\\d{4}\\.dat$");
    for (const fuzz::Section& s : sections)
        if (name.match(s.name).hasMatch())
            fuzz::WriteFile(folder + "/" + s.name, s.bytes);
    fuzz::ResetEngine();
    MP_UI_SetBufferCompressionMode(keys.startsWith("#deflate") ? 1 : 0);
    fuzz::WriteFile(ini, keys);
    {
        QSettings settings(ini, QSettings::IniFormat);
        CExposureSeries series;
        series.LoadProject(settings, folder);
        if (!series.m_vExposures.isEmpty()) {
            const QString again = fuzz::ScratchDir() + "/saved";
            QDir().mkpath(again);
            QSettings saved(fuzz::ScratchDir() + "/saved.ini", QSettings::IniFormat);
            series.SaveProject(saved, again);
        }
    }
    QFile::remove(ini);
    return 0;
}
