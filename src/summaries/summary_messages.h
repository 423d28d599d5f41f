// The message boxes of the summary windows, through the system's message box.
#pragma once

#include "platform/status.h"

#include <QString>

namespace qiv::summaries {

// Message::ShowMessage with an empty caption, no other window disabled, no
// scroll box, no timer, button look 1 and the default position; returns the
// button pressed (Cancel 0, OK 1, Yes 3, No 4).
int showMessage(const QString &text, int style, int icon, const QString &heading, const QString &subheading);

// That the document's text cannot be had, and why (Message::ShowUnreadDocument
// in the summary windows' button look); nothing for a read given up on a stop.
void tellUnreadDocument(const QString &path, const Status &why);

} // namespace qiv::summaries
