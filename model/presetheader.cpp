/*
 * Binds the text keys of a preset file to the fields of SPresetHeader, each row giving key name,
 * value kind and field.
 */
#include "presetheader.h"

// Rows must keep the order of EPresetHeaderKey, which indexes them: ePresetCategory is 2, the
// third row.
const KeyTable::TKey<SPresetHeader> kPresetHeaderKeys[ePresetHeaderKeyCount] = {
    {"TimeStamp", KeyTable::eUInt, HDRQ_KEY_FIELD(SPresetHeader, uTimeStamp)},
    {"DisplayName", KeyTable::eString, HDRQ_KEY_FIELD(SPresetHeader, sDisplayName)},
    {"Category", KeyTable::eString, HDRQ_KEY_FIELD(SPresetHeader, sCategory)},
    {"SearchTag", KeyTable::eString, HDRQ_KEY_FIELD(SPresetHeader, sSearchTag)},
    {"VersionMajor", KeyTable::eInt64, HDRQ_KEY_FIELD(SPresetHeader, iVersionMajor)},
    {"VersionMinor", KeyTable::eInt64, HDRQ_KEY_FIELD(SPresetHeader, iVersionMinor)},
    {"VersionBuild", KeyTable::eInt64, HDRQ_KEY_FIELD(SPresetHeader, iVersionBuild)},
    {"VersionFamily", KeyTable::eInt64, HDRQ_KEY_FIELD(SPresetHeader, iVersionFamily)},
};
