// The file-type patterns dialog: nine types with a tick each, written back to FilePatterns on Close.
#include "building/frm_patterns.h"

#include "building/file_patterns.h"
#include "building/window_parts.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/dialog_wait.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QListWidget>

namespace qiv {

using namespace Qt::StringLiterals;

frmPatterns::frmPatterns(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmPatterns"_s);
    setWindowTitle(u"File Patterns..."_s);
    // Sizes and positions are given in twips and converted to pixels by these helpers.
    setFixedSize(twipsToPixelsSize(4560, 3660));
    lstPatterns = makeControl<QListWidget>(this, u"lstPatterns"_s, 120, 120, 4320, 2700);
    cmdCheckAll = makeCaptionButton(this, u"cmdCheckAll"_s, u"Check All"_s, 120, 3000, 1380);
    cmdUncheckAll = makeCaptionButton(this, u"cmdUncheckAll"_s, u"Uncheck All"_s, 1590, 3000, 1380);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 3060, 3000, 1380);
    connect(cmdCheckAll, &StyleButton::Click, this, [this] { cmdCheckAll_Click(); });
    connect(cmdUncheckAll, &StyleButton::Click, this, [this] { cmdUncheckAll_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
}

void frmPatterns::Form_Load()
{
    // QList::value returns an empty string for an index outside the list, so a short text table
    // leaves captions blank instead of failing.
    const QStringList &text = appState().InterfaceText;
    cmdCheckAll->setCaption(text.value(95));
    cmdUncheckAll->setCaption(text.value(97));
    cmdClose->setCaption(text.value(75));
    windows::makeTopmost(this);
    lstPatterns->clear();
    // chosen is read in step with fileTypes, one flag per type at the same index, and each type
    // becomes one checkable row in that order.
    const QList<bool> chosen = building::chosenTypes(appState().FilePatterns);
    const QList<building::FileType> &types = building::fileTypes();
    for (qsizetype i = 0; i < types.size(); ++i) {
        auto *item = new QListWidgetItem(types[i].entry, lstPatterns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen[i] ? Qt::Checked : Qt::Unchecked);
    }
    setWindowTitle(text.value(243));
}

void frmPatterns::tickAll(bool ticked)
{
    for (int i = 0; i < lstPatterns->count(); ++i)
        lstPatterns->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void frmPatterns::cmdCheckAll_Click()
{
    tickAll(true);
}

void frmPatterns::cmdUncheckAll_Click()
{
    tickAll(false);
}

void frmPatterns::cmdClose_Click()
{
    QList<bool> ticks;
    // Rows are read in list order, which is the order of fileTypes from Form_Load, so patternsOf
    // gets one flag per type at matching indexes.
    for (int i = 0; i < lstPatterns->count(); ++i)
        ticks.append(lstPatterns->item(i)->checkState() == Qt::Checked);
    appState().FilePatterns = building::patternsOf(ticks);
    windows::unload(this);
}

void frmPatterns::choose(bool modal)
{
    frmPatterns *dialog = windows::load<frmPatterns>();
    // When the registry gives no dialog, nothing is shown and FilePatterns stays as it was.
    if (!dialog)
        return;
    dialog->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    windows::raise(dialog);
    // The predicate is never true, so only the dialog passed in can end this wait.
    windows::waitUntil([] { return false; }, dialog);
}

} // namespace qiv
