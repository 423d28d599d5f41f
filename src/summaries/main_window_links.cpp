// Reading the main window's controls by the names they carry.
#include "summaries/main_window_links.h"

#include "controls/style_button.h"
#include "platform/vb.h"
#include "shell/main_menu_state.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QTreeWidget>

namespace qiv::summaries {

QWidget *mainWindow()
{
    return windows::mainWindow();
}

bool menuItemTicked(const QString &itemName)
{
    return windows::isMenuItemChecked(itemName, false);
}

bool englishTicked()
{
    return menuItemTicked(QStringLiteral("itmEnglish"));
}

bool hebrewTicked()
{
    return menuItemTicked(QStringLiteral("itmHebrew"));
}

QString searchBoxText()
{
    QWidget *main = mainWindow();
    // Without a main window, or without a box named cmbSearch, the text is empty.
    const QComboBox *box = main ? main->findChild<QComboBox *>(QStringLiteral("cmbSearch")) : nullptr;
    return box ? box->currentText() : QString();
}

QString selectedResultPath()
{
    QWidget *main = mainWindow();
    const QTreeWidget *list = main ? main->findChild<QTreeWidget *>(QStringLiteral("ListView1")) : nullptr;
    if (!list)
        return {};
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Only the first selected row's first column is read.
    return selected.isEmpty() ? QString() : vb::Trim(selected.first()->text(0));
}

// Always returns 18 entries, blank where no button has that index. Each button carries its index
// in the dynamic property Index; a missing property reads as 0, and an index outside 0 to 17 is
// ignored.
QStringList relatedWordCaptions()
{
    QStringList captions(18);
    QWidget *main = mainWindow();
    if (!main)
        return captions;
    for (const StyleButton *button : main->findChildren<StyleButton *>(QStringLiteral("cmdSeeAlso"))) {
        const int index = button->property("Index").toInt();
        if (index >= 0 && index < captions.size())
            captions[index] = button->caption();
    }
    return captions;
}

QStringList resultColumnTitles()
{
    QWidget *main = mainWindow();
    const QTreeWidget *list = main ? main->findChild<QTreeWidget *>(QStringLiteral("ListView1")) : nullptr;
    QStringList titles;
    // Always returns four titles, with empty ones when there is no list or no header.
    for (int i = 0; i < 4; ++i)
        titles.append(list && list->headerItem() ? list->headerItem()->text(i) : QString());
    return titles;
}

// Does nothing without a main window or its search box. A main window of the known type has its
// search called directly. Any other is asked through the meta-object system, which finds the
// method only if it is an invokable slot or method of that name.
void runSearch(const QString &text)
{
    QWidget *main = mainWindow();
    QComboBox *box = main ? main->findChild<QComboBox *>(QStringLiteral("cmbSearch")) : nullptr;
    if (!box)
        return;
    box->setEditText(text);
    if (auto *window = qobject_cast<frmMain *>(main))
        window->cmdSearch_Click();
    else
        QMetaObject::invokeMethod(main, "cmdSearch_Click"); // a stand-in main window
}

} // namespace qiv::summaries
