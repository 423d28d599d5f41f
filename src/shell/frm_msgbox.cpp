// The message box window: its designed layout, its buttons' answers, the time-out and the keys that end it.
#include "shell/frm_msgbox.h"

#include "controls/twips.h"
#include "database/app_state.h"
#include "shell/main_menu_state.h"
#include "shell/window_registry.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

const QColor kNavy(0, 0, 128);

QFont designedFont(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

QPlainTextEdit *messageBox(QWidget *parent, const QString &name, Qt::ScrollBarPolicy scrollBar)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(scrollBar);
    box->setFont(designedFont(u"Tahoma"_s, 8.25));
    box->setGeometry(twipsToPixelsRect(90, 1515, 5355, 1140));
    return box;
}

} // namespace

frmMSGBOX::frmMSGBOX(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmMSGBOX"_s);
    setFixedSize(twipsToPixelsSize(5580, 3435));

    Shape1 = new QWidget(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setGeometry(twipsToPixelsRect(-75, -90, 5655, 975));
    Shape1->setAutoFillBackground(true);
    QPalette white = Shape1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Shape1->setPalette(white);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setGeometry(twipsToPixelsRect(240, 180, 795, 675));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(twipsToPixelsRect(1320, 240, 3780, 375));
    Label1->setFont(designedFont(u"Arial"_s, 14.25));
    QPalette heading = Label1->palette();
    heading.setColor(QPalette::Window, Qt::white);
    heading.setColor(QPalette::WindowText, kNavy);
    Label1->setPalette(heading);
    Label1->setAutoFillBackground(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(twipsToPixelsRect(-330, 885, 6225, 60));

    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setGeometry(twipsToPixelsRect(180, 1020, 5295, 435));
    Label2->setFont(designedFont(u"Tahoma"_s, 11.25));
    QPalette subheading = Label2->palette();
    subheading.setColor(QPalette::WindowText, kNavy);
    Label2->setPalette(subheading);

    lblMessage = messageBox(this, u"lblMessage"_s, Qt::ScrollBarAlwaysOff);
    lblscrollbars = messageBox(this, u"lblscrollbars"_s, Qt::ScrollBarAlwaysOn);
    lblscrollbars->hide();

    static constexpr std::array<int, 4> kDesignedLeft = { 3120, 4320, 600, 1800 };
    for (int i = 0; i < 4; ++i) {
        Message::MessageButton *button = Message::makeMessageButton(this);
        button->setObjectName(u"Command1_%1"_s.arg(i));
        button->move(twipsToPixels(kDesignedLeft[i]), twipsToPixels(2880));
        connect(button, &Message::MessageButton::Click, this, [this, i] { Command1_Click(i); });
        Command1[i] = button;
    }
    setTabOrder(Command1[1], Command1[0]);
    setTabOrder(Command1[0], Command1[2]);
    setTabOrder(Command1[2], Command1[3]);

    etimer = new QTimer(this);
    etimer->setObjectName(u"etimer"_s);
    etimer->setInterval(5000);
    etimer->setSingleShot(true);
    connect(etimer, &QTimer::timeout, this, &frmMSGBOX::etimer_Timer);

    answer = appState().MessageAnswer;
}

int frmMSGBOX::answerForCaption(const QString &caption, int otherwise)
{
    static const std::array<QString, 8> kWords = {
        u"Cancel"_s,
        u"OK"_s,
        u"Retry"_s,
        u"Yes"_s,
        u"No"_s,
        u"Help"_s,
        u"Abort"_s,
        u"Ignore"_s,
    };
    for (int code = 0; code < int(kWords.size()); ++code)
        if (caption == kWords[code])
            return code;
    return otherwise;
}

void frmMSGBOX::setDefaultButton(int index)
{
    m_defaultButton = index;
    if (index >= 0 && index < 4)
        Command1[index]->setDefault(true);
}

void frmMSGBOX::Form_Load()
{
    windows::makeTopmost(this);
}

QList<Message::MessageButton *> frmMSGBOX::visibleButtons() const
{
    QList<Message::MessageButton *> shown;
    for (Message::MessageButton *button : Command1)
        if (!button->isHidden())
            shown.append(button);
    std::ranges::sort(shown, {}, [](const Message::MessageButton *b) { return b->x(); });
    return shown;
}

int frmMSGBOX::escapeAnswer() const
{
    QList<int> codes;
    for (const Message::MessageButton *button : visibleButtons())
        codes.append(answerForCaption(button->caption(), -1));
    if (codes.contains(0))
        return 0;
    if (codes.size() == 1)
        return codes.front();
    for (int code : { 4, 6 })
        if (codes.contains(code))
            return code;
    return -1;
}

void frmMSGBOX::focusFirstButton()
{
    if (m_defaultButton >= 0 && m_defaultButton < 4 && !Command1[m_defaultButton]->isHidden()) {
        Command1[m_defaultButton]->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (int index : { 1, 0, 2, 3 })
        if (!Command1[index]->isHidden()) {
            Command1[index]->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void frmMSGBOX::Command1_Click(int index)
{
    if (Answered)
        return;
    finish(answerForCaption(Command1[index]->caption(), answer));
}

void frmMSGBOX::etimer_Timer()
{
    etimer->stop();
    if (!Answered)
        finish(-1);
}

void frmMSGBOX::finish(int code)
{
    Answered = true;
    answer = code;
    etimer->stop();
    hide();
}

bool frmMSGBOX::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        readRightToLeft();
        fitText();
    } else if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

// The designed text area holds a few lines: a longer text would be cut
// where the area ends, perhaps before the question the buttons answer. The
// area grows down, the buttons and the box with it, until the last line
// shows, as far as the screen allows; a text taller still gets the scroll
// bar. The box with a scroll bar of its own grows alike, and scrolls only
// what the screen has no room for. Done as the box is shown, before the
// window system sees it.
void frmMSGBOX::fitText()
{
    QPlainTextEdit *shown = lblMessage->isHidden() ? lblscrollbars : lblMessage;
    if (shown->isHidden())
        return;
    // The paragraphs' own heights, each laid out at the area's width (the
    // editor's place of a far paragraph is only estimated); the last one
    // holds the bottom margin.
    const QTextDocument *text = shown->document();
    qreal needed = shown->cursorRect(QTextCursor(shown->document())).top();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        needed += text->documentLayout()->blockBoundingRect(block).height();
    int grow = int(std::ceil(needed)) - shown->viewport()->height();
    if (grow <= 0)
        return;
    if (const QScreen *shownOn = screen()) {
        // The window manager's frame is not there yet: twice a title bar's
        // height stands in for the bar and the borders.
        const int frame = std::max(
            frameGeometry().height() - height(), 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
        const int room = std::max(shownOn->availableGeometry().height() - frame - height(), 0);
        if (grow > room) {
            grow = room;
            if (shown == lblMessage) {
                lblscrollbars->setPlainText(lblMessage->toPlainText());
                lblMessage->hide();
                lblscrollbars->show();
            }
        }
    }
    setFixedSize(width(), height() + grow);
    for (QPlainTextEdit *box : { lblMessage, lblscrollbars })
        box->resize(box->width(), box->height() + grow);
    for (Message::MessageButton *button : Command1)
        button->move(button->x(), button->y() + grow);
}

void frmMSGBOX::Form_Activate()
{
    readRightToLeft();
    raise();
    QApplication::beep();
}

// Once switched within a call, the texts stay right to left until the box goes.
void frmMSGBOX::readRightToLeft()
{
    if (!windows::isMenuItemChecked(u"itmHebrew"_s, appState().LanguageRightToLeft))
        return;
    for (QPlainTextEdit *box : { lblMessage, lblscrollbars }) {
        box->setLayoutDirection(Qt::RightToLeft);
        QTextOption option = box->document()->defaultTextOption();
        option.setTextDirection(Qt::RightToLeft);
        option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        box->document()->setDefaultTextOption(option);
    }
    for (QLabel *label : { Label1, Label2 }) {
        label->setLayoutDirection(Qt::RightToLeft);
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
}

void frmMSGBOX::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!Answered)
            finish(escapeAnswer());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (m_defaultButton >= 0 && m_defaultButton < 4 && !Command1[m_defaultButton]->isHidden()) {
            Command1_Click(m_defaultButton);
            return;
        }
        // The window's own focus button, whether or not the window is active.
        for (int i = 0; i < 4; ++i)
            if (focusWidget() == Command1[i] && !Command1[i]->isHidden()) {
                Command1_Click(i);
                return;
            }
        break;
    }
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// The title bar's close box answers as Escape does.
void frmMSGBOX::closeEvent(QCloseEvent *event)
{
    if (!Answered) {
        Answered = true;
        answer = escapeAnswer();
        etimer->stop();
    }
    event->accept();
}

} // namespace qiv
