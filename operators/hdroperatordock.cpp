/*
 * Builds the dock from an XML catalogue and answers questions about the merge settings from its
 * live controls. ListedOperators filters the catalogue, FillOperatorList makes a list row for each
 * result and BuildPages a page of sliders, so one row number addresses the list, the page stack
 * and the slider table. User actions end in slots that leave the preset, refresh the smoothing box
 * and emit operatorUpdated. SetOperatorByIndex and ResetValues stay silent instead, so their
 * callers decide whether to report. Merges read the result through SnapshotOperator or the
 * installed CSeriesService.
 */
#include "hdroperatordock.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <map>

#include "GUI_ComboBox.h"
#include "hdrframe.h"
#include "hdrslider.h"
#include "operatordockenvironment.h"
#include "seriesservices.h"

// Set at the end of the constructor and cleared by the destructor, so it is null while the first
// dock is still being built.
HDROperatorDockWidget* g_pHDROperatorDockWidget = nullptr;

namespace {

const char* const kCompiledCatalogue = ":/operators/HDROperators_hdr_3pro.xml";
QString s_sCataloguePath;

// The catalogue's own text is the lookup key; where no translation is loaded, that text itself is
// returned.
QString CatalogueText(const QString& text)
{
    return QCoreApplication::translate("HDROperators.xml", text.toUtf8().constData());
}

QString Tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// A missing attribute arrives as an empty string and therefore counts as 0, as does text that is
// not a whole number.
int ToInt(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 0;
}

// The page's tooltip look; the style codes are replaced by the main window.
const char* const kTransparentStyle = "QWidget { background-color: transparent; }\n";
const char* const kToolTipStyle =
    "QToolTip { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+3, "
    "stop:1 #STYLE_BACKGROUND+2); color: #STYLE_TEXTCOLOR+1; font: 11px \"Arial\"; "
    "border: 1px solid #STYLE_MAINCOLOR+1; border-style: outset; border-radius: STYLE_BORDERRADIUS; }";

}  // namespace

// ---- the operator list -------------------------------------------------------------------------------

_QListWidgetWithContextMenu::_QListWidgetWithContextMenu(QWidget* parent) : QListWidget(parent)
{
    m_pResetAction = new QAction(QIcon::fromTheme("KontextMenuToDefault"), tr("zurücksetzen"), this);
    connect(m_pResetAction, &QAction::triggered, this, &_QListWidgetWithContextMenu::contextClick);
}

void _QListWidgetWithContextMenu::contextMenuEvent(QContextMenuEvent* e)
{
    // The item is stored before the menu opens because exec() runs the menu to its end, and
    // contextClick reads the item during that time. Over an empty part of the list the item is
    // null and no menu appears.
    m_pContextItem = itemAt(e->pos());
    if (m_pContextItem) {
        QMenu menu(this);
        menu.addAction(m_pResetAction);
        menu.exec(e->globalPos());
    }
    QListWidget::contextMenuEvent(e);
}

void _QListWidgetWithContextMenu::contextClick()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot emits
    // nothing.
    if (sender() == m_pResetAction) emit itemContextResetClicked(m_pContextItem);
}

// ---- the series' view of the dock --------------------------------------------------------------------

class HDROperatorDockWidget::CSeriesService : public ISeriesOperatorDockService {
public:
    // The bare pointer is enough because the dock owns this object. The answers come straight from
    // the dock's controls, which must therefore exist before the service is installed.
    explicit CSeriesService(const HDROperatorDockWidget* dock) : m_pDock(dock) {}
    int FusionIndex() const override;
    int FusionMetricIndex() const override;
    float SigmoidFraction() const override;
    bool DepthMapInverted() const override;
    bool WeighedBlackWhitePoint() const override;

private:
    const HDROperatorDockWidget* m_pDock;
};

int HDROperatorDockWidget::CSeriesService::FusionIndex() const { return m_pDock->m_pFusionComboBox->currentIndex(); }
int HDROperatorDockWidget::CSeriesService::FusionMetricIndex() const
{
    return m_pDock->m_pFusionMetricComboBox->currentIndex();
}
float HDROperatorDockWidget::CSeriesService::SigmoidFraction() const { return m_pDock->m_pSigmoidSlider->GetValueF(); }
bool HDROperatorDockWidget::CSeriesService::DepthMapInverted() const
{
    return m_pDock->m_pDepthmapInvertButton->isChecked();
}
bool HDROperatorDockWidget::CSeriesService::WeighedBlackWhitePoint() const { return m_pDock->m_pBWCheckBox->isChecked(); }

// ---- construction ------------------------------------------------------------------------------------

void HDROperatorDockWidget::SetCataloguePath(const QString& path) { s_sCataloguePath = path; }

QString HDROperatorDockWidget::CataloguePath()
{
    return s_sCataloguePath.isEmpty() ? QString::fromLatin1(kCompiledCatalogue) : s_sCataloguePath;
}

HDROperatorDockWidget::HDROperatorDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    // Mutes the dock's own signals only. The child widgets still call the dock's slots during
    // construction, but the operatorUpdated those slots emit does not reach the parent.
    const bool blocked = blockSignals(true);
    QDomDocument document;
    ReadCatalogue(document);

    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pContentLayout->setSpacing(14);
    m_pContentLayout->setContentsMargins(9, 11, 7, 11);
    m_pContentLayout->addSpacing(12);

    CreateFusionGroup();

    m_pOperatorListWidget = new _QListWidgetWithContextMenu(m_pContentWidget);
    // Runs before the list is connected, so selecting the first item calls no slot here. It also
    // sizes the slider table that BuildPages fills.
    FillOperatorList(document);

    CreatePresetGroup();
    m_pContentLayout->addWidget(m_pOperatorListWidget);

    m_pContentLayout->addSpacing(-5);
    m_pContentLayout->addSpacing(10);
    CreateSmoothingGroup();
    m_pContentLayout->addSpacing(7);
    m_pOperatorGroupBox = new QGroupBox(QString(), m_pContentWidget);
    auto* operatorLayout = new QVBoxLayout(m_pOperatorGroupBox);
    operatorLayout->setContentsMargins(0, 0, 0, 0);
    m_pOperatorStackedWidget = new QStackedWidget(m_pOperatorGroupBox);
    operatorLayout->addWidget(m_pOperatorStackedWidget);
    m_pContentLayout->addWidget(m_pOperatorGroupBox);

    // Connected before operatorSelected: Qt calls slots in the order of connection, so the page
    // has already changed when operatorUpdated goes out.
    connect(m_pOperatorListWidget, &QListWidget::currentRowChanged, m_pOperatorStackedWidget,
            &QStackedWidget::setCurrentIndex);
    connect(m_pOperatorListWidget, &QListWidget::currentRowChanged, this, &HDROperatorDockWidget::operatorSelected);
    connect(m_pOperatorListWidget, &QListWidget::itemDoubleClicked, this, &HDROperatorDockWidget::itemDoubleClicked);
    // The context menu's reset takes the same path as a double click.
    connect(m_pOperatorListWidget, &_QListWidgetWithContextMenu::itemContextResetClicked, this,
            &HDROperatorDockWidget::itemDoubleClicked);
    // Without mouse tracking itemEntered would come only while a mouse button is held, and the
    // tooltips would not follow the pointer.
    m_pOperatorListWidget->setMouseTracking(true);
    connect(m_pOperatorListWidget, &QListWidget::itemEntered, this, &HDROperatorDockWidget::listItemEntered);

    BuildPages(document);

    m_pContentLayout->addSpacing(7);
    CreateBWGroup();
    CreateDeGhostGroup();
    CreateDepthmapGroup();
    m_pContentLayout->addSpacing(7);
    CreateSigmoidGroup();

    if (parent) {
        // The parent need not have these slots. They are looked up by name first, since connecting
        // to a missing one would fail with a runtime warning.
        const QMetaObject* meta = parent->metaObject();
        if (meta->indexOfSlot("operatorUpdated()") >= 0)
            connect(this, SIGNAL(operatorUpdated()), parent, SLOT(operatorUpdated()));
        if (meta->indexOfSlot("operatorUpdatedForced()") >= 0)
            connect(this, SIGNAL(operatorUpdatedForced()), parent, SLOT(operatorUpdatedForced()));
    }

    m_pHDRPresetGroupBox->hide();
    // Has to follow the creation of all groups: changing the row runs operatorSelected, which uses
    // the preset and smoothing boxes, and the sigmoid slider is reset as well.
    ResetAllValues();
    blockSignals(blocked);

    // Installed only now that the controls hold their starting values, so the series cannot
    // question a half-built dock.
    m_pSeriesService = std::make_unique<CSeriesService>(this);
    SeriesServices::SetOperatorDock(m_pSeriesService.get());

    g_pHDROperatorDockWidget = this;
    m_pContentWidget->adjustSize();
}

HDROperatorDockWidget::~HDROperatorDockWidget()
{
    // Removes the service only if it is still this dock's own; a dock created later may have
    // installed another. The removal must happen here, because the service object is destroyed
    // right after this body.
    if (&SeriesServices::OperatorDock() == m_pSeriesService.get()) SeriesServices::SetOperatorDock(nullptr);
    if (g_pHDROperatorDockWidget == this) g_pHDROperatorDockWidget = nullptr;
    // The table owns nothing; the sliders are deleted by Qt as children of their pages.
    m_pppParameterSliders.clear();
}

void HDROperatorDockWidget::ReadCatalogue(QDomDocument& document)
{
    QFile file(CataloguePath());
    // With no readable file the document stays empty, and the dock is built with no operators.
    if (!file.open(QIODevice::ReadOnly)) return;
    QString message;
    int line = 0, column = 0;
    if (!document.setContent(&file, &message, &line, &column)) {
        const QString text = "ERROR in HDROperators.xml: " + message + " at line " + QString::number(line) +
                             " column " + QString::number(column) + "\n";
        std::fputs(text.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        // Drops whatever was parsed before the error, so a broken catalogue lists nothing rather
        // than a part of its operators.
        document = QDomDocument();
    }
    file.close();
}

namespace {
// The operator elements below the document element that the dock lists.
std::vector<QDomElement> ListedOperators(const QDomDocument& document)
{
    // Results keep document order, which fixes the row numbers. An operator needs visible="1" and
    // a version up to kMaxOperatorVersion: 300 is listed, 301 is not, and a missing version counts
    // as 0.
    std::vector<QDomElement> listed;
    const QDomNodeList nodes = document.documentElement().elementsByTagName("operator");
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        if (e.isNull()) continue;
        if (!e.hasAttribute("visible") || e.attribute("visible") != "1") continue;
        if (ToInt(e.attribute("version")) > HDROperatorDockWidget::kMaxOperatorVersion) continue;
        listed.push_back(e);
    }
    return listed;
}
}  // namespace

void HDROperatorDockWidget::FillOperatorList(const QDomDocument& document)
{
    for (const QDomElement& e : ListedOperators(document)) {
        ++m_uiOperatorCount;
        auto* item = new QListWidgetItem(CatalogueText(e.attribute("name")), m_pOperatorListWidget);
        // The kernel name is kept beside the visible text because that text is translated and
        // cannot identify the operator.
        item->setData(Qt::UserRole, e.attribute("kernel"));
        if (m_uiOperatorCount == 1) m_pOperatorListWidget->setCurrentItem(item);
    }
    // Allows 18 pixels per row plus one spare row: 7 operators give 8 x 18 = 144.
    m_pOperatorListWidget->setFixedHeight(int(m_uiOperatorCount + 1) * 18);
    m_pOperatorListWidget->setFixedWidth(m_pContentWidget->width() - 20);
    std::array<HDRSlider*, kSlots> empty{};
    empty.fill(nullptr);
    // Null marks a slot without a slider; BuildPages replaces the entries it has sliders for.
    m_pppParameterSliders.assign(m_uiOperatorCount, empty);
}

void HDROperatorDockWidget::BuildPages(const QDomDocument& document)
{
    // Uses the same filter on the same document as FillOperatorList, so index r means the same
    // operator in both.
    const std::vector<QDomElement> listed = ListedOperators(document);
    for (std::size_t r = 0; r < listed.size() && r < m_pppParameterSliders.size(); ++r) {
        auto* page = new QWidget();
        m_pOperatorStackedWidget->addWidget(page);
        SetOperatorStackedWidgetStylesheet();
        auto* layout = new QVBoxLayout(page);
        layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

        std::vector<QDomElement> parameters;
        const QDomNodeList nodes = listed[r].elementsByTagName("parameter");
        for (int i = 0; i < nodes.count(); ++i) parameters.push_back(nodes.at(i).toElement());
        const int count = int(parameters.size());
        // Here o is the place on the page and p the parameter's position in the catalogue. Sliders
        // are laid out by "order" but stored under p, because the kernel's block goes by catalogue
        // position: the third parameter with order 0 is shown first and still feeds slot 2. An
        // order equal to or above the parameter count matches no pass, so that parameter gets no
        // slider.
        for (int o = 0; o < count; ++o) {
            for (int p = 0; p < count; ++p) {
                const QDomElement& e = parameters[std::size_t(p)];
                if (ToInt(e.attribute("order")) != o) continue;
                // A parameter beyond the block's rows has no place to feed.
                if (p >= kSlots) continue;
                // A parameter skipped here still uses up its position p, so later ones keep their
                // slots; its own value in the block stays 0.
                if (e.attribute("visible") != "1" || e.attribute("type") != "slider") continue;
                const float fraction = e.attribute("default").toFloat();
                int step = ToInt(e.attribute("grating"));
                // A missing, unreadable or negative step becomes 1.
                if (step <= 0) step = 1;
                auto* slider = new HDRSlider(page, CatalogueText(e.attribute("name")),
                                             CatalogueText(e.attribute("low")), CatalogueText(e.attribute("high")),
                                             e.attribute("unit"), ToInt(e.attribute("min")),
                                             ToInt(e.attribute("max")), 5, unsigned(step), false,
                                             e.attribute("style"), false);
                m_pppParameterSliders[r][std::size_t(p)] = slider;
                layout->addWidget(slider);
                slider->setToolTip(Tip(CatalogueText(e.attribute("tooltip"))));
                // Value and centre both take the catalogue default, which is what lets
                // SetToCenterValue restore it later. Both are set before the connection below, so
                // building a page reports no change.
                slider->SetValueF(fraction);
                slider->SetCenterValueF(fraction);
                connect(slider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::parameterSliderValueChanged);
            }
        }
    }
}

// ---- operators and parameters ------------------------------------------------------------------------

HDRSlider* HDROperatorDockWidget::ParameterSlider(int row, int slot) const
{
    // Negative values are rejected before the casts to an unsigned type; a list without a current
    // row passes -1 here.
    if (row < 0 || std::size_t(row) >= m_pppParameterSliders.size() || slot < 0 || slot >= kSlots) return nullptr;
    return m_pppParameterSliders[std::size_t(row)][std::size_t(slot)];
}

QString HDROperatorDockWidget::GetKernelName() const
{
    const QListWidgetItem* item = m_pOperatorListWidget ? m_pOperatorListWidget->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// The caller's array must have room for kBlockFloats values.
void HDROperatorDockWidget::GetParameterValues(float* block) const
{
    if (!block) return;
    // Clearing the whole block first leaves 0 in the slots without a slider and in the columns
    // that are not written below.
    std::fill(block, block + kBlockFloats, 0.0f);
    const int row = m_pOperatorListWidget ? m_pOperatorListWidget->currentRow() : -1;
    // Each slot fills the first column of its own row: with 256 columns, slot 3 lands at index
    // 768.
    for (int k = 0; k < kSlots; ++k)
        if (const HDRSlider* slider = ParameterSlider(row, k)) block[k * kBlockColumns] = slider->GetValueF();
}

// Takes the kernel name and its values in one go, so they belong to the same operator even if the
// selection changes afterwards. It reads widgets and so belongs on the GUI thread.
SOperatorSnapshot HDROperatorDockWidget::SnapshotOperator() const
{
    SOperatorSnapshot snapshot;
    snapshot.sKernelName = GetKernelName();
    GetParameterValues(snapshot.afBlock.data());
    return snapshot;
}

QString HDROperatorDockWidget::GetOperatorName(int row) const
{
    const QListWidgetItem* item = m_pOperatorListWidget ? m_pOperatorListWidget->item(row) : nullptr;
    return item ? item->text() : QString();
}

QString HDROperatorDockWidget::GetHDRAlgorithmText(int row) const { return GetOperatorName(row); }

int HDROperatorDockWidget::GetHDRAlgorithmAmount() const
{
    return m_pOperatorListWidget ? m_pOperatorListWidget->count() : 0;
}

int HDROperatorDockWidget::GetCurrentHDRAlgorithmIndex() const
{
    // Having no current row, -1 in Qt, is reported as 0, so a result of 0 does not prove that the
    // list has an entry.
    return m_pOperatorListWidget ? std::max(0, m_pOperatorListWidget->currentRow()) : 0;
}

void HDROperatorDockWidget::SetOperatorByIndex(int row)
{
    if (!m_pOperatorListWidget || row < 0 || row >= m_pOperatorListWidget->count()) return;
    // Blocking the list keeps both currentRowChanged slots from running. The page, smoothing box
    // and title are therefore updated by hand below, while the preset stays as it is and
    // operatorUpdated is not emitted.
    const bool blocked = m_pOperatorListWidget->blockSignals(true);
    m_pOperatorListWidget->setCurrentRow(row);
    m_pOperatorListWidget->blockSignals(blocked);
    m_pOperatorStackedWidget->setCurrentIndex(row);
    updateSmoothingComboBox();
    if (const QListWidgetItem* item = m_pOperatorListWidget->currentItem()) m_pOperatorGroupBox->setTitle(item->text());
}

void HDROperatorDockWidget::operatorSelected(int row)
{
    (void)row;
    // A selection made by hand no longer matches the chosen preset, so the preset box returns to
    // its first entry.
    if (IsChangedToPreset()) m_pHDRPresetComboBox->setCurrentIndex(0);
    updateSmoothingComboBox();
    if (const QListWidgetItem* item = m_pOperatorListWidget->currentItem()) m_pOperatorGroupBox->setTitle(item->text());
    emit operatorUpdated();
}

void HDROperatorDockWidget::parameterSliderValueChanged()
{
    if (IsChangedToPreset()) m_pHDRPresetComboBox->setCurrentIndex(0);
    updateSmoothingComboBox();
    emit operatorUpdated();
}

void HDROperatorDockWidget::ResetValues(unsigned int row)
{
    if (row >= m_uiOperatorCount || row >= m_pppParameterSliders.size()) return;
    for (HDRSlider* slider : m_pppParameterSliders[row]) {
        if (!slider) continue;
        // Blocks each slider in turn, because otherwise every one that moves would call
        // parameterSliderValueChanged and could start its own update. Callers emit a single
        // operatorUpdated when one is wanted.
        const bool blocked = slider->blockSignals(true);
        slider->SetToCenterValue();
        slider->blockSignals(blocked);
    }
}

void HDROperatorDockWidget::ResetAllValues()
{
    // Sliders go first, so the update sent by the row change below already sees the default
    // values.
    for (unsigned int r = 0; r < m_uiOperatorCount; ++r) ResetValues(r);
    if (m_pOperatorListWidget && m_pOperatorListWidget->count() > 0)
        m_pOperatorListWidget->setCurrentRow(m_uiOperatorCount >= 2 ? 1 : 0);
    // The list is not blocked above: if the row really changes, operatorSelected runs and emits
    // operatorUpdated.
    if (m_pSigmoidSlider) {
        m_pSigmoidSlider->SetToCenterValue();
        UpdateHDRSigmoidLabel();
    }
}

void HDROperatorDockWidget::itemDoubleClicked(QListWidgetItem* item)
{
    if (!item) return;
    const int row = m_pOperatorListWidget->row(item);
    // The context menu can pass an item that is not the current one; then the sliders of that
    // other row are reset and the selection stays.
    if (row >= 0) ResetValues(unsigned(row));
    if (IsChangedToPreset()) m_pHDRPresetComboBox->setCurrentIndex(0);
    updateSmoothingComboBox();
    emit operatorUpdated();
}

void HDROperatorDockWidget::listItemEntered(QListWidgetItem* item)
{
    if (!item) return;
    // The list has one tooltip for all rows, so it is replaced whenever the pointer enters another
    // item. The text is looked up as "tooltip " plus the kernel name.
    m_pOperatorListWidget->setToolTip(Tip(CatalogueText("tooltip " + item->data(Qt::UserRole).toString())));
}

void HDROperatorDockWidget::SetOperatorStackedWidgetStylesheet()
{
    if (!m_pOperatorStackedWidget) return;
    // Without a main window the style codes have no values: transparency only.
    QString sheet = QString::fromLatin1(kTransparentStyle);
    // The tooltip rule is added only in this branch, since its colour codes are no valid style
    // sheet values until the frame has replaced them.
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance())
        sheet = frame->ReplaceStyleSheetCodes(sheet + QString::fromLatin1(kToolTipStyle), 0x7fffffff);
    m_pOperatorStackedWidget->setStyleSheet(sheet);
}

void HDROperatorDockWidget::GetInfoText(QString& text) { text = tr("HDROperatorDockWidget"); }
