// The two catalogue lists: building, filling, filtering, headers, tooltips
// and the id lookups.
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "GUI_LineEdit.h"
#include "hdrcollapsible.h"
#include "hdrpostprocessingdock.h"
#include "hdrpostprocessinglists.h"
#include "ppdockenvironment.h"

namespace {
QString tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }
}  // namespace

// Builds both catalogue sections, the filter buttons and the search field, but puts no effects
// into the lists; AddEffectsToListWidgets does that later. m_pContentLayout must already exist.
void HDRPostProcessingDockWidget::InitializeTonemappingPostprocessList(QWidget* mainWindow)
{
    (void)mainWindow;
    m_pTonemappingSection = new HDRCollapsible(this);
    m_pTonemappingSection->SetHeader(tr("Tonemapping"));
    m_pTonemappingSection->setMaximumWidth(285);
    m_pContentLayout->addWidget(m_pTonemappingSection);
    m_pTonemappingSection->setStyleSheet("padding-top: 0px;");
    m_pTonemappingSection->setToolTip(tip(tr("tooltip Tonemapping groupBox")));

    m_pTonemappingList = new HDRTonemappingListWidget(this);
    m_pTonemappingSection->AddWidget(m_pTonemappingList, true, true);
    m_pTonemappingList->setFixedWidth(256);
    m_pTonemappingList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTonemappingList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    m_pPostProcessSection = new HDRCollapsible(this);
    m_pPostProcessSection->SetHeader(tr("Post-Processing Filter"));
    m_pPostProcessSection->setMaximumWidth(285);
    m_pContentLayout->addWidget(m_pPostProcessSection);
    m_pPostProcessSection->setStyleSheet("padding-top: 0px;");
    m_pPostProcessSection->setToolTip(tip(tr("tooltip Post-Processing Filter groupBox")));

    m_pFilterButtonLayout = new QHBoxLayout;
    removeFilterButtonMargins();
    // Every filter button shares filterButtonClicked, which tells them apart by sender(). Qt calls
    // the slots in the order of connection, so the filter is applied before the dock is
    // highlighted.
    auto makeButton = [&](bool checkable) {
        auto* b = new QPushButton(this);
        b->setFixedSize(18, 18);
        b->setCheckable(checkable);
        m_pFilterButtonLayout->addWidget(b);
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filterButtonClicked);
        connect(b, &QPushButton::clicked, this, [] { PostProcessingDockEnvironment::Get().HighlightDock(); });
        return b;
    };
    m_pFilterAllButton = makeButton(false);
    m_pFilterAllButton->setIcon(QIcon::fromTheme("FilterListAllActive"));
    m_pFilterEnhanceButton = makeButton(true);
    m_pFilterGeometryButton = makeButton(true);
    m_pFilterExposureButton = makeButton(true);
    m_pFilterColorizeButton = makeButton(true);
    m_pFilterSmoothButton = makeButton(true);
    m_pFilterArtisticButton = makeButton(true);
    m_pFilterPanoramaButton = makeButton(true);
    m_pFilterNoneButton = makeButton(false);
    m_pFilterNoneButton->setIcon(QIcon::fromTheme("FilterListAllInActive"));
    QPushButton* toggles[7] = {m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
                               m_pFilterColorizeButton, m_pFilterSmoothButton, m_pFilterArtisticButton,
                               m_pFilterPanoramaButton};
    // Toggle k is painted with operator colour k + 1, from 1 for the first up to 7 for the
    // panorama button. updateFilterList relies on the same pairing for the first six, so
    // reordering this array means reordering the one there as well.
    for (int k = 0; k < 7; ++k) {
        const QColor c = s_PPOperatorColors[k == 6 ? 7 : k + 1];
        toggles[k]->setStyleSheet(QString::asprintf("QPushButton { background: rgba(%i,%i,%i,%i); }", c.red(),
                                                    c.green(), c.blue(), c.alpha()));
    }

    m_pFilterSearchEdit = new GUI::QLineEditExt(this);
    m_pPostProcessSection->AddWidget(m_pFilterSearchEdit, true, true);
    m_pFilterSearchEdit->setToolTip(tip(tr("Tooltip PP Effekt Suchfilter")));
    m_pFilterSearchEdit->setTextMargins(20, 1, 5, 1);
    m_pFilterSearchEdit->setMaxLength(100);
    m_pFilterSearchEdit->setFixedWidth(256);
    m_pFilterSearchEdit->setContextMenuPolicy(Qt::NoContextMenu);
    SetDynamicStyleSheets();
    // updateFilterList walks m_pPostProcessList, which is created just below, so the search text
    // must not be changed before then.
    connect(m_pFilterSearchEdit, &QLineEdit::textChanged, this, &HDRPostProcessingDockWidget::updateFilterList);

    m_pPostProcessList = new HDRPostProcessListWidget(this);
    m_pPostProcessSection->AddWidget(m_pPostProcessList, true, true);
    m_pPostProcessList->setFixedHeight(207);
    m_pPostProcessList->setFixedWidth(256);
    m_pPostProcessList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPostProcessList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

// Strict less-than, as std::sort requires. Texts that differ only in case count as equal, and
// their order among each other is not fixed.
bool HDRPostProcessingDockWidget::caseInsensitiveLessThan(const QString& a, const QString& b)
{
    // Plain code-unit order of the lower-case forms: umlauts sort after 'z'.
    return QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive) < 0;
}

// Sorts the items within each category and appends the categories in the order of
// m_slCategoryNames, so a list is alphabetical per category and not as a whole. A list takes
// ownership of the items added to it.
void HDRPostProcessingDockWidget::AddEffectsToListWidgets()
{
    if (m_slCategoryNames.isEmpty()) return;
    for (const QString& category : m_slCategoryNames) {
        // Taken by reference, so that the removals at the end change the stored list itself.
        QList<QListWidgetItem*>& items = m_mapCategoryItems[category];
        QStringList texts;
        for (QListWidgetItem* it : items) texts.append(it->text());
        std::sort(texts.begin(), texts.end(), caseInsensitiveLessThan);
        QList<QListWidgetItem*> placed;
        for (const QString& t : texts) {
            // Only the first item with a given text is ever considered. If two items are both
            // called "Blur", the text comes up twice, finds the same item both times, and the
            // second item is never placed.
            for (QListWidgetItem* it : items) {
                if (it->text() != t) continue;
                if (!placed.contains(it)) {
                    if (category == QLatin1String("tonemapping"))
                        m_pTonemappingList->addItem(it);
                    else
                        m_pPostProcessList->addItem(it);
                    placed.append(it);
                }
                break;
            }
        }
        // An item whose text repeats another of its category is never shown:
        // it is deleted here rather than left without an owner.
        for (int i = items.size() - 1; i >= 0; --i) {
            QListWidgetItem* it = items[i];
            if (placed.contains(it)) continue;
            // The lookup table must forget the item before it is deleted; FindOperatorListItem
            // then returns null for it and not a dangling pointer.
            for (QListWidgetItem*& slot : m_aOperatorItems)
                if (slot == it) slot = nullptr;
            items.removeAt(i);
            delete it;
        }
    }
}

void HDRPostProcessingDockWidget::removeFilterButtonMargins()
{
    m_pFilterButtonLayout->setSpacing(0);
    m_pFilterButtonLayout->setContentsMargins(0, 0, 0, 0);
}

// Decides visibility row by row: the search text comes first, then the category toggle, then the
// panorama restriction. Rows are only hidden, never removed, so row numbers and ownership stay the
// same.
void HDRPostProcessingDockWidget::updateFilterList()
{
    QPushButton* toggles[6] = {m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
                               m_pFilterColorizeButton, m_pFilterSmoothButton, m_pFilterArtisticButton};
    const QString s = m_pFilterSearchEdit->text();
    for (int r = 0; r < m_pPostProcessList->count(); ++r) {
        QListWidgetItem* item = m_pPostProcessList->item(r);
        const int i = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
        const QString name = i < m_vOperators.size() ? m_vOperators[i].sName : item->text();
        // An empty search text is contained in every name, so it filters nothing out. A mismatch
        // hides the row whatever the toggles say.
        if (!name.contains(s, Qt::CaseInsensitive)) {
            item->setHidden(true);
            continue;
        }
        const QColor bg = item->background().color();
        // The category is recognised by the item's background colour, so items must be painted
        // with exactly these colours. Colour 2, for example, follows toggles[1], the geometry
        // button.
        for (int k = 1; k <= 6; ++k)
            if (bg == s_PPOperatorColors[k]) item->setHidden(!toggles[k - 1]->isChecked());
        // Colour 7 has no category toggle of its own and stays visible even with the other six
        // switched off. Only the panorama test below can still hide it.
        if (bg == s_PPOperatorColors[7]) item->setHidden(false);
        // Unlike the category toggles, this one narrows the result: when it is on, operators
        // without bPano disappear even if their category is shown.
        if (m_pFilterPanoramaButton->isChecked() && i < m_vOperators.size() && !m_vOperators[i].bPano)
            item->setHidden(true);
    }
    updateListHeader();
}

void HDRPostProcessingDockWidget::filterButtonClicked()
{
    QObject* s = sender();
    if (s == m_pFilterAllButton || s == m_pFilterNoneButton) {
        const bool on = s == m_pFilterAllButton;
        // The panorama toggle is left out and keeps its state. setChecked does not emit clicked,
        // so this slot is not entered again and the list is filtered just once, below.
        for (QPushButton* b : {m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
                               m_pFilterColorizeButton, m_pFilterSmoothButton, m_pFilterArtisticButton})
            b->setChecked(on);
    }
    updateFilterList();
}

// Goes through click() so that filterButtonClicked sees the button as its sender; a direct call
// would not switch the toggles on. Like a user's click, it also highlights the dock.
void HDRPostProcessingDockWidget::ResetAllFilterButtons() { m_pFilterAllButton->click(); }

// Refreshes the counts in the titles and the height of the chosen list. Both catalogue lists must
// exist, while the chosen list may still be null, in which case only the catalogue titles are
// updated.
void HDRPostProcessingDockWidget::updateListHeader()
{
    m_pTonemappingSection->SetHeader(tr("Tonemapping") + QString(" (%1)").arg(m_pTonemappingList->count()));
    int shown = 0;
    for (int r = 0; r < m_pPostProcessList->count(); ++r)
        if (!m_pPostProcessList->item(r)->isHidden()) ++shown;
    m_pPostProcessSection->SetHeader(tr("Post-Processing Filter") +
                                     QString(" (%1/%2)").arg(shown).arg(m_pPostProcessList->count()));
    if (!m_pChosenFilterList) return;
    int checked = 0;
    const int rows = m_pChosenFilterList->count();
    for (int r = 0; r < rows; ++r)
        if (m_pChosenFilterList->item(r)->checkState() == Qt::Checked) ++checked;
    m_pChosenFilterBox->setTitle(tr("gewählte Filter") + QString(" (%1/%2)").arg(checked).arg(rows));
    // Allows 20 pixels per row with one spare row, capped at m_iChosenFilterMaxRows, plus 2
    // pixels. With a maximum of 10, 3 filters give 4 * 20 + 2 = 82, an empty list gives 22, and 12
    // filters stop at 202.
    m_pChosenFilterList->setFixedHeight(20 * std::max(1, std::min(rows + 1, m_iChosenFilterMaxRows)) + 2);
}

// Looks up the tooltip only when the mouse reaches an item and sets it on the whole list,
// replacing the previous one. It serves any list connected to it, found through sender().
void HDRPostProcessingDockWidget::listItemEntered(QListWidgetItem* item)
{
    auto* list = qobject_cast<QListWidget*>(sender());
    if (!list || !item) return;
    const int i = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
    if (i >= m_vOperators.size()) return;
    const QString key = "tooltip " + m_vOperators[i].sKernel;
    // translate returns the key itself when there is no translation, so an operator whose sKernel
    // is "Blur" would then show "tooltip Blur".
    list->setToolTip(tip(QCoreApplication::translate("PPOperators.xml", key.toUtf8().constData())));
}

// An unknown id also gives 0, so a result of 0 does not prove a match. With an empty catalogue 0
// is out of range, which is why callers compare the result with the size before using it.
int HDRPostProcessingDockWidget::FindOperatorListItemIdx(unsigned int id) const
{
    // The catalogue operators carry the same ids as their items.
    for (int i = 0; i < m_vOperators.size(); ++i)
        if (m_vOperators[i].uiId == id) return i;
    return 0;
}

// Relies on m_aOperatorItems running parallel to m_vOperators. Callers must expect null, as the
// slot of an item deleted for its repeated text is cleared.
QListWidgetItem* HDRPostProcessingDockWidget::FindOperatorListItem(unsigned int id) const
{
    const int i = FindOperatorListItemIdx(id);
    return i < m_aOperatorItems.size() ? m_aOperatorItems[i] : nullptr;
}

// Translates a row of the chosen list into a catalogue index through the id stored in the item. A
// row without an item gives 0, so callers rule out a missing selection themselves before
// converting the row to unsigned.
int HDRPostProcessingDockWidget::FindOperatorListItemIdxByRow(unsigned int row) const
{
    QListWidgetItem* item = m_pChosenFilterList->item(int(row));
    return item ? FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt()) : 0;
}
