/*
 * Turns an identifier or a list of files into a program with arguments, runs it and waits for its
 * end. Start resolves the identifier through BuildCommand, while OpenWithDefault runs the commands
 * of BuildDefaultOpenCommands and stops at the first status other than 0. Both use the runner kept
 * in runnerSlot, or runProcess when that is empty.
 */
#include "ProgramLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ProgramLauncher {

namespace {

Runner& runnerSlot()
{
    static Runner runner;
    return runner;
}

int runProcess(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) return -2;
    // -1 waits without a time limit; the default would return after 30 seconds with the program
    // still running.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

QStringList applicationFolders()
{
    QStringList folders;
    // The user's own folder comes first, so FindDesktopEntry prefers its entry to a system-wide
    // one of the same name.
    const QString home = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
    folders << home + "/applications";
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = "/usr/local/share:/usr/share";
    for (const QString& d : dirs.split(':', Qt::SkipEmptyParts)) folders << d + "/applications";
    return folders;
}

}  // namespace

bool IsSafeIdentifier(const QString& identifier)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._/-]+$"));
    return pattern.match(identifier).hasMatch();
}

QString FindDesktopEntry(const QString& id)
{
    // An id is a bare file name here: a slash would lead out of the applications folders.
    if (!IsSafeIdentifier(id) || id.contains('/') || id.startsWith('.')) return QString();
    const QString file = id.endsWith(".desktop") ? id : id + ".desktop";
    for (const QString& folder : applicationFolders()) {
        const QFileInfo info(folder + "/" + file);
        if (info.isFile()) return info.absoluteFilePath();
    }
    return QString();
}

SCommand BuildCommand(const QString& identifier, const QStringList& files)
{
    SCommand command;
    if (!IsSafeIdentifier(identifier)) return command;
    if (identifier.startsWith('/')) {
        const QFileInfo info(identifier);
        // Directories usually carry the execute bit as well, hence the isFile() test.
        if (!info.isFile() || !info.isExecutable()) return command;
        command.valid = true;
        command.program = info.absoluteFilePath();
        command.arguments = files;
        return command;
    }
    const QString entry = FindDesktopEntry(identifier);
    if (entry.isEmpty()) return command;
    const QString gio = QStandardPaths::findExecutable("gio");
    command.valid = true;
    // Without gio the bare name stays in a valid command, so the caller sees a failed start (-2
    // from runProcess) and not the -3 of a refused identifier.
    command.program = gio.isEmpty() ? QStringLiteral("gio") : gio;
    command.arguments << "launch" << entry << files;
    return command;
}

void SetRunner(Runner runner) { runnerSlot() = std::move(runner); }

int Start(const QString& identifier, const QStringList& files)
{
    const SCommand command = BuildCommand(identifier, files);
    if (!command.valid) return -3;
    const Runner& runner = runnerSlot();
    return runner ? runner(command.program, command.arguments) : runProcess(command.program, command.arguments);
}

std::vector<SCommand> BuildDefaultOpenCommands(const QStringList& files)
{
    std::vector<SCommand> commands;
    if (files.isEmpty()) return commands;
    const QString gio = QStandardPaths::findExecutable("gio");
    const QString xdg = QStandardPaths::findExecutable("xdg-open");
    // gio takes all files in one call and xdg-open one at a time: three files give one command or
    // three.
    if (gio.isEmpty() && !xdg.isEmpty()) {
        for (const QString& file : files) commands.push_back({true, xdg, {file}});
        return commands;
    }
    commands.push_back({true, gio.isEmpty() ? QStringLiteral("gio") : gio, QStringList{"open"} + files});
    return commands;
}

int OpenWithDefault(const QStringList& files, QString* program)
{
    const std::vector<SCommand> commands = BuildDefaultOpenCommands(files);
    if (commands.empty()) return -3;
    const Runner& runner = runnerSlot();
    for (const SCommand& command : commands) {
        // Set before each run, so after a failure it names the program that failed.
        if (program) *program = command.program;
        const int status =
            runner ? runner(command.program, command.arguments) : runProcess(command.program, command.arguments);
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace ProgramLauncher
