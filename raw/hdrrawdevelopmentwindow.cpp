/*
 * Shows the options for developing RAW files and copies each change into the shared object behind
 * RawDevelopmentSettings(). A key table from RawDevelopmentFile ties options to controls:
 * KeyControl finds the control, ReadControl and WriteControl move its value. The constructor
 * builds the groups, connects them, sets the defaults and then applies the settings file. The
 * white balance runs beside the table, with a list, a spin box and a colour bar showing one
 * temperature. Closing the window saves the state in any case, while confirmClicked alone marks it
 * as confirmed.
 */
#include "hdrrawdevelopmentwindow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "GUI_ComboBox.h"
#include "QZ_Global.h"
#include "blocks/MP_calc_pickers.h"
#include "core/MP_settings.h"
#include "hdrframe.h"
#include "hdroperatordockstate.h"
#include "hdrpixmapcreator.h"
#include "hdrslider.h"
#include "hdrwhitebalancewidgets.h"
#include "rawdevelopmentfile.h"

// Set by the constructor to the window built last, and cleared when that window is destroyed.
HDRRAWDevelopmentWindow* g_pRAWDevelopment = nullptr;

namespace {

// Used until SetEnvironment installs another one. The installed object is not owned here, so it
// has to outlive its use; passing null brings this default back.
IRawDevelopmentEnvironment s_defaultEnvironment;
IRawDevelopmentEnvironment* s_pEnvironment = nullptr;
IRawDevelopmentEnvironment& Environment() { return s_pEnvironment ? *s_pEnvironment : s_defaultEnvironment; }

constexpr int kGroupWidth = 320;
// The two ends of the colour bar. A temperature's position is its share of this range: 8750 K lies
// in the middle, (8750 - 1000) / 15500 = 0.5.
constexpr float kMinKelvin = 1000.0f;
constexpr float kMaxKelvin = 16500.0f;
// The size at which the bar is painted; the label stretches the picture to its own width.
constexpr int kBarWidth = 100;
constexpr int kBarHeight = 30;

// The tags make Qt show the tooltip as rich text, which wraps long texts.
QString Tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// The light-source presets: text and colour temperature in kelvin.
struct SPreset {
    // Holds the source text, because a constant table cannot call tr(); the macro only marks it
    // for translation, and tr() looks it up when the list is filled.
    const char* text;
    // Stored as the row's user data. The -1 of the first entry is a marker for automatic, not a
    // temperature.
    int kelvin;
};
// The order here is the row order of the list. The automatic entry has to stay first, because the
// slots test for row 0. The hidden row added after these 14 entries gets index 14 and must match
// kCustomRow, so a further preset also needs that constant raised.
constexpr SPreset kPresets[] = {
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "automatisch"), -1},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Kerzenschein"), 1500},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 60 Watt"), 2680},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 100 Watt"), 2800},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 200 Watt"), 3000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Halogenlampe"), 3200},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Leuchtstofflampe"), 4000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Morgen-/Abendsonne"), 5000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Vor-/Nachmittagssonne"), 5500},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Mittagssonne"), 5700},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "bedeckter Himmel"), 7000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Nebel"), 8000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Blauer Himmel (Schatten)"), 9000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "nördliches Himmelslicht"), 15000},
};

// Icon name and untranslated tooltip of one image type button.
struct SImageType {
    const char* icon;
    const char* tooltip;
};
// In the order of m_pTypeButtons; getImageTypeIndex reports the position here plus one, so
// reordering changes the meaning of that number.
constexpr SImageType kImageTypes[9] = {
    {"ImageType_01_Landschaft", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Landschaft")},
    {"ImageType_02_Architektur", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Architektur")},
    {"ImageType_03_Nachtaufnahme", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Nachtaufnahme")},
    {"ImageType_04_Portrait", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Portrait")},
    {"ImageType_05_Gewoelbe", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType alteGewölbe")},
    {"ImageType_06_Innenraum", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Innenaufnahmen")},
    {"ImageType_07_Botanik", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Botanik")},
    {"ImageType_08_Gewaesser", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Gewaesser")},
    {"ImageType_09_Makroaufnahme", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Makroaufnahme")},
};

// One below the lowest temperature: the automatic white balance, which the
// box names in words instead of leaving itself empty.
constexpr int kAutomaticSpinValue = 999;
// Worn while the value comes from the preset list. Its #STYLE codes are no valid style sheet
// colours, so it has to pass through GUI::ReplaceStyleCodes first; the typing style has no codes
// and is set as it stands.
const char* const kSpinBoxPresetStyle =
    "QSpinBox { color: #STYLE_TEXTCOLOR; } QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { "
    "width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }";
const char* const kSpinBoxTypingStyle =
    "QSpinBox { color: black; } QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: "
    "0px; height: 0px; }";

QPushButton* QualityButton(QWidget* parent, const QString& text, const QString& tooltip)
{
    auto* b = new QPushButton(text, parent);
    // No button group makes these exclusive; the click slots do that through CheckOnly.
    b->setCheckable(true);
    b->setFixedHeight(22);
    // Four "Qualität …" buttons share a 320 px group: a smaller font and no
    // side padding keep every text whole.
    b->setStyleSheet(QStringLiteral("QPushButton { font-size: 9px; padding-left: 0px; padding-right: 0px; }"));
    // Applies the style sheet now and not at the first show, so that size hints already use the
    // smaller font.
    b->ensurePolished();
    // Push buttons in a dialog are auto-default by themselves; one with the focus would then take
    // the Return key from the confirm button.
    b->setAutoDefault(false);
    b->setToolTip(Tip(tooltip));
    return b;
}

QCheckBox* CheckBox(QWidget* parent, const QString& text, const QString& tooltip)
{
    auto* c = new QCheckBox(text, parent);
    c->setToolTip(Tip(tooltip));
    return c;
}

QWidget* Spacer(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setFixedSize(5, 5);
    // The leading dot limits the rule to plain QWidget objects and leaves subclasses alone.
    w->setStyleSheet(".QWidget { background-color: transparent; }");
    return w;
}

}  // namespace

// ---- construction --------------------------------------------------------------------------------------

HDRRAWDevelopmentWindow::HDRRAWDevelopmentWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    // Negative means automatic, as in the first preset; defaultClicked below replaces it when it
    // paints the bar.
    m_fWhiteBalanceTemperature = -1.0f;
    setWindowIcon(QIcon::fromTheme("rawdevelopment", QIcon()));
    setWindowTitle(tr("RAW-Entwicklung"));
    // Ties the window to the size its layout asks for: it follows when controls are hidden, and
    // the user cannot resize it.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);

    auto* block = new QVBoxLayout;
    m_pMainLayout->addLayout(block);
    CreateImageTypeGroup(block);

    auto* columns = new QHBoxLayout;
    block->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setAlignment(Qt::AlignTop);
    right->setAlignment(Qt::AlignTop);
    columns->addLayout(left);
    columns->addLayout(right);
    CreateScaleGroup(left);
    CreateColorspaceGroup(left);
    CreateWhiteBalanceGroup(left);
    left->addSpacing(6);
    CreateOrientationGroup(left);
    CreateDenoiseGroup(right);
    CreateOptimizeGroup(right);
    CreateAlignmentGroup(right);
    CreateDeGhostGroup(right);
    // Each group keeps its own height; the shorter column ends in space.
    left->addStretch(1);
    right->addStretch(1);
    CreateBottomBar(block);

    // The connections need all controls in place, because KeyControl collects every pointer,
    // including those of the bottom bar. They come before defaultClicked, so that the defaults
    // already run through the slots.
    ConnectWhiteBalance();
    ConnectOptionWriters();
    // Gives the controls a defined state before FromSettings, which takes that state as its
    // starting point.
    defaultClicked();
    adjustSize();
    g_pRAWDevelopment = this;
    m_pConfirmButton->setFocus();
    CreateInfoArea();
    FromSettings();
    // A control set to the value it already had sends no signal and writes nothing, so the whole
    // state is copied once at the end.
    WriteAllOptions();
}

HDRRAWDevelopmentWindow::~HDRRAWDevelopmentWindow()
{
    // Another window may have taken over the pointer since, and then it must stay.
    if (g_pRAWDevelopment == this) g_pRAWDevelopment = nullptr;
}

void HDRRAWDevelopmentWindow::SetEnvironment(IRawDevelopmentEnvironment* environment) { s_pEnvironment = environment; }

void HDRRAWDevelopmentWindow::CreateImageTypeGroup(QLayout* layout)
{
    m_pImageTypeGroupBox = new QGroupBox(tr("ImageType"), this);
    m_pImageTypeGroupBox->setFixedWidth(656);
    m_pImageTypeGroupBox->setToolTip(Tip(tr("Tooltip Groupbox ImageType")));
    auto* row = new QHBoxLayout(m_pImageTypeGroupBox);
    for (int i = 0; i < 9; ++i) {
        auto* b = new QPushButton(m_pImageTypeGroupBox);
        // The names count from one, "Typ1Button" to "Typ9Button", as getImageTypeIndex does.
        b->setObjectName(QString("Typ%1Button").arg(i + 1));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFixedSize(70, 34);
        b->setIcon(QIcon::fromTheme(kImageTypes[i].icon, QIcon()));
        b->setToolTip(Tip(tr(kImageTypes[i].tooltip)));
        // clicked reports the user's clicks and not setChecked, so the slot can uncheck the other
        // buttons without being called again.
        connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::imageTypeClicked);
        row->addWidget(b);
        m_pTypeButtons[i] = b;
    }
    layout->addWidget(m_pImageTypeGroupBox);
    // Hidden buttons still belong to keys 0 to 8, so their state is read, written and saved like
    // that of visible controls.
    m_pImageTypeGroupBox->hide();
}

void HDRRAWDevelopmentWindow::CreateScaleGroup(QLayout* layout)
{
    m_pScaleGroupBox = new QGroupBox(tr("Skalierung"), this);
    m_pScaleGroupBox->setFixedWidth(kGroupWidth);
    m_pScaleGroupBox->setToolTip(Tip(tr("RAW Skalierung Groupbox")));
    auto* row = new QHBoxLayout(m_pScaleGroupBox);
    m_pScaleSpinBox = new QDoubleSpinBox(m_pScaleGroupBox);
    m_pScaleSpinBox->setFixedSize(80, 24);
    m_pScaleSpinBox->setToolTip(Tip(tr("RAW Skalierung Spinbox")));
    m_pScaleSpinBox->setDecimals(0);
    m_pScaleSpinBox->setRange(RawDevelopmentFile::kMinScale, RawDevelopmentFile::kMaxScale);
    m_pScaleSpinBox->setSingleStep(10);
    m_pScaleSpinBox->setAccelerated(true);
    m_pScaleSpinBox->setPrefix(" ");
    m_pScaleSpinBox->setSuffix(" %");
    m_pScaleSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    row->addWidget(m_pScaleSpinBox, 0, Qt::AlignLeft);
    m_pScaleComboBox = new GUI::CComboBox(m_pScaleGroupBox);
    m_pScaleComboBox->setFixedSize(195, 24);
    m_pScaleComboBox->setToolTip(Tip(tr("RAW Skalierung Methode")));
    m_pScaleComboBox->setMaxVisibleItems(6);
    // Saved by index, so the order of the entries is part of the settings and a new one belongs at
    // the end. The default in defaultClicked is index 4, "O-Spline".
    m_pScaleComboBox->addItems({tr("1st order BSpline"), tr("bilinear"), tr("cubic bspline"), tr("cubic"),
                                tr("O-Spline"), tr("sinc filter")});
    row->addWidget(m_pScaleComboBox, 0, Qt::AlignRight);
    layout->addWidget(m_pScaleGroupBox);
    // The group is hidden, but both of its values keep their keys and take part in defaults,
    // loading and saving.
    m_pScaleGroupBox->hide();
}

void HDRRAWDevelopmentWindow::CreateColorspaceGroup(QLayout* layout)
{
    m_pColorspaceGroupBox = new QGroupBox(tr("Farbraum"), this);
    m_pColorspaceGroupBox->setFixedWidth(kGroupWidth);
    // An unchecked group box disables its contents, so the check mark serves as the option's
    // on/off switch and has a key of its own.
    m_pColorspaceGroupBox->setCheckable(true);
    m_pColorspaceGroupBox->setToolTip(Tip(tr("RAW Farbraum Groupbox")));
    auto* column = new QVBoxLayout(m_pColorspaceGroupBox);
    m_pColorspaceComboBox = new GUI::CComboBox(m_pColorspaceGroupBox);
    m_pColorspaceComboBox->setFixedWidth(300);
    m_pColorspaceComboBox->setToolTip(Tip(tr("RAW Farbraum")));
    m_pColorspaceComboBox->setMaxVisibleItems(16);
    // The index is what gets saved here too. defaultClicked picks index 1, Adobe RGB, although the
    // group itself starts unchecked.
    m_pColorspaceComboBox->addItems(
        {tr("Colorspace sRGB"), tr("Colorspace Adobe RGB"), tr("Colorspace ProPhoto RGB"), tr("Colorspace Apple RGB"),
         tr("Colorspace Best RGB"), tr("Colorspace Wide Gamut RGB"), tr("Colorspace Colormatch RGB"),
         tr("Colorspace NTSC RGB"), tr("Colorspace PAL/SECAM RGB"), tr("Colorspace Beta RGB"),
         tr("Colorspace Bruce RGB"), tr("Colorspace CIE RGB"), tr("Colorspace Don RGB 4"), tr("Colorspace ECI RGB"),
         tr("Colorspace Ekta Space PS5"), tr("Colorspace SMPTE-C RGB")});
    column->addWidget(m_pColorspaceComboBox);
    layout->addWidget(m_pColorspaceGroupBox);
}

void HDRRAWDevelopmentWindow::CreateWhiteBalanceGroup(QLayout* layout)
{
    m_pWhiteBalanceGroupBox = new QGroupBox(tr("Weißabgleich"), this);
    m_pWhiteBalanceGroupBox->setFixedWidth(kGroupWidth);
    m_pWhiteBalanceGroupBox->setCheckable(true);
    m_pWhiteBalanceGroupBox->setToolTip(Tip(tr("RAW WhiteBalance Groupbox")));
    auto* column = new QVBoxLayout(m_pWhiteBalanceGroupBox);

    m_pWhiteBalanceListWidget = new QListWidget(m_pWhiteBalanceGroupBox);
    m_pWhiteBalanceListWidget->setFixedHeight(250);
    m_pWhiteBalanceListWidget->setToolTip(Tip(tr("RAW WhiteBalance Listbox")));
    for (const SPreset& p : kPresets) m_pWhiteBalanceListWidget->addItem(createListWidgetItem(tr(p.text), p.kelvin));
    // Stands for a temperature chosen in the spin box or on the colour bar. Making it current
    // takes the highlight off the visible presets, and whiteBalanceSelected(int) ignores it, so
    // the chosen temperature is not overwritten by the 0 stored here.
    m_pWhiteBalanceListWidget->addItem(createListWidgetItem("###invisible###", 0));
    m_pWhiteBalanceListWidget->item(kCustomRow)->setHidden(true);
    // Starts at 1 because row 0 carries the marker -1, which has no colour.
    for (int row = 1; row < m_pWhiteBalanceListWidget->count(); ++row) {
        QListWidgetItem* item = m_pWhiteBalanceListWidget->item(row);
        float r = 0.0f, g = 0.0f, b = 0.0f;
        MP_UI_GetRGBFromTemperatur(&r, &g, &b, float(item->data(Qt::UserRole).toInt()));
        // Keeps each channel in the 0 to 255 that QColor accepts: a factor of 1.2 would give 306
        // and is cut to 255.
        const auto channel = [](float f) { return std::clamp(int(255.0f * f), 0, 255); };
        // An alpha of 64 out of 255 leaves a light tint, about a quarter opaque, behind the text.
        item->setBackground(QColor(channel(r), channel(g), channel(b), 64));
    }
    column->addWidget(m_pWhiteBalanceListWidget);

    auto* container = new QWidget(m_pWhiteBalanceGroupBox);
    container->setStyleSheet("background-color: transparent;");
    container->setFixedHeight(75);
    auto* grid = new QGridLayout(container);
    m_pWhiteBalanceMinLabel = new QLabel(QString("%1K").arg(1000), container);
    m_pWhiteBalanceMinLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_pWhiteBalanceMinLabel, 0, 0);
    m_pWhiteBalanceTemperatureLabel = new QLabel(tr("Farbtemperatur"), container);
    m_pWhiteBalanceTemperatureLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pWhiteBalanceTemperatureLabel->setMinimumWidth(100);
    grid->addWidget(m_pWhiteBalanceTemperatureLabel, 0, 1);
    m_pWhiteBalanceSpinBox = new HDRWhiteBalanceSpinBox(container);
    m_pWhiteBalanceSpinBox->setFixedWidth(45);
    m_pWhiteBalanceSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Qt shows the special value text in place of the minimum, so the automatic value has to be
    // the lower end of the range for "auto" to appear.
    m_pWhiteBalanceSpinBox->setRange(kAutomaticSpinValue, 16500);
    m_pWhiteBalanceSpinBox->setSpecialValueText(tr("auto"));
    m_pWhiteBalanceSpinBox->setToolTip(Tip(tr("RAW WhiteBalance Temperatur Slider")));
    m_pWhiteBalanceSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(m_pWhiteBalanceSpinBox, 0, 2);
    m_pWhiteBalanceMaxLabel = new QLabel(QString("%1K").arg(16500), container);
    m_pWhiteBalanceMaxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_pWhiteBalanceMaxLabel, 0, 3);
    m_pWhiteBalanceColorLabel = new HDRWhiteBalanceLabel(container);
    m_pWhiteBalanceColorLabel->setScaledContents(true);
    m_pWhiteBalanceColorLabel->setFixedSize(kGroupWidth - 50, 30);
    m_pWhiteBalanceColorLabel->setStyleSheet("QLabel { border-style: solid; border-width: 2px; border-color: black; }");
    grid->addWidget(m_pWhiteBalanceColorLabel, 1, 0, 1, 4, Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(container);
    layout->addWidget(m_pWhiteBalanceGroupBox);
}

void HDRRAWDevelopmentWindow::CreateOrientationGroup(QLayout* layout)
{
    m_pOrientationGroupBox = new QGroupBox(tr("Exif Orientierung in RAW-Dateien"), this);
    m_pOrientationGroupBox->setFixedWidth(kGroupWidth);
    m_pOrientationGroupBox->setToolTip(Tip(tr("RAW Exif Orientation Groupbox")));
    auto* column = new QVBoxLayout(m_pOrientationGroupBox);
    m_pOrientationCheckBox = CheckBox(m_pOrientationGroupBox, tr("automatische Drehung"),
                                      tr("RAW Exif Orientation Automatic Rotate"));
    column->addWidget(m_pOrientationCheckBox);
    layout->addWidget(m_pOrientationGroupBox);
}

void HDRRAWDevelopmentWindow::CreateDenoiseGroup(QLayout* layout)
{
    m_pDenoiseGroupBox = new QGroupBox(tr("Entrauschen"), this);
    m_pDenoiseGroupBox->setFixedWidth(kGroupWidth);
    m_pDenoiseGroupBox->setCheckable(true);
    m_pDenoiseGroupBox->setToolTip(Tip(tr("RAW DeNoise Groupbox")));
    auto* column = new QVBoxLayout(m_pDenoiseGroupBox);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    m_pDenoiseQualityButton1 =
        QualityButton(m_pDenoiseGroupBox, tr("Qualität normal"), tr("Tooltip DeNoise Quality normal"));
    m_pDenoiseQualityButton2 = QualityButton(m_pDenoiseGroupBox, tr("Qualität hoch"), tr("Tooltip DeNoise Quality hoch"));
    m_pDenoiseQualityButton3 =
        QualityButton(m_pDenoiseGroupBox, tr("Qualität ultra"), tr("Tooltip DeNoise Quality ultra"));
    for (QPushButton* b : {m_pDenoiseQualityButton1, m_pDenoiseQualityButton2, m_pDenoiseQualityButton3}) {
        connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::denoiseQualityClicked);
        row->addWidget(b);
    }
    column->addLayout(row);
    m_pDenoiseSlider = new HDRSlider(m_pDenoiseGroupBox, tr("Schärfe"), tr("scharf"), tr("weich"), "%", 1, 100, 5, 1,
                                     false, " ", false);
    // The value that SetToCenterValue goes back to in defaultClicked. It is given as the whole
    // number 25 here, while the other sliders set theirs as the fraction 0.5.
    m_pDenoiseSlider->SetCenterValueInt(25);
    m_pDenoiseSlider->setToolTip(Tip(tr("RAW DeNoise Slider Schärfe")));
    column->addWidget(m_pDenoiseSlider);
    m_pDenoiseDarkCheckBox =
        CheckBox(m_pDenoiseGroupBox, tr("dunkle Bilder stärker entrauschen"), tr("RAW DeNoise dunklere Bilder"));
    m_pDenoiseHotPixelCheckBox = CheckBox(m_pDenoiseGroupBox, tr("Hotpixel korrigieren"), tr("RAW DeNoise HotPixel"));
    column->addWidget(m_pDenoiseDarkCheckBox);
    column->addWidget(m_pDenoiseHotPixelCheckBox);
    layout->addWidget(m_pDenoiseGroupBox);
}

void HDRRAWDevelopmentWindow::CreateOptimizeGroup(QLayout* layout)
{
    m_pOptimizeGroupBox = new QGroupBox(tr("Optimierung der Belichtung"), this);
    m_pOptimizeGroupBox->setFixedWidth(kGroupWidth);
    m_pOptimizeGroupBox->setCheckable(true);
    m_pOptimizeGroupBox->setToolTip(Tip(tr("RAW Optimize Groupbox")));
    auto* column = new QVBoxLayout(m_pOptimizeGroupBox);
    m_pOptimizeExposureCheckBox =
        CheckBox(m_pOptimizeGroupBox, tr("Belichtung optimieren"), tr("RAW Optimize Belichtung optimieren"));
    m_pOptimizeDarkGreyCheckBox =
        CheckBox(m_pOptimizeGroupBox, tr("dunkle Bereiche farblich optimieren"), tr("RAW Optimize Darkgrey"));
    m_pOptimizeLightsCheckBox =
        CheckBox(m_pOptimizeGroupBox, tr("Details in Lichtern extrahieren"), tr("RAW Optimize Lights"));
    m_pOptimizeUseSensorDataCheckBox =
        CheckBox(m_pOptimizeGroupBox, tr("original Sensordaten verwenden (RAW)"), tr("RAW Optimize SensorData"));
    for (QCheckBox* c : {m_pOptimizeExposureCheckBox, m_pOptimizeDarkGreyCheckBox, m_pOptimizeLightsCheckBox,
                         m_pOptimizeUseSensorDataCheckBox})
        column->addWidget(c);
    // Out of sight but still in the key table: defaultClicked checks it and the settings file can
    // change it.
    m_pOptimizeUseSensorDataCheckBox->hide();
    layout->addWidget(m_pOptimizeGroupBox);
}

void HDRRAWDevelopmentWindow::CreateAlignmentGroup(QLayout* layout)
{
    m_pAlignmentGroupBox = new QGroupBox(tr("Ausrichtung"), this);
    m_pAlignmentGroupBox->setFixedWidth(kGroupWidth);
    m_pAlignmentGroupBox->setCheckable(true);
    m_pAlignmentGroupBox->setToolTip(Tip(tr("RAW Alignment Groupbox")));
    auto* column = new QVBoxLayout(m_pAlignmentGroupBox);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    m_pAlignmentQualityButton1 =
        QualityButton(m_pAlignmentGroupBox, tr("Qualität schnell"), tr("Tooltip Align Quality low"));
    m_pAlignmentQualityButton2 =
        QualityButton(m_pAlignmentGroupBox, tr("Qualität normal"), tr("Tooltip Align Quality normal"));
    m_pAlignmentQualityButton3 =
        QualityButton(m_pAlignmentGroupBox, tr("Qualität hoch"), tr("Tooltip Align Quality high"));
    m_pAlignmentQualityButton4 =
        QualityButton(m_pAlignmentGroupBox, tr("Qualität ultra"), tr("Tooltip Align Quality Ultra"));
    for (QPushButton* b : {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2, m_pAlignmentQualityButton3,
                           m_pAlignmentQualityButton4}) {
        connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::alignQualityClicked);
        row->addWidget(b);
    }
    column->addLayout(row);
    m_pAlignmentAutoCropCheckBox = CheckBox(m_pAlignmentGroupBox, tr("automatischer Beschnitt ausgerichteter Bilder"),
                                            tr("RAW automatischer Beschnitt"));
    column->addWidget(m_pAlignmentAutoCropCheckBox);
    auto* interpolation = new QHBoxLayout;
    auto* label = new QLabel(tr("Interpolation:"), m_pAlignmentGroupBox);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    interpolation->addWidget(label);
    m_pAlignmentReduceArtifactsComboBox = new GUI::CComboBox(m_pAlignmentGroupBox);
    m_pAlignmentReduceArtifactsComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pAlignmentReduceArtifactsComboBox->setToolTip(Tip(tr("RAW tooltip Ausrichtungsartefakte reduzieren")));
    // Saved by index, so the order matters. defaultClicked chooses index 6, the last entry,
    // "Interpolation S-Kurve kubisch".
    m_pAlignmentReduceArtifactsComboBox->addItems(
        {tr("Interpolation keine"), tr("Interpolation linear"), tr("Interpolation quadratisch"),
         tr("Interpolation kubisch"), tr("Interpolation S-Kurve"), tr("Interpolation S-Kurve quadratisch"),
         tr("Interpolation S-Kurve kubisch")});
    interpolation->addWidget(m_pAlignmentReduceArtifactsComboBox);
    column->addLayout(interpolation);
    column->addWidget(Spacer(m_pAlignmentGroupBox));
    m_pAlignmentDisplacementCheckBox =
        CheckBox(m_pAlignmentGroupBox, tr("Verschiebung korrigieren"), tr("RAW Align Verschiebung"));
    m_pAlignmentRotateCheckBox = CheckBox(m_pAlignmentGroupBox, tr("Kamerarotation korrigieren"), tr("RAW Align Rotate"));
    // The zoom box has a tooltip of its own (not the rotation box's).
    m_pAlignmentZoomCheckBox = CheckBox(m_pAlignmentGroupBox, tr("Kamerazoom korrigieren"), tr("RAW Align Zoom"));
    m_pAlignmentDetailCheckBox = CheckBox(m_pAlignmentGroupBox, tr("Bewegung/ Scherung/ Drehung korrigieren"),
                                          tr("RAW Align Ghosting/Details"));
    m_pAlignmentMicroDetailsCheckBox =
        CheckBox(m_pAlignmentGroupBox, tr("Mikrodetails korrigieren"), tr("RAW Align Mikrodetails"));
    for (QCheckBox* c : {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
                         m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox}) {
        // toggled also reports changes made by code, so defaults and loaded settings update the
        // genetic box without an extra call.
        connect(c, &QCheckBox::toggled, this, &HDRRAWDevelopmentWindow::alignmentAlgorithmSelected);
        column->addWidget(c);
    }
    m_pAlignmentPrecisionSlider = new HDRSlider(m_pAlignmentGroupBox, tr("Genauigkeit"), tr("gering"), tr("hoch"), "%",
                                                1, 100, 5, 1, false, " ", false);
    m_pAlignmentPrecisionSlider->SetCenterValueF(0.5f);
    m_pAlignmentPrecisionSlider->setToolTip(Tip(tr("RAW Align Genauigkeit Slider")));
    column->addWidget(m_pAlignmentPrecisionSlider);
    m_pAlignmentSearchRadiusSlider = new HDRSlider(m_pAlignmentGroupBox, tr("Suchradius"), tr("gering"), tr("hoch"),
                                                   "px", 0, 100, 5, 1, false, " ", false);
    m_pAlignmentSearchRadiusSlider->SetCenterValueF(0.5f);
    m_pAlignmentSearchRadiusSlider->setToolTip(Tip(tr("RAW Align Suchradius Slider")));
    column->addWidget(m_pAlignmentSearchRadiusSlider);
    column->addWidget(Spacer(m_pAlignmentGroupBox));
    m_pAlignmentAlignGeneticCheckBox =
        CheckBox(m_pAlignmentGroupBox, tr("genetischen Algorithmus verwenden"), tr("RAW genetischer Algorithmus"));
    column->addWidget(m_pAlignmentAlignGeneticCheckBox);
    layout->addWidget(m_pAlignmentGroupBox);
    // These hidden controls still count: the two check boxes are reached through their keys, the
    // two sliders through ControlState and WriteSliderOptions. The list type is spelled out
    // because no common type can be deduced from pointers to different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pAlignmentDetailCheckBox, m_pAlignmentPrecisionSlider,
                                                      m_pAlignmentSearchRadiusSlider, m_pAlignmentAlignGeneticCheckBox})
        w->hide();
}

void HDRRAWDevelopmentWindow::CreateDeGhostGroup(QLayout* layout)
{
    m_pDeGhostGroupBox = new QGroupBox(tr("Geisterbildkorrektur"), this);
    m_pDeGhostGroupBox->setFixedWidth(kGroupWidth);
    m_pDeGhostGroupBox->setCheckable(true);
    m_pDeGhostGroupBox->setToolTip(Tip(tr("RAW DeGhost Groupbox")));
    // clicked is not sent when code sets the group. Methods that do so, such as SetGroupChecked
    // and FromSettings, therefore call deGhostLocalClicked themselves. The same holds for the
    // local check box below.
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    auto* column = new QVBoxLayout(m_pDeGhostGroupBox);
    auto* row = new QHBoxLayout;
    m_pDeGhostLocalCheckBox = CheckBox(m_pDeGhostGroupBox, tr("use local MTB"), tr("tooltip use local MTB"));
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    row->addWidget(m_pDeGhostLocalCheckBox);
    m_pDeGhostLocalComboBox = new GUI::CComboBox(m_pDeGhostGroupBox);
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setToolTip(Tip(tr("LocalMTB Method")));
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    m_pDeGhostLocalComboBox->addItems(
        {tr("Landschaft/Himmel"), tr("Straßen/Gebäude"), tr("Menschen/Tiere"), tr("Sportwagen/Feuer")});
    row->addWidget(m_pDeGhostLocalComboBox, 0, Qt::AlignRight);
    column->addLayout(row);
    m_pDeGhostBlendSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"), "%", 0,
                                          200, 5, 1, false, " ", false);
    m_pDeGhostBlendSlider->SetCenterValueF(0.5f);
    m_pDeGhostBlendSlider->setToolTip(Tip(tr("RAW DeGhost Slider Intensität")));
    column->addWidget(m_pDeGhostBlendSlider);
    m_pDeGhostSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"), "%", 1, 100, 5, 1,
                                     false, " ", false);
    m_pDeGhostSlider->SetCenterValueF(0.5f);
    m_pDeGhostSlider->setToolTip(Tip(tr("RAW DeGhost Slider Schärfe")));
    column->addWidget(m_pDeGhostSlider);
    m_pDeGhostPanoramaCheckBox = CheckBox(m_pDeGhostGroupBox, tr("panorama checkbox"), tr("tooltip panorama checkbox"));
    column->addWidget(m_pDeGhostPanoramaCheckBox);
    layout->addWidget(m_pDeGhostGroupBox);
}

void HDRRAWDevelopmentWindow::CreateBottomBar(QLayout* layout)
{
    auto* row = new QHBoxLayout;
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setIcon(QIcon::fromTheme("SetDefault", QIcon()));
    m_pDefaultButton->setToolTip(Tip(tr("RAW auf Standardwerte zurücksetzen")));
    m_pDefaultButton->setAutoDefault(false);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::defaultClicked);
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft);
    m_pShowAgainCheckBox = CheckBox(this, tr("Fenster immer anzeigen"), tr("Tooltip Fenster immer anzeigen"));
    row->addWidget(m_pShowAgainCheckBox, 0, Qt::AlignHCenter);
    m_pConfirmButton = new QPushButton(this);
    m_pConfirmButton->setFixedSize(34, 34);
    m_pConfirmButton->setIcon(QIcon::fromTheme("Continue", QIcon()));
    m_pConfirmButton->setToolTip(Tip(tr("RAW Bestätigen")));
    // Return confirms wherever the focus is.
    m_pConfirmButton->setDefault(true);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::confirmClicked);
    row->addWidget(m_pConfirmButton, 0, Qt::AlignRight);
    // The cast requires a box layout; the constructor passes its QVBoxLayout.
    static_cast<QBoxLayout*>(layout)->addLayout(row);
}

void HDRRAWDevelopmentWindow::ConnectWhiteBalance()
{
    // The list, the spin box and the bar each update the other two, and their signals would run in
    // circles. The chain ends because whiteBalanceSelected(int) returns at once for the hidden
    // row, and because a control set to its present value sends nothing. qOverload picks between
    // the int and the f32 slot of the same name.
    connect(m_pWhiteBalanceListWidget, &QListWidget::currentRowChanged, this,
            qOverload<int>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::editingFinished, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated);
    connect(m_pWhiteBalanceColorLabel, &HDRWhiteBalanceLabel::valueSelected, this,
            qOverload<f32>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    // Getting the focus and changing the value both switch the box to the typing style; the preset
    // slot has to put its own style back afterwards.
    connect(m_pWhiteBalanceSpinBox, &HDRWhiteBalanceSpinBox::gotFocus, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::valueChanged, this, &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);
}

// ---- the options and their controls ----------------------------------------------------------------------

QWidget* HDRRAWDevelopmentWindow::KeyControl(int key) const
{
    // Keys 0 to 8 are the image type buttons. The table below starts at key 9, so key 14 is
    // controls[5], the white balance group.
    if (key < 9) return m_pTypeButtons[key];
    // Has to follow the order of RawDevelopmentFile::Keys(), and each widget has to suit its key's
    // type, since ReadControl and WriteControl cast without asking. Two entries of the same kind
    // in the wrong order would quietly exchange their options. The temperature and the two
    // alignment sliders have no entry and are copied by name elsewhere.
    QWidget* const controls[] = {m_pColorspaceGroupBox,
                                 m_pColorspaceComboBox,
                                 m_pOrientationCheckBox,
                                 m_pScaleSpinBox,
                                 m_pScaleComboBox,
                                 m_pWhiteBalanceGroupBox,
                                 m_pDenoiseGroupBox,
                                 m_pDenoiseQualityButton1,
                                 m_pDenoiseQualityButton2,
                                 m_pDenoiseQualityButton3,
                                 m_pDenoiseSlider,
                                 m_pDenoiseDarkCheckBox,
                                 m_pDenoiseHotPixelCheckBox,
                                 m_pOptimizeGroupBox,
                                 m_pOptimizeExposureCheckBox,
                                 m_pOptimizeDarkGreyCheckBox,
                                 m_pOptimizeLightsCheckBox,
                                 m_pOptimizeUseSensorDataCheckBox,
                                 m_pAlignmentGroupBox,
                                 m_pAlignmentQualityButton1,
                                 m_pAlignmentQualityButton2,
                                 m_pAlignmentQualityButton3,
                                 m_pAlignmentQualityButton4,
                                 m_pAlignmentAutoCropCheckBox,
                                 m_pAlignmentReduceArtifactsComboBox,
                                 m_pAlignmentDisplacementCheckBox,
                                 m_pAlignmentRotateCheckBox,
                                 m_pAlignmentZoomCheckBox,
                                 m_pAlignmentDetailCheckBox,
                                 m_pAlignmentMicroDetailsCheckBox,
                                 m_pAlignmentAlignGeneticCheckBox,
                                 m_pDeGhostGroupBox,
                                 m_pDeGhostLocalCheckBox,
                                 m_pDeGhostLocalComboBox,
                                 m_pDeGhostBlendSlider,
                                 m_pDeGhostSlider,
                                 m_pDeGhostPanoramaCheckBox,
                                 m_pShowAgainCheckBox};
    // Stops the build when a key is added without its control. It compares the number of entries,
    // not their order.
    static_assert(sizeof(controls) / sizeof(controls[0]) == RawDevelopmentFile::kKeyCount - 9);
    return controls[key - 9];
}

namespace {

// One control's state as the key's type holds it, and back.
void ReadControl(QWidget* w, RawDevelopmentFile::EType type, void* field)
{
    switch (type) {
    case RawDevelopmentFile::eBool:
        // QGroupBox can be checked but is no QAbstractButton, so it needs a branch of its own;
        // check boxes and push buttons share the other one.
        if (auto* g = qobject_cast<QGroupBox*>(w))
            *static_cast<bool*>(field) = g->isChecked();
        else
            *static_cast<bool*>(field) = static_cast<QAbstractButton*>(w)->isChecked();
        break;
    case RawDevelopmentFile::eInt:
        *static_cast<int*>(field) = static_cast<QComboBox*>(w)->currentIndex();
        break;
    case RawDevelopmentFile::eDouble:
        *static_cast<double*>(field) = static_cast<QDoubleSpinBox*>(w)->value();
        break;
    case RawDevelopmentFile::eFloat:
        *static_cast<float*>(field) = static_cast<HDRSlider*>(w)->GetValueF();
        break;
    default:  // the file holds no other types
        break;
    }
}

// The counterpart of ReadControl. Once ConnectOptionWriters has run, a box, button, combo box or
// spin box that changes here also writes its option into the shared settings through its signal.
void WriteControl(QWidget* w, RawDevelopmentFile::EType type, const void* field)
{
    switch (type) {
    case RawDevelopmentFile::eBool:
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setChecked(*static_cast<const bool*>(field));
        else
            static_cast<QAbstractButton*>(w)->setChecked(*static_cast<const bool*>(field));
        break;
    case RawDevelopmentFile::eInt:
        static_cast<QComboBox*>(w)->setCurrentIndex(*static_cast<const int*>(field));
        break;
    case RawDevelopmentFile::eDouble:
        static_cast<QDoubleSpinBox*>(w)->setValue(*static_cast<const double*>(field));
        break;
    case RawDevelopmentFile::eFloat:
        static_cast<HDRSlider*>(w)->SetValueF(*static_cast<const float*>(field));
        break;
    default:  // the file holds no other types
        break;
    }
}

}  // namespace

SRawDevelopmentSettings HDRRAWDevelopmentWindow::ControlState() const
{
    // Begins with a copy of the shared settings, so fields that belong to no control keep their
    // values.
    SRawDevelopmentSettings s = RawDevelopmentSettings();
    const RawDevelopmentFile::SKey* keys = RawDevelopmentFile::Keys();
    for (int k = 0; k < RawDevelopmentFile::kKeyCount; ++k) ReadControl(KeyControl(k), keys[k].type, keys[k].field(s));
    // The four fields from here on are not in the key table. The temperature comes from the member
    // and not from the spin box, which holds whole numbers and 999 for automatic.
    s.m_fWhiteBalanceTemperature = m_fWhiteBalanceTemperature;
    s.m_fAlignmentAccuracySlider = m_pAlignmentPrecisionSlider->GetValueF();
    s.m_fAlignmentRadiusSlider = m_pAlignmentSearchRadiusSlider->GetValueF();
    s.m_bConfirmed = m_bConfirmed;
    return s;
}

void HDRRAWDevelopmentWindow::ApplyControlState(const SRawDevelopmentSettings& options)
{
    // The copy gives the key accessors a writable object. It also keeps the values still while
    // changing controls write to the shared settings, should the caller have passed that very
    // object.
    SRawDevelopmentSettings s = options;
    const RawDevelopmentFile::SKey* keys = RawDevelopmentFile::Keys();
    for (int k = 0; k < RawDevelopmentFile::kKeyCount; ++k) WriteControl(KeyControl(k), keys[k].type, keys[k].field(s));
    WriteSliderOptions();
}

void HDRRAWDevelopmentWindow::ConnectOptionWriters()
{
    const RawDevelopmentFile::SKey* keys = RawDevelopmentFile::Keys();
    for (int k = 0; k < RawDevelopmentFile::kKeyCount; ++k) {
        QWidget* w = KeyControl(k);
        // Captures k by value, so each connection keeps its own key after the loop has moved on.
        // The lambda takes no arguments, and Qt drops those of the signal.
        const auto write = [this, k] { WriteOption(k); };
        switch (keys[k].type) {
        case RawDevelopmentFile::eBool:
            // toggled and not clicked: a button that CheckOnly unchecks must have its option
            // cleared as well, though nobody clicked it.
            if (auto* g = qobject_cast<QGroupBox*>(w))
                connect(g, &QGroupBox::toggled, this, write);
            else
                connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, this, write);
            break;
        case RawDevelopmentFile::eInt:
            connect(static_cast<QComboBox*>(w), &QComboBox::currentIndexChanged, this, write);
            break;
        case RawDevelopmentFile::eDouble:
            connect(static_cast<QDoubleSpinBox*>(w), &QDoubleSpinBox::valueChanged, this, write);
            break;
        case RawDevelopmentFile::eFloat:
            // A slider reports only the user's changes; the window's own
            // settings of a slider write through WriteSliderOptions.
            for (auto signal : {&HDRSlider::valueUpdated, &HDRSlider::controlUpdated, &HDRSlider::controlFinished})
                connect(static_cast<HDRSlider*>(w), signal, this, write);
            break;
        default:  // the file holds no other types
            break;
        }
    }
    // The two alignment sliders have no key, so the loop above does not reach them. Any of their
    // signals rewrites all slider options at once.
    for (auto signal : {&HDRSlider::valueUpdated, &HDRSlider::controlUpdated, &HDRSlider::controlFinished})
        for (HDRSlider* s : {m_pAlignmentPrecisionSlider, m_pAlignmentSearchRadiusSlider})
            connect(s, signal, this, &HDRRAWDevelopmentWindow::WriteSliderOptions);
}

void HDRRAWDevelopmentWindow::WriteSliderOptions()
{
    // Has to run after code has moved a slider. Sliders with a key are recognised by the type
    // eFloat; the two alignment sliders follow by name.
    const RawDevelopmentFile::SKey* keys = RawDevelopmentFile::Keys();
    for (int k = 0; k < RawDevelopmentFile::kKeyCount; ++k)
        if (keys[k].type == RawDevelopmentFile::eFloat) WriteOption(k);
    RawDevelopmentSettings().m_fAlignmentAccuracySlider = m_pAlignmentPrecisionSlider->GetValueF();
    RawDevelopmentSettings().m_fAlignmentRadiusSlider = m_pAlignmentSearchRadiusSlider->GetValueF();
}

void HDRRAWDevelopmentWindow::WriteOption(int key)
{
    const RawDevelopmentFile::SKey& k = RawDevelopmentFile::Keys()[key];
    // k.field gives the address of the option inside the shared settings, so the control's value
    // lands there directly.
    ReadControl(KeyControl(key), k.type, k.field(RawDevelopmentSettings()));
}

void HDRRAWDevelopmentWindow::WriteAllOptions() { RawDevelopmentSettings() = ControlState(); }

// ---- getters and button rows ------------------------------------------------------------------------------

int HDRRAWDevelopmentWindow::GetAlignQualityByCheckdState() const
{
    // Asks from the highest quality down, so the highest one wins if several are checked. With
    // none checked the answer is 1, "Qualität normal", the same as the default.
    if (m_pAlignmentQualityButton4->isChecked()) return 3;
    if (m_pAlignmentQualityButton3->isChecked()) return 2;
    if (m_pAlignmentQualityButton2->isChecked()) return 1;
    if (m_pAlignmentQualityButton1->isChecked()) return 0;
    return 1;
}

int HDRRAWDevelopmentWindow::GetDenoiseQualityByCheckdState() const
{
    // Also from the top down. Here the 1 returned for no checked button means "Qualität hoch",
    // which is what defaultClicked selects.
    if (m_pDenoiseQualityButton3->isChecked()) return 2;
    if (m_pDenoiseQualityButton2->isChecked()) return 1;
    if (m_pDenoiseQualityButton1->isChecked()) return 0;
    return 1;
}

int HDRRAWDevelopmentWindow::getImageTypeIndex() const
{
    // The first checked button counts, numbered from one: the third gives 3. 0 says that no image
    // type is chosen.
    for (int i = 0; i < 9; ++i)
        if (m_pTypeButtons[i]->isChecked()) return i + 1;
    return 0;
}

void HDRRAWDevelopmentWindow::CheckOnly(QAbstractButton* const* buttons, int count, QObject* sender)
{
    // Unchecks the whole row first and then checks the sender, so clicking the button that is
    // already active leaves it active. A slot called directly has no sender, and the row then ends
    // with nothing checked.
    for (int i = 0; i < count; ++i) buttons[i]->setChecked(false);
    if (auto* b = qobject_cast<QAbstractButton*>(sender)) b->setChecked(true);
}

void HDRRAWDevelopmentWindow::alignQualityClicked()
{
    QAbstractButton* const buttons[] = {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2,
                                        m_pAlignmentQualityButton3, m_pAlignmentQualityButton4};
    CheckOnly(buttons, 4, sender());
}

void HDRRAWDevelopmentWindow::denoiseQualityClicked()
{
    QAbstractButton* const buttons[] = {m_pDenoiseQualityButton1, m_pDenoiseQualityButton2, m_pDenoiseQualityButton3};
    CheckOnly(buttons, 3, sender());
}

void HDRRAWDevelopmentWindow::imageTypeClicked()
{
    // Leaves the sender as the click made it. A second click on the chosen type therefore switches
    // it off, and no type is chosen; the quality rows, in contrast, keep one button checked.
    for (QPushButton* b : m_pTypeButtons)
        if (b != sender()) b->setChecked(false);
}

void HDRRAWDevelopmentWindow::deGhostLocalClicked()
{
    // Depends on both the group and the check box, so it has to be worked out again after either
    // of them changes.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostGroupBox->isChecked() && m_pDeGhostLocalCheckBox->isChecked());
}

void HDRRAWDevelopmentWindow::alignmentAlgorithmSelected()
{
    // One active correction is enough to enable the box. While disabled it keeps its check mark,
    // and ReadControl still reads it.
    m_pAlignmentAlignGeneticCheckBox->setEnabled(
        m_pAlignmentDisplacementCheckBox->isChecked() || m_pAlignmentRotateCheckBox->isChecked() ||
        m_pAlignmentZoomCheckBox->isChecked() || m_pAlignmentDetailCheckBox->isChecked() ||
        m_pAlignmentMicroDetailsCheckBox->isChecked());
}

// ---- defaults, groups, de-ghosting ------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::defaultClicked()
{
    // Serves the constructor as well as the reset button. Controls that change write their options
    // through their signals, but sliders moved by code do not, which is why WriteSliderOptions
    // closes the method.
    m_pScaleSpinBox->setValue(100);
    m_pScaleComboBox->setCurrentIndex(4);
    m_pDeGhostBlendSlider->SetToCenterValue();
    m_pShowAgainCheckBox->setChecked(true);
    m_pOrientationCheckBox->setChecked(false);
    for (QPushButton* b : m_pTypeButtons) b->setChecked(false);
    m_pColorspaceGroupBox->setChecked(false);
    m_pColorspaceComboBox->setCurrentIndex(1);
    m_pWhiteBalanceGroupBox->setChecked(false);
    m_pWhiteBalanceListWidget->setCurrentRow(0);
    // setCurrentRow reports only a change of row. If row 0 was already current, this direct call
    // is what repaints the bar and resets the spin box.
    whiteBalanceSelected(0);
    m_pDenoiseQualityButton1->setChecked(false);
    m_pDenoiseQualityButton2->setChecked(true);
    m_pDenoiseQualityButton3->setChecked(false);
    m_pDenoiseGroupBox->setChecked(true);
    m_pDenoiseSlider->SetToCenterValue();
    m_pDenoiseDarkCheckBox->setChecked(true);
    m_pDenoiseHotPixelCheckBox->setChecked(false);
    m_pOptimizeGroupBox->setChecked(false);
    // Options inside an unchecked group get their defaults too, so they are ready when the group
    // is switched on.
    m_pOptimizeExposureCheckBox->setChecked(true);
    m_pOptimizeDarkGreyCheckBox->setChecked(false);
    m_pOptimizeLightsCheckBox->setChecked(false);
    m_pOptimizeUseSensorDataCheckBox->setChecked(true);
    m_pAlignmentGroupBox->setChecked(true);
    m_pAlignmentQualityButton1->setChecked(false);
    m_pAlignmentQualityButton2->setChecked(true);
    m_pAlignmentQualityButton3->setChecked(false);
    m_pAlignmentQualityButton4->setChecked(false);
    m_pAlignmentDisplacementCheckBox->setChecked(true);
    m_pAlignmentRotateCheckBox->setChecked(true);
    m_pAlignmentZoomCheckBox->setChecked(true);
    m_pAlignmentDetailCheckBox->setChecked(false);
    m_pAlignmentMicroDetailsCheckBox->setChecked(false);
    m_pAlignmentPrecisionSlider->SetToCenterValue();
    m_pAlignmentSearchRadiusSlider->SetToCenterValue();
    m_pAlignmentAlignGeneticCheckBox->setChecked(true);
    m_pAlignmentAutoCropCheckBox->setChecked(true);
    m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(6);
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostLocalCheckBox->setChecked(true);
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostSlider->SetToCenterValue();
    deGhostLocalClicked();
    // Covers the case in which none of the correction boxes changed and so no toggled signal
    // arrived.
    alignmentAlgorithmSelected();
    WriteSliderOptions();
}

QGroupBox* HDRRAWDevelopmentWindow::Group(int group) const
{
    // The order of the received loads' group states.
    QGroupBox* const groups[ReceivedFiles::SRawGroupStates::kGroups] = {
        m_pDenoiseGroupBox,    m_pOptimizeGroupBox, m_pWhiteBalanceGroupBox, m_pColorspaceGroupBox,
        m_pAlignmentGroupBox,  m_pDeGhostGroupBox};
    // Expects a group from 0 to kGroups - 1.
    return groups[group];
}

bool HDRRAWDevelopmentWindow::GroupChecked(int group) const { return Group(group)->isChecked(); }

void HDRRAWDevelopmentWindow::SetGroupChecked(int group, bool checked)
{
    Group(group)->setChecked(checked);
    // Going by the widget and not by a number keeps this right if the order in Group changes.
    if (Group(group) == m_pDeGhostGroupBox) deGhostLocalClicked();
}

// Belongs before disableAllGroupboxStates, since recoverGroupboxStates goes back to what was
// stored here last.
void HDRRAWDevelopmentWindow::rememberGroupboxStates() { m_RememberedGroups = ReceivedFiles::SRawGroupStates::Remember(*this); }

void HDRRAWDevelopmentWindow::disableAllGroupboxStates() { ReceivedFiles::SRawGroupStates::DisableAll(*this); }

void HDRRAWDevelopmentWindow::recoverGroupboxStates() { m_RememberedGroups.Recover(*this); }

void HDRRAWDevelopmentWindow::SetDeGhostValuesFromHDROperator()
{
    // Without an operator dock there is nothing to take over, and the window keeps its own values.
    if (!OperatorDockState::Exists()) return;
    // Fetched once into a local object, so that all six values belong together even while the
    // controls' signals are running.
    const SOperatorDockState s = OperatorDockState::Current();
    m_pDeGhostGroupBox->setChecked(s.bDeGhostGroup);
    m_pDeGhostLocalCheckBox->setChecked(s.bDeGhostLocal);
    m_pDeGhostLocalComboBox->setCurrentIndex(s.iDeGhostLocalMethod);
    deGhostLocalClicked();
    m_pDeGhostBlendSlider->SetValueF(s.fDeGhostBlend);
    m_pDeGhostSlider->SetValueF(s.fDeGhostStrength);
    m_pDeGhostPanoramaCheckBox->setChecked(s.bDeGhostPanorama);
    // The two sliders were moved by code, which sends no signal that would write them.
    WriteSliderOptions();
    Environment().SetPaintPanoramaButtonState(m_pDeGhostPanoramaCheckBox->isChecked());
}

// ---- settings file --------------------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::FromSettings()
{
    // Read is handed a filled object and not an empty one, so whatever it leaves unset keeps the
    // present state of the controls.
    SRawDevelopmentSettings s = ControlState();
    RawDevelopmentFile::Read(RawDevelopmentFile::Path(), s);
    ApplyControlState(s);
    // The group and the local box were set by code and sent no clicked signal, so the method box
    // still has to be enabled or disabled to match.
    deGhostLocalClicked();
}

// Saves what the controls show, so the file does not depend on the shared settings being up to
// date.
void HDRRAWDevelopmentWindow::ToSettings() { RawDevelopmentFile::Write(RawDevelopmentFile::Path(), ControlState()); }

// ---- white balance --------------------------------------------------------------------------------------

QListWidgetItem* HDRRAWDevelopmentWindow::createListWidgetItem(const QString& text, int value)
{
    // Created without a list; the list widget takes ownership in addItem.
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, value);
    return item;
}

void HDRRAWDevelopmentWindow::updateWhiteBalanceColorLabel(float kelvin)
{
    // ARGB32 uses four bytes per pixel, so the rows have no padding and the image can be handed
    // over as a plain array of 100 x 30 integers.
    QImage bar(kBarWidth, kBarHeight, QImage::Format_ARGB32);
    if (bar.isNull()) return;
    // The last argument is the position within the bar's range: 5500 K gives 4500 / 15500, about
    // 0.29. The automatic marker -1 gives -1001 / 15500, about -0.065, and so lies outside the
    // bar. What the function returns becomes the current temperature.
    m_fWhiteBalanceTemperature =
        MP_UI_paintColorTemperatur(reinterpret_cast<unsigned int*>(bar.bits()), kBarWidth, kBarHeight, kBarWidth,
                                   kMinKelvin, kMaxKelvin, (kelvin - kMinKelvin) / (kMaxKelvin - kMinKelvin));
    // No key covers the temperature, so it is written to the shared settings here. The white
    // balance slots go through this method for that reason.
    RawDevelopmentSettings().m_fWhiteBalanceTemperature = m_fWhiteBalanceTemperature;
    HDRPixmapCreator creator(&bar);
    // Falls back to Qt's own conversion when the creator has no pixmap to offer.
    m_pWhiteBalanceColorLabel->setPixmap(creator.m_Pixmap.isNull() ? QPixmap::fromImage(bar) : creator.m_Pixmap);
}

void HDRRAWDevelopmentWindow::whiteBalanceSelected(int row)
{
    // -1 arrives when the list has no current row, and kCustomRow when the spin box or the bar has
    // just set a temperature. Neither may change the value.
    if (row < 0 || row >= kCustomRow) return;
    updateWhiteBalanceColorLabel(float(m_pWhiteBalanceListWidget->item(row)->data(Qt::UserRole).toInt()));
    // Automatic needs the special value 999, because the stored temperature would not bring up the
    // word "auto".
    m_pWhiteBalanceSpinBox->setValue(row == 0 ? kAutomaticSpinValue : int(m_fWhiteBalanceTemperature));
    // Has to come after setValue, whose valueChanged signal runs whiteBalanceSpinboxChanged and
    // would otherwise leave the typing style in place.
    m_pWhiteBalanceSpinBox->setStyleSheet(GUI::ReplaceStyleCodes(kSpinBoxPresetStyle));
}

void HDRRAWDevelopmentWindow::whiteBalanceSelected(f32 fValue)
{
    // Limits a position from the bar to the range the controls can show: 20000 would become 16500.
    updateWhiteBalanceColorLabel(std::clamp(float(fValue), kMinKelvin, kMaxKelvin));
    // Sends currentRowChanged with the hidden row, which the int overload ignores, so the value
    // just set stays.
    m_pWhiteBalanceListWidget->setCurrentRow(kCustomRow);
    // A changed value puts the typing style on, which here stays and sets a free value apart from
    // a preset.
    m_pWhiteBalanceSpinBox->setValue(int(m_fWhiteBalanceTemperature));
}

void HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated()
{
    // Emptied or typed below the range: back to the automatic setting.
    if (m_pWhiteBalanceSpinBox->value() == kAutomaticSpinValue) {
        // Moving to row 0 runs whiteBalanceSelected(0) through the signal, but only if the row
        // changes. With row 0 already current the slot has to be called directly.
        if (m_pWhiteBalanceListWidget->currentRow() == 0)
            whiteBalanceSelected(0);
        else
            m_pWhiteBalanceListWidget->setCurrentRow(0);
        return;
    }
    // Needs no clamp: the box itself ends at 16500, and 999, the one value below the bar's range,
    // was handled above.
    updateWhiteBalanceColorLabel(float(m_pWhiteBalanceSpinBox->value()));
    m_pWhiteBalanceListWidget->setCurrentRow(kCustomRow);
}

void HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged() { m_pWhiteBalanceSpinBox->setStyleSheet(kSpinBoxTypingStyle); }

// ---- showing and closing --------------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::showEvent(QShowEvent* e)
{
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    // Kept for done(), which puts it back; it has to be read before UpdateInfoText replaces the
    // text below. Without a main window it stays empty.
    m_sPreviousInfoText = frame ? frame->InfoDockHtml() : QString();
    // Every showing starts unconfirmed, in the member and in the shared settings, so that an
    // earlier confirmation does not carry over.
    m_bConfirmed = false;
    RawDevelopmentSettings().m_bConfirmed = false;
    if (frame)
        frame->UpdateInfoText(tr("HDRRAWDevelopmentWindow Topic") + tr("HDRRAWDevelopmentWindow") +
                              tr("HDRRAWDevelopmentWindow Exif-Orientation"));
    // At each show the painter's mode wins over the saved value of the box. confirmClicked goes
    // the other way and sets the mode from the box.
    m_pDeGhostPanoramaCheckBox->setChecked(MP_UI_GetPainterPanoramaMode() == 1);
    HDRInfoDialog::showEvent(e);
}

void HDRRAWDevelopmentWindow::confirmClicked()
{
    MP_UI_SetPainterPanoramaMode(m_pDeGhostPanoramaCheckBox->isChecked() ? 1 : 0);
    Environment().SetPaintPanoramaActionByMode();
    // Has to be set before accept(), which leads to done(): ToSettings takes the flag from this
    // member through ControlState.
    m_bConfirmed = true;
    RawDevelopmentSettings().m_bConfirmed = true;
    OperatorDockState::TakeDeGhostFromRawDevelopment();
    accept();
}

void HDRRAWDevelopmentWindow::done(int r)
{
    // Accepting and rejecting a QDialog both end in done(), so this clean-up runs for either.
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) frame->UpdateInfoText(m_sPreviousInfoText);
    HDRInfoDialog::done(r);
    // The options are saved even when the window was cancelled; m_bConfirmed is what tells the two
    // cases apart.
    ToSettings();
    OperatorDockState::TakeDeGhostFromRawDevelopment();
    std::printf("HDRRAWDevelopmentWindow::done() -> confirmed: %d\n", m_bConfirmed ? 1 : 0);
    // Brings the line out at once, also when the output goes to a pipe and is buffered in blocks.
    std::fflush(stdout);
    // Sent last, when the file is written and the flag is final, so a receiver finds both in their
    // finished state.
    emit closed();
}
