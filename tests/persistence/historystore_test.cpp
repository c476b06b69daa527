// The history store: numbering, entry keys, thumbnails, duplicates,
// validity, the clean-up, clearing, the getters and hostile files.
#include <gtest/gtest.h>

#include "PrintFields.h"
#include "historystore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "core/MP_settings.h"

namespace {

// Checks a history kept as numbered ini files with matching png thumbnails below a temporary user
// folder. Tests either let CreateEntry write the entries or place ini files by hand with
// writeFile, which creates missing parent folders first. They then read the outcome back through
// the static getters, the listing functions or plain file checks. Fixture tests get a fresh store
// object from each store() call, so nothing carries over inside such an object, and a test can
// change the index file between two calls. The path tests at the end do without the fixture.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// QTemporaryDir deletes the folder when the test object goes, so each test starts with an empty
// history. The four images hold the same single byte, so entries differ here by image paths and
// their order, not by file content.
class HistoryTest : public ::testing::Test {
protected:
    // Two threads for the suite; the count of the process is given back after it.
    static inline int s_threads = 0;
    // The old count must be read before it is overwritten; with the two calls swapped,
    // TearDownTestSuite would hand back 2.
    static void SetUpTestSuite()
    {
        s_threads = MP_UI_GetIdealThreadCount();
        MP_UI_SetIdealThreadCount(2);
    }
    static void TearDownTestSuite() { MP_UI_SetIdealThreadCount(s_threads); }
    void SetUp() override
    {
        // The trailing slash is required because the tests append names such as
        // "History/index.ini" directly to user.
        user = dir.path() + "/";
        for (int i = 0; i < 4; ++i) {
            images << dir.path() + QString("/img%1.tif").arg(i);
            writeFile(images.last(), "x");
        }
    }
    SHistoryEntryData Series(const QStringList& paths) const
    {
        SHistoryEntryData d;
        d.seriesLoaded = true;
        d.imagePaths = paths;
        return d;
    }
    // Carries the same three images as Series(images.mid(0, 3)), so an entry made from it differs
    // from that series only in isProject and projectPath.
    SHistoryEntryData Project(const QString& path) const
    {
        SHistoryEntryData d = Series(images.mid(0, 3));
        d.isProject = true;
        d.projectPath = path;
        return d;
    }
    int EntryFiles() const { return int(store().ListedNumbers().size()); }
    CHistoryStore store() const { return CHistoryStore(user); }
    QTemporaryDir dir;
    QString user;
    QStringList images;
};

TEST_F(HistoryTest, FirstEntryIsNumberOneWithItsKeysAndThumbnail)
{
    // Three 16-bit values per pixel. The entry data takes the raw pointer from result.data(), so
    // the vector has to outlive the CreateEntry call.
    std::vector<uint16_t> result(size_t(400) * 300 * 3, 40000);
    SHistoryEntryData d = Series(images.mid(0, 3));
    d.hasMaster = true;
    d.cameraData = "Kamera";
    d.width = 400;
    d.height = 300;
    d.result = result.data();
    d.resultWidth = 400;
    d.resultHeight = 300;
    d.date = QDate(2000, 1, 1);
    EXPECT_EQ(store().CreateEntry(d), 1);
    const QString entry = user + "History/hist_000000001.ini";
    ASSERT_TRUE(QFileInfo(entry).isFile());
    // The index holds the last number given out, not the next one: it reads 1 once entry 1 exists.
    EXPECT_EQ(QSettings(user + "History/index.ini", QSettings::IniFormat).value("Index").toInt(), 1);
    QImage thumb(user + "History/image_000000001.png");
    EXPECT_EQ(thumb.size(), QSize(258, 193));
    EXPECT_EQ(HistoryEntry::Images(entry), 3);
    EXPECT_EQ(HistoryEntry::FilePaths(entry), images.mid(0, 3));
    EXPECT_EQ(HistoryEntry::CameraData(entry), "Kamera");
    EXPECT_EQ(HistoryEntry::Width(entry), 400);
    EXPECT_EQ(HistoryEntry::Height(entry), 300);
    // 1 January 2000 is Julian day 2451545, so the date is stored as a day number and not as text.
    EXPECT_EQ(HistoryEntry::JulianDay(entry), 2451545);
    EXPECT_EQ(HistoryEntry::ProductFamily(entry), 0);
    // TimeDate gives a bare ", " when its keys are missing, as GetterDefaults shows, so a leading
    // separator would mean that the first part was not stored.
    EXPECT_FALSE(HistoryEntry::TimeDate(entry).startsWith(", "));
    EXPECT_TRUE(CHistoryStore::IsValid(entry));
    EXPECT_FALSE(CHistoryStore::IsProject(entry));
}

struct ThumbCase {
    int w, h, tw, th;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ThumbCase to be used in failure messages.
void PrintTo(const ThumbCase& c, std::ostream* os) { printFields(os, c.w, c.h, c.tw, c.th); }
class HistoryThumbTest : public ::testing::TestWithParam<ThumbCase> {};
// The expected sizes keep the aspect ratio at about 50000 pixels and cut off the fraction. For
// 4000 x 3000 the width is sqrt(50000 * 4 / 3) = 258.2, giving 258, and the height is sqrt(50000 *
// 3 / 4) = 193.6, giving 193.
TEST_P(HistoryThumbTest, AboutFiftyThousandPixels)
{
    int tw = 0, th = 0;
    CHistoryStore::ThumbnailSize(GetParam().w, GetParam().h, &tw, &th);
    EXPECT_EQ(tw, GetParam().tw);
    EXPECT_EQ(th, GetParam().th);
}
// 6000 x 4000 and 3000 x 2000 share a ratio and so a thumbnail size. 200 x 100 has only 20000
// pixels and is enlarged to 316 x 158.
INSTANTIATE_TEST_SUITE_P(Results, HistoryThumbTest,
                         ::testing::Values(ThumbCase{4000, 3000, 258, 193}, ThumbCase{6000, 4000, 273, 182},
                                           ThumbCase{3000, 2000, 273, 182}, ThumbCase{1920, 1080, 298, 167},
                                           ThumbCase{8000, 8000, 223, 223}, ThumbCase{200, 100, 316, 158}));

struct DuplicateCase {
    const char* name;
    std::vector<std::vector<int>> loads;  // image indexes per series load
    int entries;
};
class HistoryDuplicateTest : public HistoryTest, public ::testing::WithParamInterface<DuplicateCase> {};
// Runs the loads of one case in order and compares what is left on disk. Two loads count as the
// same when they list the same paths in the same order; a reversed list or a subset stays an entry
// of its own.
TEST_P(HistoryDuplicateTest, SameContentReplacesTheOlderEntry)
{
    // Every load has a result, so every entry gets its thumbnail.
    std::vector<uint16_t> result(size_t(40) * 30 * 3, 30000);
    for (const auto& load : GetParam().loads) {
        QStringList paths;
        for (int i : load) paths << images[i];
        SHistoryEntryData d = Series(paths);
        d.result = result.data();
        d.resultWidth = 40;
        d.resultHeight = 30;
        store().CreateEntry(d);
    }
    EXPECT_EQ(EntryFiles(), GetParam().entries);
    // Replacing a duplicate still uses up a number. In same_twice one entry is left, but the index
    // reads 2.
    EXPECT_EQ(store().Index(), int(GetParam().loads.size()));
    // A removed duplicate leaves no thumbnail behind: one per entry left.
    const QStringList thumbnails = QDir(store().Path()).entryList({"image_*.png"}, QDir::Files, QDir::Name);
    QStringList expected;
    // Built from the numbers still listed, so same_twice expects just image_000000002.png.
    // Zero-padded names sort like their numbers, which lets the two lists be compared as joined
    // text.
    for (int n : store().ListedNumbers()) expected << QFileInfo(store().ThumbnailPath(n)).fileName();
    EXPECT_EQ(thumbnails.join(", ").toStdString(), expected.join(", ").toStdString());
}
INSTANTIATE_TEST_SUITE_P(Loads, HistoryDuplicateTest,
                         ::testing::Values(DuplicateCase{"same_twice", {{0, 1, 2}, {0, 1, 2}}, 1},
                                           DuplicateCase{"other_order", {{0, 1, 2}, {2, 1, 0}}, 2},
                                           DuplicateCase{"subset", {{0, 1, 2}, {0, 1}}, 2},
                                           DuplicateCase{"no_images", {{}, {}}, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(HistoryTest, ProjectAndSeriesWithTheSameImagesAreNoDuplicates)
{
    const QString project = dir.path() + "/p.hdrQuorbel";
    writeFile(project, "x");
    store().CreateEntry(Series(images.mid(0, 3)));
    store().CreateEntry(Project(project));
    store().CreateEntry(Project(project));
    // Three entries were created, but the second project entry replaces the first one, leaving one
    // series and one project. The series survives although its images are identical.
    EXPECT_EQ(EntryFiles(), 2);
    const QString other = dir.path() + "/q.hdrQuorbel";
    writeFile(other, "x");
    store().CreateEntry(Project(other));
    QStringList projects, series;
    store().CreateLists(&projects, &series, true, true);
    EXPECT_EQ(projects.size(), 2);
    EXPECT_EQ(series.size(), 1);
    // The list runs from older to newer entries, so the project added last is found at the end.
    EXPECT_EQ(HistoryEntry::ProjectPath(projects.last()), other);
    // A duplicate's thumbnail stays until the history is cleared.
}

// Creates 101 valid project entries and one invalid entry, one more valid project than is kept.
// The clean-up is not called explicitly; it has to happen as part of the store calls made here.
TEST_F(HistoryTest, CleanupKeepsTheNewestHundredValidProjects)
{
    const QString project = dir.path() + "/p%1.hdrQuorbel";
    for (int i = 0; i < 101; ++i) {
        writeFile(project.arg(i), "x");
        writeFile(store().ThumbnailPath(i + 1), "png");
        SHistoryEntryData d = Project(project.arg(i));
        store().CreateEntry(d);
        if (i == 50) {
            // An invalid project entry between them does not count.
            SHistoryEntryData gone = Project(dir.path() + "/gone.hdrQuorbel");
            // Loop steps 0 to 50 have taken the numbers 1 to 51, so the entry for the absent
            // project file becomes number 52.
            writeFile(store().ThumbnailPath(52), "png");
            store().CreateEntry(gone);
        }
    }
    QStringList projects;
    store().CreateLists(&projects, nullptr, true, false);
    EXPECT_EQ(projects.size(), 100);
    // 101 valid projects against a limit of 100 removes exactly the oldest, number 1, along with
    // its thumbnail. Counting the invalid entry as well would have removed number 2 too.
    EXPECT_FALSE(QFileInfo::exists(store().EntryPath(1)));
    EXPECT_FALSE(QFileInfo::exists(store().ThumbnailPath(1)));
    EXPECT_TRUE(QFileInfo::exists(store().EntryPath(2)));
    EXPECT_TRUE(QFileInfo::exists(store().EntryPath(52)));  // invalid, not removed
}

struct ValidityCase {
    const char* name;
    const char* body;  // %1: an existing file, %2: a missing one
    bool valid;
};
class HistoryValidityTest : public HistoryTest, public ::testing::WithParamInterface<ValidityCase> {};
TEST_P(HistoryValidityTest, KeysAndFilesDecide)
{
    const QString path = user + "History/hist_000000001.ini";
    // QString::arg would not work here: it fills the lowest marker present, so a body with just %2
    // would receive the existing file and moved_image would turn valid. Replacing by name leaves
    // an absent marker without effect.
    writeFile(path, QString(GetParam().body).replace("%1", images[0]).replace("%2", dir.path() + "/missing.tif").toUtf8());
    EXPECT_EQ(CHistoryStore::IsValid(path), GetParam().valid);
}
// A series needs its kind, family 0 and an Images key, and the listed files must exist; a count of
// 0 passes with no file to check. In huge_images_count the count is cut to 33 paths, and as only
// the first is present the entry is invalid.
INSTANTIATE_TEST_SUITE_P(
    Files, HistoryValidityTest,
    ::testing::Values(ValidityCase{"series", "[General]\nIsProject=false\nProductFamily=0\nImages=1\nImagePath_00000=%1\n", true},
                      ValidityCase{"no_images_key", "[General]\nIsProject=false\nProductFamily=0\n", false},
                      ValidityCase{"zero_images", "[General]\nIsProject=false\nProductFamily=0\nImages=0\n", true},
                      ValidityCase{"moved_image", "[General]\nIsProject=false\nProductFamily=0\nImages=1\nImagePath_00000=%2\n", false},
                      ValidityCase{"other_family", "[General]\nIsProject=false\nProductFamily=1\nImages=0\n", false},
                      ValidityCase{"no_family", "[General]\nIsProject=false\nImages=0\n", false},
                      ValidityCase{"no_kind", "[General]\nProductFamily=0\nImages=0\n", false},
                      ValidityCase{"project", "[General]\nIsProject=true\nProductFamily=0\nProjectPath=%1\n", true},
                      ValidityCase{"project_gone", "[General]\nIsProject=true\nProductFamily=0\nProjectPath=%2\n", false},
                      ValidityCase{"huge_images_count",
                                   "[General]\nIsProject=false\nProductFamily=0\nImages=2147483647\nImagePath_00000=%1\n",
                                   false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(HistoryTest, ClearAllRestartsTheNumbering)
{
    store().CreateEntry(Series(images.mid(0, 1)));
    store().CreateEntry(Series(images.mid(0, 2)));
    // Entries created without a result may have no thumbnail, so one is placed by hand to prove
    // that clearing removes images as well as ini files.
    writeFile(user + "History/image_000000002.png", "png");
    store().ClearAll();
    // An empty folder means that index.ini is gone too, which is why the next entry gets number 1
    // again.
    EXPECT_TRUE(QDir(user + "History").isEmpty());
    EXPECT_EQ(store().CreateEntry(Series(images.mid(0, 1))), 1);
}

TEST_F(HistoryTest, GetterDefaults)
{
    const QString path = user + "History/hist_000000009.ini";
    writeFile(path, "[General]\nIsProject=true\n");
    EXPECT_EQ(HistoryEntry::JulianDay(path), 134217727);
    EXPECT_EQ(HistoryEntry::TimeDate(path), ", ");
    EXPECT_EQ(HistoryEntry::ProjectPath(path), "");
    EXPECT_EQ(HistoryEntry::CameraData(path), "");
    EXPECT_EQ(HistoryEntry::Width(path), -1);
    EXPECT_EQ(HistoryEntry::Height(path), -1);
    // Images falls back to 1 while FilePaths is empty, so the count must not be used to index the
    // path list.
    EXPECT_EQ(HistoryEntry::Images(path), 1);
    EXPECT_EQ(HistoryEntry::ProductFamily(path), -1);
    EXPECT_TRUE(HistoryEntry::FilePaths(path).isEmpty());
    // A file that does not exist gives the same default as a missing key.
    EXPECT_EQ(HistoryEntry::JulianDay(user + "none.ini"), 134217727);
}

TEST_F(HistoryTest, HostileIndexIsBoundedByTheListing)
{
    QDir().mkpath(user + "History");
    // The temporary QSettings is destroyed at the end of the statement and writes the file then,
    // before the store reads it.
    QSettings(user + "History/index.ini", QSettings::IniFormat).setValue("Index", 2147483647);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(store().CreateEntry(Series(images.mid(0, 1))), -1);  // numbers exhausted
    QSettings(user + "History/index.ini", QSettings::IniFormat).setValue("Index", 999999990);
    EXPECT_EQ(store().CreateEntry(Series(images.mid(0, 1))), 999999991);
    EXPECT_EQ(store().CreateEntry(Series(images.mid(0, 1))), 999999992);
    // Both entries name the same image, so 999999992 has replaced 999999991.
    EXPECT_EQ(EntryFiles(), 1);
    QStringList series;
    store().CreateLists(nullptr, &series, false, true);
    EXPECT_EQ(series.size(), 1);
    // A smaller index than the files present never reuses a number.
    QSettings(user + "History/index.ini", QSettings::IniFormat).setValue("Index", 3);
    // The highest number present, 999999992, wins over the stored 3. Image 1 is new to the
    // history, so this is no duplicate.
    EXPECT_EQ(store().CreateEntry(Series(images.mid(1, 1))), 999999993);
    // The generous limit catches code that would step through every number up to the index instead
    // of listing the files present.
    EXPECT_LT(t.elapsed(), 10000);
}

TEST_F(HistoryTest, HostileImagesCountReadsAtMostThirtyThreePaths)
{
    const QString path = user + "History/hist_000000001.ini";
    QByteArray body = "[General]\nIsProject=false\nProductFamily=0\nImages=2147483647\n";
    // Forty existing paths are written, more than the 33 that are read, so the sizes below show
    // the cap and not the end of the data. Keys are padded to five digits, such as
    // ImagePath_00007.
    for (int k = 0; k < 40; ++k) body += QString("ImagePath_%1=%2\n").arg(k, 5, 10, QChar('0')).arg(images[0]).toUtf8();
    writeFile(path, body);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(HistoryEntry::Images(path), 33);
    EXPECT_EQ(HistoryEntry::FilePaths(path).size(), 33);
    EXPECT_TRUE(CHistoryStore::IsValid(path));
    store().SetIndex(1);
    // Creating an entry next to the prepared one makes the store deal with its huge count, so the
    // time limit covers that path as well.
    store().CreateEntry(Series(images.mid(0, 1)));
    EXPECT_LT(t.elapsed(), 5000);
}

// Folder names containing "hist_" or ".ini" must survive; a replacement over the whole path would
// point to a different folder.
TEST(HistoryPathsTest, ThumbnailNameIsChangedInTheFileNameOnly)
{
    EXPECT_EQ(CHistoryStore::ThumbnailPathOf("/home/hist_x/HDR Quorbel 4 Pro/History/hist_000000004.ini"),
              "/home/hist_x/HDR Quorbel 4 Pro/History/image_000000004.png");
    EXPECT_EQ(CHistoryStore::ThumbnailPathOf("/a.ini/History/hist_000000004.ini"), "/a.ini/History/image_000000004.png");
}

TEST(HistoryPathsTest, UserFolderContainingHistNameStaysIntact)
{
    QTemporaryDir dir;
    const QString user = dir.path() + "/hist_home.ini/";
    const QString image = dir.path() + "/i.tif";
    writeFile(image, "x");
    writeFile(user + "keep.txt", "x");
    CHistoryStore store(user);
    // 251 series entries present; the next one makes two too many.
    for (int i = 1; i <= 251; ++i) {
        // X differs per file and keeps the 251 entries from being identical, though they all name
        // the same image.
        writeFile(store.EntryPath(i),
                  QString("[General]\nIsProject=false\nProductFamily=0\nImages=1\nImagePath_00000=%1\nX=%2\n")
                      .arg(image)
                      .arg(i)
                      .toUtf8());
        writeFile(store.ThumbnailPath(i), "png");
    }
    store.SetIndex(251);
    SHistoryEntryData d;
    d.seriesLoaded = true;
    // The double slash reaches the same file but is different text from the path in the prepared
    // entries. The new entry is therefore not taken as their duplicate, and the limit alone
    // decides what is removed.
    d.imagePaths = QStringList{dir.path() + "//i.tif"};
    EXPECT_EQ(store.CreateEntry(d), 252);
    QStringList series;
    store.CreateLists(nullptr, &series, false, true);
    // 252 entries against a limit of 250 removes numbers 1 and 2 with their thumbnails, and number
    // 3 is the oldest one left.
    EXPECT_EQ(series.size(), 250);
    EXPECT_FALSE(QFileInfo::exists(store.EntryPath(1)));
    EXPECT_FALSE(QFileInfo::exists(store.ThumbnailPath(1)));
    EXPECT_FALSE(QFileInfo::exists(store.ThumbnailPath(2)));
    EXPECT_TRUE(QFileInfo::exists(store.ThumbnailPath(3)));
    EXPECT_TRUE(QFileInfo::exists(user + "keep.txt"));
    EXPECT_TRUE(QFileInfo(user + "History").isDir());
}

} // namespace
