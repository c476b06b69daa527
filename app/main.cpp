// Start-up and shut-down of the application, in a fixed order. The command
// line "-InitializeAndExit [-Lang_DE|-Lang_EN|-Lang_FR]" writes the hand-off
// and plug-in files (and the language) and returns without a window.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <iostream>
#include <memory>

#include "core/MP_calc.h"
#include "hdricons.h"
#include "hdrprogress.h"
#include "hdrprogresswindow.h"
#include "options.h"
#include "startup.h"

int main(int argc, char** argv)
{
    const double startTime = MP_UI_GetActualTime();
    const QString identifier = ApplicationIdentifier();
    const QString firstArgument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool commandLineMode = firstArgument == "-InitializeAndExit";

    // The command-line mode shows nothing: it needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (commandLineMode)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    WriteVersionIni();
    if (argc < 2 || commandLineMode)
        WritePluginIni();
    if (commandLineMode) {
        InitializeAndExitLocale(QCoreApplication::arguments().mid(1));
        app.reset();
        return 0;
    }

    StartLogging();
    std::cout << "Programm-ID: " << identifier.toStdString() << std::endl;
    std::cout << "Programm-Version: " << HDRQ_VERSION_MAJOR << "." << HDRQ_VERSION_MINOR << "."
              << HDRQ_VERSION_BUILD << std::endl;
    QDir::setCurrent(ExecutableFolder());

    COptions* options = COptions::getInstance();
    options->init();
    options->InstallTranslator();
    std::cout << std::endl;

    // The progress scopes of every long operation show their window.
    HDRIcons::InstallTheme();
    HDRProgressWindow::Install();
    HDRProgressThread::InstallEngineHandler();

    const int macVersionCode = 0;  // no macOS
    const QString osText = OperatingSystemText(macVersionCode);
    std::cout << osText.toStdString() << std::endl;
    std::cout << "QSysInfo::MacintoshVersion: " << macVersionCode << std::endl;

    InitEngine();
    FreeImage_SetOutputMessage(FreeImageErrorHandler);

    const QString fileToOpen;  // no file handed over by the desktop yet
    std::cout << "Argc: " << argc << " Argv: " << fileToOpen.toStdString() << std::endl;

    std::cout << QString(61, '_').toStdString() << std::endl;
    std::cout << "Starting..." << std::endl;
    StopLogging();
    std::printf("Startup-Time: %d ms\n", (int)MP_UI_CalcTimeDifference(startTime));
    std::fflush(stdout);

    // No window exists yet to keep the event loop running: it ends at once.
    QTimer::singleShot(0, app.get(), &QCoreApplication::quit);
    const int exitCode = app->exec();

    ReleaseAll();
    app.reset();
    return exitCode;
}
