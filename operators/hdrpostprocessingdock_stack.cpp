// The filter stack: the rows of the bound preset's chain, adding, copying,
// resetting, removing, reordering and switching filters.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

#include "GUI_ComboBox.h"
#include "core/MP_settings.h"
#include "hdrcollapsible.h"
#include "hdrdialogs.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessingdock.h"
#include "hdrpostprocessinglists.h"
#include "hdrslider.h"
#include "ppdockenvironment.h"

namespace {
// Wraps the text in heading tags, which makes Qt show the tooltip as rich text. The text goes in
// unescaped, so callers may pass markup of their own, as setOperatorLayerIcon does with its line
// breaks.
QString tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }
}  // namespace

// Builds the lower part of the dock and wires it up. The content layout, both catalogue lists, the
// post process section and the category filter buttons must exist before this runs, because it
// adds to them and connects to them.
void HDRPostProcessingDockWidget::InitializeFilterStack(QWidget* mainWindow)
{
    (void)mainWindow;
    m_pChosenFilterBox = new QGroupBox(tr("gewählte Filter"), this);
    m_pChosenFilterBox->setMaximumWidth(285);
    m_pContentLayout->addWidget(m_pChosenFilterBox);
    m_pChosenFilterBox->setToolTip(tip(tr("tooltip gewählte Filter groupBox")));
    auto* box = new QVBoxLayout(m_pChosenFilterBox);
    box->setContentsMargins(11, 5, 11, 11);
    box->setSpacing(3);

    // All four stack buttons share one slot, choosenFilterButtonClicked, which tells them apart by
    // sender(). Each click also highlights the dock through a second connection.
    auto stackButton = [&](const char* icon, const QString& tipText) {
        auto* b = new QPushButton(this);
        b->setFixedSize(18, 18);
        b->setCheckable(false);
        b->setIcon(QIcon::fromTheme(icon));
        b->setToolTip(tip(tipText));
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::choosenFilterButtonClicked);
        connect(b, &QPushButton::clicked, this, [] { PostProcessingDockEnvironment::Get().HighlightDock(); });
        return b;
    };
    m_pStackAllActiveButton = stackButton("StacklistAllActive", tr("alle gewählten Filter aktivieren"));
    m_pStackUpToThisButton = stackButton("StacklistUptothis", tr("alle bis zum selektierten Filter einschalten"));
    m_pStackOnlyThisButton = stackButton("StacklistOnlythis", tr("nur selektierten Filter einschalten"));
    m_pStackAllInactiveButton = stackButton("StacklistAllInActive", tr("alle gewählten Filter deaktivieren"));

    m_pChosenFilterList = new _QListWidget(m_pChosenFilterBox);
    box->addWidget(m_pChosenFilterList);
    // Rows can be dragged only within this list. Such a move changes the rows but not the preset's
    // chain, which operatorOrderChanged brings back into the same order.
    m_pChosenFilterList->setDragEnabled(true);
    m_pChosenFilterList->setDragDropMode(QAbstractItemView::InternalMove);
    m_pChosenFilterList->setFixedHeight(202);
    m_iChosenFilterMaxRows = 10;
    m_pChosenFilterList->setFixedWidth(256);
    m_pChosenFilterList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pChosenFilterList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    // The cast gives both list pointers one common type, which the braced list needs. Double click
    // and context menu lead to the same slot, so both ways of adding a filter behave alike.
    for (HDRTonemappingListWidget* list : {m_pTonemappingList, static_cast<HDRTonemappingListWidget*>(m_pPostProcessList)}) {
        connect(list, &QListWidget::itemDoubleClicked, this, &HDRPostProcessingDockWidget::addNewOperator);
        connect(list, &HDRTonemappingListWidget::contextItemAdd, this, &HDRPostProcessingDockWidget::addNewOperator);
    }
    connect(m_pPostProcessSection, &HDRCollapsible::collapse, this,
            &HDRPostProcessingDockWidget::removeFilterButtonMargins);
    // The context menu entries call click() on the matching button, so whatever is connected to
    // the button runs for the menu too. This works with a hidden button, but a disabled one would
    // ignore the click.
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterAll, m_pFilterAllButton, &QPushButton::click);
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterEnhance, m_pFilterEnhanceButton,
            &QPushButton::click);
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterGeometry, m_pFilterGeometryButton,
            &QPushButton::click);
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterExposure, m_pFilterExposureButton,
            &QPushButton::click);
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterColorize, m_pFilterColorizeButton,
            &QPushButton::click);
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterSmooth, m_pFilterSmoothButton,
            &QPushButton::click);
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterArtistic, m_pFilterArtisticButton,
            &QPushButton::click);
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterPanorama, m_pFilterPanoramaButton,
            &QPushButton::click);
    connect(m_pPostProcessList, &HDRPostProcessListWidget::contextFilterNone, m_pFilterNoneButton, &QPushButton::click);
    for (QPushButton* b : {m_pFilterAllButton, m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
                           m_pFilterColorizeButton, m_pFilterSmoothButton, m_pFilterArtisticButton,
                           m_pFilterPanoramaButton, m_pFilterNoneButton})
        b->hide();

    _QListWidget* stack = m_pChosenFilterList;
    // A double click adds a filter in the catalogue lists but removes it here in the stack.
    connect(stack, &QListWidget::itemDoubleClicked, this, &HDRPostProcessingDockWidget::removeOperator);
    connect(stack, &_QListWidget::itemContextRemoveClicked, this, &HDRPostProcessingDockWidget::removeOperator);
    connect(stack, &_QListWidget::itemContextRemoveAllClicked, this, &HDRPostProcessingDockWidget::removeAllOperators);
    connect(stack, &_QListWidget::itemContextCopyClicked, this, &HDRPostProcessingDockWidget::copyOperator);
    connect(stack, &_QListWidget::itemContextResetClicked, this, &HDRPostProcessingDockWidget::resetOperator);
    // Qt emits itemChanged for any change of an item's data, icon and tooltip included, not just
    // for the check mark. Code that touches rows therefore blocks the list's signals, and
    // operatorItemChanged compares against the last known check state.
    connect(stack, &QListWidget::itemChanged, this, &HDRPostProcessingDockWidget::operatorItemChanged);
    connect(stack, &QListWidget::currentRowChanged, this, &HDRPostProcessingDockWidget::selectOperator);
    connect(stack, &_QListWidget::orderChanged, this, &HDRPostProcessingDockWidget::operatorOrderChanged);
    connect(stack, &_QListWidget::contextFilterAllActivate, m_pStackAllActiveButton, &QPushButton::click);
    connect(stack, &_QListWidget::contextFilterAllToggle, m_pStackUpToThisButton, &QPushButton::click);
    connect(stack, &_QListWidget::contextFilterAllSingle, m_pStackOnlyThisButton, &QPushButton::click);
    connect(stack, &_QListWidget::contextFilterAllDeactivate, m_pStackAllInactiveButton, &QPushButton::click);
    // The buttons stay alive as click targets for the context menu signals connected above.
    for (QPushButton* b : {m_pStackAllActiveButton, m_pStackUpToThisButton, m_pStackOnlyThisButton,
                           m_pStackAllInactiveButton})
        b->hide();
    for (QListWidget* list : {static_cast<QListWidget*>(m_pTonemappingList), static_cast<QListWidget*>(m_pPostProcessList),
                              static_cast<QListWidget*>(stack)}) {
        connect(list, &QListWidget::itemClicked, this, [] { PostProcessingDockEnvironment::Get().HighlightDock(); });
        // Without mouse tracking itemEntered would arrive only while a mouse button is held down.
        list->setMouseTracking(true);
        connect(list, &QListWidget::itemEntered, this, &HDRPostProcessingDockWidget::listItemEntered);
    }

    auto* row = new QHBoxLayout;
    m_pPanoramaCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), m_pChosenFilterBox);
    m_pPanoramaCheckBox->setToolTip(tip(tr("tooltip 360 Grad Panorama mode")));
    // clicked is emitted for user action only, so setChecked() from code does not enter
    // panoramaModeClicked.
    connect(m_pPanoramaCheckBox, &QCheckBox::clicked, this, &HDRPostProcessingDockWidget::panoramaModeClicked);
    row->addWidget(m_pPanoramaCheckBox, 0, Qt::AlignLeft);
    m_pRadiusDisplayButton = new QPushButton(m_pChosenFilterBox);
    m_pRadiusDisplayButton->setIcon(QIcon::fromTheme("RadiusDisplay"));
    m_pRadiusDisplayButton->setToolTip(tip(tr("Tooltip Radiusanzeige ein/aus")));
    m_pRadiusDisplayButton->setCheckable(true);
    m_pRadiusDisplayButton->setChecked(false);
    m_pRadiusDisplayButton->setFixedSize(18, 18);
    m_pRadiusDisplayButton->setEnabled(true);
    connect(m_pRadiusDisplayButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::radiusDisplayClicked);
    row->addWidget(m_pRadiusDisplayButton, 0, Qt::AlignRight);
    box->addLayout(row);

    m_pContentLayout->addSpacing(-14);
    // The page index in this widget equals the operator's index in the catalogue m_vOperators, not
    // its row in the stack. Two rows with the same operator thus share one page, and selecting a
    // row has to reload the page from that row's entry.
    m_pParameterPages = new QStackedWidget(this);
    m_pContentLayout->addWidget(m_pParameterPages);
}

// Returns true without showing a dialog when confirmations are switched off, so callers can treat
// true simply as permission to go on.
bool HDRPostProcessingDockWidget::Ask(const QString& title, const QString& text)
{
    if (!PostProcessingDockEnvironment::Get().AskForConfirmation()) return true;
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    box.exec();
    return box.YesClicked();
}

// Takes a fresh copy of the check marks, one value per row. operatorItemChanged uses it to tell a
// real toggle from other item changes, so it must be rebuilt whenever rows are removed, moved or
// checked with signals blocked.
void HDRPostProcessingDockWidget::RebuildCheckedStates()
{
    m_abChosenFilterChecked.clear();
    for (int r = 0; r < m_pChosenFilterList->count(); ++r)
        m_abChosenFilterChecked.append(m_pChosenFilterList->item(r)->checkState() == Qt::Checked);
}

// Turns entry into a fresh instance of catalogue operator c with default values. One parameter is
// created per widget of the operator's page, grouped by kind. Two sliders, one colour and one
// blend combo give slider, slider, colour, layer. Loading and resetting later pair the k-th
// parameter of a kind with the k-th widget of that kind, so the order within a kind must match the
// widget arrays.
void HDRPostProcessingDockWidget::FillNewOperator(SOperator& entry, int c)
{
    const SOperator& cat = m_vOperators[c];
    entry.sKernel = cat.sKernel;
    entry.uiId = cat.uiId;
    entry.sName = cat.sName;
    entry.eType = cat.eType;
    // Matches the checked row that addOperator creates; the two must agree because the check mark
    // stands for bActive.
    entry.bActive = true;
    entry.iprecalcSmooth = cat.iprecalcSmooth;
    entry.bReadBWPoint = cat.bReadBWPoint;
    entry.bCalcBW = cat.bCalcBW;
    entry.bCalcGradation = cat.bCalcGradation;
    entry.bPano = cat.bPano;
    entry.vParameters.clear();
    const SParameterSet& set = ParameterSet(c);
    // Adds one zeroed parameter, so values that a widget does not write start at 0. The returned
    // reference holds only until the next append, since growing the vector may move its elements.
    auto append = [&](int kind) -> SParameter& {
        entry.vParameters.resize(entry.vParameters.size() + 1);
        SParameter& p = entry.vParameters.last();
        p.eType = kind;
        std::fill(std::begin(p.pfValues), std::end(p.pfValues), 0.0f);
        return p;
    };
    // A slider uses only the first value, and its default is the slider's centre.
    for (HDRSlider* s : set.aSliders) append(ePARAM_SLIDER).pfValues[0] = s->GetCenterValueF();
    for (HDRPositionPicker* p : set.aPositions) p->GetDefaultValues(append(ePARAM_POSITION).pfValues);
    for (HDRPositionPicker* p : set.aLines) p->GetDefaultValues(append(ePARAM_LINE).pfValues);
    for (HDRPositionPicker* p : set.aSplines) p->GetDefaultValues(append(ePARAM_SPLINE).pfValues);
    for (HDRPositionPicker* p : set.aColors) p->GetDefaultValues(append(ePARAM_COLOR).pfValues);
    for (int k = 0; k < set.aBlendCombos.size(); ++k) {
        SParameter& p = append(ePARAM_LAYER);
        // The first value of a layer parameter is the item data of the blend combo, not its index;
        // the second is the opacity, where 100 is the spin box value set on reset.
        p.pfValues[0] = 0.0f;
        p.pfValues[1] = 100.0f;
    }
    for (HDRPositionPicker* p : set.aGeometries) p->GetDefaultValues(append(ePARAM_GEO).pfValues);
}

// Adds the chain entry first and the row second, because addOperator selects the new row and
// selectOperator reads the entry at that index. With three filters present, entry 3 is appended,
// then row 3 is created and loaded into its page. Returns null and changes nothing without an
// item, a bound preset or a catalogue.
QListWidgetItem* HDRPostProcessingDockWidget::addNewOperator(QListWidgetItem* catalogueItem)
{
    if (!catalogueItem || !m_pCurrentPostProcessing || m_vOperators.isEmpty()) return nullptr;
    const int c = FindOperatorListItemIdx(catalogueItem->data(Qt::UserRole).toUInt());
    QVector<SOperator>& chain = m_pCurrentPostProcessing->m_vOperators;
    chain.resize(chain.size() + 1);
    FillNewOperator(chain.last(), c);
    QListWidgetItem* row = addOperator(catalogueItem, true);
    RequestRecalculation();
    updateListHeader();
    return row;
}

// Creates the row only and leaves the chain alone, so the caller must provide the matching entry.
// SetCurrentPostProcessing relies on this when it builds rows for entries that already exist. A
// null item still yields a row, labelled as unknown, which keeps row and entry indices in step.
QListWidgetItem* HDRPostProcessingDockWidget::addOperator(QListWidgetItem* item, bool select)
{
    // The copy carries the item's data, including the operator id under Qt::UserRole by which
    // later lookups find the catalogue entry.
    QListWidgetItem* row = item ? new QListWidgetItem(*item) : new QListWidgetItem(tr("unbekannt"));
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    row->setHidden(false);
    // Keeps the list's handlers from running while the row exists but its value in
    // m_abChosenFilterChecked does not. The earlier block state is restored, so a caller's own
    // block survives.
    const bool blocked = m_pChosenFilterList->blockSignals(true);
    row->setCheckState(Qt::Checked);
    m_pChosenFilterList->addItem(row);
    m_pChosenFilterList->blockSignals(blocked);
    m_abChosenFilterChecked.append(true);
    if (select) {
        selectOperator(m_pChosenFilterList->count() - 1);
        if (IsExpert()) m_pParameterPages->setVisible(m_pChosenFilterList->count() > 0);
    }
    updateAllLayerIcons();
    return row;
}

// Appends the copy at the end of the chain, not next to its source. The copy takes over the
// source's parameter values but starts active and checked, even if the source row is unchecked.
QListWidgetItem* HDRPostProcessingDockWidget::copyOperator(QListWidgetItem* rowItem)
{
    if (!rowItem || !m_pCurrentPostProcessing) return nullptr;
    const int r = m_pChosenFilterList->row(rowItem);
    QVector<SOperator>& chain = m_pCurrentPostProcessing->m_vOperators;
    if (r < 0 || r >= chain.size()) return nullptr;
    const int c = FindOperatorListItemIdx(rowItem->data(Qt::UserRole).toUInt());
    chain.resize(chain.size() + 1);
    // The reference is taken after the resize, which may move the elements; for the same reason
    // the source is reached by index.
    SOperator& entry = chain.last();
    FillNewOperator(entry, c);
    entry.vParameters = chain[r].vParameters;
    QListWidgetItem* row = addOperator(rowItem, true);
    RequestRecalculation();
    updateListHeader();
    return row;
}

void HDRPostProcessingDockWidget::removeOperator(QListWidgetItem* rowItem)
{
    if (!rowItem) return;
    if (!Ask(tr("Operator entfernen"),
             tr("Soll der Operator \"%1\" aus der Liste entfernt werden?").arg(rowItem->text()))) {
        updateListHeader();
        return;
    }
    // Must be read before the item is deleted below, since rowItem is not valid after that.
    const bool wasChecked = rowItem->checkState() == Qt::Checked;
    const int r = m_pChosenFilterList->row(rowItem);
    if (r < 0) return;
    // takeItem hands ownership to the caller, so the item has to be deleted here.
    delete m_pChosenFilterList->takeItem(r);
    if (m_pCurrentPostProcessing && r < m_pCurrentPostProcessing->m_vOperators.size())
        m_pCurrentPostProcessing->m_vOperators.remove(r);
    // When the last row goes, the list reports row -1 and selectOperator ignores it, so the page
    // of the removed filter is hidden here.
    if (IsExpert()) m_pParameterPages->setVisible(m_pChosenFilterList->count() > 0);
    // An unchecked filter was already inactive, so its removal asks for no new calculation.
    if (wasChecked)
        RequestRecalculation();
    RebuildCheckedStates();
    updateListHeader();
}

void HDRPostProcessingDockWidget::removeAllOperators()
{
    if (Ask(tr("Alle Operatoren entfernen"), tr("Sollen alle Operatoren aus der Liste entfernt werden?")))
        clearOperatorList();
}

// Clears without asking; removeAllOperators puts the question first. One recalculation is
// requested after the loop, not one per row.
void HDRPostProcessingDockWidget::clearOperatorList()
{
    // Runs from the end so that the indices still to be visited stay the same in the list and in
    // the chain.
    for (int r = m_pChosenFilterList->count() - 1; r >= 0; --r) {
        delete m_pChosenFilterList->takeItem(r);
        if (m_pCurrentPostProcessing && r < m_pCurrentPostProcessing->m_vOperators.size())
            m_pCurrentPostProcessing->m_vOperators.remove(r);
        if (IsExpert()) m_pParameterPages->setVisible(m_pChosenFilterList->count() > 0);
    }
    RequestRecalculation();
    RebuildCheckedStates();
    updateListHeader();
}

// Writes the defaults into the row's entry, leaving the number and order of its parameters as they
// are. The check mark and bActive are not touched.
void HDRPostProcessingDockWidget::resetOperator(QListWidgetItem* rowItem)
{
    if (!rowItem || !m_pCurrentPostProcessing) return;
    const int r = m_pChosenFilterList->row(rowItem);
    if (r < 0 || r >= m_pCurrentPostProcessing->m_vOperators.size()) return;
    const int c = FindOperatorListItemIdx(rowItem->data(Qt::UserRole).toUInt());
    const SParameterSet& set = ParameterSet(c);
    SOperator& entry = m_pCurrentPostProcessing->m_vOperators[r];
    // One counter per parameter kind 0 to 6; it gives each parameter its position among those of
    // the same kind. For slider, slider, colour the positions are 0, 1, 0. Other kinds are
    // skipped, as they would index outside the array.
    int n[7] = {};
    for (SParameter& p : entry.vParameters) {
        const int kind = p.eType;
        if (kind < 0 || kind > 6) continue;
        const int k = n[kind]++;
        auto resetPicker = [&](const QVarLengthArray<HDRPositionPicker*, 256>& pickers) {
            // A parameter with no matching picker on the page keeps its value.
            if (k >= pickers.size()) return;
            pickers[k]->GetDefaultValues(p.pfValues);
        };
        switch (kind) {
        case ePARAM_SLIDER:
            if (k < set.aSliders.size()) {
                p.pfValues[0] = set.aSliders[k]->GetCenterValueF();
                set.aSliders[k]->SetResetToValueF(p.pfValues[0]);
            }
            break;
        case ePARAM_POSITION: resetPicker(set.aPositions); break;
        case ePARAM_LINE: resetPicker(set.aLines); break;
        case ePARAM_SPLINE: resetPicker(set.aSplines); break;
        case ePARAM_COLOR: resetPicker(set.aColors); break;
        case ePARAM_GEO: resetPicker(set.aGeometries); break;
        case ePARAM_LAYER:
            if (k < set.aBlendCombos.size()) {
                GUI::CComboBox* combo = set.aBlendCombos[k];
                QDoubleSpinBox* spin = set.aOpacitySpinBoxes[k];
                // Blocked so that the change handlers of the two widgets do not run during the
                // reset; the values are written to the entry directly below.
                const bool b1 = combo->blockSignals(true);
                const bool b2 = spin->blockSignals(true);
                combo->setCurrentIndex(0);
                spin->setValue(100);
                combo->blockSignals(b1);
                spin->blockSignals(b2);
                // Read back from the widgets, so the entry holds the item data of the first combo
                // entry and the opacity as the spin box accepted it. Missing item data converts to
                // 0.
                p.pfValues[0] = float(combo->itemData(combo->currentIndex(), Qt::UserRole).toInt());
                p.pfValues[1] = float(spin->value());
            }
            break;
        }
    }
    // The page is reloaded only if it shows this row; otherwise it would display the values of an
    // entry that is not selected.
    if (m_pChosenFilterList->currentRow() == r) LoadEntryIntoPage(entry, c, nullptr);
    if (rowItem->checkState() == Qt::Checked) RequestRecalculation();
    updateAllLayerIcons();
    updateListHeader();
}

// Carries the check mark into bActive. It also runs for item changes that leave the mark alone, so
// a recalculation is requested only if the mark differs from the remembered one.
void HDRPostProcessingDockWidget::operatorItemChanged(QListWidgetItem* rowItem)
{
    const int r = m_pChosenFilterList->row(rowItem);
    if (r < 0) return;
    const bool checked = rowItem->checkState() == Qt::Checked;
    if (m_pCurrentPostProcessing && r < m_pCurrentPostProcessing->m_vOperators.size())
        m_pCurrentPostProcessing->m_vOperators[r].bActive = checked;
    while (m_abChosenFilterChecked.size() <= r) m_abChosenFilterChecked.append(checked);
    // A row that had no remembered value was just filled in with its present state, so it counts
    // as unchanged here.
    if (checked != m_abChosenFilterChecked[r]) RequestRecalculation();
    m_abChosenFilterChecked[r] = checked;
    updateListHeader();
}

// Shows the stored values of an entry on page c, which must already be built. hasRadius may be
// null and is only ever set to true, so the caller has to start it at false.
void HDRPostProcessingDockWidget::LoadEntryIntoPage(const SOperator& entry, int c, bool* hasRadius)
{
    const SParameterSet& set = ParameterSet(c);
    int n[7] = {};
    for (const SParameter& p : entry.vParameters) {
        const int kind = p.eType;
        if (kind < 0 || kind > 6) continue;
        const int k = n[kind]++;
        const float* v = p.pfValues;
        // A parameter without a widget of its kind (a preset from a file)
        // has nothing to show.
        switch (kind) {
        case ePARAM_SLIDER:
            if (k < set.aSliders.size()) {
                set.aSliders[k]->SetResetToValueF(v[0]);
                if (set.aSliders[k]->m_bIsRadius && hasRadius) *hasRadius = true;
            }
            break;
        case ePARAM_POSITION:
            if (k < set.aPositions.size()) {
                set.aPositions[k]->SetPos(v[0], v[1], 0);
                set.aPositions[k]->UpdateDisplay();
            }
            break;
        case ePARAM_SPLINE:
            if (k < set.aSplines.size()) {
                // Six points stored as consecutive pairs: point 0 uses values 0 and 1, point 5
                // uses values 10 and 11.
                for (unsigned i = 0; i < 6; ++i) set.aSplines[k]->SetPos(v[2 * i], v[2 * i + 1], i);
                set.aSplines[k]->UpdateDisplay();
                set.aSplines[k]->RefreshComboBox();
            }
            break;
        case ePARAM_COLOR:
            if (k < set.aColors.size()) {
                // The colour itself sits in values 2 to 4; the first two values are not shown
                // here.
                set.aColors[k]->SetColor(v[2], v[3], v[4]);
                set.aColors[k]->UpdateDisplay();
            }
            break;
        case ePARAM_LINE:
            if (k < set.aLines.size()) {
                // Values 0 and 1 are the first end of the line, 2 and 3 the second.
                set.aLines[k]->SetPos(v[0], v[1], 0);
                set.aLines[k]->SetPos(v[2], v[3], 1);
                set.aLines[k]->UpdateDisplay();
            }
            break;
        case ePARAM_LAYER:
            if (k < set.aBlendCombos.size()) {
                GUI::CComboBox* combo = set.aBlendCombos[k];
                const bool b1 = combo->blockSignals(true);
                // Looks for the entry by item data because that is what the parameter stores. The
                // loop selects as it searches, so the break leaves the match current: with data 0,
                // 3, 5 and a stored 3 it stops at index 1.
                for (int i = 0; i < combo->count(); ++i) {
                    combo->setCurrentIndex(i);
                    const QVariant d = combo->itemData(i, Qt::UserRole);
                    if (d.isValid() && d.toInt() == int(v[0])) break;
                }
                combo->blockSignals(b1);
                combo->repaint();
                QDoubleSpinBox* spin = set.aOpacitySpinBoxes[k];
                const bool b2 = spin->blockSignals(true);
                spin->setValue(v[1]);
                spin->blockSignals(b2);
                spin->repaint();
            }
            break;
        case ePARAM_GEO:
            if (k < set.aGeometries.size()) {
                // 128 pairs, so the value array must hold at least 256 floats; the last point
                // reads values 254 and 255.
                for (unsigned i = 0; i < 128; ++i) set.aGeometries[k]->SetPos(v[2 * i], v[2 * i + 1], i);
                set.aGeometries[k]->UpdateDisplay();
            }
            break;
        }
    }
}

// Makes a row current and shows its values. It runs as a slot of the list and is also called
// directly after rows are added or a preset is bound. The page must be built before it is switched
// to, and switched to before the entry is loaded.
void HDRPostProcessingDockWidget::selectOperator(int row)
{
    // The list reports -1 when it loses its current item. The page then stays as it is, and the
    // method that removed the row decides about its visibility.
    if (sender() == m_pChosenFilterList && row < 0) return;
    if (m_pChosenFilterList->count() == 0 || row < 0 || row >= m_pChosenFilterList->count()) {
        if (m_pChosenFilterList->count() == 0 && IsExpert()) m_pParameterPages->setVisible(false);
        m_pRadiusDisplayButton->setEnabled(false);
        return;
    }
    const int c = FindOperatorListItemIdxByRow(unsigned(row));
    // Pages are built on demand, so the first selection of an operator creates its widgets.
    BuildParameterPage(c);
    if (c < m_pParameterPages->count()) m_pParameterPages->setCurrentIndex(c);
    if (IsExpert()) m_pParameterPages->setVisible(true);
    // Without the block, setCurrentRow would emit currentRowChanged and enter this method again.
    const bool blocked = m_pChosenFilterList->blockSignals(true);
    m_pChosenFilterList->setCurrentRow(row);
    m_pChosenFilterList->blockSignals(blocked);
    bool hasRadius = false;
    if (m_pCurrentPostProcessing && row < m_pCurrentPostProcessing->m_vOperators.size() && c < m_aParameterSets.size())
        LoadEntryIntoPage(m_pCurrentPostProcessing->m_vOperators[row], c, &hasRadius);
    RebuildCheckedStates();
    Resize();
    // The radius display is offered only if the page has a slider marked as radius; otherwise the
    // shown radius is set back to 0.
    m_pRadiusDisplayButton->setEnabled(hasRadius);
    if (!hasRadius) MP_UI_SetActualRadiusSize(0.0f);
}

// Puts the chain into the order of the rows after a drag. OldIndexList[i] names the former index
// of the row now at i: if C of A, B, C is dragged to the top, the list reads 2, 0, 1 and the chain
// becomes C, A, B. The index list is static and thus shared by all _QListWidget objects, so it is
// read right here in the slot.
void HDRPostProcessingDockWidget::operatorOrderChanged()
{
    if (!m_pCurrentPostProcessing) return;
    QVector<SOperator>& chain = m_pCurrentPostProcessing->m_vOperators;
    // Clearing the chain leaves this copy intact, so entries can still be fetched by their former
    // index.
    const QVector<SOperator> old = chain;  // heap copy of the whole chain
    chain.clear();
    const int rows = m_pChosenFilterList->count();
    for (int i = 0; i < rows && i < _QListWidget::OldIndexList.size(); ++i) {
        const unsigned from = _QListWidget::OldIndexList[i];
        if (from < unsigned(old.size())) chain.append(old[int(from)]);
    }
    RebuildCheckedStates();
    QListWidgetItem* current = m_pChosenFilterList->currentItem();
    // The check mark of the current row alone decides whether the new order is calculated.
    if (current && current->checkState() == Qt::Checked) RequestRecalculation();
}

// Binds a preset and rebuilds the stack from its chain. The pointer is kept and the preset is
// edited in place, so it must outlive the binding. A null preset is ignored and the former one
// stays bound.
void HDRPostProcessingDockWidget::SetCurrentPostProcessing(CPostProcessing* preset)
{
    if (!preset) return;
    m_sTitle = tr("Expertenmodus") + ": " + preset->GetDisplayName();
    SetHighlighted(false);
    // Set before the rows are added, because addOperator reaches the entries and layer icons
    // through this pointer.
    m_pCurrentPostProcessing = preset;
    // The dock's grey and film settings are written into the preset and replace the values it had.
    preset->SetGreyScaleColor(m_pGreyHueSlider->GetValueF());
    preset->SetGreyScaleSaturation(m_pGreyIntensitySlider->GetValueF());
    preset->SetFilmTyp(m_pFilmTypeComboBox->currentData(Qt::UserRole).toInt());

    const bool blocked = m_pChosenFilterList->blockSignals(true);
    m_pChosenFilterList->clear();
    m_pChosenFilterList->blockSignals(blocked);
    m_abChosenFilterChecked.clear();
    const int n = preset->m_vOperators.size();
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* item = FindOperatorListItem(preset->m_vOperators[i].uiId);
        // Only the last row is selected while adding, which avoids building and loading a page for
        // every entry.
        addOperator(item, i == n - 1);
    }
    for (int j = 0; j < m_pChosenFilterList->count() && j < n; ++j) {
        QListWidgetItem* row = m_pChosenFilterList->item(j);
        // The entry takes the name shown in the row, so an operator not found in the catalogue is
        // renamed to the text for unknown.
        preset->m_vOperators[j].sName = row->text();
        if (!preset->m_vOperators[j].bActive) {
            // addOperator creates every row checked, so inactive entries are unchecked afterwards,
            // with signals blocked to keep operatorItemChanged from requesting a recalculation.
            const bool b = m_pChosenFilterList->blockSignals(true);
            row->setCheckState(Qt::Unchecked);
            m_pChosenFilterList->blockSignals(b);
        }
    }
    // The pages built so far; a page built later takes the preset then.
    for (const SParameterSet& set : m_aParameterSets) {
        for (const auto* pickers : {&set.aPositions, &set.aLines, &set.aSplines, &set.aGeometries})
            for (HDRPositionPicker* p : *pickers) {
                p->UpdateExposureSeries();
                p->SetPostProcessing(preset);
            }
    }
    // Ends on the first row and also refreshes the remembered check marks after the changes above.
    // With an empty chain it disables the radius button and, in expert mode, hides the pages.
    selectOperator(0);
    updateListHeader();
}

void HDRPostProcessingDockWidget::UpdatePositionPicker()
{
    const int row = m_pChosenFilterList->currentRow();
    // No current row gives -1. The range check has to come before ParameterSet, as the operator's
    // page may not be built yet.
    const int index = row < 0 ? -1 : FindOperatorListItemIdxByRow(unsigned(row));
    if (index < 0 || index >= m_aParameterSets.size()) return;
    const SParameterSet& set = ParameterSet(index);
    for (const auto* pickers : {&set.aPositions, &set.aLines, &set.aColors, &set.aSplines, &set.aGeometries})
        for (HDRPositionPicker* p : *pickers) p->UpdateDisplay();
}

// Sets icon and tooltip of a row from its layer type. A negative type keeps the present icon and
// leaves the state text empty; 0 to 3 pick from the tables, so 2 gives the selective icon with the
// state "normal"; anything higher is shown as not available.
void HDRPostProcessingDockWidget::setOperatorLayerIcon(QListWidgetItem* item, int type)
{
    if (!item) return;
    QString state;
    if (type >= 0) {
        static const char* const kIcons[4] = {"Layer_00_normal", "Layer_01_lighten", "Layer_00_normal+selective",
                                              "Layer_01_lighten+selective"};
        static const char* const kStates[4] = {"normal", "aktiv", "normal", "aktiv"};
        if (type < 4) {
            item->setIcon(QIcon::fromTheme(kIcons[type]));
            state = kStates[type];
        } else {
            item->setIcon(QIcon::fromTheme("Layer_xx_impossible"));
            state = "nicht verfügbar";
        }
    }
    const int c = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
    const QString kernel = c < m_vOperators.size() ? m_vOperators[c].sKernel : QString();
    // If there is no translation, Qt returns the key itself, and the tooltip then shows "tooltip "
    // followed by the kernel name.
    const QString catalogueTip =
        QCoreApplication::translate("PPOperators.xml", ("tooltip " + kernel).toUtf8().constData());
    item->setToolTip(tip(tr("Layer Effekt: ") + state + "<br/><br/>" + catalogueTip));
}

void HDRPostProcessingDockWidget::updateAllLayerIcons()
{
    if (!m_pCurrentPostProcessing) return;
    // Setting icon and tooltip would otherwise emit itemChanged for each row and run
    // operatorItemChanged.
    const bool blocked = m_pChosenFilterList->blockSignals(true);
    for (int r = 0; r < m_pChosenFilterList->count(); ++r)
        setOperatorLayerIcon(m_pChosenFilterList->item(r), m_pCurrentPostProcessing->GetLayerIconIndex(r));
    m_pChosenFilterList->blockSignals(blocked);
}

// Sets all check marks in one go. It relies on sender(), so it has to be reached through a
// button's signal; the context menu meets this by clicking the hidden buttons.
void HDRPostProcessingDockWidget::choosenFilterButtonClicked()
{
    QObject* s = sender();
    const int rows = m_pChosenFilterList->count();
    // Blocked so that the whole change leads to a single recalculation at the end instead of one
    // per toggled row.
    const bool blocked = m_pChosenFilterList->blockSignals(true);
    if (s == m_pStackAllActiveButton || s == m_pStackAllInactiveButton) {
        for (int r = 0; r < rows; ++r)
            m_pChosenFilterList->item(r)->setCheckState(s == m_pStackAllActiveButton ? Qt::Checked : Qt::Unchecked);
    } else if (s == m_pStackUpToThisButton) {
        // With several selected rows the lowest one in the list counts. With five rows and row 2
        // selected, rows 0 to 2 are checked and 3 and 4 unchecked. With no selection only row 0 is
        // checked.
        int last = 0;
        for (int r = 0; r < rows; ++r)
            if (m_pChosenFilterList->item(r)->isSelected()) last = r;
        for (int r = 0; r < rows; ++r) m_pChosenFilterList->item(r)->setCheckState(r <= last ? Qt::Checked : Qt::Unchecked);
    } else if (s == m_pStackOnlyThisButton) {
        // With no selection this unchecks every row.
        for (int r = 0; r < rows; ++r)
            m_pChosenFilterList->item(r)->setCheckState(m_pChosenFilterList->item(r)->isSelected() ? Qt::Checked
                                                                                                  : Qt::Unchecked);
    }
    m_pChosenFilterList->blockSignals(blocked);
    // operatorItemChanged did not run because of the block, so the remembered marks are rebuilt
    // here and then copied into bActive. The order matters, since the loop below reads the rebuilt
    // values.
    RebuildCheckedStates();
    if (m_pCurrentPostProcessing)
        for (int r = 0; r < rows && r < m_pCurrentPostProcessing->m_vOperators.size(); ++r)
            m_pCurrentPostProcessing->m_vOperators[r].bActive = m_abChosenFilterChecked[r];
    RequestRecalculation();
    updateListHeader();
}
