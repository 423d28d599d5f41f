// The question window: the kind of question, the keyword, and the answer with its words coloured.
#include "connections/frm_query.h"

#include "connections/help_tip.h"
#include "connections/question_job.h"
#include "controls/frm_tip.h"
#include "controls/placed_control.h"
#include "controls/skin_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "shell/form_load.h"
#include "shell/main_menu_state.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "text_engine/highlighting.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// The window's fixed size in twips, turned into pixels in the constructor.
constexpr int kWidthTwips = 7440;
constexpr int kHeightTwips = 6060;

// All four buttons sit on one row, 5430 twips down; only the left position and the width vary.
SkinButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int width)
{
    auto *b = placeControl(parent, new SkinButton(caption), name, left, 5430, width, 375);
    b->setButtonType(3);
    return b;
}

// Reads the box's geometry at call time, so the constructor calls it after the box is placed; the
// frame is lowered beneath the box and takes no mouse events or focus.
SkinButton *frameAround(QWidget *parent, const QString &name, QWidget *box)
{
    auto *frame = new SkinButton(parent);
    frame->setObjectName(name);
    frame->setButtonType(3);
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(frameRectAround(box->geometry()));
    frame->lower();
    return frame;
}

// The words a when-answer shows in colour, in this order.
const QStringList &timePhrases()
{
    // The spaces around am, pm and at are part of those three phrases; the month, day and season
    // names carry none.
    static const QStringList phrases = { u" am "_s, u" pm "_s, u" at "_s, u"january"_s, u"february"_s, u"march"_s,
        u"april"_s, u"may"_s, u"july"_s, u"june"_s, u"august"_s, u"september"_s, u"october"_s, u"november"_s,
        u"december"_s, u"sunday"_s, u"monday"_s, u"tuesday"_s, u"wednesday"_s, u"thursday"_s, u"friday"_s,
        u"saturday"_s, u"summer"_s, u"autumn"_s, u"spring"_s, u"winter"_s };
    return phrases;
}

} // namespace

frmQuery::frmQuery(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmQuery"_s);
    setWindowTitle(u"Database Query"_s);
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));
    setMouseTracking(true);

    Label1 = placeControl(this, new QLabel(u"Query Options:"_s), u"Label1"_s, 240, 240, 2400, 255);
    optWhatIs = placeControl(this, new QRadioButton(u"What Is"_s), u"optWhatIs"_s, 360, 540, 1560, 285);
    optWhereIs = placeControl(this, new QRadioButton(u"Where Is"_s), u"optWhereIs"_s, 2040, 540, 1560, 285);
    optWhenIs = placeControl(this, new QRadioButton(u"When Is"_s), u"optWhenIs"_s, 3720, 540, 1560, 285);
    optWhoIs = placeControl(this, new QRadioButton(u"Who Is"_s), u"optWhoIs"_s, 5400, 540, 1560, 285);
    // What Is is the kind asked when no other option is chosen, and the one cmdClear_Click
    // restores.
    optWhatIs->setChecked(true);
    Label2 = placeControl(this, new QLabel(u"Query Keyword:"_s), u"Label2"_s, 240, 1020, 2400, 255);
    txtQueryKeyword = placeControl(this, new QLineEdit, u"txtQueryKeyword"_s, 240, 1320, 6960, 315);
    // The line edit has no frame of its own; txtBorder draws one around it.
    txtQueryKeyword->setFrame(false);
    Label3 = placeControl(this, new QLabel(u"Query Answer:"_s), u"Label3"_s, 240, 1800, 2400, 255);
    txtAnswer = placeControl(this, new QTextEdit, u"txtAnswer"_s, 240, 2100, 6960, 3060);
    txtAnswer->setReadOnly(true);
    txtAnswer->setFrameShape(QFrame::NoFrame);
    // Disabled until an answer is shown; cmdQuery_Click enables it only when the job answered.
    txtAnswer->setEnabled(false);
    cmdWhat = button(this, u"cmdWhat"_s, u"?"_s, 240, 375);
    cmdQuery = button(this, u"cmdQuery"_s, u"Query"_s, 2880, 1335);
    cmdClear = button(this, u"cmdClear"_s, u"Clear"_s, 4365, 1335);
    cmdClose = button(this, u"cmdClose"_s, u"Close"_s, 5850, 1335);
    txtBorder = frameAround(this, u"txtBorder"_s, txtQueryKeyword);
    txtBorder2 = frameAround(this, u"txtBorder2"_s, txtAnswer);

    connect(cmdQuery, &SkinButton::Click, this, [this] { cmdQuery_Click(); });
    connect(cmdClear, &SkinButton::Click, this, [this] { cmdClear_Click(); });
    connect(cmdClose, &SkinButton::Click, this, [this] { cmdClose_Click(); });
    connect(cmdWhat, &SkinButton::Click, this, [this] { cmdWhat_Click(); });
    // Key presses in the keyword box go through eventFilter, which turns Enter into a query.
    txtQueryKeyword->installEventFilter(this);
}

void frmQuery::Form_Load()
{
    // In the Hebrew interface, captions are replaced and the labels and buttons are mirrored
    // across the window.
    if (windows::hebrewInterface()) {
        const std::pair<QObject *, QString> captions[] = { { optWhatIs, u"מה"_s }, { optWhenIs, u"מתי"_s },
            { optWhereIs, u"איפה"_s }, { optWhoIs, u"מי"_s }, { Label1, u"סוגי שאילתות:"_s }, { this, u"שאילתא"_s },
            { Label2, u"מילת מפתח:"_s }, { Label3, u"תשובה לשאילתא:"_s }, { cmdClear, u"נקה"_s },
            { cmdQuery, u"אישור"_s }, { cmdClose, u"סגור"_s } };
        for (const auto &[control, caption] : captions)
            formLoad::setCaption(control, caption);
        setLayoutDirection(Qt::RightToLeft);
        for (QLabel *label : { Label1, Label2, Label3 })
            label->setLayoutDirection(Qt::RightToLeft);
        // Mirroring keeps each control's distance from the edge: cmdWhat, 240 twips from the left,
        // ends up 240 twips from the right. Option buttons and text boxes keep their places.
        for (QWidget *w :
            std::initializer_list<QWidget *> { Label1, Label2, Label3, cmdClear, cmdQuery, cmdClose, cmdWhat })
            w->move(width() - w->x() - w->width(), w->y());
        txtAnswer->setPlainText(u".במקום זה תופיע התשובה לשאילתא"_s);
    }
    // A refused load returns before the colour scheme is applied.
    if (formLoad::refuseWithoutDatabase(this))
        return;
    formLoad::applyScheme(this);
}

// Asks the question job about the typed keyword, shows and colours the answer, then lists any
// documents that could not be read.
void frmQuery::cmdQuery_Click()
{
    connections::WindowRun::Scope run(m_run);
    if (!run)
        return;
    txtAnswer->setEnabled(false);
    txtAnswer->clear();
    // Events run while the documents are read: the question asked is the
    // one answered and coloured, whatever is typed or picked meanwhile.
    cmdQuery->setEnabled(false);
    cmdClear->setEnabled(false);
    const QString typed = txtQueryKeyword->text();

    // The first checked option among Where, When and Who decides the kind; when none of them is
    // checked, the question is What.
    const QuestionKind kind = optWhereIs->isChecked() ? QuestionKind::Where
        : optWhenIs->isChecked()                      ? QuestionKind::When
        : optWhoIs->isChecked()                       ? QuestionKind::Who
                                                      : QuestionKind::What;
    QuestionJob job(typed, kind, appState());
    // The job gets the same keepGoing test for its own waits.
    job.setKeepWaiting([this] { return m_run.keepGoing(); });
    while (job.step()) {
        if (!m_run.keepGoing()) {
            job.stop();
            return;
        }
    }
    // After a stop, the buttons stay disabled and nothing is shown.
    if (m_run.stopRequested())
        return;
    cmdQuery->setEnabled(true);
    cmdClear->setEnabled(true);
    // A database that cannot be read is said, never taken for no answer.
    if (!job.status()) {
        Message::ShowDatabaseError(job.status(), 1);
        return;
    }
    // Without an answer, the box stays cleared and disabled; colouring below then finds nothing to
    // colour.
    if (job.answered()) {
        txtAnswer->setEnabled(true);
        txtAnswer->setPlainText(job.answer());
    }
    // Coloured with the kind and the keyword taken before the run, not the controls' current
    // state.
    colourAnswer(kind, typed);
    // A document that could not be read is no document without the answer.
    if (!job.unreadDocuments().isEmpty())
        Message::ShowMessage(u"These documents could not be read, so the question did not read them:\r\n"_s
                + job.unreadDocuments().join(u"\r\n"_s),
            4, 2, QString(), 0, 0, u"Question"_s, u"Documents Not Read"_s, 0, 1);
}

void frmQuery::colourAnswer(QuestionKind kind, const QString &typed)
{
    const QColor blue(0, 0, 255);
    // A when-answer colours each time phrase in list order and never the keyword itself.
    if (kind == QuestionKind::When) {
        for (const QString &phrase : timePhrases())
            mdlStrings::HighlightPhrase(*txtAnswer, phrase, blue, 0);
        return;
    }
    // Any other kind colours the words of the keyword as typed.
    mdlStrings::HighlightWords(*txtAnswer, typed, blue, 0, false);
}

void frmQuery::txtQueryKeyword_KeyPress(int KeyAscii)
{
    // 13 is the code eventFilter passes for Return and Enter; any other code does nothing.
    if (KeyAscii == 13)
        cmdQuery_Click();
}

void frmQuery::cmdClear_Click()
{
    // Clearing also disables the answer box again and resets the kind to What Is.
    txtAnswer->setEnabled(false);
    txtAnswer->clear();
    txtQueryKeyword->clear();
    optWhatIs->setChecked(true);
}

void frmQuery::cmdClose_Click()
{
    windows::unload(this);
}

void frmQuery::cmdWhat_Click()
{
    if (windows::hebrewInterface())
        connections::showHelpTip(
            cmdWhat, u"שאילתא מתקדמת"_s, u"ניתן להשתמש ביכולת זאת כדי"_s + u"\"לשאול\""_s + u"את מסד הנתונים שאלה. "_s);
    else
        connections::showHelpTip(cmdWhat, u"Advance Query"_s,
            u"You can use this feature to \"ask\" the database a question. Example: \"When is Valentine\"."_s);
}

bool frmQuery::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtQueryKeyword && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both the main Return key and the keypad Enter key start a query.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtQueryKeyword_KeyPress(13);
            // The press is consumed, so the line edit does not handle Enter as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmQuery::mouseMoveEvent(QMouseEvent *event)
{
    // A move over the window's own area closes any open help tip.
    windows::unload<frmTip>();
    QWidget::mouseMoveEvent(event);
}

void frmQuery::closeEvent(QCloseEvent *event)
{
    // When deferClose returns true, the base handler is skipped and the window is not closed here.
    if (!m_run.deferClose(event))
        QWidget::closeEvent(event);
}

} // namespace qiv
