// What the research windows read of the main window and of the simple mode's task page.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace qiv {
class frmMain;
}

namespace qiv::research {

// The main window when there is one.
frmMain *mainWindow();

// The text of the main window's search box ("" without a main window).
QString mainSearchText();

// The texts of the main window's result rows, first to last (document
// paths or web addresses).
QStringList mainResultPaths();

// The simple mode's task page (frmIntegratorExist): shown when a research
// window closes or finishes outside the expert mode. The simple mode
// installs how to show it; until then a loaded page of that name is shown.
void setSimpleTaskPageShower(std::function<void()> show);
void showSimpleTaskPage();
bool simpleTaskPageVisible();

// Whether the expert mode is in use (UseMode "A").
bool expertMode();

// The topmost band: entering keeps the window above the others, leaving
// lets others cover it; a shown window stays shown.
void enterTopmost(QWidget *window);
void leaveTopmost(QWidget *window);

} // namespace qiv::research
