// Reading the main window's search box and results, and reaching the simple mode's task page.
#include "research/main_window_link.h"

#include "database/app_state.h"
#include "shell/main_menu_state.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

// The installed shower lives in a function-local static that the setter and showSimpleTaskPage
// share. An empty function means none is installed yet.
std::function<void()> &taskPageShower()
{
    static std::function<void()> shower;
    return shower;
}

// Scans the top-level widgets and returns the first whose object name is frmIntegratorExist. It
// gives nullptr when none is loaded and never creates the page.
QWidget *loadedTaskPage()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmIntegratorExist"_s)
            return w;
    return nullptr;
}

} // namespace

frmMain *mainWindow()
{
    // qobject_cast yields nullptr when the registry has no main window or it is not a frmMain, so
    // every reader below checks the result.
    return qobject_cast<frmMain *>(windows::mainWindow());
}

QString mainSearchText()
{
    const frmMain *main = mainWindow();
    return main && main->cmbSearch ? main->cmbSearch->currentText() : QString();
}

QStringList mainResultPaths()
{
    QStringList paths;
    const frmMain *main = mainWindow();
    if (!main || !main->ListView1)
        return paths;
    // Only top-level rows are read, and only their column 0; child rows are skipped.
    for (int row = 0; row < main->ListView1->topLevelItemCount(); ++row)
        paths.append(main->ListView1->topLevelItem(row)->text(0));
    return paths;
}

void setSimpleTaskPageShower(std::function<void()> show)
{
    taskPageShower() = std::move(show);
}

void showSimpleTaskPage()
{
    // An installed shower wins. The loaded-page fallback is used only while none is set, and with
    // neither, nothing is shown.
    if (taskPageShower()) {
        taskPageShower()();
        return;
    }
    if (QWidget *page = loadedTaskPage())
        page->show();
}

bool simpleTaskPageVisible()
{
    const QWidget *page = loadedTaskPage();
    return page && page->isVisible();
}

bool expertMode()
{
    // The comparison is exact, so any other UseMode, including an empty one, counts as not expert.
    return appState().UseMode == u"A"_s;
}

void enterTopmost(QWidget *window)
{
    windows::makeTopmost(window, true);
}

void leaveTopmost(QWidget *window)
{
    windows::makeTopmost(window, false);
}

} // namespace qiv::research
