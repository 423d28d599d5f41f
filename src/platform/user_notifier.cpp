// Telling the user through the installed notifier.
#include "platform/user_notifier.h"

#include "platform/services.h"

#include <QDebug>
#include <QMutex>
#include <QSet>

namespace qiv {

void tellUser(const QString &text, const QString &heading, const QString &subheading)
{
    // With no notifier installed, the notice is only logged, as heading, subheading and text
    // joined by dashes.
    if (const auto notifier = services::get<UserNotifier>()) {
        notifier->tellUser(text, heading, subheading);
        return;
    }
    qWarning().noquote() << heading << "-" << subheading << "-" << text;
}

void tellUserOnce(const QString &key, const QString &text, const QString &heading, const QString &subheading)
{
    // The key is recorded under the lock before telling, so two threads with the same key never
    // both tell. The telling happens outside the lock, so a notifier that blocks on a message box
    // holds up no other caller.
    static QMutex lock;
    static QSet<QString> said;
    {
        const QMutexLocker locker(&lock);
        if (said.contains(key))
            return;
        said.insert(key);
    }
    tellUser(text, heading, subheading);
}

} // namespace qiv
