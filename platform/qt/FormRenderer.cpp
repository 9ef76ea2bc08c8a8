#include "platform/qt/FormRenderer.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QVector>

#include <stdexcept>

namespace velmar {
namespace {

constexpr double kMmPerPoint = 0.3528;

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Fonts are sized for the paper, whatever the device's resolution.
class Scale {
public:
    Scale(const QPainter& painter, const QRectF& target)
        : target_(target), perMm_(target.width() / form::kPageWidth),
          dpi_(painter.device() ? painter.device()->logicalDpiY() : 96) {}

    double x(double mm) const { return target_.left() + mm * perMm_; }
    double y(double mm) const { return target_.top() + mm * perMm_; }
    double len(double mm) const { return mm * perMm_; }
    QRectF rect(double x0, double y0, double w, double h) const { return {x(x0), y(y0), len(w), len(h)}; }
    QFont font(const char* family, double points, bool bold = false) const {
        QFont f(QString::fromLatin1(family));
        f.setStyleHint(std::string_view(family).find("Mono") != std::string_view::npos ? QFont::Monospace : QFont::SansSerif);
        f.setPointSizeF(std::max(0.5, points * kMmPerPoint * perMm_ * 72.0 / dpi_));
        f.setBold(bold);
        return f;
    }

private:
    QRectF target_;
    double perMm_;
    int dpi_;
};

void paintTexts(QPainter& painter, const Scale& s, const std::vector<form::TextItem>& texts) {
    for (const form::TextItem& t : texts) {
        painter.setFont(s.font("DejaVu Sans", t.points, t.bold));
        int flags = Qt::TextWordWrap | Qt::AlignTop;
        flags |= t.align == form::TextItem::Center ? Qt::AlignHCenter
                 : t.align == form::TextItem::Right ? Qt::AlignRight
                                                   : Qt::AlignLeft;
        // A little more height than planned, so that a caption the estimate
        // found one line short still shows whole rather than clipped.
        painter.drawText(s.rect(t.x, t.y, t.w, t.h * 1.6), flags, q(t.text));
    }
}

void paintCells(QPainter& painter, const Scale& s, const std::vector<form::CellRun>& runs) {
    QVector<QLineF> grid;
    for (const form::CellRun& run : runs) {
        const double top = s.y(run.y), bottom = s.y(run.y + run.cellHeight);
        const double left = s.x(run.x), right = s.x(run.x + run.cellWidth * static_cast<double>(run.chars.size()));
        grid << QLineF(left, top, right, top) << QLineF(left, bottom, right, bottom);
        for (size_t i = 0; i <= run.chars.size(); ++i) {
            const double x = s.x(run.x + run.cellWidth * static_cast<double>(i));
            grid << QLineF(x, top, x, bottom);
        }
    }
    painter.setPen(QPen(QColor(90, 90, 90), s.len(0.15)));
    painter.drawLines(grid);

    painter.setPen(Qt::black);
    if (runs.empty())
        return;
    // Each character centred in its cell, whatever the font's own advance.
    const QFont mono = s.font("DejaVu Sans Mono", 11.0);
    painter.setFont(mono);
    const QFontMetricsF metrics(mono, painter.device());
    const double cell = s.len(runs.front().cellWidth);
    for (const form::CellRun& run : runs) {
        const double baseline = s.y(run.y) + (s.len(run.cellHeight) + metrics.ascent() - metrics.descent()) / 2.0;
        for (size_t i = 0; i < run.chars.size(); ++i) {
            if (run.chars[i].empty())
                continue;
            const QString c = q(run.chars[i]);
            const double left = s.x(run.x) + cell * static_cast<double>(i);
            painter.drawText(QPointF(left + (cell - metrics.horizontalAdvance(c)) / 2.0, baseline), c);
        }
    }
}

} // namespace

void PaintFormPage(QPainter& painter, const form::FormPage& page, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Scale s(painter, target);
    for (const form::LineItem& l : page.lines) {
        painter.setPen(QPen(Qt::black, s.len(l.width)));
        painter.drawLine(QLineF(s.x(l.x1), s.y(l.y1), s.x(l.x2), s.y(l.y2)));
    }
    painter.setPen(Qt::black);
    paintTexts(painter, s, page.texts);
    paintCells(painter, s, page.cells);
    painter.restore();
}

bool PaintFormDocument(QPagedPaintDevice& device, const form::FormDocument& document) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        const QRectF sheet(0, 0, device.width(), device.height());
        PaintFormPage(painter, document.pages[i], sheet);
    }
    return painter.end();
}

void WriteFormPdf(const form::FormDocument& document, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Не удалось создать файл " + path + ": " + file.errorString()).toStdString());
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Velmar 2015"));
        writer.setTitle(QStringLiteral("Налоговая декларация"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (!PaintFormDocument(writer, document))
            throw std::runtime_error(("Не удалось записать файл " + path).toStdString());
    }
    if (!file.commit())
        throw std::runtime_error(("Не удалось записать файл " + path + ": " + file.errorString()).toStdString());
}

} // namespace velmar
