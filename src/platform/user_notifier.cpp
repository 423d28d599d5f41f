// Telling the user through the installed notifier.
#include "platform/user_notifier.h"

#include "platform/services.h"

#include <QDebug>

namespace qiv {

void tellUser(const QString &text, const QString &heading, const QString &subheading)
{
    if (const auto notifier = services::get<UserNotifier>()) {
        notifier->tellUser(text, heading, subheading);
        return;
    }
    qWarning().noquote() << heading << "-" << subheading << "-" << text;
}

} // namespace qiv
