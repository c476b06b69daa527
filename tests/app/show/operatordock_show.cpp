// Shows the main window with a merged bracket and the HDR operator dock open
// on "Entropie", for a look on a (virtual) display. Not shipped, not a test:
//   hdrq_operatordock_show <bracket files...>
// The workflow steps decide when the program itself shows the dock.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <clocale>
#include <memory>

#include "hdricons.h"
#include "hdrmainwindow.h"
#include "options.h"
#include "startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    COptions* options = COptions::getInstance();
    options->init();
    options->InstallTranslator();
    HDRIcons::InstallTheme();
    InitEngine();
    const QString files = StartMessageFromArguments(QCoreApplication::arguments().mid(1), QDir::currentPath());
    auto window = std::make_unique<HDRMainWindow>(-1, files, QString());
    window->show();
    QTimer::singleShot(500, window.get(), [w = window.get()] {
        w->m_pHDROperatorDock->show();
        w->m_pHDROperatorDock->raise();
        w->m_pHDROperatorDock->SetOperatorByIndex(1);
    });
    const int code = app.exec();
    window.reset();
    return code;
}
