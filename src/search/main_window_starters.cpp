// Everything that starts a search: the search box and its history, keywords, names, categories, related words,
// suggestions and connection results.
#include "shell/main_window.h"

#include "controls/style_button.h"
#include "platform/vb.h"
#include "search/search_steps.h"
#include "shell/hover_hint.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Puts the text into the search box (which switches the search button on)
// and searches it.
void searchFor(frmMain &w, const QString &text)
{
    w.cmbSearch->setEditText(text);
    w.cmdSearch_Click();
}

// The texts of the node and its ancestors, from the top level down, joined by blanks.
QString nodePath(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (const QTreeWidgetItem *n = node; n; n = n->parent())
        texts.prepend(n->text(0));
    return texts.join(u' ');
}

} // namespace

void frmMain::cmbSearch_Change()
{
    cmdSearch->setEnabled(!cmbSearch->currentText().isEmpty());
}

void frmMain::cmbSearch_Click()
{
    if (cmdSearch->isEnabled())
        cmdSearch_Click();
}

void frmMain::cmbSearch_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13 && cmdSearch->isEnabled())
        cmdSearch_Click();
}

void frmMain::cmdSeeAlso_Click(int Index)
{
    if (Index < 0 || Index >= int(cmdSeeAlso.size()) || cmdSeeAlso[Index]->caption().isEmpty())
        return;
    const QPointer<frmMain> alive(this);
    searchFor(*this, cmdSeeAlso[Index]->caption());
    if (alive && cmbSearch->isEnabled())
        cmbSearch->setFocus();
}

void frmMain::cmdSeeAlso_GotFocus(int)
{
    cmbSearch->setFocus();
}

void frmMain::itmSug_Click(int Index)
{
    if (Index >= 1 && Index <= 5)
        searchFor(*this, itmSug[Index]->text());
}

void frmMain::cmdCommonWord_Click(int Index)
{
    if (Index >= 0 && Index < int(cmdCommonWord.size()) && !cmdCommonWord[Index]->caption().isEmpty())
        cmbSearch->setEditText(cmdCommonWord[Index]->caption());
    cmdSearch_Click();
}

void frmMain::lstKey_Click()
{
    QListWidgetItem *item = lstKey->currentItem();
    if (!item)
        return;
    const QPointer<frmMain> alive(this);
    searchFor(*this, item->text());
    if (alive)
        hoverHint::reset();
}

void frmMain::lstNames_Click()
{
    QListWidgetItem *item = lstNames->currentItem();
    if (!item)
        return;
    const QPointer<frmMain> alive(this);
    searchFor(*this, item->text());
    if (alive)
        hoverHint::reset();
}

void frmMain::lstPrivate_NodeClick()
{
    QTreeWidgetItem *node = lstPrivate->currentItem();
    if (TreeView2->topLevelItemCount() == 0 || !node)
        return;
    searchFor(*this, node->text(0));
}

void frmMain::TreeView2_DblClick()
{
    mnucat->popup(QCursor::pos());
    TreeView2->update();
}

void frmMain::itmSearchCat_Click()
{
    QTreeWidgetItem *node = TreeView2->currentItem();
    if (TreeView2->topLevelItemCount() == 0 || !node)
        return;
    searchFor(*this, vb::Trim(nodePath(node)));
}

} // namespace qiv
