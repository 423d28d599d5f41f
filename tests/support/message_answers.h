// Answering the system's message boxes from tests, and reading what they said.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qiv {
class frmMSGBOX;
}

namespace qiv::test {

// What the last box shown held.
struct ShownMessage {
    QString Text;
    QString Heading;
    QString Subheading;
    QString Caption;
    int Icon = 0;
    // The caller's button look: 1 for the XP-look buttons, else 0.
    int ButtonLook = 0;
    // The captions of the buttons shown, left to right.
    QStringList Buttons;
    // The caption of the button that answers Enter, or "".
    QString DefaultButton;
    bool ScrollBox = false;
};

// The next box shown is answered by clicking its button with this caption.
// Several calls queue answers for the boxes that follow, in order.
void answerNextMessage(const QString &buttonCaption);

// The shown box is answered by clicking its button with this caption; one
// without such a button fails the test and is closed.
void answerMessage(frmMSGBOX &box, const QString &buttonCaption);

// The next box shown is handed to `action` once its wait has started (press
// a key, close it, grab it, or do nothing and let its time-out answer).
void onNextMessage(std::function<void(frmMSGBOX &)> action);

// The next box is left alone: only its time-out (or the test) ends it.
void leaveNextMessageOpen();

ShownMessage lastMessage();
// Boxes shown since the program started.
int messagesShown();

// Run by the test main of every GUI test: a box no test expects is closed at
// once (answering as Escape does) and recorded, so a test never hangs on it;
// queued answers are dropped at the end of each test.
void installMessageBoxGuard();

// The last box, and one more than `shownBefore`, is the list of documents
// a job could not read: it begins with `opening`, names `unread` with `why`,
// and names nothing of `read`.
void expectDocumentsNotRead(
    int shownBefore, const QString &opening, const QString &unread, const QString &why, const QString &read);

} // namespace qiv::test
