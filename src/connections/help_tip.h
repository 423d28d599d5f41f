// The help balloon window of the connection and question windows, opened from their help button.
#pragma once

#include <QString>

class QWidget;

namespace qiv::connections {

// Loads the help balloon (frmTip) with the title and the text, puts it at
// the help button and moves it 400 twips down, below the button, then shows
// it without activating it. The window unloads it when the pointer moves
// over its bare area.
void showHelpTip(QWidget *helpButton, const QString &title, const QString &text);

} // namespace qiv::connections
