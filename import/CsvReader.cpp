#include "import/CsvReader.h"

namespace velmar {

std::optional<CsvRow> CsvReader::next() {
    // Blank lines between rows carry nothing.
    while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) {
        if (text_[pos_] == '\n')
            ++line_;
        ++pos_;
    }
    if (pos_ >= text_.size())
        return std::nullopt;

    CsvRow row;
    row.line = line_;
    std::string field;
    bool quoted = false;
    bool atFieldStart = true;
    while (pos_ < text_.size()) {
        const char c = text_[pos_++];
        if (quoted) {
            if (c == '"') {
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line_;
                field += c;
            }
            continue;
        }
        if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else if (c == separator_) {
            row.fields.push_back(std::move(field));
            field.clear();
            atFieldStart = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
                ++pos_;
            ++line_;
            row.fields.push_back(std::move(field));
            return row;
        } else {
            field += c;
            atFieldStart = false;
        }
    }
    if (quoted)
        unclosedQuote_ = true;
    row.fields.push_back(std::move(field));
    return row;
}

char GuessCsvSeparator(std::string_view text) {
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ';')
            return ';';
    }
    return ',';
}

} // namespace velmar
