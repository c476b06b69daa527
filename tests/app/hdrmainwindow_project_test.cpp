// The main window's project commands: save as, save over an example, the
// save question of a new project and of quitting, saving without a dialog, a project saved,
// closed and opened again with the same buffers in the same step, the names a
// project proposes, and the window's project participants.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include <set>

#include "BracketFiles.h"
#include "SePa_ProjectPart.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "options.h"
#include "project.h"
#include "rawsettings.h"

namespace {

class MainWindowProjectTest : public BracketWindowFixture {
protected:
    // The suite keeps the full-size generated bracket: projects write and read back its exposure buffers.
    static void SetUpTestSuite() { WriteBracket(640, 512); }
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        MP_UI_SetAskForSaveProjectMode(1);
    }
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        GUI::SetFileDialogAnswer({});
        MP_UI_SetAskForSaveProjectMode(0);
        BracketWindowFixture::TearDown();
    }
    static QString Message() { return s_bracket.join(' '); }
    // Answers the save dialog with `chosen` and remembers the proposal.
    void AnswerSaveDialog(const QString& chosen)
    {
        GUI::SetFileDialogAnswer([this, chosen](const GUI::SFileDialogRequest& r) {
            m_proposed = r.m_sDirectory;
            return chosen;
        });
    }
    // Answers message boxes by the caption of the button to click.
    void AnswerBoxes(const QString& button)
    {
        GUI::SetModalAnswer([this, button](QDialog* d) {
            auto* box = static_cast<QMessageBox*>(d);
            m_boxes << box->text() + "|" + box->informativeText();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) {
                    b->click();
                    return;
                }
            d->reject();
        });
    }

    QString m_proposed;
    QStringList m_boxes;
};

struct SaveAsCase {
    const char* chosen;
    const char* saved;
};

TEST_F(MainWindowProjectTest, SaveAsAppendsTheExtensionCaseSensitively)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const SaveAsCase cases[] = {{"/a", "/a.hdrQuorbel"},
                                {"/X.HDRQUORBEL", "/X.HDRQUORBEL.hdrQuorbel"},
                                {"/b.hdrQuorbel", "/b.hdrQuorbel"}};
    for (const SaveAsCase& c : cases) {
        AnswerSaveDialog(m_home.path() + c.chosen);
        w->saveProjectAs();
        EXPECT_EQ(w->ProjectPath(), m_home.path() + c.saved);
        EXPECT_TRUE(QFileInfo(m_home.path() + c.saved).isFile()) << c.saved;
        EXPECT_FALSE(w->saveProjectAct->isEnabled());
        QSettings s(m_home.path() + c.saved, QSettings::IniFormat);
        EXPECT_EQ(s.value("Version").toInt(), 300);
        EXPECT_EQ(s.value("SaveMode").toInt(), 8);
        EXPECT_EQ(s.value("SequencePlayer/ePlayMode").toString(), "ePM_PINGPONG");
    }
    // The proposal is the series' merged name with the project ending.
    EXPECT_TRUE(m_proposed.endsWith("/" + w->Series()->GetMergedFilename(100) + ".hdrQuorbel"))
        << m_proposed.toStdString();
    // It starts in the folder of the last save, not in the program's own folder.
    EXPECT_EQ(QFileInfo(m_proposed).absolutePath(), QDir(m_home.path()).absolutePath());
    // Cancelled: nothing saved, the path stays.
    const QString before = w->ProjectPath();
    AnswerSaveDialog(QString());
    w->saveProjectAs();
    EXPECT_EQ(w->ProjectPath(), before);
}

TEST_F(MainWindowProjectTest, EmptyMergedNameProposesMyProject)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    // Only computed exposures: no file name to propose.
    for (CExposure* e : w->Series()->m_vExposures)
        e->m_bSynthetic = true;
    ASSERT_TRUE(w->Series()->GetMergedFilename(100).isEmpty());
    AnswerSaveDialog(QString());
    w->saveProjectAs();
    EXPECT_TRUE(m_proposed.endsWith("/MyProject.hdrQuorbel")) << m_proposed.toStdString();
}

TEST_F(MainWindowProjectTest, AnExampleIsNotSavedOverButTheCrashGuardSavesIt)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const QString path = m_home.path() + "/example.hdrQuorbel";
    w->m_bExampleProject = true;
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));  // no box, the flag ignored
    EXPECT_TRUE(QFileInfo(path).isFile());
    QFile::remove(path);
    AnswerBoxes("Ok");
    w->saveProject();
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].startsWith("Beispielprojekte können nicht überschrieben werden.")) << m_boxes[0].toStdString();
    // An example is closed without the question.
    m_boxes.clear();
    w->saveProjectAct->setEnabled(true);
    EXPECT_TRUE(w->newProject());
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_FALSE(w->m_bExampleProject);
}

struct QuestionCase {
    const char* name;
    const char* button;
    const char* dialogAnswer;  // null: the save dialog is not answered (cancel)
    bool expectedReset;
    bool expectedSaved;
};

TEST_F(MainWindowProjectTest, TheSaveQuestionOfANewProject)
{
    const QuestionCase cases[] = {
        {"Nein", "Nein", nullptr, true, false},
        {"Abbrechen", "Abbrechen", nullptr, false, false},
        {"Ja then cancelled dialog", "Ja", "", false, false},
        {"Ja then saved", "Ja", "/asked.hdrQuorbel", true, true},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = MakeWindow(Message());
        ASSERT_NE(w->Series(), nullptr);
        w->saveProjectAct->setEnabled(true);
        AnswerBoxes(c.button);
        AnswerSaveDialog(c.dialogAnswer && *c.dialogAnswer ? m_home.path() + c.dialogAnswer : QString());
        m_boxes.clear();
        EXPECT_EQ(w->newProject(), c.expectedReset);
        ASSERT_EQ(m_boxes.size(), 1);
        EXPECT_EQ(m_boxes[0], "Warnung|Projekt nicht gespeichert. Speichern?");
        EXPECT_EQ(w->Series() == nullptr, c.expectedReset);
        EXPECT_EQ(QFileInfo::exists(m_home.path() + "/asked.hdrQuorbel"), c.expectedSaved);
    }
    // Unmodified: no question.
    auto w = MakeWindow(Message());
    w->saveProjectAct->setEnabled(false);
    m_boxes.clear();
    EXPECT_TRUE(w->newProject());
    EXPECT_TRUE(m_boxes.isEmpty());
}

struct QuitCase {
    const char* name;
    const char* work;    // "series": loaded, never saved; "project": saved, then changed; "saved"
    const char* button;  // null: no question expected
    const char* dialogAnswer;
    bool expectedClosed;
    const char* expectedFile;  // the project file written by the answer, or null
};

// "Beenden", the window's close button and SIGTERM all close the window: with
// unsaved work they ask the question of a new project first.
TEST_F(MainWindowProjectTest, QuittingWithUnsavedWorkAsksTheSameQuestion)
{
    const QuitCase cases[] = {
        {"series, Nein", "series", "Nein", nullptr, true, nullptr},
        {"series, Abbrechen", "series", "Abbrechen", nullptr, false, nullptr},
        {"series, Ja, saved", "series", "Ja", "/quit.hdrQuorbel", true, "/quit.hdrQuorbel"},
        {"series, Ja, dialog cancelled", "series", "Ja", "", false, nullptr},
        {"project, Ja saves over it", "project", "Ja", nullptr, true, "/own.hdrQuorbel"},
        {"project, Abbrechen", "project", "Abbrechen", nullptr, false, nullptr},
        {"saved project: no question", "saved", nullptr, nullptr, true, nullptr},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_home.path() + "/quit.hdrQuorbel");
        auto w = MakeWindow(Message());
        ASSERT_NE(w->Series(), nullptr);
        const QString own = m_home.path() + "/own.hdrQuorbel";
        if (QString(c.work) != "series") {
            ASSERT_TRUE(w->SaveProjectFromFilePath(own));
            ASSERT_FALSE(w->saveProjectAct->isEnabled());
            QFile::remove(own);
        }
        if (QString(c.work) != "saved") w->MarkProjectChanged();
        ASSERT_EQ(w->saveProjectAct->isEnabled(), QString(c.work) != "saved");
        bool secondClose = true;
        GUI::SetModalAnswer([&](QDialog* d) {
            auto* box = static_cast<QMessageBox*>(d);
            m_boxes << box->text() + "|" + box->informativeText();
            // A second close while the question is open waits for it.
            EXPECT_TRUE(w->IsAskingBeforeClose());
            QCloseEvent again;
            again.setAccepted(true);
            QApplication::sendEvent(w.get(), &again);
            secondClose = again.isAccepted();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == c.button) {
                    b->click();
                    return;
                }
            d->reject();
        });
        AnswerSaveDialog(c.dialogAnswer && *c.dialogAnswer ? m_home.path() + c.dialogAnswer : QString());
        m_boxes.clear();
        EXPECT_EQ(w->close(), c.expectedClosed);
        if (c.button) {
            ASSERT_EQ(m_boxes.size(), 1);
            EXPECT_EQ(m_boxes[0], "Warnung|Projekt nicht gespeichert. Speichern?");
            EXPECT_FALSE(secondClose);
        } else {
            EXPECT_TRUE(m_boxes.isEmpty());
        }
        for (const char* file : {"/quit.hdrQuorbel", "/own.hdrQuorbel"})
            EXPECT_EQ(QFileInfo::exists(m_home.path() + file), c.expectedFile && QString(c.expectedFile) == file)
                << file;
        // A cancelled quit keeps the work as it was.
        if (!c.expectedClosed) {
            EXPECT_NE(w->Series(), nullptr);
            EXPECT_TRUE(w->saveProjectAct->isEnabled());
        }
    }
    // "Beenden" (Ctrl+Q) goes the same way.
    auto w = MakeWindow(Message());
    w->MarkProjectChanged();
    AnswerBoxes("Abbrechen");
    m_boxes.clear();
    w->exitAct->trigger();
    EXPECT_EQ(m_boxes, QStringList{"Warnung|Projekt nicht gespeichert. Speichern?"});
    EXPECT_NE(w->Series(), nullptr);
}

// A participant whose files cannot be written.
class RefusingParticipant : public IProject {
public:
    void SaveProject(QSettings&, QString const&) const override { IProject::ReportFailure(); }
    void LoadProject(QSettings&, QString const&) override {}
};

TEST_F(MainWindowProjectTest, AFailedSaveKeepsTheProjectModifiedAndThePreviousOneWhole)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const QString path = m_home.path() + "/kept.hdrQuorbel";
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    w->saveProjectAct->setEnabled(true);
    {
        RefusingParticipant refusing;
        w->saveProject();
        EXPECT_FALSE(w->m_bLastSaveCommitted);
        EXPECT_TRUE(w->saveProjectAct->isEnabled());
        EXPECT_FALSE(w->SaveProjectFromFilePath(path));
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(path + ".saving"));
    // Without a series nothing is saved.
    AnswerBoxes("Nein");
    ASSERT_TRUE(w->newProject());
    EXPECT_FALSE(w->SaveProjectFromFilePath(m_home.path() + "/none.hdrQuorbel"));
    EXPECT_FALSE(QFileInfo::exists(m_home.path() + "/none.hdrQuorbel"));
}

TEST_F(MainWindowProjectTest, SavedClosedAndOpenedAgainHoldsTheSameBuffersInTheSameStep)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const bool postProcessing = !w->m_pExposureSeriesDock->isVisible();
    std::vector<std::vector<unsigned short>> buffers;
    for (const CExposure* e : w->Series()->m_vExposures)
        buffers.emplace_back(e->m_pusBuffer, e->m_pusBuffer + size_t(e->m_uiWidth) * e->m_uiHeight * 3);
    const QString path = m_home.path() + "/round.hdrQuorbel";
    AnswerSaveDialog(path);
    w->saveProjectAs();
    ASSERT_TRUE(w->m_bLastSaveCommitted);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("PostProcessing").toBool(), postProcessing);
    ASSERT_TRUE(w->newProject());
    ASSERT_EQ(w->Series(), nullptr);
    w->openProject(path);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->ProjectPath(), path);
    EXPECT_FALSE(w->saveProjectAct->isEnabled());
    EXPECT_EQ(!w->m_pExposureSeriesDock->isVisible(), postProcessing);
    ASSERT_EQ(size_t(w->Series()->m_vExposures.size()), buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i) {
        const CExposure* e = w->Series()->m_vExposures[int(i)];
        EXPECT_TRUE(std::equal(buffers[i].begin(), buffers[i].end(), e->m_pusBuffer)) << i;
    }
    EXPECT_EQ(w->m_iSaveMode, 8);
    EXPECT_EQ(w->UndoLevel(), -1);
}

TEST_F(MainWindowProjectTest, DamagedProjectsAreRefusedAndNothingIsLoaded)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const QString path = m_home.path() + "/damaged.hdrQuorbel";
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    const struct {
        const char* name;
        const char* key;
        QVariant value;
    } cases[] = {
        {"SaveMode 255", "SaveMode", 255},
        {"Version 301", "Version", 301},
        {"Width and height 100000", "ExposureSeries/Width", 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = m_home.path() + "/d.hdrQuorbel";
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));
        QDir(m_home.path() + "/d.data").removeRecursively();
        QDir().mkpath(m_home.path() + "/d.data");
        for (const QString& name : QDir(m_home.path() + "/damaged.data").entryList(QDir::Files))
            QFile::copy(m_home.path() + "/damaged.data/" + name, m_home.path() + "/d.data/" + name);
        {
            QSettings s(copy, QSettings::IniFormat);
            s.setValue(c.key, c.value);
            if (QString(c.key) == "ExposureSeries/Width")
                s.setValue("ExposureSeries/Height", 100000);
        }
        AnswerBoxes("Nein");
        m_boxes.clear();
        w->openProject(copy);
        EXPECT_EQ(w->Series(), nullptr);
        EXPECT_TRUE(w->ProjectPath().isEmpty());
        w->loadExposureLatitude(s_bracket, false);
        ASSERT_NE(w->Series(), nullptr);
    }
}

// A project's exposure names are outside input: names with folders in them
// ("../" and all) are made one plain file name before a save dialog proposes
// the merged name (project, result and series export), as the hand-off does.
TEST_F(MainWindowProjectTest, NamesFromAProjectAreProposedAsPlainFileNames)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const QString path = m_home.path() + "/names.hdrQuorbel";
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    {
        QSettings s(path, QSettings::IniFormat);
        const int n = s.value("ExposureSeries/Size").toInt();
        ASSERT_GE(n, 1);
        for (int i = 0; i < n; ++i)
            s.setValue(QString::asprintf("Exposure%04i/FileName", i), "../../../../tmp/x.tif");
    }
    AnswerBoxes("Nein");
    w->openProject(path);
    ASSERT_NE(w->Series(), nullptr);
    const QString merged = w->Series()->GetMergedFilename(100);
    ASSERT_TRUE(merged.contains("../")) << merged.toStdString();

    // The result's crop step accepted as it stands.
    w->SetCropAnswer([] {
        SCropResult accepted;
        accepted.bCancelled = false;
        return accepted;
    });
    QStringList proposals;
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        proposals << r.m_sDirectory;
        return QString();
    });
    w->saveProjectAs();
    w->saveResultImage();
    w->exportExposureSeries();
    ASSERT_EQ(proposals.size(), 3);
    for (const QString& proposal : proposals) {
        SCOPED_TRACE(proposal.toStdString());
        const QString name = proposal.mid(proposal.lastIndexOf('/') + 1);
        // The merged name with its folder separators dropped, as the hand-off
        // makes it, then the ending of the dialog's type.
        const QString plain = QString(merged).remove('/');
        EXPECT_TRUE(name.startsWith(plain)) << name.toStdString();
        EXPECT_TRUE(QStringList({".hdrQuorbel", ".jpg", ".tiff"}).contains(name.mid(plain.size())))
            << name.toStdString();
        // Nothing climbs out of the folder the dialog starts in.
        EXPECT_EQ(QDir::cleanPath(proposal), QDir::cleanPath(proposal.left(proposal.lastIndexOf('/'))) + "/" + name);
        EXPECT_FALSE(proposal.contains("/../"));
    }
}

std::set<IProject*> RegisteredParticipants()
{
    std::set<IProject*> out;
    for (IProject* p : IProject::s_ppPtr)
        if (p)
            out.insert(p);
    return out;
}

// The fully built main window's participants: its widgets that take part,
// the series and the selective painter's part. Every one holds a slot of the
// registry (none is left out of a project file), and together they fit.
TEST_F(MainWindowProjectTest, EveryParticipantOfTheBuiltWindowHoldsASlot)
{
    ASSERT_TRUE(RegisteredParticipants().empty()) << "a participant outlived its test";
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);

    std::set<IProject*> built;
    for (QObject* o : w->findChildren<QObject*>())
        if (auto* p = dynamic_cast<IProject*>(o))
            built.insert(p);
    built.insert(w->Series());
    const std::set<IProject*> held = RegisteredParticipants();
    int painterParts = 0;
    for (IProject* p : held) {
        if (dynamic_cast<CSePa_ProjectPart*>(p)) {
            ++painterParts;
            built.insert(p);
        }
    }
    EXPECT_EQ(painterParts, 1);
    for (IProject* p : {static_cast<IProject*>(w->m_pExposureSeriesDock), static_cast<IProject*>(w->m_pHDROperatorDock),
                        static_cast<IProject*>(w->m_pPostProcessingDockWidget),
                        static_cast<IProject*>(w->m_pPresetsDockWidget)})
        EXPECT_EQ(built.count(p), 1u);

    RecordProperty("participants", int(built.size()));
    EXPECT_GE(built.size(), 6u);
    EXPECT_LE(built.size(), size_t(IProject::kMaxParticipants));
    EXPECT_EQ(held, built);

    w.reset();
    EXPECT_TRUE(RegisteredParticipants().empty());
}

// Not part of the suite: writes a picture of the save question for a look
// under a real display (HDRQ_SHOT names the file).
TEST_F(MainWindowProjectTest, DISABLED_PictureOfTheSaveQuestion)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    w->show();
    w->saveProjectAct->setEnabled(true);
    GUI::SetModalAnswer([](QDialog* d) {
        d->adjustSize();
        QCoreApplication::processEvents();
        d->grab().save(qEnvironmentVariable("HDRQ_SHOT"));
        for (QAbstractButton* b : static_cast<QMessageBox*>(d)->buttons())
            if (b->text() == "Abbrechen")
                b->click();
    });
    EXPECT_FALSE(w->newProject());
    EXPECT_TRUE(QFileInfo(qEnvironmentVariable("HDRQ_SHOT")).isFile());
}

} // namespace
