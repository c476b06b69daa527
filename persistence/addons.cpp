#include "addons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace Addons {

namespace {

QString AddonsDir(const QString& userFolder) { return userFolder + "Addons/"; }

// The canonical form a folder below the per-user folder must have: the
// canonical per-user folder followed by the literal sub-path. A linked
// add-on folder therefore never matches.
QString ExpectedCanonical(const QString& userFolder, const QString& sub)
{
    const QString base = QFileInfo(userFolder).canonicalFilePath();
    if (base.isEmpty()) return QString();
    return sub.isEmpty() ? base : base + "/" + sub;
}

// True when `folder` exists and is exactly userFolder + sub, with no link on the way.
bool IsOwnFolder(const QString& userFolder, const QString& sub)
{
    const QString expected = ExpectedCanonical(userFolder, sub);
    if (expected.isEmpty()) return false;
    const QFileInfo info(userFolder + sub);
    return info.isDir() && !info.isSymLink() && info.canonicalFilePath() == expected;
}

// The canonical folder that holds `path` (the link itself for a link).
QString CanonicalParent(const QString& path) { return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath(); }

// Size of a regular file (a FIFO or a device is never opened), else 0.
qint64 FileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

// Number of usable entries of an index: "Amount", but never past the first
// missing "name%d".
int IndexEntries(QSettings& index)
{
    if (!index.contains("Amount")) return 0;
    const int amount = index.value("Amount").toInt();
    int k = 0;
    while (k < amount && index.contains(QString::asprintf("name%d", k))) ++k;
    return k;
}

QString IndexName(QSettings& index, int k) { return index.value(QString::asprintf("name%d", k)).toString(); }

// Where an index entry lies now. The import writes entries relative to the
// add-on folder ("test.qbaddon", "xml/test.xml", "textures/2d_cubes.dat");
// earlier indexes hold the absolute path below the home folder of their day,
// which is read by its last components, so that an index keeps naming its
// files after the home folder was moved, renamed or restored elsewhere.
// Empty for an entry that names no file of the add-on layout.
QString IndexedPath(const QString& addonsDir, QString listed)
{
    listed.replace('\\', '/');
    QStringList parts = listed.split('/');
    if (listed.startsWith('/')) {
        // ".../Addons/name" or ".../Addons/<sub>/name"
        const qsizetype n = parts.size();
        if (n >= 3 && parts[n - 3] == "Addons")
            parts = parts.mid(n - 2);
        else if (n >= 2 && parts[n - 2] == "Addons")
            parts = parts.mid(n - 1);
        else
            return QString();
    }
    static const QStringList subs = {"xml", "settings", "textures"};
    if (parts.size() == 1 && IsPlainFileName(parts[0])) return addonsDir + parts[0];
    if (parts.size() == 2 && subs.contains(parts[0]) && IsPlainFileName(parts[1]))
        return addonsDir + parts[0] + "/" + parts[1];
    return QString();
}

// The files an index names, as they lie now, or nothing when the index
// cannot be trusted to name all its files: unreadable, without a whole
// "Amount", with a missing or empty "name%d", or an entry outside the
// add-on layout. Every name must be present, so a huge "Amount" costs no
// more than the file's own keys.
std::optional<QStringList> IndexedFiles(const QString& addonsDir, QSettings& index)
{
    if (index.status() != QSettings::NoError || !index.contains("Amount")) return std::nullopt;
    bool number = false;
    const int amount = index.value("Amount").toString().trimmed().toInt(&number);
    if (!number || amount < 0 || amount > index.allKeys().size()) return std::nullopt;
    QStringList files;
    for (int k = 0; k < amount; ++k) {
        const QString path = IndexedPath(addonsDir, IndexName(index, k));
        if (path.isEmpty()) return std::nullopt;
        files.append(path);
    }
    return files;
}

// A sub-folder named by a package, resolved inside the package folder; empty
// when it would lie outside it.
QString PackageSubFolder(const QString& packageFolder, const QString& sub)
{
    const QString canonicalPackage = QFileInfo(packageFolder).canonicalFilePath();
    if (canonicalPackage.isEmpty()) return QString();
    const QString joined = QDir::cleanPath(QDir(canonicalPackage).absoluteFilePath(sub));
    if (joined != canonicalPackage && !joined.startsWith(canonicalPackage + "/")) return QString();
    // An existing folder must also stay inside once its links are followed.
    const QFileInfo info(joined);
    if (info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (canonical != canonicalPackage && !canonical.startsWith(canonicalPackage + "/")) return QString();
    }
    return joined + "/";
}

}  // namespace

int64_t CompositeVersion(const sAddon& a)
{
    return int64_t(a.majorversion) * 10000000 + int64_t(a.minorversion) * 100000 + int64_t(a.buildversion);
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

void LoadToStructure(const QString& path, sAddon* record)
{
    *record = sAddon();
    if (!QFileInfo(path).isFile()) return;
    QSettings s(path, QSettings::IniFormat);
    auto str = [&s](const char* key, QString& field) {
        const QString k = QString("Addon/") + key;
        if (s.contains(k)) field = s.value(k).toString();
    };
    auto flag = [&s](const char* key, bool& field) {
        const QString k = QString("Addon/") + key;
        if (s.contains(k)) field = s.value(k).toBool();
    };
    auto num = [&s](const char* key, int& field) {
        const QString k = QString("Addon/") + key;
        if (s.contains(k)) field = s.value(k).toInt();
    };
    str("name", record->name);
    flag("textures_2d", record->textures_2d);
    flag("textures_3d", record->textures_3d);
    flag("textures_an", record->textures_an);
    flag("textures_li", record->textures_li);
    flag("textures_nat", record->textures_nat);
    flag("textures_cd0", record->textures_cd0);
    flag("textures_cd2", record->textures_cd2);
    str("ppxml", record->ppxml);
    str("settings", record->settings);
    str("textures", record->textures);
    str("xml", record->xml);
    str("presets", record->presets);
    num("hash", record->hash);
    num("addonversion", record->addonversion);
    num("family", record->family);
    num("majorversion", record->majorversion);
    num("minorversion", record->minorversion);
    num("buildversion", record->buildversion);
}

QStringList PackageFiles(const QString& userFolder)
{
    return QDir(AddonsDir(userFolder))
        .entryList({QString("*") + kPackageExtension}, QDir::Files, QDir::Name);
}

void LoadAllInformation(const QString& userFolder, Table& table, std::ostream& log)
{
    log << "Loading Addons..." << std::endl;
    for (sAddon& a : table) a = sAddon();
    const QString dir = AddonsDir(userFolder);
    const QStringList files = PackageFiles(userFolder);
    const int n = std::min<int>(kMaxAddons, int(files.size()));
    for (int i = 0; i < n; ++i) {
        sAddon& a = table[size_t(i)];
        LoadToStructure(dir + files[i], &a);
        if (a.family != 0 || CompositeVersion(a) > kProgramVersion) {
            a.state = 1;
        } else {
            const QString base = files[i].left(files[i].lastIndexOf('.'));
            QSettings index(dir + base + ".ini", QSettings::IniFormat);
            const int entries = IndexEntries(index);
            if (entries > 0) {
                a.state = 0;
                a.valid = true;
                for (int k = 0; k < entries; ++k) {
                    if (!index.value(QString::asprintf("checksize%d", k)).toBool()) continue;
                    const QString path = IndexedPath(dir, IndexName(index, k));
                    const qint64 expected = index.value(QString::asprintf("size%d", k)).toLongLong();
                    const qint64 actual = FileSize(path);
                    if (expected != actual) {
                        a.valid = false;
                        a.state = 2;
                        log << " Addon File " << path.toStdString() << " -> wrong size: " << expected << "/"
                            << actual << std::endl;
                        break;
                    }
                }
            }
        }
        log << " Addon '" << a.name.toStdString() << (a.valid ? "' accepted" : "' rejected") << std::endl;
    }
    log << kUnderline << std::endl;
}

int KnownCount(const Table& table)
{
    int n = 0;
    for (const sAddon& a : table)
        if (a.valid || a.state != 0) ++n;
    return n;
}

SImportResult Import(const QString& userFolder, const QString& givenPath)
{
    SImportResult r;
    if (givenPath.isEmpty()) return r;
    QString path = givenPath;
    path.replace('\\', '/');
    sAddon a;
    LoadToStructure(path, &a);
    const int slash = int(path.lastIndexOf('/'));
    const QString packageFolder = path.left(slash + 1);
    const QString packageName = path.mid(slash + 1);
    r.packageFileName = packageName;
    if (a.family != 0 || a.hash != kProductHash) {
        r.result = SImportResult::Incompatible;
        return r;
    }
    if (CompositeVersion(a) > kProgramVersion) {
        r.result = SImportResult::TooNew;
        r.neededVersion = QString::asprintf("%d.%d.%d", a.majorversion, a.minorversion, a.buildversion);
        return r;
    }

    // Everything the package names must stay inside its own folder.
    const QString folder = packageFolder.isEmpty() ? QString("./") : packageFolder;
    const QString xmlFolder = PackageSubFolder(folder, a.xml);
    const QString settingsFolder = PackageSubFolder(folder, a.settings);
    const QString texturesFolder = PackageSubFolder(folder, a.textures);
    if (!IsPlainFileName(a.ppxml) || !IsPlainFileName(packageName) || xmlFolder.isEmpty() ||
        settingsFolder.isEmpty() || texturesFolder.isEmpty()) {
        r.result = SImportResult::Incompatible;
        return r;
    }

    // A package's own links are not copied.
    auto listFiles = [](const QString& dir, const char* pattern) {
        QStringList out;
        for (const QFileInfo& info : QDir(dir).entryInfoList({pattern}, QDir::Files, QDir::Name))
            if (!info.isSymLink()) out.append(info.fileName());
        return out;
    };
    const QStringList presets = listFiles(settingsFolder, "*.ini");
    const QStringList textures = listFiles(texturesFolder, "*.dat");

    // The destination folders: created when missing, and each must be the
    // real folder below the per-user folder (no link) before anything is
    // removed or copied.
    const QString addons = AddonsDir(userFolder);
    QDir().mkpath(userFolder);
    QDir().mkdir(addons);
    QDir().mkdir(addons + "xml/");
    if (!presets.isEmpty()) QDir().mkdir(addons + "settings/");
    if (!textures.isEmpty()) QDir().mkdir(addons + "textures/");
    if (!IsOwnFolder(userFolder, "Addons") || !IsOwnFolder(userFolder, "Addons/xml") ||
        (!presets.isEmpty() && !IsOwnFolder(userFolder, "Addons/settings")) ||
        (!textures.isEmpty() && !IsOwnFolder(userFolder, "Addons/textures"))) {
        r.result = SImportResult::Incompatible;
        return r;
    }

    // The index names each file relative to the add-on folder.
    QStringList installed;
    auto copy = [&](const QString& source, const QString& entry) {
        const QString destination = addons + entry;
        QFile::remove(destination);
        const QFileInfo info(source);
        // Only regular files of a sane size are copied: the largest texture
        // file is under 12 MB, so a huge (or sparse) file is refused.
        const bool ok = info.isFile() && !info.isSymLink() && info.size() <= kMaxInstalledFileBytes &&
                        QFile::copy(source, destination);
        if (!ok) r.failed.append(destination);
        installed.append(entry);
    };
    copy(packageFolder + packageName, packageName);
    copy(xmlFolder + a.ppxml, "xml/" + a.ppxml);
    const int firstPreset = int(installed.size());
    for (const QString& f : presets) copy(settingsFolder + f, "settings/" + f);
    const int firstTexture = int(installed.size());
    for (const QString& f : textures) copy(texturesFolder + f, "textures/" + f);

    {
        QSettings index(addons + packageName.left(packageName.lastIndexOf('.')) + ".ini", QSettings::IniFormat);
        index.setValue("Amount", int(installed.size()));
        for (int k = 0; k < int(installed.size()); ++k) {
            index.setValue(QString::asprintf("name%d", k), installed[k]);
            index.setValue(QString::asprintf("size%d", k), FileSize(addons + installed[k]));
            index.setValue(QString::asprintf("remove%d", k), k < 2);
            index.setValue(QString::asprintf("checksize%d", k), !(k >= firstPreset && k < firstTexture));
        }
        index.sync();
    }
    r.result = r.failed.isEmpty() ? SImportResult::Imported : SImportResult::CopyFailed;
    return r;
}

SImportResult InstallOnce(const QString& userFolder, const QString& packagePath)
{
    SImportResult r;
    const QFileInfo package(packagePath);
    if (!package.isFile()) return r;
    QDir().mkpath(userFolder);
    QSettings mark(userFolder + "addons.ini", QSettings::IniFormat);
    const QString key = "installed/" + package.fileName();
    if (mark.value(key).toBool()) return r;
    r = Import(userFolder, packagePath);
    if (r.result != SImportResult::CopyFailed) {
        mark.setValue(key, true);
        mark.sync();
    }
    return r;
}

bool Remove(const QString& userFolder, const QString& fileName)
{
    if (!IsPlainFileName(fileName)) return false;
    const QString addons = AddonsDir(userFolder);
    const QString indexPath = addons + fileName.left(fileName.lastIndexOf('.')) + ".ini";
    if (!QFileInfo(indexPath).isFile()) return false;
    const QString addonsCanonical = ExpectedCanonical(userFolder, "Addons");
    if (addonsCanonical.isEmpty() || !IsOwnFolder(userFolder, "Addons")) return false;
    {
        QSettings index(indexPath, QSettings::IniFormat);
        const int entries = IndexEntries(index);
        if (entries <= 0) return false;
        for (int k = 0; k < entries; ++k) {
            if (!index.value(QString::asprintf("remove%d", k)).toBool()) continue;
            const QString path = IndexedPath(addons, IndexName(index, k));
            if (path.isEmpty()) continue;
            // Only a file or a link (never what it points to) that lies
            // directly in the add-on folder or its catalogue folder.
            const QFileInfo info(path);
            if (!info.isSymLink() && !info.isFile()) continue;
            const QString parent = CanonicalParent(path);
            if (parent != addonsCanonical && parent != addonsCanonical + "/xml") continue;
            QFile::remove(path);
        }
    }
    QFile::remove(indexPath);
    return true;
}

void CleanupFiles(const QString& userFolder, std::ostream& log)
{
    const QString A = AddonsDir(userFolder);
    const QString T = A + "textures/";
    const QString P = A + "settings/";
    const QString X = A + "xml/";
    const bool ownAddons = IsOwnFolder(userFolder, "Addons");
    const QStringList indexFiles = ownAddons ? QDir(A).entryList({"*.ini"}, QDir::Files, QDir::Name) : QStringList();

    // A linked texture or preset folder is never searched: its files are not ours.
    QStringList candidates;
    if (ownAddons) {
        for (const auto& [sub, dir] : {std::pair{QString("Addons/textures"), T}, std::pair{QString("Addons/settings"), P}}) {
            if (!IsOwnFolder(userFolder, sub)) continue;
            for (const QString& f : QDir(dir).entryList({"*.*"}, QDir::Files, QDir::Name)) candidates.append(dir + f);
        }
    }
    log << "Removing unused Addon files..." << std::endl;
    // A file is unused only when every index could be read whole: an index
    // that cannot may list any of them, so nothing is deleted then.
    for (const QString& name : indexFiles) {
        QSettings index(A + name, QSettings::IniFormat);
        const std::optional<QStringList> listed = IndexedFiles(A, index);
        if (!listed) {
            log << " Damaged index " << (A + name).toStdString() << ": no file removed" << std::endl;
            candidates.clear();
            break;
        }
        for (const QString& path : *listed) candidates.removeAll(path);
    }
    for (const QString& c : candidates) {
        log << " Removing: " << c.toStdString() << std::endl;
        QFile::remove(c);
    }
    log << "Removing unused Addon directories..." << std::endl;
    const std::pair<QString, QString> folders[] = {
        {"Addons/textures", T}, {"Addons/settings", P}, {"Addons/xml", X}, {"Addons", A}};
    for (const auto& [sub, dir] : folders) {
        const QFileInfo info(dir);
        // A linked folder is left alone.
        if ((info.exists() || info.isSymLink()) && !IsOwnFolder(userFolder, sub)) continue;
        if (QDir(dir).entryList({"*.*"}, QDir::Files).isEmpty()) {
            QDir().rmdir(dir);
            log << dir.toStdString() << std::endl;
        }
    }
    log << kUnderline << std::endl;
}

}  // namespace Addons
