// The keyword change dialog.
#include "maintenance/frm_change_keyword.h"

#include "controls/colour_scheme_block.h"
#include "controls/skin_button.h"
#include "database/app_state.h"
#include "maintenance/frm_edit_keywords.h"
#include "maintenance/keyword_edit.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/window_parts.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace qiv {

using namespace maintenance;

namespace {

// Every box in this dialog shares the left edge, width and height; only the name and the top vary.
QLineEdit *addBox(QWidget *parent, const char *name, int top)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    placeTwips(box, 240, top, 4320, 315);
    return box;
}

} // namespace

frmChangeKeyword::frmChangeKeyword(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmChangeKeyword"));
    setClientTwips(this, 4800, 2400);
    Label1 = addLabel(this, "Label1", 240, 180, 3000, 255);
    txtOld = addBox(this, "txtOld", 480);
    Label2 = addLabel(this, "Label2", 240, 960, 3000, 255);
    txtNew = addBox(this, "txtNew", 1260);
    // The two border buttons are made at a 300×300 placeholder at the origin; Form_Load places
    // each one behind its box with frameBehind.
    cmdOK = addSkinButton(this, "cmdOK", 1560, 1800, 1455, 435);
    cmdClose = addSkinButton(this, "cmdClose", 3105, 1800, 1455, 435);
    txtBorder = addSkinButton(this, "txtBorder", 0, 0, 300, 300);
    txtBorder2 = addSkinButton(this, "txtBorder2", 0, 0, 300, 300);

    connect(cmdOK, &SkinButton::Click, this, &frmChangeKeyword::cmdOK_Click);
    connect(cmdClose, &SkinButton::Click, this, &frmChangeKeyword::cmdClose_Click);
}

void frmChangeKeyword::Form_Load()
{
    setWindowTitle(formLoad::text(130));
    Label1->setText(formLoad::text(131));
    Label2->setText(formLoad::text(132));
    cmdOK->setCaption(formLoad::text(76));
    cmdClose->setCaption(formLoad::text(75));
    // The colour scheme is applied first, and the frames are placed behind the two boxes after it.
    ApplyColourScheme(this);
    frameBehind(txtBorder, txtOld);
    frameBehind(txtBorder2, txtNew);
}

void frmChangeKeyword::cmdOK_Click()
{
    // With no database loaded nothing is tried, and the dialog stays open.
    const QString db = appState().LoadedDatabasePath;
    if (db.isEmpty()) {
        tell(Note::NoDatabase);
        return;
    }
    // The change is tied to the database as the editor listed it and to the word record the
    // keyword came from; a failed call is reported with the ListChanged note.
    const Result<KeywordChange> change = ChangeKeyword(db, ListedFrom, txtOld->text(), txtNew->text(), EntryRecord);
    if (!change) {
        tellNotWritten(change.status(), Note::ListChanged);
        return;
    }
    // NotFound and NameTaken show their message and keep the dialog open, so the user can edit the
    // new text and try again.
    switch (change.value().outcome) {
    case KeywordChange::Outcome::NotFound:
        tell(Note::KeywordNotFound);
        return;
    case KeywordChange::Outcome::NameTaken:
        tell(Note::KeywordTaken);
        return;
    case KeywordChange::Outcome::Done:
        break;
    }
    // The message lets events run: the window may be closed meanwhile.
    const QPointer<frmChangeKeyword> alive(this);
    tell(Note::KeywordChanged);
    windows::unload(alive);
    // The keyword editor is unloaded too, so it is not left listing the old text.
    windows::unload<frmEditKeywords>();
}

void frmChangeKeyword::cmdClose_Click()
{
    windows::unload(this);
}

} // namespace qiv
