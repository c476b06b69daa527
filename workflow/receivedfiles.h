// Files that reach the main window from outside: the grammar of a received
// message (a project, an import list, one image or several images written one
// after another with one separator character between them), the host
// plug-ins' import lists (".lif"), the classification of a drop and the RAW
// option groups that a received load switches off for its duration.
//
// Everything here is plain data work; the main window does the loading.
#pragma once

#include <QString>
#include <QStringList>

namespace ReceivedFiles {

// The image extensions a message is searched for, in this order.
const QStringList& ImageExtensions();

// The switch that makes the RAW development dialog available for one load.
inline constexpr const char* kRawDevelopmentSwitch = "-rawdevelopment ";
inline constexpr const char* kProjectExtension = ".hdrQuorbel";
inline constexpr const char* kImportListExtension = ".lif";
inline constexpr const char* kAddonExtension = ".qbaddon";

// The images a message names. Each extension of the list is tried in order
// on a lower-case copy; the first that ends the message and occurs once
// names one image, the first that occurs more than once names a series.
// Only the first match loads: a message is never split into several loads.
struct SImagePlan {
    enum EKind { eNone = 0, eSingle = 1, eSeries = 2 };
    EKind kind = eNone;
    QString extension;  // the extension that matched (lower case)
    QStringList paths;  // with "/" for "\"
};
SImagePlan PlanImages(const QString& message);

// One import list as read.
struct SImportList {
    QString sourceApplication;
    qint64 imageCount = 33;
    QString importPath;
    QString sourcePath;  // "SourcePath" as written ("NA" kept)
    QStringList images;  // ImportPath + "/" + name, in document order
    bool invalidToken = false;
};
// Reads an import list; a file that cannot be opened gives an empty list
// with the defaults, a parse error keeps what was read before it. The image
// number is read from the element name itself ("Image" and four digits), so
// a huge count costs nothing.
SImportList ReadImportList(const QString& path);
// Parses the text of an import list (as ReadImportList).
SImportList ParseImportList(const QString& text);

// The import source folder for an import list's "SourcePath": empty for
// "NA" or none, else the folder with "/" appended.
QString ImportSourceFolder(const QString& sourcePath);

// What a drop of local file paths does.
struct SDropPlan {
    enum EKind { eNothing = 0, eProject = 1, eAddon = 2, eFolder = 3, eImage = 4, eSeries = 5 };
    EKind kind = eNothing;
    QStringList paths;
};
SDropPlan PlanDrop(const QStringList& localPaths);

// The RAW development window's six checkable option groups (noise
// reduction, optimisation, white balance, colour space, alignment,
// de-ghosting, in this order) as a received load remembers, switches off and
// restores them.
struct IRawGroupTarget {
    virtual ~IRawGroupTarget() = default;
    virtual bool GroupChecked(int group) const = 0;
    virtual void SetGroupChecked(int group, bool checked) = 0;
};
struct SRawGroupStates {
    static constexpr int kGroups = 6;
    bool states[kGroups] = {};
    // On the window's group boxes.
    static SRawGroupStates Remember(const IRawGroupTarget& target);
    void Recover(IRawGroupTarget& target) const;
    static void DisableAll(IRawGroupTarget& target);
    // On the RAW development options themselves (a program without the window).
    static SRawGroupStates Remember();
    void Recover() const;
    static void DisableAll();
};

}  // namespace ReceivedFiles
