#include "form/ExplanationLayout.h"

#include <numeric>

namespace velmar::form {
namespace {

constexpr double kMargin = 10.0;
constexpr double kTitleTop = 12.0;
constexpr double kHeaderLine = 5.0;
constexpr double kCaptionHeight = 12.0;
constexpr double kRowHeight = 7.0;
constexpr double kBottom = kPageHeight - 15.0;
constexpr double kCellPoints = 6.0;
constexpr double kPad = 0.8;

class Pages {
public:
    explicit Pages(const ExplanationTable& table) : table_(table) {}

    FormDocument lay() {
        startPage();
        for (const std::vector<std::string>& row : table_.rows)
            addRow(row, false);
        if (!table_.totals.empty())
            addRow(table_.totals, true);
        closeTable();
        y_ += 6.0;
        for (const auto& [caption, value] : table_.closingLines) {
            if (y_ + kHeaderLine > kBottom)
                startPage();
            text(kMargin, y_, 140, kHeaderLine, caption, 8, false, TextItem::Left);
            text(kMargin + 140, y_, 50, kHeaderLine, value, 8, true, TextItem::Right);
            y_ += kHeaderLine;
        }
        for (std::size_t i = 0; i < document_.pages.size(); ++i) {
            FormPage& page = document_.pages[i];
            page.texts.push_back({kMargin, kPageHeight - 10.0, kPageWidth - 2 * kMargin, 4,
                                  "Стр. " + std::to_string(i + 1) + " из " + std::to_string(document_.pages.size()), 7,
                                  false, TextItem::Right});
        }
        return std::move(document_);
    }

private:
    FormPage& page() { return document_.pages.back(); }

    void text(double x, double y, double w, double h, const std::string& s, double points, bool bold,
              TextItem::Align align) {
        page().texts.push_back({x, y, w, h, s, points, bold, align});
    }
    void line(double x1, double y1, double x2, double y2, double width = 0.25) {
        page().lines.push_back({x1, y1, x2, y2, width});
    }

    void startPage() {
        if (!document_.pages.empty())
            closeTable();
        FormPage next;
        next.kind = table_.title;
        next.number = static_cast<int>(document_.pages.size()) + 1;
        document_.pages.push_back(std::move(next));
        text(kMargin, kTitleTop, kPageWidth - 2 * kMargin, 7, table_.title, 12, true, TextItem::Center);
        y_ = kTitleTop + 10.0;
        if (document_.pages.size() == 1) {
            for (const std::string& l : table_.headerLines) {
                text(kMargin, y_, kPageWidth - 2 * kMargin, kHeaderLine, l, 8, false, TextItem::Left);
                y_ += kHeaderLine;
            }
            y_ += 3.0;
        }
        tableTop_ = y_;
        double x = kMargin;
        for (const ExplanationColumn& c : table_.columns) {
            text(x + kPad, y_ + kPad, c.width - 2 * kPad, kCaptionHeight - 2 * kPad, c.caption, kCellPoints, true,
                 TextItem::Center);
            x += c.width;
        }
        line(kMargin, y_, kMargin + tableWidth(), y_);
        y_ += kCaptionHeight;
        line(kMargin, y_, kMargin + tableWidth(), y_, 0.4);
        open_ = true;
    }

    void addRow(const std::vector<std::string>& row, bool bold) {
        if (row.size() != table_.columns.size())
            throw FormError("строка пояснения не совпадает со столбцами таблицы");
        if (y_ + kRowHeight > kBottom)
            startPage();
        double x = kMargin;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const ExplanationColumn& c = table_.columns[i];
            if (!row[i].empty())
                text(x + kPad, y_ + kPad, c.width - 2 * kPad, kRowHeight - 2 * kPad, row[i], kCellPoints, bold, c.align);
            x += c.width;
        }
        y_ += kRowHeight;
        line(kMargin, y_, kMargin + tableWidth(), y_, bold ? 0.4 : 0.15);
    }

    // The vertical rules of the table on the current page.
    void closeTable() {
        if (!open_)
            return;
        double x = kMargin;
        line(x, tableTop_, x, y_);
        for (const ExplanationColumn& c : table_.columns) {
            x += c.width;
            line(x, tableTop_, x, y_);
        }
        open_ = false;
    }

    double tableWidth() const {
        return std::accumulate(table_.columns.begin(), table_.columns.end(), 0.0,
                               [](double sum, const ExplanationColumn& c) { return sum + c.width; });
    }

    const ExplanationTable& table_;
    FormDocument document_;
    double y_ = 0;
    double tableTop_ = 0;
    bool open_ = false;
};

} // namespace

FormDocument LayoutExplanation(const ExplanationTable& table) {
    double width = 0;
    for (const ExplanationColumn& c : table.columns)
        width += c.width;
    if (table.columns.empty() || width > kPageWidth - 2 * kMargin + 1e-6)
        throw FormError("столбцы пояснения не помещаются на странице");
    return Pages(table).lay();
}

} // namespace velmar::form
