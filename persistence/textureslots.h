// The effect texture files: which file fills which engine texture slot, at
// which size, depth and thumbnail type, and which add-on group switches it on.
// Plain data without Qt, shared by the start-up loader and the generator
// that writes the installation's texture files.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace TextureSlots {

// The texture groups in their loading order; an add-on switches each on by
// its flag "Addon/textures_<suffix>".
enum EGroup : int { k2d = 0, kCd0, kCd2, kAn, kNat, kLi, kGroupCount };

inline constexpr const char* kGroupKeys[kGroupCount] = {"textures_2d", "textures_cd0", "textures_cd2",
                                                         "textures_an", "textures_nat", "textures_li"};

// Every texture file holds 16-bit RGB, little-endian.
inline constexpr int kFileBytesPerPixel = 6;

// One row: `count` consecutive files `stem` + number (from `firstNumber`,
// `digits` wide; -1: no number) into consecutive slots from `firstSlot`.
struct SRow {
    int group;
    const char* stem;
    int firstSlot;
    int count;
    int firstNumber;
    int digits;
    int width;
    int height;
    int itemSize;  // bytes per pixel in memory: 3 converts to 8 bit, 6 stays 16 bit
    int type;      // thumbnail type kept with the slot
};

inline constexpr SRow kRows[] = {
    // textures_2d
    {k2d, "2d_structure", 2, 1, -1, 0, 993, 993, 6, 0},
    {k2d, "2d_cubes", 3, 1, -1, 0, 512, 512, 6, 0},
    {k2d, "2d_Fabric", 4, 7, 1, 2, 512, 512, 3, 0},
    {k2d, "2d_crack", 11, 7, 1, 2, 512, 512, 3, 0},
    {k2d, "2d_paper", 18, 7, 1, 2, 512, 512, 3, 0},
    {k2d, "2d_metal", 25, 7, 1, 2, 512, 512, 3, 0},
    {k2d, "2d_puzzle", 33, 1, 1, 1, 1024, 768, 3, 0},
    {k2d, "2d_puzzle", 34, 1, 2, 1, 768, 1024, 3, 0},
    {k2d, "2d_puzzle", 35, 1, 3, 1, 512, 512, 3, 0},
    {k2d, "2d_puzzle", 36, 1, 4, 1, 1024, 1024, 3, 0},
    {k2d, "2d_puzzle", 37, 1, 5, 1, 1024, 768, 3, 0},
    {k2d, "2d_puzzle", 38, 1, 6, 1, 768, 1024, 3, 0},
    {k2d, "2d_puzzle", 39, 1, 7, 1, 512, 512, 3, 0},
    {k2d, "2d_bubble", 40, 6, 1, 1, 128, 128, 6, 0},
    {k2d, "2d_linen", 46, 7, 1, 2, 512, 512, 3, 0},
    {k2d, "2d_wave", 400, 4, 1, 2, 1024, 1024, 3, 0},
    {k2d, "2d_pbrush", 440, 32, 1, 2, 64, 64, 6, 0},
    {k2d, "2d_chalk", 510, 4, 1, 2, 512, 512, 3, 1},
    {k2d, "2d_theme", 540, 4, 1, 2, 384, 384, 6, 1},
    // textures_cd0
    {kCd0, "cd0_flag", 360, 32, 1, 2, 1024, 768, 3, 1},
    {kCd0, "cd0_motiv_", 420, 10, 1, 2, 1024, 768, 3, 1},
    // textures_cd2
    {kCd2, "cd2_hwmotiv", 480, 18, 1, 2, 1024, 1024, 3, 1},
    // textures_an
    {kAn, "an_paper", 18, 7, 1, 2, 512, 512, 3, 0},
    {kAn, "an_lierr", 680, 10, 1, 2, 1024, 1024, 3, 1},
    {kAn, "an_stone", 200, 28, 1, 2, 512, 512, 3, 0},
    {kAn, "an_Staub", 61, 7, 1, 2, 512, 512, 6, 0},
    {kAn, "an_Bokeh", 68, 32, 1, 2, 64, 64, 6, 0},
    {kAn, "an_light", 110, 30, 1, 2, 512, 512, 6, 1},
    {kAn, "an_tone", 140, 32, 1, 2, 128, 128, 6, 1},
    {kAn, "an_vignette", 240, 21, 1, 2, 320, 320, 3, 1},
    {kAn, "an_double", 280, 12, 1, 2, 768, 768, 3, 2},
    {kAn, "an_frame", 300, 30, 1, 2, 1024, 1024, 3, 1},
    {kAn, "an_obscura", 340, 6, 1, 2, 1024, 1024, 3, 3},
    // textures_nat
    {kNat, "nat_snow", 32, 1, -1, 0, 576, 640, 6, 1},
    {kNat, "nat_moon", 1, 1, -1, 0, 1000, 1000, 3, 0},
    {kNat, "nat_fog", 520, 8, 1, 2, 512, 512, 3, 1},
    // textures_li
    {kLi, "li_glow", 600, 1, 1, 2, 1400, 1400, 3, 1},
    {kLi, "li_glow", 601, 1, 2, 2, 1200, 1200, 3, 1},
    {kLi, "li_glow", 602, 1, 3, 2, 1000, 1000, 3, 1},
    {kLi, "li_glow", 603, 1, 4, 2, 1200, 1200, 3, 1},
    {kLi, "li_glow", 604, 1, 5, 2, 1200, 1200, 3, 1},
    {kLi, "li_glow", 605, 1, 6, 2, 900, 900, 3, 1},
    {kLi, "li_glow", 606, 1, 7, 2, 1100, 1100, 3, 1},
    {kLi, "li_glow", 607, 1, 8, 2, 900, 900, 3, 1},
    {kLi, "li_glow", 608, 1, 9, 2, 1200, 1200, 3, 1},
    {kLi, "li_glow", 609, 1, 10, 2, 1100, 1100, 3, 1},
    {kLi, "li_glow", 610, 1, 11, 2, 1300, 1300, 3, 1},
    {kLi, "li_glow", 611, 1, 12, 2, 600, 600, 3, 1},
    {kLi, "li_border", 630, 10, 1, 2, 1000, 1000, 3, 1},
    {kLi, "li_bokeh", 660, 18, 1, 2, 64, 64, 6, 0},
    {kLi, "li_lierr", 680, 10, 1, 2, 1024, 1024, 3, 1},
    {kLi, "li_firework", 720, 18, 1, 2, 512, 512, 3, 1},
    {kLi, "li_spot", 760, 8, 1, 2, 600, 600, 3, 1},
};

// One file of the table.
struct SEntry {
    int group;
    int row;     // index into kRows
    int number;  // file number, -1 for a file without one
    int slot;
    int width;
    int height;
    int itemSize;
    int type;
    // Bytes the file holds (width x height x 6).
    constexpr int64_t FileBytes() const { return int64_t(width) * height * kFileBytesPerPixel; }
    // Bytes the slot holds once loaded.
    constexpr int64_t SlotBytes() const { return int64_t(width) * height * itemSize; }
    // Non-zero: the 16-bit file is turned into 8-bit RGB at load time.
    constexpr int Convert() const { return itemSize == 3 ? 1 : 0; }
};

constexpr int EntryCount()
{
    int n = 0;
    for (const SRow& r : kRows) n += r.count;
    return n;
}

inline constexpr int kEntryCount = EntryCount();

constexpr std::array<SEntry, kEntryCount> MakeEntries()
{
    std::array<SEntry, kEntryCount> out{};
    int k = 0;
    for (int r = 0; r < int(std::size(kRows)); ++r) {
        const SRow& row = kRows[r];
        for (int i = 0; i < row.count; ++i)
            out[k++] = SEntry{row.group,        r,          row.firstNumber < 0 ? -1 : row.firstNumber + i,
                              row.firstSlot + i, row.width, row.height,
                              row.itemSize,     row.type};
    }
    return out;
}

// Every file in loading order: group by group, row by row.
inline constexpr std::array<SEntry, kEntryCount> kEntries = MakeEntries();

static_assert(kEntryCount == 455, "the table lists 455 texture files");

// The file name of an entry ("2d_Fabric01.dat", "2d_puzzle1.dat", "nat_moon.dat").
inline std::string FileName(const SEntry& e)
{
    const SRow& row = kRows[e.row];
    std::string name = row.stem;
    if (e.number >= 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%0*d", row.digits, e.number);
        name += digits;
    }
    return name + ".dat";
}

// The slots a group marks as needed itself before its entries are loaded
// (the textures that effects read from a fixed slot).
struct SFixedSlots {
    int group;
    int slotList[8];
    int count;
};
inline constexpr SFixedSlots kFixedSlots[] = {
    {k2d, {2, 3, 40, 41, 42, 43, 44, 45}, 8},
    {kNat, {32, 1}, 2},
};

}  // namespace TextureSlots
