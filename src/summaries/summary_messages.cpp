// The summary windows' one way to the message box.
#include "summaries/summary_messages.h"

#include "shell/message.h"

namespace qiv::summaries {

int showMessage(const QString &text, int style, int icon, const QString &heading, const QString &subheading)
{
    return Message::ShowMessage(text, style, icon, QString(), 0, 0, heading, subheading, 0, 1, -1, -1);
}

void tellUnreadDocument(const QString &path, const Status &why)
{
    Message::ShowUnreadDocument(path, why, 1);
}

} // namespace qiv::summaries
