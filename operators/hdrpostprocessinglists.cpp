/*
 * Builds the context menus of the dock's lists and tracks reordering in the filter stack. A right
 * click stores the item under the cursor and opens a menu; the chosen action comes back to
 * contextClick, which recognises it by sender() and acts on the stored item or emits a signal. A
 * reorder is bracketed by RememberOrder before and FinishReorder after the rows move, whether it
 * comes from the menu or from a drop. The resulting mapping is left in a static list that
 * receivers of orderChanged can read.
 */
#include "hdrpostprocessinglists.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

#include "hdrpostprocessingdock.h"
#include "menuseam.h"

// One list shared by all instances of the class and overwritten by the next reorder, so a receiver
// has to use or copy it before then. Up to 256 rows fit without a heap allocation.
QVarLengthArray<unsigned int, 256> _QListWidget::OldIndexList;

namespace {
// The parent owns the action, so it lives as long as the list and can be put into a new menu at
// each opening.
QAction* newAction(QObject* parent, const char* icon, const QString& text)
{
    auto* a = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), text, parent);
    return a;
}
}  // namespace

// ---- the filter stack -----------------------------------------------------------------------------------

_QListWidget::_QListWidget(QWidget* parent) : QListWidget(parent)
{
    m_pActivateAct = newAction(this, "KontextMenuInactive", tr("aktivieren"));
    m_pDeactivateAct = newAction(this, "KontextMenuActive", tr("deaktivieren"));
    // The text is a translation key, as in the three entries below; without a matching translation
    // tr() returns the key itself and the menu shows it.
    m_pFilterAllActivateAct = newAction(this, "StacklistAllActive", tr("m_pFilterAllActivateAct"));
    m_pFilterAllToggleAct = newAction(this, "StacklistUptothis", tr("m_pFilterAllToggleAct"));
    m_pFilterAllSingleAct = newAction(this, "StacklistOnlythis", tr("m_pFilterAllSingleAct"));
    m_pFilterAllDeactivateAct = newAction(this, "StacklistAllInActive", tr("m_pFilterAllDeactivateAct"));
    m_pCopyAct = newAction(this, "KontextMenuDuplicate", tr("kopieren"));
    m_pResetAct = newAction(this, "KontextMenuToDefault", tr("zurücksetzen"));
    m_pTopAct = newAction(this, "KontextMenuTop", tr("zum Listenanfang"));
    m_pBottomAct = newAction(this, "KontextMenuBottom", tr("zum Listenende"));
    m_pRemoveAct = newAction(this, "KontextMenuDelete", tr("entfernen"));
    m_pRemoveAllAct = newAction(this, "KontextMenuDeleteAll", tr("alle entfernen"));
    // One slot serves the whole set, so a new action needs an entry here and a branch in
    // contextClick.
    for (QAction* a : {m_pActivateAct, m_pDeactivateAct, m_pFilterAllActivateAct, m_pFilterAllToggleAct,
                       m_pFilterAllSingleAct, m_pFilterAllDeactivateAct, m_pCopyAct, m_pResetAct, m_pTopAct,
                       m_pBottomAct, m_pRemoveAct, m_pRemoveAllAct})
        connect(a, &QAction::triggered, this, &_QListWidget::contextClick);
}

void _QListWidget::contextMenuEvent(QContextMenuEvent* e)
{
    // Stored before the menu runs, because contextClick reads it. It is null over the empty part
    // of the list, and the entries that need an item are then left out.
    m_pContextItem = itemAt(e->pos());
    QMenu menu(this);
    if (m_pContextItem) {
        // Offers the opposite of the present check state, so just one of the two actions is shown.
        menu.addAction(m_pContextItem->checkState() == Qt::Checked ? m_pDeactivateAct : m_pActivateAct);
        menu.addSeparator();
    }
    menu.addAction(m_pFilterAllActivateAct);
    if (m_pContextItem) {
        menu.addAction(m_pFilterAllToggleAct);
        menu.addAction(m_pFilterAllSingleAct);
    }
    menu.addAction(m_pFilterAllDeactivateAct);
    if (m_pContextItem) {
        menu.addSeparator();
        menu.addAction(m_pCopyAct);
        menu.addAction(m_pResetAct);
        menu.addSeparator();
        const int r = row(m_pContextItem);
        bool moved = false;
        // A move is offered only where it changes something. With three items, row 0 gets the
        // bottom entry, row 1 both and row 2 the top entry; a single item gets neither, and then
        // no extra separator is added.
        if (r > 0 && count() > 1) {
            menu.addAction(m_pTopAct);
            moved = true;
        }
        if (r < count() - 1) {
            menu.addAction(m_pBottomAct);
            moved = true;
        }
        if (moved) menu.addSeparator();
        menu.addAction(m_pRemoveAct);
        menu.addAction(m_pRemoveAllAct);
    } else {
        menu.addSeparator();
        menu.addAction(m_pRemoveAllAct);
    }
    GUI::ExecMenu(&menu, e->globalPos());
    QListWidget::contextMenuEvent(e);
}

// Activating and deactivating change the check state directly, so listeners learn of it through
// QListWidget's itemChanged and not through a signal of this class. Copy, reset and remove pass
// the stored item on unchecked and rely on the menu offering them only over an item.
void _QListWidget::contextClick()
{
    QObject* s = sender();
    if (s == m_pActivateAct && m_pContextItem) m_pContextItem->setCheckState(Qt::Checked);
    else if (s == m_pDeactivateAct && m_pContextItem) m_pContextItem->setCheckState(Qt::Unchecked);
    else if (s == m_pFilterAllActivateAct) emit contextFilterAllActivate();
    else if (s == m_pFilterAllToggleAct) emit contextFilterAllToggle();
    else if (s == m_pFilterAllSingleAct) emit contextFilterAllSingle();
    else if (s == m_pFilterAllDeactivateAct) emit contextFilterAllDeactivate();
    else if (s == m_pCopyAct) emit itemContextCopyClicked(m_pContextItem);
    else if (s == m_pResetAct) emit itemContextResetClicked(m_pContextItem);
    else if (s == m_pRemoveAct) emit itemContextRemoveClicked(m_pContextItem);
    else if (s == m_pRemoveAllAct) emit itemContextRemoveAllClicked();
    else if ((s == m_pTopAct || s == m_pBottomAct) && m_pContextItem) MoveItem(m_pContextItem, s == m_pTopAct);
}

// Keeps the item pointers in row order, not their texts. This works because a move within the list
// keeps the same item objects, so FinishReorder can find them again.
void _QListWidget::RememberOrder()
{
    m_lRemembered.clear();
    for (int i = 0; i < count(); ++i) m_lRemembered.append(item(i));
}

// Looks up the earlier row of the item now in each row. If A, B, C becomes C, A, B, the list is 2,
// 0, 1. Calling it without RememberOrder just before would compare against an outdated order.
void _QListWidget::FinishReorder()
{
    OldIndexList.clear();
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        // An item that was not there before gives -1. Its own row is recorded instead, so the list
        // holds no invalid index, yet the order still counts as changed because -1 differs from i.
        const int old = m_lRemembered.indexOf(item(i));
        OldIndexList.append(unsigned(old < 0 ? i : old));
        if (old != i) changed = true;
    }
    // Emitted after the loop, so receivers find the mapping complete.
    if (changed) emit orderChanged();
}

void _QListWidget::MoveItem(QListWidgetItem* it, bool top)
{
    RememberOrder();
    // Taking, inserting and selecting would otherwise send current-item signals while the list is
    // half changed.
    const bool blocked = blockSignals(true);
    const int r = row(it);
    // An item that is not in this list has row -1 and is not moved; FinishReorder then finds the
    // rows unchanged and emits nothing.
    if (r >= 0) {
        // takeItem hands ownership to the caller, so the item must go back into the list on both
        // branches.
        QListWidgetItem* taken = takeItem(r);
        if (top)
            insertItem(0, taken);
        else
            addItem(taken);
        setCurrentItem(taken);
    }
    // Restores the earlier state rather than plain false, so a caller's own block survives. It has
    // to come before FinishReorder, or orderChanged would be swallowed too.
    blockSignals(blocked);
    FinishReorder();
}

// The base class moves the rows, so the order must be recorded before it runs. Dropping an item
// back in its place emits no orderChanged.
void _QListWidget::dropEvent(QDropEvent* e)
{
    RememberOrder();
    QListWidget::dropEvent(e);
    FinishReorder();
}

// ---- the catalogue lists --------------------------------------------------------------------------------

HDRTonemappingListWidget::HDRTonemappingListWidget(QWidget* parent) : QListWidget(parent)
{
    m_pAddAct = new QAction(QIcon::fromTheme("KontextMenuTMadd"), tr("hinzufügen"), this);
    // contextClick is virtual, so for a derived list this connection runs the override. That is
    // why the override handles the add action as well.
    connect(m_pAddAct, &QAction::triggered, this, &HDRTonemappingListWidget::contextClick);
}

void HDRTonemappingListWidget::contextMenuEvent(QContextMenuEvent* e)
{
    // Over the empty part of the list no menu opens, since its single entry needs an item.
    m_pContextItem = itemAt(e->pos());
    if (m_pContextItem) {
        QMenu menu(this);
        menu.addAction(m_pAddAct);
        GUI::ExecMenu(&menu, e->globalPos());
    }
    QListWidget::contextMenuEvent(e);
}

void HDRTonemappingListWidget::contextClick()
{
    if (sender() == m_pAddAct) emit contextItemAdd(m_pContextItem);
}

HDRPostProcessListWidget::HDRPostProcessListWidget(HDRPostProcessingDockWidget* dock)
    : HDRTonemappingListWidget(dock), m_pDock(dock)
{
    m_pFilterAllAct = new QAction(QIcon::fromTheme("FilterListAllActive"), tr("m_pFilterAllAct"), this);
    m_pFilterEnhanceAct = new QAction(tr("m_pFilterEnhanceAct"), this);
    m_pFilterGeometryAct = new QAction(tr("m_pFilterGeometryAct"), this);
    m_pFilterExposureAct = new QAction(tr("m_pFilterExposureAct"), this);
    m_pFilterColorizeAct = new QAction(tr("m_pFilterColorizeAct"), this);
    m_pFilterSmoothAct = new QAction(tr("m_pFilterSmoothAct"), this);
    m_pFilterArtisticAct = new QAction(tr("m_pFilterArtisticAct"), this);
    m_pFilterPanoramaAct = new QAction(tr("m_pFilterPanoramaAct"), this);
    m_pFilterNoneAct = new QAction(QIcon::fromTheme("FilterListAllInActive"), tr("m_pFilterNoneAct"), this);
    // The add action is absent here because the base constructor has connected it; a second
    // connection would emit contextItemAdd twice per click.
    for (QAction* a : {m_pFilterAllAct, m_pFilterEnhanceAct, m_pFilterGeometryAct, m_pFilterExposureAct,
                       m_pFilterColorizeAct, m_pFilterSmoothAct, m_pFilterArtisticAct, m_pFilterPanoramaAct,
                       m_pFilterNoneAct})
        connect(a, &QAction::triggered, this, &HDRPostProcessListWidget::contextClick);
}

void HDRPostProcessListWidget::contextMenuEvent(QContextMenuEvent* e)
{
    m_pContextItem = itemAt(e->pos());
    QMenu menu(this);
    if (m_pContextItem) {
        menu.addAction(m_pAddAct);
        menu.addSeparator();
    }
    menu.addAction(m_pFilterAllAct);
    menu.addAction(m_pFilterNoneAct);
    menu.addSeparator();
    struct Entry {
        QAction* act;
        QPushButton* button;
        const char* on;
        const char* off;
    };
    // The order of this table is the order in the menu. The size, the loop bound and the index 6
    // used for the separator have to change together when a category is added.
    const Entry entries[7] = {
        {m_pFilterEnhanceAct, m_pDock->m_pFilterEnhanceButton, "FilterListEnhanceActive", "FilterListEnhanceInActive"},
        {m_pFilterGeometryAct, m_pDock->m_pFilterGeometryButton, "FilterListGeometryActive",
         "FilterListGeometryInActive"},
        {m_pFilterExposureAct, m_pDock->m_pFilterExposureButton, "FilterListLuminanceActive",
         "FilterListLuminanceInActive"},
        {m_pFilterColorizeAct, m_pDock->m_pFilterColorizeButton, "FilterListColorActive", "FilterListColorInActive"},
        {m_pFilterSmoothAct, m_pDock->m_pFilterSmoothButton, "FilterListSmoothActive", "FilterListSmoothInActive"},
        {m_pFilterArtisticAct, m_pDock->m_pFilterArtisticButton, "FilterListArtisticActive",
         "FilterListArtisticInActive"},
        {m_pFilterPanoramaAct, m_pDock->m_pFilterPanoramaButton, "FilterListPanoramaActive",
         "FilterListPanoramaInActive"}};
    for (int i = 0; i < 7; ++i) {
        const Entry& en = entries[i];
        // Read from the dock's buttons at each opening, so the icons follow their current state. A
        // button that is null counts as off.
        const bool on = en.button && en.button->isChecked();
        en.act->setIcon(QIcon::fromTheme(QString::fromLatin1(on ? en.on : en.off)));
        if (i == 6) menu.addSeparator();
        menu.addAction(en.act);
    }
    GUI::ExecMenu(&menu, e->globalPos());
    QListWidget::contextMenuEvent(e);
}

// The filter branches just emit; the buttons are not touched here, and the icons show a change
// when the menu is next opened.
void HDRPostProcessListWidget::contextClick()
{
    QObject* s = sender();
    if (s == m_pAddAct) emit contextItemAdd(m_pContextItem);
    else if (s == m_pFilterAllAct) emit contextFilterAll();
    else if (s == m_pFilterEnhanceAct) emit contextFilterEnhance();
    else if (s == m_pFilterGeometryAct) emit contextFilterGeometry();
    else if (s == m_pFilterExposureAct) emit contextFilterExposure();
    else if (s == m_pFilterColorizeAct) emit contextFilterColorize();
    else if (s == m_pFilterSmoothAct) emit contextFilterSmooth();
    else if (s == m_pFilterArtisticAct) emit contextFilterArtistic();
    else if (s == m_pFilterPanoramaAct) emit contextFilterPanorama();
    else if (s == m_pFilterNoneAct) emit contextFilterNone();
}
