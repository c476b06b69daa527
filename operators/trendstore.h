// The learned optimiser trends in "optimizer.ini": one group per optimiser
// ("DeNoise", "Gamma", "Contrast", "Color", "Sharpen") holding "amount", the
// number of entries written so far, and per entry n "n/trend" (100 times the
// user's offset) and "n/timestamp" (seconds since 1970, unsigned 32 bits).
// Only the newest entries make up a trend, so reading keeps just those and
// writing keeps just those: the file stays small however often results are
// saved. No widgets.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace TrendStore {

inline constexpr int kGroupCount = 5;
// The newest entries that make up a learned trend.
inline constexpr int kWindow = 30;
// Of a larger file only this many bytes are read.
inline constexpr qint64 kMaxFileBytes = qint64(16) << 20;

// Group names, in the order of the optimiser records.
extern const char* const kGroupNames[kGroupCount];

// The newest entries of one group; index 0 is the newest entry, whose number
// in the file is amount - 1.
struct SGroup {
    int amount = 0;  // 0 .. INT_MAX; a damaged or negative value reads 0
    std::array<int, kWindow> trend{};
    std::array<uint32_t, kWindow> stamp{};
    std::array<bool, kWindow> present{};  // a trend or time key was read
};
using Groups = std::array<SGroup, kGroupCount>;

// Reads the five groups; a missing or unreadable file gives empty groups.
// Memory and time stay bounded whatever the file holds: overlong lines are
// skipped, entry numbers outside the window are ignored, and no more than
// kMaxFileBytes is read.
Groups Read(const QString& path);

// The time-weighted mean of a group's entries as a fraction (0 when none).
float Learned(const SGroup& group);

// Appends one entry (a trend of 100 times the offset and the time stamp) to
// each group whose trend is given and rewrites the file with each group's
// window only, through a temporary file. A group whose "amount" can grow no
// further renumbers its window from 0. False when the file cannot be written
// (the old one is left in place).
bool Append(const QString& path, const std::array<std::optional<int>, kGroupCount>& trends, uint32_t stamp);

}  // namespace TrendStore
