// The presets dock's title widget: eleven exclusive category filter buttons
// with counts, the gallery, combiner, import and export buttons, the search
// field and the list of search tags; and how they decide which tiles show.
#include <QHBoxLayout>
#include <QIcon>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <iostream>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"

namespace {
// One row of the button table. text is shown on the button after translation, key becomes the
// button's m_strCategory and is compared with a preset's m_sCategory.
struct SCategoryButton {
    const char* text;
    const char* key;
    int height;  // -1: the style's default
};
// Index = position in the filter button list.
constexpr SCategoryButton kCategoryButtons[] = {
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Alle"), "", 20},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Benutzer"), "user", 20},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Natürlich"), "natural", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Surreal"), "surreal", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Landschaft"), "landscape", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Architektur"), "architecture", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Monochrom"), "monochrome", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Künstlerisch"), "artistic", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Farbtreue"), "retinex", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Leuchten"), "glow", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Favouriten"), "favourites", 18},
};
// Width of a category button in pixels; CreateTitleWidget reads it back from the first button and
// derives the sizes of the other buttons from it.
constexpr int kButtonWidth = 140;

// The STYLE_ codes are placeholders that GUI::ReplaceStyleCodes fills in. SetDynamicStyleSheets
// recognises an incomplete replacement by the text "STYLE_", so a new placeholder has to contain
// it too.
constexpr const char* kSearchStyle =
    "QLineEdit { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-3; background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+5, stop:1 #STYLE_BACKGROUND+4); "
    "background-image: url(:/FilterSearch.png); color: #STYLE_TEXTCOLOR; font-weight: bold; }       "
    "QLineEdit::hover { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: STYLE_BORDERRADIUS-3; background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+6, stop:1 #STYLE_BACKGROUND+5); "
    "background-image: url(:/FilterSearch.png); color: #STYLE_TEXTCOLOR; font-weight: bold; }";

QString RichTooltip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Adds an empty horizontal row at the bottom of the column. addLayout hands the row to the column,
// so callers use the returned pointer without deleting it.
QHBoxLayout* Row(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    column->addLayout(row);
    return row;
}
}  // namespace

// Builds the widgets from top to bottom. CreateCategoryButton appends to m_FilterButtons and
// m_FilterButtonTexts without clearing them, so the table positions 0 to 10 match the list
// positions only if both lists are empty on entry.
QWidget* HDRPresetsDockWidget::CreateTitleWidget()
{
    auto* title = new QWidget(this);
    auto* column = new QVBoxLayout(title);
    column->setContentsMargins(2, 0, 2, 2);
    column->setSpacing(2);
    // Ties the title widget's size to the layout's size hint, so it grows and shrinks with its
    // contents and cannot be resized otherwise.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Five rows of two buttons cover table entries 0 to 9: pair 3, for example, creates entries 6
    // and 7. The favourites entry at index 10 gets a row of its own below.
    for (int pair = 0; pair < 5; ++pair) {
        QHBoxLayout* row = Row(column);
        for (int i = pair * 2; i < pair * 2 + 2; ++i) {
            const SCategoryButton& b = kCategoryButtons[i];
            row->addWidget(CreateCategoryButton(title, tr(b.text), b.key, b.height));
        }
    }
    const SCategoryButton& fav = kCategoryButtons[10];
    _QPushButton* favourites = CreateCategoryButton(title, tr(fav.text), fav.key, fav.height);
    // Read directly after the favourites button was appended, so it is that button's position, 10
    // when the list started empty. Filtering and counting treat this index differently from the
    // category buttons.
    m_iFavouriteButtonIndex = m_FilterButtons.size() - 1;
    const int buttonWidth = m_FilterButtons[0]->width();
    // Spans about two columns: with a button width of 140 this is 2 * 140 + 4 = 284 pixels.
    favourites->setFixedSize(buttonWidth * 2 + 4, 18);
    favourites->setIcon(QIcon::fromTheme("PresetFavourite"));
    Row(column)->addWidget(favourites);

    auto separator = [this, column] {
        auto* line = new QWidget(this);
        line->setFixedHeight(2);
        line->setStyleSheet("border: 2px solid black;");
        column->addWidget(line);
    };
    separator();
    QHBoxLayout* tools = Row(column);
    tools->setAlignment(Qt::AlignLeft);
    m_pGalleryButton = new QPushButton(title);
    m_pGalleryButton->setIcon(QIcon::fromTheme("Gallery"));
    m_pGalleryButton->setFixedSize(buttonWidth, 26);
    m_pGalleryButton->setToolTip(RichTooltip(tr("tooltip Galerie erstellen")));
    m_pCombineButton = new QPushButton(title);
    m_pCombineButton->setIcon(QIcon::fromTheme("PresetCombiner"));
    m_pCombineButton->setFixedSize(buttonWidth, 26);
    m_pCombineButton->setToolTip(RichTooltip(tr("tooltip Votreinstellungen kombinieren")));
    tools->addWidget(m_pGalleryButton);
    tools->addWidget(m_pCombineButton);
    connect(m_pGalleryButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::galleryButtonClicked);
    connect(m_pCombineButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::combineButtonClicked);
    // Both need a loaded series; the main window enables them.
    SetSeriesCommandsEnabled(false);
    separator();
    QHBoxLayout* files = Row(column);
    files->setAlignment(Qt::AlignLeft);
    auto* importButton = new QPushButton(tr("Preset Import"), title);
    auto* exportButton = new QPushButton(tr("Preset Export"), title);
    importButton->setToolTip(RichTooltip(tr("Tooltip Preset Import")));
    exportButton->setToolTip(RichTooltip(tr("Tooltip Preset Export")));
    for (QPushButton* b : {importButton, exportButton}) {
        b->setFixedSize(buttonWidth - 18, 28);
        files->addWidget(b);
    }
    connect(importButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::importButtonClicked);
    connect(exportButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::exportButtonClicked);

    auto* search = new QHBoxLayout();
    search->setContentsMargins(0, 0, 0, 0);
    column->addLayout(search);
    m_pSearchLineEdit = new GUI::QLineEditExt(this);
    m_pSearchLineEdit->setTextMargins(20, 1, 5, 1);
    m_pSearchLineEdit->setMaxLength(100);
    m_pSearchLineEdit->setFixedWidth(142);
    m_pSearchLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSearchLineEdit->setToolTip(RichTooltip(tr("Tooltip PP Preset Suchfilter")));
    // Has to come after the search field was created, because the method returns at once while the
    // pointer is null.
    SetDynamicStyleSheets();
    connect(m_pSearchLineEdit, &QLineEdit::textChanged, this, &HDRPresetsDockWidget::updateSearchFilterList);
    m_pFilterTagComboBox = new GUI::CComboBox(this);
    m_pFilterTagComboBox->setMaxVisibleItems(20);
    m_pFilterTagComboBox->setFixedWidth(142);
    m_pFilterTagComboBox->setStyleSheet("font: 10px;");
    m_pFilterTagComboBox->setToolTip(RichTooltip(tr("Tooltip PP Preset SearchTag Combobox")));
    m_pFilterTagComboBox->addItem(tr("SearchTag Benutzer"));
    m_pFilterTagComboBox->addItem(tr("SearchTag leer"));
    // Entry 1 stands for "no search", entry 0 for a text the user typed that is not in the tag
    // list. The real tags start at index 2.
    m_pFilterTagComboBox->setCurrentIndex(1);
    // m_FilterTags runs parallel to the combo box entries, and the two fixed entries hold empty
    // strings. The signal is connected only afterwards, so filling the box here does not reach the
    // slot.
    m_FilterTags = QStringList{QString(), QString()};
    connect(m_pFilterTagComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPresetsDockWidget::filterTagComboBoxIndexChanged);
    search->addWidget(m_pSearchLineEdit);
    search->addSpacing(2);
    search->addWidget(m_pFilterTagComboBox);
    return title;
}

_QPushButton* HDRPresetsDockWidget::CreateCategoryButton(QWidget* parent, const QString& text, const QString& key,
                                                        int height)
{
    auto* button = new _QPushButton(text, parent);
    button->m_strCategory = key;
    button->m_strBaseText = text;
    button->setFixedWidth(kButtonWidth);
    button->setCheckable(true);
    // The list is still empty for the first button, so that one starts checked and the others do
    // not. The test must stay ahead of the append below.
    button->setChecked(m_FilterButtons.isEmpty());
    std::cout << (text + " - " + QString::number(height)).toStdString() << std::endl;
    if (height > 0) button->setFixedHeight(height);
    connect(button, &QPushButton::clicked, this, &HDRPresetsDockWidget::filterButtonClicked);
    m_FilterButtonTexts << text;
    m_FilterButtons.append(button);
    return button;
}

_QPushButton* HDRPresetsDockWidget::FilterButton(int index) const
{
    return index >= 0 && index < m_FilterButtons.size() ? m_FilterButtons[index] : nullptr;
}

void HDRPresetsDockWidget::SelectFilterButton(int index)
{
    // Goes through click() instead of setChecked() so that filterButtonClicked runs with this
    // button as its sender. Qt ignores click() on a disabled button, so a category without presets
    // cannot be selected this way.
    if (_QPushButton* b = FilterButton(index)) b->click();
}

bool HDRPresetsDockWidget::IsFilterButtonChecked(int index) const
{
    const _QPushButton* b = FilterButton(index);
    return b && b->isChecked();
}

// Keeps the buttons exclusive by hand, refilters the tiles, then makes sure the selection is on a
// tile that is shown. Without a known button as sender it only refilters and leaves buttons and
// selection alone.
void HDRPresetsDockWidget::filterButtonClicked()
{
    auto* sender = qobject_cast<_QPushButton*>(this->sender());
    if (sender && !m_FilterButtons.contains(sender)) sender = nullptr;
    // Picking a category drops the search text. Button 0 is exempt because updateSearchFilterList
    // clicks it while the user is typing, and clearing here would erase the text just entered.
    if (sender && sender != m_FilterButtons[0]) ClearSearchFilter();
    // A click on the button that is already checked would uncheck it; setting every button again
    // keeps exactly the sender checked. setChecked does not emit clicked, so this slot is not
    // entered again.
    if (sender)
        for (_QPushButton* b : m_FilterButtons) b->setChecked(b == sender);
    setAllVisibleStates();
    if (!sender) return;
    HDRPresetGroupBox* selected = GetSelectedPresetGroupBox();
    if (selected && selected->m_bVisible) ScrollToActivePreset();
    else SelectFirstVisiblePreset();
}

// Recomputes m_bVisible for each tile in two passes, first from the checked button, then from the
// search text, and leaves the arrangement to ReLayout. A tile whose preset failed to load is not
// shown under any filter.
void HDRPresetsDockWidget::setAllVisibleStates()
{
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) tile->hide();
    const bool all = IsFilterButtonChecked(0);
    const bool favourites = IsFilterButtonChecked(m_iFavouriteButtonIndex);
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        const CPostProcessing* preset = tile->m_pPostProcessing;
        if (all) {
            tile->m_bVisible = !tile->m_bLoadFailed;
        } else if (favourites) {
            tile->m_bVisible = !tile->m_bLoadFailed && HDRPresetGroupBox::IsInFavouritesList(preset->m_sSettingsPath);
        } else {
            bool match = false;
            // Starts at 1 because button 0 has an empty key and is handled by the first branch.
            for (int i = 1; i < m_FilterButtons.size() && !match; ++i)
                match = m_FilterButtons[i]->isChecked() && m_FilterButtons[i]->m_strCategory == preset->m_sCategory;
            tile->m_bVisible = !tile->m_bLoadFailed && match;
        }
    }
    const QString search = m_pSearchLineEdit->text();
    // The search only takes tiles away, it never brings back one that the category pass hid. An
    // empty text is contained in every string, so it removes nothing. A tile stays if either its
    // display name or its search tag contains the text, in any case.
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        const CPostProcessing* preset = tile->m_pPostProcessing;
        if (!preset->GetDisplayNameWithCategory().contains(search, Qt::CaseInsensitive) &&
            !preset->m_sSearchTagDisplay.contains(search, Qt::CaseInsensitive))
            tile->m_bVisible = false;
    }
    ReLayout();
}

// Run this after presets or favourites change. A button is enabled when at least one loaded preset
// falls under it, and the counts on the buttons are refreshed at the end.
void HDRPresetsDockWidget::EnableFilterButtons()
{
    for (int i = 1; i < m_FilterButtons.size(); ++i) {
        bool any = false;
        for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes)
            any = any || (!tile->m_bLoadFailed && tile->m_pPostProcessing->m_sCategory == m_FilterButtons[i]->m_strCategory);
        m_FilterButtons[i]->setEnabled(any);
    }
    // The loop above also passed over the favourites button, comparing its key with the preset
    // categories. This block replaces that result, since favourites are decided by the settings
    // path and not by the category.
    if (_QPushButton* fav = FilterButton(m_iFavouriteButtonIndex)) {
        bool any = false;
        for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes)
            any = any || (!tile->m_bLoadFailed &&
                          HDRPresetGroupBox::IsInFavouritesList(tile->m_pPostProcessing->m_sSettingsPath));
        fav->setEnabled(any);
    }
    // Stays enabled even for an empty gallery, because a search relies on being able to click this
    // button.
    if (!m_FilterButtons.isEmpty()) m_FilterButtons[0]->setEnabled(true);
    UpdateFilterButtonsTexts();
}

void HDRPresetsDockWidget::UpdateFilterButtonsTexts()
{
    for (int i = 0; i < m_FilterButtons.size(); ++i) {
        int n = 0;
        for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            if (tile->m_bLoadFailed) continue;
            if (i == 0) ++n;
            else if (i == m_iFavouriteButtonIndex)
                n += HDRPresetGroupBox::IsInFavouritesList(tile->m_pPostProcessing->m_sSettingsPath) ? 1 : 0;
            else n += tile->m_pPostProcessing->m_sCategory == m_FilterButtons[i]->m_strCategory ? 1 : 0;
        }
        // The label is always rebuilt from the stored base text, so counts do not pile up: with 12
        // presets "Surreal" becomes "Surreal: 12", and with none it is plain "Surreal" again.
        const QString& base = m_FilterButtons[i]->m_strBaseText;
        m_FilterButtons[i]->setText(n > 0 ? base + QString(": %1").arg(n) : base);
    }
}

void HDRPresetsDockWidget::FillFilterTagComboBoxFromPresets()
{
    // Clearing and refilling changes the current index several times. With signals on, each change
    // would reach filterTagComboBoxIndexChanged and overwrite the search text.
    const bool blocked = m_pFilterTagComboBox->blockSignals(true);
    m_FilterTags = QStringList{QString(), QString()};
    m_pFilterTagComboBox->clear();
    m_pFilterTagComboBox->addItem(tr("SearchTag Benutzer"));
    m_pFilterTagComboBox->addItem(tr("SearchTag leer"));
    // With the Unicode option, umlauts count as word characters, so "Grün" stays in one piece.
    static const QRegularExpression nonWord("\\W+", QRegularExpression::UseUnicodePropertiesOption);
    for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        const QString tag = tile->m_pPostProcessing->m_sSearchTagDisplay;
        if (tag.isEmpty()) continue;
        // Offers the whole tag first and then its single words: "Warm, Himmel" gives three
        // entries, "Warm, Himmel", "Warm" and "Himmel". A one-word tag is found in the list again
        // and not added twice. Case counts here, so "warm" and "Warm" are separate entries.
        if (!m_FilterTags.contains(tag, Qt::CaseSensitive)) {
            m_FilterTags << tag;
            m_pFilterTagComboBox->addItem(QIcon::fromTheme("AddonItem"), tag);
        }
        for (const QString& part : tag.split(nonWord, Qt::SkipEmptyParts)) {
            if (m_FilterTags.contains(part, Qt::CaseSensitive)) continue;
            m_FilterTags << part;
            m_pFilterTagComboBox->addItem(QIcon::fromTheme("AddonItemPart"), part);
        }
    }
    m_pFilterTagComboBox->setCurrentIndex(1);
    m_pFilterTagComboBox->blockSignals(blocked);
}

void HDRPresetsDockWidget::updateSearchFilterList()
{
    const QString text = m_pSearchLineEdit->text();
    // A search looks through all presets, so typing leaves the current category. Once button 0 is
    // checked, further typing skips this step.
    if (!IsFilterButtonChecked(0) && !text.isEmpty()) {
        m_bAutoSelect = false;
        SelectFilterButton(0);
        m_bAutoSelect = true;
    }
    // Blocked because index 0 or 1 would otherwise trigger the slot that writes the matching empty
    // string into the search field, deleting what the user is typing.
    const bool blocked = m_pFilterTagComboBox->blockSignals(true);
    if (text.isEmpty()) {
        m_pFilterTagComboBox->setCurrentIndex(1);
    } else {
        // Looks for an exact match from index 2 on, past the two fixed entries. If "Himmel" is
        // entry 4 the box shows entry 4; "Him" gives -1 and the box shows entry 0.
        const int index = m_FilterTags.indexOf(text, 2);
        m_pFilterTagComboBox->setCurrentIndex(index >= 2 ? index : 0);
    }
    m_pFilterTagComboBox->blockSignals(blocked);
    setAllVisibleStates();
}

void HDRPresetsDockWidget::filterTagComboBoxIndexChanged(int index)
{
    // Only the text is set here; its textChanged signal leads to updateSearchFilterList, which
    // does the filtering. The range check covers the index -1 of an empty box.
    if (index >= 0 && index < m_FilterTags.size()) m_pSearchLineEdit->setText(m_FilterTags[index]);
}

// Resets the field and the tag box silently. The caller filters afterwards, so signals would only
// cause an extra pass. Restoring the earlier block state keeps a block set further out intact.
void HDRPresetsDockWidget::ClearSearchFilter()
{
    bool blocked = m_pSearchLineEdit->blockSignals(true);
    m_pSearchLineEdit->clear();
    m_pSearchLineEdit->blockSignals(blocked);
    blocked = m_pFilterTagComboBox->blockSignals(true);
    m_pFilterTagComboBox->setCurrentIndex(1);
    m_pFilterTagComboBox->blockSignals(blocked);
}

// Returns the label without its count, or an empty string if no button is checked. The gallery
// uses it to name its folder and page.
QString HDRPresetsDockWidget::GetActiveCategoryName() const
{
    QString name;
    for (const _QPushButton* b : m_FilterButtons)
        if (b->isChecked()) name = b->m_strBaseText;
    return name;
}

QString HDRPresetsDockWidget::GetCategoryName(int index) const
{
    const _QPushButton* b = FilterButton(index);
    return b ? b->m_strBaseText : QString();
}

void HDRPresetsDockWidget::SetDynamicStyleSheets()
{
    if (!m_pSearchLineEdit) return;
    const QString style = GUI::ReplaceStyleCodes(kSearchStyle, GUI::kAllStyleGroups);
    // Without a main window the style codes stay unresolved: no style then.
    if (!style.contains("STYLE_")) m_pSearchLineEdit->setStyleSheet(style);
}
