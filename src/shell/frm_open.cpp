// The database chooser's window, its list and its four commands.
#include "shell/frm_open.h"

#include "controls/colour_scheme_block.h"
#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "platform/program_folders.h"
#include "platform/vb.h"
#include "shell/database_list_view.h"
#include "shell/database_listing.h"
#include "shell/database_removal.h"
#include "shell/main_images.h"
#include "shell/main_window.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "text_engine/string_helpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QKeyEvent>
#include <QStandardItem>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The chooser's fixed client size in twips (6840 by 5250), turned into pixels once by setFixedSize
// in the constructor.
constexpr int kWidthTwips = 6840;
constexpr int kHeightTwips = 5250;
// Root value stored on the sample row: rows holding it skip the missing-parts question in
// ListView1_DblClick and are refused by cmdRemove_Click.
constexpr int kSampleRoot = 0;

// The index of a name is cast straight to DatabaseListView::View in applyView, so this order must
// follow that enum; fillList relies on index 2 being "Small Icons".
const QStringList &viewNames()
{
    static const QStringList names { u"Report"_s, u"List"_s, u"Small Icons"_s, u"Icons"_s };
    return names;
}

// Every chooser button is captionless and 3000 by 420 twips at the given corner; Form_Load sets
// the captions.
StyleButton *button(QWidget *parent, const QString &name, int left, int top)
{
    auto *b = new StyleButton(QString(), parent);
    b->setObjectName(name);
    b->setCaptionAlign(0);
    b->setGeometry(twipsToPixelsRect(left, top, 3000, 420));
    return b;
}

// Pictures of the three roots: the user's databases, those made from search
// results, those made from a whole computer.
QIcon rootIcon(int root)
{
    // Roots 2 and 3 get their own picture; every other value, including the 1 used for the sample
    // row, falls to the documents-folder picture.
    switch (root) {
    case 2:
        return mainimages::themedIcon({ u"folder-saved-search"_s, u"edit-find"_s }, u'S', QColor(40, 110, 180));
    case 3:
        return mainimages::themedIcon({ u"computer"_s, u"drive-harddisk"_s }, u'C', QColor(110, 110, 120));
    default:
        return mainimages::themedIcon({ u"folder-documents"_s, u"folder"_s }, u'D', QColor(200, 150, 40));
    }
}

// The main window's open button names the chooser.
QString chooserCaption()
{
    // Without a main window the fixed title is used. Otherwise, for a caption "   &Open", each
    // pair of spaces is dropped (leaving " &Open"), Trim gives "&Open", and the accelerator sign
    // is removed, giving "Open".
    const frmMain *main = windows::find<frmMain>();
    if (!main)
        return u"Open Database"_s;
    QString caption = main->cmdOpenDat->caption();
    caption.replace(u"  "_s, QString());
    return vb::Trim(caption).remove(u'&');
}

// Only text, style, icon and the two headings vary; callers that ask a question go on only when
// the answer is 3.
int ask(const QString &text, int style, int icon, const QString &heading, const QString &subheading)
{
    return Message::ShowMessage(text, style, icon, QString(), 0, 0, heading, subheading, 0, 0, -1, -1);
}

} // namespace

// Builds the controls at their twip positions and wires them to the handlers; no captions or rows
// are filled until Form_Load runs.
frmOpen::frmOpen(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmOpen"_s);
    setWindowTitle(u"Open Database"_s);
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(twipsToPixelsRect(120, 120, 6600, 3900));
    Label1 = new QLabel(u"Double click on the database to load:"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(twipsToPixelsRect(240, 210, 3900, 255));
    Label2 = new QLabel(u"View:"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(twipsToPixelsRect(4200, 210, 720, 255));
    cmbView = new QComboBox(this);
    cmbView->setObjectName(u"cmbView"_s);
    cmbView->setEditable(true);
    cmbView->setInsertPolicy(QComboBox::NoInsert);
    cmbView->setGeometry(twipsToPixelsRect(4980, 180, 1620, 315));
    ListView1 = new DatabaseListView(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setGeometry(twipsToPixelsRect(240, 600, 6360, 3300));
    cmdOK = button(this, u"cmdOK"_s, 240, 4170);
    cmdRemove = button(this, u"cmdRemove"_s, 3600, 4170);
    cmdOther = button(this, u"cmdOther"_s, 240, 4680);
    cmdCancel = button(this, u"cmdCancel"_s, 3600, 4680);

    connect(cmbView, &QComboBox::activated, this, [this] { cmbView_Click(); });
    // The combo is editable, so typed text also switches the view, but only when it matches a view
    // name exactly.
    connect(cmbView, &QComboBox::editTextChanged, this, [this] { cmbView_Change(); });
    connect(ListView1, &DatabaseListView::doubleClicked, this, [this] { ListView1_DblClick(); });
    connect(ListView1, &DatabaseListView::keyPressed, this, [this](int key) { ListView1_KeyPress(key); });
    connect(cmdOK, &StyleButton::Click, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &StyleButton::Click, this, [this] { cmdCancel_Click(); });
    connect(cmdRemove, &StyleButton::Click, this, [this] { cmdRemove_Click(); });
    connect(cmdOther, &StyleButton::Click, this, [this] { cmdOther_Click(); });
}

frmOpen::FileChooser &frmOpen::openFileChooser()
{
    // A function-local static, so a test can assign another chooser before the button is pressed;
    // the default gives "" when the dialog is cancelled.
    static FileChooser chooser = [](QWidget *parent, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
    };
    return chooser;
}

void frmOpen::Form_Load()
{
    AppState &state = appState();
    const QStringList &text = state.InterfaceText;
    windows::makeTopmost(this);
    // Any tip already on the list is removed first, so loading the chooser again does not leave an
    // older tip behind.
    modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(ListView1));
    setWindowTitle(chooserCaption());
    if (state.ShowToolTips)
        modBalloon::ShowBalloonTip(ListView1, QString(text.value(188)).replace(u':', u'.'), modBalloon::kBalloonStyle,
            false, windowTitle(), 1);
    // Cleared on each load so that a cancel from an earlier showing does not carry over.
    state.OpenDialogCancelled = false;
    Label1->setText(text.value(188));
    Label2->setText(text.value(87) + u":"_s);
    cmdRemove->setCaption(u"      "_s + text.value(242));
    cmdOK->setCaption(u"      "_s + text.value(105));
    cmdCancel->setCaption(text.value(91));
    cmdOther->setCaption(u"   "_s + text.value(228));

    // Clearing and refilling the combo would emit editTextChanged and reach applyView mid-fill;
    // the blocker holds until Form_Load returns, covering fillList too.
    const QSignalBlocker quiet(cmbView);
    cmbView->clear();
    cmbView->addItems(viewNames());
    const QStringList unlisted = fillList();
    ApplyColourScheme(this);
    // Said over the chooser once it shows, so that the chooser is the active
    // window again when the box is answered.
    if (!unlisted.isEmpty())
        QTimer::singleShot(0, this, [this, unlisted] { sayNotListed(unlisted); });
}

// Each fill restores the Small Icons view, empties the list and rebuilds it; the sample row, when
// present, always comes last.
QStringList frmOpen::fillList()
{
    {
        // Blocked so that setting the index does not re-enter applyView; the view is set directly
        // just below.
        const QSignalBlocker quiet(cmbView);
        cmbView->setCurrentIndex(2);
        cmbView->setEditText(viewNames().at(2));
    }
    ListView1->setView(DatabaseListView::View::SmallIcons);
    ListView1->clearRows();

    const QString home = folders::programFolder();
    const auto roots = dblisting::databaseRoots(appState().DatabasesFolder, home);
    const dblisting::DatabaseListing listing = dblisting::listDatabases(roots);
    for (const dblisting::ListedDatabase &db : listing.databases) {
        // The root is kept as an int in the row so the double-click and remove handlers can
        // compare it with kSampleRoot.
        const int root = int(db.root);
        // What could not be looked at is left blank, and said.
        QStandardItem *row = ListView1->addRow(db.name, rootIcon(root),
            { db.changed.isValid() ? vb::GeneralDate(vb::ToOleDate(db.changed)) : QString(),
                db.documents >= 0 ? QString::number(db.documents) : QString() });
        // Both roles are read back by ListView1_DblClick and cmdRemove_Click; the row text alone
        // is not enough to find the file.
        row->setData(root, kRootRole);
        row->setData(db.dtaPath, kPathRole);
    }
    // Added only when the sample exists under the program folder; its path comes from the same
    // folder.
    if (dblisting::sampleAvailable(home)) {
        QStandardItem *row = ListView1->addRow(u"Sample Database"_s, rootIcon(1));
        row->setData(kSampleRoot, kRootRole);
        row->setData(dblisting::samplePath(home), kPathRole);
    }
    return listing.failures;
}

// The answer is ignored: the box has style 4 and only informs.
void frmOpen::sayNotListed(const QStringList &failures)
{
    // A folder that cannot be looked at may hold databases: the user is told
    // why they are not listed, rather than shown a list without them.
    if (!failures.isEmpty())
        ask(u"Some databases cannot be listed:\r\n"_s + failures.join(u"\r\n"_s), 4, 3, u"Open Database"_s,
            u"Databases Not Listed"_s);
}

void frmOpen::applyView(int index)
{
    // findText gives -1 when typed text matches no name, for example "Smal", and the view is then
    // left as it was.
    if (index >= 0 && index < viewNames().size())
        ListView1->setView(DatabaseListView::View(index));
}

void frmOpen::cmbView_Change()
{
    // The match is exact and case-sensitive, so "icons" does not select "Icons".
    applyView(cmbView->findText(cmbView->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void frmOpen::cmbView_Click()
{
    applyView(cmbView->currentIndex());
}

void frmOpen::ListView1_DblClick()
{
    // With nothing selected, OK, Enter and double-click do nothing and the chooser stays open.
    const int selected = ListView1->selectedRow();
    if (selected < 0)
        return;
    const QStandardItem *row = ListView1->row(selected);
    const QString path = row->data(kPathRole).toString();
    if (row->data(kRootRole).toInt() != kSampleRoot && dblisting::partsMissing(path)) {
        // The message box lets events run, so the chooser may be closed while it is open; the
        // QPointer turns that into a return instead of a use of a deleted window.
        QPointer<frmOpen> self(this);
        const int answer = ask(u"Some parts of this database are missing, Continue loading?"_s, 7, 2,
            u"Load Database"_s, u"Missing Parts"_s);
        if (!self || answer != 3)
            return;
    }
    AppState &state = appState();
    // The path is written before OpenDialogDone, because the waiting open operation reads it once
    // the flag is true.
    state.LoadedDatabasePath = path;
    state.OpenDialogDone = true;
    unloadSelf();
}

void frmOpen::cmdOK_Click()
{
    ListView1_DblClick();
}

void frmOpen::ListView1_KeyPress(int KeyAscii)
{
    // 13 is the carriage return, so Enter in the list acts as OK.
    if (KeyAscii == 13)
        cmdOK_Click();
}

void frmOpen::cmdOther_Click()
{
    AppState &state = appState();
    // The main window's dialog settings are used when it exists, so InitDir and FileName stay on
    // it after this call; otherwise a local object takes them and is dropped.
    frmMain *main = windows::find<frmMain>();
    CommonDialog settings;
    CommonDialog &dialog = main ? main->CommonDialog1 : settings;
    dialog.InitDir = state.DatabasesFolder;
    dialog.Filter = u"Database Files (*.dta)|*.dta"_s;
    dialog.Flags = 0x1000;
    dialog.CancelError = true;
    // The dialog belongs to the chooser, so it stands above it though the chooser stays on top.
    QPointer<frmOpen> self(this);
    const QString chosen = openFileChooser()(this, dialog.InitDir, u"Database Files (*.dta *.DTA)"_s);
    // Cancelling the file dialog, or the chooser going away while it was open, leaves everything
    // unchanged.
    if (!self || chosen.isEmpty())
        return;
    dialog.FileName = chosen;
    // The extension is upper-cased, so "a.Dta" is accepted; any other file gets a notice and the
    // chooser stays open.
    if (vb::UCase(mdlStrings::GetExtension(chosen)) != u"DTA") {
        ask(u"Unknown format."_s, 4, 3, u"Open Database"_s, u"Load Other"_s);
        return;
    }
    state.LoadedDatabasePath = chosen;
    state.OpenDialogDone = true;
    unloadSelf();
}

void frmOpen::cmdRemove_Click()
{
    const int selected = ListView1->selectedRow();
    if (selected < 0)
        return;
    const QStandardItem *row = ListView1->row(selected);
    // The sample can never be removed; the button silently does nothing on its row.
    if (row->data(kRootRole).toInt() == kSampleRoot)
        return;
    const QString name = row->text();
    const QString path = row->data(kPathRole).toString();
    QPointer<frmOpen> self(this);
    const int answer = ask(u"Are you sure you wish to remove the database: \r\n"_s + name + u" ?"_s, 7, 4,
        u"Open Database"_s, u"Delete Database"_s);
    if (!self || answer != 3)
        return;
    // The database currently loaded is refused before any file is touched.
    if (dbremoval::sameDatabase(appState().LoadedDatabasePath, path)) {
        ask(u"Cant't remove database, currently in use."_s, 4, 0, u"Remove Database"_s, u"Database In Use"_s);
        return;
    }
    // A partial failure is reported, but the list is still refilled, since some files may already
    // be gone.
    if (const Status removed = dbremoval::removeDatabase(path); !removed.isOk()) {
        ask(u"Some files of the database could not be removed.\r\n"_s + removed.message(), 4, 3, u"Remove Database"_s,
            u"Delete Database"_s);
        if (!self)
            return;
    }
    // Refilled after every removal attempt; sayNotListed comes last because its box lets events
    // run.
    sayNotListed(fillList());
}

void frmOpen::cmdCancel_Click()
{
    AppState &state = appState();
    // Both flags are set, so the waiting open operation ends and knows nothing was chosen.
    state.OpenDialogCancelled = true;
    state.OpenDialogDone = true;
    unloadSelf();
}

void frmOpen::unloadSelf()
{
    // Set before the unload, because unloading sends the closeEvent that reads it.
    m_unloadingSelf = true;
    windows::unload(this);
}

void frmOpen::keyPressEvent(QKeyEvent *event)
{
    // Escape answers as the cancel button does, as in every dialog of the desktop.
    if (event->key() == Qt::Key_Escape) {
        // Escape sets the same flags as Cancel and unloads the chooser.
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmOpen::closeEvent(QCloseEvent *event)
{
    AppState &state = appState();
    // Done is always set, so the waiting operation also ends when the title bar's close box is
    // used; such a close counts as a cancel.
    state.OpenDialogDone = true;
    if (!m_unloadingSelf)
        state.OpenDialogCancelled = true;
    QWidget::closeEvent(event);
}

} // namespace qiv
