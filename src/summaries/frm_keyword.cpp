// The keyword dialog: its keyword box with the related words, and the command that opens the summary window.
#include "summaries/frm_keyword.h"

#include "controls/colour_scheme_block.h"
#include "controls/frm_tip.h"
#include "controls/placed_control.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "controls/typed_text_box.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "search/related_words.h"
#include "shell/window_registry.h"
#include "summaries/frm_summary.h"
#include "summaries/main_window_links.h"
#include "summaries/summary_edits.h"
#include "summaries/summary_messages.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

// The dialog's size in twips; the constructor fixes it, so the layout never changes.
constexpr int kWidthTwips = 5310;
constexpr int kHeightTwips = 2160;

} // namespace

frmKeyword::frmKeyword(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmKeyword"_s);
    setWindowTitle(u"Summary Keyword"_s);
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));
    // Mouse tracking lets mouseMoveEvent run without a button held, which unloads any tip window.
    setMouseTracking(true);

    txtBorder = new StyleButton(QString(), this);
    txtBorder->setObjectName(u"txtBorder"_s);
    txtBorder->setEnabled(false);
    Label3 = new QLabel(u"Summary Keyword"_s, this);
    Label3->setObjectName(u"Label3"_s);
    Label3->setGeometry(twipsToPixelsRect(240, 120, 4800, 285));
    QFont heading = Label3->font();
    heading.setBold(true);
    Label3->setFont(heading);
    Label1 = new QLabel(u"Keyword:"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(twipsToPixelsRect(240, 630, 1200, 255));
    txtKeyword = new QComboBox(this);
    txtKeyword->setObjectName(u"txtKeyword"_s);
    makeTypedTextBox(txtKeyword);
    // With NoInsert, text typed into the box is never added as a list item.
    txtKeyword->setInsertPolicy(QComboBox::NoInsert);
    txtKeyword->setGeometry(twipsToPixelsRect(1500, 600, 3480, 315));
    cmdSummarize = makeCaptionButton(this, u"cmdSummarize"_s, u"Summarize"_s, 240, 1320, 1560);
    cmdBlank = makeCaptionButton(this, u"cmdBlank"_s, u"Summarize without keyword"_s, 1860, 1320, 1800);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 3720, 1320, 1260);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // Timer1_Timer runs every 100 ms until the related words fill the list.
    Timer1->setInterval(100);

    connect(cmdSummarize, &StyleButton::Click, this, [this] { cmdSummarize_Click(); });
    connect(cmdBlank, &StyleButton::Click, this, [this] { cmdBlank_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The keys reach the box itself, which hands them to its line edit
    // without passing its filters.
    txtKeyword->installEventFilter(this);
    txtKeyword->lineEdit()->installEventFilter(this);
}

// In citation mode the blank command is hidden and the summarize button takes the citation
// caption.
void frmKeyword::Form_Load()
{
    const AppState &state = appState();
    const QStringList &text = state.InterfaceText;
    windows::makeTopmost(this);
    if (state.LanguageRightToLeft) {
        Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1->setLayoutDirection(Qt::RightToLeft);
    }
    txtKeyword->clear();
    setWindowTitle(text.value(174));
    Label3->setText(text.value(174));
    Label1->setText(text.value(175) + u":"_s);
    cmdBlank->setCaption(text.value(310));
    cmdSummarize->setCaption(text.value(187));
    cmdClose->setCaption(text.value(75));
    if (state.CitationMode) {
        cmdBlank->hide();
        cmdSummarize->setCaption(text.value(186));
    }
    txtBorder->setGeometry(frameRectAround(txtKeyword->geometry()));
    txtKeyword->setEditText(state.SearchKeyword);
    // The cursor goes to the end of the text, with nothing selected.
    txtKeyword->lineEdit()->end(false);
    ApplyColourScheme(this);
    // What the user sees is the search box's text.
    txtKeyword->setEditText(summaries::searchBoxText());
    // The timer keeps polling until the list has at least one item.
    Timer1->start();
}

void frmKeyword::Timer1_Timer()
{
    if (txtKeyword->count() > 0) {
        Timer1->stop();
        return;
    }
    // Filling the list must not replace what the user typed.
    const QString typed = txtKeyword->currentText();
    const QString loading = search::SeeAlsoLoadingCaption(appState());
    for (const QString &caption : summaries::relatedWordCaptions()) {
        const QString word = vb::Trim(caption);
        // Empty captions and the loading caption are skipped; the comparison uses the untrimmed
        // caption.
        if (!word.isEmpty() && caption != loading)
            txtKeyword->addItem(word);
    }
    txtKeyword->setEditText(typed);
    // If nothing was added, the timer stays running and tries again on its next tick.
    if (txtKeyword->count() > 0)
        Timer1->stop();
}

void frmKeyword::cmdSummarize_Click()
{
    AppState &state = appState();
    const QString typed = txtKeyword->currentText();
    // The dialog is hidden before the build starts, so it is not shown while the summary window
    // works.
    hide();
    state.SummaryBuilding = true;
    state.SearchKeyword = summaries::CleanSummaryKeyword(typed);
    state.HighlightWord = state.SearchKeyword;
    Label3->setText(u"Summarizing, Please Wait..."_s);
    cmdSummarize->setEnabled(false);
    state.ChainSummary = false;
    state.SummarySourcePath = summaries::selectedResultPath();
    QPointer<frmKeyword> alive(this);
    // A selected path that is not an existing file stops here: a message is shown, the dialog
    // unloads if it still exists, and SummaryBuilding is cleared.
    if (!QFileInfo(state.SummarySourcePath).isFile()) {
        summaries::showMessage(u"File not found, try another file."_s, 4, 3, u"Summary Keyword"_s, u"File Error"_s);
        if (alive)
            windows::unload(this);
        state.SummaryBuilding = false;
        return;
    }
    // The rebuild may convert a document, and the user may close the summary
    // window (or this one) meanwhile.
    QPointer<frmSummary> summary = windows::show<frmSummary>();
    // The summary window is checked again before each use, since changing its level can close it.
    if (summary)
        summary->FlatScrollBar1_Change();
    if (summary) {
        state.SummaryBuilding = true;
        // The saved font is merged into all of the summary text only when a font name is saved,
        // and its point size only when it is positive.
        if (!state.SummaryFontName.isEmpty()) {
            QTextCharFormat font;
            font.setFontFamilies({ state.SummaryFontName });
            font.setFontWeight(state.SummaryFontBold ? QFont::Bold : QFont::Normal);
            font.setFontItalic(state.SummaryFontItalic);
            if (state.SummaryFontSize > 0)
                font.setFontPointSize(state.SummaryFontSize);
            font.setFontUnderline(state.SummaryFontUnderline);
            font.setFontStrikeOut(state.SummaryFontStrikethrough);
            QTextCursor all(summary->txtAbstract->document());
            all.select(QTextCursor::Document);
            all.mergeCharFormat(font);
        }
        // Undo and redo start disabled for the new summary.
        summary->itmUndo->setEnabled(false);
        summary->itmRedo->setEnabled(false);
    }
    windows::unload<frmTip>();
    if (alive)
        windows::unload(this);
    // SummaryBuilding is cleared at the end whether or not the summary window survived.
    state.SummaryBuilding = false;
}

void frmKeyword::cmdBlank_Click()
{
    // The keyword is cleared first, so cmdSummarize_Click builds with the cleaned form of an empty
    // keyword.
    txtKeyword->setEditText(QString());
    cmdSummarize_Click();
}

void frmKeyword::cmdClose_Click()
{
    windows::unload(this);
}

void frmKeyword::txtKeyword_KeyPress(int keyAscii)
{
    // 13 is Enter and 27 is Escape; Escape unloads the dialog without building.
    if (keyAscii == 13)
        cmdSummarize_Click();
    else if (keyAscii == 27)
        windows::unload(this);
}

bool frmKeyword::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == txtKeyword || watched == txtKeyword->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtKeyword_KeyPress(13);
            // Returning true consumes the key, so the combo box does not also act on Enter or
            // Escape.
            return true;
        }
        if (key == Qt::Key_Escape) {
            txtKeyword_KeyPress(27);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmKeyword::mouseMoveEvent(QMouseEvent *event)
{
    // Any mouse move over the dialog unloads the tip window before the default handling.
    windows::unload<frmTip>();
    QWidget::mouseMoveEvent(event);
}

} // namespace qiv
