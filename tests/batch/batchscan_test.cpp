// The batch scan's listing order, type and text filters, load waves and the
// progress bar while images are taken in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "batchscan.h"

using namespace BatchScan;

namespace {

// Checks the path from a source folder to the images that get loaded. ListSourceFolder produces
// the ordered list, FilterFiles narrows it by type and text, and StartWave hands out list indexes
// in limited groups, so the listing order decides the loading order. The listing tests share a
// fixture with hidden, linked and extensionless entries; the filter, wave and progress tests need
// no files. Load states belong to the caller, who marks a wave finished before asking for the
// next.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

// Strips the temporary root, whose name differs from run to run, and keeps the subfolder part
// visible.
QStringList Names(const QStringList& paths, const QString& root)
{
    QStringList names;
    for (const QString& path : paths)
        names << QDir(root).relativeFilePath(path);
    return names;
}

class ScanListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Resolves symbolic links in the temporary path itself, so the expected paths have one
        // fixed spelling.
        m_root = QFileInfo(m_dir.path()).canonicalFilePath();
        // The names cover mixed case, a digit next to a dot, a missing extension and a hidden
        // file.
        for (const char* name : {"b.jpg", "A.jpg", "a2.jpg", "IMG0001", ".hidden.jpg"})
            Touch(m_root + "/" + name);
        ASSERT_TRUE(QDir(m_root).mkpath("sub"));
        Touch(m_root + "/sub/c.jpg");
        ASSERT_TRUE(QDir(m_root).mkpath(".secret"));
        Touch(m_root + "/.secret/d.jpg");
        ASSERT_TRUE(m_outside.isValid());
        Touch(m_outside.path() + "/e.jpg");
        // The link leads to a folder holding e.jpg; following it would add that file to the
        // listing.
        ASSERT_TRUE(QFile::link(m_outside.path(), m_root + "/linked"));
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_outside;
    QString m_root;
};

// Upper case sorts before lower case here, so A.jpg comes first. IMG0001 drops out for its missing
// dot, .hidden.jpg although it has one.
TEST_F(ScanListingTest, FolderAloneAscendingCaseSensitiveWithDotOnly)
{
    const QStringList files = ListSourceFolder(m_root, false);
    EXPECT_EQ(files, (QStringList{m_root + "/A.jpg", m_root + "/a2.jpg", m_root + "/b.jpg"}));
}

TEST_F(ScanListingTest, SubFoldersDescendingByLowerCasePathWithoutHiddenOrLinked)
{
    const QStringList files = ListSourceFolder(m_root, true);
    EXPECT_EQ(Names(files, m_root), (QStringList{"sub/c.jpg", "IMG0001", "b.jpg", "a2.jpg", "A.jpg"}));
    // The name without a dot is listed here but no type accepts it.
    EXPECT_EQ(Names(FilterFiles(files, eKindAll, ""), m_root), (QStringList{"sub/c.jpg", "b.jpg", "a2.jpg", "A.jpg"}));
}

TEST_F(ScanListingTest, EmptyFolderTextListsNothing)
{
    EXPECT_TRUE(ListSourceFolder("", false).isEmpty());
    EXPECT_TRUE(ListSourceFolder("", true).isEmpty());
}

TEST_F(ScanListingTest, SourceFolderEditsThatRescan)
{
    struct {
        QString text;
        // The text of the last scan; a null string means there has been none.
        QString scanned;
        ESourceChange change;
    } const cases[] = {
        {"", QString(), ESourceChange::Invalid},
        {"fotos", QString(), ESourceChange::Invalid},
        {m_root + "/missing", QString(), ESourceChange::Invalid},
        {m_root + "/b.jpg", QString(), ESourceChange::Invalid},
        {m_root, QString(), ESourceChange::Rescan},
        {m_root, m_root, ESourceChange::Unchanged},
        {m_root + "/", m_root, ESourceChange::Rescan},
        {m_root + "/sub", m_root, ESourceChange::Rescan},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifySourceFolder(c.text, c.scanned), c.change) << c.text.toStdString();
}

// Names that differ only in case count as equal and must give false, since a sort needs a strict
// ordering.
TEST(ScanOrder, CaseInsensitiveGreaterThan)
{
    EXPECT_TRUE(CaseInsensitiveGreaterThan("b.jpg", "A.jpg"));
    EXPECT_TRUE(CaseInsensitiveGreaterThan("a2.jpg", "A.jpg"));
    EXPECT_FALSE(CaseInsensitiveGreaterThan("A.jpg", "a.jpg"));
    EXPECT_FALSE(CaseInsensitiveGreaterThan("a.jpg", "B.jpg"));
}

// The six groups add up to 47 extensions. The first two hold three each, which puts .png at index
// 6 and the first of the other types at 7.
TEST(ScanFilter, KindsOfTheTypeList)
{
    EXPECT_EQ(ExtensionsForMask(eKindJpeg), (QStringList{".jpg", ".jpeg", ".jif"}));
    EXPECT_EQ(ExtensionsForMask(eKindTif), (QStringList{".tif", ".tiff", ".tif32"}));
    EXPECT_EQ(ExtensionsForMask(eKindHdr), (QStringList{".exr", ".hdr", ".pfm"}));
    EXPECT_EQ(ExtensionsForMask(eKindRaw).size(), 23);
    EXPECT_EQ(ExtensionsForMask(eKindAll).size(), 3 + 3 + 1 + 14 + 3 + 23);
    // Collected in the order Jpeg, Tif, Png, other, HDR, RAW.
    const QStringList all = ExtensionsForMask(eKindAll);
    EXPECT_EQ(all.indexOf(".png"), 6);
    EXPECT_EQ(all.indexOf(".jp2"), 7);
    EXPECT_EQ(all.last(), ".arw");
}

struct SFilterCase {
    const char* path;
    unsigned mask;
    const char* filter;
    bool passes;
};

class ScanFilterTable : public ::testing::TestWithParam<SFilterCase> {};

TEST_P(ScanFilterTable, PathPassesOrNot)
{
    const SFilterCase& c = GetParam();
    EXPECT_EQ(PassesFilter(c.path, ExtensionsForMask(c.mask), c.filter), c.passes) << c.path << " / " << c.filter;
}

// .jp2 belongs to none of the five named kinds and passes only with eKindAll. The masks 8, 4 and
// 16 are written as numbers, so a change to those bit values shows up here. The text filter
// ignores case and skips folder names: "img" finds IMG_1.jpg but not serie_1.jpg inside /img. A
// lone slash passes in both folders, and a matching text does not rescue a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanFilterTable,
    ::testing::Values(SFilterCase{"/f/x.TIF", eKindTif, "", true}, SFilterCase{"/f/x.tiff", eKindTif, "", true},
                      SFilterCase{"/f/x.tif32", eKindTif, "", true}, SFilterCase{"/f/x.jpg", eKindTif, "", false},
                      SFilterCase{"/f/x.jp2", eKindJpeg | eKindTif | eKindPng | eKindHdr | eKindRaw, "", false},
                      SFilterCase{"/f/x.jp2", eKindAll, "", true}, SFilterCase{"/f/x.DNG", 8, "", true},
                      SFilterCase{"/f/x.hdr", 4, "", true}, SFilterCase{"/f/x.png", 16, "", true},
                      SFilterCase{"/f/IMG0001", eKindAll, "", false},
                      SFilterCase{"/fotos/IMG_1.jpg", eKindAll, "img", true},
                      SFilterCase{"/img/serie_1.jpg", eKindAll, "img", false},
                      SFilterCase{"/img/serie_1.jpg", eKindAll, "/", true},
                      SFilterCase{"/fotos/IMG_1.jpg", eKindAll, "/", true},
                      SFilterCase{"/fotos/IMG_1.jpg", eKindTif, "img", false}));

// A positive grouping number wins over the processor count. The result stays at least 1 even when
// that count is 0 or negative, since a limit of 0 would start nothing.
TEST(ScanWaves, LimitIsGroupingNumberOrProcessorCount)
{
    EXPECT_EQ(WaveLimit(3, 8), 3);
    EXPECT_EQ(WaveLimit(1, 8), 1);
    EXPECT_EQ(WaveLimit(0, 8), 8);
    EXPECT_EQ(WaveLimit(0, 0), 1);
    EXPECT_EQ(WaveLimit(0, -1), 1);
}

TEST(ScanWaves, WavesStartInListOrderUpToTheLimit)
{
    QVector<ELoadState> states(7, ELoadState::Waiting);
    EXPECT_EQ(StartWave(states, 3), (QVector<int>{0, 1, 2}));
    // The first wave has to be finished before the next call, as the limit of 3 is already used up
    // by it.
    for (int i : {0, 1, 2})
        states[i] = ELoadState::Finished;
    EXPECT_EQ(StartWave(states, 3), (QVector<int>{3, 4, 5}));
    for (int i : {3, 4, 5})
        states[i] = ELoadState::Finished;
    // Six of the seven files are done, so the last wave is shorter than the limit. The empty wave
    // after it is the sign that nothing is left.
    EXPECT_EQ(StartWave(states, 3), (QVector<int>{6}));
    states[6] = ELoadState::Finished;
    EXPECT_TRUE(StartWave(states, 3).isEmpty());
}

// Multiplies before it truncates: 80 times 1/3 gives 26 and 80 times 2/3 gives 53. The end value
// 80 is where the preview's share of the bar begins. A count of 0 yields 0 instead of a division
// by zero.
TEST(ScanProgress, TakenImagesFillEightyPercent)
{
    EXPECT_EQ(ScanProgressValue(100, 0, 4), 0);
    EXPECT_EQ(ScanProgressValue(100, 1, 4), 20);
    EXPECT_EQ(ScanProgressValue(100, 1, 3), 26);
    EXPECT_EQ(ScanProgressValue(100, 2, 3), 53);
    EXPECT_EQ(ScanProgressValue(100, 3, 3), 80);
    EXPECT_EQ(ScanProgressValue(100, 0, 0), 0);
}

}  // namespace
