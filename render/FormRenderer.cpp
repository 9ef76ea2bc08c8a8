#include "render/FormRenderer.h"

#include "platform/FileIo.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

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
        // Outlines, so that the PDF carries the font itself.
        f.setStyleStrategy(QFont::PreferOutline);
        const bool mono = std::string_view(family).find("Mono") != std::string_view::npos;
        f.setStyleHint(mono ? QFont::Monospace : QFont::SansSerif);
        f.setPointSizeF(std::max(0.5, points * kMmPerPoint * perMm_ * 72.0 / dpi_));
        f.setBold(bold);
        return f;
    }

private:
    QRectF target_;
    double perMm_;
    int dpi_;
};

// Draws pages of one size on one painter; fonts and the glyphs of the cells
// are looked up once, not for every caption and cell of every page.
class FormPainter {
public:
    FormPainter(QPainter& painter, const QRectF& target)
        : painter_(painter), s_(painter, target), mono_(s_.font(kCellFontFamily, kCellPoints)),
          monoMetrics_(mono_, painter.device()), raw_(QRawFont::fromFont(mono_)) {
        // A raw font is sized in the device's pixels, not in points.
        raw_.setPixelSize(s_.len(kCellPoints * kMmPerPoint));
    }

    void paint(const form::FormPage& page) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        for (const form::LineItem& l : page.lines) {
            painter_.setPen(QPen(Qt::black, s_.len(l.width)));
            painter_.drawLine(QLineF(s_.x(l.x1), s_.y(l.y1), s_.x(l.x2), s_.y(l.y2)));
        }
        painter_.setPen(Qt::black);
        paintTexts(page.texts);
        paintCells(page.cells);
        painter_.restore();
    }

private:
    const QFont& font(double points, bool bold) {
        const int key = static_cast<int>(points * 10.0) * 2 + (bold ? 1 : 0);
        auto it = fonts_.find(key);
        if (it == fonts_.end())
            it = fonts_.emplace(key, s_.font("DejaVu Sans", points, bold)).first;
        return it->second;
    }

    // Captions repeat from page to page (the lines of a sheet, the header,
    // the signature): each is laid out once and its glyphs drawn again.
    void paintTexts(const std::vector<form::TextItem>& texts) {
        for (const form::TextItem& t : texts) {
            const QPointF at(s_.x(t.x), s_.y(t.y));
            for (const QGlyphRun& run : laidOut(t))
                painter_.drawGlyphRun(at, run);
        }
    }

    const QList<QGlyphRun>& laidOut(const form::TextItem& t) {
        const TextKey key{t.text, t.w, t.points, t.bold, t.align};
        auto it = captions_.find(key);
        if (it != captions_.end())
            return it->second;
        QTextLayout layout(q(t.text), font(t.points, t.bold), painter_.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        option.setAlignment(t.align == form::TextItem::Center ? Qt::AlignHCenter
                            : t.align == form::TextItem::Right ? Qt::AlignRight
                                                              : Qt::AlignLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(s_.len(t.w));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        return captions_.emplace(key, layout.glyphRuns()).first->second;
    }

    void paintCells(const std::vector<form::CellRun>& runs) {
        // The whole grid of the page as one path: one stroke in the PDF
        // rather than one per line.
        QPainterPath grid;
        for (const form::CellRun& run : runs) {
            const double top = s_.y(run.y), bottom = s_.y(run.y + run.cellHeight);
            const double left = s_.x(run.x);
            const double right = s_.x(run.x + run.cellWidth * static_cast<double>(run.chars.size()));
            grid.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
            for (size_t i = 1; i < run.chars.size(); ++i) {
                const double x = s_.x(run.x + run.cellWidth * static_cast<double>(i));
                grid.moveTo(x, top);
                grid.lineTo(x, bottom);
            }
        }
        painter_.setPen(QPen(QColor(90, 90, 90), s_.len(0.15)));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(grid);
        painter_.setPen(Qt::black);
        painter_.setFont(mono_);
        for (const form::CellRun& run : runs)
            paintRun(run);
    }

    // Each character centred in its cell, whatever the font's own advance:
    // one glyph run per row of cells.
    void paintRun(const form::CellRun& run) {
        // The blank is filled in capitals, whatever case the file has.
        QString text;
        for (const std::string& c : run.chars)
            text += c.empty() ? QStringLiteral(" ") : q(c).toUpper();
        const double cell = s_.len(run.cellWidth);
        const double baseline =
            s_.y(run.y) + (s_.len(run.cellHeight) + monoMetrics_.ascent() - monoMetrics_.descent()) / 2.0;
        const QList<quint32> glyphs = raw_.isValid() ? raw_.glyphIndexesForString(text) : QList<quint32>();
        const bool drawable = glyphs.size() == static_cast<qsizetype>(run.chars.size()) &&
                              std::none_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; });
        if (!drawable) {
            // A character the font lacks: the painter's own fallback fonts.
            for (size_t i = 0; i < run.chars.size(); ++i) {
                const QString c = q(run.chars[i]).toUpper();
                const double left = s_.x(run.x) + cell * static_cast<double>(i);
                painter_.drawText(QPointF(left + (cell - monoMetrics_.horizontalAdvance(c)) / 2.0, baseline), c);
            }
            return;
        }
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            positions << QPointF(s_.x(run.x) + cell * static_cast<double>(i) + (cell - advances[i].x()) / 2.0, baseline);
        QGlyphRun glyphRun;
        glyphRun.setRawFont(raw_);
        glyphRun.setGlyphIndexes(glyphs);
        glyphRun.setPositions(positions);
        painter_.drawGlyphRun(QPointF(0, 0), glyphRun);
    }

    struct TextKey {
        std::string text;
        double w, points;
        bool bold;
        form::TextItem::Align align;
        bool operator<(const TextKey& o) const {
            return std::tie(text, w, points, bold, align) < std::tie(o.text, o.w, o.points, o.bold, o.align);
        }
    };

    QPainter& painter_;
    Scale s_;
    std::map<TextKey, QList<QGlyphRun>> captions_;
    QFont mono_;
    QFontMetricsF monoMetrics_;
    QRawFont raw_;
    std::map<int, QFont> fonts_;
};

} // namespace

void PaintFormPage(QPainter& painter, const form::FormPage& page, const QRectF& target) {
    FormPainter(painter, target).paint(page);
}

namespace {

// Pages handed over one at a time: each is drawn and forgotten.
using PageSource = std::function<void(const std::function<void(const form::FormPage&)>&)>;

bool paintPages(QPagedPaintDevice& device, const PageSource& pages) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    FormPainter painterOfPages(painter, QRectF(0, 0, device.width(), device.height()));
    bool first = true;
    pages([&](const form::FormPage& page) {
        if (!first)
            device.newPage();
        first = false;
        painterOfPages.paint(page);
    });
    return painter.end();
}

void writePdf(const PageSource& pages, const QString& path, const QString& title) {
    // Drawn in memory, then written through the program's one safe save: an
    // existing file is replaced whole or not at all, links are followed. The
    // pages are compressed as they are drawn; at most 999 of them stay small.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Velmar 2015"));
        writer.setTitle(title);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (!paintPages(writer, pages))
            throw std::runtime_error(("Не удалось записать файл " + path).toStdString());
    }
    replaceFile(std::filesystem::path(QFile::encodeName(path).toStdString()),
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

PageSource pagesOf(const form::FormDocument& document) {
    return [&document](const std::function<void(const form::FormPage&)>& sink) {
        for (const form::FormPage& page : document.pages)
            sink(page);
    };
}

PageSource pagesOf(const form::FormLayout& layout) {
    return [&layout](const std::function<void(const form::FormPage&)>& sink) { layout.forEachPage(sink); };
}

} // namespace

bool PaintFormDocument(QPagedPaintDevice& device, const form::FormDocument& document) {
    return paintPages(device, pagesOf(document));
}

bool PaintFormDocument(QPagedPaintDevice& device, const form::FormLayout& layout) {
    return paintPages(device, pagesOf(layout));
}

void WriteFormPdf(const form::FormDocument& document, const QString& path, const QString& title) {
    writePdf(pagesOf(document), path, title);
}

void WriteFormPdf(const form::FormLayout& layout, const QString& path, const QString& title) {
    writePdf(pagesOf(layout), path, title);
}

} // namespace velmar
