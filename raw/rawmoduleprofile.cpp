/*
 * Loads, creates and saves profiles as INI files in one folder under the user's home directory.
 * Init() fills the list from that folder and settles which entry belongs to the series; the
 * search, the sorted names and SaveProfile() then work on the list it built. A profile is tied to
 * its file name through the digest from HashFilename(), which is checked on reading and stored in
 * a new profile. Writing goes through CRawModuleProfile::Store(), which builds a temporary file
 * first and replaces the final one only after that succeeded.
 */
#include "rawmoduleprofile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdio>

#include "QZ_Global.h"

void CRawModuleProfile::Clr()
{
    strFileName = QString::fromLatin1(Helper::pcEMPTY);
    Data.Clr();
}

bool CRawModuleProfile::IsSet() const { return strFileName != QLatin1String(Helper::pcEMPTY); }

QString CRawModuleProfile::GetDirName()
{
    return QDir::homePath() + "/Quorbel Series/" + QString::fromLatin1(pcPROFILE_DIR_NAME) + "/";
}

bool CRawModuleProfile::Store() const
{
    if (strFileName.isEmpty() || !IsSet())
        return false;
    const QString dir = GetDirName();
    const QString path = dir + strFileName;
    // Same folder as the final file, so the rename stays within one file system. With the ".prf"
    // names given by Init(), a leftover ends in ".prf.tmp" and does not match its "*.prf" filter.
    const QString temp = path + ".tmp";
    bool ok = QDir().mkpath(dir);
    if (ok) {
        // QSettings reads an existing file first, so keys left by an interrupted write would end
        // up in the new profile.
        QFile::remove(temp);
        QSettings settings(temp, QSettings::IniFormat);
        Data.Store(settings);
        // Forces the write now, so that status() reports its result before the rename.
        settings.sync();
        ok = settings.status() == QSettings::NoError && QFile::exists(temp);
    }
    // rename() replaces the old file in one step.
    if (ok)
        ok = std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        QFile::remove(temp);
        GUI::LogLine("CRawModuleProfile::Store() -> \"" + path + "\" could not be written.");
    }
    return ok;
}

QString CRawModuleProfileList::HashFilename(const QString& fileName)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(fileName.toUtf8());
    hash.addData(QByteArray(pcFILENAME_SALT));
    return QString::fromLatin1(hash.result().toHex());
}

bool CRawModuleProfileList::IsUsableName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." &&
           name != "..";
}

void CRawModuleProfileList::Init(const QString& seriesName, const SRawModuleData& defaults)
{
    m_Profiles.clear();
    m_iSeriesProfile = -1;
    const QString dir = CRawModuleProfile::GetDirName();
    const QString ext = QString::fromLatin1(pcPROFILE_EXTENSION);
    const QStringList files = QDir(dir).entryList({"*" + ext}, QDir::Files, QDir::Unsorted);
    bool ownFileInvalid = false;
    for (const QString& file : files) {
        CRawModuleProfile profile;
        const QSettings settings(dir + file, QSettings::IniFormat);
        profile.Data.Restore(settings, defaults);
        if (profile.Data.IsValid(HashFilename(file))) {
            profile.strFileName = file;
            m_Profiles.append(profile);
        } else {
            GUI::LogLine("Profile isn't valid: " + file);
            if (file == seriesName + ext)
                ownFileInvalid = true;
        }
    }

    if (!IsUsableName(seriesName)) {
        GUI::LogLine("CRawModuleProfileList::Init() -> no profile for the series name \"" + seriesName + "\".");
        return;
    }
    m_iSeriesProfile = FindProfile(seriesName);
    if (m_iSeriesProfile >= 0)
        return;

    const QString file = seriesName + ext;
    if (ownFileInvalid) {
        // Keep what the user had: the new profile would overwrite it.
        const QString backup = dir + file + ".bak";
        // QFile::rename() does not overwrite, so an older backup has to go first; one backup per
        // name is kept.
        QFile::remove(backup);
        if (QFile::rename(dir + file, backup))
            GUI::LogLine("Profile \"" + file + "\" moved aside to \"" + file + ".bak\".");
        else
            GUI::LogLine("Profile \"" + file + "\" could not be moved aside.");
    }
    CRawModuleProfile profile;
    profile.strFileName = file;
    profile.Data = defaults;
    profile.Data.strName = seriesName;
    profile.Data.strHash = HashFilename(file);
    profile.Store();
    // Listed even when Store() failed, so the series still has its entry.
    m_Profiles.append(profile);
    m_iSeriesProfile = Count() - 1;
}

int CRawModuleProfileList::FindProfile(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_Profiles[i].Data.strName == name)
            return i;
    return -1;
}

// A position in this list is no index into m_Profiles; FindProfile() turns a chosen name back into
// one.
QStringList CRawModuleProfileList::SortedNames() const
{
    QStringList names;
    for (const CRawModuleProfile& p : m_Profiles)
        names.append(p.Data.strName);
    std::sort(names.begin(), names.end());
    return names;
}

bool CRawModuleProfileList::SaveProfile(CRawModuleProfile& profile, const SRawModuleData& working)
{
    if (!profile.IsSet() || !IsUsableName(working.strName) || working.strName == QLatin1String(Helper::pcEMPTY)) {
        GUI::LogLine("CRawModuleProfileList::SaveProfile() -> a profile without a name is not saved.");
        return false;
    }
    profile.Data = working;
    const bool ok = profile.Store();
    // Looked up by the name just taken from `working`; a name that is not listed leaves the list
    // unchanged, even if the file was written.
    const int i = FindProfile(profile.Data.strName);
    if (i >= 0)
        m_Profiles[i] = profile;
    return ok;
}
