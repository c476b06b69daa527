/*
 * Builds a group box whose header row toggles the visibility of its content. A press on the header
 * travels as a signal to collapseClicked and on to Collapse, which applies the new state to the
 * listed widgets and layouts, the arrow and the outer margins. The opened, modified and enabled
 * flags are the shared state from which the icon, margins and title style are derived, so a flag
 * has to change before its display is refreshed.
 */
#include "hdrcollapsible.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "QZ_Global.h"

HDRCollapsibleHeader::HDRCollapsibleHeader(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void HDRCollapsibleHeader::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    // Emitted on the press, not the release, and for each mouse button.
    emit clicked();
}

namespace {
QPixmap ArrowPixmap(const QString& name)
{
    return QIcon::fromTheme(name).pixmap(16, 16, QIcon::Normal, QIcon::Off);
}
}  // namespace

HDRCollapsible::HDRCollapsible(QWidget* parent, Qt::WindowFlags) : QGroupBox(parent)
{
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignTop);
    m_pMainLayout->setSpacing(3);
    updateContentsMargins();

    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    headerRow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pHeader = new HDRCollapsibleHeader(this);
    m_pMainLayout->addWidget(m_pHeader);
    m_pHeader->setLayout(headerRow);
    connect(m_pHeader, &HDRCollapsibleHeader::clicked, this, &HDRCollapsible::collapseClicked);

    m_pArrowLabel = new QLabel(this);
    m_pArrowLabel->setPixmap(ArrowPixmap("CollapsableArrowUp"));
    m_pArrowLabel->setFixedSize(22, 22);
    m_pArrowLabel->setAlignment(Qt::AlignCenter);
    // Adding the label to this row makes the header its parent; QLabel ignores plain presses, so a
    // click on the arrow or title still reaches the header.
    headerRow->addWidget(m_pArrowLabel);

    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setFixedWidth(200);
    SetTitleStyle();
    headerRow->addWidget(m_pTitleLabel);
}

void HDRCollapsible::SetTitleStyle()
{
    QString style = "QLabel { font-size: 11px; font-weight: bold; }";
    if (m_bCollapseEnabled) style += " QLabel:hover { color: #STYLE_TEXTCOLOR-4; }";
    m_pTitleLabel->setStyleSheet(GUI::ReplaceStyleCodes(style));
}

void HDRCollapsible::SetHeader(const QString& text) { m_pTitleLabel->setText(text); }

void HDRCollapsible::AddWidget(QWidget* widget, bool addToLayout, bool hideWithGroup)
{
    // The two flags are independent: a widget laid out elsewhere can still be hidden with this
    // group.
    if (addToLayout) m_pMainLayout->addWidget(widget);
    if (hideWithGroup) AddWidgetToHideList(widget);
}

void HDRCollapsible::AddWidgetToHideList(QWidget* widget) { m_HideList.append(QPointer<QWidget>(widget)); }

void HDRCollapsible::InsertLayout(QLayout* layout, bool zeroMargins)
{
    m_pMainLayout->addLayout(layout);
    if (zeroMargins) {
        // Both arrays grow together, so index i in one belongs to index i in the other; Collapse
        // relies on that.
        m_MarginLayouts.append(QPointer<QLayout>(layout));
        m_Margins.append(layout->contentsMargins());
    }
}

void HDRCollapsible::Collapse(bool open)
{
    if (!m_bCollapseEnabled) return;
    for (const QPointer<QWidget>& w : m_HideList)
        if (w) w->setVisible(open);
    for (qsizetype i = 0; i < m_MarginLayouts.size(); ++i)
        if (QLayout* l = m_MarginLayouts[i]) l->setContentsMargins(open ? m_Margins[i] : QMargins(0, 0, 0, 0));
    // Must precede the next two calls, as both read m_bOpened.
    m_bOpened = open;
    SetIcon();
    updateContentsMargins();
    emit collapse();
}

void HDRCollapsible::collapseClicked()
{
    if (m_bCollapseEnabled) Collapse(!m_bOpened);
}

void HDRCollapsible::SetModified(bool modified)
{
    if (modified == m_bModified) return;
    m_bModified = modified;
    SetIcon();
}

QString HDRCollapsible::ArrowIconName() const
{
    QString name = m_bOpened ? "CollapsableArrowUp" : "CollapsableArrowDown";
    if (m_bModified) name += "_Changed";
    return name;
}

void HDRCollapsible::SetIcon() { m_pArrowLabel->setPixmap(ArrowPixmap(ArrowIconName())); }

void HDRCollapsible::updateContentsMargins() { m_pMainLayout->setContentsMargins(11, 2, 11, m_bOpened ? 11 : 2); }

void HDRCollapsible::EnableCollapse(bool enable)
{
    if (enable == m_bCollapseEnabled) return;
    if (!enable) {
        m_bRememberedOpen = m_bOpened;
        // Collapse does nothing once collapsing is disabled, so the group is opened before the
        // flag is cleared and, in the other branch, the flag is set before the state is restored.
        // A closed group thus remembers false, is held open while disabled, and closes again when
        // enabled.
        Collapse(true);
        m_bCollapseEnabled = false;
    } else {
        m_bCollapseEnabled = true;
        Collapse(m_bRememberedOpen);
    }
    m_pArrowLabel->setVisible(m_bCollapseEnabled);
    SetTitleStyle();
}
