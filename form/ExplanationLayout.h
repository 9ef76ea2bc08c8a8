#pragma once
// A printed table beside the form: a title, a few lines about the return, one
// row per line of the table with its totals, and closing lines. Laid out into
// the same pages the form renderer paints, A4 portrait, continued on as many
// pages as the rows need with the column captions repeated.
#include "form/FormLayout.h"

#include <string>
#include <vector>

namespace velmar::form {

struct ExplanationColumn {
    std::string caption; // UTF-8
    double width = 0;    // mm
    TextItem::Align align = TextItem::Left;
};

struct ExplanationTable {
    std::string title;                          // printed on every page
    std::vector<std::string> headerLines;       // under the title of the first page
    std::vector<ExplanationColumn> columns;
    std::vector<std::vector<std::string>> rows; // one text per column
    std::vector<std::string> totals;            // the last row, bold; empty for none
    std::vector<std::pair<std::string, std::string>> closingLines; // caption, value
};

// Throws FormError when a row has another number of texts than there are
// columns, or the columns do not fit across the page.
FormDocument LayoutExplanation(const ExplanationTable& table);

} // namespace velmar::form
