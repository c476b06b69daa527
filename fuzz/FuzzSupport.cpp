#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include <clocale>
#include <cstdlib>

#include "core/MP_calc.h"
#include "core/MP_settings.h"

namespace fuzz {

void Init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "hdrq_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    std::setlocale(LC_NUMERIC, "C");
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    ResetEngine();
}

void ResetEngine()
{
    MP_ResetSettingsToLoadValues();
    MP_UI_SetIdealThreadCount(1);
    MP_UI_SetUseMultithreadingMode(0);
    MP_SetAllocationLimit(kAllocationLimit);
}

QString ScratchDir()
{
    static QTemporaryDir* dir = new QTemporaryDir(QDir::tempPath() + "/hdrq_fuzz_XXXXXX");
    return dir->path();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

}  // namespace fuzz
