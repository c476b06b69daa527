/*
 * Runs a menu through Qt's blocking exec, or through a replacement callback held in one
 * process-wide slot.
 */
#include "menuseam.h"

#include <QAction>
#include <QMenu>

namespace GUI {
namespace {
// A function-local static, so the slot exists as soon as anyone asks for it.
MenuAnswer& answer()
{
    static MenuAnswer s_answer;
    return s_answer;
}
}  // namespace

void SetMenuAnswer(MenuAnswer a) { answer() = std::move(a); }

QAction* ExecMenu(QMenu* menu, const QPoint& globalPos)
{
    if (!menu) return nullptr;
    if (!answer()) return menu->exec(globalPos);
    QAction* chosen = answer()(menu, globalPos);
    // The callback's pick counts only if it is an enabled entry directly in this menu; otherwise
    // nothing is triggered and null is returned.
    if (chosen && menu->actions().contains(chosen) && chosen->isEnabled()) {
        chosen->trigger();
        return chosen;
    }
    return nullptr;
}
}  // namespace GUI
