// Which calls the guard keeps away from Qt's accessibility bridge.
#include "platform/qt/AccessibilityGuard.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

struct Call {
    const char* interface;
    const char* member;
    int arguments;
    int inArguments; // what the object's introspection says; -1 unknown
    bool refused;
};

TEST(AccessibilityGuard, RefusesWhatTheBridgeWouldReadPastTheArguments) {
    const Call calls[] = {
        {"org.freedesktop.DBus.Properties", "GetAll", 1, -1, true},
        {"org.freedesktop.DBus.Properties", "GetAll", 0, -1, true},
        {"org.freedesktop.DBus.Properties", "Get", 2, -1, false},
        {"org.freedesktop.DBus.Properties", "Get", 1, -1, true},
        {"org.freedesktop.DBus.Properties", "Get", 0, -1, true},
        {"org.freedesktop.DBus.Properties", "Set", 3, -1, false},
        {"org.freedesktop.DBus.Properties", "Set", 2, -1, true},
        {"org.a11y.atspi.Accessible", "GetChildAtIndex", 1, 1, false},
        {"org.a11y.atspi.Accessible", "GetChildAtIndex", 0, 1, true},
        {"org.a11y.atspi.Accessible", "GetChildren", 0, 0, false},
        {"org.a11y.atspi.Component", "GetExtents", 2, 1, true},
        // A method the object does not name is the bridge's to answer.
        {"org.a11y.atspi.Text", "NoSuchMethod", 0, -1, false},
    };
    for (const Call& c : calls)
        EXPECT_EQ(!TAccessibilityGuard::Refusal(QLatin1String(c.interface), QLatin1String(c.member), c.arguments,
                                                 c.inArguments)
                       .isEmpty(),
                  c.refused)
            << c.interface << "." << c.member << " with " << c.arguments << " arguments";
}

TEST(AccessibilityGuard, CountsInArgumentsOfTheRightInterface) {
    const QString xml = QStringLiteral(
        "<node><interface name=\"org.a11y.atspi.Accessible\">"
        "<method name=\"GetChildren\"><arg direction=\"out\" type=\"a(so)\"/></method>"
        "<method name=\"GetChildAtIndex\"><arg direction=\"in\" name=\"index\" type=\"i\"/>"
        "<arg direction=\"out\" type=\"(so)\"/></method></interface>"
        "<interface name=\"org.a11y.atspi.Component\">"
        "<method name=\"GetChildren\"><arg name=\"x\" type=\"i\"/><arg name=\"y\" type=\"i\"/></method>"
        "<method name=\"Contains\"/></interface></node>");
    EXPECT_EQ(TAccessibilityGuard::countInArguments(xml, QStringLiteral("org.a11y.atspi.Accessible"),
                                                    QStringLiteral("GetChildren")), 0);
    EXPECT_EQ(TAccessibilityGuard::countInArguments(xml, QStringLiteral("org.a11y.atspi.Accessible"),
                                                    QStringLiteral("GetChildAtIndex")), 1);
    // Arguments without a direction are in-arguments.
    EXPECT_EQ(TAccessibilityGuard::countInArguments(xml, QStringLiteral("org.a11y.atspi.Component"),
                                                    QStringLiteral("GetChildren")), 2);
    EXPECT_EQ(TAccessibilityGuard::countInArguments(xml, QStringLiteral("org.a11y.atspi.Component"),
                                                    QStringLiteral("Contains")), 0);
    EXPECT_EQ(TAccessibilityGuard::countInArguments(xml, QStringLiteral("org.a11y.atspi.Text"),
                                                    QStringLiteral("GetChildren")), -1);
    EXPECT_EQ(TAccessibilityGuard::countInArguments(QStringLiteral("<node"), QStringLiteral("a"),
                                                    QStringLiteral("b")), -1);
}

} // namespace
} // namespace velmar
