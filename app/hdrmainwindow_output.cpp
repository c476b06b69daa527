// Saving a selective-painting mask and the series' depth map as grey images
// through the result image writer.
#include "hdrmainwindow.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <new>
#include <vector>

#include "QZ_Global.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdroptionswindow.h"
#include "hdrprogress.h"
#include "savedialog.h"

namespace {

// Writes a one-channel 16-bit picture to an image file as grey RGB. Two members check the series,
// buffer and size, then give SaveGreyPicture a set of dialog texts and a function that returns the
// grey value for a pixel index. SaveGreyPicture asks for the path, builds the RGB copy and passes
// it to SaveImageFile. The result is false when a check fails, the dialog is cancelled or memory
// runs out, otherwise it is the writer's own answer.
struct SGreyDialog {
    const char* caption;
    const char* suffix;
    const char* progressText;
};

// QT_TRANSLATE_NOOP only marks the texts for translation and leaves plain literals here. The
// lookup happens later in SaveGreyPicture, so the context named there has to stay the same as the
// one given here.
const SGreyDialog kMaskDialog = {QT_TRANSLATE_NOOP("HDRMainWindow", "Maske speichern"), "_mask",
                                 QT_TRANSLATE_NOOP("HDRMainWindow", "Maske wird gespeichert")};
const SGreyDialog kDepthDialog = {QT_TRANSLATE_NOOP("HDRMainWindow", "Tiefenkarte speichern"), "_depthmap",
                                  QT_TRANSLATE_NOOP("HDRMainWindow", "Tiefenkarte wird gespeichert")};

}  // namespace

// Shared by both savers: the dialog, the progress window, the grey picture
// spread over red, green and blue and the writer.
static bool SaveGreyPicture(HDRMainWindow* w, const SGreyDialog& d, int width, int height,
                            const std::function<unsigned short(size_t)>& grey)
{
    const QString results = g_pOptionsWindow ? g_pOptionsWindow->GetPath(HDROptionsWindow::ePathResults) : QString();
    const QString folder = SaveDialog::StartFolder(w->pathfromFolderSettings("lastDialogPath"), results);
    const QString name = w->ProposedFileName(QCoreApplication::translate("HDRMainWindow", "MyImage"));
    // Goes into the dialog as the preselected entry and is read again afterwards, so an ending
    // added to a bare name follows the type the user picked. Keep its spelling equal to one entry
    // of the filter list below.
    QString selected = "TIFF 16-Bit (*.tiff)";
    const QString filter = "TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)";
    const QString caption = QCoreApplication::translate("HDRMainWindow", d.caption);
    QString path = GUI::GetSaveFileName(w, caption, folder + "/" + name + d.suffix + SaveDialog::FirstEnding(selected),
                                        filter, &selected);
    if (path.isEmpty()) return false;
    // The desktop's dialogs add no ending of their own.
    if (QFileInfo(path).suffix().isEmpty()) path += SaveDialog::FirstEnding(selected);
    // The folder is remembered only while no results folder is configured.
    if (results.isEmpty()) w->pathToFolderSettings(path, "lastDialogPath", true);

    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(4, false);
    HDRProgressThread::AddMessage(4, QCoreApplication::translate("HDRMainWindow", d.progressText), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", d.caption));
    HDRProgressThread::AddMessage(4, 0.0f);
    bool written = false;
    std::vector<unsigned short> rgb;
    try {
        // The casts come before the multiplication because int would overflow on large pictures:
        // 40000 x 30000 x 3 is 3.6 billion, above the int limit of about 2.1 billion.
        rgb.resize(size_t(width) * size_t(height) * 3);
    } catch (const std::bad_alloc&) {
        HDRProgressThread::AddMessage(
            4, QCoreApplication::translate("HDRMainWindow", "Nicht genug RAM zum Speichern verfügbar."), 0);
        progress.Quit();
        return false;
    }
    const size_t pixels = size_t(width) * size_t(height);
    // Equal values in all three channels give neutral grey. Pixel 2, for example, fills elements
    // 6, 7 and 8.
    for (size_t i = 0; i < pixels; ++i) rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = grey(i);
    written = w->SaveImageFile(path, rgb.data(), 100, false, width, height, name, nullptr);
    HDRProgressThread::AddMessage(4, 1.0f);
    progress.Quit();
    return written;
}

bool HDRMainWindow::SaveGrey16BufferToImage(int width, int height, unsigned short* grey)
{
    // Checked before any dialog opens. The buffer must hold width x height values; it is read only
    // during this call and stays the caller's.
    if (!m_pExposureSeries || !grey || width < 1 || height < 1) return false;
    return SaveGreyPicture(this, kMaskDialog, width, height, [grey](size_t i) { return grey[i]; });
}

bool HDRMainWindow::SaveDepthMap()
{
    if (!m_pExposureSeries) return false;
    const int width = m_pExposureSeries->m_iDepthWidth;
    const int height = m_pExposureSeries->m_iDepthHeight;
    const unsigned short* depth = m_pExposureSeries->m_pDepthMap;
    if (!depth || width < 1 || height < 1) {
        // Nothing fills the depth map yet: say so before any dialog.
        HDRMessageBox box(this, QMessageBox::Information, tr("Tiefenkarte speichern"),
                          tr("Es ist keine Tiefenkarte vorhanden."), QString(), tr("Ok"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        if (GUI::HasModalAnswer())
            GUI::AnswerModal(&box);
        else
            box.exec();
        return false;
    }
    // The depth map holds three values per pixel and the middle one is saved, so pixel 2 is read
    // from element 7. A map with one value per pixel would be read past its end here.
    return SaveGreyPicture(this, kDepthDialog, width, height, [depth](size_t i) { return depth[i * 3 + 1]; });
}
