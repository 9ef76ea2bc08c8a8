#pragma once
// Rows of a CSV text: fields split at a separator, with the usual quoting (a
// field in double quotes may hold the separator, line breaks and doubled
// quotes). Reads the text as it is; the caller decides the encoding.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

struct CsvRow {
    std::size_t line = 0;            // 1-based line where the row starts
    std::vector<std::string> fields;
};

// Reads one row at a time, so a long statement is never held twice.
class CsvReader {
public:
    CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next row, or none at the end of the text. Blank lines are skipped.
    // A quote left open at the end of the text ends the last field there: the
    // row is returned with `unclosedQuote` set for the caller to refuse it.
    std::optional<CsvRow> next();
    bool unclosedQuote() const { return unclosedQuote_; }

private:
    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    bool unclosedQuote_ = false;
};

// The separator of a plain table: ";" when its first line holds one outside
// quotes, else ",".
char GuessCsvSeparator(std::string_view text);

} // namespace velmar
