// Series titles, output names in the target folder and re-sort folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "batchnames.h"

using namespace BatchNames;

namespace {

// Checks that names built from image files stay single path components and that output does not
// land on a file it must spare. Titles are tested as pure text, while the output and re-sort tests
// work in a temporary folder that Touch fills with small files. FreeOutputName asks a callback
// whether a path is taken, HdrOutputName whether it is protected, and both count up a suffix until
// the answer is no. Re-sort folders go through SafeTitle, then ResortFolderPath, then the check
// against the target.
void Touch(const QString& path)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the calling test, which continues without the
    // file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

struct STitleCase {
    const char* merged;
    const char* firstFile;
    bool automatic;
    const char* title;
};

class TitleTable : public ::testing::TestWithParam<STitleCase> {};

TEST_P(TitleTable, TitleIsOnePathComponent)
{
    const STitleCase& c = GetParam();
    const QString title = SeriesTitle(c.merged, c.firstFile, c.automatic);
    EXPECT_EQ(title, QString(c.title));
    // These checks hold for any row, so a wrong expected title in the table cannot hide a
    // separator or a dot name.
    EXPECT_FALSE(title.contains('/'));
    EXPECT_FALSE(title.contains('\\'));
    EXPECT_NE(title, ".");
    EXPECT_NE(title, "..");
    EXPECT_FALSE(title.isEmpty());
}

// Separators become underscores, and a title that is empty, "." or ".." becomes a single
// underscore. The extension is joined before that last rule applies: ".." with "jpg" gives
// ".._jpg", which is no longer a dot name and stays.
INSTANTIATE_TEST_SUITE_P(Cases, TitleTable,
                         ::testing::Values(STitleCase{"a_b_c", "a.JPG", true, "a_b_c_JPG"},
                                           STitleCase{"a_b_c", "a.JPG", false, "a_b_c"},
                                           STitleCase{"IMG", "IMG0001", true, "IMG_IMG0001"},
                                           STitleCase{"../../x.jpg", "x.jpg", false, ".._.._x.jpg"},
                                           STitleCase{"..\\..\\x", "x.jpg", false, ".._.._x"},
                                           STitleCase{"..", "...jpg", false, "_"},
                                           STitleCase{"..", "...jpg", true, ".._jpg"},
                                           STitleCase{"...jpg", "...jpg", false, "...jpg"},
                                           STitleCase{".", "x", false, "_"},
                                           STitleCase{"", "x", false, "_"}));

// Takes the text after the last dot. A name without a dot comes back whole, which is why IMG0001
// yields the title IMG_IMG0001 above.
TEST(Titles, ExtensionOfTheFirstFile)
{
    EXPECT_EQ(FileExtension("a.b.JPG"), "JPG");
    EXPECT_EQ(FileExtension("IMG0001"), "IMG0001");
    EXPECT_EQ(FileExtension("x."), "");
}

class OutputNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_target = m_dir.path();
    }
    static bool Exists(const QString& path) { return QFile::exists(path); }

    // Each test gets its own fixture and so its own folder, which is deleted with this member.
    QTemporaryDir m_dir;
    QString m_target;
};

// The plain name is tried first and the suffix starts at 0, so the second file is A_0 and the
// third A_1.
TEST_F(OutputNameTest, FreeNameCountsPastTakenOnes)
{
    SOutputName out = FreeOutputName(m_target, "A", ".jpg", Exists);
    EXPECT_EQ(out.name, "A.jpg");
    EXPECT_EQ(out.path, m_target + "/A.jpg");

    Touch(m_target + "/A.jpg");
    EXPECT_EQ(FreeOutputName(m_target, "A", ".jpg", Exists).name, "A_0.jpg");

    Touch(m_target + "/A_0.jpg");
    out = FreeOutputName(m_target, "A", ".jpg", Exists);
    EXPECT_EQ(out.name, "A_1.jpg");
    EXPECT_EQ(out.path, m_target + "/A_1.jpg");
}

// The returned name keeps .tif32, but the path tested for being taken ends in .tif. Testing
// A.tif32 itself would find it free and let the output overwrite A.tif.
TEST_F(OutputNameTest, TifThirtyTwoChecksTheTifActuallyWritten)
{
    EXPECT_EQ(WrittenPath(m_target + "/A.tif32"), m_target + "/A.tif");
    EXPECT_EQ(WrittenPath(m_target + "/A.exr"), m_target + "/A.exr");
    Touch(m_target + "/A.tif");
    EXPECT_EQ(FreeOutputName(m_target, "A", ".tif32", Exists).name, "A_0.tif32");
}

TEST_F(OutputNameTest, HdrReplacesButNeverAnInputOrAnEarlierResult)
{
    Touch(m_target + "/A.exr");
    QSet<QString> protectedKeys;
    // Captures the set by reference, so keys added later in the test take effect.
    const auto isProtected = [&](const QString& path) { return protectedKeys.contains(PathKey(path)); };

    // A.exr exists on disk but is not protected, so its name is reused.
    EXPECT_EQ(HdrOutputName(m_target, "A", ".exr", isProtected).name, "A.exr");

    protectedKeys << PathKey(m_target + "/A.exr");
    EXPECT_EQ(HdrOutputName(m_target, "A", ".exr", isProtected).name, "A_0.exr");

    protectedKeys << PathKey(m_target + "/A.tif");
    EXPECT_EQ(HdrOutputName(m_target, "A", ".tif32", isProtected).name, "A_0.tif32");
    // The same file named another way is still protected.
    EXPECT_TRUE(isProtected(m_target + "/./A.exr"));
}

TEST_F(OutputNameTest, ResortFolderStaysDirectlyInsideTheTarget)
{
    for (const char* raw : {"../../x.jpg", "..", ".", "", "a\\b", "serie"}) {
        const QString folder = ResortFolderPath(m_target, SafeTitle(raw));
        // Several raw names can map to the same folder, and mkdir fails on an existing one. As
        // mkdir creates a single level, a path nested by mistake would fail here.
        ASSERT_TRUE(QDir(folder).exists() || QDir().mkdir(folder)) << raw;
        EXPECT_TRUE(IsResortFolderInsideTarget(m_target, folder)) << raw;
        // The trailing slash has to go first, otherwise absolutePath would return the folder
        // itself instead of its parent.
        EXPECT_EQ(QFileInfo(QDir::cleanPath(folder)).absolutePath(), m_target) << raw;
    }
}

TEST_F(OutputNameTest, ResortFolderRejectsLinksFilesNestedAndMissing)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_TRUE(QFile::link(outside.path(), m_target + "/linked"));
    Touch(m_target + "/file");
    ASSERT_TRUE(QDir(m_target).mkpath("a/b"));

    EXPECT_FALSE(IsResortFolderInsideTarget(m_target, m_target + "/linked/"));
    EXPECT_FALSE(IsResortFolderInsideTarget(m_target, m_target + "/file/"));
    EXPECT_FALSE(IsResortFolderInsideTarget(m_target, m_target + "/a/b/"));
    EXPECT_FALSE(IsResortFolderInsideTarget(m_target, m_target + "/missing/"));
    EXPECT_FALSE(IsResortFolderInsideTarget(m_target, m_target + "/../"));
    // Resolves to the target itself, which is not a folder inside it.
    EXPECT_FALSE(IsResortFolderInsideTarget(m_target, m_target + "/a/../"));
    EXPECT_TRUE(IsResortFolderInsideTarget(m_target, m_target + "/a/"));
    // ResortFolderPath turns a backslash into a separator and so yields a nested path. Callers
    // need SafeTitle first to stay one level deep.
    EXPECT_EQ(ResortFolderPath(m_target, "a\\b"), m_target + "/a/b/");
}

}  // namespace
