// The preview's two toolbars: calculation and display modes, zoom and the
// picture tools in the view toolbar; brush shape, opacity, size and the
// weight blending in the brush toolbar; the refresh rule.
#include <QAction>
#include <QIcon>
#include <QPushButton>
#include <QToolBar>

#include "GUI_ComboBox.h"
#include "core/MP_settings.h"
#include "hdrimagepreview.h"
#include "hdrimagepreviewhost.h"
#include "hdrpreviewlabel.h"
#include "hdrslider.h"
#include "options.h"

namespace {

// An empty widget that expands both ways and so takes up the free length of its toolbar. The view
// toolbar has one at each end, which centres the buttons between them; the brush toolbar has one
// at its end, which keeps its controls at the start.
QWidget* Spacer()
{
    auto* spacer = new QWidget();
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    spacer->setStyleSheet("QWidget { background: transparent; }");
    return spacer;
}

// The brush shapes in list order: source text, icon, engine brush type. A
// separator stands before the entry marked.
struct SBrushShape {
    // Marked for translation here but looked up later by tr() in CreateBrushToolBar, so the
    // context in the table has to stay the class name HDRImagePreview.
    const char* text;
    const char* icon;
    // Travels as item data of the list entry and differs from the list position: the third entry,
    // Raute, has type 3, while type 2 stands behind the separator.
    int type;
    bool separatorBefore;
};
// The first entry is the one selected at the start. Entries may share a text; the icon tells them
// apart.
constexpr SBrushShape kBrushShapes[] = {
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Kreis"), "BrushTypeCircle", 0, false},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Quadrat"), "BrushTypeSquareSoft", 1, false},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Raute"), "BrushTypeRaute", 3, false},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Rechteck"), "BrushTypeBlock1", 4, false},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Rechteck"), "BrushTypeBlock2", 5, false},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Stab"), "BrushTypeStab1", 8, false},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Stab"), "BrushTypeStab2", 9, false},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Quadrat"), "BrushTypeSquareHard", 2, true},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Dreieck"), "BrushTypeDreieck1", 6, false},
    {QT_TRANSLATE_NOOP("HDRImagePreview", "Dreieck"), "BrushTypeDreieck2", 7, false},
};

// Gradient stops shared by the opacity slider and the size slider, so both grooves look alike.
constexpr const char* kBrushGroove = "stop:0 #1f1f1f, stop:1 #dfdfdf";

}  // namespace

// Expects the tooltip as an untranslated literal marked with QT_TR_NOOP and translates it here. An
// icon missing from the theme leaves the button without a picture. The button is not yet placed in
// the bar: the callers do that themselves, because several of them keep the QAction that addWidget
// returns.
QPushButton* HDRImagePreview::MakeButton(QToolBar* bar, const char* icon, const char* tooltip, bool checkable)
{
    auto* button = new QPushButton(bar);
    button->setFixedSize(34, 34);
    button->setIcon(QIcon::fromTheme(icon, QIcon()));
    button->setToolTip(PreviewTooltip(tr(tooltip)));
    button->setCheckable(checkable);
    return button;
}

void HDRImagePreview::CreateViewToolBar(QToolBar* bar)
{
    // The mode buttons get their start state before they are connected, so building the bar
    // triggers no host call and no recompute. It also matters for the preview mode: its slot uses
    // m_pRealTimeModeButton, which is created further down.
    COptions* options = COptions::getInstance();
    bar->addWidget(Spacer());

    m_pPreviewModeButton = MakeButton(bar, "PreviewMode", QT_TR_NOOP("Vorschaumodus an/aus"), true);
    m_pPreviewModeButton->setChecked(options->m_bPreviewMode);
    // Inside a toolbar the visibility of a widget is governed by its action, so the action is kept
    // wherever a button has to be hidden or shown later.
    m_pPreviewModeAction = bar->addWidget(m_pPreviewModeButton);
    // The main window's slot runs first (it stores the mode and recomputes),
    // then the preview's own.
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, [this](bool on) {
        ImagePreviewHost::Get().previewModeToggled(on);
        previewModeToggled(on);
    });

    m_pRealTimeModeButton = MakeButton(bar, "RealtimeMode", QT_TR_NOOP("Echtzeitberechnung an/aus"), true);
    m_pRealTimeModeButton->setChecked(options->m_bRealTime);
    bar->addWidget(m_pRealTimeModeButton);
    // toggled also fires when code changes the state. When previewModeToggled switches real-time
    // calculation on, the host hears of it through this connection; if it was on already, nothing
    // is sent.
    connect(m_pRealTimeModeButton, &QPushButton::toggled, this, [this](bool on) {
        ImagePreviewHost::Get().realTimeModeToggled(on);
        realTimeModeToggled(on);
    });

    m_pRefreshButton = MakeButton(bar, "RealtimeModeRefresh", QT_TR_NOOP("neu berechnen"), false);
    // Starts out usable only with real-time calculation off. Later changes come from
    // SetRefreshButtonEnabled, realTimeModeToggled and SetInitialButtonState.
    m_pRefreshButton->setEnabled(!options->m_bRealTime);
    bar->addWidget(m_pRefreshButton);
    connect(m_pRefreshButton, &QPushButton::clicked, this, [] { ImagePreviewHost::Get().refreshClicked(); });
    bar->addSeparator();

    m_pDisplayQualityButton = MakeButton(bar, "DisplayQuality", QT_TR_NOOP("Tooltip DisplayQuality"), true);
    m_pDisplayQualityButton->setChecked(true);
    // The button is connected through clicked, which setChecked does not emit, so the engine has
    // to be set to the matching mode by hand.
    MP_UI_SetDisplayQualityMode(1);
    m_pDisplayQualityAction = bar->addWidget(m_pDisplayQualityButton);
    connect(m_pDisplayQualityButton, &QPushButton::clicked, this, &HDRImagePreview::updateDisplayQuality);
    bar->addSeparator();

    m_pShowLimitsButton = MakeButton(bar, "BorderPixel", QT_TR_NOOP("Grenzpixel anzeigen"), true);
    m_pShowLimitsAction = bar->addWidget(m_pShowLimitsButton);
    // Stays hidden until EnableShowLimits is called.
    m_pShowLimitsAction->setVisible(false);
    connect(m_pShowLimitsButton, &QPushButton::clicked, this, &HDRImagePreview::updateShowLimits);
    m_pShowHeatmapButton = MakeButton(bar, "LuminanceMap", QT_TR_NOOP("Luminance Map anzeigen"), true);
    m_pShowHeatmapAction = bar->addWidget(m_pShowHeatmapButton);
    connect(m_pShowHeatmapButton, &QPushButton::clicked, this, &HDRImagePreview::updateShowHeatmap);
    bar->addSeparator();

    m_pActualSizeButton = MakeButton(bar, "Zoom1to1", QT_TR_NOOP("Originalgröße"), false);
    bar->addWidget(m_pActualSizeButton);
    connect(m_pActualSizeButton, &QPushButton::clicked, this, &HDRImagePreview::actualSizeClicked);
    m_pZoomSlider = new HDRSlider(bar, tr("Zoomfaktor"), tr("kleiner"), tr("größer"), "%", 5, 1000, 5, 1, true,
                                  " ", false);
    m_pZoomSlider->setFixedWidth(220);
    m_pZoomSlider->SetCenterValueInt(100);
    // Set before the connection below, so the start value cannot reach sliderValueUpdated while
    // the toolbar is still being built.
    m_pZoomSlider->SetValueInt(100);
    m_pZoomSlider->SetDoublePressEnabled(false);
    bar->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::sliderValueUpdated);
    m_pFitToScreenButton = MakeButton(bar, "ZoomFit2Screen", QT_TR_NOOP("passende Größe"), true);
    bar->addWidget(m_pFitToScreenButton);
    connect(m_pFitToScreenButton, &QPushButton::clicked, this, &HDRImagePreview::fitToScreenClicked);
    bar->addSeparator();

    m_pAdditionalButton = MakeButton(bar, "Geometrie", QT_TR_NOOP("Zusatzfunktionen ein-/ausblenden"), true);
    bar->addWidget(m_pAdditionalButton);
    m_pAdditionalPlaceholder = new QWidget(bar);
    m_pAdditionalPlaceholder->setStyleSheet("QWidget { background: transparent; }");
    // The width of the nine extra tools: 9 buttons of 34 pixels make 306. The placeholder is
    // visible while the tools are hidden, so the rest of the centred bar hardly moves when they
    // are switched. Another tool means another 34 here.
    m_pAdditionalPlaceholder->setFixedWidth(306);
    m_pAdditionalPlaceholderAction = bar->addWidget(m_pAdditionalPlaceholder);

    // Creates a tool button and records its action in m_AdditionalActions, the list that the
    // extra-tools button shows and hides. A tool added to the bar without going into that list
    // would stay visible.
    auto addTool = [&](const char* icon, const char* tooltip, void (HDRImagePreview::*slot)()) {
        QPushButton* button = MakeButton(bar, icon, tooltip, false);
        m_AdditionalActions << bar->addWidget(button);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    {
        // Built without addTool because its click goes straight to the host and not to a slot of
        // the preview; its action still has to join the list.
        QPushButton* crop = MakeButton(bar, "ImageCrop", QT_TR_NOOP("Belichtungsreihe zuschneiden"), false);
        m_AdditionalActions << bar->addWidget(crop);
        connect(crop, &QPushButton::clicked, this, [] { ImagePreviewHost::Get().OnImageCrop(); });
    }
    // The separators in this group are not in m_AdditionalActions, so they stay in place while the
    // tools are hidden.
    bar->addSeparator();
    m_pMirrorButton = addTool("Mirror", QT_TR_NOOP("horizontal spiegeln"), &HDRImagePreview::updateMirror);
    m_pFlipButton = addTool("Flip", QT_TR_NOOP("vertikal spiegeln"), &HDRImagePreview::updateFlip);
    m_pRotateLeftButton =
        addTool("RotateLeft", QT_TR_NOOP("90 Grad nach links drehen"), &HDRImagePreview::updateRotateLeft);
    m_pRotateRightButton =
        addTool("RotateRight", QT_TR_NOOP("90 Grad nach rechts drehen"), &HDRImagePreview::updateRotateRight);
    bar->addSeparator();
    m_pAlignScrollButton =
        addTool("AlignScroll", QT_TR_NOOP("Align Verschiebung"), &HDRImagePreview::updateAlignScroll);
    m_pAlignRotateButton = addTool("AlignRotate", QT_TR_NOOP("Align Rotate"), &HDRImagePreview::updateAlignRotate);
    m_pAlignZoomButton = addTool("AlignZoom", QT_TR_NOOP("Align Zoom"), &HDRImagePreview::updateAlignZoom);
    m_pAlignMikroButton = addTool("AlignMikro", QT_TR_NOOP("Align MikroDetail"), &HDRImagePreview::updateAlignMikro);
    bar->addWidget(Spacer());

    connect(m_pAdditionalButton, &QPushButton::toggled, this, &HDRImagePreview::additionalButtonToggled);
    // Connects the actions that are in the list at this moment, so this loop has to come after the
    // last tool has been added.
    for (QAction* a : m_AdditionalActions) connect(m_pAdditionalButton, &QPushButton::toggled, a, &QAction::setVisible);
    // The extra tools start hidden (the toggle's change runs the slots above).
    m_pAdditionalButton->setChecked(true);
    // A new checkable button is already off, and toggled fires only on a change. Without switching
    // it on first, this call would do nothing and the tools and the placeholder would both be
    // visible.
    m_pAdditionalButton->setChecked(false);
}

void HDRImagePreview::CreateBrushToolBar(QToolBar* bar, QAction* sizeMinus, QAction* sizePlus)
{
    // Either size action may be null and is then left out. The toolbar does not take ownership of
    // the actions it is given. The sliders get their start values before they are connected, so
    // none of the slider signals of the preview goes out during construction.
    m_pBrushTypeComboBox = new GUI::CComboBox(bar);
    m_pBrushTypeComboBox->setToolTip(PreviewTooltip(tr("Tooltip Brushtype")));
    for (const SBrushShape& shape : kBrushShapes) {
        // Inserting at count() appends. The separator takes an index of its own: seven shapes fill
        // 0 to 6, the separator is 7 and the hard square becomes 8. Code must therefore not use
        // the list index as an index into kBrushShapes.
        if (shape.separatorBefore) m_pBrushTypeComboBox->insertSeparator(m_pBrushTypeComboBox->count());
        m_pBrushTypeComboBox->addItem(QIcon::fromTheme(shape.icon, QIcon()), " " + tr(shape.text), shape.type);
    }
    m_pBrushTypeComboBox->setFixedHeight(30);
    m_pBrushTypeComboBox->setMaxVisibleItems(20);
    m_pBrushTypeComboBox->adjustSize();
    // width() is the result of adjustSize, which measures the entries, so both have to follow the
    // filling loop. The extra 20 pixels are added to that measured width.
    m_pBrushTypeComboBox->setFixedWidth(m_pBrushTypeComboBox->width() + 20);
    m_pBrushTypeComboBox->setCurrentIndex(0);
    bar->addWidget(m_pBrushTypeComboBox);
    // Connected after filling: construction leaves the engine's brush type alone.
    connect(m_pBrushTypeComboBox, &QComboBox::currentIndexChanged, this, &HDRImagePreview::brushTypeIndexChanged);
    bar->addSeparator();

    m_pBrushOpacitySlider =
        new HDRSlider(bar, tr("Deckkraft"), "-", "+", "%", 1, 100, 5, 1, false, kBrushGroove, false);
    m_pBrushOpacitySlider->setToolTip(PreviewTooltip(tr("tooltip m_pBrushOpacitySlider")));
    m_pBrushOpacitySlider->setFixedWidth(170);
    m_pBrushOpacitySlider->SetCenterValueInt(50);
    m_pBrushOpacitySlider->SetValueInt(50);
    bar->addWidget(m_pBrushOpacitySlider);
    connect(m_pBrushOpacitySlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::brushOpacitySliderValueUpdated);
    bar->addSeparator();

    if (sizeMinus) bar->addAction(sizeMinus);
    m_pBrushSlider = new HDRSlider(bar, tr("Brushsize"), "-", "+", "%", 1, 100, 5, 1, false, kBrushGroove, false);
    m_pBrushSlider->setToolTip(PreviewTooltip(tr("tooltip m_pBrushSlider")));
    m_pBrushSlider->setFixedWidth(170);
    m_pBrushSlider->SetCenterValueInt(50);
    m_pBrushSlider->SetValueInt(50);
    bar->addWidget(m_pBrushSlider);
    connect(m_pBrushSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::brushSliderValueUpdated);
    if (sizePlus) bar->addAction(sizePlus);
    bar->addSeparator();

    m_pWeightZeroButton = MakeButton(bar, "MergeSliderZero", QT_TR_NOOP("m_pWeightZeroButton"), false);
    bar->addWidget(m_pWeightZeroButton);
    connect(m_pWeightZeroButton, &QPushButton::clicked, this, &HDRImagePreview::weightZeroClicked);
    // The two buttons beside this slider jump to its ends, so the 0 and 100 here belong together
    // with the values in weightZeroClicked and weightFullClicked.
    m_pWeightSlider = new HDRSlider(bar, tr("Weight blending"), tr("zero"), tr("full"), "%", 0, 100, 5, 1, false,
                                    "stop:0 #7f7f7f, stop:0.5 #7f7fff, stop:0.75 #7fff7f, stop:1 #ff0000", false);
    m_pWeightSlider->setToolTip(PreviewTooltip(tr("m_pWeightSlider")));
    m_pWeightSlider->setFixedWidth(230);
    m_pWeightSlider->SetCenterValueInt(0);
    m_pWeightSlider->SetValueInt(0);
    bar->addWidget(m_pWeightSlider);
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::weightSliderValueUpdated);
    m_pWeightFullButton = MakeButton(bar, "MergeSliderRGB", QT_TR_NOOP("m_pWeightFullButton"), false);
    bar->addWidget(m_pWeightFullButton);
    connect(m_pWeightFullButton, &QPushButton::clicked, this, &HDRImagePreview::weightFullClicked);
    bar->addWidget(Spacer());
}

// ---- operations --------------------------------------------------------------------------------

void HDRImagePreview::SetRefreshButtonEnabled(bool on)
{
    // Enabling the button stands for a change that the result does not show yet, so the project is
    // marked as changed even when the line below leaves the button alone.
    if (on) ImagePreviewHost::Get().MarkProjectChanged();
    // The flag suppresses one call. With it set, a first call with true marks the project but does
    // not touch the button, and a second call with true enables it.
    if (!m_bIgnoreNextRefreshEnable) m_pRefreshButton->setEnabled(on);
    // Cleared by every call, so a call with false uses up the suppression as well.
    m_bIgnoreNextRefreshEnable = false;
}

// Asks the widget itself instead of a separate flag, so it also gives false while a parent of the
// button is disabled.
bool HDRImagePreview::GetRefreshButtonEnabled() const { return m_pRefreshButton->isEnabled(); }

// Returns the buttons and the matching engine modes to their start state. The preview and
// real-time buttons still notify the host if their state changes here. The other toggles are
// connected through clicked and stay silent, which is why their engine modes are set explicitly.
void HDRImagePreview::SetInitialButtonState()
{
    COptions* options = COptions::getInstance();
    m_pPreviewModeButton->setVisible(true);
    m_pPreviewModeAction->setVisible(true);
    m_pPreviewModeButton->setChecked(options->m_bPreviewMode);
    // Follows the preview mode because switching that on also switches real-time calculation on;
    // the stored option has the last word.
    m_pRealTimeModeButton->setChecked(options->m_bRealTime);
    // Has to come after both mode buttons: a change of the real-time button runs
    // realTimeModeToggled, which disables the refresh button in either direction.
    m_pRefreshButton->setEnabled(!options->m_bRealTime);

    // Releases the button without a click, so fitToScreenClicked does not run and the zoom is not
    // touched from here.
    m_pFitToScreenButton->setChecked(false);

    m_pDisplayQualityButton->setChecked(true);
    m_pDisplayQualityButton->setVisible(true);
    m_pDisplayQualityAction->setVisible(true);
    MP_UI_SetDisplayQualityMode(1);

    m_pShowLimitsButton->setChecked(false);
    MP_UI_SetLimitPixelMode(0);
    m_pShowLimitsAction->setVisible(false);

    m_pShowHeatmapButton->setChecked(false);
    MP_UI_SetHeatmapMode(0);
    m_pShowHeatmapButton->setVisible(true);
    m_pShowHeatmapAction->setVisible(true);
}

// Picks the icon from the checked state, with a separate "_off" picture for the unchecked one.
// Both toggle slots call this after the state has changed.
void HDRImagePreview::SetButtonIconsByState()
{
    m_pPreviewModeButton->setIcon(
        QIcon::fromTheme(m_pPreviewModeButton->isChecked() ? "PreviewMode" : "PreviewMode_off", QIcon()));
    m_pRealTimeModeButton->setIcon(
        QIcon::fromTheme(m_pRealTimeModeButton->isChecked() ? "RealtimeMode" : "RealtimeMode_off", QIcon()));
}

void HDRImagePreview::SetPreviewButtonVisible(bool visible)
{
    m_pPreviewModeButton->setVisible(visible);
    m_pPreviewModeAction->setVisible(visible);
}

// Makes the button reachable again without switching the map on; that waits for a click.
void HDRImagePreview::EnableShowHeatmap()
{
    m_pShowHeatmapButton->setVisible(true);
    m_pShowHeatmapAction->setVisible(true);
}

// Hiding the button also has to end the mode, since the user could no longer switch it off.
// setChecked emits no clicked, so the engine is told directly and showHeatmapClicked is not sent.
void HDRImagePreview::DisableShowHeatmap()
{
    m_pShowHeatmapButton->setChecked(false);
    MP_UI_SetHeatmapMode(0);
    m_pShowHeatmapAction->setVisible(false);
}

// The button starts hidden, and this is the counterpart that reveals it; the limit display itself
// stays off until it is clicked.
void HDRImagePreview::EnableShowLimits()
{
    m_pShowLimitsButton->setVisible(true);
    m_pShowLimitsAction->setVisible(true);
}

// As with the heatmap, the mode ends together with the button, and showLimitsClicked is not sent.
void HDRImagePreview::DisableShowLimits()
{
    m_pShowLimitsButton->setChecked(false);
    MP_UI_SetLimitPixelMode(0);
    m_pShowLimitsAction->setVisible(false);
}

float HDRImagePreview::GetBrushSliderValue() const { return m_pBrushSlider->GetValueF(); }
float HDRImagePreview::GetBrushOpacitySliderValue() const { return m_pBrushOpacitySlider->GetValueF(); }
float HDRImagePreview::GetWeightSliderValue() const { return m_pWeightSlider->GetValueF(); }

// ---- slots ---------------------------------------------------------------------------------------

void HDRImagePreview::previewModeToggled(bool on)
{
    // Preview mode brings real-time calculation with it, but switching preview mode off leaves
    // real-time calculation as it is. The nested toggle, including its host call, is finished
    // before the icons are set below.
    if (on) m_pRealTimeModeButton->setChecked(true);
    SetButtonIconsByState();
}

// The new state does not matter: after a switch in either direction the refresh button is off, and
// it waits for SetRefreshButtonEnabled(true) to offer a recompute.
void HDRImagePreview::realTimeModeToggled(bool)
{
    m_pRefreshButton->setEnabled(false);
    SetButtonIconsByState();
}

void HDRImagePreview::updateDisplayQuality()
{
    MP_UI_SetDisplayQualityMode(m_pDisplayQualityButton->isChecked() ? 1 : 0);
    // The label is redrawn at once from here. The limit and heatmap slots instead emit a signal
    // and leave the reaction to its receivers.
    m_pPreviewLabel->repaint();
}

void HDRImagePreview::updateShowLimits()
{
    const bool on = m_pShowLimitsButton->isChecked();
    MP_UI_SetLimitPixelMode(on ? 1 : 0);
    IImagePreviewHost& host = ImagePreviewHost::Get();
    // Counts a viewing when the display is switched on, not when it is switched off.
    if (on && host.HasStatistics()) host.HandleStatisticValue("m_iBorderPixelViewed", 1);
    // Sent after the engine mode is set, so a receiver that redraws in response already gets the
    // new mode.
    emit showLimitsClicked();
}

void HDRImagePreview::updateShowHeatmap()
{
    const bool on = m_pShowHeatmapButton->isChecked();
    MP_UI_SetHeatmapMode(on ? 1 : 0);
    IImagePreviewHost& host = ImagePreviewHost::Get();
    // The same counting rule as for the limit pixels, under a key of its own.
    if (on && host.HasStatistics()) host.HandleStatisticValue("m_iLuminanceMapViewed", 1);
    emit showHeatmapClicked();
}

// The placeholder is visible exactly while the extra tools are hidden.
void HDRImagePreview::additionalButtonToggled(bool on) { m_pAdditionalPlaceholderAction->setVisible(!on); }

void HDRImagePreview::brushTypeIndexChanged()
{
    // Reads the engine type from the item data. Without a current entry the data is invalid and
    // toInt gives 0, the type of the first shape.
    MP_UI_SetBrushTypeMode(m_pBrushTypeComboBox->currentData().toInt());
}

void HDRImagePreview::weightZeroClicked()
{
    m_pWeightSlider->SetValueInt(0);
    // Emitted here so that listeners hear of the click even if the slider already stood at 0.
    emit weightSliderUpdated();
}

void HDRImagePreview::weightFullClicked()
{
    m_pWeightSlider->SetValueInt(100);
    emit weightSliderUpdated();
}

// The slider slots pass the news on as signals of the preview, so that outside code need not know
// the sliders. The signals carry no value; receivers read it through the matching getter.
void HDRImagePreview::weightSliderValueUpdated() { emit weightSliderUpdated(); }
void HDRImagePreview::brushOpacitySliderValueUpdated() { emit brushOpacitySliderUpdated(); }
void HDRImagePreview::brushSliderValueUpdated() { emit brushSliderUpdated(); }

// Mirroring, flipping and rotating are carried out by the host; without an installed one these
// clicks do nothing.
void HDRImagePreview::updateMirror() { ImagePreviewHost::Get().Mirror(); }
void HDRImagePreview::updateFlip() { ImagePreviewHost::Get().Flip(); }
void HDRImagePreview::updateRotateLeft() { ImagePreviewHost::Get().RotateLeft(); }
void HDRImagePreview::updateRotateRight() { ImagePreviewHost::Get().RotateRight(); }
// The align tools go out as signals instead of host calls, so their effect depends on who is
// connected.
void HDRImagePreview::updateAlignScroll() { emit alignScrollClicked(); }
void HDRImagePreview::updateAlignRotate() { emit alignRotateClicked(); }
void HDRImagePreview::updateAlignZoom() { emit alignZoomClicked(); }
void HDRImagePreview::updateAlignMikro() { emit alignMikroClicked(); }
