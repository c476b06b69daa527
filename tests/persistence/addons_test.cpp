/*
 * Imports, loads, removes and cleans up add-on packages inside a temporary home folder and checks
 * what is left on disk. The usual path is to describe a package in an SPackage, write it to a
 * scratch folder, import it into the Addons folder, and then load the table, remove the add-on or
 * run the clean-up. The link between these steps is the index file that the import writes: an
 * Amount, and for each file a name, a size and the flags remove and checksize. Several tests
 * therefore edit the index by hand, and they sync or destroy the QSettings object before the code
 * under test reads the file.
 */
#include "PrintFields.h"
#include "addons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "AddonFixture.h"

using namespace AddonFixture;

namespace {

// A package that imports without complaint. Tests change one thing on top of it, so that a refusal
// can be put down to that change. The texture sizes 100, 60 and 30 come back in the index checks.
SPackage Valid(const QString& fileName = "test.qbaddon")
{
    SPackage p;
    p.fileName = fileName;
    p.hash = Addons::kProductHash;
    p.textureFiles = {{"2d_cubes.dat", 100, 1}, {"2d_structure.dat", 60, 2}, {"nat_moon.dat", 30, 3}};
    return p;
}

// The import takes files from the package's own folder, so two packages in one test need different
// sub folders or their files would mix.
Addons::SImportResult Install(const HomeScope& home, const SPackage& p, const QString& sub = "pkg")
{
    return Addons::Import(home.UserFolder(), WritePackage(home.Scratch() + sub, p));
}

// Fills the caller's table, which may still hold an earlier load, and returns the log as text.
std::string LoadTable(const HomeScope& home, Addons::Table& table)
{
    std::ostringstream log;
    Addons::LoadAllInformation(home.UserFolder(), table, log);
    return log.str();
}

}  // namespace

// ---- reading one package ------------------------------------------------------------------------------------

TEST(AddonPackage, MissingKeysKeepTheResetValues)
{
    HomeScope home;
    SPackage p;
    // An empty optional leaves the key out of the written package.
    p.family.reset();
    p.major.reset();
    p.minor.reset();
    p.build.reset();
    sAddon a;
    Addons::LoadToStructure(WritePackage(home.Scratch(), p), &a);
    EXPECT_EQ(a.name, "Test");
    EXPECT_EQ(a.family, -1);
    EXPECT_EQ(a.majorversion, -1);
    EXPECT_EQ(a.hash, 0);
    // Missing numbers stay at -1 and still enter the sum: -10000000 - 100000 - 1. The result lies
    // below a real version, which is why a package without version keys counts as old enough.
    EXPECT_EQ(Addons::CompositeVersion(a), -10100001);
    sAddon missing;
    // Set beforehand to show that loading a missing file resets the structure instead of leaving
    // old values in it.
    missing.valid = true;
    Addons::LoadToStructure(home.Scratch() + "none.qbaddon", &missing);
    EXPECT_FALSE(missing.valid);
    EXPECT_EQ(missing.family, -1);
}

TEST(AddonPackage, CompositeVersionUses64Bits)
{
    sAddon a;
    a.majorversion = 2147483647;
    a.minorversion = 0;
    a.buildversion = 0;
    // The cast comes before the multiplication; in 32 bits the product would overflow, and such a
    // package could pass for an old one.
    EXPECT_EQ(Addons::CompositeVersion(a), int64_t(2147483647) * 10000000);
    EXPECT_GT(Addons::CompositeVersion(a), Addons::kProgramVersion);
}

// ---- start-up acceptance ----------------------------------------------------------------------------------

struct SAcceptCase {
    // A nullopt stands for a key that is absent from the package. The state is 0 for an accepted
    // add-on and 1 for one refused by family or version; the table tests below show 2 for a file
    // of the wrong size.
    const char* label;
    std::optional<int> family;
    std::optional<int> major, minor, build;
    bool valid;
    int state;
};
// GoogleTest finds this overload through the namespace of the type, so it has to stay beside the
// struct. It gives readable parameters in failure messages.
void PrintTo(const SAcceptCase& c, std::ostream* os)
{
    printFields(os, c.label, c.family, c.major, c.minor, c.build, c.valid, c.state);
}

class AddonAcceptance : public ::testing::TestWithParam<SAcceptCase> {};

TEST_P(AddonAcceptance, FamilyAndVersion)
{
    const SAcceptCase& c = GetParam();
    HomeScope home;
    SPackage p = Valid();
    // The import itself refuses wrong families and newer versions, so a good package is installed
    // first and altered in place. That way the start-up check is what sees the bad keys.
    ASSERT_EQ(Install(home, p).result, Addons::SImportResult::Imported);
    // Rewrite the installed package with the case's keys.
    QSettings s(home.UserFolder() + "Addons/test.qbaddon", QSettings::IniFormat);
    // All four keys go first, so that a nullopt case really has no key and does not keep the
    // installed value.
    s.remove("Addon/family");
    s.remove("Addon/majorversion");
    s.remove("Addon/minorversion");
    s.remove("Addon/buildversion");
    if (c.family) s.setValue("Addon/family", *c.family);
    if (c.major) s.setValue("Addon/majorversion", *c.major);
    if (c.minor) s.setValue("Addon/minorversion", *c.minor);
    if (c.build) s.setValue("Addon/buildversion", *c.build);
    // Has to come before the size is read below, since the file only reaches its final length
    // here.
    s.sync();
    // The package copy's size is checked: record its new size in the index.
    QSettings index(home.UserFolder() + "Addons/test.ini", QSettings::IniFormat);
    // Entry 0 is the package itself. With the old size left in the index, the add-on could be
    // refused for its size, and the family and version would not be what is tested.
    index.setValue("size0", QFileInfo(home.UserFolder() + "Addons/test.qbaddon").size());
    index.sync();
    Addons::Table table;
    const std::string log = LoadTable(home, table);
    EXPECT_EQ(table[0].valid, c.valid) << c.label;
    EXPECT_EQ(table[0].state, c.state) << c.label;
    EXPECT_NE(log.find(c.valid ? " Addon 'Test' accepted" : " Addon 'Test' rejected"), std::string::npos) << log;
}

// The limit is inclusive: 4.41.2511 is accepted and 2512 is not. A missing family is refused,
// whereas missing version numbers are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddonAcceptance,
    ::testing::Values(SAcceptCase{"exact version", 0, 4, 41, 2511, true, 0},
                      SAcceptCase{"one build newer", 0, 4, 41, 2512, false, 1},
                      SAcceptCase{"no family", std::nullopt, 4, 41, 2511, false, 1},
                      SAcceptCase{"other family", 1, 4, 41, 2511, false, 1},
                      SAcceptCase{"no version keys", 0, std::nullopt, std::nullopt, std::nullopt, true, 0},
                      SAcceptCase{"huge major", 0, 2147483647, 0, 0, false, 1}));

TEST(AddonTable, FirstLinesAndUnderline)
{
    HomeScope home;
    Addons::Table table;
    const std::string log = LoadTable(home, table);
    // Without an Addons folder the log ends after its heading and underline.
    EXPECT_EQ(log, std::string("Loading Addons...\n") + Addons::kUnderline + "\n");
    for (const sAddon& a : table) EXPECT_FALSE(a.valid || a.state);
}

TEST(AddonTable, OnlyTheFirst128PackagesAreRead)
{
    HomeScope home;
    QDir().mkpath(home.UserFolder() + "Addons");
    for (int i = 0; i < 130; ++i) {
        SPackage p;
        // The padded numbers make name order equal to number order, so p000 to p127 fill the table
        // and p128 and p129 are dropped.
        p.fileName = QString::asprintf("p%03d.qbaddon", i);
        p.name = QString::asprintf("n%03d", i);
        p.family = 1;  // refused, so the entry is known without an index
        WritePackage(home.UserFolder() + "Addons", p);
    }
    Addons::Table table;
    LoadTable(home, table);
    EXPECT_EQ(table[0].name, "n000");
    EXPECT_EQ(table[127].name, "n127");
    // Refused packages count as known too, because their state is not 0.
    EXPECT_EQ(Addons::KnownCount(table), 128);
}

TEST(AddonTable, ChangedTextureRefusesChangedPresetDoesNot)
{
    HomeScope home;
    ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
    // A preset file changes: nothing happens.
    WriteFile(home.UserFolder() + "Addons/settings/test_a.ini", "[Preset]\nname=changed and longer\n");
    Addons::Table table;
    LoadTable(home, table);
    EXPECT_TRUE(table[0].valid);
    // A texture one byte longer: refused, logged once.
    const QString texture = home.UserFolder() + "Addons/textures/2d_cubes.dat";
    // The index still says 100, so the log line reads recorded size, then actual size: 100/101.
    // Presets are entered without a size check, which is why the longer preset above did no harm.
    WriteFile(texture, TextureBytes(101, 1));
    const std::string log = LoadTable(home, table);
    EXPECT_FALSE(table[0].valid);
    EXPECT_EQ(table[0].state, 2);
    EXPECT_NE(log.find(" Addon File " + texture.toStdString() + " -> wrong size: 100/101"), std::string::npos)
        << log;
}

TEST(AddonTable, IndexWithoutAmountRefusesSilently)
{
    HomeScope home;
    ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
    QSettings index(home.UserFolder() + "Addons/test.ini", QSettings::IniFormat);
    index.remove("Amount");
    index.sync();
    Addons::Table table;
    LoadTable(home, table);
    EXPECT_FALSE(table[0].valid);
    // Neither valid nor given a state, so the entry does not count as known, unlike an add-on
    // refused for its version.
    EXPECT_EQ(table[0].state, 0);
    EXPECT_EQ(Addons::KnownCount(table), 0);
}

TEST(AddonTable, HugeAmountStopsAtTheFirstMissingName)
{
    HomeScope home;
    ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
    QSettings index(home.UserFolder() + "Addons/test.ini", QSettings::IniFormat);
    // The index has name0 to name6. Reading stops at the missing name7 instead of running on to
    // the declared amount, and the seven files found are enough to accept the add-on.
    index.setValue("Amount", 2147483647);
    index.sync();
    Addons::Table table;
    LoadTable(home, table);
    EXPECT_TRUE(table[0].valid);
    // Clean-up and removal read the same index within bounds too.
    std::ostringstream log;
    Addons::CleanupFiles(home.UserFolder(), log);
    EXPECT_TRUE(QFile::exists(home.UserFolder() + "Addons/textures/2d_cubes.dat"));
    // Removal works with the names that are present, although the clean-up treats the same index
    // as damaged.
    EXPECT_TRUE(Addons::Remove(home.UserFolder(), "test.qbaddon"));
}

TEST(AddonTable, FifoInTheIndexIsNeverOpened)
{
    HomeScope home;
    ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
    const QString fifo = home.UserFolder() + "Addons/textures/2d_cubes.dat";
    // mkfifo fails when the path already exists, so the texture has to go first.
    QFile::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    Addons::Table table;
    // Opening a FIFO for reading waits for a writer, and there is none. The size therefore has to
    // be judged without opening the file, and it is reported as 0.
    const std::string log = LoadTable(home, table);  // would block if opened
    EXPECT_EQ(table[0].state, 2);
    EXPECT_NE(log.find("wrong size: 100/0"), std::string::npos);
}

// ---- import --------------------------------------------------------------------------------------------------

TEST(AddonImport, IndexListsPackageCatalogueFirstThenPresetsThenTextures)
{
    HomeScope home;
    const auto r = Install(home, Valid());
    ASSERT_EQ(r.result, Addons::SImportResult::Imported);
    EXPECT_EQ(r.packageFileName, "test.qbaddon");
    QSettings index(home.UserFolder() + "Addons/test.ini", QSettings::IniFormat);
    // One package, one catalogue, two presets and three textures.
    ASSERT_EQ(index.value("Amount").toInt(), 7);
    const QString a = home.UserFolder() + "Addons/";
    // Names relative to the add-on folder, so the index survives a moved home folder.
    const struct {
        // Files marked remove go together with the add-on; the rest stay until the clean-up finds
        // them unlisted. Files marked checksize make the add-on invalid when their size changes.
        QString name;
        bool remove, checksize;
        qint64 size;
    } expected[7] = {
        {"test.qbaddon", true, true, QFileInfo(a + "test.qbaddon").size()},
        {"xml/test.xml", true, true, QFileInfo(a + "xml/test.xml").size()},
        {"settings/test_a.ini", false, false, QFileInfo(a + "settings/test_a.ini").size()},
        {"settings/test_b.ini", false, false, QFileInfo(a + "settings/test_b.ini").size()},
        {"textures/2d_cubes.dat", false, true, 100},
        {"textures/2d_structure.dat", false, true, 60},
        {"textures/nat_moon.dat", false, true, 30},
    };
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(index.value(QString::asprintf("name%d", k)).toString(), expected[k].name) << k;
        EXPECT_EQ(index.value(QString::asprintf("remove%d", k)).toBool(), expected[k].remove) << k;
        EXPECT_EQ(index.value(QString::asprintf("checksize%d", k)).toBool(), expected[k].checksize) << k;
        EXPECT_EQ(index.value(QString::asprintf("size%d", k)).toLongLong(), expected[k].size) << k;
        // QFileInfo gives 0 for a missing file, and a failed copy is also recorded as 0, so equal
        // sizes alone would not prove that the file arrived.
        EXPECT_GT(expected[k].size, 0) << k;
    }
}

struct SRefuseCase {
    const char* label;
    // Applied to a valid package before it is written, so each case differs from an importable one
    // only by this change.
    std::function<void(SPackage&)> change;
    Addons::SImportResult::EResult result;
};
// Prints the label and the expected result; the function member has no useful text form.
void PrintTo(const SRefuseCase& c, std::ostream* os) { printFields(os, c.label, c.result); }

class AddonImportRefused : public ::testing::TestWithParam<SRefuseCase> {};

TEST_P(AddonImportRefused, NothingIsCopied)
{
    const SRefuseCase& c = GetParam();
    HomeScope home;
    SPackage p = Valid();
    c.change(p);
    // A file outside the package folder that a hostile package could name.
    WriteFile(home.Scratch() + "x", "outside");
    const auto r = Install(home, p);
    EXPECT_EQ(r.result, c.result) << c.label;
    // A refusal must come before the first copy, so neither the package nor its index may exist
    // afterwards.
    EXPECT_FALSE(QFile::exists(home.UserFolder() + "Addons/test.qbaddon")) << c.label;
    EXPECT_FALSE(QFile::exists(home.UserFolder() + "Addons/test.ini")) << c.label;
    EXPECT_TRUE(QFile::exists(home.Scratch() + "x"));
    // The version the user would need is given as major.minor.build, and is checked only where the
    // version was the reason.
    if (c.result == Addons::SImportResult::TooNew) EXPECT_EQ(r.neededVersion, "4.41.2512");
}

// Only the newer version gives TooNew. The backslash name is refused as well, although a backslash
// is an ordinary character in a Linux file name, and the folder names are held to the package
// folder just like the catalogue name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddonImportRefused,
    ::testing::Values(
        SRefuseCase{"newer build", [](SPackage& p) { p.build = 2512; }, Addons::SImportResult::TooNew},
        SRefuseCase{"no family", [](SPackage& p) { p.family.reset(); }, Addons::SImportResult::Incompatible},
        SRefuseCase{"wrong hash", [](SPackage& p) { p.hash = 5; }, Addons::SImportResult::Incompatible},
        SRefuseCase{"catalogue name with a folder", [](SPackage& p) { p.ppxml = "../x"; },
                    Addons::SImportResult::Incompatible},
        SRefuseCase{"catalogue name dot dot", [](SPackage& p) { p.ppxml = ".."; },
                    Addons::SImportResult::Incompatible},
        SRefuseCase{"catalogue name with a backslash", [](SPackage& p) { p.ppxml = "a\\b.xml"; },
                    Addons::SImportResult::Incompatible},
        SRefuseCase{"empty catalogue name", [](SPackage& p) { p.ppxml = ""; }, Addons::SImportResult::Incompatible},
        SRefuseCase{"catalogue folder outside", [](SPackage& p) { p.xml = ".."; },
                    Addons::SImportResult::Incompatible},
        SRefuseCase{"texture folder outside", [](SPackage& p) { p.textures = "../../"; },
                    Addons::SImportResult::Incompatible},
        SRefuseCase{"preset folder absolute", [](SPackage& p) { p.settings = "/etc"; },
                    Addons::SImportResult::Incompatible}));

TEST(AddonImport, LinkedTextureFolderIsRefused)
{
    HomeScope home;
    const QString outside = home.Scratch() + "elsewhere";
    QDir().mkpath(outside);
    // The parent folder has to exist before the link can be placed in it.
    QDir().mkpath(home.UserFolder() + "Addons");
    ASSERT_TRUE(QFile::link(outside, home.UserFolder() + "Addons/textures"));
    EXPECT_EQ(Install(home, Valid()).result, Addons::SImportResult::Incompatible);
    // Nothing may have been written through the link into the other folder.
    EXPECT_TRUE(QDir(outside).entryList(QDir::Files).isEmpty());
    // The clean-up leaves a linked folder and what is behind it alone.
    WriteFile(outside + "/keep.dat", "x");
    std::ostringstream log;
    Addons::CleanupFiles(home.UserFolder(), log);
    EXPECT_TRUE(QFile::exists(outside + "/keep.dat"));
}

TEST(AddonImport, PackageLinksAreNotCopied)
{
    HomeScope home;
    SPackage p = Valid();
    const QString path = WritePackage(home.Scratch() + "pkg", p);
    WriteFile(home.Scratch() + "secret.dat", "secret");
    // The link is added after the package is written, so it is simply one more entry in the
    // texture folder. The import skips it and still succeeds.
    ASSERT_TRUE(QFile::link(home.Scratch() + "secret.dat", home.Scratch() + "pkg/textures/z_link.dat"));
    const auto r = Addons::Import(home.UserFolder(), path);
    EXPECT_EQ(r.result, Addons::SImportResult::Imported);
    EXPECT_FALSE(QFile::exists(home.UserFolder() + "Addons/textures/z_link.dat"));
}

TEST(AddonImport, MissingCatalogueIsReportedAsFailedCopy)
{
    HomeScope home;
    SPackage p = Valid();
    const QString path = WritePackage(home.Scratch() + "pkg", p);
    // Taken away after writing, so the package still names a catalogue that is not there.
    QFile::remove(home.Scratch() + "pkg/xml/test.xml");
    const auto r = Addons::Import(home.UserFolder(), path);
    EXPECT_EQ(r.result, Addons::SImportResult::CopyFailed);
    // The list holds the destination paths, not the places the files were to come from.
    EXPECT_EQ(r.failed, QStringList{home.UserFolder() + "Addons/xml/test.xml"});
    QSettings index(home.UserFolder() + "Addons/test.ini", QSettings::IniFormat);
    // The catalogue is the second entry, and the index is written even after a failed copy, with
    // size 0 for the file that is absent.
    EXPECT_EQ(index.value("size1").toInt(), 0);
}

TEST(AddonImport, EmptySettingsFolderTakesPresetsBesideThePackage)
{
    HomeScope home;
    SPackage p = Valid();
    // An empty folder name means the package's own folder, in contrast to the names leading
    // outside, which are refused. The presets still end up in settings.
    p.settings = "";
    ASSERT_EQ(Install(home, p).result, Addons::SImportResult::Imported);
    EXPECT_TRUE(QFile::exists(home.UserFolder() + "Addons/settings/test_a.ini"));
}

// ---- removal and clean-up ---------------------------------------------------------------------------------------

TEST(AddonRemove, DeletesPackageCatalogueAndIndexOnly)
{
    HomeScope home;
    ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
    const QString a = home.UserFolder() + "Addons/";
    // Textures and presets stay behind because another installed add-on may list the same files;
    // deciding that is left to the clean-up.
    EXPECT_TRUE(Addons::Remove(home.UserFolder(), "test.qbaddon"));
    EXPECT_FALSE(QFile::exists(a + "test.qbaddon"));
    EXPECT_FALSE(QFile::exists(a + "xml/test.xml"));
    EXPECT_FALSE(QFile::exists(a + "test.ini"));
    EXPECT_TRUE(QFile::exists(a + "textures/2d_cubes.dat"));
    EXPECT_TRUE(QFile::exists(a + "settings/test_a.ini"));
    // The next start's clean-up deletes what no index lists and the empty folders.
    std::ostringstream log;
    Addons::CleanupFiles(home.UserFolder(), log);
    // With the only index gone nothing is listed, so the textures and presets go, and then the
    // emptied folders up to Addons itself.
    EXPECT_FALSE(QDir(a).exists()) << log.str();
    EXPECT_NE(log.str().find(" Removing: " + (a + "textures/2d_cubes.dat").toStdString()), std::string::npos);
}

TEST(AddonRemove, NoUsableIndexDeletesNothing)
{
    HomeScope home;
    ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
    EXPECT_FALSE(Addons::Remove(home.UserFolder(), "other.qbaddon"));
    QSettings index(home.UserFolder() + "Addons/test.ini", QSettings::IniFormat);
    // An amount of 0 names no files. The removal then reports failure and keeps the package and
    // even the index, so nothing is half removed.
    index.setValue("Amount", 0);
    index.sync();
    EXPECT_FALSE(Addons::Remove(home.UserFolder(), "test.qbaddon"));
    EXPECT_TRUE(QFile::exists(home.UserFolder() + "Addons/test.qbaddon"));
    EXPECT_TRUE(QFile::exists(home.UserFolder() + "Addons/test.ini"));
}

TEST(AddonRemove, AnIndexNamingAnOutsideFileLeavesItAlone)
{
    HomeScope home;
    ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
    const QString outside = home.Scratch() + "victim.txt";
    WriteFile(outside, "keep me");
    // A link in the add-on folder to the outside file: the link goes, the target stays.
    const QString link = home.UserFolder() + "Addons/xml/link.xml";
    ASSERT_TRUE(QFile::link(outside, link));
    QSettings index(home.UserFolder() + "Addons/test.ini", QSettings::IniFormat);
    // Entries 0 and 1 carry the remove flag, so these two names are the ones the removal tries to
    // delete.
    index.setValue("name0", outside);
    index.setValue("name1", link);
    index.sync();
    // The removal still reports success: the outside path is passed over, and the link itself is
    // deleted without touching its target.
    EXPECT_TRUE(Addons::Remove(home.UserFolder(), "test.qbaddon"));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(AddonCleanup, UnlistedFilesGoNamesWithoutDotStayOtherIndexesAreSpared)
{
    HomeScope home;
    ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
    SPackage second = Valid("second.qbaddon");
    second.ppxml = "second.xml";
    second.presetFiles = {};
    // The same texture name as in the first package, so both indexes list textures/2d_cubes.dat.
    second.textureFiles = {{"2d_cubes.dat", 100, 1}};
    ASSERT_EQ(Install(home, second, "pkg2").result, Addons::SImportResult::Imported);
    const QString t = home.UserFolder() + "Addons/textures/";
    WriteFile(t + "x.dat", "stray");
    WriteFile(t + "noext", "kept");
    // The first add-on goes; its texture 2d_cubes.dat is listed by the second.
    ASSERT_TRUE(Addons::Remove(home.UserFolder(), "test.qbaddon"));
    std::ostringstream log;
    Addons::CleanupFiles(home.UserFolder(), log);
    EXPECT_FALSE(QFile::exists(t + "x.dat"));
    // The clean-up passes over names without a dot, even when no index lists them.
    EXPECT_TRUE(QFile::exists(t + "noext"));
    EXPECT_TRUE(QFile::exists(t + "2d_cubes.dat"));
    EXPECT_FALSE(QFile::exists(t + "nat_moon.dat"));
    const std::string text = log.str();
    // rfind with start position 0 can match only at the very beginning, so this checks the first
    // line of the log.
    EXPECT_EQ(text.rfind("Removing unused Addon files...\n", 0), 0u);
    EXPECT_NE(text.find("Removing unused Addon directories...\n"), std::string::npos);
}

// The files an installed add-on owns below the add-on folder.
const QStringList kInstalledFiles = {"test.qbaddon",        "test.ini",
                                     "xml/test.xml",        "settings/test_a.ini",
                                     "settings/test_b.ini", "textures/2d_cubes.dat",
                                     "textures/2d_structure.dat", "textures/nat_moon.dat"};

// Both index forms: the relative one the import writes, and the absolute
// one below the home folder of its day that earlier imports wrote.
TEST(AddonCleanup, HomeFolderMovedBetweenTwoStartsKeepsEveryFile)
{
    for (const bool absoluteIndex : {false, true}) {
        SCOPED_TRACE(absoluteIndex ? "absolute index" : "relative index");
        HomeScope home;
        ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
        if (absoluteIndex) {
            QSettings index(home.UserFolder() + "Addons/test.ini", QSettings::IniFormat);
            for (int k = 0; k < index.value("Amount").toInt(); ++k) {
                const QString key = QString::asprintf("name%d", k);
                // Turns textures/nat_moon.dat into a full path below the present home folder;
                // after the move that path no longer exists.
                index.setValue(key, home.UserFolder() + "Addons/" + index.value(key).toString());
            }
        }
        // First start, then the home folder moves and the program starts again.
        std::ostringstream first;
        Addons::CleanupFiles(home.UserFolder(), first);
        const QString moved = home.Home() + "/restored/HDR Quorbel 4 Pro/";
        // Creates only the parent, because the rename needs a target that does not exist yet.
        ASSERT_TRUE(QDir().mkpath(home.Home() + "/restored"));
        ASSERT_TRUE(QDir().rename(home.UserFolder(), moved));
        std::ostringstream second;
        // With absolute names the index now points to the old place. The clean-up has to match
        // files by their part below Addons, or it would take each installed file for a stray one.
        Addons::CleanupFiles(moved, second);
        for (const QString& f : kInstalledFiles) EXPECT_TRUE(QFile::exists(moved + "Addons/" + f)) << f.toStdString();
        EXPECT_EQ(second.str().find(" Removing: "), std::string::npos) << second.str();
        Addons::Table table;
        Addons::LoadAllInformation(moved, table, second);
        EXPECT_TRUE(table[0].valid) << second.str();
        // The removal still finds the package and catalogue at their new place.
        EXPECT_TRUE(Addons::Remove(moved, "test.qbaddon"));
        EXPECT_FALSE(QFile::exists(moved + "Addons/test.qbaddon"));
        EXPECT_FALSE(QFile::exists(moved + "Addons/xml/test.xml"));
    }
}

TEST(AddonCleanup, DamagedIndexDeletesNothing)
{
    const struct {
        const char* label;
        // Receives the open index of a freshly installed add-on and spoils one thing in it.
        // Entries 4 to 6 are the three textures.
        std::function<void(QSettings&)> damage;
    } cases[] = {
        {"no Amount", [](QSettings& s) { s.remove("Amount"); }},
        {"Amount not a number", [](QSettings& s) { s.setValue("Amount", "seven"); }},
        {"negative Amount", [](QSettings& s) { s.setValue("Amount", -1); }},
        {"huge Amount", [](QSettings& s) { s.setValue("Amount", 2147483647); }},
        {"missing name", [](QSettings& s) { s.remove("name4"); }},
        {"empty name", [](QSettings& s) { s.setValue("name5", ""); }},
        {"name outside the add-on folders", [](QSettings& s) { s.setValue("name6", "/elsewhere/nat_moon.dat"); }},
        {"name climbing out", [](QSettings& s) { s.setValue("name6", "textures/../../nat_moon.dat"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new home for each case, so that one kind of damage does not carry over into the next.
        HomeScope home;
        ASSERT_EQ(Install(home, Valid()).result, Addons::SImportResult::Imported);
        const QString a = home.UserFolder() + "Addons/";
        // With an intact index this file would be deleted. Its survival shows that a damaged index
        // stops the deletion of unlisted files altogether, since the clean-up can't tell which
        // files the index should have listed.
        WriteFile(a + "textures/stray.dat", "unlisted");
        {
            // The block ends the QSettings object, which writes the damage to disk before the
            // clean-up reads the index.
            QSettings index(a + "test.ini", QSettings::IniFormat);
            c.damage(index);
        }
        std::ostringstream log;
        Addons::CleanupFiles(home.UserFolder(), log);
        for (const QString& f : kInstalledFiles) EXPECT_TRUE(QFile::exists(a + f)) << f.toStdString();
        EXPECT_TRUE(QFile::exists(a + "textures/stray.dat"));
        EXPECT_NE(log.str().find(" Damaged index " + (a + "test.ini").toStdString() + ": no file removed"),
                  std::string::npos)
            << log.str();
    }
}

TEST(AddonNames, PlainFileNames)
{
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"a.xml", true}, {"", false}, {".", false}, {"..", false}, {"../x", false}, {"a/b", false},
                 {"a\\b", false}, {"..x.xml", true}};
    for (const auto& c : cases) EXPECT_EQ(Addons::IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(AddonImport, HugeSparseTextureIsNotCopied)
{
    HomeScope home;
    SPackage p = Valid();
    const QString path = WritePackage(home.Scratch() + "pkg", p);
    {
        // This name is not in the package description: the import goes by what lies in the texture
        // folder.
        QFile big(home.Scratch() + "pkg/textures/li_glow01.dat");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // 3 GiB, with the cast before the shift because 3 << 30 does not fit an int. The resize
        // leaves a hole, so the file takes hardly any disk space where the file system supports
        // sparse files.
        ASSERT_TRUE(big.resize(qint64(3) << 30));
    }
    const auto r = Addons::Import(home.UserFolder(), path);
    EXPECT_EQ(r.result, Addons::SImportResult::CopyFailed);
    EXPECT_EQ(r.failed, QStringList{home.UserFolder() + "Addons/textures/li_glow01.dat"});
    EXPECT_FALSE(QFile::exists(home.UserFolder() + "Addons/textures/li_glow01.dat"));
    // One refused texture does not stop the others from being copied; it is only reported in the
    // failed list.
    EXPECT_TRUE(QFile::exists(home.UserFolder() + "Addons/textures/2d_cubes.dat"));
}
