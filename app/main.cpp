// Start-up and shut-down of the application. Until the main window exists,
// the program initialises the engine's runtime and reports its thread count.
#include <QCoreApplication>
#include <QThread>

#include <clocale>
#include <cstdio>

#include "MP_calc.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    MP_UI_SetIdealThreadCount(QThread::idealThreadCount());
    std::printf("HDR Quorbel 4.41 (build 2511): engine threads %d\n", MP_UI_GetIdealThreadCount());
    return 0;
}
