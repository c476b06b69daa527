/*
 * Builds the panel that selects a mask and edits its settings, and a small slider for the opacity
 * of the mask overlay. Choosing a type refills the list of sub-types and announces the chosen
 * mask. Edits go straight into the selected mask's parameters, which the window's mask container
 * holds; the painter then computes the result anew and SigUpdate tells the rest. Update runs the
 * other way and copies the parameters back into the widgets. One type index links the type table,
 * the buttons and the stack, whose page 0 is blank, so that type t lies on page t + 1.
 */
#include "SePa_MaskPanel.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "GUI_ComboBox.h"
#include "GUI_PushButton.h"
#include "GUI_Slider.h"
#include "SePa_ImageContainer.h"
#include "SePa_MaskContainer.h"
#include "SePa_Owner.h"
#include "SePa_Painter.h"
#include "SePa_Thumbnail.h"
#include "SePa_Window.h"
#include "ShortcutHelper.h"

namespace {
// Translation context for the texts of the main panel. SubTypeName has to spell the same name out
// as a literal for the translation tool, so the two must stay equal.
const char* const kContext = "CSePa_MaskControls";

// The inactive entry gets a transparent square of the same size and not an empty icon, so the
// texts in the list stay aligned.
QIcon squareIcon(const QColor& colour)
{
    QPixmap p(5, 5);
    p.fill(colour);
    return QIcon(p);
}

// The icon may be null, as for the activation button, whose picture depends on the mask and is set
// in UpdateControls.
GUI::CPushButton* squareButton(QWidget* parent, const char* icon, const char* tip, bool checkable)
{
    auto* b = new GUI::CPushButton(parent);
    SePa::SetUpIconButton(b, kContext, icon, tip, checkable);
    return b;
}

// The mask drops the alpha byte, and the padding to six digits keeps leading zeros: red 0, green
// 16, blue 255 gives 0010ff. The leading # is left to the caller.
QString hexColour(const QColor& c) { return QStringLiteral("%1").arg(c.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')); }
}  // namespace

// The position in this table is the type index used for button ids, stack pages and sub-type
// lists. The icon table in CreateTypeSelector follows the same order and must change with it.
const CSePa_MaskDescription::EType CSePa_MaskControls::s_pType[3] = {
    CSePa_MaskDescription::Standard, CSePa_MaskDescription::Composite, CSePa_MaskDescription::Texture};

// ---- type control pages ----------------------------------------------------------------------------------

CSePa_MaskControls::CTypeControlStack::CTypeControl::CTypeControl(QGroupBox* box, QWidget* parent)
    : QWidget(parent), pBox(box)
{
    // The style sheet set in SetBackground addresses the page by this name. Without it the
    // gradient would not be applied.
    setObjectName(QStringLiteral("TypeControl"));
    // With an ignored height, pages that are not shown do not hold the stack open;
    // ShowCurrentIndex changes this for the page it shows.
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
    // The layout installs itself on the page. The functions that fill a page cast it back to
    // QVBoxLayout, so its type must not change.
    new QVBoxLayout(this);
}

// Gives the page a darker cut of a gradient that runs over the whole group box. The top and bottom
// edges of the page are turned into shares of the box height: a page of 200 at y = 100 in a box of
// 400 covers 0.25 to 0.75, and its two end colours are mixed at these points.
void CSePa_MaskControls::CTypeControlStack::CTypeControl::SetBackground()
{
    // The blank page has no box and stays without a background.
    if (!pBox) return;
    const int H = pBox->height();
    // The height is the divisor below, and a box that has not been laid out yet may have none.
    if (H <= 0) return;
    const float y = float(mapTo(pBox, QPoint(0, 0)).y()), h = float(height());
    const float t0 = y / float(H), t1 = (y + h) / float(H);
    QColor top, bottom;
    // When a colour is missing from the style, the page keeps the look it has.
    if (!GUI::StyleCodeColor(QStringLiteral("STYLE_BOXCOLOR+1"), &top) ||
        !GUI::StyleCodeColor(QStringLiteral("STYLE_BOXCOLOR"), &bottom))
        return;
    const QColor start = Helper::MathLerp<QColor>(top, bottom, t0).darker(115);
    const QColor end = Helper::MathLerp<QColor>(top, bottom, t1).darker(115);
    GUI::SetStyleSheetIfChanged(this, QStringLiteral("#TypeControl { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
                                                     "y2: 1, stop: 0 #%1, stop: 1 #%2); }")
                                          .arg(hexColour(start), hexColour(end)));
}

void CSePa_MaskControls::CTypeControlStack::CTypeControl::resizeEvent(QResizeEvent* e)
{
    SetBackground();
    QWidget::resizeEvent(e);
}

// The cut depends on the place within the box and not just on the size of the page, so it is
// worked out again on showing as well.
void CSePa_MaskControls::CTypeControlStack::CTypeControl::showEvent(QShowEvent* e)
{
    SetBackground();
    QWidget::showEvent(e);
}

// ---- construction -----------------------------------------------------------------------------------------

CSePa_MaskControls::CSePa_MaskControls(CSelectivePainter* window) : CSePa_ControlBase<QScrollArea>(window)
{
    iconInactive = squareIcon(QColor(0, 0, 0, 0));
    iconActive = squareIcon(Qt::green);
    setFixedWidth(250);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    // There is no horizontal scroll bar, so content wider than the panel would be cut off. The
    // group box is 30 pixels narrower than the panel, which leaves room for the vertical bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto* inner = new QWidget(this);
    auto* innerLayout = new QVBoxLayout(inner);
    // The inner widget takes the size its layout asks for. It therefore grows and shrinks with the
    // shown stack page, and the scroll area scrolls over the rest.
    innerLayout->setSizeConstraint(QLayout::SetFixedSize);
    innerLayout->addSpacing(14);
    auto* box = new QGroupBox(QCoreApplication::translate(kContext, "Mask control"), inner);
    box->setFixedWidth(220);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    auto* boxLayout = new QVBoxLayout(box);
    innerLayout->addWidget(box);

    // The helpers fetch the layout from the box, so it must exist by now. The order of these calls
    // is also the order from top to bottom in the box.
    CreateTypeSelector(box);
    boxLayout->addSpacing(10);
    pSubTypes = new GUI::CComboBox(box);
    pSubTypes->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    pSubTypes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pSubTypes->setToolTip(SePa::ToolTip(kContext, "tooltip Selective Painter Window Subtype Selector"));
    // The signal also fires when the list changes in code, so InitSubTypeSelector blocks it while
    // filling.
    connect(pSubTypes, &QComboBox::currentIndexChanged, this, &CSePa_MaskControls::OnSubTypeSelected);
    boxLayout->addWidget(pSubTypes);

    auto* activation = new QHBoxLayout();
    pActivate = squareButton(box, nullptr, "tooltip Selective Painter Window Activate Mask", true);
    activation->addWidget(pActivate, 0, Qt::AlignLeft);
    // With its value box, like the brush's sliders: the strength is read as a number.
    pIntensity = SePa::NewSlider(box, kContext, QCoreApplication::translate(kContext, "Intensity"), true);
    pIntensity->setToolTip(SePa::ToolTip(kContext, "tooltip Selective Painter Window Mask Intensity"));
    pIntensity->SetResetValueFloat(SSePa_MaskParam::sDefaultIntensityRel());
    activation->addWidget(pIntensity);
    boxLayout->addLayout(activation);
    // The clicked signal comes from a click and not from a state set in code, so a refresh of the
    // button does not start a computation.
    connect(pActivate, &QPushButton::clicked, this, &CSePa_MaskControls::OnActivate);
    connect(pIntensity, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::OnIntensity);

    boxLayout->addSpacing(10);
    CreateEditButtons(box);
    boxLayout->addSpacing(10);

    pStack = new CTypeControlStack(box);
    // Page 0 is what an inactive mask shows. It has to be added first, since the page of a type is
    // its index plus one.
    auto* blank = new CTypeControlStack::CTypeControl(nullptr, pStack);
    blank->layout()->setContentsMargins(0, 0, 0, 0);
    pStack->addWidget(blank);
    pStack->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    // The standard type has no settings of its own but still gets a page, so that the numbering
    // stays without gaps.
    for (int t = 0; t < 3; ++t) {
        auto* page = new CTypeControlStack::CTypeControl(box, pStack);
        if (s_pType[t] == CSePa_MaskDescription::Standard) page->layout()->setContentsMargins(0, 0, 0, 0);
        if (s_pType[t] == CSePa_MaskDescription::Composite) CreateCompositeControls(page);
        if (s_pType[t] == CSePa_MaskDescription::Texture) CreateTextureControls(page);
        pStack->addWidget(page);
    }
    boxLayout->addWidget(pStack);
    // The layout has to be in place before the widget is handed over, or it would not become
    // visible. The scroll area owns the widget from here on.
    setWidget(inner);
}

// Makes the type buttons and finds the type to start with. The number of usable types has to be
// known before the buttons are made, so the table is walked twice.
void CSePa_MaskControls::CreateTypeSelector(QGroupBox* box)
{
    const struct {
        const char* icon;
        const char* tip;
    } types[3] = {{"SP_ModeEffects", "tooltip Selective Painter Window Type Select Standard"},
                  {"SP_ModeComposite", "tooltip Selective Painter Window Type Select Composite"},
                  {"SP_ModeTexture", "tooltip Selective Painter Window Type Select Texture"}};
    uiSelectableTypes = 0;
    // Stays at -1 when no type has an enabled sub-type; InitTypeSelector then does nothing.
    iInitialTypeIdx = -1;
    for (int t = 0; t < 3; ++t)
        if (CSePa_MaskDescription::sNumEnabled(s_pType[t]) > 0) {
            ++uiSelectableTypes;
            if (iInitialTypeIdx < 0) iInitialTypeIdx = t;
        }
    auto* row = new QHBoxLayout();
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int t = 0; t < 3; ++t) {
        QPushButton* b = SePa::SetUpIconButton(new QPushButton(box), kContext, types[t].icon, types[t].tip, true);
        // With a single usable type there is nothing to choose, so no button is shown. With two,
        // the third button is made but hidden, which keeps apTypeButton filled for each index.
        b->setVisible(uiSelectableTypes >= 2 && CSePa_MaskDescription::sNumEnabled(s_pType[t]) > 0);
        // The id is the type index, and the lambda below passes it on unchanged.
        group->addButton(b, t);
        row->addWidget(b);
        apTypeButton[t] = b;
    }
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
    // This reacts to the press and not to the release. The false lets OnTypeSelected ignore a
    // press on the type that is already current.
    connect(group, &QButtonGroup::idPressed, this, [this](int id) { OnTypeSelected(id, false); });
}

// Makes the edit buttons from one table and arranges them in two rows.
void CSePa_MaskControls::CreateEditButtons(QGroupBox* box)
{
    // The rows must stand in the order of the button enum, because apEdit is filled by row and
    // later read by names such as eUndo. A swapped row would give a button the wrong slot and the
    // wrong enabled state.
    const struct {
        const char* icon;
        const char* tip;
        void (CSePa_MaskControls::*slot)();
    } edits[kEditButtons] = {
        {"SP_Undo", "tooltip Selective Painter Window Undo", &CSePa_MaskControls::OnUndo},
        {"SP_MaskInvert", "tooltip Selective Painter Window Invert Mask", &CSePa_MaskControls::OnInvert},
        {"SP_MaskClear", "tooltip Selective Painter Window Clear Mask", &CSePa_MaskControls::OnClear},
        {"SP_MaskCopy", "tooltip Selective Painter Window Copy Mask", &CSePa_MaskControls::OnCopy},
        {"SP_MaskPaste", "tooltip Selective Painter Window Paste Mask", &CSePa_MaskControls::OnPaste},
        {"SP_save_mask", "tooltip Selective Painter Window Save Mask", &CSePa_MaskControls::OnSave},
        {"SP_load_mask", "tooltip Selective Painter Window Load Mask", &CSePa_MaskControls::OnLoad},
    };
    for (int i = 0; i < kEditButtons; ++i) {
        apEdit[i] = squareButton(box, edits[i].icon, edits[i].tip, false);
        connect(apEdit[i], &QPushButton::clicked, this, edits[i].slot);
    }
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    auto* first = new QHBoxLayout();
    first->addWidget(apEdit[eUndo]);
    first->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    first->addWidget(apEdit[eInvert]);
    first->addWidget(apEdit[eClear]);
    layout->addLayout(first);
    auto* second = new QHBoxLayout();
    second->addSpacing(38);
    second->addWidget(apEdit[eCopy]);
    second->addWidget(apEdit[ePaste]);
    second->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    second->addWidget(apEdit[eSave]);
    second->addWidget(apEdit[eLoad]);
    second->addSpacing(38);
    layout->addLayout(second);
}

namespace {
// One slider of a settings page. The reset value is given as a function, which is called once when
// the slider is made.
struct SSliderSpec {
    const char* title;
    const char* tip;
    float (*reset)();
};
}  // namespace

// Fills the composite page with a picture button, two switches and five sliders. The slider order
// of aspect, zoom, horizontal scroll, vertical scroll and luminance is also used by the handler
// table, by the value list in UpdateControls and by the fixed indices in the COM_ slots, so all of
// them have to change together.
void CSePa_MaskControls::CreateCompositeControls(CTypeControlStack::CTypeControl* page)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    pComThumb = new CSePa_Thumbnail(true, page);
    pComThumb->SetFixedSize(Helper::CSize(165, 123));
    pComThumb->setToolTip(SePa::ToolTip(kContext, "tooltip Selective Painter Window Composite Image Selector"));
    connect(pComThumb, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnImageClicked);
    layout->addWidget(pComThumb, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout();
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pTiling = squareButton(page, "SP_Tiling", "tooltip Selective Painter Window Composite Image Tiling", true);
    pAutoAspect =
        squareButton(page, "SP_AspectLock", "tooltip Selective Painter Window Composite Image Auto Aspect", true);
    row->addWidget(pTiling);
    row->addWidget(pAutoAspect);
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    connect(pTiling, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnTiling);
    connect(pAutoAspect, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnAutoAspect);
    const SSliderSpec specs[kCompositeSliders] = {
        {"Aspect", "tooltip Selective Painter Window Composite Image Aspect", &SSePa_MaskParam::sCOM_DefaultAspectRel},
        {"Zoom", "tooltip Selective Painter Window Composite Image Zoom", &SSePa_MaskParam::sCOM_DefaultZoomRel},
        {"Scroll horizontal", "tooltip Selective Painter Window Composite Image Scroll Horizontal",
         &SSePa_MaskParam::sCOM_DefaultScrollHRel},
        {"Scroll vertical", "tooltip Selective Painter Window Composite Image Scroll Vertical",
         &SSePa_MaskParam::sCOM_DefaultScrollVRel},
        {"Luminance", "tooltip Selective Painter Window Composite Image Luminance",
         &SSePa_MaskParam::sCOM_DefaultLuminanceRel},
    };
    // Entry i belongs to slider i of the table above.
    void (CSePa_MaskControls::*handlers[kCompositeSliders])() = {
        &CSePa_MaskControls::COM_OnAspect, &CSePa_MaskControls::COM_OnZoom, &CSePa_MaskControls::COM_OnScrollH,
        &CSePa_MaskControls::COM_OnScrollV, &CSePa_MaskControls::COM_OnLuminance};
    for (int i = 0; i < kCompositeSliders; ++i) {
        GUI::CSlider* s = SePa::NewSlider(page, kContext, QCoreApplication::translate(kContext, specs[i].title), false);
        s->setToolTip(SePa::ToolTip(kContext, specs[i].tip));
        s->SetResetValueFloat(specs[i].reset());
        connect(s, &GUI::CSlider::SigValueChanged, this, handlers[i]);
        layout->addWidget(s);
        apComSlider[i] = s;
    }
}

// Built like the composite page, with seven sliders. Their order is repeated in the handlers, in
// UpdateControls and in the TXT_ slots.
void CSePa_MaskControls::CreateTextureControls(CTypeControlStack::CTypeControl* page)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    pTxtThumb = new CSePa_Thumbnail(true, page);
    pTxtThumb->SetFixedSize(Helper::CSize(123, 123));
    pTxtThumb->setToolTip(SePa::ToolTip(kContext, "tooltip Selective Painter Window Texture Selector"));
    connect(pTxtThumb, &QPushButton::clicked, this, &CSePa_MaskControls::TXT_OnTextureClicked);
    layout->addWidget(pTxtThumb, 0, Qt::AlignHCenter);
    const SSliderSpec specs[kTextureSliders] = {
        {"Scale", "tooltip Selective Painter Window Texture Scale", &SSePa_MaskParam::sTXT_DefaultScaleRel},
        {"Specularity", "tooltip Selective Painter Window Texture Specularity",
         &SSePa_MaskParam::sTXT_DefaultSpecularityRel},
        {"Luminance", "tooltip Selective Painter Window Texture Luminance", &SSePa_MaskParam::sTXT_DefaultLuminanceRel},
        {"Image structure", "tooltip Selective Painter Window Texture Image Structure",
         &SSePa_MaskParam::sTXT_DefaultImageStructureRel},
        {"Distortion horizontal", "tooltip Selective Painter Window Texture Distortion Horizontal",
         &SSePa_MaskParam::sTXT_DefaultDistortHRel},
        {"Distortion vertical", "tooltip Selective Painter Window Texture Distortion Vertical",
         &SSePa_MaskParam::sTXT_DefaultDistortVRel},
        {"Color source", "tooltip Selective Painter Window Texture Color source",
         &SSePa_MaskParam::sTXT_DefaultColorSourceRel},
    };
    void (CSePa_MaskControls::*handlers[kTextureSliders])() = {
        &CSePa_MaskControls::TXT_OnScale,          &CSePa_MaskControls::TXT_OnSpecularity,
        &CSePa_MaskControls::TXT_OnLuminance,      &CSePa_MaskControls::TXT_OnImageStructure,
        &CSePa_MaskControls::TXT_OnDistortH,       &CSePa_MaskControls::TXT_OnDistortV,
        &CSePa_MaskControls::TXT_OnColorSource};
    for (int i = 0; i < kTextureSliders; ++i) {
        GUI::CSlider* s = SePa::NewSlider(page, kContext, QCoreApplication::translate(kContext, specs[i].title), false);
        s->setToolTip(SePa::ToolTip(kContext, specs[i].tip));
        s->SetResetValueFloat(specs[i].reset());
        connect(s, &GUI::CSlider::SigValueChanged, this, handlers[i]);
        layout->addWidget(s);
        apTxtSlider[i] = s;
    }
}

// ---- type and sub-type selection -----------------------------------------------------------------------------

void CSePa_MaskControls::showEvent(QShowEvent* e)
{
    // This runs on each show event, so a panel that was hidden and is shown again goes back to the
    // initial type and the first entry of its list.
    InitTypeSelector();
    QScrollArea::showEvent(e);
}

// Checking the button in code does not emit idPressed, so the selection is carried out by a direct
// call. It is forced, because the type may already be current after an earlier show.
void CSePa_MaskControls::InitTypeSelector()
{
    if (!IsTypeIdxValid(iInitialTypeIdx)) return;
    apTypeButton[iInitialTypeIdx]->setChecked(true);
    OnTypeSelected(iInitialTypeIdx, true);
}

// Switches to another type. The index is stored first, since the two Init functions and the
// sub-type slot read it from the stack. The chosen mask is announced while the list is being
// filled, and the request to refresh follows last.
void CSePa_MaskControls::OnTypeSelected(int iTypeIdx, bool bForce)
{
    if (!IsTypeIdxValid(iTypeIdx)) return;
    if (!bForce && iTypeIdx == pStack->iCurrentTypeIdx) return;
    pStack->iCurrentTypeIdx = iTypeIdx;
    InitSubTypeSelector();
    InitTypeControls();
    emit SigUpdate(0);
}

// Turns a place in the list into the sub-type index. The standard masks are shown in another order
// than they are numbered: place 3 is sub-type 5, and sub-type 6 comes last at place 9. The other
// types keep their order. A bad type or place gives the largest unsigned value.
unsigned int CSePa_MaskControls::MapToSubTypeIdx(int iTypeIdx, unsigned int p) const
{
    static const unsigned int kStandardOrder[10] = {0, 1, 2, 5, 3, 4, 7, 8, 9, 6};
    if (!IsTypeIdxValid(iTypeIdx)) return static_cast<unsigned int>(-1);
    if (s_pType[iTypeIdx] == CSePa_MaskDescription::Standard) return p > 9 ? static_cast<unsigned int>(-1) : kStandardOrder[p];
    return p;
}

// Gives the text for a sub-type index, not for a place in the list. The names of the standard
// masks stand in index order, so they must not be sorted to match the list.
QString CSePa_MaskControls::SubTypeName(int iTypeIdx, unsigned int s) const
{
    static const char* const kStandard[10] = {
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_originalblend"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_expose_pos"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_expose_neg"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_colorize_pos"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_colorize_neg"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_hueshift"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_sharpen"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_blur"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_details_pos"),
        QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_details_neg")};
    if (!IsTypeIdxValid(iTypeIdx)) return QStringLiteral("___UNKNOWN___");
    const CSePa_MaskDescription::EType type = s_pType[iTypeIdx];
    if (type == CSePa_MaskDescription::Standard)
        return s <= 9 ? QCoreApplication::translate(kContext, kStandard[s]) : QStringLiteral("___UNKNOWN___");
    const char* key = type == CSePa_MaskDescription::Composite ? "mask_composite_%1" : "mask_texture_%1";
    // The shown numbers start at 1, so the sub-type with index 0 is called number 1.
    const int n = CSePa_MaskDescription::sSubTypeIdx(type, CSePa_MaskDescription::sSubType(type, s)) + 1;
    // The text is translated first and numbered afterwards, so translations must keep the %1.
    return QCoreApplication::translate(kContext, key).arg(n);
}

// Refills the list for the current type. Clearing, adding and setting the row would each send a
// change signal, so signals are blocked and the slot is called once by hand at the end.
void CSePa_MaskControls::InitSubTypeSelector()
{
    const bool blocked = pSubTypes->blockSignals(true);
    pSubTypes->clear();
    const int ti = pStack->iCurrentTypeIdx;
    if (IsTypeIdxValid(ti)) {
        const CSePa_MaskDescription::EType type = s_pType[ti];
        const int max = CSePa_MaskDescription::sMaxSubTypes(type);
        pSubTypes->setMaxVisibleItems(max);
        for (int p = 0; p < max; ++p) {
            const unsigned int s = MapToSubTypeIdx(ti, unsigned(p));
            // Disabled sub-types are left out, so a row in the list need not equal its place in
            // the order. The index therefore travels as item data, and the other methods read it
            // from there. The icon stays empty until Update sets it.
            if (CSePa_MaskDescription::sIsEnabled(type, s)) pSubTypes->addItem(QIcon(), SubTypeName(ti, s), QVariant(s));
        }
        // With no enabled sub-type the slot is not called, and no new mask is announced.
        if (pSubTypes->count() > 0) {
            pSubTypes->setCurrentIndex(0);
            OnSubTypeSelected(0);
        }
    }
    // This restores the earlier state and does not simply unblock, in case a caller had blocked
    // the signals too.
    pSubTypes->blockSignals(blocked);
}

// Announces the mask behind the given row. An emptied list reports row -1, which is turned away
// here together with an unset type.
void CSePa_MaskControls::OnSubTypeSelected(int iCBIdx)
{
    const int ti = pStack->iCurrentTypeIdx;
    if (!IsTypeIdxValid(ti) || iCBIdx < 0 || iCBIdx >= pSubTypes->count()) return;
    const unsigned int s = pSubTypes->itemData(iCBIdx).toUInt();
    const CSePa_MaskDescription desc(s_pType[ti], s);
    GUI::LogLine(QStringLiteral("SelectivePainterGroup::OnSubTypeSelected() -> Type: %1   Index: %2")
                     .arg(int(desc.Type()))
                     .arg(unsigned(desc.SubTypeIdx())));
    emit SigSelected(desc);
    emit SigStopPainting();
}

// Empties the thumbnail of the new type, so that the next refresh draws it afresh and no picture
// of another mask stays visible.
void CSePa_MaskControls::InitTypeControls()
{
    const int ti = pStack->iCurrentTypeIdx;
    if (!IsTypeIdxValid(ti)) return;
    if (s_pType[ti] == CSePa_MaskDescription::Composite) pComThumb->Clear();
    if (s_pType[ti] == CSePa_MaskDescription::Texture) pTxtThumb->Clear();
}

// Shows the page of the current type, or the blank page 0 for an inactive mask. Nothing happens
// when that page is already shown.
void CSePa_MaskControls::ShowCurrentIndex(bool show)
{
    const int page = show ? pStack->iCurrentTypeIdx + 1 : 0;
    if (page == pStack->currentIndex() || page < 0 || page >= pStack->count()) return;
    pStack->setCurrentIndex(page);
    // The stack takes its height from its pages, so all but the shown one must ignore theirs.
    // Otherwise the tallest page would set the height for all types.
    for (int i = 0; i < pStack->count(); ++i)
        pStack->widget(i)->setSizePolicy(QSizePolicy::MinimumExpanding,
                                         i == page ? QSizePolicy::Maximum : QSizePolicy::Ignored);
    pStack->adjustSize();
}

// ---- refresh ----------------------------------------------------------------------------------------------------

void CSePa_MaskControls::Update()
{
    CSePa_MaskContainer* masks = pWindow->Masks();
    const int ti = pStack->iCurrentTypeIdx;
    if (IsTypeIdxValid(ti))
        for (int i = 0; i < pSubTypes->count(); ++i) {
            // The icons mark the active masks among all listed sub-types and not just the selected
            // one.
            const CSePa_MaskDescription desc(s_pType[ti], pSubTypes->itemData(i).toUInt());
            if (desc.IsValid()) pSubTypes->setItemIcon(i, masks->GetParam(desc)->bActive ? iconActive : iconInactive);
        }
    UpdateControls();
    CSePa_ControlBase<QScrollArea>::Update();
}

// Copies the parameters of the selected mask into the widgets and decides which of them can be
// used. A mask has to be active for most edits, and it also has to be occupied for copying,
// clearing and saving.
void CSePa_MaskControls::UpdateControls()
{
    CSePa_MaskContainer* masks = pWindow->Masks();
    // A copy of the parameters, so nothing in this method changes the mask.
    const SSePa_MaskParam p = *masks->GetSelectedMaskParam();
    const bool A = p.bActive;
    // An inactive mask counts as not occupied here, even if it has content.
    const bool O = A && masks->AccessSelectedMask().Param()->bOccupied;
    pActivate->SetChecked(A, true);
    pActivate->setIcon(SePa::ThemeIcon(A ? "SP_MaskActive" : "SP_MaskInActive"));
    pIntensity->SetValueFloat(p.fIntensityRel, true);
    ShowCurrentIndex(A);
    pIntensity->SetEnabled(A);
    apEdit[eCopy]->setEnabled(O);
    apEdit[ePaste]->setEnabled(masks->IsClipboardAvailable());
    apEdit[eUndo]->setEnabled(A && masks->IsUndoAvailable());
    apEdit[eInvert]->setEnabled(A);
    apEdit[eClear]->setEnabled(O);
    // Loading stays possible for an inactive mask, and pasting depends on the clipboard alone.
    apEdit[eLoad]->setEnabled(true);
    apEdit[eSave]->setEnabled(O);

    const int ti = pStack->iCurrentTypeIdx;
    if (!IsTypeIdxValid(ti)) return;
    if (s_pType[ti] == CSePa_MaskDescription::Composite) {
        const bool path = !p.strCOM_ImagePath.isEmpty();
        if (path) {
            // The picture slot is found by the sub-type index, the same key that LoadImage uses to
            // fill it.
            TSePa_ImageBuffer* slot = pWindow->Images()->AccessCompositeImage(unsigned(masks->SelectedMask().SubTypeIdx()));
            // A slot without samples hands over a null pointer together with its size.
            pComThumb->Set(Helper::SImageMetric(slot->SampleCount() ? slot->Data() : nullptr, slot->Size()));
        } else {
            pComThumb->Clear();
        }
        const float values[kCompositeSliders] = {p.fCOM_AspectRel, p.fCOM_ZoomRel, p.fCOM_ScrollHRel,
                                                 p.fCOM_ScrollVRel, p.fCOM_LuminanceRel};
        for (int i = 0; i < kCompositeSliders; ++i) apComSlider[i]->SetValueFloat(values[i], true);
        pTiling->SetChecked(p.bCOM_Tiling, true);
        pAutoAspect->SetChecked(p.bCOM_AutoAspect, true);
        // The thumbnail needs no picture path, since a click on it is the way to choose one.
        pComThumb->setEnabled(A);
        // The loop starts at 1 because the aspect slider has a further condition: it is locked
        // while the aspect is set automatically.
        for (int i = 1; i < kCompositeSliders; ++i) apComSlider[i]->SetEnabled(A && path);
        pTiling->setEnabled(A && path);
        pAutoAspect->setEnabled(A && path);
        apComSlider[0]->SetEnabled(A && path && !p.bCOM_AutoAspect);
    } else if (s_pType[ti] == CSePa_MaskDescription::Texture) {
        pTxtThumb->Set(p.iTXT_TextureIdx, false);
        const float values[kTextureSliders] = {p.fTXT_ScaleRel,          p.fTXT_SpecularityRel, p.fTXT_LuminanceRel,
                                               p.fTXT_ImageStructureRel, p.fTXT_DistortHRel,    p.fTXT_DistortVRel,
                                               p.fTXT_ColorSourceRel};
        for (int i = 0; i < kTextureSliders; ++i) {
            apTxtSlider[i]->SetValueFloat(values[i], true);
            // A negative index means that no texture is chosen. The sliders are then locked, while
            // the thumbnail stays usable for choosing one.
            apTxtSlider[i]->SetEnabled(A && p.iTXT_TextureIdx >= 0);
        }
        pTxtThumb->setEnabled(A);
    }
}

// ---- mask edits -----------------------------------------------------------------------------------------------------

void CSePa_MaskControls::Recompute()
{
    // The brush is a default one, as a changed setting comes without a stroke. The signal follows
    // the computation, so listeners find the new result.
    pWindow->Painter()->CalcResult(SSePa_Brush());
    emit SigUpdate(1);
}

// For edits that may have done nothing, such as a paste without content. The costly computation is
// then left out, but the widgets are still refreshed.
void CSePa_MaskControls::RecomputeIf(bool changed)
{
    if (changed)
        Recompute();
    else
        emit SigUpdate(0);
}

void CSePa_MaskControls::OnActivate()
{
    // The button has already changed its state when clicked arrives, so the new state is read from
    // it.
    pWindow->Masks()->GetSelectedMaskParam()->bActive = pActivate->isChecked();
    Recompute();
}

void CSePa_MaskControls::OnIntensity()
{
    pWindow->Masks()->GetSelectedMaskParam()->fIntensityRel = pIntensity->GetValueFloat();
    Recompute();
}

void CSePa_MaskControls::OnUndo() { RecomputeIf(pWindow->Masks()->CopyUndoToSelectedMask()); }

// The undo copy has to come before the change. Taken afterwards, it would hold the inverted mask
// and undo would bring back nothing.
void CSePa_MaskControls::OnInvert()
{
    pWindow->Masks()->CopySelectedMaskToUndo();
    pWindow->Masks()->InvertSelectedMask();
    Recompute();
}

void CSePa_MaskControls::OnClear()
{
    pWindow->Masks()->CopySelectedMaskToUndo();
    pWindow->Masks()->ClearSelectedMask();
    Recompute();
}

// The mask does not change, so nothing is computed. The refresh is still needed, because the paste
// button becomes usable with a filled clipboard.
void CSePa_MaskControls::OnCopy()
{
    pWindow->Masks()->CopySelectedMaskToClipboard();
    emit SigUpdate(0);
}

// Pasting overwrites the mask, so the undo copy comes first here too. The result is computed anew
// when the paste reports a change.
void CSePa_MaskControls::OnPaste()
{
    pWindow->Masks()->CopySelectedMaskToUndo();
    RecomputeIf(pWindow->Masks()->CopyClipboardToSelectedMask());
}

// Saving leaves the mask as it is, so a refresh of the widgets is enough.
void CSePa_MaskControls::OnSave()
{
    pWindow->Masks()->SaveSelectedMask();
    emit SigUpdate(0);
}

void CSePa_MaskControls::OnLoad()
{
    pWindow->Masks()->CopySelectedMaskToUndo();
    RecomputeIf(pWindow->Masks()->LoadToSelectedMask());
}

// ---- composite and texture settings -------------------------------------------------------------------------------

void CSePa_MaskControls::SetFromSlider(float SSePa_MaskParam::*field, GUI::CSlider* slider)
{
    pWindow->Masks()->GetSelectedMaskParam()->*field = slider->GetValueFloat();
    Recompute();
}

// The fixed indices here and below are places in the slider tables of the two pages. They must
// move with those tables, or a slider would write into the wrong parameter.
void CSePa_MaskControls::COM_OnAspect() { SetFromSlider(&SSePa_MaskParam::fCOM_AspectRel, apComSlider[0]); }
void CSePa_MaskControls::COM_OnZoom() { SetFromSlider(&SSePa_MaskParam::fCOM_ZoomRel, apComSlider[1]); }
void CSePa_MaskControls::COM_OnScrollH() { SetFromSlider(&SSePa_MaskParam::fCOM_ScrollHRel, apComSlider[2]); }
void CSePa_MaskControls::COM_OnScrollV() { SetFromSlider(&SSePa_MaskParam::fCOM_ScrollVRel, apComSlider[3]); }
void CSePa_MaskControls::COM_OnLuminance() { SetFromSlider(&SSePa_MaskParam::fCOM_LuminanceRel, apComSlider[4]); }
void CSePa_MaskControls::TXT_OnScale() { SetFromSlider(&SSePa_MaskParam::fTXT_ScaleRel, apTxtSlider[0]); }
void CSePa_MaskControls::TXT_OnSpecularity() { SetFromSlider(&SSePa_MaskParam::fTXT_SpecularityRel, apTxtSlider[1]); }
void CSePa_MaskControls::TXT_OnLuminance() { SetFromSlider(&SSePa_MaskParam::fTXT_LuminanceRel, apTxtSlider[2]); }
void CSePa_MaskControls::TXT_OnImageStructure()
{
    SetFromSlider(&SSePa_MaskParam::fTXT_ImageStructureRel, apTxtSlider[3]);
}
void CSePa_MaskControls::TXT_OnDistortH() { SetFromSlider(&SSePa_MaskParam::fTXT_DistortHRel, apTxtSlider[4]); }
void CSePa_MaskControls::TXT_OnDistortV() { SetFromSlider(&SSePa_MaskParam::fTXT_DistortVRel, apTxtSlider[5]); }
void CSePa_MaskControls::TXT_OnColorSource() { SetFromSlider(&SSePa_MaskParam::fTXT_ColorSourceRel, apTxtSlider[6]); }

void CSePa_MaskControls::COM_OnTiling()
{
    pWindow->Masks()->GetSelectedMaskParam()->bCOM_Tiling = pTiling->isChecked();
    Recompute();
}

void CSePa_MaskControls::COM_OnAutoAspect()
{
    pWindow->Masks()->GetSelectedMaskParam()->bCOM_AutoAspect = pAutoAspect->isChecked();
    Recompute();
}

// Asks for a picture and loads it into the slot of the selected composite mask. It returns true
// after a successful load; a mask of another type, a cancelled dialog, an unusable slot and a
// failed load all return false.
bool CSePa_MaskControls::LoadImage()
{
    CSePa_MaskContainer* masks = pWindow->Masks();
    const CSePa_MaskDescription desc = masks->SelectedMask();
    if (!desc.IsValid() || desc.Type() != CSePa_MaskDescription::Composite) return false;
    const QString path = SePa::ImageFiles().ImageFileDialog();
    if (path.isEmpty()) return false;
    SSePa_MaskParam* p = masks->GetSelectedMaskParam();
    p->strCOM_ImagePath = path;
    TSePa_ImageBuffer* slot = pWindow->Images()->AccessCompositeImage(unsigned(desc.SubTypeIdx()));
    // The slot must have its storage and size before the load, as the picture is written into it
    // at exactly that size.
    if (!slot->HasStorage() || slot->Width() < 1 || slot->Height() < 1) return false;
    // The size before scaling is stored with the parameters, since the slot itself does not show
    // it.
    const int r = SePa::ImageFiles().LoadImageToRGB48Buffer(path, slot->Width(), slot->Height(), slot->Data(),
                                                            &p->iCOM_OriginalWidth, &p->iCOM_OriginalHeight);
    // The slot is marked as filled after a complete load and not before.
    if (r == 0) slot->Param()->bOccupied = true;
    QString result;
    // The code is turned into a text for the log; the caller learns just whether the load worked.
    switch (r) {
    case 0:
        result = QStringLiteral("Size: %1 / %2   File: %3").arg(p->iCOM_OriginalWidth).arg(p->iCOM_OriginalHeight).arg(path);
        break;
    case -8: result = QStringLiteral("MP_NOPATH"); break;
    case -7: result = QStringLiteral("MP_NORESOLUTION"); break;
    case -2: result = QStringLiteral("MP_ZEROPOINTER"); break;
    case -1: result = QStringLiteral("MP_OUTOFMEMORY"); break;
    default: result = QStringLiteral("___UNKNOWN___"); break;
    }
    GUI::LogLine(QStringLiteral("CSePa_MaskControls::LoadImage() -> ") + result);
    return r == 0;
}

void CSePa_MaskControls::COM_OnImageClicked()
{
    if (!LoadImage()) return;
    // The thumbnail redraws only for another picture reference or size;
    // the slot keeps both, so it is cleared first.
    pComThumb->Clear();
    Recompute();
}

// This slot changes nothing itself. It asks for a texture and passes the current index along; the
// answer comes in through OnTextureSelected.
void CSePa_MaskControls::TXT_OnTextureClicked()
{
    emit SigSelectTexture(pWindow->Masks()->GetSelectedMaskParam()->iTXT_TextureIdx);
}

void CSePa_MaskControls::OnTextureSelected(int iTextureIdx)
{
    SSePa_MaskParam* p = pWindow->Masks()->GetSelectedMaskParam();
    // Choosing the same texture again must not start another computation.
    if (iTextureIdx == p->iTXT_TextureIdx) return;
    p->iTXT_TextureIdx = iTextureIdx;
    Recompute();
}

// The shortcut clicks the undo button and does not call OnUndo. A disabled button ignores the
// click, so the key follows the same conditions that UpdateControls sets for the mouse.
void CSePa_MaskControls::CreateShortcuts(CShortcutHelper* pShortcuts)
{
    if (!pShortcuts) return;
    if (QShortcut* s = pShortcuts->CreateShortcut(this, QStringLiteral("undo"), CShortcutHelper::eModifierNone))
        connect(s, &QShortcut::activated, apEdit[eUndo], &QAbstractButton::click);
}

// ---- overlay opacity -----------------------------------------------------------------------------------------------

CSePa_MaskOpacityControls::CSePa_MaskOpacityControls(CSelectivePainter* window)
    : CSePa_ControlBase<GUI::CSectionFrame>(window)
{
    const char* const context = "CSePa_MaskOpacityControls";
    setFixedWidth(250);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    pSlider = SePa::NewSlider(this, context, QCoreApplication::translate(context, "Mask opacity"), false);
    pSlider->setFixedWidth(224);
    pSlider->setToolTip(SePa::ToolTip(context, "tooltip Selective Painter Window Mask Opacity"));
    // The same middle value that Clear sets, so a reset of the slider and a reset of the state
    // agree.
    pSlider->SetResetValueFloat(0.5f);
    pSlider->SetSmoothUpdate(true);
    layout->addWidget(pSlider, 0, Qt::AlignCenter);
    connect(pSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskOpacityControls::OnMaskOpacity);
}

// The slider keeps showing the chosen opacity during an overwrite and is locked for that time, so
// the value is there again when the overwrite ends. The argument is not used.
void CSePa_MaskOpacityControls::Update(unsigned int)
{
    pSlider->SetValueFloat(fOpacity, true);
    pSlider->SetEnabled(!bOverwrite);
    CSePa_ControlBase<GUI::CSectionFrame>::Update();
}

// Resets the state alone. The slider follows with the next Update, and no signal is sent.
void CSePa_MaskOpacityControls::Clear()
{
    fOpacity = 0.5f;
    fOverwrite = 0.0f;
    bOverwrite = false;
}

void CSePa_MaskOpacityControls::OnMaskOpacity()
{
    fOpacity = pSlider->GetValueFloat();
    emit SigUpdate(0);
}

// The same value twice switches the overwrite off, another value replaces it: 0 turns it on at 0,
// a following 1 moves it to 1, and a second 1 ends it. The opacity of the slider is not touched by
// any of this.
void CSePa_MaskOpacityControls::ToggleMaskOpacityOverwrite(float value)
{
    if (bOverwrite && Helper::MathIsEqualFlt(fOverwrite, value)) {
        bOverwrite = false;
    } else {
        bOverwrite = true;
        fOverwrite = value;
    }
    emit SigUpdate(0);
}

void CSePa_MaskOpacityControls::OnOpacityOverwriteMin()
{
    GUI::LogLine(QStringLiteral("CSePa_MaskOpacityControls::OnOpacityOverwriteMin(): "));
    ToggleMaskOpacityOverwrite(0.0f);
}

void CSePa_MaskOpacityControls::OnOpacityOverwriteMax()
{
    GUI::LogLine(QStringLiteral("CSePa_MaskOpacityControls::OnOpacityOverwriteMax(): "));
    ToggleMaskOpacityOverwrite(1.0f);
}

// Both shortcuts share one name and differ in the modifier: the plain key toggles the minimum, and
// with Shift it toggles the maximum.
void CSePa_MaskOpacityControls::CreateShortcuts(CShortcutHelper* pShortcuts)
{
    if (!pShortcuts) return;
    if (QShortcut* s = pShortcuts->CreateShortcut(this, QStringLiteral("toggleMaskOpacity"), CShortcutHelper::eModifierNone))
        connect(s, &QShortcut::activated, this, &CSePa_MaskOpacityControls::OnOpacityOverwriteMin);
    if (QShortcut* s =
            pShortcuts->CreateShortcut(this, QStringLiteral("toggleMaskOpacity"), CShortcutHelper::eModifierShift))
        connect(s, &QShortcut::activated, this, &CSePa_MaskOpacityControls::OnOpacityOverwriteMax);
}
