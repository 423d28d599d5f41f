// The summary windows' one way to the message box.
#include "summaries/summary_messages.h"

namespace qiv::summaries {

int showMessage(const QString &text, int style, int icon, const QString &heading, const QString &subheading)
{
    Q_UNUSED(text)
    Q_UNUSED(icon)
    Q_UNUSED(heading)
    Q_UNUSED(subheading)
    return style == 4 ? 1 : 0;
}

} // namespace qiv::summaries
