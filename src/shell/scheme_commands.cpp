// The main window's colour-scheme commands.
#include "shell/scheme_commands.h"

#include "controls/colour_scheme_block.h"
#include "controls/colour_schemes.h"
#include "controls/style_button.h"
#include "controls/system_colors.h"
#include "controls/twips.h"
#include "shell/main_menu_state.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace qiv::schemes {
namespace {

// The main window's margins and the frame its numbers were measured with:
// its borders, title bar and menu bar, 120 twips across and 750 down, so
// the bands run along the edges of the area below the menu bar.
constexpr int kRightMargin = 110;
constexpr int kBottomMargin = 750;
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 750;

QString itemName(int n)
{
    return n == 0 ? u"itmDisable"_s : u"itmScheme%1"_s.arg(n);
}

// The check mark on one of the ten items alone (0 is itmDisable).
void checkOnly(QWidget *window, int n)
{
    for (int i = 0; i <= 9; ++i)
        if (auto *item = window->findChild<QAction *>(itemName(i)))
            item->setChecked(i == n);
}

void setAllStyles(QWidget *window, int style)
{
    for (StyleButton *button : window->findChildren<StyleButton *>())
        if (button->window() == window)
            button->setStyle(style);
}

void setStatusBoxColour(QWidget *window, const QColor &colour)
{
    auto *box = window->findChild<QWidget *>(u"lblDoc"_s);
    if (!box)
        return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
}

int menuBarHeight(const QWidget *window)
{
    const auto *main = qobject_cast<const QMainWindow *>(window);
    const QWidget *bar = main ? main->menuWidget() : nullptr;
    return bar && !bar->isHidden() ? bar->height() : 0;
}

} // namespace

void itmScheme_Click(QWidget *mainWindow, int n)
{
    const ColourScheme *scheme = colourScheme(n);
    if (!mainWindow || !scheme)
        return;
    checkOnly(mainWindow, n);
    setAllStyles(mainWindow, scheme->style);
    const int steps = n == 1 ? 270 : 170;
    const QSize outer(
        pixelsToTwips(mainWindow->width()) + kFrameWidthTwips, pixelsToTwips(mainWindow->height()) + kFrameHeightTwips);
    PaintSchemeBackground(
        mainWindow, n, steps, outer, kRightMargin, kBottomMargin, pixelsToTwips(menuBarHeight(mainWindow)));
    setStatusBoxColour(mainWindow, SchemeStepColour(n, steps + 1));
}

void itmDisable_Click(QWidget *mainWindow)
{
    if (!mainWindow)
        return;
    checkOnly(mainWindow, 0);
    ClearSchemeBackground(mainWindow);
    setAllStyles(mainWindow, 0);
    setStatusBoxColour(mainWindow, SystemColors::current(mainWindow->palette()).buttonFace);
}

int checkedSchemeItem(const QWidget *mainWindow)
{
    if (!mainWindow)
        return 0;
    for (int n = 1; n <= 9; ++n)
        if (const auto *item = mainWindow->findChild<QAction *>(itemName(n)); item && item->isChecked())
            return n;
    return 0;
}

void installSchemeMenuProvider()
{
    setSchemeMenuProvider([] { return checkedSchemeItem(windows::mainWindow()); });
}

} // namespace qiv::schemes
