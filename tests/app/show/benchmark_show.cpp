// Opens the speed benchmark through the main window's "Benchmark" action on a
// (virtual) display, lets it run, then saves its result page and a picture
// of the screen and ends. Not shipped, not a test:
//   hdrq_benchmark_show --seconds S --page HTML --screenshot PNG
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTimer>

#include <clocale>
#include <cstdio>

#include "hdricons.h"
#include "hdrmainwindow.h"
#include "hdrprogresswindow.h"
#include "options.h"
#include "startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.addOption({"seconds", "how long the benchmark runs", "S", "40"});
    parser.addOption({"page", "where the result page is written", "HTML"});
    parser.addOption({"screenshot", "where the picture of the screen is written", "PNG"});
    parser.process(app);
    const double seconds = parser.value("seconds").toDouble();
    const QString page = parser.value("page"), shot = parser.value("screenshot");

    COptions::getInstance()->init();
    COptions::getInstance()->InstallTranslator();
    HDRIcons::InstallTheme();
    HDRProgressWindow::Install();
    InitEngine();
    HDRMainWindow window(-1, QString(), OperatingSystemText(0));
    window.show();
    int code = 0;
    QTimer::singleShot(1000, &window, [&] {
        QTimer::singleShot(int(seconds * 1000), &window, [&] {
            if (!page.isEmpty()) {
                QFile file(page);
                if (file.open(QIODevice::WriteOnly)) file.write(window.m_pBenchmarkWindow->PageHtml().toUtf8());
                else code = 1;
            }
            if (!shot.isEmpty() && !QGuiApplication::primaryScreen()->grabWindow(0).save(shot)) code = 1;
            window.m_pBenchmarkWindow->CloseControlled();
            QCoreApplication::exit(code);
        });
        window.benchmarkAct->trigger();
    });
    code = app.exec();
    ReleaseAll();
    return code;
}
