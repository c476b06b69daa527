/*
 * Builds the dock's widgets and turns user input into a new rendering. The slots store a choice in
 * a member or in the divider and then call Update(), which hands the stored state to both labels.
 * The labels report mouse input through SigUpdate, which also ends in Update(); their own Update()
 * does not emit that signal, so there is no loop. The compare picture needs the thresholds held by
 * the luminance bar, and the buttons' enabled state needs the frame found while that picture is
 * rendered, so the order inside Update() matters.
 */
#include "comparedock.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The key has to be marked with QT_TRANSLATE_NOOP in the CCompareDockWidget context, because tr()
// on a variable gives the translation tools no literal to collect.
QString Tooltip(const char* key)
{
    return "<H3><p>" + CCompareDockWidget::tr(key) + "</p></H3><p></p>";
}

// Allocates a new item for each call, since the layout that receives it through addItem() takes
// ownership and deletes it.
QSpacerItem* ExpandingSpacer()
{
    return new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

// The index is the button's id in the group, so the order must stay in step with kOrientationIcons
// and kOrientations.
const char* const kOrientationTooltips[4] = {
    QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Vertikal"),
    QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Horizontal"),
    QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Diagonal1"),
    QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Diagonal2"),
};

// Orientation icons by flip state and button.
const char* const kOrientationIcons[2][4] = {
    {"CompareVertikal", "CompareHorizontal", "CompareDiagonal1", "CompareDiagonal2"},
    {"CompareVertikalFlipped", "CompareHorizontalFlipped", "CompareDiagonal1Flipped", "CompareDiagonal2Flipped"},
};

// Indexed by m_iLuminanceMode, 0 to 2. The labels render with that index plus one, so the second
// icon belongs to mode 2.
const char* const kLuminanceModeIcons[3] = {"CompareLuminanceSelect1", "CompareLuminanceSelect2",
                                            "CompareLuminanceSelect3"};

// Translates a button id into the divider's enum. The enum starts with eNone, so id 0 is eVertical
// (1) and id 3 is eDiagonal2 (4); an id must not be cast directly.
const CCompareDivider::EOrientation kOrientations[4] = {CCompareDivider::eVertical, CCompareDivider::eHorizontal,
                                                        CCompareDivider::eDiagonal1, CCompareDivider::eDiagonal2};

QPushButton* SquareButton(QWidget* parent, int size, bool checkable)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(size, size);
    button->setCheckable(checkable);
    button->setChecked(false);
    return button;
}

}  // namespace

CCompareDockWidget::CCompareDockWidget(QWidget* parent, Qt::WindowFlags flags) : QDockWidget(parent, flags)
{
    m_sBaseTitle = tr("Compare Window");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    SetFixedSize();

    auto* inner = new QWidget(this);
    setWidget(inner);
    inner->adjustSize();
    auto* column = new QVBoxLayout(inner);
    GUI::AdjustLayout(column);
    column->setSpacing(4);
    CreateUpperControls(column);
    CreateImage(column);
    CreateLowerControls(column);
    // Reset() dereferences both labels and the buttons, so all three creators have to run before
    // it.
    Reset();
    setWindowTitle(m_sBaseTitle);
}

void CCompareDockWidget::CreateUpperControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row, 0);
    layout->addSpacing(3);
    row->addItem(ExpandingSpacer());
    m_pOrientationGroup = new QButtonGroup(this);
    m_pOrientationGroup->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = SquareButton(this, kButtonSize, true);
        button->setToolTip(Tooltip(kOrientationTooltips[i]));
        m_apOrientationButtons[i] = button;
        m_pOrientationGroup->addButton(button, i);
        row->addWidget(button, 0, Qt::AlignHCenter);
    }
    // idPressed follows the user's press and not setChecked(), which is why Reset() has to set the
    // orientation on the label itself.
    connect(m_pOrientationGroup, &QButtonGroup::idPressed, this, &CCompareDockWidget::OnOrientationChanged);
    row->addSpacing(GUI::AdjustWidth(10));
    m_pFlipButton = SquareButton(this, kButtonSize, true);
    m_pFlipButton->setIcon(QIcon::fromTheme("CompareBufferFlip", QIcon()));
    m_pFlipButton->setToolTip(Tooltip(QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Buffer Flip")));
    row->addWidget(m_pFlipButton, 0, Qt::AlignHCenter);
    // Unlike the orientation group's signal, toggled is also emitted when setChecked() changes the
    // state from code.
    connect(m_pFlipButton, &QPushButton::toggled, this, &CCompareDockWidget::OnFlipSide);
    row->addItem(ExpandingSpacer());
}

void CCompareDockWidget::CreateImage(QVBoxLayout* layout)
{
    m_pCompareLabel = new CCompareLabel(this);
    layout->addWidget(m_pCompareLabel, 0);
    connect(m_pCompareLabel, &CCompareLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
}

void CCompareDockWidget::CreateLowerControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    row->addItem(ExpandingSpacer());
    m_pLuminanceButton = SquareButton(this, kButtonSize, true);
    m_pLuminanceButton->setIcon(QIcon::fromTheme("CompareLuminanceSelectOnOff", QIcon()));
    m_pLuminanceButton->setToolTip(
        Tooltip(QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Luminance Toggle")));
    row->addWidget(m_pLuminanceButton, 0, Qt::AlignRight);
    connect(m_pLuminanceButton, &QPushButton::toggled, this, &CCompareDockWidget::OnLuminanceEnable);
    m_pLuminanceModeButton = SquareButton(this, kButtonSize, false);
    m_pLuminanceModeButton->setToolTip(
        Tooltip(QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Luminance Mode")));
    row->addWidget(m_pLuminanceModeButton, 0, Qt::AlignRight);
    // The button is not checkable: it holds no state, and a press only steps m_iLuminanceMode on.
    connect(m_pLuminanceModeButton, &QPushButton::pressed, this, &CCompareDockWidget::OnLuminanceMode);
    m_pLuminanceLabel = new CLuminanceLabel(this);
    m_pLuminanceLabel->setFixedHeight(kBarHeight);
    m_pLuminanceLabel->setMinimumWidth(30);
    m_pLuminanceLabel->setMaximumWidth(600);
    m_pLuminanceLabel->setToolTip(
        Tooltip(QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Luminance Thresholds")));
    row->addWidget(m_pLuminanceLabel, 1, Qt::AlignBottom);
    connect(m_pLuminanceLabel, &CLuminanceLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
    row->addItem(ExpandingSpacer());
}

void CCompareDockWidget::Reset()
{
    // This leaves the divider without an orientation, so the vertical one has to be set after it.
    m_pCompareLabel->Reset();
    m_pLuminanceLabel->Reset();
    m_apOrientationButtons[0]->setChecked(true);
    m_pCompareLabel->SetOrientation(CCompareDivider::eVertical);
    // Unchecking a button that was on emits toggled and so runs its slot, including Update(). When
    // both are already off, nothing is rendered here.
    m_pFlipButton->setChecked(false);
    m_pLuminanceButton->setChecked(false);
    m_bFlip = false;
    m_bLuminance = false;
    m_bGrey = false;
    m_iLuminanceMode = 0;
    // The icons depend on m_bFlip and m_iLuminanceMode, so they are chosen after both are back at
    // their starting values.
    SetOrientationModeIcon();
    SetLuminanceModeIcon();
}

// A docked window is held at the fixed size. A floating one can grow freely, and only with adjust
// set does it also give up its present size for the size hint.
void CCompareDockWidget::SetDefaultSizing(bool adjust)
{
    if (!isFloating()) {
        SetFixedSize();
        return;
    }
    SetDynamicSize();
    if (adjust) adjustSize();
}

void CCompareDockWidget::SetFixedSize() { setFixedSize(kDockedSize, kDockedSize); }

void CCompareDockWidget::SetDynamicSize()
{
    // setFixedSize() sets both the minimum and the maximum, so the maximum has to be lifted again
    // or the floating window could not be resized.
    setMinimumSize(kDockedSize, kDockedSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool CCompareDockWidget::Refresh()
{
    if (!isVisible()) return false;
    Update();
    return true;
}

// The luminance bar is created last, so once the three pointers tested here are set, the buttons
// used further down exist too.
void CCompareDockWidget::Update()
{
    // Resizes reach the dock while it is still being built.
    if (!m_pCompareLabel || !m_pLuminanceLabel || !m_pLuminanceModeButton) return;
    const unsigned int lumMode = LuminanceMode();
    UpdateTitle();
    m_pLuminanceLabel->Update(lumMode);
    // The bar is passed along because its two handles supply the thresholds for the marking.
    m_pCompareLabel->Update(lumMode, m_bFlip, m_bGrey, m_pLuminanceLabel);
    // Rendering the compare picture may have set a new frame, and IsCompareAvailable() answers
    // from it, so this has to follow.
    EnableControls();
    repaint();
}

void CCompareDockWidget::UpdateTitle()
{
    const QString text = ICompareSource::Get().IsPostProcessingStep() ? tr("HDR Compare Window Post Processing")
                                                                       : tr("HDR Compare Window Exposure Series");
    // Where the step does not fit beside the dock's own name, the name stays:
    // the step alone ("Post-processing") would read as another dock's tab.
    QString title = m_sBaseTitle;
    if (!text.isEmpty()) {
        const QString full = m_sBaseTitle + " (" + text + ")";
        // While docked, 90 pixels are held back: at the docked width of 312 the full title may
        // take up to 222. qMax keeps a very narrow dock from giving a negative width.
        const int available = isFloating() ? width() : qMax(width() - 90, 0);
        if (QFontMetrics(font()).horizontalAdvance(full) <= available) title = full;
    }
    setWindowTitle(title);
}

void CCompareDockWidget::EnableControls()
{
    // Orientation and flip need a divider on a valid frame. The mode button and the bar depend
    // only on the marking being on, and the marking toggle itself is left alone.
    const bool available = m_pCompareLabel->IsCompareAvailable();
    for (QPushButton* button : m_apOrientationButtons) button->setEnabled(available);
    m_pFlipButton->setEnabled(available);
    m_pLuminanceModeButton->setEnabled(m_bLuminance);
    m_pLuminanceLabel->setEnabled(m_bLuminance);
}

void CCompareDockWidget::SetOrientationModeIcon()
{
    const int row = m_bFlip ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        m_apOrientationButtons[i]->setIcon(QIcon::fromTheme(kOrientationIcons[row][i], QIcon()));
}

void CCompareDockWidget::SetLuminanceModeIcon()
{
    // Keeps an index outside the icon table from being read; the old icon then stays.
    if (m_iLuminanceMode < 0 || m_iLuminanceMode > 2) return;
    m_pLuminanceModeButton->setIcon(QIcon::fromTheme(kLuminanceModeIcons[m_iLuminanceMode], QIcon()));
}

void CCompareDockWidget::OnUpdate() { Update(); }

void CCompareDockWidget::OnOrientationChanged(int iOrientationId)
{
    // The id indexes kOrientations, so one outside 0 to 3 leaves the divider as it is. Setting an
    // orientation also puts the line back in the middle.
    if (iOrientationId >= 0 && iOrientationId < 4) m_pCompareLabel->SetOrientation(kOrientations[iOrientationId]);
    Update();
}

void CCompareDockWidget::OnFlipSide(bool bChecked)
{
    m_bFlip = bChecked;
    // The flipped state has its own row of orientation icons, so all four change with it.
    SetOrientationModeIcon();
    Update();
}

void CCompareDockWidget::OnGreyEnable(bool bChecked)
{
    // The renderer is given the inverse of this flag.
    m_bGrey = bChecked;
    Update();
}

void CCompareDockWidget::OnLuminanceEnable(bool bChecked)
{
    m_bLuminance = bChecked;
    Update();
}

void CCompareDockWidget::OnLuminanceMode()
{
    // Steps 0, 1, 2 and back to 0; with the marking on, the labels then render with 1, 2, 3 and 1
    // again.
    m_iLuminanceMode = m_iLuminanceMode >= 2 ? 0 : m_iLuminanceMode + 1;
    SetLuminanceModeIcon();
    Update();
}

void CCompareDockWidget::resizeEvent(QResizeEvent* e)
{
    // The width decides whether the long title fits, so a resize has to choose the title again.
    Update();
    QDockWidget::resizeEvent(e);
}

void CCompareDockWidget::closeEvent(QCloseEvent* e)
{
    // Emitted before the base class handles the event, so directly connected receivers run while
    // the dock has not been hidden yet.
    emit SigClosed();
    QDockWidget::closeEvent(e);
}

void CCompareDockWidget::showEvent(QShowEvent* e)
{
    // The dock may have been docked or floated since it was last shown. Passing false leaves a
    // floating window at the size it has.
    SetDefaultSizing(false);
    // Refresh() does nothing while the dock is hidden, so changes from that time are caught up
    // here.
    Update();
    QDockWidget::showEvent(e);
}
