// Shows the main window and one of the questions of the received-files road
// for a look on a (virtual) display. Not shipped, not a test:
//   hdrq_received_show stacking [image files...]
// stacking: the kind question of the frame stacking, reached through the
//           window's meta-object as a host would reach it.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <clocale>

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
    HDRIcons::InstallTheme();
    HDRProgressWindow::Install();
    InitEngine();
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    HDRMainWindow window(-1, StartMessageFromArguments(args.mid(2), QDir::currentPath()), OperatingSystemText(0));
    window.show();
    QTimer::singleShot(3000, &window, [&window, mode] {
        if (mode == "stacking") QMetaObject::invokeMethod(&window, "loadAndStackImages", Qt::QueuedConnection);
    });
    return app.exec();
}
