// The real shutdown request over D-Bus.
#include "platform/login_manager_shutdown.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>

namespace qiv {

namespace {

// Reports only whether the call got through: false when the bus is not connected, the object
// cannot be reached or the reply is an error message; any other reply counts as delivered.
bool call(const QDBusConnection &bus, const QString &service, const QString &path, const QString &interface,
    const QString &method, const QVariant &argument)
{
    if (!bus.isConnected())
        return false;
    QDBusInterface target(service, path, interface, bus);
    if (!target.isValid())
        return false;
    const QDBusMessage reply = target.call(method, argument);
    return reply.type() != QDBusMessage::ErrorMessage;
}

} // namespace

bool LoginManagerShutdown::request(Kind kind)
{
    const QString service = QStringLiteral("org.freedesktop.login1");
    const QString path = QStringLiteral("/org/freedesktop/login1");
    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    // Power-off and reboot go over the system bus, while log-off goes over the session bus of the
    // user's desktop.
    switch (kind) {
    case Kind::PowerOff:
        return call(QDBusConnection::systemBus(), service, path, manager, QStringLiteral("PowerOff"), true);
    case Kind::Reboot:
        return call(QDBusConnection::systemBus(), service, path, manager, QStringLiteral("Reboot"), true);
    case Kind::LogOff:
        // Mode 0 of the session manager is the normal log-out, which lets
        // the user confirm and the programs save their work.
        return call(QDBusConnection::sessionBus(), QStringLiteral("org.gnome.SessionManager"),
            QStringLiteral("/org/gnome/SessionManager"), QStringLiteral("org.gnome.SessionManager"),
            QStringLiteral("Logout"), QVariant::fromValue(0u));
    }
    // Reached only for a Kind outside the three enumerators, such as one cast from an integer; it
    // counts as not delivered.
    return false;
}

} // namespace qiv
