// Reading the main window's menu check marks from other windows.
#include "shell/main_menu_state.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace qiv::windows {

QWidget *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMain"))
            return w;
    return nullptr;
}

bool isMenuItemChecked(const QString &itemName, bool otherwise)
{
    QWidget *main = mainWindow();
    if (!main)
        return otherwise;
    if (auto *action = main->findChild<QAction *>(itemName))
        return action->isChecked();
    // A check box or check button standing in for the item.
    if (QObject *item = main->findChild<QObject *>(itemName)) {
        const QVariant checked = item->property("checked");
        if (checked.isValid())
            return checked.toBool();
    }
    return otherwise;
}

bool hebrewInterface()
{
    return !isMenuItemChecked(QStringLiteral("itmEnglish"), true);
}

} // namespace qiv::windows
