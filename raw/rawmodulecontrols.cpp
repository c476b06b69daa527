// The RAW adjust dialog's editing panels: the value controls in nine
// collapsible groups, the group selector, the view options and the camera
// profile row. Each control writes the dialog's working set directly and
// asks the dialog for an update.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "GUI_ComboBox.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrcollapsible.h"
#include "hdrdialogs.h"
#include "rawmodule.h"

namespace {
// Builds the editing panels and carries values between their widgets and the dialog's working set.
// After a user's edit OnControlUpdated() reads the widgets, converts them to relative values from
// 0 to 1, stores what differs and emits SigUpdate. Update(true) goes the other way: it loads the
// widgets from the working set and then refreshes group visibility and modified marks. The
// selector and the profile row take part through signals, while the options panel drives the large
// view's zoom directly. Widgets and their descriptions are matched by index, and g_pRawModule must
// be set before values are transferred or the profile row is initialized.
QColor ChangedColor() { return QColor(QRgb(static_cast<unsigned>(MP_UI_GetSliderIsChangedColor()) & 0xFFFFFFu)); }
QWidget* Spacer(QWidget* parent, int w, int h)
{
    auto* s = new QWidget(parent);
    s->setFixedSize(w, h);
    return s;
}
}  // namespace

// ---- value controls ------------------------------------------------------------------------------------

CRawModuleControls::CRawModuleControls(QWidget* parent) : QScrollArea(parent)
{
    // The selector and the options panel use the same 360 pixels, which keeps the right column
    // aligned; change the three together.
    setFixedWidth(360);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    // Makes the content follow its size hint. The scroll area does not resize its widget by
    // itself, so without this the scroll range would not adapt when a group is folded or unfolded.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(content);

    // The order matters. The check boxes take their neutral state from the default data, and
    // sliders, check boxes and the colour row are put into groups that must exist by then.
    SetUpDefaultData();
    CreateGroups(layout);
    CreateSlider();
    CreateCheckBoxes();
    CreateColorPicker();
    CreateCommon();

    int width = 0;
    for (HDRCollapsible* g : m_Groups) {
        // Passing true unfolds a group, as OpenModifiedGroups() relies on as well. The groups are
        // measured unfolded so that their size hints include the controls inside; Init() folds
        // them again at the end.
        g->Collapse(true);
        g->resize(g->sizeHint());
        width = std::max(width, g->width());
    }
    // A second pass is needed because the widest group is known only after the first. With widths
    // of 310, 330 and 320 the three become 330, so the column does not change its width when
    // groups are folded.
    for (HDRCollapsible* g : m_Groups) g->setFixedWidth(width);
    Init();
}

// Const although it returns a writable reference: the data belongs to the dialog, not to this
// panel. The dialog pointer is not tested, so it must be set before the first call.
SRawModuleData& CRawModuleControls::Working() const { return g_pRawModule->m_Data; }

void CRawModuleControls::SetUpDefaultData()
{
    // Clears first, so that values without a control of their own keep the cleared state instead
    // of an undefined one.
    m_DefaultData.Clr();
    for (int i = 0; i < m_SpinBoxDescs.Count(); ++i)
        m_DefaultData.SetValue(m_SpinBoxDescs[i].eValue, m_SpinBoxDescs[i].GetDefaultRel());
    for (int i = 0; i < m_SliderDescs.Count(); ++i)
        m_DefaultData.SetValue(m_SliderDescs[i].eValue, m_SliderDescs[i].GetDefaultRel());
    // The two flags have no entry in the description tables, so their defaults are fixed here.
    // CreateFlagCheckBox() uses them as neutral values: automatic fitting counts as modified when
    // it is off, panorama mode when it is on.
    m_DefaultData.SetValue(SRawModuleData::EValueBool::eDISTORTION_AUTOFIT, true);
    m_DefaultData.SetValue(SRawModuleData::EValueBool::ePANORAMA_MODE, false);
}

void CRawModuleControls::CreateGroups(QBoxLayout* layout)
{
    for (int i = 0; i < kGroupCount; ++i) {
        // The panel is the parent just for the moment; adding the group to the layout moves it to
        // the content widget.
        auto* group = new HDRCollapsible(this);
        group->setStyleSheet("QGroupBox { padding-top: 0px; }");
        group->SetHeader(GetGroupName(static_cast<unsigned>(i)));
        // No gap above the first group, 6 pixels between groups and 16 above the last one. The
        // first group gets a spacer of height 0 rather than none, so that spacer and group share
        // an index.
        QWidget* spacer = Spacer(this, 0, i == 0 ? 0 : (i == kGroupCount - 1 ? 16 : 6));
        m_Groups.append(group);
        m_GroupSpacers.append(spacer);
        layout->addWidget(spacer, 0);
        layout->addWidget(group, 0);
    }
}

void CRawModuleControls::CreateSlider()
{
    for (int i = 0; i < m_SliderDescs.Count(); ++i) {
        const SRawModuleSliderDesc& d = m_SliderDescs[i];
        auto* slider = new GUI::CSlider(this, d.strCaption, d.strLeft, d.strRight, d.strUnit, d.iMin, d.iMax, 40);
        slider->SetStyleSheet(d.strStyle);
        slider->setFixedWidth(300);
        // A placeholder value, as is the reset value below. The real ones come from the working
        // set through Update(true) and SetResetValues().
        slider->SetValueFloat(0.0f, true);
        slider->SetResetValueFloat(0.0f);
        slider->SetNeutralValueEnabled(true);
        // Neutral and reset value are different things. The neutral value is the built-in default
        // and decides the modified mark; the reset value is whatever the working set held at the
        // last SetResetValues().
        slider->SetNeutralValueFloat(d.GetDefaultRel());
        slider->SetModifiedColor(ChangedColor());
        slider->setToolTip(RawModuleToolTip(d.strToolTip));
        // A description whose group number lies beyond the table gets a slider that is placed in
        // no group.
        if (d.uiGroup < static_cast<unsigned>(m_Groups.size())) {
            HDRCollapsible* group = m_Groups[static_cast<int>(d.uiGroup)];
            if (d.iSpacing > 0) group->AddWidget(Spacer(this, 0, GUI::AdjustHeight(d.iSpacing)), true, true);
            group->AddWidget(slider, true, true);
        }
        // Appended even when it was placed in no group. Skipping it would shift the later sliders
        // against their descriptions.
        m_Sliders.append(slider);
        connect(slider, &GUI::CSlider::SigControlFinished, this, &CRawModuleControls::OnControlUpdated);
    }
}

void CRawModuleControls::CreateCheckBoxes()
{
    // Group 7 is also written as a number in MarkModifiedGroups(). Moving the box to another group
    // means changing both places.
    m_pAutofitCheckBox = CreateFlagCheckBox(7, 20, tr("Automatisch einpassen"),
                                            SRawModuleData::EValueBool::eDISTORTION_AUTOFIT,
                                            tr("tooltip Raw Adjust Window DistortionAutofit"));
}

void CRawModuleControls::CreateCommon()
{
    // The same holds for group 8: MarkModifiedGroups() assumes the panorama box is there.
    m_pPanoramaCheckBox = CreateFlagCheckBox(8, 15, tr("360-Grad Panorama-Modus"),
                                             SRawModuleData::EValueBool::ePANORAMA_MODE,
                                             tr("tooltip Raw Adjust Window PanoramaMode"));
}

GUI::CCheckBox* CRawModuleControls::CreateFlagCheckBox(int group, int gap, const QString& text,
                                                       SRawModuleData::EValueBool flag, const QString& toolTip)
{
    // The group index is used unchecked, so callers must pass a number from 0 to 8 and the groups
    // must have been created.
    m_Groups[group]->AddWidget(Spacer(this, 0, GUI::AdjustHeight(gap)), true, true);
    auto* box = new GUI::CCheckBox(this);
    box->setText(text);
    box->SetNeutralValueEnabled(true);
    box->SetNeutralValue(m_DefaultData.GetValue(flag));
    box->SetModifiedColor(ChangedColor());
    box->setToolTip(RawModuleToolTip(toolTip));
    m_Groups[group]->AddWidget(box, true, true);
    connect(box, &GUI::CCheckBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
    return box;
}

void CRawModuleControls::CreateColorPicker()
{
    HDRCollapsible* group = m_Groups[0];
    group->AddWidget(Spacer(this, 0, GUI::AdjustHeight(15)), true, true);
    auto* row = new QHBoxLayout;
    group->InsertLayout(row, true);
    // Puts a widget into the row and also on the group's hide list. A layout cannot be hidden as
    // such, so each widget in it, spacers included, has to be registered, or it would remain
    // visible in a folded group.
    auto add = [&](QWidget* w, int stretch, Qt::Alignment align) {
        row->addWidget(w, stretch, align);
        group->AddWidgetToHideList(w);
    };
    add(new QLabel(tr("Farbe"), this), 1, Qt::AlignLeft);
    m_pPipetteButton = new QPushButton(this);
    m_pPipetteButton->setFixedSize(22, 22);
    m_pPipetteButton->setFlat(true);
    m_pPipetteButton->setCheckable(true);
    m_pPipetteButton->setChecked(false);
    m_pPipetteButton->setIcon(QIcon::fromTheme("Pipette"));
    m_pPipetteButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Weißabgleich Farbe Pipette")));
    add(m_pPipetteButton, 0, Qt::AlignRight);
    connect(m_pPipetteButton, &QPushButton::toggled, this, &CRawModuleControls::OnPipette);
    add(Spacer(this, 22, 0), 0, Qt::Alignment());
    m_pResetColorButton = new QPushButton(this);
    m_pResetColorButton->setFixedSize(22, 22);
    m_pResetColorButton->setFlat(true);
    m_pResetColorButton->setIcon(QIcon::fromTheme("Reset"));
    m_pResetColorButton->setToolTip(
        RawModuleToolTip(tr("tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen")));
    add(m_pResetColorButton, 0, Qt::AlignRight);
    connect(m_pResetColorButton, &QPushButton::clicked, this, &CRawModuleControls::OnResetColor);
    add(Spacer(this, 10, 0), 0, Qt::Alignment());
    // OnSetColor() assumes that the first three descriptions are red, green and blue, in this
    // order.
    for (int i = 0; i < m_SpinBoxDescs.Count(); ++i) {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs[i];
        auto* spin = new GUI::CSpinBox(d.iMin, d.iMax, this);
        spin->setFixedWidth(40);
        spin->SetNeutralValueEnabled(true);
        spin->SetNeutralValue(d.iDefault);
        spin->SetModifiedColor(ChangedColor());
        spin->SetValue(d.iMin, true);
        spin->SetStyleSheet(d.strStyle + GUI::kSpinBoxNoButtonsStyle);
        spin->setToolTip(RawModuleToolTip(d.strToolTip));
        // As with the sliders, a box without a valid group is left out of the row but still
        // appended to the list, to keep the indices aligned.
        if (d.uiGroup < static_cast<unsigned>(m_Groups.size())) add(spin, 0, Qt::AlignRight);
        m_SpinBoxes.append(spin);
        connect(spin, &GUI::CSpinBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
    }
    // The tab key reaches the reset button before the pipette, although the pipette stands to the
    // left of it.
    setTabOrder(m_pResetColorButton, m_pPipetteButton);
}

void CRawModuleControls::Init()
{
    // Back to the state with the groups shown together. The members are just noted here; the next
    // Update(true) turns them into visible groups because m_bGroupChanged is set.
    m_bOpenModifiedGroups = false;
    m_bGroupChanged = true;
    m_iSelectedGroup = -1;
    for (HDRCollapsible* g : m_Groups) g->Collapse(false);
}

QString CRawModuleControls::GetGroupName(unsigned i)
{
    // The macro marks the texts for the translation tools without translating them. The lookup
    // happens at the call below, so a static table still follows the language in use at that time.
    static const char* const kNames[kGroupCount] = {
        QT_TR_NOOP("Weißabgleich"), QT_TR_NOOP("Entrauschen / Schärfen"), QT_TR_NOOP("Farbbalance"),
        QT_TR_NOOP("Belichtung"),   QT_TR_NOOP("Detail"),                 QT_TR_NOOP("Farbe"),
        QT_TR_NOOP("Palette"),      QT_TR_NOOP("Verzeichnung"),           QT_TR_NOOP("Allgemein")};
    // An index past the table gives an empty text. A negative number converted to unsigned is huge
    // and ends up there too.
    return i < static_cast<unsigned>(kGroupCount) ? tr(kNames[i]) : QString();
}

bool CRawModuleControls::IsGroupModified(int i) const
{
    // Returns the mark left by the last MarkModifiedGroups(), not a fresh comparison. Update(true)
    // must therefore have run after a change before the answer can be used.
    return i >= 0 && i < m_Groups.size() && m_Groups[i]->IsModified();
}

bool CRawModuleControls::SetValue(SRawModuleData::EValueFloat id, float value)
{
    // Compares with the clamped value and with a tolerance. If 1.0 is stored and 1.2 arrives, the
    // clamp gives 1.0 and nothing is reported. Without the clamp such a value would count as a
    // change each time and trigger another calculation.
    if (Helper::MathIsEqualFlt(Working().GetValue(id), Helper::MathClamp(value, 0.0f, 1.0f))) return false;
    Working().SetValue(id, value);
    return true;
}

bool CRawModuleControls::SetValue(SRawModuleData::EValueBool id, bool value)
{
    if (Working().GetValue(id) == value) return false;
    Working().SetValue(id, value);
    return true;
}

GUI::CSlider* CRawModuleControls::SliderOf(SRawModuleData::EValueFloat id) const
{
    // The position in the description table is also the position in m_Sliders. The first match
    // wins, and an id that belongs to a spin box or to nothing ends in null.
    for (int i = 0; i < m_SliderDescs.Count(); ++i)
        if (m_SliderDescs[i].eValue == id) return m_Sliders.value(i, nullptr);
    return nullptr;
}

void CRawModuleControls::SetResetValues()
{
    // Takes the working set as it is now for the new reset point, so it belongs after new data has
    // been loaded, not before.
    for (int i = 0; i < m_Sliders.size(); ++i)
        m_Sliders[i]->SetResetValueFloat(Working().GetValue(m_SliderDescs[i].eValue));
    for (int i = 0; i < m_SpinBoxes.size(); ++i) {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs[i];
        // Relative value to box value: with a range from 0 to 200, a stored 0.25 becomes 50.
        m_SpinBoxes[i]->SetResetValue(Helper::MathLerp<int>(d.iMin, d.iMax, Working().GetValue(d.eValue)));
    }
}

void CRawModuleControls::OnControlUpdated()
{
    // One slot serves the controls together, so it reads them one by one instead of asking who
    // sent the signal. The results are gathered with |= because || would skip the remaining
    // SetValue() calls, and their writes, after the first change.
    bool changed = false;
    for (int i = 0; i < m_Sliders.size(); ++i)
        changed |= SetValue(m_SliderDescs[i].eValue, m_Sliders[i]->GetValueFloat());
    for (int i = 0; i < m_SpinBoxes.size(); ++i) {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs[i];
        // The inverse of the conversion in Update(): 50 in a range from 0 to 200 gives 0.25.
        changed |= SetValue(d.eValue, Helper::MathPos<int>(d.iMin, d.iMax, m_SpinBoxes[i]->GetValue()));
    }
    changed |= SetValue(SRawModuleData::EValueBool::eDISTORTION_AUTOFIT, m_pAutofitCheckBox->GetValue());
    changed |= SetValue(SRawModuleData::EValueBool::ePANORAMA_MODE, m_pPanoramaCheckBox->GetValue());
    // 7 is 1 + 2 + 4. The reload is needed although the widgets already hold the values, since the
    // modified marks and the colour reset button are refreshed there. Staying silent without a
    // change also keeps a reload from starting a further round.
    if (changed) emit SigUpdate(7);
}

void CRawModuleControls::Update(bool bUpdate)
{
    // With false nothing happens at all; a pending group change or unfold request waits for the
    // next call with true.
    if (!bUpdate) return;
    for (int i = 0; i < m_Sliders.size(); ++i)
        m_Sliders[i]->SetValueFloat(Working().GetValue(m_SliderDescs[i].eValue), true);
    bool colorChanged = false;
    for (int i = 0; i < m_SpinBoxes.size(); ++i) {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs[i];
        m_SpinBoxes[i]->SetValue(Helper::MathLerp<int>(d.iMin, d.iMax, Working().GetValue(d.eValue)), true);
        // Has to follow the SetValue() above, as it compares the value now in the box with its
        // reset value. One differing channel is enough to enable the colour reset.
        colorChanged |= !m_SpinBoxes[i]->HasResetValue();
    }
    m_pResetColorButton->setEnabled(colorChanged);
    m_pAutofitCheckBox->SetValue(Working().GetValue(SRawModuleData::EValueBool::eDISTORTION_AUTOFIT), true);
    m_pPanoramaCheckBox->SetValue(Working().GetValue(SRawModuleData::EValueBool::ePANORAMA_MODE), true);
    // Visibility comes first because it unlocks the folding of the groups, then the marks, and the
    // unfolding last, since it reads those marks.
    EnableGroup();
    MarkModifiedGroups();
    OpenModifiedGroups();
}

void CRawModuleControls::MarkModifiedGroups()
{
    // Built anew on each call from false, so a group loses its mark once its last control is back
    // at neutral.
    bool modified[kGroupCount] = {};
    for (int i = 0; i < m_Sliders.size(); ++i) {
        const unsigned g = m_SliderDescs[i].uiGroup;
        // Tests against the built-in default, not the profile: a freshly loaded profile that
        // departs from the defaults shows marked groups. A group number outside the table is
        // ignored, which also protects the array.
        if (g < unsigned(kGroupCount) && !m_Sliders[i]->HasNeutralValue()) modified[g] = true;
    }
    for (int i = 0; i < m_SpinBoxes.size(); ++i) {
        const unsigned g = m_SpinBoxDescs[i].uiGroup;
        if (g < unsigned(kGroupCount) && !m_SpinBoxes[i]->HasNeutralValue()) modified[g] = true;
    }
    if (!m_pAutofitCheckBox->HasNeutralValue()) modified[7] = true;
    if (!m_pPanoramaCheckBox->HasNeutralValue()) modified[8] = true;
    for (int g = 0; g < m_Groups.size(); ++g) m_Groups[g]->SetModified(modified[g]);
}

void CRawModuleControls::OpenModifiedGroups()
{
    if (!m_bOpenModifiedGroups) return;
    // Works in both directions: modified groups are unfolded and the others folded.
    for (HDRCollapsible* g : m_Groups) g->Collapse(g->IsModified());
    // Cleared at once, or each later value change would undo what the user has folded by hand.
    m_bOpenModifiedGroups = false;
}

void CRawModuleControls::EnableGroup()
{
    // Runs after a new selection only. Without this test each reload of the controls would set
    // visibility and folding again.
    if (!m_bGroupChanged) return;
    m_bGroupChanged = false;
    const bool single = m_iSelectedGroup >= 0 && m_iSelectedGroup < m_Groups.size();
    for (int g = 0; g < m_Groups.size(); ++g) {
        // Hidden while one group stands alone, so that it begins at the top without gaps left by
        // the others.
        m_GroupSpacers[g]->setVisible(!single);
        if (single) {
            const bool selected = g == m_iSelectedGroup;
            m_Groups[g]->setVisible(selected);
            if (selected) {
                // Unlock, unfold, lock again: folding may still be locked from an earlier
                // selection, and a group shown alone should not be folded away.
                m_Groups[g]->EnableCollapse(true);
                m_Groups[g]->Collapse(true);
                m_Groups[g]->EnableCollapse(false);
            }
        } else {
            m_Groups[g]->setVisible(true);
            // Lifts the lock from a single view but leaves the fold state as it is;
            // OpenModifiedGroups() settles that right afterwards.
            m_Groups[g]->EnableCollapse(true);
        }
    }
}

void CRawModuleControls::OnGroupSelected(int iSelectedGroup)
{
    // The first selector button sends -1, which lies outside 0 to 8, so the view returns to the
    // full set and asks for the modified groups to be unfolded.
    if (!m_Groups.isEmpty() && !(iSelectedGroup >= 0 && iSelectedGroup < m_Groups.size()))
        m_bOpenModifiedGroups = true;
    m_bGroupChanged = true;
    m_iSelectedGroup = iSelectedGroup;
    // Called directly instead of emitting SigUpdate: picking a group changes no value, so no
    // preview has to be calculated.
    Update(true);
}

void CRawModuleControls::OnSetColor(QColor Color)
{
    // Channels of 0 to 255 are turned into relative values by each box's own range: with a range
    // from 0 to 255, 51 gives 0.2.
    const int channels[3] = {Color.red(), Color.green(), Color.blue()};
    for (int i = 0; i < 3 && i < m_SpinBoxDescs.Count(); ++i) {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs[i];
        Working().SetValue(d.eValue, Helper::MathPos<int>(d.iMin, d.iMax, channels[i]));
    }
    // The colour went into the working set, not into the boxes; flag 4 contained in the 7 brings
    // it there. It is emitted even if the colour equals the old one.
    emit SigUpdate(7);
}

void CRawModuleControls::OnResetColor()
{
    // Goes back to the values noted by SetResetValues(), not to the built-in defaults. The
    // explicit call after the loop passes the channels on together.
    for (GUI::CSpinBox* spin : m_SpinBoxes) spin->Reset(true);
    OnControlUpdated();
}

void CRawModuleControls::OnPipette(bool bState)
{
    // True when the state comes from elsewhere than the button, such as an aborted pipette. The
    // signals are blocked because setChecked() would emit toggled, enter this slot again and send
    // SigPipette twice.
    if (m_pPipetteButton->isChecked() != bState) {
        const QSignalBlocker block(m_pPipetteButton);
        m_pPipetteButton->setChecked(bState);
    }
    emit SigPipette(bState);
}

// ---- group selector ------------------------------------------------------------------------------------

CRawModuleSelector::CRawModuleSelector(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setFixedWidth(360);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(18);
    layout->setContentsMargins(12, 14, 12, 18);
    layout->addSpacing(6);
    // The order is the contract: icon 0 stands for the whole set, and icon i for group i - 1 of
    // CRawModuleControls.
    static const char* const kIcons[10] = {"Raw_Cat00_All",         "Raw_Cat01_WhiteBalance", "Raw_Cat02_DeNoise",
                                           "Raw_Cat03_ColorBalance", "Raw_Cat04_Luminance",    "Raw_Cat05_Detail",
                                           "Raw_Cat06_Color",        "Raw_Cat07_Palette",      "Raw_Cat08_Verzeichnung",
                                           "Raw_Cat09_General"};
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 10; ++i) {
        auto* b = new GUI::CPushButton(this);
        b->setFixedSize(26, 26);
        b->setIcon(QIcon::fromTheme(kIcons[i]));
        b->setCheckable(true);
        b->SetModifiedColor(ChangedColor());
        // The text with its %1 is translated first and the group name put in afterwards. The name
        // is already translated, so the translators see one entry for nine buttons.
        b->setToolTip(RawModuleToolTip(i == 0 ? tr("tooltip Raw Adjust Window Category Selector All")
                                     : tr("tooltip Raw Adjust Window Category Selector %1")
                                           .arg(CRawModuleControls::GetGroupName(static_cast<unsigned>(i - 1)))));
        m_pButtons[i] = b;
        group->addButton(b, i);
        // The first button stays at the left edge. The stretch of 1 on the second one takes up the
        // free width, which pushes the nine group buttons to the right.
        if (i == 0)
            layout->addWidget(b, 0, Qt::AlignLeft);
        else
            layout->addWidget(b, i == 1 ? 1 : 0, Qt::AlignRight);
    }
    layout->addSpacing(6);
    // idPressed reports a press by the user and not setChecked(), which is why Init() calls
    // OnSelection() itself. Pressing the active button again sends its group once more.
    connect(group, &QButtonGroup::idPressed, this, &CRawModuleSelector::OnSelection);
}

void CRawModuleSelector::Init()
{
    m_pButtons[0]->setChecked(true);
    OnSelection(0);
}

// Button 4 becomes group 3, and button 0 becomes -1, the value for the full set.
void CRawModuleSelector::OnSelection(int iButtonId) { emit SigGroupSelected(iButtonId - 1); }

void CRawModuleSelector::Update()
{
    // The first button carries no mark. The others copy the marks of the value controls, so those
    // must be updated before this panel.
    m_pButtons[0]->SetModified(false);
    for (int i = 0; i < 9; ++i)
        m_pButtons[i + 1]->SetModified(g_pRawModule && g_pRawModule->Controls()->IsGroupModified(i));
}

// ---- view options ----------------------------------------------------------------------------------------

CRawModuleOptions::CRawModuleOptions(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setFixedWidth(360);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    QMargins m = layout->contentsMargins();
    // Trims the style's default margins without letting them fall below 0: a top of 9 becomes 3,
    // and a bottom of 9 becomes 0 instead of -3.
    m.setTop(std::max(m.top() - 6, 0));
    m.setBottom(std::max(m.bottom() - 12, 0));
    layout->setContentsMargins(m);
    layout->addSpacing(6);
    m_pPreviewModeButton = new QPushButton(this);
    m_pPreviewModeButton->setFixedSize(30, 30);
    m_pPreviewModeButton->setCheckable(true);
    m_pPreviewModeButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Preview Mode")));
    layout->addWidget(m_pPreviewModeButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, &CRawModuleOptions::OnPreviewModeEnable);
    layout->addSpacing(4);
    m_pSmoothTransformButton = new QPushButton(this);
    m_pSmoothTransformButton->setIcon(QIcon::fromTheme("RAWDisplayQuality"));
    m_pSmoothTransformButton->setFixedSize(30, 30);
    m_pSmoothTransformButton->setCheckable(true);
    m_pSmoothTransformButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Smooth Transform")));
    layout->addWidget(m_pSmoothTransformButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pSmoothTransformButton, &QPushButton::toggled, this, &CRawModuleOptions::OnSmoothTransformEnable);
    layout->addSpacing(6);
    m_pZoomSlider = new GUI::CSlider(this, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->SetStyleSheet("stop:0 #3f3f3f, stop:1 #bfbfbf");
    m_pZoomSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pZoomSlider->SetResetValueFloat(0.0f);
    // A starting position until UpdateControls() replaces it with the large view's actual zoom.
    m_pZoomSlider->SetValueFloat(0.5f, true);
    m_pZoomSlider->SetSmoothUpdate(true);
    m_pZoomSlider->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Zoom")));
    layout->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleOptions::OnZoom);
    layout->addSpacing(6);
}

void CRawModuleOptions::Init()
{
    // Sets the flags alone; the buttons take them over at the next UpdateControls().
    m_bPreviewMode = true;
    m_bSmoothTransform = true;
}

void CRawModuleOptions::UpdateControls()
{
    if (m_pPreviewModeButton->isChecked() != m_bPreviewMode) {
        // Without the block, setting the button would emit toggled, and OnPreviewModeEnable()
        // would reset the zoom and request a calculation during a mere refresh.
        const QSignalBlocker block(m_pPreviewModeButton);
        m_pPreviewModeButton->setChecked(m_bPreviewMode);
    }
    if (m_pSmoothTransformButton->isChecked() != m_bSmoothTransform) {
        const QSignalBlocker block(m_pSmoothTransformButton);
        m_pSmoothTransformButton->setChecked(m_bSmoothTransform);
    }
    // Kept outside the test above: after a click the button already agrees with the flag, so the
    // test fails, yet the icon still has to change.
    m_pPreviewModeButton->setIcon(QIcon::fromTheme(m_bPreviewMode ? "RAWPreviewMode" : "RAWPreviewMode_off"));
    // Read back from the view because the zoom also changes there, for example through the mouse
    // wheel.
    if (g_pRawModule) m_pZoomSlider->SetValueFloat(g_pRawModule->Image()->GetZoomStrengthRel(), true);
}

void CRawModuleOptions::OnPreviewModeEnable(bool bState)
{
    m_bPreviewMode = bState;
    // Sent before the update request, so that the view has its reset flag when the update arrives.
    // The 5 is 1 + 4: large view and controls, with the thumbnails left alone.
    emit SigResetZoom();
    emit SigUpdate(5);
}

void CRawModuleOptions::OnSmoothTransformEnable(bool bState)
{
    m_bSmoothTransform = bState;
    // Flag 4 without 1 or 2: no picture is calculated for this switch.
    emit SigUpdate(4);
}

void CRawModuleOptions::OnZoom()
{
    // The view takes the new zoom before the request goes out; the reload then reads the same zoom
    // back into the slider.
    if (g_pRawModule) g_pRawModule->Image()->SetZoomStrengthRel(m_pZoomSlider->GetValueFloat());
    emit SigUpdate(4);
}

// ---- camera profiles --------------------------------------------------------------------------------------

CRawModuleProfileControls::CRawModuleProfileControls(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    GUI::AdjustLayout(outer);
    outer->setSpacing(4);
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    row->setSpacing(20);
    outer->addLayout(row);
    row->addStretch();
    m_pProfileLabel = new QLabel(this);
    row->addWidget(m_pProfileLabel);
    row->addSpacing(GUI::AdjustWidth(13));
    // Creates a button as a child of the panel, which deletes it later; the caller still has to
    // place and connect it.
    auto button = [this](const char* icon, const QString& tip) {
        auto* b = new QPushButton(this);
        b->setFixedSize(26, 26);
        b->setIcon(QIcon::fromTheme(icon));
        b->setToolTip(RawModuleToolTip(tip));
        return b;
    };
    m_pResetButton = button("Reset", tr("tooltip Raw Adjust Window Reset To Profile"));
    row->addWidget(m_pResetButton);
    connect(m_pResetButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnResetToProfile);
    m_pProfileCombo = new GUI::CComboBox(this);
    // The list is filled anew at every opening: the box follows it, so a
    // camera's name ("Unknown") is not cut to the width of the first list.
    m_pProfileCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pProfileCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pProfileCombo->setMaxVisibleItems(30);
    m_pProfileCombo->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window List Of Profiles")));
    row->addWidget(m_pProfileCombo);
    // This signal also fires when the index is set in code. OnSetAutoProfile() makes use of that,
    // while Init() has to block it.
    connect(m_pProfileCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CRawModuleProfileControls::OnProfileSelected);
    m_pSaveButton = button("Save", tr("tooltip Raw Adjust Window Save Profile"));
    row->addWidget(m_pSaveButton);
    connect(m_pSaveButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSaveProfile);
    row->addSpacing(GUI::AdjustWidth(52));
    m_pAutoProfileButton = button("AutoProfile", tr("tooltip Raw Adjust Window Set Auto Profile"));
    row->addWidget(m_pAutoProfileButton);
    connect(m_pAutoProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSetAutoProfile);
    row->addStretch();
}

QString CRawModuleProfileControls::ShownProfileName(const QString& name)
{
    // The profile of a camera without maker and model is stored under the
    // series' fixed name "Unknown"; the box shows it in the user's language.
    return name == QLatin1String("Unknown") ? tr("Unbekannte Kamera") : name;
}

void CRawModuleProfileControls::Init()
{
    m_Profile.Clr();
    m_iAutoProfileIdx = -1;
    // Needs the dialog and its value controls, so it cannot run before both exist. A missing
    // series is allowed and leads to an empty name.
    const SRawModuleData& defaults = g_pRawModule->Controls()->DefaultData();
    CExposureSeries* series = g_pRawModule->Series();
    const QString name = series ? series->GetProfileName(true) : QString();
    m_Profiles.Init(name, defaults);
    m_pProfileLabel->setText(tr("Profile (%1):").arg(m_Profiles.Count()));
    // Stays in force until the end of the method. Clearing the box, adding the first item and
    // setting the index would otherwise each report a selection and load a profile in the middle
    // of filling.
    const QSignalBlocker block(m_pProfileCombo);
    m_pProfileCombo->clear();
    for (const QString& n : m_Profiles.SortedNames()) {
        const int i = m_Profiles.FindProfile(n);
        if (i < 0) continue;
        // The list index travels as item data because the box is sorted and names may be skipped,
        // so that position and list index can differ.
        m_pProfileCombo->addItem(ShownProfileName(n), i);
        // The item just added is the last one: after the third, count() is 3 and the index 2. The
        // stored name is compared, not the shown one, which may be translated.
        if (n == name) m_iAutoProfileIdx = m_pProfileCombo->count() - 1;
    }
    // The style sheet's drop-down arrow is not counted in the box's own size
    // hint: without room for it the longest name ("Unknown") is cut.
    int widest = 0;
    for (int i = 0; i < m_pProfileCombo->count(); ++i)
        widest = std::max(widest, m_pProfileCombo->fontMetrics().horizontalAdvance(m_pProfileCombo->itemText(i)));
    m_pProfileCombo->setMinimumWidth(widest + 40);
    // Qt selects the first item of an empty box by itself. Going back to -1 makes the first real
    // choice a change, even for item 0; otherwise choosing it would emit nothing and load no
    // profile.
    m_pProfileCombo->setCurrentIndex(-1);
}

void CRawModuleProfileControls::OnSetAutoProfile()
{
    // Loads nothing itself: the changed index leads to OnProfileSelected(). Without a camera
    // profile the index is -1 and the call does nothing.
    if (m_iAutoProfileIdx >= 0 && m_iAutoProfileIdx < m_pProfileCombo->count())
        m_pProfileCombo->setCurrentIndex(m_iAutoProfileIdx);
}

void CRawModuleProfileControls::OnProfileSelected(int iCBIdx)
{
    // Starts from the built-in defaults, so that an index of -1 or an unusable entry leaves a
    // complete set of values. The signal below goes out in that case as well.
    m_Profile.Clr();
    m_Profile.Data = g_pRawModule->Controls()->DefaultData();
    if (iCBIdx >= 0 && iCBIdx < m_pProfileCombo->count()) {
        const int i = m_pProfileCombo->itemData(iCBIdx).toInt();
        if (i >= 0 && i < m_Profiles.Count()) m_Profile = m_Profiles.At(i);
    }
    emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::UpdateControls()
{
    const int current = m_pProfileCombo->currentIndex();
    const bool valid = current >= 0 && current < m_pProfileCombo->count();
    // Without a selection there is nothing to go back to or to save into, so both buttons stay
    // disabled however far the working set has moved.
    const bool changed = valid && g_pRawModule && !g_pRawModule->m_Data.IsEqual(m_Profile.Data);
    m_pResetButton->setEnabled(changed);
    m_pSaveButton->setEnabled(changed);
    // Enabled when a profile is selected, the camera has one of its own and that is not the
    // current one.
    m_pAutoProfileButton->setEnabled(valid && m_iAutoProfileIdx >= 0 && m_iAutoProfileIdx < m_pProfileCombo->count() &&
                                     current != m_iAutoProfileIdx);
}

bool CRawModuleProfileControls::Ask(const QString& title, const QString& text)
{
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    // Blocks here until the user has answered, while events are still processed. The callers can
    // rely on the answer directly.
    box.exec();
    return box.YesClicked();
}

void CRawModuleProfileControls::OnResetToProfile()
{
    // Reads nothing from the store: m_Profile still holds the saved values, so a confirmed reset
    // has only to signal that they should be applied again.
    if (Ask(tr("Einstellungen zurücksetzen"),
            tr("Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?")))
        emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnSaveProfile()
{
    if (!Ask(tr("Einstellungen speichern"), tr("Sollen die Einstellungen gespeichert werden?"))) return;
    SaveProfile();
    // Two times false, because the working set is exactly what was saved: no group needs unfolding
    // and no picture a new calculation.
    emit SigProfileDataSet(false, false);
}

void CRawModuleProfileControls::SaveProfileQuestion()
{
    // Asks just when a profile is set and the working set differs from it, so leaving without
    // edits brings no question. Unlike OnSaveProfile() it sends no signal after saving.
    if (!m_Profile.IsSet() || !g_pRawModule || g_pRawModule->m_Data.IsEqual(m_Profile.Data)) return;
    if (Ask(tr("Profil speichern"), tr("Soll das Profil gespeichert werden?"))) SaveProfile();
}

void CRawModuleProfileControls::SaveProfile()
{
    if (g_pRawModule) m_Profiles.SaveProfile(m_Profile, g_pRawModule->m_Data);
}
