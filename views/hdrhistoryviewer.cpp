/*
 * Draws a moving strip of history thumbnails and lets the user pick one entry. Opening runs
 * showEvent, which has resetData read and filter the lists, times a few frames and starts the
 * timer; done stops it. Navigation handlers change only a target position, while calcView eases
 * the displayed position towards it and has composeFrame draw that moment. Series and projects
 * share the code through arrays indexed 0 and 1, chosen by the image button. composeFrame also
 * reports the entry under the pointer, which a double click copies to the chosen entry before
 * closing.
 */
#include "hdrhistoryviewer.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

#include "GUI_ComboBox.h"
#include "InstallPaths.h"
#include "QZ_Global.h"
#include "ShortcutHelper.h"
#include "core/MP_calc.h"
#include "core/MP_math.h"
#include "core/kernelthreads.h"
#include "hdrcursor.h"
#include "hdrpixmapcreator.h"
#include "historystore.h"

namespace {

QString Tip(const QString& text)
{
    return "<H3><p>" + text + "</p></H3><p></p>";
}

QString UserFolder()
{
    return InstallPaths::userDir() + "/";
}

// Reaches BackgroundBand through the untyped ptr1, so it must outlive the pass. The picture is
// width * height packed pixels without row padding.
struct SBackground {
    uint32_t* picture;
    int width;
    int height;
};

// Rows above the middle are dark grey; from the middle down they brighten
// from 23 to about 127.
void BackgroundBand(TaskFuncParams p)
{
    const auto* b = static_cast<const SBackground*>(p.ptr1);
    const int half = b->height / 2;
    // A band writes only its own rows, first up to but not including end, so bands can run side by
    // side without a lock.
    for (int r = p.first; r < p.end; ++r) {
        // With height 600 the middle is row 300, which gets 23; row 599 gets 23 + 104 * 299 / 300
        // = 126. The max keeps the division valid for height 1, where half is 0.
        const uint32_t g = r < half ? 23u : uint32_t(23 + 104 * (r - half) / std::max(1, half));
        const uint32_t pixel = 0xff000000u | (g << 16) | (g << 8) | g;
        std::fill_n(b->picture + size_t(r) * size_t(b->width), size_t(b->width), pixel);
    }
}

// The order must match the handlers array in CreateShortcuts, which pairs name and slot by index.
const char* const kShortcutNames[6] = {"previousPage", "nextPage", "toStart", "toEnd", "toPrev", "toNext"};

}  // namespace

// ---- the history source --------------------------------------------------------------------------------

void IHistoryViewerSource::CreateLists(QStringList* projects, QStringList* series)
{
    // The store is built anew for the call, so the default source holds no state of its own and
    // can be replaced at any time.
    CHistoryStore(UserFolder()).CreateLists(projects, series, true, true);
}
int IHistoryViewerSource::JulianDay(const QString& entry) { return HistoryEntry::JulianDay(entry); }
QString IHistoryViewerSource::TimeDate(const QString& entry) { return HistoryEntry::TimeDate(entry); }
QString IHistoryViewerSource::ProjectPath(const QString& entry) { return HistoryEntry::ProjectPath(entry); }
QString IHistoryViewerSource::CameraData(const QString& entry) { return HistoryEntry::CameraData(entry); }
int IHistoryViewerSource::Width(const QString& entry) { return HistoryEntry::Width(entry); }
int IHistoryViewerSource::Height(const QString& entry) { return HistoryEntry::Height(entry); }
int IHistoryViewerSource::Images(const QString& entry) { return HistoryEntry::Images(entry); }
QStringList IHistoryViewerSource::FilePaths(const QString& entry) { return HistoryEntry::FilePaths(entry); }
void IHistoryViewerSource::ClearAll() { CHistoryStore(UserFolder()).ClearAll(); }

// ---- the view area and the picture label ---------------------------------------------------------------

void historyviewQScrollArea::mousePressEvent(QMouseEvent* e)
{
    // Remembering the point makes the first move report only the distance since the press. The
    // signal lets a plain click on the scrub bar jump there without a drag.
    m_LastPoint = e->position().toPoint();
    m_bDrag = true;
    emit mousePressed(m_LastPoint.x(), m_LastPoint.y());
}

void historyviewQScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    // Kept up to date without a button as well, because composeFrame compares this point with the
    // thumbnails to find the hovered one.
    m_CurrentPoint = e->position().toPoint();
    if (m_bDrag) {
        // Moving left gives a positive dx and leads to later entries. mousePressed must come
        // second: inside the scrub bar its absolute position replaces the relative step cursorDrag
        // has just added, and elsewhere it changes nothing.
        emit cursorDrag(m_LastPoint.x() - m_CurrentPoint.x(), m_LastPoint.y() - m_CurrentPoint.y());
        emit mousePressed(m_CurrentPoint.x(), m_CurrentPoint.y());
    }
    m_LastPoint = m_CurrentPoint;
}

void historyviewQScrollArea::mouseReleaseEvent(QMouseEvent*)
{
    m_bDrag = false;
}

void historyviewQScrollArea::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt delivers the second press of a double click here and not to mousePressEvent, so it
    // neither starts a drag nor moves the strip.
    emit doubleClick();
}

void historyviewQScrollArea::wheelEvent(QWheelEvent* e)
{
    if (e->buttons() & Qt::LeftButton) return;
    // The event is not passed on to QScrollArea, so the wheel cannot shift the label inside the
    // view.
    emit wheelZoom(e->angleDelta().y());
}

void historyviewQScrollArea::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
}

void historyviewQLabel::paintEvent(QPaintEvent*)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) return;
    QPainter painter(this);
    // Source mode replaces the widget's pixels instead of blending with them. A picture of another
    // size is stretched to the label.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), picture, picture.rect());
}

// ---- sizes and texts -----------------------------------------------------------------------------------

QSize HDRHistoryView::ViewSize(const QSize& screen)
{
    float f = 0.85f;
    int w = 0, h = 0;
    // A 1920 x 1080 screen gives 1632 x 816 at once. On 3840 x 1080 the first try is 1632 high, so
    // the width share drops in steps of 0.05 until, near 0.55, the height is about 1056.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const float p = f * float(screen.width());
        w = int(p);
        h = int(p * 0.5f);
        if (h < screen.height()) break;
        f -= 0.05f;
    }
    return QSize(w, h);
}

float HDRHistoryView::SyncInterval(float averageFrameMs)
{
    // The factor 1.5 leaves time between frames for input. An average of 20 ms gives 30 and so an
    // interval of 33.33; averages above roughly 43 ms all end at 100.
    const float s = 1.5f * averageFrameMs;
    if (s < 16.0f) return 16.66f;
    if (s < 32.0f) return 33.33f;
    if (s < 49.0f) return 50.0f;
    if (s < 65.0f) return 66.66f;
    return 100.0f;
}

QString HDRHistoryView::ShortTitle(const QString& title, int viewWidth)
{
    if (title.size() <= viewWidth / 14) return title;
    // At width 1400, titles of up to 100 characters pass unchanged and longer ones keep 1400 / 28
    // - 2 = 48 characters at each end. The lower bound of 3 keeps the count positive in very
    // narrow views.
    const int k = std::max(3, viewWidth / 28 - 2);
    return title.left(k) + " ... " + title.right(k);
}

int HDRHistoryView::DayLimit(int index)
{
    static const int limits[6] = {0, 7, 30, 90, 365, kNoDayLimit};
    // Index 0 allows an age of 0 days, which is today. A combo box with nothing selected reports
    // -1, which gets the no-limit value like other indexes outside 0 to 4.
    return index >= 0 && index < 5 ? limits[index] : limits[5];
}

QString HDRHistoryView::ThumbnailOf(const QString& entry)
{
    return CHistoryStore::ThumbnailPathOf(entry);
}

QImage HDRHistoryView::ReadThumbnail(const QString& path)
{
    // The thumbnails are outside input: the size is checked before anything
    // is decoded.
    QImageReader reader(path);
    // Any stored orientation is ignored, so the picture keeps the row and column order of the
    // file.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return QImage();
    // The 64-bit product matters: 70000 x 70000 would overflow an int and could slip under the
    // limit. Exactly 2000 x 2000 still passes.
    if (qint64(size.width()) * qint64(size.height()) > kMaxThumbnailPixels) return QImage();
    QImage image;
    if (!reader.read(&image)) return QImage();
    // Measured again after decoding, since the result need not have the size the header announced.
    if (qint64(image.width()) * qint64(image.height()) > kMaxThumbnailPixels) return QImage();
    return image;
}

// ---- the dialog ------------------------------------------------------------------------------------------

HDRHistoryView::HDRHistoryView(QWidget* parent) : HDRInfoDialog(parent), m_pSource(new IHistoryViewerSource)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the assumed 800 x 600 leads to a view of 680 x 340.
    const QSize size = ViewSize(screen ? screen->geometry().size() : QSize(800, 600));
    m_iViewWidth = size.width();
    m_iViewHeight = size.height();

    setWindowTitle(tr("History Viewer"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(this), 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto toggle = [this](const QString& text, const char* tip, bool on) {
        auto* b = new QPushButton(text, this);
        b->setFixedSize(146, 34);
        b->setCheckable(true);
        b->setChecked(on);
        b->setToolTip(Tip(tr(tip)));
        return b;
    };
    m_pImageButton = toggle(tr("Bilder"), QT_TR_NOOP("tooltip Histoyview ImageButton"), true);
    m_pProjectButton = toggle(tr("Projekte"), QT_TR_NOOP("tooltip Histoyview ProjectButton"), false);
    top->addWidget(m_pImageButton, 0, Qt::AlignRight);
    top->addWidget(m_pProjectButton, 0, Qt::AlignLeft);
    m_pDaysBack = new GUI::CComboBox(this);
    m_pDaysBack->setFixedSize(130, 34);
    m_pDaysBack->setMaxVisibleItems(20);
    m_pDaysBack->setToolTip(Tip(tr("Tooltip History Daysback")));
    // Only the index is passed on to DayLimit, so these rows must keep the order of its table.
    const std::pair<const char*, const char*> days[6] = {
        {QT_TR_NOOP("heute"), "HistoryDays_1"},    {QT_TR_NOOP("1 Woche"), "HistoryDays_7"},
        {QT_TR_NOOP("1 Monat"), "HistoryDays_30"}, {QT_TR_NOOP("3 Monate"), "HistoryDays_90"},
        {QT_TR_NOOP("1 Jahr"), "HistoryDays_365"}, {QT_TR_NOOP("alle"), "HistoryDays_all"}};
    for (const auto& [label, icon] : days) m_pDaysBack->addItem(QIcon::fromTheme(icon, QIcon()), "  " + tr(label));
    // Selects the row without a day limit. The change signal is connected further down, so no
    // filtering runs while the dialog is being built.
    m_pDaysBack->setCurrentIndex(5);
    top->addWidget(m_pDaysBack, 0, Qt::AlignRight);
    column->addLayout(top);

    m_pView = new historyviewQScrollArea(this);
    m_pView->setAlignment(Qt::AlignCenter);
    m_pView->setCursor(HDRCursor::OpenHand);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pView->setMouseTracking(true);
    // Created without a parent because setWidget below makes the view its owner. Label and view
    // have the same size, so pointer positions can be compared with drawn rectangles without
    // conversion.
    m_pLabel = new historyviewQLabel;
    m_pLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pLabel->setScaledContents(true);
    m_pLabel->setMouseTracking(true);
    // Moves without a button reach the view only through a tracking viewport.
    m_pView->viewport()->setMouseTracking(true);
    m_pView->setWidget(m_pLabel);
    column->addWidget(m_pView);

    auto* bottom = new QHBoxLayout;
    auto button = [this](const QString& text, const char* tip) {
        auto* b = new QPushButton(text, this);
        b->setFixedSize(136, 34);
        b->setToolTip(Tip(tr(tip)));
        return b;
    };
    m_pClearButton = button(tr("History löschen"), QT_TR_NOOP("tooltip History löschen"));
    m_pAutoButton = button(tr("Automatisch"), QT_TR_NOOP("tooltip History automatisch"));
    m_pAutoButton->setCheckable(true);
    m_pExitButton = button(tr("History Exit"), QT_TR_NOOP("tooltip Historyview verlassen"));
    bottom->addWidget(m_pClearButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    bottom->addWidget(m_pAutoButton, 0, Qt::AlignHCenter | Qt::AlignBottom);
    bottom->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(bottom);

    connect(m_pView, &historyviewQScrollArea::doubleClick, this, &HDRHistoryView::doubleClick);
    connect(m_pView, &historyviewQScrollArea::wheelZoom, this, &HDRHistoryView::wheelZoom);
    connect(m_pView, &historyviewQScrollArea::cursorDrag, this, &HDRHistoryView::cursorDrag);
    connect(m_pView, &historyviewQScrollArea::mousePressed, this, &HDRHistoryView::mousePressed);
    connect(m_pImageButton, &QPushButton::clicked, this, &HDRHistoryView::imageButtonClicked);
    connect(m_pProjectButton, &QPushButton::clicked, this, &HDRHistoryView::projectButtonClicked);
    connect(m_pDaysBack, &QComboBox::currentIndexChanged, this, &HDRHistoryView::daysBackIndexChanged);
    connect(m_pClearButton, &QPushButton::clicked, this, &HDRHistoryView::clearClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRHistoryView::exitClicked);

    // The two vectors run in parallel: one slot number selects both key and picture, and an empty
    // key marks a free slot.
    m_vCacheImages.resize(kCacheSlots);
    m_vCacheKeys.resize(kCacheSlots);
    ClearImageCache();
}

HDRHistoryView::~HDRHistoryView()
{
    stopTimer();
}

void HDRHistoryView::SetSource(std::unique_ptr<IHistoryViewerSource> source)
{
    // Null is replaced by the default source, so m_pSource can be dereferenced everywhere without
    // a check. Lists already loaded stay as they are until the next opening calls resetData.
    m_pSource = source ? std::move(source) : std::make_unique<IHistoryViewerSource>();
}

void HDRHistoryView::SetViewSize(const QSize& size)
{
    if (size.isEmpty()) return;
    m_iViewWidth = size.width();
    m_iViewHeight = size.height();
    // View and label must change together, or hovering would no longer match the drawing. The next
    // frame picks up the new width and height by itself.
    m_pView->setFixedSize(size);
    m_pLabel->setFixedSize(size);
}

void HDRHistoryView::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts) return;
    shortcuts->SetCategory("HistoryViewer");
    void (HDRHistoryView::*const handlers[6])() = {&HDRHistoryView::previousPage, &HDRHistoryView::nextPage,
                                                &HDRHistoryView::toStart,      &HDRHistoryView::toEnd,
                                                &HDRHistoryView::toPrev,       &HDRHistoryView::toNext};
    for (int i = 0; i < 6; ++i) {
        // Deleting the earlier shortcut allows repeated calls; otherwise two shortcuts would
        // compete for one key. On the first call the pointer is null and the delete does nothing.
        delete m_pShortcuts[i];
        m_pShortcuts[i] = shortcuts->CreateShortcut(this, kShortcutNames[i], CShortcutHelper::eModifierNone);
        if (m_pShortcuts[i]) connect(m_pShortcuts[i], &QShortcut::activated, this, handlers[i]);
    }
}

void HDRHistoryView::ResetPosition(bool project)
{
    // A negative displayed position is the mark by which filterEntryLists knows to start at the
    // newest entry. Without it a reopened dialog continues where it was.
    m_fDisplayed[project ? 1 : 0] = -1.0f;
}

bool HDRHistoryView::ShowsProjects() const
{
    // Only the image button is consulted; the two click handlers keep the project button in the
    // opposite state.
    return !m_pImageButton->isChecked();
}

const QStringList& HDRHistoryView::ShownList() const
{
    return ShowsProjects() ? m_FilteredProjects : m_FilteredSeries;
}

float& HDRHistoryView::DisplayedPosition()
{
    return m_fDisplayed[ShowsProjects() ? 1 : 0];
}

float& HDRHistoryView::TargetPosition()
{
    return m_fTarget[ShowsProjects() ? 1 : 0];
}

float HDRHistoryView::LargestPosition() const
{
    return m_fLargest[ShowsProjects() ? 1 : 0];
}

float HDRHistoryView::clampTo(float v, int list) const
{
    if (v < 0.0f) return 0.0f;
    // An empty list has a largest position of -1, so a v of 0 or more comes back as -1.
    // composeFrame then finds no entry index in range and draws no thumbnail.
    return std::min(v, m_fLargest[list]);
}

void HDRHistoryView::clampTargets()
{
    // Both lists are clamped, not just the shown one, so switching between them finds a target in
    // range.
    for (int list = 0; list < 2; ++list) m_fTarget[list] = clampTo(m_fTarget[list], list);
}

// ---- the image cache ---------------------------------------------------------------------------------

void HDRHistoryView::ClearImageCache()
{
    for (QString& key : m_vCacheKeys) key.clear();
    for (QImage& image : m_vCacheImages) image = QImage();
    m_iReplaceCounter = 0;
}

int HDRHistoryView::GetImageCacheIndex(const QString& path) const
{
    // A linear search over the slots. The test for an empty key keeps free slots from matching an
    // empty path.
    for (int i = 0; i < kCacheSlots; ++i)
        if (!m_vCacheKeys[size_t(i)].isEmpty() && m_vCacheKeys[size_t(i)] == path) return i;
    return -1;
}

int HDRHistoryView::AddImageToCache(const QString& path)
{
    const int found = GetImageCacheIndex(path);
    if (found >= 0) return found;
    int slot = -1;
    // Free slots are used from the lowest number up. Once all 500 are taken, replacement goes
    // round in turn: the next new path overwrites slot 0, the one after it slot 1. A hit does not
    // protect a slot from replacement.
    for (int i = 0; i < kCacheSlots && slot < 0; ++i)
        if (m_vCacheKeys[size_t(i)].isEmpty()) slot = i;
    if (slot < 0) {
        slot = m_iReplaceCounter;
        m_iReplaceCounter = (m_iReplaceCounter + 1) % kCacheSlots;
    }
    // An unreadable file keeps its key with no picture: it is not retried.
    m_vCacheImages[size_t(slot)] = ReadThumbnail(path);
    m_vCacheKeys[size_t(slot)] = path;
    return slot;
}

// ---- opening, filtering and closing ------------------------------------------------------------------

void HDRHistoryView::resetData()
{
    m_sLastTitle.clear();
    m_fTitleOpacity = 0.0f;
    // With the top at the largest int, mousePressed rejects practically every press until the
    // first composed frame sets the real scrub bar bounds.
    m_iScrubLeft = m_iScrubTop = 2147483647;
    m_iScrubRight = m_iScrubBottom = 0;
    m_sHoveredEntry.clear();
    m_sChosenEntry.clear();
    m_AllProjects.clear();
    m_AllSeries.clear();
    // Must run before the filter, which copies from these two lists. Changing the day limit later
    // filters them again without asking the source for new ones.
    m_pSource->CreateLists(&m_AllProjects, &m_AllSeries);
    filterEntryLists(DayLimit(m_pDaysBack->currentIndex()));
    m_pAutoButton->setChecked(false);
    m_fAutoPhase = 0.01f;
    std::cout << "History Viewer initialized... " << std::endl;
    std::cout << "Image Entries found: " << m_FilteredSeries.size() << std::endl;
    std::cout << "Project Entries found: " << m_FilteredProjects.size() << std::endl;
}

void HDRHistoryView::filterEntryLists(int days)
{
    m_FilteredSeries.clear();
    m_FilteredProjects.clear();
    const qint64 today = QDate::currentDate().toJulianDay();
    // The age is today's Julian day minus the entry's, so with limit 7 an entry exactly seven days
    // old stays. An entry dated in the future has a negative age and always passes.
    for (const QString& e : m_AllSeries)
        if (today - m_pSource->JulianDay(e) <= days) m_FilteredSeries << e;
    for (const QString& e : m_AllProjects)
        if (today - m_pSource->JulianDay(e) <= days) m_FilteredProjects << e;
    // Positions are list indexes held as floats, so the largest is size - 1, and -1 for an empty
    // list.
    m_fLargest[0] = float(m_FilteredSeries.size() - 1);
    m_fLargest[1] = float(m_FilteredProjects.size() - 1);
    for (int list = 0; list < 2; ++list) {
        // With 10 entries the strip starts at 8.75 with target 9 and slides the last quarter step
        // into place. A single entry would start at -0.25, which the second loop raises to 0.
        if (m_fDisplayed[list] < 0.0f) {
            m_fDisplayed[list] = m_fLargest[list] - 0.25f;
            m_fTarget[list] = clampTo(m_fLargest[list], list);
        }
    }
    for (int list = 0; list < 2; ++list) {
        m_fDisplayed[list] = clampTo(m_fDisplayed[list], list);
        m_fTarget[list] = clampTo(m_fTarget[list], list);
    }
    m_pImageButton->setText(tr("Bilder") + QString::asprintf(" (%d)", int(m_FilteredSeries.size())));
    m_pProjectButton->setText(tr("Projekte") + QString::asprintf(" (%d)", int(m_FilteredProjects.size())));
}

void HDRHistoryView::stopTimer()
{
    // Deleting null is harmless, so this may be called with no timer running, as showEvent, done
    // and the destructor do.
    delete m_pTimer;
    m_pTimer = nullptr;
}

void HDRHistoryView::showEvent(QShowEvent* e)
{
    // A second show (restoring after minimising) must not leave an earlier
    // timer running: it would keep drawing into the shared scratch buffer
    // after the dialog closed. A late show event after the dialog closed
    // starts nothing.
    stopTimer();
    if (!isVisible()) {
        m_bOpen = false;
        QDialog::showEvent(e);
        return;
    }
    // Must be set before the calls below, since calcView returns at once while the dialog counts
    // as closed.
    m_bOpen = true;
    resetData();
    // Six frames; the first (which decodes the thumbnails) is not timed.
    calcView();
    calcView();
    // The second frame starts the sum and four more join it, hence the division by 5. An average
    // of 12 ms gives 18 and therefore an interval of 33.33.
    float sum = m_pLabel->m_fLastRenderTime;
    for (int i = 0; i < 4; ++i) {
        calcView();
        sum += m_pLabel->m_fLastRenderTime;
    }
    const float average = sum / 5.0f;
    m_fSyncInterval = SyncInterval(average);
    std::cout << "Synctime " << 1.5f * average << " to " << m_fSyncInterval << std::endl;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRHistoryView::calcView);
    m_pTimer->start(int(m_fSyncInterval));
    QDialog::showEvent(e);
}

void HDRHistoryView::done(int result)
{
    // Cleared before the base class finishes the dialog, so events handled in between draw no
    // frame. The chosen entry is left untouched and can be read afterwards.
    m_bOpen = false;
    stopTimer();
    QDialog::done(result);
}

// ---- the frame ---------------------------------------------------------------------------------------

void HDRHistoryView::calcView()
{
    // A timer event already queued when the dialog closed draws nothing.
    if (!m_bOpen) return;
    const double start = MP_UI_GetActualTime();
    const int W = m_iViewWidth, H = m_iViewHeight;
    // Four bytes per pixel. If no buffer comes back, the positions still advance, but nothing is
    // drawn and the hovered entry becomes empty, so a double click picks nothing.
    auto* frame = W > 0 && H > 0 ? static_cast<uint32_t*>(MP_UpdateBuffer(size_t(W) * size_t(H) * 4)) : nullptr;
    const float s = m_fSyncInterval;
    const int list = ShowsProjects() ? 1 : 0;
    if (m_pAutoButton->isChecked()) {
        const float largest = m_fLargest[list];
        // Phase 0 gives the newest entry, 0.5 the oldest and 1 the newest again, with a gentle
        // turn at both ends. The target is rewritten on every frame, which is why drag, scrub and
        // double click switch the button off first.
        m_fTarget[list] = float((std::cos(2.0 * M_PI * double(m_fAutoPhase)) + 1.0) * 0.5 * double(largest));
        // Scaling by s makes the speed independent of the frame interval, and dividing by the list
        // length keeps it even: a full swing there and back takes about 4.3 seconds per entry.
        m_fAutoPhase += (s / 30.0f * 0.007f) / std::max(1.0f, largest);
        if (m_fAutoPhase > 1.0f) m_fAutoPhase -= 1.0f;
    }
    float& Y = m_fDisplayed[list];
    // Each frame covers a fixed share of the remaining distance: about 11 % at 33.33 ms and 5.6 %
    // at 16.66 ms. Even at 100 ms it is a third, so the motion never overshoots. Y is a reference,
    // so this also stores the new position.
    Y = clampTo(Y + (m_fTarget[list] - Y) * 0.1f * s / 30.0f, list);

    QString hovered;
    if (frame) {
        SBackground background{frame, W, H};
        TaskFuncParams tp{};
        tp.ptr1 = &background;
        MP_RunPlainPass(BackgroundBand, tp, H);
        QImage picture(reinterpret_cast<uchar*>(frame), W, H, W * 4, QImage::Format_RGB32);
        hovered = composeFrame(picture, Y);
        HDRPixmapCreator creator(&picture);
        m_pLabel->setPixmap(creator.m_Pixmap);
        ++m_iFrames;
    }
    m_sHoveredEntry = hovered;
    m_pLabel->m_fLastRenderTime = float(MP_UI_CalcTimeDifference(start));
}

QString HDRHistoryView::composeFrame(QImage& picture, float Y)
{
    const int W = m_iViewWidth, H = m_iViewHeight;
    const QStringList& entries = ShownList();
    const int count = int(entries.size());
    const QPoint mouse = m_pView->m_CurrentPoint;
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    int hoveredIndex = -1;
    QString hovered;
    const int base = int(Y);
    const float frac = Y - float(base);
    // Five neighbours on each side are looked up, though ordinary thumbnails three or more steps
    // from the middle shrink to zero size and are skipped below. Their files are therefore decoded
    // before they slide into sight.
    for (int k = -5; k <= 5; ++k) {
        const int i = base + k;
        if (i < 0 || i >= count) continue;
        const QImage& thumb = CachedImage(AddImageToCache(ThumbnailOf(entries[i])));
        if (thumb.isNull()) continue;
        const float x = (float(k) - frac) * float(W) / 6.0f + float(W) / 2.0f;
        const float d = x - float(W) / 2.0f;
        // c is 1 in the middle and 0 at the view's edges, and it drives position, size and
        // opacity. With W = 1200, H = 600 and an entry one step right of the middle, d = 200 and c
        // = 0.89; xc becomes 889 instead of 800, and yc 380 against 390 in the middle.
        const float c = 1.0f - (2.0f * d / float(W)) * (2.0f * d / float(W));
        const float xc = x + d * c / 2.0f;
        const float yc = float(H) / 2.0f + 0.15f * float(H) * c;
        const float aspect = float(thumb.width()) / float(thumb.height());
        // The fourth root softens the effect of the shape: 4:3 gives 1, while a picture twice as
        // wide for its height gives 0.84, so panoramas do not dominate the strip.
        const float q = std::clamp(std::pow(1.3333334f / aspect, 0.25f), 0.5f, 1.5f);
        // Beyond the edges c is negative and the clamp yields 0.001, which turns any side below
        // 1000 pixels into 0.
        const float scale = std::clamp(float(W) / 3000.0f * 2.59f * q * c, 0.001f, 999.0f);
        const int sw = int(float(thumb.width()) * scale);
        const int sh = int(float(thumb.height()) * scale);
        if (sw <= 0 || sh <= 0) continue;
        const int left = int(xc - float(sw) / 2.0f);
        const int right = int(xc + float(sw) / 2.0f);
        const int top = int(yc - float(sh));
        const int bottom = int(yc);
        float opacity = 0.75f - 0.7f * (1.0f - c);
        // The loop runs from left to right, so where thumbnails overlap the later one is drawn on
        // top and also wins the hover.
        if (mouse.x() >= left && mouse.x() < right && mouse.y() >= top && mouse.y() < bottom) {
            opacity = 1.0f;
            hoveredIndex = i;
            hovered = entries[i];
        }
        const QImage scaled = thumb.scaled(sw, sh, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        painter.setOpacity(std::clamp(opacity, 0.0f, 1.0f));
        painter.drawImage(QPoint(left, top), scaled);
        // The mirror image is half as high, flipped upside down and starts 40 * c pixels below the
        // thumbnail. Its opacity falls from 0.09 in the middle to 0.005 at the edges.
        const int rh = int(float(sh) * 0.5f);
        if (rh > 0) {
            const QImage mirror =
                scaled.scaled(sw, rh, Qt::IgnoreAspectRatio, Qt::FastTransformation).mirrored(false, true);
            painter.setOpacity(std::clamp(0.09f - 0.085f * (1.0f - c), 0.0f, 1.0f));
            painter.drawImage(QPoint(left, int(yc + 40.0f * c)), mirror);
        }
    }

    const QColor white(255, 255, 255, 240);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (hoveredIndex >= 0) {
        IHistoryViewerSource& src = *m_pSource;
        QString title = src.ProjectPath(hovered);
        // A project path takes precedence. Otherwise the first file name stands for the series,
        // and three images give a suffix of (+2).
        if (title.isEmpty()) {
            const QStringList files = src.FilePaths(hovered);
            title = files.isEmpty() ? QString() : files.first();
            const int images = src.Images(hovered);
            if (images > 1) title += QString::asprintf(" (+%d)", images - 1);
        }
        title = ShortTitle(title, W);
        // The shortened title is what is compared, so a new title starts invisible and fades in.
        // At 20 ms render time each frame adds 0.1, reaching full opacity after ten frames.
        if (title == m_sLastTitle) {
            m_fTitleOpacity = std::min(1.0f, m_fTitleOpacity + 0.005f * m_pLabel->m_fLastRenderTime);
        } else {
            m_sLastTitle = title;
            m_fTitleOpacity = 0.0f;
        }
        QFont font("Arial");
        font.setPointSize(W / 240 + 12);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(white);
        painter.setOpacity(m_fTitleOpacity);
        const int lineHeight = int(0.05f * float(H));
        // at is a fraction of the view height. A line is 0.05 of the height, so the steps of 0.05
        // used below place the lines directly under each other.
        auto line = [&](float at, const QString& text) {
            painter.drawText(QRect(0, int(at * float(H)), W, lineHeight), Qt::AlignCenter, text);
        };
        line(0.03f, tr("Eintrag") + QString::asprintf(" %d / %d", hoveredIndex + 1, count));
        line(0.08f, title);
        const int w = src.Width(hovered), h = src.Height(hovered);
        // Sizes that are zero or negative suppress the line. An image of 6000 x 4000 shows as
        // 24.00 megapixels.
        if (w > 0 && h > 0)
            line(0.13f, tr("Auflösung") + QString::asprintf(": %d x %d ", w, h) +
                            QString::asprintf(" - %.2f ", double(w) * double(h) / 1000000.0) + tr("Megapixel"));
        const QString camera = src.CameraData(hovered);
        if (!camera.isEmpty() && !camera.contains("unknown", Qt::CaseInsensitive))
            line(0.85f, tr("Kameradaten") + ": " + camera);
        line(0.90f, tr("Hinzugefügt") + ": " + src.TimeDate(hovered));
    } else {
        // Forgetting the title makes the fade start again when the pointer returns to the same
        // thumbnail.
        m_sLastTitle.clear();
        m_fTitleOpacity = 0.0f;
    }

    if (count == 0) {
        QFont font("Arial");
        font.setPointSize(24);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(white);
        painter.setOpacity(1.0);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawText(QRect(0, int(0.45f * float(H)), W, int(0.1f * float(H))), Qt::AlignCenter,
                         tr("keine Einträge gefunden"));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    const int L = int(0.98f * float(H));
    painter.setOpacity(0.5);
    painter.setPen(white);
    painter.drawLine(0, L, W, L);
    // The test also prevents a division by zero for a single entry.
    if (count > 1) {
        painter.setOpacity(1.0);
        painter.setBrush(white);
        // With W = 1200, 11 entries and Y = 5, o is 1189 * 5 / 10 = 594. Subtracting 11 keeps the
        // dot inside the view at the last entry. It follows the displayed position, so it trails
        // the pointer while scrubbing.
        const int o = int(float(W - 11) * Y / float(count - 1));
        painter.drawEllipse(QRect(QPoint(o + 1, L - 3), QPoint(o + 6, L + 2)));
    }
    // The sensitive area is much taller than the drawn line, which makes it easier to hit.
    // mousePressed reads these bounds.
    m_iScrubLeft = 0;
    m_iScrubTop = int(0.96f * float(H)) - 10;
    m_iScrubRight = W;
    m_iScrubBottom = H + 10;
    return hovered;
}

// ---- buttons and navigation --------------------------------------------------------------------------

void HDRHistoryView::imageButtonClicked()
{
    // A click on a checkable button has already toggled it, so a second click on the active one
    // would switch it off. Setting both states keeps exactly one checked.
    m_pImageButton->setChecked(true);
    m_pProjectButton->setChecked(false);
    clampTargets();
}

void HDRHistoryView::projectButtonClicked()
{
    m_pImageButton->setChecked(false);
    m_pProjectButton->setChecked(true);
    clampTargets();
}

void HDRHistoryView::daysBackIndexChanged()
{
    filterEntryLists(DayLimit(m_pDaysBack->currentIndex()));
}

void HDRHistoryView::clearClicked()
{
    if (m_pSource->AskForConfirmation()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("History löschen?"),
                          tr("Wollen Sie alle History Einträge endgültig löschen?"), tr("Ja"), tr("Nein"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        box.SetYesIsStandardButton();
        box.exec();
        if (!box.YesClicked()) return;
    }
    // Closing right after clearing keeps the dialog from showing entries whose files are gone; the
    // next opening reads the lists again.
    m_pSource->ClearAll();
    close();
}

void HDRHistoryView::exitClicked()
{
    close();
}

void HDRHistoryView::toNext()
{
    // Truncation lands on whole entries: both 4 and 4.3 lead to 5. The step starts from the
    // target, so quick repeated presses add up while the strip is still moving.
    TargetPosition() = std::trunc(TargetPosition() + 1.0f);
    clampTargets();
}

void HDRHistoryView::toPrev()
{
    // The extra 0.01 takes a whole position below the previous half: 4 gives 3.49 and so 3, while
    // 4.6 gives 4.09 and so goes back to 4.
    TargetPosition() = std::trunc(TargetPosition() - 0.51f);
    clampTargets();
}

void HDRHistoryView::nextPage()
{
    TargetPosition() = std::trunc(TargetPosition() + 3.0f);
    clampTargets();
}

void HDRHistoryView::previousPage()
{
    // Three entries back from a whole position: 5 gives 2.49 and so 2.
    TargetPosition() = std::trunc(TargetPosition() - 2.51f);
    clampTargets();
}

void HDRHistoryView::toStart()
{
    TargetPosition() = 0.0f;
}

void HDRHistoryView::toEnd()
{
    TargetPosition() = LargestPosition();
}

void HDRHistoryView::doubleClick()
{
    // Takes what the last frame found under the pointer. Over empty space this is an empty string
    // and the dialog stays open.
    m_sChosenEntry = m_sHoveredEntry;
    if (m_sChosenEntry.isEmpty()) return;
    m_pAutoButton->setChecked(false);
    close();
}

void HDRHistoryView::wheelZoom(qint32)
{
}

void HDRHistoryView::cursorDrag(qint32 dx, qint32)
{
    m_pAutoButton->setChecked(false);
    // 350 pixels of drag move the strip by 1.5 entries. The target is not rounded, so the strip
    // may come to rest between two entries.
    TargetPosition() += float(dx) / 350.0f * 1.5f;
    clampTargets();
}

void HDRHistoryView::mousePressed(qint32 x, qint32 y)
{
    if (y < m_iScrubTop || y > m_iScrubBottom) return;
    m_pAutoButton->setChecked(false);
    const int span = m_iScrubRight - m_iScrubLeft;
    const float fraction = span > 0 ? std::clamp(float(x - m_iScrubLeft) / float(span), 0.0f, 1.0f) : 0.0f;
    // The clamped fraction already keeps the target within a filled list: halfway along the bar,
    // 101 entries give position 50.
    TargetPosition() = float(ShownList().size() - 1) * fraction;
}
