// The path dialog.
#include "maintenance/frm_new_path.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/path_edit.h"
#include "maintenance/window_parts.h"
#include "shell/dialog_wait.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace qiv {

using namespace maintenance;

namespace {

// Builds a one-line text box with the given object name, placed in twips at the given left, top
// and width, with a fixed height of 315 twips.
QLineEdit *addBox(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    placeTwips(box, left, top, width, 315);
    return box;
}

} // namespace

// Builds a tool window with 6600 by 2400 twips of client area and lays out its controls at fixed
// twip positions. Captions other than the browse button's "..." are set later, in Form_Load.
frmNewPath::frmNewPath(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmNewPath"));
    setClientTwips(this, 6600, 2400);
    Label1 = addLabel(this, "Label1", 240, 180, 3000, 255);
    txtOld = addBox(this, "txtOld", 240, 480, 6120);
    Label2 = addLabel(this, "Label2", 240, 960, 3000, 255);
    txtNew = addBox(this, "txtNew", 240, 1260, 5580);
    cmdPath = addStyleButton(this, "cmdPath", 5940, 1230, 420, 375);
    cmdPath->setCaption(QStringLiteral("..."));
    cmdOK = addStyleButton(this, "cmdOK", 3360, 1800, 1455, 435);
    cmdClose = addStyleButton(this, "cmdClose", 4905, 1800, 1455, 435);
    // Both borders start at the origin. Form_Load moves each one behind its text box with
    // frameBehind.
    txtBorder = addStyleButton(this, "txtBorder", 0, 0, 300, 300);
    txtBorder2 = addStyleButton(this, "txtBorder2", 0, 0, 300, 300);

    connect(cmdOK, &StyleButton::Click, this, &frmNewPath::cmdOK_Click);
    connect(cmdPath, &StyleButton::Click, this, &frmNewPath::cmdPath_Click);
    connect(cmdClose, &StyleButton::Click, this, &frmNewPath::cmdClose_Click);
}

// Sets the caption and labels from the numbered form texts, then applies the colour scheme, then
// places the two borders behind the boxes.
void frmNewPath::Form_Load()
{
    setWindowTitle(formLoad::text(127));
    Label1->setText(formLoad::text(128));
    Label2->setText(formLoad::text(129));
    cmdOK->setCaption(formLoad::text(76));
    cmdClose->setCaption(formLoad::text(75));
    ApplyColourScheme(this);
    frameBehind(txtBorder, txtOld);
    frameBehind(txtBorder2, txtNew);
}

void frmNewPath::cmdOK_Click()
{
    // The loaded database path is read at the moment OK is pressed. With no database loaded, the
    // note is shown and nothing is changed.
    const QString db = appState().LoadedDatabasePath;
    if (db.isEmpty()) {
        tell(Note::NoDatabaseEnglish);
        return;
    }
    // ChangePath is checked against the identity the path was listed from. A failure shows
    // DatabaseChanged when the dialog came from the results list and ListChanged otherwise, and
    // the window stays open.
    const Result<PathChange> change = ChangePath(db, ListedFrom, txtOld->text(), txtNew->text());
    if (!change) {
        tellNotWritten(change.status(), FromResults ? Note::DatabaseChanged : Note::ListChanged);
        return;
    }
    // The message lets events run: the window may be closed meanwhile.
    const QPointer<frmNewPath> alive(this);
    // EmptyPath and TooLong return with the window still open, so the new path can be corrected.
    // NotFound and Changed show their note and then fall through to close the window.
    switch (change.value().outcome) {
    case PathChange::Outcome::EmptyPath:
        tell(Note::PathEmpty);
        return;
    case PathChange::Outcome::TooLong:
        tell(Note::PathTooLong);
        return;
    case PathChange::Outcome::NotFound:
        tell(Note::PathNotFound);
        break;
    case PathChange::Outcome::Changed:
        tell(Note::PathChanged);
        break;
    }
    // The guarded pointer is null if the window was destroyed while the note was up.
    windows::unload(alive);
}

void frmNewPath::cmdPath_Click()
{
    // Uses a non-native open dialog in AnyFile mode, so a name can be typed that matches no file.
    // That case is rejected further down.
    windows::OwnedDialog<QFileDialog> dialog(this);
    dialog->setObjectName(QStringLiteral("CommonDialog1"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("All Supported Types (*.txt *.doc)"));
    // Starts in the folder of the trimmed new path when that folder exists. For example,
    // "C:/docs/a.txt" opens in C:/docs.
    const QFileInfo current(txtNew->text().trimmed());
    if (current.dir().exists())
        dialog->setDirectory(current.dir());
    // A dialog still there to be read has its window (its parent) still there.
    if (!dialog.exec())
        return;
    // A dialog accepted with no selection leaves the box as it was.
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return;
    const QFileInfo file(files.first());
    // Because AnyFile mode lets a missing name through, that case is caught here: the note is
    // shown and txtNew is left unchanged.
    if (!file.isFile()) {
        tell(Note::FileNotFound);
        return;
    }
    // Only the box changes here. Nothing is stored until OK is pressed.
    txtNew->setText(file.absoluteFilePath());
}

void frmNewPath::cmdClose_Click()
{
    // Closing without OK leaves the stored path untouched.
    windows::unload(this);
}

} // namespace qiv
