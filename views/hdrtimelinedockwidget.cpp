/*
 * Keeps one row of widgets per undo level in five parallel vectors, where the index of an entry is
 * also the number of its level folder. AddItem appends at the right end; DeleteItem has the folder
 * removed and the later ones renumbered through the undo host, and drops the entry. m_iLastIndex
 * holds the highest level and bounds the folders that are measured for the title and for automatic
 * deletion. The button slots find their entry by looking up the sender, and loading is handed to
 * the host with m_bRestoring set, so that a Reset during the restore keeps the entries.
 */
#include "hdrtimelinedockwidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <new>

#include "InstallPaths.h"
#include "QZ_Global.h"
#include "blocks/MP_calc_display.h"
#include "hdrdialogs.h"
#include "hdrexposurelabel.h"
#include "hdrframe.h"
#include "hdrpixmapcreator.h"
#include "hdrprogress.h"
#include "projectservices.h"
#include "undolevels.h"

namespace {

// Bytes per GiB (2^30), although the title labels the value "GB".
constexpr double kGiB = 1073741824.0;
constexpr unsigned kCategory = 17;

// The text goes in as markup, unescaped, and rich text makes Qt wrap a long tooltip.
QString Tip(const QString& text)
{
    return "<H3><p>" + text + "</p></H3><p></p>";
}

// The file sizes below a level folder, subfolders included; symlinks (to
// files or folders) are not followed.
qint64 FolderBytes(const QString& folder)
{
    const QFileInfo root(folder);
    if (!root.isDir() || root.isSymLink()) return 0;
    qint64 total = 0;
    // Hidden and System are needed to count such files too; without FollowSymlinks the iterator
    // does not descend into linked folders.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isSymLink() && !info.isDir()) total += info.size();
    }
    return total;
}

}  // namespace

HDRTimelineDockWidget::HDRTimelineDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(640);
    setFixedHeight(193);

    m_pScrollArea = new QScrollArea(this);
    m_pContentWidget = new QWidget(m_pScrollArea);
    m_pEntryLayout = new QHBoxLayout(m_pContentWidget);
    m_pEntryLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pEntryLayout->setContentsMargins(10, 20, 10, 0);
    m_pScrollArea->setWidget(m_pContentWidget);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->setWidgetResizable(true);
    setWidget(m_pScrollArea);

    m_vLabels.reserve(100);
    m_vLoadButtons.reserve(100);
    m_vDeleteButtons.reserve(100);
    m_vGroupBoxes.reserve(100);
    m_vToolTips.reserve(100);
    m_iLastIndex = -1;
    // The base title must be stored before SetTitle, which builds on it; with no entries yet the
    // bare title is shown and the host is not asked.
    m_sTitle = title;
    SetTitle();
    m_bRestoring = false;
}

QString HDRTimelineDockWidget::LevelFolder(int level)
{
    return InstallPaths::userDir() + "/temp" + QString::number(level);
}

QSize HDRTimelineDockWidget::TimeLineImageSize(const QSize& screen)
{
    // Integer division: a screen height of 1080 gives 360 x 270. An empty QSize has height -1,
    // which gives 0 x 0.
    const int w = screen.height() / 3;
    return QSize(w, w * 3 / 4);
}

// Entries must be added in level order, since the other methods take the entry index as the level
// number. Without a usable picture the entry still gets its label and buttons plus an empty
// tooltip, so the vectors keep equal lengths.
void HDRTimelineDockWidget::AddItem(const unsigned short* picture, int width, int height, int level,
                                    const QString& text, bool setTitle)
{
    auto* box = new QGroupBox(text, m_pContentWidget);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(1, 1, 1, 1);
    boxLayout->setSpacing(4);
    m_pEntryLayout->addWidget(box);
    m_vGroupBoxes.push_back(box);

    auto* label = new HDRExposureLabel(box);
    boxLayout->addWidget(label);
    label->SetFixedSize(160, 120);
    label->SetChecked(false);

    QString tooltip;
    // The product is taken in 64 bits because 65536 x 65536 would already overflow an int. The
    // limit of 2^28 pixels caps the buffer at 1 GiB, and if even that cannot be allocated the
    // entry goes without a picture.
    const int64_t pixels = int64_t(width) * int64_t(height);
    unsigned int* buffer = nullptr;
    if (picture && width > 0 && height > 0 && pixels <= (int64_t(1) << 28))
        buffer = new (std::nothrow) unsigned int[size_t(pixels)];
    if (buffer) {
        MP_UI_ConvertRGB48toARGB8888(width, height, picture, buffer);
        // QImage wraps the buffer without copying it, so the buffer may be freed only after the
        // label has its scaled pixmap. The pixel limit also keeps width * 4 within an int.
        QImage image(reinterpret_cast<uchar*>(buffer), width, height, width * 4, QImage::Format_ARGB32);
        HDRPixmapCreator creator(&image);
        // The picture is stretched to the label whatever its own proportions, so the label must
        // have its size by now.
        label->setPixmap(creator.m_Pixmap.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        label->m_iBorderWidth = 2;
        label->m_bStaysChecked = true;
        label->m_bClickLocked = true;
        // The picture goes in as a file URL and the text escaped, so neither a
        // folder name nor a caption can inject markup.
        const QString folder = LevelFolder(level);
        // undo.jpg is the fallback and is not checked for existence.
        const QString file = QFileInfo::exists(folder + "/undo.png") ? folder + "/undo.png" : folder + "/undo.jpg";
        tooltip = "<H3>" + text.toHtmlEscaped() + "<br/>" + "</H3>" + "<img src = '" +
                  QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).toHtmlEscaped() + "'" + ">";
        label->setToolTip(tooltip);
        delete[] buffer;
    }
    m_vLabels.push_back(label);
    m_vToolTips.push_back(tooltip);

    auto* buttons = new QVBoxLayout;
    boxLayout->addLayout(buttons);
    auto* load = new QPushButton(box);
    load->setIcon(QIcon::fromTheme("TimelineLoad", QIcon()));
    load->setToolTip(Tip(tr("tooltip Timeline-Punkt einladen")));
    load->setCheckable(false);
    load->setFixedSize(24, 24);
    buttons->addWidget(load, 0, Qt::AlignTop | Qt::AlignHCenter);
    // No index is bound to the button: the slot searches the vector for the sender, so the result
    // stays right after earlier entries have been removed.
    connect(load, &QPushButton::clicked, this, &HDRTimelineDockWidget::loadButtonClicked);
    m_vLoadButtons.push_back(load);
    auto* del = new QPushButton(box);
    del->setIcon(QIcon::fromTheme("TimelineDelete", QIcon()));
    del->setToolTip(Tip(tr("tooltip Timeline-Punkt löschen")));
    del->setCheckable(false);
    del->setFixedSize(24, 24);
    buttons->addWidget(del, 0, Qt::AlignBottom | Qt::AlignHCenter);
    connect(del, &QPushButton::clicked, this, &HDRTimelineDockWidget::deleteButtonClicked);
    m_vDeleteButtons.push_back(del);

    // The new entry becomes the only checked one.
    for (HDRExposureLabel* l : m_vLabels) l->SetChecked(l == label);

    // The layout has to be applied before the scroll bar's maximum covers the new entry; otherwise
    // the view would stop short of it.
    m_pContentWidget->adjustSize();
    QCoreApplication::processEvents();
    m_pScrollArea->horizontalScrollBar()->setValue(m_pScrollArea->horizontalScrollBar()->maximum());

    m_iLastIndex = level;
    // With setTitle false the title stays as it was, which spares a walk through all level
    // folders.
    if (setTitle) SetTitle();
}

// Three entries, 1.5 GB used and 12 GB free give, untranslated, " - 3 Undo-Einträge - 1.50 GB
// (12.00 GB verfügbar)" after the base title. The used part is left out when it is not positive,
// the free part when the host returns a negative value.
void HDRTimelineDockWidget::SetTitle()
{
    QString title = m_sTitle;
    const int c = EntryCount();
    if (c > 0) {
        title += QString::asprintf(" - %d ", c) + (c == 1 ? tr("Undo-Eintrag") : tr("Undo-Einträge"));
        const double used = GetUsedHDDMemoryInGB();
        if (used > 0) title += QString::asprintf(" - %.2f GB ", used);
        const double free = ProjectServices::TimelineHost().FreeDiskSpaceGB(InstallPaths::userDir());
        if (free >= 0) title += QString::asprintf("(%.2f GB ", free) + tr("verfügbar") + ")";
    }
    setWindowTitle(title);
}

double HDRTimelineDockWidget::GetUsedHDDMemoryInGB() const
{
    if (m_iLastIndex < 0) return -1.0 / kGiB;
    // Starting at -1 makes empty folders give a negative result, like having no levels at all, so
    // callers test for used <= 0; a real sum is one byte low. Each call reads the sizes from disk
    // again.
    qint64 total = -1;
    for (int n = 0; n <= m_iLastIndex; ++n) total += FolderBytes(LevelFolder(n));
    return double(total) / kGiB;
}

// Estimates how many of the oldest levels must go, or returns -1 when neither limit calls for it,
// only one level exists, or a size is not positive.
int HDRTimelineDockWidget::GetAutoDeleteAmount(int maximum, double minimumFree) const
{
    const int last = m_iLastIndex;
    const double used = GetUsedHDDMemoryInGB();
    const double free = ProjectServices::TimelineHost().FreeDiskSpaceGB(InstallPaths::userDir());
    if (used <= 0 || free <= 0) return -1;
    if (free < minimumFree) {
        if (last < 1) return -1;
    } else if (last < maximum || last < 1) {
        return -1;
    }
    // Levels 0 to last are last + 1 entries, so this leaves exactly maximum: last 10 and maximum 8
    // give 3, leaving 8.
    const int byCount = last >= maximum ? last - maximum + 1 : 0;
    // The shortage divided by the average size of a level: 3 GB short with 5 GB in 10 levels gives
    // 3 / 0.5 = 6. The fraction is dropped, so a shortage below one average level counts as 0.
    const int bySpace = free < minimumFree ? int((minimumFree - free) / (used / double(last + 1))) : 0;
    return std::max(byCount, bySpace);
}

// Deletes from the oldest end and measures again before each deletion, so the real sizes decide
// when to stop. The expected count only scales the progress; below 1 nothing is deleted or
// reported, which also rules out a division by zero.
void HDRTimelineDockWidget::AutoDeleteCheck(int maximum, double minimumFree, int expected)
{
    if (expected < 1) return;
    int deleted = 0;
    ITimelineUndoHost& host = ProjectServices::TimelineHost();
    for (;;) {
        const double used = GetUsedHDDMemoryInGB();
        const double free = host.FreeDiskSpaceGB(InstallPaths::userDir());
        if (used <= 0 || free <= 0) break;
        // Either limit can ask for a deletion, but the last remaining level is kept.
        const bool wanted = free < minimumFree ? m_iLastIndex > 0 : (m_iLastIndex >= maximum && m_iLastIndex > 0);
        if (!wanted) break;
        // A failed delete would fail again: stop at the first one.
        if (!DeleteItem(0)) break;
        ++deleted;
        HDRProgressThread::AddMessage(kCategory, float(deleted) / float(expected));
    }
    HDRProgressThread::AddMessage(kCategory, 1.0f);
}

void HDRTimelineDockWidget::SetAllUnselected()
{
    for (HDRExposureLabel* l : m_vLabels) l->SetChecked(false);
}

void HDRTimelineDockWidget::SetSelectedByIndex(int i)
{
    // Adds to the selection without clearing it; call SetAllUnselected first for a single choice.
    // An index out of range is ignored.
    if (i >= 0 && i < EntryCount()) m_vLabels[i]->SetChecked(true);
}

void HDRTimelineDockWidget::SetDefaultSizing(bool on)
{
    // Only a floating dock is resized, as the main window's layout sizes a docked one.
    if (on && isFloating()) adjustSize();
}

void HDRTimelineDockWidget::removeEntry(int i)
{
    // The children go before their group box, whose destructor would otherwise delete them first
    // and leave these pointers dangling. The caller must pass a valid index and adjust
    // m_iLastIndex itself.
    delete m_vLabels[i];
    delete m_vLoadButtons[i];
    delete m_vDeleteButtons[i];
    delete m_vGroupBoxes[i];
    m_vLabels.remove(i);
    m_vLoadButtons.remove(i);
    m_vDeleteButtons.remove(i);
    m_vGroupBoxes.remove(i);
    m_vToolTips.remove(i);
}

void HDRTimelineDockWidget::fail(const QString& text)
{
    // Stored before the signal, so a receiver can already read LastError().
    m_sLastError = text;
    HDRProgressThread::AddMessage(kCategory, text, 2);
    emit timelineError(text);
}

void HDRTimelineDockWidget::rebuildFromDisk()
{
    // Counts the unbroken run of folders from level 0 and trims from the end. With temp0, temp1,
    // temp3 and temp4 on disk, only entries 0 and 1 stay and m_iLastIndex becomes 1.
    int keep = 0;
    while (keep < EntryCount() && QFileInfo(LevelFolder(keep)).isDir()) ++keep;
    while (EntryCount() > keep) removeEntry(EntryCount() - 1);
    m_iLastIndex = keep - 1;
}

bool HDRTimelineDockWidget::DeleteItem(int i)
{
    if (i < 0 || i >= EntryCount()) return false;
    ITimelineUndoHost& host = ProjectServices::TimelineHost();
    const int level = host.CurrentUndoLevel();
    UndoLevels::SFolderOps ops;
    ops.remove = [&host](const QString& path) { return host.RemoveDir(path); };
    ops.rename = [&host](const QString& from, const QString& to) { return host.RenameDir(from, to); };
    QString failed;
    const bool ok = UndoLevels::DeleteLevel(InstallPaths::userDir() + "/", i, m_iLastIndex, ops, &failed);
    // A failure on any path other than the level's own folder means that folder is gone and a
    // later step failed, so the entry must go too. The comparison relies on both sides spelling
    // the path alike.
    const bool removed = ok || failed != LevelFolder(i);
    if (removed) removeEntry(i);
    if (ok) {
        host.SetUndoLevel(level - 1);
        --m_iLastIndex;
        SetTitle();
        return true;
    }
    // Renumbering stopped: the entries follow the folders that are really
    // there, and the undo level stays within them.
    if (removed) --m_iLastIndex;
    rebuildFromDisk();
    // Must follow rebuildFromDisk, which sets the m_iLastIndex used as the upper bound: level 4
    // with two entries left becomes 1.
    host.SetUndoLevel(std::min(removed ? level - 1 : level, m_iLastIndex));
    SetTitle();
    fail(tr("Undo-Punkt konnte nicht gelöscht werden: %1").arg(QDir::toNativeSeparators(failed)));
    return false;
}

// During a restore started by load the entries survive. The flag is used up here, so the next
// Reset clears them.
void HDRTimelineDockWidget::Reset()
{
    if (!m_bRestoring)
        while (EntryCount() > 0) removeEntry(EntryCount() - 1);
    m_iLastIndex = -1;
    m_bRestoring = false;
    SetTitle();
}

void HDRTimelineDockWidget::load(int i, int saveThreshold)
{
    ITimelineUndoHost& host = ProjectServices::TimelineHost();
    // Changes beyond the threshold are saved before the restore replaces the current state. This
    // happens even for a negative index, which then loads nothing.
    if (host.ChangeCounter() > saveThreshold) host.SaveUndo();
    if (i < 0) return;
    // Must be set before the restore, because Reset reads it.
    m_bRestoring = true;
    host.RestoreTimeline(i);
    // Selected last, because an entry added by AddItem on the way would have left itself checked.
    SetAllUnselected();
    SetSelectedByIndex(i);
}

void HDRTimelineDockWidget::loadButtonClicked()
{
    // The button tolerates one change more than a double click (threshold 2): with a counter of 3
    // only the double click saves first.
    load(int(m_vLoadButtons.indexOf(qobject_cast<QPushButton*>(sender()))), 3);
}

void HDRTimelineDockWidget::deleteButtonClicked()
{
    const int i = int(m_vDeleteButtons.indexOf(qobject_cast<QPushButton*>(sender())));
    if (i < 0) return;
    // When the host wants no confirmation, the level is deleted at once.
    if (ProjectServices::TimelineHost().AskForConfirmation()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Löschen eines Undo-Punktes"),
                          tr("Soll dieser Undo-Punkt wirklich gelöscht werden?"), tr("Ja"), tr("Nein"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        box.exec();
        if (!box.YesClicked()) return;
    }
    DeleteItem(i);
}

void HDRTimelineDockWidget::labelClicked()
{
    auto* label = qobject_cast<HDRExposureLabel*>(sender());
    // A sender that is no exposure label gives null, which unchecks all entries.
    for (HDRExposureLabel* l : m_vLabels) l->SetChecked(l == label);
}

void HDRTimelineDockWidget::labelDoubleClicked()
{
    const int i = int(m_vLabels.indexOf(qobject_cast<HDRExposureLabel*>(sender())));
    if (i >= 0) m_vLabels[i]->SetChecked(true);
    load(i, 2);
}

void HDRTimelineDockWidget::labelEntered()
{
    const int i = int(m_vLabels.indexOf(qobject_cast<HDRExposureLabel*>(sender())));
    if (i < 0) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = TimeLineImageSize(screen ? screen->geometry().size() : QSize());
    QRect frame;
    if (IMainWindowFrame* f = IMainWindowFrame::Instance()) frame = f->MainWindowGeometry();
    // Centres the tooltip on the main window, allowing 20 and 30 pixels for its margins. A 1920 x
    // 1080 window at the origin with a 360 x 270 picture gives (770, 390).
    const QPoint at(frame.left() + frame.width() / 2 - (size.width() + 20) / 2,
                    frame.top() + frame.height() / 2 - (size.height() + 30) / 2);
    // An empty text, as stored for an entry without a picture, hides the tooltip.
    QToolTip::showText(at, m_vToolTips[i]);
}

void HDRTimelineDockWidget::closeEvent(QCloseEvent* e)
{
    // Emitted before the base class handles the event, so directly connected receivers run while
    // the dock is still open.
    emit SigClosed();
    QDockWidget::closeEvent(e);
}
