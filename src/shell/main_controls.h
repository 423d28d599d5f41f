// Switching the main window's working controls off while a work window runs beside it, and on again.
#pragma once

#include <QStringList>

class QWidget;

namespace qiv::mainMdl {

// The working controls and menu items, by object name, in one table.
const QStringList &MainControlNames();
// The button arrays among them. Their elements share the array's object
// name (or carry it with an index: "cmdSeeAlso_3", "cmdSeeAlso(3)").
const QStringList &MainControlArrays();

// Every control of the table off, or on; on again only for the array
// elements with a caption (the others stay off). No count is kept: one
// EnableMainControls undoes any number of DisableMainControls. Everything
// else of the window keeps its state. Without a window given, the main
// window (object name "frmMain"); with none, nothing happens.
void DisableMainControls(QWidget *mainWindow = nullptr);
void EnableMainControls(QWidget *mainWindow = nullptr);

} // namespace qiv::mainMdl
