// Opening the help balloon at a window's help button.
#include "connections/help_tip.h"

#include "controls/frm_tip.h"
#include "controls/twips.h"
#include "shell/window_registry.h"

#include <QLabel>

namespace qiv::connections {

void showHelpTip(QWidget *helpButton, const QString &title, const QString &text)
{
    auto *tip = windows::load<frmTip>();
    // Nothing is shown when the balloon fails to load or no button is given.
    if (!tip || !helpButton)
        return;
    tip->lblTipTitle->setText(title);
    tip->lblTip->setText(text);
    tip->move(helpButton->mapToGlobal(QPoint(0, 0)));
    // The second move drops the balloon 400 twips below the button's top-left corner, so it sits
    // under the button.
    tip->move(tip->pos() + QPoint(0, twipsToPixels(400)));
    tip->show();
}

} // namespace qiv::connections
