#include "hdrapplication.h"

#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSysInfo>

#include <cstdio>
#include <new>
#include <typeinfo>

#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "hdrdialogs.h"
#include "hdrmainwindow.h"
#include "hdrprogress.h"

namespace {

// One failure at a time: a second one while the box is up only ends the loop.
bool s_bHandlingFailure = false;
// A termination signal came while the guard saved or reported: the guard
// ends the program without waiting for anyone to read its box.
bool s_bTerminateAfterFailure = false;
QMessageBox* s_pCrashBox = nullptr;

}  // namespace

HDRApplication::HDRApplication(int& argc, char** argv, const QString&) : QApplication(argc, argv)
{
    installEventFilter(this);
}

QString HDRApplication::OperatingSystemText() const
{
    // The distribution's own name ("PRETTY_NAME" of /etc/os-release, which
    // the toolkit reads), e.g. "Debian GNU/Linux 12 (bookworm)".
    return tr("Betriebssystem") + ": " + QSysInfo::prettyProductName();
}

bool HDRApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        const QString file = static_cast<QFileOpenEvent*>(event)->file();
        if (g_pHDRMainWindow)
            g_pHDRMainWindow->InterpretReceivedMessage(file);
        else
            m_sPendingFile = file;
        return true;
    }
    return QApplication::event(event);
}

bool HDRApplication::IsLockedOut(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::LayoutRequest:
    case QEvent::UpdateRequest:
    case QEvent::HoverLeave:
    // Queued calls pass: a swallowed one is lost for good, and a worker that
    // waits for its pixmap would wait for ever.
    case QEvent::MetaCall:
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            MP_UI_SetKeyPressedMode(1);
            return true;
        }
        return false;
    default:
        return true;
    }
}

bool HDRApplication::eventFilter(QObject* object, QEvent* event)
{
    const bool base = QApplication::eventFilter(object, event);
    if (MP_UI_GetAnimMode() != 1 && MP_UI_GetShowPreviewGenerationMode() <= 0) return base;
    return IsLockedOut(event) ? true : base;
}

QString HDRApplication::CrashText(bool outOfMemory, bool saved, const QString& operatingSystem, const QString& detail)
{
    QString text = tr("Client Version") + ": " + "V4.41.02511" + " (64-Bit)" + "\r\n" + operatingSystem + "\r\n\r\n";
    text += (outOfMemory ? tr("Ein schwerwiegender Speicherfehler ist aufgetreten")
                         : tr("Ein schwerwiegender Fehler ist aufgetreten")) +
            "\r\n\r\n";
    if (saved)
        text += tr("Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären "
                   "Programmstart automatisch geladen.") +
                "\r\n\r\n";
    if (outOfMemory) text += detail;
    return text;
}

bool HDRApplication::HandleFailure(bool outOfMemory, const QString& detail)
{
    if (s_bHandlingFailure) {
        exit(1);
        return false;
    }
    s_bHandlingFailure = true;
    bool saved = false;
    if (g_pHDRMainWindow) {
        // A save that fails again (memory is short) only loses the sentence.
        try {
            saved = g_pHDRMainWindow->SaveProjectFromFilePath(g_pHDRMainWindow->RecoveryProjectPath());
        } catch (...) {
            saved = false;
        }
    }
    try {
        const QString text = CrashText(outOfMemory, saved, OperatingSystemText(), detail);
        // The console keeps the report also when the box is never read.
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
        if (!s_bTerminateAfterFailure) {
            QMessageBox box;
            box.setWindowTitle(ProductName());
            box.setIcon(QMessageBox::Critical);
            box.setText(text);
            s_pCrashBox = &box;
            if (GUI::HasModalAnswer())
                GUI::AnswerModal(&box);
            else
                box.exec();
            s_pCrashBox = nullptr;
        }
    } catch (...) {
        s_pCrashBox = nullptr;
    }
    exit(1);
    s_bHandlingFailure = false;
    s_bTerminateAfterFailure = false;
    return saved;
}

bool HDRApplication::IsHandlingFailure() { return s_bHandlingFailure; }

void HDRApplication::OnTerminationSignal(HDRMainWindow* window)
{
    if (s_bHandlingFailure) {
        // The guard is saving the recovery project or showing its box, and
        // it ends the program itself: a normal close now would ask to save
        // and start a second save inside the first. Its save goes on if it
        // waits for "continue"; nothing after it waits.
        s_bTerminateAfterFailure = true;
        if (HDRProgressThread* scope = HDRProgressThread::s_pInstance) scope->continueClicked();
        if (s_pCrashBox) s_pCrashBox->reject();
        return;
    }
    // A progress window waiting for "continue" after an error goes on, and
    // no later one waits.
    HDRProgressThread::EndWaits();
    // The save question of an earlier signal is still open: it decides.
    if (!window || window->IsAskingBeforeClose()) return;
    if (window->close()) QCoreApplication::quit();
}

bool HDRApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc& e) {
        const QString detail = QString::asprintf("Error %s sending event %s to object %s (%s)", e.what(),
                                                 typeid(*event).name(),
                                                 receiver ? receiver->objectName().toLocal8Bit().constData() : "",
                                                 receiver ? typeid(*receiver).name() : "");
        HandleFailure(true, detail);
    } catch (...) {
        HandleFailure(false, QString());
    }
    return false;
}
