#pragma once
// The user's display settings, kept under "Ortivex/Velmar 2015" in the
// desktop's settings store.
#include <QRect>
#include <QSize>
#include <QStringList>

namespace velmar {

struct TDisplaySettings {
    bool ShowStdToolbar = true;
    bool TextLabels = true;
};

// Each value reads as true when it (or the whole key) is missing.
TDisplaySettings ReadDisplaySettings();
void WriteShowStdToolbar(bool value);
void WriteTextLabels(bool value);
// Written when the main window goes away; the next start reads them back.
void WriteWindowPlacement(bool fullScreen, const QRect& geometry);

// What the last run wrote at exit: whether the window was maximised, and its
// size when it was not (empty when nothing was written).
struct TWindowPlacement {
    bool FullScreen = false;
    QSize Size;
};
TWindowPlacement ReadWindowPlacement();

// The recently opened returns, newest first ("RecentFiles").
QStringList ReadRecentFiles();
void WriteRecentFiles(const QStringList& files);

} // namespace velmar
