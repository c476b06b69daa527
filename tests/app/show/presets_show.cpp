// Shows the main window with a loaded bracket and the presets dock floating
// beside it, 700 pixels wide (two columns of tiles), with one tile chosen,
// for a look on a (virtual) display. Not shipped, not a test:
// hdrq_presets_show <image files...>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <clocale>

#include "hdricons.h"
#include "hdrmainwindow.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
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
    HDRMainWindow window(-1, StartMessageFromArguments(QCoreApplication::arguments().mid(1), QDir::currentPath()),
                         OperatingSystemText(0));
    window.show();
    QTimer::singleShot(3000, &window, [&window] {
        HDRPresetsDockWidget* dock = window.m_pPresetsDockWidget;
        dock->setFloating(true);
        dock->show();
        dock->resize(700, 940);
        dock->move(880, 20);
        dock->ReLayout();
        if (HDRPresetGroupBox* tile = dock->GetPresetGroupBox(2)) dock->LabelClicked(tile);
        dock->CreateAllPreviews(true);
    });
    const int code = app.exec();
    ReleaseAll();
    return code;
}
