// The system's own message box: shows a message, waits for a button or the time-out, and says which.
#pragma once

#include "platform/status.h"

#include <QString>

#include <functional>

namespace qiv {
class frmMSGBOX;
}

namespace qiv::Message {

// Style: units digit the button set (1 Ignore/Abort/Retry, 2 Help, 3 OK/
// Cancel, 4 OK, 5 Retry/Cancel, 6 Yes/No, 7 Yes/No/Cancel, 8 none), tens
// digit 1 to 4 the button that answers Enter (button 0 to 3); 0 means 4.
// Icon: 0 the default picture, 1 to 12 the icons (message_pictures.h).
// DisableOthers: exactly 1 disables every other window while the box is
// open; each gets its own earlier state back afterwards.
// UseScrollBox: non-zero shows the text with a scroll bar.
// TimeoutMs: positive closes the box after that long, answering -1.
// ButtonLook: 1 the third button look, else the second.
// BoxLeft, BoxTop: the box's edges in twips; -1 leaves it centred.
struct MessageArgs {
    QString Text;
    int Style = 4;
    int Icon = 0;
    QString Caption;
    int DisableOthers = 0;
    int UseScrollBox = 0;
    QString Heading;
    QString Subheading;
    int TimeoutMs = 0;
    int ButtonLook = 0;
    int BoxLeft = -1;
    int BoxTop = -1;
};

// Shows a box of its own and waits, the program's events running, until it
// is answered. Returns Cancel 0, OK 1, Retry 2, Yes 3, No 4, Help 5, Abort 6,
// Ignore 7, or -1 when the time-out ran out. Escape and the title bar's close
// box answer Cancel when it is shown, else the only button, else No, else
// Abort; a box without buttons answers -1. The answer is also left in
// appState().MessageAnswer. Writes back Style (0 becomes 4) and Caption (""
// becomes the application's title). Once the program is ending
// (program::End) no box is shown: the answer is the Escape one at once.
int ShowMessage(MessageArgs &args);

int ShowMessage(const QString &Text, int Style = 4, int Icon = 0, const QString &Caption = {}, int DisableOthers = 0,
    int UseScrollBox = 0, const QString &Heading = {}, const QString &Subheading = {}, int TimeoutMs = 0,
    int ButtonLook = 0, int BoxLeft = -1, int BoxTop = -1);

// The box every reader shows when the database cannot be opened or read: the
// reason under "Database Error". What was asked then lists nothing.
int ShowDatabaseError(const Status &why, int ButtonLook = 0);

// The box a reader shows when a document's text cannot be had: the document
// and why (mainMdl::UnreadDocumentText) under "Document Error". Nothing for
// a read given up on a stop (Cancelled): whoever stopped it knows. Returns
// the answer, or 0 when nothing was shown.
int ShowUnreadDocument(const QString &path, const Status &why, int ButtonLook = 0);

// Called with each box as it goes on screen, before the wait starts (tests
// answer boxes through it). An empty function removes it.
void setBoxObserver(std::function<void(frmMSGBOX *)> observer);

} // namespace qiv::Message
