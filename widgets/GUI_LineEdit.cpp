/*
 * Lets the base class handle each event first, then marks Return and Enter as accepted.
 */
#include "GUI_LineEdit.h"

#include <QKeyEvent>

namespace GUI {

QLineEditExt::QLineEditExt(QWidget* parent) : QLineEdit(parent) {}

QLineEditExt::QLineEditExt(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

bool QLineEditExt::event(QEvent* e)
{
    const bool result = QLineEdit::event(e);
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Must come after the base call, which can leave the key ignored and so pass it to the
        // parent.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) e->accept();
    }
    return result;
}

}  // namespace GUI
