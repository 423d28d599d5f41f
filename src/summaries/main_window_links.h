// What the summary windows read of the main window and ask of it, in one place.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace qiv::summaries {

// The main window, or null when there is none (the summary windows also
// work without it: blank summaries need no database).
QWidget *mainWindow();

// The check mark of the main window's menu item of that name; false
// without a main window.
bool menuItemTicked(const QString &itemName);
bool englishTicked();
bool hebrewTicked();

// The text of the search box; "" without a main window.
QString searchBoxText();
// The document path of the results list's selected row, trimmed; "" when
// no row is selected.
QString selectedResultPath();
// The captions of the related-word buttons, by index 0 to 17.
QStringList relatedWordCaptions();
// The titles of the results list's first four columns.
QStringList resultColumnTitles();
// Puts the text into the search box and runs the main window's search.
void runSearch(const QString &text);

} // namespace qiv::summaries
