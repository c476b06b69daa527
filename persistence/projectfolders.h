// Paths of a project and the folder utilities the project code relies on.
// None of them follows a symbolic link: a link inside a folder is removed or
// skipped as a link, the file or folder it points to is never touched.
#pragma once

#include <QString>

struct SProjectPaths {
    QString folder;     // up to the last "/", without it
    QString fileName;   // after the last "/"
    QString baseName;   // file name up to its last "."
    QString dataFolder; // folder + "/" + base name + ".data"

    static SProjectPaths FromProjectPath(const QString& projectPath);
};

namespace ProjectFolders {

// Recursive copy: folders first (created with their parents), then files.
// Keeps going after a failed entry; true when nothing failed. A missing
// source returns false and creates nothing. Links are skipped (a failure).
bool CopyDir(const QString& source, const QString& destination, bool overwrite);

// Recursive removal; true when the folder is gone or never existed. Stops at
// the first entry that cannot be removed. A link is removed as a link.
bool RemoveDir(const QString& path);

// RemoveDir for a folder of many large files: its files are removed side by
// side first (links as links), then the folders.
bool RemoveTree(const QString& path);

// Mirrors `source` into the new folder `destination` with hard links of its
// files (copies where a link cannot be made). Links in the source are skipped.
bool LinkTree(const QString& source, const QString& destination);

// Flushes every file of the tree and the folders themselves to disk.
bool SyncTree(const QString& path);

// Flushes one file or folder to disk.
bool SyncPath(const QString& path);

// A rename that reaches the disk: the parent folder is flushed afterwards.
bool DurableRename(const QString& from, const QString& to);

// Called before every flush and every rename that SyncPath, SyncTree and
// DurableRename make, on whichever thread makes it; null (the default) for
// none. A test slows a save's steps down with it, so that another process
// meets the moments between them.
void SetStepHook(void (*hook)());

} // namespace ProjectFolders
