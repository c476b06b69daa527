// Files that reach the main window from outside: messages (desktop file-open
// events, the start-up file, the recovery project, host plug-ins), drops on
// the window and the host plug-ins' import lists.
#include "hdrmainwindow.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <iostream>

#include "core/MP_settings.h"
#include "hdrdialogs.h"
#include "hdrprogress.h"
#include "receivedfiles.h"
#include "seriesalignservices.h"

namespace {

// Blocks in exec() until the user closes the box, so a caller that returns right after it drops
// its request only once the refusal has been confirmed.
void refuseLoad(QWidget* parent, const QString& text)
{
    HDRMessageBox box(parent, QMessageBox::Information, HDRMainWindow::tr("Ladevorgang abgelehnt"), text, QString(),
                      HDRMainWindow::tr("Ok"));
    box.setStyleSheet("QPushButton {min-width:60px; min-height: 25px}");
    // The request can come from another application that is in front, so the box is kept above
    // other windows. The flag is set before exec(), because changing the flags of a shown widget
    // hides it.
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

// The services the series asks of the window: the import application and
// the usage counters (the size of the images a series takes in).
class CReceivedSeriesServices : public ISeriesAlignServices {
public:
    explicit CReceivedSeriesServices(HDRMainWindow* window) : m_pWindow(window) {}
    QString ImportApplication() const override { return m_pWindow->ImportApplication(); }
    void StatisticHandleValue(const QString& key, int value) override { m_pWindow->HandleStatisticValue(key, value); }

private:
    // Not owned: the window creates this object and deletes it in RemoveReceivedServices().
    HDRMainWindow* m_pWindow;
};

}  // namespace

// Registers one service object for the whole program and keeps a pointer for the later removal. A
// second call changes nothing, so the registered object is neither replaced nor leaked.
void HDRMainWindow::InstallReceivedServices()
{
    if (m_pReceivedServices) return;
    auto* services = new CReceivedSeriesServices(this);
    m_pReceivedServices = services;
    SetSeriesAlignServices(services);
}

void HDRMainWindow::RemoveReceivedServices()
{
    if (!m_pReceivedServices) return;
    // Compares addresses, so a registration that someone else has made since then stays in place.
    // The global entry is dropped before the delete, otherwise it would point at a destroyed
    // object.
    if (&SeriesAlignServices() == m_pReceivedServices) SetSeriesAlignServices(nullptr);
    delete m_pReceivedServices;
    m_pReceivedServices = nullptr;
}

// Hands the folder out once: the copy is taken before the member is cleared, and a second call
// returns an empty string until a new folder is set.
QString HDRMainWindow::TakeDragDropFolder()
{
    const QString folder = m_sBatchDragDropFolder;
    m_sBatchDragDropFolder.clear();
    return folder;
}

// ---- messages ------------------------------------------------------------------------------------

void HDRMainWindow::receiveMessage(QString message)
{
    std::cout << "Message received: " << message.toStdString() << std::endl;
    InterpretReceivedMessage(message);
}

// Works as a chain in which each branch that handles the message clears it, so the later tests see
// an empty string. The text is taken by value, so these edits stay local. Global modes are changed
// for the duration of the load and put back at the end.
void HDRMainWindow::InterpretReceivedMessage(QString message)
{
    using namespace ReceivedFiles;
    QElapsedTimer timer;
    timer.start();
    // Both refusals come before any mode is changed, so returning here leaves nothing to restore.
    if (m_pBatchWindow && m_pBatchWindow->isVisible()) {
        refuseLoad(this, tr("Der Ladevorgang konnte nicht während des Batch ausgeführt werden."));
        return;
    }
    if (HDRProgressThread::s_pInstance) {
        refuseLoad(this, tr("Während einer Berechnung können keine neue Bilddaten geladen werden."));
        return;
    }
    const int rawOnLoad = MP_UI_GetRawDevOnLoadMode();
    const int askForSave = MP_UI_GetAskForSaveProjectMode();
    // Off while images load; the project branch below turns it on again for openProject(). The
    // value read above returns at the end, whichever branch ran.
    MP_UI_SetAskForSaveProjectMode(0);
    if (!message.isEmpty()) {
        const int suppress = MP_UI_GetSuppressAutoSyntheticsMode();
        MP_UI_SetSuppressAutoSyntheticsMode(1);

        // RAW settings for the time of this message.
        const bool showRaw = m_pOptionsWindow && m_pOptionsWindow->m_pAutoRawDevOnImportCheckBox &&
                             m_pOptionsWindow->m_pAutoRawDevOnImportCheckBox->isChecked();
        HDRRAWDevelopmentWindow* raw = m_pRAWDevelopmentWindow;
        if (!showRaw) raw->rememberGroupboxStates();
        bool restoreAtEnd = false;
        // The switch outranks the option's check box. It is cut out of the text because the tests
        // below look at how the message ends and use the rest as a path.
        if (message.contains(kRawDevelopmentSwitch)) {
            MP_UI_SetRawDevOnLoadMode(1);
            message.remove(kRawDevelopmentSwitch);
        } else if (showRaw) {
            MP_UI_SetRawDevOnLoadMode(1);
        } else {
            MP_UI_SetRawDevOnLoadMode(0);
            raw->disableAllGroupboxStates();
            // Only this branch disables the group boxes, so only it asks for their recovery at the
            // end.
            restoreAtEnd = true;
        }
        std::cout << message.toStdString() << std::endl;

        if (message.endsWith(kProjectExtension)) {
            MP_UI_SetAskForSaveProjectMode(1);
            message.replace("\\", "/");
            std::cout << "OpenProject: " << message.toStdString() << std::endl;
            pushToFront();
            m_iWelcomeShown = 1;
            openProject(message);
            message.clear();
        }
        std::cout << "Command Line Load:" << message.toStdString() << std::endl;
        std::cout << "Command Line Lower:" << message.toLower().toStdString() << std::endl;
        if (message.endsWith(kImportListExtension)) {
            std::cout << std::string(63, '-') << std::endl;
            std::cout << "Open .lif File: " << message.toStdString() << std::endl;
            // A list gets the remembered group boxes back before its load, as a series does
            // further down. A single image without the switch loads while they are still disabled.
            if (!showRaw) raw->recoverGroupboxStates();
            ReadReceivedImportList(message);
            message.clear();
        }
        // A folder named alone (on the command line or by the desktop) is
        // taken as a dropped folder is: the series browser shows the series
        // of its pictures. Without this it would name no image and load
        // nothing without a word.
        if (!message.isEmpty() && QFileInfo(message).isDir()) {
            pushToFront();
            m_iWelcomeShown = 1;
            setDragDropFolder(QDir::cleanPath(message));
            // The browse starts from the event loop about 10 ms later, so the folder has to be
            // stored before the timer is set.
            QTimer::singleShot(10, this, &HDRMainWindow::exposureSeriesBrowse);
            message.clear();
        }
        // One load per message: the first extension that names an image or
        // a series decides, and nothing of the message is looked at again.
        const SImagePlan plan = PlanImages(message);
        // Also reached with a message that an earlier branch has emptied.
        if (plan.kind == SImagePlan::eSingle) {
            pushToFront();
            m_iWelcomeShown = 1;
            loadImage(plan.paths.first(), true);
            if (plan.extension == ".ppm" || plan.extension == ".pfm") HandleStatisticValue("m_iImagesFromPlugin", 1);
        } else if (plan.kind == SImagePlan::eSeries) {
            if (!showRaw) raw->recoverGroupboxStates();
            pushToFront();
            m_iWelcomeShown = 1;
            loadExposureLatitude(plan.paths, true);
        }
        // Puts back the value found on entry, not a fixed default: a mode that was already 1 stays
        // 1.
        MP_UI_SetSuppressAutoSyntheticsMode(suppress);
        if (restoreAtEnd) raw->recoverGroupboxStates();
    }
    MP_UI_SetAskForSaveProjectMode(askForSave);
    MP_UI_SetRawDevOnLoadMode(rawOnLoad);
    std::cout << "InterpretReceivedMessage: " << timer.elapsed() << " ms" << std::endl;
}

// Logs the list's contents, then loads its images as one series. An invalid token is only logged
// and does not stop the load.
void HDRMainWindow::ReadReceivedImportList(const QString& path)
{
    const ReceivedFiles::SImportList list = ReceivedFiles::ReadImportList(path);
    if (list.invalidToken) std::cout << "Invalid token found" << std::endl;
    std::cout << "SourceApplication: " << list.sourceApplication.toStdString() << std::endl;
    std::cout << "ImageCount: " << list.imageCount << std::endl;
    std::cout << "ImportPath: " << list.importPath.toStdString() << std::endl;
    std::cout << "SourcePath: " << list.sourcePath.toStdString() << std::endl;
    for (int i = 0; i < list.images.size(); ++i)
        std::cout << "Path of Image " << i << ": " << list.images[i].toStdString() << std::endl;
    std::cout << std::string(63, '-') << std::endl;
    pushToFront();
    m_iWelcomeShown = 1;
    HandleStatisticValue("m_iLIFImports", 1);
    // Counts the paths actually read, not the imageCount field, which is only logged.
    HandleStatisticValue("m_iLIFImagesLoaded", int(list.images.size()));
    loadExposureLatitude(list.images, true);
    // The load started a new project, which cleared both.
    m_sImportSourceFolder = ReceivedFiles::ImportSourceFolder(list.sourcePath);
    SetImportApplication(list.sourceApplication);
}

// ---- drops -----------------------------------------------------------------------------------------

void HDRMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only if the drag was accepted on entry, so data without URLs never gets
    // as far as dropEvent().
    if (event->mimeData() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void HDRMainWindow::dropEvent(QDropEvent* event)
{
    using ReceivedFiles::SDropPlan;
    if (!event->mimeData() || !event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    pushToFront();
    QStringList paths;
    // A URL that is not a local file gives an empty string here, so the list keeps one entry per
    // URL.
    for (const QUrl& url : event->mimeData()->urls()) paths << url.toLocalFile();
    const SDropPlan plan = ReceivedFiles::PlanDrop(paths);
    switch (plan.kind) {
    case SDropPlan::eProject:
        HandleStatisticValue("m_iDragDropLoadProject", 1);
        openProject(plan.paths.first());
        break;
    case SDropPlan::eAddon:
        AddonImport(plan.paths.first());
        break;
    case SDropPlan::eFolder:
        HandleStatisticValue("m_iDragDropLoadFolder", 1);
        setDragDropFolder(plan.paths.first());
        // Deferred so that the drop event can finish before the browser opens; the other kinds
        // load within the event.
        QTimer::singleShot(10, this, &HDRMainWindow::exposureSeriesBrowse);
        break;
    case SDropPlan::eImage:
        HandleStatisticValue("m_iDragDropLoadImage", 1);
        loadImage(plan.paths.first(), true);
        break;
    case SDropPlan::eSeries:
        HandleStatisticValue("m_iDragDropLoadSeries", 1);
        loadExposureLatitude(plan.paths, true);
        break;
    // The drop has already been accepted and the window raised, but nothing is loaded or counted.
    case SDropPlan::eNothing:
        break;
    }
}
