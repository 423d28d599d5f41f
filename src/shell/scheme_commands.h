// The main window's Color Schemes menu: the nine schemes and the plain look, and the check mark other windows read.
#pragma once

class QWidget;

namespace qiv::schemes {

// "Color Scheme n" (n 1 to 9) on the given main window: puts the check mark
// on its item itmScheme<n> alone (itmDisable and the other eight lose it),
// gives every StyleButton of the window the scheme's Style, paints the
// gradient below the menu bar (270 steps for scheme 1, 170 for the others)
// and gives the status box lblDoc the colour of the step after the last.
void itmScheme_Click(QWidget *mainWindow, int n);

// "Disable Color Schemes": the check mark on itmDisable alone, the gradient
// taken away, every StyleButton Style 0, and lblDoc the desktop's button
// face colour.
void itmDisable_Click(QWidget *mainWindow);

// The scheme item (1 to 9) that carries the check mark in the window's
// menu, 0 when none does (the plain look).
int checkedSchemeItem(const QWidget *mainWindow);

// Makes every window's colour-scheme block follow the check marks of the
// main window (found by its object name "frmMain"). The program runs it once
// at start-up.
void installSchemeMenuProvider();

} // namespace qiv::schemes
