/*
 * Extends QPushButton in three independent ways: a style sheet as a marker, a custom paint, and a
 * filtered context-menu signal.
 */
#include "GUI_PushButton.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>

namespace GUI {

CPushButton::CPushButton(QWidget* parent) : QPushButton(parent) {}

void CPushButton::SetModified(bool modified)
{
    // name() gives "#rrggbb" without alpha, so the default red becomes #ff0000. A new modified
    // colour shows only after the next call.
    const QString styleSheet =
        modified ? QString("QPushButton { border: 2px solid COLOR_TAG; }").replace("COLOR_TAG", m_ModifiedColor.name())
                 : QString();
    SetStyleSheetIfChanged(this, styleSheet);
}

void CPushButton::SetChecked(bool checked, bool silent)
{
    if (silent) blockSignals(true);
    setChecked(checked);
    blockSignals(false);
}

COpacityPushButton::COpacityPushButton(QWidget* parent) : COpacityBase<QPushButton>(parent) {}

void COpacityPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Set before the style draws, so that frame, icon and text all fade together.
    painter.setOpacity(m_fOpacity);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

CContextMenuPushButton::CContextMenuPushButton(QWidget* parent) : QPushButton(parent) {}

void CContextMenuPushButton::contextMenuEvent(QContextMenuEvent* e)
{
    // An id of -1, the initial value, means no signal; a disabled button stays silent too.
    if (isEnabled() && m_iContextMenuId != -1 && (!m_bCheckedOnly || isChecked()))
        emit SigContextMenu(m_iContextMenuId, e->pos());
    // The default handling ignores the event, so the window sees it too.
    QPushButton::contextMenuEvent(e);
}

}  // namespace GUI
