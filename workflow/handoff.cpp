/*
 * Finds sibling programs from their ini files and works out the names, folders and temporary space
 * for handing a picture to one of them. Outside text passes through SafeFileName before
 * ComposeName joins it, and a suggested source folder is used only after OriginalFolder has
 * checked it against the disk. TargetPath joins its parts without adding a separator, which is why
 * the folder functions return a trailing slash. The functions share no state apart from the
 * temporary folder on disk.
 */
#include "handoff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>
#include <unistd.h>

namespace HandOff {

// ---- siblings -----------------------------------------------------------------------------------

QList<SSibling> DiscoverSiblings(const QString& folder)
{
    QList<SSibling> all;
    const QDir dir(folder);
    // Sorting by name here fixes the order of entries with equal family and version, because the
    // passes below keep the order of this list.
    for (const QFileInfo& info : dir.entryInfoList({"*.ini"}, QDir::Files, QDir::Name)) {
        QSettings ini(info.filePath(), QSettings::IniFormat);
        SSibling s;
        s.file = info.filePath();
        s.path = ini.value("Path").toString();
        s.displayName = ini.value("Display_Name").toString();
        s.application = ini.value("Application").toString();
        s.family = ini.value("Version_Family", 0).toInt();
        s.version = ini.value("Version_Version", 0).toInt();
        all << s;
    }
    int largestFamily = 0;
    for (const SSibling& s : all) largestFamily = qMax(largestFamily, s.family);
    QList<SSibling> listed;
    for (int f = 0; f <= largestFamily; ++f) {
        // Versions outside 0 to 4 and negative families are never reached and so stay unlisted. An
        // ini file without version keys counts as family 0, version 0.
        for (int v = 4; v >= 0; --v) {
            if (f == 0 && v == 3) continue;  // this program's own entry
            for (const SSibling& s : all) {
                if (s.family != f || s.version != v) continue;
                if (!QFileInfo::exists(s.path + "/" + s.displayName)) continue;
                listed << s;
            }
        }
    }
    return listed;
}

// ---- names and folders -------------------------------------------------------------------------------

QString ExtensionForSaveFormat(int index)
{
    switch (index) {
    case 0:
        return ".tif";
    case 1:
        return ".jpg";
    default:
        return ".tiff";
    }
}

QString SafeFileName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    // Dropping separators joins what they divided: "../a/b" becomes "..ab", which can no longer
    // leave its folder.
    for (const QChar c : name) {
        if (c == '/' || c == '\\' || c.category() == QChar::Other_Control) continue;
        out += c;
    }
    // A name made only of dots would climb out of its folder.
    if (out == "." || out == "..") out.clear();
    return out;
}

QString ComposeName(const QString& name, const QString& prefix, const QString& suffix)
{
    QString result = SafeFileName(name);
    const QString p = SafeFileName(prefix);
    const QString s = SafeFileName(suffix);
    if (!p.isEmpty()) result = p + "_" + result;
    if (!s.isEmpty()) result = result + "_" + s;
    return result;
}

QString FolderOf(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    const qsizetype slash = p.lastIndexOf('/');
    // Keeps the slash, so "a\b\c.tif" gives "a/b/".
    return slash < 0 ? QString() : p.left(slash + 1);
}

namespace {

bool inside(const QString& folder, const QString& root)
{
    // An empty root would turn into "/" below and match every absolute path.
    if (root.isEmpty()) return false;
    // The closing slash makes the prefix end at a folder boundary: "/home/ann" must not contain
    // "/home/annex".
    const QString r = root.endsWith('/') ? root : root + "/";
    return folder == root || folder.startsWith(r);
}

}  // namespace

QString OriginalFolder(const QString& importSourceFolder, const QString& masterPath)
{
    const QString masterFolder = FolderOf(masterPath);
    if (importSourceFolder.isEmpty()) return masterFolder;
    QString candidate = importSourceFolder;
    candidate.replace('\\', '/');
    while (candidate.size() > 1 && candidate.endsWith('/')) candidate.chop(1);
    const QFileInfo info(candidate);
    if (!QDir::isAbsolutePath(candidate) || !info.exists() || !info.isDir() || info.isSymLink())
        return masterFolder;
    const QString canonical = info.canonicalFilePath();
    // A symbolic link anywhere on the way, or "." and ".." steps, make the
    // written path differ from the real one.
    if (canonical.isEmpty() || canonical != candidate) return masterFolder;
    // Both roots are resolved as well, since the prefix test in inside() only works between
    // canonical paths. A master folder that does not exist resolves to an empty string, which
    // inside() rejects.
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    const QString masterCanonical =
        masterFolder.isEmpty() ? QString() : QFileInfo(masterFolder).canonicalFilePath();
    if (!inside(canonical, home) && !inside(canonical, masterCanonical)) return masterFolder;
    return canonical + "/";
}

QString TargetPath(const QString& folder, const QString& name, const QString& format, const QDateTime& now)
{
    QString path = folder + name + format;
    // exists() follows links and is false for a dangling one, so the link test is needed to keep
    // such a name from counting as free. Date and time fields are zero-padded: 07:08:09 ends the
    // name in "_070809".
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        const QDate d = now.date();
        const QTime t = now.time();
        path = folder + name +
               QString::asprintf("_%04d%02d%02d_%02d%02d%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                                 t.second()) +
               format;
    }
    return path;
}

QString TempFolderPath() { return QDir::tempPath() + "/HDRQuorbelExport-" + QString::number(::getuid()); }

QString PrepareTempFolder(QString* error, QStringList* removed)
{
    const QString folder = TempFolderPath();
    const QByteArray encoded = QFile::encodeName(folder);
    struct stat st {};
    // lstat describes the name itself, so a link planted there is seen as a link and not as the
    // folder it points to. After mkdir it runs again, because the type and owner checks below need
    // filled-in data.
    if (::lstat(encoded.constData(), &st) != 0) {
        if (::mkdir(encoded.constData(), 0700) != 0 || ::lstat(encoded.constData(), &st) != 0) {
            if (error) *error = "cannot create " + folder;
            return QString();
        }
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
        if (error) *error = folder + " is not a folder of its own";
        return QString();
    }
    if (st.st_uid != ::getuid()) {
        if (error) *error = folder + " belongs to another user";
        return QString();
    }
    if ((st.st_mode & 0777) != 0700) ::chmod(encoded.constData(), 0700);
    const QDir dir(folder);
    // The System flag also lists special files and broken links; the lstat test in the loop then
    // skips whatever is not a regular file.
    for (const QString& entry : dir.entryList({"*.ti*", "*.jp*"}, QDir::Files | QDir::System | QDir::Hidden)) {
        const QString path = folder + "/" + entry;
        struct stat fst {};
        if (::lstat(QFile::encodeName(path).constData(), &fst) != 0 || !S_ISREG(fst.st_mode)) continue;
        // A file that cannot be deleted is left out of the removed list and does not make the call
        // fail.
        if (::unlink(QFile::encodeName(path).constData()) == 0 && removed) *removed << path;
    }
    return folder + "/";
}

}  // namespace HandOff
