#pragma once
// The paper form of a return, laid out from the text of its XML file: pages of
// captions, character cells and lines in millimetres on A4 portrait. Plain
// data without any drawing library, so a renderer for any surface (printer,
// PDF, screen) and the tests read the same pages.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::form {

inline constexpr double kPageWidth = 210.0;
inline constexpr double kPageHeight = 297.0;
// "Стр." has three cells: a form of more pages cannot be numbered.
inline constexpr int kMaxFormPages = 999;

class FormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A caption or free text inside its box, wrapped at word boundaries.
struct TextItem {
    enum Align { Left, Center, Right };
    double x = 0, y = 0, w = 0, h = 0;
    std::string text; // UTF-8
    double points = 7.5;
    bool bold = false;
    Align align = Left;
};

// A row of character cells, one character (UTF-8) in each; an empty string
// leaves the cell blank.
struct CellRun {
    double x = 0, y = 0;
    double cellWidth = 0, cellHeight = 0;
    std::vector<std::string> chars;
};

struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.25;
};

struct FormPage {
    std::string kind;  // "Титульный лист", "Раздел 1", "Лист А" ...
    int number = 0;    // 1-based page number printed in the header
    std::vector<TextItem> texts;
    std::vector<CellRun> cells;
    std::vector<LineItem> lines;
};

struct FormDocument {
    std::vector<FormPage> pages;
};

struct FormOptions {
    // Name of the recipient tax office, printed beside its code.
    std::string recipientName; // UTF-8
};

// The form of one return. The text is read and the pages counted once; the
// pages themselves are laid out one at a time, so that drawing a long return
// never holds more than one page.
class FormLayout {
public:
    // Reads the file's text (its own encoding, normally Windows-1251, as the
    // declaration says). Throws FormError when the text is not a return file
    // of the 3-НДФЛ or 4-НДФЛ format, when a value does not fit the cells the
    // blank gives it, or when the form would need more than kMaxFormPages
    // pages (the message says how many).
    explicit FormLayout(std::string_view xmlText, const FormOptions& options = {});
    ~FormLayout();
    FormLayout(const FormLayout&) = delete;
    FormLayout& operator=(const FormLayout&) = delete;

    int pageCount() const;
    // Lays out the pages in order, handing each to `sink` before the next
    // one is made.
    void forEachPage(const std::function<void(const FormPage&)>& sink) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Why a form of `pages` pages, more than kMaxFormPages, cannot be printed.
std::string TooManyPagesMessage(int pages);

// A value of the file that does not fit the cells the blank gives its field.
struct FormOverflow {
    std::string where; // the page kind, line and caption: "Лист А, строка 060 "…""
    std::string kind;  // the page kind alone: "Титульный лист", "Лист А" …
    std::string path;  // the field's path in the file, from its sheet's element ("ИстЮЛ@Наим|ИстФЛИн@ФИОИн")
    std::string value; // UTF-8, whole
    // "…: значение "…" не помещается в ячейки бланка", with a long value shortened.
    std::string message() const;
};

// What printing the file's form would meet: its page count, and every value
// too long for its cells. A form of more than kMaxFormPages pages cannot be
// printed at all, and its values are not looked at. Throws FormError when the
// text is not a return file.
struct FormFit {
    int pages = 0;
    std::vector<FormOverflow> overflows;
};
FormFit CheckFormFit(std::string_view xmlText);

// The whole form at once: every page in memory. Throws as FormLayout does.
FormDocument LayoutForm(std::string_view xmlText, const FormOptions& options = {});

// The characters of the cells of a run as one string, blanks for empty cells:
// what a reader of the printed line sees.
std::string CellText(const CellRun& run);

} // namespace velmar::form
