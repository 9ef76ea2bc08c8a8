#pragma once
// The drawing commands (pdf, note) draw with Qt Gui without a display.
#include <QGuiApplication>

#include <memory>

namespace velmar::cli {

// Fonts and the PDF writer need a GUI application; the offscreen platform
// gives one without a display. Null when one exists already.
std::unique_ptr<QGuiApplication> headlessApplication();

} // namespace velmar::cli
