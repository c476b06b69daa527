// The main window's project side beyond saving and opening: what a new
// project resets, the undo timeline's, history's and timeline dock's hooks,
// and the selective painter's masks travelling with the project.
#include "PrintFields.h"
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>

#include <vector>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "SePa_Document.h"
#include "SePa_PostProcessing.h"
#include "SePa_Window.h"
#include "postprocessing_services.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrprogress.h"
#include "options.h"
#include "projectservices.h"
#include "rawsettings.h"

namespace {

// Records what the project commands hand the timeline dock.
struct RecordingUndo : ITimelineDockService {
    // Each call becomes one line of text, so a test can compare order and arguments in one go. An
    // entry reads "item 2 160x120 t2 1 102": index, size, caption, whether it is the current one,
    // and the first sample of the thumbnail.
    QStringList calls;
    RecordingUndo() { ProjectServices::SetTimelineDock(this); }
    // Leaves no dock registered rather than putting back an earlier one. The tests declare the
    // recorder after the window, so it goes first and the window is torn down without a pointer to
    // it.
    ~RecordingUndo() override { ProjectServices::SetTimelineDock(nullptr); }
    void Reset() override { calls << "reset"; }
    void AddItem(const unsigned short* thumbnail, int width, int height, int index, const QString& caption,
                 bool current) override
    {
        calls << QString("item %1 %2x%3 %4 %5 %6").arg(index).arg(width).arg(height).arg(caption).arg(current).arg(thumbnail[0]);
    }
};

class MainWindowProjectResetTest : public BracketWindowFixture {
protected:
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        // Each modal dialog is recorded and rejected, so no test waits for a user. The cast relies
        // on message boxes being the only dialogs that reach this handler.
        GUI::SetModalAnswer([this](QDialog* d) {
            m_boxes << static_cast<QMessageBox*>(d)->text();
            d->reject();
        });
    }
    void TearDown() override
    {
        // The handler captures the fixture, so it has to be removed before the fixture is
        // destroyed.
        GUI::SetModalAnswer({});
        BracketWindowFixture::TearDown();
    }
    static QString Message() { return s_bracket.join(' '); }

    // Opens the painter's document on the loaded series and paints a ramp
    // into standard mask `index`.
    static void PaintMask(HDRMainWindow* w, unsigned index, std::vector<unsigned short>& picture)
    {
        // `picture` belongs to the caller because the image metric is built on its memory, which
        // must outlast this function. A failed assertion in here leaves only this helper, not the
        // test, so a caller that depends on the mask should check MaskOf() afterwards.
        CExposureSeries* s = w->Series();
        const int width = int(s->m_uiWidth);
        const int height = int(s->m_uiHeight);
        picture.assign(size_t(width) * height * 3, 0);
        // The ramp wraps at 16 bits: sample 1771 is 65527 and sample 1772 is 28.
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<unsigned short>((i * 37) & 0xFFFF);
        CSePa_Document* doc = w->SelectivePainterDocument();
        const Helper::SImageMetric m(picture.data(), Helper::CSize(width, height));
        doc->SetImages(m, m);
        ASSERT_TRUE(doc->Open());
        TSePa_MaskBuffer& mask =
            doc->GetMaskContainer()->AccessMask(CSePa_MaskDescription(CSePa_MaskDescription::Standard, index));
        // The index is part of the value, so masks with different indices get different contents.
        // Mask 4 starts with 4, 11, 18.
        for (uint64_t k = 0; k < mask.SampleCount(); ++k) mask.Data()[k] = static_cast<unsigned short>(k * 7 + index);
        mask.Param()->bOccupied = true;
    }
    // Returns a copy, which stays valid after the window or its document is gone. An empty result
    // stands both for a container that was not created and for a mask without data, so the tests
    // read it as "no mask".
    static std::vector<unsigned short> MaskOf(HDRMainWindow* w, unsigned index)
    {
        CSePa_MaskContainer* masks = w->SelectivePainterDocument()->GetMaskContainer();
        if (!masks->IsCreated()) return {};
        const TSePa_MaskBuffer& m = masks->AccessMask(CSePa_MaskDescription(CSePa_MaskDescription::Standard, index));
        if (!m.Data()) return {};
        return std::vector<unsigned short>(m.Data(), m.Data() + m.SampleCount());
    }

    QStringList m_boxes;
};

TEST_F(MainWindowProjectResetTest, ANewProjectResetsEverythingTheClosedWorkOwned)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    std::vector<unsigned short> picture;
    PaintMask(w.get(), 4, picture);
    // Without this check the empty mask expected after newProject() would prove nothing. The
    // statements that follow likewise move the path, undo level, gamma mode and windows away from
    // their reset values first.
    ASSERT_FALSE(MaskOf(w.get(), 4).empty());
    const QString path = m_home.path() + "/reset.hdrQuorbel";
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    w->setUndoLevel(3);
    w->MarkProjectChanged();
    MP_UI_SetDisplayGammaHDRMode(2);
    w->m_pSelectivePainter->show();
    w->showFullscreenAct->trigger();
    ASSERT_TRUE(w->showFullscreenAct->isChecked());
    // Rows the user marked in the exposure dock.
    ASSERT_GE(w->Series()->m_vExposures.size(), 2);
    // Boxes 0 and 1 are looked up again after the series is gone: the dock keeps its group boxes,
    // and only their marks are cleared.
    for (int i : {0, 1}) w->m_pExposureSeriesDock->m_pGroupBoxes[i]->m_bSelected = true;
    // Registered just before newProject(), so the recorded calls come from the reset and not from
    // loading or saving.
    RecordingUndo undo;
    ASSERT_TRUE(w->newProject());
    for (int i : {0, 1}) EXPECT_FALSE(w->m_pExposureSeriesDock->m_pGroupBoxes[i]->m_bSelected) << i;
    EXPECT_EQ(w->Series(), nullptr);
    EXPECT_TRUE(w->ProjectPath().isEmpty());
    EXPECT_EQ(w->UndoLevel(), -1);
    EXPECT_EQ(w->m_iChangeCounter, 0);
    EXPECT_EQ(MP_UI_GetDisplayGammaHDRMode(), 0);
    EXPECT_FALSE(w->m_bExampleProject);
    EXPECT_FALSE(w->m_pSelectivePainter->isVisible());
    EXPECT_FALSE(w->showFullscreenAct->isChecked());
    EXPECT_TRUE(MaskOf(w.get(), 4).empty());
    EXPECT_TRUE(undo.calls.contains("reset"));
    for (QAction* a : {w->saveProjectAct, w->saveProjectAsAct, w->setUndoAct, w->getUndoAct, w->timelineWindowAct,
                       w->showInfoAct, w->frameColorAct})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(w->m_pInfoDockWidgetStart->isHidden());
    EXPECT_TRUE(w->m_pInfoDockWidget->isHidden());
    EXPECT_EQ(w->m_pInfoDockWidgetStart->Text(), w->m_sStartText);

    // Without a series: the windows close, nothing else is reset.
    undo.calls.clear();
    // A level of 5 cannot come from a reset, which gives -1. Finding it unchanged shows that
    // newProject() returns true without touching the timeline when no series is loaded.
    w->setUndoLevel(5);
    w->m_pSelectivePainter->show();
    ASSERT_TRUE(w->newProject());
    EXPECT_FALSE(w->m_pSelectivePainter->isVisible());
    EXPECT_EQ(w->UndoLevel(), 5);
    EXPECT_FALSE(undo.calls.contains("reset"));
}

TEST_F(MainWindowProjectResetTest, SavingMakesAHistoryEntryAndTheSaveWithoutDialogDoesNot)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const int entries = w->GetHistoryIndex();
    const QString path = m_home.path() + "/history.hdrQuorbel";
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    EXPECT_EQ(w->GetHistoryIndex(), entries);
    // The save above has already given the project its path, so this one needs no file dialog. The
    // two ways of saving differ in the history: only this one adds an entry, and that entry is
    // marked as a project.
    w->saveProject();
    EXPECT_EQ(w->GetHistoryIndex(), entries + 1);
    EXPECT_TRUE(w->IsHistoryEntryProject(w->GetHistoryIndex()));
}

// The stored level is the highest index, not a count, so level 2 goes with three folders and -1
// means an empty timeline.
struct TimelineCase {
    const char* name;
    int storedLevel;           // "undolevel" of "timeline.ini"
    int folders;               // level folders "temp0".. in the data folder
    // The smaller of the stored level and the last folder's index: 2 with three folders stays 2, 7
    // with two folders becomes 1, and -1 without folders stays -1.
    int expectedLevel;
    bool dockShown;
};

class TimelineCopyTest : public MainWindowProjectResetTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TimelineCopyTest, TheDockGetsOneEntryPerLevelAndTheCleanUpRuns)
{
    const TimelineCase& c = GetParam();
    // Outlives the block below, in which a first window writes the project and is destroyed. The
    // timeline files are then added by hand, and a second window opens the result.
    QString path;
    {
        auto w = MakeWindow(Message());
        ASSERT_NE(w->Series(), nullptr);
        path = m_home.path() + "/timeline.hdrQuorbel";
        ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    }
    const QString data = m_home.path() + "/timeline.data";
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the value is on disk before the project is opened.
    QSettings(data + "/timeline.ini", QSettings::IniFormat).setValue("undolevel", c.storedLevel);
    for (int k = 0; k < c.folders; ++k) {
        const QString level = data + QString("/temp%1").arg(k);
        // A level folder holds its undo project's data folder.
        ASSERT_TRUE(QDir().mkpath(level + "/undo.data"));
        QFile thumb(level + "/undo.dat");
        ASSERT_TRUE(thumb.open(QIODevice::WriteOnly));
        // Level 1's thumbnail is short: its entry must not show level 0's.
        std::vector<unsigned short> pixels(k == 1 ? 10 : 160 * 120 * 3, static_cast<unsigned short>(100 + k));
        // Raw 16-bit samples without a header, two bytes each: a full thumbnail has 57600 samples
        // or 115200 bytes, the short one 10 samples or 20 bytes.
        thumb.write(reinterpret_cast<const char*>(pixels.data()), qint64(pixels.size() * 2));
        thumb.close();
        QSettings(level + "/datetime.ini", QSettings::IniFormat).setValue("datetime", QString("t%1").arg(k));
    }
    auto w = MakeWindow();
    // Starts unchecked, so a checked action afterwards can only be the work of openProject().
    w->timelineWindowAct->setChecked(false);
    RecordingUndo undo;
    w->openProject(path);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->UndoLevel(), c.expectedLevel);
    // The reset has to come before the entries. With an expected level of -1 the loop below adds
    // nothing and the reset is the only call. Comparing the whole list also catches surplus
    // entries, and only the last level is flagged as current.
    QStringList expected{"reset"};
    for (int k = 0; k <= c.expectedLevel; ++k)
        expected << QString("item %1 160x120 t%1 %2 %3").arg(k).arg(k == c.expectedLevel).arg(k == 1 ? 101 : 100 + k);
    EXPECT_EQ(undo.calls, expected);
    EXPECT_EQ(w->timelineWindowAct->isChecked(), c.dockShown);
    // Opening copies the level folders from the project's data into the user folder, where the
    // undo levels are looked up. The path is joined without a separator, so UserFolder() has to
    // end with one.
    for (int k = 0; k <= c.expectedLevel; ++k)
        EXPECT_TRUE(QFileInfo(w->UserFolder() + QString("temp%1/undo.dat").arg(k)).isFile()) << k;
    // The first index past the expected level must have no folder: temp3 for three levels, temp0
    // when there are none.
    EXPECT_FALSE(QFileInfo::exists(w->UserFolder() + QString("temp%1").arg(c.expectedLevel + 1)));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimelineCopyTest,
                         ::testing::Values(TimelineCase{"three_levels", 2, 3, 2, true},
                                           TimelineCase{"no_level", -1, 0, -1, false},
                                           TimelineCase{"level_beyond_the_folders", 7, 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowProjectResetTest, TheMasksTravelWithTheProject)
{
    const QString path = m_home.path() + "/masks.hdrQuorbel";
    std::vector<unsigned short> painted;
    {
        auto w = MakeWindow(Message());
        ASSERT_NE(w->Series(), nullptr);
        // The post-processing pass applies this window's masks.
        EXPECT_NE(dynamic_cast<CSePa_PostProcessingPaint*>(&PostProcessingServices::Paint()), nullptr);
        std::vector<unsigned short> picture;
        PaintMask(w.get(), 4, picture);
        // Kept outside the block, because it is compared with what a second window reads after
        // this one is destroyed.
        painted = MaskOf(w.get(), 4);
        ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    }
    // The window's paint step must be unregistered together with the window; otherwise the service
    // would still refer to masks that no longer exist.
    EXPECT_EQ(dynamic_cast<CSePa_PostProcessingPaint*>(&PostProcessingServices::Paint()), nullptr);
    EXPECT_TRUE(QFileInfo(m_home.path() + "/masks.data/SelectivePainter/StandardMask04.dat").isFile());
    auto w = MakeWindow();
    w->openProject(path);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(MaskOf(w.get(), 4), painted);
    // Saved again without a change to the masks: the same files.
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    // With the save action disabled, newProject() does not ask about unsaved work. The fixture
    // would reject that question and the project would stay open.
    w->saveProjectAct->setEnabled(false);
    ASSERT_TRUE(w->newProject());
    EXPECT_TRUE(MaskOf(w.get(), 4).empty());
    w->openProject(path);
    ASSERT_NE(w->Series(), nullptr);
    // Shows that the second save, made with untouched masks, still left complete mask files
    // behind.
    EXPECT_EQ(MaskOf(w.get(), 4), painted);
}

TEST_F(MainWindowProjectResetTest, DamagedMasksRefuseTheProjectAndAFailedMaskWriteKeepsThePreviousOne)
{
    const QString path = m_home.path() + "/hurt.hdrQuorbel";
    const QString maskFile = m_home.path() + "/hurt.data/SelectivePainter/StandardMask04.dat";
    {
        auto w = MakeWindow(Message());
        ASSERT_NE(w->Series(), nullptr);
        std::vector<unsigned short> picture;
        PaintMask(w.get(), 4, picture);
        ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    }
    QFile f(maskFile);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray whole = f.readAll();
    // Cuts the file to half its length: it still exists and opens, but holds too few samples. One
    // such mask is enough to refuse the whole project, series included.
    f.resize(whole.size() / 2);
    f.close();
    auto w = MakeWindow();
    w->openProject(path);
    EXPECT_EQ(w->Series(), nullptr);
    EXPECT_TRUE(w->ProjectPath().isEmpty());
    EXPECT_TRUE(MaskOf(w.get(), 4).empty());
    // Opening for writing only truncates the file, so the old half is replaced by the complete
    // contents.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(whole);
    f.close();

    // Mask files that cannot be written: no commit, the previous project stays.
    w->openProject(path);
    ASSERT_NE(w->Series(), nullptr);
    ASSERT_FALSE(MaskOf(w.get(), 4).empty());
    QFile ini(path);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();
    w->saveProjectAct->setEnabled(true);
    CSePa_Document* doc = w->SelectivePainterDocument();
    // Flips the lowest bit of one sample, so the mask in memory differs from the saved file. If
    // the failing save touched that file, the comparison with `whole` below would show it.
    doc->GetMaskContainer()->AccessMask(CSePa_MaskDescription(CSePa_MaskDescription::Standard, 4)).Data()[0] ^= 1;
    // The painter's files go through the window's parallel buffer writer;
    // here every write fails.
    struct ReadOnlyFrame : IMainWindowFrame {
        int MT_SaveDataBuffer(int, QString*, unsigned char**, int*, int*, int*) override { return -1; }
        int MT_LoadDataBuffer(int, QString*, unsigned char**, int*, int*, int*) override { return -1; }
    } failing;
    // The replacement is in force for this one save. The window is put back right after it,
    // because `failing` is a local object that is destroyed before the window and must not stay
    // registered.
    IMainWindowFrame::SetInstance(&failing);
    EXPECT_FALSE(w->SaveProjectFromFilePath(path));
    IMainWindowFrame::SetInstance(w.get());
    EXPECT_TRUE(w->saveProjectAct->isEnabled());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The project file and the mask file must both be unchanged byte for byte; a new one of either
    // beside an old one of the other would not be the previous project.
    EXPECT_EQ(ini.readAll(), before);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), whole);
    EXPECT_FALSE(QFileInfo::exists(m_home.path() + "/hurt.data.saving"));
}

} // namespace

namespace {

struct ExampleCase {
    // Serves twice: as the base name of the project file and, less one, as the index of the menu
    // action.
    int number;
    int exposures;
    int width;
    int height;
};
// GoogleTest finds this by argument type and uses it to describe the parameter in its output;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const ExampleCase& c, std::ostream* os) { printFields(os, c.number, c.exposures, c.width, c.height); }

class ExampleProjectTest : public MainWindowProjectResetTest, public ::testing::WithParamInterface<ExampleCase> {};

// The installation's examples are written by the build; they open from the
// installation folder, carry the example mark and refuse to be saved over.
TEST_P(ExampleProjectTest, OpensFromTheInstallationAndRefusesToBeSavedOver)
{
    const ExampleCase& c = GetParam();
    const QString examples = QString(HDRQ_BINARY_DIR) + "/app/examples/hdr/";
    const QString project = examples + QString::number(c.number) + ".hdrQuorbel";
    ASSERT_TRUE(QFileInfo(project).isFile()) << project.toStdString();
    // Set before the window is built, so the value is there whether it is read at construction or
    // when the example is opened.
    qputenv("HDRQ_APP_DIR", QByteArray(HDRQ_BINARY_DIR) + "/app");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    // The bracket just loaded counts as unmodified this way, so the example replaces it without a
    // save question, which the fixture would reject.
    w->saveProjectAct->setEnabled(false);
    QAction* const actions[] = {w->exampleProject1Act, w->exampleProject2Act, w->exampleProject3Act};
    actions[c.number - 1]->trigger();
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_TRUE(w->m_bExampleProject);
    // Canonical paths resolve links and relative parts, so two spellings of the same file compare
    // equal. Both would be empty for a missing file, which the check at the top of the test rules
    // out.
    EXPECT_EQ(QFileInfo(w->ProjectPath()).canonicalFilePath(), QFileInfo(project).canonicalFilePath());
    EXPECT_EQ(w->Series()->m_vExposures.size(), c.exposures);
    EXPECT_EQ(int(w->Series()->m_uiWidth), c.width);
    EXPECT_EQ(int(w->Series()->m_uiHeight), c.height);
    EXPECT_NE(w->Series()->m_pusBuffer, nullptr);
    m_boxes.clear();
    // Enabled by hand to stand for a changed example, so the refusal comes from the example mark
    // and not from having nothing to save.
    w->saveProjectAct->setEnabled(true);
    w->saveProject();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].contains("Beispielprojekte"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProjectTest,
                         ::testing::Values(ExampleCase{1, 3, 640, 512}, ExampleCase{2, 5, 768, 512},
                                           ExampleCase{3, 3, 512, 640}));

} // namespace
