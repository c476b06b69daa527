// Handing the result to another program: a sibling application of the
// product family, one of the four external editors of the settings, or the
// host application that sent the images through an import list. The result
// is written to a file first; the program is started with that file only
// when it was written.
#include "hdrmainwindow.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <iostream>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "InstallPaths.h"
#include "ProgramLauncher.h"
#include "handoff.h"
#include "hdrdialogs.h"
#include "options.h"

// ---- siblings --------------------------------------------------------------------------------------

void HDRMainWindow::LoadAllQuorbelSeriesIniInformation()
{
    // Both lists are refilled in the same loop, so one index names the same sibling in each. The
    // combo box index is used against both lists, and an append to only one of them would start
    // the wrong program. Clearing first keeps a second call from doubling the entries.
    m_QuorbelDisplayNames.clear();
    m_QuorbelApplications.clear();
    for (const HandOff::SSibling& s : HandOff::DiscoverSiblings(InstallPaths::seriesDir())) {
        m_QuorbelDisplayNames << s.displayName;
        m_QuorbelApplications << s.application;
    }
    std::cout << "Looking for installed Quorbel products" << std::endl;
    for (const QString& name : m_QuorbelDisplayNames) std::cout << name.toStdString() << std::endl;
}

void HDRMainWindow::LoadSelectedQuorbelVersionFromIni()
{
    if (!quorbelComboBox) return;
    QSettings stored(m_sUserFolder + "selectedexternal.ini", QSettings::IniFormat);
    // With nothing stored yet, the combo box keeps the selection it already has.
    if (!stored.contains("Selected")) return;
    const QString name = stored.value("Selected").toString();
    // The match is by name and not by position, so the choice survives when the discovered
    // siblings change in number or order. A stored name that is no longer listed changes nothing;
    // of equal names the last one wins.
    for (int i = 0; i < quorbelComboBox->count(); ++i)
        if (quorbelComboBox->itemText(i) == name) quorbelComboBox->setCurrentIndex(i);
}

void HDRMainWindow::SaveSelectedQuorbelVersionToIni()
{
    if (!quorbelComboBox || m_QuorbelDisplayNames.isEmpty()) return;
    const int index = quorbelComboBox->currentIndex();
    // The index is -1 when the combo box has no selection; nothing is written then and the stored
    // name stays.
    if (index < 0 || index >= m_QuorbelDisplayNames.size()) return;
    QSettings stored(m_sUserFolder + "selectedexternal.ini", QSettings::IniFormat);
    stored.setValue("Selected", m_QuorbelDisplayNames.at(index));
}

void HDRMainWindow::SelectedQuorbelComboBoxChanged(int index)
{
    (void)index;
    // The index argument is not needed because the save reads the current index from the combo box
    // itself.
    SaveSelectedQuorbelVersionToIni();
}

// ---- sending -------------------------------------------------------------------------------------------

bool HDRMainWindow::RefuseExampleExport()
{
    // A return of true means the export was refused and the user has been told, so the send
    // methods return at once without a message of their own.
    if (!m_bExampleProject) return false;
    HDRMessageBox box(this, QMessageBox::Information, tr("Export nicht möglich"),
                      tr("Beispielprojekte können nicht exportiert werden."), QString(), tr("Ok"));
    box.setStyleSheet("QPushButton {min-width:60px; min-height: 25px}");
    box.exec();
    return true;
}

namespace {

QString handOffFormat()
{
    // Index 2 stands in when the options window or its format box does not exist.
    const int index = g_pOptionsWindow && g_pOptionsWindow->m_pExportFormatComboBox
                          ? g_pOptionsWindow->m_pExportFormatComboBox->currentIndex()
                          : 2;
    return HandOff::ExtensionForSaveFormat(index);
}

bool handOffUsesOriginalPath()
{
    // A missing options window or check box counts as unchecked, which sends the result through
    // the temporary folder.
    return g_pOptionsWindow && g_pOptionsWindow->m_pUseOriginalPathCheckBox &&
           g_pOptionsWindow->m_pUseOriginalPathCheckBox->isChecked();
}

}  // namespace

void HDRMainWindow::sendResultImageToQuorbel()
{
    if (RefuseExampleExport()) return;
    if (!quorbelComboBox) return;
    const int index = quorbelComboBox->currentIndex();
    // The bound is the application list, not the combo box count, because that list is what gets
    // indexed next.
    if (index < 0 || index >= m_QuorbelApplications.size()) return;
    saveResultImageAndSendTo(m_QuorbelApplications.at(index), handOffUsesOriginalPath(), handOffFormat());
}

void HDRMainWindow::sendResultImageTo()
{
    if (RefuseExampleExport()) return;
    if (!g_pOptionsWindow) return;
    // Clamping keeps the cast within the four slots: an index of 7 becomes 3, while 0 to 3 pass
    // unchanged.
    const auto slot = HDROptionsWindow::EExternals(qMin(g_pOptionsWindow->ExternalIndex(), 3u));
    // An empty slot is not rejected here; startExternalProgram turns it into the desktop's default
    // application.
    saveResultImageAndSendTo(g_pOptionsWindow->GetExternal(slot), handOffUsesOriginalPath(), handOffFormat());
}

void HDRMainWindow::sendResultImageToNo1()
{
    // The slot is handed over through the options window: it is selected here and
    // sendResultImageTo then reads it back, so this call has to come first. Indexes count from 0,
    // so No1 is index 0 and No4 is index 3.
    m_pOptionsWindow->SetExternalCheckboxByIndex(0);
    sendResultImageTo();
}

void HDRMainWindow::sendResultImageToNo2()
{
    m_pOptionsWindow->SetExternalCheckboxByIndex(1);
    sendResultImageTo();
}

void HDRMainWindow::sendResultImageToNo3()
{
    m_pOptionsWindow->SetExternalCheckboxByIndex(2);
    sendResultImageTo();
}

void HDRMainWindow::sendResultImageToNo4()
{
    m_pOptionsWindow->SetExternalCheckboxByIndex(3);
    sendResultImageTo();
}

QString HDRMainWindow::ProposedFileName(const QString& fallback) const
{
    const QString name =
        m_pExposureSeries ? HandOff::SafeFileName(m_pExposureSeries->GetMergedFilename(100)) : QString();
    // The fallback covers both a missing series and a merged name of which SafeFileName leaves
    // nothing.
    return name.isEmpty() ? fallback : name;
}

void HDRMainWindow::saveResultImageAndSendTo(QString ExternalEditor, bool useOriginalPath, QString format)
{
    // Clearing this first means that every early return below leaves it empty. It is set again
    // only after the file has proved to be written, and it then stays set even if the program
    // fails to start.
    m_sLastHandOffPath.clear();
    if (!m_pExposureSeries) return;
    QString name = ProposedFileName(tr("MyImage"));

    QString folder;
    if (useOriginalPath) {
        const QString master = m_pExposureSeries->m_pMaster ? m_pExposureSeries->m_pMaster->m_sFilePath : QString();
        folder = HandOff::OriginalFolder(m_sImportSourceFolder, master);
        std::cout << "MasterPath: " << folder.toStdString() << std::endl;
        const QString prefix = g_pOptionsWindow && g_pOptionsWindow->m_pPrefixEdit ? g_pOptionsWindow->m_pPrefixEdit->text() : QString();
        const QString suffix = g_pOptionsWindow && g_pOptionsWindow->m_pSuffixEdit ? g_pOptionsWindow->m_pSuffixEdit->text() : QString();
        // Prefix and suffix apply only next to the original images; a file in the temporary folder
        // keeps the plain proposed name.
        name = HandOff::ComposeName(name, prefix, suffix);
        std::cout << "MasterName: " << name.toStdString() << std::endl;
    } else {
        QString error;
        QStringList removed;
        folder = HandOff::PrepareTempFolder(&error, &removed);
        for (const QString& path : removed) std::cout << "Remove File: " << path.toStdString() << std::endl;
        // An empty folder is the failure signal of PrepareTempFolder, and the text it put in error
        // is what the user sees. Nothing is saved or started after that.
        if (folder.isEmpty()) {
            HDRMessageBox box(this, QMessageBox::Warning, tr("Warnung"), error, QString(), tr("Ok"));
            box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
            box.exec();
            return;
        }
    }
    const QString path = HandOff::TargetPath(folder, name, format, QDateTime::currentDateTime());
    // The state of the target is taken before saving, since a file left there by an earlier export
    // would otherwise pass for the new result.
    const QFileInfo before(path);
    const bool existedBefore = before.exists();
    const QDateTime modifiedBefore = existedBefore ? before.lastModified() : QDateTime();
    saveResultImage(path, true);
    HandleStatisticValue("m_iImagesExported", 1);
    // The program gets the file only when the save wrote it.
    const QFileInfo written(path);
    if (!written.isFile() || written.size() <= 0) return;
    // An overwritten file must carry a new modification time. If it read 10:00 before the save and
    // still does, the save did not touch it and no program starts. A file that did not exist
    // before skips this test.
    if (existedBefore && written.lastModified() == modifiedBefore) return;
    m_sLastHandOffPath = path;
    startExternalProgram(ExternalEditor, {QDir::toNativeSeparators(path)});
}

bool HDRMainWindow::startExternalProgram(QString identifier, QStringList files)
{
    identifier.replace('\\', '/');
    int status = 0;
    // Trimming serves only this test, so an identifier of blanks counts as not configured; any
    // other is passed on with its blanks.
    if (identifier.trimmed().isEmpty()) {
        // Nothing configured: the desktop opens the file with its default
        // application for the type, and a failure names that opener.
        status = ProgramLauncher::OpenWithDefault(files, &identifier);
    } else {
        status = ProgramLauncher::Start(identifier, files);
    }
    if (status == 0) return true;
    HDRMessageBox box(this, QMessageBox::Warning, tr("Warnung"),
                      identifier + ": " + tr("App konnte nicht gestartet werden."), QString(), tr("Ok"));
    box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    box.exec();
    return false;
}

// ---- the host that sent the images ---------------------------------------------------------------------

void HDRMainWindow::SetImportApplication(QString name)
{
    // Any name is stored and passed to the dock; the check for supported hosts comes in
    // SendToImportApplication.
    m_sImportApplication = name;
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->SetExportAreaByImportApplication(name);
    std::cout << "Set ImportApplication: " << name.toStdString() << std::endl;
}

void HDRMainWindow::SendToImportApplication()
{
    const QString& host = m_sImportApplication;
    // The comparison is exact and case-sensitive. For any other host, or none, the command does
    // nothing.
    if (host != "Lightroom" && host != "Photoshop" && host != "Photoshop Elements") return;
    // Preview mode is left before the export starts. The call is a toggle, so without the test it
    // would switch the mode on.
    if (COptions::getInstance()->m_bPreviewMode) TogglePreviewMode();
    // Each host is tied to a fixed slot of the external editors: Photoshop to index 1, Lightroom
    // to 2 and Photoshop Elements to 3.
    if (host == "Photoshop")
        sendResultImageToNo2();
    else if (host == "Lightroom")
        sendResultImageToNo3();
    else
        sendResultImageToNo4();
}
