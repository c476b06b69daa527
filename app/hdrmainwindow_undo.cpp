// The undo points and the history of the main window: saving, restoring
// and taking back undo levels, their automatic deletion and removal at
// close, and the history entries of loaded series and saved projects with
// their loading. The files themselves are persistence/undolevels.h and
// persistence/historystore.h.
#include "hdrmainwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <iostream>

#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrprogress.h"
#include "historystore.h"
#include "projectfolders.h"
#include "undolevels.h"
#include "GUI_ComboBox.h"

namespace {

// Keeps undo levels numbered from 0 to m_iUndoLevel, with -1 for none, where each level is a whole
// project in a folder of its own. Saving and restoring reuse the ordinary project writer and
// loader under temporary global settings, then put back the user's project path and the state of
// the save action. A restore first proves that the level can be read and only then discards the
// current work. The history methods work on a CHistoryStore or on an entry's path, and a global
// mode stops new entries while an old one is being loaded.
std::function<int()>& ScreenHeightSource()
{
    static std::function<int()> source;
    return source;
}

int ScreenHeight()
{
    // A source that has been set takes precedence over the real screen. Without a source and
    // without a screen the height is 0.
    if (ScreenHeightSource()) return ScreenHeightSource()();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

} // namespace

// The picture the user sees: the post-processed result, or the merged image
// while the exposure step is shown; null and 0 x 0 without a series.
static const unsigned short* ShownResult(const HDRMainWindow* w, CExposureSeries* series, int& width, int& height)
{
    // Width and height are filled in by reference. The returned pointer is borrowed: callers read
    // it before the series or result changes and do not free it.
    const unsigned short* result = w->GetActualResultBuffer(width, height);
    if (result || !series) return result;
    width = int(series->ModeWidth());
    height = int(series->ModeHeight());
    result = series->ModeBuffer();
    // Keeps the sizes in step with the pointer, so a missing buffer does not come back with the
    // series' dimensions.
    if (!result) width = height = 0;
    return result;
}

// Reads the side files of every exposure of a level into a scratch exposure,
// one exposure at a time, before the current work is given up for it: a
// level whose project file passes the check but whose buffers cannot be
// read must leave the work as it is. Runs under the compression mode of the
// restore that follows.
// Set by RestoreTimeline: the last level asked for was refused before the
// current work was touched.
static bool s_bRestoreRefused = false;

// The cheap checks of the project file come first; the buffers are read after those have passed.
// The scratch data is thrown away, so a successful restore reads the level twice.
static bool LevelBuffersReadable(const QString& projectPath)
{
    ProjectFile::SOpenInfo info;
    if (ProjectFile::CheckProject(projectPath, &info) != ProjectFile::EOpenCheck::Ok) return false;
    const QString dataFolder = SProjectPaths::FromProjectPath(projectPath).dataFolder;
    QSettings settings(projectPath, QSettings::IniFormat);
    QString why;
    if (!CExposureSeries::CheckProjectFiles(settings, dataFolder, &why)) {
        std::cout << "RestoreTimeline: " << why.toStdString() << std::endl;
        return false;
    }
    // A missing or unreadable number converts to 0 and is turned away by the test below.
    const unsigned total = settings.value("ExposureSeries/Size").toUInt();
    const unsigned w = settings.value("ExposureSeries/Width").toUInt();
    const unsigned h = settings.value("ExposureSeries/Height").toUInt();
    // The limit is applied while the value is still unsigned. A stored 4294967295 becomes
    // kMaxExposures here; cast to int first, it would be -1.
    const int n = int(std::min<unsigned>(total, unsigned(CExposureSeries::kMaxExposures)));
    if (n < 1 || w == 0 || h == 0) return false;
    // Builds the path of a numbered side file: index 3 with "CMap%04i.dat" gives "CMap0003.dat" in
    // the data folder.
    auto side = [&dataFolder](const char* pattern, int i) {
        return QDir::toNativeSeparators(dataFolder + "/" + QString::asprintf(pattern, i));
    };
    for (int i = 0; i < n; ++i) {
        // Declared inside the loop, so one exposure's buffers are gone before the next one's are
        // created.
        CExposure scratch;
        scratch.m_bSynthetic = settings.value(QString::asprintf("Exposure%04i/Synthetic", i)).toBool();
        // The sizes have to be set before CreateBuffer, which takes no arguments and has just the
        // object to go by.
        scratch.m_uiWidth = w;
        scratch.m_uiHeight = h;
        scratch.m_uiWidthPrev = settings.value("ExposureSeries/WidthPrev").toUInt();
        scratch.m_uiHeightPrev = settings.value("ExposureSeries/HeightPrev").toUInt();
        // The order of the condition matters: data is loaded only into a buffer that was created.
        // LoadExposureData reports success as 0.
        if (!scratch.CreateBuffer() ||
            CExposureSeries::LoadExposureData(&scratch, w, h, side("CMap%04i.dat", i), side("MWMap%04i.dat", i),
                                              info.saveMode) != 0) {
            std::cout << "RestoreTimeline: exposure " << i << " of the level cannot be read" << std::endl;
            return false;
        }
    }
    return true;
}

// ---- undo level and icon -----------------------------------------------------------------------

void HDRMainWindow::setUndoLevel(int level)
{
    // All negative values become -1. Taking back level 0 gives 0 - 1 = -1, which disables the
    // action below.
    m_iUndoLevel = level < 0 ? -1 : level;
    if (getUndoAct) {
        getUndoAct->setEnabled(m_iUndoLevel >= 0);
        getUndoAct->setIcon(QIcon::fromTheme(UndoLevels::IconName(m_iUndoLevel)));
    }
}

void HDRMainWindow::SetScreenHeightSource(std::function<int()> source) { ScreenHeightSource() = std::move(source); }

void HDRMainWindow::GetTimeLineImageSize(int* width, int* height)
{
    // The timeline picture's size follows from the screen height; a height of 0 is passed on when
    // there is no screen.
    UndoLevels::TimelineImageSize(ScreenHeight(), width, height);
}

// ---- saving a level ----------------------------------------------------------------------------

void HDRMainWindow::SaveUndo()
{
    // Remembered because the project writer runs on the window's own members and the save action
    // must afterwards show the state of the user's project, not of the level.
    const bool projectModified = saveProjectAct->isEnabled();
    const QString projectPath = m_sProjectPath;
    const int previousCounter = m_iChangeCounter;
    // With no level yet this is -1 + 1 = 0. The member itself goes up only after the level has
    // been written.
    const int level = m_iUndoLevel + 1;
    const QString folder = UndoLevels::LevelFolder(m_sUserFolder, level);
    bool written = false;
    {
        // While 0 the project writer copies no level folders into the level.
        MP_SettingScope timeline(MP_UI_GetSaveTimeLineMode, MP_UI_SetSaveTimeLineMode, 0);
        // A folder of that number left from before a new project is replaced whole.
        const QFileInfo old(folder.chopped(1));
        // A link is deleted as a link, without descending into the folder it points to. The path's
        // last character is cut off above so that the entry itself is examined.
        if (old.isSymLink())
            QFile::remove(old.filePath());
        else if (old.exists())
            ProjectFolders::RemoveDir(old.filePath());
        m_iChangeCounter = 2;
        // Marks the save as an undo save and is lowered again after it. The code between has no
        // return, so the flag does not stay set when the folder cannot be created.
        m_bIsActualProjectUndo = true;
        m_sProjectPath = UndoLevels::LevelProjectPath(m_sUserFolder, level);
        if (QDir().mkpath(folder)) {
            // Levels are written in compression mode 1, and RestoreTimeline sets the same mode for
            // reading; the two have to change together. The scopes return the user's settings at
            // the closing brace.
            MP_SettingScope compression(MP_UI_GetBufferCompressionMode, MP_UI_SetBufferCompressionMode, 1);
            MP_SettingScope threads(MP_UI_GetUseMultithreadingMode, MP_UI_SetUseMultithreadingMode, 1);
            // Cleared first because the writer's outcome is read from this flag; a true left by an
            // earlier save would make a failed level look written.
            m_bLastSaveCommitted = false;
            saveProjectFile();
            written = m_bLastSaveCommitted;
        }
        m_bIsActualProjectUndo = false;
    }
    // Put back before the outcome is tested, so success and failure both leave the user's project
    // path in place.
    m_sProjectPath = projectPath;
    saveProjectAct->setEnabled(projectModified);
    if (!written) {
        // An entry that cannot be opened would only fail later: no level.
        ProjectFolders::RemoveDir(folder.chopped(1));
        m_iChangeCounter = previousCounter;
        std::cout << "SaveUndo: level " << level << " could not be written" << std::endl;
        HDRProgressThread progress(1, 0u);
        HDRProgressThread::OpenCategory(9, false);
        HDRProgressThread::AddMessage(9, tr("Der Undopunkt konnte nicht gespeichert werden."), 2);
        progress.Quit();
        updateWindowTitle();
        return;
    }
    // From here on the level counts. The picture below is an extra: if it cannot be made, the
    // level stays restorable.
    setUndoLevel(level);
    getUndoAct->setEnabled(true);

    int w = 0, h = 0;
    const unsigned short* result = ShownResult(this, m_pExposureSeries, w, h);
    int tw = 0, th = 0;
    GetTimeLineImageSize(&tw, &th);
    std::vector<uint16_t> canvas;
    std::vector<uint16_t> thumb;
    // Both steps must succeed before anything is stored. Otherwise the level has neither picture
    // files nor a dock entry, and DeleteTimelineLevel can still remove it through its second path.
    if (UndoLevels::ComposeCanvas(result, w, h, tw, th, uint32_t(MP_UI_GetBackgroundColor()), canvas) &&
        UndoLevels::RawThumbnail(canvas, tw, th, thumb)) {
        UndoLevels::WritePng(folder, canvas, tw, th);
        UndoLevels::WriteRawThumbnail(folder, thumb);
        const QString text = UndoLevels::DateTimeText(QDateTime::currentDateTime());
        // The dock entry carries the level number, which ties it to the folder.
        ProjectServices::TimelineDock().AddItem(thumb.data(), UndoLevels::kThumbWidth, UndoLevels::kThumbHeight, level,
                                                text, true);
        UndoLevels::WriteDateTime(folder, UndoLevels::DateTimeText(QDateTime::currentDateTime()));
    }
    HandleStatisticValue("m_iUndoSaved", 1);
    updateWindowTitle();
    // Triggered just when unchecked, because a trigger on a checked action would toggle it off.
    if (!timelineWindowAct->isChecked()) timelineWindowAct->trigger();
}

void HDRMainWindow::setUndo()
{
    // Saving comes first, so the new level is already counted when the limits are checked.
    SaveUndo();
    AutoDeleteTimeline(true);
}

void HDRMainWindow::SetUndo() { setUndo(); }

// True means that SetUndo was run. SaveUndo reports a failed write itself, and the result here is
// still true.
bool HDRMainWindow::AutoUndoBeforeTool(EUndoTool tool)
{
    if (!m_pExposureSeries || !m_pOptionsWindow) return false;
    QCheckBox* option = nullptr;
    switch (tool) {
    case eUndoToolWeightPaint:
        option = m_pOptionsWindow->m_pAutoUndoHDRpaintCheckBox;
        break;
    case eUndoToolRAW:
        option = m_pOptionsWindow->m_pAutoUndoRAWCheckBox;
        break;
    case eUndoToolSelectivePaint:
        option = m_pOptionsWindow->m_pAutoUndoSelectivePaintCheckBox;
        break;
    case eUndoToolStencil:
        option = m_pOptionsWindow->m_pAutoUndoStencilCheckBox;
        break;
    }
    // A tool without a case leaves the pointer null and is handled like a switched-off option.
    if (!option || !option->isChecked()) return false;
    SetUndo();
    return true;
}

// ---- restoring ---------------------------------------------------------------------------------

bool HDRMainWindow::RestoreTimeline(int level)
{
    ITimelineDockService& dock = ProjectServices::TimelineDock();
    // The quick test of the level comes first; the expensive reading of the buffers runs only
    // after it has passed.
    bool readable = UndoLevels::IsLevelRestorable(m_sUserFolder, level);
    if (readable) {
        MP_SettingScope compression(MP_UI_GetBufferCompressionMode, MP_UI_SetBufferCompressionMode, 1);
        readable = LevelBuffersReadable(UndoLevels::LevelProjectPath(m_sUserFolder, level));
    }
    // Set on each call, so getUndo can tell a refusal, which left the work untouched, from a
    // failure after newProject.
    s_bRestoreRefused = !readable;
    if (!readable) {
        // The current work stays; the reset the caller asked the dock for
        // does not happen.
        std::cout << "RestoreTimeline: level " << level << " cannot be opened" << std::endl;
        HDRProgressThread progress(1, 0u);
        HDRProgressThread::OpenCategory(10, false);
        HDRProgressThread::AddMessage(10, tr("Das Projekt konnte nicht geladen werden."), 2);
        progress.Quit();
        return false;
    }
    // These four values are taken before newProject and the loader, which work on the same members
    // and the same dock.
    const bool projectModified = saveProjectAct->isEnabled();
    const QString projectPath = m_sProjectPath;
    const int L = m_iUndoLevel;
    const int lastIndex = dock.LastIndex();
    {
        // With the question switched off, newProject does not ask to save the current work; its
        // return value is not looked at here.
        MP_SettingScope ask(MP_UI_GetAskForSaveProjectMode, MP_UI_SetAskForSaveProjectMode, 0);
        MP_SettingScope compression(MP_UI_GetBufferCompressionMode, MP_UI_SetBufferCompressionMode, 1);
        newProject();
        OpenProjectUncounted(UndoLevels::LevelProjectPath(m_sUserFolder, level));
        // Put back after loading, because starting a new project resets the dock.
        dock.SetLastIndex(lastIndex);
        // Stored directly: the icon stays as the new project left it until
        // the next level is saved or deleted.
        m_iUndoLevel = L;
    }
    getUndoAct->setEnabled(m_iUndoLevel >= 0);
    // The opened level is not a fresh project to the user: the save action gets back the state it
    // had before.
    saveProjectAct->setEnabled(projectModified);
    HandleStatisticValue("m_iUndoLoaded", 1);
    // Without this the next save would go into the level's folder. The title is updated afterwards
    // so that it is built from the user's path.
    m_sProjectPath = projectPath;
    updateWindowTitle();
    dock.SetTitle();
    // False is still possible here if the level passed the checks but no series came out of it; by
    // then the earlier work is gone.
    return m_pExposureSeries != nullptr;
}

void HDRMainWindow::DeleteTimelineLevel(int k)
{
    // When the dock takes over the deletion, folder and counter are left to it. The rest handles a
    // level the dock does not delete.
    if (ProjectServices::TimelineDock().DeleteItem(k)) return;
    if (!UndoLevels::DeleteLevel(m_sUserFolder, k, m_iUndoLevel)) {
        std::cout << "DeleteTimelineLevel: level " << k << " could not be removed" << std::endl;
        return;
    }
    // Lowered just after a successful removal, so a folder that could not be deleted keeps its
    // number.
    setUndoLevel(m_iUndoLevel - 1);
}

void HDRMainWindow::getUndo()
{
    // Kept in a local so that the level restored and the level deleted are the same.
    const int L = m_iUndoLevel;
    if (L < 0) return;
    // Checked before the dock is told to keep its entries: a refused level
    // must not leave that one-shot flag set.
    if (!UndoLevels::IsLevelRestorable(m_sUserFolder, L)) {
        RestoreTimeline(L);  // reports it
        return;
    }
    ITimelineDockService& dock = ProjectServices::TimelineDock();
    // Needed for the refusal below, where the dock's reset would lose it.
    const int lastIndex = dock.LastIndex();
    // Set directly before the restore, whose newProject resets the dock and uses the flag up.
    dock.SetKeepEntries();
    // The level goes only once its state is back.
    if (RestoreTimeline(L)) {
        DeleteTimelineLevel(L);
        return;
    }
    // Refused before anything changed: the keep flag is used up by a reset
    // that keeps the entries, and the last index is put back.
    if (!s_bRestoreRefused) return;
    dock.Reset();
    dock.SetLastIndex(lastIndex);
    dock.SetTitle();
}

// ---- automatic deletion and removal at close ---------------------------------------------------

void HDRMainWindow::AutoDeleteTimeline(bool ask)
{
    // Reads both limits from the option controls. A lambda because they are needed twice, before
    // and after the question.
    auto limits = [this](int* maxCount, double* minFree) {
        *maxCount = UndoLevels::MaxLevelsForIndex(m_pOptionsWindow->m_pUndoMaxAmount->currentIndex());
        *minFree = m_pOptionsWindow->m_pUndoSafetyMemSpinBox->value();
    };
    int maxCount = 1;
    double minFree = 0.0;
    limits(&maxCount, &minFree);
    const int amount = UndoLevels::AutoDeleteAmount(m_sUserFolder, m_iUndoLevel, maxCount, minFree);
    // An amount below 1 means the limits are kept, and neither question nor progress window
    // appears.
    if (amount < 1) return;
    // The question needs both the caller's wish and the option. If either is missing, levels are
    // deleted without asking; answering no leaves them all.
    if (ask && m_pOptionsWindow->m_pAutoSafeBoxCheckBox->isChecked()) {
        HDRMessageBox box(nullptr, QMessageBox::Question, tr("Undo-Speicherplatz"),
                          tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die "
                             "Undo-Punkte automatisch bereinigen lassen?"),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        box.SetYesIsStandardButton();
        box.exec();
        if (!box.YesClicked()) return;
    }
    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(17, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    // Read again, so that the deletion works with the options as they are after the question.
    limits(&maxCount, &minFree);
    // The level is passed as a function because each deletion lowers it. Level 0, the oldest, is
    // removed again and again, so the others have to move down: with levels 0 to 4, one round
    // leaves 0 to 3 and m_iUndoLevel at 3, and the next save takes 4.
    UndoLevels::AutoDeleteCheck(
        m_sUserFolder, maxCount, minFree, amount, [this] { return m_iUndoLevel; },
        [this] { DeleteTimelineLevel(0); }, [](float f) { HDRProgressThread::AddMessage(17, f); });
    progress.Quit();
}

void HDRMainWindow::clearUndo()
{
    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(17, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    UndoLevels::ClearLevels(m_sUserFolder, [](float f) { HDRProgressThread::AddMessage(17, f); });
    // Reset after the folders are removed, so the dock no longer lists levels that are gone.
    ProjectServices::TimelineDock().Reset();
    progress.Quit();
}

// ---- history -----------------------------------------------------------------------------------

QString HDRMainWindow::GetHistoryPath() { return CHistoryStore(m_sUserFolder).Path(); }
// The store is built anew from the user folder in each call, so the window keeps no copy of the
// index.
int HDRMainWindow::GetHistoryIndex() { return CHistoryStore(m_sUserFolder).Index(); }
void HDRMainWindow::SetHistoryIndex(int index) { CHistoryStore(m_sUserFolder).SetIndex(index); }

void HDRMainWindow::HistoryCreateEntry(bool project)
{
    // Two gates: no entries in batch mode, and none unless the history mode is 1.
    // LoadFromHistoryEntry uses the second.
    if (MP_UI_GetIsBatchMode() != 0 || MP_UI_GetCreateHistoryMode() != 1) return;
    SHistoryEntryData d;
    d.isProject = project;
    d.projectPath = m_sProjectPath;
    if (m_pExposureSeries) {
        d.seriesLoaded = true;
        // Null and synthetic exposures are left out. A series of three files and one synthetic
        // exposure lists three paths.
        for (const CExposure* e : m_pExposureSeries->m_vExposures)
            if (e && !e->m_bSynthetic) d.imagePaths << e->m_sFilePath;
        if (const CExposure* master = m_pExposureSeries->m_pMaster) {
            d.hasMaster = true;
            d.cameraData = m_pExposureSeries->GetProfileName(false);
            d.width = master->m_uiWidth;
            d.height = master->m_uiHeight;
        }
        int w = 0, h = 0;
        // A borrowed pointer, valid because nothing changes the series before CreateEntry reads it
        // below.
        d.result = ShownResult(this, m_pExposureSeries, w, h);
        d.resultWidth = w;
        d.resultHeight = h;
    }
    // The viewer's next opening starts at the newest entry of that list.
    if (CHistoryStore(m_sUserFolder).CreateEntry(d) >= 0 && m_pHistoryView) m_pHistoryView->ResetPosition(project);
}

void HDRMainWindow::HistoryRemoveDoubleEntriesByIndex(int index)
{
    CHistoryStore(m_sUserFolder).RemoveDoubleEntriesByIndex(index);
}
void HDRMainWindow::CleanupHistoryEntries() { CHistoryStore(m_sUserFolder).Cleanup(); }
void HDRMainWindow::HistoryClearAll() { CHistoryStore(m_sUserFolder).ClearAll(); }
bool HDRMainWindow::IsHistoryEntryValid(QString path) { return CHistoryStore::IsValid(path); }
// An index has to be looked up in the store of this user folder, while the overload taking a path
// needs no store.
bool HDRMainWindow::IsHistoryEntryValid(int index) { return CHistoryStore(m_sUserFolder).IsValid(index); }
bool HDRMainWindow::IsHistoryEntryProject(int index) { return CHistoryStore(m_sUserFolder).IsProject(index); }
bool HDRMainWindow::IsHistoryEntryProject(QString path) { return CHistoryStore::IsProject(path); }

void HDRMainWindow::CreateHistoryLists(QStringList* projects, QStringList* series, bool withProjects,
                                       bool withSeries, bool showProgress)
{
    QElapsedTimer timer;
    timer.start();
    const CHistoryStore store(m_sUserFolder);
    if (showProgress) {
        HDRProgressThread progress(1, 125u);
        HDRProgressThread::OpenCategory(27, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
        // Both branches build the same lists; this one adds a callback that feeds the progress
        // window.
        store.CreateLists(projects, series, withProjects, withSeries,
                          [](float f) { HDRProgressThread::AddMessage(27, f); });
        progress.Quit();
    } else {
        store.CreateLists(projects, series, withProjects, withSeries);
    }
    std::cout << "CreateHistoryLists: " << timer.elapsed() << " ms" << std::endl;
}

void HDRMainWindow::CreateHistoryList(QStringList* list, bool withProjects, bool withSeries)
{
    if (!list) return;
    QElapsedTimer timer;
    timer.start();
    QStringList projects, series;
    // The merge below relies on both lists coming back in ascending order.
    CHistoryStore(m_sUserFolder).CreateLists(&projects, &series, withProjects, withSeries);
    // One list in entry order: merge the two ascending lists.
    list->clear();
    int i = 0, j = 0;
    while (i < projects.size() || j < series.size()) {
        // The bounds are tested before the elements, so neither list is read past its end.
        // Projects a, c and series b give a, b, c; of two equal paths the series comes first.
        if (j >= series.size() || (i < projects.size() && projects[i] < series[j]))
            list->append(projects[i++]);
        else
            list->append(series[j++]);
    }
    std::cout << "CreateHistoryList: " << timer.elapsed() << " ms" << std::endl;
}

int HDRMainWindow::GetHistoryEntryJulianDay(QString path) { return HistoryEntry::JulianDay(path); }
QString HDRMainWindow::GetHistoryEntryTimeDate(QString path) { return HistoryEntry::TimeDate(path); }
QString HDRMainWindow::GetHistoryEntryProjectPath(QString path) { return HistoryEntry::ProjectPath(path); }
QString HDRMainWindow::GetHistoryEntryCameraData(QString path) { return HistoryEntry::CameraData(path); }
int HDRMainWindow::GetHistoryEntryWidth(QString path) { return HistoryEntry::Width(path); }
int HDRMainWindow::GetHistoryEntryHeight(QString path) { return HistoryEntry::Height(path); }
int HDRMainWindow::GetHistoryEntryImages(QString path) { return HistoryEntry::Images(path); }
int HDRMainWindow::GetHistoryEntryProductFamily(QString path) { return HistoryEntry::ProductFamily(path); }
QStringList HDRMainWindow::GetHistoryEntryFilePaths(QString path) { return HistoryEntry::FilePaths(path); }

void HDRMainWindow::LoadFromHistoryEntry(QString path)
{
    // Loading would otherwise record itself: HistoryCreateEntry returns while the mode is 0. A
    // return added before the mode is set to 1 again would leave the history switched off.
    MP_UI_SetCreateHistoryMode(0);
    // A project entry leads to its project file, a series entry to the list of images it was made
    // from.
    if (CHistoryStore::IsProject(path))
        openProject(HistoryEntry::ProjectPath(path));
    else
        loadExposureLatitude(HistoryEntry::FilePaths(path), true);
    MP_UI_SetCreateHistoryMode(1);
}

void HDRMainWindow::LoadFromHistoryEntry(int index)
{
    // The index is turned into the entry's path, so both overloads load in the same way.
    LoadFromHistoryEntry(CHistoryStore(m_sUserFolder).EntryPath(index));
}

void HDRMainWindow::historyShow()
{
    HandleStatisticValue("m_iHistoryBrowserOpened", 1);
    // Remembered before the chooser runs, so previews that were not being shown are not started
    // afterwards.
    const bool presets = m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible();
    if (presets) m_pPresetsDockWidget->StopAllPreviews();
    // Without a chooser the result is an empty string, which is handled like a cancelled choice.
    const QString chosen = m_HistoryChooser ? m_HistoryChooser() : QString();
    if (!chosen.isEmpty()) {
        LoadFromHistoryEntry(chosen);
        return;
    }
    // Visibility is tested again because it may have changed while the chooser was open. After a
    // load this point is not reached, so the stopped previews are not restarted here.
    if (presets && m_pPresetsDockWidget->isVisible()) m_pPresetsDockWidget->CreateAllPreviews(true);
}
