// The presets dock's exchange: the import check's codes, importing files with
// the report, and exporting the highlighted preset.
#include <QDateTime>
#include <QSettings>

#include "PresetExchangeFixture.h"

namespace {
// Begins with a line break so that it can follow a header directly. It opens a new section, so
// header and version keys have to be placed before it.
const QByteArray kOperator = "\n[Operator_000000]\nKernel=MP_calcPixelTMmeanlog\neType=0\nbActive=true\n";

// A null argument leaves its key out, while an empty string writes the key without a value.
// Header("5", "", "") thus has all three keys, and Header("5", nullptr, "user") lacks DisplayName.
// No section follows, so Version() can be appended and still lands in [General].
QByteArray Header(const char* stamp, const char* name, const char* category)
{
    QByteArray t = "[General]\n";
    if (stamp) t += QByteArray("TimeStamp=") + stamp + "\n";
    if (name) t += QByteArray("DisplayName=") + name + "\n";
    if (category) t += QByteArray("Category=") + category + "\n";
    return t;
}
// Takes text rather than numbers, so that a case can hold values that are negative, beyond an int
// or not numeric at all.
QByteArray Version(const char* family, const char* major, const char* minor, const char* build)
{
    return QByteArray("VersionFamily=") + family + "\nVersionMajor=" + major + "\nVersionMinor=" + minor +
           "\nVersionBuild=" + build + "\n";
}
}  // namespace

// The codes as the cases use them: 0 can be imported, 1 lacks the time stamp, 2 lacks the display
// name, 3 lacks several header keys, 4 has a newer version or another family, 5 is already in the
// gallery, 6 belongs to an add-on.
struct SImportCheckCase {
    const char* name;
    QByteArray text;
    // Ends with a slash unless empty, because the file name is appended directly.
    const char* folder;  // below the input folder
    int code;
};

class ImportCheckTest : public PresetExchangeTest, public ::testing::WithParamInterface<SImportCheckCase> {};

// The gallery holds one factory and one user preset, so that the duplicate cases have something to
// match. Both are written before MakeDock(), which reads them.
TEST_P(ImportCheckTest, ClassifiesTheFile)
{
    const SImportCheckCase& c = GetParam();
    Factory("pp_v3_000001_a.ini", "Sanft", "natural");
    User("pp_vu_000000.ini", "Mein");
    HDRPresetsDockWidget* dock = MakeDock();
    const QString path = InFolder() + c.folder + "candidate.ini";
    WriteText(path, c.text);
    EXPECT_EQ(dock->CheckSettingsImportable(path), c.code);
    // The check reads only.
    EXPECT_EQ(ReadBytes(path), c.text);
}

// Repeats stamp and name of the gallery's "Sanft". The RenamedCopy case differs from it in the
// name alone and gets 0, so an equal stamp is not enough for a duplicate.
const QByteArray kFactoryCopy = Header("1000", "Sanft", "natural") + kOperator;
const QByteArray kUserCopy = Header("1000", "Mein", "user") + kOperator;

// Versions compare major first, then minor, then build: 0.3.99.99999 is older than 0.4.41.2511,
// and build 2512 is newer. A version that is incomplete or unreadable does not block the import.
// The large majors guard against narrowing: as a signed byte 215 would become -41 and pass as old,
// and -300 as an unsigned byte would become 212 and pass as new. Two cases fix the precedence: a
// newer version wins over a missing key (4, not 1), and the add-on folder wins over a duplicate
// (6, not 5).
INSTANTIATE_TEST_SUITE_P(
    Codes, ImportCheckTest,
    ::testing::Values(
        SImportCheckCase{"OwnVersion", Header("5", "N", "user") + Version("0", "4", "41", "2511"), "", 0},
        SImportCheckCase{"NextBuild", Header("5", "N", "user") + Version("0", "4", "41", "2512"), "", 4},
        SImportCheckCase{"NextMinor", Header("5", "N", "user") + Version("0", "4", "42", "0"), "", 4},
        SImportCheckCase{"OldVersion", Header("5", "N", "user") + Version("0", "3", "99", "99999"), "", 0},
        SImportCheckCase{"OtherFamily", Header("5", "N", "user") + Version("1", "3", "0", "0"), "", 4},
        SImportCheckCase{"NoVersionKeys", Header("5", "N", "user"), "", 0},
        SImportCheckCase{"OneVersionKeyMissing", Header("5", "N", "user") + "VersionMajor=9\n", "", 0},
        SImportCheckCase{"NoTimeStamp", Header(nullptr, "N", "user"), "", 1},
        SImportCheckCase{"NoDisplayName", Header("5", nullptr, "user"), "", 2},
        SImportCheckCase{"NoTimeStampNoCategory", Header(nullptr, "N", nullptr), "", 3},
        SImportCheckCase{"NoHeaderAtAll", QByteArray("[General]\nFoo=1\n"), "", 3},
        SImportCheckCase{"FactoryCopy", kFactoryCopy, "", 5},
        SImportCheckCase{"UserCopy", kUserCopy, "", 5},
        SImportCheckCase{"RenamedCopy", Header("1000", "Sanft2", "natural") + kOperator, "", 0},
        SImportCheckCase{"AddonFolder", Header("5", "N", "user"), "pp_va_x/", 6},
        SImportCheckCase{"AddonFolderDuplicate", kFactoryCopy, "pp_va_x/", 6},
        SImportCheckCase{"MissingKeyAndNewer", Header(nullptr, "N", "user") + Version("0", "5", "0", "0"), "", 4},
        SImportCheckCase{"Major215", Header("5", "N", "user") + Version("0", "215", "0", "0"), "", 4},
        SImportCheckCase{"Major300", Header("5", "N", "user") + Version("0", "300", "0", "0"), "", 4},
        SImportCheckCase{"MajorBeyondInt", Header("5", "N", "user") + Version("0", "3000000000", "0", "0"), "", 4},
        SImportCheckCase{"UnreadableVersion", Header("5", "N", "user") + Version("eins", "x", "4.5", ""), "", 0},
        SImportCheckCase{"HugeMajor", Header("5", "N", "user") + Version("0", "922337203685477580", "0", "0"), "", 4},
        SImportCheckCase{"NegativeMajor", Header("5", "N", "user") + Version("0", "-300", "0", "0"), "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresetExchangeTest, AnUnreadablePathHasNoKeys)
{
    HDRPresetsDockWidget* dock = MakeDock();
    // A file that cannot be read counts like one without header keys, so a caller needs no
    // separate check for existence.
    EXPECT_EQ(dock->CheckSettingsImportable(InFolder() + "missing.ini"), 3);
}

// ---- import ----------------------------------------------------------------------------------------

class ImportTest : public PresetExchangeTest {
protected:
    // Tile 0 is the factory preset and tile 1 the user preset. The user file has number 0, so the
    // next import must become pp_vu_000001.ini.
    HDRPresetsDockWidget* Dock()
    {
        Factory("pp_v3_000001_a.ini", "Sanft", "natural");
        User("pp_vu_000000.ini", "Mein");
        return MakeDock();
    }
    // Returns the full path, so the calls can be joined with line breaks into the answer for a
    // choice of several files.
    QString Candidate(const QString& file, const QByteArray& text)
    {
        const QString path = InFolder() + file;
        WriteText(path, text);
        return path;
    }
};

TEST_F(ImportTest, OneValidFileBecomesTheNextUserPreset)
{
    HDRPresetsDockWidget* dock = Dock();
    const int before = dock->PresetCount();
    const QByteArray text = Header("7", "Fremd", "user") + Version("0", "4", "41", "2511") + kOperator;
    // The text the file dialog will hand back. It must be set before the button is clicked,
    // because the click asks for it at once.
    fileAnswer = Candidate("fremd.ini", text);
    m_exchange.presets = m_home.path() + "/presets";
    dock->importButtonClicked();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_eKind, GUI::SFileDialogRequest::eOpenFileNames);
    EXPECT_EQ(requests[0].m_sCaption, "Presets importieren");
    EXPECT_EQ(requests[0].m_sDirectory, m_exchange.presets);
    EXPECT_EQ(requests[0].m_sFilter, "ini (*.ini)");
    const QString target = UserFolder() + "pp_vu_000001.ini";
    // Compares bytes: the import copies the file and does not write its keys anew.
    EXPECT_EQ(ReadBytes(target), text);
    ASSERT_EQ(dock->PresetCount(), before + 1);
    EXPECT_EQ(Paths(dock).last(), target);
    // Tiles count from 0, so the old count is the index of the new tile.
    EXPECT_TRUE(dock->GetPresetGroupBox(before)->IsLabelHighlighted());
    ASSERT_EQ(messages.size(), 1);
    // Sections without an entry are left out of the report, here the four for files that were not
    // imported.
    EXPECT_EQ(messages[0], "<font color=\"#5fbf5f\">Importierte Presets:<br/> - fremd.ini</font>");
    EXPECT_EQ(titles[0], "Preset Import Messagetitle");
}

TEST_F(ImportTest, CancelledDialogDoesNothing)
{
    HDRPresetsDockWidget* dock = Dock();
    const int before = dock->PresetCount();
    // An empty answer stands for a cancelled dialog. No preset folder is set in this test, so the
    // dialog starts in the last used one.
    fileAnswer.clear();
    m_exchange.lastDialog = "/last";
    dock->importButtonClicked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_sDirectory, "/last");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(dock->PresetCount(), before);
}

TEST_F(ImportTest, TwoEqualFilesInOneGoImportTheFirstOnly)
{
    HDRPresetsDockWidget* dock = Dock();
    const QByteArray text = Header("7", "Fremd", "user") + kOperator;
    // The second file is a duplicate only because the first has already joined the gallery.
    // Checking both files before importing either would let both through.
    fileAnswer = Candidate("a.ini", text) + "\n" + Candidate("b.ini", text);
    dock->importButtonClicked();
    EXPECT_TRUE(QFile::exists(UserFolder() + "pp_vu_000001.ini"));
    EXPECT_FALSE(QFile::exists(UserFolder() + "pp_vu_000002.ini"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              "<font color=\"#5fbf5f\">Importierte Presets:<br/> - a.ini</font><br/><br/>"
              "<font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - b.ini</font>");
}

TEST_F(ImportTest, MixedChoiceListsTheSectionsInFixedOrder)
{
    HDRPresetsDockWidget* dock = Dock();
    QStringList chosen;
    // One file for each section, chosen in exactly the reverse of the report's order, so a report
    // that simply followed the choice would fail. The first is recognised as an add-on preset by
    // its file name, while the check's cases use a folder name.
    chosen << Candidate("pp_va_addon.ini", Header("1", "A", "user"))
           << Candidate("kaputt.ini", Header(nullptr, "K", "user"))
           << Candidate("neu.ini", Header("1", "Z", "user") + Version("0", "9", "0", "0"))
           << Candidate("doppelt.ini", kUserCopy) << Candidate("gut.ini", Header("3", "G", "user") + kOperator);
    fileAnswer = chosen.join('\n');
    dock->importButtonClicked();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              "<font color=\"#5fbf5f\">Importierte Presets:<br/> - gut.ini</font><br/><br/>"
              "<font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - doppelt.ini</font><br/><br/>"
              "<font color=\"#bf5f5f\">Inkompatible Presets:<br/> -  neu.ini</font><br/><br/>"
              "<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - kaputt.ini</font><br/><br/>"
              "<font color=\"#bf5f5f\">Zu Addons gehörende Presets:<br/> - pp_va_addon.ini</font>");
}

TEST_F(ImportTest, AFailedCopyIsFaultyAndGetsNoTile)
{
    HDRPresetsDockWidget* dock = Dock();
    const int before = dock->PresetCount();
    // The candidate lies outside the user folder and passes the check, so the failure comes from
    // the copying alone.
    fileAnswer = Candidate("gut.ini", Header("3", "G", "user") + kOperator);
    // The user folder becomes a plain file: nothing can be copied into it
    // (also when the tests run as root).
    QDir(UserFolder()).removeRecursively();
    // chopped(1) takes off the trailing slash, so the plain file gets exactly the name of the
    // folder and the folder cannot be created again.
    WriteText(UserFolder().chopped(1), "not a folder");
    dock->importButtonClicked();
    EXPECT_EQ(dock->PresetCount(), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - gut.ini</font>");
}

TEST_F(ImportTest, NamesAreEscapedAndBackslashesSeparate)
{
    HDRPresetsDockWidget* dock = Dock();
    // The report is rich text, so an unescaped <b> would vanish as a tag. The second path names no
    // existing file and is therefore faulty; its shown name is what follows the last backslash.
    fileAnswer = Candidate("a<b>&.ini", Header("3", "G", "user") + kOperator) + "\n" + "C:\\presets\\fern.ini";
    dock->importButtonClicked();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              "<font color=\"#5fbf5f\">Importierte Presets:<br/> - a&lt;b&gt;&amp;.ini</font><br/><br/>"
              "<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - fern.ini</font>");
}

// ---- export ----------------------------------------------------------------------------------------

TEST_F(ImportTest, ExportWithoutHighlightAsksNothing)
{
    HDRPresetsDockWidget* dock = Dock();
    // The answer is set although no dialog is expected: if the export ran all the same, the file
    // would appear and the last check would fail.
    fileAnswer = InFolder() + "out.ini";
    dock->exportButtonClicked();
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(QFile::exists(fileAnswer));
}

TEST_F(ImportTest, AFactoryPresetExportsAsUserPreset)
{
    HDRPresetsDockWidget* dock = Dock();
    HDRPresetGroupBox* tile = dock->GetPresetGroupBox(0);
    dock->LabelClicked(tile);
    m_exchange.presets = "/presets";
    QDir().mkpath(InFolder());
    fileAnswer = InFolder() + "out.ini";
    // Taken before the export. Stamps count whole seconds, so an export within the same second
    // gives an equal value, hence the comparison with GE.
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    dock->exportButtonClicked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_eKind, GUI::SFileDialogRequest::eSaveFileName);
    EXPECT_EQ(requests[0].m_sCaption, "Preset exportieren");
    // The proposal is the preset folder followed by the tile's category and name, and still uses
    // the tile's category "natural", not the "user" that is written to the file.
    EXPECT_EQ(requests[0].m_sDirectory, "/presets/natural Sanft");
    QSettings out(fileAnswer, QSettings::IniFormat);
    EXPECT_EQ(out.value("Category").toString(), "user");
    EXPECT_EQ(out.value("DisplayName").toString(), "Sanft");
    EXPECT_GE(out.value("TimeStamp").toLongLong(), start);
    // The tile is unchanged.
    EXPECT_EQ(tile->m_pPostProcessing->m_sCategory, "natural");
    // The export stamps the written file and not the preset in the gallery, which keeps 1000.
    EXPECT_EQ(tile->m_pPostProcessing->m_uiTimeStamp, 1000u);
    EXPECT_EQ(tile->m_pPostProcessing->m_sSettingsPath, FactoryFolder() + "pp_v3_000001_a.ini");

    // Imported again it is a new user preset.
    fileAnswer = InFolder() + "out.ini";
    // With its new stamp and category the exported file no longer matches the factory preset, so
    // the duplicate check lets it in.
    dock->importButtonClicked();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("<font color=\"#5fbf5f\">")) << messages[0].toStdString();
}

TEST_F(ImportTest, AnExportedUserPresetIsAlreadyPresent)
{
    HDRPresetsDockWidget* dock = Dock();
    dock->LabelClicked(dock->GetPresetGroupBox(1));
    QDir().mkpath(InFolder());
    fileAnswer = InFolder() + "mine.ini";
    dock->exportButtonClicked();
    // Unlike a factory preset, an exported user preset keeps what the duplicate check compares, so
    // the import finds it in the gallery and refuses it.
    dock->importButtonClicked();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "<font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - mine.ini</font>");
}

TEST_F(ImportTest, EmptyNamesProposeMyPreset)
{
    Factory("pp_v3_000001_a.ini", "Sanft", "natural");
    // Both keys exist but are empty. The file loads as a tile, and the fallback name has to come
    // from the export.
    WriteText(UserFolder() + "pp_vu_000000.ini", Header("5", "", "") + kOperator);
    HDRPresetsDockWidget* dock = MakeDock();
    dock->LabelClicked(dock->GetPresetGroupBox(1));
    // Cancelled, since the proposed path in the request is all that counts here.
    fileAnswer.clear();
    dock->exportButtonClicked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_sDirectory, "/MyPreset");
}

// Path separators and leading dots do not survive: "../../etc/x" becomes "etcx". A name with
// nothing left, such as "...", falls back to MyPreset just as an empty one does.
struct SExportNameCase {
    const char* in;
    const char* out;
};
// Needs no gallery, because ExportFileName() is static.
class ExportNameTest : public ::testing::TestWithParam<SExportNameCase> {};
TEST_P(ExportNameTest, ProposedNameIsAPlainName)
{
    EXPECT_EQ(HDRPresetsDockWidget::ExportFileName(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}
// Has no name generator, so GoogleTest numbers the cases. Inputs such as "..." could not serve as
// test names.
INSTANTIATE_TEST_SUITE_P(Names, ExportNameTest,
                         ::testing::Values(SExportNameCase{"", "MyPreset"}, SExportNameCase{"natural Sanft", "natural Sanft"},
                                           SExportNameCase{"../../etc/x", "etcx"}, SExportNameCase{"a\\b/c", "abc"},
                                           SExportNameCase{"...", "MyPreset"}, SExportNameCase{".hidden", "hidden"}));
