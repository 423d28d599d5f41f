// Reading the main window's search box and results, and reaching the simple mode's task page.
#include "research/main_window_link.h"

#include "database/app_state.h"
#include "shell/main_menu_state.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

std::function<void()> &taskPageShower()
{
    static std::function<void()> shower;
    return shower;
}

QWidget *loadedTaskPage()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmIntegratorExist"_s)
            return w;
    return nullptr;
}

void setStaysOnTop(QWidget *window, bool onTop)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags hides it.
    if (shown)
        window->show();
}

} // namespace

QString mainSearchText()
{
    QWidget *main = windows::mainWindow();
    const auto *box = main ? main->findChild<QComboBox *>(u"cmbSearch"_s) : nullptr;
    return box ? box->currentText() : QString();
}

QStringList mainResultPaths()
{
    QWidget *main = windows::mainWindow();
    const auto *list = main ? main->findChild<QAbstractItemView *>(u"ListView1"_s) : nullptr;
    QStringList paths;
    if (!list || !list->model())
        return paths;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        paths.append(model->index(row, 0).data(Qt::DisplayRole).toString());
    return paths;
}

void setSimpleTaskPageShower(std::function<void()> show)
{
    taskPageShower() = std::move(show);
}

void showSimpleTaskPage()
{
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
    return appState().UseMode == u"A"_s;
}

void enterTopmost(QWidget *window)
{
    setStaysOnTop(window, true);
}

void leaveTopmost(QWidget *window)
{
    setStaysOnTop(window, false);
}

} // namespace qiv::research
