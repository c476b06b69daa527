/*
 * Carries out the single steps of start-up and shut-down: writing INI files, redirecting the log,
 * starting and releasing the engine, and reading arguments. The functions that record the
 * program's folder need a QCoreApplication first, or they note the current folder instead.
 * StartLogging() and StopLogging() form a pair around two globals. The redirection swaps only the
 * buffer of std::cout, so std::printf output still reaches the console while logging.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <cstdio>
#include <iostream>

#include "InstallPaths.h"
#include "core/MP_calc.h"
#include "core/MP_init.h"
#include "globalstate.h"
#include "openclmanager.h"
#include "options.h"
#include "QZ_Global.h"

#include <QUrl>

std::ofstream filestr;
// Non-null from StartLogging() to StopLogging(), even if the log file could not be opened;
// StopLogging() relies on this to know that there is something to undo.
std::streambuf* consolebuffer = nullptr;

namespace {

// The identifier's suffix: fixed, eight upper-case hexadecimal digits.
constexpr const char* kIdentifierSuffix = "5A1C0B7E";
constexpr const char* kProductFolder = "HDR Quorbel 4 Pro";

// Writes the settings and reports whether they reached the disk. QSettings
// writes through a temporary file renamed into place.
bool SyncSettings(QSettings& settings)
{
    // Write errors show up in status() only after the pending values have been written, so sync()
    // must come first.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace

QString ApplicationIdentifier()
{
    return QString("HDR_QUORBEL_%1_%2_").arg(HDRQ_VERSION_MAJOR).arg(HDRQ_EDITION_INDEX) + kIdentifierSuffix;
}

QString ExecutableFolder()
{
    // applicationDirPath() needs an application object; before one exists the current folder
    // stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString PerUserFolder() { return InstallPaths::userDir() + "/"; }

bool WriteVersionIni()
{
    const QString folder = InstallPaths::seriesDir() + "/";
    QDir().mkpath(folder);
    // The installation's property list: display name and identifier, both
    // optional.
    const QString plist = InstallPaths::appDir() + "/info.plist";
    QString displayName, identifier;
    if (QFileInfo::exists(plist)) {
        QSettings properties(plist, QSettings::IniFormat);
        displayName = properties.value("CFBundleDisplayName").toString();
        identifier = properties.value("CFBundleIdentifier").toString();
    }

    QSettings ini(folder + kProductFolder + ".ini", QSettings::IniFormat);
    // Old keys are dropped first, so a display name or identifier from an earlier run does not
    // linger when the property list no longer supplies it.
    ini.clear();
    ini.setValue("Path", ExecutableFolder());
    if (!displayName.isEmpty())
        ini.setValue("Display_Name", displayName);
    if (!identifier.isEmpty())
        ini.setValue("Application", identifier);
    ini.setValue("Version_Family", HDRQ_VERSION_FAMILY);
    ini.setValue("Version_Version", HDRQ_VERSION_VERSION);
    ini.setValue("Version_Major", HDRQ_VERSION_MAJOR);
    ini.setValue("Version_Minor", HDRQ_VERSION_MINOR);
    ini.setValue("Version_Build", HDRQ_VERSION_BUILD);
    return SyncSettings(ini);
}

bool WritePluginIni()
{
    QDir().mkpath(PerUserFolder());
    QSettings ini(PerUserFolder() + "plugin.ini", QSettings::IniFormat);
    // There is no clear() here, unlike in the hand-off file: other keys already in "plugin.ini"
    // survive.
    ini.setValue("ApplicationPath", ExecutableFolder());
    ini.setValue("MaxImages", HDRQ_MAX_IMAGES);
    return SyncSettings(ini);
}

QString LocaleFromLanguageArgument(const QString& argument)
{
    if (argument == "-Lang_DE")
        return "de_DE";
    if (argument == "-Lang_EN")
        return "en_GB";
    if (argument == "-Lang_FR")
        return "fr_FR";
    return QString();
}

void InitializeAndExitLocale(const QStringList& args)
{
    // Index 0 is "-InitializeAndExit" itself, so {"-InitializeAndExit", "-Lang_FR"} yields
    // "fr_FR". An absent or unknown language leaves the stored one untouched.
    const QString locale = args.size() > 1 ? LocaleFromLanguageArgument(args.at(1)) : QString();
    if (locale.isEmpty())
        return;
    // The language singleton writes "language.ini" in its own format; it is
    // created only for this and goes again at once.
    const bool existed = COptions::getInstancePtr() != nullptr;
    COptions::getInstance()->SetLocale(locale);
    // An instance that was there before the call stays alive for its other users.
    if (!existed)
        COptions::destroy();
}

void StartLogging()
{
    // A second call while the log is open would save the log's own buffer as the console buffer,
    // and StopLogging() could no longer restore the console.
    if (filestr.is_open())
        return;
    consolebuffer = std::cout.rdbuf();
    QDir().mkpath(PerUserFolder());
    filestr.open(QFile::encodeName(PerUserFolder() + "startup.log").constData(), std::ios::out | std::ios::trunc);
    if (filestr.is_open()) {
        std::cout.rdbuf(filestr.rdbuf());
    } else {
        // With failbit set, insertions into std::cout are dropped instead of reaching the console,
        // until StopLogging() resets the state.
        std::cout.setstate(std::ios::failbit);
    }
}

void StopLogging()
{
    if (!consolebuffer)
        return;
    std::cout.flush();
    // The console buffer goes back before the file is closed, so std::cout is never left pointing
    // at a closed log.
    std::cout.rdbuf(consolebuffer);
    std::cout.clear();
    consolebuffer = nullptr;
    if (filestr.is_open())
        filestr.close();
    filestr.clear();
}

void FreeImageErrorHandler(FREE_IMAGE_FORMAT fif, char const* message)
{
    std::printf("\n*** ");
    if (fif != FIF_UNKNOWN) {
        const char* format = FreeImage_GetFormatFromFIF(fif);
        std::printf("%s Format\n", format ? format : "");
    }
    // Null is replaced by an empty string here and for the format name, because passing null to %s
    // is undefined.
    std::printf("%s\n", message ? message : "");
    std::printf(" ***\n");
    std::fflush(stdout);
}

void RegisterProjectExtension() {}

QString OperatingSystemText(int macVersionCode)
{
    static const char* const kNames[] = {"MacOS 10.0 (Cheetah)",      "MacOS 10.1 (Puma)",
                                         "MacOS 10.2 (Jaguar)",       "MacOS 10.3 (Panther)",
                                         "MacOS 10.4 (Tiger)",        "MacOS 10.5 (Leopard)",
                                         "MacOS 10.6 (SnowLeopard)",  "MacOS 10.7 (Lion)",
                                         "MacOS 10.8 (MountainLion)", "MacOS 10.9 (Mavericks)"};
    QString text;
    // Codes 2 to 11 select the ten names: 2 gives index 0 (Cheetah), 11 gives index 9 (Mavericks).
    // For other codes the result is just " (x64 Client)", leading blank included.
    if (macVersionCode >= 2 && macVersionCode <= 11)
        text = kNames[macVersionCode - 2];
    return text + " (x64 Client)";
}

void InitEngine()
{
    const QString rule(61, '_');
    // Held in a named variable so that the pointer passed to MP_UI_Init stays valid throughout the
    // call.
    const QByteArray textures = QFile::encodeName(InstallPaths::folder("textures") + "/");
    MP_UI_Init(textures.constData(), QThread::idealThreadCount());
    std::cout << "Setting IdealThreadCount: " << MP_UI_GetIdealThreadCount() << std::endl;

    std::cout << rule.toStdString() << std::endl;
    std::cout << "Checking availability of calculation methods" << std::endl;
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_CPU, HDRQ_CPU_MAX_ALLOC);
    std::cout << "CPU -> possible maximum picture size: " << MP_UI_GetMegapixelMaxMemAllocSize(MP_CALCMODE_CPU)
              << " Megapixel" << std::endl;
    // The OpenCL path is not initialised: no device mode is available.
    std::cout << "OpenCLCheck.exe = " << 0 << std::endl;
    std::cout << "siErrorFlag: " << -1 << std::endl;
    std::cout << "OpenCL init failed" << std::endl;
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OCL_CPU, 0.0);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OCL_GPU, 0.0);
    std::cout << "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)" << std::endl;
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    std::cout << rule.toStdString() << std::endl;
    std::cout << "OpenCL initialisation finished" << std::endl;
}

void ReleaseAll()
{
    // main() destroys the window only after this function, so the window's destructor runs when
    // these releases have already happened.
    MP_UI_Release();
    COptions::destroy();
    OpenCLManager::destroy();
    CGlobalState::DeleteInstance();
}

QString StartMessageFromArguments(const QStringList& args, const QString& currentFolder)
{
    QStringList files;
    for (const QString& a : args) {
        // An empty argument would otherwise resolve to the current folder itself.
        if (a.isEmpty()) continue;
        // Absolute paths keep their place; with the folder "/home/a", "../b/x.tif" becomes
        // "/home/b/x.tif".
        files.append(QDir::cleanPath(QDir(currentFolder).absoluteFilePath(a)));
    }
    return files.join(' ');
}

bool OpenFirstStartPage()
{
    const QString links = InstallPaths::folder("settings") + "/link_hdr.ini";
    // Both early returns come before the counter is touched, so starts without a configured page
    // are not counted.
    if (!QFileInfo::exists(links)) return false;
    const QString page = QSettings(links, QSettings::IniFormat).value("openbrowserpage").toString();
    if (page.isEmpty()) return false;
    const QString counterFile = PerUserFolder() + "oem.ini";
    QDir().mkpath(PerUserFolder());
    bool skip = false;
    {
        // Checked before the counter is written, since QSettings creates the file. The enclosing
        // block ends the life of counter, which stores the new count before a browser is asked
        // for.
        const bool existed = QFileInfo::exists(counterFile);
        QSettings counter(counterFile, QSettings::IniFormat);
        if (existed) {
            const unsigned n = counter.value("loaded").toUInt() + 1;
            counter.setValue("loaded", n);
            // The first start stores 1 and goes on; the second has n = 2 and still opens the page;
            // the third has n = 3 and skips it.
            skip = n > 2;
        } else {
            counter.setValue("loaded", 1u);
        }
    }
    if (skip) return false;
    // An installation file decides the address: only web pages are opened.
    const QUrl url(page);
    // QUrl keeps schemes in lower case, so an upper-case "HTTPS" in the file passes too. A refused
    // address has still used up a counted start.
    if (url.scheme() != "http" && url.scheme() != "https") return false;
    return GUI::OpenExternalUrl(url);
}
