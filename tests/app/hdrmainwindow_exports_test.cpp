// The main window's exports with a loaded bracket: the masked exposure
// files and the editor hand-off, the synthetic brackets through their choice
// box, the movie, the web animation started from the dock's button, and the
// relief scene with its refusals.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <FreeImage.h>
#include <tiffio.h>
#include <exiv2/exiv2.hpp>

#include <cstdlib>
#include <map>

#include "BracketFiles.h"
#include "ImageFiles.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrpostprocessingdock.h"
#include "hdrslider.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"

namespace {

// Fixture around one bracket of three files that the whole suite shares, while each test builds
// its own window. SetUp swaps the editor start and the URL opening for recorders that write into
// the members at the end of the class, so a test checks what would have been started or opened.
// TearDown puts the hooks back.
class ExportsTest : public MainWindowFixture {
protected:
    // Writes the bracket once, since only the paths are needed afterwards. The tests must leave
    // these files unchanged; one that has to alter its sources writes a bracket of its own.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_bracket = fixtures::writeBracketFiles(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the directory with the bracket in it, so no
        // window may still need the files here.
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on
        // three files.
        ASSERT_EQ(s_bracket.size(), 3);
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        // A copy of the whole settings object, taken before the two switches below change it;
        // TearDown assigns it back so that later tests start from the same values.
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTime = true;
        QDir().mkpath(m_app.path() + "/settings");
        // QFile::copy neither creates folders nor overwrites, so the mkpath above has to come
        // first and the copy fails if the preset is already there.
        ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini",
                                m_app.path() + "/settings/pp_v3_000001_natuerlich.ini"));
        // The hook is static and captures this, so it has to be replaced before the fixture object
        // goes away.
        HDRMainWindow::SetExportEditorStarter([this](const QString& app, const QStringList& files) {
            m_starts.push_back({app, files});
        });
        GUI::SetUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        HDRMainWindow::SetExportEditorStarter({});
        GUI::SetUrlOpener({});
        // The file dialog answers set by the tests capture locals of the test body by reference.
        // Those are gone by now, so the hook must not stay in place.
        GUI::SetFileDialogAnswer({});
        COptions::getInstance()->m_bPreviewMode = true;
        RawDevelopmentSettings() = m_savedRaw;
        CPostProcessing::DeleteBuffer();
        MainWindowFixture::TearDown();
    }
    // Builds a window with the shared bracket loaded. The caller owns it, and the tests declare
    // their temporary directory before it, so the window is destroyed first and the directory
    // after it.
    std::unique_ptr<HDRMainWindow> Loaded()
    {
        auto w = MakeWindow();
        w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(0);
        // An editor is configured; without one nothing is started.
        w->m_pOptionsWindow->m_pExternalEdits[HDROptionsWindow::eExternalEditor]->setText("org.example.Editor");
        w->loadExposureLatitude(s_bracket, true);
        return w;
    }
    // Answers each message box by its text: the button with the mapped text
    // is clicked, any other box is rejected.
    void AnswerBoxes(std::map<QString, QString> answers)
    {
        // The answers are captured by value because the handler runs long after this call has
        // returned.
        GUI::SetModalAnswer([this, answers](QDialog* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d)) {
                // Texts and button lists are appended together, so m_boxes[i] and m_buttons[i]
                // describe the same box. Dialogs that are no message box are rejected without a
                // record.
                m_boxes << box->text();
                QStringList buttons;
                for (QAbstractButton* b : box->buttons()) buttons << b->text();
                m_buttons << buttons;
                // The whole text has to match exactly. A text that is mapped to a button the box
                // does not have falls through to the reject at the end.
                const auto it = answers.find(box->text());
                if (it != answers.end())
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == it->second) {
                            b->click();
                            // Leaves here so that a box already answered by its button is not
                            // rejected as well.
                            return;
                        }
            }
            d->reject();
        });
    }
    // Runs a command line tool, waits up to 60 seconds and returns standard output followed by
    // standard error. Both are needed because compare prints its metric to standard error. The
    // trimming drops the final newline, so results can be compared with plain texts such as "0".
    // The exit code is not looked at; a tool that isn't found gives an empty string.
    static QString RunTool(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(tool), args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QStringList s_bracket;
    SRawDevelopmentSettings m_savedRaw;
    struct SStart {
        QString application;
        QStringList files;
    };
    std::vector<SStart> m_starts;
    QList<QUrl> m_opened;
    QStringList m_boxes;
    QList<QStringList> m_buttons;
};

TEST_F(ExportsTest, SeriesExportWritesMaskedFilesAndHandsThemToTheEditor)
{
    QTemporaryDir out;
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    w->m_pOptionsWindow->SetExternalCheckboxByIndex(0);
    w->exportExposureSeries(out.path() + "/B.tiff");
    QStringList expected;
    // The number is padded to two digits before the ending: k = 1 gives B_01.tiff, k = 3 gives
    // B_03.tiff.
    for (int k = 1; k <= 3; ++k) expected << QDir::toNativeSeparators(out.path() + QString("/B_%1.tiff").arg(k, 2, 10, QChar('0')));
    // One start receives all three files, not one start per file.
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts[0].files, expected);
    EXPECT_EQ(m_starts[0].application, w->m_pOptionsWindow->GetExternal(HDROptionsWindow::eExternalEditor));
    EXPECT_EQ(w->Statistic()->Value("m_iExposureSeriesExported"), 1);
    // The first file is opaque, the exposures' size is the series'.
    TIFF* tif = TIFFOpen(QFile::encodeName(expected[0]).constData(), "r");
    ASSERT_NE(tif, nullptr);
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    EXPECT_EQ(width, w->Series()->m_uiWidthPrev);
    EXPECT_EQ(height, w->Series()->m_uiHeightPrev);
    TIFFClose(tif);
    // The fx scale runs from 0 to 1, so a minimum of 1 in the extracted alpha channel means that
    // every pixel is fully opaque. A single transparent pixel would lower it.
    EXPECT_EQ(RunTool("convert", {expected[0], "-alpha", "extract", "-format", "%[fx:minima]", "info:"}), "1");
    // With -s3 exiftool prints the bare value without the tag name; this text stands for
    // orientation 1, an image that needs no turning.
    EXPECT_EQ(RunTool("exiftool", {"-s3", "-Orientation", expected[1]}), "Horizontal (normal)");
}

TEST_F(ExportsTest, SeriesExportAtAReducedPreviewWritesFullSizeAndSwitchesBack)
{
    QTemporaryDir out;
    auto w = Loaded();
    // Both values live outside the window, so they are kept here and put back at the end of the
    // test.
    const float savedSize = MP_UI_GetPreviewSize(), savedScale = MP_UI_GetPreviewScalingFactor();
    MP_UI_SetPreviewSize(0.1f);
    MP_UI_SetPreviewScalingFactor(0.5f);
    // Recalculates with the new preview values. The check below is a precondition: if the preview
    // were as large as the full picture, the size comparison on the exported file would prove
    // nothing.
    w->Series()->HDR(true);
    ASSERT_LT(w->Series()->m_uiWidthPrev, w->Series()->m_uiWidth);
    w->exportExposureSeries(out.path() + "/F.tif");
    // SetUp switched preview mode on; the export has to leave it on although it writes at full
    // size.
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(out.path() + "/F_03.tif").constData(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), w->Series()->m_uiWidth);
    EXPECT_EQ(FreeImage_GetHeight(b), w->Series()->m_uiHeight);
    // Four channels of 8 bits: the .tif ending selects the 8-bit format, .tiff the 16-bit one, as
    // the dialog's filter texts say.
    EXPECT_EQ(FreeImage_GetBPP(b), 32u);
    FreeImage_Unload(b);
    MP_UI_SetPreviewSize(savedSize);
    MP_UI_SetPreviewScalingFactor(savedScale);
}

TEST_F(ExportsTest, SeriesExportDialogEndingsAndCancel)
{
    QTemporaryDir out;
    auto w = Loaded();
    // A name without an ending takes the one of the preselected filter, so "name" becomes
    // name_01.tiff to name_03.tiff. An ending that is not offered writes nothing and warns, while
    // cancelling writes nothing and stays silent.
    const struct {
        const char* answer;  // null: cancelled
        int files;
        bool warned;
    } cases[] = {{"name", 3, false}, {nullptr, 0, false}, {"name.jpg", 0, true}};
    for (const auto& c : cases) {
        // Clears what the previous case wrote so that the file count belongs to this case alone.
        // The folder itself is removed too and has to be made again.
        QDir(out.path()).removeRecursively();
        QDir().mkpath(out.path());
        m_starts.clear();
        m_boxes.clear();
        AnswerBoxes({});
        std::vector<GUI::SFileDialogRequest> requests;
        QString selected;
        GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
            requests.push_back(r);
            // The request carries a pointer to the filter, which may be null. The text is copied
            // here to be checked after the export has returned.
            if (r.m_pSelectedFilter) selected = *r.m_pSelectedFilter;
            // An empty string is how the dialog reports that it was cancelled.
            return c.answer ? out.path() + "/" + c.answer : QString();
        });
        w->exportExposureSeries();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].m_sCaption, "Belichtungsreihe exportieren");
        EXPECT_EQ(requests[0].m_sFilter, "TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)");
        EXPECT_EQ(selected, "TIFF 16-Bit (*.tiff)");
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), c.files) << (c.answer ? c.answer : "cancel");
        // The editor is started once if files were written and not at all otherwise.
        EXPECT_EQ(m_starts.size(), c.files ? 1u : 0u);
        EXPECT_EQ(!m_boxes.isEmpty(), c.warned);
        if (c.files) {
            EXPECT_TRUE(QFileInfo::exists(out.path() + "/name_02.tiff"));
        }
    }
}

TEST_F(ExportsTest, SyntheticSeriesChoiceBoxAndFiles)
{
    QTemporaryDir out;
    auto w = Loaded();
    HDRSlider* compression = w->m_pHDROperatorDock->m_pSigmoidSlider;
    // Kept to check that the export leaves the slider as it found it, in the cancelled case too.
    const float before = compression->GetValueF();
    // Each case pairs the answer to the count question with the answer to the editor question.
    // Three files with "Nein" start nothing, five with "Ja" lead to one start, and cancelling
    // leaves no files.
    const struct {
        const char* choice;
        const char* open;
        int files;
        size_t starts;
    } cases[] = {{"Abbrechen", "Nein", 0, 0}, {"Drei (-2, 0 EV, +2)", "Nein", 3, 0}, {"Fünf (-2 .. 0 EV .. +2)", "Ja", 5, 1}};
    for (const auto& c : cases) {
        QDir(out.path()).removeRecursively();
        QDir().mkpath(out.path());
        m_starts.clear();
        m_boxes.clear();
        m_buttons.clear();
        AnswerBoxes({{"Belichtungsreihe erzeugen", QString::fromUtf8(c.choice)},
                     {"Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?", c.open}});
        w->createExposureSeries(out.path() + "/S.tiff");
        ASSERT_GE(m_boxes.size(), 1);
        EXPECT_EQ(m_boxes[0], "Belichtungsreihe erzeugen");
        // QMessageBox lists its buttons by role; the three counts come in their order.
        QStringList counts = m_buttons[0];
        // Where the cancel button stands among the others depends on its role, so it is taken out
        // before the order of the three counts is compared. The total of four then shows that it
        // was there.
        counts.removeAll("Abbrechen");
        EXPECT_EQ(counts, QStringList({"Drei (-2, 0 EV, +2)", "Fünf (-2 .. 0 EV .. +2)", "Neun (-4 .. 0 EV .. +4)"}));
        EXPECT_EQ(m_buttons[0].size(), 4);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), c.files) << c.choice;
        EXPECT_EQ(m_starts.size(), c.starts) << c.choice;
        EXPECT_FLOAT_EQ(compression->GetValueF(), before);
    }
    // The middle file of three equals the source.
    QDir(out.path()).removeRecursively();
    // The loop ended with five files; the comparison needs a fresh series of three, where S_02 is
    // the 0 EV picture between -2 and +2.
    QDir().mkpath(out.path());
    AnswerBoxes({{"Belichtungsreihe erzeugen", "Drei (-2, 0 EV, +2)"},
                 {"Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?", "Nein"}});
    w->createExposureSeries(out.path() + "/S.tiff");
    int rw = 0, rh = 0;
    // Fetched after the export, so the match below also shows that the window's result is back to
    // what it was. The buffer is not freed here.
    unsigned short* source = w->GetActualResultBuffer(&rw, &rh);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(w->SaveImageFile(out.path() + "/source.tiff", source, 100, false, rw, rh, QString(), nullptr));
    // The AE metric counts differing pixels, so "0" means identical pictures. S_01 has to differ,
    // otherwise the exposure steps would have had no effect.
    EXPECT_EQ(RunTool("compare", {"-metric", "AE", out.path() + "/S_02.tiff", out.path() + "/source.tiff", "null:"}), "0");
    EXPECT_NE(RunTool("compare", {"-metric", "AE", out.path() + "/S_01.tiff", out.path() + "/source.tiff", "null:"}), "0");
}

// The super-resolution writer is the result writer: the same picture, ending
// and crop give the same file.
TEST_F(ExportsTest, SuperResolutionResultsGoThroughTheResultWriter)
{
    QTemporaryDir out;
    auto w = Loaded();
    int rw = 0, rh = 0;
    unsigned short* source = w->GetActualResultBuffer(&rw, &rh);
    ASSERT_NE(source, nullptr);
    for (const char* ending : {".png", ".jpg"}) {
        SCOPED_TRACE(ending);
        const QString a = out.path() + "/plain" + ending, b = out.path() + "/super" + ending;
        ASSERT_TRUE(w->SaveImageFile(a, source, 100, false, rw, rh, QString(), nullptr));
        ASSERT_TRUE(w->SaveSuperResolutionImageFile(b, source, 100, false, rw, rh, QString(), nullptr));
        const QImage pa(a), pb(b);
        // Two null images compare equal, so without this check two unreadable files would pass the
        // comparison below.
        ASSERT_FALSE(pa.isNull());
        EXPECT_EQ(pa.size(), QSize(rw, rh));
        EXPECT_EQ(pa, pb);
    }
}

// Without a listener the editor starts without a shell: an identifier that
// is no plain program name creates nothing and warns; an absolute program
// gets the file names as exact arguments.
TEST_F(ExportsTest, EditorStartsWithoutAShell)
{
    // Takes out the recorder that SetUp installed, so that the export goes through its real start.
    HDRMainWindow::SetExportEditorStarter({});
    QTemporaryDir out;
    auto w = Loaded();
    const QString marker = out.path() + "/PWNED";
    const QString script = out.path() + "/editor.sh";
    {
        // The inner scope closes the file before it is run; the system refuses to execute a file
        // that is still open for writing.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Appends each argument as a line of its own to a file beside the script: $0 is the
        // script's path, so the result is editor.sh.args.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args\"; done\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A shell would create the marker file for either of the first two texts, by command
    // substitution or by closing the quote and adding a second command. Taken as program names
    // they match nothing, so they lead to the warning.
    const struct {
        QString editor;
        bool warned;
    } cases[] = {{"$(touch " + marker + ")", true}, {"\"; touch " + marker, true}, {script, false}};
    for (const auto& c : cases) {
        m_boxes.clear();
        AnswerBoxes({});
        w->m_pOptionsWindow->m_pExternalEdits[0]->setText(c.editor);
        w->m_pOptionsWindow->SetExternalCheckboxByIndex(0);
        // The file name holds characters that a shell would interpret as well; they have to reach
        // the script unchanged.
        w->exportExposureSeries(out.path() + "/E$(x)\".tiff");
        EXPECT_EQ(!m_boxes.isEmpty(), c.warned) << c.editor.toStdString();
        if (c.warned) {
            EXPECT_TRUE(m_boxes[0].endsWith(": App konnte nicht gestartet werden."));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(marker));
    // The started script writes its arguments; give it a moment.
    QFile args(script + ".args");
    // Polls for up to 100 times 50 ms, which is 5 seconds. The file exists as soon as the first
    // argument is written, so the further 200 ms leave time for the remaining lines.
    for (int i = 0; i < 100 && !args.exists(); ++i) QThread::msleep(50);
    QThread::msleep(200);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QStringList got = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    QStringList expected;
    for (int k = 1; k <= 3; ++k) expected << out.path() + QString("/E$(x)\"_%1.tiff").arg(k, 2, 10, QChar('0'));
    EXPECT_EQ(got, expected);
}

TEST_F(ExportsTest, MovieIsWrittenAndOpened)
{
    QTemporaryDir out;
    {
        // No series: nothing is asked.
        auto empty = MakeWindow();
        int asked = 0;
        GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) {
            ++asked;
            return out.path() + "/x";
        });
        empty->CalcVideoAnim(false, 1, 80, 0, 0, 0, 0, 0, "A", "T");
        EXPECT_EQ(asked, 0);
    }
    auto w = Loaded();
    std::vector<GUI::SFileDialogRequest> requests;
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        requests.push_back(r);
        // Returned without an ending; the export adds .mov, as the path checked below shows.
        return out.path() + "/film";
    });
    w->CalcVideoAnim(false, 1, 80, 0, 0, 0, 0, 0, "Autor", "Titel");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_sCaption, "Video speichern");
    EXPECT_EQ(requests[0].m_sFilter, ";;Quicktime (*.mov)");
    const QString movie = out.path() + "/film.mov";
    ASSERT_TRUE(QFileInfo::exists(movie));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(movie));
    EXPECT_EQ(w->Statistic()->Value("m_iVideoCreated"), 1);
    // No single frames may be left behind in the user folder once the movie is written.
    EXPECT_TRUE(QDir(UserFolder()).entryList({"*.jpg"}, QDir::Files).isEmpty());
    // With -count_frames ffprobe decodes the stream and counts what it really finds instead of
    // trusting the header. The output is one key=value pair per line, so the checks search for the
    // pair and do not depend on the order.
    const QString probe = RunTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                                              "stream=codec_name,width,height,nb_read_frames", "-of",
                                              "default=noprint_wrappers=1", movie});
    EXPECT_TRUE(probe.contains("nb_read_frames=8")) << probe.toStdString();
    EXPECT_TRUE(probe.contains("width=800")) << probe.toStdString();
}

TEST_F(ExportsTest, WebAnimationFromTheDocksButton)
{
    // The three points fit a line from 10 to 100: 10 + 90 * 0.778 = 70.02 + 10, which gives 80.
    // The lower end is 10 and not 0.
    EXPECT_EQ(HDRPostProcessingDockWidget::WebAnimQuality(0.778f), 80);
    EXPECT_EQ(HDRPostProcessingDockWidget::WebAnimQuality(1.0f), 100);
    EXPECT_EQ(HDRPostProcessingDockWidget::WebAnimQuality(0.0f), 10);
    QTemporaryDir out;
    auto w = Loaded();
    HDRPostProcessingDockWidget* dock = w->m_pPostProcessingDockWidget;
    ASSERT_NE(dock->m_pWebAnimSaveButton, nullptr);
    EXPECT_EQ(dock->m_pWebAnimSaveButton->text(), "Web-Animation speichern");
    EXPECT_FALSE(dock->m_pWebAnimSaveButton->icon().isNull());
    EXPECT_EQ(dock->m_pWebAnimSaveButton->height(), 40);
    EXPECT_EQ(dock->m_pWebAnimTitleEdit->height(), 22);
    EXPECT_EQ(dock->m_pWebAnimQualitySlider->GetValueInt(), 80);
    // Markup in the title and a letter outside ASCII in the author show that both fields are
    // escaped when they are put into the page; the letter is expected as its numeric entity, 252.
    dock->m_pWebAnimTitleEdit->setText("<script>alert(1)</script>");
    dock->m_pWebAnimAuthorEdit->setText("Jürgen");
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        EXPECT_EQ(r.m_eKind, GUI::SFileDialogRequest::eExistingDirectory);
        EXPECT_EQ(r.m_sCaption, "Speicherpfad auswählen");
        return out.path();
    });
    // A cancelled crop window writes nothing.
    w->SetCropAnswer([] { return SCropResult{}; });
    dock->m_pWebAnimSaveButton->click();
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(m_opened.isEmpty());

    w->SetCropAnswer([] {
        SCropResult r;
        r.bCancelled = false;
        return r;
    });
    dock->m_pWebAnimSaveButton->click();
    // The export makes up the folder name itself, so the test looks for the only folder and checks
    // just a part of its name.
    const QStringList folders = QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders[0].contains("_html_"));
    const QString page = out.path() + "/" + folders[0] + "/Web.html";
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(page));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("&lt;script&gt;alert(1)&lt;/script&gt; - J&#252;rgen</br>"));
    EXPECT_FALSE(text.contains("<script>alert"));
    // The frame count in the page's script has to agree with the number of files in ImageSequence,
    // checked next.
    EXPECT_TRUE(text.contains("    AnimationArr[0][1] = 8;"));
    EXPECT_EQ(QDir(out.path() + "/" + folders[0] + "/ImageSequence").entryList(QDir::Files).size(), 8);
    EXPECT_EQ(w->Statistic()->Value("m_iWebAnimCreated"), 1);

    // The movie button of the same area.
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return out.path() + "/clip.MOV"; });
    dock->m_pWebAnimVideoSaveButton->click();
    EXPECT_TRUE(QFileInfo::exists(out.path() + "/clip.MOV"));
}

TEST_F(ExportsTest, ReliefSceneAndItsRefusals)
{
    QTemporaryDir out;
    auto w = Loaded();
    int asked = 0;
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) {
        ++asked;
        return out.path();
    });
    AnswerBoxes({{"Es ist keine Tiefenkarte vorhanden.", "Ok"}, {"Unbekannte Grundform für den VRML-Export.", "Ok"}});
    w->ExportVrml(0.1f, 10.0f, 1.0f, 0, false, 0.2f);
    // The fourth argument selects the basic shape, and 3 is unknown. There is no depth map here
    // either, yet the shape is what gets refused, so it is checked before the map.
    w->ExportVrml(0.1f, 10.0f, 1.0f, 3, false, 0.2f);
    EXPECT_EQ(m_boxes, QStringList({"Es ist keine Tiefenkarte vorhanden.", "Unbekannte Grundform für den VRML-Export."}));
    // Both refusals come before the folder question, so the user is not asked for a place in vain.
    EXPECT_EQ(asked, 0);

    // A depth map as the series would hold it (the series frees it).
    CExposureSeries* s = w->Series();
    const int dw = int(s->m_uiWidthPrev), dh = int(s->m_uiHeightPrev);
    // Room for three 16-bit values per pixel. Once assigned to m_pDepthMap the block belongs to
    // the series and the test must not free it.
    auto* depth = static_cast<unsigned short*>(std::malloc(size_t(dw) * dh * 3 * sizeof(unsigned short)));
    ASSERT_NE(depth, nullptr);
    // A ramp that starts again at 0 after 65535, so the map holds varying heights instead of a
    // flat surface.
    for (size_t i = 0; i < size_t(dw) * dh * 3; ++i) depth[i] = static_cast<unsigned short>(i % 65536);
    s->m_pDepthMap = depth;
    s->m_iDepthWidth = dw;
    s->m_iDepthHeight = dh;
    m_boxes.clear();
    ::testing::internal::CaptureStdout();
    w->ExportVrml(0.1f, 10.0f, 1.0f, 1, true, 0.2f);
    // Ends the capture that began before the export. Google Test allows one capture of standard
    // output at a time, so this has to come before the next one starts.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(m_boxes.isEmpty());
    const QStringList folders = QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders[0].contains("_vrml_"));
    const QString scene = out.path() + "/" + folders[0] + "/vrml.wrl";
    EXPECT_TRUE(QFileInfo::exists(out.path() + "/" + folders[0] + "/texture.jpg"));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(scene));
    EXPECT_NE(printed.find("VRML Export - "), std::string::npos);
    // Matched letter by letter with the text the export prints, so both have to change together.
    EXPECT_NE(printed.find(" triganles / vertices "), std::string::npos);
    EXPECT_EQ(w->Statistic()->Value("m_iVrmlCreated"), 1);
    QFile file(scene);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("#VRML V2.0 utf8\n"));

    // A scene that cannot be written is not opened.
    const QString blocker = out.path() + "/not-a-folder";
    {
        // A plain file at the path that is given as the target folder; no folder can be created
        // beneath it.
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return blocker; });
    m_opened.clear();
    ::testing::internal::CaptureStdout();
    // Shape 0 was refused above only for the lack of a depth map. With the map in place the
    // arguments are valid, so what stops this call is the target path.
    w->ExportVrml(0.1f, 10.0f, 1.0f, 0, false, 0.2f);
    const std::string none = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(m_opened.isEmpty());
    // The summary is printed for a written scene only, so its absence shows that the export
    // stopped early.
    EXPECT_EQ(none.find("VRML Export - "), std::string::npos);
}

}  // namespace

namespace {

// Each exported frame carries its own source's exposure time and ISO; with
// no editor configured the export opens nothing and shows no box.
TEST_F(ExportsTest, FramesCarryTheirOwnExposureAndNothingOpensWithoutAnEditor)
{
    QTemporaryDir in, out;
    // A bracket of its own, because Exif values are written into the files below and the shared
    // ones must stay as they are.
    const QStringList files = fixtures::writeBracketFiles(in.path(), 640, 512, "timed");
    ASSERT_EQ(files.size(), 3);
    // Time and ISO differ for each file, so values taken from the wrong source would show. Each
    // file gets 8 times the exposure of the one before, 4 times the time and twice the ISO.
    const int denominators[3] = {240, 60, 15};
    const int isos[3] = {100, 200, 400};
    for (int i = 0; i < 3; ++i) {
        imagefiles::ExifValues v;
        v.make = "Quorbel";
        v.exposureNumerator = 1;
        v.exposureDenominator = denominators[i];
        v.iso = isos[i];
        ASSERT_TRUE(imagefiles::writeExif(files[i], v));
    }
    auto w = MakeWindow();
    w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(0);
    // The window is not made with Loaded(), which would configure an editor. The external checkbox
    // is still ticked, so it is the empty text alone that keeps the export from starting anything.
    w->m_pOptionsWindow->m_pExternalEdits[HDROptionsWindow::eExternalEditor]->setText(QString());
    w->m_pOptionsWindow->SetExternalCheckboxByIndex(0);
    w->loadExposureLatitude(files, true);
    ASSERT_NE(w->Series(), nullptr);
    ASSERT_EQ(w->Series()->m_vExposures.size(), 3);
    m_starts.clear();
    m_boxes.clear();
    AnswerBoxes({});
    HDRMainWindow::SetExportEditorStarter([this](const QString& app, const QStringList& f) {
        m_starts.push_back({app, f});
    });
    w->exportExposureSeries(out.path() + "/T.tiff");
    EXPECT_TRUE(m_starts.empty());
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(" | ").toStdString();
    for (int k = 1; k <= 3; ++k) {
        const CExposure* e = w->Series()->m_vExposures[k - 1];
        // The series may hold its exposures in another order than the files were passed in. Frame
        // k is therefore traced through its exposure's path to the source index, which selects the
        // expected time and ISO.
        const int source = int(files.indexOf(e->m_sFilePath));
        // indexOf gives -1 for an unknown path, which must not reach the arrays below.
        ASSERT_GE(source, 0);
        const QString frame = out.path() + QString("/T_%1.tiff").arg(k, 2, 10, QChar('0'));
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(frame).constData()));
        // The Exif data is empty until the metadata has been read.
        image->readMetadata();
        const auto time = image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.ExposureTime"));
        // Has to be fatal, since the iterator is dereferenced next and must not be the end. The
        // iterator stays valid as long as image lives.
        ASSERT_NE(time, image->exifData().end()) << k;
        // The tolerance allows for rounding only; the closest two times, 1/240 and 1/60, are
        // 0.0125 apart.
        EXPECT_NEAR(time->toFloat(), 1.0f / float(denominators[source]), 1e-6f) << k;
        const auto iso = image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.ISOSpeedRatings"));
        ASSERT_NE(iso, image->exifData().end()) << k;
        EXPECT_EQ(iso->toLong(), isos[source]) << k;
    }
    // An additional check with an independent reader, left out where the tool is not installed. It
    // only asks that the first and last frame show different times.
    if (!QStandardPaths::findExecutable("exiftool").isEmpty()) {
        const QString first = RunTool("exiftool", {"-s", "-ExposureTime", out.path() + "/T_01.tiff"});
        const QString last = RunTool("exiftool", {"-s", "-ExposureTime", out.path() + "/T_03.tiff"});
        EXPECT_NE(first, last);
    }
}

}  // namespace
