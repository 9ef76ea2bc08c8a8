#include "form/FormLayout.h"

#include "form/FormSheets.h"
#include "platform/XmlDom.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace velmar::form {
namespace {

// Geometry of the blank, in millimetres.
constexpr double kLeft = 15.0;
constexpr double kRight = 200.0;
constexpr double kCellWidth = 4.4;
constexpr double kCellHeight = 5.6;
constexpr double kSeparator = 2.4;   // between groups of cells: the point of an amount, a date or a code; a share's stroke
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

// The file's text may hold more than the field's cells on the blank; it is
// never cut. The caller names the line in the message.
class DoesNotFit : public std::exception {};

std::vector<std::string> fillCells(const std::vector<std::string>& chars, size_t count) {
    if (chars.size() > count)
        throw DoesNotFit();
    std::vector<std::string> out(count, kBlank);
    std::copy(chars.begin(), chars.end(), out.begin());
    return out;
}

double runWidth(size_t cells) { return static_cast<double>(cells) * kCellWidth; }

// The cells of one field: groups of cells on one row with a mark between
// them (the point of an amount or a date, the stroke of a share), or rows of
// a text. Its size follows from the field alone, never from the value.
struct CellsPlan {
    std::vector<std::vector<std::string>> groups; // one row of groups, or the rows of a text
    std::string mark;                              // between groups; empty for the rows of a text

    double width() const {
        if (mark.empty())
            return groups.empty() ? 0.0 : runWidth(groups.front().size());
        double w = 0.0;
        for (const auto& g : groups)
            w += runWidth(g.size());
        return w + kSeparator * static_cast<double>(groups.size() - 1);
    }
    double height() const {
        const size_t rows = mark.empty() ? groups.size() : 1;
        return static_cast<double>(rows) * kCellHeight + static_cast<double>(rows - 1) * 1.0;
    }

    void place(Bag& bag, double x, double y) const {
        if (mark.empty()) {
            for (size_t r = 0; r < groups.size(); ++r)
                bag.addCells(x, y + static_cast<double>(r) * (kCellHeight + 1.0), groups[r]);
            return;
        }
        for (size_t g = 0; g < groups.size(); ++g) {
            if (g > 0) {
                bag.addText(x, y + 1.2, kSeparator, mark, 9.0, false, TextItem::Center);
                x += kSeparator;
            }
            bag.addCells(x, y, groups[g]);
            x += runWidth(groups[g].size());
        }
    }
};

// The parts of a text split at `separator`.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A number into integer and fraction cells, each filled from the left.
// `padFraction`: kopecks are two digits ("5" is fifty kopecks).
CellsPlan numberPlan(const std::string& text, size_t integerCells, size_t fractionCells, bool padFraction) {
    std::vector<std::string> parts = splitAt(text, '.');
    if (parts.size() > 2)
        throw DoesNotFit();
    std::string fraction = parts.size() == 2 ? parts[1] : std::string();
    if (padFraction && !text.empty() && fraction.size() < fractionCells)
        fraction.append(fractionCells - fraction.size(), '0');
    CellsPlan plan;
    plan.mark = ".";
    plan.groups = {fillCells(splitUtf8(parts[0]), integerCells), fillCells(splitUtf8(fraction), fractionCells)};
    return plan;
}

// Cells of a value the file lacks get dashes, as on any filled-in blank.
CellsPlan planCells(const Field& field, const std::optional<std::string>& value) {
    const std::string text = value.value_or("");
    const size_t cells = static_cast<size_t>(std::max(field.cells, 1));
    switch (field.fmt) {
    case Fmt::Money2:
        return numberPlan(text, cells, 2, true);
    case Fmt::Decimal:
        return numberPlan(text, cells, static_cast<size_t>(std::max(field.fraction, 1)), false);
    case Fmt::Money: {
        // Whole roubles; a file that writes them with zero kopecks says the same.
        std::vector<std::string> parts = splitAt(text, '.');
        if (parts.size() > 2 || (parts.size() == 2 && parts[1].find_first_not_of('0') != std::string::npos))
            throw DoesNotFit();
        return {{fillCells(splitUtf8(parts[0]), cells)}, {}};
    }
    case Fmt::Date: {
        const bool shaped = text.size() == 10 && text[2] == '.' && text[5] == '.';
        if (!shaped && !text.empty())
            throw DoesNotFit();
        CellsPlan plan;
        plan.mark = ".";
        plan.groups = {fillCells(splitUtf8(shaped ? text.substr(0, 2) : ""), 2),
                       fillCells(splitUtf8(shaped ? text.substr(3, 2) : ""), 2),
                       fillCells(splitUtf8(shaped ? text.substr(6, 4) : ""), 4)};
        return plan;
    }
    case Fmt::Code: {
        const std::vector<std::string> parts = text.empty() ? std::vector<std::string>{} : splitAt(text, '.');
        if (parts.size() > cells)
            throw DoesNotFit();
        CellsPlan plan;
        plan.mark = ".";
        for (size_t g = 0; g < cells; ++g)
            plan.groups.push_back(fillCells(splitUtf8(g < parts.size() ? parts[g] : ""), 2));
        return plan;
    }
    case Fmt::Share: {
        const std::vector<std::string> parts = text.empty() ? std::vector<std::string>{"", ""} : splitAt(text, '/');
        if (parts.size() != 2)
            throw DoesNotFit();
        CellsPlan plan;
        plan.mark = "/";
        plan.groups = {fillCells(splitUtf8(parts[0]), cells), fillCells(splitUtf8(parts[1]), cells)};
        return plan;
    }
    case Fmt::Text:
    case Fmt::Note:
        break;
    }
    // A text fills its line, then its continuation rows, and no further.
    const size_t rows = static_cast<size_t>(std::max(field.rows, 1));
    const std::vector<std::string> chars = splitUtf8(text);
    if (chars.size() > cells * rows)
        throw DoesNotFit();
    CellsPlan plan;
    for (size_t r = 0; r < rows; ++r) {
        const size_t from = std::min(chars.size(), r * cells);
        const size_t to = std::min(chars.size(), (r + 1) * cells);
        plan.groups.push_back(
            fillCells(std::vector<std::string>(chars.begin() + static_cast<std::ptrdiff_t>(from),
                                               chars.begin() + static_cast<std::ptrdiff_t>(to)),
                      cells));
    }
    return plan;
}

// ---- lines of fields ----

struct LayoutContext {
    Values values;
    std::string inn;
    std::string formName; // "3-НДФЛ"
    std::string knd;
    int pageCount = 0;    // known once the pages have been counted
    std::string kind;     // the page kind being laid out, for messages
    // Set when every value that does not fit is wanted: each is noted here and
    // its cells get dashes, in place of refusing the form at the first one.
    std::vector<FormOverflow>* overflows = nullptr;
};

// What a value of the return reads as in the cells of its field.
std::optional<std::string> valueOf(const Field& field, const XmlElement& context, const LayoutContext& ctx) {
    const std::string_view path = field.path;
    // The attached sheets are counted by the taxpayer, not by the program.
    if (path.empty() || path == "#attachments")
        return std::nullopt;
    if (path == "#pages") {
        if (ctx.pageCount <= 0)
            return std::nullopt;
        const std::string count = std::to_string(ctx.pageCount);
        return std::string(count.size() < 3 ? 3 - count.size() : 0, '0') + count;
    }
    return ctx.values.read(context, path);
}

std::string excerpt(const std::string& text) {
    const std::vector<std::string> chars = splitUtf8(text);
    if (chars.size() <= 40)
        return text;
    std::string out;
    for (size_t i = 0; i < 40; ++i)
        out += chars[i];
    return out + "...";
}

// A value that does not fit its cells refuses the whole form, unless every
// such value is wanted: then it is noted and its cells get dashes.
void noteOverflow(const LayoutContext& ctx, FormOverflow overflow) {
    if (!ctx.overflows)
        throw FormError(overflow.message());
    ctx.overflows->push_back(std::move(overflow));
}

// The cells of a field; a value that does not fit them refuses the whole form.
CellsPlan planFor(const Field& field, const std::optional<std::string>& value, const LayoutContext& ctx) {
    try {
        return planCells(field, value);
    } catch (const DoesNotFit&) {
        std::string where = ctx.kind;
        if (field.code[0] != '\0')
            where += ", строка " + std::string(field.code);
        if (field.label[0] != '\0')
            where += " \"" + std::string(field.label) + "\"";
        noteOverflow(ctx, {std::move(where), ctx.kind, field.path, value.value_or("")});
        return planCells(field, std::nullopt);
    }
}

// The recipient's name beside its code: two lines of its box, whatever its length.
constexpr double kNoteWidth = 62.0;
double noteHeight() { return 2.0 * lineHeight(kLabelPoints); }

// One field standing on its own line: caption, line code, cells.
Bag layoutLine(const Field& field, const std::optional<std::string>& value, const LayoutContext& ctx) {
    Bag bag;
    if (field.fmt == Fmt::Note) {
        bag.addText(kLeft, 0, kRight - kLeft, value ? *value : field.label, kLabelPoints);
        bag.height = noteHeight();
        return bag;
    }
    const CellsPlan plan = planFor(field, value, ctx);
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

// Fields sharing one line: each caption right before its cells.
Bag layoutInline(const std::vector<const Field*>& fields, const std::vector<std::optional<std::string>>& values,
                 const LayoutContext& ctx) {
    Bag bag;
    double x = kLeft;
    double y = 0.0;
    double lineHeightUsed = 0.0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = *fields[i];
        const bool valueNote = f.fmt == Fmt::Note && *f.path;
        const std::string caption = valueNote ? values[i].value_or("") : f.label;
        const double captionWidth = valueNote         ? kNoteWidth
                                    : caption.empty() ? 0.0
                                                      : std::min(textWidth(caption, kLabelPoints) * 1.1 + 2.0, 62.0);
        const double codeWidth = f.code[0] != '\0' ? kCodeWidth - 2.0 : 0.0;
        CellsPlan plan;
        double width = captionWidth + codeWidth;
        if (f.fmt != Fmt::Note) {
            plan = planFor(f, values[i], ctx);
            width += 1.5 + plan.width();
        }
        if (x > kLeft && x + width > kRight) {
            x = kLeft;
            y += lineHeightUsed + kRowGap;
            lineHeightUsed = 0.0;
        }
        if (!caption.empty())
            bag.addText(x, y + 0.6, captionWidth, caption, kLabelPoints);
        double used = valueNote         ? noteHeight()
                      : caption.empty() ? 0.0
                                        : textHeight(caption, kLabelPoints, captionWidth) + 0.6;
        if (codeWidth > 0)
            bag.addText(x + captionWidth, y + 1.4, codeWidth, f.code, kLabelPoints, true, TextItem::Center);
        if (f.fmt != Fmt::Note) {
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

// Where a page kind's pages come from: continuation pages repeat the heading.
struct PageKind {
    std::string kind;
    std::string title;
    std::optional<std::string> rate; // the rate cells beside the title, for sheets that have them
};

// Counts the pages, or lays them out one at a time and hands each on.
class PageBuilder {
public:
    PageBuilder(LayoutContext& ctx, const std::function<void(const FormPage&)>* sink) : ctx_(ctx), sink_(sink) {}

    void startPage(const PageKind& kind, bool signatureFooter) {
        flush();
        ++count_;
        ctx_.kind = kind.kind;
        y_ = kContentTop;
        if (sink_) {
            page_ = FormPage{};
            page_.kind = kind.kind;
            page_.number = count_;
            header();
        }
        if (!kind.title.empty()) {
            Bag bag;
            const double rateSpace = kind.rate ? runWidth(2) + 8.0 : 0.0;
            bag.addText(kLeft, 0, kRight - kLeft - rateSpace, kind.title, kTitlePoints, true);
            if (kind.rate) {
                try {
                    bag.addCells(kRight - runWidth(2), 0, fillCells(splitUtf8(*kind.rate), 2));
                } catch (const DoesNotFit&) {
                    noteOverflow(ctx_, {kind.kind + ", ставка", kind.kind, "@Ставка", *kind.rate});
                    bag.addCells(kRight - runWidth(2), 0, fillCells({}, 2));
                }
            }
            if (sink_)
                appendShifted(page_, bag, y_);
            y_ += bag.height + 3.0;
        }
        if (signatureFooter && sink_)
            footer();
        contentStart_ = y_;
        kind_ = kind;
    }

    // Takes `height` millimetres of the page, opening a continuation page when
    // they do not fit; returns where they start.
    double take(double height) {
        if (y_ + height > kContentBottom && y_ > contentStart_ + 0.1)
            startPage(kind_, true);
        const double top = y_;
        y_ += height + kRowGap;
        return top;
    }

    void place(const Bag& bag) {
        const double top = take(bag.height);
        if (sink_)
            appendShifted(page_, bag, top);
    }

    void finish() { flush(); }
    int count() const { return count_; }
    // Whether the fields are laid out (or only their heights needed).
    bool drawing() const { return sink_ != nullptr; }

private:
    void flush() {
        if (sink_ && count_ > flushed_) {
            (*sink_)(page_);
            flushed_ = count_;
        }
    }

    void header() {
        Bag bag;
        bag.addText(58, 9.4, 10, "ИНН", 8.0, true, TextItem::Right);
        std::vector<std::string> inn = splitUtf8(ctx_.inn);
        inn.resize(std::min<size_t>(inn.size(), 12)); // the file's ИНН is checked where it is read
        bag.addCells(70, 8, fillCells(inn, 12));
        bag.addText(58, 16.4, 10, "Стр.", 8.0, true, TextItem::Right);
        const std::string number = std::to_string(count_ + 1000).substr(1);
        bag.addCells(70, 15, fillCells(splitUtf8(number), 3));
        bag.addText(140, 7, kRight - 140, "Форма " + ctx_.formName, 9.0, true, TextItem::Right);
        bag.addText(140, 12, kRight - 140, "Форма по КНД " + ctx_.knd, 7.0, false, TextItem::Right);
        bag.addText(140, 16.5, kRight - 140, page_.kind, 8.0, true, TextItem::Right);
        bag.lines.push_back({kLeft, 24, kRight, 24, 0.35});
        appendShifted(page_, bag, 0);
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
        appendShifted(page_, bag, kContentBottom + 4.0);
    }

    LayoutContext& ctx_;
    const std::function<void(const FormPage&)>* sink_;
    FormPage page_;
    PageKind kind_;
    int count_ = 0;
    int flushed_ = 0;
    double y_ = kContentTop;
    double contentStart_ = kContentTop;
};

// Lays out the fields of one block (one repetition) read from `context`.
Bag layoutFields(const std::vector<Field>& fields, const XmlElement& context, const LayoutContext& ctx) {
    Bag block;
    for (size_t i = 0; i < fields.size();) {
        std::vector<const Field*> group{&fields[i]};
        while (group.back()->sameLine && i + group.size() < fields.size())
            group.push_back(&fields[i + group.size()]);
        std::vector<std::optional<std::string>> values;
        for (const Field* f : group)
            values.push_back(valueOf(*f, context, ctx));
        const Bag line = group.size() == 1 ? layoutLine(*group[0], values[0], ctx) : layoutInline(group, values, ctx);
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

// The height of a block does not depend on what the return holds: counting
// pages lays each block out once, without its values.
class BlockHeights {
public:
    double of(const Block& block, const LayoutContext& ctx) {
        auto it = heights_.find(&block);
        if (it == heights_.end())
            it = heights_.emplace(&block, withHeading(block.heading, layoutFields(block.fields, {}, ctx)).height).first;
        return it->second;
    }

private:
    std::map<const Block*, double> heights_;
};

void layoutBlocks(PageBuilder& pages, BlockHeights& heights, const std::vector<Block>& blocks,
                  const XmlElement& context, const LayoutContext& ctx) {
    for (const Block& block : blocks) {
        std::vector<XmlElement> repeats = block.each ? findAll(context, block.each) : std::vector<XmlElement>{context};
        // A block the return does not fill still has its lines on the blank.
        if (repeats.empty())
            repeats.emplace_back();
        for (const XmlElement& element : repeats) {
            if (!pages.drawing()) {
                pages.take(heights.of(block, ctx));
                continue;
            }
            Bag bag = withHeading(block.heading, layoutFields(block.fields, element, ctx));
            if (block.each && repeats.size() > 1)
                bag.lines.push_back({kLeft, bag.height + 0.8, kRight, bag.height + 0.8, 0.15});
            pages.place(bag);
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

// Far more than the text of any return of kMaxFormPages pages; the 4 MB limit
// of the dictionaries would refuse a long return.
constexpr std::size_t kMaxFormXmlBytes = 64u * 1024u * 1024u;

// One reading of a return file and the passes over its form.
struct FormPass {
    XmlDocument xml;
    FormOptions options;
    int pages = 0;
    std::vector<FormOverflow>* overflows = nullptr;

    // One pass over the form: counting when `sink` is null, laying out every
    // page otherwise. Returns the number of pages.
    int run(const std::function<void(const FormPage&)>* sink) const {
        const XmlElement root = xml.root();
        const XmlElement document = requireChild(root, "Документ");
        const std::string knd = document.attributeText("КНД");
        LayoutContext ctx{Values{options}, {}, {}, knd, pages, {}, overflows};
        PageBuilder builder(ctx, sink);
        BlockHeights heights;
        if (knd == "1151021") {
            ctx.formName = "4-НДФЛ";
            ctx.inn = ctx.values.read(document, "СвНП/НПФЛ@ИННФЛ").value_or("");
            builder.startPage({"Титульный лист",
                               "Налоговая декларация о предполагаемом доходе физического лица (форма 4-НДФЛ)", {}},
                              false);
            layoutBlocks(builder, heights, EstimatedIncomeBlocks(), document, ctx);
            builder.place(officeBox());
        } else if (knd == "1151020") {
            ctx.formName = "3-НДФЛ";
            ctx.inn = ctx.values.read(document, "СвНП/НПФЛ3/СведФЛ1@ИННФЛ").value_or("");
            const XmlElement tax = requireChild(document, "НДФЛ3");
            builder.startPage(
                {"Титульный лист", "Налоговая декларация по налогу на доходы физических лиц (форма 3-НДФЛ)", {}},
                false);
            layoutBlocks(builder, heights, TitlePage1Blocks(), document, ctx);
            builder.place(officeBox());
            builder.startPage({"Титульный лист", "", {}}, true);
            layoutBlocks(builder, heights, TitlePage2Blocks(), document, ctx);
            for (const SheetSpec& sheet : AnnualSheets()) {
                std::vector<XmlElement> contexts;
                if (!sheet.element)
                    contexts = {tax};
                else if (sheet.perElement)
                    contexts = findAll(tax, sheet.element);
                else if (!findAll(tax, sheet.element).empty())
                    contexts = {tax};
                for (const XmlElement& context : contexts) {
                    PageKind kind{sheet.kind, sheet.title, {}};
                    if (sheet.rateAttribute)
                        kind.rate = sink ? ctx.values.read(context, sheet.rateAttribute).value_or("") : "";
                    builder.startPage(kind, true);
                    layoutBlocks(builder, heights, sheet.blocks, context, ctx);
                }
            }
        } else {
            throw FormError("Неизвестная форма декларации: КНД \"" + knd + "\"");
        }
        builder.finish();
        return builder.count();
    }
};

FormPass readForm(std::string_view xmlText, const FormOptions& options) {
    FormPass pass{[&] {
                      try {
                          return XmlDocument::parseMemory(xmlText, "декларация", kMaxFormXmlBytes);
                      } catch (const XmlError& e) {
                          throw FormError(e.what());
                      }
                  }(),
                  options};
    const XmlElement root = pass.xml.root();
    if (root.name() != "Файл")
        throw FormError("Текст не является файлом декларации: корневой элемент \"" + root.name() + "\"");
    // Counting needs no values and is quick even for a file that asks for
    // far too many pages; nothing is laid out for such a file.
    pass.pages = pass.run(nullptr);
    return pass;
}

} // namespace

std::string CellText(const CellRun& run) {
    std::string out;
    for (const std::string& c : run.chars)
        out += c.empty() ? " " : c;
    return out;
}

std::string TooManyPagesMessage(int pages) {
    return "Для бланка декларации понадобилось бы страниц: " + std::to_string(pages) + ", а их может быть не более " +
           std::to_string(kMaxFormPages) +
           " (в поле \"Стр.\" три ячейки). Такую декларацию нельзя напечатать; подайте ее в электронном виде";
}

std::string FormOverflow::message() const {
    return where + ": значение \"" + excerpt(value) + "\" не помещается в ячейки бланка";
}

struct FormLayout::Impl {
    FormPass pass;
};

FormLayout::FormLayout(std::string_view xmlText, const FormOptions& options)
    : impl_(new Impl{readForm(xmlText, options)}) {
    const int pages = impl_->pass.pages;
    if (pages > kMaxFormPages)
        throw FormError(TooManyPagesMessage(pages));
    // Every value into its cells once, so that a value that does not fit is
    // refused before any page is drawn.
    const std::function<void(const FormPage&)> discard = [](const FormPage&) {};
    impl_->pass.run(&discard);
}

FormLayout::~FormLayout() = default;

int FormLayout::pageCount() const { return impl_->pass.pages; }

void FormLayout::forEachPage(const std::function<void(const FormPage&)>& sink) const { impl_->pass.run(&sink); }

FormFit CheckFormFit(std::string_view xmlText) {
    FormPass pass = readForm(xmlText, {});
    FormFit fit{pass.pages, {}};
    if (fit.pages > kMaxFormPages)
        return fit;
    pass.overflows = &fit.overflows;
    const std::function<void(const FormPage&)> discard = [](const FormPage&) {};
    pass.run(&discard);
    return fit;
}

FormDocument LayoutForm(std::string_view xmlText, const FormOptions& options) {
    const FormLayout layout(xmlText, options);
    FormDocument doc;
    doc.pages.reserve(static_cast<size_t>(layout.pageCount()));
    layout.forEachPage([&doc](const FormPage& page) { doc.pages.push_back(page); });
    return doc;
}

} // namespace velmar::form
