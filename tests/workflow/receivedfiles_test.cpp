// The grammar of received messages, the import lists of host plug-ins, the
// classification of drops and the RAW option groups of a received load.
#include "receivedfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "rawsettings.h"

namespace {

using ReceivedFiles::SImagePlan;

// The name becomes the suffix of the generated test name, so it must be unique and hold just
// letters, digits and underscores. The message is UTF-8 and the paths are what the plan must list,
// in order.
struct SMessageCase {
    const char* name;
    const char* message;
    SImagePlan::EKind kind;
    QStringList paths;
};

class MessagePlanTest : public ::testing::TestWithParam<SMessageCase> {};

TEST_P(MessagePlanTest, NamesTheImagesOfTheMessage)
{
    const SMessageCase& c = GetParam();
    const SImagePlan plan = ReceivedFiles::PlanImages(QString::fromUtf8(c.message));
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.paths, c.paths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessagePlanTest,
    ::testing::Values(
        SMessageCase{"empty", "", SImagePlan::eNone, {}},
        SMessageCase{"one_jpeg", "/p/a.jpg", SImagePlan::eSingle, {"/p/a.jpg"}},
        SMessageCase{"backslashes", "C:\\p\\a.tif", SImagePlan::eSingle, {"C:/p/a.tif"}},
        SMessageCase{"capitals", "/p/A.PNG", SImagePlan::eSingle, {"/p/A.PNG"}},
        SMessageCase{"three_blank", "/p/a.png /p/b.png /p/c.png", SImagePlan::eSeries,
                     {"/p/a.png", "/p/b.png", "/p/c.png"}},
        SMessageCase{"any_separator", "/p/a.png|/p/b.png#/p/c.png", SImagePlan::eSeries,
                     {"/p/a.png", "/p/b.png", "/p/c.png"}},
        SMessageCase{"series_backslashes", "x\\a.cr2 x\\b.cr2", SImagePlan::eSeries, {"x/a.cr2", "x/b.cr2"}},
        SMessageCase{"tiff_before_tif", "/p/a.tiff", SImagePlan::eSingle, {"/p/a.tiff"}},
        SMessageCase{"jpeg_not_jpe", "/p/a.jpeg", SImagePlan::eSingle, {"/p/a.jpeg"}},
        SMessageCase{"folder", "/p/folder", SImagePlan::eNone, {}},
        SMessageCase{"unknown", "/p/a.txt", SImagePlan::eNone, {}},
        // Mixed extensions: the whole message is one path (which then fails
        // to load) and nothing loads a second time.
        SMessageCase{"mixed_once", "/p/a.jpg /p/b.png", SImagePlan::eSingle, {"/p/a.jpg /p/b.png"}},
        SMessageCase{"mixed_series_first", "/p/a.jpg /p/b.jpg /p/c.png", SImagePlan::eSeries,
                     {"/p/a.jpg", "/p/b.jpg"}},
        SMessageCase{"pfm_single", "/p/plugin.pfm", SImagePlan::eSingle, {"/p/plugin.pfm"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters because ".tif" is a prefix of ".tiff": the longer ending has to be tried
// first, or "/p/a.tiff" could be cut after "tif".
TEST(MessagePlan, ExtensionsAreTheFortyFiveInOrder)
{
    const QStringList& list = ReceivedFiles::ImageExtensions();
    EXPECT_EQ(list.size(), 45);
    EXPECT_EQ(list.first(), ".ppm");
    EXPECT_EQ(list.at(1), ".pfm");
    EXPECT_EQ(list.last(), ".sgi");
    EXPECT_LT(list.indexOf(".tiff"), list.indexOf(".tif"));
}

// ---- import lists -------------------------------------------------------------------------------------

struct SListCase {
    const char* name;
    const char* xml;
    const char* application;
    // The expected count is 33 when the list names none, and 0 when its text is not a number.
    qint64 count;
    // Full paths: the import path, a slash and the element's text. With no import path the slash
    // still stands, so "a" becomes "/a".
    QStringList images;
    const char* sourcePath;
};

class ImportListTest : public ::testing::TestWithParam<SListCase> {};

TEST_P(ImportListTest, ReadsTheElementsWhereverTheyStand)
{
    const SListCase& c = GetParam();
    const ReceivedFiles::SImportList list = ReceivedFiles::ParseImportList(QString::fromUtf8(c.xml));
    EXPECT_EQ(list.sourceApplication, QString::fromUtf8(c.application));
    EXPECT_EQ(list.imageCount, c.count);
    EXPECT_EQ(list.images, c.images);
    EXPECT_EQ(list.sourcePath, QString::fromUtf8(c.sourcePath));
}

// The count limits the index in the element's name, not how many images are read: the default of
// 33 admits Image0032 and refuses Image0033. It applies from where it stands in the document. In
// count_after_images the first Image0005 is read under the default, the second is refused under
// the count of 1, and Image0000 still passes. In html_text the ampersand is decoded twice, once as
// XML and once as HTML, tags are dropped and runs of blanks shrink to one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportListTest,
    ::testing::Values(
        SListCase{"count_two_of_five",
                  "<L><SourceApplication>Lightroom</SourceApplication><ImageCount>2</ImageCount>"
                  "<ImportPath>/in</ImportPath><SourcePath>NA</SourcePath><Image0000>a.tif</Image0000>"
                  "<Image0001>b.tif</Image0001><Image0002>c.tif</Image0002><Image0003>d.tif</Image0003>"
                  "<Image0004>e.tif</Image0004></L>",
                  "Lightroom", 2, {"/in/a.tif", "/in/b.tif"}, "NA"},
        SListCase{"no_count_reads_33",
                  "<L><ImportPath>/in</ImportPath><Image0032>x.tif</Image0032><Image0033>y.tif</Image0033></L>", "",
                  33, {"/in/x.tif"}, ""},
        SListCase{"document_order", "<L><Image0002>c</Image0002><a><Image0000>a</Image0000></a></L>", "", 33,
                  {"/c", "/a"}, ""},
        SListCase{"count_after_images",
                  "<L><Image0005>f</Image0005><ImageCount>1</ImageCount><Image0005>g</Image0005>"
                  "<Image0000>a</Image0000></L>",
                  "", 1, {"/f", "/a"}, ""},
        SListCase{"count_not_a_number", "<L><ImageCount>many</ImageCount><Image0000>a</Image0000></L>", "", 0, {},
                  ""},
        SListCase{"html_text",
                  "<L><SourceApplication>  Photoshop\n   Elements </SourceApplication>"
                  "<ImportPath>/in/a &amp;amp; b</ImportPath><Image0000>&lt;b&gt;x.tif&lt;/b&gt;</Image0000></L>",
                  "Photoshop Elements", 33, {"/in/a & b/x.tif"}, ""},
        SListCase{"child_element_ends_reading",
                  "<L><Image0000>a</Image0000><Image0001>b<i>c</i></Image0001><Image0002>d</Image0002></L>", "", 33,
                  {"/a"}, ""},
        SListCase{"broken_xml_keeps_what_was_read", "<L><Image0000>a</Image0000><Image0001>b</Imag", "", 33,
                  {"/a"}, ""},
        SListCase{"not_four_digits", "<L><Image1>a</Image1><Image00001>b</Image00001><ImageABCD>c</ImageABCD></L>",
                  "", 33, {}, ""},
        SListCase{"source_path", "<L><SourcePath>/home/u/raw</SourcePath></L>", "", 33, {}, "/home/u/raw"}),
    [](const auto& info) { return std::string(info.param.name); });

// The count is the largest 32-bit signed number, so a reader that looped over all possible indices
// would run far beyond the one second allowed. Image9999 has the highest index four digits can
// express and must still be found.
TEST(ImportList, AHugeCountReturnsAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    const ReceivedFiles::SImportList list = ReceivedFiles::ParseImportList(
        "<L><ImageCount>2147483647</ImageCount><ImportPath>/in</ImportPath><Image9999>z</Image9999></L>");
    EXPECT_EQ(list.imageCount, 2147483647);
    EXPECT_EQ(list.images, QStringList({"/in/z"}));
    EXPECT_LT(timer.elapsed(), 1000);
}

// A list that cannot be opened gives the same result as one without elements: no images and the
// default count.
TEST(ImportList, AMissingFileGivesTheDefaults)
{
    const ReceivedFiles::SImportList list = ReceivedFiles::ReadImportList("/no/such/list.lif");
    EXPECT_TRUE(list.images.isEmpty());
    EXPECT_EQ(list.imageCount, 33);
    EXPECT_TRUE(list.sourceApplication.isEmpty());
}

TEST(ImportList, AFileIsReadAsText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.path() + "/in.lif");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><LIF><ImportPath>/x</ImportPath><Image0000>\xc3\xa4.tif</Image0000></LIF>");
    // Closing flushes the text to disk before the reader opens the file by its name.
    f.close();
    EXPECT_EQ(ReceivedFiles::ReadImportList(f.fileName()).images, QStringList({QString::fromUtf8("/x/\xc3\xa4.tif")}));
}

// "NA" stands for no folder, just as an empty text does. A real folder gets its slash here, so a
// file name can be appended directly.
TEST(ImportList, SourceFolderGetsASlashOrIsEmpty)
{
    EXPECT_EQ(ReceivedFiles::ImportSourceFolder("NA"), "");
    EXPECT_EQ(ReceivedFiles::ImportSourceFolder(""), "");
    EXPECT_EQ(ReceivedFiles::ImportSourceFolder("/home/u/raw"), "/home/u/raw/");
}

// ---- drops ---------------------------------------------------------------------------------------------------

TEST(DropPlan, ClassifiesByCaseSensitiveEnding)
{
    // The folder case needs a directory that exists, since its path has no ending to be told by.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    using ReceivedFiles::SDropPlan;
    // The ending is compared with its case, so "W.HDRQUORBEL" counts as an image and not as a
    // project. Several paths form a series even when the first is a project file.
    struct {
        QStringList paths;
        SDropPlan::EKind kind;
    } const cases[] = {
        {{}, SDropPlan::eNothing},
        {{"/p/w.hdrQuorbel"}, SDropPlan::eProject},
        {{"/p/W.HDRQUORBEL"}, SDropPlan::eImage},
        {{"/p/effects.qbaddon"}, SDropPlan::eAddon},
        {{dir.path()}, SDropPlan::eFolder},
        {{"/p/a.jpg"}, SDropPlan::eImage},
        {{"/p/list.lif"}, SDropPlan::eImage},
        {{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}, SDropPlan::eSeries},
        {{"/p/w.hdrQuorbel", "/p/b.jpg"}, SDropPlan::eSeries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paths.join(',').toStdString());
        const SDropPlan plan = ReceivedFiles::PlanDrop(c.paths);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.paths, c.paths);
    }
}

// ---- RAW option groups -----------------------------------------------------------------------------------------

TEST(RawGroups, AreRememberedSwitchedOffAndRestored)
{
    // The settings are shared by the whole process, so the test works on them directly and puts
    // this copy back at its end.
    const SRawDevelopmentSettings saved = RawDevelopmentSettings();
    RawDevelopmentSettings().m_bDenoiseGroup = true;
    RawDevelopmentSettings().m_bAlignmentGroup = false;
    RawDevelopmentSettings().m_bWhiteBalanceGroup = true;
    // Remembering has to come before switching off, or the states to recover would all be false.
    // One group starts switched off, so a recovery that turned everything on would fail too.
    const auto groups = ReceivedFiles::SRawGroupStates::Remember();
    ReceivedFiles::SRawGroupStates::DisableAll();
    EXPECT_FALSE(RawDevelopmentSettings().m_bDenoiseGroup);
    EXPECT_FALSE(RawDevelopmentSettings().m_bWhiteBalanceGroup);
    EXPECT_FALSE(RawDevelopmentSettings().m_bDeGhostGroup);
    groups.Recover();
    EXPECT_TRUE(RawDevelopmentSettings().m_bDenoiseGroup);
    EXPECT_FALSE(RawDevelopmentSettings().m_bAlignmentGroup);
    EXPECT_TRUE(RawDevelopmentSettings().m_bWhiteBalanceGroup);
    RawDevelopmentSettings() = saved;
}

}  // namespace
