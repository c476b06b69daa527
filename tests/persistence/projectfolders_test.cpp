// Project paths, folder copy and removal; links are never followed.
#include <gtest/gtest.h>

#include "PrintFields.h"
#include "projectfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// A project path and the three parts expected from it.
struct PathCase {
    const char* project;
    const char* folder;
    const char* base;
    const char* data;
};
// GoogleTest finds this by argument lookup and prints the fields of a failing case instead of its
// raw bytes, so it has to stay in the namespace of PathCase.
void PrintTo(const PathCase& c, std::ostream* os) { printFields(os, c.project, c.folder, c.base, c.data); }

class ProjectPathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProjectPathsTest, DerivesFolderBaseAndDataFolder)
{
    const PathCase c = GetParam();
    const SProjectPaths p = SProjectPaths::FromProjectPath(c.project);
    EXPECT_EQ(p.folder, c.folder);
    EXPECT_EQ(p.baseName, c.base);
    EXPECT_EQ(p.dataFolder, c.data);
}

// Exactly one suffix is taken off: "a.b.hdrQuorbel" keeps "a.b", and "X.HDRQUORBEL.hdrQuorbel"
// keeps its inner part. A name without a suffix is used whole.
INSTANTIATE_TEST_SUITE_P(Names, ProjectPathsTest,
                         ::testing::Values(PathCase{"/Bilder/Kirche.hdrQuorbel", "/Bilder", "Kirche", "/Bilder/Kirche.data"},
                                           PathCase{"/x/a.b.hdrQuorbel", "/x", "a.b", "/x/a.b.data"},
                                           PathCase{"/x/noext", "/x", "noext", "/x/noext.data"},
                                           PathCase{"/x/X.HDRQUORBEL.hdrQuorbel", "/x", "X.HDRQUORBEL",
                                                    "/x/X.HDRQUORBEL.data"}));

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives "<missing>" when the file cannot be opened, so a lost file is not mistaken for an empty
// one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class FolderTest : public ::testing::Test {
protected:
    // Turns a name relative to the test's own temporary folder into a full path.
    QString p(const QString& rel) const { return dir.filePath(rel); }
    QTemporaryDir dir;
};

TEST_F(FolderTest, CopyOfMissingSourceFailsAndCreatesNothing)
{
    EXPECT_FALSE(ProjectFolders::CopyDir(p("none"), p("dst"), true));
    EXPECT_FALSE(QFileInfo::exists(p("dst")));
}

TEST_F(FolderTest, CopyOverwritesSameNamesAndKeepsOthers)
{
    writeFile(p("src/sub/a.dat"), "new-a");
    writeFile(p("src/b.dat"), "new-b");
    writeFile(p("src/.hidden"), "h");
    // Shares its name with a source file and must be replaced, while keep.dat exists only in the
    // destination and must survive. Writing them also creates dst before the copy.
    writeFile(p("dst/b.dat"), "old-b");
    writeFile(p("dst/keep.dat"), "keep");
    EXPECT_TRUE(ProjectFolders::CopyDir(p("src"), p("dst"), true));
    EXPECT_EQ(readFile(p("dst/sub/a.dat")), "new-a");
    EXPECT_EQ(readFile(p("dst/b.dat")), "new-b");
    EXPECT_EQ(readFile(p("dst/.hidden")), "h");
    EXPECT_EQ(readFile(p("dst/keep.dat")), "keep");
}

TEST_F(FolderTest, CopyWithoutOverwriteKeepsExistingFileAndCopiesTheRest)
{
    writeFile(p("src/sub/a.dat"), "new-a");
    writeFile(p("src/b.dat"), "new-b");
    writeFile(p("src/c.dat"), "new-c");
    writeFile(p("dst/b.dat"), "old-b");
    // False reports that b.dat was left alone, not that the copy stopped: the checks below find
    // the other two files copied, one of them in a subfolder.
    EXPECT_FALSE(ProjectFolders::CopyDir(p("src"), p("dst"), false));
    EXPECT_EQ(readFile(p("dst/b.dat")), "old-b");
    EXPECT_EQ(readFile(p("dst/c.dat")), "new-c");
    EXPECT_EQ(readFile(p("dst/sub/a.dat")), "new-a");
}

// With no subfolder in the source and no destination, the copy fails without creating dst. The
// other copy tests with a file at the top level create dst beforehand.
TEST_F(FolderTest, CopyOfFilesOnlyIntoMissingDestinationFails)
{
    writeFile(p("src/a.dat"), "a");
    EXPECT_FALSE(ProjectFolders::CopyDir(p("src"), p("dst"), true));
    EXPECT_FALSE(QFileInfo::exists(p("dst")));
}

TEST_F(FolderTest, RemoveOfMissingPathSucceeds) { EXPECT_TRUE(ProjectFolders::RemoveDir(p("none"))); }

// A folder can be deleted only when it is empty, so a single overlooked dot file or dot folder
// would keep the whole tree in place.
TEST_F(FolderTest, RemoveTakesHiddenFilesAndNestedFolders)
{
    writeFile(p("t/.h"), "h");
    writeFile(p("t/a/b/c.dat"), "c");
    writeFile(p("t/a/.d/e"), "e");
    EXPECT_TRUE(ProjectFolders::RemoveDir(p("t")));
    EXPECT_FALSE(QFileInfo::exists(p("t")));
}

TEST_F(FolderTest, LinksAreRemovedAsLinksAndNeverCopiedThrough)
{
    writeFile(p("outside/secret.dat"), "secret");
    writeFile(p("t/sub/x.dat"), "x");
    // Follows the writeFile calls, since both the link's parent folder and its target have to
    // exist for the later checks to mean anything.
    ASSERT_EQ(::symlink(QFile::encodeName(p("outside")).constData(), QFile::encodeName(p("t/dirlink")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(p("outside/secret.dat")).constData(),
                        QFile::encodeName(p("t/filelink")).constData()), 0);
    // The copy skips both links (and says so), copies the rest.
    EXPECT_FALSE(ProjectFolders::CopyDir(p("t"), p("copy"), true));
    EXPECT_EQ(readFile(p("copy/sub/x.dat")), "x");
    // Because the target exists, a copied link would count as existing too. The check therefore
    // rules out both a copied link and a copied folder.
    EXPECT_FALSE(QFileInfo(p("copy/dirlink")).exists());
    EXPECT_FALSE(QFileInfo(p("copy/filelink")).exists());
    // Removal takes the links, not what they point to.
    EXPECT_TRUE(ProjectFolders::RemoveDir(p("t")));
    EXPECT_FALSE(QFileInfo::exists(p("t")));
    EXPECT_EQ(readFile(p("outside/secret.dat")), "secret");
    // A link given as the folder itself is removed as a link.
    ASSERT_EQ(::symlink(QFile::encodeName(p("outside")).constData(), QFile::encodeName(p("top")).constData()), 0);
    EXPECT_TRUE(ProjectFolders::RemoveDir(p("top")));
    // The last removal was given the link as its own argument. Had it listed the contents first,
    // the secret file would be gone although the call returned true.
    EXPECT_EQ(readFile(p("outside/secret.dat")), "secret");
}

// Mirrors a tree and then replaces a file the way a save does, which must leave the mirrored tree
// untouched.
TEST_F(FolderTest, LinkTreeSharesFilesThatAReplacementDoesNotTouch)
{
    writeFile(p("a/sub/x.dat"), "x");
    writeFile(p("a/y.dat"), "y");
    ASSERT_TRUE(ProjectFolders::LinkTree(p("a"), p("b")));
    EXPECT_EQ(readFile(p("b/sub/x.dat")), "x");
    // Replacing the file in the mirror (remove + write) leaves the original.
    QFile::remove(p("b/y.dat"));
    // The remove before this matters: opening the existing name for writing would empty the file
    // in place, and with it the original, if both names share one file.
    writeFile(p("b/y.dat"), "changed");
    EXPECT_EQ(readFile(p("a/y.dat")), "y");
    // The flush must also cope with a tree that mixes mirrored files with a newly written one.
    EXPECT_TRUE(ProjectFolders::SyncTree(p("b")));
}

} // namespace
