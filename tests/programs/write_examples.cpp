// Writes the installation's three example projects from generated brackets
// of our own synthetic scenes, through the same writer the program saves
// with: <examples>/hdr/1.hdrQuorbel .. 3.hdrQuorbel and their data folders.
//   hdrq_write_examples <examples folder> <scratch folder>
// The bracket files go to the scratch folder; the projects keep their
// pictures in their data folders and do not need them afterwards.
#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QThread>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BracketFiles.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "projectfile.h"
#include "project.h"
#include "projectfolders.h"
#include "resultimagewriter.h"

namespace {

struct SExampleScene {
    int number;
    fixtures::BracketOptions options;
};

std::vector<SExampleScene> scenes()
{
    std::vector<SExampleScene> list(3);
    // A backlit scene of five decades in three exposures.
    list[0].number = 1;
    list[0].options.width = 640;
    list[0].options.height = 512;
    list[0].options.decades = 5.0;
    list[0].options.ev = {-2, 0, 2};
    list[0].options.seed = 11;
    // A wider range in five exposures a stop and a half apart.
    list[1].number = 2;
    list[1].options.width = 768;
    list[1].options.height = 512;
    list[1].options.decades = 6.0;
    list[1].options.ev = {-3, -1.5, 0, 1.5, 3};
    list[1].options.seed = 23;
    // A gentle scene, upright, with more sensor noise.
    list[2].number = 3;
    list[2].options.width = 512;
    list[2].options.height = 640;
    list[2].options.decades = 4.0;
    list[2].options.ev = {-1, 0, 1};
    list[2].options.noise = 0.01;
    list[2].options.seed = 37;
    return list;
}

// The preset gallery's part of a project, as the program writes it for a
// gallery nobody has changed: the first tile chosen, scrolled to the top and
// "Alle" (the first of its eleven category buttons) checked. A project
// without these keys opens with every category button off, which shows no
// tile until one is clicked.
class CUntouchedGallery : public IProject {
public:
    void SaveProject(QSettings& settings, QString const&) const override
    {
        constexpr int kCategoryButtons = 11;
        settings.setValue("PresetsDock/Selected", 0);
        settings.setValue("PresetsDock/ScrollVerPos", 0);
        settings.setValue("PresetsDock/ScrollHorPos", 0);
        for (int i = 0; i < kCategoryButtons; ++i) settings.setValue(QString("Filter/Button%1").arg(i), i == 0);
    }
    void LoadProject(QSettings&, QString const&) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <examples folder> <scratch folder>\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // As at the program's start: FreeImage's TIFF reader asks libtiff about
    // each EXIF tag of its own table in a picture's main directory, and
    // libtiff's default handler prints every tag it does not know there as
    // an "Internal error, unknown tag", though the tag is merely absent. The
    // program's handlers drop those and keep libtiff's other complaints.
    ResultWriter::InstallTiffHandlers();
    MP_InitLookupTables();
    MP_UI_SetIdealThreadCount(QThread::idealThreadCount());
    // The program's defaults: raw buffer files, the project's rearrangement.
    MP_UI_SetBufferCompressionMode(0);
    CExposureSeries::SetProjectSaveMode(ProjectFile::kSaveMode);
    // Registers itself as a participant of every project written below.
    [[maybe_unused]] CUntouchedGallery gallery;

    const QString target = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath("hdr");
    const QString scratch = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    if (!QDir().mkpath(target) || !QDir().mkpath(scratch)) {
        std::fprintf(stderr, "cannot create %s or %s\n", qPrintable(target), qPrintable(scratch));
        return 1;
    }
    for (const SExampleScene& scene : scenes()) {
        const QString prefix = QString("example%1").arg(scene.number);
        const QStringList files = fixtures::writeBracketFiles(scratch, scene.options, prefix);
        if (files.isEmpty()) {
            std::fprintf(stderr, "cannot write the bracket of example %d\n", scene.number);
            return 1;
        }
        QVector<SExposure> entries;
        for (const QString& f : files) entries.append(SExposure{f, nullptr, -1.0f});
        CExposureSeries series;
        series.AddSeries(entries);
        if (series.m_vExposures.size() != files.size()) {
            std::fprintf(stderr, "example %d: the bracket did not load\n", scene.number);
            return 1;
        }
        ProjectFile::SSaveRequest request;
        request.projectPath = target + "/" + QString::number(scene.number) + ProjectFile::kExtension;
        request.currentSeries = &series;
        if (ProjectFile::Save(request) != ProjectFile::ESaveResult::Committed) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(request.projectPath));
            return 1;
        }
        std::printf("%s\n", qPrintable(request.projectPath));
    }
    for (const QString& f : QDir(scratch).entryList({"example*.tif"}, QDir::Files)) QFile::remove(scratch + "/" + f);
    return 0;
}
