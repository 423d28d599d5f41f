// The document information editor.
#include "maintenance/frm_edit_info.h"

#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "database/coding.h"
#include "database/database_info.h"
#include "database/opened_database.h"
#include "maintenance/classification.h"
#include "maintenance/frm_add_source.h"
#include "maintenance/info_edit.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/shell_link.h"
#include "platform/vb.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace qiv {

using namespace maintenance;

// A plain top-level window rather than a dialog; the controls are placed in twips, and the texts
// come in Form_Load.
frmEditInfo::frmEditInfo(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmEditInfo"));
    // A refused Save returns the user here.
    windows::ownByMainWindow(this);
    resize(twipsToPixelsSize(6000, 3600));

    Label1 = addLabel(this, "Label1", 240, 300, 1455, 255);
    sources = addIdPicker(this, "cmbSources", "lstSourcesId", 1800, 255, 2895, 315);
    cmdAdd = addStyleButton(this, "cmdAdd", 4815, 225, 975, 375);
    Label4 = addLabel(this, "Label4", 240, 780, 1455, 255);
    categories = addIdPicker(this, "cmbCategory", "lstCatsId", 1800, 735, 2895, 315);
    cmdAddCat = addStyleButton(this, "cmdAddCat", 4815, 705, 975, 375);
    Label3 = addLabel(this, "Label3", 240, 1260, 1455, 255);
    cmbClassification = new QComboBox(this);
    cmbClassification->setObjectName(QStringLiteral("cmbClassification"));
    placeTwips(cmbClassification, 1800, 1215, 2895, 315);
    Label2 = addLabel(this, "Label2", 240, 1740, 1455, 255);
    DTPicker1 = addDatePicker(this, "DTPicker1", 1800, 1695, 1935, 315);
    // Holds the document number as text; it is hidden, and documentNumber() reads it back.
    lblInfoId = addLabel(this, "lblInfoId", 240, 2280, 600, 255);
    lblInfoId->hide();
    cmdSave = addStyleButton(this, "cmdSave", 360, 2700, 1695, 435);
    cmdUndo = addStyleButton(this, "cmdUndo", 2160, 2700, 1695, 435);
    cmdCancel = addStyleButton(this, "cmdCancel", 3960, 2700, 1695, 435);
    Text1 = addFocusBox(this, 5865, 3465);
    // The timer is started in Form_Load; Timer1_Timer stops it first, so the lists and the record
    // are read once, one second after loading.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // Unlike the filter dialog, KeysToFocus here is given only Text1, with no action.
    auto *keys = new KeysToFocus(Text1);
    for (QWidget *picker : { static_cast<QWidget *>(categories.combo), static_cast<QWidget *>(cmbClassification),
             static_cast<QWidget *>(sources.combo), static_cast<QWidget *>(DTPicker1) })
        keys->watch(picker);

    connect(Timer1, &QTimer::timeout, this, &frmEditInfo::Timer1_Timer);
    connect(cmdUndo, &StyleButton::Click, this, &frmEditInfo::cmdUndo_Click);
    connect(cmdSave, &StyleButton::Click, this, &frmEditInfo::cmdSave_Click);
    connect(cmdCancel, &StyleButton::Click, this, &frmEditInfo::cmdCancel_Click);
    connect(cmdAdd, &StyleButton::Click, this, &frmEditInfo::cmdAdd_Click);
    connect(cmdAddCat, &StyleButton::Click, this, &frmEditInfo::cmdAddCat_Click);
}

void frmEditInfo::Form_Load()
{
    setWindowTitle(formLoad::text(184));
    Label1->setText(formLoad::text(80));
    Label4->setText(formLoad::text(81));
    Label2->setText(formLoad::text(83));
    Label3->setText(formLoad::text(82));
    cmdAdd->setCaption(formLoad::text(79));
    cmdAddCat->setCaption(formLoad::text(79));
    cmdSave->setCaption(formLoad::text(89));
    cmdUndo->setCaption(formLoad::text(90));
    cmdCancel->setCaption(formLoad::text(75));
    // The words follow HebrewMarked. Index -1 leaves nothing chosen until the record is read; a
    // Save with nothing chosen gets an empty code and is refused.
    cmbClassification->addItems(ClassificationWords(ClassificationSet::Document, HebrewMarked()));
    cmbClassification->setCurrentIndex(-1);
    Timer1->start();
}

void frmEditInfo::Timer1_Timer()
{
    // Stopped before anything else, so that a slow read or a message box cannot let the timer fire
    // again.
    Timer1->stop();
    const QString db = appState().LoadedDatabasePath;
    // Categories are listed only if sources were; on a source failure, listed keeps that status
    // for the check below.
    Status listed = sources.listFrom(db, ListSources);
    if (listed)
        listed = categories.listFrom(db, ListCategories);
    // Pickers left empty and then saved would write over the stored ids.
    if (!listed) {
        formLoad::refuseUnreadable(this, listed);
        return;
    }
    // The record is read only after both pickers are filled, because selectId can find an id only
    // among the listed entries.
    cmdUndo_Click();
}

// The hidden label's text goes through vb::Val, and the result through coding::recordNumberOf.
qint64 frmEditInfo::documentNumber() const
{
    return coding::recordNumberOf(vb::Val(lblInfoId->text()));
}

void frmEditInfo::cmdUndo_Click()
{
    Status read;
    std::optional<DocumentInfoRecord> record;
    {
        // Read only from the database the row was listed from: a record
        // another document has at that number since is not shown as this one.
        const QString db = appState().LoadedDatabasePath;
        // OpenedDatabase compares the path with ListedRow.database; its status becomes read, and
        // ReadDocumentInfo may replace it through the pointer.
        const OpenedDatabase opened(db, ListedRow.database);
        read = opened.status();
        if (opened)
            record = DatabaseInfo::ReadDocumentInfo(db, double(documentNumber()), &read);
    }
    // Fields left empty by a failed read and then saved would write over
    // what the record holds: the editor says so and goes.
    if (!read) {
        formLoad::refuseUnreadable(this, read);
        return;
    }
    // No record, or a record with number 0, returns without a message and leaves the fields as
    // they are.
    if (!record || record->DocumentNumber == 0)
        return;
    // Chosen by id and code, not by the words shown: two categories may share
    // a name, and the Hebrew lists name code 4 differently.
    if (record->CategoryId != 0)
        categories.selectId(record->CategoryId);
    // A code of 0 skips the combo; otherwise the code maps to the index one below it. For example,
    // code 3 selects index 2.
    if (const int code = StoredClassification(record->Classification))
        cmbClassification->setCurrentIndex(code - 1);
    DTPicker1->setValue(record->DocumentDate);
    if (record->SourceId != 0)
        sources.selectId(record->SourceId);
}

void frmEditInfo::cmdSave_Click()
{
    // A category is required. A source may be left blank, but typed text that matches no listed
    // source is refused.
    if (!categories.hasSelection()) {
        tell(Note::UnknownCategory);
        return;
    }
    if (!sources.hasSelection() && !sources.combo->currentText().isEmpty()) {
        tell(Note::UnknownSource);
        return;
    }
    // The code comes from the word shown in the combo; an empty code means the text matches no
    // classification.
    const QString code = ClassificationCode(cmbClassification->currentText(), ClassificationSet::Document);
    if (code.isEmpty()) {
        tell(Note::UnknownClassification);
        return;
    }
    InfoEdit edit;
    edit.date = DTPicker1->value();
    edit.classificationCode = code;
    edit.categoryId = categories.selectedId();
    // With no source chosen, sourceId is not set on the edit.
    if (sources.hasSelection())
        edit.sourceId = sources.selectedId();
    // SaveDocumentInfo gets the listed row and the number, so it can refuse when the database or
    // the document has changed; on failure the window stays open.
    if (const Status saved = SaveDocumentInfo(appState().LoadedDatabasePath, ListedRow, documentNumber(), edit);
        !saved) {
        tellNotWritten(saved, Note::DatabaseChanged);
        return;
    }
    windows::unload(this);
}

void frmEditInfo::cmdCancel_Click()
{
    // An add-source window opened from here (caller 2) would otherwise stay open and name this
    // editor as its caller.
    windows::unload<frmAddSource>();
    windows::unload(this);
}

void frmEditInfo::cmdAdd_Click()
{
    // AddSourceCaller 2 makes the new source go into this window's source picker.
    appState().AddSourceCaller = 2;
    windows::show<frmAddSource>();
}

void frmEditInfo::cmdAddCat_Click()
{
    // The category picker is passed in, so the command can add the new category to it.
    AddCategoryCommand(this, appState().LoadedDatabasePath, categories);
}

} // namespace qiv
