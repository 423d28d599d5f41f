// The document information viewer.
#include "maintenance/frm_view_info.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/database_info.h"
#include "database/opened_database.h"
#include "maintenance/classification.h"
#include "maintenance/frm_edit_info.h"
#include "maintenance/shell_link.h"
#include "platform/vb.h"
#include "shell/form_load.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "text_engine/string_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace qiv {

using namespace maintenance;

namespace {

// Builds an editable combo box whose line edit is read-only. Text is shown through setEditText
// with no list items, so the user can read it but cannot change it.
QComboBox *displayBox(QWidget *parent, const char *name, int left, int top)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    placeTwips(box, left, top, 3360, 315);
    return box;
}

// A name of the stored id, or the "none" text for no id (or one that names
// nothing).
QString nameOrNone(const std::optional<QString> &name)
{
    // Trims the name, so "  News " shows as "News". A missing name, or one that is blank after
    // trimming, shows form text 313 instead.
    return name && !vb::Trim(*name).isEmpty() ? vb::Trim(*name) : formLoad::text(313);
}

} // namespace

// Builds a dialog whose title bar offers only the close button. The hidden lblInfoId carries the
// document number on to the editor.
frmViewInfo::frmViewInfo(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmViewInfo"));
    setClientTwips(this, 5400, 3000);
    Label1 = addLabel(this, "Label1", 240, 300, 1455, 255);
    txtSource = displayBox(this, "txtSource", 1800, 255);
    Label4 = addLabel(this, "Label4", 240, 780, 1455, 255);
    txtCategory = displayBox(this, "txtCategory", 1800, 735);
    Label3 = addLabel(this, "Label3", 240, 1260, 1455, 255);
    txtClassification = new QLineEdit(this);
    txtClassification->setObjectName(QStringLiteral("txtClassification"));
    txtClassification->setReadOnly(true);
    placeTwips(txtClassification, 1800, 1215, 3360, 315);
    Label2 = addLabel(this, "Label2", 240, 1740, 1455, 255);
    DTPicker1 = addDatePicker(this, "DTPicker1", 1800, 1695, 1935, 315);
    DTPicker1->setReadOnly(true);
    lblInfoId = addLabel(this, "lblInfoId", 240, 2400, 600, 255);
    lblInfoId->hide();
    cmdOK = addStyleButton(this, "cmdOK", 1800, 2340, 1455, 435);
    cmdEdit = addStyleButton(this, "cmdEdit", 3360, 2340, 1455, 435);

    connect(cmdOK, &StyleButton::Click, this, &frmViewInfo::cmdOK_Click);
    connect(cmdEdit, &StyleButton::Click, this, &frmViewInfo::cmdEdit_Click);
}

void frmViewInfo::Form_Load()
{
    Label1->setText(formLoad::text(80));
    Label4->setText(formLoad::text(81));
    Label2->setText(formLoad::text(83));
    Label3->setText(formLoad::text(82));
    cmdOK->setCaption(formLoad::text(76));
    cmdEdit->setCaption(formLoad::text(93));
    // Keeps the viewer above other windows.
    windows::makeTopmost(this);
}

bool frmViewInfo::FillFor(qint64 documentNumber, const QString &path, const DatabaseIdentity &listed)
{
    const QString db = appState().LoadedDatabasePath;
    const bool english = EnglishMarked();
    // The row is kept before anything is read, so Edit hands the editor the same identity and path
    // even when reading fails.
    m_row = { listed, path };
    // The caption prefix is English or Hebrew depending on EnglishMarked. The file name of the
    // path follows the prefix.
    setWindowTitle(
        (english ? QStringLiteral("View Info About: ") : QStringLiteral("מידע על: ")) + mdlStrings::GetFileName(path));
    lblInfoId->setText(QString::number(documentNumber));
    // A field that could not be read is never shown as "None" or as no date
    // without a word.
    Status read;
    // listing records whether the database could be opened as the one listed. Every field lookup
    // below reports into read.
    Status listing;
    {
        // The database is opened inside this block so that it is released before any message box
        // is shown. Its status is copied out first.
        const OpenedDatabase opened(db, listed);
        listing = opened.status();
        if (opened) {
            // The DatabaseInfo lookups take the document number as a double.
            const double n = double(documentNumber);
            DTPicker1->setValue(DatabaseInfo::GetDocDate(db, n, &read));
            txtSource->setEditText(
                nameOrNone(DatabaseInfo::GetSourceName(db, DatabaseInfo::GetDocSourceId(db, n, &read), &read)));
            txtCategory->setEditText(
                nameOrNone(DatabaseInfo::GetCategoryName(db, DatabaseInfo::GetDocCategoryId(db, n, &read), &read)));
            txtClassification->setText(ClassificationWord(DatabaseInfo::GetDocClassification(db, n, &read), english));
        }
    }
    // The boxes wait with the database let go. Nothing of a database that
    // has changed is shown under the row's name.
    if (!listing) {
        // The fields stay empty and the result is false, so the caller unloads the viewer.
        Message::ShowDatabaseError(listing);
        return false;
    }
    // A failed field read is reported, but the viewer still returns true and shows whatever was
    // read.
    if (!read)
        Message::ShowDatabaseError(read);
    return true;
}

void frmViewInfo::cmdOK_Click()
{
    windows::unload(this);
}

void frmViewInfo::cmdEdit_Click()
{
    // An editor still open on another document starts afresh on this one.
    windows::unload<frmEditInfo>();
    // The number, row and caption reach the editor only when it opened. The viewer is unloaded in
    // either case.
    frmEditInfo *editor = windows::show<frmEditInfo>();
    if (editor) {
        editor->lblInfoId->setText(lblInfoId->text());
        editor->ListedRow = m_row;
        editor->setWindowTitle(formLoad::text(184) + u' ' + mdlStrings::GetFileName(m_row.path));
    }
    windows::unload(this);
}

} // namespace qiv
