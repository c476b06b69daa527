// The stencil painter window: the editing view on the left, the overview,
// the switches, the stencil sizes and the page button on the right. Edits act
// on the table directly; there is no cancel.
#include "stencilpainter.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QVBoxLayout>

#include <iostream>

#include "GUI_PushButton.h"
#include "GUI_Slider.h"
#include "ShortcutHelper.h"
#include "blocks/MP_calc_display.h"
#include "core/MP_math.h"
#include "hdrdialogs.h"
#include "hdrpixmapcreator.h"
#include "hdrprogress.h"
#include "hdrslider.h"
#include "painting/MP_calc_sepa_stencil.h"
#include "toolwindow.h"

namespace {
// The key is looked up in the CStencilPainter translation context. Qt hands back the key itself
// when no translation is loaded, so a missing entry shows up as its raw text in the tooltip.
QString Tip(const char* key)
{
    return "<H3><p>" + QCoreApplication::translate("CStencilPainter", key) + "</p></H3><p></p>";
}
const char* const kGroove = "stop:0 #3f3f3f, stop:1 #dfdfdf";

// Sets up a button the caller has already made and returns the same pointer. That way plain
// buttons can be created inside the call, while the opacity buttons, kept under their own type,
// are passed in afterwards. An icon absent from the theme leaves the button without a picture but
// still usable.
QPushButton* IconButton(QWidget* parent, QPushButton* b, int w, int h, const char* icon, const char* tip,
                        bool checkable)
{
    b->setFixedSize(w, h);
    b->setIcon(QIcon::fromTheme(icon, QIcon()));
    b->setToolTip(Tip(tip));
    b->setCheckable(checkable);
    (void)parent;
    return b;
}

// The new row belongs to `into` once it is added, so callers keep the pointer just to fill it.
QHBoxLayout* Row(QVBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    into->addLayout(row);
    return row;
}

// Installs a vertical layout on the box, and callers fetch it back with a static_cast on layout().
// That cast holds only as long as the layout made here stays a QVBoxLayout. The box is 252 wide to
// take contents of up to 226.
QGroupBox* Group(QGroupBox* box, QVBoxLayout* column, Qt::Alignment align)
{
    box->setFixedWidth(252);
    auto* v = new QVBoxLayout(box);
    GUI::AdjustLayout(v);
    column->addWidget(box, 0, align);
    return box;
}

// The shortcut names in the order of m_apShortcuts.
const char* const kShortcutNames[9] = {"zoomIn",         "zoomOut",  "enableStencils", "newStencil",    "deleteSelected",
                                       "sizePlus",       "sizeMinus", "selectPrevious", "selectNext"};
// The order is a contract with OnMoveStencil, which reads index % 4 as left, right, up, down.
const char* const kMoveNames[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
}  // namespace

// Builds the widgets from left to right and top to bottom, wiring each one as it is made. The
// initial state is applied at the very end, because the slots it sets off reach into nearly all of
// these members.
CStencilPainter::CStencilPainter(QWidget* parent) : GUI::CDialog(parent)
{
    setWindowTitle(tr("Stencil Painter"));
    SetToolWindowFrame(this);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        m_iViewWidth = int(fWINDOW_SCALE * float(g.width()));
        m_iViewHeight = int(fWINDOW_SCALE * float(g.height()));
    }
    m_Image.Reset();

    auto* main = new QHBoxLayout(this);
    GUI::AdjustLayout(main);
    main->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ties the window to the size its layout asks for, so the user cannot resize it and the view
    // keeps the size computed from the screen.
    main->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    GUI::AdjustLayout(left);
    main->addLayout(left);
    m_pView = new CStencilLabel(this);
    m_pView->setFixedSize(std::max(m_iViewWidth, 1), std::max(m_iViewHeight, 1));
    left->addWidget(m_pView);
    connect(m_pView, &CStencilLabel::SigUpdate, this, &CStencilPainter::OnUpdate);
    // Direct, like the SigCreatePixmap connection below: the slot has finished when the emit
    // returns, so the view can carry on with the switch or the dirty flag already set.
    connect(m_pView, &CStencilLabel::SigSetNewStencil, this, &CStencilPainter::OnSetNewStencil, Qt::DirectConnection);
    connect(m_pView, &CStencilLabel::SigToggleBestMatch, this, &CStencilPainter::OnToggleBestMatch);
    connect(m_pView, &CStencilLabel::SigCreatePixmap, this, &CStencilPainter::OnCreatePixmap, Qt::DirectConnection);

    auto* column = new QVBoxLayout;
    GUI::AdjustLayout(column);
    main->addLayout(column);

    // overview
    QGroupBox* overview = Group(new QGroupBox(this), column, Qt::AlignTop);
    auto* ov = static_cast<QVBoxLayout*>(overview->layout());
    m_pRadar = new CStencilPainterRadarLabel(this);
    // Gives the overview the aspect ratio of the view at a width of 226. A view of 1600 x 900
    // yields 900 / 1600 * 226 = 127.1, so 127 pixels. A view width of zero would divide by zero
    // and gets height 1 instead.
    const int radarHeight =
        m_iViewWidth > 0 ? int(std::lround(double(m_iViewHeight) / double(m_iViewWidth) * 226.0)) : 1;
    m_pRadar->setFixedSize(226, std::max(radarHeight, 1));
    ov->addWidget(m_pRadar, 0, Qt::AlignTop);
    // The overview drives the view's zoom directly. This window hears of it through the view's own
    // signals, not from the overview.
    connect(m_pRadar, &CStencilPainterRadarLabel::SigSetZoomCenter, m_pView, &CStencilLabel::OnSetZoomCenter);
    connect(m_pRadar, &CStencilPainterRadarLabel::SigWheel, m_pView, &CStencilLabel::OnWheel);
    m_pZoomSlider = new GUI::CSlider(overview, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->setToolTip(Tip("tooltip Stencil Window Zoom"));
    m_pZoomSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pZoomSlider->SetResetValueFloat(0.0f);
    m_pZoomSlider->SetSmoothUpdate(true);
    ov->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnZoomUpdated);
    ov->addSpacing(GUI::AdjustHeight(20));
    QHBoxLayout* row = Row(ov);
    m_pVariationButton = IconButton(this, new QPushButton(overview), 34, 34, "StencilShowVariation",
                                    "tooltip Stencil Window Show Variation", true);
    row->addWidget(m_pVariationButton, 0, Qt::AlignLeft);
    // toggled also fires when setChecked() changes the state from code, unlike clicked. The Set...
    // methods below rely on this, so the four checkable buttons must stay on toggled.
    connect(m_pVariationButton, &QPushButton::toggled, this, &CStencilPainter::OnEnableVariation);
    m_pVariationSlider = new HDRSlider(overview, tr("Variationsstärke"), tr("-"), tr("+"), QString(), 0, 100, 5, 1,
                                       true, kGroove, false);
    m_pVariationSlider->setFixedWidth(158);
    m_pVariationSlider->setToolTip(Tip("tooltip Stencil Window Variation Intensity"));
    m_pVariationSlider->SetValueVisible(false);
    m_pVariationSlider->SetCenterValueFloat(0.5f);
    row->addWidget(m_pVariationSlider, 0, Qt::AlignRight);
    connect(m_pVariationSlider, &HDRSlider::valueUpdated, this, &CStencilPainter::OnVariationIntensityUpdated);
    ov->addSpacing(GUI::AdjustHeight(4));
    row = Row(ov);
    m_pStencilsOnButton = IconButton(this, new QPushButton(overview), 106, 34, "StencilActive",
                                     "tooltip Stencil Window Stencil Active", true);
    row->addWidget(m_pStencilsOnButton, 0, Qt::AlignLeft);
    connect(m_pStencilsOnButton, &QPushButton::toggled, this, &CStencilPainter::OnEnableStencils);
    m_pShowSourcesButton = IconButton(this, new QPushButton(overview), 106, 34, "StencilShowSources",
                                      "tooltip Stencil Window Show Sources", true);
    row->addWidget(m_pShowSourcesButton, 0, Qt::AlignRight);
    connect(m_pShowSourcesButton, &QPushButton::toggled, this, &CStencilPainter::OnShowSources);

    // general
    QGroupBox* general = Group(new QGroupBox(this), column, Qt::AlignTop);
    row = Row(static_cast<QVBoxLayout*>(general->layout()));
    m_pRecalcAllButton = IconButton(this, new QPushButton(general), 106, 34, "StencilRecalcAll",
                                    "tooltip Stencil Window Recalc All", false);
    row->addWidget(m_pRecalcAllButton, 0, Qt::AlignLeft);
    connect(m_pRecalcAllButton, &QPushButton::clicked, this, &CStencilPainter::OnRecalcAll);
    m_pDeleteAllButton = IconButton(this, new QPushButton(general), 106, 34, "StencilDeleteAll",
                                    "tooltip Stencil Window Delete All", false);
    row->addWidget(m_pDeleteAllButton, 0, Qt::AlignRight);
    connect(m_pDeleteAllButton, &QPushButton::clicked, this, &CStencilPainter::OnDeleteAll);

    // stencil
    column->addSpacing(4);
    m_pStencilGroup = new GUI::COpacityGroupBox(this);
    // Replaced by the first UpdateControls(), which writes the caption with the current count.
    m_pStencilGroup->setTitle("Placeholder");
    Group(m_pStencilGroup, column, Qt::AlignTop);
    auto* sv = static_cast<QVBoxLayout*>(m_pStencilGroup->layout());
    row = Row(sv);
    m_pNewStencilButton = new GUI::COpacityPushButton(m_pStencilGroup);
    IconButton(this, m_pNewStencilButton, 34, 34, "StencilNew", "tooltip Stencil Window New Stencil", true);
    row->addWidget(m_pNewStencilButton, 0, Qt::AlignLeft);
    connect(m_pNewStencilButton, &QPushButton::toggled, this, &CStencilPainter::OnNewStencil);
    m_pNewSizeSlider = new GUI::CSlider(m_pStencilGroup, tr("Größe"), tr("-"), tr("+"));
    m_pNewSizeSlider->setFixedWidth(158);
    m_pNewSizeSlider->setToolTip(Tip("tooltip Stencil Window New Stencil Size"));
    m_pNewSizeSlider->SetStyleSheet(kGroove);
    // Taken once from the template as it stands during construction. Later changes of the template
    // radius move the slider's value, not this reset value.
    m_pNewSizeSlider->SetResetValueFloat(SStencilData::RadiusRelToPercent(m_Template.radius));
    m_pNewSizeSlider->SetSmoothUpdate(true);
    row->addWidget(m_pNewSizeSlider, 0, Qt::AlignRight);
    connect(m_pNewSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnNewSizeUpdated);
    sv->addSpacing(GUI::AdjustHeight(40));
    auto* selected = new QVBoxLayout;
    GUI::AdjustLayout(selected);
    sv->addLayout(selected);
    m_pSelectedCaption = new GUI::COpacityLabel(tr("Selektierter Bereich"), m_pStencilGroup);
    m_pSelectedCaption->setStyleSheet("QLabel { font-weight: bold; }");
    selected->addWidget(m_pSelectedCaption, 0, Qt::AlignHCenter);
    m_pSizeSlider = new GUI::CSlider(m_pStencilGroup, tr("Größe"), tr("-"), tr("+"));
    m_pSizeSlider->setFixedWidth(226);
    m_pSizeSlider->setToolTip(Tip("tooltip Stencil Window Stencil Size"));
    m_pSizeSlider->SetStyleSheet(kGroove);
    m_pSizeSlider->SetResetValueFloat(SStencilData::RadiusRelToPercent(m_Template.radius));
    m_pSizeSlider->SetSmoothUpdate(true);
    selected->addWidget(m_pSizeSlider, 0, Qt::AlignHCenter);
    // Two stages: each value change writes the new radius into the table, and the end of the
    // operation also triggers the update of the stencil's data. See UpdateSelectedSize().
    connect(m_pSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnSizeUpdated);
    connect(m_pSizeSlider, &GUI::CSlider::SigControlFinished, this, &CStencilPainter::OnSizeUpdateFinished);
    sv->addSpacing(GUI::AdjustHeight(20));
    row = Row(sv);
    m_pBestMatchButton = new GUI::COpacityPushButton(m_pStencilGroup);
    IconButton(this, m_pBestMatchButton, 106, 34, "StencilBestMatch", "tooltip Stencil Window Best Match", false);
    row->addWidget(m_pBestMatchButton, 0, Qt::AlignLeft);
    connect(m_pBestMatchButton, &QPushButton::clicked, this, &CStencilPainter::OnBestMatch);
    m_pDeleteButton = new GUI::COpacityPushButton(m_pStencilGroup);
    IconButton(this, m_pDeleteButton, 106, 34, "StencilDelete", "tooltip Stencil Window Delete", false);
    row->addWidget(m_pDeleteButton, 0, Qt::AlignRight);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &CStencilPainter::OnDeleteSelected);

    // Takes up the spare height, which keeps the page group at the bottom of the column.
    column->addItem(new QSpacerItem(226, 1, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding));

    // page
    QGroupBox* page = Group(new QGroupBox(this), column, Qt::AlignBottom);
    m_pFinishButton = new QPushButton(tr("Beenden"), page);
    m_pFinishButton->setFixedSize(226, 34);
    m_pFinishButton->setToolTip(Tip("tooltip Stencil Window Finish"));
    page->layout()->addWidget(m_pFinishButton);
    page->layout()->setAlignment(m_pFinishButton, Qt::AlignHCenter);
    connect(m_pFinishButton, &QPushButton::clicked, this, &CStencilPainter::OnFinish);

    // Must come last. Switching the stencils on here checks a button that starts unchecked, so
    // OnEnableStencils() runs and calls Update(), which touches the sliders, buttons and labels
    // made above.
    Clear();
}

CStencilPainter::~CStencilPainter() { FreeResources(); }

// ---- the table for other subsystems ---------------------------------------------------------------------

unsigned CStencilPainter::GetNumStencils() const { return m_pView->GetNumStencils(); }
const SStencilData& CStencilPainter::GetStencilData(unsigned idx) { return m_pView->GetStencilData(idx); }
void CStencilPainter::SetStencilData(unsigned idx, const SStencilData& data) { m_pView->SetStencilData(idx, data); }
SStencilRawData* CStencilPainter::GetStencilRawData() { return m_pView->GetStencilRawData(); }
QRectF CStencilPainter::GetZoomRect() const { return m_pView->GetZoomRect(); }

// ---- showing ------------------------------------------------------------------------------------------------

bool CStencilPainter::Show(unsigned short* image, unsigned int width, unsigned int height)
{
    // Stays false for a null picture, a zero size, buffers that could not be made, or a dialog
    // that reports eCONTROLLED_CLOSED.
    bool result = false;
    if (image && width > 0 && height > 0) {
        if (CreateResources(width, height)) {
            m_Image.Set(image, Helper::CSize(int(width), int(height)));
            result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
        }
        // Also reached when CreateResources() failed and has already cleaned up. That is harmless,
        // since a second release finds null creators.
        FreeResources();
    }
    std::cout << "CStencilPainter::Show() -> Return value: " << (result ? 1 : 0) << std::endl;
    return result;
}

bool CStencilPainter::CreateResources(unsigned int width, unsigned int height)
{
    // Drops what an earlier call left behind. Without it the loop at the end would overwrite the
    // old creator pointers and leak them.
    FreeResources();
    if (width == 0 || height == 0) return false;
    // Widened before multiplying. In 32 bits, 70000 x 70000 would wrap to 605032704 and slip
    // through the limit check that follows.
    const uint64_t pixels = uint64_t(width) * height;
    // Three values per pixel must fit the 32-bit count given to Grow(). 30000 x 30000 needs 2.7
    // billion and passes, 40000 x 40000 needs 4.8 billion and is refused.
    if (pixels * 3 > 0xFFFFFFFFull) return false;
    // The working buffer holds three 16-bit channels per pixel, the display buffer one 32-bit
    // value.
    if (!m_Working.Grow(uint32_t(pixels * 3)) || !m_Display.Grow(uint32_t(pixels))) {
        FreeResources();
        return false;
    }
    for (auto*& c : m_apCreators) c = new HDRPixmapCreator();
    return true;
}

// Can be called at any time and repeatedly. Nulling the creators makes the next delete a no-op and
// lets AreResourcesValid() report false. Pointers returned earlier by GetPixmap() dangle from here
// on.
void CStencilPainter::FreeResources()
{
    for (auto*& c : m_apCreators) {
        delete c;
        c = nullptr;
    }
    m_Working.Destroy();
    m_Display.Destroy();
    m_Image.Reset();
    // The next picture may have the same size but other contents, so nothing may be taken over
    // from the last one.
    m_bPicturesDirty = true;
}

bool CStencilPainter::AreResourcesValid() const
{
    return m_Working.HasStorage() && m_Display.HasStorage() && m_apCreators[0] && m_apCreators[1];
}

// Picture 0 shows the stencils (and the variation view) as switched on; the
// overview's picture 1 is always the plain picture under edit.
QPixmap* CStencilPainter::GetPixmap(unsigned int index)
{
    // Null for an index above 1 and outside the span between CreateResources() and
    // FreeResources(), so a view that paints while no picture is loaded must expect null.
    if (index > 1 || !AreResourcesValid() || !m_Image.IsValid()) return nullptr;
    const int W = m_Image.m_Size.width(), H = m_Image.m_Size.height();
    // Both pictures are checked whichever one was asked for. The single dirty flag covers the two,
    // so clearing it after rebuilding just one would leave the other stale.
    for (unsigned k = 0; k < 2; ++k) {
        if (!m_bPicturesDirty && !m_apCreators[k]->m_Pixmap.isNull()) continue;
        unsigned short* work = m_Working.Data();
        // Each pass starts again from the untouched picture. The scratch buffer is shared, and
        // without this copy picture 1 would inherit the stencils drawn into picture 0.
        std::copy(m_Image.m_pBuffer, m_Image.m_pBuffer + size_t(W) * H * 3, work);
        if (k == 0) {
            if (m_bStencilsOn) {
                const SStencilRawData* raw = GetStencilRawData();
                MP_UI_StencilCopyAll(int(raw->count), raw->dstX, raw->dstY, raw->radius, raw->srcX, raw->srcY, W, H,
                                     work, m_Image.m_pBuffer);
            }
            // Comes after the stencils and works in place, so the variation view is computed from
            // the corrected picture when the stencils are on.
            if (m_bVariationOn) MP_UI_StencilCalcVariationToBuffer(W, H, work, work, m_fVariationIntensity);
        }
        MP_UI_ConvertRGB48toARGB8888(W, H, work, m_Display.Data());
        // Wraps the display buffer without copying it, at 4 bytes per pixel: a width of 1000 gives
        // 4000 bytes per line. The next pass overwrites the buffer, so the QImage must not be kept
        // beyond this one.
        QImage picture(reinterpret_cast<uchar*>(m_Display.Data()), W, H, 4 * W, QImage::Format_ARGB32);
        m_apCreators[k]->Create(&picture);
    }
    m_bPicturesDirty = false;
    // Still owned by the creator; callers must not delete it.
    return &m_apCreators[index]->m_Pixmap;
}

// ---- refresh -----------------------------------------------------------------------------------------------

void CStencilPainter::Update()
{
    // The controls come last because they are filled from the view's zoom, selection and stencil
    // count.
    m_pView->Update();
    m_pRadar->Update();
    UpdateControls();
}

void CStencilPainter::OnUpdate() { Update(); }

// Carries state one way, from the view and the members into the widgets. Slots therefore change
// the state first and then call Update(), instead of enabling or disabling widgets themselves.
void CStencilPainter::UpdateControls()
{
    const bool E = m_pView->IsStencilEditEnabled();
    const unsigned n = GetNumStencils();
    const bool N = m_bNewStencil;
    const unsigned sel = m_pView->SelectedIdx();
    // An index of kSlots or more means that nothing is selected. The same test guards the selected
    // entry in the other methods.
    const bool S = sel < CStencilLabel::kSlots;
    m_pZoomSlider->SetValueFloat(m_pView->GetZoomStrengthRel(), true);
    const float opacity = E ? 1.0f : 0.25f;
    m_pStencilGroup->SetOpacity(opacity);
    m_pNewStencilButton->SetOpacity(opacity);
    m_pBestMatchButton->SetOpacity(opacity);
    m_pDeleteButton->SetOpacity(opacity);
    m_pNewSizeSlider->SetOpacity(opacity);
    m_pSizeSlider->SetOpacity(opacity);
    m_pSelectedCaption->SetOpacity(opacity);
    m_pVariationSlider->SetEnabled(m_bVariationOn);
    m_pVariationSlider->SetValueFloat(m_fVariationIntensity);
    // With three stencils the caption ends in "( 3/200 )".
    m_pStencilGroup->setTitle(tr("Korrektureinheiten") + "  " + QString::asprintf("( %i/%i )", int(n), 200));
    m_pNewSizeSlider->SetValueFloat(SStencilData::RadiusRelToPercent(m_Template.radius), true);
    // A full table blocks the button, and with it the key that clicks it.
    m_pNewStencilButton->setEnabled(E && n < CStencilLabel::kSlots);
    m_pNewSizeSlider->SetEnabled(E && N);
    // Placing a new stencil and editing the selected one exclude each other, so at most one of the
    // two size sliders is enabled. With slot 4 selected and the new-stencil mode off, the lower
    // slider and the delete button are on; switching the mode on turns both off and enables the
    // upper slider.
    const bool editSelected = E && !N && S;
    if (editSelected)
        m_pSizeSlider->SetValueFloat(SStencilData::RadiusRelToPercent(m_pView->GetStencilData(sel).radius), true);
    m_pSizeSlider->SetEnabled(editSelected);
    m_pDeleteButton->setEnabled(editSelected);
    // The order of the test matters: editSelected implies a valid index, so the table is not read
    // with the index that stands for no selection. A stencil already marked for best match has
    // nothing to request.
    m_pBestMatchButton->setEnabled(editSelected && !m_pView->GetStencilData(sel).findbestmatch);
    m_pRecalcAllButton->setEnabled(n > 0);
    m_pDeleteAllButton->setEnabled(n > 0);
    UpdateShortcuts();
}

// Zoom works always, the stencil switch while the pointer is inside the
// window, every other key only while editing is possible there too.
void CStencilPainter::UpdateShortcuts()
{
    // Update() already runs during construction, before the shortcuts are made.
    if (!m_bShortcutsMade) return;
    const bool inside = m_bPointerInside;
    const bool edit = inside && m_pView->IsStencilEditEnabled();
    // 21 slots: 9 named keys followed by 4 directions times 3 modifiers.
    for (int i = 0; i < 21; ++i) {
        if (!m_apShortcuts[i]) continue;
        const bool on = i < 2 ? true : (i == 2 ? inside : edit);
        // Holds back the activated signal and leaves the QShortcut itself enabled, so the
        // connections stay as they are while the pointer comes and goes.
        m_apShortcuts[i]->blockSignals(!on);
    }
}

// To be called once after construction, as it connects to the view and the buttons. With null
// nothing is made and UpdateShortcuts() keeps returning early.
void CStencilPainter::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts) return;
    shortcuts->SetCategory("StencilPainter");
    auto make = [&](int slot, const QString& name, CShortcutHelper::EModifier modifier) {
        QShortcut* s = shortcuts->CreateShortcut(this, name, modifier);
        m_apShortcuts[slot] = s;
        // Starts silent. Even the zoom keys react only after the next Update(), for instance the
        // one in showEvent().
        if (s) s->blockSignals(true);
        return s;
    };
    for (int i = 0; i < 9; ++i) make(i, kShortcutNames[i], CShortcutHelper::eModifierNone);
    if (m_apShortcuts[0]) connect(m_apShortcuts[0], &QShortcut::activated, m_pView, &CStencilLabel::OnZoomIn);
    if (m_apShortcuts[1]) connect(m_apShortcuts[1], &QShortcut::activated, m_pView, &CStencilLabel::OnZoomOut);
    // The button keys go through click(), which toggles checkable buttons and does nothing on a
    // disabled one. They thus obey the same conditions as the mouse.
    if (m_apShortcuts[2])
        connect(m_apShortcuts[2], &QShortcut::activated, m_pStencilsOnButton, &QPushButton::click);
    if (m_apShortcuts[3])
        connect(m_apShortcuts[3], &QShortcut::activated, m_pNewStencilButton, &QPushButton::click);
    if (m_apShortcuts[4]) connect(m_apShortcuts[4], &QShortcut::activated, m_pDeleteButton, &QPushButton::click);
    if (m_apShortcuts[5]) connect(m_apShortcuts[5], &QShortcut::activated, this, &CStencilPainter::OnSizePlus);
    if (m_apShortcuts[6]) connect(m_apShortcuts[6], &QShortcut::activated, this, &CStencilPainter::OnSizeMinus);
    // Slot 7 passes mode 0 for the previous stencil, slot 8 mode 1 for the next.
    for (int mode = 0; mode < 2; ++mode)
        if (QShortcut* s = m_apShortcuts[7 + mode])
            connect(s, &QShortcut::activated, this, [this, mode] { OnSelectOther(mode); });
    // Same order as the step widths in OnMoveStencil(): no modifier 1, Shift 5, Control 10.
    const CShortcutHelper::EModifier modifiers[3] = {CShortcutHelper::eModifierNone, CShortcutHelper::eModifierShift,
                                                     CShortcutHelper::eModifierControl};
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 4; ++i) {
            // Packs modifier and direction into one number that OnMoveStencil() takes apart again.
            // Shift with up is m = 1, i = 2, so index 6 in slot 15.
            const int idx = 4 * m + i;
            if (QShortcut* s = make(9 + idx, kMoveNames[i], modifiers[m])) {
                // One key press is one step; holding the key down does not repeat the move and the
                // picture rebuild it causes.
                s->setAutoRepeat(false);
                connect(s, &QShortcut::activated, this, [this, idx] { OnMoveStencil(idx); });
            }
        }
    m_bShortcutsMade = true;
}

// ---- switches ----------------------------------------------------------------------------------------------

void CStencilPainter::SetNewStencil(bool b)
{
    // The member is set before the button because setChecked() emits nothing when the state is
    // unchanged. If it does change, OnNewStencil() runs from within that call and refreshes the
    // window. The three setters below follow the same pattern.
    m_bNewStencil = b;
    m_pNewStencilButton->setChecked(b);
}

void CStencilPainter::SetShowSources(bool b)
{
    m_bShowSources = b;
    m_pShowSourcesButton->setChecked(b);
}

void CStencilPainter::SetStencilsEnabled(bool b)
{
    m_bStencilsOn = b;
    m_pStencilsOnButton->setChecked(b);
}

void CStencilPainter::SetVariationEnabled(bool b)
{
    m_bVariationOn = b;
    m_pVariationButton->setChecked(b);
}

// Ends the current operation but keeps the switches, the template and the variation intensity. If
// the new-stencil button was already off there is no refresh from here, so the caller has to call
// Update() when it needs one.
void CStencilPainter::Reset()
{
    m_pView->Reset();
    m_bPicturesDirty = true;
    SetNewStencil(false);
}

void CStencilPainter::Clear()
{
    m_pView->Clear();
    // Intensity and template get their defaults before the switches are set, since a switch that
    // changes calls Update() at once and would otherwise show the old values.
    m_fVariationIntensity = fDEFAULT_VARIATION_INTENSITY;
    m_Template.Reset();
    SetVariationEnabled(false);
    SetStencilsEnabled(true);
    SetShowSources(false);
    Reset();
}

// ---- slots -----------------------------------------------------------------------------------------------------

void CStencilPainter::OnSetNewStencil(bool bState) { SetNewStencil(bState); }

void CStencilPainter::OnNewStencil(bool b)
{
    // Turning the mode on drops the selection, so that the next size change concerns the new
    // stencil alone. Turning it off selects nothing.
    if (b) m_pView->Deselect();
    m_bNewStencil = b;
    Update();
}

// Just marks the pictures. The work is done when GetPixmap() is next called, so several marks in a
// row cost one rebuild.
void CStencilPainter::OnCreatePixmap() { m_bPicturesDirty = true; }

void CStencilPainter::OnZoomUpdated()
{
    // The Update() that follows reads the zoom back from the view, so the slider ends up at the
    // value the view really uses.
    m_pView->SetZoomStrengthRel(m_pZoomSlider->GetValueFloat());
    Update();
}

void CStencilPainter::OnEnableVariation(bool b)
{
    m_bVariationOn = b;
    // Marked before Update(), so that a picture requested during the refresh is already the new
    // one. The other switches keep this order too.
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnEnableStencils(bool b)
{
    m_bStencilsOn = b;
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnShowSources(bool b)
{
    m_bShowSources = b;
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnVariationIntensityUpdated()
{
    m_fVariationIntensity = m_pVariationSlider->GetValueF();
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnNewSizeUpdated()
{
    // Changes the template and no existing stencil, which is why the pictures are not marked
    // dirty.
    m_Template.radius = SStencilData::PercentToRadiusRel(m_pNewSizeSlider->GetValueFloat());
    Update();
}

void CStencilPainter::OnSizeUpdated()
{
    UpdateSelectedSize(false);
    Update();
}

void CStencilPainter::OnSizeUpdateFinished()
{
    UpdateSelectedSize(true);
    Update();
}

// During a drag just the table entry changes; the call to UpdateStencilData() waits until the
// slider is released. The entry is edited as a copy and written back through the view, and the new
// radius marks it for best match again.
void CStencilPainter::UpdateSelectedSize(bool finished)
{
    const unsigned sel = m_pView->SelectedIdx();
    if (sel >= CStencilLabel::kSlots) return;
    SStencilData d = m_pView->GetStencilData(sel);
    d.radius = SStencilData::PercentToRadiusRel(m_pSizeSlider->GetValueFloat());
    d.findbestmatch = true;
    m_pView->SetStencilData(sel, d);
    if (finished) m_pView->UpdateStencilData(sel, true);
}

void CStencilPainter::OnBestMatch()
{
    UpdateBestMatch(false);
    Update();
}

void CStencilPainter::OnToggleBestMatch()
{
    UpdateBestMatch(true);
    Update();
}

// The button requests a match whatever the flag was, the view's signal flips it. Flipping a set
// flag to false stores the entry and ends there, without another UpdateStencilData().
void CStencilPainter::UpdateBestMatch(bool toggle)
{
    const unsigned sel = m_pView->SelectedIdx();
    if (sel >= CStencilLabel::kSlots) return;
    SStencilData d = m_pView->GetStencilData(sel);
    d.findbestmatch = toggle ? !d.findbestmatch : true;
    m_pView->SetStencilData(sel, d);
    if (d.findbestmatch) m_pView->UpdateStencilData(sel, false);
}

void CStencilPainter::OnDeleteSelected()
{
    m_pView->DeleteSelected();
    Update();
}

void CStencilPainter::OnDeleteAll()
{
    HDRMessageBox box(this, QMessageBox::Question, tr("Alle Korrekturen löschen"),
                      tr("Sollen alle Korrekturen wirklich gelöscht werden?"), tr("Ja"), tr("Nein"));
    box.exec();
    // Anything but an explicit yes leaves the table as it is.
    if (!box.YesClicked()) return;
    // Clears the view, not this window: the switches, the template size and the variation
    // intensity survive.
    m_pView->Clear();
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnRecalcAll()
{
    const unsigned n = GetNumStencils();
    // Also protects the progress fraction below from a division by zero.
    if (n > 0) {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(19, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Neuberechnung"));
        const double t0 = MP_UI_GetActualTime();
        unsigned done = 0;
        // Walks through every slot rather than the first n, and counts those for which the view
        // reports an update. With n = 4, each such slot moves the progress on by 0.25.
        for (unsigned i = 0; i < CStencilLabel::kSlots; ++i) {
            if (m_pView->UpdateStencilData(i, false)) ++done;
            HDRProgressThread::AddMessage(19, float(done) / float(n));
        }
        std::cout << "OnRecalcAll: " << MP_UI_CalcTimeDifference(t0) << " ms" << std::endl;
        // Blocks the calling thread between the last message and Quit(), so even a single stencil
        // takes at least this long. The time printed above does not include it.
        QThread::msleep(250);
        progress.Quit();
    }
    Update();
}

void CStencilPainter::OnSelectOther(int iMode)
{
    // The current index is passed on unchecked, also when it stands for no selection.
    m_pView->SelectOther(m_pView->SelectedIdx(), iMode != 0);
    Update();
}

void CStencilPainter::OnMoveStencil(int iIdx)
{
    static const int kStep[3] = {1, 5, 10};
    // Keeps iIdx / 4 within the three steps.
    if (iIdx < 0 || iIdx > 11) return;
    // Index 9 gives 9 / 4 = 2, so step 10, and 9 % 4 = 1, so right: the selected stencil moves by
    // (10, 0). Up is negative y.
    const int step = kStep[iIdx / 4];
    const int dir = iIdx % 4;
    const QPoint delta = dir == 0 ? QPoint(-step, 0) : dir == 1 ? QPoint(step, 0) : dir == 2 ? QPoint(0, -step)
                                                                                                : QPoint(0, step);
    m_pView->MoveSelected(delta);
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnSizePlus()
{
    // Both sliders get the step; the choice between template and selected stencil is not made
    // here.
    m_pNewSizeSlider->TriggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_pSizeSlider->TriggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CStencilPainter::OnSizeMinus()
{
    m_pNewSizeSlider->TriggerAction(QAbstractSlider::SliderSingleStepSub);
    m_pSizeSlider->TriggerAction(QAbstractSlider::SliderSingleStepSub);
}

void CStencilPainter::OnFinish() { accept(); }

// ---- events ----------------------------------------------------------------------------------------------------

void CStencilPainter::showEvent(QShowEvent* e)
{
    // Reset() and not Clear(), so the switches and sizes of the last showing are kept.
    Reset();
    m_pView->SetInitialZoom();
    // Can be read only after SetInitialZoom(), and replaces the 0 set in the constructor.
    m_pZoomSlider->SetResetValueFloat(m_pView->GetZoomStrengthRel());
    Update();
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(e);
}

void CStencilPainter::enterEvent(QEnterEvent*)
{
    m_bPointerInside = true;
    // The refresh is what releases the shortcuts, through UpdateControls().
    Update();
}

void CStencilPainter::leaveEvent(QEvent*)
{
    // A leave event can arrive with the pointer still over the window, for example when a popup
    // opens on top. Without this test the editing keys would go dead there. Both the geometry of a
    // top-level window and the cursor position are in screen coordinates.
    if (geometry().contains(QCursor::pos())) return;
    m_bPointerInside = false;
    Update();
}
