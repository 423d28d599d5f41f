// The main window's commands that open the blank summary and the translation window.
#include "shell/main_window.h"

#include "shell/window_registry.h"
#include "summaries/frm_blank_summary.h"
#include "summaries/frm_translate.h"

#include <QAction>
#include <QLabel>

namespace qiv {

void frmMain::itmSummary_Click()
{
    windows::show<frmBlankSummary>();
}

void frmMain::itmTranslation_Click()
{
    // Nothing is labelled when no translation window comes back.
    frmTranslate *translation = windows::show<frmTranslate>();
    if (!translation)
        return;
    if (itmEnglish->isChecked()) {
        translation->Label1->setText(QStringLiteral("Translation: "));
        translation->lblWord->setText(QStringLiteral("Word: "));
    }
    // Tested after the English item, so if both items were checked the Hebrew labels would be the
    // ones left.
    if (itmHebrew->isChecked()) {
        translation->Label1->setText(QStringLiteral("תירגום: "));
        translation->lblWord->setText(QStringLiteral("מילה: "));
        // Hebrew reads right to left, so the label is set to hug the right edge.
        translation->Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace qiv
