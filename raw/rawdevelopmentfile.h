// "rawdev.ini" in the per-user folder: the RAW development options from one
// run of the program to the next. The 47 keys are the names of the options
// window's controls, flat in the file's general section, in one table that
// both the reader and the writer walk. The white-balance preset and
// temperature, the two alignment sliders that are never shown and the
// confirmation are not in the file.
#pragma once

#include <QString>

#include "keytable.h"
#include "rawsettings.h"

namespace RawDevelopmentFile {

using EType = KeyTable::EType;
using enum KeyTable::EType;
// A list index (eInt) is valid in lo..hi (0 .. items - 1).
using SKey = KeyTable::TKey<SRawDevelopmentSettings>;

inline constexpr int kKeyCount = 47;
// The keys in file order.
const SKey* Keys();

// The lowest and highest image size percentage.
inline constexpr double kMinScale = 10.0;
inline constexpr double kMaxScale = 400.0;

// <home>/HDR Quorbel 4 Pro/rawdev.ini, built from the home folder on every call.
QString Path();

// Applies every key the file holds onto the options; a missing file or key
// leaves the options as they are. Values only a hand-edited file can hold are
// never applied as they stand: a list index outside its list, a value that is
// not a number (or a bool that is not true/false/1/0) and a non-finite number
// keep the option; the size percentage is clamped to 10..400 and a slider
// fraction to 0..1.
void Read(const QString& path, SRawDevelopmentSettings& options);

// Writes all 47 keys; creates the per-user folder when it is missing. A
// write that fails is logged (never shown); false then.
bool Write(const QString& path, const SRawDevelopmentSettings& options);

}  // namespace RawDevelopmentFile
