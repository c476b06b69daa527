// The gallery page: its text, the run over the visible presets with its
// pictures, progress and stop question, and the safe names and paths.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>

#include "PresetExchangeFixture.h"
#include "core/MP_math.h"

namespace {
// The exact text GalleryPageText must give for Page(4), down to each space and newline. Links
// carry the percent-encoded file name, the alt text the plain one, and the visible caption drops
// the number prefix and the extension: "000_HDR Ergebnis.jpg" is captioned "HDR Ergebnis". Page()
// does not set the version number in the footer, so this text must change along with that number.
const char* const kOneRow =
    "<!DOCTYPE html>\n"
    "    <html>\n"
    "    <head>\n"
    "        <meta charset=\"utf-8\">\n"
    "        <title>Quorbel Pro - Gallery</title>\n"
    "    </head>\n"
    "\n"
    "    <h1 align=\"center\">Quorbel Pro - Gallery 'Landschaft'</h1>\n"
    "    <hr>\n"
    "\n"
    "    <body bgcolor=\"#bebebe\">\n"
    "        <table border=\"2\" bordercolor=\"#2e2e2e\" cellspacing=\"4\" align=\"center\">\n"
    "            <tr>\n"
    "                <td align=\"center\"><a href=\"images/Landschaft/000_HDR%20Ergebnis.jpg\"><img border=\"0\" "
    "src=\"images/Landschaft/000_HDR%20Ergebnis.jpg\" alt=\"000_HDR Ergebnis.jpg\" width=\"400\"></a>\n"
    "                    <br/> <a href=\"images/Landschaft/000_HDR%20Ergebnis.jpg\">HDR Ergebnis</a>\n"
    "                </td>\n"
    "                <td align=\"center\"><a href=\"images/Landschaft/001_a.jpg\"><img border=\"0\" "
    "src=\"images/Landschaft/001_a.jpg\" alt=\"001_a.jpg\" width=\"400\"></a>\n"
    "                    <br/> <a href=\"images/Landschaft/001_a.jpg\">a</a>\n"
    "                </td>\n"
    "                <td align=\"center\"><a href=\"images/Landschaft/002_b.jpg\"><img border=\"0\" "
    "src=\"images/Landschaft/002_b.jpg\" alt=\"002_b.jpg\" width=\"400\"></a>\n"
    "                    <br/> <a href=\"images/Landschaft/002_b.jpg\">b</a>\n"
    "                </td>\n"
    "                <td align=\"center\"><a href=\"images/Landschaft/003_c.jpg\"><img border=\"0\" "
    "src=\"images/Landschaft/003_c.jpg\" alt=\"003_c.jpg\" width=\"400\"></a>\n"
    "                    <br/> <a href=\"images/Landschaft/003_c.jpg\">c</a>\n"
    "                </td>\n"
    "            </tr>\n"
    "        </table>\n"
    "    </body>\n"
    "\n"
    "    <hr>\n"
    "    <p align=\"center\">created with Quorbel Pro V4.41.02511 - Mo. Dez. 14 2026</p>\n"
    "\n"
    "</html>\n";

// Builds a page without setting camera data. The result picture is added in any case and counts as
// one of the files, so Page(4) lists "000_HDR Ergebnis.jpg", "001_a.jpg", "002_b.jpg" and
// "003_c.jpg".
HDRPresetsDockWidget::SGalleryPage Page(int files)
{
    HDRPresetsDockWidget::SGalleryPage page;
    page.versionName = "Quorbel";
    page.versionPro = "Pro";
    page.category = "Landschaft";
    page.date = "Mo. Dez. 14 2026";
    page.files << "000_HDR Ergebnis.jpg";
    for (int i = 1; i < files; ++i) page.files << QString::asprintf("%03d_", i) + QChar('a' + i - 1) + ".jpg";
    return page;
}
}  // namespace

// Compares the whole text at once, so a change to the layout of the page has to be made in kOneRow
// too.
TEST(GalleryPageText, OneRowOfFourIsTheTemplate)
{
    EXPECT_EQ(HDRPresetsDockWidget::GalleryPageText(Page(4)).toStdString(), std::string(kOneRow));
}

// A row is a table of its own with up to four cells, so the number of tables is the file count
// divided by four, rounded up. Nine files give three tables with 4, 4 and 1 cells.
struct SGalleryTablesCase {
    int files;
    int tables;
    int lastRowCells;
};
class GalleryTablesTest : public ::testing::TestWithParam<SGalleryTablesCase> {};
TEST_P(GalleryTablesTest, RowsOfFour)
{
    const QString text = HDRPresetsDockWidget::GalleryPageText(Page(GetParam().files));
    EXPECT_EQ(text.count("<table "), GetParam().tables);
    EXPECT_EQ(text.count("</table>"), GetParam().tables);
    EXPECT_EQ(text.count("<td "), GetParam().files);
    // Cuts the text from the last table onwards, so the count below sees that row alone. Eight
    // files must give 4 here, not an empty third table.
    const QString last = text.mid(text.lastIndexOf("<table "));
    EXPECT_EQ(last.count("<td "), GetParam().lastRowCells);
    // Tables after the first are preceded by an empty line.
    EXPECT_EQ(text.count("\n\n        <table "), GetParam().tables - 1);
}
// The counts sit on both sides of the row limit: 4 and 8 fill their last row exactly, 5 and 9 open
// a new one for a single cell.
INSTANTIATE_TEST_SUITE_P(Counts, GalleryTablesTest,
                         ::testing::Values(SGalleryTablesCase{1, 1, 1}, SGalleryTablesCase{4, 1, 4},
                                           SGalleryTablesCase{5, 2, 1}, SGalleryTablesCase{8, 2, 4},
                                           SGalleryTablesCase{9, 3, 1}));

// One combination of camera model and ISO speed with the paragraph it must produce.
struct SCameraCase {
    const char* model;
    int iso;
    const char* line;  // empty: no paragraph
};
class GalleryCameraTest : public ::testing::TestWithParam<SCameraCase> {};
TEST_P(GalleryCameraTest, CameraParagraph)
{
    HDRPresetsDockWidget::SGalleryPage page = Page(1);
    page.cameraModel = GetParam().model;
    page.isoSpeed = GetParam().iso;
    const QString text = HDRPresetsDockWidget::GalleryPageText(page);
    const QString line = GetParam().line;
    if (line.isEmpty()) {
        EXPECT_FALSE(text.contains("Kamera"));
        // Leaving out the paragraph must leave out its surrounding space as well: a single empty
        // line stays between the rule and the body.
        EXPECT_TRUE(text.contains("    <hr>\n\n    <body"));
    } else {
        EXPECT_TRUE(text.contains("    <hr>\n\n" + line + "\n\n    <body")) << text.toStdString();
    }
}
// The model "X" counts as no model and ISO 0 as no speed. The " - " appears just when both parts
// are there, so "X" with 100 gives "Kamera: ISO 100". The last case shows that the model text is
// escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryCameraTest,
    ::testing::Values(SCameraCase{"X", 0, ""}, SCameraCase{"", 0, ""},
                      SCameraCase{"EOS1", 200, "    <p align=\"center\">Kamera: EOS1 - ISO 200</p>"},
                      SCameraCase{"EOS1", 0, "    <p align=\"center\">Kamera: EOS1</p>"},
                      SCameraCase{"X", 100, "    <p align=\"center\">Kamera: ISO 100</p>"},
                      SCameraCase{"<script>", 0, "    <p align=\"center\">Kamera: &lt;script&gt;</p>"}));

// Text shown on the page needs HTML escaping, while link targets need percent encoding, so the
// same name must come out in two different forms.
TEST(GalleryPageText, EveryTextIsEscapedAndLinksEncoded)
{
    HDRPresetsDockWidget::SGalleryPage page = Page(1);
    page.versionName = "<i>Q</i>";
    page.category = "A&B";
    page.files = {"001_x #1 & 'y'.jpg"};
    const QString text = HDRPresetsDockWidget::GalleryPageText(page);
    EXPECT_FALSE(text.contains("<i>"));
    EXPECT_TRUE(text.contains("&lt;i&gt;Q&lt;/i&gt; Pro - Gallery 'A&amp;B'"));
    // A raw # would end the path and start a fragment, so the link would miss the picture. The &
    // of the category folder becomes %26 in the same way.
    EXPECT_TRUE(text.contains("href=\"images/A%26B/001_x%20%231%20%26%20%27y%27.jpg\""));
    // The caption has lost "001_" and ".jpg". Both spellings of the apostrophe are accepted, since
    // HTML shows them alike in this place.
    EXPECT_TRUE(text.contains(">x #1 &amp; &#39;y&#39;</a>") || text.contains(">x #1 &amp; 'y'</a>"));
}

// Both strings are UTF-8 and are decoded before the comparison, which the "Grün" case depends on.
struct SSafeNameCase {
    const char* in;
    const char* out;
};
class GallerySafeNameTest : public ::testing::TestWithParam<SSafeNameCase> {};
TEST_P(GallerySafeNameTest, PlainFileName)
{
    EXPECT_EQ(HDRPresetsDockWidget::GallerySafeName(QString::fromUtf8(GetParam().in)),
              QString::fromUtf8(GetParam().out));
}
// Separators, reserved characters and control characters are dropped, not replaced. Dots go at the
// ends but stay inside: "../x" first loses its slash and then the leading dots, while "user
// ../x<b>" keeps them as "user ..xb". A name made of dots alone leaves nothing, so a caller must
// cope with an empty result.
INSTANTIATE_TEST_SUITE_P(Names, GallerySafeNameTest,
                         ::testing::Values(SSafeNameCase{"user ../x<b>", "user ..xb"}, SSafeNameCase{"../x", "x"},
                                           SSafeNameCase{"a/b\\c", "abc"}, SSafeNameCase{"a:b*c?\"d|", "abcd"},
                                           SSafeNameCase{"tab\there\n", "tabhere"}, SSafeNameCase{"...", ""},
                                           SSafeNameCase{"Grün", "Grün"}, SSafeNameCase{"name. ", "name"}));

TEST(GallerySafeName, LongNamesAreCut)
{
    // The limit of 120 counts QChar units and holds for the name alone, before a number prefix or
    // extension is added.
    EXPECT_EQ(HDRPresetsDockWidget::GallerySafeName(QString(500, 'x')).size(), 120);
}

// ---- the run ----------------------------------------------------------------------------------------

class GalleryRunTest : public PresetExchangeTest {
protected:
    // Writes the presets first and builds the dock over them. Tile 0 is the "natural" preset,
    // tiles 1 to 3 are the landscapes and tile 4 is the user preset. The folder dialog is set to
    // answer with Out(), so a test that wants another answer must change fileAnswer after this
    // call.
    HDRPresetsDockWidget* Dock()
    {
        Factory("pp_v3_000001_a.ini", "Sanft", "natural");
        Factory("pp_v3_000002_b.ini", "Weite", "landscape");
        Factory("pp_v3_000003_c.ini", "Berge", "landscape");
        Factory("pp_v3_000004_d.ini", "Hügel", "landscape");
        User("pp_vu_000000.ini", "Mein");
        HDRPresetsDockWidget* dock = MakeDock();
        QDir().mkpath(Out());
        fileAnswer = Out();
        return dock;
    }
    QString Out() const { return m_home.path() + "/out"; }
    // The one run folder below the chosen folder.
    QString RunFolder() const
    {
        // Gives an empty string when there is no run folder and also when there is more than one,
        // so a test that asserts a non-empty result proves that exactly one was made.
        const QStringList runs = QDir(Out()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return runs.size() == 1 ? Out() + "/" + runs[0] : QString();
    }
    // Sorted by name, which is the gallery order because the pictures start with a three-digit
    // number. A folder that does not exist gives an empty list.
    static QStringList Files(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    // Every file below the home folder outside the fixture folders.
    QStringList FilesOutside(const QString& root) const
    {
        QStringList out;
        QDirIterator it(m_home.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // The slash after root matters: without it a sibling folder whose name merely begins
            // like the run folder would be skipped too, and a file that landed there would go
            // unnoticed.
            if (!f.startsWith(root + "/") && !f.startsWith(UserFolder())) out << f;
        }
        return out;
    }
};

TEST_F(GalleryRunTest, OneCategoryWithThreeVisiblePresets)
{
    HDRPresetsDockWidget* dock = Dock();
    dock->SelectFilterButton(4);  // "Landschaft"
    // Tile 0 is "natural" and so not part of the "Landschaft" view. Making it current shows that
    // the run returns to the earlier tile even when that tile is not among the rendered ones.
    HDRPresetGroupBox* before = dock->GetPresetGroupBox(0);
    dock->LabelClicked(before);
    // The folder last used in a dialog is where the new dialog must start.
    m_exchange.lastDialog = "/start";
    dock->galleryButtonClicked();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_eKind, GUI::SFileDialogRequest::eExistingDirectory);
    EXPECT_EQ(requests[0].m_sCaption, "Speicherpfad auswählen");
    EXPECT_EQ(requests[0].m_sDirectory, "/start");
    const QString run = RunFolder();
    ASSERT_FALSE(run.isEmpty());
    // Just the fixed part and the date are compared; what follows the underscore is left open.
    EXPECT_TRUE(QFileInfo(run).fileName().startsWith("Quorbel Gallery " + QDate::currentDate().toString("yyyyMMdd") + "_"));
    // The result picture has number 000 and the visible presets follow from 001 in gallery order.
    // File names use the tile title with the category key, "landscape Weite", while the folder
    // uses the label of the filter button, "Landschaft".
    EXPECT_EQ(Files(run + "/images/Landschaft"),
              (QStringList{"000_HDR Ergebnis.jpg", "001_landscape Weite.jpg", "002_landscape Berge.jpg",
                           "003_landscape Hügel.jpg"}));
    EXPECT_EQ(Files(run), QStringList{"Landschaft.html"});
    const QString page = QString::fromUtf8(ReadBytes(run + "/Landschaft.html"));
    EXPECT_EQ(page.count("<table "), 1);
    EXPECT_EQ(page.count("<td "), 4);
    // The ü is encoded as its two UTF-8 bytes, C3 and BC.
    EXPECT_TRUE(page.contains("images/Landschaft/003_landscape%20H%C3%BCgel.jpg"));
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0], QUrl::fromLocalFile(run + "/Landschaft.html"));
    // The previous tile is current again, the previews run, the mode is back.
    EXPECT_TRUE(before->IsLabelHighlighted());
    // Compares pointers, so the receiver must hold the very object of the earlier tile and not an
    // equal preset.
    EXPECT_EQ(m_receiver->current, before->m_pPostProcessing);
    EXPECT_EQ(MP_UI_GetShowPreviewGenerationMode(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GalleryRunTest, NoCategoryCheckedIsGallery)
{
    HDRPresetsDockWidget* dock = Dock();
    // Unchecks the buttons directly, because clicking a checked filter button leaves it checked.
    // With no category to name the page, the run falls back to "gallery" for both the page and the
    // image folder.
    for (int i = 0; i < dock->FilterButtonCount(); ++i) dock->FilterButton(i)->setChecked(false);
    dock->galleryButtonClicked();
    const QString run = RunFolder();
    ASSERT_FALSE(run.isEmpty());
    EXPECT_EQ(Files(run), QStringList{"gallery.html"});
    // The tiles stay visible without a checked button: five presets and the result picture make
    // six files.
    EXPECT_EQ(Files(run + "/images/gallery").size(), 1 + dock->PresetCount());
}

// User preset names are free text and end up in file names, so path parts and markup in them must
// not take effect.
TEST_F(GalleryRunTest, HostileNamesStayInsideTheImageFolder)
{
    Factory("pp_v3_000001_a.ini", "Sanft", "natural");
    User("pp_vu_000000.ini", "../x<b>");
    User("pp_vu_000001.ini", "../../../../escape");
    HDRPresetsDockWidget* dock = MakeDock();
    QDir().mkpath(Out());
    fileAnswer = Out();
    dock->SelectFilterButton(1);  // "Benutzer"
    dock->galleryButtonClicked();
    const QString run = RunFolder();
    ASSERT_FALSE(run.isEmpty());
    // Removing the slashes from "../../../../escape" leaves four pairs of dots, hence the eight
    // dots in the file name. They are harmless there because no separator is left and "user "
    // stands before them.
    EXPECT_EQ(Files(run + "/images/Benutzer"),
              (QStringList{"000_HDR Ergebnis.jpg", "001_user ..xb.jpg", "002_user ........escape.jpg"}));
    EXPECT_TRUE(FilesOutside(run).isEmpty()) << FilesOutside(run).join(", ").toStdString();
    const QString page = QString::fromUtf8(ReadBytes(run + "/Benutzer.html"));
    EXPECT_FALSE(page.contains("<b>"));
}

TEST_F(GalleryRunTest, EscapeThenNoContinuesWithoutCountingThePause)
{
    HDRPresetsDockWidget* dock = Dock();
    dock->SelectFilterButton(4);
    // Sets the key mode the first time the run lets events through, as if Escape had been pressed
    // during the work. The run must notice it and ask its question.
    m_exchange.onProcessEvents = [](int n) {
        if (n == 1) MP_UI_SetKeyPressedMode(1);
    };
    int asked = 0;
    onMessage = [&](HDRMessageBox* box) {
        ++asked;
        EXPECT_EQ(box->windowTitle(), "Berechnung abbrechen?");
        EXPECT_EQ(box->text(), "Soll die Berechnung der Galerie wirklich abgebrochen werden?");
        // The progress mode is off while the question is open and has to come back if the run goes
        // on.
        EXPECT_EQ(MP_UI_GetShowPreviewGenerationMode(), 0);
        // Makes the pause long enough to measure. The time check after the run leaves 10 ms of
        // slack: with 900 ms elapsed in total, the progress time must stay below 510 ms.
        QThread::msleep(400);
        box->NoButton()->click();
    };
    QElapsedTimer timer;
    timer.start();
    dock->galleryButtonClicked();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Files(RunFolder() + "/images/Landschaft").size(), 4);
    // The estimate's time leaves out the 400 ms the question was open.
    EXPECT_LT(MP_UI_GetPreviewGenerationProgressTime(), float(timer.elapsed() - 390));
    // The key state must be cleared after the answer, or the run would ask again at its next look.
    EXPECT_EQ(MP_UI_GetKeyPressedMode(), 0);
    EXPECT_EQ(urls.size(), 1);
}

TEST_F(GalleryRunTest, EscapeThenYesListsWhatWasRendered)
{
    HDRPresetsDockWidget* dock = Dock();
    dock->SelectFilterButton(4);
    // Starts below any real progress value, so the comparison at the end fails if the hook never
    // ran.
    float progressAtQuestion = -1.0f;
    m_exchange.onProcessEvents = [&](int n) {
        // The second pass is reached with one of three presets counted, so the progress reads 1/3.
        // The folder later holds two preset pictures, which means the preset in work at the stop
        // is still written.
        if (n == 2) {
            progressAtQuestion = MP_UI_GetPreviewGenerationProgress();
            EXPECT_EQ(MP_UI_GetShowPreviewGenerationMode(), 2);
            MP_UI_SetKeyPressedMode(1);
        }
    };
    onMessage = [](HDRMessageBox* box) { box->YesButton()->click(); };
    dock->galleryButtonClicked();
    const QString run = RunFolder();
    EXPECT_EQ(Files(run + "/images/Landschaft"),
              (QStringList{"000_HDR Ergebnis.jpg", "001_landscape Weite.jpg", "002_landscape Berge.jpg"}));
    // A stopped run still writes and opens its page, with cells just for the pictures that exist:
    // the result and two presets.
    const QString page = QString::fromUtf8(ReadBytes(run + "/Landschaft.html"));
    EXPECT_EQ(page.count("<td "), 3);
    EXPECT_FLOAT_EQ(progressAtQuestion, 1.0f / 3.0f);
    EXPECT_EQ(MP_UI_GetShowPreviewGenerationMode(), 0);
    EXPECT_EQ(urls.size(), 1);
}

TEST_F(GalleryRunTest, AFailedPageWriteIsReportedAndNothingOpens)
{
    HDRPresetsDockWidget* dock = Dock();
    // The chosen "folder" is a plain file: nothing can be created below it.
    WriteText(m_home.path() + "/plain", "x");
    fileAnswer = m_home.path() + "/plain";
    dock->galleryButtonClicked();
    // The pictures cannot be stored below a plain file either, yet a single message is expected
    // for the whole run.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Die Galerieseite konnte nicht geschrieben werden:"));
    EXPECT_TRUE(urls.isEmpty());
}

TEST_F(GalleryRunTest, CancelledFolderDialogChangesNothing)
{
    HDRPresetsDockWidget* dock = Dock();
    // Dock() has set an answer, so it is cleared afterwards to stand for a cancelled dialog.
    fileAnswer.clear();
    dock->galleryButtonClicked();
    EXPECT_EQ(requests.size(), 1u);
    // Out() itself exists already; an empty result here means that no run folder was created in
    // it.
    EXPECT_TRUE(RunFolder().isEmpty());
    EXPECT_TRUE(urls.isEmpty());
}

TEST_F(GalleryRunTest, WithoutASeriesTheButtonsAreDisabledAndNothingRuns)
{
    HDRPresetsDockWidget* dock = Dock();
    EXPECT_FALSE(dock->GalleryButton()->isEnabled());
    EXPECT_FALSE(dock->CombineButton()->isEnabled());
    dock->SetSeriesCommandsEnabled(true);
    EXPECT_TRUE(dock->GalleryButton()->isEnabled());
    EXPECT_TRUE(dock->CombineButton()->isEnabled());
    // The slot is called directly while the buttons are still enabled, so it must check for a
    // series itself. It has to do so before the folder dialog, as the empty request list shows.
    m_exchange.series = false;
    dock->galleryButtonClicked();
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(m_exchange.saved.isEmpty());
}
