#pragma once
// The main window as the tests build it: scripted dialogs, data and user
// folders of its own (no dictionaries unless a test puts them there), the
// settings of a test, and the files to open as on the command line.
#include "GuiTestSupport.h"
#include "app/Main.h"
#include "app/Resources.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace velmar::test {

// Once per test program, before the first window.
inline void PrepareWindowTests() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015")).clear();
    InitVelmarResources();
}

struct TestWindow {
    ScriptedDialogs dialogs;
    QTemporaryDir data, user;
    std::unique_ptr<TFormMain> window;

    explicit TestWindow(QStringList arguments = {}) {
        TFormMain::Options options;
        options.arguments = std::move(arguments);
        options.dialogs = &dialogs;
        options.dataFolders = {data.path() + QLatin1Char('/')};
        options.userFolder = user.path();
        window = std::make_unique<TFormMain>(options);
    }
    TFormMain* operator->() const { return window.get(); }
    TFormMain& operator*() const { return *window; }
};

} // namespace velmar::test
