#pragma once
// How the program fits the desktop: Qt's own dialogs and buttons in Russian,
// and a focus mark that can be seen on every control.
#include <QString>

class QStyle;

namespace velmar {

// Loads Qt's Russian translation (Debian package qt6-translations-l10n) into
// the application; false when it is not installed, and Qt's texts stay English.
bool LoadQtTranslations();

// Fusion, with a focus mark of its own: a clear two-pixel frame around the
// control that has the keyboard focus.
QStyle* MakeVelmarStyle();

// The colour of that frame.
inline constexpr unsigned kFocusMarkRgb = 0xE07000;

} // namespace velmar
