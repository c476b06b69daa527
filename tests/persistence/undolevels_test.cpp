// Undo levels on disk: sizes, icons, limits, the deletion rules, the level
// files and the clean-up at close (links never followed).
#include <gtest/gtest.h>

#include "PrintFields.h"
#include "undolevels.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

#include "core/MP_settings.h"

namespace {

// Makes the parent folder first, since level folders often do not exist yet. A failed ASSERT_TRUE
// leaves this helper only; the calling test is marked failed but goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker tells a file that cannot be opened from an empty one, and it shows in the message of
// a failed comparison.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ---- thumbnail size and fit ----

struct ScreenCase {
    int screen, w, h;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { printFields(os, c.screen, c.w, c.h); }
class TimelineSizeTest : public ::testing::TestWithParam<ScreenCase> {};
// The height follows from the width already cut to a whole number. For 800, 800 / 3 gives 266 and
// 266 * 3 / 4 = 199.5 gives 199; the uncut third would give 200.
TEST_P(TimelineSizeTest, ThirdOfTheScreenAtFourToThree)
{
    int w = 0, h = 0;
    UndoLevels::TimelineImageSize(GetParam().screen, &w, &h);
    EXPECT_EQ(w, GetParam().w);
    EXPECT_EQ(h, GetParam().h);
}
INSTANTIATE_TEST_SUITE_P(Screens, TimelineSizeTest,
                         ::testing::Values(ScreenCase{1080, 360, 270}, ScreenCase{900, 300, 225},
                                           ScreenCase{800, 266, 199}));

struct FitCase {
    int w, h, nw, nh, top, left;
};
void PrintTo(const FitCase& c, std::ostream* os) { printFields(os, c.w, c.h, c.nw, c.nh, c.top, c.left); }
class CanvasTest : public ::testing::TestWithParam<FitCase> {
protected:
    // Two threads for the suite; the count of the process is given back after it.
    static inline int s_threads = 0;
    static void SetUpTestSuite()
    {
        s_threads = MP_UI_GetIdealThreadCount();
        MP_UI_SetIdealThreadCount(2);
    }
    static void TearDownTestSuite() { MP_UI_SetIdealThreadCount(s_threads); }
};
// The tighter side sets the scale and the rest is split evenly. 3000x3000 is limited by the
// height: 270x270, with 360 - 270 = 90 columns left, 45 on each side. 200x100 already fits and is
// not enlarged, so it sits at left 80, top 85.
TEST_P(CanvasTest, ResultFittedAndCentredOnTheBackground)
{
    const FitCase c = GetParam();
    int nw = 0, nh = 0;
    UndoLevels::FitInto(c.w, c.h, 360, 270, &nw, &nh);
    EXPECT_EQ(nw, c.nw);
    EXPECT_EQ(nh, c.nh);
    // A grey result on a red background.
    std::vector<uint16_t> result(size_t(c.w) * c.h * 3, 30000);
    std::vector<uint16_t> canvas;
    ASSERT_TRUE(UndoLevels::ComposeCanvas(result.data(), c.w, c.h, 360, 270, 0xFF0010, canvas));
    ASSERT_EQ(canvas.size(), size_t(360) * 270 * 3);
    // Samples are interleaved row by row, three to a pixel: pixel (45, 0) starts at index 135.
    auto px = [&](int x, int y) { return canvas.data() + (size_t(y) * 360 + x) * 3; };
    EXPECT_EQ(px(c.left, c.top)[0], 30000);
    EXPECT_EQ(px(c.left + c.nw - 1, c.top + c.nh - 1)[1], 30000);
    // Without a margin the index would leave the row. Each byte of the 0xRRGGBB colour is
    // multiplied by 256, so 0xFF0010 becomes 65280, 0 and 4096.
    if (c.left > 0) {
        EXPECT_EQ(px(c.left - 1, c.top)[0], 0xFF * 256);
        EXPECT_EQ(px(c.left - 1, c.top)[1], 0);
        EXPECT_EQ(px(c.left - 1, c.top)[2], 0x10 * 256);
    }
    if (c.top > 0) {
        EXPECT_EQ(px(c.left, c.top - 1)[0], 0xFF * 256);
    }
}
INSTANTIATE_TEST_SUITE_P(Results, CanvasTest,
                         ::testing::Values(FitCase{4000, 3000, 360, 270, 0, 0}, FitCase{3000, 3000, 270, 270, 0, 45},
                                           FitCase{6000, 4000, 360, 240, 15, 0},
                                           FitCase{200, 100, 200, 100, 85, 80}));

// A null result of size 0x0 is valid input. As a plain TEST this does not derive from the fixture,
// so the two-thread setup does not cover it.
TEST(CanvasTest, WithoutResultTheCanvasIsTheBackgroundAlone)
{
    std::vector<uint16_t> canvas;
    ASSERT_TRUE(UndoLevels::ComposeCanvas(nullptr, 0, 0, 360, 270, 0x102030, canvas));
    for (size_t i = 0; i < canvas.size(); i += 3) {
        ASSERT_EQ(canvas[i], 0x10 * 256);
        ASSERT_EQ(canvas[i + 2], 0x30 * 256);
    }
    std::vector<uint16_t> thumb;
    ASSERT_TRUE(UndoLevels::RawThumbnail(canvas, 360, 270, thumb));
    EXPECT_EQ(qint64(thumb.size() * 2), UndoLevels::kThumbBytes);
    EXPECT_EQ(thumb[0], 0x10 * 256);
}

// ---- icons and limits ----

struct IconCase {
    int level;
    const char* icon;
};
void PrintTo(const IconCase& c, std::ostream* os) { printFields(os, c.level, c.icon); }
class IconTest : public ::testing::TestWithParam<IconCase> {};
// The level is the highest index in use, so the icon shows level + 1: -1 means none, 9 means ten.
// Above that, one icon ending in "p" serves larger counts.
TEST_P(IconTest, ShowsTheNumberOfLevels) { EXPECT_EQ(UndoLevels::IconName(GetParam().level), GetParam().icon); }
INSTANTIATE_TEST_SUITE_P(Levels, IconTest,
                         ::testing::Values(IconCase{-1, "UndoLaden"}, IconCase{0, "UndoLaden01"},
                                           IconCase{1, "UndoLaden02"}, IconCase{8, "UndoLaden09"},
                                           IconCase{9, "UndoLaden10"}, IconCase{10, "UndoLaden10p"},
                                           IconCase{5000, "UndoLaden10p"}));

TEST(UndoLimitsTest, MaximumLevelsByComboIndex)
{
    const int expected[][2] = {{0, 1}, {1, 5}, {2, 10}, {3, 20}, {4, 50}, {5, 134217727}, {6, 1}, {-1, 1}};
    for (const auto& e : expected) EXPECT_EQ(UndoLevels::MaxLevelsForIndex(e[0]), e[1]) << e[0];
}

struct AmountCase {
    const char* name;
    int L;
    double used, free;
    int max;
    double minFree;
    // -1 when no rule asks for a deletion; 0 when space is short, but by less than one average
    // level.
    int amount;
};
class AmountTest : public ::testing::TestWithParam<AmountCase> {};
// Two rules compete and the larger wins: the levels above the maximum (L + 1 - max), and the
// missing space divided by the average level size, cut to a whole number. In
// "both_rules_larger_wins" ten levels exceed the maximum by 5 and 8 - 5 = 3 GB are missing at 1 GB
// a level, so 5 go. A used or free size of 0 counts as not measured and stops both rules; a single
// level is kept however little space is left.
TEST_P(AmountTest, OldestLevelsToDelete)
{
    const AmountCase c = GetParam();
    EXPECT_EQ(UndoLevels::AutoDeleteAmount(c.L, c.used, c.free, c.max, c.minFree), c.amount) << c.name;
}
INSTANTIATE_TEST_SUITE_P(
    Rules, AmountTest,
    ::testing::Values(AmountCase{"seven_of_five", 6, 7.0, 100.0, 5, 1.0, 2},
                      AmountCase{"within_limits", 3, 4.0, 100.0, 5, 1.0, -1},
                      AmountCase{"one_level", 0, 1.0, 0.5, 1, 10.0, -1},
                      AmountCase{"nothing_measured_used", 6, 0.0, 100.0, 5, 1.0, -1},
                      AmountCase{"nothing_measured_free", 6, 7.0, 0.0, 5, 1.0, -1},
                      AmountCase{"second_of_one", 1, 2.0, 100.0, 1, 1.0, 1},
                      // 4 levels of 1 GB, 2 GB short: two levels.
                      AmountCase{"short_of_space", 3, 4.0, 8.0, 50, 10.0, 2},
                      // Less than one level short: nothing.
                      AmountCase{"small_shortfall", 3, 4.0, 9.5, 50, 10.0, 0},
                      AmountCase{"both_rules_larger_wins", 9, 10.0, 5.0, 5, 8.0, 5}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- level folders ----

class LevelFolderTest : public ::testing::Test {
protected:
    void SetUp() override { user = dir.path() + "/"; }
    // The meter outlives a test, and some tests install lambdas that refer to their local
    // variables. Without the reset a later test could call into variables that are gone.
    void TearDown() override { UndoLevels::SetDiskMeter({}); }
    // Each id.txt keeps the number its folder was created with. Renaming leaves it alone, so Id(k)
    // tells which original level now sits at position k.
    void MakeLevels(int count)
    {
        for (int k = 0; k < count; ++k) writeFile(UndoLevels::LevelFolder(user, k) + "id.txt", QByteArray::number(k));
    }
    QByteArray Id(int k) const { return readFile(UndoLevels::LevelFolder(user, k) + "id.txt"); }
    QTemporaryDir dir;
    QString user;
};

TEST_F(LevelFolderTest, NamesOfLevelFolders)
{
    EXPECT_EQ(UndoLevels::LevelFolder("/h/", 12), "/h/temp12/");
    EXPECT_EQ(UndoLevels::LevelProjectPath("/h/", 0), "/h/temp0/undo.hdrQuorbel");
    for (const char* yes : {"temp0", "temp3", "temp123"}) EXPECT_TRUE(UndoLevels::IsLevelFolderName(yes)) << yes;
    // The whole name has to match: lower-case "temp", then at least one digit and nothing else.
    for (const char* no : {"temp", "mytemp.data", "temp3x", "Temp3", "xtemp3", "temp-1", "temp 1"})
        EXPECT_FALSE(UndoLevels::IsLevelFolderName(no)) << no;
}

struct DeleteCase {
    int levels, k;
    std::vector<int> remainingIds;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { printFields(os, c.levels, c.k, c.remainingIds); }
class DeleteLevelTest : public LevelFolderTest, public ::testing::WithParamInterface<DeleteCase> {};
// Later levels move down one number to close the gap. With four levels and k = 2, temp2 goes and
// temp3 becomes temp2, leaving ids 0, 1, 3. The third argument is the highest index before the
// deletion, so that folder must be gone afterwards in each case.
TEST_P(DeleteLevelTest, RemovesAndRenumbers)
{
    const DeleteCase c = GetParam();
    MakeLevels(c.levels);
    ASSERT_TRUE(UndoLevels::DeleteLevel(user, c.k, c.levels - 1));
    for (size_t i = 0; i < c.remainingIds.size(); ++i) EXPECT_EQ(Id(int(i)), QByteArray::number(c.remainingIds[i]));
    EXPECT_FALSE(QFileInfo::exists(UndoLevels::LevelFolder(user, c.levels - 1)));
}
INSTANTIATE_TEST_SUITE_P(Positions, DeleteLevelTest,
                         ::testing::Values(DeleteCase{4, 0, {1, 2, 3}}, DeleteCase{4, 2, {0, 1, 3}},
                                           DeleteCase{4, 3, {0, 1, 2}}, DeleteCase{1, 0, {}}));

struct OpsCase {
    const char* name;
    int failRemove;  // 1: the removal fails
    int failRename;  // the rename from this level fails (0: none)
    bool ok;
    std::vector<QByteArray> ids;  // of folders 0.. that exist afterwards
    int failedLevel;              // -1: none
};
void PrintTo(const OpsCase& c, std::ostream* os)
{
    printFields(os, c.name, c.failRemove, c.failRename, c.ok, c.ids, c.failedLevel);
}
class DeleteLevelOpsTest : public LevelFolderTest, public ::testing::WithParamInterface<OpsCase> {};
// Deleting level 1 of 0 to 3 removes temp1, then renames temp2 to temp1 and temp3 to temp2. A
// failed removal leaves all four in place. When the second rename fails, temp1 already holds the
// old level 2 and temp3 stays, so the reported path is that of temp3.
TEST_P(DeleteLevelOpsTest, StopsAtTheFirstFailure)
{
    const OpsCase c = GetParam();
    MakeLevels(4);
    UndoLevels::SFolderOps ops;
    QStringList calls;
    ops.remove = [&](const QString& path) {
        calls << "remove " + QFileInfo(path).fileName();
        return !c.failRemove && QDir(path).removeRecursively();
    };
    ops.rename = [&](const QString& from, const QString& to) {
        calls << "rename " + QFileInfo(from).fileName();
        // The 0 for "no failure" never matches here: with level 1 deleted, the renames start from
        // temp2.
        if (from.endsWith("temp" + QString::number(c.failRename))) return false;
        return QDir().rename(from, to);
    };
    QString failed;
    EXPECT_EQ(UndoLevels::DeleteLevel(user, 1, 3, ops, &failed), c.ok) << c.name;
    for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(Id(int(i)), c.ids[i]) << c.name << " " << i;
    EXPECT_EQ(failed, c.failedLevel < 0 ? QString() : UndoLevels::LevelFolder(user, c.failedLevel).chopped(1))
        << c.name;
    EXPECT_FALSE(calls.isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Failures, DeleteLevelOpsTest,
                         ::testing::Values(OpsCase{"none", 0, 0, true, {"0", "2", "3"}, -1},
                                           OpsCase{"removal", 1, 0, false, {"0", "1", "2", "3"}, 1},
                                           OpsCase{"second rename", 0, 3, false, {"0", "2"}, 3}));

TEST_F(LevelFolderTest, DeleteOutsideTheLevelsDoesNothing)
{
    MakeLevels(2);
    EXPECT_FALSE(UndoLevels::DeleteLevel(user, 2, 1));
    EXPECT_FALSE(UndoLevels::DeleteLevel(user, -1, 1));
    EXPECT_EQ(Id(1), "1");
}

// AutoDeleteCheck leaves the deletion to its callback and reads the highest index through the
// getter, so the callback must both remove a folder and lower L. Deleting folder 0 each time takes
// the oldest, because the next oldest has moved into its place.
TEST_F(LevelFolderTest, AutoDeleteCheckKeepsTheMaximumCount)
{
    MakeLevels(7);
    UndoLevels::SetDiskMeter([](const QString&, int L) { return UndoLevels::SDiskFigures{double(L + 1), 100.0}; });
    int L = 6;
    const int amount = UndoLevels::AutoDeleteAmount(user, L, 5, 1.0);
    EXPECT_EQ(amount, 2);
    std::vector<float> progress;
    const int deleted = UndoLevels::AutoDeleteCheck(
        user, 5, 1.0, amount, [&] { return L; },
        [&] {
            ASSERT_TRUE(UndoLevels::DeleteLevel(user, 0, L));
            --L;
        },
        [&](float f) { progress.push_back(f); });
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(L, 4);
    EXPECT_EQ(Id(0), "2");
    // One report per deletion, 1/2 and 2/2, then a closing 1.0.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f, 1.0f}));
}

TEST_F(LevelFolderTest, AutoDeleteCheckBySpaceLeavesOneLevel)
{
    MakeLevels(4);
    double freeGB = 1.0;
    int L = 3;
    // Each deletion frees one gigabyte; the minimum of 10 GB is never reached.
    UndoLevels::SetDiskMeter([&](const QString&, int) { return UndoLevels::SDiskFigures{double(L + 1), freeGB}; });
    const int deleted = UndoLevels::AutoDeleteCheck(user, 50, 10.0, 3, [&] { return L; },
                                                    [&] {
                                                        UndoLevels::DeleteLevel(user, 0, L);
                                                        --L;
                                                        freeGB += 1.0;
                                                    });
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(L, 0);
    EXPECT_EQ(Id(0), "3");
}

// Progress is judged by the highest index going down, not by the callback having run. The getter
// stays at 4, so the check gives up after one call although five were requested. An amount of 0
// runs no callback at all.
TEST_F(LevelFolderTest, AutoDeleteCheckStopsWhenADeletionFails)
{
    UndoLevels::SetDiskMeter([](const QString&, int) { return UndoLevels::SDiskFigures{5.0, 100.0}; });
    int calls = 0;
    const int deleted = UndoLevels::AutoDeleteCheck(user, 1, 1.0, 5, [] { return 4; }, [&] { ++calls; });
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(UndoLevels::AutoDeleteCheck(user, 1, 1.0, 0, [] { return 4; }, [&] { ++calls; }), 0);
    EXPECT_EQ(calls, 1);
}

// 1.0 / 1024.0 GB is 1 MiB, the size of the big file. The small id files lift the sum just above
// it, and the upper bound would catch the file being counted twice.
TEST_F(LevelFolderTest, MeasuresUsedAndFreeSpace)
{
    MakeLevels(2);
    writeFile(UndoLevels::LevelFolder(user, 1) + "big", QByteArray(1 << 20, 'x'));
    const UndoLevels::SDiskFigures f = UndoLevels::MeasureDisk(user, 1);
    EXPECT_GT(f.usedGB, 1.0 / 1024.0);
    EXPECT_LT(f.usedGB, 2.0 / 1024.0);
    EXPECT_GT(f.freeGB, 0.0);
    // A free size of 0 is what AutoDeleteAmount takes as not measured, so a missing folder leads
    // to no deletion.
    EXPECT_EQ(UndoLevels::MeasureDisk(dir.path() + "/missing/", 0).freeGB, 0.0);
}

TEST_F(LevelFolderTest, LevelFilesHaveTheirFixedForm)
{
    const QString level = UndoLevels::LevelFolder(user, 0);
    QDir().mkpath(level);
    std::vector<uint16_t> thumb(size_t(160) * 120 * 3, 7);
    ASSERT_TRUE(UndoLevels::WriteRawThumbnail(level, thumb));
    // 160 * 120 pixels * 3 samples * 2 bytes, with no room for a header.
    EXPECT_EQ(QFileInfo(level + "undo.dat").size(), 115200);
    // A thumbnail of another size is refused; the good file stays.
    thumb.resize(10);
    EXPECT_FALSE(UndoLevels::WriteRawThumbnail(level, thumb));
    EXPECT_EQ(QFileInfo(level + "undo.dat").size(), 115200);
    ASSERT_TRUE(UndoLevels::WriteDateTime(level, "Mo Dez 14 2026 - 01:02:03"));
    EXPECT_EQ(QSettings(level + "datetime.ini", QSettings::IniFormat).value("datetime").toString(),
              "Mo Dez 14 2026 - 01:02:03");
    EXPECT_EQ(UndoLevels::ReadDateTime(level), "Mo Dez 14 2026 - 01:02:03");
    std::vector<uint16_t> canvas(size_t(360) * 270 * 3, 256 * 200);
    ASSERT_TRUE(UndoLevels::WritePng(level, canvas, 360, 270));
    QImage png(level + "undo.png");
    EXPECT_EQ(png.size(), QSize(360, 270));
    // The 16-bit sample 256 * 200 becomes 200 in the 8-bit picture.
    EXPECT_EQ(qRed(png.pixel(5, 5)), 200);
    // The size is right this time, so the missing folder alone causes the refusal; the writer does
    // not create it.
    EXPECT_FALSE(UndoLevels::WriteRawThumbnail(user + "missing/", std::vector<uint16_t>(160 * 120 * 3)));
}

TEST(UndoDateTimeTest, DayMonthYearAndTime)
{
    const QLocale saved;
    // Day and month names come from the default locale, which is process-wide. It is set for the
    // expected English text and put back afterwards; EXPECT_EQ lets that happen even on a
    // mismatch.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UndoLevels::DateTimeText(QDateTime(QDate(2026, 12, 4), QTime(1, 2, 3))), "Fri Dec 4 2026 - 01:02:03");
    QLocale::setDefault(saved);
}

TEST_F(LevelFolderTest, MissingOrDamagedLevelIsNotRestorable)
{
    EXPECT_FALSE(UndoLevels::IsLevelRestorable(user, 0));
    EXPECT_FALSE(UndoLevels::IsLevelRestorable(user, -1));
    writeFile(UndoLevels::LevelProjectPath(user, 0), "[General]\nVersion=300\n");
    EXPECT_FALSE(UndoLevels::IsLevelRestorable(user, 0));  // no data folder
    QDir().mkpath(UndoLevels::LevelFolder(user, 0) + "undo.data");
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end.
    writeFile(UndoLevels::LevelProjectPath(user, 0), QByteArray("\0\xff\xfe garbage", 12));
    EXPECT_FALSE(UndoLevels::IsLevelRestorable(user, 0));
    // One file per case: the settings reader caches a file it has read.
    const std::pair<const char*, bool> cases[] = {
        {"[General]\nVersion=301\nIsActualProjectUndo=true\n", false},  // newer than this program
        {"[General]\nVersion=300\n", false},                            // no level
        {"[General]\nVersion=300\nIsActualProjectUndo=true\n", true}};
    int level = 1;
    for (const auto& [body, restorable] : cases) {
        // The data folder exists in each of these cases, so the project file alone decides the
        // outcome.
        QDir().mkpath(UndoLevels::LevelFolder(user, level) + "undo.data");
        writeFile(UndoLevels::LevelProjectPath(user, level), body);
        EXPECT_EQ(UndoLevels::IsLevelRestorable(user, level), restorable) << body;
        ++level;
    }
}

// Four entries count as removed: temp0 to temp2 and the link temp3, which is deleted itself while
// its target keeps its content. Folders that only resemble the pattern stay, and so does temp7,
// whose name matches but which is a file.
TEST_F(LevelFolderTest, ClearingRemovesOnlyLevelFoldersAndNeverFollowsLinks)
{
    MakeLevels(3);
    writeFile(user + "mytemp.data/keep.txt", "mine");
    writeFile(user + "temperature/keep.txt", "mine");
    writeFile(user + "temp7", "a file, not a folder");
    QTemporaryDir outside;
    writeFile(outside.path() + "/precious.txt", "precious");
    ASSERT_EQ(symlink(QFile::encodeName(outside.path()).constData(), QFile::encodeName(user + "temp3").constData()), 0);
    std::vector<float> progress;
    QElapsedTimer t;
    t.start();
    const int removed = UndoLevels::ClearLevels(user, [&](float f) { progress.push_back(f); });
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(removed, 4);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(QFileInfo(UndoLevels::LevelFolder(user, k).chopped(1)).exists()) << k;
    // exists() looks at a link's target and is also false for a dangling link, so the link itself
    // is checked separately.
    EXPECT_FALSE(QFileInfo(user + "temp3").isSymLink());
    EXPECT_EQ(readFile(outside.path() + "/precious.txt"), "precious");
    EXPECT_EQ(readFile(user + "mytemp.data/keep.txt"), "mine");
    EXPECT_EQ(readFile(user + "temperature/keep.txt"), "mine");
    EXPECT_TRUE(QFileInfo(user + "temp7").isFile());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

} // namespace
