// The main window's loading: a message of image files becomes a merged,
// shown series; projects are written and read back; the recovery project of
// the crash guard is offered at the next start; the crash guard saves it.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QWidgetAction>
#include <QDir>
#include <cstdio>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "ImageFiles.h"
#include "core/MP_math.h"
#include "exposureseries.h"
#include "hdrapplication.h"
#include "hdrprogress.h"
#include "hdrdialogs.h"
#include "QZ_Global.h"
#include "options.h"
#include "rawsettings.h"

namespace {

// The bracket is written once and read by all tests here, so a test that needs a different file
// makes one under its own folder, as MessageGrammar does with its copy, and leaves s_bracket
// untouched.
class MainWindowLoadTest : public BracketWindowFixture {
protected:
    // The suite keeps the full-size generated bracket: frames of other sizes are refused against it.
    static void SetUpTestSuite() { WriteBracket(640, 512); }
    static QString Message() { return s_bracket.join(' '); }
    // The recovery project written by a window that loaded the bracket.
    void WriteRecoveryProject()
    {
        // The window dies with this helper, so the next MakeWindow meets the files the way an
        // ended run leaves them. A failed ASSERT leaves just the helper and not the calling test,
        // which is why the caller checks for the file itself.
        auto w = MakeWindow(Message());
        ASSERT_NE(w->Series(), nullptr);
        ASSERT_TRUE(w->SaveProjectFromFilePath(w->RecoveryProjectPath()));
    }
    // Put together without asking a window, so it can be checked when none exists.
    // WriteRecoveryProject saves to the path the window reports, and a check of this one
    // afterwards shows that both name the same file.
    QString Recovery() const { return UserFolder() + "Recover.hdrQuorbel"; }
    QString RecoveryData() const { return UserFolder() + "Recover.data"; }
};

TEST_F(MainWindowLoadTest, ImageFilesOfTheStartMessageAreMergedAndShown)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    // Three files give exactly three exposures, so this also fails if a synthetic one is added to
    // a received bracket.
    EXPECT_EQ(w->Series()->m_vExposures.size(), 3);
    int width = 0;
    int height = 0;
    ASSERT_NE(w->GetActualHDRBuffer(&width, &height), nullptr);
    EXPECT_GT(width, 0);
    EXPECT_FALSE(w->Preview()->Pixmap().isNull());
    // The preview pixmap is as wide as the merged buffer, which means it is not a scaled-down
    // copy.
    EXPECT_EQ(w->Preview()->Pixmap().width(), width);
    // isHidden reports the widget's own state. isVisible would also depend on the ancestors being
    // shown.
    EXPECT_FALSE(w->Preview()->isHidden());
    EXPECT_TRUE(w->m_pInfoDockWidgetStart->isHidden());
    EXPECT_FALSE(w->toolBarImage->isHidden());
    // The workflow variant of the toolbar, the loaded-series actions enabled.
    EXPECT_TRUE(w->toolBar->actions().contains(w->postProcessingAct));
    // saveProjectAct belongs to this list because a series loaded from images has not been saved
    // yet. After openProject the same action is expected to be disabled.
    for (QAction* a : {w->saveResultImageAct, w->postProcessingAct, w->editWeightMapsAct, w->showFullscreenAct,
                       w->saveProjectAsAct, w->showInfoAct, w->timelineWindowAct, w->sequencePlayerAct,
                       w->saveProjectAct})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // The title names the master and the further images.
    ASSERT_NE(w->Series()->m_pMaster, nullptr);
    // The number counts the exposures besides the master: three files give "(+2)".
    EXPECT_TRUE(w->windowTitle().endsWith(" - " + w->Series()->m_pMaster->m_sFilePath + " (+2)"))
        << w->windowTitle().toStdString();
    EXPECT_TRUE(m_sConstructionOutput.contains("Command Line Load:" + Message()));

    // A new project goes back to the start page.
    w->newProject();
    EXPECT_EQ(w->Series(), nullptr);
    EXPECT_FALSE(w->m_pInfoDockWidgetStart->isHidden());
    EXPECT_FALSE(w->saveProjectAsAct->isEnabled());
    EXPECT_FALSE(w->postProcessingAct->isEnabled());
    EXPECT_TRUE(w->toolBar->actions().contains(static_cast<QAction*>(w->logoButtonAction)));
}

TEST_F(MainWindowLoadTest, ProjectIsWrittenAndReadBack)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const QString project = m_home.path() + "/work.hdrQuorbel";
    // The data folder takes its name from the project file: work.hdrQuorbel gets work.data beside
    // it. The ".tmp" file must be gone once the write has succeeded.
    ASSERT_TRUE(w->WriteProject(project));
    EXPECT_TRUE(QFileInfo::exists(project));
    EXPECT_FALSE(QFileInfo::exists(project + ".tmp"));
    EXPECT_TRUE(QFileInfo::exists(m_home.path() + "/work.data/CMap0000.dat"));
    const QString master = w->Series()->m_pMaster->m_sFilePath;

    // This window starts without a message, so the three exposures it shows after openProject come
    // from the files on disk and not from the first window.
    auto other = MakeWindow();
    other->openProject(project);
    ASSERT_NE(other->Series(), nullptr);
    EXPECT_EQ(other->Series()->m_vExposures.size(), 3);
    EXPECT_EQ(other->ProjectPath(), project);
    EXPECT_FALSE(other->Preview()->Pixmap().isNull());
    // A project that was just opened has nothing to save, and the title carries its path where an
    // image series shows the master's.
    EXPECT_FALSE(other->saveProjectAct->isEnabled());
    EXPECT_TRUE(other->windowTitle().endsWith(" - " + project)) << other->windowTitle().toStdString();

    // Broken or missing projects load nothing and report it.
    const QString broken = m_home.path() + "/broken.hdrQuorbel";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ExposureSeries]\nSize=3\nWidth=0\n");
    // Closing writes out the buffered text. Without it openProject could find an empty file, as f
    // stays in scope until the end of the test.
    f.close();
    QStringList boxes;
    // The handler answers modal dialogs in place of a user. It refers to the local list boxes, so
    // it has to be taken out again before the test ends.
    GUI::SetModalAnswer([&](QDialog* d) {
        boxes << static_cast<QMessageBox*>(d)->text();
        d->reject();
    });
    // The first path meets a window with a loaded project and must leave it empty. The second
    // starts from that empty window and must keep it so.
    for (const QString& path : {broken, m_home.path() + "/missing.hdrQuorbel"}) {
        other->openProject(path);
        EXPECT_EQ(other->Series(), nullptr) << path.toStdString();
        EXPECT_TRUE(other->ProjectPath().isEmpty());
    }
    GUI::SetModalAnswer({});
    // Neither has its data folder; the first open also asked about the
    // loaded, unchanged project only when it was modified.
    EXPECT_EQ(boxes.count("Projektdateien unvollständig."), 2) << boxes.join('|').toStdString();
    // Without a series nothing is written.
    EXPECT_FALSE(other->SaveProjectFromFilePath(m_home.path() + "/empty.hdrQuorbel"));
    // Refusing to save has to happen before the target is created; an empty file left behind would
    // fail here.
    EXPECT_FALSE(QFileInfo::exists(m_home.path() + "/empty.hdrQuorbel"));
    (void)master;
}

// A project another program holds (its save or open is running) is not
// opened at all: the user is told, the window stays as it was, and once the
// other program lets go the project opens.
TEST_F(MainWindowLoadTest, AProjectAnotherProgramHoldsIsNotOpenedAndTheUserIsTold)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const QString project = m_home.path() + "/held.hdrQuorbel";
    ASSERT_TRUE(w->WriteProject(project));
    // The kernel's lock on the lock file through an opening of its own, as
    // another process takes it.
    const int fd = ::open(QFile::encodeName(project + ".lock").constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes a lock that is still held fail at once where a plain LOCK_EX would wait for
    // good. Success therefore also shows that WriteProject no longer holds this file.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    auto other = MakeWindow();
    QStringList boxes;
    GUI::SetModalAnswer([&](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d)) boxes << box->text();
        d->reject();
    });
    other->openProject(project);
    GUI::SetModalAnswer({});
    EXPECT_EQ(other->Series(), nullptr);
    EXPECT_TRUE(other->ProjectPath().isEmpty());
    // Comparing the whole list proves that exactly one message box came up, with no second
    // question or error after it.
    EXPECT_EQ(boxes,
              QStringList{"Das Projekt wird gerade von einem anderen Programm verwendet. Bitte später erneut öffnen."});
    // The refused open must not delete a lock file that belongs to someone else.
    EXPECT_TRUE(QFileInfo::exists(project + ".lock"));

    ::close(fd);
    // Closing the descriptor released the lock but left the file on disk. The open succeeds all
    // the same, so it is the lock that counts and not the file's existence.
    other->openProject(project);
    ASSERT_NE(other->Series(), nullptr);
    EXPECT_EQ(other->Series()->m_vExposures.size(), 3);
    EXPECT_EQ(other->ProjectPath(), project);
    // The open's hold went with it, and the file the other program left too.
    EXPECT_FALSE(QFileInfo::exists(project + ".lock"));
}

// The expected course of the recovery question; eNoQuestion means that the box must not appear at
// all.
enum EAnswer { eNoQuestion, eYes, eNo };

TEST_F(MainWindowLoadTest, RecoveryProjectAtTheNextStart)
{
    // The files go away after "no" and after a successful load. They stay when a start message
    // takes precedence, and when loading the recovered project fails, so a failed attempt does not
    // cost the user the saved work.
    const struct {
        const char* name;
        bool withMessage;
        EAnswer answer;
        bool broken;
        bool filesRemain;
        bool loaded;
    } cases[] = {
        {"message given", true, eNoQuestion, false, true, true},
        {"no", false, eNo, false, false, false},
        {"yes", false, eYes, false, false, true},
        {"yes, project broken", false, eYes, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because the one before has removed both the project and its
        // data folder.
        WriteRecoveryProject();
        ASSERT_TRUE(QFileInfo::exists(Recovery()));
        if (c.broken) {
            QFile f(Recovery());
            // Only the project file is replaced; the data folder stays complete. The QFile closes
            // at the end of this block, so the text is on disk before the window reads it.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[ExposureSeries]\nSize=3\nWidth=0\nHeight=0\n");
        }
        int asked = 0;
        // The question comes up while MakeWindow is still running, so the handler must be in place
        // before that call. The ASSERT inside leaves the lambda, not the test.
        GUI::SetModalAnswer([&](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            ++asked;
            EXPECT_EQ(box->windowTitle(), "Automatisch gespeichertes Projekt");
            EXPECT_EQ(box->text(),
                      "Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?");
            for (QAbstractButton* b : box->buttons())
                if (b->text() == (c.answer == eYes ? "Ja" : "Nein")) b->click();
        });
        auto w = MakeWindow(c.withMessage ? Message() : QString());
        GUI::SetModalAnswer({});
        EXPECT_EQ(asked, c.answer == eNoQuestion ? 0 : 1);
        EXPECT_EQ(QFileInfo::exists(Recovery()), c.filesRemain);
        // The project file and its data folder must share one fate; one without the other would be
        // useless at a later start.
        EXPECT_EQ(QFileInfo::exists(RecoveryData()), c.filesRemain);
        EXPECT_EQ(w->Series() != nullptr, c.loaded);
        if (c.answer == eYes && c.loaded) {
            EXPECT_TRUE(w->ProjectPath().isEmpty()) << "the recovered project counts as unsaved";
            EXPECT_TRUE(w->saveProjectAct->isEnabled());
            EXPECT_FALSE(w->windowTitle().contains("Recover"));
        }
        if (c.answer == eNo) {
            EXPECT_FALSE(w->m_pInfoDockWidgetStart->isHidden());
        }
        // The window goes first, so that nothing of it is alive when the files are removed and the
        // next case writes its own. The removal matters for the cases that leave the files in
        // place.
        w.reset();
        QFile::remove(Recovery());
        QDir(RecoveryData()).removeRecursively();
    }
}

// Throws std::bad_alloc from its event handler.
class MemoryThrower : public QObject {
public:
    // Just the posted user event throws. Others go on to QObject, so the object's normal event
    // handling is undisturbed.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) throw std::bad_alloc();
        return QObject::event(e);
    }
};

TEST_F(MainWindowLoadTest, CrashGuardSavesTheRecoveryProjectAndEndsWithCodeOne)
{
    // The window has to outlive the loop below, since it holds the series that the crash guard
    // writes to the recovery project.
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    QString text;
    GUI::SetModalAnswer([&](QDialog* d) {
        text = static_cast<QMessageBox*>(d)->text();
        d->accept();
    });
    MemoryThrower thrower;
    // The name is looked for in the error text further down, which must tell the object that the
    // failing event was meant for.
    thrower.setObjectName("thrower");
    // The zero timer fires once the loop is running, so the exception arises inside
    // RunApplicationLoop. postEvent takes ownership of the event, which is why it is created with
    // new and not deleted here.
    QTimer::singleShot(0, [&] { QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User)); });
    // Ends the loop after 20 seconds if the exception does not. Its exit code 99 differs from the
    // expected 1, so a hang turns into a failed check.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    testing::internal::CaptureStdout();
    const int code = RunApplicationLoop();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(QFileInfo::exists(Recovery()));
    // The project file alone would not be enough to recover from; the exposure data must have been
    // written as well.
    EXPECT_TRUE(QFileInfo::exists(RecoveryData() + "/CMap0000.dat"));
    EXPECT_TRUE(text.contains("Ein schwerwiegender Speicherfehler ist aufgetreten")) << text.toStdString();
    EXPECT_TRUE(text.contains("Eine Projektdatei wurde gespeichert")) << text.toStdString();
    EXPECT_TRUE(text.contains("Error std::bad_alloc sending event")) << text.toStdString();
    EXPECT_TRUE(text.contains("to object thrower")) << text.toStdString();
}

}  // namespace

namespace {

// A project participant whose save fails with exhausted memory.
class FailingParticipant : public IProject {
public:
    // Fails in the middle of a project save with the same exception type that started the crash
    // handling, so the guard meets a second failure while it deals with the first.
    void SaveProject(QSettings&, QString const&) const override { throw std::bad_alloc(); }
    void LoadProject(QSettings&, QString const&) override {}
};

TEST_F(MainWindowLoadTest, RecoverySaveThatFailsAgainOnlyLosesTheSentence)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    // It is not handed to the window: being alive during the save is all it takes to be asked. It
    // therefore has to exist until RunApplicationLoop has returned.
    FailingParticipant failing;
    QString text;
    GUI::SetModalAnswer([&](QDialog* d) {
        text = static_cast<QMessageBox*>(d)->text();
        d->accept();
    });
    MemoryThrower thrower;
    QTimer::singleShot(0, [&] { QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User)); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    testing::internal::CaptureStdout();
    const int code = RunApplicationLoop();
    testing::internal::GetCapturedStdout();
    // The second exception must not escape from the crash handling: the exit code stays 1 and the
    // box still appears, merely without the sentence about a saved project.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(text.contains("Ein schwerwiegender Speicherfehler ist aufgetreten")) << text.toStdString();
    EXPECT_FALSE(text.contains("Eine Projektdatei wurde gespeichert")) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Recovery()));
    EXPECT_FALSE(QFileInfo::exists(Recovery() + ".tmp")) << "no half-written project is left";
}

}  // namespace

namespace {

TEST_F(MainWindowLoadTest, MessageGrammar)
{
    // An upper-case copy of one exposure, and a project of the bracket.
    const QString upper = m_home.path() + "/BILD.TIF";
    // QFile::copy does not overwrite and returns false if the target exists.
    ASSERT_TRUE(QFile::copy(s_bracket[1], upper));
    const QString project = m_home.path() + "/serie.hdrQuorbel";
    {
        // The block ends the window before the cases start, so the project is read back by windows
        // that had no part in writing it.
        auto w = MakeWindow(Message());
        ASSERT_TRUE(w->WriteProject(project));
    }
    QString backslashed = s_bracket[2];
    // A path like /a/b.tif arrives as \a\b.tif and must still find the file, although a backslash
    // is an ordinary character in a file name on Linux.
    backslashed.replace('/', '\\');
    // Blanks, semicolons and bars all part the paths. Capitals are accepted in the extension of an
    // image but not in that of a project.
    const struct {
        const char* name;
        QString message;
        int exposures;  // 0: no series
        bool project;
    } cases[] = {
        {"blank-separated", s_bracket.join(' '), 3, false},
        {"any separator", s_bracket.join(';'), 3, false},
        {"two images", s_bracket[0] + "|" + s_bracket[2], 2, false},
        {"one image", s_bracket[0], 1, false},
        {"capitals", upper, 1, false},
        {"switch removed", "-rawdevelopment " + s_bracket[0], 1, false},
        {"backslashes", backslashed, 1, false},
        {"project", project, 3, true},
        {"project in capitals is no project", m_home.path() + "/SERIE.HDRQUORBEL", 0, false},
        {"unknown extension", m_home.path() + "/notes.txt", 0, false},
        {"empty", QString(), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the message is handled, so that the check below shows that a message with
        // the -rawdevelopment switch leaves the user's setting as it was.
        const int rawMode = MP_UI_GetRawDevOnLoadMode();
        auto w = MakeWindow();
        // Capturing starts after the window is built, so the output checked below stems from this
        // one message.
        testing::internal::CaptureStdout();
        w->InterpretReceivedMessage(c.message);
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_EQ(w->Series() ? int(w->Series()->m_vExposures.size()) : 0, c.exposures) << out.toStdString();
        EXPECT_EQ(!w->ProjectPath().isEmpty(), c.project);
        EXPECT_EQ(MP_UI_GetRawDevOnLoadMode(), rawMode) << "the mode is restored";
        EXPECT_EQ(MP_UI_GetSuppressAutoSyntheticsMode(), 0) << "received images get no synthetic exposures, "
                                                               "and the mode is restored";
        EXPECT_TRUE(out.contains("InterpretReceivedMessage: "));
        if (c.exposures > 0) {
            EXPECT_EQ(w->m_iWelcomeShown, 1);
        }
    }
}

TEST_F(MainWindowLoadTest, MessagesAreRefusedDuringACalculationOrABatch)
{
    auto w = MakeWindow();
    const struct {
        const char* name;
        bool progress;
        bool batch;
        const char* text;
    } cases[] = {
        {"calculation", true, false, "Während einer Berechnung können keine neue Bilddaten geladen werden."},
        {"batch", false, true, "Der Ladevorgang konnte nicht während des Batch ausgeführt werden."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString title, text;
        GUI::SetModalAnswer([&](QDialog* d) {
            title = d->windowTitle();
            text = static_cast<QMessageBox*>(d)->text();
            d->reject();
        });
        std::unique_ptr<HDRProgressThread> scope;
        // The living scope stands for a running calculation. It has to span
        // InterpretReceivedMessage and is ended before the next case, which expects the refusal
        // for the batch and not the one for a calculation.
        if (c.progress) scope = std::make_unique<HDRProgressThread>(1u, 3600000u);
        // A visible batch window is all this case sets up to count as a running batch. It is
        // hidden again right after the message.
        w->m_pBatchWindow->setVisible(c.batch);
        w->InterpretReceivedMessage(Message());
        w->m_pBatchWindow->setVisible(false);
        if (scope) scope->Quit();
        scope.reset();
        GUI::SetModalAnswer({});
        EXPECT_EQ(title, "Ladevorgang abgelehnt");
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(w->Series(), nullptr);
    }
}

}  // namespace

namespace {

TEST_F(MainWindowLoadTest, SettingsClosedWithoutApplyingRecomputeNothing)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    // Qt gives a pixmap a new cache key when its contents are replaced or altered, so an unchanged
    // key proves that the preview was not set again, even to an equal picture.
    const qint64 shown = w->Preview()->Pixmap().cacheKey();
    QDialog* ran = nullptr;
    GUI::SetModalAnswer([&](QDialog* d) {
        ran = d;
        d->reject();
    });
    w->propertiesAct->trigger();
    EXPECT_EQ(ran, w->m_pOptionsWindow);
    // Opening the settings is counted even though the dialog is rejected.
    EXPECT_EQ(w->Statistic()->Value("m_iOptionsOpened"), 1);
    EXPECT_EQ(w->Preview()->Pixmap().cacheKey(), shown) << "nothing was recomputed";
}

}  // namespace

namespace {

// Every text line of the progress scopes opened while it lives.
std::vector<SMessage>* g_pLoadMessages = nullptr;
// Serves as the window factory: it hooks a recorder to the progress instance and returns no
// window, so nothing appears on screen. The instance is also the context object of the connection,
// which therefore ends together with it.
IHDRProgressWindow* RecordingScopes()
{
    // The direct connection runs the recorder inside the emit, so the lines are in the list when
    // the load returns, without an event loop. The null check covers messages sent while no test
    // is recording.
    QObject::connect(
        HDRProgressThread::s_pInstance, &HDRProgressThread::sendMessage, HDRProgressThread::s_pInstance,
        [](SMessage m, f32) {
            if (g_pLoadMessages && !m.text.isEmpty()) g_pLoadMessages->push_back(m);
        },
        Qt::DirectConnection);
    return nullptr;
}

// Files that cannot be read get the red "could not be loaded" line each; the
// readable files of the bracket still load, in whatever place the bad ones
// stand.
TEST_F(MainWindowLoadTest, UnreadableFilesAreReportedAndTheOthersLoad)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + "/missing.tif";
    const QString folder = dir.path() + "/folder.tif";
    // A folder with an image extension exists on disk, so a mere test for existence lets it
    // through; it must fail on reading.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString huge = dir.path() + "/huge.tif";
    // The header claims 100000 x 100000 = 10,000,000,000 pixels, more than 32 bits can count. The
    // wide file claims 2,000,000,000 x 1, which just fits a signed 32-bit integer, but twice that
    // no longer does.
    ASSERT_TRUE(imagefiles::writeTiffClaimingSize(huge, 100000, 100000));
    const QString wide = dir.path() + "/wide.tif";
    ASSERT_TRUE(imagefiles::writeTiffClaimingSize(wide, 2000000000u, 1));
    // A picture whose name is no valid UTF-8: on disk, but no Qt path reaches it.
    const QByteArray rawName = QFile::encodeName(dir.path()) + "/bad\xff\xfe.tif";
    {
        QFile source(s_bracket[1]);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // fopen takes the name as raw bytes. A QFile would have to encode it from a QString, which
        // cannot carry the bytes 0xff and 0xfe through UTF-8.
        FILE* f = std::fopen(rawName.constData(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f), size_t(bytes.size()));
        std::fclose(f);
    }
    // Decoding puts replacement characters where the invalid bytes were, so encoding the result
    // again yields another name and the loader finds no such file. The expected message uses this
    // decoded name too.
    const QString badName = QFile::decodeName(rawName);
    struct {
        const char* name;
        QStringList files;
        QStringList bad;
    } const cases[] = {
        {"huge first", {huge, s_bracket[0], s_bracket[1], s_bracket[2]}, {"huge.tif"}},
        {"missing and huge", {s_bracket[0], missing, huge, s_bracket[1], s_bracket[2]}, {"missing.tif", "huge.tif"}},
        {"folder and wide", {s_bracket[0], folder, s_bracket[1], wide, s_bracket[2]}, {"folder.tif", "wide.tif"}},
        {"bad name", {badName, s_bracket[0], s_bracket[1], s_bracket[2]}, {QFileInfo(badName).fileName()}},
    };
    std::vector<SMessage> messages;
    // The recorder writes through this pointer into a local vector, so it is set back to null
    // before the vector goes away.
    g_pLoadMessages = &messages;
    HDRProgressThread::SetWindowFactory(&RecordingScopes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, huge.tif would be counted twice in the second case, as it also occurs
        // in the first.
        messages.clear();
        auto w = MakeWindow();
        w->loadExposureLatitude(c.files, true);
        ASSERT_NE(w->Series(), nullptr);
        EXPECT_EQ(w->Series()->m_vExposures.size(), 3);
        for (const QString& bad : c.bad) {
            // Each comparison adds 0 or 1. The total must be exactly 1: the file is reported, and
            // not a second time by a later stage of the load.
            int lines = 0;
            for (const SMessage& m : messages)
                lines += m.level == 2 && m.text == bad + ": Datei konnte nicht geladen werden.";
            EXPECT_EQ(lines, 1) << bad.toStdString();
        }
    }
    // The same on the command line, the huge picture first.
    messages.clear();
    {
        auto w = MakeWindow(QStringList{huge, s_bracket[0], s_bracket[1], s_bracket[2]}.join(' '));
        ASSERT_NE(w->Series(), nullptr);
        EXPECT_EQ(w->Series()->m_vExposures.size(), 3);
    }
    HDRProgressThread::SetWindowFactory(nullptr);
    g_pLoadMessages = nullptr;
}

// "Belichtungsreihe laden..." asks for the files first; a cancelled dialog
// keeps the current series, and the question about the unsaved project comes
// only after files were chosen.
TEST_F(MainWindowLoadTest, TheFilesAreChosenBeforeTheProjectQuestion)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    const CExposureSeries* before = w->Series();
    // The mode is set through a global function and not on the window, so it is put back to 0 at
    // the end for the tests that follow.
    MP_UI_SetAskForSaveProjectMode(1);
    w->MarkProjectChanged();
    QStringList events;
    QStringList answer;
    // The answer is read at the time of the call. The empty list joins to nothing, which stands
    // for a cancelled dialog; later the same handler returns two paths, one per line.
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) {
        events << "dialog";
        return answer.join('\n');
    });
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        events << (box ? box->informativeText() : QString("dialog box"));
        if (box)
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Nein") {
                    // Returning right after the click keeps the reject below from ending a box
                    // that has already been answered.
                    b->click();
                    return;
                }
        d->reject();
    });
    w->loadExposureLatitude(QStringList(), true);
    EXPECT_EQ(events, QStringList{"dialog"});
    // The same address as before: the series was kept, not thrown away and loaded again.
    EXPECT_EQ(w->Series(), before);
    EXPECT_EQ(w->Series()->m_vExposures.size(), 3);

    events.clear();
    answer = QStringList{s_bracket[0], s_bracket[2]};
    w->loadExposureLatitude(QStringList(), true);
    EXPECT_EQ(events, (QStringList{"dialog", "Projekt nicht gespeichert. Speichern?"}));
    ASSERT_NE(w->Series(), nullptr);
    QStringList loaded;
    // Synthetic exposures are skipped, since the question here is which files were loaded. Sorting
    // makes the comparison independent of the order within the series.
    for (const CExposure* e : w->Series()->m_vExposures)
        if (!e->m_bSynthetic) loaded << e->m_sFilePath;
    loaded.sort();
    EXPECT_EQ(loaded, (QStringList{s_bracket[0], s_bracket[2]}));
    MP_UI_SetAskForSaveProjectMode(0);
    GUI::SetFileDialogAnswer({});
    GUI::SetModalAnswer({});
}

}  // namespace

namespace {

// A frame of another size among the bracket is refused with its size line;
// the others form the series with the master and exposures they have without
// it, and no synthetic exposure is added for them.
TEST_F(MainWindowLoadTest, AFrameOfAnotherSizeIsRefusedAndChangesNothingElse)
{
    QTemporaryDir dir;
    // 512 x 640 has the same 327,680 pixels as the bracket's 640 x 512, so a comparison of pixel
    // counts alone would let this frame in.
    const QStringList portrait = fixtures::writeBracketFiles(dir.path(), 512, 640, "portrait");
    // 320 x 256 has the bracket's aspect ratio of 1.25 but a quarter of its pixels, so comparing
    // proportions alone would not refuse it.
    const QStringList small = fixtures::writeBracketFiles(dir.path(), 320, 256, "small");
    ASSERT_EQ(portrait.size(), 3);
    ASSERT_EQ(small.size(), 3);
    // The master is taken from a load without the odd frame, so the test does not have to know by
    // which rule it is chosen.
    QString expectedMaster;
    {
        auto w = MakeWindow();
        w->loadExposureLatitude(s_bracket, true);
        ASSERT_NE(w->Series(), nullptr);
        expectedMaster = w->Series()->m_pMaster->m_sFilePath;
    }
    std::vector<SMessage> messages;
    g_pLoadMessages = &messages;
    HDRProgressThread::SetWindowFactory(&RecordingScopes);
    for (const QString& odd : {portrait[1], small[1]}) {
        SCOPED_TRACE(odd.toStdString());
        messages.clear();
        auto w = MakeWindow();
        // The odd frame stands second, so the size that counts is already given by the first file
        // and two good frames follow the refusal.
        w->loadExposureLatitude({s_bracket[0], odd, s_bracket[1], s_bracket[2]}, true);
        ASSERT_NE(w->Series(), nullptr);
        QStringList files;
        // A synthetic exposure enters the list as a word of its own and so breaks the comparison
        // with s_bracket.
        for (const CExposure* e : w->Series()->m_vExposures) files << (e->m_bSynthetic ? "synthetic" : e->m_sFilePath);
        files.sort();
        EXPECT_EQ(files, s_bracket);
        EXPECT_EQ(w->Series()->m_pMaster->m_sFilePath, expectedMaster);
        bool told = false;
        for (const SMessage& m : messages) told = told || (m.level == 2 && m.text.startsWith(QFileInfo(odd).fileName() + ": "));
        EXPECT_TRUE(told);
    }
    HDRProgressThread::SetWindowFactory(nullptr);
    g_pLoadMessages = nullptr;
}

}  // namespace

namespace {

// The real dialogs of "Einzelbild laden", "Belichtungsreihe laden" and
// "Projekt öffnen": the two image dialogs offer every type of the window's
// load filter, the project dialog its project filter, and none starts in the
// program's own settings folder.
TEST_F(MainWindowLoadTest, TheLoadDialogsOfferTheWindowsFilters)
{
    auto w = MakeWindow();
    struct SSeen {
        QStringList filters;
        QStringList comboItems;
        QString folder;
    };
    QList<SSeen> seen;
    // Looks every 20 ms until a file dialog is the active modal widget. It is a std::function so
    // that it can hand itself to the timer again; the timers refer to it and to seen, so both must
    // outlive the calls below.
    const std::function<void()> inspect = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, inspect);
            return;
        }
        SSeen s;
        s.filters = dialog->nameFilters();
        // fileTypeCombo is the object name Qt gives the filter box inside its own, non-native file
        // dialog. A native dialog has no such child, and comboItems would stay empty.
        if (auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < combo->count(); ++i) s.comboItems << combo->itemText(i);
        s.folder = dialog->directory().absolutePath();
        seen << s;
        // Ends the dialog's modal loop, so what is to be checked has to be copied out before.
        dialog->reject();
    };
    for (const std::function<void()>& open : {std::function<void()>([&] { w->loadImage(); }),
                                              std::function<void()>([&] { w->loadExposureLatitude(); }),
                                              std::function<void()>([&] { w->openProject(); })}) {
        // Armed before the call, because open() blocks in the dialog until inspect rejects it.
        QTimer::singleShot(20, inspect);
        open();
    }
    ASSERT_EQ(seen.size(), 3);
    const QStringList load = w->m_sLoadFilter.split(";;");
    // A fixed count: adding or removing a file type in the load filter means changing this number
    // too.
    ASSERT_EQ(load.size(), 30);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(seen[i].filters, load) << i;
        EXPECT_EQ(seen[i].comboItems, load) << i;
    }
    EXPECT_EQ(seen[2].filters, QStringList{w->m_sProjectFilter});
    // Compared as QDir and not as text, because UserFolder() ends with a slash and absolutePath()
    // does not.
    for (const SSeen& s : seen) EXPECT_NE(QDir(s.folder), QDir(UserFolder())) << s.folder.toStdString();
}

}  // namespace
