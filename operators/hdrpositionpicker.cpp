/*
 * Lets the user place points in a small picture: a position, the ends of a line, three points,
 * spline knots or a colour. The points live in m_afValues as x,y pairs, mostly fractions from 0 to
 * 1; in colour mode floats 2 to 4 hold red, green and blue. Mouse and spin box input goes through
 * setPos or setColor, which store and redraw, while SetPos and SetColor only store. The signal
 * valueUpdated comes from the slots and the event filter, not from these setters. Picking in the
 * main preview runs from eventActivate through eventFilter to eventDeactivate and shares its mode
 * through a static.
 */
#include "hdrpositionpicker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "GUI_ComboBox.h"
#include "blocks/MP_calc_pickers.h"
#include "blocks/MP_calc_positionbox.h"
#include "exposureseries.h"
#include "hdrcursor.h"
#include "hdrframe.h"

// Shared by all pickers: -1 while nothing is being picked, 0 during a position pick and 4 during a
// colour pick, as set in eventActivate.
int HDRPositionPicker::s_ePickingMode = -1;
// The label whose clicks eventFilter takes as picks. While it is null no press is treated as one.
QLabel* HDRPositionPicker::s_pPreviewLabel = nullptr;

namespace {

const char* const kNoArrows = "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; "
                              "height: 0px; }";

QString tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Knot x and y of every preset; only the first six points are set.
struct SPreset {
    // Ascending from 0 to 1, with neighbours more than 0.05 apart, which is the distance
    // ClampMinDist demands when a knot is dragged.
    float x[6];
    // Counted upwards, so 0 is the bottom of the picture; the mouse handlers turn the y axis round
    // for splines.
    float y[6];
};
constexpr float kStdX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
// The first index is 0 for gradation and 1 for effect, the second is the combo row minus 1,
// because row 0 is the custom entry. kPresets[0][1] therefore belongs to row 2, "over exposed".
// The order must match the text arrays below.
const SPreset kPresets[2][11] = {
    {{{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.27f, 0.52f, 0.74f, 0.9f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.08f, 0.2f, 0.39f, 0.7f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.26f, 0.45f, 0.55f, 0.75f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.1f, 0.35f, 0.65f, 0.9f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.4f, 0.49f, 0.51f, 0.6f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0.2f, 0, 0.3f, 0.7f, 1, 0.8f}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.2f, 0.4f, 0.65f, 0.88f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.12f, 0.35f, 0.6f, 0.8f, 1}},
     {{0, 0.2f, 0.27f, 0.73f, 0.8f, 1}, {0, 0.16f, 0.33f, 0.67f, 0.84f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {1, 0.8f, 0.6f, 0.4f, 0.2f, 0}}},
    {{{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {1, 1, 1, 1, 1, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.02f, 0.04f, 0.2f, 0.8f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.15f, 0.85f, 0.85f, 0.15f, 0}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {1, 0.8f, 0.2f, 0.04f, 0.02f, 0}},
     {{0, 0.15f, 0.3f, 0.7f, 0.85f, 1}, {1, 0.8f, 0.3f, 0.3f, 0.8f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.1f, 0.35f, 0.65f, 0.9f, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {1, 0.9f, 0.65f, 0.35f, 0.1f, 0}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {1, 1, 1, 1, 0.8f, 0}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.8f, 1, 1, 1, 1}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0, 0.8f, 1, 1, 0.8f, 0}},
     {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0.5f, 0.9f, 1, 1, 0.9f, 0.5f}}}};

// Spreads the six knots of each preset over 128 points, the size of a picker's point store, so
// that a preset can be copied or compared point by point without a special case.
struct SplineTable {
    float v[2][11][128][2];
    // Zeroing matters: points 6 to 127 are not set in the loop, but RefreshComboBox compares them
    // too.
    SplineTable() : v{}
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 11; ++i)
                for (int k = 0; k < 6; ++k) {
                    v[c][i][k][0] = kPresets[c][i].x[k];
                    v[c][i][k][1] = kPresets[c][i].y[k];
                }
        (void)kStdX;
    }
};
// Filled during static initialisation. An initialiser in another source file that reads it through
// s_ppppfSplineDefaults may run earlier and see zeros.
const SplineTable kSplineTable;

// Only marks the texts for translation. The lookup happens with tr() in the constructor, since
// these arrays are set up before a translator can be installed.
#define T(text) QT_TRANSLATE_NOOP("HDRPositionPicker", text)
// One custom entry plus eleven presets. Adding a preset means changing this array, kEffectTexts,
// kPresets, the sizes in SplineTable and the limit of 11 in comboBoxIndexChanged and
// RefreshComboBox.
const char* const kGradationTexts[12] = {
    T("eSplGradation custom"),           T("eSplGradation linear"),     T("eSplGradation over exposed"),
    T("eSplGradation under exposed"),    T("eSplGradation compress"),   T("eSplGradation expand"),
    T("eSplGradation compress intense"), T("eSplGradation overexpand"), T("eSplGradation bright light"),
    T("eSplGradation deep shadow"),      T("eSplGradation Artwork"),    T("eSplGradation inverted")};
const char* const kEffectTexts[12] = {
    T("eSplEffect custom"), T("eSplEffect flat"), T("eSplEffect lights"),
    T("eSplEffect midtones"), T("eSplEffect shadows"), T("eSplEffect extremes"),
    T("eSplEffect constant low"), T("eSplEffect cut extremes"), T("eSplEffect protect light"),
    T("eSplEffect protect shadow"), T("eSplEffect protect light&shadow"), T("eSplEffect centered")};
#undef T

}  // namespace


// ---- picture label ------------------------------------------------------------------------------------

HDRPositionPickerLabel::HDRPositionPickerLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

// Turns label pixels into fractions: in a label 262 wide, x = 131 gives 0.5. During a drag the
// mouse can leave the label, so x = -10 is clamped to 0. A label without size divides by 1 instead
// of 0.
void HDRPositionPickerLabel::relative(const QPointF& p, float& fx, float& fy) const
{
    const float w = width() > 0 ? float(width()) : 1.0f;
    const float h = height() > 0 ? float(height()) : 1.0f;
    fx = std::clamp(float(p.x()) / w, 0.0f, 1.0f);
    fy = std::clamp(float(p.y()) / h, 0.0f, 1.0f);
}

void HDRPositionPickerLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    float fx, fy;
    relative(e->position(), fx, fy);
    emit mousePress(fx, fy);
}

void HDRPositionPickerLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    float fx, fy;
    relative(e->position(), fx, fy);
    emit mouseRelease(fx, fy);
}

void HDRPositionPickerLabel::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    float fx, fy;
    relative(e->position(), fx, fy);
    // Moves without a button arrive as well, because the constructor turns mouse tracking on; that
    // is what makes hovering over a point work. For a move event the held buttons are in
    // buttons(), while button() is always NoButton.
    if (e->buttons() & Qt::LeftButton)
        emit mouseDrag(fx, fy);
    else
        emit mouseMove(fx, fy);
}

// ---- picker -------------------------------------------------------------------------------------------

HDRPositionPicker::HDRPositionPicker(EMode mode, const QString& title, QWidget* parent) : QWidget(parent)
{
    auto* main = new QVBoxLayout(this);
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    main->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    main->setSizeConstraint(QLayout::SetFixedSize);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(top);
    m_pTitleLabel = new QLabel(title, this);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet("font-size: 11px;");
    top->addWidget(m_pTitleLabel, 1);
    // The page order is fixed by the addWidget calls below: 0 for the spin boxes, 1 for gradation,
    // 2 for effect. SetMode and SetSplineMode select pages by these numbers.
    m_pStack = new QStackedWidget(this);
    m_pStack->setMaximumWidth(160);
    top->addWidget(m_pStack, 2);

    m_pCoordinatesRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_pCoordinatesRow);
    row->setSpacing(0);
    row->setContentsMargins(2, 2, 2, 2);
    row->setAlignment(Qt::AlignRight);
    m_pPipetteButton = new QPushButton(this);
    m_pPipetteButton->setFixedSize(22, 22);
    m_pPipetteButton->setCheckable(true);
    m_pPipetteButton->hide();
    m_pPipetteButton->setIcon(QIcon::fromTheme("Pipette"));
    m_pPipetteButton->setToolTip(tip(tr("Pipette")));
    connect(m_pPipetteButton, &QPushButton::clicked, this, &HDRPositionPicker::pipetteButtonClicked);
    row->addWidget(m_pPipetteButton);
    m_pPositionButton = new QPushButton(this);
    m_pPositionButton->setFixedSize(22, 22);
    m_pPositionButton->setCheckable(true);
    m_pPositionButton->hide();
    m_pPositionButton->setIcon(QIcon::fromTheme("PositionPicker"));
    m_pPositionButton->setToolTip(tip(tr("tooltip Position Picker Position Pick Button")));
    connect(m_pPositionButton, &QPushButton::clicked, this, &HDRPositionPicker::OnPositionButtonClicked);
    row->addWidget(m_pPositionButton);
    for (int i = 0; i < 3; ++i) {
        m_apCoordLabel[i] = new QLabel("#:", this);
        m_apCoordLabel[i]->setFixedWidth(20);
        m_apCoordLabel[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_apCoordLabel[i]->setStyleSheet("font-size: 11px;");
        row->addWidget(m_apCoordLabel[i]);
        m_apSpinBox[i] = new QSpinBox(this);
        m_apSpinBox[i]->setFixedWidth(45);
        m_apSpinBox[i]->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // This range suits colours. For positions UpdateExposureSeries replaces the maxima of the
        // first two boxes with the image size.
        m_apSpinBox[i]->setRange(0, 255);
        m_apSpinBox[i]->setStyleSheet(kNoArrows);
        m_apSpinBox[i]->setContextMenuPolicy(Qt::NoContextMenu);
        // Without this, typing 120 would report 1, 12 and 120 in turn and move the point three
        // times.
        m_apSpinBox[i]->setKeyboardTracking(false);
        connect(m_apSpinBox[i], &QSpinBox::valueChanged, this, &HDRPositionPicker::spinboxEditingFinished);
        row->addWidget(m_apSpinBox[i]);
    }
    m_pStack->addWidget(m_pCoordinatesRow);

    m_pGradationCombo = new GUI::CComboBox(this);
    for (const char* t : kGradationTexts) m_pGradationCombo->addItem(tr(t));
    m_pGradationCombo->setMaxVisibleItems(12);
    // Connected only after the items are in: the first addItem moves the current index from -1 to
    // 0, which would otherwise call the slot while the picker is half built.
    connect(m_pGradationCombo, &QComboBox::currentIndexChanged, this, &HDRPositionPicker::comboBoxIndexChanged);
    m_pStack->addWidget(m_pGradationCombo);
    m_pEffectCombo = new GUI::CComboBox(this);
    for (const char* t : kEffectTexts) m_pEffectCombo->addItem(tr(t));
    m_pEffectCombo->setMaxVisibleItems(12);
    connect(m_pEffectCombo, &QComboBox::currentIndexChanged, this, &HDRPositionPicker::comboBoxIndexChanged);
    m_pStack->addWidget(m_pEffectCombo);

    m_pPictureLabel = new HDRPositionPickerLabel(this);
    m_pPictureLabel->setFixedSize(262, 262);
    m_pPictureLabel->setScaledContents(false);
    main->addWidget(m_pPictureLabel);
    connect(m_pPictureLabel, &HDRPositionPickerLabel::mouseMove, this, &HDRPositionPicker::mouseMove);
    connect(m_pPictureLabel, &HDRPositionPickerLabel::mouseDrag, this, &HDRPositionPicker::mouseDrag);
    connect(m_pPictureLabel, &HDRPositionPickerLabel::mousePress, this, &HDRPositionPicker::mousePress);
    connect(m_pPictureLabel, &HDRPositionPickerLabel::mouseRelease, this, &HDRPositionPicker::mouseRelease);

    // Has to come after all widgets are created, since it shows, hides and restyles them.
    SetMode(mode);
    adjustSize();
}

const float (&HDRPositionPicker::s_ppppfSplineDefaults)[2][11][128][2] = kSplineTable.v;

// Starts from the widgets as the constructor leaves them and does not undo what another mode has
// hidden or restyled. A mode without its own case, such as eMODE_GEOMETRY, leaves the controls as
// they are and is merely stored.
void HDRPositionPicker::SetMode(EMode mode)
{
    switch (mode) {
    case eMODE_POSITION:
        m_pStack->setCurrentIndex(0);
        m_apCoordLabel[0]->setText(" X:");
        m_apCoordLabel[1]->setText(" Y:");
        m_apCoordLabel[2]->hide();
        m_apSpinBox[2]->hide();
        m_pPositionButton->show();
        break;
    case eMODE_LINE:
    case eMODE_THREEPOINTS:
        m_pStack->hide();
        break;
    case eMODE_SPLINE:
        m_pStack->setCurrentIndex(1);
        break;
    case eMODE_COLOR: {
        m_pStack->setCurrentIndex(0);
        m_pStack->setMinimumWidth(180);
        m_pPipetteButton->show();
        m_apCoordLabel[0]->setText(" ");
        m_apCoordLabel[1]->hide();
        m_apCoordLabel[2]->hide();
        const char* colours[3] = {"red", "green", "blue"};
        // The coloured borders replace the letters as labels. setStyleSheet discards the earlier
        // sheet, so kNoArrows has to be appended again.
        for (int i = 0; i < 3; ++i)
            m_apSpinBox[i]->setStyleSheet(
                QString("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; }").arg(colours[i]) +
                kNoArrows);
        break;
    }
    default:
        break;
    }
    m_eMode = mode;
}

// The number of points that can be grabbed and reset, not the size of the store. A spline has 6
// although 128 points are kept, and an unlisted mode gives 0, so loops over the points do nothing.
int HDRPositionPicker::PointCount() const
{
    switch (m_eMode) {
    case eMODE_POSITION:
    case eMODE_COLOR: return 1;
    case eMODE_LINE: return 2;
    case eMODE_THREEPOINTS: return 3;
    case eMODE_SPLINE: return 6;
    case eMODE_GEOMETRY: return 128;
    }
    return 0;
}

// Changes only the default; the shown point follows at the next ResetToDefaultValues. Note the
// overloads: after two floats, an unsigned third argument is a point index, a float one is blue.
void HDRPositionPicker::SetDefaultValue(float x, float y, unsigned int index)
{
    if (index >= 128) return;
    m_afDefaults[2 * index] = x;
    m_afDefaults[2 * index + 1] = y;
}

void HDRPositionPicker::SetDefaultValue(int r, int g, int b)
{
    if (m_eMode != eMODE_COLOR) return;
    float x, y;
    ColorToPos(r, g, b, x, y);
    m_afDefaults[0] = x;
    m_afDefaults[1] = y;
    m_afDefaults[2] = r / 255.0f;
    m_afDefaults[3] = g / 255.0f;
    m_afDefaults[4] = b / 255.0f;
}

// Expects fractions from 0 to 1 and cuts off the rest: 0.5 becomes 127. Nothing is clamped here.
void HDRPositionPicker::SetDefaultValue(float r, float g, float b)
{
    SetDefaultValue(int(r * 255), int(g * 255), int(b * 255));
}

// Blocked because the boxes report to spinboxEditingFinished. Otherwise storing a point would call
// that slot, which would replace the exact position with one rounded to whole steps and emit
// valueUpdated.
void HDRPositionPicker::SetSpinBoxValue(QSpinBox* box, int value)
{
    const bool blocked = box->blockSignals(true);
    box->setValue(value);
    box->blockSignals(blocked);
}

void HDRPositionPicker::SetPos(float x, float y, unsigned int index)
{
    // There is a single colour point, so the index is ignored. Position and derived colour are
    // stored together to keep floats 0 to 4 consistent.
    if (m_eMode == eMODE_COLOR) {
        int r, g, b;
        PosToColor(x, y, r, g, b);
        m_afValues[0] = x;
        m_afValues[1] = y;
        m_afValues[2] = r / 255.0f;
        m_afValues[3] = g / 255.0f;
        m_afValues[4] = b / 255.0f;
        SetSpinBoxValue(m_apSpinBox[0], r);
        SetSpinBoxValue(m_apSpinBox[1], g);
        SetSpinBoxValue(m_apSpinBox[2], b);
        return;
    }
    if (index >= 128) return;
    m_afValues[2 * index] = x;
    m_afValues[2 * index + 1] = y;
    // The + 1 makes typed values survive the round trip. With a maximum of 255, typing 100 stores
    // 100/255, and 256 times that is 100.39, cut to 100; a factor of 255 could land just below 100
    // and show 99. At x = 1 the result is 256, which the box limits to 255. With several points
    // the boxes show the one set last.
    SetSpinBoxValue(m_apSpinBox[0], int(float(m_apSpinBox[0]->maximum() + 1) * x));
    SetSpinBoxValue(m_apSpinBox[1], int(float(m_apSpinBox[1]->maximum() + 1) * y));
}

// Each shape takes four consecutive points: shape 2 fills points 8 to 11, that is floats 16 to 23.
// There is room for shapes 0 to 31, and nothing is redrawn here.
void HDRPositionPicker::SetGeometry(float a, float b, float c, float d, float e, float f, float g, float h,
                                    unsigned int shape)
{
    const float v[8] = {a, b, c, d, e, f, g, h};
    for (unsigned int k = 0; k < 4; ++k) {
        // Computed in 64 bits so that a huge shape number cannot wrap round to a small, valid
        // point.
        const unsigned long long point = 4ull * shape + k;
        if (point > 127) continue;
        SetPos(v[2 * k], v[2 * k + 1], unsigned(point));
    }
}

// Stores the colour as given instead of deriving it from the position as SetPos does, so a typed
// colour is kept exactly even if the trip through ColorToPos and back would round it.
void HDRPositionPicker::SetColor(int r, int g, int b)
{
    if (m_eMode != eMODE_COLOR) return;
    float x, y;
    ColorToPos(r, g, b, x, y);
    m_afValues[0] = x;
    m_afValues[1] = y;
    m_afValues[2] = r / 255.0f;
    m_afValues[3] = g / 255.0f;
    m_afValues[4] = b / 255.0f;
    SetSpinBoxValue(m_apSpinBox[0], r);
    SetSpinBoxValue(m_apSpinBox[1], g);
    SetSpinBoxValue(m_apSpinBox[2], b);
}

void HDRPositionPicker::SetColor(float r, float g, float b) { SetColor(int(r * 255), int(g * 255), int(b * 255)); }

void HDRPositionPicker::SetSpinBoxesVisible(bool visible)
{
    for (int i = 0; i < 3; ++i) {
        m_apCoordLabel[i]->setVisible(visible);
        m_apSpinBox[i]->setVisible(visible);
    }
}

void HDRPositionPicker::SetSplineMode(ESplineMode category, unsigned int preset)
{
    if (m_eMode == eMODE_SPLINE) {
        GUI::CComboBox* shown = category == eSPLINE_GRADATION ? m_pGradationCombo : m_pEffectCombo;
        GUI::CComboBox* other = category == eSPLINE_GRADATION ? m_pEffectCombo : m_pGradationCombo;
        // If this changes the row, comboBoxIndexChanged runs at once, loads the preset's knots,
        // redraws and emits valueUpdated. Row 0, or a row already shown, leaves the knots alone.
        shown->setCurrentIndex(int(preset));
        other->hide();
        other->setEnabled(false);
        shown->setEnabled(true);
        m_pStack->setCurrentIndex(category == eSPLINE_GRADATION ? 1 : 2);
    }
    m_eSplineMode = category;
    m_uiSplinePreset = preset;
    // Must stay last: by now the combo's slot has loaded the preset, so the defaults become the
    // knots in use after the switch. In modes other than spline the current values become the
    // defaults.
    std::copy(std::begin(m_afValues), std::end(m_afValues), m_afDefaults);
}

// Adjusts a wanted position before it is stored; it compares with m_afValues, so it has to run
// before SetPos overwrites the old point.
void HDRPositionPicker::ClampMinDist(float& x, float& y, unsigned int index) const
{
    auto dist = [&](unsigned int other) {
        return std::hypot(x - m_afValues[2 * other], y - m_afValues[2 * other + 1]);
    };
    switch (m_eMode) {
    case eMODE_COLOR: {
        // Colours lie in a disc of radius 0.5 around the centre. A point outside is pulled back
        // along its radius: (1, 1) is 0.707 away and becomes about (0.854, 0.854).
        const float d = std::hypot(x - 0.5f, y - 0.5f);
        if (d > 0.5f) {
            x = 0.5f + (x - 0.5f) * 0.5f / d;
            y = 0.5f + (y - 0.5f) * 0.5f / d;
        }
        break;
    }
    case eMODE_LINE:
    case eMODE_THREEPOINTS: {
        const unsigned int n = m_eMode == eMODE_LINE ? 2 : 3;
        for (unsigned int o = 0; o < n; ++o) {
            if (o == index || index >= n) continue;
            // Two points may not come within 0.05 of each other. Such a move is dropped as a whole
            // and the point keeps its old place.
            if (dist(o) <= 0.05f) {
                x = m_afValues[2 * index];
                y = m_afValues[2 * index + 1];
                return;
            }
        }
        break;
    }
    case eMODE_SPLINE:
        // The end knots stay at x = 0 and x = 1 and move only in y. An inner knot keeps its old x
        // when it comes too close to a neighbour: with knots at 0.2, 0.4 and 0.6, dragging the
        // middle one to 0.23 leaves it at 0.4, while y still follows the mouse.
        if (index == 0) {
            x = 0.0f;
        } else if (index == 5) {
            x = 1.0f;
        } else if (index < 5) {
            if (x < m_afValues[2 * (index - 1)] + 0.05f) x = m_afValues[2 * index];
            if (x > m_afValues[2 * (index + 1)] - 0.05f) x = m_afValues[2 * index];
        }
        break;
    default:
        break;
    }
}

// The interactive counterpart of SetPos. It does not emit valueUpdated; the calling handler
// decides when the change is announced.
void HDRPositionPicker::setPos(float x, float y, unsigned int index)
{
    ClampMinDist(x, y, index);
    SetPos(x, y, index);
    UpdateDisplay();
}

void HDRPositionPicker::setColor(int r, int g, int b)
{
    if (m_eMode != eMODE_COLOR) return;
    SetColor(r, g, b);
    UpdateDisplay();
}

void HDRPositionPicker::ResetToDefaultValues()
{
    switch (m_eMode) {
    case eMODE_POSITION:
    case eMODE_LINE:
    case eMODE_THREEPOINTS:
    case eMODE_COLOR:
    case eMODE_GEOMETRY:
        // Uses SetPos rather than setPos, because clamping would compare a default with neighbours
        // that still hold old values and could reject it. In colour mode the colour is derived
        // anew from the default position.
        for (int i = 0; i < PointCount(); ++i) SetPos(m_afDefaults[2 * i], m_afDefaults[2 * i + 1], unsigned(i));
        UpdateDisplay();
        break;
    case eMODE_SPLINE:
        SetSplineMode(m_eSplineMode, m_uiSplinePreset);
        break;
    default:
        UpdateDisplay();
        break;
    }
}

void HDRPositionPicker::RefreshComboBox()
{
    if (m_eMode != eMODE_SPLINE) return;
    const int c = m_eSplineMode == eSPLINE_EFFECT ? 1 : 0;
    int found = 0;
    for (int i = 0; i < 11 && !found; ++i) {
        bool match = true;
        for (int p = 0; p < 128 && match; ++p)
            match = std::fabs(kSplineTable.v[c][i][p][0] - m_afValues[2 * p]) <= 0.05f &&
                    std::fabs(kSplineTable.v[c][i][p][1] - m_afValues[2 * p + 1]) <= 0.05f;
        if (match) found = i + 1;
    }
    GUI::CComboBox* combo = c == 0 ? m_pGradationCombo : m_pEffectCombo;
    // With signals on, choosing the row would load the preset and overwrite the nearly equal knots
    // that were just compared.
    const bool blocked = combo->blockSignals(true);
    combo->setCurrentIndex(found);
    combo->blockSignals(blocked);
}

void HDRPositionPicker::UpdateDisplay()
{
    const int W = m_pPictureLabel->width();
    const int H = m_pPictureLabel->height();
    if (W <= 0 || H <= 0) return;
    QImage image(W, H, QImage::Format_ARGB32);
    int iw = 0, ih = 0;
    const unsigned short* buffer = nullptr;
    // The range test relies on the enum keeping these modes next to each other. Without a preview
    // buffer the box is drawn on plain grey.
    if (m_eMode >= eMODE_POSITION && m_eMode <= eMODE_SPLINE && g_pExposureSeries &&
        g_pExposureSeries->m_pusBufferPrev) {
        iw = int(g_pExposureSeries->m_uiWidthPrev);
        ih = int(g_pExposureSeries->m_uiHeightPrev);
        buffer = g_pExposureSeries->m_pusBufferPrev;
    }
    const bool hasImage = buffer != nullptr;
    image.fill(QColor(0x2e, 0x2e, 0x2e));
    // The picture is passed as one unsigned int per pixel without a line length. That works
    // because ARGB32 uses four bytes per pixel, so QImage adds no padding to its lines.
    MP_UI_positionBox(iw, ih, buffer, W, H, reinterpret_cast<unsigned int*>(image.bits()), m_afValues, 0x2e00, 0x2e00,
                      0x2e00, hasImage ? 0 : 1, hasImage ? 1 : 0, m_eMode == eMODE_POSITION,
                      m_eMode == eMODE_LINE, m_eMode == eMODE_THREEPOINTS, m_eMode == eMODE_SPLINE,
                      m_eMode == eMODE_COLOR, int(m_uiPositionType), int(m_uiDisplayColorMode),
                      m_eSplineMode == eSPLINE_GRADATION ? 1 : 0);
    m_pPictureLabel->setPixmap(QPixmap::fromImage(image));
}

void HDRPositionPicker::UpdateExposureSeries()
{
    if (!g_pExposureSeries || g_pExposureSeries->m_uiWidth == 0) return;
    const unsigned w = g_pExposureSeries->m_uiWidth;
    const unsigned h = g_pExposureSeries->m_uiHeight;
    // The boxes now count pixels: for an image 6000 wide, x = 0.5 is shown as 3000.
    m_apSpinBox[0]->setMaximum(int(w));
    m_apSpinBox[1]->setMaximum(int(h));
    // Follows the image's proportions within limits. At 5000 x 4000 the height is 209; 6000 x 4000
    // would give 174 and is raised to 196.5, cut to 196; a portrait image stops at 262, the
    // label's width.
    const float height = std::trunc(std::min(std::max(std::trunc(262.0f * float(h) / float(w)), 196.5f), 262.0f));
    m_pPictureLabel->setFixedHeight(int(height));
}

// Either pointer may be null to skip that coordinate. An index of 128 or more leaves the outputs
// untouched, so the caller should set them beforehand.
void HDRPositionPicker::GetPos(float* x, float* y, unsigned int index) const
{
    if (index >= 128) return;
    if (x) *x = m_afValues[2 * index];
    if (y) *y = m_afValues[2 * index + 1];
}

void HDRPositionPicker::GetGeometry(float* a, float* b, float* c, float* d, float* e, float* f, float* g, float* h,
                                    unsigned int shape) const
{
    if (shape >= 32) return;
    float* out[8] = {a, b, c, d, e, f, g, h};
    for (int k = 0; k < 8; ++k)
        if (out[k]) *out[k] = m_afValues[8 * shape + k];
}

// Copies the whole array, so the caller's buffer needs room for all 128 points, 256 floats,
// whatever the mode.
void HDRPositionPicker::GetValues(float* out) const { std::copy(std::begin(m_afValues), std::end(m_afValues), out); }

void HDRPositionPicker::GetDefaultValues(float* out) const
{
    std::copy(std::begin(m_afDefaults), std::end(m_afDefaults), out);
}

void HDRPositionPicker::PosToColor(float x, float y, int& r, int& g, int& b) const
{
    float fr = 0, fg = 0, fb = 0;
    MP_UI_PostoRGB(&fr, &fg, &fb, x, y);
    r = int(fr * 255);
    g = int(fg * 255);
    b = int(fb * 255);
}

void HDRPositionPicker::ColorToPos(int r, int g, int b, float& x, float& y) const
{
    MP_UI_RGBtoPos(&x, &y, r / 255.0f, g / 255.0f, b / 255.0f);
}

// ---- slots -------------------------------------------------------------------------------------------

void HDRPositionPicker::spinboxEditingFinished()
{
    QObject* s = sender();
    if (m_eMode == eMODE_POSITION) {
        float x, y;
        GetPos(&x, &y, 0);
        // Divides by the maximum, the inverse of what SetPos displays; the other coordinate is
        // passed on exactly as stored, not as rounded in its box.
        if (s == m_apSpinBox[0]) setPos(float(m_apSpinBox[0]->value()) / float(m_apSpinBox[0]->maximum()), y, 0);
        if (s == m_apSpinBox[1]) setPos(x, float(m_apSpinBox[1]->value()) / float(m_apSpinBox[1]->maximum()), 0);
        emit valueUpdated();
    } else if (m_eMode == eMODE_COLOR) {
        if (s == m_apSpinBox[0] || s == m_apSpinBox[1] || s == m_apSpinBox[2])
            setColor(m_apSpinBox[0]->value(), m_apSpinBox[1]->value(), m_apSpinBox[2]->value());
        emit valueUpdated();
    }
}

void HDRPositionPicker::comboBoxIndexChanged(int index)
{
    // Row 0 means custom and keeps the knots. mouseDrag depends on that when it switches the lists
    // to row 0 after moving a knot.
    if (m_eMode != eMODE_SPLINE || index <= 0 || index > 11) return;
    // The sending list decides the category, because SetSplineMode changes the row before it
    // stores the new m_eSplineMode.
    const int c = sender() == m_pEffectCombo ? 1 : 0;
    // SetPos avoids 128 redraws, and also the clamping, which would compare each new knot with old
    // neighbours and could hold back its x.
    for (unsigned int p = 0; p < 128; ++p)
        SetPos(kSplineTable.v[c][index - 1][p][0], kSplineTable.v[c][index - 1][p][1], p);
    UpdateDisplay();
    emit valueUpdated();
}

void HDRPositionPicker::mouseMove(float fx, float fy)
{
    // Hovering already decides which point a later drag moves, so the point is looked up afresh on
    // each move without a button.
    m_iHeldPoint = -1;
    const float w = float(std::max(1, m_pPictureLabel->width()));
    const float h = float(std::max(1, m_pPictureLabel->height()));
    for (int i = 0; i < PointCount(); ++i) {
        const float x = m_afValues[2 * i];
        const float y = m_eMode == eMODE_SPLINE ? 1.0f - m_afValues[2 * i + 1] : m_afValues[2 * i + 1];
        // A point is caught within 6 pixels horizontally and vertically. Where points overlap, the
        // lowest index wins.
        if (std::fabs(fx - x) < 6.0f / w && std::fabs(fy - y) < 6.0f / h) {
            m_iHeldPoint = i;
            break;
        }
    }
    if (m_iHeldPoint >= 0)
        m_pPictureLabel->unsetCursor();
    else
        m_pPictureLabel->setCursor(HDRCursor::Cross);
}

void HDRPositionPicker::mousePress(float fx, float fy)
{
    // Only the single-point modes jump to the click. In the others a press changes nothing and a
    // drag moves the point found while hovering.
    if (m_eMode != eMODE_POSITION && m_eMode != eMODE_COLOR) return;
    setPos(fx, fy, 0);
    mouseMove(fx, fy);
    // A click outside the colour disc puts the point on its edge, perhaps far from the mouse, and
    // the lookup above then finds nothing. Holding point 0 regardless lets the drag continue.
    if (m_eMode == eMODE_COLOR) m_iHeldPoint = 0;
}

void HDRPositionPicker::mouseDrag(float fx, float fy)
{
    if (m_iHeldPoint < 0) return;
    const float y = m_eMode == eMODE_SPLINE ? 1.0f - fy : fy;
    // Read before setPos replaces it; the comparison below needs the old place to tell a real move
    // from a drag event that changed nothing.
    float ox, oy;
    GetPos(&ox, &oy, unsigned(m_iHeldPoint));
    setPos(fx, y, unsigned(m_iHeldPoint));
    if (m_eMode == eMODE_SPLINE && (fx != ox || y != oy)) {
        m_pGradationCombo->setCurrentIndex(0);
        m_pEffectCombo->setCurrentIndex(0);
    }
}

void HDRPositionPicker::mouseRelease(float, float)
{
    // A drag redraws as it goes but is announced only here, once, so listeners do not work on each
    // intermediate position.
    if (m_iHeldPoint >= 0) emit valueUpdated();
}

void HDRPositionPicker::pickButtonClicked(QPushButton* button, bool& wasUnderMouse)
{
    // Set when picking ended with the mouse over this button, that is, when the click on the
    // button itself ended it. That click has toggled the button on again, so it is switched off
    // and no new pick starts.
    if (wasUnderMouse) {
        wasUnderMouse = false;
        button->setChecked(false);
        return;
    }
    if (button->isChecked()) CGlobalState::Activate(this);
}

void HDRPositionPicker::pipetteButtonClicked() { pickButtonClicked(m_pPipetteButton, m_bPipetteWasUnderMouse); }

void HDRPositionPicker::OnPositionButtonClicked() { pickButtonClicked(m_pPositionButton, m_bPositionWasUnderMouse); }

// Which pick starts depends on the checked button, so the button must be checked before
// CGlobalState::Activate is called. Each override cursor set here is taken back in
// eventDeactivate.
void HDRPositionPicker::eventActivate()
{
    m_bPressSeen = false;
    if (m_pPipetteButton->isChecked()) {
        QApplication::setOverrideCursor(HDRCursor::Pipette);
        s_ePickingMode = 4;
    }
    if (m_pPositionButton->isChecked()) {
        QApplication::setOverrideCursor(HDRCursor::Cross);
        s_ePickingMode = 0;
    }
}

void HDRPositionPicker::eventDeactivate()
{
    // Remembered for pickButtonClicked, which runs after this when the user ends a pick by
    // clicking the button again.
    m_bPipetteWasUnderMouse = m_pPipetteButton->underMouse();
    m_bPositionWasUnderMouse = m_pPositionButton->underMouse();
    if (m_pPipetteButton->isChecked()) m_pPipetteButton->setChecked(false);
    if (m_pPositionButton->isChecked()) m_pPositionButton->setChecked(false);
    s_ePickingMode = -1;
    // Override cursors form a stack for the whole application, so one is removed, and only if
    // there is one.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// By Qt's convention true swallows an event and false lets it through. Only a left press on the
// preview label and the release that follows it pass; everything else that reaches this filter is
// held back.
bool HDRPositionPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if ((me->buttons() & Qt::LeftButton) && s_pPreviewLabel && watched == s_pPreviewLabel) {
            m_bPressSeen = true;
            QLabel* label = s_pPreviewLabel;
            if (m_eMode == eMODE_COLOR) {
                const QPixmap pm = label->pixmap();
                if (!pm.isNull() && label->width() > 0) {
                    // The pixmap can be larger than the label: 2000 pixels shown at 1000 give a
                    // ratio of 2, so a click at 300 reads pixel 600. The same ratio serves y,
                    // which assumes the picture is scaled evenly.
                    const float ratio = float(pm.width()) / float(label->width());
                    const QImage img = pm.toImage();
                    const QPoint p(int(float(me->position().x()) * ratio), int(float(me->position().y()) * ratio));
                    // A click beside the picture, for example below it in a taller label, falls
                    // outside the image and picks nothing.
                    if (img.valid(p)) {
                        const QColor c = img.pixelColor(p);
                        setColor(c.red(), c.green(), c.blue());
                        emit valueUpdated();
                    }
                }
            } else if (m_eMode == eMODE_POSITION) {
                if (label->width() > 0 && label->height() > 0) {
                    setPos(std::clamp(float(me->position().x()) / float(label->width()), 0.0f, 1.0f),
                           std::clamp(float(me->position().y()) / float(label->height()), 0.0f, 1.0f), 0);
                    emit valueUpdated();
                }
            }
            return false;
        }
    }
    // Lets through the one release that belongs to an accepted press, so the label does not see a
    // press without its end.
    if (event->type() == QEvent::MouseButtonRelease && m_bPressSeen) {
        m_bPressSeen = false;
        return false;
    }
    return true;
}

void HDRPositionPicker::showEvent(QShowEvent* e)
{
    QString sheet = ".QWidget { background-color: #STYLE_BOXCOLOR+1; }";
    // Resolved at each show, so the row takes the colours valid at that moment. The selector
    // ".QWidget" matches plain QWidget objects only, which keeps the background off the buttons
    // and spin boxes inside the row.
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance()) sheet = frame->ReplaceStyleSheetCodes(sheet, 0x7fffffff);
    m_pCoordinatesRow->setStyleSheet(sheet);
    QWidget::showEvent(e);
}
