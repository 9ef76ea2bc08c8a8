#pragma once
// Keeps a window disabled for a scope: the commands that hand the return to
// a long or modal step (export, preview, print) give the window back on every
// path, also when that step throws.
#include <QPointer>
#include <QWidget>

namespace velmar {

class TDisabledWindow {
public:
    explicit TDisabledWindow(QWidget* window) : window_(window) { window_->setEnabled(false); }
    ~TDisabledWindow() {
        if (window_)
            window_->setEnabled(true);
    }
    TDisabledWindow(const TDisabledWindow&) = delete;
    TDisabledWindow& operator=(const TDisabledWindow&) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace velmar
