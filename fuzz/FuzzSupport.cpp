/*
 * Starts one Qt application per process, puts the engine into a bounded single-threaded state, and
 * moves bytes between memory, scratch files and exposures. InitWidgets makes its application
 * before it calls Init, which keeps the one it finds. ResetEngine ends Init and can run again
 * before each input. SplitSections and JoinSections are the two directions of one sectioned
 * format.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include <clocale>
#include <cstdlib>

#include "core/MP_calc.h"
#include "exposure.h"
#include "core/MP_settings.h"

namespace fuzz {

void Init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The application keeps a reference to argc and the argv pointer, so both must outlive this
    // call.
    static int argc = 1;
    static char name[] = "hdrq_fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
    // On Unix the application's constructor adopts the environment's locale; resetting afterwards
    // keeps the decimal point a dot.
    std::setlocale(LC_NUMERIC, "C");
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    ResetEngine();
}

void InitWidgets()
{
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "hdrq_fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    Init();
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

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray SplitSections(const QByteArray& input, std::vector<Section>* sections)
{
    qsizetype mark = input.indexOf(kSectionMark);
    const QByteArray head = mark < 0 ? input : input.left(mark);
    while (mark >= 0) {
        const qsizetype start = mark + qsizetype(sizeof kSectionMark) - 1;
        const qsizetype nl = input.indexOf('\n', start);
        if (nl < 0)
            break;
        Section s;
        s.name = QString::fromLatin1(input.mid(start, nl - start));
        mark = input.indexOf(kSectionMark, nl);
        // "h\n@@A\nxy\n@@B\nz" gives mark 1, nl 5 and next mark 8, so A gets 2 bytes, "xy". The
        // last section has length -1, which means up to the end.
        s.bytes = input.mid(nl + 1, mark < 0 ? -1 : mark - nl - 1);
        sections->push_back(std::move(s));
    }
    return head;
}

QByteArray JoinSections(const QByteArray& head, const std::vector<Section>& sections)
{
    QByteArray out = head;
    for (const Section& s : sections)
        out += QByteArray(kSectionMark) + s.name.toLatin1() + "\n" + s.bytes;
    return out;
}

void LoadAsExposure(const QString& path, FIBITMAP* bitmap)
{
    CExposure exposure;
    // Each branch disposes of the bitmap, so the caller must not touch it afterwards.
    if (exposure.Load(path, bitmap))
        exposure.Prepare(bitmap, -1.0f);  // takes the bitmap
    else
        FreeImage_Unload(bitmap);
}

}  // namespace fuzz
