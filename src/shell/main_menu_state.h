// What other windows read of the main window: the window itself and the check marks of its menu items.
#pragma once

#include <QString>

class QWidget;

namespace qiv::windows {

// The main window (object name "frmMain") when one exists, loaded or hidden.
QWidget *mainWindow();

// Whether the main window's menu item of that object name (a QAction, or a
// checkable widget) carries its check mark. Without a main window, or
// without such an item, the answer is `otherwise`.
bool isMenuItemChecked(const QString &itemName, bool otherwise = false);

// The language the interface reads: true when the main window's English item
// carries no check mark. Without a main window the texts are English.
bool hebrewInterface();

} // namespace qiv::windows
