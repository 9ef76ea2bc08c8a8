#pragma once
// Keeps a screen reader from crashing the program through Qt's AT-SPI bridge.
//
// Qt's bridge (6.4) answers org.freedesktop.DBus.Properties calls by reading
// the call's second argument unchecked: GetAll has only one, so reading all
// properties of any accessible object at once (the application itself, any
// window or control) reads past the argument list and the program dies. The
// bridge's other methods read their arguments the same way, so a call with
// too few arguments is as fatal. The guard puts itself in front of the
// bridge's D-Bus object and turns such calls into error replies; every
// well-formed call goes through unchanged.
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>

namespace velmar {

class TAccessibilityGuard : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit TAccessibilityGuard(QDBusVirtualObject* bridge, QObject* parent = nullptr);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // Why a call must not reach the bridge; empty when it may. `inArguments`
    // is the number of arguments the object's introspection gives the method,
    // -1 when it names no such method.
    static QString Refusal(const QString& interface, const QString& member, int arguments, int inArguments);

    // The number of arguments that an introspection text gives the method; -1 when it has no such method.
    static int countInArguments(const QString& introspection, const QString& interface, const QString& member);

private:
    int inArguments(const QString& path, const QString& interface, const QString& member) const;

    QPointer<QDBusVirtualObject> bridge_;
    // In-argument counts by "interface.member": a screen reader asks the same few methods all the time.
    mutable QHash<QString, int> inArguments_;
};

// Watches for Qt's bridge to register its object on the accessibility bus and
// puts the guard in front of it. Call once, after the application object
// exists; it does nothing while no screen reader has switched the bridge on.
void InstallAccessibilityGuard();

// True once the guard stands in front of the bridge.
bool AccessibilityGuardInstalled();

} // namespace velmar
