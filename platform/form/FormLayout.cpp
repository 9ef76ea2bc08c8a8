#include "platform/form/FormLayout.h"

#include "platform/form/FormSheets.h"
#include "platform/XmlDom.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmar::form {
namespace {

// Geometry of the blank, in millimetres.
constexpr double kLeft = 15.0;
constexpr double kRight = 200.0;
constexpr double kCellWidth = 4.4;
constexpr double kCellHeight = 5.6;
constexpr double kSeparator = 2.4;   // the point between roubles and kopecks, or in a date
constexpr double kCodeWidth = 10.0;
constexpr double kCellsColumn = 108.0; // where the cells of a numbered line start
constexpr double kRowGap = 1.3;
constexpr double kContentTop = 30.0;
constexpr double kContentBottom = 270.0;
constexpr double kLabelPoints = 7.0;
constexpr double kHeadingPoints = 8.0;
constexpr double kTitlePoints = 9.5;
constexpr double kMmPerPoint = 0.3528;
constexpr const char* kBlank = "-"; // what an unused cell holds on a filled-in blank

std::vector<std::string> splitUtf8(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        n = std::min(n, text.size() - i);
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// A rough width of a caption: good enough to size its box; the renderer wraps
// inside the box with the real font.
double textWidth(std::string_view text, double points) {
    const auto characters = std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return static_cast<double>(characters) * points * kMmPerPoint * 0.6;
}

double lineHeight(double points) { return points * kMmPerPoint * 1.3; }

double textHeight(std::string_view text, double points, double width) {
    if (text.empty())
        return 0.0;
    const double lines = std::max(1.0, std::ceil(textWidth(text, points) / std::max(width, 1.0)));
    return lines * lineHeight(points);
}

// Items placed relative to the top of what is being laid out.
struct Bag {
    std::vector<TextItem> texts;
    std::vector<CellRun> cells;
    std::vector<LineItem> lines;
    double height = 0.0;

    void addText(double x, double y, double w, std::string text, double points, bool bold = false,
                 TextItem::Align align = TextItem::Left) {
        const double h = std::max(textHeight(text, points, w), lineHeight(points));
        texts.push_back({x, y, w, h, std::move(text), points, bold, align});
        height = std::max(height, y + h);
    }
    void addCells(double x, double y, std::vector<std::string> chars) {
        cells.push_back({x, y, kCellWidth, kCellHeight, std::move(chars)});
        height = std::max(height, y + kCellHeight);
    }
};

// Appends the items of `bag` to a page or to a larger bag, `dy` further down.
template <class Target>
void appendShifted(Target& target, const Bag& bag, double dy) {
    for (TextItem t : bag.texts) {
        t.y += dy;
        target.texts.push_back(std::move(t));
    }
    for (CellRun c : bag.cells) {
        c.y += dy;
        target.cells.push_back(std::move(c));
    }
    for (LineItem l : bag.lines) {
        l.y1 += dy;
        l.y2 += dy;
        target.lines.push_back(l);
    }
}

// ---- values of the file ----

std::vector<XmlElement> findAll(const XmlElement& from, std::string_view elementPath) {
    std::vector<XmlElement> current{from};
    size_t start = 0;
    while (start < elementPath.size()) {
        size_t end = elementPath.find('/', start);
        if (end == std::string_view::npos)
            end = elementPath.size();
        const std::string_view step = elementPath.substr(start, end - start);
        std::vector<XmlElement> next;
        for (const XmlElement& e : current)
            for (const XmlElement& child : e.childElements())
                if (child.name() == step)
                    next.push_back(child);
        current = std::move(next);
        start = end + 1;
    }
    return current;
}

struct Values {
    const FormOptions& options;
    std::optional<std::string> read(const XmlElement& context, std::string_view path) const {
        if (path == "#recipient")
            return options.recipientName;
        while (!path.empty()) {
            const size_t bar = path.find('|');
            const std::string_view one = path.substr(0, bar);
            const size_t at = one.find('@');
            if (at != std::string_view::npos) {
                const std::vector<XmlElement> found = findAll(context, one.substr(0, at));
                if (!found.empty())
                    if (auto v = found.front().attribute(one.substr(at + 1)))
                        return v;
            }
            if (bar == std::string_view::npos)
                break;
            path.remove_prefix(bar + 1);
        }
        return std::nullopt;
    }
};

// ---- cells of one field ----

std::vector<std::string> fillCells(const std::vector<std::string>& chars, size_t count,
                                   const std::string& filler = kBlank) {
    std::vector<std::string> out(count, filler);
    for (size_t i = 0; i < std::min(count, chars.size()); ++i)
        out[i] = chars[i];
    return out;
}

double runWidth(size_t cells) { return static_cast<double>(cells) * kCellWidth; }

// The cells of a field at (x, y); returns the height used.
struct CellsPlan {
    enum Kind { Plain, Money2, Date } kind = Plain;
    std::vector<std::string> chars; // Plain: the text; Money2: the roubles
    std::vector<std::string> kopecks;
    std::vector<std::string> day, month, year;
    size_t perRow = 0;
    size_t rows = 1;
    std::string filler = kBlank; // what the cells after the value hold

    double width() const {
        switch (kind) {
        case Money2: return runWidth(perRow) + kSeparator + runWidth(2);
        case Date: return runWidth(8) + 2 * kSeparator;
        case Plain: break;
        }
        return runWidth(perRow);
    }
    double height() const { return static_cast<double>(rows) * kCellHeight + static_cast<double>(rows - 1) * 1.0; }

    void place(Bag& bag, double x, double y) const {
        auto separator = [&](double at) { bag.addText(at, y + 1.2, kSeparator, ".", 9.0, false, TextItem::Center); };
        switch (kind) {
        case Money2:
            bag.addCells(x, y, chars);
            separator(x + runWidth(perRow));
            bag.addCells(x + runWidth(perRow) + kSeparator, y, kopecks);
            return;
        case Date:
            bag.addCells(x, y, day);
            separator(x + runWidth(2));
            bag.addCells(x + runWidth(2) + kSeparator, y, month);
            separator(x + runWidth(4) + kSeparator);
            bag.addCells(x + runWidth(4) + 2 * kSeparator, y, year);
            return;
        case Plain: break;
        }
        for (size_t r = 0; r < rows; ++r) {
            std::vector<std::string> row;
            for (size_t i = r * perRow; i < (r + 1) * perRow; ++i)
                row.push_back(i < chars.size() ? chars[i] : filler);
            bag.addCells(x, y + static_cast<double>(r) * (kCellHeight + 1.0), std::move(row));
        }
    }
};

CellsPlan plainPlan(const std::vector<std::string>& chars, size_t perRow, size_t minRows, const std::string& filler) {
    CellsPlan plan;
    plan.filler = filler;
    plan.chars = chars;
    plan.perRow = std::max<size_t>(perRow, 1);
    // A text longer than its cells takes more rows rather than losing characters.
    plan.rows = std::max(minRows, (chars.size() + plan.perRow - 1) / plan.perRow);
    plan.rows = std::max<size_t>(plan.rows, 1);
    return plan;
}

// Cells of a field without a place in the file stay empty for the pen; a
// value the file lacks gets dashes, as on any filled-in blank.
CellsPlan planCells(const Field& field, const std::optional<std::string>& value) {
    const std::string filler = *field.path ? kBlank : "";
    const std::string text = value.value_or("");
    const std::vector<std::string> chars = splitUtf8(text);
    const size_t cells = static_cast<size_t>(std::max(field.cells, 1));
    if (field.fmt == Fmt::Money2) {
        const size_t point = text.find('.');
        const std::string roubles = text.substr(0, point);
        if (roubles.size() <= cells) {
            CellsPlan plan;
            plan.kind = CellsPlan::Money2;
            plan.perRow = cells;
            plan.filler = filler;
            plan.chars = fillCells(splitUtf8(roubles), cells, filler);
            std::string kopecks = point == std::string::npos ? (text.empty() ? "" : "00") : text.substr(point + 1);
            if (kopecks.size() == 1)
                kopecks += "0";
            plan.kopecks = fillCells(splitUtf8(kopecks.substr(0, 2)), 2, filler);
            return plan;
        }
        return plainPlan(chars, cells + 3, 1, filler);
    }
    if (field.fmt == Fmt::Date) {
        const bool shaped = text.size() == 10 && text[2] == '.' && text[5] == '.';
        if (shaped || text.empty()) {
            CellsPlan plan;
            plan.kind = CellsPlan::Date;
            plan.filler = filler;
            plan.day = fillCells(splitUtf8(shaped ? text.substr(0, 2) : ""), 2, filler);
            plan.month = fillCells(splitUtf8(shaped ? text.substr(3, 2) : ""), 2, filler);
            plan.year = fillCells(splitUtf8(shaped ? text.substr(6, 4) : ""), 4, filler);
            return plan;
        }
        return plainPlan(chars, 10, 1, filler);
    }
    return plainPlan(chars, cells, static_cast<size_t>(std::max(field.rows, 1)), filler);
}

// ---- lines of fields ----

struct LayoutContext {
    Values values;
    std::string inn;
    std::string formName; // "3-НДФЛ"
    std::string knd;
    // The "#pages" cells, filled once the number of pages is known.
    std::vector<std::pair<size_t, size_t>> pageCountRuns;
};

// One field standing on its own line: caption, line code, cells.
Bag layoutLine(const Field& field, const std::optional<std::string>& value) {
    Bag bag;
    if (field.fmt == Fmt::Note) {
        bag.addText(kLeft, 0, kRight - kLeft, value ? *value : field.label, kLabelPoints);
        return bag;
    }
    const CellsPlan plan = planCells(field, value);
    const bool hasCode = field.code[0] != '\0';
    double cellsX = kCellsColumn;
    if (cellsX + plan.width() > kRight)
        cellsX = std::max(kLeft + (hasCode ? kCodeWidth : 0.0), kRight - plan.width());
    const double codeX = cellsX - kCodeWidth;
    const double labelWidth = (hasCode ? codeX : cellsX) - 2.0 - kLeft;
    double cellsY = 0.0;
    if (labelWidth < 25.0 || textWidth(field.label, kLabelPoints) > 2.0 * labelWidth) {
        // No room beside the cells: the caption goes above them.
        bag.addText(kLeft, 0, kRight - kLeft, field.label, kLabelPoints);
        cellsY = bag.height + 0.8;
    } else {
        bag.addText(kLeft, 0.6, labelWidth, field.label, kLabelPoints);
    }
    if (hasCode)
        bag.addText(codeX, cellsY + 1.4, kCodeWidth - 1.0, field.code, kLabelPoints, true, TextItem::Center);
    plan.place(bag, cellsX, cellsY);
    bag.height = std::max(bag.height, cellsY + plan.height());
    return bag;
}

// Fields sharing one line: each caption right before its cells. Returns the
// height used; the caller has placed nothing yet at `y`.
Bag layoutInline(const std::vector<const Field*>& fields, const std::vector<std::optional<std::string>>& values,
                 std::vector<size_t>* runOfField) {
    Bag bag;
    double x = kLeft;
    double y = 0.0;
    double lineHeightUsed = 0.0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = *fields[i];
        const std::string caption = f.fmt == Fmt::Note && values[i] ? *values[i] : f.label;
        const double captionWidth =
            caption.empty() ? 0.0 : std::min(textWidth(caption, kLabelPoints) * 1.1 + 2.0, 62.0);
        const double codeWidth = f.code[0] != '\0' ? kCodeWidth - 2.0 : 0.0;
        CellsPlan plan;
        double width = captionWidth + codeWidth;
        if (f.fmt != Fmt::Note) {
            plan = planCells(f, values[i]);
            width += 1.5 + plan.width();
        }
        if (x > kLeft && x + width > kRight) {
            x = kLeft;
            y += lineHeightUsed + kRowGap;
            lineHeightUsed = 0.0;
        }
        if (!caption.empty())
            bag.addText(x, y + 0.6, captionWidth, caption, kLabelPoints);
        double used = caption.empty() ? 0.0 : textHeight(caption, kLabelPoints, captionWidth) + 0.6;
        if (codeWidth > 0)
            bag.addText(x + captionWidth, y + 1.4, codeWidth, f.code, kLabelPoints, true, TextItem::Center);
        if (f.fmt != Fmt::Note) {
            if (runOfField)
                (*runOfField)[i] = bag.cells.size();
            plan.place(bag, x + captionWidth + codeWidth + 1.5, y);
            used = std::max(used, plan.height());
        }
        lineHeightUsed = std::max(lineHeightUsed, used);
        x += width + 5.0;
    }
    bag.height = y + lineHeightUsed;
    return bag;
}

// ---- pages ----

class PageBuilder {
public:
    PageBuilder(FormDocument& doc, LayoutContext& ctx) : doc_(doc), ctx_(ctx) {}

    void startPage(const std::string& kind, const std::string& title, const std::optional<std::string>& rate,
                   bool signatureFooter) {
        FormPage page;
        page.kind = kind;
        page.number = static_cast<int>(doc_.pages.size()) + 1;
        doc_.pages.push_back(std::move(page));
        header();
        y_ = kContentTop;
        if (!title.empty()) {
            Bag bag;
            const double rateSpace = rate ? runWidth(2) + 8.0 : 0.0;
            bag.addText(kLeft, 0, kRight - kLeft - rateSpace, title, kTitlePoints, true);
            if (rate)
                bag.addCells(kRight - runWidth(2), 0, fillCells(splitUtf8(*rate), 2));
            appendShifted(current(), bag, y_);
            y_ += bag.height + 3.0;
        }
        if (signatureFooter)
            footer();
        contentStart_ = y_;
    }

    // Places a laid-out bag, opening a continuation page when it does not fit.
    void place(const Bag& bag, const std::string& kind, const std::string& title,
               const std::optional<std::string>& rate, std::vector<std::pair<size_t, size_t>>* runs = nullptr) {
        if (y_ + bag.height > kContentBottom && y_ > contentStart_ + 0.1)
            startPage(kind, title, rate, true);
        const size_t firstRun = current().cells.size();
        appendShifted(current(), bag, y_);
        if (runs)
            for (auto& r : *runs)
                r = {doc_.pages.size() - 1, firstRun + r.second};
        y_ += bag.height + kRowGap;
    }

    double y() const { return y_; }
    void skip(double dy) { y_ += dy; }
    FormPage& current() { return doc_.pages.back(); }

private:
    void header() {
        Bag bag;
        bag.addText(58, 9.4, 10, "ИНН", 8.0, true, TextItem::Right);
        bag.addCells(70, 8, fillCells(splitUtf8(ctx_.inn), 12));
        bag.addText(58, 16.4, 10, "Стр.", 8.0, true, TextItem::Right);
        const std::string number = std::to_string(doc_.pages.size() % 1000 + 1000).substr(1);
        bag.addCells(70, 15, fillCells(splitUtf8(number), 3));
        bag.addText(140, 7, kRight - 140, "Форма " + ctx_.formName, 9.0, true, TextItem::Right);
        bag.addText(140, 12, kRight - 140, "Форма по КНД " + ctx_.knd, 7.0, false, TextItem::Right);
        bag.addText(140, 16.5, kRight - 140, current().kind, 8.0, true, TextItem::Right);
        bag.lines.push_back({kLeft, 24, kRight, 24, 0.35});
        appendShifted(current(), bag, 0);
    }

    void footer() {
        Bag bag;
        bag.lines.push_back({kLeft, 0, kRight, 0, 0.35});
        bag.addText(kLeft, 1.5, kRight - kLeft,
                    "Достоверность и полноту сведений, указанных на данной странице, подтверждаю:", kLabelPoints);
        bag.addText(60, 9, 60, "______________________", kLabelPoints, false, TextItem::Center);
        bag.addText(60, 12.5, 60, "(подпись)", 6.0, false, TextItem::Center);
        bag.addText(130, 9, 60, "____.____.________", kLabelPoints, false, TextItem::Center);
        bag.addText(130, 12.5, 60, "(дата)", 6.0, false, TextItem::Center);
        appendShifted(current(), bag, kContentBottom + 4.0);
    }

    FormDocument& doc_;
    LayoutContext& ctx_;
    double y_ = kContentTop;
    double contentStart_ = kContentTop;
};

// Lays out the fields of one block (one repetition) read from `context`.
Bag layoutFields(const std::vector<Field>& fields, const XmlElement& context, LayoutContext& ctx,
                 std::vector<std::pair<size_t, size_t>>* pageRuns) {
    Bag block;
    for (size_t i = 0; i < fields.size();) {
        std::vector<const Field*> group{&fields[i]};
        while (group.back()->sameLine && i + group.size() < fields.size())
            group.push_back(&fields[i + group.size()]);
        std::vector<std::optional<std::string>> values;
        for (const Field* f : group)
            values.push_back(*f->path ? ctx.values.read(context, f->path) : std::nullopt);
        Bag line;
        if (group.size() == 1) {
            line = layoutLine(*group[0], values[0]);
        } else {
            std::vector<size_t> runOfField(group.size(), 0);
            line = layoutInline(group, values, &runOfField);
            for (size_t g = 0; g < group.size(); ++g)
                if (pageRuns && std::string_view(group[g]->path) == "#pages")
                    pageRuns->push_back({0, block.cells.size() + runOfField[g]});
        }
        const double dy = block.height > 0 ? block.height + kRowGap : 0.0;
        appendShifted(block, line, dy);
        block.height = dy + line.height;
        i += group.size();
    }
    return block;
}

Bag withHeading(const char* heading, Bag body) {
    if (!heading)
        return body;
    Bag bag;
    bag.addText(kLeft, 0, kRight - kLeft, heading, kHeadingPoints, true);
    const double dy = bag.height + 1.2;
    appendShifted(bag, body, dy);
    bag.height = dy + body.height;
    return bag;
}

void layoutBlocks(PageBuilder& pages, const std::vector<Block>& blocks, const XmlElement& context,
                  LayoutContext& ctx, const std::string& kind, const std::string& title,
                  const std::optional<std::string>& rate) {
    for (const Block& block : blocks) {
        std::vector<XmlElement> repeats = block.each ? findAll(context, block.each) : std::vector<XmlElement>{context};
        for (const XmlElement& element : repeats) {
            std::vector<std::pair<size_t, size_t>> runs;
            Bag bag = withHeading(block.heading, layoutFields(block.fields, element, ctx, &runs));
            if (block.each && repeats.size() > 1)
                bag.lines.push_back({kLeft, bag.height + 0.8, kRight, bag.height + 0.8, 0.15});
            pages.place(bag, kind, title, rate, &runs);
            for (const auto& r : runs)
                ctx.pageCountRuns.push_back(r);
        }
    }
}

// "Заполняется работником налогового органа": the part of the title page the
// tax office fills in.
Bag officeBox() {
    Bag bag;
    const double w = kRight - kLeft;
    bag.addText(kLeft + 2, 1.5, w - 4, "Заполняется работником налогового органа", kHeadingPoints, true,
                TextItem::Center);
    bag.addText(kLeft + 2, 6.5, w - 4, "Сведения о представлении декларации", kLabelPoints);
    bag.addText(kLeft + 2, 11, w / 2 - 4, "Данная декларация представлена (код) ____", kLabelPoints);
    bag.addText(kLeft + w / 2, 11, w / 2 - 2, "на ______ страницах", kLabelPoints);
    bag.addText(kLeft + 2, 15.5, w - 4, "с приложением подтверждающих документов или их копий на ______ листах",
                kLabelPoints);
    bag.addText(kLeft + 2, 20, w / 2 - 4, "Дата представления декларации ____.____.________", kLabelPoints);
    bag.addText(kLeft + w / 2, 20, w / 2 - 2, "Зарегистрирована за № ____________________", kLabelPoints);
    bag.addText(kLeft + 2, 24.5, w / 2 - 4, "Фамилия, И. О. ______________________", kLabelPoints);
    bag.addText(kLeft + w / 2, 24.5, w / 2 - 2, "Подпись ______________________", kLabelPoints);
    const double h = 30.0;
    bag.lines = {{kLeft, 0, kRight, 0, 0.35}, {kLeft, h, kRight, h, 0.35}, {kLeft, 0, kLeft, h, 0.35},
                 {kRight, 0, kRight, h, 0.35}};
    bag.height = h;
    return bag;
}

XmlElement requireChild(const XmlElement& parent, const char* name) {
    XmlElement child = parent.firstChild(name);
    if (!child)
        throw FormError(std::string("В файле декларации нет элемента ") + name);
    return child;
}

} // namespace

std::string CellText(const CellRun& run) {
    std::string out;
    for (const std::string& c : run.chars)
        out += c.empty() ? " " : c;
    return out;
}

FormDocument LayoutForm(std::string_view xmlText, const FormOptions& options) {
    XmlDocument xml = [&] {
        try {
            return XmlDocument::parseMemory(xmlText, "декларация");
        } catch (const XmlError& e) {
            throw FormError(e.what());
        }
    }();
    const XmlElement root = xml.root();
    if (root.name() != "Файл")
        throw FormError("Текст не является файлом декларации: корневой элемент \"" + root.name() + "\"");
    const XmlElement document = requireChild(root, "Документ");
    const std::string knd = document.attributeText("КНД");

    FormDocument doc;
    LayoutContext ctx{Values{options}, {}, {}, knd, {}};
    PageBuilder pages(doc, ctx);

    if (knd == "1151021") {
        ctx.formName = "4-НДФЛ";
        ctx.inn = ctx.values.read(document, "СвНП/НПФЛ@ИННФЛ").value_or("");
        pages.startPage("Титульный лист",
                        "Налоговая декларация о предполагаемом доходе физического лица (форма 4-НДФЛ)", std::nullopt,
                        false);
        layoutBlocks(pages, EstimatedIncomeBlocks(), document, ctx, "Титульный лист", "", std::nullopt);
        pages.place(officeBox(), "Титульный лист", "", std::nullopt);
    } else if (knd == "1151020") {
        ctx.formName = "3-НДФЛ";
        ctx.inn = ctx.values.read(document, "СвНП/НПФЛ3/СведФЛ1@ИННФЛ").value_or("");
        const XmlElement tax = requireChild(document, "НДФЛ3");

        pages.startPage("Титульный лист", "Налоговая декларация по налогу на доходы физических лиц (форма 3-НДФЛ)",
                        std::nullopt, false);
        layoutBlocks(pages, TitlePage1Blocks(), document, ctx, "Титульный лист", "", std::nullopt);
        pages.place(officeBox(), "Титульный лист", "", std::nullopt);

        pages.startPage("Титульный лист", "", std::nullopt, true);
        layoutBlocks(pages, TitlePage2Blocks(), document, ctx, "Титульный лист", "", std::nullopt);

        for (const SheetSpec& sheet : AnnualSheets()) {
            std::vector<XmlElement> contexts;
            if (!sheet.element)
                contexts = {tax};
            else if (sheet.perElement)
                contexts = findAll(tax, sheet.element);
            else if (!findAll(tax, sheet.element).empty())
                contexts = {tax};
            for (const XmlElement& context : contexts) {
                const std::optional<std::string> rate =
                    sheet.rateAttribute ? ctx.values.read(context, sheet.rateAttribute) : std::nullopt;
                pages.startPage(sheet.kind, sheet.title, rate, true);
                layoutBlocks(pages, sheet.blocks, context, ctx, sheet.kind, sheet.title, rate);
            }
        }
    } else {
        throw FormError("Неизвестная форма декларации: КНД \"" + knd + "\"");
    }

    const std::string count = std::to_string(doc.pages.size());
    for (const auto& [page, run] : ctx.pageCountRuns)
        if (page < doc.pages.size() && run < doc.pages[page].cells.size()) {
            CellRun& cells = doc.pages[page].cells[run];
            std::string padded = count.size() < cells.chars.size()
                                     ? std::string(cells.chars.size() - count.size(), '0') + count
                                     : count;
            cells.chars = fillCells(splitUtf8(padded), cells.chars.size());
        }
    return doc;
}

} // namespace velmar::form
