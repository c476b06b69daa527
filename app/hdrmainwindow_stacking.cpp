// Stacking dark, flat or light frames into one master frame: the kind
// question, the choice of files, the stack itself (workflow/imagestacking)
// under a progress window, the save and the offer to load the result.
#include "hdrmainwindow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <iostream>

#include "QZ_Global.h"
#include "align/MP_calc_align.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "hdrdialogs.h"
#include "hdrprogress.h"
#include "imagestacking.h"
#include "rawsettings.h"
#include "savedialog.h"

namespace {

// Turns a list of image files into one stacked image in a modal sequence: ask for the kind,
// complete and sort the list, stack, ask for a target, write, offer to load. Cancelling the kind
// question or the file dialog ends it before the stack starts; cancelling the save still runs the
// clean-up. The align quality is global state, changed before the stack and put back after the
// save, so no return may be placed between those two calls.
constexpr const char* kKindQuestionSheet =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:150px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; color: "
    "#STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px solid "
    "#STYLE_MAINCOLOR+3; }";

// A prepared answer takes the place of the dialog's own event loop. The kind question ignores the
// return value and asks the box which button was clicked.
int runModal(QDialog* dialog) { return GUI::HasModalAnswer() ? GUI::AnswerModal(dialog) : dialog->exec(); }

// An empty result stands both for a missing options window and for a path that is not configured;
// the callers treat the two alike.
QString configuredPath(HDROptionsWindow::EPaths which)
{
    return g_pOptionsWindow ? g_pOptionsWindow->GetPath(which) : QString();
}

}  // namespace

void HDRMainWindow::loadAndStackImages(QStringList FilePaths, bool bForceNewProject)
{
    // A refused newProject ends the function before any buffer is cleared. Without the flag, or
    // with no series loaded, the current project is left alone.
    if (bForceNewProject && m_pExposureSeries && !newProject()) return;
    MP_ClearBuffer();

    // Which kind of frames.
    int kind = 0;
    {
        QMessageBox box;
        box.setWindowTitle(ProductName());
        box.setIcon(QMessageBox::Question);
        box.setText(QCoreApplication::translate("CExposureSeries", "Bildsequenz stapeln"));
        box.setInformativeText(QCoreApplication::translate("CExposureSeries", "Welche Art von Bildern wollen Sie stapeln?"));
        QAbstractButton* light = box.addButton(QCoreApplication::translate("CExposureSeries", "Lightframes"), QMessageBox::ActionRole);
        QAbstractButton* dark = box.addButton(QCoreApplication::translate("CExposureSeries", "Darkframes"), QMessageBox::ActionRole);
        QAbstractButton* flat = box.addButton(QCoreApplication::translate("CExposureSeries", "Flatframes"), QMessageBox::ActionRole);
        QAbstractButton* cancel = box.addButton(QCoreApplication::translate("CExposureSeries", "Abbrechen"), QMessageBox::RejectRole);
        // Escape and the window's close button count as this button, so they end in the last
        // branch below like a click on it.
        box.setEscapeButton(cancel);
        box.setStyleSheet(ReplaceStyleSheetCodes(kKindQuestionSheet, CStyleTheme::eAllGroups));
        runModal(&box);
        // Buttons are compared by address. Whatever is not one of the three kinds returns, so the
        // initial value of kind never reaches the stack.
        QAbstractButton* clicked = box.clickedButton();
        if (clicked == dark)
            kind = Stacking::eDarkFrames;
        else if (clicked == flat)
            kind = Stacking::eFlatFrames;
        else if (clicked == light)
            kind = Stacking::eLightFrames;
        else
            return;
    }

    if (FilePaths.isEmpty()) {
        const QString start = SaveDialog::StartFolder(pathfromFolderSettings("lastDialogPath"),
                                                      configuredPath(HDROptionsWindow::ePathSingle));
        FilePaths = GUI::GetOpenFileNames(this, tr("Belichtungsreihe laden"), start, m_sLoadFilter);
        if (!FilePaths.isEmpty() && configuredPath(HDROptionsWindow::ePathSeries).isEmpty())
            pathToFolderSettings(FilePaths.first(), "lastDialogPath", true);
    }
    // Tested again because the file dialog may have been cancelled.
    if (FilePaths.isEmpty()) return;
    // Makes the order independent of how the files were selected. The comparison goes by
    // characters, not by number: "a10.tif" comes before "a2.tif".
    std::sort(FilePaths.begin(), FilePaths.end());

    // The stacking threads read the options of this moment.
    const CRawDevelopmentRun run;
    // A reference into run, so run has to stay in scope for as long as raw is read.
    const SRawDevelopmentSettings& raw = run.Options();
    Stacking::SSettings settings;
    settings.kind = kind;
    settings.accuracy = Stacking::SliderFactor(raw.m_fAlignmentAccuracySlider);
    settings.radius = Stacking::SliderFactor(raw.m_fAlignmentRadiusSlider);
    // Taken from the options before the global value is overwritten; this is the value set again
    // after the save.
    const int quality = raw.GetAlignQualityByCheckdState();
    MP_UI_SetAlignQualityValues(1);

    Stacking::SResult result;
    {
        // The block ends the progress window before the save dialog opens.
        HDRProgressThread progress(1, getProgressThreadDelay());
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildsequenz Stapeln"));
        HDRProgressThread::AddMessage(1, 0.0f);
        result = Stacking::StackImages(FilePaths, settings);
    }

    QString chosen;
    bool written = false;
    // Without a stacked frame or pixels no dialog appears; written stays false and just the
    // clean-up below runs.
    if (result.stacked >= 1 && !result.image.empty()) {
        const QString name = Stacking::DefaultName(result.referenceFile, result.stacked, kind);
        const QString results = configuredPath(HDROptionsWindow::ePathResults);
        const QString start = SaveDialog::StartFolder(pathfromFolderSettings("lastDialogPath"), results);
        std::cout << start.toStdString() << std::endl;
        // Has to match one of the entries in filters exactly to be preselected. The dialog writes
        // the user's choice back into it.
        QString selectedFilter = tr("TIFF 16-Bit (*.tiff)");
        const QString filters = tr("TIF 8-Bit (*.tif)") + ";;" + tr("Jpeg 8-Bit (*.jpg)") + ";;" +
                                tr("TIFF 16-Bit (*.tiff)") + ";;" + tr("PNG 16-Bit (*.png)");
        // The proposal carries the preselected filter's ending.
        const QString proposal = SaveDialog::WithFilterEnding(start + "/" + name, selectedFilter);
        chosen = GUI::GetSaveFileName(this, tr("gestapeltes Bild speichern"), proposal, filters, &selectedFilter);
        if (!chosen.isEmpty()) {
            // The user may have switched the filter or typed a bare name, so the ending is settled
            // again from the final filter. The same path is later offered for loading.
            chosen = SaveDialog::WithFilterEnding(chosen, selectedFilter);
            // The folder is remembered just when no results folder is configured.
            if (results.isEmpty()) pathToFolderSettings(chosen, "lastDialogPath", true);
            written = SaveImageFile(chosen, result.image.data(), 100, false, result.width, result.height,
                                    result.referenceFile, nullptr);
        }
    }
    // Reached after a save, a cancelled save and an empty stack alike.
    MP_UI_SetAlignQualityValues(unsigned(quality));
    // The pixels must live until here, since SaveImageFile reads them through data().
    result.image.clear();

    // Only a written stack is offered for loading.
    if (!written) return;
    HDRMessageBox box(this, QMessageBox::Question, tr("Gestapeltes Bild einladen"),
                      tr("Wollen Sie das gestapelte Ergebnisbild einladen?"), tr("Ja"), tr("Nein"));
    box.SetYesIsStandardButton();
    box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    box.exec();
    if (box.YesClicked()) loadImage(chosen, true);
}
