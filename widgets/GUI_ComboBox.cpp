/*
 * Lets the wheel change the selection only under keyboard focus, which the focus policy and
 * wheelEvent ensure together.
 */
#include "GUI_ComboBox.h"

#include <QSignalBlocker>
#include <QWheelEvent>

#include "QZ_Global.h"

namespace GUI {

// StrongFocus excludes the wheel, which could otherwise give the box focus by itself.
CComboBox::CComboBox(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void CComboBox::SetCurrentIndex(int index, bool silent)
{
    if (silent) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    } else {
        setCurrentIndex(index);
    }
}

void CComboBox::wheelEvent(QWheelEvent* e)
{
    if (hasFocus()) {
        LogLine("GUI::CComboBox::wheelEvent -> Proceed.");
        QComboBox::wheelEvent(e);
    } else {
        LogLine("GUI::CComboBox::wheelEvent -> Ignored.");
        // An ignored event goes on to the parent widget.
        e->ignore();
    }
}

}  // namespace GUI
