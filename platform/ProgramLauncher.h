// Starting other applications with files to open. The desktop's own
// launcher ("open" with a bundle identifier) does not exist here: an
// identifier is either an absolute executable, started directly with the
// files as its arguments, or a desktop-entry id, started through
// "gio launch <entry file> <files...>". Nothing ever goes through a shell,
// so identifiers and file names from settings, hand-off files or images are
// passed on as exact arguments and can never become a command.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ProgramLauncher {

// Only these characters may form an identifier; anything else (blanks,
// quotes, "$", ";", backticks...) is refused before a program is looked up.
bool IsSafeIdentifier(const QString& identifier);

// What would be run for an identifier and files: program and argument list.
// valid is false for an identifier that is refused or names nothing that
// can be started.
struct SCommand {
    bool valid = false;
    QString program;
    QStringList arguments;
};
SCommand BuildCommand(const QString& identifier, const QStringList& files);

// The desktop entry file of an id ("gimp" or "gimp.desktop"), searched in
// the applications folders of XDG_DATA_HOME and XDG_DATA_DIRS; empty when
// there is none.
QString FindDesktopEntry(const QString& id);

// Runs a program with an argument list and waits for it: its exit status,
// -2 when it could not be started, -1 when it crashed. Tests replace the
// runner; an empty runner restores QProcess.
using Runner = std::function<int(const QString& program, const QStringList& arguments)>;
void SetRunner(Runner runner);

// Builds the command and runs it: 0 when the program ended with status 0;
// non-zero for a refused identifier (-3) or a failed start or status.
int Start(const QString& identifier, const QStringList& files);

// The desktop's default application for each file's type, when no program
// is configured: "gio open <files...>", or, without gio, "xdg-open <file>"
// once per file (with neither installed, "gio", whose start then fails).
std::vector<SCommand> BuildDefaultOpenCommands(const QStringList& files);
// Runs them: 0 when every one ended with status 0, else the first failure.
// `program` receives the program that was asked (for the warning).
int OpenWithDefault(const QStringList& files, QString* program = nullptr);

}  // namespace ProgramLauncher
