// The service that tells the user something the core has met (such as a missing converter program).
#pragma once

#include <QString>

namespace qiv {

// Core code has no windows; the program installs a notifier that shows the
// system's message box (services.h). With none installed the notice goes to
// the warning log.
class UserNotifier {
public:
    virtual ~UserNotifier() = default;
    virtual void tellUser(const QString &text, const QString &heading, const QString &subheading) = 0;
};

// Tells the user through the installed notifier.
void tellUser(const QString &text, const QString &heading, const QString &subheading);

// The same, once in the program's life for each key: for what every opening
// of a database would meet again (a leftover that cannot be removed). The key
// names the thing said (the leftover's path and what was found there), for
// its words may differ at each meeting (the name it could not be moved to
// is stamped with the time).
void tellUserOnce(const QString &key, const QString &text, const QString &heading, const QString &subheading);

} // namespace qiv
