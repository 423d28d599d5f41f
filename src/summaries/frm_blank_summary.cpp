// The blank summary window: the source (a file or the clipboard), the subject, and the summarise command.
#include "summaries/frm_blank_summary.h"

#include "controls/colour_scheme_block.h"
#include "controls/mod_balloon.h"
#include "controls/placed_control.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "database/document_text.h"
#include "database/temp_folder.h"
#include "database/word_document_text.h"
#include "platform/codec.h"
#include "platform/program_folders.h"
#include "platform/random_source.h"
#include "platform/text_file.h"
#include "shell/dialog_wait.h"
#include "shell/window_registry.h"
#include "summaries/frm_summary.h"
#include "summaries/main_window_links.h"
#include "summaries/summary_messages.h"
#include "summaries/summary_text.h"
#include "summaries/toolbar_icons.h"
#include "text_engine/sentences.h"
#include "text_engine/string_helpers.h"
#include "text_engine/summarize.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

// These are the window's size in twips. The controls below are placed in the same unit as x, y,
// width and height.
constexpr int kWidthTwips = 6300;
constexpr int kHeightTwips = 4380;

// The texts of the missing-file and empty-clipboard messages, in the
// interface's language.
void tellMissingFile()
{
    // The language follows summaries::englishTicked, not the interface text that Form_Load loads.
    if (summaries::englishTicked())
        summaries::showMessage(u"File does not exist. "_s, 4, 3, u"Blank Summary"_s, u"File Error"_s);
    else
        summaries::showMessage(u"הקובץ לא קיים. "_s, 4, 3, u"סיכום ישיר"_s, u"שגיאת קו"_s);
}

// A kind the window does not read would give an empty summary without a word.
void tellUnreadableKind()
{
    // This is called only for an existing file whose kind summaries::ReadsKind refuses.
    if (summaries::englishTicked())
        summaries::showMessage(u"The document has no text that Qiv can read: it summarizes .txt, .doc, .htm and "
                               u".html documents."_s,
            4, 3, u"Blank Summary"_s, u"Unknown Document Type"_s);
    else
        summaries::showMessage(u"במסמך אין טקסט ש-Qiv יכול לקרוא: ניתן לסכם מסמכי txt, doc, htm ו-html."_s, 4, 3,
            u"סיכום ישיר"_s, u"סוג מסמך לא מוכר"_s);
}

} // namespace

// The controls start with English captions, which Form_Load replaces with interface text. The
// option buttons get this window as event filter, so Return and Enter on them start a summary.
frmBlankSummary::frmBlankSummary(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmBlankSummary"_s);
    setWindowTitle(u"Blank Summary"_s);
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));

    Label1 = makeControl<QLabel>(this, u"Label1"_s, 240, 120, 5760, 255);
    Label1->setText(u"Choose source for summary below:"_s);
    optFile = makeControl<QRadioButton>(this, u"optFile"_s, 360, 480, 1800, 285);
    optFile->setText(u"Document"_s);
    optFile->setChecked(true);
    optFile->setAutoFillBackground(true);
    optClipboard = makeControl<QRadioButton>(this, u"optClipboard"_s, 2400, 480, 1800, 285);
    optClipboard->setText(u"Clipboard"_s);
    optClipboard->setAutoFillBackground(true);
    lblFilename = makeControl<QLabel>(this, u"lblFilename"_s, 360, 960, 720, 255);
    lblFilename->setText(u"Path:"_s);
    txtPATH = makeControl<QLineEdit>(this, u"txtPATH"_s, 1140, 930, 4260, 315);
    cmdPath = makeCaptionButton(this, u"cmdPath"_s, u"..."_s, 5460, 915, 540);
    Label2 = makeControl<QLabel>(this, u"Label2"_s, 240, 1560, 5760, 255);
    Label2->setText(u"Additional Settings:"_s);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label3 = makeControl<QLabel>(this, u"Label3"_s, 360, 1950, 720, 255);
    Label3->setText(u"Subject:"_s);
    txtSubject = makeControl<QLineEdit>(this, u"txtSubject"_s, 1140, 1920, 4860, 315);
    lblSumm = makeControl<QLabel>(this, u"lblSumm"_s, 240, 2640, 5760, 255);
    lblSumm->setText(u"Summarizing, Please Wait..."_s);
    lblSumm->hide();
    cmdSummarize = makeCaptionButton(this, u"cmdSummarize"_s, u"Summarize"_s, 2520, 3240, 1680);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 4320, 3240, 1680);
    picHelp = makeControl<QLabel>(this, u"picHelp"_s, 240, 3240, 375, 375);
    picHelp->setPixmap(summaries::toolbarIcon(u"help-browser"_s, u'?').pixmap(20, 20));
    picHelp->setAutoFillBackground(true);
    lblHelp = makeControl<QLabel>(this, u"lblHelp"_s, 690, 3300, 1200, 255);
    lblHelp->setText(u"Help"_s);

    // Each signal forwards to the handler of the same name.
    connect(optFile, &QRadioButton::clicked, this, [this] { optFile_Click(); });
    connect(optClipboard, &QRadioButton::clicked, this, [this] { optClipboard_Click(); });
    connect(txtPATH, &QLineEdit::textChanged, this, [this] { txtPATH_Change(); });
    connect(cmdPath, &StyleButton::Click, this, [this] { cmdPath_Click(); });
    connect(cmdSummarize, &StyleButton::Click, this, [this] { cmdSummarize_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
    optFile->installEventFilter(this);
    optClipboard->installEventFilter(this);
}

QString frmBlankSummary::clipboardFile()
{
    // The name is fixed, so each clipboard summary writes over the file of the previous one.
    return mdlDocuments::GetTempFolder() + u"/Temp001.txt"_s;
}

// The chooser is a function-local static returned by reference. Assigning to it changes the
// chooser for every window and every later call.
std::function<QString(QWidget *, const QString &, const QString &)> &frmBlankSummary::openFileChooser()
{
    static std::function<QString(QWidget *, const QString &, const QString &)> chooser
        = [](QWidget *parent, const QString &title, const QString &filter) {
              return QFileDialog::getOpenFileName(parent, title, QString(), filter);
          };
    return chooser;
}

void frmBlankSummary::Form_Load()
{
    const AppState &state = appState();
    const QStringList &text = state.InterfaceText;
    // Summarize starts disabled even though Document is checked. A typed path or choosing
    // Clipboard enables it.
    cmdSummarize->setEnabled(false);
    // The help picture's tip is removed and shown again with the current text whether or not
    // ShowToolTips is set, unlike the four tips below.
    modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(picHelp));
    // QList::value gives an empty string for an index past the end, so a short text list leaves a
    // caption blank.
    lblHelp->setText(text.value(329));
    modBalloon::ShowBalloonTip(picHelp, text.value(343), modBalloon::kBalloonStyle, false, text.value(100), 1);
    setWindowTitle(text.value(100));
    Label1->setText(text.value(292));
    optFile->setText(text.value(101));
    optClipboard->setText(text.value(102));
    lblFilename->setText(text.value(293) + u":"_s);
    Label2->setText(text.value(256));
    Label3->setText(text.value(255) + u":"_s);
    lblSumm->setText(text.value(103));
    cmdSummarize->setCaption(text.value(187));
    cmdClose->setCaption(text.value(75));
    // The scheme is applied before the option button's colour is copied, so the help picture gets
    // the scheme's colour when there is one.
    ApplyColourScheme(this);
    // The help picture takes the option buttons' colour, scheme or not.
    QPalette help = picHelp->palette();
    help.setColor(QPalette::Window, optFile->palette().color(QPalette::Window));
    picHelp->setPalette(help);
    // All four tips are removed first, so a load with ShowToolTips off leaves none of them.
    for (QWidget *c : std::initializer_list<QWidget *> { optClipboard, txtPATH, optFile, txtSubject })
        modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(c));
    if (state.ShowToolTips) {
        const int style = modBalloon::kBalloonStyle;
        modBalloon::ShowBalloonTip(optClipboard, text.value(344), style, false, optClipboard->text(), 1);
        modBalloon::ShowBalloonTip(txtPATH, text.value(345), style, false, text.value(293), 1);
        modBalloon::ShowBalloonTip(optFile, text.value(346), style, false, optFile->text(), 1);
        // This tip's title is fixed text, not interface text.
        modBalloon::ShowBalloonTip(txtSubject, text.value(347), style, false, u"Summary Subject"_s, 1);
    }
}

// Summarize is left as it is; txtPATH_Change sets it from the path when the text changes.
void frmBlankSummary::optFile_Click()
{
    txtPATH->setEnabled(true);
    cmdPath->setEnabled(true);
    lblFilename->setEnabled(true);
}

void frmBlankSummary::optClipboard_Click()
{
    txtPATH->setEnabled(false);
    cmdPath->setEnabled(false);
    lblFilename->setEnabled(false);
    // The clipboard needs no path, so Summarize is enabled at once. An empty clipboard is found
    // only when summarising.
    cmdSummarize->setEnabled(true);
}

void frmBlankSummary::optFile_KeyPress(int keyAscii)
{
    // 13 is the key code eventFilter passes for both Return and Enter.
    if (keyAscii == 13)
        cmdSummarize_Click();
}

void frmBlankSummary::optClipboard_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        cmdSummarize_Click();
}

void frmBlankSummary::txtPATH_Change()
{
    // Only emptiness is checked here; whether the file exists is checked when summarising.
    cmdSummarize->setEnabled(!txtPATH->text().isEmpty());
}

void frmBlankSummary::cmdPath_Click()
{
    // The dialog runs its own event loop, and alive becomes null if the window is deleted
    // meanwhile.
    QPointer<frmBlankSummary> alive(this);
    const QString chosen = openFileChooser()(
        this, u"Select Document To Summarize:"_s, u"All Supported Types (*.txt *.doc *.htm *.html)"_s);
    if (chosen.isEmpty() || !alive)
        return;
    // This message is always in English, unlike tellMissingFile.
    if (!QFileInfo(chosen).isFile()) {
        summaries::showMessage(u"File does not exist. "_s, 4, 3, u"File Error"_s, u"File not exist"_s);
        return;
    }
    // Setting the text emits textChanged, and txtPATH_Change then enables Summarize.
    txtPATH->setText(chosen);
}

void frmBlankSummary::enableInputs(bool enabled)
{
    // The path browse button and the subject field are left as they are.
    for (QWidget *w : std::initializer_list<QWidget *> { txtPATH, optClipboard, optFile, lblFilename })
        w->setEnabled(enabled);
}

void frmBlankSummary::cmdSummarize_Click()
{
    // The button is disabled first, so a second press while the summary is built cannot start
    // another. Every early return below leaves it disabled.
    cmdSummarize->setEnabled(false);
    if (optFile->isChecked())
        summariseFile();
    else
        summariseClipboard();
}

void frmBlankSummary::summariseFile()
{
    AppState &state = appState();
    // Every message box below, and a conversion, lets events run: the window
    // may be closed meanwhile.
    const QPointer<frmBlankSummary> alive(this);
    enableInputs(false);
    // Both flags are cleared before any check, so the paths that return early clear them too.
    state.ChainSummary = false;
    state.CitationMode = false;
    const QString path = txtPATH->text();
    // With an empty path, the message is shown and the window stays with its inputs enabled again.
    if (path.isEmpty()) {
        tellMissingFile();
        if (alive)
            enableInputs(true);
        return;
    }
    if (QFileInfo(path).isFile() && !summaries::ReadsKind(path)) {
        tellUnreadableKind();
        if (alive)
            enableInputs(true);
        return;
    }
    // The source path is recorded before the existence check, so a path that names no file is
    // stored too.
    state.SummarySourcePath = path;
    // A path that is missing, or names a folder, closes the window after the message. unload gets
    // the guarded pointer, because the message box may have let the window close.
    if (!QFileInfo(path).isFile()) {
        tellMissingFile();
        windows::unload(alive);
        return;
    }
    lblSumm->show();
    const QString kind = mdlStrings::GetExtension(path);
    std::optional<Result<QString>> text;
    QString keyword = txtSubject->text();
    // The extension is compared exactly. When no branch matches, text stays empty: a summary
    // window may still open, but no text is set in it.
    if (kind == u"txt")
        text = mainMdl::ReadTextDocument(path);
    else if (kind == u"htm" || kind == u"html")
        text = mainMdl::ReadMarkupDocument(path);
    else if (kind == u"doc") {
        // The conversion takes seconds: the wait shows and the window stays
        // usable meanwhile, so it may be closed before the text comes.
        text = mdlDocuments::ReadWordDocumentText(path, windows::keepWaitingFor(this));
        // If the window was closed or hidden during the conversion, nothing more happens and no
        // summary window opens.
        if (!alive || !isVisible())
            return;
        keyword.clear(); // the subject is not used for word-processor documents
    }
    // A document that cannot be read is said, never summarised as empty; the
    // window stays for another choice.
    if (text && !*text) {
        lblSumm->hide();
        summaries::tellUnreadDocument(path, text->status());
        if (alive)
            enableInputs(true);
        return;
    }
    // windows::load may give null; this window still unloads below.
    frmSummary *summary = windows::load<frmSummary>();
    if (summary && text) {
        // SummaryBuilding is set only for the duration of the summarising call.
        state.SummaryBuilding = true;
        summary->setTextPlain(mdlStrings::NormalizePunctuation(
            Summarize::SummarizeText(text->value(), 10, keyword, QString(), true, state, programRandom())));
        state.SummaryBuilding = false;
    }
    if (summary)
        windows::raise(summary);
    // The window closes itself after handing over, whether or not a summary window came.
    windows::unload(this);
}

void frmBlankSummary::summariseClipboard()
{
    AppState &state = appState();
    // Every message box below lets events run: the window may be closed meanwhile.
    const QPointer<frmBlankSummary> alive(this);
    enableInputs(false);
    // QClipboard::text gives the plain text on the clipboard, which is empty when the clipboard
    // holds none.
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty()) {
        if (summaries::englishTicked())
            summaries::showMessage(u"The clipboard is empty."_s, 4, 3, u"Blank Summary"_s, u"Clipboard Error"_s);
        else
            summaries::showMessage(u"לוח ההדבקות ריק. "_s, 4, 3, u"סיכום ישיר"_s, u"שגיאת לוח הדבקות"_s);
        // An empty clipboard closes the window, whereas an empty path leaves it open.
        windows::unload(alive);
        return;
    }
    lblSumm->show();
    // A fresh file each time: the text is written whole, replacing the last one.
    const QString file = clipboardFile();
    // The text is written with "\r\n" appended, encoded by codec::encodeLine. Without a temp
    // folder, or when the write fails, the window closes after the message.
    if (mdlDocuments::GetTempFolder().isEmpty()
        || !textfile::writeAtomically(file, codec::encodeLine(clip + u"\r\n"_s))) {
        summaries::showMessage(
            u"The clipboard text could not be kept for the summary."_s, 4, 3, u"Blank Summary"_s, u"Clipboard Error"_s);
        windows::unload(alive);
        return;
    }
    // The stored source path is the temp file, not the clipboard.
    state.SummarySourcePath = file;
    // The text is read back through the same reader as a .txt document, so it reaches the
    // summariser as a text document's would.
    const Result<QString> kept = mainMdl::ReadTextDocument(file);
    if (!kept) {
        summaries::tellUnreadDocument(file, kept.status());
        windows::unload(alive);
        return;
    }
    frmSummary *summary = windows::load<frmSummary>();
    if (summary) {
        state.SummaryBuilding = true;
        summary->setTextPlain(mdlStrings::NormalizePunctuation(
            Summarize::SummarizeText(kept.value(), 10, txtSubject->text(), QString(), true, state, programRandom())));
        state.SummaryBuilding = false;
        windows::raise(summary);
        // Rearranging is disabled only for a clipboard summary; a file summary leaves it as it is.
        summary->itmRearrange->setEnabled(false);
    }
    windows::unload(this);
}

void frmBlankSummary::cmdClose_Click()
{
    windows::unload(this);
}

bool frmBlankSummary::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter on either option button is consumed and calls cmdSummarize_Click
        // directly, which does not check whether Summarize is enabled.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == optFile)
                optFile_KeyPress(13);
            else if (watched == optClipboard)
                optClipboard_KeyPress(13);
            return true;
        }
    }
    // Every other event goes on to the base class.
    return QWidget::eventFilter(watched, event);
}

} // namespace qiv
