// Opens the batch window through the main window's "Stapelverarbeitung" action
// on a (virtual) display, scans a source folder, waits for the previews,
// optionally takes a picture of the screen and removes files, starts the run
// and ends when it has ended; the run's progress lines go to standard output.
// With --browse it opens the series browser instead and ends after the
// previews. Not shipped, not a test:
//   hdrq_batch_show <source> <target> --per-series N --format EXT [--hdr]
//                   [--remove-before-start FILES] [--screenshot PNG] [--browse]
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <clocale>
#include <cstdio>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "hdrbatchwindow.h"
#include "hdricons.h"
#include "hdrmainwindow.h"
#include "hdrprogresswindow.h"
#include "hdrrawdevelopmentwindow.h"
#include "options.h"
#include "startup.h"

namespace {

bool WaitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.addPositionalArgument("source", "the folder to scan");
    parser.addPositionalArgument("target", "the folder the results go to");
    parser.addOption({"per-series", "images per series (0: automatic)", "N", "0"});
    parser.addOption({"format", "the output extension", "EXT", ".jpg"});
    parser.addOption({"hdr", "32-bit HDR output"});
    parser.addOption({"browse", "the series browser instead of a run"});
    parser.addOption({"remove-before-start", "files removed after the scan, comma separated", "FILES"});
    parser.addOption({"screenshot", "a picture of the screen after the previews", "PNG"});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() < (parser.isSet("browse") ? 1 : 2)) parser.showHelp(2);

    COptions::getInstance()->init();
    COptions::getInstance()->InstallTranslator();
    HDRIcons::InstallTheme();
    HDRProgressWindow::Install();
    InitEngine();
    HDRMainWindow window(-1, QString(), OperatingSystemText(0));
    window.show();
    int code = 0;
    HDRBatchWindow* batch = window.m_pBatchWindow;
    GUI::SetModalAnswer([&](QDialog* d) {
        if (auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(d)) {
            raw->m_pConfirmButton->click();
            return;
        }
        if (d != batch) {
            if (qobject_cast<QMessageBox*>(d)) d->accept();
            else d->exec();
            return;
        }
        const int perSeries = parser.value("per-series").toInt();
        batch->m_pMatchModeComboBox->setCurrentIndex(batch->m_pMatchModeComboBox->findData(perSeries));
        if (args.size() > 1) batch->m_pTargetPathLineEdit->setText(args[1]);
        const int format = batch->m_pTargetFormatComboBox->findData(parser.value("format"));
        if (format >= 0) batch->m_pTargetFormatComboBox->setCurrentIndex(format);
        batch->m_pSourcePathLineEdit->setText(args[0]);
        if (!WaitUntil([&] { return !batch->IsLoading() && batch->PreviewsDone(); }, 600000)) code = 1;
        std::printf("series: %d\n", batch->getNumVisibleBatchExposures());
        WaitUntil([] { return false; }, 500);
        if (parser.isSet("screenshot") &&
            !QGuiApplication::primaryScreen()->grabWindow(0).save(parser.value("screenshot")))
            code = 1;
        if (!parser.isSet("browse")) {
            for (const QString& f : parser.value("remove-before-start").split(',', Qt::SkipEmptyParts))
                QFile::remove(f);
            batch->m_pStartButton->click();
            std::printf("status: %s\n", batch->m_pStatusLabel->text().toUtf8().constData());
            if (!WaitUntil([&] { return !batch->IsRunning() && !batch->IsProcessing(); }, 3600000)) code = 1;
        }
        batch->close();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    QTimer::singleShot(1000, &window, [&] {
        // Through the menu's actions, as a user opens the window.
        if (parser.isSet("browse")) window.exposureSeriesBrowseAct->trigger();
        else if (parser.isSet("hdr")) window.batchProcessingHDR32Act->trigger();
        else window.batchProcessingAct->trigger();
    });
    app.exec();
    ReleaseAll();
    return code;
}
