// The selective painter's part of a project: its INI file and its mask and
// picture files (see FuzzSupport.h for the input's layout; a first line
// "#deflate" turns the buffer compression on for the save), read as a
// project is opened, written again when they loaded and read back.
#include <QDir>
#include <QRegularExpression>
#include <QSettings>

#include <vector>

#include "BufferFrame.h"
#include "FuzzSupport.h"
#include "SePa_Document.h"
#include "SePa_ProjectPart.h"
#include "core/MP_settings.h"
#include "project.h"

namespace {

constexpr int kW = 24, kH = 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    fuzz::InstallQuietPainter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int round = 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString base = fuzz::ScratchDir() + QString("/painter%1").arg(round++ % 2);
    QDir(base).removeRecursively();
    const QString dataFolder = base + "/data";
    const QString folder = dataFolder + "/" + CSePa_Document::STR_DIR_NAME;
    QDir().mkpath(folder);

    std::vector<fuzz::Section> sections;
    const QByteArray keys = fuzz::SplitSections(input, &sections);
    static const QRegularExpression name("^[A-Za-z]{1,40}\\d{2}\\.dat$");
    for (const fuzz::Section& s : sections)
        if (name.match(s.name).hasMatch())
            fuzz::WriteFile(folder + "/" + s.name, s.bytes);
    fuzz::WriteFile(CSePa_Document::SettingsFilepath(folder), keys);
    fuzz::ResetEngine();
    MP_UI_SetBufferCompressionMode(keys.startsWith("#deflate") ? 1 : 0);

    std::vector<unsigned short> hdr(size_t(kW) * kH * 3), source(hdr.size());
    for (size_t i = 0; i < hdr.size(); ++i) {
        source[i] = (unsigned short)(i * 2654435761u >> 9);
        hdr[i] = (unsigned short)(source[i] / 2 + 1000);
    }
    CSePa_Document document;
    document.SetImages(Helper::SImageMetric(hdr.data(), Helper::CSize(kW, kH)),
                       Helper::SImageMetric(source.data(), Helper::CSize(kW, kH)));
    CSePa_ProjectPart part(&document);
    QSettings unused(base + "/project.ini", QSettings::IniFormat);
    IProject::s_bFailed = false;
    part.LoadProject(unused, dataFolder);
    if (!IProject::s_bFailed) {
        const QString again = base + "/again";
        QDir().mkpath(again);
        part.SaveProject(unused, again);
        CSePa_Document reread;
        reread.SetImages(Helper::SImageMetric(hdr.data(), Helper::CSize(kW, kH)),
                         Helper::SImageMetric(source.data(), Helper::CSize(kW, kH)));
        (void)reread.LoadProject(again);
    }
    IProject::s_bFailed = false;
    QDir(base).removeRecursively();
    return 0;
}
