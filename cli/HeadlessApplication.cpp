#include "cli/HeadlessApplication.h"

#include <iostream>

namespace velmar::cli {

std::unique_ptr<QGuiApplication> headlessApplication() {
    if (QGuiApplication::instance())
        return nullptr;
    // Errors go to stderr as one line of ours; Qt's notes about the desktop
    // it does not have (no runtime folder, no display) are not for the user.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << message.toStdString() << "\n";
    });
    static int argc = 3;
    static char name[] = "velmar-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace velmar::cli
