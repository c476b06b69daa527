// Shows the statistics window over the main window after a bracket was loaded
// and its result saved, for a look on a (virtual) display. The save and the
// opening go through the window's own slot and its "Statistik" action; the
// save's preview question is answered "Nein". Not shipped, not a test:
//   hdrq_statistic_show <result file> <image files...>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <clocale>

#include "QZ_Global.h"
#include "hdricons.h"
#include "hdrmainwindow.h"
#include "hdrprogresswindow.h"
#include "options.h"
#include "startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    COptions::getInstance()->init();
    COptions::getInstance()->InstallTranslator();
    HDRIcons::InstallTheme();
    HDRProgressWindow::Install();
    InitEngine();
    const QStringList args = QCoreApplication::arguments();
    const QString result = QDir::current().absoluteFilePath(args.value(1));
    HDRMainWindow window(-1, StartMessageFromArguments(args.mid(2), QDir::currentPath()), OperatingSystemText(0));
    window.show();
    // Question boxes are answered "Nein"; every other dialog runs as usual.
    GUI::SetModalAnswer([](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QCoreApplication::translate("HDRMainWindow", "Nein") || b->text() == "Nein" ||
                    b->text() == "No") {
                    b->click();
                    return;
                }
            box->reject();
            return;
        }
        d->exec();
    });
    QTimer::singleShot(3000, &window, [&window, result] {
        window.saveResultImage(result, true);
        window.statisticAct->trigger();
    });
    return app.exec();
}
