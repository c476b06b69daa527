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
// The path with the ending of the format it is written in: an ending the
// selected filter lists gives the filter's format ("x.tif" under
// "TIFF 32-Bit" becomes "x.tif32"); the ending of another format of the list
// chooses that format ("x.exr" stays under any filter); endings are matched
// without regard to case and written as the list spells them. The ending of
// another picture type is kept (the save refuses it by name); without any
// (none, or a dot inside the name) the filter's ending is appended.
// An empty path or a filter not in the list leaves the path as it is.
QString WithFilterEnding(const QString& path, const QString& selectedFilter);

// The first ending a filter lists (".tiff" of "TIFF 16-Bit (*.tiff)"); empty
// for a filter without one. A dialog's proposal carries it, since the dialog
// replaces the text after the name's last dot when the user changes the type.
QString FirstEnding(const QString& filter);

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
