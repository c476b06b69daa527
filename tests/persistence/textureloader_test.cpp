/*
 * Checks the slot table and the loader that fills texture slots from two folders, a per-user one
 * and an installation one. Slots, their needed marks and the installed texture source are
 * process-wide state behind the MP_UI_ functions, so the fixture resets them around each of its
 * tests. A loading test marks slots as needed, usually writes patterned files, loads or offers
 * groups, and compares what the slots hold. Marks have to be set before the load, which passes
 * over unmarked slots apart from a few fixed 2d ones. Files carry 16-bit values, low byte first,
 * and a slot keeps either both bytes or the upper one.
 */
#include "textureloader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <set>
#include <thread>
#include <vector>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AddonFixture.h"
#include "core/MP_calc.h"
#include "texturecodec.h"
#include "textureslots.h"

using namespace AddonFixture;
using namespace TextureSlots;

namespace {

// GoogleTest builds a new fixture object for each test, so every test has its own home and scratch
// folders. The slots outlive that object, which is why they are reset both before and after: a
// test starts from empty slots whatever ran earlier in the process.
class TextureLoad : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        // The source is detached before the slots are emptied. While one is installed, a getter on
        // an empty slot can read a file, and the folders it would look in belong to a single test.
        MP_UI_SetTextureSource(nullptr);
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
    }
    // Both paths end in a slash because file names are appended to them directly, here and in the
    // tests.
    TextureLoader::SFolders Folders() const { return {home.Scratch() + "user/", home.Scratch() + "install/"}; }
    void SetUpFolders() const
    {
        QDir().mkpath(Folders().user);
        QDir().mkpath(Folders().install);
    }
    // Turns the list into one flag per group, so the order in which a test names its groups has no
    // effect on the load. Returns the log text, which the memory tests compare word for word.
    std::string LoadGroups(std::initializer_list<int> on)
    {
        std::array<bool, kGroupCount> groups{};
        for (int g : on) groups[size_t(g)] = true;
        std::ostringstream log;
        TextureLoader::LoadAllTextures(Folders(), groups, log);
        return log.str();
    }
    // Slots shared by two groups are marked twice, which changes nothing: the mark is set to 1,
    // not counted.
    static void NeedAll()
    {
        for (const SEntry& e : kEntries) MP_UI_SetTextureNeeded(e.slot, 1);
    }
    HomeScope home;
};

// Counts through the getter, so with a source installed the count itself would read offered
// textures. Use it after an eager load or with no source, and OccupiedSlotsHeld otherwise.
int OccupiedSlots()
{
    int n = 0;
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) n += MP_UI_GetTexturePointer(i) != nullptr;
    return n;
}

// The slots holding a block, without asking for any (a getter would read an
// offered texture).
int OccupiedSlotsHeld()
{
    int n = 0;
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) n += MP_texturePointer[i] != nullptr;
    return n;
}

}  // namespace

TEST(TextureSlotTable, CountsAndGroupTotals)
{
    std::set<int> usedSlots;
    std::array<int64_t, kGroupCount> bytes{};
    std::array<int, kGroupCount> counts{};
    for (const SEntry& e : kEntries) {
        usedSlots.insert(e.slot);
        bytes[size_t(e.group)] += e.SlotBytes();
        ++counts[size_t(e.group)];
        // The stem up to and including its underscore must equal the group key without its first
        // nine characters, plus an underscore: a name like nat_moon.dat gives "nat_". A stem
        // without an underscore fails too, since npos + 1 wraps to 0 and the prefix is empty.
        EXPECT_EQ(FileName(e).substr(0, std::string(kRows[e.row].stem).find('_') + 1),
                  std::string(kGroupKeys[e.group]).substr(9) + "_");
    }
    // There are 17 more entries than slots because some slots serve two groups, such as 18 (2d and
    // an) and 680 (an and li). The entry counts per group below add up to the same 455.
    EXPECT_EQ(kEntryCount, 455);
    EXPECT_EQ(usedSlots.size(), 438u);
    // These totals count a shared slot once for each group. They add up to 628197750 bytes, while
    // loading everything holds 591235446. The difference of 36962304 equals seven blocks of 512 x
    // 512 x 3 and ten of 1024 x 1024 x 3.
    const int64_t expected[kGroupCount] = {69813894, 99090432, 56623104, 262041600, 11503296, 129125424};
    const int expectedCounts[kGroupCount] = {94, 42, 18, 215, 10, 76};
    for (int g = 0; g < kGroupCount; ++g) {
        EXPECT_EQ(bytes[size_t(g)], expected[g]) << kGroupKeys[g];
        EXPECT_EQ(counts[size_t(g)], expectedCounts[g]) << kGroupKeys[g];
    }
}

TEST(TextureSlotTable, NamesAndSizes)
{
    const struct {
        int slot;
        int group;
        const char* name;
        int w, h, item, type;
    } cases[] = {
        {2, k2d, "2d_structure.dat", 993, 993, 6, 0},   {4, k2d, "2d_Fabric01.dat", 512, 512, 3, 0},
        {33, k2d, "2d_puzzle1.dat", 1024, 768, 3, 0},   {34, k2d, "2d_puzzle2.dat", 768, 1024, 3, 0},
        {543, k2d, "2d_theme04.dat", 384, 384, 6, 1},   {429, kCd0, "cd0_motiv_10.dat", 1024, 768, 3, 1},
        {32, kNat, "nat_snow.dat", 576, 640, 6, 1},     {1, kNat, "nat_moon.dat", 1000, 1000, 3, 0},
        {600, kLi, "li_glow01.dat", 1400, 1400, 3, 1},  {611, kLi, "li_glow12.dat", 600, 600, 3, 1},
        {345, kAn, "an_obscura06.dat", 1024, 1024, 3, 3}, {61, kAn, "an_Staub01.dat", 512, 512, 6, 0},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const SEntry& e : kEntries) {
            // The slot alone does not identify an entry, since two groups may use the same one, so
            // the group has to match as well.
            if (e.slot != c.slot || e.group != c.group) continue;
            found = true;
            EXPECT_EQ(FileName(e), c.name);
            EXPECT_EQ(e.width, c.w) << c.name;
            EXPECT_EQ(e.height, c.h) << c.name;
            EXPECT_EQ(e.itemSize, c.item) << c.name;
            EXPECT_EQ(e.type, c.type) << c.name;
        }
        // Without this check an entry missing from the table would pass unnoticed, as the
        // comparisons above would never run.
        EXPECT_TRUE(found) << c.name;
    }
}

TEST_F(TextureLoad, MemoryLines)
{
    // No group: nothing marked, nothing loaded.
    EXPECT_EQ(LoadGroups({}), "LoadAllTextures - Texture Memory: 0 MB\n");
    // Slot 2 is one of the fixed slots that the 2d load below fills without a mark from the test,
    // so it shows that a load without groups marks nothing by itself.
    EXPECT_EQ(MP_UI_GetTextureNeeded(2), 0);
    // Only 2d and no catalogue: the fixed slots.
    EXPECT_EQ(LoadGroups({k2d}), "LoadAllTextures - Texture Memory: 7.70472 MB\n");
    // No texture files exist in this test, so blocks are sized by the table and not by what is
    // read. The figure equals 993 x 993 x 6 plus 512 x 512 x 6 plus six times 128 x 128 x 6, which
    // makes eight blocks.
    EXPECT_EQ(MP_UI_GetTextureMemory(), 8078982.0);
    EXPECT_EQ(OccupiedSlots(), 8);
    Reset();
    for (int s = 480; s <= 497; ++s) MP_UI_SetTextureNeeded(s, 1);
    // Eighteen slots of 1024 x 1024 x 3 bytes are 56623104 bytes, and divided by 1048576 that is
    // exactly 54. The other figures are rounded to the six significant digits a stream prints by
    // default.
    EXPECT_EQ(LoadGroups({kCd2}), "LoadAllTextures - Texture Memory: 54 MB\n");
    EXPECT_EQ(MP_UI_GetTextureMemory(), 56623104.0);
    Reset();
    NeedAll();
    EXPECT_EQ(LoadGroups({k2d, kCd0, kCd2, kAn, kNat, kLi}), "LoadAllTextures - Texture Memory: 563.846 MB\n");
    EXPECT_EQ(MP_UI_GetTextureMemory(), 591235446.0);
    EXPECT_EQ(OccupiedSlots(), 438);
    std::ostringstream log;
    TextureLoader::FreeAllTextures(log);
    EXPECT_EQ(log.str(), "FreeAllTextures - Texture Memory: 0 MB\n");
    EXPECT_EQ(OccupiedSlots(), 0);
    // Freeing drops the blocks but keeps the needed marks.
    EXPECT_EQ(MP_UI_GetTextureNeeded(600), 1);
}

TEST_F(TextureLoad, PerUserCopyWinsAndConversionKeepsUpperBytes)
{
    SetUpFolders();
    // slot 3 (16 bit) only in the installation, slot 2 in both.
    const QByteArray cubes = TextureBytes(512 * 512 * 6, 3);
    WriteFile(Folders().install + "2d_cubes.dat", cubes);
    WriteFile(Folders().install + "2d_structure.dat", TextureBytes(993 * 993 * 6, 1));
    const QByteArray own = TextureBytes(993 * 993 * 6, 2);
    WriteFile(Folders().user + "2d_structure.dat", own);
    LoadGroups({k2d});
    // The two structure files have the same size and differ only in their seed, so a full
    // comparison tells which folder was read.
    EXPECT_EQ(std::memcmp(MP_UI_GetTexturePointer(2), own.constData(), size_t(own.size())), 0);
    EXPECT_EQ(std::memcmp(MP_UI_GetTexturePointer(3), cubes.constData(), size_t(cubes.size())), 0);

    // An 8-bit entry: upper byte of each value.
    MP_UI_SetTextureNeeded(1, 1);
    const QByteArray moon = TextureBytes(1000 * 1000 * 6, 9);
    WriteFile(Folders().install + "nat_moon.dat", moon);
    // The 6 is the item size in the file and the last argument asks for the 8-bit form, so the
    // slot ends up with 3 bytes per pixel.
    TextureLoader::LoadTexture(Folders(), "nat_moon.dat", 1, 1000, 1000, 6, 0, 1);
    EXPECT_EQ(MP_UI_GetTextureItemsize(1), 3);
    const auto* px = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(1));
    // Slot byte i comes from file byte 2 * i + 1: byte 3 from 7, for example. The last index,
    // 2999999, is the final byte of the 1000 x 1000 x 3 block and maps to the final byte of the
    // file.
    for (int i : {0, 1, 2, 3, 1234567, 2999999}) EXPECT_EQ(px[i], (unsigned char)moon[2 * i + 1]) << i;
}

TEST_F(TextureLoad, NotNeededSlotIsNotTouched)
{
    SetUpFolders();
    // The mosaic slider spans 540..542: the fourth theme stays out.
    for (int s = 540; s <= 542; ++s) MP_UI_SetTextureNeeded(s, 1);
    LoadGroups({k2d});
    // No file was written, yet slot 542 has a block: being marked is enough. An empty slot reports
    // a width of -1.
    EXPECT_NE(MP_UI_GetTexturePointer(542), nullptr);
    EXPECT_EQ(MP_UI_GetTexturePointer(543), nullptr);
    EXPECT_EQ(MP_UI_GetTextureSizeX(543), -1);
}

TEST_F(TextureLoad, SharedSlotsHoldTheLaterGroup)
{
    SetUpFolders();
    for (int s = 18; s <= 24; ++s) MP_UI_SetTextureNeeded(s, 1);
    for (int s = 680; s <= 689; ++s) MP_UI_SetTextureNeeded(s, 1);
    WriteFile(Folders().install + "2d_paper01.dat", TextureBytes(512 * 512 * 6, 1));
    const QByteArray anPaper = TextureBytes(512 * 512 * 6, 2);
    WriteFile(Folders().install + "an_paper01.dat", anPaper);
    WriteFile(Folders().install + "an_lierr01.dat", TextureBytes(1024 * 1024 * 6, 3));
    const QByteArray liLierr = TextureBytes(1024 * 1024 * 6, 4);
    WriteFile(Folders().install + "li_lierr01.dat", liLierr);
    // In each pair both files exist and both groups are on, so the slot is written by two entries.
    // For slot 18 the an file has to win over 2d, and for slot 680 the li file over an.
    LoadGroups({k2d, kAn, kLi});
    const auto* paper = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(18));
    const auto* lierr = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(680));
    for (int i : {0, 5, 77777}) {
        EXPECT_EQ(paper[i], (unsigned char)anPaper[2 * i + 1]);
        EXPECT_EQ(lierr[i], (unsigned char)liLierr[2 * i + 1]);
    }
    // A slot of the group that no slider marked stays empty.
    EXPECT_EQ(MP_UI_GetTexturePointer(600), nullptr);
}

// Offered textures are read when an effect first asks for them, each once,
// with the content the eager load gives; an explicitly loaded slot keeps its
// texture, and freed textures are read afresh.
TEST_F(TextureLoad, OfferedTexturesAreReadOnFirstUse)
{
    SetUpFolders();
    for (int s = 18; s <= 24; ++s) MP_UI_SetTextureNeeded(s, 1);
    for (int s = 680; s <= 689; ++s) MP_UI_SetTextureNeeded(s, 1);
    const QByteArray anPaper = TextureBytes(512 * 512 * 6, 2);
    WriteFile(Folders().install + "an_paper01.dat", anPaper);
    const QByteArray liLierr = TextureBytes(1024 * 1024 * 6, 4);
    WriteFile(Folders().install + "li_lierr01.dat", liLierr);
    std::array<bool, kGroupCount> groups{};
    groups[k2d] = groups[kAn] = groups[kLi] = true;
    LoadGroups({k2d, kAn, kLi});
    // The eager load serves as the reference. Its memory and slot count are kept, then everything
    // is reset and the same slots are marked again, so that the offer below starts from equal
    // conditions.
    const double eager = MP_UI_GetTextureMemory();
    const int eagerSlots = OccupiedSlotsHeld();
    Reset();
    for (int s = 18; s <= 24; ++s) MP_UI_SetTextureNeeded(s, 1);
    for (int s = 680; s <= 689; ++s) MP_UI_SetTextureNeeded(s, 1);

    std::ostringstream log;
    TextureLoader::OfferAllTextures(Folders(), groups, log);
    EXPECT_EQ(MP_UI_GetTextureMemory(), 0.0);
    std::ostringstream expected;
    // The first line reports nothing held yet, the second what the offered slots would take. The
    // factor is exactly 1 / 1048576, so it turns bytes into MB without rounding of its own.
    expected << "LoadAllTextures - Texture Memory: 0 MB\nLoadAllTextures - " << eagerSlots
             << " textures read on first use: " << eager * 9.5367431640625e-07 << " MB\n";
    EXPECT_EQ(log.str(), expected.str());

    // Eight effects asking for the same slot at once: one read, one block.
    std::vector<const void*> seen(8, nullptr);
    {
        std::vector<std::thread> readers;
        for (size_t t = 0; t < seen.size(); ++t)
            readers.emplace_back([&seen, t] { seen[t] = MP_UI_GetTexturePointer(680); });
        for (std::thread& r : readers) r.join();
    }
    for (const void* p : seen) EXPECT_EQ(p, seen[0]);
    ASSERT_NE(seen[0], nullptr);
    // Exactly one block of 3145728 bytes. A second read that kept its block would raise the
    // figure, and so would any other offered slot read along with this one.
    EXPECT_EQ(MP_UI_GetTextureMemory(), 1024.0 * 1024 * 3);
    const auto* lierr = static_cast<const unsigned char*>(seen[0]);
    for (int i : {0, 5, 77777}) EXPECT_EQ(lierr[i], (unsigned char)liLierr[2 * i + 1]) << i;
    // The sizes ask too: slot 18 is read by its width alone.
    EXPECT_EQ(MP_UI_GetTextureSizeX(18), 512);
    const auto* paper = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(18));
    for (int i : {0, 5, 77777}) EXPECT_EQ(paper[i], (unsigned char)anPaper[2 * i + 1]) << i;

    // Every offered slot read: what the eager load holds.
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) MP_UI_GetTexturePointer(i);
    EXPECT_EQ(MP_UI_GetTextureMemory(), eager);
    // Slot 600 belongs to an offered group but was never marked, so asking for it reads nothing.
    EXPECT_EQ(MP_UI_GetTexturePointer(600), nullptr);

    // An explicitly loaded texture is not replaced by a later first use.
    TextureLoader::FreeAllTextures(log);
    const QByteArray own = TextureBytes(512 * 512 * 6, 7);
    WriteFile(Folders().user + "an_paper01.dat", own);
    WriteFile(Folders().user + "own_paper.dat", own);
    // Slot 19 is filled here before any getter has asked for it since the free. It is loaded
    // unconverted, so the whole 16-bit file can be compared; the offered texture must not take its
    // place when the getter runs.
    TextureLoader::LoadTexture(Folders(), "own_paper.dat", 19, 512, 512, 6, 0, 0);
    const auto* ownSlot = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(19));
    ASSERT_NE(ownSlot, nullptr);
    EXPECT_EQ(std::memcmp(ownSlot, own.constData(), size_t(own.size())), 0);
    // Freed textures are read afresh, from the files as they are now.
    paper = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(18));
    ASSERT_NE(paper, nullptr);
    for (int i : {0, 5, 77777}) EXPECT_EQ(paper[i], (unsigned char)own[2 * i + 1]) << i;
}

TEST_F(TextureLoad, Slot600IsTheLargeGlow)
{
    MP_UI_SetTextureNeeded(600, 1);
    LoadGroups({kLi});
    // With no file on disk, these values can come from the table alone.
    EXPECT_EQ(MP_UI_GetTextureSizeX(600), 1400);
    EXPECT_EQ(MP_UI_GetTextureSizeY(600), 1400);
    EXPECT_EQ(MP_UI_GetTextureItemsize(600), 3);
    EXPECT_EQ(MP_UI_GetTextureTyp(600), 1);
}

TEST_F(TextureLoad, ShortMissingFifoAndHugeFilesAreBounded)
{
    SetUpFolders();
    for (int s = 40; s <= 45; ++s) MP_UI_SetTextureNeeded(s, 1);
    const int64_t bytes = 128 * 128 * 6;
    // 2d_bubble1: short file; 2d_bubble2: FIFO; 2d_bubble3: sparse 3 GB; 2d_bubble4: missing.
    const QByteArray half = TextureBytes(bytes / 2, 5);
    WriteFile(Folders().user + "2d_bubble1.dat", half);
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A loader that opened it like a plain file would hang the test.
    ASSERT_EQ(mkfifo((Folders().user + "2d_bubble2.dat").toLocal8Bit().constData(), 0600), 0);
    {
        // The inner scope closes the file, and so flushes it, before the load reads it. Growing it
        // with resize writes no data, and the shift is done in 64 bits because 3 << 30 does not
        // fit an int.
        QFile big(Folders().user + "2d_bubble3.dat");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        const QByteArray head = TextureBytes(bytes, 6);
        big.write(head);
        ASSERT_TRUE(big.resize(int64_t(3) << 30));
    }
    LoadGroups({k2d});
    // True if the slot is zero from the given byte to the end of its 98304 bytes. The slot must
    // hold a block, as the pointer is not checked.
    auto zeroFrom = [&](int slot, int64_t from) {
        const auto* p = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(slot));
        for (int64_t i = from; i < bytes; ++i)
            if (p[i]) return false;
        return true;
    };
    EXPECT_EQ(std::memcmp(MP_UI_GetTexturePointer(40), half.constData(), size_t(half.size())), 0);
    EXPECT_TRUE(zeroFrom(40, bytes / 2));
    EXPECT_TRUE(zeroFrom(41, 0));
    EXPECT_EQ(std::memcmp(MP_UI_GetTexturePointer(42), TextureBytes(bytes, 6).constData(), size_t(bytes)), 0);
    EXPECT_TRUE(zeroFrom(43, 0));
    // A missing file still leaves a slot with its full size, holding zeros.
    EXPECT_EQ(MP_UI_GetTextureSizeX(43), 128);
}

// The 8-bit conversion over every value, for sizes that fill whole groups of
// sixteen values, leave a tail, and files that end early (zero after).
TEST_F(TextureLoad, ConversionKeepsEveryUpperByte)
{
    struct SCase {
        int w, h;
        int64_t fileBytes;  // -1: exactly w x h x 6
    };
    // With three values per pixel, 16 x 1 gives 48 values, three full groups, while 7 x 5 gives
    // 105, six groups and a tail of nine. The 1001-byte file holds 500 whole values and one lone
    // low byte, so slot bytes from 500 on must be zero. The last case is an empty file; that is
    // why -1, not 0, stands for the full size.
    const SCase cases[] = {{16, 1, -1}, {7, 5, -1}, {33, 17, -1}, {64, 64, -1}, {33, 17, 1001}, {40, 40, 6 * 800 + 1},
                           {1, 1, -1},  {5, 3, 0}};
    SetUpFolders();
    MP_UI_SetTextureNeeded(1, 1);
    int seed = 20;
    for (const SCase& c : cases) {
        const int64_t full = int64_t(c.w) * c.h * 6;
        const QByteArray bytes = TextureBytes(c.fileBytes < 0 ? full : c.fileBytes, ++seed);
        WriteFile(Folders().install + "nat_moon.dat", bytes);
        // The same slot is loaded again with another size in each round, so the pointer has to be
        // fetched anew after every load.
        TextureLoader::LoadTexture(Folders(), "nat_moon.dat", 1, c.w, c.h, 6, 0, 1);
        ASSERT_EQ(MP_UI_GetTextureItemsize(1), 3);
        const auto* px = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(1));
        ASSERT_NE(px, nullptr);
        int wrong = 0;
        for (int64_t i = 0; i < int64_t(c.w) * c.h * 3; ++i) {
            const unsigned char expected = 2 * i + 1 < bytes.size() ? (unsigned char)bytes[qsizetype(2 * i + 1)] : 0;
            wrong += px[i] != expected;
        }
        EXPECT_EQ(wrong, 0) << c.w << " x " << c.h << ", " << bytes.size() << " bytes";
    }
}

// The installation's packed files fill the slots as their plain files would,
// in both forms; a plain file in the same folder or a per-user copy comes
// first; a cut-off or foreign packed file leaves the rest zero.
TEST_F(TextureLoad, PackedFilesFillSlotsLikeTheirPlainFiles)
{
    SetUpFolders();
    // Packs the bytes in memory and stores them under the given path, so a test can put any
    // content behind a packed name.
    auto writePacked = [&](const QString& path, const QByteArray& raw) {
        const std::vector<unsigned char> packed =
            TextureCodec::Pack(reinterpret_cast<const unsigned char*>(raw.constData()), size_t(raw.size()));
        return WriteFile(path, QByteArray(reinterpret_cast<const char*>(packed.data()), qsizetype(packed.size())));
    };
    struct SCase {
        const char* name;
        int slot, w, h, convert;
        int64_t fileBytes;  // -1: exactly w x h x 6
        const char* how;    // "packed", "cut", "foreign", "plain beside", "user plain"
    };
    const SCase cases[] = {
        {"2d_cubes.dat", 3, 512, 512, 0, -1, "packed"},      {"nat_moon.dat", 1, 1000, 1000, 1, -1, "packed"},
        {"nat_moon.dat", 1, 33, 17, 1, 1001, "packed"},      {"2d_cubes.dat", 3, 512, 512, 0, -1, "cut"},
        {"nat_moon.dat", 1, 300, 300, 1, -1, "cut"},         {"2d_cubes.dat", 3, 512, 512, 0, -1, "foreign"},
        {"nat_moon.dat", 1, 64, 64, 1, -1, "plain beside"}, {"2d_cubes.dat", 3, 64, 64, 0, -1, "user plain"},
    };
    int seed = 40;
    for (const SCase& c : cases) {
        // Both folders start empty for each case. A plain file left from an earlier round would be
        // preferred to the packed one and hide it.
        QDir(Folders().user).removeRecursively();
        QDir(Folders().install).removeRecursively();
        SetUpFolders();
        MP_UI_SetTextureNeeded(c.slot, 1);
        const int64_t full = int64_t(c.w) * c.h * 6;
        const QByteArray raw = TextureBytes(c.fileBytes < 0 ? full : c.fileBytes, uint32_t(++seed));
        const QString name = QString::fromLatin1(c.name);
        // Swaps the four characters of ".dat" for the packed extension. The loader is still asked
        // for the plain name and has to find the packed file itself.
        const QString packedName = name.left(name.size() - 4) + TextureCodec::kExtension;
        const std::string how = c.how;
        QByteArray expected = raw;  // the bytes the slot must show
        if (how == "cut") {
            writePacked(Folders().install + packedName, raw);
            QFile f(Folders().install + packedName);
            ASSERT_TRUE(f.resize(f.size() / 2));
            expected.clear();  // checked below: a prefix, then zero
        } else if (how == "foreign") {
            WriteFile(Folders().install + packedName, raw);
            expected = QByteArray();
        } else if (how == "plain beside") {
            // The packed file gets a different seed from the plain one, so the slot's content
            // shows which of the two was read. The per-user case below works the same way.
            writePacked(Folders().install + packedName, TextureBytes(full, 99));
            WriteFile(Folders().install + name, raw);
        } else if (how == "user plain") {
            writePacked(Folders().install + packedName, TextureBytes(full, 98));
            WriteFile(Folders().user + name, raw);
        } else {
            writePacked(Folders().install + packedName, raw);
        }
        TextureLoader::LoadTexture(Folders(), name, c.slot, c.w, c.h, 6, 0, c.convert);
        const auto* px = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(c.slot));
        ASSERT_NE(px, nullptr);
        ASSERT_EQ(MP_UI_GetTextureItemsize(c.slot), c.convert ? 3 : 6);
        const int64_t n = c.convert ? int64_t(c.w) * c.h * 3 : full;
        // The byte of the file at slot position i.
        auto fileByte = [&](int64_t i) -> int {
            const int64_t at = c.convert ? 2 * i + 1 : i;
            return at < raw.size() ? (unsigned char)raw[qsizetype(at)] : 0;
        };
        int wrong = 0;
        if (how == "cut") {
            // Some leading part is right, everything after it zero.
            int64_t k = 0;
            while (k < n && px[k] == fileByte(k)) ++k;
            EXPECT_LT(k, n) << c.name;
            for (int64_t i = k; i < n; ++i) wrong += px[i] != 0;
        } else if (how == "foreign") {
            for (int64_t i = 0; i < n; ++i) wrong += px[i] != 0;
        } else {
            for (int64_t i = 0; i < n; ++i) wrong += px[i] != fileByte(i);
        }
        EXPECT_EQ(wrong, 0) << c.name << " " << c.how;
    }
}

// A packed file padded far beyond what a packed file of its texture can hold
// is read only as far as such a file reaches, in both forms: the slot holds
// the texture, and the load takes no memory of the file's size.
TEST_F(TextureLoad, HugePackedFilesAreReadOnlyAsFarAsTheirTextureReaches)
{
    struct SCase {
        const char* name;
        int slot, w, h;
        bool converted;
    };
    // One slot keeps 16-bit values and the other is converted, so both ways of reading a packed
    // file are covered in a single load.
    const SCase cases[] = {{"2d_bubble1", 40, 128, 128, false}, {"2d_Fabric01", 4, 512, 512, true}};
    SetUpFolders();
    uint32_t seed = 70;
    for (const SCase& c : cases) {
        const QByteArray raw = TextureBytes(int64_t(c.w) * c.h * 6, ++seed);
        const std::vector<unsigned char> packed =
            TextureCodec::Pack(reinterpret_cast<const unsigned char*>(raw.constData()), size_t(raw.size()));
        const QString path = Folders().install + c.name + TextureCodec::kExtension;
        ASSERT_TRUE(WriteFile(path, QByteArray(reinterpret_cast<const char*>(packed.data()), qsizetype(packed.size()))));
        QFile file(path);
        // Keeps the packed bytes at the front and extends the file to 3 GB behind them.
        ASSERT_TRUE(file.resize(int64_t(3) << 30));
        MP_UI_SetTextureNeeded(c.slot, 1);
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    LoadGroups({k2d});
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // On Linux ru_maxrss is the peak memory of the process in kB, so it never falls and the
    // difference shows how far the load raised it. The limit is 512 MB, well below the 3 GB of
    // either file.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 512L * 1024) << "kB of peak growth";
    // Starting again from the same seed and walking the cases in the same order rebuilds the
    // patterns written above, so they need not be kept in memory during the measured load.
    seed = 70;
    for (const SCase& c : cases) {
        const QByteArray raw = TextureBytes(int64_t(c.w) * c.h * 6, ++seed);
        const auto* px = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(c.slot));
        ASSERT_NE(px, nullptr) << c.name;
        const int64_t n = int64_t(c.w) * c.h * (c.converted ? 3 : 6);
        int wrong = 0;
        for (int64_t i = 0; i < n; ++i)
            wrong += px[i] != (unsigned char)raw[qsizetype(c.converted ? 2 * i + 1 : i)];
        EXPECT_EQ(wrong, 0) << c.name;
    }
}
