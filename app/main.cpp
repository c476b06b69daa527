// Start-up and shut-down of the application, in a fixed order. The command
// line "-InitializeAndExit [-Lang_DE|-Lang_EN|-Lang_FR]" writes the hand-off
// and plug-in files (and the language) and returns without a window; any
// other arguments are image or project files to open.
#include <QAbstractButton>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSplashScreen>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>

#include "InstallPaths.h"
#include "QZ_Global.h"
#include "core/MP_calc.h"
#include "hdrapplication.h"
#include "resultimagewriter.h"
#include "hdricons.h"
#include "hdrmainwindow.h"
#include "hdrdialogs.h"
#include "hdrprogress.h"
#include "hdrprogresswindow.h"
#include "hdrsignals.h"
#include "options.h"
#include "startup.h"

namespace {

// Test-only switches (see the README): HDRQ_TEST_MODAL_ANSWER=yes|no answers
// every modal box (its title and text go to the console);
// HDRQ_TEST_THROW_AFTER_SHOW=bad_alloc|error throws from an event handler
// one second after the window is shown.
void InstallTestAnswer()
{
    const QByteArray answer = qgetenv("HDRQ_TEST_MODAL_ANSWER");
    if (!answer.isEmpty()) {
        const bool yes = answer == "yes";
        GUI::SetModalAnswer([yes](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            std::printf("Modal box: %s\n%s\n", qPrintable(dialog->windowTitle()),
                        box ? qPrintable(box->text() + (box->informativeText().isEmpty() ? QString()
                                                                                         : " " + box->informativeText()))
                            : "");
            std::fflush(stdout);
            if (box) {
                // "Nein" before "Abbrechen" where a box offers both.
                const QMessageBox::ButtonRole roles[] = {yes ? QMessageBox::YesRole : QMessageBox::NoRole,
                                                         yes ? QMessageBox::AcceptRole : QMessageBox::RejectRole};
                for (const QMessageBox::ButtonRole role : roles)
                    for (QAbstractButton* b : box->buttons())
                        if (box->buttonRole(b) == role) {
                            b->click();
                            return;
                        }
            }
            if (yes) {
                // A window with a default button is confirmed by it, as the
                // return key would (the RAW development window's "confirm").
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    if (b->isDefault() && b->isEnabled()) {
                        b->click();
                        if (!dialog->isVisible()) return;
                    }
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    }
}

void InstallTestFailure(HDRMainWindow* window)
{
    const QByteArray kind = qgetenv("HDRQ_TEST_THROW_AFTER_SHOW");
    if (!kind.isEmpty()) {
        QTimer::singleShot(2500 + 1000, window, [kind] {
            if (kind == "bad_alloc") throw std::bad_alloc();
            throw std::runtime_error("test failure");
        });
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const double startTime = MP_UI_GetActualTime();
    const QString identifier = ApplicationIdentifier();
    const QString firstArgument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool commandLineMode = firstArgument == "-InitializeAndExit";

    // The command-line mode shows nothing: it needs no display.
    if (commandLineMode) {
        auto app = std::make_unique<QCoreApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        WriteVersionIni();
        WritePluginIni();
        InitializeAndExitLocale(QCoreApplication::arguments().mid(1));
        return 0;
    }

    auto app = std::make_unique<HDRApplication>(argc, argv, identifier);
    std::setlocale(LC_NUMERIC, "C");
    // libtiff would print its warnings straight to stderr.
    ResultWriter::InstallTiffHandlers();
    WriteVersionIni();
    if (argc < 2) WritePluginIni();

    // Files named on the command line are opened like files the desktop
    // hands over; they are made absolute before the current folder changes.
    if (argc > 1)
        app->SetPendingFile(StartMessageFromArguments(QCoreApplication::arguments().mid(1), QDir::currentPath()));

    StartLogging();
    std::cout << "Programm-ID: " << identifier.toStdString() << std::endl;
    std::cout << "Programm-Version: " << HDRQ_VERSION_MAJOR << "." << HDRQ_VERSION_MINOR << "."
              << HDRQ_VERSION_BUILD << std::endl;
    QDir::setCurrent(ExecutableFolder());

    OpenFirstStartPage();

    COptions* options = COptions::getInstance();
    options->init();
    options->InstallTranslator();
    std::cout << std::endl;

    QPixmap splashPicture(InstallPaths::folder("images") + "/startuppro.png");
    auto splash = std::make_unique<QSplashScreen>(splashPicture);
    splash->show();
    splash->showMessage(QCoreApplication::translate("SplashScreen", "Initialisiere System") + "\r\n",
                        Qt::AlignHCenter | Qt::AlignBottom, QColor(240, 240, 240));
    QCoreApplication::processEvents();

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

    const QString fileToOpen = app->PendingFile();
    std::cout << "Argc: " << argc << " Argv: " << fileToOpen.toStdString() << std::endl;

    InstallTestAnswer();

    // SIGTERM and SIGINT close like "Beenden"; a close refused during a
    // calculation keeps the program running. They are taken from here on:
    // building the window may already load files, and a progress window
    // waiting for "continue" after an error goes on at once. A signal that
    // comes while the window is being built closes it once it is built.
    HDRMainWindow* built = nullptr;
    bool closeWhenBuilt = false;
    CTerminationSignals termination([&built, &closeWhenBuilt] {
        std::printf("Termination signal received\n");
        std::fflush(stdout);
        if (!built) {
            HDRProgressThread::EndWaits();
            closeWhenBuilt = true;
            return;
        }
        HDRApplication::OnTerminationSignal(built);
    });

    auto window = std::make_unique<HDRMainWindow>(-1, fileToOpen, app->OperatingSystemText());
    built = window.get();
    if (closeWhenBuilt) {
        QTimer::singleShot(0, window.get(), [w = window.get()] {
            if (w->close()) QCoreApplication::quit();
        });
    }
    InstallTestFailure(window.get());
    if (!window->HasFactoryPresets()) {
        // Without a factory preset there is no gallery to work with.
        splash->close();
        HDRMessageBox box(nullptr, QMessageBox::Critical, QCoreApplication::translate("main", "Critical error"),
                          QCoreApplication::translate("main", "No post-processing presets found! Please reinstall..."),
                          QString(), QCoreApplication::translate("main", "OK"));
        box.exec();
        ReleaseAll();
        built = nullptr;
        window.reset();
        splash.reset();
        app.reset();
        return -1;
    }

    QTimer::singleShot(2500, splash.get(), &QWidget::close);
    QTimer::singleShot(2500, window.get(), &QWidget::show);

    std::cout << QString(61, '_').toStdString() << std::endl;
    std::cout << "Starting..." << std::endl;
    StopLogging();
    std::printf("Startup-Time: %d ms\n", (int)MP_UI_CalcTimeDifference(startTime));
    std::fflush(stdout);

    const int exitCode = app->exec();

    ReleaseAll();
    window.reset();
    splash.reset();
    app.reset();
    return exitCode;
}
