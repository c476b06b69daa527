// A whole project opened as the main window opens one: the project file (the
// input's head), then any files and folders of its data folder, of a cut-off
// save's leftovers ("p.hdrQuorbel.saving", "p.data.saving", "p.data.old") and
// of its timeline ("timeline.ini", level folders "tempN" with their files),
// each after a line "@@PATH" (a PATH ending in "/" is a folder). The save is
// repaired, the project checked, its timeline read and restored, every
// participant (the series and the selective painter) read, and a project
// that loaded is saved again over itself.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <vector>

#include "BufferFrame.h"
#include "FuzzSupport.h"
#include "SePa_Document.h"
#include "SePa_ProjectPart.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "projectfile.h"

namespace {

// A path inside the scratch project's folder: the project's own names only,
// at most three plain components below them.
bool allowed(const QString& path)
{
    static const QRegularExpression shape(
        "^p\\.(hdrQuorbel\\.saving|data(\\.saving|\\.old)?(/[A-Za-z0-9_.]{1,40}){0,3}/?)$");
    if (!shape.match(path).hasMatch())
        return false;
    for (const QString& part : path.split('/', Qt::SkipEmptyParts))
        if (part == "." || part == "..")
            return false;
    return true;
}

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
    // A new folder each round: QSettings caches files by name.
    const QString base = fuzz::ScratchDir() + QString("/open%1").arg(round++ % 2);
    QDir(base).removeRecursively();
    QDir().mkpath(base);
    const QString user = base + "/user/";
    QDir().mkpath(user);

    std::vector<fuzz::Section> sections;
    const QByteArray keys = fuzz::SplitSections(input, &sections);
    fuzz::WriteFile(base + "/p.hdrQuorbel", keys);
    for (const fuzz::Section& s : sections) {
        if (!allowed(s.name))
            continue;
        const QString path = base + "/" + s.name;
        if (s.name.endsWith('/')) {
            QDir().mkpath(path);
        } else {
            QDir().mkpath(QFileInfo(path).path());
            fuzz::WriteFile(path, s.bytes);
        }
    }
    fuzz::ResetEngine();

    const QString project = base + "/p.hdrQuorbel";
    ProjectFile::SOpenInfo info;
    if (ProjectFile::CheckProject(project, &info) == ProjectFile::EOpenCheck::Ok) {
        const QString dataFolder = base + "/p.data";
        const ProjectFile::STimelineCopy timeline = ProjectFile::ReadTimeline(dataFolder);
        if (timeline.level >= 0)
            ProjectFile::RestoreTimeline(dataFolder, user, timeline.level);
        CExposureSeries series;
        CSePa_Document painter;
        CSePa_ProjectPart part(&painter);
        const bool loaded = ProjectFile::LoadParticipants(project, &series);
        if (loaded && !series.m_vExposures.isEmpty()) {
            ProjectFile::SSaveRequest request;
            request.projectPath = project;
            request.postProcessing = info.postProcessing;
            request.currentSeries = &series;
            request.userFolder = user;
            request.saveTimeline = timeline.level >= 0;
            request.undoLevel = [&] { return timeline.level; };
            (void)ProjectFile::Save(request);
        }
    }
    ProjectFile::WaitForPendingRemovals();
    QDir(base).removeRecursively();
    return 0;
}
