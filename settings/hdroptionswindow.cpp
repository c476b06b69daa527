// Construction of the settings window: the frame, the five pages with every
// control, the tab widget, the button row, and the start-up sequence that
// resets every control, creates "options.ini" on the first start, reads it
// and applies it.
#include "hdroptionswindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdrslider.h"
#include "options.h"

// Builds the settings window: small helpers make pages, groups, labels and gaps, and one builder
// per page fills the member pointers that the window's slots work with. Starting values are set
// before the matching signals are connected, so building a control raises no change slot; later
// edits, by the user or by code, reach slots such as anythingChanged. The constructor runs the
// page builders before the tab builder, publishes the window through g_pOptionsWindow and
// PostProcessingServices, and loads the settings last. The limit for the undo reserve comes from
// the disk that holds the user folder, asked through a replaceable query.
HDROptionsWindow* g_pOptionsWindow = nullptr;

// Runs parallel to LOCALE_NAMES: the same index must mean the same language in both, for example 1
// for en_GB and "English GB". A new language needs an entry at the same place in each array and a
// larger kLocaleCount.
const char* const HDROptionsWindow::LOCALES[kLocaleCount] = {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES"};
// QT_TRANSLATE_NOOP only marks the texts for the translation tools and leaves them as they are.
// They are translated when the language box is filled, since no translator can be installed yet
// when this array is initialised.
const char* const HDROptionsWindow::LOCALE_NAMES[kLocaleCount] = {
    QT_TRANSLATE_NOOP("HDROptionsWindow", "Deutsch"),    QT_TRANSLATE_NOOP("HDROptionsWindow", "English GB"),
    QT_TRANSLATE_NOOP("HDROptionsWindow", "English US"), QT_TRANSLATE_NOOP("HDROptionsWindow", "French"),
    QT_TRANSLATE_NOOP("HDROptionsWindow", "Italian"),    QT_TRANSLATE_NOOP("HDROptionsWindow", "Espanol")};
// Ascending values, one for each of the kSampleRateCount sampling buttons on the calculation page.
// An entry added here needs a button name in BuildCalculationPage too, because both arrays are
// sized by the same constant.
const float HDROptionsWindow::kSampleRates[kSampleRateCount] = {0.45f, 0.65f, 1.0f, 1.7f, 2.5f, 3.9f};

namespace {
// Width in pixels shared by the pages and the group boxes in them, so the boxes of different tabs
// line up.
constexpr int kPageWidth = 798;

// One pointer for the whole program, not one per window. While it is null, QueryDiskSpace asks the
// MP_UI function instead.
HDROptionsWindow::DiskSpaceQuery s_diskSpaceQuery = nullptr;

// MinimumExpanding makes `width` the smallest size of the gap and lets it take up spare room in
// the row, while its height stays at one pixel. The item has no parent; the layout it is added to
// takes ownership.
QSpacerItem* NewExpandingGap(int width)
{
    return new QSpacerItem(width, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

// Passing the group to the layout's constructor installs the layout on it, so a group handed in
// here must not have one yet. The small top and bottom margins keep groups with a single row flat.
QVBoxLayout* NewRowGroupLayout(QGroupBox* group)
{
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(12, 1, 12, 1);
    return layout;
}

// A width of 0 or less leaves the label at its natural size, as for the restart notice beside the
// language box. Equal fixed widths in neighbouring rows form a column, and an empty text with a
// width serves as a spacer.
QLabel* NewLabel(QWidget* parent, const QString& text, int width)
{
    auto* label = new QLabel(text, parent);
    if (width > 0) label->setFixedWidth(width);
    return label;
}
}  // namespace

// Takes effect at the next query. The upper limit of the undo reserve is read while the window is
// being built, so a replacement has to be set before construction to influence it; passing null
// brings the MP_UI query back.
void HDROptionsWindow::SetDiskSpaceQuery(DiskSpaceQuery query) { s_diskSpaceQuery = query; }

namespace {
// Delivers the total size in GB of the disk with the user folder. The result is preset to -1, so a
// query that leaves it untouched is seen as "unknown" by the callers, which test for a total above
// 0.
void QueryDiskSpace(double* total)
{
    // Both queries also report the free space and need a place for it; the callers here work with
    // the total alone.
    double free = -1.0;
    *total = -1.0;
    // The queries take a plain C string in the file system's encoding. The byte array is kept in a
    // variable because constData() points into it and must stay valid during the call.
    const QByteArray path = QFile::encodeName(HDROptionsWindow::UserFolder());
    if (s_diskSpaceQuery)
        s_diskSpaceQuery(path.constData(), total, &free);
    else
        MP_UI_GetDiskSpaceInformationInGB(path.constData(), total, &free);
}
}  // namespace

// Ends in a slash so that a file name can be appended directly, as OptionsIniPath does.
QString HDROptionsWindow::UserFolder() { return QDir::homePath() + "/" + "HDR" + " Quorbel" + " 4 Pro" + "/"; }

QString HDROptionsWindow::OptionsIniPath() { return UserFolder() + "options.ini"; }

// The key is looked up at run time, so a text without a translation appears as the bare key. The
// tags make Qt treat the tip as rich text, which wraps long lines instead of showing one very wide
// line.
QString HDROptionsWindow::Tooltip(const char* key) const { return "<H3><p>" + tr(key) + "</p></H3><p></p>"; }

// Returns a page without a parent and hands its column layout back through `layout` for the groups
// to be added. The page gets its owner only when BuildTabsAndButtons puts it into the tab widget.
QWidget* HDROptionsWindow::NewPage(const QString& objectName, QVBoxLayout** layout)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout;
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(20);
    // SetFixedSize ties the page to the size its contents ask for, so it follows when groups are
    // added or hidden and cannot be stretched by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
    page->setLayout(column);
    page->layout()->setSizeConstraint(QLayout::SetFixedSize);
    page->setFixedWidth(kPageWidth);
    page->setObjectName(objectName);
    *layout = column;
    return page;
}

// Appends the group to the page's column, so the order of the calls is the order on screen. The
// group comes back without a layout, and each caller installs the one it needs.
QGroupBox* HDROptionsWindow::NewGroup(QWidget* page, QVBoxLayout* pageLayout, const QString& title)
{
    auto* group = new QGroupBox(title, page);
    group->setFixedWidth(kPageWidth);
    pageLayout->addWidget(group);
    return group;
}

// Gives the picture fields of the calculation page one common look. With the 2 pixel border on
// each side, a label of 101 x 101 leaves 97 x 97 pixels for its picture.
void HDROptionsWindow::StylePreviewLabel(QLabel* label) const
{
    // arg() replaces every %1 at once, which gives the grey rgb(46,46,46). The colour code in the
    // string is no colour that Qt knows, so the text has to pass through ReplaceStyleCodes before
    // it is used as a style sheet.
    const QString style =
        QString("border-style: inset; border-width: 2px; border-color: #STYLE_BORDERCOLOR; background: rgb(%1,%1,%1);")
            .arg(46);
    label->setStyleSheet(GUI::ReplaceStyleCodes(style, GUI::kAllStyleGroups));
    // The picture is centred and, with scaling off, drawn at its own size, so a pixmap larger than
    // the inner area would be cut off rather than shrunk.
    label->setAlignment(Qt::AlignCenter);
    label->setScaledContents(false);
}

// The order of the steps matters: controls first, then the public pointers, then the values. The
// later steps work on members that the builders have filled.
HDROptionsWindow::HDROptionsWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowIcon(QIcon::fromTheme("properties", QIcon()));
    setWindowTitle(tr("Einstellungen"));

    m_pMainColumn = new QVBoxLayout;
    // The column has to be in the main layout before setAlignment, which looks for it among the
    // layout's items and changes nothing when it is not there.
    m_pMainLayout->addLayout(m_pMainColumn);
    m_pMainLayout->setAlignment(m_pMainColumn, Qt::AlignTop | Qt::AlignHCenter);

    BuildProgramPage();
    BuildExportPage();
    BuildCalculationPage();
    BuildFileFormatPage();
    BuildAutomaticsPage();
    // Comes after the five page builders, because it puts their page pointers into the tab widget.
    BuildTabsAndButtons();

    // The groups of one column share the folder group's width.
    const int width = m_pPathsGroup->width();
    // These groups are created by different builders, so the loop can run only after all of them
    // have finished.
    for (QGroupBox* group : {m_pLanguageGroup, m_pOpenCLGroup, m_pQualityGroup, m_pHdrGroup, m_pLuminanceGroup})
        group->setFixedWidth(width);

    // Published only now, so that code reaching the window through either pointer finds every
    // control created. The destructor takes both back.
    g_pOptionsWindow = this;
    PostProcessingServices::SetOptions(this);

    // Five calls with one flag each go through all five parts in turn. They run before the options
    // file is read, so a setting that the file does not supply can keep its default.
    defaultClickedSelective(true, false, false, false, false);
    defaultClickedSelective(false, true, false, false, false);
    defaultClickedSelective(false, false, true, false, false);
    defaultClickedSelective(false, false, false, true, false);
    defaultClickedSelective(false, false, false, false, true);

    // On a first start the controls hold the defaults at this point, and applying them creates the
    // file that FromSettings is to read. With an existing file this step is skipped, as it would
    // replace the user's values by defaults.
    if (!QFile::exists(OptionsIniPath())) applyClicked();
    FromSettings();
    // Applies what was just loaded. On a first start this is the second apply, after the one that
    // created the file.
    applyClicked();

    // Puts the keyboard focus on OK instead of the first control in the tab order, so typing right
    // after opening does not land in a field.
    m_pOkButton->setFocus(Qt::OtherFocusReason);
    CreateInfoArea();
}

// Withdraws the two global pointers, but only where they still point to this window; a window
// registered later keeps its entry. Child widgets are left to Qt's parent ownership.
HDROptionsWindow::~HDROptionsWindow()
{
    // The cast yields the address of the service part inside this object, which can differ from
    // the address of the window itself. The comparison needs that part, since the service refers
    // to it.
    if (&PostProcessingServices::Options() == static_cast<IPostProcessingOptionsService*>(this))
        PostProcessingServices::SetOptions(nullptr);
    if (g_pOptionsWindow == this) g_pOptionsWindow = nullptr;
    // The only member freed by hand. It was allocated as an array, hence delete[], and a null
    // pointer is fine here.
    delete[] m_pColorCircle;
}

// ---- "Programm" ------------------------------------------------------------------------------------

void HDROptionsWindow::BuildProgramPage()
{
    // Filled by NewPage and used below by each NewGroup call, so the numbered blocks appear on the
    // page in the order in which they are written.
    QVBoxLayout* pageLayout = nullptr;
    m_pProgramPage = NewPage("properties_program", &pageLayout);
    QWidget* page = m_pProgramPage;

    // 1. default folders
    m_pPathsGroup = NewGroup(page, pageLayout, tr("Standardpfade"));
    {
        auto* outer = new QHBoxLayout(m_pPathsGroup);
        outer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        outer->setSizeConstraint(QLayout::SetFixedSize);
        auto* column = new QVBoxLayout;
        column->setSpacing(6);
        outer->addLayout(column);
        // Blank room to the right of the rows. Together with the fixed-size constraint it belongs
        // to the width the layout asks for, so the rows do not spread across the group.
        outer->addSpacing(100);
        // The position in this list is the path index shared by the label, edit and button arrays,
        // so 0 is the project folder and the last entry the presets folder. Changing the order
        // here changes which folder a field stands for.
        static const char* const kLabels[kPathCount] = {
            QT_TR_NOOP("Projekte"), QT_TR_NOOP("Belichtungsreihen"), QT_TR_NOOP("Einzelbilder"),
            QT_TR_NOOP("Ergebnisbilder"), QT_TR_NOOP("Voreinstellungen")};
        for (int i = 0; i < kPathCount; ++i) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            row->setContentsMargins(0, 0, 0, 0);
            m_pPathLabels[i] = NewLabel(m_pPathsGroup, tr(kLabels[i]), 194);
            m_pPathEdits[i] = new GUI::QLineEditExt(m_pPathsGroup);
            m_pPathEdits[i]->setFixedSize(400, 24);
            // Switches off the standard edit menu on a right click; the keyboard shortcuts for
            // copy and paste still work.
            m_pPathEdits[i]->setContextMenuPolicy(Qt::NoContextMenu);
            m_pPathButtons[i] = new QPushButton("...", m_pPathsGroup);
            m_pPathButtons[i]->setFixedSize(64, 24);
            m_pPathButtons[i]->setFlat(true);
            m_pPathButtons[i]->setToolTip(Tooltip("Pfad auswählen"));
            row->addWidget(m_pPathLabels[i]);
            row->addWidget(m_pPathEdits[i]);
            row->addWidget(m_pPathButtons[i], 0, Qt::AlignRight | Qt::AlignVCenter);
            column->addLayout(row);
            // textChanged also fires when code calls setText, not just for typing, so loading
            // paths into the fields reaches anythingChanged as well.
            connect(m_pPathEdits[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
            // All the path buttons share one slot and the connection carries no index, so the row
            // has to be found from the button that sent the signal.
            connect(m_pPathButtons[i], &QPushButton::clicked, this, &HDROptionsWindow::selectPathClicked);
        }
        // One entry shorter than the path list: the last folder, for the presets, gets no tip on
        // its edit field. The loop below stops one early for the same reason.
        static const char* const kTips[kPathCount - 1] = {"PATH_PROJECTS", "PATH_SERIES", "PATH_SINGLE",
                                                          "PATH_RESULTS"};
        for (int i = 0; i < kPathCount - 1; ++i) m_pPathEdits[i]->setToolTip(Tooltip(kTips[i]));
    }

    // 2. gamma
    {
        QGroupBox* group = NewGroup(page, pageLayout, tr("Gamma Optionen"));
        QVBoxLayout* layout = NewRowGroupLayout(group);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        row->addWidget(NewLabel(group, tr("HDR Gamma-Wert"), 157));
        m_pGammaSpinBox = new QDoubleSpinBox(group);
        m_pGammaSpinBox->setFixedSize(50, 24);
        // The decimals are set first because Qt rounds the range and the value to the number of
        // decimals in force. With one decimal, the range of 0.1 to 9.9 is reached in steps of 0.1,
        // and the value can never become 0.
        m_pGammaSpinBox->setDecimals(1);
        m_pGammaSpinBox->setRange(0.1, 9.9);
        m_pGammaSpinBox->setSingleStep(0.1);
        m_pGammaSpinBox->setValue(2.2);
        m_pGammaSpinBox->setAccelerated(true);
        m_pGammaSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pGammaSpinBox->setToolTip(Tooltip("Tooltip HDR Gamma Wert"));
        row->addWidget(m_pGammaSpinBox);
        row->addSpacing(107);
        m_pGammaViewCheckBox = new QCheckBox(tr("HDR-Gamma in der Bildanzeige"), group);
        m_pGammaViewCheckBox->setToolTip(Tooltip("Tooltip HDR Gamma View"));
        row->addWidget(m_pGammaViewCheckBox);
        // Connected after setValue(2.2), so the starting value does not count as a change.
        connect(m_pGammaSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pGammaViewCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    }

    // 3. language
    {
        m_pLanguageGroup = NewGroup(page, pageLayout, tr("Sprache"));
        QVBoxLayout* layout = NewRowGroupLayout(m_pLanguageGroup);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        row->addWidget(NewLabel(m_pLanguageGroup, tr("Anzeigesprache"), 160));
        m_pLanguageComboBox = new GUI::CComboBox(m_pLanguageGroup);
        m_pLanguageComboBox->setFixedWidth(150);
        row->addWidget(m_pLanguageComboBox);
        row->addSpacing(10);
        row->addWidget(NewLabel(m_pLanguageGroup, tr("Erfordert einen Neustart des Programms."), 0));
        // Only languages that COptions reports as available get a row. The row number therefore
        // need not match the index in LOCALES: if de_DE is missing, en_GB moves to row 0. The
        // locale code is stored as item data so that a row can still be identified.
        COptions* options = COptions::getInstance();
        for (int j = 0; j < kLocaleCount; ++j) {
            if (options->IsLocaleAvailable(LOCALES[j]))
                m_pLanguageComboBox->addItem(QCoreApplication::translate("HDROptionsWindow", LOCALE_NAMES[j]),
                                             QString(LOCALES[j]));
        }
        // Keeps the box from being empty when no language is available: entry 1, en_GB, is offered
        // without a check, so there is always a row to select.
        if (m_pLanguageComboBox->count() == 0)
            m_pLanguageComboBox->addItem(QCoreApplication::translate("HDROptionsWindow", LOCALE_NAMES[1]),
                                         QString(LOCALES[1]));
        // Selects the row after the list is complete and before the signal is connected, so
        // setting up the language is not taken for a user's change.
        FromLocale();
        connect(m_pLanguageComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    }

    // 4. OpenCL (hidden; its box still carries the setting)
    {
        m_pOpenCLGroup = NewGroup(page, pageLayout, tr("GPU Beschleunigung"));
        QVBoxLayout* layout = NewRowGroupLayout(m_pOpenCLGroup);
        m_pOpenCLCheckBox = new QCheckBox(tr("OpenCL verwenden"), m_pOpenCLGroup);
        m_pOpenCLCheckBox->setToolTip(Tooltip("OpenCL aktivieren/deaktivieren"));
        layout->addWidget(m_pOpenCLCheckBox);
        // Mode 0 alone counts as available. Any other mode greys the box out and adds a note in
        // brackets to the group title, but leaves the check mark as it is, because disabling a box
        // does not uncheck it.
        const bool available = MP_UI_GetCalcForceMode() == 0;
        m_pOpenCLCheckBox->setEnabled(available);
        if (!available) m_pOpenCLGroup->setTitle(m_pOpenCLGroup->title() + " (" + tr("OpenCL nicht verfügbar") + ")");
        // An explicitly hidden widget stays hidden when its page is shown, and the layout gives it
        // no space.
        m_pOpenCLGroup->setVisible(false);
        connect(m_pOpenCLCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    }

    // 5. tool tips
    {
        QGroupBox* group = NewGroup(page, pageLayout, tr("Groupbox ToolTips"));
        auto* layout = new QHBoxLayout(group);
        m_pToolTipsCheckBox = new QCheckBox(tr("ToolTips Aktivieren"), group);
        m_pToolTipsCheckBox->setToolTip(Tooltip("ToolTips aktivieren/deaktivieren"));
        m_pToolTipsCheckBox->setChecked(true);
        layout->addWidget(m_pToolTipsCheckBox);
        connect(m_pToolTipsCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    }

    // 6. project compression
    {
        QGroupBox* group = NewGroup(page, pageLayout, tr("Projekte"));
        QVBoxLayout* layout = NewRowGroupLayout(group);
        layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* row = new QHBoxLayout;
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addLayout(row);
        row->addWidget(NewLabel(group, tr("Kompression"), 157));
        // The captions run from "off" to "high" over the levels 0 to 5, so level 0 means no
        // compression.
        m_pCompressionSlider = new HDRSlider(group, tr("Stufe"), tr("aus"), tr("hoch"), " ", 0, 5, 1, 1, true,
                                             "stop:0 #2f2f2f, stop:0.5 #7f7f7f, stop:1 #dfdfdf", false);
        m_pCompressionSlider->SetCenterValueInt(2);
        m_pCompressionSlider->setFixedWidth(220);
        // The starting level is set before the connect below, so CompressionLevelChanged does not
        // run while the page is still incomplete.
        m_pCompressionSlider->SetValueInt(1);
        m_pCompressionSlider->setToolTip(Tooltip("Tooltip Projektkompression"));
        row->addWidget(m_pCompressionSlider);
        row->addSpacing(107);
        connect(m_pCompressionSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::CompressionLevelChanged);
    }

    // 7. undo
    {
        QGroupBox* group = NewGroup(page, pageLayout, tr("Undo"));
        QVBoxLayout* layout = NewRowGroupLayout(group);
        layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* row1 = new QHBoxLayout;
        row1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addLayout(row1);
        row1->addWidget(NewLabel(group, tr("Undo-Speicherung"), 157));
        m_pUndoSaveCheckBox = new QCheckBox(tr("Undo Stufen in Projekten speichern"), group);
        m_pUndoSaveCheckBox->setToolTip(Tooltip("Tooltip Undo in Projekten speichern"));
        m_pUndoSaveCheckBox->setChecked(true);
        row1->addWidget(m_pUndoSaveCheckBox);
        row1->addSpacing(107);
        // clicked fires for user actions only. Setting the box from code, as when settings are
        // loaded, does not call UndoSaveChanged; whatever that slot keeps in step must then be
        // updated separately.
        connect(m_pUndoSaveCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::UndoSaveChanged);

        auto* row2 = new QHBoxLayout;
        row2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addLayout(row2);
        // An empty label as wide as the caption above, which lines the second row up with the
        // check box of the first.
        row2->addWidget(NewLabel(group, QString(), 157));
        row2->addWidget(NewLabel(group, tr("maximale Undo-Stufen"), 152));
        m_pUndoMaxAmount = new GUI::CComboBox(group);
        m_pUndoMaxAmount->setFixedWidth(115);
        // The rows carry no item data, so a choice is known by its row number or its text. The
        // texts pass through tr(), and the last one changes with the language, which leaves the
        // row number as the stable key.
        for (const char* item : {"1", "5", "10", "20", "50", QT_TR_NOOP("beliebig")}) m_pUndoMaxAmount->addItem(tr(item));
        // Row 5 is the last entry, "any number". An item inserted before it would make this index
        // point elsewhere.
        m_pUndoMaxAmount->setCurrentIndex(5);
        m_pUndoMaxAmount->setToolTip(Tooltip("tooltip m_pUndoMaxAmount"));
        row2->addWidget(m_pUndoMaxAmount);
        row2->addWidget(NewLabel(group, QString(), 20));
        row2->addWidget(NewLabel(group, tr("minimal freier Speicherplatz"), 197));
        m_pUndoSafetyMemSpinBox = new QDoubleSpinBox(group);
        m_pUndoSafetyMemSpinBox->setFixedSize(70, 24);
        m_pUndoSafetyMemSpinBox->setDecimals(0);
        m_pUndoSafetyMemSpinBox->setSuffix(tr(" GB"));
        m_pUndoSafetyMemSpinBox->setSingleStep(1);
        m_pUndoSafetyMemSpinBox->setAccelerated(true);
        m_pUndoSafetyMemSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pUndoSafetyMemSpinBox->setToolTip(Tooltip("Tooltip UndoSafetySpeicherplatz"));
        // Stays at -1 when the disk cannot be queried, which the next lines turn into the smallest
        // valid range.
        double total = -1.0;
        QueryDiskSpace(&total);
        // Whole gigabytes only, cut and not rounded, so the limit never exceeds the disk. A total
        // of 476.9 gives the range 1 to 476; a total of 0.5 or a failed query gives 0, raised to
        // 1, so the box is fixed at 1 GB and the range never turns upside down.
        const double top = total > 0.0 ? std::trunc(total) : 0.0;
        m_pUndoSafetyMemSpinBox->setRange(1.0, top < 1.0 ? 1.0 : top);
        row2->addWidget(m_pUndoSafetyMemSpinBox);
        connect(m_pUndoMaxAmount, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pUndoSafetyMemSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
    }

    // 8. preview size
    {
        QGroupBox* group = NewGroup(page, pageLayout, tr("Groupbox Previewgröße"));
        QVBoxLayout* layout = NewRowGroupLayout(group);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        row->addWidget(NewLabel(group, tr("Previewgröße"), 157));
        m_pPreview11Button = new QPushButton(tr("1:1 Pixel"), group);
        m_pPreviewFastButton = new QPushButton(tr("schnell"), group);
        m_pPreview11Button->setToolTip(Tooltip("Tooltip 1:1 Pixel"));
        m_pPreviewFastButton->setToolTip(Tooltip("Tooltip Schnell"));
        // Checkable push buttons without a button group do not release each other in Qt, so
        // keeping one of the two pressed is a matter for the click handling. Both buttons report
        // to the same slot.
        for (QPushButton* b : {m_pPreview11Button, m_pPreviewFastButton}) {
            b->setCheckable(true);
            b->setFixedSize(120, 18);
            row->addWidget(b);
            connect(b, &QPushButton::clicked, this, &HDROptionsWindow::previewSizeClicked);
        }
        row->addSpacing(30);
        row->addWidget(NewLabel(group, QString(), 0));
        m_pPreviewSizeSpinBox = new QDoubleSpinBox(group);
        m_pPreviewSizeSpinBox->setFixedSize(150, 24);
        m_pPreviewSizeSpinBox->setDecimals(2);
        m_pPreviewSizeSpinBox->setSuffix(" " + tr("Megapixel"));
        // The limits also hold for values set from code: 3.0 becomes 2.5 and 0.1 becomes 0.3, so a
        // stored value outside the range is corrected on loading.
        m_pPreviewSizeSpinBox->setRange(0.3, 2.5);
        m_pPreviewSizeSpinBox->setSingleStep(0.1);
        m_pPreviewSizeSpinBox->setValue(1.0);
        m_pPreviewSizeSpinBox->setAccelerated(true);
        m_pPreviewSizeSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pPreviewSizeSpinBox->setToolTip(Tooltip("Tooltip HDR Preview Size"));
        row->addWidget(m_pPreviewSizeSpinBox);
        connect(m_pPreviewSizeSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
    }
}

// ---- "Export" ---------------------------------------------------------------------------------------

void HDROptionsWindow::BuildExportPage()
{
    // The defaults are set along the way, and the controls of the first two rows are connected at
    // the very end, so filling them raises no signals.
    QVBoxLayout* pageLayout = nullptr;
    m_pExportPage = NewPage("properties_program", &pageLayout);
    QGroupBox* group = NewGroup(m_pExportPage, pageLayout, tr("Externe Programme"));
    auto* outer = new QHBoxLayout(group);
    outer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* column = new QVBoxLayout;
    outer->addLayout(column);
    outer->addSpacing(100);

    auto* row1 = new QHBoxLayout;
    row1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row1->addWidget(NewLabel(group, tr("Exportformat:"), 208));
    m_pExportFormatComboBox = new GUI::CComboBox(group);
    m_pExportFormatComboBox->setFixedWidth(155);
    // The extension stored with each row also tells the bit depth: ".tif" stands for 8 bits and
    // ".tiff" for 16 bits. The two must not be treated as spellings of the same format.
    m_pExportFormatComboBox->addItem(QIcon(), tr("TIF 8-Bit (*.tif)"), QString(".tif"));
    m_pExportFormatComboBox->addItem(QIcon(), tr("Jpeg 8-Bit (*.jpg)"), QString(".jpg"));
    m_pExportFormatComboBox->addItem(QIcon(), tr("TIFF 16-Bit (*.tiff)"), QString(".tiff"));
    // Row 2 is the 16-bit TIFF. Adding the first item had already selected row 0, so the default
    // has to be chosen once the list is filled.
    m_pExportFormatComboBox->setCurrentIndex(2);
    m_pExportFormatComboBox->setToolTip(Tooltip("tooltip Exportformat"));
    row1->addWidget(m_pExportFormatComboBox);
    row1->addItem(NewExpandingGap(1));
    m_pUseOriginalPathCheckBox = new QCheckBox(tr("Exportdateien im Originalpfad speichern"), group);
    m_pUseOriginalPathCheckBox->setChecked(true);
    m_pUseOriginalPathCheckBox->setToolTip(Tooltip("Tooltip im Originalpfad speichern"));
    row1->addWidget(m_pUseOriginalPathCheckBox);
    column->addLayout(row1);
    column->addSpacing(10);

    auto* row2 = new QHBoxLayout;
    row2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pPrefixLabel = NewLabel(group, tr("Datei-Prefix:"), 90);
    m_pPrefixEdit = new GUI::QLineEditExt(group);
    m_pPrefixEdit->setFixedSize(110, 24);
    m_pPrefixEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPrefixEdit->setToolTip(Tooltip("Prefix eingeben"));
    m_pSuffixLabel = NewLabel(group, tr("Datei-Suffix:"), 90);
    m_pSuffixEdit = new GUI::QLineEditExt(group);
    m_pSuffixEdit->setFixedSize(110, 24);
    m_pSuffixEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSuffixEdit->setToolTip(Tooltip("Suffix eingeben"));
    m_pSuffixEdit->setText("HDR quorbel");
    // Created without a text, so it stays blank until other code fills it. The fixed width keeps
    // the row from shifting as the text grows or shrinks.
    m_pExampleNameLabel = new QLabel(group);
    m_pExampleNameLabel->setFixedWidth(210);
    row2->addWidget(m_pPrefixLabel);
    row2->addWidget(m_pPrefixEdit);
    row2->addSpacing(20);
    row2->addWidget(m_pSuffixLabel);
    row2->addWidget(m_pSuffixEdit);
    row2->addSpacing(20);
    row2->addWidget(m_pExampleNameLabel);
    column->addLayout(row2);
    column->addSpacing(10);

    static const char* const kNames[kExternalCount] = {
        QT_TR_NOOP("Bildbearbeiter"), QT_TR_NOOP("Bildbearbeiter CS6"), QT_TR_NOOP("Bildbearbeiter LR4"),
        QT_TR_NOOP("Bildbearbeiter ELE11")};
    // The names are filled before the rows are built, because each check box takes its caption
    // from this array. The index is the same for name, check box, edit field and button.
    for (int i = 0; i < kExternalCount; ++i) m_asExternalNames[i] = tr(kNames[i]);
    auto* editors = new QVBoxLayout;
    editors->setSpacing(0);
    column->addLayout(editors);
    for (int i = 0; i < kExternalCount; ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->setContentsMargins(0, 0, 0, 0);
        m_pExternalCheckBoxes[i] = new QCheckBox(m_asExternalNames[i], group);
        m_pExternalCheckBoxes[i]->setFixedWidth(204);
        m_pExternalEdits[i] = new GUI::QLineEditExt(group);
        m_pExternalEdits[i]->setFixedSize(400, 24);
        m_pExternalEdits[i]->setContextMenuPolicy(Qt::NoContextMenu);
        m_pExternalButtons[i] = new QPushButton("...", group);
        m_pExternalButtons[i]->setFixedSize(64, 24);
        m_pExternalButtons[i]->setFlat(false);
        m_pExternalButtons[i]->setToolTip(Tooltip("Programm auswählen"));
        row->addWidget(m_pExternalCheckBoxes[i]);
        row->addWidget(m_pExternalEdits[i]);
        row->addWidget(m_pExternalButtons[i], 0, Qt::AlignRight | Qt::AlignVCenter);
        editors->addLayout(row);
        // Uses clicked, so checking a box from code does not start the slot, whereas the edit
        // field below reports changes made by code as well.
        connect(m_pExternalCheckBoxes[i], &QCheckBox::clicked, this, &HDROptionsWindow::selectExternalCheckboxClicked);
        connect(m_pExternalEdits[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pExternalButtons[i], &QPushButton::clicked, this, &HDROptionsWindow::selectExternalClicked);
    }
    m_pExternalEdits[0]->setToolTip(Tooltip("EXTERNAL_EDITOR"));

    // Placed after the default format and suffix have been set, so these do not reach
    // anythingChanged.
    connect(m_pExportFormatComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    connect(m_pUseOriginalPathCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::anythingChanged);
    connect(m_pPrefixEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
    connect(m_pSuffixEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
}

// ---- "Berechnung" -----------------------------------------------------------------------------------

void HDROptionsWindow::BuildCalculationPage()
{
    // Many controls here are created with the page as parent. Adding them to a layout moves them
    // into the widget that owns the layout, so they end up inside their group box, and hiding the
    // group hides them too.
    QVBoxLayout* pageLayout = nullptr;
    m_pCalcPage = NewPage("properties_calc", &pageLayout);
    QWidget* page = m_pCalcPage;

    // Quality: the two kernel sliders, the kernel preview and the sample rates.
    m_pQualityGroup = NewGroup(page, pageLayout, tr("Qualität"));
    {
        auto* outer = new QHBoxLayout(m_pQualityGroup);
        outer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        outer->setSizeConstraint(QLayout::SetFixedSize);
        auto* column = new QVBoxLayout;
        outer->addLayout(column);
        outer->addSpacing(131);
        auto* warning = new QLabel(tr("Warnung CalcOptions"), page);
        warning->setAlignment(Qt::AlignLeft);
        column->addWidget(warning);
        auto* gap = new QLabel(" ", page);
        gap->setFixedSize(10, 6);
        column->addWidget(gap);
        auto* row = new QHBoxLayout;
        column->addLayout(row);
        auto* sliders = new QVBoxLayout;
        row->addLayout(sliders);
        // The range starts at 1, not 0, so a quality of zero cannot be chosen. It goes up to 200
        // percent, twice the value handed over as the centre.
        m_pQualitySlider = new HDRSlider(page, tr("Berechnungsqualität"), tr("minimal"), tr("maximal"), "%", 1, 200,
                                         5, 1, true, "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
        m_pQualitySlider->SetCenterValueInt(100);
        m_pQualitySlider->setFixedWidth(320);
        m_pQualitySlider->setToolTip(Tooltip("m_pQualitySlider"));
        m_pSuperquadricSlider = new HDRSlider(page, tr("Superquadrik"), tr("klein"), tr("groß"), "%", 1, 100, 5, 1,
                                              true, "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
        m_pSuperquadricSlider->SetCenterValueInt(50);
        m_pSuperquadricSlider->setFixedWidth(320);
        m_pSuperquadricSlider->setToolTip(Tooltip("m_pSuperquadricSlider"));
        sliders->addWidget(m_pQualitySlider);
        sliders->addWidget(m_pSuperquadricSlider);
        row->addSpacing(10);
        m_pQualityLabel = new QLabel(page);
        m_pQualityLabel->setFixedSize(101, 101);
        m_pQualityLabel->setToolTip(Tooltip("m_pQualityLabel"));
        StylePreviewLabel(m_pQualityLabel);
        row->addWidget(m_pQualityLabel);
        row->addSpacing(10);
        auto* rates = new QVBoxLayout;
        rates->setSpacing(13);
        row->addLayout(rates);
        auto* rateLabel = new QLabel(tr("Abtastrate"), page);
        rateLabel->setFixedSize(160, 18);
        rateLabel->setAlignment(Qt::AlignTop);
        rates->addWidget(rateLabel);
        // The position in this list is the index into m_pSampleRateButtons, from the lowest rate
        // to the highest. It has the same length as kSampleRates.
        static const char* const kRateNames[kSampleRateCount] = {QT_TR_NOOP("niedrig"), QT_TR_NOOP("normal"),
                                                                 QT_TR_NOOP("hoch"),    QT_TR_NOOP("ultra"),
                                                                 QT_TR_NOOP("extrem"),  QT_TR_NOOP("ultimativ")};
        for (int i = 0; i < kSampleRateCount; ++i) {
            // Each button can stay pressed on its own, since no button group ties them together;
            // the shared slot is told about a click but gets no index.
            auto* b = new QPushButton(tr(kRateNames[i]), this);
            b->setCheckable(true);
            b->setFixedSize(181, 18);
            b->setToolTip(Tooltip("Tooltip Abtastrate low"));
            // The last two rates are built but hidden. They still fill their places in the array,
            // so a loop over all the buttons finds no null pointer, and a stored high rate still
            // has its button.
            if (i >= 4) {
                b->setFlat(true);
                b->setVisible(false);
            }
            rates->addWidget(b, 0, Qt::AlignLeft);
            m_pSampleRateButtons[i] = b;
            connect(b, &QPushButton::clicked, this, &HDROptionsWindow::sampleRateClicked);
        }
        // Both sliders lead to the same slot, so a change to either one is handled in the same
        // way.
        connect(m_pQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
        connect(m_pSuperquadricSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
    }

    // HDR options: smoothing mode and exposure curve.
    m_pHdrGroup = NewGroup(page, pageLayout, tr("HDR Optionen"));
    {
        auto* layout = new QVBoxLayout(m_pHdrGroup);
        layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* row = new QHBoxLayout;
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addLayout(row);
        row->addWidget(NewLabel(page, tr("Glättungsmodus"), 160));
        m_pBlurModeComboBox = new GUI::CComboBox(page);
        m_pBlurModeComboBox->setFixedWidth(150);
        static const char* const kModes[4] = {QT_TR_NOOP("Linear"), QT_TR_NOOP("Bilinear"), QT_TR_NOOP("Trilinear"),
                                              QT_TR_NOOP("Quadlinear")};
        // Each row stores its own index as data, so row number and data agree here, unlike in the
        // luminance presets further down.
        for (int i = 0; i < 4; ++i) m_pBlurModeComboBox->addItem(QIcon(), tr(kModes[i]), i);
        m_pBlurModeComboBox->setToolTip(Tooltip("m_pBlurModeComboBox"));
        row->addWidget(m_pBlurModeComboBox);
        layout->addSpacing(5);
        // A widget one pixel high serves as a separator. A plain QWidget does not paint a style
        // sheet border by itself; the WA_StyledBackground attribute makes Qt draw it.
        auto* line = new QWidget(this);
        line->setAttribute(Qt::WA_StyledBackground);
        line->setFixedHeight(1);
        line->setStyleSheet(GUI::ReplaceStyleCodes("border: 1px solid #STYLE_BORDERCOLOR+3;", GUI::kAllStyleGroups));
        layout->addWidget(line);
        layout->addSpacing(5);
        auto* curveRow = new QHBoxLayout;
        layout->addLayout(curveRow);
        // Runs from -100 to 100 with 0 as the neutral middle between dark and bright, so its value
        // is signed, unlike those of the other sliders on this page.
        m_pOptimizeSlider = new HDRSlider(page, tr("Belichtungskurve"), tr("dunkel"), tr("hell"), "%", -100, 100, 5,
                                          1, true, "stop:0 #0f0f0f, stop:1 #efefef", false);
        m_pOptimizeSlider->SetCenterValueInt(0);
        m_pOptimizeSlider->setFixedWidth(320);
        m_pOptimizeSlider->setToolTip(Tooltip("m_pOptimizeSlider"));
        curveRow->addWidget(m_pOptimizeSlider);
        curveRow->addSpacing(10);
        m_pOptimizeLabel = new QLabel(page);
        m_pOptimizeLabel->setFixedSize(101, 51);
        m_pOptimizeLabel->setToolTip(Tooltip("m_pOptimizeLabel"));
        StylePreviewLabel(m_pOptimizeLabel);
        curveRow->addWidget(m_pOptimizeLabel);
        connect(m_pBlurModeComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pOptimizeSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::optimizeChanged);
    }

    // Tone-mapping iterations (hidden, never stored).
    m_pTM3dGroup = NewGroup(page, pageLayout, tr("Tonemapping Optionen"));
    {
        auto* layout = new QVBoxLayout(m_pTM3dGroup);
        m_pTM3dRSlider = new HDRSlider(page, tr("Iterationen"), tr("keine"), tr("maximal"), " ", 0, 20, 1, 1, true,
                                       "stop:0 #1f1f1f, stop:1 #dfdfdf", false);
        m_pTM3dRSlider->SetCenterValueInt(0);
        m_pTM3dRSlider->setFixedWidth(320);
        m_pTM3dRSlider->setToolTip(Tooltip("Tooltip Options m_pTM3dRSlider"));
        layout->addWidget(m_pTM3dRSlider);
        // Hides the whole group while the slider exists and stays connected, so code that uses the
        // member still finds a valid object.
        m_pTM3dGroup->setVisible(false);
        connect(m_pTM3dRSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::TM3dChanged);
    }

    // Luminance conversion.
    m_pLuminanceGroup = NewGroup(page, pageLayout, tr("Luminanzkonvertierung"));
    {
        auto* layout = new QVBoxLayout(m_pLuminanceGroup);
        auto* row1 = new QHBoxLayout;
        row1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addLayout(row1);
        // This box and the next one are hidden one by one, not with their group, because the rest
        // of the luminance group stays visible.
        m_pLuminanceAutoCheckBox = new QCheckBox(tr("SCA (Smart Colorspace Adaption) verwenden"), page);
        m_pLuminanceAutoCheckBox->setVisible(false);
        m_pLuminanceAutoCheckBox->setToolTip(Tooltip("Tooltip SCA (Smart Colorspace Adaption) verwenden"));
        m_pLuminancePerPixelCheckBox = new QCheckBox(tr("Supersampling (erhöhte Berechnungszeit)"), page);
        m_pLuminancePerPixelCheckBox->setVisible(false);
        m_pLuminancePerPixelCheckBox->setToolTip(Tooltip("Tooltip Supersampling"));
        row1->addWidget(m_pLuminanceAutoCheckBox);
        row1->addWidget(m_pLuminancePerPixelCheckBox);

        auto* row2 = new QHBoxLayout;
        row2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addLayout(row2);
        row2->addWidget(NewLabel(page, tr("Voreinstellungen"), 160));
        m_pLuminancePresetsComboBox = new GUI::CComboBox(page);
        m_pLuminancePresetsComboBox->setFixedWidth(150);
        // The stored number is not the row: HDTV is in row 3 but carries 2, and SDTV is in row 2
        // but carries 3. Code must go by the item data, with -1 marking the user's own mix. Row 0
        // is current as soon as it is added.
        m_pLuminancePresetsComboBox->addItem(QIcon(), tr("Benutzer"), -1);
        m_pLuminancePresetsComboBox->addItem(QIcon(), tr("Linear"), 1);
        m_pLuminancePresetsComboBox->addItem(QIcon(), tr("SDTV"), 3);
        m_pLuminancePresetsComboBox->addItem(QIcon(), tr("HDTV"), 2);
        m_pLuminancePresetsComboBox->setToolTip(Tooltip("m_pLuminancePresetsComboBox"));
        row2->addWidget(m_pLuminancePresetsComboBox);

        auto* row3 = new QHBoxLayout;
        row3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addLayout(row3);
        auto* sliders = new QVBoxLayout;
        row3->addLayout(sliders);
        // Describes one colour slider, with the address of the member that is to receive it. This
        // lets one loop build all three with the same settings.
        struct SColourSlider {
            HDRSlider** member;
            const char* name;
            const char* stops;
            const char* tip;
        };
        const SColourSlider colours[3] = {
            {&m_pLuminanceRSlider, QT_TR_NOOP("Rot"), "stop:0 #080000, stop:1 #f80000", "m_pLuminanceRSlider"},
            {&m_pLuminanceGSlider, QT_TR_NOOP("Grün"), "stop:0 #000800, stop:1 #00f800", "m_pLuminanceGSlider"},
            {&m_pLuminanceBSlider, QT_TR_NOOP("Blau"), "stop:0 #000008, stop:1 #0000f8", "m_pLuminanceBSlider"}};
        // Each slider is stored in its member and fully set up before it is connected. The slot is
        // therefore not entered from here while the sliders of later rounds and the preview labels
        // do not exist yet.
        for (const SColourSlider& c : colours) {
            auto* s = new HDRSlider(page, tr(c.name), QString(), QString(), "%", 0, 100, 5, 1, true, c.stops, false);
            s->SetCenterValueInt(50);
            s->setFixedWidth(320);
            s->setToolTip(Tooltip(c.tip));
            sliders->addWidget(s);
            *c.member = s;
            connect(s, &HDRSlider::valueUpdated, this, &HDROptionsWindow::luminanceSliderUpdated);
        }
        row3->addSpacing(10);
        m_pLuminanceColorLabel = new QLabel(page);
        m_pLuminanceColorLabel->setFixedSize(101, 101);
        m_pLuminanceColorLabel->setToolTip(Tooltip("m_pLuminanceColorLabel"));
        StylePreviewLabel(m_pLuminanceColorLabel);
        row3->addWidget(m_pLuminanceColorLabel);
        row3->addSpacing(10);
        // The arrow between the colour field and the grey field. Without a theme icon the pixmap
        // is empty and the label blank, but its fixed size keeps the distance between the two
        // fields.
        m_pLuminanceArrowLabel = new QLabel(page);
        m_pLuminanceArrowLabel->setPixmap(
            QIcon::fromTheme("PfeilRechts", QIcon()).pixmap(QSize(32, 16), QIcon::Normal, QIcon::Off));
        m_pLuminanceArrowLabel->setFixedSize(34, 101);
        m_pLuminanceArrowLabel->setAlignment(Qt::AlignCenter);
        m_pLuminanceArrowLabel->setScaledContents(false);
        row3->addWidget(m_pLuminanceArrowLabel);
        row3->addSpacing(10);
        m_pLuminanceGrayLabel = new QLabel(page);
        // Copies the size of the colour label, which therefore has to be set first. The two fields
        // then stay equal if that size is changed.
        m_pLuminanceGrayLabel->setFixedSize(m_pLuminanceColorLabel->size());
        m_pLuminanceGrayLabel->setToolTip(Tooltip("m_pLuminanceGrayLabel"));
        StylePreviewLabel(m_pLuminanceGrayLabel);
        row3->addWidget(m_pLuminanceGrayLabel);

        // The boxes report clicks by the user only, whereas the preset box below also reports a
        // row selected from code. Code that moves the preset box to match the sliders thus
        // triggers luminancePresetSelected.
        connect(m_pLuminanceAutoCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::luminanceAutoCheckBoxClicked);
        connect(m_pLuminancePerPixelCheckBox, &QCheckBox::clicked, this,
                &HDROptionsWindow::luminanceAutoPerPixelCheckBoxClicked);
        connect(m_pLuminancePresetsComboBox, &QComboBox::currentIndexChanged, this,
                &HDROptionsWindow::luminancePresetSelected);
    }
}

// ---- "Speicherformate" -------------------------------------------------------------------------------

void HDROptionsWindow::BuildFileFormatPage()
{
    // The controls of this page are connected together at the end of the method, after all three
    // groups are complete, so filling the lists does not count as a change.
    QVBoxLayout* pageLayout = nullptr;
    m_pFileFormatPage = NewPage("properties_fileformat", &pageLayout);
    QWidget* page = m_pFileFormatPage;

    QGroupBox* jpg = NewGroup(page, pageLayout, tr("Jpeg"));
    {
        auto* layout = new QVBoxLayout(jpg);
        layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        // The lowest quality offered is 10 percent, which keeps a value of 0 out of reach.
        m_pFFjpgQualitySlider = new HDRSlider(page, tr("Qualität"), tr("kleine Datei"), tr("hoch"), "%", 10, 100, 1, 1,
                                              true, "stop:0 #bf3f3f, stop:1 #3fbf3f", false);
        m_pFFjpgQualitySlider->SetCenterValueInt(95);
        m_pFFjpgQualitySlider->setFixedWidth(250);
        m_pFFjpgQualitySlider->setToolTip(Tooltip("Tooltip jpg qualität"));
        m_pFFjpgOptimizeCheckBox = new QCheckBox(tr("Optimiertes Jpeg"), page);
        m_pFFjpgOptimizeCheckBox->setToolTip(Tooltip("Tooltip Jpeg optimize"));
        m_pFFjpgProgressiveCheckBox = new QCheckBox(tr("Progressive Jpeg speichern"), page);
        m_pFFjpgProgressiveCheckBox->setToolTip(Tooltip("Tooltip Jpeg progressive"));
        row->addWidget(m_pFFjpgQualitySlider);
        row->addItem(NewExpandingGap(10));
        row->addWidget(m_pFFjpgOptimizeCheckBox);
        row->addItem(NewExpandingGap(10));
        row->addWidget(m_pFFjpgProgressiveCheckBox);
        row->addItem(NewExpandingGap(10));
    }
    QGroupBox* tif = NewGroup(page, pageLayout, tr("Tiff"));
    {
        auto* layout = new QVBoxLayout(tif);
        layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        row->addWidget(NewLabel(page, tr("Kompression"), 120));
        m_pFFtifCompressionComboBox = new GUI::CComboBox(page);
        m_pFFtifCompressionComboBox->setFixedWidth(200);
        // Without item data the row number is the key: 0 uncompressed, 1 Packbits, 2 Deflate, 3
        // LZW. A new method belongs at the end, because an insertion in between would change the
        // meaning of the rows after it.
        for (const char* item : {QT_TR_NOOP("nicht komprimiert"), QT_TR_NOOP("Packbits"), QT_TR_NOOP("Deflate"),
                                 QT_TR_NOOP("LZW")})
            m_pFFtifCompressionComboBox->addItem(QIcon(), tr(item));
        m_pFFtifCompressionComboBox->setToolTip(Tooltip("Tooltip Fileformat Tif Compression Type"));
        row->addWidget(m_pFFtifCompressionComboBox);
    }
    QGroupBox* png = NewGroup(page, pageLayout, tr("Png"));
    {
        auto* layout = new QVBoxLayout(png);
        layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        row->addWidget(NewLabel(page, tr("Kompression"), 120));
        m_pFFpngCompressionComboBox = new GUI::CComboBox(page);
        m_pFFpngCompressionComboBox->setFixedWidth(200);
        // Known by row number as well, from 0 for uncompressed to 3 for the strongest compression.
        for (const char* item : {QT_TR_NOOP("nicht komprimiert"), QT_TR_NOOP("png compress schnell"),
                                 QT_TR_NOOP("png compress normal"), QT_TR_NOOP("png compress maximal")})
            m_pFFpngCompressionComboBox->addItem(QIcon(), tr(item));
        m_pFFpngCompressionComboBox->setToolTip(Tooltip("Tooltip Fileformat Png Compression Type"));
        m_pFFpngInterlaceCheckBox = new QCheckBox(tr("Interlaced"), page);
        m_pFFpngInterlaceCheckBox->setToolTip(Tooltip("Tooltip png interlace"));
        row->addWidget(m_pFFpngCompressionComboBox);
        row->addItem(NewExpandingGap(10));
        row->addWidget(m_pFFpngInterlaceCheckBox);
        row->addItem(NewExpandingGap(10));
    }
    m_pFFjpgOptimizeCheckBox->setChecked(false);
    m_pFFjpgProgressiveCheckBox->setChecked(false);
    m_pFFpngInterlaceCheckBox->setChecked(false);
    connect(m_pFFjpgQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::anythingChanged);
    // toggled also fires when code changes a box, so resetting or loading the format options
    // reaches anythingChanged just as a click does.
    for (QCheckBox* c : {m_pFFjpgOptimizeCheckBox, m_pFFjpgProgressiveCheckBox, m_pFFpngInterlaceCheckBox})
        connect(c, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    for (QComboBox* c : {m_pFFtifCompressionComboBox, m_pFFpngCompressionComboBox})
        connect(c, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
}

// ---- "Automatiken" -------------------------------------------------------------------------------------

void HDROptionsWindow::BuildAutomaticsPage()
{
    // Apart from the first block, this page consists of check boxes alone, so a local helper
    // builds its groups from short lists.
    QVBoxLayout* pageLayout = nullptr;
    m_pAutomaticsPage = NewPage("properties_automatics", &pageLayout);
    QWidget* page = m_pAutomaticsPage;

    {
        QGroupBox* group = NewGroup(page, pageLayout, tr("Primäre Anzeige"));
        auto* layout = new QVBoxLayout(group);
        layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        row->addWidget(NewLabel(page, tr("Erste Bildanzeige:"), 150));
        m_pAutoFirstImageComboBox = new GUI::CComboBox(page);
        m_pAutoFirstImageComboBox->setFixedWidth(300);
        // Row 0 is the HDR image and row 1 the tone-mapped view. No data is attached, so the order
        // of these two calls fixes the meaning of the row.
        m_pAutoFirstImageComboBox->addItem(QIcon(), tr("HDR-Bild"));
        m_pAutoFirstImageComboBox->addItem(QIcon(), tr("Tonemapping/Post-Processing"));
        m_pAutoFirstImageComboBox->setToolTip(Tooltip("Tooltip AutoFirstImage ComboBox"));
        row->addWidget(m_pAutoFirstImageComboBox);
        connect(m_pAutoFirstImageComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    }

    // One check box of a group: where to store it, its caption and the key of its tip. The caption
    // is marked with QT_TR_NOOP at the call and translated when the box is created.
    struct SGroupBox {
        QCheckBox** member;
        const char* text;
        const char* tip;
    };
    // Creates a group with its boxes and stores each one through the address in its entry. The
    // lambda captures the page and its layout by reference and is used only within this method, so
    // both outlive it.
    auto addGroup = [&](const QString& title, std::initializer_list<SGroupBox> boxes, bool stacked) {
        QGroupBox* group = NewGroup(page, pageLayout, title);
        auto* layout = new QVBoxLayout(group);
        layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Groups with several boxes are stacked with a gap of 20 pixels directly in the column,
        // while a single box sits in a row layout of its own.
        if (stacked) layout->setSpacing(20);
        for (const SGroupBox& b : boxes) {
            auto* box = new QCheckBox(tr(b.text), page);
            box->setToolTip(Tooltip(b.tip));
            if (stacked) {
                layout->addWidget(box);
            } else {
                auto* row = new QHBoxLayout;
                row->addWidget(box);
                layout->addLayout(row);
            }
            *b.member = box;
            // Connected once the member is set, so a slot started by this box finds its pointer
            // valid. The boxes start unchecked; their values come from the defaults and the
            // options file.
            connect(box, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        }
    };
    addGroup(tr("HDR-Algorithmen"),
             {{&m_pResetHDRAlgorithmCheckBox, QT_TR_NOOP("HDR-Algorithmen zurücksetzen"),
               "Tooltip HDRAlgorithmReset CheckBox"}},
             false);
    addGroup(tr("Sicherheitsabfragen"),
             {{&m_pAutoSafeBoxCheckBox, QT_TR_NOOP("Sicherheitsabfragen immer anzeigen"),
               "Tooltip Sicherheitsabfragen CheckBox"}},
             false);
    // Four boxes in one list, each with its own member, so the automatic undo points can be
    // switched separately. Their order here affects only the display.
    addGroup(tr("automatische Undo-Punkte"),
             {{&m_pAutoUndoRAWCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor der RAW-Entwicklung"),
               "Tooltip AutoUndoRAW CheckBox"},
              {&m_pAutoUndoHDRpaintCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor dem HDR-Painter"),
               "Tooltip AutoUndoHDRpaint CheckBox"},
              {&m_pAutoUndoStencilCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor der Sensorfehlerkorrektur"),
               "Tooltip AutoUndoStencil CheckBox"},
              {&m_pAutoUndoSelectivePaintCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor dem selektiven Zeichnen"),
               "Tooltip AutoUndoSelectivePaint CheckBox"}},
             true);
    addGroup(tr("Bildvorbereitung"),
             {{&m_pAutoRawDevOnImportCheckBox, QT_TR_NOOP("Bildvorbereitung bei Import anzeigen"),
               "Tooltip BildvorbereitungImport CheckBox"}},
             false);
    addGroup(tr("Point of Interest"),
             {{&m_pAutoPOIFullsizeCheckBox, QT_TR_NOOP("bei Aktivierung automatisch volle Auflösung aktivieren"),
               "Tooltip AutoPOIFullsize CheckBox"}},
             false);
    addGroup(tr("Bilddatenbrowser / Stapelverarbeitung"),
             {{&m_pBatchAutoLoadCheckBox,
               QT_TR_NOOP("den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten"),
               "Tooltip BatchAutoLoad CheckBox"},
              {&m_pBatchRecsursiveCheckBox,
               QT_TR_NOOP("im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen'' aktivieren"),
               "Tooltip BatchRecursive CheckBox"}},
             true);
}

// ---- tabs and buttons ------------------------------------------------------------------------------------

void HDROptionsWindow::BuildTabsAndButtons()
{
    // Runs last of the builders: addTab takes ownership of the finished pages and makes them
    // children of the tab widget, which deletes them along with the window.
    m_pTabWidget = new QTabWidget(this);
    // The order of these calls fixes the tab indices, from 0 for the program page to 4 for the
    // automatics page. Moving a line changes the index that currentChanged reports for the pages
    // behind it.
    m_pTabWidget->addTab(m_pProgramPage, tr("Programm"));
    m_pTabWidget->addTab(m_pExportPage, tr("Export"));
    m_pTabWidget->addTab(m_pCalcPage, tr("Berechnung"));
    m_pTabWidget->addTab(m_pFileFormatPage, tr("Speicherformate"));
    m_pTabWidget->addTab(m_pAutomaticsPage, tr("Automatiken"));
    m_pTabWidget->setObjectName("options_programm_tab");
    m_pMainColumn->addWidget(m_pTabWidget);
    // Adding the first tab makes it current and raises currentChanged. Connecting only now keeps
    // tabChanged from running while the tabs are still being added.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDROptionsWindow::tabChanged);

    // Lies below the tab widget in the main column and not inside a page, so the buttons stay in
    // view whichever tab is open.
    auto* row = new QHBoxLayout;
    m_pMainColumn->addLayout(row);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(QIcon::fromTheme("SetDefault", QIcon()));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(Tooltip("Einstellungen auf Standardwerte zurücksetzen"));
    // The alignment holds the small icon button at the left edge, apart from the three text
    // buttons. It has no caption, so its tool tip is the only text that explains it.
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pOkButton = new QPushButton(tr("OK"), this);
    m_pOkButton->setToolTip(Tooltip("Einstellungen Bestätigen"));
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setToolTip(Tooltip("Einstellungen Abbrechen"));
    m_pApplyButton = new QPushButton(tr("Übernehmen"), this);
    m_pApplyButton->setToolTip(Tooltip("Einstellungen Übernehmen"));
    for (QPushButton* b : {m_pOkButton, m_pCancelButton, m_pApplyButton}) {
        b->setFixedSize(106, 34);
        row->addWidget(b);
    }
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDROptionsWindow::defaultClicked);
    connect(m_pOkButton, &QPushButton::clicked, this, &HDROptionsWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDROptionsWindow::cancelClicked);
    // The constructor calls the same slot directly during start-up, so it must work without a
    // click and before the window is shown.
    connect(m_pApplyButton, &QPushButton::clicked, this, &HDROptionsWindow::applyClicked);
}

// Sets the undo reserve to a tenth of the disk, cut to whole gigabytes: 476.9 GB gives 47. On a
// disk of 8 GB the result is 0, which the spin box raises to its minimum of 1.
void HDROptionsWindow::ResetFreeSpace()
{
    double total = -1.0;
    QueryDiskSpace(&total);
    // When the size is unknown the present value stays. A new value raises valueChanged and so
    // reaches anythingChanged, and it is held within the range that was set when the window was
    // built.
    if (total > 0.0) m_pUndoSafetyMemSpinBox->setValue(std::trunc(total / 10.0));
}
