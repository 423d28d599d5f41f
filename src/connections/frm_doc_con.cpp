// The documents-connections window: two document boxes, the result list, and the run over the two documents.
#include "connections/frm_doc_con.h"

#include "connections/document_connections.h"
#include "connections/help_tip.h"
#include "controls/frm_tip.h"
#include "controls/placed_control.h"
#include "controls/skin_button.h"
#include "controls/twips.h"
#include "controls/typed_text_box.h"
#include "database/app_state.h"
#include "shell/dialog_wait.h"
#include "shell/form_load.h"
#include "shell/main_menu_state.h"
#include "shell/main_window.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// The window's fixed size in twips, turned into pixels in the constructor.
constexpr int kWidthTwips = 7800;
constexpr int kHeightTwips = 5880;

// Every button of this window is 375 twips tall and of type 3; only the left, top and width vary.
SkinButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    auto *b = placeControl(parent, new SkinButton(caption), name, left, top, width, 375);
    b->setButtonType(3);
    return b;
}

// A frame of the second button control behind a box: 50 twips round it on every side.
SkinButton *frameAround(QWidget *parent, const QString &name, QWidget *box)
{
    // The box's geometry is read at call time, so the box must already be placed; the constructor
    // creates each frame after its box.
    const QRect r = box->geometry();
    auto *frame = new SkinButton(parent);
    frame->setObjectName(name);
    frame->setButtonType(3);
    frame->setFocusPolicy(Qt::NoFocus);
    // Without focus and mouse events, the frame's 50-twip rim takes no clicks or keyboard focus
    // away from the box.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(frameRectAround(r));
    // Lowered beneath its siblings, so the box is drawn over the frame's middle.
    frame->lower();
    return frame;
}

QComboBox *documentBox(QWidget *parent, const QString &name, int top)
{
    auto *box = placeControl(parent, new QComboBox, name, 240, top, 6600, 315);
    makeTypedTextBox(box);
    // Text typed and confirmed is not added to the list; browseFor adds browsed paths itself.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    return box;
}

} // namespace

frmDocCon::frmDocCon(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmDocCon"_s);
    setWindowTitle(u"Documents Connections"_s);
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));
    // Tracking makes mouseMoveEvent fire with no button held, so moving the pointer closes an open
    // help tip.
    setMouseTracking(true);

    Label1 = placeControl(this, new QLabel(u"Document 1:"_s), u"Label1"_s, 240, 240, 3000, 255);
    cmbDoc1 = documentBox(this, u"cmbDoc1"_s, 540);
    cmdPath1 = button(this, u"cmdPath1"_s, u"..."_s, 6990, 510, 570);
    Label2 = placeControl(this, new QLabel(u"Document 2:"_s), u"Label2"_s, 240, 1020, 3000, 255);
    cmbDoc2 = documentBox(this, u"cmbDoc2"_s, 1320);
    cmdPath2 = button(this, u"cmdPath2"_s, u"..."_s, 6990, 1290, 570);
    Label3 = placeControl(this, new QLabel(u"Connections Found:"_s), u"Label3"_s, 240, 1800, 3000, 255);
    List1 = placeControl(this, new QListWidget, u"List1"_s, 240, 2100, 7320, 2880);
    cmdWhat = button(this, u"cmdWhat"_s, u"?"_s, 240, 5250, 375);
    cmdGo = button(this, u"cmdGo"_s, u"Start"_s, 3240, 5250, 1335);
    cmdClear = button(this, u"cmdClear"_s, u"Clear"_s, 4725, 5250, 1335);
    cmdClose = button(this, u"cmdClose"_s, u"Close"_s, 6210, 5250, 1335);
    // Frames come after their boxes because frameAround reads each box's geometry.
    txtBorder = frameAround(this, u"txtBorder"_s, cmbDoc1);
    txtBorder2 = frameAround(this, u"txtBorder2"_s, cmbDoc2);
    txtBorder3 = frameAround(this, u"txtBorder3"_s, List1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // A single shot one second after Form_Load starts it, so the window is shown before the slow
    // document listing begins.
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(cmdGo, &SkinButton::Click, this, [this] { cmdGo_Click(); });
    connect(cmdClear, &SkinButton::Click, this, [this] { cmdClear_Click(); });
    connect(cmdClose, &SkinButton::Click, this, [this] { cmdClose_Click(); });
    connect(cmdPath1, &SkinButton::Click, this, [this] { cmdPath1_Click(); });
    connect(cmdPath2, &SkinButton::Click, this, [this] { cmdPath2_Click(); });
    connect(cmdWhat, &SkinButton::Click, this, [this] { cmdWhat_Click(); });
}

void frmDocCon::Form_Load()
{
    // Each entry pairs an object name with a text number whose text becomes that control's
    // caption.
    formLoad::setCaptions(this,
        { { {}, 133 }, { u"Label1"_s, 134 }, { u"Label2"_s, 135 }, { u"Label3"_s, 136 }, { u"cmdGo"_s, 78 },
            { u"cmdClear"_s, 94 }, { u"cmdClose"_s, 75 } });
    formLoad::applyScheme(this);
    Timer1->start();
}

void frmDocCon::Timer1_Timer()
{
    Timer1->stop();
    // The title says the window is busy while DocumentPaths reads the database.
    setWindowTitle(u"Wait - Loading Documents"_s);
    const QString &db = appState().LoadedDatabasePath;
    if (db.isEmpty()) {
        // The message lets events run: the window may be closed meanwhile.
        const QPointer<frmDocCon> alive(this);
        Message::ShowMessage(u"Please load database. "_s, 4, 3, {}, 0, 0, u"Database"_s, u"No Database Loaded"_s);
        windows::unload(alive);
        return;
    }
    const Result<QStringList> paths = connections::DocumentPaths(db);
    // Part of the documents would pass for all of them: the window says why and goes.
    if (!paths) {
        formLoad::refuseUnreadable(this, paths.status());
        return;
    }
    // Both boxes get the same list of database documents.
    cmbDoc1->addItems(paths.value());
    cmbDoc2->addItems(paths.value());
    // The boxes start empty: picking is the user's.
    cmbDoc1->setCurrentIndex(-1);
    cmbDoc2->setCurrentIndex(-1);
    // Restores the normal title, in Hebrew when the interface is Hebrew.
    setWindowTitle(windows::hebrewInterface() ? u"קשרים בין מסמכים"_s : u"Documents Connections"_s);
}

// Runs the document connection job over the two boxes' current text and fills List1 with its
// lines, reporting read errors after the list is filled.
void frmDocCon::cmdGo_Click()
{
    connections::WindowRun::Scope run(m_run);
    if (!run)
        return;
    // These controls stay disabled for the whole run, so the documents and the list cannot change
    // under the job; they are enabled again only when the run ends without a stop.
    const QList<QWidget *> busy = { cmdGo, cmdClear, cmdClose, List1, cmbDoc1, cmbDoc2 };
    for (QWidget *w : busy)
        w->setEnabled(false);
    List1->clear();

    // currentText is whatever the box shows, picked from the list, typed or browsed.
    DocumentConnectionJob job(cmbDoc1->currentText(), cmbDoc2->currentText(), appState());
    // The job gets the same keepGoing test for its own waits, so a stop also reaches it between
    // steps.
    job.setKeepWaiting([this] { return m_run.keepGoing(); });
    while (job.step()) {
        if (!m_run.keepGoing()) {
            job.stop();
            return;
        }
    }
    // After a stop, neither the list nor the controls are touched again.
    if (m_run.stopRequested())
        return;
    List1->addItems(job.lines());
    for (QWidget *w : busy)
        w->setEnabled(true);
    // A database or a document that cannot be read is said, never shown as
    // no connection.
    if (!job.status())
        Message::ShowDatabaseError(job.status(), 1);
    else if (!job.unread())
        Message::ShowUnreadDocument(job.unreadDocument(), job.unread(), 1);
}

// Fills one document box from a file dialog, starting in the main window's InitDir. The main
// window's CommonDialog1 file name and filter are updated to match.
void frmDocCon::browseFor(QComboBox *box)
{
    const QString filter = u"All Supported Types (*.txt *.doc *.htm *.html)"_s;
    // The dialog lets events run: this window and the main one may go meanwhile.
    const QPointer<frmMain> main = qobject_cast<frmMain *>(windows::mainWindow());
    windows::OwnedDialog<QFileDialog> dialog(this, QString(), main ? main->CommonDialog1.InitDir : QString(), filter);
    dialog->setObjectName(u"CommonDialog1"_s);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Only while the main window still exists; the guarded pointer becomes null if it went while
    // this code ran.
    if (main) {
        main->CommonDialog1.FileName.clear();
        main->CommonDialog1.Filter = filter;
        main->CommonDialog1.CancelError = true;
    }
    // Cancelling ends the command quietly; a dialog still there to be read
    // has this window, its parent, still there.
    if (!dialog.exec() || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    if (main)
        main->CommonDialog1.FileName = path;
    // AnyFile mode accepts names of files that do not exist, so existence is checked here before
    // the path is taken.
    if (!QFileInfo(path).isFile()) {
        Message::ShowMessage(u"File does not exist. "_s, 4, 0, {}, 0, 0, u"File Error"_s, u"File not exist"_s);
        return;
    }
    // The path is added even if the list already holds it, then shown as the box's text.
    box->addItem(path);
    box->setEditText(path);
}

void frmDocCon::cmdPath1_Click()
{
    browseFor(cmbDoc1);
}

void frmDocCon::cmdPath2_Click()
{
    browseFor(cmbDoc2);
}

// Only the text of both boxes is emptied; their lists of documents stay loaded.
void frmDocCon::cmdClear_Click()
{
    List1->clear();
    cmbDoc1->setEditText(QString());
    cmbDoc2->setEditText(QString());
}

void frmDocCon::cmdClose_Click()
{
    windows::unload(this);
}

// Opens the help balloon under the help button; the balloon stays until mouseMoveEvent unloads it.
void frmDocCon::cmdWhat_Click()
{
    connections::showHelpTip(cmdWhat, u"Documents Connections"_s,
        u"This feature is using the knowledge trained in the database creation process to find connecting "
        u"documents between ANY two documents."_s);
}

// A move over the window's own area closes any open help tip before the usual handling.
void frmDocCon::mouseMoveEvent(QMouseEvent *event)
{
    windows::unload<frmTip>();
    QWidget::mouseMoveEvent(event);
}

void frmDocCon::closeEvent(QCloseEvent *event)
{
    // When deferClose returns true, the base handler is skipped and the window is not closed here.
    if (!m_run.deferClose(event))
        QWidget::closeEvent(event);
}

} // namespace qiv
