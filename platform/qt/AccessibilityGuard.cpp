#include "platform/qt/AccessibilityGuard.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <QXmlStreamReader>

namespace velmar {
namespace {

// Where Qt's bridge registers the accessible objects, and the name of its
// connection to the accessibility bus.
const char* const kBridgePath = "/org/a11y/atspi/accessible";
const char* const kBridgeConnection = "a11y";
const char* const kProperties = "org.freedesktop.DBus.Properties";

bool installed = false;

// Wraps the bridge's object once it is there; false while it is not.
bool wrapBridge() {
    QDBusConnection connection{QString::fromLatin1(kBridgeConnection)};
    if (!connection.isConnected())
        return false;
    QObject* registered = connection.objectRegisteredAt(QLatin1String(kBridgePath));
    if (!registered || qobject_cast<TAccessibilityGuard*>(registered))
        return registered != nullptr;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge)
        return false;
    connection.unregisterObject(QLatin1String(kBridgePath));
    auto* guard = new TAccessibilityGuard(bridge, QCoreApplication::instance());
    if (!connection.registerVirtualObject(QLatin1String(kBridgePath), guard, QDBusConnection::SubPath)) {
        // Put the bridge back rather than leave the program without one.
        connection.registerVirtualObject(QLatin1String(kBridgePath), bridge, QDBusConnection::SubPath);
        delete guard;
        return false;
    }
    installed = true;
    return true;
}

} // namespace

TAccessibilityGuard::TAccessibilityGuard(QDBusVirtualObject* bridge, QObject* parent)
    : QDBusVirtualObject(parent), bridge_(bridge) {}

QString TAccessibilityGuard::introspect(const QString& path) const {
    return bridge_ ? bridge_->introspect(path) : QString();
}

QString TAccessibilityGuard::Refusal(const QString& interface, const QString& member, int arguments,
                                     int inArguments) {
    if (interface == QLatin1String(kProperties)) {
        if (member == QLatin1String("GetAll"))
            return QStringLiteral("GetAll is not supported; read the properties one by one with Get");
        const int needed = member == QLatin1String("Set") ? 3 : 2;
        if (arguments != needed)
            return QStringLiteral("%1 takes %2 arguments").arg(member).arg(needed);
        return {};
    }
    if (inArguments >= 0 && arguments != inArguments)
        return QStringLiteral("%1.%2 takes %3 arguments").arg(interface, member).arg(inArguments);
    return {};
}

int TAccessibilityGuard::inArguments(const QString& path, const QString& interface, const QString& member) const {
    const QString key = interface + QLatin1Char('.') + member;
    if (auto known = inArguments_.constFind(key); known != inArguments_.constEnd())
        return *known;
    const int count = countInArguments(introspect(path), interface, member);
    // An object without that method says nothing about others that have it.
    if (count >= 0)
        inArguments_.insert(key, count);
    return count;
}

int TAccessibilityGuard::countInArguments(const QString& introspection, const QString& interface,
                                          const QString& member) {
    QXmlStreamReader xml(introspection);
    bool inInterface = false;
    int count = -1;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("interface")) {
                inInterface = xml.attributes().value(QLatin1String("name")) == interface;
            } else if (inInterface && xml.name() == QLatin1String("method")) {
                if (count >= 0)
                    return count;
                if (xml.attributes().value(QLatin1String("name")) == member)
                    count = 0;
            } else if (count >= 0 && xml.name() == QLatin1String("arg")) {
                if (xml.attributes().value(QLatin1String("direction")) != QLatin1String("out"))
                    ++count;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (count >= 0 && xml.name() == QLatin1String("method"))
                return count;
            break;
        default: break;
        }
    }
    return count;
}

bool TAccessibilityGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (!bridge_)
        return false;
    const QString interface = message.interface();
    const int arguments = static_cast<int>(message.arguments().size());
    const int expected = interface == QLatin1String(kProperties)
                             ? -1
                             : inArguments(message.path(), interface, message.member());
    const QString refusal = Refusal(interface, message.member(), arguments, expected);
    if (!refusal.isEmpty()) {
        QDBusConnection(connection).send(message.createErrorReply(
            interface == QLatin1String(kProperties) && message.member() == QLatin1String("GetAll")
                ? QStringLiteral("org.freedesktop.DBus.Error.NotSupported")
                : QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
            refusal));
        return true;
    }
    return bridge_->handleMessage(message, connection);
}

void InstallAccessibilityGuard() {
    auto* watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(50);
    // The bridge registers its object once the accessibility bus has answered,
    // and again if a screen reader switches it off and on; the guard follows.
    QObject::connect(watch, &QTimer::timeout, watch, [watch] {
        if (wrapBridge())
            watch->setInterval(1000);
    });
    watch->start();
}

bool AccessibilityGuardInstalled() { return installed; }

} // namespace velmar
