// The save dialog's formats and the remembered folder and format of
// "lastsaveformat.ini" in the per-user folder.
#pragma once

#include <QString>
#include <QStringList>

namespace SaveDialog {

// The nine filters of the save dialog, in dialog order, joined with ";;".
QString FilterList();
QStringList Filters();
// The "lastSavedFormat" value of the path's ending (case-sensitive), or -1.
int LastSavedFormatOfPath(const QString& path);
// The dialog filter stored under a "lastSavedFormat" value; empty above 8.
QString FilterOfLastSavedFormat(unsigned value);
// The ending the selected filter asks for: appended when the file name has
// no ending at all; put in place of an ending that belongs to another entry
// of the list when the user switched from the preselected filter to this one,
// or when this filter lists that ending among its patterns ("*.tif" of
// "TIFF 32-Bit"). An ending of the chosen entry or an unknown one is kept.
QString WithFilterEnding(const QString& path, const QString& selectedFilter,
                         const QString& preselectedFilter = QString());

// "lastsaveformat.ini" in the given per-user folder (ending in "/").
QString IniPath(const QString& userFolder);
QString PathFromFolderSettings(const QString& userFolder, const QString& key);
void PathToFolderSettings(const QString& userFolder, QString path, const QString& key, bool stripFileName);
// The folder a save dialog opens in: the configured folder, else the
// remembered one; with neither (a first save) the user's pictures folder when
// it exists, else the home folder, never the file system's root.
QString StartFolder(const QString& remembered, const QString& configured);
// The stored format: 1 without the file, 0 without the key.
unsigned ReadLastSavedFormat(const QString& userFolder);
void WriteLastSavedFormat(const QString& userFolder, unsigned value);

}  // namespace SaveDialog
