// Start-up and shut-down of the application: the small files that start-up
// writes (the hand-off file for sibling applications, "plugin.ini" for host
// plug-ins, "language.ini" in the command-line mode, the start-up log), the
// engine's initialisation with its calculation mode, and the order in which
// everything is taken down again. main() strings these together.
#pragma once

#include <FreeImage.h>

#include <QString>
#include <QStringList>

#include <fstream>
#include <iosfwd>

// Version numbers written into the hand-off file and the log.
constexpr int HDRQ_VERSION_FAMILY = 0;
constexpr int HDRQ_VERSION_VERSION = 3;
constexpr int HDRQ_VERSION_MAJOR = 4;
constexpr int HDRQ_VERSION_MINOR = 41;
constexpr int HDRQ_VERSION_BUILD = 2511;
// The edition index in the application identifier.
constexpr int HDRQ_EDITION_INDEX = 3;
// The most images a series takes (told to host plug-ins).
constexpr int HDRQ_MAX_IMAGES = 33;
// The largest single allocation of the CPU calculation mode (2^30 bytes).
constexpr double HDRQ_CPU_MAX_ALLOC = 1073741824.0;

// The log of the start-up period and the console buffer it replaces.
extern std::ofstream filestr;
extern std::streambuf* consolebuffer;

// "HDR_QUORBEL_4_3_" followed by the fixed eight-digit suffix.
QString ApplicationIdentifier();
// The folder of the running executable.
QString ExecutableFolder();
// The per-user folder with a trailing "/".
QString PerUserFolder();

// The hand-off file "Quorbel Series/HDR Quorbel 4 Pro.ini" in the home
// directory: path, display name and identifier of the installation's
// property list ("info.plist" in the installation folder, read as INI; each
// written only when present) and the version numbers. False when it could
// not be written.
bool WriteVersionIni();
// "plugin.ini" in the per-user folder: the executable folder and the
// largest image count.
bool WritePluginIni();
// The locale a language argument of the command-line mode names
// ("-Lang_DE" de_DE, "-Lang_EN" en_GB, "-Lang_FR" fr_FR); empty for anything
// else.
QString LocaleFromLanguageArgument(const QString& argument);
// The command-line mode after the hand-off and plug-in files: stores the
// locale named by the argument after "-InitializeAndExit" (if any) in
// "language.ini". args holds the program's arguments without the program.
void InitializeAndExitLocale(const QStringList& args);

// Makes "startup.log" in the per-user folder (truncated) the standard output
// stream's buffer; when it cannot be opened the stream is marked failed and
// the lines of the logging period are lost.
void StartLogging();
// Puts the console buffer back and closes the log (no-op when not logging).
void StopLogging();

// FreeImage's message callback: the format and the message, framed by
// "***", on the console (not in the start-up log):
// "\n*** " [name " Format\n"] message "\n ***\n".
void FreeImageErrorHandler(FREE_IMAGE_FORMAT fif, char const* message);
// Not needed on this platform; kept for the start-up's shape.
void RegisterProjectExtension();

// The operating-system text of the log: the macOS release name by version
// code (none here, code 0) followed by " (x64 Client)".
QString OperatingSystemText(int macVersionCode);

// Engine start: MP_UI_Init with the installation's texture folder and the
// ideal thread count, the CPU calculation mode with its largest allocation,
// no OpenCL device, every kernel forced to the CPU; logs each step.
void InitEngine();
// Shut-down in order: engine, language, kernel launcher, global state.
void ReleaseAll();

// The files named on the command line as one start message: each made
// absolute against the folder the program was started in, joined by one
// blank.
QString StartMessageFromArguments(const QStringList& args, const QString& currentFolder);
// The first-start page of "link_hdr.ini" ("openbrowserpage"): opened on the
// first two starts counted in "oem.ini" ("loaded"), the count kept after;
// only http and https addresses are opened. True when it was opened.
bool OpenFirstStartPage();
