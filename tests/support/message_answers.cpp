// The test side of the message box: a queue of answers served to each box as it appears.
#include "support/message_answers.h"

#include "controls/skin_button.h"
#include "shell/frm_msgbox.h"
#include "shell/message.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace qiv::test {
namespace {

// installMessageBoxGuard registers serve as the box observer, so each box shown is counted, read
// into a ShownMessage, and given the action at the front of a queue that the answer functions
// fill. An empty queue means the box is closed, and an empty action queued by leaveNextMessageOpen
// leaves the box alone. Actions run from a zero-time timer once the box's wait has begun, through
// a QPointer so a box already gone is skipped. A test listener clears the queue at the end of each
// test, and the state lives in function-local statics.
std::deque<std::function<void(frmMSGBOX &)>> &queued()
{
    static std::deque<std::function<void(frmMSGBOX &)>> actions;
    return actions;
}

ShownMessage &last()
{
    static ShownMessage message;
    return message;
}

int &shownCount()
{
    static int count = 0;
    return count;
}

ShownMessage read(const frmMSGBOX &box)
{
    ShownMessage m;
    // The text is read from the scrolling box when it is visible, and from the plain label
    // otherwise.
    m.ScrollBox = !box.lblscrollbars->isHidden();
    m.Text = (m.ScrollBox ? box.lblscrollbars : box.lblMessage)->toPlainText();
    m.Heading = box.Label1->text();
    m.Subheading = box.Label2->text();
    m.Caption = box.windowTitle();
    m.Icon = box.Icon;
    // A first button of type 3 is recorded as look 1; any other type is recorded as 0.
    m.ButtonLook = box.Command1[0]->buttonType() == 3 ? 1 : 0;
    for (const Message::MessageButton *button : box.visibleButtons())
        m.Buttons.append(button->caption());
    const int def = box.defaultButton();
    // The index must fall within the four buttons and its button must be shown; otherwise
    // DefaultButton stays empty.
    if (def >= 0 && def < 4 && !box.Command1[def]->isHidden())
        m.DefaultButton = box.Command1[def]->caption();
    return m;
}

void serve(frmMSGBOX *shown)
{
    ++shownCount();
    last() = read(*shown);
    std::function<void(frmMSGBOX &)> action;
    if (!queued().empty()) {
        action = std::move(queued().front());
        queued().pop_front();
    } else {
        action = [](frmMSGBOX &box) { box.close(); };
    }
    // An empty action, queued by leaveNextMessageOpen, leaves the box to its own time-out.
    if (!action)
        return;
    QPointer<frmMSGBOX> box(shown);
    // Run after serve returns, so the action reaches a box whose wait has already started; the box
    // is the timer's context and the QPointer is checked as well.
    QTimer::singleShot(0, shown, [box, action] {
        if (box)
            action(*box);
    });
}

class DropQueuedAnswers : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { queued().clear(); }
};

} // namespace

void answerNextMessage(const QString &buttonCaption)
{
    onNextMessage([buttonCaption](frmMSGBOX &box) { answerMessage(box, buttonCaption); });
}

void answerMessage(frmMSGBOX &box, const QString &buttonCaption)
{
    for (Message::MessageButton *button : box.visibleButtons())
        if (button->caption() == buttonCaption) {
            // The click goes through QTest at the button's centre, so the button's own mouse
            // handling produces the answer.
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    ADD_FAILURE() << "the message box \"" << box.lblMessage->toPlainText().toStdString() << "\" has no button \""
                  << buttonCaption.toStdString() << "\"";
    // The box is closed so that the test does not hang on a box it cannot answer.
    box.close();
}

void onNextMessage(std::function<void(frmMSGBOX &)> action)
{
    queued().push_back(std::move(action));
}

void leaveNextMessageOpen()
{
    // This empty function is the marker that serve treats as "do nothing".
    queued().push_back({});
}

ShownMessage lastMessage()
{
    return last();
}

int messagesShown()
{
    return shownCount();
}

void installMessageBoxGuard()
{
    Message::setBoxObserver(serve);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropQueuedAnswers);
}

void expectDocumentsNotRead(
    int shownBefore, const QString &opening, const QString &unread, const QString &why, const QString &read)
{
    // Exactly one box must have been shown since shownBefore, and it must be the last one shown.
    EXPECT_EQ(messagesShown(), shownBefore + 1);
    const ShownMessage said = lastMessage();
    EXPECT_EQ(said.Subheading, QStringLiteral("Documents Not Read"));
    EXPECT_TRUE(said.Text.startsWith(opening)) << said.Text.toStdString();
    EXPECT_TRUE(said.Text.contains(unread + QStringLiteral(": ") + why)) << said.Text.toStdString();
    EXPECT_FALSE(said.Text.contains(read)) << said.Text.toStdString();
}

} // namespace qiv::test
