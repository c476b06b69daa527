// Saving the result: the save command, the result image writer's members and
// the remembered folder and format.
#include "hdrmainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "QZ_Global.h"
#include "blocks/MP_calc_display.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdroptionswindow.h"
#include "hdrprogress.h"
#include "alignmentthread.h"
#include "imageloader.h"
#include "orientation.h"
#include "rawsettings.h"
#include "options.h"
#include "postprocessing.h"
#include "resultimagewriter.h"
#include "savedialog.h"

namespace {

// A dock counts as visible when it is not hidden: the window itself may not
// be on screen (tests, start-up).
bool Shown(const QWidget* w) { return w && !w->isHidden(); }

}  // namespace

bool HDRMainWindow::SaveImageFile(const QString& path, unsigned short* buffer, int quality, bool fromExposures,
                                  int width, int height, const QString& masterPath, SCropData* crop)
{
    ResultWriter::SSaveRequest request;
    request.path = path;
    request.buffer = buffer;
    request.width = width;
    request.height = height;
    request.quality = quality;
    request.masterPath = masterPath;
    request.crop = crop;
    // The float endings take the exposures' float fusion of the working size;
    // the 16-bit picture is never raised to a power for them.
    CExposureSeries* series = m_pExposureSeries;
    if (fromExposures && series && width == int(series->ModeWidth()) && height == int(series->ModeHeight()))
        request.floatFill = [series](FIBITMAP* bitmap) { return series->FuseFloatHDR(bitmap, 4) == 0; };
    return ResultWriter::SaveImageFile(request);
}

bool HDRMainWindow::SaveSuperResolutionImageFile(const QString& path, unsigned short* buffer, int quality,
                                                 bool fromExposures, int width, int height, const QString& masterPath,
                                                 SCropData* crop)
{
    return SaveImageFile(path, buffer, quality, fromExposures, width, height, masterPath, crop);
}

bool HDRMainWindow::SaveImageFileFromFiBitmap(const QString& path, int, int, FIBITMAP* bitmap)
{
    return ResultWriter::SaveImageFileFromFiBitmap(path, bitmap);
}

bool HDRMainWindow::SaveJpgImageFileSimple(const QString& path, unsigned short* buffer, int flags, int width,
                                           int height)
{
    return ResultWriter::SaveJpgImageFileSimple(path, buffer, flags, width, height);
}

FIBITMAP* HDRMainWindow::LoadImageToFiBitmap(const QString& path, float* luminance)
{
    // The decoder measures a RAW file's preview and answers -1 otherwise.
    FIBITMAP* bitmap = CExposure::DecodeImageFile(path, luminance);
    return RotateFreeImageByExifOrientation(bitmap, path);
}

FIBITMAP* HDRMainWindow::RotateFreeImageByExifOrientation(FIBITMAP* bitmap, const QString& path)
{
    return Orientation::CorrectLoadedBitmap(bitmap, path, RawDevelopmentOptions().m_bAutoRotate);
}

void HDRMainWindow::InstallOrientationCorrection()
{
    CLoadThread::SetPathOrientationCorrection(&HDRMainWindow::RotateFreeImageByExifOrientation);
    CLoadThread::SetPathUprightCheck(
        [](const QString& path) { return Orientation::LoadsAsStored(path, RawDevelopmentOptions().m_bAutoRotate); });
    // The alignment worker's stacking loader (job 27) and JPEG job (job 31).
    CAlignmentThread::SetImageFileLoader(&HDRMainWindow::LoadImageToFiBitmap);
    CAlignmentThread::SetJpegWriter([](const QString& path, const unsigned short* rgb, int quality, int width,
                                       int height) {
        return ResultWriter::SaveJpgImageFileSimple(path, rgb, quality, width, height) ? 0 : 1;
    });
}

QString HDRMainWindow::pathfromFolderSettings(QString key) { return SaveDialog::PathFromFolderSettings(m_sUserFolder, key); }

void HDRMainWindow::pathToFolderSettings(QString path, QString key, bool stripFileName)
{
    SaveDialog::PathToFolderSettings(m_sUserFolder, path, key, stripFileName);
}

void HDRMainWindow::saveResultImage(QString FilePath, bool bSendTo)
{
    if (!m_pExposureSeries) return;
    endPaintMode();
    // The offsets are learned even when the user then cancels the dialog.
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->OptimizerDataToSettings();

    const unsigned lastFormat = SaveDialog::ReadLastSavedFormat(m_sUserFolder);
    SCropResult crop;
    if (FilePath.isEmpty()) {
        if (Shown(m_pPostProcessingDockWidget)) {
            crop = m_CropAnswer ? m_CropAnswer() : m_pCropWindow->Show();
            if (crop.bCancelled) return;
        }
        QString selectedFilter = SaveDialog::FilterOfLastSavedFormat(lastFormat);
        const QString results = g_pOptionsWindow ? g_pOptionsWindow->GetPath(HDROptionsWindow::ePathResults) : QString();
        const QString start = SaveDialog::StartFolder(pathfromFolderSettings("lastDialogPath"), results);
        // Proposed with its ending: the dialog replaces the text after the
        // last dot when the type changes, which must not be part of the name.
        const QString name = SaveDialog::WithFilterEnding(ProposedFileName(tr("MyImage")), selectedFilter);
        FilePath = GUI::GetSaveFileName(this, tr("Ergebnisbild speichern"), start + "/" + name,
                                        SaveDialog::FilterList(), &selectedFilter);
        if (FilePath.isEmpty()) return;
        // The desktop's dialogs add no ending of their own; a typed ending of
        // another format chooses that format.
        FilePath = SaveDialog::WithFilterEnding(FilePath, selectedFilter);
        if (results.isEmpty() && !bSendTo) pathToFolderSettings(FilePath, "lastDialogPath", true);
    }
    if (!ResultWriter::FindFormatRow(FilePath)) {
        HDRMessageBox box(this, QMessageBox::Warning, tr("Warnung"),
                          tr("Unbekannte Dateiendung: %1").arg(QFileInfo(FilePath).fileName()), QString(), tr("OK"));
        box.exec();
        return;
    }
    if (!bSendTo) {
        const int index = SaveDialog::LastSavedFormatOfPath(FilePath);
        if (index >= 0) SaveDialog::WriteLastSavedFormat(m_sUserFolder, unsigned(index));
    }

    // A reduced preview is recomputed at full size when the user wants it.
    COptions* options = COptions::getInstance();
    bool switchedPreview = false;
    if (options->m_bPreviewMode && MP_UI_GetPreviewScalingFactor() < 1.0f) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Warnung"),
                          bSendTo ? tr("Preview-Modus! Neu berechnen für SendTo?") : tr("Preview-Modus! Neu berechnen?"),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        box.SetYesIsStandardButton();
        box.exec();
        switchedPreview = box.YesClicked();
    }
    // The point of interest is not part of a saved picture when the user
    // asked so; the full-size recomputation below then leaves it out anyway.
    HDRPostProcessingDockWidget* dock = m_pPostProcessingDockWidget;
    const bool poiOff = Shown(dock) && dock->m_pPOIActiveButton->isChecked() && dock->m_pPOIOnSaveButton->isChecked();
    if (poiOff) dock->PreparePOIforSaveImage(!switchedPreview);
    // The preview-mode toggle recomputes the series and the bound preset at
    // full size.
    if (switchedPreview) TogglePreviewMode();

    // A float file is the fusion of the exposures whichever dock is shown: an
    // HDR file of the tone-mapped picture would hold no more range than it.
    const ResultWriter::SFormatRow* row = ResultWriter::FindFormatRow(FilePath);
    const bool fromExposures = Shown(m_pExposureSeriesDock) || (row && row->type == FIT_RGBF);
    int width = 0, height = 0;
    unsigned short* buffer = nullptr;
    if (!fromExposures) buffer = GetActualResultBuffer(width, height);
    if (!buffer) {
        // Without a post-processed result of this size the merged image is
        // what the user sees.
        width = int(m_pExposureSeries->ModeWidth());
        height = int(m_pExposureSeries->ModeHeight());
        buffer = m_pExposureSeries->ModeBuffer();
    }

    HandleStatisticValue("m_iImagesSaved", 1);
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(4, false);
        HDRProgressThread::AddMessage(4, tr("Speichern wird vorbereitet."), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild speichern"));
        const QString master = m_pExposureSeries->m_pMaster ? m_pExposureSeries->m_pMaster->m_sFilePath : QString();
        const bool useCrop = crop.CropData.bValid || !crop.CropData.strText.isEmpty();
        SaveImageFile(FilePath, buffer, 100, fromExposures, width, height, master, useCrop ? &crop.CropData : nullptr);
    }
    if (poiOff) dock->RecoverPOIforSaveImage(true);
    if (switchedPreview) TogglePreviewMode();
}

namespace {
HDRMainWindow::PrintAnswer& PrintAnswerSeam()
{
    static HDRMainWindow::PrintAnswer answer;
    return answer;
}
}  // namespace

void HDRMainWindow::SetPrintAnswer(PrintAnswer answer) { PrintAnswerSeam() = std::move(answer); }

void HDRMainWindow::printResultImage()
{
    if (!m_pExposureSeries) return;
    int width = 0, height = 0;
    const unsigned short* buffer = GetActualResultBuffer(&width, &height);
    if (!buffer) {
        // As when saving: the merged picture stands for a missing result.
        width = int(m_pExposureSeries->ModeWidth());
        height = int(m_pExposureSeries->ModeHeight());
        buffer = m_pExposureSeries->ModeBuffer();
    }
    QPrinter printer(QPrinter::ScreenResolution);
    if (width > height) printer.setPageOrientation(QPageLayout::Landscape);
    // The picture is converted in the engine's scratch buffer.
    void* scratch = nullptr;
    if (buffer && width > 0 && height > 0) scratch = MP_UpdateBuffer(size_t(width) * size_t(height) * 4);
    bool accepted = false;
    if (PrintAnswerSeam()) {
        accepted = PrintAnswerSeam()(&printer);
    } else {
        QPrintDialog dialog(&printer);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) return;
    if (!scratch || !buffer) {
        HDRMessageBox box(this, QMessageBox::Warning, tr("Warnung"), tr("Nicht genug Arbeitsspeicher vorhanden."),
                          QString(), tr("Ok"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        box.exec();
        return;
    }
    MP_UI_ConvertRGB48toARGB8888(width, height, buffer, static_cast<unsigned int*>(scratch));
    const QImage image(static_cast<const uchar*>(scratch), width, height, 4 * width, QImage::Format_ARGB32);
    QPainter painter(&printer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect viewport = painter.viewport();
    QSize fitted(width, height);
    fitted.scale(viewport.size(), Qt::KeepAspectRatio);
    painter.setViewport(viewport.x() + 15, viewport.y() + 15, fitted.width() - 30, fitted.height() - 30);
    painter.setWindow(0, 0, width, height);
    painter.drawPixmap(0, 0, QPixmap::fromImage(image));
    painter.end();
}
