/*
 * Draws its border through a style sheet that is rebuilt on each show, so a changed theme colour
 * appears then.
 */
#include "GUI_SectionFrame.h"

#include <QStyle>

#include "QZ_Global.h"

namespace GUI {

CSectionFrame::CSectionFrame(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFrameRect(QStyle::visualRect(layoutDirection(), rect(), rect()));
    // Must match the "#Frame" selector in showEvent, which keeps the border off children with
    // other names.
    setObjectName("Frame");
}

void CSectionFrame::showEvent(QShowEvent* e)
{
    SetStyleSheetIfChanged(this, ReplaceStyleCodes("#Frame { border: 1px solid; border-color: #STYLE_MAINCOLOR-2; }"));
    QWidget::showEvent(e);
}

}  // namespace GUI
