#include "platform/qt/Settings.h"

#include <QSettings>

namespace velmar {

TDisplaySettings ReadDisplaySettings() {
    QSettings s(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    TDisplaySettings result;
    result.ShowStdToolbar = s.value(QStringLiteral("ShowStdToolbar"), true).toBool();
    result.TextLabels = s.value(QStringLiteral("TextLabels"), true).toBool();
    return result;
}

void WriteShowStdToolbar(bool value) {
    QSettings s(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    s.setValue(QStringLiteral("ShowStdToolbar"), value);
}

void WriteTextLabels(bool value) {
    QSettings s(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    s.setValue(QStringLiteral("TextLabels"), value);
}

void WriteWindowPlacement(bool fullScreen, const QRect& geometry) {
    QSettings s(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    s.setValue(QStringLiteral("FullScreen"), fullScreen);
    s.setValue(QStringLiteral("wLeft"), geometry.left());
    s.setValue(QStringLiteral("wTop"), geometry.top());
    s.setValue(QStringLiteral("wWidth"), geometry.width());
    s.setValue(QStringLiteral("wHeight"), geometry.height());
}

TWindowPlacement ReadWindowPlacement() {
    QSettings s(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    TWindowPlacement result;
    result.FullScreen = s.value(QStringLiteral("FullScreen"), false).toBool();
    const int width = s.value(QStringLiteral("wWidth"), 0).toInt();
    const int height = s.value(QStringLiteral("wHeight"), 0).toInt();
    if (width > 0 && height > 0)
        result.Size = QSize(width, height);
    return result;
}

QStringList ReadRecentFiles() {
    QSettings s(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    return s.value(QStringLiteral("RecentFiles")).toStringList();
}

void WriteRecentFiles(const QStringList& files) {
    QSettings s(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    s.setValue(QStringLiteral("RecentFiles"), files);
}

} // namespace velmar
