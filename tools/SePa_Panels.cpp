/*
 * Builds the tool row, the page stack, the navigator panel and the close panel around the painting
 * view, and keeps their widgets in step with the window's state. The tool row keeps no settings of
 * its own: its slots write to the window's paint parameters or painter and emit SigUpdate, and
 * Update copies the parameters back into the sliders. The current page of the stack decides
 * whether the tools and the side panels are enabled. The central controls must exist before the
 * main controls are built, because the latter connect to the view in their constructor.
 */
#include "SePa_Panels.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "GUI_PushButton.h"
#include "GUI_Slider.h"
#include "SePa_MaskContainer.h"
#include "SePa_Painter.h"
#include "SePa_Thumbnail.h"
#include "SePa_View.h"
#include "SePa_Window.h"
#include "ShortcutHelper.h"
#include "painting/MP_calc_sepa_brush.h"

namespace {
// Translation context of the tool row's texts. With another string the lookups would miss and
// translate would hand back the bare keys.
const char* const kContext = "CSePa_PaintControls";
// Just the two gradient stops, in the form GUI::CSlider::SetStyleSheet is given them; this is not
// a complete Qt style sheet.
const char* const kGroove = "stop:0 #3f3f3f, stop:1 #bfbfbf";
}  // namespace

QString SePa::ToolTip(const char* context, const char* key)
{
    return QStringLiteral("<H3><p>") + QCoreApplication::translate(context, key) + QStringLiteral("</p></H3><p></p>");
}

QIcon SePa::ThemeIcon(const char* name) { return QIcon::fromTheme(QString::fromLatin1(name)); }

QPushButton* SePa::SetUpIconButton(QPushButton* b, const char* context, const char* icon, const char* tip,
                                   bool checkable)
{
    b->setFixedSize(30, 30);
    b->setCheckable(checkable);
    if (icon) b->setIcon(ThemeIcon(icon));
    b->setToolTip(ToolTip(context, tip));
    return b;
}

// With spinBox set, the slider is built with a percent unit and explicit limits; without it the
// constructor's own defaults apply. The title arrives already translated, while the minus and plus
// marks are looked up here under the caller's context.
GUI::CSlider* SePa::NewSlider(QWidget* parent, const char* context, const QString& title, bool spinBox)
{
    const QString minus = QCoreApplication::translate(context, "-"), plus = QCoreApplication::translate(context, "+");
    auto* s = spinBox ? new GUI::CSlider(parent, title, minus, plus, QStringLiteral("%"), 0, 100, 0)
                      : new GUI::CSlider(parent, title, minus, plus);
    s->SetStyleSheet(QString::fromLatin1(kGroove));
    s->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    return s;
}

// The header only forward-declares CSelectivePainter, so the CSePa_ControlBase template cannot
// convert it to QWidget* there. The conversion is done here, where the full class is known.
QWidget* SePa::AsWidget(CSelectivePainter* window) { return window; }

// Gives false for a null window and while the window has no central controls yet, so it can be
// asked before the page stack exists.
bool SePa::IsImagePageActive(const CSelectivePainter* window)
{
    return window && window->CentralControls() && window->CentralControls()->IsImageActive();
}

// ---- paint controls -------------------------------------------------------------------------------------

CSePa_PaintControls::CSePa_PaintControls(CSelectivePainter* window) : GUI::CSectionFrame(window), pWindow(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(this);
    // Expanding spacers at both ends and limited ones between the groups keep the controls
    // together in the middle of a wide row.
    row->addSpacerItem(new QSpacerItem(10, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    // The order is binding: the index is also the place in apButton, the number the slots pass to
    // ToggleEditControls, and the painter mode minus one.
    const struct {
        const char* icon;
        const char* tip;
        void (CSePa_PaintControls::*slot)();
    } tools[5] = {
        {"SP_paint_add", "tooltip Selective Painter Window Paint Mode Add", &CSePa_PaintControls::OnDrawAdd},
        {"SP_paint_add_clip", "tooltip Selective Painter Window Paint Mode Add Clip", &CSePa_PaintControls::OnDrawAddClip},
        {"SP_paint_sub", "tooltip Selective Painter Window Paint Mode Subtract", &CSePa_PaintControls::OnDrawSub},
        {"SP_paint_sub_clip", "tooltip Selective Painter Window Paint Mode Subtract Clip",
         &CSePa_PaintControls::OnDrawSubClip},
        {"SP_fill_mask", "tooltip Selective Painter Window Paint Mode Fill", &CSePa_PaintControls::OnFill},
    };
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = SePa::SetUpIconButton(new GUI::CPushButton(this), kContext, tools[i].icon, tools[i].tip, true);
        // clicked arrives after a checkable button has flipped, so ToggleEditControls can read the
        // new state with isChecked.
        connect(b, &QPushButton::clicked, this, tools[i].slot);
        row->addWidget(b);
        if (i == 1 || i == 3) row->addSpacing(10);
        apButton[i] = b;
    }
    row->addSpacerItem(new QSpacerItem(20, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
    // The brush modes exclude each other, and clicking the checked one does not release it. The
    // paint tools stay out of such a group because a second click has to switch a tool off.
    pBrushModes = new QButtonGroup(this);
    pBrushModes->setExclusive(true);
    const struct {
        const char* icon;
        const char* tip;
    } modes[2] = {{"SP_mode_fill", "tooltip Selective Painter Window Brush Mode Fill"},
                  {"SP_mode_raycast", "tooltip Selective Painter Window Brush Mode Raycast"}};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = SePa::SetUpIconButton(new QPushButton(this), kContext, modes[i].icon, modes[i].tip, true);
        // Ids 0 and 1 are what idPressed delivers, and OnBrushMode takes 1 as raycast. In apButton
        // the same buttons sit at 5 and 6.
        pBrushModes->addButton(b, i);
        row->addWidget(b);
        apButton[5 + i] = b;
    }
    // Fires on the press, before the check state changes, so the slot must go by the id. Checking
    // a button from code, as Init does, does not emit it.
    connect(pBrushModes, &QButtonGroup::idPressed, this, &CSePa_PaintControls::OnBrushMode);
    row->addSpacerItem(new QSpacerItem(40, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
    // Pairs the member that will hold each slider with the slot that reads it, so one loop can
    // create, connect and store them.
    const struct {
        const char* title;
        const char* tip;
        GUI::CSlider* CSePa_PaintControls::*member;
        void (CSePa_PaintControls::*slot)();
    } sliders[4] = {
        {"Opacity", "tooltip Selective Painter Window Brush Opacity", &CSePa_PaintControls::pOpacity,
         &CSePa_PaintControls::OnOpacity},
        {"Size", "tooltip Selective Painter Window Brush Size", &CSePa_PaintControls::pSize,
         &CSePa_PaintControls::OnBrushSize},
        {"Edgedetect", "tooltip Selective Painter Window Brush Edgedetect", &CSePa_PaintControls::pEdge,
         &CSePa_PaintControls::OnEdgeDetect},
        {"Softness", "tooltip Selective Painter Window Brush Softness", &CSePa_PaintControls::pSoftness,
         &CSePa_PaintControls::OnSoftness},
    };
    for (int i = 0; i < 4; ++i) {
        if (i > 0) row->addSpacerItem(new QSpacerItem(20, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
        GUI::CSlider* s = SePa::NewSlider(this, kContext, QCoreApplication::translate(kContext, sliders[i].title), true);
        // The least width belongs to the track: the control itself grows to what
        // its name, value and marks above the track need, so that a short screen
        // cannot squeeze a long name ("Kantenerkennung") into the marks beside it.
        s->Slider()->setMinimumWidth(120);
        s->setMaximumWidth(200);
        s->SetResetValueFloat(0.5f);
        s->setToolTip(SePa::ToolTip(kContext, sliders[i].tip));
        // Connected after the reset value is set, so nothing that set-up emits can reach a slot
        // while the member pointer it reads is still null.
        connect(s, &GUI::CSlider::SigValueChanged, this, sliders[i].slot);
        row->addWidget(s);
        this->*(sliders[i].member) = s;
    }
    row->addSpacerItem(new QSpacerItem(10, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    // Resets the window's paint parameters, so the window must be able to hand them out while this
    // panel is still being constructed.
    Clear();
}

// A reference into the window's settings, not a copy: a setter called through it changes what the
// window itself holds.
CSePa_PaintParam& CSePa_PaintControls::Param() const { return pWindow->PaintParam(); }
const CSePa_PaintParam& CSePa_PaintControls::GetPaintParam() const { return Param(); }

void CSePa_PaintControls::Clear() { Param().Reset(); }

// Starts the parameters from the source image, then shows the resulting brush mode and the
// painter's tool. The sliders are left alone here; Update brings them into line.
void CSePa_PaintControls::Init()
{
    const Helper::SImageMetric src = pWindow->GetSourceImage();
    // The starting brush size is matched to the image's width and height. Without a valid image
    // there is nothing to match, and 0.5 is used, the value the sliders also reset to.
    Param().Init(src.IsValid() ? MP_UI_MatchSPBrushSizeToReferenceSize(src.m_Size.width(), src.m_Size.height(), 1.0f)
                               : 0.5f);
    // Only one button needs checking, as the exclusive group releases the other.
    apButton[Param().bRayCast ? 6 : 5]->setChecked(true);
    UpdateControls();
}

// Copies parameters to sliders, the reverse of SetFromSlider, then recomputes which controls can
// be used. Which tool button is checked is left to UpdateControls.
void CSePa_PaintControls::Update()
{
    const CSePa_PaintParam& p = Param();
    pOpacity->SetValueFloat(p.fOpacityRel, true);
    pSize->SetValueFloat(p.fBrushSizeRel, true);
    pEdge->SetValueFloat(p.fEdgeDetectRel, true);
    pSoftness->SetValueFloat(p.fSoftnessRel, true);
    EnableControls();
}

// Enabling is graded: the tool buttons need the image page and a selected mask, the brush modes
// and the three brush sliders need a draw mode, and the opacity needs an active painter.
void CSePa_PaintControls::EnableControls()
{
    const bool image = SePa::IsImagePageActive(pWindow);
    const CSePa_Painter* painter = pWindow->Painter();
    // The page test comes first, so the mask container is not asked while the selector is shown.
    const bool tools = image && pWindow->Masks()->IsMaskSelected();
    const bool draw = image && painter->IsDrawMode();
    for (int i = 0; i < 5; ++i) apButton[i]->setEnabled(tools);
    for (int i = 5; i < 7; ++i) apButton[i]->setEnabled(draw);
    for (GUI::CSlider* s : {pSize, pEdge, pSoftness}) s->SetEnabled(draw);
    // The opacity is also the fill value.
    pOpacity->SetEnabled(image && painter->IsActive());
}

// Turns a click into a painter mode. With Add active, a click on Subtract (i = 2) finds that
// button checked and sets mode 3, and UpdateControls then releases Add. A second click finds it
// unchecked, sets NoTool and leaves no tool button pressed.
void CSePa_PaintControls::ToggleEditControls(unsigned int i)
{
    // i is unsigned, so a negative argument wraps to a large number and is rejected too.
    if (i >= 5) return;
    pWindow->Painter()->SetActive(apButton[i]->isChecked() ? CSePa_Painter::EMode(i + 1) : CSePa_Painter::NoTool);
    UpdateControls();
}

// Derives the checked tool from the painter's mode and not from the click, so the buttons also
// agree when the mode was set another way, as in OnStopPainting.
void CSePa_PaintControls::UpdateControls()
{
    // The cast holds for indexes 0 to 4 alone: those were created as GUI::CPushButton, the two
    // brush mode buttons as plain QPushButton.
    for (int i = 0; i < 5; ++i) static_cast<GUI::CPushButton*>(apButton[i])->SetChecked(false, true);
    const int mode = pWindow->Painter()->Mode();
    // Mode m belongs to button m - 1, so mode 5 checks button 4, Fill. A value outside 1..5 leaves
    // the tools released.
    if (mode >= 1 && mode <= 5) static_cast<GUI::CPushButton*>(apButton[mode - 1])->SetChecked(true, true);
}

// As in the other tool slots, the painter's mode is changed before SigUpdate goes out, so
// receivers already see the new tool.
void CSePa_PaintControls::OnDrawAdd()
{
    ToggleEditControls(0);
    emit SigUpdate(12);
}
void CSePa_PaintControls::OnDrawAddClip()
{
    ToggleEditControls(1);
    emit SigUpdate(12);
}
void CSePa_PaintControls::OnDrawSub()
{
    ToggleEditControls(2);
    emit SigUpdate(12);
}
void CSePa_PaintControls::OnDrawSubClip()
{
    ToggleEditControls(3);
    emit SigUpdate(12);
}
void CSePa_PaintControls::OnFill()
{
    ToggleEditControls(4);
    emit SigUpdate(0);
}

void CSePa_PaintControls::OnBrushMode(int iButtonId)
{
    Param().EnableRayCast(iButtonId == 1);
    emit SigUpdate(12);
}

// Shared path of the four sliders. The value is stored before the signal is sent, so a receiver
// that reads the parameters gets the new one.
void CSePa_PaintControls::SetFromSlider(float (CSePa_PaintParam::*setter)(float), const GUI::CSlider* slider)
{
    (Param().*setter)(slider->GetValueFloat());
    emit SigUpdate(12);
}

void CSePa_PaintControls::OnOpacity() { SetFromSlider(&CSePa_PaintParam::SetOpacityRel, pOpacity); }
void CSePa_PaintControls::OnBrushSize() { SetFromSlider(&CSePa_PaintParam::SetBrushSizeRel, pSize); }
void CSePa_PaintControls::OnEdgeDetect() { SetFromSlider(&CSePa_PaintParam::SetEdgeDetectRel, pEdge); }
void CSePa_PaintControls::OnSoftness() { SetFromSlider(&CSePa_PaintParam::SetSoftnessRel, pSoftness); }

// Sets NoTool directly and not through ToggleEditControls, whose result depends on a button's
// state. UpdateControls must follow, or the last tool's button would stay pressed.
void CSePa_PaintControls::OnStopPainting()
{
    GUI::LogLine(QStringLiteral("CSePa_PaintControls::OnStopPainting()"));
    pWindow->Painter()->SetActive(CSePa_Painter::NoTool);
    UpdateControls();
    emit SigUpdate(0);
}

void CSePa_PaintControls::CreateShortcuts(CShortcutHelper* pShortcuts)
{
    if (!pShortcuts) return;
    // Shortcut names in apButton order; moving one would tie its key to a different button.
    const char* const clicks[7] = {"paintModeAdd",  "paintModeAddClip", "paintModeSubtract", "paintModeSubtractClip",
                                   "paintModeFill", "brushModeFill",    "brushModeRaycast"};
    for (int i = 0; i < 7; ++i)
        if (QShortcut* s =
                pShortcuts->CreateShortcut(this, QString::fromLatin1(clicks[i]), CShortcutHelper::eModifierNone)) {
            QAbstractButton* b = apButton[i];
            // Going through click gives the key the mouse's path: it toggles a tool, sends
            // idPressed for a brush mode, and does nothing while EnableControls has the button
            // disabled.
            connect(s, &QShortcut::activated, b, &QAbstractButton::click);
        }
    if (QShortcut* s = pShortcuts->CreateShortcut(this, QStringLiteral("brushSizePlus"), CShortcutHelper::eModifierNone))
        connect(s, &QShortcut::activated, pSize, &GUI::CSlider::SingleStepPlus);
    if (QShortcut* s = pShortcuts->CreateShortcut(this, QStringLiteral("brushSizeMinus"), CShortcutHelper::eModifierNone))
        connect(s, &QShortcut::activated, pSize, &GUI::CSlider::SingleStepMinus);
}

// ---- central controls -------------------------------------------------------------------------------------

CSePa_CentralControls::CSePa_CentralControls(CSelectivePainter* window) : GUI::CSectionFrame(window), pWindow(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* layout = new QVBoxLayout(this);
    pStack = new QStackedWidget(this);
    layout->addWidget(pStack);
    pImagePage = new QWidget(pStack);
    pImagePage->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* imageLayout = new QVBoxLayout(pImagePage);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    // Built with the window as parent, then taken over by pImagePage when it is added to that
    // page's layout.
    pView = new CSePa_Image(window);
    imageLayout->addWidget(pView);
    // Pages must be added in the order of EArea, image before selector, because ShowArea casts the
    // enum to a stack index and IsImageActive compares the index with it.
    pStack->addWidget(pImagePage);
    pSelector = new CSePa_Selector(pStack);
    pStack->addWidget(pSelector);
    // The key is bound for the whole window, so it stays disabled until ShowArea brings up the
    // selector; otherwise it would claim Escape during painting as well.
    pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    pEscape->setEnabled(false);
    connect(pSelector, &CSePa_Selector::SigClose, this, &CSePa_CentralControls::OnCloseSelector);
    connect(pEscape, &QShortcut::activated, this, &CSePa_CentralControls::OnCloseSelector);
}

// Page changes go through here so that the Escape shortcut and the visible page cannot drift
// apart.
void CSePa_CentralControls::ShowArea(EArea area)
{
    pEscape->setEnabled(area == eSelector);
    pStack->setCurrentIndex(int(area));
}

bool CSePa_CentralControls::IsImageActive() const { return pStack->currentIndex() == eImage; }

// The page is switched before the signals go out, so their receivers already find IsImageActive
// false.
void CSePa_CentralControls::OnOpenSelector(int iSelectedTextureIdx)
{
    ShowArea(eSelector);
    pSelector->Init(iSelectedTextureIdx);
    emit SigStopPainting();
    emit SigUpdate(0);
}

// Serves both the selector's SigClose and Escape. It carries no texture: a choice travels
// separately by SigTextureSelected, which the selector emits before SigClose.
void CSePa_CentralControls::OnCloseSelector()
{
    ShowArea(eImage);
    emit SigUpdate(0);
}

// Goes back to the image page first, so a selector still open from before does not cover the view.
void CSePa_CentralControls::Init()
{
    ShowArea(eImage);
    pView->Init();
}

void CSePa_CentralControls::Exit() { pView->Exit(); }

void CSePa_CentralControls::Update(unsigned int flags) { pView->Update(flags); }

void CSePa_CentralControls::CreateShortcuts(CShortcutHelper* pShortcuts)
{
    if (pShortcuts) pView->CreateShortcuts(pShortcuts);
}

// ---- main controls ------------------------------------------------------------------------------------------

CSePa_MainControls::CSePa_MainControls(CSelectivePainter* window) : CSePa_ControlBase<GUI::CSectionFrame>(window)
{
    const char* const context = "CSePa_MainControls";
    setFixedWidth(250);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    pRadar = new CSePa_Radar(window);
    pRadar->setFixedSize(224, 168);
    layout->addWidget(pRadar, 4);
    auto* row = new QHBoxLayout();
    row->addSpacing(6);
    p1To1 = SePa::SetUpIconButton(new QPushButton(this), context, "SP_1zu1",
                                  "tooltip Selective Painter Window 1-Zu-1 Zoom", false);
    row->addWidget(p1To1, 0, Qt::AlignLeft);
    pZoom = SePa::NewSlider(this, context, QCoreApplication::translate(context, "Zoom"), false);
    pZoom->setFixedWidth(176);
    pZoom->setToolTip(SePa::ToolTip(context, "tooltip Selective Painter Window Zoom"));
    pZoom->SetResetValueFloat(0.0f);
    pZoom->SetSmoothUpdate(true);
    row->addWidget(pZoom, 0, Qt::AlignRight);
    row->addSpacing(2);
    layout->addLayout(row);
    connect(pZoom, &GUI::CSlider::SigValueChanged, this, &CSePa_MainControls::OnZoom);
    // Needs the window's central controls and their view to exist already. The press goes straight
    // to the view, so this panel has no slot for it.
    connect(p1To1, &QPushButton::pressed, window->CentralControls()->View(), &CSePa_Image::OnZoom1To1);
}

// Exits the radar before starting it, so Init can be called again without a separate Exit.
void CSePa_MainControls::Init()
{
    Exit();
    pRadar->Init();
}

void CSePa_MainControls::Exit() { pRadar->Exit(); }

void CSePa_MainControls::OnZoom() { pWindow->CentralControls()->View()->SetZoomStrengthRel(pZoom->GetValueFloat()); }

// Pulls the zoom from the view, while OnZoom pushes the slider's value the other way. The 1:1
// button is disabled when the view is at that zoom already.
void CSePa_MainControls::Update(unsigned int flags)
{
    pRadar->Update(flags);
    const CSePa_Image* view = pWindow->CentralControls()->View();
    pZoom->SetValueFloat(view->GetZoomStrengthRel(), true);
    p1To1->setEnabled(!view->Is1To1Zoom());
    // The qualifier is required: Update(unsigned int) hides the base's Update(), which enables or
    // disables the whole panel by the current page.
    CSePa_ControlBase<GUI::CSectionFrame>::Update();
}

// ---- page controls -------------------------------------------------------------------------------------------

CSePa_PageControls::CSePa_PageControls(CSelectivePainter* window) : CSePa_ControlBase<GUI::CSectionFrame>(window)
{
    const char* const context = "CSePa_PageControls";
    setFixedWidth(250);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 18);
    // The label is itself the translation key, so editing it here cuts it off from its
    // translations.
    pClose = new QPushButton(QCoreApplication::translate(context, "Schließen"), this);
    pClose->setFixedSize(230, 34);
    pClose->setToolTip(SePa::ToolTip(context, "tooltip Selective Painter Window Close"));
    layout->addWidget(pClose, 0, Qt::AlignHCenter);
    connect(pClose, &QPushButton::clicked, window, &CSelectivePainter::OnClose);
}
