// The batch window's frame: controls, the two window modes and the HDR mode,
// what showing and closing changes in the engine and the docks, the preset
// and mode slots, the reset and the context-menu slots.
#include "hdrbatchwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "exposurebatch.h"
#include "hdrbatchenvironment.h"
#include "hdrbatchexposurewidget.h"
#include "hdrbatchthreads.h"
#include "threadsync.h"
#include "hdrframe.h"
#include "hdroperatordockstate.h"
#include "hdrpresetsdockstate.h"
#include "hdrprogress.h"
#include "postprocessing.h"
#include "rawsettings.h"

// Builds and runs the frame of the batch dialog, which serves as a batch processor or as a series
// browser depending on the window mode. Showing the window saves a set of engine modes, switches
// them for batch work and resets the controls; the ways out put the saved modes back once, and
// closing waits for a run in progress. Control changes go through slots that set the engine,
// environment or dock state, and many of them ask for new previews. Series are addressed by their
// slot in one widget array, and context-menu slots find theirs by matching the signal's sender.
// The preview label, the chosen post-processing preset and the cut image are static, so code
// outside an instance can reach them.
QLabel* HDRBatchWindow::s_pPreviewLabel = nullptr;
bool HDRBatchWindow::s_bContextMenuOpen = false;
// Holds a preset's own index, not its row in the combo box; presetSelected writes it and
// CurrentPreset reads it.
unsigned HDRBatchWindow::s_uiCurrentPPPresetIdx = 0;
HDRExposureLabel* HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
unsigned HDRBatchWindow::s_uiNumExposuresPerSeries = 0;
// The cut image is remembered as a pair, this series widget and the label below. The slots here
// set and clear both together, since pasting needs the widget to take the image out and the label
// to say which one.
HDRBatchExposureWidget* HDRBatchWindow::s_pCurrentlyCutBatchExposure = nullptr;
HDRExposureLabel* HDRBatchWindow::s_pCurrentlyCutExposureLabel = nullptr;

namespace {

// How long typing in the source field rests before the folder is scanned.
constexpr int kSourceTypingPauseMs = 500;

// A function-local static is built on first use, so SetMenuRunner works however early it is
// called. The runner starts empty, and RunMenu then falls back to the menu's own exec.
HDRBatchWindow::MenuRunner& Runner()
{
    static HDRBatchWindow::MenuRunner runner;
    return runner;
}

// The markup makes Qt treat the tip as rich text, which it wraps over several lines; a plain tool
// tip would stay on one long line.
QString Tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Without a main window frame the sheet comes back unchanged, with its #STYLE_ codes still in it.
QString Themed(const QString& sheet)
{
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    return frame ? frame->ReplaceStyleSheetCodes(sheet, 0x7fffffff) : sheet;
}

// Returns 0 when there is no frame or its geometry is null. setWindowMode subtracts from this
// value and applies a lower bound, so 0 simply leads to the smallest wanted list height.
int MainWindowHeight()
{
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    const QRect r = frame ? frame->MainWindowGeometry() : QRect();
    return r.isNull() ? 0 : r.height();
}

QLabel* FixedLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

// Adding the row to the parent layout hands over its ownership, so callers only fill the returned
// pointer and never delete it.
QHBoxLayout* Row(QVBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft);
    into->addLayout(row);
    return row;
}

}  // namespace

void HDRBatchWindow::SetMenuRunner(MenuRunner runner) { Runner() = std::move(runner); }

// Blocks until the menu is done when no runner is set, because exec runs its own event loop; slots
// triggered by an entry run before it returns.
void HDRBatchWindow::RunMenu(QMenu* menu, const QPoint& position)
{
    if (Runner()) Runner()(menu, position);
    else menu->exec(position);
}

// The index is looked up anew on each call, so a caller gets the preset chosen last and must
// expect null.
CPostProcessing* HDRBatchWindow::CurrentPreset()
{
    return PresetsDockState::Preset(int(s_uiCurrentPPPresetIdx));
}

// Gives callers a reference that needs no null check. Windows made without an environment share
// one default object, whose base-class behaviour stands in for the real one.
IBatchEnvironment& HDRBatchWindow::Env() const
{
    static IBatchEnvironment neutral;
    return m_pEnvironment ? *m_pEnvironment : neutral;
}

// ---- construction -------------------------------------------------------------------------------------------

HDRBatchWindow::HDRBatchWindow(QWidget* parent, IBatchEnvironment* environment)
    : HDRInfoDialog(parent), m_pEnvironment(environment)
{
    setWindowIcon(QIcon::fromTheme("batch", QIcon()));
    setWindowTitle(tr("Stapelverarbeitung"));
    setMouseTracking(true);
    // Must be set before BuildControls, which uses it as the title of the series group box.
    m_strSeriesGroupTitle = tr("Belichtungsreihen");
    BuildControls();
    // The static pointer follows the window built last. The destructor clears it only if the label
    // still belongs to the window being destroyed, so an older window cannot take away a newer
    // one's label.
    s_pPreviewLabel = new QLabel(this);
    s_pPreviewLabel->setFixedSize(1, 1);
    CreateInfoArea();
    // The layout is tested only after CreateInfoArea has run; without it the label remains a plain
    // child of the dialog.
    if (m_pInfoLayout) m_pInfoLayout->addWidget(s_pPreviewLabel);
    FillFormatComboBox();
}

// Creates the widgets from top to bottom and connects them only at the end, so filling the combo
// boxes here triggers none of the slots. What is visible and how high the list is gets settled
// later by setWindowMode and setHDRMode.
void HDRBatchWindow::BuildControls()
{
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    column->setSpacing(8);
    m_pMainLayout->addLayout(column);

    // Source and output side by side.
    auto* top = new QHBoxLayout;
    column->addLayout(top);
    m_pSourceGroupBox = new QGroupBox(tr("Quelldaten"), this);
    auto* source = new QVBoxLayout(m_pSourceGroupBox);
    source->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    top->addWidget(m_pSourceGroupBox);
    m_pOutputGroupBox = new QGroupBox(tr("Ausgabedaten"), this);
    auto* output = new QVBoxLayout(m_pOutputGroupBox);
    output->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    top->addWidget(m_pOutputGroupBox);

    QHBoxLayout* row = Row(source);
    row->addWidget(FixedLabel(tr("Quellordner:"), 125, this));
    m_pSourcePathLineEdit = new GUI::QLineEditExt(this);
    m_pSourcePathLineEdit->setObjectName("m_pSourcePathLineEdit");
    m_pSourcePathLineEdit->setFixedWidth(200);
    row->addWidget(m_pSourcePathLineEdit);
    m_pSourcePathButton = new QPushButton("...", this);
    m_pSourcePathButton->setFixedSize(64, 24);
    m_pSourcePathButton->setToolTip(Tip(tr("Tooltip Quellpfad auswählen")));
    row->addWidget(m_pSourcePathButton);

    row = Row(source);
    row->addWidget(FixedLabel(tr("Zuordnung:"), 125, this));
    m_pMatchModeComboBox = new GUI::CComboBox(this);
    m_pMatchModeComboBox->setFixedWidth(200);
    m_pMatchModeComboBox->setToolTip(Tip(tr("Zuordnungsverfahren wählen")));
    m_pMatchModeComboBox->addItem(tr("Automatische Zuordnung"), 0);
    m_pMatchModeComboBox->addItem(tr("Einzelbilder"), 1);
    // The item data equals the row for every entry: 0 for automatic, 1 for single images and n for
    // groups of n, so row 4 carries 4.
    for (int n = 2; n <= 9; ++n) m_pMatchModeComboBox->addItem(tr("%1-Bilder Gruppierung").arg(n), n);
    row->addWidget(m_pMatchModeComboBox);

    row = Row(source);
    // The blank label takes up the width of the caption column, so the check box lines up with the
    // fields above it.
    row->addWidget(FixedLabel(" ", 125, this));
    m_pRecursiveCheckBox = new QCheckBox(tr("Unterverzeichnisse einbeziehen"), this);
    m_pRecursiveCheckBox->setToolTip(Tip(tr("Checkbox rekursiv")));
    row->addWidget(m_pRecursiveCheckBox);

    row = Row(output);
    row->addWidget(FixedLabel(tr("Zielordner:"), 125, this));
    m_pTargetPathLineEdit = new GUI::QLineEditExt(this);
    m_pTargetPathLineEdit->setObjectName("m_pTargetPathLineEdit");
    m_pTargetPathLineEdit->setFixedWidth(200);
    row->addWidget(m_pTargetPathLineEdit);
    m_pTargetPathButton = new QPushButton("...", this);
    m_pTargetPathButton->setFixedSize(64, 24);
    m_pTargetPathButton->setToolTip(Tip(tr("Tooltip Ausgabepfad auswählen")));
    row->addWidget(m_pTargetPathButton);

    row = Row(output);
    m_pTargetFormatLabel = FixedLabel(tr("Zielformat:"), 125, this);
    row->addWidget(m_pTargetFormatLabel);
    m_pTargetFormatComboBox = new GUI::CComboBox(this);
    m_pTargetFormatComboBox->setFixedWidth(200);
    m_pTargetFormatComboBox->setToolTip(Tip(tr("Speicherformat wählen")));
    row->addWidget(m_pTargetFormatComboBox);

    row = Row(output);
    m_pResortSpacerLabel = FixedLabel(" ", 125, this);
    row->addWidget(m_pResortSpacerLabel);
    m_pResortCheckBox = new QCheckBox(tr("Dateien auf Festplatte umsortieren"), this);
    m_pResortCheckBox->setToolTip(Tip(tr("tooltip Dateien auf Festplatte umsortieren")));
    row->addWidget(m_pResortCheckBox, 0, Qt::AlignCenter);

    column->addSpacing(10);
    m_pFilterGroupBox = new QGroupBox(tr("Dateifilter"), this);
    auto* filter = new QVBoxLayout(m_pFilterGroupBox);
    column->addWidget(m_pFilterGroupBox);
    row = Row(filter);
    row->addWidget(FixedLabel(tr("Dateityp:"), 125, this));
    m_pExtensionComboBox = new GUI::CComboBox(this);
    m_pExtensionComboBox->setFixedSize(200, 22);
    m_pExtensionComboBox->setToolTip(Tip(tr("tooltip Dateiextension Filter wählen")));
    // Each of the narrower types carries a single bit, and 63 contains all of them: 8 + 1 + 2 + 16
    // + 4 = 31, plus 32, which no entry here has on its own. A new entry needs a bit inside 63 to
    // be covered by this first one.
    m_pExtensionComboBox->addItem(tr("alle Bilder"), 63);
    m_pExtensionComboBox->addItem(tr("Kamera RAW"), 8);
    m_pExtensionComboBox->addItem(tr("Jpeg"), 1);
    m_pExtensionComboBox->addItem(tr("Tif"), 2);
    m_pExtensionComboBox->addItem(tr("Png"), 16);
    m_pExtensionComboBox->addItem(tr("HDR-Formate"), 4);
    row->addWidget(m_pExtensionComboBox);
    row->addWidget(FixedLabel(QString(), 97, this));
    row->addWidget(FixedLabel(tr("Textfilter:"), 125, this));
    m_pTextFilterLineEdit = new GUI::QLineEditExt(this);
    m_pTextFilterLineEdit->setFixedSize(200, 22);
    m_pTextFilterLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextFilterLineEdit->setToolTip(Tip(tr("tooltip Textfilter eingeben")));
    row->addWidget(m_pTextFilterLineEdit);
    m_pResetFilterButton = new QPushButton(QIcon::fromTheme("ResetTextFilter"), QString(), this);
    m_pResetFilterButton->setFixedSize(22, 22);
    m_pResetFilterButton->setToolTip(Tip(tr("Tooltip Textfilter zurücksetzen")));
    row->addWidget(m_pResetFilterButton);

    column->addSpacing(5);
    m_pProcessingGroupBox = new QGroupBox(tr("Verarbeitung"), this);
    auto* processing = new QVBoxLayout(m_pProcessingGroupBox);
    column->addWidget(m_pProcessingGroupBox);
    auto* presets = new QHBoxLayout;
    processing->addLayout(presets);
    auto* hdrPair = new QHBoxLayout;
    hdrPair->setAlignment(Qt::AlignLeft);
    presets->addLayout(hdrPair);
    hdrPair->addWidget(FixedLabel(tr("HDR Voreinstellung:"), 125, this));
    m_pHDRPresetComboBox = new GUI::CComboBox(this);
    m_pHDRPresetComboBox->setFixedWidth(200);
    m_pHDRPresetComboBox->setMaxVisibleItems(15);
    m_pHDRPresetComboBox->setToolTip(Tip(tr("Batch HDR Preset")));
    hdrPair->addWidget(m_pHDRPresetComboBox);
    auto* ppPair = new QHBoxLayout;
    ppPair->setAlignment(Qt::AlignLeft);
    presets->addLayout(ppPair);
    m_pPPPresetLabel = FixedLabel(tr("PP Voreinstellung:"), 125, this);
    ppPair->addWidget(m_pPPPresetLabel);
    m_pPPPresetComboBox = new GUI::CComboBox(this);
    m_pPPPresetComboBox->setFixedWidth(200);
    m_pPPPresetComboBox->setMaxVisibleItems(15);
    m_pPPPresetComboBox->setToolTip(Tip(tr("Batch PostProcessing Preset")));
    ppPair->addWidget(m_pPPPresetComboBox);
    // Filled once, at construction; the post-processing box is instead refilled each time the
    // window is shown.
    m_pHDRPresetComboBox->addItems(OperatorDockState::PresetNames());
    auto* modes = new QHBoxLayout;
    processing->addLayout(modes);
    m_pPanoramaCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), this);
    m_pPanoramaCheckBox->setToolTip(Tip(tr("tooltip 360 Grad Panorama mode")));
    modes->addWidget(m_pPanoramaCheckBox);
    m_pOptimizerCheckBox = new QCheckBox(tr("automatische Bildoptimierung"), this);
    m_pOptimizerCheckBox->setToolTip(Tip(tr("tooltip automatische Bildoptimierung")));
    modes->addWidget(m_pOptimizerCheckBox);
    processing->addSpacing(8);

    column->addSpacing(10);
    m_pSeriesGroupBox = new QGroupBox(m_strSeriesGroupTitle, this);
    m_pSeriesGroupBox->setToolTip(Tip(tr("Batch Belichtungsreihenbereich")));
    auto* series = new QVBoxLayout(m_pSeriesGroupBox);
    column->addWidget(m_pSeriesGroupBox);
    auto* buttons = new QHBoxLayout;
    buttons->setAlignment(Qt::AlignHCenter);
    buttons->setSpacing(40);
    series->addLayout(buttons);
    struct SButtonRow {
        QPushButton** member;
        const char* text;
        const char* tip;
        int w, h;
    };
    // The table holds addresses of the member pointers, so the loop can store each new button in
    // its field. QT_TR_NOOP only marks the texts for translation; tr() in the loop does the lookup
    // at run time.
    const SButtonRow seriesButtons[] = {
        {&m_pAllActiveButton, QT_TR_NOOP("Button alle Reihen aktivieren"), QT_TR_NOOP("alle Reihen aktivieren"), 250,
         18},
        {&m_pAllInactiveButton, QT_TR_NOOP("Button alle Reihen deaktivieren"), QT_TR_NOOP("alle Reihen deaktivieren"),
         250, 18},
        {&m_pRemoveSingleSeriesButton, QT_TR_NOOP("Button 1-Bild Reihen entfernen"),
         QT_TR_NOOP("1-Bild Reihen entfernen"), 250, 18},
        {&m_pLoadSelectedButton, QT_TR_NOOP("Button selektierte einladen"), QT_TR_NOOP("Selektierte Bilder einladen"),
         300, 24},
    };
    for (const SButtonRow& b : seriesButtons) {
        *b.member = new QPushButton(tr(b.text), this);
        (*b.member)->setFixedSize(b.w, b.h);
        (*b.member)->setToolTip(Tip(tr(b.tip)));
        buttons->addWidget(*b.member);
    }
    m_pSeriesScrollArea = new QScrollArea(this);
    m_pSeriesScrollArea->setAlignment(Qt::AlignTop);
    m_pSeriesScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pSeriesScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSeriesScrollArea->setMinimumWidth(802);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A starting height only: 405 on a screen 1080 high, 315 on one 800 high. setWindowMode
    // replaces it through FitSeriesAreaToScreen.
    m_pSeriesScrollArea->setFixedHeight(screen && screen->geometry().height() > 899 ? 405 : 315);
    // Created without a parent because setWidget below makes the scroll area its owner.
    m_pSeriesContainer = new QWidget;
    m_pSeriesContainer->setContentsMargins(-6, 5, 11, 5);
    m_pSeriesLayout = new QVBoxLayout(m_pSeriesContainer);
    m_pSeriesLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The container always takes exactly the size its contents ask for. The scroll area does not
    // resize its widget by default, so this is what makes the list grow and scroll as series are
    // added.
    m_pSeriesLayout->setSizeConstraint(QLayout::SetFixedSize);
    // Widgets appended to the layout appear above the earlier ones, so the newest series stands at
    // the top of the list.
    m_pSeriesLayout->setDirection(QBoxLayout::BottomToTop);
    m_pSeriesScrollArea->setWidget(m_pSeriesContainer);
    series->addWidget(m_pSeriesScrollArea);

    column->addSpacing(8);
    m_pStatusLabel = new QLabel(this);
    column->addWidget(m_pStatusLabel);
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(false);
    column->addWidget(m_pProgressBar);

    auto* bottom = new QHBoxLayout;
    column->addLayout(bottom);
    m_pDefaultButton = new QPushButton(QIcon::fromTheme("SetDefault"), QString(), this);
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(Tip(tr("Stapelverarbeitung auf Standardwerte zurücksetzen")));
    bottom->addWidget(m_pDefaultButton, 0, Qt::AlignBottom | Qt::AlignLeft);
    bottom->addStretch(1);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(Tip(tr("Stapelverarbeitung Abbrechen")));
    bottom->addWidget(m_pCancelButton);
    bottom->addSpacing(12);
    m_pStartButton = new QPushButton(this);
    m_pStartButton->setFixedSize(106, 34);
    m_pStartButton->setToolTip(Tip(tr("Stapelverarbeitung starten")));
    bottom->addWidget(m_pStartButton);
    m_pCloseBrowserButton = new QPushButton(tr("Batchbutton Beenden"), this);
    m_pCloseBrowserButton->setFixedSize(106, 34);
    m_pCloseBrowserButton->setToolTip(Tip(tr("Browser beenden")));
    m_pCloseBrowserButton->setVisible(false);
    bottom->addWidget(m_pCloseBrowserButton, 0, Qt::AlignBottom | Qt::AlignRight);

    // Each key typed into the source field would otherwise scan a half-typed
    // path (often a parent folder full of other files); the scan waits until
    // the typing pauses or ends. A text set by the program scans at once.
    m_pSourcePauseTimer = new QTimer(this);
    m_pSourcePauseTimer->setSingleShot(true);
    m_pSourcePauseTimer->setInterval(kSourceTypingPauseMs);
    // The pause and the end of editing lead to the same slot, so leaving the field or pressing
    // Enter does not have to wait for the timer.
    connect(m_pSourcePauseTimer, &QTimer::timeout, this, &HDRBatchWindow::sourceEditingFinished);
    // textChanged also fires for setText and clear, unlike textEdited, so folders set by showEvent
    // reach the scan through this connection too.
    connect(m_pSourcePathLineEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::sourceTextChanged);
    connect(m_pSourcePathLineEdit, &QLineEdit::editingFinished, this, &HDRBatchWindow::sourceEditingFinished);
    connect(m_pSourcePathButton, &QPushButton::clicked, this, &HDRBatchWindow::selectSource);
    connect(m_pTargetPathButton, &QPushButton::clicked, this, &HDRBatchWindow::selectTarget);
    connect(m_pMatchModeComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::matchModeSelected);
    // The check boxes use clicked, which only the user causes. defaultClicked and showEvent can
    // therefore call setChecked without running these slots; whatever else depends on the state
    // must be set there by hand.
    connect(m_pRecursiveCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::recursiveClicked);
    connect(m_pResortCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::resortOnlyClicked);
    connect(m_pExtensionComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::extensionSelected);
    connect(m_pTextFilterLineEdit, &QLineEdit::editingFinished, this, &HDRBatchWindow::filterTextChanged);
    connect(m_pResetFilterButton, &QPushButton::clicked, this, &HDRBatchWindow::resetFilterClicked);
    // currentIndexChanged also fires for changes made by the program, which is why the code that
    // resets or refills the preset boxes blocks their signals.
    connect(m_pHDRPresetComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::operatorSelected);
    connect(m_pPPPresetComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::presetSelected);
    connect(m_pPanoramaCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::panoramaModeClicked);
    connect(m_pOptimizerCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::optimizerModeClicked);
    connect(m_pAllActiveButton, &QPushButton::clicked, this, &HDRBatchWindow::allActiveClicked);
    connect(m_pAllInactiveButton, &QPushButton::clicked, this, &HDRBatchWindow::allInactiveClicked);
    connect(m_pRemoveSingleSeriesButton, &QPushButton::clicked, this, &HDRBatchWindow::onepicSeriesClicked);
    connect(m_pLoadSelectedButton, &QPushButton::clicked, this, &HDRBatchWindow::loadSelectedClicked);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRBatchWindow::defaultClicked);
    // Both the cancel button of batch mode and the close button of browser mode end in close(), so
    // a running batch is handled in closeEvent for either.
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
    connect(m_pCloseBrowserButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
    connect(m_pStartButton, &QPushButton::clicked, this, &HDRBatchWindow::startClicked);
}

// Tears down in order of dependence: first the widgets' connections, then the run, then loading
// and previews, and only then the series widgets that those threads work for.
HDRBatchWindow::~HDRBatchWindow()
{
    // The dialog's own destructor hides the window after this one's members
    // are gone; the focus leaving the folder field then finished its editing
    // and rescanned through freed members. Nothing of the window answers its
    // widgets any more.
    if (m_pSourcePauseTimer) m_pSourcePauseTimer->stop();
    // findChildren searches the whole tree, so nested widgets and the timer are covered as well.
    // Only connections whose receiver is this window are cut; those among the children stay.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
    // A run still going is cancelled and waited for; nothing it touches may
    // go before it ends.
    m_bCancelProcess = true;
    if (m_pProcessThread) {
        // Cut before the wait, so the thread's end is not reported to a slot of this window;
        // EndRun is called directly once the thread has stopped.
        m_pProcessThread->disconnect(this);
        ThreadSync::Wait(m_pProcessThread);
        EndRun();
    }
    stopImageLoading();
    stopPreviewCalculation();
    clearBatchExposures();
    // The label itself is deleted with its parent; only the static pointer has to be dropped so
    // that it does not outlive it.
    if (s_pPreviewLabel && s_pPreviewLabel->parent() == this) s_pPreviewLabel = nullptr;
}

// ---- modes -------------------------------------------------------------------------------------------------

void HDRBatchWindow::setWindowMode(int mode)
{
    // 0 is the batch processor, any other value the browser. The folder loaded automatically in
    // showEvent asks for exactly 1. Call this before showing the window, since showEvent picks the
    // info text and folder by it.
    m_iWindowMode = mode;
    const bool batch = mode == 0;
    setWindowTitle(batch ? tr("Stapelverarbeitung") : tr("Belichtungsreihen-Browser"));
    m_pSourcePathLineEdit->setFixedWidth(batch ? 200 : 627);
    m_pProcessingGroupBox->setVisible(batch);
    m_pOutputGroupBox->setVisible(batch);
    for (QWidget* w : {static_cast<QWidget*>(m_pAllActiveButton), static_cast<QWidget*>(m_pAllInactiveButton),
                       static_cast<QWidget*>(m_pRemoveSingleSeriesButton), static_cast<QWidget*>(m_pDefaultButton),
                       static_cast<QWidget*>(m_pCancelButton), static_cast<QWidget*>(m_pStartButton)})
        w->setVisible(batch);
    m_pLoadSelectedButton->setVisible(!batch);
    m_pCloseBrowserButton->setVisible(!batch);
    m_pStatusLabel->setVisible(true);
    // The wanted list height follows the main window: at 1080 the batch mode asks for 1080 - 590 =
    // 490 and the browser for 1080 - 500 = 580. At 700, or with no main window at all, the lower
    // bounds 315 and 415 apply.
    const int height = MainWindowHeight();
    m_pSeriesLayout->setSpacing(batch ? 12 : 19);
    FitSeriesAreaToScreen(batch ? qMax(height - 590, 315) : qMax(height - 500, 415));
}

void HDRBatchWindow::FitSeriesAreaToScreen(int wanted)
{
    // The series list is the part that can give way: on a laptop screen the
    // window keeps its buttons on the screen and the list scrolls sooner.
    constexpr int kTitleBar = 40;
    constexpr int kSmallest = 150;
    m_pSeriesScrollArea->setFixedHeight(wanted);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The new height has to reach the layout before sizeHint is read; otherwise subtracting the
    // wanted height below would not leave the height of the other parts.
    layout()->activate();
    const int others = sizeHint().height() - wanted;
    // With 490 wanted and a hint of 900, the other parts need 410. A screen with 768 available
    // leaves 768 - 40 - 410 = 318, so the list gets 318. With only 100 left it would still get
    // 150, and the window would be taller than the screen.
    const int room = screen->availableGeometry().height() - kTitleBar - others;
    m_pSeriesScrollArea->setFixedHeight(qMax(kSmallest, qMin(wanted, room)));
}

void HDRBatchWindow::setHDRMode(int mode)
{
    m_iHDRMode = mode;
    // The casts are needed because a braced list in a range-for must have a single element type,
    // and labels, check boxes and combo boxes differ. Only visibility changes here; a hidden check
    // box keeps its state.
    for (QWidget* w : {static_cast<QWidget*>(m_pResortSpacerLabel), static_cast<QWidget*>(m_pResortCheckBox),
                       static_cast<QWidget*>(m_pPPPresetLabel), static_cast<QWidget*>(m_pPPPresetComboBox),
                       static_cast<QWidget*>(m_pPanoramaCheckBox), static_cast<QWidget*>(m_pOptimizerCheckBox)})
        w->setVisible(mode == 0);
}

// ---- show, close, done -------------------------------------------------------------------------------------

void HDRBatchWindow::showEvent(QShowEvent* event)
{
    // A window shown again by the window system (after it was minimised) is
    // still the same session: its scan and the modes saved on the way in stay.
    if (event->spontaneous()) {
        HDRInfoDialog::showEvent(event);
        return;
    }
    MP_UI_SetIsBatchMode(1);
    // Marks the saved values as waiting to be restored. Each mode below is read before it is
    // overwritten; swapping such a pair would save the batch value and leave the engine in it
    // after closing.
    m_SavedModes.saved = true;
    m_SavedModes.structureType = Env().StructureType();
    Env().SetStructureType(0);
    m_SavedModes.kernelOutput = MP_UI_GetShowExexcuteKernelOutput();
    MP_UI_SetShowExexcuteKernelOutput(0);
    m_SavedModes.tonemappingMultipleMode = MP_UI_GetTonemappingMultipleMode();
    MP_UI_SetTonemappingMultipleMode(0);
    // The optimizers' own states are stored before all of them are set to the check box's value.
    // defaultClicked leaves that box alone, so its state carries over from one showing to the
    // next.
    Env().RememberOptimizers();
    Env().SetAllOptimizers(m_pOptimizerCheckBox->isChecked());
    setStyleSheet(Themed(".QScrollArea { background-color: #STYLE_BACKGROUND; }"));
    s_pPreviewLabel->setStyleSheet(
        Themed(".QLabel { border: 2px outset; border-color: #STYLE_MAINCOLOR-2; border-radius: 0px; }"));
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) {
        // done() puts this text back into the info dock when the dialog ends.
        m_strSavedInfoText = frame->InfoDockHtml();
        frame->UpdateInfoText(m_iWindowMode ? tr("HDRBatchWindowBrowser Infotext") : tr("HDRBatchWindow Infotext Pro"));
    }

    // Clearing and filling would change the current row and start previews through presetSelected;
    // defaultClicked below calls that slot once the list is complete.
    m_pPPPresetComboBox->blockSignals(true);
    m_pPPPresetComboBox->clear();
    for (const PresetsDockState::SListedPreset& preset : PresetsDockState::ListedPresets())
        m_pPPPresetComboBox->addItem(preset.sTitle, preset.iIndex);
    m_pPPPresetComboBox->blockSignals(false);
    // Has to come before the folder is set, because the reset empties the source field, and after
    // the preset list is filled, because it selects the first preset.
    defaultClicked();

    QString folder;
    // Only the browser reopens a folder by itself: the default folder, or the last dialog folder
    // if that one is empty. A dropped folder replaces either in both modes and is cleared, so it
    // counts for one showing only.
    if (Env().AutoLoadLastFolder() && m_iWindowMode == 1) {
        folder = Env().DefaultFolder(1);
        if (folder.isEmpty()) folder = Env().LastDialogFolder();
    }
    if (!m_strDragDropFolder.isEmpty()) {
        folder = m_strDragDropFolder;
        m_strDragDropFolder.clear();
    }
    if (!folder.isEmpty()) m_pSourcePathLineEdit->setText(folder);
    // These two lists are the dialog's result for the main window, so leftovers from an earlier
    // showing must not remain.
    m_vecOpenExposures.clear();
    m_listSelectedFiles.clear();
    // Still the mode from before the window was shown: defaultClicked has already unticked the
    // box, but setChecked does not emit clicked, so the engine was not touched.
    m_SavedModes.panoramaMode = MP_UI_GetPanoramaMode();
    m_pPanoramaCheckBox->setChecked(false);
    MP_UI_SetPanoramaMode(0);
    FillFormatComboBox();
    HDRInfoDialog::showEvent(event);
}

void HDRBatchWindow::RestoreSavedModes()
{
    // Several ways out can follow one another, such as done() and then the hideEvent it leads to.
    // The flag lets the first restore and turns the rest into no-ops, so values changed after
    // closing are not overwritten with old ones.
    if (!m_SavedModes.saved) return;
    m_SavedModes.saved = false;
    MP_UI_SetShowExexcuteKernelOutput(m_SavedModes.kernelOutput);
    MP_UI_SetPanoramaMode(m_SavedModes.panoramaMode);
    Env().SetStructureType(m_SavedModes.structureType);
    MP_UI_SetTonemappingMultipleMode(m_SavedModes.tonemappingMultipleMode);
    Env().RecoverOptimizers();
    MP_UI_SetIsBatchMode(0);
}

void HDRBatchWindow::hideEvent(QHideEvent* event)
{
    // Hidden by the program without close or done (hide(), setVisible(false)):
    // the engine modes go back as they do on the other ways out. Minimising
    // is a hide by the window system and keeps them; a run keeps them until
    // it has ended.
    if (!event->spontaneous() && !m_pProcessThread) RestoreSavedModes();
    HDRInfoDialog::hideEvent(event);
}

void HDRBatchWindow::closeEvent(QCloseEvent* event)
{
    if (m_pProcessThread) {
        // Closing during a run cancels it; the window goes once the series in
        // hand is saved.
        progressCancelRequested();
        // Remembers the wish to close while the cancelled run finishes. Ignoring the event keeps
        // the window, and the objects the run reports to, alive until then.
        m_bCloseAfterRun = true;
        event->ignore();
        return;
    }
    RestoreSavedModes();
    HDRInfoDialog::closeEvent(event);
}

// Escape reaches this method without a close event, so it needs its own check for a run. Returning
// without calling the base class keeps the dialog open.
void HDRBatchWindow::done(int result)
{
    if (m_pProcessThread) {
        progressCancelRequested();
        m_bCloseAfterRun = true;
        return;
    }
    RestoreSavedModes();
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) frame->UpdateInfoText(m_strSavedInfoText);
    // Emptying the controls on the way out also passes an empty path to pathChanged, so the next
    // showing does not start from this session's folder.
    defaultClicked();
    MP_UI_SetAnimCount(0.0f);
    HDRInfoDialog::done(result);
}

// ---- reset and the preset and mode slots ----------------------------------------------------------------

void HDRBatchWindow::defaultClicked()
{
    m_pSourcePathLineEdit->clear();
    // Clearing the field can start the typing pause, and a late timeout would act on the field
    // after the reset. pathChanged is called directly because clear() emits nothing when the field
    // was already empty.
    m_pSourcePauseTimer->stop();
    pathChanged(QString());
    m_pRecursiveCheckBox->setChecked(Env().RecursiveDefault());
    m_pMatchModeComboBox->setCurrentIndex(0);
    m_pTargetPathLineEdit->clear();
    m_pTargetFormatComboBox->setCurrentIndex(1);
    const QString dockText = OperatorDockState::CurrentPresetName();
    m_pHDRPresetComboBox->blockSignals(true);
    // findText returns -1 if the dock's preset is not in the list, and the box then has no current
    // row, which is when Qt shows the placeholder set below. Signals are blocked because
    // operatorSelected would otherwise select a preset in the dock and overwrite its settings.
    m_pHDRPresetComboBox->setCurrentIndex(m_pHDRPresetComboBox->findText(dockText, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The dock's own settings ("custom", as an opened example project leaves
    // them) are no entry of the list: the box names them instead of standing
    // empty, and the run uses them.
    m_pHDRPresetComboBox->setPlaceholderText(dockText);
    m_pHDRPresetComboBox->blockSignals(false);
    m_pPPPresetComboBox->setCurrentIndex(m_pPPPresetComboBox->count() ? 0 : -1);
    // Called by hand because setCurrentIndex is silent when row 0 is already current, as it is
    // after showEvent has refilled the box. If the index did change, the slot simply runs twice
    // with the same result.
    presetSelected(m_pPPPresetComboBox->currentIndex());
    m_pPanoramaCheckBox->setChecked(false);
    m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
    m_pStatusLabel->setToolTip(QString());
    m_pResortCheckBox->setChecked(false);
    m_pStartButton->setText(tr("Starten"));
    m_pStartButton->setEnabled(true);
    clearPreviewLabel();
    // These buttons act on series, and the reset has just emptied the source.
    for (QPushButton* b : {m_pAllActiveButton, m_pAllInactiveButton, m_pRemoveSingleSeriesButton, m_pLoadSelectedButton})
        b->setEnabled(false);
    m_bProcessing = false;
}

// Selects the preset by its text, since the box holds only names. The last argument asks for the
// HDR step to be computed again, because a different operator changes its result; presetSelected
// passes false, as post-processing works on the existing one.
void HDRBatchWindow::operatorSelected(int)
{
    // The mutex is recursive, so code called from here on the same thread may lock it again.
    QMutexLocker lock(&m_mutex);
    OperatorDockState::SelectPreset(m_pHDRPresetComboBox->currentText());
    startPreviewCalculation(-1, -1, true);
}

void HDRBatchWindow::presetSelected(int)
{
    QMutexLocker lock(&m_mutex);
    // The item data is the preset's index, which can differ from the row: if the first listed
    // preset has index 3, row 0 stores 3. An empty box, with row -1, falls back to 0.
    s_uiCurrentPPPresetIdx = m_pPPPresetComboBox->currentIndex() >= 0 ? m_pPPPresetComboBox->currentData().toUInt() : 0;
    startPreviewCalculation(-1, -1, false);
}

void HDRBatchWindow::panoramaModeClicked() { MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0); }

void HDRBatchWindow::optimizerModeClicked() { Env().SetAllOptimizers(m_pOptimizerCheckBox->isChecked()); }

void HDRBatchWindow::cancelClicked() { close(); }

void HDRBatchWindow::prepare()
{
    Env().ShowRawDevelopment();
}

void HDRBatchWindow::rawDevelopmentClosed()
{
    // Once the batch window is hidden, the info dock is left as the main window has it.
    if (!isVisible()) return;
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) frame->SetInfoDockVisible(false);
}

// ---- series buttons --------------------------------------------------------------------------------------

void HDRBatchWindow::allActiveClicked()
{
    // A slot can be null, and a disabled series is out of the batch, so its check mark stays as it
    // is.
    for (HDRBatchExposureWidget* w : m_arrSeriesWidgets)
        if (w && w->isEnabled()) w->setChecked(true);
}

void HDRBatchWindow::allInactiveClicked()
{
    for (HDRBatchExposureWidget* w : m_arrSeriesWidgets)
        if (w && w->isEnabled()) w->setChecked(false);
}

void HDRBatchWindow::onepicSeriesClicked()
{
    // Goes by index because disableBatchExposure expects the slot number. A series of two or more
    // images is kept, as are those already disabled.
    for (int i = 0; i < m_arrSeriesWidgets.size(); ++i) {
        HDRBatchExposureWidget* w = m_arrSeriesWidgets[i];
        if (w && w->m_pExposureSeries && w->isEnabled() && w->NumExposures() == 1) disableBatchExposure(quint32(i));
    }
}

// ---- context-menu slots ------------------------------------------------------------------------------------

int HDRBatchWindow::SenderIndex() const
{
    // sender() is only set while a slot runs through a signal, so a direct call of a context-menu
    // slot gives -1 and the slot leaves the series alone. The test for a null sender keeps it from
    // matching an empty slot.
    QObject* s = sender();
    for (int i = 0; i < m_arrSeriesWidgets.size(); ++i)
        if (s && m_arrSeriesWidgets[i] == s) return i;
    return -1;
}

void HDRBatchWindow::contextMenuOpenSeriesAsProject()
{
    const int i = SenderIndex();
    if (i >= 0) {
        // The paths are refreshed first and then copied, so the main window can read them from
        // this dialog after the series widgets are gone.
        m_arrSeriesWidgets[i]->RememberFilePaths();
        m_vecOpenExposures = m_arrSeriesWidgets[i]->m_vecFilePaths;
    }
    // Closing is put off by 5 ms so that this slot and the menu that called it can return first.
    // It happens even if no series was found; the list of exposures is then left as it was.
    QTimer::singleShot(5, this, &HDRBatchWindow::close);
}

void HDRBatchWindow::contextMenuRemoveSeries()
{
    const int i = SenderIndex();
    if (i >= 0) disableBatchExposure(quint32(i));
}

// Cutting moves nothing yet: the image stays in its series with its label greyed out until it is
// pasted. Only one image can be cut at a time, so an earlier one is enabled again.
void HDRBatchWindow::contextMenuCutExposure(HDRExposureLabel* label)
{
    const int i = SenderIndex();
    if (i < 0 || !label) return;
    if (s_pCurrentlyCutExposureLabel) s_pCurrentlyCutExposureLabel->setEnabled(true);
    label->setEnabled(false);
    s_pCurrentlyCutBatchExposure = m_arrSeriesWidgets[i];
    s_pCurrentlyCutExposureLabel = label;
}

void HDRBatchWindow::contextMenuPasteExposure()
{
    const int i = SenderIndex();
    if (i < 0) return;
    HDRBatchExposureWidget* source = s_pCurrentlyCutBatchExposure;
    HDRExposureLabel* cut = s_pCurrentlyCutExposureLabel;
    // Forgotten before anything moves, so a second paste finds nothing and cannot use a label that
    // has already been taken out of its series.
    s_pCurrentlyCutBatchExposure = nullptr;
    s_pCurrentlyCutExposureLabel = nullptr;
    if (!source || !cut) return;
    cut->setEnabled(true);
    CExposureBatch* exposure = source->RemoveExposureBatch(cut, false);
    if (!exposure) return;
    HDRBatchExposureWidget* target = m_arrSeriesWidgets[i];
    // Passing false above made this slot the owner of the exposure. The target takes it over on
    // success; if it refuses, the exposure must be deleted here.
    if (!target->AddExposureBatch(exposure)) delete exposure;
    target->RefreshExposureSeries(true);
    int s = -1;
    // The source's slot is needed both to disable it and for the preview. Moving the only image of
    // slot 2 into slot 5 gives s = 2 and i = 5: slot 2 is disabled and previews are requested for
    // 2 and 5. If the source is no longer in the list, s stays -1 and it is only refreshed.
    for (int k = 0; k < m_arrSeriesWidgets.size(); ++k)
        if (m_arrSeriesWidgets[k] == source) s = k;
    if (s >= 0 && source->NumExposures() == 0) disableBatchExposure(quint32(s));
    else source->RefreshExposureSeries(true);
    startPreviewCalculation(s, i, true);
}

void HDRBatchWindow::contextCreateNewSeries(HDRExposureLabel* label)
{
    const int i = SenderIndex();
    if (i < 0 || !label) return;
    // The image may be the one currently cut. It is enabled again and the cut is forgotten, since
    // a later paste would look for it in the series it is leaving.
    label->setEnabled(true);
    if (label == s_pCurrentlyCutExposureLabel) {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    CExposureBatch* exposure = m_arrSeriesWidgets[i]->RemoveExposureBatch(label, false);
    if (!exposure) return;
    m_arrSeriesWidgets[i]->RefreshExposureSeries(true);
    HDRBatchExposureWidget* created = addBatchExposureSeries(exposure);
    // The image was loaded with its old series, so the new one is marked complete by hand.
    created->m_bLoadingFinished = true;
    m_pSeriesScrollArea->verticalScrollBar()->setValue(0);
    // The new series is expected in the last slot: with seven slots after the addition, this is
    // index 6.
    startPreviewCalculation(int(m_arrSeriesWidgets.size()) - 1, -1, true);
}

void HDRBatchWindow::contextMenuRemoveExposure(HDRExposureLabel* label)
{
    const int i = SenderIndex();
    if (i < 0) return;
    // If the image being removed is the cut one, the cut ends with it; otherwise the next paste
    // would use a label that is gone.
    if (m_arrSeriesWidgets[i] == s_pCurrentlyCutBatchExposure && label == s_pCurrentlyCutExposureLabel) {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    // The result is not used here, so true is passed, unlike in the slots that move an image and
    // take over the returned exposure.
    m_arrSeriesWidgets[i]->RemoveExposureBatch(label, true);
    if (m_arrSeriesWidgets[i]->NumExposures() == 0) {
        // An emptied series has nothing to preview, so it is disabled and the refresh below is
        // skipped.
        disableBatchExposure(quint32(i));
        return;
    }
    m_arrSeriesWidgets[i]->RefreshExposureSeries(true);
    startPreviewCalculation(i, -1, true);
}
