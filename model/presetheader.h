// The header of a preset file (the keys of its general section) as a plain
// struct with one key table: the preset writes and reads it whole, and the
// import check of a foreign file picks single keys of the same table.
#pragma once

#include <QString>
#include <QtGlobal>

#include "keytable.h"

struct SPresetHeader {
    // The version every preset file of this program carries.
    static constexpr int kOwnMajor = 4;
    static constexpr int kOwnMinor = 41;
    static constexpr int kOwnBuild = 2511;
    static constexpr int kOwnFamily = 0;

    unsigned uTimeStamp = 0;
    QString sDisplayName;
    QString sCategory;
    QString sSearchTag;
    // Wide enough for any number a foreign file may hold, so a large one
    // reads as the large version it names.
    qint64 iVersionMajor = kOwnMajor;
    qint64 iVersionMinor = kOwnMinor;
    qint64 iVersionBuild = kOwnBuild;
    qint64 iVersionFamily = kOwnFamily;

    bool operator==(const SPresetHeader&) const = default;
};

// The keys in file order; the index of a key in the table.
enum EPresetHeaderKey {
    ePresetTimeStamp,
    ePresetDisplayName,
    ePresetCategory,
    ePresetSearchTag,
    ePresetVersionMajor,
    ePresetVersionMinor,
    ePresetVersionBuild,
    ePresetVersionFamily,
    ePresetHeaderKeyCount
};

extern const KeyTable::TKey<SPresetHeader> kPresetHeaderKeys[ePresetHeaderKeyCount];
