// The keyword editor.
#include "maintenance/frm_edit_keywords.h"

#include "controls/colour_scheme_block.h"
#include "controls/skin_button.h"
#include "database/app_state.h"
#include "maintenance/frm_change_keyword.h"
#include "maintenance/keyword_edit.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/shell_link.h"
#include "maintenance/window_parts.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace qiv {

using namespace maintenance;

namespace {
// Each entry remembers the word record it was read from.
constexpr int kRecordRole = Qt::UserRole;
} // namespace

// A top-level window, placed in twips; the captions are set in Form_Load.
frmEditKeywords::frmEditKeywords(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmEditKeywords"));
    // A refused removal returns the user here.
    windows::ownByMainWindow(this);
    setClientTwips(this, 5400, 5400);
    Label2 = addLabel(this, "Label2", 240, 180, 4920, 255);
    lstKeywords = new QListWidget(this);
    lstKeywords->setObjectName(QStringLiteral("lstKeywords"));
    placeTwips(lstKeywords, 240, 540, 4920, 4080);
    txtBorder2 = addSkinButton(this, "txtBorder2", 0, 0, 300, 300);
    frameBehind(txtBorder2, lstKeywords);
    cmdOK = addSkinButton(this, "cmdOK", 240, 4800, 1455, 435);
    cmdRemove = addSkinButton(this, "cmdRemove", 1815, 4800, 1935, 435);
    cmdClose = addSkinButton(this, "cmdClose", 3870, 4800, 1290, 435);

    connect(cmdOK, &SkinButton::Click, this, &frmEditKeywords::cmdOK_Click);
    connect(cmdRemove, &SkinButton::Click, this, &frmEditKeywords::cmdRemove_Click);
    connect(cmdClose, &SkinButton::Click, this, &frmEditKeywords::cmdClose_Click);
}

void frmEditKeywords::Form_Load()
{
    const bool english = EnglishMarked();
    // The captions are fixed English or Hebrew strings chosen by EnglishMarked, not formLoad
    // texts.
    setWindowTitle(english ? u"Edit Keywords"_s : u"ערוך מילות מפתח"_s);
    Label2->setText(english ? u"Choose the keyword you wish to change:"_s : u"בחר את מילת המפתח שברצונך לערוך: "_s);
    cmdOK->setCaption(english ? u"OK"_s : u"אישור"_s);
    cmdRemove->setCaption(english ? u"Remove Keyword"_s : u"הסר מילת מפתח"_s);
    cmdClose->setCaption(english ? u"Close"_s : u"סגור"_s);
    if (!english) {
        setLayoutDirection(Qt::RightToLeft);
        Label2->setLayoutDirection(Qt::RightToLeft);
        Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Mirrors each button for right-to-left as width − x − button width. For example, in a 360
        // px window a 97 px button at x 16 moves to x 247.
        for (SkinButton *button : { cmdOK, cmdRemove, cmdClose })
            button->move(width() - button->x() - button->width(), button->y());
    }
    ApplyColourScheme(this);
    // The button takes the look of the editors' other messages.
    if (formLoad::refuseWithoutDatabase(this, 1))
        return;
    // The first fill uses the Opening listing; a fill after a removal uses AfterRemoval.
    fill(int(KeywordListing::Opening));
}

void frmEditKeywords::fill(int listing)
{
    // Cleared first, so a failed read leaves the list empty rather than stale.
    lstKeywords->clear();
    const AppState &state = appState();
    // The identity is taken before the keywords are read, and it goes with every later change or
    // removal made from this list.
    m_listed = DatabaseIdentity::forListing(state.LoadedDatabasePath);
    const Result<QList<KeywordEntry>> entries
        = ListEditableKeywords(state.LoadedDatabasePath, state.BlackListWords, KeywordListing(listing));
    // Part of the keywords would pass for all of them: the editor says why and goes.
    if (!entries) {
        formLoad::refuseUnreadable(this, entries.status(), 1);
        return;
    }
    for (const KeywordEntry &entry : entries.value()) {
        auto *item = new QListWidgetItem(entry.text, lstKeywords);
        // The word record is kept on the item under kRecordRole; cmdOK_Click and cmdRemove_Click
        // read it back with toLongLong.
        item->setData(kRecordRole, entry.record);
    }
}

void frmEditKeywords::cmdOK_Click()
{
    const QListWidgetItem *chosen = lstKeywords->currentItem();
    // A current item is not enough: it must also be selected.
    if (!chosen || !chosen->isSelected())
        return;
    // If the dialog cannot be loaded, nothing happens.
    frmChangeKeyword *dialog = windows::load<frmChangeKeyword>();
    if (!dialog)
        return;
    dialog->txtOld->setText(chosen->text());
    dialog->txtNew->setText(chosen->text());
    dialog->EntryRecord = chosen->data(kRecordRole).toLongLong();
    // The change dialog gets this list's identity, so its write checks the same database this list
    // was read from.
    dialog->ListedFrom = m_listed;
    // Shown only after the boxes, the record and the identity are set.
    windows::show<frmChangeKeyword>();
}

void frmEditKeywords::cmdRemove_Click()
{
    const QListWidgetItem *chosen = lstKeywords->currentItem();
    if (!chosen || !chosen->isSelected())
        return;
    const QString db = appState().LoadedDatabasePath;
    if (db.isEmpty()) {
        tell(Note::NoDatabase);
        return;
    }
    // The removal is tied to the listed database, the keyword's text and its record.
    const Result<KeywordChange> removed
        = RemoveKeyword(db, m_listed, chosen->text(), chosen->data(kRecordRole).toLongLong());
    if (!removed) {
        tellNotWritten(removed.status(), Note::ListChanged);
        return;
    }
    // Any outcome other than Done shows the not-found message and leaves the list as it is.
    if (removed.value().outcome != KeywordChange::Outcome::Done) {
        tell(Note::KeywordNotFoundForRemoval);
        return;
    }
    // The window may be closed while the message waits.
    const QPointer<frmEditKeywords> self(this);
    tell(Note::KeywordRemoved);
    if (self)
        fill(int(KeywordListing::AfterRemoval));
}

void frmEditKeywords::cmdClose_Click()
{
    windows::unload(this);
}

// Accepted every time, after ReloadMainKeywords.
void frmEditKeywords::closeEvent(QCloseEvent *event)
{
    ReloadMainKeywords();
    event->accept();
}

} // namespace qiv
