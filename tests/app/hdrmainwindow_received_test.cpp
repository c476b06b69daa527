// Files that reach the main window from outside (drops, messages, import
// lists), frame stacking and the hand-off of the result to other programs,
// driven through real events, the window's slots and the launcher seam.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <FreeImage.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include "BracketFiles.h"
#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "MainWindowTestUtil.h"
#include "ProgramLauncher.h"
#include "core/MP_math.h"
#include "exposureseries.h"
#include "handoff.h"
#include "hdrdialogs.h"
#include "hdrprogress.h"
#include "rawsettings.h"
#include "seriesalignservices.h"
#include "startup.h"

namespace {

// Polls the event loop in slices of up to 10 ms until done() holds or ms have passed. A timeout is
// not reported, so the caller has to check the awaited state again afterwards.
void waitFor(const std::function<bool()>& done, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The bracket files are written once for the suite and shared, while the recorded boxes and runs
// start empty in each test, as googletest builds a new fixture object per test. A test that writes
// beside the bracket has to remove its files again.
class ReceivedTest : public MainWindowFixture {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        // Names with shell syntax and a quote: they reach the program as text.
        s_bracket = fixtures::writeBracketFiles(s_dir->path(), 640, 512, "sh$(touch PWNED)\"q");
    }
    // Deleting the QTemporaryDir removes the folder from disk here, not at static destruction. The
    // paths in s_bracket then name files that are gone.
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_EQ(s_bracket.size(), 3);
        // A temporary folder of this test's own: the hand-off folder lives there.
        m_bHadTmp = qEnvironmentVariableIsSet("TMPDIR");
        // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
        // m_bHadTmp is what lets TearDown choose between unsetting and restoring.
        m_savedTmp = qgetenv("TMPDIR");
        QDir().mkpath(m_home.path() + "/tmp");
        qputenv("TMPDIR", QFile::encodeName(m_home.path() + "/tmp"));
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        // RawDevelopmentSettings() hands out the shared object itself, so the copy has to be taken
        // before the groups are switched off below.
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        COptions::getInstance()->m_bPreviewMode = true;
        // Plays the user for message boxes: it logs "title|text", then clicks the button whose
        // label equals m_sButton, or rejects the box if none does. The label is read at the time
        // of the call, so a test can change the answer between two steps. A failed ASSERT leaves
        // only this lambda, not the test.
        GUI::SetModalAnswer([this](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            m_boxes << box->windowTitle() + "|" + box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == m_sButton) {
                    b->click();
                    return;
                }
            box->reject();
        });
        // Stands in for starting a process. The arguments are joined with "|", so a path with
        // spaces that was wrongly split would show up as extra fields. The returned m_iStatus is
        // the program's exit status, where 0 means success.
        ProgramLauncher::SetRunner([this](const QString& program, const QStringList& arguments) {
            m_runs << program + "|" + arguments.join("|");
            return m_iStatus;
        });
        // The editor: an executable of the user's.
        m_sEditor = m_home.path() + "/bin/editor";
        QDir().mkpath(m_home.path() + "/bin");
        // The runner above answers instead of this script, so it is not executed; it makes
        // m_sEditor the path of an existing executable file.
        QFile f(m_sEditor);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The runner captures this fixture and a file dialog answer may capture a test's locals, so
    // both are dropped before those could be called after their lifetime. The base class is torn
    // down last, mirroring SetUp.
    void TearDown() override
    {
        ProgramLauncher::SetRunner({});
        GUI::SetFileDialogAnswer({});
        if (!m_bHadTmp)
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmp);
        RawDevelopmentSettings() = m_savedRaw;
        MainWindowFixture::TearDown();
    }
    static QString Folder() { return QFileInfo(s_bracket.first()).absolutePath(); }
    // The enter event has to come first, because QApplication delivers a drop to the widget that
    // accepted the drag before it. Both events only point at data, which stays the caller's to
    // delete and must outlive the call.
    void Drop(HDRMainWindow* w, QMimeData* data)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        m_bEnterAccepted = enter.isAccepted();
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drop);
    }
    // The caller owns the result. fromLocalFile keeps the quote, the space and the dollar sign of
    // the bracket's names intact, which parsing the path as URL text would not ensure.
    static QMimeData* Urls(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }
    // All four program slots get the same identifier, so the outcome does not depend on which slot
    // a command uses. Format index 2 gives a 16-bit .tiff, as the hand-off test checks.
    void Externals(HDRMainWindow* w, const QString& identifier, bool original, const QString& suffix)
    {
        for (int i = 0; i < 4; ++i) w->m_pOptionsWindow->m_pExternalEdits[i]->setText(identifier);
        w->m_pOptionsWindow->m_pUseOriginalPathCheckBox->setChecked(original);
        w->m_pOptionsWindow->m_pSuffixEdit->setText(suffix);
        w->m_pOptionsWindow->m_pExportFormatComboBox->setCurrentIndex(2);
    }
    // Writes a list of the three bracket files as bare names under one ImportPath. The names and
    // the folder are escaped because they may hold a quote; application and source go in as they
    // are and must be free of markup characters. The file is flushed when f is destroyed on
    // return.
    QString WriteList(const QString& application, const QString& source)
    {
        const QString path = m_home.path() + "/in.lif";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QString xml = "<LIF><SourceApplication>" + application + "</SourceApplication><ImageCount>3</ImageCount>" +
                      "<ImportPath>" + Folder().toHtmlEscaped() + "</ImportPath><SourcePath>" + source + "</SourcePath>";
        // The index is padded to four digits, so i = 2 gives the element Image0002.
        for (int i = 0; i < 3; ++i)
            xml += QString("<Image%1>").arg(i, 4, 10, QChar('0')) + QFileInfo(s_bracket[i]).fileName().toHtmlEscaped() +
                   QString("</Image%1>").arg(i, 4, 10, QChar('0'));
        f.write((xml + "</LIF>").toUtf8());
        return path;
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QStringList s_bracket;
    SRawDevelopmentSettings m_savedRaw;
    QByteArray m_savedTmp;
    bool m_bHadTmp = false;
    QStringList m_boxes;
    QStringList m_runs;
    QString m_sButton = "Ok";
    QString m_sEditor;
    int m_iStatus = 0;
    bool m_bEnterAccepted = false;
};

// ---- drops ----------------------------------------------------------------------------------------------

TEST_F(ReceivedTest, DropsAreClassifiedAndLoaded)
{
    auto w = MakeWindow();
    int browsed = 0;
    // Replaces the fixture's handler for this whole test: each dialog is rejected, and the batch
    // window counts as the series browser only in mode 1. The comparison adds 0 or 1 to the
    // counter.
    GUI::SetModalAnswer([&](QDialog* d) {
        if (d == w->m_pBatchWindow) browsed += w->m_pBatchWindow->WindowMode() == 1;
        d->reject();
    });
    // Text is refused on enter and does nothing on drop.
    auto* text = new QMimeData;
    // The text looks like an image path but carries no URL, which shows that a path given as mere
    // text is not taken as a file.
    text->setText("/some/file.jpg");
    Drop(w.get(), text);
    EXPECT_FALSE(m_bEnterAccepted);
    EXPECT_EQ(w->Series(), nullptr);
    delete text;

    // A folder goes to the series browser 10 ms later.
    std::unique_ptr<QMimeData> folder(Urls({Folder()}));
    Drop(w.get(), folder.get());
    EXPECT_TRUE(m_bEnterAccepted);
    EXPECT_EQ(w->DragDropFolder(), Folder());
    // Still 0 right after the drop: the browser is opened from the event loop later, not inside
    // the drop handler. The wait below lets it open, and the check for exactly 1 rules out a
    // second opening.
    EXPECT_EQ(browsed, 0);
    waitFor([&] { return browsed > 0; });
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(w->Statistic()->Value("m_iDragDropLoadFolder"), 1);

    // Three images are one series.
    std::unique_ptr<QMimeData> three(Urls(s_bracket));
    Drop(w.get(), three.get());
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->Series()->m_vExposures.size(), 3);
    EXPECT_EQ(w->Statistic()->Value("m_iDragDropLoadSeries"), 1);
    EXPECT_EQ(w->Statistic()->Value("m_iExposureSeriesImagesLoaded"), 3);
    EXPECT_EQ(w->Statistic()->Value("m_iSeriesHighestImageAmount"), 3);

    // One image alone (the loaded series is not saved).
    m_sButton = "Nein";
    std::unique_ptr<QMimeData> one(Urls({s_bracket[1]}));
    Drop(w.get(), one.get());
    ASSERT_NE(w->Series(), nullptr);
    ASSERT_NE(w->Series()->m_pMaster, nullptr);
    // A single picture may get synthetic exposures; its file is the master.
    EXPECT_EQ(w->Series()->m_pMaster->m_sFilePath, s_bracket[1]);
    EXPECT_EQ(w->Statistic()->Value("m_iDragDropLoadImage"), 1) << m_boxes.join("\n").toStdString();
}

TEST_F(ReceivedTest, AnAddonDropGoesToTheAddonImport)
{
    auto w = MakeWindow();
    const QString broken = m_home.path() + "/broken.qbaddon";
    QFile f(broken);
    f.open(QIODevice::WriteOnly);
    f.write("not an archive");
    f.close();
    std::unique_ptr<QMimeData> data(Urls({broken}));
    // Drops whatever boxes the window's construction may have logged, so that the check below sees
    // only those of the import.
    m_boxes.clear();
    Drop(w.get(), data.get());
    // The import itself reports the damaged package; nothing was loaded.
    EXPECT_FALSE(m_boxes.isEmpty());
    EXPECT_TRUE(w->ImportedAddons().isEmpty());
    EXPECT_EQ(w->Series(), nullptr);
}

// ---- messages and import lists -------------------------------------------------------------------------------

TEST_F(ReceivedTest, AMessageOfImagesLoadsOnceAndRestoresTheModes)
{
    auto w = MakeWindow();
    // "Bildvorbereitung bei Import anzeigen" off.
    w->m_pOptionsWindow->m_pAutoRawDevOnImportCheckBox->setChecked(false);
    m_sButton = "Nein";
    RawDevelopmentSettings().m_bWhiteBalanceGroup = true;
    MP_UI_SetRawDevOnLoadMode(0);
    MP_UI_SetAskForSaveProjectMode(1);
    ::testing::internal::CaptureStdout();
    // The bracket's names contain a space themselves, so the message cannot simply be cut at each
    // space. Three exposures afterwards show that the paths were told apart.
    w->receiveMessage(s_bracket.join(' '));
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    EXPECT_TRUE(out.contains("Message received: " + s_bracket.join(' ')));
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->Series()->m_vExposures.size(), 3);
    EXPECT_TRUE(RawDevelopmentSettings().m_bWhiteBalanceGroup);
    EXPECT_EQ(MP_UI_GetRawDevOnLoadMode(), 0);
    EXPECT_EQ(MP_UI_GetAskForSaveProjectMode(), 1);

    // The switch with one image: one load, modes back afterwards.
    w->InterpretReceivedMessage("-rawdevelopment " + s_bracket[0]);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->Series()->m_vExposures.size(), 1);
    EXPECT_EQ(MP_UI_GetRawDevOnLoadMode(), 0);
    EXPECT_TRUE(RawDevelopmentSettings().m_bWhiteBalanceGroup);
}

TEST_F(ReceivedTest, AFolderNamedAtStartOpensTheSeriesBrowserOnIt)
{
    auto w = MakeWindow();
    int browsed = 0;
    QString browsedSource;
    // The source path is copied while the dialog is up, before it is rejected, because the batch
    // window may change once it is closed.
    GUI::SetModalAnswer([&](QDialog* d) {
        if (d == w->m_pBatchWindow && w->m_pBatchWindow->WindowMode() == 1) {
            ++browsed;
            browsedSource = w->m_pBatchWindow->m_pSourcePathLineEdit->text();
        }
        d->reject();
    });
    // The folder as the command line names it, relative and with a slash.
    const QString parent = QFileInfo(Folder()).absolutePath();
    // A relative argument is resolved against the second parameter and loses its trailing slash:
    // "name/" with the parent "/tmp/x" becomes "/tmp/x/name".
    const QString message =
        StartMessageFromArguments({QFileInfo(Folder()).fileName() + "/"}, parent);
    ASSERT_EQ(message, Folder());
    w->InterpretReceivedMessage(message);
    EXPECT_EQ(w->DragDropFolder(), Folder());
    waitFor([&] { return browsed > 0; });
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(browsedSource, Folder());
    // Nothing was loaded as an image, and no drop was counted.
    EXPECT_EQ(w->Series(), nullptr);
    EXPECT_EQ(w->Statistic()->Value("m_iDragDropLoadFolder"), 0);
}

TEST_F(ReceivedTest, AMessageDuringAComputationIsRefused)
{
    auto w = MakeWindow();
    {
        // The progress object's lifetime is what counts as a running computation, so the message
        // has to arrive inside this block.
        HDRProgressThread progress(1, 100000);
        m_boxes.clear();
        w->InterpretReceivedMessage(s_bracket.join(' '));
    }
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0], "Ladevorgang abgelehnt|Während einer Berechnung können keine neue Bilddaten geladen werden.");
    EXPECT_EQ(w->Series(), nullptr);
}

TEST_F(ReceivedTest, AnImportListLoadsAndSetsTheHost)
{
    QDir().mkpath(m_home.path() + "/raw");
    // The later checks compare path prefixes as text, so links in the temporary path are resolved
    // first. canonicalFilePath gives an empty string for a missing folder, hence the mkpath before
    // it.
    const QString raw = QFileInfo(m_home.path() + "/raw").canonicalFilePath();
    auto w = MakeWindow();
    ::testing::internal::CaptureStdout();
    w->InterpretReceivedMessage(WriteList("Lightroom", raw));
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->Series()->m_vExposures.size(), 3);
    EXPECT_TRUE(out.contains("Open .lif File: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("SourceApplication: Lightroom"));
    // The list counts from zero, so Image 2 is the third file. The full path shows that ImportPath
    // and the bare name were joined and the escaped quote was turned back.
    EXPECT_TRUE(out.contains("Path of Image 2: " + s_bracket[2]));
    EXPECT_EQ(w->ImportApplication(), "Lightroom");
    // The series asks the window (Lightroom orders merged names descending).
    EXPECT_EQ(SeriesAlignServices().ImportApplication(), "Lightroom");
    EXPECT_EQ(w->ImportSourceFolder(), raw + "/");
    EXPECT_EQ(w->Statistic()->Value("m_iLIFImports"), 1);
    EXPECT_EQ(w->Statistic()->Value("m_iLIFImagesLoaded"), 3);
    EXPECT_FALSE(w->m_pPostProcessingDockWidget->m_pReturnButtons[0]->isHidden());
    EXPECT_TRUE(w->m_pPostProcessingDockWidget->m_pReturnButtons[1]->isHidden());
    EXPECT_TRUE(w->m_pPostProcessingDockWidget->m_pReturnButtons[2]->isHidden());
    EXPECT_EQ(w->m_pPostProcessingDockWidget->m_pReturnButtons[0]->text(), "  Export -> Lightroom");

    // The return button sends through slot 2 into the host's source folder.
    Externals(w.get(), m_sEditor, true, "HDR quorbel");
    m_runs.clear();
    w->m_pPostProcessingDockWidget->m_pReturnButtons[0]->click();
    // The four slots hold the same editor, so only the index can tell that the button chose slot
    // 2.
    EXPECT_EQ(w->m_pOptionsWindow->ExternalIndex(), 2u);
    ASSERT_EQ(m_runs.size(), 1);
    EXPECT_TRUE(w->LastHandOffPath().startsWith(raw + "/")) << w->LastHandOffPath().toStdString();
    EXPECT_EQ(m_runs[0], m_sEditor + "|" + w->LastHandOffPath());

    // A new project forgets the host.
    w->newProject();
    EXPECT_EQ(w->ImportApplication(), "none");
    EXPECT_TRUE(w->ImportSourceFolder().isEmpty());
    for (QPushButton* b : w->m_pPostProcessingDockWidget->m_pReturnButtons) EXPECT_TRUE(b->isHidden());
    m_runs.clear();
    w->SendToImportApplication();
    EXPECT_TRUE(m_runs.isEmpty());
}

// ---- hand-off ------------------------------------------------------------------------------------------------

TEST_F(ReceivedTest, TheHandOffWritesBesideTheMasterAndPassesExactArguments)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    Externals(w.get(), m_sEditor, true, "HDR quorbel");
    // The expected path is put together from the same helpers the window's naming rests on: the
    // master's folder, the cleaned merged name, an underscore with the suffix, and the ending.
    const QString merged = HandOff::SafeFileName(w->Series()->GetMergedFilename(100));
    const QString master = w->Series()->m_pMaster->m_sFilePath;
    const QString expected = HandOff::FolderOf(master) + merged + "_HDR quorbel.tiff";
    w->sendResultImageTo();
    EXPECT_EQ(w->LastHandOffPath(), expected);
    ASSERT_EQ(m_runs.size(), 1);
    EXPECT_EQ(m_runs[0], m_sEditor + "|" + expected);
    EXPECT_TRUE(expected.contains("$(touch PWNED)\""));
    // A shell expanding the name would have run touch and left PWNED in the working directory.
    EXPECT_FALSE(QFileInfo::exists("PWNED"));
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(expected).constData());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(b), FIT_RGB16);
    FreeImage_Unload(b);

    // Again: the name exists, the date and time tell them apart.
    w->sendResultImageTo();
    EXPECT_NE(w->LastHandOffPath(), expected);
    EXPECT_TRUE(w->LastHandOffPath().startsWith(HandOff::FolderOf(master) + merged + "_HDR quorbel_"));
    // Both results lie in the suite's shared bracket folder, so they are removed before the next
    // step changes LastHandOffPath.
    QFile::remove(expected);
    QFile::remove(w->LastHandOffPath());

    // A refused identifier: the warning, the file stays, nothing runs.
    m_runs.clear();
    m_boxes.clear();
    // With the original path off, the result goes to the private temporary folder. The text names
    // no program, so the refusal comes before the runner is reached: one box, no run.
    Externals(w.get(), "$(touch PWNED)", false, "");
    w->sendResultImageTo();
    EXPECT_TRUE(m_runs.isEmpty());
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0], "Warnung|$(touch PWNED): App konnte nicht gestartet werden.");
    EXPECT_TRUE(QFileInfo::exists(w->LastHandOffPath()));
    EXPECT_TRUE(w->LastHandOffPath().startsWith(HandOff::TempFolderPath() + "/"));
    EXPECT_TRUE(HandOff::TempFolderPath().startsWith(m_home.path()));

    // A failing program: the warning as well.
    m_boxes.clear();
    // Here the program is started and reports failure, so there is one run as well as one box,
    // unlike the refused identifier above.
    m_iStatus = 1;
    Externals(w.get(), m_sEditor, false, "");
    w->sendResultImageTo();
    EXPECT_EQ(m_runs.size(), 1);
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0], "Warnung|" + m_sEditor + ": App konnte nicht gestartet werden.");
}

TEST_F(ReceivedTest, AnExampleProjectOrAPlantedFolderSendsNothing)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    Externals(w.get(), m_sEditor, false, "");
    w->m_bExampleProject = true;
    w->sendResultImageTo();
    w->sendResultImageToQuorbel();
    EXPECT_TRUE(m_runs.isEmpty());
    ASSERT_EQ(m_boxes.size(), 2);
    EXPECT_EQ(m_boxes[0], "Export nicht möglich|Beispielprojekte können nicht exportiert werden.");
    // Left on, the flag would stop the next send before it ever looked at the folder.
    w->m_bExampleProject = false;

    // Someone planted a link where the private folder belongs.
    const QString folder = HandOff::TempFolderPath();
    // removeRecursively takes away a real folder and QFile::remove a link or plain file, so the
    // name is free for the link whichever was there.
    QDir(folder).removeRecursively();
    QFile::remove(folder);
    QDir().mkpath(m_home.path() + "/target");
    ASSERT_TRUE(QFile::link(m_home.path() + "/target", folder));
    m_boxes.clear();
    w->sendResultImageTo();
    QFile::remove(folder);
    EXPECT_TRUE(m_runs.isEmpty());
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].startsWith("Warnung|")) << m_boxes[0].toStdString();
    // An empty target proves that nothing was written through the link, beyond the warning having
    // been shown.
    EXPECT_TRUE(QDir(m_home.path() + "/target").isEmpty());
}

TEST_F(ReceivedTest, SiblingsAreListedAndTheChoiceIsRemembered)
{
    WriteSibling("b.ini", "Quorbel Two");
    WriteSibling("a.ini", "Quorbel One");
    {
        // The inner block matters: QSettings writes its values to disk on destruction, and the
        // window made below reads them.
        QSettings ini(m_home.path() + "/Quorbel Series/a.ini", QSettings::IniFormat);
        ini.setValue("Application", m_sEditor);
    }
    auto w = MakeWindow(s_bracket.join(' '));
    EXPECT_TRUE(m_sConstructionOutput.contains("Looking for installed Quorbel products"));
    EXPECT_EQ(w->QuorbelDisplayNames(), QStringList({"Quorbel One", "Quorbel Two"}));
    w->quorbelComboBox->setCurrentIndex(1);
    QSettings stored(UserFolder() + "selectedexternal.ini", QSettings::IniFormat);
    EXPECT_EQ(stored.value("Selected").toString(), "Quorbel Two");
    w->quorbelComboBox->setCurrentIndex(0);
    w->m_pOptionsWindow->m_pUseOriginalPathCheckBox->setChecked(false);
    w->m_pOptionsWindow->m_pExportFormatComboBox->setCurrentIndex(1);
    w->sendResultImageToQuorbel();
    ASSERT_EQ(m_runs.size(), 1);
    EXPECT_TRUE(w->LastHandOffPath().endsWith(".jpg"));
    EXPECT_EQ(m_runs[0], m_sEditor + "|" + w->LastHandOffPath());
    // The first window last chose index 0, and the file is then set to the second name by hand, so
    // index 1 in the new window can only come from the stored value.
    w.reset();
    {
        QSettings s(UserFolder() + "selectedexternal.ini", QSettings::IniFormat);
        s.setValue("Selected", "Quorbel Two");
    }
    auto again = MakeWindow();
    EXPECT_EQ(again->quorbelComboBox->currentIndex(), 1);
}

// ---- stacking ------------------------------------------------------------------------------------------------------

TEST_F(ReceivedTest, DarkFramesAreStackedSavedAndOffered)
{
    auto w = MakeWindow();
    QString proposal;
    QString answer = m_home.path() + "/master";
    // answer is captured by reference, so the later steps change the typed name without installing
    // a new handler. proposal doubles as a sign that the dialog was asked for at all.
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        proposal = r.m_sDirectory;
        EXPECT_EQ(r.m_sCaption, "gestapeltes Bild speichern");
        return answer;
    });
    QStringList kinds;
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        ASSERT_NE(box, nullptr);
        kinds << box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Darkframes" || b->text() == "Nein") {
                b->click();
                return;
            }
        box->reject();
    });
    // Given out of order: the sorted first names the result.
    w->loadAndStackImages({s_bracket[2], s_bracket[0], s_bracket[1]});
    EXPECT_EQ(kinds, QStringList({"Bildsequenz stapeln", "Wollen Sie das gestapelte Ergebnisbild einladen?"}));
    // completeBaseName drops only the last ending. Three frames give the first name plus
    // "_plus_2", the number of the other frames.
    const QString base = QFileInfo(s_bracket[0]).completeBaseName();
    EXPECT_TRUE(proposal.endsWith("/" + base + "_plus_2_Masterdark.tiff")) << proposal.toStdString();
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(answer + ".tiff").constData());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(b), FIT_RGB16);
    EXPECT_EQ(FreeImage_GetWidth(b), 640u);
    FreeImage_Unload(b);
    EXPECT_EQ(w->Series(), nullptr);

    // A picture type the writer does not write: nothing written, no question.
    kinds.clear();
    answer = m_home.path() + "/master.bmp";
    w->loadAndStackImages({s_bracket[0]});
    EXPECT_EQ(kinds, QStringList({"Bildsequenz stapeln"}));
    EXPECT_FALSE(QFileInfo::exists(answer));

    // Cancelled at the kind question: no file dialog.
    proposal.clear();
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    w->loadAndStackImages({s_bracket[0]});
    EXPECT_TRUE(proposal.isEmpty());
}

}  // namespace

namespace {

// With no program configured the written result goes to the desktop's
// default application for its type, as exact arguments; no box names an
// empty program. A failing opener is named in the warning.
TEST_F(ReceivedTest, WithoutAProgramTheDesktopOpensTheResult)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    Externals(w.get(), "", false, "");
    w->sendResultImageTo();
    const QString written = w->LastHandOffPath();
    ASSERT_FALSE(written.isEmpty());
    ASSERT_EQ(m_runs.size(), 1);
    const QString gio = QStandardPaths::findExecutable("gio");
    const QString xdg = QStandardPaths::findExecutable("xdg-open");
    // With gio found, or with neither tool found, "gio open file" is expected, by its bare name in
    // the latter case. Only xdg-open alone gives "xdg-open file".
    const QString expected = !gio.isEmpty() || xdg.isEmpty()
                                 ? (gio.isEmpty() ? QString("gio") : gio) + "|open|" + written
                                 : xdg + "|" + written;
    EXPECT_EQ(m_runs[0], expected);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(" / ").toStdString();

    m_runs.clear();
    m_iStatus = 4;
    w->sendResultImageTo();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].endsWith(": App konnte nicht gestartet werden.")) << m_boxes[0].toStdString();
    // "Warnung|: App" would be the box with an empty program name, so this checks that the opener
    // is named.
    EXPECT_FALSE(m_boxes[0].contains("|: App")) << m_boxes[0].toStdString();
    QFile::remove(written);
    QFile::remove(w->LastHandOffPath());
}

}  // namespace
