// The main window's part of loading: messages handed over from outside,
// loading images as a series and showing its result, starting a new project,
// and writing and reading project files.
#include "hdrmainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>

#include <iostream>

#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrpixmapcreator.h"
#include "hdrprogress.h"
#include "options.h"
#include "project.h"

namespace {

constexpr const char* kProjectExtension = ".hdrQuorbel";

// The image extensions a message is searched for, in this order.
const char* const kImageExtensions[] = {
    ".ppm", ".pfm", ".jpg", ".jpe", ".jpeg", ".jif", ".tiff", ".tif", ".tif32", ".bmp", ".png", ".psd",
    ".pcx", ".tga", ".exr", ".hdr", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".dng", ".kdc", ".dcr",
    ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".srw", ".sr2", ".srf",
    ".arw", ".pcd", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi"};

}  // namespace

QString HDRMainWindow::RecoveryProjectPath() const { return m_sUserFolder + "Recover" + kProjectExtension; }

QString HDRMainWindow::DataFolderOf(const QString& projectPath)
{
    QString base = projectPath;
    if (base.endsWith(kProjectExtension)) base.chop(int(qstrlen(kProjectExtension)));
    return base + ".data";
}

bool HDRMainWindow::removeDir(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists()) return true;
    // A symbolic link is removed as a link; what it points to stays.
    if (QFileInfo(folder).isSymLink()) return QFile::remove(folder);
    return dir.removeRecursively();
}

// ---- messages ------------------------------------------------------------------------------

void HDRMainWindow::InterpretReceivedMessage(QString message)
{
    QElapsedTimer timer;
    timer.start();
    if (m_pBatchWindow && m_pBatchWindow->isVisible()) {
        HDRMessageBox box(this, QMessageBox::Information, tr("Ladevorgang abgelehnt"),
                          tr("Der Ladevorgang konnte nicht während des Batch ausgeführt werden."), QString(),
                          tr("Ok"));
        box.setStyleSheet("QPushButton {min-width:60px; min-height: 25px}");
        box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
        box.exec();
        return;
    }
    if (HDRProgressThread::s_pInstance) {
        HDRMessageBox box(this, QMessageBox::Information, tr("Ladevorgang abgelehnt"),
                          tr("Während einer Berechnung können keine neue Bilddaten geladen werden."), QString(),
                          tr("Ok"));
        box.setStyleSheet("QPushButton {min-width:60px; min-height: 25px}");
        box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
        box.exec();
        return;
    }
    const int rawOnLoad = MP_UI_GetRawDevOnLoadMode();
    const int askForSave = MP_UI_GetAskForSaveProjectMode();
    MP_UI_SetAskForSaveProjectMode(0);
    if (!message.isEmpty()) {
        const int suppress = MP_UI_GetSuppressAutoSyntheticsMode();
        MP_UI_SetSuppressAutoSyntheticsMode(1);
        if (message.contains("-rawdevelopment ")) {
            MP_UI_SetRawDevOnLoadMode(1);
            message.remove("-rawdevelopment ");
        } else {
            MP_UI_SetRawDevOnLoadMode(0);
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
        QString lower = message.toLower();
        std::cout << "Command Line Lower:" << lower.toStdString() << std::endl;
        if (message.endsWith(".lif")) {
            // Import lists come with the host plug-ins, which are not part of
            // this installation.
            message.clear();
            lower.clear();
        }
        for (const char* ext : kImageExtensions) {
            const QString e = QString::fromLatin1(ext);
            if (lower.endsWith(e) && lower.count(e) == 1) {
                message.replace("\\", "/");
                pushToFront();
                m_iWelcomeShown = 1;
                loadImage(message, true);
                message.clear();
                if (e == ".ppm" || e == ".pfm") HandleStatisticValue("m_iImagesFromPlugin", 1);
            }
            if (lower.count(e) > 1) {
                message.replace("\\", "/");
                QStringList list;
                const int k = int(lower.count(e));
                for (int i = 0; i < k; ++i) {
                    const int p = int(lower.indexOf(e));
                    if (p < 0) break;
                    const int end = p + int(e.size());
                    list.append(message.left(end));
                    message.remove(0, end + 1);
                    lower.remove(0, end + 1);
                }
                pushToFront();
                m_iWelcomeShown = 1;
                loadExposureLatitude(list, true);
                message.clear();
                lower.clear();
            }
        }
        MP_UI_SetSuppressAutoSyntheticsMode(suppress);
    }
    MP_UI_SetAskForSaveProjectMode(askForSave);
    MP_UI_SetRawDevOnLoadMode(rawOnLoad);
    std::cout << "InterpretReceivedMessage: " << timer.elapsed() << " ms" << std::endl;
}

// ---- loading -------------------------------------------------------------------------------------

void HDRMainWindow::loadImage(QString path, bool)
{
    if (path.isEmpty()) {
        const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        path = QFileDialog::getOpenFileName(this, tr("Einzelbild laden"), start, m_sLoadFilter);
        if (path.isEmpty()) return;
    }
    HandleStatisticValue("m_iSingleImagesLoaded", 1);
    loadExposureLatitude(QStringList{path}, true);
}

void HDRMainWindow::loadExposureLatitude(QStringList files, bool)
{
    if (files.isEmpty()) {
        const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        files = QFileDialog::getOpenFileNames(this, tr("Belichtungsreihe laden"), start, m_sLoadFilter);
        if (files.isEmpty()) return;
    }
    if (files.size() > CExposureSeries::kMaxExposures) files = files.mid(0, CExposureSeries::kMaxExposures);
    newProject();

    QVector<SExposure> entries;
    for (const QString& f : files) entries.append(SExposure{f, nullptr, -1.0f});
    m_pExposureSeries = new CExposureSeries();
    m_pExposureSeries->AddSeries(entries);
    if (m_pExposureSeries->m_vExposures.isEmpty()) {
        // Nothing loadable: the loader has reported why.
        DeleteSeries();
        updateExposureDisplay(false, true, false);
        updateWindowTitle();
        return;
    }
    postLoad();
    ShowSeriesResult();
}

void HDRMainWindow::postLoad(bool, bool, bool)
{
    for (QAction* a : {showInfoAct, saveProjectAsAct, frameColorAct, setUndoAct, timelineWindowAct})
        a->setEnabled(true);
    sequencePlayerAct->setEnabled(m_pExposureSeries && m_pExposureSeries->m_vExposures.size() > 1);
    toolBarImage->show();
    setupToolBar(true);
    m_pInfoDockWidgetStart->hide();
    m_pImagePreview->show();
    updateExposureDisplay(false, true, false);
    updateWindowTitle();
}

void HDRMainWindow::updateExposureDisplay(bool, bool, bool)
{
    const bool loaded = m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty();
    for (QAction* a : {rawModuleAct, editExposureLatitudeAct, saveResultImageAct, sendResultImageToQuorbelAct,
                       printResultImageAct, sendResultImageToAct, exportExposureSeriesAct, editWeightMapsAct,
                       postProcessingAct, showExifAct, showHistogramAct, showHistogramMenuAct, showFullscreenAct})
        a->setEnabled(loaded);
    sequencePlayerAct->setEnabled(loaded && m_pExposureSeries->m_vExposures.size() > 1);
    if (!loaded) toolBarPaint->hide();
}

void HDRMainWindow::ShowSeriesResult()
{
    int w = 0;
    int h = 0;
    unsigned short* hdr = GetActualHDRBuffer(&w, &h);
    QPixmap pixmap;
    m_pPixmapService->CreatePixmap(pixmap, hdr, w, h);
    m_pImagePreview->SetPixmap(pixmap);
    if (m_bFitOnFirstCalculation) FitToScreenOnFirstCalculation();
}

unsigned short* HDRMainWindow::GetActualHDRBuffer(int* width, int* height)
{
    if (width) *width = 0;
    if (height) *height = 0;
    if (!m_pExposureSeries) return nullptr;
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    unsigned short* buffer = preview ? m_pExposureSeries->m_pusBufferPrev : m_pExposureSeries->m_pusBuffer;
    if (!buffer) return nullptr;
    if (width) *width = int(preview ? m_pExposureSeries->m_uiWidthPrev : m_pExposureSeries->m_uiWidth);
    if (height) *height = int(preview ? m_pExposureSeries->m_uiHeightPrev : m_pExposureSeries->m_uiHeight);
    return buffer;
}

void HDRMainWindow::FitToScreenOnFirstCalculation()
{
    // A window not shown yet fits its first picture when it appears.
    if (!m_bFitOnFirstCalculation || !m_pImagePreview) return;
    if (m_pImagePreview->fitToScreen()) m_bFitOnFirstCalculation = false;
}

void HDRMainWindow::HDRComputationStarted() { MarkProjectChanged(); }

void HDRMainWindow::MarkProjectChanged()
{
    saveProjectAct->setEnabled(true);
    ++m_iChangeCounter;
    updateWindowTitle();
}

void HDRMainWindow::SetRefreshButtonEnabled(bool enabled)
{
    if (enabled) MarkProjectChanged();
}

void HDRMainWindow::HandleStatisticValue(const QString& key, int value)
{
    if (m_pStatistic) m_pStatistic->HandleValue(key, value);
}

// ---- projects -----------------------------------------------------------------------------------------

void HDRMainWindow::newProject()
{
    hideAllSubWindows();
    DeleteSeries();
    m_sProjectPath.clear();
    m_bFitOnFirstCalculation = true;
    m_pImagePreview->SetPixmap(QPixmap());
    for (QAction* a : {frameColorAct, saveProjectAct, saveProjectAsAct, setUndoAct, getUndoAct, timelineWindowAct,
                       showInfoAct})
        a->setEnabled(false);
    updateExposureDisplay(false, true, false);
    m_pInfoDockWidgetStart->show();
    setupToolBar(false);
    updateWindowTitle();
}

void HDRMainWindow::openProject(QString path)
{
    newProject();
    if (path.isEmpty()) {
        path = QFileDialog::getOpenFileName(this, tr("Projekt laden"), m_sUserFolder, m_sProjectFilter);
        if (path.isEmpty()) return;
    }
    if (!ReadProject(path)) {
        DeleteSeries();
        HDRProgressThread::AddMessage(10, tr("Das Projekt konnte nicht geladen werden."), 2);
        newProject();
        return;
    }
    m_sProjectPath = path;
    postLoad();
    ShowSeriesResult();
    saveProjectAct->setEnabled(false);
    updateWindowTitle();
}

void HDRMainWindow::exampleProject()
{
    QString number = "1";
    if (sender() == exampleProject2Act) number = "2";
    if (sender() == exampleProject3Act) number = "3";
    openProject(QCoreApplication::applicationDirPath() + "/../examples/" + "hdr/" + number + kProjectExtension);
}

void HDRMainWindow::saveProject()
{
    if (m_sProjectPath.isEmpty()) {
        saveProjectAs();
        return;
    }
    if (WriteProject(m_sProjectPath)) {
        saveProjectAct->setEnabled(false);
        updateWindowTitle();
    }
}

void HDRMainWindow::saveProjectAs()
{
    QString path = QFileDialog::getSaveFileName(this, tr("Projekt speichern"), m_sUserFolder, m_sProjectFilter);
    if (path.isEmpty()) return;
    if (!path.endsWith(kProjectExtension)) path += kProjectExtension;
    if (WriteProject(path)) {
        m_sProjectPath = path;
        saveProjectAct->setEnabled(false);
        HandleStatisticValue("m_iProjectsSaved", 1);
        updateWindowTitle();
    }
}

bool HDRMainWindow::SaveProjectFromFilePath(const QString& path)
{
    if (!saveProjectAsAct->isEnabled() || !m_pExposureSeries) return false;
    m_sProjectPath = path;
    return WriteProject(path);
}

bool HDRMainWindow::WriteProject(const QString& path)
{
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty()) return false;
    const QString dataFolder = DataFolderOf(path);
    if (!QDir().mkpath(dataFolder)) return false;
    // The keys go to a temporary file that replaces the project only once it
    // is complete: a crash while writing leaves the old project intact.
    const QString temp = path + ".tmp";
    QFile::remove(temp);
    try {
        QSettings settings(temp, QSettings::IniFormat);
        settings.setValue("Project/Version", "4.41.2511");
        IProject::Save(settings, dataFolder);
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            QFile::remove(temp);
            return false;
        }
    } catch (...) {
        // A participant that fails midway leaves no half file behind.
        QFile::remove(temp);
        throw;
    }
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool HDRMainWindow::ReadProject(const QString& path)
{
    if (!QFileInfo(path).isFile()) return false;
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError || !settings.contains("ExposureSeries/Size")) return false;
    DeleteSeries();
    m_pExposureSeries = new CExposureSeries();
    IProject::Load(settings, DataFolderOf(path));
    if (m_pExposureSeries->m_vExposures.isEmpty()) return false;
    m_pExposureSeries->HDR(true, false);
    return true;
}
