// The exports of a series: the exposures with their weight maps, synthetic
// brackets, the animation as a movie or a web page, and the depth relief as
// a 3-D scene. The writers live in workflow/; this file asks the user, runs
// the progress window and hands the result on.
#include "hdrmainwindow.h"
#include "hdroperatordockstate.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTime>
#include <QUrl>

#include <iostream>
#include <memory>
#include <new>

#include "QZ_Global.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "blocks/MP_calc_zoom.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrimagepreview.h"
#include "hdroptionswindow.h"
#include "hdrprogress.h"
#include "hdrslider.h"
#include "movieexport.h"
#include "options.h"
#include "savedialog.h"
#include "seriesexport.h"
#include "vrmlexport.h"
#include "webanimation.h"

// Collects the buffers of the loaded series, asks for a target and passes both to the writers for
// numbered TIFF files, a movie, a web page or a VRML scene. The two bracket exports leave a
// reduced preview mode first, fetch their buffers after that switch and switch back at the end;
// the other exports take the result in the current mode. The frame source holds borrowed pointers,
// so the series must keep its buffers until the writer returns. A successful export leaves its
// path in m_sLastExportPath, and the result goes to the external editor or is opened as a local
// URL.
struct SExportFrameSource {
    MovieExport::SFrameSource frames;
};

namespace {

// One starter shared by all windows. Being local to the function, it is created on first use, and
// the returned reference lets the setter and the reader work on the same object.
HDRMainWindow::ExportEditorStarter& EditorStarter()
{
    static HDRMainWindow::ExportEditorStarter starter;
    return starter;
}

// The argument is a translation key. Without a matching translation Qt returns the key itself, so
// file names would then begin with VERSION_NAME.
QString Program(const char* key) { return QCoreApplication::translate("Program", key); }

QString ProgramTitle()
{
    return QString("%1 %2 - %3").arg(Program("VERSION_NAME"), Program("VERSION_PRO"), "V4.41.02511");
}

// "YYYYMMDD_HHMMSS" of now, as the export names carry it.
QString DateTimeStamp(const QDateTime& now)
{
    // The padding keeps the stamp at a fixed width, so names sort by time: month 3 becomes 03, and
    // the time 14:05:07 becomes 140507 once the colons are removed.
    const QDate d = now.date();
    return QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day()) + "_" +
           now.time().toString(Qt::TextDate).remove(':');
}

// The two endings are not synonyms here: .tif stands for 8 bits and .tiff for 16. The preselected
// text below must equal one of these entries literally, or the dialog cannot select it.
const char* const kSeriesFilter = "TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)";
const char* const kSeriesSelected = "TIFF 16-Bit (*.tiff)";

// An installed modal answer takes the place of exec, so no event loop waits for a click. Callers
// that need the choice can read clickedButton from the box afterwards.
int RunBox(QMessageBox* box) { return GUI::HasModalAnswer() ? GUI::AnswerModal(box) : box->exec(); }

void Warn(QWidget* parent, const QString& text)
{
    // This is a free function without tr(), so the translation context is spelled out to find the
    // same texts as the window's own messages. The call blocks until the box is closed.
    HDRMessageBox box(parent, QMessageBox::Warning, QCoreApplication::translate("HDRMainWindow", "Warnung"), text,
                      QString(), QCoreApplication::translate("HDRMainWindow", "Ok"));
    box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    box.exec();
}

}  // namespace

// Applies to every window, because the starter is shared. An empty starter brings the normal
// launcher back.
void HDRMainWindow::SetExportEditorStarter(ExportEditorStarter starter) { EditorStarter() = std::move(starter); }

// Identifiers come from options.ini: they name a program, never a command
// line.
void HDRMainWindow::StartExportEditor(const QString& application, const QStringList& files)
{
    // No editor configured: the exported files stay where they were written.
    if (application.trimmed().isEmpty()) return;
    // A starter that is set takes over the whole call; startExternalProgram is then not reached.
    if (EditorStarter()) {
        EditorStarter()(application, files);
        return;
    }
    // The one launcher: identifier checked, no shell, warning on failure.
    startExternalProgram(application, files);
}

// Both bracket exports call this before they check for a series, so painting and the heatmap view
// end even if the export then stops.
void HDRMainWindow::LeaveExportPaintStates()
{
    endPaintMode();
    if (m_pImagePreview && m_pImagePreview->m_pShowHeatmapButton &&
        m_pImagePreview->m_pShowHeatmapButton->isChecked())
        m_pImagePreview->DisableShowHeatmap();
}

// Picks the folder where the dialogs open. fromResults tells the caller whether a results path is
// configured; without an options window there is none.
QString HDRMainWindow::ExportStartFolder(bool* fromResults)
{
    const QString results = g_pOptionsWindow ? g_pOptionsWindow->GetPath(HDROptionsWindow::ePathResults) : QString();
    if (fromResults) *fromResults = !results.isEmpty();
    return SaveDialog::StartFolder(pathfromFolderSettings("lastDialogPath"), results);
}

QString HDRMainWindow::AskSeriesExportPath()
{
    bool fromResults = false;
    const QString folder = ExportStartFolder(&fromResults);
    QString selected = kSeriesSelected;
    // The proposed name carries the ending of the preselected filter, so accepting it unchanged
    // gives a 16-bit export.
    const QString name = ProposedFileName(tr("MyImage")) + SaveDialog::FirstEnding(selected);
    QString path = GUI::GetSaveFileName(this, tr("Belichtungsreihe exportieren"), folder + "/" + name, kSeriesFilter,
                                        &selected);
    if (path.isEmpty()) return path;
    // The dialog writes the chosen filter back into selected, so a name typed without an ending
    // gets that filter's: "beach" under the 8-bit filter becomes "beach.tif". An ending that was
    // typed stays, even if it disagrees with the filter.
    if (QFileInfo(path).suffix().isEmpty()) path += SaveDialog::FirstEnding(selected);
    // The folder is remembered only if no results path is configured.
    if (!fromResults) pathToFolderSettings(path, "lastDialogPath", true);
    return path;
}

// Fills the source with the result and one buffer per exposure, in series order. Nothing is
// copied. On false the list may already be partly filled, so the source has to be discarded, as
// both callers do.
bool HDRMainWindow::ExportFrameSource(SExportFrameSource* source)
{
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty()) return false;
    int rw = 0, rh = 0, w = 0, h = 0;
    unsigned short* result = GetActualResultBuffer(&rw, &rh);
    GetActualHDRBuffer(&w, &h);
    // The request has a single width and height for the result and all exposures. A result of
    // another size than the merged picture would be read with wrong row lengths, so it is refused.
    if (!result || w < 1 || h < 1 || rw != w || rh != h) return false;
    MovieExport::SFrameSource& f = source->frames;
    f.result = result;
    f.width = w;
    f.height = h;
    for (int k = 0; k < m_pExposureSeries->m_vExposures.size(); ++k) {
        const unsigned short* e = m_pExposureSeries->GetExposureBuffer(k);
        if (!e) return false;
        f.exposures.append(e);
    }
    return true;
}

// ---- the exposures with their weight maps ------------------------------------------------------------------

int HDRMainWindow::ExportExposureFile(QString const& path, unsigned short* rgb, unsigned short* automaticWeight,
                                      short* manualWeight, int width, int height, int index,
                                      QString const& masterPath)
{
    return SeriesExport::ExportExposureFile(path, rgb, automaticWeight, manualWeight, width, height, index,
                                            masterPath);
}

// The empty path makes the overload ask the user; a caller that passes a path skips the file
// dialog.
void HDRMainWindow::exportExposureSeries() { exportExposureSeries(QString()); }

// Writes each exposure with its automatic and manual weights to a numbered file and opens the
// written files in the configured editor. A frame that fails does not stop the others.
void HDRMainWindow::exportExposureSeries(QString path)
{
    LeaveExportPaintStates();
    CExposureSeries* series = m_pExposureSeries;
    if (!series || series->m_vExposures.isEmpty()) return;
    if (path.isEmpty()) {
        path = AskSeriesExportPath();
        if (path.isEmpty()) return;
    }
    // Another ending would write nothing and still start the editor.
    if (SeriesExport::DepthOfPath(path) == SeriesExport::ETiffDepth::eNone) {
        Warn(this, tr("Die Belichtungsreihe kann nur als .tif oder .tiff exportiert werden."));
        return;
    }

    const float scale = MP_UI_GetPreviewScalingFactor();
    // The switch is needed only if the preview is on and really smaller: at a factor of 0.25 the
    // mode is left, at 1.0 nothing changes. The flag remembers this, so that the second toggle
    // below runs only if the first one did.
    const bool toggled = COptions::getInstance()->m_bPreviewMode && scale < 1.0f;
    if (toggled) TogglePreviewMode();

    // Messages go through static calls with a category name, so progress can be reported from code
    // that was never handed this object.
    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(SeriesExport::kExportCategory, false);
    HDRProgressThread::AddMessage(SeriesExport::kExportCategory, tr("Belichtungsreihe wird exportiert."), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe exportieren"));
    HDRProgressThread::AddMessage(SeriesExport::kExportCategory, 0.0f);

    const QString master = series->m_pMaster ? series->m_pMaster->m_sFilePath : QString();
    // Picture, weights and size must come from one set. Below a factor of 1 that is the full-size
    // set, otherwise the preview set, and this one flag selects it for all of them.
    const bool full = scale < 1.0f;
    const int n = series->m_vExposures.size();
    QStringList written;
    // File numbers start at 1, while the writer gets the index from 0. With three exposures the
    // files are numbered 1 to 3, the indices run 0 to 2, and the progress reads 0.33, 0.67 and 1.
    for (int k = 1; k <= n; ++k) {
        CExposure* e = series->m_vExposures[k - 1];
        const QString name = SeriesExport::NumberedPath(path, k);
        const int w = int(full ? series->m_uiWidth : series->m_uiWidthPrev);
        const int h = int(full ? series->m_uiHeight : series->m_uiHeightPrev);
        // Each frame carries its own exposure time, aperture and ISO: the
        // metadata of its source file; a synthetic frame has none but the master's.
        const QString source = !e->m_bSynthetic && QFileInfo(e->m_sFilePath).isFile() ? e->m_sFilePath : master;
        const int rc = ExportExposureFile(name, full ? e->m_pusBuffer : e->m_pusBufferPrev,
                                          full ? e->m_pusAWeight : e->m_pusAWeightPrev,
                                          full ? e->m_psMWeight : e->m_psMWeightPrev, w, h, k - 1, source);
        GUI::LogLine("Exportiere " + name);
        HDRProgressThread::AddMessage(SeriesExport::kExportCategory, float(k) / float(n));
        // Only files that the writer reports as written go to the editor; the progress above
        // advances for failed ones too.
        if (rc == SeriesExport::eWritten) written << QDir::toNativeSeparators(name);
    }
    HDRProgressThread::AddMessage(SeriesExport::kExportCategory, 1.0f);
    if (toggled) TogglePreviewMode();

    if (!written.isEmpty()) {
        // Without an options window the identifier stays empty, and StartExportEditor then leaves
        // the files alone.
        const QString application =
            g_pOptionsWindow ? QDir::toNativeSeparators(g_pOptionsWindow->GetExternal(
                                   HDROptionsWindow::EExternals(g_pOptionsWindow->ExternalIndex())))
                             : QString();
        if (m_pStatistic) HandleStatisticValue("m_iExposureSeriesExported", 1);
        StartExportEditor(application, written);
    }
    // This is the path as chosen, without a number, so it names the series and not one of the
    // files.
    m_sLastExportPath = written.isEmpty() ? QString() : path;
    progress.Quit();
}

// ---- synthetic brackets -------------------------------------------------------------------------------------------

void HDRMainWindow::createExposureSeries() { createExposureSeries(QString()); }

// Makes a bracket out of the one current result: each file is that result sent through a different
// power curve. The number of files is asked first, then the path if none was passed.
void HDRMainWindow::createExposureSeries(QString path)
{
    LeaveExportPaintStates();
    if (!m_pExposureSeries) return;

    QMessageBox box;
    box.setWindowTitle(ProductName());
    box.setIcon(QMessageBox::Question);
    box.setText(QCoreApplication::translate("CExposureSeries", "Belichtungsreihe erzeugen"));
    box.setInformativeText(
        QCoreApplication::translate("CExposureSeries", "Wie viele Belichtungen soll die Belichtungsreihe beinhalten?"));
    QAbstractButton* choices[SeriesExport::kSyntheticChoiceCount] = {};
    for (int c = 0; c < SeriesExport::kSyntheticChoiceCount; ++c)
        choices[c] = box.addButton(QCoreApplication::translate("CExposureSeries", SeriesExport::kSyntheticChoices[c].text),
                                   QMessageBox::ActionRole);
    box.addButton(QCoreApplication::translate("CExposureSeries", "Abbrechen"), QMessageBox::RejectRole);
    box.setStyleSheet(ReplaceStyleSheetCodes(
        "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
        "min-width:160px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
        "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
        "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; "
        "border: 1px solid #STYLE_MAINCOLOR+3; }",
        0x7fffffff));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPoint centre = screen->geometry().center();
        box.move(centre.x() - 428, centre.y() - 50);
    }
    RunBox(&box);
    int choice = -1;
    // The buttons were added in the order of kSyntheticChoices, so the index found here also
    // selects the table entry. Cancelling or closing the box matches none of them and leaves -1.
    for (int c = 0; c < SeriesExport::kSyntheticChoiceCount; ++c)
        if (box.clickedButton() == choices[c]) choice = c;
    if (choice < 0) return;
    const SeriesExport::SSyntheticChoice& sc = SeriesExport::kSyntheticChoices[choice];

    if (path.isEmpty()) {
        path = AskSeriesExportPath();
        if (path.isEmpty()) return;
    }

    // The loop below moves the displayed compression value, so the user's setting is kept here and
    // put back after the last file.
    const float remembered = OperatorDockState::Compression();
    const bool toggled = COptions::getInstance()->m_bPreviewMode && MP_UI_GetPreviewScalingFactor() < 1.0f;
    if (toggled) TogglePreviewMode();

    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(SeriesExport::kSyntheticCategory, true);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe erzeugen"));
    HDRProgressThread::AddMessage(SeriesExport::kSyntheticCategory, tr("Belichtungsreihe wird erzeugt."), 0, 0.0f);

    int w = 0, h = 0;
    // Fetched after the mode switch, because the switch decides which buffer and size are current.
    unsigned short* source = GetActualResultBuffer(&w, &h);
    std::unique_ptr<unsigned short[]> out;
    // Three values per pixel. Each factor is widened before multiplying: 50000 x 50000 pixels
    // alone would already exceed a 32-bit int.
    if (source && w > 0 && h > 0)
        out.reset(new (std::nothrow) unsigned short[size_t(w) * size_t(h) * 3]);
    QStringList names;
    // The exponent changes by a constant factor per file. A first exponent of 4 with a factor of
    // 0.5 would give 4, 2 and 1 for three files.
    float e = sc.firstExponent;
    // Without a result the loop does not run, the name list stays empty, and the function ends
    // below without the question about the editor.
    for (int k = 1; source && k <= sc.files; ++k) {
        const QString name = SeriesExport::NumberedPath(path, k);
        // Moves the display evenly from 0 to 1 over the series: five files show 0, 0.25, 0.5, 0.75
        // and 1. The division needs table entries with at least two files.
        OperatorDockState::ShowCompressionQuietly(float(k - 1) / float(sc.files - 1));
        const unsigned short* picture = source;
        if (out) {
            // The shared table is refilled for each file and applied to the untouched source, not
            // to the previous output; otherwise the curves would add up from file to file.
            SeriesExport::FillPowerTable(MP_itemp_table, e);
            SeriesExport::MapThroughTable(MP_itemp_table, source, out.get(), w, h);
            picture = out.get();
        }
        SaveImageFile(name, const_cast<unsigned short*>(picture), 100, false, w, h, QString(), nullptr);
        GUI::LogLine("Exportiere " + name);
        HDRProgressThread::AddMessage(SeriesExport::kSyntheticCategory, float(k) / float(sc.files));
        names << QDir::toNativeSeparators(name);
        e *= sc.factor;
    }
    // The working copy is released before the preview mode is switched back, so the two do not
    // need memory at the same time.
    out.reset();
    HDRProgressThread::AddMessage(SeriesExport::kSyntheticCategory, 1.0f);
    progress.Quit();
    OperatorDockState::ShowCompressionQuietly(remembered);
    if (toggled) TogglePreviewMode();
    m_sLastExportPath = names.isEmpty() ? QString() : path;
    if (names.isEmpty()) return;

    HDRMessageBox question(this, QMessageBox::Question, tr("Automatisch öffnen"),
                           tr("Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?"),
                           tr("Ja"), tr("Nein"));
    question.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    question.exec();
    // Declining affects the editor only: the files stay on disk and the export path is already
    // recorded.
    if (!question.YesClicked()) return;
    const QString application =
        g_pOptionsWindow ? QDir::toNativeSeparators(g_pOptionsWindow->GetExternal(
                               HDROptionsWindow::EExternals(g_pOptionsWindow->ExternalIndex())))
                         : QString();
    if (m_pStatistic) HandleStatisticValue("m_iExposureSeriesExported", 1);
    StartExportEditor(application, names);
}

// ---- the animation ------------------------------------------------------------------------------------------------

void HDRMainWindow::CalcVideoAnim(bool metadata, int, int quality, int width, int focal, int light, int rotation,
                                  int stereo, QString author, QString title)
{
    // Cleared first, so a cancelled or failed export does not leave the path of an earlier one
    // behind.
    m_sLastExportPath.clear();
    SExportFrameSource source;
    // Without a series and its result there is nothing to animate.
    if (!ExportFrameSource(&source)) return;
    const QString folder = ExportStartFolder(nullptr);
    const QString name = Program("VERSION_NAME") + "_" + DateTimeStamp(QDateTime::currentDateTime());
    const QString chosen = GUI::GetSaveFileName(this, tr("Video speichern"), folder + "/" + name, ";;Quicktime (*.mov)");
    if (chosen.isEmpty()) return;
    // Counted as soon as a target is chosen, before it is known whether rendering succeeds.
    if (m_pStatistic) HandleStatisticValue("m_iVideoCreated", 1);

    MovieExport::SMovieRequest req;
    req.source = source.frames;
    req.quality = quality;
    req.requestedWidth = width;
    req.focalFlags = focal;
    req.lightFlags = light;
    req.rotationFlags = rotation;
    req.stereoType = stereo;
    req.caption = MovieExport::CaptionText(title, author);
    // Without the metadata option, or without a master, the path is empty and the writer has no
    // file to take metadata from.
    req.masterPath = metadata && m_pExposureSeries->m_pMaster ? m_pExposureSeries->m_pMaster->m_sFilePath : QString();
    req.frameFolder = m_sUserFolder;
    req.moviePath = MovieExport::MoviePath(chosen);
    // The callback gets the series as a plain pointer and reads the depth map when a pass runs. It
    // passes three sizes, since the frame, the full picture and the depth map may each differ,
    // also in preview mode.
    CExposureSeries* series = m_pExposureSeries;
    req.runPasses = [series](const QVector<MovieExport::SPass>& passes, unsigned short* frame, int w, int h) {
        MovieExport::RunThreeDPasses(passes, frame, w, h, int(series->m_uiWidth), int(series->m_uiHeight),
                                     series->m_pDepthMap, series->m_iDepthWidth, series->m_iDepthHeight);
    };

    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(MovieExport::kCategory, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Video"));
    const int rc = MovieExport::RenderMovie(req);
    progress.Quit();
    // The path is recorded and the movie opened only after complete success.
    if (rc != MovieExport::eMovieWritten) return;
    m_sLastExportPath = req.moviePath;
    GUI::OpenExternalUrl(QUrl::fromLocalFile(req.moviePath));
}

// Takes the same route as the movie, but the user picks a folder instead of a file and then a
// crop. Cancelling either one ends the export before anything is rendered.
void HDRMainWindow::CalcWebAnim(bool metadata, int, int quality, int width, int focal, int light, int rotation,
                                int stereo, QString author, QString title)
{
    m_sLastExportPath.clear();
    SExportFrameSource source;
    if (!ExportFrameSource(&source)) return;
    const QString parent = GUI::GetExistingDirectory(this, tr("Speicherpfad auswählen"), ExportStartFolder(nullptr));
    if (parent.isEmpty()) return;
    // An installed crop answer replaces the dialog; without one, m_pCropWindow must exist.
    const SCropResult crop = m_CropAnswer ? m_CropAnswer() : m_pCropWindow->Show();
    if (crop.bCancelled) return;
    if (m_pStatistic) HandleStatisticValue("m_iWebAnimCreated", 1);

    // One time stamp serves both the folder name and the page, so the two cannot differ when a
    // second passes between them.
    const QDateTime now = QDateTime::currentDateTime();
    WebAnimation::SWebRequest req;
    req.source = source.frames;
    req.quality = quality;
    req.requestedWidth = width;
    req.focalFlags = focal;
    req.lightFlags = light;
    req.rotationFlags = rotation;
    req.stereoType = stereo;
    req.masterPath = metadata && m_pExposureSeries->m_pMaster ? m_pExposureSeries->m_pMaster->m_sFilePath : QString();
    req.crop = crop.CropData;
    // The page and its files get a subfolder of their own in the chosen folder, named from the
    // program name and the time.
    req.exportFolder = parent + "/" + WebAnimation::ExportName(Program("VERSION_NAME"), now);
    req.page.programTitle = ProgramTitle();
    req.page.title = title;
    req.page.author = author;
    req.page.homepageAddress = m_sHomepageLink;
    req.page.when = now;
    CExposureSeries* series = m_pExposureSeries;
    req.runPasses = [series](const QVector<MovieExport::SPass>& passes, unsigned short* frame, int w, int h) {
        MovieExport::RunThreeDPasses(passes, frame, w, h, int(series->m_uiWidth), int(series->m_uiHeight),
                                     series->m_pDepthMap, series->m_iDepthWidth, series->m_iDepthHeight);
    };

    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(MovieExport::kCategory, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Web-Animation"));
    const int rc = WebAnimation::RenderWebAnimation(req);
    progress.Quit();
    if (rc != WebAnimation::ePageWritten) return;
    // The page inside the export folder is recorded, not the folder, because this is also the
    // address opened next.
    m_sLastExportPath = WebAnimation::PagePath(req.exportFolder);
    GUI::OpenExternalUrl(QUrl::fromLocalFile(m_sLastExportPath));
}

// ---- the depth relief ----------------------------------------------------------------------------------------------

void HDRMainWindow::ExportVrml(float density, float size, float height, int baseForm, bool fallOff, float thickness)
{
    m_sLastExportPath.clear();
    // Checked before any dialog or allocation, since the value arrives as a plain int.
    if (!VrmlExport::IsBaseForm(baseForm)) {
        Warn(this, tr("Unbekannte Grundform für den VRML-Export."));
        return;
    }
    const QString folder = ExportStartFolder(nullptr);
    // Without a series these become null and 0, so the single check below covers both a missing
    // series and a missing depth map.
    const unsigned short* depth = m_pExposureSeries ? m_pExposureSeries->m_pDepthMap : nullptr;
    const int dw = m_pExposureSeries ? m_pExposureSeries->m_iDepthWidth : 0;
    const int dh = m_pExposureSeries ? m_pExposureSeries->m_iDepthHeight : 0;
    if (!depth || dw < 1 || dh < 1) {
        Warn(this, tr("Es ist keine Tiefenkarte vorhanden."));
        return;
    }
    int W = 0, H = 0;
    unsigned short* result = GetActualResultBuffer(&W, &H);
    const VrmlExport::SGrid grid = VrmlExport::GridSize(W, H, density);
    std::unique_ptr<unsigned short[]> heights;
    // GridFits has to come before the allocation: the product is formed in the grid's own type and
    // converted to size_t only afterwards, so an oversized grid must be refused first.
    if (result && VrmlExport::GridFits(grid))
        heights.reset(new (std::nothrow) unsigned short[size_t(grid.x * grid.y * 3)]);
    // One test for three cases: no result in the working size, a grid that is too large, and a
    // failed allocation. All of them end in the same message.
    if (!heights) {
        Warn(this, tr("Zu wenig Speicher für den VRML-Export verfügbar."));
        return;
    }
    // The depth map is read at its own size, whatever the result's is.
    MP_MT_zoomPreviewPicture(depth, heights.get(), 0, 0, 0, 0, float(grid.x), float(grid.y), float(grid.x), float(dw),
                             float(dh), 0.0f, 0.0f, float(dw), float(dh));
    // The target is asked for after the heights are ready, so the user does not pick a folder for
    // an export that cannot start.
    const QString parent = GUI::GetExistingDirectory(this, tr("Speicherpfad auswählen"), folder);
    if (parent.isEmpty()) return;
    if (m_pStatistic) HandleStatisticValue("m_iVrmlCreated", 1);

    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(VrmlExport::kCategory, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "VRML Export"));
    const QString exportFolder =
        parent + "/" + VrmlExport::ExportName(Program("VERSION_NAME"), QDateTime::currentDateTime());
    QDir().mkpath(exportFolder);
    HDRProgressThread::AddMessage(VrmlExport::kCategory, 0.0f);
    SaveImageFile(exportFolder + "/texture.jpg", result, 95, false, W, H, QString(), nullptr);
    HDRProgressThread::AddMessage(VrmlExport::kCategory, 0.05f);

    const QString scenePath = exportFolder + "/vrml.wrl";
    // The values are matched by position, so their order must follow the members of SScene.
    VrmlExport::SScene scene{size, height, baseForm, fallOff, thickness};
    // QSaveFile writes to a temporary file and puts it under the final name on commit, so a scene
    // that breaks off halfway does not appear as vrml.wrl.
    QSaveFile file(scenePath);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    written = written && VrmlExport::WriteScene(file, heights.get(), grid, scene, ProgramTitle(), [](float p) {
                  HDRProgressThread::AddMessage(VrmlExport::kCategory, p);
              });
    // Reached with true only if opening and writing both succeeded. Without the commit the scene
    // would be discarded when the file object is destroyed.
    written = written && file.commit();
    heights.reset();
    // On failure m_sLastExportPath stays empty and nothing is opened; the folder created earlier
    // is not removed.
    if (!written) {
        HDRProgressThread::AddMessage(VrmlExport::kCategory,
                                      tr("Dateifehler:") + " " + scenePath + " " + tr("konnte nicht erstellt werden"), 2);
        progress.Quit();
        return;
    }
    HDRProgressThread::AddMessage(VrmlExport::kCategory, 1.0f);
    progress.Quit();
    std::cout << "VRML Export - " << VrmlExport::TriangleCount(grid) << " triganles / vertices "
              << VrmlExport::VertexCount(grid) << std::endl;
    m_sLastExportPath = scenePath;
    GUI::OpenExternalUrl(QUrl::fromLocalFile(scenePath));
}
