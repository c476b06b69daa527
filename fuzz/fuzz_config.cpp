// The two configuration files the program reads: "options.ini" (the settings
// window's store, read into its controls, applied and written back) and
// "shortcuts.ini" (every key of every group looked up with each modifier, and
// a window-wide shortcut made of it). The first byte picks the file (even:
// options, odd: shortcuts); the rest is the file.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QShortcut>
#include <QWidget>

#include <cstdlib>

#include "FuzzSupport.h"
#include "ShortcutHelper.h"
#include "core/MP_settings.h"
#include "hdroptionswindow.h"
#include "options.h"

namespace {

void fakeDisk(const char*, double* total, double* free)
{
    *total = 2000.0;
    *free = 1000.0;
}

QString userFolder() { return fuzz::ScratchDir() + "/home/HDR Quorbel 4 Pro"; }

void options(const QByteArray& bytes)
{
    static HDROptionsWindow* window = nullptr;
    fuzz::WriteFile(userFolder() + "/options.ini", bytes);
    if (!window)
        window = new HDROptionsWindow(nullptr);  // reads the file once as at start-up
    else
        window->FromSettings();
    window->applyClicked();  // written back and pushed into the engine
}

void shortcuts(const QByteArray& bytes)
{
    static int round = 0;
    // A new name each round: QSettings caches files by name.
    const QString path = fuzz::ScratchDir() + QString("/shortcuts%1.ini").arg(round++ % 2);
    fuzz::WriteFile(path, bytes);
    QStringList groups{"Menu", "PaintToolBar", "GeometryPainter", "StencilPainter", "HistoryViewer", "RawModule",
                       "SelectivePainter", "HDRAlgorithmBrowser"};
    QStringList names{"newProjectAct", "magnifierLock", "brush", "undo"};
    {
        QSettings file(path, QSettings::IniFormat);
        groups += file.childGroups();
        for (const QString& key : file.allKeys())
            names << key.section('/', -1);
    }
    CShortcutHelper helper(path);
    QWidget parent;
    int made = 0;
    for (const QString& group : groups) {
        helper.SetCategory(group);
        for (const QString& name : names) {
            (void)helper.TranslateStandardKey(name);
            (void)helper.TranslateKey(name);
            for (CShortcutHelper::EModifier m : {CShortcutHelper::eModifierNone, CShortcutHelper::eModifierShift,
                                                 CShortcutHelper::eModifierControl})
                (void)helper.GetShortcut(name, m);
            if (made < 64 && helper.CreateShortcut(&parent, name, CShortcutHelper::eModifierNone))
                ++made;
        }
    }
    QFile::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The settings window keeps its file in the home folder.
    setenv("HOME", QFile::encodeName(fuzz::ScratchDir() + "/home").constData(), 1);
    QDir().mkpath(userFolder());
    fuzz::InitWidgets();
    MP_UI_SetCalcForceMode(1);
    HDROptionsWindow::SetDiskSpaceQuery(&fakeDisk);
    COptions::getInstance()->m_sLocale = "de_DE";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    fuzz::ResetEngine();
    MP_UI_SetCalcForceMode(1);  // as at start-up: no device
    if (data[0] & 1)
        shortcuts(bytes);
    else
        options(bytes);
    return 0;
}
