// The hand-off's sibling discovery, names, folders and private temporary
// folder.
#include "handoff.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The environment is process-wide, so the fixture keeps the old HOME and TMPDIR and puts them back
// in TearDown; otherwise later tests would inherit paths into a deleted folder. While a test runs,
// QDir::tempPath() and the home folder both lie inside m_dir, which removes itself and its content
// when the fixture is destroyed.
class HandOffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedHome = qgetenv("HOME");
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("HOME", QFile::encodeName(m_dir.path() + "/home"));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path() + "/tmp"));
        // Both folders must exist before a test body runs: canonicalFilePath() on a missing home
        // would return an empty string, and the home paths built from it would be wrong.
        QDir().mkpath(m_dir.path() + "/home");
        QDir().mkpath(m_dir.path() + "/tmp");
    }
    void TearDown() override
    {
        qputenv("HOME", m_savedHome);
        qputenv("TMPDIR", m_savedTmp);
    }
    // Creates the parent folders too, so a test can name a deep path directly. The ASSERT only
    // leaves this helper, not the calling test, though it still marks the test as failed.
    void Touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A hand-off file; family or version < -100 leaves the key out.
    void Sibling(const QString& file, const QString& name, int family, int version, bool exists = true)
    {
        const QString series = m_dir.path() + "/series/";
        QDir().mkpath(series);
        // QSettings writes its file at the latest in its destructor, so the ini file is on disk
        // once this function returns and can be discovered.
        QSettings ini(series + file, QSettings::IniFormat);
        const QString program = m_dir.path() + "/programs";
        // With exists set to false the ini still names the program, but no file stands at Path +
        // "/" + Display_Name.
        if (exists) Touch(program + "/" + name);
        ini.setValue("Path", program);
        ini.setValue("Display_Name", name);
        ini.setValue("Application", "org.example." + name);
        if (family > -100) ini.setValue("Version_Family", family);
        if (version > -100) ini.setValue("Version_Version", version);
    }
    QTemporaryDir m_dir;
    QByteArray m_savedHome, m_savedTmp;
};

// Families rise while versions fall within a family: F0V4, F0V0, then F1V4, F1V2. NoKeys, which
// has neither key, belongs behind F0V0 and before family 1. Four entries must be absent: versions
// 3, 5 and -1 although their programs exist, and Missing because its program does not.
TEST_F(HandOffTest, SiblingsSortByFamilyThenVersionDescending)
{
    Sibling("a.ini", "F1V2", 1, 2);
    Sibling("b.ini", "F0V4", 0, 4);
    Sibling("c.ini", "F0V0", 0, 0);
    Sibling("d.ini", "F1V4", 1, 4);
    Sibling("e.ini", "Own", 0, 3);
    Sibling("f.ini", "V5", 0, 5);
    Sibling("g.ini", "Vneg", 0, -1);
    Sibling("h.ini", "NoKeys", -1000, -1000);
    Sibling("i.ini", "Missing", 0, 1, false);
    QStringList names;
    QStringList apps;
    for (const auto& s : HandOff::DiscoverSiblings(m_dir.path() + "/series")) {
        names << s.displayName;
        apps << s.application;
    }
    EXPECT_EQ(names, QStringList({"F0V4", "F0V0", "NoKeys", "F1V4", "F1V2"}));
    EXPECT_EQ(apps.first(), "org.example.F0V4");
}

TEST_F(HandOffTest, AFileWithoutPathAndNameIsListedEmpty)
{
    const QString series = m_dir.path() + "/series/";
    QDir().mkpath(series);
    // The temporary QSettings is destroyed at the end of this statement, which writes the file
    // before the folder is searched.
    QSettings(series + "empty.ini", QSettings::IniFormat).setValue("Other", 1);
    // This folder ends in a slash and the one in the sorting test does not; both forms have to
    // work.
    const auto list = HandOff::DiscoverSiblings(series);
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0].displayName.isEmpty());
    EXPECT_TRUE(list[0].application.isEmpty());
    EXPECT_TRUE(HandOff::DiscoverSiblings(m_dir.path() + "/nothing").isEmpty());
}

// Only 0 and 1 have endings of their own; every other index tried, -1 included, falls back to
// ".tiff".
TEST(HandOffNames, FormatIndexGivesTheEnding)
{
    const struct {
        int index;
        const char* ending;
    } cases[] = {{0, ".tif"}, {1, ".jpg"}, {2, ".tiff"}, {3, ".tiff"}, {-1, ".tiff"}};
    for (const auto& c : cases) EXPECT_EQ(HandOff::ExtensionForSaveFormat(c.index), c.ending) << c.index;
}

// Slashes, backslashes and control characters are dropped rather than replaced, so "a\b/c" becomes
// "abc" and no part can name another folder. Dots survive inside a longer name, but ".." alone
// becomes empty. An underscore joins only the parts that are present. Shell characters stay as
// they are.
TEST(HandOffNames, OutsideTextBecomesOneFileName)
{
    const struct {
        const char* name;
        const char* prefix;
        const char* suffix;
        const char* expected;
    } cases[] = {
        {"IMG_1-3", "", "", "IMG_1-3"},
        {"IMG_1-3", "P", "S", "P_IMG_1-3_S"},
        {"IMG", "", "HDR quorbel", "IMG_HDR quorbel"},
        {"../../etc/passwd", "", "", "....etcpasswd"},
        {"a\\b/c", "x/y", "z\\w", "xy_abc_zw"},
        {"a\x01\x1f\tb", "", "", "ab"},
        {"$(touch PWNED)\"", "", "", "$(touch PWNED)\""},
        {"..", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandOff::ComposeName(QString::fromUtf8(c.name), QString::fromUtf8(c.prefix), QString::fromUtf8(c.suffix)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

// The slash stays on the result so a file name can be appended directly, backslashes come back as
// slashes, and a bare file name has an empty folder.
TEST(HandOffNames, FolderOfCutsAfterTheLastSlash)
{
    EXPECT_EQ(HandOff::FolderOf("/a/b/c.tif"), "/a/b/");
    EXPECT_EQ(HandOff::FolderOf("C:\\a\\c.tif"), "C:/a/");
    EXPECT_EQ(HandOff::FolderOf("c.tif"), "");
}

// The source folder is used only if it is an existing real directory below home; a missing final
// slash is added. Anything else falls back to the folder of the master file. That covers links, a
// plain file, and "raw/../raw", which is refused for its form although it resolves to a valid
// folder.
TEST_F(HandOffTest, OriginalFolderTakesOnlyAPlainFolderOfTheUser)
{
    const QString master = m_dir.path() + "/shots/IMG_1.tif";
    Touch(master);
    // The results are compared as text, so the expected paths are resolved first; the temporary
    // folder may itself be reached through a link.
    const QString masterFolder = QFileInfo(m_dir.path() + "/shots").canonicalFilePath() + "/";
    const QString home = QFileInfo(m_dir.path() + "/home").canonicalFilePath();
    QDir().mkpath(home + "/raw");
    Touch(home + "/afile");
    QDir().mkpath(m_dir.path() + "/elsewhere");
    ASSERT_TRUE(QFile::link(m_dir.path() + "/elsewhere", home + "/linked"));
    ASSERT_TRUE(QFile::link("/etc", home + "/etclink"));
    const struct {
        QString source;
        QString expected;
    } cases[] = {
        {"", masterFolder},
        {home + "/raw/", home + "/raw/"},
        {home + "/raw", home + "/raw/"},
        {"/etc/", masterFolder},
        {"../x/", masterFolder},
        {home + "/afile/", masterFolder},
        {home + "/linked/", masterFolder},
        {home + "/etclink/", masterFolder},
        {home + "/raw/../raw/", masterFolder},
        {home + "/none/", masterFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(HandOff::OriginalFolder(c.source, master), c.expected);
    }
}

TEST_F(HandOffTest, AnExistingNameGetsTheDateAndTime)
{
    const QString folder = m_dir.path() + "/out/";
    QDir().mkpath(folder);
    // The time is passed in, which makes the suffix predictable: single digits are padded, so 4
    // March 05:06:07 reads 20260304_050607.
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(HandOff::TargetPath(folder, "IMG", ".tiff", now), folder + "IMG.tiff");
    Touch(folder + "IMG.tiff");
    EXPECT_EQ(HandOff::TargetPath(folder, "IMG", ".tiff", now), folder + "IMG_20260304_050607.tiff");
}

TEST_F(HandOffTest, TheTemporaryFolderIsPrivateAndCleaned)
{
    const QString expected = QDir::tempPath() + "/HDRQuorbelExport-" + QString::number(::getuid());
    // Stops here unless the folder lies inside the fixture's directory, because the steps below
    // create files there and have them deleted.
    ASSERT_TRUE(expected.startsWith(m_dir.path()));
    QString error;
    QStringList removed;
    EXPECT_EQ(HandOff::PrepareTempFolder(&error, &removed), expected + "/");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &st), 0);
    // The mask removes the file type bits from st_mode and leaves the permissions: owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The second call finds its own folder again and clears old pictures from it. The png stays,
    // and so does the link in spite of its .tif ending, along with the file it points to.
    Touch(expected + "/old.tiff");
    Touch(expected + "/old.jpg");
    Touch(expected + "/keep.png");
    Touch(m_dir.path() + "/victim.tif");
    ASSERT_TRUE(QFile::link(m_dir.path() + "/victim.tif", expected + "/link.tif"));
    EXPECT_EQ(HandOff::PrepareTempFolder(&error, &removed), expected + "/");
    // Directory order is not fixed, so the list is sorted before comparing.
    removed.sort();
    EXPECT_EQ(removed, QStringList({expected + "/old.jpg", expected + "/old.tiff"}));
    EXPECT_TRUE(QFileInfo::exists(expected + "/keep.png"));
    EXPECT_TRUE(QFileInfo(expected + "/link.tif").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(m_dir.path() + "/victim.tif"));
}

// The expected name is taken in turn by a link, a plain file and a foreign folder. Each time the
// result must be empty with an error text, and what was there must be left alone.
TEST_F(HandOffTest, APlantedLinkOrFileIsRefused)
{
    const QString name = QDir::tempPath() + "/HDRQuorbelExport-" + QString::number(::getuid());
    QDir().mkpath(m_dir.path() + "/attacker");
    Touch(m_dir.path() + "/attacker/precious.tif");
    ASSERT_TRUE(QFile::link(m_dir.path() + "/attacker", name));
    QString error;
    EXPECT_TRUE(HandOff::PrepareTempFolder(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(m_dir.path() + "/attacker/precious.tif"));
    // Removing a link deletes the link itself and not its target, which frees the name for the
    // next case.
    QFile::remove(name);
    Touch(name);
    // Cleared so that the check below proves this call set the text, not the one before.
    error.clear();
    EXPECT_TRUE(HandOff::PrepareTempFolder(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // A folder of another user (only root can plant one for the test).
    QFile::remove(name);
    ASSERT_TRUE(QDir().mkdir(name));
    // Changing the owner needs root; for other users the condition is false and this last case is
    // passed over.
    if (::getuid() == 0 && ::chown(QFile::encodeName(name).constData(), 65534, 65534) == 0) {
        Touch(name + "/theirs.tif");
        error.clear();
        EXPECT_TRUE(HandOff::PrepareTempFolder(&error).isEmpty());
        EXPECT_TRUE(error.contains("another user"));
        EXPECT_TRUE(QFileInfo::exists(name + "/theirs.tif"));
    }
}

}  // namespace
