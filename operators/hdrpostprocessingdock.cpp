// The dock's frame: construction order, the two editing modes, the info text,
// the search-field style, the section-state file and the assistant areas'
// titled frames.
#include "hdrpostprocessingdock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "core/MP_settings.h"
#include "hdrcollapsible.h"
#include "hdrframe.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessinglists.h"
#include "hdrslider.h"
#include "ppdockenvironment.h"

// Builds the post-processing side panel and switches it between expert and finishing layouts. The
// constructor creates the areas from top to bottom, then fills the lists, and finally lets the
// checked mode button decide which areas show. Clicks in the assistant areas write a mode into the
// MP settings first and then emit updateCurrentPostProcessing(), so whoever computes the picture
// already finds the new mode. The two painter slots go further: they switch modes off for a while,
// run an external tool and put the state back afterwards. Presets are marked as modified along the
// way, and a global pointer announces the dock while it lives.
HDRPostProcessingDockWidget* g_pHDRPostProcessingDockWidget = nullptr;

// The fourth number is alpha: 28 of 255 is about 11 percent, so these tints leave what lies
// beneath readable. A valid index is 0 to 7.
const QColor HDRPostProcessingDockWidget::s_PPOperatorColors[8] = {
    QColor(255, 127, 57, 28), QColor(248, 255, 57, 28), QColor(118, 255, 57, 28), QColor(57, 255, 211, 28),
    QColor(57, 99, 255, 28),  QColor(187, 57, 255, 28), QColor(255, 57, 178, 28), QColor(128, 128, 128, 28)};

namespace {
// The markup makes Qt treat the tooltip as rich text, which wraps long lines. The text goes in
// unescaped, so markup inside a translation takes effect.
QString tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// The STYLE_ words are placeholders, not valid style sheet values; SetDynamicStyleSheets() has the
// main window frame replace them before the sheet is applied. Keep the text within Latin-1,
// because it is converted with fromLatin1().
const char* const kSearchStyle =
    "QLineEdit { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-3; background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+5, stop:1 #STYLE_BACKGROUND+4); "
    "background-image: url(:/FilterSearch.png); color: #STYLE_TEXTCOLOR; font-weight: bold; }       "
    "QLineEdit::hover { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: STYLE_BORDERRADIUS-3; background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+6, stop:1 #STYLE_BACKGROUND+5); "
    "background-image: url(:/FilterSearch.png); color: #STYLE_TEXTCOLOR; font-weight: bold; }";
}  // namespace

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString& title, QWidget* parent,
                                                         Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    m_slKernelNames.clear();
    m_slCategoryNames.clear();
    for (auto& row : m_afStructureValues)
        for (float& v : row) v = 1.0f;

    QVBoxLayout* layout = m_pContentLayout;
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The content widget is held at the layout's size hint, so it shrinks and grows by itself when
    // SetupDockWidgetByMode() hides or shows areas.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(19);
    layout->setContentsMargins(9, 11, 7, 11);

    // The global pointer is set before the areas exist, so code reached through it during
    // construction sees a dock whose members may still be null.
    g_pHDRPostProcessingDockWidget = this;
    for (float& v : m_afOptimizerOptimum) v = 0.5f;
    OptimizerAllTrendsFromSettings();
    // The offsets start as a copy of the trends, so the trends have to be loaded from the settings
    // before this loop.
    for (int i = 0; i < eOptimizerStepCount; ++i) m_afOptimizerOffset[i] = m_afOptimizerTrend[i];

    // NewArea() and several of these calls append to the same content layout, so for them the call
    // order is the order on screen. Moving a line moves the area.
    InitializeEditingMode();
    InitializeExportArea();
    InitializeRadarLabel();
    InitializePointOfInterestArea();
    InitializeHDRAlgorithmArea();
    InitializeExpertInfoArea();
    InitializeSCAArea();
    InitializeTonemappingPostprocessList(parent);
    InitializeGreyConversion();
    InitializeFilmtypes();
    InitializeMultipleTonemapping();
    InitializeStructureDetection();
    InitializeOptimizerArea();
    InitializeSelectivePainter();
    InitializeColorTones();
    InitializeStencilPainter();
    InitializeWebAnimArea();
    InitializeFilterStack(parent);

    LoadCatalogues();

    AddEffectsToListWidgets();
    RecalcExpertInfoArea();
    updateListHeader();
    const int n = m_pTonemappingList->count();
    // The height is 18 pixels per entry less 3, with a floor of 69. Three entries give 51 and are
    // raised to 69, four give exactly 69, five give 87. The count is read once here, so entries
    // added later do not change the height.
    m_pTonemappingList->setFixedHeight(18 * n - 3 <= 68 ? 69 : 18 * n - 3);

    SetDynamicStyleSheets();
    ResetAllFilterButtons();
    // This touches every area in its table without a null check, so it has to come after the
    // Initialize calls.
    SetupDockWidgetByMode();
    // The dock is registered as a service last, when its areas and lists are in place.
    PostProcessingServices::SetDock(this);
}

HDRPostProcessingDockWidget::~HDRPostProcessingDockWidget()
{
    // Both pointers are cleared just when they still refer to this object; if another dock has
    // been registered in the meantime, its registration survives.
    if (&PostProcessingServices::Dock() == this) PostProcessingServices::SetDock(nullptr);
    // The operator dock mirrors its fusion modes into this dock through the
    // pointer; it must not reach a dock that is gone.
    if (g_pHDRPostProcessingDockWidget == this) g_pHDRPostProcessingDockWidget = nullptr;
}

// Answers false as long as InitializeEditingMode() has not created the button, so it can be asked
// early in construction.
bool HDRPostProcessingDockWidget::IsExpert() const { return m_pExpertButton && m_pExpertButton->isChecked(); }

void HDRPostProcessingDockWidget::InitializeEditingMode()
{
    auto* row = new QHBoxLayout;
    m_pFinishButton = new QPushButton(tr("Finalisieren"), this);
    m_pExpertButton = new QPushButton(tr("Experte"), this);
    m_pFinishButton->setCheckable(true);
    m_pExpertButton->setCheckable(true);
    // The dock starts in finishing mode. The matching visibility is applied at the end of the
    // constructor, since the areas do not exist yet.
    m_pFinishButton->setChecked(true);
    m_pExpertButton->setChecked(false);
    m_pFinishButton->setToolTip(tip(tr("tooltip Finalisieren Button")));
    m_pExpertButton->setToolTip(tip(tr("tooltip Expertenmodus Button")));
    // The slots hang on clicked, which setChecked() does not emit. The slot can therefore set both
    // buttons without calling itself again.
    connect(m_pFinishButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
    connect(m_pExpertButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
    row->addWidget(m_pFinishButton);
    row->addWidget(m_pExpertButton);
    m_pContentLayout->addLayout(row);
}

// Keeps the two checkable buttons exclusive. Qt has already flipped the clicked button when this
// runs: a click on the active expert button turns it off, and setChecked(true) turns it on again,
// so one mode stays selected. The choice depends on sender(), so a direct call changes no button
// and merely reapplies the current mode.
void HDRPostProcessingDockWidget::modeButtonClicked()
{
    if (sender() == m_pExpertButton) {
        m_pExpertButton->setChecked(true);
        m_pFinishButton->setChecked(false);
        // The expert info is refreshed before its area becomes visible.
        RecalcExpertInfoArea();
    } else if (sender() == m_pFinishButton) {
        m_pExpertButton->setChecked(false);
        m_pFinishButton->setChecked(true);
    }
    SetupDockWidgetByMode();
}

// Selects finishing mode without looking at sender(), so it works from whatever button or code
// calls it.
void HDRPostProcessingDockWidget::finishModeButtonClicked()
{
    m_pExpertButton->setChecked(false);
    m_pFinishButton->setChecked(true);
    SetupDockWidgetByMode();
}

// Applies the checked mode button to the visibility of the areas. A new area has to be entered in
// the table, otherwise changing the mode leaves its visibility alone, as with the export area,
// whose buttons follow the import application instead.
void HDRPostProcessingDockWidget::SetupDockWidgetByMode()
{
    struct Row {
        QWidget* w;
        bool expert;
        bool finish;
    };
    // The flags are expert first, then finish. {m_pSCAArea, false, true} is hidden for experts and
    // shown when finishing; a row with two false flags is hidden by either mode.
    const Row rows[] = {{m_pTonemappingSection, true, false}, {m_pPostProcessSection, true, false},
                        {m_pChosenFilterBox, true, false},    {m_pPOIArea, true, true},
                        {m_pHDRAlgorithmArea, true, true},    {m_pExpertInfoArea, true, false},
                        {m_pSCAArea, false, true},            {m_pGreyConversionArea, false, false},
                        {m_pFilmtypeArea, false, false},      {m_pMultipleTonemappingArea, false, true},
                        {m_pStructureArea, false, false},     {m_pOptimizerArea, false, true},
                        {m_pStencilArea, false, true},        {m_pSelectivePainterArea, false, true},
                        {m_pWebAnimArea, false, false}};
    if (m_pExpertButton->isChecked()) {
        for (const Row& r : rows) r.w->setVisible(r.expert);
        // The parameter pages belong to the chosen filters, so with an empty list they stay hidden
        // even in expert mode.
        m_pParameterPages->setVisible(m_pChosenFilterList->count() > 0);
    }
    // This is a second test rather than an else: were both buttons checked, the finishing layout
    // would be applied last and win.
    if (m_pFinishButton->isChecked()) {
        for (const Row& r : rows) r.w->setVisible(r.finish);
        m_pParameterPages->setVisible(false);
    }
}

// Rebuilds the text on each call, so it follows the current translation, and keeps a copy in
// m_sInfoText besides filling the caller's string.
void HDRPostProcessingDockWidget::GetInfoText(QString& text)
{
    m_sInfoText = tr("HDRPostProcessingDockWidget") + tr("HDRPostProcessingDockWidget RealtimeAnimMode") +
                  tr("HDRPostProcessingDockWidget PanoramaMode") + "</br>";
    text = m_sInfoText;
}

void HDRPostProcessingDockWidget::SetDynamicStyleSheets()
{
    // The search field may not exist yet when a style change arrives; then there is nothing to
    // style.
    if (!m_pFilterSearchEdit) return;
    QString sheet = QString::fromLatin1(kSearchStyle);
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) sheet = frame->ReplaceStyleSheetCodes(sheet, 0x7fffffff);
    m_pFilterSearchEdit->setStyleSheet(sheet);
}

void HDRPostProcessingDockWidget::CollapsiblesFromSettings()
{
    // The file name is appended directly, so m_sUserPath has to end with a separator. The same
    // path and keys are used in CollapsiblesToSettings(); change them in both places.
    QSettings s(m_sUserPath + "collapsibles.ini", QSettings::IniFormat);
    const struct {
        const char* key;
        HDRCollapsible* section;
    } keys[] = {{"PostProcessingDock/ToneMapping", m_pTonemappingSection},
                {"PostProcessingDock/PostProcess", m_pPostProcessSection},
                {"PostProcessingDock/Radar", m_pRadarSection}};
    // A section without a stored key keeps the state it was built with, for example when the file
    // does not exist yet.
    for (const auto& k : keys)
        if (s.contains(k.key)) k.section->Collapse(s.value(k.key).toBool());
}

void HDRPostProcessingDockWidget::CollapsiblesToSettings()
{
    QSettings s(m_sUserPath + "collapsibles.ini", QSettings::IniFormat);
    s.setValue("PostProcessingDock/ToneMapping", m_pTonemappingSection->IsOpened());
    s.setValue("PostProcessingDock/PostProcess", m_pPostProcessSection->IsOpened());
    s.setValue("PostProcessingDock/Radar", m_pRadarSection->IsOpened());
}

void HDRPostProcessingDockWidget::paintEvent(QPaintEvent* e) { HDRDockWidget::paintEvent(e); }

// ---- assistant areas: titled frames holding the members the stack reads and stores ----------------------

QGroupBox* HDRPostProcessingDockWidget::NewArea(const QString& title)
{
    auto* box = new QGroupBox(title, this);
    box->setMaximumWidth(285);
    new QVBoxLayout(box);
    m_pContentLayout->addWidget(box);
    return box;
}


void HDRPostProcessingDockWidget::InitializeExportArea()
{
    m_pExportArea = new QWidget(this);
    new QVBoxLayout(m_pExportArea);
    m_pExportArea->layout()->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->addWidget(m_pExportArea);
    // The three arrays run in parallel: index i names one host, its caption and its tooltip. The
    // names are repeated in SetExportAreaByImportApplication() in the same order, which pairs them
    // with m_pReturnButtons.
    const char* const hosts[3] = {"Lightroom", "Photoshop", "Photoshop Elements"};
    const QString texts[3] = {tr("Export -> Lightroom"), tr("Export -> Photoshop"), tr("Export -> Photoshop Elements")};
    const QString tips[3] = {tr("tooltip Abschließen and Export to LR"), tr("tooltip Abschließen and Export to Photoshop"),
                             tr("tooltip Abschließen and Export to Photoshop Elements")};
    for (int i = 0; i < 3; ++i) {
        m_pReturnButtons[i] = new QPushButton(QIcon::fromTheme("sendResultImageTo"), "  " + texts[i], m_pExportArea);
        // Spaces are removed for the object name: "Photoshop Elements" gives
        // "ReturnToPhotoshopElements". The removal works on a temporary copy, so the host name
        // itself is unchanged.
        m_pReturnButtons[i]->setObjectName(QString("ReturnTo") + QString(hosts[i]).remove(' '));
        m_pReturnButtons[i]->setFlat(true);
        m_pReturnButtons[i]->setFixedHeight(46);
        m_pReturnButtons[i]->setToolTip(tip(tips[i]));
        // The buttons start hidden and appear once SetExportAreaByImportApplication() gets a
        // matching name.
        m_pReturnButtons[i]->hide();
        m_pExportArea->layout()->addWidget(m_pReturnButtons[i]);
        connect(m_pReturnButtons[i], &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::sendToImportApplication);
    }
}

// Compares the whole name, case included: "Photoshop" shows that button and not the one for
// Photoshop Elements. An empty or unknown name hides all three.
void HDRPostProcessingDockWidget::SetExportAreaByImportApplication(const QString& name)
{
    const char* const hosts[3] = {"Lightroom", "Photoshop", "Photoshop Elements"};
    for (int i = 0; i < 3; ++i)
        if (m_pReturnButtons[i]) m_pReturnButtons[i]->setVisible(name == QLatin1String(hosts[i]));
}

void HDRPostProcessingDockWidget::InitializeSelectivePainter()
{
    m_pSelectivePainterArea = NewArea(tr("lokale Anpassungen"));
    m_pSelectivePainterArea->setToolTip(tip(tr("tooltip SelectivePainter")));
    auto* row = new QHBoxLayout;
    m_pSelectivePainterOptimizeButton = new QPushButton(QIcon::fromTheme("SP_optimize"), QString(), m_pSelectivePainterArea);
    m_pSelectivePainterOptimizeButton->setCheckable(true);
    m_pSelectivePainterOptimizeButton->setFixedSize(22, 22);
    m_pSelectivePainterOptimizeButton->setToolTip(tip(tr("tooltip SelectivePainter Optimizer an/aus")));
    m_pSelectivePainterOpenButton = new QPushButton(QIcon::fromTheme("SP_open"), tr("Lokale Anpassungen öffnen"),
                                                    m_pSelectivePainterArea);
    m_pSelectivePainterOpenButton->setFixedHeight(32);
    m_pSelectivePainterOpenButton->setToolTip(tip(tr("tooltip SelectivePainter Öffnen")));
    m_pSelectivePainterActiveButton = new QPushButton(QIcon::fromTheme("StencilView"), QString(), m_pSelectivePainterArea);
    m_pSelectivePainterActiveButton->setCheckable(true);
    m_pSelectivePainterActiveButton->setFixedSize(22, 22);
    m_pSelectivePainterActiveButton->setToolTip(tip(tr("tooltip SelectivePainter an/aus")));
    row->addWidget(m_pSelectivePainterOptimizeButton);
    row->addWidget(m_pSelectivePainterOpenButton);
    row->addWidget(m_pSelectivePainterActiveButton);
    static_cast<QVBoxLayout*>(m_pSelectivePainterArea->layout())->addLayout(row);
    connect(m_pSelectivePainterOpenButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked);
    connect(m_pSelectivePainterOptimizeButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterOptimizerButtonClicked);
    connect(m_pSelectivePainterActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterActiveButtonClicked);
    // The reset checks both buttons without emitting clicked, so no recalculation starts. The next
    // call then carries the button state over to the MP setting.
    ResetSelectivePainterArea();
    SetSelectiveCalcModefromButton();
}

// Changes the buttons alone. A caller that wants the calculation to follow also has to call
// SetSelectiveCalcModefromButton().
void HDRPostProcessingDockWidget::ResetSelectivePainterArea()
{
    m_pSelectivePainterOptimizeButton->setChecked(true);
    m_pSelectivePainterActiveButton->setChecked(true);
}

void HDRPostProcessingDockWidget::selectivePainterActiveButtonClicked()
{
    SetSelectiveCalcModefromButton();
    RequestRecalculation(true);
}

// Switching the optimizer, on or off, also turns the local adjustments on, so the effect of the
// click can be seen in the result.
void HDRPostProcessingDockWidget::selectivePainterOptimizerButtonClicked()
{
    m_pSelectivePainterActiveButton->setChecked(true);
    SetSelectiveCalcModefromButton();
    RequestRecalculation(true);
}

// Reads the button state directly; before the button exists the answer is false.
bool HDRPostProcessingDockWidget::SelectivePainterOptimizerOn() const
{
    return m_pSelectivePainterOptimizeButton && m_pSelectivePainterOptimizeButton->isChecked();
}

// The painter works on the full-size result without local adjustments and
// stencils; afterwards the adjustments are on and the result is computed
// again (back in preview mode when it was on before).
void HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked()
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    env.AutoUndoBeforeTool(true);
    env.HandleStatisticValue("m_iSelectivePaintWindowOpened", 1);
    // Both modes are saved before they are zeroed, because the picture computed next has to be
    // free of adjustments and stencils.
    const int selective = MP_UI_GetPPSelectiveCalcMode(), stencil = MP_UI_GetPPStencilCopyMode();
    MP_UI_SetPPSelectiveCalcMode(0);
    MP_UI_SetPPStencilCopyMode(0);
    // With preview on, toggling it off leads to the full-size result; with preview off there is
    // nothing to toggle, so a recalculation is requested instead.
    const bool preview = env.PreviewMode();
    if (preview)
        env.TogglePreviewMode();
    else
        RequestRecalculation(true);
    // Pending events are handled while both modes are still 0. Restoring a mode before this line
    // could let it slip into the picture the painter starts from.
    QCoreApplication::processEvents();
    // The selective mode returns before the painter opens, while the stencil mode stays 0 until it
    // has closed.
    MP_UI_SetPPSelectiveCalcMode(selective);
    const bool shown = env.RunSelectivePainter();
    MP_UI_SetPPStencilCopyMode(stencil);
    // The adjustments are switched on whatever the saved mode was: with a saved 0, the mode is 1
    // after these two lines.
    m_pSelectivePainterActiveButton->setChecked(true);
    SetSelectiveCalcModefromButton();
    // A false result ends here with the preset unmarked and no further recalculation.
    if (!shown) return;
    // The preset is looked up after the painter has closed, so the marks go to the one that is
    // current then.
    if (m_pCurrentPostProcessing) {
        m_pCurrentPostProcessing->m_bModified = true;
        m_pCurrentPostProcessing->m_bAssistantModified = true;
    }
    // One of the two paths runs. If preview was on, it was toggled off above, so the states differ
    // and it is toggled back; if it was off and still is, the signal asks for the new result.
    if (env.PreviewMode() != preview)
        env.TogglePreviewMode();
    else
        emit updateCurrentPostProcessing();
}

// The button is the source and the MP setting follows it as 1 or 0. Call this after every
// setChecked() on the button, which does not do it by itself.
void HDRPostProcessingDockWidget::SetSelectiveCalcModefromButton()
{
    MP_UI_SetPPSelectiveCalcMode(m_pSelectivePainterActiveButton->isChecked() ? 1 : 0);
}

void HDRPostProcessingDockWidget::InitializeStencilPainter()
{
    m_pStencilArea = NewArea(tr("Kratzer/Sensorverunreinigungen"));
    m_pStencilArea->setToolTip(tip(tr("tooltip Kratzer & Sensorfehler")));
    auto* row = new QHBoxLayout;
    m_pStencilOpenButton = new QPushButton(tr("Korrekturfenster Öffnen"), m_pStencilArea);
    m_pStencilOpenButton->setFixedHeight(22);
    m_pStencilOpenButton->setToolTip(tip(tr("tooltip Korrekturfenster Öffnen")));
    m_pStencilActiveButton = new QPushButton(QIcon::fromTheme("StencilView"), QString(), m_pStencilArea);
    m_pStencilActiveButton->setCheckable(true);
    // Stencils start switched on in the button; unlike the selective painter's setup, this
    // function does not write the MP setting.
    m_pStencilActiveButton->setChecked(true);
    m_pStencilActiveButton->setFixedSize(22, 22);
    m_pStencilActiveButton->setToolTip(tip(tr("tooltip Stencil an/aus")));
    row->addWidget(m_pStencilOpenButton);
    row->addWidget(m_pStencilActiveButton);
    static_cast<QVBoxLayout*>(m_pStencilArea->layout())->addLayout(row);
    connect(m_pStencilOpenButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::stencilOpenButtonClicked);
    connect(m_pStencilActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::stencilActiveButtonClicked);
}

void HDRPostProcessingDockWidget::stencilActiveButtonClicked()
{
    SetStencilActiveModefromButton();
    RequestRecalculation(true);
}

// The painter retouches the shown picture as it is without stencils, at
// preview size; afterwards the stencils are on and the result is computed
// again with them, unless the program closed the painter.
void HDRPostProcessingDockWidget::stencilOpenButtonClicked()
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    env.AutoUndoBeforeTool(false);
    env.HandleStatisticValue("m_iStencilWindowOpened", 1);
    const int stencilMode = MP_UI_GetPPStencilCopyMode();
    MP_UI_SetPPStencilCopyMode(0);
    const bool preview = env.PreviewMode();
    // The reverse of the selective painter: here preview is switched on if it was off, and a
    // recalculation is requested if it was on already.
    if (!preview)
        env.TogglePreviewMode();
    else
        RequestRecalculation(true);
    QCoreApplication::processEvents();
    // The saved stencil mode is put back after the events have been handled, so the stencil-free
    // picture is requested and processed with mode 0.
    MP_UI_SetPPStencilCopyMode(stencilMode);
    const bool shown = env.EditStencils();
    m_pStencilActiveButton->setChecked(true);
    SetStencilActiveModefromButton();
    if (!shown) return;
    if (m_pCurrentPostProcessing) {
        m_pCurrentPostProcessing->m_bModified = true;
        m_pCurrentPostProcessing->m_bAssistantModified = true;
    }
    // If preview was off before, it was turned on above and is now toggled off again; otherwise
    // the signal starts the recalculation with stencils.
    if (env.PreviewMode() != preview)
        env.TogglePreviewMode();
    else
        emit updateCurrentPostProcessing();
}

void HDRPostProcessingDockWidget::SetStencilActiveModefromButton()
{
    MP_UI_SetPPStencilCopyMode(m_pStencilActiveButton->isChecked() ? 1 : 0);
}


void HDRPostProcessingDockWidget::panoramaModeClicked()
{
    // The mode has to be set before UpdateHDRIfChanged(), which is there to notice the change, and
    // the recalculation comes last so that it builds on the updated HDR.
    MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0);
    // The merge wraps around the picture's sides as well.
    PostProcessingDockEnvironment::Get().UpdateHDRIfChanged();
    RequestRecalculation(true);
}

void HDRPostProcessingDockWidget::radiusDisplayClicked()
{
    MP_UI_SetRadiusDisplayMode(m_pRadiusDisplayButton->isChecked() ? 1 : 0);
    RequestRecalculation(true);
}

// Marks the current preset as modified and asks for a new result. With dockSetting true the
// assistant flag is set too; with false it keeps its value and is not cleared. Without a current
// preset the marking is skipped, but the signal is still emitted.
void HDRPostProcessingDockWidget::RequestRecalculation(bool dockSetting)
{
    if (m_pCurrentPostProcessing) {
        m_pCurrentPostProcessing->m_bModified = true;
        if (dockSetting) m_pCurrentPostProcessing->m_bAssistantModified = true;
    }
    emit updateCurrentPostProcessing();
}

// Fits the content widget to its present contents; without a content widget the call does nothing.
void HDRPostProcessingDockWidget::Resize()
{
    if (m_pContentWidget) m_pContentWidget->adjustSize();
}
