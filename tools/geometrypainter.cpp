/*
 * Lets the user edit a set of geometries on top of a picture and writes them to a position picker.
 * Show() loads the picker's geometries into the view. Each edit changes the view first, and
 * OnUpdateGeometry() then copies the result to the picker and forces a value update. Redrawing
 * goes through Update(), which renders the view and sets the enabled state of the controls from
 * it, so handlers that change only selection or display call Update() alone. A repeating timer
 * runs between showEvent() and hideEvent(), and the shortcuts are silent until the pointer enters
 * the window.
 */
#include "geometrypainter.h"

#include <QButtonGroup>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalMapper>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include "GUI_PushButton.h"
#include "ShortcutHelper.h"
#include "core/MP_math.h"
#include "hdrdialogs.h"
#include "hdrpositionpicker.h"
#include "hdrslider.h"
#include "menuseam.h"
#include "toolwindow.h"

namespace {

// Translates the key at the time of the call, in the context of CGeometryPainter. Callers
// therefore pass literals marked with QT_TR_NOOP, so that the translation tools find them.
QString Tooltip(const char* key) { return "<H3><p>" + CGeometryPainter::tr(key) + "</p></H3><p></p>"; }

// Takes up spare width in a row. One at each end of the slider row shares the slack between both
// sides and keeps the sliders centred. The layout takes ownership of the item through addItem().
QSpacerItem* ExpandingSpacer()
{
    return new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

// Pixel offsets of the twelve move keys: none, Shift and Control, each left,
// right, up, down.
const QPoint kMoveOffsets[CGeometryPainter::kMoveShortcuts] = {
    QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1),   QPoint(-5, 0),  QPoint(5, 0),
    QPoint(0, -5), QPoint(0, 5), QPoint(-10, 0), QPoint(10, 0), QPoint(0, -10), QPoint(0, 10),
};

// Same order as the columns of kMoveOffsets. CreateShortcuts() uses each name three times, once
// per modifier.
const char* const kMoveNames[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};

// Display-intensity choices of the context menu.
const struct {
    // Only marked for translation here. GeometryContextMenu() translates it whenever the menu is
    // built, and the context named in the marks has to stay equal to the class name for that
    // lookup to work.
    const char* text;
    // Neighbouring values must stay more than 0.1 apart, because the menu ticks an entry when the
    // current intensity lies within 0.1 of it.
    float intensity;
} kIntensities[3] = {
    {QT_TRANSLATE_NOOP("CGeometryPainter", "Darstellung stark"), 0.7f},
    {QT_TRANSLATE_NOOP("CGeometryPainter", "Darstellung normal"), 0.5f},
    {QT_TRANSLATE_NOOP("CGeometryPainter", "Darstellung schwach"), 0.3f},
};

}  // namespace

// The create calls run in the order in which the rows appear from top to bottom, and
// ResetsDialogControls() must come last because it uses the sliders and the display buttons.
CGeometryPainter::CGeometryPainter(QWidget* parent) : GUI::CDialog(parent)
{
    // There may be no primary screen. The view size is then derived from an assumed area of 1024 x
    // 768.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    m_iViewWidth = int(float(area.width()) * fWINDOW_SCALE);
    m_iViewHeight = int(float(area.height()) * fWINDOW_SCALE);

    setWindowTitle(tr("Geometry Painter"));
    SetToolWindowFrame(this);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    auto* layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setSpacing(4);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Holds the window at the size its layout asks for, so the fixed size of the view decides the
    // window size and the user cannot drag it larger or smaller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CreateTimer();
    CreateTitle(layout);
    CreateUpperControls(layout);
    CreateImage(layout);
    CreateLowerControls(layout);
    ResetsDialogControls();
}

void CGeometryPainter::CreateTitle(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    m_pTitleLabel = new QLabel(this);
    // The filter's name can come from an add-on catalogue: never rich text.
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    QFont font = m_pTitleLabel->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setUnderline(true);
    m_pTitleLabel->setFont(font);
    row->addWidget(m_pTitleLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(15);
}

void CGeometryPainter::CreateUpperControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    // Scales the gap between the sliders with the view width, but never lets it drop below 20.
    const int spacing = Helper::MathMax(Helper::MathRound(float(m_iViewWidth) * fSLIDER_SPACER_SCALE), 20);
    // The member pointer in each row tells the loop which field receives the finished slider. Each
    // row must name its own field, since ResetsDialogControls() and Update() use all three without
    // a null check.
    const struct {
        HDRSlider* CGeometryPainter::*member;
        const char* name;
        const char* low;
        const char* high;
        const char* tooltip;
    } sliders[3] = {
        {&CGeometryPainter::m_pExponentSlider, QT_TR_NOOP("Rundung"), QT_TR_NOOP("Raute"), QT_TR_NOOP("Rechteck"),
         QT_TR_NOOP("tooltip Geometry Window Exponent")},
        {&CGeometryPainter::m_pSharpnessSlider, QT_TR_NOOP("Schärfe"), QT_TR_NOOP("Weich"), QT_TR_NOOP("Scharf"),
         QT_TR_NOOP("tooltip Geometry Window Sharpness")},
        {&CGeometryPainter::m_pIntensitySlider, QT_TR_NOOP("Stärke"), QT_TR_NOOP("Gering"), QT_TR_NOOP("Hoch"),
         QT_TR_NOOP("tooltip Geometry Window Intensity")},
    };
    row->addItem(ExpandingSpacer());
    for (int i = 0; i < 3; ++i) {
        if (i > 0) row->addSpacing(spacing);
        const QString stops = "stop:0 #3f3f3f, stop:1 #dfdfdf";
        auto* slider = new HDRSlider(this, tr(sliders[i].name), tr(sliders[i].low), tr(sliders[i].high), "%", 0, 100,
                                     5, 1, true, stops, true);
        slider->SetStyleSheet(stops);
        slider->setFixedWidth(200);
        slider->SetValueWidth(28);
        slider->SetCenterValueF(0.5f);
        slider->setToolTip(Tooltip(sliders[i].tooltip));
        row->addWidget(slider, 0, Qt::AlignHCenter);
        // The two signals differ in cost. OnSliderControlUpdated() changes only the view and
        // redraws, while OnSliderControlFinished() also writes to the picker and forces a value
        // update.
        connect(slider, &HDRSlider::controlUpdated, this, &CGeometryPainter::OnSliderControlUpdated);
        connect(slider, &HDRSlider::controlFinished, this, &CGeometryPainter::OnSliderControlFinished);
        this->*(sliders[i].member) = slider;
    }
    row->addItem(ExpandingSpacer());
}

void CGeometryPainter::CreateImage(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    m_pView = new CGeometryLabel(this, this);
    m_pView->setFixedSize(m_iViewWidth, m_iViewHeight);
    row->addWidget(m_pView);
    // SigUpdate leads to a redraw only, SigUpdateGeometry also writes the geometries to the
    // picker, and SigSelectionChanged loads the sliders from the newly selected geometry.
    connect(m_pView, &CGeometryLabel::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pView, &CGeometryLabel::SigUpdateGeometry, this, &CGeometryPainter::OnUpdateGeometry);
    connect(m_pView, &CGeometryLabel::SigSelectionChanged, this, &CGeometryPainter::OnSelectionChanged);
}

void CGeometryPainter::CreateLowerControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    row->addSpacing(17);
    m_pResetButton = new QPushButton(tr("Reset"), this);
    m_pResetButton->setFixedSize(106, 34);
    m_pResetButton->setToolTip(Tooltip(QT_TR_NOOP("tooltip Geometry Window Reset")));
    connect(m_pResetButton, &QPushButton::clicked, this, &CGeometryPainter::OnReset);
    row->addWidget(m_pResetButton, 1, Qt::AlignLeft);

    auto* inner = new QHBoxLayout;
    inner->setSpacing(20);
    row->addLayout(inner);
    // Adds the button to the inner row as a side effect, so the order of the calls below is the
    // order of the buttons from left to right. An icon the theme does not have leaves the button
    // blank but usable.
    auto iconButton = [&](QPushButton* button, const char* icon, const char* tooltip) {
        button->setIcon(QIcon::fromTheme(icon, QIcon()));
        button->setFixedSize(34, 34);
        button->setToolTip(Tooltip(tooltip));
        inner->addWidget(button, 0, Qt::AlignHCenter);
        return button;
    };
    // For buttons that map straight to one slot without arguments. The display and select buttons
    // use iconButton directly because their slots need an id.
    auto plain = [&](const char* icon, const char* tooltip, void (CGeometryPainter::*slot)()) {
        QPushButton* button = iconButton(new QPushButton(this), icon, tooltip);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    m_pAddPosButton = plain("GeometryAddPositive", QT_TR_NOOP("tooltip Geometry Window Add Positive"),
                            &CGeometryPainter::OnAddPos);
    m_pAddNegButton = plain("GeometryAddNegative", QT_TR_NOOP("tooltip Geometry Window Add Negative"),
                            &CGeometryPainter::OnAddNeg);
    inner->addSpacing(GUI::AdjustWidth(10));
    m_pInvertSelectedButton = plain("GeometryInvert", QT_TR_NOOP("tooltip Geometry Window Invert Selected"),
                                    &CGeometryPainter::OnInvertSelected);
    m_pDuplicateButton = plain("GeometryDuplicate", QT_TR_NOOP("tooltip Geometry Window Duplicate Selected"),
                               &CGeometryPainter::OnDuplicateSelected);
    m_pDeleteSelectedButton = plain("GeometrySingleDelete", QT_TR_NOOP("tooltip Geometry Window Delete Selected"),
                                    &CGeometryPainter::OnDeleteSelected);
    inner->addSpacing(GUI::AdjustWidth(10));
    m_pInvertAllButton =
        plain("GeometryInvertAll", QT_TR_NOOP("tooltip Geometry Window Invert All"), &CGeometryPainter::OnInvertAll);
    inner->addSpacing(GUI::AdjustWidth(50));

    const char* const displayIcons[3] = {"GeometryShowNone", "GeometryShowSingle", "GeometryShowAll"};
    const char* const displayTooltips[3] = {QT_TR_NOOP("tooltip Geometry Window Display Geometries None"),
                                            QT_TR_NOOP("tooltip Geometry Window Display Geometries Single"),
                                            QT_TR_NOOP("tooltip Geometry Window Display Geometries All")};
    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        auto* button = new GUI::CContextMenuPushButton(this);
        iconButton(button, displayIcons[i], displayTooltips[i]);
        button->setCheckable(true);
        button->SetCheckedOnly(true);
        // OnContextmenu() opens the intensity menu for id 0 only, so the first button, which gets
        // -1, has no menu and the other two share the same one.
        button->SetContextMenuId(i == 0 ? -1 : 0);
        // The group id doubles as the display mode: 0, 1 or 2, as stored in m_iDisplayMode.
        m_pDisplayGroup->addButton(button, i);
        connect(button, &GUI::CContextMenuPushButton::SigContextMenu, this, &CGeometryPainter::OnContextmenu);
        m_apDisplayButtons[i] = button;
    }
    // The press arrives before the button changes its checked state, so the handler has to work
    // from the id and not from isChecked(). The click() sent by the display shortcuts also emits
    // the press and takes this path.
    connect(m_pDisplayGroup, &QButtonGroup::idPressed, this, &CGeometryPainter::OnDisplayGeometriesChanged);
    inner->addSpacing(GUI::AdjustWidth(50));

    auto* mapper = new QSignalMapper(this);
    m_pSelectNextButton = iconButton(new QPushButton(this), "GeometrySelectNext",
                                     QT_TR_NOOP("tooltip Geometry Window Select Next Geometry"));
    m_pSelectPreviousButton = iconButton(new QPushButton(this), "GeometrySelectPrevious",
                                         QT_TR_NOOP("tooltip Geometry Window Select Previous Geometry"));
    // OnSelectOther() reads 1 as next and 0 as previous. The select shortcuts use the same
    // numbers.
    mapper->setMapping(m_pSelectNextButton, 1);
    mapper->setMapping(m_pSelectPreviousButton, 0);
    connect(m_pSelectNextButton, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    connect(m_pSelectPreviousButton, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    connect(mapper, &QSignalMapper::mappedInt, this, &CGeometryPainter::OnSelectOther);

    m_pFinishButton = new QPushButton(tr("Beenden"), this);
    m_pFinishButton->setFixedSize(106, 34);
    m_pFinishButton->setToolTip(Tooltip(QT_TR_NOOP("tooltip Geometry Window Beenden")));
    connect(m_pFinishButton, &QPushButton::clicked, this, &CGeometryPainter::OnFinish);
    row->addWidget(m_pFinishButton, 1, Qt::AlignRight);
    row->addSpacing(17);
}

void CGeometryPainter::CreateTimer()
{
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &CGeometryPainter::OnTimer);
    m_pTimer->stop();
    m_dLastTick = 0.0;
}

void CGeometryPainter::StartTimer()
{
    // Taken afresh on every start. Otherwise the first tick after showing the window again would
    // count the whole time it was hidden.
    m_dLastTick = MP_UI_GetActualTime();
    // Ten ticks per second.
    m_pTimer->start(100);
}

void CGeometryPainter::StopTimer() { m_pTimer->stop(); }

// Puts the controls in their starting state without touching the view or the picker.
void CGeometryPainter::ResetsDialogControls()
{
    m_pExponentSlider->SetValueF(0.5f);
    m_pSharpnessSlider->SetValueF(0.5f);
    m_pIntensitySlider->SetValueF(0.5f);
    // Set by hand because setChecked() does not emit a press, so OnDisplayGeometriesChanged() is
    // not called for the line below.
    m_iDisplayMode = 0;
    m_apDisplayButtons[0]->setChecked(true);
}

// An installed source takes precedence over the buffer of the base class.
unsigned short* CGeometryPainter::ResultBuffer(int* width, int* height)
{
    if (m_ResultSource) return m_ResultSource(width, height);
    return IGeometryDisplay::ResultBuffer(width, height);
}

// Returns true unless the dialog ended with eCONTROLLED_CLOSED. A null picker shows nothing and
// returns false. The picker is kept by pointer and stays set after the return, so it has to
// outlive any later use by this window.
bool CGeometryPainter::Show(HDRPositionPicker* picker, const QString& title)
{
    bool result = false;
    if (picker) {
        m_pPicker = picker;
        m_pTitleLabel->setText(title);
        m_pView->SetGeometries(picker);
        result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
    }
    GUI::LogLine(QString("CGeometryPainter::Show() -> Return value: %1").arg(result ? 1 : 0));
    return result;
}

// Does nothing and returns false while the window is hidden. The flag tells OnUpdateGeometry(),
// which may be waiting further up the call stack, that the redraw has already happened.
bool CGeometryPainter::Refresh()
{
    if (!isVisible()) return false;
    m_bRefreshed = true;
    Update();
    return true;
}

void CGeometryPainter::Update()
{
    m_pView->Update();
    const bool selected = m_pView->IsGeometrySelected();
    const bool used = m_pView->IsGeometryInUse();
    const bool free = m_pView->IsGeometryUnused();
    const unsigned int count = m_pView->GetNumGeometries();
    for (HDRSlider* slider : {m_pExponentSlider, m_pSharpnessSlider, m_pIntensitySlider}) slider->SetEnabled(selected);
    m_pResetButton->setEnabled(used);
    m_pAddPosButton->setEnabled(free);
    m_pAddNegButton->setEnabled(free);
    m_pInvertSelectedButton->setEnabled(selected);
    m_pDeleteSelectedButton->setEnabled(selected);
    // Needs both a geometry to copy and an unused one to take the copy.
    m_pDuplicateButton->setEnabled(selected && free);
    m_pInvertAllButton->setEnabled(used);
    // With a single geometry there is no other one to step to.
    m_pSelectNextButton->setEnabled(count > 1);
    m_pSelectPreviousButton->setEnabled(count > 1);
    // Paints at once instead of queueing a paint event, so the new state is visible before the
    // caller goes on.
    repaint();
}

// Commits the view to the picker. Every change that has to reach the picker ends here, and without
// a picker nothing happens.
void CGeometryPainter::OnUpdateGeometry()
{
    if (!m_pPicker) return;
    m_pView->GetGeometries(m_pPicker);
    // Must be cleared before ForceValueUpdate(), since Refresh() can set it during that call.
    // Cleared afterwards, it would hide the refresh and the window would be rendered twice.
    m_bRefreshed = false;
    m_pPicker->ForceValueUpdate();
    // The filter stack refreshes the window after it recalculated; without
    // a recalculation (no real-time mode) the buttons must still follow.
    if (!m_bRefreshed) Update();
}

// Runs one change on the view and commits it. Without a picker the change is not run either, so
// the view never gets ahead of a missing target.
void CGeometryPainter::EditGeometries(const std::function<void(CGeometryLabel&)>& edit)
{
    if (!m_pPicker) return;
    edit(*m_pView);
    OnUpdateGeometry();
}

void CGeometryPainter::OnAddPos()
{
    EditGeometries([](CGeometryLabel& v) { v.AddGeometry(true); });
}
void CGeometryPainter::OnAddNeg()
{
    EditGeometries([](CGeometryLabel& v) { v.AddGeometry(false); });
}
// A member function without arguments can be passed directly, because std::function calls it on
// the view it is given.
void CGeometryPainter::OnInvertSelected() { EditGeometries(&CGeometryLabel::InvertSelectedGeometry); }
void CGeometryPainter::OnDuplicateSelected() { EditGeometries(&CGeometryLabel::DuplicateSelectedGeometry); }
void CGeometryPainter::OnDeleteSelected() { EditGeometries(&CGeometryLabel::DeleteSelectedGeometry); }
void CGeometryPainter::OnInvertAll() { EditGeometries(&CGeometryLabel::InvertAll); }

// The selection is not part of what the picker receives here, so a redraw is enough and no value
// update is forced.
void CGeometryPainter::OnSelectOther(int iMode)
{
    m_pView->SelectOther(iMode != 0);
    Update();
}

// The mode is the index into kMoveOffsets. For example, 6 is Shift with up and moves by (0, -5),
// five pixels upwards. An index out of range moves by nothing, though the commit still runs.
void CGeometryPainter::OnMoveGeometry(int iMode)
{
    const QPoint offset = iMode >= 0 && iMode < kMoveShortcuts ? kMoveOffsets[iMode] : QPoint(0, 0);
    m_pView->MoveSelectedGeometry(offset);
    OnUpdateGeometry();
}

void CGeometryPainter::OnDisplayGeometriesChanged(int iButtonId)
{
    // Any id other than 1 or 2 falls back to mode 0.
    m_iDisplayMode = iButtonId == 1 || iButtonId == 2 ? iButtonId : 0;
    Update();
}

void CGeometryPainter::OnSelectionChanged() { SyncSliderControls(true); }

void CGeometryPainter::OnSliderControlUpdated()
{
    SyncSliderControls(false);
    Update();
}

void CGeometryPainter::OnSliderControlFinished()
{
    SyncSliderControls(false);
    OnUpdateGeometry();
}

// Copies the three shape values between the selected geometry and the sliders, to the sliders when
// toSliders is true and from them otherwise. Without a selection neither side changes.
void CGeometryPainter::SyncSliderControls(bool toSliders)
{
    if (!m_pView->IsGeometrySelected()) return;
    // Read in both directions: when writing back, the fields that have no slider keep their
    // present values, because only three members of this copy are replaced.
    SGeometryData data = m_pView->GetSelectedData();
    if (toSliders) {
        m_pExponentSlider->SetValueF(data.m_Exponent);
        m_pSharpnessSlider->SetValueF(data.m_Sharpness);
        m_pIntensitySlider->SetValueF(data.m_Intensity);
        return;
    }
    data.m_Exponent = m_pExponentSlider->GetValueF();
    data.m_Sharpness = m_pSharpnessSlider->GetValueF();
    data.m_Intensity = m_pIntensitySlider->GetValueF();
    m_pView->SetSelectedData(data);
}

void CGeometryPainter::OnUpdate() { Update(); }

void CGeometryPainter::OnFinish() { accept(); }

void CGeometryPainter::OnReset()
{
    if (!m_pPicker) return;
    HDRMessageBox box(this, QMessageBox::Question, tr("Alle Geometrien löschen"),
                      tr("Sollen alle Geometrien wirklich gelöscht werden?"), tr("Ja"), tr("Nein"));
    box.exec();
    // Any answer other than yes leaves picker and view as they are.
    if (!box.YesClicked()) return;
    m_pPicker->ResetToDefaultValues();
    // The view has to be reloaded before the commit. OnUpdateGeometry() copies the view into the
    // picker, so a stale view would bring the deleted geometries back.
    m_pView->SetGeometries(m_pPicker);
    OnUpdateGeometry();
}

void CGeometryPainter::OnContextmenu(int iId, const QPoint& rPos)
{
    if (iId == 0) GeometryContextMenu(rPos);
}

void CGeometryPainter::GeometryContextMenu(const QPoint& pos)
{
    QMenu menu(this);
    for (int i = 0; i < 3; ++i) {
        QAction* action = menu.addAction(tr(kIntensities[i].text));
        action->setCheckable(true);
        action->setData(i);
        // Compares with a tolerance instead of testing floats for equality. At 0.5 only the middle
        // entry is ticked, as the others are 0.2 away.
        action->setChecked(std::fabs(m_fDisplayIntensity - kIntensities[i].intensity) < 0.1f);
    }
    // The menu has not been shown yet, so its height is settled here for the position below. With
    // the pointer at y = 500 and a height of 80, the menu starts at 420 and ends at the pointer.
    menu.adjustSize();
    // Opens above the pointer.
    const QAction* chosen = GUI::ExecMenu(&menu, QPoint(pos.x(), pos.y() - menu.height()));
    // Null when the menu was closed without a choice. The intensity then stays as it was.
    if (!chosen) return;
    bool ok = false;
    const int index = chosen->data().toInt(&ok);
    if (!ok || index < 0 || index > 2) return;
    m_fDisplayIntensity = kIntensities[index].intensity;
    // The intensity concerns the display only, so nothing is written to the picker.
    Update();
}

void CGeometryPainter::OnTimer()
{
    if (!m_pPicker || !isVisible()) return;
    const double now = MP_UI_GetActualTime();
    // The view is given the time that really passed since the last tick, not a fixed 100 ms, so a
    // late tick advances it by a larger step.
    const double elapsed = MP_UI_CalcTimeDifference(m_dLastTick);
    m_dLastTick = now;
    m_pView->OnTimer(float(elapsed));
    // Only repaints. The rendering and the button states that Update() handles are not renewed on
    // every tick.
    repaint();
}

// Needs the buttons made by the constructor, because several shortcuts work by clicking them. Any
// shortcut may come back null, and each use checks for that. With a null helper no shortcuts exist
// and EnableShortcuts() stays without effect.
void CGeometryPainter::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts) return;
    shortcuts->SetCategory("GeometryPainter");
    const auto none = CShortcutHelper::eModifierNone;
    auto create = [&](const char* name, CShortcutHelper::EModifier modifier) {
        QShortcut* shortcut = shortcuts->CreateShortcut(this, name, modifier);
        // Created silent. The keys act only once enterEvent() has unblocked them.
        if (shortcut) shortcut->blockSignals(true);
        return shortcut;
    };
    m_pDeleteShortcut = create("deleteSelected", none);
    // click() ignores a disabled button, so the key follows the state set by Update() and does
    // nothing without a selection.
    if (m_pDeleteShortcut) connect(m_pDeleteShortcut, &QShortcut::activated, m_pDeleteSelectedButton, &QPushButton::click);

    auto* selectMapper = new QSignalMapper(this);
    const char* const selectNames[2] = {"selectPrevious", "selectNext"};
    for (int i = 0; i < 2; ++i) {
        m_apSelectShortcuts[i] = create(selectNames[i], none);
        if (!m_apSelectShortcuts[i]) continue;
        selectMapper->setMapping(m_apSelectShortcuts[i], i);
        connect(m_apSelectShortcuts[i], &QShortcut::activated, selectMapper, qOverload<>(&QSignalMapper::map));
    }
    connect(selectMapper, &QSignalMapper::mappedInt, this, &CGeometryPainter::OnSelectOther);

    const char* const displayNames[3] = {"displayNone", "displaySelected", "displayAll"};
    for (int i = 0; i < 3; ++i) {
        m_apDisplayShortcuts[i] = create(displayNames[i], none);
        // Going through the button keeps its checked state and the display mode in step. Calling
        // the slot directly would change the mode and leave the old button checked.
        if (m_apDisplayShortcuts[i])
            connect(m_apDisplayShortcuts[i], &QShortcut::activated, m_apDisplayButtons[i], &QPushButton::click);
    }

    auto* moveMapper = new QSignalMapper(this);
    const CShortcutHelper::EModifier sets[3] = {none, CShortcutHelper::eModifierShift,
                                                CShortcutHelper::eModifierControl};
    for (int set = 0; set < 3; ++set) {
        for (int i = 0; i < 4; ++i) {
            // A reference to the array element, so the result, null included, is stored for
            // EnableShortcuts(). The index 4 * set + i has to match kMoveOffsets: Control with
            // down is 4 * 2 + 3 = 11, which is (0, 10).
            QShortcut*& shortcut = m_apMoveShortcuts[4 * set + i];
            shortcut = create(kMoveNames[i], sets[set]);
            if (!shortcut) continue;
            // One step per key press, not a stream while the key is held.
            shortcut->setAutoRepeat(false);
            moveMapper->setMapping(shortcut, 4 * set + i);
            connect(shortcut, &QShortcut::activated, moveMapper, qOverload<>(&QSignalMapper::map));
        }
    }
    connect(moveMapper, &QSignalMapper::mappedInt, this, &CGeometryPainter::OnMoveGeometry);
    m_bShortcutsCreated = true;
}

// Blocks or releases the signals of all shortcuts together. The shortcuts themselves stay in place
// and keep their connections.
void CGeometryPainter::EnableShortcuts(bool enable)
{
    if (!m_bShortcutsCreated) return;
    auto apply = [enable](QShortcut* shortcut) {
        if (shortcut) shortcut->blockSignals(!enable);
    };
    apply(m_pDeleteShortcut);
    for (QShortcut* s : m_apSelectShortcuts) apply(s);
    for (QShortcut* s : m_apDisplayShortcuts) apply(s);
    for (QShortcut* s : m_apMoveShortcuts) apply(s);
}

void CGeometryPainter::showEvent(QShowEvent* e)
{
    // Zero is the size the view gets if the source does not fill in the values. Only the size is
    // used here, not the buffer itself.
    int width = 0, height = 0;
    ResultBuffer(&width, &height);
    // Set before Update(), so that the first rendering already works with the size of the current
    // result.
    m_pView->SetWorkingSize(QSize(width, height));
    StartTimer();
    Update();
    // Gives the keyboard focus to the window itself instead of leaving it on one of its buttons or
    // sliders.
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(e);
}

// Undoes showEvent(): the working size goes back to empty and the ticks stop until the window is
// shown again.
void CGeometryPainter::hideEvent(QHideEvent* e)
{
    m_pView->SetWorkingSize(QSize(0, 0));
    StopTimer();
    GUI::CDialog::hideEvent(e);
}

// The geometries and the shortcuts are switched on together, so the keys work only while the
// geometries they act on may be displayed.
void CGeometryPainter::enterEvent(QEnterEvent* e)
{
    m_bShowGeometries = true;
    EnableShortcuts(true);
    Update();
    GUI::CDialog::enterEvent(e);
}

// For a top-level window geometry() is in screen coordinates, as is QCursor::pos(), so the two can
// be compared directly.
void CGeometryPainter::leaveEvent(QEvent* e)
{
    // A leave toward a child window or the frame with the pointer still over
    // the window changes nothing.
    if (!geometry().contains(QCursor::pos())) {
        m_bShowGeometries = false;
        EnableShortcuts(false);
        Update();
    }
    GUI::CDialog::leaveEvent(e);
}
