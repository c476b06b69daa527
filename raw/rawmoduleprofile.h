// Camera profiles of the RAW adjust dialog: one INI file per profile in the
// user's profile folder, a header (version, name, file-name digest) and the
// values. A profile whose digest does not match its file name was renamed or
// made by hand and is not offered.
#pragma once

#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include "rawmoduledata.h"

struct CRawModuleProfile {
    static constexpr const char* pcPROFILE_DIR_NAME = "Camera Profiles";

    QString strFileName;  // inside the profile folder, with extension
    SRawModuleData Data;

    CRawModuleProfile() { Clr(); }
    void Clr();
    bool IsSet() const;
    // Writes the profile to its file (temporary name, then renamed into
    // place). False, logged, when the write failed; false without a log
    // when the profile is not set.
    bool Store() const;
    // The profile folder, with a trailing slash.
    static QString GetDirName();
};

// The valid profiles of the folder and the series' own profile, without any
// widget: the profile row of the dialog shows and edits this list.
class CRawModuleProfileList {
public:
    static constexpr const char* pcPROFILE_EXTENSION = ".prf";
    // Mixed into every file-name digest; profiles are accepted only by
    // programs that use the same text.
    static constexpr const char* pcFILENAME_SALT = "QrbCam#1";

    // Reads every profile file of the folder, keeps the valid ones in the
    // folder's listing order and creates the series' own profile `seriesName`
    // from `defaults` when none has that name. An invalid file of that name
    // is moved aside to "<name>.prf.bak" before the new one is written. An
    // empty name, or one that is no plain file name, creates nothing.
    void Init(const QString& seriesName, const SRawModuleData& defaults);

    int Count() const { return static_cast<int>(m_Profiles.size()); }
    const CRawModuleProfile& At(int i) const { return m_Profiles[i]; }
    // Index of the first profile with exactly this name, or -1.
    int FindProfile(const QString& name) const;
    // Index of the series' own profile, or -1.
    int SeriesProfile() const { return m_iSeriesProfile; }
    // The profile names, sorted (plain, case-sensitive string order).
    QStringList SortedNames() const;

    // `profile` takes the working set (all fields) and is written; the
    // listed profile of the same name becomes a copy of it. False when the
    // profile has no name or its file could not be written.
    bool SaveProfile(CRawModuleProfile& profile, const SRawModuleData& working);

    // MD5 of the file name's UTF-8 bytes followed by the salt, 32 lowercase
    // hexadecimal digits.
    static QString HashFilename(const QString& fileName);
    // A name that can be used as a profile file name inside the folder.
    static bool IsUsableName(const QString& name);

private:
    QVarLengthArray<CRawModuleProfile, 256> m_Profiles;
    int m_iSeriesProfile = -1;
};
