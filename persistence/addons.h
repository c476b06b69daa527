// Add-on packages: the package file, the installed layout below the per-user
// folder ("Addons/", "Addons/xml/", "Addons/settings/", "Addons/textures/"),
// the index file the import writes, the start-up table, the import, the
// removal and the start-up clean-up. No widgets: the main window shows the
// boxes and passes the per-user folder (ending in "/").
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <ostream>

// One installed add-on as read from its package file.
struct sAddon {
    bool valid = false;
    QString name;
    bool textures_2d = false;
    bool textures_3d = false;
    bool textures_an = false;
    bool textures_li = false;
    bool textures_nat = false;
    bool textures_cd0 = false;
    bool textures_cd2 = false;
    QString ppxml;
    QString settings;
    QString textures;
    QString xml;
    QString presets;
    int addonversion = -1;
    int family = -1;
    int majorversion = -1;
    int minorversion = -1;
    int buildversion = -1;
    int hash = 0;
    // 0 no fault found, 1 refused for family or version, 2 refused for a
    // changed installed file.
    int state = 0;
};

namespace Addons {

inline constexpr int kMaxAddons = 128;
// The product identification number: a package is made for this program
// when its "hash" carries it and its "family" is 0.
inline constexpr int32_t kProductHash = 1369486401;
// The program version as major x 10,000,000 + minor x 100,000 + build.
inline constexpr int64_t kProgramVersion = 44102511;
inline constexpr const char* kProgramVersionText = "V4.41.02511";
inline constexpr const char* kPackageExtension = ".qbaddon";
// Files of a package larger than this are not installed.
inline constexpr qint64 kMaxInstalledFileBytes = qint64(256) << 20;
inline constexpr const char* kUnderline = "_____________________________________________________________";

using Table = std::array<sAddon, kMaxAddons>;

// majorversion x 10,000,000 + minorversion x 100,000 + buildversion, in 64 bits.
int64_t CompositeVersion(const sAddon& a);

// Resets the record and reads the package file at `path` into it.
void LoadToStructure(const QString& path, sAddon* record);

// The start-up load of the whole table from userFolder + "Addons/".
void LoadAllInformation(const QString& userFolder, Table& table, std::ostream& log);

// The package files in userFolder + "Addons/", sorted by name.
QStringList PackageFiles(const QString& userFolder);

// Known add-ons: accepted or refused ones (valid, or state other than 0).
int KnownCount(const Table& table);

// Outcome of one import.
struct SImportResult {
    enum EResult { Imported, Incompatible, TooNew, CopyFailed, Empty };
    EResult result = Empty;
    QString packageFileName;
    QString neededVersion;  // "4.41.2512" for TooNew
    QStringList failed;     // destination paths whose copy failed
};

// Installs the package at `path` into userFolder + "Addons/...". A package
// whose names or folders would reach outside its own folder or outside the
// add-on folders is refused as incompatible before anything is copied.
SImportResult Import(const QString& userFolder, const QString& path);

// Removes the installed add-on whose package file is called `fileName`
// (package copy and catalogue, then its index). False when it has no usable
// index: nothing is deleted then.
bool Remove(const QString& userFolder, const QString& fileName);

// Deletes the preset and texture files no index lists and removes empty
// add-on folders.
void CleanupFiles(const QString& userFolder, std::ostream& log);

// The installation's own package (the base textures) goes in once per user
// through Import, as a user's package would; the per-user file "addons.ini"
// remembers it, so that a removal through the add-on menu stays removed.
// Empty when the package is missing or was installed before; a failed copy
// is tried again at the next start.
SImportResult InstallOnce(const QString& userFolder, const QString& packagePath);

// True when `name` is a plain file name (no folder part, not "." or "..").
bool IsPlainFileName(const QString& name);

}  // namespace Addons
