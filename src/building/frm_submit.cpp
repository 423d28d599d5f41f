// The submit window: its entry list, the file-type choice, and the submit with its progress and stop.
#include "building/frm_submit.h"

#include "building/choose_folder.h"
#include "building/frm_patterns.h"
#include "building/submit_documents.h"
#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "shell/form_load.h"
#include "shell/main_controls.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "text_engine/string_helpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

using formLoad::text;

// The part before the bar is the text shown in the dialog; the part after lists the patterns,
// separated by semicolons.
const QString kAddFileFilter = u"All Supported Types (*.txt,*.doc,*.htm,*.html,*.jpg,*.bmp,*.gif,*.mp3,*.wav,*.mpg)|"
                               u"*.txt;*.doc;*.htm;*.html;*.jpg;*.bmp;*.gif;*.mp3;*.wav;*.mpg"_s;

} // namespace

frmSubmit::frmSubmit(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // The English captions set below are replaced by interface text in Form_Load.
    setObjectName(u"frmSubmit"_s);
    // The main window's commands are off while it is open.
    windows::ownByMainWindow(this);
    setWindowTitle(u"Submit New Documents"_s);
    setFixedSize(twipsToPixelsSize(8400, 5940));
    fraDocuments = makeControl<QGroupBox>(this, u"fraDocuments"_s, 120, 120, 8160, 3480);
    fraDocuments->setTitle(u"Documents"_s);
    ListView1 = makeControl<QTreeWidget>(fraDocuments, u"ListView1"_s, 120, 300, 5880, 3060);
    ListView1->setHeaderLabels({ u"Path"_s, u"Size"_s, u"Type"_s });
    ListView1->setRootIsDecorated(false);
    // Only the path and size columns get a width; the type column takes what remains, since the
    // header stretches its last section.
    ListView1->header()->resizeSection(0, twipsToPixels(3900));
    ListView1->header()->resizeSection(1, twipsToPixels(1200));
    cmdAddFile = makeCaptionButton(fraDocuments, u"cmdAddFile"_s, u" Add File"_s, 6120, 300, 1920);
    cmdAddFolder = makeCaptionButton(fraDocuments, u"cmdAddFolder"_s, u"     Add Folder"_s, 6120, 780, 1920);
    cmdRemove = makeCaptionButton(fraDocuments, u"cmdRemove"_s, u"   Remove Selected"_s, 6120, 1260, 1920);
    cmdPatterns = makeCaptionButton(fraDocuments, u"cmdPatterns"_s, u"File Patterns..."_s, 6120, 1740, 1920);
    fraProgress = makeControl<QGroupBox>(this, u"fraProgress"_s, 120, 3720, 8160, 1500);
    fraProgress->setTitle(u"Progress"_s);
    ProgressBar1 = makeControl<BlockProgressBar>(fraProgress, u"ProgressBar1"_s, 120, 330, 7920, 375);
    lblAna = makeControl<QLabel>(fraProgress, u"lblAna"_s, 120, 810, 7920, 255);
    lblProgress = makeControl<QLabel>(fraProgress, u"lblProgress"_s, 120, 1110, 7920, 255);
    cmdSubmit = makeCaptionButton(this, u"cmdSubmit"_s, u" Submit"_s, 3720, 5400, 1440);
    cmdStop = makeCaptionButton(this, u"cmdStop"_s, u"Stop"_s, 5280, 5400, 1440);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 6840, 5400, 1440);
    // Hidden and tiny: cmdSubmit_Click fills it with the expanded documents of one submit, in
    // order.
    lstFiles = makeControl<QListWidget>(this, u"lstFiles"_s, 0, 0, 15, 15);
    lstFiles->hide();
    // With this window as context, each connection ends when the window is deleted.
    connect(cmdAddFile, &StyleButton::Click, this, [this] { cmdAddFile_Click(); });
    connect(cmdAddFolder, &StyleButton::Click, this, [this] { cmdAddFolder_Click(); });
    connect(cmdRemove, &StyleButton::Click, this, [this] { cmdRemove_Click(); });
    connect(cmdPatterns, &StyleButton::Click, this, [this] { cmdPatterns_Click(); });
    connect(cmdSubmit, &StyleButton::Click, this, [this] { cmdSubmit_Click(); });
    connect(cmdStop, &StyleButton::Click, this, [this] { cmdStop_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
}

void frmSubmit::Form_Load()
{
    // Appending needs the loaded database; the caller switches the main
    // window's commands on again when the window refuses.
    if (formLoad::refuseWithoutDatabase(this))
        return;
    // Each text(n) is one entry of the interface text; the leading spaces match the constructor's
    // captions.
    setWindowTitle(text(122));
    fraProgress->setTitle(text(302));
    lblAna->setText(text(143));
    lblProgress->setText(text(142));
    cmdAddFile->setCaption(u" "_s + text(240));
    cmdAddFolder->setCaption(u"     "_s + text(241));
    cmdRemove->setCaption(u"   "_s + text(242));
    cmdPatterns->setCaption(text(243) + u"..."_s);
    cmdSubmit->setCaption(u" "_s + text(126));
    cmdStop->setCaption(text(77));
    cmdClose->setCaption(text(75));
    // A stop left over from an earlier submit would otherwise halt the first document of the next
    // one.
    appState().SubmitStop = false;
    cmdSubmit->setEnabled(true);
    cmdStop->setEnabled(false);
    // Remove stays off until addEntry puts an entry in the list.
    cmdRemove->setEnabled(false);
    // Topmost once, before it is shown: changing the flag later would hide
    // and show the window again at every activation.
    windows::makeTopmost(this);
}

void frmSubmit::Form_Activate()
{
    // The scheme is applied again at every activation, not once at load.
    ApplyColourScheme(this, SchemeMoment::Activation);
}

bool frmSubmit::event(QEvent *event)
{
    // Activation is handed to Form_Activate before the base class handles the event, which still
    // happens for every event.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmSubmit::addEntry(const QString &text, const QString &size, const QString &type)
{
    // An item built with the tree as parent is appended as a top-level row and owned by the tree.
    new QTreeWidgetItem(ListView1, { text, size, type });
    // This is where Remove comes back on; cmdRemove_Click turns it off once the list is empty.
    cmdRemove->setEnabled(true);
}

void frmSubmit::cmdAddFile_Click()
{
    // The file dialog runs its own event loop, so the window may be gone when it returns.
    QPointer<frmSubmit> self(this);
    const std::optional<QString> chosen
        = building::platformDialogs().openFile(this, text(240), QString(), kAddFileFilter);
    // An empty optional means the dialog was cancelled.
    if (!chosen || !self)
        return;
    const QFileInfo file(*chosen);
    // isFile is false both for a missing path and for a folder.
    if (!file.isFile()) {
        Message::ShowMessage(u"File not found, try loading another file. "_s, 4, 3, QString(), 0, 0, u"New Path"_s,
            u"File Does Not Exist"_s, -1, 1);
        return;
    }
    // A 2048-byte file is listed as "2048 Bytes" of type "File".
    addEntry(*chosen, QString::number(file.size()) + u" Bytes"_s, u"File"_s);
}

void frmSubmit::cmdAddFolder_Click()
{
    // The folder chooser is a window of its own: this one steps out of the
    // topmost layer so that it cannot cover the chooser.
    windows::makeTopmost(this, false);
    QPointer<frmSubmit> alive(this);
    const QString folder = mdlChooseFolder::ChooseFolder();
    if (!alive)
        return;
    // An empty result means no folder was chosen. The pattern "*.*" is joined straight onto the
    // folder text, with no separator added.
    if (!folder.isEmpty())
        addEntry(folder + u"*.*"_s, QString(), u"Folder"_s);
    // Reached only when the window survived the chooser; topmost is restored then.
    windows::makeTopmost(this);
}

void frmSubmit::cmdRemove_Click()
{
    QTreeWidgetItem *selected = ListView1->currentItem();
    // The current item may have lost its selection, for instance after a click elsewhere; only an
    // item that is both current and selected is removed.
    if (!selected || !selected->isSelected())
        return;
    delete selected;
    if (ListView1->topLevelItemCount() == 0)
        cmdRemove->setEnabled(false);
}

void frmSubmit::cmdPatterns_Click()
{
    // Submit stays off while frmPatterns::choose runs, so no submit can start until the choice
    // returns.
    cmdSubmit->setEnabled(false);
    QPointer<frmSubmit> alive(this);
    frmPatterns::choose(false);
    if (alive)
        cmdSubmit->setEnabled(true);
}

QStringList frmSubmit::entries() const
{
    QStringList out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        out.append(ListView1->topLevelItem(i)->text(0));
    return out;
}

void frmSubmit::cmdStop_Click()
{
    // Stop only raises the flag; the submit loop checks it before each document.
    appState().SubmitStop = true;
}

void frmSubmit::cmdClose_Click()
{
    appState().SubmitStop = true;
    windows::unload(this);
}

void frmSubmit::closeEvent(QCloseEvent *event)
{
    // The flag is raised even when nothing runs; Form_QueryUnload raises it again.
    appState().SubmitStop = true;
    if (m_submitting) {
        // The document being appended finishes first; the submit then stops
        // and the window goes.
        m_closeAsked = true;
        // The ignored close keeps the window open; cmdSubmit_Click unloads it once the submit has
        // stopped and m_closeAsked is set.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    Form_QueryUnload();
}

// Deleted with its owner, the window never saw its close: the main window's
// commands come back all the same.
frmSubmit::~frmSubmit()
{
    // m_unloaded is set by Form_QueryUnload, so the main window's commands are switched on only
    // once.
    if (!m_unloaded)
        mainMdl::EnableMainControls();
}

void frmSubmit::Form_QueryUnload()
{
    m_unloaded = true;
    mainMdl::EnableMainControls();
    appState().SubmitStop = true;
    // Only when UseMode is not "A" is the return window shown.
    if (appState().UseMode != u"A")
        building::showReturnWindow(u"frmIntegratorExist"_s);
}

void frmSubmit::stopPath(qint64 submitted)
{
    // The message box lets events run, so the window may be gone after it.
    QPointer<frmSubmit> self(this);
    Message::ShowMessage(u"Submit operation stopped!\r\n\r\nNote that "_s + QString::number(submitted)
            + u" files have been already submitted."_s,
        4, 2, u"Qiv V3"_s, 0, 0, u"Submit"_s, u"Operation Stopped"_s);
    if (!self)
        return;
    // The labels go back to the texts Form_Load gave them, ready for another submit.
    lblAna->setText(text(143));
    lblProgress->setText(text(142));
    cmdStop->setEnabled(false);
    cmdSubmit->setEnabled(true);
}

} // namespace qiv
