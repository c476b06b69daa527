// Shows the preset combiner or a running gallery on a (virtual) display,
// with a loaded bracket. Not shipped, not a test:
// hdrq_presetexchange_show combine|gallery <output folder> <image files...>
// The gallery waits a second and a half after each picture so that the
// preview's progress can be looked at.
#include <QApplication>
#include <QDir>
#include <QThread>
#include <QTimer>

#include <clocale>

#include "QZ_Global.h"
#include "hdricons.h"
#include "hdrmainwindow.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "hdrprogresswindow.h"
#include "options.h"
#include "presetexchangeenvironment.h"
#include "startup.h"

namespace {
// Forwards everything to the main window's answers and slows the run down.
class CSlowEnvironment : public IPresetExchangeEnvironment {
public:
    explicit CSlowEnvironment(IPresetExchangeEnvironment* inner) : m_pInner(inner) {}
    QString PresetsFolder() const override { return m_pInner->PresetsFolder(); }
    QString LastDialogPath() const override { return m_pInner->LastDialogPath(); }
    bool HasSeries() const override { return m_pInner->HasSeries(); }
    unsigned short* HDRBuffer(int& w, int& h) override { return m_pInner->HDRBuffer(w, h); }
    unsigned short* ResultBuffer(int& w, int& h) override { return m_pInner->ResultBuffer(w, h); }
    bool SaveImage(const QString& p, unsigned short* b, int w, int h) override { return m_pInner->SaveImage(p, b, w, h); }
    QString CameraModel() const override { return m_pInner->CameraModel(); }
    int IsoSpeed() const override { return m_pInner->IsoSpeed(); }
    void ProcessEvents() override
    {
        for (int i = 0; i < 15; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(100);
        }
    }

private:
    IPresetExchangeEnvironment* m_pInner;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    COptions::getInstance()->init();
    HDRIcons::InstallTheme();
    HDRProgressWindow::Install();
    InitEngine();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) return 2;
    const QString mode = args[1];
    const QString out = args[2];
    HDRMainWindow window(-1, StartMessageFromArguments(args.mid(3), QDir::currentPath()), OperatingSystemText(0));
    window.show();
    CSlowEnvironment slow(&PresetExchangeEnvironment::Get());
    // Waits until the bracket is loaded (the buttons are enabled then).
    QTimer poll;
    poll.setInterval(500);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        HDRPresetsDockWidget* dock = window.m_pPresetsDockWidget;
        if (!dock->CombineButton()->isEnabled()) return;
        poll.stop();
        dock->setFloating(true);
        dock->show();
        dock->resize(700, 940);
        dock->move(880, 20);
        dock->ReLayout();
        if (HDRPresetGroupBox* tile = dock->GetPresetGroupBox(2)) dock->LabelClicked(tile);
        if (mode == "combine") {
            dock->CombineButton()->click();
        } else {
            PresetExchangeEnvironment::Set(&slow);
            GUI::SetFileDialogAnswer([out](const GUI::SFileDialogRequest&) { return out; });
            GUI::SetUrlOpener([](const QUrl&) { return true; });
            dock->SelectFilterButton(0);
            dock->GalleryButton()->click();
        }
    });
    poll.start();
    const int code = app.exec();
    ReleaseAll();
    return code;
}
