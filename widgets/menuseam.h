// The seam through which context menus run: tests install an answer that
// picks an action (or none) instead of the blocking QMenu::exec.
#pragma once

#include <QPoint>

#include <functional>

class QAction;
class QMenu;

namespace GUI {
// Gets the built menu and the global position; returns the chosen action or
// null. An empty answer restores QMenu::exec.
using MenuAnswer = std::function<QAction*(QMenu*, const QPoint&)>;
void SetMenuAnswer(MenuAnswer answer);
// Runs the menu (or hands it to the installed answer) and triggers the
// chosen action as exec would.
QAction* ExecMenu(QMenu* menu, const QPoint& globalPos);
}  // namespace GUI
